/*
 * Moves what is left of one temporary receipt onto an official receipt number, and gathers the
 * values its printout needs. The functions are static and keep no state: the caller carries a
 * Posting into Post, and takes the results of Summarize, LoadOrInfo and LoadPatientOtherInfo to
 * SetPrintHeader inside PrintValues. Post makes all its own refusals before its first write, and a
 * refusal leaves it as a DbError thrown by Refuse. The line functions read ReceiptLines by fixed
 * column numbers, so a change in its column order has to be followed here.
 */
#include "corrections/TRPosting.h"

#include "corrections/CashierSeries.h"
#include "corrections/ItemAdjustment.h"

#include "platform/runtime/ReceiptNumber.h"
#include "common/SharedHelpers.h"
#include "receipts/ReceiptOnFile.h"
#include "receipts/clsOfficialReceipt.h"
#include "receipts/commands/CommandValues.h"
#include "receipts/commands/StockCard.h"
#include "receipts/printing/clsReceiptPrinting.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <map>
#include <optional>

namespace corrections {

namespace {

// Refusals carry this number, so they travel by the same DbError path as a failure of the database
// itself.
constexpr long kPostingRefused = 50000;

// Does not return, so the code after a call can count on the refused condition being false. Inside
// Post the throw is also what keeps the later commands from being issued.
[[noreturn]] void Refuse(const QString& description) {
    throw db::DbError(kPostingRefused, QStringLiteral("TR Posting"), description);
}

// What one stock card of the posting moves: a line's own stock or one of its items'.
struct StockedItem {
    QString revenue;
    QString itemID;
    // Kept with the sign it was read with; the card builder in Post turns it round for the PR. A
    // quantity of 3 goes out as -3 on the PR and 3 on the OR.
    double quantity = 0;
    rt::Currency amount;
};

// The pattern of the main series' numbers (the OR window's).
QString MainPattern() { return entry::ChooseSeries(session::Site{}, {}, entry::SeriesCounters{}).pattern; }

}  // namespace

// Capitals come before the prefix test, so "pr12" gives "PR12" and not "PRPR12". A bare "12" also
// gives "PR12", and an empty text gives "PR", so a caller can't tell an empty box by an empty
// result.
QString TRPosting::Normalized(const QString& typed) {
    QString number = rt::CompactReceiptText(typed).toUpper();
    if (!number.startsWith(QLatin1String("PR"))) number.prepend(QStringLiteral("PR"));
    return number;
}

// Any status other than C or P, a blank one included, counts as Open. The status is read after the
// onFile test, so a receipt not found is not taken for an open one.
TRPosting::State TRPosting::Classify(const ReceiptCancellation::Found& found) {
    if (!found.onFile) return State::NotOnFile;
    const QString status = found.status.trimmed().toUpper();
    if (status == QLatin1String("C")) return State::Cancelled;
    if (status == QLatin1String("P")) return State::Posted;
    return State::Open;
}

// Open has no refusal and gives an empty text, so the state has to be tested first, as Post does.
QString TRPosting::RefusalText(State state, const QString& number) {
    switch (state) {
    case State::NotOnFile: return QStringLiteral("Receipt ") + number + QStringLiteral(" is not on file.");
    case State::Cancelled: return number + QStringLiteral(" is already cancelled.");
    case State::Posted: return number + QStringLiteral(" is already posted.");
    case State::Open: break;
    }
    return QString();
}

QString TRPosting::ConfirmText() { return QStringLiteral("This will POST the receipt. Do you want to proceed?"); }

// Searches upward from the counter, asking the database about one candidate at a time. The number
// is only a proposal and nothing is reserved, which is why Post checks it again inside its own
// transaction.
QString TRPosting::ProposeORNumber(db::Connection connection, const session::Site& site,
                                   entry::SeriesCounters& counters) {
    const entry::SeriesChoice main = entry::ChooseSeries(site, {}, counters);
    // The search works on a copy. If it throws because the series has run out, the caller's
    // NextORNumber has not been given a half-advanced value.
    session::ReceiptCounter counter = counters.NextORNumber;
    clsOfficialReceipt receipt(connection);
    const QString number = entry::NextFreeNumberInSeries(
        {QStringLiteral("OR"), main.pattern, main.suffix, false}, counter,
        [&receipt](const QString& candidate) -> std::optional<entry::UsedReceipt> {
            receipt.RetrieveReceipt(candidate);
            // An empty optional tells the search that the candidate is free and ends it; a
            // UsedReceipt sends it on to the next number.
            if (!receipt.ReceiptFound()) return std::nullopt;
            return entry::UsedReceipt{candidate, QString()};
        },
        {});
    counters.NextORNumber = counter;
    return number;
}

// Refusal, Summarize and Post share this one test, so the total that is checked covers the same
// rows as the lines that are written.
bool TRPosting::Posted(const ReceiptLines& lines, int row) { return !lines.Cell(row, 1).isEmpty(); }

// The total and the line commands both take the amount from here, so what is compared with the PR
// is also what gets booked.
rt::Currency TRPosting::LineAmount(const ReceiptLines& lines, int row) { return rt::ReadBox(lines.Cell(row, 4)).value; }

// One posted row is enough to let the PR through. Rows count from 1, as in the other loops over
// the grid.
QString TRPosting::Refusal(const QString& prNumber, const ReceiptLines& lines) {
    for (int row = 1; row < lines.GridRows(); ++row)
        if (Posted(lines, row)) return QString();
    return prNumber + QStringLiteral(" has no lines to post.");
}

// Serves the display. Post reads with LoadLines instead, so the rows listed here, where a slip is
// spread into its items, must not be fed to the line commands.
ReceiptLines TRPosting::LoadListing(db::Connection connection, const QString& prNumber, const QString& patientType) {
    return ReceiptCancellation::LoadListing(connection, prNumber, patientType);
}

// Both slip procedures get this same positional list, and differ just in the receipt and the sign
// of the amount. Moving one value here shifts the arguments of both.
QString TRPosting::LineCommand(const QString& procedure, const ReceiptLines& lines, int row, const QString& receipt,
                               rt::Currency amount, const QDateTime& serverDate) {
    // The cells go between plain quotes below, so a column added to the command has to pass
    // through this as well.
    auto c = [&](int column) { return db::Escape(lines.Cell(row, column)); };
    const QString dateText = lines.Cell(row, 12);
    // A cell that does not read as a date, an empty one included, takes the server's date, so the
    // date argument is filled in either case.
    const QDateTime lineDate = rt::IsDate(dateText) ? rt::ToDate(dateText) : serverDate;
    const QString sep = QStringLiteral("', '");
    const QString tight = QStringLiteral("','");
    // The procedure name is joined in as it stands, without escaping, so it has to be a text fixed
    // in the code.
    return procedure + QStringLiteral(" '") + c(2) + sep + db::Escape(receipt) + sep + c(5) + sep + c(6) + sep +
           CommandValues::Amount(amount) + sep + c(3) + sep + c(7) + sep + c(8) + sep + c(9) + sep + c(10) + sep + c(11) +
           sep + db::Escape(GeneralDateText(lineDate)) + sep + c(15) + tight + c(13) + tight + c(17) + tight + c(18) +
           QLatin1Char('\'');
}

// The negated amount takes the line off the PR: a line of 150 goes out as minus 150 here and as
// 150 in PostLineCommand, so the two cancel out.
QString TRPosting::TakeOffCommand(const Posting& p, const ReceiptLines& lines, int row) {
    return LineCommand(QStringLiteral("billing..spCash_CancelORDetail_Slip"), lines, row, p.prNumber,
                       -LineAmount(lines, row), p.serverDate);
}

// The OR number is an argument of its own because p.orNumber is still the text as typed; Post
// passes the series' one form.
QString TRPosting::PostLineCommand(const Posting& p, const ReceiptLines& lines, int row, const QString& orNumber) {
    return LineCommand(QStringLiteral("billing..spCash_PostTR_Slip"), lines, row, orNumber, LineAmount(lines, row),
                       p.serverDate);
}

// The collection day's text is joined straight onto the cashier's code, so CollectionDayArgument
// has to bring its own separator when it gives one.
QString TRPosting::CompleteCommand(const QString& prNumber, const QString& orNumber, const QString& employeeCode,
                                   const QDate& collectionDate) {
    return QStringLiteral("Billing..spCash_SaveChargeSlipPRtoOR ") + db::Quote(prNumber) + QStringLiteral(", ") +
           db::Quote(orNumber) + QStringLiteral(", ") + db::Quote(employeeCode) + CollectionDayArgument(collectionDate);
}

// The letter and the pattern come from the main series and the suffix from the caller, so the same
// text can be a valid number for one terminal and not for another.
TRPosting::ORNumberReading TRPosting::ReadORNumber(const QString& typed, const QString& suffix) {
    ORNumberReading r;
    const entry::SeriesNumberReading reading = entry::ReadSeriesNumber(
        typed, {QStringLiteral("OR"), MainPattern(), suffix.trimmed(), false}, QStringLiteral("OR Number"));
    r.ok = reading.numeric;
    r.number = reading.number;
    // A text that can't be read is handed back trimmed, so the caller still has something to show.
    r.text = reading.numeric ? reading.text : typed.trimmed();
    r.message = reading.message;
    return r;
}

// Drops the reader's message; a caller that has to say why a number was refused needs
// ReadORNumber.
session::ReceiptCounter TRPosting::SeriesNumber(const QString& orNumber, const QString& suffix) {
    const ORNumberReading r = ReadORNumber(orNumber, suffix);
    return r.ok ? r.number : -1;
}

// Works in a fixed order: the checks, the reads, then for each line the stock cards and the two
// slip commands, and last the completion and the counter. A throw anywhere stops the rest, and the
// writes depend on RunCorrection's single transaction to be undone together.
CorrectionOutcome TRPosting::Post(const Posting& p, db::Connection own) {
    return RunCorrection(own, [&p](db::Connection& c, CorrectionOutcome& outcome) {
        // The PR as it stands now: another desk (or an earlier click) may have posted, applied or
        // cancelled it since the window looked it up.
        const ReceiptCancellation::Found found = ReceiptCancellation::Lookup(c, p.prNumber);
        if (const State state = Classify(found); state != State::Open) Refuse(RefusalText(state, p.prNumber));
        // The OR number: one of the cashier's main series, in the series' one form whatever
        // way it was typed, not below the counter on file (a second desk of the same cashier
        // may have moved it), and on file under none of the series' forms (the first line's
        // booking refuses the one form too).
        const ORNumberReading reading = ReadORNumber(p.orNumber, p.terminal.ORSuffix);
        if (!reading.ok)
            Refuse(QStringLiteral("%1 is not a number of your OR series (OR, its digits and \"%2\").")
                       .arg(p.orNumber.trimmed(), p.terminal.ORSuffix.trimmed()));
        // From here on the number is used for comparing and counting, and the text for the
        // commands and messages.
        const session::ReceiptCounter number = reading.number;
        const QString orNumber = reading.text;
        // Names the first receipt found, which may be written in another form than the number
        // typed.
        if (const QStringList onFile = receipts::ReceiptsOnFile(c, orNumber); !onFile.isEmpty())
            Refuse(QStringLiteral("%1 is already on file.").arg(onFile.front()));
        const TerminalSeriesOnFile series = ReadTerminalSeries(c, p.terminal.EmployeeCode);
        const double onFile = series.counter;
        // The cashier's range: the one the posting writes back and the one on file, both.
        double from = p.terminal.ORFrom, to = p.terminal.ORTo;
        if (series.found) {
            from = std::max(from, series.from);
            // The narrower range wins: 100 to 500 here and 200 to 400 on file give 200 to 400.
            // With no upper end here the one on file is taken, and with none on file this one
            // stays.
            if (series.to > 0) to = to > 0 ? std::min(to, series.to) : series.to;
        }
        // Both ends belong to the range, so with 200 to 400 the numbers 200 and 400 pass while 199
        // and 401 are refused.
        if (number < from || (to > 0 && number > to))
            Refuse(QStringLiteral("%1 is outside your OR range (%2 to %3).")
                       .arg(orNumber, PlainNumber(from), to > 0 ? PlainNumber(to) : QStringLiteral("...")));
        // The counter itself is allowed, and so is a jump ahead. With 120 on file, 119 is refused,
        // 120 passes, and 135 passes and moves the counter to 136, leaving 120 to 134 behind it.
        if (number < onFile)
            Refuse(QStringLiteral("%1 is below the next number of your OR series (%2).")
                       .arg(orNumber, entry::ReceiptNumberText(onFile, MainPattern(), p.terminal.ORSuffix.trimmed())));

        // The PR's own lines, what is left of each, as they stand inside the transaction.
        const ReceiptLines lines = ReceiptCancellation::LoadLines(c, p.prNumber, p.patientType);
        if (const QString refusal = Refusal(p.prNumber, lines); !refusal.isEmpty()) Refuse(refusal);
        const rt::Currency total = Summarize(lines).total;
        // Never more than is left of the PR: the OR would take money the drawer never had.
        db::Recordset left = c.Execute(QStringLiteral("select isnull(Amount, 0) as Amount from billing..tbCashORMaster "
                                                      "where RefNum = ") +
                                       db::Quote(p.prNumber));
        // A PR without a master row counts as having nothing left, so any positive total is
        // refused below.
        const rt::Currency prAmount = left.Eof() ? rt::Currency() : rt::Currency::FromDouble(left.Number(QStringLiteral("Amount")));
        left.Close();
        // Compared in cents, so equal amounts pass. Lines of 300 and 250 make 550 and are refused
        // when 500 is left.
        if (total.Cents() > prAmount.Cents())
            Refuse(QStringLiteral("The lines of %1 add up to %2, more than is left of it (%3).")
                       .arg(p.prNumber, rt::Format(total.ToDouble(), QStringLiteral("#,##0.00")),
                            rt::Format(prAmount.ToDouble(), QStringLiteral("#,##0.00"))));

        // The items sold on the PR's lines, by line: a loaded slip's line carries no stock under
        // its own (empty) code, its items do, each under its department.
        std::map<QString, std::vector<StockedItem>> itemsOfLine;
        {
            // The whole set is copied into the map and closed first, so the loop below can run its
            // own commands on the same connection.
            db::Recordset items = c.Execute(ItemAdjustment::LinesCommand(p.prNumber));
            for (; !items.Eof(); items.MoveNext()) {
                auto text = [&items](const char* column) {
                    const db::Field f = items.Fields(QString::fromLatin1(column));
                    return f.IsNull() ? QString() : f.Text().trimmed();
                };
                // The line number is turned into a number and back here and again where the map is
                // searched, so "0012" and "12" meet under one key. Change both places together.
                itemsOfLine[rt::NumberText(rt::Val(text("CashIDNum")))].push_back(
                    {text("RevenueID"), text("ItemID"), rt::Val(text("Quantity")),
                     rt::Currency::FromDouble(items.Fields(QStringLiteral("Amount")).IsNull()
                                                  ? 0.0
                                                  : items.Number(QStringLiteral("Amount")))});
            }
            items.Close();
        }

        for (int row = 1; row < lines.GridRows(); ++row) {
            if (!Posted(lines, row)) continue;
            // The stock follows the money: the PR's card taken back, the OR's written, for the
            // line's own stock or else for each of its items'.
            std::vector<StockedItem> stocked{
                {lines.Cell(row, 2), lines.Cell(row, 13), rt::Val(lines.Cell(row, 14)), LineAmount(lines, row)}};
            // A line whose own code has no stock location gives way to its items. If it has none,
            // the list becomes empty: no stock moves, but the money part of the line is still
            // posted.
            if (GetRevenueLocation(stocked.front().revenue, c).isEmpty()) {
                const auto found = itemsOfLine.find(rt::NumberText(rt::Val(lines.Cell(row, 21))));
                stocked = found == itemsOfLine.end() ? std::vector<StockedItem>{} : found->second;
            }
            for (const StockedItem& item : stocked) {
                const QString location = GetRevenueLocation(item.revenue, c);
                // Passes over this one item; the line's other items still get their cards.
                if (location.isEmpty()) continue;
                const QString stockRevenue = StockCard::GetStockCardRevenueID(item.revenue, c);
                // Quantity and amount turn together: 3 pieces for 90 give -3 and -90 on the PR,
                // then 3 and 90 on the OR. Columns 3, 9 and 18 come from the line even when the
                // card is for one of its items.
                auto card = [&](const QString& receipt, int sign) {
                    return StockCard::BuildDrugStockCardCommand(stockRevenue, item.itemID, receipt, sign * item.quantity,
                                                                sign < 0 ? -item.amount : item.amount, lines.Cell(row, 3),
                                                                location, lines.Cell(row, 9), QStringLiteral("CASH"),
                                                                lines.Cell(row, 18), p.serverDate);
                };
                c.Execute(card(p.prNumber, -1));
                c.Execute(card(orNumber, 1));
            }
            // Runs once per line, outside the item loop, so a slip with several stocked items is
            // not booked several times.
            c.Execute(TakeOffCommand(p, lines, row));
            c.Execute(PostLineCommand(p, lines, row, orNumber));
        }
        // Has to follow the loop, because it marks the PR as posted for all its lines at once.
        c.Execute(CompleteCommand(p.prNumber, orNumber, p.employeeCode, p.collectionDate));
        // Starts from the row the caller gave, so its other fields are written back as they came
        // and just the counter is new.
        UpdateTerminalArgs t = p.terminal;
        t.NextORNumber = session::CounterAfter(number);
        c.Execute(BuildUpdateTerminalCommand(t));
        // This is the number that comes next, for the window to offer, and not the one just
        // posted.
        outcome.newNumber = entry::ReceiptNumberText(t.NextORNumber, MainPattern(), p.terminal.ORSuffix.trimmed());
    });
}

// Room and hospital number are overwritten on each posted row, so a blank cell in the last one
// blanks an earlier value. Without posted rows the total is zero; Post uses just the total.
TRPosting::Summary TRPosting::Summarize(const ReceiptLines& lines) {
    Summary s;
    for (int row = 1; row < lines.GridRows(); ++row) {
        if (!Posted(lines, row)) continue;
        s.total += LineAmount(lines, row);
        s.roomID = lines.Cell(row, 10);
        s.hospnum = lines.Cell(row, 6);
    }
    return s;
}

// Reads the first row. With none, found stays false and the amounts stay zero, so a caller has to
// test found to tell that from a receipt with no payment.
TRPosting::ORInfo TRPosting::LoadOrInfo(db::Connection connection, const QString& orNumber) {
    ORInfo info;
    db::Recordset rs = connection.Execute(QStringLiteral("Billing..spCash_GetORInfo ") + db::Quote(orNumber));
    if (!rs.Eof()) {
        info.found = true;
        info.paymentFrom = rs.Text(QStringLiteral("PaymentFrom"));
        info.cashAmount = rs.Number(QStringLiteral("CashAmount"));
        info.checkAmount = rs.Number(QStringLiteral("CheckAmount"));
        info.cardAmount = rs.Number(QStringLiteral("CardAmount"));
        info.checkNum = rs.Text(QStringLiteral("CheckNum"));
        info.approvalNum = rs.Text(QStringLiteral("ApprovalNum"));
        info.idNum = rs.Text(QStringLiteral("IDNum"));
        info.bank = rs.Text(QStringLiteral("Bank"));
    }
    rs.Close();
    return info;
}

// There is no found flag here: an ID without a row gives the same blank fields as a patient with
// nothing recorded.
TRPosting::OtherInfo TRPosting::LoadPatientOtherInfo(db::Connection connection, const QString& idNum) {
    OtherInfo other;
    db::Recordset rs = connection.Execute(QStringLiteral("Billing..spCash_GetOtherInfo ") + db::Quote(idNum));
    if (!rs.Eof()) {
        other.roomID = rs.Text(QStringLiteral("RoomID"));
        other.hospnum = rs.Text(QStringLiteral("Hospnum"));
        other.address = rs.Text(QStringLiteral("Address"));
        other.company = rs.Text(QStringLiteral("Company"));
        other.dcrDate = rs.Text(QStringLiteral("DcrDate"));
        other.creditLimit = rs.Number(QStringLiteral("CreditLimit"));
    }
    rs.Close();
    return other;
}

// The asterisks mark how the OR was paid, one for each amount that is not zero: cash 500 and card
// 250 mark both. The pay mode stays "CASH" whatever they show, and room and hospital number come
// from the lines' summary, not from v.other.
void TRPosting::SetPrintHeader(clsReceiptPrinting& job, const PrintValues& v) {
    auto mark = [](double amount) { return amount != 0 ? QStringLiteral("*") : QString(); };
    job.SetRoomID(v.summary.roomID);
    job.SetHospnum(v.summary.hospnum);
    job.SetAddress(v.other.address);
    job.SetCompany(v.other.company);
    job.SetDcrDate(v.other.dcrDate);
    job.SetReceiptNum(v.orNumber);
    job.SetPayor(v.info.paymentFrom);
    job.SetPayMode(QStringLiteral("CASH"));
    job.SetCashMode(mark(v.info.cashAmount));
    job.SetCheckMode(mark(v.info.checkAmount));
    job.SetCreditCardMode(mark(v.info.cardAmount));
    job.SetCheckNo(v.info.checkNum);
    // ORInfo holds no check date, so the field is set blank explicitly.
    job.SetCheckDate(QString());
    job.SetBank(v.info.bank);
    // Comes from the lines and not from the three payment amounts, so the two can differ on the
    // print.
    job.SetTotalAmount(v.summary.total);
    job.SetCashAmount(rt::Currency::FromDouble(v.info.cashAmount));
    job.SetCheckAmount(rt::Currency::FromDouble(v.info.checkAmount));
    job.SetCardAmount(rt::Currency::FromDouble(v.info.cardAmount));
    job.SetApprovalNumber(v.info.approvalNum);
    job.SetCashier(v.cashierName);
    job.SetUserID(v.employeeCode);
    job.SetDirectPrint(v.directPrint);
    job.SetPrinterName(v.printerModel);
}

}  // namespace corrections
