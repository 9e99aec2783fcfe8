/*
 * Collects the detail lines of one receipt in memory, writes them as rows of a per-user print
 * table, and opens a report document over them. AddDetail fills lines_, SaveBuffer turns it into
 * rows and keeps a copy in writtenRows_, and PrepareReceipt compares the marks of that copy with
 * header_ before it opens the document and hands over its values. Connect has to come before
 * SaveBuffer, since the rows go out on the connection it keeps, and it also clears what the user's
 * previous job left in the table. The principal summary takes a separate path: it reads its
 * figures from a stored procedure and opens its own document, without lines_ or the print table.
 */
#include "receipts/printing/clsReceiptPrinting.h"

#include "receipts/ORStyles.h"
#include "receipts/commands/CommandValues.h"
#include "receipts/printing/ReceiptDocumentChoice.h"
#include "receipts/printing/ReceiptShareSource.h"

#include "receipts/commands/CommandBuilders.h"
#include "common/SharedHelpers.h"
#include "reports/viewers/ReportHelpers.h"
#include "session/Session.h"

#include "platform/db/Command.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/WaitCursor.h"

#include "reports/viewers/frmReport.h"

#include <algorithm>
#include <set>

namespace {

// Empty when the session has no current user; the statements built from it then carry an empty
// user code instead of failing here.
QString CurrentEmployeeCode() {
    return session::Current().CurrentUser ? session::Current().CurrentUser->EmployeeCode() : QString();
}

// The user component's connection; the shared connection when there is no component.
db::Connection PrintingConnection() {
    return session::Current().CurrentUser ? session::Current().CurrentUser->SQLConnection() : session::Current().Db;
}

// Decides whether PrepareReceipt takes the receipt's date and account from its master row. At
// other sites the caller's date stands and the account stays empty.
bool IsSiteWithMasterRead() { return session::Current().site.IsNewAssessmentMode(); }

}  // namespace

clsReceiptPrinting::clsReceiptPrinting() {
    // Because of this entry the first line that AddDetail appends gets index 1, and SaveBuffer
    // uses the index as the line number. Removing it would shift the line numbers and the default
    // payment rows by one.
    lines_.emplace_back();  // the empty starting line, index 0
}

clsReceiptPrinting::~clsReceiptPrinting() = default;

void clsReceiptPrinting::SetHeader(const ReceiptHeader& header) {
    header_ = header;
    // Must follow the copy: the assignment above brings in the payor with its apostrophes, and
    // this call replaces it with the converted text.
    SetPayor(header.Payor);
}

void clsReceiptPrinting::SetPayor(const QString& v) { header_.Payor = CommandValues::Backquoted(v); }

void clsReceiptPrinting::Connect(const db::Connection& connection) {
    connection_ = connection;
    // Rows are kept per user, not per receipt, so connecting a second job for the same user also
    // removes the rows of the first. The code comes from the session because the header values,
    // UserID among them, may be set only after connecting.
    connection_.Execute(QStringLiteral("delete from BILLING..tbCashDumpOR where userid = ") +
                        db::Quote(CurrentEmployeeCode()));
}

