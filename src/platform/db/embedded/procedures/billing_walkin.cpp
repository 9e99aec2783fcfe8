// Procedures of the walk-in and pharmacy cash postings:
//   Patient_Data..spPatient_data_Assessment       an item typed for a patient in
//                                                  hospital-number cash mode, as a cash
//                                                  assessment waiting for the receipt
//   BILLING..spCash_LoadCashAssessmentID           the assessment that call made
//   Billing..spCash_SaveTotbPharmaCardStockcard    the discount-card row of a pharmacy item
// Every value is checked for its kind before anything is stored.

#include "platform/db/Variant.h"
#include "platform/db/embedded/Procedure.h"
#include "platform/db/embedded/ProcedureArgs.h"

namespace db::embedded {
namespace {

using namespace args;

// Patient_Data..spPatient_data_Assessment: receipt, patient name, item, department, quantity,
// gross, department ID, cashier, ID number, hospital number and two values kept for the
// hospital's own use. The assessment is numbered by the receipt that pays it.
void SaveWalkInAssessment(ProcedureContext& ctx) {
    ExpectArgs(ctx, 12);
    Insert(ctx, QStringLiteral("billing.tbCashAssessment"),
           {"RefNum", "PatientName", "ItemID", "RevenueID", "Quantity", "Amount", "DepartmentID",
            "UserID", "IDNum", "HospNum", "TransDate", "DRCR", "RecordStatus"},
           {Text(ctx, 0), Text(ctx, 1), Text(ctx, 2), Text(ctx, 3), Number(ctx, 4), Number(ctx, 5),
            Text(ctx, 6), Text(ctx, 7), Text(ctx, 8), Text(ctx, 9), Variant(ctx.Now()),
            Variant(QStringLiteral("D")), Variant(QString())});
}

// BILLING..spCash_LoadCashAssessmentID: receipt, hospital number, ID number, department and
// item; one row (AssessID), the latest unpaid walk-in assessment of them, or none.
void LoadCashAssessmentID(ProcedureContext& ctx) {
    ExpectArgs(ctx, 5);
    ctx.SetResult(ctx.Query(
        QStringLiteral("select AssessID from billing.tbCashAssessment where RefNum = ? "
                       "and ifnull(HospNum, '') collate nocase = ? and ifnull(IDNum, '') collate nocase = ? and RevenueID = ? "
                       "and ItemID = ? and ifnull(RecordStatus, '') = '' order by AssessID desc limit 1"),
        {Text(ctx, 0), Text(ctx, 1), Text(ctx, 2), Text(ctx, 3), Text(ctx, 4)}));
}

// Billing..spCash_SaveTotbPharmaCardStockcard: card, item, receipt, quantity, card type,
// gross, card discount, net, discount percent, two values kept for the hospital's own use,
// unit price. A returned item sends the first eleven (no unit price): its card row is kept
// with the credit memo's mark and number in the two reserved values.
void SavePharmaCardStockCard(ProcedureContext& ctx) {
    if (ctx.ArgCount() != 11) ExpectArgs(ctx, 12);
    Insert(ctx, QStringLiteral("billing.tbCashPharmaCardStockCard"),
           {"CardNum", "ItemID", "RefNum", "Quantity", "CardTypeID", "Amount", "CardDiscount",
            "NetAmount", "DiscountPercent", "Reserved10", "Reserved11", "UnitPrice", "PostedDate"},
           {Text(ctx, 0), Text(ctx, 1), Text(ctx, 2), Number(ctx, 3), Text(ctx, 4), Number(ctx, 5),
            Number(ctx, 6), Number(ctx, 7), Text(ctx, 8), Text(ctx, 9), Text(ctx, 10),
            ctx.ArgCount() == 11 ? Variant() : Number(ctx, 11),
            Variant(ctx.Now())});
}

}  // namespace

void RegisterProcedures_billing_walkin(ProcedureRegistry& registry) {
    registry.Add(QStringLiteral("patient_data..spPatient_data_Assessment"), &SaveWalkInAssessment);
    registry.Add(QStringLiteral("billing..spCash_LoadCashAssessmentID"), &LoadCashAssessmentID);
    registry.Add(QStringLiteral("billing..spCash_SaveTotbPharmaCardStockcard"), &SavePharmaCardStockCard);
}

}  // namespace db::embedded
