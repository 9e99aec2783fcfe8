#include "reports/viewers/frmReportViewervbModal.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "reports/viewers/ReportWindowRelease.h"
#include "shell/state/Module1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

frmReportViewervbModal::frmReportViewervbModal(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReportViewervbModal"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 650);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    menuBar = new QMenuBar(this);
    mnuOptions = menuBar->addMenu(QStringLiteral("Options"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuExit = mnuOptions->addAction(QStringLiteral("Exit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuViewDetails = mnuOptions->addAction(QStringLiteral("View OR in detailed format"));
    mnuViewDetails->setObjectName(QStringLiteral("mnuViewDetails"));
    mnuViewDetails->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    layout->setMenuBar(menuBar);
    CRViewer1 = new report::ReportViewer(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    layout->addWidget(CRViewer1);  // fills the window and follows its size
    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);
    // "View OR in detailed format" does nothing.
}

frmReportViewervbModal::~frmReportViewervbModal() { Form_Unload(); }

void frmReportViewervbModal::ShowModal() {
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
}

void frmReportViewervbModal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
}

void frmReportViewervbModal::done(int result) {
    Form_Unload();
    QDialog::done(result);
}

void frmReportViewervbModal::Form_Load() {
    document_ = Module1::CurrentReport;
    CRViewer1->SetReportSource(document_);
    CRViewer1->SetDisplayGroupTree(ShowGroupTree_);
    CRViewer1->SetEnableGroupTree(ShowGroupTree_);
    if (DirectPrint_) CRViewer1->PrintReport();
    else CRViewer1->ViewReport();
}

void frmReportViewervbModal::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    ReleaseReportWindowDocument(document_);
    if (CRViewer1) CRViewer1->Clear();
}