// Looks for a matching line from index 0 upwards and appends a new one only when none matches. For
// example, two calls with the same code, reference and group key, for 100 and 50, leave one line
// of 150 that has the quantity, description and discounts of the first call and the payment rows
// of both.
void clsReceiptPrinting::AddDetail(const QString& ItemCode, const QString& Reference,
                                   const QString& Description, rt::Currency Amount,
                                   const QString& ReceiptNo, double Quantity,
                                   rt::Currency LineDiscount, const QString& GroupKey,
                                   rt::Currency ManuDiscount, rt::Currency CashPrice,
                                   rt::Currency DiscountRate, int paymentRow) {
    // With this site setting on, the group key plays no part in matching, so items of different
    // groups share a line when code and reference agree.
    const bool byCodeOnly = session::Current().site.IsNotAllowORPrintDetailed;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        ReceiptPrintLine& line = lines_[i];
        if (line.ItemCode != ItemCode || line.Reference != Reference) continue;
        if (!byCodeOnly && line.GroupKey != GroupKey) continue;
        line.Amount += Amount;
        // Without a payment row from the caller, the index of the line merged into stands in for
        // it, so a merge adds no row beyond that line's own number.
        const int row = paymentRow == kRowOfLine ? int(i) : paymentRow;
        // A payment row is listed once per line, however many details from it are merged here.
        if (std::find(line.PaymentRows.begin(), line.PaymentRows.end(), row) == line.PaymentRows.end())
            line.PaymentRows.push_back(row);
        return;
    }
    ReceiptPrintLine line;
    line.ItemCode = ItemCode;
    line.Reference = Reference;
    line.Description = Description;
    line.Amount = Amount;
    line.ReceiptNo = ReceiptNo;
    line.Quantity = Quantity;
    line.LineDiscount = LineDiscount;
    line.GroupKey = GroupKey;
    line.ManuDiscount = ManuDiscount;
    line.CashPrice = CashPrice;
    line.DiscountRate = DiscountRate;
    // The size before the push is the index the new line is about to get. With only the starting
    // line present it is 1, so the first detail defaults to payment row 1.
    line.PaymentRows.push_back(paymentRow == kRowOfLine ? int(lines_.size()) : paymentRow);
    lines_.push_back(std::move(line));
}

// Works in two passes because each row carries the words of the whole receipt's total, which is
// known only after the last line has been added up.
void clsReceiptPrinting::SaveBuffer() {
    // First pass: the total, and the shares of the lines of an in-patient receipt. A payment
    // line's shares go once, with the first written print line made from it.
    rt::Currency total;
    std::vector<rt::Currency> hospitalShare(lines_.size());
    std::vector<rt::Currency> doctorShareTax(lines_.size());
    std::set<int> rowsGiven;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const ReceiptPrintLine& line = lines_[i];
        // Skipped before its payment rows are claimed, so a later line from the same row can still
        // receive the shares. The test is for exactly 0: a negative line is written and lowers the
        // total.
        if (line.Amount == rt::Currency()) continue;
        total += line.Amount;
        // Without a share source the code is empty and fails the "IN" test below, which keeps the
        // null pointer from being used further down.
        const QString paymentCode = shareSource_ ? shareSource_->PaymentCodeText() : QString();
        // The line's amount is already in the total here; only its shares stay 0, either because
        // its receipt number starts with "PR" or because the payment code does not start with
        // "IN".
        if (line.ReceiptNo.startsWith(QLatin1String("PR")) || !paymentCode.startsWith(QLatin1String("IN")))
            continue;
        for (int row : line.PaymentRows) {
            // The row is marked as given before its shares are read, so a row for which the source
            // returns false is not asked for again by a later line.
            if (!rowsGiven.insert(row).second) continue;
            rt::Currency hospital;
            rt::Currency doctor;
            if (!shareSource_->PaymentLineShares(row, &hospital, &doctor)) continue;
            hospitalShare[i] += hospital;
            doctorShareTax[i] += doctor;
        }
    }
    bufferTotal_ = total;
    bufferWords_ = ORStyles::AmountInWords(total);

    // Second pass: one print-table row per line whose amount is not 0.
    std::vector<DumpTableArgs> rows;
    const bool q4to = session::Current().site.PrintsReceiptItemID();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const ReceiptPrintLine& line = lines_[i];
        if (line.Amount == rt::Currency()) continue;
        DumpTableArgs a;
        a.UserID = header_.UserID;
        a.LineNumber = static_cast<short>(i);
        a.ItemCode = q4to ? header_.ItemID : line.ItemCode;
        a.Description = line.Description;
        a.Quantity = CommandValues::Fixed2(line.Quantity);
        a.Amount = CommandValues::Fixed2(line.Amount);
        a.ReceiptNumber = line.ReceiptNo;
        a.AmountInWords = bufferWords_;
        a.CashMark = header_.CashMode;
        a.CheckMark = header_.CheckMode;
        a.CardMark = header_.CreditCardMode;
        a.Reference = line.Reference;
        a.Discount = CommandValues::Fixed2(line.LineDiscount);
        a.ManualDiscount = line.ManuDiscount;
        a.CashPrice = line.CashPrice;
        a.DiscountRate = line.DiscountRate;
        a.HospitalShare = hospitalShare[i];
        a.DoctorShareTax = doctorShareTax[i];
        a.PWDID = header_.PWDID;
        rows.push_back(std::move(a));
    }
    // Runs before the copy and the marks are stored. If a row fails, the exception leaves
    // bufferWritten_, writtenRows_ and the written marks as they were before this call.
    RunRows(rows, true);
    writtenRows_ = std::move(rows);
    bufferWritten_ = true;
    // The marks the rows now carry in the table, which RewriteIfMarksChanged compares with the
    // header at print time. A further header value copied into the rows that may change after
    // saving needs its own entry here, in that comparison and in the update of the rows.
    writtenCashMode_ = header_.CashMode;
    writtenCheckMode_ = header_.CheckMode;
    writtenCardMode_ = header_.CreditCardMode;
    writtenPWDID_ = header_.PWDID;
}

