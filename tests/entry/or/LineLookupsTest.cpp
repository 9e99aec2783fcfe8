// The line entry's look-ups on the demo hospital, with the statements checked as sent.

#include "entry/common/lines/LineLookups.h"
#include "entry/common/screen/EntryLookups.h"
#include "platform/db/StatementLog.h"
#include "support/DemoDatabase.h"

#include <gtest/gtest.h>

namespace {

// These tests call the line entry's look-ups against the demo hospital's database and compare both
// the answers and the SQL text sent for them. A statement log is declared at the start of each
// test, so positions in its texts follow the order of the calls, and clearing it starts the count
// again. Inserting, moving or removing a look-up therefore shifts the positions checked further
// down. Rows that a test adds or deletes change the answers of the look-ups after them, so the
// order of the steps matters too.
class LineLookupsTest : public support::DemoDatabaseTest {
protected:
    // Opened while the fixture is constructed, after the base class that holds demo_. GoogleTest
    // builds a new fixture for each test, so no two tests share this connection.
    db::Connection db_ = demo_.Open();
};

}  // namespace

TEST_F(LineLookupsTest, DoctorsAndThePatientsAge) {
    db::StatementLog log;
    EXPECT_FALSE(entry::GetDoctorCommonCode(db_, QStringLiteral("D001")));  // empty common code
    EXPECT_TRUE(entry::GetDoctorCommonCode(db_, QStringLiteral("D002")));
    EXPECT_FALSE(entry::GetDoctorCommonCode(db_, QStringLiteral("D999")));  // no doctor: no common code
    // A doctor with no tax and an unknown doctor both give 0.0, so the result alone can't tell a
    // caller whether the doctor exists.
    EXPECT_DOUBLE_EQ(entry::GetDoctorWithholdingTax(db_, QStringLiteral("D002")), 15.0);
    EXPECT_DOUBLE_EQ(entry::GetDoctorWithholdingTax(db_, QStringLiteral("D004")), 0.0);
    EXPECT_DOUBLE_EQ(entry::GetDoctorWithholdingTax(db_, QStringLiteral("D999")), 0.0);
    EXPECT_TRUE(entry::DoctorHasWithholdingTax(db_, QStringLiteral("D001")));
    EXPECT_FALSE(entry::DoctorHasWithholdingTax(db_, QStringLiteral("D004")));
    EXPECT_FALSE(entry::DoctorHasWithholdingTax(db_, QStringLiteral("D999")));
    // Taking a list of at most one text, rather than at(0), makes an empty log a failed comparison
    // instead of an out-of-range access.
    EXPECT_EQ(log.Texts().mid(0, 1), QStringList{"select isnull(CommonCode,'')CommonCode from Build_file..TbcoDoctor "
                                                 "where Doctorid = 'D001'"});
    // Each call above sends one statement: positions 0 to 2 are the common codes, 3 to 5 the tax
    // amounts and 6 to 8 the yes-or-no tax checks. Position 3 is thus the first tax amount, for
    // D002.
    EXPECT_EQ(log.Texts().at(3), "Select WithHoldingTax from build_file..tbcodoctor where Doctorid = 'D002'");
    EXPECT_EQ(log.Texts().at(6), "Select * from Build_file..tbcodoctor where DoctorID = 'D001' and "
                                 "isnull(WithHoldingTax,0) <> 0");

    // 24001 is an admission of a patient born in 1950; 000102B a visit of one born in 1988; a
    // visitor who turns 60 today counts.
    db_.Execute(QStringLiteral("insert into Patient_data..tbMaster (HospNum, LastName, FirstName, BirthDate) "
                               "values ('000160', 'SESENTA', 'ANA', convert(varchar(10), dateadd(year, -60, getdate()), 120))"));
    // The age look-up starts from the visit and joins the master row on HospNum, so the new
    // patient needs both rows before 000160B has an age.
    db_.Execute(QStringLiteral("insert into Patient_data..tbOutpatient (IDNum, HospNum) values ('000160B', '000160')"));
    log.Clear();
    EXPECT_TRUE(entry::GetPatientAge(db_, QStringLiteral("24001"), QStringLiteral("24001")));
    EXPECT_FALSE(entry::GetPatientAge(db_, QStringLiteral("000102B"), QStringLiteral("000102B")));
    // The birth date was computed from the server's current date, so the age is exactly 60 on
    // whatever day the test runs. This pins the limit as inclusive.
    EXPECT_TRUE(entry::GetPatientAge(db_, QStringLiteral("000160B"), QStringLiteral("000160B")));
    // A number with no admission or visit has no age and answers false, the same as a patient who
    // is too young.
    EXPECT_FALSE(entry::GetPatientAge(db_, QStringLiteral("99999"), QStringLiteral("99999")));
    EXPECT_EQ(log.Texts().at(0), "select Patient_data.dbo.fn_computeAgeInYear(M.BirthDate, Getdate())Age from "
                                 "Patient_data..tbPatient A left outer join Patient_data..tbMaster M on A.Hospnum = "
                                 "M.Hospnum where  A.IDNum = '24001'");
    // The number decides the table: 24001 was looked up among the admissions in tbPatient, while
    // 000102B goes to tbOutpatient.
    EXPECT_TRUE(log.Texts().at(1).contains("from Patient_data..tbOutpatient A left outer join"));
}

