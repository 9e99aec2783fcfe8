#pragma once

// The receipt-details rule: which receipts must carry an OSCA/PWD ID.

#include "session/Site.h"

#include <QString>

namespace ReceiptsInfoRules {

// True when a receipt of this discount type needs the senior-citizen or disability ID:
// discount type "20" everywhere, "CF" (a senior-citizen class) everywhere but site PUXO.
// Exact, case-sensitive comparisons: "cf" needs no ID.
bool RequiresPWDID(const QString& discountType, const session::Site& site);

}  // namespace ReceiptsInfoRules
