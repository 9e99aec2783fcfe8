// Every window the main window opens, checked as a whole by the keys a cashier has: each
// window the menu tree, the toolbar and the receipt windows open (and each dialog those open
// while they are walked, or shown as they show it) is opened once and, from its first focus,
// walked by Tab, Shift+Tab
// and Enter on the desktop; every visible, enabled input must be reached by those keys or by an
// access key; Esc (or the window's close key) must leave it; no two controls share an access
// key; Alt and a key that is no access key must change no box; the window must fit the
// 1280 x 1024 screen. A table of the windows is printed, and every gap fails the test unless the
// exception table below names it, with its reason.

#include "CashierDeskTest.h"
#include "platform/ui/AltKeys.h"
#include "platform/ui/FocusGuard.h"
#include "support/AccessKeys.h"
#include "support/Desktop.h"
#include "support/XKeys.h"

#include "common/XPButton.h"
#include "common/frmChange.h"
#include "common/frmPatientList.h"
#include "common/frmReceiptDetails.h"
#include "common/frmSearch.h"
#include "common/frmSearchByHospitalNo.h"
#include "common/frmSearchCompany.h"
#include "entry/dialogs/frmCompanyViewing.h"
#include "entry/dialogs/frmDebitCardInfo.h"
#include "entry/dialogs/frmLoyaltyCard.h"
#include "entry/dialogs/frmLoyaltyCardRedeem.h"
#include "entry/dialogs/frmPF.h"
#include "entry/dialogs/frmPatientsAccount.h"
#include "entry/dialogs/frmPriceInquiry.h"
#include "entry/dialogs/frmReceiptsInfo.h"
#include "creditmemo/frmPostedOR.h"
#include "doctors/frmReportDateRefundSummary.h"
#include "reports/windows/frmRegister.h"
#include "reports/windows/frmReportDateShift_TARVE.h"
#include "reports/windows/frmSearchBatch.h"
#include "shell/dialogs/frmTransaction_UserValidation.h"
#include "shell/dialogs/frmUserPassword.h"
#include "shell/dialogs/frmUserSettings.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/ModalDialog.h"
#include "session/Session.h"
#include "shell/frmMainCashier.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDateTimeEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// The gaps the check accepts, each with its reason; an entry that no gap meets any more is
// printed under the table, to be taken out.

enum class Why {
    Fixed,  // the window's controls and captions are so, on purpose
    Known,  // a fault being mended on its own; the entry goes once the mend is in
    Open,   // a fault found by this check and not mended yet
};

struct Exception {
    const char* window;  // the window's object name, "*" for every window
    const char* kind;    // "no focus", "unreached", "held", "not left", "clash", "alt types", "too big"
    const char* what;    // the input's name, "Tab <name>", the access key, the keys typed; "*" for any
    Why why;
    const char* reason;
};

const std::vector<Exception>& Exceptions() {
    static const std::vector<Exception> exceptions = {
        {"frmMainCashier", "clash", "p", Why::Fixed,
         "the menu \"&Payment Entry\" and the toolbar's \"Re&print\" carry P; Alt+P opens Payment Entry (the "
         "menu bar before the toolbar)"},
        {"frmReportViewer", "clash", "p", Why::Fixed,
         "the report's \"&Print\" and the menus marked P share P; the open window's control wins: Alt+P prints"},
        {"frmReportViewer", "clash", "c", Why::Fixed,
         "the report's \"&Close\" and the main window's \"&Calculator\" share C; the open window's control wins: "
         "Alt+C closes the report (it started the calculator, which took the keyboard)"},
        {"frmORDetailedCancellation", "clash", "c", Why::Fixed,
         "the window's \"&Close\" and the main window's \"&Calculator\" share C; the open window's control wins"},
        {"frmCard", "clash", "c", Why::Fixed, "\"&CANCEL\" and \"&CLOSE\" share C"},
        {"frmAdvanceDeposit", "clash", "p", Why::Fixed,
         "the two \"Search &Patient\" buttons and \"&Print Report\" share P"},
        {"frmUnionBank", "clash", "v", Why::Fixed, "\"&View Report\" and \"&View Uploaded Report\" share V"},
        {"frmDataEntry", "clash", "p", Why::Fixed,
         "the discount's \"&Percent\" and the menu \"&Payment Entry\" share P: Alt+P goes to the percent while its "
         "box is open (the open window's control wins), else to the menu"},
        {"frmTemporaryReceipt", "clash", "p", Why::Fixed,
         "the discount's \"&Percent\" and the menu \"&Payment Entry\" share P: Alt+P goes to the percent while its "
         "box is open (the open window's control wins), else to the menu"},
        {"frmManualOREntry", "clash", "p", Why::Fixed,
         "the discount's \"&Percent\" and the menu \"&Payment Entry\" share P: Alt+P goes to the percent while its "
         "box is open (the open window's control wins), else to the menu"},
        {"frmDoctorsRefund", "clash", "h", Why::Fixed, "the button \"&Help\" (no action) and the menu \"&Help\" share H"},
        {"frmChange", "not left", "", Why::Fixed,
         "the change box is closed by its OK only (Enter or Alt+O), so that the cashier has seen the change"},
        {"frmStandBy", "not left", "", Why::Fixed, "the stand-by lock ends only by a log-in (\"&Unlock\")"},
        {"frmCalculator", "held", "Tab Command1", Why::Fixed,
         "the calculator keeps the keyboard on its hidden key holder: its keys are typed (the digits, the keypad's "
         "operators, Backspace, Enter) and its buttons clicked"},
        {"frmCalculator", "held", "Shift+Tab Command1", Why::Fixed,
         "the calculator keeps the keyboard on its hidden key holder (as for Tab)"},
        {"frmRefund", "held", "Tab cboPaymentCode", Why::Fixed,
         "the payment code must be chosen (I or O) before the entry goes on; Shift+Tab goes back to the number"},
    };
    return exceptions;
}

// ---------------------------------------------------------------------------------------------

struct Gap {
    QString window;
    QString kind;
    QString what;
};

struct Row {
    QString window;  // object name and caption
    int inputs = 0;
    int reached = 0;
    QString leftBy;
    QStringList clashes;
    QStringList notes;
};

QString NameOf(const QWidget* w) {
    if (!w) return QStringLiteral("(none)");
    if (!w->objectName().isEmpty()) return w->objectName();
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
    else if (auto* x = qobject_cast<const XPButton*>(w)) text = x->Caption();
    text.remove(QLatin1Char('&'));
    return QString::fromLatin1(w->metaObject()->className()) + (text.isEmpty() ? QString() : " \"" + text + '"');
}

// A button's caption without its ampersand.
QString CaptionOf(const QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
    else if (auto* x = qobject_cast<const XPButton*>(w)) text = x->Caption();
    return text.remove(QLatin1Char('&'));
}

// The access key of a caption ("&Save" gives 's'), a null QChar when none.
QChar AccessKey(const QString& caption) { return XPButton::AccessKeyOf(caption); }

bool IsTextBox(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->isEditable();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return !s->isReadOnly();
    if (auto* t = qobject_cast<const QTextEdit*>(w)) return !t->isReadOnly();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return !p->isReadOnly();
    return false;
}

