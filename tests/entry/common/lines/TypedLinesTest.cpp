/*
 * Checks the rules that turn typed text into the code, particulars, sign and amount of a receipt
 * line, or into a refusal. They are free functions over texts and a few flags; two of them also
 * fill in a PaymentLine passed to them, and none needs another test to have run first. The payment
 * code is the argument that recurs: it affects which typed codes are accepted, whether a credit is
 * held negative and whether an amount counts as the whole payment.
 */
#include "entry/common/lines/TypedLines.h"
#include "entry/amounts/EntryAmounts.h"

#include <gtest/gtest.h>

using namespace entry;

// A leading prefix is removed by its text alone, whatever follows: "IBANEZ" becomes "BANEZ"
// although it is a name. Later occurrences stay, so "DIMAANO, IRIS" is unchanged.
TEST(TypedLineRulesTest, SlipSearchDropsOnlyThePrefix) {
    EXPECT_EQ(PatientSearchText("I24001", "I"), "24001");
    EXPECT_EQ(PatientSearchText("IBANEZ", "I"), "BANEZ");
    EXPECT_EQ(PatientSearchText("DIMAANO, IRIS", "I"), "DIMAANO, IRIS");
    EXPECT_EQ(PatientSearchText("O000102B", "O"), "000102B");
    EXPECT_EQ(PatientSearchText("TORRES, ODETTE", "O"), "TORRES, ODETTE");
}

TEST(TypedLineRulesTest, PatientTexts) {
    EXPECT_EQ(PatientStayParticulars("DELA CRUZ", "JUAN", "12/09/2026", ""), "DELA CRUZ, JUAN (12/09/2026)");
    EXPECT_EQ(PatientStayParticulars("MENDOZA", "CARLOS", "12/06/2026", "12/11/2026"),
              "MENDOZA, CARLOS (12/06/2026 - 12/11/2026)");
    EXPECT_EQ(CreditLimitText(0), "OPEN");
    EXPECT_EQ(CreditLimitText(2500), "2500.00");
    EXPECT_TRUE(IsPersonalAccount("INDIVIDUAL", "000101"));
    EXPECT_TRUE(IsPersonalAccount("000101", "000101"));
    EXPECT_FALSE(IsPersonalAccount("C001", "000101"));
    // An empty account names nobody, not even a patient without a hospital number.
    EXPECT_FALSE(IsPersonalAccount("", "000101"));
    EXPECT_FALSE(IsPersonalAccount("", ""));
    // Both sides hold the same blank and would match in a plain comparison, so a blank account has
    // to be turned down before it is compared with the hospital number.
    EXPECT_FALSE(IsPersonalAccount(" ", " "));
    const DepositSettings de = DepositSettingsFor("DE", "");
    EXPECT_EQ(de.transCode, "DE");
    EXPECT_EQ(de.particulars, "DEPOSIT");
    EXPECT_EQ(DepositSettingsFor("PA", "").particulars, "PARTIAL PAYMENT");
    EXPECT_EQ(DepositSettingsFor("OT", "AMBULANCE").transCode, "PX");
    EXPECT_EQ(DepositSettingsFor("OT", "AMBULANCE").particulars, "PAYMENT FOR AMBULANCE");
}

