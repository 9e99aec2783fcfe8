// Petty cash at the site that has it: a doctor's voucher of two lines with commission and
// withholding saved in one transaction and read back (header amounts, lines, charges, the
// statement texts), a used number refused at Save, a failure mid-save leaving nothing, the
// entry's checks, and the petty-cash report's totals equal to the lines'; a voucher whose
// commit fails on the test disk read back, Save pressed again saving nothing until it is
// settled, also in a window opened since.

#include "CardsFixture.h"

#include "cards/PettyCash.h"
#include "cards/frmPettyCashEntry.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRequest.h"
#include "reports/dialogs/ReportInputs.h"
#include "reports/windows/ReportOutput.h"

#include "support/AccessKeys.h"
#include "support/FaultyDisk.h"
#include "support/KeyedAt.h"
#include "support/RecordsAtBox.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

class PettyCash : public CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        session::Current().site.SiteCode = QStringLiteral("NEDUL");
        session::Current().ShiftNum = QStringLiteral("1");
        session::Current().CollectionDate = demo_.Day();
    }

    static QString Cell(const frmPettyCashEntry& w, int row, int column) {
        const QTableWidgetItem* item = w.grdEntry->item(row, column);
        return item ? item->text() : QString();
    }
    // Types into the edit box of a cell and presses Enter.
    static void Type(frmPettyCashEntry& w, int row, int column, const QString& text) {
        w.PlaceCellEditor(column, row);
        w.txtEntry->setText(text);
        w.txtEntry_KeyDown(Qt::Key_Return);
    }
    // Doctor D001 found, petty-cash number typed, two lines entered:
    // LB/CBC debit 2,000.00 less the rate 850.50 and XR/CXR-PA debit 1,000.00 less 480.00.
    void EnterDoctorsVoucher(frmPettyCashEntry& w, const QString& number) {
        w.cmbPaymentType->setCurrentText(QStringLiteral("Doctors"));
        w.cmbPaymentType_LostFocus();
        ASSERT_EQ(w.PayeeType, "D");
        w.txtIDNum->setText(QStringLiteral("D001"));
        w.txtIDNum_Enter();
        ASSERT_TRUE(w.fraDetails->isEnabled()) << Prompts(boxes_).join('\n').toStdString();
        w.txtORNumber->setText(number);
        Type(w, 1, 1, QStringLiteral("LB"));
        ASSERT_EQ(Cell(w, 1, 1), "LB");
        Type(w, 1, 2, QStringLiteral("CBC"));
        ASSERT_EQ(Cell(w, 1, 5), "850.5");
        Type(w, 1, 4, QStringLiteral("2000"));
        Type(w, 1, 5, QStringLiteral("850.50"));
        ASSERT_EQ(Cell(w, 1, 6), "1149.50");
        Type(w, 2, 1, QStringLiteral("XR"));
        Type(w, 2, 2, QStringLiteral("CXR-PA"));
        Type(w, 2, 4, QStringLiteral("1000"));
        Type(w, 2, 5, QStringLiteral("480"));
        w.txtCommission->setText(QStringLiteral("100"));
        w.txtWTax->setText(QStringLiteral("50"));
    }
    static QString Count(const char* table, const QString& number) {
        return Scalar(QStringLiteral("select count(*) from billing..%1 where PettyCashNumber = '%2'")
                          .arg(QLatin1String(table), number));
    }
};