bool IsButton(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const XPButton*>(w);
}

// Whether `w` is a control a cashier fills in or presses.
bool IsInputKind(const QWidget* w) {
    if (IsTextBox(w)) return true;
    if (qobject_cast<const QComboBox*>(w)) return true;
    if (IsButton(w)) return true;
    if (qobject_cast<const QAbstractItemView*>(w)) return true;
    return false;
}

// The visible, enabled inputs of `root` (a part of another input, such as a combo box's own
// box or a grid's cell editor, is not one of its own).
QList<QWidget*> Inputs(QWidget* root) {
    QList<QWidget*> inputs;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || !IsInputKind(w)) continue;
        bool part = false;
        for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
            if (IsInputKind(p) || qobject_cast<QTabBar*>(p) || qobject_cast<QScrollBar*>(p) ||
                qobject_cast<QCalendarWidget*>(p) || qobject_cast<QToolBar*>(p))
                part = true;
        if (qobject_cast<QTabBar*>(w->parentWidget())) part = true;
        if (!part) inputs << w;
    }
    return inputs;
}

// The access keys of `root`'s controls: each key with the controls that carry it.
std::map<QChar, QList<QWidget*>> AccessKeys(QWidget* root) {
    std::map<QChar, QList<QWidget*>> keys;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        QString caption;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) caption = b->text();
        else if (auto* x = qobject_cast<XPButton*>(w)) caption = x->Caption();
        else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) caption = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w)) caption = g->title();
        const QChar key = AccessKey(caption);
        if (!key.isNull()) keys[key.toLower()] << w;
    }
    // A window's own menu bar: each menu's key.
    for (QMenuBar* bar : root->findChildren<QMenuBar*>())
        if (bar->isVisible())
            for (QAction* a : bar->actions())
                if (const QChar key = AccessKey(a->text()); !key.isNull() && a->isVisible()) keys[key.toLower()] << bar;
    return keys;
}

bool Alive(const QPointer<QWidget>& w) { return w && w->isVisible(); }

class ReachCheck : public ui::ModalHook {
public:
    explicit ReachCheck(frmMainCashier& main) : main_(main) {
        for (QAction* a : main.menuBar()->actions()) {
            const QChar key = AccessKey(a->text());
            if (!key.isNull() && a->isVisible()) {
                QString& menus = menuKeys_[key.toLower()];
                menus += (menus.isEmpty() ? QString() : QStringLiteral(", menu ")) + a->text().remove(QLatin1Char('&'));
            }
        }
        // The toolbar's keys press its buttons where nothing else has the letter.
        for (QAction* a : main.tlbCashier->actions())
            if (const QChar key = AccessKey(a->text()); !key.isNull() && a->isVisible()) toolKeys_.insert(key.toLower());
    }

    std::vector<Row> rows;
    std::vector<Gap> gaps;

    // Checks `w` unless a window of its name and caption was checked already. `frame`: the
    // window that closes (the working area's frame of a child window, else `w`).
    void Check(QWidget* w, QWidget* frame) {
        const QString key = w->objectName() + " \"" + w->windowTitle() + '"';
        if (done_.count(key) || depth_ >= 3) return;
        done_.insert(key);
        ++depth_;
        CheckOnce(w, frame, key);
        --depth_;
    }

    // The main window's own access keys: its menus and the toolbar.
    void CheckMain() {
        Row row;
        row.window = QStringLiteral("frmMainCashier (menus and toolbar)");
        std::map<QChar, QStringList> keys;
        for (const auto& [key, menus] : menuKeys_) keys[key] << menus.split(QStringLiteral(", menu "));
        for (QAction* a : main_.tlbCashier->actions()) {
            const QChar key = AccessKey(a->text());
            if (!key.isNull() && a->isVisible()) keys[key.toLower()] << a->text().remove(QLatin1Char('&'));
        }
        for (const auto& [key, owners] : keys)
            if (owners.size() > 1) {
                row.clashes << QStringLiteral("%1: %2").arg(key, owners.join(QStringLiteral(", ")));
                gaps.push_back({QStringLiteral("frmMainCashier"), QStringLiteral("clash"), QString(key)});
            }
        row.leftBy = QStringLiteral("-");
        rows.push_back(row);
    }

protected:
    void Shown(QDialog& dialog) override {
        ++dialogsShown_;
        lastDialog_ = dialog.objectName() + " \"" + dialog.windowTitle() + '"';
        // Shown again once checked: the supervisor's password is typed, so that the window
        // behind it opens.
        if (done_.count(lastDialog_) && dialog.objectName() == QLatin1String("frmPassword")) {
            for (const char* typed : {"2001", "supervisor"}) {
                QTest::keyClicks(QApplication::focusWidget(), QLatin1String(typed));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                if (!dialog.isVisible()) break;
            }
            return;
        }
        Check(&dialog, &dialog);
        // The stand-by lock ends only by a log-in: ended here once checked.
        if (dialog.objectName() == QLatin1String("frmStandBy") && dialog.isVisible()) dialog.done(QDialog::Rejected);
    }

private:
    // Waits until the window holding `w` is active again (after a box over it closed). With no
    // window of the program active (a box answered before the window manager had given it the
    // keyboard leaves the window under it so), the window is asked for again, as the cashier's
    // click would.
    static void BackTo(const QPointer<QWidget>& w) {
        QApplication::processEvents();
        if (!Alive(w) || !w->window()->isVisible()) return;
        if (QApplication::activeWindow() == w->window()) return;
        if (!QApplication::activeWindow() && !QApplication::activeModalWidget())
            (void)support::BackTo(*w->window());
        else
            (void)support::WaitActive(*w->window(), 3000);
    }

    static QWidget* Focus() { return QApplication::focusWidget(); }

    // Presses a key where the focus is, as the keyboard would.
    static void Press(const QPointer<QWidget>& w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* f = Focus();
        QTest::keyClick(f ? f : w.data(), key, mods);
        if (mods & Qt::AltModifier) support::LetAccessKeyClicksFinish();
        if (w) BackTo(w);
    }

    void Gap(const QString& window, const char* kind, const QString& what) {
        gaps.push_back({window, QLatin1String(kind), what});
    }

