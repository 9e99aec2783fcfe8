// Slips typed into the temporary-receipt window's slip field, on the demo hospital's slips,
// through the shared slip controller on the temporary receipt's profile: the payment line and
// items an assessment becomes, the refusals with their messages, the payee question, the
// manual-slip question, the bills' "MD"-only rule, a slip removed and another loaded.

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/slips/SlipController.h"
#include "entry/pr/frmTemporaryReceipt.h"
#include "platform/db/StatementLog.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "support/ModalDriver.h"
#include "../DemoReceiptSession.h"
#include "../ReceiptWindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

rt::Currency Amt(const char* text) { return entry::ParseAmount(QString::fromLatin1(text)); }

class PrSlipEntryTest : public entrytest::PrWindowTest {
protected:
    void SetUp() override {
        entrytest::PrWindowTest::SetUp();
        session::Session& s = session::Current();
        SetDemoReceiptSession(s);
        s.NextPRNumber = 1;
        s.CashierName = QStringLiteral("Maria S. Dela Cruz");
        s.PrincipalOR = QStringLiteral("PO0000001");
        s.CollectionDate = QDate(2026, 12, 12);
    }
};

TEST(SlipFieldHint, TheHintFollowsThePaymentCode) {
    EXPECT_EQ(entry::SlipFieldHint(QStringLiteral("IN")), "HB = HOSPITAL BILL | MD = DOCTORS PAYMENT");
    EXPECT_EQ(entry::SlipFieldHint(QStringLiteral("OP")), "HB = HOSPITAL BILL | MD = DOCTORS PAYMENT");
    EXPECT_EQ(entry::SlipFieldHint(QStringLiteral("CA")), "Press F1 to Load Cash Assessments.");
    EXPECT_EQ(entry::SlipFieldHint(QStringLiteral("CO")), "Type Admission # or Last Name then Press ENTER key.");
    EXPECT_EQ(entry::SlipFieldHint(QStringLiteral("DE")), "");
    EXPECT_EQ(entry::SlipFieldHint(QStringLiteral("LU")), "");
}

TEST_F(PrSlipEntryTest, AnAssessmentBecomesTheLineNumberFirstWithItsDiscountLeftAtNothing) {
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("."));
    ui::ScriptedBoxes boxes;
    db::StatementLog log;
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000012")));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(QLatin1Char('|')).toStdString();
    const QStringList sent = log.Texts();
    ASSERT_GE(sent.size(), 2);
    EXPECT_EQ(sent[0], "BILLING..spCash_AssessStatus 'AS0000012'");
    EXPECT_EQ(sent[1], "BILLING..spCash_LoadAssessment 'AS0000012'");
    // No blank-pharmacy-discount check.
    for (const QString& t : sent) EXPECT_FALSE(t.contains(QLatin1String("MAX(DiscountType)"))) << t.toStdString();

    const entry::PaymentLine& line = w->PaymentLines().line(0);
    EXPECT_EQ(line.SlipMark, "*");
    EXPECT_EQ(line.Reference, "AS0000012");
    EXPECT_EQ(line.Description, "AS0000012 LIPID PROFILE");
    EXPECT_EQ(line.Amount, Amt("2538"));
    EXPECT_EQ(line.DiscAmount, rt::Currency());
    EXPECT_EQ(line.Net, Amt("2538"));
    EXPECT_EQ(line.RefNo, "4020");
    EXPECT_EQ(line.IDNum, "000102B");
    EXPECT_EQ(line.SourceID, "LB");
    EXPECT_EQ(line.ItemID, "");  // the slip's item only for a doctor's slip
    EXPECT_EQ(ItemSlips(*w), (QStringList{"AS0000012", "AS0000012", "AS0000012"}));
    EXPECT_EQ(w->ItemLines().line(2).LoaderDiscount, Amt("117.6"));  // 20 % with a location

    EXPECT_EQ(w->txtPatientName->text(), "SANTOS, ANA L.");
    EXPECT_EQ(w->txtGrossAmount->text(), "2,538.00");
    EXPECT_EQ(w->txtTotalDiscount->text(), "0.00");
    EXPECT_EQ(w->txtIDNum->text(), "000102B");
    EXPECT_TRUE(w->txtTransCode->isEnabled());
    EXPECT_FALSE(w->txtGrossAmount->isEnabled());
    EXPECT_FALSE(w->txtItemCode->isEnabled());
    EXPECT_EQ(w->txtTotalAmount->text(), "2,538.00");
}

TEST_F(PrSlipEntryTest, CancellingThePayeeQuestionTakesTheSlipsItemsAway) {
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("CASH"));
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbCancel);
    EXPECT_FALSE(TypeSlip(*w, QStringLiteral("AS0000011")));
    EXPECT_EQ(boxes.prompts(), QStringList{"Change Payee Name from [CASH] to [VILLANUEVA, JOSE R.]?"});
    EXPECT_EQ(w->PaymentLines().line(0).SlipMark, "");
    EXPECT_TRUE(ItemSlips(*w).isEmpty());
    // No: the payee stays, the slip is on the line.
    boxes.answer(ui::vbNo);
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000011")));
    EXPECT_EQ(w->txtPatientName->text(), "CASH");
    EXPECT_EQ(w->PaymentLines().line(0).SlipMark, "*");
    EXPECT_EQ(ItemSlips(*w), (QStringList{"AS0000011", "AS0000011"}));
}

TEST_F(PrSlipEntryTest, RefusedSlipsShowTheirMessages) {
    ExpectSlipsRefusedWithTheirMessages();
}

