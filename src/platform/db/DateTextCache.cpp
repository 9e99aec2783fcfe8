#include "platform/db/DateTextCache.h"

#include "platform/db/Variant.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace db::detail {

namespace {

// The forms the engine stores ("yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm:ss.zzz")
// read straight from their bytes, as Variant::ParseDateAndTime reads them; false for any
// other text (and for an impossible date or time), which it then reads.
bool ReadStoredForm(const char* p, qsizetype bytes, QDate& date, QTime& time) {
    if (bytes != 10 && bytes != 19 && bytes != 23) return false;
    auto digits = [p](int at, int count, int& value) {
        value = 0;
        for (int i = at; i < at + count; ++i) {
            if (p[i] < '0' || p[i] > '9') return false;
            value = value * 10 + (p[i] - '0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    if (!digits(0, 4, year) || p[4] != '-' || !digits(5, 2, month) || p[7] != '-' || !digits(8, 2, day)) return false;
    if (bytes > 10) {
        if ((p[10] != ' ' && p[10] != 'T') || !digits(11, 2, hour) || p[13] != ':' || !digits(14, 2, minute) ||
            p[16] != ':' || !digits(17, 2, second))
            return false;
        if (bytes == 23 && (p[19] != '.' || !digits(20, 3, msec))) return false;
    }
    // Made from the day's number and the time's milliseconds: the same date and time as
    // QDate(year, month, day) and QTime(hour, minute, second, msec), without the calendar's
    // general checks and conversions. Anything those would not take is left to the long way.
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > kDays[month - 1] + (month == 2 && leap) ||
        hour > 23 || minute > 59 || second > 59)
        return false;
    const int a = (14 - month) / 12;
    const qint64 y = year + 4800 - a;
    const int m = month + 12 * a - 3;
    date = QDate::fromJulianDay(day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045);
    time = QTime::fromMSecsSinceStartOfDay(((hour * 60 + minute) * 60 + second) * 1000 + msec);
    return true;
}

// A text of up to 24 bytes, padded with zeros: compared as three words.
struct Key {
    std::uint64_t word[3] = {0, 0, 0};
    bool operator==(const Key& other) const {
        return word[0] == other.word[0] && word[1] == other.word[1] && word[2] == other.word[2];
    }
};

constexpr qsizetype kLongestKept = 23;  // a byte of the key's last word holds the length
constexpr std::size_t kPlaces = 512;

struct Place {
    Key key;  // zero: nothing kept (no kept text has length 0)
    QDateTime value;
};

}  // namespace

QDateTime DateTextCache::Read(const char* utf8, qsizetype bytes) {
    QDate date;
    QTime time;
    return ReadStoredForm(utf8, bytes, date, time) ? QDateTime(date, time)
                                                   : Variant::ParseDateTime(QString::fromUtf8(utf8, bytes));
}

QDateTime DateTextCache::Get(const char* utf8, qsizetype bytes) {
    if (bytes <= 0 || bytes > kLongestKept) return Read(utf8, bytes);
    Key key;
    std::memcpy(key.word, utf8, std::size_t(bytes));
    reinterpret_cast<unsigned char*>(key.word)[23] = static_cast<unsigned char>(bytes);
    // Dates of one table differ mostly in their last characters: every byte counts.
    const std::uint64_t mixed = (key.word[0] * 0x9E3779B97F4A7C15ull) ^ (key.word[1] * 0xC2B2AE3D27D4EB4Full) ^
                                (key.word[2] * 0x165667B19E3779F9ull);
    thread_local std::array<Place, kPlaces> places;
    Place& place = places[std::size_t((mixed ^ (mixed >> 29)) >> 7) % kPlaces];
    if (place.key == key) return place.value;
    place.value = Read(utf8, bytes);
    place.key = key;
    return place.value;
}

}  // namespace db::detail
