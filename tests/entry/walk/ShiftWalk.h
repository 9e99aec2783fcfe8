#pragma once

// The shift played at random by keys on the receipt windows: seeded walks of what a cashier
// does at the OR window, the manual receipt window and the temporary receipt (PR) window (slips typed, discounts, the cash
// tender, lines and items removed, Reset, Esc, Shift+Tab, saves and the receipts after them,
// clicks that skip a box, lists left by Esc),
// every key sent through the X server on the test process's own desktop, the windows and their
// boxes answered as they come. After every step the window is judged against a model of the
// receipt kept here by plain arithmetic from the demo's slips worked out by hand:
//   figures   what the screen shows adds up: each line's net (less its withholding at every
//             site), the Sub Total, Total Amount Of Charges, Total Payment, the cash proposed
//             and Change (what the tendered exceeds the cash by; none while Cash Amount is empty
//             or when there is no cash to pay);
//   keyboard  the receipt window is the active one and one of its boxes, enabled and shown,
//             has the focus; Shift+Tab and Esc are never held, also after a refusal's message;
//             Change takes no text;
//   fresh     after a save, a Reset or the window opened again every box's text, enabled state
//             and visibility, and the values the receipt's entry sets beside the boxes, are
//             those of a window opened afresh (only the number moves on);
//   saved     the receipt on file (its master row, its card, debit-card and temporary-receipt
//             rows, its lines) and its paper (each payment line) are what was shown at the press
//             (a debit card's payment as the window shows it once accepted), the cash tendered
//             and change as the drawer holds them: the tendered less the cash when there is
//             cash, none when a check or card paid it all;
//   counter   the number offered is the chosen series' next one, the printer prompt names the
//             series, and each save moves its own series' number by one and no other series'.
// The OR window plays at the site and with the settings its seed chooses (Variant).
// A walk that breaks a judgment is shrunk (steps left out while it breaks the same judgment)
// and printed with its seed, its keys and the judgment broken, as the random day is
// (tests/moneyday); DROVANEL_SHIFT_WALK_SEED replays one seed.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace shiftwalk {

enum class WindowKind { Or, Manual, Pr };

enum class StepKind {
    Slip,        // a slip or assessment typed (the payor box, or the next line's slip box), the payee asked
    Discount,    // Total Discount typed on the line in the fields (also one above the line's amount)
    Tender,      // the cash amount reached, the cash tendered typed (exact, above, below the cash)
    RemoveLine,  // a line chosen on the Slips tab, Remove Line
    RemoveItem,  // an item chosen on the Detail tab, Remove Line
    Reset,       // Alt+R, the question answered Yes or No
    Save,        // Alt+S, F2 or Enter on Save; a refusal's messages answered
    ShiftTab,    // Shift+Tab wherever the focus stands
    Escape,      // Esc: the question answered No (the entry stays) or Yes (the window closes and is opened again)
    // The steps beyond the core set (ShiftWalkSteps.cpp).
    EditLine,    // a line chosen on the Slips tab, Edit Line: the line boxes show it
    Check,       // the check's bank, number and amount typed (a part of the charges, or zero: refused)
    Card,        // a card chosen (or none: refused), its approval and amount typed
    SlipPicked,  // F1 in the payor or slip box, a pending assessment picked in the list (or the list left by Esc)
    // The typed lines and the function keys (ShiftWalkLines.cpp).
    TypedLine,   // a manual slip's line: its code typed or picked, its item, its amount, Next from one of its boxes
    F9,          // F9: the OR window's switch of the series (asked Yes or No), nothing on the others
    CompanyLine, // the OR window's COMPANY PAYMENT: an admission's line with its withholding tax, or MD and the fee list left by Esc
    // The steps of the sites and their settings (ShiftWalkSites.cpp).
    Series,      // Vat or Non-Vat chosen by a click (the separate VAT series on; nothing to do elsewhere)
    DebitCard,   // the cash tendered, the save, and Debit Card Info answered: the card typed and accepted, "Without Debit Card", or Cancel
    // The temporary receipts applied and the discount class (ShiftWalkTender.cpp; the PR window's class in ShiftWalkPrClass.cpp).
    AppliedTR,    // a temporary receipt typed in the TR box: applied, refused (not on file, cancelled, posted, above the charges), or taken off
                  // again; once applied, a step that would leave the receipts above the charges (a line or an item removed, a check or
                  // card paying the charges, a typed line's Item Amount typed down, the line discounted whole or rated 100 % under a
                  // class), refused where it happens
    ClassPercent, // the manual and PR windows' typed line: its discount class typed, picked or emptied, Percent typed (also above 100 or no number)
    // The OR window's other payment codes (ShiftWalkCodes.cpp).
    HospCash,     // CASH TRANS by a hospital number: items typed by code and item (the quantity keyed at GARPU), Next taking each
    OtherCode,    // DEPOSIT, PARTIAL PAYMENT, INPATIENT-BILL or OPD-BILL: the patient by the ID, the amount typed or the bill's line
    // The boxes reached by a click that skips the one before, and the lists left by Esc (ShiftWalkSkips.cpp).
    SkipClick,      // Cash Tendered clicked straight (Cash Amount never reached), or the empty Cash Amount clicked and the cash typed
    PaidWhole,      // a check or a card paying everything the cash would, also after a cash tendered was typed
    DiscountOption, // the OR and PR windows' discount options clicked: None, General, Senior Citizen, QFS
    ListEsc,        // a list left by Esc: the code list, the account codes, the card list; the line as before it
    RefusedSlip,    // PH0000012 typed (its pharmacy discount blank: refused), then a slip over it
};

