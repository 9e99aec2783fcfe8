// Slips and cash assessments typed into the OR window's slip field, on the demo hospital's
// slips: the payment line and item lines they become, the refusals, and editing the lines.

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/slips/SlipLoading.h"
#include "entry/dialogs/frmLoyaltyCardRedeem.h"
#include "entry/or/frmDataEntry.h"
#include "platform/db/StatementLog.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/AccessKeys.h"
#include "support/DemoDatabase.h"
#include "support/ModalDriver.h"
#include "../DemoReceiptSession.h"
#include "../ReceiptWindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QStatusBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using entry::PaymentField;
using rt::Currency;

namespace {

Currency EntryAmt(const char* text) { return entry::ParseAmount(QString::fromLatin1(text)); }

class SlipEntryTest : public entrytest::OrWindowTest {
protected:
    void SetUp() override {
        entrytest::OrWindowTest::SetUp();
        session::Session& s = session::Current();
        SetDemoReceiptSession(s);
    }

    // The window, its payment code "CASH TRANS" applied (the payor reads "CASH").
    std::unique_ptr<frmDataEntry> Open() {
        auto w = entrytest::OpenWindow<frmDataEntry>();
        w->cboPaymentCode->setFocus();
        QTest::keyClick(w->cboPaymentCode, Qt::Key_Return);
        return w;
    }

    // The first line taken off with its items, as Remove Line does.
    static void RemoveLineItems(frmDataEntry& w) {
        w.grdSlips->setCurrentIndex(w.PaymentLines().index(0, 1));
        w.cmdRemove->click();
    }

    static QStringList ItemSlips(frmDataEntry& w) {
        QStringList out;
        for (const entry::ItemLine& l : w.ItemLines().lines()) out << l.SlipReference;
        return out;
    }
};

TEST_F(SlipEntryTest, AnOutPatientsAssessmentBecomesThePaymentLineWithItsItems) {
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("."));
    ui::ScriptedBoxes boxes;
    db::StatementLog log;
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000012")));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(QLatin1Char('|')).toStdString();

    const QStringList sent = log.Texts();
    ASSERT_GE(sent.size(), 6);
    EXPECT_EQ(sent[0], "BILLING..spCash_AssessStatus 'AS0000012'");
    EXPECT_EQ(sent[1], "BILLING..spCash_LoadAssessment 'AS0000012'");
    EXPECT_EQ(sent[2], "BILLING..spCash_ItemName 'LB','LIPID'");
    EXPECT_EQ(sent[3], "BILLING..spCash_ItemName 'XR','CXR-PAL'");
    EXPECT_EQ(sent[4], "BILLING..spCash_ItemName 'PH','CEFU500'");
    EXPECT_TRUE(sent.contains("select MAX(DiscountType) as DiscountType, SUM(Discount) as Discount from "
                              "billing..tbcashassessment where refnum = 'AS0000012'"));

    const entry::PaymentLine& line = w->PaymentLines().line(0);
    EXPECT_EQ(line.SlipMark, "*");
    EXPECT_EQ(line.Reference, "AS0000012");
    EXPECT_EQ(line.Description, "LIPID PROFILE CHEST PA AND LATERAL CEFUROXIME 500MG TABLET AS0000012");
    EXPECT_EQ(line.Amount, EntryAmt("2538"));
    EXPECT_EQ(line.DiscAmount, Currency());
    EXPECT_EQ(line.Net, EntryAmt("2538"));
    EXPECT_EQ(line.Code, "");
    EXPECT_EQ(line.RefNo, "4020");
    EXPECT_EQ(line.FromCharge, "");
    EXPECT_EQ(line.IDNum, "000102B");
    EXPECT_EQ(line.SourceID, "LB");
    EXPECT_EQ(line.CreditTrans, "N");
    EXPECT_EQ(line.Checker, "3005");
    EXPECT_EQ(line.ItemID, "LIPID");
    EXPECT_EQ(line.ReservedAmount, "0");
    EXPECT_EQ(line.DiscCode, "");

