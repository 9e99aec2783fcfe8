#pragma once

// The posting engine of the receipt saves: every payment line of a receipt being saved is
// handed to the posting routine of its kind, which writes the line back to the document and
// the department it came from (payment and discount rows, requests, logbooks, stock cards,
// the paid mark) and adds the lines the receipt prints.
//
// A routine runs its commands on the save connection, inside the transaction the save has
// opened; it neither begins nor commits, and it rolls nothing back: a command the database
// refuses, or one that leaves an entry in the connection's error list, raises db::DbError and
// stops the save, whose transaction then rolls back.
//
// The OR save, the temporary-receipt save and the manual save are sequences over this engine;
// what differs between them and between the sites is in the PostingPolicy.

#include "entry/common/lines/ItemLine.h"
#include "entry/common/lines/PaymentLine.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"
#include "session/Site.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace entry {

// One line the receipt prints, as a posting routine adds it to the print job.
struct PrintDetail {
    QString itemCode;
    QString reference;
    QString description;
    rt::Currency amount;
    QString receiptNumber;
    double quantity = 1;
    rt::Currency discount;
    QString groupKey;
    rt::Currency manualDiscount;
    rt::Currency cashPrice;
    rt::Currency discountRate;
    int paymentRow = -1;  // the payment line (model row) it comes from

    bool operator==(const PrintDetail&) const = default;
};

// The differences between the windows and the sites that the routines follow.
struct PostingPolicy {
    session::Site site;
    // Send a department's logbook command a second time for a stock item when it is the
    // same command as the item's first (the logbook would then hold the paid request twice).
    bool repeatSameLogbook = false;

    // Typed lines: a withholding row for the tax the payor kept back.
    bool typedLineWithholding = true;
    // Typed lines: the line's item goes into a fee line's print and into an "FD" discount row
    // at every site (otherwise only at the loyalty-card sites).
    bool typedLineItemEverywhere = false;
    // Typed lines: with loyalty points on, a doctor's redemption line ("DL") names the card it
    // redeems instead of its item, even where the item goes everywhere.
    bool typedLineRedeemCard = false;
    // Typed lines: an "FD" discount row carries the line's item (otherwise no item).
    bool typedDiscountItem = true;
    // Typed lines: the line's slip row carries the line's net (value 16); otherwise 0, as the
    // manual receipt's row does (its net is on the receipt line and the discount rows).
    bool typedLineSlipNet = true;
    // Typed lines: the withholding flag (value 14) of the discount rows.
    QString typedDiscountWTaxFlag;
    // Deposits print under "DEPOSIT" whatever the transaction code.
    bool depositPrintsAsDeposit = false;
    // A bill line is one payment row under its own code, reference and patient kind, its
    // discount not posted (the save refuses such a line beforehand).
    bool billLineAsOneRow = false;
    // Company payments: the withholding tax the company kept back (the line's withholding
    // column) gets its pair of rows and comes off the receivable.
    bool companyWithholding = true;
    // A doctor's-fee bill line ("FP") prints under its code and item rather than its reference.
    bool feeBillPrintsCodeAndItem = false;

    // Slip lines (package, walk-in, charge slip, registered patient's assessment):
    // Every item of a slip prints with quantity 1 and never one line per item: one merged
    // line per slip for the items that are not fees, one "8-84-900" line per fee item.
    bool slipPrintMerged = false;
    // The stock cards of a registered patient's and of a package's items carry the gross
    // amount (otherwise the net).
    bool slipStockCardGross = false;
    // A slip's logbook is kept under its department (the source department, or the walk-in
    // item's department ID) unless that is "IN" or empty (otherwise only the wards log under
    // the item's own department).
    bool slipLogbookUnlessIn = false;
    // The OR's extras on slip lines: the walk-in line's hospital-number cash mode, pharmacy
    // card, VAT and per-site rules, the package rules of TIRAB, and the hospital number,
    // source department and withholding percent on the slip's payment rows.
    bool slipWindowExtras = true;
    // Slip lines: the payment rows of a package, of a registered patient's items and of a
    // charge slip, and the walk-in's cash rows, carry the line's withholding column.
    bool slipRowsWTaxPercent = true;
    // A package item's logbook is kept under the line's source department when it has one
    // (otherwise under the item's own department).
    bool packageLogbookUnderSource = false;
    // The walk-in line without the OR's extras, as the manual receipt posts it: its discount
    // row names no item and carries no flag; a stocked item without an item code stays stocked,
    // booked under its store's department ("SC" at location "21", "15" at "20"), its cash row
    // marked "0" as stocked; the items print without discount, group or card columns.
    bool walkInPlain = false;
};

// The temporary receipt's routines: no withholding row on a typed line, its item in the fee
// print and the "FD" row at every site, "Y" on the discount rows, deposits printed as
// "DEPOSIT", a bill line as one row; slip lines printed merged with quantity 1, the
// gross on the stock cards, the logbook under the slip's department unless "IN" or empty,
// none of the OR's extras; no withholding on a company payment.
PostingPolicy TemporaryPostingPolicy(const session::Site& site);

// The manual receipt's routines: no withholding row on a typed line, its item (the redeemed
// card on a "DL" line with loyalty points on) in the fee print, no item and "Y" on the discount
// rows; deposits, bills and company lines as the OR posts them, a fee bill line printed under
// its code and item. Slip lines follow no site's rule: the withholding column on their payment
// rows, the gross on the stock cards of a package and of a registered patient's items, the
// logbooks under the slip's department unless "IN" or empty (a package's under its source),
// the walk-in line plain, each item printed on its own line when ten items or fewer.
PostingPolicy ManualPostingPolicy(const session::Site& site);

