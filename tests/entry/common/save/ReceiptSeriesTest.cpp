/*
 * Checks how receipt numbers are written, how the next unused one is found, and how a number typed
 * by hand is brought to its series' form. The searches and the normalising change the counters
 * they are given, so the tests look at the counters afterwards as well as at the returned text.
 * Small look-up lambdas over fixed lists say which numbers are used and by whom. A search leaves
 * its counter at the number it returns, and at its old value when it throws.
 */
#include "entry/common/save/ReceiptSeries.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace entry;

namespace {

// The three counters have different values and suffixes so that a result shows by itself which
// series it came from: 123 with A, 1234 with V, 77 with Q. A test that moves one counter can then
// also see that the other two stayed as they were.
SeriesCounters Counters() {
    SeriesCounters c;
    c.NextORNumber = 123;
    c.ORSuffix = "A";
    c.NextVatORNumber = 1234;
    c.VatORSuffix = "V";
    c.NextQuenbarORNumber = 77;
    c.QuenbarORSuffix = "Q";
    return c;
}

session::Site Site(const QString& code, bool sep) {
    session::Site s;
    s.SiteCode = code;
    s.isSepORVAT = sep;
    return s;
}

}  // namespace

TEST(ReceiptSeries, OneRuleChoosesTheSeries) {
    // With sep on, the Quenbar option goes before the VAT option: the last row sets both and still
    // gets OR000077Q from counter 77, not OR001234V.
    struct Case { QString site; bool sep; bool vat; bool quenbar; QString number; };
    const Case cases[] = {
        {"DEMO", false, false, false, "OR000123A"},
        {"DEMO", false, true, true, "OR000123A"},    // one series: the options are not read
        {"DEMO", true, false, false, "OR000123A"},
        {"DEMO", true, true, false, "OR001234V"},
        {"GARPU", true, true, false, "OR01234V"},    // five digits for the VAT series there
        {"FOLU", true, true, false, "OR000123V"},    // the main counter with the VAT suffix
        {"DEMO", true, false, true, "OR000077Q"},    // the Quenbar series is its own
        {"DEMO", true, true, true, "OR000077Q"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CurrentReceiptNumber(Site(c.site, c.sep), {c.vat, c.quenbar}, Counters()), c.number)
            << c.site.toStdString() << c.sep << c.vat << c.quenbar;
    }
    // The pattern sets a least width of six digits, not a greatest one: 1234567 keeps its seven
    // digits, and 999999 fills the six exactly. An empty suffix adds nothing after the number.
    EXPECT_EQ(ReceiptNumberText(1234567, "00000#", "A"), "OR1234567A");
    EXPECT_EQ(ReceiptNumberText(999999, "00000#", ""), "OR999999");
}

TEST(ReceiptSeries, NextFreeSkipsNumbersOnFile) {
    // The three numbers follow one another from the counter's 123, so the search must step over
    // all of them to reach OR000126A. The counter ends at 126, the number handed out, and not at
    // 127: going past it is not the search's work.
    const QSet<QString> onFile = {"OR000123A", "OR000124A", "OR000125A"};
    const ReceiptLookup lookup = [&](const QString& n) -> std::optional<UsedReceipt> {
        if (!onFile.contains(n)) return std::nullopt;
        return UsedReceipt{n, "Maria S. Dela Cruz"};
    };
    // Both sites get the same number and the same counter; they differ in the reports, since TIQ
    // skips used numbers silently.
    for (const QString& site : {QString("DEMO"), QString("TIQ")}) {
        SeriesCounters c = Counters();
        QStringList reported;
        const QString n = NextFreeReceiptNumber(Site(site, false), {}, c, lookup,
                                                [&](const QString& m) { reported << m; });
        EXPECT_EQ(n, "OR000126A");
        EXPECT_EQ(c.NextORNumber, 126);
        if (site == "TIQ") {
            EXPECT_TRUE(reported.isEmpty());
        } else {
            // The test stops here on a wrong count, because reading the first report of an empty
            // list would be out of range.
            ASSERT_EQ(reported.size(), 3);
            EXPECT_EQ(reported[0], "OR000123A was already used by Maria S. Dela Cruz");
        }
    }
    // FOLU's VAT option advances the main counter.
    SeriesCounters c = Counters();
    // The number is built from the main counter's 123 and the suffix V; OR000123V is taken, so the
    // answer is OR000124V. No report callback is given although a number is skipped, so a caller
    // may leave it out.
    const QString n = NextFreeReceiptNumber(
        Site("FOLU", true), {true, false}, c,
        [](const QString& n) -> std::optional<UsedReceipt> {
            if (n == "OR000123V") return UsedReceipt{n, "X"};
            return std::nullopt;
        },
        {});
    EXPECT_EQ(n, "OR000124V");
    EXPECT_EQ(c.NextORNumber, 124);
    EXPECT_EQ(c.NextVatORNumber, 1234);
}

