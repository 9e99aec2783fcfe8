#include "entry/common/lines/FeeLines.h"
#include "../TableView.h"

#include <gtest/gtest.h>

#include <utility>

using entry::ComputeDoctorShare;
using entry::DoctorShareInput;
using entry::FeeGridRow;
using rt::Currency;

namespace {

Currency C(double v) { return Currency::FromDouble(v); }

FeeGridRow Fee(const char* doctor, const char* amount) {
    return {QStringLiteral("MD"), QString::fromLatin1(doctor), QStringLiteral("DR. ") + QString::fromLatin1(doctor),
            QString::fromLatin1(amount), QStringLiteral("Y"), QStringLiteral("10"), QString()};
}

}  // namespace

// The hospital's share and the tax on the doctor's share, worked amounts.
TEST(DoctorShareTest, SharesAndTaxOfWorkedFees) {
    struct Case {
        double gross, share;
        bool withShare, commonCode;
        double rate;
        double hospitalShare, vatPart, taxBase, tax;
    };
    const Case cases[] = {
        {1000, 20, true, false, 10, 200, 0, 800, 80},
        {1000, 20, true, true, 10, 200, 107, 693, 69.3},
        {1000, 20, false, false, 10, 0, 0, 1000, 100},
        {1000, 20, false, true, 10, 0, 107, 893, 89.3},
        {750, 15, true, false, 15, 112.5, 0, 637.5, 95.625},
        {560, 20, true, true, 0, 112, 60, 388, 0},
        // 12/112 of 1,050.00 is 112.50 and of 14.00 is 1.50: their VAT is 113 and 2 (through a
        // double, 1,050 / 1.12 x 0.12 fell just short of the half and gave 112, and 14.00 gave 1).
        {1050, 20, true, true, 10, 210, 113, 727, 72.7},
        {14, 0, false, true, 10, 0, 2, 12, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gross << " share " << c.withShare << " vat " << c.commonCode);
        DoctorShareInput in;
        in.gross = C(c.gross);
        in.sharePercent = c.share;
        in.withDoctorShare = c.withShare;
        in.doctorHasCommonCode = c.commonCode;
        in.doctorTaxRate = c.rate;
        const entry::DoctorShare s = ComputeDoctorShare(in);
        EXPECT_EQ(s.hospitalShare, C(c.hospitalShare));
        EXPECT_EQ(s.vatPart, C(c.vatPart));
        EXPECT_EQ(s.taxBase, C(c.taxBase));
        EXPECT_EQ(s.doctorShareTax, C(c.tax));
    }
}

// The shares of a fee too large for a double's digits: 15 % of 3,000,000,000,000.01 is
// 450,000,000,000.0015 exactly, and 10 % of the 2,550,000,000,000.0085 left is
// 255,000,000,000.00085, 255,000,000,000.0008 at four decimals (halves to even). Through
// doubles the two came out 450,000,000,000.002 and 255,000,000,000.001.
TEST(DoctorShareTest, TheSharesOfALargeFeeAreExactAtFourDecimals) {
    DoctorShareInput in;
    in.gross = Currency::FromCents(300000000000001);
    in.sharePercent = 15;
    in.withDoctorShare = true;
    in.doctorTaxRate = 10;
    const entry::DoctorShare s = ComputeDoctorShare(in);
    EXPECT_EQ(s.hospitalShare, Currency::FromUnits(4500000000000015));
    EXPECT_EQ(s.taxBase, Currency::FromUnits(25500000000000085));
    EXPECT_EQ(s.doctorShareTax, Currency::FromUnits(2550000000000008));
}

TEST(FeeDialogRulesTest, TotalCountsFeeRowsAndNegativeAmounts) {
    EXPECT_EQ(entry::FeeTotal({Fee("D001", "2,000.00"), Fee("D002", "-500"), FeeGridRow{}}), C(1500));
    EXPECT_EQ(entry::FeeTotal({FeeGridRow{}}), Currency());
    // A row without a department is no fee line, wherever it stands: its amount counts nothing.
    FeeGridRow stray;
    stray.Amount = QStringLiteral("700.00");
    EXPECT_EQ(entry::FeeTotal({Fee("D001", "1,000.00"), stray, Fee("D002", "250.00")}), C(1250));
}