// Shared by the first write and the rewrite. The rewrite passes false for withReprintLog, so
// correcting the marks adds no further log entries for the same receipt.
void clsReceiptPrinting::RunRows(const std::vector<DumpTableArgs>& rows, bool withReprintLog) {
    const bool q4to = session::Current().site.PrintsReceiptItemID();
    for (const DumpTableArgs& a : rows) {
        connection_.Execute(BuildSaveDumpTableCommand(a));
        if (q4to && withReprintLog) {
            // Executed once per row, not once per receipt, and on the user component's connection
            // instead of the job's own connection_.
            PrintingConnection().Execute(QStringLiteral("Billing..spCash_SaveChargeSlipReprinting ") +
                                     db::Quote(header_.ReceiptNum) + QStringLiteral(", ") +
                                     db::Quote(CurrentEmployeeCode()));
        }
    }
}

// The save routines set the cash, check and card marks (and the receipt's PWD ID) after the
// rows are written; the receipt must print those of its own payment, so rows written with
// others are written again with the current ones, all of them or none.
void clsReceiptPrinting::RewriteIfMarksChanged() {
    // Jobs that print without having saved lines, such as a reprint, have no rows to correct and
    // leave the table untouched.
    if (!bufferWritten_) return;
    // Only these four values cause a rewrite. A change to another header value after SaveBuffer,
    // such as ItemID, does not reach the rows.
    if (writtenCashMode_ == header_.CashMode && writtenCheckMode_ == header_.CheckMode &&
        writtenCardMode_ == header_.CreditCardMode && writtenPWDID_ == header_.PWDID)
        return;
    // Changes the copy in memory only. The amounts, shares and words stay as SaveBuffer worked
    // them out, so the share source is not asked again and may already be gone.
    for (DumpTableArgs& a : writtenRows_) {
        a.CashMark = header_.CashMode;
        a.CheckMark = header_.CheckMode;
        a.CardMark = header_.CreditCardMode;
        a.PWDID = header_.PWDID;
    }
    // One step: a failure part-way leaves the rows as they were written before.
    connection_.BeginTrans();
    try {
        // The rows were written under the UserID the header had at SaveBuffer. It must be
        // unchanged here, or the delete misses them and the rewrite adds a second set.
        connection_.Execute(QStringLiteral("delete from BILLING..tbCashDumpOR where userid = ") +
                            db::Quote(header_.UserID));
        RunRows(writtenRows_, false);
        connection_.CommitTrans();
    } catch (...) {
        // An error of the rollback itself is swallowed so that the throw below passes on the
        // original one, which tells why the rewrite failed.
        try {
            connection_.RollbackTrans();
        } catch (...) {
        }
        throw;
    }
    // Reached only after the commit. When the rewrite fails, the old marks stay recorded, so the
    // next attempt to print sees the difference and tries again.
    writtenCashMode_ = header_.CashMode;
    writtenCheckMode_ = header_.CheckMode;
    writtenCardMode_ = header_.CreditCardMode;
    writtenPWDID_ = header_.PWDID;
}

