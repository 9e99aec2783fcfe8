#pragma once

// A record of the statements sent to the database. While a StatementLog lives, every text a
// Connection executes, a Recordset opens or a Command calls is appended to it, in order and
// exactly as it goes to the backend; the calls a procedure of the embedded engine makes inside
// itself are not. Logs nest: the newest one records, and the one before it records again when
// it is destroyed. Everything runs on one thread.

#include <QString>
#include <QStringList>

namespace db {

class StatementLog {
public:
    StatementLog();
    ~StatementLog();
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    const QStringList& Texts() const { return texts_; }
    void Clear() { texts_.clear(); }

private:
    friend void LogStatement(const QString& text);
    QStringList texts_;
    StatementLog* previous_;
};

// Appends the text to the live log, if there is one (called by the data-access classes).
void LogStatement(const QString& text);

}  // namespace db
