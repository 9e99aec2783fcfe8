// A cashier's windows walked by keys: from each window's first focus, Enter (and Tab) reach the
// boxes and buttons the entry needs in their order, with what a cashier types on the way, and
// every dialog the walk opens is answered by keys. One table, one walk per window.

#include "CashierDeskTest.h"
#include "support/AccessKeys.h"
#include "support/Desktop.h"
#include "support/ModalDriver.h"

#include "corrections/frmORDisplay.h"
#include "corrections/frmReceiptAdjustment.h"
#include "corrections/frmRefund.h"
#include "corrections/frmTRPosting.h"
#include "entry/manual/frmManualOREntry.h"
#include "entry/savers/OrReceiptSaver.h"
#include "entry/or/frmDataEntry.h"
#include "entry/pr/frmTemporaryReceipt.h"
#include "platform/db/Recordset.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "reports/dialogs/ReportInputs.h"
#include "shell/dialogs/frmTransaction_UserValidation.h"
#include "platform/ui/ModalDialog.h"
#include "reports/dialogs/frmReportDateShift.h"
#include "reports/dialogs/frmSelectPeriod.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// One key of a walk: the field that must have the focus, what is typed over its text (nothing
// for ""), then the key (Enter or Tab to go on, Space or Enter on a button, a letter to choose
// in a list, Alt and a letter for a button's access key).
struct Step {
    const char* at;
    const char* typed;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;  // Alt for a button's access key
};

struct Walk {
    const char* window;
    std::function<QWidget*()> open;
    std::vector<Step> steps;
    const char* endsAt;     // the focus after the last key; "(none)" when the walk closed the window
    QStringList dialogs;    // the dialogs the walk opened, each answered by keys
    QStringList boxes;      // the messages it showed (each question answered Yes)
    std::function<void()> before = {};  // what the walk needs first (the supervisor logged in)
};

