#include "MoneyDay.h"
#include "GroupedDocuments.h"

#include "cards/CardCommands.h"
#include "cards/PettyCash.h"
#include "reports/windows/CashRegister.h"
#include "corrections/ItemAdjustment.h"
#include "corrections/ItemRefund.h"
#include "corrections/ReceiptCancellation.h"
#include "corrections/TRPosting.h"
#include "creditmemo/CreditMemoProcessing.h"
#include "creditmemo/ReturnGrid.h"
#include "doctors/BankCopy.h"
#include "doctors/BankUpload.h"
#include "doctors/RefundVouchers.h"
#include "doctors/VoucherBatch.h"
#include "common/SharedLookups.h"
#include "common/clsMain.h"
#include "corrections/OverDepositRefund.h"
#include "platform/report/ReportDocument.h"
#include "platform/runtime/Clock.h"
#include "platform/report/RowSource.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/viewers/ReportHelpers.h"
#include "common/SharedHelpers.h"
#include "entry/common/BillLoyalty.h"
#include "entry/common/LineLookups.h"
#include "entry/common/ReceiptKindSave.h"
#include "entry/common/ReceiptSave.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/runtime/Clock.h"
#include "session/Session.h"
#include "support/CashierDesk.h"
#include "support/DemoDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string_view>

