/*
 * Gathers an issued receipt's data from several queries and builds a print job that shows it as it
 * stood before later corrections. CheckReceipt comes first and keeps the payor, check number and
 * bank in values_. View then calls PrepareView, which clears the rest of values_, fills it again
 * and copies its header for the job. ReadIssued works apart from values_ and returns the lines and
 * deductions that PrepareView applies to that copy. The check has to accept the same number before
 * the view, because the payor in values_ is set only there.
 */
#include "receipts/printing/ReceiptReprint.h"
#include "platform/runtime/ReceiptNumber.h"

#include "receipts/commands/CommandValues.h"
#include "receipts/clsOfficialReceipt.h"
#include "receipts/printing/TemporaryReceiptPaper.h"
#include "receipts/printing/clsReceiptPrinting.h"

#include "session/Session.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/suite/clsCurrentUser.h"

#include <map>

namespace {

// The signed-in user's own connection, or the shared one when nobody is signed in. PrepareView
// writes the reprint log through it, while its look-ups use the shared connection.
db::Connection UserConnection() {
    return session::Current().CurrentUser ? session::Current().CurrentUser->SQLConnection() : session::Current().Db;
}

// Empty without a signed-in user; the reprint log and the job then get an empty code.
QString EmployeeCode() {
    return session::Current().CurrentUser ? session::Current().CurrentUser->EmployeeCode() : QString();
}

QString EmployeeName() {
    return session::Current().CurrentUser ? session::Current().CurrentUser->EmployeeName() : QString();
}

// A column as text; a date in the workstation's short-date form (with the time when it is
// not midnight); null as "".
QString TextOf(const db::Recordset& rs, const QString& column) {
    // The null test comes first, then the type test, so that a date takes the short form before
    // the general text conversion can apply.
    const db::Field f = rs.Fields(column);
    if (f.IsNull()) return QString();
    if (f.Value().type() == db::Variant::Type::DateTime) return CommandValues::DateText(f.Date());
    return f.Text();
}

// A date column as text in the same form; a text that does not read as a date stays as it is.
QString DateOf(const db::Recordset& rs, const QString& column) {
    const db::Field f = rs.Fields(column);
    if (f.IsNull()) return QString();
    const QDateTime value = f.Date();
    return value.isValid() ? CommandValues::DateText(value) : f.Text();
}

// The most items an official receipt's save prints one by one.
constexpr int kItemsPrintedInDetail = 10;

}  // namespace

