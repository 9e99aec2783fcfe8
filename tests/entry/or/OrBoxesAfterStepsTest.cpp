// Where a step leaves the cashier in the OR window, by the keys through the X server: a list
// or dialog left by Esc, a message answered, each leaves the line as it was and the keyboard
// in a box it can go on from.

#include "common/frmChange.h"
#include "entry/common/lines/FeeLines.h"
#include "entry/or/frmDataEntry.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "support/Desktop.h"
#include "support/XKeys.h"
#include "../DemoReceiptSession.h"
#include "../ReceiptWindowTest.h"
#include "../DiscountRefusalKeys.h"
#include "../TypedLineKeys.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace {

class OrBoxesTest : public entrytest::WindowTest<frmDataEntry> {
protected:
    void SetUp() override {
        entrytest::WindowTest<frmDataEntry>::SetUp();
        demo_.BindSearchComponents();
        session::Session& s = session::Current();
        SetDemoReceiptSession(s);
        s.CollectionDate = QDate(2026, 12, 12);
        entry::FeeLines().clear();
        frmChange::Instance().setCurChange(rt::Currency());
    }
    static std::function<bool()> FocusIn(const char* name) {
        return [name] { return support::XKeys::FocusName() == QLatin1String(name); };
    }
    static std::function<bool()> Active(const char* name) {
        return [name] {
            QWidget* a = QApplication::activeWindow();
            return a && a->objectName() == QLatin1String(name) && QApplication::focusWidget();
        };
    }
    // COMPANY PAYMENT for C001 by keys, admission 24001 found from "I24001" in the slip box
    // (the in-patients searched: the caller's boxes answer Yes), then Shift+Tab back to Trans.
    // Code.
    static QString KeyCompanyAdmission(frmDataEntry& w) {
        support::XKeys keys;
        keys.until("the payment code", FocusIn("cboPaymentCode"))
            .key("v")
            .until("COMPANY PAYMENT", [&w] { return w.cboPaymentCode->currentText() == QLatin1String("COMPANY PAYMENT"); })
            .keyUntil("Return", "the company box", FocusIn("txtIDNum"))
            .type("C001")
            .keyUntil("Return", "the account", FocusIn("txtAccountNum"))
            .keyUntil("Return", "the company's name", FocusIn("txtPatientName"))
            .keyUntil("Return", "the slip box", FocusIn("txtChargeSlip"))
            .type("I24001")
            .key("Return")
            .until("the particulars", FocusIn("txtParticulars"))
            .key("shift+Tab")
            .until("the code", FocusIn("txtTransCode"))
            .quiet();
        return keys.Play();
    }
};

}  // namespace

// COMPANY PAYMENT, C001, admission 24001, Trans. Code "MD": the doctors' fees list opens; Esc
// leaves it with no fee taken. The line stays the admission's: Admission No. 24001 and the
// line's reference kept, the code box empty and open with the keyboard in it, as after "No
// professional fees found."; HB then makes the admission's hospital-bill line (CP, reference
// 24001). (Esc emptied the Admission No., and HB gave a line with no reference, refused only
// at the save.)
TEST_F(OrBoxesTest, EscOnTheDoctorsFeeListKeepsTheLinesAdmission) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    support::DemoDatabase::CancelAdmissionFeeReceipts();
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);  // Search Inpatient?
    auto w = Open();
    ASSERT_EQ(KeyCompanyAdmission(*w), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString()
                                                  << "; said " << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(w->txtChargeSlip->text(), "24001");
    support::XKeys keys;
    keys.key("ctrl+a")
        .type("MD")
        .key("Return")
        .until("the fee list", Active("frmPF"))
        .key("Escape")
        .until("the code box again", [&w] { return QApplication::activeWindow() == w.get() && w->txtTransCode->hasFocus(); })
        .quiet();
    ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    EXPECT_EQ(w->txtChargeSlip->text(), "24001");
    EXPECT_EQ(w->txtTransCode->text(), "");
    EXPECT_TRUE(w->txtTransCode->isEnabled());
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "24001");
    support::XKeys hb;
    hb.type("HB").key("Return").until("the amount", FocusIn("txtGrossAmount")).quiet();
    ASSERT_EQ(hb.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "24001");
    EXPECT_EQ(w->PaymentLines().line(0).Code, "CP");
    EXPECT_EQ(w->txtChargeSlip->text(), "24001");
}

