// The desk's reading of the folder and its inputs of a save (MoneyDayDesk.h).

#include "MoneyDayDesk.h"

namespace moneyday {

// Builds the part of a save that its callers in Run share. It sets no lines, items, tender amounts
// or next OR number, so each caller fills those in before Run::Save hands the input on.
entry::ReceiptSaveInput Desk::Input(const QString& number, int day) const {
    entry::ReceiptSaveInput in;
    in.site = session::Current().site;
    in.receiptNumber = number;
    // A default that callers may replace: SaveSlip and SaveTyped keep it, while BillPatient,
    // FeePatient and Deposit put their own code over it.
    in.paymentCodeText = QStringLiteral("CASH TRANS");
    in.checkDate = in.cardDate = Day(day);
    // The range 1 to 5000 and the suffixes below repeat what the constructor puts in the session;
    // change them together, or the save and the session describe different receipt series.
    in.terminal.ORFrom = 1;
    in.terminal.ORTo = 5000;
    in.terminal.PrincipalOR = QStringLiteral("PO0000001");
    in.terminal.BatchNo = QStringLiteral("1");
    // Read at each call, because Run::NextShift and Run::NextDay change the desk's shift during
    // the run.
    in.terminal.ShiftNum = shift;
    in.terminal.CashierName = QStringLiteral("Maria S. Dela Cruz");
    in.counters.ORSuffix = QStringLiteral("A");
    in.counters.VatORSuffix = QStringLiteral("V");
    in.counters.NextVatORNumber = 1;
    in.user = QStringLiteral("1001");
    in.collectionDate = Day(day);
    // Fixed at 08:00 of the collection day and not taken from the program's clock, which
    // Run::MoveClock may have set a day before or after it.
    in.stockCardTime = QDateTime(Day(day), QTime(8, 0));
    return in;
}

// Turns item i of a slip into the line a save carries, for patient 000102 and visit 000102B, the
// same pair Run::SlipPatient writes on the receipt.
entry::ItemLine Desk::SlipItem(int slip, int i) const {
    const Slip& s = Slips().at(slip);
    const Item& item = s.items.at(i);
    entry::ItemLine it;
    it.SlipMark = QStringLiteral("*");
    it.SlipReference = QString::fromLatin1(s.number);
    it.DeptCode = it.DepartmentID = QString::fromLatin1(item.dept);
    it.ItemCode = QString::fromLatin1(item.code);
    it.Description = QString::fromLatin1(item.description);
    it.Quantity = item.quantity;
    // The model counts in whole cents, so 45000 becomes 450.00 here without passing through a
    // floating-point number.
    it.GrossAmount = rt::Currency::FromCents(item.amount);
    it.LGRP = QString::fromLatin1(item.group);
    it.StockFlag = QString::fromLatin1(item.stock);
    // The IDs were loaded in AssessID order and are matched to the items by position alone, so the
    // slip's items must stand in that same order. An i past the loaded IDs gives an empty ID,
    // while a slip out of range throws.
    it.AssessID = assessIDs_.at(slip).value(i);
    // The string_view makes this a comparison of text. CEFU500 is placed at PHA and every other
    // code at LAB.
    it.LocationID = QString::fromLatin1(std::string_view(item.code) == "CEFU500" ? "PHA" : "LAB");
    it.AssessUserID = QStringLiteral("3001");
    it.RequestDocID = QStringLiteral("D001");
    it.Hospnum = QStringLiteral("000102");
    it.IDNum = QStringLiteral("000102B");
    return it;
}

// Reads one day's register summary into the form the model's own summary takes. The unnamed first
// argument is not used, and the returned text is always empty: the result is in *out.
QString Desk::Summary(int, const QDate& date, DaySummary* out) {
    const QString day = date.toString(QStringLiteral("MM/dd/yyyy"));
    db::Recordset rs = session::Current().Db.Execute(
        QStringLiteral("BILLING..spCash_ReportDailyRegisterSummary '%1','%1','',''").arg(day));
    DaySummary s;
    // Only the first row is read. With no row, s stays as constructed and still replaces whatever
    // *out held.
    if (!rs.Eof()) {
        // The day's amount is the printed and manual receipts together: 450.00 printed and 100.00
        // manual give 55000 cents. The tender columns below are separate figures and are not added
        // to it. Run::SaveRegisters forms its amount the same way.
        s.amount = ToCents(rs.Number(QStringLiteral("Printed")) + rs.Number(QStringLiteral("Manual")));
        s.cash = ToCents(rs.Number(QStringLiteral("CashAmount")));
        s.check = ToCents(rs.Number(QStringLiteral("CheckAmount")));
        s.card = ToCents(rs.Number(QStringLiteral("CardAmount")));
        s.receipts = int(rs.Number(QStringLiteral("Receipts")));
        s.printed = ToCents(rs.Number(QStringLiteral("Printed")));
        s.manual = ToCents(rs.Number(QStringLiteral("Manual")));
        s.debitCard = ToCents(rs.Number(QStringLiteral("DebitCardAmount")));
        // Receipt numbers are trimmed and put in upper case so that padding or letter case in the
        // folder cannot make equal ranges differ.
        s.printedFrom = rs.Text(QStringLiteral("PrintedReceiptB")).trimmed().toUpper();
        s.printedTo = rs.Text(QStringLiteral("PrintedReceipt")).trimmed().toUpper();
        s.manualFrom = rs.Text(QStringLiteral("ManualReceiptB")).trimmed().toUpper();
        s.manualTo = rs.Text(QStringLiteral("ManualReceipt")).trimmed().toUpper();
    }
    rs.Close();
    *out = s;
    return {};
}

// The run's days' lists as the cashier prints or sees them (the demo's day to the last): the
// outstanding and posted TR reports, the refund window's pending fees, the doctors'
// summary, the debit card reports and the credit memo report, each through its own query.
DayReports Desk::Ledgers() const {
    // The period runs from day 0 to kLastDay whatever day the run has reached, so these figures
    // cover the whole run and not one day.
    const QString from = Day(0).toString(QStringLiteral("MM/dd/yyyy"));
    const QString to = Day(kLastDay).toString(QStringLiteral("MM/dd/yyyy"));
    ReportInputs in = Inputs();
    DayReports out;
    // Accepts three whole-number forms: OR0, five digits and A; PR0, six digits and A; OR0, four
    // digits and M. OR000012A passes, while OR000012A-A1 does not, because the pattern is anchored
    // at both ends.
    static const QRegularExpression run(QStringLiteral("^(OR0\\d{5}A|PR0\\d{6}A|OR0\\d{4}M)$"));
    auto ours = [](const QString& number) { return run.match(number.trimmed().toUpper()).hasMatch(); };
    // Because at() throws on an absent key, a column renamed in a report stops the run instead of
    // reading as zero.
    auto cents = [](const Row& row, const char* column) { return ToCents(row.at(QString::fromLatin1(column)).toNumber()); };
    auto text = [](const Row& row, const char* column) { return row.at(QString::fromLatin1(column)).toText().trimmed().toUpper(); };
    using V = db::Variant;
    reportcommands::Period period;
    period.StartDate = from;
    period.EndDate = to;
    for (const char* item : {"mnuReportOutstandingTR", "mnuPostedTemporaryReceipts"}) {
        const bool posted = std::string_view(item) == "mnuPostedTemporaryReceipts";
        const QString key = posted ? QStringLiteral("posted TR") : QStringLiteral("outstanding TR");
        const auto request = reportcommands::PeriodCommand(QLatin1String(item), period, in);
        for (const Row& row : Rows(reportcommands::ReportPath(in, request->File), request->Values)) {
            if (!ours(text(row, "RefNum"))) continue;
            // A posted entry names both receipts, as in "PR0000012A TO OR000012A" and then the
            // amount; an outstanding one names the PR alone. A wrong pairing therefore shows even
            // when the amounts agree.
            out.numbers[key + QStringLiteral(": listed")].insert(
                (posted ? text(row, "RefNum") + QStringLiteral(" TO ") + text(row, "ORNumber") : text(row, "RefNum")) + u' ' +
                Amount(cents(row, "Amount")));
            out.figures[key + QStringLiteral(": amount")] += cents(row, "Amount");
        }
    }
    // The refund window's pending fees of D002 (a fee taken on a PR counts under the PR).
    db::Recordset rs = session::Current().Db.Execute(doctors::PendingLoadText(from, to, QStringLiteral("D002"), QString()));
    // MoveNext stands in the loop header so that the continue below still advances; moved to the
    // end of the body, it would be skipped and the loop would never end.
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString number = rs.Text(QStringLiteral("RefNum")).trimmed().toUpper();
        if (!ours(number)) continue;
        out.numbers[QStringLiteral("pending fees: listed")].insert(number + u' ' + Amount(ToCents(rs.Number(QStringLiteral("NetAmount")))));
        out.figures[QStringLiteral("pending fees: count")] += 1;
        out.figures[QStringLiteral("pending fees: net")] += ToCents(rs.Number(QStringLiteral("NetAmount")));
    }
    rs.Close();
    reportcommands::DateRange range;
    range.StartDate = from;
    range.EndDate = to;
    const auto summary = reportcommands::DateRangeCommand(QStringLiteral("mnuDoctorsSummary"), range, in);
    for (const Row& row : Rows(reportcommands::ReportPath(in, summary->File), summary->Values)) {
        // Filtered by doctor alone: ours() is not applied here, so every D002 row the summary
        // returns for the period counts, whichever receipts lie behind it.
        if (text(row, "DoctorID") != QLatin1String("D002")) continue;
        out.figures[QStringLiteral("doctors' summary: D002 fees")] += cents(row, "Fees");
        out.figures[QStringLiteral("doctors' summary: D002 tax")] += cents(row, "Tax");
    }
    // These are the movement codes Run::Deposit (DE) and Run::PayFromCard (PY) give their debits;
    // the report is read once for each, so the two totals stay apart.
    for (const char* revenue : {"DE", "PY"}) {
        const QString key = std::string_view(revenue) == "DE" ? QStringLiteral("debit card report: deposits")
                                                              : QStringLiteral("debit card report: payments");
        for (const Row& row : Rows(QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO/DebitCardReport.rpt"),
                                   {V(from), V(to), V(QString::fromLatin1(revenue)), V(QString()), V(in.HospitalName),
                                    V(in.HospitalAddress)}))
            if (text(row, "CardNum") == QLatin1String("DC-000110")) out.figures[key] += cents(row, "Amount");
    }
    // The credit card report of the run's days by collection date, every card: the card
    // receipts it prepares for this workstation.
    session::Current().Db.Execute(QStringLiteral("billing..spCash_ReportCreditCard_Daily '%1', '%2', 1, ''").arg(from, to));
    // This must follow the procedure call above, which prepares the rows that this select reads;
    // run earlier, it would find whatever the table held before.
    db::Recordset cards = session::Current().Db.Execute(QStringLiteral(
        "select RefNum, CardAmount from billing..tbCashCardReport where ReportKind = 'DAILY'"));
    for (; !cards.Eof(); cards.MoveNext()) {
        const QString number = cards.Text(QStringLiteral("RefNum")).trimmed().toUpper();
        if (!ours(number)) continue;
        out.numbers[QStringLiteral("credit card report: listed")].insert(number + u' ' + Amount(ToCents(cards.Number(QStringLiteral("CardAmount")))));
        out.figures[QStringLiteral("credit card report: amount")] += ToCents(cards.Number(QStringLiteral("CardAmount")));
    }
    cards.Close();
    // Uses the same range object as the doctors' summary, so a change to its dates above moves
    // both reports.
    const auto memos = reportcommands::DateRangeCommand(QStringLiteral("mnuCM"), range, in);
    for (const Row& row : Rows(reportcommands::ReportPath(in, memos->File), memos->Values)) {
        if (!ours(text(row, "RefNum"))) continue;
        out.numbers[QStringLiteral("credit memo report: listed")].insert(text(row, "RefNum") + u' ' + Amount(cents(row, "Amount")));
        out.figures[QStringLiteral("credit memo report: count")] += 1;
        out.figures[QStringLiteral("credit memo report: amount")] += cents(row, "Amount");
    }
    return out;
}

