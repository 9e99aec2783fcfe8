/*
 * Decides from the discount type, and for "CF" also the site, whether an ID is required.
 */
#include "entry/dialogs/ReceiptsInfoRules.h"

namespace ReceiptsInfoRules {

bool RequiresPWDID(const QString& discountType, const session::Site& site) {
    if (discountType == QLatin1String("20")) return true;
    return discountType == QLatin1String("CF") && !site.Is("PUXO");
}

}  // namespace ReceiptsInfoRules