TEST(ReceiptSeries, TypedNumbersTakeTheSeriesForm) {
    // The last three fields are the counters after the call. A readable number is put into the
    // counter of its own series and the other two stay; a refused one leaves 123, 1234 and 77 and
    // gives the typed text back unchanged. For example "88" with the Quenbar option becomes
    // OR000088Q and sets that counter to 88.
    struct Case { QString typed; bool sep; bool vat; bool quenbar; bool readable; QString text; double main; double vatNo; double qNo; };
    const Case cases[] = {
        {"xyzOR000200A", false, false, false, true, "OR000200A", 200, 1234, 77},
        {"200", false, false, false, true, "OR000200A", 200, 1234, 77},   // every digit typed counts
        {"OR200", false, false, false, true, "OR000200A", 200, 1234, 77},
        {"OR1234567A", false, false, false, true, "OR1234567A", 1234567, 1234, 77},
        // Blanks of any kind between the parts and lower case take the one form too.
        {"or000200a", false, false, false, true, "OR000200A", 200, 1234, 77},
        {"OR \t200\u00a0A", false, false, false, true, "OR000200A", 200, 1234, 77},
        // What stands between "OR" and the suffix is read by the series' number reader: letters,
        // a sign, a fraction or more than the series holds are refused, the counters unchanged.
        {"OR200AA", false, false, false, false, "OR200AA", 123, 1234, 77},
        {"OR200B", false, false, false, false, "OR200B", 123, 1234, 77},
        {"OR-5A", false, false, false, false, "OR-5A", 123, 1234, 77},
        {"OR12.5A", false, false, false, false, "OR12.5A", 123, 1234, 77},
        {"OR99999999999999999A", false, false, false, false, "OR99999999999999999A", 123, 1234, 77},
        {"OR100000000A", false, false, false, false, "OR100000000A", 123, 1234, 77},
        {"OR99999999A", false, false, false, true, "OR99999999A", 99999999, 1234, 77},  // the last number
        {"OR0V", true, true, false, true, "OR000000V", 123, 0, 77},                       // and the first
        {"OR0042V", true, true, false, true, "OR000042V", 123, 42, 77},
        {"88", true, false, true, true, "OR000088Q", 123, 1234, 88},
        {"", false, false, false, false, "", 123, 1234, 77},
        {"OR", false, false, false, false, "OR", 123, 1234, 77},
        {"ORA", false, false, false, false, "ORA", 123, 1234, 77},
    };
    for (const Case& c : cases) {
        SeriesCounters counters = Counters();
        // The call writes into the counters, so each row starts from fresh ones; otherwise an
        // accepted row would change what the next refused row is compared with.
        const NormalisedNumber r = NormaliseReceiptNumber(c.typed, Site("DEMO", c.sep), {c.vat, c.quenbar}, counters);
        EXPECT_EQ(r.readable, c.readable) << c.typed.toStdString();
        EXPECT_EQ(r.text, c.text) << c.typed.toStdString();
        EXPECT_EQ(counters.NextORNumber, c.main) << c.typed.toStdString();
        EXPECT_EQ(counters.NextVatORNumber, c.vatNo) << c.typed.toStdString();
        EXPECT_EQ(counters.NextQuenbarORNumber, c.qNo) << c.typed.toStdString();
        if (!c.readable) {
            EXPECT_FALSE(r.message.isEmpty());
        }
    }
}

TEST(ReceiptSeries, TheTooLongNumberIsRefusedWithItsMessage) {
    SeriesCounters counters = Counters();
    const NormalisedNumber r = NormaliseReceiptNumber("OR99999999999999999A", Site("DEMO", false), {}, counters);
    EXPECT_FALSE(r.readable);
    // The limit in the message is the one the rows above keep to: OR99999999A is taken and
    // OR100000000A, one more, is refused.
    EXPECT_EQ(r.message, "OR99999999999999999A cannot be the OR Number: it is more than the series holds; the series "
                         "holds whole numbers from 0 to 99,999,999.");
}

