// Procedures of the cashiers' reports and cash summaries.
//   billing..spCash_LoadCashRegister             a stored daily cash register
//   billing..spCash_ReportDailyRegisterSummary   the day's receipts summed for the register
//   billing..spCash_SaveDailyCashRegister        stores (or replaces) a daily cash register
//   billing..sp_Cash_DailyInpatient              in-patient collection of one day
//   billing..sp_Cash_DailySummary_ByShift_User   in-patient collection of a period and collector
//   billing..spCash_ReportCreditCard_Daily/_Preview/_Batch/_Final
//                                                card receipts chosen for the credit-card report;
//                                                the final run closes a new batch
//   billing..spCash_SaveCashierDischargeList     an in-patient's clearance by the cashier
//   billing..spCash_ReportTotalMonthlyCollection_Receipts, billing..spCash_GetReceipts
//                                                the receipts used in a month, one range per series
//   billing..spCash_ForwardedBalance, spCash_CashPositionReceiptSeries, spCash_LoadCashPosition,
//   spCash_UpdatePosition                        the cash position of a report date (its receipts
//                                                one range per series)
//   billing..spAcctg_CashReceipts                a report date's receipts handed to accounting
//   billing..spCash_StoreDayRevenueSums          the sums by revenue of the days of a period not
//                                                stored yet (vwCashDayRevenueSums)
// A day's receipts are those of vwCashDayReceipt: each receipt on the date it is reported under
// (CutOffDate), as it stood at the end of that day, so that a correction made on a later day
// leaves a day already closed as it was. The credit-card report reads the receipts as they are
// now (vwCashLiveReceipt): it chooses the card charges still to settle, whatever their day. An
// empty collector or shift means all of them. The in-patient collection and the cash position's
// receipt amount are the money the receipts took in: a payment from a patient's debit card is
// left out of them (kMoneyTaken). The register's printed and manual amounts stay the receipts'
// amounts, and its breakdown names what a debit card paid of them beside the cash, checks and
// cards (kDebitCardPaid), so that the breakdown adds up to the receipts; the receipts handed to
// accounting carry that part in a column of their own, each row cash + checks + card + debit
// card = its amount. A day or a period is a range on CutOffDate (from the first day's start to
// the next day after the last), which the index on it serves: the text of a date and of a date
// with its time both sort within it.

#include "platform/db/Variant.h"
#include "platform/db/embedded/Procedure.h"
#include "platform/db/embedded/ProcedureArgs.h"

#include <QString>

#include <vector>

