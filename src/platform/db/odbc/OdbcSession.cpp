/*
 * Runs statements, cursors, procedure calls and transactions over one named Qt SQL connection,
 * with direct ODBC calls for the current database, the statement timeout and the diagnostics.
 * Database() is the gate that throws once the session is closed. Execute, OpenCursor and
 * CallProcedure prepare a query and run it through ExecuteTimed; values cross through ToQVariant
 * and FromQVariant. level_ counts the open transactions: the first is the driver's own, deeper
 * ones are savepoints named by their level.
 */
#include "platform/db/odbc/OdbcSession.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorCodes.h"

#include <QAtomicInteger>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>

#include <tuple>

namespace db::odbc {

namespace {

// Gives each session a connection name of its own; Qt replaces an existing connection when a name
// is added twice.
QAtomicInteger<quint64> g_sessionCounter;
// Shared by all sessions of the process. The next outermost commit of whichever session comes
// first takes the value and sets it back to None.
QAtomicInteger<int> g_commitLoss{0};

// Whether a failed SQLEndTran(SQL_COMMIT) with this SQLSTATE certainly left nothing committed:
// the transaction was rolled back (25S03, 40001 serialization failure, 40002 a constraint
// checked at the commit), the connection was already gone before the call (08003), or the
// call was refused before it reached the server (HY010, HY012 sequence and operation errors,
// HY092 an attribute, HYC00 not supported, IM001 the driver lacks the function). Any other
// state, a lost link during the call (08S01, 08007), a statement whose completion is unknown
// (40003), a timeout (HYT00, HYT01) or a general error, may have committed.
bool CommitCertainlyFailed(const QString& state) {
    static const char* const kNotCommitted[] = {"25S03", "40001", "40002", "08003", "HY010",
                                                "HY012", "HY092", "HYC00", "IM001"};
    for (const char* s : kNotCommitted)
        if (state == QLatin1String(s)) return true;
    // An empty state matches nothing, so a commit that failed without a diagnostic counts as one
    // that may have gone through.
    return false;
}

// The first number in the driver's native error code ("1", "208;3621", "-1"); 0 if none.
long NativeNumber(const QString& code) {
    qsizetype i = 0;
    // A minus sign counts only when a digit follows it: "A-12;7" gives -12, while "x-;5" passes
    // over the sign and gives 5.
    while (i < code.size() && !(code[i].isDigit() || (code[i] == u'-' && i + 1 < code.size() && code[i + 1].isDigit())))
        ++i;
    qsizetype j = i;
    if (j < code.size() && code[j] == u'-') ++j;
    while (j < code.size() && code[j].isDigit()) ++j;
    // Stays false when there are no digits and when the number does not fit a long; both give 0,
    // which Fail replaces by its general number.
    bool ok = false;
    long v = code.mid(i, j - i).toLong(&ok);
    return ok ? v : 0;
}

// The ODBC handle (SQLHSTMT, SQLHDBC) Qt SQL's driver keeps in a QVariant; null if none.
void* HandleOf(const QVariant& handle) {
    // The handle is read straight from the variant's storage, so a content of another size than a
    // pointer is refused before the cast.
    if (!handle.isValid() || handle.metaType().sizeOf() != int(sizeof(void*))) return nullptr;
    return *static_cast<void* const*>(handle.constData());
}

// The first diagnostic of an ODBC handle: SQLSTATE and message.
std::pair<QString, QString> Diagnostic(SQLSMALLINT type, void* handle) {
    SQLCHAR state[6] = {0};
    SQLCHAR message[512] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    // A message longer than the buffer comes back cut with SQL_SUCCESS_WITH_INFO, which
    // SQL_SUCCEEDED accepts. Without a handle or a diagnostic both texts are empty.
    if (!handle || !SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length)))
        return {};
    return {QString::fromLatin1(reinterpret_cast<const char*>(state)),
            QString::fromUtf8(reinterpret_cast<const char*>(message))};
}

}  // namespace