    ASSERT_EQ(w->ItemLines().lineCount(), 3);
    struct Item {
        const char* dept;
        const char* name;
        double qty;
        const char *unit, *gross, *disc, *stock;
    };
    const Item items[] = {
        {"LB", "LIPID PROFILE", 1, "1200", "1200", "240", "0"},
        {"XR", "CHEST PA AND LATERAL", 1, "750", "750", "150", "0"},
        {"PH", "CEFUROXIME 500MG TABLET", 14, "42", "588", "117.6", "1"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const entry::ItemLine& l = w->ItemLines().line(i);
        EXPECT_EQ(l.SlipMark, "*");
        EXPECT_EQ(l.DeptCode, items[i].dept);
        EXPECT_EQ(l.Description, items[i].name);
        EXPECT_EQ(l.Quantity, items[i].qty);
        EXPECT_EQ(l.UnitCost, EntryAmt(items[i].unit));
        EXPECT_EQ(l.GrossAmount, EntryAmt(items[i].gross));
        EXPECT_EQ(l.LoaderDiscount, EntryAmt(items[i].disc));
        EXPECT_EQ(l.StockFlag, items[i].stock);
        EXPECT_EQ(l.SlipReference, "AS0000012");
        EXPECT_EQ(l.IDNum, "000102B");
        EXPECT_EQ(l.Hospnum, "000102");
        EXPECT_EQ(l.CheckerID, "3005");
        EXPECT_EQ(l.AssessUserID, "3001");
    }

    EXPECT_EQ(w->txtPatientName->text(), "SANTOS, ANA L.");
    EXPECT_EQ(w->txtParticulars->text(), line.Description);
    EXPECT_EQ(w->txtGrossAmount->text(), "2,538.00");
    EXPECT_EQ(w->txtNetAmount->text(), "2,538.00");
    EXPECT_EQ(w->txtIDNum->text(), "000102B");
    EXPECT_EQ(w->txtAccountCode->text(), "4020");
    EXPECT_EQ(w->lblAdmission->text(), "Admission No.");
    EXPECT_TRUE(w->txtTransCode->isEnabled());  // the slip routine opens it again
    EXPECT_FALSE(w->txtGrossAmount->isEnabled());
    EXPECT_FALSE(w->txtItemCode->isEnabled());
    EXPECT_EQ(w->txtTotalAmount->text(), "2,538.00");
    EXPECT_EQ(w->SlipNumber, "AS0000012");
    EXPECT_EQ(w->CurrentHospnum, "000102");
}

TEST_F(SlipEntryTest, ThePayeeQuestionNoKeepsThePayeeAndCancelTakesTheSlipsItemsAway) {
    {
        auto w = Open();
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbNo);
        ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000011")));
        ASSERT_EQ(boxes.prompts(), QStringList{"Change Payee Name from [CASH] to [VILLANUEVA, JOSE R.]?"});
        EXPECT_EQ(boxes.shown()[0].style, ui::vbYesNoCancel | ui::vbQuestion);
        EXPECT_EQ(w->txtPatientName->text(), "CASH");
        EXPECT_EQ(w->PaymentLines().line(0).Amount, EntryAmt("650"));
        EXPECT_EQ(w->PaymentLines().line(0).Description, "FASTING BLOOD SUGAR URINALYSIS AS0000011");
    }
    {
        auto w = Open();
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbCancel);
        EXPECT_FALSE(TypeSlip(*w, QStringLiteral("AS0000011")));
        // No line pays the slip, so its items go too: the line keeps only what the slip
        // field put in it, and the Detail tab is empty again.
        EXPECT_EQ(w->PaymentLines().line(0).Reference, "AS0000011");
        EXPECT_EQ(w->PaymentLines().line(0).SlipMark, "");
        EXPECT_EQ(ItemSlips(*w), (QStringList{""}));
        // Yes the next time: the payee and the line follow the slip.
        boxes.answer(ui::vbYes);
        ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000011")));
        EXPECT_EQ(w->txtPatientName->text(), "VILLANUEVA, JOSE R.");
        EXPECT_EQ(ItemSlips(*w), (QStringList{"AS0000011", "AS0000011"}));
    }
}

TEST_F(SlipEntryTest, RefusedSlipsShowTheirMessageAndLeaveNoItems) {
    struct Case { const char* slip; QStringList prompts; int style; };
    const Case cases[] = {
        // The OR window's message has no closing full stop.
        {"AS0000014",
         {"This slip was revoked by the cost center. Please instruct the patient to secure a new slip"},
         ui::vbExclamation},
        {"AS0000015", {entry::slipmsg::kExpired}, ui::vbExclamation},
        {"AS0000004", {entry::slipmsg::kAssessmentPaid}, ui::vbInformation},
        {"PH0000012", {entry::slipmsg::kBlankPharmacyDiscount}, ui::vbInformation},
        // A refused charge slip goes on to the manual-slip question.
        {"CS0000013", {entry::slipmsg::kChargePaid, entry::slipmsg::kManualSlip}, ui::vbInformation},
        // An amount in no state a slip is paid or refused in is not paid with the slip before.
        {"AS0000099", {entry::slipmsg::kUnknownStatus}, ui::vbExclamation},
    };
    demo_.Open().Execute(QStringLiteral("insert into billing..tbCashAssessment (RefNum, RevenueID, ItemID, Amount, "
                                        "RecordStatus) values ('AS0000099', 'LB', 'CBC', 100, 'H')"));
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("."));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slip);
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbOK);
        boxes.answer(ui::vbNo);
        EXPECT_FALSE(TypeSlip(*w, QString::fromLatin1(c.slip)));
        EXPECT_EQ(boxes.prompts(), c.prompts);
        EXPECT_EQ(boxes.shown()[0].style, c.style);
        EXPECT_EQ(ItemSlips(*w), QStringList{""});
        EXPECT_EQ(w->PaymentLines().line(0).Reference, c.slip);
        EXPECT_EQ(w->PaymentLines().line(0).Description, "");
        EXPECT_EQ(w->PaymentLines().line(0).Amount, Currency());
        EXPECT_EQ(w->PaymentLines().line(0).FromCharge, "");
        // The next refusal comes after a slip that loaded and was taken off again.
        ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000012")));
        ASSERT_EQ(w->PaymentLines().line(0).Amount, EntryAmt("2538"));
        RemoveLineItems(*w);
    }
}

