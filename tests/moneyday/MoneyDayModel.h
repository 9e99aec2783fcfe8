#pragma once

// The money day's model: what the demo holds, worked out by hand from its rows, and what each
// step leaves, kept by plain arithmetic (receipts, their units and items, fees and vouchers,
// each day's figures and lists). Nothing here reads the folder: MoneyDayDesk.h does, and
// MoneyDayJudgments.cpp compares the two.

#include "GroupedDocuments.h"
#include "MoneyDay.h"

#include "entry/common/save/ReceiptSave.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace moneyday {

using Cents = qint64;

// ---- What the demo holds, worked out by hand from its rows ----------------------------------

// In-patient 24001's hospital bill: charges 7,701.25 less the 6,000.00 deposit, and doctors'
// fees of 9,000.00 less 1,000.00 credited on the bill and 8,000.00 paid by OR900101A and
// OR900102A: 1,701.25.
inline constexpr Cents kBill = 170125;
// Doctor D002's fee of 500.00 for out-patient 000103B, a private case: VAT-registered at 12 %,
// 15 % withheld on the fee before VAT. VAT 500.00 x 12/112 = 53.57, before VAT 446.43, withheld
// 446.43 x 15 % = 66.96: 433.04 to the doctor by voucher, DV batch or bank copy. The fee row the
// receipt keeps withholds 15 % of the whole fee (75.00): the upload's net 425.00.
inline constexpr Cents kFee = 50000;
inline constexpr Cents kFeeNet = 43304;
inline constexpr Cents kFeeWithheld = 6696;
inline constexpr Cents kFeeRowTax = 7500;
// D002's withholding rate may change to 10 % between a fee and its voucher: a fee is withheld
// at the rate of its own day, kept on its row. At 10 %: 446.43 x 10 % = 44.64 withheld, 455.36
// to the doctor; the fee row withholds 50.00, the upload's net 450.00.
struct FeeFigures {
    int rate;
    Cents net, withheld, rowTax;
};
inline constexpr FeeFigures kFeeAt15{15, kFeeNet, kFeeWithheld, kFeeRowTax};
inline constexpr FeeFigures kFeeAt10{10, 45536, 4464, 5000};
inline const FeeFigures& FeeAt(int rate) { return rate == 10 ? kFeeAt10 : kFeeAt15; }

// The debit card DC-000110 of patient 000110: 5,000.00 - 2,750.00 + 1,000.00 = 3,250.00.
inline constexpr Cents kCard = 325000;

// The amounts a bill payment, a typed line, a deposit or a card payment takes.
inline constexpr Cents kBillAmounts[] = {100000, 50000, 25025};
inline constexpr Cents kDepositAmounts[] = {100000, 40000, 250050};
inline constexpr Cents kCardPayments[] = {150000, 193050, 60000, 325000};

// In-patient 24005 paid 8,500.00 beyond its bill: its bill reads -8,500.00. An over-deposit
// refund hands back one of these amounts, with a doctor's fee of 300.00 or none.
inline constexpr Cents kCredit24005 = 850000;
inline constexpr Cents kRefundAmounts[] = {100000, 250000, 900000};
inline constexpr Cents kRefundFee = 30000;

