#pragma once

// Lets a test see every statement text a connection is given (Connection::Execute and
// Recordset::Open), exactly as the caller wrote it, before it runs. While a StatementRecorder
// lives, each text is appended to its list; recorders nest, the innermost one records.

#include <QString>
#include <QStringList>

namespace db {

class StatementRecorder {
public:
    StatementRecorder();
    ~StatementRecorder();
    StatementRecorder(const StatementRecorder&) = delete;
    StatementRecorder& operator=(const StatementRecorder&) = delete;

    const QStringList& texts() const { return texts_; }
    // The texts that start with the prefix (compared without regard to case).
    QStringList startingWith(const QString& prefix) const;
    void clear() { texts_.clear(); }

private:
    friend void NoteStatement(const QString& text);
    QStringList texts_;
    StatementRecorder* previous_ = nullptr;
};

// Called by the data layer for every statement text it is given.
void NoteStatement(const QString& text);

}  // namespace db