TEST_F(SlipEntryTest, AnInPatientsChargeSlipIsPaidOnlyWhereChargeSlipsAreAllowed) {
    session::Current().site.isAllowChargeSlip = true;
    {
        auto w = Open();
        ui::ScriptedBoxes boxes;
        db::StatementLog log;
        ASSERT_TRUE(TypeSlip(*w, QStringLiteral("CS0000011")));
        EXPECT_TRUE(log.Texts().contains("BILLING..spCash_ChargeStatus 'CS0000011'"));
        EXPECT_TRUE(log.Texts().contains("BILLING..spCash_LoadChargeSlip 'CS0000011'"));
        const entry::PaymentLine& line = w->PaymentLines().line(0);
        EXPECT_EQ(line.FromCharge, "Y");
        EXPECT_EQ(line.Description, "SKULL X-RAY CS0000011");
        EXPECT_EQ(line.Amount, EntryAmt("1300"));
        EXPECT_EQ(line.IDNum, "24001");
        EXPECT_EQ(line.CardNum, "");
        EXPECT_EQ(w->txtPatientName->text(), "DELA CRUZ, JUAN S.");
        ASSERT_EQ(w->ItemLines().lineCount(), 2);
        EXPECT_EQ(w->ItemLines().line(0).Description, "SKULL AP AND LATERAL");  // the item's own name
        EXPECT_EQ(w->ItemLines().line(0).LoaderDiscount, EntryAmt("164"));
    }
    session::Current().site.isAllowChargeSlip = false;
    {
        auto w = Open();
        w->txtPatientName->setText(QStringLiteral("."));
        ui::ScriptedBoxes boxes;
        EXPECT_FALSE(TypeSlip(*w, QStringLiteral("CS0000011")));
        EXPECT_EQ(boxes.prompts(), QStringList{entry::slipmsg::kChargePatient});
        // The whole receipt starts again.
        EXPECT_TRUE(w->PaymentLines().line(0).IsBlank());
        EXPECT_TRUE(w->ItemLines().line(0).IsBlank());
        EXPECT_EQ(w->ItemLines().lineCount(), 1);
        EXPECT_EQ(w->txtPatientName->text(), "");
        EXPECT_EQ(w->txtRefNum->text(), "OR000001A");
    }
}

TEST_F(SlipEntryTest, ANumberNotOnFileMayBeAManualSlip) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("MS12345")));
    EXPECT_EQ(boxes.prompts(), QStringList{entry::slipmsg::kManualSlip});
    EXPECT_EQ(boxes.shown()[0].style, ui::vbYesNo | ui::vbQuestion);
    EXPECT_TRUE(w->Slips().manualSlipLine);
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "MS12345");
    EXPECT_EQ(w->PaymentLines().line(0).SlipMark, "");
    EXPECT_TRUE(w->txtTransCode->isEnabled());
    EXPECT_TRUE(w->txtGrossAmount->isEnabled());
    EXPECT_TRUE(w->txtItemCode->isEnabled());

    boxes.answer(ui::vbNo);
    EXPECT_FALSE(TypeSlip(*w, QStringLiteral("MS12346")));
    EXPECT_FALSE(w->Slips().manualSlipLine);
    EXPECT_FALSE(w->txtItemCode->isEnabled());
}

