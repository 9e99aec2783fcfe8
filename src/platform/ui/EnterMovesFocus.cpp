#include "platform/ui/EnterMovesFocus.h"

#include "platform/ui/AltKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

namespace ui {

namespace {
const char* const kProperty = "ui_EnterMovesFocus";
// Enters being acted on now (a check run by one may show a box whose own Enter nests).
int EntersHandled = 0;

struct EnterHandled {
    EnterHandled() { ++EntersHandled; }
    ~EnterHandled() { --EntersHandled; }
    EnterHandled(const EnterHandled&) = delete;
    EnterHandled& operator=(const EnterHandled&) = delete;
};
}  // namespace

bool EnterMovesFocus::handlingEnter() { return EntersHandled > 0; }

EnterMovesFocus* EnterMovesFocus::install(QWidget* window) {
    if (!window) return nullptr;
    InstallAltTypesNothing();
    if (auto* existing = qobject_cast<EnterMovesFocus*>(window->property(kProperty).value<QObject*>()))
        return existing;
    auto* mover = new EnterMovesFocus(window);
    window->setProperty(kProperty, QVariant::fromValue(static_cast<QObject*>(mover)));
    return mover;
}

EnterMovesFocus::EnterMovesFocus(QWidget* window) : QObject(window), window_(window) {
    qApp->installEventFilter(this);
}

void EnterMovesFocus::exclude(QWidget* field) {
    if (!field) return;
    excluded_.insert(field);
    connect(field, &QObject::destroyed, this, [this, field] { excluded_.remove(field); });
}

void EnterMovesFocus::include(QWidget* field) { excluded_.remove(field); }

bool EnterMovesFocus::isExcluded(QWidget* field) const {
    for (QWidget* w = field; w && w != window_; w = w->parentWidget())
        if (excluded_.contains(w)) return true;
    return false;
}

bool EnterMovesFocus::takesPart(QWidget* field) const {
    if (isExcluded(field)) return false;
    if (qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field) ||
        qobject_cast<QAbstractSpinBox*>(field) || qobject_cast<QCheckBox*>(field) ||
        qobject_cast<QRadioButton*>(field))
        return true;
    return false;
}

bool EnterMovesFocus::pressesOnEnter(QWidget* field) {
    auto* button = qobject_cast<QAbstractButton*>(field);
    return button && !qobject_cast<QCheckBox*>(field) && !qobject_cast<QRadioButton*>(field);
}

void EnterMovesFocus::moveNext(QWidget* field) {
    if (!field) return;
    // A date box takes a Tab from one of its parts to the next; from its last part the Tab
    // leaves it. Enter leaves a date box as it leaves every other field.
    if (auto* date = qobject_cast<QDateTimeEdit*>(field); date && date->sectionCount() > 0)
        date->setCurrentSectionIndex(date->sectionCount() - 1);
    // A Tab sent to the field moves the focus through the window's own tab order, and passes
    // through the focus guard like a typed Tab.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &tab);
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !window_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* field = qobject_cast<QWidget*>(watched);
    if (!field || field != QApplication::focusWidget() || !window_->isAncestorOf(field)) return false;
    if (pressesOnEnter(field) && !isExcluded(field)) {
        // Enter on a focused button presses it, whatever its default settings.
        auto* button = static_cast<QAbstractButton*>(field);
        const EnterHandled handled;
        if (button->isEnabled()) button->click();
        return true;
    }
    if (!takesPart(field)) return false;
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->view() && combo->view()->isVisible())
        return false;  // Enter picks the entry in an open list
    const EnterHandled handled;
    if (beforeMove_ && beforeMove_(field)) return true;
    moveNext(field);
    return true;
}

}  // namespace ui