    void CheckOnce(QWidget* widget, QWidget* frameWidget, const QString& key) {
        QPointer<QWidget> w(widget);
        QPointer<QWidget> frame(frameWidget);
        const QString name = widget->objectName();
        const bool child = frameWidget != widget;  // a child window of the working area
        Row row;
        row.window = key;
        BackTo(w);
        const auto inside = [&w](QWidget* f) { return w && f && (f == w || w->isAncestorOf(f)); };
        const QList<QWidget*> inputs = Inputs(w);
        row.inputs = inputs.size();
        std::set<QWidget*> reached;
        const auto inputOf = [&inputs](QWidget* f) -> QWidget* {
            for (QWidget* p = f; p; p = p->parentWidget())
                if (inputs.contains(p)) return p;
            return nullptr;
        };
        const auto note = [&reached, &inputOf, &inside] {
            QWidget* f = Focus();
            if (inside(f))
                if (QWidget* in = inputOf(f)) reached.insert(in);
        };
        QWidget* first = Focus();
        if (inputs.isEmpty()) {
            first = nullptr;
        } else if (!inside(first)) {
            row.notes << QStringLiteral("no first focus (%1)").arg(NameOf(first));
            Gap(name, "no focus", QString());
            first = nullptr;
        }
        note();

        // The window's access keys; those of the main window's menus as well for a child.
        const std::map<QChar, QList<QWidget*>> keys = AccessKeys(w);
        for (const auto& [k, owners] : keys) {
            QStringList names;
            for (QWidget* o : owners) names << NameOf(o);
            if (child && menuKeys_.count(k)) names << QStringLiteral("menu ") + menuKeys_.at(k);
            if (names.size() > 1) {
                row.clashes << QStringLiteral("%1: %2").arg(k, names.join(QStringLiteral(", ")));
                Gap(name, "clash", QString(k));
            }
        }

        // Alt and a key that is no access key, in the first text box: no box changes.
        bool altChecked = false;
        const auto altCheck = [&] {
            QWidget* f = Focus();
            if (altChecked || !inside(f) || !IsTextBox(inputOf(f))) return;
            altChecked = true;
            std::map<QLineEdit*, QString> before;
            for (QLineEdit* e : w->findChildren<QLineEdit*>()) before[e] = e->text();
            const QString all = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
            QString typed;
            for (QChar c : all) {
                if (!w) return;
                if (keys.count(c) || (child && (menuKeys_.count(c) || toolKeys_.count(c)))) continue;
                QWidget* at = Focus();
                if (!inside(at)) break;
                QTest::keyClick(at, c.toLatin1(), Qt::AltModifier);
                BackTo(w);
                for (auto& [e, text] : before)
                    if (w && w->isAncestorOf(e) && e->text() != text) {
                        typed += c;
                        e->setText(text);  // put back, so the walk goes on over the same boxes
                    }
            }
            if (!typed.isEmpty()) {
                row.notes << QStringLiteral("Alt+%1 typed in %2").arg(typed, NameOf(inputOf(Focus())));
                Gap(name, "alt types", typed);
            }
        };
        altCheck();

        // Tab, then Shift+Tab, from the first focus.
        const int most = static_cast<int>(inputs.size()) * 2 + 4;
        // A box that keeps the focus says why (a message), else it holds the cashier; the inputs
        // behind a box that refuses to be left empty are reached once it is filled in.
        QStringList refusals;
        const auto walk = [&](Qt::Key k, Qt::KeyboardModifiers mods, const char* label) {
            QWidget* start = Focus();
            std::map<QWidget*, int> visits;
            int inPlace = 0;
            for (int i = 0; i < most + inPlace && inPlace < 200 && Alive(w); ++i) {
                QWidget* f = Focus();
                if (!inside(f)) break;
                // A date's parts and a grid's cells are walked by Tab within the box.
                auto* date = qobject_cast<QDateTimeEdit*>(inputOf(f));
                auto* grid = qobject_cast<QAbstractItemView*>(inputOf(f));
                const int section = date ? date->currentSectionIndex() : -1;
                const QModelIndex cell = grid ? grid->currentIndex() : QModelIndex();
                ui::ScriptedBoxes said;
                const int dialogsBefore = dialogsShown_;
                Press(w, k, mods);
                if (!Alive(w)) break;
                QWidget* g = Focus();
                if (qEnvironmentVariable("REACH_TRACE") == name)
                    std::fprintf(stderr, "  %s: %s -> %s\n", label, qPrintable(NameOf(f)), qPrintable(NameOf(g)));
                note();
                altCheck();
                if (g == f) {
                    if ((date && date->currentSectionIndex() != section) || (grid && grid->currentIndex() != cell)) {
                        ++inPlace;
                        continue;
                    }
                    if (inputs.size() <= 1) break;  // a window of one input: Tab has nowhere to go
                    if (dialogsShown_ != dialogsBefore) {
                        refusals << QStringLiteral("%1 in %2 (opens %3)").arg(QLatin1String(label), NameOf(inputOf(f)), lastDialog_);
                    } else if (said.prompts().isEmpty()) {
                        refusals << QStringLiteral("%1 held in %2, silently").arg(QLatin1String(label), NameOf(inputOf(f)));
                        Gap(name, "held", QStringLiteral("%1 %2").arg(QLatin1String(label), NameOf(inputOf(f))));
                    } else {
                        refusals << QStringLiteral("%1 in %2 (\"%3\")")
                                        .arg(QLatin1String(label), NameOf(inputOf(f)), said.prompts().join(QStringLiteral("\", \"")));
                        // Going back is never refused, even by a box that says why.
                        if (mods & Qt::ShiftModifier)
                            Gap(name, "held", QStringLiteral("%1 %2").arg(QLatin1String(label), NameOf(inputOf(f))));
                    }
                    break;
                }
                if (g == start || ++visits[g] > 1) break;
            }
            if (inPlace >= 200) {
                refusals << QStringLiteral("%1 goes round %2's cells").arg(QLatin1String(label), NameOf(inputOf(Focus())));
                Gap(name, "held", QStringLiteral("%1 %2").arg(QLatin1String(label), NameOf(inputOf(Focus()))));
            }
        };
        if (first) walk(Qt::Key_Tab, Qt::NoModifier, "Tab");
        if (first && Alive(w)) walk(Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab");

        // A label's access key takes the focus to its box; a button's access key presses it
        // (not pressed here: it counts as reaching the button when it is the key's only owner
        // in the window; the window's control wins over the main window's menu of its letter).
        for (const auto& [k, owners] : keys) {
            if (owners.size() != 1) continue;
            if (IsButton(owners.front())) {
                reached.insert(owners.front());
                continue;
            }
            if (auto* l = qobject_cast<QLabel*>(owners.front())) {
                if (!Alive(w) || !inside(Focus())) break;
                Press(w, Qt::Key(k.toUpper().unicode()), Qt::AltModifier);
                QWidget* buddy = l->buddy();
                if (buddy && Focus() && (Focus() == buddy || buddy->isAncestorOf(Focus()) || Focus() == buddy->focusProxy()))
                    reached.insert(inputOf(Focus()) ? inputOf(Focus()) : buddy);
            }
        }
        // A letter whose control is closed goes to the main window's menu of that letter: the
        // menu it opened is closed again (as the cashier's Esc would) before the walk goes on, so
        // that the keys after it reach the window, not the menu.
        for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i) QApplication::activePopupWidget()->close();

        // Enter from the first focus, over the boxes (a button is not pressed here).
        if (Alive(w) && first && inside(first) && !IsButton(inputOf(Focus()))) {
            QWidget* start = Focus();
            for (int i = 0; i < most && Alive(w); ++i) {
                QWidget* f = Focus();
                if (!inside(f) || IsButton(inputOf(f)) || qobject_cast<QAbstractItemView*>(inputOf(f))) break;
                Press(w, Qt::Key_Return);
                if (!Alive(w)) break;
                note();
                if (Focus() == f || Focus() == start) break;
            }
        }

        // The dialogs a window's function keys open from where the walk left the focus, each
        // checked as it opens (the assessment list of the payor's and the slip's F1).
        static const std::map<QString, std::vector<Qt::Key>> functionKeys = {
            {QStringLiteral("frmDataEntry"), {Qt::Key_F1}},
            {QStringLiteral("frmTemporaryReceipt"), {Qt::Key_F1}},
            {QStringLiteral("frmManualOREntry"), {Qt::Key_F1}},
        };
        if (auto keysOf = functionKeys.find(name); keysOf != functionKeys.end())
            for (Qt::Key fKey : keysOf->second) {
                if (!Alive(w) || !inside(Focus())) break;
                Press(w, fKey);
            }

        // Radio buttons: the arrows move among the options of a group Tab enters once.
        for (QWidget* in : inputs)
            if (auto* r = qobject_cast<QRadioButton*>(in); r && !reached.count(in) && r->autoExclusive())
                for (QWidget* other : reached)
                    if (qobject_cast<QRadioButton*>(other) && other->parentWidget() == r->parentWidget()) {
                        reached.insert(in);
                        break;
                    }

        // An input the walk hid or closed (a layout chosen on the way) is not counted.
        QStringList unreached;
        for (QWidget* in : inputs)
            if (!reached.count(in) && Alive(w) && in->isVisible() && in->isEnabled()) {
                unreached << NameOf(in);
                if (refusals.isEmpty()) Gap(name, "unreached", NameOf(in));
            }
        row.reached = row.inputs - static_cast<int>(unreached.size());
        if (!refusals.isEmpty()) row.notes << QStringLiteral("refused empty: ") + refusals.join(QStringLiteral(", "));
        if (!unreached.isEmpty())
            row.notes << (refusals.isEmpty() ? QStringLiteral("not reached: ") : QStringLiteral("behind the refusal: ")) +
                             unreached.join(QStringLiteral(", "));

        // The screen: the whole window on 1280 x 1024.
        if (frame) {
            const QRect r = child ? QRect(QPoint(0, 0), frame->size()) : frame->frameGeometry();
            if (r.width() > 1280 || r.height() > 1024 || (!child && (r.left() < 0 || r.top() < 0 || r.right() >= 1280 || r.bottom() >= 1024))) {
                row.notes << QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.left()).arg(r.top());
                Gap(name, "too big", QString());
            }
        }