TEST_F(SlipEntryTest, ReloadingMovingOnAndRemovingLines) {
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("."));
    ui::ScriptedBoxes boxes;
    // Line 1: the walk-in's assessment, then another slip typed over it on the same line, which
    // replaces it once the cashier says so.
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000011")));
    boxes.answer(ui::vbYes);
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000012")));
    EXPECT_EQ(boxes.prompts().value(0), "Line number 1 holds AS0000011. Replace it with AS0000012?");
    EXPECT_EQ(ItemSlips(*w), (QStringList{"AS0000012", "AS0000012", "AS0000012"}));
    EXPECT_EQ(w->PaymentLines().lineCount(), 1);

    // Line 2: the same assessment again is refused, a pharmacy slip is taken.
    w->cmdNext->click();
    EXPECT_EQ(w->CurrentPaymentRow, 1);
    EXPECT_EQ(w->PaymentLines().lineCount(), 2);
    EXPECT_EQ(w->txtChargeSlip->text(), "");
    boxes.clear();
    EXPECT_FALSE(TypeSlip(*w, QStringLiteral("AS0000012")));
    EXPECT_EQ(boxes.prompts(), QStringList{"Charge Slip is already entered at line number 1."});
    boxes.clear();
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("PH0000011")));
    EXPECT_EQ(ItemSlips(*w).count("PH0000011"), 2);
    EXPECT_EQ(w->PaymentLines().line(1).Amount, EntryAmt("332.5"));
    EXPECT_EQ(w->txtTotalAmount->text(), "2,870.50");

    // Edit Line brings line 1 back into the fields.
    w->grdSlips->setCurrentIndex(w->PaymentLines().index(0, 1));
    w->cmdEdit->click();
    EXPECT_EQ(w->CurrentPaymentRow, 0);
    EXPECT_EQ(w->txtChargeSlip->text(), "AS0000012");
    EXPECT_EQ(w->txtGrossAmount->text(), "2538.00");
    EXPECT_TRUE(w->optNone->isChecked());
    EXPECT_EQ(w->PaymentLines().line(0).Amount, EntryAmt("2538"));

    // Removing the pharmacy slip's amoxicillin takes it off line 2.
    const int amox = ItemSlips(*w).lastIndexOf("PH0000011");
    ASSERT_GE(amox, 0);
    w->grdPentry->setCurrentIndex(w->ItemLines().index(amox, 1));
    w->cmdRemoveDetail->click();
    EXPECT_EQ(ItemSlips(*w).count("PH0000011"), 1);
    EXPECT_EQ(w->PaymentLines().line(1).Amount, EntryAmt("70"));
    EXPECT_EQ(w->PaymentLines().line(1).Net, EntryAmt("70"));
    EXPECT_EQ(w->CurrentPaymentRow, 1);
    EXPECT_EQ(w->txtTotalAmount->text(), "2,608.00");

    // Removing line 1 takes its items with it.
    w->grdSlips->setCurrentIndex(w->PaymentLines().index(0, 1));
    w->cmdRemove->click();
    EXPECT_EQ(w->PaymentLines().lineCount(), 1);
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "PH0000011");
    EXPECT_EQ(ItemSlips(*w), (QStringList{"PH0000011"}));
    EXPECT_EQ(w->txtTotalAmount->text(), "70.00");
}

TEST_F(SlipEntryTest, APackageWithLoyaltyCardsLocksTheDiscounts) {
    session::Current().site.isLoyaltyCard = true;
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("."));
    ui::ScriptedBoxes boxes;
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000013")));
    const entry::PaymentLine& line = w->PaymentLines().line(0);
    EXPECT_EQ(line.PackageCode, "EXEC-1");
    // The totals that follow the load put the line's loyalty bases from its items: the three
    // items earn patient points on 850.50 + 480.00 + 600.00, none earns doctors' points.
    EXPECT_EQ(line.HospitalShare, EntryAmt("1930.50"));
    EXPECT_EQ(line.DoctorShareTax, EntryAmt("0"));
    EXPECT_EQ(line.Amount, EntryAmt("1930.5"));
    EXPECT_FALSE(w->cboClass->isEnabled());
    EXPECT_FALSE(w->txtPercent->isEnabled());
    EXPECT_FALSE(w->txtTotalDiscount->isEnabled());
    EXPECT_EQ(w->ItemLines().line(0).WithLoyaltyPoints, "Y");
}

TEST_F(SlipEntryTest, APharmacySlipMovesACashPaymentToTheVatSeries) {
    session::Current().site.isSepORVAT = true;
    for (const char* slip : {"PH0000011", "AS0000011"}) {
        SCOPED_TRACE(slip);
        auto w = Open();
        w->txtPatientName->setText(QStringLiteral("."));
        ASSERT_FALSE(w->optVat->isChecked());
        ui::ScriptedBoxes boxes;
        ASSERT_TRUE(TypeSlip(*w, QString::fromLatin1(slip)));
        EXPECT_EQ(w->optVat->isChecked(), QString::fromLatin1(slip).startsWith("PH"));
    }
}

TEST_F(SlipEntryTest, F1PicksAPendingAssessmentOfThePayeeAndTheEntryGoesOnToTheParticulars) {
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("SANTOS"));
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    windows.then([](QDialog& d) {
        auto* box = d.findChild<QLineEdit*>(QStringLiteral("txtSearchStr"));
        if (!box) box = d.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Return);
    });
    w->txtChargeSlip->setFocus();
    EXPECT_EQ(w->sbarMessage->currentMessage(), "Press F1 to Load Cash Assessments.");
    QTest::keyClick(w->txtChargeSlip, Qt::Key_F1);
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("Assessment Entries")});
    EXPECT_EQ(w->txtChargeSlip->text(), "AS0000001");
    EXPECT_EQ(w->PaymentLines().line(0).SlipMark, "*");
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "AS0000001");
    EXPECT_EQ(boxes.prompts(), QStringList{"Change Payee Name from [SANTOS] to [SANTOS, ANA L.]?"});
    EXPECT_EQ(w->focusWidget(), w->txtParticulars);
}

