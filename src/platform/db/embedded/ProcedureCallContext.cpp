/*
 * Carries out one procedure call on the database: serves its values, runs its statements and
 * gathers the result set and output parameters. Begin decides how the writes are grouped, Exec and
 * Query run statements at once, and ExecLast only stores one for Commit to run. These three share
 * two checks, one against anything following the last statement and one against transaction
 * control. Errors leave as DbError, and Commit is then not reached, so the open scope is never
 * committed.
 */
#include "platform/db/embedded/ProcedureCallContext.h"
#include "platform/runtime/Clock.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/embedded/EmbeddedDatabase.h"

#include <QSysInfo>

#include <sqlite3.h>

namespace db::embedded {

namespace {

// " @RefNum" becomes "RefNum". The result is a view into `name`, which must outlive it.
QStringView Bare(const QString& name) {
    QStringView v = QStringView(name).trimmed();
    if (v.startsWith(u'@')) v = v.mid(1);
    return v;
}

bool SameName(const QString& a, const QString& b) {
    return Bare(a).compare(Bare(b), Qt::CaseInsensitive) == 0;
}

// Statements that would end or split the caller's transaction (or change the handle) from
// inside a procedure.
void RefuseTransactionControl(const QString& sql) {
    QStringView s = QStringView(sql).trimmed();
    // The word ends at the first character that is not a letter, so "commit;" is refused, while a
    // longer word that merely starts with "end" is not.
    qsizetype n = 0;
    while (n < s.size() && s[n].isLetter()) ++n;
    const QStringView word = s.left(n);
    // "end" is SQLite's other word for commit.
    static const char* const kRefused[] = {"begin", "commit", "end", "rollback", "savepoint",
                                           "release", "attach", "detach", "vacuum"};
    for (const char* w : kRefused) {
        if (word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0) {
            throw DbError(errc::kBadArguments, QString::fromLatin1(errc::kSourceEngine),
                          QStringLiteral("A procedure runs inside its caller's transaction and "
                                         "cannot run \"%1\".").arg(word.toString().toUpper()));
        }
    }
}

// A statement that starts with SELECT reads only (a query that writes starts otherwise).
bool IsPlainSelect(const QString& sql) {
    // "select*" counts as a plain select and "selected" does not; the length is tested before s[6]
    // is read. A query starting with "with" does not count either, which merely opens a savepoint
    // it may not need.
    QStringView s = QStringView(sql).trimmed();
    return s.startsWith(QLatin1String("select"), Qt::CaseInsensitive) && s.size() > 6 && !s[6].isLetterOrNumber() &&
           s[6] != u'_';
}

}  // namespace

ProcedureCallContext::ProcedureCallContext(EmbeddedDatabase& db, QString name,
                                           std::vector<Variant> args,
                                           std::vector<QString> argNames)
    : db_(db), name_(std::move(name)), args_(std::move(args)), argNames_(std::move(argNames)) {
    // Keeps both lists the same length, since Input indexes them together. A value without a name
    // gets an empty one, which Input skips.
    argNames_.resize(args_.size());
}

// The shared null lives as long as the program, so the reference returned for an index out of
// range stays good.
const Variant& ProcedureCallContext::Arg(int index) const {
    static const Variant null;
    if (index < 0 || index >= int(args_.size())) return null;
    return args_[std::size_t(index)];
}

// Call it before the first statement: without it neither lazy_ nor atomic_ is set, and the
// statements run with no scope of the call's own.
void ProcedureCallContext::Begin(bool writeFirst) {
    if (db_.InTransaction())
        lazy_ = true;
    else
        atomic_.emplace(db_, writeFirst);
}

void ProcedureCallContext::Commit() {
    if (hasLast_) {
        // Cleared before the run, so a second Commit() does not run the statement again.
        hasLast_ = false;
        // Without a write before it, the last statement runs bare: a statement that fails
        // takes back what it wrote itself, and the caller's transaction (which holds the
        // write lock since its start) goes on, as after a savepoint's rollback. A call of its
        // own runs it inside the transaction it opened at its start.
        db_.Run(lastSql_, lastParams_);
    }
    // Not reached when the last statement throws. There is no scope here when a call inside the
    // caller's transaction only read, or wrote nothing but its last statement.
    if (atomic_) atomic_->Commit();
}

void ProcedureCallContext::RefuseAfterLast() const {
    if (hasLast_) {
        throw DbError(errc::kProcedureFault, QString::fromLatin1(errc::kSourceEngine),
                      QStringLiteral("%1: no statement can run after the call's last one.").arg(name_));
    }
}

// Nothing reaches the database yet, but a refused statement fails here, inside the procedure. The
// text and values are kept in the context because the procedure's own locals are gone by Commit().
void ProcedureCallContext::ExecLast(const QString& sql, std::vector<Variant> params) {
    RefuseAfterLast();
    RefuseTransactionControl(sql);
    lastSql_ = sql;
    lastParams_ = std::move(params);
    hasLast_ = true;
}

long ProcedureCallContext::Exec(const QString& sql, const std::vector<Variant>& params) {
    RefuseAfterLast();
    RefuseTransactionControl(sql);
    // Whatever Exec runs counts as a write. The first one opens the savepoint and later ones share
    // it.
    if (lazy_ && !atomic_) atomic_.emplace(db_);
    long changes = 0;
    db_.Run(sql, params, &changes);
    return changes < 0 ? 0 : changes;
}

Rows ProcedureCallContext::Query(const QString& sql, const std::vector<Variant>& params) {
    RefuseAfterLast();
    RefuseTransactionControl(sql);
    // A query that may write, such as "insert ... returning", needs the savepoint just as Exec
    // does.
    if (lazy_ && !atomic_ && !IsPlainSelect(sql)) atomic_.emplace(db_);
    detail::ResultSet result = db_.Run(sql, params);
    Rows rows;
    rows.columns.reserve(qsizetype(result.columns.size()));
    for (auto& c : result.columns) rows.columns.append(std::move(c));
    rows.rows.reserve(result.rows.size());
    for (std::size_t row = 0; row < result.rows.size(); ++row) rows.rows.push_back(result.rows.Row(row));
    return rows;
}

// SQLite keeps this per connection, so read it right after the insert, before another one replaces
// it. A row given to ExecLast has not been inserted yet and does not show here.
qint64 ProcedureCallContext::LastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_.Handle());
}

