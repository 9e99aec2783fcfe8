#pragma once

// The arithmetic and memory of the calculator window: the display line, the pending operator
// with its left operand, the memory and the small indicator beside the display. Every key of
// the window is one call here; the window only shows the results and moves the focus.
//
// Values are read from the display with the runtime's leading-number scan ("12abc" is 12,
// "-" is 0) and written back in the runtime's number text (15 significant digits). The
// display holds at most 32 characters and is never empty (an empty display reads "0").

#include <QString>

class CalculatorEngine {
public:
    enum class IndicatorColor { Default, Red, Black };
    static constexpr int MaxDisplay = 32;

    QString Display() const { return display_; }
    QString Memory() const { return memory_; }
    QString Indicator() const { return indicator_; }
    IndicatorColor IndicatorTextColor() const { return indicatorColor_; }
    // Set once an operator key was used ("operator been used" as the indicator's tooltip).
    bool OperatorUsed() const { return operatorUsed_; }
    double FirstValue() const { return firstValue_; }
    double SecondValue() const { return secondValue_; }
    QString PendingOperator() const { return pendingOperator_; }

    // A digit key: a display reading exactly "0" becomes the digit, otherwise the digit is
    // appended.
    void Digit(int digit);
    // A digit appended as it stands, also to a display of "0" (a digit key released on the
    // window itself).
    void AppendDigit(int digit);
    void Point();
    void Sign();
    // "+", "-", "x" or "/": the display becomes the left operand and reads "0".
    void Operator(const QString& op);
    void Equals();
    void Percent();
    // Square root of the display. Refused (false, nothing changes) when the display is no
    // number or is negative.
    bool Sqrt();
    // 1 / the display; refused (false, nothing changes) for 0 or a display that is no
    // number. On success *tooltip receives the display's new tooltip.
    bool Reciprocal(QString* tooltip = nullptr);
    void Backspace();
    void ClearEntry();
    void Clear();
    // MS and M+ alike: the memory takes the display text (M+ does not add).
    void MemoryStore();
    void MemoryRecall();
    void MemoryClear();
    // Pastes a text into a display that reads exactly "0". Refused (false, nothing changes)
    // when the display holds anything else or the text, blanks around it removed and cut to
    // the display's length, is no plain number.
    bool Paste(const QString& text);

    // True when the whole text reads as one number: sign, digits, one point, exponent.
    static bool IsPlainNumber(const QString& text);
    // The runtime's text of a computed number.
    static QString NumberText(double value);

private:
    void setDisplay(const QString& text);
    // Shows a computed value; a value beyond the range of a double changes nothing.
    bool showValue(double value);
    double displayValue() const;

    QString display_ = QStringLiteral("0");
    QString memory_;
    QString indicator_;
    IndicatorColor indicatorColor_ = IndicatorColor::Default;
    bool operatorUsed_ = false;
    double firstValue_ = 0;
    double secondValue_ = 0;
    QString pendingOperator_;
};