// An out-patient's assessment brings its account (4020), which is no payment code: the box
// is not looked up again while it holds the slip's code, so Enter leaves it (the cashier used
// to meet "Item does not exists." with no way on but the mouse). A code typed over it is
// looked up as before.
TEST_F(SlipEntryTest, TheAccountCodeALoadedAssessmentBroughtLetsTheCashierGoOn) {
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("."));
    ui::ScriptedBoxes boxes;
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000012")));
    ASSERT_EQ(w->txtAccountCode->text(), "4020");
    w->txtAccountCode->setEnabled(true);
    w->txtAccountCode->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->txtAccountCode);
    QTest::keyClick(w->txtAccountCode, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_NE(QApplication::focusWidget(), w->txtAccountCode);
    EXPECT_EQ(w->PaymentLines().line(0).RefNo, "4020");

    w->txtAccountCode->setFocus();
    w->txtAccountCode->setText(QStringLiteral("7"));
    QTest::keyClick(w->txtAccountCode, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->PaymentLines().line(0).RefNo, "7");  // CASH ASSESSMENT, looked up
    EXPECT_NE(QApplication::focusWidget(), w->txtAccountCode);
}

// AS0000012's line keeps the account code its slip brought (4020) when the cashier empties
// the box: Enter puts the slip's code back and goes on (the empty code was looked up: the
// pick list, or "Item does not exists.", held the cashier in the box). The line brought back
// by Next and Edit Line keeps it too (4020 was looked up again and refused).
TEST_F(SlipEntryTest, AnAccountCodeLeftEmptyOnASlipsLineIsTheSlips) {
    demo_.BindSearchComponents();
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("."));
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000012")));
    boxes.clear();
    w->txtAccountCode->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->txtAccountCode);
    w->txtAccountCode->selectAll();
    QTest::keyClick(w->txtAccountCode, Qt::Key_Delete);
    ASSERT_EQ(w->txtAccountCode->text(), "");
    QTest::keyClick(w->txtAccountCode, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(windows.Seen().isEmpty()) << windows.Seen().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->txtAccountCode->text(), "4020");
    EXPECT_EQ(w->PaymentLines().line(0).RefNo, "4020");
    EXPECT_NE(QApplication::focusWidget(), w->txtAccountCode);

    // Alt+N to line 2, then line 1 picked on the Charge Slips tab and Alt+D (Edit Line).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    ASSERT_EQ(w->CurrentPaymentRow, 1);
    w->SSTab1->setCurrentIndex(0);
    w->grdSlips->setCurrentIndex(w->PaymentLines().index(0, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    ASSERT_EQ(w->CurrentPaymentRow, 0);
    EXPECT_EQ(w->txtAccountCode->text(), "4020");
    w->txtAccountCode->setFocus();
    QTest::keyClick(w->txtAccountCode, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(windows.Seen().isEmpty()) << windows.Seen().join(QLatin1Char('|')).toStdString();
    EXPECT_NE(QApplication::focusWidget(), w->txtAccountCode);
    EXPECT_EQ(w->PaymentLines().line(0).RefNo, "4020");
}

// AS0000013 (1,930.50, three items) typed as the payor of a CASH TRANS receipt loads onto line
// 1, and Enter goes on to its particulars (it went on through the company box to the line's
// own slip box, which a cashier took for the next line's). Back in that slip box, "VR" typed
// over the slip asks before the line is replaced: No (the default) keeps the slip with its
// items and goes on to the particulars, no redemption opened; Yes takes the slip and its items
// off, and the redemption has no other line for its points to pay (0.00): nothing is redeemed
// and the receipt is empty. (VR replaced the line at once: REDEEMED POINTS -120.75 stood with
// the assessment's three items, which no line paid.)
TEST_F(SlipEntryTest, ASlipLoadedFromThePayorIsWalkedOnFromAndReplacedOnlyWhenTheCashierSaysSo) {
    session::Current().site.isLoyaltyCard = true;
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    QString chargeShown;
    windows.On(QStringLiteral("frmLoyaltyCardRedeem"), [&chargeShown](QWidget* d) {
        auto& r = static_cast<frmLoyaltyCardRedeem&>(*d);
        chargeShown = r.txtChargeSlip->text();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("000106"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(&r, Qt::Key_A, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    });
    w->txtPatientName->setFocus();
    w->txtPatientName->selectAll();
    QTest::keyClicks(w->txtPatientName, QStringLiteral("AS0000013"));
    QTest::keyClick(w->txtPatientName, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The payor box held the slip's number: the payee is the slip's, unasked.
    EXPECT_EQ(boxes.prompts(), QStringList{});
    EXPECT_EQ(w->txtPatientName->text(), "TAN, WILLIAM G.");
    EXPECT_EQ(QApplication::focusWidget(), w->txtParticulars);
    ASSERT_EQ(w->txtTotalAmount->text(), "1,930.50");

    const auto typeVrOverTheSlip = [&w] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        ASSERT_EQ(QApplication::focusWidget(), w->txtChargeSlip);
        w->txtChargeSlip->selectAll();
        QTest::keyClicks(w->txtChargeSlip, QStringLiteral("VR"));
        QTest::keyClick(w->txtChargeSlip, Qt::Key_Return);
        support::LetAccessKeyClicksFinish();
    };
    const QStringList question{"Line number 1 holds AS0000013. Replace it with VR?"};
    boxes.clear();
    typeVrOverTheSlip();
    EXPECT_EQ(boxes.prompts(), question);
    EXPECT_EQ(w->txtChargeSlip->text(), "AS0000013");
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "AS0000013");
    EXPECT_EQ(ItemSlips(*w), (QStringList{"AS0000013", "AS0000013", "AS0000013"}));
    EXPECT_EQ(w->txtTotalAmount->text(), "1,930.50");
    EXPECT_TRUE(windows.Seen().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), w->txtParticulars);

    boxes.clear();
    boxes.answer(ui::vbYes);
    typeVrOverTheSlip();
    EXPECT_EQ(boxes.prompts(), question);
    EXPECT_EQ(windows.Seen(), QStringList{"frmLoyaltyCardRedeem"});
    EXPECT_EQ(chargeShown, "0.00");
    EXPECT_EQ(ItemSlips(*w).count("AS0000013"), 0);
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "");
    // No line left: no total, as on a window opened afresh.
    EXPECT_EQ(w->txtTotalAmount->text(), "");
    EXPECT_EQ(w->focusWidget(), w->txtChargeSlip);
}

TEST_F(SlipEntryTest, LeavingTheSlipFieldGoesWhereTheLineNeedsTyping) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    // Digits and letters in capitals; Backspace deletes nothing, Delete does.
    w->txtChargeSlip->setFocus();
    QTest::keyClicks(w->txtChargeSlip, QStringLiteral("ms-1/00"));
    EXPECT_EQ(w->txtChargeSlip->text(), "MS100");
    QTest::keyClick(w->txtChargeSlip, Qt::Key_Backspace);
    EXPECT_EQ(w->txtChargeSlip->text(), "MS100");
    QTest::keyClick(w->txtChargeSlip, Qt::Key_Home);
    QTest::keyClick(w->txtChargeSlip, Qt::Key_Delete);
    EXPECT_EQ(w->txtChargeSlip->text(), "S100");
    // A manual slip: its transaction code is typed next.
    w->txtChargeSlip->setText(QStringLiteral("MS100"));
    QTest::keyClick(w->txtChargeSlip, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.prompts(), QStringList{entry::slipmsg::kManualSlip});
    EXPECT_EQ(QApplication::focusWidget(), w->txtTransCode);
    // A loaded slip has its amount: the particulars are next.
    w = Open();
    w->txtPatientName->setText(QStringLiteral("."));
    w->txtChargeSlip->setFocus();
    w->txtChargeSlip->setText(QStringLiteral("AS0000011"));
    QTest::keyClick(w->txtChargeSlip, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->PaymentLines().line(0).SlipMark, "*");
    EXPECT_EQ(QApplication::focusWidget(), w->txtParticulars);
    // A refused number keeps the focus in the field (typed over the loaded slip, it is checked
    // once the cashier has said to replace the slip).
    boxes.clear();
    boxes.answer(ui::vbYes);
    w->txtChargeSlip->setFocus();
    w->txtChargeSlip->setText(QStringLiteral("AS0000014"));
    QTest::keyClick(w->txtChargeSlip, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.prompts(), (QStringList{"Line number 1 holds AS0000011. Replace it with AS0000014?",
                                            entry::slipmsg::kRevoked}));
    EXPECT_EQ(QApplication::focusWidget(), w->txtChargeSlip);
}