TEST(PettyCashAmounts, AmountsAreCheckedAndSentInTheirShortestForm) {
    const std::pair<double, const char*> forms[] = {{300, "300"}, {12.5, "12.5"}, {0, "0"}, {-150, "-150"}, {1149.5, "1149.5"}};
    for (const auto& [value, text] : forms) EXPECT_EQ(pettycash::AmountForm(rt::Currency::FromDouble(value)), text);
    // Read as the entry windows read amounts: a third decimal, a misplaced comma or an amount
    // beyond 9,999,999,999,999.99 is refused (99999999999999999 used to be kept as
    // 922,337,203,685,477.63 and 10.005 as 10.00 while the screen showed 10.005).
    const std::pair<const char*, qint64> parsed[] = {{"1500", 150000},
                                                     {"12.50", 1250},
                                                     {"", 0},
                                                     {"1,000", 100000},
                                                     {"9,999,999,999,999.99", 999999999999999},
                                                     {"1-2", -1},
                                                     {"+", -1},
                                                     {".", -1},
                                                     {"-5", -1},
                                                     {"10.005", -1},
                                                     {"1,00", -1},
                                                     {"99999999999999999", -1},
                                                     {"1e3", -1}};
    for (const auto& [text, cents] : parsed) {
        const auto a = pettycash::ParseAmount(QLatin1String(text));
        EXPECT_EQ(a ? a->Cents() : -1, cents) << text;
    }
    EXPECT_EQ(pettycash::AmountRefusal("99999999999999999"),
              "The amount is too large. The largest amount is 9,999,999,999,999.99.");
    EXPECT_EQ(pettycash::AmountRefusal("10.005"), "Please enter an amount.");
    EXPECT_EQ(pettycash::AmountRefusal(""), "");

    pettycash::Voucher v;
    v.payeeType = QStringLiteral("E");
    v.idNum = QStringLiteral("1001 ");
    v.number = QStringLiteral("PC-9");
    v.employee = QStringLiteral("1001");
    v.shift = QStringLiteral("1");
    v.collectionDate = QDate(2026, 12, 5);
    pettycash::Line l{QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("0.00"), QStringLiteral("150.00"), true, true};
    EXPECT_EQ(pettycash::RefundVoucherCommand(v, l),
              "Billing..spCash_SaveRefundVoucher '1001 ','','PC-9','-150','0','150','1001','','1','LB','12/05/2026','E',"
              "'CBC',''");
    EXPECT_EQ(pettycash::SaveChargesCommand(v, l, QStringLiteral("D")),
              "Billing..sp_VEXA_SaveCharges 'O','1001','','PC-9','LB','CBC',0,-150,'1001','','D',''");

    // What keeps a voucher from being saved.
    v.lines = {l};
    EXPECT_EQ(pettycash::Problem(v), "The gross amount must be above zero.");
    v.lines[0].debit = QStringLiteral("200");
    v.commission = QStringLiteral("40");
    v.withholding = QStringLiteral("20");
    EXPECT_EQ(pettycash::Problem(v), "The commission and withholding tax are more than the gross amount.");
    v.withholding = QStringLiteral("1-2");
    EXPECT_EQ(pettycash::Problem(v), "The withholding tax is not an amount.");
    v.withholding.clear();
    EXPECT_EQ(pettycash::Problem(v), "");
    v.lines[0].itemChecked = false;
    EXPECT_EQ(pettycash::Problem(v), "Line 1 (LB): the item code is not valid.");
    v.lines.clear();
    EXPECT_EQ(pettycash::Problem(v), "Please enter at least one line with a revenue code.");
}