struct Step {
    StepKind kind = StepKind::Slip;
    int a = 0;  // which slip, amount, row
    int b = 0;  // which answer or key
};

QString Name(StepKind kind);
QString Describe(const Step& step);
std::vector<StepKind> AllSteps();
// Every step but the temporary receipts applied and the discount class.
std::vector<StepKind> StepsBeforeTender();
// Every step but the OR window's other payment codes.
std::vector<StepKind> StepsBeforeCodes();
// Every step but the clicks that skip a box and the lists left by Esc (ShiftWalkSkips.cpp).
std::vector<StepKind> StepsBeforeSkips();
// The judgments.
QStringList AllJudgments();
// The ways of a step that its kind's count does not tell apart, each counted on its own: the
// payee question cancelled, the fee list taken, F1 on a company's receipt, the bill line of a bill
// owing nothing, each answer to a patient's list of accounts, an other-charges payment, each
// list left by Esc and the next line's empty Account Code left by Tab, each step refused that
// would leave the temporary receipts applied above the charges, and Cash Tendered reached empty
// by Shift+Tab (its proposal following the cash).
QStringList AllWays();

// What the fixed run (`make test`, and `make shift-walk` unless DROVANEL_SHIFT_WALK_ALL is set)
// leaves out while the fault it reaches is not mended; flip one to false once it is.
struct HeldOut {
    // True when the step kind is held out of the run whole (its counts then need not be reached).
    static constexpr bool Whole(StepKind k) {
        return removals && (k == StepKind::RemoveLine || k == StepKind::RemoveItem);
    }
    // Remove Line on the Slips and the Detail tab: the figures were left as they stood, and the
    // line boxes kept what they showed (the slip box, with the focus, the number of the slip
    // removed, which leaving it loaded again). The boxes now show the line the removal leaves
    // current, and a slip box left holding its own line's loaded slip loads nothing again.
    static constexpr bool removals = false;
    // Remove Line on the PR window's Slips tab: the line boxes keep what they showed (the slip
    // box, with the focus, the number of the slip removed, which leaving it loads again: seed 8
    // on the PR window, "Change Payee Name ...?" on a click on the payor box). The boxes now show
    // the line the removal leaves current, or nothing, as on the OR and manual windows.
    static constexpr bool prRemoveLine = false;
    // A slip or a discount after the cash was proposed and tendered: the Cash Amount keeps the
    // charges as they stood at the proposal.
    static constexpr bool linesAfterTender = false;
    // A cash tendered below the cash amount: after its message the box keeps the cashier (a
    // click on Cash Amount, Next and Shift+Tab refused until it is emptied).
    static constexpr bool tenderBelowCash = false;
    // A slip typed again on the receipt that holds it: after "Charge Slip is already entered at
    // line number N." the slip box keeps the cashier (Shift+Tab says it again, a click elsewhere
    // is refused). That is the slip box's check refused, as every refused box's keeps the focus:
    // the walk's model expects it (Reset, Esc or another slip typed over it leave it).
    static constexpr bool slipTwice = false;
    // The manual window's list of temporary receipts (grdTR) was closed after a cash tendered
    // below the cash was refused and an item removed on the Detail tab, and still closed on the
    // next receipt (manual seed 29: "cash tender 2537.00 against 2,538.00, Shift+Tab, the Detail
    // tab, Remove Line").
    static constexpr bool manualTRListClosed = false;
    // A paid slip typed in the PR window's payor box: after "This slip is already marked as
    // paid. Please type another slip." the payor box keeps the cashier, Shift+Tab saying it
    // again (PR seed 57: a receipt saved, then its slip typed in the payor box, Shift+Tab). The
    // box still keeps the cashier after the message, but Shift+Tab now leaves it untold.
    static constexpr bool prPaidSlipInPayor = false;
    // No to "Change Payee Name": the receipt keeps its payor and its own patient; only the
    // slip's line names the slip's patient.
    static constexpr bool payeeNo = false;
    // Shift+Tab from a loaded slip's particulars back into the OR window's Trans. Code: Next or
    // a click then opened the code list (the code box checked again).
    static constexpr bool backIntoTransCode = false;
    // A discount above the line's amount on the OR window: after its message the box kept the
    // amount refused while the Sub Total counted none (the manual window put the last taken back).
    static constexpr bool orDiscountAboveLine = false;
    // The same on the manual and PR windows (found by the walk: back in Trans. Code, a click on
    // the Slips tab's grid opened the manual window's code list, and one on Drawee Bank said a
    // message on the PR window).
    static constexpr bool backIntoTransCodeManualPr = false;
    // A digit typed into the OR window's Change: the box takes it.
    static constexpr bool changeTyping = false;
    // The OR window after a save or Reset: Trans. Code and W/Tax closed and the credit limit
    // "OPEN", where the window opened afresh has them open and empty. That is the window's reset
    // for the next receipt: the fresh judgment expects it after a save or Reset.
    static constexpr bool orCodeSetUpAfterSave = false;
    // Temporary receipts applied, then the charges lowered below them by a discount or a removal:
    // the cash amount reads 0.00 and Total Payment the receipts' total, above the charges, with
    // nothing said (manual seed 647: AS0000012, PR0000102 applied, its line removed). The same
    // where a receipt is taken beyond what the check and card leave: its add checks it against
    // the charges alone (OR seed 2002: a card of 1,230.86 left on charges of 650.00, PR0000101
    // taken, the cash -580.86). A discount, percent or removal that would take the charges below
    // the receipts applied, and a receipt taken beyond what check and card leave, are not played.
    static constexpr bool appliedAboveCharges = false;
    // A class's percent, or a class chosen, that takes the charges below what the temporary
    // receipts applied need (after check and card) was taken at its step, the receipts left
    // above the charges; only the save refused the receipt ("Total Payment should not be
    // greater or lesser than Total Amount Of Charges"). It is now refused where it is taken, in
    // the words of a Total Discount refused, the receipt as it was.
    static constexpr bool discountBelowApplied = false;
    // A check or card paying everything after a cash tendered was typed (or proposed by Tab):
    // Cash Amount 0.00 and Change the whole tender, saved and printed so (CashTendered and
    // ChangeAmount the tender). A receipt with no cash now has no change and nothing tendered.
    static constexpr bool wholeCheckAfterTender = false;
    // Cash Tendered clicked straight, Cash Amount never reached: Change showed the whole tender
    // while Cash Amount was empty. The click now proposes the cash.
    static constexpr bool tenderClickedStraight = false;
    // The PR window's empty Cash Amount clicked and the cash typed: Total Payment stayed 0.00
    // and Change was the whole tender (PR seed 1929). The box is now selected and taken.
    static constexpr bool prCashClickedFills = false;
    // The patient's debit card accepted at the save: the row on file took no cash, tendered or
    // change while the window still showed them. The card's payment is now shown before the
    // receipt is written.
    static constexpr bool debitCardSavedUnshown = false;
    // A company's line with its withholding tax at FOLU: the line's net and the Sub Total kept
    // the withholding, the total took it off, and the row saved the gross.
    static constexpr bool foluWithholding = false;
    // PH0000012 refused with the separate VAT series on moved the receipt to the VAT series
    // (and the number offered with it).
    static constexpr bool refusedSlipSeries = false;
    // The MD fee list left by Esc emptied the company line's admission and the grid's reference.
    static constexpr bool feeListEscEmpties = false;
    // The account codes list left by Esc over an emptied Account Code: the box opened it again
    // on every way out (Shift+Tab too), the cashier kept in it (OR seeds 29929 and 386). Going
    // back now looks nothing up, nor does an empty box on a line with no code or amount.
    static constexpr bool accountCodeTrap = false;
};

