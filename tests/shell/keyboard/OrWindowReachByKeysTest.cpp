// The OR window keyed through the X server (support/XKeys.h) as a cashier keys it on the demo's
// day: every box of the tender reached in its order, with and without a temporary receipt; the
// boxes that used to keep the cashier (the quantity of a slip's line, the first empty slip box
// left backwards); where Enter goes from the payor; the transaction code kept when the account
// code is picked from its list; Alt and a key that is no access key; the doctors' refund's
// process date left by Enter; and each kind of receipt walked by Tab from its line to the card.

#include "CashierDeskTest.h"
#include "support/Desktop.h"
#include "support/XKeys.h"

#include "doctors/frmDoctorsRefund.h"
#include "entry/savers/OrReceiptSaver.h"
#include "entry/or/frmDataEntry.h"
#include "platform/ui/MsgBox.h"
#include "shell/frmMainCashier.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTableWidget>

#include <memory>

namespace {

using support::XKeys;

class OrWindowReachByKeys : public CashierDeskTest {
protected:
    void SetUp() override {
        CashierDeskTest::SetUp();
        if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
        connect_ = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
            if (!now || !window_ || now->window() != window_.data()) return;
            const QString name = now->objectName();
            if (path_.isEmpty() || path_.last() != name) path_ << name;
        });
    }
    void TearDown() override {
        QObject::disconnect(connect_);
        CashierDeskTest::TearDown();
    }

    std::unique_ptr<frmDataEntry> OpenWindow() {
        auto w = std::make_unique<frmDataEntry>();
        w->setReceiptSaver(&saver_);
        w->resize(1100, 700);
        window_ = w.get();
        EXPECT_TRUE(support::ShowActive(*w));
        return w;
    }

    static std::function<bool()> At(const QString& field) {
        return [field] { return XKeys::FocusName() == field; };
    }
    static std::function<bool()> Box(const QString& text) {
        return [text] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeWindow());
            return box && box->text().contains(text);
        };
    }
    static std::function<bool()> NoBox() {
        return [] { return !QApplication::activeModalWidget(); };
    }

    // CASH TRANS from the payment code, the payor typed as the demo's assessment AS0000011
    // (650.00), its payee taken unasked, the particulars and account code as loaded, Alt+N; Enter on the
    // next line's empty slip box ends the lines on Cash Amount.
    static void KeyAssessmentToCash(XKeys& keys) {
        keys.until("the payment code", At("cboPaymentCode")).key("Return")
            .until("the hospital number", At("txtAccountNum")).key("Return")
            .until("the payor", At("txtPatientName")).type("AS0000011").key("Return")
            .until("the particulars", At("txtParticulars")).key("Return")
            .until("the account code", At("txtAccountCode")).key("Return")
            .until("the discount option", At("optNone")).key("alt+n")
            .until("the next line's slip box", At("txtChargeSlip")).key("Return")
            .until("the cash amount", At("txtCashAmount"));
    }

    // The boxes the focus went through since the last call.
    QStringList TakePath() {
        QStringList p = path_;
        path_.clear();
        return p;
    }

    OrReceiptSaver saver_;
    QPointer<QWidget> window_;
    QStringList path_;
    QMetaObject::Connection connect_;
};

