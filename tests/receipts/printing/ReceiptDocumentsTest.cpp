// Every receipt document of the demo site prints the receipt it is chosen for.

#include "PrintingFixture.h"

#include "receipts/printing/clsReceiptPrinting.h"

namespace {

using rt::CCur;

// Prints the same suturing charge once on each document of the table and reads the PDF back. A row
// gives the site switch, receipt kind and payment type that lead to a document, and a heading that
// tells this document from the others. The test adds the line, saves it to the print table, sets
// the header values, checks the chosen name and only then prints.
struct DocumentCase {
    const char* name;
    bool sepORVAT;
    const char* orType;
    const char* paymentType;
    const char* document;
    const char* heading;  // what only that document prints
    const char* number;
};

class ReceiptDocuments : public PrintingFixture, public ::testing::WithParamInterface<DocumentCase> {};

TEST_P(ReceiptDocuments, PrintsTheReceiptOnItsDocument) {
    const DocumentCase& c = GetParam();
    session::Current().site.isSepORVAT = c.sepORVAT;
    clsReceiptPrinting job;
    job.Connect(session::Current().Db);
    job.SetUserID(QStringLiteral("1001"));
    const QString number = QString::fromLatin1(c.number);
    job.AddDetail(QStringLiteral("ER-SUT"), QStringLiteral("CS0000002"), QStringLiteral("SUTURING, MINOR"), CCur(1200),
                  number, 1, CCur(0), QString(), CCur(0), CCur(0), CCur(0));
    // Saving comes after AddDetail, because the lines held at this moment are the ones written to
    // the print table.
    job.SaveBuffer();
    job.SetReceiptNum(number);
    job.SetPayor(QStringLiteral("GARCIA, PEDRO A."));
    job.SetCashier(QStringLiteral("Maria S. Dela Cruz"));
    job.SetTotalAmount(rt::CCur(1200));
    job.SetCheckAmount(rt::CCur(1200));
    job.SetCheckNo(QStringLiteral("CHK-1001"));
    job.SetBank(QStringLiteral("BANK OF LIPA"));
    job.SetORType(QString::fromLatin1(c.orType));
    job.SetPaymentType(QString::fromLatin1(c.paymentType));
    job.SetDirectPrint(true);
    EXPECT_EQ(job.ChooseDocument(), QString::fromLatin1(c.document));
    job.PrintReceipt();

    // Stops the test when nothing was printed, since first() on an empty list is not allowed.
    ASSERT_EQ(PrintedFiles().size(), 1);
    const QString text = PdfText(PrintedFiles().first());
    // PdfText makes each run of blanks and line breaks one blank, so "SUTURING, MINOR 1,200.00"
    // also shows that the amount follows its own item.
    for (const QString& expected :
         {QString::fromLatin1(c.heading), number, QStringLiteral("GARCIA, PEDRO A."), QStringLiteral("SUTURING, MINOR 1,200.00"),
          QStringLiteral("One Thousand Two Hundred Pesos Only"), QStringLiteral("Check No. CHK-1001 BANK OF LIPA 1,200.00"),
          QStringLiteral("Maria S. Dela Cruz")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\nin: " << text.toStdString();
}

// isSepORVAT is true just for the V and QUENBAR rows; the manual and temporary rows reach their
// documents by receipt kind alone.
INSTANTIATE_TEST_SUITE_P(
    Demo, ReceiptDocuments,
    ::testing::Values(
        DocumentCase{"Official", false, "", "NV", "\\OR.rpt", "OFFICIAL RECEIPT", "OR000101A"},
        DocumentCase{"Vat", true, "", "V", "\\OR_VAT.RPT", "VAT Series", "OR000102V"},
        DocumentCase{"Separate", true, "", "QUENBAR", "\\OR_Quenbar.rpt", "Separate Series", "OR000103J"},
        DocumentCase{"Manual", false, "MANUAL", "", "\\ManualOR.rpt", "Manual Receipt", "OR00104M"},
        DocumentCase{"Temporary", false, "TR", "", "\\TR.rpt", "This is not an official receipt.", "PR0000105A"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
