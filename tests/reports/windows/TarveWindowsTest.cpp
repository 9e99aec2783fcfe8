// The TARVE site's date-range and shift dialog and its daily summary window.

#include "ReportWindowsFixture.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "reports/viewers/frmReport.h"
#include "reports/windows/frmDailySummary_TARVE.h"
#include "reports/windows/frmReportDateShift_TARVE.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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

TEST_F(TarveWindowsTest, SummaryOfARangeAndCollector) {
    SaveReceipt(QStringLiteral("OR000101"), QStringLiteral("03/16/2026"), 800, 0, 0, QStringLiteral("1001"), 0,
                QStringLiteral("I"));
    SaveReceipt(QStringLiteral("OR000102"), QStringLiteral("03/17/2026"), 200, 0, 0, QStringLiteral("1001"), 0,
                QStringLiteral("I"));
    SaveReceipt(QStringLiteral("OR000901"), QStringLiteral("03/17/2026"), 5000, 0, 0, QStringLiteral("2001"), 0,
                QStringLiteral("I"));
    frmDailySummary_TARVE w;
    w.dtReportDateEnd->setDate(QDate(2026, 3, 17));
    w.mskBalance->setText(QStringLiteral("1,500.00"));
    struct Shown {
        QString caption;
        std::map<QString, db::Variant> values;
    } shown;
    auto record = [&shown](QDialog& dialog) {
        auto* report = qobject_cast<frmReport*>(&dialog);
        if (!report) return;
        shown.caption = report->windowTitle();
        for (report::ParameterField& f : report->crvReport->ReportSource()->ParameterFields())
            if (f.HasCurrentValue()) shown.values[f.Name().toUpper()] = f.CurrentValue();
    };
    db::StatementLog sent;
    OnNextModalWindow(record);
    w.cmdReport[0]->click();
    EXPECT_EQ(sent.Texts().value(0),
              QStringLiteral("Billing..sp_Cash_DailySummary_ByShift_User '03/16/2026','03/17/2026','1001'"));
    EXPECT_EQ(shown.caption, QStringLiteral("Cashier's Report (03/16/2026)"));
    EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("INPATIENT")].toNumber(), 1000);
    EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("CASHONHAND")].toNumber(), 1500);

    // All Encoders reports every collector.
    w.optReportOption[0]->setChecked(true);
    sent.Clear();
    shown = {};
    OnNextModalWindow(record);
    w.cmdReport[0]->click();
    EXPECT_EQ(sent.Texts().value(0), QStringLiteral("Billing..sp_Cash_DailySummary_ByShift_User '03/16/2026','03/17/2026',''"));
    EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("INPATIENT")].toNumber(), 6000);
}
