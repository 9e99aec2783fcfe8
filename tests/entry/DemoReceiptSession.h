#pragma once

// The session the OR window's tests start from: the demo site, the first numbers of the plain
// and VAT receipt series, batch 1 and the server's clock on the test day.

#include "session/Session.h"

#include <QDate>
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

// The temporary receipt's session: the demo site afresh, the first OR and PR numbers and the
// test day.
inline void SetDemoPrSession(session::Session& s) {
    s.site = session::Site{};
    s.site.SiteCode = QStringLiteral("DEMO");
    s.NextORNumber = 1;
    s.ORSuffix = QStringLiteral("A");
    s.NextPRNumber = 1;
    s.CollectionDate = QDate(2026, 12, 12);
    s.ServerDate = QStringLiteral("12/12/2026 08:00:00");
}

// The demo cashier's shift: the terminal's OR range, the cashier, the principal OR, the shift,
// the collection and remittance days and batch 1.
inline void SetDemoCashierShift(session::Session& s) {
    s.ORFrom = 1;
    s.ORTo = 5000;
    s.CashierName = QStringLiteral("Maria S. Dela Cruz");
    s.PrincipalOR = QStringLiteral("PO0000001");
    s.ShiftNum = QStringLiteral("1");
    s.CollectionDate = QDate(2026, 12, 12);
    s.RemitDate = QDate(2026, 12, 13);
    s.ShiftName = QStringLiteral("MORNING");
    s.BatchNo = QStringLiteral("1");
}

// The hospital the printed receipts and reports name, and the folder of the demo reports.
inline void SetDemoHospital(session::Session& s) {
    s.HospitalName = QStringLiteral("Drovanel General Hospital");
    s.HospitalAddress = QStringLiteral("145 Mabini Street, Barangay San Roque, Lipa City");
    s.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR) + QStringLiteral("/reports/Reports_DEMO");
}

// The demo hospital with the cashier's manual series at its first number, OR00001M.
inline void SetDemoManualSeries(session::Session& s) {
    SetDemoHospital(s);
    s.NextManualORNumber = 1;
    s.ManualORSuffix = QStringLiteral("M");
}