// The check's and the card's date each take one Tab stop, either way: from Check No. one Tab
// reaches Check Date and the next Check Amount, and back; the same from Approval # through the
// card's Date to Card Amount. (Each date box took three Tabs, one per part, so that an
// approval number typed after counting the stops landed in the card's date.)
TEST_F(OrBoxesTest, EachDateBoxOfTheTenderIsOneTabStop) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    struct Case {
        const char* from;
        const char* keys;
        const char* path[2];
    };
    const Case cases[] = {
        {"txtCheckNum", "Tab", {"dtpCheckDate", "txtCheckAmount"}},
        {"txtCheckAmount", "shift+Tab", {"dtpCheckDate", "txtCheckNum"}},
        {"txtApproval", "Tab", {"dtpCardDate", "txtCardAmount"}},
        {"txtCardAmount", "shift+Tab", {"dtpCardDate", "txtApproval"}},
    };
    ui::ScriptedBoxes boxes;
    auto w = Open();
    support::XKeys start;
    start.until("the payment code", FocusIn("cboPaymentCode")).keyUntil("Return", "the account", FocusIn("txtAccountNum"));
    ASSERT_EQ(start.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.keys);
        support::XKeys keys;
        keys.click(QLatin1String(c.from))
            .until(QLatin1String(c.from), FocusIn(c.from))
            .key(QLatin1String(c.keys))
            .until(QLatin1String(c.path[0]), FocusIn(c.path[0]))
            .key(QLatin1String(c.keys))
            .until(QLatin1String(c.path[1]), FocusIn(c.path[1]))
            .quiet();
        EXPECT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString()
                                          << "; said " << boxes.prompts().join('|').toStdString();
    }
}

