#include "platform/db/embedded/EmbeddedConnection.h"
#include "platform/runtime/Clock.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/SingleTableSelect.h"
#include "platform/db/embedded/CallParser.h"
#include "platform/db/embedded/EmbeddedDatabase.h"
#include "platform/db/embedded/EmbeddedRowWriter.h"
#include "platform/db/embedded/ProcedureCallContext.h"
#include "platform/db/embedded/NumberText.h"
#include "platform/db/embedded/ProcedureCatalog.h"
#include "platform/db/embedded/SqliteValues.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <cstring>
#include <ctime>

namespace db::embedded {

std::unique_ptr<detail::ConnectionBackend> OpenEmbeddedConnection(const QString& folder,
                                                                  int commandTimeout) {
    auto db = EmbeddedDatabase::Open(folder);
    db->SetBusyTimeout(commandTimeout);
    return std::make_unique<EmbeddedConnection>(std::move(db));
}

EmbeddedConnection::EmbeddedConnection(std::shared_ptr<EmbeddedDatabase> db) : db_(std::move(db)) {}

EmbeddedConnection::~EmbeddedConnection() { Close(); }

void EmbeddedConnection::Close() {
    if (!db_) return;
    db_->RollbackAll(this);
    db_.reset();
}

EmbeddedDatabase& EmbeddedConnection::Db() const {
    if (!db_) {
        throw DbError(errc::kObjectClosed, QString::fromLatin1(errc::kSourceConnection),
                      QStringLiteral("Operation is not allowed when the object is closed."));
    }
    return *db_;
}

namespace {

// Runs the translated statements of one text: several of them all or nothing, the first
// result with columns being the recordset. runOne(translation, affected) runs one.
template <typename List, typename RunOne>
detail::ResultSet RunTranslations(EmbeddedDatabase& db, List& translations, long* recordsAffected,
                                  RunOne runOne) {
    std::lock_guard lock(db.Mutex());
    if (recordsAffected) *recordsAffected = 0;
    if (translations.empty()) return {};
    if (translations.size() == 1) return runOne(translations.front(), recordsAffected);

    // Its reads first without a write lock; when it writes after reading, the whole text
    // again with the writers' lock taken first.
    for (bool writeFirst = false;; writeFirst = true) {
        try {
            EmbeddedDatabase::AtomicScope scope(db, writeFirst);
            detail::ResultSet first;
            long total = 0;
            for (auto& t : translations) {
                long affected = 0;
                detail::ResultSet result = runOne(t, &affected);
                if (affected > 0) total += affected;
                if (result.hasColumns && !first.hasColumns) first = std::move(result);
            }
            scope.Commit();
            if (recordsAffected) *recordsAffected = first.hasColumns && total == 0 ? -1 : total;
            return first;
        } catch (const EmbeddedDatabase::WriteAfterReads&) {
            if (writeFirst) throw;  // cannot happen: the lock was taken first
        }
    }
}

// The local time now as the server's time of a call is stored (Variant::IsoText of
// rt::Now(): "yyyy-MM-dd hh:mm:ss", ".zzz" added unless the milliseconds are
// 0), written into `out`; its length. The C library's local time is asked once a second.
int NowText(char (&out)[32]) {
#if defined(__unix__)
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME, &now) == 0) {
        now.tv_sec += time_t(rt::ClockShiftDays() * 86400);  // a day played elsewhere (rt::Now)
        thread_local time_t second = -1;
        thread_local char secondText[20];
        thread_local bool usable = false;
        if (now.tv_sec != second) {
            tzset();  // as Qt does before each local time: a changed TZ is seen
            tm local{};
            usable = localtime_r(&now.tv_sec, &local) && local.tm_year + 1900 >= 0 && local.tm_year + 1900 <= 9999 &&
                     std::snprintf(secondText, sizeof secondText, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                                   local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                   std::min(local.tm_sec, 59)) == 19;
            second = now.tv_sec;
        }
        if (usable) {
            std::memcpy(out, secondText, 19);
            const int ms = int(now.tv_nsec / 1000000);
            if (ms == 0) return 19;
            out[19] = '.';
            out[20] = char('0' + ms / 100);
            out[21] = char('0' + ms / 10 % 10);
            out[22] = char('0' + ms % 10);
            return 23;
        }
    }
#endif
    const QByteArray text = Variant::IsoText(rt::Now()).toLatin1();
    const int n = int(std::min<qsizetype>(text.size(), qsizetype(sizeof out)));
    std::memcpy(out, text.constData(), std::size_t(n));
    return n;
}

