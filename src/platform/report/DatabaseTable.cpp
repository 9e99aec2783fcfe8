/*
 * Keeps the log-on values as given and marks the table logged on; no connection is tried here.
 */
#include "platform/report/DatabaseTable.h"

namespace report {

void DatabaseTable::SetLogOnInfo(const QString& serverName, const QString& databaseName,
                                 const QString& userId, const QString& password) {
    server_ = serverName;
    database_ = databaseName;
    user_ = userId;
    password_ = password;
    loggedOn_ = true;
}

}  // namespace report
