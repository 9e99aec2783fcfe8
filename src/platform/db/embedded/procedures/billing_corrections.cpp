// Procedures of the receipt corrections: the inquiry, the lines of a receipt that can still be
// reversed, the cancellation and adjustment of a whole receipt or card transaction.
//   BILLING..spCash_InquiryList         receipts of a collection date (and earlier) by search text
//   BILLING..spCash_InquiryDetail       a receipt's lines: Code, Description, Amount
//   billing..spCash_ORDetail            the lines of a receipt that can still be reversed
//   Billing..spOPD_CheckIfWithResult    the department's status of a paid exam request
//   billing..spCash_CancelAssessReceipt the assessments and charge slips a receipt paid, reopened
//   billing..spCash_CancelORHeader      a receipt cancelled, with what its save wrote beside the lines
//   billing..spCash_AdjustORHeader      the same for an adjustment
//   billing..spCash_CancelORDetail_Slip one line taken back (the reversal record)
//   billing..spCash_CancelORStockItems  the stock cards a receipt wrote, taken back
//   billing..spCash_AdjustORNumber      an adjusted receipt moved to a number of its own
//   BILLING..spCash_CardHeader          a card transaction's header
//   billing..spCash_CardCancelHeader    a card transaction cancelled ('0') or adjusted ('1')
//   billing..spCash_CardCancelDetail    its lines taken back
//   billing..spCash_CardCancelStockItems its stock cards taken back
//   BILLING..spCash_UpdateORMaster      a receipt moved to another collection date
//   billing..spCash_CancelORDetail_Slip (16 values) a temporary receipt's line taken off it
//   billing..spCash_PostTR_Slip         that line booked on the official receipt it is posted to
//   Billing..spCash_SaveChargeSlipPRtoOR the posting of a temporary receipt completed
//
// Each correction runs inside the caller's one transaction, and every procedure checks the
// state it changes there: a receipt already cancelled or posted, a line already taken back, a
// stock card already reversed refuse the call, so two desks or two clicks cannot post one
// correction twice. What has been taken back from a paid line is kept in tbCashReversal and
// read through vwCashLineBalance by every list of lines that can still be reversed.

#include "platform/db/Variant.h"
#include "platform/db/embedded/CardPayments.h"
#include "platform/db/embedded/DoctorFees.h"
#include "platform/db/embedded/Procedure.h"
#include "platform/db/embedded/ProcedureArgs.h"
#include "platform/db/embedded/ReceiptItems.h"

#include <QString>

#include <cmath>
#include <optional>
#include <vector>

