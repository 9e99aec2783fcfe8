#include "entry/dialogs/ReceiptsInfoRules.h"

namespace ReceiptsInfoRules {

bool RequiresPWDID(const QString& discountType, const QString& siteCode) {
    if (discountType == QLatin1String("20")) return true;
    return discountType == QLatin1String("CF") && siteCode != QLatin1String("PUXO");
}

}  // namespace ReceiptsInfoRules
