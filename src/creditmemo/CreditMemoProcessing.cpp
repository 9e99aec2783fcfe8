/*
 * Turns the chosen return lines of a credit memo into SQL commands and posts them as one unit.
 * RowsToPost picks the grid rows, Check judges the input and those same rows, and Post sends the
 * texts the command builders make. Plain row numbers link the three, so the list must stay
 * unchanged from the picking to the posting. Lines arrive as cell text, and quantities and amounts
 * are parsed anew at each use with the readers of ReturnGrid. Nothing is kept between calls, and
 * of Check's tests Post repeats only the one for an empty list.
 */
#include "creditmemo/CreditMemoProcessing.h"

#include "creditmemo/ReturnGrid.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/MsgBox.h"
#include "receipts/commands/CommandValues.h"
#include "receipts/commands/StockCard.h"
#include "receipts/commands/StoredProcs.h"

#include <algorithm>
#include <cmath>

namespace creditmemo {

namespace {

// The callers read this answer in opposite ways: no row means "not cancelled" for a receipt, but
// "unknown collector" for an employee number.
bool NoRow(db::Connection connection, const QString& text) {
    db::Recordset rs = connection.Execute(text);
    const bool none = rs.Eof();
    rs.Close();
    return none;
}

// A column beyond the end of a short row reads as empty text instead of running out of range.
QString Cell(const QStringList& row, int column) { return row.value(column); }
rt::Currency Magnitude(rt::Currency value) { return value < rt::Currency() ? -value : value; }
// A text value between apostrophes, an apostrophe inside doubled.
QString Q(const QString& text) { return db::Escape(text); }

// Tells a blank or lettered cell from a real zero, which CellNumber cannot do because it gives 0
// for both. Check needs the difference so that an emptied amount is refused and not posted as
// nothing. Thousands commas are dropped first, so "1,250.00" passes.
bool IsNumberText(const QString& text) {
    QString t = text.trimmed();
    t.remove(u',');
    bool ok = false;
    t.toDouble(&ok);
    return ok;
}

}  // namespace

// The results are grid row numbers starting at 1, so every user of them reads rows[r - 1]. The
// highlighted row goes through the same filter as the rest: without an OR number, or with the
// heading text in its place, it gives an empty list, which Check then refuses.
std::vector<int> CreditMemoProcessing::RowsToPost(const CreditMemoInput& in, bool all, int currentRow) {
    std::vector<int> rows;
    for (int r = 1; r <= int(in.rows.size()); ++r) {
        if (!all && r != currentRow) continue;
        const QString number = Cell(in.rows[std::size_t(r - 1)], colORNumber);
        if (number.isEmpty() || number == QLatin1String("OR #")) continue;
        rows.push_back(r);
    }
    return rows;
}

QString CreditMemoProcessing::CancelledReceiptCommand(const QString& number) {
    return QStringLiteral("Select * from Billing..tbCashOrMaster") + QStringLiteral(" where RefNum = ") + db::Quote(number) +
           QStringLiteral(" and isnull(Status,'') = 'C'");
}

// The condition on y.AdviseNo drops the unmatched rows of the left join, so only receipts tied to
// this advise remain. One cancelled receipt among several is enough to return a row, and a null
// status counts as not cancelled.
QString CreditMemoProcessing::CancelledAdviseCommand(const QString& adviseNumber) {
    return QStringLiteral("Select * from Billing..tbCashOrMaster z ") + QStringLiteral(" left join Billing..tbCashCreditAdvise y") +
           QStringLiteral(" on z.RefNum = y.ORNumber") + QStringLiteral(" where y.AdviseNo = ") + db::Quote(adviseNumber) +
           QStringLiteral(" and isnull(z.Status,'') = 'C'");
}

bool CreditMemoProcessing::IsOrNotCancelled(db::Connection connection, const QString& number) {
    return NoRow(connection, CancelledReceiptCommand(number));
}

bool CreditMemoProcessing::IsAdviseOrNotCancelled(db::Connection connection, const QString& adviseNumber) {
    return NoRow(connection, CancelledAdviseCommand(adviseNumber));
}

QString CreditMemoProcessing::CollectorCommand(const QString& collectorID) {
    return QStringLiteral("Select * from Password..tbPasswordMain where EmployeeID = ") + db::Quote(collectorID);
}

// Stops at the first refusal, so the order of the tests decides which message the user sees. Each
// number in `rows` must lie between 1 and the size of in.rows, as RowsToPost gives them, because
// the cells are read without a range test.
Refusal CreditMemoProcessing::Check(const CreditMemoInput& in, const std::vector<int>& rows, db::Connection lookups,
                                    const QString& rights) {
    const QString number = in.number.trimmed();
    // The prefixes are matched in capitals only. A number with neither prefix skips the two
    // document look-ups and is judged by the receipts of its lines alone.
    const bool receipt = number.startsWith(QLatin1String("OR"));
    const bool advise = number.startsWith(QLatin1String("PH"));
    // The cancelled document: a receipt, or the receipt behind an advise; the receipts of the
    // lines themselves as well, whichever button.
    bool cancelled = (receipt && !IsOrNotCancelled(lookups, in.number)) ||
                     (advise && !IsAdviseOrNotCancelled(lookups, in.number));
    // Once one cancelled receipt is found the remaining rows cost no further look-up. Until then
    // each row asks for itself, even when several share a receipt.
    for (int r : rows)
        cancelled = cancelled || !IsOrNotCancelled(lookups, Cell(in.rows[std::size_t(r - 1)], colORNumber).trimmed());
    if (cancelled)
        return {QStringLiteral("Sorry you are not allowed to Credit Memo. ORNumber has been Cancelled."),
                QStringLiteral("Message Alert!"), ui::vbCritical};
    if (in.deposit.enabled) {
        if (in.deposit.idNum.isEmpty() || in.deposit.patientName.isEmpty() || in.deposit.idNum.trimmed().isEmpty())
            return {QStringLiteral("Please select the desired patient you wanted to apply the deposit."),
                    QStringLiteral("MESSAGE"), ui::vbInformation};
    } else {
        // Only an ID and a name that are both blank are refused here. A name without an ID goes on
        // to the look-up below, which then searches for an empty EmployeeID.
        const QString id = in.collectorID.trimmed();
        if (id.isEmpty() && in.collectorName.trimmed().isEmpty())
            return {QStringLiteral("Please select the cashier on-duty."), QStringLiteral("IMPORTANT"), ui::vbInformation,
                    Refusal::Box::Collector};
        // Every posting names the collector's shift.
        if (in.shiftText.trimmed().isEmpty() || in.shiftNumber.isEmpty())
            return {QStringLiteral("Please indicate the cashier's shift."), QStringLiteral("IMPORTANT"), ui::vbInformation,
                    Refusal::Box::Shift};
        if (NoRow(lookups, CollectorCommand(id)))
            return {QStringLiteral("The entered EmployeeID doesn't exists."), QStringLiteral("IMPORTANT"),
                    ui::vbInformation, Refusal::Box::Collector};
    }
    if (receipt && !rights.contains(u'S'))
        return {QStringLiteral("Sorry you are not authorized to process Credit Memo Advise!"), QString(), ui::vbInformation};
    if (rows.empty())
        return {QStringLiteral("Please Highlight the desired item to Process."), QStringLiteral("MESSAGE"), ui::vbInformation};
    for (int r : rows) {
        const QStringList& row = in.rows[std::size_t(r - 1)];
        const double quantity = CellNumber(Cell(row, colQtyRet));
        const QString item = Cell(row, colItem).trimmed();
        // A blank or lettered quantity reads as 0 and falls to the lower bound, and the comparison
        // with the floor stops fractions: 2.5 differs from 2. With 5 issued, 5 passes and 6 is
        // refused.
        if (quantity < 1 || quantity > 32767 || quantity != std::floor(quantity) ||
            quantity > CellNumber(Cell(row, colQtyRec)))
            return {QStringLiteral("INVALID ENTRY. THE QUANTITY TO RETURN OF ") + item +
                        QStringLiteral(" MUST BE A WHOLE NUMBER FROM 1 UP TO THE QUANTITY ISSUED."),
                    QStringLiteral("MESSAGE"), ui::vbInformation};
        // The amount before discount is not tested because no command sends that cell: the
        // pharmacy stock card rebuilds it from the net and the discount.
        if (!IsNumberText(Cell(row, colDiscount)) || !IsNumberText(Cell(row, colNet)))
            return {QStringLiteral("INVALID ENTRY. THE AMOUNTS OF ") + item + QStringLiteral(" ARE NOT NUMBERS."),
                    QStringLiteral("MESSAGE"), ui::vbInformation};
    }
    // A deposit is booked only for an amount.
    if (in.deposit.enabled)
        for (const Deposit& d : Deposits(in, rows))
            if (d.amount <= rt::Currency())
                return {QStringLiteral("The items returned on ") + d.receipt +
                            QStringLiteral(" have no amount to apply as a deposit."),
                        QStringLiteral("MESSAGE"), ui::vbInformation};
    // An empty Refusal converts to false, which tells the caller that nothing stands in the way.
    return {};
}

QString CreditMemoProcessing::DepositNumber(const QString& receipt) {
    QString number = receipt.trimmed();
    // "OR1523" becomes "RP1523". The match is case-sensitive, so a number in small letters would
    // keep its own prefix.
    number.replace(QLatin1String("OR"), QLatin1String("RP"), Qt::CaseSensitive);
    return number;
}

std::vector<Deposit> CreditMemoProcessing::Deposits(const CreditMemoInput& in, const std::vector<int>& rows) {
    std::vector<Deposit> out;
    for (int r : rows) {
        const QStringList& row = in.rows[std::size_t(r - 1)];
        const QString receipt = Cell(row, colORNumber).trimmed();
        // A linear search keeps the receipts in the order they first appear. Nets of 100.00 on
        // OR1, 50.00 on OR2 and 25.00 on OR1 give two deposits, OR1 with 125.00 and OR2 with
        // 50.00.
        auto it = std::find_if(out.begin(), out.end(), [&](const Deposit& d) { return d.receipt == receipt; });
        // The iterator is taken from insert because growing the vector can invalidate the old one.
        if (it == out.end()) it = out.insert(out.end(), Deposit{receipt, DepositNumber(receipt), rt::Currency()});
        it->amount += CellAmount(Cell(row, colNet));
    }
    return out;
}

// Only reports the receipts and refuses nothing itself. A line without an ID number is not counted
// as another patient's, and IDs differing only in letter case are the same patient.
QStringList CreditMemoProcessing::OtherPatientReceipts(const CreditMemoInput& in, const std::vector<int>& rows) {
    QStringList out;
    const QString patient = in.deposit.idNum.trimmed();
    for (int r : rows) {
        const QStringList& row = in.rows[std::size_t(r - 1)];
        const QString id = Cell(row, colIDNum).trimmed();
        const QString receipt = Cell(row, colORNumber).trimmed();
        if (!id.isEmpty() && id.compare(patient, Qt::CaseInsensitive) != 0 && !out.contains(receipt)) out << receipt;
    }
    return out;
}

// Expects what Check has already ensured for a deposit: a patient with an ID and a name, and an
// amount above zero.
QString CreditMemoProcessing::DepositCommand(const DepositTarget& patient, const Deposit& deposit,
                                             const QString& document, const QString& employeeCode,
                                             const QDate& collectionDate) {
    const QString id = patient.idNum.trimmed();
    StoredProcs::PaymentDiscountValues v;
    v.PaymentFrom = patient.patientName;
    v.Amount = deposit.amount;
    v.UserID = employeeCode;
    v.DrCr = QStringLiteral("C");
    v.TransDate = collectionDate.toString(QStringLiteral("MM/dd/yyyy"));
    v.PayorID = id;
    v.Code = QStringLiteral("RP");
    // The patient type comes from the form of the ID alone: one that reads as a number sends "I",
    // any other sends "O".
    v.PatientType = rt::IsNumeric(id) ? QStringLiteral("I") : QStringLiteral("O");
    v.RefNum = deposit.number;
    v.Quantity = 0;
    v.NetAmount = rt::Currency();
    v.IDNum = id;
    v.WTaxFlag = QStringLiteral("N");
    v.PFFlag = QStringLiteral("N");
    // The same receipt can be returned in several runs, each giving the same "RP" number, so the
    // credit memo's number is what keeps those deposits apart.
    v.Reserved30 = document;
    v.DebitDeposit = false;
    return StoredProcs::BuildSavePaymentDiscountCommand(v);
}

QString CreditMemoProcessing::PharmaStockCardCommand(const QStringList& row, const QString& document) {
    // This command takes magnitudes: the signs of quantity, discount and net are dropped. The
    // amount before discount is their sum, so a net of 90.00 with a discount of 10.00 is sent as
    // 100.00, 10.00 and 90.00.
    const double quantity = std::abs(CellNumber(Cell(row, colQtyRet)));
    const rt::Currency discount = Magnitude(CellAmount(Cell(row, colDiscount)));
    const rt::Currency net = Magnitude(CellAmount(Cell(row, colNet)));
    return QStringLiteral("Billing..spCash_SaveTotbPharmaCardStockcard '', '") + Q(Cell(row, colItem)) +
           QStringLiteral("', '") + Q(Cell(row, colORNumber)) + QStringLiteral("', ") + rt::NumberText(quantity) +
           QStringLiteral(", '', ") + CommandValues::Amount(net + discount) + QStringLiteral(", ") +
           CommandValues::Amount(discount) + QStringLiteral(", ") + CommandValues::Amount(net) +
           QStringLiteral(", 0, 'CM', '") +
           Q(document) + QLatin1Char('\'');
}

// The values are matched by position, so a value added, dropped or moved here shifts the meaning
// of all that follow. Text cells pass through the escaping helper `v`, which keeps an apostrophe
// in a description or code from ending the value early.
QString CreditMemoProcessing::LineCommand(const QStringList& row, const LineContext& c, bool lowerCase) {
    auto v = [&](int column) { return Q(Cell(row, column)); };
    const QString dateText = Cell(row, colReportDate);
    // A report date that cannot be read as a date is replaced by the server's date, so the command
    // still carries a valid one.
    const QDateTime reportDate = rt::IsDate(dateText) ? rt::ToDate(dateText) : c.serverDate;
    // The VAT goes bare: an empty or unreadable cell is sent as 0, never as a broken command.
    const QString vtax = rt::NumberText(CellNumber(Cell(row, colVTax)));
    const double quantity = std::abs(CellNumber(Cell(row, colQtyRet)));
    // Unlike the quantity, the net keeps its sign here.
    const rt::Currency net = CellAmount(Cell(row, colNet));
    const QString sep = QStringLiteral("', '");
    return (lowerCase ? QStringLiteral("billing") : QStringLiteral("Billing")) +
           QStringLiteral("..spCash_ProcessCMAdvise '") + v(colRevenue) + sep + Q(c.document) + sep + v(colIDNum) + sep +
           v(colHospNum) + sep + CommandValues::Amount(net) + sep + Q(c.employeeCode) + sep + v(colDrCr) + sep +
           v(colTransType) + sep + v(colARCode) + sep + v(colRoom) + sep + v(colDiscRevenue) + sep +
           Q(corrections::GeneralDateText(reportDate)) + sep + v(colPxType) + QStringLiteral("','") + v(colItem) +
           QStringLiteral("','") + v(colDocID) + QStringLiteral("','") + v(colChargeSlip) + sep + v(colTax) + sep +
           v(colPFTaken) + QStringLiteral("', ") + vtax + QStringLiteral(", '") + v(colAccount) + QStringLiteral("','") +
           v(colCashID) + QStringLiteral("','") + v(colReserved) + QStringLiteral("', ") + rt::NumberText(quantity) +
           QStringLiteral(", '") + c.collectionDate.toString(QStringLiteral("MM/dd/yyyy")) + sep + Q(c.currentShift) +
           sep + v(colORNumber) +
           (c.depositForm ? QStringLiteral("'")
                          : sep + Q(c.collectorID.trimmed()) + sep + Q(c.collectorShift) + QLatin1Char('\''));
}

// The counter holds the next free number: 871 becomes 872 and the document is "CM871". A null
// counts as 1, so it becomes 2 and number 1 is taken. The update and the read must share one
// transaction, or another desk could advance the counter between them and both would take the same
// number.
QString CreditMemoProcessing::TakeDocumentNumber(db::Connection& save, bool refundVoucher) {
    const QString column = refundVoucher ? QStringLiteral("RVNumber") : QStringLiteral("CMNumber");
    // The write comes first, so a second desk waits for this transaction before it reads.
    save.Execute(QStringLiteral("update Billing..tbAssessmentNum set ") + column + QStringLiteral(" = isnull(") + column +
                 QStringLiteral(", 1) + 1"));
    db::Recordset rs = save.Execute(QStringLiteral("Select * from Billing..tbAssessmentNum"));
    qint64 taken = 1;
    // With no counter row the update above changed nothing. The row is created with the used
    // counter at 2, since number 1 is taken now, and the other still at 1.
    if (rs.Eof()) {
        rs.Close();
        save.Execute(QStringLiteral("insert into Billing..tbAssessmentNum (RVNumber, CMNumber) values (") +
                     (refundVoucher ? QStringLiteral("2, 1)") : QStringLiteral("1, 2)")));
    } else {
        taken = qint64(rs.Number(column)) - 1;
        rs.Close();
    }
    return (refundVoucher ? QStringLiteral("RV") : QStringLiteral("CM")) + QString::number(taken);
}

// The document, total and deposits are declared outside the transaction's function so that they
// outlive it and can be reported when the commit itself fails.
CreditMemoProcessing::Outcome CreditMemoProcessing::Post(const Posting& p, db::Connection own) {
    Outcome out;
    QString document;
    rt::Currency total;
    std::vector<Deposit> deposits;
    const corrections::CorrectionOutcome result =
        corrections::RunCorrection(own, [&](db::Connection& save, corrections::CorrectionOutcome& numbered) {
            // Nothing to return takes no document number.
            if (p.rows.empty())
                throw db::DbError(50000, QStringLiteral("Credit Memo"), QStringLiteral("There are no returned items to process."));
            const bool deposit = p.input.deposit.enabled;
            // A deposit is always booked under a credit memo.
            document = TakeDocumentNumber(save, p.input.refundVoucher && !deposit);
            numbered.newNumber = document;  // its read-back's key, in its pending record
            // Built only after the number is taken, because every line carries it. The order of
            // these values must follow the members of LineContext.
            LineContext context{document,           p.employeeCode,           p.collectionDate, p.currentShift,
                                p.input.collectorID, p.input.shiftNumber, p.serverDate, deposit};
            for (int r : p.rows) {
                const QStringList& row = p.input.rows[std::size_t(r - 1)];
                // Without a look-up function, or with no location for the revenue, both stock
                // cards are skipped, but the credit-memo line is still posted.
                const QString location = p.revenueLocation ? p.revenueLocation(Cell(row, colRevenue)) : QString();
                const double quantity = std::abs(CellNumber(Cell(row, colQtyRet)));
                const rt::Currency net = CellAmount(Cell(row, colNet));
                if (!location.isEmpty()) {
                    // Quantity and net go in negated, which marks the movement as a return: 3
                    // items worth 450.00 are sent as -3 and -450.00.
                    save.Execute(StockCard::BuildSaveToStockCardCommand(
                        Cell(row, colRevenue), Cell(row, colItem), document, -quantity, -net, p.employeeCode, location,
                        QString(), QStringLiteral("CASH"), false, Cell(row, colChargeSlip), rt::Currency(), p.serverDate,
                        p.employeeCode, save));
                    save.Execute(PharmaStockCardCommand(row, document));
                }
                save.Execute(LineCommand(row, context, p.individual));
                total += net;
            }
            // The deposits go with the lines: on this connection, inside this transaction.
            if (deposit) {
                deposits = Deposits(p.input, p.rows);
                for (const Deposit& d : deposits)
                    save.Execute(DepositCommand(p.input.deposit, d, document, p.employeeCode, p.collectionDate));
            }
        });
    out.committed = result.committed;
    out.error = result.error;
    out.failedAtCommit = result.failedAtCommit;
    // After an earlier failure the number was rolled back with the counter, so it is left out of
    // the outcome and cannot be shown as a document that exists.
    if (out.committed || out.failedAtCommit) {
        out.document = document;
        out.total = total;
        out.deposits = deposits;
    }
    return out;
}

bool CreditMemoProcessing::DocumentOnFile(db::Connection connection, const QString& document) {
    return corrections::DocumentOnFile(connection, document);
}

QString CreditMemoProcessing::DoneMessage() { return QStringLiteral("Credit Memo Advise has been processed."); }

}  // namespace creditmemo
