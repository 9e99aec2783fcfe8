#pragma once

// A record of the statements sent to the database. While a StatementLog lives, every text a
// Connection executes, a Recordset or a report's RowReader opens or a Command calls is appended to it, in order and
// exactly as it goes to the backend; the calls a procedure of the embedded engine makes inside
// itself are not. Logs nest: the newest one records, and the one before it records again when
// it is destroyed. Everything runs on one thread.

#include <QString>
#include <QStringList>

#include <vector>

namespace db {

class StatementLog {
public:
    StatementLog();
    ~StatementLog();
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    // One thing a connection did: a statement sent, or a transaction begun, committed or
    // rolled back. `connection` tells the connections apart (copies of one Connection share
    // it); it is only compared, never used.
    struct Entry {
        enum Kind { Statement, Begin, Commit, Rollback } kind = Statement;
        const void* connection = nullptr;
        QString text;  // the statement; empty for the transaction steps
    };

    const QStringList& Texts() const { return texts_; }
    const std::vector<Entry>& Entries() const { return entries_; }
    void Clear() {
        texts_.clear();
        entries_.clear();
    }

private:
    friend void LogStatement(const void* connection, const QString& text);
    friend void LogTransaction(const void* connection, Entry::Kind kind);
    QStringList texts_;
    std::vector<Entry> entries_;
    StatementLog* previous_;
};

// Appends the statement a connection sends to the live log, if there is one (called by the
// data-access classes).
void LogStatement(const void* connection, const QString& text);
// Records a connection's transaction step in the live log, if there is one.
void LogTransaction(const void* connection, StatementLog::Entry::Kind kind);

}  // namespace db