namespace db::embedded {
namespace {

using namespace args;

// What a patient's debit card paid of a day's receipt `r` (vwCashDayReceipt): for a receipt paid
// from the card (its movement "PY" on file), the part of its amount that no cash, check, card or
// money order paid. A payment from the card took no money that day: the card's deposit did.
#define DEBIT_CARD_PAID                                                                                          \
    "(case when exists (select 1 from billing.tbCashDebitDeposit dd where dd.RefNum = r.RefNum "                 \
    "and dd.RevenueID = 'PY' and dd.Amount < 0) then ifnull(r.Amount, 0) - ifnull(r.CashAmount, 0) - "          \
    "ifnull(r.CheckAmount, 0) - ifnull(r.CardAmount, 0) - ifnull(r.PMOAmount, 0) else 0 end)"
const char* const kDebitCardPaid = DEBIT_CARD_PAID;
// The money a day's receipt `r` took in: its amount, less what a patient's debit card paid of it.
const char* const kMoneyTaken = "(ifnull(r.Amount, 0) - " DEBIT_CARD_PAID ")";
#undef DEBIT_CARD_PAID

// ---- Daily cash register ------------------------------------------------------------------

void LoadCashRegister(ProcedureContext& ctx) {
    ExpectArgs(ctx, 3);
    ctx.SetResult(ctx.Query(
        QStringLiteral("select PrintedReceipt, ManualReceipt, PrintedAmt, ManualAmt, CashAmt, ChecksAmt, "
                       "CardAmt, BankAmt, Dollar, DollarRate, BankOtherA, BankOtherAmtA, BankOtherB, "
                       "BankOtherAmtB, BankOtherC, BankOtherAmtC, UndepositedAmt, Remarks, CashOnHand, "
                       "Replenishment, Unreplenished, Unliquidated, ifnull(DebitCardAmt, 0) as DebitCardAmt "
                       "from billing.tbCashRegister "
                       "where date(ReportDate) = date(?) and UserID = ? and Shift = ?"),
        {Date(ctx, 0), Text(ctx, 1), Text(ctx, 2)}));
}

// One row of sums when the period holds receipts of the collector and shift; none otherwise.
// The printed range names official receipts only ("OR..."): a temporary receipt's "PR..."
// number neither starts nor ends it.
void ReportDailyRegisterSummary(ProcedureContext& ctx) {
    ExpectArgs(ctx, 4);
    const Variant user = Text(ctx, 2);
    const Variant shift = Text(ctx, 3);
    Rows rows = ctx.Query(
        QStringLiteral(
            "select ifnull(min(case when ReceiptKind = 1 or RefNum not like 'OR%' then null else RefNum end), '') "
            "as PrintedReceiptB, "
            "ifnull(max(case when ReceiptKind = 1 or RefNum not like 'OR%' then null else RefNum end), '') "
            "as PrintedReceipt, "
            "ifnull(min(case when ReceiptKind = 1 then RefNum end), '') as ManualReceiptB, "
            "ifnull(max(case when ReceiptKind = 1 then RefNum end), '') as ManualReceipt, "
            "total(case when ReceiptKind = 1 then 0 else Amount end) as Printed, "
            "total(case when ReceiptKind = 1 then Amount else 0 end) as Manual, "
            "total(CashAmount) as CashAmount, total(CheckAmount) as CheckAmount, "
            "total(CardAmount) as CardAmount, total(%1) as DebitCardAmount, count(*) as Receipts "
            "from billing.vwCashDayReceipt r "
            "where CutOffDate >= date(?) and CutOffDate < date(?, '+1 day') and (? = '' or UserID = ?) "
            "and (? = '' or Shift = ?)")
            .arg(QLatin1String(kDebitCardPaid)),
        {Date(ctx, 0), Date(ctx, 1), user, user, shift, shift});
    if (rows.empty() || rows.at(0, QStringLiteral("Receipts")).toNumber() == 0) rows.rows.clear();
    ctx.SetResult(std::move(rows));
}

// The 26 values of the register, then (the window sends it) what a debit card paid of the
// receipts, shown in its breakdown; without it the register holds no debit-card part.
void SaveDailyCashRegister(ProcedureContext& ctx) {
    ExpectArgs(ctx, ctx.ArgCount() == 27 ? 27 : 26);
    const Variant date = Day(ctx, 0);
    if (date.isNull()) ctx.Fail(kNotADate, QStringLiteral("A cash register needs its report date."));
    std::vector<Variant> values = {date,           Text(ctx, 1),   Text(ctx, 2),   Number(ctx, 3),
                                   Number(ctx, 4), Text(ctx, 5),   Text(ctx, 6),   Number(ctx, 7),
                                   Number(ctx, 8), Number(ctx, 9), Number(ctx, 10), Number(ctx, 11),
                                   Number(ctx, 12), Text(ctx, 13), Number(ctx, 14), Text(ctx, 15),
                                   Number(ctx, 16), Text(ctx, 17), Number(ctx, 18), Number(ctx, 19),
                                   Text(ctx, 20), Number(ctx, 21), Number(ctx, 22), Number(ctx, 23),
                                   Number(ctx, 24), Text(ctx, 25)};
    const Variant debitCard = ctx.ArgCount() > 26 ? Number(ctx, 26) : Variant(0.0);
    ctx.Exec(QStringLiteral("delete from billing.tbCashRegister where date(ReportDate) = date(?) and UserID = ? "
                            "and Shift = ?"),
             {date, values[1], values[2]});
    values.emplace_back(ctx.Now());
    values.emplace_back(ctx.HostName());
    values.push_back(debitCard);
    Insert(ctx, QStringLiteral("billing.tbCashRegister"),
           {"ReportDate", "UserID", "Shift", "PrintedAmt", "ManualAmt", "PrintedReceipt", "ManualReceipt",
            "CashAmt", "ChecksAmt", "CardAmt", "BankAmt", "Dollar", "DollarRate", "BankOtherA",
            "BankOtherAmtA", "BankOtherB", "BankOtherAmtB", "BankOtherC", "BankOtherAmtC",
            "UndepositedAmt", "Remarks", "CashOnHand", "Replenishment", "Unreplenished", "Unliquidated",
            "PreparedBy", "SavedAt", "HostName", "DebitCardAmt"},
           values);
}

// ---- In-patient collections ---------------------------------------------------------------

void DailyInpatient(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    ctx.SetResult(ctx.Query(QStringLiteral("select total(%1) as Amount from billing.vwCashDayReceipt r "
                                           "where CutOffDate >= date(?) and CutOffDate < date(?, '+1 day') "
                                           "and PaymentType = 'I'")
                                .arg(QLatin1String(kMoneyTaken)),
                            {Date(ctx, 0), Date(ctx, 0)}));
}

void DailySummaryByShiftUser(ProcedureContext& ctx) {
    ExpectArgs(ctx, 3);
    const Variant user = Variant(ctx.Text(2).trimmed());
    ctx.SetResult(ctx.Query(QStringLiteral("select total(%1) as Amount from billing.vwCashDayReceipt r "
                                           "where CutOffDate >= date(?) and CutOffDate < date(?, '+1 day') "
                                           "and PaymentType = 'I' and (? = '' or UserID = ?)")
                                .arg(QLatin1String(kMoneyTaken)),
                            {Date(ctx, 0), Date(ctx, 1), user, user}));
}

// ---- Credit-card report -------------------------------------------------------------------

// Replaces this workstation's report rows by the card receipts the condition chooses.
void PrepareCardRows(ProcedureContext& ctx, const QString& kind, const QString& condition,
                     const std::vector<Variant>& params) {
    ctx.Exec(QStringLiteral("delete from billing.tbCashCardReport where HostName = ?"), {Variant(ctx.HostName())});
    std::vector<Variant> all = {Variant(ctx.HostName()), Variant(kind), Variant(ctx.Now())};
    all.insert(all.end(), params.begin(), params.end());
    ctx.Exec(QStringLiteral("insert into billing.tbCashCardReport (HostName, ReportKind, PreparedAt, RefNum, "
                            "TransDate, CutOffDate, UserID, Collector, PaymentFrom, Card, ApprovalNum, CardAmount, "
                            "Batch) "
                            "select ?, ?, ?, m.RefNum, m.TransDate, m.CutOffDate, m.UserID, "
                            "trim(ifnull(e.FirstName, '') || ' ' || ifnull(e.LastName, '')), m.PaymentFrom, "
                            "m.Card, m.ApprovalNum, m.CardAmount, b.Batch "
                            "from billing.vwCashLiveReceipt m "
                            "left join billing.tbCashCardBatchLine b on b.RefNum = m.RefNum "
                            "left join password.tbPasswordMain e on e.EmployeeID = m.UserID "
                            "where ifnull(m.CardAmount, 0) <> 0 and ") +
                 condition,
             all);
}

void CreditCardDaily(ProcedureContext& ctx) {
    ExpectArgs(ctx, 4);
    const bool collection = ctx.Number(2) != 0;
    const QString dateColumn = collection ? QStringLiteral("m.CutOffDate") : QStringLiteral("m.TransDate");
    const Variant card = Variant(ctx.Text(3).trimmed());
    PrepareCardRows(ctx, QStringLiteral("DAILY"),
                    QStringLiteral("%1 >= date(?) and %1 < date(?, '+1 day') and (? = '' or m.Card = "
                                   "(select c.Card from build_file.tbCoCard c where c.CardID = ?))")
                        .arg(dateColumn),
                    {Date(ctx, 0), Date(ctx, 1), card, card});
}

// The number the next batch takes: one more than the highest, four digits.
QString NextBatchNumber(ProcedureContext& ctx) {
    Rows rows = ctx.Query(QStringLiteral("select ifnull(max(cast(Batch as integer)), 0) + 1 as NextBatch "
                                         "from billing.tbCashCardBatch"));
    return QStringLiteral("%1").arg(static_cast<qint64>(rows.at(0, QStringLiteral("NextBatch")).toNumber()), 4, 10,
                                    QLatin1Char('0'));
}

void CreditCardPreview(ProcedureContext& ctx) {
    ExpectArgs(ctx, 0);
    PrepareCardRows(ctx, QStringLiteral("PREVIEW"), QStringLiteral("b.Batch is null"), {});
    ctx.Exec(QStringLiteral("update billing.tbCashCardReport set Batch = ? where HostName = ?"),
             {Variant(NextBatchNumber(ctx)), Variant(ctx.HostName())});
}

void CreditCardFinal(ProcedureContext& ctx) {
    ExpectArgs(ctx, 0);
    const QString batch = NextBatchNumber(ctx);
    Rows open = ctx.Query(QStringLiteral("select m.RefNum from billing.vwCashLiveReceipt m "
                                         "left join billing.tbCashCardBatchLine b on b.RefNum = m.RefNum "
                                         "where ifnull(m.CardAmount, 0) <> 0 "
                                         "and b.Batch is null"));
    if (!open.empty()) {
        Insert(ctx, QStringLiteral("billing.tbCashCardBatch"), {"Batch", "ReportDate", "HostName"},
               {Variant(batch), Variant(ctx.Now()), Variant(ctx.HostName())});
        for (std::size_t i = 0; i < open.size(); ++i)
            Insert(ctx, QStringLiteral("billing.tbCashCardBatchLine"), {"Batch", "RefNum"},
                   {Variant(batch), open.at(i, QStringLiteral("RefNum"))});
    }
    ctx.Exec(QStringLiteral("update billing.tbCashOptions set CardReportDate = ?"), {Variant(ctx.Now())});
    PrepareCardRows(ctx, QStringLiteral("FINAL"), QStringLiteral("b.Batch = ?"), {Variant(batch)});
}

void CreditCardBatch(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    PrepareCardRows(ctx, QStringLiteral("BATCH"), QStringLiteral("b.Batch = ?"), {Text(ctx, 0)});
}

// ---- Clearance slip -----------------------------------------------------------------------

void SaveCashierDischargeList(ProcedureContext& ctx) {
    ExpectArgs(ctx, 3);
    if (ctx.Text(0).trimmed().isEmpty()) ctx.Fail(kMissingParameter, QStringLiteral("The patient's ID is missing."));
    Insert(ctx, QStringLiteral("billing.tbCashDischargeList"),
           {"IDNum", "Status", "UserID", "ClearanceDate", "HostName"},
           {Text(ctx, 0), Text(ctx, 1), Text(ctx, 2), Variant(ctx.Now()), Variant(ctx.HostName())});
}

// ---- Total monthly collection -------------------------------------------------------------

// "OR000101 - OR000180" for the printed receipts of the month, then "; MANUAL " and the range
// of the manual ones when there are any. The printed range names official receipts ("OR...")
// only: a temporary receipt's "PR..." number neither starts nor ends it.
// The ranges of the receipts a query selects (its columns Kind and RefNum), one per series: a
// receipt number is its prefix letters, its digits and its suffix letters ("OR000001A",
// "OR000001V", "PR0000001A", "MR000001"), and a series is one prefix and suffix of one kind
// (official or manual). Within a series the first and last are by number, not by text, so
// that OR999999A comes before OR1000000A. "first - last" each, the manual ones after the word
// MANUAL, joined by "; "; empty without a receipt.
QString ReceiptRanges(ProcedureContext& ctx, const QString& receipts, const std::vector<Variant>& values) {
    // Built by joining, not by QString::arg: the number's format "%020d" holds a "%02".
    const QString letters = QStringLiteral("'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'");
    Rows rows = ctx.Query(
        QStringLiteral("with r as (select ifnull(Kind, 0) as Kind, RefNum, rtrim(RefNum, ") + letters +
            QStringLiteral(") as Stem from (") + receipts +
            QStringLiteral(")), n as (select Kind, RefNum, upper(substr(Stem, 1, length(Stem) - length(ltrim(Stem, ") +
            letters +
            QStringLiteral(")))) as Prefix, upper(substr(RefNum, length(Stem) + 1)) as Suffix, "
                           "printf('%020d', cast(ltrim(Stem, ") +
            letters +
            QStringLiteral(") as integer)) as Number from r) "
                           "select Kind, substr(min(Number || RefNum), 21) as First, substr(max(Number || RefNum), 21) as Last "
                           "from n group by Kind, Prefix, Suffix order by Kind, Prefix, Suffix"),
        values);
    QStringList parts;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString range = rows.at(i, QStringLiteral("First")).toText() + QStringLiteral(" - ") +
                              rows.at(i, QStringLiteral("Last")).toText();
        parts << (rows.at(i, QStringLiteral("Kind")).toNumber() == 1 ? QStringLiteral("MANUAL ") + range : range);
    }
    return parts.join(QStringLiteral("; "));
}

// The receipts used in a month: the official receipts and the manual ones, one range per series.
void MonthlyCollectionReceipts(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    const Variant month = Day(ctx, 0);
    const QString ranges = ReceiptRanges(
        ctx,
        QStringLiteral("select ReceiptKind as Kind, RefNum from billing.vwCashDayReceipt "
                       "where CutOffDate >= date(?, 'start of month') and CutOffDate < date(?, 'start of month', '+1 month') "
                       "and (ReceiptKind = 1 or RefNum like 'OR%')"),
        {month, month});
    ctx.Exec(QStringLiteral("delete from billing.tbCashMonthlyReceipts where HostName = ?"), {Variant(ctx.HostName())});
    Insert(ctx, QStringLiteral("billing.tbCashMonthlyReceipts"), {"HostName", "ReportMonth", "Receipts"},
           {Variant(ctx.HostName()), month, Variant(ranges)});
}

void GetReceipts(ProcedureContext& ctx) {
    ExpectArgs(ctx, 0);
    ctx.SetResult(ctx.Query(QStringLiteral("select Receipts from billing.tbCashMonthlyReceipts where HostName = ?"),
                            {Variant(ctx.HostName())}));
}

// ---- Cash position ------------------------------------------------------------------------

// The balance stored for the date itself, else the net cash of the last position stored before
// it; and the receipt series and amount stored for the date (null when none is stored).
void ForwardedBalance(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    const Variant date = Date(ctx, 0);
    ctx.SetResult(ctx.Query(
        QStringLiteral("select coalesce((select Balance from billing.tbCashPosition where date(ReportDate) = date(?)), "
                       "(select NetCash from billing.tbCashPosition where date(ReportDate) < date(?) "
                       "order by ReportDate desc limit 1), 0) as Balance, "
                       "(select ReceiptSeries from billing.tbCashPosition where date(ReportDate) = date(?)) as ReceiptSeries, "
                       "(select ReceiptAmount from billing.tbCashPosition where date(ReportDate) = date(?)) as ReceiptAmount"),
        {date, date, date, date}));
}

// The day's receipts as their series' ranges (as the month's, every kind of receipt), and the
// money they took in.
void CashPositionReceiptSeries(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    const Variant date = Date(ctx, 0);
    const QString ranges = ReceiptRanges(ctx,
                                         QStringLiteral("select ReceiptKind as Kind, RefNum from billing.vwCashDayReceipt "
                                                        "where CutOffDate >= date(?) and CutOffDate < date(?, '+1 day')"),
                                         {date, date});
    ctx.SetResult(ctx.Query(
        QStringLiteral("select ? as ReceiptSeries, total(%1) as ReceiptAmount from billing.vwCashDayReceipt r "
                       "where CutOffDate >= date(?) and CutOffDate < date(?, '+1 day')")
            .arg(QLatin1String(kMoneyTaken)),
        {Variant(ranges), date, date}));
}

void LoadCashPosition(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    ctx.SetResult(ctx.Query(QStringLiteral("select ReceiptNotes, CheckSeries, CheckAmount, Notes "
                                           "from billing.tbCashPosition where date(ReportDate) = date(?)"),
                            {Date(ctx, 0)}));
}

void UpdatePosition(ProcedureContext& ctx) {
    ExpectArgs(ctx, 9);
    const Variant date = Day(ctx, 0);
    if (date.isNull()) ctx.Fail(kNotADate, QStringLiteral("A cash position needs its report date."));
    std::vector<Variant> values = {date,         Number(ctx, 1), Text(ctx, 2), Number(ctx, 3), Text(ctx, 4),
                                   Text(ctx, 5), Number(ctx, 6), Text(ctx, 7), Number(ctx, 8)};
    ctx.Exec(QStringLiteral("delete from billing.tbCashPosition where date(ReportDate) = date(?)"), {date});
    values.emplace_back(ctx.Now());
    values.emplace_back(ctx.HostName());
    Insert(ctx, QStringLiteral("billing.tbCashPosition"),
           {"ReportDate", "Balance", "ReceiptSeries", "ReceiptAmount", "ReceiptNotes", "CheckSeries", "CheckAmount",
            "Notes", "NetCash", "UpdatedAt", "HostName"},
           values);
}

// ---- Accounting preparation ---------------------------------------------------------------

// Refuses a date whose cash-receipts batch has been entered in the books; otherwise replaces
// the date's prepared receipts and keeps one open link row for it.
void AcctgCashReceipts(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    const Variant date = Day(ctx, 0);
    if (date.isNull()) ctx.Fail(kNotADate, QStringLiteral("The report date to prepare is missing."));
    Rows booked = ctx.Query(QStringLiteral("select 1 from accounting.tbAcctgLink where date(BatchDate) = date(?) "
                                           "and BatchType = 'CR' and Status is not null"),
                            {date});
    if (!booked.empty())
        ctx.Fail(50000, QStringLiteral("The cash receipts of this date have already been entered in the books."));
    ctx.Exec(QStringLiteral("delete from accounting.tbAcctgCashReceipts where date(BatchDate) = date(?)"), {date});
    // A payment from a patient's debit card is no cash receipt: its part goes in a column of its
    // own (the card's deposit was the cash receipt), so that each row's parts add up to its amount.
    ctx.Exec(QStringLiteral("insert into accounting.tbAcctgCashReceipts (BatchDate, RefNum, PaymentFrom, UserID, "
                            "CashAmount, CheckAmount, CardAmount, DebitCardAmount, Amount) "
                            "select ?, RefNum, PaymentFrom, UserID, CashAmount, CheckAmount, CardAmount, %1, Amount "
                            "from billing.vwCashDayReceipt r where CutOffDate >= date(?) and CutOffDate < date(?, '+1 day')")
                 .arg(QLatin1String(kDebitCardPaid)),
             {date, date, date});
    ctx.Exec(QStringLiteral("delete from accounting.tbAcctgLink where date(BatchDate) = date(?) and BatchType = 'CR'"),
             {date});
    Insert(ctx, QStringLiteral("accounting.tbAcctgLink"), {"BatchDate", "BatchType", "PreparedAt", "HostName"},
           {date, Variant(QStringLiteral("CR")), Variant(ctx.Now()), Variant(ctx.HostName())});
}

// ---- The day's money by revenue, stored ---------------------------------------------------

// Stores the sums of vwCashDayRevenue of every day from the first date to the last (each day
// whole) whose sums are not stored: the day's rows of tbCashDayRevenueSum written afresh from
// the view, and the day marked stored, a day without receipts too. A day already stored is
// left as it is. Returns the count of days stored. Each day is read by its own range on
// CutOffDate, which the view's receipts are found by (a test of the day against the stored ones
// inside the view's statement would only run after each of the period's lines was read).
void StoreDayRevenueSums(ProcedureContext& ctx) {
    ExpectArgs(ctx, 2);
    const Variant first = Day(ctx, 0);
    const Variant last = Day(ctx, 1);
    if (first.isNull() || last.isNull()) ctx.Fail(kNotADate, QStringLiteral("The days to store need a first and a last date."));
    // The days of the period not stored (none when the last is before the first).
    const Rows days = ctx.Query(
        QStringLiteral("with recursive d(Day) as (select date(?) where date(?) <= date(?) "
                       "union all select date(Day, '+1 day') from d where Day < date(?)) "
                       "select Day from d where Day not in (select CutOffDate from billing.tbCashDayRevenueDay)"),
        {first, first, last, last});
    const Variant now(ctx.Now());
    for (const auto& row : days.rows) {
        const Variant& day = row.front();
        ctx.Exec(QStringLiteral("delete from billing.tbCashDayRevenueSum where CutOffDate = ?"), {day});
        ctx.Exec(QStringLiteral(
                     "insert into billing.tbCashDayRevenueSum (CutOffDate, UserID, Shift, Part, RevenueID, RevenueName, "
                     "Receipts, Gross, Discount, CardDiscount, DoctorShareTax, Net) "
                     "select ?, UserID, Shift, Part, RevenueID, RevenueName, count(distinct RefNum), total(Gross), "
                     "total(Discount), total(CardDiscount), total(DoctorShareTax), total(Net) "
                     "from billing.vwCashDayRevenue where CutOffDate >= ? and CutOffDate < date(?, '+1 day') "
                     "group by UserID, Shift, Part, RevenueID, RevenueName"),
                 {day, day, day});
        ctx.Exec(QStringLiteral("insert into billing.tbCashDayRevenueDay (CutOffDate, StoredAt) values (?, ?)"), {day, now});
    }
    ctx.SetResult(ctx.Query(QStringLiteral("select ? as Days"), {Variant(qint64(days.rows.size()))}));
}

}  // namespace

