/*
 * Judges a receipt save by its stored rows: they are read back over the save's own connection,
 * rounded to the cent and compared with the figures PostReceiptLines gathered in SavedReceipt.
 * CheckSavedReceipts runs the comparisons in a fixed order and returns at the first that fails, so
 * later ones can rely on what earlier ones ruled out. Its helpers only read and hold no state
 * between calls; the text they build is the whole result. CommitSave does not run the check
 * itself, so the caller has to call CheckSavedReceipts first and go on to the commit only when the
 * text is empty.
 */
#include "entry/common/save/ReceiptSaveGuard.h"

#include "entry/pending/UnsettledSaves.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/save/ReceiptInvariants.h"
#include "entry/common/save/ReceiptReadBack.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

namespace entry {

namespace {

// An amount read back from a table of doubles: to the cent.
rt::Currency ReadBackCents(double value) { return rt::Currency::FromDouble(value).RoundedToCents(); }

// The found flag tells a missing row from a stored row of zeros, since both leave the amounts at
// zero.
struct MasterRow {
    bool found = false;
    rt::Currency amount, cash, check, card, tendered, change;
};

MasterRow ReadMaster(db::Connection& save, const QString& number) {
    MasterRow m;
    // The isnull calls make a null column read as 0, so a null amount and a stored zero compare
    // alike.
    db::Recordset rs = save.Execute(
        QStringLiteral("select isnull(Amount,0) as Amount, isnull(CashAmount,0) as CashAmount, "
                       "isnull(CheckAmount,0) as CheckAmount, isnull(CardAmount,0) as CardAmount, "
                       "isnull(CashTendered,0) as CashTendered, isnull(ChangeAmount,0) as ChangeAmount "
                       "from Billing..tbCashORMaster where RefNum = ") +
        db::Quote(number));
    if (!rs.Eof()) {
        m.found = true;
        m.amount = ReadBackCents(rs.Number(QStringLiteral("Amount")));
        m.cash = ReadBackCents(rs.Number(QStringLiteral("CashAmount")));
        m.check = ReadBackCents(rs.Number(QStringLiteral("CheckAmount")));
        m.card = ReadBackCents(rs.Number(QStringLiteral("CardAmount")));
        m.tendered = ReadBackCents(rs.Number(QStringLiteral("CashTendered")));
        m.change = ReadBackCents(rs.Number(QStringLiteral("ChangeAmount")));
    }
    rs.Close();
    return m;
}

// The rows of a table for the receipt: how many, and the sum of a column (row by row, to the cent).
struct RowSum {
    int rows = 0;
    rt::Currency sum;
};
// Only the number is quoted. The column, the table and the extra condition go into the SQL as they
// stand, so callers pass literals, and the condition must open with its own " and ".
RowSum SumRows(db::Connection& save, const QString& column, const QString& table, const QString& number,
               const QString& more = QString()) {
    RowSum s;
    db::Recordset rs = save.Execute(QStringLiteral("select isnull(%1,0) as V from %2 where RefNum = ").arg(column, table) +
                                    db::Quote(number) + more);
    for (; !rs.Eof(); rs.MoveNext()) {
        ++s.rows;
        // Rounding comes before adding, so the sum is one of whole cents: two rows of 10.004 give
        // 20.00, where rounding their total of 20.008 would give 20.01.
        s.sum += ReadBackCents(rs.Number(QStringLiteral("V")));
    }
    rs.Close();
    return s;
}

// The first line of the receipt on file that has no amount (a line of 0.00 pays for nothing),
// or takes off more than it has: a discount above its amount, or a net of the other sign than
// its amount (a debit line below zero, a credit line above it). Empty when none does.
QString LineBreach(db::Connection& save, const QString& number) {
    db::Recordset rs = save.Execute(
        QStringLiteral("select isnull(Reference,'') as Reference, isnull(Amount,0) as Amount, "
                       "isnull(DiscountAmount,0) as DiscountAmount, isnull(NetAmount,0) as NetAmount "
                       "from Billing..tbCashChargeSlips where RefNum = ") +
        db::Quote(number) + QStringLiteral(" order by LineID"));
    const rt::Currency zero;
    QString breach;
    // Stops at the first breach; the order by LineID makes that the same line on each run.
    for (; !rs.Eof() && breach.isEmpty(); rs.MoveNext()) {
        const rt::Currency amount = ReadBackCents(rs.Number(QStringLiteral("Amount")));
        const rt::Currency discount = ReadBackCents(rs.Number(QStringLiteral("DiscountAmount")));
        const rt::Currency net = ReadBackCents(rs.Number(QStringLiteral("NetAmount")));
        const QString reference = rs.Text(QStringLiteral("Reference"));
        // Sizes are compared without sign, so one test serves debit and credit lines: an amount of
        // -100.00 with a discount of -120.00 fails as 120.00 above 100.00.
        const rt::Currency size = amount < zero ? -amount : amount;
        const rt::Currency off = discount < zero ? -discount : discount;
        // Tested first, because a zero amount with any discount would otherwise be reported as a
        // discount above its amount.
        if (amount == zero)
            breach = QStringLiteral("the line %1 has no amount").arg(reference);
        else if (off > size)
            breach = QStringLiteral("the line %1 has a discount of %2 above its amount of %3")
                         .arg(reference, DisplayAmount(discount), DisplayAmount(amount));
        else if ((amount >= zero && net < zero) || (amount < zero && net > zero))
            breach = QStringLiteral("the line %1 of %2 nets %3")
                         .arg(reference, DisplayAmount(amount), DisplayAmount(net));
    }
    rs.Close();
    return breach;
}

// The wording promises that nothing was written, which holds only if the caller rolls the
// transaction back after a refusal.
QString GuardRefusal(const QString& number, const QString& what) {
    return QStringLiteral("Receipt %1 was not saved: %2. Nothing of it was written; the entry stays on the screen.")
        .arg(number, what);
}

// Units are ten-thousandths, so a cent is 100 of them: 12.3456 is 123456 units and leaves 56,
// while 12.34 leaves 0.
bool HasMoreThanCents(rt::Currency value) { return value.Units() % 100 != 0; }

// An amount as shown, with every decimal it has when it has more than two ("1,234.5678").
QString ExactAmount(rt::Currency value) {
    if (!HasMoreThanCents(value)) return DisplayAmount(value);
    const qint64 units = value.Units();
    const qint64 whole = (units < 0 ? -units : units) / 10000;
    // Padding to four digits keeps leading zeros: 50 units become "0050", then "005" once trailing
    // zeros are cut, and so read .005 rather than .5.
    QString decimals = QStringLiteral("%1").arg((units < 0 ? -units : units) % 10000, 4, 10, QLatin1Char('0'));
    while (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
    // The whole part goes through DisplayAmount for its grouping, and its last three characters,
    // the point and two decimals, are then dropped: 12345670 units give "1,234" and then
    // "1,234.567". The sign is added separately because a whole part of 0, as in -0.005, cannot
    // carry it.
    const QString shownWhole = DisplayAmount(rt::Currency::FromCents(whole * 100));
    return (units < 0 ? QStringLiteral("-") : QString()) + shownWhole.left(shownWhole.size() - 3) + QLatin1Char('.') +
           decimals;
}

// Two figures that disagree, with what tells them apart: their difference, or, where that is
// below a cent, the figure with more than two decimals (no amount of a receipt has them).
QString AgainstFigures(rt::Currency a, rt::Currency b) {
    const QString figures = QStringLiteral("%1 against %2").arg(ExactAmount(a), ExactAmount(b));
    if (HasMoreThanCents(a) || HasMoreThanCents(b)) {
        // The second figure is preferred. Callers here pass a read-back figure first, already in
        // whole cents, so the extra decimals come from the second.
        const rt::Currency odd = HasMoreThanCents(b) ? b : a;
        return figures + QStringLiteral("; %1 has more than two decimals").arg(ExactAmount(odd));
    }
    return figures + QStringLiteral(", a difference of %1").arg(DisplayAmount(a - b));
}

}  // namespace

QString SaveGuardTitle() { return QStringLiteral("IMPORTANT!"); }

// An empty list of receipts passes, as no comparison runs.
QString CheckSavedReceipts(db::Connection& save, const std::vector<SavedReceipt>& receipts) {
    const rt::Currency zero;
    for (const SavedReceipt& r : receipts) {
        const MasterRow m = ReadMaster(save, r.number);
        if (!m.found) return GuardRefusal(r.number, QStringLiteral("its master row is not on file"));
        const RowSum lines = SumRows(save, QStringLiteral("NetAmount"), QStringLiteral("Billing..tbCashChargeSlips"), r.number);
        // Comes before the count comparison, where 0 rows against 0 posted lines would pass as
        // equal.
        if (lines.rows == 0 || r.postedLines == 0)
            return GuardRefusal(r.number, QStringLiteral("it has no lines (a receipt of a payment is never empty)"));
        if (lines.rows != r.postedLines)
            return GuardRefusal(r.number, QStringLiteral("it has %1 lines on file where %2 were posted").arg(lines.rows).arg(r.postedLines));
        if (const QString breach = LineBreach(save, r.number); !breach.isEmpty())
            return GuardRefusal(r.number, breach);
        // Rows below zero are looked for on their own because the later sum can hide them: 500.00
        // and -100.00 add up to a receivable of 400.00.
        if (r.companyRows) {
            const RowSum below = SumRows(save, QStringLiteral("Amount"), QStringLiteral("Billing..tbCashPaymentDiscount"),
                                         r.number, QStringLiteral(" and EntryType = 'AR' and Amount < 0"));
            if (below.rows > 0)
                return GuardRefusal(r.number,
                                    QStringLiteral("a receivable row is below zero (%1)").arg(DisplayAmount(below.sum)));
        }
        // Compares stored rows with each other only; a net saved wrongly in both places passes
        // here and is left to the next test.
        if (m.amount != lines.sum)
            return GuardRefusal(r.number, QStringLiteral("its amount is not the sum of its lines: ") + AgainstFigures(m.amount, lines.sum));
        // A line of 1,000.00 with a discount of 100.00 posts 900.00, so 950.00 in both master and
        // line fails here. The rule's figure is not rounded, so a fraction of a cent in it also
        // refuses the receipt.
        if (m.amount != r.ruleNet) {
            QString what = QStringLiteral("its amount is not what its lines post: ") + AgainstFigures(m.amount, r.ruleNet);
            // Names the first line whose own net differed from its posted figure, when the loop
            // found one.
            if (!r.lineDifference.isEmpty()) what += QStringLiteral(" (") + r.lineDifference + QLatin1Char(')');
            return GuardRefusal(r.number, what);
        }
        if (const QString wrong = TenderBreach({m.cash, m.check, m.card, m.tendered, m.change, r.carriedCash});
            !wrong.isEmpty())
            return GuardRefusal(r.number, wrong);
        // What the patient's debit card paid of it, as its payment movement (written negative) reads.
        const rt::Currency debit =
            r.debitPaid == zero ? zero
                                : -SumRows(save, QStringLiteral("Amount"), QStringLiteral("Billing..tbCashDebitDeposit"),
                                           r.number, QStringLiteral(" and RevenueID = 'PY' and Amount < 0"))
                                       .sum;
        // The debit movement is stored negative and was negated above, so it adds to the rest:
        // cash 200.00 and a movement of -300.00 make a tender of 500.00.
        const rt::Currency tender = m.cash + m.check + m.card + debit;
        if (tender != r.tenderDue)
            return GuardRefusal(r.number,
                                QStringLiteral("its cash, check, card and debit card (%1 + %2 + %3 + %4) are not what it is owed: ")
                                        .arg(DisplayAmount(m.cash), DisplayAmount(m.check), DisplayAmount(m.card),
                                             DisplayAmount(debit)) +
                                    AgainstFigures(tender, r.tenderDue));
        const RowSum card = SumRows(save, QStringLiteral("Amount"), QStringLiteral("Billing..tbCashCardMaster"), r.number);
        // The row count matters besides the sum: two rows of 300.00 and 200.00 match a card amount
        // of 500.00 and are still refused.
        if (card.sum != m.card || card.rows > 1 || (m.card != zero && card.rows != 1))
            return GuardRefusal(r.number, QStringLiteral("its card-master row is not its own card amount: ") + AgainstFigures(card.sum, m.card));
        if (r.companyRows) {
            // No sign condition is needed here, as a receipt with a row below zero has already
            // been refused.
            const RowSum ar = SumRows(save, QStringLiteral("Amount"), QStringLiteral("Billing..tbCashPaymentDiscount"),
                                      r.number, QStringLiteral(" and EntryType = 'AR'"));
            if (ar.sum != r.receivable)
                return GuardRefusal(r.number, QStringLiteral("its receivable rows are not its lines' receivable: ") +
                                           AgainstFigures(ar.sum, r.receivable));
        }
    }
    return {};
}

bool CommitSave(db::Transaction& transaction, ReceiptSaveResult& result) {
    // Its pending record first, durably: a failure to write it raises, and nothing commits.
    WriteBeforeCommit(KeptReceipts(result, QString()));
    // Only what follows the pending record is inside the try, so a failure to write that record
    // leaves as an exception, while a failed commit comes back as false. Callers have to handle
    // both.
    try {
        transaction.Commit();
        pending::PendingScope::Committed();
        return true;
    } catch (const db::DbError& e) {
        // Only the status, the error and the flag change; whatever else the result holds stays for
        // the caller.
        result.status = ReceiptSaveResult::Failed;
        result.error = e.Info();
        result.failedAtCommit = true;
        return false;
    }
}

}  // namespace entry
