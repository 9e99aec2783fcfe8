// The shift-start dialog's rules: the default shift for the server's hour, the input check,
// the series numbers, and the confirmation that writes the terminal row and the principal-OR
// row together or not at all.

#include "shell/helpers/TerminalSettings.h"

#include "../DemoDatabaseFixture.h"

#include "platform/db/DbError.h"

#include <sqlite3.h>

namespace {

TEST(DefaultShift, TheLastShiftBegunByTheServerHour) {
    const std::vector<short> day = {6, 14, 22};
    const struct { std::vector<short> begins; int hour; int shift; } cases[] = {
        {day, 7, 0},  {day, 6, 0},  {day, 13, 0}, {day, 14, 1}, {day, 23, 2},
        {day, 3, 2},  // no shift begins at or before 3: the night shift of the evening before
        {day, 0, 2},  {{6, 6, 14}, 8, 1},  // equal begin hours: the later one
        {{22}, 10, 0}, {{}, 10, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TerminalSettings::DefaultShiftIndex(c.begins, c.hour), c.shift) << "hour " << c.hour;
}

TerminalEntries ValidEntries() {
    TerminalEntries e;
    e.ORNumber = QStringLiteral("1234");
    e.ORSuffix = QStringLiteral("A");
    e.ManualORNumber = QStringLiteral("56");
    e.Shifts = {{QStringLiteral("1"), 6, QStringLiteral("Morning")}};
    e.ShiftIndex = 0;
    return e;
}

TEST(TerminalInputCheck, SuffixMustBeALetterOrBlank) {
    const struct { const char* suffix; bool valid; } cases[] = {
        {"", true}, {"A", true}, {"V", true}, {"Z", true}, {"AB", true},
        {"1", false}, {"a", false}, {"ZA", false}, {"@", false}, {"[", false},
    };
    for (const auto& c : cases) {
        TerminalEntries e = ValidEntries();
        e.ORSuffix = QString::fromLatin1(c.suffix);
        const QString error = TerminalSettings::InputsValid(e);
        EXPECT_EQ(error.isEmpty(), c.valid) << c.suffix;
        if (!c.valid) {
            EXPECT_EQ(error, QStringLiteral("Suffix must be a letter or blank."));
        }
    }
}

TEST(TerminalInputCheck, OrAndManualNumbersMustBePlainNumbersAndAShiftMustExist) {
    const struct { const char* orNumber; const char* manual; const char* fragment; } cases[] = {
        {"OR0001234", "56", "OR Number must be typed without the \"OR\" prefix"},
        {"or12", "56", "without the \"OR\" prefix"},
        {"12a", "56", "12a cannot be the OR Number: it is not digits only"},
        {"1234", "OR00056", "Manual OR # must be typed without the \"OR\" prefix"},
        {"1234", "5.6", "5.6 cannot be the Manual OR #: it is not a whole number"},
        {"99999999999999999999", "56", "cannot be the OR Number: it is more than the series holds"},
        {"1234", "-1", "-1 cannot be the Manual OR #: it is negative"},
    };
    for (const auto& c : cases) {
        TerminalEntries e = ValidEntries();
        e.ORNumber = QString::fromLatin1(c.orNumber);
        e.ManualORNumber = QString::fromLatin1(c.manual);
        EXPECT_TRUE(TerminalSettings::InputsValid(e).contains(QString::fromLatin1(c.fragment)))
            << c.orNumber << " " << c.manual << ": " << TerminalSettings::InputsValid(e).toStdString();
    }
    TerminalEntries empty = ValidEntries();
    empty.ORNumber.clear();
    empty.ManualORNumber.clear();
    EXPECT_TRUE(TerminalSettings::InputsValid(empty).isEmpty());

    TerminalEntries noShifts = ValidEntries();
    noShifts.Shifts.clear();
    noShifts.ShiftIndex = -1;
    EXPECT_TRUE(TerminalSettings::InputsValid(noShifts).contains(QStringLiteral("shift table")));
}

TEST(TerminalInputCheck, EverySeriesBoxHoldsANumberOfItsSeries) {
    // The issue's entries: each box a number its series cannot hold, refused before anything
    // is written; the range's edges pass.
    struct Case {
        QString TerminalEntries::*box;
        const char* typed;
        const char* message;  // "" when taken
    };
    const char* const range = "; the series holds whole numbers from 0 to 99,999,999.";
    const Case cases[] = {
        {&TerminalEntries::PRNumber, "-5", "-5 cannot be the PR Number: it is negative"},
        {&TerminalEntries::PRNumber, "abc", "abc cannot be the PR Number: it is not digits only"},
        {&TerminalEntries::PRNumber, "12.5", "12.5 cannot be the PR Number: it is not a whole number"},
        {&TerminalEntries::PRNumber, "99999999999999999999",
         "99999999999999999999 cannot be the PR Number: it is more than the series holds"},
        {&TerminalEntries::VatORNumber, "-3", "-3 cannot be the OR Number (V): it is negative"},
        {&TerminalEntries::VatORNumber, "x7", "x7 cannot be the OR Number (V): it is not digits only"},
        {&TerminalEntries::VatORNumber, "2.5", "2.5 cannot be the OR Number (V): it is not a whole number"},
        {&TerminalEntries::ORNumber, "99999999999999999999",
         "99999999999999999999 cannot be the OR Number: it is more than the series holds"},
        {&TerminalEntries::ORNumber, "100000000", "100000000 cannot be the OR Number: it is more than the series holds"},
        {&TerminalEntries::DiagnosticNumber, "1.5", "1.5 cannot be the Diagnostic #: it is not a whole number"},
        {&TerminalEntries::ORNumber, "99999999", ""},
        {&TerminalEntries::ORNumber, "0", ""},
        {&TerminalEntries::PRNumber, "PR0000056", ""},
        {&TerminalEntries::VatORNumber, "OR77", ""},
    };
    for (const Case& c : cases) {
        TerminalEntries e = ValidEntries();
        e.*c.box = QString::fromLatin1(c.typed);
        const QString expected = *c.message ? QString::fromLatin1(c.message) + QLatin1String(range) : QString();
        EXPECT_EQ(TerminalSettings::InputsValid(e), expected) << c.typed;
    }
}

TEST(TerminalNumbers, AStoredCounterOutsideItsSeriesStopsTheShift) {
    TerminalRow row;
    row.Found = true;
    row.ORFrom = QStringLiteral("0");
    row.ORTo = QStringLiteral("99999999");
    row.ORNumber = QStringLiteral("0001234");
    row.PRNumber = QStringLiteral("0000056");
    EXPECT_EQ(TerminalSettings::RowProblem(row, QStringLiteral("1001")), QString());
    const struct { QString TerminalRow::*column; const char* stored; const char* name; } cases[] = {
        {&TerminalRow::PRNumber, "-5", "PRNumber"},
        {&TerminalRow::PRNumber, "abc", "PRNumber"},
        {&TerminalRow::ORNumberV, "2.5", "ORNumberV"},
        {&TerminalRow::ORNumber, "100000000000000", "ORNumber"},  // what the reader keeps of 1e20
        {&TerminalRow::ORTo, "100000000", "ORTo"},
    };
    for (const auto& c : cases) {
        TerminalRow bad = row;
        bad.*c.column = QString::fromLatin1(c.stored);
        EXPECT_EQ(TerminalSettings::RowProblem(bad, QStringLiteral("1001")),
                  QStringLiteral("The receipt terminal row of 1001 holds %1 = \"%2\", a number its series cannot hold "
                                 "(whole numbers from 0 to 99,999,999). The shift cannot start with it; please "
                                 "contact the MIS Department to correct the row.")
                      .arg(QLatin1String(c.name), QLatin1String(c.stored)))
            << c.stored;
    }
    TerminalRow none;  // no row: nothing to stop
    none.PRNumber = QStringLiteral("-5");
    EXPECT_EQ(TerminalSettings::RowProblem(none, QStringLiteral("1001")), QString());
}

TEST(TerminalNumbers, SeriesPrefixesAreStripped) {
    EXPECT_DOUBLE_EQ(TerminalSettings::SeriesNumber(QStringLiteral("OR0001234"), QStringLiteral("OR")), 1234);
    EXPECT_DOUBLE_EQ(TerminalSettings::SeriesNumber(QStringLiteral("0001234"), QStringLiteral("OR")), 1234);
    EXPECT_DOUBLE_EQ(TerminalSettings::SeriesNumber(QStringLiteral("PR0000056"), QStringLiteral("PR")), 56);
    EXPECT_DOUBLE_EQ(TerminalSettings::SeriesNumber(QString(), QStringLiteral("PR")), 0);
    EXPECT_EQ(TerminalSettings::StripPrefix(QStringLiteral("OR0001234"), QStringLiteral("OR")), QStringLiteral("0001234"));
    EXPECT_EQ(TerminalSettings::StripPrefix(QStringLiteral("OR12345678901234567"), QStringLiteral("OR")),
              QStringLiteral("123456789012345"));
    EXPECT_EQ(TerminalSettings::StripPrefix(QStringLiteral("PR12"), QStringLiteral("OR")), QStringLiteral("PR12"));
}

class TerminalSettingsDb : public DemoDatabaseTest {
protected:
    TerminalEntries Entries() const {
        TerminalEntries e;
        e.ORFromText = QStringLiteral("100");
        e.ORToText = QStringLiteral("5000");
        e.Cashier = QStringLiteral("Maria S. Dela Cruz");
        e.ORNumber = QStringLiteral("1234");
        e.ORSuffix = QStringLiteral("B");
        e.VatORNumber = QStringLiteral("OR77");
        e.VatSuffix = QStringLiteral(" W ");
        e.PRNumber = QStringLiteral("PR0000056");
        e.ManualORNumber = QStringLiteral("89");
        e.ManualSuffix = QStringLiteral("M");
        e.DiagnosticNumber = QString();
        e.PrincipalOR = QStringLiteral("PO0000009");
        e.CollectionDate = QDate(2026, 6, 1);
        e.RemitDate = QDate(2026, 6, 2);
        e.ReceiptTypeIndex = 1;
        e.Batch1 = false;
        e.Shifts = TerminalSettings::LoadShifts();
        e.ShiftIndex = 1;
        return e;
    }
};

TEST_F(TerminalSettingsDb, TheDemoTerminalRowAndShifts) {
    const TerminalRow row = TerminalSettings::LoadTerminalRow(QStringLiteral("1001"));
    ASSERT_TRUE(row.Found);
    EXPECT_EQ(row.ORNumber, QStringLiteral("1"));
    EXPECT_EQ(row.Suffix, QStringLiteral("A"));
    EXPECT_EQ(row.ORTo, QStringLiteral("99999999"));
    EXPECT_EQ(row.SuffixV, QString());  // read only with separate VAT series
    EXPECT_FALSE(TerminalSettings::LoadTerminalRow(QStringLiteral("2001")).Found);
    EXPECT_FALSE(TerminalSettings::LoadTerminalRow(QStringLiteral("' or '1'='1")).Found);

    const auto shifts = TerminalSettings::LoadShifts();
    ASSERT_EQ(shifts.size(), 3u);
    EXPECT_EQ(shifts[2].Shiftnum, QStringLiteral("3"));
    EXPECT_EQ(shifts[2].BeginHour, 22);
    const auto clock = TerminalSettings::LoadServerHour();
    EXPECT_TRUE(clock.Now.isValid());
    EXPECT_EQ(clock.Hour, clock.Now.time().hour());
}

TEST_F(TerminalSettingsDb, PrincipalORDatesFallBackToTheServerDateAndTheNextDay) {
    session::Current().Db.Execute(QStringLiteral(
        "insert into BILLING..tbCashPrincipalOR (PrincipalOR, ReportDate, UserID, RemitDate, Shift) "
        "values ('PX1', '06/01/2026', '1001', null, '3')"));
    const auto known = TerminalSettings::LoadPrincipalOR(QStringLiteral("PX1"), QDate(2026, 7, 9));
    EXPECT_TRUE(known.Found);
    EXPECT_EQ(known.ReportDate, QDate(2026, 6, 1));
    EXPECT_EQ(known.RemitDate, QDate(2026, 6, 2));
    EXPECT_EQ(known.Shift, QStringLiteral("3"));
    const auto none = TerminalSettings::LoadPrincipalOR(QStringLiteral("nothing"), QDate(2026, 7, 9));
    EXPECT_FALSE(none.Found);
    EXPECT_EQ(none.ReportDate, QDate(2026, 7, 9));
    EXPECT_EQ(none.RemitDate, QDate(2026, 7, 10));
}

TEST_F(TerminalSettingsDb, ConfirmationWritesSharedStateTerminalRowAndPrincipalOR) {
    TerminalSettings::Confirm(Entries());
    EXPECT_DOUBLE_EQ(session::Current().ORFrom, 100);
    EXPECT_DOUBLE_EQ(session::Current().ORTo, 5000);
    EXPECT_DOUBLE_EQ(session::Current().NextORNumber, 1234);
    EXPECT_DOUBLE_EQ(session::Current().NextVatORNumber, 77);
    EXPECT_EQ(session::Current().VatORSuffix, QStringLiteral("W"));
    EXPECT_DOUBLE_EQ(session::Current().NextPRNumber, 56);
    EXPECT_DOUBLE_EQ(session::Current().NextManualORNumber, 89);
    EXPECT_EQ(session::Current().ReceiptType, QStringLiteral("B"));
    EXPECT_EQ(session::Current().BatchNo, QStringLiteral("2"));
    EXPECT_EQ(session::Current().ShiftNum, QStringLiteral("2"));
    EXPECT_EQ(session::Current().ShiftName, QStringLiteral("2:00 PM - 10:00 PM"));
    EXPECT_EQ(session::Current().CollectionDate, QDate(2026, 6, 1));

    const TerminalRow row = TerminalSettings::LoadTerminalRow(QStringLiteral("1001"));
    EXPECT_EQ(row.ORFrom, QStringLiteral("100"));   // the terminal's own range, not 0 to 99999999
    EXPECT_EQ(row.ORTo, QStringLiteral("5000"));
    EXPECT_EQ(row.ORNumber, QStringLiteral("1234"));
    EXPECT_EQ(row.Suffix, QStringLiteral("B"));
    EXPECT_EQ(row.PRNumber, QStringLiteral("0000056"));  // stored as typed, shown without "PR"
    EXPECT_EQ(row.DiagnosticNumber, QStringLiteral("0"));
    EXPECT_EQ(row.ManualORNumber, QStringLiteral("89"));
    EXPECT_EQ(row.PrinORNumber, QStringLiteral("PO0000009"));
    EXPECT_EQ(row.Batch, QStringLiteral("2"));
    EXPECT_EQ(row.ReceiptType, QStringLiteral("B"));
    EXPECT_EQ(row.Shift, QStringLiteral("2"));
    EXPECT_EQ(Scalar(QStringLiteral("select SuffixV from billing..tbCashReceiptTerminal where TerminalID = '1001'")),
              QStringLiteral("W"));

    const auto principal = TerminalSettings::LoadPrincipalOR(QStringLiteral("PO0000009"), QDate());
    ASSERT_TRUE(principal.Found);
    EXPECT_EQ(principal.ReportDate, QDate(2026, 6, 1));
    EXPECT_EQ(principal.RemitDate, QDate(2026, 6, 2));
    EXPECT_EQ(principal.Shift, QStringLiteral("2"));
    EXPECT_EQ(Scalar(QStringLiteral("select UserID from BILLING..tbCashPrincipalOR where PrincipalOR = 'PO0000009'")),
              QStringLiteral("1001"));
}

TEST_F(TerminalSettingsDb, AFailedConfirmationLeavesRowsAndSharedStateAsTheyWere) {
    // The principal-OR table refuses new rows, so the second write fails after the first.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((folder_ + QStringLiteral("/billing.db")).toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "create trigger refuse_principal before insert on tbCashPrincipalOR "
                           "begin select raise(abort, 'principal OR refused'); end;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);

    session::Current().NextORNumber = 7;
    session::Current().ShiftNum = QStringLiteral("1");
    session::Current().CollectionDate = QDate(2026, 1, 2);
    session::Current().ORSuffix = QStringLiteral("A");
    EXPECT_THROW(TerminalSettings::Confirm(Entries()), db::DbError);

    EXPECT_DOUBLE_EQ(session::Current().NextORNumber, 7);
    EXPECT_EQ(session::Current().ShiftNum, QStringLiteral("1"));
    EXPECT_EQ(session::Current().CollectionDate, QDate(2026, 1, 2));
    EXPECT_EQ(session::Current().ORSuffix, QStringLiteral("A"));
    const TerminalRow row = TerminalSettings::LoadTerminalRow(QStringLiteral("1001"));
    EXPECT_EQ(row.ORNumber, QStringLiteral("1"));
    EXPECT_EQ(row.Suffix, QStringLiteral("A"));
    EXPECT_EQ(row.PrinORNumber, QStringLiteral("PO0000001"));
    EXPECT_EQ(session::Current().Db.TransactionLevel(), 0);
}

// The collection date the dialog starts on (server date 06/16/2026 throughout). At a site that
// lets the cashier change it, the principal-OR row's day is kept over a restart when it is
// ahead of the server's or the same, or the day before while the night shift from the evening
// before goes on (the day fell back to the server's date and had to be typed again); an earlier
// shift's day, a missing row, and every site that cannot change the date take the server's.
TEST(CollectionDateAfterARestart, TheShiftsDayIsKeptWhereTheCashierSetIt) {
    const QDate server(2026, 6, 16);
    const struct {
        bool found;
        QDate rowDay;
        bool nightShift;
        bool changeable;
        QDate expected;
    } cases[] = {
        {true, QDate(2026, 6, 17), false, true, QDate(2026, 6, 17)},   // set a day ahead: kept
        {true, QDate(2026, 6, 16), false, true, QDate(2026, 6, 16)},
        {true, QDate(2026, 6, 15), true, true, QDate(2026, 6, 15)},    // the night shift past midnight
        {true, QDate(2026, 6, 15), false, true, QDate(2026, 6, 16)},   // yesterday's day shift
        {true, QDate(2026, 6, 14), true, true, QDate(2026, 6, 16)},
        {false, QDate(2026, 6, 17), false, true, QDate(2026, 6, 16)},  // no principal-OR row
        {true, QDate(2026, 6, 17), false, false, QDate(2026, 6, 16)},  // the date cannot be changed here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rowDay.toString(Qt::ISODate).toStdString() + (c.nightShift ? " night" : "") +
                     (c.changeable ? "" : " fixed") + (c.found ? "" : " no row"));
        TerminalSettings::PrincipalORInfo principal;
        principal.Found = c.found;
        principal.ReportDate = c.rowDay;
        EXPECT_EQ(TerminalSettings::StartingCollectionDate(principal, server, c.nightShift, c.changeable), c.expected);
    }
}

// On the next day the terminal's principal OR PO0000001, whose day (06/15) has a receipt, is not
// taken over: its row keeps 06/15 and the shift opens PO0000002 (PO0000002 was taken already:
// PO0000003), remitted the day after its day, which the terminal row names from then on. The
// same day confirmed again (a restart) stays on it. A row no receipt carries yet simply takes
// the new day.
TEST_F(TerminalSettingsDb, ADaysPrincipalORWithReceiptsIsNeverDatedAgain) {
    session::Current().Db.Execute(QStringLiteral(
        "insert into BILLING..tbCashPrincipalOR (PrincipalOR, ReportDate, UserID, RemitDate, Shift) values "
        "('PO0000001', '06/15/2026', '1001', '06/16/2026', '1'), ('PO0000002', '01/02/2026', '2001', '01/03/2026', '1')"));
    session::Current().Db.Execute(QStringLiteral(
        "update billing..tbCashORMaster set PrincipalOR = 'PO0000001' where RefNum = "
        "(select min(RefNum) from billing..tbCashORMaster)"));
    TerminalEntries e = Entries();
    e.PrincipalOR = QStringLiteral("PO0000001");
    e.CollectionDate = QDate(2026, 6, 16);
    e.RemitDate = QDate(2026, 6, 16);  // the old row's, as the dialog carries it
    TerminalSettings::Confirm(e);

    EXPECT_EQ(TerminalSettings::LoadPrincipalOR(QStringLiteral("PO0000001"), QDate()).ReportDate, QDate(2026, 6, 15));
    EXPECT_EQ(session::Current().PrincipalOR, QStringLiteral("PO0000003"));
    EXPECT_EQ(TerminalSettings::LoadTerminalRow(QStringLiteral("1001")).PrinORNumber, QStringLiteral("PO0000003"));
    const auto opened = TerminalSettings::LoadPrincipalOR(QStringLiteral("PO0000003"), QDate());
    ASSERT_TRUE(opened.Found);
    EXPECT_EQ(opened.ReportDate, QDate(2026, 6, 16));
    EXPECT_EQ(opened.RemitDate, QDate(2026, 6, 17));
    EXPECT_EQ(session::Current().RemitDate, QDate(2026, 6, 17));

    // A restart on the same day: the shift goes on under PO0000003.
    e.PrincipalOR = QStringLiteral("PO0000003");
    e.RemitDate = QDate(2026, 6, 17);
    TerminalSettings::Confirm(e);
    EXPECT_EQ(session::Current().PrincipalOR, QStringLiteral("PO0000003"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from BILLING..tbCashPrincipalOR where PrincipalOR in "
                                    "('PO0000001', 'PO0000002', 'PO0000003', 'PO0000004')")),
              QStringLiteral("3"));

