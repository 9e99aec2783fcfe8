// The correction windows over the main window, by the keys a cashier presses on the desktop:
// after a save, a close and a message the keyboard is back in a window of the program, and
// the boxes and lists of the windows take the keys where the cashier types them.

#include "CashierDeskTest.h"
#include "support/Desktop.h"
#include "support/XKeys.h"

#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"
#include "creditmemo/frmCreditMemo.h"
#include "creditmemo/frmPostedOR.h"
#include "shell/dialogs/frmTransaction_UserValidation.h"
#include "shell/frmMainCashier.h"
#include "platform/ui/ModalDialog.h"

#include <QAction>
#include <QApplication>
#include <QTreeWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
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
        main_.SetCurrentUserRights(QStringLiteral("AS"));
        main_.resize(1200, 800);
        ASSERT_TRUE(support::ShowActive(main_));
        // The OR window open, as all day.
        main_.tlbCashier_ButtonClick(QStringLiteral("ENTRY"));
        ASSERT_NE(main_.DataEntryWindow(), nullptr);
        ASSERT_TRUE(support::BackTo(main_));
    }

    // Keys that open the File menu's item `caption` (without its access-key mark) as the cashier
    // does: Alt+F, Down until the item is the menu's active one, Enter. `done_` turns true once
    // its command returned (the window it opens is modal).
    void FromFileMenu(support::XKeys& keys, const QString& caption) {
        done_ = false;
        QObject::connect(main_.Item(QStringLiteral("mnuFile"))->menu(), &QMenu::triggered, &main_,
                         [this](QAction*) { done_ = true; }, Qt::SingleShotConnection);
        keys.key("alt+f")
            .until("the File menu open", [this] { return VisibleMenu() == main_.Item(QStringLiteral("mnuFile"))->menu(); })
            .keyUntil("Down", caption, [caption] {
                QMenu* menu = VisibleMenu();
                return menu && menu->activeAction() && menu->activeAction()->text().remove(QLatin1Char('&')) == caption;
            })
            .key("Return");
    }

    // Keys that open Individual Adjustment from the File menu as the cashier does: Alt+F, I, the
    // supervisor's user ID and password; the window's number box then has the keyboard.
    void OpenIndividualAdjustment(support::XKeys& keys) {
        keys.key("alt+f")
            .until("the File menu open", [this] { return VisibleMenu() == main_.Item(QStringLiteral("mnuFile"))->menu(); })
            .key("i")
            .until("the supervisor's password", ActiveIs("frmPassword"))
            .until("the user ID", At("txtUserID"))
            .type("2001").key("Return")
            .until("the password", At("txtPassword"))
            .type("supervisor").key("Return")
            .until("the number box of the window", At("txtORNumber"));
    }

    // The Access Code Entry a Yes brought up answered by the keys: the head cashier's user ID
    // 2001 and `code`, each with Enter.
    static support::XKeys& AccessCode(support::XKeys& keys, const char* code) {
        return keys.until("the access code", ActiveIs("frmTransaction_UserValidation"))
            .until("the user box", At("txtUserID"))
            .type("2001").key("Return")
            .until("the code box", At("txtAccessCode"))
            .type(QLatin1String(code)).key("Return");
    }

    // Runs the main window's command `item` from its event loop (the window it opens is
    // modal); `done_` turns true once it returned.
    void Run(const char* item) {
        done_ = false;
        QTimer::singleShot(0, &main_, [this, item] {
            main_.Item(QLatin1String(item))->trigger();
            done_ = true;
        });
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
    // What the screen shows: the active window (a box's text) and the focus.
    static QString Showing() {
        QWidget* a = QApplication::activeWindow();
        auto* b = qobject_cast<QMessageBox*>(a);
        QString text = QStringLiteral("active ") + (a ? a->objectName() : QStringLiteral("(none)"));
        if (b) text += QStringLiteral(" \"") + b->text() + QLatin1Char('"');
        if (QWidget* m = QApplication::activeModalWidget()) text += QStringLiteral(", modal ") + m->objectName();
        text += QStringLiteral(", focus ") + support::XKeys::FocusName();
        if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget())) text += QStringLiteral(" \"") + e->text() + QLatin1Char('"');
        return text;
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
        .type("OR000901A").key("Return")
        .until("the payment code", At("cboPaymentCode"))
        .key("i")
        .until("the patient", At("txtIDNum"))
        .type("24005").key("Return")
        .until("the patient found", [] { return support::XKeys::FocusName() != QLatin1String("txtIDNum"); })
        .keyUntil("Return", "the refund", At("txtGrossAmount"))
        .type("8500").key("Return")
        .until("the first doctor", At("txtItemCode"))
        .key("alt+s")
        .until("the save said", Box(QStringLiteral("Over Deposit Refund OR000901A has been saved.")))
        .key("Return")
        .until("the window closed", [this] { return done_; });
    ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'OR000901A'")).toInt(), 1);
    ExpectAltFOpensTheFileMenu();
}

