/*
 * Turns the texts of the register's boxes into stored procedure calls, totals and a verdict on
 * whether they may be saved. The boxes are parsed anew at each use and nothing is kept between
 * calls. Sums are made in rt::Currency through Money, while single amounts for the command text
 * and simple comparisons go through RegisterAmount as double. Unreadable text counts as 0 in both,
 * so CheckRegister has to pass before SaveCashRegisterCommand is used.
 */
#include "reports/windows/CashRegister.h"

#include "platform/db/SqlText.h"
#include "platform/runtime/PlainNumber.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/AmountReader.h"

namespace reportwin {

namespace {
QString DateMDY(const QString& text) { return rt::Format(text, QStringLiteral("MM/dd/yyyy")); }
QString Num(const RegisterBoxes& b, int i) { return rt::PlainNumberText(RegisterAmount(b, i)); }
rt::Currency Money(const RegisterBoxes& b, int i) { return rt::ParseAmount(b[static_cast<size_t>(i)]); }
}  // namespace

// Of the three commands, this one alone reformats the date; the other two send ReportDate exactly
// as the key holds it.
QString LoadCashRegisterCommand(const RegisterKey& key) {
    return QStringLiteral("BILLING..spCash_LoadCashRegister ") + db::Quote(DateMDY(key.ReportDate)) +
           QLatin1Char(',') + db::Quote(key.UserID) + QLatin1Char(',') + db::Quote(key.Shift);
}

QString RegisterSummaryCommand(const RegisterKey& key) {
    return QStringLiteral("BILLING..spCash_ReportDailyRegisterSummary ") + db::Quote(key.ReportDate) +
           QLatin1Char(',') + db::Quote(key.ReportDate) + QLatin1Char(',') + db::Quote(key.UserID) +
           QLatin1Char(',') + db::Quote(key.Shift);
}

// The procedure takes its values by position, so the order of these lines is fixed. The total
// boxes 2, 6, 16, 17 and 24 are not sent, and the two ranges and the employee code come from the
// caller, not from a box.
QString SaveCashRegisterCommand(const RegisterKey& key, const RegisterBoxes& b, const QString& printedRange,
                                const QString& manualRange, const QString& employeeCode) {
    const QChar c = QLatin1Char(',');
    QString s = QStringLiteral("Billing..spCash_SaveDailyCashRegister ");
    s += db::Quote(key.ReportDate) + c + db::Quote(key.UserID) + c + db::Quote(key.Shift);
    s += c + Num(b, 0) + QStringLiteral(", ") + Num(b, 1);
    s += c + db::Quote(printedRange) + c + db::Quote(manualRange);
    s += c + Num(b, 3) + c + Num(b, 4) + c + Num(b, 5);
    s += c + Num(b, 7) + c + Num(b, 8) + c + Num(b, 9);
    // Each description goes just before its own amount: box 10 with 13, 11 with 14, 12 with 15.
    s += c + db::Quote(b[10]) + c + Num(b, 13);
    s += c + db::Quote(b[11]) + c + Num(b, 14);
    s += c + db::Quote(b[12]) + c + Num(b, 15);
    s += c + Num(b, 18) + c + db::Quote(b[19]);
    s += c + Num(b, 20) + c + Num(b, 21) + c + Num(b, 22) + c + Num(b, 23);
    s += c + db::Quote(employeeCode);
    // The debit card part comes last, after the employee code, and not beside the other parts of
    // total B.
    s += c + Num(b, 25);
    return s;
}

// The index is not checked and must be 0 to 25.
double RegisterAmount(const RegisterBoxes& boxes, int index) {
    // The strict reader's form; the dollar rate (box 9) may carry four decimals. A text of
    // another form counts 0 (CheckRegister refuses it before a save).
    return rt::ParseAmount(boxes[static_cast<size_t>(index)]).ToDouble();
}

// Totals are worked out from their parts, not read from the total boxes: 12,500.25 printed and
// 499.75 manual give 13,000.00 whatever box 2 shows.
rt::Currency TotalA(const RegisterBoxes& b) { return Money(b, 0) + Money(b, 1); }
rt::Currency TotalB(const RegisterBoxes& b) { return Money(b, 3) + Money(b, 4) + Money(b, 5) + Money(b, 25); }
// 100.00 dollars at a rate of 56.25 give 5,625.00 pesos.
rt::Currency DollarsInPesos(const RegisterBoxes& b) { return Money(b, 8) * RegisterAmount(b, 9); }
// The dollars enter through box 16, already in pesos, and box 8 is left out so that they are not
// counted twice. Box 16 is read as text here, so it must hold the current product of boxes 8 and 9
// before this is called.
rt::Currency DepositsTotal(const RegisterBoxes& b) {
    return Money(b, 7) + Money(b, 13) + Money(b, 14) + Money(b, 15) + Money(b, 16);
}
rt::Currency RevolvingFundTotal(const RegisterBoxes& b) { return Money(b, 20) + Money(b, 21) + Money(b, 22) + Money(b, 23); }

bool IsTypedAmountBox(int index) {
    switch (index) {
    case 7: case 8: case 9: case 13: case 14: case 15: case 18: case 20: case 21: case 22: case 23: return true;
    default: return false;
    }
}

// The first failed check decides the answer. Unreadable boxes come first, because the later checks
// would take their text for 0 and give a misleading message.
std::optional<RegisterRefusal> CheckRegister(const RegisterBoxes& b) {
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const QString text = b[static_cast<size_t>(i)].trimmed();
        // An empty box passes and counts as 0; boxes that are not typed into are judged only
        // through the totals and the rules below.
        if (!IsTypedAmountBox(i) || text.isEmpty()) continue;
        // The dollar rate is a rate of up to four decimals, not an amount of money.
        if (i == 9) {
            // Zero can mean a typed zero or a text that could not be read, so IsAmountText is
            // asked to tell them apart.
            if (rt::ParseAmount(text) == rt::Currency() && !rt::IsAmountText(text))
                return RegisterRefusal{QStringLiteral("Please enter a valid amount."), i};
            continue;
        }
        const rt::AmountReading amount = rt::ReadAmount(text);
        // Only the "too large" message is passed on as the reader words it; other refusals get the
        // general one.
        if (!amount.ok)
            return RegisterRefusal{amount.message == rt::AmountTooLargeMessage()
                                       ? amount.message
                                       : QStringLiteral("Please enter a valid amount."),
                                   i};
    }
    // No total leaves the amounts the register takes.
    const struct { rt::Currency total; const char* name; int focus; } totals[] = {
        {DollarsInPesos(b), "dollars in pesos", 9},     {DepositsTotal(b), "total of deposits", 7},
        {RevolvingFundTotal(b), "revolving fund total", 20}, {TotalA(b), "total A", -1},
        {TotalB(b), "total B", -1},
    };
    // The table's order decides which total is named when several are too large. Totals A and B
    // have no typed box of their own here, hence -1.
    for (const auto& t : totals) {
        if (!rt::IsWithinLargestAmount(t.total))
            return RegisterRefusal{QStringLiteral("The %1 is beyond the largest amount, 9,999,999,999,999.99.")
                                       .arg(QLatin1String(t.name)),
                                   t.focus};
    }
    // One zero total is enough to refuse: 500.00 in A with 0.00 in B is not saved.
    if (TotalA(b).Cents() == 0 || TotalB(b).Cents() == 0)
        return RegisterRefusal{QStringLiteral("There is no Data to save."), -1};
    if (RegisterAmount(b, 18) > 0 && b[19].trimmed().isEmpty())
        return RegisterRefusal{QStringLiteral("Please enter remarks."), 19};
    // Without a rate the dollars would come to 0 pesos and drop out of the deposits.
    if (RegisterAmount(b, 8) > 0 && RegisterAmount(b, 9) == 0)
        return RegisterRefusal{QStringLiteral("Please enter dollar rate."), 9};
    // A description and its amount must come together or both be absent. For row 1, text in box 11
    // with box 14 empty is refused, and so is 50.00 in box 14 with box 11 blank; the focus goes to
    // the amount box, 14, in both cases.
    for (int row = 0; row < 3; ++row) {
        const bool described = !b[static_cast<size_t>(10 + row)].trimmed().isEmpty();
        const double amount = RegisterAmount(b, 13 + row);
        if ((!described && amount > 0) || (described && amount == 0))
            return RegisterRefusal{QStringLiteral("Please enter both amount and remarks."), 13 + row};
    }
    return std::nullopt;
}

}  // namespace reportwin
