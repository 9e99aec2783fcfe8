#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>

#include <mutex>

namespace db::detail {

// Date-times already read from their text: making a local date-time asks the C library for
// the time zone each time, which costs more than the rest of a look-up. Shared by the
// results of one database, which may be read on any thread.
class DateTextCache {
public:
    // The date-time of a UTF-8 text; invalid when it is not one.
    QDateTime Get(const char* utf8, qsizetype bytes);

private:
    std::mutex mutex_;
    QHash<QByteArray, QDateTime> map_;
};

}  // namespace db::detail
