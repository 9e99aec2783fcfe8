#pragma once

// The shift list of the report windows: one entry per row of the shift table in the order of
// its shift number; at the site "YUT" a shift that runs past midnight gives two entries,
// " (PM)" with the code "P" and " (AM)" with the code "A".

#include "platform/db/Connection.h"
#include "session/Site.h"

#include <QString>

#include <vector>

namespace reportwin {

struct ShiftEntry {
    QString Text;
    QString Code;
};

std::vector<ShiftEntry> LoadShifts(const db::Connection& connection, const session::Site& site);

}  // namespace reportwin
