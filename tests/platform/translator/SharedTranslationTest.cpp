// Texts that differ only in their compared values share one translation: the shared one must
// be the very statement a fresh translation of the text gives, values included.

#include "TestEngine.h"  // printing of Qt texts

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

}  // namespace
}  // namespace translator_test
