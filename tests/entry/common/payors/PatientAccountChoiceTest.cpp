// The account number a patient's payment takes once the account details are read, by payment
// code: the patient's own number on a cash payment, the dialog's pick for a patient with
// several companies, a personal account only on the bills.

#include "entry/common/payors/PayorLookups.h"

#include <gtest/gtest.h>

using namespace entry;

TEST(PatientAccountChoice, ByPaymentCodeAndCompanies) {
    struct Case {
        const char* code;
        const char* rowAccount;
        bool several;
        const char* picked;
        bool billsTakeAny;
        const char* account;
        bool accepted;
        bool counted;
    };
    const Case cases[] = {
        // Cash: the hospital number, nothing counted.
        {"CASH TRANS", "C001", true, "", false, "000101", true, false},
        // Several companies: the pick, personal only, on every other code.
        {"INPATIENT-BILL", "C001", true, "INDIVIDUAL", false, "INDIVIDUAL", true, true},
        {"INPATIENT-BILL", "C001", true, "C002", false, "C002", false, true},
        {"DEPOSIT/PARTIAL PAYMENT", "C001", true, "C002", false, "C002", false, true},
        {"COMPANY PAYMENT", "C001", true, "000101", false, "000101", true, true},
        {"INPATIENT-BILL", "C001", true, "", false, "", false, true},  // the dialog closed
        // One company: the bills take only a personal account; other codes any.
        {"INPATIENT-BILL", "000101", false, "", false, "000101", true, true},
        {"OPD-BILL", "C003", false, "", false, "C003", false, true},
        {"OPD-BILL", "C003", false, "", true, "C003", true, true},
        {"DEPOSIT/PARTIAL PAYMENT", "C003", false, "", false, "C003", true, true},
        {"LUMP SUM (COMPANY)", "C003", false, "", false, "C003", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.rowAccount + " " + c.picked);
        PatientOtherInfo info;
        info.Hospnum = QStringLiteral("000101");
        info.AccountNum = QString::fromLatin1(c.rowAccount);
        bool counted = false;
        int picks = 0;
        const PatientAccountChoice choice = ChoosePatientAccount(
            QString::fromLatin1(c.code), info,
            [&] {
                counted = true;
                return c.several;
            },
            [&] {
                ++picks;
                return QString::fromLatin1(c.picked);
            },
            c.billsTakeAny);
        EXPECT_EQ(choice.accountNum, c.account);
        EXPECT_EQ(choice.accepted, c.accepted);
        EXPECT_EQ(counted, c.counted);
        EXPECT_EQ(picks, c.several && c.counted ? 1 : 0);
    }
}