// The site the walk plays at and its settings, set before the window opens: chosen by the seed
// (VariantOf), the walk's model knowing what each changes.
struct Variant {
    QString site;            // the site code: "" the demo's own (DEMO), "GARPU", "FOLU", "SOLVIT", "WENTAF"
    bool sepVat = false;     // the separate VAT series (isSepORVAT): Vat and Non-Vat offered
    bool debitCard = false;  // debit cards taken (IsAllowDebitCard), TAN's check-up package among the slips
};
// The OR window's variants go round the seeds; the manual and PR windows play at the demo's own.
Variant VariantOf(WindowKind window, int seed);
QString Describe(const Variant& variant);

std::vector<Step> Generate(std::uint64_t seed, int steps, const std::vector<StepKind>& kinds);

struct Violation {
    int step = -1;
    QString judgment;  // one of AllJudgments(), or "step" when a step could not be played at all
    QString what;
};

struct StepCount {
    int done = 0;     // played, the window doing what the model said
    int refused = 0;  // played, refused as the model said
    int idle = 0;     // nothing to play it on (no line to remove): no key sent
};

struct RunResult {
    int stepsRun = 0;
    std::map<StepKind, StepCount> counts;
    std::map<QString, int> judged;  // each judgment: how many times it was checked
    std::map<QString, int> ways;    // each way of a step (AllWays): how many times it was played
    std::optional<Violation> violation;
    QStringList log;  // each step: what it was and the keys it sent
};

// Plays the steps on a fresh demo folder and a window opened afresh; must run on the test's
// (GUI) thread of a desktop run. `onFile`, when given, runs once the window is gone, the demo
// folder still there: a test reads what the walk left on file.
RunResult Play(WindowKind window, const std::vector<Step>& steps, const Variant& variant = {},
               const std::function<void()>& onFile = {});

// The shortest walk found that still breaks the same judgment, and its run.
std::vector<Step> Shrink(WindowKind window, std::vector<Step> steps, RunResult& result, const Variant& variant = {});

}  // namespace shiftwalk
