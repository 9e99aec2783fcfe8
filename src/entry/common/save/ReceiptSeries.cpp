/*
 * Turns the counters and suffixes of a cashier's settings into written receipt numbers, and turns
 * written numbers back into counters. ChooseSeries picks counter, pattern and suffix together, and
 * the functions that take a site go through it, so offering, checking and typing a number agree on
 * the series. Field text is first brought to start with the prefix, then read by the session
 * reader, then written again in the series' form. Searches ask the caller's lookup about that
 * written form. Nothing here stores a number: the counters are the caller's objects, changed in
 * place.
 */
#include "entry/common/save/ReceiptSeries.h"

#include "platform/runtime/Runtime.h"

namespace entry {

SeriesChoice ChooseSeries(const session::Site& site, const SeriesOptions& options,
                          const SeriesCounters& counters) {
    const QString six = QStringLiteral("00000#");
    // Tested before VAT, so Quenbar wins if both options are set.
    if (site.isSepORVAT && options.quenbar)
        return {SeriesCounter::Quenbar, six, counters.QuenbarORSuffix, false};
    if (site.isSepORVAT && options.vat) {
        // The number comes from the main counter and only the suffix is VAT's, so here VAT and
        // plain receipts share one run of numbers and NextVatORNumber is not touched.
        if (site.Is("FOLU")) return {SeriesCounter::Main, six, counters.VatORSuffix, false};
        return {SeriesCounter::Vat, site.Is("GARPU") ? QStringLiteral("0000#") : six,
                counters.VatORSuffix, false};
    }
    return {SeriesCounter::Main, six, counters.ORSuffix, true};
}

session::ReceiptCounter CounterValue(const SeriesCounters& c, SeriesCounter which) {
    switch (which) {
    case SeriesCounter::Vat: return c.NextVatORNumber;
    case SeriesCounter::Quenbar: return c.NextQuenbarORNumber;
    case SeriesCounter::Main: break;
    }
    return c.NextORNumber;
}

void SetCounterValue(SeriesCounters& c, SeriesCounter which, session::ReceiptCounter value) {
    switch (which) {
    case SeriesCounter::Vat: c.NextVatORNumber = value; return;
    case SeriesCounter::Quenbar: c.NextQuenbarORNumber = value; return;
    case SeriesCounter::Main: c.NextORNumber = value; return;
    }
}

QString ReceiptNumberText(session::ReceiptCounter number, const QString& pattern, const QString& suffix) {
    return SeriesNumberText(number, {QStringLiteral("OR"), pattern, suffix});
}

QString SeriesNumberText(session::ReceiptCounter number, const SeriesDescription& series) {
    return rt::ReceiptNumberText(number, SeriesForm(series));
}

// The pattern's length alone matters: "00000#" has six places, so 123 is written 000123. Changing
// a pattern's length changes the text that lookups compare with the receipts on file.
rt::ReceiptNumberForm SeriesForm(const SeriesDescription& series) {
    // "00000#": every place of the pattern is a digit the number is written with.
    return {series.prefix, series.suffix, static_cast<int>(series.pattern.size())};
}

SeriesDescription TemporarySeries(const SeriesCounters& counters) {
    return {QStringLiteral("PR"), QStringLiteral("000000#"), counters.ORSuffix, true};
}

SeriesDescription ManualSeries(const QString& manualSuffix) {
    return {QStringLiteral("OR"), QStringLiteral("0000#"), manualSuffix, true};
}

namespace {

// The text, its blanks taken out, from its first prefix on (in either case), with the prefix
// put in front when missing.
QString FromPrefix(const QString& fieldText, const QString& prefix) {
    QString text = rt::CompactReceiptText(fieldText);
    // With prefix OR, "xx or12A" becomes "xxor12A", is cut to "or12A" and ends as "OR12A"; "12A"
    // has no prefix and also becomes "OR12A".
    const qsizetype at = text.indexOf(prefix, 0, Qt::CaseInsensitive);
    if (at > 0) text = text.mid(at);
    if (text.startsWith(prefix, Qt::CaseInsensitive)) text.replace(0, prefix.size(), prefix);
    else text.prepend(prefix);
    return text;
}

// What stands between the prefix and the suffix (dropped only when the text ends with it).
QString DigitsPart(const QString& withPrefix, const QString& prefix, const QString& suffix) {
    // Expects text that FromPrefix has returned, since it cuts the prefix's length without looking
    // at it.
    QString digits = withPrefix.mid(prefix.size());
    if (!suffix.isEmpty() && digits.endsWith(suffix, Qt::CaseInsensitive)) digits.chop(suffix.size());
    return digits;
}

}  // namespace

SeriesNumberReading ReadSeriesNumber(const QString& fieldText, const SeriesDescription& series,
                                     const QString& caption) {
    SeriesNumberReading r;
    const QString text = FromPrefix(fieldText, series.prefix);
    const session::ReceiptNumberReading reading = session::ReadReceiptNumber(text, SeriesForm(series), caption);
    if (!reading.ok()) {
        // The number stays 0 here, so callers must test `numeric` before using it.
        r.text = text;
        r.message = reading.message;
        return r;
    }
    r.numeric = true;
    r.number = reading.number;
    r.text = SeriesNumberText(r.number, series);
    return r;
}

SeriesNumberCheck CheckSeriesNumberField(const QString& fieldText, const SeriesDescription& series,
                                         session::ReceiptCounter& counter, const ReceiptLookup& lookup,
                                         const std::function<void(const QString&)>& report) {
    SeriesNumberCheck r;
    const SeriesNumberReading reading = ReadSeriesNumber(fieldText, series);
    r.text = reading.text;
    if (!reading.numeric) {
        r.refused = true;
        if (report) report(reading.message);
        return r;
    }
    // Set before the lookup, so the number typed replaces the counter even when it turns out to be
    // on file.
    counter = reading.number;
    // The lookup gets the series' form, not the text typed: in a five-place series with suffix A,
    // "OR12A" is looked up as OR00012A. With no lookup given, the number counts as free.
    const std::optional<UsedReceipt> used = lookup ? lookup(r.text) : std::nullopt;
    if (!used) return r;
    r.refused = true;
    if (report) report(used->refNum + QStringLiteral(" was already used."));
    // The field cannot be typed into: the next free number is put in its place.
    counter = session::CounterAfter(counter);
    try {
        r.text = NextFreeNumberInSeries(series, counter, lookup, report);
    } catch (const SeriesExhausted& e) {
        // The failed search has put the counter back to where it started, which is just after the
        // typed number, not the value held before this call.
        if (report) report(e.Message());
        r.text.clear();
    }
    return r;
}

QString NextFreeNumberInSeries(const SeriesDescription& series, session::ReceiptCounter& counter,
                               const ReceiptLookup& lookup, const std::function<void(const QString&)>& report) {
    const session::ReceiptCounter first = counter;
    // Never returns: it restores the caller's counter and throws. The loop below relies on this,
    // as nothing after a call to it or to usedUp breaks out. Reports already made are not taken
    // back.
    const auto stop = [&](const QString& message) {
        counter = first;
        throw SeriesExhausted(message);
    };
    const auto usedUp = [&] {
        stop(QStringLiteral("No number is left in the series: %1 was its last. Please set the next "
                            "series in Update Cashier Settings.")
                 .arg(SeriesNumberText(session::kLastReceiptNumber, series)));
    };
    for (int asked = 0;; ++asked) {
        if (!session::IsReceiptCounter(counter)) {
            // Past the top means the series has run out; anything else out of range, such as a
            // negative setting, gets the message that names the bad value.
            if (counter > session::kLastReceiptNumber) usedUp();
            stop(QStringLiteral("The series' next number (%1) is outside its range (0 to 99,999,999). Please set "
                                "it in Update Cashier Settings.")
                     .arg(counter));
        }
        // Tested before the next lookup, so exactly kFreeNumberLookups are made. Starting at 1,
        // numbers 1 to 1000 are asked about, the counter is then 1001, and `counter - 1` names the
        // last one tried.
        if (asked == kFreeNumberLookups)
            stop(QStringLiteral("No free number was found from %1 to %2: all %3 are already on file. Please "
                                "check the series in Update Cashier Settings.")
                     .arg(SeriesNumberText(first, series), SeriesNumberText(counter - 1, series))
                     .arg(kFreeNumberLookups));
        const QString candidate = SeriesNumberText(counter, series);
        const std::optional<UsedReceipt> used = lookup ? lookup(candidate) : std::nullopt;
        // The counter is left on the free number, not past it, so a repeated search offers the
        // same number while it is still not on file.
        if (!used) return candidate;
        // The last number on file: the series is used up (the counter stays on that number
        // once it is used).
        if (counter == session::kLastReceiptNumber) usedUp();
        if (series.reportUsed && report)
            report(used->refNum + QStringLiteral(" was already used by ") + used->issuedBy);
        counter += 1;
    }
}

// Only formats the counter and asks no lookup, so the number may already be on file.
QString CurrentReceiptNumber(const session::Site& site, const SeriesOptions& options,
                             const SeriesCounters& counters) {
    const SeriesChoice s = ChooseSeries(site, options, counters);
    return ReceiptNumberText(CounterValue(counters, s.counter), s.pattern, s.suffix);
}

bool SeriesPassedNumber(const QString& fieldText, const session::Site& site, const SeriesOptions& options,
                        const SeriesCounters& counters) {
    const SeriesChoice s = ChooseSeries(site, options, counters);
    const SeriesNumberReading reading = ReadSeriesNumber(fieldText, {QStringLiteral("OR"), s.pattern, s.suffix});
    // Strictly below: with the counter at 125, number 124 has been passed but 125 is still the one
    // on offer. Text that cannot be read counts as not passed.
    return reading.numeric && reading.number < CounterValue(counters, s.counter);
}

QString NextFreeReceiptNumber(const session::Site& site, const SeriesOptions& options,
                              SeriesCounters& counters, const ReceiptLookup& lookup,
                              const std::function<void(const QString&)>& report) {
    const SeriesChoice s = ChooseSeries(site, options, counters);
    // A copy is searched and written back only on success, so an exhausted series leaves the
    // settings as they were.
    session::ReceiptCounter counter = CounterValue(counters, s.counter);
    const QString number = NextFreeNumberInSeries(
        {QStringLiteral("OR"), s.pattern, s.suffix, !(s.isMainRule && site.Is("TIQ"))}, counter, lookup, report);
    SetCounterValue(counters, s.counter, counter);
    return number;
}

NormalisedNumber NormaliseReceiptNumber(const QString& typed, const session::Site& site,
                                        const SeriesOptions& options, SeriesCounters& counters) {
    NormalisedNumber r;
    const QString text = FromPrefix(typed, QStringLiteral("OR"));
    const SeriesChoice s = ChooseSeries(site, options, counters);
    const QString digits = DigitsPart(text, QStringLiteral("OR"), s.suffix);
    // Catches a bare "OR", or "OR" with the suffix alone, to ask for the whole number; `digits`
    // serves only this test, and the reader below gets the full text.
    if (digits.isEmpty()) {
        r.readable = false;
        r.message = QStringLiteral("Please type the OR Number: \"OR\", its digits and the series letter.");
        r.text = typed;
        return r;
    }
    const session::ReceiptNumberReading reading =
        session::ReadReceiptNumber(text, {QStringLiteral("OR"), s.suffix}, QStringLiteral("OR Number"));
    if (!reading.ok()) {
        r.readable = false;
        r.message = reading.message;
        r.text = typed;
        return r;
    }
    // The counter becomes the typed number itself, with no lookup made, so whether it is already
    // used must be checked separately.
    SetCounterValue(counters, s.counter, reading.number);
    r.text = ReceiptNumberText(reading.number, s.pattern, s.suffix);
    r.numeric = true;
    return r;
}

}  // namespace entry
