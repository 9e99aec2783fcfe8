#pragma once

// The line loop every receipt save runs (the computerized OR, the temporary receipt and the
// manual receipt): each line with an amount is posted by its routine and saved as a line of
// the receipt; a company payment is cut into receipts of ten lines; each receipt is closed by
// its kind. What the kinds do differently is said by SaveLoopPolicy, not by three loops.
//
// While it posts, the loop works out from each line's amount, discount and withholding what
// the line's routine posts and what the kind's rule keeps in the master and asks of the
// tender (LinePostedFigures); the save's own check (ReceiptSaveGuard.h) reads the receipts back
// against those figures before the commit.

#include "entry/common/posting/PostingEngine.h"
#include "entry/common/save/ReceiptSave.h"

#include <QString>

#include <functional>
#include <vector>

namespace entry {

// The rule by which a kind's totals take withholding tax off a line.
enum class LineNetRule {
    // The computerized OR: off a company payment's lines; at a site that withholds on credit
    // codes, off the lines of code "CR" or "28" instead, a company line of another code keeping
    // its gross before withholding in the master while the total (and so the tender) is net of
    // it.
    OfficialReceipt,
    // The temporary receipt: no withholding anywhere.
    Temporary,
    // The manual receipt: off a company payment's lines only.
    Manual,
};

// What one line of a receipt comes to.
struct LineFigures {
    rt::Currency net;         // the line's net as the master keeps it
    rt::Currency tender;      // what the tender pays for it
    rt::Currency receivable;  // a company line's receivable row (0 for other routines)
};

// The figures of a line posted by `routine` under the posting context's policy and the kind's
// rule: the amount less the discount the routine posts (none on a deposit, none on an
// admission's bill or a bill posted as one row, none when not positive on a bill or a company
// line) and less the withholding the rule takes off.
LineFigures LinePostedFigures(PostingRoutine routine, const PaymentLine& line, const PostingContext& ctx,
                              LineNetRule rule);

struct SaveLoopPolicy {
    // The routine of a line (the walk-in cash mode of the OR passed in).
    std::function<PostingChoice(const PaymentLine&, bool hospnumCashMode)> choose;
    LineNetRule netRule = LineNetRule::OfficialReceipt;
    // A company payment is cut into receipts of ten posted lines.
    bool cutsCompanyPayment = false;
    // The OR: a package line is described by its package's name.
    bool packageDescriptions = false;
    // The OR: the receipt line carries the card discount (its reserved columns), and the
    // line's hospital and doctor shares are written on it afterwards.
    bool cardDiscountColumns = false;
    bool writesShares = false;
    // With the loyalty programme on: a redemption line's row after its receipt line.
    bool loyaltyRedemptions = false;
};

// Posts every line of `in` on the context's connection. `receipt` is the receipt being
// written (its number set); `close` closes a receipt (last: the payment's last) and
// `nextNumber` gives the number of the receipt a cut opens. Returns every receipt written, in
// order, each with its lines' figures. `hospnumCashMode` follows the lines posted.
std::vector<SavedReceipt> PostReceiptLines(const ReceiptSaveInput& in, PostingContext& ctx,
                                           const SaveLoopPolicy& policy, SavedReceipt& receipt,
                                           const std::function<void(SavedReceipt&, bool last)>& close,
                                           const std::function<QString()>& nextNumber, bool& hospnumCashMode);

}  // namespace entry