        // Leaving: Esc, else the window's close key.
        // A window closes within the key's handling, or at the latest by its posted events.
        const auto gone = [&frame] { return support::WaitUntil([&frame] { return !Alive(frame); }, 300); };
        if (!Alive(frame)) {
            row.leftBy = QStringLiteral("(closed by the walk)");
        } else {
            ui::ScriptedBoxes boxes;  // a question on leaving is answered Yes
            for (int i = 0; i < 4; ++i) boxes.answer(ui::vbYes);
            if (!inside(Focus())) BackTo(w);
            const QString escIn = NameOf(Focus());
            Press(w, Qt::Key_Escape);
            if (gone()) {
                row.leftBy = QStringLiteral("Esc");
            } else if (Alive(w) && inside(Focus()) && (Press(w, Qt::Key_Escape), gone())) {
                row.leftBy = QStringLiteral("Esc, Esc");  // the first ends the entry of a grid's cell
            } else if (child && Alive(w) && (Press(w, Qt::Key_F4, Qt::ControlModifier), gone())) {
                row.leftBy = QStringLiteral("Ctrl+F4");  // a child window of the working area
            } else {
                // The window's own close item and its shortcut (a report window's Exit, Ctrl+X).
                for (QAction* a : w->findChildren<QAction*>()) {
                    const QString text = a->text().remove(QLatin1Char('&')).toLower();
                    if (a->shortcut().isEmpty() || !a->isEnabled() ||
                        !(text.contains(QLatin1String("exit")) || text.contains(QLatin1String("close"))))
                        continue;
                    const QKeySequence shortcut = a->shortcut();
                    if (QWidget* f = Focus(); f && inside(f)) QTest::keySequence(f, shortcut);
                    BackTo(w);
                    if (gone()) row.leftBy = shortcut.toString(QKeySequence::NativeText);
                    break;
                }
            }
            if (row.leftBy.isEmpty() && Alive(frame)) {
                for (const auto& [k, owners] : keys) {
                    if (owners.size() != 1 || !IsButton(owners.front())) continue;
                    QString caption = CaptionOf(owners.front()).toLower();
                    if (!caption.contains(QLatin1String("close")) && !caption.contains(QLatin1String("exit")) &&
                        !caption.contains(QLatin1String("cancel")) && !caption.contains(QLatin1String("quit")))
                        continue;
                    if (caption.contains(QLatin1String("cancel or"))) continue;
                    Press(w, Qt::Key(k.toUpper().unicode()), Qt::AltModifier);
                    if (gone()) row.leftBy = QStringLiteral("Alt+") + k.toUpper();
                    break;
                }
            }
            if (row.leftBy.isEmpty()) {
                row.leftBy = QStringLiteral("- (Esc in %1)").arg(escIn);
                Gap(name, "not left", QString());
            }
            if (!boxes.prompts().isEmpty()) row.leftBy += QStringLiteral(" (asked \"%1\")").arg(boxes.prompts().join(QStringLiteral("\", \"")));
        }
        if (Alive(frame)) frame->close();
        rows.push_back(row);
    }

    frmMainCashier& main_;
    std::map<QChar, QString> menuKeys_;
    std::set<QChar> toolKeys_;
    std::set<QString> done_;
    int depth_ = 0;
    int dialogsShown_ = 0;
    QString lastDialog_;
};

std::set<QWidget*> VisibleTopLevels() {
    std::set<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w) && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
            windows.insert(w);
    return windows;
}

class ReachCheckTest : public CashierDeskTest {
protected:
    void SetUp() override {
        CashierDeskTest::SetUp();
        // As the program does at its start: Alt and a key that no control takes types nothing.
        ui::InstallAltTypesNothing();
        session::Session& s = session::Current();
        s.site.SiteCode = QStringLiteral("DEMO");
        s.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
    }
};

// How a window is opened: a menu item or a toolbar key, at a site.
struct Opener {
    const char* how;  // a menu item's name, "key:<key>" or "drop:<key>" for the toolbar, "dialog"
    const char* site = "DEMO";
    std::function<QDialog*()> dialog = {};  // "dialog": a dialog another window opens, shown as it shows it
};

template <class Window>
Opener Dialog() {
    return {"dialog", "DEMO", [] { return static_cast<QDialog*>(new Window); }};
}

