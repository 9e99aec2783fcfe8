// Procedures of the credit memos and refund vouchers for returned items:
//   billing..sp_Cash_Load_CMNumber     a credit advise: its payee and record status
//   Billing..spCash_ORDetailCredit     the lines of a receipt (or of a credit advise) that can
//                                      still be returned, in one shape for both readers
//   Billing..spCash_GetShiftName       the current shift of a collector
//   Billing..spCash_ProcessCMAdvise    one returned line posted under a credit memo or refund
//                                      voucher: the reversal record, the document's header
//                                      row and the advise's line marked processed
//
// What has been returned of a paid line is kept in the reversal record (tbCashReversal), the
// same record the receipt cancellation writes and reads: a line is never returned beyond the
// quantity it paid, whichever window takes it back.

#include "platform/db/Variant.h"
#include "platform/db/embedded/DoctorFees.h"
#include "platform/db/embedded/Procedure.h"
#include "platform/db/embedded/ProcedureArgs.h"
#include "platform/db/embedded/ReceiptItems.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace db::embedded {
namespace {

using namespace args;

constexpr long kReturnRefused = 50000;

QString ReturnArg(const ProcedureContext& ctx, int i) { return ctx.Text(i).trimmed(); }

// billing..sp_Cash_Load_CMNumber 'advise': one row (AdviseNo, Payee, RecordStatus: "P" when
// every line of it is processed, RevenueID: the revenue of its first line's receipt line, null
// when that line is not found), none when no such advise.
void LoadCMNumber(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    const Variant number(ReturnArg(ctx, 0));
    Rows advise = ctx.Query(
        QStringLiteral("select AdviseNo, min(ORNumber) as ORNumber, "
                       "case when sum(case when upper(ifnull(RecordStatus, '')) = 'P' then 0 else 1 end) = 0 "
                       "then 'P' else 'R' end as RecordStatus "
                       "from billing.tbCashCreditAdvise where AdviseNo = ? group by AdviseNo"),
        {number});
    Rows out;
    out.columns = {QStringLiteral("AdviseNo"), QStringLiteral("Payee"), QStringLiteral("RecordStatus"),
                   QStringLiteral("RevenueID")};
    if (!advise.empty()) {
        const Rows receipt = ctx.Query(QStringLiteral("select ifnull(PaymentFrom, '') as PaymentFrom from "
                                                      "billing.tbCashORMaster where RefNum = ?"),
                                       {advise.at(0, QStringLiteral("ORNumber"))});
        const Rows revenue = ctx.Query(QStringLiteral("select l.TransCode from billing.tbCashCreditAdvise a "
                                                      "join billing.tbCashChargeSlips l on l.RefNum = a.ORNumber "
                                                      "and l.ItemID = a.ItemID where a.AdviseNo = ? "
                                                      "order by a.AdviseID, l.LineID limit 1"),
                                       {number});
        out.rows.push_back({advise.at(0, QStringLiteral("AdviseNo")),
                            receipt.empty() ? Variant(QString()) : receipt.at(0, QStringLiteral("PaymentFrom")),
                            advise.at(0, QStringLiteral("RecordStatus")),
                            revenue.empty() ? Variant() : revenue.rows[0][0]});
    }
    ctx.SetResult(std::move(out));
}

// Billing..spCash_ORDetailCredit 'number', '': called with a receipt number, the items it sold
// with a quantity left to return (each item of a slip on its own: its quantity, price,
// discount and what is left, ReceiptItems); with a credit advise number, the advise's lines
// waiting to be processed, each with the quantity the pharmacy took back and the advise's
// number as its request document (the processing marks that advise's line by it). Columns 1
// to 30 are read by position (the posted-OR picker), every column by name (the advise
// loader): Quantity is the quantity to return, QuantityRec what the item sold, Status the
// quantity still returnable; Amount, Discount and Net Amount are those of Quantity, the
// ...Orig columns those of the whole quantity sold, the ...Left columns those of what is left
// (what the return that empties the item takes).
void ORDetailCredit(ProcedureContext& ctx) {
    if (ctx.ArgCount() < 1 || ctx.ArgCount() > 2) ExpectArgs(ctx, 2);
    const QString number = ReturnArg(ctx, 0);
    const Rows advise = ctx.Query(QStringLiteral("select AdviseNo, ifnull(ORNumber, '') as ORNumber, ifnull(ItemID, '') as ItemID, "
                                                 "ifnull(Quantity, 0) as Quantity, upper(ifnull(RecordStatus, '')) as RecordStatus "
                                                 "from billing.tbCashCreditAdvise where AdviseNo = ? order by AdviseID"),
                                  {Variant(number)});
    Rows out;
    out.columns = {QStringLiteral("RefNum"),        QStringLiteral("RevenueID"),     QStringLiteral("ChargeSlip"),
                   QStringLiteral("ItemID"),        QStringLiteral("Item Description"), QStringLiteral("Quantity"),
                   QStringLiteral("Amount"),        QStringLiteral("Discount"),      QStringLiteral("Net Amount"),
                   QStringLiteral("IDNum"),         QStringLiteral("Hospnum"),       QStringLiteral("DRCR"),
                   QStringLiteral("TransType"),     QStringLiteral("ARCode"),        QStringLiteral("RoomID"),
                   QStringLiteral("Disc. Revenue"), QStringLiteral("Disc. Desc."),   QStringLiteral("ReportDate"),
                   QStringLiteral("PxType"),        QStringLiteral("SummaryCode"),   QStringLiteral("RequestDocID"),
                   QStringLiteral("TaxWithHeld"),   QStringLiteral("PFTaken"),       QStringLiteral("VTax"),
                   QStringLiteral("AccountNum"),    QStringLiteral("CashIDNum"),     QStringLiteral("Cash Type"),
                   QStringLiteral("LGRP"),          QStringLiteral("UserID"),        QStringLiteral("Status"),
                   QStringLiteral("ORNumber"),      QStringLiteral("QuantityRec"),   QStringLiteral("AmountOrig"),
                   QStringLiteral("DiscountOrig"),  QStringLiteral("Net AmountOrig"), QStringLiteral("AmountLeft"),
                   QStringLiteral("DiscountLeft"),  QStringLiteral("Net AmountLeft")};
    auto add = [&out](const ReceiptItem& item, double quantity, const ReceiptItem::Amounts& part,
                      const Variant& requestDoc) {
        const ReceiptItem::Amounts left = item.For(item.QuantityLeft());
        out.rows.push_back({Variant(item.refNum), Variant(item.revenue), Variant(item.slip), Variant(item.itemID),
                            Variant(item.description), Variant(quantity), Variant(part.gross), Variant(part.discount),
                            Variant(part.net), item.idNum, item.hospnum, item.drcr, item.paymentType, item.accountCode,
                            Variant(QString()), item.discountCode, item.discountClass, item.transDate, item.paymentType,
                            item.groupCode, requestDoc, Variant(QStringLiteral("0")), Variant(QStringLiteral("0")),
                            Variant(QStringLiteral("0")), item.accountCode, item.principalOR, Variant(QStringLiteral("CASH")),
                            Variant(QString()), item.userID, Variant(item.QuantityLeft()), Variant(item.refNum),
                            Variant(item.received), Variant(item.gross), Variant(item.discount), Variant(item.net),
                            Variant(left.gross), Variant(left.discount), Variant(left.net)});
    };
    if (!advise.empty()) {
        std::map<QString, std::vector<ReceiptItem>> receipts;
        for (std::size_t i = 0; i < advise.size(); ++i) {
            if (advise.at(i, QStringLiteral("RecordStatus")).toText() == QLatin1String("P")) continue;
            const QString refNum = advise.at(i, QStringLiteral("ORNumber")).toText().trimmed();
            auto found = receipts.find(refNum.toUpper());
            if (found == receipts.end()) found = receipts.emplace(refNum.toUpper(), ReceiptItems(ctx, refNum)).first;
            const QString itemID = advise.at(i, QStringLiteral("ItemID")).toText().trimmed();
            for (const ReceiptItem& item : found->second) {
                if (item.itemID.compare(itemID, Qt::CaseInsensitive) != 0 || !item.Open()) continue;
                const double quantity = std::min(advise.at(i, QStringLiteral("Quantity")).toNumber(), item.QuantityLeft());
                add(item, quantity, item.For(quantity), advise.at(i, QStringLiteral("AdviseNo")));
                break;
            }
        }
    } else {
        for (const ReceiptItem& item : ReceiptItems(ctx, number))
            if (!item.itemID.isEmpty() && item.Open())
                add(item, item.received, {item.gross, item.discount, item.net}, item.requestDocID);
    }
    ctx.SetResult(std::move(out));
}

// Billing..spCash_GetShiftName 'collector': one row (Shift, ShiftNum), the collector's current
// shift: the shift their receipt terminal was started on (the session's shift of a cashier
// on duty), else the shift whose hours hold the time now; none for an unknown collector.
void GetShiftName(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    const Variant collector(ReturnArg(ctx, 0));
    if (ctx.Query(QStringLiteral("select 1 from password.tbPasswordMain where EmployeeID = ?"), {collector}).empty()) {
        ctx.SetResult(Rows{{QStringLiteral("Shift"), QStringLiteral("ShiftNum")}, {}});
        return;
    }
    Rows started = ctx.Query(QStringLiteral("select s.ShiftSched as Shift, s.Shiftnum as ShiftNum from "
                                            "billing.tbCashReceiptTerminal t join billing.tbCashShift s on "
                                            "s.Shiftnum = cast(trim(t.Shift) as integer) where t.TerminalID = ? and "
                                            "trim(ifnull(t.Shift, '')) <> ''"),
                             {collector});
    if (!started.empty()) {
        ctx.SetResult(std::move(started));
        return;
    }
    const int hour = ctx.Now().time().hour();
    ctx.SetResult(ctx.Query(QStringLiteral("select ShiftSched as Shift, Shiftnum as ShiftNum from billing.tbCashShift "
                                           "where (BeginHour <= EndHour and ? >= BeginHour and ? < EndHour) or "
                                           "(BeginHour > EndHour and (? >= BeginHour or ? < EndHour)) "
                                           "order by Shiftnum limit 1"),
                            {Variant(qint64(hour)), Variant(qint64(hour)), Variant(qint64(hour)), Variant(qint64(hour))}));
}

// The paid item `item` of receipt `refNum`, returned whole: its assessment row (or, for a
// slip line, the slip's rows of the item) paid by the receipt or a temporary receipt posted to
// it reads revoked ("C"), keeping the number that paid it.
void RevokeReturnedItem(ProcedureContext& ctx, const QString& refNum, const ReceiptItem& item) {
    for (const QString& payer : PayingReceipts(ctx, refNum)) {
        if (!item.assessID.isEmpty()) {
            ctx.Exec(QStringLiteral("update billing.tbCashAssessment set RecordStatus = 'C' where AssessID = ? "
                                    "and ORNumber = ? and upper(ifnull(RecordStatus, '')) = 'P'"),
                     {Variant(item.assessID), Variant(payer)});
        } else if (!item.slip.isEmpty()) {
            for (const char* table : {"billing.tbCashAssessment", "billing.tbBillChargeSlip"})
                ctx.Exec(QStringLiteral("update %1 set RecordStatus = 'C' where RefNum = ? and ORNumber = ? "
                                        "and upper(ifnull(RecordStatus, '')) = 'P' and (? = '' or ItemID = ?)")
                             .arg(QLatin1String(table)),
                         {Variant(item.slip), Variant(payer), Variant(item.itemID), Variant(item.itemID)});
        }
    }
}

// Billing..spCash_ProcessCMAdvise with 28 values: 1 revenue, 2 document ("RV..." refund
// voucher, else credit memo), 3 ID, 4 hospital number, 5 net amount returned, 6 cashier,
// 7 debit/credit, 8 transaction type, 9 receivables code, 10 room, 11 discount revenue,
// 12 report date, 13 patient type, 14 item, 15 request document, 16 charge slip, 17 tax,
// 18 PF mark, 19 VAT (bare), 20 account, 21 cash ID, 22 reserved, 23 quantity returned,
// 24 collection date, 25 current shift, 26 receipt, 27 collector, 28 collector's shift; or
// 26 values (a credit memo booked as a deposit: no collector, no shift).
// The line of the receipt is taken back by the quantity and amount given, refused when the
// receipt is cancelled or the line has less left than that.
void ProcessCMAdvise(ProcedureContext& ctx) {
    const bool depositForm = ctx.ArgCount() == 26;
    if (!depositForm) ExpectArgs(ctx, 28);
    const QString revenue = ReturnArg(ctx, 0);
    const QString document = ReturnArg(ctx, 1);
    const Variant net = Number(ctx, 4);
    const Variant reportDate = Date(ctx, 11);
    Number(ctx, 18);
    const double quantity = Number(ctx, 22).toNumber();
    const Variant collectionDate = Day(ctx, 23);
    const QString item = ReturnArg(ctx, 13);
    const QString refNum = ReturnArg(ctx, 25);
    const double amount = net.toNumber();
    if (document.isEmpty()) ctx.Fail(kReturnRefused, QStringLiteral("The returned items have no document number."));
    if (quantity <= 0 || amount < 0)
        ctx.Fail(kReturnRefused, QStringLiteral("Item %1: the quantity returned must be above zero.").arg(item));

    const Rows receipt = ctx.Query(QStringLiteral("select ifnull(Status, '') as Status, ifnull(PaymentFrom, '') as "
                                                  "PaymentFrom from billing.tbCashORMaster where RefNum = ?"),
                                   {Variant(refNum)});
    if (receipt.empty()) ctx.Fail(kReturnRefused, QStringLiteral("Receipt %1 is not on file.").arg(refNum));
    if (receipt.at(0, QStringLiteral("Status")).toText().trimmed().toUpper() == QLatin1String("C"))
        ctx.Fail(kReturnRefused, QStringLiteral("Receipt %1 is cancelled.").arg(refNum));

    // The item as it was sold: of the receipt, with the item, revenue and slip given, with the
    // quantity left. The return that empties it takes what is left of it, to the cent; a part
    // takes no more than is left.
    const QString slip = ReturnArg(ctx, 15);
    const ReceiptItem* match = nullptr;
    double quantityLeft = 0;
    const std::vector<ReceiptItem> items = ReceiptItems(ctx, refNum);
    for (const ReceiptItem& candidate : items) {
        if (candidate.itemID.isEmpty() || candidate.itemID.compare(item, Qt::CaseInsensitive) != 0) continue;
        if (!revenue.isEmpty() && candidate.revenue.compare(revenue, Qt::CaseInsensitive) != 0) continue;
        if (!slip.isEmpty() && candidate.slip.compare(slip, Qt::CaseInsensitive) != 0) continue;
        if (!candidate.Open()) continue;
        quantityLeft = std::max(quantityLeft, candidate.QuantityLeft());
        if (candidate.QuantityLeft() + 1e-9 >= quantity) {
            match = &candidate;
            break;
        }
    }
    if (!match)
        ctx.Fail(kReturnRefused, QStringLiteral("Item %1 of receipt %2: only %3 can still be returned.")
                                     .arg(item, refNum, QString::number(std::max(quantityLeft, 0.0))));
    const double netLeft = match->NetLeft();
    if (match->Empties(quantity) && std::abs(amount - netLeft) >= 0.005)
        ctx.Fail(kReturnRefused, QStringLiteral("Item %1 of receipt %2: the last %3 take back what is left of it, %4, not %5.")
                                     .arg(item, refNum, QString::number(quantity), QString::number(netLeft, 'f', 2),
                                          QString::number(amount, 'f', 2)));
    if (amount > netLeft + 0.005)
        ctx.Fail(kReturnRefused, QStringLiteral("Item %1 of receipt %2 has %3 left to return, not %4.")
                                     .arg(item, refNum, QString::number(netLeft, 'f', 2), QString::number(amount, 'f', 2)));
    const qint64 lineID = match->lineID;
    RefuseGivingBackAPaidFee(ctx, refNum, lineID, QStringLiteral("returned"));
    if (match->lineLeft - amount < 0.005)
        ctx.Exec(QStringLiteral("update billing.tbCashChargeSlips set Status = 'C' where LineID = ?"), {Variant(lineID)});

    const bool voucher = document.startsWith(QLatin1String("RV"), Qt::CaseInsensitive);
    const Variant user = Text(ctx, 5);
    // The document is dated on the collection day it is made in (value 24), at the time now.
    const Variant now = CorrectionMoment(ctx, 23);
    Insert(ctx, QStringLiteral("billing.tbCashReversal"),
           {"LineID", "RefNum", "ItemID", "Quantity", "Amount", "DocType", "DocNumber", "UserID", "SupervisorID",
            "ReversedAt"},
           {Variant(lineID), Variant(refNum), Variant(match->itemID), Variant(-quantity), Variant(-amount),
            Variant(voucher ? QStringLiteral("REFUND VOUCHER") : QStringLiteral("CREDIT MEMO")), Variant(document), user,
            Variant(QString()), now});
    TakeBackLineMoney(ctx, refNum, lineID, amount, voucher ? QStringLiteral("REFUND VOUCHER") : QStringLiteral("CREDIT MEMO"),
                      now, match->itemID);
    // An item returned whole is revoked, as a refunded one is: it came back, so it is neither
    // paid nor waiting for payment. Returned in part, it stays paid for the rest. The receipt
    // itself keeps what the drawer took: the money goes back on this document, not from the day.
    if (match->Empties(quantity)) RevokeReturnedItem(ctx, refNum, *match);

    // The document's header: one row per document, its amount the sum of its lines.
    const Variant payor = receipt.at(0, QStringLiteral("PaymentFrom"));
    const Variant collector = depositForm ? Variant(QString()) : Text(ctx, 26);
    const Variant shift = depositForm ? Variant(QString()) : Text(ctx, 27);
    if (voucher) {
        if (ctx.Query(QStringLiteral("select 1 from billing.tbCashRefundVoucher where RVNumber = ?"), {Variant(document)}).empty())
            Insert(ctx, QStringLiteral("billing.tbCashRefundVoucher"),
                   {"RVNumber", "RVDate", "RefNum", "PaymentTo", "Amount", "Particulars", "UserID", "Status", "CollectorID",
                    "ShiftNum", "CollectionDate"},
                   {Variant(document), now, Variant(refNum), payor, Variant(0.0), Variant(QStringLiteral("RETURNED ITEMS")),
                    user, Variant(QString()), collector, shift, collectionDate});
        ctx.Exec(QStringLiteral("update billing.tbCashRefundVoucher set Amount = round(ifnull(Amount, 0) + ?, 2) "
                                "where RVNumber = ?"),
                 {net, Variant(document)});
    } else {
        if (ctx.Query(QStringLiteral("select 1 from billing.tbCashCreditMemo where CMNumber = ?"), {Variant(document)}).empty())
            Insert(ctx, QStringLiteral("billing.tbCashCreditMemo"),
                   {"CMNumber", "CMDate", "RefNum", "IDNum", "PaymentFrom", "Amount", "Remarks", "UserID", "Status",
                    "CollectorID", "ShiftNum", "CollectionDate"},
                   {Variant(document), now, Variant(refNum), Text(ctx, 2), payor, Variant(0.0),
                    Variant(QStringLiteral("RETURNED ITEMS")), user, Variant(QString()), collector, shift, collectionDate});
        ctx.Exec(QStringLiteral("update billing.tbCashCreditMemo set Amount = round(ifnull(Amount, 0) + ?, 2) "
                                "where CMNumber = ?"),
                 {net, Variant(document)});
    }
    // A line loaded from a pharmacy advise carries the advise's number as its request document:
    // that advise's line of the item is processed. A return by receipt number marks none.
    const QString adviseNo = ReturnArg(ctx, 14);
    if (!adviseNo.isEmpty())
        ctx.Exec(QStringLiteral("update billing.tbCashCreditAdvise set RecordStatus = 'P' where AdviseNo = ? and ORNumber = ? "
                                "and ItemID = ? and upper(ifnull(RecordStatus, '')) = 'R'"),
                 {Variant(adviseNo), Variant(refNum), Variant(item)});
    (void)reportDate;
}

}  // namespace

void RegisterProcedures_billing_creditmemo(ProcedureRegistry& registry) {
    registry.Add(QStringLiteral("billing..sp_Cash_Load_CMNumber"), &LoadCMNumber);
    registry.Add(QStringLiteral("Billing..spCash_ORDetailCredit"), &ORDetailCredit);
    registry.Add(QStringLiteral("Billing..spCash_GetShiftName"), &GetShiftName);
    registry.Add(QStringLiteral("Billing..spCash_ProcessCMAdvise"), &ProcessCMAdvise);
}

}  // namespace db::embedded