// A date written "MM/dd/yyyy", as the program writes one, as the ISO text the long way stores
// for it (Variant::IsoText of the day at midnight, "yyyy-MM-dd 00:00:00"); false for any other
// text, which the long way then reads.
bool ProgramDateIso(QStringView text, char (&iso)[19]) {
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/') return false;
    int digits[8];
    const int at[8] = {0, 1, 3, 4, 6, 7, 8, 9};
    for (int i = 0; i < 8; ++i) {
        const char16_t c = text[at[i]].unicode();
        if (c < u'0' || c > u'9') return false;
        digits[i] = c - u'0';
    }
    const int month = digits[0] * 10 + digits[1];
    const int day = digits[2] * 10 + digits[3];
    const int year = digits[4] * 1000 + digits[5] * 100 + digits[6] * 10 + digits[7];
    if (!QDate::isValid(year, month, day)) return false;
    const char form[] = "yyyy-MM-dd 00:00:00";
    std::memcpy(iso, form, sizeof iso);
    for (int i = 0; i < 4; ++i) iso[i] = char('0' + digits[4 + i]);
    iso[5] = char('0' + digits[0]);
    iso[6] = char('0' + digits[1]);
    iso[8] = char('0' + digits[2]);
    iso[9] = char('0' + digits[3]);
    return true;
}

// The text's characters without the blanks at either end (QStringView::trimmed, inline).
QStringView Trimmed(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && QChar::isSpace(text[begin].unicode())) ++begin;
    while (end > begin && QChar::isSpace(text[end - 1].unicode())) --end;
    return text.sliced(begin, end - begin);
}

// Texts bound for one call, kept until its statement has run: the time and up to eight dates
// in the thread's buffers (anything rarer is copied by the engine), and the procedure's name.
struct CallTexts {
    int nowSize = -1;  // one time for the whole call
    int dateCount = 0;
};

char (&NowBuffer())[32] {
    thread_local char now[32];
    return now;
}

// Binds a date in any form but the program's as args::Date stores it; false for a text that
// is no date.
Q_NEVER_INLINE bool BindOtherDate(sqlite3_stmt* stmt, int index, QStringView trimmed) {
    QDate date;
    QTime time;
    if (!Variant::ParseDateAndTime(trimmed, date, time)) return false;
    const QByteArray utf8 = Variant::IsoText(date, time).toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    return true;
}

