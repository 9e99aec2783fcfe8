// Official receipts keyed into the OR window and saved as the cashier does it: the Enter walk
// through the fields, the pick lists and dialogs answered, the tender, F2. Hospital-number cash
// mode (the patient picked by hospital number, each item on its own line and Next), and an
// in-patient's bill with doctors' fees whose shares reach the printed rows.

#include "OrWindowKeys.h"
#include "OrWindowSaveFixture.h"
#include "../CountedBoxes.h"

#include "common/XPButton.h"
#include "common/frmChange.h"
#include "entry/dialogs/frmDebitCardInfo.h"
#include "common/ctlGrid.h"
#include "entry/dialogs/frmPatientsAccount.h"
#include "entry/common/payors/PayorLookups.h"
#include "entry/dialogs/frmReceiptsInfo.h"
#include "entry/savers/OrReceiptSaver.h"
#include "entry/or/frmDataEntry.h"
#include "platform/db/StatementLog.h"
#include "platform/report/PrintSettings.h"
#include "platform/ui/MsgBox.h"
#include "support/Desktop.h"
#include "support/AccessKeys.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class KeyedOrSave : public OrWindowSaveTest, protected OrWindowKeys {
protected:
    // INPATIENT-BILL for admission 24001 by keys (its own account picked), the hospital bill
    // as loaded, Next, then "MD" typed in the slip field: what the fee dialog offered (its
    // total, accepted), the fee lines it left ("reference=amount") and the receipt's total.
    struct FeeLookUp {
        QStringList offered;
        QStringList lines;
        QString total;
    };
    FeeLookUp KeyFeeLookUp() {
        FeeLookUp seen;
        ModalDriver windows;
        windows.On(QStringLiteral("frmPatientsAccount"), [](QWidget* d) {
            QTest::mouseClick(static_cast<frmPatientsAccount*>(d)->cmdSelect, Qt::LeftButton);
        });
        windows.On(QStringLiteral("frmPF"), [&seen](QWidget* d) {
            seen.offered << d->findChild<QLineEdit*>(QStringLiteral("txtTotal"))->text();
            QTest::mouseClick(d->findChild<QPushButton*>("cmdAccept"), Qt::LeftButton);
        });
        auto w = Open();
        KeyInpatientSlip(*w, QStringLiteral("24001"), QStringLiteral("HB"));
        Key(*w, "txtParticulars");
        Key(*w, "txtAccountCode");
        EXPECT_EQ(w->txtGrossAmount->text(), "1,701.25");
        Key(*w, "txtGrossAmount");
        Key(*w, "cmdNext");
        Key(*w, "txtChargeSlip", QStringLiteral("MD"));
        for (int r = 0; r < w->PaymentLines().lineCount(); ++r) {
            const entry::PaymentLine& l = w->PaymentLines().line(r);
            if (l.Code == QLatin1String("FP"))
                seen.lines << l.Reference + QLatin1Char('=') + QString::number(l.Amount.ToDouble(), 'f', 2);
        }
        seen.total = w->txtTotalAmount->text();
        return seen;
    }
    void SetUp() override {
        OrWindowSaveTest::SetUp();
        demo_.BindSearchComponents();
    }

    // One item on its line: the department, the item code, the account code, the item amount
    // when one is typed (else as the item code left it), then Enter on to Next through the
    // boxes the item leaves as they are.
    void Item(frmDataEntry& w, const QString& department, const QString& item, const QString& amount = {}) {
        Key(w, "txtTransCode", department);
        Key(w, "txtParticulars");
        Key(w, "txtItemCode", item);
        Key(w, "txtAccountCode", QStringLiteral("7"));
        Key(w, "txtGrossAmount", amount);
        for (int i = 0; i < 4 && FocusName() != QLatin1String("cmdNext"); ++i) Key(w, qPrintable(FocusName()));
        Key(w, "cmdNext");
    }

    // The window open with its save, the patient picked by hospital number in CASH TRANS.
    std::unique_ptr<frmDataEntry> OpenOnPatient(ModalDriver& windows, const QString& hospitalNumber) {
        auto w = Open();
        KeyPatientByHospitalNumber(*w, windows, hospitalNumber);
        return w;
    }

    // No more items, the tender typed, F2.
    void Pay(frmDataEntry& w, const QString& tendered) {
        Key(w, "txtTransCode");
        Key(w, "txtCashAmount");
        Key(w, "txtCashTendered", tendered);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        QApplication::processEvents();
    }

    // COMPANY PAYMENT keyed in: company C001, admission 24001 in the slip field, 1,200.00, the
    // Enter walk on through Next >> to the next line's empty Charge Slip (`withheld` typed in
    // W/Tax on the way, the charges then `total`).
    void KeyCompanyLineToNext(frmDataEntry& w, const QString& withheld = {}, const char* total = "1,200.00") {
        QTest::keyClick(w.cboPaymentCode, Qt::Key_V);  // [V] Company Payments
        ASSERT_EQ(w.cboPaymentCode->currentText(), "COMPANY PAYMENT");
        Key(w, "cboPaymentCode");
        Key(w, "txtIDNum", QStringLiteral("C001"));
        Key(w, "txtAccountNum");
        Key(w, "txtPatientName");
        Key(w, "txtChargeSlip", QStringLiteral("24001"));
        Key(w, "txtParticulars");
        Key(w, "txtGrossAmount", QStringLiteral("1200"));
        Key(w, "txtTotalDiscount");
        Key(w, "optNone");
        Key(w, "cboClass");
        Key(w, "txtWTax", withheld);
        Key(w, "cmdNext");
        ASSERT_EQ(FocusName(), "txtChargeSlip");
        ASSERT_EQ(w.txtChargeSlip->text(), "");
        ASSERT_EQ(w.txtTotalAmount->text(), total);
    }

    // The receipt's details accepted and the change box let be, as a save brings them up.
    static void AcceptDetailsAndChange(ModalDriver& windows) {
        windows.On(QStringLiteral("frmReceiptsInfo"), [](QWidget* d) {
            QTest::mouseClick(static_cast<frmReceiptsInfo*>(d)->cmdAccept, Qt::LeftButton);
        });
        windows.On(QStringLiteral("frmChange"), [](QWidget*) {});
    }

    // The change the change box shows after a save, caught into `shown`.
    static void CatchChange(ModalDriver& windows, QString& shown) {
        windows.On(QStringLiteral("frmChange"),
                   [&shown](QWidget* d) { shown = static_cast<frmChange*>(d)->lblChange()->text(); });
    }
};

// CASH TRANS, Hosp. No. 000102 picked from the list, LB/CBC (850.50) and LB/UA (400.00) each
// with account 7 and Next, an empty department ends the items, 1,300 tendered, F2. By hand:
// 850.50 + 400.00 = 1,250.50 on the one payment line; change 1,300.00 - 1,250.50 = 49.50.
// (The line used to hold the first item only, 850.50, and the save refused the receipt.)
TEST_F(KeyedOrSave, TwoTypedItemsAreSavedAsOneReceipt) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    QString changeShown;
    CatchChange(windows, changeShown);
    auto w = OpenOnPatient(windows, QStringLiteral("000102"));
    EXPECT_EQ(w->txtRefNum->text(), "OR000001A");
    EXPECT_EQ(w->txtChargeSlip->text(), "CASH");

    Item(*w, QStringLiteral("LB"), QStringLiteral("CBC"));
    EXPECT_EQ(w->txtTotalAmount->text(), "850.50");
    Item(*w, QStringLiteral("LB"), QStringLiteral("UA"));
    EXPECT_EQ(w->txtTotalAmount->text(), "1,250.50");
    const entry::PaymentLine line = w->PaymentLines().line(0);
    EXPECT_EQ(line.Amount, rt::Currency::FromCents(125050));
    EXPECT_EQ(line.Net, rt::Currency::FromCents(125050));

    Pay(*w, QStringLiteral("1300"));

    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(saver_.LastSaved(), "OR000001A");
    EXPECT_EQ(changeShown, "49.50");
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) + '|' + convert(varchar(20), CashTendered) "
                                    "+ '|' + convert(varchar(20), ChangeAmount) from billing..tbCashORMaster "
                                    "where RefNum = 'OR000001A'")),
              "1250.5|1300.0|49.5");
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + convert(varchar(20), NetAmount) from billing..tbCashTrans "
                                    "where RefNum = 'OR000001A' order by CashTransID")),
              "CBC|850.5,UA|400.0");
    EXPECT_EQ(w->txtRefNum->text(), "OR000002A");
}