void RegisterProcedures_billing_cashreports(ProcedureRegistry& registry) {
    registry.Add(QStringLiteral("billing..spCash_LoadCashRegister"), &LoadCashRegister);
    registry.Add(QStringLiteral("billing..spCash_ReportDailyRegisterSummary"), &ReportDailyRegisterSummary);
    registry.Add(QStringLiteral("billing..spCash_SaveDailyCashRegister"), &SaveDailyCashRegister);
    registry.Add(QStringLiteral("billing..spCash_StoreDayRevenueSums"), &StoreDayRevenueSums);
    registry.Add(QStringLiteral("billing..sp_Cash_DailyInpatient"), &DailyInpatient);
    registry.Add(QStringLiteral("billing..sp_Cash_DailySummary_ByShift_User"), &DailySummaryByShiftUser);
    registry.Add(QStringLiteral("billing..spCash_ReportCreditCard_Daily"), &CreditCardDaily);
    registry.Add(QStringLiteral("billing..spCash_ReportCreditCard_Preview"), &CreditCardPreview);
    registry.Add(QStringLiteral("billing..spCash_ReportCreditCard_Batch"), &CreditCardBatch);
    registry.Add(QStringLiteral("billing..spCash_ReportCreditCard_Final"), &CreditCardFinal);
    registry.Add(QStringLiteral("billing..spCash_SaveCashierDischargeList"), &SaveCashierDischargeList);
    registry.Add(QStringLiteral("billing..spCash_ReportTotalMonthlyCollection_Receipts"), &MonthlyCollectionReceipts);
    registry.Add(QStringLiteral("billing..spCash_GetReceipts"), &GetReceipts);
    registry.Add(QStringLiteral("billing..spCash_ForwardedBalance"), &ForwardedBalance);
    registry.Add(QStringLiteral("billing..spCash_CashPositionReceiptSeries"), &CashPositionReceiptSeries);
    registry.Add(QStringLiteral("billing..spCash_LoadCashPosition"), &LoadCashPosition);
    registry.Add(QStringLiteral("billing..spCash_UpdatePosition"), &UpdatePosition);
    registry.Add(QStringLiteral("billing..spAcctg_CashReceipts"), &AcctgCashReceipts);
}

}  // namespace db::embedded
