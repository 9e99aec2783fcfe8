// The code-search and patient-search components: exact codes at once, their search windows
// narrowed by typing and driven with the keyboard.

#include "LookupTestSupport.h"
#include "platform/runtime/Clock.h"

#include "platform/suite/CodeSearch.h"
#include "platform/suite/ListModel.h"
#include "platform/suite/PatientSearch.h"
#include "support/ModalDriver.h"
#include "platform/suite/SearchWindow.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using lookuptest::Child;
using lookuptest::Key;
using lookuptest::LookupDatabase;
using lookuptest::Type;

namespace {

// Drives the session's code and patient searches through their modal windows. A test first hands
// windows.then a handler, then calls SearchListing or PatientListing; the handler types and
// presses keys while that call waits on its window, and the call's result tells whether a row was
// chosen. The chosen row is then read from the component's record for that kind of list. An exact
// code or number opens no window, which the tests check through windows.opened.
class SearchComponents : public ::testing::Test {
protected:
    LookupDatabase data{true};
    ModalDriver windows;
    ui::ScriptedBoxes boxes;
    // Members are initialised in declaration order, so data, windows and boxes exist before the
    // session's two pointers are dereferenced here. Both pointers must be set by then.
    suite::CodeSearch& codes = *session::Current().CodeLookup;
    suite::PatientSearch& patients = *session::Current().PatientLookup;
};

TEST_F(SearchComponents, TheDoctorsListNarrowsAsTheCashierTypesAndArrowsChooseTheRow) {
    std::vector<int> listed;
    // Runs inside the SearchListing call below, so what it captures by reference is still alive
    // and listed is filled when that call returns.
    windows.then([&](QDialog& w) {
        // The cast is unchecked and relies on the opened dialog being a SearchWindow.
        auto& search = static_cast<suite::SearchWindow&>(w);
        auto* box = Child<QLineEdit>(w, "txtSearch");
        listed.push_back(search.ListedRows());
        EXPECT_EQ(box->selectedText(), QStringLiteral("SA"));  // typing would replace it
        // End drops the selection, so the next letter is added to "SA" instead of replacing it.
        Key(box, Qt::Key_End);
        Type(box, QStringLiteral("N"));  // "SAN"
        listed.push_back(search.ListedRows());
        // The arrow keys go to the text box, yet they move the list's current row from 0 to 1
        // while the focus stays, so typing can go on at once.
        Key(box, Qt::Key_Down);
        EXPECT_EQ(search.CurrentRow(), 1);
        EXPECT_TRUE(box->hasFocus());
        Key(box, Qt::Key_Up);
        Type(box, QStringLiteral("to"));  // "SANTO": Santiago drops out
        listed.push_back(search.ListedRows());
        Key(box, Qt::Key_Return);
    });
    ASSERT_TRUE(codes.SearchListing(suite::CodeSearch::ListDoctors, QStringLiteral("sa")));
    // Rows listed for "SA", "SAN" and "SANTO": both names share the first three letters, and the
    // fifth leaves SANTOS.
    EXPECT_EQ(listed, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(codes.DoctorRecord.ResultCode, QStringLiteral("D001"));
    EXPECT_EQ(codes.DoctorRecord.LastName, QStringLiteral("SANTOS"));
    EXPECT_EQ(codes.DoctorRecord.FirstName, QStringLiteral("RICARDO"));
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("Doctors")});
}

TEST_F(SearchComponents, AnExactCodeIsTakenAtOnceAndWithoutSearchModeNothingElseIs) {
    // The code is typed in lower case and still counts as exact.
    ASSERT_TRUE(codes.SearchListing(suite::CodeSearch::ListCompanies, QStringLiteral("c003")));
    EXPECT_EQ(codes.CompanyRecord.CompanyName, QStringLiteral("SAN ROQUE ELECTRIC COOPERATIVE"));
    EXPECT_EQ(codes.CompanyRecord.Class, QStringLiteral("C"));
    // With SearchMode off a text that is no exact code fails instead of opening the window:
    // "MEDICAL" is refused below although it begins MEDICAL CERTIFICATE.
    codes.SearchMode = false;
    codes.OtherSectionID = QStringLiteral("MC");
    ASSERT_TRUE(codes.SearchListing(suite::CodeSearch::ListOtherRevenues, QStringLiteral("MC-STD")));
    EXPECT_EQ(codes.OtherRevenueRecord.OtherRevenue, QStringLiteral("MEDICAL CERTIFICATE"));
    EXPECT_DOUBLE_EQ(codes.OtherRevenueRecord.RateA, 150);
    EXPECT_FALSE(codes.SearchListing(suite::CodeSearch::ListOtherRevenues, QStringLiteral("MEDICAL")));
    // A list number that is not known answers false and opens no window either.
    EXPECT_FALSE(codes.SearchListing(99, QStringLiteral("X")));
    EXPECT_TRUE(windows.opened().empty());
}

