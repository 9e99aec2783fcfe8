/*
 * Reads the shift rows and builds their entries, asking for the midnight split at "YUT" only.
 */
#include "reports/windows/ShiftList.h"

namespace reportwin {

std::vector<ShiftEntry> LoadShifts(const db::Connection& connection, const session::Site& site) {
    return reportdialogs::ShiftEntries(reportdialogs::ReadShiftRows(connection), site.Is("YUT"));
}

}  // namespace reportwin
