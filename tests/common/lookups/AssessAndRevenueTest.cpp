// The assessment and professional-fee search, the revenue, exam and doctor look-up.

#include "LookupTestSupport.h"

#include "common/PickListWindow.h"
#include "common/clsAssess.h"
#include "common/clsRevenue.h"
#include "common/modRevenue.h"
#include "platform/db/DbError.h"
#include "platform/suite/CodeSearch.h"
#include "support/ModalDriver.h"
#include "platform/suite/SearchWindow.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using lookuptest::Child;
using lookuptest::Key;
using lookuptest::LookupDatabase;
using lookuptest::Type;

namespace {

// Builds the answer to one modal search window: type the text if there is some, note the number of
// rows listed, then press Return to take the current row. The pointer is kept until the window
// opens, so the caller's variable must still exist then. A window of neither known type leaves the
// count untouched.
ModalDriver::Step Pick(const QString& typed = QString(), int* listed = nullptr) {
    return [typed, listed](QDialog& w) {
        // The two kinds of window name their search box differently; the second name is tried only
        // when the first is not found.
        auto* box = w.findChild<QLineEdit*>(QStringLiteral("txtSearchStr"));
        if (!box) box = Child<QLineEdit>(w, "txtSearch");
        if (!typed.isEmpty()) Type(box, typed);
        // The rows are counted after typing, so a filter is reflected, and before Return, which
        // ends the window.
        if (listed) {
            if (auto* pick = qobject_cast<PickListWindow*>(&w)) *listed = pick->ListedRows();
            if (auto* search = qobject_cast<suite::SearchWindow*>(&w)) *listed = search->ListedRows();
        }
        Key(box, Qt::Key_Return);
    };
}

// Pairs the object under test with a test database, a driver that answers modal windows and a
// recorder for message boxes. A step must be queued with then() before the call that opens a
// window, since that call does not return until the window is closed.
class Assess : public ::testing::Test {
protected:
    LookupDatabase data{true};
    ModalDriver windows;
    ui::ScriptedBoxes boxes;
    clsAssess assess;
};

TEST_F(Assess, AnEmptyNameListsEveryPendingAssessmentAndThePickIsKept) {
    int listed = 0;
    windows.then(Pick(QString(), &listed));
    // Set beforehand to show that a pick from this list leaves the revenue code alone; only the
    // fee list fills it.
    assess.RevenueCode = QStringLiteral("KEEP");
    ASSERT_TRUE(assess.ShowForm());
    EXPECT_EQ(listed, 12);
    EXPECT_EQ(assess.ResultCode, QStringLiteral("AS0000015"));  // AQUINO comes first by name
    EXPECT_EQ(assess.RevenueCode, QStringLiteral("KEEP"));
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("Assessment Entries")});
}

TEST_F(Assess, OneMatchStillGoesThroughTheListAndCancelReturnsNothing) {
    assess.PatientName = QStringLiteral("SANTOS");
    windows.then(Pick());
    ASSERT_TRUE(assess.ShowForm());
    EXPECT_EQ(assess.ResultCode, QStringLiteral("AS0000001"));
    // Escape must empty the result, or the AS0000001 picked just before would pass for a new
    // choice. Cancelling is silent: no message box appears.
    windows.then([](QDialog& w) { Key(Child<QLineEdit>(w, "txtSearchStr"), Qt::Key_Escape); });
    EXPECT_FALSE(assess.ShowForm());
    EXPECT_EQ(assess.ResultCode, QString());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Assess, NoPendingAssessmentSaysSo) {
    // The apostrophe in O'NEIL has to reach the query as plain text; a broken statement would give
    // some other message than the one expected.
    for (const QString& name : {QStringLiteral("NOBODY"), QStringLiteral("O'NEIL"), QStringLiteral("AS0000004")}) {
        boxes.clear();
        assess.PatientName = name;
        EXPECT_FALSE(assess.ShowForm());
        EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("No more pending assessments.")});
        // The mask keeps only the icon bits of the style, so the choice of buttons does not affect
        // the check.
        EXPECT_EQ(boxes.shown()[0].style & 0x70, int(ui::vbExclamation));
    }
    // The search finds out that it has no rows before a window is shown, so the user gets just the
    // message.
    EXPECT_TRUE(windows.opened().empty());
}

