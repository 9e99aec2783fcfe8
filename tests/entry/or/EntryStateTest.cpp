// The OR window's entry state on the demo database: what one entry leaves behind never reaches
// the next (a reset ends the hospital-number cash mode, a credit line keeps its sign when it is
// shown again, a slip is on one line only, an account not read is not accepted), the field
// flow a new cashier meets (Enter, clicks, F2 over a refused box, a class-Q company), and the
// pieces of the line entry: the manual slip's series, the account code's pick list and Enter,
// the single-amount payments' way to the cash amount, the applied receipts' grid, the fee
// lines' look-ups.

#include "common/ctlGrid.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/FeeLines.h"
#include "entry/or/IReceiptSaver.h"
#include "entry/or/frmDataEntry.h"
#include "platform/db/StatementLog.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "support/Desktop.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "../DemoReceiptSession.h"
#include "../ReceiptWindowTest.h"

#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using entry::PaymentField;
using rt::Currency;

namespace {

Currency StateAmt(const char* text) { return entry::ParseAmount(QString::fromLatin1(text)); }

// A save that only counts the calls.
class CountingSaver : public IReceiptSaver {
public:
    int calls = 0;
    entry::SaveEnd SaveReceipt(OrSaveRequest&) override {
        ++calls;
        return entry::SaveEnd::Stays;
    }
};

class EntryState : public entrytest::OrWindowTest {
protected:
    void SetUp() override {
        entrytest::OrWindowTest::SetUp();
        demo_.BindSearchComponents();
        SetDemoReceiptSession(session::Current());
        session::Current().share2 = 0;
        session::Current().CollectionDate = QDate(2026, 12, 12);
        entry::FeeLines().clear();
    }

    static const entry::PaymentLine& Line(frmDataEntry& w, int row) { return w.PaymentLines().line(row); }

