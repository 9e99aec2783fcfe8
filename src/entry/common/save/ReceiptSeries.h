#pragma once

// The official-receipt numbers of a cashier's series: which series the window's options
// choose, the number's form, the next number not on file, and a typed number brought into
// the series' form. One rule of series choice serves the number field, the next-free number
// and the save.

#include "entry/common/posting/PostingEngine.h"
#include "session/ReceiptCounter.h"
#include "session/Site.h"

#include <QString>

#include <functional>
#include <optional>

namespace entry {

// The counters and suffixes of the cashier's three series (the shift's settings).
struct SeriesCounters {
    session::ReceiptCounter NextORNumber = 0;
    QString ORSuffix;
    session::ReceiptCounter NextVatORNumber = 0;
    QString VatORSuffix;
    session::ReceiptCounter NextQuenbarORNumber = 0;
    QString QuenbarORSuffix;
};

// Which series option the window shows as chosen.
struct SeriesOptions {
    bool vat = false;
    bool quenbar = false;
};

enum class SeriesCounter { Main, Vat, Quenbar };

// The series a receipt is numbered in: the counter it takes its numbers from, the pattern
// the number is written with, the suffix.
struct SeriesChoice {
    SeriesCounter counter = SeriesCounter::Main;
    QString pattern;  // "00000#", or "0000#" for the VAT series at site GARPU
    QString suffix;
    bool isMainRule = true;  // the plain main series (neither option chosen, or one series)
};

// With separate series off, always the main series. With them on: Quenbar chosen gives the
// Quenbar series; VAT chosen the VAT series (at FOLU the main counter with the VAT suffix);
// otherwise the main series.
SeriesChoice ChooseSeries(const session::Site& site, const SeriesOptions& options,
                          const SeriesCounters& counters);

session::ReceiptCounter CounterValue(const SeriesCounters& counters, SeriesCounter which);
void SetCounterValue(SeriesCounters& counters, SeriesCounter which, session::ReceiptCounter value);

// "OR", the number in the pattern (at least its digits; more when the number is longer), the
// suffix: 123 with suffix A is OR000123A.
QString ReceiptNumberText(session::ReceiptCounter number, const QString& pattern, const QString& suffix);
// The current number of the chosen series.
QString CurrentReceiptNumber(const session::Site& site, const SeriesOptions& options,
                             const SeriesCounters& counters);

// A receipt on file: the number as stored and the name of the cashier who issued it.
struct UsedReceipt {
    QString refNum;
    QString issuedBy;
};
using ReceiptLookup = std::function<std::optional<UsedReceipt>(const QString& number)>;

// A series described by its values: the number's prefix, the pattern of its digits, its
// suffix, and whether numbers found on file are reported.
struct SeriesDescription {
    QString prefix;
    QString pattern;
    QString suffix;
    bool reportUsed = true;
};
// The one form of the series' numbers (rt::ReceiptNumberText): prefix, the number with as
// many digits at least as the pattern has places, suffix.
QString SeriesNumberText(session::ReceiptCounter number, const SeriesDescription& series);
rt::ReceiptNumberForm SeriesForm(const SeriesDescription& series);

// The temporary receipts: "PR", seven digits, the main series' suffix (their own series has
// none).
SeriesDescription TemporarySeries(const SeriesCounters& counters);

// The cashier's manual series: "OR", at least five digits, the terminal's manual suffix.
SeriesDescription ManualSeries(const QString& manualSuffix);

// A series number as its field holds it, read by the series' rule: everything before the
// first prefix goes and the prefix is put in front when missing; the suffix is dropped only
// when the text ends with it; what stands between is read by session::ReadReceiptNumber (the
// digits of a number the series holds).
struct SeriesNumberReading {
    bool numeric = false;  // the part between prefix and suffix is a number the series holds
    session::ReceiptCounter number = 0;
    // The series' form of the number when numeric, else the text with its prefix.
    QString text;
    QString message;  // why it is no number of the series, naming the box by `caption`
};
SeriesNumberReading ReadSeriesNumber(const QString& fieldText, const SeriesDescription& series,
                                     const QString& caption = QStringLiteral("Receipt number"));

// The number field left: read by the series' rule (a number read becomes the counter) and
// looked up. A text that is no number of the series is refused with the reader's message,
// the field keeping the text with its prefix and the counter unchanged. A number on file is
// refused ("OR00012M was already used.") and the next free number is offered in its place,
// each used number on the way reported as the next-free rule reports it; `text` is what the
// field shows then (empty when the series has no free number left).
struct SeriesNumberCheck {
    bool refused = false;
    QString text;
};
SeriesNumberCheck CheckSeriesNumberField(const QString& fieldText, const SeriesDescription& series,
                                         session::ReceiptCounter& counter,
                                         const ReceiptLookup& lookup,
                                         const std::function<void(const QString&)>& report);

// The search for a free number stopped: the series' range ends, or kFreeNumberLookups numbers
// in a row were on file. The message says which; the counter is as it was before the search.
class SeriesExhausted : public PostingRefused {
public:
    using PostingRefused::PostingRefused;
};

// How many numbers the search for a free one asks the database about before it gives up.
inline constexpr int kFreeNumberLookups = 1000;

// The first number of a series, from `counter` on, that no receipt on file uses; each used
// number is reported (refNum + " was already used by " + name) when the series says so, and
// the counter moves past it. Raises SeriesExhausted when the range ends first (or the counter
// is outside it) or after kFreeNumberLookups numbers on file, the counter then unchanged.
QString NextFreeNumberInSeries(const SeriesDescription& series, session::ReceiptCounter& counter,
                               const ReceiptLookup& lookup, const std::function<void(const QString&)>& report);

// The first number of the chosen series that no receipt on file uses. Each used number is
// reported through `report` (refNum + " was already used by " + name), except on the main
// series at site TIQ, and the series' counter moves past it. Raises SeriesExhausted as
// NextFreeNumberInSeries does.
QString NextFreeReceiptNumber(const session::Site& site, const SeriesOptions& options,
                              SeriesCounters& counters, const ReceiptLookup& lookup,
                              const std::function<void(const QString&)>& report);

// Whether the field's text is a number of the chosen series that the series' counter has
// passed: a number offered before another save (a correction's) took it.
bool SeriesPassedNumber(const QString& fieldText, const session::Site& site, const SeriesOptions& options,
                        const SeriesCounters& counters);

// A number typed into the receipt-number field, brought into the series' form.
struct NormalisedNumber {
    // False when the text has no number of the series in it (refused with `message`, the
    // field keeping the text as typed and the counters unchanged).
    bool readable = true;
    QString message;
    // The field's new text: the series' form of the number typed.
    QString text;
    bool numeric = false;  // the series' counter was set to the number typed
};

// Everything before the first "OR" (capitals) goes, and "OR" is put in front when missing;
// a trailing series suffix is dropped; the digits between are the number, the whole of them,
// read by session::ReadReceiptNumber, which becomes the chosen series' next number. A
// negative number, a fraction, letters among the digits or a number beyond the series' range
// is refused.
NormalisedNumber NormaliseReceiptNumber(const QString& typed, const session::Site& site,
                                        const SeriesOptions& options, SeriesCounters& counters);

}  // namespace entry
