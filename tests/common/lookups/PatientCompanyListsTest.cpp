// The regular-patient, company-account and hospital-number pick lists.

#include "LookupTestSupport.h"

#include "common/clsMultipleCompany.h"
#include "common/clsRegularPatientSearch.h"
#include "common/frmPatientList.h"
#include "common/frmSearchByHospitalNo.h"
#include "common/frmSearchCompany.h"
#include "support/ModalDriver.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using lookuptest::Child;
using lookuptest::Key;
using lookuptest::LookupDatabase;
using lookuptest::Type;

namespace {

class PatientAndCompanyLists : public ::testing::Test {
protected:
    // Declared first and therefore destroyed last, so the window driver and the scripted boxes are
    // gone before the database is.
    LookupDatabase data{true};
    ModalDriver windows;
    ui::ScriptedBoxes boxes;
};

TEST_F(PatientAndCompanyLists, OneAdmissionIsFoundWithoutTheList) {
    // Blanks the civil status so that the check at the end sees the default 1 and not a value from
    // the demo row.
    data.Exec(QStringLiteral("update patient_data..tbMaster set CivilStatus = '' where HospNum = '000101'"));
    clsRegularPatientSearch patient;
    ASSERT_TRUE(patient.ValidatePatient(QStringLiteral("24001"), false));
    EXPECT_EQ(patient.HospitalNumber(), QStringLiteral("000101"));
    EXPECT_EQ(patient.LastName(), QStringLiteral("DELA CRUZ"));
    EXPECT_EQ(patient.Town(), QStringLiteral("LIPA CITY"));
    EXPECT_EQ(patient.Province(), QStringLiteral("BATANGAS"));
    EXPECT_EQ(patient.BirthDate(), QStringLiteral("03/12/1950"));
    // The age grows with the clock, so only a lower bound can be tested: someone born on
    // 03/12/1950 has been 75 since March 2025.
    EXPECT_GE(patient.Age().toInt(), 75);
    EXPECT_EQ(patient.CivilStatus(), QStringLiteral("1"));  // empty is stored as "1"
    EXPECT_TRUE(windows.opened().empty());
}

TEST_F(PatientAndCompanyLists, SeveralAdmissionsNeedTheListWhenItIsAllowed) {
    clsRegularPatientSearch patient;
    // 2400 begins several admission numbers. With the second argument false the list may not be
    // opened, so the call fails silently and fills in nothing.
    EXPECT_FALSE(patient.ValidatePatient(QStringLiteral("2400"), false));
    EXPECT_TRUE(windows.opened().empty());
    EXPECT_EQ(patient.LastName(), QString());

    std::vector<int> listed;
    windows.then([&](QDialog& w) {
        auto& list = static_cast<frmPatientList&>(w);
        auto* box = Child<QLineEdit>(w, "txtSearch");
        EXPECT_FALSE(list.chkCurrent->isVisible());  // no caption: hidden, and ticked
        EXPECT_EQ(box->text(), QStringLiteral("2400"));
        listed.push_back(list.ListedRows());  // no last name begins with 2400
        // The list opens searching by last name, where 2400 finds nothing. Switching to the
        // admission number takes effect with the Enter that follows.
        list.cmbSearch->setCurrentIndex(1);   // "Admission #"
        Key(box, Qt::Key_Return);
        listed.push_back(list.ListedRows());  // still admitted: 24001, 24003, 24004 and 24005
        // Unlike typing, the tick box runs the search by itself: the count goes from 4 to 5
        // without Enter.
        list.chkCurrent->setChecked(false);   // all admissions, at once
        listed.push_back(list.ListedRows());
        list.cmbSearch->setCurrentIndex(0);
        box->clear();
        Type(box, QStringLiteral("bautista"));
        listed.push_back(list.ListedRows());  // typing alone runs nothing
        Key(box, Qt::Key_Return);
        listed.push_back(list.ListedRows());
        Key(box, Qt::Key_Down);
        Key(Child<QTableView>(w, "grdTable"), Qt::Key_Return);
    });
    ASSERT_TRUE(patient.ValidatePatient(QStringLiteral("2400"), true));
    // The counts in order: 0 by last name, 4 still admitted, 5 with discharged patients, 5 again
    // because typing did not search, and 1 after Enter on bautista.
    EXPECT_EQ(listed, (std::vector<int>{0, 4, 5, 5, 1}));
    EXPECT_EQ(patient.HospitalNumber(), QStringLiteral("000108"));
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("Regular Patients")});
}

