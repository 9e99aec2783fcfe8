// The translation cache: one translation per text, bounded, shared safely.

#include "TestEngine.h"

#include "platform/db/DbError.h"
#include "platform/db/embedded/Translator.h"

#include <gtest/gtest.h>

namespace translator_test {
namespace {

using db::embedded::Translator;

TEST(TranslatorCache, SameTextGivesTheSameTranslation)
{
    Translator translator;
    const QString text = "select * from billing..tbCashORMaster where RefNum = 'OR1'";
    const auto first = translator.Translate(text);
    const auto second = translator.Translate(QString(text));  // equal text, other storage
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(translator.CachedCount(), 1u);
    EXPECT_NE(translator.Translate(text + " ").get(), first.get());
}

// A text starting with "select" is judged from its first word, as any other: a word going on
// past those letters ("selectx", "select_1", a letter beyond ASCII) is a procedure's name.
TEST(TranslatorCache, ATextIsACallExactlyWhereItsFirstWordIsNotAStatement)
{
    const struct {
        QString text;
        bool call;
    } cases[] = {
        {"select * from billing..tbCashORMaster", false},
        {"SELECT 1", false},
        {"SeLeCt\t1", false},
        {"select\n1", false},
        {"select(1)", false},
        {"select'a'", false},
        {"select*", false},
        {"select", false},
        {"  select 1", false},
        {"/* x */ select 1", false},
        {"select\u00a01", false},
        {"selectx 'a'", true},
        {"select_1 'a'", true},
        {"select1 2", true},
        {"select#t 1", true},
        {"select@x 1", true},
        {"select$ 1", true},
        {"select\u00e4 'a'", true},
        {"selec 'a'", true},
        {"sel", true},
        {"delete from billing..tbX", false},
        {"exec billing..spX 'a'", true},
        {"billing..spX 'a'", true},
        {"\u017felect 1", false},  // case folding takes the long s for an s
    };
    for (const auto& c : cases)
        EXPECT_EQ(Translator::IsCallText(c.text), c.call) << c.text.toStdString();
}

TEST(TranslatorCache, KeepsTheMostRecentlyUsedWithinItsBound)
{
    Translator translator(2);
    const auto a = translator.Translate("select 1 as a");
    const auto b = translator.Translate("select 2 as b");
    EXPECT_EQ(translator.Translate("select 1 as a").get(), a.get());  // a is now the most recent
    translator.Translate("select 3 as c");                              // b leaves
    EXPECT_EQ(translator.CachedCount(), 2u);
    EXPECT_EQ(translator.Translate("select 1 as a").get(), a.get());
    EXPECT_NE(translator.Translate("select 2 as b").get(), b.get());
    // A translation handed out stays valid after it leaves the cache.
    EXPECT_EQ(b->front().sql, QStringLiteral("SELECT 2 AS \"b\""));
}

TEST(TranslatorCache, FailuresAreRaisedEveryTimeAndNotKept)
{
    Translator translator;
    EXPECT_THROW(translator.Translate("select soundex(x)"), db::DbError);
    EXPECT_THROW(translator.Translate("select soundex(x)"), db::DbError);
    EXPECT_EQ(translator.CachedCount(), 0u);
}

TEST(TranslatorCache, SeveralTranslatorsAreIndependent)
{
    Translator one(1), two(1);
    const auto a = one.Translate("select 1 as a");
    two.Translate("select 2 as b");
    EXPECT_EQ(one.Translate("select 1 as a").get(), a.get());
    EXPECT_EQ(two.CachedCount(), 1u);
}

}  // namespace
}  // namespace translator_test