// AS0000011 by keys: 650.00 of charges on Cash Amount, which Alt+5 Alt+0 leaves as it is (it took
// "50": Alt and a key that is no access key types nothing). Shift+Tab goes back through the check
// (its date one Shift+Tab, as every box) and on through the card's boxes to the TR box (Card
// Amount's check sent the focus on to Cash Amount: Card, Approval # and Date were out of reach).
// Tab from the empty TR box goes on to Add (it went to Cash Amount); PR0000101 (500.00) added by
// Enter, Tab from Add to the card; VISA, approval 12345, the date, 150 by Enter; Tab from Card
// Amount goes on to the check's Drawee Bank, Shift+Tab back keeps 150.00, Enter goes on to Cash
// Amount: 650.00 - 150.00 - 500.00 = 0.00, Total Payment 650.00.
TEST_F(OrWindowReachByKeys, EveryBoxOfTheTenderIsReachedInItsOrderWithAndWithoutATemporaryReceipt) {
    auto w = OpenWindow();
    XKeys keys;
    KeyAssessmentToCash(keys);
    ASSERT_EQ(keys.Play(), QString()) << XKeys::FocusName().toStdString();
    ASSERT_EQ(w->txtCashAmount->text(), "650.00");
    TakePath();

    // Ten: a date box takes one, as every box.
    QStringList back;
    for (int i = 0; i < 10; ++i) back << QStringLiteral("shift+Tab");
    // Alt and a key that is no access key first: Cash Amount keeps its text (it took "50").
    keys.key(QStringLiteral("End alt+5 alt+0 ") + back.join(QLatin1Char(' '))).until("the TR box", At("txtSearch"));
    EXPECT_EQ(keys.Play(), QString()) << XKeys::FocusName().toStdString();
    EXPECT_EQ(TakePath(), QStringList({"txtCheckAmount", "dtpCheckDate", "txtCheckNum", "txtDraweeBank", "txtCardAmount",
                                       "dtpCardDate", "txtApproval", "cboCard", "cmdSearch", "txtSearch"}));
    EXPECT_EQ(w->txtCashAmount->text(), "650.00");

    keys.key("Tab").until("Add", At("cmdSearch")).key("shift+Tab")
        .until("the TR box again", At("txtSearch")).type("0000101").key("Return")
        .until("the PR added", [&w] { return w->grdTR->rowCount() == 1; })
        .until("Add", At("cmdSearch")).key("Tab").until("the card", At("cboCard"))
        .key("Down").until("VISA chosen", [&w] { return w->cboCard->currentText() == "VISA"; }).key("Return")
        .until("the approval", At("txtApproval")).type("12345").key("Return")
        .until("the card's date", At("dtpCardDate")).key("Return")
        .until("the card amount", At("txtCardAmount")).type("150").key("Tab")
        .until("the drawee bank", At("txtDraweeBank")).key("shift+Tab")
        .until("the card amount again", At("txtCardAmount")).key("Return")
        .until("the cash amount", At("txtCashAmount"));
    EXPECT_EQ(keys.Play(), QString()) << XKeys::FocusName().toStdString();
    EXPECT_EQ(TakePath(), QStringList({"cmdSearch", "txtSearch", "cmdSearch", "cboCard", "txtApproval", "dtpCardDate",
                                       "txtCardAmount", "txtDraweeBank", "txtCardAmount", "txtCashAmount"}));
    EXPECT_EQ(w->txtTRAmount->text(), "500.00");
    EXPECT_EQ(w->txtApproval->text(), "12345");
    EXPECT_EQ(w->txtCardAmount->text(), "150.00");
    EXPECT_EQ(w->txtCashAmount->text(), "0.00");
    EXPECT_EQ(w->txtTotalPayment->text(), "650.00");
}

// CASH TRANS: Enter from the payor "CASH" goes on to the slip box, the line's first box (it went
// to "Comp.", the company's name, where the cashier's slip number was lost). Shift+Tab from the
// empty slip box goes back without a word (it said "Please enter the Charge Slip" and kept the
// cashier there), and Tab still reaches "Comp.".
TEST_F(OrWindowReachByKeys, EnterFromThePayorGoesToTheSlipBoxAndShiftTabComesBackFromIt) {
    auto w = OpenWindow();
    XKeys keys;
    keys.until("the payment code", At("cboPaymentCode")).key("Return")
        .until("the hospital number", At("txtAccountNum")).key("Return")
        .until("the payor", At("txtPatientName"))
        .keyUntil("Return", "the slip box", At("txtChargeSlip")).key("shift+Tab")
        .until("back to Comp.", At("txtAccountName")).until("no box", NoBox());
    EXPECT_EQ(keys.Play(), QString()) << XKeys::FocusName().toStdString();
    EXPECT_EQ(TakePath(), QStringList({"cboPaymentCode", "txtAccountNum", "txtPatientName", "txtChargeSlip",
                                       "txtAccountName"}));
    EXPECT_EQ(w->txtPatientName->text(), "CASH");
    EXPECT_EQ(w->txtAccountName->text(), "");
}

// At the site that keys quantities: the slip box reached by Enter, AS0000013 loaded (its payee
// taken), Enter from the particulars lands in Qty with no item code; Enter goes on to the account
// code (Qty kept the cashier: Enter, Tab, Shift+Tab, F2 and Alt+N all stayed, without a word).
// Shift+Tab from the account code back into Qty, and Shift+Tab on out of it.
TEST_F(OrWindowReachByKeys, TheQuantityOfALineWithoutAnItemLetsTheCashierGoOn) {
    session::Current().site.SiteCode = QStringLiteral("GARPU");
    auto w = OpenWindow();
    ASSERT_TRUE(w->txtQty->isVisible());
    XKeys keys;
    keys.until("the payment code", At("cboPaymentCode")).key("Return")
        .keyUntil("Return", "the slip box", At("txtChargeSlip")).type("AS0000013").key("Return")
        .until("the payee asked", Box("Change Payee Name")).key("Return")
        .until("the particulars", At("txtParticulars")).key("Return")
        .until("the quantity", At("txtQty")).key("Return")
        .until("the account code", At("txtAccountCode")).key("shift+Tab")
        .until("the quantity again", At("txtQty")).key("shift+Tab")
        .until("out of the quantity, backwards", [] { return XKeys::FocusName() != "txtQty"; })
        .until("no box", NoBox());
    EXPECT_EQ(keys.Play(), QString()) << XKeys::FocusName().toStdString();
    EXPECT_EQ(w->txtItemCode->text(), "");
    EXPECT_EQ(w->txtChargeSlip->text(), "AS0000013");
}