    // Lets the handlers queued for after a focus change run.
    static void Settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    // Runs SQLite's own statement on a database file of the folder.
    void RawSql(const QString& database, const QString& sql) const {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((folder_ + u'/' + database + QStringLiteral(".db")).toUtf8().constData(), &raw),
                  SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(raw);
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------
// What one entry leaves behind.

// A cash payment of 500.00 less a credit line of 150.50: shown again by Edit Line, the credit
// line's amount is the amount as typed, and the line keeps its sign; typed anew it is negated
// once.
TEST_F(EntryState, EditLineShowsACreditLineAsTypedAndKeepsItsSign) {
    auto w = Open();
    Choose(*w, "CASH TRANS");
    ui::ScriptedBoxes boxes;
    entry::PaymentLine debit;
    debit.Reference = QStringLiteral("MC1");
    debit.Code = QStringLiteral("MC");
    debit.Description = QStringLiteral("MEDICAL CERTIFICATE");
    debit.Amount = debit.Net = StateAmt("500");
    debit.DrCr = QStringLiteral("D");
    entry::PaymentLine credit = debit;
    credit.Reference = QStringLiteral("DS1");
    credit.Code = QStringLiteral("DS");
    credit.Description = QStringLiteral("DISCOUNT");
    credit.Amount = credit.Net = StateAmt("-150.50");
    credit.DrCr = QStringLiteral("C");
    w->PaymentLines().setLine(0, debit);
    w->PaymentLines().appendLine(credit);
    w->ShowFigures();
    ASSERT_EQ(w->txtTotalAmount->text(), "349.50");

    w->grdSlips->setCurrentIndex(w->PaymentLines().index(1, 1));
    w->cmdEdit_Click();
    EXPECT_EQ(w->CurrentPaymentRow, 1);
    EXPECT_EQ(w->txtGrossAmount->text(), "150.50");
    EXPECT_EQ(Line(*w, 1).Amount, StateAmt("-150.50"));
    EXPECT_EQ(Line(*w, 1).Net, StateAmt("-150.50"));
    w->ShowFigures();
    EXPECT_EQ(w->txtTotalAmount->text(), "349.50");

    // The cashier types the credit again: it is negated once, as it was the first time.
    w->txtGrossAmount->setEnabled(true);
    w->txtGrossAmount->setText(QStringLiteral("200"));
    EXPECT_EQ(Line(*w, 1).Amount, StateAmt("-200"));
    w->ShowFigures();
    EXPECT_EQ(w->txtTotalAmount->text(), "300.00");
    // The debit line shown again is the debit line.
    w->grdSlips->setCurrentIndex(w->PaymentLines().index(0, 1));
    w->cmdEdit_Click();
    EXPECT_EQ(w->txtGrossAmount->text(), "500.00");
    EXPECT_EQ(Line(*w, 0).Amount, StateAmt("500"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join('\n').toStdString();
}

// A cash payment by hospital number, reset; then the in-patient bill of admission 24004
// (3,000.00 of room, 850.50 of laboratory): the line fields write the payment line again, and
// the total is the bill's.
TEST_F(EntryState, ResetEndsTheHospitalNumberCashModeAndTheNextBillAddsUp) {
    auto w = Open();
    Choose(*w, "CASH TRANS");
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    driver.then([](QDialog& d) { QTest::keyClick(d.findChild<QLineEdit*>("txtSearchStr"), Qt::Key_Return); });
    w->txtAccountNum->setText(QStringLiteral("000102"));
    ASSERT_TRUE(w->txtAccountNum_Validate());
    ASSERT_TRUE(w->HospitalNumberCashMode);

    boxes.answer(ui::vbYes);  // the entry on the screen is dropped
    w->cmdReset_Click();
    EXPECT_FALSE(w->HospitalNumberCashMode);
    EXPECT_EQ(w->CurrentPaymentRow, 0);

    Choose(*w, "INPATIENT-BILL");
    w->txtIDNum->setText(QStringLiteral("24004"));
    ASSERT_TRUE(w->txtIDNum_Validate()) << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(w->txtPatientName->text(), "AQUINO, BENIGNO");
    // Charged to the patient alone: the account is the patient's hospital number.
    EXPECT_EQ(w->txtAccountNum->text(), "000109");
    EXPECT_EQ(w->txtTotalHospbill->text(), "5,850.50");
    w->txtChargeSlip->setText(QStringLiteral("HB"));
    ASSERT_TRUE(w->EnterSlipLine());
    EXPECT_EQ(w->txtGrossAmount->text(), "3,850.50");
    ASSERT_TRUE(w->txtGrossAmount_Validate()) << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(Line(*w, 0).Reference, "HB");
    EXPECT_EQ(Line(*w, 0).Amount, StateAmt("3850.50"));
    EXPECT_EQ(w->txtTotalAmount->text(), "3,850.50");
    // Next moves the payment lines, not the item lines.
    w->cmdNext_Click();
    EXPECT_EQ(w->PaymentLines().lineCount(), 2);
    EXPECT_EQ(w->CurrentPaymentRow, 1);
    EXPECT_EQ(w->ItemLines().lineCount(), 1);
}

// The demo in-patient charged to himself takes a deposit.
TEST_F(EntryState, TheDemoHasAnInPatientWhoseDepositIsTaken) {
    auto w = Open();
    Choose(*w, "DEPOSIT");
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);  // an in-patient deposit
    w->txtIDNum->setText(QStringLiteral("24004"));
    ASSERT_TRUE(w->txtIDNum_Validate()) << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(boxes.prompts(), QStringList{"In Patient Deposit?"});
    EXPECT_TRUE(w->OtherInfoLoaded);
    EXPECT_EQ(w->txtAccountNum->text(), "000109");
    EXPECT_EQ(w->txtAccountCode->text(), "3");
    EXPECT_FALSE(w->txtTransCode->text().isEmpty());
}

// A cash payor's text that names a slip is loaded once: leaving the payor box again on the
// next line does not load the slip a second time.
TEST_F(EntryState, APayorSlipIsLoadedOnlyOnce) {
    auto w = Open();
    Choose(*w, "CASH TRANS");
    ui::ScriptedBoxes boxes;
    w->txtPatientName->setText(QStringLiteral("AS0000001"));
    ASSERT_TRUE(w->txtPatientName_Validate()) << boxes.prompts().join('\n').toStdString();
    ASSERT_EQ(Line(*w, 0).Reference, "AS0000001");
    const int items = w->ItemLines().lineCount();
    const QString total = w->txtTotalAmount->text();
    EXPECT_EQ(total, "1,250.50");

    w->cmdNext_Click();
    ASSERT_EQ(w->CurrentPaymentRow, 1);
    boxes.clear();
    // The slip typed into the payor again.
    w->txtPatientName->setText(QStringLiteral("AS0000001"));
    EXPECT_FALSE(w->txtPatientName_Validate());
    EXPECT_EQ(boxes.prompts(), QStringList{"Charge Slip is already entered at line number 1."});
    EXPECT_TRUE(Line(*w, 1).Reference.isEmpty());
    EXPECT_EQ(w->ItemLines().lineCount(), items);
    EXPECT_EQ(w->txtTotalAmount->text(), total);
}

// The patient's account details not on file: the look-up does not accept the account, also
// after a patient whose account was accepted, and says why.
TEST_F(EntryState, AnAccountNotReadIsNotAccepted) {
    auto w = Open();
    Choose(*w, "OPD-BILL");
    ui::ScriptedBoxes boxes;
    w->LoadPatientOtherInfo(QStringLiteral("000103B"));
    ASSERT_TRUE(w->OtherInfoLoaded);
    EXPECT_EQ(w->txtAccountNum->text(), "000103");
    EXPECT_TRUE(boxes.shown().empty());

    w->LoadPatientOtherInfo(QStringLiteral("000999B"));
    EXPECT_FALSE(w->OtherInfoLoaded);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, "The account of 000999B was not found. Please verify the patient's number.");
    EXPECT_EQ(boxes.shown()[0].title, "Message Alert!");
}

// A failed reading of the next patient's account forgets the previous patient's room, hospital
// number, address, company and discharge date, as an account not on file does: the save and
// the print read none of them.
TEST_F(EntryState, AnAccountWhoseReadingFailedKeepsNothingOfThePreviousPatient) {
    auto w = Open();
    Choose(*w, "OPD-BILL");
    ui::ScriptedBoxes boxes;
    w->LoadPatientOtherInfo(QStringLiteral("000103B"));
    ASSERT_TRUE(w->OtherInfoLoaded);
    ASSERT_EQ(w->CurrentHospnum, "000103");
    ASSERT_EQ(w->CurrentRoomID, "ER-2");
    ASSERT_FALSE(w->CurrentAddress.isEmpty());
    // The patients' master table loses a column the account's reading asks for.
    RawSql(QStringLiteral("patient_data"), QStringLiteral("alter table tbMaster rename column Barangay to BarangayGone"));
    boxes.clear();
    w->LoadPatientOtherInfo(QStringLiteral("000102B"));
    EXPECT_FALSE(w->OtherInfoLoaded);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].prompt.contains(QStringLiteral("Barangay"))) << boxes.shown()[0].prompt.toStdString();
    for (const QString* kept : {&w->CurrentRoomID, &w->CurrentHospnum, &w->CurrentAddress, &w->CurrentCompany,
                                &w->CurrentDcrDate})
        EXPECT_EQ(*kept, QString());
}

// ---------------------------------------------------------------------------------------
// The field flow a new cashier meets.

// Leaving the TR # box empty without any receipt applied keeps the cash amount; with receipts
// applied the cash amount is what the payment takes beyond them (1,500.00 less PR0000101's
// 500.00).
TEST_F(EntryState, AnEmptyTRBoxChangesNothing) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    entrytest::ChargeLine(*w, QStringLiteral("1,500.00"));
    w->txtCashAmount->setFocus();
    ASSERT_EQ(w->txtCashAmount->text(), "1500.00");
    w->txtSearch->clear();
    ASSERT_TRUE(w->txtSearch_Validate());
    EXPECT_EQ(w->txtCashAmount->text(), "1500.00");