// Depends only on the session's site and the header values copied here, not on the lines or the
// database, so it can be called before anything is saved.
QString clsReceiptPrinting::ChooseDocument() const {
    ReceiptDocumentChoice choice;
    choice.Site = session::Current().site;
    choice.ORType = header_.ORType;
    choice.PaymentType = header_.PaymentType;
    choice.RevenueID = header_.RevenueID;
    choice.DiscountCode = header_.DiscountCode;
    choice.isPharma = header_.isPharma;
    choice.Reprint = header_.Reprint;
    return choice.DocumentName();
}

QString clsReceiptPrinting::GetDiscountType(const QString& receiptNumber) const {
    db::Recordset rs;
    rs.Open(QStringLiteral("Select isnull(Discounttype,'') as Discounttype ") +
                QStringLiteral(" From Billing..tbcashcommunication ") +
                QStringLiteral(" Where refnum = ") + db::Quote(receiptNumber),
            session::Current().Db, db::CursorType::Static, db::LockType::ReadOnly);
    // No row and a recorded null both come back as empty text: the first is handled here, the
    // second by isnull in the query.
    if (rs.Eof()) return QString();
    return rs.Text(QStringLiteral("Discounttype"));
}

QString clsReceiptPrinting::GetCAddress(const QString& accountNumber) const {
    db::Recordset rs;
    // The left join keeps a company whose zip code has no match, but joining text to a null town
    // gives null in SQL, so the street is not returned on its own.
    rs.Open(QStringLiteral("Select HouseStreet + ', ' + b.Town  as Address ") +
                QStringLiteral(" from BUILD_FILE..tbCoCompany a ") +
                QStringLiteral(" left join BUILD_FILE..tbcoAddress b ") +
                QStringLiteral(" on a.ZipCode = b.ZipCode ") +
                QStringLiteral(" Where AccountNum = ") + db::Quote(accountNumber),
            session::Current().Db, db::CursorType::Static, db::LockType::ReadOnly);
    if (rs.Eof()) return QString();
    return rs.Text(QStringLiteral("Address"));
}

rt::Currency clsReceiptPrinting::DebitCardPaid(const QString& receiptNumber) const {
    // The receipt's payment from a patient's debit card: its movement off the card.
    db::Recordset rs = session::Current().Db.Execute(
        QStringLiteral("select isnull(sum(Amount), 0) as Paid from Billing..tbCashDebitDeposit where RefNum = ") +
        db::Quote(receiptNumber) + QStringLiteral(" and RevenueID = 'PY' and Amount < 0"));
    // Movements off the card are stored as negative amounts, so the sum is turned round: -300 and
    // -200 give 500 paid.
    return rs.Eof() ? rt::Currency() : -rt::CCur(rs.Number(QStringLiteral("Paid")));
}

clsReceiptPrinting::AppliedReceipts clsReceiptPrinting::TemporaryReceiptsApplied(const QString& receiptNumber) const {
    AppliedReceipts applied;
    // The inner join leaves out an applied receipt that has no master row, both from the list of
    // numbers and from the sums, so the two always describe the same receipts.
    db::Recordset rs = session::Current().Db.Execute(
        QStringLiteral("select a.PRNumber, isnull(p.CashAmount, 0) as CashAmount, isnull(p.CheckAmount, 0) as CheckAmount, "
                       "isnull(p.CardAmount, 0) as CardAmount, isnull(p.Amount, 0) as Amount "
                       "from Billing..tbCashCancelledPR a join Billing..tbCashORMaster p on p.RefNum = a.PRNumber "
                       "where a.RefNum = ") +
        db::Quote(receiptNumber) + QStringLiteral(" order by a.PRNumber"));
    QStringList numbers;
    for (; !rs.Eof(); rs.MoveNext()) {
        numbers << rs.Text(QStringLiteral("PRNumber")).trimmed();
        applied.cash += rt::CCur(rs.Number(QStringLiteral("CashAmount")));
        applied.check += rt::CCur(rs.Number(QStringLiteral("CheckAmount")));
        applied.card += rt::CCur(rs.Number(QStringLiteral("CardAmount")));
        applied.total += rt::CCur(rs.Number(QStringLiteral("Amount")));
    }
    applied.numbers = numbers.join(QStringLiteral(", "));
    return applied;
}

