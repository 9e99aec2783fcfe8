/*
 * Turns one changed row of a recordset into a single UPDATE or INSERT and runs it through the
 * session. Both take only the columns flagged in changed, and add each value to the parameters in
 * the order of its question mark. An update also builds a where clause from the values first read,
 * and runs in a transaction level of its own. The session is held weakly, so each write first
 * locks it and throws if it is gone or closed.
 */
#include "platform/db/odbc/OdbcRowWriter.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/odbc/OdbcSession.h"

namespace db::odbc {

OdbcRowWriter::OdbcRowWriter(std::weak_ptr<OdbcSession> session, QString table, QStringList tableParts)
    : session_(std::move(session)), table_(std::move(table)), tableParts_(std::move(tableParts)) {}

std::shared_ptr<OdbcSession> OdbcRowWriter::Session() const {
    auto session = session_.lock();
    if (!session || !session->IsOpen()) {
        throw DbError(errc::kObjectClosed, QString::fromLatin1(errc::kSourceOdbc),
                      QStringLiteral("Operation is not allowed when the object is closed."));
    }
    return session;
}

void OdbcRowWriter::UpdateRow(std::size_t, const std::vector<QString>& columns,
                              const std::vector<Variant>& original,
                              const std::vector<Variant>& values, const std::vector<bool>& changed) {
    auto session = Session();
    // The key is looked up at the first update and kept for the writer's life. An empty answer
    // counts as read too, so a table without a key is not asked about again.
    if (!keyRead_) {
        key_ = session->PrimaryKey(tableParts_.join(u'.'));
        keyRead_ = true;
    }
    QString sql = QStringLiteral("UPDATE ") + table_ + QStringLiteral(" SET ");
    std::vector<Variant> params;
    bool first = true;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!changed[i]) continue;
        if (!first) sql += QStringLiteral(", ");
        first = false;
        sql += session->QuoteName(columns[i]) + QStringLiteral(" = ?");
        params.push_back(values[i]);
    }
    // No column was flagged, so there is no SET list to send.
    if (first) return;

    // The key columns when the recordset has all of them, else every column read.
    std::vector<std::size_t> whereColumns;
    bool haveKey = !key_.isEmpty();
    // Names are compared without regard to case. One missing key column is enough to give up the
    // key: with a key of A and B and only A read, A alone could match several rows.
    for (const QString& k : key_) {
        bool found = false;
        for (std::size_t i = 0; i < columns.size() && !found; ++i) {
            if (columns[i].compare(k, Qt::CaseInsensitive) == 0) {
                whereColumns.push_back(i);
                found = true;
            }
        }
        haveKey = haveKey && found;
    }
    if (!haveKey) {
        whereColumns.clear();
        for (std::size_t i = 0; i < columns.size(); ++i) whereColumns.push_back(i);
    }
    sql += QStringLiteral(" WHERE ");
    for (std::size_t n = 0; n < whereColumns.size(); ++n) {
        const std::size_t i = whereColumns[n];
        if (n > 0) sql += QStringLiteral(" AND ");
        // A comparison with null is never true in SQL, so a null original needs IS NULL and binds
        // nothing: originals 5 and null give two conditions but one parameter. The original value
        // is used, not the new one, so a row whose key is being changed is still found.
        if (original[i].isNull()) {
            sql += session->QuoteName(columns[i]) + QStringLiteral(" IS NULL");
        } else {
            sql += session->QuoteName(columns[i]) + QStringLiteral(" = ?");
            params.push_back(original[i]);
        }
    }

    // In a transaction of its own (or a savepoint), so a change that finds no row or more
    // than one is taken back.
    session->BeginTrans();
    long changes = 0;
    try {
        session->Execute(sql, params, &changes);
    } catch (...) {
        // An error of the rollback is dropped, so that the caller sees the statement's own.
        try { session->RollbackTrans(); } catch (...) {}
        throw;
    }
    if (changes != 1) {
        try { session->RollbackTrans(); } catch (...) {}
        throw DbError(errc::kRowNotLocated, QString::fromLatin1(errc::kSourceOdbc),
                      changes == 0
                          ? QStringLiteral("Row cannot be located for updating. Some values may "
                                           "have been changed since it was last read.")
                          : QStringLiteral("Key column information is insufficient or incorrect. "
                                           "Too many rows were affected by update."));
    }
    session->CommitTrans();
}

void OdbcRowWriter::InsertRow(std::size_t, const std::vector<QString>& columns,
                              std::vector<Variant>& values, const std::vector<bool>& changed) {
    auto session = Session();
    QString names;
    QString marks;
    std::vector<Variant> params;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // A column left out gets its default from the server, which an explicit null would
        // override.
        if (!changed[i]) continue;
        if (!params.empty()) {
            names += QStringLiteral(", ");
            marks += QStringLiteral(", ");
        }
        names += session->QuoteName(columns[i]);
        marks += u'?';
        params.push_back(values[i]);
    }
    QString sql = QStringLiteral("INSERT INTO ") + table_;
    // An empty column list is not valid in a plain INSERT, so a row with no value set takes this
    // form.
    if (params.empty())
        sql += QStringLiteral(" DEFAULT VALUES");
    else
        sql += QStringLiteral(" (") + names + QStringLiteral(") VALUES (") + marks + u')';
    session->Execute(sql, params, nullptr);
}

}  // namespace db::odbc
