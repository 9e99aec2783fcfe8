/*
 * Gathers a procedure name and named parameters, then runs them as one call on the command's
 * connection. Execute passes the parameter list itself to the backend, so output values are read
 * from that same list by name afterwards.
 */
#include "platform/db/Command.h"
#include "platform/db/StatementLog.h"

#include "platform/db/ConnectionImpl.h"
#include "platform/db/ErrorCodes.h"
#include "platform/db/RecordsetImpl.h"

namespace db {

namespace {

// The view points into name's own buffer, so name must outlive it. Only one "@" goes: " @Total "
// gives "Total", "@@Total" gives "@Total".
QStringView Bare(const QString& name) {
    QStringView v(name);
    v = v.trimmed();
    if (v.startsWith(u'@')) v = v.mid(1);
    return v;
}

bool SameName(const QString& a, const QString& b) {
    return Bare(a).compare(Bare(b), Qt::CaseInsensitive) == 0;
}

[[noreturn]] void FailMissing(const QString& name) {
    throw DbError(errc::kItemNotFound, QString::fromLatin1(errc::kSourceCommand),
                  QStringLiteral("Item cannot be found in the collection corresponding to the "
                                 "requested name or ordinal: %1.").arg(name));
}

}  // namespace

void Command::AddParameter(const QString& name, ParameterDirection direction, Variant::Type type,
                           const Variant& value) {
    // "@Total" and "total" count as the same name. Lookups stop at the first match, so a second
    // entry could not be reached by name.
    for (auto& p : params_) {
        if (SameName(p.name, name)) {
            throw DbError(errc::kBadArguments, QString::fromLatin1(errc::kSourceCommand),
                          QStringLiteral("The parameter %1 is given twice.").arg(name));
        }
    }
    params_.push_back(Param{name, direction, type, value});
}

void Command::SetParameter(const QString& name, const Variant& value) {
    for (auto& p : params_) {
        if (SameName(p.name, name)) {
            p.value = value;
            return;
        }
    }
    FailMissing(name);
}

Variant Command::Parameter(const QString& name) const {
    for (const auto& p : params_)
        if (SameName(p.name, name)) return p.value;
    FailMissing(name);
}

Recordset Command::Execute() {
    const auto& conn = connection_.impl();
    return conn->Guard(errc::kSourceCommand, [&] {
        if (text_.trimmed().isEmpty()) {
            throw DbError(errc::kBadArguments, QString::fromLatin1(errc::kSourceCommand),
                          QStringLiteral("The command has no procedure name."));
        }
        auto& backend = conn->Backend(errc::kSourceCommand);
        // Logged before the call, so a procedure that fails has already been handed to the log.
        LogStatement(conn.get(), text_.trimmed());
        auto result = backend.CallProcedure(text_.trimmed(), params_);
        auto rs = std::make_shared<detail::RecordsetImpl>();
        // A procedure without a result set still yields a Recordset object, just with nothing
        // loaded into it.
        if (result.hasColumns) rs->Load(std::move(result));
        return Recordset(std::move(rs));
    });
}

}  // namespace db
