#include "reports/viewers/frmReportViewer.h"

#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "reports/viewers/ExportDocument.h"
#include "reports/viewers/ReportOptionsMenu.h"
#include "reports/viewers/ViewerIcons.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPointer<QMdiArea>& MdiArea() {
    static QPointer<QMdiArea> area;
    return area;
}

// Design positions of the buttons and the panel, in pixels (twips / 15).
constexpr QRect kPrintButton(60, 29, 64, 22);
constexpr QRect kMoreButton(124, 29, 64, 22);
constexpr QRect kCloseButton(188, 29, 64, 22);
constexpr QRect kMorePanel(124, 52, 229, 151);

// The spreadsheet exports are workbooks: the file dialog names them so.
const QString kSpreadsheetFilter = QStringLiteral("Microsof Excel (*.xlsx)|*.xlsx");
const QString kRichTextFilter = QStringLiteral("Rich Text Format (*.rtf)|*.rtf");

}  // namespace

frmReportViewer::frmReportViewer(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmReportViewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 650);

    const ReportOptionsMenu options = ReportOptionsMenu::AddTo(menuBar());
    mnuOptions = options.mnuOptions;
    mnuExit = options.mnuExit;
    mnuViewDetails = options.mnuViewDetails;

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    CRViewer1 = new report::ReportViewer(client);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    layout->addWidget(CRViewer1);  // fills the client area and follows its size
    setCentralWidget(client);

    // The buttons and the export panel lie over the viewer's top left corner.
    cmdPrint = new QPushButton(QStringLiteral("&Print"), client);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setGeometry(kPrintButton);
    cmdMore = new QPushButton(QStringLiteral("&More"), client);
    cmdMore->setObjectName(QStringLiteral("cmdMore"));
    cmdMore->setGeometry(kMoreButton);
    // Esc closes the window as this button does; Alt+C is the button's (it used to reach the
    // main window's calculator, which took the keyboard away from the report).
    cmdClose = new QPushButton(QStringLiteral("&Close"), client);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(kCloseButton);
    cmdClose->setToolTip(QStringLiteral("Close the report (Esc)"));

    pctMore = new QFrame(client);
    pctMore->setObjectName(QStringLiteral("pctMore"));
    pctMore->setFrameShape(QFrame::Box);
    pctMore->setAutoFillBackground(true);
    pctMore->setGeometry(kMorePanel);
    auto* grid = new QGridLayout(pctMore);
    grid->setContentsMargins(4, 4, 4, 4);
    auto makeRow = [&](int row, const char* name, const QIcon& icon, const char* labelName, const char* caption,
                       QLabel*& label) {
        auto* button = new QToolButton(pctMore);
        button->setObjectName(QLatin1String(name));
        button->setIcon(icon);
        button->setIconSize(QSize(40, 40));
        button->setAutoRaise(true);
        button->setToolTip(QLatin1String(caption));
        button->setFocusPolicy(Qt::StrongFocus);  // reached by Tab, pressed by Enter or Space
        button->installEventFilter(this);
        label = new QLabel(QLatin1String(caption), pctMore);
        label->setObjectName(QLatin1String(labelName));
        label->setFont(QFont(QStringLiteral("Arial"), 8));
        label->setWordWrap(true);
        grid->addWidget(button, row, 0);
        grid->addWidget(label, row, 1);
        return button;
    };
    imgPrint = makeRow(0, "imgPrint", ViewerIcons::Print(), "Label1",
                       "Print report without closing the report window", Label1);
    imgExcel = makeRow(1, "imgExcel", ViewerIcons::Spreadsheet(), "Label2",
                       "Export Report to Microsoft Excel Document", Label2);
    imgRTF = makeRow(2, "imgRTF", ViewerIcons::RichText(), "Label3", "Export Report to Rich Text Format", Label3);
    pctMore->hide();
    cmdPrint->raise();
    cmdMore->raise();
    cmdClose->raise();
    pctMore->raise();
    setTabOrder(cmdPrint, cmdMore);
    setTabOrder(cmdMore, imgPrint);
    setTabOrder(imgPrint, imgExcel);
    setTabOrder(imgExcel, imgRTF);
    setTabOrder(imgRTF, cmdClose);
    setTabOrder(cmdClose, CRViewer1);
    CRViewer1->SetKeysHint(QStringLiteral("Esc: close"));
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &frmReportViewer::Escape);

    connect(cmdPrint, &QPushButton::clicked, this, &frmReportViewer::cmdPrint_Click);
    connect(cmdMore, &QPushButton::clicked, this, &frmReportViewer::cmdMore_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmReportViewer::CloseWindow);
    // The caption of imgPrint says "print", but it writes the format-29 spreadsheet.
    connect(imgPrint, &QToolButton::clicked, this,
            [this] { ExportReport(kSpreadsheetFilter, report::ExportOptions::FormatExcel80); });
    connect(imgExcel, &QToolButton::clicked, this,
            [this] { ExportReport(kSpreadsheetFilter, report::ExportOptions::FormatExcel80Tabular); });
    connect(imgRTF, &QToolButton::clicked, this,
            [this] { ExportReport(kRichTextFilter, report::ExportOptions::FormatRichText); });
    connect(mnuExit, &QAction::triggered, this, &frmReportViewer::CloseWindow);
    // "View OR in detailed format" does nothing.
}

frmReportViewer::~frmReportViewer() { document_.Unload(CRViewer1); }

void frmReportViewer::SetMdiArea(QMdiArea* area) { MdiArea() = area; }

void frmReportViewer::Show() {
    if (QMdiArea* area = MdiArea()) {
        QMdiSubWindow* frame = area->addSubWindow(this);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->showMaximized();
        // In front of the other windows of the area (a maximised OR window included), and
        // active: the focus is the report's, so no other window takes it back.
        area->setActiveSubWindow(frame);
        frame->raise();
        CRViewer1->setFocus(Qt::OtherFocusReason);
    } else {
        showMaximized();
        raise();
        activateWindow();
    }
}

void frmReportViewer::CloseWindow() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->close();
    else close();
}

void frmReportViewer::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    document_.Load(*CRViewer1);
}

void frmReportViewer::closeEvent(QCloseEvent* event) {
    document_.Unload(CRViewer1);
    event->accept();
}

void frmReportViewer::cmdPrint_Click() {
    // A print dialog cancelled (or a failed print, said in the viewer) leaves the report open.
    if (!document_.Document() || CRViewer1->PrintReport()) CloseWindow();
}

void frmReportViewer::cmdMore_Click() {
    pctMore->setVisible(!pctMore->isVisible());
    if (pctMore->isVisible()) imgPrint->setFocus(Qt::OtherFocusReason);
}

void frmReportViewer::Escape() {
    if (pctMore->isVisible()) {
        pctMore->hide();
        cmdMore->setFocus(Qt::OtherFocusReason);
        return;
    }
    CloseWindow();
}

bool frmReportViewer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* button = qobject_cast<QToolButton*>(watched);
        if (button && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            button->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmReportViewer::ExportReport(const QString& filter, int formatType) {
    // A cancelled dialog exports nothing; a written file is named, a failure shown with its
    // cause; the window stays either way.
    dlgOpen1.Filter = filter;
    if (!dlgOpen1.ShowSave(this)) return;
    // The panel has done its work: it closes, and the keys go back to the pages.
    pctMore->hide();
    CRViewer1->setFocus(Qt::OtherFocusReason);
    const std::shared_ptr<report::ReportDocument> document = document_.Document();
    if (!document) return;
    ExportDocument(*document, dlgOpen1.FileName, formatType);
}