// A receipt by hospital number closes the slip box's "..." button and the hospital bill box
// while its items are typed (the slip is "CASH"). Saved by keys (000102, LB/CBC, 900 tendered,
// F2), the next receipt has both open as the window opened them: the "..." button was left
// closed for every receipt after it, until the window was opened again.
TEST_F(KeyedOrSave, AfterAHospitalNumberReceiptTheSlipButtonIsOpenAgain) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    auto w = OpenOnPatient(windows, QStringLiteral("000102"));
    ASSERT_FALSE(w->cmdChargeSlip->isEnabled());
    ASSERT_FALSE(w->txtTotalHospbill->isEnabled());
    Item(*w, QStringLiteral("LB"), QStringLiteral("CBC"));
    Pay(*w, QStringLiteral("900"));
    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(w->cmdChargeSlip->isEnabled());
    EXPECT_TRUE(w->txtTotalHospbill->isEnabled());
}

// OPD-BILL for visit 000105B, whose account is its company's (C003): a bill is a personal
// payment, so the visit is refused ("Message Alert!") and the window goes back to the payment
// code. Nothing of the refused visit is a charge of the receipt: Total Amount Of Charges stays
// empty and the first line holds no amount (both read 500.00, the visit's ER fee, on a receipt
// without a line: the bill put in Item Amount after the refusal was copied into the line).
TEST_F(KeyedOrSave, AVisitRefusedForItsCompanyAccountLeavesNoChargeOnTheReceipt) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    auto w = Open();
    w->cboPaymentCode->setFocus();
    QTest::keyClick(w->cboPaymentCode, Qt::Key_O);
    ASSERT_EQ(w->cboPaymentCode->currentText(), "OPD-BILL");
    Key(*w, "cboPaymentCode");
    Key(*w, "txtIDNum", QStringLiteral("000105B"));
    EXPECT_EQ(boxes.prompts(), QStringList{"Please verify your entry for Patient's Account\r\nThis type of Transaction is for "
                                           "PERSONAL payment only."});
    EXPECT_EQ(FocusName(), "cboPaymentCode");
    EXPECT_EQ(w->txtTotalAmount->text(), "");
    EXPECT_EQ(w->PaymentLines().line(0).Amount, rt::Currency());
}

// The payor's name typed first (the payor box clicked, no payment code confirmed: the ID box
// empty), then SANTOS's assessment AS0000012 in the slip box, No to "Change Payee Name": the
// receipt keeps its payor and names no patient; the slip's line alone is SANTOS's. (The ID box
// took the slip's visit 000102B, and the receipt was saved as SANTOS's paid by DELA CRUZ.)
TEST_F(KeyedOrSave, NoToThePayeeKeepsAReceiptWithoutAPatientWithoutOne) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    auto w = Open();
    QTest::mouseClick(w->txtPatientName, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(w->txtIDNum->text(), "");
    Key(*w, "txtPatientName", QStringLiteral("DELA CRUZ, JUAN"));
    boxes.answer(ui::vbNo);
    Key(*w, "txtChargeSlip", QStringLiteral("AS0000012"));
    ASSERT_EQ(boxes.prompts().value(0).left(18), "Change Payee Name ") << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->txtPatientName->text(), "DELA CRUZ, JUAN");
    EXPECT_EQ(w->txtIDNum->text(), "");
    EXPECT_EQ(w->txtTotalAmount->text(), "2,538.00");
}

// No printer ready (the printer's folder cannot take a page): the receipt keyed and saved by
// F2 is on file and the window moves on; the cashier is told in plain words that no printer is
// ready and where to print it again, without the document's technical detail.
TEST_F(KeyedOrSave, WithNoPrinterReadyTheSaveSaysSoInTheCashiersWords) {
    QFile blocker(dir_.filePath(QStringLiteral("printer")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the printer's folder should be
    blocker.close();
    report::PrintSettings::RedirectToFolder(blocker.fileName());
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    QString changeShown;
    CatchChange(windows, changeShown);
    auto w = OpenOnPatient(windows, QStringLiteral("000102"));
    Item(*w, QStringLiteral("LB"), QStringLiteral("CBC"));
    Pay(*w, QStringLiteral("900"));

    ASSERT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(boxes.shown()[0].prompt,
              "No printer is ready. Receipt OR000001A was saved, but it was not printed. Print it again from Receipt "
              "Reprinting; do not save it again.");
    EXPECT_EQ(boxes.shown()[0].title, "Save");
    EXPECT_EQ(saver_.LastSaved(), "OR000001A");
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              "850.5");
    EXPECT_EQ(w->txtRefNum->text(), "OR000002A");
}

// A charge without items of its own (room and board) takes the amount the cashier types:
// RB with 300 typed, then LB/CBC 850.50; by hand 300.00 + 850.50 = 1,150.50, and of 1,200.00
// tendered the change is 49.50.
TEST_F(KeyedOrSave, AnItemsTypedAmountCountsOnTheReceiptsLine) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    QString changeShown;
    CatchChange(windows, changeShown);
    auto w = OpenOnPatient(windows, QStringLiteral("000102"));
    Item(*w, QStringLiteral("RB"), QString(), QStringLiteral("300"));
    EXPECT_EQ(w->txtTotalAmount->text(), "300.00");
    Item(*w, QStringLiteral("LB"), QStringLiteral("CBC"));
    EXPECT_EQ(w->txtTotalAmount->text(), "1,150.50");
    EXPECT_EQ(w->PaymentLines().line(0).Net, rt::Currency::FromCents(115050));
    Pay(*w, QStringLiteral("1200"));

    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(saver_.LastSaved(), "OR000001A");
    EXPECT_EQ(changeShown, "49.50");
    EXPECT_EQ(Column(QStringLiteral("select convert(varchar(20), NetAmount) from billing..tbCashTrans "
                                    "where RefNum = 'OR000001A' order by CashTransID")),
              "300.0,850.5");
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) from billing..tbCashORMaster "
                                    "where RefNum = 'OR000001A'")),
              "1150.5");
}

