// The correction windows over the main window, by the keys a cashier presses on the desktop:
// after a save, a close and a message the keyboard is back in a window of the program, and
// the boxes and lists of the windows take the keys where the cashier types them.

#include "CashierDeskTest.h"
#include "support/Desktop.h"
#include "support/XKeys.h"

#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"
#include "shell/frmMainCashier.h"

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace {

class CorrectionWindowsByKeys : public CashierDeskTest {
protected:
    void SetUp() override {
        CashierDeskTest::SetUp();
        if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
        // The head cashier at the desk: the corrections under the supervisor's rights open.
        session::Current().CurrentUser->SetIdentity(QStringLiteral("2001"), QStringLiteral("Jose R. Reyes"),
                                                    QStringLiteral("AS"));
        main_.resize(1200, 800);
        ASSERT_TRUE(support::ShowActive(main_));
        // The OR window open, as all day.
        main_.tlbCashier_ButtonClick(QStringLiteral("ENTRY"));
        ASSERT_NE(main_.DataEntryWindow(), nullptr);
        ASSERT_TRUE(support::BackTo(main_));
    }

    // Keys that open the File menu's item `caption` as the cashier does: Alt+F, Down until
    // the item is the menu's active one, Enter. `done_` turns true once its command returned
    // (the window it opens is modal).
    void FromFileMenu(support::XKeys& keys, const QString& caption) {
        done_ = false;
        QObject::connect(main_.Item(QStringLiteral("mnuFile"))->menu(), &QMenu::triggered, &main_,
                         [this](QAction*) { done_ = true; }, Qt::SingleShotConnection);
        keys.key("alt+f")
            .until("the File menu open", [this] { return VisibleMenu() == main_.Item(QStringLiteral("mnuFile"))->menu(); })
            .keyUntil("Down", caption, [caption] {
                QMenu* menu = VisibleMenu();
                return menu && menu->activeAction() && menu->activeAction()->text() == caption;
            })
            .key("Return");
    }

    static std::function<bool()> ActiveIs(const char* name) {
        return [name] {
            QWidget* w = QApplication::activeWindow();
            return w && w->objectName() == QLatin1String(name);
        };
    }
    static std::function<bool()> At(const char* field) {
        return [field] { return support::XKeys::FocusName() == QLatin1String(field); };
    }
    static std::function<bool()> Box(const QString& text) {
        return [text] {
            auto* b = qobject_cast<QMessageBox*>(QApplication::activeWindow());
            return b && b->text() == text;
        };
    }
    static QMenu* VisibleMenu() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible()) return menu;
        return nullptr;
    }

    // The keyboard is in the program again: Alt+F opens the main window's File menu (Esc
    // closes it again).
    void ExpectAltFOpensTheFileMenu() {
        support::XKeys keys;
        keys.key("alt+f").until("the File menu open",
                                [this] { return VisibleMenu() == main_.Item(QStringLiteral("mnuFile"))->menu(); });
        EXPECT_EQ(keys.Play(), QString()) << "active window " << (QApplication::activeWindow()
                                                                       ? QApplication::activeWindow()->objectName().toStdString()
                                                                       : std::string("(none)"));
        if (QMenu* menu = VisibleMenu()) {
            support::XKeys esc;
            esc.key("Escape").until("the menu closed", [] { return VisibleMenu() == nullptr; });
            (void)esc.Play();
        }
    }

    frmMainCashier main_;
    bool done_ = false;
};

// File > Over Deposit Refund, the refund of TAN's 8,500.00 credit keyed and saved by Alt+S: the
// message said, Enter closes the window, and the keyboard is the main window's again (it was
// nobody's until the window manager's Alt+Tab).
TEST_F(CorrectionWindowsByKeys, AfterAnOverDepositRefundIsSavedTheMainWindowHasTheKeyboard) {
    support::XKeys keys;
    FromFileMenu(keys, QStringLiteral("Over Deposit Refund"));
    keys.until("Over Deposit Refund active", ActiveIs("frmRefund"))
        .until("the number box", At("txtRefNum"))
        .type("OR000901D").key("Return")
        .until("the payment code", At("cboPaymentCode"))
        .key("i")
        .until("the patient", At("txtIDNum"))
        .type("24005").key("Return")
        .until("the patient found", [] { return support::XKeys::FocusName() != QLatin1String("txtIDNum"); })
        .keyUntil("Return", "the refund", At("txtGrossAmount"))
        .type("8500").key("Return")
        .until("the first doctor", At("txtItemCode"))
        .key("alt+s")
        .until("the save said", Box(QStringLiteral("Over Deposit Refund OR000901D has been saved.")))
        .key("Return")
        .until("the window closed", [this] { return done_; });
    ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'OR000901D'")).toInt(), 1);
    ExpectAltFOpensTheFileMenu();
}

// Individual Adjustment from the File menu: the supervisor's password, OR900008A's pharmacy
// line (250.00 of 550.00) taken back, "OR has been Adjusted." answered by Enter: the window
// closes and the keyboard is in the OR window beneath it, where the cashier goes on (it was in
// no window, and the cashier's next Alt+C ran the main window's calculator).
TEST_F(CorrectionWindowsByKeys, AfterAnIndividualAdjustmentTheOrWindowHasTheKeyboard) {
    int calculator = 0;
    QObject::connect(main_.Item(QStringLiteral("mnuCalculator")), &QAction::triggered, [&calculator] { ++calculator; });
    support::XKeys keys;
    keys.key("alt+f")
        .until("the File menu open", [this] { return VisibleMenu() == main_.Item(QStringLiteral("mnuFile"))->menu(); })
        .key("i")
        .until("the supervisor's password", ActiveIs("frmPassword"))
        .until("the user ID", At("txtUserID"))
        .type("2001").key("Return")
        .until("the password", At("txtPassword"))
        .type("supervisor").key("Return")
        .until("the number box of the window", At("txtORNumber"))
        .type("OR900008A").key("Return")
        .until("the list of lines", At("grdDetails"))
        .key("Down").key("space")
        .key("alt+a")
        .until("the question", Box(QStringLiteral("Are you sure you want to adjust these item(s)?")))
        .key("Return")
        .until("the adjustment said", Box(QStringLiteral("OR has been Adjusted.")))
        .key("Return")
        .until("the window closed", [this] {
            return !main_.ChildWindow(QStringLiteral("frmORDetailedCancellation")) && !QApplication::activeModalWidget();
        })
        .until("the keyboard in the OR window", [this] {
            QWidget* f = QApplication::focusWidget();
            return QApplication::activeWindow() == &main_ && f && main_.DataEntryWindow() &&
                   main_.DataEntryWindow()->isAncestorOf(f);
        });
    EXPECT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashORMaster where RefNum = 'OR900008A'")).toDouble(),
                     300.0);
    EXPECT_EQ(calculator, 0);
}

}  // namespace
