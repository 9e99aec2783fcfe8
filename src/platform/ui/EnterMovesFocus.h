#pragma once

// Enter moves the focus to the next field of a window, as Tab does. Installed once per
// window; fields of the window's text boxes, combo boxes, spin and date boxes, check boxes and
// option buttons take part. Enter on a focused push or tool button presses it, in every
// window that installs this, whether or not the button is a default one; multi-line boxes
// and lists keep their Enter. A field that handles Enter itself is excluded, or the window handles it in the
// hook that runs first.

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

class QWidget;

namespace ui {

class EnterMovesFocus : public QObject {
    Q_OBJECT
public:
    // Installs the behaviour on `window` (once; a second call returns the same object). The
    // object lives as long as the window.
    static EnterMovesFocus* install(QWidget* window);

    // Enter in this field (or a field inside it) is left to the field.
    void exclude(QWidget* field);
    void include(QWidget* field);
    // Runs before the focus moves; returning true means the window handled the Enter and the
    // focus stays where it is.
    void setBeforeMove(std::function<bool(QWidget* field)> hook) { beforeMove_ = std::move(hook); }

    // Moves the focus from `field` to the next field in the tab order, as a Tab would (the
    // focus guard of the field runs first).
    static void moveNext(QWidget* field);

    // True while an Enter that a window's mover took is acted on (the focus moved on, a button
    // pressed): a field's check tells the cashier's Enter, which follows the entry's flow, from a
    // Tab, which goes on in the tab order.
    static bool handlingEnter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterMovesFocus(QWidget* window);
    bool isExcluded(QWidget* field) const;
    bool takesPart(QWidget* field) const;
    static bool pressesOnEnter(QWidget* field);

    QPointer<QWidget> window_;
    QSet<QWidget*> excluded_;
    std::function<bool(QWidget*)> beforeMove_;
};

}  // namespace ui