// The steps of three walks up to the next line's empty slip box, after a line keyed and
// Next >>: the OR with a slip typed as the payor, and the PR and manual windows with a payor
// and a slip.
std::vector<Step> OrToTheNextSlip() {
    return {{"cboPaymentCode", "", Qt::Key_Return},
            {"txtAccountNum", "", Qt::Key_Return},
            {"txtPatientName", "AS0000011", Qt::Key_Return},
            {"txtParticulars", "", Qt::Key_Return},
            {"txtAccountCode", "", Qt::Key_Return},
            {"optNone", "", Qt::Key_N, Qt::AltModifier}};
}
std::vector<Step> PrToTheNextSlip() {
    return {{"cboPaymentCode", "", Qt::Key_Return},
            {"txtPatientName", "DELA CRUZ, JUAN", Qt::Key_Return},
            {"txtChargeSlip", "AS0000001", Qt::Key_Return},
            {"txtParticulars", "", Qt::Key_Return},
            {"cboClass", "", Qt::Key_Return},
            {"cmdNext", "", Qt::Key_Return}};
}
std::vector<Step> ManualToTheNextSlip() {
    return {{"cboPaymentCode", "", Qt::Key_Return},
            {"txtPatientName", "TAN, WILLIAM GO", Qt::Key_Return},
            {"txtChargeSlip", "AS0000013", Qt::Key_Return},
            {"txtParticulars", "", Qt::Key_Return},
            // Enter on no class closes Percent and Total Discount, as in the other windows.
            {"cboClass", "", Qt::Key_Return},
            {"cmdNext", "", Qt::Key_Return}};
}
// `first`, then `then`.
std::vector<Step> Then(std::vector<Step> first, const std::vector<Step>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

QString FocusName() {
    QWidget* f = QApplication::focusWidget();
    if (!f) return QStringLiteral("(none)");
    return f->objectName().isEmpty() ? QString::fromLatin1(f->metaObject()->className()) : f->objectName();
}

class KeyboardWalkTest : public CashierDeskTest {
protected:

    OrReceiptSaver saver_;

    // The OR window, saving through the test's saver.
    QWidget* NewOrWindow() {
        auto* w = new frmDataEntry;
        w->setReceiptSaver(&saver_);
        return w;
    }

    // The window shown and active, at the size a cashier's screen gives it.
    static bool ShowForKeys(QWidget& w) {
        w.resize(1100, 700);
        w.show();
        QApplication::setActiveWindow(&w);
        const bool active = QTest::qWaitForWindowActive(&w);
        QApplication::processEvents();
        return active;
    }

    // The steps played on `w`, each from the field it names; `path` takes the fields passed.
    static void Play(QWidget& w, const std::vector<Step>& steps, QStringList& path) {
        for (const Step& step : steps) {
            path << FocusName();
            ASSERT_EQ(FocusName(), QLatin1String(step.at)) << path.join(' ').toStdString();
            QWidget* f = QApplication::focusWidget();
            if (!f) break;
            if (*step.typed) {
                if (auto* box = qobject_cast<QLineEdit*>(f)) box->selectAll();
                QTest::keyClicks(f, QString::fromLatin1(step.typed));
            }
            QTest::keyClick(f, step.key, step.modifiers);
            support::LetAccessKeyClicksFinish();
            if (w.isVisible() && (!QApplication::focusWidget() || QApplication::focusWidget()->window() != &w)) {
                QApplication::setActiveWindow(&w);
                (void)QTest::qWaitForWindowActive(&w);
            }
        }
    }

    // Answers each dialog by the keys its first focus takes: Enter, until it closes.
    static void AnswerByEnter(QDialog& d, QStringList& seen) {
        seen << d.objectName();
        for (int i = 0; i < 6 && d.isVisible(); ++i) {
            QWidget* f = QApplication::focusWidget();
            QTest::keyClick(f && d.isAncestorOf(f) ? f : static_cast<QWidget*>(&d), Qt::Key_Return);
            support::LetAccessKeyClicksFinish();
        }
    }
};

TEST_F(KeyboardWalkTest, EachWindowIsWalkedByKeys) {
    // OR: CASH TRANS by hospital number 000102 (the patient picked in the search list by Enter),
    // LB/CBC on account 7 and Next, an empty department ends the items, 1,000.00 tendered, Save;
    // the details and the change are answered by Enter. PR and manual: the payor, a slip, Next,
    // an empty slip goes to the tender, Save; a slip typed as the payor goes on to its
    // particulars in each of the three. Corrections: the number, the walk to the action
    // and its questions, the supervisor's access code typed. Reports: the date, then View.
    const std::vector<Walk> walks = {
        {"OR",
         [this] { return NewOrWindow(); },
         {{"cboPaymentCode", "", Qt::Key_Return},
          {"txtAccountNum", "000102", Qt::Key_Return},
          {"txtTransCode", "LB", Qt::Key_Return},
          {"txtParticulars", "", Qt::Key_Return},
          {"txtItemCode", "CBC", Qt::Key_Return},
          {"txtAccountCode", "7", Qt::Key_Return},
          {"txtGrossAmount", "", Qt::Key_Return},
          {"txtTotalDiscount", "", Qt::Key_Return},
          {"optNone", "", Qt::Key_Return},
          {"cboClass", "", Qt::Key_Return},
          {"cmdNext", "", Qt::Key_Return},
          {"txtTransCode", "", Qt::Key_Return},
          {"txtCashAmount", "", Qt::Key_Return},
          {"txtCashTendered", "1000", Qt::Key_Return},  // Change only shows the change
          {"cmdSave", "", Qt::Key_Return}},
         "cboPaymentCode", {"frmSearch", "frmReceiptsInfo", "frmChange"}, {}},
        // A slip typed as the payor is on its line: Enter goes on to its particulars, not back
        // to the line's slip box. Next and Save by their access keys (the discount options
        // "None" and "Senior Citizen" held N and S as well: Alt only moved the focus).
        {"OR, a slip as the payor, Alt+N and Alt+S",
         [this] { return NewOrWindow(); },
         Then(OrToTheNextSlip(),
              {{"txtChargeSlip", "", Qt::Key_Return},
          {"txtCashAmount", "", Qt::Key_Return},
               {"txtCashTendered", "1000", Qt::Key_S, Qt::AltModifier}}),
         "cboPaymentCode", {"frmReceiptsInfo", "frmChange"}, {}},
        {"PR", [] { return new frmTemporaryReceipt; },
         Then(PrToTheNextSlip(),
              {{"txtChargeSlip", "", Qt::Key_Return},
               {"txtCashAmount", "", Qt::Key_Return},
               {"txtCashTendered", "", Qt::Key_Return},
               {"cmdSave", "", Qt::Key_Return}}),
         "cboPaymentCode", {"frmReportViewervbModal"}, {"Change Payee Name from [DELA CRUZ, JUAN] to [SANTOS, ANA L.]?"}},
        {"PR, Alt+N and Alt+S",
         [] { return new frmTemporaryReceipt; },
         {{"cboPaymentCode", "", Qt::Key_Return},
          {"txtPatientName", "DELA CRUZ, JUAN", Qt::Key_Return},
          {"txtChargeSlip", "AS0000002", Qt::Key_Return},
          {"txtParticulars", "", Qt::Key_Return},
          {"cboClass", "", Qt::Key_N, Qt::AltModifier},
          {"txtChargeSlip", "", Qt::Key_Return},
          {"txtCashAmount", "", Qt::Key_Return},
          {"txtCashTendered", "", Qt::Key_S, Qt::AltModifier}},
         "cboPaymentCode", {"frmReportViewervbModal"}, {"Change Payee Name from [DELA CRUZ, JUAN] to [REYES, MARIO P.]?"}},
        {"manual", [] { return new frmManualOREntry; },
         Then(ManualToTheNextSlip(),
              {{"txtChargeSlip", "", Qt::Key_Return},
               {"txtCashAmount", "", Qt::Key_Return},
               {"txtCashTendered", "", Qt::Key_Return},
               {"cmdSave", "", Qt::Key_Return}}),
         "cboPaymentCode", {}, {"Change Payee Name from [TAN, WILLIAM GO] to [TAN, WILLIAM G.]?"}},
        {"PR, a slip as the payor", [] { return new frmTemporaryReceipt; },
         {{"cboPaymentCode", "", Qt::Key_Return},
          {"txtPatientName", "AS0000012", Qt::Key_Return},
          {"txtParticulars", "", Qt::Key_Return},
          {"cboClass", "", Qt::Key_Return},
          {"cmdNext", "", Qt::Key_Return},
          {"txtChargeSlip", "", Qt::Key_Return},
          {"txtCashAmount", "", Qt::Key_Return},
          {"txtCashTendered", "", Qt::Key_Return},
          {"cmdSave", "", Qt::Key_Return}},
         "cboPaymentCode", {"frmReportViewervbModal"}, {}},
        {"manual, a slip as the payor", [] { return new frmManualOREntry; },
         {{"cboPaymentCode", "", Qt::Key_Return},
          {"txtPatientName", "AS0000003", Qt::Key_Return},
          {"txtParticulars", "", Qt::Key_Return},
          {"cboClass", "", Qt::Key_Return},
          {"cmdNext", "", Qt::Key_Return},
          {"txtChargeSlip", "", Qt::Key_Return},
          {"txtCashAmount", "", Qt::Key_Return},
          {"txtCashTendered", "", Qt::Key_Return},
          {"cmdSave", "", Qt::Key_Return}},
         "cboPaymentCode", {}, {}},
        {"adjustment", [] { return new frmReceiptAdjustment; },
         {{"txtRefNum", "OR900007A", Qt::Key_Return},
          {"txtEntry", "", Qt::Key_F1},
          {"txtEntry", "", Qt::Key_Tab},
          {"cmdSave", "", Qt::Key_Return}},
         "(none)", {"frmReceiptDetails"}, {"Refund has been posted and receipt has been updated."}},
        {"TR posting", [] { return new frmTRPosting; },
         {{"txtPRNumber", "PR0000101", Qt::Key_Return},
          {"txtORNumber", "", Qt::Key_Return},
          {"grdDetails", "", Qt::Key_Return},
          {"cmdCancel", "", Qt::Key_Return}},
         "(none)", {}, {"This will POST the receipt. Do you want to proceed?"}},
        {"over-deposit refund", [] { return new frmRefund; },
         {{"txtRefNum", "OR0000091", Qt::Key_Return},
          {"cboPaymentCode", "", Qt::Key_I},
          {"txtIDNum", "TAN", Qt::Key_Return},
          {"txtPatientName", "", Qt::Key_Return},
          {"txtGrossAmount", "1,000", Qt::Key_Return},
          {"txtItemCode", "D001", Qt::Key_Return},
          {"txtPFAmount", "300", Qt::Key_Return},
          {"txtWTax", "", Qt::Key_Return},
          {"txtItemCode", "", Qt::Key_S, Qt::AltModifier}},
         // The patient's list; Alt+S from the empty doctor's code opens no doctors' list. The
         // number typed short is written in the series' one form.
         "(none)", {"SearchWindow"}, {"Over Deposit Refund OR000091A has been saved."}},
        {"report date", [] { return new frmSelectPeriod(frmSelectPeriod::Kind::Date, ReportInputs::FromShared()); },
         {{"dtpReportDate", "", Qt::Key_Return},
          {"cmdView", "", Qt::Key_Return}},
         "(none)", {}, {}},
        {"report date and shift", [] { return new frmReportDateShift(ReportInputs::FromShared()); },
         {{"dtpReportDate", "", Qt::Key_Return},
          {"QRadioButton", "", Qt::Key_Return},
          {"txtCollectorID", "", Qt::Key_Return},
          {"QRadioButton", "", Qt::Key_Return},
          {"chkDetail", "", Qt::Key_Return},
          {"cmdView", "", Qt::Key_Return}},
         "(none)", {}, {}},
        {"TR posting by Tab", [] { return new frmTRPosting; },
         {{"txtPRNumber", "PR0000102", Qt::Key_Tab},
          {"txtORNumber", "", Qt::Key_Tab},
          {"grdDetails", "", Qt::Key_Tab},
          {"cmdCancel", "", Qt::Key_Space}},
         "(none)", {}, {"This will POST the receipt. Do you want to proceed?"}},
        {"report date and shift by Tab", [] { return new frmReportDateShift(ReportInputs::FromShared()); },
         {{"dtpReportDate", "", Qt::Key_Tab},
          {"dtpReportDate", "", Qt::Key_Tab},
          {"dtpReportDate", "", Qt::Key_Tab},
          {"QRadioButton", "", Qt::Key_Tab},
          {"txtCollectorID", "", Qt::Key_Tab},
          {"QRadioButton", "", Qt::Key_Tab},
          {"chkDetail", "", Qt::Key_Tab},
          {"cmdView", "", Qt::Key_Space}},
         "(none)", {}, {}},
        {"cancellation",
         [] {
             corrections::CorrectionServices services;
             // The supervisor's check as the main window asks it: a dialog answered by keys.
             services.askAccessCode = [] {
                 frmTransaction_UserValidation validation;
                 ui::ExecModal(validation);
                 return session::Current().SupervisorID.trimmed();
             };
             services.userRights = [] { return QStringLiteral("AS"); };
             return new frmORDisplay(services);
         },
         {{"txtORNumber", "OR900003A", Qt::Key_Return},
          {"txtReceivedFrom", "", Qt::Key_Return},
          {"txtCutOffDate", "", Qt::Key_Return},
          {"grdDetails", "", Qt::Key_Return},
          {"txtReasonForORCancellation", "DUPLICATE PAYMENT", Qt::Key_Return},
          {"cmdCancel", "", Qt::Key_Return}},
         "(none)", {"frmTransaction_UserValidation"},
         {"This will CANCEL the receipt. Do you want to proceed?", "OR has been CANCELLED."},
         [] {
             session::Current().CurrentUser->SetIdentity(QStringLiteral("2001"), QStringLiteral("Supervisor"),
                                                         QStringLiteral("A"));
         }},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.window);
        ui::ScriptedBoxes boxes;
        for (int i = 0; i < 8; ++i) boxes.answer(ui::vbYes);
        ModalDriver dialogs;
        QStringList seen;
        for (int i = 0; i < 8; ++i) dialogs.then([&seen](QDialog& d) { AnswerByEnter(d, seen); });
        // The supervisor types the access code where the focus is, then Enter.
        dialogs.On(QStringLiteral("frmTransaction_UserValidation"), [&seen](QWidget* d) {
            seen << d->objectName();
            for (const char* typed : {"2001", "2468"}) {
                QTest::keyClicks(QApplication::focusWidget(), QLatin1String(typed));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                support::LetAccessKeyClicksFinish();
            }
            if (d->isVisible()) AnswerByEnter(*static_cast<QDialog*>(d), seen);
        });
        if (walk.before) walk.before();
        std::unique_ptr<QWidget> w(walk.open());
        ASSERT_TRUE(ShowForKeys(*w));
        QStringList path;
        ASSERT_NO_FATAL_FAILURE(Play(*w, walk.steps, path));
        path << FocusName();
        EXPECT_EQ(FocusName(), QLatin1String(walk.endsAt)) << path.join(' ').toStdString();
        EXPECT_EQ(seen, walk.dialogs) << path.join(' ').toStdString();
        EXPECT_EQ(boxes.prompts(), walk.boxes) << path.join(' ').toStdString();
    }
    // The ORs and the PRs the walks saved (the OR then cancelled is another, OR900003A).
    db::Recordset rs = session::Current().Db.Execute(QStringLiteral(
        "select count(*) as n from billing..tbCashORMaster "
        "where RefNum in ('OR000001A', 'OR000002A', 'PR0000001A', 'PR0000002A')"));
    EXPECT_EQ(rs.Number(QStringLiteral("n")), 4);
}