// Two over-deposit refunds in a row, by keys, under the numbers the OR window offers: the first
// by Save/Next, the second by Alt+S. Each takes its number from the cashier's main series and
// moves its counter, so the OR window beneath then offers the number after both (it went on
// offering the first refund's number, and its save refused it as used). On the way: the empty
// refund box is left by Tab without a word (its message came at every leave), and the second
// refund saved with no number says so and puts the keyboard in the number box (it stayed in
// the doctor's box, where the number typed next went).
TEST_F(CorrectionWindowsByKeys, OverDepositRefundsTakeTheirNumbersFromTheOrSeries) {
    auto* orNumber = main_.DataEntryWindow()->findChild<QLineEdit*>(QStringLiteral("txtRefNum"));
    ASSERT_NE(orNumber, nullptr);
    ASSERT_EQ(orNumber->text(), QStringLiteral("OR000001A"));
    auto refund = [](support::XKeys& keys, const char* number) {
        keys.until("the number box", At("txtRefNum"))
            .type(number).key("Return")
            .until("the payment code", At("cboPaymentCode"))
            .key("i")
            .until("the patient", At("txtIDNum"))
            .type("24005").key("Return")
            .until("the patient found", [] { return support::XKeys::FocusName() != QLatin1String("txtIDNum"); })
            .keyUntil("Return", "the refund", At("txtGrossAmount"))
            .key("Tab")
            .until("the empty refund left", At("txtItemCode"))
            .key("shift+Tab")
            .until("back in the refund", At("txtGrossAmount"))
            .type("100").key("Return")
            .until("the first doctor", At("txtItemCode"));
    };
    support::XKeys keys;
    FromFileMenu(keys, QStringLiteral("Over Deposit Refund"));
    keys.until("Over Deposit Refund active", ActiveIs("frmRefund"));
    refund(keys, "OR000001A");
    keys.key("alt+n")
        .until("the first saved", Box(QStringLiteral("Over Deposit Refund OR000001A has been saved.")))
        .key("Return");
    refund(keys, "");
    keys.key("alt+s")
        .until("the number asked", Box(QStringLiteral("Please type the OR Number of the refund.")))
        .key("Return")
        .until("the number box", At("txtRefNum"))
        .type("OR000002A")
        .key("alt+s")
        .until("the second saved", Box(QStringLiteral("Over Deposit Refund OR000002A has been saved.")))
        .key("Return")
        .until("the window closed", [this] { return done_; })
        .until("the OR window offering the next number", [orNumber] { return orNumber->text() == QLatin1String("OR000003A"); });
    ASSERT_EQ(keys.Play(), QString()) << Showing().toStdString() << ", the OR window offers "
                                      << orNumber->text().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum in ('OR000001A', 'OR000002A') "
                                    "and TransCode = 'DO'")).toInt(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select ORNumber from billing..tbCashReceiptTerminal where TerminalID = '2001'")).toInt(), 3);
    EXPECT_EQ(session::Current().NextORNumber, 3);
}