namespace db::embedded {
namespace {

using namespace args;

constexpr long kCorrectionRefused = 50000;

QString Trimmed(const ProcedureContext& ctx, int i) { return ctx.Text(i).trimmed(); }

// ---- Inquiry ------------------------------------------------------------------------------

QString StatusWord(const QString& status) {
    const QString s = status.trimmed().toUpper();
    if (s == QLatin1String("C")) return QStringLiteral("CANCELLED");
    if (s == QLatin1String("P")) return QStringLiteral("POSTED");
    return QStringLiteral("ISSUED");
}

// 'collection date', 'search text', '1' with earlier dates: the receipts of the date (or up to
// it) whose number starts with the text or whose payor contains it, latest first. The text is
// taken as it stands: a "%" or "_" typed is that character, not a wildcard.
void InquiryList(ProcedureContext& ctx) {
    ExpectArgs(ctx, 3);
    const Variant day = Day(ctx, 0);
    const bool past = Trimmed(ctx, 2) == QLatin1String("1");
    const QString typed = Trimmed(ctx, 1);
    QString search = typed;
    search.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    Rows found = ctx.Query(
        QStringLiteral("select m.RefNum, ifnull(m.PaymentFrom, '') as PaymentFrom, m.CutOffDate, "
                       "ifnull(m.Status, '') as Status, ifnull(m.Shift, '') as Shift, "
                       "ifnull((select e.LastName || ', ' || e.FirstName from password.tbPasswordMaster e "
                       "where e.EmployeeID = m.UserID), ifnull(m.UserID, '')) as Cashier "
                       "from billing.tbCashORMaster m "
                       "where ((m.CutOffDate >= date(?) and m.CutOffDate < date(?, '+1 day')) "
                       "or (? = 1 and m.CutOffDate < date(?))) "
                       "and (? = '' or m.RefNum like ? || '%' escape '\\' or "
                       "m.PaymentFrom like '%' || ? || '%' escape '\\') "
                       "order by date(m.CutOffDate) desc, m.RefNum"),
        {day, day, Variant(qint64(past ? 1 : 0)), day, Variant(typed), Variant(search), Variant(search)});
    Rows out;
    out.columns = {QStringLiteral("Receipt #"), QStringLiteral("Payment From"), QStringLiteral("Report Date"),
                   QStringLiteral("Status"), QStringLiteral("Cashier"), QStringLiteral("Shift")};
    for (std::size_t i = 0; i < found.size(); ++i) {
        const QDateTime cutOff = found.at(i, QStringLiteral("CutOffDate")).toDateTime();
        out.rows.push_back({found.at(i, QStringLiteral("RefNum")), found.at(i, QStringLiteral("PaymentFrom")),
                            Variant(cutOff.isValid() ? cutOff.toString(QStringLiteral("MM/dd/yyyy")) : QString()),
                            Variant(StatusWord(found.at(i, QStringLiteral("Status")).toText())),
                            found.at(i, QStringLiteral("Cashier")), found.at(i, QStringLiteral("Shift"))});
    }
    ctx.SetResult(std::move(out));
}

// 'receipt': its lines as written, in their order: the item (or the line's code), the
// description and the net amount.
void InquiryDetail(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    ctx.SetResult(ctx.Query(
        QStringLiteral("select case when ifnull(ItemID, '') <> '' then ItemID else ifnull(TransCode, '') end as Code, "
                       "ifnull(Description, '') as Description, ifnull(NetAmount, 0) as Amount "
                       "from billing.tbCashChargeSlips where RefNum = ? order by LineID"),
        {Variant(Trimmed(ctx, 0))}));
}

// ---- The lines that can still be reversed -------------------------------------------------

// The quantity a line paid: its item's stock cards on the receipt, else 1.
const char* const kLineQuantity =
    "ifnull((select sum(s.Quantity) from inventory.tbInvStockCard s where s.RefNum = l.RefNum "
    "and s.ItemID = l.ItemID and ifnull(l.ItemID, '') <> '' and s.ReversalOf is null), 1)";

// billing..spCash_ORDetail 'receipt', 'patient type': one row per line with something left to
// take back, 25 columns read by position: 1 line number, 2 code, 3 cashier, 4 amount left,
// 5 reference, 6 hospital number, 7 ID, 8 description, 9 discount code, 10 room, 11 account
// code, 12 line date, 13 item, 14 quantity, 15 debit/credit, 16 payor, 17 source department,
// 18 slip, 19 discount, 20 gross amount, 21 line ID, 22 principal OR, 23 discount class,
// 24 group, 25 stock-card amount.
void ORDetail(ProcedureContext& ctx) {
    if (ctx.ArgCount() < 1 || ctx.ArgCount() > 2) ExpectArgs(ctx, 2);
    Rows lines = ctx.Query(
        QStringLiteral("select l.LineID, ifnull(l.TransCode, '') as Code, ifnull(l.UserID, '') as UserID, "
                       "b.RemainingAmount, ifnull(l.Reference, '') as Reference, ifnull(m.Hospnum, '') as Hospnum, "
                       "ifnull(l.IDNum, '') as IDNum, ifnull(l.Description, '') as Description, "
                       "ifnull(l.DiscountCode, '') as DiscountCode, ifnull(l.AccountCode, '') as AccountCode, "
                       "l.TransDate, ifnull(l.ItemID, '') as ItemID, ") + QLatin1String(kLineQuantity) +
        QStringLiteral(" as Quantity, ifnull(l.DrCr, '') as DrCr, ifnull(m.PaymentFrom, '') as PaymentFrom, "
                       "ifnull(l.SourceID, '') as SourceID, ifnull(l.DiscountAmount, 0) as DiscountAmount, "
                       "ifnull(l.Amount, 0) as Amount, ifnull(l.PrincipalOR, '') as PrincipalOR, "
                       "ifnull(l.DiscountClass, '') as DiscountClass, ifnull(l.GroupCode, '') as GroupCode, "
                       "ifnull((select sum(s.Amount) from inventory.tbInvStockCard s where s.RefNum = l.RefNum "
                       "and s.ItemID = l.ItemID and ifnull(l.ItemID, '') <> '' and s.ReversalOf is null), 0) "
                       "as StockAmount "
                       "from billing.tbCashChargeSlips l "
                       "join billing.vwCashLineBalance b on b.LineID = l.LineID "
                       "left join billing.tbCashORMaster m on m.RefNum = l.RefNum "
                       "where l.RefNum = ? and ifnull(l.Status, '') not in ('C', 'R') and b.RemainingAmount <> 0 "
                       "order by l.LineID"),
        {Variant(Trimmed(ctx, 0))});
    Rows out;
    out.columns = {QStringLiteral("Line"),        QStringLiteral("Code"),        QStringLiteral("Cashier"),
                   QStringLiteral("Amount"),      QStringLiteral("Reference"),   QStringLiteral("Hospnum"),
                   QStringLiteral("IDNum"),       QStringLiteral("Description"), QStringLiteral("DiscountCode"),
                   QStringLiteral("RoomID"),      QStringLiteral("AccountCode"), QStringLiteral("LineDate"),
                   QStringLiteral("ItemID"),      QStringLiteral("Quantity"),    QStringLiteral("DrCr"),
                   QStringLiteral("PaymentFrom"), QStringLiteral("SourceID"),    QStringLiteral("SlipNum"),
                   QStringLiteral("Discount"),    QStringLiteral("Gross"),       QStringLiteral("LineID"),
                   QStringLiteral("PrincipalOR"), QStringLiteral("DiscountClass"), QStringLiteral("GroupCode"),
                   QStringLiteral("StockAmount")};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto at = [&](const char* c) { return lines.at(i, QString::fromLatin1(c)); };
        out.rows.push_back({Variant(QString::number(i + 1)), at("Code"), at("UserID"), at("RemainingAmount"),
                            at("Reference"), at("Hospnum"), at("IDNum"), at("Description"), at("DiscountCode"),
                            Variant(QString()), at("AccountCode"), at("TransDate"), at("ItemID"), at("Quantity"),
                            at("DrCr"), at("PaymentFrom"), at("SourceID"), at("Reference"), at("DiscountAmount"),
                            at("Amount"), at("LineID"), at("PrincipalOR"), at("DiscountClass"), at("GroupCode"),
                            at("StockAmount")});
    }
    ctx.SetResult(std::move(out));
}

// Billing..spOPD_CheckIfWithResult 'reference', 'receipt', 'revenue', 'item': the request of a
// paid exam as the department keeps it (RequestStatus "W" with result, "Y" verified); the
// rows with a result first. An empty item asks about every item of the reference.
void CheckIfWithResult(ProcedureContext& ctx) {
    ExpectArgs(ctx, 4);
    ctx.SetResult(ctx.Query(
        QStringLiteral("select Reference, RefNum, RevenueID, ItemID, ifnull(RequestStatus, '') as RequestStatus "
                       "from billing.tbOPDRequestStatus where Reference = ? and (ifnull(RefNum, '') = '' or RefNum = ?) "
                       "and RevenueID = ? and (? = '' or ItemID = ?) "
                       "order by case when upper(ifnull(RequestStatus, '')) in ('W', 'Y') then 0 else 1 end, RequestID"),
        {Variant(Trimmed(ctx, 0)), Variant(Trimmed(ctx, 1)), Variant(Trimmed(ctx, 2)), Variant(Trimmed(ctx, 3)),
         Variant(Trimmed(ctx, 3))}));
}

// ---- Cancelling a receipt -----------------------------------------------------------------

// The receipt must be on file and open; returns its status row.
Rows OpenReceipt(ProcedureContext& ctx, const QString& refNum) {
    Rows receipt = ctx.Query(QStringLiteral("select RefNum, ifnull(Status, '') as Status from billing.tbCashORMaster "
                                            "where RefNum = ?"),
                             {Variant(refNum)});
    if (receipt.empty()) ctx.Fail(kCorrectionRefused, QStringLiteral("Receipt %1 is not on file.").arg(refNum));
    const QString status = receipt.at(0, QStringLiteral("Status")).toText().trimmed().toUpper();
    if (status == QLatin1String("C"))
        ctx.Fail(kCorrectionRefused, QStringLiteral("%1 is already cancelled.").arg(refNum));
    if (status == QLatin1String("P"))
        ctx.Fail(kCorrectionRefused, QStringLiteral("%1 is already posted.").arg(refNum));
    return receipt;
}

// The temporary receipts a receipt was made from by TR Posting: what they paid is what the
// receipt's lines carry.
std::vector<QString> PostedTemporaryReceipts(ProcedureContext& ctx, const QString& refNum) {
    const Rows posted = ctx.Query(QStringLiteral("select PRNumber from billing.tbCashTRPosting where ORNumber = ? "
                                                 "order by PRNumber"),
                                  {Variant(refNum)});
    std::vector<QString> out;
    for (std::size_t i = 0; i < posted.size(); ++i) out.push_back(posted.at(i, QStringLiteral("PRNumber")).toText());
    return out;
}

// 'receipt': the assessments, charge slips and advance-deposit requests the receipt paid wait
// for payment again, and so do those that the temporary receipts posted to it paid.
void CancelAssessReceipt(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    const QString refNum = Trimmed(ctx, 0);
    OpenReceipt(ctx, refNum);
    std::vector<QString> payers = PostedTemporaryReceipts(ctx, refNum);
    payers.insert(payers.begin(), refNum);
    for (const QString& payer : payers) ReopenWhatItPaid(ctx, payer);
}

// Whether items of the receipt were already given back by a credit memo: a credit advise
// waiting or processed, a credit memo, or a line taken back by a credit memo or refund voucher.
bool HasReturns(ProcedureContext& ctx, const QString& refNum) {
    return !ctx.Query(QStringLiteral("select 1 from billing.tbCashCreditAdvise where ORNumber = ? "
                                     "and upper(ifnull(RecordStatus, '')) in ('R', 'P') "
                                     "union all select 1 from billing.tbCashCreditMemo where RefNum = ? "
                                     "and upper(ifnull(Status, '')) <> 'C' "
                                     "union all select 1 from billing.tbCashReversal where RefNum = ? "
                                     "and upper(ifnull(DocType, '')) in ('CREDIT MEMO', 'REFUND VOUCHER')"),
                      {Variant(refNum), Variant(refNum), Variant(refNum)})
                .empty();
}

// Whether items of the receipt were already taken back by an item adjustment or refund.
bool HasItemsTakenBack(ProcedureContext& ctx, const QString& refNum) {
    return !ctx.Query(QStringLiteral("select 1 from billing.tbCashReversal where RefNum = ? "
                                     "and upper(ifnull(DocType, '')) in ('ITEM ADJUSTMENT', 'REFUNDED')"),
                      {Variant(refNum)})
                .empty();
}

// A receipt's earnings taken back must still be on its cards: points already redeemed cannot be
// taken back twice. Read after the opposite rows are written, inside the correction.
void RefuseOverdrawnPoints(ProcedureContext& ctx, const QString& refNum) {
    const Rows cards = ctx.Query(
        QStringLiteral("select r.CardNumber, sum(r.Points) as Taken, (select ifnull(sum(c.Points), 0) from "
                       "billing.CardTransaction c where c.CardNumber = r.CardNumber) as Balance "
                       "from billing.CardTransaction r where r.RefNum = ? and upper(ifnull(r.Kind, '')) = 'X' "
                       "group by r.CardNumber"),
        {Variant(refNum)});
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const qint64 after = std::llround(cards.at(i, QStringLiteral("Balance")).toNumber() * 100.0);
        if (after >= 0) continue;
        const qint64 taken = -std::llround(cards.at(i, QStringLiteral("Taken")).toNumber() * 100.0);
        auto points = [](qint64 cents) { return QString::number(double(cents) / 100.0, 'f', 2); };
        ctx.Fail(kCorrectionRefused,
                 QStringLiteral("Loyalty card %1 holds %2 of the %3 points %4 earned; the rest was redeemed, so the "
                                "receipt cannot be cancelled.")
                     .arg(cards.at(i, QStringLiteral("CardNumber")).toText().trimmed(), points(after + taken),
                          points(taken), refNum));
    }
}