TEST_F(PettyCash, ADoctorsVoucherIsSavedInOneTransactionWithItsAmounts) {
    frmPettyCashEntry w;
    EnterDoctorsVoucher(w, QStringLiteral("PC-000002"));
    // The doctor found is locked; the ID and hidden hospital number both hold the code.
    EXPECT_FALSE(w.txtIDNum->isEnabled());
    EXPECT_FALSE(w.txtPatientName->isEnabled());
    EXPECT_FALSE(w.cmbPaymentType->isEnabled());
    EXPECT_EQ(w.txtHospNum->text(), "D001");
    EXPECT_EQ(w.txtPaymentFor->text(), "Doctor's Prof. Fee");
    EXPECT_EQ(w.txtAmountEntered->text(), "1669.50");
    EXPECT_EQ(w.txtNetAmount->text(), "1519.50");
    EXPECT_EQ(w.grdEntry->rowCount(), 4);  // an empty row waits below the lines

    db::StatementLog log;
    w.cmdSave_Click();
    ASSERT_EQ(boxes_.shown().size(), 1u) << Prompts(boxes_).join('\n').toStdString();
    EXPECT_EQ(boxes_.shown()[0].prompt, "Data successfully saved.");
    const QString day = demo_.Day().toString(QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(log.Texts().filter(QStringLiteral("spCash_SaveRefundVoucher")).value(0),
              QStringLiteral("Billing..spCash_SaveRefundVoucher 'D001','D001','PC-000002','1149.5','2000','850.5','1001','',"
                             "'1','LB','%1','D','CBC',''").arg(day));
    EXPECT_EQ(log.Texts().filter(QStringLiteral("sp_VEXA_SaveCharges")).value(1),
              "Billing..sp_VEXA_SaveCharges 'O','D001','D001','PC-000002','XR','CXR-PA',0,520,'1001','','D',''");
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Gross as varchar(20)) + '|' + cast(Commission as varchar(20)) + '|' + "
                                    "cast(WTax as varchar(20)) + '|' + cast(Net as varchar(20)) + '|' + PayeeType + '|' + "
                                    "convert(varchar(10), TransDate, 101) from billing..tbCashPettyCash "
                                    "where PettyCashNumber = 'PC-000002'")),
              QStringLiteral("1669.5|100.0|50.0|1519.5|D|%1").arg(day));
    // The voucher keeps the moment it was saved (it used to be empty).
    EXPECT_EQ(Scalar(QStringLiteral("select isnull(convert(varchar(10), SavedAt, 101), '') from "
                                    "billing..tbCashPettyCash where PettyCashNumber = 'PC-000002'")),
              day);
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Total) from billing..tbCashPettyCashVoucher where PettyCashNumber = 'PC-000002'")),
              "1669.5");
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashPettyCashCharges where PettyCashNumber = 'PC-000002'")),
              "1669.5");
    // The entry is cleared for the next voucher.
    EXPECT_EQ(w.txtORNumber->text(), "");
    EXPECT_EQ(w.txtAmountEntered->text(), "0.00");
    EXPECT_TRUE(w.cmbPaymentType->isEnabled());

    // The petty-cash report of today: the voucher with totals equal to its lines'.
    reportcommands::DateRange range;
    range.StartDate = day;
    range.EndDate = day;
    const std::optional<ReportRequest> request =
        reportcommands::DateRangeCommand(QStringLiteral("mnuPettyCashReport"), range, ReportInputs::FromShared());
    ASSERT_TRUE(request);
    ReportRequest shown = *request;
    shown.Modal = true;
    ShownReport report;
    RecordReport(report);
    ASSERT_TRUE(reportwin::RunRequest(shown));
    ASSERT_TRUE(report.shown);
    EXPECT_TRUE(report.text.contains("PC-000002")) << report.text.toStdString();
    EXPECT_TRUE(report.text.contains("1,149.50")) << report.text.toStdString();
    EXPECT_TRUE(report.text.contains("1,669.50")) << report.text.toStdString();
    EXPECT_TRUE(report.text.contains("1,519.50")) << report.text.toStdString();  // the net, in the vouchers' list
    EXPECT_FALSE(report.text.contains("PC-000001")) << report.text.toStdString();  // two days ago
}

