// The look-up classes: exact code, pick list, not found, and what a typed apostrophe does.

#include "LookupTestSupport.h"

#include "common/PickListWindow.h"
#include "common/SharedLookups.h"
#include "common/clsAccountCode.h"
#include "common/clsCard.h"
#include "common/clsCashier.h"
#include "common/clsDepositType.h"
#include "common/clsDiscountCode.h"
#include "common/clsHospitalNumber.h"
#include "common/clsOtherCharges.h"
#include "common/clsReference.h"
#include "support/ModalDriver.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

using lookuptest::Child;
using lookuptest::Key;
using lookuptest::LookupDatabase;
using lookuptest::Type;

namespace {

// Compared letter for letter with the prompt the look-ups show, so the wording here has to stay
// the same as theirs.
const QString kNotFound = QStringLiteral("Item does not exists.");

// The cashier types into the pick list's search box and presses Enter.
ModalDriver::Step TypeAndPick(const QString& text) {
    // The text is captured by value because the step runs later, when the window opens, long after
    // this call has returned. With an empty text the box is left as it opened, and Enter picks the
    // top row of the unchanged list.
    return [text](QDialog& w) {
        auto* box = Child<QLineEdit>(w, "txtSearchStr");
        if (!text.isEmpty()) Type(box, text);
        Key(box, Qt::Key_Return);
    };
}

// What one look-up left behind, copied out of the object so that classes with differently named
// properties can be checked by the same loops.
struct Found {
    bool ok = false;
    QString code;
    QString name;
};

struct LookupCase {
    const char* name;
    std::function<Found(const QString&)> validate;
    QString exact, exactName;
    bool exactOpensList;  // the single-search classes show the list even for one match
    // several is handed to Validate and must match more than one row; typed then narrows the
    // opened list until the top row is the one whose code and name are picked and pickedName.
    QString several, typed, picked, pickedName;
    // A text the class must not find. It may be a good code elsewhere: MC is a medical certificate
    // for clsOtherCharges but must be unknown to clsDiscountCode.
    QString missing;
};

// Adapts a look-up class to the common signature through pointers to its two getters. A new T is
// made on each call, so nothing read for one text can still be there for the next; the tests for
// empty properties after a failure depend on that.
template <typename T>
std::function<Found(const QString&)> Using(QString (T::*code)() const, QString (T::*name)() const) {
    return [code, name](const QString& text) {
        T lookup;
        Found f;
        f.ok = lookup.Validate(text);
        f.code = (lookup.*code)();
        f.name = (lookup.*name)();
        return f;
    };
}

// The texts and names here belong to the demo rows, so a change to those rows has to be followed
// here. For clsAccountCode, 2 is an exact code, P fits both 4 and 8, and typing PRO in the list
// leaves 8, PROFESSIONAL FEES.
std::vector<LookupCase> Cases() {
    return {
        {"clsAccountCode", Using(&clsAccountCode::Code, &clsAccountCode::AccountName), "2", "HOSPITAL BILL",
         false, "P", "PRO", "8", "PROFESSIONAL FEES", "Z"},
        {"clsOtherCharges", Using(&clsOtherCharges::RevenueID, &clsOtherCharges::Revenue), "MC",
         "MEDICAL CERTIFICATE", false, "", "AMB", "AM", "AMBULANCE SERVICE", "XR"},
        {"clsDiscountCode", Using(&clsDiscountCode::RevenueID, &clsDiscountCode::Revenue), "SD",
         "SENIOR CITIZEN DISCOUNT", false, "", "PWD", "PD", "PWD DISCOUNT", "MC"},
        {"clsDepositType", Using(&clsDepositType::Code, &clsDepositType::Description), "AD", "ADVANCE DEPOSIT",
         false, "O", "", "OD", "OPERATING ROOM DEPOSIT", "Z"},
        {"clsCashier", Using(&clsCashier::Code, &clsCashier::Description), "1001", "DELA CRUZ, MARIA SANTOS",
         false, "", "REY", "2001", "REYES, JOSE RAMOS", "ZZ"},
        {"clsCard", Using(&clsCard::Code, &clsCard::CardName), "VISA", "VISA", true, "", "MAS", "02",
         "MASTERCARD", "X"},
        {"clsHospitalNumber", Using(&clsHospitalNumber::Code, &clsHospitalNumber::PatientName), "000104",
         "D'ANGELO, LUCIA MARQUEZ", true, "GARCIA", "GARCIA, R", "000106", "GARCIA, ROSA DIMAANO", "ZZZ"},
    };
}

class LookupClasses : public ::testing::Test {
protected:
    LookupDatabase data{true};
    ModalDriver windows;
    ui::ScriptedBoxes boxes;
};

TEST_F(LookupClasses, AnExactCodeIsFoundWithoutThePickList) {
    for (const LookupCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // These classes open the list even for an exact code, so a step must be waiting before
        // Validate is called; it takes the top row with Enter.
        if (c.exactOpensList) windows.then(TypeAndPick(QString()));
        // opened() keeps growing through the loop, so the windows of one case are counted as the
        // difference from this size.
        const auto before = windows.opened().size();
        const Found f = c.validate(c.exact);
        EXPECT_TRUE(f.ok);
        EXPECT_EQ(f.name, c.exactName);
        EXPECT_EQ(windows.opened().size() - before, c.exactOpensList ? 1u : 0u);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(LookupClasses, SeveralCandidatesOpenThePickListAndTheChosenCodeIsReadBack) {
    for (const LookupCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The step is queued before Validate because Validate does not return until the list is
        // closed.
        windows.then(TypeAndPick(c.typed));
        const Found f = c.validate(c.several);
        EXPECT_TRUE(f.ok);
        EXPECT_EQ(f.code, c.picked);
        EXPECT_EQ(f.name, c.pickedName);
        EXPECT_EQ(windows.pending(), 0);
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(LookupClasses, NothingFoundSaysItemDoesNotExistsAndKeepsTheEmptyProperties) {
    for (const LookupCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The recorded boxes pile up from case to case; without this the second case would see two
        // prompts instead of one.
        boxes.clear();
        const Found f = c.validate(c.missing);
        EXPECT_FALSE(f.ok);
        EXPECT_EQ(f.code, QString());
        EXPECT_EQ(f.name, QString());
        // ASSERT rather than EXPECT, because the next lines index the first box and must not run
        // when none was shown.
        ASSERT_EQ(boxes.prompts(), QStringList{kNotFound});
        // The mask 0x70 keeps the icon bits of the message box style and drops the button bits, so
        // the check is on the icon alone.
        EXPECT_EQ(boxes.shown()[0].style & 0x70, int(ui::vbExclamation));
        EXPECT_EQ(boxes.shown()[0].title, ui::AppTitle());
    }
    EXPECT_TRUE(windows.opened().empty());
}

TEST_F(LookupClasses, AnApostropheInTheTypedTextFindsNothingAndBreaksNothing) {
    for (const LookupCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // Z'Z is a plain text with an apostrophe in it. The second text would end the quoted value
        // and make the condition true for all rows if its apostrophes were not doubled, so a found
        // record or an opened list here means that the doubling is gone.
        for (const QString& text : {QStringLiteral("Z'Z"), QStringLiteral("' or '1'='1")}) {
            Found f;
            EXPECT_NO_THROW(f = c.validate(text));
            EXPECT_FALSE(f.ok);
        }
        EXPECT_EQ(boxes.prompts(), (QStringList{kNotFound, kNotFound}));
    }
    EXPECT_TRUE(windows.opened().empty());
}

TEST_F(LookupClasses, ANameWithAnApostropheIsFoundThroughThePickList) {
    windows.then(TypeAndPick(QString()));
    clsHospitalNumber patient;
    // D'ANG is the start of a last name, not a number. The apostrophe has to survive both the
    // first search and the list's own statement for 000104 to come back.
    ASSERT_TRUE(patient.Validate(QStringLiteral("D'ANG")));
    EXPECT_EQ(patient.Code(), QStringLiteral("000104"));
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("Out-Patients")});
}

TEST_F(LookupClasses, ACancelledPickListReturnsFalseWithoutMessageAndKeepsTheLastRecord) {
    clsAccountCode account;
    ASSERT_TRUE(account.Validate(QStringLiteral("2")));
    // Escape closes the list opened for P. The account read before it, code 2, must stay in the
    // object, so a caller has to go by the return value and not by whether Code is filled.
    windows.then([](QDialog& w) { Key(Child<QLineEdit>(w, "txtSearchStr"), Qt::Key_Escape); });
    EXPECT_FALSE(account.Validate(QStringLiteral("P")));
    EXPECT_EQ(account.Code(), QStringLiteral("2"));
    EXPECT_EQ(account.AccountName(), QStringLiteral("HOSPITAL BILL"));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(LookupClasses, AnEmptyTextOpensThePickListOnTheWholeTable) {
    // Starts at -1 so that a step that did not run cannot be taken for an empty list.
    int listed = -1;
    windows.then([&](QDialog& w) {
        listed = static_cast<PickListWindow&>(w).ListedRows();
        Key(Child<QLineEdit>(w, "txtSearchStr"), Qt::Key_Escape);
    });
    clsAccountCode account;
    EXPECT_FALSE(account.Validate(QString()));
    EXPECT_EQ(listed, 8);
}

TEST_F(LookupClasses, APickedCodeThatIsGoneByThenIsNotFound) {
    // The list offers 4 and 8; the first is deleted before the cashier presses Enter.
    windows.then([&](QDialog& w) {
        data.Exec(QStringLiteral("delete from build_file..tbCoPaymentType where PaymentID = '4'"));
        Key(Child<QLineEdit>(w, "txtSearchStr"), Qt::Key_Return);
    });
    clsAccountCode account;
    EXPECT_FALSE(account.Validate(QStringLiteral("P")));
    EXPECT_EQ(account.Code(), QString());
    EXPECT_EQ(boxes.prompts(), QStringList{kNotFound});
}

TEST_F(LookupClasses, AHospitalNumberIsTakenOnlyWhenTheRowReadBackIsThatNumber) {
    // The look-up by number matches prefixes: 000101 also finds 0001019.
    data.Exec(QStringLiteral(
        "insert into patient_data..tbMaster (HospNum, LastName, FirstName) values ('0001019', 'UY', 'ROBERTO')"));
    windows.then(TypeAndPick(QString()));  // the first row: 000101
    clsHospitalNumber patient;
    ASSERT_TRUE(patient.Validate(QStringLiteral("000101")));
    EXPECT_EQ(patient.Code(), QStringLiteral("000101"));
    EXPECT_EQ(patient.HospNo(), QStringLiteral("000101"));

    // With 000101 deleted while the list is open, reading the picked number back by prefix still
    // gives a row, 0001019. Taking that row would hand the cashier another patient, so the number
    // read back must equal the number picked, and Validate fails.
    windows.then([&](QDialog& w) {
        data.Exec(QStringLiteral("delete from patient_data..tbMaster where HospNum = '000101'"));
        Key(Child<QLineEdit>(w, "txtSearchStr"), Qt::Key_Return);
    });
    clsHospitalNumber other;
    EXPECT_FALSE(other.Validate(QStringLiteral("000101")));
    EXPECT_EQ(other.Code(), QString());
    EXPECT_EQ(boxes.prompts(), QStringList{kNotFound});
}

TEST_F(LookupClasses, NullColumnsReadAsEmptyTextAndFalse) {
    data.Exec(QStringLiteral("insert into build_file..tbCoPaymentType (PaymentID, PaymentDesc) values ('9', null)"));
    data.Exec(QStringLiteral(
        "insert into build_file..tbCoRevenueCode (RevenueID, ItemName, isOtherCharges) values ('ZX', null, 1)"));
    clsAccountCode account;
    // Set to true beforehand so that the false below must come from reading the null column and
    // not from the starting value.
    account.setWithSubCode(true);
    ASSERT_TRUE(account.Validate(QStringLiteral("9")));
    EXPECT_FALSE(account.WithSubCode());
    EXPECT_EQ(account.AccountName(), QString());
    clsOtherCharges other;
    ASSERT_TRUE(other.Validate(QStringLiteral("ZX")));
    EXPECT_EQ(other.RevenueID(), QStringLiteral("ZX"));
    EXPECT_EQ(other.Revenue(), QString());
}

TEST_F(LookupClasses, OneCandidateStillGoesThroughThePickList) {
    windows.then(TypeAndPick(QString()));
    clsDepositType deposit;
    // ROOM is part of a description and not a code, so the single match RD still has to be
    // confirmed in the list. Validate returns true here while Found stays false; the two results
    // are separate.
    ASSERT_TRUE(deposit.Validate(QStringLiteral("ROOM")));
    EXPECT_EQ(deposit.Code(), QStringLiteral("RD"));
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("DEPOSIT TYPE")});
    EXPECT_FALSE(deposit.Found());  // only Search sets it
}

TEST_F(LookupClasses, SearchIsSilentAndSetsFound) {
    clsDepositType deposit;
    deposit.Search(QStringLiteral("OD"));
    EXPECT_TRUE(deposit.Found());
    EXPECT_EQ(deposit.Description(), QStringLiteral("OPERATING ROOM DEPOSIT"));
    // A failed Search turns Found off but leaves the earlier record in place, so Code is still OD.
    // Callers must look at Found before using the other properties.
    deposit.Search(QStringLiteral("ZZ"));
    EXPECT_FALSE(deposit.Found());
    EXPECT_EQ(deposit.Code(), QStringLiteral("OD"));

    clsCashier cashier;
    cashier.Search(QStringLiteral("2001"));
    EXPECT_TRUE(cashier.Found());
    EXPECT_EQ(cashier.Description(), QStringLiteral("REYES, JOSE RAMOS"));
    cashier.Search(QStringLiteral("2001' or '1'='1"));
    EXPECT_FALSE(cashier.Found());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(windows.opened().empty());
}

TEST_F(LookupClasses, ReferenceFindsOnlyAnExactCodeAndSaysNothing) {
    clsReference reference;
    ASSERT_TRUE(reference.Validate(QStringLiteral("8")));
    EXPECT_EQ(reference.ReferenceCode(), QStringLiteral("8"));
    EXPECT_EQ(reference.Description(), QStringLiteral("PROFESSIONAL FEES"));
    EXPECT_EQ(reference.AccountCode(), QStringLiteral("2300"));
    // P begins the description of account 8 but is no code, and this class offers no list for it.
    // Both failures below leave the record of 8 untouched.
    EXPECT_FALSE(reference.Validate(QStringLiteral("P")));
    EXPECT_FALSE(reference.Validate(QStringLiteral("8'")));
    EXPECT_EQ(reference.Description(), QStringLiteral("PROFESSIONAL FEES"));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(windows.opened().empty());
}

TEST_F(LookupClasses, RemarksAreAppendedToTheCashiersOpenLogInRow) {
    // Two log-in rows for the same cashier, one closed and one still open. The null LogOutDate
    // marks the row that takes the remarks; the closed day must keep OLD DAY.
    data.Exec(QStringLiteral(
        "insert into billing..tbBilling_UserLogin (EmployeeID, Module, LogInDate, LogOutDate, Remarks) values "
        "('1001', 'CASHIER', '2026-01-14 08:00:00', '2026-01-14 17:00:00', 'OLD DAY'), "
        "('1001', 'CASHIER', '2026-01-15 08:00:00', null, 'CANCELLED OR900002A;')"));
    clsCashier& cashier = SharedCashier();
    // Both calls must give the same object, since callers in different places share its state.
    EXPECT_EQ(&cashier, &SharedCashier());
    // The text is joined on as it stands. The semicolon between the two entries comes from the
    // stored remark, so callers end their own entries with one if the next is to be kept apart.
    cashier.Update_LogFile(QStringLiteral("1001"), QStringLiteral("ADJUSTED OR900001A;"));
    EXPECT_EQ(data.Scalar(QStringLiteral(
                  "select Remarks from billing..tbBilling_UserLogin where EmployeeID = '1001' and LogOutDate is null")),
              QStringLiteral("CANCELLED OR900002A;ADJUSTED OR900001A;"));
    EXPECT_EQ(data.Scalar(QStringLiteral(
                  "select Remarks from billing..tbBilling_UserLogin where LogOutDate is not null")),
              QStringLiteral("OLD DAY"));
    // An apostrophe in the remarks is kept as typed; an employee without an open row changes nothing.
    cashier.Update_LogFile(QStringLiteral("1001"), QStringLiteral(" O'BRIEN"));
    EXPECT_EQ(data.Scalar(QStringLiteral(
                  "select Remarks from billing..tbBilling_UserLogin where EmployeeID = '1001' and LogOutDate is null")),
              QStringLiteral("CANCELLED OR900002A;ADJUSTED OR900001A; O'BRIEN"));
    EXPECT_NO_THROW(cashier.Update_LogFile(QStringLiteral("2001"), QStringLiteral("X")));
    EXPECT_EQ(data.Scalar(QStringLiteral("select count(*) from billing..tbBilling_UserLogin where EmployeeID = '2001'")),
              QStringLiteral("0"));
}

}  // namespace