TEST(FeeDialogRulesTest, AcceptDeliversPositiveLinesAndRefusesWhatExceedsTheFee) {
    // Equal to the fee: accepted; a zero line is not delivered.
    entry::FeeAccept a = entry::AcceptFeeRows({Fee("D001", "2,000.00"), Fee("D002", "0.00")}, C(2000));
    ASSERT_TRUE(a.accepted);
    ASSERT_EQ(a.lines.size(), 1u);
    EXPECT_EQ(a.lines[0].ItemCode, "D001");
    EXPECT_EQ(a.lines[0].Amount, C(2000));
    EXPECT_EQ(a.lines[0].TaxRate, "10");

    // Above the fee: refused with the fee message.
    a = entry::AcceptFeeRows({Fee("D001", "2,000.01")}, C(2000));
    EXPECT_FALSE(a.accepted);
    EXPECT_EQ(a.message, "The total amount is greater than the actual PF.\nPlease verify your entry before proceeding!");
    EXPECT_EQ(a.title, "Important!");

    // A negative line would let the other rise above its own fee: refused.
    a = entry::AcceptFeeRows({Fee("D001", "3,000.00"), Fee("D002", "-1,000.00")}, C(2000));
    EXPECT_FALSE(a.accepted);
    EXPECT_TRUE(a.message.startsWith("The amount of a professional fee must not be less than zero."));
    EXPECT_TRUE(a.lines.empty());

    // A negative rate or withheld tax would pay the doctor more than the fee: refused.
    for (auto tax : {std::pair<const char*, const char*>{"-10", ""}, {"10", "-50.00"}}) {
        FeeGridRow row = Fee("D001", "1,000.00");
        row.TaxRate = QString::fromLatin1(tax.first);
        row.WithheldTax = QString::fromLatin1(tax.second);
        a = entry::AcceptFeeRows({row}, C(2000));
        EXPECT_FALSE(a.accepted) << tax.first << " " << tax.second;
        EXPECT_TRUE(a.message.startsWith("The withholding tax of a professional fee must not be less than zero."));
        EXPECT_EQ(a.title, "Important!");
    }

    // Nothing positive: accepted with no line, never a blank one.
    a = entry::AcceptFeeRows({Fee("D001", "0"), FeeGridRow{}}, C(500));
    EXPECT_TRUE(a.accepted);
    EXPECT_TRUE(a.lines.empty());
}

// Each line against the fee it was opened with (D001 3,000.00, D002 5,000.00: 8,000.00 in all).
// One doctor's line raised by what another's was lowered by keeps the total, yet pays the first
// doctor more than his fee: refused, naming the line and its fee.
TEST(FeeDialogRulesTest, ALineIsNeverRaisedAboveItsOwnFee) {
    const std::vector<Currency> opened = {C(3000), C(5000)};
    const struct {
        const char* d001;
        const char* d002;
        bool accepted;
        const char* refusedFor;  // the fee named in the refusal
    } cases[] = {
        {"3,000.00", "5,000.00", true, ""},
        {"2,500.00", "5,000.00", true, ""},   // lowered
        {"0.00", "5,000.00", true, ""},       // left out
        {"3,500.00", "4,500.00", false, "The amount for DR. D001 must not be greater than the fee of 3,000.00."},
        {"3,000.01", "4,999.99", false, "The amount for DR. D001 must not be greater than the fee of 3,000.00."},
        {"2,000.00", "6,000.00", false, "The amount for DR. D002 must not be greater than the fee of 5,000.00."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d001 << " / " << c.d002);
        const entry::FeeAccept a = entry::AcceptFeeRows({Fee("D001", c.d001), Fee("D002", c.d002)}, C(8000), opened);
        EXPECT_EQ(a.accepted, c.accepted);
        if (c.accepted) continue;
        EXPECT_EQ(a.message, QString::fromLatin1(c.refusedFor) + "\nPlease verify your entry before proceeding!");
        EXPECT_EQ(a.title, "Important!");
        EXPECT_TRUE(a.lines.empty());
    }
}