TEST_F(PettyCash, AUsedNumberIsRefusedAtSaveAndAFailureMidSaveLeavesNothing) {
    frmPettyCashEntry w;
    EnterDoctorsVoucher(w, QStringLiteral("PC-000001"));  // the demo's voucher
    db::StatementLog log;
    w.cmdSave_Click();
    ASSERT_EQ(boxes_.shown().size(), 1u) << Prompts(boxes_).join('\n').toStdString();
    EXPECT_EQ(boxes_.shown()[0].prompt, "Petty Cash Number is already in use.\nPlease Enter another number.");
    EXPECT_TRUE(log.Texts().filter(QStringLiteral("spCash_SaveRefundVoucher")).isEmpty());
    EXPECT_EQ(Count("tbCashPettyCashVoucher", QStringLiteral("PC-000001")), "1");
    EXPECT_EQ(w.txtORNumber->text(), "");

    // The second line's charge refused by the database: nothing of the voucher stays, and the
    // entry stays on the screen.
    RawSql(QStringLiteral("billing"),
                                  "create trigger refuse before insert on tbCashPettyCashCharges when new.RevenueID = 'XR' "
                                  "begin select raise(abort, 'charge refused'); end;");
    w.txtORNumber->setText(QStringLiteral("PC-000003"));
    boxes_.clear();
    w.cmdSave_Click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_TRUE(boxes_.shown()[0].prompt.contains("charge refused")) << boxes_.shown()[0].prompt.toStdString();
    for (const char* table : {"tbCashPettyCash", "tbCashPettyCashVoucher", "tbCashPettyCashCharges"})
        EXPECT_EQ(Count(table, QStringLiteral("PC-000003")), "0") << table;
    EXPECT_EQ(w.txtORNumber->text(), "PC-000003");
    EXPECT_EQ(Cell(w, 2, 1), "XR");
}

TEST_F(PettyCash, TheEntrysChecksKeepCodesAmountsAndTheChosenTypeSound) {
    frmPettyCashEntry w;
    w.cmbPaymentType->setCurrentText(QStringLiteral("Others"));
    w.cmbPaymentType_LostFocus();
    EXPECT_EQ(w.PayeeType, "T");
    EXPECT_FALSE(w.lblPCode[1]->isVisibleTo(&w));
    EXPECT_EQ(w.lblPCode[4]->text(), "Description");
    w.txtPatientName->setText(QStringLiteral("WATER REFILL"));
    w.txtPatientName_LostFocus();
    EXPECT_EQ(w.txtPaymentFor->text(), "WATER REFILL");
    EXPECT_TRUE(w.fraDetails->isEnabled());

    // An item that is not the revenue's: "Invalid Code", and the cell is emptied.
    Type(w, 1, 1, QStringLiteral("LB"));
    Type(w, 1, 2, QStringLiteral("NOSUCH"));
    EXPECT_EQ(boxes_.shown().back().prompt, "Invalid Code");
    EXPECT_EQ(Cell(w, 1, 2), "");
    // An amount that is no number is refused where it is typed.
    Type(w, 1, 4, QStringLiteral("1-2"));
    EXPECT_EQ(boxes_.shown().back().prompt, "Please enter an amount.");
    // Text typed and left by a click stays in its cell.
    w.PlaceCellEditor(4, 1);
    w.txtEntry->setText(QStringLiteral("300"));
    w.txtCommission->setFocus();
    w.PlaceCellEditor(5, 1);  // moving on stores the cell as focus loss does
    EXPECT_EQ(Cell(w, 1, 4), "300");

    // The same type chosen again keeps the lines; another type asks first.
    w.cmbPaymentType_LostFocus();
    EXPECT_EQ(Cell(w, 1, 1), "LB");
    w.cmbPaymentType->setCurrentText(QStringLiteral("Employees"));
    boxes_.answer(ui::vbNo);
    w.cmbPaymentType_LostFocus();
    EXPECT_EQ(boxes_.shown().back().prompt, "The lines entered will be cleared. Change the payee type?");
    EXPECT_EQ(w.PayeeType, "T");
    EXPECT_EQ(w.cmbPaymentType->currentText(), "Others");
    EXPECT_EQ(Cell(w, 1, 1), "LB");

    // Saving without a valid item: the line is refused, nothing is sent.
    w.txtORNumber->setText(QStringLiteral("PC-000004"));
    Type(w, 1, 5, QStringLiteral("0"));
    db::StatementLog log;
    boxes_.clear();
    w.cmdSave_Click();
    ASSERT_EQ(boxes_.shown().size(), 1u) << Prompts(boxes_).join('\n').toStdString();
    EXPECT_EQ(boxes_.shown()[0].prompt, "Line 1 (LB): the item code is not valid.");
    EXPECT_TRUE(log.Texts().filter(QStringLiteral("SaveRefundVoucher")).isEmpty());
    EXPECT_EQ(Count("tbCashPettyCash", QStringLiteral("PC-000004")), "0");
}

