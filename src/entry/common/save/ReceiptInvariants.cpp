/*
 * Reads the receipt tables back and reports where a receipt's master, lines, payment rows, card
 * rows, reversals and fees disagree. CheckReceiptInvariants first gathers most tables into maps
 * keyed by receipt number or line, then compares them in memory; the doctors' fees are tested
 * inside the query instead. Amounts are rounded to the cent as they are read, so sums can be
 * compared with plain equality. The rules for cash, check, card and change sit in TenderBreach,
 * which needs no database. Nothing is written or repaired: the breaches come back as texts.
 */
#include "entry/common/save/ReceiptInvariants.h"

#include "entry/amounts/EntryAmounts.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Currency.h"

#include <QRegularExpression>

#include <map>
#include <set>
#include <vector>

namespace entry {

namespace {

using rt::Currency;

// An amount on file (the tables keep doubles), to the cent.
Currency OnFileCents(double value) { return Currency::FromDouble(value).RoundedToCents(); }

// Receipt numbers are matched trimmed and in upper case, so " a123" in one table and "A123" in
// another are one receipt. Maps and sets keyed by receipt number are filled and looked up through
// this key; a raw number on either side would miss its entry.
QString NumberKey(const QString& number) { return number.trimmed().toUpper(); }

struct MasterOnFile {
    QString number;
    Currency amount, cash, check, card, tendered, change;
    bool cancelled = false;
};

// What the other tables hold for one receipt, added up. An entry starts at zero on its first
// mention, so a master that no line names finds lines at 0 and is reported. The bool fields tell
// "no such rows" from "rows that add up to zero".
struct ReceiptOnFile {
    int lines = 0;
    Currency lineNets;
    int cardRows = 0;
    Currency card;
    bool companyRows = false;
    Currency companyCashSide;
    bool withholdingRows = false;
    Currency withholding;
    Currency debit;  // paid from a debit card
};

struct LineOnFile {
    QString receipt;
    Currency net;
};

// An empty pattern gives no clause, so every row is read. Both values go into one arg call, which
// fills the two places in a single pass; with two calls, the "%12" of a pattern like "%12%" could
// be taken for a place marker.
QString LikeClause(const QString& column, const QString& like) {
    return like.isEmpty() ? QString() : QStringLiteral(" where %1 like %2").arg(column, db::Quote(like));
}

QString Shown(Currency value) { return DisplayAmount(value); }

}  // namespace

// The tests run in order and the first that fails gives the text. Cash 700 of which 200 is carried
// leaves 500 of the receipt's own: tendered 1,000 needs change 500, tendered 400 is a breach, and
// tendered 0 needs change 0.
QString TenderBreach(const MasterTender& m) {
    const Currency zero;
    // Cash below zero passes only for a receipt on file whose check covers it: cash -200 with
    // check 500 is accepted, cash -200 with check 100 is not.
    if ((m.cash < zero && !(m.onFile && m.check >= zero - m.cash)) || m.check < zero || m.card < zero)
        return QStringLiteral("a mode of payment below zero (cash %1, check %2, card %3)")
            .arg(Shown(m.cash), Shown(m.check), Shown(m.card));
    const Currency own = m.cash - m.carriedCash;
    // With no cash of its own, even a matching pair such as tendered 100 and change 100 is a
    // breach, which the change test further down would let through.
    if (own == zero && (m.tendered != zero || m.change != zero))
        return QStringLiteral("cash tendered %1 and change %2 with no cash").arg(Shown(m.tendered), Shown(m.change));
    if (m.tendered != zero && m.tendered < own)
        return QStringLiteral("cash tendered %1 below the cash %2").arg(Shown(m.tendered), Shown(own));
    const Currency change = m.tendered == zero ? zero : m.tendered - own;
    if (m.change != change)
        return QStringLiteral("change %1 where the cash tendered less the cash is %2").arg(Shown(m.change), Shown(change));
    return {};
}

// The totals must be loaded before the loop over the masters: a table read later would still count
// as zero there and give false breaches. One receipt can appear several times in the result, once
// for each rule it breaks.
QStringList CheckReceiptInvariants(db::Connection& c, const QString& like) {
    QStringList breaches;
    const Currency zero;
    auto breach = [&breaches](const QString& number, const QString& what) {
        breaches << QStringLiteral("%1: %2").arg(number, what);
    };

    std::vector<MasterOnFile> masters;
    {
        db::Recordset rs = c.Execute(
            QStringLiteral("select RefNum, isnull(Amount,0) as Amount, isnull(CashAmount,0) as CashAmount, "
                           "isnull(CheckAmount,0) as CheckAmount, isnull(CardAmount,0) as CardAmount, "
                           "isnull(CashTendered,0) as CashTendered, isnull(ChangeAmount,0) as ChangeAmount, "
                           "isnull(Status,'') as Status from Billing..tbCashORMaster") +
            LikeClause(QStringLiteral("RefNum"), like));
        for (; !rs.Eof(); rs.MoveNext()) {
            MasterOnFile m;
            m.number = rs.Text(QStringLiteral("RefNum"));
            m.amount = OnFileCents(rs.Number(QStringLiteral("Amount")));
            m.cash = OnFileCents(rs.Number(QStringLiteral("CashAmount")));
            m.check = OnFileCents(rs.Number(QStringLiteral("CheckAmount")));
            m.card = OnFileCents(rs.Number(QStringLiteral("CardAmount")));
            m.tendered = OnFileCents(rs.Number(QStringLiteral("CashTendered")));
            m.change = OnFileCents(rs.Number(QStringLiteral("ChangeAmount")));
            m.cancelled = rs.Text(QStringLiteral("Status")).trimmed().toUpper() == QLatin1String("C");
            masters.push_back(m);
        }
        rs.Close();
    }

    std::map<QString, ReceiptOnFile> receipts;
    std::map<qint64, LineOnFile> lines;
    {
        db::Recordset rs = c.Execute(QStringLiteral("select LineID, RefNum, isnull(NetAmount,0) as NetAmount "
                                                    "from Billing..tbCashChargeSlips") +
                                     LikeClause(QStringLiteral("RefNum"), like));
        for (; !rs.Eof(); rs.MoveNext()) {
            const Currency net = OnFileCents(rs.Number(QStringLiteral("NetAmount")));
            ReceiptOnFile& r = receipts[NumberKey(rs.Text(QStringLiteral("RefNum")))];
            ++r.lines;
            r.lineNets += net;
            lines[rs.Integer(QStringLiteral("LineID"))] = LineOnFile{NumberKey(rs.Text(QStringLiteral("RefNum"))), net};
        }
        rs.Close();
    }
    {
        db::Recordset rs = c.Execute(QStringLiteral("select RefNum, isnull(Amount,0) as Amount from "
                                                    "Billing..tbCashCardMaster") +
                                     LikeClause(QStringLiteral("RefNum"), like));
        for (; !rs.Eof(); rs.MoveNext()) {
            ReceiptOnFile& r = receipts[NumberKey(rs.Text(QStringLiteral("RefNum")))];
            // Rows are counted as well as summed: two rows of 300 and 200 match a card amount of
            // 500, and only the count shows that there is one too many.
            ++r.cardRows;
            r.card += OnFileCents(rs.Number(QStringLiteral("Amount")));
        }
        rs.Close();
    }
    {
        db::Recordset rs = c.Execute(
            QStringLiteral("select RefNum, isnull(Amount,0) as Amount, isnull(EntryType,'') as EntryType, "
                           "isnull(PayorID,'') as PayorID, isnull(PaymentCode,'') as PaymentCode "
                           "from Billing..tbCashPaymentDiscount") +
            LikeClause(QStringLiteral("RefNum"), like));
        for (; !rs.Eof(); rs.MoveNext()) {
            ReceiptOnFile& r = receipts[NumberKey(rs.Text(QStringLiteral("RefNum")))];
            const Currency amount = OnFileCents(rs.Number(QStringLiteral("Amount")));
            const QString entryType = rs.Text(QStringLiteral("EntryType")).trimmed().toUpper();
            if (entryType == QLatin1String("WT")) {
                r.withholdingRows = true;
                r.withholding += amount;
            }
            if (rs.Text(QStringLiteral("PaymentCode")).trimmed().toUpper() == QLatin1String("V")) {
                r.companyRows = true;
                // companyRows is set by any V row, but only those with payor CASH are added. A
                // company payment without a CASH row therefore has a cash side of zero, and its
                // tender must be zero too.
                if (rs.Text(QStringLiteral("PayorID")).trimmed().toUpper() == QLatin1String("CASH"))
                    r.companyCashSide += amount;
            }
        }
        rs.Close();
    }
    {
        // What a debit card paid of a receipt: its payment movement (a later reversal by the
        // receipt's cancellation does not undo what the receipt was paid with).
        db::Recordset rs = c.Execute(QStringLiteral("select RefNum, isnull(Amount,0) as Amount from "
                                                    "Billing..tbCashDebitDeposit where RevenueID = 'PY' and Amount < 0") +
                                     (like.isEmpty() ? QString() : QStringLiteral(" and RefNum like ") + db::Quote(like)));
        // The movements are negative in the table, so subtracting them makes debit a positive
        // amount paid: a row of -150 adds 150.
        for (; !rs.Eof(); rs.MoveNext())
            receipts[NumberKey(rs.Text(QStringLiteral("RefNum")))].debit -= OnFileCents(rs.Number(QStringLiteral("Amount")));
        rs.Close();
    }
    std::set<QString> postedFromTemporary;
    {
        db::Recordset rs = c.Execute(QStringLiteral("select ORNumber from Billing..tbCashTRPosting"));
        for (; !rs.Eof(); rs.MoveNext()) postedFromTemporary.insert(NumberKey(rs.Text(QStringLiteral("ORNumber"))));
        rs.Close();
    }
    // The cash of the temporary receipts applied to a receipt (also those its cancellation
    // opened again), which its cash amount carries.
    std::map<QString, Currency> carriedCash;
    // The join fetches the cash from the temporary receipt's own master row. Two applied with cash
    // 200 and 300 give the receipt 500 carried, which TenderBreach takes off its cash before
    // looking at the cash tendered.
    for (const char* applied : {"tbCashCancelledPR", "tbCashReopenedPR"}) {
        db::Recordset rs = c.Execute(
            QStringLiteral("select a.RefNum, isnull(p.CashAmount,0) as CashAmount from Billing..%1 a join "
                           "Billing..tbCashORMaster p on p.RefNum = a.PRNumber")
                .arg(QLatin1String(applied)));
        for (; !rs.Eof(); rs.MoveNext())
            carriedCash[NumberKey(rs.Text(QStringLiteral("RefNum")))] += OnFileCents(rs.Number(QStringLiteral("CashAmount")));
        rs.Close();
    }

    // MasterOnFile = lines = tender, and the card master.
    for (const MasterOnFile& m : masters) {
        const ReceiptOnFile& r = receipts[NumberKey(m.number)];
        if (r.lines == 0) {
            breach(m.number, QStringLiteral("a receipt without lines (amount %1)").arg(Shown(m.amount)));
            continue;
        }
        if (m.amount != r.lineNets)
            breach(m.number, QStringLiteral("master amount %1, its lines' nets %2").arg(Shown(m.amount), Shown(r.lineNets)));
        // Amount 1,000 with a withholding of 20 passes with a tender of 1,000 or of 980, the
        // second only where withholding rows exist. The debit part is added because the master's
        // three modes do not contain it.
        const Currency tender = m.cash + m.check + m.card + r.debit;
        if (!postedFromTemporary.count(NumberKey(m.number)) && tender != m.amount &&
            !(r.withholdingRows && tender == m.amount - r.withholding))
            breach(m.number, QStringLiteral("master amount %1, its cash, check and card %2")
                                 .arg(Shown(m.amount), Shown(tender)));
        if (r.companyRows && !postedFromTemporary.count(NumberKey(m.number)) && r.companyCashSide != tender)
            breach(m.number, QStringLiteral("its company rows against cash %1, its tender %2")
                                 .arg(Shown(r.companyCashSide), Shown(tender)));
        const auto carried = carriedCash.find(NumberKey(m.number));
        // The braces fill MasterTender in the order its fields are declared, so a field moved
        // there must be moved here. The last value marks the receipt as on file.
        if (const QString wrong = TenderBreach({m.cash, m.check, m.card, m.tendered, m.change,
                                                carried == carriedCash.end() ? zero : carried->second, true});
            !wrong.isEmpty())
            breach(m.number, wrong);
        if (r.cardRows > 1)
            breach(m.number, QStringLiteral("%1 card-master rows").arg(r.cardRows));
        if (r.card != m.card || (m.card != zero && r.cardRows == 0))
            breach(m.number, QStringLiteral("card amount %1, its card-master row %2").arg(Shown(m.card), Shown(r.card)));
    }

    // Reversals net to what they reverse.
    {
        std::map<qint64, Currency> reversed;
        db::Recordset rs = c.Execute(QStringLiteral("select LineID, RefNum, isnull(Amount,0) as Amount from "
                                                    "Billing..tbCashReversal") +
                                     LikeClause(QStringLiteral("RefNum"), like));
        for (; !rs.Eof(); rs.MoveNext()) {
            const qint64 lineID = rs.Integer(QStringLiteral("LineID"));
            const QString number = rs.Text(QStringLiteral("RefNum"));
            const auto line = lines.find(lineID);
            // An unknown line is reported and left out of reversed. That keeps every key of
            // reversed present in lines, so the look-up by operator[] below finds an entry and
            // does not add an empty one.
            if (line == lines.end()) {
                breach(number, QStringLiteral("a reversal of line %1, which is not on file").arg(lineID));
                continue;
            }
            if (line->second.receipt != NumberKey(number))
                breach(number, QStringLiteral("a reversal of line %1 of receipt %2").arg(lineID).arg(line->second.receipt));
            reversed[lineID] += OnFileCents(rs.Number(QStringLiteral("Amount")));
        }
        rs.Close();
        // A cancelled receipt whose reversals are on file is taken back whole (receipts
        // cancelled before the reversal record was kept have none).
        std::set<QString> reversedReceipts;
        for (const auto& [lineID, taken] : reversed) reversedReceipts.insert(lines[lineID].receipt);
        std::set<QString> cancelled;
        for (const MasterOnFile& m : masters)
            if (m.cancelled && reversedReceipts.count(NumberKey(m.number))) cancelled.insert(NumberKey(m.number));
        for (const auto& [lineID, line] : lines) {
            const Currency taken = reversed.count(lineID) ? reversed[lineID] : Currency();
            const Currency left = line.net + taken;
            // Reversal amounts carry the opposite sign of the net. Net 500 with -200 leaves 300
            // and is fine; with -600 it leaves -100, and with +50 it leaves 550, both breaches.
            // For a negative net the bounds are mirrored: what is left must stay between the net
            // and zero.
            const bool beyond = line.net >= zero ? (left < zero || left > line.net) : (left > zero || left < line.net);
            if (beyond)
                breach(line.receipt, QStringLiteral("line %1 of net %2 taken back by %3")
                                         .arg(lineID)
                                         .arg(Shown(line.net), Shown(-taken)));
            else if (cancelled.count(line.receipt) && left != zero)
                breach(line.receipt, QStringLiteral("line %1 of a cancelled receipt has %2 left").arg(lineID).arg(Shown(left)));
        }
    }

    // A doctor's fee kept for the doctors' reports is one the receipt took: its receipt has the
    // payment row of the doctor's fee line ("P", the doctor as item), or the bill and the
    // refund list would read the fee as owed when it was paid. A fee the patient's bill
    // already credits to the doctor (a paid-fee line of the doctor and amount) needs none.
    {
        // The query itself does the test, so each row that comes back is a breach. LikeClause
        // brings its own "where", so the fixed conditions follow with "and", or open with "where"
        // when there is no pattern. The half cent either way is needed because the two amounts are
        // compared as stored, not rounded to cents first.
        db::Recordset rs = c.Execute(
            QStringLiteral("select f.RefNum, f.DoctorID, isnull(f.Amount,0) as Amount from Billing..tbCashDoctorFee f") +
            LikeClause(QStringLiteral("f.RefNum"), like) +
            (like.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) +
            QStringLiteral("not exists (select 1 from Billing..tbCashPaymentDiscount p where p.RefNum = f.RefNum "
                           "and upper(p.DrCr) = 'P' and p.ItemID = f.DoctorID) "
                           "and not exists (select 1 from Billing..tbBillDailyBill b where b.IDNum = f.IDNum "
                           "and b.ItemID = f.DoctorID and upper(b.DRCR) = 'P' and upper(isnull(b.RevenueID, '')) <> 'MD' "
                           "and isnull(b.RecordStatus, '') <> 'C' and isnull(b.Amount, 0) between isnull(f.Amount, 0) - 0.005 and isnull(f.Amount, 0) + 0.005)"));
        for (; !rs.Eof(); rs.MoveNext())
            breach(rs.Text(QStringLiteral("RefNum")),
                   QStringLiteral("the fee of %1 (%2) has no payment row")
                       .arg(rs.Text(QStringLiteral("DoctorID")).trimmed(),
                            Shown(OnFileCents(rs.Number(QStringLiteral("Amount"))))));
        rs.Close();
    }

    // A number once in its series.
    {
        // Letters, digits, letters, once NumberKey has trimmed the number and raised its case. A
        // number of another shape, such as an empty one or one with a dash, is passed over.
        static const QRegularExpression form(QStringLiteral("^([A-Z]*)([0-9]+)([A-Z]*)$"));
        std::map<QString, QString> seen;
        for (const MasterOnFile& m : masters) {
            const QRegularExpressionMatch f = form.match(NumberKey(m.number));
            if (!f.hasMatch()) continue;
            // The digits go in as a number, so "A0123" and "A123" clash. The bars keep prefix and
            // suffix apart: "A5" gives "A||5" and "5A" gives "|A|5".
            const QString series = f.captured(1) + QLatin1Char('|') + f.captured(3) + QLatin1Char('|') +
                                   QString::number(f.captured(2).toLongLong());
            const auto [at, fresh] = seen.emplace(series, m.number);
            if (!fresh) breach(m.number, QStringLiteral("the number of %1 in its series").arg(at->second));
        }
    }
    return breaches;
}

}  // namespace entry
