/*
 * Presents an OdbcSession as a connection backend, so that callers need not know they talk to
 * ODBC. OpenOdbcConnection connects at once and lets the session's error through, so a backend it
 * returns starts with an open session.
 */
#pragma once

#include "platform/db/ConnectionBackend.h"

#include <memory>

namespace db::odbc {

class OdbcSession;

// A connection through ODBC: every text goes to the server as the program wrote it.
class OdbcConnection final : public detail::ConnectionBackend {
public:
    explicit OdbcConnection(std::shared_ptr<OdbcSession> session);
    ~OdbcConnection() override;

    bool IsEmbedded() const override { return false; }
    void Close() override;

    detail::ResultSet Execute(const QString& text, long* recordsAffected) override;
    detail::ResultSet Query(const QString& text, bool updatable,
                            std::unique_ptr<detail::RowWriter>* writer) override;
    detail::ResultSet CallProcedure(const QString& name, std::vector<Command::Param>& params) override;
    std::unique_ptr<detail::RowCursor> OpenCursor(const QString& text) override;

    void BeginTrans() override;
    void CommitTrans() override;
    void RollbackTrans() override;
    // Answers 0 on a closed connection instead of throwing, just as CurrentDatabase answers an
    // empty text.
    int TransactionLevel() const override;
    void SetCommandTimeout(int seconds) override;
    void SetDefaultDatabase(const QString& database) override;
    QString CurrentDatabase() const override;

private:
    // Throws kObjectClosed once session_ is empty, so the reference it returns is never to a
    // missing session.
    OdbcSession& Session() const;
    // Empty after Close(), which is how the closed state is told.
    std::shared_ptr<OdbcSession> session_;
};

std::unique_ptr<detail::ConnectionBackend> OpenOdbcConnection(const QString& connectionString,
                                                              int connectionTimeout,
                                                              int commandTimeout,
                                                              const QString& defaultDatabase);

}  // namespace db::odbc
