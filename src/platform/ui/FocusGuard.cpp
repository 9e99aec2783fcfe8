#include "platform/ui/FocusGuard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace ui {

namespace {
const char* const kGuardInstalled = "ui_FocusGuard";
const char* const kNoValidation = "ui_NoValidation";
}  // namespace

FocusGuard* FocusGuard::install(QWidget* window) {
    if (!window) return nullptr;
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

void FocusGuard::unguard(QWidget* field) { checks_.remove(field); }

void FocusGuard::setCausesValidation(QWidget* target, bool causes) {
    if (target) target->setProperty(kNoValidation, !causes);
}

bool FocusGuard::causesValidation(const QWidget* target) {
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

bool FocusGuard::allowLeave(QWidget* from, QWidget* target) {
    if (!enabled_ || checking_ || restoring_) return true;
    QWidget* field = guardedFieldOf(from);
    if (!field) return true;
    if (target && (target == field || field->isAncestorOf(target))) return true;
    if (target && !causesValidation(target)) return true;
    if (!runCheck(field)) return false;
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
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::KeyPress)
        return false;
    if (!enabled_ || !window_ || checks_.isEmpty()) return false;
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
    // Only moves inside the form count: the form may be a child of the main window, and going
    // to another form or to the main window's own controls runs no check.
    if (!belongs(receiver)) return false;
    QWidget* focus = QApplication::focusWidget();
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
        if (!allowLeave(focus, target)) return true;  // a refusal swallows the Tab
        // A check that moved the focus itself has chosen where the entry goes on: the Tab is
        // spent, and does not take the focus one field further (nor run that field's check).
        QWidget* after = QApplication::focusWidget();
        return after && after != focus && belongs(after);
    }

    // A press on a widget that takes the focus, outside the field.
    QWidget* target = clickFocusTarget(receiver);
    if (!target || target == focus || target == field || field->isAncestorOf(target)) return false;
    if (refusedTarget_ && target == refusedTarget_) return true;  // already refused, see below
    return !allowLeave(focus, target);  // a refusal swallows the click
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
    if (runCheck(field)) return;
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
