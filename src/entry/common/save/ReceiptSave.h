#pragma once

// The save of one computerized official receipt, as one transaction on the save connection:
// the checks that refuse an entry before anything is written, the posting of every payment
// line with its routine (PostingEngine), the receipt line of each, the series counter, the
// receipt master and the closing rows (the loop every receipt kind shares, ReceiptSaveLoop.h),
// the save's own read-back of what it wrote (ReceiptSaveGuard.h), and the commit. On any
// failure or disagreement the transaction is rolled back: no row of the receipt stays, and the
// series counters are left as they were.
//
// A plain function of its inputs: the window hands it the entry's texts and lines, the shift
// and the series; the printing after the commit is the caller's.

#include "entry/common/lines/ItemLine.h"
#include "entry/common/lines/PaymentLine.h"
#include "entry/common/posting/PostingEngine.h"
#include "entry/common/save/ReceiptSeries.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/runtime/AmountReader.h"
#include "platform/runtime/Currency.h"
#include "receipts/commands/CommandBuilders.h"
#include "session/Site.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace entry {

// The cashier's terminal row as the save rewrites it with the advanced counter.
struct TerminalValues {
    session::ReceiptCounter ORFrom = 0;
    session::ReceiptCounter ORTo = 0;
    session::ReceiptCounter NextPRNumber = 0;
    session::ReceiptCounter NextDiagnosticNumber = 0;
    session::ReceiptCounter NextManualORNumber = 0;
    QString ManualORSuffix;
    QString PrincipalOR;
    QString BatchNo;
    QString ShiftNum;
    QString CashierName;
    QString ReceiptType;
};

struct ReceiptSaveInput {
    session::Site site;
    QString receiptNumber;     // txtRefNum
    QString paymentCodeText;   // cboPaymentCode's text
    QString idNum;             // txtIDNum
    QString accountNum;        // txtAccountNum
    QString payor;             // txtPatientName
    QString transCode;         // txtTransCode
    QString particularsBox;    // txtParticulars (the temporary receipt's master keeps it)
    // Tender boxes as read (ReadBox): the save refuses one whose text does not read.
    rt::BoxAmount totalAmount;
    rt::BoxAmount cashAmount;
    rt::BoxAmount checkAmount;
    rt::BoxAmount cardAmount;
    rt::BoxAmount cashTendered;
    QString checkNumber;
    QString draweeBank;
    QString approval;
    QString card;              // cboCard's text
    QString bank;              // cboBank's text
    QDate checkDate;
    QDate cardDate;

    std::vector<PaymentLine> lines;
    std::vector<ItemLine> items;
    QStringList temporaryReceipts;  // the PR numbers applied to the payment
    rt::BoxAmount appliedAmount;    // what they pay of it (the TR box's Total)

    bool hospnumCashMode = false;
    QString overDepositRefundOR;
    bool debitDepositMade = false;
    // The debit-card movement of the receipt (the card dialog accepted with a card): written
    // inside the save's transaction, by the receipt's own amount (what it takes, not what was
    // tendered). A payment ("PY") pays the whole receipt from the card: the receipt keeps no
    // cash, check or credit card.
    struct DebitMovement {
        QString revenueID;  // "DE" onto the card, "PY" off it
        QString cardNumber;
        rt::Currency amount;  // as the dialog showed it, negative for "PY"; the save moves the receipt's amount
    };
    std::optional<DebitMovement> debitMovement;
    QString loyaltyCardNumber;
    rt::Currency loyaltyBase;
    // The senior citizen's ID given for the receipt (loyalty programme, a senior line): its row
    // is written inside the save's transaction.
    QString seniorCitizenID;
    QString patientHospnum;
    QString room;
    QString receiptTIN;
    QString receiptBusiness;
    QString receiptPWDID;

    SeriesOptions options;
    SeriesCounters counters;
    TerminalValues terminal;

    QString user;               // the logged-in cashier's employee code
    QDate collectionDate;

    // Posting routines: the window's slip state the walk-in and pharmacy postings follow.
    QString currentSlipNo;
    QString assessmentDiscountName;
    QString assessmentDiscountType;
    QString depositTypeCode;    // the deposit type picked with the ID

    QDateTime stockCardTime;
};

struct ReceiptSaveServices {
    // Whether the patient has a discharge notice to mark paid (read before the transaction).
    std::function<bool(const QString& idNum)> hasDischargeNotice;
    // The receipt on file with a number (the next free number of a cut company payment),
    // read on the save connection given: on the hospital's server a read on another
    // connection would wait on the save's own locks.
    std::function<std::optional<UsedReceipt>(db::Connection& save, const QString& number)> retrieveReceipt;
    // A number found used while the next free one is sought.
    std::function<void(const QString& message)> report;
};

