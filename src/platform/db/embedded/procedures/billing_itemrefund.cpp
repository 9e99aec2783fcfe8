// Procedures of the refund of single items of a receipt and of the adjustment of single lines.
//   billing..spCash_SearchReceiptDetails    the paid items of a receipt that can still be refunded
//   BILLING..spCash_RevokePaidItem          one paid item refunded: the reversal record, the item revoked
//   BILLING..spCash_DeductChargeSlips       a slip's refunded items netted off the receipt's lines
//   BILLING..spCash_DeductORMaster          the receipt's amount lowered by what was refunded
//   billing..spcashcheckrefnum              whether a receipt may still be adjusted line by line
//   billing..sp_Cash_OR_Detail              the lines of a receipt with something left to adjust
//   billing..sp_Cash_CancelORDetail_Detailed one line adjusted
//
// They run inside the caller's one transaction and check there what they change: the receipt
// open, the item not refunded before (the reversal record keeps one row per refunded item,
// under a unique key), the line with enough left. What was taken back of a line goes to the
// reversal record (tbCashReversal), which the line lists of every correction read through
// vwCashLineBalance. The receipt's lines net down by a negative line of status "R" and the
// receipt's amount and its paying part come down with them, so the day's revenue summary and
// the cashier's report drop by what was given back; done on a later day, the receipt's own day
// still reads it as it stood (the dated tbCashReceiptDeduction, read by vwCashDayReceipt). A
// carded item's stock comes back from the stock card the sale wrote.