// Hospital number 000102, LB and CBC by keys; Enter on the empty account code opens the list of
// account codes, Enter there picks the first: the line's transaction code is still LB (an account
// without a revenue of its own emptied it, as it did when picked by the "..." button).
TEST_F(OrWindowReachByKeys, AnAccountCodePickedFromItsListKeepsTheTransactionCode) {
    auto w = OpenWindow();
    XKeys keys;
    keys.until("the payment code", At("cboPaymentCode")).key("Return")
        .until("the account number", At("txtAccountNum")).type("000102").key("Return")
        .keyUntil("Return", "the patient picked", At("txtTransCode"))
        .type("LB").key("Return")
        .until("the particulars", At("txtParticulars")).key("Return")
        .until("the item code", At("txtItemCode")).type("CBC").key("Return")
        .until("the account code", At("txtAccountCode")).key("Return")
        .until("the list of account codes, its rows shown and the keys in it", &XKeys::ListReady)
        .key("Return")
        .until("the code picked", [&w] { return !QApplication::activeModalWidget() && QApplication::activeWindow() == w.get(); })
        .until("on from the account code", [] { return XKeys::FocusName() == "txtGrossAmount"; });
    EXPECT_EQ(keys.Play(), QString()) << XKeys::FocusName().toStdString();
    EXPECT_FALSE(w->txtAccountCode->text().isEmpty());
    EXPECT_EQ(w->txtTransCode->text(), "LB");
    EXPECT_EQ(w->PaymentLines().line(0).Code, "LB");
}

// Alt and a key that is no access key of the window, sent through the X server, changes no box:
// Alt+V on the payment code (it chose COMPANY PAYMENT), Alt+F Alt+X in the receipt number (it
// became OR000001AFX and was refused). (Cash Amount's Alt+5 Alt+0 is keyed on the tender's walk.)
TEST_F(OrWindowReachByKeys, AltAndAKeyThatIsNoAccessKeyChangesNoBox) {
    auto w = OpenWindow();
    XKeys keys;
    keys.until("the payment code", At("cboPaymentCode")).key("alt+v shift+Tab")
        .until("the receipt number", At("txtRefNum")).key("End alt+f alt+x Tab")
        .until("the payment code again", At("cboPaymentCode"));
    ASSERT_EQ(keys.Play(), QString()) << XKeys::FocusName().toStdString();
    EXPECT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS");
    EXPECT_EQ(w->txtRefNum->text(), "OR000001A");
}

// Refund to Doctors opened from the main window's menu at a site that shows it, two fees tagged,
// Enter on Save: in the process date dialog Enter goes on to Proceed and Enter there proceeds;
// the two fees get their vouchers.
TEST_F(OrWindowReachByKeys, TheProcessDateOfTheDoctorsRefundIsLeftByEnter) {
    session::Current().site.SiteCode = QStringLiteral("WENTAF");
    frmMainCashier main;
    main.resize(1200, 800);
    ASSERT_TRUE(support::ShowActive(main));
    QAction* refund = main.findChild<QAction*>(QStringLiteral("mnuRefundtoDoctors"));
    ASSERT_TRUE(refund && refund->isEnabled());
    refund->trigger();
    auto* w = qobject_cast<frmDoctorsRefund*>(main.KeptWindow(QStringLiteral("frmDoctorsRefund")));
    ASSERT_TRUE(w);
    ASSERT_TRUE(support::BackTo(*w));
    ASSERT_GE(w->PendingRows(), 2);
    w->SelectPendingRow(1);
    w->cmdTag->click();
    w->ToggleTag(2);
    w->cmdSave->setFocus();
    ui::ScriptedBoxes boxes;
    XKeys keys;
    keys.until("Save", At("cmdSave")).key("Return")
        .until("the process date", [] { return QApplication::activeModalWidget() && XKeys::FocusName() == "dtpReportDate"; })
        .key("Return").until("Proceed", At("cmdView")).key("Return")
        .until("the dialog closed", [] { return !QApplication::activeModalWidget(); });
    EXPECT_EQ(keys.Play(), QString()) << XKeys::FocusName().toStdString();
    EXPECT_EQ(boxes.prompts(),
              QStringList{"Refund transactions have been processed and updated: vouchers RF00000001 to RF00000002."});
}

}  // namespace

