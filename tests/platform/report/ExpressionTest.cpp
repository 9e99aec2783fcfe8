/*
 * Checks the report formula language from end to end: text is parsed, bound to column, parameter,
 * formula and text positions, evaluated against fixed data and turned into its default text. The
 * binder hands out indexes and the fixture holds the vectors those indexes point into, so both
 * must keep the same order. Pairs of formula and expected text run as one parameterized test.
 * Separate tests cover the faults, which surface at parsing, at binding or at evaluation,
 * depending on their kind.
 */
#include "platform/report/Expression.h"

#include <gtest/gtest.h>

namespace {

using report::Expression;
using report::ExpressionError;

// Columns Amount, Name, When, Blank; parameters Date, Rate; formula Double = {Amount} * 2.
class Binder : public report::ExpressionBinder {
public:
    int Column(const QString& n) override {
        // The position in this list is the index into the fixture's row_, and indexOf gives -1 for
        // a name it lacks. Only bare names are listed, so {tbCash.Amount} resolves only when it is
        // looked up without its table.
        static const QStringList names = {"amount", "name", "when", "blank"};
        return int(names.indexOf(n.toLower()));
    }
    int Parameter(const QString& n) override {
        return n.compare(QLatin1String("Date"), Qt::CaseInsensitive) == 0   ? 0
               : n.compare(QLatin1String("Rate"), Qt::CaseInsensitive) == 0 ? 1
                                                                             : -1;
    }
    int Formula(const QString& n) override {
        return n.compare(QLatin1String("Double"), Qt::CaseInsensitive) == 0 ? 0 : -1;
    }
    int Text(const QString& n) override {
        return n.compare(QLatin1String("HospitalName"), Qt::CaseInsensitive) == 0 ? 0 : -1;
    }
    // No case here binds a group or an aggregate, so both lookups answer -1, not found.
    // "Sum(Sum({Amount}))" in the error test already fails in Parse.
    int GroupLevel(const QString&) override { return -1; }
    int Aggregate(const report::ExpressionNode*, int) override { return -1; }
};

struct Case {
    const char* formula;
    const char* expected;
};

class ReportExpressionTest : public ::testing::TestWithParam<Case> {
protected:
    // A fault in any step leaves as an exception and fails the case. The context only points at
    // the fixture's vectors, and page 2 of 5 feeds the PageNumber and TotalPages case.
    QString Eval(const QString& text) {
        auto e = Expression::Parse(text);
        e->Bind(binder_);
        report::EvalContext ctx;
        ctx.row = &row_;
        ctx.parameters = &params_;
        ctx.texts = &texts_;
        ctx.formulas = &formulas_;
        ctx.pageNumber = 2;
        ctx.totalPages = 5;
        return report::DefaultText(e->Evaluate(ctx));
    }
    void SetUp() override {
        // Eval binds only the expression it has parsed itself, so the stored formula is bound
        // here, before a case can reach it. {@Double} + 1 then gives 1234.5 * 2 + 1 = 2470.
        formulas_.push_back(Expression::Parse(QStringLiteral("{Amount} * 2")));
        formulas_[0]->Bind(binder_);
    }
    Binder binder_;
    std::vector<db::Variant> row_{db::Variant(1234.5), db::Variant(QStringLiteral("O'Brien")),
                                  db::Variant(QDateTime(QDate(2024, 3, 15), QTime(0, 0))), db::Variant()};
    std::vector<db::Variant> params_{db::Variant(QDate(2024, 1, 2)), db::Variant(qint64(12))};
    std::vector<QString> texts_{QStringLiteral("DEMO GENERAL HOSPITAL")};
    std::vector<std::shared_ptr<Expression>> formulas_;
};

TEST_P(ReportExpressionTest, Evaluates) {
    EXPECT_EQ(Eval(QString::fromUtf8(GetParam().formula)), QString::fromUtf8(GetParam().expected))
        << GetParam().formula;
}

// Results are compared as text, so a true condition shows as 1: 1234.5 > 1 holds, 12 < 10 does
// not, and "not" turns the false "and" into 1. Round(2.675, 2) is a hard case, as the nearest
// double lies just below 2.675 and plain binary rounding would give 2.67. Adding 1 to a date adds
// a day, here from February 29 to March 1.
INSTANTIATE_TEST_SUITE_P(
    Formulas, ReportExpressionTest,
    ::testing::Values(
        Case{"1 + 2 * 3", "7"}, Case{"(1 + 2) * 3", "9"}, Case{"7 / 2", "3.5"}, Case{"-{Amount} + 1", "-1233.5"},
        Case{"{amount} * 2", "2469"},                     // field names ignore case
        Case{"{tbCash.Amount}", "1234.5"},                // table-qualified field
        Case{"{Name} & \" paid\"", "O'Brien paid"},
        Case{"\"Rate \" + {?Rate}", "Rate 12"},           // + of a text and a number joins them
        Case{"{?Rate} + 0.5", "12.5"},
        Case{"{Blank} + 1", "1"},                         // null reads as 0
        Case{"{Blank} & \"x\"", "x"},                     // and as ""
        Case{"Format({Amount}, \"#,##0.00\")", "1,234.50"},
        Case{"ToText({When}, \"MM/dd/yyyy\")", "03/15/2024"},
        Case{"ToText({When})", "03/15/2024"},
        Case{"ToText({?Date} , \"MMMM dd, yyyy\")", "January 02, 2024"},
        Case{"if {Amount} > 1000 then \"big\" else \"small\"", "big"},
        Case{"if {Name} = \"o'brien\" then 1 else 0", "1"},  // texts compare without case
        Case{"if {When} > \"03/01/2024\" then \"later\" else \"earlier\"", "later"},
        Case{"not ({Amount} > 1 and {?Rate} < 10)", "1"},
        Case{"{@Double} + 1", "2470"},
        Case{"{$HospitalName}", "DEMO GENERAL HOSPITAL"},
        Case{"\"Page \" & ToText(PageNumber) & \" of \" & ToText(TotalPages)", "Page 2 of 5"},
        Case{"UpperCase(Left({Name}, 3)) & Len({Name})", "O'B7"},
        Case{"Round(2.675, 2)", "2.68"},
        Case{"IsNull({Blank}) and not IsNull({Name})", "1"},
        Case{"'single ''quoted'''", "single 'quoted'"},
        Case{"Date(\"02/29/2024\") + 1", "03/01/2024"},
        Case{"// a comment line\n  3", "3"}));

TEST(ReportExpressionErrorTest, SyntaxAndNameFaultsSayWhatAndWhere) {
    // Each message is a fragment that must occur in the thrown text. Positions count from 1, so "1
    // +", three characters long, ends at character 4. All of these fail in Parse, even the wrong
    // argument count of Format(1).
    struct Bad {
        const char* formula;
        const char* message;
    } cases[] = {
        {"1 +", "unexpected 'end of formula' (at character 4)"},
        {"(1 + 2", "expected ')'"},
        {"\"open", "text not closed"},
        {"{Amount", "'{' without '}'"},
        {"Foo(1)", "unknown name 'foo'"},
        {"Format(1)", "format takes 2 argument(s), not 1"},
        {"1 # 2", "unexpected character '#'"},
        {"if 1 then 2", "expected 'else'"},
        {"Sum(Sum({Amount}))", "Sum or Count is not allowed"},
    };
    for (const Bad& bad : cases) {
        try {
            Expression::Parse(QString::fromUtf8(bad.formula));
            ADD_FAILURE() << bad.formula << " parsed";
        } catch (const ExpressionError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(bad.message)))
                << bad.formula << " -> " << e.Message().toStdString();
        }
    }
    // An unknown name is good syntax: Parse stands outside the try because it must succeed, and
    // Bind must throw once the binder answers -1.
    Binder binder;
    for (const char* unknown : {"{Missing}", "{?Missing}", "{@Missing}", "{$Missing}"}) {
        auto e = Expression::Parse(QString::fromUtf8(unknown));
        try {
            e->Bind(binder);
            ADD_FAILURE() << unknown << " bound";
        } catch (const ExpressionError& err) {
            EXPECT_TRUE(err.Message().contains(QStringLiteral("Missing"))) << err.Message().toStdString();
        }
    }
}

TEST(ReportExpressionErrorTest, DivisionByZeroIsAnErrorNotAnInfinity) {
    auto e = Expression::Parse(QStringLiteral("10 / (2 - 2)"));
    // The formula holds no names, so it needs no Bind and an empty context is enough. The divisor
    // becomes 0 only when 2 - 2 is worked out.
    report::EvalContext ctx;
    EXPECT_THROW(e->Evaluate(ctx), ExpressionError);
}

}  // namespace
