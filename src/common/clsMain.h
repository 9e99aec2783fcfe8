#pragma once

// The billing database's answers the receipt windows ask for: a patient's total hospital
// bill, an admission's summarized bill, the bill without professional fees, and the payment
// mode of a receipt. Each is one procedure call on the shared connection whose single value
// comes back as text. One shared object serves every caller (SharedMain()).

#include <QString>

class clsMain {
public:
    // The bill as text; "0" when the procedure gives a null bill, "" when it gives no row.
    QString GetPatientHospitalBill(const QString& idNumber, const QString& accountNumber);
    // The payment mode of a receipt; "" when null or not found.
    QString GetPayMentMode(const QString& referenceNumber);
    // The summarized bill of an admission; "0" when null, "" when no row.
    QString GetPatientHospitalBillOnly(const QString& idNumber);
    // The bill without professional fees; "0" when null, "" when no row.
    QString GetPatientHospBillOnly(const QString& idNumber);
};