TEST_F(ReachCheckTest, EveryWindowIsReachedAndLeftByKeys) {
    if (!support::OnDesktop()) GTEST_SKIP() << "the walk needs the window manager of the desktop run";
    // One item for each window the menus and the toolbar open (items that open the same
    // window are left out).
    const std::vector<Opener> openers = {
        // File
        {"mnuReprintSlip"}, {"mnuDebitCardInquiry"}, {"mnuReceiptInquiry"}, {"mnuCancel"}, {"mnuAdjust"},
        {"mnuReprint"}, {"mnuClearanceSlip"}, {"mnuItem"}, {"mnuCreditMemo"}, {"mnuCreditMemoDeposit"},
        {"mnuOverDepositRefund"}, {"mnuRefundtoDoctors"}, {"mnuCardTrans"}, {"mnuCollector"}, {"mnuHeadCashier"},
        {"mnuFileSettings"}, {"mnuCard"}, {"mnuIndividualAdjustment"},
        // Payment Entry
        {"mnuDataEntry"}, {"mnuTemporaryReceipt"}, {"mnuManualEntry"}, {"mnuPettyCashEntry"}, {"mnuLoyaltyCompany"},
        {"mnuAdvanceDeposit"}, {"mnuCalculator"},
        // Reports
        {"mnuDailyCollectionAll"}, {"mnuDailyORRange"}, {"mnuDailyCashCollection"}, {"mnuReportsDailyCollection"},
        {"mnuDailyCashReportSummary"}, {"mnuDailyCashReportSummary", "ZEB"}, {"MnuDailyReportSummabyByORRange"},
        {"mnuListofOfficialReceipts"}, {"mnuReportsDeposits"}, {"mnuCreditCardReport"}, {"mnuReportOutstandingTR"},
        {"mnuPerDoc"}, {"mnuByDoc"}, {"mnuPO"}, {"mnuDocVoucher"}, {"mnuQuarterlyList"}, {"mnuYearEndAlphalist"},
        {"mnuDoctorsUtilizationReport"}, {"mnuDV"}, {"mnuUBDetail"}, {"mnuUploadView"},
        // The toolbar's own windows
        {"key:TRPosting"}, {"key:Discount"}, {"key:Card"}, {"drop:OPDCLEARANCE"},
        // Individual Adjustment, behind the supervisor's password (checked above).
        {"drop:IndividualAdjustment"},
        // The side dialogs of the receipt windows (the receipts' details, the change, the card
        // boxes, the look-ups), each shown as those windows show it.
        Dialog<frmReceiptsInfo>(), Dialog<frmChange>(), Dialog<frmDebitCardInfo>(),
        Dialog<frmLoyaltyCard>(), Dialog<frmLoyaltyCardRedeem>(), Dialog<frmPF>(),
        Dialog<frmPatientsAccount>(), Dialog<frmPriceInquiry>(), Dialog<frmCompanyViewing>(),
        Dialog<frmSearch>(), Dialog<frmReceiptDetails>(), Dialog<frmPatientList>(),
        Dialog<frmSearchCompany>(), Dialog<frmSearchByHospitalNo>(),
        // The dialogs the windows above open in turn: the supervisor's access code of the
        // cancellations, the posted receipts of a credit memo, the card report's batch list,
        // the doctors' refund summary, the user settings and their password.
        Dialog<frmTransaction_UserValidation>(), Dialog<frmPostedOR>(), Dialog<frmSearchBatch>(),
        Dialog<frmReportDateRefundSummary>(), Dialog<frmUserSettings>(), Dialog<frmUserPassword>(),
        // The stand-by button, and the report dialog of the site that has its own.
        {"standby"}, Dialog<frmReportDateShift_TARVE>(),
        // The cash register summary, as its date and shift dialog shows it for the demo's day.
        {"register"},
    };
    // The supervisor is at the desk: the items under the supervisor's rights open.
    session::Current().CurrentUser->SetIdentity(QStringLiteral("2001"), QStringLiteral("Supervisor"), QStringLiteral("AS"));
    frmMainCashier main;
    main.resize(1200, 800);
    ASSERT_TRUE(support::ShowActive(main));
    ReachCheck check(main);
    check.CheckMain();
    ui::ScriptedBoxes boxes;  // messages on the way are answered by their first button
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.how);
        session::Current().site.SiteCode = QLatin1String(opener.site);
        ASSERT_TRUE(support::BackTo(main));
        const std::set<QWidget*> before = VisibleTopLevels();
        std::set<QMdiSubWindow*> childrenBefore;
        for (QMdiSubWindow* sub : main.mdiArea->subWindowList()) childrenBefore.insert(sub);
        const QString how = QLatin1String(opener.how);
        if (how.startsWith(QLatin1String("key:")))
            main.tlbCashier_ButtonClick(how.mid(4));
        else if (how.startsWith(QLatin1String("drop:")))
            main.tlbCashier_ButtonMenuClick(how.mid(5));
        else if (how == QLatin1String("standby"))
            main.Command1_Click();
        else if (how == QLatin1String("register"))
            frmRegister::ShowFor(demo_.Day().toString(QStringLiteral("MM/dd/yyyy")), QStringLiteral("1001"),
                                 QStringLiteral("1"), &main);
        else if (opener.dialog) {
            std::unique_ptr<QDialog> dialog(opener.dialog());
            ui::ExecModal(*dialog);
        } else if (how == QLatin1String("mnuCalculator")) {
            // The program's own calculator, as where the desktop has none: a desktop calculator
            // is another program, whose window would come up whenever it is ready and take the
            // keyboard from the windows walked after it.
            const QByteArray path = qgetenv("PATH");
            const QTemporaryDir noPrograms;
            qputenv("PATH", noPrograms.path().toLocal8Bit());
            main.Item(how)->trigger();
            qputenv("PATH", path);
        } else {
            main.Item(how)->trigger();
        }
        QApplication::processEvents();
        std::vector<QPointer<QWidget>> opened;
        for (QWidget* w : VisibleTopLevels())
            if (!before.count(w) && w != &main) opened.emplace_back(w);
        for (const QPointer<QWidget>& w : opened) {
            if (!Alive(w)) continue;
            (void)support::ShowActive(*w);
            if (w) check.Check(w, w);
            if (Alive(w)) w->close();
        }
        std::vector<QPointer<QMdiSubWindow>> children;
        for (QMdiSubWindow* sub : main.mdiArea->subWindowList())
            if (!childrenBefore.count(sub)) children.emplace_back(sub);
        for (const QPointer<QMdiSubWindow>& sub : children)
            if (sub && sub->isVisible() && sub->widget()) {
                ASSERT_TRUE(support::BackTo(main));
                check.Check(sub->widget(), sub);
            }
        main.mdiArea->closeAllSubWindows();
        QApplication::processEvents();
    }
    session::Current().site.SiteCode = QStringLiteral("DEMO");

    // The table, and the gaps no exception names.
    std::printf("\n%-58s %6s %7s  %-14s %s\n", "window", "inputs", "reached", "left by", "keys clashing / notes");
    for (const Row& row : check.rows)
        std::printf("%-58s %6d %7d  %-14s %s%s%s\n", qPrintable(row.window.left(58)), row.inputs, row.reached,
                    qPrintable(row.leftBy), qPrintable(row.clashes.join(QStringLiteral("; "))),
                    row.clashes.isEmpty() || row.notes.isEmpty() ? "" : " | ",
                    qPrintable(row.notes.join(QStringLiteral("; "))));
    std::fflush(stdout);
    QStringList open;
    std::set<const Exception*> used;
    for (const Gap& gap : check.gaps) {
        bool excepted = false;
        for (const Exception& e : Exceptions())
            if ((QLatin1String(e.window) == gap.window || QLatin1String(e.window) == QLatin1String("*")) &&
                QLatin1String(e.kind) == gap.kind &&
                (QLatin1String(e.what) == gap.what || QLatin1String(e.what) == QLatin1String("*"))) {
                excepted = true;
                used.insert(&e);
            }
        if (!excepted) open << QStringLiteral("%1: %2 %3").arg(gap.window, gap.kind, gap.what);
    }
    for (const Exception& e : Exceptions())
        if (!used.count(&e)) std::printf("exception no longer met: %s %s %s\n", e.window, e.kind, e.what);
    EXPECT_TRUE(open.isEmpty()) << open.join('\n').toStdString();
}