OdbcSession::OdbcSession(const QString& connectionString, int connectionTimeout, int commandTimeout,
                         const QString& defaultDatabase)
    : name_(QStringLiteral("drovanel_odbc_%1").arg(++g_sessionCounter)), commandTimeout_(commandTimeout) {
    {
        // The inner block ends this handle's life before the code below can call Close, since Qt
        // wants no QSqlDatabase copy alive when a connection is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name_);
        if (!db.isValid()) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw DbError(errc::kConnectionInvalid, QString::fromLatin1(errc::kSourceOdbc),
                          QStringLiteral("The ODBC driver of Qt SQL is not installed."));
        }
        db.setDatabaseName(connectionString);
        if (connectionTimeout > 0)
            db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(connectionTimeout));
        if (!db.open()) {
            // Copied first, because the handle it comes from is let go before Fail throws.
            const QSqlError error = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            Fail(error, QStringLiteral("The ODBC connection could not be opened."));
        }
        // Chooses the savepoint statements in BeginTrans, CommitTrans and RollbackTrans.
        sqlServer_ = db.driver()->dbmsType() == QSqlDriver::MSSqlServer;
    }
    // Must come before SetCurrentDatabase, which reaches the connection through Database() and
    // would find the session closed.
    open_ = true;
    if (!defaultDatabase.isEmpty()) {
        try {
            SetCurrentDatabase(defaultDatabase);
        } catch (...) {
            // The destructor does not run for a constructor that throws, so the connection has to
            // be closed and removed here.
            Close();
            throw;
        }
    }
}

void* OdbcSession::ConnectionHandle() const { return HandleOf(Database().driver()->handle()); }

void OdbcSession::SetCurrentDatabase(const QString& database) {
    void* hdbc = ConnectionHandle();
    if (!hdbc) return;
    const QByteArray name = database.toUtf8();
    // SQL_NTS lets the driver find the end of the name by its terminating null, which QByteArray
    // supplies. The cast is needed because the ODBC call takes a pointer to non-const.
    const SQLRETURN rc = SQLSetConnectAttr(static_cast<SQLHDBC>(hdbc), SQL_ATTR_CURRENT_CATALOG,
                                           const_cast<char*>(name.constData()), SQL_NTS);
    if (!SQL_SUCCEEDED(rc)) {
        const auto [state, message] = Diagnostic(SQL_HANDLE_DBC, hdbc);
        throw DbError(errc::kConnectionInvalid, QString::fromLatin1(errc::kSourceOdbc),
                      QStringLiteral("The default database \"%1\" could not be made current: %2")
                          .arg(database, message.isEmpty() ? state : message));
    }
}

QString OdbcSession::CurrentDatabase() const {
    void* hdbc = ConnectionHandle();
    if (!hdbc) return QString();
    char name[256] = {0};
    SQLINTEGER length = 0;
    // The driver is offered one byte less than the buffer, whose zero filling then ends the text.
    // A failed call gives an empty text, not an error.
    if (!SQL_SUCCEEDED(SQLGetConnectAttr(static_cast<SQLHDBC>(hdbc), SQL_ATTR_CURRENT_CATALOG, name,
                                         sizeof name - 1, &length)))
        return QString();
    return QString::fromUtf8(name).trimmed();
}

// Runs a query that is already prepared. An ordinary failure returns false and is left for the
// caller to report from lastError(); only a timeout throws here. Two limits work side by side, the
// driver's own statement timeout and the watchdog, which is armed just around exec.
bool OdbcSession::ExecuteTimed(QSqlQuery& query) {
    void* statement = HandleOf(query.result()->handle());
    if (statement && commandTimeout_ > 0) {
        // Drivers that keep the statement's own timeout stop it themselves (SQLSTATE HYT00).
        SQLSetStmtAttr(static_cast<SQLHSTMT>(statement), SQL_ATTR_QUERY_TIMEOUT,
                       reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(commandTimeout_)), 0);
    }
    watchdog_.Arm(statement, commandTimeout_);
    const bool ok = query.exec();
    const bool cancelled = watchdog_.Disarm();
    // Read only after a failed exec, since a state left by a success says nothing of a timeout.
    // The watchdog's cancelled flag is tested by itself, so a statement it stopped is reported as
    // timed out whatever exec returned.
    const bool expired = !ok && Diagnostic(SQL_HANDLE_STMT, statement).first == QLatin1String("HYT00");
    if (cancelled || expired) {
        throw DbError(errc::kCommandTimeout, QString::fromLatin1(errc::kSourceOdbc),
                      QStringLiteral("Query timeout expired: the statement did not finish within the "
                                     "command timeout (%1 seconds) and was cancelled.")
                          .arg(commandTimeout_));
    }
    return ok;
}