TEST_F(SlipEntryTest, MDPicksTheDoctorWhenTheHospitalSharesDoctorsFees) {
    demo_.BindSearchComponents();
    session::Current().share2 = 30;
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    windows.then([](QDialog& d) {
        QLineEdit* box = d.findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr);
        QTest::keyClicks(box, QStringLiteral("LIM"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("MD")));
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("Doctors")});
    EXPECT_TRUE(boxes.prompts().isEmpty());
    const entry::PaymentLine& line = w->PaymentLines().line(0);
    EXPECT_EQ(line.Reference, "MDD003");
    EXPECT_EQ(line.Description, "DR. LIM, GRACE");
    EXPECT_EQ(line.Code, "FP");
    EXPECT_EQ(line.ItemID, "D003");
    EXPECT_EQ(line.RefNo, "8");
    EXPECT_EQ(line.ShareFlag, "N");
    EXPECT_EQ(line.WTaxFlag, "Y");
    EXPECT_EQ(line.HospitalShare, Currency());
    EXPECT_EQ(w->txtChargeSlip->text(), "MDD003");
    EXPECT_FALSE(w->txtTransCode->isEnabled());
    EXPECT_FALSE(w->txtItemCode->isEnabled());
    EXPECT_TRUE(w->txtGrossAmount->isEnabled());

    // Without the hospital's share "MD" is a number like any other.
    session::Current().share2 = 0;
    auto other = Open();
    boxes.answer(ui::vbNo);
    EXPECT_FALSE(TypeSlip(*other, QStringLiteral("MD")));
    EXPECT_EQ(boxes.prompts(), QStringList{entry::slipmsg::kManualSlip});
}

