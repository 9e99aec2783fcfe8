#include "platform/ui/FocusColour.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace ui {

namespace {

const char* const kInstalled = "ui_FocusColour";
const char* const kPainted = "ui_FocusColourPainted";
const char* const kOwnPalette = "ui_FocusColourOwnPalette";
const char* const kHadOwnPalette = "ui_FocusColourHadOwnPalette";

bool isField(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QPlainTextEdit*>(w);
}

}  // namespace

FocusColour* FocusColour::install(QWidget* window) {
    if (!window) return nullptr;
    if (auto* existing = qobject_cast<FocusColour*>(window->property(kInstalled).value<QObject*>()))
        return existing;
    auto* colour = new FocusColour(window);
    window->setProperty(kInstalled, QVariant::fromValue(static_cast<QObject*>(colour)));
    return colour;
}

FocusColour::FocusColour(QWidget* window) : QObject(window), window_(window) {
    connect(qApp, &QApplication::focusChanged, this, &FocusColour::onFocusChanged);
    // A field that already has the focus when the behaviour is installed is coloured too.
    onFocusChanged(nullptr, nullptr);
}

void FocusColour::exclude(QWidget* field) {
    if (!field) return;
    excluded_.insert(field);
    connect(field, &QObject::destroyed, this, [this, field] { excluded_.remove(field); });
}

void FocusColour::include(QWidget* field) { excluded_.remove(field); }

QWidget* FocusColour::fieldOf(QWidget* w) const {
    // A form may sit inside another window (a child of the main window): what counts is
    // that the widget belongs to the form.
    if (!w || !window_ || !window_->isAncestorOf(w)) return nullptr;
    // The text box inside a combo or spin box stands for its owner.
    if (QWidget* parent = w->parentWidget();
        parent && (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)))
        w = parent;
    if (!isField(w)) return nullptr;
    for (QWidget* p = w; p && p != window_; p = p->parentWidget())
        if (excluded_.contains(p)) return nullptr;
    return w;
}

void FocusColour::paint(QWidget* field, bool focused) {
    if (!field) return;
    const bool painted = field->property(kPainted).toBool();
    if (focused == painted) return;
    if (focused) {
        field->setProperty(kHadOwnPalette, field->testAttribute(Qt::WA_SetPalette));
        field->setProperty(kOwnPalette, QVariant::fromValue(field->palette()));
        QPalette p = field->palette();
        p.setColor(QPalette::Base, kFocusColour);
        if (auto* combo = qobject_cast<QComboBox*>(field); combo && !combo->isEditable())
            p.setColor(QPalette::Button, kFocusColour);
        field->setPalette(p);
        field->setProperty(kPainted, true);
    } else {
        if (field->property(kHadOwnPalette).toBool())
            field->setPalette(field->property(kOwnPalette).value<QPalette>());
        else
            field->setPalette(QPalette());  // inherits the window's colours again
        field->setProperty(kPainted, false);
    }
}

void FocusColour::onFocusChanged(QWidget*, QWidget*) {
    // Works from where the focus is now, not from the signal's pair: a handler that ran
    // before this one (a field's check with its message box) may have moved it again.
    QWidget* current = fieldOf(QApplication::focusWidget());
    if (painted_ && painted_ != current) paint(painted_, false);
    if (current) paint(current, true);
    painted_ = current;
}

QString FocusColour::Number(int state) {
    if (state == 1) return QString::number(0xFFFF00);
    return QString::number(static_cast<qint32>(static_cast<quint32>(0x80000005u)));
}

}  // namespace ui