// The File menu's items by their letters, as a cashier who knows them types: Alt+F then the
// item's letter opens its window (the letter did nothing, or went to the first item that had
// it), and its close key closes it again.
TEST_F(CorrectionWindowsByKeys, TheFileMenusLettersOpenTheirWindows) {
    const struct {
        const char* letter;
        const char* window;
        const char* close;
    } cases[] = {{"o", "frmRefund", "alt+e"},
                 {"n", "frmORDisplay", "Escape"},
                 {"q", "frmReceiptInquiry", "Escape"},
                 {"r", "frmReceiptEntry", "Escape"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        support::XKeys keys;
        keys.key("alt+f")
            .until("the File menu open", [this] { return VisibleMenu() == main_.Item(QStringLiteral("mnuFile"))->menu(); })
            .key(QLatin1String(c.letter))
            .until(QLatin1String(c.window), ActiveIs(c.window))
            .keyUntil(QLatin1String(c.close), "the window closed", [] { return QApplication::activeModalWidget() == nullptr; })
            .until("the main window active", [this] { return QApplication::activeWindow() == &main_; });
        EXPECT_EQ(keys.Play(), QString()) << Showing().toStdString();
    }
}

// The over-deposit refund's payment code picked from its list by keys, a code chosen before or
// not: the list opened (Alt+Down, F4 or a click), moved on by the arrows or not, and
// Enter picks the entry as in every other list: the list closes, the entry is the payment code
// and the keyboard goes on to the patient.
TEST_F(CorrectionWindowsByKeys, EnterPicksTheRefundsPaymentCodeFromItsList) {
    const struct {
        const char* before;  // the keys in the list before it is opened
        const char* opens;
        const char* downs;
        const char* picked;
    } cases[] = {{"", "alt+Down", "", "IN PATIENT BILL"}, {"", "F4", "Down", "OPD BILL"},
                 {"o shift+Tab", "click", "Up", "IN PATIENT BILL"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opens);
        QComboBox* code = nullptr;
        QString picked;
        support::XKeys keys;
        FromFileMenu(keys, QStringLiteral("Over Deposit Refund"));
        keys.until("Over Deposit Refund active", ActiveIs("frmRefund"))
            .until("the number box", At("txtRefNum"))
            .type("OR000901A").key("Return")
            .until("the payment code", [&code] {
                code = QApplication::activeWindow()->findChild<QComboBox*>(QStringLiteral("cboPaymentCode"));
                return support::XKeys::FocusName() == QLatin1String("cboPaymentCode");
            });
        for (const QString& k : QString::fromLatin1(c.before).split(QLatin1Char(' '), Qt::SkipEmptyParts)) keys.key(k);
        if (*c.before) keys.until("back in the payment code", At("cboPaymentCode"));
        if (QByteArray(c.opens) == "click") keys.click(QStringLiteral("cboPaymentCode"));
        else keys.key(QLatin1String(c.opens));
        keys.until("the list open", [] { return QApplication::activePopupWidget() != nullptr; });
        for (const QString& down : QString::fromLatin1(c.downs).split(QLatin1Char(' '), Qt::SkipEmptyParts)) keys.key(down);
        keys.key("Return")
            .until("the list closed", [] { return QApplication::activePopupWidget() == nullptr; })
            .until("the patient", [&code, &picked] {
                picked = code ? code->currentText() : QString();
                return support::XKeys::FocusName() == QLatin1String("txtIDNum");
            })
            .key("alt+e")
            .until("the window closed", [this] { return done_; });
        EXPECT_EQ(keys.Play(), QString()) << Showing().toStdString();
        EXPECT_EQ(picked, QLatin1String(c.picked));
        EXPECT_EQ(session::Current().CurrentPaymentCode, QString(QLatin1Char(c.picked[0])));
    }
}

// Individual Adjustment from the File menu: the supervisor's password, OR900008A's pharmacy
// line (250.00 of 550.00) taken back, "OR has been Adjusted." answered by Enter: the window
// closes and the keyboard is in the OR window beneath it, where the cashier goes on (it was in
// no window, and the cashier's next Alt+C ran the main window's calculator).
TEST_F(CorrectionWindowsByKeys, AfterAnIndividualAdjustmentTheOrWindowHasTheKeyboard) {
    int calculator = 0;
    QObject::connect(main_.Item(QStringLiteral("mnuCalculator")), &QAction::triggered, [&calculator] { ++calculator; });
    support::XKeys keys;
    OpenIndividualAdjustment(keys);
    keys.type("OR900008A").key("Return")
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

// Individual Adjustment: Select All ticked on one receipt's lines goes with that receipt: the
// next receipt loaded shows its lines unticked and Select All unticked (it stayed ticked over
// lines none of which was).
TEST_F(CorrectionWindowsByKeys, SelectAllGoesWithTheReceiptItTicked) {
    // Select All as `ticked`, and the window's lines as `lines` ticked (-1: any).
    const auto shown = [this](bool ticked, int lines) {
        return [this, ticked, lines] {
            QMdiSubWindow* sub = main_.ChildWindow(QStringLiteral("frmORDetailedCancellation"));
            auto* all = sub ? sub->findChild<QCheckBox*>(QStringLiteral("chkSelectAll")) : nullptr;
            auto* grid = sub ? sub->findChild<QTreeWidget*>(QStringLiteral("grdDetails")) : nullptr;
            if (!all || !grid || all->isChecked() != ticked || grid->topLevelItemCount() == 0) return false;
            int on = 0;
            for (int i = 0; i < grid->topLevelItemCount(); ++i) on += grid->topLevelItem(i)->checkState(0) == Qt::Checked;
            return lines < 0 || on == lines;
        };
    };
    support::XKeys keys;
    OpenIndividualAdjustment(keys);
    keys.type("OR900008A").key("Return")
        .until("the list of lines", At("grdDetails"))
        .click("chkSelectAll")
        .until("every line ticked", shown(true, -1))
        .click("txtORNumber")
        .until("the number box", At("txtORNumber"))
        .key("ctrl+a").type("OR900003A").key("Return")
        .until("the next receipt's lines", At("grdDetails"))
        .until("its lines and Select All unticked", shown(false, 0))
        .key("alt+c")
        .until("the window closed", [this] { return !main_.ChildWindow(QStringLiteral("frmORDetailedCancellation")); });
    EXPECT_EQ(keys.Play(), QString()) << Showing().toStdString();
}

// Individual Adjustment: a number not on file left by a click on Select All is said and the
// number box keeps the keyboard (it stayed on Select All); Alt+A with no line ticked asks, then
// says nothing is tagged, writes nothing and leaves the window open on its lines (it closed
// the window without a word).
TEST_F(CorrectionWindowsByKeys, IndividualAdjustmentKeepsTheCashierWhereTheFaultIs) {
    const QString reversals = QStringLiteral("select count(*) from billing..tbCashReversal where RefNum = 'OR900008A'");
    const QString before = Scalar(reversals);
    support::XKeys keys;
    OpenIndividualAdjustment(keys);
    keys.type("OR777777A")
        .click("chkSelectAll")
        .until("the number refused", Box(QStringLiteral("Receipt OR777777A not found on file.")))
        .key("Return")
        .until("the number box again", At("txtORNumber"))
        .key("ctrl+a").type("OR900008A").key("Return")
        .until("the list of lines", At("grdDetails"))
        .key("alt+a")
        .until("the question", Box(QStringLiteral("Are you sure you want to adjust these item(s)?")))
        .key("Return")
        .until("nothing tagged said", Box(QStringLiteral("No item is tagged for adjustment.")))
        .key("Return")
        .until("back on the lines", At("grdDetails"))
        .key("alt+c")
        .until("the window closed", [this] { return !main_.ChildWindow(QStringLiteral("frmORDetailedCancellation")); });
    EXPECT_EQ(keys.Play(), QString()) << Showing().toStdString();
    EXPECT_EQ(Scalar(reversals), before);
}

// OR Cancellation of an earlier day's receipt by keys: the supervisor's question and access
// code; Alt+O without a reason says so and leaves the cashier in the reason box (the focus went
// to the lines); the reason typed while the lines have the focus goes to the reason box (it was
// lost). Cancelled, the window closes and the OR window has the keyboard.
TEST_F(CorrectionWindowsByKeys, TheCancellationTakesTheReasonWhereTheCashierTypesIt) {
    const QString question = QStringLiteral("Receipt already posted. Do you want to proceed with supervisor rights?");
    support::XKeys keys;
    FromFileMenu(keys, QStringLiteral("Receipt Cancellation"));
    keys.until("OR Cancellation active", ActiveIs("frmORDisplay"))
        .until("the number box", At("txtORNumber"))
        .type("900001A").key("Return")
        .until("the question", Box(question))
        // Yes; the access code of the head cashier.
        .key("alt+y");
    AccessCode(keys, "2468")
        .until("the receipt loaded", [] {
            QWidget* w = QApplication::activeWindow();
            return w && w->objectName() == QLatin1String("frmORDisplay") &&
                   support::XKeys::FocusName() != QLatin1String("txtORNumber");
        })
        .keyUntil("Tab", "the lines", At("grdDetails"))
        // No reason yet: said, and the reason box has the keyboard.
        .key("alt+o")
        .until("the reason asked", Box(QStringLiteral("Please provide Reason for OR cancellation.")))
        .key("Return")
        .until("the reason box", At("txtReasonForORCancellation"))
        // Typed while the lines have the focus: the reason.
        .key("shift+Tab")
        .until("the lines again", At("grdDetails"))
        .type("WRONG PAYOR")
        .until("the reason typed", [] {
            auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return e && e->objectName() == QLatin1String("txtReasonForORCancellation") && e->text() == QLatin1String("WRONG PAYOR");
        })
        .key("alt+o")
        .until("the cashier's word asked", Box(QStringLiteral("This will CANCEL the receipt. Do you want to proceed?")))
        .key("alt+y");
    AccessCode(keys, "2468")
        .until("the cancellation said", Box(QStringLiteral("OR has been CANCELLED.")))
        .key("Return")
        .until("the window closed", [this] { return done_; })
        .until("the keyboard in the OR window", [this] {
            QWidget* f = QApplication::focusWidget();
            return QApplication::activeWindow() == &main_ && f && main_.DataEntryWindow() &&
                   main_.DataEntryWindow()->isAncestorOf(f);
        });
    ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select Status from billing..tbCashORMaster where RefNum = 'OR900001A'")), QStringLiteral("C"));
    EXPECT_EQ(Scalar(QStringLiteral("select Reason from billing..tbCashCancelledOR where Refnum = 'OR900001A'")),
              QStringLiteral("WRONG PAYOR"));
}

// OR Cancellation, the reason typed straight after the number's Enter, in one run of keys as
// fast as the desktop keys type. An earlier day's receipt: the reason's letters (its Y and N, its
// spaces) do not answer the supervisor's question, nor reach the access code; the question is
// answered by the cashier's own "y", and the reason box then holds the whole reason (the
// question came up among the letters and took them: "y" answered it, the rest went into User
// Code). The day's own receipt: the reason typed on while the focus passes the locked header
// boxes is the reason too (it was lost there). The cashier goes on typing after it. A receipt not
// on file: its box is answered by the cashier's Enter, and the number box keeps the number (the
// reason's space answered the box and the rest went into the number).
TEST_F(CorrectionWindowsByKeys, AReasonTypedAheadIsTheReason) {
    const QString question = QStringLiteral("Receipt already posted. Do you want to proceed with supervisor rights?");
    const QString reason = QStringLiteral("Paid twice by the family, wrong payor entry");
    const QString cancelled = QStringLiteral("select count(*) from billing..tbCashCancelledOR");
    const int cancelledBefore = Scalar(cancelled).toInt();
    enum Kind { EarlierDay, DaysOwn, NotOnFile };
    const struct {
        Kind kind;
        const char* typed;
    } cases[] = {{EarlierDay, "900001A"}, {DaysOwn, "900003A"}, {NotOnFile, "900999A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        support::XKeys keys;
        FromFileMenu(keys, QStringLiteral("Receipt Cancellation"));
        keys.until("OR Cancellation active", ActiveIs("frmORDisplay"))
            .until("the number box", At("txtORNumber"))
            .typeAhead(QLatin1String(c.typed) + QStringLiteral("\r") + reason);
        if (c.kind == NotOnFile) {
            keys.until("the refusal", Box(QStringLiteral("Receipt OR900999A is not on file.")))
                .key("Return")
                .until("the number box keeping the number", [] {
                    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                    return QApplication::activeWindow() &&
                           QApplication::activeWindow()->objectName() == QLatin1String("frmORDisplay") && e &&
                           e->objectName() == QLatin1String("txtORNumber") && e->text() == QLatin1String("OR900999A");
                })
                .key("alt+c")
                .until("the window closed", [this] { return done_; });
            EXPECT_EQ(keys.Play(), QString()) << Showing().toStdString();
            continue;
        }
        if (c.kind == EarlierDay)
            keys.until("the question", Box(question))
                .key("y")
                .until("the access code", ActiveIs("frmTransaction_UserValidation"))
                .until("the user box", At("txtUserID"))
                .until("nothing typed in the user box", [] {
                    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                    return e && e->text().isEmpty();
                })
                .type("2001").key("Return")
                .until("the code box", At("txtAccessCode"))
                .type("2468").key("Return");
        keys.until("the reason box holding the reason",
                   [reason] {
                       auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                       return QApplication::activeWindow() &&
                              QApplication::activeWindow()->objectName() == QLatin1String("frmORDisplay") && e &&
                              e->objectName() == QLatin1String("txtReasonForORCancellation") && e->text() == reason;
                   })
            .type(" 2")
            .until("typed after the reason", [reason] {
                auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                return e && e->text() == reason + QStringLiteral(" 2");
            })
            .key("alt+c")
            .until("the window closed", [this] { return done_; });
        EXPECT_EQ(keys.Play(), QString()) << Showing().toStdString();
    }
    // Closed without a cancellation: nothing written.
    EXPECT_EQ(Scalar(cancelled).toInt(), cancelledBefore);
}

// OR Cancellation's reason belongs to the receipt it was typed for: once another number is
// looked up (refused, or loaded) the reason box is empty (the reason typed for OR900003A stayed
// for the receipts looked up after it).
TEST_F(CorrectionWindowsByKeys, TheCancellationReasonGoesWithItsReceipt) {
    // The window's own reason box, whichever window is active (a box over it, or none while
    // the window manager hands the keyboard back), and the cancellation window active with the
    // keyboard in `field` before the next keys go.
    auto reasonIs = [](const char* reason) {
        return [reason] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() != QLatin1String("frmORDisplay") || !w->isVisible()) continue;
                auto* box = w->findChild<QLineEdit*>(QStringLiteral("txtReasonForORCancellation"));
                return box && box->text() == QLatin1String(reason);
            }
            return false;
        };
    };
    auto backAt = [](const char* field) {
        return [field] { return ActiveIs("frmORDisplay")() && At(field)(); };
    };
    auto loaded = [] { return ActiveIs("frmORDisplay")() && support::XKeys::FocusName() != QLatin1String("txtORNumber"); };
    support::XKeys keys;
    FromFileMenu(keys, QStringLiteral("Receipt Cancellation"));
    keys.until("OR Cancellation active", ActiveIs("frmORDisplay"))
        .until("the number box", At("txtORNumber"))
        .type("900003A").key("Return")
        .until("the receipt loaded", loaded)
        .keyUntil("Tab", "the reason box", At("txtReasonForORCancellation"))
        .type("WRONG PAYOR")
        .until("the reason typed", reasonIs("WRONG PAYOR"))
        .keyUntil("shift+Tab", "back in the number box", At("txtORNumber"))
        .key("ctrl+a").type("900999A").key("Return")
        .until("the refusal", Box(QStringLiteral("Receipt OR900999A is not on file.")))
        .key("Return")
        .until("the number box again", backAt("txtORNumber"))
        .until("no reason after the refusal", reasonIs(""))
        .key("ctrl+a").type("900008A").key("Return")
        .until("the next receipt loaded", loaded)
        .until("no reason for the next receipt", reasonIs(""))
        .keyUntil("Tab", "the reason box", At("txtReasonForORCancellation"))
        .type("PAID TWICE")
        .keyUntil("shift+Tab", "back in the number box", At("txtORNumber"))
        .key("ctrl+a").type("900003A").key("Return")
        .until("the first receipt loaded again", loaded)
        .until("no reason for it", reasonIs(""))
        .key("alt+c")
        .until("the window closed", [this] { return done_; });
    EXPECT_EQ(keys.Play(), QString()) << Showing().toStdString();
}