TEST(TypedLineRulesTest, CompanyTransactionCodes) {
    // Here typed is the code entered and pay the payment kind it is entered under; the last three
    // are what the line would take. The stored code is empty for a search, a refusal and the end
    // of the lines.
    struct Case {
        const char* typed;
        const char* pay;
        CompanyCodeKind kind;
        const char* stored;
        const char* particulars;
        const char* drCr;
    };
    // The same code can change meaning with pay: MD starts the doctors' search under CO and is
    // refused under LU, while WT is refused under CO and becomes a credit line under LU. Blanks
    // around a code do not matter, as " CP " shows.
    const Case cases[] = {
        {"HB", "CO", CompanyCodeKind::HospitalBill, "CP", "", ""},
        // The class-Q company's bill code, as the company look-up writes it, stays its own.
        {"PB", "CO", CompanyCodeKind::HospitalBill, "PB", "", ""},
        {" CP ", "LU", CompanyCodeKind::HospitalBill, "CP", "VARIOUS PATIENTS", ""},
        {"FP", "CO", CompanyCodeKind::ProfessionalFees, "FP", "PROFESSIONAL FEES", ""},
        {"MD", "CO", CompanyCodeKind::DoctorsSearch, "", "", ""},
        {"MD", "LU", CompanyCodeKind::Refused, "", "", ""},
        {"", "LU", CompanyCodeKind::EndOfLines, "", "", ""},
        {"WT", "LU", CompanyCodeKind::WithholdingTax, "WT", "WITHHOLDING TAX", "C"},
        {"CD", "LU", CompanyCodeKind::CompanyDiscount, "CD", "COMPANY DISCOUNT", "C"},
        {"WT", "CO", CompanyCodeKind::Refused, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.pay);
        const CompanyCode r = ClassifyCompanyCode(c.typed, c.pay);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.storedCode, c.stored);
        EXPECT_EQ(r.particulars, c.particulars);
        EXPECT_EQ(r.drCr, c.drCr);
    }
    EXPECT_EQ(ClassifyCompanyCode("XX", "CO").message, "Please type HB for Hospital Bill or MD for Professional Fee.");
    EXPECT_EQ(ClassifyCompanyCode("MD", "LU").message, "Please type HB for Hospital Bill or FP for Professional Fee.");
}

TEST(TypedLineRulesTest, TheManualReceiptsCompanyCodesKeepTheCodeItsWindowWrote) {
    struct Case {
        const char* typed;
        CompanyCodeKind kind;
        const char* stored;
    };
    // "HB" is stored as "CP"; the "CP" or "PB" the window wrote (the HB line gone back to, the
    // class-Q company's code) is the hospital bill as it stands; "FP" and "WT" are not typed here.
    const Case cases[] = {
        {"HB", CompanyCodeKind::HospitalBill, "CP"},   {" CP", CompanyCodeKind::HospitalBill, "CP"},
        {"PB", CompanyCodeKind::HospitalBill, "PB"},   {"MD", CompanyCodeKind::DoctorsSearch, ""},
        {"FP", CompanyCodeKind::Refused, ""},          {"WT", CompanyCodeKind::Refused, ""},
        {"", CompanyCodeKind::Refused, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The third argument selects the list of codes a window accepts. With this one an empty
        // code is refused, where the default list ends the lines under LU, and FP is refused where
        // the default accepts it.
        const CompanyCode r = ClassifyCompanyCode(c.typed, "CO", CompanyCodeList::ManualReceipt);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.storedCode, c.stored);
        EXPECT_EQ(r.message, c.kind == CompanyCodeKind::Refused
                                 ? "Please type HB for Hospital Bill or MD for Professional Fee."
                                 : "");
    }
    // The temporary receipt's window writes "PB" for a class-Q company as well: left with it,
    // the field keeps it (it refused the code it had written itself).
    const CompanyCode pr = ClassifyCompanyCode("PB", "CO", CompanyCodeList::TemporaryReceipt);
    EXPECT_EQ(pr.kind, CompanyCodeKind::HospitalBill);
    EXPECT_EQ(pr.storedCode, "PB");
    EXPECT_EQ(pr.message, "");
}

TEST(TypedLineRulesTest, AmountForms) {
    // A credit is read as a number, negated and written in its shortest form, so commas and
    // trailing zeros go. A debit's text passes through untouched, which is why "150.50" keeps its
    // zero in the last case.
    EXPECT_EQ(SignedAmountText("150.50", "C"), "-150.5");
    EXPECT_EQ(SignedAmountText("1,200.00", "C"), "-1200");
    EXPECT_EQ(SignedAmountText("150.50", "D"), "150.50");
}

