#pragma once

// A day played at random: seeded sequences of the money operations a cashier's desk offers,
// run through the same plain functions the windows call on a fresh demo folder, the folder
// checked after every step against a model kept here by plain arithmetic, and each step judged
// by what the model says of it (done or refused). A sequence that breaks the model is shrunk
// (steps left out, then the steps' choices made smaller, while it breaks it the same way) and
// printed with its seed. Three steps in five work on what the step before made (a fee's
// voucher, its bank copy; a PR applied; a receipt corrected), mostly on the newest of it.
//
// The driver is our own rather than a property-testing library's state machine: a step's
// choice picks among what the model holds when it runs (wrapping around), so a step keeps its
// meaning when the steps before it are left out and needs no precondition; a shrink keeps the
// violation's kind, not merely some failure; and the fixed run is a list of seeds a failure
// names, replayed by DROVANEL_MONEY_DAY_SEED.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace moneyday {

// The operations. Each step names its operation and two choices; a choice picks among what
// the model holds when the step runs (a choice beyond it wraps around), so a step still means
// something once the steps before it were left out.
enum class OpKind {
    OrBill,         // an OR paying part of in-patient 24001's hospital bill
    OrSlip,         // an OR paying an out-patient assessment
    OrTyped,        // an OR of a typed line
    PrBill,         // the same three as temporary receipts
    PrSlip,
    PrTyped,
    ApplyPR,        // an OR issued for an open PR with the PR applied
    PostPR,         // TR Posting of an open PR to the next OR
    Cancel,         // cancellation of a receipt the model holds
    Adjust,         // Individual Adjustment of one line of a live OR
    DebitDeposit,   // a deposit onto patient 000110's debit card, more cash handed over
    DebitPayment,   // a typed line paid from that card
    NextDay,        // the cashier's next collection day
    OrFee,          // an OR of doctor D002's 500.00 fee for out-patient 000103B
    NumberFee,      // a refund voucher numbered for a pending fee
    ReleaseVoucher, // a voucher released
    RecallVoucher,  // a voucher recalled: its fee pending again
    DvBatch,        // a voucher posted in a DV batch
    BankCopy,       // the bank copy of the run's vouchers
    DvUpload,       // the run's fees uploaded for the bank under a DV batch number
    RefundItem,     // an item of an assessment refunded from the day's cash OR that paid it
    CreditMemo,     // an item of an assessment returned whole on a credit memo of its cash OR
    Manual,         // a manual receipt of a bill payment or a typed line
    DepositRefund,  // an over-deposit refund to in-patient 24005 (credit 8,500.00), a doctor's fee or none
    LoyaltyEarn,    // a typed line of visit 000102B earning points onto card 000102
    LoyaltyRedeem,  // a typed line paid partly by points of card 000101 or 000102, or of doctor D001 or D003
    PrFee,          // a temporary receipt of D002's 500.00 fee for 000103B
    LoyaltyBill,    // points on a bill, fee or deposit receipt: 24001's bill earning (once an
                    // admission), visit 000103B's bill earning (once a visit), D002's fee paid
                    // partly by a patient's or a doctor's points, a deposit onto DC-000110 earning
    CompanyPoints,  // the company posting of 24001's points (refused once the admission earned)
    ClockApart,     // the program's clock on the day before the collection day, past its midnight, or back
                    // on it (the run plays a site whose collection date is set apart from the clock's)
    DoctorRate,     // D002's withholding rate changed (15 % or 10 %) between fees and their vouchers
    NextShift,      // the cashier's other shift of the day (1 or 2): the receipts from now on are its
    Register,       // the day's cash register of each of the cashier's shifts, saved as its window saves it
    PettyCash,      // a petty-cash voucher of one or two lines, with or without a commission
};

struct Op {
    OpKind kind = OpKind::OrTyped;
    int a = 0;  // which amount, assessment or receipt (below zero: the newest the model holds)
    int b = 0;  // which tender
};

QString Describe(const Op& op);
// The operation's name ("TR Posting").
QString Name(OpKind kind);

// The operations a run draws from.
using OpSet = std::vector<OpKind>;
OpSet AllOps();