// Receipt Reprinting: after the receipt's viewer closes, the number box has the keyboard with
// its number selected, so the next number typed replaces it (the focus stayed on the button,
// and the number went nowhere). A box emptied and shown by Alt+V from Close is refused as the
// box itself refuses it, and no reprint is logged (a blank receipt was shown and a reprint of
// receipt '' logged).
TEST_F(CorrectionWindowsByKeys, ReprintingTakesTheNextNumberAndRefusesAnEmptyBox) {
    const QString logged = QStringLiteral("select count(*) from billing..tbCashReprintLog");
    const int before = Scalar(logged).toInt();
    auto viewerShown = [] {
        QWidget* w = QApplication::activeWindow();
        return w && w->objectName().startsWith(QLatin1String("frmReportViewer"));
    };
    support::XKeys keys;
    FromFileMenu(keys, QStringLiteral("Receipt Reprinting"));
    keys.until("Receipt Reprinting active", ActiveIs("frmReceiptEntry"))
        .until("the number box", At("txtReceipt"))
        .type("900008A").key("Return").key("Return")
        .until("the receipt shown", viewerShown)
        .key("Escape")
        .until("back in Receipt Reprinting", ActiveIs("frmReceiptEntry"))
        .until("the number box has the keyboard", At("txtReceipt"))
        .type("900007A").key("Return").key("Return")
        .until("the next receipt shown", viewerShown)
        .key("Escape")
        .until("back in the number box", At("txtReceipt"))
        .key("ctrl+a").key("BackSpace")
        .keyUntil("shift+Tab", "the Close button", At("cmdClose"))
        .key("alt+v")
        .until("the empty box refused", Box(QStringLiteral("Receipt # OR is not found on file.")))
        .key("Return")
        .until("the number box", At("txtReceipt"))
        .key("alt+c")
        .until("Receipt Reprinting closed", [this] { return done_; });
    EXPECT_EQ(keys.Play(), QString()) << Showing().toStdString();
    EXPECT_EQ(Scalar(logged).toInt(), before + 2);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashReprintLog where RefNum in ('', 'OR')")).toInt(), 0);
}