// What every posting routine is called with.
struct PostingContext {
    QString receiptNumber;     // every command names the receipt by it
    QString payor;             // the payor name as typed
    QString checkNumber;
    QString accountNumber;
    QString idNumber;          // the ID box: the patient's ID, or the company's code
    QString paymentCodeText;   // the payment-code box's text ("CASH TRANS", "OPD-BILL", ...)
    QString user;              // the logged-in cashier's employee code
    QDate collectionDate;      // the shift's collection date
    QDateTime stockCardTime;   // the time written on every stock card
    QString room;
    QString hospitalNumber;
    bool debitDepositMade = false;
    // Set by the routines that print a slip's items: each item on its own line when the item
    // lines are ten or fewer.
    bool printItemsInDetail = true;

    // The walk-in, pharmacy and typed-line postings: the window's state they follow.
    bool hospnumCashMode = false;       // the line is posted in hospital-number cash mode
    QString currentSlipNo;              // the upper-cased number of the slip last loaded
    QString assessmentDiscountName;     // the discount name of the cash assessment last loaded
    QString assessmentDiscountType;     // its discount type (a number text)
    // The debit/credit kind of the receipt's transaction codes ("P" with professional fees):
    // that of the receipt's last line that has one (ReceiptDrCr).
    QString currentDrCr;
    QString transactionCode;            // the transaction-code box ("DE" a deposit)
    QString depositTypeCode;            // the deposit type picked with the ID (YUT)

    db::Connection save;       // the save's connection, its transaction open
    db::Connection lookups;    // look-ups outside the transaction (stock-card revenue)

    const std::vector<PaymentLine>* lines = nullptr;
    const std::vector<ItemLine>* items = nullptr;

    // The receipt's print job.
    std::function<void(const PrintDetail&)> print;

    PostingPolicy policy;

    // The first letter of the payment code ("C", "O", ...); "" when there is none.
    QString PaymentLetter() const { return paymentCodeText.left(1); }
};

// The posting routines, one per kind of payment line.
enum class PostingRoutine {
    Deposit,         // deposits, partial and other-charges payments
    HospitalBill,    // in-patient, out-patient and lump-sum bills
    CompanyPayment,
    Package,
    ChargeSlip,
    PatientSlip,     // a registered patient's cash assessment
    WalkInCash,      // a walk-in's or pharmacy cash assessment; the first hospital-number line
    Manual,          // a typed line
};

QString PostingRoutineName(PostingRoutine routine);

// The routine that posts a line, by the first rule that holds:
//  1. payment code beginning "OT", or first letter "P" or "D": a deposit (but a receipt whose
//     transaction-code box is empty cannot be posted: missingTransactionCode);
//  2.-4. first letter "I", "O" or "L": the hospital bill;
//  5. "CO": the company payment;
//  6. a slip line ("*") with a package code: the package;
//  7. a slip line from a billing charge slip: the charge slip;
//  8. a slip line of a registered patient (ID not "CASH") not from the pharmacy: the patient's
//     assessment;
//  9. any other slip line: the walk-in cash posting;
// 10. hospital-number cash mode on: the walk-in cash posting (and the mode ends);
// 11. otherwise: the typed line.
struct PostingChoice {
    std::optional<PostingRoutine> routine;
    bool missingTransactionCode = false;
    bool endsHospnumCashMode = false;
};
PostingChoice ChoosePostingRoutine(const QString& paymentCodeText, const PaymentLine& line,
                                   bool hospnumCashMode, const QString& transactionCodeText);

// The message of a receipt whose lines need a transaction code that was not entered.
QString MissingTransactionCodeMessage();

// Whether this workstation posts lines of that kind. A line of a kind it does not post is
// refused before the save writes anything.
bool IsPostingAvailable(PostingRoutine routine);

// Posts the payment line at model row `row` of ctx.lines with its routine. A routine this
// workstation does not post raises db::DbError (kPostingNotAvailable) and writes nothing.
void PostLine(PostingRoutine routine, PostingContext& ctx, int row);

// A line a routine refuses to post (a company line whose patient's admission is not on file):
// the save stops, rolls back and tells the cashier the message; nothing is written.
class PostingRefused : public std::runtime_error {
public:
    explicit PostingRefused(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// The error number of a line kind that cannot be posted here.
inline constexpr long kPostingNotAvailable = 50210;

// A print line of the receipt being posted, from payment line `row`, handed to the context's
// print (none without one).
void PrintRow(const PostingContext& ctx, int row, const QString& itemCode, const QString& reference,
              const QString& description, rt::Currency amount, double quantity = 1);

// Runs one command of a save on the save connection and checks it: a refused command raises
// its db::DbError; a command that left entries in the connection's error list raises the
// first of them.
void RunSaveCommand(db::Connection& save, const QString& text);
// The connection's error list: raises its first entry when it holds one.
void CheckSaveErrors(db::Connection& save);

// The routines. Each posts the payment line at model row `row`.
void PostPatientSlipLine(PostingContext& ctx, int row);
void PostDepositLine(PostingContext& ctx, int row);
void PostHospitalBillLine(PostingContext& ctx, int row);
void PostCompanyPaymentLine(PostingContext& ctx, int row);
void PostPackageLine(PostingContext& ctx, int row);
void PostChargeSlipLine(PostingContext& ctx, int row);
void PostWalkInCashLine(PostingContext& ctx, int row);
void PostManualLine(PostingContext& ctx, int row);

// The debit/credit kind of a receipt's lines: that of the last line that has one; "" when
// none has.
QString ReceiptDrCr(const std::vector<PaymentLine>& lines);

// The item lines of a receipt (blank rows not counted).
int ItemLineCount(const std::vector<ItemLine>& items);

}  // namespace entry