// A laboratory test and an X-ray typed for patient 000103, as the cashier keys them in: each
// item is assessed for the patient, its assessment looked up, then requested; the receipt pays
// the new assessments, and each item is logged under its own department. By hand: LB/FBS
// 250.00 + XR/CXR-PA 480.00 = 730.00, paid exactly.
TEST_F(KeyedOrSave, ItemsTypedInHospitalNumberCashModeAreAssessedAndLoggedUnderTheirOwnDepartment) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    windows.On(QStringLiteral("frmChange"), [](QWidget*) {});
    auto w = OpenOnPatient(windows, QStringLiteral("000103"));
    const QString payor = w->txtPatientName->text();
    Item(*w, QStringLiteral("LB"), QStringLiteral("FBS"));
    Item(*w, QStringLiteral("XR"), QStringLiteral("CXR-PA"));
    EXPECT_EQ(w->txtTotalAmount->text(), "730.00");
    db::StatementLog log;
    Pay(*w, QStringLiteral("730"));

    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(saver_.LastSaved(), "OR000001A");
    const QStringList& sent = log.Texts();
    // Each item is assessed, and its assessment looked up, before its request.
    const int assess = sent.indexOf(QRegularExpression(
        QStringLiteral("^Patient_Data..spPatient_data_Assessment 'OR000001A', '.*', 'FBS', 'LB', ' 1', ' 250', 'LB', "
                       "'1001', '.*', '000103', '', ''$")));
    const int lookup = sent.indexOf(QRegularExpression(
        QStringLiteral("^BILLING..spCash_LoadCashAssessmentID 'OR000001A','000103','.*','LB','FBS'$")));
    const int request = sent.indexOf(QRegularExpression(QStringLiteral("^BILLING..spCash_SaveToCommunication2 'LB'.*")));
    ASSERT_GE(assess, 0) << sent.join(QLatin1Char('\n')).toStdString();
    EXPECT_LT(assess, lookup);
    EXPECT_LT(lookup, request);
    EXPECT_TRUE(sent[assess].contains(payor)) << sent[assess].toStdString();

    // The new assessments are paid by the receipt, and every posting names them.
    const QStringList made = Column(QStringLiteral("select AssessID from billing..tbCashAssessment where RefNum = "
                                                   "'OR000001A' order by AssessID"))
                                 .split(QLatin1Char(','));
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + RecordStatus + '|' + ORNumber + '|' + convert(varchar(20), Amount) "
                                    "from billing..tbCashAssessment where RefNum = 'OR000001A' order by AssessID")),
              "FBS|P|OR000001A|250.0,CXR-PA|P|OR000001A|480.0");
    EXPECT_EQ(Column(QStringLiteral("select AssessID + '|' + convert(varchar(20), NetAmount) from billing..tbCashTrans "
                                    "where RefNum = 'OR000001A' order by CashTransID")),
              QStringLiteral("%1|250.0,%2|480.0").arg(made[0], made[1]));
    // Each item logged once, under its own department: the X-ray in the radiology logbook,
    // not in the laboratory's of the test before it.
    EXPECT_EQ(Column(QStringLiteral("select Logbook + '|' + AssessID from billing..tbCashDepartmentLog "
                                    "where RefNum = 'OR000001A' order by LogID")),
              QStringLiteral("LABORATORY|%1,RADIOLOGY|%2").arg(made[0], made[1]));
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) from billing..tbCashORMaster "
                                    "where RefNum = 'OR000001A'")),
              "730.0");
}

// INPATIENT-BILL for admission 24001 (its own account picked): the hospital bill as loaded,
// 1,701.25, Next; "MD" typed looks up the admission's unpaid fees. OR900101A paid Dr. Santos's
// 3,000.00 and OR900102A Dr. O'Brien's 5,000.00, as the bill reads them: nothing is offered
// to be paid again (D002's 5,000.00 used to be, and D001's 2,000.00). With OR900102A
// cancelled (the next test), its 5,000.00 is owed again and offered alone: 1,701.25 +
// 5,000.00 = 6,701.25.
TEST_F(KeyedOrSave, AFeePaidOnAReceiptIsNotOfferedAgain) {
    ui::ScriptedBoxes boxes;
    const FeeLookUp paid = KeyFeeLookUp();
    EXPECT_EQ(boxes.prompts(), QStringList{"No professional fees found."});
    EXPECT_TRUE(paid.offered.isEmpty());
    EXPECT_TRUE(paid.lines.isEmpty()) << paid.lines.join('|').toStdString();
    EXPECT_EQ(paid.total, "1,701.25");
}

TEST_F(KeyedOrSave, AFeeOfACancelledReceiptIsOfferedAgain) {
    session::Current().Db.Execute(
        QStringLiteral("update billing..tbCashORMaster set Status = 'C' where RefNum = 'OR900102A'"));
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbNo);  // without the doctor's share
    const FeeLookUp owed = KeyFeeLookUp();
    EXPECT_EQ(owed.offered, QStringList{"5,000.00"});
    EXPECT_EQ(owed.lines, QStringList{"MDD002=5000.00"});
    EXPECT_EQ(owed.total, "6,701.25");
}

// INPATIENT-BILL for admission 24001 (its own account picked): the hospital bill as loaded,
// 1,701.25, Next; "MD" and the fee dialog accepted with the doctor's share for both fees
// (share of 20 %): D002 5,000.00 with a hospital share of 1,000.00 and a share tax of 519.60,
// D001 3,000.00 (4,000.00 less 1,000.00 credited) with 600.00 (20 % of 3,000.00) and 240.00
// (10 % of the 2,400.00 left); 1,701.25 + 5,000.00 + 3,000.00 = 9,701.25 tendered, F2. The print rows carry each line's shares (they used to carry 0 and 0).
// The fee receipts OR900101A and OR900102A are cancelled first: both fees are owed again.
TEST_F(KeyedOrSave, AnInPatientsPrintRowsCarryTheFeesShares) {
    support::DemoDatabase::CancelAdmissionFeeReceipts();
    session::Current().share2 = 20;
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);  // D002 with the doctor's share
    boxes.answer(ui::vbYes);  // D001 with the doctor's share
    ModalDriver windows;
    windows.On(QStringLiteral("frmPatientsAccount"), [](QWidget* d) {
        QTest::mouseClick(static_cast<frmPatientsAccount*>(d)->cmdSelect, Qt::LeftButton);
    });
    windows.On(QStringLiteral("frmPF"), [](QWidget* d) {
        QTest::mouseClick(d->findChild<QPushButton*>("cmdAccept"), Qt::LeftButton);
    });
    AcceptDetailsAndChange(windows);
    auto w = Open();

    ASSERT_NO_FATAL_FAILURE(KeyInpatientSlip(*w, QStringLiteral("24001"), QStringLiteral("HB")));
    Key(*w, "txtParticulars");
    Key(*w, "txtAccountCode");
    EXPECT_EQ(w->txtGrossAmount->text(), "1,701.25");
    Key(*w, "txtGrossAmount");
    Key(*w, "cmdNext");
    Key(*w, "txtChargeSlip", QStringLiteral("MD"));
    EXPECT_EQ(w->txtTotalAmount->text(), "9,701.25");
    Key(*w, "txtCashAmount");
    w->txtCashTendered->selectAll();
    QTest::keyClicks(w->txtCashTendered, QStringLiteral("9701.25"));
    QTest::keyClick(w->txtCashTendered, Qt::Key_F2);
    QApplication::processEvents();

    EXPECT_EQ(boxes.prompts(), (QStringList{"With Doctor's share?", "With Doctor's share?"}));
    ASSERT_EQ(saver_.LastSaved(), "OR000001A");
    EXPECT_EQ(Column(QStringLiteral("select Reference + '|' + convert(varchar(20), Amount) + '|' + "
                                    "convert(varchar(20), HospitalShare) + '|' + convert(varchar(20), DoctorShareTax) "
                                    "from billing..tbCashDumpOR where UserID = '1001' order by DumpID")),
              "HB|1701.25|0.0|0.0,MDD002|5000.0|1000.0|519.6,MDD001|3000.0|600.0|240.0");
}