// Keys at the petty-cash window: `key` pressed on the widget with the focus (the window
// itself when none of its widgets has it), then the events of the access key let run.
static void PressKey(frmPettyCashEntry& w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* f = QApplication::focusWidget();
    QTest::keyClick(f && f->window() == &w ? f : static_cast<QWidget*>(&w), Qt::Key(key), modifiers);
    support::LetAccessKeyClicksFinish();
}

// After a save, and after Ignore, the screen is that of the payee type still shown: Others
// (water refill, PC-000011, LB/CBC debit 1,000.00 less its rate 850.50, Alt+S) shows only its
// Description box, Payment For "Others", and Enter on the payee type goes to the description;
// Doctors (D001 found, Alt+I, Yes) shows the code and an open Doctor Name box again, Payment For
// "Doctor's Prof. Fee". (Every payee box showed, the focus went to Admission Number with
// Payment For empty, and after Ignore the Doctor Name box stayed disabled.) Esc with a payee
// typed asks as Exit does; No keeps the window and the entry (it closed at once).
TEST_F(PettyCash, SaveAndIgnoreLeaveTheLayoutOfThePayeeTypeAndEscAsksFirst) {
    frmPettyCashEntry w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.cmbPaymentType->setFocus();
    ASSERT_EQ(w.cmbPaymentType->currentText(), "Others");
    PressKey(w, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.txtPatientName);
    QTest::keyClicks(w.txtPatientName, QStringLiteral("water refill"));
    PressKey(w, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.txtORNumber);
    QTest::keyClicks(w.txtORNumber, QStringLiteral("PC-000011"));
    PressKey(w, Qt::Key_Return);
    Type(w, 1, 1, QStringLiteral("LB"));
    Type(w, 1, 2, QStringLiteral("CBC"));
    Type(w, 1, 4, QStringLiteral("1000"));
    PressKey(w, Qt::Key_S, Qt::AltModifier);
    ASSERT_EQ(Prompts(boxes_), QStringList{"Data successfully saved."});
    ASSERT_EQ(Count("tbCashPettyCash", QStringLiteral("PC-000011")), "1");

    auto layoutOf = [&w] {
        QStringList shown;
        for (QLineEdit* f : {w.txtIDNum, w.txtHospNum, w.txtPatientName, w.txtConfinement})
            if (f->isVisibleTo(&w)) shown << f->objectName() + (f->isEnabled() ? "" : "(disabled)");
        for (int i : {1, 2, 4, 5})
            if (w.lblPCode[std::size_t(i)]->isVisibleTo(&w)) shown << w.lblPCode[std::size_t(i)]->text();
        shown << w.txtPaymentFor->text() << (w.fraDetails->isEnabled() ? "details" : "no details");
        return shown.join(u'|');
    };
    EXPECT_EQ(layoutOf(), "txtPatientName|Description|Others|no details");
    EXPECT_EQ(QApplication::focusWidget(), w.cmbPaymentType);
    PressKey(w, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtPatientName);

    // Doctors, by the type's first letter.
    w.cmbPaymentType->setFocus();
    QTest::keyClick(w.cmbPaymentType, Qt::Key_D);
    ASSERT_EQ(w.cmbPaymentType->currentText(), "Doctors");
    PressKey(w, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.txtIDNum);
    QTest::keyClicks(w.txtIDNum, QStringLiteral("D001"));
    PressKey(w, Qt::Key_Return);
    ASSERT_TRUE(w.fraDetails->isEnabled()) << Prompts(boxes_).join('\n').toStdString();
    boxes_.clear();
    boxes_.answer(ui::vbYes);
    PressKey(w, Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(Prompts(boxes_), QStringList{"Are you sure?"});
    EXPECT_EQ(layoutOf(), "txtIDNum|txtPatientName|Doctors Code|Doctor Name|Doctor's Prof. Fee|no details");
    EXPECT_EQ(QApplication::focusWidget(), w.cmbPaymentType);

    // Esc with a doctor's code typed: the Exit question; No keeps it all.
    PressKey(w, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.txtIDNum);
    QTest::keyClicks(w.txtIDNum, QStringLiteral("D0"));
    boxes_.clear();
    boxes_.answer(ui::vbNo);
    PressKey(w, Qt::Key_Escape);
    EXPECT_EQ(Prompts(boxes_), QStringList{"Are you sure you want to exit?"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.txtIDNum->text(), "D0");
    // Nothing typed: Esc closes without a question.
    w.txtIDNum->selectAll();
    QTest::keyClick(w.txtIDNum, Qt::Key_Delete);
    boxes_.clear();
    PressKey(w, Qt::Key_Escape);
    EXPECT_TRUE(Prompts(boxes_).isEmpty()) << Prompts(boxes_).join('\n').toStdString();
    EXPECT_FALSE(w.isVisible());
}

// A voucher's commit failing on the test disk, Save pressed by its access key.
class PettyCashReadBack : protected dbtest::DiskFirst, public PettyCash {
protected:
    static void PressSave(frmPettyCashEntry& w) {
        if (!w.isVisible()) w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f && f->window() == &w ? f : static_cast<QWidget*>(&w), Qt::Key_S, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    }
    QString Told() const { return Prompts(boxes_).join(u'\n'); }
};

TEST_F(PettyCashReadBack, AVoucherWhoseAnswerIsLostIsNotPostedAgainBySaveAndIsToldSavedOnceRead) {
    frmPettyCashEntry w;
    EnterDoctorsVoucher(w, QStringLiteral("PC-000002"));

    // The commit point passed, then the disk fails and cannot be read.
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed, 100000, true);
    PressSave(w);
    EXPECT_TRUE(disk.Fired());
    ASSERT_FALSE(Prompts(boxes_).isEmpty());
    EXPECT_TRUE(Prompts(boxes_).last().startsWith(
        QStringLiteral("Not known whether petty cash voucher PC-000002 was saved: it cannot be read back now.")))
        << Told().toStdString();
    EXPECT_EQ(w.txtORNumber->text(), "PC-000002");

    // Save again while it still fails: read back first, nothing posted.
    boxes_.clear();
    PressSave(w);
    ASSERT_EQ(Prompts(boxes_).size(), 1) << Told().toStdString();
    EXPECT_TRUE(Prompts(boxes_)[0].startsWith(QStringLiteral("Not known whether petty cash voucher PC-000002 was saved")));

    // The disk back: Save reads it on file, says so, and the entry is cleared.
    disk.Disarm();
    boxes_.clear();
    PressSave(w);
    ASSERT_EQ(Prompts(boxes_).size(), 1) << Told().toStdString();
    EXPECT_EQ(Prompts(boxes_)[0], "Petty cash voucher PC-000002 for 1,519.50 is already saved. Do not key it again.");
    EXPECT_EQ(w.txtORNumber->text(), "");
    EXPECT_EQ(Count("tbCashPettyCash", QStringLiteral("PC-000002")), "1");
    EXPECT_EQ(Count("tbCashPettyCashVoucher", QStringLiteral("PC-000002")), "2");
    EXPECT_EQ(Count("tbCashPettyCashCharges", QStringLiteral("PC-000002")), "2");

    // The next voucher saves as any other: nothing of the first is read back or posted with it.
    boxes_.clear();
    EnterDoctorsVoucher(w, QStringLiteral("PC-000003"));
    PressSave(w);
    EXPECT_EQ(Told(), "Data successfully saved.");
    EXPECT_EQ(Count("tbCashPettyCash", QStringLiteral("PC-000002")), "1");
    EXPECT_EQ(Count("tbCashPettyCash", QStringLiteral("PC-000003")), "1");
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Net as varchar(20)) from billing..tbCashPettyCash "
                                    "where PettyCashNumber = 'PC-000003'")),
              "1519.5");
}

