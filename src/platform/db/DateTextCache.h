#pragma once

#include <QDateTime>

namespace db::detail {

// Date-times read from their UTF-8 text. Making a local date-time asks the C library for the
// time zone each time; a text read before on the same thread is found again instead (the
// last few hundred, each text in one place chosen by its characters), with no lock and no
// allocation. Texts of the forms the engine stores are read straight from their bytes.
class DateTextCache {
public:
    // The date-time of a UTF-8 text, as Variant::ParseDateTime reads it; invalid when it is
    // not one.
    static QDateTime Get(const char* utf8, qsizetype bytes);
    // The same without looking for the text among those read before (nor keeping it).
    static QDateTime Read(const char* utf8, qsizetype bytes);
};

}  // namespace db::detail