TEST_F(LineLookupsTest, DoctorsTaxAndRevenueLoyaltyThroughTheDatabaseFunctions) {
    db::StatementLog log;
    EXPECT_EQ(entry::GetDoctorWithholdingTaxText(db_, QStringLiteral("D001")), "10");
    EXPECT_EQ(entry::GetDoctorWithholdingTaxText(db_, QStringLiteral("D002")), "15");
    EXPECT_EQ(entry::GetDoctorWithholdingTaxText(db_, QStringLiteral("D999")), "0");  // no doctor: null
    EXPECT_EQ(entry::GetDoctorWithholdingTaxText(db_, QStringLiteral("D'1")), "0");   // quoted, not broken
    EXPECT_EQ(log.Texts().at(0), "Select Billing.dbo.fn_GetWithHoldingTax('D001') as WTax");
    // The quote inside the code is doubled, so the server reads 'D''1' as the literal D'1, finds
    // no such doctor and the answer is "0" rather than a syntax error.
    EXPECT_EQ(log.Texts().at(3), "Select Billing.dbo.fn_GetWithHoldingTax('D''1') as WTax");

    log.Clear();
    EXPECT_EQ(entry::GetRevenueLoyaltyFlag(db_, QStringLiteral("XR")), std::optional<QString>(QStringLiteral("Y")));
    EXPECT_EQ(entry::GetRevenueLoyaltyFlag(db_, QStringLiteral("MC")), std::optional<QString>(QStringLiteral("N")));
    // The optional holds a value here, because the query returned a row whose flag was null.
    // QString() also equals an empty string, so the check separates this case from std::nullopt,
    // not null text from empty text.
    EXPECT_EQ(entry::GetRevenueLoyaltyFlag(db_, QStringLiteral("ZZ")), std::optional<QString>(QString()));  // null
    EXPECT_EQ(log.Texts().at(0),
              "select dbo.fn_RevenueForLoyaltyPoints('XR') as WithLoyalty from PATIENT_DATA..tbHospitalInfo");
    // A revenue added later earns points only when flagged.
    db_.Execute(QStringLiteral("insert into build_file..tbCoRevenueCode (RevenueID, ItemName) values ('ZZ', 'NEW')"));
    // The same code gave null before its row existed; with the row there and no flag set, it gives
    // "N".
    EXPECT_EQ(entry::GetRevenueLoyaltyFlag(db_, QStringLiteral("ZZ")), std::optional<QString>(QStringLiteral("N")));
    db_.Execute(QStringLiteral("update build_file..tbCoRevenueCode set WithLoyaltyPoints = 'Y' where RevenueID = 'ZZ'"));
    EXPECT_EQ(entry::GetRevenueLoyaltyFlag(db_, QStringLiteral("ZZ")), std::optional<QString>(QStringLiteral("Y")));
    // No row of the hospital's information: no answer.
    db_.Execute(QStringLiteral("delete from PATIENT_DATA..tbHospitalInfo"));
    // The function is selected from tbHospitalInfo, so with that table empty the query returns no
    // row at all, even for XR, which answered "Y" above.
    EXPECT_EQ(entry::GetRevenueLoyaltyFlag(db_, QStringLiteral("XR")), std::nullopt);
}