TEST(ReceiptSeries, TheSearchForAFreeNumberEndsAndSaysWhy) {
    const SeriesDescription main{"OR", "00000#", "A", true};
    // The range ends: its last two numbers are on file.
    {
        // The search asks for 99999998 and then 99999999, finds both used and has no further
        // number to try. The first is reported through the callback, the last is named in the
        // exception, so a user is not told of it twice.
        session::ReceiptCounter counter = 99999998;
        QStringList reported;
        try {
            NextFreeNumberInSeries(
                main, counter,
                [](const QString& n) -> std::optional<UsedReceipt> {
                    if (n == "OR99999998A" || n == "OR99999999A") return UsedReceipt{n, "Ana B. Reyes"};
                    return std::nullopt;
                },
                [&](const QString& m) { reported << m; });
            ADD_FAILURE() << "no number is left after OR99999999A";
        } catch (const SeriesExhausted& e) {
            EXPECT_EQ(e.Message(), "No number is left in the series: OR99999999A was its last. Please set the next "
                                   "series in Update Cashier Settings.");
        }
        EXPECT_EQ(counter, 99999998);  // as it was before the search
        // The last number on file is told by the message itself.
        EXPECT_EQ(reported, QStringList({"OR99999998A was already used by Ana B. Reyes"}));
    }
    // Every number on file: the search gives up after kFreeNumberLookups (1000) look-ups,
    // OR000123A to OR001122A.
    {
        // Starting at 123, the 1000 look-ups cover 123 to 123 + 999 = 1122, which is the range the
        // message names. The limit is what ends the search here, as the series itself still has
        // numbers left.
        session::ReceiptCounter counter = 123;
        int asked = 0;
        try {
            NextFreeNumberInSeries(
                main, counter,
                [&](const QString& n) -> std::optional<UsedReceipt> {
                    ++asked;
                    return UsedReceipt{n, "X"};
                },
                {});
            ADD_FAILURE() << "every number is on file";
        } catch (const SeriesExhausted& e) {
            EXPECT_EQ(e.Message(), "No free number was found from OR000123A to OR001122A: all 1000 are already on "
                                   "file. Please check the series in Update Cashier Settings.");
        }
        EXPECT_EQ(asked, 1000);
        EXPECT_EQ(counter, 123);
    }
    // A counter outside the range is not searched from.
    {
        // A start below 0 is refused before the first look-up, which is why the count of questions
        // stays at 0.
        session::ReceiptCounter counter = -5;
        int asked = 0;
        const ReceiptLookup none = [&](const QString&) -> std::optional<UsedReceipt> {
            ++asked;
            return std::nullopt;
        };
        EXPECT_THROW(NextFreeNumberInSeries(main, counter, none, {}), SeriesExhausted);
        EXPECT_EQ(asked, 0);
        // The window's series: the counters stay as they were.
        SeriesCounters c = Counters();
        // One above the last number, 99,999,999. The refusal must also come through the call that
        // picks the series by site and options, with its counter untouched.
        c.NextORNumber = 100000000;
        EXPECT_THROW(NextFreeReceiptNumber(Site("DEMO", false), {}, c, none, {}), SeriesExhausted);
        EXPECT_EQ(c.NextORNumber, 100000000);
    }
}

TEST(ReceiptSeries, TemporaryReceiptsTakePrSevenDigitsAndTheMainSuffix) {
    SeriesCounters counters;
    counters.ORSuffix = "A";
    // The VAT suffix is filled so that the results show it is not used: temporary numbers end in
    // A, not V.
    counters.VatORSuffix = "V";
    const SeriesDescription pr = TemporarySeries(counters);
    // Seven digits is again a least width: 1 is padded to 0000001, while the eight digits of
    // 12345678 are kept whole.
    EXPECT_EQ(SeriesNumberText(1, pr), "PR0000001A");
    EXPECT_EQ(SeriesNumberText(12345678, pr), "PR12345678A");

    // Numbers on file are reported with their cashier and skipped.
    const QStringList onFile = {"PR0000001A", "PR0000002A"};
    QStringList reports;
    session::ReceiptCounter counter = 1;
    const QString next = NextFreeNumberInSeries(
        pr, counter,
        [&onFile](const QString& n) -> std::optional<UsedReceipt> {
            if (!onFile.contains(n)) return std::nullopt;
            return UsedReceipt{n, "JUAN P. CRUZ"};
        },
        [&reports](const QString& m) { reports << m; });
    EXPECT_EQ(next, "PR0000003A");
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(reports, QStringList({"PR0000001A was already used by JUAN P. CRUZ",
                                    "PR0000002A was already used by JUAN P. CRUZ"}));
}

namespace {

TEST(ReceiptSeriesTemporary, TypedNumbersTakeThePrForm) {
    // A text that is not numeric comes back as typed with the number 0. Since 0 can also be a real
    // number of a series, numeric has to be looked at before number.
    struct Case { const char* typed; const char* suffix; bool numeric; const char* text; double number; };
    const Case cases[] = {
        {"PR0001234A", "A", true, "PR0001234A", 1234},
        // The last digit is a digit, not the suffix: the whole number is kept.
        {"1234", "A", true, "PR0001234A", 1234},
        {"1234", "", true, "PR0001234", 1234},
        {"XYZPR0000007A", "A", true, "PR0000007A", 7},
        {"PRABCA", "A", false, "PRABCA", 0},
        {"PR-5", "A", false, "PR-5", 0},
        {"PR12.5", "A", false, "PR12.5", 0},
        {"PR100000000A", "A", false, "PR100000000A", 0},
    };
    for (const Case& c : cases) {
        SeriesCounters counters;
        counters.ORSuffix = QString::fromLatin1(c.suffix);
        // The suffix reaches the reader through the series description, so the same typed 1234
        // ends as PR0001234A with suffix A and as PR0001234 with none.
        const SeriesNumberReading r = ReadSeriesNumber(QString::fromLatin1(c.typed), TemporarySeries(counters));
        EXPECT_EQ(r.numeric, c.numeric) << c.typed;
        EXPECT_EQ(r.text, QString::fromLatin1(c.text)) << c.typed;
        EXPECT_EQ(r.number, c.number) << c.typed;
    }
}

}  // namespace