// An empty Account Code keeps no cashier. On a line being typed (S1001, LB, CBC) the box
// emptied and Enter offer the account codes; Esc leaves them with the keyboard in the box, and
// Shift+Tab then goes back with nothing opened. On the next line, after Next, the box holds
// nothing to look up: Tab and a click on Cash Tendered go on, and no line is made of it. (The
// list came up on every way out of the box, Esc took the cashier back to it, and a code picked
// made a line of no amount.)
TEST_F(OrBoxesTest, AnEmptyAccountCodeKeepsNoCashier) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    const auto listUp = [] {
        QWidget* m = QApplication::activeModalWidget();
        return m && m->objectName() == QLatin1String("frmSearch") && QApplication::focusWidget();
    };
    const auto leftBox = [](const char* box) {
        return [box] {
            return !QApplication::activeModalWidget() && QApplication::focusWidget() &&
                   support::XKeys::FocusName() != QLatin1String(box);
        };
    };
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);  // a manual charge slip
    auto w = Open();
    support::XKeys typed;
    entrytest::TypedLineKeys(typed, "S1001", "LB", "CBC", true)
        .until("the account code", FocusIn("txtAccountCode"))
        .key("ctrl+a")
        .key("BackSpace")
        .key("Return")
        .until("the account codes", listUp)
        .key("Escape")
        .until("the account code again", FocusIn("txtAccountCode"))
        .key("shift+Tab")
        .until("the box before", leftBox("txtAccountCode"))
        .quiet();
    ASSERT_EQ(typed.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString()
                                       << "; said " << boxes.prompts().join('|').toStdString();
    support::XKeys next;
    next.click("txtAccountCode")
        .until("the account code", FocusIn("txtAccountCode"))
        .type("7")
        .key("Return")
        .until("the amount", FocusIn("txtGrossAmount"))
        .key("alt+n")
        .until("the next line's slip box", FocusIn("txtChargeSlip"))
        .click("txtAccountCode")
        .until("the empty account code", FocusIn("txtAccountCode"))
        .key("Tab")
        .until("the box after", leftBox("txtAccountCode"))
        .click("txtAccountCode")
        .until("the empty account code again", FocusIn("txtAccountCode"))
        .click("txtCashTendered")
        .until("Cash Tendered", FocusIn("txtCashTendered"))
        .quiet();
    ASSERT_EQ(next.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString()
                                      << "; said " << boxes.prompts().join('|').toStdString();
    ASSERT_GE(w->PaymentLines().lineCount(), 1);
    EXPECT_EQ(w->PaymentLines().line(0).Code, "LB");
    EXPECT_EQ(w->PaymentLines().line(0).RefNo, "7");
    for (int r = 1; r < w->PaymentLines().lineCount(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(w->PaymentLines().line(r).Code, "");
        EXPECT_EQ(w->PaymentLines().line(r).RefNo, "");
        EXPECT_EQ(w->PaymentLines().line(r).Amount, rt::Currency());
    }
}

// AS0000002 (480.00), 100 typed as the card amount with no card chosen, then a click on Cash
// Tendered: the card is asked for, and the keyboard goes where the click sent it, so the
// tender typed next is Cash Tendered's (380.00 cash proposed by the click, 500 tendered). (The
// warning put the keyboard back in the card list after the click, and the digits went there.)
TEST_F(OrBoxesTest, TheCardWarningLeavesAClickWhereItWent) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    ui::ScriptedBoxes boxes;
    auto w = Open();
    support::XKeys keys;
    keys.until("the payment code", FocusIn("cboPaymentCode"))
        .keyUntil("Return", "the payor", FocusIn("txtPatientName"))
        .type("AS0000002")
        .key("Return")
        .until("the slip's line", [&w] { return w->txtNetAmount->text() == QLatin1String("480.00"); })
        .click("txtCardAmount")
        .until("Card Amount", FocusIn("txtCardAmount"))
        .type("100")
        .click("txtCashTendered")
        .until("Cash Tendered", FocusIn("txtCashTendered"))
        .key("ctrl+a")
        .type("500")
        .quiet();
    ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Please choose the Card the Card Amount was paid by.")});
    EXPECT_EQ(support::XKeys::FocusName(), "txtCashTendered");
    EXPECT_EQ(w->txtCashAmount->text(), "380.00");
    EXPECT_EQ(w->txtCashTendered->text(), "500");
    EXPECT_EQ(w->cboCard->currentText(), "");
}

// DEPOSIT for admission 24001, its own account (INDIVIDUAL) chosen in the list of its accounts
// (the bill's 1,701.25 proposed), Enter on, and F2 with nothing tendered: the save says the
// payment does not meet the charges, and the keyboard is in Cash Amount, where the payment
// goes, so what is typed next is the cash. (The keyboard stayed in the box F2 was pressed in,
// the account's boxes, and the amount typed next went into the account: "INDIVIDUAL2500".)
TEST_F(OrBoxesTest, ADepositSavedWithNoTenderTakesTheCashierToTheTender) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);  // In Patient Deposit?
    auto w = Open();
    support::XKeys deposit;
    deposit.until("the payment code", FocusIn("cboPaymentCode"))
        .key("d")
        .until("DEPOSIT", [&w] { return w->cboPaymentCode->currentText() == QLatin1String("DEPOSIT"); })
        .keyUntil("Return", "the patient box", FocusIn("txtIDNum"))
        .type("24001")
        .key("Return")
        .until("the patient's accounts", Active("frmPatientsAccount"))
        .key("Return")
        .until("the account taken", [&w] {
            return QApplication::activeWindow() == w.get() && w->txtAccountNum->text() == QLatin1String("INDIVIDUAL");
        })
        .key("Return")
        .until("on from the account", [] { return support::XKeys::FocusName() != QLatin1String("txtAccountNum"); })
        .quiet();
    ASSERT_EQ(deposit.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString()
                                         << "; said " << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(w->txtGrossAmount->text(), "1,701.25");
    boxes.clear();
    support::XKeys save;
    save.key("F2").until("the refusal", [&boxes] { return !boxes.prompts().isEmpty(); }).quiet();
    ASSERT_EQ(save.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("Total Payment should not be greater or lesser than Total Amount Of Charges")});
    EXPECT_EQ(support::XKeys::FocusName(), "txtCashAmount");
    support::XKeys cash;
    cash.key("ctrl+a").type("1701.25").quiet();
    ASSERT_EQ(cash.Play(), QString());
    EXPECT_EQ(w->txtAccountNum->text(), "INDIVIDUAL");
    EXPECT_EQ(w->txtCashAmount->text(), "1701.25");
}