// Binds a value as the procedure converts it (args::Number, Date, Flag); null reads as the
// empty text. False when it needs the long way: a number or date text in any other form, a
// flag other than "0", "1" or ""; the long way then converts it or names the fault.
bool BindConverted(sqlite3_stmt* stmt, int index, InsertValue::Kind kind, bool doubled, QStringView value,
                   CallTexts& texts) {
    using Kind = InsertValue::Kind;
    switch (kind) {
    case Kind::Number: {
        double number = 0;
        if (value.isEmpty()) sqlite3_bind_double(stmt, index, 0.0);
        else if (!doubled && ReadPlainDecimal(value, number)) sqlite3_bind_double(stmt, index, number);
        else return false;
        return true;
    }
    case Kind::Date: {
        if (doubled) return false;
        const QStringView trimmed = Trimmed(value);
        if (trimmed.isEmpty()) {
            sqlite3_bind_null(stmt, index);
            return true;
        }
        // Mostly the date of the call before (a save's lines share theirs): its ISO text kept.
        thread_local char16_t lastDate[10];
        thread_local char lastIso[19];
        thread_local bool lastKept = false;
        char iso[19];
        if (trimmed.size() == 10 && lastKept && std::memcmp(trimmed.utf16(), lastDate, sizeof lastDate) == 0) {
            std::memcpy(iso, lastIso, sizeof iso);
        } else if (ProgramDateIso(trimmed, iso)) {
            std::memcpy(lastDate, trimmed.utf16(), sizeof lastDate);
            std::memcpy(lastIso, iso, sizeof iso);
            lastKept = true;
        } else {
            return BindOtherDate(stmt, index, trimmed);
        }
        thread_local char dates[8][19];
        if (texts.dateCount < 8) {
            char* kept = dates[texts.dateCount++];
            std::memcpy(kept, iso, sizeof iso);
            sqlite3_bind_text(stmt, index, kept, int(sizeof iso), SQLITE_STATIC);
        } else {
            sqlite3_bind_text(stmt, index, iso, int(sizeof iso), SQLITE_TRANSIENT);
        }
        return true;
    }
    case Kind::Flag: {
        const QStringView trimmed = Trimmed(value);
        const char16_t digit = trimmed.size() == 1 ? trimmed.front().unicode() : u'\0';
        if (trimmed.isEmpty() || digit == u'0') sqlite3_bind_int64(stmt, index, 0);
        else if (digit == u'1') sqlite3_bind_int64(stmt, index, 1);
        else return false;
        return true;
    }
    case Kind::Text:
    case Kind::Now:
    case Kind::Name: break;
    }
    return false;
}

// Binds the time of the call or the procedure's name as registered.
void BindStamp(sqlite3_stmt* stmt, int index, InsertValue::Kind kind, const QString& name, CallTexts& texts) {
    if (kind == InsertValue::Kind::Now) {
        char(&now)[32] = NowBuffer();
        if (texts.nowSize < 0) texts.nowSize = NowText(now);
        sqlite3_bind_text(stmt, index, now, texts.nowSize, SQLITE_STATIC);
        return;
    }
    thread_local QByteArray nameUtf8;
    thread_local QString nameOfUtf8;
    if (nameOfUtf8.constData() != name.constData() || nameOfUtf8 != name) {
        nameUtf8 = name.toUtf8();
        nameOfUtf8 = name;
    }
    sqlite3_bind_text(stmt, index, nameUtf8.constData(), int(nameUtf8.size()), SQLITE_STATIC);
}

// A call to a described insert procedure as read (CallParser::PlainCall).
struct InsertBinding {
    const InsertProcedure& insert;
    const QString& name;
    const QString& text;
    const CallParser::PlainCall& call;
};

// Binds the values of a call to a described insert procedure from where they stand in the
// call's text, exactly as the procedure's conversions make them (args::Text, Number, Date,
// Flag) and its run binds them (texts as UTF-8). False when a value needs the long way (see
// BindConverted; also a number written bare).
bool BindInsertValues(sqlite3_stmt* stmt, void* context) {
    const InsertBinding& b = *static_cast<const InsertBinding*>(context);
    CallTexts texts;
    const QChar* s = b.text.constData();
    const char* ascii = b.call.ascii;
    using Kind = InsertValue::Kind;
    using Given = CallParser::PlainValue::Kind;
    int index = 0;
    for (const InsertValue& v : b.insert.Values()) {
        ++index;
        if (v.kind == Kind::Now || v.kind == Kind::Name) {
            BindStamp(stmt, index, v.kind, b.name, texts);
            continue;
        }
        const CallParser::PlainValue& given = b.call.values[std::size_t(v.arg)];
        if (v.kind == Kind::Text && given.kind == Given::Text && ascii && !given.doubled) {
            // Mostly: an ASCII text, its own UTF-8, bound where the call's bytes hold it.
            sqlite3_bind_text(stmt, index, ascii + given.start, int(given.size), SQLITE_STATIC);
            continue;
        }
        if (given.kind == Given::Number) return false;
        const bool null = given.kind == Given::Null;
        const QStringView value = null ? QStringView() : QStringView(s + given.start, given.size);
        if (v.kind != Kind::Text) {
            if (!BindConverted(stmt, index, v.kind, given.doubled, value, texts)) return false;
        } else if (null) {
            sqlite3_bind_text(stmt, index, "", 0, SQLITE_STATIC);
        } else {
            QString text = value.toString();
            if (given.doubled) text.replace(QStringLiteral("''"), QStringLiteral("'"));
            const QByteArray utf8 = text.toUtf8();
            sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
    }
    return true;
}

// Runs a described insert procedure's row inside the caller's transaction, its values bound
// by bind(stmt, context). False, with nothing run, when there is no usable transaction or
// bind gives up.
bool RunInsert(EmbeddedDatabase& db, const void* owner, const ProcedureCatalog::Found& found,
               EmbeddedDatabase::BindFn bind, void* context, long* recordsAffected) {
    std::lock_guard lock(db.Mutex());
    if (!db.InTransactionHeld() || db.RefusedHeld(owner)) return false;
    const sqlite3_int64 before = sqlite3_total_changes64(db.Handle());
    if (!db.RunBinding(found.insert->Sql(), int(found.insert->Values().size()), bind, context)) return false;
    db.CountBoundCall();
    if (recordsAffected) *recordsAffected = long(sqlite3_total_changes64(db.Handle()) - before);
    return true;
}

}  // namespace