// Reads the sold items by slip first, because each charge line read afterwards decides whether
// those items can stand in its place. The deductions come last and are returned as they are
// summed, for the caller to subtract.
ReceiptReprint::Issued ReceiptReprint::ReadIssued(db::Connection connection, const QString& receipt) {
    const QString r = db::Quote(receipt.trimmed());
    Issued issued;
    // The items the receipt's save sold, by slip.
    struct Item {
        QString itemCode, description;
        double quantity = 0;
        rt::Currency amount;
    };
    // Keyed by the slip number trimmed and in capitals; the charge lines' references are brought
    // to the same form before the look-up.
    std::map<QString, std::vector<Item>> itemsOfSlip;
    {
        // Each item's payment row, as the receipt's save wrote it (the rows a correction wrote to
        // offset it are not read), its description the slip's.
        db::Recordset rs = connection.Execute(
            QStringLiteral("select isnull(p.SlipNum, '') as Slip, isnull(p.ItemID, '') as ItemID, "
                           "isnull(p.Quantity, 1) as Quantity, isnull(p.NetAmount, 0) as Net, "
                           "coalesce((select max(a.Description) from Billing..tbCashAssessment a "
                           "where a.RefNum = p.SlipNum and a.ItemID = p.ItemID), "
                           "(select max(c.Description) from Billing..tbBillChargeSlip c "
                           "where c.RefNum = p.SlipNum and c.ItemID = p.ItemID), '') as Description "
                           "from Billing..tbCashPaymentDiscount p where p.RefNum = ") +
            r +
            QStringLiteral(" and isnull(p.SlipNum, '') <> '' and isnull(p.ItemID, '') <> '' and isnull(p.Amount, 0) > 0 "
                           "and isnull(p.Remarks, '') not like 'TAKEN BACK%' order by p.PaymentDiscountID"));
        // Counts the items of all slips together. Two slips of 6 items make 12, which is over the
        // limit of 10, so the map is emptied and every charge line prints as it stands; exactly 10
        // items are still listed.
        int count = 0;
        for (; !rs.Eof(); rs.MoveNext(), ++count)
            itemsOfSlip[rs.Text(QStringLiteral("Slip")).trimmed().toUpper()].push_back(
                {rs.Text(QStringLiteral("ItemID")).trimmed(), rs.Text(QStringLiteral("Description")).trimmed(),
                 rs.Number(QStringLiteral("Quantity")), rt::Currency::FromDouble(rs.Number(QStringLiteral("Net")))});
        rs.Close();
        // As the receipt was printed when it was saved: an official receipt lists a slip's items
        // (ten at most), a temporary receipt each slip on one line.
        if (receipt.trimmed().startsWith(QLatin1String("PR"), Qt::CaseInsensitive) || count > kItemsPrintedInDetail)
            itemsOfSlip.clear();
    }
    {
        // The lines as sold: an adjustment's or a refund's netting line ("R") is no line sold.
        db::Recordset rs = connection.Execute(
            QStringLiteral("select LineID, isnull(ItemID, '') as ItemID, isnull(Reference, '') as Reference, "
                           "isnull(Description, '') as Description, isnull(NetAmount, 0) as Net "
                           "from Billing..tbCashChargeSlips where RefNum = ") +
            r + QStringLiteral(" and isnull(Status, '') <> 'R' order by LineID"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString reference = rs.Text(QStringLiteral("Reference")).trimmed();
            // The line's ID becomes the group of whatever is printed for it, which keeps two lines
            // with the same item and slip from being taken for one.
            const QString group = rs.Text(QStringLiteral("LineID"));
            const rt::Currency net = rt::Currency::FromDouble(rs.Number(QStringLiteral("Net")));
            const auto found = itemsOfSlip.find(reference.toUpper());
            // A line without a reference belongs to no slip, so it never takes items. The iterator
            // may be used only while byItems holds.
            bool byItems = !reference.isEmpty() && found != itemsOfSlip.end();
            if (byItems) {
                rt::Currency sum;
                for (const Item& item : found->second) {
                    sum += item.amount;
                    // One item without a description in either slip table is enough to print the
                    // whole line as it stands, rather than a list with a blank entry.
                    if (item.description.isEmpty()) byItems = false;
                }
                // Compared in whole cents, so the printed items add up to the line. Items of
                // 100.00 and 50.00 replace a line of 150.00, but a line of 140.00 stays as it is.
                byItems = byItems && sum.Cents() == net.Cents();
            }
            if (!byItems) {
                issued.lines.push_back({rs.Text(QStringLiteral("ItemID")).trimmed(), reference,
                                        rs.Text(QStringLiteral("Description")), 0, net, group});
                // The slip's items stay in the map here, so a later line with the same reference
                // can still match them.
                continue;
            }
            // Each item is copied with the line's reference and group before the erase below
            // destroys the list.
            for (const Item& item : found->second)
                issued.lines.push_back({item.itemCode, reference, item.description, item.quantity, item.amount, group});
            // A slip's items are the first of its lines' only.
            itemsOfSlip.erase(found);
        }
        rs.Close();
    }
    {
        // What the corrections took off (each deduction's figures are negative).
        db::Recordset rs = connection.Execute(
            QStringLiteral("select isnull(sum(Amount), 0) as Amount, isnull(sum(CashAmount), 0) as Cash, "
                           "isnull(sum(CheckAmount), 0) as CheckAmount, isnull(sum(CardAmount), 0) as Card, "
                           "isnull(sum(ChangeAmount), 0) as Change from Billing..tbCashReceiptDeduction where RefNum = ") +
            r);
        // A sum without grouping gives one row even when nothing matches, and isnull turns its
        // nulls into 0, so a receipt that was never corrected has zero deductions.
        if (!rs.Eof()) {
            auto amount = [&rs](const char* column) { return rt::Currency::FromDouble(rs.Number(QString::fromLatin1(column))); };
            issued.deductedTotal = amount("Amount");
            issued.deductedCash = amount("Cash");
            issued.deductedCheck = amount("CheckAmount");
            issued.deductedCard = amount("Card");
            issued.deductedChange = amount("Change");
        }
        rs.Close();
    }
    return issued;
}

// Capitals are applied before the prefix test, so "pr77" is kept as "PR77", while "12 345" becomes
// "OR12345". A blank entry gives just "OR".
QString ReceiptReprint::Normalized(const QString& typed) {
    const QString text = rt::CompactReceiptText(typed).toUpper();
    if (text.startsWith(QLatin1String("OR")) || text.startsWith(QLatin1String("PR"))) return text;
    return QStringLiteral("OR") + text;
}

QString ReceiptReprint::CheckReceipt(const QString& number) {
    clsOfficialReceipt receipt;
    receipt.RetrieveReceipt(number);
    // An empty RefNum after the look-up is the sign that no receipt was found. On either message
    // values_ and checked_ are left untouched, so the result of an earlier accepted check remains.
    if (receipt.RefNum().isEmpty())
        return QStringLiteral("Receipt # ") + number + QStringLiteral(" is not found on file.");
    if (receipt.Status() == QLatin1String("C"))
        return QStringLiteral("Receipt # ") + number + QStringLiteral(" is already cancelled.");
    // These three values have to outlive the clearing at the start of a view; ClearViewValues
    // carries over exactly this set.
    values_.Header.Payor = receipt.PaymentFrom();
    values_.Header.CheckNo = receipt.CheckNum();
    values_.Header.Bank = receipt.Bank();
    checked_ = number;
    return QString();
}

// Without a row nothing changes, so the check number and bank from CheckReceipt stay and IDNum
// remains empty after a clear. With a row both are replaced, even by an empty text.
void ReceiptReprint::LoadOrInfo(const QString& receipt) {
    db::Recordset rs = session::Current().Db.Execute(QStringLiteral("Billing..spCash_GetORInfo ") +
                                           db::Quote(receipt));
    if (rs.Eof()) return;
    values_.Header.CashAmount = rt::CCur(rs.Number(QStringLiteral("CashAmount")));
    values_.Header.CheckAmount = rt::CCur(rs.Number(QStringLiteral("CheckAmount")));
    values_.Header.CardAmount = rt::CCur(rs.Number(QStringLiteral("CardAmount")));
    values_.Header.CheckNo = TextOf(rs, QStringLiteral("CheckNum"));
    values_.Header.ApprovalNumber = TextOf(rs, QStringLiteral("ApprovalNum"));
    // PrepareView passes this ID to LoadPatientOtherInfo, so this look-up has to run before that
    // one.
    values_.IDNum = TextOf(rs, QStringLiteral("IDNum"));
    values_.Header.Bank = TextOf(rs, QStringLiteral("Bank"));
    values_.Header.TransDate = DateOf(rs, QStringLiteral("TransDate"));
    values_.Header.Card = TextOf(rs, QStringLiteral("CardName"));
}

// Without a row the fields keep what they held; after ClearViewValues that means empty.
void ReceiptReprint::LoadPatientOtherInfo(const QString& idNum) {
    db::Recordset rs = session::Current().Db.Execute(QStringLiteral("Billing..spCash_GetOtherInfo ") +
                                           db::Quote(idNum));
    if (rs.Eof()) return;
    values_.Header.RoomID = TextOf(rs, QStringLiteral("RoomID"));
    values_.Header.Hospnum = TextOf(rs, QStringLiteral("Hospnum"));
    values_.Header.Address = TextOf(rs, QStringLiteral("Address"));
    values_.Header.Company = TextOf(rs, QStringLiteral("Company"));
    values_.Header.DcrDate = DateOf(rs, QStringLiteral("DcrDate"));
}

void ReceiptReprint::ClearViewValues() {
    const QString payor = values_.Header.Payor;
    const QString checkNum = values_.Header.CheckNo;
    const QString bank = values_.Header.Bank;
    // Replacing the whole struct also resets fields added to it later, so only values that must
    // survive need to be named here.
    values_ = Values();
    values_.Header.Payor = payor;
    values_.Header.CheckNo = checkNum;
    values_.Header.Bank = bank;
}

// Works in a fixed order: clear, look up, log, copy the header, restore the issued figures, then
// fill the job. Nothing is shown yet, but the reprint is already logged when the job is returned.
std::unique_ptr<clsReceiptPrinting> ReceiptReprint::PrepareView(const QString& receipt,
                                                                bool withLogo) {
    ClearViewValues();
    const QString trimmed = receipt.trimmed();

    auto job = std::make_unique<clsReceiptPrinting>();
    job->Connect(session::Current().Db);
    job->SetUserID(EmployeeCode());

    // The account ID found by the first call is the key of the second, so the two cannot change
    // places.
    LoadOrInfo(receipt);
    LoadPatientOtherInfo(values_.IDNum);

    // Every View is logged, whether or not the receipt is then printed.
    UserConnection().Execute(QStringLiteral("Billing..spCash_SaveChargeSlipReprinting ") +
                             db::Quote(receipt) + QStringLiteral(", ") +
                             db::Quote(EmployeeCode()));

    {
        db::Recordset rs = session::Current().Db.Execute(QStringLiteral("Select Billing.dbo.fn_GetORHospital(") +
                                               db::Quote(receipt) + QStringLiteral(") as Amount"));
        // A receipt for which the function returns no row gets a total of 0.
        values_.Header.TotalAmount = rt::CCur(rs.Eof() ? 0 : rs.Number(QStringLiteral("Amount")));
    }
    {
        db::Recordset rs;
        // PaymentFor stands in only when Particulars is null; an empty Particulars is kept as
        // empty.
        rs.Open(QStringLiteral("Select isnull(Particulars,PaymentFor) as Particulars,"
                               "isnull(Tin,'') as TIN, isnull(PWDID,'') as PWDID, "
                               "isnull(CashTendered,0) as CashTendered,"
                               "isnull(ChangeAmount,0) as ChangeAmount from Billing..tbCashORMaster "
                               "where RefNum = ") +
                    db::Quote(trimmed) + QStringLiteral(" "),
                session::Current().Db, db::CursorType::Static, db::LockType::ReadOnly);
        if (!rs.Eof()) {
            values_.Header.Particulars = TextOf(rs, QStringLiteral("Particulars"));
            values_.Header.TIN = TextOf(rs, QStringLiteral("TIN"));
            values_.Header.PWDID = TextOf(rs, QStringLiteral("PWDID"));
            values_.Header.CashTendered = rt::CCur(rs.Number(QStringLiteral("CashTendered")));
            values_.Header.ChangeAmount = rt::CCur(rs.Number(QStringLiteral("ChangeAmount")));
        }
    }
    {
        db::Recordset rs = session::Current().Db.Execute(QStringLiteral("Select Billing.dbo.fn_CheckPHRevenue(") +
                                               db::Quote(receipt) + QStringLiteral(") as isPharmacy"));
        // No row counts as not pharmacy, which makes the payment type "NV" further down.
        values_.Header.isPharma = !rs.Eof() && rs.Bool(QStringLiteral("isPharmacy"));
    }
    {
        db::Recordset rs;
        rs.Open(QStringLiteral("Billing..sp_Cash_GetDiscountRevenue ") + db::Quote(trimmed),
                session::Current().Db, db::CursorType::Static, db::LockType::ReadOnly);
        if (!rs.Eof()) {
            values_.Header.DiscountCode = TextOf(rs, QStringLiteral("RevenueID"));
            values_.Header.AssessNum = TextOf(rs, QStringLiteral("AssessmentNum"));
        }
    }

    // The changes from here on go to a copy, so Kept() goes on giving the figures on file while
    // the job gets the issued ones.
    ReceiptHeader h = values_.Header;
    h.ReceiptNum = receipt;
    h.PayMode = QStringLiteral("CASH");
    h.CheckDate.clear();
    h.Cashier = EmployeeName();
    h.UserID = EmployeeCode();
    // Both header fields carry the same text here, since the receipt master was read for
    // Particulars only.
    h.PaymentOf = h.Particulars;
    h.DirectPrint = false;
    h.PrinterName = session::Current().PrinterModel;
    h.Reprint = withLogo;
    // The series follows from the pharmacy flag alone: "V" for a pharmacy receipt, "NV" for the
    // rest.
    h.PaymentType = h.isPharma ? QStringLiteral("V") : QStringLiteral("NV");
    // A temporary receipt is no official receipt: it reprints on its own document, saying of its
    // patient, of what it pays and of its date what its paper said when it was saved.
    if (trimmed.startsWith(QLatin1String("PR"))) {
        h.ORType = QStringLiteral("TR");
        // Comes after the general values are set, so that what the temporary receipt's paper says
        // takes their place.
        SetTemporaryReceiptPaper(h, ReadTemporaryReceiptPaper(session::Current().Db, trimmed));
    }
    // The receipt as issued: its lines as sold in the print table, its figures before the
    // corrections' deductions.
    const Issued issued = ReadIssued(session::Current().Db, trimmed);
    // Deductions are negative, so subtracting them adds back what was taken off: 900 on file with
    // a deduction of -100 gives 900 - (-100) = 1000 as issued.
    h.TotalAmount = h.TotalAmount - issued.deductedTotal;
    h.CashAmount = h.CashAmount - issued.deductedCash;
    h.CheckAmount = h.CheckAmount - issued.deductedCheck;
    h.CardAmount = h.CardAmount - issued.deductedCard;
    h.ChangeAmount = h.ChangeAmount - issued.deductedChange;
    // The marks are set from the restored amounts. Cash of 500 that a correction took off entirely
    // stands at 0 on file, but 0 - (-500) = 500 still earns its "*".
    h.CashMode = h.CashAmount != rt::Currency() ? QStringLiteral("*") : QString();
    h.CheckMode = h.CheckAmount != rt::Currency() ? QStringLiteral("*") : QString();
    h.CreditCardMode = h.CardAmount != rt::Currency() ? QStringLiteral("*") : QString();
    // The header goes in only after the amounts and marks above are final.
    job->SetHeader(h);
    // Discounts, cash price and discount rate are passed as zero, as ReadIssued does not gather
    // them; the amount is already the net one.
    for (const IssuedLine& line : issued.lines)
        job->AddDetail(line.itemCode, line.reference, line.description, line.amount, trimmed, line.quantity, rt::Currency(),
                       line.group, rt::Currency(), rt::Currency(), rt::Currency());
    // Has to follow the last AddDetail, so that the whole set of lines is there for the print
    // table.
    job->SaveBuffer();
    return job;
}

void ReceiptReprint::View(const QString& receipt, bool withLogo) {
    // No receipt, nothing shown and no reprint logged.
    if (receipt.trimmed().isEmpty()) return;
    // The job is owned here and lives until PrintReceipt returns, which covers the time the modal
    // viewer is open.
    std::unique_ptr<clsReceiptPrinting> job = PrepareView(receipt, withLogo);
    job->PrintReceipt();
}