// INPATIENT-BILL for admission 24003 (its own account picked), "MD": the fee list offers
// D004's 800.00, whose doctor withholds nothing by default; the cashier keys "Y" and a rate of
// 10 into it and accepts; 800.00 tendered, F2. The fee's row is the patient's and carries the
// rate typed: IDNum 24003, TaxRate 10, WithheldTax 80.00 (10 % of 800.00 by hand). (It was
// saved with an empty IDNum and a TaxRate of 0, the doctor's default, and the doctors' refund
// listed it without its patient.)
TEST_F(KeyedOrSave, AFeesRowCarriesItsPatientAndTheRateTypedInTheFeeList) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    windows.On(QStringLiteral("frmPatientsAccount"), [](QWidget* d) {
        QTest::mouseClick(static_cast<frmPatientsAccount*>(d)->cmdSelect, Qt::LeftButton);
    });
    QStringList feeList;
    windows.On(QStringLiteral("frmPF"), [&feeList](QWidget* d) {
        const auto press = [](Qt::Key key, const QString& typed = {}) {
            QWidget* f = QApplication::focusWidget();
            if (!typed.isEmpty()) {
                if (auto* box = qobject_cast<QLineEdit*>(f)) box->selectAll();
                QTest::keyClicks(f, typed);
            }
            QTest::keyClick(QApplication::focusWidget(), key);
            QApplication::processEvents();
        };
        auto* grid = d->findChild<QTableWidget*>(QStringLiteral("grdEntry"));
        feeList << grid->item(0, 2)->text() + QLatin1Char('|') + grid->item(0, 4)->text();
        press(Qt::Key_F2);                          // the fee's amount open
        press(Qt::Key_Return);                      // 800.00 kept
        press(Qt::Key_Return, QStringLiteral("Y"));  // tax withheld
        press(Qt::Key_Return, QStringLiteral("10")); // its rate
        press(Qt::Key_Return);                      // the withheld tax as worked out
        feeList << QApplication::focusWidget()->objectName();
        press(Qt::Key_Return);                      // Accept
    });
    AcceptDetailsAndChange(windows);
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(KeyInpatientSlip(*w, QStringLiteral("24003"), QStringLiteral("MD")));
    EXPECT_EQ(feeList, (QStringList{"D004|800.00", "cmdAccept"}));
    ASSERT_EQ(w->txtTotalAmount->text(), "800.00") << boxes.prompts().join('|').toStdString();
    Key(*w, "txtCashAmount");
    Key(*w, "txtCashTendered", QStringLiteral("800"));
    QTest::keyClick(w->txtCashTendered, Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(Column(QStringLiteral("select DoctorID + '|' + isnull(IDNum, '') + '|' + convert(varchar(20), TaxRate) + '|' + "
                                    "convert(varchar(20), WithheldTax) from billing..tbCashDoctorFee "
                                    "where RefNum = 'OR000001A'")),
              "D004|24003|10.0|80.0");
}

