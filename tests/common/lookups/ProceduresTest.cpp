// The look-up procedures and the bill computations of the embedded engine, on the demo
// hospital's rows.

#include "LookupTestSupport.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <gtest/gtest.h>

using lookuptest::LookupDatabase;

namespace {

// Sends procedure calls as text to the embedded engine on the demo rows and compares the answers
// with expected text. A recordset is flattened to the texts of one named column in row order, so a
// single comparison covers the values, their number and their order. The tables of cases pair a
// call with a column and its answer. The fees test also cancels receipts between calls, so its
// steps depend on the updates before them.
QStringList Column(db::Recordset rs, const QString& column) {
    QStringList values;
    // A recordset without rows is at Eof from the start, so the list comes back empty and equals
    // the {} of the cases that expect no match.
    for (; !rs.Eof(); rs.MoveNext()) values << rs.Text(column);
    return values;
}

// GoogleTest builds a new fixture object for each test, so data is constructed before the test
// body and destroyed after it.
class DemoProcedures : public ::testing::Test {
protected:
    LookupDatabase data{true};
};

TEST_F(DemoProcedures, CodeLookupsCountListAndFindExactly) {
    struct Case {
        const char* call;
        const char* column;
        // The whole column in the order listed: a missing, extra or misplaced row fails the case.
        QStringList expected;
    };
    // In the account code, discount and assessment searches a first argument of '2' answers one
    // RecCount row, even for no match: AS0000004 gives "0", not an empty list. 'P' counts 2, and
    // the list for 'p' has the two codes 4 and 8, so letter case does not matter. The doubled
    // quote in 'D''ANG' is SQL's way of writing D'ANG.
    const Case cases[] = {
        {"billing..spCash_SearchAccountCodes '1','8'", "PaymentDesc", {"PROFESSIONAL FEES"}},
        {"billing..spCash_SearchAccountCodes '2','P'", "RecCount", {"2"}},
        {"billing..spCash_SearchAccountCodes '0','p'", "Code", {"4", "8"}},
        {"billing..spCash_SearchAccountCodes '2',''", "RecCount", {"8"}},
        {"billing..spCash_SearchRevenueOtherCharges '0','a'", "Code", {"AM"}},
        {"billing..spCash_SearchRevenueOtherCharges '1','SD'", "RevenueID", {}},
        {"billing..spCash_SearchDiscountCodes '1','SD'", "Revenue", {"SENIOR CITIZEN DISCOUNT"}},
        {"billing..spCash_SearchDiscountCodes '2',''", "RecCount", {"4"}},
        {"billing..spCash_SearchHospitalNumber '00010'", "HospNo",
         {"000101", "000102", "000103", "000104", "000105", "000106", "000107", "000108", "000109"}},
        {"billing..spCash_SearchHospitalNumber 'garcia, r'", "HospNo", {"000106"}},
        {"billing..spCash_SearchHospitalNumber 'D''ANG'", "Patient Name", {"D'ANGELO, LUCIA MARQUEZ"}},
        {"billing..spCash_SearchHospitalNumber 'ZZZ'", "HospNo", {}},
        {"billing..spCash_SearchAssess '2',''", "RecCount", {"12"}},
        {"billing..spCash_SearchAssess '0','rey'", "AssessNum", {"AS0000002", "AS0000051", "PH0000012"}},
        {"billing..spCash_SearchAssess '0','000104B'", "PatientName", {"D'ANGELO, LUCIA M.", "D'ANGELO, LUCIA M."}},
        {"billing..spCash_SearchAssess '0','AS0000001'", "Amount", {"1250.50"}},
        {"billing..spCash_SearchAssess '2','AS0000004'", "RecCount", {"0"}},
        {"billing..spCash_SearchMultipleCompany '24001'", "Code", {"C002", "C001"}},
        {"billing..spGlobal_RegularPatients '1','0','DELA'", "IDNum", {"24001"}},
        {"billing..spGlobal_RegularPatients '1','0','MENDOZA'", "IDNum", {}},
        {"billing..spGlobal_RegularPatients '0','1','2400'", "IDNum", {"24001", "24002", "24003", "24004", "24005"}},
    };
    for (const Case& c : cases) {
        // Adds the call's text to a failure message, which would otherwise show the same source
        // line for any case.
        SCOPED_TRACE(c.call);
        EXPECT_EQ(Column(data.Db().Execute(QString::fromUtf8(c.call)), QString::fromLatin1(c.column)),
                  c.expected);
    }
}

TEST_F(DemoProcedures, AssessmentListPutsTheRevenueCodeFirstAndMarksEmergencyPatients) {
    db::Recordset rs = data.Db().Execute(QStringLiteral("billing..spCash_SearchAssess '0','REYES'"));
    // Stops the test here when nothing is listed, since the checks below read the current row.
    ASSERT_FALSE(rs.Eof());
    // Read by position because the order of the columns is what is tested: the revenue code stands
    // at 0 and again at 3, with the assessment number at 1.
    EXPECT_EQ(rs.FieldName(0), QStringLiteral("RevenueID"));
    EXPECT_EQ(rs.Fields(0).Text(), QStringLiteral("XR"));
    EXPECT_EQ(rs.Fields(1).Text(), QStringLiteral("AS0000002"));
    EXPECT_EQ(rs.Fields(3).Text(), QStringLiteral("XR"));
    EXPECT_EQ(rs.Text(QStringLiteral("ERPatient")), QStringLiteral("*"));
}

TEST_F(DemoProcedures, UnpaidDoctorsFeesAreTheFeesLessWhatWasPaid) {
    // Turns each listed fee into "code=amount", for example "D002=5000", so that doctor, amount
    // and order are compared together.
    const auto fees = [this](const QString& call) {
        QStringList listed;
        for (db::Recordset rs = data.Db().Execute(call); !rs.Eof(); rs.MoveNext())
            listed << rs.Text(QStringLiteral("ItemCode")) + QLatin1Char('=') + rs.Text(QStringLiteral("GrossAmount"));
        return listed;
    };
    const QString admission = QStringLiteral("billing..spCash_SearchProfCharges '24001','','','1', ''");
    // Admission 24001: Dr. Santos 4000 less the 1000 on the bill and the 3000 of OR900101A,
    // Dr. O'Brien 5000 less the 5000 of OR900102A: the receipts paid both, as the bill reads.
    EXPECT_EQ(fees(admission), QStringList());
    EXPECT_EQ(fees(QStringLiteral("billing..spCash_SearchProfCharges '24001','D002','MD','2', ''")), QStringList());
    // Admission 24002 paid its doctor in full.
    EXPECT_EQ(fees(QStringLiteral("billing..spCash_SearchProfCharges '24002','','','1', ''")), QStringList());

    // A cancelled receipt gives its payment back: Dr. O'Brien's 5000 is owed again, then Dr.
    // Santos's 4000 less the 1000 on the bill.
    data.Exec(QStringLiteral("update billing..tbCashORMaster set Status = 'C' where RefNum = 'OR900102A'"));
    EXPECT_EQ(fees(admission), QStringList{"D002=5000"});
    data.Exec(QStringLiteral("update billing..tbCashORMaster set Status = 'C' where RefNum = 'OR900101A'"));
    // The order counts: D002 stands before D001, so the list does not run by doctor code.
    EXPECT_EQ(fees(admission), (QStringList{"D002=5000", "D001=3000"}));
    // Mode 2: one fee by its number; the account C001 limits the fees to that account's lines.
    EXPECT_EQ(Column(data.Db().Execute(QStringLiteral("billing..spCash_SearchProfCharges '24001','D002','MD','2', ''")),
                     QStringLiteral("Description")),
              QStringList{"DR. O'BRIEN, PATRICK"});
    // Relies on both receipts being cancelled above. Without an account the list would hold
    // D002=5000 as well; C001 leaves D001 alone, 4000 - 1000 = 3000.
    EXPECT_EQ(fees(QStringLiteral("billing..spCash_SearchProfCharges '24001','','','1','C001'")), QStringList{"D001=3000"});
}

TEST_F(DemoProcedures, HospitalBillsAddUpTheLinesOfTheAdmission) {
    // One expected value, not a list: it is wrapped in a one-element list below, so a bill must
    // answer exactly one row. Amounts are compared as text, hence "0" and "1200" without decimals.
    struct Case {
        const char* call;
        const char* column;
        const char* expected;
    };
    // 24001: charges 4500 + 850.50 + 2350.75 = 7701.25 (the cancelled line left out), deposit
    // 6000, fees 9000 less 1000 paid on the bill and 8000 by OR900101A and OR900102A (their payment
    // rows name no account): 1701.25. The company account C001 carries the charges and Dr.
    // Santos's fee: 7701.25 + 4000 - 1000 = 10701.25.
    const Case cases[] = {
        {"billing..spCash_ComputeHospitalBill'24001',''", "Total Hospital Bill", "1701.25"},
        {"billing..spCash_ComputeHospitalBill_VAP'24001',''", "Total Hospital Bill", "1701.25"},
        {"billing..spCash_ComputeHospitalBill'24001','C001'", "Total Hospital Bill", "10701.25"},
        {"billing..spCash_ComputeHospitalBill'24001','000101'", "Total Hospital Bill", "1701.25"},
        {"billing..spCash_ComputeHospitalBillOnly'24001'", "Total Hospital Bill", "1701.25"},
        {"billing..sp_VEXA_ComputeHospitalBillComplete'24001'", "HospitalBillSummarized", "7701.25"},
        {"billing..spCash_ComputeHospitalBill'24002',''", "Total Hospital Bill", "0"},
        {"billing..spCash_ComputeHospitalBill'000103B',''", "Total Hospital Bill", "1200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(Column(data.Db().Execute(QString::fromUtf8(c.call)), QString::fromLatin1(c.column)),
                  QStringList{QString::fromLatin1(c.expected)});
    }
    // An unknown admission answers no row at all, unlike the settled 24002, which answers a row
    // with 0.
    EXPECT_TRUE(data.Db().Execute(QStringLiteral("billing..spCash_ComputeHospitalBill'99999',''")).Eof());
}
}  // namespace