// The window closed while its voucher is not known: the window opened again reads it back as
// it opens and tells the cashier it was not saved (its number free); the voucher keyed again
// is saved once by the first Save.
TEST_F(PettyCashReadBack, AVoucherNotKnownWhenItsWindowClosedIsReadBackByTheNextWindowAsItOpens) {
    QDateTime keyed;
    {
        frmPettyCashEntry w;
        EnterDoctorsVoucher(w, QStringLiteral("PC-000002"));
        keyed = rt::Now();
        disk.ArmAt(dbtest::Fault::IoError, &dbtest::CommitBegins, 100000, true);
        PressSave(w);
        EXPECT_TRUE(disk.Fired());
        ASSERT_FALSE(Prompts(boxes_).isEmpty());
        EXPECT_TRUE(Prompts(boxes_).last().startsWith(QStringLiteral("Not known whether petty cash voucher PC-000002")))
            << Told().toStdString();
    }
    disk.Disarm();

    boxes_.clear();
    frmPettyCashEntry w;
    ASSERT_EQ(Prompts(boxes_).size(), 1) << Told().toStdString();
    // Told by what the cashier keyed: its amount and when.
    EXPECT_EQ(support::KeyedAt(Prompts(boxes_)[0], keyed),
              "Petty cash voucher PC-000002 for 1,519.50, keyed at <time>, was not saved: it is not on file, and its "
              "number is still free. Nothing of it was written; key it again if it is still to be saved.");
    EXPECT_EQ(Count("tbCashPettyCash", QStringLiteral("PC-000002")), "0");
    EnterDoctorsVoucher(w, QStringLiteral("PC-000002"));
    EXPECT_EQ(w.txtORNumber->text(), "PC-000002");

    boxes_.clear();
    PressSave(w);
    EXPECT_EQ(Told(), "Data successfully saved.");
    EXPECT_EQ(Count("tbCashPettyCash", QStringLiteral("PC-000002")), "1");
    EXPECT_EQ(Count("tbCashPettyCashVoucher", QStringLiteral("PC-000002")), "2");
}

