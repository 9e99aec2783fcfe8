#pragma once

// The shift list of the report windows: the report dialogs' list of the shift table (one entry
// per shift in the order of its number; at the site "YUT" a shift that runs past midnight gives
// " (PM)" coded "P" and " (AM)" coded "A").

#include "platform/db/Connection.h"
#include "reports/dialogs/ReportDialogSupport.h"
#include "session/Site.h"

#include <vector>

namespace reportwin {

using ShiftEntry = reportdialogs::ShiftEntry;

std::vector<ShiftEntry> LoadShifts(const db::Connection& connection, const session::Site& site);

}  // namespace reportwin
