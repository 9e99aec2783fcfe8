/*
 * Answers the small questions line entry asks about doctors, patients, revenue codes and items,
 * mostly with one SQL Server query per call. Values are put into the statements through db::Quote,
 * and a missing row usually becomes a plain default such as false, 0 or empty text, so callers
 * need no special case. Nothing is cached, so a repeated question is asked of the database again.
 * The two sums at the end work on the line models and need no connection.
 */
#include "entry/common/lines/LineLookups.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"

namespace entry {

namespace {

// Only whether a first row exists matters here, so the conditions of the question must all be in
// the statement's where clause.
bool HasRow(db::Connection& db, const QString& sql) { return !db.Execute(sql).Eof(); }

}  // namespace

// The isnull in the statement turns a missing code into '', so the empty test covers both a NULL
// and a blank code.
bool GetDoctorCommonCode(db::Connection& db, const QString& doctorId) {
    db::Recordset rs = db.Execute(
        QStringLiteral("select isnull(CommonCode,'')CommonCode from Build_file..TbcoDoctor where Doctorid = ")
        + db::Quote(doctorId));
    return !rs.Eof() && !rs.Text(QStringLiteral("CommonCode")).isEmpty();
}

double GetDoctorWithholdingTax(db::Connection& db, const QString& doctorId) {
    db::Recordset rs = db.Execute(
        QStringLiteral("Select WithHoldingTax from build_file..tbcodoctor where Doctorid = ") + db::Quote(doctorId));
    // An unknown doctor and a doctor with no rate recorded both give 0.
    if (rs.Eof() || rs.IsNull(QStringLiteral("WithHoldingTax"))) return 0;
    return rs.Number(QStringLiteral("WithHoldingTax"));
}

QString GetDoctorWithholdingTaxText(db::Connection& db, const QString& doctorId) {
    db::Recordset rs =
        db.Execute(QStringLiteral("Select Billing.dbo.fn_GetWithHoldingTax(") + db::Quote(doctorId) + QStringLiteral(") as WTax"));
    // A select of a single function value returns a row even when the function has no answer, so
    // the NULL test is the one that supplies "0" then.
    if (rs.Eof() || rs.IsNull(QStringLiteral("WTax"))) return QStringLiteral("0");
    return rs.Text(QStringLiteral("WTax"));
}

// The arguments are positional: admission, fee number, revenue code, the fixed '2', then the
// account. Their order must stay that of the procedure's parameters.
QString ProfessionalFeeStatement(const QString& admission, const QString& feeNumber, const QString& revenueCode,
                                 const QString& account) {
    return QStringLiteral("Billing..spCash_SearchProfCharges ") + db::Quote(admission) + QLatin1Char(',') +
           db::Quote(feeNumber) + QLatin1Char(',') + db::Quote(revenueCode) + QStringLiteral(",'2', ") +
           db::Quote(account);
}

std::optional<ProfessionalFee> LookUpProfessionalFee(db::Connection& db, const QString& admission,
                                                     const QString& feeNumber, const QString& revenueCode,
                                                     const QString& account) {
    db::Recordset rs = db.Execute(ProfessionalFeeStatement(admission, feeNumber, revenueCode, account));
    // No row means no such fee, which differs from a fee of zero. When the procedure returns
    // several rows, only the first is used.
    if (rs.Eof()) return std::nullopt;
    return ProfessionalFee{rs.Text(QStringLiteral("Description")), rs.Text(QStringLiteral("ItemCode")),
                           rs.Text(QStringLiteral("DeptCode")),
                           rt::Currency::FromDouble(rs.Number(QStringLiteral("GrossAmount")))};
}

// There are three outcomes: nullopt when tbHospitalInfo has no row, empty text when the function
// gives NULL, and otherwise the flag. The table only supplies the row on which the function is
// evaluated, so nullopt says nothing about the revenue code.
std::optional<QString> GetRevenueLoyaltyFlag(db::Connection& db, const QString& revenueId) {
    db::Recordset rs = db.Execute(QStringLiteral("select dbo.fn_RevenueForLoyaltyPoints(") + db::Quote(revenueId) +
                                  QStringLiteral(") as WithLoyalty from PATIENT_DATA..tbHospitalInfo"));
    if (rs.Eof()) return std::nullopt;
    return rs.IsNull(QStringLiteral("WithLoyalty")) ? QString() : rs.Text(QStringLiteral("WithLoyalty"));
}

// The database makes the comparison, with a NULL rate counted as 0, so a doctor without a recorded
// rate gives false.
bool DoctorHasWithholdingTax(db::Connection& db, const QString& doctorId) {
    return HasRow(db, QStringLiteral("Select * from Build_file..tbcodoctor where DoctorID = ") + db::Quote(doctorId)
                          + QStringLiteral(" and isnull(WithHoldingTax,0) <> 0"));
}

QString GetPackageDescription(db::Connection& db, const QString& packageCode) {
    db::Recordset rs = db.Execute(QStringLiteral("Select Package as Package ") +
                                  QStringLiteral(" from BUILD_FILE..tbCoAdmPackage a ") +
                                  QStringLiteral(" where PackageID = ") + db::Quote(packageCode));
    return rs.Eof() ? QString() : rs.Text(QStringLiteral("Package"));
}

// Returns whether the patient is 60 or older, not the age: 59 gives false and 60 gives true. The
// text of the ID box only chooses the table, numeric for tbPatient and anything else for
// tbOutpatient, while idNum finds the row.
bool GetPatientAge(db::Connection& db, const QString& idBoxText, const QString& idNum) {
    const QString table = rt::IsNumeric(idBoxText) ? QStringLiteral("Patient_data..tbPatient")
                                                   : QStringLiteral("Patient_data..tbOutpatient");
    db::Recordset rs = db.Execute(
        QStringLiteral("select Patient_data.dbo.fn_computeAgeInYear(M.BirthDate, Getdate())Age from ") + table
        + QStringLiteral(" A left outer join Patient_data..tbMaster M on A.Hospnum = M.Hospnum where  A.IDNum = ")
        + db::Quote(idNum));
    // The outer join keeps a patient who has no master row, but then the birth date and so the age
    // are NULL; that counts as under 60.
    if (rs.Eof() || rs.IsNull(QStringLiteral("Age"))) return false;
    return rs.Number(QStringLiteral("Age")) >= 60;
}

bool AdmissionPointsCredited(db::Connection& db, const QString& idNum) {
    if (idNum.trimmed().isEmpty()) return false;
    // An 'E' entry counts when its RefNum is the ID, or when its IDNum is the ID and its RefNum
    // belongs to a receipt of PrintType 'I' or 'O'. The outer brackets make the last condition
    // apply to both cases: an 'X' entry with the same RefNum cancels the match.
    db::Recordset rs = db.Execute(
        QStringLiteral("select count(*) as N from BILLING..CardTransaction e where e.Kind = 'E' and (e.RefNum = ") +
        db::Quote(idNum.trimmed()) + QStringLiteral(" or (e.IDNum = ") + db::Quote(idNum.trimmed()) +
        QStringLiteral(" and exists (select 1 from BILLING..tbCashORMaster m where m.RefNum = e.RefNum "
                       "and m.PrintType in ('I', 'O'))))"
                       " and not exists (select 1 from BILLING..CardTransaction x where x.RefNum = e.RefNum "
                       "and x.Kind = 'X')"));
    return !rs.Eof() && rs.Number(QStringLiteral("N")) > 0;
}

bool IsMdrpItem(db::Connection& db, const QString& dept, const QString& itemId) {
    // Items of other departments are answered without a query; the department must read exactly
    // "PH".
    if (dept != QLatin1String("PH")) return false;
    db::Recordset rs = db.Execute(
        QStringLiteral("Select isnull(isMDRP,0) isMDRP from Inventory..tbInvmaster where itemid = ") + db::Quote(itemId));
    return !rs.Eof() && rs.Number(QStringLiteral("isMDRP")) != 0;
}

// Pending means a NULL or blank Recordstatus on an assessment dated today. Style 101 reduces both
// times to mm/dd/yyyy text, so the time of day is ignored, and "today" is the database server's
// date.
bool HasPendingAssessment(db::Connection& db, const QString& idNum) {
    return HasRow(db, QStringLiteral("Select * from Billing..tbCashAssessment where IDNum = ") + db::Quote(idNum)
                          + QStringLiteral(" and LEN(ISNULL(Recordstatus, '')) = 0 and "
                                           "convert(varchar(10),TransDate,101) = convert(varchar(10),getdate(),101)"));
}

// A revenue code whose isVAT is NULL does not satisfy "= 1" and so counts as not VAT.
bool IsVatRevenue(db::Connection& db, const QString& revenueCode) {
    return HasRow(db, QStringLiteral("Select * from Build_file..tbcoRevenueCode where RevenueID = ")
                          + db::Quote(revenueCode) + QStringLiteral(" and isVAT = 1"));
}

bool HasDebitCard(db::Connection& db, const QString& hospnum) {
    return HasRow(db, QStringLiteral("Select isnull(CardNumber,'') as CardNumber from Patient_data..tbmaster A"
                                     " where HospNum = ")
                          + db::Quote(hospnum) + QStringLiteral(" and isnull(CardNumber,'') <> ''"));
}

// Code "A1" with the item name "Staff" reads "A1-Staff"; an unknown code gives empty text.
QString GetDiscountTypeName(db::Connection& db, const QString& code) {
    db::Recordset rs = db.Execute(QStringLiteral("Select RevenueID + '-' + ItemName as DiscountType"
                                                 " from BUILD_FILE..tbcorevenuecode where RevenueID = ")
                                  + db::Quote(code));
    if (rs.Eof()) return {};
    return rs.Text(QStringLiteral("DiscountType"));
}

// Empty text means either that no assessment has the reference or that it has no revenue code; the
// caller cannot tell which.
QString GetAssessmentRevenue(db::Connection& db, const QString& reference) {
    db::Recordset rs = db.Execute(QStringLiteral("Select isnull(RevenueID,'') as RevenueID"
                                                 " from Billing..tbCashAssessment where RefNum = ")
                                  + db::Quote(reference));
    if (rs.Eof()) return {};
    return rs.Text(QStringLiteral("RevenueID"));
}

// Adds the stored amounts of the lines directly, without going through their cell texts; with no
// lines the sum is zero.
rt::Currency GetVatExemptAmount(const ItemLineModel& items) {
    rt::Currency sum;
    for (const ItemLine& item : items.lines()) sum += item.VatExempt;
    return sum;
}

rt::Currency SumLineDiscounts(const PaymentLineModel& lines) {
    rt::Currency sum;
    for (const PaymentLine& line : lines.lines()) sum += line.DiscAmount;
    return sum;
}

}  // namespace entry