OdbcSession::~OdbcSession() { Close(); }

QSqlDatabase OdbcSession::Database() const {
    if (!open_) {
        throw DbError(errc::kObjectClosed, QString::fromLatin1(errc::kSourceOdbc),
                      QStringLiteral("Operation is not allowed when the object is closed."));
    }
    // The false keeps Qt from reopening a closed connection by itself. After LoseConnection a
    // statement therefore fails instead of running on a new link outside the lost transaction.
    return QSqlDatabase::database(name_, false);
}

void OdbcSession::Close() {
    if (!open_) return;
    {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        // One rollback is enough at any depth, as undoing the outer transaction undoes the
        // savepoints inside it.
        if (level_ > 0) db.rollback();
        level_ = 0;
        db.close();
    }
    // Stands outside the block so that the local handle is gone by now.
    QSqlDatabase::removeDatabase(name_);
    open_ = false;
}

// Does not return: callers go on after it as if the step had succeeded. The server's text is
// preferred to the driver's, and the fallback serves when both are blank.
void OdbcSession::Fail(const QSqlError& error, const QString& fallback) const {
    long number = NativeNumber(error.nativeErrorCode());
    if (number == 0) number = -2147467259;  // unspecified failure
    QString description = error.databaseText().trimmed();
    if (description.isEmpty()) description = error.driverText().trimmed();
    if (description.isEmpty()) description = fallback;
    throw DbError(number, QString::fromLatin1(errc::kSourceOdbc), description);
}

// The type argument counts only for a null, which then goes out as a null of that type. Other
// values go by their own type, even when the parameter was declared differently.
QVariant OdbcSession::ToQVariant(const Variant& value, Variant::Type type) {
    switch (value.type()) {
    case Variant::Type::Null:
        switch (type) {
        case Variant::Type::Integer: return QVariant(QMetaType::fromType<qlonglong>());
        case Variant::Type::Double: return QVariant(QMetaType::fromType<double>());
        case Variant::Type::DateTime: return QVariant(QMetaType::fromType<QDateTime>());
        default: return QVariant(QMetaType::fromType<QString>());
        }
    case Variant::Type::Integer: return QVariant(qlonglong(value.integerValue()));
    case Variant::Type::Double: return QVariant(value.doubleValue());
    case Variant::Type::Text: return QVariant(value.textValue());
    case Variant::Type::DateTime: return QVariant(value.dateTimeValue());
    }
    return {};
}