// The loyalty cards: 000101 holds 2,000.00 points, 000102 none. A receipt of visit 000102B
// earns one of these, a redemption takes one of these off a 3,000.00 line. Some are not exact
// after x100 in binary floating point (128.14 x 100 = 12,813.999..., 2,339.20 x 100 =
// 233,919.999..., 19.99 x 100 = 1,998.999...): a conversion to cents that truncates is a cent short.
inline constexpr Cents kPoints000101 = 200000;
inline constexpr Cents kEarnPoints[] = {12505, 30000, 4500, 12814};
inline constexpr Cents kRedeemPoints[] = {50000, 150000, 250000, 233920};
inline constexpr Cents kRedeemedLine = 300000;
// 24001's bill as its loyalty look-up reads it before the run: the hospital charges still owed
// 7,701.25 less the 6,000.00 deposit (its doctors' fees are no part of them), its points base
// the charges 7,701.25 (no discount). A bill receipt earns when its hospital lines pay at least
// what is still owed of the charges: what they pay less the points redeemed on it, at most the
// base. One receipt settles them with 1,750.00; the company posting credits the base.
inline constexpr Cents kBillServices = 170125;
inline constexpr Cents kBillPointsBase = 770125;
inline constexpr Cents kBillLoyaltyAmounts[] = {175000, 100000, 25025};
// Points a fee receipt (500.00) is paid with.
inline constexpr Cents kFeeRedeemPoints[] = {10000, 25000, 1999};
// The doctors' programme: D001 holds 75,000.00 points, D003 none.
inline constexpr Cents kPointsD001 = 7500000;
// Out-patient visit 000103B's bill as its loyalty look-up reads it before the run: the
// emergency room fee of 500.00 still owed (D002's fee of 700.00 is no part of it), its points
// base the same 500.00. A visit's bill receipt pays one of these.
inline constexpr Cents kVisitServices = 50000;
inline constexpr Cents kVisitPointsBase = 50000;
inline constexpr Cents kVisitAmounts[] = {50000, 30000, 20000};
// A petty-cash voucher's first line (a laboratory refund) takes one of these; a second line
// (an X-ray refund) 520.00; a commission of 100.00 comes off the gross.
inline constexpr Cents kPettyAmounts[] = {15000, 123456, 85050};
inline constexpr Cents kPettySecond = 52000;
inline constexpr Cents kPettyCommission = 10000;
// Tax withheld from a voucher's payee: below the smallest gross less the commission.
inline constexpr Cents kPettyWithheld = 2550;

// The VAT in D002's 500.00 fee (VAT-registered at 12 %): 500.00 x 12 / 112 = 53.57.
inline constexpr Cents kFeeVat = 5357;

// The out-patient assessments paid whole: their items and amounts.
struct Item {
    const char* code;
    const char* dept;
    const char* description;
    double quantity;
    Cents amount;
    const char* group;
    const char* stock;
};
struct Slip {
    const char* number;
    const char* code;         // the line's code
    std::vector<Item> items;  // in the order of their assessment rows
    Cents Total() const {
        Cents t = 0;
        for (const Item& i : items) t += i.amount;
        return t;
    }
};
inline const std::vector<Slip>& Slips() {
    static const std::vector<Slip> slips = {
        // 850.50 + 400.00 = 1,250.50
        {"AS0000001", "LB",
         {{"CBC", "LB", "COMPLETE BLOOD COUNT", 1, 85050, "", ""}, {"UA", "LB", "URINALYSIS", 1, 40000, "", ""}}},
        // 1,200.00 + 750.00 + 588.00 = 2,538.00
        {"AS0000012", "LB",
         {{"LIPID", "LB", "LIPID PROFILE", 1, 120000, "ANC", "0"},
          {"CXR-PAL", "XR", "CHEST PA AND LATERAL", 1, 75000, "ANC", "0"},
          {"CEFU500", "PH", "CEFUROXIME 500MG TABLET", 14, 58800, "PHA", "1"}}},
    };
    return slips;
}

// A step's choice among what the model holds: one of the newest (-1 the newest, -2 the one
// before it, and so on back to the oldest) or one by number, wrapping around.
inline std::size_t Pick(int choice, std::size_t n) {
    if (choice >= 0) return std::size_t(choice) % n;
    return n - std::min<std::size_t>(n, std::size_t(-choice));
}

inline QString Amount(Cents c) {
    const QString sign = c < 0 ? QStringLiteral("-") : QString();
    const Cents a = std::llabs(c);
    QString whole = QString::number(a / 100);
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, u',');
    return sign + whole + u'.' + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

