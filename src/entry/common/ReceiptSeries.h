#pragma once

// The official-receipt numbers of a cashier's series: which series the window's options
// choose, the number's form, the next number not on file, and a typed number brought into
// the series' form. One rule of series choice serves the number field, the next-free number
// and the save.

#include "session/Site.h"

#include <QString>

#include <functional>
#include <optional>

namespace entry {

// The counters and suffixes of the cashier's three series (the shift's settings).
struct SeriesCounters {
    double NextORNumber = 0;
    QString ORSuffix;
    double NextVatORNumber = 0;
    QString VatORSuffix;
    double NextQuenbarORNumber = 0;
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

double CounterValue(const SeriesCounters& counters, SeriesCounter which);
void SetCounterValue(SeriesCounters& counters, SeriesCounter which, double value);

// "OR", the number in the pattern (at least its digits; more when the number is longer), the
// suffix: 123 with suffix A is OR000123A.
QString ReceiptNumberText(double number, const QString& pattern, const QString& suffix);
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
QString SeriesNumberText(double number, const SeriesDescription& series);

// The temporary receipts: "PR", seven digits, the main series' suffix (their own series has
// none).
SeriesDescription TemporarySeries(const SeriesCounters& counters);

// The cashier's manual series: "OR", at least five digits, the terminal's manual suffix.
SeriesDescription ManualSeries(const QString& manualSuffix);

// A series number as its field holds it, read by the series' rule: everything before the
// first prefix goes and the prefix is put in front when missing; the suffix is dropped only
// when the text ends with it; the digits between are the number.
struct SeriesNumberReading {
    bool numeric = false;  // the part between prefix and suffix is all digits
    double number = 0;
    // The series' form of the number when numeric, else the text with its prefix.
    QString text;
};
SeriesNumberReading ReadSeriesNumber(const QString& fieldText, const SeriesDescription& series);

// The number field left: read by the series' rule (a number read becomes the counter) and
// looked up. A number on file is refused ("OR00012M was already used.") and the next free
// number is offered in its place, each used number on the way reported as the next-free rule
// reports it; `text` is what the field shows then.
struct SeriesNumberCheck {
    bool refused = false;
    QString text;
};
SeriesNumberCheck CheckSeriesNumberField(const QString& fieldText, const SeriesDescription& series, double& counter,
                                         const ReceiptLookup& lookup,
                                         const std::function<void(const QString&)>& report);

// The first number of a series, from `counter` on, that no receipt on file uses; each used
// number is reported (refNum + " was already used by " + name) when the series says so, and
// the counter moves past it.
QString NextFreeNumberInSeries(const SeriesDescription& series, double& counter, const ReceiptLookup& lookup,
                               const std::function<void(const QString&)>& report);

// The first number of the chosen series that no receipt on file uses. Each used number is
// reported through `report` (refNum + " was already used by " + name), except on the main
// series at site TIQ, and the series' counter moves past it.
QString NextFreeReceiptNumber(const session::Site& site, const SeriesOptions& options,
                              SeriesCounters& counters, const ReceiptLookup& lookup,
                              const std::function<void(const QString&)>& report);

// A number typed into the receipt-number field, brought into the series' form.
struct NormalisedNumber {
    // False when the text has no number in it to read (refused with `message`, the field
    // keeping the text as typed).
    bool readable = true;
    QString message;
    // The field's new text: the series' form of the number typed, or, when what follows
    // "OR" is not a number, that text itself.
    QString text;
    bool numeric = false;  // the series' counter was set to the number typed
};

// Everything before the first "OR" (capitals) goes, and "OR" is put in front when missing;
// a trailing series suffix is dropped; the digits between are the number, the whole of them,
// which becomes the chosen series' next number.
NormalisedNumber NormaliseReceiptNumber(const QString& typed, const session::Site& site,
                                        const SeriesOptions& options, SeriesCounters& counters);

}  // namespace entry