// Database nulls and invalid variants both become a Null. Integer kinds are widened to 64 bits,
// bytes are read as UTF-8, and a kind not listed is kept as its text.
Variant OdbcSession::FromQVariant(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return Variant();
    switch (value.metaType().id()) {
    case QMetaType::Bool: return Variant(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULong:
    case QMetaType::ULongLong: return Variant(qint64(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return Variant(value.toDouble());
    case QMetaType::QDateTime: return Variant(value.toDateTime());
    case QMetaType::QDate: return Variant(value.toDate());
    // A time alone is put on day zero of the OLE date scale, so 08:30 becomes 1899-12-30 08:30.
    case QMetaType::QTime: return Variant(QDateTime(QDate(1899, 12, 30), value.toTime()));
    case QMetaType::QByteArray: return Variant(QString::fromUtf8(value.toByteArray()));
    default: return Variant(value.toString());
    }
}

void OdbcSession::ReadRows(QSqlQuery& query, detail::ResultSet& result) {
    const QSqlRecord record = query.record();
    const int n = record.count();
    // Set even when no row follows, so that an empty select still counts as a result with columns;
    // OdbcConnection::Query relies on this to offer a writer.
    result.hasColumns = true;
    result.columns.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) result.columns.push_back(record.fieldName(i));
    result.rows = detail::RowTable(n);
    while (query.next()) {
        std::vector<Variant> row;
        row.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i) row.push_back(FromQVariant(query.value(i)));
        result.rows.AppendRow(std::move(row));
    }
    // next() is false both at the end and on a failure. Without this test a read broken off
    // halfway would pass for a shorter result.
    if (query.lastError().isValid()) Fail(query.lastError(), QStringLiteral("Reading the rows failed."));
}

detail::ResultSet OdbcSession::Execute(const QString& text, const std::vector<Variant>& params,
                                       long* recordsAffected) {
    QSqlDatabase db = Database();
    QSqlQuery query(db);
    // The rows are read once from first to last, so the driver need not keep them for moving back.
    query.setForwardOnly(true);
    // Exact numerics arrive as doubles instead of texts, so FromQVariant makes numbers of them.
    // Digits beyond a double's precision are lost.
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    // Prepared first, so that the statement exists before it runs and takes the timeout.
    bool ok = query.prepare(text);
    if (ok) {
        // Values are bound by position, the first to the first question mark, so the caller must
        // list them in the order of the text.
        for (std::size_t i = 0; i < params.size(); ++i)
            query.bindValue(int(i), ToQVariant(params[i]));
        ok = ExecuteTimed(query);
    }
    if (!ok) Fail(query.lastError(), QStringLiteral("The statement failed."));
    detail::ResultSet result;
    if (query.isSelect()) {
        ReadRows(query, result);
        // Tells the caller that rows came back, not a count of changes.
        if (recordsAffected) *recordsAffected = -1;
    } else if (recordsAffected) {
        *recordsAffected = query.numRowsAffected();
    }
    return result;
}

namespace {

// Hands out the rows of a running query one at a time, so a large result need not be held in
// memory by this class. OpenCursor prepares and runs the query, then calls ReadColumns, before the
// cursor is given away.
class OdbcCursor final : public detail::RowCursor {
public:
    OdbcCursor(std::shared_ptr<OdbcSession> session, QSqlDatabase db)
        : session_(std::move(session)), query_(db) {}
    QSqlQuery& Query() { return query_; }
    // Must run after the query has been executed and before Next, which sizes each row by these
    // names.
    void ReadColumns() {
        const QSqlRecord record = query_.record();
        for (int i = 0; i < record.count(); ++i) columns_.push_back(record.fieldName(i));
    }
    const std::vector<QString>& Columns() const override { return columns_; }
    bool Next(std::vector<Variant>& row) override {
        // The end of the rows returns false and leaves the caller's row untouched; a failed fetch
        // throws, so the two cannot be confused.
        if (!query_.next()) {
            if (query_.lastError().isValid()) {
                const QSqlError error = query_.lastError();
                long number = NativeNumber(error.nativeErrorCode());
                throw DbError(number == 0 ? -2147467259 : number, QString::fromLatin1(errc::kSourceOdbc),
                              error.databaseText().trimmed().isEmpty() ? error.text() : error.databaseText().trimmed());
            }
            return false;
        }
        // The caller's vector is reused, so each call overwrites the row before it.
        row.resize(columns_.size());
        for (std::size_t i = 0; i < columns_.size(); ++i) row[i] = OdbcSession::FromQVariant(query_.value(int(i)));
        return true;
    }

private:
    // Declared before query_ so that it is destroyed after it: the query is let go while the
    // session object still exists.
    std::shared_ptr<OdbcSession> session_;
    QSqlQuery query_;
    std::vector<QString> columns_;
};

}  // namespace

// Takes the shared pointer because the cursor keeps it, so the session object lasts as long as the
// cursor does. An explicit Close still ends the link under an open cursor.
std::unique_ptr<detail::RowCursor> OdbcSession::OpenCursor(const std::shared_ptr<OdbcSession>& session,
                                                           const QString& text) {
    auto cursor = std::make_unique<OdbcCursor>(session, session->Database());
    QSqlQuery& query = cursor->Query();
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    // Either step leaves its error in the query. The watchdog is disarmed when exec returns, so it
    // does not limit the later reading through Next.
    if (!query.prepare(text) || !session->ExecuteTimed(query))
        session->Fail(query.lastError(), QStringLiteral("The statement failed."));
    cursor->ReadColumns();
    return cursor;
}

detail::ResultSet OdbcSession::CallProcedure(const QString& name, std::vector<Command::Param>& params) {
    QSqlDatabase db = Database();
    // "{? = call db..proc(?, ?)}": the driver maps it to the server's call of the procedure.
    int returnIndex = -1;
    QString marks;
    std::vector<std::size_t> order;
    // The return value takes no place among the arguments. The others get a mark each, and order
    // remembers which parameter stands at which mark.
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (params[i].direction == ParameterDirection::ReturnValue) {
            returnIndex = int(i);
            continue;
        }
        if (!order.empty()) marks += QStringLiteral(", ");
        marks += u'?';
        order.push_back(i);
    }
    QString text = QStringLiteral("{");
    if (returnIndex >= 0) text += QStringLiteral("? = ");
    text += QStringLiteral("call ") + name;
    if (!order.empty()) text += u'(' + marks + u')';
    text += u'}';
    // The return value's mark comes first in the text, so its index goes to the front. With an
    // input, a return value and an output, in that order, the text ends up with one mark before
    // the call and two inside it, and order is 1, 0, 2.
    if (returnIndex >= 0) order.insert(order.begin(), std::size_t(returnIndex));

    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    // Called apart from the run so that a call that cannot be prepared gets its own fallback text.
    if (!query.prepare(text)) Fail(query.lastError(), QStringLiteral("The call could not be prepared."));
    for (std::size_t pos = 0; pos < order.size(); ++pos) {
        const auto& p = params[order[pos]];
        QSql::ParamType io = QSql::In;
        QVariant value = ToQVariant(p.value, p.type);
        switch (p.direction) {
        case ParameterDirection::Input: io = QSql::In; break;
        case ParameterDirection::InputOutput: io = QSql::InOut; break;
        case ParameterDirection::Output:
        case ParameterDirection::ReturnValue:
            io = QSql::Out;
            // The driver sizes an output text by the value bound: room for a long text.
            if (p.type == Variant::Type::Text) value = QVariant(QString(4000, u' '));
            break;
        }
        query.bindValue(int(pos), value, io);
    }
    if (!ExecuteTimed(query)) Fail(query.lastError(), QStringLiteral("The call failed."));
    detail::ResultSet result;
    // Only the first result can supply rows; later ones are stepped over below to reach the output
    // values.
    if (query.isSelect()) ReadRows(query, result);
    // Output values arrive after the results.
    while (query.nextResult()) {
    }
    // Walks the same positions as the binding above. Input parameters are skipped and keep the
    // caller's value; the others are overwritten in params.
    for (std::size_t pos = 0; pos < order.size(); ++pos) {
        auto& p = params[order[pos]];
        if (p.direction == ParameterDirection::Input) continue;
        p.value = FromQVariant(query.boundValue(int(pos)));
    }
    return result;
}

