/*
 * Computes what a payment line is discounted and checks the percents and amounts typed for it. The
 * line's slip mark decides the path: a typed line takes a percent of its own amount, while a
 * loaded line is worked out over the items that share its reference. Those items are copied,
 * changed and stored back, so computing a loaded line's discount also updates the item model. The
 * payment line itself is only read, and the caller has to store the returned amount. A row outside
 * the model gives zero and changes no item.
 */
#include "entry/common/discounts/Discounts.h"

#include "entry/amounts/EntryAmounts.h"
#include "platform/runtime/Runtime.h"

#include <cmath>

namespace entry {

namespace {

const QLatin1String kDoctorDept("MD");

// The percent of an amount, at four decimals, exactly.
rt::Currency PercentOf(PercentRate percent, rt::Currency amount) { return percent.Of(amount); }

bool IsLoaded(const PaymentLine& line) { return line.SlipMark == QLatin1String("*"); }

// The items of a loaded line: those whose slip number is the line's reference.
bool BelongsTo(const ItemLine& item, const PaymentLine& line) {
    // Without the test for an empty reference, a line that has none would claim every item whose
    // slip reference is also empty.
    return !line.Reference.isEmpty() && item.SlipReference == line.Reference;
}

}  // namespace

bool IsSeniorClass(const QString& classCode) {
    return classCode == QLatin1String("SD") || classCode == QLatin1String("CF");
}

QString DiscountClassCode(const QString& classText) { return classText.left(2); }

// Position 3 is just past the two-character code and the dash, so "SD-SENIOR" gives "SENIOR". A
// text of "SD" leaves nothing there and is returned whole.
QString DiscountClassName(const PaymentLine& line) {
    const QString name = line.MSS.mid(3);
    if (!name.isEmpty()) return name;
    return line.MSS.isEmpty() ? line.DiscCode : line.MSS;
}

QString ReceiptDetailsDiscountType(const QString& assessmentType, const QString& receiptClass,
                                   const QString& classBoxText) {
    if (!assessmentType.isEmpty()) return assessmentType;
    if (!receiptClass.isEmpty()) return receiptClass;
    return DiscountClassCode(classBoxText);
}

// Unreadable text and a typed 0 give the same result, so a caller that must tell them apart needs
// CheckPercentEntry.
double PercentValue(const QString& text) {
    bool ok = false;
    const double v = rt::ToDouble(text, &ok);
    return ok ? v : 0.0;
}

// Each rule set has its own branch: Temporary and Manual return early, and what follows them is
// the official receipt. The exclusion test is asked only in the official branch, for a loaded line
// of a senior class.
rt::Currency ComputeLineDiscount(const QString& classCode, int row, const PaymentLineModel& lines,
                                 ItemLineModel& items, const DiscountInputs& in,
                                 const SeniorExclusionTest& excluded) {
    if (row < 0 || row >= lines.lineCount()) return {};
    const PaymentLine& line = lines.line(row);
    const PercentRate p = PercentRate::FromText(line.Percent);
    const session::Site& site = in.site;
    rt::Currency total;
    if (in.rules == DiscountRules::Temporary) {
        // A percent of 12.5 counts as 12 here, so a typed line of 1,000 gets 120 and not 125.
        const PercentRate whole = p.Whole();  // halves to even
        if (!IsLoaded(line)) return PercentOf(whole, line.Amount).RoundedToCents();
        // Only "CF" is special in this branch; "SD" takes the percent like any other class.
        const bool senior = classCode == QLatin1String("CF");
        for (int i = 0; i < items.lineCount(); ++i) {
            ItemLine item = items.line(i);
            if (!BelongsTo(item, line)) continue;
            const bool doctor = item.DeptCode == kDoctorDept;
            rt::Currency d;
            if (senior)
                d = doctor ? item.LoaderDiscount.RoundedToCents() : rt::Currency();
            else if (!doctor || site.DiscountsDoctorItems())
                d = PercentOf(whole, item.GrossAmount).RoundedToCents();
            // Items without a discount get zero written too, which clears what an earlier class
            // left there. LoaderDiscount stays as it was, so the calculation can be repeated under
            // another class.
            item.ItemDiscount = d;
            items.setLine(i, item);
            total += d;
        }
        return total.RoundedToCents();
    }
    if (in.rules == DiscountRules::Manual) {
        const PercentRate whole = p.Whole();  // halves to even
        if (!IsLoaded(line)) return PercentOf(whole, line.Amount).RoundedToCents();
        const bool senior = classCode == QLatin1String("CF");
        // A pharmacy line by its own reference: the slip box may hold another slip, or none
        // when the slip came through the payor's name.
        const bool pharmacySlip = line.Reference.left(2) == QLatin1String("PH");
        for (int i = 0; i < items.lineCount(); ++i) {
            ItemLine item = items.line(i);
            if (!BelongsTo(item, line)) continue;
            rt::Currency d;
            // The doctors' items are tested first, so under "CF" they get nothing here, the
            // reverse of the temporary rules. When no assessment function was supplied, a pharmacy
            // item falls back to its LoaderDiscount.
            if (item.DeptCode == kDoctorDept)
                d = {};
            else if (senior)
                d = item.LoaderDiscount.RoundedToCents();
            else if (pharmacySlip)
                // The pharmacy assessment's own discount of the item.
                d = (in.assessmentItemDiscount ? in.assessmentItemDiscount(line.Reference, item.ItemCode)
                                               : item.LoaderDiscount)
                        .RoundedToCents();
            else
                d = PercentOf(whole, item.GrossAmount).RoundedAsShown();
            item.ItemDiscount = d;
            items.setLine(i, item);
            total += d;
        }
        return total.RoundedToCents();
    }
    // The official receipt uses the percent with its decimals, so 12.5 stays 12.5. A typed line is
    // rounded only at the final return.
    if (!IsLoaded(line)) {
        total = PercentOf(p, line.Amount);
    } else if (!IsSeniorClass(classCode)) {
        const QString slipPrefix = in.currentSlipNo.left(2);
        const bool pharmacySlip = in.chargeSlip.left(2) == QLatin1String("PH");
        for (int i = 0; i < items.lineCount(); ++i) {
            ItemLine item = items.line(i);
            if (!BelongsTo(item, line)) continue;
            rt::Currency d;
            // Doctors' items are decided by the site alone. For the others, a pharmacy slip in the
            // slip box forces the percent even at a site that otherwise keeps the discounts loaded
            // with the slip.
            if (item.DeptCode == kDoctorDept) {
                if (site.DiscountsDoctorItems()) d = PercentOf(p, item.GrossAmount).RoundedAsShown();
            } else if (pharmacySlip || !site.KeepsLoadedSlipDiscounts(slipPrefix)) {
                d = PercentOf(p, item.GrossAmount).RoundedAsShown();
            } else {
                d = item.LoaderDiscount.RoundedToCents();
            }
            item.ItemDiscount = d;
            items.setLine(i, item);
            total += d;
        }
    } else {
        // For a "CS" slip at a site without the default process, the exclusion test is not asked
        // and no percent is computed: the items keep their loaded discounts, apart from doctors'
        // items where the site does not discount them.
        const bool checksEligibility =
            in.currentSlipNo.left(2) != QLatin1String("CS") || site.isAllowedDefaultProcess;
        int lastDiscounted = -1;
        rt::Currency written;  // the sum of the item discounts as written
        for (int i = 0; i < items.lineCount(); ++i) {
            ItemLine item = items.line(i);
            if (!BelongsTo(item, line)) continue;
            const bool noDiscount = item.DeptCode == kDoctorDept && !site.DiscountsDoctorItems();
            rt::Currency d = noDiscount ? rt::Currency() : item.LoaderDiscount.RoundedToCents();
            // The order matters: an excluded item loses even a discount that came with the slip.
            // Only an item without a loaded discount is computed from the percent, using quantity
            // and unit cost, and that result is left unrounded so the total can add it exactly.
            if (checksEligibility) {
                if (excluded && excluded(item.DeptCode, item.ItemCode))
                    d = {};
                else if (noDiscount)
                    d = {};
                else if (item.LoaderDiscount == rt::Currency())
                    d = p.Of(item.Quantity, item.UnitCost);
                else
                    d = item.LoaderDiscount.RoundedToCents();
            }
            // The cells show the cent; the line adds the discount as computed.
            item.ItemDiscount = d.RoundedAsShown();
            // A repeated calculation finds this value and keeps it instead of applying the percent
            // again.
            item.LoaderDiscount = d.RoundedAsShown();
            items.setLine(i, item);
            total += d;
            written += item.ItemDiscount;
            // Remembers an item that really has a discount, so the remainder of cents never lands
            // on an excluded or undiscounted one.
            if (item.ItemDiscount != rt::Currency()) lastDiscounted = i;
        }
        // The items' discounts are posted one by one and must add up to the line's discount
        // as the line shows it (three items of 10.07 at 20 % give 2.014 each, a line of
        // 6.04): the last discounted item takes what the cents of the others leave.
        const rt::Currency line = site.KeepsLineDiscountUnrounded() ? total.RoundedAsShown() : total.RoundedToCents();
        // For the three items of 10.07 the total is 6.042 and the cells hold 3 x 2.01 = 6.03, so
        // the last item rises by 0.01 to 2.02. LoaderDiscount follows, and a repeated calculation
        // again adds up to 6.04.
        if (lastDiscounted >= 0 && written != line) {
            ItemLine item = items.line(lastDiscounted);
            item.ItemDiscount += line - written;
            item.LoaderDiscount = item.ItemDiscount;
            items.setLine(lastDiscounted, item);
        }
    }
    // In that example a site that keeps the line unrounded gets 6.042 back, the others 6.04.
    return site.KeepsLineDiscountUnrounded() ? total : total.RoundedToCents();
}

bool DiscountFollowsAmount(const PaymentLine& line) {
    return !IsLoaded(line) && !line.Percent.trimmed().isEmpty() && rt::IsNumeric(line.Percent);
}

// The rates replace the line's percent only on a loaded line; a typed line never looks at them.
// The class rates come from LookUpMssRates.
rt::Currency ApplyMssClass(const MssRates& rates, int row, const PaymentLineModel& lines, ItemLineModel& items,
                           const session::Site& site, DiscountRules rules) {
    if (row < 0 || row >= lines.lineCount()) return {};
    const PaymentLine& line = lines.line(row);
    // The official receipt rates pharmacy lines only (the line's reference, slip number or
    // revenue code, names the pharmacy); the temporary receipt every line.
    if (rules == DiscountRules::Official && (line.Reference.left(2) != QLatin1String("PH") || !site.AppliesMssRates()))
        return {};
    if (!IsLoaded(line)) {
        const PercentRate percent = PercentRate::FromText(line.Percent).Whole();  // halves to even
        return PercentOf(percent, line.Amount).RoundedToCents();
    }
    rt::Currency total;
    for (int i = 0; i < items.lineCount(); ++i) {
        ItemLine item = items.line(i);
        if (!BelongsTo(item, line)) continue;
        rt::Currency d;
        if (item.DeptCode != kDoctorDept) {
            // An item counts as a procedure only when both conditions hold; one with a location
            // takes the supply rate even if it is marked "Y". With rates of 25 % and 10 %, a
            // procedure of 200 gives 50 and a supply of 100 gives 10, so the line gets 60.
            const bool procedure = item.LocationID.isEmpty() && item.QFSProc == QLatin1String("Y");
            const PercentRate rate = procedure ? rates.procedures : rates.supplies;
            d = rate.Of(item.GrossAmount).RoundedToCents();
        }
        item.ItemDiscount = d;
        items.setLine(i, item);
        total += d;
    }
    return total.RoundedToCents();
}

// On a loaded line the result belongs to the one item, and LineItemDiscountSum then gives the
// figure for the line. The item row is not compared with the line's reference, so the caller must
// pass an item of that line. A typed line ignores the item row and returns its percent unrounded.
rt::Currency ApplyItemDiscount(int row, int itemRow, const PaymentLineModel& lines, ItemLineModel& items) {
    if (row < 0 || row >= lines.lineCount()) return {};
    const PaymentLine& line = lines.line(row);
    const PercentRate p = PercentRate::FromText(line.Percent);
    if (!IsLoaded(line)) return PercentOf(p, line.Amount);
    if (itemRow < 0 || itemRow >= items.lineCount()) return {};
    ItemLine item = items.line(itemRow);
    const rt::Currency d = PercentOf(p, item.GrossAmount).RoundedToCents();
    item.ItemDiscount = d;
    items.setLine(itemRow, item);
    return d;
}

// Adds up what is stored in the items without computing anything, so it has to run after the item
// discounts are written. A loaded line with no matching items gives zero.
rt::Currency LineItemDiscountSum(int row, const PaymentLineModel& lines, const ItemLineModel& items) {
    if (row < 0 || row >= lines.lineCount()) return {};
    const PaymentLine& line = lines.line(row);
    if (!IsLoaded(line)) return line.DiscAmount;
    rt::Currency sum;
    for (const ItemLine& item : items.lines())
        if (BelongsTo(item, line)) sum += item.ItemDiscount;
    return sum;
}

// Both ends are accepted: 0 and 100 pass, 100.01 is Over100 and -1 is Invalid. Blank text is
// sorted out first so that it is not reported as an error.
PercentEntry CheckPercentEntry(const QString& text) {
    if (text.trimmed().isEmpty()) return PercentEntry::Empty;
    bool ok = false;
    const double v = rt::ToDouble(text, &ok);
    if (!ok || v < 0) return PercentEntry::Invalid;
    if (v > 100) return PercentEntry::Over100;
    return PercentEntry::Accepted;
}

// Fifteen significant digits drop trailing zeros without showing the binary tail of the double.
// Text that is not a number becomes empty.
QString PercentText(const QString& text) {
    bool ok = false;
    const double v = rt::ToDouble(text, &ok);
    return ok ? QString::number(v, 'g', 15) : QString();
}

// Under the default rounding mode nearbyint sends 12.5 to 12 and 13.5 to 14, in step with the
// Whole() percents the discount rules use.
QString WholePercentText(const QString& text) {
    bool ok = false;
    const double v = rt::ToDouble(text, &ok);
    return ok ? QString::number(std::nearbyint(v), 'f', 0) : QString();
}

QString PercentEntryMessage(PercentEntry entry) {
    // The switch names every value and has no default, so a compiler that checks enum switches can
    // point out a value added later.
    switch (entry) {
    case PercentEntry::Invalid: return QStringLiteral("Invalid entry.");
    case PercentEntry::Over100: return QStringLiteral("Discount must not be greater than 100 percent.");
    case PercentEntry::Empty:
    case PercentEntry::Accepted: break;
    }
    return {};
}

QString DiscountEntryMessage(DiscountEntry entry) {
    switch (entry) {
    case DiscountEntry::Invalid: return QStringLiteral("Invalid entry for discount. Please check your entry.");
    case DiscountEntry::OutOfRange:
        return QStringLiteral("The discount must not be negative nor greater than the amount of the line.");
    case DiscountEntry::Blank:
    case DiscountEntry::Accepted: break;
    }
    return {};
}

DiscountEntry CheckDiscountEntry(const QString& text, rt::Currency lineAmount) {
    if (text.trimmed().isEmpty()) return DiscountEntry::Blank;
    if (!IsAmountText(text)) return DiscountEntry::Invalid;
    const rt::Currency d = ParseAmount(text);
    // Zero has to be accepted before the range test: on a line with a negative amount, such as
    // redeemed points, 0 is greater than the amount and would be refused. Any other discount on
    // such a line is out of range.
    if (d == rt::Currency()) return DiscountEntry::Accepted;
    if (d < rt::Currency() || d > lineAmount) return DiscountEntry::OutOfRange;
    return DiscountEntry::Accepted;
}

}  // namespace entry