// A described insert procedure called inside a transaction, as a save's postings are: its
// values bound straight from the call's text, the row inserted. The same row, the same
// failures as the procedure run the long way, which writes it as the call's last statement
// without a savepoint: one statement is all or nothing by itself. False when the call is not
// one (then nothing has run).
bool EmbeddedConnection::RunInsertCall(EmbeddedDatabase& db, const QString& text, const CallParser::PlainCall& call,
                                       long* recordsAffected) {
    const ProcedureCatalog::Found& found = ProcedureCatalog::Instance().FindKept(call.procedure);
    if (!found.insert || int(call.values.size()) != found.insert->ArgCount()) return false;
    InsertBinding binding{*found.insert, found.name, text, call};
    return RunInsert(db, this, found, &BindInsertValues, &binding, recordsAffected);
}

detail::ResultSet EmbeddedConnection::Run(const Translation& translation, long* affected) {
    if (translation.kind == Translation::Kind::Call)
        return Call(translation.procedure, translation.args, translation.argNames, nullptr, affected);
    if (!translation.shape.isEmpty()) return Db().Run(translation.shape, translation.literals, affected);
    return Db().Run(translation.sql, {}, affected);
}

detail::ResultSet EmbeddedConnection::Run(Translation&& translation, long* affected) {
    if (translation.kind == Translation::Kind::Call)
        return Call(translation.procedure, std::move(translation.args), std::move(translation.argNames),
                    nullptr, affected);
    if (!translation.shape.isEmpty()) return Db().Run(translation.shape, translation.literals, affected);
    return Db().Run(translation.sql, {}, affected);
}

detail::ResultSet EmbeddedConnection::Execute(const QString& text, long* recordsAffected) {
    EmbeddedDatabase& db = Db();
    // A text starting with "select" (most look-ups) is no call: nothing of the calls' reading
    // is done for it.
    if (Translator::StartsWithSelect(text)) {
        db.CheckUsable(this);
        return RunStatement(db, text, recordsAffected);
    }
    // Mostly a call of the plain shape the program writes, read once here: most often a call of
    // a procedure called before on this thread, and mostly one of a described insert inside the
    // caller's transaction (which is refused, as below, when the engine has rolled it back).
    thread_local CallParser::PlainCall plain;
    const CallParser::KnownCall known = CallParser::ReadKnownCall(text, plain);
    if (known == CallParser::KnownCall::Read && RunInsertCall(db, text, plain, recordsAffected)) return {};
    db.CheckUsable(this);
    if (known != CallParser::KnownCall::Unknown || Translator::IsCallText(text)) {
        if (known == CallParser::KnownCall::Read ||
            (known == CallParser::KnownCall::Unknown && CallParser::ReadPlainValues(text, plain))) {
            if (known == CallParser::KnownCall::Unknown && RunInsertCall(db, text, plain, recordsAffected)) return {};
            if (std::optional<Translation> call = CallParser::FromPlain(text, plain)) {
                std::lock_guard lock(db.Mutex());
                if (recordsAffected) *recordsAffected = 0;
                return Run(std::move(*call), recordsAffected);
            }
        }
        // A call's values are fresh nearly every time: parsed here, used once, moved on.
        std::vector<Translation> calls = Translator::TranslateUncached(text);
        if (calls.size() == 1) {
            std::lock_guard lock(db.Mutex());
            if (recordsAffected) *recordsAffected = 0;
            return Run(std::move(calls.front()), recordsAffected);
        }
        // Several: each run from its own copy, as the text may run again (RunTranslations).
        return RunTranslations(db, calls, recordsAffected,
                               [this](const Translation& t, long* affected) { return Run(t, affected); });
    }
    return RunStatement(db, text, recordsAffected);
}

