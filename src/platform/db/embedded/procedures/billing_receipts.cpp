// Procedures of the receipt postings: what the cashier's line postings store, in tables an
// auditor can read back row by row.
//   billing..spCash_GetStockCardRevenueID     revenue a stock card is held under
//   inventory..Drug_AppendStockCard           stock card of a temporary receipt posted to an OR
//   billing..spCash_SaveToStockCard           stock card of an item paid, returned or adjusted
//   billing..spCash_AddPackageToStockcard2    stock card of a package item
//   billing..spCash_SaveOPDTrans_Slip         out-patient transaction slip row
//   billing..spCash_SaveToCommunication2      request to the performing department
//   billing..spCash_SaveToCashTrans2          walk-in cash transaction
//   the department logbook procedures         logbook entry of a paid request
//   billing..spCash_SavePayment_Discount      payment and discount row
// Every value is checked for its kind before anything is stored: a number or date that does
// not read as one fails the call, as the server's conversion would. A posting whose one write
// is its row writes it as the call's last statement (InsertLast), which a save's many postings
// then run without a savepoint each; the postings that are nothing but their row are described
// (InsertProcedure), so that a save's calls bind their values straight from the call's text.

#include "platform/db/Variant.h"
#include "platform/db/embedded/Procedure.h"
#include "platform/db/embedded/ProcedureArgs.h"

#include <QString>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

