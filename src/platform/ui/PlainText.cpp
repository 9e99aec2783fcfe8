/*
 * Keeps control characters out of Qt text boxes through one event filter on the application, which
 * sees events before the widgets do. A paste shortcut is answered here with cleaned text when the
 * clipboard holds controls; otherwise the widget pastes by itself. A line edit outside a spin box
 * is also hooked at its first focus, so that text arriving without that shortcut is cleaned after
 * the fact.
 */
#include "platform/ui/PlainText.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace ui {

namespace {

bool IsControl(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); }

bool HasControls(const QString& text, bool keepLineBreaks) {
    for (const QChar c : text)
        if (IsControl(c) && !(keepLineBreaks && c == u'\n')) return true;
    return false;
}

constexpr const char* kWatched = "drovanelPlainText";

// A one-line box: what went in by any way but a typed key (the box's menu, a drop) is put right
// as soon as it is there, the caret where it was less what was taken out before it.
void WatchLineEdit(QLineEdit* edit) {
    // Focus comes many times; the property mark keeps each box to one connection.
    if (edit->property(kWatched).toBool()) return;
    edit->setProperty(kWatched, true);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (!HasControls(text, false)) return;
        const int caret = edit->cursorPosition();
        const QString clean = WithoutControls(text);
        // Cleaning only the part left of the caret gives its new place: with "a", TAB, "b", BEL
        // before it, caret 4 becomes 3.
        const int before = int(WithoutControls(text.left(caret)).size());
        // setText does not emit textEdited, so this handler is not entered again, but it moves the
        // caret to the end.
        edit->setText(clean);
        edit->setCursorPosition(before);
    });
}

class PlainTextOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // A spin or date box's own text is its validator's: it takes no control character.
            auto* edit = qobject_cast<QLineEdit*>(watched);
            if (edit && !qobject_cast<QAbstractSpinBox*>(edit->parent())) WatchLineEdit(edit);
            return false;
        }
        if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            return false;
        const QString pasted = QGuiApplication::clipboard()->text();
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            if (edit->isReadOnly() || !HasControls(pasted, false)) return false;
            // insert replaces the selection as a paste would; returning true then stops the key,
            // or the raw clipboard text would follow.
            edit->insert(WithoutControls(pasted));
            return true;
        }
        if (auto* edit = qobject_cast<QPlainTextEdit*>(watched)) {
            if (edit->isReadOnly() || !HasControls(pasted, true)) return false;
            edit->insertPlainText(WithoutControls(pasted, true));
            return true;
        }
        if (auto* edit = qobject_cast<QTextEdit*>(watched)) {
            if (edit->isReadOnly() || !HasControls(pasted, true)) return false;
            edit->insertPlainText(WithoutControls(pasted, true));
            return true;
        }
        return false;
    }
};

}  // namespace

QString WithoutControls(const QString& text, bool keepLineBreaks) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // "A", CR, LF, "B" becomes "A B", or keeps just the LF with keepLineBreaks; a lone CR
        // becomes a blank either way.
        if (!IsControl(c)) clean += c;
        else if (keepLineBreaks && c == u'\n') clean += c;
        else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') continue;  // CR LF: one break
        else if (c == u'\t' || c == u'\n' || c == u'\r') clean += u' ';
    }
    return clean;
}

void InstallPlainTextOnly() {
    // The application owns the filter; the QPointer turns null when it is destroyed, so a later
    // application can install anew.
    static QPointer<PlainTextOnly> installed;
    if (!qApp || installed) return;
    installed = new PlainTextOnly(qApp);
    qApp->installEventFilter(installed);
}

}  // namespace ui