TEST_F(SearchComponents, TypedApostrophesAndEscapeAreHarmless) {
    windows.then([&](QDialog& w) {
        auto& search = static_cast<suite::SearchWindow&>(w);
        EXPECT_EQ(search.ListedRows(), 1);  // O'BRIEN
        auto* box = Child<QLineEdit>(w, "txtSearch");
        Type(box, QStringLiteral("'; drop table x"));
        // The apostrophe is matched as an ordinary character, so the list is simply empty and no
        // error box appears, as the last check confirms.
        EXPECT_EQ(search.ListedRows(), 0);
        Key(box, Qt::Key_Return);  // nothing to pick: the window stays
        EXPECT_TRUE(w.isVisible());
        box->clear();
        Type(box, QStringLiteral("[%_]"));  // pattern characters are not patterns here
        EXPECT_EQ(search.ListedRows(), 5);
        Key(box, Qt::Key_Escape);
    });
    // Kept in a variable so that the test can see that a cancelled search leaves the caller's text
    // as it was.
    QString criteria = QStringLiteral("O'B");
    EXPECT_FALSE(codes.SearchListing(suite::CodeSearch::ListDoctors, criteria));
    EXPECT_EQ(criteria, QStringLiteral("O'B"));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(SearchComponents, ExamListsShowTheirDepartmentsItemsWithTheRates) {
    windows.then([&](QDialog& w) {
        auto& search = static_cast<suite::SearchWindow&>(w);
        EXPECT_EQ(search.ListedRows(), 2);  // the two ultrasounds
        auto* grid = Child<QTableView>(w, "grdList");
        // The list shows the rate as formatted text, with a thousands separator and two decimals,
        // while the record below holds its rates as numbers.
        EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QStringLiteral("1,500.00"));
        Key(Child<QLineEdit>(w, "txtSearch"), Qt::Key_Return);
    });
    // An empty text matches no exact code, so the window opens with the list; Return without
    // moving takes the current row.
    ASSERT_TRUE(codes.SearchListing(suite::CodeSearch::ListUltrasound, QString()));
    EXPECT_EQ(codes.UltraSoundRecord.ResultCode, QStringLiteral("US-PEL"));
    EXPECT_EQ(codes.UltraSoundRecord.ultraExam, QStringLiteral("PELVIC ULTRASOUND"));
    EXPECT_DOUBLE_EQ(codes.UltraSoundRecord.RateE, 1900);
}