// A voucher saved: its record stays until the cashier has answered "Data successfully saved.".
// The program killed while the box is up: the window opened again says the voucher is already
// saved, and it is on file once.
TEST_F(PettyCashReadBack, AVoucherKilledBeforeItsAnswerIsReadIsToldSavedWhenTheWindowOpensAgain) {
    QDateTime keyed;
    {
        frmPettyCashEntry w;
        EnterDoctorsVoucher(w, QStringLiteral("PC-000002"));
        keyed = rt::Now();
        support::RecordsAtBox atBox(boxes_, QStringLiteral("Data successfully saved."));
        PressSave(w);
        EXPECT_EQ(Told(), "Data successfully saved.");
        ASSERT_TRUE(atBox.Seen());
        ASSERT_EQ(atBox.Held().size(), 1);
        EXPECT_TRUE(atBox.Held()[0].contains(QStringLiteral("\"key\":\"PC-000002\""))) << atBox.Held()[0].toStdString();
        EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
        atBox.PutBack();
    }
    boxes_.clear();
    frmPettyCashEntry w;
    ASSERT_EQ(Prompts(boxes_).size(), 1) << Told().toStdString();
    EXPECT_EQ(support::KeyedAt(Prompts(boxes_)[0], keyed),
              "Petty cash voucher PC-000002 for 1,519.50, keyed at <time>, is already saved. Do not key it again.");
    EXPECT_EQ(Count("tbCashPettyCash", QStringLiteral("PC-000002")), "1");
    EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
}

}  // namespace

// Alt+S on the window as it opens: the three checks' messages in their order, and the focus
// ends in the petty-cash number.
TEST_F(PettyCash, AnEmptyVoucherSavedByAltSGivesTheThreeMessagesInOrder) {
    frmPettyCashEntry w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    db::StatementLog log;
    PressKey(w, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(Prompts(boxes_), (QStringList{"Please select patient first.",
                                            "Please enter Petty Cash Number first before saving.", "No amount entered."}));
    EXPECT_EQ(QApplication::focusWidget(), w.txtORNumber);
    EXPECT_TRUE(log.Texts().filter(QStringLiteral("SaveRefundVoucher")).isEmpty());
}
