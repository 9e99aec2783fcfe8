// The program's date forms and the server's date reading, as the engine stores dates.

#include "TestEngine.h"

#include "platform/db/embedded/DateText.h"

#include <gtest/gtest.h>

namespace translator_test {
namespace {

using db::embedded::DateText;

TEST(DateText, ProgramFormsBecomeIsoText)
{
    // Midnight loses its time part, so 12:00AM gives the same text as a bare date, while 12:15PM
    // keeps hour 12 and 08:30 PM becomes 20:30:00.
    const std::pair<const char*, const char*> cases[] = {
        {"03/15/2024", "2024-03-15"},
        {"3/5/2024", "2024-03-05"},
        {"03/15/2024 08:30AM", "2024-03-15 08:30:00"},
        {"03/15/2024 08:30 PM", "2024-03-15 20:30:00"},
        {"03/15/2024 8:30:15 pm", "2024-03-15 20:30:15"},
        {"03/15/2024 12:00AM", "2024-03-15"},
        {"03/15/2024 12:15PM", "2024-03-15 12:15:00"},
        {"03/15/2024 17:45", "2024-03-15 17:45:00"},
        {" 02/29/2024 ", "2024-02-29"},
    };
    for (const auto& [text, iso] : cases) {
        const auto converted = DateText::FromProgramForm(QString::fromUtf8(text));
        // Ends the test before the next line can dereference an empty optional.
        ASSERT_TRUE(converted.has_value()) << text;
        EXPECT_EQ(*converted, QString::fromUtf8(iso)) << text;
    }
}

TEST(DateText, OtherTextsStayAsTheyAre)
{
    // A near miss gives no value rather than a corrected date: February has no 30th day, hour 13
    // does not go with PM nor hour 0 with AM, and a two-digit year is refused. ISO text gives no
    // value either.
    for (const char* text : {"02/30/2024", "13/01/2024", "03/15/24", "03/15/2024 25:00", "03/15/2024 13:00PM",
                             "03/15/2024 0:30AM", "2024-03-15", "03-15-2024", "OR000123A", "03/15/2024x", "03/15/20245",
                             "03/15/2024 10:3", "", "1/1/0000"}) {
        EXPECT_FALSE(DateText::FromProgramForm(QString::fromUtf8(text)).has_value()) << text;
    }
}

TEST(DateText, ParsesTheServersFormsByStyle)
{
    EXPECT_EQ(DateText::Canonical(*DateText::Parse("2024-03-15T08:30:00.250")), "2024-03-15 08:30:00");
    EXPECT_EQ(DateText::Canonical(*DateText::Parse("20240315")), "2024-03-15");
    EXPECT_EQ(DateText::Canonical(*DateText::Parse("15 March 2024")), "2024-03-15");
    EXPECT_EQ(DateText::Canonical(*DateText::Parse("Mar 15, 2024")), "2024-03-15");
    // Style 105 puts the day first, so this is 3 April; without a style the same text is read as 4
    // March.
    EXPECT_EQ(DateText::Canonical(*DateText::Parse("03-04-2024", 105)), "2024-04-03");
    EXPECT_EQ(DateText::Canonical(*DateText::Parse("03-04-2024")), "2024-03-04");
    // Two-digit years split between 49 and 50: 49 falls in 2049, 50 in 1950.
    EXPECT_EQ(DateText::Canonical(*DateText::Parse("3/4/49")), "2049-03-04");
    EXPECT_EQ(DateText::Canonical(*DateText::Parse("3/4/50")), "1950-03-04");
    EXPECT_EQ(DateText::Canonical(*DateText::Parse("10:15PM")), "1900-01-01 22:15:00");
    EXPECT_FALSE(DateText::Parse("2024-02-30").has_value());
    EXPECT_FALSE(DateText::Parse("tomorrow").has_value());
    EXPECT_FALSE(DateText::Parse("03/15/2024", 999).has_value());
}

TEST(DateText, CanonicalTextSortsInTimeOrder)
{
    // A bare date is a prefix of the same date with a time, so 2024-03-01 sorts before 2024-03-01
    // 00:01:00. The padded hour matters as well: 09:00:00 sorts before 10:00:00, where 9:00AM as
    // written would sort after 10:00AM.
    const QStringList texts = {"02/28/2024 11:59PM", "03/01/2024", "03/01/2024 12:01AM", "12/31/2023", "03/01/2024 9:00AM",
                               "03/01/2024 10:00AM"};
    QStringList iso;
    for (const QString& t : texts) iso << *DateText::FromProgramForm(t);
    QStringList byText = iso;
    byText.sort();
    QStringList byTime = iso;
    std::sort(byTime.begin(), byTime.end(),
              [](const QString& a, const QString& b) { return *DateText::Parse(a) < *DateText::Parse(b); });
    EXPECT_EQ(byText, byTime);
}

}  // namespace
}  // namespace translator_test