inline Cents ToCents(double v) { return std::llround(v * 100.0); }

// ---- The model ------------------------------------------------------------------------------

enum class Tender { Cash, Check, Card, DebitCard };

struct Receipt {
    QString number;
    bool temporary = false;
    int day = 0;                 // the collection day it is reported under
    Cents amount = 0, cash = 0, check = 0, card = 0;
    Cents bill = 0;              // what it pays of 24001's bill
    int slip = -1;               // the assessment it pays
    bool slipTyped = false;      // an OR applying an assessment's PR: a typed line, the items the PR's
    bool corrected = false;      // a line or item of it taken back: it is no longer cancelled
    std::set<int> adjusted;      // the assessment's items taken back from it (adjusted or refunded)
    std::set<int> returned;      // of those, the items returned on a credit memo (the receipt keeps their money)
    Cents debit = 0;             // its movement of the debit card
    int debitSign = 0;           // its save's movement: onto the card (1) or off it (-1)
    QString shift = QStringLiteral("1");  // the cashier's shift it was taken in
    // The change handed back when it was saved (cash tendered less its cash part, when the
    // tendered cash was typed), and the cash a correction gave back of it since: on a receipt
    // whose tendered cash was typed, the change grows by it, and each deduction records its part.
    bool tendered = false;
    Cents change = 0, changeBack = 0;
    QString typedPatientType = QStringLiteral("O");
    enum State { Live, Cancelled, Applied, Posted } state = Live;
    QString carriedBy;           // a PR: the OR that carries its money
    QString carries;             // an OR: the PR it carries
    bool viaPosting = false;     // an OR made by TR Posting
    Tender tender = Tender::Cash;
    // The lines it was saved with (an applied PR's OR takes them).
    std::vector<entry::PaymentLine> lines;
    std::vector<entry::ItemLine> items;
    QString code, idNum, hospnum, payor;
    int fee = -1;                // the doctor's fee it collects (Model::fees)
    int cancelDay = -1;          // the day it was cancelled on
    Cents credit = 0;            // what it pays of 24005's bill (a refund: its fees less the refund)
    bool depositRefund = false;  // an over-deposit refund
    Cents refundFee = 0;         // and the doctor's fee it holds
    QString earnCard;            // the loyalty card it credited, and the points
    Cents earned = 0;
    QString earnAdmission;       // the admission a bill receipt's points were earned on
    QString redeemCard;          // the loyalty card (a doctor's: "DL") it redeemed points from, and the points
    Cents redeemed = 0;
    QString redeemKind = QStringLiteral("VR");  // "VR" a patient's card, "DL" a doctor's points
    Cents visit = 0;             // what it pays of visit 000103B's hospital charges
    // What the corrections take back of it one by one, in the order of its lines: each item of
    // an assessment it paid with its items, every other line of it as one (a line below zero,
    // the points redeemed, is nothing to take back). Worked out from the lines it was saved with.
    struct Unit {
        QString item;            // the code the adjustment list shows ("" for a line without one)
        Cents net = 0;           // what it paid: the line's net (after its discount) or the item's
        double quantity = 1;
        int slipItem = -1;       // the assessment's item it is
        bool wholeSlip = false;  // a typed line of an assessment's amount (a PR applied): all its items
        bool discounted = false; // a line with a discount: what is left of it is its net, not its amount
        bool taken = false;      // taken back whole (adjusted, refunded or returned)
    };
    std::vector<Unit> units;
    std::vector<const Unit*> OpenUnits() const {
        std::vector<const Unit*> out;
        for (const Unit& u : units)
            if (!u.taken) out.push_back(&u);
        return out;
    }
    void TakeItem(int item) {
        for (Unit& u : units)
            if (u.slipItem == item) u.taken = true;
    }
};