void ProcedureCallContext::SetResult(Rows rows) { result_ = std::move(rows); }

// Setting "@Id" and then "ID" leaves one entry with the second value.
void ProcedureCallContext::SetOutput(const QString& name, const Variant& value) {
    for (auto& [n, v] : outputs_) {
        if (SameName(n, name)) {
            v = value;
            return;
        }
    }
    outputs_.emplace_back(name, value);
}

// No value at all means the name was never set, which differs from an output set to null.
std::optional<Variant> ProcedureCallContext::Output(const QString& name) const {
    for (const auto& [n, v] : outputs_)
        if (SameName(n, name)) return v;
    return std::nullopt;
}

Variant ProcedureCallContext::Input(const QString& name) const {
    for (std::size_t i = 0; i < args_.size(); ++i)
        if (!argNames_[i].isEmpty() && SameName(argNames_[i], name)) return args_[i];
    return Variant();
}

QDateTime ProcedureCallContext::Now() const {
    // One time for the whole call, as the server's getdate() gives within one statement: every
    // row and column the call stamps carries the same moment.
    if (!now_.isValid()) now_ = rt::Now();
    return now_;
}

QString ProcedureCallContext::HostName() const { return QSysInfo::machineHostName(); }

void ProcedureCallContext::Fail(long number, const QString& description) {
    throw DbError(number == 0 ? errc::kProcedureFailed : number,
                  QString::fromLatin1(errc::kSourceEngine), description);
}

// The column is looked up before the row is checked, so a wrong name is reported even for an empty
// result. Of two columns with the same name, the first is read.
const Variant& Rows::at(std::size_t row, const QString& column) const {
    int index = -1;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        throw DbError(errc::kItemNotFound, QString::fromLatin1(errc::kSourceEngine),
                      QStringLiteral("The result has no column %1.").arg(column));
    }
    if (row >= rows.size()) {
        throw DbError(errc::kNoCurrentRecord, QString::fromLatin1(errc::kSourceEngine),
                      QStringLiteral("The result has no row %1.").arg(row));
    }
    return rows[row][std::size_t(index)];
}

}  // namespace db::embedded