// By keys: payor ".", Tab; the revoked assessment typed into the slip box and Tab: the
// message closes with its full stop, the box keeps the focus and no slip is loaded.
TEST_F(PrSlipEntryTest, ARevokedSlipTypedAndLeftByTabIsRefusedWithItsMessage) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    entrytest::ClickAndType(w->txtPatientName, QStringLiteral("."));
    w->txtChargeSlip->setEnabled(true);
    entrytest::ClickAndType(w->txtChargeSlip, QStringLiteral("AS0000014"));
    entrytest::PressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(boxes.prompts(), QStringList{"This slip was revoked by the cost center. Please instruct the patient to "
                                           "secure a new slip."});
    EXPECT_EQ(QApplication::focusWidget(), w->txtChargeSlip);
    EXPECT_EQ(w->PaymentLines().line(0).SlipMark, "");
    EXPECT_TRUE(ItemSlips(*w).isEmpty());
}

TEST_F(PrSlipEntryTest, ASlipOnTwoLinesAndAHospitalBillOnAnInPatientBillAreRefused) {
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("."));
    ui::ScriptedBoxes boxes;
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000012")));
    w->cmdNext_Click();
    EXPECT_FALSE(TypeSlip(*w, QStringLiteral("AS0000012")));
    EXPECT_EQ(boxes.prompts(), QStringList{"Charge Slip is already entered at line number 1."});

    auto bill = Open();
    Choose(*bill, QStringLiteral("INPATIENT-BILL"));
    ui::ScriptedBoxes billBoxes;
    EXPECT_FALSE(TypeSlip(*bill, QStringLiteral("HB")));
    ASSERT_EQ(billBoxes.shown().size(), 1u);
    EXPECT_EQ(billBoxes.shown()[0].prompt,
              "Payment for Hospital Bill is not allowed to use this option.\nPlease verify your entry before proceeding!");
    EXPECT_EQ(billBoxes.shown()[0].title, "Message Alert!");
    EXPECT_EQ(bill->txtAccountCode->text(), "");
}

TEST_F(PrSlipEntryTest, ASlipRemovedTakesItsItemsAndAnotherIsLoadedInItsPlace) {
    auto w = Open();
    w->txtPatientName->setText(QStringLiteral("."));
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000012")));
    w->cmdNext_Click();
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000011")));
    EXPECT_EQ(ItemSlips(*w), (QStringList{"AS0000012", "AS0000012", "AS0000012", "AS0000011", "AS0000011"}));
    w->grdSlips->setCurrentIndex(w->PaymentLines().index(0, 1));
    w->cmdRemove->click();
    EXPECT_EQ(ItemSlips(*w), (QStringList{"AS0000011", "AS0000011"}));
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "AS0000011");
    // Another slip on a new line: the earlier slip's items stay whole.
    w->grdSlips->setCurrentIndex(w->PaymentLines().index(0, 1));
    w->cmdNext_Click();
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000012")));
    EXPECT_EQ(ItemSlips(*w), (QStringList{"AS0000011", "AS0000011", "AS0000012", "AS0000012", "AS0000012"}));
    EXPECT_EQ(w->PaymentLines().line(1).Reference, "AS0000012");
}

// Payor ".", AS0000012 typed and Tab (the focus in Particulars), Shift+Tab back to Trans. Code
// and Alt+N, or Tab on: the code box, left as it was, is not checked as if typed. No code list
// opens, nothing is said, and the slip's line keeps its particulars (the revenue list opened,
// and a code picked there rewrote the slip's line).
TEST_F(PrSlipEntryTest, TransCodeGoneBackThroughOnASlipsLineIsNotCheckedAgain) {
    demo_.BindSearchComponents();
    for (const char* way : {"Alt+N", "Tab"}) {
        SCOPED_TRACE(way);
        ui::ScriptedBoxes boxes;
        ModalDriver windows;
        windows.On(QStringLiteral("frmSearch"), [](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
        auto w = Open();
        entrytest::ClickAndType(w->txtPatientName, QStringLiteral("."));
        w->txtChargeSlip->setEnabled(true);
        entrytest::ClickAndType(w->txtChargeSlip, QStringLiteral("AS0000012"));
        entrytest::PressOnFocus(Qt::Key_Tab);
        ASSERT_EQ(entrytest::FocusNameNow(), "txtParticulars") << boxes.prompts().join('|').toStdString();
        const entry::PaymentLine loaded = w->PaymentLines().line(0);
        ASSERT_EQ(loaded.Description, "AS0000012 LIPID PROFILE");
        entrytest::PressOnFocus(Qt::Key_Backtab);
        ASSERT_EQ(entrytest::FocusNameNow(), "txtTransCode");
        boxes.clear();
        if (QLatin1String(way) == QLatin1String("Tab")) {
            entrytest::PressOnFocus(Qt::Key_Tab);
            EXPECT_EQ(entrytest::FocusNameNow(), "txtParticulars");
        } else {
            entrytest::PressOnFocus(Qt::Key_N, Qt::AltModifier);
            EXPECT_EQ(entrytest::FocusNameNow(), "txtChargeSlip");
            EXPECT_EQ(w->CurrentRow, 1);
        }
        EXPECT_TRUE(windows.Seen().isEmpty()) << windows.Seen().join('|').toStdString();
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(w->PaymentLines().line(0), loaded);
        EXPECT_EQ(w->txtTotalAmount->text(), "2,538.00");
    }
}

}  // namespace