    // No receipt carries PO0000003 yet: the next day dates it again.
    e.CollectionDate = QDate(2026, 6, 17);
    TerminalSettings::Confirm(e);
    EXPECT_EQ(session::Current().PrincipalOR, QStringLiteral("PO0000003"));
    EXPECT_EQ(TerminalSettings::LoadPrincipalOR(QStringLiteral("PO0000003"), QDate()).ReportDate, QDate(2026, 6, 17));
}

// A cashier with no terminal row has an empty principal OR: its row, once receipts carry it, keeps
// its day too (each log-in dated it again: 12-16, 12-15, 12-17), and the later day opens the first
// free principal OR (PO0000001 and PO0000002 on file: PO0000003).
TEST_F(TerminalSettingsDb, AnEmptyPrincipalORWithReceiptsIsNeverDatedAgain) {
    session::Current().Db.Execute(QStringLiteral(
        "insert into BILLING..tbCashPrincipalOR (PrincipalOR, ReportDate, UserID, RemitDate, Shift) values "
        "('', '12/16/2026', '2001', '12/17/2026', '1'), ('PO0000001', '06/15/2026', '1001', '06/16/2026', '1'), "
        "('PO0000002', '01/02/2026', '2001', '01/03/2026', '1')"));
    session::Current().Db.Execute(QStringLiteral(
        "update billing..tbCashORMaster set PrincipalOR = '' where RefNum = (select min(RefNum) from billing..tbCashORMaster)"));
    TerminalEntries e = Entries();
    e.PrincipalOR = QString();
    e.CollectionDate = QDate(2026, 12, 15);
    e.RemitDate = QDate(2026, 12, 17);
    TerminalSettings::Confirm(e);

    EXPECT_EQ(TerminalSettings::LoadPrincipalOR(QString(), QDate()).ReportDate, QDate(2026, 12, 16));
    EXPECT_EQ(session::Current().PrincipalOR, QStringLiteral("PO0000003"));
    const auto opened = TerminalSettings::LoadPrincipalOR(QStringLiteral("PO0000003"), QDate());
    ASSERT_TRUE(opened.Found);
    EXPECT_EQ(opened.ReportDate, QDate(2026, 12, 15));
    EXPECT_EQ(opened.RemitDate, QDate(2026, 12, 16));
}

}  // namespace
