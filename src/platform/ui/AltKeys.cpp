#include "platform/ui/AltKeys.h"

#include "platform/ui/PlainText.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace ui {

namespace {

// A box whose text or choice a typed character changes.
bool TakesTypedText(const QObject* o) {
    return qobject_cast<const QLineEdit*>(o) || qobject_cast<const QTextEdit*>(o) ||
           qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
           qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractItemView*>(o);
}

class AltTypesNothing : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        if (!(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier))) return false;
        // An access key or a menu key was taken before the key press is sent: what arrives here
        // has no command, and only its character could still reach the box.
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint()) return false;
        return TakesTypedText(watched);
    }
};

QPointer<AltTypesNothing>& Installed() {
    static QPointer<AltTypesNothing> installed;
    return installed;
}

}  // namespace

void InstallAltTypesNothing() {
    // Pasted text's control characters taken out, in every window the same way.
    InstallPlainTextOnly();
    if (!qApp || Installed()) return;
    auto* filter = new AltTypesNothing(qApp);
    qApp->installEventFilter(filter);
    Installed() = filter;
}

}  // namespace ui