// The amount a line was typed as: a credit line's negated amount shows positive where the
// entry negated it, every other line's amount as it stands.
TEST(TypedLineRulesTest, TheAmountALineWasTypedAs) {
    PaymentLine credit;
    credit.Code = QStringLiteral("DS");
    credit.DrCr = QStringLiteral("C");
    credit.Amount = rt::Currency::FromCents(-15050);
    EXPECT_EQ(TypedAmountText(credit, "CASH TRANS"), "150.50");
    // Under the lump sum the line's own code decides: WT had its amount negated on entry and is
    // turned back to 150.50, while CP keeps its minus sign.
    credit.Code = QStringLiteral("WT");
    EXPECT_EQ(TypedAmountText(credit, "LUMP SUM (COMPANY)"), "150.50");
    credit.Code = QStringLiteral("CP");
    EXPECT_EQ(TypedAmountText(credit, "LUMP SUM (COMPANY)"), "-150.50");
    EXPECT_EQ(TypedAmountText(credit, "INPATIENT-BILL"), "-150.50");
    PaymentLine debit = credit;
    debit.DrCr = QStringLiteral("D");
    debit.Amount = rt::Currency::FromCents(50000);
    EXPECT_EQ(TypedAmountText(debit, "CASH TRANS"), "500.00");
}

TEST(TypedLineRulesTest, VatRevenueIsMembershipOfTheSet) {
    // The set is a comma-separated text, and a code belongs when it begins with one of the
    // entries, as LBX does with LB. A substring search would also accept L, B and the empty code,
    // and HL too if the commas were dropped first.
    EXPECT_TRUE(IsVatRevenueCode("PH", "PH,LB,CS"));
    EXPECT_TRUE(IsVatRevenueCode("LBX", "PH,LB"));
    EXPECT_FALSE(IsVatRevenueCode("L", "PH,LB"));
    EXPECT_FALSE(IsVatRevenueCode("B", "PH,LB"));
    EXPECT_FALSE(IsVatRevenueCode("HL", "PH,LB"));
    EXPECT_FALSE(IsVatRevenueCode("", "PH,LB"));
}

TEST(TypedLineRulesTest, LeadingQuantity) {
    EXPECT_EQ(LeadingQuantity("3"), 3);
    EXPECT_EQ(LeadingQuantity("2.5 BOXES"), 2.5);
    EXPECT_EQ(LeadingQuantity("PCS"), 0);
    EXPECT_EQ(LeadingQuantity(""), 0);
}

TEST(TypedLineRulesTest, TemporaryReceipts) {
    EXPECT_EQ(CompletePRNumber("1234567"), "PR1234567");
    EXPECT_EQ(CompletePRNumber("PR1234567"), "PR1234567");
    // ClassifyPR takes whether the receipt was found and its status letter. PRRefusal turns the
    // result into a message, or into an empty optional when nothing stands against the receipt.
    EXPECT_EQ(PRRefusal(ClassifyPR(false, ""), "PR1"), "Receipt PR1 is not on file.");
    EXPECT_EQ(PRRefusal(ClassifyPR(true, "C"), "PR1"), "PR1 is already cancelled.");
    EXPECT_EQ(PRRefusal(ClassifyPR(true, "P"), "PR1"), "PR1 is already posted.");
    EXPECT_FALSE(PRRefusal(ClassifyPR(true, ""), "PR1").has_value());
    // The running total is kept as text but added as a number: 500 and 250.5 give "750.5", not
    // padded to two decimals. A total that is not a number, such as "TOTAL", counts as zero.
    EXPECT_EQ(AddPRAmount("", "500"), "500");
    EXPECT_EQ(AddPRAmount("500", "250.5"), "750.5");
    EXPECT_EQ(AddPRAmount("TOTAL", "250.5"), "250.5");
}