    w->txtSearch->setText(QStringLiteral("PR0000101"));
    ASSERT_TRUE(w->txtSearch_Validate());
    ASSERT_TRUE(w->txtSearch_Validate());
    EXPECT_EQ(w->txtCashAmount->text(), "1000.00");
}

// Enter in a date box leaves it, as in every other field; a digit typed after it does not
// reach the date.
TEST_F(EntryState, EnterLeavesADateBox) {
    auto w = Open();
    for (QDateEdit* date : {w->dtpCheckDate, w->dtpCardDate}) {
        SCOPED_TRACE(date->objectName().toStdString());
        const QDate before = date->date();
        date->setFocus();
        QTest::keyClick(date, Qt::Key_Return);
        Settle();
        EXPECT_NE(QApplication::focusWidget(), date);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_6);
        EXPECT_EQ(date->date(), before);
    }
}

// A check date and a card date set by the cashier's keys (Down on the first section: a month
// back), then another window used and this one active again: both dates stay as set (they went
// back to the server date, and a check or card was recorded under a date nobody typed).
TEST_F(EntryState, DatesSetByTheCashierStayWhenTheWindowIsActiveAgain) {
    auto w = Open();
    ASSERT_TRUE(support::ShowActive(*w));
    std::vector<QDate> set;
    for (QDateEdit* date : {w->dtpCheckDate, w->dtpCardDate}) {
        const QDate before = date->date();
        date->setFocus();
        Settle();
        QTest::keyClick(date, Qt::Key_Down);
        ASSERT_NE(date->date(), before) << date->objectName().toStdString();
        set.push_back(date->date());
    }
    QWidget other;
    other.resize(200, 100);
    ASSERT_TRUE(support::ShowActive(other));
    ASSERT_TRUE(support::BackTo(*w));
    Settle();
    EXPECT_EQ(w->dtpCheckDate->date(), set[0]);
    EXPECT_EQ(w->dtpCardDate->date(), set[1]);
}