TEST_F(Assess, ProfessionalFeesReturnTheFeeAndItsRevenueCode) {
    // 24001's fee receipts cancelled: both doctors' fees are owed again.
    data.Exec(QStringLiteral("update billing..tbCashORMaster set Status = 'C' where RefNum in ('OR900101A', 'OR900102A')"));
    // For the fee list PatientName carries the admission number, not a name.
    assess.PatientName = QStringLiteral("24001");
    int listed = 0;
    windows.then(Pick(QString(), &listed));
    ASSERT_TRUE(assess.ShowPFForm());
    EXPECT_EQ(listed, 2);
    EXPECT_EQ(assess.ResultCode, QStringLiteral("D002"));
    EXPECT_EQ(assess.RevenueCode, QStringLiteral("MD"));
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("List of Professional Fees")});

    // The account fixes the list: only Dr. Santos's fee is charged to C001.
    assess.AccountNum = QStringLiteral("C001");
    // The same search now lists one fee instead of two. The patient stays set on the object, and
    // the account narrows the list further.
    windows.then(Pick(QString(), &listed));
    ASSERT_TRUE(assess.ShowPFForm());
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(assess.ResultCode, QStringLiteral("D001"));
}

TEST_F(Assess, NoProfessionalFeesSaysSo) {
    // An empty number finds nothing here, while an empty name in ShowForm lists every pending
    // assessment.
    for (const QString& id : {QStringLiteral("24002"), QString(), QStringLiteral("24'001")}) {
        boxes.clear();
        assess.PatientName = id;
        EXPECT_FALSE(assess.ShowPFForm());
        EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("No professional fees found.")});
    }
    EXPECT_EQ(assess.ResultCode, QString());
}

TEST(RevenueModule, IsExamRevenueNamesTheNineDepartmentsInCapitals) {
    for (const char* code : {"XR", "LB", "US", "CT", "AU", "PT", "NU", "PA", "HS"}) EXPECT_TRUE(IsExamRevenue(QString::fromLatin1(code)));
    // The match is exact: lower or mixed case, a longer code, a leading blank and an empty text
    // all fail. Callers that accept other spellings must convert them first.
    for (const char* code : {"xr", "Lb", "PH", "ER", "", "XRAY", " XR"}) EXPECT_FALSE(IsExamRevenue(QString::fromLatin1(code)));
}

class Revenue : public ::testing::Test {
protected:
    LookupDatabase data{true};
    ModalDriver windows;
    ui::ScriptedBoxes boxes;
    clsRevenue revenue;
};

TEST_F(Revenue, LoadRevenueInfoReadsTheFlagsOrEmptiesThem) {
    ASSERT_TRUE(revenue.LoadRevenueInfo(QStringLiteral("XR")));
    EXPECT_EQ(revenue.WithItems(), QStringLiteral("Y"));
    EXPECT_EQ(revenue.DRCR(), QStringLiteral("D"));
    EXPECT_EQ(revenue.LocationID(), QStringLiteral("RAD"));
    // Loads an exam so that the failures below can be seen to empty only the three flags, while
    // code and rate keep the values 'CXR-PA' and 480.
    ASSERT_TRUE(revenue.ValidateExams(QStringLiteral("XR"), QStringLiteral("CXR-PA"), QStringLiteral("A")));
    for (const QString& code : {QStringLiteral("ZZ"), QStringLiteral("X'R")}) {
        EXPECT_FALSE(revenue.LoadRevenueInfo(code));
        EXPECT_EQ(revenue.WithItems(), QString());
        EXPECT_EQ(revenue.DRCR(), QString());
        EXPECT_EQ(revenue.LocationID(), QString());
    }
    EXPECT_EQ(revenue.Code(), QStringLiteral("CXR-PA"));
    EXPECT_DOUBLE_EQ(revenue.Rate(), 480);
}