TEST(TypedLineRulesTest, TypedLineLoyaltyBasesFollowTheirFlags) {
    struct Case {
        const char* slipMark;
        const char* shareFlag;
        const char* doctorFlag;
        double patientBase;
        double doctorBase;
    };
    // A line with an empty SlipMark gets 1500 in the share whose flag is Y and 0 where it is not.
    // The one marked "*" keeps the 7 and 8 it came with; these starting values differ from 0 and
    // 1500 so that an untouched field can be told from a rewritten one.
    for (const Case& c : {Case{"", "Y", "N", 1500, 0}, Case{"", "N", "Y", 0, 1500}, Case{"", "Y", "Y", 1500, 1500},
                          Case{"", "", "", 0, 0}, Case{"*", "Y", "Y", 7, 8}}) {
        PaymentLine line;
        line.SlipMark = c.slipMark;
        line.ShareFlag = c.shareFlag;
        line.DoctorLoyaltyFlag = c.doctorFlag;
        line.HospitalShare = rt::Currency::FromDouble(7);
        line.DoctorShareTax = rt::Currency::FromDouble(8);
        SetTypedLineLoyaltyBases(line, "1,500.00");
        SCOPED_TRACE(std::string(c.slipMark) + c.shareFlag + c.doctorFlag);
        EXPECT_EQ(line.HospitalShare, rt::Currency::FromDouble(c.patientBase));
        EXPECT_EQ(line.DoctorShareTax, rt::Currency::FromDouble(c.doctorBase));
    }
}

namespace {

// A revenue picked for a typed line of the manual window.
TEST(TypedLineRevenue, TheRevenueFillsTheLineAndItsParticulars) {
    // The third text of revenue decides the side: empty makes a debit, "C" a credit. A credit is
    // stored negative under CASH TRANS, where 1,500 becomes -1,500.00, but stays positive on a
    // bill, as 12.50 does. TypedAmountText relies on the same difference when it restores the
    // typed sign.
    struct Case {
        const char* what;
        entry::RevenueChoice revenue;
        const char* paymentCode;
        const char* itemAmount;
        const char* drCr;
        const char* amount;  // the line's amount as text
        const char* particulars;
    } const cases[] = {
        {"debit without account code", {"MR", "MEDICAL RECORDS", "", "O"}, "CASH TRANS", "1,500.00", "D", "1,500.00",
         "MEDICAL RECORDS S1"},
        {"credit on cash", {"RF", "REFUND", "C", "O"}, "CASH TRANS", "1,500", "C", "-1,500.00", "REFUND S1"},
        {"credit on a bill", {"RF", "REFUND", "C", "O"}, "OPD-BILL", "12.50", "C", "12.50", "REFUND S1"},
        {"dietary", {"DI", "DIETARY", "", "O"}, "CASH TRANS", "10", "D", "10.00", "DIETARY S1"},
    };
    for (const Case& c : cases) {
        entry::PaymentLine line;
        line.Reference = QStringLiteral("S1");
        // The call both changes the line and returns the particulars, which are the revenue's name
        // followed by the line's Reference. The Reference therefore has to be set beforehand.
        const QString particulars = entry::ApplyRevenueToTypedLine(line, c.revenue, QString::fromLatin1(c.paymentCode),
                                                                   QString::fromLatin1(c.itemAmount));
        EXPECT_EQ(particulars, QString::fromLatin1(c.particulars)) << c.what;
        EXPECT_EQ(line.Code, c.revenue.revenueID) << c.what;
        EXPECT_EQ(line.SourceID, c.revenue.revenueID) << c.what;
        EXPECT_EQ(line.Group, "O") << c.what;
        EXPECT_EQ(line.DrCr, QString::fromLatin1(c.drCr)) << c.what;
        EXPECT_EQ(entry::DisplayAmount(line.Amount), QString::fromLatin1(c.amount)) << c.what;
    }
    EXPECT_EQ(entry::TypedItemCodeRule("Y", false), entry::TypedItemCode::ExamWithParticulars);
    EXPECT_EQ(entry::TypedItemCodeRule("", true), entry::TypedItemCode::Exam);
    EXPECT_EQ(entry::TypedItemCodeRule("N", false), entry::TypedItemCode::Erased);
}

}  // namespace