// F2 over a cash tendered the box refused: the save checks the tender boxes again and saves
// nothing.
TEST_F(EntryState, F2ChecksTheTenderBoxesAgain) {
    auto w = Open();
    CountingSaver saver;
    w->setReceiptSaver(&saver);
    ui::ScriptedBoxes boxes;
    w->txtTotalAmount->setText(QStringLiteral("1,930.50"));
    w->txtCashAmount->setText(QStringLiteral("1,930.50"));
    w->txtCashTendered->setText(QStringLiteral("2ABC"));
    w->cmdSave_Click();
    EXPECT_EQ(saver.calls, 0);
    EXPECT_EQ(boxes.prompts(), QStringList{"Invalid entry for Cash Tendered."});
    EXPECT_EQ(QApplication::focusWidget(), w->txtCashTendered);

    // A check amount the box refuses is told first.
    boxes.clear();
    w->txtCheckAmount->setText(QStringLiteral("-5"));
    w->cmdSave_Click();
    EXPECT_EQ(boxes.prompts(), QStringList{"Total Payment must not be Zero or less than Zero."});
    EXPECT_EQ(QApplication::focusWidget(), w->txtCheckAmount);
    EXPECT_EQ(saver.calls, 0);
}

// Clicking into the cash amount selects the amount proposed: the digits typed replace it.
TEST_F(EntryState, AnAmountBoxEnteredByMouseIsTypedOver) {
    auto w = Open();
    w->txtTotalAmount->setText(QStringLiteral("480.00"));
    w->txtIDNum->setFocus();
    QTest::mouseClick(w->txtCashAmount, Qt::LeftButton, {}, QPoint(4, w->txtCashAmount->height() / 2));
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), w->txtCashAmount);
    QTest::keyClicks(w->txtCashAmount, QStringLiteral("400"));
    EXPECT_EQ(w->txtCashAmount->text(), "400");
    // Entered by key, the same.
    w->txtCashTendered->setText(QStringLiteral("1,000.00"));
    w->txtCashTendered->setFocus();
    Settle();
    QTest::keyClicks(w->txtCashTendered, QStringLiteral("500"));
    EXPECT_EQ(w->txtCashTendered->text(), "500");
}

// A class-Q company's hospital bill: the "PB" the company look-up writes is its own code, and
// Enter goes on to the amount without asking about an amount not yet typed.
TEST_F(EntryState, AClassQCompanysBillCodeIsAcceptedAndEnterGoesToTheAmount) {
    auto w = Open();
    Choose(*w, "COMPANY PAYMENT");
    ui::ScriptedBoxes boxes;
    w->txtIDNum->setText(QStringLiteral("C001"));
    ASSERT_TRUE(w->txtIDNum_Validate());
    ASSERT_EQ(w->CompanyClass, "Q");
    ASSERT_EQ(w->txtTransCode->text(), "PB");
    w->txtTransCode->setEnabled(true);
    w->txtTransCode->setFocus();
    QTest::keyClick(w->txtTransCode, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(w->txtTransCode->text(), "PB");
    EXPECT_EQ(QApplication::focusWidget(), w->txtGrossAmount);

    // HB typed over it: the same way to the amount, no message.
    QTest::keyClicks(w->txtGrossAmount, QStringLiteral("1000"));
    w->txtTransCode->setFocus();
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), w->txtTransCode) << boxes.prompts().join('\n').toStdString();
    w->txtTransCode->setText(QStringLiteral("HB"));
    QTest::keyClick(w->txtTransCode, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(w->txtTransCode->text(), "CP");
    EXPECT_EQ(QApplication::focusWidget(), w->txtGrossAmount);
}

// ---------------------------------------------------------------------------------------
// The pieces of the line entry.

