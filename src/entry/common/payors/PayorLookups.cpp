/*
 * Reads a payor's account details and temporary receipts from the database and applies the rules
 * for taking them. The two loaders return an empty optional when no row comes back, and the
 * functions after them work on that value, so the rules themselves need no connection: questions
 * to the cashier and the receipt look-up come in as callbacks. Amounts arrive as display texts,
 * are parsed to Currency for the arithmetic and go back as display texts. The discount check and
 * the check for an added receipt share one comparison, in AppliedAboveChargesLeftMessage.
 */
#include "entry/common/payors/PayorLookups.h"
#include "entry/amounts/EntryAmounts.h"
#include "receipts/ReceiptOnFile.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

namespace entry {

// Only the first row of the result is read; further rows are ignored.
std::optional<PatientOtherInfo> GetPatientOtherInfo(db::Connection& db, const QString& idNum) {
    db::Recordset rs = db.Execute(QStringLiteral("Billing..spCash_GetOtherInfo ") + db::Quote(idNum));
    if (rs.Eof()) return std::nullopt;
    PatientOtherInfo info;
    info.RoomID = rs.Text(QStringLiteral("RoomID"));
    info.Hospnum = rs.Text(QStringLiteral("Hospnum"));
    info.Address = rs.Text(QStringLiteral("Address"));
    info.Company = rs.Text(QStringLiteral("Company"));
    info.DcrDate = rs.Text(QStringLiteral("DcrDate"));
    info.CreditLimit = rs.Number(QStringLiteral("CreditLimit"));
    info.AccountNum = rs.Text(QStringLiteral("AccountNum"));
    return info;
}

PayorAccount PayorAccountFrom(const std::optional<PatientOtherInfo>& info) {
    if (!info) return {};
    // The values are matched to PayorAccount's fields by position. All of them are QString, so a
    // changed order in the struct would still compile and put texts in the wrong fields.
    return {info->RoomID, info->Hospnum, info->Address, info->DcrDate, CreditLimitText(info->CreditLimit),
            info->Company, info->AccountNum};
}

PatientAccountChoice ChoosePatientAccount(const QString& paymentCode, const PatientOtherInfo& info,
                                          const std::function<bool()>& severalCompanies,
                                          const std::function<QString()>& pickAccount, bool billsTakeAnyAccount) {
    // Cash is settled before either callback is called, so the cashier is not asked to pick an
    // account for it.
    if (paymentCode.startsWith(QLatin1String("CA"))) return {info.Hospnum, true};
    if (severalCompanies && severalCompanies()) {
        const QString picked = pickAccount ? pickAccount() : QString();
        // billsTakeAnyAccount has no effect on a picked account: it must be personal on every code
        // that gets here. The picked number is returned even when it is not accepted.
        return {picked, IsPersonalAccount(picked, info.Hospnum)};
    }
    const bool bill = paymentCode.startsWith(QLatin1Char('I')) || paymentCode.startsWith(QLatin1Char('O'));
    if (bill && !billsTakeAnyAccount) return {info.AccountNum, IsPersonalAccount(info.AccountNum, info.Hospnum)};
    return {info.AccountNum, true};
}

QString AccountNotFoundMessage(const QString& idNum) {
    return QStringLiteral("The account of %1 was not found. Please verify the patient's number.").arg(idNum);
}

// The class is compared exactly, so "q" or an empty class gives "CP".
QString CompanyTransCode(const QString& companyClass) {
    return companyClass == QLatin1String("Q") ? QStringLiteral("PB") : QStringLiteral("CP");
}

std::optional<TemporaryReceipt> LoadTemporaryReceipt(db::Connection& db, const QString& number) {
    // The PR as it is on file, whatever way its number was typed.
    db::Recordset rs = db.Execute(QStringLiteral("billing..sp_Cash_LoadORNumber ") +
                                  db::Quote(receipts::ReceiptNumberOnFile(db, number)));
    if (rs.Eof()) return std::nullopt;
    return TemporaryReceipt{rs.Text(QStringLiteral("RefNum")), rt::CCur(rs.Number(QStringLiteral("Amount"))),
                            rs.Text(QStringLiteral("Status"))};
}

TemporaryReceiptEntry EnterTemporaryReceipt(const QString& typed, const QStringList& listed,
                                            const QString& totalText, const TemporaryReceiptLookup& lookup) {
    using Outcome = TemporaryReceiptEntry::Outcome;
    TemporaryReceiptEntry r;
    const QString text = typed.trimmed();
    r.totalText = totalText;
    // An empty field returns the defaults, outcome Finished and no number, with the total passed
    // back unchanged.
    if (text.isEmpty()) return r;
    r.number = CompletePRNumber(text);
    // A missing look-up function counts as a receipt not found.
    const std::optional<TemporaryReceipt> pr = lookup ? lookup(r.number) : std::nullopt;
    r.status = ClassifyPR(pr.has_value(), pr ? pr->Status : QString());
    // A receipt found is named as it is on file (104 finds PR0000104), not as it was typed.
    if (pr && !pr->RefNum.trimmed().isEmpty()) r.number = pr->RefNum.trimmed();
    // The lines below dereference pr, so PRRefusal has to give a message whenever no receipt was
    // found.
    if (const std::optional<QString> refusal = PRRefusal(r.status, r.number)) {
        r.outcome = Outcome::Refused;
        r.message = *refusal;
        return r;
    }
    r.refNum = pr->RefNum;
    // The comparison is exact and uses RefNum untrimmed, unlike r.number. The caller's list
    // therefore has to hold refNum as it was returned here.
    if (listed.contains(r.refNum)) {
        r.outcome = Outcome::AlreadyListed;
        r.message = QStringLiteral("PR # already added");
        return r;
    }
    r.outcome = Outcome::Added;
    // Rounded before it is added, so the new total agrees with the amount shown in the row:
    // 1,250.50 listed and 100.00 added give 1,350.50.
    const rt::Currency amount = pr->Amount.RoundedToCents();
    r.amountText = DisplayAmount(amount);
    r.totalText = DisplayAmount(ParseAmount(totalText) + amount);
    return r;
}

std::optional<QString> AppliedAboveChargesMessage(const QString& number, const QString& appliedTotalText,
                                                  const QString& chargesText, const QString& checkText,
                                                  const QString& cardText) {
    return AppliedAboveChargesLeftMessage(appliedTotalText, chargesText, checkText, cardText,
                                      QStringLiteral("%1 was not added.").arg(number));
}

std::optional<QString> AppliedAboveChargesLeftMessage(const QString& appliedTotalText, const QString& chargesText,
                                                      const QString& checkText, const QString& cardText,
                                                      const QString& outcome) {
    const rt::Currency applied = ParseAmount(appliedTotalText);
    const rt::Currency charges = ParseAmount(chargesText);
    const rt::Currency tendered = ParseAmount(checkText) + ParseAmount(cardText);
    rt::Currency left = charges - tendered;
    // Check and card may exceed the charges: 600.00 and 500.00 against 1,000.00 leave -100.00,
    // which becomes 0.00, and then any positive applied total is refused.
    if (left < rt::Currency()) left = rt::Currency();
    // Equality passes: charges of 1,000.00 less 500.00 by check and card accept 500.00 applied and
    // refuse 500.01.
    if (applied <= left) return std::nullopt;
    if (tendered == rt::Currency())
        return QStringLiteral("The temporary receipts applied would come to %1, more than the Total Amount Of Charges "
                              "of %2. %3")
            .arg(DisplayAmount(applied), DisplayAmount(charges), outcome);
    // One arg call with all the texts replaces the markers in a single pass, so a "%1" inside
    // outcome would stay plain text.
    return QStringLiteral("The temporary receipts applied would come to %1, more than the %2 the Total Amount Of "
                          "Charges of %3 leaves after check and card. %4")
        .arg(DisplayAmount(applied), DisplayAmount(left), DisplayAmount(charges), outcome);
}

std::optional<QString> DiscountStepRefusal(rt::Currency before, rt::Currency after, const QString& appliedTotalText,
                                           const QString& chargesText, const QString& checkText,
                                           const QString& cardText) {
    // chargesText must already include the new discount. A discount going from 50.00 to 50.00 or
    // 20.00 returns here without looking at the amounts.
    if (after <= before) return std::nullopt;
    return AppliedAboveChargesLeftMessage(appliedTotalText, chargesText, checkText, cardText, kDiscountNotTaken);
}

QString TakeOffListQuestion(const QString& number) {
    return QStringLiteral("PR # already added. Take %1 off the list?").arg(number);
}

// left counts the receipts still listed after the removal. With none the total is blank, not 0.00;
// otherwise 1,350.50 less 100.00 gives 1,250.50.
QString AppliedTotalWithout(const QString& totalText, const QString& amountText, int left) {
    if (left <= 0) return QString();
    return DisplayAmount(ParseAmount(totalText) - ParseAmount(amountText));
}

}  // namespace entry
