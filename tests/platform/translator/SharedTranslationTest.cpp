// Texts that differ only in their compared values share one translation: the shared one must
// be the very statement a fresh translation of the text gives, values included.

#include "TestEngine.h"  // printing of Qt texts

#include "platform/db/embedded/SqliteValues.h"
#include "platform/db/embedded/Translator.h"

#include <gtest/gtest.h>

namespace translator_test {
namespace {

using db::embedded::ColumnKinds;
using db::embedded::Translation;
using db::embedded::Translator;

std::shared_ptr<const ColumnKinds> Kinds()
{
    auto kinds = std::make_shared<ColumnKinds>();
    kinds->byTableColumn.insert(QStringLiteral("billing.tbcashormaster.cutoffdate"), ColumnKinds::Date);
    kinds->byTableColumn.insert(QStringLiteral("billing.tbcashormaster.refnum"), ColumnKinds::Text);
    kinds->byTableColumn.insert(QStringLiteral("billing.tbcashormaster.remarks"), ColumnKinds::Text);
    kinds->byColumn.insert(QStringLiteral("cutoffdate"), ColumnKinds::Date);
    kinds->byColumn.insert(QStringLiteral("refnum"), ColumnKinds::Text);
    kinds->byColumn.insert(QStringLiteral("remarks"), ColumnKinds::Text);
    return kinds;
}

// Each row: texts translated one after the other by one translator; every translation must
// give the statement (shape, or SQL when it has none, and values) a fresh translation gives,
// and the last ones must have shared the first's translation when `shares` says so.
TEST(SharedTranslation, ATextSharingAnEarlierTranslationRunsAsItsOwnWould)
{
    const struct {
        const char* what;
        std::vector<QString> texts;
        bool shares;
    } cases[] = {
        {"a receipt by number",
         {"select * from BILLING..tbCashORMaster where RefNum = 'OR000001A'",
          "select * from BILLING..tbCashORMaster where RefNum = 'OR000002A'",
          "select * from BILLING..tbCashORMaster where RefNum = 'it''s'",
          "select * from BILLING..tbCashORMaster where RefNum = ''"},
         true},
        {"two values, one a number",
         {"select Amount from billing..tbCashORMaster where RefNum = 'A' and Amount > 10",
          "select Amount from billing..tbCashORMaster where RefNum = 'B' and Amount > 2500"},
         true},
        {"a day in the program's date form against a date column",
         {"select * from billing..tbCashORMaster where CutOffDate = '12/12/2026'",
          "select * from billing..tbCashORMaster where CutOffDate = '1/3/2025'"},
         true},
        {"a date-form text against a text column",
         {"select * from billing..tbCashORMaster where Remarks = '12/12/2026'",
          "select * from billing..tbCashORMaster where Remarks = '1/3/2025'"},
         true},
        {"a date after a plain text: another kind of value, its own translation",
         {"select * from billing..tbCashORMaster where CutOffDate = 'none'",
          "select * from billing..tbCashORMaster where CutOffDate = '12/12/2026'",
          "select * from billing..tbCashORMaster where CutOffDate = 'other'"},
         true},
        {"blanks at the end of a compared text are dropped, each text its own",
         {"select * from billing..tbCashORMaster where RefNum = 'A  '",
          "select * from billing..tbCashORMaster where RefNum = 'B '"},
         false},
        {"a value assigned by SET stays part of the text; the compared one is shared",
         {"update billing..tbCashORMaster set Remarks = 'x' where RefNum = 'A'",
          "update billing..tbCashORMaster set Remarks = 'x' where RefNum = 'B'",
          "update billing..tbCashORMaster set Remarks = 'y' where RefNum = 'C'",
          "update billing..tbCashORMaster set Remarks = 'y' where RefNum = 'D'"},
         true},
        {"a LIKE pattern and a select list's text are not compared values",
         {"select 'a' as K from billing..tbCashORMaster where RefNum like 'OR1%'",
          "select 'b' as K from billing..tbCashORMaster where RefNum like 'OR2%'"},
         false},
        {"a negative number, a decimal and a national text stay as written",
         {"select * from billing..tbCashORMaster where Amount = -5 or Amount = 1.5 or RefNum = N'A'",
          "select * from billing..tbCashORMaster where Amount = -6 or Amount = 2.5 or RefNum = N'B'"},
         false},
        {"texts joined by +",
         {"select * from billing..tbCashORMaster where RefNum = 'OR' + '1'",
          "select * from billing..tbCashORMaster where RefNum = 'OR' + '2'"},
         false},
        {"a subquery's compared value",
         {"select * from billing..tbCashORMaster where RefNum in (select RefNum from billing..tbCashChargeSlips "
          "where ItemID = 'X1')",
          "select * from billing..tbCashORMaster where RefNum in (select RefNum from billing..tbCashChargeSlips "
          "where ItemID = 'X2')"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Translator translator;
        translator.SetColumnKinds(Kinds());
        for (const QString& text : c.texts) {
            SCOPED_TRACE(text.toStdString());
            const auto got = translator.Translate(text);
            const std::vector<Translation> fresh = Translator::TranslateUncached(text, Kinds().get());
            ASSERT_EQ(got->size(), fresh.size());
            const Translation& g = got->front();
            const Translation& f = fresh.front();
            if (f.shape.isEmpty()) {
                EXPECT_EQ(g.sql, f.sql);
            } else {
                EXPECT_EQ(g.shape, f.shape);
                EXPECT_EQ(g.literals, f.literals);
            }
        }
        const Translator::Counts counts = translator.TranslationCounts();
        if (c.shares) {
            EXPECT_GE(counts.shared, 1u);
            EXPECT_LT(counts.translated, c.texts.size());
        } else {
            EXPECT_EQ(counts.shared, 0u);
        }
    }
}

// One translator through a run of texts as the program sends them: a text is found by the shape
// of one of the last texts shared only where its keys are that text's; every statement must be
// a fresh translation's, and each text shares an earlier translation exactly where marked.
TEST(SharedTranslation, ATextLikeARecentOneSharesOnlyWhereItsKeysAreTheSame)
{
    const QString byNumber = QStringLiteral("select * from BILLING..tbCashORMaster where RefNum = ");
    const QString byDay = QStringLiteral("select * from billing..tbCashORMaster where CutOffDate = ");
    const QString setRemarks = QStringLiteral("update billing..tbCashORMaster set Remarks = ");
    const struct {
        QString text;
        bool shared;
    } steps[] = {
        {byNumber + "'OR1'", false},
        {byNumber + "'OR2'", true},
        {byNumber + "'OR3'", true},
        {byNumber + "'it''s'", true},
        {byNumber + "'Pe\u00f1a''s \u65e5'", true},
        {byNumber + "'OR4 '", false},  // blanks at its end: its own translation
        {byNumber + "''", true},
        {byNumber + "'OR5' ", false},  // another text after the value
        {byNumber + "'OR6' ", true},
        {byNumber + "'OR7'", true},
        {byNumber + "12", false},  // a number: another kind of value
        {byNumber + "13", true},
        {byNumber + "1.5", false},
        {byNumber + "1234567890123456789", false},
        {byNumber + "15", true},
        {byNumber + "'16'", true},
        {byDay + "'12/12/2026'", false},
        {byDay + "'1/3/2025'", true},
        {byDay + "'none'", false},  // a plain text where a date was: another kind
        {byDay + "' 12/12/2026'", false},
        {byDay + "'other'", true},
        {byDay + "'2/2/2022'", true},
        {setRemarks + "'x' where RefNum = 'A'", false},
        {setRemarks + "'x' where RefNum = 'B'", true},
        {setRemarks + "'y' where RefNum = 'C'", false},  // the value set is part of the key
        {setRemarks + "'y' where RefNum = 'D'", true},
        {setRemarks + "'x' where RefNum = 'E'", true},
        {byNumber + "'OR8'", true},  // a shape shared before the last few
        {byNumber.toLower() + "'OR9'", false},
        {byNumber + "'OR10' and Amount > 5", false},
        {byNumber + "'OR11' and Amount > 6", true},
        {byNumber + "'OR12' and Amount > 6.5", false},
    };
    // The statement as Variants, and as values made ready to bind (which must be bound as the
    // fresh translation's literals are).
    for (const bool bound : {false, true}) {
        Translator translator;
        translator.SetColumnKinds(Kinds());
        Translator::SharedStatement shared;
        QString shape;
        db::embedded::BoundValues values;
        for (const auto& step : steps) {
            SCOPED_TRACE(step.text.toStdString() + (bound ? " (bound)" : ""));
            const std::size_t before = translator.TranslationCounts().shared;
            const auto got = bound ? translator.TranslateStatementBound(step.text, shape, values)
                                   : translator.TranslateStatement(step.text, shared);
            const std::vector<Translation> fresh = Translator::TranslateUncached(step.text, Kinds().get());
            ASSERT_EQ(fresh.size(), 1u);
            const Translation& f = fresh.front();
            if (!got && bound) {
                EXPECT_EQ(shape, f.shape);
                EXPECT_TRUE(values == db::embedded::BoundValues::Of(f.literals));
            } else if (!got) {
                EXPECT_EQ(shared.shape, f.shape);
                EXPECT_EQ(shared.literals, f.literals);
            } else if (f.shape.isEmpty()) {
                EXPECT_EQ(got->front().sql, f.sql);
            } else {
                EXPECT_EQ(got->front().shape, f.shape);
                EXPECT_EQ(got->front().literals, f.literals);
            }
            EXPECT_EQ(translator.TranslationCounts().shared - before, step.shared ? 1u : 0u);
            EXPECT_EQ(got == nullptr, step.shared);
        }
    }
}

}  // namespace
}  // namespace translator_test
