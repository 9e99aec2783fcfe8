/*
 * Hands out the open backend, or raises kObjectClosed under the caller's source name when the
 * connection has none.
 */
#include "platform/db/ConnectionImpl.h"

#include "platform/db/ErrorCodes.h"

namespace db::detail {

ConnectionBackend& ConnectionImpl::Backend(const char* source) {
    if (!backend) {
        throw DbError(errc::kObjectClosed, QString::fromLatin1(source),
                      QStringLiteral("Operation is not allowed when the object is closed."));
    }
    return *backend;
}

}  // namespace db::detail
