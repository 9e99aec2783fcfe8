/*
 * Saves an official receipt in one transaction and supplies the steps it is built from. The entry
 * is first tested for refusals; then the posting context is prepared and the line loop posts the
 * lines, calling back to close each receipt: share out the tender, advance the series counter,
 * write the terminal, master and card rows. The receipts of a cut payment draw on one tender pool
 * and one set of counters, both held in memory and changed in closing order. What was written is
 * checked before the commit, and the result carries back the receipts, the counters and the
 * outcome.
 */
#include "entry/common/save/ReceiptSave.h"

#include "entry/common/lines/FeeLines.h"

#include "entry/common/posting/DebitCardLedger.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/LineLookups.h"
#include "entry/common/save/ReceiptSaveGuard.h"
#include "entry/common/save/ReceiptSaveLoop.h"
#include "entry/common/slips/SlipLoading.h"
#include "entry/common/tender/Tender.h"

#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/runtime/Clock.h"
#include "receipts/commands/CommandBuilders.h"
#include "receipts/commands/CommandValues.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <utility>

namespace entry {

namespace {

// Month first, with two digits each for month and day, so the fifth of March starts with 03/05. An
// invalid QDate formats to an empty text.
const QString kDateForm = QStringLiteral("MM/dd/yyyy");

// Rounds to a whole number, halves to the even number.
short WholeEven(rt::Currency value) { return static_cast<short>(std::nearbyint(value.ToDouble())); }

}  // namespace

// TenderShare gives the change of a cut payment to one receipt, which need not be the last, so the
// sum finds it wherever it landed.
rt::Currency SavedChange(const ReceiptSaveResult& result) {
    rt::Currency change;
    for (const SavedReceipt& receipt : result.receipts) change += receipt.change;
    return change;
}

// The values are positional, and the user and the receipt number each appear twice, so the order
// must stay as it is. Payor and particulars go through Backquoted and get their quotation marks
// here, while the other texts get theirs from db::Quote; the two ways must not be combined on one
// value.
QString BuildSaveCardMasterCommand(const QString& receiptNumber, const QString& card, const QDate& date,
                                   rt::Currency amount, const QString& user, const QString& idNum,
                                   const QString& extra, const QString& payor, const QString& particulars) {
    const QString c = QStringLiteral(", ");
    return QStringLiteral("BILLING..spCash_SaveCardMaster ") + db::Quote(receiptNumber) + c + db::Quote(card) + c +
           db::Quote(date.toString(kDateForm)) + c + CommandValues::Fixed2(amount) + c + db::Quote(user) + c + db::Quote(idNum) + c +
           db::Quote(extra) + c + QLatin1Char('\'') + CommandValues::Backquoted(payor) + QLatin1Char('\'') + c +
           QLatin1Char('\'') + CommandValues::Backquoted(particulars) + QLatin1Char('\'') + c + db::Quote(user) + c +
           db::Quote(receiptNumber);
}


void TenderShare::Close(SavedReceipt& closing, bool last) {
    // The last receipt takes the pools as they stand instead of its own due, so the shares of all
    // the receipts add up to the tender exactly, even where that differs from the total due.
    if (last) {
        closing.cashAmount = cash;
        closing.checkAmount = check;
        closing.cardAmount = card;
        closing.cashTendered = tendered;
        closing.change = change;
        return;
    }
    rt::Currency owed = closing.tenderDue;
    // Each call lowers both the pool and what is still owed, so the order of the three calls below
    // is the order in which the tender is used. Owing 700.00 with 300.00 cash and a 1,000.00 check
    // takes 300.00, then 400.00, and nothing from the card.
    auto take = [&owed](rt::Currency& pool) {
        const rt::Currency t = std::min(owed, pool);
        pool -= t;
        owed -= t;
        return t;
    };
    closing.cashAmount = take(cash);
    closing.checkAmount = take(check);
    closing.cardAmount = take(card);
    // Held to what is left of the tendered cash: once that pool is at zero, the receipt shows no
    // cash tendered.
    closing.cashTendered = std::min(closing.cashAmount, tendered);
    tendered -= closing.cashTendered;
    closing.change = rt::Currency();
    // The receipt that takes the last of the cash takes the rest of the tendered and the
    // change with it: a receipt after it takes no cash, so it has no change to give.
    if (closing.cashAmount != rt::Currency() && cash == rt::Currency()) {
        // With 1,000.00 cash, 1,200.00 tendered and a check, a receipt owing 1,100.00 empties the
        // cash and takes 100.00 from the check. Its tendered goes from 1,000.00 to 1,200.00 and it
        // carries the 200.00 change. Both pools are then zeroed, or the last receipt would show
        // the same change again.
        closing.cashTendered += tendered;
        closing.change = change;
        tendered = rt::Currency();
        change = rt::Currency();
    }
    // Marks a receipt that drew a share of a larger payment; the last one has returned above
    // without the mark.
    closing.cut = true;
}

// The main and VAT counters come from `counters`, which the caller must have advanced before; the
// PR counter is an argument of its own, and the official receipt passes it as the terminal had it.
// The remaining values go back as the window read them. The Quenbar counter is not among them,
// since it has its own statement.
UpdateTerminalArgs TerminalRowArgs(const ReceiptSaveInput& in, const SeriesCounters& counters,
                                   session::ReceiptCounter nextPRNumber) {
    UpdateTerminalArgs t;
    t.ORFrom = in.terminal.ORFrom;
    t.ORTo = in.terminal.ORTo;
    t.NextORNumber = counters.NextORNumber;
    t.UserCode = in.user;
    t.ORSuffix = counters.ORSuffix;
    t.NextPRNumber = CommandValues::ShortForm(nextPRNumber);
    t.NextDiagnosticNumber = CommandValues::ShortForm(in.terminal.NextDiagnosticNumber);
    t.NextManualORNumber = in.terminal.NextManualORNumber;
    t.ManualORSuffix = in.terminal.ManualORSuffix;
    t.NextVatORNumber = counters.NextVatORNumber;
    t.VatORSuffix = counters.VatORSuffix;
    t.EmployeeCode = in.user;
    t.PrincipalOR = in.terminal.PrincipalOR;
    t.BatchNo = in.terminal.BatchNo;
    t.CashierName = in.terminal.CashierName;
    t.ReceiptType = in.terminal.ReceiptType;
    return t;
}

// Call this only after the tender is shared out: the cash, check, card, tendered and change
// amounts come from `closing`. The check number, bank, card and approval come from the entry, so
// each receipt of a cut payment repeats them. Bank code, TIN, business style and PWD ID are left
// for the caller to fill in before the command is built.
ORMasterArgs MasterRowArgs(const ReceiptSaveInput& in, const SavedReceipt& closing, const QString& particulars) {
    const QString& code = in.paymentCodeText;
    ORMasterArgs m;
    m.ReceiptNumber = closing.number;
    m.DateText = in.collectionDate.toString(kDateForm);
    m.Amount = closing.netTotal;
    m.CashAmount = closing.cashAmount;
    m.CheckNumber = in.checkNumber;
    m.Bank = in.draweeBank;
    m.CheckAmount = closing.checkAmount;
    m.UserCode = in.user;
    m.IDNum = in.idNum;
    m.Payor = in.payor;
    m.PatientKind = IsNumericId(in.idNum) ? QStringLiteral("I") : QStringLiteral("O");
    // "CO" must be tested before the first letter is taken: a company payment becomes V, while
    // "CASH TRANS" becomes C.
    m.PaymentType = code.startsWith(QLatin1String("CO")) ? QStringLiteral("V") : code.left(1);
    // Two different texts: the list handed in by the caller, which covers the whole payment, and
    // below it the description held by this one receipt.
    m.PaymentFor = particulars;
    m.Particulars = closing.description;
    m.TransactionCode = closing.lastLine.Code;
    m.CheckDate = in.checkDate.toString(kDateForm);
    m.Card = in.card;
    m.ApprovalNumber = in.approval;
    m.CardDate = in.cardDate.toString(kDateForm);
    m.CardAmount = closing.cardAmount;
    m.CashTendered = closing.cashTendered;
    m.Change = closing.change;
    m.ReceiptKind = 0;
    m.ShiftNum = in.terminal.ShiftNum;
    m.PrincipalOR = in.terminal.PrincipalOR;
    m.BatchNo = in.terminal.BatchNo;
    m.EmployeeCode = in.user;
    return m;
}

// Copies the line's amount, discount and net without computing them again, so they must agree
// before this call. The description is an argument because the text written may differ from the
// line's own.
ChargeSlipArgs ReceiptLineArgs(const PaymentLine& line, const QString& receiptNumber, const QString& principalOR,
                               const QString& user, const QString& description) {
    ChargeSlipArgs a;
    a.ReceiptNumber = receiptNumber;
    a.Reference = line.Reference;
    a.TransactionCode = line.Code;
    a.ItemID = line.ItemID;
    a.Amount = line.Amount;
    a.DiscountCode = line.DiscCode;
    // The percentage is keyed as text and stored as a short, so "12.5" is written as 12 and "13.5"
    // as 14. The discount amount below keeps the exact value.
    a.DiscountPercent = WholeEven(ParseAmount(line.Percent));
    a.DiscountAmount = line.DiscAmount;
    a.NetAmount = line.Net;
    a.AccountCode = line.RefNo;
    a.PrincipalOR = principalOR;
    a.UserCode = user;
    a.Description = description;
    a.DiscountClassName = line.MSS;
    a.DebitCredit = line.DrCr;
    a.Group = line.Group;
    a.FromCharge = line.FromCharge;
    a.IDNum = line.IDNum;
    a.SourceDepartment = line.SourceID;
    return a;
}

// The look-up runs on the save's own connection, so it also sees receipts this transaction has
// written and not yet committed; a cut payment therefore does not meet its own numbers as free.
// Without a retrieveReceipt service no number is reported as used. The returned function refers to
// both arguments and must not outlive them.
ReceiptLookup UsedReceiptOnSave(const ReceiptSaveServices& services, db::Connection& save) {
    return [&services, &save](const QString& n) {
        return services.retrieveReceipt ? services.retrieveReceipt(save, n) : std::nullopt;
    };
}

// Holds `services` by reference, so it may be used only while that object lives. Without a report
// service the message is dropped and the save goes on.
std::function<void(const QString&)> UsedNumberReport(const ReceiptSaveServices& services) {
    return [&services](const QString& m) {
        if (services.report) services.report(m);
    };
}

// Resets the receipt in place instead of making a new one, because the context's print callback
// refers to this very object; the next print lines then land on the new receipt. The closed
// receipt must have been stored before this call. The context's number moves along, or the next
// postings would still go under the previous receipt.
void BeginCutReceipt(SavedReceipt& receipt, PostingContext& ctx, const QString& number, const QString& particulars) {
    receipt = SavedReceipt{};
    receipt.number = number;
    receipt.particulars = particulars;
    ctx.receiptNumber = number;
}

// The first value stands alone and later ones follow a separator, so A and then B give "A; B".
void AppendParticular(QString& text, const QString& value) {
    if (text.isEmpty())
        text = value;
    else
        text += QStringLiteral("; ") + value;
}

// The context borrows more than it copies: it points at the lines and items of `in`, and its print
// callback refers to `receipt`. Both must stay alive and in place until the last line is posted.
// The posting policy, the deposit type and the debit deposit flag are for the caller to set
// afterwards.
PostingContext SavePostingContext(const ReceiptSaveInput& in, db::Connection save, SavedReceipt& receipt) {
    PostingContext ctx;
    ctx.receiptNumber = in.receiptNumber;
    ctx.payor = in.payor;
    ctx.checkNumber = in.checkNumber;
    ctx.accountNumber = in.accountNum;
    ctx.idNumber = in.idNum;
    ctx.paymentCodeText = in.paymentCodeText;
    ctx.user = in.user;
    ctx.collectionDate = in.collectionDate;
    ctx.stockCardTime = in.stockCardTime;
    ctx.room = in.room;
    ctx.hospitalNumber = in.patientHospnum;
    ctx.save = save;
    // The postings' look-ups read on the save connection too (see the header).
    ctx.lookups = save;
    ctx.lines = &in.lines;
    ctx.items = &in.items;
    ctx.print = [&receipt](const PrintDetail& d) { receipt.printLines.push_back(d); };
    ctx.currentSlipNo = in.currentSlipNo;
    ctx.assessmentDiscountName = in.assessmentDiscountName;
    ctx.assessmentDiscountType = in.assessmentDiscountType;
    ctx.currentDrCr = ReceiptDrCr(in.lines);
    ctx.transactionCode = in.transCode;
    return ctx;
}

// The closing receipt's master row must be written before this runs, because the row is read again
// once the temporary receipts are cancelled. What the cash has grown by is recorded as carried:
// own cash of 300.00 and 500.00 read back give 200.00.
void CancelAppliedTemporaryReceipts(db::Connection& save, const ReceiptSaveInput& in, SavedReceipt& closing) {
    const rt::Currency ownCash = closing.cashAmount;
    bool applied = false;
    for (const QString& pr : in.temporaryReceipts) {
        // Blank entries are passed over, and a list holding nothing else leaves the receipt
        // untouched and skips the read below.
        if (pr.trimmed().isEmpty()) continue;
        RunSaveCommand(save, QStringLiteral("Billing..spCash_CancelPR ") + db::Quote(pr) + QStringLiteral(", ") +
                                 db::Quote(in.user) + QStringLiteral(", ") + db::Quote(closing.number));
        applied = true;
    }
    if (!applied) return;
    ReadCarriedTender(save, closing);
    closing.carriedCash = closing.cashAmount - ownCash;
}

// Replaces the receipt's tender in memory by what its master row now holds, so that later steps
// work with the amounts on file. Null columns come back as zero or an empty text. The change is
// not read and keeps its value.
void ReadCarriedTender(db::Connection& save, SavedReceipt& closing) {
    db::Recordset rs = save.Execute(
        QStringLiteral("select isnull(CashAmount, 0) as CashAmount, isnull(CheckAmount, 0) as CheckAmount, "
                       "isnull(CardAmount, 0) as CardAmount, isnull(CashTendered, 0) as CashTendered, "
                       "isnull(CheckNum, '') as CheckNum, isnull(Bank, '') as Bank, isnull(Card, '') as Card, "
                       "isnull(ApprovalNum, '') as ApprovalNum from Billing..tbCashORMaster where RefNum = ") +
        db::Quote(closing.number));
    // Without a row the receipt keeps the tender it had, and the carried cash worked out by the
    // caller comes to zero.
    if (rs.Eof()) return;
    auto amount = [&rs](const char* column) { return rt::Currency::FromDouble(rs.Number(QLatin1String(column))); };
    closing.cashAmount = amount("CashAmount");
    closing.checkAmount = amount("CheckAmount");
    closing.cardAmount = amount("CardAmount");
    closing.cashTendered = amount("CashTendered");
    closing.carried = SavedReceipt::Particulars{rs.Text(QStringLiteral("CheckNum")), rs.Text(QStringLiteral("Bank")),
                                                rs.Text(QStringLiteral("Card")), rs.Text(QStringLiteral("ApprovalNum"))};
    // Closed here because further statements of the save run on the same connection.
    rs.Close();
}

// A receipt with no share of the card money gets no row. When 1,000.00 cash and 500.00 by card pay
// a first receipt of 700.00 and a last one of 800.00, the first is settled in cash and only the
// last has a card row.
void WriteCardMaster(db::Connection& save, const ReceiptSaveInput& in, const QString& receiptNumber,
                     rt::Currency cardAmount, const QString& particulars) {
    if (cardAmount == rt::Currency()) return;
    RunSaveCommand(save, BuildSaveCardMasterCommand(receiptNumber, in.card, in.collectionDate, cardAmount,
                                                    in.user, in.idNum, QString(), in.payor, particulars));
}

// False both without a debit card movement and for one under another revenue ID, such as a deposit
// onto the card; the tender then counts as keyed. The letter case of the ID does not matter.
bool PaidByDebitCard(const ReceiptSaveInput& in) {
    return in.debitMovement && in.debitMovement->revenueID.compare(QLatin1String("PY"), Qt::CaseInsensitive) == 0;
}

QString NotPrintedMessage(const QString& number) {
    return QStringLiteral("Receipt %1 was saved, but it was not printed. Print it again from Receipt "
                          "Reprinting; do not save it again.")
        .arg(number);
}

// The amount is written with the sign the caller gives it: below zero takes money off the card,
// above zero adds to it. Without a valid collection date the server's own date and time are used.
QString BuildDebitMovementCommand(const QString& revenueID, const QString& cardNumber, const QString& refNum,
                                  rt::Currency amount, const QString& user, const QDate& collectionDate) {
    // Dated on the receipt's collection day (at the clock's time of day), not the clock's day:
    // the card's reports list it under the day the receipt belongs to.
    const QString when = collectionDate.isValid()
                             ? db::Quote(QDateTime(collectionDate, rt::Now().time()).toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")))
                             : QStringLiteral("getdate()");
    return QStringLiteral("Insert into Billing..tbCashDebitDeposit ( TransDate,RevenueID,CardNum,RefNum,Amount,UserID ) "
                          "values(") + when + QStringLiteral(", ") +
           db::Quote(revenueID) + QLatin1Char(',') + db::Quote(cardNumber) + QLatin1Char(',') + db::Quote(refNum) + QLatin1Char(',') +
           db::Quote(CommandValues::Amount(amount)) + QLatin1Char(',') + db::Quote(user) + QLatin1Char(')');
}

// Builds one text from all the lines, in their order. References "A1" and "HB" (described ROOM),
// followed by a line with no reference described CARD, give "A1; ROOM; CARD". A line with neither
// reference nor description adds nothing.
QString ReceiptParticulars(const QString& paymentCodeText, const std::vector<PaymentLine>& lines,
                           const session::Site& site) {
    QString text;
    for (const PaymentLine& line : lines) {
        const QString& reference = line.Reference;
        // The text is set, not appended, so a company payment reads the same however many lines it
        // has; with no lines it stays empty.
        if (paymentCodeText.startsWith(QLatin1String("CO"))) {
            text = QStringLiteral("HOSPITAL BILLS");
        } else if (reference.startsWith(QLatin1String("MD")) || reference == QLatin1String("HB")) {
            AppendParticular(text, line.Description);
        } else if (!reference.isEmpty()) {
            // With the site's flag on, each reference of such a payment replaces the text before
            // it, so A followed by B leaves B; otherwise the two give "A; B".
            if (paymentCodeText.startsWith(QLatin1String("LU")) && site.isAllowLumpsumSeparate)
                text = reference;
            else
                AppendParticular(text, reference);
        } else if (!line.Description.isEmpty()) {
            AppendParticular(text, line.Description);
        }
    }
    return text;
}

// Applies only to payment codes starting with "CA" whose first item has a code. From there, one
// coded item without a department is enough to refuse the receipt, while items without a code are
// passed over.
QString BlankRevenueMessage(const QString& paymentCodeText, const std::vector<ItemLine>& items) {
    if (items.empty() || items.front().ItemCode.isEmpty() || !paymentCodeText.startsWith(QLatin1String("CA")))
        return {};
    for (const ItemLine& item : items) {
        if (!item.ItemCode.isEmpty() && item.DeptCode.isEmpty())
            return QStringLiteral("You Cannot Save With Blank Revenue.") + QLatin1Char('\n') +
                   QStringLiteral("Please Verify Your Entry Before Proceeding!");
    }
    return {};
}

// The card keyed on the line goes first. The entry's loyalty card stands in only for a "VR" line;
// other lines without a card of their own give an empty text.
QString RedemptionCard(const PaymentLine& line, const ReceiptSaveInput& in) {
    if (!line.RedeemCardNo.isEmpty()) return line.RedeemCardNo;
    return line.Code == QLatin1String("VR") ? in.loyaltyCardNumber : QString();
}

// The delete comes first so that a row already under this number is replaced, and the receipt ends
// with a single row.
void WriteSeniorCitizenID(db::Connection& save, const QString& receiptNumber, const QString& seniorCitizenID) {
    RunSaveCommand(save, QStringLiteral("DELETE BILLING..tbCashSeniorCitizenID where RefNum = ") + db::Quote(receiptNumber));
    RunSaveCommand(save, QStringLiteral("INSERT INTO BILLING..tbCashSeniorCitizenID ( RefNum, SeniorCitizenID ) VALUES (") +
                             db::Quote(receiptNumber) + QStringLiteral(", ") + db::Quote(seniorCitizenID) + QLatin1Char(')'));
}

// Must run before the lines are posted: called later, it would clear the redemptions this save has
// just written.
void ClearReceiptRedemptions(db::Connection& save, const QString& receiptNumber) {
    RunSaveCommand(save, QStringLiteral("BILLING..spCash_Init_CardTransaction_Deduct ") + db::Quote(receiptNumber));
}

// Writes a row only where reference and code are both "VR" or both "DL"; other lines pass through
// without a statement. The line's amount changes sign on the way, so a redemption entered as
// -150.00 is passed as 150.00.
void WriteRedemption(db::Connection& save, const PaymentLine& line, const ReceiptSaveInput& in,
                     const QString& receiptNumber) {
    if (line.Reference == QLatin1String("VR") && line.Code == QLatin1String("VR")) {
        RunSaveCommand(save, QStringLiteral("BILLING..spCash_Insert_CardTransaction_Deduct ") + db::Quote(in.patientHospnum) +
                                 QStringLiteral(", ") + db::Quote(line.IDNum) + QStringLiteral(", ") + db::Quote(in.user) +
                                 QStringLiteral(", ") + db::Quote(receiptNumber) + QStringLiteral(", ") +
                                 db::Quote(RedemptionCard(line, in)) + QLatin1Char(',') +
                                 CommandValues::Fixed2(-line.Amount));
    } else if (line.Reference == QLatin1String("DL") && line.Code == QLatin1String("DL")) {
        // The payment code is tested first, so any code starting with C gives "C" even where the
        // line's ID is numeric. The ID decides only for the other codes.
        const QString kind = in.paymentCodeText.startsWith(QLatin1Char('C')) ? QStringLiteral("C")
                             : IsNumericId(line.IDNum)                        ? QStringLiteral("I")
                                                                              : QStringLiteral("O");
        RunSaveCommand(save, QStringLiteral("BILLING..spDoctors_LoyaltyRedeem ") + db::Quote(RedemptionCard(line, in)) +
                                 QStringLiteral(", ") + db::Quote(line.IDNum) + QStringLiteral(", ") + db::Quote(kind) +
                                 QStringLiteral(", ") + db::Quote(receiptNumber) + QStringLiteral(", ") +
                                 db::Quote(line.Reference) + QStringLiteral(", ") +
                                 CommandValues::Fixed2(-line.Amount) + QStringLiteral(", 0.00"));
    }
}

// The admission on the line goes before the entry's. The entry's ID is used only for codes
// starting with "IN" or "OP"; for the rest the result is empty and the points row carries no
// admission.
QString EarningAdmission(const ReceiptSaveInput& in, const QString& lineIDNum) {
    if (!lineIDNum.trimmed().isEmpty()) return lineIDNum.trimmed();
    const QString& code = in.paymentCodeText;
    if (code.startsWith(QLatin1String("IN")) || code.startsWith(QLatin1String("OP"))) return in.idNum.trimmed();
    return {};
}

// The base is that of the whole payment, so this belongs to the last receipt only; calling it for
// each cut receipt would pass the same base again. The admission is taken from the last line
// saved.
void WritePointsEarned(db::Connection& save, const ReceiptSaveInput& in, const SavedReceipt& closing) {
    if (in.loyaltyBase <= rt::Currency()) return;  // a receipt earns nothing below zero
    RunSaveCommand(save, QStringLiteral("BILLING..spCash_Insert_CardTransaction ") + db::Quote(in.patientHospnum) +
                             QStringLiteral(", ") + db::Quote(EarningAdmission(in, closing.lastLine.IDNum)) +
                             QStringLiteral(", ") +
                             db::Quote(in.user) + QStringLiteral(", ") + CommandValues::Fixed2(in.loyaltyBase) +
                             QStringLiteral(", ") + db::Quote(closing.number) + QStringLiteral(", ") +
                             db::Quote(in.loyaltyCardNumber));
}

// A number made only of spaces counts as missing. As in the other refusal functions here, an empty
// message means that the save may go on.
SaveRefusal MissingNumberRefusal(const ReceiptSaveInput& in) {
    if (!in.receiptNumber.trimmed().isEmpty()) return {};
    return {QStringLiteral("The receipt has no number: its series has no free number left. Please set the series "
                           "in Update Cashier Settings. Nothing was saved."),
            QStringLiteral("Message Alert!")};
}

SaveRefusal UnreadableAmountRefusal(const ReceiptSaveInput& in) {
    // Every amount the save writes reads exactly, and no sum of them leaves the amounts a
    // receipt takes.
    {
        // The boxes are tested in this order and the first unreadable one is named with its own
        // reason, so the cashier is told of one box at a time.
        const std::pair<const BoxAmount*, const char*> boxes[] = {
            {&in.totalAmount, "Total Amount: "}, {&in.cashAmount, "Cash Amount: "},
            {&in.checkAmount, "Check Amount: "}, {&in.cardAmount, "Card Amount: "},
            {&in.cashTendered, "Cash Tendered: "}};
        for (const auto& [box, name] : boxes) {
            if (!box->Readable()) return SaveRefusal{QLatin1String(name) + box->refusal, QStringLiteral("Message Alert!")};
        }
        rt::Currency amounts, nets, items;
        bool within = true;
        for (const PaymentLine& line : in.lines) {
            amounts += line.Amount;
            nets += line.Net;
            // Each line is tested by itself as well as in the sums, because a huge amount and a
            // huge negative one could cancel out and leave a total that looks ordinary.
            within = within && IsWithinLargestAmount(line.Amount) && IsWithinLargestAmount(line.DiscAmount);
        }
        for (const ItemLine& item : in.items) items += item.GrossAmount;
        // Added up only after the loop above has found each box readable.
        const rt::Currency tender = in.cashAmount.value + in.checkAmount.value + in.cardAmount.value;
        if (!within || !IsWithinLargestAmount(amounts) || !IsWithinLargestAmount(nets) ||
            !IsWithinLargestAmount(items) || !IsWithinLargestAmount(tender))
            return SaveRefusal{AmountTooLargeMessage(), QStringLiteral("Message Alert!")};
    }
    return {};
}

// An empty routine means that none could be chosen for the line; the message then says "unknown".
QString NotPostedHereMessage(const std::optional<PostingRoutine>& routine) {
    return QStringLiteral("This receipt has a %1 line, which cannot be posted from this workstation yet. "
                          "Nothing was saved.")
        .arg(routine ? PostingRoutineName(*routine) : QStringLiteral("unknown"));
}

SaveRefusal CardWithoutCardRefusal(const ReceiptSaveInput& in) {
    if (const std::optional<QString> noCard = CardAmountWithoutCardMessage(in.card, in.cardAmount.value))
        return {*noCard + QStringLiteral(" Nothing was saved."), QStringLiteral("Message Alert!")};
    return {};
}

// The amounts go first because the card test uses the value of the card box, which must have been
// found readable by then.
SaveRefusal EntryRefusal(const ReceiptSaveInput& in) {
    if (SaveRefusal r = UnreadableAmountRefusal(in); !r.message.isEmpty()) return r;
    return CardWithoutCardRefusal(in);
}

// Returns the first refusal it meets, so the order of the tests decides which message the cashier
// sees when an entry has several things wrong.
SaveRefusal RefusalBeforeSave(const ReceiptSaveInput& in) {
    if (SaveRefusal r = EntryRefusal(in); !r.message.isEmpty()) return r;
    const QString& code = in.paymentCodeText;
    // A slip is paid once: a receipt carrying it on two lines would post it twice.
    if (const QString twice = SlipOnTwoLines(in.lines); !twice.isEmpty())
        return {QStringLiteral("Charge Slip %1 is entered on two lines of this receipt. Remove one of them "
                               "before saving. Nothing was saved.")
                    .arg(twice),
                QStringLiteral("Message Alert!")};
    // A doctor's fee is collected once: two lines of it would pay the doctor twice.
    if (const QString twice = FeeOnTwoLinesMessage(in.lines); !twice.isEmpty())
        return {twice, QStringLiteral("Message Alert!")};
    const QString blankRevenue = BlankRevenueMessage(code, in.items);
    if (!blankRevenue.isEmpty()) return {blankRevenue, QStringLiteral("Message Alert!")};
    {
        // A copy of the mode is carried from line to line as the posting does it. A line can end
        // the mode and so change the routine of the lines after it; without following that, a
        // later line would be tested for a routine it is not going to use.
        bool cashMode = in.hospnumCashMode;
        for (const PaymentLine& line : in.lines) {
            // A line of no amount is not posted, so it needs no routine and cannot refuse the
            // receipt.
            if (line.Amount == rt::Currency()) continue;
            const PostingChoice choice = ChoosePostingRoutine(code, line, cashMode, in.transCode);
            if (choice.missingTransactionCode) return {MissingTransactionCodeMessage(), QStringLiteral("IMPORTANT!")};
            if (!choice.routine || !IsPostingAvailable(*choice.routine))
                return {NotPostedHereMessage(choice.routine), QStringLiteral("IMPORTANT!")};
            if (choice.endsHospnumCashMode) cashMode = false;
        }
    }
    return {};
}

// Reports its outcome in the result's status, turning standard and database exceptions into Failed
// and a refused posting into Refused. The result starts with the counters it was given and takes
// the advanced ones only just before the commit, so an earlier exit leaves the window's numbers as
// they were.
ReceiptSaveResult SaveOfficialReceipt(const ReceiptSaveInput& in, db::Connection save, db::Connection /*shared*/,
                                      const ReceiptSaveServices& services) {
    ReceiptSaveResult result;
    result.counters = in.counters;
    result.hospnumCashMode = in.hospnumCashMode;
    const session::Site& site = in.site;
    const QString& code = in.paymentCodeText;

    auto refuse = [&](const QString& message, const QString& title) {
        result.status = ReceiptSaveResult::Refused;
        result.refusal = message;
        result.refusalTitle = title;
        return result;
    };

    // Everything that refuses the entry is checked before anything is written.
    const SaveRefusal refusal = RefusalBeforeSave(in);
    if (!refusal.message.isEmpty()) return refuse(refusal.message, refusal.title);
    if (const SaveRefusal none = MissingNumberRefusal(in); !none.message.isEmpty())
        return refuse(none.message, none.title);

    // Made once from all the lines, so each receipt of a cut payment carries the same particulars
    // in its master and card rows.
    const QString particulars = ReceiptParticulars(code, in.lines, site);
    // A receipt paid from the patient's debit card takes no cash, check or credit card: the
    // card pays all of it, and nothing of it enters the drawer or the cash reports.
    const bool paidByDebitCard = PaidByDebitCard(in);
    const rt::Currency none;
    const rt::Currency cash = paidByDebitCard ? none : in.cashAmount.value;
    const rt::Currency check = paidByDebitCard ? none : in.checkAmount.value;
    const rt::Currency cardAmount = paidByDebitCard ? none : in.cardAmount.value;
    const rt::Currency tendered = paidByDebitCard ? none : in.cashTendered.value;
    // The change handed to the payor: tendered less the cash part (none when the tendered box
    // was skipped), the same the window shows and the receipt prints.
    const rt::Currency change = paidByDebitCard ? none : ChangeDue(in.cashAmount, in.cashTendered);

    // A working copy, advanced as each receipt is closed. It reaches the result only when the
    // whole payment has been posted and checked.
    SeriesCounters counters = in.counters;
    SavedReceipt receipt;
    receipt.number = in.receiptNumber;
    receipt.particulars = particulars;
    // The whole tender, for the time being: TenderShare::Close sets these five values again when
    // the receipt is closed, and for a payment that is not cut they come out the same.
    receipt.cashAmount = cash;
    receipt.checkAmount = check;
    receipt.cardAmount = cardAmount;
    receipt.cashTendered = tendered;
    receipt.change = change;
    bool cashMode = in.hospnumCashMode;

    try {
        // Read before the transaction: whether a discharge notice waits for this payment.
        const bool dischargeNotice = services.hasDischargeNotice && services.hasDischargeNotice(in.idNum);

        // Declared inside the try block, so an exception ends the transaction object before its
        // handler runs. Any return ahead of CommitSave leaves the block without a commit.
        db::Transaction transaction(save);

        PostingContext ctx = SavePostingContext(in, save, receipt);
        ctx.debitDepositMade = in.debitDepositMade;
        ctx.policy.site = site;
        ctx.depositTypeCode = in.depositTypeCode;


        // Written under the number the entry was given; the further receipts of a cut payment get
        // no such row here.
        if (!in.seniorCitizenID.isEmpty()) WriteSeniorCitizenID(save, in.receiptNumber, in.seniorCitizenID);

        if (site.isLoyaltyCard) ClearReceiptRedemptions(save, in.receiptNumber);

        // The tender of a payment cut into several receipts is shared out: each cut receipt takes
        // its net from the cash, then the check, then the card; the last takes what is left,
        // the rest of the tendered cash and the change.
        TenderShare tender{cash, check, cardAmount, tendered, change};
        // Called by the line loop for each receipt it finishes. The order matters: the tender
        // share is fixed before the master and card rows take their amounts from it, and the
        // counter moves before its row is written. For a cut payment the advanced counter is also
        // where the search for the next number begins.
        auto CloseReceipt = [&](SavedReceipt& closing, bool last) {
            tender.Close(closing, last);
            // The series counter, advanced in memory before its row is written.
            auto terminalRow = [&] {
                // An official receipt does not use up a PR number, so that counter goes back as
                // the terminal had it.
                RunSaveCommand(save, BuildUpdateTerminalCommand(TerminalRowArgs(in, counters, in.terminal.NextPRNumber)));
            };
            // The counter moved is that of the series the receipt's number was drawn from
            // (the main one when no series option is chosen), and no other.
            switch (ChooseSeries(site, in.options, counters).counter) {
            case SeriesCounter::Quenbar:
                // This series has a statement of its own, and the terminal row is left alone; the
                // two cases below keep their counters in that row and share its command.
                counters.NextQuenbarORNumber = session::CounterAfter(counters.NextQuenbarORNumber);
                RunSaveCommand(save, QStringLiteral("Billing..Cash_UpdateORNumberQuen ") + db::Quote(in.user) +
                                         QStringLiteral(", ") + db::Quote(CommandValues::Whole(counters.NextQuenbarORNumber)) +
                                         QStringLiteral(", ") + db::Quote(counters.QuenbarORSuffix.trimmed()));
                break;
            case SeriesCounter::Vat:
                counters.NextVatORNumber = session::CounterAfter(counters.NextVatORNumber);
                terminalRow();
                break;
            case SeriesCounter::Main:
                counters.NextORNumber = session::CounterAfter(counters.NextORNumber);
                terminalRow();
                break;
            }

            // The receipt master.
            ORMasterArgs m = MasterRowArgs(in, closing, particulars);
            // Only the first two characters of the bank text are stored as its code.
            m.BankCode = in.bank.left(2);
            m.TIN = in.receiptTIN;
            m.BusinessStyle = in.receiptBusiness;
            m.PWDID = in.receiptPWDID;
            RunSaveCommand(save, BuildSaveORMasterCommand(m, site));
            // Each receipt that takes card money has its own card-master row for its share.
            WriteCardMaster(save, in, closing.number, closing.cardAmount, particulars);

            // Only the last receipt of a payment gets the other closing rows.
            if (!last) return;
            // Updates the master row saved just above, so it cannot be moved ahead of that
            // command.
            if (site.isAllowPORefNum)
                RunSaveCommand(save, QStringLiteral("Update Billing..tbCashORMaster set PORefNum = ") +
                                         db::Quote(in.overDepositRefundOR) + QStringLiteral(" where RefNum = ") +
                                         db::Quote(closing.number));

            if (site.isLoyaltyCard) WritePointsEarned(save, in, closing);

            if (dischargeNotice)
                RunSaveCommand(save, QStringLiteral("Update Station..tbNurseDischargeNotice set PaidDate = ") +
                                         db::Quote(in.collectionDate.toString(kDateForm)) + QStringLiteral(", AmountPaid = ") +
                                         db::Quote(closing.netTotal.Text()) + QStringLiteral(" where IDNum = ") + db::Quote(in.idNum));
            CheckSaveErrors(save);

            // Comes last because it reads the finished master row and then replaces the receipt's
            // tender by the amounts found there, which the debit card movement below depends on.
            CancelAppliedTemporaryReceipts(save, in, closing);
        };

        SaveLoopPolicy loop;
        // The mode is the one the loop hands in, not the variable of this function, so the choice
        // follows the mode as it stands at each line, the way RefusalBeforeSave worked it out
        // beforehand.
        loop.choose = [&](const PaymentLine& line, bool mode) { return ChoosePostingRoutine(code, line, mode, in.transCode); };
        loop.netRule = LineNetRule::OfficialReceipt;
        loop.cutsCompanyPayment = true;
        loop.packageDescriptions = true;
        loop.cardDiscountColumns = true;
        loop.writesShares = true;
        loop.loyaltyRedemptions = site.isLoyaltyCard;
        std::vector<SavedReceipt> receipts = PostReceiptLines(
            in, ctx, loop, receipt, CloseReceipt,
            [&] {
                // Uses `counters` by reference, after closing the previous receipt has advanced
                // them, so the search begins beyond the number just used.
                return NextFreeReceiptNumber(site, in.options, counters, UsedReceiptOnSave(services, save),
                                             UsedNumberReport(services));
            },
            cashMode);

        // The debit card moves by what the receipt takes, whatever was tendered: onto the card
        // for a deposit, off it for a payment. A payment from the card pays what the temporary
        // receipts applied left: their money is the only cash, check or card the receipt holds.
        if (in.debitMovement) {
            // For a payment, 1,000.00 due with 300.00 cash carried from temporary receipts moves
            // 700.00, written as -700.00. For a deposit of 1,000.00 with 1,200.00 tendered,
            // 1,000.00 is moved. The sum runs over all the receipts and becomes one row under the
            // entry's number.
            rt::Currency moved;
            for (const SavedReceipt& r : receipts)
                moved += paidByDebitCard ? r.tenderDue - r.cashAmount - r.checkAmount - r.cardAmount : r.tenderDue;
            const rt::Currency amount = paidByDebitCard ? -moved : moved;
            RunSaveCommand(save, BuildDebitMovementCommand(in.debitMovement->revenueID, in.debitMovement->cardNumber,
                                                           in.receiptNumber, amount, in.user, in.collectionDate));
            if (paidByDebitCard) {
                // Comes after the movement is inserted and before the commit, so a refusal raised
                // here leaves the movement uncommitted along with the rest.
                CheckDebitCardBalance(save, in.debitMovement->cardNumber, amount);
                // The movement is booked once, so its full amount is noted on the receipt with the
                // entry's own number and not divided among the others.
                for (SavedReceipt& r : receipts)
                    if (r.number == in.receiptNumber) r.debitPaid = moved;
            }
        }

        // What was written is read back before it is committed.
        if (const QString apart = CheckSavedReceipts(save, receipts); !apart.isEmpty())
            return refuse(apart, SaveGuardTitle());
        // Handed over only after the check has passed: a refusal just above returns a result
        // without receipts.
        result.receipts = std::move(receipts);
        // What the save gives back, in its pending record and, should the commit fail, with the
        // failure for its read-back.
        result.counters = counters;
        result.hospnumCashMode = cashMode;
        // When this fails, the result goes back with its receipts and advanced counters still in
        // it, which is what PendingReceiptSlot needs to look the save up later.
        if (!CommitSave(transaction, result)) return result;
    } catch (const PostingRefused& e) {
        // Each handler empties the list, since an exception may come after the receipts were put
        // in the result. A failure without receipts is not kept for a read-back.
        result.receipts.clear();
        result.status = ReceiptSaveResult::Refused;
        result.refusal = e.Message();
        result.refusalTitle = SaveGuardTitle();
        return result;
    } catch (const db::DbError& e) {
        result.receipts.clear();
        result.status = ReceiptSaveResult::Failed;
        result.error = e.Info();
        return result;
    } catch (const std::exception& e) {
        result.receipts.clear();
        result.status = ReceiptSaveResult::Failed;
        // The text of a standard exception is read in the system's local encoding; 0 stands in the
        // place of a database error number.
        result.error = {0, QStringLiteral("Receipt save"), QString::fromLocal8Bit(e.what())};
        return result;
    }

    // Reached only once the commit has succeeded; on this status the window goes on with the
    // counters given back.
    result.status = ReceiptSaveResult::Saved;
    result.counters = counters;
    result.hospnumCashMode = cashMode;
    return result;
}

}  // namespace entry
