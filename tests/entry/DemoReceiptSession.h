#pragma once

// The session the OR window's tests start from: the demo site, the first numbers of the plain
// and VAT receipt series, batch 1 and the server's clock on the test day.

#include "session/Session.h"

#include <QString>

inline void SetDemoReceiptSession(session::Session& s) {
    s.site = session::Site{};
    s.site.SiteCode = QStringLiteral("DEMO");
    s.NextORNumber = 1;
    s.ORSuffix = QStringLiteral("A");
    s.NextVatORNumber = 1;
    s.VatORSuffix = QStringLiteral("V");
    s.BatchNo = QStringLiteral("1");
    s.ServerDate = QStringLiteral("12/12/2026 08:00:00");
}
