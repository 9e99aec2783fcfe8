#include "platform/db/DateTextCache.h"

#include "platform/db/Variant.h"

namespace db::detail {

QDateTime DateTextCache::Get(const char* utf8, qsizetype bytes) {
    {
        std::lock_guard lock(mutex_);
        // Looked up without copying the text.
        auto it = map_.constFind(QByteArray::fromRawData(utf8, bytes));
        if (it != map_.constEnd()) return it.value();
    }
    QDateTime value = Variant::ParseDateTime(QString::fromUtf8(utf8, bytes));
    std::lock_guard lock(mutex_);
    if (map_.size() >= 20000) map_.clear();
    map_.insert(QByteArray(utf8, bytes), value);
    return value;
}

}  // namespace db::detail
