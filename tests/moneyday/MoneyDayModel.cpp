// The model's own reckonings (MoneyDayModel.h).

#include "MoneyDayModel.h"

namespace moneyday {

Receipt* Model::Find(const QString& number) {
    for (Receipt& r : receipts)
        if (r.number == number) return &r;
    return nullptr;
}

// The receipt that carries a receipt's money now: itself, or the OR its PR went to.
const Receipt* Model::Carrier(const QString& number) const {
    const Receipt* r = Find(number);
    while (r && !r->carriedBy.isEmpty()) r = Find(r->carriedBy);
    return r;
}

Cents Model::BillOwed() const {
    Cents owed = kBill;
    for (const Receipt& r : receipts)
        if (Counts(r)) owed -= r.bill;
    return owed;
}

// 24005's bill: below zero by its credit, which no refund takes below zero.
Cents Model::Owed24005() const {
    Cents owed = -kCredit24005;
    for (const Receipt& r : receipts)
        if (Counts(r)) owed -= r.credit;
    return owed;
}

// A loyalty card's points: what it held, plus what receipts not cancelled earned onto it,
// less what they redeemed from it.
Cents Model::Points(const QString& card) const {
    Cents p = card == QLatin1String("000101") ? kPoints000101 : 0;
    if (card == QLatin1String("000102")) p += companyPoints;
    for (const Receipt& r : receipts) {
        if (r.state == Receipt::Cancelled) continue;
        if (r.earnCard == card) p += r.earned;
        if (r.redeemCard == card && r.redeemKind == QLatin1String("VR")) p -= r.redeemed;
    }
    return p;
}

// A doctor's points in the doctors' programme: what the doctor held, less what receipts not
// cancelled redeemed.
Cents Model::DoctorPoints(const QString& doctor) const {
    Cents p = doctor == QLatin1String("D001") ? kPointsD001 : 0;
    for (const Receipt& r : receipts)
        if (r.state != Receipt::Cancelled && r.redeemKind == QLatin1String("DL") && r.redeemCard == doctor) p -= r.redeemed;
    return p;
}

// An admission or visit earned its points: on a bill receipt not cancelled, or (24001) by
// the company posting.
bool Model::Credited(const QString& admission) const {
    if (admission == QLatin1String("24001") && companyPoints > 0) return true;
    for (const Receipt& r : receipts)
        if (r.state != Receipt::Cancelled && r.earned > 0 && r.earnAdmission == admission) return true;
    return false;
}

// An admission or visit whose earning receipt was cancelled: its earning reversed.
bool Model::EarningCancelled(const QString& admission) const {
    for (const Receipt& r : receipts)
        if (r.state == Receipt::Cancelled && r.earned > 0 && r.earnAdmission == admission) return true;
    return false;
}

// What 000103B's loyalty look-up reads as the hospital charges still owed. A redemption line
// of a receipt of the visit is posted on its bill as any typed line is: a payment of minus
// the points, so the charges read owed by them more.
Cents Model::VisitServices() const {
    Cents s = kVisitServices;
    for (const Receipt& r : receipts) {
        if (!Counts(r)) continue;
        s -= r.visit;
        if (r.idNum == QLatin1String("000103B")) s += r.redeemed;
    }
    return s;
}

// What 24001's loyalty look-up reads as the hospital charges still owed: less what the
// receipts not cancelled paid on the bill.
Cents Model::BillServices() const {
    Cents s = kBillServices;
    for (const Receipt& r : receipts)
        if (Counts(r)) s -= r.bill;
    return s;
}

Cents Model::CardBalance() const {
    Cents b = kCard;
    for (const Receipt& r : receipts)
        if (r.state != Receipt::Cancelled) b += r.debit;
    return b;
}

// The receipt that pays an item of a slip now, or "" while it is open.
QString Model::ItemPaidBy(int slip, int item) const {
    for (const Receipt& r : receipts)
        if (Counts(r) && r.slip == slip && !r.adjusted.count(item)) return r.number;
    return {};
}

// Whether any item of the slip is paid.
bool Model::SlipPaid(int slip) const {
    for (int i = 0; i < int(Slips().at(slip).items.size()); ++i)
        if (!ItemPaidBy(slip, i).isEmpty()) return true;
    return false;
}

// What a live receipt counts on its own day: all of it, but an OR that applied a PR of an
// earlier day counts only what it took beyond the PR (each tender less the PR's), the PR's
// money staying on the PR's own day; an OR of nothing else counts on no day (false).
bool Model::DayShare(const Receipt& r, Cents* amount, Cents* cash, Cents* check, Cents* card) const {
    *amount = r.amount, *cash = r.cash, *check = r.check, *card = r.card;
    const Receipt* pr = r.carries.isEmpty() || r.viaPosting ? nullptr : Find(r.carries);
    if (!pr || pr->day >= r.day) return true;
    *amount -= pr->amount;
    *cash -= pr->cash;
    *check -= pr->check;
    *card -= pr->card;
    return *amount != 0;
}

// A day's register figures, or one shift's (the demo's own receipts aside: days after it only).
DaySummary Model::Expected(int d, const QString& shift) const {
    DaySummary s = baseline.count(d) && shift.isEmpty() ? baseline.at(d) : DaySummary{};
    for (const Receipt& r : receipts) {
        Cents amount = 0, cash = 0, check = 0, card = 0;
        if (!shift.isEmpty() && r.shift != shift) continue;
        if (r.day != d || !Counts(r) || !DayShare(r, &amount, &cash, &check, &card)) continue;
        // What a debit card paid: the part of a card payment no other tender paid.
        s.Add(r.number, amount, cash, check, card, r.tender == Tender::DebitCard ? amount - cash - check - card : 0);
    }
    return s;
}

// A fee is owed to its doctor while its receipt is live and its line was not taken back.
// A day's report documents: what they showed before the day's first step, with the day's
// live receipts on the cashier's report, the daily collection and the list of payments,
// the day's receipts cancelled that day counted apart on the last two, and every receipt
// cancelled on the day (of whatever day) on the day's cancellation list. A correction of an
// earlier day's receipt is the later day's: the earlier day reads as it was left, and a line
// taken back from it is on the later day's cancellation list and counted apart in its
// collection, by what was taken back.
DayReports Model::ExpectedReports(int d) const {
    DayReports e = reportsBefore.count(d) ? reportsBefore.at(d) : DayReports{};
    for (const Receipt& r : receipts) {
        Cents amount = 0, cash = 0, check = 0, card = 0;
        if (r.day == d && Counts(r) && DayShare(r, &amount, &cash, &check, &card)) {
            // What a debit card paid of it; the way it was paid as the list of payments names it.
            const Cents debit = r.tender == Tender::DebitCard ? amount - cash - check - card : 0;
            QStringList ways;
            if (cash) ways << QStringLiteral("CASH");
            if (check) ways << QStringLiteral("CHECK");
            if (card) ways << QStringLiteral("CARD");
            const QString mode = r.tender == Tender::DebitCard ? QStringLiteral("DEBIT CARD")
                                 : ways.isEmpty()              ? QStringLiteral("CASH")
                                                               : ways.join(u'/');
            for (const QString& report : {kCashierReport, kCollection})
                e.AddLive(report, 1, amount, cash, check, card, debit);
            // The documents that only sum the day's receipts are read on the days after the demo's,
            // which hold none but the run's.
            AddGroupedFigures(e.figures, ByRevenue(r, amount), d > 0);
            e.figures[kPayments + QStringLiteral(": receipts")] += 1;
            e.figures[kPayments + QStringLiteral(": amount")] += amount;
            e.numbers[kCashierReport + QStringLiteral(": live")].insert(
                QStringLiteral("%1 %2/%3/%4/%5/%6").arg(r.number, Amount(amount), Amount(cash), Amount(check), Amount(card), Amount(debit)));
            e.numbers[kPayments + QStringLiteral(": live")].insert(QStringLiteral("%1 %2 %3").arg(r.number, Amount(amount), mode));
        }
        if (r.day == d && r.state == Receipt::Cancelled && r.cancelDay == d) {
            e.AddCancelled(kCollection, 1, r.amount);
            e.AddCancelled(kPayments, 1, r.amount);
            e.numbers[kPayments + QStringLiteral(": cancelled")].insert(r.number + u' ' + Amount(r.amount));
        }
        if (r.state == Receipt::Cancelled && r.cancelDay == d) {
            e.AddCancelled(kCancellations, 1, r.amount);
            e.numbers[kCancellations + QStringLiteral(": listed")].insert(r.number + u' ' + Amount(r.amount));
        }
    }
    for (const LaterCorrection& c : laterCorrections) {
        if (c.day != d) continue;
        e.AddCancelled(kCollection, 1, c.amount);
        e.AddCancelled(kCancellations, 1, c.amount);
        e.numbers[kCancellations + QStringLiteral(": listed")].insert(c.receipt + u' ' + Amount(c.amount));
    }
    return e;
}

// The run's days' lists as the model holds them: the open PRs, the PRs posted or applied and
// the OR each went to, the fees waiting for a voucher, the doctors' summary of D002, the
// debit card's deposits and payments, the credit memos.
DayReports Model::ExpectedLedgers() const {
    DayReports e;
    auto add = [&e](const QString& key, Cents v) { e.figures[key] += v; };
    for (const Receipt& r : receipts) {
        if (r.temporary && r.state == Receipt::Live) {
            e.numbers[QStringLiteral("outstanding TR: listed")].insert(r.number + u' ' + Amount(r.amount));
            add(QStringLiteral("outstanding TR: amount"), r.amount);
        }
        if (r.temporary && (r.state == Receipt::Posted || r.state == Receipt::Applied)) {
            e.numbers[QStringLiteral("posted TR: listed")].insert(r.number + QStringLiteral(" to ") + r.carriedBy + u' ' + Amount(r.amount));
            add(QStringLiteral("posted TR: amount"), r.amount);
        }
        if (r.state == Receipt::Live && r.card != 0) {
            e.numbers[QStringLiteral("credit card report: listed")].insert(r.number + u' ' + Amount(r.card));
            add(QStringLiteral("credit card report: amount"), r.card);
        }
        if (r.state != Receipt::Cancelled && r.debit > 0) add(QStringLiteral("debit card report: deposits"), r.debit);
        if (r.state != Receipt::Cancelled && r.debit < 0) add(QStringLiteral("debit card report: payments"), r.debit);
    }
    for (const Fee& f : fees) {
        if (Payable(f) && f.voucher.isEmpty()) {
            e.numbers[QStringLiteral("pending fees: listed")].insert(f.receipt + u' ' + Amount(kFee - f.Figures().rowTax));
            add(QStringLiteral("pending fees: count"), 1);
            add(QStringLiteral("pending fees: net"), kFee - f.Figures().rowTax);
        }
        if (Owed(f)) {
            add(QStringLiteral("doctors' summary: D002 fees"), kFee);
            add(QStringLiteral("doctors' summary: D002 tax"), f.Figures().rowTax);
        }
    }
    for (const auto& [receipt, memo] : creditMemos) {
        e.numbers[QStringLiteral("credit memo report: listed")].insert(receipt + u' ' + Amount(memo));
        add(QStringLiteral("credit memo report: count"), 1);
        add(QStringLiteral("credit memo report: amount"), memo);
    }
    return e;
}

// A fee taken on a PR posted by TR Posting is owed while the OR it went to is live; a PR
// applied in the OR window owes nothing of its own: the OR's own fee carries it.
bool Model::Owed(const Fee& f) const {
    const Receipt* r = Find(f.receipt);
    if (!r || f.givenBack || r->state == Receipt::Applied) return false;
    const Receipt* carrier = Carrier(f.receipt);
    return carrier && carrier->state == Receipt::Live;
}

// The receipts whose fee rows are a fee's: its own, and the OR its PR was posted to.
QStringList Model::FeeReceipts(const Fee& f) const {
    QStringList out = {f.receipt};
    const Receipt* r = Find(f.receipt);
    if (r && r->state == Receipt::Posted)
        if (const Receipt* carrier = Carrier(f.receipt); carrier && carrier != r) out << carrier->number;
    return out;
}

std::vector<const Receipt*> Model::Open(bool temporary) const {
    std::vector<const Receipt*> out;
    for (const Receipt& r : receipts)
        if (r.temporary == temporary && r.state == Receipt::Live) out.push_back(&r);
    return out;
}

}  // namespace moneyday