TEST_F(SlipEntryTest, NextEditLineAndTheLineFieldsOfAnEnteredLine) {
    session::Current().site.IsAllowMDEntryValidate = true;
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("."));
    ui::ScriptedBoxes boxes;
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000011")));
    entry::PaymentLine first = w->PaymentLines().line(0);
    first.DiscCode = QStringLiteral("CF");
    first.DiscAmount = EntryAmt("50");
    first.Percent = QStringLiteral("20");
    first.WTaxPercent = QStringLiteral("2");
    w->PaymentLines().setLine(0, first);
    w->cmdNext->click();
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("PH0000011")));

    // Back on line 1 through Edit Line: its fields, the senior-citizen option and class code;
    // outside a company payment its withholding-tax column is emptied.
    w->grdSlips->setCurrentIndex(w->PaymentLines().index(0, 1));
    w->cmdEdit->click();
    EXPECT_EQ(w->CurrentPaymentRow, 0);
    EXPECT_EQ(w->txtChargeSlip->text(), "AS0000011");
    EXPECT_EQ(w->txtTotalDiscount->text(), "50.00");
    EXPECT_EQ(w->txtPercent->text(), "20");
    EXPECT_TRUE(w->optSenior->isChecked());
    EXPECT_EQ(w->ReceiptDiscountType, "CF");
    EXPECT_EQ(w->PaymentLines().line(0).WTaxPercent, "");
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "AS0000011");

    // Next from line 1 brings line 2 back into the fields, without emptying it.
    w->cmdNext->click();
    EXPECT_EQ(w->CurrentPaymentRow, 1);
    EXPECT_EQ(w->txtChargeSlip->text(), "PH0000011");
    EXPECT_EQ(w->PaymentLines().line(1).Amount, EntryAmt("332.5"));
    EXPECT_EQ(w->PaymentLines().lineCount(), 2);

    // A professional-fee item stops Next where fees go through temporary receipts.
    w->ItemLines().setText(0, entry::ItemField::DeptCode, QStringLiteral("MD"));
    boxes.clear();
    w->cmdNext->click();
    EXPECT_EQ(boxes.prompts(), QStringList{"Cannot Proceed! Please use TR Entry for Professional Fee."});
    EXPECT_EQ(w->CurrentPaymentRow, 1);
}

TEST_F(SlipEntryTest, InHospitalNumberCashModeTheSlipNumberTiesTheItemLine) {
    auto w = Open();
    w->HospitalNumberCashMode = true;
    w->ItemLines().appendLine();
    w->CurrentPaymentRow = 1;
    w->txtChargeSlip->setText(QStringLiteral("REF1"));
    EXPECT_EQ(w->ItemLines().line(1).SlipReference, "REF1");
    EXPECT_EQ(w->ItemLines().line(0).SlipReference, "");
}

TEST_F(SlipEntryTest, HBInABillPaymentTakesThePatientsBillAndNoBillLeavesTheAmountToType) {
    auto w = Open();
    w->cboPaymentCode->setFocus();
    QTest::keyClick(w->cboPaymentCode, Qt::Key_O);
    ASSERT_EQ(w->cboPaymentCode->currentText(), "OPD-BILL");
    ui::ScriptedBoxes boxes;
    w->txtIDNum->setText(QStringLiteral("NOBODY"));
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("HB")));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(w->txtTransCode->text(), "PY");
    EXPECT_FALSE(w->txtTransCode->isEnabled());
    EXPECT_EQ(w->txtAccountCode->text(), "2");
    EXPECT_EQ(w->txtParticulars->text(), "HOSPITAL BILL ");
    EXPECT_EQ(w->txtGrossAmount->text(), "");
    EXPECT_EQ(w->HospitalBillOnly, "");
    EXPECT_EQ(w->PaymentLines().line(0).Code, "PY");
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "HB");

    w->txtIDNum->setText(QStringLiteral("000102B"));
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("HB")));
    EXPECT_FALSE(w->HospitalBillOnly.isEmpty());
    EXPECT_EQ(w->txtGrossAmount->text(), w->HospitalBillOnly);
    // Any other slip is refused in a bill payment.
    EXPECT_FALSE(TypeSlip(*w, QStringLiteral("AS0000012")));
}

