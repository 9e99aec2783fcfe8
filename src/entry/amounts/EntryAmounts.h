#pragma once

// The amount texts of the receipt-entry windows. Every amount in a line or a tender box is an
// rt::Currency; these are the writers of its texts, beside the one reader they share with
// every other window.

#include "platform/runtime/AmountReader.h"
#include "platform/runtime/Currency.h"

#include <QMetaType>
#include <QString>

namespace entry {

// The strict amount reader lives below every window (platform/runtime/AmountReader.h); the
// entry code names it as its own.
using rt::AmountReading;
using rt::AmountSign;
using rt::AmountTooLargeMessage;
using rt::BoxAmount;
using rt::InvalidAmountMessage;
using rt::IsAmountText;
using rt::IsWithinLargestAmount;
using rt::LargestAmount;
using rt::ParseAmount;
using rt::ReadAmount;
using rt::ReadBox;

// An amount box's text as a line, a total or a proposal may take it while it is being typed:
// the text itself when ReadAmount accepts it and it is above zero, else "0". A text the box's
// check refuses (0.005, 0.994, -100) reaches none of them.
QString AmountWhileTyped(const QString& text);
// True when an ID reads as a number as the runtime reads one (an in-patient's admission
// number); not an amount.
bool IsNumericId(const QString& id);

// The display form: digit grouping and two decimals ("1,250.00", "-0.50"), halves away
// from zero (1.125 shows 1.13), as the regional number format writes it.
QString DisplayAmount(rt::Currency value);
// The display form of a figure read from the database, which may lie beyond what the money
// type holds: DisplayAmount's form within LargestAmount(), else the figure itself grouped at
// two decimals ("100,000,000,000,000,000,000.00"), which ReadAmount then refuses as too large.
QString DisplayFigure(double value);
// "0.00": two decimals, no grouping ("1250.00"), halves away from zero.
QString FixedAmount(rt::Currency value);
// The form a grid cell keeps: "0.00" when the amount is whole cents, else every decimal the
// value has ("1250.00", "12.3456"), so the cell reads back to the same value.
QString CellAmount(rt::Currency value);

// A discount rate as an exact decimal: a percent with up to four decimals ("33", "12.5",
// "33.3333"), never a binary fraction. A rate meets an amount only through Of, which
// multiplies exactly and rounds once at the fourth decimal, halves to even (5,000.53 at 33 %
// is 1,650.1749; a float's 0.33 made it 1,650.175 and then 1,650.18 at the cent).
class PercentRate {
public:
    constexpr PercentRate() = default;
    // A percent (33 for 33 %), from its 15-significant-digit form, at four decimals.
    static PercentRate FromPercent(double percent);
    // A fraction (0.33 for 33 %), as a rate table keeps it.
    static PercentRate FromFraction(double fraction);
    // A percent text as the runtime reads a number; 0 when it does not read as one.
    static PercentRate FromText(const QString& text);
    static constexpr PercentRate FromUnits(qint64 tenThousandthsOfAPercent) {
        PercentRate r;
        r.units_ = tenThousandthsOfAPercent;
        return r;
    }
    // The percent rounded to a whole number, halves to the even one (12.5 -> 12).
    PercentRate Whole() const;
    qint64 Units() const { return units_; }
    bool IsZero() const { return units_ == 0; }
    // The plain text of the percent ("33", "12.5").
    QString Text() const;
    // The rate of an amount, and of a quantity at a unit cost (the quantity taken at four
    // decimals), each at four decimals, halves to even.
    rt::Currency Of(rt::Currency amount) const;
    rt::Currency Of(double quantity, rt::Currency unitCost) const;
    friend auto operator<=>(PercentRate, PercentRate) = default;

private:
    qint64 units_ = 0;  // ten-thousandths of a percent
};

}  // namespace entry

Q_DECLARE_METATYPE(rt::Currency)
