#include "platform/ui/FocusGuard.h"

#include "platform/ui/AltKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {
const char* const kGuardInstalled = "ui_FocusGuard";
const char* const kNoValidation = "ui_NoValidation";

QHash<QWidget*, std::function<bool()>>& Finishers() {
    static QHash<QWidget*, std::function<bool()>> finishers;
    return finishers;
}

FocusGuard* GuardOf(const QWidget* w) {
    return qobject_cast<FocusGuard*>(w->property(kGuardInstalled).value<QObject*>());
}

// The widget an action stands for: a button itself, a label's field, a shortcut's window, an
// action's menu or button.
QWidget* ActionOwner(QObject* action) {
    if (auto* label = qobject_cast<QLabel*>(action); label && label->buddy()) return label->buddy();
    if (auto* w = qobject_cast<QWidget*>(action)) return w;
    if (auto* s = qobject_cast<QShortcut*>(action)) return qobject_cast<QWidget*>(s->parent());
    if (auto* a = qobject_cast<QAction*>(action)) {
        for (QObject* o : a->associatedObjects())
            if (auto* w = qobject_cast<QWidget*>(o)) return w;
        return qobject_cast<QWidget*>(a->parent());
    }
    return nullptr;
}

// A control whose press runs a command without taking the focus: a button kept out of the
// tab order, a tool button, a menu bar. (The drawn buttons kept out of the tab order are the
// entry windows' key legend, which only shows the keys.)
bool IsCommandWidget(const QWidget* w) {
    if (!w->isEnabled() || (w->focusPolicy() & Qt::ClickFocus)) return false;
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QMenuBar*>(w);
}

// A check started by Shift+Tab is running (checks run one at a time, on the key's event).
bool GuardCheckLeavingBackwards = false;
// A check started by a press of the mouse button is running.
bool GuardCheckForPress = false;
// The widget a running check's focus move goes to.
QPointer<QWidget> GuardCheckTarget;
// The control whose action a running check finishes the edit for.
QPointer<QWidget> GuardCheckAction;
}  // namespace

bool FocusGuard::leavingBackwards() { return GuardCheckLeavingBackwards; }

bool FocusGuard::leavingByPress() { return GuardCheckForPress; }

QWidget* FocusGuard::leavingFor() { return GuardCheckTarget; }

QWidget* FocusGuard::actingFor() { return GuardCheckAction; }

FocusGuard* FocusGuard::install(QWidget* window) {
    if (!window) return nullptr;
    InstallAltTypesNothing();
    if (auto* existing = qobject_cast<FocusGuard*>(window->property(kGuardInstalled).value<QObject*>()))
        return existing;
    auto* guard = new FocusGuard(window);
    window->setProperty(kGuardInstalled, QVariant::fromValue(static_cast<QObject*>(guard)));
    return guard;
}

FocusGuard::FocusGuard(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &FocusGuard::onFocusChanged);
}

void FocusGuard::guard(QWidget* field, std::function<bool()> check) {
    if (!field) return;
    if (!checks_.contains(field))
        connect(field, &QObject::destroyed, this, [this, field] { checks_.remove(field); });
    checks_.insert(field, std::move(check));
}

void FocusGuard::guardForward(QWidget* field, std::function<bool()> check, std::function<void()> back) {
    guard(field, [check = std::move(check), back = std::move(back)] {
        if (!leavingBackwards()) return check();
        if (back) back();
        return true;
    });
}

void FocusGuard::unguard(QWidget* field) { checks_.remove(field); }

void FocusGuard::setCausesValidation(QObject* target, bool causes) {
    if (target) target->setProperty(kNoValidation, !causes);
}

bool FocusGuard::causesValidation(const QObject* target) {
    return !target || !target->property(kNoValidation).toBool();
}

bool FocusGuard::belongs(const QWidget* w) const {
    return w && window_ && (w == window_ || window_->isAncestorOf(w));
}