TEST_F(SlipEntryTest, APayorTypedAsASlipNumberLoadsTheSlipAndANameStaysAName) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    db::StatementLog log;
    w->txtPatientName->setFocus();
    w->txtPatientName->setText(QStringLiteral("AS0000011"));
    ASSERT_TRUE(ui::FocusGuard::install(w.get())->allowLeave(w->txtPatientName, w->txtChargeSlip));
    EXPECT_EQ(boxes.prompts(), QStringList{});
    EXPECT_EQ(w->txtPatientName->text(), "VILLANUEVA, JOSE R.");
    EXPECT_EQ(w->txtChargeSlip->text(), "AS0000011");
    EXPECT_EQ(w->PaymentLines().line(0).Amount, EntryAmt("650"));
    // The slip field's own check does not load it a second time.
    log.Clear();
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000011")));
    EXPECT_FALSE(log.Texts().contains("BILLING..spCash_LoadAssessment 'AS0000011'"));
    EXPECT_EQ(ItemSlips(*w).count("AS0000011"), 2);

    // A name not on file is a name: no question.
    auto other = Open();
    boxes.clear();
    other->txtPatientName->setFocus();
    other->txtPatientName->setText(QStringLiteral("JUAN PEREZ"));
    ASSERT_TRUE(ui::FocusGuard::install(other.get())->allowLeave(other->txtPatientName, other->txtChargeSlip));
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(other->Slips().payorSlipText, "");
    EXPECT_EQ(other->txtPatientName->text(), "JUAN PEREZ");
}

}  // namespace

// Three senior assessments of one 1.00 laboratory item each, their rows naming the senior
// class and a rate of 1.25, loaded with the default process on (at DEMO and at VAP): each line
// is discounted at the class's 20 %, 0.20, and its percent column and the percent box show
// the 20 applied (they showed 1.25 beside a discount of 0.20). Worked by hand: 1.00 x 20 % =
// 0.20 a line, 0.80 net, 2.40 in all.
TEST_F(SlipEntryTest, ASeniorAssessmentShowsThePercentItIsDiscountedAt) {
    for (const char* site : {"DEMO", "VAP"}) {
        SCOPED_TRACE(site);
        session::Session& s = session::Current();
        s.site.SiteCode = QString::fromLatin1(site);
        s.site.isAllowedDefaultProcess = true;
        db::Connection db = demo_.Open();
        db.Execute(QStringLiteral("delete from billing..tbCashAssessment where RefNum like 'AS00009%'"));
        for (const char* slip : {"AS0000901", "AS0000902", "AS0000903"})
            db.Execute(QStringLiteral("insert into billing..tbCashAssessment (RefNum, TransDate, ExpiryDate, IDNum, "
                                      "HospNum, PatientName, DepartmentID, RevenueID, ItemID, Description, Quantity, "
                                      "Amount, Discount, DiscountName, DiscountType, DiscountRate, DRCR, LGRP, RWith, "
                                      "LocationID, AccountCode, CreditTrans, RecordStatus) values ('%1', "
                                      "'2026-12-12 08:00:00', '2099-12-31 00:00:00', '000106B', '000106', "
                                      "'GARCIA, ROSA D.', 'LB', 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 1, 1.00, 0, "
                                      "'SD-SENIOR CITIZEN DISCOUNT', 'SD', 1.25, 'D', 'LAB', 'Y', '', '4010', 'N', '')")
                           .arg(QLatin1String(slip)));
        auto w = Open();
        w->txtPatientName->setText(QStringLiteral("GARCIA, ROSA D."));
        ui::ScriptedBoxes boxes;
        int row = 0;
        for (const char* slip : {"AS0000901", "AS0000902", "AS0000903"}) {
            SCOPED_TRACE(slip);
            if (row > 0) w->cmdNext_Click();
            ASSERT_TRUE(TypeSlip(*w, QString::fromLatin1(slip))) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
            const entry::PaymentLine& line = w->PaymentLines().line(row);
            EXPECT_EQ(line.Reference, slip);
            EXPECT_EQ(line.DiscCode, "SD");
            EXPECT_EQ(line.Percent, "20");
            EXPECT_EQ(w->txtPercent->text(), "20");
            EXPECT_EQ(line.DiscAmount, EntryAmt("0.20"));
            EXPECT_EQ(line.Net, EntryAmt("0.80"));
            ++row;
        }
        EXPECT_EQ(w->txtTotalAmount->text(), "2.40");
    }
}
