#pragma once

#include "platform/db/embedded/Procedure.h"

#include <QHash>
#include <QString>

#include <atomic>

#include <memory>
#include <mutex>

namespace db::embedded {

// The embedded engine's stored procedures by qualified name. Filled on first use with every
// procedure the program's procedure files register; tests may add their own.
class ProcedureCatalog final : public ProcedureRegistry {
public:
    static ProcedureCatalog& Instance();

    // Registers (or replaces) a procedure. DbError for a name without a procedure part.
    void Add(const QString& qualifiedName, ProcedureFn fn) override;
    void AddInsert(const QString& qualifiedName, InsertProcedure insert) override;
    bool Remove(const QString& qualifiedName);

    struct Found {
        QString name;  // as registered
        std::shared_ptr<const ProcedureFn> fn;
        // Set for a procedure added as a described insert.
        std::shared_ptr<const InsertProcedure> insert;
    };
    // The procedure a call names ("billing..spX", "billing.dbo.spX", "[billing]..[spX]", or
    // "spX" in the default database); fn is null when there is none.
    Found Find(const QString& name, const QString& defaultDatabase = QStringLiteral("billing")) const;
    // The same, kept by the thread until its next look-up (no copy made).
    const Found& FindKept(const QString& name, const QString& defaultDatabase = QStringLiteral("billing")) const;

    // "database..procedure" in lower case, or empty for a name that is not one.
    static QString Key(const QString& name, const QString& defaultDatabase);

private:
    ProcedureCatalog() = default;
    void Put(const QString& qualifiedName, ProcedureFn fn, std::shared_ptr<const InsertProcedure> insert);
    mutable std::mutex mutex_;
    // Moves on at every Add and Remove: a thread's last look-up is good while it stands.
    std::atomic<quint64> generation_{1};
    QHash<QString, Found> procedures_;
    // Calls by the exact name they use (and default database), so a call needs no parsing.
    mutable QHash<QString, Found> byCallName_;
};

// Defined by the build: calls every procedure file's registration function.
void RegisterAllProcedures(ProcedureRegistry& registry);

}  // namespace db::embedded
