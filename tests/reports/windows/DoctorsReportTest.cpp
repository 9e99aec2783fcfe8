// The doctors' utilization report window: its checks, the document and values by report and
// patient type, and that it stays open.

#include "ReportWindowsFixture.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "platform/suite/PatientSearch.h"
#include "reports/windows/frmDoctorsReport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
// Drives the doctors' utilization window with key presses and clicks and reads back the report
// viewers it opens. One test inserts a laboratory charge, answers the revenue center search with a
// stub and prints twice from the same window, so the second viewer joins the first. The other
// points the report folder at a path that does not exist and reads the message. Both run on the
// fixture's demo database and session.
class LaboratoryOnly : public suite::PatientSearch {
public:
    bool SearchListing(int list, QString& criteria) override {
        lists.push_back(list);
        Revenue.RevenueID = QStringLiteral("LB");
        Revenue.Revenue = QStringLiteral("LABORATORY");
        return true;
    }
    std::vector<int> lists;
};
}  // namespace

class DoctorsReportTest : public ReportWindowsTest {};

TEST_F(DoctorsReportTest, PerSectionAndAllSectionsByPatientType) {
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount) "
        "values ('IP1', '03/16/2026', 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 2, 700)"));
    auto* w = new frmDoctorsReport;
    w->SetReportType(QStringLiteral("persection"));
    EXPECT_EQ(w->lblReportName->text(), QStringLiteral("Doctors Utilization of Ancillary Services"));
    LaboratoryOnly lookup;
    // The window searches through this pointer, so the stub has to outlive each search made here.
    w->Lookup = &lookup;
    w->show();
    w->cmdReport[0]->click();
    // Without a section the click stops at the message and no viewer opens.
    EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("Please select revenue center code.")});
    EXPECT_TRUE(VisibleViewers().empty());

    w->txtRevenue->setFocus();
    QTest::keyClicks(w->txtRevenue, QStringLiteral("LAB"));
    QTest::keyClick(w->txtRevenue, Qt::Key_Return);
    // Return runs one search, on list 101. The typed "LAB" is then replaced by code and name
    // joined with " - ".
    EXPECT_EQ(lookup.lists, std::vector<int>{101});
    EXPECT_EQ(w->txtRevenue->text(), QStringLiteral("LB - LABORATORY"));
    w->cmdReport[0]->click();
    auto viewers = VisibleViewers();
    ASSERT_EQ(viewers.size(), 1u);
    EXPECT_EQ(viewers[0]->windowTitle(), QStringLiteral("Doctors Utilization of Ancillary Services"));
    EXPECT_TRUE(viewers[0]->CRViewer1->LastError().isEmpty()) << viewers[0]->CRViewer1->LastError().toStdString();
    auto doc = viewers[0]->CRViewer1->ReportSource();
    EXPECT_TRUE(doc->FilePath().endsWith(QStringLiteral("DoctorsUtilizationReport.rpt")));
    // Values are read by position. Index 2 holds the bare code "LB", not the box's "LB -
    // LABORATORY"; index 3 follows the patient type, "1" here and "4" once option 1 is checked.
    EXPECT_EQ(doc->ParameterFields()[2].CurrentValue().toText(), QStringLiteral("LB"));
    EXPECT_EQ(doc->ParameterFields()[3].CurrentValue().toText(), QStringLiteral("1"));
    EXPECT_TRUE(w->isVisible());

    w->optReportType[2]->click();
    EXPECT_FALSE(w->txtRevenue->isEnabled());
    w->optPatientType[1]->setChecked(true);
    w->cmdReport[0]->click();
    viewers = VisibleViewers();
    ASSERT_EQ(viewers.size(), 2u);
    // The first report's viewer is still open and the order of top-level widgets is not fixed, so
    // the new report is picked out by its document name.
    for (frmReportViewer* v : viewers) {
        auto d = v->CRViewer1->ReportSource();
        if (!d->FilePath().endsWith(QStringLiteral("DoctorsUtilizationReportGroupDept.rpt"))) continue;
        EXPECT_EQ(d->ParameterFields()[3].CurrentValue().toText(), QStringLiteral("4"));
        EXPECT_TRUE(v->CRViewer1->LastError().isEmpty()) << v->CRViewer1->LastError().toStdString();
    }
}

TEST_F(DoctorsReportTest, MissingDocument) {
    session::Current().ReportFolder = dir_.filePath(QStringLiteral("none"));
    auto* w = new frmDoctorsReport;
    w->optReportType[1]->click();
    // Option 1 needs no section: the only message is the one about the document.
    w->cmdReport[0]->click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].prompt,
              QStringLiteral("The report document DoctorsUtilizationReportOverAll.rpt was not found. It was looked for in ") +
                  session::Current().ReportFolder + ".");
    delete w;
}
