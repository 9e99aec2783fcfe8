/*
 * Turns the typed texts of a voucher into exact amounts, checks them and writes the voucher to the
 * Billing database. Save drives the writing and runs Problem first, because the command builders
 * count an unreadable amount as 0 instead of refusing it. The builders only return SQL text; Save
 * executes it on the writing connection, except for the debit/credit flag, which it reads on the
 * lookup connection. A database error comes back inside SaveResult, so the caller goes by the
 * status.
 */
#include "cards/PettyCash.h"

#include "entry/amounts/EntryAmounts.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"


namespace pettycash {

namespace {

QString Q(const QString& value) { return db::Quote(value); }

// In a save, 0 can only come from a blank or zero text here, since Problem has already refused the
// unreadable ones.
rt::Currency Or0(const std::optional<rt::Currency>& a) { return a ? *a : rt::Currency(); }

// The charge command gets one of two kinds: "I" stays "I", while "O", "E", "D" and "T" all go out
// as "O".
QString PatientKind(const Voucher& v) { return v.payeeType == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("O"); }

// Only a "T" voucher sends its name with the refund command; HeaderCommand stores the name for
// every payee type.
QString PayeeName(const Voucher& v) { return v.payeeType == QLatin1String("T") ? v.payeeName.trimmed() : QString(); }

}  // namespace

// A blank cell is a valid 0, so it must be told apart before the reader sees it: "" gives 0,
// "10.005" gives none. Callers that leave out signedAllowed refuse negative amounts.
std::optional<rt::Currency> ParseAmount(const QString& text, bool signedAllowed) {
    if (text.trimmed().isEmpty()) return rt::Currency();
    const entry::AmountReading typed =
        entry::ReadAmount(text, signedAllowed ? entry::AmountSign::Signed : entry::AmountSign::NotNegative);
    if (!typed.ok) return std::nullopt;
    return typed.value;
}

QString AmountRefusal(const QString& text) {
    if (text.trimmed().isEmpty()) return {};
    const entry::AmountReading typed = entry::ReadAmount(text, entry::AmountSign::NotNegative);
    if (typed.ok) return {};
    // Only the too-large message is passed on; "+" and "10.005" both end in the same general
    // request.
    return typed.message == entry::AmountTooLargeMessage() ? typed.message : QStringLiteral("Please enter an amount.");
}

QString Fixed2(rt::Currency amount) { return entry::FixedAmount(amount); }

QString AmountForm(rt::Currency amount) {
    QString t = entry::FixedAmount(amount);
    // Zeros are cut only behind a decimal point, or 300 would shrink to 3. "12.50" loses one zero
    // and becomes "12.5"; "300.00" loses two, then its bare point, and becomes "300".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    // A tiny negative amount could be formatted "-0.00", which the trimming above turns into "-0".
    if (t == QLatin1String("-0")) t = QStringLiteral("0");
    return t;
}

std::optional<rt::Currency> LineTotal(const Line& line) {
    const auto debit = ParseAmount(line.debit);
    const auto credit = ParseAmount(line.credit);
    if (!debit || !credit) return std::nullopt;
    return *debit - *credit;
}

rt::Currency Gross(const std::vector<Line>& lines) {
    rt::Currency sum;
    for (const Line& l : lines) sum += Or0(LineTotal(l));
    return sum;
}

rt::Currency Net(rt::Currency gross, const QString& commission, const QString& withholding) {
    return gross - (Or0(ParseAmount(commission)) + Or0(ParseAmount(withholding)));
}

// Returns the first problem found. The order matters: every line, the commission and the
// withholding are proved readable before Gross and Net run, as those two would quietly count a bad
// text as 0.
QString Problem(const Voucher& v) {
    if (v.lines.empty()) return QStringLiteral("Please enter at least one line with a revenue code.");
    for (std::size_t i = 0; i < v.lines.size(); ++i) {
        const Line& l = v.lines[i];
        const QString which = QStringLiteral("Line %1 (%2): ").arg(i + 1).arg(l.revenueID.trimmed());
        if (!l.revenueChecked) return which + QStringLiteral("the revenue code was not chosen from the list.");
        if (l.itemID.trimmed().isEmpty() || !l.itemChecked) return which + QStringLiteral("the item code is not valid.");
        if (!LineTotal(l)) return which + QStringLiteral("the debit or credit is not an amount.");
    }
    if (!ParseAmount(v.commission)) return QStringLiteral("The commission is not an amount.");
    if (!ParseAmount(v.withholding)) return QStringLiteral("The withholding tax is not an amount.");
    const rt::Currency gross = Gross(v.lines);
    // A single line may be negative as long as the sum is not: a debit of 500 and a credit of 200
    // on another line give 300 and pass.
    if (gross <= rt::Currency()) return QStringLiteral("The gross amount must be above zero.");
    // Each cell can be within the reader's limit while their sum is beyond it.
    if (!entry::IsWithinLargestAmount(gross)) return entry::AmountTooLargeMessage();
    // A net of exactly 0 passes: gross 300 with commission 250 and withholding 50 is accepted,
    // with withholding 51 it is refused.
    if (Net(gross, v.commission, v.withholding) < rt::Currency())
        return QStringLiteral("The commission and withholding tax are more than the gross amount.");
    return {};
}

QString ExistingNumberQuery(const QString& number) {
    return QStringLiteral("Billing..spCash_Get_Existing_PettyCashNumbers ") + Q(number);
}

QString RefundVoucherCommand(const Voucher& v, const Line& line) {
    const rt::Currency debit = Or0(ParseAmount(line.debit)), credit = Or0(ParseAmount(line.credit));
    // The procedure is called without parameter names, so the position of each value is its
    // meaning. Debit "500" and credit "120.50" go out as '379.5','500','120.5', quoted like the
    // rest.
    const QStringList values = {v.idNum,
                                v.hospNum,
                                v.number,
                                AmountForm(debit - credit),
                                AmountForm(debit),
                                AmountForm(credit),
                                v.employee,
                                QString(),
                                v.shift,
                                line.revenueID.trimmed(),
                                v.collectionDate.toString(QStringLiteral("MM/dd/yyyy")),
                                v.payeeType,
                                line.itemID.trimmed(),
                                PayeeName(v)};
    QStringList quoted;
    for (const QString& value : values) quoted << Q(value);
    return QStringLiteral("Billing..spCash_SaveRefundVoucher ") + quoted.join(QLatin1Char(','));
}

QString DrCrQuery(const QString& revenueID) {
    return QStringLiteral("Select Billing.dbo.fn_GetDrCr(") + Q(revenueID) + QStringLiteral(") as DrCr");
}

QString SaveChargesCommand(const Voucher& v, const Line& line, const QString& drCr) {
    const rt::Currency total = Or0(LineTotal(line));
    return QStringLiteral("Billing..sp_VEXA_SaveCharges ") + Q(PatientKind(v)) + QLatin1Char(',') + Q(v.idNum.trimmed()) +
           QLatin1Char(',') + Q(v.hospNum.trimmed()) + QLatin1Char(',') + Q(v.number.trimmed()) + QLatin1Char(',') +
           Q(line.revenueID.trimmed()) + QLatin1Char(',') + Q(line.itemID.trimmed()) + QStringLiteral(",0,") +
           AmountForm(total) + QLatin1Char(',') + Q(v.employee) + QStringLiteral(",'',") + Q(drCr) + QStringLiteral(",''");
}

// The net written here equals Net() for the same voucher; KeptVoucher relies on that to find the
// row again.
QString HeaderCommand(const Voucher& v) {
    const rt::Currency gross = Gross(v.lines);
    const rt::Currency commission = Or0(ParseAmount(v.commission)), withholding = Or0(ParseAmount(v.withholding));
    return QStringLiteral("Insert into Billing..tbCashPettyCash (PettyCashNumber, TransDate, PayeeType, IDNum, HospNum, "
                          "PayeeName, Gross, Commission, WTax, Net, UserID, Shift, SavedAt) values (") +
           Q(v.number.trimmed()) + QStringLiteral(", ") + Q(v.collectionDate.toString(QStringLiteral("MM/dd/yyyy"))) +
           QStringLiteral(", ") + Q(v.payeeType) + QStringLiteral(", ") + Q(v.idNum.trimmed()) + QStringLiteral(", ") +
           Q(v.hospNum.trimmed()) + QStringLiteral(", ") + Q(v.payeeName.trimmed()) + QStringLiteral(", ") +
           AmountForm(gross) + QStringLiteral(", ") + AmountForm(commission) + QStringLiteral(", ") +
           AmountForm(withholding) + QStringLiteral(", ") + AmountForm(gross - commission - withholding) +
           QStringLiteral(", ") + Q(v.employee) + QStringLiteral(", ") + Q(v.shift) + QStringLiteral(", getdate())");
}

entry::PendingSave KeptVoucher(const Voucher& v) {
    entry::PendingSave k;
    k.kind = QStringLiteral("Petty cash voucher");
    k.reads = entry::PendingKind::PettyCash;
    k.user = v.employee;
    k.rows.push_back({v.number.trimmed(), Net(Gross(v.lines), v.commission, v.withholding)});
    return k;
}

// Every return before the commit leaves the transaction uncommitted, so the header and the lines
// already sent are not kept. NumberUsed and Refused carry a message, Failed carries the database
// error.
SaveResult Save(db::Connection& save, db::Connection& lookups, const Voucher& v) {
    SaveResult result;
    const QString problem = Problem(v);
    if (!problem.isEmpty()) {
        result.status = SaveResult::Refused;
        result.message = problem;
        return result;
    }
    try {
        db::Transaction t(save);
        if (!save.Execute(ExistingNumberQuery(v.number)).Eof()) {
            result.status = SaveResult::NumberUsed;
            result.message = QStringLiteral("Petty Cash Number is already in use.\nPlease Enter another number.");
            return result;
        }
        save.Execute(HeaderCommand(v));
        for (const Line& line : v.lines) {
            save.Execute(RefundVoucherCommand(v, line));
            db::Recordset flag = lookups.Execute(DrCrQuery(line.revenueID));
            const QString drCr = flag.Eof() ? QString() : flag.Text(QStringLiteral("DRCR"));
            flag.Close();
            // Without a flag the charge cannot be posted to a side, so the whole voucher is
            // refused, even when earlier lines were already sent.
            if (drCr.trimmed().isEmpty()) {
                result.status = SaveResult::Refused;
                result.message = QStringLiteral("Revenue code %1 has no debit/credit flag.").arg(line.revenueID.trimmed());
                return result;
            }
            save.Execute(SaveChargesCommand(v, line, drCr));
        }
        // Its pending record first, for the window's save: nothing commits without it.
        entry::WriteBeforeCommit(KeptVoucher(v));
        // The commit has its own handler because an error here leaves the outcome unknown, whereas
        // one caught by the outer handler means that the commit was not reached.
        try {
            t.Commit();
            entry::pending::PendingScope::Committed();
        } catch (const db::DbError& e) {
            result.status = SaveResult::Failed;
            result.error = e;
            result.failedAtCommit = true;
            return result;
        }
    } catch (const db::DbError& e) {
        result.status = SaveResult::Failed;
        result.error = e;
        return result;
    }
    result.status = SaveResult::Saved;
    return result;
}

}  // namespace pettycash