// The units of a receipt saved with `lines` and `items` paying assessment `slip`.
inline std::vector<Receipt::Unit> UnitsOf(const std::vector<entry::PaymentLine>& lines, const std::vector<entry::ItemLine>& items,
                                   int slip, bool slipTyped) {
    std::vector<Receipt::Unit> out;
    for (const entry::PaymentLine& l : lines) {
        if (slip >= 0 && !items.empty() && l.Reference.trimmed() == QLatin1String(Slips().at(slip).number)) {
            const auto& slipItems = Slips().at(slip).items;
            for (int i = 0; i < int(slipItems.size()); ++i)
                out.push_back({QString::fromLatin1(slipItems[i].code), slipItems[i].amount, slipItems[i].quantity, i, false, false, false});
            continue;
        }
        const Cents net = l.Net.Cents();
        if (net <= 0) continue;
        out.push_back({l.ItemID.trimmed(), net, 1, -1, slip >= 0 && slipTyped, l.DiscAmount != rt::Currency(), false});
    }
    return out;
}

// What a receipt counts by revenue code, worked out from the lines it was saved with: an
// assessment's line item by item under each item's department, every other line under its own
// code; what an adjustment or refund took back is off it (a credit memo's return is not: the
// receipt keeps what the drawer took); "TR" takes off an earlier day's temporary receipt it
// carries (`dayAmount`, what it counts on its day, is its amount less that).
inline std::map<QString, Cents> ByRevenue(const Receipt& r, Cents dayAmount) {
    std::map<QString, Cents> out;
    std::size_t unit = 0;
    for (const entry::PaymentLine& l : r.lines) {
        if (r.slip >= 0 && !r.items.empty() && l.Reference.trimmed() == QLatin1String(Slips().at(r.slip).number)) {
            const auto& slipItems = Slips().at(r.slip).items;
            for (int i = 0; i < int(slipItems.size()); ++i)
                if (!r.adjusted.count(i) || r.returned.count(i)) out[QString::fromLatin1(slipItems[i].dept)] += slipItems[i].amount;
            unit += slipItems.size();
            continue;
        }
        const Cents net = l.Net.Cents();
        const bool taken = net > 0 && unit < r.units.size() && r.units[unit].taken;
        if (net > 0) ++unit;
        if (!taken) out[l.Code.trimmed().toUpper()] += net;
    }
    if (dayAmount != r.amount) out[QStringLiteral("TR")] += dayAmount - r.amount;
    return out;
}

// A doctor's fee collected on an OR, and what became of it.
struct Fee {
    QString receipt;             // the OR that collected it
    int day = 0;
    QString voucher;             // its refund voucher, "" while none (or recalled)
    enum Paid { None, Released, Batched, Banked, Uploaded } paid = None;
    bool givenBack = false;      // its line taken back by adjustment
    int rate = 15;               // D002's withholding rate when it was collected
    const FeeFigures& Figures() const { return FeeAt(rate); }
};

// The register's summary of a day: every column it prints.
struct DaySummary {
    Cents amount = 0, cash = 0, check = 0, card = 0;
    int receipts = 0;
    Cents printed = 0, manual = 0, debitCard = 0;  // the printed and manual receipts' amounts; what a debit card paid
    QString printedFrom, printedTo, manualFrom, manualTo;  // the first and last number of each series
    bool operator==(const DaySummary&) const = default;
    QString Text() const {
        return QStringLiteral("%1 receipts, amount %2, cash %3, check %4, card %5, debit card %6, printed %7 (%8-%9), "
                              "manual %10 (%11-%12)")
            .arg(receipts)
            .arg(Amount(amount), Amount(cash), Amount(check), Amount(card), Amount(debitCard), Amount(printed), printedFrom,
                 printedTo, Amount(manual))
            .arg(manualFrom, manualTo);
    }
    // A receipt of the day counted in: its share of the day, and its number in its series.
    void Add(const QString& number, Cents a, Cents c, Cents ch, Cents cd, Cents debit) {
        amount += a, cash += c, check += ch, card += cd, debitCard += debit;
        ++receipts;
        const bool isManual = number.endsWith(u'M');
        (isManual ? manual : printed) += a;
        if (!number.startsWith(QLatin1String("OR"))) return;
        QString& from = isManual ? manualFrom : printedFrom;
        QString& to = isManual ? manualTo : printedTo;
        if (from.isEmpty() || number < from) from = number;
        if (to.isEmpty() || number > to) to = number;
    }
};