// One receipt the save wrote: what its printing needs.
struct SavedReceipt {
    QString number;
    rt::Currency netTotal;
    QString particulars;
    QString description;
    PaymentLine lastLine;       // the last posted line
    std::vector<PrintDetail> printLines;
    rt::Currency cashAmount, checkAmount, cardAmount, cashTendered, change;
    rt::Currency feeTotal;      // the net of the doctors'-fee ("FP") lines
    rt::Currency debitPaid;     // what the patient's debit card paid of it
    // A receipt that applied temporary receipts: its check and card particulars as saved (a
    // PR's check or card carried to it), which its printout shows.
    struct Particulars {
        QString checkNumber, bank, card, approval;
    };
    std::optional<Particulars> carried;
    // The cash of the temporary receipts applied, carried in its cash amount: taken on them, not
    // in the drawer with this receipt (its cash tendered and change are its own cash's).
    rt::Currency carriedCash;
    bool cut = false;           // a receipt cut from a company payment, not its last

    // What the save's own check reads the receipt back against (ReceiptSaveGuard.h), worked
    // out from its lines' amounts, discounts and withholding by the rule of the kind
    // (ReceiptSaveLoop.h): the master's amount, the tender it is owed, a company payment's
    // receivable rows; the lines posted; the first line whose Net is not what it posts.
    rt::Currency ruleNet, tenderDue, receivable;
    bool companyRows = false;
    int postedLines = 0;
    QString lineDifference;
};

// The tender of a payment cut into several receipts, shared out as each receipt closes: a cut
// receipt takes what it is owed (its tender due) from the cash, then the check, then the card, as tendered cash no more
// than its cash part, and no change; the last takes what is left, the rest of the tendered cash
// and the change. The receipts' tender adds up to the payment's.
struct TenderShare {
    rt::Currency cash, check, card, tendered, change;
    void Close(SavedReceipt& closing, bool last);
};

struct ReceiptSaveResult {
    enum Status { Saved, Refused, Failed };
    Status status = Refused;
    // Refused: the message (nothing was written). Its title and icon are the caller's.
    QString refusal;
    QString refusalTitle;
    // Failed: the first error (rolled back).
    db::ErrorInfo error;
    // Failed at the commit itself, everything before it written: the save may be on file
    // (an outcome not known) or not. `receipts`, `counters`, `terminal` and `hospnumCashMode`
    // then hold what the save gives back once committed, for its read-back
    // (ReceiptReadBack.h) to settle.
    bool failedAtCommit = false;
    // Saved: the receipts, one, or several for a company payment of more than ten lines.
    std::vector<SavedReceipt> receipts;
    SeriesCounters counters;    // after a save: advanced; otherwise as given
    TerminalValues terminal;    // a save of another kind: the terminal's counters, its own advanced
    bool hospnumCashMode = false;
};

// The change the saved receipts hold, the change the cashier hands out: tendered less cash as
// the save stored it (a receipt its debit card paid took no cash and gives no change; of a
// payment cut into several receipts the last holds the change).
rt::Currency SavedChange(const ReceiptSaveResult& result);

// The particulars of a receipt: "HOSPITAL BILLS" for a company payment; otherwise the
// descriptions of fee and hospital-bill lines and the references of the other lines, joined
// with "; " (a lump-sum payment with separate lump sums starts again at each reference).
QString ReceiptParticulars(const QString& paymentCodeText, const std::vector<PaymentLine>& lines,
                           const session::Site& site);

// The item-line check: a cash receipt whose first item has an item code cannot be saved while
// an item has a code but no department. The message, or "" when the check passes.
QString BlankRevenueMessage(const QString& paymentCodeText, const std::vector<ItemLine>& items);

// The card a redemption line deducts its points from: the card kept on the line, or for a
// patient's redemption ("VR") entered without one, the receipt's loyalty card. A doctor's
// redemption ("DL") never falls back on the patient's card.
QString RedemptionCard(const PaymentLine& line, const ReceiptSaveInput& in);

// The loyalty programme's rows of a receipt save, each run on `save` inside the save's
// transaction and checked:
//  - the senior citizen's ID given for the receipt, replacing any earlier row of the receipt;
//  - the receipt's earlier redemptions cleared before its lines post them again;
//  - a redemption line's row: a patient's ("VR" as reference and code) off its card, a
//    doctors' ("DL") under the doctor's card with the patient kind ("C" on a cash transaction,
//    else "I" for a numeric patient ID, else "O"); nothing for any other line;
//  - the points the receipt earns (in.loyaltyBase) onto the receipt's card, with the admission
//    they are earned on (EarningAdmission).
void WriteSeniorCitizenID(db::Connection& save, const QString& receiptNumber, const QString& seniorCitizenID);
void ClearReceiptRedemptions(db::Connection& save, const QString& receiptNumber);
void WriteRedemption(db::Connection& save, const PaymentLine& line, const ReceiptSaveInput& in,
                     const QString& receiptNumber);
void WritePointsEarned(db::Connection& save, const ReceiptSaveInput& in, const SavedReceipt& closing);

// The admission or visit a receipt's points are earned on: the patient ID of its last posted
// line (`lineIDNum`), or, on an in-patient's or out-patient's bill ("IN", "OP") whose lines
// were typed without one, the admission or visit of the bill (the ID box). Empty for none.
QString EarningAdmission(const ReceiptSaveInput& in, const QString& lineIDNum);

