#pragma once

// A field's check runs when the focus leaves it for another field of the same window, and a
// refusal keeps the focus in the field. A click or Tab that would leave a refusing field does
// nothing else: the button clicked is not pressed. The check does not run when the focus goes
// to another window (a message box, a dialog), nor when it goes to a control marked as not
// causing validation (a Cancel or Close button), nor while a check is already running. A
// check that moves the focus itself decides where the entry goes on: the Tab (or Enter) that
// left the field is then spent.
//
// An action of the window that does not move the focus finishes the edit first, the same way:
// a button's access key (Alt and its letter), a shortcut of the window (a function key, an
// action's key), Enter on a dialog's default button, a click on a button or menu bar that
// takes no focus. Finishing runs the check of the field being edited and then ends an open
// cell editor of a grid (the grid's own finisher, or an item view's editor committed to its
// model); a refusal stops the action and leaves the focus where it is. Actions marked as not
// causing validation (Cancel, Close, a calculator key) run without it. Shortcuts and buttons
// of another form, or of the main window around a form, are not the form's actions.

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace ui {

class FocusGuard : public QObject {
    Q_OBJECT
public:
    // The guard of a window (created on first use; it lives as long as the window).
    static FocusGuard* install(QWidget* window);

    // Registers the check of a field (a later call replaces it). The check returns false to
    // refuse; it may show message boxes.
    void guard(QWidget* field, std::function<bool()> check);
    // A check run going forward only: going back (Shift+Tab) checks nothing and lets the focus
    // go, after `back` (what the field puts back of its text, if anything). Whatever such a
    // field was left holding is checked again by the step that uses it (a save, an accept).
    void guardForward(QWidget* field, std::function<bool()> check, std::function<void()> back = {});
    void unguard(QWidget* field);

    // Moving the focus to `target` runs no check (default: it does).
    // A button, shortcut or action marked so runs without finishing the edit.
    static void setCausesValidation(QObject* target, bool causes);
    static bool causesValidation(const QObject* target);

    // Runs the check of the guarded field holding `from`, as if the focus were leaving it for
    // `target`; true when the focus may leave. Used by code that moves the focus itself.
    bool allowLeave(QWidget* from, QWidget* target);

    // Asks the field being edited in this window to finish before `action` (a button, a
    // shortcut, an action; may be null) runs: its check, then its cell editor. False when it
    // refused (the focus stays). True when nothing is being edited here.
    bool finishEdit(QObject* action = nullptr);

    // How a composite field ends an edit in progress (a grid commits its editor box): run
    // before an action while the focus is inside `owner`; false refuses the action. The
    // window's guard is found or installed when the owner is shown.
    static void setFinisher(QWidget* owner, std::function<bool()> finish);

    // A composite field (a grid's cell editor) refused the focus move to `target` and took
    // the focus back: the press that moved it must not reach `target` (a button would be
    // clicked). Holds until the event loop's next turn.
    void refusePressOn(QWidget* target);

    // The guard of the form holding `w`: the nearest enclosing widget with a guard, else a
    // new one on `w`'s window.
    static FocusGuard* installNear(QWidget* w);

    // Suspends all checks of the window (e.g. while the window resets its fields).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The checks of a window suspended for a scope (the window moves the focus or empties its
    // fields itself, no cashier leaves a field): they run again as they were before, however
    // the scope is left (an early return, an exception).
    class Paused {
    public:
        explicit Paused(FocusGuard* guard) : guard_(guard), was_(guard && guard->isEnabled()) {
            if (guard_) guard_->setEnabled(false);
        }
        ~Paused() {
            if (guard_) guard_->setEnabled(was_);
        }
        Paused(const Paused&) = delete;
        Paused& operator=(const Paused&) = delete;

    private:
        QPointer<FocusGuard> guard_;
        bool was_;
    };
    // A check running now (in any window) was started by Shift+Tab: the focus is to go back to
    // the field before once the check passed.
    static bool leavingBackwards();
    // A check running now (in any window) was started by a press of the mouse button: the focus
    // goes where the press puts it, or stays for the command pressed.
    static bool leavingByPress();
    // The widget the focus is leaving for while a check runs (null when the check runs for an
    // action, or for no move at all).
    static QWidget* leavingFor();
    // The control whose action (a button's access key, a shortcut) runs the check now: the
    // button itself, or the widget owning the shortcut; null when the check runs for a focus move.
    static QWidget* actingFor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusGuard(QWidget* window);
    bool belongs(const QWidget* w) const;
    QWidget* guardedFieldOf(QWidget* w) const;
    QWidget* clickFocusTarget(QWidget* clicked) const;
    QWidget* pressFocus() const;
    QWidget* tabTarget(QWidget* from, bool forward) const;
    bool runCheck(QWidget* field);
    bool actsFor(const QWidget* focus) const;
    bool ownsAction(const QWidget* owner) const;
    bool gateShortcut(QObject* watched, QEvent* event);
    bool gateKey(QObject* watched, QEvent* event);
    bool gateCommandPress(QWidget* receiver);
    static bool finishEditors(QWidget* focus, QWidget* top);
    void onFocusChanged(QWidget* old, QWidget* now);

    QPointer<QWidget> window_;
    QHash<QWidget*, std::function<bool()>> checks_;
    bool enabled_ = true;
    bool checking_ = false;    // a check is running
    bool restoring_ = false;   // the focus is being put back after a refusal
    QPointer<QWidget> passed_; // a field whose check passed for the focus move under way
    QPointer<QWidget> refusedTarget_;  // the widget the focus was just taken back from
    QPointer<QWidget> pressPassed_;    // a command widget whose press was let through
};

}  // namespace ui
