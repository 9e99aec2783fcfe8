/*
 * Rewrites the text entered in line edits, character by character, according to a set of rules.
 * The validator hands each edited text to the rules, which build a new string from the characters
 * they keep and shift the cursor to match. Both the single-box and the whole-window installers
 * make one filter per box, each with its own copy of the rules.
 */
#include "platform/ui/KeyFilter.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QWidget>

namespace ui {

KeyRules KeyRules::Upper() {
    KeyRules r;
    r.upperCase = true;
    return r;
}

KeyRules KeyRules::UpperNoApostrophe() {
    KeyRules r = Upper();
    r.replaced.append({QChar(u'\''), QChar(u'`')});
    return r;
}

KeyRules KeyRules::SignedNumber() {
    KeyRules r;
    r.allowed = QStringLiteral("1234567890.+-");
    r.onePoint = true;
    return r;
}

KeyRules KeyRules::UnsignedNumber() {
    KeyRules r;
    r.allowed = QStringLiteral("1234567890.+");
    r.onePoint = true;
    return r;
}

KeyRules KeyRules::Date() {
    KeyRules r;
    r.allowed = QStringLiteral("1234567890/");
    return r;
}

QChar KeyRules::applyChar(QChar c, const QString& textSoFar) const {
    if (c == u' ' && !blanks) return QChar();
    // Returning here keeps blanks and control characters out of the allowed test, so the allowed
    // lists need not name them.
    if (c.unicode() <= 32) return c;
    if (upperCase) c = c.toUpper();
    // The first matching pair wins and its result is not replaced again, but it must still pass
    // the dropped and allowed tests below.
    for (const auto& [from, to] : replaced)
        if (c == from) {
            c = to;
            break;
        }
    if (dropped.contains(c)) return QChar();
    if (!allowed.isEmpty() && !allowed.contains(c)) return QChar();
    // Only points already kept count, so "1.2.3" becomes "1.23".
    if (onePoint && c == u'.' && textSoFar.contains(u'.')) return QChar();
    return c;
}

QString KeyRules::apply(const QString& text, int* cursor) const {
    QString out;
    out.reserve(text.size());
    int newCursor = cursor ? *cursor : 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = applyChar(text[i], out);
        if (c.isNull()) {
            // Only characters dropped before the cursor move it: with digits allowed, "a1b2" and
            // cursor 3 give "12" and cursor 1.
            if (cursor && i < *cursor) --newCursor;
            continue;
        }
        out += c;
    }
    if (cursor) *cursor = newCursor;
    return out;
}

KeyFilter::KeyFilter(const KeyRules& rules, QObject* parent) : QValidator(parent), rules_(rules) {}

KeyFilter* KeyFilter::apply(QLineEdit* box, const KeyRules& rules) {
    if (!box) return nullptr;
    // The box must be the parent: it deletes the filter, and validate() finds the box through
    // parent().
    auto* filter = new KeyFilter(rules, box);
    box->setValidator(filter);
    return filter;
}

void KeyFilter::install(QWidget* window, const KeyRules& rules, const QList<QWidget*>& except) {
    if (!window) return;
    const auto boxes = window->findChildren<QLineEdit*>();
    for (QLineEdit* box : boxes) {
        if (qobject_cast<QAbstractSpinBox*>(box->parentWidget())) continue;  // dates and numbers
        bool skip = false;
        for (QWidget* w : except)
            if (w && (w == box || w->isAncestorOf(box))) skip = true;
        if (!skip) apply(box, rules);
    }
}

QValidator::State KeyFilter::validate(QString& input, int& pos) const {
    // A text box asks its validator on every change, the program's own setText included; the
    // box's modified flag is false only for the latter, whose text stays as the program set it.
    if (auto* box = qobject_cast<QLineEdit*>(parent()); box && !box->isModified()) return Acceptable;
    // The text is corrected in place and reported as acceptable, so the box takes the corrected
    // text instead of refusing the whole edit.
    input = rules_.apply(input, &pos);
    return Acceptable;
}

}  // namespace ui