// COMPANY PAYMENT keyed in: company C001, admission 24001 in the slip field, its line of
// 5,000.00 less a typed discount of 500.00 and 250.00 withheld (by hand: net 4,250.00). The
// amount retyped as 600 and Enter: 500.00 + 250.00 = 750.00 is taken off the line, more than
// 600, so it is refused with "(750.00)" (it used to net 600 - 750 = -150.00), the 5,000.00 put
// back, and the focus stays in the amount; F2 there saves nothing.
TEST_F(KeyedOrSave, ACompanyLineRetypedBelowItsDiscountAndWithholdingIsRefused) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    auto w = Open();
    QTest::keyClick(w->cboPaymentCode, Qt::Key_V);  // [V] Company Payments
    ASSERT_EQ(w->cboPaymentCode->currentText(), "COMPANY PAYMENT");
    Key(*w, "cboPaymentCode");
    Key(*w, "txtIDNum", QStringLiteral("C001"));
    Key(*w, "txtAccountNum");
    Key(*w, "txtPatientName");
    Key(*w, "txtChargeSlip", QStringLiteral("24001"));
    Key(*w, "txtParticulars");
    Key(*w, "txtGrossAmount", QStringLiteral("5000"));
    Key(*w, "txtTotalDiscount", QStringLiteral("500"));
    Key(*w, "optNone");
    Key(*w, "cboClass");
    Key(*w, "txtWTax", QStringLiteral("250"));
    ASSERT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->txtNetAmount->text(), "4,250.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "4,250.00");

    // Back to the amount (a click), 600 typed over it, Enter.
    QTest::mouseClick(w->txtGrossAmount, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(FocusName(), "txtGrossAmount");
    w->txtGrossAmount->selectAll();
    QTest::keyClicks(w->txtGrossAmount, QStringLiteral("600"));
    QTest::keyClick(w->txtGrossAmount, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(boxes.prompts(),
              QStringList{"Amount must not be less than the discount and withholding tax of the line (750.00)."});
    EXPECT_EQ(FocusName(), "txtGrossAmount");
    // The refused 600 is put back: the box, the line and the total read 5,000.00 less 750.00
    // again (they read 600, net -150.00, total -150.00).
    EXPECT_EQ(w->txtGrossAmount->text(), "5000");
    EXPECT_EQ(w->PaymentLines().line(0).Amount, rt::Currency::FromCents(500000));
    EXPECT_EQ(w->PaymentLines().line(0).Net, rt::Currency::FromCents(425000));
    EXPECT_EQ(w->txtTotalAmount->text(), "4,250.00");

    QTest::keyClick(w->txtGrossAmount, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(saver_.LastSaved().isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster")), 0);
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips")), 0);
}

// CASH TRANS typed by hospital number 000110 (TAN, WILLIAM GO, card DC-000110 holding
// 3,250.00) at a site with debit cards: LB/CBC 850.50, 900.00 tendered, F2. The save offers
// the patient's card; accepted with Alt+A it pays the receipt's 850.50 and holds
// 3,250.00 - 850.50 = 2,399.50. (The hospital number was not the patient's on this path: the
// card was never offered and the receipt was saved as plain cash.)
TEST_F(KeyedOrSave, HospitalNumberCashModeOffersThePatientsDebitCard) {
    session::Current().site.IsAllowDebitCard = true;
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    QString changeShown;
    CatchChange(windows, changeShown);
    QString shown;
    windows.On(QStringLiteral("frmDebitCardInfo"), [&shown](QWidget* d) {
        auto* card = static_cast<frmDebitCardInfo*>(d);
        card->txtCardNum->setFocus();
        QTest::keyClicks(card->txtCardNum, QStringLiteral("DC-000110"));
        shown = card->txtCardHolder->text() + QLatin1Char('|') + card->txtBalance->text() + QLatin1Char('|') +
                card->txtAmount->text();
        QTest::keyClick(card, Qt::Key_A, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    });
    auto w = OpenOnPatient(windows, QStringLiteral("000110"));
    EXPECT_EQ(w->CurrentHospnum, "000110");
    Item(*w, QStringLiteral("LB"), QStringLiteral("CBC"));
    Pay(*w, QStringLiteral("900"));

    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(shown, "TAN, WILLIAM GO|3,250.00|850.50");
    EXPECT_EQ(Column(QStringLiteral("select RevenueID + ' ' + CardNum + ' ' + convert(varchar(20), Amount) from "
                                    "billing..tbCashDebitDeposit where RefNum = 'OR000001A'")),
              "PY DC-000110 -850.5");
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashDebitDeposit where CardNum = 'DC-000110'")),
              "2399.5");
}

// INPATIENT-BILL for admission 24001 by keys (its own account picked), "HB": the demo's bill
// agrees with itself. Charges 4,500.00 + 850.50 + 2,350.75 = 7,701.25 less the 6,000.00 deposit:
// 1,701.25; the fees: Dr. Santos's 4,000.00 (1,000.00 credited, 3,000.00 paid on OR900101A) and
// Dr. O'Brien's 5,000.00 (paid on OR900102A) owe nothing. So the line proposes 1,701.25 and Total
// Hospital Bills reads 1,701.25 (it read 701.25). With 500.00 more credited on Dr. O'Brien's fee
// the whole bill is 1,201.25: the proposal would take it to -500.00, so Enter on it asks first;
// No keeps the cursor on the amount, and 1,201.25 typed goes on unasked.
TEST_F(KeyedOrSave, ABillLineIsAskedAboutBeforeItTakesMoreThanTheWholeBill) {
    const QString asked = QStringLiteral("The amount entered is greater than the total Hospital Bill. Are you sure you "
                                         "want to proceed?");
    const struct {
        bool moreCredited;
        const char* total;
        QStringList shown;  // Enter on the proposal
    } cases[] = {
        {false, "1,701.25", {}},
        {true, "1,201.25", {asked}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        if (c.moreCredited)
            session::Current().Db.Execute(QStringLiteral(
                "insert into billing..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Description, Quantity, "
                "Amount, DRCR, RefNum, AccountNum, WTaxYN, UserID, RecordStatus) values ('24001', getdate(), 'PF', "
                "'D002', 'DR. O''BRIEN, PATRICK', 1, 500, 'P', 'OR900013A', '', '1', '1001', '')"));
        ui::ScriptedBoxes boxes;
        ModalDriver windows;
        windows.On(QStringLiteral("frmPatientsAccount"), [](QWidget* d) {
            QTest::mouseClick(static_cast<frmPatientsAccount*>(d)->cmdSelect, Qt::LeftButton);
        });
        auto w = Open();
        KeyInpatientSlip(*w, QStringLiteral("24001"), QStringLiteral("HB"));
        Key(*w, "txtParticulars");
        Key(*w, "txtAccountCode");
        EXPECT_EQ(w->txtTotalHospbill->text(), QLatin1String(c.total));
        EXPECT_EQ(w->txtGrossAmount->text(), "1,701.25");
        Key(*w, "txtGrossAmount");
        EXPECT_EQ(boxes.prompts(), c.shown);
        if (c.shown.isEmpty()) {
            EXPECT_EQ(FocusName(), "cmdNext");
            continue;
        }
        EXPECT_EQ(FocusName(), "txtGrossAmount");
        boxes.clear();
        Key(*w, "txtGrossAmount", QStringLiteral("1201.25"));
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(FocusName(), "cmdNext");
        EXPECT_EQ(w->txtTotalAmount->text(), "1,201.25");
    }
}

// INPATIENT-BILL for admission 24003 by keys, "MD" in the slip field: the fee dialog offers
// D004's fee of 800.00 (the one fee on 24003's bill), accepted onto line 1. "MD" typed again on
// the next line of the same unsaved receipt offers it no more: "The professional fees found are
// on this receipt already.", no dialog, and the total of charges stays 800.00 (taking the fee
// again made it 1,600.00).
TEST_F(KeyedOrSave, AFeeOnTheReceiptOnScreenIsNotOfferedAgain) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    windows.On(QStringLiteral("frmPatientsAccount"), [](QWidget* d) {
        QTest::mouseClick(static_cast<frmPatientsAccount*>(d)->cmdSelect, Qt::LeftButton);
    });
    QStringList offered;
    for (int i = 0; i < 2; ++i)
        windows.On(QStringLiteral("frmPF"), [&offered](QWidget* d) {
            offered << d->findChild<QLineEdit*>(QStringLiteral("txtTotal"))->text();
            QTest::mouseClick(d->findChild<QPushButton*>("cmdAccept"), Qt::LeftButton);
        });
    auto w = Open();
    KeyInpatientSlip(*w, QStringLiteral("24003"), QStringLiteral("MD"));
    ASSERT_EQ(offered, QStringList{QStringLiteral("800.00")});
    ASSERT_EQ(w->txtTotalAmount->text(), "800.00");
    // The fee line done, the entry went on to the tender: a click takes the cashier back to the
    // next line's slip.
    ASSERT_EQ(FocusName(), "txtCashAmount");
    QTest::mouseClick(w->txtChargeSlip, Qt::LeftButton);
    boxes.clear();
    Key(*w, "txtChargeSlip", QStringLiteral("MD"));
    EXPECT_EQ(offered, QStringList{QStringLiteral("800.00")});
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("The professional fees found are on this receipt already.")});
    EXPECT_EQ(w->txtTotalAmount->text(), "800.00");
    QStringList fees;
    for (int r = 0; r < w->PaymentLines().lineCount(); ++r)
        if (w->PaymentLines().line(r).Code == QLatin1String("FP"))
            fees << w->PaymentLines().line(r).Reference + QLatin1Char('=') +
                        QString::number(w->PaymentLines().line(r).Amount.ToDouble(), 'f', 2);
    EXPECT_EQ(fees, QStringList{QStringLiteral("MDD004=800.00")});
}

// Patient 000110 holds debit card DC-000110 (3,250.00). Three receipts of his in a row, CASH
// TRANS by hospital number, LB/CBC 850.50 each, 900 tendered: the first paid from the card (typed,
// Alt+A): 3,250.00 - 850.50 = 2,399.50 left. The second in cash: "Without Debit Card" is offered
// again, ticked by Tab and Space, Alt+A: change 900.00 - 850.50 = 49.50 and the card untouched.
// The third: the card typed first (the box hides while its holder shows), then the number
// emptied: the box is back, ticked, and the receipt is taken in cash as the second.
TEST_F(KeyedOrSave, ACardHoldersNextReceiptsCanBeTakenInCash) {
    session::Current().site.IsAllowDebitCard = true;
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    windows.On(QStringLiteral("frmChange"), [](QWidget*) {});
    QStringList seen;  // per showing: the box offered at first, then what the keys found
    const auto typeCard = [](frmDebitCardInfo* card) {
        card->txtCardNum->setFocus();
        QTest::keyClicks(card->txtCardNum, QStringLiteral("DC-000110"));
    };
    const auto withoutByKeys = [&seen](frmDebitCardInfo* card) {
        QTest::keyClick(card->txtCardNum, Qt::Key_Tab);
        seen << (card->focusWidget() == card->chkWithout ? QStringLiteral("tabbed") : QStringLiteral("not tabbed"));
        QTest::keyClick(card->focusWidget(), Qt::Key_Space);
        seen << (card->chkWithout->isChecked() ? QStringLiteral("ticked") : QStringLiteral("not ticked"));
    };
    const auto accept = [](frmDebitCardInfo* card) {
        QTest::keyClick(card, Qt::Key_A, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    };
    windows.On(QStringLiteral("frmDebitCardInfo"), [&](QWidget* d) {
        auto* card = static_cast<frmDebitCardInfo*>(d);
        seen << (card->chkWithout->isVisible() ? QStringLiteral("offered") : QStringLiteral("hidden"));
        typeCard(card);
        accept(card);
    });
    windows.On(QStringLiteral("frmDebitCardInfo"), [&](QWidget* d) {
        auto* card = static_cast<frmDebitCardInfo*>(d);
        seen << (card->chkWithout->isVisible() ? QStringLiteral("offered") : QStringLiteral("hidden"));
        card->txtCardNum->setFocus();
        withoutByKeys(card);
        accept(card);
    });
    windows.On(QStringLiteral("frmDebitCardInfo"), [&](QWidget* d) {
        auto* card = static_cast<frmDebitCardInfo*>(d);
        seen << (card->chkWithout->isVisible() ? QStringLiteral("offered") : QStringLiteral("hidden"));
        typeCard(card);
        seen << card->txtCardHolder->text() + (card->chkWithout->isVisible() ? QStringLiteral(" offered")
                                                                              : QStringLiteral(" hidden"));
        card->txtCardNum->setFocus();
        QTest::keyClick(card->txtCardNum, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(card->txtCardNum, Qt::Key_Backspace);
        seen << (card->chkWithout->isVisible() ? QStringLiteral("offered") : QStringLiteral("hidden"));
        withoutByKeys(card);
        accept(card);
    });

    auto w = OpenOnPatient(windows, QStringLiteral("000110"));
    Item(*w, QStringLiteral("LB"), QStringLiteral("CBC"));
    Pay(*w, QStringLiteral("900"));
    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    for (const char* next : {"OR000002A", "OR000003A"}) {
        SCOPED_TRACE(next);
        windows.On(QStringLiteral("frmSearch"), [](QWidget* d) {
            QTest::keyClick(d->findChild<QLineEdit*>("txtSearchStr"), Qt::Key_Return);
        });
        windows.On(QStringLiteral("frmReceiptsInfo"), [](QWidget* d) {
            QTest::mouseClick(static_cast<frmReceiptsInfo*>(d)->cmdAccept, Qt::LeftButton);
        });
        // The change box closed: the window is the cashier's again.
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        // The next receipt starts at its payment code.
        Key(*w, "cboPaymentCode");
        ASSERT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS");
        Key(*w, "txtAccountNum", QStringLiteral("000110"));
        Item(*w, QStringLiteral("LB"), QStringLiteral("CBC"));
        Pay(*w, QStringLiteral("900"));
        ASSERT_EQ(saver_.LastSaved(), next) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(seen, (QStringList{"offered", "offered", "tabbed", "ticked", "offered", "TAN, WILLIAM GO hidden",
                                 "offered", "tabbed", "ticked"}));
    EXPECT_EQ(Column(QStringLiteral("select RefNum + ' ' + convert(varchar(20), Amount) + ' ' + "
                                    "convert(varchar(20), CashAmount) + ' ' + convert(varchar(20), CashTendered) + ' ' + "
                                    "convert(varchar(20), ChangeAmount) from billing..tbCashORMaster "
                                    "where RefNum like 'OR00000%A' order by RefNum")),
              "OR000001A 850.5 0.0 0.0 0.0,OR000002A 850.5 850.5 900.0 49.5,OR000003A 850.5 850.5 900.0 49.5");
    EXPECT_EQ(Column(QStringLiteral("select RefNum + ' ' + convert(varchar(20), Amount) from "
                                    "billing..tbCashDebitDeposit where RefNum like 'OR00000%A' order by RefNum")),
              "OR000001A -850.5");
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashDebitDeposit where CardNum = 'DC-000110'")),
              "2399.5");
}

// The OR series near and at its end, keyed as above (Hosp. No. 000102, LB/CBC and LB/UA,
// 1,300 tendered, F2): each receipt is saved at 1,250.50 under the counter's number, eight
// digits written in full with the letter. After the series' last number, OR99999999A, the
// counter stays on it in the session and the terminal row (a number the shift-start dialog and
// the next start-up take), and the window says no number is left.
TEST_F(KeyedOrSave, TheSeriesIsUsableToItsLastNumber) {
    struct Case {
        qint64 counter;
        const char* saved;
        qint64 next;
        const char* nextShown;
    };
    const Case cases[] = {
        {9999999, "OR9999999A", 10000000, "OR10000000A"},
        {10000000, "OR10000000A", 10000001, "OR10000001A"},
        {99999999, "OR99999999A", 99999999, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        session::Session& s = session::Current();
        s.NextORNumber = c.counter;
        s.ORFrom = 0;
        s.ORTo = 99999999;
        ui::ScriptedBoxes boxes;
        ModalDriver windows;
        auto w = OpenOnPatient(windows, QStringLiteral("000102"));
        EXPECT_EQ(w->txtRefNum->text(), QString::fromLatin1(c.saved));
        Item(*w, QStringLiteral("LB"), QStringLiteral("CBC"));
        Item(*w, QStringLiteral("LB"), QStringLiteral("UA"));
        Pay(*w, QStringLiteral("1300"));

        ASSERT_EQ(saver_.LastSaved(), QString::fromLatin1(c.saved)) << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) from billing..tbCashORMaster where RefNum = '%1'")
                             .arg(QString::fromLatin1(c.saved))),
                  "1250.5");
        EXPECT_EQ(s.NextORNumber, c.next);
        EXPECT_EQ(Scalar(QStringLiteral("select ORNumber from billing..tbCashReceiptTerminal where TerminalID = '1001'")),
                  QString::number(c.next));
        EXPECT_EQ(w->txtRefNum->text(), QString::fromLatin1(c.nextShown));
        if (c.counter == 99999999)
            EXPECT_EQ(boxes.prompts(), QStringList{"No number is left in the series: OR99999999A was its last. Please set "
                                                   "the next series in Update Cashier Settings."});
        else
            EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    }
}

// The series' last number saved by keys as OR99999999A (Hosp. No. 000102, LB/CBC and LB/UA,
// 1,300 tendered, F2), every message box on the screen and answered by Enter. The window says
// once that no number is left, also when the window is activated again. (On a desktop each
// box's closing activated the window again, and each activation looked the number up and said
// it again, without end: the cashier never reached Update Cashier Settings.) F2 meanwhile is refused with the same message, once, and
// saves nothing. The series set anew as Update Cashier Settings sets it (OR000001, letter B)
// and the window activated again: the number box takes OR000001B, without a word.
TEST_F(KeyedOrSave, TheSeriesEndIsSaidOnceAndTheNextSeriesIsTaken) {
    session::Session& s = session::Current();
    s.NextORNumber = 99999999;
    s.ORFrom = 0;
    s.ORTo = 99999999;
    const QString none = QStringLiteral("No number is left in the series: OR99999999A was its last. Please set the "
                                        "next series in Update Cashier Settings.");
    entrytest::CountedBoxes windows;
    auto w = OpenOnPatient(windows, QStringLiteral("000102"));
    ASSERT_EQ(w->txtRefNum->text(), "OR99999999A");
    Item(*w, QStringLiteral("LB"), QStringLiteral("CBC"));
    Item(*w, QStringLiteral("LB"), QStringLiteral("UA"));
    Pay(*w, QStringLiteral("1300"));
    ASSERT_EQ(saver_.LastSaved(), "OR99999999A") << windows.Boxes().join(u'|').toStdString();
    // The window manager activates the window again, as often as it does: the window active and
    // settled; then the window activated again after another one had the focus.
    ASSERT_TRUE(support::BackTo(*w));
    ASSERT_TRUE(entrytest::ActivateAgain(*w));
    ASSERT_TRUE(support::BackTo(*w));
    EXPECT_EQ(windows.Saying(none), 1) << windows.Boxes().join(u'|').toStdString();
    EXPECT_EQ(w->txtRefNum->text(), "");
    const QString receipts = Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster"));

    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.get(), Qt::Key_F2);
    EXPECT_TRUE(support::WaitUntil([&windows, &none] { return windows.Saying(none) >= 2; }));
    ASSERT_TRUE(support::BackTo(*w));
    EXPECT_EQ(windows.Saying(none), 2) << windows.Boxes().join(u'|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster")), receipts);
    EXPECT_EQ(s.NextORNumber, 99999999);

    // Update Cashier Settings sets the next series; the window is activated again.
    s.NextORNumber = 1;
    s.ORSuffix = QStringLiteral("B");
    ASSERT_TRUE(entrytest::ActivateAgain(*w));
    EXPECT_TRUE(support::WaitUntil([&w] { return !w->txtRefNum->text().isEmpty(); }));
    ASSERT_TRUE(support::BackTo(*w));
    EXPECT_EQ(w->txtRefNum->text(), "OR000001B");
    EXPECT_EQ(windows.Saying(none), 2) << windows.Boxes().join(u'|').toStdString();
}

// OR for Hosp. No. 000110 (TAN, WILLIAM GO, card DC-000110) at a site with debit cards: LB/CBC
// 850.50, 900 typed as tendered, F2, the card accepted. The card pays the whole receipt, which
// holds cash tendered 0.00 and change 0.00; the change box says the receipt's 0.00. (It said
// 49.50, the boxes' 900.00 less 850.50: change for money never tendered, handed out of the
// drawer.) A cash receipt's change box says its change as before (the next receipt, 000102's
// CBC with 900.00 tendered: 900.00 - 850.50 = 49.50).
TEST_F(KeyedOrSave, TheChangeShownIsTheReceiptsOwn) {
    session::Current().site.IsAllowDebitCard = true;
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    QString changeShown;
    CatchChange(windows, changeShown);
    AcceptCard(windows, QStringLiteral("DC-000110"));
    auto w = OpenOnPatient(windows, QStringLiteral("000110"));
    Item(*w, QStringLiteral("LB"), QStringLiteral("CBC"));
    Pay(*w, QStringLiteral("900"));
    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), CashTendered) + ' ' + convert(varchar(20), "
                                    "ChangeAmount) from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              "0.0 0.0");
    EXPECT_EQ(changeShown, "0.00");
    w.reset();

    session::Current().site.IsAllowDebitCard = false;
    CatchChange(windows, changeShown);
    w = OpenOnPatient(windows, QStringLiteral("000102"));
    Item(*w, QStringLiteral("LB"), QStringLiteral("CBC"));
    Pay(*w, QStringLiteral("900"));
    ASSERT_EQ(saver_.LastSaved(), "OR000002A") << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), CashTendered) + ' ' + convert(varchar(20), "
                                    "ChangeAmount) from billing..tbCashORMaster where RefNum = 'OR000002A'")),
              "900.0 49.5");
    EXPECT_EQ(changeShown, "49.50");
}