// What a day's report documents show: their figures ("cashier's report: cash"; counts in whole
// receipts) and the run's receipts each lists ("list of payments: cancelled").
struct DayReports {
    std::map<QString, Cents> figures;
    std::map<QString, std::set<QString>> numbers;
    bool operator==(const DayReports&) const = default;

    // The live receipts' part of a report: how many, their amount and each tender's.
    void AddLive(const QString& report, int count, Cents amount, Cents cash, Cents check, Cents card, Cents debit = 0,
                 Cents pmo = 0) {
        figures[report + QStringLiteral(": debit card")] += debit;
        figures[report + QStringLiteral(": money order")] += pmo;
        figures[report + QStringLiteral(": receipts")] += count;
        figures[report + QStringLiteral(": amount")] += amount;
        figures[report + QStringLiteral(": cash")] += cash;
        figures[report + QStringLiteral(": check")] += check;
        figures[report + QStringLiteral(": card")] += card;
    }
    void AddCancelled(const QString& report, int count, Cents amount) {
        figures[report + QStringLiteral(": cancelled")] += count;
        figures[report + QStringLiteral(": cancelled amount")] += amount;
    }
    // A figure that counts (receipts, rows) rather than sums money: its key ends in one of these.
    static bool IsCount(const QString& key) {
        for (const char* word : {": receipts", ": cancelled", ": count", ": rows"})
            if (key.endsWith(QLatin1String(word))) return true;
        return false;
    }
    // Where two readings differ, one text each.
    static QStringList Differences(const DayReports& got, const DayReports& want) {
        QStringList out;
        std::set<QString> keys;
        for (const auto& [k, v] : got.figures) keys.insert(k);
        for (const auto& [k, v] : want.figures) keys.insert(k);
        for (const QString& k : keys) {
            const Cents g = got.figures.count(k) ? got.figures.at(k) : 0, w = want.figures.count(k) ? want.figures.at(k) : 0;
            if (g == w) continue;
            const bool count = IsCount(k);
            out << QStringLiteral("%1 %2, expected %3").arg(k, count ? QString::number(g) : Amount(g), count ? QString::number(w) : Amount(w));
        }
        keys.clear();
        for (const auto& [k, v] : got.numbers) keys.insert(k);
        for (const auto& [k, v] : want.numbers) keys.insert(k);
        for (const QString& k : keys) {
            const std::set<QString> g = got.numbers.count(k) ? got.numbers.at(k) : std::set<QString>{};
            const std::set<QString> w = want.numbers.count(k) ? want.numbers.at(k) : std::set<QString>{};
            if (g == w) continue;
            out << QStringLiteral("%1 {%2}, expected {%3}").arg(k, QStringList(g.begin(), g.end()).join(u' '),
                                                                  QStringList(w.begin(), w.end()).join(u' '));
        }
        return out;
    }
};

// The voucher look-up and the DV batch rows hold rates in per cent.
inline constexpr double kRateScale = 1.0;

// The run's days: the demo's and the two after it.
inline constexpr int kLastDay = 2;

inline const QString kCashierReport = QStringLiteral("cashier's report");
inline const QString kCollection = QStringLiteral("daily collection");
inline const QString kPayments = QStringLiteral("list of payments");
inline const QString kCancellations = QStringLiteral("cancellation list");