// ---------------------------------------------------------------------------------------------
// The state a step leaves: each window that saves on the demo's rows is worked to its save by the
// cashier's keys, its messages shown as boxes and answered as the cashier answers them (Yes to a
// question, Enter in a dialog, the head cashier's access code), and a step of the walk may answer
// its question No or its dialog by Esc instead (a cancelled dialog). After each message and each
// cancelled dialog the keyboard must be in a window of the program, and from there Tab round the
// window and Shift+Tab back must reach every box and button of it (or its access key press it)
// and leave each; after the save the same, when the window stays open; and once the window is
// closed (by the save or by its close key) the main window must be active with the keyboard in
// the window beneath (the OR window). A table of the windows walked so is printed.

struct SaveStep {
    const char* text;  // typed where the focus is ("" for none)
    Qt::Key key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    const char* tabTo = nullptr;  // Tab first, until this field has the focus
    bool cancel = false;          // the question the key brings is answered No, its dialog left by Esc
};

struct SaveWalk {
    const char* how;     // the main window's command
    const char* window;  // the window's object name
    std::vector<SaveStep> steps;
    const char* saved;   // the message that says the save is done (its beginning); null: nothing saved
    const char* site = "DEMO";
    // The window's close key, for a window the save leaves open.
    Qt::Key closeKey = Qt::Key_Escape;
    Qt::KeyboardModifiers closeMods = Qt::NoModifier;
};

// Answers the boxes and dialogs of a save walk as the cashier does, and notes what each said.
class AnswerAsCashier : public ui::ModalHook {
public:
    QStringList said;
    QStringList cancelled;  // what was answered No or left by Esc
    std::function<void(QDialog&)> walk;  // runs the walk inside the window's own modal loop
    QString window;
    bool cancelNext = false;  // the next question or dialog is answered No / Esc

protected:
    void Shown(QDialog& dialog) override {
        if (dialog.objectName() == window && walk) {
            walk(dialog);
            return;
        }
        // Answered once it has the keyboard, as the cashier answers it.
        (void)QTest::qWaitFor([&dialog] { return !dialog.isVisible() || support::HoldsDisplayFocus(dialog); }, 5000);
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        const QString what = box ? box->text() : dialog.objectName();
        QAbstractButton* no = box ? (box->button(QMessageBox::No) ? box->button(QMessageBox::No) : box->button(QMessageBox::Cancel))
                                  : nullptr;
        if (cancelNext && (!box || no)) {
            cancelNext = false;
            cancelled << what;
            if (no) no->click();
            else QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Escape);
            return;
        }
        said << what;
        if (box) {
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            if (yes) yes->click();
            else QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
            return;
        }
        if (dialog.objectName() == QLatin1String("frmTransaction_UserValidation")) {
            for (const char* typed : {"2001", "2468"}) {
                QTest::keyClicks(QApplication::focusWidget(), QLatin1String(typed));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                if (!dialog.isVisible()) break;
            }
            return;
        }
        // Any other dialog (a date asked before the save): Enter until it is done.
        for (int i = 0; i < 4 && dialog.isVisible(); ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Return);
            QApplication::processEvents();
        }
    }
};

// Whether a window of the program has the keyboard: an active window, the focus inside it.
bool KeyboardInProgram() {
    return support::WaitUntil(
        [] {
            QWidget* active = QApplication::activeWindow();
            QWidget* focus = QApplication::focusWidget();
            return active && active->isVisible() && focus && focus->window() == active;
        },
        10000);
}

