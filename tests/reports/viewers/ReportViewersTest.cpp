// The report windows: each keeps its own document, the buttons, the export panel, the save
// dialog, the menu and the sizing.

#include "reports/viewers/frmReport.h"
#include "reports/viewers/frmReportViewer.h"
#include "reports/viewers/frmReportViewervbModal.h"

#include "platform/report/PrintSettings.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/PdfText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using report::ReportDocument;

// A one-line document showing its name: "REPORT A", "REPORT B".
std::shared_ptr<ReportDocument> Document(const QString& name) {
    const QString json = QStringLiteral(R"J({
        "title": "%1",
        "parameters": [ { "name": "Name" } ],
        "pageHeader": { "height": 14, "elements": [ { "text": "Heading", "width": 200 } ] },
        "detail": { "height": 14, "elements": [ { "value": "{?Name}", "width": 200, "caption": "Name" } ] } })J")
                             .arg(name);
    auto doc = ReportDocument::FromJson(json.toUtf8(), name + QStringLiteral(".rpt"));
    doc->ParameterFields()[0].AddCurrentValue(db::Variant(name));
    return doc;
}

QByteArray ZipEntry(const QString& zip, const QString& entry) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, entry});
    EXPECT_TRUE(unzip.waitForFinished(30000));
    return unzip.readAllStandardOutput();
}

class ReportViewersTest : public ::testing::Test {
protected:
    void SetUp() override {
        session::Current().CurrentReport.reset();
        report::PrintSettings::RedirectToFolder(dir_.filePath(QStringLiteral("prints")));
        previous_ = CommonDialog::SetScriptedAnswerer([this](const CommonDialog& dialog) {
            filters_ << dialog.Filter;
            proposed_ << dialog.FileName;
            return answers_.isEmpty() ? QString() : answers_.takeFirst();
        });
    }
    void TearDown() override {
        CommonDialog::SetScriptedAnswerer(previous_);
        report::PrintSettings::RedirectToFolder(QString());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmReportViewer*>(w)) w->close();
        QApplication::processEvents();
        session::Current().CurrentReport.reset();
    }
    // Opens a modeless window on the document made current, as ShowCurrentReport does.
    QPointer<frmReportViewer> ShowModeless(const std::shared_ptr<ReportDocument>& doc, const QString& caption) {
        session::Current().CurrentReport = doc;
        auto* viewer = new frmReportViewer();
        viewer->setWindowTitle(caption);
        viewer->SetShowGroupTree(false);
        viewer->SetDirectPrint(false);
        viewer->Show();
        return viewer;
    }
    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    QTemporaryDir dir_;
    QStringList answers_;
    QStringList filters_;
    QStringList proposed_;
    CommonDialog::Answerer previous_;
    ui::ScriptedBoxes boxes_;
};