detail::ResultSet EmbeddedConnection::RunStatement(EmbeddedDatabase& db, const QString& text, long* recordsAffected) {
    // Mostly a look-up of a shape seen before with new values: its statement run directly.
    thread_local BoundValues sharedValues;
    QString shape;
    const auto translations = db.SqlTranslator().TranslateStatementBound(text, shape, sharedValues);
    if (!translations) {
        // Taken from the thread's buffers for the run (a statement run meanwhile on this
        // thread finds them empty), given back after it.
        BoundValues values = std::move(sharedValues);
        if (recordsAffected) *recordsAffected = 0;
        detail::ResultSet result = db.RunBound(shape, values, recordsAffected);  // under the database's lock
        sharedValues = std::move(values);
        return result;
    }
    return RunTranslations(db, *translations, recordsAffected,
                           [this](const Translation& t, long* affected) { return Run(t, affected); });
}

detail::ResultSet EmbeddedConnection::Query(const QString& text, bool updatable,
                                            std::unique_ptr<detail::RowWriter>* writer) {
    if (!updatable || !writer) return Execute(text, nullptr);
    EmbeddedDatabase& db = Db();
    db.CheckUsable(this);
    const auto translations = db.SqlTranslator().Translate(text, /*withSql=*/true);
    if (!translations || translations->size() != 1
        || translations->front().kind != Translation::Kind::Statement)
        return Execute(text, nullptr);
    const QString& sql = translations->front().sql;
    auto target = detail::SingleTableSelect::Parse(sql);
    if (!target) return Execute(text, nullptr);

    // The row number of every row comes along, so that changes find their row again.
    const QString withRowId = sql.left(target->afterSelect)
                              + QStringLiteral(" _rowid_ AS \"drovanel_rowid\",")
                              + sql.mid(target->afterSelect);
    std::lock_guard lock(db.Mutex());
    detail::ResultSet result;
    try {
        result = db.Run(withRowId, {});
    } catch (const DbError&) {
        return Execute(text, nullptr);  // not a plain table (a view, say): read-only
    }
    if (!result.hasColumns || result.columns.empty()) return result;
    std::vector<qint64> rowIds;
    rowIds.reserve(result.rows.size());
    for (std::size_t row = 0; row < result.rows.size(); ++row)
        rowIds.push_back(result.rows.Value(row, 0).toInteger());
    result.rows.DropFirstColumn();
    result.columns.EraseFirst();
    *writer = std::make_unique<EmbeddedRowWriter>(db_, this, target->Database(), target->Table(),
                                                  std::move(rowIds));
    return result;
}

std::unique_ptr<detail::RowCursor> EmbeddedConnection::OpenCursor(const QString& text) {
    EmbeddedDatabase& db = Db();
    db.CheckUsable(this);
    if (!Translator::IsCallText(text)) {
        const auto translations = db.SqlTranslator().Translate(text);
        if (translations && translations->size() == 1
            && translations->front().kind == Translation::Kind::Statement) {
            const Translation& t = translations->front();
            auto cursor = t.shape.isEmpty() ? EmbeddedDatabase::OpenCursor(db_, t.sql, {})
                                            : EmbeddedDatabase::OpenCursor(db_, t.shape, t.literals);
            // A statement without result columns runs as any other.
            if (cursor && !cursor->Columns().empty()) return cursor;
        }
    }
    return ConnectionBackend::OpenCursor(text);
}

