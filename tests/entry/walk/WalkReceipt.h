#pragma once

// The walk's model of the receipt, kept by plain arithmetic: the demo's slips worked out by hand
// from their rows, the amounts as the boxes show them, the receipt's lines, items and tender.

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace shiftwalk {

using Cents = qint64;

// ---- The demo's slips, worked out by hand from their rows ---------------------------------

struct SlipItem {
    const char* code;
    Cents amount;
};
struct Slip {
    const char* number;
    const char* payee;  // the name the payee question offers
    const char* idNum;  // the visit the slip belongs to
    std::vector<SlipItem> items;
    Cents Total() const {
        Cents t = 0;
        for (const SlipItem& i : items) t += i.amount;
        return t;
    }
};
inline const std::vector<Slip>& Slips() {
    static const std::vector<Slip> slips = {
        // 1,200.00 + 750.00 + 588.00 = 2,538.00
        {"AS0000012", "SANTOS, ANA L.", "000102B", {{"LIPID", 120000}, {"CXR-PAL", 75000}, {"CEFU500", 58800}}},
        // 850.50 + 400.00 = 1,250.50
        {"AS0000001", "SANTOS, ANA L.", "000102B", {{"CBC", 85050}, {"UA", 40000}}},
        // 250.00 + 400.00 = 650.00, a walk-in's
        {"AS0000011", "VILLANUEVA, JOSE R.", "CASH", {{"FBS", 25000}, {"UA", 40000}}},
        {"AS0000002", "REYES, MARIO P.", "000103B", {{"CXR-PA", 48000}}},
        {"AS0000003", "D'ANGELO, LUCIA M.", "000104B", {{"US-PEL", 150000}}},
    };
    return slips;
}
// With debit cards taken: TAN's check-up package besides (850.50 + 480.00 + 600.00 = 1,930.50),
// a walk-in's slip of a patient who holds the debit card DC-000110.
inline const std::vector<Slip>& SlipsWithDebitCardHolder() {
    static const std::vector<Slip> slips = [] {
        std::vector<Slip> out = Slips();
        out.push_back({"AS0000013", "TAN, WILLIAM G.", "CASH", {{"CBC", 85050}, {"CXR-PA", 48000}, {"ECG", 60000}}});
        return out;
    }();
    return slips;
}
// The patients the demo's visits belong to.
inline QString PatientOf(const QString& idNum) {
    for (const Slip& s : Slips())
        if (idNum == QLatin1String(s.idNum) && idNum != QLatin1String("CASH")) return QLatin1String(s.payee);
    return {};
}

inline QString Amount(Cents c) {
    const QString sign = c < 0 ? QStringLiteral("-") : QString();
    const Cents a = std::llabs(c);
    QString whole = QString::number(a / 100);
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, u',');
    return sign + whole + u'.' + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}
// A box's amount ("2,538.00", "2538"); nothing when empty or no number.
inline std::optional<Cents> Parse(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return std::llround(v * 100.0);
}
inline QString Shown(const std::optional<Cents>& c) { return c ? Amount(*c) : QStringLiteral("(empty)"); }

// ---- The model ------------------------------------------------------------------------------

struct MItem {
    QString code;
    Cents amount = 0;
    int qty = 1;  // the quantity keyed (an item of the hospital-number cash mode)
};
struct MLine {
    QString slip;
    QString idNum;
    Cents amount = 0;
    Cents discount = 0;
    Cents wtax = 0;  // the withholding tax of a company's line
    // A typed line's amount typed over its item's rate and still in Item Amount: leaving the box
    // backwards (Shift+Tab) puts the rate back; left forward, the amount typed is the line's.
    Cents rateUnder = -1;
    QString cls;       // the discount class chosen for the line ("" none)
    int percent = -1;  // its discount percent (-1 none)
    std::vector<MItem> items;
    Cents Net() const { return amount - discount - wtax; }
};
struct Receipt {
    std::vector<MLine> lines;
    int fieldsLine = -1;  // the line the line boxes show (-1: none known)
    QString payor = QStringLiteral("CASH");
    // The receipt's own patient (its master row's ID): the visit of the slip whose payee the
    // cashier took; "" while none was taken, or a walk-in's slip was (no visit of its own).
    // No to the payee question keeps it: only the slip's line names the slip's visit.
    QString idNum;
    // A slip typed on the line being entered that another line holds: refused, and its slip box
    // keeps the focus (the check of a slip box refused keeps it, as every box's does): Shift+Tab,
    // a click elsewhere and the save say it again, until another slip is typed over it; Reset
    // and Esc leave it. A paid slip typed in the slip box is refused and held the same way, its
    // own message said again (heldMessage); in the payor box it is said once, Shift+Tab leaving
    // the box untold (a click away checks the box again and says it again).
    bool slipHeld = false;
    QString heldSlip;
    QString heldMessage;  // the paid slip's message ("" for a slip typed again)
    // The receipt's only line was removed: the slip box, emptied, has the focus.
    bool removedAll = false;
    int IndexOf(const QString& s) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].slip == s) return int(i);
        return -1;
    }
    // A company's receipt (COMPANY PAYMENT): its lines are the company's, no slip is typed on it.
    bool company = false;
    // A receipt of the hospital-number cash mode: one line of the slip "CASH" holding the items
    // typed; no slip or typed line is added to it.
    bool hospCash = false;
    // The payment code of a receipt of DEPOSIT, PARTIAL PAYMENT, INPATIENT-BILL or OPD-BILL ("" others).
    QString other;
    bool tendered = false;  // the cash proposed and a tendered amount taken
    Cents cashTendered = 0;
    bool tenderKept = false;  // a cash tendered refused (below the cash) left in its box
    // The cash tendered still holds the cash amount it was proposed from, not typed over: as the
    // cash amount changes under it, it follows (the drawer takes what the cash now is). One the
    // cashier typed, the cash itself too, stays the cashier's.
    bool tenderFollows = false;
    // The cash tendered brought up to the cash amount it follows.
    void FollowCash() {
        if (tendered && tenderFollows) cashTendered = Cash();
    }
    // The series chosen (the separate VAT series on): Vat, or Non-Vat as the window opens.
    bool vat = false;
    // The receipt's patient holds the debit card: the payee taken last was TAN's.
    bool cardHolder = false;
    // The ID box: the visit of the slip whose patient the receipt took last.
    QString idBox;
    // The save took the whole receipt from the debit card (set at the save, for its judgment).
    bool paidByDebit = false;
    Cents check = 0;   // the check amount taken
    Cents card = 0;    // the card amount taken
    QString cardName;  // the card chosen ("" none)
    Cents Total() const {
        Cents t = 0;
        for (const MLine& l : lines) t += l.Net();
        return t;
    }
    // The temporary receipts applied (number, amount), in the order added.
    std::vector<std::pair<QString, Cents>> trs;
    Cents Applied() const {
        Cents t = 0;
        for (const auto& tr : trs) t += tr.second;
        return t;
    }
    // What is left to pay in cash.
    Cents Cash() const { return Total() - check - card - Applied(); }
    bool HasSlip(const QString& s) const {
        return std::any_of(lines.begin(), lines.end(), [&s](const MLine& l) { return l.slip == s; });
    }
    int ItemCount() const {
        int n = 0;
        for (const MLine& l : lines) n += int(l.items.size());
        return n;
    }
};

// A box's state as the freshness judgment compares it.
using Snapshot = std::map<QString, QString>;

}  // namespace shiftwalk