// What a receipt's save wrote beside its lines, taken back: its loyalty points get their
// opposite rows, its card payment is cancelled and its payments leave the patients' bills.
void UndoBesideTheLines(ProcedureContext& ctx, const QString& refNum, const Variant& user, const Variant& now) {
    const Variant r(refNum);
    // The loyalty ledger: each row of the receipt gets its opposite, kind "X".
    ctx.Exec(QStringLiteral("insert into billing.CardTransaction (CardNumber, RefNum, TransDate, Points, UserID, Kind, "
                            "Hospnum, IDNum) select CardNumber, RefNum, ?, -Points, ?, 'X', Hospnum, IDNum "
                            "from billing.CardTransaction where RefNum = ? and upper(ifnull(Kind, '')) <> 'X'"),
             {now, user, r});
    RefuseOverdrawnPoints(ctx, refNum);
    ctx.Exec(QStringLiteral("insert into billing.DoctorsLoyaltyTrans (DoctorID, RefNum, TransDate, HospitalPoints, UserID, "
                            "Kind, IDNum, PatientKind, Reference) select DoctorID, RefNum, ?, -HospitalPoints, ?, 'X', "
                            "IDNum, PatientKind, Reference from billing.DoctorsLoyaltyTrans where RefNum = ? "
                            "and upper(ifnull(Kind, '')) <> 'X'"),
             {now, user, r});
    ctx.Exec(QStringLiteral("update billing.tbCashCardMaster set Status = 'C' where RefNum = ?"), {r});
    ctx.Exec(QStringLiteral("update billing.tbBillDailyBill set RecordStatus = 'C' where RefNum = ?"), {r});
    ctx.Exec(QStringLiteral("update billing.tbBillOPDailyOut set RecordStatus = 'C' where RefNum = ?"), {r});
}

// The receipt is closed ("C"); its cancellation row says how; what the save wrote beside the
// lines is undone: the temporary receipts applied to it are open again, its loyalty points
// are taken back, its card payment is cancelled and its payments leave the patients' bills.
// A receipt that TR Posting made from temporary receipts takes them with it: each is closed
// too, and what its save wrote beside its lines (the payment rows the bills read, its fee and
// loyalty rows, its card payment) is undone, so the bill and the assessments it paid are owed
// again and its money is counted nowhere. All of it is dated `now`, the moment of the
// collection day the correction is made in (CorrectionMoment).
void CloseReceipt(ProcedureContext& ctx, const QString& refNum, const QString& action, const Variant& now) {
    OpenReceipt(ctx, refNum);
    RefuseGivingBackAPaidFee(ctx, refNum, 0,
                             action == QLatin1String("A") ? QStringLiteral("adjusted") : QStringLiteral("cancelled"));
    if (HasReturns(ctx, refNum))
        ctx.Fail(kCorrectionRefused,
                 QStringLiteral("Sorry you are not allowed to cancel the receipt. ORNumber had already been Credit Memo."));
    if (HasItemsTakenBack(ctx, refNum))
        ctx.Fail(kCorrectionRefused, QStringLiteral("Sorry you are not allowed to cancel the receipt. Items of %1 were "
                                                    "already adjusted or refunded.").arg(refNum));
    const Variant r(refNum);
    ctx.Exec(QStringLiteral("update billing.tbCashORMaster set Status = 'C', CancelDate = ? where RefNum = ?"), {now, r});
    ctx.Exec(QStringLiteral("update billing.tbCashCancelledOR set Action = ?, OriginalRefnum = ifnull(OriginalRefnum, Refnum) "
                            "where Refnum = ?"),
             {Variant(action), r});
    ctx.Exec(QStringLiteral("update billing.tbCashORMaster set Status = '', CancelDate = null where RefNum in "
                            "(select PRNumber from billing.tbCashCancelledPR where RefNum = ?)"),
             {r});
    ctx.Exec(QStringLiteral("insert into billing.tbCashReopenedPR (PRNumber, RefNum, AppliedAt, ReopenedAt) "
                            "select PRNumber, RefNum, CancelDate, ? from billing.tbCashCancelledPR where RefNum = ?"),
             {now, r});
    ctx.Exec(QStringLiteral("update billing.tbCashCardMaster set Status = '' where upper(ifnull(Status, '')) = 'P' "
                            "and RefNum in (select PRNumber from billing.tbCashCancelledPR where RefNum = ?)"),
             {r});
    ctx.Exec(QStringLiteral("delete from billing.tbCashCancelledPR where RefNum = ?"), {r});
    UndoBesideTheLines(ctx, refNum, Text(ctx, 1), now);
    for (const QString& pr : PostedTemporaryReceipts(ctx, refNum)) {
        ctx.Exec(QStringLiteral("update billing.tbCashORMaster set Status = 'C', CancelDate = ? where RefNum = ? "
                                "and upper(ifnull(Status, '')) = 'P'"),
                 {now, Variant(pr)});
        UndoBesideTheLines(ctx, pr, Text(ctx, 1), now);
    }
}