// From the line's first box to the card's amount by Tab, on each kind of receipt: every box a
// single stop, in the screen's order, the boxes the receipt keeps closed passed over. The
// individual OR of AS0000011 (its slip as the payor), INPATIENT-BILL of 24003 (her own account
// taken from her list by Enter) on its HB line, and COMPANY PAYMENT of C001 on admission 24001,
// 1,200 typed, each Tab from Charge Slip (a line holding its amount goes on from its slip to
// the particulars, past the company's Trans. Code, as Enter does). DEPOSIT for 24003 has no slip box: its amount left
// goes on to Cash Amount, and Shift+Tab from there goes back through the check and the card,
// each box one stop, to the TR box.
TEST_F(OrWindowReachByKeys, EachKindOfReceiptTabsFromItsLineToTheCardOneBoxAtATime) {
    struct Case {
        const char* kind;
        std::function<void(XKeys&)> setUp;  // from the payment code to the line's amount or particulars
        const char* from;                   // the box clicked
        const char* key;
        std::vector<const char*> stops;     // where each key leaves the focus, in turn
    };
    const char* const card[] = {"txtSearch", "cmdSearch", "cboCard", "txtApproval", "dtpCardDate", "txtCardAmount"};
    const auto then = [&card](std::vector<const char*> line) {
        line.insert(line.end(), std::begin(card), std::end(card));
        return line;
    };
    const Case cases[] = {
        {"the OR of a slip",
         [](XKeys& k) {
             k.until("the payment code", At("cboPaymentCode")).key("Return")
                 .until("the hospital number", At("txtAccountNum")).key("Return")
                 .until("the payor", At("txtPatientName")).type("AS0000011").key("Return")
                 .until("the particulars", At("txtParticulars"));
         },
         "txtChargeSlip", "Tab",
         then({"txtParticulars", "txtAccountCode", "optNone", "cboClass", "cmdNext"})},
        {"an in-patient's bill",
         [](XKeys& k) {
             k.until("the payment code", At("cboPaymentCode")).key("i Return")
                 .until("the ID", At("txtIDNum")).type("24003").key("Return")
                 .keyUntil("Return", "the slip box", At("txtChargeSlip")).type("HB").key("Return")
                 .keyUntil("Return", "the amount", At("txtGrossAmount"));
         },
         "txtChargeSlip", "Tab",
         then({"txtParticulars", "txtAccountCode", "txtGrossAmount", "cmdNext"})},
        {"a company's payment",
         [](XKeys& k) {
             k.until("the payment code", At("cboPaymentCode")).key("v Return")
                 .until("the ID", At("txtIDNum")).type("C001").key("Return")
                 .keyUntil("Return", "the slip box", At("txtChargeSlip")).type("24001").key("Return")
                 .keyUntil("Return", "the amount", At("txtGrossAmount")).type("1200");
         },
         "txtChargeSlip", "Tab",
         then({"txtParticulars", "txtGrossAmount", "txtTotalDiscount", "optNone", "cboClass",
               "txtPercent", "txtWTax", "cmdNext", "txtTotalAmount"})},
        {"a deposit",
         [](XKeys& k) {
             k.until("the payment code", At("cboPaymentCode")).key("d Return")
                 .until("the ID", At("txtIDNum")).type("24003").key("Return")
                 .keyUntil("Return", "the amount", At("txtGrossAmount"));
         },
         "txtCashAmount", "shift+Tab",
         {"txtCheckAmount", "dtpCheckDate", "txtCheckNum", "txtDraweeBank", "txtCardAmount", "dtpCardDate",
          "txtApproval", "cboCard", "cmdSearch", "txtSearch"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto w = OpenWindow();
        XKeys keys;
        c.setUp(keys);
        keys.quiet();
        ASSERT_EQ(keys.Play(), QString()) << XKeys::FocusName().toStdString();
        XKeys walk;
        walk.click(QLatin1String(c.from)).until(QLatin1String(c.from), At(QLatin1String(c.from)));
        for (const char* stop : c.stops) walk.key(QLatin1String(c.key)).until(QLatin1String(stop), At(QLatin1String(stop)));
        walk.quiet();
        EXPECT_EQ(walk.Play(), QString()) << XKeys::FocusName().toStdString();
        w.reset();
    }
}
