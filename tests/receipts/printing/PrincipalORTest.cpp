// The principal-OR summary: the figures of the principal OR, the summary document and its
// window.

#include "support/ModalDriver.h"
#include "PrintingFixture.h"

#include "receipts/printing/clsReceiptPrinting.h"
#include "receipts/printing/frmPrincipalOR.h"

#include "reports/viewers/frmReport.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The tests put rows into the billing tables, or use those already there for PO0000000, and follow
// a principal OR through three stages: the figures, the summary document and the window that
// previews it. A print job must be connected and given its number before it can read anything; the
// session supplies the connection, and for the window also the number shown at first. What a
// report shows is checked from outside, through the text of an exported PDF or the parameter
// values of the open viewer.
class PrincipalOR : public PrintingFixture {
protected:
    // The texts are filled in first and together as %1 to %3; each later arg call then takes the
    // lowest marker left, so the order of the calls must follow the columns. Values are placed in
    // the statement as they stand, so pass texts without apostrophes. The user is always 1001, and
    // an empty status means not cancelled.
    void AddReceipt(const char* number, const char* principal, const char* batch, double amount, double cash,
                    double check, const char* status = "") {
        Query(QStringLiteral("insert into billing..tbCashORMaster (RefNum, PrincipalOR, Batch, Amount, CashAmount, "
                             "CheckAmount, UserID, Status) values ('%1', '%2', '%3', %4, %5, %6, '1001', '%7')")
                  .arg(QLatin1String(number), QLatin1String(principal), QLatin1String(batch))
                  .arg(amount)
                  .arg(cash)
                  .arg(check)
                  .arg(QLatin1String(status)));
    }

    // A new job for each call keeps the figures of one number from mixing with those of another.
    PrincipalORFigures Figures(const QString& principal) {
        clsReceiptPrinting job;
        job.Connect(session::Current().Db);
        job.SetReceiptNum(principal);
        return job.ReadPrincipalFigures();
    }
};

TEST_F(PrincipalOR, FiguresCountTheOfficialReceiptsNotCancelledOfEachBatch) {
    // This row names user 2001 while the receipts carry 1001, so the figures reveal which of the
    // two was used.
    Query(QStringLiteral("insert into billing..tbCashPrincipalOR (PrincipalOR, ReportDate, UserID, RemitDate) "
                         "values ('PO0000009', '2026-02-01', '2001', '2026-02-02')"));
    // Batch 1 holds 100, 200 and 300, giving a count of 3 and 600; batch 2 holds a single 50. Cash
    // is 100 + 300 + 50 = 450, checks are 200, and the total is 650. The last three rows must not
    // count: one is cancelled, one has a PR number, and one belongs to another principal OR. Their
    // odd amounts would show in any sum they slipped into.
    AddReceipt("OR000101A", "PO0000009", "1", 100, 100, 0);
    AddReceipt("OR000102A", "PO0000009", "1", 200, 0, 200);
    AddReceipt("OR000103A", "PO0000009", "1", 300, 300, 0);
    AddReceipt("OR000104A", "PO0000009", "2", 50, 50, 0);
    AddReceipt("OR000105A", "PO0000009", "1", 999, 999, 0, "C");
    AddReceipt("PR0000001A", "PO0000009", "1", 77, 77, 0);
    AddReceipt("OR000106A", "PO0000010", "1", 40, 40, 0);

    const PrincipalORFigures f = Figures(QStringLiteral("PO0000009"));
    EXPECT_EQ(f.UserID, QStringLiteral("2001"));
    EXPECT_EQ(f.CashAmount, 450);
    EXPECT_EQ(f.CheckAmount, 200);
    // A batch with several receipts gives its first and last number, a batch with one gives just
    // that number.
    EXPECT_EQ(f.BatchSeries1, QStringLiteral("OR000101A - OR000103A"));
    EXPECT_EQ(f.BatchCount1, 3);
    EXPECT_EQ(f.BatchAmount1, 600);
    EXPECT_EQ(f.BatchSeries2, QStringLiteral("OR000104A"));
    EXPECT_EQ(f.BatchCount2, 1);
    EXPECT_EQ(f.BatchAmount2, 50);
    EXPECT_EQ(f.Amount, 650);

    // Without its principal-OR row the cashier is the receipts'.
    EXPECT_EQ(Figures(QStringLiteral("PO0000010")).UserID, QStringLiteral("1001"));
    // An unknown number, here with an apostrophe as well, yields empty texts and zeros instead of
    // an error.
    const PrincipalORFigures none = Figures(QStringLiteral("PO'NONE"));
    EXPECT_EQ(none.UserID, QString());
    EXPECT_EQ(none.Amount, 0);
    EXPECT_EQ(none.BatchCount1, 0);
    EXPECT_EQ(none.BatchSeries1, QString());
}

