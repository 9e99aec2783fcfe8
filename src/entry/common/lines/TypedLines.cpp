/*
 * Holds the decisions behind a typed payment line as free functions that keep no state of the
 * receipt: they take texts and codes and return a text, a classification or a refusal message, or
 * write into the line passed in. Sign handling links several of them: a credit code sets the
 * line's DrCr to "C", SignedAmountText negates the amount for it, and TypedAmountText turns it
 * back for editing. Code comparisons are exact and case-sensitive, so the callers' texts must
 * already be in capitals, except for PR numbers.
 */
#include "entry/common/lines/TypedLines.h"
#include "platform/runtime/ReceiptNumber.h"

#include "entry/amounts/EntryAmounts.h"

#include <QRegularExpression>

namespace entry {

// Only the letter belonging to the kind is dropped, and only once: with kind "I", "IREYES" gives
// "REYES" while "OCAMPO" stays whole.
QString PatientSearchText(const QString& slipText, const QString& kind) {
    const QChar prefix = kind == QLatin1String("I") ? QLatin1Char('I') : QLatin1Char('O');
    return slipText.startsWith(prefix) ? slipText.mid(1) : slipText;
}

QString PatientDisplayName(const QString& lastName, const QString& firstName) {
    return lastName + QStringLiteral(", ") + firstName;
}

QString PatientStayParticulars(const QString& lastName, const QString& firstName, const QString& admDate,
                               const QString& dcrDate) {
    QString text = PatientDisplayName(lastName, firstName) + QStringLiteral(" (") + admDate;
    // Without a discharge date the bracket closes right after the admission date.
    if (!dcrDate.isEmpty()) text += QStringLiteral(" - ") + dcrDate;
    return text + QLatin1Char(')');
}

DepositSettings DepositSettingsFor(const QString& paymentCode, const QString& otherChargeName) {
    if (paymentCode == QLatin1String("DE")) return {QStringLiteral("DE"), QStringLiteral("DEPOSIT")};
    if (paymentCode == QLatin1String("OT"))
        return {QStringLiteral("PX"), QStringLiteral("PAYMENT FOR ") + otherChargeName};
    // Any code other than "DE" and "OT" ends up here as a partial payment.
    return {QStringLiteral("PP"), QStringLiteral("PARTIAL PAYMENT")};
}

QString CreditLimitText(double limit) {
    // Zero stands for no limit, so it must not be printed as an amount.
    if (limit == 0) return QStringLiteral("OPEN");
    return FixedAmount(rt::Currency::FromDouble(limit));
}

// The blank test must stay first: an empty account would otherwise equal an empty hospital number
// and pass as personal.
bool IsPersonalAccount(const QString& account, const QString& hospnum) {
    // An empty account is no account: it names neither the patient nor a company.
    if (account.trimmed().isEmpty()) return false;
    return account == QLatin1String("INDIVIDUAL") || account == hospnum;
}

// The kind tells the caller what to do next; the other members stay empty where they do not apply.
// The tests run in order and whatever matches none is refused.
CompanyCode ClassifyCompanyCode(const QString& typedCode, const QString& paymentCode, CompanyCodeList list) {
    const QString code = typedCode.trimmed();
    const bool lumpSum = paymentCode == QLatin1String("LU");
    CompanyCode out;
    // These two windows return from this block, so the lump-sum codes, the end of lines and "FP"
    // are not available to them.
    if (list == CompanyCodeList::TemporaryReceipt || list == CompanyCodeList::ManualReceipt) {
        // The manual and temporary receipt windows write "PB" themselves for a class-Q company:
        // left with it, the field keeps it.
        const bool keptPB = code == QLatin1String("PB");
        if (code == QLatin1String("HB") || code == QLatin1String("CP") || keptPB) {
            out.kind = CompanyCodeKind::HospitalBill;
            // "HB" is only a typing form: it is stored as "CP", while "PB" must survive a second
            // pass through the field unchanged.
            out.storedCode = keptPB ? code : QStringLiteral("CP");
        } else if (code == QLatin1String("MD")) {
            out.kind = CompanyCodeKind::DoctorsSearch;
        } else {
            out.kind = CompanyCodeKind::Refused;
            out.message = QStringLiteral("Please type HB for Hospital Bill or MD for Professional Fee.");
        }
        return out;
    }
    if (code == QLatin1String("HB") || code == QLatin1String("CP") || code == QLatin1String("PB")) {
        // "PB" is the hospital bill of a class-Q company, as the company look-up fills it in.
        out.kind = CompanyCodeKind::HospitalBill;
        out.storedCode = code == QLatin1String("PB") ? code : QStringLiteral("CP");
        if (lumpSum) out.particulars = QStringLiteral("VARIOUS PATIENTS");
    } else if (code == QLatin1String("FP")) {
        out.kind = CompanyCodeKind::ProfessionalFees;
        out.storedCode = QStringLiteral("FP");
        out.particulars = QStringLiteral("PROFESSIONAL FEES");
    } else if (code == QLatin1String("MD") && !lumpSum) {
        // On a lump sum "MD" falls through to the refusal, whose message offers "FP" instead.
        out.kind = CompanyCodeKind::DoctorsSearch;
    } else if (lumpSum && code.isEmpty()) {
        // An empty code finishes a lump sum's lines; on a "CO" payment it is refused.
        out.kind = CompanyCodeKind::EndOfLines;
    } else if (lumpSum && code == QLatin1String("WT")) {
        out.kind = CompanyCodeKind::WithholdingTax;
        out.storedCode = QStringLiteral("WT");
        out.particulars = QStringLiteral("WITHHOLDING TAX");
        // The credit mark is what makes SignedAmountText negate the line's amount.
        out.drCr = QStringLiteral("C");
    } else if (lumpSum && code == QLatin1String("CD")) {
        out.kind = CompanyCodeKind::CompanyDiscount;
        out.storedCode = QStringLiteral("CD");
        out.particulars = QStringLiteral("COMPANY DISCOUNT");
        out.drCr = QStringLiteral("C");
    } else {
        out.kind = CompanyCodeKind::Refused;
        out.message = lumpSum ? QStringLiteral("Please type HB for Hospital Bill or FP for Professional Fee.")
                              : QStringLiteral("Please type HB for Hospital Bill or MD for Professional Fee.");
    }
    return out;
}

QString PlainAmount(rt::Currency value) { return value.Text(); }

void SetTypedLineLoyaltyBases(PaymentLine& line, const QString& amountText) {
    // A line loaded from a slip carries a mark and must keep its bases, so nothing is written to
    // it.
    if (!line.SlipMark.isEmpty()) return;
    // An empty text parses to 0, so a base left from an earlier amount is cleared when the flag is
    // not "Y".
    line.SetText(PaymentField::HospitalShare, line.ShareFlag == QLatin1String("Y") ? amountText : QString());
    line.SetText(PaymentField::DoctorShareTax, line.DoctorLoyaltyFlag == QLatin1String("Y") ? amountText : QString());
}

QString SignedAmountText(const QString& amountText, const QString& drCr) {
    // A debit's text is returned without being parsed or rounded; only the credit side is rounded
    // to cents.
    if (drCr != QLatin1String("C")) return amountText;
    return PlainAmount(-ParseAmount(amountText).RoundedToCents());
}

// The reverse of SignedAmountText, for putting the amount back in the box: on a "CA" payment a
// credit line of -150 reads as 150. The sign is dropped only where entry would have added it, so a
// negative amount under another payment code keeps its sign.
QString TypedAmountText(const PaymentLine& line, const QString& paymentCodeText) {
    const QString pay = paymentCodeText.left(2);
    const QString code = line.Code.trimmed();
    const bool negatedWhenTyped =
        line.DrCr == QLatin1String("C") &&
        (pay == QLatin1String("CA") ||
         (pay == QLatin1String("LU") && (code == QLatin1String("WT") || code == QLatin1String("CD"))));
    if (negatedWhenTyped && line.Amount < rt::Currency()) return CellAmount(-line.Amount);
    return line.Text(PaymentField::Amount);
}

// Compares the first two letters with each list entry after trimming it: "XR01" matches in "LB,
// XR".
bool IsVatRevenueCode(const QString& revenueCode, const QString& vatRevenueCodes) {
    const QString prefix = revenueCode.left(2);
    // An empty code must stop here, since it would match an empty entry in the list.
    if (prefix.isEmpty()) return false;
    for (const QString& code : vatRevenueCodes.split(QLatin1Char(',')))
        if (code.trimmed() == prefix) return true;
    return false;
}

double LeadingQuantity(const QString& text) {
    // Accepts "2.", ".5" and leading blanks but no sign, so ".5 ML" gives 0.5 and "-3 PCS" gives
    // 0. The pattern is static so that it is built once.
    static const QRegularExpression leading(QStringLiteral("^\\s*([0-9]+(\\.[0-9]*)?|\\.[0-9]+)"));
    const QRegularExpressionMatch m = leading.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// Blanks and case are settled before the prefix is tested, so "pr 123" and "123" both become
// "PR123".
QString CompletePRNumber(const QString& typed) {
    const QString text = rt::CompactReceiptText(typed).toUpper();
    return text.startsWith(QLatin1String("PR")) ? text : QStringLiteral("PR") + text;
}

PRStatus ClassifyPR(bool found, const QString& status) {
    // Tested before the status, which means nothing when no receipt was found. A status other than
    // "C" or "P", even an empty one, counts as open.
    if (!found) return PRStatus::NotOnFile;
    if (status == QLatin1String("C")) return PRStatus::Cancelled;
    if (status == QLatin1String("P")) return PRStatus::Posted;
    return PRStatus::Open;
}

std::optional<QString> PRRefusal(PRStatus status, const QString& number) {
    switch (status) {
    case PRStatus::NotOnFile: return QStringLiteral("Receipt ") + number + QStringLiteral(" is not on file.");
    case PRStatus::Cancelled: return number + QStringLiteral(" is already cancelled.");
    case PRStatus::Posted: return number + QStringLiteral(" is already posted.");
    case PRStatus::Open: break;
    }
    // No text means the receipt may be applied.
    return std::nullopt;
}

QString AddPRAmount(const QString& totalText, const QString& amountText) {
    return PlainAmount(ParseAmount(totalText) + ParseAmount(amountText));
}

void WriteAccountCode(PaymentLine& line, const QString& code, const QString& revenueId, bool withSubCode) {
    line.RefNo = code;
    line.DefaultCode = revenueId;
    // Both answers are written out, so a "Y" left by an earlier account code does not linger.
    line.WithSubCode = withSubCode ? QStringLiteral("Y") : QStringLiteral("N");
}

QString ApplyRevenueToTypedLine(PaymentLine& line, const RevenueChoice& revenue, const QString& paymentCodeText,
                                const QString& itemAmountText) {
    line.Code = revenue.revenueID;
    line.SourceID = revenue.revenueID;
    line.Description = revenue.revenue;
    // Must be set before the amount below, whose sign depends on it.
    line.DrCr = revenue.accountCode.isEmpty() ? QStringLiteral("D") : revenue.accountCode;
    line.Group = revenue.groupCode;
    const bool cash = paymentCodeText.left(2) == QLatin1String("CA");
    // Outside a cash transaction the amount stays as typed even for a credit revenue; with "CA"
    // and "C", "150" is stored as -150.
    line.SetText(PaymentField::Amount, cash ? SignedAmountText(itemAmountText, line.DrCr) : itemAmountText);
    return line.Description + QLatin1Char(' ') + line.Reference;
}

TypedItemCode TypedItemCodeRule(const QString& revenueWithItems, bool examRevenue) {
    // Items take precedence over the exam test, so an exam revenue with items also replaces the
    // particulars.
    if (revenueWithItems == QLatin1String("Y")) return TypedItemCode::ExamWithParticulars;
    return examRevenue ? TypedItemCode::Exam : TypedItemCode::Erased;
}

TypedItemLookup TypedItemLookupOf(const QString& revenueAccountCode, const QString& revenueWithItems,
                                  bool examRevenue) {
    // The doctor test wins even when the revenue also has items.
    if (revenueAccountCode == QLatin1String("P")) return TypedItemLookup::Doctor;
    if (revenueWithItems == QLatin1String("Y")) return TypedItemLookup::WithItems;
    return examRevenue ? TypedItemLookup::Exam : TypedItemLookup::None;
}

// The order of the tests decides which message the user sees when several apply. The result starts
// as not ok, so each early return below is a refusal unless it sets ok itself.
ItemAmountCheck CheckManualItemAmount(const QString& paymentCodeText, const QString& amountText,
                                      const QString& siteCode, const QString& slipText, const QString& hospitalBillText) {
    ItemAmountCheck c;
    // An empty payment code gives a null character, which matches none of the letters and is
    // treated as a line of charges.
    const QChar first = paymentCodeText.isEmpty() ? QChar() : paymentCodeText.at(0);
    // A blank text is tested separately so that an empty box is refused as not a number rather
    // than as zero.
    const bool numeric = ReadAmount(amountText).ok && !amountText.trimmed().isEmpty();
    const rt::Currency amount = ParseAmount(amountText);
    if (first == u'P' || first == u'L' || first == u'D') {
        c.wholePayment = true;
        if (!numeric)
            c.message = QStringLiteral("Invalid entry for Total Payment.");
        else if (amount <= rt::Currency())
            c.message = QStringLiteral("Total Payment must not be Zero or less than Zero.");
        c.ok = c.message.isEmpty();
        c.exclamation = !c.ok;
        return c;
    }
    const bool nedul = siteCode == QLatin1String("NEDUL");
    // In this case hospitalBillText serves as the medicare total, checked further down with its
    // own message.
    const bool medicare = nedul && first == u'M';
    if (!numeric) {
        c.message = QStringLiteral("Amount entered is not a valid number.");
        c.exclamation = true;
        return c;
    }
    // The limit itself is allowed: with a bill of 5000, 5000 passes and 5000.01 is refused.
    if (!medicare && nedul && slipText == QLatin1String("HB") && ParseAmount(hospitalBillText) < amount) {
        c.message = QStringLiteral("AMOUNT entered is greater than TOTAL HOSPITAL BILL.");
        c.critical = true;
        c.title = QStringLiteral("Warning!");
        return c;
    }
    if (amount <= rt::Currency()) {
        c.message = QStringLiteral("Amount must not be equal or less than zero.");
        return c;
    }
    if (medicare && ParseAmount(hospitalBillText) < amount) {
        c.message = QStringLiteral("Amount must not be greater than total medicare.");
        return c;
    }
    c.ok = true;
    return c;
}

ItemAmountCheck CheckTemporaryItemAmount(const QString& paymentCodeText, const QString& amountText) {
    ItemAmountCheck c;
    // Unlike on the manual receipt, "P" is not a whole payment here and gets the messages of a
    // line of charges.
    c.wholePayment = paymentCodeText.startsWith(QLatin1Char('L')) || paymentCodeText.startsWith(QLatin1Char('D'));
    if (!IsAmountText(amountText)) {
        c.message = c.wholePayment ? QStringLiteral("Invalid entry for Total Payment.")
                                   : QStringLiteral("Amount entered is not a valid number.");
        c.exclamation = true;
    } else if (ParseAmount(amountText) <= rt::Currency()) {
        c.message = c.wholePayment ? QStringLiteral("Total Payment must not be Zero or less than Zero.")
                                   : QStringLiteral("Amount must not be equal or less than zero.");
        // A zero or negative line of charges is refused in a plain box; the exclamation icon is
        // kept for a whole payment.
        c.exclamation = c.wholePayment;
    }
    // Success is the absence of a message, so any new refusal must set one.
    c.ok = c.message.isEmpty();
    return c;
}

}  // namespace entry