detail::ResultSet EmbeddedConnection::CallProcedure(const QString& name,
                                                    std::vector<Command::Param>& params) {
    std::vector<Variant> args;
    std::vector<QString> names;
    for (const auto& p : params) {
        if (p.direction == ParameterDirection::ReturnValue) continue;
        args.push_back(p.direction == ParameterDirection::Output ? Variant() : p.value);
        names.push_back(p.name);
    }
    return Call(name, std::move(args), std::move(names), &params, nullptr);
}

detail::ResultSet EmbeddedConnection::Call(const QString& procedure, std::vector<Variant> args,
                                           std::vector<QString> argNames,
                                           std::vector<Command::Param>* params, long* affected) {
    EmbeddedDatabase& db = Db();
    db.CheckUsable(this);
    const auto found = ProcedureCatalog::Instance().Find(procedure);
    if (!found.fn) {
        throw DbError(errc::kUnknownProcedure, QString::fromLatin1(errc::kSourceEngine),
                      QStringLiteral("Could not find stored procedure '%1'.").arg(procedure));
    }
    std::lock_guard lock(db.Mutex());
    const sqlite3_int64 changesBefore = sqlite3_total_changes64(db.Handle());
    // All or nothing: a failure takes back what the call wrote (the context's scope). A call
    // of its own that writes after reading runs again from its start with the writers' lock
    // taken first (what it read may have changed before it had the lock).
    std::optional<ProcedureCallContext> called;
    for (bool writeFirst = false;; writeFirst = true) {
        called.emplace(db, found.name, std::move(args), std::move(argNames));
        ProcedureCallContext& context = *called;
        try {
            context.Begin(writeFirst);
            try {
                (*found.fn)(context);
            } catch (const DbError&) {
                throw;
            } catch (const std::bad_alloc&) {
                throw;
            } catch (const std::exception& e) {
                throw DbError(errc::kProcedureFault, QString::fromLatin1(errc::kSourceEngine),
                              QStringLiteral("%1: %2").arg(found.name, QString::fromUtf8(e.what())));
            }
            context.Commit();
            break;
        } catch (const EmbeddedDatabase::WriteAfterReads&) {
            if (writeFirst) throw;  // cannot happen: the lock was taken first
            // Given back in full: the context still holds the call's values.
            args = called->Args();
            argNames = called->ArgNames();
            called.reset();
        }
    }
    ProcedureCallContext& context = *called;
    if (affected) *affected = long(sqlite3_total_changes64(db.Handle()) - changesBefore);

    if (params) {
        for (auto& p : *params) {
            if (p.direction == ParameterDirection::Input) continue;
            if (auto value = context.Output(p.name))
                p.value = *value;
            else if (p.direction != ParameterDirection::InputOutput)
                p.value = Variant();
        }
    }
    detail::ResultSet result;
    if (auto& rows = context.Result()) {
        result.hasColumns = true;
        result.columns.assign(rows->columns.begin(), rows->columns.end());
        result.rows = detail::RowTable(int(result.columns.size()));
        result.rows.Reserve(rows->rows.size());
        for (auto& row : rows->rows) result.rows.AppendRow(std::move(row));
    }
    return result;
}

void EmbeddedConnection::BeginTrans() { Db().Begin(this); }
bool EmbeddedConnection::TryBeginTrans() { return Db().Begin(this, /*wait=*/false); }
void EmbeddedConnection::CommitTrans() { Db().Commit(this); }
void EmbeddedConnection::RollbackTrans() { Db().Rollback(this); }
int EmbeddedConnection::TransactionLevel() const { return db_ ? db_->Level(this) : 0; }
void EmbeddedConnection::SetCommandTimeout(int seconds) { Db().SetBusyTimeout(seconds); }

}  // namespace db::embedded
