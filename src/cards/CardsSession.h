#pragma once

// What the card windows read of the running program: the user component's connection (the
// shared one when there is none) and the logged-in cashier's employee code.

#include "platform/db/Connection.h"

#include <QString>

namespace cards {

db::Connection UserConnection();
QString EmployeeCode();

}  // namespace cards
