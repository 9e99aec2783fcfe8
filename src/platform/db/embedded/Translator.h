#pragma once

// Translation of the program's statement texts (the hospital server's dialect) into SQLite's,
// with a real tokenizer. Each text is translated once and cached by text.

#include "platform/db/Variant.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;

namespace db::embedded {

class BoundValues;

// One statement of a text, translated.
struct Translation {
    enum class Kind { Statement, Call };
    Kind kind = Kind::Statement;
    // Statement: SQLite text, schema-qualified ("billing.tbCashORMaster").
    QString sql;
    // Statement: the same with the values it compares in its WHERE clause taken out as "?"
    // parameters, and those values in order; empty when it has none. Statements that differ
    // only in such a value (a receipt looked up by its number) share one prepared statement.
    QString shape;
    std::vector<Variant> literals;
    // Call: the procedure as "database..name" (database "billing" when the call names none),
    // and its values by position; argNames[i] is "@name" for a value given as "@name = v",
    // else "".
    QString procedure;
    std::vector<Variant> args;
    std::vector<QString> argNames;
};

// What the engine's schema declares its columns to be, for the translator: a literal in the
// program's date form written into, or compared with, a text column stays a text.
struct ColumnKinds {
    enum Kind { Unknown = 0, Text = 1, Date = 2 };
    QHash<QString, int> byTableColumn;  // "database.table.column" (lower case) -> Kind
    QHash<QString, int> byColumn;       // "column" -> Kind when every table agrees, else Unknown

    int Of(const QString& database, const QString& table, const QString& column) const {
        return byTableColumn.value(database + u'.' + table + u'.' + column, Unknown);
    }
    int OfColumn(const QString& column) const { return byColumn.value(column, Unknown); }
};

class Translator {
public:
    // capacity: how many texts the cache keeps; the least recently used text leaves first.
    explicit Translator(std::size_t capacity = 4096);
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    // Translates one text, which may hold several statements separated by ";". Raises DbError
    // naming the construct it cannot take. Results are cached by text (bounded cache), except
    // for procedure calls (see IsCallText).
    //
    // A text that differs from one translated before only in the values it compares (a
    // receipt looked up by another number) shares that text's translation: it is not
    // translated again, and its statement comes back with the same shape and its own values
    // as literals. Such a translation has no `sql` (only `shape` and `literals`); with
    // `withSql` the text is translated whole instead.
    std::shared_ptr<const std::vector<Translation>> Translate(const QString& text, bool withSql = false);

    // The statement a text shares with an earlier text of its shape: that statement's shape
    // and this text's own values in its literals.
    struct SharedStatement {
        QString shape;
        std::vector<Variant> literals;
    };
    // The same as Translate(text) for a text that is not a call (IsCallText false), except
    // that a text sharing an earlier translation fills `shared` (its buffers reused) and gives
    // nullptr: no Translation is made for it.
    std::shared_ptr<const std::vector<Translation>> TranslateStatement(const QString& text, SharedStatement& shared);

    // The same, the shared statement's values made ready to bind instead (bound as BindValues
    // binds the literals TranslateStatement gives): nullptr when `shape` and `values` are filled.
    std::shared_ptr<const std::vector<Translation>> TranslateStatementBound(const QString& text, QString& shape,
                                                                           BoundValues& values);

    // True when the text starts with a procedure call ("billing..spX 'a', 1", "EXEC spX"),
    // judged from its first word alone. Call texts carry fresh values nearly every time, so
    // they are parsed directly (tokenizing and reading a call is cheap) and never cached:
    // caching them would only push the reused statement texts out.
    static bool IsCallText(const QString& text);
    // True when the text starts with the word "select" (any case) and a character that ends
    // it: a query, never a call. Most texts are, and this is what IsCallText looks at first.
    static bool StartsWithSelect(const QString& text);

    // Translation without the cache (and, without kinds, without knowledge of the columns).
    static std::vector<Translation> TranslateUncached(const QString& text, const ColumnKinds* kinds = nullptr);

    // The columns of the engine's schema (texts translated before are forgotten).
    void SetColumnKinds(std::shared_ptr<const ColumnKinds> kinds);

    // Number of texts in the cache.
    std::size_t CachedCount() const;

    // Texts translated (tokenized and read) and texts that shared an earlier translation,
    // since the translator was made.
    struct Counts {
        std::size_t translated = 0;
        std::size_t shared = 0;
    };
    Counts TranslationCounts() const;

    // What a text's compared values are, the text with them marked, and how a translation
    // made once takes them again (Translator.cpp).
    struct Pattern;
    struct Template;
    struct Recent;

private:
    std::shared_ptr<const std::vector<Translation>> Shared(const QString& text);
    // recentTried: the recent shapes were looked at already (SharedRecent).
    bool Shared(const QString& text, SharedStatement& out, bool recentTried = false);
    // Shared, for a text of one of the shapes shared last only.
    bool SharedRecent(const QString& text, SharedStatement& out);
    // The recent shape whose keys the text has (its compared values read), or nullptr.
    std::shared_ptr<const Recent> FindRecent(const QString& text);
    // The statement of a text of a recent shape, its compared values read by FindRecent.
    static void Fill(const QString& text, const Recent& recent, SharedStatement& out);
    static void FillBound(const QString& text, const Recent& recent, QString& shape, BoundValues& out);
    std::shared_ptr<const std::vector<Translation>> Cached(const QString& text);
    std::shared_ptr<const std::vector<Translation>> TranslateAndKeep(const QString& text, bool call);
    void LearnShape(const QString& text, const std::vector<Translation>& translated);
    struct TextHash {
        std::size_t operator()(const QString& text) const noexcept { return qHash(text); }
    };
    using Entry = std::pair<QString, std::shared_ptr<const std::vector<Translation>>>;

    const std::size_t capacity_;
    std::shared_ptr<const ColumnKinds> kinds_;
    mutable std::mutex mutex_;
    std::list<Entry> order_;  // most recently used first
    std::unordered_map<QString, std::list<Entry>::iterator, TextHash> index_;
    // By the text with every compared value marked: which of the values a translation takes
    // as parameters. By the text with those values marked: the translation they share.
    QHash<QString, std::shared_ptr<const Pattern>> patterns_;
    QHash<QString, std::shared_ptr<const Template>> templates_;
    // The shapes shared last, each with the text that found it: a text equal to one of those
    // texts outside its shared values finds the same pattern and template without building
    // and hashing its keys. Valid while patterns_ and templates_ are unchanged (generation_).
    std::vector<std::shared_ptr<const Recent>> recent_;
    std::size_t nextRecent_ = 0;
    std::uint64_t generation_ = 0;
    Counts counts_;
};

// What getdate() and host_name() answer on one handle. Empty members take the defaults: the
// workstation's clock and its machine name.
struct DialectEnvironment {
    std::function<QDateTime()> now;
    std::function<QString()> hostName;
};

// Registers on a SQLite handle the functions the translated statements call (the dialect's
// functions that SQLite lacks, date handling, host name, ...). It also turns off SQLite's
// reading of an unknown "name" as a text, so a misspelt column is an error as on the server.
void RegisterDialectFunctions(sqlite3* handle);
void RegisterDialectFunctions(sqlite3* handle, DialectEnvironment environment);

}  // namespace db::embedded
