// Golden texts of the line-posting commands.

#include "receipts/commands/StoredProcs.h"


#include <gtest/gtest.h>

namespace {

// The builders turn plain arguments, or a struct with one field per value, into a single command
// text, and the tests compare that text whole, including doubled blanks and a closing blank.
// Number forms differ between commands: the communication and cash-transaction texts quote amounts
// and quantities with two decimals, while the payment-discount text mixes a quoted short form with
// bare two-decimal numbers. The logbook builder stands apart, since it first chooses a procedure
// by department and may return no command at all.
TEST(StoredProcsText, CommunicationCommand) {
    EXPECT_EQ(StoredProcs::BuildSaveToCommunicationCommand(
                  "LB", "OR000123A", "DELA CRUZ, JUAN", rt::CCur(1234.5), 2, "NURSE1", "CBC", "OP", "RD-9",
                  "AS-77", "H-100", "SC", rt::CCur(987.6)),
              "BILLING..spCash_SaveToCommunication2 'LB', 'OR000123A', 'DELA CRUZ, JUAN', "
              "'1234.50', '2.00', 'NURSE1', 'CBC', 'OP', 'RD-9', 'AS-77', 'H-100', 'SC', "
              "'987.60' ");
    // All the free texts carry an apostrophe, and each comes out doubled. The fraction 0.5 is
    // padded to '0.50' and zero is written as '0.00', never left empty. The blank after the last
    // value is part of the text.
    EXPECT_EQ(StoredProcs::BuildSaveToCommunicationCommand(
                  "XR", "OR'1", "O'BRIEN", rt::CCur(-20), 0.5f, "N'1", "I'1", "S'1", "R'1", "A'1", "H'1",
                  "D'1", rt::CCur(0)),
              "BILLING..spCash_SaveToCommunication2 'XR', 'OR''1', 'O''BRIEN', "
              "'-20.00', '0.50', 'N''1', 'I''1', 'S''1', 'R''1', 'A''1', 'H''1', 'D''1', "
              "'0.00' ");
}

TEST(CashTransText, CarriesTheCollectionDate) {
    // The date is value 3, written month first from a QDate, so no time can appear in it. The flag
    // ends the text as 'True' or 'False' with no blank before it, and no blank follows it.
    EXPECT_EQ(StoredProcs::BuildSaveToCashTransCommand(
                  "LB", "OR000123A", QDate(2026, 12, 1), rt::CCur(1234.5), 2, "EMP01", "CBC", "LB", "RD-9", "AS-77", "4-01-100",
                  "SC", rt::CCur(987.6), "100234", "10", "1", true),
              "BILLING..spCash_SaveToCashTrans2 'LB', 'OR000123A', '12/01/2026', '1234.50', "
              "'2.00', 'EMP01', 'CBC', 'LB', 'RD-9', 'AS-77', '4-01-100', 'SC', '987.60', "
              "'100234', '10', '1','True'");
    // Five empty arguments in a row still produce five empty quotes. Dropping one would move the
    // net amount and all that follows it to the wrong place.
    EXPECT_EQ(StoredProcs::BuildSaveToCashTransCommand(
                  "P'H", "OR'2", QDate(2027, 1, 31), rt::CCur(-5), 1, "E'1", "I'1", "", "", "", "", "", rt::CCur(-5), "O'1", "", "", false),
              "BILLING..spCash_SaveToCashTrans2 'P''H', 'OR''2', '01/31/2027', '-5.00', "
              "'1.00', 'E''1', 'I''1', '', '', '', '', '', '-5.00', "
              "'O''1', '', '','False'");
}

TEST(StoredProcsText, DepartmentLogbooks) {
    struct Case {
        const char* department;
        const char* procedure;
    };
    // The names follow no pattern that could be computed from the code: some begin with sp_Cash_
    // and others with spCash_, PT ends in Logbook, and MI has no ending like the rest. XR, CT, US
    // and NY share one procedure. A new department therefore needs its full name written out.
    const Case cases[] = {
        {"LB", "BILLING..sp_Cash_SaveLabMaster"},
        {"XR", "BILLING..spCash_SaveRadioMaster"},
        {"CT", "BILLING..spCash_SaveRadioMaster"},
        {"US", "BILLING..spCash_SaveRadioMaster"},
        {"NY", "BILLING..spCash_SaveRadioMaster"},
        {"PA", "BILLING..sp_Cash_SavePulmoMaster"},
        {"NU", "BILLING..sp_Cash_SaveNuclearMaster"},
        {"HS", "BILLING..spCash_SaveCardioMaster"},
        {"PT", "BILLING..spCash_SavePTLogbook"},
        {"NE", "BILLING..sp_Cash_SaveNeuroMaster"},
        {"EL", "BILLING..spCash_SaveECGMaster"},
        {"EY", "BILLING..spCash_SaveEndoMaster"},
        {"MM", "BILLING..spCash_SaveMammoMaster"},
        {"WC", "BILLING..spCash_SaveCenterForWomenMaster"},
        {"MI", "BILLING..spCash_SaveMRI"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredProcs::BuildDepartmentMasterCommand(c.department, "AS-77"),
                  QString::fromLatin1(c.procedure) + " 'AS-77'")
            << c.department;
    }
    EXPECT_EQ(StoredProcs::BuildDepartmentMasterCommand("EL", "A'7"),
              "BILLING..spCash_SaveECGMaster 'A''7'");
    // Without a matching department the result is an empty text, not a default procedure. The
    // match is exact: lower case, a leading blank or a longer code such as LAB does not find a
    // logbook.
    for (const char* none : {"xr", "LAB", "", "OR", "PH", " LB", "lb"}) {
        EXPECT_EQ(StoredProcs::BuildDepartmentMasterCommand(none, "AS-77"), "") << none;
    }
}

TEST(StoredProcsText, PaymentDiscountValuesKeepTheirPlaces) {
    StoredProcs::PaymentDiscountValues v;
    // Entry i of the table belongs to value i + 1 of the command. The null entries mark values 4,
    // 19 and 21, which are numbers and are set separately below; the flag DebitDeposit is value 32
    // and lies beyond the table.
    QString* texts[] = {&v.PaymentFrom,  &v.RoomID,  &v.Remarks,  nullptr,    &v.UserID,  &v.DrCr,
                        &v.CheckNum,  &v.EntryType,  &v.Hospnum,  &v.AccountRef, &v.TransDate, &v.PayorID,
                        &v.Code, &v.ItemID, &v.PatientType, &v.RefNum, &v.SourceID, &v.SlipNum,
                        nullptr,    &v.DiscountCode, nullptr,    &v.PaymentCode, &v.PackageCode, &v.IDNum,
                        &v.WTaxFlag, &v.PFFlag, &v.WTaxPercent, &v.AccountNum, &v.Reserved29, &v.Reserved30,
                        &v.ShareFlag};
    for (int i = 0; i < 31; ++i) {
        // Each text names its own position, so two swapped fields show up at once: DiscountCode
        // sits at index 19 and must appear as 'v20'.
        if (texts[i]) *texts[i] = QStringLiteral("v%1").arg(i + 1);
    }
    v.Amount = rt::CCur(4);
    v.Quantity = 12.5;
    v.NetAmount = rt::CCur(0);
    v.DebitDeposit = true;
    // Amount is quoted in its short form ('4'), while Quantity and NetAmount are bare with two
    // decimals (12.50 and 0.00). The two blanks before 12.50 and the missing blanks after values
    // 29 to 31 are part of the expected text.
    EXPECT_EQ(StoredProcs::BuildSavePaymentDiscountCommand(v),
              "billing..spCash_SavePayment_Discount 'v1', 'v2', 'v3', '4', 'v5', 'v6', 'v7', "
              "'v8', 'v9', 'v10', 'v11', 'v12', 'v13', 'v14', 'v15', 'v16', 'v17', 'v18',  "
              "12.50, 'v20', 0.00, 'v22', 'v23', 'v24', 'v25', 'v26', 'v27', 'v28', "
              "'v29','v30','v31','True'");
}

TEST(StoredProcsText, PaymentDiscountWithholdingRow) {
    // Fields left alone here must come out as empty quotes, and the flag as 'False', so the test
    // also fixes the defaults of the struct. The amount shows as '-12.5' but the net amount as
    // 1234.50.
    StoredProcs::PaymentDiscountValues v;
    v.PaymentFrom = "O'BRIEN, ANN";
    v.RoomID = "OPD";
    v.Amount = rt::CCur(-12.5);
    v.UserID = "EMP01";
    v.DrCr = "C";
    v.CheckNum = "CHK1";
    v.Hospnum = "CASH";
    v.TransDate = "12/01/2026";
    v.PayorID = "CASH";
    v.Code = "WT";
    v.ItemID = "X1";
    v.PatientType = "O";
    v.RefNum = "OR000123A";
    v.Quantity = 1;
    v.NetAmount = rt::CCur(1234.5);
    v.PaymentCode = "C";
    v.WTaxFlag = "Y";
    v.PFFlag = "N";
    v.AccountNum = "CS-1";
    EXPECT_EQ(StoredProcs::BuildSavePaymentDiscountCommand(v),
              "billing..spCash_SavePayment_Discount 'O''BRIEN, ANN', 'OPD', '', '-12.5', 'EMP01', "
              "'C', 'CHK1', '', 'CASH', '', '12/01/2026', 'CASH', 'WT', 'X1', 'O', 'OR000123A', "
              "'', '',  1.00, '', 1234.50, 'C', '', '', 'Y', 'N', '', 'CS-1', '','','','False'");
}

}  // namespace