namespace {

TEST(ManualItemAmount, WholePaymentsLinesOfChargesAndTheHospitalBillAtNEDUL) {
    // The whole flag tells that the amount is the entire payment rather than one line of charges;
    // it is set even on a refusal and goes with the "Total Payment" wording. On an OPD bill, 5,000
    // against 4,000 is refused at NEDUL with slip "HB", but taken at DEMO or with slip "HB1", so
    // the slip has to match exactly.
    struct Case {
        const char* code;
        const char* amount;
        const char* site;
        const char* slip;
        const char* bill;
        bool ok;
        bool whole;
        const char* message;
    } const cases[] = {
        {"PARTIAL PAYMENT", "1,000", "DEMO", "", "", true, true, ""},
        {"DEPOSIT", "abc", "DEMO", "", "", false, true, "Invalid entry for Total Payment."},
        {"LUMP SUM (COMPANY)", "0", "DEMO", "", "", false, true, "Total Payment must not be Zero or less than Zero."},
        {"CASH TRANS", "12x", "DEMO", "", "", false, false, "Amount entered is not a valid number."},
        {"CASH TRANS", "-5", "DEMO", "", "", false, false, "Amount must not be equal or less than zero."},
        {"OPD-BILL", "5,000", "NEDUL", "HB", "4,000", false, false, "AMOUNT entered is greater than TOTAL HOSPITAL BILL."},
        {"OPD-BILL", "5,000", "DEMO", "HB", "4,000", true, false, ""},
        {"OPD-BILL", "5,000", "NEDUL", "HB1", "4,000", true, false, ""},
        // The bill check comes before the zero check.
        {"OPD-BILL", "-5", "NEDUL", "HB", "4,000", false, false, "Amount must not be equal or less than zero."},
        {"MEDICARE", "5,000", "NEDUL", "", "4,000", false, false, "Amount must not be greater than total medicare."},
    };
    for (const Case& c : cases) {
        // The text has to be a number as a whole: "12x" is refused here, while LeadingQuantity
        // would read the number it starts with.
        const ItemAmountCheck r = CheckManualItemAmount(c.code, c.amount, c.site, c.slip, c.bill);
        EXPECT_EQ(r.ok, c.ok) << c.code << " " << c.amount;
        EXPECT_EQ(r.wholePayment, c.whole) << c.code;
        EXPECT_EQ(r.message, QString::fromLatin1(c.message)) << c.code << " " << c.amount;
    }
}

}  // namespace

namespace {

// The temporary receipt's item amount: a lump sum's or deposit's the whole payment, any other
// code's a line of charges ("PARTIAL PAYMENT" a line here, where the manual receipt makes it the
// whole payment); each refusal its own message, the box of it an exclamation but for a line's
// amount of zero or less.
TEST(TemporaryItemAmount, WholePaymentsAndLinesOfCharges) {
    struct Case {
        const char* code;
        const char* amount;
        bool ok, whole, exclamation;
        const char* message;
    } const cases[] = {
        {"DEPOSIT", "1,500", true, true, false, ""},
        {"LUMP SUM (COMPANY)", "12x", false, true, true, "Invalid entry for Total Payment."},
        {"DEPOSIT", "0", false, true, true, "Total Payment must not be Zero or less than Zero."},
        {"CASH TRANS", "480.00", true, false, false, ""},
        {"PARTIAL PAYMENT", "480", true, false, false, ""},
        {"CASH TRANS", "abc", false, false, true, "Amount entered is not a valid number."},
        {"CASH TRANS", "-5", false, false, false, "Amount must not be equal or less than zero."},
        {"OPD-BILL", "0.00", false, false, false, "Amount must not be equal or less than zero."},
    };
    for (const Case& c : cases) {
        // No site, slip or bill is passed, so unlike the manual check this one cannot hold an
        // amount against a bill total.
        const ItemAmountCheck r = entry::CheckTemporaryItemAmount(c.code, c.amount);
        EXPECT_EQ(r.ok, c.ok) << c.code << " " << c.amount;
        EXPECT_EQ(r.wholePayment, c.whole) << c.code;
        // The exclamation flag is false for accepted amounts too, so it says something only when
        // ok is false.
        EXPECT_EQ(r.exclamation, c.exclamation) << c.code << " " << c.amount;
        EXPECT_EQ(r.message, QString::fromLatin1(c.message)) << c.code << " " << c.amount;
    }
}

}  // namespace
