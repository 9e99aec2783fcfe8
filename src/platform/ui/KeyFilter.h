#pragma once

// A window's key filter for its text boxes: upper-casing, replaced and dropped characters,
// allowed characters, one decimal point. It acts on whatever reaches the box through the
// keyboard, pasting or dropping, so a pasted text obeys the same rules as a typed one. Text
// set by the program itself is left as it is.

#include <QList>
#include <QPair>
#include <QString>
#include <QValidator>

class QLineEdit;
class QWidget;

namespace ui {

struct KeyRules {
    bool upperCase = false;
    QList<QPair<QChar, QChar>> replaced;  // applied after upper-casing
    QString dropped;                       // characters removed
    QString allowed;                       // when not empty, only these (and blanks) stay
    bool blanks = true;                    // false: a blank is dropped as well
    bool onePoint = false;                 // a second "." is dropped

    // Letters in capitals.
    static KeyRules Upper();
    // Letters in capitals and an apostrophe turned into a backquote.
    static KeyRules UpperNoApostrophe();
    // "1234567890.+-", one point.
    static KeyRules SignedNumber();
    // "1234567890.+", one point.
    static KeyRules UnsignedNumber();
    // "1234567890/".
    static KeyRules Date();

    // The text after the rules; `cursor`, when given, is moved with the characters it follows.
    QString apply(const QString& text, int* cursor = nullptr) const;
    // One typed character after the rules; a null character when it is dropped. Blanks and
    // control characters pass unfiltered.
    QChar applyChar(QChar c, const QString& textSoFar = QString()) const;
};

class KeyFilter : public QValidator {
    Q_OBJECT
public:
    KeyFilter(const KeyRules& rules, QObject* parent);
    const KeyRules& rules() const { return rules_; }

    // Puts the rules on one text box (replacing any validator it had); the filter belongs to
    // the box.
    static KeyFilter* apply(QLineEdit* box, const KeyRules& rules);
    // Puts the rules on every text box of the window, the text boxes of editable combo boxes
    // included, except those in (or inside) `except`.
    static void install(QWidget* window, const KeyRules& rules, const QList<QWidget*>& except = {});

    State validate(QString& input, int& pos) const override;

private:
    KeyRules rules_;
};

}  // namespace ui
