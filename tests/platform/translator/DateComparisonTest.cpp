// A literal in the program's date form ("03/14/2024") is a date only where it meets a date:
// compared with a text (a date converted by a style, a text function) it stays as written.
// Every shape runs as the engine runs it, against rows with a counted result.
#include "TestEngine.h"

#include <gtest/gtest.h>

namespace {

using translator_test::TestEngine;

// tbCashORMaster.TransDate of the test rows: 2024-03-15 09:15, 2024-03-14 16:40,
// 2024-03-14 (midnight), 2024-02-28 23:59.
struct Case {
    const char* where;
    int rows;
};

const Case kCases[] = {
    // A date converted to text, compared with a text: as the server compares texts.
    {"convert(varchar(10), TransDate, 101) = '03/14/2024'", 2},
    {"'03/14/2024' = convert(varchar(10), TransDate, 101)", 2},
    {"convert(varchar(10), TransDate, 101) <> '03/14/2024'", 2},
    {"convert(varchar(10), TransDate, 101) != '03/14/2024'", 2},
    {"convert(varchar(10), TransDate, 101) >= '03/01/2024'", 3},
    {"'03/01/2024' < convert(varchar(10), TransDate, 101)", 3},
    {"convert(varchar(10), TransDate, 101) between '03/01/2024' and '03/31/2024'", 3},
    {"convert(varchar(10), TransDate, 101) not between '03/01/2024' and '03/31/2024'", 1},
    {"convert(varchar(10), TransDate, 101) in ('03/14/2024', '02/28/2024')", 3},
    {"convert(varchar(10), TransDate, 101) not in ('03/14/2024')", 2},
    {"convert(varchar(10), TransDate, 101) like '03/14/2024'", 2},
    {"convert(varchar(10), TransDate, 101) like '03/1%'", 3},
    {"convert(char(10), TransDate, 101) = '03/14/2024 '", 2},
    {"cast(convert(varchar(10), TransDate, 101) as varchar(10)) = '03/14/2024'", 2},
    {"isnull(convert(varchar(10), TransDate, 101), '') = '03/14/2024'", 2},
    {"convert(varchar(10), TransDate, 101) + '' = '03/14/2024'", 2},
    {"ltrim(rtrim(convert(varchar(10), TransDate, 101))) = '03/14/2024'", 2},
    {"(case convert(varchar(10), TransDate, 101) when '03/14/2024' then 1 else 0 end) = 1", 2},
    {"'03/14/2024' = '03/14/2024'", 4},
    // A date column, or a value that is a date, compared with a literal: in time order.
    {"TransDate = '03/14/2024'", 1},
    {"'03/14/2024' = TransDate", 1},
    {"TransDate <> '03/14/2024'", 3},
    {"TransDate >= '03/14/2024'", 3},
    {"'03/14/2024' > TransDate", 1},
    {"TransDate between '03/14/2024' and '03/15/2024'", 2},
    {"TransDate between '03/14/2024' and '03/15/2024 11:59PM'", 3},
    {"TransDate not between '03/14/2024' and '03/15/2024'", 2},
    {"TransDate in ('03/14/2024', '02/28/2024')", 1},
    {"isnull(TransDate, '') = '03/14/2024'", 1},
    {"convert(datetime, convert(varchar(10), TransDate, 101)) = '03/14/2024'", 2},
    {"cast(TransDate as datetime) < '03/01/2024'", 1},
    {"TransDate >= dateadd(day, -1, '03/15/2024')", 3},
    {"dateadd(day, 1, TransDate) > '03/15/2024'", 2},
    {"(case TransDate when '03/14/2024' then 1 else 0 end) = 1", 1},
    {"(select max(TransDate) from billing..tbCashORMaster) = '03/15/2024 09:15AM'", 4},
};

TEST(DateComparisonTest, ALiteralInTheDateFormIsADateOnlyWhereItMeetsADate) {
    TestEngine engine;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.where);
        const QString text = QStringLiteral("select count(*) as N from billing..tbCashORMaster where ") +
                             QString::fromUtf8(c.where);
        EXPECT_EQ(engine.RunShaped(text).rows.at(0).at(0), QString::number(c.rows));
        EXPECT_EQ(engine.Run(text).rows.at(0).at(0), QString::number(c.rows));
    }
}

// The same holds where a text meets a date-form literal outside WHERE.
TEST(DateComparisonTest, SelectedComparisonsAndJoinsKeepTextAsText) {
    TestEngine engine;
    const auto rows = engine.RunShaped(QStringLiteral(
        "select RefNum, case when convert(varchar(10), TransDate, 101) = '03/14/2024' then 'Y' else 'N' end as Same "
        "from billing..tbCashORMaster order by RefNum"));
    EXPECT_EQ(rows.Pick({QStringLiteral("RefNum"), QStringLiteral("Same")}),
              (QStringList{QStringLiteral("OR000123A|N"), QStringLiteral("OR000124A|Y"), QStringLiteral("OR000125A|Y"),
                           QStringLiteral("OR000126A|N")}));
}

}  // namespace