// The order matters: the print rows are corrected first, then the missing header values are filled
// in, and only then is the document opened, because the texts and subreport values set at the end
// go to the report that is current by that time.
QString clsReceiptPrinting::PrepareReceipt() {
    RewriteIfMarksChanged();

    QString accountId;
    if (IsSiteWithMasterRead()) {
        db::Recordset rs = session::Current().Db.Execute(
            QStringLiteral("Select top 1 transdate as TransDate,IDNum as IDNum from "
                           "Billing..tbCashORMaster where refnum =  ") +
            db::Quote(header_.ReceiptNum));
        // A receipt without its master row keeps the date its caller set.
        if (!rs.Eof()) {
            // A null date blanks the one the caller set, a valid date is written in the
            // workstation's form, and a value that does not read as a date is passed on as its
            // text.
            const db::Field date = rs.Fields(QStringLiteral("TransDate"));
            header_.TransDate = date.IsNull() ? QString()
                         : date.Date().isValid() ? CommandValues::DateText(date.Date())
                                                 : date.Text();
            accountId = rs.Text(QStringLiteral("IDNum"));
        }
    }

    ui::WaitCursor wait;
    const QString document = ChooseDocument();
    const QString discountType = GetDiscountType(header_.ReceiptNum);
    // An address set by the caller wins. The one found is kept in the header, so preparing the
    // same job again does not look it up a second time. At sites that skip the master read the
    // lookup runs with an empty account.
    if (header_.Address.isEmpty()) header_.Address = GetCAddress(accountId);

    const ReceiptHeader& h = header_;
    // The values carry no names, so their order is what ties them to the document's parameters.
    // Inserting or moving one here shifts the values after it.
    const std::vector<db::Variant> values = {
        h.ReceiptNum,    h.RoomID,         h.Hospnum,                h.Payor,                   h.Address,
        h.TotalAmount.ToDouble(),          h.Cashier,                h.Company,                 h.DcrDate,
        h.PaymentOf,     h.CheckerID,      h.AssessUserID,           h.UserID,                  h.AssessNum,
        h.Particulars,   h.Bank,           h.CheckNo,                h.CheckAmount.ToDouble(),  h.Card,
        h.ApprovalNumber, h.CardAmount.ToDouble(), h.TransDate,      h.CashTendered.ToDouble(),
        h.ChangeAmount.ToDouble(),         h.CashAmount.ToDouble(),  discountType,
        h.TIN,           h.Business,       h.PWDID,                  accountId};
    OpenReportNoExport(QStringLiteral("Billing"), session::Current().ReportFolder + document, values);
    // The total in words for a document that prints lines not taken from the print table
    // (a reprint prints the receipt's saved lines).
    session::Current().CurrentReport->SetText(QStringLiteral("AmountInWords"), ORStyles::AmountInWords(header_.TotalAmount));
    // Each mode of payment as the drawer took it with this receipt; the temporary receipts
    // applied on a line of their own, by number (their money was taken on them).
    const AppliedReceipts applied = TemporaryReceiptsApplied(h.ReceiptNum);
    // For example, a receipt with a cash part of 1000, of which 400 was taken earlier on temporary
    // receipts, shows 600 as cash. The main document above still gets the full 1000.
    const auto taken = [](rt::Currency part, rt::Currency carried) { return (part - carried).RoundedToCents().ToDouble(); };
    // Also matched by position. The receipt's full total is passed along with the reduced parts,
    // and the applied total and numbers at the end account for the difference.
    SetSubreportParams(QStringLiteral("PaymentSummary"),
                       {taken(h.CashAmount, applied.cash), taken(h.CheckAmount, applied.check), h.CheckNo,
                        h.TotalAmount.ToDouble(), h.Card, h.ApprovalNumber, taken(h.CardAmount, applied.card),
                        h.Bank, DebitCardPaid(h.ReceiptNum).ToDouble(), applied.total.ToDouble(), applied.numbers});
    // The user ID is the key the print rows are stored under, so it must be the UserID that
    // SaveBuffer wrote them with.
    SetSubreportParams(QStringLiteral("Particulars"), {header_.UserID});
    return document;
}