// At GARPU the quantity box beside the item code multiplies the item's rate: LB/CBC at 2 is
// 2 x 850.50 = 1,701.00; after Next the box offers 1 again, and LB/UA taken as offered counts
// 400.00: by hand 1,701.00 + 400.00 = 2,101.00. (The box kept the 2: UA counted 800.00.)
TEST_F(KeyedOrSave, EachLinesQuantityStartsAtOne) {
    session::Current().site.SiteCode = QStringLiteral("GARPU");
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    auto w = OpenOnPatient(windows, QStringLiteral("000102"));
    ASSERT_TRUE(w->txtQty->isVisible());
    auto item = [&](const QString& code, const QString& quantity) {
        Key(*w, "txtTransCode", QStringLiteral("LB"));
        Key(*w, "txtParticulars");
        Key(*w, "txtItemCode", code);
        Key(*w, "txtQty", quantity);
        Key(*w, "txtAccountCode", QStringLiteral("7"));
        Key(*w, "txtGrossAmount");
        for (int i = 0; i < 4 && FocusName() != QLatin1String("cmdNext"); ++i) Key(*w, qPrintable(FocusName()));
        Key(*w, "cmdNext");
    };
    item(QStringLiteral("CBC"), QStringLiteral("2"));
    EXPECT_EQ(w->txtTotalAmount->text(), "1,701.00");
    EXPECT_EQ(w->txtQty->text(), "1");
    item(QStringLiteral("UA"), QString());
    EXPECT_EQ(w->txtTotalAmount->text(), "2,101.00");
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
}