QWidget* FocusGuard::guardedFieldOf(QWidget* w) const {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (checks_.contains(p)) return p;
        if (p == window_) break;
    }
    return nullptr;
}

bool FocusGuard::runCheck(QWidget* field) {
    auto it = checks_.find(field);
    if (it == checks_.end() || !it.value()) return true;
    const std::function<bool()> check = it.value();  // the check may unguard the field
    checking_ = true;
    bool ok = true;
    try {
        ok = check();
    } catch (...) {
        checking_ = false;
        throw;
    }
    checking_ = false;
    return ok;
}

FocusGuard* FocusGuard::installNear(QWidget* w) {
    if (!w) return nullptr;
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (FocusGuard* g = GuardOf(p)) return g;
        if (p->isWindow()) break;
    }
    return install(w->window());
}

void FocusGuard::setFinisher(QWidget* owner, std::function<bool()> finish) {
    if (!owner) return;
    if (!Finishers().contains(owner))
        QObject::connect(owner, &QObject::destroyed, [owner] { Finishers().remove(owner); });
    Finishers().insert(owner, std::move(finish));
}

// The innermost guard around the focus is the one that acts for it.
bool FocusGuard::actsFor(const QWidget* focus) const {
    if (!belongs(focus)) return false;
    for (const QWidget* p = focus; p; p = p->parentWidget()) {
        if (FocusGuard* g = GuardOf(p)) return g == this;
        if (p == window_) break;
    }
    return false;
}

// Whether an action's widget is the form's: inside it, or a menu that the form opened.
bool FocusGuard::ownsAction(const QWidget* owner) const {
    for (const QWidget* p = owner; p; p = p->parentWidget())
        if (p == window_) return true;
    return false;
}

bool FocusGuard::finishEditors(QWidget* focus, QWidget* top) {
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        auto it = Finishers().constFind(w);
        if (it != Finishers().constEnd() && it.value()) {
            const std::function<bool()> finish = it.value();
            if (!finish()) return false;
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w);
                   view && view->viewport() != focus && view->viewport()->isAncestorOf(focus)) {
            // An item view's open cell editor: its text goes into the model now, as the
            // editor's focus-out would write it.
            QWidget* editor = focus;
            while (editor->parentWidget() && editor->parentWidget() != view->viewport())
                editor = editor->parentWidget();
            QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
        }
        if (w == top || w->isWindow()) break;
    }
    return true;
}

bool FocusGuard::finishEdit(QObject* action) {
    if (!enabled_ || checking_ || restoring_ || !window_) return true;
    if (action && !causesValidation(action)) return true;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !actsFor(focus)) return true;
    if (QWidget* field = guardedFieldOf(focus)) {
        QWidget* owner = ActionOwner(action);
        const bool inside = owner && (owner == field || field->isAncestorOf(owner));
        if (!inside) {
            const QPointer<QWidget> outerAction = GuardCheckAction;
            GuardCheckAction = owner;
            const auto restore = qScopeGuard([outerAction] { GuardCheckAction = outerAction; });
            if (!runCheck(field)) return false;
            // A focus move that the action makes must not run the same check again.
            passed_ = field;
            QTimer::singleShot(0, this, [this] { passed_ = nullptr; });
        }
    }
    return finishEditors(focus, window_);
}

// A shortcut of the form (an access key, a function key, an action's key) runs without
// moving the focus: the edit finishes first. An access key that two controls share moves the
// focus to one of them instead; it waits for the field all the same.
bool FocusGuard::gateShortcut(QObject* watched, QEvent* event) {
    Q_UNUSED(event);
    QWidget* owner = ActionOwner(watched);
    if (!owner || !ownsAction(owner)) return false;
    if (auto* w = qobject_cast<QWidget*>(watched); w && !w->isEnabled()) return false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !actsFor(focus)) return false;
    return !finishEdit(watched);  // a refusal takes the shortcut
}