// 'receipt', 'employee'[, 'collection date']: the receipt is cancelled on the collection day
// given (the day of the session that cancels it), else now.
void CancelORHeader(ProcedureContext& ctx) {
    ExpectArgsBetween(ctx, 2, 3);
    CloseReceipt(ctx, Trimmed(ctx, 0), QStringLiteral("C"), CorrectionMoment(ctx, 2));
}

void AdjustORHeader(ProcedureContext& ctx) {
    ExpectArgsBetween(ctx, 2, 3);
    CloseReceipt(ctx, Trimmed(ctx, 0), QStringLiteral("A"), CorrectionMoment(ctx, 2));
}

// The document that takes a line of a cancelled receipt back, from its cancellation row.
struct ReversingDocument {
    QString type;
    QString user;
    QString supervisor;
    Variant when;  // the moment the reversal is dated by; null: now
};

ReversingDocument CancellationOf(ProcedureContext& ctx, const QString& refNum) {
    Rows row = ctx.Query(QStringLiteral("select ifnull(c.Action, '') as Action, ifnull(c.EmployeeID, '') as EmployeeID, "
                                        "ifnull(c.SupervisorID, '') as SupervisorID, m.CancelDate from billing.tbCashCancelledOR c "
                                        "left join billing.tbCashORMaster m on m.RefNum = c.Refnum where c.Refnum = ?"),
                         {Variant(refNum)});
    if (row.empty())
        ctx.Fail(kCorrectionRefused, QStringLiteral("Receipt %1 has no cancellation on file.").arg(refNum));
    const QString action = row.at(0, QStringLiteral("Action")).toText().trimmed().toUpper();
    // The lines are taken back on the day the receipt was closed (its collection day, see
    // CloseReceipt), not on the clock's.
    return {action == QLatin1String("A") ? QStringLiteral("ADJUSTED") : QStringLiteral("CANCELLED"),
            row.at(0, QStringLiteral("EmployeeID")).toText(), row.at(0, QStringLiteral("SupervisorID")).toText(),
            row.at(0, QStringLiteral("CancelDate"))};
}

// Takes back `amount` (negative; all that is left when null) of the line; refused when the
// line has less left than that.
void ReverseLine(ProcedureContext& ctx, qint64 lineID, const QString& refNum, std::optional<double> amount,
                 const ReversingDocument& doc) {
    Rows line = ctx.Query(QStringLiteral("select l.ItemID, b.RemainingAmount, ") + QLatin1String(kLineQuantity) +
                              QStringLiteral(" + ifnull(b.ReversedQuantity, 0) as QuantityLeft "
                                             "from billing.tbCashChargeSlips l join billing.vwCashLineBalance b "
                                             "on b.LineID = l.LineID where l.LineID = ? and l.RefNum = ?"),
                          {Variant(lineID), Variant(refNum)});
    if (line.empty())
        ctx.Fail(kCorrectionRefused, QStringLiteral("Line %1 of receipt %2 is not on file.").arg(lineID).arg(refNum));
    const double left = line.at(0, QStringLiteral("RemainingAmount")).toNumber();
    const double taken = amount ? -*amount : left;
    if (std::abs(left) < 0.005 || std::abs(taken) > std::abs(left) + 0.005 || taken * left < 0)
        ctx.Fail(kCorrectionRefused,
                 QStringLiteral("Line %1 of receipt %2 was already taken back.").arg(lineID).arg(refNum));
    if (doc.type != QLatin1String("POSTED")) RefuseGivingBackAPaidFee(ctx, refNum, lineID, QStringLiteral("taken back"));
    const bool whole = std::abs(taken - left) < 0.005;
    const Variant quantity = whole ? Variant(-line.at(0, QStringLiteral("QuantityLeft")).toNumber()) : Variant();
    Insert(ctx, QStringLiteral("billing.tbCashReversal"),
           {"LineID", "RefNum", "ItemID", "Quantity", "Amount", "DocType", "DocNumber", "UserID", "SupervisorID",
            "ReversedAt"},
           {Variant(lineID), Variant(refNum), line.at(0, QStringLiteral("ItemID")), quantity, Variant(-taken),
            Variant(doc.type), Variant(refNum), Variant(doc.user), Variant(doc.supervisor),
            doc.when.isNull() ? Variant(ctx.Now()) : doc.when});
    if (whole) ctx.Exec(QStringLiteral("update billing.tbCashChargeSlips set Status = 'C' where LineID = ?"), {Variant(lineID)});
}

void PostingTakeOff(ProcedureContext& ctx);

// billing..spCash_CancelORDetail_Slip with 23 values: 'code', 'receipt', 'reference', 'hospnum',
// 'amount' (negative), ... value 19 the line ID (bare), ..., 'flag'. The line of the cancelled
// receipt is taken back by the amount given. With 16 values it is the first half of posting a
// temporary receipt's line to an official receipt (PostingTakeOff).
void CancelORDetailSlip(ProcedureContext& ctx) {
    if (ctx.ArgCount() == 16) return PostingTakeOff(ctx);
    ExpectArgs(ctx, 23);
    const QString refNum = Trimmed(ctx, 1);
    const Variant amount = Number(ctx, 4);
    const Variant lineID = Number(ctx, 18);
    const Rows receipt = ctx.Query(QStringLiteral("select ifnull(Status, '') as Status from billing.tbCashORMaster "
                                                  "where RefNum = ?"),
                                   {Variant(refNum)});
    if (receipt.empty() || receipt.at(0, QStringLiteral("Status")).toText().trimmed().toUpper() != QLatin1String("C"))
        ctx.Fail(kCorrectionRefused, QStringLiteral("Receipt %1 is not being cancelled.").arg(refNum));
    ReverseLine(ctx, static_cast<qint64>(lineID.toNumber()), refNum, amount.toNumber(), CancellationOf(ctx, refNum));
}