void clsReceiptPrinting::PrintReceipt() {
    PrepareReceipt();
    ShowCurrentReport(false, QStringLiteral("Receipt Viewing"), header_.DirectPrint, true);
}

// Declares one input and ten outputs, runs the procedure, then reads the outputs by name. The
// names used after Execute must therefore match those declared before it.
PrincipalORFigures clsReceiptPrinting::ReadPrincipalFigures() const {
    using db::ParameterDirection;
    using T = db::Variant::Type;
    db::Command cmd(connection_);
    cmd.SetCommandText(QStringLiteral("BILLING..spCash_PrincipalOR"));
    // Only the first 10 characters of the receipt number go to the procedure, while the report
    // parameter in PreparePrincipal gets the number uncut.
    cmd.AddParameter(QStringLiteral("PrincipalOR"), ParameterDirection::Input, T::Text, header_.ReceiptNum.left(10));
    cmd.AddParameter(QStringLiteral("UserID"), ParameterDirection::Output, T::Text);
    cmd.AddParameter(QStringLiteral("CashAmount"), ParameterDirection::Output, T::Double);
    cmd.AddParameter(QStringLiteral("CheckAmount"), ParameterDirection::Output, T::Double);
    cmd.AddParameter(QStringLiteral("BatchSeries1"), ParameterDirection::Output, T::Text);
    cmd.AddParameter(QStringLiteral("BatchSeries2"), ParameterDirection::Output, T::Text);
    cmd.AddParameter(QStringLiteral("BatchAmount1"), ParameterDirection::Output, T::Double);
    cmd.AddParameter(QStringLiteral("BatchAmount2"), ParameterDirection::Output, T::Double);
    cmd.AddParameter(QStringLiteral("Amount"), ParameterDirection::Output, T::Double);
    cmd.AddParameter(QStringLiteral("BatchCount1"), ParameterDirection::Output, T::Integer);
    cmd.AddParameter(QStringLiteral("BatchCount2"), ParameterDirection::Output, T::Integer);
    cmd.Execute();

    PrincipalORFigures f;
    f.UserID = cmd.Parameter(QStringLiteral("UserID")).toText().left(10);
    f.CashAmount = rt::CCur(cmd.Parameter(QStringLiteral("CashAmount")).toNumber()).ToDouble();
    f.CheckAmount = rt::CCur(cmd.Parameter(QStringLiteral("CheckAmount")).toNumber()).ToDouble();
    f.BatchSeries1 = cmd.Parameter(QStringLiteral("BatchSeries1")).toText().left(50);
    f.BatchSeries2 = cmd.Parameter(QStringLiteral("BatchSeries2")).toText().left(50);
    f.BatchAmount1 = rt::CCur(cmd.Parameter(QStringLiteral("BatchAmount1")).toNumber()).ToDouble();
    f.BatchAmount2 = rt::CCur(cmd.Parameter(QStringLiteral("BatchAmount2")).toNumber()).ToDouble();
    f.Amount = rt::CCur(cmd.Parameter(QStringLiteral("Amount")).toNumber()).ToDouble();
    f.BatchCount1 = cmd.Parameter(QStringLiteral("BatchCount1")).toInteger();
    f.BatchCount2 = cmd.Parameter(QStringLiteral("BatchCount2")).toInteger();
    return f;
}

