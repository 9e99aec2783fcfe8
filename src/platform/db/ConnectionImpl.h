#pragma once

#include "platform/db/ConnectionBackend.h"
#include "platform/db/DbError.h"

#include <QString>

#include <memory>
#include <vector>

namespace db::detail {

// The object every copy of a Connection refers to: its settings, its error list and, while
// open, its backend.
class ConnectionImpl {
public:
    QString connectionString;
    QString defaultDatabase = QStringLiteral("billing");
    bool defaultDatabaseSet = false;  // set by the caller, not the starting value
    int commandTimeout = 30;
    int connectionTimeout = 15;
    std::vector<ErrorInfo> errors;
    std::unique_ptr<ConnectionBackend> backend;

    // The open backend, or DbError when the connection is closed.
    ConnectionBackend& Backend(const char* source);

    // Runs fn with the error list cleared first and filled with the failure it raises.
    template <typename Fn>
    auto Guard(const char* source, Fn&& fn) -> decltype(fn());

    void RecordFailure(const ErrorInfo& info) { errors.assign(1, info); }
};

// Converts any failure inside fn into a DbError recorded in the connection's error list.
template <typename Fn>
auto ConnectionImpl::Guard(const char* source, Fn&& fn) -> decltype(fn()) {
    errors.clear();
    try {
        return fn();
    } catch (const DbError& e) {
        RecordFailure(e.Info());
        throw;
    } catch (const std::bad_alloc&) {
        DbError e(7, QString::fromLatin1(source), QStringLiteral("Out of memory."));
        RecordFailure(e.Info());
        throw e;
    } catch (const std::exception& ex) {
        DbError e(-1, QString::fromLatin1(source), QString::fromUtf8(ex.what()));
        RecordFailure(e.Info());
        throw e;
    }
}

}  // namespace db::detail
