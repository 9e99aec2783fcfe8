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
#include "platform/db/embedded/Procedure.h"
#include "platform/db/embedded/ProcedureArgs.h"

#include <QString>

#include <cmath>

namespace db::embedded {
namespace {

using namespace args;

constexpr long kReturnRefused = 50000;

QString ReturnArg(const ProcedureContext& ctx, int i) { return ctx.Text(i).trimmed(); }

// The quantity a paid line received: the assessment's or the charge slip's row of the item it
// paid, else the stock cards of its item on the receipt, else 1.
const char* const kReceivedQuantity =
    "coalesce((select sum(a.Quantity) from billing.tbCashAssessment a where a.RefNum = l.Reference "
    "and a.ItemID = l.ItemID and ifnull(l.ItemID, '') <> ''), "
    "(select sum(c.Quantity) from billing.tbBillChargeSlip c where c.RefNum = l.Reference "
    "and c.ItemID = l.ItemID and ifnull(l.ItemID, '') <> ''), "
    "(select sum(s.Quantity) from inventory.tbInvStockCard s where s.RefNum = l.RefNum "
    "and s.ItemID = l.ItemID and ifnull(l.ItemID, '') <> '' and s.ReversalOf is null), 1)";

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

// Billing..spCash_ORDetailCredit 'number', '': called with a receipt number, its item lines
// with a quantity left to return; with a credit advise number, the advise's lines waiting to
// be processed, each with the quantity the pharmacy took back. Columns 1 to 30 are read by
// position (the posted-OR picker), every column by name (the advise loader): Quantity is the
// quantity to return, QuantityRec what the line received, Status the quantity still
// returnable; Amount, Discount and Net Amount are those of Quantity, the ...Orig columns those
// of the whole line.
void ORDetailCredit(ProcedureContext& ctx) {
    if (ctx.ArgCount() < 1 || ctx.ArgCount() > 2) ExpectArgs(ctx, 2);
    const QString number = ReturnArg(ctx, 0);
    const bool advise =
        !ctx.Query(QStringLiteral("select 1 from billing.tbCashCreditAdvise where AdviseNo = ?"), {Variant(number)}).empty();
    const QString lineColumns =
        QStringLiteral("l.RefNum, ifnull(l.TransCode, '') as RevenueID, ifnull(l.Reference, '') as ChargeSlip, "
                       "l.ItemID, ifnull(l.Description, '') as Description, ") +
        QLatin1String(kReceivedQuantity) +
        QStringLiteral(" as Received, ifnull(b.ReversedQuantity, 0) as Reversed, b.RemainingAmount, "
                       "ifnull(l.Amount, 0) as Amount, ifnull(l.DiscountAmount, 0) as Discount, "
                       "ifnull(l.NetAmount, 0) as NetAmount, ifnull(l.IDNum, '') as IDNum, "
                       "ifnull(m.Hospnum, '') as Hospnum, ifnull(l.DrCr, '') as DrCr, "
                       "ifnull(m.PaymentType, '') as TransType, ifnull(l.AccountCode, '') as ARCode, "
                       "ifnull(l.DiscountCode, '') as DiscRevenue, ifnull(l.DiscountClass, '') as DiscDesc, "
                       "l.TransDate, ifnull(m.PaymentType, '') as PxType, ifnull(l.GroupCode, '') as SummaryCode, "
                       "ifnull(l.UserID, '') as UserID, ifnull(l.PrincipalOR, '') as CashIDNum ");
    const QString from = QStringLiteral(
        "from billing.tbCashChargeSlips l join billing.vwCashLineBalance b on b.LineID = l.LineID "
        "left join billing.tbCashORMaster m on m.RefNum = l.RefNum ");
    Rows lines;
    if (advise) {
        lines = ctx.Query(QStringLiteral("select ") + lineColumns + QStringLiteral(", a.Quantity as AdviseQuantity ") + from +
                              QStringLiteral("join billing.tbCashCreditAdvise a on a.ORNumber = l.RefNum and a.ItemID = l.ItemID "
                                             "where a.AdviseNo = ? and upper(ifnull(a.RecordStatus, '')) <> 'P' "
                                             "and ifnull(l.Status, '') <> 'C' order by a.AdviseID, l.LineID"),
                          {Variant(number)});
    } else {
        lines = ctx.Query(QStringLiteral("select ") + lineColumns + from +
                              QStringLiteral("where l.RefNum = ? and ifnull(l.ItemID, '') <> '' and ifnull(l.Status, '') <> 'C' "
                                             "order by l.LineID"),
                          {Variant(number)});
    }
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
                   QStringLiteral("DiscountOrig"),  QStringLiteral("Net AmountOrig")};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto at = [&](const char* c) { return lines.at(i, QString::fromLatin1(c)); };
        const double received = at("Received").toNumber();
        const double left = received + at("Reversed").toNumber();  // reversed quantities are negative
        if (left <= 0 || at("RemainingAmount").toNumber() <= 0.005) continue;
        double quantity = received;
        double share = 1;
        if (advise) {
            quantity = std::min(at("AdviseQuantity").toNumber(), left);
            share = received > 0 ? quantity / received : 0;
        }
        auto round2 = [](double v) { return std::round(v * 100) / 100; };
        const double amount = at("Amount").toNumber(), discount = at("Discount").toNumber(),
                     net = at("NetAmount").toNumber();
        out.rows.push_back({at("RefNum"), at("RevenueID"), at("ChargeSlip"), at("ItemID"), at("Description"),
                            Variant(quantity), Variant(round2(amount * share)), Variant(round2(discount * share)),
                            Variant(round2(net * share)), at("IDNum"), at("Hospnum"), at("DrCr"), at("TransType"),
                            at("ARCode"), Variant(QString()), at("DiscRevenue"), at("DiscDesc"), at("TransDate"),
                            at("PxType"), at("SummaryCode"), Variant(QString()), Variant(QStringLiteral("0")),
                            Variant(QStringLiteral("0")), Variant(QStringLiteral("0")), at("ARCode"), at("CashIDNum"),
                            Variant(QStringLiteral("CASH")), Variant(QString()), at("UserID"), Variant(left),
                            at("RefNum"), Variant(received), Variant(amount), Variant(discount), Variant(net)});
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