// F2 pressed in the cash amount (850.50 proposed), the cash tendered never visited: nothing is
// saved, "Invalid entry for Cash Tendered." and the cashier is in the tendered box (the receipt
// was saved with 850.50 in cash and nothing tendered). 900 typed there, F2: saved, 900.00
// tendered, change by hand 900.00 - 850.50 = 49.50.
TEST_F(KeyedOrSave, F2FromTheCashAmountChecksTheCashTendered) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    auto w = OpenOnPatient(windows, QStringLiteral("000102"));
    Item(*w, QStringLiteral("LB"), QStringLiteral("CBC"));
    Key(*w, "txtTransCode");
    ASSERT_EQ(FocusName(), "txtCashAmount");
    ASSERT_EQ(w->txtCashAmount->text(), "850.50");
    QTest::keyClick(w->txtCashAmount, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(boxes.prompts(), QStringList{"Invalid entry for Cash Tendered."});
    EXPECT_TRUE(saver_.LastSaved().isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'OR000001A'")), "0");
    ASSERT_EQ(FocusName(), "txtCashTendered");

    boxes.clear();
    QTest::keyClicks(w->txtCashTendered, QStringLiteral("900"));
    QTest::keyClick(w->txtCashTendered, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(saver_.LastSaved(), "OR000001A");
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), CashAmount) + '|' + convert(varchar(20), "
                                    "CashTendered) + '|' + convert(varchar(20), ChangeAmount) from "
                                    "billing..tbCashORMaster where RefNum = 'OR000001A'")),
              "850.5|900.0|49.5");
}

// The receipt number typed over in the number box, F2 pressed there: the receipt is saved under
// the series' form of the number (OR000005A), never under the text as typed.
TEST_F(KeyedOrSave, F2FromTheNumberBoxSavesTheNumbersOneForm) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    auto w = OpenOnPatient(windows, QStringLiteral("000102"));
    Item(*w, QStringLiteral("LB"), QStringLiteral("CBC"));
    Item(*w, QStringLiteral("LB"), QStringLiteral("UA"));
    Key(*w, "txtTransCode");
    Key(*w, "txtCashAmount");
    Key(*w, "txtCashTendered", QStringLiteral("1300"));
    QTest::mouseClick(w->txtRefNum, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(FocusName(), "txtRefNum");
    QTest::keyClick(w->txtRefNum, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtRefNum, QStringLiteral("or 5 a"));
    QTest::keyClick(w->txtRefNum, Qt::Key_F2);
    QApplication::processEvents();

    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(saver_.LastSaved(), "OR000005A");
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) from billing..tbCashORMaster "
                                    "where RefNum = 'OR000005A'")),
              "1250.5");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum like '%% %%'")), "0");
    EXPECT_EQ(w->txtRefNum->text(), "OR000006A");
}

}  // namespace

// A company line of 1,200.00 keyed on through Next >> (KeyCompanyLineToNext), the focus in the
// next line's empty Charge Slip. A click on the caption "TR #", then PR0000101 typed: the
// number goes into the TR box, and Cash Amount and Total Payment stay empty. (The slip box,
// left empty, still sent the focus on to Cash Amount after the click, which took "0000101":
// Total Payment 101.00.) Enter there adds the receipt.
TEST_F(KeyedOrSave, TypingAfterAClickOnTRGoesIntoTheTRBox) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(KeyCompanyLineToNext(*w));

    QWidget* frame = w->txtSearch->parentWidget();
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(12, 4));
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("PR0000101"));
    EXPECT_TRUE(support::WaitUntil([&w] { return w->txtSearch->text() == "PR0000101"; }));
    EXPECT_EQ(FocusName(), "txtSearch");
    EXPECT_EQ(w->txtSearch->text(), "PR0000101");
    EXPECT_EQ(w->txtCashAmount->text(), "");
    EXPECT_EQ(w->txtTotalPayment->text(), "");
    ASSERT_NO_FATAL_FAILURE(Key(*w, "txtSearch"));
    ASSERT_EQ(w->grdTR->rowCount(), 1);
    EXPECT_EQ(w->grdTR->item(0, 0)->text(), "PR0000101");
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
}

