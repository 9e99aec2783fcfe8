// Which receipt document prints a receipt, by site, receipt kind, series and codes.

#include "receipts/printing/ReceiptDocumentChoice.h"

#include <gtest/gtest.h>

namespace {

// Sets the inputs of a receipt document choice and the document name expected from them, one table
// row per case. The single test body copies a row into a fresh ReceiptDocumentChoice and compares
// DocumentName() with the row's document. The rows form two suites, site YUT and other sites,
// because the same codes lead to different documents there. Several rows meet more than one
// condition at once, so the table fixes which condition wins as well as each result.
struct ChoiceCase {
    const char* name;
    const char* site;
    bool sepORVAT;
    const char* orType;
    const char* paymentType;
    const char* revenue;
    const char* discount;
    bool pharma;
    bool reprint;
    const char* document;
};

class DocumentChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DocumentChoice, ChoosesTheDocument) {
    const ChoiceCase& c = GetParam();
    ReceiptDocumentChoice choice;
    choice.Site.SiteCode = QString::fromLatin1(c.site);
    choice.Site.isSepORVAT = c.sepORVAT;
    choice.ORType = QString::fromLatin1(c.orType);
    choice.PaymentType = QString::fromLatin1(c.paymentType);
    choice.RevenueID = QString::fromLatin1(c.revenue);
    choice.DiscountCode = QString::fromLatin1(c.discount);
    choice.isPharma = c.pharma;
    choice.Reprint = c.reprint;
    EXPECT_EQ(choice.DocumentName(), QString::fromLatin1(c.document));
}

// The first row has revenue PH, discount CF, the pharmacy mark and the reprint mark, yet payment
// CP decides. The extension's case counts too, since QString equality is exact: ORCash.RPT comes
// from revenue PH, ORCash.rpt from the pharmacy mark.
INSTANTIATE_TEST_SUITE_P(
    Yut, DocumentChoice,
    ::testing::Values(
        ChoiceCase{"CompanyBeforeEverything", "YUT", false, "MANUAL", "CP", "PH", "CF", true, true, "\\ORCompany.rpt"},
        ChoiceCase{"PharmacySeniorDiscount", "YUT", false, "", "V", "PH", "CF", false, true, "\\ORSCDiscount.rpt"},
        ChoiceCase{"PharmacyCashDiscount", "YUT", false, "", "V", "PH", "D2", false, true, "\\ORCash.RPT"},
        ChoiceCase{"PharmacyRevenueBeforeReprint", "YUT", false, "", "V", "PH", "", false, true, "\\ORPharma.rpt"},
        ChoiceCase{"Reprint", "YUT", false, "", "NV", "", "CF", true, true, "\\ORReprint.rpt"},
        ChoiceCase{"PharmaSeniorDiscount", "YUT", false, "", "V", "", "CF", true, false, "\\ORSCDiscount.rpt"},
        ChoiceCase{"PharmaCashDiscount", "YUT", false, "", "V", "", "MA", true, false, "\\ORCash.rpt"},
        ChoiceCase{"PharmaOtherwise", "YUT", false, "", "V", "", "", true, false, "\\ORPharmaReprint.rpt"},
        ChoiceCase{"ManualIgnored", "YUT", true, "MANUAL", "V", "", "", false, false, "\\OR.rpt"},
        ChoiceCase{"CodesCompareWithCase", "YUT", false, "", "cp", "ph", "", false, false, "\\OR.rpt"}),
    [](const auto& info) { return std::string(info.param.name); });

// The receipt kind is looked at before the series: MANUAL and TR keep their own documents although
// isSepORVAT is true. With an empty kind, V gives OR_VAT.RPT only while isSepORVAT is true.
INSTANTIATE_TEST_SUITE_P(
    OtherSites, DocumentChoice,
    ::testing::Values(
        ChoiceCase{"Manual", "DEMO", true, "MANUAL", "V", "", "", false, false, "\\ManualOR.rpt"},
        ChoiceCase{"Temporary", "DEMO", true, "TR", "QUENBAR", "", "", false, false, "\\TR.rpt"},
        ChoiceCase{"OtherKind", "DEMO", true, "PR", "V", "", "", false, false, "\\OR.rpt"},
        ChoiceCase{"SeparateSeries", "DEMO", true, "", "QUENBAR", "", "", false, false, "\\OR_Quenbar.rpt"},
        ChoiceCase{"VatSeries", "DEMO", true, "", "V", "", "", false, false, "\\OR_VAT.RPT"},
        ChoiceCase{"VatWithoutSeparateSeries", "DEMO", false, "", "V", "", "", false, false, "\\OR.rpt"},
        ChoiceCase{"NonVat", "DEMO", true, "", "NV", "", "", false, false, "\\OR.rpt"},
        ChoiceCase{"PharmacyAndReprintPlayNoPart", "Q4TO", false, "", "CP", "PH", "CF", true, true, "\\OR.rpt"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