// What refuses an entry before anything is asked or written: an item without its department
// on a cash receipt, a missing transaction code, a line of a kind this workstation does not
// post. An empty message when nothing does.
struct SaveRefusal {
    QString message;
    QString title;
};
SaveRefusal RefusalBeforeSave(const ReceiptSaveInput& in);
// The amount boxes and the lines' sums: a box that does not read as an amount, or a sum beyond
// the amounts a receipt takes.
SaveRefusal UnreadableAmountRefusal(const ReceiptSaveInput& in);
// A card amount saved with no card named is money the card report cannot place.
SaveRefusal CardWithoutCardRefusal(const ReceiptSaveInput& in);
// The most the cashier may type or paste into the payor box: what one receipt's payor lines
// print whole. A name that comes from file (a patient's, a company's) is taken as the hospital
// holds it, saved whole and printed on the payor's two lines.
constexpr int kPayorMaxLength = 50;
// What refuses any receipt kind's entry alike: UnreadableAmountRefusal, then
// CardWithoutCardRefusal.
SaveRefusal EntryRefusal(const ReceiptSaveInput& in);
// A receipt without a number (its series had no free number left): refused.
SaveRefusal MissingNumberRefusal(const ReceiptSaveInput& in);
// A line of a kind that cannot be posted from this workstation.
QString NotPostedHereMessage(const std::optional<PostingRoutine>& routine);

// The rows every receipt save writes, from the entry and the receipt being closed: the
// cashier's terminal row with the counters given, the receipt master's values (the caller adds
// what only its kind writes), a payment line's receipt line, the card master of a card payment.
UpdateTerminalArgs TerminalRowArgs(const ReceiptSaveInput& in, const SeriesCounters& counters,
                                   session::ReceiptCounter nextPRNumber);
ORMasterArgs MasterRowArgs(const ReceiptSaveInput& in, const SavedReceipt& closing, const QString& particulars);
ChargeSlipArgs ReceiptLineArgs(const PaymentLine& line, const QString& receiptNumber, const QString& principalOR,
                               const QString& user, const QString& description);
QString BuildSaveCardMasterCommand(const QString& receiptNumber, const QString& card, const QDate& date,
                                   rt::Currency amount, const QString& user, const QString& idNum, const QString& extra,
                                   const QString& payor, const QString& particulars);

// The posting context of a receipt save: the entry's values, the save connection (its
// look-ups read on it too), the lines and items, the slip state and the receipt's debit or
// credit; each print row posted goes into `receipt` (the receipt being written, whichever that
// is when the row is posted). The policy and what only one kind's save passes are the caller's.
PostingContext SavePostingContext(const ReceiptSaveInput& in, db::Connection save, SavedReceipt& receipt);
// The closing rows of a payment's last receipt: each temporary receipt applied cancelled by
// it, its money carried to the receipt in the tender it was paid in (the receipt's tender read
// back into `closing`); the card master of a card
// payment (none without a card amount).
void CancelAppliedTemporaryReceipts(db::Connection& save, const ReceiptSaveInput& in, SavedReceipt& closing);
// The tender of a receipt whose applied temporary receipts carried their money to it, read back
// into `closing`: its cash, check and card (its own and its PRs'), the cash tendered on file and
// the check and card particulars. The change stays the receipt's own.
void ReadCarriedTender(db::Connection& save, SavedReceipt& closing);
void WriteCardMaster(db::Connection& save, const ReceiptSaveInput& in, const QString& receiptNumber,
                     rt::Currency cardAmount, const QString& particulars);
// A payment cut into several receipts: the look-up of a next free number through the services
// on the save connection, and the report of each number found used (none where the services
// lack them); the next receipt begun under its number with the payment's particulars, the
// postings going under its number.
ReceiptLookup UsedReceiptOnSave(const ReceiptSaveServices& services, db::Connection& save);
std::function<void(const QString&)> UsedNumberReport(const ReceiptSaveServices& services);
void BeginCutReceipt(SavedReceipt& receipt, PostingContext& ctx, const QString& number, const QString& particulars);
// Appends a value to a receipt's particulars, after "; " when there are some already.
void AppendParticular(QString& text, const QString& value);

// What the cashier is told of a receipt saved but not printed.
QString NotPrintedMessage(const QString& number);

// Whether the receipt is paid from the patient's debit card (a "PY" movement).
bool PaidByDebitCard(const ReceiptSaveInput& in);

// "Insert into Billing..tbCashDebitDeposit ..." : one movement of a debit card.
QString BuildDebitMovementCommand(const QString& revenueID, const QString& cardNumber, const QString& refNum,
                                  rt::Currency amount, const QString& user, const QDate& collectionDate);

// The save. `save` is the window's own connection: every statement of the save, the reads
// too, runs on it while its transaction is open. `shared` (the program's shared connection)
// is not used while the transaction is open.
ReceiptSaveResult SaveOfficialReceipt(const ReceiptSaveInput& in, db::Connection save,
                                      db::Connection shared, const ReceiptSaveServices& services);

}  // namespace entry