// At FOLU, with the separate VAT series, a company line's withholding comes off the line as it
// comes off the charges: C001, admission 24001 of 1,200.00 with 50.00 withheld, Next: the
// line's net and the charges 1,200.00 - 50.00 = 1,150.00. Enter on the empty Charge Slip,
// 1,150.00 proposed and tendered, F2: saved, a master of 1,150.00 paid 1,150.00 in cash, and
// the paper's Total Payment 1,150.00 beside its cash. (The line kept its gross 1,200.00 as its
// net: saved Amount 1,200.00 beside CashAmount 1,150.00, and the paper's Total Payment said
// 1,200.00 under a TOTAL of 1,150.00.)
TEST_F(KeyedOrSave, AtFoluACompanyLinesWithholdingComesOffTheLineTheRowAndThePaper) {
    session::Current().site.SiteCode = QStringLiteral("FOLU");
    session::Current().site.isSepORVAT = true;
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetailsAndChange(windows);
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(KeyCompanyLineToNext(*w, QStringLiteral("50"), "1,150.00"));
    EXPECT_EQ(w->PaymentLines().line(0).Net, rt::Currency::FromCents(115000));
    Key(*w, "txtChargeSlip");
    ASSERT_EQ(w->txtCashAmount->text(), "1150.00");
    Key(*w, "txtCashAmount");
    Key(*w, "txtCashTendered", QStringLiteral("1150"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QApplication::processEvents();
    const QString saved = saver_.LastSaved();
    ASSERT_FALSE(saved.isEmpty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) + '|' + convert(varchar(20), CashAmount) "
                                    "from billing..tbCashORMaster where RefNum = '%1'").arg(saved)),
              "1150.0|1150.0");
    const QStringList printed = QDir(printFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(printed.size(), 1);
    const QString text = FlatPdfText(printFolder_ + u'/' + printed.first());
    EXPECT_TRUE(text.contains(QLatin1String("Total Payment 1,150.00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("1,200.00"))) << text.toStdString();
}

// The same company line of 1,200.00 and the lines ended: a click into the TR box and Enter
// with it empty, no receipt applied. The focus is in Cash Amount (1,200.00 proposed) and Cash
// Tendered stays empty: F2 saves nothing. (Leaving the empty box put 1,200.00 in Cash Tendered, and F2 saved the receipt
// as paid with no money taken.)
TEST_F(KeyedOrSave, LeavingTheTRBoxEmptyTendersNothing) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetailsAndChange(windows);
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(KeyCompanyLineToNext(*w));
    Key(*w, "txtChargeSlip");
    ASSERT_EQ(FocusName(), "txtCashAmount");
    QTest::mouseClick(w->txtSearch, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(FocusName(), "txtSearch");
    ASSERT_NO_FATAL_FAILURE(Key(*w, "txtSearch"));
    EXPECT_EQ(FocusName(), "txtCashAmount");
    EXPECT_EQ(w->txtCashAmount->text(), "1200.00");
    EXPECT_EQ(w->txtCashTendered->text(), "");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_TRUE(saver_.LastSaved().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster")), 0);
}

// The same company line of 1,200.00 and the lines ended; Enter on the empty TR box closes the
// list (greyed, the cash amount next). Alt+R, Yes: the next receipt's list is open again, as
// the window opened it. (It stayed greyed until the window was opened again.)
TEST_F(KeyedOrSave, TheTRListClosedByItsEmptyBoxIsOpenAgainAfterReset) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    ModalDriver windows;
    auto w = Open();
    ASSERT_TRUE(w->grdTR->isEnabled());
    ASSERT_NO_FATAL_FAILURE(KeyCompanyLineToNext(*w));
    Key(*w, "txtChargeSlip");
    QTest::mouseClick(w->txtSearch, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(FocusName(), "txtSearch");
    ASSERT_NO_FATAL_FAILURE(Key(*w, "txtSearch"));
    ASSERT_EQ(FocusName(), "txtCashAmount");
    ASSERT_FALSE(w->grdTR->isEnabled());
    entrytest::PressOnFocus(Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(w->txtTotalAmount->text().isEmpty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(w->grdTR->rowCount(), 0);
    EXPECT_TRUE(w->grdTR->isEnabled());
}

// The same company line of 1,200.00; Enter on the empty Charge Slip ends the lines, and Cash
// Amount proposes 1,200.00. A click into the TR box, PR0000101 (500.00) typed, Enter: Cash
// Amount is proposed again, 1,200.00 - 500.00 = 700.00, and Total Payment stays 1,200.00 (it
// read 1,200.00 + 500.00 = 1,700.00 until Cash Amount was visited). Enter on Add with the box
// empty ends the list: still 700.00. PR0000102 (250.50) added the same way: 1,200.00 - 750.50 =
// 449.50, Total Payment 1,200.00 (it read 700.00 + 750.50 = 1,450.50). The list and its total
// read as every amount of the window: 500.00, 250.50, 750.50 (they read 500, 250.5, 750.5).
TEST_F(KeyedOrSave, AddingATRProposesTheCashAgainAndTheListReadsAsAmounts) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    auto w = Open();
    ASSERT_NO_FATAL_FAILURE(KeyCompanyLineToNext(*w));
    Key(*w, "txtChargeSlip");
    ASSERT_EQ(FocusName(), "txtCashAmount");
    EXPECT_EQ(w->txtCashAmount->text(), "1200.00");
    EXPECT_EQ(w->txtTotalPayment->text(), "1,200.00");

    QTest::mouseClick(w->txtSearch, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(FocusName(), "txtSearch");
    QTest::keyClicks(w->txtSearch, QStringLiteral("0000101"));
    ASSERT_NO_FATAL_FAILURE(Key(*w, "txtSearch"));
    ASSERT_EQ(w->grdTR->rowCount(), 1);
    EXPECT_EQ(w->grdTR->item(0, 1)->text(), "500.00");
    EXPECT_EQ(w->txtTRAmount->text(), "500.00");
    EXPECT_EQ(w->txtCashAmount->text(), "700.00");
    EXPECT_EQ(w->txtTotalPayment->text(), "1,200.00");
    Key(*w, "cmdSearch");
    EXPECT_EQ(FocusName(), "txtCashAmount");
    EXPECT_EQ(w->txtCashAmount->text(), "700.00");
    EXPECT_EQ(w->txtTotalPayment->text(), "1,200.00");

    QTest::mouseClick(w->txtSearch, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(FocusName(), "txtSearch");
    QTest::keyClicks(w->txtSearch, QStringLiteral("0000102"));
    ASSERT_NO_FATAL_FAILURE(Key(*w, "txtSearch"));
    ASSERT_EQ(w->grdTR->rowCount(), 2);
    EXPECT_EQ(w->grdTR->item(0, 1)->text(), "500.00");
    EXPECT_EQ(w->grdTR->item(1, 1)->text(), "250.50");
    EXPECT_EQ(w->txtTRAmount->text(), "750.50");
    EXPECT_EQ(w->txtCashAmount->text(), "449.50");
    EXPECT_EQ(w->txtTotalPayment->text(), "1,200.00");
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(u'|').toStdString();
}

// Debit cards taken. INPATIENT-BILL for 24003 (BAUTISTA, card DC-000108), C001 picked by Down
// from her accounts: refused as a company's account on a personal payment, back at the payment
// code. The next receipt: CASH TRANS for DELA CRUZ, JUAN (no card), a typed line LB/CBC of
// 850.50, 900 tendered, F2: saved without Debit Card Info, change 49.50. (The refused patient's
// hospital number stayed with the window, and the save asked for her card on his receipt.)
TEST_F(KeyedOrSave, AnAccountRefusedLeavesNoDebitCardForTheNextPayor) {
    session::Current().site.IsAllowDebitCard = true;
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetailsAndChange(windows);
    windows.On(QStringLiteral("frmPatientsAccount"), [](QWidget* d) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::mouseClick(static_cast<frmPatientsAccount*>(d)->cmdSelect, Qt::LeftButton);
    });
    int asked = 0;
    windows.On(QStringLiteral("frmDebitCardInfo"), [&asked](QWidget* d) {
        ++asked;
        static_cast<QDialog*>(d)->reject();
    });
    auto w = Open();
    QTest::keyClicks(w->cboPaymentCode, QStringLiteral("INPATIENT"));
    ASSERT_EQ(w->cboPaymentCode->currentText(), "INPATIENT-BILL");
    Key(*w, "cboPaymentCode");
    Key(*w, "txtIDNum", QStringLiteral("24003"));
    ASSERT_EQ(boxes.prompts(), QStringList{entry::kPersonalPaymentOnly});
    ASSERT_EQ(FocusName(), "cboPaymentCode");
    QTest::keyClick(w->cboPaymentCode, Qt::Key_Home);
    ASSERT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS");
    Key(*w, "cboPaymentCode");
    Key(*w, "txtAccountNum");
    Key(*w, "txtPatientName", QStringLiteral("DELA CRUZ, JUAN"));
    boxes.answer(ui::vbYes);  // a manual charge slip
    Key(*w, "txtChargeSlip", QStringLiteral("S1001"));
    Item(*w, QStringLiteral("LB"), QStringLiteral("CBC"));
    ASSERT_EQ(w->txtTotalAmount->text(), "850.50");
    Key(*w, "txtChargeSlip");
    Key(*w, "txtCashAmount");
    Key(*w, "txtCashTendered", QStringLiteral("900"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select PaymentFrom + '|' + convert(varchar(20), CashTendered) + '|' + "
                                    "convert(varchar(20), ChangeAmount) from billing..tbCashORMaster where RefNum = "
                                    "'OR000001A'")),
              "DELA CRUZ, JUAN|900.0|49.5");
}