// 'receipt': every stock card the receipt wrote and nothing took back yet gets its opposite
// movement, a copy with the quantity and amount negated, carded now.
void CancelStockItems(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    const QString refNum = Trimmed(ctx, 0);
    ctx.Exec(QStringLiteral(
                 "insert into inventory.tbInvStockCard (Source, LocationCode, TransType, PaymentType, ItemID, TransDate, "
                 "RevenueID, RefNum, Quantity, UnitCost, Amount, UserID, IDNum, DiscountCode, DrCr, RoomID, LocationID, "
                 "DoctorID, PatientClass, AdmissionNum, SlipNum, AccountCode, PatientType, IsPosted, StockMove, Remarks, "
                 "IsCancelled, IsDiscounted, DiscountAmount, PackageID, PostedDate, ReversalOf) "
                 "select ?, s.LocationCode, s.TransType, s.PaymentType, s.ItemID, ?, s.RevenueID, s.RefNum, -s.Quantity, "
                 "s.UnitCost, -s.Amount, s.UserID, s.IDNum, s.DiscountCode, s.DrCr, s.RoomID, s.LocationID, s.DoctorID, "
                 "s.PatientClass, s.AdmissionNum, s.SlipNum, s.AccountCode, s.PatientType, s.IsPosted, s.StockMove, "
                 "'CANCELLED', '1', s.IsDiscounted, -s.DiscountAmount, s.PackageID, ?, s.StockCardID "
                 "from inventory.tbInvStockCard s where s.RefNum = ? and s.ReversalOf is null "
                 "and not exists (select 1 from inventory.tbInvStockCard r where r.ReversalOf = s.StockCardID)"),
             {Variant(ctx.Name()), Variant(ctx.Now()), Variant(ctx.Now()), Variant(refNum)});
}

// The tables that name a receipt by its number, and the column that does.
struct ReceiptColumn {
    const char* table;
    const char* column;
};
constexpr ReceiptColumn kReceiptColumns[] = {
    {"billing.tbCashORMaster", "RefNum"},          {"billing.tbCashChargeSlips", "RefNum"},
    {"billing.tbCashOPDTransSlip", "RefNum"},      {"billing.tbCashCommunication", "RefNum"},
    {"billing.tbCashTrans", "RefNum"},             {"billing.tbCashDepartmentLog", "RefNum"},
    {"billing.tbCashPaymentDiscount", "RefNum"},   {"billing.tbBillDailyBill", "RefNum"},
    {"billing.tbBillOPDailyOut", "RefNum"},        {"billing.tbCashCardMaster", "RefNum"},
    {"billing.tbCashSeniorCitizenID", "RefNum"},
    {"billing.tbCashDebitDeposit", "RefNum"},      {"billing.tbCashPharmaCardStockCard", "RefNum"},
    {"billing.tbCashDoctorFee", "RefNum"},         {"billing.tbCashCancelledOR", "Refnum"},
    {"billing.tbCashReversal", "RefNum"},          {"billing.tbCashReversal", "DocNumber"},
    {"billing.tbCashCardBatchLine", "RefNum"},     {"billing.tbCashCardReport", "RefNum"},
    {"billing.tbCashReprintLog", "RefNum"},        {"billing.tbCashCreditAdvise", "ORNumber"},
    {"billing.tbCashLumpSum", "Refnum"},           {"billing.tbOPDRequestStatus", "RefNum"},
    {"billing.tbCashCreditMemo", "RefNum"},        {"billing.tbCashRefundVoucher", "RefNum"},
    {"billing.tbCashTRPosting", "ORNumber"},       {"billing.CardTransaction", "RefNum"},
    {"billing.DoctorsLoyaltyTrans", "RefNum"},     {"inventory.tbInvStockCard", "RefNum"},
    {"billing.tbCashReceiptDeduction", "RefNum"},  {"billing.tbCashReopenedPR", "RefNum"},
};

// 'receipt': an adjusted receipt is kept, with everything written under its number, under
// the first free number made of it and "-A1", "-A2", ...; its own number is free to be
// issued again with the corrected lines. One row: NewRefNum.
void AdjustORNumber(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    const QString refNum = Trimmed(ctx, 0);
    const Rows cancelled = ctx.Query(
        QStringLiteral("select ifnull(m.Status, '') as Status, ifnull(c.Action, '') as Action from billing.tbCashORMaster m "
                       "left join billing.tbCashCancelledOR c on c.Refnum = m.RefNum where m.RefNum = ?"),
        {Variant(refNum)});
    if (cancelled.empty() || cancelled.at(0, QStringLiteral("Status")).toText().trimmed().toUpper() != QLatin1String("C") ||
        cancelled.at(0, QStringLiteral("Action")).toText().trimmed().toUpper() != QLatin1String("A"))
        ctx.Fail(kCorrectionRefused, QStringLiteral("Receipt %1 is not an adjusted receipt.").arg(refNum));
    QString next;
    for (int n = 1;; ++n) {
        next = refNum + QStringLiteral("-A") + QString::number(n);
        if (ctx.Query(QStringLiteral("select 1 from billing.tbCashORMaster where RefNum = ?"), {Variant(next)}).empty())
            break;
    }
    for (const ReceiptColumn& c : kReceiptColumns)
        ctx.Exec(QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(QLatin1String(c.table), QLatin1String(c.column)),
                 {Variant(next), Variant(refNum)});
    Rows result;
    result.columns = {QStringLiteral("NewRefNum")};
    result.rows.push_back({Variant(next)});
    ctx.SetResult(std::move(result));
}

// ---- Card transactions --------------------------------------------------------------------

bool IsCardNumber(const QString& number) { return number.startsWith(QLatin1String("CC"), Qt::CaseInsensitive); }

// 'CC number': Status, TransDate, PaymentFrom, Card of the card transaction; no row otherwise.
void CardHeader(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    const QString number = Trimmed(ctx, 0);
    if (!IsCardNumber(number)) {
        ctx.SetResult(Rows{{QStringLiteral("Status"), QStringLiteral("TransDate"), QStringLiteral("PaymentFrom"),
                            QStringLiteral("Card")},
                           {}});
        return;
    }
    ctx.SetResult(ctx.Query(QStringLiteral("select ifnull(Status, '') as Status, TransDate, PaymentFrom, Card "
                                           "from billing.tbCashORMaster where RefNum = ?"),
                            {Variant(number)}));
}

// 'CC number', '0' cancel or '1' adjust[, 'collection date']: the transaction is closed as a
// receipt is.
void CardCancelHeader(ProcedureContext& ctx) {
    ExpectArgsBetween(ctx, 2, 3);
    const QString number = Trimmed(ctx, 0);
    if (!IsCardNumber(number))
        ctx.Fail(kCorrectionRefused, QStringLiteral("%1 is not a card transaction.").arg(number));
    const QString flag = Trimmed(ctx, 1);
    if (flag != QLatin1String("0") && flag != QLatin1String("1"))
        ctx.Fail(kCorrectionRefused, QStringLiteral("The flag of a card transaction's cancellation is '0' or '1'."));
    CloseReceipt(ctx, number, flag == QLatin1String("1") ? QStringLiteral("A") : QStringLiteral("C"),
                 CorrectionMoment(ctx, 2));
}