#include "platform/db/Variant.h"
#include "platform/db/embedded/DoctorFees.h"
#include "platform/db/embedded/Procedure.h"
#include "platform/db/embedded/ProcedureArgs.h"
#include "platform/db/embedded/ReceiptItems.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace db::embedded {
namespace {
namespace itemrefund {

using namespace args;

constexpr long kItemRefused = 50000;

QString Arg(const ProcedureContext& ctx, int i) { return ctx.Text(i).trimmed(); }
double Cents2(double v) { return std::round(v * 100.0) / 100.0; }

// The receipt, which must be on file and open.
Rows OpenReceiptRow(ProcedureContext& ctx, const QString& refNum) {
    Rows receipt = ctx.Query(QStringLiteral("select RefNum, ifnull(Status, '') as Status, ifnull(UserID, '') as UserID, "
                                            "ifnull(Amount, 0) as Amount, ifnull(CashAmount, 0) as CashAmount, "
                                            "ifnull(CheckAmount, 0) as CheckAmount, ifnull(CardAmount, 0) as CardAmount, "
                                            "ifnull(PMOAmount, 0) as PMOAmount from billing.tbCashORMaster where RefNum = ?"),
                             {Variant(refNum)});
    if (receipt.empty()) ctx.Fail(kItemRefused, QStringLiteral("Receipt %1 is not on file.").arg(refNum));
    const QString status = receipt.at(0, QStringLiteral("Status")).toText().trimmed().toUpper();
    if (status == QLatin1String("C")) ctx.Fail(kItemRefused, QStringLiteral("%1 is already cancelled.").arg(refNum));
    if (status == QLatin1String("P")) ctx.Fail(kItemRefused, QStringLiteral("%1 is already posted.").arg(refNum));
    return receipt;
}

// The paid items of a receipt: each request the receipt paid with its assessment, and the
// receipt's line of the item's slip (the first one that is not a refund line). An OR that TR
// Posting made paid the requests of its temporary receipts, but those taken back on the PR
// before it was posted.
const char* const kPaidItems =
    "select c.AssessID as AssessID, ifnull(a.RefNum, '') as ChargeSlip, ifnull(c.DeptCode, '') as RevenueID, "
    "ifnull(c.ItemID, '') as ItemID, ifnull(a.Description, ifnull(c.ItemID, '')) as ExamName, c.Amount as Amount, "
    "ifnull(c.DiscountType, '') as DiscountType, round(ifnull(c.Amount, 0) - ifnull(c.NetAmount, 0), 2) as DiscountAmount, "
    "c.NetAmount as NetAmount, ifnull(a.IDNum, '') as IDNum, c.Quantity as Quantity, ifnull(c.SourceID, '') as SourceID, "
    "ifnull(c.RequestDocID, '') as RequestDocID, ifnull(l.AccountCode, ifnull(a.AccountCode, '')) as ReferenceCode, "
    "ifnull(a.LocationID, '') as LocationID, l.LineID as LineID, b.RemainingAmount as LineLeft, "
    "(select count(*) from billing.tbCashReversal r where r.AssessID = c.AssessID) as Refunded, "
    "(select count(*) from billing.tbCashReversal r where r.LineID = l.LineID "
    "and ifnull(r.ItemID, '') collate nocase = ifnull(c.ItemID, '')) as TakenBack "
    "from billing.tbCashCommunication c "
    "join billing.tbCashAssessment a on a.AssessID = c.AssessID "
    "join billing.tbCashORMaster m on m.RefNum = ? and upper(ifnull(m.Status, '')) not in ('C', 'P') "
    "left join billing.tbCashChargeSlips l on l.LineID = (select min(x.LineID) from billing.tbCashChargeSlips x "
    "where x.RefNum = m.RefNum and x.Reference = a.RefNum and ifnull(x.Status, '') <> 'R') "
    "left join billing.vwCashLineBalance b on b.LineID = l.LineID "
    "where ifnull(c.AssessID, '') <> '' and (c.RefNum = m.RefNum or (c.RefNum in "
    "(select t.PRNumber from billing.tbCashTRPosting t where t.ORNumber = m.RefNum) "
    "and not exists (select 1 from billing.tbCashReversal v where v.RefNum = c.RefNum "
    "and ifnull(v.ItemID, '') collate nocase = ifnull(c.ItemID, '') and upper(ifnull(v.DocType, '')) <> 'POSTED'))) ";

// Still refundable: not refunded, nothing of the item returned or adjusted in another window,
// and its line has its net left.
const char* const kRefundable =
    "and not exists (select 1 from billing.tbCashReversal r where r.AssessID = c.AssessID) "
    "and not exists (select 1 from billing.tbCashReversal r where r.LineID = l.LineID "
    "and ifnull(r.ItemID, '') collate nocase = ifnull(c.ItemID, '')) "
    "and ifnull(b.RemainingAmount, 0) + 0.005 >= ifnull(c.NetAmount, 0) ";

// billing..spCash_SearchReceiptDetails 'mode', 'receipt', 'value':
//   '2': RecCount, the receipt's items that can still be refunded;
//   '0': the pick list: AssessID (the code returned), Charge Slip, Description, Amount, Discount,
//        Net Amount (the third value is not used);
//   '1': the item whose AssessID is the third value, with the columns of the refund grid.
void SearchReceiptDetails(ProcedureContext& ctx) {
    ExpectArgs(ctx, 3);
    const QString mode = Arg(ctx, 0);
    const Variant refNum(Arg(ctx, 1));
    const QString items = QLatin1String(kPaidItems) + QLatin1String(kRefundable);
    if (mode == QLatin1String("2")) {
        const Rows found = ctx.Query(QStringLiteral("select count(*) as RecCount from (") + items + QLatin1Char(')'), {refNum});
        ctx.SetResult(found);
    } else if (mode == QLatin1String("0")) {
        Rows found = ctx.Query(items + QStringLiteral("order by a.RefNum, c.CommunicationID"), {refNum});
        Rows out;
        out.columns = {QStringLiteral("AssessID"), QStringLiteral("Charge Slip"), QStringLiteral("Description"),
                       QStringLiteral("Amount"),   QStringLiteral("Discount"),    QStringLiteral("Net")};
        for (std::size_t i = 0; i < found.size(); ++i) {
            auto at = [&](const char* c) { return found.at(i, QString::fromLatin1(c)); };
            out.rows.push_back({at("AssessID"), at("ChargeSlip"), at("ExamName"), at("Amount"), at("DiscountAmount"),
                                at("NetAmount")});
        }
        ctx.SetResult(std::move(out));
    } else if (mode == QLatin1String("1")) {
        Rows found = ctx.Query(items + QStringLiteral("and c.AssessID = ?"), {refNum, Variant(Arg(ctx, 2))});
        Rows out;
        out.columns = {QStringLiteral("AssessID"),   QStringLiteral("ChargeSlip"),    QStringLiteral("RevenueID"),
                       QStringLiteral("ItemID"),     QStringLiteral("ExamName"),      QStringLiteral("Amount"),
                       QStringLiteral("DiscountType"), QStringLiteral("DiscountAmount"), QStringLiteral("NetAmount"),
                       QStringLiteral("IDNum"),      QStringLiteral("Quantity"),      QStringLiteral("SourceID"),
                       QStringLiteral("RequestDocID"), QStringLiteral("ReferenceCode"), QStringLiteral("LocationID")};
        for (std::size_t i = 0; i < found.size(); ++i) {
            std::vector<Variant> row;
            for (const QString& c : out.columns) row.push_back(found.at(i, c));
            out.rows.push_back(std::move(row));
        }
        ctx.SetResult(std::move(out));
    } else {
        ctx.Fail(kItemRefused, QStringLiteral("The mode of the receipt-item search is '0', '1' or '2'."));
    }
}

// The sale's stock cards of a line that nothing took back in full, with what is left of each.
Rows SaleStockCards(ProcedureContext& ctx, const QString& refNum, const QString& item, const QString& slip) {
    return ctx.Query(
        QStringLiteral("select s.StockCardID, s.Quantity + ifnull((select sum(r.Quantity) from inventory.tbInvStockCard r "
                       "where r.ReversalOf = s.StockCardID), 0) as QuantityLeft, "
                       "s.Amount + ifnull((select sum(r.Amount) from inventory.tbInvStockCard r "
                       "where r.ReversalOf = s.StockCardID), 0) as AmountLeft "
                       "from inventory.tbInvStockCard s where s.RefNum = ? and s.ReversalOf is null and s.Quantity > 0 "
                       "and ((? <> '' and s.ItemID = ?) or (? = '' and ifnull(s.SlipNum, '') collate nocase = ?)) order by s.StockCardID"),
        {Variant(refNum), Variant(item), Variant(item), Variant(item), Variant(slip)});
}

// BILLING..spCash_RevokePaidItem 'assessment', 'receipt'[, 'collection date']: the paid item is
// refunded (on the collection day given, else now): what it
// paid (its request's quantity and net) is taken back from its slip's line in the reversal
// record, the line closes when nothing is left of it, the assessment item is revoked, and the
// stock card the refund just wrote for it is tied to the sale's. Refused when the receipt is
// not open, the item was not paid by it, or it was refunded before.
void RevokePaidItem(ProcedureContext& ctx) {
    ExpectArgsBetween(ctx, 2, 3);
    const QString assessID = Arg(ctx, 0);
    const QString refNum = Arg(ctx, 1);
    const Rows receipt = OpenReceiptRow(ctx, refNum);
    const Rows item = ctx.Query(QLatin1String(kPaidItems) + QStringLiteral("and c.AssessID = ?"),
                                {Variant(refNum), Variant(assessID)});
    if (item.empty())
        ctx.Fail(kItemRefused, QStringLiteral("Item %1 was not paid by receipt %2.").arg(assessID, refNum));
    if (item.at(0, QStringLiteral("Refunded")).toNumber() > 0)
        ctx.Fail(kItemRefused, QStringLiteral("Item %1 of receipt %2 was already refunded.").arg(assessID, refNum));
    const Variant lineID = item.at(0, QStringLiteral("LineID"));
    if (lineID.isNull())
        ctx.Fail(kItemRefused, QStringLiteral("Receipt %1 has no line of slip %2.")
                                   .arg(refNum, item.at(0, QStringLiteral("ChargeSlip")).toText()));
    const double net = item.at(0, QStringLiteral("NetAmount")).toNumber();
    const double left = item.at(0, QStringLiteral("LineLeft")).toNumber();
    if (left + 0.005 < net || item.at(0, QStringLiteral("TakenBack")).toNumber() > 0)
        ctx.Fail(kItemRefused, QStringLiteral("Item %1 of receipt %2 was already taken back.").arg(assessID, refNum));
    const QString itemID = item.at(0, QStringLiteral("ItemID")).toText();
    // Every row of the refund is dated on the collection day it is made in (value 3).
    const Variant when = CorrectionMoment(ctx, 2);
    Insert(ctx, QStringLiteral("billing.tbCashReversal"),
           {"LineID", "RefNum", "ItemID", "Quantity", "Amount", "DocType", "DocNumber", "UserID", "SupervisorID",
            "ReversedAt", "AssessID"},
           {lineID, Variant(refNum), Variant(itemID), Variant(-item.at(0, QStringLiteral("Quantity")).toNumber()),
            Variant(-net), Variant(QStringLiteral("REFUNDED")), Variant(refNum), receipt.at(0, QStringLiteral("UserID")),
            Variant(QString()), when, Variant(assessID)});
    if (std::abs(left - net) < 0.005)
        ctx.Exec(QStringLiteral("update billing.tbCashChargeSlips set Status = 'C' where LineID = ?"), {lineID});
    TakeBackLineMoney(ctx, refNum, static_cast<qint64>(lineID.toNumber()), net, QStringLiteral("REFUNDED"), when);
    TakeBackCardMoney(ctx, refNum, net, when);
    ctx.Exec(QStringLiteral("update billing.tbCashAssessment set RecordStatus = 'C' where AssessID = ?"),
             {Variant(assessID)});

    // The refund's own stock card of the item (under the receipt or its adjustment number)
    // takes back the sale's.
    QString adjustment = refNum;
    adjustment.replace(QLatin1String("OR"), QLatin1String("AS"));
    const Rows sale = SaleStockCards(ctx, refNum, itemID, item.at(0, QStringLiteral("ChargeSlip")).toText());
    if (!sale.empty() && !itemID.isEmpty())
        ctx.Exec(QStringLiteral("update inventory.tbInvStockCard set ReversalOf = ? where StockCardID = "
                                "(select max(StockCardID) from inventory.tbInvStockCard where RefNum in (?, ?) "
                                "and ItemID = ? and Quantity < 0 and ReversalOf is null)"),
                 {sale.at(0, QStringLiteral("StockCardID")), Variant(refNum), Variant(adjustment), Variant(itemID)});
}

// The negative line that nets `gross`, `discount` and `net` (positive) of a line off its
// receipt, dated `when`. A loaded slip's line is counted item by item, each under its
// department (its own code is none of theirs): the negative line of an item takes `revenue`,
// the item's department, so that the day's money by revenue (vwCashDayRevenue) takes it off
// that department.
void WriteNettingLine(ProcedureContext& ctx, qint64 lineID, double gross, double discount, double net, const Variant& when,
                      const QString& revenue = QString()) {
    ctx.Exec(QStringLiteral(
                 "insert into billing.tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, DiscountCode, "
                 "DiscountPercent, DiscountAmount, NetAmount, AccountCode, PrincipalOR, UserID, Description, DiscountClass, "
                 "DrCr, GroupCode, FromCharge, IDNum, SourceID, CardDiscount, CardBaseAmount, CardDiscountPercent, "
                 "HospitalShare, DoctorShareTax, TransDate, Status) "
                 "select RefNum, Reference, case when ? <> '' then ? else TransCode end, '', ?, "
                 "DiscountCode, DiscountPercent, ?, ?, AccountCode, PrincipalOR, "
                 "UserID, Description, DiscountClass, DrCr, GroupCode, FromCharge, IDNum, SourceID, 0, 0, 0, 0, 0, ?, 'R' "
                 "from billing.tbCashChargeSlips where LineID = ?"),
             {Variant(revenue.trimmed()), Variant(revenue.trimmed()), Variant(-Cents2(gross)), Variant(-Cents2(discount)), Variant(-Cents2(net)), when,
              Variant(lineID)});
}

// BILLING..spCash_DeductChargeSlips 'receipt', 'slip', 'amount', 'discount', 'net'[, 'collection date']:
// the slip's
// refunded items are netted off the receipt's lines by one negative line. Refused beyond what
// the slip's refunded items (in the reversal record) have not netted yet.
void DeductChargeSlips(ProcedureContext& ctx) {
    ExpectArgsBetween(ctx, 5, 6);
    const QString refNum = Arg(ctx, 0);
    const QString slip = Arg(ctx, 1);
    const double amount = Number(ctx, 2).toNumber();
    const double discount = Number(ctx, 3).toNumber();
    const double net = Number(ctx, 4).toNumber();
    OpenReceiptRow(ctx, refNum);
    const Rows line = ctx.Query(QStringLiteral("select LineID from billing.tbCashChargeSlips where RefNum = ? and Reference = ? "
                                               "and ifnull(Status, '') <> 'R' order by LineID limit 1"),
                                {Variant(refNum), Variant(slip)});
    if (line.empty()) ctx.Fail(kItemRefused, QStringLiteral("Receipt %1 has no line of slip %2.").arg(refNum, slip));
    if (net < 0 || amount < 0)
        ctx.Fail(kItemRefused, QStringLiteral("The refund of slip %1 of receipt %2 is not a positive amount.").arg(slip, refNum));
    // What the slip's lines gave back through refunds and line adjustments, less what negative
    // lines already netted off (an adjustment writes both at once).
    const Rows pending = ctx.Query(
        QStringLiteral("select ifnull((select -sum(r.Amount) from billing.tbCashReversal r join billing.tbCashChargeSlips l "
                       "on l.LineID = r.LineID where r.RefNum = ? and l.Reference = ? "
                       "and r.DocType in ('REFUNDED', 'ITEM ADJUSTMENT')), 0) + "
                       "ifnull((select sum(NetAmount) from billing.tbCashChargeSlips where RefNum = ? and Reference = ? "
                       "and Status = 'R'), 0) as Pending"),
        {Variant(refNum), Variant(slip), Variant(refNum), Variant(slip)});
    const double notNetted = pending.at(0, QStringLiteral("Pending")).toNumber();
    if (net > notNetted + 0.005)
        ctx.Fail(kItemRefused, QStringLiteral("Slip %1 of receipt %2 has %3 of refunded items left to deduct, not %4.")
                                   .arg(slip, refNum, QString::number(Cents2(std::max(notNetted, 0.0)), 'f', 2),
                                        QString::number(net, 'f', 2)));
    // The department of the item refunded last on the slip (the refund revokes its items just before).
    const Rows refunded = ctx.Query(
        QStringLiteral("select ifnull(max(c.DeptCode), '') as DeptCode from billing.tbCashReversal r "
                       "join billing.tbCashCommunication c on c.AssessID = r.AssessID "
                       "where r.ReversalID = (select max(v.ReversalID) from billing.tbCashReversal v join billing.tbCashChargeSlips l "
                       "on l.LineID = v.LineID where v.RefNum = ? and l.Reference = ? and v.DocType = 'REFUNDED')"),
        {Variant(refNum), Variant(slip)});
    WriteNettingLine(ctx, static_cast<qint64>(line.at(0, QStringLiteral("LineID")).toNumber()), amount, discount, net,
                     CorrectionMoment(ctx, 5), refunded.empty() ? QString() : refunded.at(0, QStringLiteral("DeptCode")).toText());
}

// The receipt's amount lowered by `total`, its paying parts with it: the cash first, then the
// card (what is taken off the card goes back to the card). A check or a postal money order is
// kept at what was received (the bank clears it whole): what is given back beyond the cash and
// the card is cash handed out of the drawer, the receipt's cash below zero, and the deduction
// row says what was given back. The cash tendered stays what the payer handed over; the cash
// handed back joins the change, so that the cash is what the hospital kept and the change all
// that went back to the payer (change = tendered - cash).
// The temporary receipts applied to the receipt in its window ("TR #") came with their money,
// which the receipt carries: an adjustment or refund hands back first what the receipt took
// beyond them. Once it hands back all of the receipt, their money is gone, and what they paid (assessments,
// charge slips, deposit requests) waits for payment again, as when an OR of TR Posting is
// adjusted. Which of their items the money still on the receipt would pay cannot be told, so an
// correction that leaves the receipt between nothing and what they carried is refused.
// `before`: the receipt's amount before this correction took `taken` off it.
void FollowAppliedTemporaryReceipts(ProcedureContext& ctx, const QString& refNum, double before, double taken) {
    const Rows applied = ctx.Query(QStringLiteral("select a.PRNumber, ifnull(p.Amount, 0) as Amount "
                                                  "from billing.tbCashCancelledPR a join billing.tbCashORMaster p "
                                                  "on p.RefNum = a.PRNumber where a.RefNum = ? order by a.PRNumber"),
                                   {Variant(refNum)});
    if (applied.empty()) return;
    double carried = 0;
    QStringList numbers;
    for (std::size_t i = 0; i < applied.size(); ++i) {
        carried += applied.at(i, QStringLiteral("Amount")).toNumber();
        numbers << applied.at(i, QStringLiteral("PRNumber")).toText().trimmed();
    }
    carried = Cents2(carried);
    const double left = Cents2(before - taken);
    if (left + 0.005 >= carried) return;
    if (left > 0.005)
        ctx.Fail(kItemRefused,
                 QStringLiteral("Receipt %1 carries %2 of temporary receipt %3: a correction may take back %4 of it, what "
                                "it took beyond that, or all of it (%5); to give %3 back, cancel the receipt.")
                     .arg(refNum, QString::number(carried, 'f', 2), numbers.join(QStringLiteral(", ")),
                          QString::number(std::max(Cents2(before - carried), 0.0), 'f', 2),
                          QString::number(before, 'f', 2)));
    for (const QString& pr : numbers) ReopenWhatItPaid(ctx, pr);
}

// `when`: the moment of the collection day the correction is made in, which its deduction is
// dated by.
void LowerReceipt(ProcedureContext& ctx, const Rows& receipt, const QString& refNum, double total, const Variant& when) {
    const double amount = receipt.at(0, QStringLiteral("Amount")).toNumber();
    if (total > amount + 0.005)
        ctx.Fail(kItemRefused, QStringLiteral("Receipt %1 is for %2 only; %3 cannot be deducted from it.")
                                   .arg(refNum, QString::number(amount, 'f', 2), QString::number(total, 'f', 2)));
    const double cash = receipt.at(0, QStringLiteral("CashAmount")).toNumber();
    const double cardPaid = receipt.at(0, QStringLiteral("CardAmount")).toNumber();
    const double fromCash = std::clamp(total, 0.0, std::max(cash, 0.0));
    const double fromCard = std::clamp(Cents2(total - fromCash), 0.0, std::max(cardPaid, 0.0));
    const double check = receipt.at(0, QStringLiteral("CheckAmount")).toNumber();
    const double pmo = receipt.at(0, QStringLiteral("PMOAmount")).toNumber();
    // What the check and the money order paid and is given back: handed out in cash. The rest (a
    // debit card's part, points) goes back where it came from, no tender of the receipt's.
    const double handedOut = std::clamp(Cents2(total - fromCash - fromCard), 0.0, std::max(Cents2(check + pmo), 0.0));
    // Cash, check, card, postal money order, in the order of the statements below.
    std::vector<Variant> parts = {Variant(Cents2(cash - fromCash - handedOut)), Variant(Cents2(check)),
                                  Variant(Cents2(cardPaid - fromCard)), Variant(Cents2(pmo))};
    const double cashBack = Cents2(receipt.at(0, QStringLiteral("CashAmount")).toNumber() - parts.front().toNumber());
    parts.emplace_back(std::max(Cents2(amount - total), 0.0));
    parts.emplace_back(cashBack);
    parts.emplace_back(refNum);
    // The dated record of what came off, so that the receipt's own day still reads it as it was.
    ctx.Exec(QStringLiteral("insert into billing.tbCashReceiptDeduction (RefNum, DeductedAt, Amount, CashAmount, "
                            "CheckAmount, CardAmount, PMOAmount, ChangeAmount) select RefNum, ?, "
                            "round(? - ifnull(Amount, 0), 2), round(? - ifnull(CashAmount, 0), 2), "
                            "round(? - ifnull(CheckAmount, 0), 2), round(? - ifnull(CardAmount, 0), 2), "
                            "round(? - ifnull(PMOAmount, 0), 2), case when ifnull(CashTendered, 0) = 0 then 0 else ? end "
                            "from billing.tbCashORMaster where RefNum = ?"),
             {when, parts[4], parts[0], parts[1], parts[2], parts[3], parts[5], parts[6]});
    const Variant card = parts[2];
    ctx.Exec(QStringLiteral("update billing.tbCashORMaster set CashAmount = ?, CheckAmount = ?, CardAmount = ?, "
                            "PMOAmount = ?, Amount = ?, ChangeAmount = case when ifnull(CashTendered, 0) = 0 "
                            "then ChangeAmount else round(ifnull(ChangeAmount, 0) + ?, 2) end where RefNum = ?"),
             parts);
    // What was taken off the card goes back to the card: its card payment is what is left of it.
    ctx.Exec(QStringLiteral("update billing.tbCashCardMaster set Amount = ? where RefNum = ?"), {card, Variant(refNum)});
}

// BILLING..spCash_DeductORMaster 'receipt', 'total'[, 'collection date']: the receipt's amount
// and its paying parts lowered by what its slips netted off, on the collection day given (the
// day of the session that refunds), else now.
void DeductORMaster(ProcedureContext& ctx) {
    ExpectArgsBetween(ctx, 2, 3);
    const QString refNum = Arg(ctx, 0);
    const double total = Number(ctx, 1).toNumber();
    const Rows receipt = OpenReceiptRow(ctx, refNum);
    if (total < 0) ctx.Fail(kItemRefused, QStringLiteral("The refund of receipt %1 is not a positive amount.").arg(refNum));
    LowerReceipt(ctx, receipt, refNum, total, CorrectionMoment(ctx, 2));
    FollowAppliedTemporaryReceipts(ctx, refNum, receipt.at(0, QStringLiteral("Amount")).toNumber(), total);
}

// billing..spcashcheckrefnum 'receipt': one row (RefNum) unless the receipt is cancelled.
void CheckRefNum(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    const QString refNum = Arg(ctx, 0);
    Rows out;
    out.columns = {QStringLiteral("RefNum")};
    if (ctx.Query(QStringLiteral("select 1 from billing.tbCashORMaster where RefNum = ? and upper(ifnull(Status, '')) = 'C'"),
                  {Variant(refNum)})
            .empty())
        out.rows.push_back({Variant(refNum)});
    ctx.SetResult(std::move(out));
}

// billing..sp_Cash_OR_Detail 'receipt': the items the receipt sold with something left
// (ReceiptItems: each item of a slip on its own, every other line as one), what is left as
// their Amount and Quantity; CashIDNum is the item's line ID, by which (with the item) the
// adjustment finds it.
void ORDetailForAdjustment(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    Rows out;
    out.columns = {QStringLiteral("IDNum"),      QStringLiteral("RevenueID"),    QStringLiteral("ItemID"),
                   QStringLiteral("Description"), QStringLiteral("Amount"),      QStringLiteral("UserID"),
                   QStringLiteral("RoomID"),     QStringLiteral("TransType"),    QStringLiteral("Hospnum"),
                   QStringLiteral("DiscountType"), QStringLiteral("GroupCode"),  QStringLiteral("Quantity"),
                   QStringLiteral("ChargeSlip"), QStringLiteral("CashIDNum"),    QStringLiteral("TaxWithHeld"),
                   QStringLiteral("PFTaken"),    QStringLiteral("VTax")};
    for (const ReceiptItem& item : ReceiptItems(ctx, Arg(ctx, 0))) {
        if (!item.Open()) continue;
        const Rows vat = ctx.Query(QStringLiteral("select ifnull(vat, 0) as VTax from build_file.tbCoRevenueCode where RevenueID = ?"),
                                   {Variant(item.revenue)});
        out.rows.push_back({item.idNum, Variant(item.revenue), Variant(item.itemID), Variant(item.description),
                            Variant(item.NetLeft()), item.userID, Variant(QString()), item.paymentType, item.hospnum,
                            item.discountCode, item.groupCode, Variant(item.QuantityLeft()), Variant(item.slip),
                            Variant(item.lineID), item.taxWithheld, Variant(QStringLiteral("N")),
                            vat.empty() ? Variant(qint64(0)) : vat.at(0, QStringLiteral("VTax"))});
    }
    ctx.SetResult(std::move(out));
}

// billing..sp_Cash_CancelORDetail_Detailed with 23 values: 'revenue', 'receipt', 'ID', 'hospnum',
// 'amount' (negative), 'user', 'DRCR', 'trans type', '', 'room', 'discount type', 'date', 'item',
// 'doctor', '', 'group', '', 'quantity', 'slip', 'line ID', 'tax withheld', 'PF taken', VAT.
// The item (of the line given, with the item and revenue given) is taken back by the amount in
// the reversal record and netted off the receipt by a negative line dated the date given, and
// the receipt is lowered by exactly that amount. An item taken back whole is taken back as a
// cancellation takes it: what it paid waits for payment again and its carded stock comes back
// from the sale's stock cards. A part of its amount adjusts the price only.
void CancelORDetailDetailed(ProcedureContext& ctx) {
    ExpectArgs(ctx, 23);
    const QString revenue = Arg(ctx, 0);
    const QString refNum = Arg(ctx, 1);
    const double amount = Number(ctx, 4).toNumber();
    const Variant user = Text(ctx, 5);
    const Variant when = Date(ctx, 11);
    const QString itemID = Arg(ctx, 12);
    const qint64 lineID = static_cast<qint64>(Number(ctx, 19).toNumber());
    Number(ctx, 17);
    Number(ctx, 22);
    const Rows receipt = OpenReceiptRow(ctx, refNum);
    if (amount > -0.005) ctx.Fail(kItemRefused, QStringLiteral("The adjustment of a line of %1 must be negative.").arg(refNum));
    const std::vector<ReceiptItem> items = ReceiptItems(ctx, refNum);
    const ReceiptItem* item = nullptr;
    for (const ReceiptItem& candidate : items)
        if (candidate.lineID == lineID && candidate.itemID.compare(itemID, Qt::CaseInsensitive) == 0 &&
            candidate.revenue.compare(revenue, Qt::CaseInsensitive) == 0)
            item = &candidate;
    if (!item) {
        // A line or item the receipt had but that nothing is left of.
        if (!ctx.Query(QStringLiteral("select 1 from billing.tbCashChargeSlips where LineID = ? and RefNum = ? "
                                      "and ifnull(Status, '') <> 'R'"),
                       {Variant(lineID), Variant(refNum)})
                 .empty())
            ctx.Fail(kItemRefused, QStringLiteral("Line %1 of receipt %2 was already adjusted.").arg(lineID).arg(refNum));
        ctx.Fail(kItemRefused, QStringLiteral("Line %1 of receipt %2 is not on file.").arg(lineID).arg(refNum));
    }
    const double left = item->NetLeft();
    const double taken = -amount;
    if (!item->Open() || taken > left + 0.005)
        ctx.Fail(kItemRefused, QStringLiteral("Line %1 of receipt %2 was already adjusted.").arg(lineID).arg(refNum));
    RefuseGivingBackAPaidFee(ctx, refNum, lineID, QStringLiteral("adjusted"));
    // Every row of the adjustment is dated on the collection day it is made in (value 12).
    const Variant moment = CorrectionMoment(ctx, 11);
    const bool whole = std::abs(left - taken) < 0.005;
    Insert(ctx, QStringLiteral("billing.tbCashReversal"),
           {"LineID", "RefNum", "ItemID", "Quantity", "Amount", "DocType", "DocNumber", "UserID", "SupervisorID",
            "ReversedAt"},
           {Variant(lineID), Variant(refNum), Variant(item->itemID), Variant(whole ? -item->QuantityLeft() : 0.0),
            Variant(-taken), Variant(QStringLiteral("ITEM ADJUSTMENT")), Variant(refNum), user, Variant(QString()),
            moment});
    if (item->lineLeft - taken < 0.005)
        ctx.Exec(QStringLiteral("update billing.tbCashChargeSlips set Status = 'C' where LineID = ?"), {Variant(lineID)});

    // The negative line: the gross and discount in the item's own proportion.
    const double grossTaken = whole ? Cents2(taken + item->DiscountLeft())
                                    : (std::abs(item->net) > 0.005 ? Cents2(taken * item->gross / item->net) : taken);
    WriteNettingLine(ctx, lineID, grossTaken, grossTaken - taken, taken, when.isNull() ? Variant(ctx.Now()) : when,
                     item->wholeLine ? QString() : item->revenue);
    LowerReceipt(ctx, receipt, refNum, taken, moment);
    FollowAppliedTemporaryReceipts(ctx, refNum, receipt.at(0, QStringLiteral("Amount")).toNumber(), taken);
    // The bill, the fee: what the line paid on them is taken back with it.
    TakeBackLineMoney(ctx, refNum, lineID, taken, QStringLiteral("ITEM ADJUSTMENT"), moment, item->itemID);
    TakeBackCardMoney(ctx, refNum, taken, moment);
    if (!whole) return;

    // What the item paid waits for payment again, whether the receipt or a temporary receipt
    // posted to it paid it.
    for (const QString& payer : PayingReceipts(ctx, refNum)) {
        if (!item->assessID.isEmpty()) {
            ctx.Exec(QStringLiteral("update billing.tbCashAssessment set RecordStatus = '', ORNumber = null, PaidDate = null "
                                    "where AssessID = ? and ORNumber = ? and upper(ifnull(RecordStatus, '')) = 'P'"),
                     {Variant(item->assessID), Variant(payer)});
        } else if (!item->slip.isEmpty()) {
            for (const char* table : {"billing.tbCashAssessment", "billing.tbBillChargeSlip"})
                ctx.Exec(QStringLiteral("update %1 set RecordStatus = '', ORNumber = null, PaidDate = null where RefNum = ? "
                                        "and ORNumber = ? and upper(ifnull(RecordStatus, '')) = 'P' and (? = '' or ItemID = ?)")
                             .arg(QLatin1String(table)),
                         {Variant(item->slip), Variant(payer), Variant(item->itemID), Variant(item->itemID)});
        }
    }

    // The carded stock comes back from the sale's stock cards, all that is left of them.
    const Rows cards = SaleStockCards(ctx, refNum, item->itemID, item->slip);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const double quantity = cards.at(i, QStringLiteral("QuantityLeft")).toNumber();
        if (quantity <= 0) continue;
        ctx.Exec(QStringLiteral(
                     "insert into inventory.tbInvStockCard (Source, LocationCode, TransType, PaymentType, ItemID, TransDate, "
                     "RevenueID, RefNum, Quantity, UnitCost, Amount, UserID, IDNum, DiscountCode, DrCr, RoomID, LocationID, "
                     "DoctorID, PatientClass, AdmissionNum, SlipNum, AccountCode, PatientType, IsPosted, StockMove, Remarks, "
                     "IsCancelled, IsDiscounted, DiscountAmount, PackageID, PostedDate, ReversalOf) "
                     "select ?, s.LocationCode, s.TransType, s.PaymentType, s.ItemID, ?, s.RevenueID, s.RefNum, ?, "
                     "s.UnitCost, ?, ?, s.IDNum, s.DiscountCode, s.DrCr, s.RoomID, s.LocationID, s.DoctorID, "
                     "s.PatientClass, s.AdmissionNum, s.SlipNum, s.AccountCode, s.PatientType, s.IsPosted, s.StockMove, "
                     "'ADJUSTED', '1', s.IsDiscounted, 0, s.PackageID, ?, s.StockCardID "
                     "from inventory.tbInvStockCard s where s.StockCardID = ?"),
                 {Variant(ctx.Name()), Variant(ctx.Now()), Variant(-quantity),
                  Variant(-cards.at(i, QStringLiteral("AmountLeft")).toNumber()), user, Variant(ctx.Now()),
                  cards.at(i, QStringLiteral("StockCardID"))});
    }
}

}  // namespace itemrefund
}  // namespace

void RegisterProcedures_billing_itemrefund(ProcedureRegistry& registry) {
    using namespace itemrefund;
    registry.Add(QStringLiteral("billing..spCash_SearchReceiptDetails"), &SearchReceiptDetails);
    registry.Add(QStringLiteral("BILLING..spCash_RevokePaidItem"), &RevokePaidItem);
    registry.Add(QStringLiteral("BILLING..spCash_DeductChargeSlips"), &DeductChargeSlips);
    registry.Add(QStringLiteral("BILLING..spCash_DeductORMaster"), &DeductORMaster);
    registry.Add(QStringLiteral("billing..spcashcheckrefnum"), &CheckRefNum);
    registry.Add(QStringLiteral("billing..sp_Cash_OR_Detail"), &ORDetailForAdjustment);
    registry.Add(QStringLiteral("billing..sp_Cash_CancelORDetail_Detailed"), &CancelORDetailDetailed);
}

}  // namespace db::embedded
