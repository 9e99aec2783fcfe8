// Doctors' fees taken on receipts reach the doctors' reports: the receipt save's commands for
// two professional-fee lines and a laboratory line, then the doctors' report summary of the
// day rendered and its totals read back.

#include "ReportWindowsFixture.h"
#include "platform/runtime/Clock.h"

#include "platform/db/SqlText.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/viewers/ReportHelpers.h"
#include "support/PdfText.h"

#include <QDate>

namespace {

class DoctorsFeesTest : public ReportWindowsTest {
protected:
    // One line of a receipt, as the save sends it.
    void SaveLine(const QString& receipt, const QString& code, const QString& item, double amount) {
        ChargeSlipArgs a;
        a.ReceiptNumber = receipt;
        a.Reference = code == QLatin1String("FP") ? QStringLiteral("MD") + item : QStringLiteral("SL0001");
        a.TransactionCode = code;
        a.ItemID = item;
        a.Amount = rt::CCur(amount);
        a.NetAmount = rt::CCur(amount);
        a.AccountCode = QStringLiteral("8");
        a.UserCode = QStringLiteral("1001");
        a.Description = QStringLiteral("FEE");
        session::Current().Db.Execute(BuildSaveChargeSlipsCommand(a));
    }
};

TEST_F(DoctorsFeesTest, FeeLinesOfTheSaveAreTheDoctorsSummaryOfTheDay) {
    const QString d1 = Scalar(QStringLiteral("select min(DoctorID) from build_file..tbCoDoctor"));
    const QString d2 = Scalar(QStringLiteral("select max(DoctorID) from build_file..tbCoDoctor"));
    ASSERT_NE(d1, d2);
    session::Current().Db.Execute(QStringLiteral("update build_file..tbCoDoctor set WithHoldingTax = 0"));
    session::Current().Db.Execute(QStringLiteral("update build_file..tbCoDoctor set WithHoldingTax = 10 where DoctorID = ") +
                                  db::Quote(d1));
    // The demo's own fee rows stay as they are; the three receipts below add one row each.
    const int before = Scalar(QStringLiteral("select count(*) from billing..tbCashDoctorFee")).toInt();
    // Lines first, then the header, as the save writes them.
    SaveLine(QStringLiteral("OR000201A"), QStringLiteral("FP"), d1, 500);
    SaveLine(QStringLiteral("OR000201A"), QStringLiteral("LB"), QStringLiteral("CBC"), 350);
    SaveReceipt(QStringLiteral("OR000201A"), QStringLiteral("03/16/2026"), 850, 0, 0);
    SaveLine(QStringLiteral("OR000202A"), QStringLiteral("FP"), d2, 200);
    SaveReceipt(QStringLiteral("OR000202A"), QStringLiteral("03/16/2026"), 200, 0, 0);
    SaveLine(QStringLiteral("OR000203A"), QStringLiteral("FP"), d2, 900);  // another day
    SaveReceipt(QStringLiteral("OR000203A"), QStringLiteral("03/17/2026"), 900, 0, 0);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashDoctorFee")).toInt(), before + 3);

    reportcommands::DateRange day;
    day.StartDate = QStringLiteral("03/16/2026");
    day.EndDate = QStringLiteral("03/16/2026");
    ReportInputs in = ReportInputs::FromShared();
    in.EmployeeNameOf = [](const QString&) { return QString(); };
    const auto q = reportcommands::DateRangeCommand(QStringLiteral("mnuDoctorsSummary"), day, in);
    ASSERT_TRUE(q);
    OpenReport(q->Database, reportcommands::ReportPath(in, q->File), q->Values);
    const QString pdf = dir_.filePath(QStringLiteral("doctors.pdf"));
    session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
    const QString text = PdfText(pdf);
    QString total;
    for (const QString& line : text.split(u'\n'))
        if (line.trimmed().startsWith(QLatin1String("TOTAL ("))) total = line.simplified();
    // Two doctors; 700.00 of fees taken that day, 50.00 of them withheld (10% of 500), 650.00
    // net.
    EXPECT_EQ(total, QStringLiteral("TOTAL (2) 700.00 50.00 650.00")) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("900.00"))) << text.toStdString();  // not of the day
}

// The demo's fees of the last week: 3,000 + 5,000 + 1,500 + 700 + 1,200 = 11,400.00 for four
// doctors, 300 + 750 + 150 + 105 + 120 = 1,425.00 withheld; the footer shows the net total
// too, 9,975.00 (it showed the fees and the tax only).
TEST_F(DoctorsFeesTest, TheSummarysFooterTotalsTheNetAsWell) {
    reportcommands::DateRange week;
    week.StartDate = rt::Today().addDays(-7).toString(QStringLiteral("MM/dd/yyyy"));
    week.EndDate = rt::Today().toString(QStringLiteral("MM/dd/yyyy"));
    ReportInputs in = ReportInputs::FromShared();
    in.EmployeeNameOf = [](const QString&) { return QString(); };
    const auto q = reportcommands::DateRangeCommand(QStringLiteral("mnuDoctorsSummary"), week, in);
    ASSERT_TRUE(q);
    OpenReport(q->Database, reportcommands::ReportPath(in, q->File), q->Values);
    const QString pdf = dir_.filePath(QStringLiteral("week.pdf"));
    session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
    const QString text = PdfText(pdf);
    QString total;
    for (const QString& line : text.split(u'\n'))
        if (line.trimmed().startsWith(QLatin1String("TOTAL ("))) total = line.simplified();
    EXPECT_EQ(total, QStringLiteral("TOTAL (4) 11,400.00 1,425.00 9,975.00")) << text.toStdString();
}

}  // namespace