// Enter that a field leaves to its dialog presses the dialog's default button.
bool FocusGuard::gateKey(QObject* watched, QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !ownsAction(dialog)) return false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == dialog || !dialog->isAncestorOf(focus) || !actsFor(focus)) return false;
    const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    for (QPushButton* b : buttons) {
        if (!b->isDefault() || !b->isVisible()) continue;
        if (!b->isEnabled()) return false;
        return !finishEdit(b);
    }
    return false;
}

// The box a press into the window leaves: the focus box; while the window is not the active one
// (a message just closed and the window not active again yet, or another window of the
// program active), the box the window gives the focus back to, which the press then moves the
// focus from at once: it is checked all the same.
QWidget* FocusGuard::pressFocus() const {
    QWidget* focus = QApplication::focusWidget();
    if (!window_ || belongs(focus)) return focus;
    QWidget* top = window_->window();
    if (QApplication::activeWindow() == top || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return focus;
    QWidget* kept = top->focusWidget();
    return kept && belongs(kept) && kept->isVisible() && kept->isEnabled() ? kept : focus;
}

// A press on a button that takes no focus (or a menu bar) runs its command at once.
bool FocusGuard::gateCommandPress(QWidget* receiver) {
    if (!receiver || !IsCommandWidget(receiver) || !ownsAction(receiver)) return false;
    if (pressPassed_ == receiver) return false;  // the same press, passed on to the widget
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !actsFor(focus)) return false;
    if (!finishEdit(receiver)) return true;
    pressPassed_ = receiver;
    QTimer::singleShot(0, this, [this] { pressPassed_ = nullptr; });
    return false;
}

void FocusGuard::refusePressOn(QWidget* target) {
    if (!target) return;
    refusedTarget_ = target;
    QTimer::singleShot(0, this, [this] { refusedTarget_ = nullptr; });
}

bool FocusGuard::allowLeave(QWidget* from, QWidget* target) {
    if (!enabled_ || checking_ || restoring_) return true;
    QWidget* field = guardedFieldOf(from);
    if (!field) return true;
    if (target && (target == field || field->isAncestorOf(target))) return true;
    if (target && !causesValidation(target)) return true;
    const QPointer<QWidget> outerTarget = GuardCheckTarget;
    GuardCheckTarget = target;
    const bool passed = runCheck(field);
    GuardCheckTarget = outerTarget;
    if (!passed) return false;
    // The focus move under way must not run the same check again.
    passed_ = field;
    QTimer::singleShot(0, this, [this] { passed_ = nullptr; });
    return true;
}

// The widget that a mouse press on `clicked` gives the focus to, as the toolkit chooses it:
// the first enabled widget from `clicked` up to its window that takes the focus on a click.
QWidget* FocusGuard::clickFocusTarget(QWidget* clicked) const {
    for (QWidget* w = clicked; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            QWidget* f = w;
            while (f->focusProxy()) f = f->focusProxy();
            return f;
        }
        if (w->isWindow()) break;
    }
    return nullptr;
}