TEST(FeeDialogRulesTest, TaxRateIsANumberUpToAHundred) {
    EXPECT_FALSE(entry::CheckFeeTaxRate("100").has_value());
    EXPECT_FALSE(entry::CheckFeeTaxRate("12.5").has_value());
    EXPECT_EQ(entry::CheckFeeTaxRate("100.5"), "Withholding tax must not be greater than 100!");
    EXPECT_EQ(entry::CheckFeeTaxRate("150"), "Withholding tax must not be greater than 100!");
    EXPECT_EQ(entry::CheckFeeTaxRate("TEN"), "Invalid entry for withholding tax.");
    EXPECT_EQ(entry::CheckFeeTaxRate(""), "Invalid entry for withholding tax.");
    EXPECT_EQ(entry::CheckFeeTaxRate("-5"), "Invalid entry for withholding tax.");
    EXPECT_FALSE(entry::CheckFeeTaxRate("0").has_value());
}

// The withholding-tax box when it is left: tax, slip box, item amount, discount.
TEST(WithholdingTaxTest, ChecksOfTheBox) {
    const QString invalid = QStringLiteral("Invalid entry for withholding tax.");
    const QString over100 = QStringLiteral("Withholding tax must not be greater than 100!");
    const QString overGross = QStringLiteral("Withholding tax must not be greater than Gross Amount!");
    struct Case {
        const char* tax;
        const char* slip;
        const char* gross;
        const char* discount;
        QString message;  // empty: accepted
        bool critical;
    } cases[] = {
        {"", "MD123", "0", "0", {}, false},               // blank passes
        {"  ", "AS1", "100", "", {}, false},
        {"abc", "AS1", "100", "0", invalid, false},
        {"-5", "AS1", "100", "0", invalid, false},       // negative refused
        {"100", "MD123", "5,000.00", "500.00", {}, false},
        {"100.01", "MD123", "5,000.00", "0", over100, true},
        {"100.01", " md1", "5,000.00", "0", {}, false},  // the slip test is case-sensitive
        {"250", "CO", "5,000.00", "500.00", {}, false},  // a company line's tax in pesos
        {"4500", "CO", "5,000.00", "500.00", {}, false}, // exactly amount less discount
        {"4500.01", "CO", "5,000.00", "500.00", overGross, true},
        {"90", "MD9", "100", "20", overGross, true},     // at most 100, still above 80.00
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tax) + " / " + c.slip);
        const auto refusal = entry::CheckWithholdingTax(QString::fromLatin1(c.tax), QString::fromLatin1(c.slip),
                                                        QString::fromLatin1(c.gross), QString::fromLatin1(c.discount));
        if (c.message.isEmpty()) {
            EXPECT_FALSE(refusal.has_value());
        } else {
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(refusal->message, c.message);
            EXPECT_EQ(refusal->critical, c.critical);
        }
    }
}