// A refusal's message leaves the keyboard in the box it is about: Credit Memo's Process All
// before the cashier on duty is chosen puts it in the cashier's box (it went back where it
// was). Card Transaction Maintenance with a wrong access code says so once, in the access-code
// box's own words (a second refusal of the window followed it).
TEST_F(CorrectionWindowsByKeys, ARefusalIsSaidOnceAndLeavesTheKeyboardInItsBox) {
    Run("mnuCreditMemo");
    support::XKeys memo;
    memo.until("Credit Memo active", ActiveIs("frmCreditMemo"))
        .until("the number box", At("txtORNumber"))
        .type("PH0000462").key("Return")
        .until("the advise loaded", [] { return support::XKeys::FocusName() != QLatin1String("txtORNumber"); })
        .key("alt+p")
        .until("the cashier asked", Box(QStringLiteral("Please select the cashier on-duty.")))
        .key("Return")
        .until("the cashier's box", At("txtCollectorID"))
        .key("alt+l")
        .until("the window closed", [this] { return done_; });
    EXPECT_EQ(memo.Play(), QString()) << Showing().toStdString();

    int boxes = 0;
    const QMetaObject::Connection counting = QObject::connect(qApp, &QApplication::focusChanged, [&boxes](QWidget*, QWidget* now) {
        if (now && qobject_cast<QMessageBox*>(now->window()) && now->window()->property("counted").isNull()) {
            now->window()->setProperty("counted", true);
            ++boxes;
        }
    });
    Run("mnuCardTrans");
    support::XKeys card;
    card.until("Card Transaction Maintenance active", ActiveIs("frmCardCancel"))
        .until("the number box", At("txtSearch"))
        .type("CC000001").key("Return")
        .until("the transaction loaded", [] { return support::XKeys::FocusName() != QLatin1String("txtSearch"); })
        .keyUntil("Tab", "the reason", At("txtReason"))
        .type("DECLINED")
        .key("alt+n")
        .until("the question", Box(QStringLiteral("This will CANCEL the receipt. Do you want to proceed?")))
        .key("alt+y");
    AccessCode(card, "1357")
        .until("the code refused", Box(QStringLiteral("You are not allowed to used this option. Please contact MIS Department!")))
        .key("Return")
        .until("back in the window", ActiveIs("frmCardCancel"))
        .key("alt+c")
        .until("the window closed", [this] { return done_; });
    EXPECT_EQ(card.Play(), QString()) << Showing().toStdString();
    QObject::disconnect(counting);
    EXPECT_EQ(boxes, 2);  // the question and the access code's refusal
}