TEST_F(Revenue, AnExactExamCodeTakesItsRateForTheRoomClass) {
    struct Case {
        const char* department;
        const char* code;
        const char* room;
        const char* exam;
        double rate;
        bool canEdit;
    };
    // The room class selects the rate: CXR-PA costs 480 in class A and 560 in class C. Among the
    // nine exam departments the rate is open to editing only when it is 0, as for SENDOUT; ER-SUT
    // has a price of 1200 and is still editable because ER is not one of the nine.
    const Case cases[] = {
        {"XR", "CXR-PA", "A", "CHEST PA", 480, false},
        {"XR", "CXR-PA", "C", "CHEST PA", 560, false},
        {"LB", "CBC", "A", "COMPLETE BLOOD COUNT", 850.5, false},
        {"LB", "SENDOUT", "E", "SEND-OUT TEST", 0, true},  // no price: the cashier types it
        {"HS", "ECG", "B", "ELECTROCARDIOGRAM", 650, false},
        {"AU", "PTA", "D", "PURE TONE AUDIOMETRY", 1050, false},
        {"ER", "ER-SUT", "A", "SUTURING, MINOR", 1200, true},  // other revenues are always editable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A new object for each row, so a rate or edit flag left from the row before cannot
        // satisfy a check.
        clsRevenue r;
        ASSERT_TRUE(r.ValidateExams(QString::fromLatin1(c.department), QString::fromLatin1(c.code),
                                    QString::fromLatin1(c.room)));
        EXPECT_EQ(r.Code(), QString::fromLatin1(c.code));
        EXPECT_EQ(r.Exam(), QString::fromLatin1(c.exam));
        EXPECT_DOUBLE_EQ(r.Rate(), c.rate);
        EXPECT_EQ(r.CanEdit(), c.canEdit);
    }
    // An exact code is settled without opening a search window.
    EXPECT_TRUE(windows.opened().empty());
    // Left behind by the ER row, the only row outside the nine departments.
    EXPECT_EQ(session::Current().CodeLookup->OtherSectionID, QStringLiteral("ER"));
}

TEST_F(Revenue, ALowerCaseDepartmentSearchesItsList) {
    int listed = 0;
    windows.then(Pick(QString(), &listed));
    // "SKULL" is only part of a code, so the list opens and its single row is picked.
    // IsExamRevenue rejects "xr", so the look-up has to handle the case of the department itself.
    ASSERT_TRUE(revenue.ValidateExams(QStringLiteral("xr"), QStringLiteral("SKULL"), QStringLiteral("a")));
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("X-Ray Examinations")});
    EXPECT_EQ(revenue.Code(), QStringLiteral("SKULL-APL"));
    EXPECT_DOUBLE_EQ(revenue.Rate(), 820);  // class "a" is class A
    EXPECT_FALSE(revenue.CanEdit());
    EXPECT_TRUE(session::Current().CodeLookup->OtherSectionID.isEmpty());  // the nine never touch it
}

TEST_F(Revenue, ARoomClassOutsideAToEFindsNothingSoNoLineTakesThePreviousRate) {
    ASSERT_TRUE(revenue.ValidateExams(QStringLiteral("XR"), QStringLiteral("CXR-PA"), QStringLiteral("A")));
    // A letter past E, an empty text, two letters and a digit are all refused, without a window or
    // a message. The earlier exam stays in the object, so a caller must test the return value
    // before reading the rate.
    for (const QString& room : {QStringLiteral("F"), QString(), QStringLiteral("AB"), QStringLiteral("1")}) {
        EXPECT_FALSE(revenue.ValidateExams(QStringLiteral("LB"), QStringLiteral("FBS"), room));
        EXPECT_EQ(revenue.Code(), QStringLiteral("CXR-PA"));
        EXPECT_EQ(revenue.Exam(), QStringLiteral("CHEST PA"));
        EXPECT_DOUBLE_EQ(revenue.Rate(), 480);
    }
    EXPECT_TRUE(windows.opened().empty());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Revenue, RatesReadBackWithTwoDecimals) {
    // Class A is stored with three decimals and reads back as 123.46, while 99 shows that a whole
    // amount is unchanged.
    data.Exec(QStringLiteral(
        "insert into billing..tbBillExamlisting (RevenueID, ItemID, ItemName, RateA, RateB) "
        "values ('LB', 'T3', 'THREE DECIMALS', 123.456, 99)"));
    ASSERT_TRUE(revenue.ValidateExams(QStringLiteral("LB"), QStringLiteral("T3"), QStringLiteral("A")));
    EXPECT_DOUBLE_EQ(revenue.Rate(), 123.46);
    ASSERT_TRUE(revenue.ValidateExams(QStringLiteral("LB"), QStringLiteral("T3"), QStringLiteral("B")));
    EXPECT_DOUBLE_EQ(revenue.Rate(), 99);
}