    const Rows lines = ctx.Query(
        QStringLiteral("select l.LineID, ") + QLatin1String(kReceivedQuantity) +
            QStringLiteral(" + ifnull(b.ReversedQuantity, 0) as QuantityLeft, b.RemainingAmount "
                           "from billing.tbCashChargeSlips l join billing.vwCashLineBalance b on b.LineID = l.LineID "
                           "where l.RefNum = ? and l.ItemID = ? and (? = '' or ifnull(l.TransCode, '') = ?) "
                           "and ifnull(l.Status, '') <> 'C' order by l.LineID"),
        {Variant(refNum), Variant(item), Variant(revenue), Variant(revenue)});
    qint64 lineID = -1;
    double quantityLeft = 0;
    for (std::size_t i = 0; i < lines.size() && lineID < 0; ++i) {
        quantityLeft = std::max(quantityLeft, lines.at(i, QStringLiteral("QuantityLeft")).toNumber());
        if (lines.at(i, QStringLiteral("QuantityLeft")).toNumber() + 1e-9 >= quantity &&
            lines.at(i, QStringLiteral("RemainingAmount")).toNumber() + 0.005 >= amount)
            lineID = static_cast<qint64>(lines.at(i, QStringLiteral("LineID")).toNumber());
    }
    if (lineID < 0)
        ctx.Fail(kReturnRefused, QStringLiteral("Item %1 of receipt %2: only %3 can still be returned.")
                                     .arg(item, refNum, QString::number(std::max(quantityLeft, 0.0))));

    const bool voucher = document.startsWith(QLatin1String("RV"), Qt::CaseInsensitive);
    const Variant user = Text(ctx, 5);
    const Variant now(ctx.Now());
    Insert(ctx, QStringLiteral("billing.tbCashReversal"),
           {"LineID", "RefNum", "ItemID", "Quantity", "Amount", "DocType", "DocNumber", "UserID", "SupervisorID",
            "ReversedAt"},
           {Variant(lineID), Variant(refNum), Variant(item), Variant(-quantity), Variant(-amount),
            Variant(voucher ? QStringLiteral("REFUND VOUCHER") : QStringLiteral("CREDIT MEMO")), Variant(document), user,
            Variant(QString()), now});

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
    // The pharmacy's advise of the item on that receipt is processed.
    ctx.Exec(QStringLiteral("update billing.tbCashCreditAdvise set RecordStatus = 'P' where ORNumber = ? and ItemID = ? "
                            "and upper(ifnull(RecordStatus, '')) = 'R'"),
             {Variant(refNum), Variant(item)});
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