// Item refund with another cashier's receipt (OR900003A is the demo cashier's, the head cashier
// is at the desk): the refusal is said once at Enter and the number box keeps the keyboard; Shift+Tab
// then leaves the box without a word (the refusal came again at every Shift+Tab, and the keyboard
// stayed: only Tab's way forward is checked), and Tab back and Enter check the number again.
TEST_F(CorrectionWindowsByKeys, ARefusedReceiptIsNotSaidAgainWhenTheCashierGoesBack) {
    int boxes = 0;
    const QMetaObject::Connection counting = QObject::connect(qApp, &QApplication::focusChanged, [&boxes](QWidget*, QWidget* now) {
        if (now && qobject_cast<QMessageBox*>(now->window()) && now->window()->property("counted").isNull()) {
            now->window()->setProperty("counted", true);
            ++boxes;
        }
    });
    const QString refusal = QStringLiteral("You are only allowed to adjust your own receipts.");
    Run("mnuItem");
    support::XKeys keys;
    keys.until("Item refund active", ActiveIs("frmReceiptAdjustment"))
        .until("the number box", At("txtRefNum"))
        .type("OR900003A").key("Return")
        .until("the receipt refused", Box(refusal))
        .key("Return")
        .until("back in the number box", [] {
            return QApplication::activeModalWidget() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) &&
                   support::XKeys::FocusName() == QLatin1String("txtRefNum");
        })
        .key("shift+Tab")
        .until("the number box left without a word", [&boxes] {
            return boxes == 1 && !qobject_cast<QMessageBox*>(QApplication::activeWindow()) &&
                   support::XKeys::FocusName() != QLatin1String("txtRefNum");
        })
        .key("Tab")
        .until("the number box again", At("txtRefNum"))
        .key("Return")
        .until("refused again", Box(refusal))
        .key("Return")
        .until("back in the number box", [] {
            return !qobject_cast<QMessageBox*>(QApplication::activeWindow()) && support::XKeys::FocusName() == QLatin1String("txtRefNum");
        })
        .key("alt+i")
        .until("the window closed", [this] { return done_; });
    EXPECT_EQ(keys.Play(), QString()) << Showing().toStdString() << ", " << boxes << " boxes";
    QObject::disconnect(counting);
    EXPECT_EQ(boxes, 2);
}

