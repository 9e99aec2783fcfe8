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
