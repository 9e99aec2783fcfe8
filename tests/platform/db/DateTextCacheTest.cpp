#include "platform/db/DateTextCache.h"
#include "platform/db/Variant.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using db::detail::DateTextCache;

// Both invalid, or equal with the same time spec.
bool Same(const QDateTime& a, const QDateTime& b) {
    return a.isValid() == b.isValid() && (!a.isValid() || (a == b && a.timeSpec() == b.timeSpec()));
}

QDateTime LongWay(const std::string& text) {
    return db::Variant::ParseDateTime(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

// A text read the short way (found again, or read and kept) reads what the one reader of date
// texts reads, the first time and every time after; so does a text too long to be kept.
TEST(DateTextCacheTest, ReadsWhatTheLongWayReadsFirstAndAgain) {
    const std::vector<std::string> texts = {
        "2026-01-15",
        "2026-01-15 08:30:00",
        "2026-01-15 08:30:00.250",
        "2026-01-15T08:30:00",
        "2026-01-15 08:30:00.25",
        "2026-01-15 08:30:00.2500",  // 24 bytes: not kept
        "2026-01-15 08:30:00.250000",
        "2026-02-29 00:00:00",
        "2024-02-29 00:00:00",
        "2026-01-15 24:00:00",
        "2026-1-5 8:30:00",
        "01/15/2026",
        "1/5/2026 8:30 PM",
        "12/31/9999 11:59:59 PM",
        " 2026-01-15 08:30:00",
        "2026-01-15 08:30:00 ",
        "2026-01-15 08:30:00Z",
        std::string("2026-01-15\0", 11),  // the same bytes as a date, and one more
        std::string("2026-01-15 08:30:00\0\0\0\0", 23),
        "0000-01-15 08:30:00",
        "2026-13-15 08:30:00",
        "2026-01-15 08:30:0a",
        "soon",
        "2",
        "",
        "2026-01-15 08:30:00\xC2\xA0",
        "\xE6\x97\xA5 2026-01-15",
    };
    for (int pass = 0; pass < 3; ++pass) {
        for (const std::string& text : texts) {
            SCOPED_TRACE("pass " + std::to_string(pass) + ": \"" + text + "\" (" + std::to_string(text.size()) + " bytes)");
            const QDateTime expected = LongWay(text);
            EXPECT_TRUE(Same(DateTextCache::Get(text.data(), qsizetype(text.size())), expected));
            EXPECT_TRUE(Same(DateTextCache::Read(text.data(), qsizetype(text.size())), expected));
        }
    }
    // Exactly the bytes given are read: the same characters, shorter, are another text.
    const std::string longer = "2026-01-15 08:30:00";
    EXPECT_TRUE(Same(DateTextCache::Get(longer.data(), 10), QDateTime(QDate(2026, 1, 15), QTime(0, 0))));
    EXPECT_TRUE(Same(DateTextCache::Get(longer.data(), 19), QDateTime(QDate(2026, 1, 15), QTime(8, 30))));
    EXPECT_FALSE(DateTextCache::Get(longer.data(), 13).isValid());
}

// Every month and day number (impossible ones too) of years around the calendar's turns, with
// and without a time: each reads what the long way reads.
TEST(DateTextCacheTest, EveryDayOfTheCalendarsTurnsReadsRight) {
    const int years[] = {0, 1, 4, 100, 400, 1582, 1899, 1900, 1970, 2000, 2023, 2024, 2100, 2400, 9999};
    char text[32];
    for (int year : years) {
        for (int month = 0; month <= 13; ++month) {
            for (int day = 0; day <= 32; ++day) {
                for (const char* time : {"", " 00:00:00", " 23:59:59.999", "T12:30:45", " 24:00:00", " 12:60:00"}) {
                    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d%s", year, month, day, time);
                    const std::string t(text, std::size_t(n));
                    ASSERT_TRUE(Same(DateTextCache::Read(t.data(), n), LongWay(t))) << t;
                    ASSERT_TRUE(Same(DateTextCache::Get(t.data(), n), LongWay(t))) << t;
                }
            }
        }
    }
}

// Many texts (more than are kept, so that they take each other's places), read twice over in
// another order: each reads what the long way reads.
TEST(DateTextCacheTest, ManyTextsTakingEachOthersPlacesStillReadRight) {
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) {
        const QDateTime at = QDateTime(QDate(2025, 1, 1), QTime(0, 0)).addSecs(qint64(i) * 7919);
        std::string text = db::Variant::IsoText(at).toStdString();
        if (i % 3 == 1) text = text.substr(0, 10);
        if (i % 7 == 2) text += ".125";
        texts.push_back(text);
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t k = 0; k < texts.size(); ++k) {
            const std::string& text = texts[pass == 0 ? k : (k * 1237) % texts.size()];
            ASSERT_TRUE(Same(DateTextCache::Get(text.data(), qsizetype(text.size())), LongWay(text))) << text;
        }
    }
}

}  // namespace
