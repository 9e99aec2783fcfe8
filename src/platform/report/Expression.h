#pragma once

// The formula language of report documents: field, parameter, formula and text references,
// arithmetic, text concatenation, comparisons, if-then-else and a few functions (Format,
// ToText, Sum, Count, ...). reports/README.md describes it for the people who write
// documents. An expression is parsed once; its names are bound to positions when a report
// run starts, so evaluating it per row does no look-ups by name.

#include "platform/db/Variant.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <stdexcept>
#include <vector>

namespace report {

class ExpressionNode;
class Expression;
class Aggregates;

// A syntax error, an unknown name or a failed evaluation; the message says which and where
// (character position within the formula text). Callers add the document and field.
class ExpressionError : public std::runtime_error {
public:
    explicit ExpressionError(const QString& message);
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// What an expression reads while it is evaluated. Pointers may be null when the run has no
// such values (a null reads as no value).
struct EvalContext {
    const std::vector<db::Variant>* row = nullptr;         // the current record's columns
    const std::vector<db::Variant>* parameters = nullptr;  // the parameter fields' values
    const std::vector<QString>* texts = nullptr;           // the text properties
    const std::vector<std::shared_ptr<Expression>>* formulas = nullptr;
    const Aggregates* aggregates = nullptr;
    int scope = 0;           // 0: the whole report; k: group level k (1 = outermost)
    int pageNumber = 0;
    int totalPages = 0;
    qint64 recordNumber = 0;
    QDateTime printTime;
};

// Resolves the names of an expression when a run starts. Each function returns the position
// of the name, or -1 when the document has no such name.
class ExpressionBinder {
public:
    virtual ~ExpressionBinder() = default;
    virtual int Column(const QString& name) = 0;
    virtual int Parameter(const QString& name) = 0;
    virtual int Formula(const QString& name) = 0;
    virtual int Text(const QString& name) = 0;
    virtual int GroupLevel(const QString& name) = 0;  // 1-based
    // Registers a Sum or Count; explicitLevel is -1 when it follows the place it is shown in.
    virtual int Aggregate(const ExpressionNode* node, int explicitLevel) = 0;
};

class Expression {
public:
    // Throws ExpressionError on a syntax error.
    static std::shared_ptr<Expression> Parse(const QString& text);
    ~Expression();

    const QString& Text() const { return text_; }
    // Resolves the names; throws ExpressionError naming an unknown one.
    void Bind(ExpressionBinder& binder) const;
    // Throws ExpressionError on a failure (division by zero, a bad function argument).
    db::Variant Evaluate(const EvalContext& context) const;

    // Whether the expression (not counting the formulas it refers to) reads TotalPages.
    bool ReadsTotalPages() const;
    // The formulas it refers to by name, for the total-pages question over formulas.
    std::vector<QString> FormulaNames() const;
    // The column name when the whole expression is one field reference, else "".
    QString SingleColumn() const;

private:
    Expression(QString text, std::unique_ptr<ExpressionNode> root);
    QString text_;
    std::unique_ptr<ExpressionNode> root_;
};

// The running Sum and Count values of one report run: one accumulator per aggregate and
// scope (the report and each group level). A group's accumulators restart when the group
// changes; in a group footer they hold the group's total.
class Aggregates {
public:
    void SetLevels(int groupLevels);  // clears registrations
    int Register(const ExpressionNode* node, int explicitLevel);
    void ResetFrom(int level);               // restarts levels >= level
    void Accumulate(const EvalContext& ctx);  // adds the current record
    db::Variant Value(int slot, int level) const;

private:
    struct Slot {
        const ExpressionNode* node = nullptr;
        int explicitLevel = -1;
        std::vector<double> sums;
        std::vector<qint64> counts;
    };
    std::vector<Slot> slots_;
    int levels_ = 1;
};

// Text of a value as a field shows it without a format: whole numbers plainly, other
// numbers in their shortest form, dates "MM/dd/yyyy" (with "hh:mm AM/PM" when they have a
// time), texts as they are, null as "".
QString DefaultText(const db::Variant& value);
// Text of a value in a runtime Format pattern ("#,##0.00", "MM/dd/yyyy", ...).
QString FormatValue(const db::Variant& value, const QString& pattern);

}  // namespace report
