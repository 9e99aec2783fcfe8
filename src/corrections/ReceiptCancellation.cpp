/*
 * Looks up a receipt, decides whether it may be cancelled, and posts its cancellation or
 * adjustment. Lookup feeds Classify, whose state RefusalText puts into words, while separate
 * yes-or-no queries find credit memos, items taken back, allocations and exam results. Post makes
 * none of those checks itself, so they belong before it; the one test it does make is that a debit
 * card still covers the deposit being reversed. Post works from the receipt's stored lines, and
 * LoadListing's split by item is for showing only.
 */
#include "corrections/ReceiptCancellation.h"

#include "corrections/ItemAdjustment.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"

#include <map>

namespace corrections {

namespace {

// Only the presence of a row counts, so the queries given to it may select any column and may
// return duplicates.
bool HasRow(db::Connection connection, const QString& text) {
    db::Recordset rs = connection.Execute(text);
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

}  // namespace

QString ReceiptCancellation::LookupCommand(const QString& number) {
    return QStringLiteral("billing..sp_Cash_LoadORNumber ") + db::Quote(number);
}

// A number without a row leaves the result at its defaults with onFile unset, so callers test
// onFile before they trust the other values.
ReceiptCancellation::Found ReceiptCancellation::Lookup(db::Connection connection, const QString& number) {
    Found f;
    db::Recordset rs = connection.Execute(LookupCommand(number));
    if (!rs.Eof()) {
        f.onFile = true;
        f.status = rs.Text(QStringLiteral("Status")).trimmed();
        f.cutOff = rs.Date(QStringLiteral("CutOffDate"));
        f.paymentFrom = rs.Text(QStringLiteral("PaymentFrom"));
        f.idNum = rs.Text(QStringLiteral("IDNum"));
    }
    rs.Close();
    return f;
}

// A receipt that is not on file has an empty status and so answers false, the same as an open one.
bool ReceiptCancellation::IsClosed(db::Connection connection, const QString& number) {
    return Lookup(connection, number).status.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
}

// The status is judged before the date, so a cancelled receipt of another day is reported as
// cancelled. Statuses other than "C" and "P" fall through to the date test.
ReceiptCancellation::State ReceiptCancellation::Classify(const Found& found, const QDate& collectionDate) {
    if (!found.onFile) return State::NotOnFile;
    const QString status = found.status.toUpper();
    if (status == QLatin1String("C")) return State::Cancelled;
    if (status == QLatin1String("P")) return State::Posted;
    // Only the day is compared: a cut-off at 14:30 still matches its collection date. A receipt of
    // any other day gives EarlierDate.
    return found.cutOff.date() == collectionDate ? State::Open : State::EarlierDate;
}

// Open gives an empty text, which callers can take as no refusal.
QString ReceiptCancellation::RefusalText(State state, const QString& number) {
    switch (state) {
    case State::NotOnFile: return QStringLiteral("Receipt ") + number + QStringLiteral(" is not on file.");
    case State::Cancelled: return number + QStringLiteral(" is already cancelled.");
    case State::Posted: return number + QStringLiteral(" is already posted.");
    case State::EarlierDate: return QStringLiteral("Cannot cancel receipt because it was already posted.");
    case State::Open: break;
    }
    return QString();
}

QString ReceiptCancellation::PatientType(const QString& idNum) {
    return rt::IsNumeric(idNum) ? QStringLiteral("I") : QStringLiteral("O");
}

QString ReceiptCancellation::LinesCommand(const QString& number, const QString& patientType) {
    return QStringLiteral("billing..spCash_ORDetail ") + db::Quote(number) + QStringLiteral(", ") + db::Quote(patientType);
}

ReceiptLines ReceiptCancellation::LoadLines(db::Connection connection, const QString& number,
                                            const QString& patientType) {
    db::Recordset rs = connection.Execute(LinesCommand(number, patientType));
    ReceiptLines lines = ReceiptLines::Read(rs);
    rs.Close();
    return lines;
}

ReceiptLines ReceiptCancellation::ListItems(const ReceiptLines& lines, db::Recordset& items) {
    // The items listed, by the line they were sold on.
    std::map<QString, std::vector<QStringList>> byLine;
    for (; !items.Eof(); items.MoveNext()) {
        auto text = [&items](const char* column) {
            const db::Field f = items.Fields(QString::fromLatin1(column));
            return f.IsNull() ? QString() : f.Text().trimmed();
        };
        // Both sides of the match pass through Val and NumberText, so 12 and 12.00 meet under one
        // key although they differ as text.
        const QString line = rt::NumberText(rt::Val(text("CashIDNum")));
        const double amount = items.Fields(QStringLiteral("Amount")).IsNull() ? 0.0 : items.Number(QStringLiteral("Amount"));
        byLine[line].push_back({text("RevenueID"), text("ItemID"), text("Description"),
                                PlainNumber(rt::Val(text("Quantity"))), QString::number(amount, 'f', 2)});
    }
    ReceiptLines out;
    out.headings = lines.headings;
    // Grid row 0 is the headings, so the first line is grid row 1 and sits at index 0 of the rows.
    for (int row = 1; row < lines.GridRows(); ++row) {
        const QStringList& cells = lines.rows[std::size_t(row - 1)];
        const auto found = byLine.find(rt::NumberText(rt::Val(lines.Cell(row, 21))));
        if (found == byLine.end()) {
            out.rows.push_back(cells);
            continue;
        }
        for (const QStringList& item : found->second) {
            // The item row starts as a copy of its line, so the columns not replaced below keep
            // the line's values. It is padded to 25 cells because column 25 is written even when
            // the line is shorter.
            QStringList itemRow = cells;
            while (itemRow.size() < 25) itemRow << QString();
            // Grid column c is cell c - 1.
            itemRow[1] = item[0];
            itemRow[3] = item[4];
            itemRow[7] = item[2];
            itemRow[12] = item[1];
            itemRow[13] = item[3];
            itemRow[18] = itemRow[19] = itemRow[24] = QString();
            out.rows.push_back(itemRow);
        }
    }
    return out;
}

// An empty receipt returns at once, without asking for items. Only a database error falls back to
// the plain lines; a failure of another kind still reaches the caller.
ReceiptLines ReceiptCancellation::LoadListing(db::Connection connection, const QString& number,
                                              const QString& patientType) {
    const ReceiptLines lines = LoadLines(connection, number, patientType);
    if (lines.Empty()) return lines;
    // The items only show what the lines hold (the posting reads the lines themselves): a
    // database whose item list cannot be read for this receipt shows its lines as they are.
    try {
        db::Recordset rs = connection.Execute(ItemAdjustment::LinesCommand(number));
        ReceiptLines listed = ListItems(lines, rs);
        rs.Close();
        return listed;
    } catch (const db::DbError&) {
        return lines;
    }
}

QString ReceiptCancellation::CreditAdviseCommand(const QString& number) {
    return QStringLiteral("Select * from Billing..tbCashCreditAdvise ") + QStringLiteral(" where Ornumber = ") +
           db::Quote(number) + QStringLiteral(" and isnull(RecordStatus,'') = 'R'");
}

// Gathers three kinds of record into one list with "union all", since only the existence of a row
// matters and duplicates do no harm. The isnull calls make a missing status count as empty:
// without them a memo with a null Status would fail the "<> 'C'" test and be overlooked.
QString ReceiptCancellation::ReturnsCommand(const QString& number) {
    const QString n = db::Quote(number);
    return QStringLiteral("Select ORNumber from Billing..tbCashCreditAdvise where ORNumber = ") + n +
           QStringLiteral(" and isnull(RecordStatus,'') = 'P' union all Select RefNum from Billing..tbCashCreditMemo "
                          "where RefNum = ") + n +
           QStringLiteral(" and isnull(Status,'') <> 'C' union all Select RefNum from Billing..tbCashReversal where RefNum = ") + n +
           QStringLiteral(" and upper(isnull(DocType,'')) in ('CREDIT MEMO', 'REFUND VOUCHER')");
}

QString ReceiptCancellation::TakenBackCommand(const QString& number) {
    return QStringLiteral("Select RefNum from Billing..tbCashReversal where RefNum = ") + db::Quote(number) +
           QStringLiteral(" and upper(isnull(DocType,'')) in ('ITEM ADJUSTMENT', 'REFUNDED')");
}

bool ReceiptCancellation::HasItemsTakenBack(db::Connection connection, const QString& number) {
    return HasRow(connection, TakenBackCommand(number));
}

// The second query runs only when the first finds nothing; either one is enough for a yes.
bool ReceiptCancellation::IsCreditMemoReceipt(db::Connection connection, const QString& number) {
    return HasRow(connection, CreditAdviseCommand(number)) || HasRow(connection, ReturnsCommand(number));
}

// Returns a row when the lump sum differs from the receipt's amount, such as 1,000.00 against
// 800.00. A lump sum without a master row has a null B.Amount, so the comparison is not true and
// the row is left out despite the left join.
QString ReceiptCancellation::AllocatedCommand(const QString& number) {
    return QStringLiteral("Select isnull(A.Amount,0) as Amount from Billing..tbCashLumpSum A") +
           QStringLiteral(" left join BILLING..tbCashORMaster B") + QStringLiteral(" on A.Refnum = B.Refnum") +
           QStringLiteral(" where A.Refnum = ") + db::Quote(number) +
           QStringLiteral(" and cast(A.Amount as money) <> cast(B.Amount as money)");
}

bool ReceiptCancellation::IsAllocatedReceipt(db::Connection connection, const QString& number) {
    return HasRow(connection, AllocatedCommand(number));
}

QString ReceiptCancellation::ExamResultCommand(const QString& reference, const QString& number, const QString& revenue,
                                               const QString& item) {
    return QStringLiteral("Billing..spOPD_CheckIfWithResult ") + db::Quote(reference) + QStringLiteral(", ") +
           db::Quote(number) + QStringLiteral(", ") + db::Quote(revenue) + QStringLiteral(", ") + db::Quote(item);
}

// Reads the first row only. No row, or a status other than "W" or "Y", means there is no result
// standing in the way.
bool ReceiptCancellation::HasExamResult(db::Connection connection, const QString& reference, const QString& number,
                                        const QString& revenue, const QString& item) {
    db::Recordset rs = connection.Execute(ExamResultCommand(reference, number, revenue, item));
    bool verified = false;
    if (!rs.Eof()) {
        const QString status = rs.Text(QStringLiteral("RequestStatus")).trimmed().toUpper();
        verified = status == QLatin1String("W") || status == QLatin1String("Y");
    }
    rs.Close();
    return verified;
}

// Builds the reversal of one line, with the arguments in the order the procedure takes them, which
// is not the grid's order. The quotes are part of the fixed text, so each cell is escaped, not
// quoted; a quote inside a description would otherwise end its argument early.
QString ReceiptCancellation::DetailCommand(const QString& number, const ReceiptLines& lines, int row, bool nonDeposit,
                                           const QDateTime& serverDate) {
    auto c = [&](int column) { return db::Escape(lines.Cell(row, column)); };
    // The sign is turned, so a line of 150.00 is sent as -150 and a negative line comes back
    // positive.
    const rt::Currency amount = -rt::CCur(rt::Val(lines.Cell(row, 4)));
    const QString dateText = lines.Cell(row, 12);
    // A line whose date cannot be read takes the server's date, so the statement still carries a
    // valid one.
    const QDateTime lineDate = rt::IsDate(dateText) ? rt::ToDate(dateText) : serverDate;
    // Column 21 goes bare: it must be a number, or the statement would break.
    const QString lineID = rt::NumberText(rt::Val(lines.Cell(row, 21)));
    return QStringLiteral("billing..spCash_CancelORDetail_Slip '") + c(2) + QStringLiteral("', '") +
           db::Escape(number) + QStringLiteral("', '") + c(5) + QStringLiteral("', '") + c(6) +
           QStringLiteral("', '") + amount.Text() + QStringLiteral("', '") + c(3) + QStringLiteral("', '") +
           c(7) + QStringLiteral("', '") + c(8) + QStringLiteral("', '") + c(9) + QStringLiteral("', '") + c(10) +
           QStringLiteral("', '") + c(11) + QStringLiteral("', '") + db::Escape(GeneralDateText(lineDate)) +
           QStringLiteral("', '") + c(15) + QStringLiteral("','") + c(13) + QStringLiteral("','") + c(17) +
           QStringLiteral("','") + c(18) + QStringLiteral("', '") + c(19) + QStringLiteral("', '") + c(20) +
           QStringLiteral("', ") + lineID + QStringLiteral(", '") + c(22) + QStringLiteral("','','','") +
           (nonDeposit ? QStringLiteral("True") : QStringLiteral("False")) + QLatin1Char('\'');
}

// Any action other than Adjust is worded as a cancellation, here and in DoneMessage; a new action
// needs its own case in both.
QString ReceiptCancellation::LogRemark(Action action, const QString& number) {
    return (action == Adjust ? QStringLiteral("ADJUSTED ") : QStringLiteral("CANCELLED ")) +
           QStringLiteral("RECEIPT NUMBER ") + number;
}

QString ReceiptCancellation::DoneMessage(Action action) {
    return action == Adjust ? QStringLiteral("OR has been ADJUSTED.") : QStringLiteral("OR has been CANCELLED.");
}

namespace {

// Raises db::DbError (the correction rolls back) when the card's movements, read on the
// correction's connection, no longer add up to zero or more.
void RefuseOverdrawnCard(db::Connection& save, const QString& card, rt::Currency deposit) {
    // Sums all the movements of the card, not just this receipt's. It must run on the correction's
    // own connection, because the reversal is not committed yet and would not count elsewhere.
    db::Recordset rs = save.Execute(QStringLiteral("Select sum(Amount) as Amount from Billing..tbCashDebitDeposit "
                                                   "where CardNum = ") +
                                    db::Quote(card));
    // A sum over no rows still returns one row, holding null, so testing for the end alone would
    // not be enough.
    const rt::Currency balance =
        rs.Eof() || rs.IsNull(QStringLiteral("Amount")) ? rt::Currency() : rt::CCur(rs.Number(QStringLiteral("Amount")));
    rs.Close();
    // Rounding comes before the comparison, so that a remainder such as -0.0040 counts as zero and
    // does not block the cancellation.
    const rt::Currency after = balance.RoundedAsShown();
    if (after >= rt::Currency()) return;
    // The balance is below zero here, so adding it to the deposit gives what the card still held:
    // a deposit of 500.00 and a balance of -200.00 after the reversal show 300.00.
    throw db::DbError(50000, QStringLiteral("Debit Card"),
                      QStringLiteral("Debit card %1 holds %2 of this receipt's deposit of %3; the rest was paid "
                                     "from the card, so the receipt cannot be cancelled.")
                          .arg(card, (deposit.RoundedAsShown() + after).ShownText(), deposit.ShownText()));
}

}  // namespace

// Writes the cancellation as one correction, so an error at any step, the card check included,
// undoes the steps before it. The lines are read first because the detail reversals near the end
// need them unchanged by the procedures run in between.
CorrectionOutcome ReceiptCancellation::Post(const Posting& p, db::Connection own) {
    return RunCorrection(own, [&p](db::Connection& save, CorrectionOutcome& outcome) {
        const QString r = p.number;
        const QString q = db::Quote(r);
        // The receipt's own lines, as they stand when the cancellation begins.
        const ReceiptLines lines = LoadLines(save, r, p.patientType);
        save.Execute(CancelledRowCommand(r, p.employeeCode, p.reason, p.supervisorID, p.collectionDate));
        save.Execute(QStringLiteral("billing..spCash_CancelAssessReceipt ") + q);
        // The action picks the header procedure here and decides on a new number further down; the
        // steps between are the same for both actions.
        save.Execute((p.action == Adjust ? QStringLiteral("billing..spCash_AdjustORHeader ")
                                         : QStringLiteral("billing..spCash_CancelORHeader ")) +
                     q + QStringLiteral(", ") + db::Quote(p.employeeCode) + CollectionDayArgument(p.collectionDate));
        // The stock cards the receipt wrote, each taken back as it was written.
        save.Execute(QStringLiteral("billing..spCash_CancelORStockItems ") + q);

        // The receipt's debit-card movements: one reversal per card, of what the receipt moved.
        bool nonDeposit = false;
        if (p.allowDebitCard) {
            struct Movement {
                QString revenue;
                rt::Currency amount;
            };
            // Movements are added up by card before anything is written: +500.00 and -200.00 on
            // one card become a single reversal of -300.00. Inserting inside the reading loop
            // would add rows to the very table being read.
            std::map<QString, Movement> cards;
            db::Recordset rs = save.Execute(QStringLiteral("Select * from Billing..tbCashDebitDeposit ") +
                                            QStringLiteral(" where Refnum = ") + q);
            bool first = true;
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString revenue = rs.Text(QStringLiteral("RevenueID")).trimmed();
                // The receipt's first movement alone decides the flag, while each card keeps the
                // first revenue that is not empty for its own reversal.
                if (first) nonDeposit = revenue.compare(QLatin1String("DE"), Qt::CaseInsensitive) != 0;
                first = false;
                Movement& m = cards[rs.Text(QStringLiteral("CardNum"))];
                if (m.revenue.isEmpty()) m.revenue = revenue;
                m.amount += rt::CCur(rs.Number(QStringLiteral("Amount")));
            }
            rs.Close();
            for (const auto& [card, m] : cards) {
                // Movements that cancel out within the receipt leave nothing to reverse, and a row
                // of 0.00 would only clutter the card's history.
                if (m.amount.ShownCents() == 0) continue;
                // Dated on the collection day, as the cancellation is.
                save.Execute(QStringLiteral("Insert into Billing..tbCashDebitDeposit ( TransDate,RevenueID,CardNum,RefNum,"
                                            "Amount,UserID ) values(") +
                             (p.collectionDate.isValid() ? CollectionMoment(p.collectionDate) : QStringLiteral("getdate()")) +
                             QStringLiteral(", ") +
                             db::Quote(m.revenue) + QLatin1Char(',') + db::Quote(card) + QLatin1Char(',') + q +
                             QLatin1Char(',') + db::Quote((-m.amount).RoundedAsShown().Text()) + QLatin1Char(',') +
                             db::Quote(p.employeeCode) + QLatin1Char(')'));
                // A deposit taken back must still be on the card: what was already paid from it
                // cannot be handed back twice. Read inside the transaction, after the reversal.
                if (m.amount.ShownCents() > 0) RefuseOverdrawnCard(save, card, m.amount);
            }
        }

        for (int row = 1; row < lines.GridRows(); ++row) {
            // Rows with an empty first column are not sent to the detail procedure.
            if (lines.Cell(row, 1).isEmpty()) continue;
            save.Execute(DetailCommand(r, lines, row, nonDeposit, p.serverDate));
        }

        if (p.action == Adjust) {
            // Only an adjustment asks for a replacement number. When the procedure returns no row,
            // newNumber keeps the value it had, so callers should be ready for an empty one.
            db::Recordset rs = save.Execute(QStringLiteral("billing..spCash_AdjustORNumber ") + q);
            if (!rs.Eof()) outcome.newNumber = rs.Text(QStringLiteral("NewRefNum"));
            rs.Close();
        }
        // The log entry is written on the same connection, so a correction that rolls back leaves
        // no remark of a cancellation that did not happen.
        AppendLogRemark(save, p.collectorID, LogRemark(p.action, r));
    });
}

}  // namespace corrections