// Item refund, the demo cashier's own OR900007A loaded: another number typed over it and left by
// Shift+Tab is not looked up, and the box shows OR900007A again, the receipt the window holds and
// would refund (it showed OR900008A over OR900007A's payor and amount).
TEST_F(CorrectionWindowsByKeys, GoingBackFromTheItemRefundsNumberPutsBackTheReceiptHeld) {
    session::Current().CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Maria S. Dela Cruz"), QStringLiteral("A"));
    QLineEdit* number = nullptr;
    Run("mnuItem");
    support::XKeys keys;
    keys.until("Item refund active", ActiveIs("frmReceiptAdjustment"))
        .until("the number box", [&number] {
            number = QApplication::activeWindow()->findChild<QLineEdit*>(QStringLiteral("txtRefNum"));
            return support::XKeys::FocusName() == QLatin1String("txtRefNum");
        })
        .type("OR900007A").key("Return")
        .until("the receipt loaded", [] { return support::XKeys::FocusName() != QLatin1String("txtRefNum"); })
        .key("shift+Tab")
        .until("back in the number box", At("txtRefNum"))
        .key("ctrl+a").type("OR900008A")
        .key("shift+Tab")
        .until("the number box left, showing the receipt held", [&number] {
            return !qobject_cast<QMessageBox*>(QApplication::activeWindow()) &&
                   support::XKeys::FocusName() != QLatin1String("txtRefNum") && number->text() == QLatin1String("OR900007A");
        })
        .key("alt+i")
        .until("the window closed", [this] { return done_; });
    EXPECT_EQ(keys.Play(), QString()) << Showing().toStdString() << ", the number box shows "
                                      << (number ? number->text().toStdString() : std::string());
}