TEST_F(PrincipalOR, SummaryNamesTheReceiptsCashierAsPayorAndTheHeadCashierAsCashier) {
    clsReceiptPrinting job;
    job.Connect(session::Current().Db);
    job.SetReceiptNum(QStringLiteral("PO0000000"));
    job.SetPayMode(QStringLiteral("CASH"));
    job.SetCashier(QStringLiteral("Jose R. Reyes"));
    job.SetUserID(QStringLiteral("1001"));
    // The cashier's name, the user and the payment mode are set on the job beforehand, because the
    // document receives them as it is prepared; the two dates are passed in directly.
    auto doc = job.PreparePrincipal(QStringLiteral("01/15/2026"), QStringLiteral("01/16/2026"));
    EXPECT_FALSE(session::Current().CurrentReport);  // a document of its own, not the current report
    EXPECT_EQ(doc->ParameterFieldByName(QStringLiteral("@PrincipalOR"))->CurrentValue().toText(),
              QStringLiteral("PO0000000"));
    // Only OR900001A counts, since the other receipt of this principal OR is cancelled.
    EXPECT_EQ(doc->ParameterFieldByName(QStringLiteral("BatchCount1"))->CurrentValue().toInteger(), 1);

    const QString pdf = dir_.path() + QStringLiteral("/summary.pdf");
    doc->ExportTo(pdf, 0);
    // Reading the PDF back proves that the values reach the printed page, including the total as a
    // figure and in words, which parameter checks alone would not show.
    const QString text = PdfText(pdf);
    for (const char* expected :
         {"DROVANEL GENERAL HOSPITAL", "PRINCIPAL O.R. SUMMARY", "PO0000000", "01/15/2026", "01/16/2026",
          "MARIA S. DELA CRUZ", "CASH", "OR900001A", "1,250.50",
          "One Thousand Two Hundred Fifty Pesos And Fifty Centavos Only", "Jose R. Reyes"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\nin: " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("OR900002A")));  // cancelled
}

TEST_F(PrincipalOR, DatesOfThePrincipalORRow) {
    const frmPrincipalOR::Dates dates = frmPrincipalOR::ReadDates(QStringLiteral("PO0000000"));
    EXPECT_EQ(dates.CollectionDate, QStringLiteral("01/15/2026"));
    EXPECT_EQ(dates.RemittanceDate, QStringLiteral("01/16/2026"));
    // The apostrophe makes this a different number with no row, so both dates are empty texts.
    const frmPrincipalOR::Dates none = frmPrincipalOR::ReadDates(QStringLiteral("PO'0000000"));
    EXPECT_EQ(none.CollectionDate, QString());
    EXPECT_EQ(none.RemittanceDate, QString());
}

TEST_F(PrincipalOR, WindowShowsTheShiftsPrincipalORAndPreviewsTheTypedOne) {
    // The window takes its first number from the session, so this must be set before the window is
    // created.
    session::Current().PrincipalOR = QStringLiteral("PO0000001");
    // Leaves an old print line for user 1001, so that the count of 0 at the end proves a deletion
    // and not merely an empty table.
    Query(QStringLiteral("billing..spCash_SaveDumpTableWOPA '1001', '1', 'X', 'OLD', '1.00', '5.00','OR1',"
                         "'Five Pesos', '', '', '','','0.00', 0, 0, 0, 0 , 0,0,''"));
    frmPrincipalOR window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Principal O.R."));
    EXPECT_EQ(window.txtPrincipalOR->text(), QStringLiteral("PO0000001"));

    // Without the clearing, the typed characters would join the number already shown. They are
    // typed in lower case to check that the field raises them.
    window.txtPrincipalOR->clear();
    window.txtPrincipalOR->setFocus();
    QTest::keyClicks(window.txtPrincipalOR, QStringLiteral("po0000000"));
    EXPECT_EQ(window.txtPrincipalOR->text(), QStringLiteral("PO0000000"));

    QString caption;
    std::vector<std::pair<QString, QString>> values;
    ModalDriver driver;
    // The handler must be in place before the click, which does not return while the modal viewer
    // is open. It copies the caption and the values out, so that the checks can run after the
    // viewer has closed. A failed ASSERT leaves only the lambda; the caption check below would
    // then fail too.
    driver.then([&](QDialog& dialog) {
        auto* viewer = qobject_cast<frmReport*>(&dialog);
        ASSERT_TRUE(viewer);
        caption = viewer->windowTitle();
        for (const report::ParameterField& f : viewer->crvReport->ReportSource()->ParameterFields())
            values.emplace_back(f.Name(), f.CurrentValue().toText());
    });
    QTest::mouseClick(window.cmdView, Qt::LeftButton);

    EXPECT_EQ(caption, QStringLiteral("Receipt Viewing"));
    // Names are compared without regard to case. The marker text keeps a missing parameter apart
    // from one that is present but empty.
    auto value = [&](const char* name) {
        for (const auto& [n, v] : values)
            if (n.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return v;
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(value("ReceiptNum"), QStringLiteral("PO0000000"));
    EXPECT_EQ(value("CollectionDate"), QStringLiteral("01/15/2026"));
    EXPECT_EQ(value("RemittanceDate"), QStringLiteral("01/16/2026"));
    EXPECT_EQ(value("Cashier"), QStringLiteral("Jose R. Reyes"));
    EXPECT_EQ(value("Payor"), QStringLiteral("MARIA S. DELA CRUZ"));
    EXPECT_EQ(value("PayMode"), QStringLiteral("CASH"));
    EXPECT_EQ(value("UserID"), QStringLiteral("1001"));
    // Its print job's Connect cleared the cashier's rows of the print table.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from billing..tbCashDumpOR where UserID = '1001'")), 0);
}

}  // namespace
