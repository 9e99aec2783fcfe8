#pragma once

// The save of a receipt of a kind other than the computerized OR (the temporary receipt, and
// the manual receipt after it): the same sequence as the OR save, in one transaction on the
// window's own connection, described by the kind's values: its particulars, the routine each
// line goes to and the routines it posts, the posting policy, the counter it advances in the
// cashier's terminal row and what its receipt master keeps.
//
// The sequence: the refusals before anything is written; the transaction; the user's print rows
// cleared; every line with an amount posted by its routine, then its receipt line (the loop of
// ReceiptSaveLoop.h); the counter advanced and the terminal row; the receipt master and, for
// a receipt that takes card money, its card master; the save's own read-back of what it wrote
// (ReceiptSaveGuard.h); the commit. A failure anywhere rolls everything back and leaves the counter as it was; the
// counter given back is advanced only after the commit. The printing is the caller's.

#include "entry/common/posting/PostingEngine.h"
#include "entry/common/save/ReceiptSave.h"
#include "entry/common/save/ReceiptSaveLoop.h"

#include <QString>

#include <functional>
#include <set>
#include <vector>

namespace entry {

enum class ReceiptKind { Temporary, Manual };

// The counter of the terminal row a kind's save advances.
enum class KindCounter { TemporaryReceipt, ManualReceipt };

struct SaveDescription {
    ReceiptKind kind = ReceiptKind::Temporary;
    QString name;                    // how the messages name a receipt of the kind
    KindCounter counter = KindCounter::TemporaryReceipt;
    short masterKind = 0;            // the receipt master's kind (its 27th value)
    // The receipt master's particulars (its 17th value): the entry's particulars box; else the
    // description of the last line saved.
    bool masterParticularsFromBox = false;
    // The particulars list of the receipt (the master's 16th value, the card master's).
    std::function<QString(const QString& paymentCodeText, const std::vector<PaymentLine>&)> particulars;
    // The routine a line goes to.
    std::function<PostingChoice(const QString& paymentCodeText, const PaymentLine&)> choose;
    // The routines the kind posts; a line of another kind is refused before anything is written.
    std::set<PostingRoutine> posted;
    std::function<PostingPolicy(const session::Site&)> policy;
    // How the kind's totals take withholding off a line (what the save's check holds the
    // master and the tender to).
    LineNetRule netRule = LineNetRule::Temporary;
    // Lines whose routine posts the full amount (deposits, bills) are refused with a discount.
    std::set<PostingRoutine> undiscounted;
    // A company payment ("CO") is cut into receipts of ten lines (a line of amount 0 counts),
    // each further receipt under the next free number of the kind's series.
    bool cutsCompanyPayment = false;
    // The last receipt cancels the temporary receipts applied to the payment.
    bool cancelsTemporaryReceipts = false;
    // A receipt of no amount is refused.
    bool refusesZeroTotal = false;
    // With the loyalty programme on (the site's flag): the senior citizen's ID row and the
    // receipt's earlier redemptions cleared first, each redemption line's row after its
    // receipt line, and the points earned on the last receipt, all inside the transaction.
    bool loyaltySteps = false;
};

// The temporary receipt ("PR"): its particulars, the routine of each line by the payment code
// and the line's own columns, typed lines, deposits, bills, slip lines and company payments posted with the
// temporary receipt's policy, the PR counter advanced, master kind 0 with the particulars box.
SaveDescription TemporarySaveDescription();

// A temporary receipt's particulars: the description of a fee ("MD...") or hospital-bill ("HB")
// line, the reference of any other, else its description; joined with "; ".
QString TemporaryParticulars(const QString& paymentCodeText, const std::vector<PaymentLine>& lines);

// The routine of a temporary receipt's line: by the payment code's first letter ("D" a deposit;
// "I", "O", "L" a bill; "CO" a company payment); for "CASH TRANS" by the line's slip mark,
// package code, from-charge flag and patient ID; a line without the slip mark is a typed line.
PostingChoice ChooseTemporaryPostingRoutine(const QString& paymentCodeText, const PaymentLine& line);

// The manual receipt ("OR00001M"): the particulars ("HOSPITAL BILLS" for a company payment,
// otherwise as the temporary receipt lists them), every routine chosen by the payment code and
// the line, the manual posting policy, the manual counter advanced, master kind 1 with the
// reference list, a company payment cut into receipts of ten lines, the temporary receipts
// applied cancelled, a receipt of no amount refused, the loyalty programme's rows.
SaveDescription ManualSaveDescription();

// A manual receipt's particulars.
QString ManualParticulars(const QString& paymentCodeText, const std::vector<PaymentLine>& lines);

// The routine of a manual receipt's line: "P" or "D" a deposit, then as the temporary receipt.
PostingChoice ChooseManualPostingRoutine(const QString& paymentCodeText, const PaymentLine& line);

// The series a kind numbers its receipts in, and its counter in the terminal row.
SeriesDescription KindSeries(const SaveDescription& description, const ReceiptSaveInput& in);
session::ReceiptCounter& KindCounterValue(const SaveDescription& description, TerminalValues& terminal);

// What refuses an entry of the kind before anything is written; empty when nothing does.
SaveRefusal RefusalBeforeKindSave(const SaveDescription& description, const ReceiptSaveInput& in);

// What a temporary receipt prints besides its lines, from the entry and the receipt saved.
struct TemporaryPrintInput {
    QString paymentCodeText;
    QString accountName;      // txtAccountName
    QString payor;            // txtPatientName
    QString idNum;            // txtIDNum
    rt::Currency cashAmount, checkAmount, cardAmount;  // the tender boxes
    QString siteCode;
};
// The patient's account, "In payment of" and the date are the receipt's on file
// (receipts/printing/TemporaryReceiptPaper.h), the same on its reprint.
struct TemporaryPrintValues {
    QString payor;            // the account name, else the payor; "    Adm. #: " and the ID for D, O, I
    QString orType;           // "TR": the temporary receipt's own document
    rt::Currency cashAmount, checkAmount, cardAmount;  // the doctors' fees taken off once
};
// The doctors' fees are paid out of the tender: the fee total is taken off the cash amount,
// what the cash does not cover off the check, then off the card; each mode once.
TemporaryPrintValues ComputeTemporaryPrintValues(const TemporaryPrintInput& in, const SavedReceipt& receipt);

// The save. The receipt takes its series' one form of the number `in.receiptNumber` names
// (a text that is no number of the series is refused). Every statement runs on `save` inside
// its transaction. `services.retrieveReceipt`
// finds the next free number of a cut company payment (read on `save`); `services.report` is
// told of each number found used on the way.
ReceiptSaveResult SaveReceiptOfKind(const SaveDescription& description, const ReceiptSaveInput& in,
                                    db::Connection save, const ReceiptSaveServices& services = {});

}  // namespace entry