// Names the savepoint of the current level, so it must be asked before level_ is lowered.
// BeginTrans runs before the level rises and builds the name with level_ + 1: from level 1 it sets
// the savepoint numbered 2, which a later rollback at level 2 finds again.
QString OdbcSession::SavepointName() const { return QStringLiteral("drovanel_t%1").arg(level_); }

void OdbcSession::ExecControl(const QString& sql) {
    QSqlQuery query(Database());
    if (!query.exec(sql)) Fail(query.lastError(), QStringLiteral("The transaction statement failed."));
}

// The level rises only after the statement has succeeded, so a failed start leaves the count as it
// was.
void OdbcSession::BeginTrans() {
    QSqlDatabase db = Database();
    if (level_ == 0) {
        if (!db.transaction()) Fail(db.lastError(), QStringLiteral("The transaction could not start."));
    } else {
        ExecControl((sqlServer_ ? QStringLiteral("SAVE TRANSACTION ") : QStringLiteral("SAVEPOINT "))
                    + QStringLiteral("drovanel_t%1").arg(level_ + 1));
    }
    ++level_;
}

void OdbcSession::SetCommitLossForTests(CommitLoss loss) { g_commitLoss.storeRelaxed(int(loss)); }

// Leaves open_ set and the connection's name registered, so a later Close still removes it. The
// level drops to 0 because the transaction ended with the link.
void OdbcSession::LoseConnection() {
    QSqlDatabase db = QSqlDatabase::database(name_, false);
    db.close();
    level_ = 0;
}