// Receipt Inquiry closes by Alt+C (nothing else runs); Receipt Reprinting shows the receipt
// after the number, Enter, Enter; the Access Code Entry box has its OK and Cancel, by their keys.
TEST_F(CorrectionWindowsByKeys, InquiryReprintAndAccessCodeAnswerTheirKeys) {
    int calculator = 0;
    QObject::connect(main_.Item(QStringLiteral("mnuCalculator")), &QAction::triggered, [&calculator] { ++calculator; });
    support::XKeys keys;
    FromFileMenu(keys, QStringLiteral("Receipt Inquiry"));
    keys.until("Receipt Inquiry active", ActiveIs("frmReceiptInquiry"))
        .key("alt+c")
        .until("Receipt Inquiry closed", [this] { return done_; });
    EXPECT_EQ(keys.Play(), QString()) << Showing().toStdString();
    EXPECT_EQ(calculator, 0);

    FromFileMenu(keys, QStringLiteral("Receipt Reprinting"));
    keys.until("Receipt Reprinting active", ActiveIs("frmReceiptEntry"))
        .until("the number box", At("txtReceipt"))
        .type("900008A").key("Return")
        .key("Return")
        .until("the receipt shown", [] {
            QWidget* w = QApplication::activeWindow();
            return w && w->objectName().startsWith(QLatin1String("frmReportViewer"));
        })
        .key("Escape")
        .until("back in Receipt Reprinting", ActiveIs("frmReceiptEntry"))
        .key("alt+c")
        .until("Receipt Reprinting closed", [this] { return done_; });
    EXPECT_EQ(keys.Play(), QString()) << Showing().toStdString();

    // The access code box: its buttons, OK by Alt+O accepts the head cashier, Cancel by Alt+C.
    for (const char* answer : {"alt+o", "alt+c"}) {
        SCOPED_TRACE(answer);
        bool closed = false;
        bool buttons = false;
        QTimer::singleShot(0, &main_, [this, &closed, &buttons] {
            frmTransaction_UserValidation validation(&main_);
            buttons = validation.cmdOK && validation.cmdCancel && validation.cmdOK->isVisibleTo(&validation) &&
                      validation.cmdCancel->isVisibleTo(&validation) && validation.cmdOK->text() == QLatin1String("&OK") &&
                      validation.cmdCancel->text() == QLatin1String("&Cancel");
            ui::ExecModal(validation);
            closed = true;
        });
        session::Current().SupervisorID = QStringLiteral("(before)");
        keys.until("the access code", ActiveIs("frmTransaction_UserValidation"))
            .until("the user box", At("txtUserID"))
            .type("2001").key("Tab")
            .until("the code box", At("txtAccessCode"))
            .type("2468").key(QLatin1String(answer))
            .until("the box closed", [&closed] { return closed; });
        EXPECT_EQ(keys.Play(), QString()) << Showing().toStdString();
        EXPECT_TRUE(buttons);
        EXPECT_EQ(session::Current().SupervisorID, QLatin1String(answer) == QLatin1String("alt+o") ? QStringLiteral("2001")
                                                                                                  : QString());
    }
}

// Credit Memo by keys: on the options the arrows change the mode (Left "OR Number", Right back to
// "Credit Advise No."), and Tab from there goes round the window to the number box (it went
// round the lines and buttons only). The posted receipt's items list shows each receipt number
// and item code whole.
TEST_F(CorrectionWindowsByKeys, TheCreditMemoIsGoneRoundByTabAfterTheOptionsAndItsPickerIsRead) {
    Run("mnuCreditMemo");
    support::XKeys keys;
    keys.until("Credit Memo active", ActiveIs("frmCreditMemo"))
        .until("the number box", At("txtORNumber"))
        .key("Tab Tab Tab")
        .until("the selected option", At("optCreditAdvise"))
        .key("Left")
        .until("the receipt mode", [] {
            auto* memo = qobject_cast<frmCreditMemo*>(QApplication::activeWindow());
            return support::XKeys::FocusName() == QLatin1String("optOR") && memo &&
                   memo->lblLabel[1]->text() == QLatin1String("OR Number");
        })
        .key("Right")
        .until("the credit advise mode", [] {
            auto* memo = qobject_cast<frmCreditMemo*>(QApplication::activeWindow());
            return support::XKeys::FocusName() == QLatin1String("optCreditAdvise") && memo &&
                   memo->lblLabel[1]->text() == QLatin1String("Credit Advise No.");
        })
        .key("Tab Tab Tab Tab Tab Tab Tab Tab")
        .until("the last button", At("cmdClose"))
        .key("Tab")
        .until("round to the number box", At("txtORNumber"))
        .key("shift+Tab")
        .until("back to the last button", At("cmdClose"))
        .key("alt+l")
        .until("the window closed", [this] { return done_; });
    EXPECT_EQ(keys.Play(), QString()) << Showing().toStdString();

    frmPostedOR picker(&main_);
    picker.ORNum = QStringLiteral("OR900008A");
    ASSERT_TRUE(support::ShowActive(picker));
    const QTableWidget* list = picker.flexORDetails;
    ASSERT_GT(list->rowCount(), 0);
    const QFontMetrics metrics(list->font());
    for (int row = 0; row < list->rowCount(); ++row)
        for (int column : {1, 4}) {  // RefNum, ItemID
            const QTableWidgetItem* cell = list->item(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_GE(list->columnWidth(column), metrics.horizontalAdvance(cell->text()) + 6)
                << cell->text().toStdString() << " in column " << column;
        }
    picker.close();
}

}  // namespace