TEST_F(SearchComponents, InPatientsAreFoundByNameOrNumberWithTheirAdmission) {
    windows.then([&](QDialog& w) {
        EXPECT_EQ(static_cast<suite::SearchWindow&>(w).ListedRows(), 1);
        Key(Child<QLineEdit>(w, "txtSearch"), Qt::Key_Return);
    });
    ASSERT_TRUE(patients.PatientListing(QStringLiteral("dela cruz, j"), suite::PatientSearch::ListInpatients));
    // A reference to the component's record, not a copy: the second PatientListing below fills the
    // same record, so p is read before it.
    const suite::PatientRecordType& p = patients.Inpatient;
    EXPECT_EQ(p.IDNumber, QStringLiteral("24001"));
    EXPECT_EQ(p.LastName, QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(p.HospitalNumber, QStringLiteral("000101"));
    EXPECT_EQ(p.AccountNum, QStringLiteral("C001"));
    EXPECT_EQ(p.RoomID, QStringLiteral("301"));
    EXPECT_EQ(p.AdmTime, QStringLiteral("09:00 AM"));
    // A patient not yet discharged has an empty date text.
    EXPECT_EQ(p.DcrDate, QString());
    // The demo admission lies three days before today, so the expected date is worked out from the
    // clock; parsing the text also checks its month/day/year form.
    EXPECT_EQ(QDate::fromString(p.AdmDate, QStringLiteral("MM/dd/yyyy")), rt::Today().addDays(-3));

    // An exact admission number needs no window; a discharged one has its dates.
    ASSERT_TRUE(patients.PatientListing(suite::PatientSearch::ListInpatients, QStringLiteral("24002")));
    EXPECT_EQ(patients.Inpatient.LastName, QStringLiteral("MENDOZA"));
    EXPECT_FALSE(patients.Inpatient.DcrDate.isEmpty());
    EXPECT_FALSE(patients.Inpatient.BillingDate.isEmpty());
    // Counts both listings of this test: the name search opened one window, the exact number none.
    EXPECT_EQ(windows.opened().size(), 1u);
}

// "LAST, FIRST" lists the patients of that very last name before those of the longer last names
// it begins, each by first name and then the latest admission, whatever the letters' case.
TEST_F(SearchComponents, ALastNameAndFirstNameListTheLastNameItselfThenTheLongerOnes) {
    // The names are chosen to test the order: VILLA is shorter than the name typed and must stay
    // out, 'villamor' in lower case must count as VILLAMOR, and VILLAMORA and VILLAMOR-CRUZ begin
    // with it.
    data.Exec(QStringLiteral(
        "insert into patient_data..tbMaster (HospNum, LastName, FirstName) values "
        "('900001', 'VILLAMOR', 'MARIA'), ('900002', 'VILLAMOR', 'JOSE'), ('900003', 'VILLAMORA', 'MARIO'), "
        "('900004', 'VILLAMOR-CRUZ', 'MARCO'), ('900005', 'villamor', 'marisol'), ('900006', 'VILLA', 'MARK')"));
    // MARIA has two admissions, the older one inserted first, so insertion order alone would not
    // give the latest first.
    data.Exec(QStringLiteral(
        "insert into patient_data..tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID) values "
        "('26001', '900001', '2026-01-05 08:00', '2026-01-09 10:00', '301'), "
        "('26002', '900001', '2026-03-01 08:00', '2026-03-04 10:00', '302'), "
        "('26003', '900002', '2026-02-01 08:00', '2026-02-02 10:00', '303'), "
        "('26004', '900003', '2026-02-11 08:00', '2026-02-12 10:00', '304'), "
        "('26005', '900004', '2026-02-21 08:00', '2026-02-22 10:00', '305'), "
        "('26006', '900005', '2026-02-15 08:00', '2026-02-16 10:00', '306'), "
        "('26007', '900006', '2026-02-17 08:00', '2026-02-18 10:00', '307')"));
    // Calls the row query directly, without a window, and joins the first column's admission
    // numbers with spaces; no rows give "".
    auto listed = [&](const char* typed) {
        QStringList ids;
        for (const QStringList& row : suite::PatientListRows(data.Db(), true, QString::fromLatin1(typed)).rows)
            ids << row.value(0);
        return ids.join(u' ').toStdString();
    };
    const struct {
        const char* typed;
        const char* ids;
    } cases[] = {
        // MARIA's two admissions latest first, then marisol, then VILLAMOR-CRUZ before VILLAMORA
        // ("-" sorts before the letters).
        {"VILLAMOR, MAR", "26002 26001 26006 26005 26004"},
        {"VILLAMOR, J", "26003"},
        {"VILLAMORA, M", "26004"},
        {"VILLAMOR, Z", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(listed(c.typed), c.ids) << c.typed;
    // The dates as the list shows them.
    const QStringList first = suite::PatientListRows(data.Db(), true, QStringLiteral("VILLAMOR, MARIA")).rows.at(0);
    // From column 6 to the end there must be exactly two texts, the admission and discharge dates.
    // Row 0 is MARIA's later admission, 26002.
    EXPECT_EQ(first.mid(6), (QStringList{QStringLiteral("03/01/2026"), QStringLiteral("03/04/2026")}));
}

TEST_F(SearchComponents, OutPatientsByHospitalNumberAndTheLatestVisitsWhenNothingIsTyped) {
    windows.then([&](QDialog& w) {
        auto& search = static_cast<suite::SearchWindow&>(w);
        // Nothing has been typed yet: these are the rows listed for an empty text.
        EXPECT_EQ(search.ListedRows(), 4);
        Type(Child<QLineEdit>(w, "txtSearch"), QStringLiteral("000104"));
        EXPECT_EQ(search.ListedRows(), 1);
        // Return pressed in the grid chooses the row just as it does in the text box.
        Key(Child<QTableView>(w, "grdList"), Qt::Key_Return);
    });
    ASSERT_TRUE(patients.PatientListing(QString(), suite::PatientSearch::ListOutpatients));
    EXPECT_EQ(patients.Outpatient.IDNumber, QStringLiteral("000104B"));
    EXPECT_EQ(patients.Outpatient.LastName, QStringLiteral("D'ANGELO"));
}

TEST_F(SearchComponents, EmployeesAndRevenueCodes) {
    // One handler is enough for this test: "REY" needs the window, while "lb" is an exact revenue
    // code and is taken at once.
    windows.then([](QDialog& w) { Key(Child<QLineEdit>(w, "txtSearch"), Qt::Key_Return); });
    ASSERT_TRUE(patients.PatientListing(QStringLiteral("REY"), suite::PatientSearch::ListEmployees));
    EXPECT_EQ(patients.Employee.IDNumber, QStringLiteral("2001"));
    ASSERT_TRUE(patients.SearchListing(suite::PatientSearch::ListRevenues, QStringLiteral("lb")));
    EXPECT_EQ(patients.Revenue.Revenue, QStringLiteral("LABORATORY"));
    EXPECT_EQ(patients.Revenue.AccountCode, QStringLiteral("4020"));
    EXPECT_EQ(patients.Revenue.GroupCode, QStringLiteral("ANC"));
}

TEST_F(SearchComponents, ARowGoneBeforeThePickIsNotChosen) {
    // Deletes the company while its row is still listed. The pick therefore has to find the row in
    // the database again and fails when it is gone.
    windows.then([&](QDialog& w) {
        data.Exec(QStringLiteral("delete from build_file..tbCoCompany where AccountNum = 'C004'"));
        Key(Child<QLineEdit>(w, "txtSearch"), Qt::Key_Return);
    });
    // Emptied first, so the empty ResultCode checked below shows that the failed pick left nothing
    // in the record.
    codes.CompanyRecord = {};
    EXPECT_FALSE(codes.SearchListing(suite::CodeSearch::ListCompanies, QStringLiteral("LIPA")));
    EXPECT_EQ(codes.CompanyRecord.ResultCode, QString());
}

}  // namespace