// 'CC number': every line of the closed transaction taken back in full.
void CardCancelDetail(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    const QString number = Trimmed(ctx, 0);
    const ReversingDocument doc = CancellationOf(ctx, number);
    const Rows lines = ctx.Query(QStringLiteral("select b.LineID from billing.vwCashLineBalance b where b.RefNum = ? "
                                                "and b.RemainingAmount <> 0 order by b.LineID"),
                                 {Variant(number)});
    for (std::size_t i = 0; i < lines.size(); ++i)
        ReverseLine(ctx, static_cast<qint64>(lines.at(i, QStringLiteral("LineID")).toNumber()), number, std::nullopt, doc);
}

// ---- Moving a receipt to another collection date -----------------------------------------

// 'receipt', 'new collection date', 'principal OR', 'batch': the receipt is reported under
// the new date, principal OR and batch together, so the principal OR's figures agree with the
// day's reports. A new principal OR or date must be a principal OR of the receipt's cashier for
// that date; the receipt's own principal OR and date, kept, are not looked up again (a change
// of batch alone, or of a receipt filed under no principal OR). A cancelled receipt is refused.
void UpdateORMaster(ProcedureContext& ctx) {
    ExpectArgs(ctx, 4);
    const QString refNum = Trimmed(ctx, 0);
    const Variant day = Day(ctx, 1);
    const QString principal = Trimmed(ctx, 2);
    const QString batch = Trimmed(ctx, 3);
    const Rows receipt = ctx.Query(QStringLiteral("select ifnull(Status, '') as Status, ifnull(UserID, '') as UserID, "
                                                  "ifnull(PrincipalOR, '') as PrincipalOR, "
                                                  "case when date(CutOffDate) = date(?) then 1 else 0 end as SameDay "
                                                  "from billing.tbCashORMaster where RefNum = ?"),
                                   {day, Variant(refNum)});
    if (receipt.empty()) ctx.Fail(kCorrectionRefused, QStringLiteral("Receipt %1 is not on file.").arg(refNum));
    if (receipt.at(0, QStringLiteral("Status")).toText().trimmed().toUpper() == QLatin1String("C"))
        ctx.Fail(kCorrectionRefused, QStringLiteral("Receipt %1 is cancelled.").arg(refNum));
    if (day.isNull()) ctx.Fail(kNotADate, QStringLiteral("The new collection date of %1 is missing.").arg(refNum));
    if (batch != QLatin1String("1") && batch != QLatin1String("2"))
        ctx.Fail(kCorrectionRefused, QStringLiteral("Valid values for Batch are 1 and 2 only."));
    const QString cashier = receipt.at(0, QStringLiteral("UserID")).toText();
    const bool kept = receipt.at(0, QStringLiteral("SameDay")).toNumber() == 1 &&
                      receipt.at(0, QStringLiteral("PrincipalOR")).toText().trimmed().compare(principal, Qt::CaseInsensitive) == 0;
    if (!kept && ctx.Query(QStringLiteral("select 1 from billing.tbCashPrincipalOR where PrincipalOR = ? and UserID = ? "
                                 "and date(ReportDate) = date(?)"),
                  {Variant(principal), Variant(cashier), day})
            .empty())
        ctx.Fail(kCorrectionRefused, QStringLiteral("The principal OR %1 is not one of cashier %2 for %3.")
                                         .arg(principal, cashier, day.toText()));
    ctx.Exec(QStringLiteral("update billing.tbCashORMaster set CutOffDate = ?, PrincipalOR = ?, Batch = ? where RefNum = ?"),
             {day, Variant(principal), Variant(batch), Variant(refNum)});
    ctx.Exec(QStringLiteral("update billing.tbCashChargeSlips set PrincipalOR = ? where RefNum = ?"),
             {Variant(principal), Variant(refNum)});
}

// ---- Posting a temporary receipt to an official receipt -----------------------------------
//
// One posting runs, inside the caller's one transaction, for each line of the temporary
// receipt (PR): spCash_CancelORDetail_Slip with 16 values takes the line off the PR (a reversal
// row "POSTED" whose document is, for the moment, the PR itself: waiting for its OR), then
// spCash_PostTR_Slip books the same line on the OR, creating the OR's master from the PR's
// (payor and tender) with the first line; spCash_SaveChargeSlipPRtoOR then checks that every
// line of the PR went to the OR and that the OR's lines add up to the PR's amount, sets the PR's
// status "P" and completes the posting row. The OR is reported under the PR's collection date,
// principal OR and cashier, the day the money was taken: the PR ("P") leaves the collection
// totals and the OR takes its place, so a day's figures do not change when its PRs are posted.
// The 16 values of both line commands: 'code', 'receipt', 'reference', 'hospnum', 'amount',
// 'cashier', 'ID', 'description', 'discount code', 'room', 'account code', 'line date',
// 'debit/credit', 'item', 'source', 'slip'.

// Every column of a payment row but its key and its receipt.
const char* const kPaymentRowColumns =
    "PaymentFrom, RoomID, Remarks, Amount, UserID, DrCr, CheckNum, EntryType, Hospnum, AccountRef, TransDate, "
    "PayorID, Code, ItemID, PatientType, SourceID, SlipNum, Quantity, DiscountCode, NetAmount, PaymentCode, "
    "PackageCode, IDNum, WTaxFlag, PFFlag, WTaxPercent, AccountNum, Reserved29, Reserved30, ShareFlag, DebitDeposit, "
    "PostedDate";

bool IsTemporaryNumber(const QString& number) { return number.startsWith(QLatin1String("PR"), Qt::CaseInsensitive); }

// The temporary receipt's line the values name: its code, reference and item, and what is left
// of it (after an item adjustment of the PR, what the adjustment left) equal to the amount given
// (the lowest line number first).
qint64 PostingLine(ProcedureContext& ctx, const QString& pr, double amount) {
    const Rows line = ctx.Query(
        QStringLiteral("select l.LineID from billing.tbCashChargeSlips l join billing.vwCashLineBalance b "
                       "on b.LineID = l.LineID where l.RefNum = ? and ifnull(l.TransCode, '') collate nocase = ? "
                       "and ifnull(l.Reference, '') collate nocase = ? and ifnull(l.ItemID, '') collate nocase = ? "
                       "and ifnull(l.Status, '') not in ('C', 'R') and abs(b.RemainingAmount - ?) < 0.005 "
                       "order by l.LineID limit 1"),
        {Variant(pr), Variant(Trimmed(ctx, 0)), Variant(Trimmed(ctx, 2)), Variant(Trimmed(ctx, 13)), Variant(amount)});
    if (line.empty())
        ctx.Fail(kCorrectionRefused, QStringLiteral("%1 has no line %2 %3 of %4 left to post.")
                                         .arg(pr, Trimmed(ctx, 0), Trimmed(ctx, 13), Variant(amount).toText()));
    return static_cast<qint64>(line.at(0, QStringLiteral("LineID")).toNumber());
}

