#pragma once

// Translation of the program's statement texts (the hospital server's dialect) into SQLite's,
// with a real tokenizer. Each text is translated once and cached by text.

#include "platform/db/Variant.h"

#include <QString>

#include <memory>
#include <vector>

struct sqlite3;

namespace db::embedded {

// One statement of a text, translated.
struct Translation {
    enum class Kind { Statement, Call };
    Kind kind = Kind::Statement;
    // Statement: SQLite text, schema-qualified ("billing.tbCashORMaster").
    QString sql;
    // Call: the procedure as "database..name" (database "billing" when the call names none),
    // and its values by position; argNames[i] is "@name" for a value given as "@name = v",
    // else "".
    QString procedure;
    std::vector<Variant> args;
    std::vector<QString> argNames;
};

class Translator {
public:
    // Translates one text, which may hold several statements separated by ";". Raises DbError
    // naming the construct it cannot take. Results are cached by text (bounded cache).
    std::shared_ptr<const std::vector<Translation>> Translate(const QString& text);

    // Translation without the cache.
    static std::vector<Translation> TranslateUncached(const QString& text);
};

// Registers on a SQLite handle the functions the translated statements call (the dialect's
// functions that SQLite lacks, date handling, host name, ...).
void RegisterDialectFunctions(sqlite3* handle);

}  // namespace db::embedded
