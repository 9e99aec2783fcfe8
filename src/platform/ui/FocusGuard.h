#pragma once

// A field's check runs when the focus leaves it for another field of the same window, and a
// refusal keeps the focus in the field. A click or Tab that would leave a refusing field does
// nothing else: the button clicked is not pressed. The check does not run when the focus goes
// to another window (a message box, a dialog), nor when it goes to a control marked as not
// causing validation (a Cancel or Close button), nor while a check is already running. A
// check that moves the focus itself decides where the entry goes on: the Tab (or Enter) that
// left the field is then spent.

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
    void unguard(QWidget* field);

    // Moving the focus to `target` runs no check (default: it does).
    static void setCausesValidation(QWidget* target, bool causes);
    static bool causesValidation(const QWidget* target);

    // Runs the check of the guarded field holding `from`, as if the focus were leaving it for
    // `target`; true when the focus may leave. Used by code that moves the focus itself.
    bool allowLeave(QWidget* from, QWidget* target);

    // Suspends all checks of the window (e.g. while the window resets its fields).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusGuard(QWidget* window);
    bool belongs(const QWidget* w) const;
    QWidget* guardedFieldOf(QWidget* w) const;
    QWidget* clickFocusTarget(QWidget* clicked) const;
    QWidget* tabTarget(QWidget* from, bool forward) const;
    bool runCheck(QWidget* field);
    void onFocusChanged(QWidget* old, QWidget* now);

    QPointer<QWidget> window_;
    QHash<QWidget*, std::function<bool()>> checks_;
    bool enabled_ = true;
    bool checking_ = false;    // a check is running
    bool restoring_ = false;   // the focus is being put back after a refusal
    QPointer<QWidget> passed_; // a field whose check passed for the focus move under way
    QPointer<QWidget> refusedTarget_;  // the widget the focus was just taken back from
};

}  // namespace ui
