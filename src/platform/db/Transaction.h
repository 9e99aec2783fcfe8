#pragma once

#include "platform/db/Connection.h"

namespace db {

// A transaction on one connection for the length of a scope: begun on construction, rolled
// back when the scope is left without Commit() (an exception on the way out included). Every
// save uses one on its own connection:
//
//     db::Transaction save(saveConnection);
//     ... the save's statements on saveConnection ...
//     save.Commit();  // returns once the rows are on disk
class Transaction {
public:
    explicit Transaction(Connection& connection);
    // Begins only when the data can be written at once (Connection::TryBeginTrans); IsOpen()
    // tells whether it began.
    enum class IfFree { Yes };
    Transaction(Connection& connection, IfFree);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Commits; raises DbError when the commit fails (the scope's end then rolls back). A
    // failure numbered errc::kOutcomeUnknown may have committed (the disk failed at the
    // commit's end, the server's connection was lost during COMMIT): what it wrote is read
    // back before anything is saved again. Any other failure committed nothing.
    void Commit();
    // Rolls back now; quiet once the transaction has ended.
    void Rollback();
    bool IsOpen() const { return open_; }

private:
    Connection connection_;
    bool open_ = false;
};

}  // namespace db
