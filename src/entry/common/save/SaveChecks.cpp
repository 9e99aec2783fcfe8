#include "entry/common/save/SaveChecks.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/tender/Tender.h"

#include <utility>

namespace entry {

namespace {

SaveCheckResult Stop(int check, bool throughEnd, SaveCheckResult r) {
    r.passed = false;
    r.failedCheck = check;
    r.throughEnd = throughEnd;
    return r;
}

}  // namespace

int LineWithoutAmount(const std::vector<PaymentLine>& lines) {
    for (std::size_t r = 0; r < lines.size(); ++r) {
        // The row that removing the only line leaves keeps the slip mark alone: no line is on it,
        // and there is no amount to ask for (the cashier was held in an empty Item Amount).
        PaymentLine entered = lines[r];
        entered.SlipMark.clear();
        if (!entered.IsBlank() && lines[r].Amount == rt::Currency()) return static_cast<int>(r);
    }
    return -1;
}

QString LineWithoutAmountMessage() { return QStringLiteral("Amount entered is not a valid number."); }

SaveCheckProfile OfficialReceiptChecks() { return {}; }

SaveCheckProfile TemporaryReceiptChecks() {
    SaveCheckProfile p;
    p.feesOnlyEntry = true;
    p.overDepositRefund = false;
    p.billingUsedNumber = false;
    p.offerNextNumber = true;
    return p;
}

SaveCheckProfile ManualReceiptChecks() {
    SaveCheckProfile p;
    p.overDepositRefund = false;
    p.billingUsedNumber = false;
    p.offerNextNumber = true;
    p.doctorsFeeItems = false;
    p.slipExemptsOT = false;
    p.disableTotalFirst = true;
    return p;
}

SaveCheckResult RunSaveChecks(const SaveCheckInput& in, const session::Site& site,
                              const SaveCheckServices& sv, const SaveCheckProfile& profile) {
    SaveCheckResult r;
    r.totalAmountDisabled = profile.disableTotalFirst;
    auto msg = [&](const QString& prompt, int style, const QString& title) {
        return sv.MsgBox ? sv.MsgBox(prompt, style, title) : 0;
    };

    // 2, where only doctors' fees are taken: before every other check.
    if (profile.feesOnlyEntry && site.IsAllowMDEntryValidate) {
        for (const ItemLine& item : in.itemLines) {
            if (item.DeptCode.isEmpty() || item.DeptCode == QLatin1String("MD")) continue;
            msg(QStringLiteral("Cannot Proceed! Please use Data Entry for non-Professional Fee."), box::Information,
                QString());
            return Stop(2, false, r);
        }
    }

    // Every line has an amount: one left without (the cashier went back from its empty box)
    // would be dropped from the receipt by the save, or stop it at a zero total, and the
    // cashier is taken to its amount box.
    if (LineWithoutAmount(in.paymentLines) >= 0) {
        msg(LineWithoutAmountMessage(), box::Exclamation, QString());
        r.focus = SaveFocus::LineAmount;
        return Stop(10, false, r);
    }

    // 1. Zero total; a total that does not read as an amount (too large to add up, say) is
    // refused with the reason.
    if (!in.totalAmount.trimmed().isEmpty()) {
        const AmountReading total = ReadAmount(in.totalAmount);
        if (!total.ok) {
            msg(QStringLiteral("Total Amount of Charges: ") + total.message, box::Critical,
                QStringLiteral("Message Alert!"));
            return Stop(1, false, r);
        }
    }
    if (in.totalAmount.isEmpty() || ParseAmount(in.totalAmount) == rt::Currency()) {
        msg(QStringLiteral("Total Amount of Charges is Zero.\nPlease check your entry before proceeding!"),
            box::Critical, QStringLiteral("Message Alert!"));
        return Stop(1, false, r);
    }

    // 2. Doctors' fees go through the temporary receipt.
    if (!profile.feesOnlyEntry && profile.doctorsFeeItems && site.IsAllowMDEntryValidate) {
        for (const ItemLine& item : in.itemLines) {
            if (item.DeptCode == QLatin1String("MD")) {
                msg(QStringLiteral("Cannot Proceed! Please use TR Entry for Professional Fee."),
                    box::Information, QString());
                return Stop(2, false, r);
            }
        }
    }

    // 3. Over-deposit refund of professional fees.
    if (profile.overDepositRefund && site.isAllowPORefNum) {
        r.overDepositPFReceipt = QString();
        const QString code = in.paymentCodeText;
        if (code.startsWith(QLatin1String("OP")) || code.startsWith(QLatin1String("IN"))) {
            for (const PaymentLine& line : in.paymentLines) {
                if (line.Code != QLatin1String("FP")) continue;
                if (!sv.HasOverDepositRefundLine || !sv.HasOverDepositRefundLine(in.idNum.trimmed()))
                    continue;
                const int answer =
                    msg(QStringLiteral("Do you wish to add Over Deposit Refund PF to the Receipt?"),
                        box::Question | box::YesNo | box::DefaultButton2, QString());
                if (answer != box::Yes) continue;
                const QString number =
                    sv.InputBox ? sv.InputBox(QStringLiteral("Enter Over Deposit Refund PF ORNumber:")) : QString();
                r.overDepositPFReceipt = number;
                const bool onFile = sv.FindReceipt && sv.FindReceipt(number);
                if (!onFile) {
                    msg(QStringLiteral("The ORNumber does not exist!"), box::Information,
                        QStringLiteral("Information!"));
                    return Stop(3, false, r);
                }
                if (sv.FindReceiptByPORef && sv.FindReceiptByPORef(number)) {
                    msg(QStringLiteral("The Over Deposit Refund PF ORNumber is already used!"),
                        box::Information, QStringLiteral("Information!"));
                    return Stop(3, false, r);
                }
            }
        }
    }

    // 4. The payor.
    r.totalAmountDisabled = true;
    if (in.payor.trimmed().isEmpty()) {
        msg(QStringLiteral("Please type the payor's name."), box::Information, QString());
        r.focus = SaveFocus::PatientName;
        return Stop(4, true, r);
    }

    // 5. Payment equals charges, each payment box holding an amount.
    {
        const std::pair<const QString*, const char*> boxes[] = {{&in.cashAmount, "Cash Amount: "},
                                                                {&in.checkAmount, "Check Amount: "},
                                                                {&in.cardAmount, "Card Amount: "},
                                                                {&in.totalPayment, "Total Payment: "}};
        for (const auto& [text, name] : boxes) {
            if (text->trimmed().isEmpty()) continue;
            const AmountReading amount = ReadAmount(*text);
            if (!amount.ok) {
                msg(QLatin1String(name) + amount.message, box::Information, QStringLiteral("Information"));
                return Stop(5, false, r);
            }
        }
    }
    if (ParseAmount(in.totalAmount) != ParseAmount(in.totalPayment)) {
        msg(QStringLiteral("Total Payment should not be greater or lesser than Total Amount Of Charges"),
            box::Information, QStringLiteral("Information"));
        r.focus = SaveFocus::CashAmount;
        return Stop(5, false, r);
    }
    // The cash as its box checks it when left: never below zero, and the cash tendered (when
    // given) never below it. The save is reached by keys that leave no box.
    if (const TenderCheck cash = CheckCashAmount(in.cashAmount); !cash.ok) {
        msg(cash.message, box::Information, QStringLiteral("Information"));
        return Stop(5, false, r);
    }
    // A cash amount is never stored with nothing tendered for it: an empty box is refused as
    // leaving it refuses it, and the cashier is taken there.
    const bool cashTaken = ParseAmount(in.cashAmount) > rt::Currency();
    if (!in.cashTendered.trimmed().isEmpty() || (cashTaken && in.cashTenderedOpen)) {
        if (const TenderedCheck tendered = CheckCashTendered(in.cashTendered, in.cashAmount);
            !tendered.ok && tendered.message != NoCashTenderedMessage()) {
            msg(tendered.message, box::Information, QStringLiteral("Information"));
            if (in.cashTenderedOpen) r.focus = SaveFocus::CashTendered;
            return Stop(5, false, r);
        }
    }

    // 6. A mode of payment.
    if (in.cashAmount.trimmed().isEmpty() && in.checkAmount.trimmed().isEmpty()
        && in.cardAmount.trimmed().isEmpty()) {
        msg(QStringLiteral("Please Input Any Of The Mode Of Payment."), box::Information, QString());
        r.focus = SaveFocus::CashAmount;
        return Stop(6, true, r);
    }
    // A receipt paid with no cash takes no cash tendered and gives no change: the change on
    // file is always the tendered less the cash.
    if (!in.cashTendered.trimmed().isEmpty() && ParseAmount(in.cashAmount).RoundedAsShown() == rt::Currency() &&
        ParseAmount(in.cashTendered) > rt::Currency()) {
        msg(NoCashTenderedMessage(), box::Information, QStringLiteral("Information"));
        if (in.cashTenderedOpen) r.focus = SaveFocus::CashTendered;
        return Stop(6, false, r);
    }

    // 7. A slip, where one payment line is all there is.
    {
        const QString code = in.paymentCodeText;
        if (in.paymentLines.size() == 1 && !(profile.slipExemptsOT && code.startsWith(QLatin1String("OT")))
            && !code.startsWith(QLatin1String("P")) && !code.startsWith(QLatin1String("D"))
            && in.paymentLines.front().Reference.trimmed().isEmpty()) {
            msg(QStringLiteral("Please enter the charge slip to be paid."), box::Information, QString());
            r.focus = SaveFocus::ChargeSlip;
            return Stop(7, true, r);
        }
    }

    // 8. A number the billing department has used.
    if (profile.billingUsedNumber && sv.IsReceiptUsedByBilling && sv.IsReceiptUsedByBilling(in.refNum.trimmed())) {
        msg(in.refNum + QStringLiteral(" was already used by Billing Department. Please check your OR Number before proceeding."),
            box::Critical, QStringLiteral("Warning!"));
        return Stop(8, false, r);
    }

    // 9. A number a receipt on file has.
    if (sv.RetrieveReceipt) {
        if (const std::optional<UsedReceipt> used = sv.RetrieveReceipt(in.refNum.trimmed())) {
            if (profile.offerNextNumber) {
                const int answer = msg(used->refNum + QStringLiteral(" was already used by ") + used->issuedBy +
                                           QStringLiteral("\r\nDo you want to proceed to the next OR?"),
                                       box::Question | box::YesNo, QString());
                // "No": nothing is saved and the entry goes through the end step (the
                // change emptied).
                if (answer != box::Yes) return Stop(9, true, r);
                r.takeNextNumber = true;
                r.passed = true;
                return r;
            }
            msg(used->refNum + QStringLiteral(" was already used by ") + used->issuedBy, box::Critical,
                QStringLiteral("Important!"));
            return Stop(9, true, r);
        }
    }

    r.passed = true;
    return r;
}

QString PrinterPromptSeries(bool quenbar, bool vat, bool nonVat) {
    if (quenbar) return QStringLiteral("QUENBAR");
    if (vat) return QStringLiteral("VAT");
    if (nonVat) return QStringLiteral("Non-VAT");
    return QString();
}

}  // namespace entry