// Only level 1 really commits. An inner level just gives up its savepoint, and its work still
// depends on the outer transaction. SQL Server has no statement for releasing a savepoint, so
// there only the count goes down.
void OdbcSession::CommitTrans() {
    QSqlDatabase db = Database();
    if (level_ == 0) {
        throw DbError(errc::kNoTransaction, QString::fromLatin1(errc::kSourceOdbc),
                      QStringLiteral("No transaction is active: CommitTrans without BeginTrans."));
    }
    if (level_ == 1) {
        const auto loss = CommitLoss(g_commitLoss.fetchAndStoreRelaxed(int(CommitLoss::None)));
        QString state;
        QString message;
        bool committed = false;
        if (loss == CommitLoss::BeforeCommit) {
            // The link is gone before the COMMIT is sent: the server rolls the work back.
            db.rollback();
            LoseConnection();
            state = QStringLiteral("08003");
            message = QStringLiteral("Connection not open: the connection was lost before the commit was sent.");
        } else {
            committed = db.commit();
            if (!committed) {
                // Asked before any other call on this handle, because the next ODBC call would
                // clear the diagnostic. Qt's error texts fill in only for a missing message; the
                // state has no such substitute.
                std::tie(state, message) = Diagnostic(SQL_HANDLE_DBC, ConnectionHandle());
                const QSqlError error = db.lastError();
                if (message.isEmpty()) message = error.databaseText().trimmed();
                if (message.isEmpty()) message = error.driverText().trimmed();
            } else if (loss == CommitLoss::AfterCommit) {
                // The server has committed; its answer is lost with the link.
                LoseConnection();
                committed = false;
                state = QStringLiteral("08S01");
                message = QStringLiteral("Communication link failure: the connection was lost during the commit.");
            }
        }
        if (!committed) {
            // This branch leaves level_ alone. After a commit the server refused it is still 1, so
            // the caller can call RollbackTrans, or Close will roll back; after the simulated loss
            // LoseConnection has already made it 0.
            if (CommitCertainlyFailed(state)) {
                if (message.isEmpty()) message = QStringLiteral("The transaction could not commit.");
                throw DbError(-2147467259, QString::fromLatin1(errc::kSourceOdbc),
                              QStringLiteral("The transaction was not committed (%1): %2").arg(state, message));
            }
            // Whatever the server did, the transaction is over: a rollback cannot undo a
            // commit the server made, and the session holds no transaction any more. On a link
            // still open the driver is put back to committing each statement, so nothing
            // later runs inside a transaction nobody ends.
            level_ = 0;
            if (db.isOpen()) db.rollback();
            throw DbError(errc::kOutcomeUnknown, QString::fromLatin1(errc::kSourceOdbc),
                          QStringLiteral("The commit's answer was lost (%1: %2); the server may have committed "
                                         "it. Look the save up before saving it again.")
                              .arg(state.isEmpty() ? QStringLiteral("no state") : state,
                                   message.isEmpty() ? QStringLiteral("no message") : message));
        }
    } else if (!sqlServer_) {
        // Works on the level being ended, hence before the decrement below.
        ExecControl(QStringLiteral("RELEASE SAVEPOINT ") + SavepointName());
    }
    --level_;
}

void OdbcSession::RollbackTrans() {
    QSqlDatabase db = Database();
    if (level_ == 0) {
        throw DbError(errc::kNoTransaction, QString::fromLatin1(errc::kSourceOdbc),
                      QStringLiteral("No transaction is active: RollbackTrans without BeginTrans."));
    }
    if (level_ == 1) {
        // Cleared before the attempt, so a rollback that fails does not leave the session counting
        // a transaction that callers would try to end again.
        level_ = 0;
        if (!db.rollback()) Fail(db.lastError(), QStringLiteral("The transaction could not roll back."));
        return;
    }
    // Taken before the level drops, or it would name the savepoint of the level outside.
    const QString name = SavepointName();
    --level_;
    if (sqlServer_) {
        ExecControl(QStringLiteral("ROLLBACK TRANSACTION ") + name);
    } else {
        ExecControl(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
        // Rolling back to a savepoint undoes the work but keeps the savepoint itself, so it is
        // released as a second step.
        ExecControl(QStringLiteral("RELEASE SAVEPOINT ") + name);
    }
}

QString OdbcSession::QuoteName(const QString& name) const {
    QSqlDatabase db = Database();
    // The driver chooses the quoting its server understands, so names with spaces or reserved
    // words can stand in the statements OdbcRowWriter builds.
    return db.driver()->escapeIdentifier(name, QSqlDriver::FieldName);
}

// Gives the key's columns in the order of the index, or an empty list when the driver reports
// none; OdbcRowWriter then finds its row by all the columns read.
QStringList OdbcSession::PrimaryKey(const QString& table) const {
    QSqlDatabase db = Database();
    const QSqlIndex index = db.primaryIndex(table);
    QStringList names;
    for (int i = 0; i < index.count(); ++i) names.append(index.fieldName(i));
    return names;
}

}  // namespace db::odbc