// From the focus, Tab round the active window and Shift+Tab back: every input of the window is
// reached by them (a button with an access key of its own counts as reached, an option as its
// group), none holds the focus without a word, none lets it out of the window. What failed, ""
// when nothing did. The focus is put back where it was.
QString ReachAll(bool trace = false) {
    QWidget* active = QApplication::activeWindow();
    QPointer<QWidget> start = QApplication::focusWidget();
    if (trace) std::fprintf(stderr, "  walk from %s\n", qPrintable(NameOf(start)));
    if (!active || !start) return QStringLiteral("no focus");
    ui::ScriptedBoxes quiet;  // a check the keys run says nothing here
    const QList<QWidget*> inputs = Inputs(active);
    const auto inputOf = [&inputs](QWidget* f) -> QWidget* {
        for (QWidget* p = f; p; p = p->parentWidget())
            if (inputs.contains(p)) return p;
        return nullptr;
    };
    std::set<QWidget*> reached;
    if (QWidget* in = inputOf(start)) reached.insert(in);
    QStringList faults;
    bool refused = false;
    for (const bool back : {false, true}) {
        QWidget* from = QApplication::focusWidget();
        std::map<QWidget*, int> visits;
        int inPlace = 0;
        for (int i = 0; i < int(inputs.size()) * 2 + 4 + inPlace && inPlace < 200; ++i) {
            QWidget* f = QApplication::focusWidget();
            if (!f || f->window() != active) break;
            auto* date = qobject_cast<QDateTimeEdit*>(inputOf(f));
            auto* grid = qobject_cast<QAbstractItemView*>(inputOf(f));
            const int section = date ? date->currentSectionIndex() : -1;
            const QModelIndex cell = grid ? grid->currentIndex() : QModelIndex();
            const int saidBefore = int(quiet.prompts().size());
            QTest::keyClick(f, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::processEvents();
            // No window of the program active (as after a box answered before the window manager
            // had given it the keyboard): the window asked for again; the focus it gives back is
            // where the key moved it.
            if (!QApplication::activeWindow() && !QApplication::activeModalWidget()) (void)support::BackTo(*active);
            QWidget* g = QApplication::focusWidget();
            if (trace)
                std::fprintf(stderr, "  %s: %s -> %s%s\n", back ? "Shift+Tab" : "Tab", qPrintable(NameOf(f)), qPrintable(NameOf(g)),
                             quiet.prompts().size() == saidBefore ? "" : qPrintable(" \"" + quiet.prompts().last() + '"'));
            if (!g || g->window() != active) {
                faults << QStringLiteral("%1 from %2 left the window").arg(back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"),
                                                                        NameOf(f));
                break;
            }
            if (QWidget* in = inputOf(g)) reached.insert(in);
            if (g == f) {
                if ((date && date->currentSectionIndex() != section) || (grid && grid->currentIndex() != cell)) {
                    ++inPlace;
                    continue;
                }
                if (inputs.size() <= 1) break;
                if (back || quiet.prompts().size() == saidBefore)
                    faults << QStringLiteral("%1 held in %2").arg(back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab"),
                                                                 NameOf(inputOf(f)));
                refused = true;
                break;
            }
            if (g == from || ++visits[g] > 1) break;
        }
    }
    for (const auto& [k, owners] : AccessKeys(active))
        if (owners.size() == 1 && IsButton(owners.front())) reached.insert(owners.front());
    for (QWidget* in : inputs)
        if (auto* r = qobject_cast<QRadioButton*>(in); r && !reached.count(in) && r->autoExclusive())
            for (QWidget* other : reached)
                if (qobject_cast<QRadioButton*>(other) && other->parentWidget() == r->parentWidget()) {
                    reached.insert(in);
                    break;
                }
    QStringList unreached;
    for (QWidget* in : inputs)
        if (!reached.count(in) && in->isVisible() && in->isEnabled()) unreached << NameOf(in);
    if (!unreached.isEmpty() && !refused) faults << QStringLiteral("not reached: ") + unreached.join(QStringLiteral(", "));
    // Put back without the checks of the field the walk ended in (an empty box may refuse to be
    // left forward): the walk goes on from where the message left the cashier.
    if (start && start->isVisible() && QApplication::focusWidget() != start) {
        ui::FocusGuard* guard = ui::FocusGuard::installNear(start);
        const bool was = guard->isEnabled();
        guard->setEnabled(false);
        start->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        guard->setEnabled(was);
    }
    QApplication::processEvents();
    return faults.join(QStringLiteral("; "));
}

TEST_F(ReachCheckTest, AfterEachMessageAndTheSaveTheKeyboardIsInTheProgram) {
    if (!support::OnDesktop()) GTEST_SKIP() << "the walk needs the window manager of the desktop run";
    const std::vector<SaveWalk> walks = {
        // Today's OR900003A: Alt+O before the reason, then the reason and Alt+O, the question
        // answered No, then Alt+O again.
        {"mnuCancel", "frmORDisplay",
         {{"900003A", Qt::Key_Return}, {"", Qt::Key_O, Qt::AltModifier},
          {"WRONG PAYOR", Qt::Key_O, Qt::AltModifier, nullptr, true}, {"", Qt::Key_O, Qt::AltModifier}},
         "OR has been CANCELLED."},
        // The card transaction CC000001: "Ca&ncel" before the reason, then with it, the question
        // answered No, then again.
        {"mnuCardTrans", "frmCardCancel",
         {{"CC000001", Qt::Key_Return}, {"", Qt::Key_N, Qt::AltModifier},
          {"DECLINED", Qt::Key_N, Qt::AltModifier, nullptr, true}, {"", Qt::Key_N, Qt::AltModifier}},
         "Card transaction has been CANCELLED."},
        // TAN's 8,500.00 over the bill: Save before the refund is keyed, then more than the
        // credit, then the 8,500.00 refunded.
        {"mnuOverDepositRefund", "frmRefund",
         {{"OR000901A", Qt::Key_Return}, {"", Qt::Key_I}, {"24005", Qt::Key_Return}, {"", Qt::Key_Return},
          {"", Qt::Key_S, Qt::AltModifier}, {"20000", Qt::Key_S, Qt::AltModifier, "txtGrossAmount"},
          {"", Qt::Key_A, Qt::ControlModifier, "txtGrossAmount"}, {"8500", Qt::Key_Return},
          {"", Qt::Key_S, Qt::AltModifier}},
         "Over Deposit Refund OR000901A has been saved."},
        // The credit advise PH0000462: Process All before the cashier on duty is chosen, then with
        // 1001, the question answered No, then Yes.
        {"mnuCreditMemo", "frmCreditMemo",
         {{"PH0000462", Qt::Key_Return}, {"", Qt::Key_P, Qt::AltModifier},
          {"1001", Qt::Key_Return, Qt::NoModifier, "txtCollectorID"},
          {"", Qt::Key_P, Qt::AltModifier, nullptr, true}, {"", Qt::Key_P, Qt::AltModifier}},
         "Credit Memo Advise has been processed."},
        // MENDOZA's deposit: Save with nothing keyed, then the patient 24002, CASH, an amount that
        // is no plain figure, then 1,500.50.
        {"mnuAdvanceDeposit", "frmAdvanceDeposit",
         {{"", Qt::Key_S, Qt::AltModifier}, {"24002", Qt::Key_Return, Qt::NoModifier, "txtSearch"},
          {"CASH", Qt::Key_Return}, {"1+2", Qt::Key_S, Qt::AltModifier, "txtAmount"},
          {"", Qt::Key_A, Qt::ControlModifier, "txtAmount"}, {"1500.50", Qt::Key_S, Qt::AltModifier}},
         "Data Successfully Saved!"},
        // The doctors' pending fees at a site that refunds them: all tagged, the process date
        // left by Esc; then saved (the window stays open), left by Quit.
        {"mnuRefundtoDoctors", "frmDoctorsRefund",
         {{"", Qt::Key_A, Qt::AltModifier},
          {"", Qt::Key_S, Qt::AltModifier, nullptr, true}, {"", Qt::Key_S, Qt::AltModifier}},
         "Refund transactions have been processed and updated: vouchers RF00000001 to RF", "WENTAF",
         Qt::Key_Q, Qt::AltModifier},
        // A doctor's bank code and withholding rate: LIM found by name, the Edit tab; a rate
        // over 100 refused; Cancel asked and answered No; 12.5 saved (the list shown again),
        // left by Close.
        {"mnuDV", "frmBuildDV",
         {{"LIM", Qt::Key_Tab, Qt::ControlModifier, "txtSearch"}, {"", Qt::Key_A, Qt::ControlModifier, "txtRate"},
          {"150", Qt::Key_S, Qt::AltModifier}, {"", Qt::Key_C, Qt::AltModifier, nullptr, true},
          {"", Qt::Key_A, Qt::ControlModifier, "txtRate"}, {"12.5", Qt::Key_S, Qt::AltModifier}},
         "Code updated.", "DEMO", Qt::Key_C, Qt::AltModifier},
        // The doctors' fees for the bank: Upload before the DV number is keyed; the period begun
        // a month earlier (Down on its month), uploaded under 2026-12-0001.
        {"mnuUBDetail", "frmUnionBank",
         {{"", Qt::Key_U, Qt::AltModifier}, {"", Qt::Key_Down, Qt::NoModifier, "dtpReportDate_0"},
          {"2026", Qt::Key_Tab, Qt::NoModifier, "txtYear"}, {"12", Qt::Key_Tab}, {"1", Qt::Key_U, Qt::AltModifier}},
         "Data Successfully Uploaded!", "DEMO", Qt::Key_C, Qt::AltModifier},
        // The same batch again: the question whether to overwrite it answered Cancel; nothing
        // saved, left by Cancel.
        {"mnuUBDetail", "frmUnionBank",
         {{"", Qt::Key_Down, Qt::NoModifier, "dtpReportDate_0"}, {"2026", Qt::Key_Tab, Qt::NoModifier, "txtYear"},
          {"12", Qt::Key_Tab}, {"1", Qt::Key_U, Qt::AltModifier, nullptr, true}},
         nullptr, "DEMO", Qt::Key_C, Qt::AltModifier},
    };
    session::Current().CurrentUser->SetIdentity(QStringLiteral("2001"), QStringLiteral("Supervisor"), QStringLiteral("AS"));
    frmMainCashier main;
    main.SetCurrentUserRights(QStringLiteral("AS"));
    main.resize(1200, 800);
    ASSERT_TRUE(support::ShowActive(main));
    main.tlbCashier_ButtonClick(QStringLiteral("ENTRY"));
    ASSERT_NE(main.DataEntryWindow(), nullptr);
    const auto keyboardInOrWindow = [&main] {
        return support::WaitUntil(
            [&main] {
                QWidget* f = QApplication::focusWidget();
                return QApplication::activeWindow() == &main && f && main.DataEntryWindow() &&
                       main.DataEntryWindow()->isAncestorOf(f);
            },
            3000);
    };

    struct Walked {
        QString window;
        QString afterSave;
        QStringList messages;   // the messages after which the window was walked
        QStringList cancelled;  // the questions and dialogs cancelled, the window walked after each
        QStringList gaps;
        qint64 ms = 0;
    };
    std::vector<Walked> table;
    for (const SaveWalk& walk : walks) {
        SCOPED_TRACE(walk.how);
        session::Current().site.SiteCode = QLatin1String(walk.site);
        ASSERT_TRUE(support::BackTo(main));
        QElapsedTimer clock;
        clock.start();
        Walked row;
        row.window = QLatin1String(walk.window);
        AnswerAsCashier answers;
        answers.window = QLatin1String(walk.window);
        const auto run = [&](QWidget& window) {
            QPointer<QWidget> w(&window);
            for (const SaveStep& step : walk.steps) {
                if (!w || !w->isVisible()) break;
                // The window's keys are the cashier's before each step (what came after the last
                // message was judged there; an activation of the window manager still on its way
                // is waited for).
                if (!support::BackTo(*w)) {
                    row.gaps << QStringLiteral("no keyboard before \"%1\"").arg(QLatin1String(step.text));
                    break;
                }
                if (step.tabTo) {
                    ui::ScriptedBoxes quiet;
                    for (int i = 0; i < 40 && support::XKeys::FocusName() != QLatin1String(step.tabTo); ++i) {
                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                        QApplication::processEvents();
                        if (qEnvironmentVariable("REACH_TRACE") == QLatin1String(walk.window))
                            std::fprintf(stderr, "  Tab to %s\n", qPrintable(support::XKeys::FocusName()));
                    }
                    if (support::XKeys::FocusName() != QLatin1String(step.tabTo)) {
                        row.gaps << QStringLiteral("%1 not reached by Tab").arg(QLatin1String(step.tabTo));
                        break;
                    }
                }
                if (qEnvironmentVariable("REACH_TRACE") == QLatin1String(walk.window))
                    std::fprintf(stderr, "  step \"%s\" from %s\n", step.text, qPrintable(support::XKeys::FocusName()));
                const int saidBefore = int(answers.said.size());
                const int cancelledBefore = int(answers.cancelled.size());
                answers.cancelNext = step.cancel;
                if (*step.text) QTest::keyClicks(QApplication::focusWidget(), QLatin1String(step.text));
                QTest::keyClick(QApplication::focusWidget(), step.key, step.mods);
                if (step.mods & Qt::AltModifier) support::LetAccessKeyClicksFinish();
                QApplication::processEvents();
                answers.cancelNext = false;
                // After the step's last message (or the dialog it cancelled) the keyboard is in
                // the program, and every box of the window is reached there.
                const bool cancelledNow = answers.cancelled.size() > cancelledBefore;
                if (step.cancel && !cancelledNow)
                    row.gaps << QStringLiteral("nothing to cancel after \"%1\"").arg(QLatin1String(step.text));
                if (answers.said.size() == saidBefore && !cancelledNow) continue;
                const QString after = cancelledNow ? QStringLiteral("cancelled \"%1\"").arg(answers.cancelled.last())
                                                   : QStringLiteral("\"%1\"").arg(answers.said.last());
                if (!w || !w->isVisible()) break;
                if (!KeyboardInProgram()) {
                    row.gaps << QStringLiteral("no keyboard after %1").arg(after);
                    continue;
                }
                if (QApplication::activeWindow() != w->window())
                    row.gaps << QStringLiteral("after %1 the keyboard is in %2").arg(after, NameOf(QApplication::activeWindow()));
                else if (const QString faults = ReachAll(qEnvironmentVariable("REACH_TRACE") == QLatin1String(walk.window));
                         !faults.isEmpty())
                    row.gaps << QStringLiteral("after %1: %2").arg(after, faults);
                if (cancelledNow) row.cancelled << answers.cancelled.last();
                else row.messages << answers.said.last();
            }
            // Left open by the save: closed by its key.
            if (w && w->isVisible() && KeyboardInProgram()) {
                QTest::keyClick(QApplication::focusWidget(), walk.closeKey, walk.closeMods);
                if (walk.closeMods & Qt::AltModifier) support::LetAccessKeyClicksFinish();
                if (!support::WaitUntil([&w] { return !w || !w->isVisible(); }, 3000))
                    row.gaps << QStringLiteral("not closed by its key");
            }
        };
        answers.walk = [&run](QDialog& dialog) { run(dialog); };
        main.Item(QLatin1String(walk.how))->trigger();
        // A window of its own beside the main window (not modal): walked once it is up.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String(walk.window) && top->isVisible() && !qobject_cast<QDialog*>(top)) {
                if (support::ShowActive(*top)) run(*top);
                break;
            }
        if (walk.saved && std::none_of(answers.said.begin(), answers.said.end(),
                         [&walk](const QString& text) { return text.startsWith(QLatin1String(walk.saved)); }))
            row.gaps << QStringLiteral("not saved: %1").arg(answers.said.join(QStringLiteral(" | ")));
        // The window closed: the keyboard in the OR window of the main window.
        const bool back = keyboardInOrWindow();
        row.afterSave = back ? NameOf(QApplication::focusWidget()) : QStringLiteral("(no window)");
        if (!back) row.gaps << QStringLiteral("no keyboard in the OR window after the window closed");
        row.ms = clock.elapsed();
        table.push_back(row);
    }
    session::Current().site.SiteCode = QStringLiteral("DEMO");

    // What the window was walked after: its messages, then the questions and dialogs cancelled.
    const auto WalkedAfter = [](const QStringList& messages, const QStringList& cancelled) {
        QStringList parts;
        if (!messages.isEmpty()) parts << messages.join(QStringLiteral(" | "));
        if (!cancelled.isEmpty()) parts << QStringLiteral("cancelled: ") + cancelled.join(QStringLiteral(" | "));
        return parts.join(QStringLiteral("; ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    };
    std::printf("\n%-18s %6s %-18s %-60s %s\n", "window", "ms", "keyboard at close", "walked after (messages; cancelled)",
                "gaps");
    QStringList gaps;
    for (const Walked& row : table) {
        std::printf("%-18s %6lld %-18s %-60s %s\n", qPrintable(row.window), static_cast<long long>(row.ms),
                    qPrintable(row.afterSave),
                    qPrintable(WalkedAfter(row.messages, row.cancelled)),
                    qPrintable(row.gaps.join(QStringLiteral("; "))));
        for (const QString& gap : row.gaps) gaps << row.window + QStringLiteral(": ") + gap;
    }
    std::fflush(stdout);
    EXPECT_TRUE(gaps.isEmpty()) << gaps.join('\n').toStdString();
}

}  // namespace
