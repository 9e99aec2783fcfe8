/*
 * Carries out the calculator's keys on a display kept as text, not as a number. The keys that
 * calculate read the text into a double, work on it and write the result back through showValue,
 * while typing, pasting and recall pass text straight to setDisplay. An operator key parks the
 * left operand and the operator; Equals and Percent later combine them with whatever the display
 * then holds. All display changes end in setDisplay, which keeps the length limit and the "0" for
 * an empty line.
 */
#include "common/CalculatorEngine.h"

#include "platform/runtime/Runtime.h"

#include <QRegularExpression>

#include <cmath>

bool CalculatorEngine::IsPlainNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(text).hasMatch();
}

QString CalculatorEngine::NumberText(double value) { return rt::NumberText(value); }

void CalculatorEngine::setDisplay(const QString& text) {
    display_ = text.left(MaxDisplay);
    if (display_.isEmpty()) display_ = QStringLiteral("0");
}

bool CalculatorEngine::showValue(double value) {
    // Infinity and NaN stop here, so an overflowing product leaves the display as it was.
    if (!std::isfinite(value)) return false;
    setDisplay(NumberText(value));
    return true;
}

double CalculatorEngine::displayValue() const { return rt::Val(display_); }

void CalculatorEngine::Digit(int digit) {
    const QString d = QString::number(digit);
    // Only an exact "0" is replaced; "0." is kept, so 0, point, 5 gives "0.5".
    setDisplay(display_ == QLatin1String("0") ? d : display_ + d);
}

void CalculatorEngine::AppendDigit(int digit) { setDisplay(display_ + QString::number(digit)); }

void CalculatorEngine::Point() {
    if (!display_.contains(u'.')) setDisplay(display_ + u'.');
}

void CalculatorEngine::Sign() { showValue(-displayValue()); }

void CalculatorEngine::Operator(const QString& op) {
    // The operand must be read before the display is emptied below, or it would be 0.
    firstValue_ = displayValue();
    pendingOperator_ = op;
    setDisplay(QString());
    indicator_ = op;
    indicatorColor_ = IndicatorColor::Red;
    operatorUsed_ = true;
}

void CalculatorEngine::Equals() {
    secondValue_ = displayValue();
    // With no operator pending, or a division by zero, no branch runs and the display stays.
    if (pendingOperator_ == QLatin1String("+")) showValue(firstValue_ + secondValue_);
    else if (pendingOperator_ == QLatin1String("-")) showValue(firstValue_ - secondValue_);
    else if (pendingOperator_ == QLatin1String("x")) showValue(firstValue_ * secondValue_);
    else if (pendingOperator_ == QLatin1String("/") && secondValue_ != 0) showValue(firstValue_ / secondValue_);
}

void CalculatorEngine::Percent() {
    secondValue_ = displayValue();
    if (pendingOperator_ != QLatin1String("/") || secondValue_ == 0) return;
    if (showValue(firstValue_ / 100 * secondValue_) && indicator_ != QLatin1String("M"))
        indicator_ = QStringLiteral("%");
}

bool CalculatorEngine::Sqrt() {
    // Backspace can turn "-5" into "-", which reads as 0 and would pass the sign test below.
    if (!IsPlainNumber(display_)) return false;
    const double value = rt::Val(display_);
    if (value < 0) return false;
    if (!showValue(std::sqrt(value))) return false;
    indicator_ = QStringLiteral("Sq");
    indicatorColor_ = IndicatorColor::Black;
    return true;
}

bool CalculatorEngine::Reciprocal(QString* tooltip) {
    const double value = displayValue();
    if (value == 0 || !IsPlainNumber(display_)) return false;
    const double result = 1 / value;
    if (!showValue(result)) return false;
    // Written only after success, so a refusal leaves the caller's text untouched.
    if (tooltip) *tooltip = NumberText(result);
    return true;
}

void CalculatorEngine::Backspace() { setDisplay(display_.left(display_.size() - 1)); }

void CalculatorEngine::ClearEntry() {
    secondValue_ = 0;
    setDisplay(QString());
}

void CalculatorEngine::Clear() {
    setDisplay(QString());
    firstValue_ = 0;
    secondValue_ = 0;
    pendingOperator_.clear();
    // The memory survives Clear, so its mark stays too.
    if (indicator_ == QLatin1String("M")) indicatorColor_ = IndicatorColor::Red;
    else indicator_.clear();
}

void CalculatorEngine::MemoryStore() {
    memory_ = display_;
    indicator_ = QStringLiteral("M");
    indicatorColor_ = IndicatorColor::Red;
}

// An empty memory shows "0".
void CalculatorEngine::MemoryRecall() { setDisplay(memory_); }

void CalculatorEngine::MemoryClear() {
    memory_.clear();
    indicator_.clear();
}

bool CalculatorEngine::Paste(const QString& text) {
    if (display_ != QLatin1String("0")) return false;
    const QString pasted = text.trimmed().left(MaxDisplay);
    if (!IsPlainNumber(pasted)) return false;
    setDisplay(pasted);
    return true;
}
