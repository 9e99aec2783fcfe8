/*
 * Forms receipt numbers and moves the counters behind them. The site and the receipt's options
 * choose a counter, a digit pattern and a suffix, and a number's text is the prefix, the formatted
 * counter and the suffix. The search for a free number and the reading of a typed one work on a
 * plain double; their receipt versions copy the chosen counter out and store it back afterwards.
 * Nothing here reserves a number.
 */
#include "entry/common/ReceiptSeries.h"

#include "platform/runtime/Runtime.h"

namespace entry {

// The quenbar option is tested before the VAT one, so it wins when both are set, and neither
// counts unless the site separates its series. At "FOLU" a VAT receipt draws on the main counter
// but still carries the VAT suffix. The last value, true only for the final rule, is what
// NextFreeReceiptNumber tests as isMainRule.
SeriesChoice ChooseSeries(const session::Site& site, const SeriesOptions& options,
                          const SeriesCounters& counters) {
    const QString six = QStringLiteral("00000#");
    if (site.isSepORVAT && options.quenbar)
        return {SeriesCounter::Quenbar, six, counters.QuenbarORSuffix, false};
    if (site.isSepORVAT && options.vat) {
        if (site.Is("FOLU")) return {SeriesCounter::Main, six, counters.VatORSuffix, false};
        return {SeriesCounter::Vat, site.Is("GARPU") ? QStringLiteral("0000#") : six,
                counters.VatORSuffix, false};
    }
    return {SeriesCounter::Main, six, counters.ORSuffix, true};
}

double CounterValue(const SeriesCounters& c, SeriesCounter which) {
    switch (which) {
    case SeriesCounter::Vat: return c.NextVatORNumber;
    case SeriesCounter::Quenbar: return c.NextQuenbarORNumber;
    case SeriesCounter::Main: break;
    }
    return c.NextORNumber;
}

void SetCounterValue(SeriesCounters& c, SeriesCounter which, double value) {
    switch (which) {
    case SeriesCounter::Vat: c.NextVatORNumber = value; return;
    case SeriesCounter::Quenbar: c.NextQuenbarORNumber = value; return;
    case SeriesCounter::Main: c.NextORNumber = value; return;
    }
}

QString ReceiptNumberText(double number, const QString& pattern, const QString& suffix) {
    return SeriesNumberText(number, {QStringLiteral("OR"), pattern, suffix});
}

QString SeriesNumberText(double number, const SeriesDescription& series) {
    return series.prefix + rt::Format(number, series.pattern) + series.suffix;
}

// Temporary numbers share the main series' suffix but have their own prefix and a pattern one
// place longer.
SeriesDescription TemporarySeries(const SeriesCounters& counters) {
    return {QStringLiteral("PR"), QStringLiteral("000000#"), counters.ORSuffix, true};
}

// Leaves the counter on the free number, not past it, so a second call without a save in between
// gives the same number. With 41 and 42 used, a counter of 41 ends at 43. Without a lookup the
// first candidate is taken as free.
QString NextFreeNumberInSeries(const SeriesDescription& series, double& counter, const ReceiptLookup& lookup,
                               const std::function<void(const QString&)>& report) {
    for (;;) {
        const QString candidate = SeriesNumberText(counter, series);
        const std::optional<UsedReceipt> used = lookup ? lookup(candidate) : std::nullopt;
        if (!used) return candidate;
        if (series.reportUsed && report)
            report(used->refNum + QStringLiteral(" was already used by ") + used->issuedBy);
        counter += 1;
    }
}

QString CurrentReceiptNumber(const session::Site& site, const SeriesOptions& options,
                             const SeriesCounters& counters) {
    const SeriesChoice s = ChooseSeries(site, options, counters);
    return ReceiptNumberText(CounterValue(counters, s.counter), s.pattern, s.suffix);
}

QString NextFreeReceiptNumber(const session::Site& site, const SeriesOptions& options,
                              SeriesCounters& counters, const ReceiptLookup& lookup,
                              const std::function<void(const QString&)>& report) {
    const SeriesChoice s = ChooseSeries(site, options, counters);
    double counter = CounterValue(counters, s.counter);
    // At "TIQ" used numbers in the main rule's series are skipped without being reported.
    const QString number = NextFreeNumberInSeries(
        {QStringLiteral("OR"), s.pattern, s.suffix, !(s.isMainRule && site.Is("TIQ"))}, counter, lookup, report);
    // Stored only once the search has ended, so a lookup that throws leaves the counters
    // unchanged.
    SetCounterValue(counters, s.counter, counter);
    return number;
}

NormalisedNumber NormaliseSeriesNumber(const QString& typed, const SeriesDescription& series, double& counter) {
    NormalisedNumber r;
    const QString& prefix = series.prefix;
    QString text = typed.trimmed();
    const int at = text.indexOf(prefix);
    // Drops whatever was typed before the prefix: "No. OR123" is read as "OR123". A bare "123"
    // gets the prefix on the next line.
    if (at > 0) text = text.mid(at);
    if (!text.startsWith(prefix)) text.prepend(prefix);

    // The suffix is dropped only when it is there: the digits typed are the number, all of them.
    QString digits = text.mid(prefix.size());
    if (!series.suffix.isEmpty() && digits.endsWith(series.suffix)) digits.chop(series.suffix.size());
    // Reached by an empty field, the prefix alone, or prefix and suffix only. The typed text is
    // handed back as it was and the counter does not move.
    if (digits.isEmpty()) {
        r.readable = false;
        r.message = QStringLiteral("Please type the %1 Number: \"%1\", its digits and the series letter.").arg(prefix);
        r.text = typed;
        return r;
    }
    bool allDigits = true;
    for (QChar c : digits) allDigits = allDigits && c.isDigit();
    // Every character must be a digit, so a sign or a decimal point is turned away whatever
    // IsNumeric makes of it.
    if (allDigits && rt::IsNumeric(digits)) {
        counter = rt::ToDouble(digits);
        r.text = SeriesNumberText(counter, series);
        r.numeric = true;
    } else {
        // Not a number: the field shows what stands between the prefix and the suffix's place.
        QString rest = text.mid(prefix.size());
        // Takes off the suffix's length without looking for the suffix, and no more than there is:
        // with suffix "A", "OR12-4A" shows "12-4".
        rest.chop(qMin<qsizetype>(series.suffix.size(), rest.size()));
        r.text = rest;
    }
    return r;
}

NormalisedNumber NormaliseReceiptNumber(const QString& typed, const session::Site& site,
                                        const SeriesOptions& options, SeriesCounters& counters) {
    const SeriesChoice s = ChooseSeries(site, options, counters);
    double counter = CounterValue(counters, s.counter);
    const NormalisedNumber r = NormaliseSeriesNumber(typed, {QStringLiteral("OR"), s.pattern, s.suffix, true}, counter);
    // A readable number becomes the series' counter, so the next search for a free number starts
    // from what was typed.
    if (r.numeric) SetCounterValue(counters, s.counter, counter);
    return r;
}

}  // namespace entry