// 16 values, the PR's number second and the amount negative: the whole line is taken off the
// open PR, waiting for its OR.
void PostingTakeOff(ProcedureContext& ctx) {
    ExpectArgs(ctx, 16);
    const QString pr = Trimmed(ctx, 1);
    if (!IsTemporaryNumber(pr)) ctx.Fail(kCorrectionRefused, QStringLiteral("%1 is not a temporary receipt.").arg(pr));
    OpenReceipt(ctx, pr);
    const double amount = -Number(ctx, 4).toNumber();
    if (std::abs(amount) < 0.005) ctx.Fail(kCorrectionRefused, QStringLiteral("A line of %1 without an amount cannot be posted.").arg(pr));
    const qint64 lineID = PostingLine(ctx, pr, amount);
    ReverseLine(ctx, lineID, pr, -amount, ReversingDocument{QStringLiteral("POSTED"), QString(), QString(), Variant()});
}

// 16 values, the OR's number second: the line taken off the PR last and not yet booked (with the
// same code, reference, item and amount) is booked on the OR, its gross and discount in the
// share of the line that is posted. The first line creates the OR from
// the PR, once its number is checked free; the later lines must go to the same OR.
void PostTRSlip(ProcedureContext& ctx) {
    ExpectArgs(ctx, 16);
    const QString orNumber = Trimmed(ctx, 1);
    const double amount = Number(ctx, 4).toNumber();
    const QDateTime lineDate = Date(ctx, 11).toDateTime();
    const Rows waiting = ctx.Query(
        QStringLiteral("select r.ReversalID, r.LineID, r.RefNum from billing.tbCashReversal r "
                       "join billing.tbCashChargeSlips l on l.LineID = r.LineID "
                       "where r.DocType = 'POSTED' and r.DocNumber = r.RefNum and ifnull(l.TransCode, '') collate nocase = ? "
                       "and ifnull(l.Reference, '') collate nocase = ? and ifnull(l.ItemID, '') collate nocase = ? and abs(r.Amount + ?) < 0.005 "
                       "order by r.ReversalID desc limit 1"),
        {Variant(Trimmed(ctx, 0)), Variant(Trimmed(ctx, 2)), Variant(Trimmed(ctx, 13)), Variant(amount)});
    if (waiting.empty())
        ctx.Fail(kCorrectionRefused, QStringLiteral("No line of a temporary receipt is waiting to be posted to %1.").arg(orNumber));
    const QString pr = waiting.at(0, QStringLiteral("RefNum")).toText();
    if (orNumber.isEmpty() || !orNumber.startsWith(QLatin1String("OR"), Qt::CaseInsensitive))
        ctx.Fail(kCorrectionRefused, QStringLiteral("'%1' is not an official receipt number.").arg(orNumber));
    const Rows posting = ctx.Query(QStringLiteral("select ifnull(ORNumber, '') as ORNumber from billing.tbCashTRPosting "
                                                  "where PRNumber = ?"),
                                   {Variant(pr)});
    if (!posting.empty()) {
        const QString postedTo = posting.at(0, QStringLiteral("ORNumber")).toText();
        if (postedTo.compare(orNumber, Qt::CaseInsensitive) != 0)
            ctx.Fail(kCorrectionRefused, QStringLiteral("%1 is already posted to %2.").arg(pr, postedTo));
    } else {
        const Rows used = ctx.Query(QStringLiteral("select RefNum from billing.tbCashORMaster where RefNum = ? union all "
                                                   "select ORNumber from billing.tbCashTRPosting where ORNumber = ?"),
                                    {Variant(orNumber), Variant(orNumber)});
        if (!used.empty()) ctx.Fail(kCorrectionRefused, QStringLiteral("%1 is already on file.").arg(orNumber));
        ctx.Exec(QStringLiteral(
                     "insert into billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, CheckNum, Bank, "
                     "CheckAmount, PMO, PMOAmount, UserID, IDNum, Hospnum, PaymentFrom, PaymentType, PrintType, PaymentFor, "
                     "Shift, PrincipalOR, Batch, CollectorID, Particulars, TransCode, CheckDate, Card, ApprovalNum, CardDate, "
                     "CardAmount, CashTendered, ChangeAmount, ReceiptKind, Tin, BusinessStyle, PWDID, BankCode, Status, "
                     "HostName) "
                     "select ?, ?, CutOffDate, 0, CashAmount, CheckNum, Bank, CheckAmount, PMO, PMOAmount, UserID, IDNum, "
                     "Hospnum, PaymentFrom, PaymentType, PrintType, PaymentFor, Shift, PrincipalOR, Batch, CollectorID, "
                     "Particulars, TransCode, CheckDate, Card, ApprovalNum, CardDate, CardAmount, CashTendered, ChangeAmount, "
                     "0, Tin, BusinessStyle, PWDID, BankCode, '', ? from billing.tbCashORMaster where RefNum = ?"),
                 {Variant(orNumber), Variant(ctx.Now()), Variant(ctx.HostName()), Variant(pr)});
        Insert(ctx, QStringLiteral("billing.tbCashTRPosting"), {"PRNumber", "ORNumber"}, {Variant(pr), Variant(orNumber)});
    }
    const Variant lineID = waiting.at(0, QStringLiteral("LineID"));
    ctx.Exec(QStringLiteral(
                 "insert into billing.tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, DiscountCode, "
                 "DiscountPercent, DiscountAmount, NetAmount, AccountCode, PrincipalOR, UserID, Description, DiscountClass, "
                 "DrCr, GroupCode, FromCharge, IDNum, SourceID, CardDiscount, CardBaseAmount, CardDiscountPercent, "
                 "HospitalShare, DoctorShareTax, TransDate, Status) "
                 "select ?, Reference, TransCode, ItemID, "
                 "case when abs(ifnull(NetAmount, 0)) < 0.005 then Amount else round(ifnull(Amount, 0) * ? / NetAmount, 2) end, "
                 "DiscountCode, DiscountPercent, "
                 "case when abs(ifnull(NetAmount, 0)) < 0.005 then DiscountAmount "
                 "else round(ifnull(DiscountAmount, 0) * ? / NetAmount, 2) end, ?, "
                 "AccountCode, (select PrincipalOR from billing.tbCashORMaster where RefNum = ?), UserID, Description, "
                 "DiscountClass, DrCr, GroupCode, FromCharge, IDNum, SourceID, CardDiscount, CardBaseAmount, "
                 "CardDiscountPercent, HospitalShare, DoctorShareTax, ?, '' from billing.tbCashChargeSlips where LineID = ?"),
             {Variant(orNumber), Variant(amount), Variant(amount), Variant(amount), Variant(orNumber),
              lineDate.isValid() ? Variant(lineDate) : Variant(ctx.Now()), lineID});
    ctx.Exec(QStringLiteral("update billing.tbCashORMaster set Amount = round(ifnull(Amount, 0) + ?, 2) where RefNum = ?"),
             {Variant(amount), Variant(orNumber)});
    ctx.Exec(QStringLiteral("update billing.tbCashReversal set DocNumber = ? where ReversalID = ?"),
             {Variant(orNumber), waiting.at(0, QStringLiteral("ReversalID"))});
}

