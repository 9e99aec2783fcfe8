#pragma once

#include "platform/db/ConnectionBackend.h"
#include "platform/db/embedded/CallParser.h"
#include "platform/db/embedded/Translator.h"

#include <memory>

namespace db::embedded {

class EmbeddedDatabase;

// A connection on the embedded engine: statement texts go through the translator, calls to
// the registered procedures, transactions onto the folder's shared handle.
class EmbeddedConnection final : public detail::ConnectionBackend {
public:
    explicit EmbeddedConnection(std::shared_ptr<EmbeddedDatabase> db);
    ~EmbeddedConnection() override;

    bool IsEmbedded() const override { return true; }
    void Close() override;

    detail::ResultSet Execute(const QString& text, long* recordsAffected) override;
    detail::ResultSet Query(const QString& text, bool updatable,
                            std::unique_ptr<detail::RowWriter>* writer) override;
    detail::ResultSet CallProcedure(const QString& name, std::vector<Command::Param>& params) override;
    std::unique_ptr<detail::RowCursor> OpenCursor(const QString& text) override;

    void BeginTrans() override;
    bool TryBeginTrans() override;
    void CommitTrans() override;
    void RollbackTrans() override;
    int TransactionLevel() const override;
    void SetCommandTimeout(int seconds) override;

    const std::shared_ptr<EmbeddedDatabase>& Database() const { return db_; }

private:
    EmbeddedDatabase& Db() const;
    detail::ResultSet Run(const Translation& translation, long* affected);
    detail::ResultSet Run(Translation&& translation, long* affected);
    bool RunInsertCall(EmbeddedDatabase& db, const QString& text, const CallParser::PlainCall& call,
                       long* recordsAffected);
    // Runs a text that is no call (its statements, or a shape seen before with its values).
    detail::ResultSet RunStatement(EmbeddedDatabase& db, const QString& text, long* recordsAffected);
    detail::ResultSet Call(const QString& procedure, std::vector<Variant> args,
                           std::vector<QString> argNames, std::vector<Command::Param>* params,
                           long* affected);

    std::shared_ptr<EmbeddedDatabase> db_;
};

// Opens the folder's shared handle for a new connection.
std::unique_ptr<detail::ConnectionBackend> OpenEmbeddedConnection(const QString& folder,
                                                                  int commandTimeout);

}  // namespace db::embedded