QWidget* FocusGuard::tabTarget(QWidget* from, bool forward) const {
    QWidget* w = from;
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from) return nullptr;
        if (w->window() == from->window() && w->isEnabled() && w->isVisible() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

bool FocusGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::KeyPress &&
        type != QEvent::Shortcut)
        return false;
    if (!enabled_ || !window_ || checking_ || restoring_) return false;
    if (type == QEvent::Shortcut) return gateShortcut(watched, event);
    if (type == QEvent::KeyPress && gateKey(watched, event)) return true;
    // What a check run for this event asks of the press (a box it shows may run another check
    // on a key of its own: each puts back the flag of the one it ran within).
    const bool outerPress = GuardCheckForPress;
    GuardCheckForPress = type != QEvent::KeyPress;
    const auto restorePress = qScopeGuard([outerPress] { GuardCheckForPress = outerPress; });
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver && type != QEvent::KeyPress) {
        // A press from the window system reaches the window before any widget, and the
        // toolkit moves the focus before the widget sees it: check here, at the window.
        auto* handle = qobject_cast<QWindow*>(watched);
        QWidget* top = window_->window();
        if (!handle || handle != top->windowHandle()) return false;
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        receiver = top->childAt(pos);
        if (!receiver) receiver = top;
    }
    if (type != QEvent::KeyPress && gateCommandPress(receiver)) return true;
    // The press whose focus move a field just refused (see onFocusChanged, refusePressOn).
    if (type != QEvent::KeyPress && refusedTarget_ && belongs(receiver) &&
        clickFocusTarget(receiver) == refusedTarget_)
        return true;
    if (checks_.isEmpty()) return false;
    // Only moves inside the form count: the form may be a child of the main window, and going
    // to another form or to the main window's own controls runs no check.
    if (!belongs(receiver)) return false;
    QWidget* focus = type == QEvent::KeyPress ? QApplication::focusWidget() : pressFocus();
    if (!belongs(focus)) return false;
    QWidget* field = guardedFieldOf(focus);
    if (!field) return false;

    if (checking_ || restoring_) return false;

    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        const bool backtab = key->key() == Qt::Key_Backtab ||
                             (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
        if ((!tab && !backtab) || receiver != focus) return false;
        QWidget* target = tabTarget(focus, !backtab);
        // A box the check shows may run another check on a key of its own: each puts back the
        // flag of the check it ran within.
        const bool outer = GuardCheckLeavingBackwards;
        GuardCheckLeavingBackwards = backtab;
        const bool allowed = allowLeave(focus, target);
        GuardCheckLeavingBackwards = outer;
        if (!allowed) return true;  // a refusal swallows the Tab
        // A check that moved the focus itself has chosen where the entry goes on: the Tab is
        // spent, and does not take the focus one field further (nor run that field's check).
        // After a dialog the check opened the window is not active again yet: the field it
        // chose is the window's focus child.
        QWidget* after = QApplication::focusWidget();
        if (!after && focus->window()) after = focus->window()->focusWidget();
        return after && after != focus && belongs(after);
    }

    // A press on a widget that takes the focus, outside the field.
    QWidget* target = clickFocusTarget(receiver);
    if (!target || target == focus || target == field || field->isAncestorOf(target)) return false;
    if (refusedTarget_ && target == refusedTarget_) return true;  // already refused, see below
    if (allowLeave(focus, target)) return false;
    // A refusal swallows the click. A second click soon after the first reaches the window as a
    // press and then a double click: the double click comes straight after the press refused,
    // before the window is active again after the check's message (no widget has the focus
    // then, and nothing here would check it), and would move the focus where the press could
    // not.
    refusePressOn(target);
    return true;
}

void FocusGuard::onFocusChanged(QWidget* old, QWidget* now) {
    if (!enabled_ || !window_ || checking_ || restoring_) return;
    if (!belongs(old) || !belongs(now)) return;
    QWidget* field = guardedFieldOf(old);
    if (!field || now == field || field->isAncestorOf(now)) return;
    if (passed_ == field) {
        passed_ = nullptr;
        return;
    }
    if (!causesValidation(now)) return;
    // The focus has already moved (code, shortcut or another path): check, and put it back
    // on a refusal without checking the field it leaves.
    const QPointer<QWidget> outerTarget = GuardCheckTarget;
    GuardCheckTarget = now;
    const bool passed = runCheck(field);
    GuardCheckTarget = outerTarget;
    if (passed) return;
    if (!field->isVisible() || !field->isEnabled()) return;
    // A press delivered straight to a widget moves the focus before any filter sees it; the
    // press that follows this refusal must not reach the widget (a button would be clicked).
    refusedTarget_ = now;
    QTimer::singleShot(0, this, [this] { refusedTarget_ = nullptr; });
    restoring_ = true;
    field->setFocus(Qt::OtherFocusReason);
    restoring_ = false;
}

}  // namespace ui