// A line keyed and Next >> by keys: the next line's Charge Slip has the focus, empty. Left by a
// click on another box (the caption "TR #" of the OR and manual windows, the payor's box of the
// temporary receipt), the focus stays where the click put it and what is typed next goes there,
// Cash Amount keeping its text (the empty slip ended the line entry and sent the focus on to
// Cash Amount, which took the typing: "0000101" of PR0000101). Enter and Tab end the line entry
// on Cash Amount; Shift+Tab goes back to the box before the slip box (the account name of the
// OR window, the payor of the others), where it went to Cash Amount as well.
TEST_F(KeyboardWalkTest, AnEmptySlipBoxAfterNextIsLeftWhereTheCashierSendsTheFocus) {
    struct Window {
        const char* name;
        std::function<QWidget*()> open;
        std::vector<Step> toNextSlip;  // from the first focus to the next line's empty slip box
        const char* clicked;           // the box a click goes to (a frame's caption: its box)
        const char* back;              // where Shift+Tab goes
    };
    const std::vector<Window> windows = {
        {"OR", [this] { return NewOrWindow(); }, OrToTheNextSlip(), "txtSearch", "txtAccountName"},
        {"PR", [] { return new frmTemporaryReceipt; }, PrToTheNextSlip(), "txtPatientName", "txtPatientName"},
        {"manual", [] { return new frmManualOREntry; }, ManualToTheNextSlip(), "txtSearch", "txtPatientName"},
    };
    enum class Leave { Click, Enter, Tab, ShiftTab };
    const struct {
        Leave how;
        const char* name;
    } leaves[] = {{Leave::Click, "a click"}, {Leave::Enter, "Enter"}, {Leave::Tab, "Tab"}, {Leave::ShiftTab, "Shift+Tab"}};

    for (const Window& window : windows) {
        for (const auto& leave : leaves) {
            SCOPED_TRACE(std::string(window.name) + ", left by " + leave.name);
            ui::ScriptedBoxes boxes;
            boxes.answer(ui::vbYes);  // the payee named by the slip
            ModalDriver dialogs;
            std::unique_ptr<QWidget> w(window.open());
            ASSERT_TRUE(ShowForKeys(*w));
            QStringList path;
            ASSERT_NO_FATAL_FAILURE(Play(*w, window.toNextSlip, path));
            ASSERT_EQ(FocusName(), "txtChargeSlip") << path.join(' ').toStdString();
            auto* slip = w->findChild<QLineEdit*>(QStringLiteral("txtChargeSlip"));
            auto* cash = w->findChild<QLineEdit*>(QStringLiteral("txtCashAmount"));
            ASSERT_TRUE(slip && cash);
            ASSERT_EQ(slip->text(), "");
            const QString cashBefore = cash->text();
            boxes.clear();

            if (leave.how == Leave::Click) {
                auto* box = w->findChild<QLineEdit*>(QLatin1String(window.clicked));
                ASSERT_TRUE(box);
                // The "TR #" frame's caption, or the box itself.
                QWidget* target = box->parentWidget()->focusProxy() == box ? box->parentWidget() : box;
                QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(12, 4));
                support::LetAccessKeyClicksFinish();
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("PR0000101"));
                EXPECT_TRUE(support::WaitUntil([box] { return box->text().contains(QLatin1String("PR0000101")); }));
                EXPECT_EQ(FocusName(), QLatin1String(window.clicked));
                EXPECT_TRUE(box->text().contains(QLatin1String("PR0000101"))) << box->text().toStdString();
                EXPECT_EQ(cash->text(), cashBefore);
            } else {
                const Qt::Key key = leave.how == Leave::Enter ? Qt::Key_Return : Qt::Key_Tab;
                const Qt::KeyboardModifiers mods =
                    leave.how == Leave::ShiftTab ? Qt::KeyboardModifiers(Qt::ShiftModifier) : Qt::NoModifier;
                QTest::keyClick(slip, key, mods);
                support::LetAccessKeyClicksFinish();
                EXPECT_EQ(FocusName(), leave.how == Leave::ShiftTab ? QLatin1String(window.back)
                                                                     : QLatin1String("txtCashAmount"));
            }
            EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
            EXPECT_TRUE(dialogs.Seen().isEmpty());
        }
    }
}

}  // namespace
