/*
 * Saves temporary and manual receipts through one shared routine. What differs between the two
 * kinds is held in a SaveDescription: how a line's posting routine is chosen, which routines and
 * discounts are allowed, which counter and series number the receipt, and which extra steps run.
 * SaveReceiptOfKind checks the typed input, then posts the lines, closes each receipt, reads the
 * rows back and commits, all in one transaction. One save may spread over several receipts, so
 * tender, counter and number move on from receipt to receipt. ComputeTemporaryPrintValues stands
 * apart and works from a SavedReceipt.
 */
#include "entry/common/save/ReceiptKindSave.h"

#include "entry/common/lines/FeeLines.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/save/ReceiptSaveGuard.h"
#include "entry/common/tender/Tender.h"

#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "receipts/commands/CommandBuilders.h"

#include <algorithm>

namespace entry {

// A line whose reference starts with MD or is HB shows its description; other lines show their
// reference, and the description only when there is none. The payment code is not used, but the
// parameter keeps the signature that both kinds share in SaveDescription.
QString TemporaryParticulars(const QString& /*paymentCodeText*/, const std::vector<PaymentLine>& lines) {
    QString text;
    for (const PaymentLine& line : lines) {
        if (line.Reference.startsWith(QLatin1String("MD")) || line.Reference == QLatin1String("HB"))
            AppendParticular(text, line.Description);
        else if (!line.Reference.isEmpty())
            AppendParticular(text, line.Reference);
        else if (!line.Description.isEmpty())
            AppendParticular(text, line.Description);
    }
    return text;
}

// The order of the tests decides. The payment code comes first, so a code starting with D, I, O, L
// or CO settles the routine whatever marks the line has. Among slips a package comes before a
// charge, and a charge before the CASH patient: a slip line with a package code and FromCharge "Y"
// goes to Package. Every path sets a routine.
PostingChoice ChooseTemporaryPostingRoutine(const QString& paymentCodeText, const PaymentLine& line) {
    PostingChoice c;
    const QString letter = paymentCodeText.left(1);
    const bool slip = line.SlipMark == QLatin1String("*");
    if (letter == QLatin1String("D"))
        c.routine = PostingRoutine::Deposit;
    else if (letter == QLatin1String("I") || letter == QLatin1String("O") || letter == QLatin1String("L"))
        c.routine = PostingRoutine::HospitalBill;
    else if (paymentCodeText.startsWith(QLatin1String("CO")))
        c.routine = PostingRoutine::CompanyPayment;
    else if (slip && !line.PackageCode.trimmed().isEmpty())
        c.routine = PostingRoutine::Package;
    else if (slip && line.FromCharge == QLatin1String("Y"))
        c.routine = PostingRoutine::ChargeSlip;
    else if (slip && line.IDNum == QLatin1String("CASH"))
        c.routine = PostingRoutine::WalkInCash;
    else if (slip)
        c.routine = PostingRoutine::PatientSlip;
    else
        c.routine = PostingRoutine::Manual;
    return c;
}

SaveDescription TemporarySaveDescription() {
    SaveDescription d;
    d.kind = ReceiptKind::Temporary;
    d.name = QStringLiteral("Temporary receipt");
    d.counter = KindCounter::TemporaryReceipt;
    d.masterKind = 0;
    d.masterParticularsFromBox = true;
    d.particulars = TemporaryParticulars;
    d.choose = ChooseTemporaryPostingRoutine;
    // RefusalBeforeKindSave lets only these routines through, so a routine newly returned by the
    // chooser must be added here too, or its lines are refused.
    d.posted = {PostingRoutine::Manual,  PostingRoutine::Deposit,    PostingRoutine::HospitalBill,
                PostingRoutine::Package, PostingRoutine::ChargeSlip, PostingRoutine::WalkInCash,
                PostingRoutine::PatientSlip, PostingRoutine::CompanyPayment};
    d.policy = TemporaryPostingPolicy;
    d.netRule = LineNetRule::Temporary;
    d.undiscounted = {PostingRoutine::Deposit, PostingRoutine::HospitalBill};
    return d;
}

QString ManualParticulars(const QString& paymentCodeText, const std::vector<PaymentLine>& lines) {
    if (paymentCodeText.startsWith(QLatin1String("CO"))) return QStringLiteral("HOSPITAL BILLS");
    return TemporaryParticulars(paymentCodeText, lines);
}

// A code starting with P is a deposit on a manual receipt. It has to be caught before the shared
// chooser, which has no test for P and would sort the line by its slip mark instead.
PostingChoice ChooseManualPostingRoutine(const QString& paymentCodeText, const PaymentLine& line) {
    if (paymentCodeText.startsWith(QLatin1Char('P'))) {
        PostingChoice c;
        c.routine = PostingRoutine::Deposit;
        return c;
    }
    return ChooseTemporaryPostingRoutine(paymentCodeText, line);
}

SaveDescription ManualSaveDescription() {
    SaveDescription d;
    d.kind = ReceiptKind::Manual;
    d.name = QStringLiteral("Manual receipt");
    d.counter = KindCounter::ManualReceipt;
    d.masterKind = 1;
    d.masterParticularsFromBox = false;
    d.particulars = ManualParticulars;
    d.choose = ChooseManualPostingRoutine;
    d.posted = {PostingRoutine::Manual,   PostingRoutine::Deposit,    PostingRoutine::HospitalBill,
                PostingRoutine::CompanyPayment, PostingRoutine::Package, PostingRoutine::ChargeSlip,
                PostingRoutine::PatientSlip, PostingRoutine::WalkInCash};
    d.policy = ManualPostingPolicy;
    d.netRule = LineNetRule::Manual;
    // A deposit row posts the line's whole amount.
    d.undiscounted = {PostingRoutine::Deposit};
    d.cutsCompanyPayment = true;
    d.cancelsTemporaryReceipts = true;
    d.refusesZeroTotal = true;
    d.loyaltySteps = true;
    return d;
}

SeriesDescription KindSeries(const SaveDescription& description, const ReceiptSaveInput& in) {
    return description.counter == KindCounter::TemporaryReceipt ? TemporarySeries(in.counters)
                                                                : ManualSeries(in.terminal.ManualORSuffix);
}

// Returns a reference into the terminal passed in, so assigning to it advances that object.
// SaveReceiptOfKind passes its own copy, which leaves the typed input as it was.
session::ReceiptCounter& KindCounterValue(const SaveDescription& description, TerminalValues& terminal) {
    return description.counter == KindCounter::TemporaryReceipt ? terminal.NextPRNumber : terminal.NextManualORNumber;
}

SaveRefusal RefusalBeforeKindSave(const SaveDescription& description, const ReceiptSaveInput& in) {
    if (SaveRefusal r = EntryRefusal(in); !r.message.isEmpty()) return r;
    // A doctor's fee is collected once: two lines of it would pay the doctor twice.
    if (const QString twice = FeeOnTwoLinesMessage(in.lines); !twice.isEmpty())
        return {twice, QStringLiteral("Message Alert!")};
    rt::Currency total;
    for (const PaymentLine& line : in.lines) {
        // A line with no amount is neither checked nor counted. The test is on Amount and not on
        // Net, so a line discounted down to zero still has its routine and discount checked.
        if (line.Amount == rt::Currency()) continue;
        total += line.Net;
        const PostingChoice choice = description.choose(in.paymentCodeText, line);
        if (!choice.routine || !description.posted.count(*choice.routine) || !IsPostingAvailable(*choice.routine))
            return {NotPostedHereMessage(choice.routine), QStringLiteral("IMPORTANT!")};
        // Such a routine posts the line's whole amount: a discount on it would leave the
        // receipt's total and its rows apart.
        if (description.undiscounted.count(*choice.routine) && line.DiscAmount != rt::Currency())
            return {QStringLiteral("The line %1 carries a discount of %2, which a %3 line cannot take. Remove the "
                                   "discount or the line before saving. Nothing was saved.")
                        .arg(line.Reference.isEmpty() ? line.Description : line.Reference,
                             DisplayAmount(line.DiscAmount), PostingRoutineName(*choice.routine)),
                    QStringLiteral("IMPORTANT!")};
    }
    // The total is of nets, so a line of 500 fully discounted, or two lines of 500 and -500, come
    // to zero and are refused where the kind asks for it.
    if (description.refusesZeroTotal && total == rt::Currency())
        return {QStringLiteral("The receipt has no amount to pay. Enter its lines before saving. Nothing was saved."),
                QStringLiteral("IMPORTANT!")};
    return {};
}

TemporaryPrintValues ComputeTemporaryPrintValues(const TemporaryPrintInput& in, const SavedReceipt& receipt) {
    TemporaryPrintValues v;
    const QString& code = in.paymentCodeText;
    const QString letter = code.left(1);
    const bool patientsBill =
        letter == QLatin1String("D") || letter == QLatin1String("O") || letter == QLatin1String("I");
    v.payor = in.accountName.isEmpty() ? in.payor : in.accountName;
    if (patientsBill) v.payor += QStringLiteral("    Adm. #: ") + in.idNum;
    // A PR prints as a temporary receipt at every site, as its reprint does.
    v.orType = QStringLiteral("TR");
    rt::Currency fees = receipt.feeTotal;
    // Takes the fees out of the modes of payment in the order of the calls below, each call
    // lowering what is left of fees. Fees 300 with cash 200, check 500 and card 100 print cash 0,
    // check 400 and card 100. An amount of zero or less passes unchanged.
    auto less = [&fees](rt::Currency amount) {
        if (amount <= rt::Currency() || fees <= rt::Currency()) return amount;
        const rt::Currency taken = std::min(fees, amount);
        fees -= taken;
        return amount - taken;
    };
    v.cashAmount = less(in.cashAmount);
    v.checkAmount = less(in.checkAmount);
    v.cardAmount = less(in.cardAmount);
    return v;
}

// A refusal or a failure while posting comes back in result.status, not as an exception. The
// counters and the terminal are filled from the typed input first, so a save refused early hands
// back the numbers it was given.
ReceiptSaveResult SaveReceiptOfKind(const SaveDescription& description, const ReceiptSaveInput& typed,
                                    db::Connection save, const ReceiptSaveServices& services) {
    ReceiptSaveResult result;
    result.counters = typed.counters;
    result.terminal = typed.terminal;
    // The receipt is saved under its series' one form of the number the window names (the
    // prefix, the digits, the series letter), whatever the box shows of it.
    ReceiptSaveInput in = typed;
    // Each check runs only when those before it found nothing, so the first reason is the one
    // shown, and the number is parsed only when there is one.
    SaveRefusal refusal = RefusalBeforeKindSave(description, in);
    if (refusal.message.isEmpty()) refusal = MissingNumberRefusal(in);
    if (refusal.message.isEmpty()) {
        const SeriesNumberReading number =
            ReadSeriesNumber(in.receiptNumber, KindSeries(description, in), QStringLiteral("receipt number"));
        // This must come before in.receiptNumber is copied into the receipt and the loyalty
        // commands, which would otherwise use the text as typed.
        if (number.numeric)
            in.receiptNumber = number.text;
        else
            refusal = {number.message + QStringLiteral(" Nothing was saved."), QStringLiteral("Message Alert!")};
    }
    const QString& code = in.paymentCodeText;
    if (!refusal.message.isEmpty()) {
        result.status = ReceiptSaveResult::Refused;
        result.refusal = refusal.message;
        result.refusalTitle = refusal.title;
        return result;
    }

    const QString particulars = description.particulars(code, in.lines);
    const rt::Currency cardAmount = in.cardAmount.value;
    SavedReceipt receipt;
    receipt.number = in.receiptNumber;
    receipt.particulars = particulars;
    // The change handed to the payor, as the window shows it: tendered less the cash part.
    TenderShare tender{in.cashAmount.value, in.checkAmount.value, cardAmount,
                       in.cashTendered.value, ChangeDue(in.cashAmount, in.cashTendered)};

    // A working copy: each closed receipt moves its counter on, while in.terminal keeps the
    // starting values. It reaches result only when the save is about to be committed.
    TerminalValues terminal = in.terminal;
    std::vector<SavedReceipt> receipts;
    try {
        db::Transaction transaction(save);
        const bool loyalty = description.loyaltySteps && in.site.isLoyaltyCard;

        // The senior citizen's ID asked before the save, and the receipt's redemptions posted
        // afresh by its lines.
        if (loyalty && !in.seniorCitizenID.isEmpty()) WriteSeniorCitizenID(save, in.receiptNumber, in.seniorCitizenID);
        // Must run before PostReceiptLines, which posts the redemptions again; cleared later, the
        // new ones would be lost.
        if (loyalty) ClearReceiptRedemptions(save, in.receiptNumber);

        // The print rows of the user's last receipt go with this save, not before it.
        RunSaveCommand(save, QStringLiteral("delete from BILLING..tbCashDumpOR where userid = ") + db::Quote(in.user));

        PostingContext ctx = SavePostingContext(in, save, receipt);
        ctx.policy = description.policy(in.site);

        // Closes a receipt: its share of the tender, the counter advanced for the terminal row
        // (kept only once the save is committed), the master and the card master of its card
        // share; the last receipt also cancels the temporary receipts applied.
        auto closeReceipt = [&](SavedReceipt& closing, bool last) {
            // Close comes first, since the master row and the card row below are built from
            // closing with its share in it.
            tender.Close(closing, last);
            session::ReceiptCounter& counter = KindCounterValue(description, terminal);
            counter = session::CounterAfter(counter);
            // TerminalRowArgs takes a ReceiptSaveInput, so it is given a copy holding the advanced
            // terminal; in itself still holds the old one.
            ReceiptSaveInput advanced = in;
            advanced.terminal = terminal;
            RunSaveCommand(save, BuildUpdateTerminalCommand(TerminalRowArgs(advanced, in.counters, terminal.NextPRNumber)));

            ORMasterArgs m = MasterRowArgs(in, closing, particulars);
            if (description.masterParticularsFromBox) m.Particulars = in.particularsBox;
            m.ReceiptKind = description.masterKind;
            RunSaveCommand(save, BuildSaveORMasterCommand(m, in.site));
            // Each receipt that takes card money has its own card-master row for its share.
            WriteCardMaster(save, in, closing.number, closing.cardAmount, particulars);
            // With three receipts in one save, the first two stop here; the points and the
            // cancelling of temporary receipts happen once, on the third.
            if (!last) return;

            // The points the payment earns, once, on its last receipt.
            if (loyalty) WritePointsEarned(save, in, closing);

            if (description.cancelsTemporaryReceipts) CancelAppliedTemporaryReceipts(save, in, closing);
        };

        SaveLoopPolicy loop;
        // The same chooser as in RefusalBeforeKindSave, so a line is posted by the routine that
        // was checked there.
        loop.choose = [&](const PaymentLine& line, bool) { return description.choose(code, line); };
        loop.netRule = description.netRule;
        loop.cutsCompanyPayment = description.cutsCompanyPayment;
        loop.loyaltyRedemptions = loyalty;
        bool cashMode = false;
        receipts = PostReceiptLines(
            in, ctx, loop, receipt, closeReceipt,
            [&] {
                // The counter is read from terminal at the time of the call, so it reflects the
                // receipts closeReceipt has closed so far.
                return NextFreeNumberInSeries(KindSeries(description, in), KindCounterValue(description, terminal),
                                              UsedReceiptOnSave(services, save), UsedNumberReport(services));
            },
            cashMode);

        // What was written is read back before it is committed.
        if (const QString apart = CheckSavedReceipts(save, receipts); !apart.isEmpty()) {
            // Returning here skips CommitSave, and result still has the typed terminal and no
            // receipts.
            result.status = ReceiptSaveResult::Refused;
            result.refusal = apart;
            result.refusalTitle = SaveGuardTitle();
            return result;
        }
        // What the save gives back, in its pending record and, should the commit fail, with the
        // failure for its read-back.
        result.terminal = terminal;
        result.receipts = receipts;
        if (!CommitSave(transaction, result)) return result;
    } catch (const PostingRefused& e) {
        result.receipts.clear();
        result.status = ReceiptSaveResult::Refused;
        result.refusal = e.Message();
        result.refusalTitle = SaveGuardTitle();
        return result;
    } catch (const db::DbError& e) {
        result.status = ReceiptSaveResult::Failed;
        result.error = e.Info();
        return result;
    } catch (const std::exception& e) {
        result.status = ReceiptSaveResult::Failed;
        // An exception of another type brings no database error with it, so one is built with
        // number 0 and the kind's name, as in "Manual receipt save".
        result.error = {0, description.name + QStringLiteral(" save"), QString::fromLocal8Bit(e.what())};
        return result;
    }

    result.status = ReceiptSaveResult::Saved;
    result.terminal = terminal;
    result.receipts = std::move(receipts);
    return result;
}

}  // namespace entry
