// The TARVE site's date-range and shift dialog and its daily summary window.

#include "ReportWindowsFixture.h"

#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "support/PdfText.h"
#include "platform/report/ReportViewer.h"
#include "reports/viewers/frmReport.h"
#include "reports/windows/frmDailySummary_TARVE.h"
#include "reports/windows/frmReportDateShift_TARVE.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class TarveWindowsTest : public ReportWindowsTest {};

TEST_F(TarveWindowsTest, DialogResultsAfterViewAndCancel) {
    session::Current().site.SiteCode = QStringLiteral("YUT");
    frmReportDateShift_TARVE d;
    EXPECT_EQ(d.txtCollectorID->text(), QStringLiteral("1001"));
    EXPECT_FALSE(d.cmbShift->isEnabled());
    // Demo shifts: 1, 2 and 3 (10 PM to 6 AM, past midnight: two entries at YUT).
    ASSERT_EQ(d.cmbShift->count(), 4);
    d.optShift[1]->setChecked(true);
    d.cmbShift->setCurrentIndex(3);
    d.dtpEndDate->setDate(QDate(2026, 3, 18));
    d.Card = true;
    d.cmdView->click();
    EXPECT_EQ(d.SelectedDate, QStringLiteral("03/16/2026"));
    EXPECT_EQ(d.EndDate, QStringLiteral("03/18/2026"));
    EXPECT_EQ(d.SelectedCollector, QStringLiteral("1001"));
    EXPECT_EQ(d.Shift, QStringLiteral("A"));
    EXPECT_TRUE(d.ShiftName.endsWith(QStringLiteral(" (AM)")));
    EXPECT_TRUE(d.Card);
    d.cmdCancel->click();
    EXPECT_TRUE(d.SelectedDate.isEmpty());
    EXPECT_EQ(d.EndDate, QStringLiteral("03/18/2026"));

    frmReportDateShift_TARVE all;
    all.optReportOption[0]->setChecked(true);
    all.cmdView->click();
    EXPECT_TRUE(all.SelectedCollector.isEmpty());
    EXPECT_TRUE(all.Shift.isEmpty());
}

// Several collectors over two days: the collections and the in-patient figure of the report
// are of the same days and collectors, so "of which In-Patient" never exceeds the collections.
TEST_F(TarveWindowsTest, SummaryOfARangeAndCollector) {
    SaveReceipt(QStringLiteral("OR000101"), QStringLiteral("03/16/2026"), 100, 0, 0, QStringLiteral("1001"), 0,
                QStringLiteral("I"));
    SaveReceipt(QStringLiteral("OR000102"), QStringLiteral("03/17/2026"), 900, 0, 0, QStringLiteral("1001"), 0,
                QStringLiteral("I"));
    SaveReceipt(QStringLiteral("OR000901"), QStringLiteral("03/17/2026"), 5000, 0, 0, QStringLiteral("2001"), 0,
                QStringLiteral("I"));
    SaveReceipt(QStringLiteral("OR000902"), QStringLiteral("03/16/2026"), 50, 0, 0, QStringLiteral("2001"), 0,
                QStringLiteral("O"));
    SaveReceipt(QStringLiteral("OR000103"), QStringLiteral("03/18/2026"), 7000, 0, 0, QStringLiteral("1001"), 0,
                QStringLiteral("I"));  // after the range
    frmDailySummary_TARVE w;
    EXPECT_FALSE(w.optShift[1]->isEnabled());  // no shift reaches the figures: none can be chosen
    w.dtReportDateEnd->setDate(QDate(2026, 3, 17));
    w.mskBalance->setText(QStringLiteral("1,500.00"));
    struct Shown {
        QString caption;
        std::map<QString, db::Variant> values;
        QString text;
    } shown;
    const QString pdf = dir_.filePath(QStringLiteral("tarve.pdf"));
    auto record = [&shown, &pdf](QDialog& dialog) {
        auto* report = qobject_cast<frmReport*>(&dialog);
        if (!report) return;
        shown.caption = report->windowTitle();
        for (report::ParameterField& f : report->crvReport->ReportSource()->ParameterFields())
            if (f.HasCurrentValue()) shown.values[f.Name().toUpper()] = f.CurrentValue();
        report->crvReport->ReportSource()->ExportTo(pdf, report::ExportOptions::FormatPdf);
        shown.text = PdfText(pdf);
    };
    // The amount at the end of the report line that starts with the label.
    auto figure = [&shown](const char* label) {
        for (const QString& line : shown.text.split(u'\n'))
            if (line.trimmed().startsWith(QLatin1String(label)))
                return line.split(u' ', Qt::SkipEmptyParts).last().remove(u',').toDouble();
        ADD_FAILURE() << label << " not in " << shown.text.toStdString();
        return -1.0;
    };
    db::StatementLog sent;
    OnNextModalWindow(record);
    w.cmdReport[0]->click();
    EXPECT_EQ(sent.Texts().value(0),
              QStringLiteral("Billing..sp_Cash_DailySummary_ByShift_User '03/16/2026','03/17/2026','1001'"));
    EXPECT_EQ(shown.caption, QStringLiteral("Cashier's Report (03/16/2026)"));
    EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("INPATIENT")].toNumber(), 1000);
    EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("CASHONHAND")].toNumber(), 1500);
    EXPECT_DOUBLE_EQ(figure("Add: Collections"), 1000);  // 1001's receipts of both days
    EXPECT_DOUBLE_EQ(figure("of which In-Patient"), 1000);
    EXPECT_TRUE(shown.text.contains(QStringLiteral("March 16, 2026 to March 17, 2026"))) << shown.text.toStdString();

    // All Encoders reports every collector, in both figures.
    w.optReportOption[0]->setChecked(true);
    sent.Clear();
    shown = {};
    OnNextModalWindow(record);
    w.cmdReport[0]->click();
    EXPECT_EQ(sent.Texts().value(0), QStringLiteral("Billing..sp_Cash_DailySummary_ByShift_User '03/16/2026','03/17/2026',''"));
    EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("INPATIENT")].toNumber(), 6000);
    EXPECT_DOUBLE_EQ(figure("Add: Collections"), 6050);
    EXPECT_DOUBLE_EQ(figure("of which In-Patient"), 6000);
    EXPECT_TRUE(shown.text.contains(QStringLiteral("All Collectors")));
}

// Esc in the date dialog is its Cancel: no date stays chosen.
TEST_F(TarveWindowsTest, EscInTheDialogClearsTheDate) {
    frmReportDateShift_TARVE d;
    d.cmdView->click();
    EXPECT_EQ(d.SelectedDate, QStringLiteral("03/16/2026"));
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.SelectedDate.isEmpty());
}