// The payment rows of the PR (what the bills read) booked under the OR it was posted to: the
// PR, "P" from now on, counts no more (billing.vwCashLivePayment) and the OR carries its money.
void CarryPaymentRows(ProcedureContext& ctx, const QString& pr, const QString& orNumber) {
    ctx.Exec(QStringLiteral("insert into billing.tbCashPaymentDiscount (") + QLatin1String(kPaymentRowColumns) +
                 QStringLiteral(", RefNum) select ") + QLatin1String(kPaymentRowColumns) +
                 QStringLiteral(", ? from billing.tbCashPaymentDiscount where RefNum = ? order by PaymentDiscountID"),
             {Variant(orNumber), Variant(pr)});
}

// 'PR', 'OR', 'cashier'[, 'collection date']: the posting completed. Every line of the PR went
// to the OR and the OR's lines add up to the PR's amount; the PR is "P" and the posting row
// names the cashier and the moment, on the collection day given (the day of the session that
// posts it), else now. Refused when the PR is no longer open or nothing of it was booked on
// that OR.
void SaveChargeSlipPRtoOR(ProcedureContext& ctx) {
    ExpectArgsBetween(ctx, 3, 4);
    const QString pr = Trimmed(ctx, 0);
    const QString orNumber = Trimmed(ctx, 1);
    const QString cashier = Trimmed(ctx, 2);
    OpenReceipt(ctx, pr);
    if (ctx.Query(QStringLiteral("select 1 from billing.tbCashTRPosting where PRNumber = ? and ORNumber = ? "
                                 "and PostedDate is null"),
                  {Variant(pr), Variant(orNumber)})
            .empty())
        ctx.Fail(kCorrectionRefused, QStringLiteral("No line of %1 was posted to %2.").arg(pr, orNumber));
    if (!ctx.Query(QStringLiteral("select 1 from billing.vwCashLineBalance b join billing.tbCashChargeSlips l "
                                  "on l.LineID = b.LineID where b.RefNum = ? and ifnull(l.Status, '') not in ('C', 'R') "
                                  "and b.RemainingAmount <> 0 union all select 1 from billing.tbCashReversal "
                                  "where RefNum = ? and DocType = 'POSTED' and DocNumber = RefNum"),
                   {Variant(pr), Variant(pr)})
             .empty())
        ctx.Fail(kCorrectionRefused, QStringLiteral("Not every line of %1 was posted to %2.").arg(pr, orNumber));
    const Rows amounts = ctx.Query(QStringLiteral("select ifnull(p.Amount, 0) as PRAmount, ifnull(o.Amount, 0) as ORAmount "
                                                  "from billing.tbCashORMaster p, billing.tbCashORMaster o "
                                                  "where p.RefNum = ? and o.RefNum = ?"),
                                   {Variant(pr), Variant(orNumber)});
    if (amounts.empty()) ctx.Fail(kCorrectionRefused, QStringLiteral("%1 is not on file.").arg(orNumber));
    const double prAmount = amounts.at(0, QStringLiteral("PRAmount")).toNumber();
    const double orAmount = amounts.at(0, QStringLiteral("ORAmount")).toNumber();
    if (std::abs(prAmount - orAmount) >= 0.005)
        ctx.Fail(kCorrectionRefused, QStringLiteral("The lines of %1 add up to %2, not to its amount %3.")
                                         .arg(pr, QString::number(orAmount, 'f', 2), QString::number(prAmount, 'f', 2)));
    const Variant now = CorrectionMoment(ctx, 3);
    ctx.Exec(QStringLiteral("update billing.tbCashORMaster set Status = 'P' where RefNum = ?"), {Variant(pr)});
    CarryPaymentRows(ctx, pr, orNumber);
    CarryCardPayment(ctx, pr, orNumber);
    ctx.Exec(QStringLiteral("update billing.tbCashTRPosting set PostedDate = ?, UserID = ? where PRNumber = ?"),
             {now, Variant(cashier), Variant(pr)});
    ctx.Exec(QStringLiteral("update billing.tbCashReversal set UserID = ?, ReversedAt = ? where RefNum = ? "
                            "and DocType = 'POSTED' and DocNumber = ?"),
             {Variant(cashier), now, Variant(pr), Variant(orNumber)});
}

}  // namespace

void RegisterProcedures_billing_corrections(ProcedureRegistry& registry) {
    registry.Add(QStringLiteral("BILLING..spCash_InquiryList"), &InquiryList);
    registry.Add(QStringLiteral("BILLING..spCash_InquiryDetail"), &InquiryDetail);
    registry.Add(QStringLiteral("billing..spCash_ORDetail"), &ORDetail);
    registry.Add(QStringLiteral("Billing..spOPD_CheckIfWithResult"), &CheckIfWithResult);
    registry.Add(QStringLiteral("billing..spCash_CancelAssessReceipt"), &CancelAssessReceipt);
    registry.Add(QStringLiteral("billing..spCash_CancelORHeader"), &CancelORHeader);
    registry.Add(QStringLiteral("billing..spCash_AdjustORHeader"), &AdjustORHeader);
    registry.Add(QStringLiteral("billing..spCash_CancelORDetail_Slip"), &CancelORDetailSlip);
    registry.Add(QStringLiteral("billing..spCash_CancelORStockItems"), &CancelStockItems);
    registry.Add(QStringLiteral("billing..spCash_AdjustORNumber"), &AdjustORNumber);
    registry.Add(QStringLiteral("BILLING..spCash_CardHeader"), &CardHeader);
    registry.Add(QStringLiteral("billing..spCash_CardCancelHeader"), &CardCancelHeader);
    registry.Add(QStringLiteral("billing..spCash_CardCancelDetail"), &CardCancelDetail);
    registry.Add(QStringLiteral("billing..spCash_CardCancelStockItems"), &CancelStockItems);
    registry.Add(QStringLiteral("BILLING..spCash_UpdateORMaster"), &UpdateORMaster);
    registry.Add(QStringLiteral("billing..spCash_PostTR_Slip"), &PostTRSlip);
    registry.Add(QStringLiteral("Billing..spCash_SaveChargeSlipPRtoOR"), &SaveChargeSlipPRtoOR);
}

}  // namespace db::embedded