// A fee written as a payment line, from a slip's "MD" and from a company's "MD" search, with
// and without the withholding column (the OR has it, the temporary receipt not).
TEST(FeePaymentLineTest, TheLineOfEachWayInWithAndWithoutTheWithholdingColumn) {
    const entry::FeeLine withholds{QStringLiteral("MD"), QStringLiteral("D002"), QStringLiteral("DR. REYES, ANA"),
                                   C(5000), QStringLiteral("Y"), QStringLiteral("15"), C(750)};
    entry::FeeLine exempt = withholds;
    exempt.TaxWithheld = QStringLiteral("N");
    entry::PaymentLine before;
    before.DiscAmount = C(100);
    before.WTaxPercent = QStringLiteral("kept");
    struct Case {
        const char* what;
        const entry::FeeLine* fee;
        entry::FeeLineSource source;
        bool column;
        const char* reference;
        const char* wtaxFlag;
        const char* reserved;
        const char* wtaxPercent;
    };
    using S = entry::FeeLineSource;
    const Case cases[] = {
        {"slip, withholds, OR", &withholds, S::PatientSlip, true, "MDD002", "Y", "N", "15"},
        {"slip, withholds, temporary receipt", &withholds, S::PatientSlip, false, "MDD002", "Y", "N", "kept"},
        {"slip, exempt, OR", &exempt, S::PatientSlip, true, "MDD002", "N", "N", "kept"},
        {"search, OR: the tax withheld", &exempt, S::CompanySearch, true, "24001", "Y", "Y", "750.00"},
        {"search, temporary receipt", &withholds, S::CompanySearch, false, "24001", "Y", "Y", "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const entry::PaymentLine l = entry::FeePaymentLine(before, *c.fee, c.source, QStringLiteral("24001"), c.column);
        EXPECT_EQ(l.Reference, c.reference);
        EXPECT_EQ(l.Code, "FP");
        EXPECT_EQ(l.RefNo, "8");
        EXPECT_EQ(l.ItemID, "D002");
        EXPECT_EQ(l.SourceID, "MD");
        EXPECT_EQ(l.Amount, C(5000));
        EXPECT_EQ(l.Net, C(5000));
        EXPECT_EQ(l.DiscAmount, Currency());
        EXPECT_EQ(l.WTaxFlag, c.wtaxFlag);
        EXPECT_EQ(l.ReservedFlag, c.reserved);
        EXPECT_EQ(l.WTaxPercent, c.wtaxPercent);
    }
}

// The doctor's share on the line: the hospital's share only with the doctor's share.
TEST(FeePaymentLineTest, TheDoctorsShareWrittenOnTheLine) {
    const entry::DoctorShare share{C(1000), C(536), C(3464), C(519.6)};
    entry::PaymentLine with;
    entry::WriteDoctorShare(with, share, true);
    EXPECT_EQ(with.HospitalShare, C(1000));
    EXPECT_EQ(with.DoctorShareTax, C(519.6));
    EXPECT_EQ(with.ShareFlag, "Y");
    entry::PaymentLine without;
    entry::WriteDoctorShare(without, share, false);
    EXPECT_EQ(without.HospitalShare, Currency());
    EXPECT_EQ(without.DoctorShareTax, C(519.6));
    EXPECT_EQ(without.ShareFlag, "N");
}

// A fee's values in the line fields: a slip's fee with its code and slip, a searched fee
// without; the withholding box where the screen has one.
TEST(ShowFeeLine, TheFieldsOfASlipsFeeAndASearchedFee) {
    const entry::FeeLine fee{QStringLiteral("MD"), QStringLiteral("D001"), QStringLiteral("DR. SANTOS, RICARDO"),
                             rt::Currency::FromDouble(2000), QStringLiteral("N"), QStringLiteral("10"),
                             rt::Currency()};
    const std::set<entry::EntryField> line{entry::EntryField::GrossAmount, entry::EntryField::NetAmount, entry::EntryField::Particulars,
                                    entry::EntryField::AccountCode, entry::EntryField::TransCode, entry::EntryField::ItemCode,
                                    entry::EntryField::ChargeSlip};
    std::set<entry::EntryField> withWTax = line;
    withWTax.insert(entry::EntryField::WTax);

    entrytest::TableView slip(withWTax);
    entry::ShowFeeLine(slip, fee, entry::FeeLineSource::PatientSlip);
    EXPECT_EQ(slip.Text(entry::EntryField::GrossAmount), "2,000.00");
    EXPECT_EQ(slip.Text(entry::EntryField::NetAmount), "2,000.00");
    EXPECT_EQ(slip.Text(entry::EntryField::Particulars), "DR. SANTOS, RICARDO");
    EXPECT_EQ(slip.Text(entry::EntryField::AccountCode), "8");
    EXPECT_EQ(slip.Text(entry::EntryField::TransCode), "FP");
    EXPECT_EQ(slip.Text(entry::EntryField::ItemCode), "D001");
    EXPECT_EQ(slip.Text(entry::EntryField::ChargeSlip), "MDD001");
    EXPECT_FALSE(slip.IsEnabled(entry::EntryField::TransCode));
    EXPECT_FALSE(slip.IsEnabled(entry::EntryField::ItemCode));
    EXPECT_TRUE(slip.IsEnabled(entry::EntryField::GrossAmount));
    EXPECT_TRUE(slip.IsEnabled(entry::EntryField::Particulars));
    // The fee withholds nothing: the box closed and left as it was.
    EXPECT_FALSE(slip.IsEnabled(entry::EntryField::WTax));
    EXPECT_EQ(slip.Text(entry::EntryField::WTax), "");

    entry::FeeLine withholds = fee;
    withholds.TaxWithheld = QStringLiteral("Y");
    entrytest::TableView taxed(withWTax);
    entry::ShowFeeLine(taxed, withholds, entry::FeeLineSource::PatientSlip);
    EXPECT_TRUE(taxed.IsEnabled(entry::EntryField::WTax));
    EXPECT_EQ(taxed.Text(entry::EntryField::WTax), "10");

    // A searched fee: the slip and the code as they were, the box open; a screen without the
    // box (the temporary receipt) is not written there.
    entrytest::TableView searched(withWTax);
    searched.SetText(entry::EntryField::ChargeSlip, QStringLiteral("24001"));
    entry::ShowFeeLine(searched, fee, entry::FeeLineSource::CompanySearch);
    EXPECT_EQ(searched.Text(entry::EntryField::ChargeSlip), "24001");
    EXPECT_EQ(searched.Text(entry::EntryField::TransCode), "");
    EXPECT_TRUE(searched.IsEnabled(entry::EntryField::TransCode));
    EXPECT_TRUE(searched.IsEnabled(entry::EntryField::WTax));
    entrytest::TableView temporary(line);
    entry::ShowFeeLine(temporary, withholds, entry::FeeLineSource::CompanySearch);
    EXPECT_EQ(temporary.Text(entry::EntryField::GrossAmount), "2,000.00");
}

// Where the site keeps professional fees to the temporary receipt, Next on each window refuses
// the items of the other: the OR window a doctor's, the temporary receipt any other department's
// (an item without a department belongs to neither).
TEST(ItemsOfTheOtherWindow, EachWindowRefusesTheOthersItemsWhereTheSiteSplitsThem) {
    using entry::FeeWindow;
    auto items = [](std::initializer_list<const char*> depts) {
        std::vector<entry::ItemLine> out;
        for (const char* d : depts) {
            entry::ItemLine l;
            l.DeptCode = QString::fromLatin1(d);
            out.push_back(l);
        }
        return out;
    };
    const QString toTemporary = QStringLiteral("Cannot Proceed! Please use TR Entry for Professional Fee.");
    const QString toOfficial = QStringLiteral("Cannot Proceed! Please use Data Entry for non-Professional Fee.");
    struct Case {
        const char* name;
        FeeWindow window;
        std::vector<entry::ItemLine> items;
        bool split;
        std::optional<QString> refused;
    };
    const Case cases[] = {
        {"OR, exams only", FeeWindow::Official, items({"LB", "XR"}), true, std::nullopt},
        {"OR, a doctor's fee among them", FeeWindow::Official, items({"LB", "MD"}), true, toTemporary},
        {"OR, a doctor's fee, no split", FeeWindow::Official, items({"MD"}), false, std::nullopt},
        {"OR, no items", FeeWindow::Official, {}, true, std::nullopt},
        {"PR, fees and a blank item", FeeWindow::Temporary, items({"MD", ""}), true, std::nullopt},
        {"PR, an exam after a fee", FeeWindow::Temporary, items({"MD", "LB"}), true, toOfficial},
        {"PR, an exam, no split", FeeWindow::Temporary, items({"LB"}), false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entry::ItemsOfTheOtherWindow(c.window, c.items, c.split), c.refused) << c.name;
}