// Opens a document of its own and returns it without making it the session's current report, so a
// receipt document already open there is not replaced.
std::shared_ptr<report::ReportDocument> clsReceiptPrinting::PreparePrincipal(
    const QString& collectionDate, const QString& remittanceDate) {
    const PrincipalORFigures f = ReadPrincipalFigures();

    std::shared_ptr<report::ReportDocument> doc =
        report::ReportDocument::Open(session::Current().ReportFolder + QStringLiteral("\\OR_SERIES.rpt"));
    // The tables get their logon before the document is handed out, since the viewer reads their
    // data when it shows the report.
    for (report::DatabaseTable& table : doc->Tables()) ApplyReportTableLogon(table);
    // The summary's heading names the hospital, as every document of the workstation does.
    doc->SetText(QStringLiteral("HospitalName"), session::Current().HospitalName);
    doc->SetText(QStringLiteral("HospitalAddress"), session::Current().HospitalAddress);

    // Goes by the parameters the document declares, compared in capitals, so their order does not
    // matter. A name not listed below is passed over without a value; a new report parameter needs
    // its own branch.
    for (report::ParameterField& field : doc->ParameterFields()) {
        const QString name = field.Name().toUpper();
        db::Variant value;
        // Two values differ from what their names suggest in the header: PAYOR is the name of the
        // employee the procedure returned, not header_.Payor, and AMOUNTINWORDS spells out the
        // procedure's Amount, not header_.TotalAmount.
        if (name == QLatin1String("@PRINCIPALOR") || name == QLatin1String("RECEIPTNUM")) value = header_.ReceiptNum;
        else if (name == QLatin1String("PAYOR")) value = GetEmployeeName(f.UserID).toUpper();
        else if (name == QLatin1String("HOSPNUM")) value = header_.Hospnum;
        else if (name == QLatin1String("AMOUNTINWORDS")) value = ORStyles::AmountInWords(f.Amount);
        else if (name == QLatin1String("PAYMODE")) value = header_.PayMode;
        else if (name == QLatin1String("CHECKNO")) value = header_.CheckNo;
        else if (name == QLatin1String("CHECKDATE")) value = header_.CheckDate;
        else if (name == QLatin1String("BANK")) value = header_.Bank;
        else if (name == QLatin1String("CASHIER")) value = header_.Cashier;
        else if (name == QLatin1String("USERID")) value = header_.UserID;
        else if (name == QLatin1String("CASHAMOUNT")) value = f.CashAmount;
        else if (name == QLatin1String("CHECKAMOUNT")) value = f.CheckAmount;
        else if (name == QLatin1String("BATCHSERIES1")) value = f.BatchSeries1;
        else if (name == QLatin1String("BATCHSERIES2")) value = f.BatchSeries2;
        else if (name == QLatin1String("BATCHAMOUNT1")) value = f.BatchAmount1;
        else if (name == QLatin1String("BATCHAMOUNT2")) value = f.BatchAmount2;
        else if (name == QLatin1String("REMITTANCEDATE")) value = remittanceDate;
        else if (name == QLatin1String("COLLECTIONDATE")) value = collectionDate;
        else if (name == QLatin1String("BATCHCOUNT1")) value = f.BatchCount1;
        else if (name == QLatin1String("BATCHCOUNT2")) value = f.BatchCount2;
        else continue;
        field.AddCurrentValue(value);
    }
    return doc;
}

// Ignores DirectPrint and always opens a window. The window is a local object, and this call
// returns only once the cashier has closed it.
void clsReceiptPrinting::PrintPrincipal(const QString& collectionDate,
                                        const QString& remittanceDate) {
    std::shared_ptr<report::ReportDocument> doc = PreparePrincipal(collectionDate, remittanceDate);
    frmReport window;
    window.setWindowTitle(QStringLiteral("Receipt Viewing"));
    window.crvReport->SetReportSource(doc);
    window.crvReport->ViewReport();
    window.ShowModal();
}