// The day's report documents as a cashier prints them: each document's rows, read through
// its own query with the values its menu command gives it.
DayReports Desk::Reports(int d) const {
    // One day's documents, where Ledgers covers the whole period; the same date is given as start
    // and end wherever a command takes both.
    const QString date = Day(d).toString(QStringLiteral("MM/dd/yyyy"));
    ReportInputs in = Inputs();
    DayReports out;
    static const QRegularExpression run(QStringLiteral("^(OR0\\d{5}A|PR0\\d{6}A|OR0\\d{4}M)$"));
    // A receipt of the run's on a list, with what the list shows of it.
    auto listed = [&](const QString& key, const QString& number, const QString& shown) {
        const QString n = number.trimmed().toUpper();
        // The filter guards the numbers list only. The AddLive and AddCancelled totals below take
        // every row of a document, so on a day that also holds other receipts they include more
        // than the list names.
        if (run.match(n).hasMatch()) out.numbers[key].insert(n + u' ' + shown);
    };
    auto cents = [](const Row& row, const char* column) { return ToCents(row.at(QString::fromLatin1(column)).toNumber()); };

    // The daily cashier's report (the day's summary window), all collectors.
    using V = db::Variant;
    for (const Row& row : Rows(reportcommands::ReportPath(in, QStringLiteral("CashierReport.rpt")),
                               {V(date), V(0.0), V(QString()), V(in.HospitalName), V(in.HospitalAddress), V(0.0), V(0.0),
                                V(0.0), V(0.0), V(date), V(QString())})) {
        // Each row of this report counts as one receipt, hence the 1; the daily collection below
        // gives a count in its own column instead.
        out.AddLive(kCashierReport, 1, cents(row, "Amount"), cents(row, "CashAmount"), cents(row, "CheckAmount"),
                    cents(row, "CardAmount"), cents(row, "DebitAmount"));
        // The text shown is total/cash/check/card/debit. A 450.00 receipt paid in cash lists
        // 450.00 in the first two places and zero in the other three, so money under the wrong
        // tender shows even when the total is right.
        listed(kCashierReport + QStringLiteral(": live"), row.at(QStringLiteral("RefNum")).toText(),
               QStringLiteral("%1/%2/%3/%4/%5").arg(Amount(cents(row, "Amount")), Amount(cents(row, "CashAmount")),
                                                    Amount(cents(row, "CheckAmount")), Amount(cents(row, "CardAmount")),
                                                    Amount(cents(row, "DebitAmount"))));
    }
    // The daily collection, every cashier and shift.
    reportcommands::DateShift shift;
    shift.SelectedDate = shift.EndDate = date;
    const auto collection = reportcommands::DailyCollection(QStringLiteral("mnuDailyCollectionAll"), shift, in);
    for (const Row& row : Rows(reportcommands::ReportPath(in, collection->File), collection->Values)) {
        // A row here already sums several receipts, so its Receipts column is the count. The same
        // row also carries the cancelled figures, which are added separately below and stay out of
        // the live ones.
        out.AddLive(kCollection, int(row.at(QStringLiteral("Receipts")).toNumber()), cents(row, "Total"), cents(row, "Cash"),
                    cents(row, "Check"), cents(row, "Card"), cents(row, "Debit"), cents(row, "PMO"));
        out.AddCancelled(kCollection, int(row.at(QStringLiteral("Cancelled")).toNumber()), cents(row, "CancelledAmount"));
    }
    // The list of payments: its live receipts totalled, its cancelled ones marked.
    reportcommands::ReportDate one;
    one.SelectedDate = one.EndDate = date;
    const auto payments = reportcommands::ReportDateCommand(QStringLiteral("mnuListOfPayments"), one, in);
    for (const Row& row : Rows(reportcommands::ReportPath(in, payments->File), payments->Values)) {
        const bool cancelled = row.at(QStringLiteral("Remark")).toText().trimmed() == QLatin1String("CANCELLED");
        const QString number = row.at(QStringLiteral("RefNum")).toText();
        if (cancelled) {
            // A cancelled row's money is read from CancelledAmount, not Total, and the continue
            // below keeps the row out of the live count and amount.
            out.AddCancelled(kPayments, 1, cents(row, "CancelledAmount"));
            listed(kPayments + QStringLiteral(": cancelled"), number, Amount(cents(row, "CancelledAmount")));
            continue;
        }
        // The list shows no tender amounts: its tenders are the cashier's report's.
        const Cents total = cents(row, "Total");
        out.figures[kPayments + QStringLiteral(": receipts")] += 1;
        out.figures[kPayments + QStringLiteral(": amount")] += total;
        // The payment mode is listed beside the total, so a receipt shown under another mode
        // differs from what is expected even at the same amount.
        listed(kPayments + QStringLiteral(": live"), number,
               Amount(total) + u' ' + row.at(QStringLiteral("Mode")).toText().trimmed().toUpper());
    }
    // The list of cancelled receipts of the day.
    const auto cancelled = reportcommands::ReportDateCommand(QStringLiteral("mnuCancelledReceipt"), one, in);
    // The same cancellations read from a second document, kept under kCancellations so that they
    // can be judged apart from those marked on the list of payments.
    for (const Row& row : Rows(reportcommands::ReportPath(in, cancelled->File), cancelled->Values)) {
        out.AddCancelled(kCancellations, 1, cents(row, "Amount"));
        listed(kCancellations + QStringLiteral(": listed"), row.at(QStringLiteral("RefNum")).toText(), Amount(cents(row, "Amount")));
    }
    // The documents grouped by revenue or department, every site's.
    // A receipt of the run's kept under a number of its own once adjusted ("-A1") is still the run's.
    static const QRegularExpression kept(QStringLiteral("^(OR0\\d{5}A|PR0\\d{6}A|OR0\\d{4}M)(-A\\d+)?$"));
    // The lambda tests against the pattern that allows an "-A1" ending, not the stricter one used
    // by listed(), and it neither trims nor changes case. It needs no capture because the pattern
    // is static. The last argument is false on day 0 and true on every later day.
    for (const auto& [key, net] : ReadGroupedDocuments(date, QStringLiteral("1001"),
                                                      [](const QString& n) { return kept.match(n).hasMatch(); }, d > 0))
        out.figures[key] += net;
    return out;
}

// Built afresh at each call, so the site and connection are those of the session at that moment.
ReportInputs Desk::Inputs() {
    ReportInputs in;
    in.site = session::Current().site;
    in.HospitalName = QStringLiteral("Drovanel General Hospital");
    in.HospitalAddress = QStringLiteral("145 Mabini Street, Lipa City");
    // The folder comes from a macro fixed when the program is built, so the reports are read from
    // that source tree whatever the working directory is.
    in.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
    // The same employee code that Input gives as the user of each save.
    in.CollectorID = QStringLiteral("1001");
    in.Connection = session::Current().Db;
    return in;
}

}  // namespace moneyday