TEST_F(PatientAndCompanyLists, ThePatientListsStatementTakesItsThreeValuesEscaped) {
    frmPatientList list;
    list.PatientQuery = QStringLiteral("BILLING..spGlobal_RegularPatients '#1','#2','#3'");
    // The values fill #1, #2 and #3 in the order of the arguments. Apostrophes are doubled inside
    // each value, so D'ANGELO becomes D''ANGELO and the statement keeps its three arguments.
    EXPECT_EQ(list.spPatientList(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("D'ANGELO")),
              QStringLiteral("BILLING..spGlobal_RegularPatients '1','0','D''ANGELO'"));
}

TEST_F(PatientAndCompanyLists, ACancelledOrEmptyPatientListChangesNothing) {
    windows.then([](QDialog& w) {
        auto& list = static_cast<frmPatientList&>(w);
        EXPECT_EQ(list.ListedRows(), 0);
        EXPECT_FALSE(list.cmdSelect->isEnabled());
        // A double click normally picks a row; on an empty grid there is none, so the window has
        // to stay open until Escape.
        QTest::mouseDClick(list.grdTable->viewport(), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        Key(Child<QLineEdit>(w, "txtSearch"), Qt::Key_Escape);
    });
    clsRegularPatientSearch patient;
    EXPECT_FALSE(patient.ValidatePatient(QStringLiteral("NOBODY'S"), true));
    EXPECT_EQ(patient.HospitalNumber(), QString());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PatientAndCompanyLists, ACompanyAccountIsPickedAndAnUnknownOneIsPersonal) {
    // Gives admission 24001 a third account, one with no company name on file, which the list must
    // show as PERSONAL instead of leaving it out.
    data.Exec(QStringLiteral("insert into billing..tbVexaMultipleCompany (IDNum, AccountNum) values ('24001', 'C999')"));
    windows.then([](QDialog& w) {
        auto& list = static_cast<frmSearchCompany&>(w);
        EXPECT_EQ(list.ListedRows(), 3);
        Key(list.txtSearchStr, Qt::Key_Down);
        Key(list.lvwDispWindow, Qt::Key_Return);  // the first: BATANGAS RURAL BANK
    });
    clsMultipleCompany company;
    ASSERT_TRUE(company.Validate(QStringLiteral("24001")));
    EXPECT_EQ(company.AccountNum(), QStringLiteral("C002"));
    EXPECT_EQ(company.Company(), QStringLiteral("BATANGAS RURAL BANK"));

    windows.then([](QDialog& w) {
        auto& list = static_cast<frmSearchCompany&>(w);
        // Selects the row directly and presses Enter in the search box, where the step before
        // pressed it in the list; both ways must pick the selected row.
        list.lvwDispWindow->setCurrentItem(list.lvwDispWindow->topLevelItem(2));  // C999, "PERSONAL"
        Key(list.txtSearchStr, Qt::Key_Return);
    });
    // The same object is used again, so C999 and PERSONAL must replace the account picked the
    // first time.
    ASSERT_TRUE(company.Validate(QStringLiteral("24001")));
    EXPECT_EQ(company.AccountNum(), QStringLiteral("C999"));
    EXPECT_EQ(company.Company(), QStringLiteral("PERSONAL"));
}

TEST_F(PatientAndCompanyLists, EnterWithoutASelectedCompanyDoesNothing) {
    windows.then([](QDialog& w) {
        auto& list = static_cast<frmSearchCompany&>(w);
        EXPECT_EQ(list.ListedRows(), 0);
        Key(list.txtSearchStr, Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
    });
    clsMultipleCompany company;
    // A value set beforehand shows that a list closed without a pick leaves the properties alone
    // instead of clearing them.
    company.setCompany(QStringLiteral("KEEP"));
    EXPECT_FALSE(company.Validate(QStringLiteral("NO'ONE")));
    EXPECT_EQ(company.Company(), QStringLiteral("KEEP"));
}

TEST_F(PatientAndCompanyLists, PatientsByHospitalNumberNarrowAsTheNumberIsTyped) {
    frmSearchByHospitalNo list;
    std::vector<int> listed;
    windows.then([&](QDialog& w) {
        auto& l = static_cast<frmSearchByHospitalNo&>(w);
        auto* box = Child<QLineEdit>(w, "txtSearchStr");
        // The number is typed in two parts: 00010 leaves nine patients, and the added 8 completes
        // 000108, which leaves one. No Enter is needed between them, because each change of the
        // text searches again.
        Type(box, QStringLiteral("00010"));
        listed.push_back(l.ListedRows());
        Type(box, QStringLiteral("8"));
        listed.push_back(l.ListedRows());
        Key(box, Qt::Key_Return);
    });
    ASSERT_TRUE(list.Show());
    EXPECT_EQ(listed, (std::vector<int>{9, 1}));
    EXPECT_EQ(list.ResultCode, QStringLiteral("000108"));
}

}  // namespace