TEST_F(ReportViewersTest, EachWindowKeepsItsOwnReport) {
    auto a = Document(QStringLiteral("REPORT A"));
    auto b = Document(QStringLiteral("REPORT B"));
    QPointer<frmReportViewer> first = ShowModeless(a, QStringLiteral("First"));
    QPointer<frmReportViewer> second = ShowModeless(b, QStringLiteral("Second"));
    EXPECT_EQ(first->Document(), a);
    EXPECT_EQ(second->Document(), b);

    // "More" / Excel in the first window exports the first report, not the second.
    answers_ << Path("first.xls");
    first->cmdMore->click();
    first->imgExcel->click();
    EXPECT_TRUE(ZipEntry(Path("first.xls"), QStringLiteral("xl/worksheets/sheet1.xml")).contains("REPORT A"));

    // Closing the first does not touch the second: its export still works on its report,
    // and the report opened last stays current.
    first->mnuExit->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(session::Current().CurrentReport, b);
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second->Document(), b);
    answers_ << Path("second.rtf");
    second->cmdMore->click();
    second->imgRTF->click();
    QFile rtf(Path("second.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rtf.readAll().contains("REPORT B"));

    // Its print works on its own report too (and closes it).
    second->cmdPrint->click();
    QApplication::processEvents();
    EXPECT_TRUE(second.isNull());
    ASSERT_EQ(report::PrintSettings::JobCount(), 1);
    EXPECT_TRUE(FlatPdfText(report::PrintSettings::RedirectFolder() + QStringLiteral("/print-0001.pdf")).contains(QStringLiteral("REPORT B")));
    EXPECT_FALSE(session::Current().CurrentReport);  // the last window to close releases its report
    // Each written export was named.
    EXPECT_EQ(boxes_.prompts(), (QStringList{QStringLiteral("Report was successfully exported to ") + Path("first.xls"),
                                             QStringLiteral("Report was successfully exported to ") + Path("second.rtf")}));
}

TEST_F(ReportViewersTest, ANewReportOpenedWhileAnotherWindowClosesIsKept) {
    QPointer<frmReportViewer> viewer = ShowModeless(Document(QStringLiteral("REPORT A")), QStringLiteral("A"));
    auto pending = Document(QStringLiteral("REPORT B"));
    session::Current().CurrentReport = pending;  // a command opened it and has not shown it yet
    viewer->CloseWindow();
    QApplication::processEvents();
    EXPECT_EQ(session::Current().CurrentReport, pending);
}

TEST_F(ReportViewersTest, PrintButtonPrintsAndClosesTheWindow) {
    QPointer<frmReportViewer> viewer = ShowModeless(Document(QStringLiteral("REPORT A")), QStringLiteral("A"));
    EXPECT_EQ(viewer->cmdPrint->text(), QStringLiteral("&Print"));
    EXPECT_EQ(viewer->cmdMore->text(), QStringLiteral("&More"));
    viewer->cmdPrint->click();
    QApplication::processEvents();
    EXPECT_EQ(report::PrintSettings::JobCount(), 1);
    EXPECT_TRUE(viewer.isNull());
    EXPECT_FALSE(session::Current().CurrentReport);
}

TEST_F(ReportViewersTest, ThePanelButtonsExportThroughTheSaveDialog) {
    QPointer<frmReportViewer> viewer = ShowModeless(Document(QStringLiteral("REPORT A")), QStringLiteral("A"));
    EXPECT_FALSE(viewer->pctMore->isVisible());
    viewer->cmdMore->click();
    EXPECT_TRUE(viewer->pctMore->isVisible());
    EXPECT_EQ(viewer->Label1->text(), QStringLiteral("Print report without closing the report window"));
    EXPECT_EQ(viewer->Label2->text(), QStringLiteral("Export Report to Microsoft Excel Document"));
    EXPECT_EQ(viewer->Label3->text(), QStringLiteral("Export Report to Rich Text Format"));

    // The "print" picture writes the page-layout workbook (format 29); the Excel picture the
    // tabular one (30); a name without extension is taken as typed.
    answers_ << Path("layout.xlsx") << Path("tabular") << Path("text.rtf");
    viewer->imgPrint->click();
    EXPECT_FALSE(viewer->pctMore->isVisible());  // the panel closes after an export
    viewer->imgExcel->click();
    viewer->imgRTF->click();
    EXPECT_EQ(filters_, QStringList({"Microsof Excel (*.xlsx)|*.xlsx", "Microsof Excel (*.xlsx)|*.xlsx",
                                     "Rich Text Format (*.rtf)|*.rtf"}));
    EXPECT_EQ(proposed_, QStringList({QString(), Path("layout.xlsx"), Path("tabular")}));  // from the previous choice
    const QByteArray layout = ZipEntry(Path("layout.xlsx"), QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(layout.contains("Heading"));  // the page header is laid out
    const QByteArray tabular = ZipEntry(Path("tabular"), QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(tabular.contains("Heading") && tabular.contains("REPORT A"));  // the page's heading over its lines
    EXPECT_TRUE(QFile::exists(Path("text.rtf")));
    EXPECT_EQ(report::PrintSettings::JobCount(), 0);  // nothing was printed
    EXPECT_TRUE(viewer->isVisible());                 // the window stays open
    // Each written file is named, in the platform's path form.
    ASSERT_EQ(boxes_.shown().size(), 3u);
    EXPECT_EQ(boxes_.shown()[1].prompt, QStringLiteral("Report was successfully exported to ") + Path("tabular"));
    EXPECT_EQ(boxes_.shown()[1].title, QStringLiteral("Information"));

    // Cancelling the dialog writes nothing and says nothing.
    boxes_.clear();
    viewer->imgExcel->click();
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 3);
    EXPECT_TRUE(boxes_.shown().empty());

    // An export that fails (a folder that does not exist, a folder that cannot be written) is
    // shown with its file and its cause; the window stays.
    // (a file standing where the folder should be cannot be written into, even by root)
    QFile blocker(Path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    answers_ << Path("no-such-folder/x.xls") << Path("blocker/x.xls");
    viewer->imgExcel->click();
    viewer->imgExcel->click();
    ASSERT_EQ(boxes_.shown().size(), 2u);
    for (const auto& box : boxes_.shown()) {
        EXPECT_TRUE(box.prompt.contains(QStringLiteral("could not be written"))) << box.prompt.toStdString();
        EXPECT_EQ(box.style & 0x70, int(ui::vbCritical));
    }
    EXPECT_TRUE(boxes_.shown()[0].prompt.contains(Path("no-such-folder/x.xls")));
    EXPECT_TRUE(viewer->isVisible());

    viewer->cmdMore->click();  // pressed twice: hidden again
    EXPECT_TRUE(viewer->pctMore->isVisible());
    viewer->cmdMore->click();
    EXPECT_FALSE(viewer->pctMore->isVisible());
}

TEST_F(ReportViewersTest, TheViewerFillsTheWindowAndTheDetailsItemDoesNothing) {
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    frmReportViewer::SetMdiArea(&area);
    QPointer<frmReportViewer> viewer = ShowModeless(Document(QStringLiteral("REPORT A")), QStringLiteral("A"));
    frmReportViewer::SetMdiArea(nullptr);
    auto* frame = qobject_cast<QMdiSubWindow*>(viewer->parentWidget());
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->isMaximized());
    for (QSize size : {QSize(640, 480), QSize(1000, 700)}) {
        area.resize(size);
        QApplication::processEvents();
        EXPECT_EQ(viewer->CRViewer1->geometry(), viewer->centralWidget()->rect());
    }
    EXPECT_EQ(viewer->CRViewer1->PageCount(), 1);
    viewer->mnuViewDetails->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(viewer.isNull());
    EXPECT_EQ(viewer->mnuViewDetails->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    EXPECT_EQ(viewer->mnuExit->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    viewer->mnuExit->trigger();  // closes the frame inside the main window as well
    QApplication::processEvents();
    EXPECT_TRUE(viewer.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_F(ReportViewersTest, TheModalWindowShowsTheCurrentReportAndReleasesItOnClosing) {
    auto doc = Document(QStringLiteral("REPORT A"));
    session::Current().CurrentReport = doc;
    frmReportViewervbModal viewer;
    viewer.setWindowTitle(QStringLiteral("Receipt Viewing"));
    viewer.SetShowGroupTree(true);
    viewer.SetDirectPrint(false);
    int pages = 0;
    bool tree = false;
    QTimer::singleShot(0, [&] {
        pages = viewer.CRViewer1->PageCount();
        tree = viewer.CRViewer1->DisplayGroupTree() && viewer.CRViewer1->EnableGroupTree();
        viewer.close();
    });
    viewer.ShowModal();
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(tree);
    EXPECT_FALSE(session::Current().CurrentReport);
    EXPECT_FALSE(viewer.Document());
    EXPECT_EQ(doc.use_count(), 1);  // nothing else holds the document

    // DirectPrint: the window prints its document as it opens.
    session::Current().CurrentReport = Document(QStringLiteral("REPORT B"));
    frmReportViewervbModal printing;
    printing.SetDirectPrint(true);
    QTimer::singleShot(0, &printing, &QDialog::reject);
    printing.ShowModal();
    EXPECT_EQ(report::PrintSettings::JobCount(), 1);
}

TEST_F(ReportViewersTest, ThePlainWindowShowsItsCallersDocument) {
    auto doc = Document(QStringLiteral("REPORT A"));
    session::Current().CurrentReport = Document(QStringLiteral("OTHER"));
    auto current = session::Current().CurrentReport;
    frmReport window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Report"));
    window.crvReport->SetReportSource(doc);
    window.crvReport->ViewReport();
    window.setWindowTitle(QStringLiteral("Cashier's Report (03/15/2024)"));
    int pages = 0;
    QTimer::singleShot(0, [&] {
        pages = window.crvReport->PageCount();
        window.mnuExit->trigger();  // the hidden menu's Exit
    });
    window.ShowModal();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(session::Current().CurrentReport, current);  // the plain window leaves CurrentReport alone
    EXPECT_EQ(doc.use_count(), 1);               // and the caller releases its document
}

TEST_F(ReportViewersTest, AFaultyReportIsShownInTheViewerNotCrashed) {
    auto doc = ReportDocument::FromJson(
        QByteArray(R"J({ "tables": [ { "name": "tbX", "location": "Billing.dbo.tbX" } ], "query": "select * from {tbX}" })J"),
        QStringLiteral("Faulty.rpt"));
    QPointer<frmReportViewer> viewer = ShowModeless(doc, QStringLiteral("Faulty"));
    EXPECT_EQ(viewer->CRViewer1->LastError(),
              QStringLiteral("Report document \"Faulty.rpt\", table \"tbX\": is not logged on"));
    EXPECT_TRUE(viewer->isVisible());
}

}  // namespace