// The chains' links a run must reach (as every operation must be done): a correction of a
// TR-posted OR, a cancellation or adjustment of a receipt whose fee holds a voucher (numbered,
// in a DV batch, copied to the bank), a bank copy while a voucher's fee is no longer owed, and
// the loyalty points of bill, fee and deposit receipts (an admission's or a visit's second bill
// receipt, the company posting for an admission its receipt credited, an earning after the
// earning receipt was cancelled), a doctor's points redeemed (on a receipt, on a fee receipt
// whose fee is then numbered a voucher), a redemption whose rest earns, the TR Posting of an
// earlier day's PR, the corrections of a receipt paid by card, a PR paid by check or card applied;
// a receipt, a petty-cash voucher and a correction with the clock apart from the collection day,
// a cancellation of a receipt a doctor's points paid, a bank copy of two vouchers of one doctor,
// a voucher and a DV batch of a fee withheld at another rate than the doctor's now, the cash
// registers of two shifts of one day.
QStringList AllLinks();
// A link of a correction made with the clock apart from the collection day (played only with
// Options::clockDatedRecords).
bool ClockDatedLink(const QString& link);

// The steps of one seed: `steps` operations drawn from `ops`.
std::vector<Op> Generate(std::uint64_t seed, int steps, const OpSet& ops);

// What a run found: the first step whose check failed (its index in the sequence) and what
// was wrong, or nothing.
struct Violation {
    int step = -1;
    QString what;
};

// What a run did: the steps run, those the program refused (each predicted by the model: a
// refusal it did not predict, or a step that throws, is a violation), each operation's
// counts, and the first violation.
struct OpCount {
    int succeeded = 0;  // done, as the model said it must be
    int refused = 0;    // refused, as the model said it must be
    int idle = 0;       // the model held nothing to do it on: no program call
};
struct RunResult {
    int stepsRun = 0;
    int refused = 0;
    std::map<OpKind, OpCount> counts;
    // The chains' links reached (AllLinks): each a step that worked on what an earlier step
    // made of the kind the link names, judged as the model said.
    std::map<QString, int> links;
    // The step (from 0) that first did each operation (by its Name) and first reached each link.
    std::map<QString, int> firstDone;
    std::optional<Violation> violation;
    QStringList log;  // one line a step: the step and what came of it
};

// What a run may do beyond the steps' own choices.
struct Options {
    // Corrections (cancellation, adjustment) of receipts of days already left behind, and the
    // TR Posting of their PRs.
    bool earlierDays = true;
    // Individual Adjustment of any line: a bill's, a typed line's, a TR-posted OR's (else only
    // the items of an assessment its OR paid itself).
    bool adjustAnyLine = true;
    // The dates of the records a save or correction writes read against the collection day it
    // was made on (the clock set apart from it by ClockApart).
    bool clockDatedRecords = true;
};

// What the fixed run (`make test`, and `make money-day` unless DROVANEL_MONEY_DAY_ALL is set)
// leaves out, each with the reason in MoneyDayTest.cpp. Flip one to false once the program
// holds the rule the model expects.
struct HeldOut {
    // Corrections of a day already left behind: the model expects them dated on their own day
    // (the earlier day's reports as they were; the cancellation on the later day's list).
    // Played: the day's documents read each receipt as it stood at the end of its own day.
    static constexpr bool earlierDays = false;
    // The credit memo's return of an item: played (the item reads revoked; the receipt and its
    // day keep what the drawer took, the money going back on the credit memo).
    static constexpr bool creditMemo = false;
    // Individual Adjustment of an OR's line that an assessment's PR applied to it paid: played
    // (the adjustment frees the assessment's items; they stayed paid by the PR with no money
    // held for them before).
    static constexpr bool appliedAssessmentAdjustment = false;
    // The records of corrections made with the clock apart from the collection day (the
    // cancellation's row, the lines' reversals, a debit-card reversal): played (every record a
    // correction writes is dated on the collection day it was made on, never by the clock).
    static constexpr bool clockDatedRecords = false;
};

// Plays the steps on a fresh demo folder, checking after each.
RunResult Play(const std::vector<Op>& ops, const Options& options);

// The shortest sequence found that still breaks the model (steps left out one chunk at a time,
// then one at a time), and its run.
std::vector<Op> Shrink(std::vector<Op> ops, RunResult& result, const Options& options);

}  // namespace moneyday