struct Model {
    int day = 0;                           // days after the demo's day
    std::vector<Receipt> receipts;
    int nextOR = 1;
    int nextPR = 1;
    int nextManual = 1;
    std::map<int, DaySummary> baseline;    // what the demo held for the day before the run
    std::map<int, DaySummary> closed;      // a day left behind, as it read when it was left
    std::map<int, DayReports> reportsBefore;  // a day's report documents before the run's first step of it
    std::map<int, DayReports> reportsClosed;  // a day's report documents as they read when it was left
    std::vector<Fee> fees;
    std::set<QString> vouchersUsed;        // every refund voucher number given in the run
    int batches = 0;
    std::set<std::pair<int, int>> revoked;  // items of a slip refunded and not paid since
    std::vector<std::pair<QString, Cents>> creditMemos;  // the credit memos issued, each its OR and amount
    Cents companyPoints = 0;               // the company posting of 24001's points onto card 000102, if any
    int uploadDay = 0;                     // the day of the last upload that wrote rows (its period's end)
    int clockOffset = 0;                   // the program's clock, in days from the collection day
    // The collection days each receipt was corrected on (cancelled, adjusted, refunded, returned,
    // posted): the days the records of those corrections are dated.
    std::map<QString, std::set<int>> correctedOn;
    int d002Rate = 15;                     // D002's withholding rate now
    QString shift = QStringLiteral("1");   // the cashier's shift now
    // The cash registers saved: each day's and shift's figures as the register was saved.
    std::map<std::pair<int, QString>, DaySummary> registers;
    // The petty-cash vouchers: number, day, gross, net.
    struct Petty {
        QString number;
        int day;
        Cents gross, net;
    };
    std::vector<Petty> petty;
    // A line of an earlier day's receipt taken back: the day it was taken back on, the receipt
    // and the amount (that day's cancellation list and collection show it apart).
    struct LaterCorrection {
        int day;
        QString receipt;
        Cents amount;
    };
    std::vector<LaterCorrection> laterCorrections;
    Receipt* Find(const QString& number);
    const Receipt* Find(const QString& number) const { return const_cast<Model*>(this)->Find(number); }
    const Receipt* Carrier(const QString& number) const;
    // A receipt counts while it is neither cancelled nor carried by an OR.
    static bool Counts(const Receipt& r) { return r.state == Receipt::Live; }
    Cents BillOwed() const;
    Cents Owed24005() const;
    Cents Points(const QString& card) const;
    Cents DoctorPoints(const QString& doctor) const;
    bool Credited(const QString& admission) const;
    bool AdmissionCredited() const { return Credited(QStringLiteral("24001")); }
    bool EarningCancelled(const QString& admission) const;
    Cents VisitServices() const;
    Cents BillServices() const;
    Cents CardBalance() const;
    QString ItemPaidBy(int slip, int item) const;
    bool SlipPaid(int slip) const;
    bool DayShare(const Receipt& r, Cents* amount, Cents* cash, Cents* check, Cents* card) const;
    DaySummary Expected(int d, const QString& shift = QString()) const;
    DayReports ExpectedReports(int d) const;
    DayReports ExpectedLedgers() const;
    bool Owed(const Fee& f) const;
    QStringList FeeReceipts(const Fee& f) const;
    // Whether a fee may still be paid to its doctor: owed and paid no way yet.
    bool Payable(const Fee& f) const { return Owed(f) && f.paid == Fee::None; }
    std::vector<const Receipt*> Open(bool temporary) const;
};
inline QString ORNumber(int n) { return QStringLiteral("OR%1A").arg(n, 6, 10, QLatin1Char('0')); }
inline QString PRNumber(int n) { return QStringLiteral("PR%1A").arg(n, 7, 10, QLatin1Char('0')); }
inline QString ManualNumber(int n) { return QStringLiteral("OR%1M").arg(n, 5, 10, QLatin1Char('0')); }

}  // namespace moneyday
