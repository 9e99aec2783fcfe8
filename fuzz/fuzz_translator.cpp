// Feeds arbitrary text to the embedded engine the way the program does: Connection::Execute on
// a data folder of the program's schema and demo rows, inside a transaction rolled back after
// each text. So the text goes through the translator and its cache, the shared prepared
// statements with the compared values bound, and the procedures. A text may be refused only
// with a DbError; nothing may crash, hang, or draw a sanitizer report (each counts as a crash).

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/db/embedded/EmbeddedDatabase.h"
#include "platform/db/embedded/Translator.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

using db::embedded::Translation;
using db::embedded::Translator;

int gBudget = 0;

// Stops a statement that runs too long.
int Progress(void*)
{
    return --gBudget < 0 ? 1 : 0;
}

struct Engine {
    QTemporaryDir dir;
    db::Connection connection;
    std::shared_ptr<db::embedded::EmbeddedDatabase> database;

    Engine()
    {
        const QString folder = dir.filePath(QStringLiteral("data"));
        db::embedded::CreateDatabase(folder, true);
        connection.Open(db::EmbeddedConnectionString(folder));
        database = db::embedded::EmbeddedDatabase::Open(folder);
        sqlite3_limit(database->Handle(), SQLITE_LIMIT_LENGTH, 1 << 20);
        sqlite3_progress_handler(database->Handle(), 100, Progress, nullptr);
    }
};

Engine& TheEngine()
{
    static Engine* engine = new Engine;  // lives to the end of the run
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Translator cached(64);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The translator's cache refuses and accepts as the translator does.
    bool refused = false;
    std::size_t count = 0;
    try {
        count = Translator::TranslateUncached(text).size();
    } catch (const db::DbError&) {
        refused = true;
    }
    try {
        const auto translations = cached.Translate(text);
        if (refused || translations->size() != count) __builtin_trap();
    } catch (const db::DbError&) {
        if (!refused) __builtin_trap();
    }

    Engine& engine = TheEngine();
    engine.connection.BeginTrans();
    gBudget = 20000;
    try {
        db::Recordset rs = engine.connection.Execute(text);
        for (int rows = 0; rows < 50 && rs.IsOpen() && !rs.Eof(); ++rows) {
            for (int i = 0; i < rs.FieldCount(); ++i) (void)rs.Fields(i).Value().toText();
            rs.MoveNext();
        }
    } catch (const db::DbError&) {
    }
    gBudget = 1 << 30;
    engine.connection.RollbackTrans();
    return 0;
}
