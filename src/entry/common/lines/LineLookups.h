#pragma once

// The one-statement look-ups of the receipt-entry windows' line entry, save button and save,
// on the connection given, and the sums they keep over their grids. Typed texts reach the
// statements only quoted. An empty result is never an error: it gives False, an empty text
// or 0; a database error goes to the caller.

#include "entry/common/lines/LineModels.h"
#include "platform/db/Connection.h"

#include <QString>

#include <optional>

namespace entry {

// Doctors (the professional-fee line entry).
// The doctor has a common code (fees that carry VAT); an unknown doctor has none.
bool GetDoctorCommonCode(db::Connection& db, const QString& doctorId);
// The doctor's withholding-tax rate in percent; 0 for no rate or no doctor.
double GetDoctorWithholdingTax(db::Connection& db, const QString& doctorId);
// The doctor has a withholding-tax rate other than 0.
bool DoctorHasWithholdingTax(db::Connection& db, const QString& doctorId);
// The withholding tax the database gives a doctor's fee ("Select Billing.dbo.fn_GetWithHoldingTax(...)
// as WTax"), as the withholding-tax box takes it: "0" when it answers no row or null.
QString GetDoctorWithholdingTaxText(db::Connection& db, const QString& doctorId);
// The patient of the admission (a numeric ID box) or out-patient visit is 60 or older.
bool GetPatientAge(db::Connection& db, const QString& idBoxText, const QString& idNum);

// The admission or visit earned its loyalty points, through the company posting (an earning
// under the admission itself) or on a receipt of its in-patient or out-patient bill (an
// earning of a receipt printed "I" or "O" naming the admission), not cancelled: a receipt of
// it earns none.
bool AdmissionPointsCredited(db::Connection& db, const QString& idNum);

// Items, revenues and assessments.
// A pharmacy item of the reference-price programme ("PH" items only; others ask nothing).
bool IsMdrpItem(db::Connection& db, const QString& dept, const QString& itemId);
// The patient has a cash assessment dated today with an empty record status.
bool HasPendingAssessment(db::Connection& db, const QString& idNum);
// Whether a typed line of the revenue earns patient loyalty points, as the database's
// "fn_RevenueForLoyaltyPoints" answers ("Y" or "N"; a null as an empty text); nothing when
// the statement returns no row.
std::optional<QString> GetRevenueLoyaltyFlag(db::Connection& db, const QString& revenueId);
bool IsVatRevenue(db::Connection& db, const QString& revenueCode);
// The patient holds a debit card number.
bool HasDebitCard(db::Connection& db, const QString& hospnum);
// "code-name" of a discount type; empty when the code is no revenue code.
QString GetDiscountTypeName(db::Connection& db, const QString& code);
// The revenue code of a cash assessment; empty when there is none.
QString GetAssessmentRevenue(db::Connection& db, const QString& reference);

// The description of a package (BUILD_FILE..tbCoAdmPackage); empty when the package is not
// on file or has none.
QString GetPackageDescription(db::Connection& db, const QString& packageCode);

// One professional fee picked for a company payment's line: the statement of mode '2' of
// the fee search (the admission, the fee number and revenue code the pick list gave, the
// company account), and the first row it answers; nothing when it answers none.
struct ProfessionalFee {
    QString description;
    QString itemCode;
    QString deptCode;
    rt::Currency grossAmount;
};
QString ProfessionalFeeStatement(const QString& admission, const QString& feeNumber, const QString& revenueCode,
                                 const QString& account);
std::optional<ProfessionalFee> LookUpProfessionalFee(db::Connection& db, const QString& admission,
                                                     const QString& feeNumber, const QString& revenueCode,
                                                     const QString& account);

// Sums over the grids.
// The VAT-exempt amounts of every item of the receipt.
rt::Currency GetVatExemptAmount(const ItemLineModel& items);
// The discount amounts of every payment line.
rt::Currency SumLineDiscounts(const PaymentLineModel& lines);

}  // namespace entry