// A typed line of 850.50 (S1001, LB/CBC) and PR0000102 (250.50) applied; the class ED chosen
// and a percent of 80 typed (850.50 x 80 % = 680.40 off leaves 170.10), or, with 80 % typed
// and its discount typed down to 0.00 before the receipt was applied, the class chosen again
// (the percent taken again: 680.40), or its name emptied in the box (no class: the percent
// taken again as well). Each way is refused where it is taken, in the words of a
// Total Discount refused, and the receipt is as it was (the next way is played on it): the
// percent (empty, or 80), the class ED, Total Discount 0.00, the charges 850.50 and the cash
// 600.00 (850.50 - 250.50). Each was taken and only the save refused the receipt.
TEST_F(OrBoxesTest, AClassOrPercentThatLeavesTheTemporaryReceiptsAboveTheChargesIsRefusedThere) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    const entrytest::DiscountSetUp setUps[] = {
        entrytest::PercentLeftSetUp(),
        {true, "cboClass", "80",
         {{"the next class by Down", "Down"},
          {"the next class picked in the list", "list"},
          {"the class chosen again by Enter", "Return"},
          {"the class's name emptied by keys", "emptied"}}},
    };
    for (const entrytest::DiscountSetUp& u : setUps) {
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbYes);  // a manual charge slip
        auto w = Open();
        // The class box clicked; Down twice: ED-EMPLOYEE DISCOUNT (no percent: 0.00 off); Enter
        // opens Percent.
        const auto toPercent = [&w](support::XKeys& keys) -> support::XKeys& {
            return keys.click("cboClass")
                .until("the class", FocusIn("cboClass"))
                .key("Down")
                .key("Down")
                .until("ED", [&w] { return w->cboClass->currentText().startsWith(QLatin1String("ED")); })
                .key("Return")
                .until("the percent", FocusIn("txtPercent"));
        };
        const auto applied = [&w](support::XKeys& keys) -> support::XKeys& {
            return keys.click("txtSearch")
                .until("TR #", FocusIn("txtSearch"))
                .type("PR0000102")
                .key("Return")
                .until("the receipt applied", [&w] { return w->txtTRAmount->text() == QLatin1String("250.50"); })
                .click("txtCashAmount")
                .until("the cash", FocusIn("txtCashAmount"));
        };
        support::XKeys line;
        entrytest::TypedLineKeys(line, "S1001", "LB", "CBC", true)
            .until("the account code", FocusIn("txtAccountCode"))
            .type("7")
            .key("Return")
            .until("the amount", FocusIn("txtGrossAmount"));
        if (!u.classPicked) {
            toPercent(applied(line)).quiet();
        } else {
            toPercent(line)
                .type("80")
                .key("Tab")
                .until("the percent taken", [&w] { return w->txtTotalAmount->text() == QLatin1String("170.10"); })
                .click("txtTotalDiscount")
                .until("Total Discount", FocusIn("txtTotalDiscount"))
                .key("ctrl+a")
                .type("0")
                .key("Tab")
                .until("the discount taken", [&w] { return w->txtTotalAmount->text() == QLatin1String("850.50"); });
            applied(line).click("cboClass").until("the class", FocusIn("cboClass")).quiet();
        }
        ASSERT_EQ(line.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString()
                                          << "; said " << boxes.prompts().join('|').toStdString();
        ASSERT_EQ(w->txtTotalAmount->text(), "850.50");
        ASSERT_EQ(w->txtTRAmount->text(), "250.50");
        entrytest::PlayRefusedDiscountWays(*w, boxes, u, [&w](support::XKeys& step, const QString& keys) {
            if (keys == QLatin1String("list"))
                step.key("alt+Down").until("the list", [&w] { return w->cboClass->view()->isVisible(); }).key("Down").key("Return");
            else if (keys == QLatin1String("emptied")) step.key("ctrl+a").key("BackSpace");
            else step.key(keys);
        });
    }
}