// A manual charge slip's series follows the VAT flag of its revenue (here X-RAY marked as a
// VAT revenue, though not in the cash window's VAT list).
TEST_F(EntryState, AManualSlipsSeriesFollowsItsRevenue) {
    session::Current().site.isSepORVAT = true;
    RawSql(QStringLiteral("build_file"), QStringLiteral("update tbCoRevenueCode set isVAT = 1 where RevenueID = 'XR'"));
    auto w = Open();
    Choose(*w, "CASH TRANS");
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    w->optNonVat->setChecked(true);
    ASSERT_EQ(w->txtRefNum->text(), "OR000001A");
    boxes.answer(ui::vbYes);  // a manual charge slip
    w->txtChargeSlip->setText(QStringLiteral("MS0001"));
    ASSERT_TRUE(w->EnterSlipLine()) << boxes.prompts().join('\n').toStdString();
    ASSERT_TRUE(w->Slips().manualSlipLine);
    w->txtTransCode->setText(QStringLiteral("XR"));
    ASSERT_TRUE(w->txtTransCode_Validate()) << boxes.prompts().join('\n').toStdString();
    EXPECT_TRUE(w->optVat->isChecked());
    EXPECT_FALSE(w->optNonVat->isChecked());
    EXPECT_EQ(w->txtRefNum->text(), "OR000001V");
}

// The account code's "..." offers the pick list; the code picked goes into the box and the
// entry goes on.
TEST_F(EntryState, TheAccountCodeButtonPicksACode) {
    auto w = Open();
    Choose(*w, "CASH TRANS");
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    driver.then([](QDialog& d) { QTest::keyClick(d.findChild<QLineEdit*>("txtSearchStr"), Qt::Key_Return); });
    w->txtAccountCode->clear();
    QTest::mouseClick(w->cmdAccountCode, Qt::LeftButton);
    Settle();
    EXPECT_EQ(driver.Seen().size(), 1);
    EXPECT_FALSE(w->txtAccountCode->text().isEmpty());
    EXPECT_EQ(Line(*w, 0).RefNo, w->txtAccountCode->text());
    EXPECT_NE(QApplication::focusWidget(), w->txtAccountCode);
}

// A lump sum's empty account code: Enter goes to the cash tendered, without a pick list.
TEST_F(EntryState, EnterInALumpSumsEmptyAccountCodeGoesToTheCashTendered) {
    auto w = Open();
    Choose(*w, "LUMP SUM (COMPANY)");
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    w->txtAccountCode->setEnabled(true);
    w->txtAccountCode->clear();
    w->txtAccountCode->setFocus();
    QTest::keyClick(w->txtAccountCode, Qt::Key_Return);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), w->txtCashTendered);
    EXPECT_TRUE(driver.Seen().isEmpty());
    EXPECT_TRUE(boxes.shown().empty());
}

// Leaving the item amount of a deposit goes to the cash amount; the applied receipts' grid
// hands its focus to the number box.
TEST_F(EntryState, TheDepositAmountGoesOnToTheCashAmountAndTheTRGridToItsBox) {
    auto w = Open();
    Choose(*w, "DEPOSIT");
    ui::ScriptedBoxes boxes;
    w->txtGrossAmount->setEnabled(true);
    w->txtGrossAmount->setFocus();
    QTest::keyClicks(w->txtGrossAmount, QStringLiteral("1500"));
    QTest::keyClick(w->txtGrossAmount, Qt::Key_Return);
    Settle();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(w->txtTotalAmount->text(), "1,500.00");
    EXPECT_EQ(QApplication::focusWidget(), w->txtCashAmount);

    w->grdTR->setFocus();
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), w->txtSearch);
}

// A database error in the doctor's-share look-ups is shown and the fee line is not written.
TEST_F(EntryState, AFeeLineWhoseShareCannotBeWorkedOutIsNotWritten) {
    support::DemoDatabase::CancelAdmissionFeeReceipts();  // 24001's fees owed again
    session::Current().share2 = 20;
    auto w = Open();
    Choose(*w, "INPATIENT-BILL");
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);  // with the doctor's share
    ModalDriver driver;
    driver.On("frmPF", [this](QWidget* d) {
        // The doctors' table loses the column the share look-up reads.
        RawSql(QStringLiteral("build_file"),
               QStringLiteral("alter table tbCoDoctor rename column CommonCode to CommonCodeGone"));
        QTest::mouseClick(d->findChild<QPushButton*>("cmdAccept"), Qt::LeftButton);
    });
    EXPECT_FALSE(w->AddPatientFeeLines("24001", "", "DELA CRUZ, JUAN",
                                       "billing..spCash_SearchProfCharges '24001','','','1', ''"));
    ASSERT_EQ(boxes.shown().size(), 2u) << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(boxes.shown()[0].prompt, "With Doctor's share?");
    EXPECT_TRUE(boxes.shown()[1].prompt.contains("CommonCode")) << boxes.shown()[1].prompt.toStdString();
    EXPECT_TRUE(Line(*w, 0).IsBlank());
    EXPECT_EQ(w->PaymentLines().lineCount(), 1);
}