TEST_F(Revenue, NothingChosenIsFalseAndChangesNothing) {
    ASSERT_TRUE(revenue.ValidateExams(QStringLiteral("US"), QStringLiteral("US-PEL"), QStringLiteral("A")));
    // The code has no exact match, so the list opens and Escape leaves it. Unlike a cancelled
    // ShowForm, this keeps the previous result: US-PEL at 1500.
    windows.then([](QDialog& w) { Key(Child<QLineEdit>(w, "txtSearch"), Qt::Key_Escape); });
    EXPECT_FALSE(revenue.ValidateExams(QStringLiteral("XR"), QStringLiteral("O'X"), QStringLiteral("A")));
    EXPECT_EQ(revenue.Code(), QStringLiteral("US-PEL"));
    EXPECT_DOUBLE_EQ(revenue.Rate(), 1500);
    EXPECT_TRUE(boxes.shown().empty());
}

// A code search whose chosen row disappears, or which fails otherwise.
class FailingCodeSearch : public suite::CodeSearch {
public:
    explicit FailingCodeSearch(long number) : number_(number) {}
    using suite::CodeSearch::SearchListing;
    // Counts before throwing, so a failed attempt is counted too. The using line above keeps the
    // base class's other overloads visible, which this override would otherwise hide.
    bool SearchListing(int, QString&) override {
        ++calls;
        throw db::DbError(number_, QStringLiteral("CodeSearch"), QStringLiteral("The search failed."));
    }
    int calls = 0;

private:
    long number_;
};

TEST_F(Revenue, AVanishedRowEmptiesTheCriteriaAndEndsTheLookUpAsNotFound) {
    auto failing = std::make_shared<FailingCodeSearch>(3021);
    // Replaces the search held by the session, which is where ValidateExams gets it from.
    session::Current().CodeLookup = failing;
    QString criteria = QStringLiteral("CXR-PA");
    EXPECT_FALSE(revenue.ValidateExams(QStringLiteral("XR"), criteria, QStringLiteral("A")));
    // The criteria is passed by reference and emptied, so the caller's entry no longer holds the
    // code of the lost row.
    EXPECT_EQ(criteria, QString());
    EXPECT_EQ(failing->calls, 1);  // no second search
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(Revenue, AnyOtherErrorIsShownAndTheLookUpFails) {
    // The error number alone separates this case from the one before: 3021 ends quietly with the
    // criteria emptied, while 17 shows the error's own text and leaves the criteria as typed.
    session::Current().CodeLookup = std::make_shared<FailingCodeSearch>(17);
    QString criteria = QStringLiteral("CXR-PA");
    EXPECT_FALSE(revenue.ValidateExams(QStringLiteral("XR"), criteria, QStringLiteral("A")));
    EXPECT_EQ(criteria, QStringLiteral("CXR-PA"));
    ASSERT_EQ(boxes.prompts(), QStringList{QStringLiteral("The search failed.")});
    EXPECT_EQ(boxes.shown()[0].style & 0x70, int(ui::vbCritical));
}

TEST_F(Revenue, ADoctorIsNamedAndTheRateIsLeftAsItWas) {
    // Sets a rate of 400 first, so the doctor look-up can be seen to replace code, name and edit
    // flag but not the rate.
    ASSERT_TRUE(revenue.ValidateExams(QStringLiteral("LB"), QStringLiteral("UA"), QStringLiteral("A")));
    ASSERT_TRUE(revenue.ValidateDoctor(QStringLiteral("D002")));
    EXPECT_EQ(revenue.Code(), QStringLiteral("D002"));
    EXPECT_EQ(revenue.Exam(), QStringLiteral("DR. O'BRIEN, PATRICK"));
    EXPECT_TRUE(revenue.CanEdit());
    EXPECT_DOUBLE_EQ(revenue.Rate(), 400);

    // A doctor on file without a first name still gets a name.
    data.Exec(QStringLiteral("insert into build_file..tbCoDoctor (DoctorID, LastName) values ('D099', 'ABAD')"));
    clsRevenue fresh;
    ASSERT_TRUE(fresh.ValidateDoctor(QStringLiteral("D099")));
    // The name is built as "DR. last, first", so a missing first name leaves the comma and the
    // blank at the end.
    EXPECT_EQ(fresh.Exam(), QStringLiteral("DR. ABAD, "));
    EXPECT_DOUBLE_EQ(fresh.Rate(), 0);

    windows.then(Pick(QStringLiteral("LIM")));
    // An empty code matches no doctor directly and opens the list, where typing LIM leads to D003.
    ASSERT_TRUE(fresh.ValidateDoctor(QStringLiteral("")));
    EXPECT_EQ(fresh.Code(), QStringLiteral("D003"));
}

}  // namespace
