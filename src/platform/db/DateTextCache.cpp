#include "platform/db/DateTextCache.h"

#include "platform/db/Variant.h"

namespace db::detail {

namespace {

// The forms the engine stores ("yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm:ss.zzz")
// read straight from their bytes, as Variant::ParseDateAndTime reads them; false for any
// other text, which it then reads.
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
    date = QDate(year, month, day);
    time = QTime(hour, minute, second, msec);
    return date.isValid() && time.isValid();
}

}  // namespace

QDateTime DateTextCache::Get(const char* utf8, qsizetype bytes) {
    {
        std::lock_guard lock(mutex_);
        // Looked up without copying the text.
        auto it = map_.constFind(QByteArray::fromRawData(utf8, bytes));
        if (it != map_.constEnd()) return it.value();
    }
    QDate date;
    QTime time;
    QDateTime value = ReadStoredForm(utf8, bytes, date, time) ? QDateTime(date, time)
                                                              : Variant::ParseDateTime(QString::fromUtf8(utf8, bytes));
    std::lock_guard lock(mutex_);
    if (map_.size() >= 20000) map_.clear();
    map_.insert(QByteArray(utf8, bytes), value);
    return value;
}

}  // namespace db::detail