namespace db::embedded {
namespace {

using namespace args;

// billing..spCash_GetStockCardRevenueID @Code: one row (RevenueID) when the code's items are
// carded under a revenue of their own, no row otherwise (the caller then takes "PH").
void GetStockCardRevenueID(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    Rows rows = ctx.Query(QStringLiteral("select StockCardRevenueID as RevenueID from "
                                         "billing.tbCashStockCardRevenue where RevenueID = ?"),
                          {Text(ctx, 0)});
    ctx.SetResult(std::move(rows));
}

// The first 25 values of the two stock-card commands share their layout.
const std::initializer_list<const char*> kStockCardColumns = {
    "Source", "LocationCode", "TransType", "PaymentType", "ItemID", "TransDate", "RevenueID",
    "RefNum", "Quantity", "UnitCost", "Amount", "UserID", "IDNum", "DiscountCode", "DrCr",
    "RoomID", "LocationID", "DoctorID", "PatientClass", "AdmissionNum", "SlipNum",
    "PatientType", "IsPosted", "StockMove", "Remarks", "IsCancelled", "IsDiscounted",
    "DiscountAmount", "PostedDate"};

std::vector<Variant> StockCardValues(ProcedureContext& ctx) {
    return {Variant(ctx.Name()), Text(ctx, 0),  Text(ctx, 1),   Text(ctx, 2),  Text(ctx, 3),
            Date(ctx, 4),        Text(ctx, 5),  Text(ctx, 6),   Number(ctx, 7), Number(ctx, 8),
            Number(ctx, 9),      Text(ctx, 10), Text(ctx, 11),  Text(ctx, 12), Text(ctx, 13),
            Text(ctx, 14),       Text(ctx, 15), Text(ctx, 16),  Text(ctx, 17), Text(ctx, 18),
            Text(ctx, 19),       Text(ctx, 20), Text(ctx, 21),  Text(ctx, 22), Text(ctx, 23),
            Text(ctx, 24)};
}

// inventory..Drug_AppendStockCard: 25 values.
void DrugAppendStockCard(ProcedureContext& ctx) {
    ExpectArgs(ctx, 25);
    std::vector<Variant> values = StockCardValues(ctx);
    values.emplace_back(qint64(0));
    values.emplace_back(0.0);
    values.emplace_back(ctx.Now());
    InsertLast(ctx, QStringLiteral("inventory.tbInvStockCard"), kStockCardColumns, std::move(values));
}

// A department logbook procedure: one value, the assessment ID of the paid request. The
// entry carries the request's receipt, department, item and payor when its departmental
// request (the latest for that assessment) is on file.
void SaveLogbookEntry(ProcedureContext& ctx, const QString& logbook) {
    ExpectArgs(ctx, 1);
    const QString assessID = ctx.Text(0);
    Variant refNum, deptCode, itemID, payor;
    if (!assessID.isEmpty()) {
        const Rows request = ctx.Query(
            QStringLiteral("select RefNum, DeptCode, ItemID, PaymentFrom from "
                           "billing.tbCashCommunication where AssessID = ? "
                           "order by CommunicationID desc limit 1"),
            {Variant(assessID)});
        if (!request.empty()) {
            refNum = request.at(0, QStringLiteral("RefNum"));
            deptCode = request.at(0, QStringLiteral("DeptCode"));
            itemID = request.at(0, QStringLiteral("ItemID"));
            payor = request.at(0, QStringLiteral("PaymentFrom"));
        }
    }
    InsertLast(ctx, QStringLiteral("billing.tbCashDepartmentLog"),
           {"Logbook", "AssessID", "RefNum", "DeptCode", "ItemID", "PaymentFrom", "PostedDate"},
           {Variant(logbook), Variant(assessID), refNum, deptCode, itemID, payor,
            Variant(ctx.Now())});
}

// The bill of the patient a payment row names (value 24): an admission's when the ID is all
// digits, else the out-patient visit's.
QString PaymentBillTable(const QString& id) {
    const bool admission = !id.isEmpty() && std::all_of(id.begin(), id.end(), [](QChar c) { return c.isDigit(); });
    return admission ? QStringLiteral("billing.tbBillDailyBill") : QStringLiteral("billing.tbBillOPDailyOut");
}

// The rows that move the patient's bill by themselves also write its bill line:
//   RP  a credit memo booked as a deposit: a deposit line (credit "PP"); one row per deposit
//       number and credit memo (value 30), a second refused, and never of no amount
//   DO  an over-deposit refund: the hospital refund taken off the credits (credit "DO", negative)
//   PO  a doctor's fee paid out of that refund (fee line "PO", the doctor as item)
// Checked before the payment row is stored; the bill line written after it.
struct BillPosting {
    QString table, id, revenue, item, description, drcr, refNum, wtax;
    double amount = 0;
};

std::optional<BillPosting> PaymentBillPosting(ProcedureContext& ctx) {
    const QString code = ctx.Text(12).trimmed().toUpper();
    if (code != QLatin1String("RP") && code != QLatin1String("DO") && code != QLatin1String("PO")) return std::nullopt;
    BillPosting b;
    b.refNum = ctx.Text(15).trimmed();
    b.id = ctx.Text(23).trimmed();
    b.table = PaymentBillTable(b.id);
    b.amount = Number(ctx, 3).toNumber();
    b.revenue = code;
    b.drcr = QStringLiteral("C");
    if (b.refNum.isEmpty()) ctx.Fail(kMissingParameter, QStringLiteral("The %1 row has no receipt number.").arg(code));
    if (b.id.isEmpty()) ctx.Fail(kMissingParameter, QStringLiteral("The %1 row of %2 names no patient.").arg(code, b.refNum));
    if (code == QLatin1String("RP")) {
        const QString document = ctx.Text(29).trimmed();
        if (b.amount <= 0) ctx.Fail(50000, QStringLiteral("Deposit %1: the amount must be above zero.").arg(b.refNum));
        if (!ctx.Query(QStringLiteral("select 1 from billing.tbCashPaymentDiscount where RefNum = ? and Code = 'RP' "
                                      "and ifnull(Reserved30, '') = ?"),
                       {Variant(b.refNum), Variant(document)})
                 .empty())
            ctx.Fail(2627, QStringLiteral("Deposit %1 of credit memo %2 is already on file.").arg(b.refNum, document));
        b.revenue = QStringLiteral("PP");
        b.item = document;
        b.description = QStringLiteral("DEPOSIT FROM CREDIT MEMO ") + document;
    } else if (code == QLatin1String("DO")) {
        b.description = QStringLiteral("OVER DEPOSIT REFUND");
    } else {
        b.drcr = QStringLiteral("P");
        b.item = ctx.Text(13).trimmed();
        b.wtax = QStringLiteral("1");
        b.description = QStringLiteral("OVER DEPOSIT REFUND PF");
    }
    return b;
}

// The bill line is dated as its payment row (value 11, the collection day), at the time now.
void WriteBillLine(ProcedureContext& ctx, const BillPosting& b) {
    ctx.Exec(QStringLiteral("insert into %1 (IDNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount, DRCR, "
                            "RefNum, AccountNum, WTaxYN, UserID, RecordStatus) values (?, ?, ?, ?, ?, 1, ?, ?, ?, '', ?, ?, '')")
                 .arg(b.table),
             {Variant(b.id), MomentOn(ctx, Date(ctx, 10)), Variant(b.revenue), Variant(b.item), Variant(b.description),
              Variant(b.amount), Variant(b.drcr), Variant(b.refNum), Variant(b.wtax), Variant(ctx.Text(4))});
}

// billing..spCash_SavePayment_Discount: 32 values.
void SavePaymentDiscount(ProcedureContext& ctx) {
    ExpectArgs(ctx, 32);
    const std::optional<BillPosting> bill = PaymentBillPosting(ctx);
    Insert(ctx, QStringLiteral("billing.tbCashPaymentDiscount"),
           {"PaymentFrom", "RoomID", "Remarks", "Amount", "UserID", "DrCr", "CheckNum",
            "EntryType", "Hospnum", "AccountRef", "TransDate", "PayorID", "Code", "ItemID",
            "PatientType", "RefNum", "SourceID", "SlipNum", "Quantity", "DiscountCode",
            "NetAmount", "PaymentCode", "PackageCode", "IDNum", "WTaxFlag", "PFFlag",
            "WTaxPercent", "AccountNum", "Reserved29", "Reserved30", "ShareFlag",
            "DebitDeposit", "PostedDate"},
           {Text(ctx, 0),   Text(ctx, 1),   Text(ctx, 2),   Number(ctx, 3), Text(ctx, 4),
            Text(ctx, 5),   Text(ctx, 6),   Text(ctx, 7),   Text(ctx, 8),   Text(ctx, 9),
            Date(ctx, 10),  Text(ctx, 11),  Text(ctx, 12),  Text(ctx, 13),  Text(ctx, 14),
            Text(ctx, 15),  Text(ctx, 16),  Text(ctx, 17),  Number(ctx, 18), Text(ctx, 19),
            Number(ctx, 20), Text(ctx, 21), Text(ctx, 22),  Text(ctx, 23),  Text(ctx, 24),
            Text(ctx, 25),  Text(ctx, 26),  Text(ctx, 27),  Text(ctx, 28),  Text(ctx, 29),
            Text(ctx, 30),  Flag(ctx, 31),  Variant(ctx.Now())});
    if (bill) WriteBillLine(ctx, *bill);
}

struct Logbook {
    const char* procedure;
    const char* logbook;
};

const Logbook kLogbooks[] = {
    {"billing..sp_Cash_SaveLabMaster", "LABORATORY"},
    {"billing..spCash_SaveRadioMaster", "RADIOLOGY"},
    {"billing..sp_Cash_SavePulmoMaster", "PULMONARY"},
    {"billing..sp_Cash_SaveNuclearMaster", "NUCLEAR MEDICINE"},
    {"billing..spCash_SaveCardioMaster", "CARDIOLOGY"},
    {"billing..spCash_SavePTLogbook", "PHYSICAL THERAPY"},
    {"billing..sp_Cash_SaveNeuroMaster", "NEUROLOGY"},
    {"billing..spCash_SaveECGMaster", "ECG"},
    {"billing..spCash_SaveEndoMaster", "ENDOSCOPY"},
    {"billing..spCash_SaveMammoMaster", "MAMMOGRAPHY"},
    {"billing..spCash_SaveCenterForWomenMaster", "CENTER FOR WOMEN"},
    {"billing..spCash_SaveMRI", "MRI"},
};

}  // namespace

void RegisterProcedures_billing_receipts(ProcedureRegistry& registry) {
    registry.Add(QStringLiteral("billing..spCash_GetStockCardRevenueID"), &GetStockCardRevenueID);
    registry.Add(QStringLiteral("inventory..Drug_AppendStockCard"), &DrugAppendStockCard);
    using namespace insert;
    // The 25 values of a stock card, the line-discount flag and the item's discount.
    std::vector<InsertValue> stockCard = {Name(),     Text(0),    Text(1),    Text(2),    Text(3),   Date(4),
                                          Text(5),    Text(6),    Number(7),  Number(8),  Number(9), Text(10),
                                          Text(11),   Text(12),   Text(13),   Text(14),   Text(15),  Text(16),
                                          Text(17),   Text(18),   Text(19),   Text(20),   Text(21),  Text(22),
                                          Text(23),   Text(24),   Flag(25),   Number(26), Now()};
    registry.AddInsert(QStringLiteral("billing..spCash_SaveToStockCard"),
                       InsertProcedure(QStringLiteral("inventory.tbInvStockCard"), kStockCardColumns,
                                       std::move(stockCard), 27));
    // 21 values (item, location, -, patient ID, location, receipt, assessing user, account
    // code, D/C, -, location ID, -, cost, -, amount, -, -, patient class, -, quantity,
    // line-discount flag); carded at the server's time.
    registry.AddInsert(
        QStringLiteral("billing..spCash_AddPackageToStockcard2"),
        InsertProcedure(QStringLiteral("inventory.tbInvStockCard"),
                        {"Source", "ItemID", "LocationCode", "TransType", "IDNum", "RevenueID", "RefNum",
                         "UserID", "AccountCode", "DrCr", "RoomID", "LocationID", "DoctorID", "UnitCost",
                         "Remarks", "Amount", "AdmissionNum", "PaymentType", "PatientClass", "SlipNum",
                         "Quantity", "IsDiscounted", "PackageID", "TransDate", "PostedDate"},
                        {Name(), Text(0), Text(1), Text(2), Text(3), Text(4), Text(5), Text(6), Text(7),
                         Text(8), Text(9), Text(10), Text(11), Number(12), Text(13), Number(14), Text(15),
                         Text(16), Text(17), Text(18), Number(19), Flag(20), Text(0), Now(), Now()},
                        21));
    // 18 values.
    registry.AddInsert(
        QStringLiteral("billing..spCash_SaveOPDTrans_Slip"),
        InsertProcedure(QStringLiteral("billing.tbCashOPDTransSlip"),
                        {"Code", "RefNum", "ItemID", "Quantity", "DrCr", "PaymentFrom", "Amount", "UserID",
                         "TransDate", "AccountCode", "LineType", "SlipNum", "PaymentCode", "WTaxFlag",
                         "PFFlag", "NetAmount", "IsInpatient", "DebitDeposit", "PostedDate"},
                        {Text(0), Text(1), Text(2), Number(3), Text(4), Text(5), Number(6), Text(7), Date(8),
                         Text(9), Number(10), Text(11), Text(12), Text(13), Text(14), Number(15), Flag(16),
                         Flag(17), Now()},
                        18));
    // 13 values.
    registry.AddInsert(
        QStringLiteral("billing..spCash_SaveToCommunication2"),
        InsertProcedure(QStringLiteral("billing.tbCashCommunication"),
                        {"DeptCode", "RefNum", "PaymentFrom", "Amount", "Quantity", "AssessUserID", "ItemID",
                         "SourceID", "RequestDocID", "AssessID", "Hospnum", "DiscountType", "NetAmount",
                         "TransDate"},
                        {Text(0), Text(1), Text(2), Number(3), Number(4), Text(5), Text(6), Text(7), Text(8),
                         Text(9), Text(10), Text(11), Number(12), Now()},
                        13));
    // 17 values.
    registry.AddInsert(
        QStringLiteral("billing..spCash_SaveToCashTrans2"),
        InsertProcedure(QStringLiteral("billing.tbCashTrans"),
                        {"DeptCode", "RefNum", "TransDate", "Amount", "Quantity", "UserID", "ItemID",
                         "DepartmentID", "RequestDocID", "AssessID", "AccountCode", "DiscountCode", "NetAmount",
                         "IDNum", "WTaxPercent", "IsInpatient", "DebitDeposit", "PostedDate"},
                        {Text(0), Text(1), Date(2), Number(3), Number(4), Text(5), Text(6), Text(7), Text(8),
                         Text(9), Text(10), Text(11), Number(12), Text(13), Text(14), Text(15), Flag(16), Now()},
                        17));
    registry.Add(QStringLiteral("billing..spCash_SavePayment_Discount"), &SavePaymentDiscount);
    for (const Logbook& entry : kLogbooks) {
        const QString logbook = QString::fromLatin1(entry.logbook);
        registry.Add(QString::fromLatin1(entry.procedure),
                     [logbook](ProcedureContext& ctx) { SaveLogbookEntry(ctx, logbook); });
    }
}

}  // namespace db::embedded