TEST_F(LineLookupsTest, ItemsRevenuesAssessmentsAndCards) {
    db::StatementLog log;
    EXPECT_TRUE(entry::IsMdrpItem(db_, QStringLiteral("PH"), QStringLiteral("MDRP-AML5")));
    EXPECT_FALSE(entry::IsMdrpItem(db_, QStringLiteral("PH"), QStringLiteral("PARA500")));
    EXPECT_FALSE(entry::IsMdrpItem(db_, QStringLiteral("CS"), QStringLiteral("MDRP-AML5")));  // asks nothing
    // Three calls but two statements: the CS revenue is turned down before the database is asked.
    EXPECT_EQ(log.Texts().size(), 2);
    log.Clear();
    // An assessment is pending when its status is null or empty and its date is today; style 101
    // keeps only month, day and year, so the time of day plays no part.
    EXPECT_TRUE(entry::HasPendingAssessment(db_, QStringLiteral("000102B")));   // today, no status
    EXPECT_FALSE(entry::HasPendingAssessment(db_, QStringLiteral("000106")));   // paid two days ago
    EXPECT_TRUE(entry::IsVatRevenue(db_, QStringLiteral("PH")));
    EXPECT_FALSE(entry::IsVatRevenue(db_, QStringLiteral("XR")));
    // A null and an empty card number both count as no card.
    EXPECT_TRUE(entry::HasDebitCard(db_, QStringLiteral("000108")));
    EXPECT_FALSE(entry::HasDebitCard(db_, QStringLiteral("000101")));
    EXPECT_EQ(entry::GetDiscountTypeName(db_, QStringLiteral("SD")), "SD-SENIOR CITIZEN DISCOUNT");
    // An unknown code gives empty text, as an unknown assessment number does below.
    EXPECT_EQ(entry::GetDiscountTypeName(db_, QStringLiteral("ZZ")), "");
    EXPECT_EQ(entry::GetAssessmentRevenue(db_, QStringLiteral("AS0000001")), "LB");
    EXPECT_EQ(entry::GetAssessmentRevenue(db_, QStringLiteral("AS9999999")), "");
    // The whole log is compared, so the ten calls since the clearing must send exactly these ten
    // statements, in this order.
    EXPECT_EQ(log.Texts(),
              (QStringList{
                  "Select * from Billing..tbCashAssessment where IDNum = '000102B' and LEN(ISNULL(Recordstatus, '')) = 0 "
                  "and convert(varchar(10),TransDate,101) = convert(varchar(10),getdate(),101)",
                  "Select * from Billing..tbCashAssessment where IDNum = '000106' and LEN(ISNULL(Recordstatus, '')) = 0 "
                  "and convert(varchar(10),TransDate,101) = convert(varchar(10),getdate(),101)",
                  "Select * from Build_file..tbcoRevenueCode where RevenueID = 'PH' and isVAT = 1",
                  "Select * from Build_file..tbcoRevenueCode where RevenueID = 'XR' and isVAT = 1",
                  "Select isnull(CardNumber,'') as CardNumber from Patient_data..tbmaster A where HospNum = '000108' "
                  "and isnull(CardNumber,'') <> ''",
                  "Select isnull(CardNumber,'') as CardNumber from Patient_data..tbmaster A where HospNum = '000101' "
                  "and isnull(CardNumber,'') <> ''",
                  "Select RevenueID + '-' + ItemName as DiscountType from BUILD_FILE..tbcorevenuecode where RevenueID = 'SD'",
                  "Select RevenueID + '-' + ItemName as DiscountType from BUILD_FILE..tbcorevenuecode where RevenueID = 'ZZ'",
                  "Select isnull(RevenueID,'') as RevenueID from Billing..tbCashAssessment where RefNum = 'AS0000001'",
                  "Select isnull(RevenueID,'') as RevenueID from Billing..tbCashAssessment where RefNum = 'AS9999999'",
              }));
}

TEST_F(LineLookupsTest, ReceiptNumbersOnTheBillsAndOnFile) {
    namespace state = entry::shared;
    db::StatementLog log;
    // A number counts as used when either bill table has it and tbCashORMaster does not. OR900001A
    // fails on the second condition, and ZZ1 is on no bill.
    EXPECT_TRUE(state::IsReceiptUsedByBilling(db_, QStringLiteral("LB000231")));    // on the bill, no receipt
    EXPECT_FALSE(state::IsReceiptUsedByBilling(db_, QStringLiteral("OR900001A")));  // a receipt carries it
    EXPECT_FALSE(state::IsReceiptUsedByBilling(db_, QStringLiteral("ZZ1")));
    EXPECT_EQ(log.Texts().front(),
              "Select RefNum from (Select top 1 Refnum  from Billing..tbBillDailyBill where RefNum = 'LB000231' UNION "
              "ALL Select top 1 Refnum  from Billing..tbBillOPDailyOut where RefNum = 'LB000231')z where Refnum not in "
              "(Select RefNum from Billing..tbCashORMaster where RefNum = 'LB000231')");
    log.Clear();
    // The answers of these two calls are not checked; they are made for their statements, which
    // show 24001 looked up in tbBillDailyBill and 000103B in tbBillOPDailyOut.
    state::HasOverDepositRefundLine(db_, QStringLiteral("24001"));
    state::HasOverDepositRefundLine(db_, QStringLiteral("000103B"));
    EXPECT_TRUE(state::FindReceipt(db_, QStringLiteral("OR900001A")));
    // This searches the PORefNum column rather than RefNum, and the quote in the number is doubled
    // here as well.
    EXPECT_FALSE(state::FindReceiptByPORef(db_, QStringLiteral("O'R1")));
    EXPECT_EQ(log.Texts(),
              (QStringList{"Select Top 1 * from Billing..tbBillDailyBill where IDNum = '24001' and RevenueID = 'PO'",
                           "Select Top 1 * from Billing..tbBillOPDailyOut where IDNum = '000103B' and RevenueID = 'PO'",
                           "Select * from Billing..tbCashORMaster where RefNum = 'OR900001A'",
                           "Select * from Billing..tbCashORMaster where PORefNum = 'O''R1'"}));
}