namespace moneyday {

namespace {

using Cents = qint64;

// ---- What the demo holds, worked out by hand from its rows ----------------------------------

// In-patient 24001's hospital bill: charges 7,701.25 less the 6,000.00 deposit, and doctors'
// fees of 9,000.00 less 1,000.00 credited on the bill and 8,000.00 paid by OR900101A and
// OR900102A: 1,701.25.
constexpr Cents kBill = 170125;
// Doctor D002's fee of 500.00 for out-patient 000103B, a private case: VAT-registered at 12 %,
// 15 % withheld on the fee before VAT. VAT 500.00 x 12/112 = 53.57, before VAT 446.43, withheld
// 446.43 x 15 % = 66.96: 433.04 to the doctor by voucher, DV batch or bank copy. The fee row the
// receipt keeps withholds 15 % of the whole fee (75.00): the upload's net 425.00.
constexpr Cents kFee = 50000;
constexpr Cents kFeeNet = 43304;
constexpr Cents kFeeWithheld = 6696;
constexpr Cents kFeeRowTax = 7500;
// D002's withholding rate may change to 10 % between a fee and its voucher: a fee is withheld
// at the rate of its own day, kept on its row. At 10 %: 446.43 x 10 % = 44.64 withheld, 455.36
// to the doctor; the fee row withholds 50.00, the upload's net 450.00.
struct FeeFigures {
    int rate;
    Cents net, withheld, rowTax;
};
constexpr FeeFigures kFeeAt15{15, kFeeNet, kFeeWithheld, kFeeRowTax};
constexpr FeeFigures kFeeAt10{10, 45536, 4464, 5000};
const FeeFigures& FeeAt(int rate) { return rate == 10 ? kFeeAt10 : kFeeAt15; }

// The debit card DC-000110 of patient 000110: 5,000.00 - 2,750.00 + 1,000.00 = 3,250.00.
constexpr Cents kCard = 325000;

// The amounts a bill payment, a typed line, a deposit or a card payment takes.
constexpr Cents kBillAmounts[] = {100000, 50000, 25025};
constexpr Cents kDepositAmounts[] = {100000, 40000, 250050};
constexpr Cents kCardPayments[] = {150000, 193050, 60000, 325000};

// In-patient 24005 paid 8,500.00 beyond its bill: its bill reads -8,500.00. An over-deposit
// refund hands back one of these amounts, with a doctor's fee of 300.00 or none.
constexpr Cents kCredit24005 = 850000;
constexpr Cents kRefundAmounts[] = {100000, 250000, 900000};
constexpr Cents kRefundFee = 30000;

// The loyalty cards: 000101 holds 2,000.00 points, 000102 none. A receipt of visit 000102B
// earns one of these, a redemption takes one of these off a 3,000.00 line. Some are not exact
// after x100 in binary floating point (128.14 x 100 = 12,813.999..., 2,339.20 x 100 =
// 233,919.999..., 19.99 x 100 = 1,998.999...): a conversion to cents that truncates is a cent short.
constexpr Cents kPoints000101 = 200000;
constexpr Cents kEarnPoints[] = {12505, 30000, 4500, 12814};
constexpr Cents kRedeemPoints[] = {50000, 150000, 250000, 233920};
constexpr Cents kRedeemedLine = 300000;
// 24001's bill as its loyalty look-up reads it before the run: the hospital charges still owed
// 7,701.25 less the 6,000.00 deposit (its doctors' fees are no part of them), its points base
// the charges 7,701.25 (no discount). A bill receipt earns when its hospital lines pay at least
// what is still owed of the charges: what they pay less the points redeemed on it, at most the
// base. One receipt settles them with 1,750.00; the company posting credits the base.
constexpr Cents kBillServices = 170125;
constexpr Cents kBillPointsBase = 770125;
constexpr Cents kBillLoyaltyAmounts[] = {175000, 100000, 25025};
// Points a fee receipt (500.00) is paid with.
constexpr Cents kFeeRedeemPoints[] = {10000, 25000, 1999};
// The doctors' programme: D001 holds 75,000.00 points, D003 none.
constexpr Cents kPointsD001 = 7500000;
// Out-patient visit 000103B's bill as its loyalty look-up reads it before the run: the
// emergency room fee of 500.00 still owed (D002's fee of 700.00 is no part of it), its points
// base the same 500.00. A visit's bill receipt pays one of these.
constexpr Cents kVisitServices = 50000;
constexpr Cents kVisitPointsBase = 50000;
constexpr Cents kVisitAmounts[] = {50000, 30000, 20000};
// A petty-cash voucher's first line (a laboratory refund) takes one of these; a second line
// (an X-ray refund) 520.00; a commission of 100.00 comes off the gross.
constexpr Cents kPettyAmounts[] = {15000, 123456, 85050};
constexpr Cents kPettySecond = 52000;
constexpr Cents kPettyCommission = 10000;
// Tax withheld from a voucher's payee: below the smallest gross less the commission.
constexpr Cents kPettyWithheld = 2550;

// The VAT in D002's 500.00 fee (VAT-registered at 12 %): 500.00 x 12 / 112 = 53.57.
constexpr Cents kFeeVat = 5357;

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
const std::vector<Slip>& Slips() {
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
std::size_t Pick(int choice, std::size_t n) {
    if (choice >= 0) return std::size_t(choice) % n;
    return n - std::min<std::size_t>(n, std::size_t(-choice));
}

QString Amount(Cents c) {
    const QString sign = c < 0 ? QStringLiteral("-") : QString();
    const Cents a = std::llabs(c);
    QString whole = QString::number(a / 100);
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, u',');
    return sign + whole + u'.' + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

Cents ToCents(double v) { return std::llround(v * 100.0); }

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
std::vector<Receipt::Unit> UnitsOf(const std::vector<entry::PaymentLine>& lines, const std::vector<entry::ItemLine>& items,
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
std::map<QString, Cents> ByRevenue(const Receipt& r, Cents dayAmount) {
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
constexpr double kRateScale = 1.0;

// The run's days: the demo's and the two after it.
constexpr int kLastDay = 2;

const QString kCashierReport = QStringLiteral("cashier's report");
const QString kCollection = QStringLiteral("daily collection");
const QString kPayments = QStringLiteral("list of payments");
const QString kCancellations = QStringLiteral("cancellation list");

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

    Receipt* Find(const QString& number) {
        for (Receipt& r : receipts)
            if (r.number == number) return &r;
        return nullptr;
    }
    const Receipt* Find(const QString& number) const { return const_cast<Model*>(this)->Find(number); }
    // The receipt that carries a receipt's money now: itself, or the OR its PR went to.
    const Receipt* Carrier(const QString& number) const {
        const Receipt* r = Find(number);
        while (r && !r->carriedBy.isEmpty()) r = Find(r->carriedBy);
        return r;
    }
    // A receipt counts while it is neither cancelled nor carried by an OR.
    static bool Counts(const Receipt& r) { return r.state == Receipt::Live; }

    Cents BillOwed() const {
        Cents owed = kBill;
        for (const Receipt& r : receipts)
            if (Counts(r)) owed -= r.bill;
        return owed;
    }
    // 24005's bill: below zero by its credit, which no refund takes below zero.
    Cents Owed24005() const {
        Cents owed = -kCredit24005;
        for (const Receipt& r : receipts)
            if (Counts(r)) owed -= r.credit;
        return owed;
    }
    // A loyalty card's points: what it held, plus what receipts not cancelled earned onto it,
    // less what they redeemed from it.
    Cents Points(const QString& card) const {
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
    Cents DoctorPoints(const QString& doctor) const {
        Cents p = doctor == QLatin1String("D001") ? kPointsD001 : 0;
        for (const Receipt& r : receipts)
            if (r.state != Receipt::Cancelled && r.redeemKind == QLatin1String("DL") && r.redeemCard == doctor) p -= r.redeemed;
        return p;
    }
    // An admission or visit earned its points: on a bill receipt not cancelled, or (24001) by
    // the company posting.
    bool Credited(const QString& admission) const {
        if (admission == QLatin1String("24001") && companyPoints > 0) return true;
        for (const Receipt& r : receipts)
            if (r.state != Receipt::Cancelled && r.earned > 0 && r.earnAdmission == admission) return true;
        return false;
    }
    bool AdmissionCredited() const { return Credited(QStringLiteral("24001")); }
    // An admission or visit whose earning receipt was cancelled: its earning reversed.
    bool EarningCancelled(const QString& admission) const {
        for (const Receipt& r : receipts)
            if (r.state == Receipt::Cancelled && r.earned > 0 && r.earnAdmission == admission) return true;
        return false;
    }
    // What 000103B's loyalty look-up reads as the hospital charges still owed. A redemption line
    // of a receipt of the visit is posted on its bill as any typed line is: a payment of minus
    // the points, so the charges read owed by them more.
    Cents VisitServices() const {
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
    Cents BillServices() const {
        Cents s = kBillServices;
        for (const Receipt& r : receipts)
            if (Counts(r)) s -= r.bill;
        return s;
    }
    Cents CardBalance() const {
        Cents b = kCard;
        for (const Receipt& r : receipts)
            if (r.state != Receipt::Cancelled) b += r.debit;
        return b;
    }
    // The receipt that pays an item of a slip now, or "" while it is open.
    QString ItemPaidBy(int slip, int item) const {
        for (const Receipt& r : receipts)
            if (Counts(r) && r.slip == slip && !r.adjusted.count(item)) return r.number;
        return {};
    }
    // Whether any item of the slip is paid.
    bool SlipPaid(int slip) const {
        for (int i = 0; i < int(Slips().at(slip).items.size()); ++i)
            if (!ItemPaidBy(slip, i).isEmpty()) return true;
        return false;
    }
    // What a live receipt counts on its own day: all of it, but an OR that applied a PR of an
    // earlier day counts only what it took beyond the PR (each tender less the PR's), the PR's
    // money staying on the PR's own day; an OR of nothing else counts on no day (false).
    bool DayShare(const Receipt& r, Cents* amount, Cents* cash, Cents* check, Cents* card) const {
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
    DaySummary Expected(int d, const QString& shift = QString()) const {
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
    DayReports ExpectedReports(int d) const {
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
    DayReports ExpectedLedgers() const {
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
    bool Owed(const Fee& f) const {
        const Receipt* r = Find(f.receipt);
        if (!r || f.givenBack || r->state == Receipt::Applied) return false;
        const Receipt* carrier = Carrier(f.receipt);
        return carrier && carrier->state == Receipt::Live;
    }
    // The receipts whose fee rows are a fee's: its own, and the OR its PR was posted to.
    QStringList FeeReceipts(const Fee& f) const {
        QStringList out = {f.receipt};
        const Receipt* r = Find(f.receipt);
        if (r && r->state == Receipt::Posted)
            if (const Receipt* carrier = Carrier(f.receipt); carrier && carrier != r) out << carrier->number;
        return out;
    }
    // Whether a fee may still be paid to its doctor: owed and paid no way yet.
    bool Payable(const Fee& f) const { return Owed(f) && f.paid == Fee::None; }
    std::vector<const Receipt*> Open(bool temporary) const {
        std::vector<const Receipt*> out;
        for (const Receipt& r : receipts)
            if (r.temporary == temporary && r.state == Receipt::Live) out.push_back(&r);
        return out;
    }
};

QString ORNumber(int n) { return QStringLiteral("OR%1A").arg(n, 6, 10, QLatin1Char('0')); }
QString PRNumber(int n) { return QStringLiteral("PR%1A").arg(n, 7, 10, QLatin1Char('0')); }
QString ManualNumber(int n) { return QStringLiteral("OR%1M").arg(n, 5, 10, QLatin1Char('0')); }

// ---- The program's side ---------------------------------------------------------------------

class Desk {
public:
    Desk() {
        demo_ = std::make_unique<support::DemoDatabase>();
        if (!demo_->ActAsCashier()) throw std::runtime_error("the demo folder did not open");
        day0_ = demo_->Day();
        session::Session& s = session::Current();
        s.site = session::Site{};
        // A site whose collection date is set apart from the clock (the shift dialog's cut-off
        // date is free there): the run plays the clock on another day than the collection day.
        s.site.SiteCode = QStringLiteral("GARPU");
        s.site.IsAllowDebitCard = true;
        s.site.isLoyaltyCard = true;
        s.ORSuffix = QStringLiteral("A");
        s.VatORSuffix = QStringLiteral("V");
        s.ORFrom = 1;
        s.ORTo = 5000;
        s.CashierName = QStringLiteral("Maria S. Dela Cruz");
        s.PrincipalOR = QStringLiteral("PO0000001");
        s.ShiftNum = QStringLiteral("1");
        s.BatchNo = QStringLiteral("1");
        support::LogInDemoCashier(s);
        // Patient 000103, whose visit's bill earns points, holds a card of its own (no points yet).
        s.Db.Execute(QStringLiteral("insert into patient_data..tbCardMaster (HospNum, CardNumber, IssuedDate) "
                                    "values ('000103', 'LC-000103', '2025-01-01')"));
        for (const Slip& slip : Slips()) {
            QStringList ids;
            db::Recordset rs = s.Db.Execute(
                QStringLiteral("select AssessID from billing..tbCashAssessment where RefNum = '%1' order by AssessID")
                    .arg(QLatin1String(slip.number)));
            for (; !rs.Eof(); rs.MoveNext()) ids << rs.Fields(0).Text();
            rs.Close();
            assessIDs_.push_back(ids);
        }
    }

    QDate Day(int d) const { return day0_.addDays(d); }
    // The cashier's shift the saves are taken in.
    QString shift = QStringLiteral("1");
    QString AssessID(int slip, int i) const { return assessIDs_.at(slip).value(i); }
    db::Connection Own() const { return demo_->Open(); }

    static QString Scalar(const QString& sql) { return support::DemoDatabase::Scalar(sql); }

    entry::ReceiptSaveInput Input(const QString& number, int day) const {
        entry::ReceiptSaveInput in;
        in.site = session::Current().site;
        in.receiptNumber = number;
        in.paymentCodeText = QStringLiteral("CASH TRANS");
        in.checkDate = in.cardDate = Day(day);
        in.terminal.ORFrom = 1;
        in.terminal.ORTo = 5000;
        in.terminal.PrincipalOR = QStringLiteral("PO0000001");
        in.terminal.BatchNo = QStringLiteral("1");
        in.terminal.ShiftNum = shift;
        in.terminal.CashierName = QStringLiteral("Maria S. Dela Cruz");
        in.counters.ORSuffix = QStringLiteral("A");
        in.counters.VatORSuffix = QStringLiteral("V");
        in.counters.NextVatORNumber = 1;
        in.user = QStringLiteral("1001");
        in.collectionDate = Day(day);
        in.stockCardTime = QDateTime(Day(day), QTime(8, 0));
        return in;
    }

    entry::ItemLine SlipItem(int slip, int i) const {
        const Slip& s = Slips().at(slip);
        const Item& item = s.items.at(i);
        entry::ItemLine it;
        it.SlipMark = QStringLiteral("*");
        it.SlipReference = QString::fromLatin1(s.number);
        it.DeptCode = it.DepartmentID = QString::fromLatin1(item.dept);
        it.ItemCode = QString::fromLatin1(item.code);
        it.Description = QString::fromLatin1(item.description);
        it.Quantity = item.quantity;
        it.GrossAmount = rt::Currency::FromCents(item.amount);
        it.LGRP = QString::fromLatin1(item.group);
        it.StockFlag = QString::fromLatin1(item.stock);
        it.AssessID = assessIDs_.at(slip).value(i);
        it.LocationID = QString::fromLatin1(std::string_view(item.code) == "CEFU500" ? "PHA" : "LAB");
        it.AssessUserID = QStringLiteral("3001");
        it.RequestDocID = QStringLiteral("D001");
        it.Hospnum = QStringLiteral("000102");
        it.IDNum = QStringLiteral("000102B");
        return it;
    }

    static QString Summary(int, const QDate& date, DaySummary* out) {
        const QString day = date.toString(QStringLiteral("MM/dd/yyyy"));
        db::Recordset rs = session::Current().Db.Execute(
            QStringLiteral("BILLING..spCash_ReportDailyRegisterSummary '%1','%1','',''").arg(day));
        DaySummary s;
        if (!rs.Eof()) {
            s.amount = ToCents(rs.Number(QStringLiteral("Printed")) + rs.Number(QStringLiteral("Manual")));
            s.cash = ToCents(rs.Number(QStringLiteral("CashAmount")));
            s.check = ToCents(rs.Number(QStringLiteral("CheckAmount")));
            s.card = ToCents(rs.Number(QStringLiteral("CardAmount")));
            s.receipts = int(rs.Number(QStringLiteral("Receipts")));
            s.printed = ToCents(rs.Number(QStringLiteral("Printed")));
            s.manual = ToCents(rs.Number(QStringLiteral("Manual")));
            s.debitCard = ToCents(rs.Number(QStringLiteral("DebitCardAmount")));
            s.printedFrom = rs.Text(QStringLiteral("PrintedReceiptB")).trimmed().toUpper();
            s.printedTo = rs.Text(QStringLiteral("PrintedReceipt")).trimmed().toUpper();
            s.manualFrom = rs.Text(QStringLiteral("ManualReceiptB")).trimmed().toUpper();
            s.manualTo = rs.Text(QStringLiteral("ManualReceipt")).trimmed().toUpper();
        }
        rs.Close();
        *out = s;
        return {};
    }

    // The run's days' lists as the cashier prints or sees them (the demo's day to the last): the
    // outstanding and posted TR reports, the refund window's pending fees, the doctors'
    // summary, the debit card reports and the credit memo report, each through its own query.
    DayReports Ledgers() const {
        const QString from = Day(0).toString(QStringLiteral("MM/dd/yyyy"));
        const QString to = Day(kLastDay).toString(QStringLiteral("MM/dd/yyyy"));
        ReportInputs in = Inputs();
        DayReports out;
        static const QRegularExpression run(QStringLiteral("^(OR0\\d{5}A|PR0\\d{6}A|OR0\\d{4}M)$"));
        auto ours = [](const QString& number) { return run.match(number.trimmed().toUpper()).hasMatch(); };
        auto cents = [](const Row& row, const char* column) { return ToCents(row.at(QString::fromLatin1(column)).toNumber()); };
        auto text = [](const Row& row, const char* column) { return row.at(QString::fromLatin1(column)).toText().trimmed().toUpper(); };
        using V = db::Variant;
        reportcommands::Period period;
        period.StartDate = from;
        period.EndDate = to;
        for (const char* item : {"mnuReportOutstandingTR", "mnuPostedTemporaryReceipts"}) {
            const bool posted = std::string_view(item) == "mnuPostedTemporaryReceipts";
            const QString key = posted ? QStringLiteral("posted TR") : QStringLiteral("outstanding TR");
            const auto request = reportcommands::PeriodCommand(QLatin1String(item), period, in);
            for (const Row& row : Rows(reportcommands::ReportPath(in, request->File), request->Values)) {
                if (!ours(text(row, "RefNum"))) continue;
                out.numbers[key + QStringLiteral(": listed")].insert(
                    (posted ? text(row, "RefNum") + QStringLiteral(" TO ") + text(row, "ORNumber") : text(row, "RefNum")) + u' ' +
                    Amount(cents(row, "Amount")));
                out.figures[key + QStringLiteral(": amount")] += cents(row, "Amount");
            }
        }
        // The refund window's pending fees of D002 (a fee taken on a PR counts under the PR).
        db::Recordset rs = session::Current().Db.Execute(doctors::PendingLoadText(from, to, QStringLiteral("D002"), QString()));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString number = rs.Text(QStringLiteral("RefNum")).trimmed().toUpper();
            if (!ours(number)) continue;
            out.numbers[QStringLiteral("pending fees: listed")].insert(number + u' ' + Amount(ToCents(rs.Number(QStringLiteral("NetAmount")))));
            out.figures[QStringLiteral("pending fees: count")] += 1;
            out.figures[QStringLiteral("pending fees: net")] += ToCents(rs.Number(QStringLiteral("NetAmount")));
        }
        rs.Close();
        reportcommands::DateRange range;
        range.StartDate = from;
        range.EndDate = to;
        const auto summary = reportcommands::DateRangeCommand(QStringLiteral("mnuDoctorsSummary"), range, in);
        for (const Row& row : Rows(reportcommands::ReportPath(in, summary->File), summary->Values)) {
            if (text(row, "DoctorID") != QLatin1String("D002")) continue;
            out.figures[QStringLiteral("doctors' summary: D002 fees")] += cents(row, "Fees");
            out.figures[QStringLiteral("doctors' summary: D002 tax")] += cents(row, "Tax");
        }
        for (const char* revenue : {"DE", "PY"}) {
            const QString key = std::string_view(revenue) == "DE" ? QStringLiteral("debit card report: deposits")
                                                                  : QStringLiteral("debit card report: payments");
            for (const Row& row : Rows(QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO/DebitCardReport.rpt"),
                                       {V(from), V(to), V(QString::fromLatin1(revenue)), V(QString()), V(in.HospitalName),
                                        V(in.HospitalAddress)}))
                if (text(row, "CardNum") == QLatin1String("DC-000110")) out.figures[key] += cents(row, "Amount");
        }
        // The credit card report of the run's days by collection date, every card: the card
        // receipts it prepares for this workstation.
        session::Current().Db.Execute(QStringLiteral("billing..spCash_ReportCreditCard_Daily '%1', '%2', 1, ''").arg(from, to));
        db::Recordset cards = session::Current().Db.Execute(QStringLiteral(
            "select RefNum, CardAmount from billing..tbCashCardReport where ReportKind = 'DAILY'"));
        for (; !cards.Eof(); cards.MoveNext()) {
            const QString number = cards.Text(QStringLiteral("RefNum")).trimmed().toUpper();
            if (!ours(number)) continue;
            out.numbers[QStringLiteral("credit card report: listed")].insert(number + u' ' + Amount(ToCents(cards.Number(QStringLiteral("CardAmount")))));
            out.figures[QStringLiteral("credit card report: amount")] += ToCents(cards.Number(QStringLiteral("CardAmount")));
        }
        cards.Close();
        const auto memos = reportcommands::DateRangeCommand(QStringLiteral("mnuCM"), range, in);
        for (const Row& row : Rows(reportcommands::ReportPath(in, memos->File), memos->Values)) {
            if (!ours(text(row, "RefNum"))) continue;
            out.numbers[QStringLiteral("credit memo report: listed")].insert(text(row, "RefNum") + u' ' + Amount(cents(row, "Amount")));
            out.figures[QStringLiteral("credit memo report: count")] += 1;
            out.figures[QStringLiteral("credit memo report: amount")] += cents(row, "Amount");
        }
        return out;
    }

    // The day's report documents as a cashier prints them: each document's rows, read through
    // its own query with the values its menu command gives it.
    DayReports Reports(int d) const {
        const QString date = Day(d).toString(QStringLiteral("MM/dd/yyyy"));
        ReportInputs in = Inputs();
        DayReports out;
        static const QRegularExpression run(QStringLiteral("^(OR0\\d{5}A|PR0\\d{6}A|OR0\\d{4}M)$"));
        // A receipt of the run's on a list, with what the list shows of it.
        auto listed = [&](const QString& key, const QString& number, const QString& shown) {
            const QString n = number.trimmed().toUpper();
            if (run.match(n).hasMatch()) out.numbers[key].insert(n + u' ' + shown);
        };
        auto cents = [](const Row& row, const char* column) { return ToCents(row.at(QString::fromLatin1(column)).toNumber()); };

        // The daily cashier's report (the day's summary window), all collectors.
        using V = db::Variant;
        for (const Row& row : Rows(reportcommands::ReportPath(in, QStringLiteral("CashierReport.rpt")),
                                   {V(date), V(0.0), V(QString()), V(in.HospitalName), V(in.HospitalAddress), V(0.0), V(0.0),
                                    V(0.0), V(0.0), V(date), V(QString())})) {
            out.AddLive(kCashierReport, 1, cents(row, "Amount"), cents(row, "CashAmount"), cents(row, "CheckAmount"),
                        cents(row, "CardAmount"), cents(row, "DebitAmount"));
            listed(kCashierReport + QStringLiteral(": live"), row.at(QStringLiteral("RefNum")).toText(),
                   QStringLiteral("%1/%2/%3/%4/%5").arg(Amount(cents(row, "Amount")), Amount(cents(row, "CashAmount")),
                                                        Amount(cents(row, "CheckAmount")), Amount(cents(row, "CardAmount")),
                                                        Amount(cents(row, "DebitAmount"))));
        }
        // The daily collection, every cashier and shift.
        reportcommands::DateShift shift;
        shift.SelectedDate = shift.EndDate = date;
        const auto collection = reportcommands::DailyCollection(QStringLiteral("mnuDailyCollectionAll"), shift, in);
        for (const Row& row : Rows(reportcommands::ReportPath(in, collection->File), collection->Values)) {
            out.AddLive(kCollection, int(row.at(QStringLiteral("Receipts")).toNumber()), cents(row, "Total"), cents(row, "Cash"),
                        cents(row, "Check"), cents(row, "Card"), cents(row, "Debit"), cents(row, "PMO"));
            out.AddCancelled(kCollection, int(row.at(QStringLiteral("Cancelled")).toNumber()), cents(row, "CancelledAmount"));
        }
        // The list of payments: its live receipts totalled, its cancelled ones marked.
        reportcommands::ReportDate one;
        one.SelectedDate = one.EndDate = date;
        const auto payments = reportcommands::ReportDateCommand(QStringLiteral("mnuListOfPayments"), one, in);
        for (const Row& row : Rows(reportcommands::ReportPath(in, payments->File), payments->Values)) {
            const bool cancelled = row.at(QStringLiteral("Remark")).toText().trimmed() == QLatin1String("CANCELLED");
            const QString number = row.at(QStringLiteral("RefNum")).toText();
            if (cancelled) {
                out.AddCancelled(kPayments, 1, cents(row, "CancelledAmount"));
                listed(kPayments + QStringLiteral(": cancelled"), number, Amount(cents(row, "CancelledAmount")));
                continue;
            }
            // The list shows no tender amounts: its tenders are the cashier's report's.
            const Cents total = cents(row, "Total");
            out.figures[kPayments + QStringLiteral(": receipts")] += 1;
            out.figures[kPayments + QStringLiteral(": amount")] += total;
            listed(kPayments + QStringLiteral(": live"), number,
                   Amount(total) + u' ' + row.at(QStringLiteral("Mode")).toText().trimmed().toUpper());
        }
        // The list of cancelled receipts of the day.
        const auto cancelled = reportcommands::ReportDateCommand(QStringLiteral("mnuCancelledReceipt"), one, in);
        for (const Row& row : Rows(reportcommands::ReportPath(in, cancelled->File), cancelled->Values)) {
            out.AddCancelled(kCancellations, 1, cents(row, "Amount"));
            listed(kCancellations + QStringLiteral(": listed"), row.at(QStringLiteral("RefNum")).toText(), Amount(cents(row, "Amount")));
        }
        // The documents grouped by revenue or department, every site's.
        // A receipt of the run's kept under a number of its own once adjusted ("-A1") is still the run's.
        static const QRegularExpression kept(QStringLiteral("^(OR0\\d{5}A|PR0\\d{6}A|OR0\\d{4}M)(-A\\d+)?$"));
        for (const auto& [key, net] : ReadGroupedDocuments(date, QStringLiteral("1001"),
                                                          [](const QString& n) { return kept.match(n).hasMatch(); }, d > 0))
            out.figures[key] += net;
        return out;
    }

private:
    using Row = std::map<QString, db::Variant>;
    static ReportInputs Inputs() {
        ReportInputs in;
        in.site = session::Current().site;
        in.HospitalName = QStringLiteral("Drovanel General Hospital");
        in.HospitalAddress = QStringLiteral("145 Mabini Street, Lipa City");
        in.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
        in.CollectorID = QStringLiteral("1001");
        in.Connection = session::Current().Db;
        return in;
    }
    // The rows of a report document, read through its query as a preview would.
    static std::vector<Row> Rows(const QString& path, const std::vector<db::Variant>& values) { return DocumentRows(path, values); }

    std::unique_ptr<support::DemoDatabase> demo_;
    QDate day0_;
    std::vector<QStringList> assessIDs_;
};

// ---- The chains' links ------------------------------------------------------------------------

enum class Link {
    PostedMemo,        // a credit memo of an OR made by TR Posting
    PostedRefund,      // an item refund of an OR made by TR Posting
    NumberedCancel,    // a cancellation of a receipt whose fee holds a voucher not paid yet
    NumberedAdjust,    // its fee line adjusted
    BatchedCancel,     // a cancellation of a receipt whose fee's voucher is in a DV batch (refused)
    BatchedAdjust,     // its fee line adjusted (refused)
    BankedCancel,      // the same of a voucher copied to the bank (refused)
    BankedAdjust,
    VoidBankCopy,      // a bank copy while a numbered voucher's fee is no longer owed
    VoidRecall,        // a recall of a voucher whose fee is no longer owed
    VoidRelease,       // a release of it (refused)
    DiscountedAdjust,  // an adjustment of a line with a discount (what is left of it is its net)
    BillEarn,          // a bill receipt earning the bill's points
    BillSecond,        // a second bill receipt of an admission that earned: no points
    FeeRedeem,         // a doctor's fee receipt paid partly by points
    DepositEarn,       // a deposit receipt earning points
    CompanyRefused,    // the company posting refused for an admission a receipt credited
    CompanyPosted,     // the company posting of an admission none credited
    BillAfterCompany,  // a bill receipt of an admission the company posting credited: no points
    DoctorRedeem,      // a receipt paid partly by a doctor's points ("DL")
    DoctorFeeRedeem,   // a doctor's fee receipt paid partly by a doctor's points
    DoctorFeeVoucher,  // a voucher numbered for a fee whose receipt a doctor's points paid partly
    RedeemEarnsRest,   // a redemption whose receipt earns on what the points did not pay
    CancelledBill,     // a bill receipt earning after the earning receipt of its admission was cancelled
    CancelledCompany,  // the company posting after the earning receipt of the admission was cancelled
    LaterPosting,      // TR Posting of a PR of a day already left behind
    VisitEarn,         // an out-patient visit's bill receipt earning the visit's points
    VisitSecond,       // a bill receipt of a visit that earned: no points
    CardRefund,        // an item refund of a receipt paid by card (its card row lowered)
    CardAdjust,        // an adjustment of a receipt paid by card
    AppliedCheckCard,  // an OR applying a PR paid by check or card
    ClockBefore,       // a correction made with the clock on the day before the collection day
    ClockAfter,        // a correction made with the clock on the day after it (past midnight)
    ClockReceipt,      // a receipt saved with the clock on another day than the collection day
    DoctorPointsCancel,// a receipt paid partly by a doctor's points cancelled
    BankCopyTwo,       // a bank copy paying two vouchers or more of one doctor
    RateVoucher,       // a voucher numbered for a fee withheld at another rate than the doctor's now
    RateBatch,         // a DV batch of such a voucher
    RegisterShifts,    // the cash registers of two shifts of one cashier on one day, each saved
    PettyClockApart,   // a petty-cash voucher saved with the clock apart from the collection day
    PettyWithheld,     // a petty-cash voucher with tax withheld from its payee
    DebitCancel,       // a receipt paid from the debit card cancelled
    ClockRefund,       // an item refund made with the clock apart from the collection day
    kCount
};
const char* const kLinkNames[] = {"TR-posted OR > credit memo",      "TR-posted OR > item refund",
                                  "numbered voucher > cancel",       "numbered voucher > adjustment",
                                  "DV batch > cancel",               "DV batch > adjustment",
                                  "bank copy > cancel",              "bank copy > adjustment",
                                  "fee no longer owed > bank copy",  "fee no longer owed > recall",
                                  "fee no longer owed > release",    "discounted line > adjustment",
                                  "bill receipt > points earned",    "admission earned > bill receipt",
                                  "fee receipt > points redeemed",
                                  "deposit receipt > points earned", "admission earned > company posting",
                                  "company posting",                 "company posting > bill receipt",
                                  "doctor's points > receipt",       "doctor's points > fee receipt",
                                  "doctor's points fee > voucher",   "points redeemed > rest earned",
                                  "earning cancelled > bill receipt", "earning cancelled > company posting",
                                  "earlier day's PR > TR Posting",   "visit bill receipt > points earned",
                                  "visit earned > bill receipt",     "card receipt > item refund",
                                  "card receipt > adjustment",       "PR by check or card > applied",
                                  "clock before the day > correction", "clock past midnight > correction",
                                  "clock apart > receipt",           "doctor's points receipt > cancel",
                                  "bank copy > two vouchers of a doctor", "rate changed > voucher",
                                  "rate changed > DV batch",         "two shifts > cash registers saved",
                                  "clock apart > petty cash",        "petty cash > tax withheld",
                                  "debit-card receipt > cancel",     "clock apart > item refund"};
static_assert(std::size(kLinkNames) == std::size_t(Link::kCount));

// ---- One run ----------------------------------------------------------------------------------

class Run {
public:
    explicit Run(const Options& options) : options_(options) {
        // The demo's day as its rows hold it, worked by hand: twelve live receipts, CC000001
        // 1,200.00 by card, OR900005A 1,500.00 by check, and in cash OR900003A 650.00,
        // OR900004A 588.00, OR900006A 480.00, OR900007A 510.00, OR900008A 550.00, OR900461A
        // 1,218.00, OR900462A 520.00, OR900463A 250.00, OR900541A 688.00, OR900542A 450.00
        // (5,904.00): 8,604.00 in all; CC000002's 800.00 cancelled that day. The days after
        // it hold nothing.
        model_.baseline[0] = DaySummary{860400, 590400, 150000, 120000, 12, 860400, 0, 0,
                                        QStringLiteral("OR900003A"), QStringLiteral("OR900542A"), QString(), QString()};
        DayReports& demo = model_.reportsBefore[0];
        for (const QString& report : {kCashierReport, kCollection}) demo.AddLive(report, 12, 860400, 590400, 150000, 120000);
        demo.figures[kPayments + QStringLiteral(": receipts")] = 12;
        demo.figures[kPayments + QStringLiteral(": amount")] = 860400;
        for (const QString& report : {kCollection, kPayments, kCancellations}) demo.AddCancelled(report, 1, 80000);
    }

    // The links the step being run reached.
    std::vector<Link> links_;
    void Reached(Link l) { links_.push_back(l); }

    // Runs one step; false when the program refused or failed it (the model unchanged).
    bool Step(const Op& op, QString* what) {
        expect_ = Expect::Succeed;
        links_.clear();
        switch (op.kind) {
        case OpKind::OrBill: return SaveBill(op, false, what);
        case OpKind::PrBill: return SaveBill(op, true, what);
        case OpKind::OrSlip: return SaveSlip(op, false, what);
        case OpKind::PrSlip: return SaveSlip(op, true, what);
        case OpKind::OrTyped: return SaveTyped(op, false, what);
        case OpKind::PrTyped: return SaveTyped(op, true, what);
        case OpKind::ApplyPR: return Apply(op, what);
        case OpKind::PostPR: return Post(op, what);
        case OpKind::Cancel: return Cancel(op, what);
        case OpKind::Adjust: return Adjust(op, what);
        case OpKind::DebitDeposit: return Deposit(op, what);
        case OpKind::DebitPayment: return PayFromCard(op, what);
        case OpKind::NextDay: return NextDay(what);
        case OpKind::OrFee: return SaveFee(op, false, what);
        case OpKind::NumberFee: return NumberFee(op, what);
        case OpKind::ReleaseVoucher: return ReleaseOrRecall(op, true, what);
        case OpKind::RecallVoucher: return ReleaseOrRecall(op, false, what);
        case OpKind::DvBatch: return Batch(op, what);
        case OpKind::BankCopy: return CopyToBank(what);
        case OpKind::DvUpload: return Upload(what);
        case OpKind::RefundItem: return RefundItem(op, what);
        case OpKind::CreditMemo: return ReturnItem(op, what);
        case OpKind::DepositRefund: return RefundDeposit(op, what);
        case OpKind::LoyaltyEarn: return EarnPoints(op, what);
        case OpKind::LoyaltyRedeem: return RedeemPoints(op, what);
        case OpKind::PrFee: return SaveFee(op, true, what);
        case OpKind::LoyaltyBill: return LoyaltyOnBill(op, what);
        case OpKind::CompanyPoints: return PostCompanyPoints(what);
        case OpKind::ClockApart: return MoveClock(op, what);
        case OpKind::DoctorRate: return ChangeRate(op, what);
        case OpKind::NextShift: return NextShift(what);
        case OpKind::Register: return SaveRegisters(what);
        case OpKind::PettyCash: return SavePettyCash(op, what);
        case OpKind::Manual: {
            // The manual window's save of the same entries, numbered in the manual series.
            manual_ = true;
            const bool done = op.b % 2 ? SaveBill(op, false, what) : SaveTyped(op, false, what);
            manual_ = false;
            return done;
        }
        }
        return false;
    }

    // The folder against the model; the first thing that differs, or "".
    QString Check() {
        QStringList wrong;
        const Cents owed = ToCents(Desk::Scalar(QStringLiteral("billing..spCash_ComputeHospitalBill '24001',''")).toDouble());
        if (owed != model_.BillOwed())
            wrong << QStringLiteral("24001's bill reads %1, owed %2").arg(Amount(owed), Amount(model_.BillOwed()));

        for (int s = 0; s < int(Slips().size()); ++s) {
            db::Recordset rs = session::Current().Db.Execute(
                QStringLiteral("select ItemID, isnull(RecordStatus, '') as S, isnull(ORNumber, '') as O from "
                               "billing..tbCashAssessment where RefNum = '%1' order by AssessID")
                    .arg(QLatin1String(Slips()[s].number)));
            for (int item = 0; !rs.Eof(); rs.MoveNext(), ++item) {
                const QString paidBy = model_.ItemPaidBy(s, item);
                // The receipt that pays it, or the temporary receipt that receipt carries.
                QStringList accepted = {paidBy};
                if (const Receipt* r = model_.Find(paidBy); r && !r->carries.isEmpty()) accepted << r->carries;
                const QString status = rs.Text(QStringLiteral("S")).trimmed();
                const QString number = rs.Text(QStringLiteral("O")).trimmed();
                // A refunded item reads revoked until it is paid again.
                const bool ok = paidBy.isEmpty() ? status == QLatin1String(model_.revoked.count({s, item}) ? "C" : "")
                                                 : (status == QLatin1String("P") && accepted.contains(number));
                if (!ok)
                    wrong << QStringLiteral("%1 %2 reads '%3' of '%4', paid by '%5'")
                                 .arg(QLatin1String(Slips()[s].number), rs.Text(QStringLiteral("ItemID")), status, number,
                                      paidBy.isEmpty() ? QStringLiteral("none") : accepted.join(QStringLiteral(" or ")));
            }
            rs.Close();
        }

        const Cents card =
            ToCents(Desk::Scalar(QStringLiteral("select sum(Amount) from billing..tbCashDebitDeposit where CardNum = 'DC-000110'"))
                        .toDouble());
        if (card != model_.CardBalance())
            wrong << QStringLiteral("DC-000110 holds %1, its movements %2").arg(Amount(card), Amount(model_.CardBalance()));
        if (card < 0) wrong << QStringLiteral("DC-000110 is below zero: %1").arg(Amount(card));

        for (int d = 0; d <= model_.day; ++d) {
            DaySummary s;
            Desk::Summary(d, desk_.Day(d), &s);
            const DaySummary expected = d < model_.day ? model_.closed.at(d) : model_.Expected(d);
            if (!(s == expected))
                wrong << QStringLiteral("day %1 (%2) reads %3; %4 %5")
                             .arg(d)
                             .arg(desk_.Day(d).toString(QStringLiteral("MM/dd/yyyy")), s.Text(),
                                  d < model_.day ? QStringLiteral("it read when it was left") : QStringLiteral("its live receipts"),
                                  expected.Text());
            DayReports want = d < model_.day ? model_.reportsClosed.at(d) : model_.ExpectedReports(d);
            // The grouped documents are judged at a day's last step and at the run's last only.
            if (!GroupedJudged())
                std::erase_if(want.figures, [](const auto& f) { return f.first.startsWith(QLatin1String("grouped ")); });
            const QStringList reports = DayReports::Differences(desk_.Reports(d), want);
            if (!reports.isEmpty())
                wrong << QStringLiteral("day %1's reports: %2%3")
                             .arg(d)
                             .arg(reports.join(QStringLiteral(", ")),
                                  d < model_.day ? QStringLiteral(" (as it was left)") : QString());
        }
        // A day not reached yet shows nothing.
        for (int d = model_.day + 1; d <= kLastDay; ++d) {
            DaySummary s;
            Desk::Summary(d, desk_.Day(d), &s);
            if (!(s == DaySummary{})) wrong << QStringLiteral("day %1, not reached yet, reads %2").arg(d).arg(s.Text());
            const QStringList reports = DayReports::Differences(desk_.Reports(d), DayReports{});
            if (!reports.isEmpty())
                wrong << QStringLiteral("day %1, not reached yet, reports: %2").arg(d).arg(reports.join(QStringLiteral(", ")));
        }
        if (model_.Owed24005() > 0 || ToCents(Desk::Scalar(QStringLiteral("billing..spCash_ComputeHospitalBill '24005',''")).toDouble()) !=
                                          model_.Owed24005())
            wrong << QStringLiteral("24005's bill reads %1, its deposits less the refunds %2")
                         .arg(Desk::Scalar(QStringLiteral("billing..spCash_ComputeHospitalBill '24005',''")), Amount(model_.Owed24005()));
        for (const QString& card : {QStringLiteral("000101"), QStringLiteral("000102"), QStringLiteral("000103")}) {
            const Cents points = ToCents(
                Desk::Scalar(QStringLiteral("select sum(Points) from billing..CardTransaction where CardNumber = '%1'").arg(card))
                    .toDouble());
            if (points != model_.Points(card) || points < 0)
                wrong << QStringLiteral("card %1 holds %2 points, earned less redeemed %3").arg(card, Amount(points), Amount(model_.Points(card)));
        }

        // The doctors' programme: each doctor's points are the rows of the doctors' loyalty ledger.
        for (const QString& doctor : {QStringLiteral("D001"), QStringLiteral("D003")}) {
            const Cents points = ToCents(Desk::Scalar(QStringLiteral("select isnull(sum(HospitalPoints), 0) from "
                                                                     "billing..DoctorsLoyaltyTrans where DoctorID = '%1'")
                                                          .arg(doctor))
                                             .toDouble());
            if (points != model_.DoctorPoints(doctor) || points < 0)
                wrong << QStringLiteral("doctor %1 holds %2 points, less redeemed %3").arg(doctor, Amount(points), Amount(model_.DoctorPoints(doctor)));
        }
        // Each receipt's master row (its collection day, state, amount and each tender) and its
        // card payment's row (the card master), as the model holds them.
        {
            QStringList rows;
            db::Recordset rs = session::Current().Db.Execute(QStringLiteral(
                "select RefNum, isnull(Status, '') as S, convert(varchar(10), CutOffDate, 101) as D, isnull(Amount, 0) as A, "
                "isnull(CashAmount, 0) as Ca, isnull(CheckAmount, 0) as Ch, isnull(CardAmount, 0) as Cd, "
                "isnull(ChangeAmount, 0) as Chg, (select isnull(sum(d.ChangeAmount), 0) from billing..tbCashReceiptDeduction d "
                "where d.RefNum = m.RefNum) as DChg from billing..tbCashORMaster m "
                "where RefNum like 'OR0%A' or RefNum like 'PR0%A' or RefNum like 'OR0%M'"));
            for (; !rs.Eof(); rs.MoveNext()) {
                const Receipt* r = model_.Find(rs.Text(QStringLiteral("RefNum")).trimmed().toUpper());
                if (!r) continue;  // beyond the model: said below
                // The change: the master row's, then the deductions' part of it.
                const QString got = QStringLiteral("%1 '%2' of %3: %4 = %5/%6/%7, change %8 (deductions %9)")
                                        .arg(r->number, rs.Text(QStringLiteral("S")).trimmed().toUpper(), rs.Text(QStringLiteral("D")).trimmed(),
                                             Amount(ToCents(rs.Number(QStringLiteral("A")))), Amount(ToCents(rs.Number(QStringLiteral("Ca")))),
                                             Amount(ToCents(rs.Number(QStringLiteral("Ch")))), Amount(ToCents(rs.Number(QStringLiteral("Cd")))),
                                             Amount(ToCents(rs.Number(QStringLiteral("Chg")))))
                                        .arg(Amount(ToCents(rs.Number(QStringLiteral("DChg")))));
                const QString want = QStringLiteral("%1 '%2' of %3: %4 = %5/%6/%7, change %8 (deductions %9)")
                                         .arg(r->number, StatusOf(*r), Date(desk_.Day(r->day)), Amount(r->amount), Amount(r->cash),
                                              Amount(r->check), Amount(r->card), Amount(r->change + r->changeBack))
                                         .arg(Amount(r->changeBack));
                if (got != want) rows << QStringLiteral("%1, expected %2").arg(got, want);
            }
            rs.Close();
            std::map<QString, QString> cards;
            db::Recordset cm = session::Current().Db.Execute(QStringLiteral(
                "select RefNum, isnull(Amount, 0) as A, isnull(Status, '') as S from billing..tbCashCardMaster "
                "where RefNum like 'OR0%A' or RefNum like 'PR0%A' or RefNum like 'OR0%M'"));
            for (; !cm.Eof(); cm.MoveNext())
                cards[cm.Text(QStringLiteral("RefNum")).trimmed().toUpper()] +=
                    QStringLiteral("%1 '%2'").arg(Amount(ToCents(cm.Number(QStringLiteral("A")))), cm.Text(QStringLiteral("S")).trimmed().toUpper());
            cm.Close();
            for (const Receipt& r : model_.receipts) {
                const QString want = r.tender == Tender::Card ? QStringLiteral("%1 '%2'").arg(Amount(r.card), StatusOf(r)) : QString();
                const QString got = cards.count(r.number) ? cards.at(r.number) : QString();
                if (got != want)
                    rows << QStringLiteral("%1's card row %2, expected %3")
                                .arg(r.number, got.isEmpty() ? QStringLiteral("none") : got, want.isEmpty() ? QStringLiteral("none") : want);
            }
            if (!rows.isEmpty()) wrong << QStringLiteral("the receipts' rows: ") + rows.join(QStringLiteral("; "));
        }
        // The upload's every column, each row a fee the model uploaded, at the hand-worked figures.
        {
            QStringList rows;
            db::Recordset rs = session::Current().Db.Execute(QStringLiteral(
                "select u.RefNum, convert(varchar(10), u.TransDate, 101) as D, u.DoctorID, u.DoctorName, u.DoctorCode, u.IDNum, "
                "u.PaymentFrom, u.Amount, u.Vat, u.Tax, u.Net, u.TaxCriterion, isnull(u.Collector, '') as Collector, "
                "convert(varchar(10), u.StartDate, 101) as S, convert(varchar(10), u.EndDate, 101) as E, "
                "case when u.UploadedAt is null or isnull(u.HostName, '') = '' then 0 else 1 end as Stamped, "
                "(select count(*) from billing..tbCashDoctorFee f where f.FeeID = u.FeeID and f.RefNum = u.RefNum "
                "and f.DoctorID = u.DoctorID) as Fee from billing..tbDoctorsReportUB u where u.Batch = '2026110001'"));
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString number = rs.Text(QStringLiteral("RefNum")).trimmed().toUpper();
                const Fee* fee = nullptr;
                for (const Fee& f : model_.fees)
                    if (f.paid == Fee::Uploaded && model_.FeeReceipts(f).contains(number)) fee = &f;
                auto text = [&rs](const char* c) { return rs.Text(QString::fromLatin1(c)).trimmed(); };
                auto money = [&rs](const char* c) { return Amount(ToCents(rs.Number(QString::fromLatin1(c)))); };
                const QString got = QStringLiteral("%1 of %2 %3 %4 %5 %6 %7: %8 VAT %9 tax %10 net %11 %12 '%13' %14-%15 %16 %17")
                                        .arg(number, text("D"), text("DoctorID"), text("DoctorName"), text("DoctorCode"), text("IDNum"),
                                             text("PaymentFrom"), money("Amount"), money("Vat"))
                                        .arg(money("Tax"), money("Net"), text("TaxCriterion"), text("Collector"), text("S"), text("E"),
                                             text("Stamped"), text("Fee"));
                const QString want = QStringLiteral("%1 of %2 %3 %4 %5 %6 %7: %8 VAT %9 tax %10 net %11 %12 '%13' %14-%15 %16 %17")
                                         .arg(number, fee ? Date(desk_.Day(fee->day)) : QStringLiteral("(no fee uploaded)"),
                                              QStringLiteral("D002"), QStringLiteral("O'BRIEN, PATRICK"), QStringLiteral("BK-1002"),
                                              QStringLiteral("000103B"), QStringLiteral("REYES, MARIO P."), Amount(kFee), Amount(kFeeVat))
                                         .arg(Amount(fee ? fee->Figures().rowTax : 0), Amount(kFee - (fee ? fee->Figures().rowTax : 0)),
                                              QStringLiteral("W"), QString(),
                                              Date(desk_.Day(0)), Date(desk_.Day(model_.uploadDay)), QStringLiteral("1"),
                                              QStringLiteral("1"));
                if (got != want) rows << QStringLiteral("%1, expected %2").arg(got, want);
            }
            rs.Close();
            if (!rows.isEmpty()) wrong << QStringLiteral("the upload's rows: ") + rows.join(QStringLiteral("; "));
        }

        // The run's lists: TRs, pending fees, the doctors' summary, the card and credit memo reports.
        {
            DayReports expected = model_.ExpectedLedgers();
            // The posted list names the OR in capitals as the report shows it.
            if (auto it = expected.numbers.find(QStringLiteral("posted TR: listed")); it != expected.numbers.end()) {
                std::set<QString> upper;
                for (const QString& n : it->second) upper.insert(n.toUpper());
                it->second = upper;
            }
            const QStringList lists = DayReports::Differences(desk_.Ledgers(), expected);
            if (!lists.isEmpty()) wrong << QStringLiteral("the run's lists: ") + lists.join(QStringLiteral(", "));
        }
        // Each fee paid at most once, and only the way the model paid it: a voucher released or
        // copied to the bank (not recalled), a voucher in a DV batch, the fee uploaded.
        for (const Fee& f : model_.fees) {
            // A fee taken on a PR posted by TR Posting: the rows of the PR and of the OR it went to.
            const QStringList chain = model_.FeeReceipts(f);
            const QString feeID = QStringLiteral("select FeeID from billing..tbCashDoctorFee where RefNum in ('%1')")
                                      .arg(chain.join(QStringLiteral("', '")));
            if (Desk::Scalar(QStringLiteral("select count(*) from (%1)").arg(feeID)).toInt() == 0) {
                wrong << QStringLiteral("%1 holds no doctor's fee").arg(f.receipt);
                continue;
            }
            auto count = [&](const QString& sql) { return Desk::Scalar(sql.arg(feeID)).toInt(); };
            const int released = count(QStringLiteral("select count(*) from billing..tbBillRefundVoucher where FeeID in (%1) "
                                                       "and ReleaseDate is not null and RecallDate is null"));
            const int banked = count(QStringLiteral("select count(*) from billing..tbBillRefundVoucher where FeeID in (%1) "
                                                     "and BankDate is not null"));
            const int batched = count(QStringLiteral("select count(*) from billing..tbRefundVoucher where VoucherNum in "
                                                      "(select VoucherNum from billing..tbBillRefundVoucher where FeeID in (%1))"));
            const int uploaded = count(QStringLiteral("select count(*) from billing..tbDoctorsReportUB where FeeID in (%1)"));
            const int ways = released + banked + batched + uploaded;
            const int expected = f.paid == Fee::None ? 0 : 1;
            if (ways != expected)
                wrong << QStringLiteral("%1's fee is paid %2 ways (released %3, bank copy %4, DV batch %5, uploaded %6); "
                                        "the model paid it %7")
                             .arg(f.receipt).arg(ways).arg(released).arg(banked).arg(batched).arg(uploaded).arg(expected);
        }
        // The doctor's amounts: the DV batches' rows, the bank copy's rows of D002 and the
        // upload's rows, each fee at the hand-worked figures.
        {
            int batched = 0, banked = 0, uploaded = 0;
            Cents batchedNet = 0, batchedTax = 0, bankedNet = 0, uploadedTax = 0;
            for (const Fee& f : model_.fees) {
                batched += f.paid == Fee::Batched;
                banked += f.paid == Fee::Banked;
                uploaded += f.paid == Fee::Uploaded;
                if (f.paid == Fee::Batched) batchedNet += f.Figures().net, batchedTax += f.Figures().withheld;
                if (f.paid == Fee::Banked) bankedNet += f.Figures().net;
                if (f.paid == Fee::Uploaded) uploadedTax += f.Figures().rowTax;
            }
            auto sum = [](const QString& sql) { return ToCents(Desk::Scalar(sql).toDouble()); };
            const Cents dv = sum(QStringLiteral("select isnull(sum(RefundAmount), 0) from billing..tbRefundVoucher where DoctorID = 'D002' "
                                                "and BatchNo like '202612%'"));
            const Cents dvTax = sum(QStringLiteral("select isnull(sum(WTaxAmount), 0) from billing..tbRefundVoucher where DoctorID = 'D002' "
                                                   "and BatchNo like '202612%'"));
            if (dv != batchedNet || dvTax != batchedTax)
                wrong << QStringLiteral("the DV batches pay D002 %1 (%2 withheld); %3 fees batched: %4 (%5)")
                             .arg(Amount(dv), Amount(dvTax)).arg(batched).arg(Amount(batchedNet), Amount(batchedTax));
            const QString runDays = QStringLiteral("UploadDate >= '%1'").arg(Date(desk_.Day(0)));
            const Cents bank = sum(QStringLiteral("select isnull(sum(Amount), 0) from billing..tbCashDocRefundBank where DoctorID = 'D002' and %1").arg(runDays));
            if (bank != bankedNet)
                wrong << QStringLiteral("the bank copies pay D002 %1; %2 fees banked: %3").arg(Amount(bank)).arg(banked).arg(Amount(bankedNet));
            const Cents up = sum(QStringLiteral("select isnull(sum(Amount), 0) from billing..tbDoctorsReportUB where Batch = '2026110001'"));
            const Cents upTax = sum(QStringLiteral("select isnull(sum(Tax), 0) from billing..tbDoctorsReportUB where Batch = '2026110001'"));
            const Cents upNet = sum(QStringLiteral("select isnull(sum(Net), 0) from billing..tbDoctorsReportUB where Batch = '2026110001'"));
            if (up != uploaded * kFee || upTax != uploadedTax || upNet != uploaded * kFee - uploadedTax)
                wrong << QStringLiteral("the upload holds %1, tax %2, net %3; %4 fees uploaded")
                             .arg(Amount(up), Amount(upTax), Amount(upNet)).arg(uploaded);
        }
        // Every record a receipt's save or correction writes is dated by the collection day it was
        // made on, never by the clock: each deduction, the save's debit-card movement (on the
        // receipt's own day), and (options_.clockDatedRecords) the cancellation's row, each
        // line's reversal and each debit-card reversal; the receipt's lines and its points rows
        // (the save's on the receipt's own day, a correction's on the day it was made).
        {
            QStringList rows;
            static const char* const dated[][3] = {
                {"cancellation row", "billing..tbCashCancelledOR", "CancelDate"},
                {"reversal", "billing..tbCashReversal", "ReversedAt"},
                {"deduction", "billing..tbCashReceiptDeduction", "DeductedAt"},
                {"debit-card movement", "billing..tbCashDebitDeposit", "TransDate"},
                {"line", "billing..tbCashChargeSlips", "TransDate"},
                {"points row", "billing..CardTransaction", "TransDate"},
                {"doctor's points row", "billing..DoctorsLoyaltyTrans", "TransDate"}};
            for (const auto& [kind, table, column] : dated) {
                const bool debit = std::string_view(kind) == "debit-card movement";
                // A row of the save or of a correction of it.
                const bool either = std::string_view(kind) == "line" || std::string_view(kind).find("points") != std::string_view::npos;
                if (!options_.clockDatedRecords && !debit && std::string_view(kind) != "deduction") continue;
                db::Recordset rs = session::Current().Db.Execute(
                    QStringLiteral("select RefNum, convert(varchar(10), %2, 101) as D, %3 as A from %1 where RefNum like 'OR0%A' or "
                                   "RefNum like 'PR0%A' or RefNum like 'OR0%M'")
                        .arg(QLatin1String(table), QLatin1String(column), debit ? QStringLiteral("Amount") : QStringLiteral("0")));
                for (; !rs.Eof(); rs.MoveNext()) {
                    const QString number = rs.Text(QStringLiteral("RefNum")).trimmed().toUpper();
                    const Receipt* r = model_.Find(number);
                    if (!r) continue;
                    // A debit-card row is the save's when it moves the card the save's way.
                    const double moved = rs.Number(QStringLiteral("A"));
                    const bool saves = debit && (moved > 0 ? 1 : -1) == r->debitSign;
                    if (debit && !saves && !options_.clockDatedRecords) continue;
                    std::set<QString> days;
                    if (saves || either) days.insert(Date(desk_.Day(r->day)));
                    if (auto it = model_.correctedOn.find(number); !saves && it != model_.correctedOn.end())
                        for (int d : it->second) days.insert(Date(desk_.Day(d)));
                    const QString date = rs.Text(QStringLiteral("D")).trimmed();
                    if (!days.count(date))
                        rows << QStringLiteral("%1's %2 is dated %3, made on %4")
                                    .arg(number, QLatin1String(kind), date, QStringList(days.begin(), days.end()).join(QStringLiteral(" or ")));
                }
                rs.Close();
            }
            if (!rows.isEmpty()) wrong << QStringLiteral("records dated by the clock: ") + rows.join(QStringLiteral("; "));
        }
        // The payment rows of an out-patient's assessment paid by an OR, and of a deposit onto the
        // debit card: what is left of them read through the live rule (a line taken back by a
        // credit memo, a refund or an adjustment offset, a cancelled receipt's rows out), each
        // row booked to the payer "CASH" (the cash rows of an out-patient's lines; a deposit onto
        // a card is no payment of its holder's visit 000110B).
        {
            QStringList rows;
            std::map<QString, std::pair<Cents, QString>> live;
            db::Recordset rs = session::Current().Db.Execute(QStringLiteral(
                "select RefNum, isnull(sum(Amount), 0) as A from billing..vwCashLivePayment where RefNum like 'OR0%A' "
                "or RefNum like 'OR0%M' group by RefNum"));
            for (; !rs.Eof(); rs.MoveNext())
                live[rs.Text(QStringLiteral("RefNum")).trimmed().toUpper()].first = ToCents(rs.Number(QStringLiteral("A")));
            rs.Close();
            db::Recordset payers = session::Current().Db.Execute(QStringLiteral(
                "select RefNum, isnull(PayorID, '') + '/' + isnull(IDNum, '') as P from billing..tbCashPaymentDiscount "
                "where (RefNum like 'OR0%A' or RefNum like 'OR0%M') and isnull(Amount, 0) <> 0"));
            for (; !payers.Eof(); payers.MoveNext()) {
                QString& p = live[payers.Text(QStringLiteral("RefNum")).trimmed().toUpper()].second;
                const QString payer = payers.Text(QStringLiteral("P")).trimmed().toUpper();
                if (!p.split(u' ', Qt::SkipEmptyParts).contains(payer)) p = (p + u' ' + payer).trimmed();
            }
            payers.Close();
            for (const Receipt& r : model_.receipts) {
                const bool slipPaid = r.slip >= 0 && !r.slipTyped && !r.temporary && r.carries.isEmpty();
                if (!slipPaid && r.debitSign != 1) continue;
                Cents left = 0;
                if (r.state == Receipt::Live) {
                    if (slipPaid)
                        for (const Receipt::Unit& u : r.units) left += u.taken ? 0 : u.net;
                    else
                        left = r.debit;
                }
                const auto got = live.count(r.number) ? live.at(r.number) : std::pair<Cents, QString>{0, QString()};
                const QString payer = r.debitSign == 1 ? QStringLiteral("CASH/CASH") : QStringLiteral("CASH/") + r.idNum;
                if (got.first != left || got.second != payer)
                    rows << QStringLiteral("%1's payment rows hold %2 of %3, expected %4 of %5")
                                .arg(r.number, Amount(got.first), got.second.isEmpty() ? QStringLiteral("no payer") : got.second,
                                     Amount(left), payer);
            }
            if (!rows.isEmpty()) wrong << QStringLiteral("the payment rows: ") + rows.join(QStringLiteral("; "));
        }
        // Each cash register saved: its shift's figures as they were when it was saved, whatever
        // was saved since (the other shift's register, a later day's).
        for (const auto& [key, want] : model_.registers) {
            const reportwin::RegisterKey k{Date(desk_.Day(key.first)), QStringLiteral("1001"), key.second};
            db::Recordset rs = session::Current().Db.Execute(reportwin::LoadCashRegisterCommand(k));
            DaySummary got;
            if (!rs.Eof()) {
                got.printed = ToCents(rs.Number(QStringLiteral("PrintedAmt")));
                got.manual = ToCents(rs.Number(QStringLiteral("ManualAmt")));
                got.amount = got.printed + got.manual;
                got.cash = ToCents(rs.Number(QStringLiteral("CashAmt")));
                got.check = ToCents(rs.Number(QStringLiteral("ChecksAmt")));
                got.card = ToCents(rs.Number(QStringLiteral("CardAmt")));
                got.debitCard = ToCents(rs.Number(QStringLiteral("DebitCardAmt")));
                got.receipts = want.receipts;  // the register keeps no count
                const QStringList printed = rs.Text(QStringLiteral("PrintedReceipt")).split(QStringLiteral(" - "));
                const QStringList manual = rs.Text(QStringLiteral("ManualReceipt")).split(QStringLiteral(" - "));
                got.printedFrom = printed.value(0).trimmed().toUpper(), got.printedTo = printed.value(1).trimmed().toUpper();
                got.manualFrom = manual.value(0).trimmed().toUpper(), got.manualTo = manual.value(1).trimmed().toUpper();
            }
            const bool none = rs.Eof();
            rs.Close();
            if (none || !(got == want))
                wrong << QStringLiteral("the register of day %1, shift %2, reads %3; saved with %4")
                             .arg(key.first)
                             .arg(key.second, none ? QStringLiteral("nothing") : got.Text(), want.Text());
        }
        // The petty-cash ledgers by day: the vouchers' gross and net, their lines and the charges
        // they post, each on the collection day the voucher was saved on.
        if (!model_.petty.empty()) {
            std::map<QString, Cents> got, want;
            for (const Model::Petty& p : model_.petty) {
                const QString day = Date(desk_.Day(p.day));
                want[day + QStringLiteral(" vouchers' gross")] += p.gross;
                want[day + QStringLiteral(" vouchers' net")] += p.net;
                want[day + QStringLiteral(" lines")] += p.gross;
                want[day + QStringLiteral(" charges")] += p.gross;
            }
            static const char* const ledgers[][3] = {{"billing..tbCashPettyCash", "Gross", " vouchers' gross"},
                                                     {"billing..tbCashPettyCash", "Net", " vouchers' net"},
                                                     {"billing..tbCashPettyCashVoucher", "Total", " lines"},
                                                     {"billing..tbCashPettyCashCharges", "Amount", " charges"}};
            for (const auto& [table, column, name] : ledgers) {
                db::Recordset rs = session::Current().Db.Execute(
                    QStringLiteral("select convert(varchar(10), TransDate, 101) as D, isnull(sum(%2), 0) as A from %1 "
                                   "where PettyCashNumber like 'PC-1%' group by convert(varchar(10), TransDate, 101)")
                        .arg(QLatin1String(table), QLatin1String(column)));
                for (; !rs.Eof(); rs.MoveNext())
                    got[rs.Text(QStringLiteral("D")).trimmed() + QLatin1String(name)] += ToCents(rs.Number(QStringLiteral("A")));
                rs.Close();
            }
            if (got != want) {
                QStringList g, w;
                for (const auto& [k, v] : got) g << k + u' ' + Amount(v);
                for (const auto& [k, v] : want) w << k + u' ' + Amount(v);
                wrong << QStringLiteral("the petty-cash ledgers read {%1}, expected {%2}").arg(g.join(QStringLiteral(", ")), w.join(QStringLiteral(", ")));
            }
        }
        // Each DV batch row's rates: the fee's own withholding rate and D002's VAT rate.
        {
            QStringList rows;
            for (const Fee& f : model_.fees) {
                if (f.paid != Fee::Batched) continue;
                db::Recordset rs = session::Current().Db.Execute(QStringLiteral(
                    "select WTaxRate, VATRate from billing..tbRefundVoucher where VoucherNum = '%1'").arg(f.voucher));
                const QString got = rs.Eof() ? QStringLiteral("no row")
                                             : QStringLiteral("%1 % withheld, VAT %2 %")
                                                   .arg(QString::number(rs.Number(QStringLiteral("WTaxRate")) * kRateScale),
                                                        QString::number(rs.Number(QStringLiteral("VATRate")) * kRateScale));
                rs.Close();
                const QString want = QStringLiteral("%1 % withheld, VAT %2 %").arg(f.rate).arg(12);
                if (got != want) rows << QStringLiteral("%1's DV batch row: %2, expected %3").arg(f.voucher, got, want);
            }
            if (!rows.isEmpty()) wrong << rows.join(QStringLiteral("; "));
        }
        const QString earnedTwice = Desk::Scalar(QStringLiteral(
            "select RefNum from billing..CardTransaction where Kind = 'E' group by RefNum having count(*) > 1"));
        if (!earnedTwice.isEmpty()) wrong << QStringLiteral("%1 earned its points twice").arg(earnedTwice);
        const QString twice = Desk::Scalar(QStringLiteral(
            "select VoucherNum from billing..tbBillRefundVoucher group by VoucherNum having count(*) > 1"));
        if (!twice.isEmpty()) wrong << QStringLiteral("voucher %1 numbers two fees").arg(twice);
        if (!unexpected_.isEmpty()) wrong << unexpected_;

        // Every number once: the run's receipts on file are the model's.
        std::set<QString> onFile;
        db::Recordset rs = session::Current().Db.Execute(QStringLiteral(
            "select RefNum from billing..tbCashORMaster where RefNum like 'OR0%A' or RefNum like 'PR0%A' or RefNum like 'OR0%M'"));
        for (; !rs.Eof(); rs.MoveNext()) onFile.insert(rs.Text(QStringLiteral("RefNum")).trimmed().toUpper());
        rs.Close();
        std::set<QString> modelled;
        for (const Receipt& r : model_.receipts) modelled.insert(r.number);
        if (onFile != modelled) {
            QStringList extra, missing;
            for (const QString& n : onFile)
                if (!modelled.count(n)) extra << n;
            for (const QString& n : modelled)
                if (!onFile.count(n)) missing << n;
            wrong << QStringLiteral("receipts on file beyond the model: %1; missing: %2")
                         .arg(extra.join(u' '), missing.join(u' '));
        }
        return wrong.join(QStringLiteral("; "));
    }

private:
    // A receipt's state as its master row marks it: cancelled "C", a PR applied or posted "P".
    static QString StatusOf(const Receipt& r) {
        switch (r.state) {
        case Receipt::Cancelled: return QStringLiteral("C");
        case Receipt::Applied:
        case Receipt::Posted: return QStringLiteral("P");
        default: return QString();
        }
    }

    // A new receipt's number in its series.
    QString NextNumber(bool temporary) {
        return temporary ? PRNumber(model_.nextPR) : manual_ ? ManualNumber(model_.nextManual) : ORNumber(model_.nextOR);
    }

    void SetTender(entry::ReceiptSaveInput& in, Receipt& r, Cents total, int b) {
        in.totalAmount = rt::ReadBox(Amount(total));
        r.amount = total;
        r.tender = Tender(b % 3);
        switch (r.tender) {
        case Tender::Cash:
        case Tender::DebitCard:
            in.cashAmount = rt::ReadBox(Amount(total));
            in.cashTendered = rt::ReadBox(Amount(total + (b % 2 ? 5000 : 0)));
            r.cash = total;
            r.tendered = true;
            r.change = b % 2 ? 5000 : 0;
            break;
        case Tender::Check:
            in.checkAmount = rt::ReadBox(Amount(total));
            in.checkNumber = QStringLiteral("CHK-%1").arg(model_.nextOR + model_.nextPR);
            in.draweeBank = QStringLiteral("BPI");
            r.check = total;
            break;
        case Tender::Card:
            in.cardAmount = rt::ReadBox(Amount(total));
            in.card = QStringLiteral("VISA");
            in.approval = QStringLiteral("AP-1");
            r.card = total;
            break;
        }
    }

    entry::ReceiptSaveResult Save(entry::ReceiptSaveInput& in, bool temporary) {
        db::Connection save = desk_.Own();
        if (manual_) {
            in.counters.NextORNumber = model_.nextOR;
            in.terminal.NextPRNumber = model_.nextPR;
            in.terminal.NextManualORNumber = model_.nextManual;
            in.terminal.ManualORSuffix = QStringLiteral("M");
            return entry::SaveReceiptOfKind(entry::ManualSaveDescription(), in, save);
        }
        if (temporary) {
            in.counters.NextORNumber = model_.nextOR;
            in.terminal.NextPRNumber = model_.nextPR;
            return entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, save);
        }
        in.counters.NextORNumber = model_.nextOR;
        in.terminal.NextPRNumber = model_.nextPR;
        return entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
    }

    bool Saved(const entry::ReceiptSaveResult& result, Receipt r, const entry::ReceiptSaveInput& in, QString* what) {
        if (result.status != entry::ReceiptSaveResult::Saved) {
            *what = QStringLiteral("not saved: ") + result.refusal + result.error.Description;
            return false;
        }
        r.lines = in.lines;
        r.items = in.items;
        r.shift = in.terminal.ShiftNum;
        r.units = UnitsOf(in.lines, in.items, r.slip, r.slipTyped);
        r.code = in.paymentCodeText;
        r.idNum = in.idNum;
        r.hospnum = in.patientHospnum;
        r.payor = in.payor;
        if (r.temporary)
            ++model_.nextPR;
        else if (manual_)
            ++model_.nextManual;
        else
            ++model_.nextOR;
        *what = QStringLiteral("%1 saved, %2").arg(r.number, Amount(r.amount));
        if (model_.clockOffset != 0) Reached(Link::ClockReceipt);
        model_.receipts.push_back(std::move(r));
        return true;
    }

    static void BillPatient(entry::ReceiptSaveInput& in) {
        in.paymentCodeText = QStringLiteral("INPATIENT-BILL");
        in.idNum = QStringLiteral("24001");
        in.payor = QStringLiteral("DELA CRUZ, JUAN");
        in.patientHospnum = QStringLiteral("000101");
    }

    bool SaveBill(const Op& op, bool temporary, QString* what) {
        Receipt r;
        r.temporary = temporary;
        r.number = NextNumber(temporary);
        r.day = model_.day;
        const Cents amount = kBillAmounts[op.a % std::size(kBillAmounts)];
        entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
        BillPatient(in);
        entry::PaymentLine bill;
        bill.Reference = QStringLiteral("BILL-0001");
        bill.Code = QStringLiteral("HB");
        bill.Description = QStringLiteral("HOSPITAL BILL");
        bill.Amount = bill.Net = rt::Currency::FromCents(amount);
        bill.RefNo = QStringLiteral("1200");
        in.lines = {bill};
        SetTender(in, r, amount, op.b);
        r.bill = amount;
        r.typedPatientType = QStringLiteral("I");
        const auto result = Save(in, temporary);
        return Saved(result, r, in, what);
    }

    static void SlipPatient(entry::ReceiptSaveInput& in) {
        in.idNum = QStringLiteral("000102B");
        in.payor = QStringLiteral("SANTOS, ANA L.");
        in.patientHospnum = QStringLiteral("000102");
    }

    bool SaveSlip(const Op& op, bool temporary, QString* what) {
        const int slip = op.a % int(Slips().size());
        Receipt r;
        r.temporary = temporary;
        r.number = NextNumber(temporary);
        r.day = model_.day;
        const Slip& s = Slips()[slip];
        entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
        SlipPatient(in);
        entry::PaymentLine l;
        l.SlipMark = QStringLiteral("*");
        l.Reference = QString::fromLatin1(s.number);
        l.Code = QString::fromLatin1(s.code);
        l.Description = QStringLiteral("LABORATORY");
        l.Amount = l.Net = rt::Currency::FromCents(s.Total());
        l.IDNum = QStringLiteral("000102B");
        l.SourceID = QStringLiteral("LB");
        l.Checker = QStringLiteral("3001");
        in.lines = {l};
        for (int i = 0; i < int(s.items.size()); ++i) in.items.push_back(desk_.SlipItem(slip, i));
        SetTender(in, r, s.Total(), op.b);
        // A paid assessment is paid once: the model refuses it too.
        // A returned or refunded item is revoked: not paid again.
        bool revoked = false;
        for (int i = 0; i < int(s.items.size()); ++i) revoked = revoked || model_.revoked.count({slip, i});
        const bool open = !model_.SlipPaid(slip) && !revoked;
        expect_ = open ? Expect::Succeed : Expect::Refuse;
        r.slip = slip;
        const auto result = Save(in, temporary);
        if (!open) {
            if (result.status == entry::ReceiptSaveResult::Saved) {
                Saved(result, r, in, what);
                *what += QStringLiteral(" (the assessment was paid already)");
                paidTwice_ = true;
                return true;
            }
            *what = QStringLiteral("refused: %1 is %2: %3").arg(QLatin1String(s.number), revoked ? QStringLiteral("revoked") : QStringLiteral("paid"), result.refusal + result.error.Description);
            return false;
        }
        if (!Saved(result, r, in, what)) return false;
        for (int i = 0; i < int(s.items.size()); ++i) model_.revoked.erase({slip, i});
        return true;
    }

    bool SaveTyped(const Op& op, bool temporary, QString* what) {
        Receipt r;
        r.temporary = temporary;
        r.number = NextNumber(temporary);
        r.day = model_.day;
        entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
        SlipPatient(in);
        in.lines = {DietaryLine()};
        SetTender(in, r, 45000, op.a + op.b);
        const auto result = Save(in, temporary);
        return Saved(result, r, in, what);
    }

    // A dietary consultation of 500.00 less a 10 % family discount: 450.00.
    static entry::PaymentLine DietaryLine() {
        entry::PaymentLine l;
        l.Reference = QStringLiteral("S1");
        l.Code = QStringLiteral("DI");
        l.Description = QStringLiteral("DIETARY CONSULTATION");
        l.Amount = rt::Currency::FromCents(50000);
        l.RefNo = QStringLiteral("4050");
        l.ItemID = QStringLiteral("DC1 ");
        l.DrCr = QStringLiteral("D");
        l.SourceID = QStringLiteral("DI");
        l.DiscCode = QStringLiteral("FD");
        l.MSS = QStringLiteral("FD-FAMILY DISCOUNT");
        l.Percent = QStringLiteral("10");
        l.DiscAmount = rt::Currency::FromCents(5000);
        l.Net = rt::Currency::FromCents(45000);
        l.WTaxFlag = QStringLiteral("N");
        l.ReservedFlag = QStringLiteral("N");
        return l;
    }

    // A medical certificate line of `amount`, no discount.
    static entry::PaymentLine CertificateLine(Cents amount) {
        entry::PaymentLine l;
        l.Reference = QStringLiteral("MISC-01");
        l.Code = QStringLiteral("MS");
        l.Description = QStringLiteral("MEDICAL CERTIFICATE");
        l.Amount = l.Net = rt::Currency::FromCents(amount);
        l.ItemID = QStringLiteral("MC");
        l.DrCr = QStringLiteral("D");
        return l;
    }

    // The refund window's posting for 24005: the refund and the fee are refused beyond the
    // patient's credit, the fee beyond the refund; the receipt is the fee less the refund.
    bool RefundDeposit(const Op& op, QString* what) {
        const CorrectionClock clock(*this);
        const Cents refund = kRefundAmounts[op.a % std::size(kRefundAmounts)];
        const Cents fee = op.b % 2 ? kRefundFee : 0;
        Receipt r;
        r.number = ORNumber(model_.nextOR);  // an official receipt of the main series, on any desk
        r.day = model_.day;
        r.depositRefund = true;
        r.typedPatientType = QStringLiteral("I");
        corrections::OverDepositRefundInput in;
        in.receiptNumber = r.number;
        in.paymentCode = QStringLiteral("I");
        in.idNum = QStringLiteral("24005");
        in.payor = QStringLiteral("TAN, WILLIAM");
        in.hospitalRefund = Amount(refund);
        in.lines.resize(corrections::OverDepositRefund::kLines);
        if (fee) in.lines[0] = {QStringLiteral("D001"), Amount(fee), QStringLiteral("10")};
        corrections::RefundContext c;
        c.employeeCode = QStringLiteral("1001");
        c.collectionDate = desk_.Day(model_.day);
        c.site = session::Current().site;
        c.shiftNum = desk_.shift;
        r.shift = desk_.shift;
        c.principalOR = QStringLiteral("PO0000001");
        c.batchNo = QStringLiteral("1");
        // The cashier's terminal row as the receipt saves write it: the refund takes its number
        // from the main series and moves its counter.
        entry::ReceiptSaveInput desk = desk_.Input(r.number, model_.day);
        desk.counters.NextORNumber = model_.nextOR;
        desk.terminal.NextManualORNumber = model_.nextManual;
        desk.terminal.ManualORSuffix = QStringLiteral("M");
        c.terminal = entry::TerminalRowArgs(desk, desk.counters, model_.nextPR);
        const Cents credit = -model_.Owed24005();
        const bool allowed = refund <= credit && fee <= refund;
        expect_ = allowed ? Expect::Succeed : Expect::Refuse;
        const corrections::CorrectionOutcome out = corrections::OverDepositRefund::Post(in, c, desk_.Own());
        if (out.committed != allowed)
            unexpected_ = QStringLiteral("a refund of %1 (fee %2) on a credit of %3 was %4")
                              .arg(Amount(refund), Amount(fee), Amount(credit), out.committed ? QStringLiteral("posted") : QStringLiteral("refused: ") + out.error.Description);
        if (!out.committed) {
            *what = QStringLiteral("refused: ") + out.error.Description;
            return false;
        }
        r.amount = r.cash = r.credit = fee - refund;
        r.refundFee = fee;
        ++model_.nextOR;
        *what = QStringLiteral("%1 refunds %2, fee %3").arg(r.number, Amount(refund), Amount(fee));
        model_.receipts.push_back(std::move(r));
        return true;
    }

    // The save's loyalty questions as the receipt windows ask them, the cashier accepting the
    // points offered onto the patient's card.
    static entry::LoyaltyQuestions Questions(const QString& card = QStringLiteral("000102")) {
        entry::LoyaltyQuestions q;
        q.hasCardMaster = [](const QString& hospnum) { return HasCardMaster(hospnum); };
        q.readBill = [](const QString& idNum) { return entry::ReadBillLoyalty(session::Current().Db, idNum); };
        q.askCard = [card](rt::Currency offered) -> std::optional<entry::LoyaltyQuestions::CardAnswer> {
            return entry::LoyaltyQuestions::CardAnswer{card, offered};
        };
        q.admissionCredited = [](const QString& idNum) { return entry::AdmissionPointsCredited(session::Current().Db, idNum); };
        return q;
    }

    // A certificate of visit 000102B whose points base is offered onto card 000102. A cash
    // transaction earns on what it pays, each receipt once (the once-per-admission rule is
    // the bill's points, the admission's receipts or its company posting).
    bool EarnPoints(const Op& op, QString* what) {
        Receipt r;
        r.number = NextNumber(false);
        r.day = model_.day;
        entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
        SlipPatient(in);
        entry::PaymentLine l = CertificateLine(45000);
        l.IDNum = QStringLiteral("000102B");
        in.lines = {l};
        SetTender(in, r, 45000, op.b);
        const Cents points = kEarnPoints[op.a % std::size(kEarnPoints)];
        in.loyaltyBase = rt::Currency::FromCents(points);
        entry::AskLoyaltyQuestions(in, Questions());
        const Cents expected = points;
        const Cents earned = in.loyaltyCardNumber.isEmpty() ? 0 : in.loyaltyBase.Cents();
        if (earned != expected)
            unexpected_ = QStringLiteral("%1 was offered %2 points, %3 expected").arg(r.number, Amount(earned), Amount(expected));
        r.earnCard = QStringLiteral("000102");
        r.earned = earned;
        const auto result = Save(in, false);
        if (!Saved(result, r, in, what)) return false;
        *what += QStringLiteral(", %1 points earned").arg(Amount(earned));
        return true;
    }

    // Where a redemption takes its points (op.b % 4): patient card 000102 or 000101 ("VR"), or
    // doctor D001 or D003 in the doctors' programme ("DL", D003 holding none).
    struct RedeemFrom {
        QString card, kind;
    };
    static RedeemFrom RedemptionSource(int choice) {
        static const char* const cards[] = {"000102", "000101", "D001", "D003"};
        const int i = choice % 4;
        return {QString::fromLatin1(cards[i]), i < 2 ? QStringLiteral("VR") : QStringLiteral("DL")};
    }
    Cents Balance(const RedeemFrom& from) const {
        return from.kind == QLatin1String("DL") ? model_.DoctorPoints(from.card) : model_.Points(from.card);
    }

    // A 3,000.00 certificate (its whole amount the patient's points base) less points redeemed
    // from a patient's card or a doctor's points, saved as the OR window saves it: the loyalty
    // questions asked with the card the redemption left as the receipt's. What the points do not
    // pay earns onto the patient's card: the card redeemed from, or for a doctor's points the
    // card the cashier names for patient 000102. Refused beyond the card's or doctor's points.
    bool RedeemPoints(const Op& op, QString* what) {
        const RedeemFrom from = RedemptionSource(op.b);
        const Cents points = kRedeemPoints[op.a % std::size(kRedeemPoints)];
        Receipt r;
        r.number = NextNumber(false);
        r.day = model_.day;
        entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
        SlipPatient(in);
        entry::PaymentLine certificate = CertificateLine(kRedeemedLine);
        certificate.HospitalShare = rt::Currency::FromCents(kRedeemedLine);
        in.lines = {certificate, RedemptionLine(points, from.card, QStringLiteral("000102B"), from.kind)};
        in.loyaltyCardNumber = from.card;
        in.loyaltyBase = rt::Currency::FromCents(kRedeemedLine);
        SetTender(in, r, kRedeemedLine - points, op.b / 4);
        r.redeemCard = from.card;
        r.redeemKind = from.kind;
        r.redeemed = points;
        const bool covered = Balance(from) >= points;
        expect_ = covered ? Expect::Succeed : Expect::Refuse;
        // What the points did not pay earns.
        const Cents earned = kRedeemedLine - points;
        const QString earnCard = from.kind == QLatin1String("VR") ? from.card : QStringLiteral("000102");
        entry::AskLoyaltyQuestions(in, Questions(earnCard));
        const Cents offered = in.loyaltyCardNumber.isEmpty() ? 0 : in.loyaltyBase.Cents();
        if (offered != earned || in.loyaltyCardNumber != earnCard)
            unexpected_ = QStringLiteral("%1, %2 of its 3,000.00 paid by %3's points, was to earn %4 onto %5: %6 onto '%7'")
                              .arg(r.number, Amount(points), from.card, Amount(earned), earnCard, Amount(offered),
                                   in.loyaltyCardNumber);
        r.earnCard = earnCard;
        r.earned = earned;
        const auto result = Save(in, false);
        const bool saved = result.status == entry::ReceiptSaveResult::Saved;
        if (saved != covered && unexpected_.isEmpty())
            unexpected_ = QStringLiteral("%1 points of %2 holding %3 were %4")
                              .arg(Amount(points), from.card, Amount(Balance(from)),
                                   saved ? QStringLiteral("redeemed") : QStringLiteral("refused: ") + result.refusal + result.error.Description);
        if (!Saved(result, r, in, what)) return false;
        Reached(Link::RedeemEarnsRest);
        if (from.kind == QLatin1String("DL")) Reached(Link::DoctorRedeem);
        *what += QStringLiteral(", %1 points of %2 redeemed, %3 earned onto %4").arg(Amount(points), from.card, Amount(earned), earnCard);
        return true;
    }

    // A patient's redemption line of `points` from `card`, for visit or admission `idNum`.
    static entry::PaymentLine RedemptionLine(Cents points, const QString& card, const QString& idNum,
                                             const QString& kind = QStringLiteral("VR")) {
        entry::PaymentLine redeemed;
        redeemed.Reference = redeemed.Code = kind;
        redeemed.Description = QStringLiteral("REDEEMED POINTS (%1)").arg(kind);
        redeemed.Amount = redeemed.Net = -rt::Currency::FromCents(points);
        redeemed.IDNum = idNum;
        // The slip check writes the card of a doctors' redemption into its line; a patient's card
        // is the receipt's.
        if (kind == QLatin1String("DL")) redeemed.RedeemCardNo = card;
        return redeemed;
    }

    // Points on the receipts of bills, fees and deposits (op.b % 5 picks): 24001's bill paid
    // (twice as often as the others), its points offered when the receipt settles the hospital
    // charges still owed and the admission earned none yet (on a receipt or by the company
    // posting); out-patient visit 000103B's bill (a receipt printed "O"), its points onto the
    // patient's card 000103 on the same rule, once a visit; D002's fee paid partly by points of
    // card 000102 or 000101 or of doctor D001 (op.a picks); a deposit earning points.
    bool LoyaltyOnBill(const Op& op, QString* what) {
        static const int kinds[] = {0, 1, 2, 3, 0};
        const int kind = kinds[op.b % 5];
        if (kind == 3) return Deposit(op, what, kEarnPoints[(op.a / 3) % std::size(kEarnPoints)]);
        Receipt r;
        r.number = NextNumber(false);
        r.day = model_.day;
        entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
        Cents redeemed = 0;
        static const int feeCards[] = {0, 1, 2};  // 000102, 000101, D001
        const RedeemFrom from = RedemptionSource(feeCards[(op.a / 2) % 3]);
        QString admission;
        if (kind == 2) {
            // D002's fee, part of it paid by points: the fee is the doctor's whole.
            redeemed = kFeeRedeemPoints[op.a % std::size(kFeeRedeemPoints)];
            FeePatient(in);
            in.lines = {FeeLine(), RedemptionLine(redeemed, from.card, QStringLiteral("000103B"), from.kind)};
            r.fee = int(model_.fees.size());
            r.typedPatientType = QStringLiteral("O");
        } else if (kind == 1) {
            const Cents amount = kVisitAmounts[op.a % std::size(kVisitAmounts)];
            FeePatient(in);
            entry::PaymentLine bill = BillLine(amount);
            bill.IDNum = QStringLiteral("000103B");
            in.lines = {bill};
            r.visit = amount;
            r.typedPatientType = QStringLiteral("O");
            admission = QStringLiteral("000103B");
        } else {
            const Cents amount = kBillLoyaltyAmounts[op.a % std::size(kBillLoyaltyAmounts)];
            BillPatient(in);
            in.lines = {BillLine(amount)};
            r.bill = amount;
            r.typedPatientType = QStringLiteral("I");
            admission = QStringLiteral("24001");
        }
        const Cents lines = kind == 2 ? kFee : r.bill + r.visit;
        if (redeemed) {
            in.loyaltyCardNumber = from.card;
            r.redeemCard = from.card;
            r.redeemKind = from.kind;
            r.redeemed = redeemed;
        }
        SetTender(in, r, lines - redeemed, (op.b / 5) % 2);
        // The points the bill earns, worked out: none once the admission or visit earned, nor
        // unless the receipt's hospital lines pay what is still owed of the charges.
        Cents earned = 0;
        if (kind != 2) {
            const bool visit = kind == 1;
            const bool credited = model_.Credited(admission);
            if (credited)
                Reached(visit ? Link::VisitSecond : model_.companyPoints > 0 ? Link::BillAfterCompany : Link::BillSecond);
            const Cents owed = visit ? model_.VisitServices() : model_.BillServices();
            const Cents base = visit ? kVisitPointsBase : kBillPointsBase;
            if (!credited && lines >= owed) earned = std::max<Cents>(0, std::min(lines - redeemed, base));
            if (earned > 0) {
                Reached(visit ? Link::VisitEarn : Link::BillEarn);
                if (model_.EarningCancelled(admission)) Reached(Link::CancelledBill);
            }
        }
        const QString earnCard = kind == 1 ? QStringLiteral("000103") : redeemed ? from.card : QStringLiteral("000102");
        entry::AskLoyaltyQuestions(in, Questions(earnCard));
        const Cents offered = in.loyaltyCardNumber.isEmpty() ? 0 : in.loyaltyBase.Cents();
        if (offered != earned || (earned > 0 && in.loyaltyCardNumber != earnCard))
            unexpected_ = QStringLiteral("%1 was given %2 points onto '%3'; %4 onto %5 worked out (hospital charges owed %6)")
                              .arg(r.number, Amount(offered), in.loyaltyCardNumber, Amount(earned), earnCard,
                                   Amount(kind == 1 ? model_.VisitServices() : model_.BillServices()));
        if (earned > 0) {
            r.earnCard = earnCard;
            r.earned = earned;
            r.earnAdmission = admission;
        }
        const bool covered = !redeemed || Balance(from) >= redeemed;
        expect_ = covered ? Expect::Succeed : Expect::Refuse;
        const auto result = Save(in, false);
        if (!Saved(result, r, in, what)) return false;
        if (kind == 2) {
            model_.fees.push_back(Fee{r.number, model_.day, {}, Fee::None, false, model_.d002Rate});
            Reached(from.kind == QLatin1String("DL") ? Link::DoctorFeeRedeem : Link::FeeRedeem);
        }
        if (redeemed) *what += QStringLiteral(", %1 points of %2 redeemed").arg(Amount(redeemed), from.card);
        if (earned) *what += QStringLiteral(", %1 points earned").arg(Amount(earned));
        return true;
    }

    // A hospital bill line of `amount`.
    static entry::PaymentLine BillLine(Cents amount) {
        entry::PaymentLine bill;
        bill.Reference = QStringLiteral("BILL-0001");
        bill.Code = QStringLiteral("HB");
        bill.Description = QStringLiteral("HOSPITAL BILL");
        bill.Amount = bill.Net = rt::Currency::FromCents(amount);
        bill.RefNo = QStringLiteral("1200");
        return bill;
    }

    // Out-patient 000103B, whose visit holds D002's fee and an emergency room fee.
    static void FeePatient(entry::ReceiptSaveInput& in) {
        in.paymentCodeText = QStringLiteral("OPD-BILL");
        in.idNum = QStringLiteral("000103B");
        in.payor = QStringLiteral("REYES, MARIO P.");
        in.patientHospnum = QStringLiteral("000103");
    }

    // The company posting of admission 24001's points onto card 000102, as its window posts
    // them: the points its bill's look-up shows, refused for an admission credited already (by
    // a receipt of its bill, or by an earlier posting). The window's own look-up of the company
    // account is no money rule of the ledger's: the posting is made as its Accept makes it.
    bool PostCompanyPoints(QString* what) {
        const bool credited = model_.AdmissionCredited();
        expect_ = credited ? Expect::Refuse : Expect::Succeed;
        if (credited) Reached(Link::CompanyRefused);
        const std::optional<entry::BillLoyalty> bill = entry::ReadBillLoyalty(session::Current().Db, QStringLiteral("24001"));
        const Cents points = bill ? bill->loyalty.Cents() : 0;
        if (points != kBillPointsBase)
            unexpected_ = QStringLiteral("24001's points base reads %1, %2 worked out").arg(Amount(points), Amount(kBillPointsBase));
        db::Connection save = desk_.Own();
        if (cards::AlreadyCredited(save, QStringLiteral("24001"))) {
            *what = QStringLiteral("refused: points were already credited for admission 24001");
            return false;
        }
        try {
            db::Transaction t(save);
            save.Execute(cards::CompanyPointsCommand(QStringLiteral("000101"), QStringLiteral("24001"), QStringLiteral("1001"),
                                                     rt::Currency::FromCents(points), QStringLiteral("000102")));
            t.Commit();
        } catch (const db::DbError& e) {
            *what = QStringLiteral("refused: ") + e.Info().Description;
            return false;
        }
        model_.companyPoints = points;
        Reached(Link::CompanyPosted);
        if (model_.EarningCancelled(QStringLiteral("24001"))) Reached(Link::CancelledCompany);
        *what = QStringLiteral("24001's %1 points posted onto 000102").arg(Amount(points));
        return true;
    }

    // An OR for an open PR's lines with the PR applied.
    bool Apply(const Op& op, QString* what) {
        const auto open = model_.Open(true);
        if (open.empty()) {
            expect_ = Expect::Nothing;
            *what = QStringLiteral("no open PR");
            return false;
        }
        const Receipt pr = *open[Pick(op.a, open.size())];
        Receipt r;
        r.number = NextNumber(false);
        r.day = model_.day;
        entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
        in.paymentCodeText = pr.code;
        in.idNum = pr.idNum;
        in.payor = pr.payor;
        in.patientHospnum = pr.hospnum;
        in.lines = pr.lines;
        in.items = pr.items;
        if (pr.slip >= 0) {
            // An assessment the PR paid is paid: the cashier types a line of its amount under
            // the assessment's code, and the items stay the PR's.
            const Slip& s = Slips()[pr.slip];
            entry::PaymentLine l;
            l.Reference = QStringLiteral("S1");
            l.Code = QString::fromLatin1(s.code);
            l.Description = QStringLiteral("LABORATORY");
            l.Amount = l.Net = rt::Currency::FromCents(s.Total());
            in.lines = {l};
            in.items.clear();
        }
        in.temporaryReceipts = {pr.number};
        // The OR takes nothing of its own: the PR's money comes with it in the tender it was
        // paid in.
        in.totalAmount = rt::ReadBox(Amount(pr.amount));
        r.amount = pr.amount;
        r.tender = pr.tender;
        r.cash = pr.cash;
        r.check = pr.check;
        r.card = pr.card;
        r.bill = pr.bill;
        r.slip = pr.slip;
        r.slipTyped = pr.slip >= 0;
        r.carries = pr.number;
        // The OR's own fee row carries the PR's fee from now on: a fee of its own.
        r.fee = pr.fee >= 0 ? int(model_.fees.size()) : -1;
        r.typedPatientType = pr.typedPatientType;
        // A PR whose fee is paid or on its way to the doctor is not applied: the OR would owe it again.
        expect_ = pr.fee >= 0 && model_.fees[pr.fee].paid != Fee::None ? Expect::Refuse : Expect::Succeed;
        const auto result = Save(in, false);
        if (!Saved(result, r, in, what)) return false;
        if (pr.fee >= 0) {
            if (model_.fees[pr.fee].paid != Fee::None)
                unexpected_ = QStringLiteral("%1's fee was paid and %2 owes it again").arg(pr.number, r.number);
            model_.fees.push_back(Fee{r.number, model_.day, {}, Fee::None, false, model_.d002Rate});
        }
        if (pr.check || pr.card) Reached(Link::AppliedCheckCard);
        Receipt* p = model_.Find(pr.number);
        p->state = Receipt::Applied;
        p->carriedBy = r.number;
        *what += QStringLiteral(", %1 applied").arg(pr.number);
        return true;
    }

    // TR Posting of an open PR to the next OR: the OR is the PR's, reported under its day. A PR
    // of a day already left behind is posted only where earlier days' corrections are played:
    // that day's lists keep the PR, and the OR, made of nothing else, is on no day's.
    bool Post(const Op& op, QString* what) {
        const CorrectionClock clock(*this);
        auto open = model_.Open(true);
        if (!options_.earlierDays)
            open.erase(std::remove_if(open.begin(), open.end(), [&](const Receipt* r) { return r->day != model_.day; }), open.end());
        if (open.empty()) {
            expect_ = Expect::Nothing;
            *what = QStringLiteral("no open PR");
            return false;
        }
        const Receipt pr = *open[Pick(op.a, open.size())];
        corrections::TRPosting::Posting p;
        p.prNumber = pr.number;
        p.orNumber = ORNumber(model_.nextOR);
        p.lines = corrections::ReceiptCancellation::LoadLines(session::Current().Db, pr.number, pr.typedPatientType);
        p.stock = corrections::TRPosting::LookUpStock(p.lines, session::Current().Db);
        p.employeeCode = QStringLiteral("1001");
        p.serverDate = rt::Now();
        p.collectionDate = desk_.Day(model_.day);
        p.terminal.EmployeeCode = QStringLiteral("1001");
        p.terminal.ORSuffix = QStringLiteral("A");
        p.terminal.ORFrom = 1;
        p.terminal.ORTo = 5000;
        const corrections::CorrectionOutcome out = corrections::TRPosting::Post(p, desk_.Own());
        if (!out.committed) {
            *what = QStringLiteral("not posted: ") + out.error.Description;
            return false;
        }
        if (pr.day < model_.day) Reached(Link::LaterPosting);
        ClockLink();
        model_.correctedOn[pr.number].insert(model_.day);
        model_.correctedOn[p.orNumber].insert(model_.day);
        Receipt r = pr;
        r.number = p.orNumber;
        r.temporary = false;
        r.carries = pr.number;
        r.viaPosting = true;
        r.state = Receipt::Live;
        ++model_.nextOR;
        Receipt* src = model_.Find(pr.number);
        src->state = Receipt::Posted;
        src->carriedBy = r.number;
        *what = QStringLiteral("%1 posted to %2").arg(pr.number, r.number);
        model_.receipts.push_back(std::move(r));
        return true;
    }

    bool Cancel(const Op& op, QString* what) {
        const CorrectionClock clock(*this);
        std::vector<Receipt*> live;
        for (Receipt& r : model_.receipts)
            if (r.state == Receipt::Live && (options_.earlierDays || r.day == model_.day)) live.push_back(&r);
        if (live.empty()) {
            expect_ = Expect::Nothing;
            *what = QStringLiteral("nothing to cancel");
            return false;
        }
        Receipt& r = *live[Pick(op.a, live.size())];
        corrections::ReceiptCancellation::Posting p;
        p.action = corrections::ReceiptCancellation::Cancel;
        p.number = r.number;
        p.reason = QStringLiteral("Wrong payor");
        p.employeeCode = QStringLiteral("1001");
        p.supervisorID = QStringLiteral("2001");
        p.collectorID = QStringLiteral("1001");
        p.lines = corrections::ReceiptCancellation::LoadLines(session::Current().Db, r.number, r.typedPatientType);
        p.allowDebitCard = true;
        // As the window gives them: the server's time (the clock's) and the session's collection day.
        p.serverDate = rt::Now();
        p.collectionDate = desk_.Day(model_.day);
        // A deposit already spent from the card is not given back.
        const bool overdraws = r.debit > 0 && model_.CardBalance() - r.debit < 0;
        // A receipt whose fee is paid or on its way to the doctor is not cancelled.
        const bool feePaid = r.fee >= 0 && model_.fees[r.fee].paid != Fee::None;
        // Nor one a correction took a line or an item off, nor one whose points were spent.
        const bool pointsSpent = r.earned > 0 && model_.Points(r.earnCard) < r.earned;
        expect_ = feePaid || overdraws || r.corrected || pointsSpent ? Expect::Refuse : Expect::Succeed;
        VoucherLink(r, Link::NumberedCancel, Link::BatchedCancel, Link::BankedCancel);
        const corrections::CorrectionOutcome out = corrections::ReceiptCancellation::Post(p, desk_.Own());
        if (out.committed && feePaid) unexpected_ = QStringLiteral("%1 was cancelled though its fee is paid").arg(r.number);
        if (!out.committed) {
            *what = QStringLiteral("%1 not cancelled: %2").arg(r.number, out.error.Description);
            return false;
        }
        r.state = Receipt::Cancelled;
        r.cancelDay = model_.day;
        ClockLink();
        model_.correctedOn[r.number].insert(model_.day);
        if (r.redeemKind == QLatin1String("DL") && r.redeemed > 0) Reached(Link::DoctorPointsCancel);
        if (r.tender == Tender::DebitCard) Reached(Link::DebitCancel);
        *what = QStringLiteral("%1 cancelled").arg(r.number);
        if (overdraws) *what += QStringLiteral(" (its deposit was spent from the card)");
        // The PR it carried: opened again where it was applied, cancelled with it where posted.
        if (!r.carries.isEmpty()) {
            Receipt* pr = model_.Find(r.carries);
            pr->state = r.viaPosting ? Receipt::Cancelled : Receipt::Live;
            if (r.viaPosting) pr->cancelDay = model_.day;
            pr->carriedBy.clear();
        }
        return true;
    }

    static void CardPatient(entry::ReceiptSaveInput& in) {
        in.idNum = QStringLiteral("000110B");
        in.payor = QStringLiteral("TAN, WILLIAM G.");
        in.patientHospnum = QStringLiteral("000110");
    }

    // A deposit onto DC-000110 in cash, 500.00 more handed over; `earn` points onto card 000102
    // the cashier names for it (a deposit earns what it is given: no bill, no admission).
    bool Deposit(const Op& op, QString* what, Cents earn = 0) {
        Receipt r;
        r.number = NextNumber(false);
        r.day = model_.day;
        const Cents amount = kDepositAmounts[op.a % std::size(kDepositAmounts)];
        entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
        CardPatient(in);
        in.paymentCodeText = QStringLiteral("DEPOSIT");
        in.transCode = QStringLiteral("DE");
        entry::PaymentLine l;
        l.Code = QStringLiteral("DE");
        l.Description = QStringLiteral("DEPOSIT");
        l.Amount = l.Net = rt::Currency::FromCents(amount);
        l.RefNo = QStringLiteral("3");
        in.lines = {l};
        in.totalAmount = in.cashAmount = rt::ReadBox(Amount(amount));
        in.cashTendered = rt::ReadBox(Amount(amount + 50000));
        in.debitDepositMade = true;
        in.debitMovement = entry::ReceiptSaveInput::DebitMovement{QStringLiteral("DE"), QStringLiteral("DC-000110"),
                                                                  rt::Currency::FromCents(amount + 50000)};
        r.amount = r.cash = amount;
        r.debit = amount;
        r.debitSign = 1;
        r.tendered = true;
        r.change = 50000;
        if (earn > 0) {
            in.loyaltyBase = rt::Currency::FromCents(earn);
            in.loyaltyCardNumber = QStringLiteral("000102");
            entry::AskLoyaltyQuestions(in, Questions());
            if (in.loyaltyBase.Cents() != earn || in.loyaltyCardNumber != QLatin1String("000102"))
                unexpected_ = QStringLiteral("%1 was to earn %2 points onto 000102: %3 onto '%4'")
                                  .arg(r.number, Amount(earn), Amount(in.loyaltyBase.Cents()), in.loyaltyCardNumber);
            r.earnCard = QStringLiteral("000102");
            r.earned = earn;
            Reached(Link::DepositEarn);
        }
        const auto result = Save(in, false);
        return Saved(result, r, in, what);
    }

    // A typed line paid from DC-000110, cash typed with 69.50 more tendered: the card pays.
    bool PayFromCard(const Op& op, QString* what) {
        Receipt r;
        r.number = NextNumber(false);
        r.day = model_.day;
        const Cents amount = kCardPayments[op.a % std::size(kCardPayments)];
        entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
        CardPatient(in);
        in.lines = {CertificateLine(amount)};
        in.totalAmount = in.cashAmount = rt::ReadBox(Amount(amount));
        in.cashTendered = rt::ReadBox(Amount(amount + 6950));
        in.debitDepositMade = true;
        in.debitMovement = entry::ReceiptSaveInput::DebitMovement{QStringLiteral("PY"), QStringLiteral("DC-000110"),
                                                                  rt::Currency::FromCents(-(amount + 6950))};
        r.amount = amount;
        r.debit = -amount;
        r.debitSign = -1;
        r.tender = Tender::DebitCard;
        const bool covered = model_.CardBalance() >= amount;
        expect_ = covered ? Expect::Succeed : Expect::Refuse;
        const auto result = Save(in, false);
        if (!covered) {
            if (result.status == entry::ReceiptSaveResult::Saved) {
                Saved(result, r, in, what);
                *what += QStringLiteral(" beyond the card's balance");
                return true;
            }
            *what = QStringLiteral("refused: the card holds %1").arg(Amount(model_.CardBalance()));
            return false;
        }
        return Saved(result, r, in, what);
    }

    bool NextDay(QString* what) {
        if (model_.day >= kLastDay) {
            expect_ = Expect::Nothing;
            *what = QStringLiteral("the last day");
            return false;
        }
        // The day left reads from now on as the model says it stood when it was left.
        model_.closed[model_.day] = model_.Expected(model_.day);
        model_.reportsClosed[model_.day] = model_.ExpectedReports(model_.day);
        ++model_.day;
        // The program's clock goes on with the cashier: what it dates (a cancellation) is the new day's.
        rt::PlayClockOn(desk_.Day(model_.day));
        model_.clockOffset = 0;
        model_.shift = desk_.shift = session::Current().ShiftNum = QStringLiteral("1");
        *what = QStringLiteral("day %1 (%2)").arg(model_.day).arg(desk_.Day(model_.day).toString(QStringLiteral("MM/dd/yyyy")));
        return true;
    }

    // The cashier's clock on another day than the collection day (op.a % 3): on the day before
    // (a collection day set ahead in the evening), on the day after (the shift going on past
    // midnight), or back on it. Nothing the program writes for the day is dated by the clock.
    bool MoveClock(const Op& op, QString* what) {
        static const int offsets[] = {-1, 1, 0};
        model_.clockOffset = offsets[op.a % 3];
        rt::PlayClockOn(desk_.Day(model_.day).addDays(model_.clockOffset));
        *what = QStringLiteral("the clock on %1, the collection day %2")
                    .arg(Date(rt::Today()), Date(desk_.Day(model_.day)));
        return true;
    }
    // A correction made with the clock apart from the collection day.
    void ClockLink() {
        if (!options_.clockDatedRecords) return;
        if (model_.clockOffset < 0) Reached(Link::ClockBefore);
        if (model_.clockOffset > 0) Reached(Link::ClockAfter);
    }
    // While the records of corrections dated by the clock are held out, a correction is made
    // with the clock back on the collection day, and set apart again after it.
    struct CorrectionClock {
        explicit CorrectionClock(Run& run) : run_(run) {
            if (!run_.options_.clockDatedRecords && run_.model_.clockOffset != 0) rt::PlayClockOn(run_.desk_.Day(run_.model_.day));
        }
        ~CorrectionClock() { rt::PlayClockOn(run_.desk_.Day(run_.model_.day).addDays(run_.model_.clockOffset)); }
        Run& run_;
    };

    // D002's withholding rate in the doctors' master changed (op.a % 2: 10 %, else 15 %): the
    // fees collected from now on are withheld at it; those collected before keep their own.
    bool ChangeRate(const Op& op, QString* what) {
        const int rate = op.a % 2 ? 10 : 15;
        db::Connection save = desk_.Own();
        save.Execute(QStringLiteral("update build_file..tbCoDoctor set WithHoldingTax = %1 where DoctorID = 'D002'").arg(rate));
        model_.d002Rate = rate;
        *what = QStringLiteral("D002 withholds %1 %").arg(rate);
        return true;
    }

    // The cashier's other shift of the same day: the receipts from now on are taken in it.
    bool NextShift(QString* what) {
        model_.shift = desk_.shift = session::Current().ShiftNum = model_.shift == QLatin1String("1") ? QStringLiteral("2")
                                                                                                      : QStringLiteral("1");
        *what = QStringLiteral("shift %1").arg(model_.shift);
        return true;
    }

    // The cash register of each of the cashier's shifts of the day, as its window computes and
    // saves it: the shift's summary into the boxes, then its save. A shift without receipts is
    // computed to nothing and not saved; one whose totals are nothing is refused ("There is no
    // Data to save."). The demo's day holds the demo's own receipts: the days after it only.
    bool SaveRegisters(QString* what) {
        if (model_.day == 0) {
            expect_ = Expect::Nothing;
            *what = QStringLiteral("the demo's day");
            return false;
        }
        QStringList done;
        int saved = 0, refused = 0;
        for (const QString& shift : {QStringLiteral("1"), QStringLiteral("2")}) {
            const DaySummary want = model_.Expected(model_.day, shift);
            const reportwin::RegisterKey key{Date(desk_.Day(model_.day)), QStringLiteral("1001"), shift};
            db::Recordset rs = session::Current().Db.Execute(reportwin::RegisterSummaryCommand(key));
            if (rs.Eof()) {
                rs.Close();
                if (want.receipts) unexpected_ = QStringLiteral("shift %1's register computes nothing; %2").arg(shift, want.Text());
                continue;
            }
            DaySummary got;
            reportwin::RegisterBoxes boxes;
            auto box = [&](int i, const char* column, Cents* into) {
                *into = ToCents(rs.Number(QString::fromLatin1(column)));
                boxes[std::size_t(i)] = Amount(*into);
            };
            box(0, "Printed", &got.printed);
            box(1, "Manual", &got.manual);
            box(3, "CashAmount", &got.cash);
            box(4, "CheckAmount", &got.check);
            box(5, "CardAmount", &got.card);
            box(25, "DebitCardAmount", &got.debitCard);
            got.amount = got.printed + got.manual;
            got.receipts = int(rs.Number(QStringLiteral("Receipts")));
            got.printedFrom = rs.Text(QStringLiteral("PrintedReceiptB")).trimmed().toUpper();
            got.printedTo = rs.Text(QStringLiteral("PrintedReceipt")).trimmed().toUpper();
            got.manualFrom = rs.Text(QStringLiteral("ManualReceiptB")).trimmed().toUpper();
            got.manualTo = rs.Text(QStringLiteral("ManualReceipt")).trimmed().toUpper();
            rs.Close();
            boxes[2] = Amount(reportwin::TotalA(boxes).Cents());
            boxes[6] = Amount(reportwin::TotalB(boxes).Cents());
            if (!(got == want))
                unexpected_ = QStringLiteral("shift %1's register computes %2; its receipts %3").arg(shift, got.Text(), want.Text());
            const bool nothing = want.amount == 0 || want.cash + want.check + want.card + want.debitCard == 0;
            if (const auto refusal = reportwin::CheckRegister(boxes)) {
                if (!nothing) unexpected_ = QStringLiteral("shift %1's register was refused: %2").arg(shift, refusal->message);
                ++refused;
                continue;
            }
            if (nothing) unexpected_ = QStringLiteral("shift %1's register of nothing was taken: %2").arg(shift, got.Text());
            db::Connection save = desk_.Own();
            db::Transaction t(save);
            save.Execute(reportwin::SaveCashRegisterCommand(key, boxes, got.printedFrom + QStringLiteral(" - ") + got.printedTo,
                                                            got.manualFrom + QStringLiteral(" - ") + got.manualTo,
                                                            QStringLiteral("1001")));
            t.Commit();
            model_.registers[{model_.day, shift}] = want;
            done << QStringLiteral("shift %1 %2").arg(shift, Amount(want.amount));
            ++saved;
        }
        if (saved == 0) {
            expect_ = refused ? Expect::Refuse : Expect::Nothing;
            *what = refused ? QStringLiteral("no register to save") : QStringLiteral("no receipts");
            return false;
        }
        if (saved == 2) Reached(Link::RegisterShifts);
        *what = QStringLiteral("registers saved: ") + done.join(QStringLiteral(", "));
        return true;
    }

    // A petty-cash voucher paid out to a payee of the "Others" kind: a laboratory line of one of
    // the amounts, an X-ray line of 520.00 beside it (op.b odd), a commission of 100.00 (op.b % 3
    // == 2) off the gross: saved as the petty-cash window saves it, on the collection day.
    bool SavePettyCash(const Op& op, QString* what) {
        pettycash::Voucher v;
        v.payeeType = QStringLiteral("T");
        v.payeeName = QStringLiteral("WATER REFILL");
        v.number = QStringLiteral("PC-1%1").arg(int(model_.petty.size()) + 1, 5, 10, QLatin1Char('0'));
        const Cents first = kPettyAmounts[op.a % std::size(kPettyAmounts)];
        v.lines = {{QStringLiteral("LB"), QStringLiteral("CBC"), Amount(first), QString(), true, true}};
        Cents gross = first;
        if (op.b % 2) {
            v.lines.push_back({QStringLiteral("XR"), QStringLiteral("CXR-PA"), Amount(kPettySecond), QString(), true, true});
            gross += kPettySecond;
        }
        const Cents commission = op.b % 3 == 2 ? kPettyCommission : 0;
        v.commission = Amount(commission);
        const Cents withheld = op.b / 7 % 2 == 1 ? kPettyWithheld : 0;
        if (withheld) v.withholding = Amount(withheld);
        v.employee = QStringLiteral("1001");
        v.shift = model_.shift;
        v.collectionDate = desk_.Day(model_.day);
        db::Connection save = desk_.Own();
        db::Connection lookups = session::Current().Db;
        const pettycash::SaveResult result = pettycash::Save(save, lookups, v);
        if (result.status != pettycash::SaveResult::Saved) {
            *what = QStringLiteral("not saved: ") + result.message + result.error.Info().Description;
            return false;
        }
        // The net: the gross less the commission and the tax withheld.
        const Cents net = gross - commission - withheld;
        model_.petty.push_back({v.number, model_.day, gross, net});
        if (model_.clockOffset != 0) Reached(Link::PettyClockApart);
        if (withheld) Reached(Link::PettyWithheld);
        *what = QStringLiteral("%1 saved, gross %2, net %3").arg(v.number, Amount(gross), Amount(net));
        return true;
    }

public:
    bool paidTwice_ = false;

private:
    static QString Date(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

    // D002's 500.00 professional fee line for out-patient 000103B.
    static entry::PaymentLine FeeLine() {
        entry::PaymentLine l;
        l.Reference = QStringLiteral("000103B");
        l.Code = QStringLiteral("FP");
        l.Description = QStringLiteral("PROFESSIONAL FEE - DR. O'BRIEN, PATRICK");
        l.Amount = l.Net = rt::Currency::FromCents(kFee);
        l.ItemID = QStringLiteral("D002");
        l.IDNum = QStringLiteral("000103B");
        return l;
    }

    // An OR of D002's 500.00 professional fee for out-patient 000103B.
    bool SaveFee(const Op& op, bool temporary, QString* what) {
        Receipt r;
        r.temporary = temporary;
        r.number = NextNumber(temporary);
        r.day = model_.day;
        entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
        in.paymentCodeText = QStringLiteral("OPD-BILL");
        in.idNum = QStringLiteral("000103B");
        in.payor = QStringLiteral("REYES, MARIO P.");
        in.patientHospnum = QStringLiteral("000103");
        in.lines = {FeeLine()};
        SetTender(in, r, 50000, op.b);
        r.typedPatientType = QStringLiteral("O");
        r.fee = int(model_.fees.size());
        const auto result = Save(in, temporary);
        if (!Saved(result, r, in, what)) return false;
        model_.fees.push_back(Fee{r.number, model_.day, {}, Fee::None, false, model_.d002Rate});
        return true;
    }

    // The fees that hold a voucher.
    std::vector<Fee*> Numbered() {
        std::vector<Fee*> out;
        for (Fee& f : model_.fees)
            if (!f.voucher.isEmpty()) out.push_back(&f);
        return out;
    }

    // The refund window's save of one tagged line: the day's oldest fee still waiting is numbered.
    bool NumberFee(const Op& op, QString* what) {
        std::vector<Fee*> waiting;
        for (Fee& f : model_.fees)
            if (f.voucher.isEmpty() && model_.Payable(f)) waiting.push_back(&f);
        if (waiting.empty()) {
            expect_ = Expect::Nothing;
            *what = QStringLiteral("no fee waiting for a voucher");
            return false;
        }
        const int day = waiting[Pick(op.a, waiting.size())]->day;
        Fee* oldest = *std::find_if(waiting.begin(), waiting.end(), [&](const Fee* f) { return f->day == day; });
        db::Connection save = desk_.Own();
        QStringList numbers;
        try {
            numbers = doctors::SaveVoucherNumbers(save, {{Date(desk_.Day(day)), QStringLiteral("000103B"), QStringLiteral("D002")}},
                                                  Date(desk_.Day(model_.day)));
        } catch (const db::DbError& e) {
            unexpected_ = QStringLiteral("%1's waiting fee was refused a voucher: %2").arg(oldest->receipt, e.Info().Description);
            *what = unexpected_;
            return false;
        }
        // One new number, RF and eight digits, on the fee's own row.
        const QString number = numbers.value(0);
        static const QRegularExpression form(QStringLiteral("^RF\\d{8}$"));
        if (numbers.size() != 1 || !form.match(number).hasMatch()) {
            unexpected_ = QStringLiteral("%1's waiting fee was numbered {%2}").arg(oldest->receipt, numbers.join(u' '));
            *what = unexpected_;
            return false;
        }
        if (!model_.vouchersUsed.insert(number).second) unexpected_ = QStringLiteral("voucher %1 was given again").arg(number);
        const QString numbered = Desk::Scalar(QStringLiteral("select isnull(max(f.RefNum), '') from billing..tbBillRefundVoucher v join "
                                                             "billing..tbCashDoctorFee f on f.FeeID = v.FeeID where v.VoucherNum = '%1' "
                                                             "and v.RecallDate is null").arg(number)).trimmed().toUpper();
        if (!model_.FeeReceipts(*oldest).contains(numbered))
            unexpected_ = QStringLiteral("voucher %1 numbers %2's fee, %3's waited").arg(number, numbered, oldest->receipt);
        oldest->voucher = number;
        if (oldest->rate != model_.d002Rate) Reached(Link::RateVoucher);
        if (const Receipt* paid = model_.Find(oldest->receipt); paid && paid->redeemKind == QLatin1String("DL") && paid->redeemed > 0)
            Reached(Link::DoctorFeeVoucher);
        *what = QStringLiteral("%1 numbered for %2's fee").arg(number, oldest->receipt);
        return true;
    }

    // The range dialog's release or recall of one voucher, in its transaction.
    bool ReleaseOrRecall(const Op& op, bool release, QString* what) {
        const std::vector<Fee*> numbered = Numbered();
        if (numbered.empty()) {
            expect_ = Expect::Nothing;
            *what = QStringLiteral("no voucher");
            return false;
        }
        Fee& f = *numbered[Pick(op.a, numbered.size())];
        const QString v = f.voucher;
        // A release pays an owed fee not paid yet; a recall takes back a voucher not paid yet,
        // whether its fee is still owed or not (a fee no longer owed keeps its voucher until
        // recalled: it pays nobody).
        const bool expected = release ? model_.Payable(f) : f.paid == Fee::None;
        expect_ = expected ? Expect::Succeed : Expect::Refuse;
        if (f.paid == Fee::None && !model_.Owed(f)) Reached(release ? Link::VoidRelease : Link::VoidRecall);
        bool done = false;
        QString refusal;
        try {
            db::Connection save = desk_.Own();
            db::Transaction transaction(save);
            db::Recordset rs = save.Execute(release ? doctors::ReleaseVoucherText(v, v, Date(desk_.Day(model_.day)))
                                                    : doctors::RecallVoucherText(v, v));
            done = rs.IsOpen() && !rs.Eof() && rs.Integer(QStringLiteral("Changed")) == 1;
            rs.Close();
            transaction.Commit();
        } catch (const db::DbError& e) {
            refusal = e.Info().Description;
        }
        const QString verb = release ? QStringLiteral("released") : QStringLiteral("recalled");
        if (done != expected)
            unexpected_ = QStringLiteral("%1 (%2's fee) was %3%4").arg(v, f.receipt, done ? QString() : QStringLiteral("not "), verb);
        // What it writes: the voucher dated released, or recalled (no longer numbering the fee);
        // a refused one unchanged.
        const int releasedRows = Desk::Scalar(QStringLiteral("select count(*) from billing..tbBillRefundVoucher where VoucherNum = '%1' "
                                                             "and RecallDate is null and ReleaseDate is not null").arg(v)).toInt();
        const int openRows = Desk::Scalar(QStringLiteral("select count(*) from billing..tbBillRefundVoucher where VoucherNum = '%1' "
                                                         "and RecallDate is null").arg(v)).toInt();
        const int wantOpen = done && !release ? 0 : 1;
        const int wantReleased = (done && release) || f.paid == Fee::Released ? 1 : 0;
        if (unexpected_.isEmpty() && (openRows != wantOpen || releasedRows != wantReleased))
            unexpected_ = QStringLiteral("%1 reads %2 voucher rows not recalled, %3 released; the model %4 and %5")
                              .arg(v).arg(openRows).arg(releasedRows).arg(wantOpen).arg(wantReleased);
        if (!done) {
            *what = QStringLiteral("%1 not %2: %3").arg(v, verb, refusal);
            return false;
        }
        if (release)
            f.paid = Fee::Released;
        else
            f.voucher.clear();
        *what = QStringLiteral("%1 %2").arg(v, verb);
        return true;
    }

    // One voucher posted in a DV batch of its own number.
    bool Batch(const Op& op, QString* what) {
        const std::vector<Fee*> numbered = Numbered();
        if (numbered.empty()) {
            expect_ = Expect::Nothing;
            *what = QStringLiteral("no voucher");
            return false;
        }
        Fee& f = *numbered[Pick(op.a, numbered.size())];
        const QString batch = QStringLiteral("202612%1").arg(++model_.batches, 4, 10, QLatin1Char('0'));
        const bool expected = model_.Payable(f);
        expect_ = expected ? Expect::Succeed : Expect::Refuse;
        bool done = false;
        QString refusal;
        try {
            // The voucher's amounts as the batch window shows them from its look-up.
            db::Recordset rs = session::Current().Db.Execute(QStringLiteral("sp_Search_Voucher '1','%1'").arg(f.voucher));
            const double refund = rs.Eof() ? 0 : rs.Number(QStringLiteral("RefundAmount"));
            const double tax = rs.Eof() ? 0 : rs.Number(QStringLiteral("WTaxAmount"));
            const double taxRate = rs.Eof() ? 0 : rs.Number(QStringLiteral("WTaxRate"));
            const double vatRate = rs.Eof() ? 0 : rs.Number(QStringLiteral("VatRate"));
            rs.Close();
            if (ToCents(refund) != f.Figures().net || ToCents(tax) != f.Figures().withheld)
                unexpected_ = QStringLiteral("%1 shows a refund of %2, %3 withheld; %4 and %5 worked by hand (%6 %)")
                                  .arg(f.voucher, Amount(ToCents(refund)), Amount(ToCents(tax)), Amount(f.Figures().net),
                                       Amount(f.Figures().withheld))
                                  .arg(f.rate);
            // The rates as the window shows them from the look-up: saved on the batch's row.
            db::Connection save = desk_.Own();
            doctors::SaveRefundVoucherBatch(save, {{f.voucher, QString(), QStringLiteral("D002"), QStringLiteral("000103B"),
                                                    QString(), refund, tax, taxRate, vatRate, Date(desk_.Day(model_.day))}},
                                            batch);
            done = true;
        } catch (const db::DbError& e) {
            refusal = e.Info().Description;
        }
        if (done != expected)
            unexpected_ = QStringLiteral("%1 (%2's fee) was %3posted in DV batch %4")
                              .arg(f.voucher, f.receipt, done ? QString() : QStringLiteral("not "), batch);
        if (!done) {
            *what = QStringLiteral("%1 not batched: %2").arg(f.voucher, refusal);
            return false;
        }
        f.paid = Fee::Batched;
        if (f.rate != model_.d002Rate) Reached(Link::RateBatch);
        *what = QStringLiteral("%1 posted in DV batch %2").arg(f.voucher, batch);
        return true;
    }

    // The bank copy of the vouchers of the run's days: every voucher of a fee still payable.
    bool CopyToBank(QString* what) {
        std::set<QString> expected;
        for (const Fee& f : model_.fees) {
            if (!f.voucher.isEmpty() && model_.Payable(f)) expected.insert(f.voucher);
            if (!f.voucher.isEmpty() && f.paid == Fee::None && !model_.Owed(f)) Reached(Link::VoidBankCopy);
        }
        db::Connection save = desk_.Own();
        const QString today = Date(desk_.Day(model_.day));
        const doctors::BankCopyResult copy = doctors::SaveBankCopy(save, Date(desk_.Day(0)), today, today);
        std::set<QString> paid;
        for (const doctors::BankCopyDoctor& d : copy.doctors)
            if (d.skipped.isEmpty())
                for (const QString& v : d.vouchers) paid.insert(v.trimmed().toUpper());
        if (paid != expected) {
            QStringList got(paid.begin(), paid.end()), want(expected.begin(), expected.end());
            unexpected_ = QStringLiteral("the bank copy paid {%1}, payable {%2}").arg(got.join(u' '), want.join(u' '));
        }
        for (Fee& f : model_.fees)
            if (paid.count(f.voucher)) f.paid = Fee::Banked;
        if (paid.size() >= 2 && paid == expected) Reached(Link::BankCopyTwo);
        *what = QStringLiteral("bank copy of %1 vouchers").arg(paid.size());
        return true;
    }

    // The DV upload of the run's days under the run's one batch, its earlier rows replaced (a
    // period uploaded under one batch is refused under another): every fee still payable, with
    // a voucher or without, and those the batch held.
    bool Upload(QString* what) {
        std::set<QString> expected;
        for (const Fee& f : model_.fees)
            if (model_.Payable(f) || f.paid == Fee::Uploaded) expected.insert(f.receipt);
        // Nothing payable: the upload writes nothing and says so (no rows, no error).
        expect_ = expected.empty() ? Expect::Refuse : Expect::Succeed;
        doctors::BankReportChoice choice;
        choice.from = desk_.Day(0);
        choice.to = desk_.Day(model_.day);
        choice.taxOption = QStringLiteral("W");
        choice.dv = {QStringLiteral("2026"), QStringLiteral("11"), QStringLiteral("0001")};
        db::Connection save = desk_.Own();
        long count = 0;
        try {
            count = doctors::UploadDoctorsReport(save, choice, true);
        } catch (const db::DbError& e) {
            unexpected_ = QStringLiteral("the upload was refused: ") + e.Info().Description;
            *what = QStringLiteral("not uploaded: ") + e.Info().Description;
            return false;
        }
        const int rows = Desk::Scalar(QStringLiteral("select count(*) from billing..tbDoctorsReportUB where Batch = '%1'")
                                          .arg(choice.dv.Number())).toInt();
        if (count != long(expected.size()) || rows != int(expected.size()))
            unexpected_ = QStringLiteral("the upload says %1 fees and holds %2 rows; %3 payable").arg(count).arg(rows).arg(expected.size());
        if (expected.empty()) {
            *what = QStringLiteral("nothing to upload");
            return false;
        }
        std::set<QString> uploaded;
        db::Recordset rs = session::Current().Db.Execute(
            QStringLiteral("select RefNum from billing..tbDoctorsReportUB where Batch = '%1'").arg(choice.dv.Number()));
        for (; !rs.Eof(); rs.MoveNext()) {
            // A fee taken on a PR counts under the PR, whichever of the two the upload names.
            QString n = rs.Text(QStringLiteral("RefNum")).trimmed().toUpper();
            for (const Fee& f : model_.fees)
                if (model_.FeeReceipts(f).contains(n)) n = f.receipt;
            uploaded.insert(n);
        }
        rs.Close();
        if (uploaded != expected) {
            QStringList got(uploaded.begin(), uploaded.end()), want(expected.begin(), expected.end());
            unexpected_ = QStringLiteral("the upload took {%1}, payable {%2}").arg(got.join(u' '), want.join(u' '));
        }
        for (Fee& f : model_.fees)
            if (uploaded.count(f.receipt)) f.paid = Fee::Uploaded;
        model_.uploadDay = model_.day;
        *what = QStringLiteral("DV upload %1 of %2 fees").arg(choice.dv.Number()).arg(uploaded.size());
        return true;
    }

    // A live OR of the day (paid in cash, or by any tender) paying an assessment and one of its
    // items not yet taken back, as op.a and op.b choose them; false when there is none.
    bool PickDayItem(const Op& op, bool anyTender, Receipt** receipt, int* item) {
        std::vector<Receipt*> candidates;
        for (Receipt& r : model_.receipts)
            if (r.state == Receipt::Live && !r.temporary && r.slip >= 0 && !r.slipTyped && r.day == model_.day &&
                (anyTender || r.tender == Tender::Cash) &&
                r.adjusted.size() < Slips()[r.slip].items.size())
                candidates.push_back(&r);
        if (candidates.empty()) return false;
        Receipt& r = *candidates[Pick(op.a, candidates.size())];
        std::vector<int> items;
        for (int i = 0; i < int(Slips()[r.slip].items.size()); ++i)
            if (!r.adjusted.count(i)) items.push_back(i);
        *receipt = &r;
        *item = items[op.b % items.size()];
        return true;
    }

    // The refund window's posting of one item of an assessment: the item is revoked, the OR and
    // its tender are down by the item's net. The cashier's own ORs of the day only.
    bool RefundItem(const Op& op, QString* what) {
        const CorrectionClock clock(*this);
        Receipt* picked = nullptr;
        int item = 0;
        if (!PickDayItem(op, true, &picked, &item)) {
            expect_ = Expect::Nothing;
            *what = QStringLiteral("no item to refund");
            return false;
        }
        Receipt& r = *picked;
        const QString assessID = desk_.AssessID(r.slip, item);
        db::Recordset rs = session::Current().Db.Execute(
            QStringLiteral("billing..spCash_SearchReceiptDetails '1','%1','%2'").arg(r.number, assessID));
        if (rs.Eof()) {
            rs.Close();
            unexpected_ = QStringLiteral("%1 offers no refund of %2, which it pays").arg(r.number, assessID);
            *what = unexpected_;
            return false;
        }
        auto text = [&rs](const char* c) { return rs.Text(QString::fromLatin1(c)); };
        auto amount = [&rs](const char* c) {
            return QLocale(QLocale::English, QLocale::UnitedStates).toString(rs.Number(QString::fromLatin1(c)), 'f', 2);
        };
        const corrections::RefundItemLine line{text("ChargeSlip"), text("ExamName"), amount("Amount"), amount("DiscountAmount"),
                                               amount("NetAmount"), text("AssessID"), text("RevenueID"), text("ItemID"),
                                               text("DiscountType"), text("IDNum"), amount("Quantity"), text("SourceID"),
                                               text("RequestDocID"), text("ReferenceCode"), text("LocationID")};
        rs.Close();
        corrections::ItemRefund::Posting p;
        p.number = r.number;
        p.payor = r.payor;
        p.payMode = SharedMain().GetPayMentMode(r.number);
        p.employeeCode = QStringLiteral("1001");
        p.collectionDate = desk_.Day(model_.day);
        p.lines = {line};
        const corrections::CorrectionOutcome out = corrections::ItemRefund::Post(p, desk_.Own());
        if (!out.committed) {
            unexpected_ = QStringLiteral("%1's item %2 was not refunded: %3").arg(r.number, assessID, out.error.Description);
            *what = unexpected_;
            return false;
        }
        const Cents net = Slips()[r.slip].items[item].amount;
        if (r.viaPosting) Reached(Link::PostedRefund);
        ClockLink();
        if (model_.clockOffset != 0) Reached(Link::ClockRefund);
        model_.correctedOn[r.number].insert(model_.day);
        if (r.card) Reached(Link::CardRefund);
        r.adjusted.insert(item);
        r.TakeItem(item);
        r.corrected = true;
        r.amount -= net;
        // The refund comes off the receipt's one tender, a check's handed out in cash (the check
        // stays what was received); cash given back is change on a receipt whose tendered cash
        // was typed.
        (r.card ? r.card : r.cash) -= net;
        if (!r.check && !r.card && r.tendered) r.changeBack += net;
        model_.revoked.insert({r.slip, item});
        *what = QStringLiteral("%1 refunded %2 %3").arg(r.number, QLatin1String(Slips()[r.slip].items[item].code), Amount(net));
        return true;
    }

    // The credit memo window's return of one item of an assessment, its whole quantity: the
    // item is revoked; its money goes back on the credit memo, so the OR and the day's cash
    // stay as the drawer took them.
    bool ReturnItem(const Op& op, QString* what) {
        const CorrectionClock clock(*this);
        Receipt* picked = nullptr;
        int item = 0;
        if (!PickDayItem(op, false, &picked, &item)) {
            expect_ = Expect::Nothing;
            *what = QStringLiteral("no item to return");
            return false;
        }
        Receipt& r = *picked;
        const Item& it = Slips()[r.slip].items[item];
        QStringList row;
        db::Recordset rs = session::Current().Db.Execute(QStringLiteral("Billing..spCash_ORDetailCredit '%1', ''").arg(r.number));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QStringList line = creditmemo::ReturnLineOf(rs);
            if (line.value(4).trimmed().compare(QLatin1String(it.code), Qt::CaseInsensitive) == 0) row = line;
        }
        rs.Close();
        if (row.isEmpty()) {
            unexpected_ = QStringLiteral("%1 offers no return of %2, which it pays").arg(r.number, QLatin1String(it.code));
            *what = unexpected_;
            return false;
        }
        // The whole quantity at the whole amount, no discount.
        const QString whole = QString::number(double(it.amount) / 100.0, 'f', 2);
        row[7] = QString::number(it.quantity);
        row[8] = whole;
        row[9] = QStringLiteral("0.00");
        row[10] = whole;
        creditmemo::CreditMemoInput in;
        in.number = r.number;
        in.orMode = true;
        in.collectorID = QStringLiteral("1001");
        in.collectorName = QStringLiteral("DELA CRUZ, MARIA");
        in.shiftText = QStringLiteral("6:00 AM - 2:00 PM");
        in.shiftNumber = QStringLiteral("1");
        in.rows = {row};
        creditmemo::CreditMemoProcessing::Posting p;
        p.input = in;
        p.rows = creditmemo::CreditMemoProcessing::RowsToPost(in, true, 1);
        p.employeeCode = QStringLiteral("1001");
        p.collectionDate = desk_.Day(model_.day);
        p.currentShift = QStringLiteral("1");
        p.serverDate = rt::Now();
        p.revenueLocation = [](const QString& revenue) { return revenue == QLatin1String("PH") ? QStringLiteral("PHA") : QString(); };
        const creditmemo::CreditMemoProcessing::Outcome out = creditmemo::CreditMemoProcessing::Post(p, desk_.Own());
        if (!out.committed) {
            unexpected_ = QStringLiteral("%1's %2 was not returned: %3").arg(r.number, QLatin1String(it.code), out.error.Description);
            *what = unexpected_;
            return false;
        }
        if (r.viaPosting) Reached(Link::PostedMemo);
        ClockLink();
        model_.correctedOn[r.number].insert(model_.day);
        r.adjusted.insert(item);
        r.returned.insert(item);
        r.TakeItem(item);
        r.corrected = true;
        model_.revoked.insert({r.slip, item});
        model_.creditMemos.push_back({r.number, it.amount});
        *what = QStringLiteral("%1 returned %2 %3 on %4").arg(r.number, QLatin1String(it.code), Amount(it.amount), out.document);
        return true;
    }

    // The link a correction of receipt `r` reaches by the voucher of its fee, if it has one.
    void VoucherLink(const Receipt& r, Link numbered, Link batched, Link banked) {
        if (r.fee < 0 || model_.fees[r.fee].voucher.isEmpty()) return;
        switch (model_.fees[r.fee].paid) {
        case Fee::None: Reached(numbered); break;
        case Fee::Batched: Reached(batched); break;
        case Fee::Banked: Reached(banked); break;
        default: break;
        }
    }

    // What a step did that the model refuses, or "".
    QString unexpected_;
public:
    // What the model says of the step being run: it has nothing to do it on (no program call),
    // the program must do it, or must refuse it.
    enum class Expect { Nothing, Succeed, Refuse };
    Expect expect_ = Expect::Succeed;

private:
    // The step saves in the manual series.
    bool manual_ = false;

private:
    // One line of a live OR taken back by Individual Adjustment: the receipt is down by the
    // line, an assessment's item waits for payment again, a bill's payment is owed again.
    bool Adjust(const Op& op, QString* what) {
        const CorrectionClock clock(*this);
        std::vector<Receipt*> live;
        for (Receipt& r : model_.receipts)
            if (r.state == Receipt::Live && !r.temporary && (options_.earlierDays || r.day == model_.day) &&
                (!r.slipTyped || !HeldOut::appliedAssessmentAdjustment) &&
                (options_.adjustAnyLine || (r.slip >= 0 && !r.viaPosting)))
                live.push_back(&r);
        if (live.empty()) {
            expect_ = Expect::Nothing;
            *what = QStringLiteral("nothing to adjust");
            return false;
        }
        Receipt& r = *live[Pick(op.a, live.size())];
        corrections::ItemAdjustment::Posting p;
        p.number = r.number;
        p.employeeCode = QStringLiteral("1001");
        p.supervisorID = QStringLiteral("2001");
        p.collectionDate = desk_.Day(model_.day);
        p.lines = corrections::ItemAdjustment::LoadLines(session::Current().Db, r.number);
        // The list against the model's own units: each one left, its code, what is left of it
        // and its quantity, in the receipt's order.
        const std::vector<const Receipt::Unit*> open = r.OpenUnits();
        {
            QStringList got, want;
            for (const corrections::AdjustmentLine& l : p.lines)
                got << QStringLiteral("%1 %2 x%3").arg(l.Cell(corrections::AdjustmentLine::ItemID).trimmed().toUpper(),
                                                       Amount(ToCents(l.Cell(corrections::AdjustmentLine::Amount).toDouble())),
                                                       QString::number(l.Cell(corrections::AdjustmentLine::Quantity).toDouble()));
            for (const Receipt::Unit* u : open)
                want << QStringLiteral("%1 %2 x%3").arg(u->item.toUpper(), Amount(u->net), QString::number(u->quantity));
            if (got != want) {
                unexpected_ = QStringLiteral("%1's adjustment list shows {%2}, what is left of its lines {%3}")
                                  .arg(r.number, got.join(QStringLiteral(", ")), want.join(QStringLiteral(", ")));
                *what = unexpected_;
                return false;
            }
        }
        if (open.empty()) {
            // Every line taken back already, or an over-deposit refund: the refund handed out
            // and its doctor's fee are no line of the receipt's (it is corrected by cancelling).
            expect_ = Expect::Refuse;
            *what = QStringLiteral("%1 lists no line to adjust").arg(r.number);
            return false;
        }
        const std::size_t chosen = std::size_t(op.b) % open.size();
        const Receipt::Unit unit = *open[chosen];
        corrections::AdjustmentLine& line = p.lines[chosen];
        line.tagged = true;
        const Cents amount = unit.net;
        const QString itemID = unit.item;
        const bool feePaid = r.fee >= 0 && model_.fees[r.fee].paid != Fee::None;
        // A deposit's line taken back takes it off the card: not below zero.
        const bool overdraws = r.debit > 0 && model_.CardBalance() - amount < 0;
        // A line is taken back by what is left of it, never beyond what the receipt holds (a
        // redemption's certificate line is more than the receipt).
        const bool beyond = amount > r.amount;
        expect_ = feePaid || overdraws || beyond ? Expect::Refuse : Expect::Succeed;
        if (unit.discounted) Reached(Link::DiscountedAdjust);
        if (r.fee >= 0 && unit.item.compare(QLatin1String("D002"), Qt::CaseInsensitive) == 0)
            VoucherLink(r, Link::NumberedAdjust, Link::BatchedAdjust, Link::BankedAdjust);
        const corrections::CorrectionOutcome out = corrections::ItemAdjustment::Post(p, desk_.Own());
        if (out.committed && feePaid) unexpected_ = QStringLiteral("%1's fee line was taken back though the fee is paid").arg(r.number);
        if (!out.committed) {
            *what = QStringLiteral("%1 not adjusted: %2").arg(r.number, out.error.Description);
            return false;
        }
        if (r.card) Reached(Link::CardAdjust);
        ClockLink();
        model_.correctedOn[r.number].insert(model_.day);
        *what = QStringLiteral("%1 adjusted: %2 %3").arg(r.number, itemID.isEmpty() ? QStringLiteral("line") : itemID, Amount(amount));
        if (r.fee >= 0) model_.fees[r.fee].givenBack = true;
        r.corrected = true;
        if (r.day < model_.day) model_.laterCorrections.push_back({model_.day, r.number, amount});
        r.amount -= amount;
        // The receipt's one tender is down by the line (a check's handed out in cash: the check
        // stays what was received); what a debit card paid goes back onto it.
        if (r.tender != Tender::DebitCard) (r.card ? r.card : r.cash) -= amount;
        if (r.tender != Tender::DebitCard && !r.check && !r.card && r.tendered) r.changeBack += amount;
        if (r.bill) r.bill -= amount;
        if (r.visit) r.visit -= amount;
        if (r.debit > 0) r.debit -= amount;
        if (r.debit < 0) r.debit += amount;  // what the card paid goes back onto it
        if (r.depositRefund) r.credit -= amount, r.refundFee -= amount;
        r.units[std::size_t(open[chosen] - r.units.data())].taken = true;
        if (unit.slipItem >= 0) r.adjusted.insert(unit.slipItem);
        if (unit.wholeSlip)
            for (int i = 0; i < int(Slips()[r.slip].items.size()); ++i) r.adjusted.insert(i);  // the assessment's typed line, whole
        return true;
    }

    Options options_;
    Desk desk_;
    Model model_;
};

}  // namespace

QString Name(OpKind kind) {
    static const char* const names[] = {"OR bill", "OR assessment", "OR typed", "PR bill", "PR assessment", "PR typed",
                                        "OR applying PR", "TR Posting", "cancel", "Individual Adjustment",
                                        "debit deposit", "debit payment", "next day", "OR doctor's fee",
                                        "voucher numbered", "voucher released", "voucher recalled", "DV batch",
                                        "bank copy", "DV upload", "item refund", "credit memo", "manual receipt",
                                        "over-deposit refund", "loyalty earning", "loyalty redemption", "PR doctor's fee",
                                        "bill loyalty", "company points", "clock apart", "doctor's rate", "next shift",
                                        "cash register", "petty cash"};
    return QString::fromLatin1(names[int(kind)]);
}

QString Describe(const Op& op) {
    static const char* const tenders[] = {"cash", "check", "card"};
    const QString name = Name(op.kind);
    switch (op.kind) {
    case OpKind::OrBill:
    case OpKind::PrBill:
        return QStringLiteral("%1 %2 by %3").arg(name, Amount(kBillAmounts[op.a % std::size(kBillAmounts)]),
                                                 QLatin1String(tenders[op.b % 3]));
    case OpKind::OrSlip:
    case OpKind::PrSlip:
        return QStringLiteral("%1 %2 by %3").arg(name, QLatin1String(Slips()[op.a % Slips().size()].number),
                                                 QLatin1String(tenders[op.b % 3]));
    case OpKind::Manual:
        return op.b % 2 ? QStringLiteral("%1 bill %2").arg(name, Amount(kBillAmounts[op.a % std::size(kBillAmounts)]))
                        : QStringLiteral("%1 typed").arg(name);
    case OpKind::DebitDeposit: return QStringLiteral("%1 %2").arg(name, Amount(kDepositAmounts[op.a % std::size(kDepositAmounts)]));
    case OpKind::DebitPayment: return QStringLiteral("%1 %2").arg(name, Amount(kCardPayments[op.a % std::size(kCardPayments)]));
    case OpKind::DepositRefund:
        return QStringLiteral("%1 %2%3").arg(name, Amount(kRefundAmounts[op.a % std::size(kRefundAmounts)]),
                                             op.b % 2 ? QStringLiteral(" with a fee of ") + Amount(kRefundFee) : QString());
    case OpKind::LoyaltyEarn: return QStringLiteral("%1 %2").arg(name, Amount(kEarnPoints[op.a % std::size(kEarnPoints)]));
    case OpKind::LoyaltyRedeem: {
        static const char* const cards[] = {"000102", "000101", "D001 (DL)", "D003 (DL)"};
        return QStringLiteral("%1 %2 from %3").arg(name, Amount(kRedeemPoints[op.a % std::size(kRedeemPoints)]),
                                                   QLatin1String(cards[op.b % 4]));
    }
    case OpKind::LoyaltyBill: {
        static const char* const kinds[] = {"24001's bill", "000103B's visit bill", "D002's fee, points redeemed",
                                            "a deposit earning", "24001's bill"};
        return QStringLiteral("%1: %2").arg(name, QLatin1String(kinds[op.b % 5]));
    }
    case OpKind::ClockApart: {
        static const char* const where[] = {"on the day before", "past midnight", "back on the collection day"};
        return QStringLiteral("%1 %2").arg(name, QLatin1String(where[op.a % 3]));
    }
    case OpKind::DoctorRate: return QStringLiteral("%1 %2 %").arg(name).arg(op.a % 2 ? 10 : 15);
    case OpKind::PettyCash: return QStringLiteral("%1 %2").arg(name, Amount(kPettyAmounts[op.a % std::size(kPettyAmounts)]));
    case OpKind::NextShift:
    case OpKind::Register:
    case OpKind::CompanyPoints:
    case OpKind::NextDay:
    case OpKind::BankCopy:
    case OpKind::DvUpload: return name;
    default:
        return op.a == -1  ? QStringLiteral("%1 of the newest").arg(name)
               : op.a < 0 ? QStringLiteral("%1 of the newest but %2").arg(name).arg(-op.a - 1)
                          : QStringLiteral("%1 #%2").arg(name).arg(op.a);
    }
}

OpSet AllOps() {
    return {OpKind::OrBill,  OpKind::OrSlip, OpKind::OrTyped, OpKind::PrBill,       OpKind::PrSlip,
            OpKind::PrTyped, OpKind::ApplyPR, OpKind::PostPR, OpKind::Cancel,      OpKind::Adjust,
            OpKind::DebitDeposit, OpKind::DebitPayment, OpKind::NextDay, OpKind::OrFee, OpKind::NumberFee,
            OpKind::ReleaseVoucher, OpKind::RecallVoucher, OpKind::DvBatch, OpKind::BankCopy, OpKind::DvUpload,
            OpKind::RefundItem, OpKind::CreditMemo, OpKind::Manual, OpKind::DepositRefund, OpKind::LoyaltyEarn,
            OpKind::LoyaltyRedeem, OpKind::PrFee, OpKind::LoyaltyBill, OpKind::CompanyPoints, OpKind::ClockApart,
            OpKind::DoctorRate, OpKind::NextShift, OpKind::Register, OpKind::PettyCash};
}

QStringList AllLinks() {
    QStringList out;
    for (const char* name : kLinkNames) out << QString::fromLatin1(name);
    return out;
}

bool ClockDatedLink(const QString& link) {
    return link == QLatin1String(kLinkNames[int(Link::ClockBefore)]) || link == QLatin1String(kLinkNames[int(Link::ClockAfter)]) ||
           link == QLatin1String(kLinkNames[int(Link::ClockRefund)]);
}

namespace {

// What follows on what a step made: the operations that work on it (a fee's voucher, the
// voucher's release, batch or bank copy, the upload; a PR applied or posted; a receipt
// corrected; a card spent).
const std::map<OpKind, std::vector<OpKind>>& Chains() {
    using K = OpKind;
    static const std::map<OpKind, std::vector<OpKind>> chains = {
        {K::OrFee, {K::NumberFee, K::NumberFee, K::NumberFee, K::NumberFee, K::DvUpload, K::Adjust, K::Cancel, K::OrFee}},
        {K::PrFee, {K::PostPR, K::ApplyPR, K::NumberFee, K::NumberFee}},
        {K::NumberFee, {K::ReleaseVoucher, K::RecallVoucher, K::DvBatch, K::DvBatch, K::RecallVoucher, K::BankCopy, K::Cancel, K::Adjust,
                        K::OrFee, K::BankCopy, K::DoctorRate, K::NumberFee, K::BankCopy}},
        {K::DoctorRate, {K::NumberFee, K::DvBatch, K::OrFee}},
        {K::ClockApart, {K::Cancel, K::Adjust, K::RefundItem, K::PostPR, K::OrSlip, K::PettyCash, K::DebitDeposit}},
        {K::NextShift, {K::OrTyped, K::OrBill, K::Manual, K::Register, K::Register, K::DebitPayment}},
        {K::Register, {K::NextShift, K::OrTyped, K::Cancel, K::NextDay}},
        {K::PettyCash, {K::ClockApart, K::PettyCash, K::NextDay}},
        {K::ReleaseVoucher, {K::RecallVoucher, K::Cancel, K::Adjust, K::BankCopy}},
        {K::RecallVoucher, {K::NumberFee, K::Cancel, K::Adjust}},
        {K::DvBatch, {K::Cancel, K::Adjust, K::DvUpload, K::BankCopy}},
        {K::BankCopy, {K::DvUpload, K::Cancel, K::RecallVoucher, K::Adjust}},
        {K::DvUpload, {K::Cancel, K::Adjust, K::NumberFee, K::OrFee}},
        {K::PrBill, {K::ApplyPR, K::PostPR}},
        {K::PrSlip, {K::ApplyPR, K::PostPR, K::PostPR}},
        {K::PrTyped, {K::ApplyPR, K::PostPR}},
        {K::ApplyPR, {K::Cancel, K::Adjust, K::NextDay}},
        {K::PostPR, {K::Cancel, K::Adjust, K::NumberFee, K::CreditMemo, K::CreditMemo, K::RefundItem}},
        {K::OrSlip, {K::RefundItem, K::CreditMemo, K::CreditMemo, K::Adjust, K::Cancel}},
        {K::RefundItem, {K::OrSlip, K::PrSlip, K::Cancel, K::RefundItem}},
        {K::CreditMemo, {K::OrSlip, K::Cancel, K::CreditMemo}},
        {K::OrBill, {K::Cancel, K::Adjust, K::NextDay}},
        {K::OrTyped, {K::Cancel, K::Adjust, K::Register, K::NextShift}},
        {K::Manual, {K::Cancel, K::Adjust}},
        {K::DebitDeposit, {K::DebitPayment, K::Cancel, K::Adjust}},
        {K::DebitPayment, {K::Cancel, K::Adjust, K::DebitDeposit, K::DebitPayment}},
        {K::LoyaltyEarn, {K::LoyaltyRedeem, K::Cancel, K::Adjust}},
        {K::LoyaltyRedeem, {K::Cancel, K::Adjust, K::LoyaltyEarn, K::LoyaltyBill}},
        {K::LoyaltyBill, {K::LoyaltyBill, K::LoyaltyBill, K::CompanyPoints, K::Cancel, K::Cancel, K::Adjust, K::NumberFee}},
        {K::CompanyPoints, {K::LoyaltyBill, K::CompanyPoints, K::Cancel}},
        {K::DepositRefund, {K::Cancel, K::DepositRefund, K::Adjust}},
        {K::Cancel, {K::NextDay, K::OrSlip, K::ApplyPR, K::BankCopy, K::RecallVoucher, K::CompanyPoints, K::LoyaltyBill,
                     K::LoyaltyBill}},
        {K::Adjust, {K::Cancel, K::NextDay, K::OrSlip, K::BankCopy, K::RecallVoucher}},
        {K::NextDay, {K::Cancel, K::Adjust, K::PostPR, K::ClockApart, K::NextShift, K::NextShift, K::OrTyped}},
    };
    return chains;
}

}  // namespace

std::vector<Op> Generate(std::uint64_t seed, int steps, const OpSet& ops) {
    std::mt19937_64 random(seed);
    std::vector<Op> out;
    for (int i = 0; i < steps; ++i) {
        Op op;
        // The whole-period steps (the bank copy pays every voucher waiting, the upload every fee)
        // are drawn a fifth as often as the others, so that fees wait for their vouchers; the
        // steps on what few receipts allow (a fee's voucher and what becomes of it, a credit
        // memo, a redemption) twice as often.
        static const std::set<OpKind> twice = {OpKind::OrFee,         OpKind::NumberFee, OpKind::ReleaseVoucher,
                                               OpKind::RecallVoucher, OpKind::DvBatch,   OpKind::CreditMemo,
                                               OpKind::LoyaltyRedeem, OpKind::LoyaltyBill, OpKind::NextShift,
                                               OpKind::Register};
        do op.kind = ops[random() % ops.size()];
        while (((op.kind == OpKind::BankCopy || op.kind == OpKind::DvUpload) && random() % 5 != 0) ||
               (!twice.count(op.kind) && random() % 2 != 0));
        op.a = int(random() % 12);
        op.b = int(random() % 12);
        // Three steps in five work on what the step before made, mostly on the newest of it;
        // four in five after a fee's step (the chain fee, voucher, batch or bank copy, upload).
        static const std::set<OpKind> feeSteps = {OpKind::OrFee, OpKind::PrFee, OpKind::NumberFee, OpKind::ReleaseVoucher,
                                                  OpKind::RecallVoucher, OpKind::DvBatch, OpKind::BankCopy};
        if (!out.empty() && random() % 5 < (feeSteps.count(out.back().kind) ? 4u : 3u)) {
            const auto chain = Chains().find(out.back().kind);
            if (chain != Chains().end()) {
                std::vector<OpKind> next;
                for (OpKind k : chain->second)
                    if (std::find(ops.begin(), ops.end(), k) != ops.end()) next.push_back(k);
                if (!next.empty()) {
                    op.kind = next[random() % next.size()];
                    static const std::set<OpKind> picking = {OpKind::ApplyPR, OpKind::PostPR, OpKind::Cancel, OpKind::Adjust,
                                                             OpKind::NumberFee, OpKind::ReleaseVoucher, OpKind::RecallVoucher,
                                                             OpKind::DvBatch, OpKind::RefundItem, OpKind::CreditMemo};
                    // The newest mostly, else one of the two made before it.
                    if (picking.count(op.kind) && random() % 4 != 0) op.a = random() % 3 == 0 ? -2 - int(random() % 2) : -1;
                }
            }
        }
        out.push_back(op);
    }
    return out;
}

RunResult Play(const std::vector<Op>& ops, const Options& options) {
    RunResult result;
    Run run(options);
    for (int i = 0; i < int(ops.size()); ++i) {
        QString what, raised;
        bool done = false;
        try {
            done = run.Step(ops[i], &what);
        } catch (const db::DbError& e) {
            raised = e.Info().Description;
        } catch (const std::exception& e) {
            raised = QString::fromLocal8Bit(e.what());
        }
        ++result.stepsRun;
        if (!raised.isEmpty()) what = QStringLiteral("raised: ") + raised;
        result.log << QStringLiteral("%1. %2: %3").arg(i + 1).arg(Describe(ops[i]), what);
        // The step against what the model said of it.
        QString judged;
        OpCount& count = result.counts[ops[i].kind];
        using Expect = Run::Expect;
        if (!raised.isEmpty())
            judged = QStringLiteral("the step raised: ") + raised;
        else if (run.expect_ == Expect::Nothing)
            ++count.idle;
        else if (done && run.expect_ == Expect::Refuse)
            judged = QStringLiteral("done, where the model refuses it");
        else if (!done && run.expect_ == Expect::Succeed)
            judged = QStringLiteral("refused, where the model says it must be done");
        else
            ++(done ? count.succeeded : count.refused);
        if (!done && run.expect_ != Expect::Nothing) ++result.refused;
        if (!judged.isEmpty()) judged += QStringLiteral(" (%1: %2)").arg(Describe(ops[i]), what);
        GroupedJudged() = std::size_t(i) + 1 >= ops.size();
        QString wrong = judged.isEmpty() ? run.Check() : judged;
        GroupedJudged() = true;
        if (wrong.isEmpty() && run.expect_ != Expect::Nothing)
            for (Link l : run.links_) ++result.links[QString::fromLatin1(kLinkNames[int(l)])];
        if (judged.isEmpty() && run.paidTwice_) wrong += QStringLiteral(" an assessment was paid twice");
        if (!wrong.isEmpty()) {
            result.violation = Violation{i, wrong};
            return result;
        }
    }
    return result;
}

// A violation's kind: its text without the figures and numbers that change as steps are left
// out ("card 000102 holds -200.00 points" and "card 000102 holds -5.00 points" are one kind).
QString KindOf(const QString& violation) {
    static const QRegularExpression figures(QStringLiteral("[0-9][0-9,.]*"));
    QString kind = violation;
    return kind.replace(figures, QStringLiteral("#"));
}

std::vector<Op> Shrink(std::vector<Op> ops, RunResult& result, const Options& options) {
    if (!result.violation) return ops;
    const QString kind = KindOf(result.violation->what);
    ops.resize(result.violation->step + 1);
    // A shorter or simpler sequence is kept while it breaks the model the same way.
    auto keeps = [&](std::vector<Op> candidate) {
        if (candidate.empty()) return false;
        RunResult r = Play(candidate, options);
        if (!r.violation || KindOf(r.violation->what) != kind) return false;
        candidate.resize(r.violation->step + 1);
        ops = std::move(candidate);
        result = std::move(r);
        return true;
    };
    // Chunks of halving size left out, then each step's choices made smaller (the first of
    // each, then half of it), then single steps again.
    for (std::size_t chunk = std::max<std::size_t>(1, ops.size() / 2);; chunk = std::max<std::size_t>(1, chunk / 2)) {
        bool removed = false;
        for (std::size_t at = 0; at + chunk <= ops.size();) {
            std::vector<Op> shorter(ops.begin(), ops.begin() + at);
            shorter.insert(shorter.end(), ops.begin() + at + chunk, ops.end());
            if (keeps(shorter))
                removed = true;
            else
                at += chunk;
        }
        if (chunk == 1 && !removed) break;
    }
    for (std::size_t i = 0; i < ops.size(); ++i)
        for (int Op::*choice : {&Op::a, &Op::b})
            for (bool smaller = true; smaller && ops[i].*choice != 0;) {
                smaller = false;
                for (int value : {0, ops[i].*choice < 0 ? -1 : ops[i].*choice / 2}) {
                    if (value == ops[i].*choice || i >= ops.size()) continue;
                    std::vector<Op> simpler = ops;
                    simpler[i].*choice = value;
                    if (keeps(simpler)) {
                        smaller = true;
                        break;
                    }
                }
            }
    for (std::size_t at = 0; at < ops.size();) {
        std::vector<Op> shorter = ops;
        shorter.erase(shorter.begin() + std::ptrdiff_t(at));
        if (!keeps(shorter)) ++at;
    }
    return ops;
}

}  // namespace moneyday
