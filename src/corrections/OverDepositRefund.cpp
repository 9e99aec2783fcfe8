/*
 * Turns one typed refund into a receipt master row, a negative payment row and fee rows, all
 * written in a single correction. The input passes through ReceiptNumber when the box is left and
 * through Check before a save; Post then repeats the checks against the number on file and a
 * freshly read bill, and only after that builds and runs the commands. The command builders read
 * amounts leniently, an unreadable one counting as zero, so they depend on Check having refused
 * such text first. The functions keep no state: the typed input and the session's values are
 * handed to them on each call.
 */
#include "corrections/OverDepositRefund.h"

#include "corrections/CashierSeries.h"
#include "corrections/TRPosting.h"
#include "receipts/ReceiptOnFile.h"

#include "platform/runtime/ReceiptNumber.h"
#include "entry/amounts/EntryAmounts.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/MsgBox.h"
#include "receipts/commands/CommandBuilders.h"
#include "receipts/commands/StoredProcs.h"

#include <algorithm>


namespace corrections {

namespace {

// The error number carried by Post's own refusals, thrown as database errors so that they leave
// the correction the same way as a failed statement.
constexpr long kRefundRefused = 50000;

const QString kRefundText = QStringLiteral("OVER DEPOSIT REFUND");

// Zero stands in for unreadable text here. Post reaches this only after Check has accepted the
// amount as readable and above zero.
rt::Currency RefundOf(const OverDepositRefundInput& in) { return OverDepositRefund::Amount(in.hospitalRefund).value_or(rt::Currency()); }

// Fills what the refund row and the fee rows share. Amount, DrCr, Code and WTaxPercent are left
// for the caller, so a new kind of row must set all four itself.
StoredProcs::PaymentDiscountValues RefundRow(const OverDepositRefundInput& in, const RefundContext& c) {
    StoredProcs::PaymentDiscountValues v;
    v.PaymentFrom = in.payor;
    v.UserID = c.employeeCode;
    v.TransDate = c.collectionDate.toString(QStringLiteral("MM/dd/yyyy"));
    v.PayorID = in.idNum;
    v.PatientType = OverDepositRefund::PatientType(in.idNum);
    v.RefNum = in.receiptNumber;
    v.Quantity = 1;
    v.NetAmount = rt::Currency();
    v.PaymentCode = in.paymentCode;
    v.IDNum = in.idNum;
    v.WTaxFlag = QStringLiteral("N");
    v.PFFlag = QStringLiteral("N");
    v.DebitDeposit = false;
    return v;
}

}  // namespace

// "901" becomes "OR901" and "pr 12" becomes "PR12". The digits are not padded here; the series'
// own form comes later, from ReadSeriesNumber.
QString OverDepositRefund::ReceiptNumber(const QString& typed) {
    const QString text = rt::CompactReceiptText(typed).toUpper();
    if (text.isEmpty() || text.startsWith(QLatin1String("OR")) || text.startsWith(QLatin1String("PR"))) return text;
    return QStringLiteral("OR") + text;
}

std::optional<rt::Currency> OverDepositRefund::Amount(const QString& text) {
    const entry::AmountReading typed = entry::ReadAmount(text);
    if (!typed.ok) return std::nullopt;
    return typed.value;
}

// Blank lines add nothing, so the sum can be taken over all the lines on the form. Text that
// cannot be read also adds nothing, which is why Check looks at the lines one by one before it
// compares this total.
rt::Currency OverDepositRefund::FeeTotal(const std::vector<RefundFeeLine>& lines) {
    rt::Currency total;
    for (const RefundFeeLine& line : lines) total += Amount(line.amount).value_or(rt::Currency());
    return total;
}

rt::Currency OverDepositRefund::CreditBalance(const QString& billText) {
    QString t = billText.trimmed();
    t.remove(u',');
    bool ok = false;
    const double bill = t.toDouble(&ok);
    return ok && bill < 0 ? rt::CCur(-bill).RoundedAsShown() : rt::Currency();
}

QString OverDepositRefund::PatientType(const QString& idNum) {
    return rt::IsNumeric(idNum) ? QStringLiteral("I") : QStringLiteral("O");
}

// Returns at the first failure, so the later tests may rely on the earlier ones. An accepted input
// gives a refusal with empty text, which converts to false.
RefundRefusal OverDepositRefund::Check(const OverDepositRefundInput& in, rt::Currency creditBalance) {
    using Box = RefundRefusal::Box;
    const QString number = in.receiptNumber.trimmed();
    // ReceiptNumber puts a prefix of two letters before the digits, so a text of two characters or
    // fewer holds no number yet.
    if (number.size() <= 2)
        return {QStringLiteral("Please type the OR Number of the refund."), QString(), ui::vbInformation, Box::Number};
    if (in.paymentCode != QLatin1String("I") && in.paymentCode != QLatin1String("O"))
        return {QStringLiteral("Please choose the Payment Code."), QString(), ui::vbInformation, Box::PaymentCode};
    if (in.idNum.trimmed().isEmpty() || in.payor.trimmed().isEmpty())
        return {QStringLiteral("Please select the patient whose over-deposit is refunded."), QString(), ui::vbInformation,
                Box::Patient};
    if (in.hospitalRefund.trimmed().isEmpty())
        return {QStringLiteral("Please input the Total Hospital Refund."), QStringLiteral("Important!"), ui::vbCritical,
                Box::Refund};
    const std::optional<rt::Currency> refund = Amount(in.hospitalRefund);
    if (!refund) return {QStringLiteral("Amount entered is not a valid number."), QString(), ui::vbExclamation, Box::Refund};
    if (*refund <= rt::Currency()) return {QStringLiteral("Amount must not be equal or less than zero."), QString(), 0, Box::Refund};
    for (std::size_t i = 0; i < in.lines.size(); ++i) {
        const RefundFeeLine& line = in.lines[i];
        // A line without an amount is no fee, whatever its doctor or tax boxes hold; Post skips it
        // by the same measure. A typed 0 is not blank and is refused below.
        if (line.amount.trimmed().isEmpty()) continue;
        const QString where = QStringLiteral("Line ") + QString::number(i + 1) + QStringLiteral(": ");
        const std::optional<rt::Currency> fee = Amount(line.amount);
        const int at = int(i);
        if (!fee)
            return {where + QStringLiteral("Amount entered is not a valid number."), QString(), ui::vbExclamation,
                    Box::LineAmount, at};
        if (*fee <= rt::Currency())
            return {where + QStringLiteral("Amount must not be equal or less than zero."), QString(), 0, Box::LineAmount, at};
        if (line.doctor.trimmed().isEmpty())
            return {where + QStringLiteral("Please enter the doctor paid this professional fee."), QString(),
                    ui::vbInformation, Box::LineDoctor, at};
        if (!line.tax.trimmed().isEmpty() && !rt::IsNumeric(line.tax))
            return {where + QStringLiteral("Tax entered is not a valid number."), QString(), ui::vbExclamation,
                    Box::LineTax, at};
    }
    // Fees equal to the refund pass, so the master amount can be zero but never positive. With a
    // refund of 1,000.00, fees of 1,000.00 are accepted and 1,000.01 refused.
    if (FeeTotal(in.lines) > *refund)
        return {QStringLiteral("The Total PF Payment must not be more than the Hospital Refund."), QString(),
                ui::vbInformation, Box::Refund};
    // This comes last because it needs a refund already known to be valid. With a credit of 0,
    // every refund that gets this far is refused, since it is above zero.
    if (*refund > creditBalance)
        return {QStringLiteral("The Hospital Refund is more than the credit balance of the patient's bill (") +
                    entry::DisplayAmount(creditBalance) + QStringLiteral(")."),
                QString(), ui::vbInformation, Box::Refund};
    return {};
}

QString OverDepositRefund::MasterCommand(const OverDepositRefundInput& in, const RefundContext& c) {
    // Fees paid out count positive and the refund negative: a refund of 1,000.00 with fees of
    // 300.00 gives -700.00. The payment rows, -1,000.00 and +300.00, add up to the same figure,
    // and a change to one sign must keep that agreement.
    const rt::Currency amount = FeeTotal(in.lines) - RefundOf(in);
    ORMasterArgs m;
    m.ReceiptNumber = in.receiptNumber;
    m.DateText = c.collectionDate.toString(QStringLiteral("MM/dd/yyyy"));
    m.Amount = amount;
    m.CashAmount = amount;
    m.UserCode = c.employeeCode;
    m.IDNum = in.idNum;
    m.Payor = in.payor;
    m.PatientKind = PatientType(in.idNum);
    m.PaymentType = in.paymentCode;
    m.PaymentFor = kRefundText;
    m.Particulars = kRefundText;
    m.TransactionCode = QStringLiteral("DO");
    m.ReceiptKind = 0;
    m.ShiftNum = c.shiftNum;
    m.PrincipalOR = c.principalOR;
    m.BatchNo = c.batchNo;
    m.EmployeeCode = c.employeeCode;
    return BuildSaveORMasterCommand(m, c.site);
}

QString OverDepositRefund::RefundRowCommand(const OverDepositRefundInput& in, const RefundContext& c) {
    StoredProcs::PaymentDiscountValues v = RefundRow(in, c);
    v.Amount = -RefundOf(in);
    v.DrCr = QStringLiteral("C");
    v.Code = QStringLiteral("DO");
    v.WTaxPercent = QStringLiteral("0");
    return StoredProcs::BuildSavePaymentDiscountCommand(v);
}

QString OverDepositRefund::FeeRowCommand(const OverDepositRefundInput& in, const RefundFeeLine& line,
                                         const RefundContext& c) {
    // One call writes one fee, positive, with the doctor's code as the item. The tax goes out as
    // typed apart from outer blanks; Check has let through only a blank or a number.
    StoredProcs::PaymentDiscountValues v = RefundRow(in, c);
    v.Amount = Amount(line.amount).value_or(rt::Currency());
    v.DrCr = QStringLiteral("P");
    v.Code = QStringLiteral("PO");
    v.ItemID = line.doctor.trimmed();
    v.WTaxPercent = line.tax.trimmed();
    return StoredProcs::BuildSavePaymentDiscountCommand(v);
}

QString OverDepositRefund::BillCommand(const QString& idNum) {
    return QStringLiteral("billing..spCash_ComputeHospitalBill ") + db::Quote(idNum.trimmed()) + QStringLiteral(",''");
}

OverDepositRefund::SeriesNumber OverDepositRefund::ReadSeriesNumber(const QString& receiptNumber,
                                                                   const QString& suffix) {
    const TRPosting::ORNumberReading reading = TRPosting::ReadORNumber(receiptNumber, suffix);
    SeriesNumber n;
    n.ok = reading.ok;
    n.number = reading.number;
    n.text = reading.text;
    if (!n.ok)
        n.refusal = QStringLiteral("%1 is not a number of your OR series (OR, its digits and \"%2\").")
                        .arg(receiptNumber.trimmed(), suffix.trimmed());
    return n;
}

// The checks run first and the writes follow. A refusal is thrown rather than returned, because
// returning normally from the function would let RunCorrection go on to commit.
CorrectionOutcome OverDepositRefund::Post(const OverDepositRefundInput& in, const RefundContext& c, db::Connection own) {
    return RunCorrection(own, [&](db::Connection& save, CorrectionOutcome&) {
        // Checked again where nobody can change it before the commit: a number of the cashier's
        // main series, in its one form, on file under none of its spellings.
        const SeriesNumber number = ReadSeriesNumber(in.receiptNumber, c.terminal.ORSuffix);
        if (!number.ok) throw db::DbError(kRefundRefused, QStringLiteral("OverDepositRefund"), number.refusal);
        if (const QStringList used = receipts::ReceiptsOnFile(save, number.text); !used.isEmpty())
            throw db::DbError(kRefundRefused, QStringLiteral("OverDepositRefund"), used.front() + QStringLiteral(" was already used."));
        db::Recordset bill = save.Execute(BillCommand(in.idNum));
        // A bill look-up without a row counts as no credit, so the check below refuses the refund
        // instead of posting it against an unknown balance.
        const rt::Currency credit = bill.Eof() ? rt::Currency() : CreditBalance(bill.Text(QStringLiteral("Total Hospital Bill")));
        bill.Close();
        const RefundRefusal refusal = Check(in, credit);
        if (refusal) throw db::DbError(kRefundRefused, QStringLiteral("OverDepositRefund"), refusal.text);

        // The commands take the number from their input, so a copy carries the series' form of it.
        // Using the typed text would file the receipt under another spelling than the one just
        // looked up.
        OverDepositRefundInput refund = in;
        refund.receiptNumber = number.text;
        save.Execute(MasterCommand(refund, c));
        save.Execute(RefundRowCommand(refund, c));
        // Check has refused typed zeros, so the lines left out here are the blank ones.
        for (const RefundFeeLine& line : refund.lines)
            if (Amount(line.amount).value_or(rt::Currency()) != rt::Currency()) save.Execute(FeeRowCommand(refund, line, c));
        // The series moves past the number taken, from the further of the session's counter and
        // the one on file (a second desk of the same cashier may have moved it).
        const TerminalSeriesOnFile onFile = ReadTerminalSeries(save, c.terminal.EmployeeCode);
        UpdateTerminalArgs terminal = c.terminal;
        // With 120 in the session and 125 on file, 125 is the starting point. Starting from 120
        // could move the stored counter back and offer numbers already used.
        terminal.NextORNumber =
            CounterAfterTaking(std::max<session::ReceiptCounter>(terminal.NextORNumber, session::ReceiptCounter(onFile.counter)),
                               number.number);
        save.Execute(BuildUpdateTerminalCommand(terminal));
    });
}

}  // namespace corrections
