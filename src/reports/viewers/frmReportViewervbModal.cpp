/*
 * Shows one report document in a modal dialog with an Options menu above the viewer. The document
 * is loaded when the dialog is shown and unloaded when it ends, both through document_, which also
 * holds the group tree and direct print settings. Those settings therefore have to be made before
 * ShowModal.
 */
#include "reports/viewers/frmReportViewervbModal.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/ModalDialog.h"
#include "reports/viewers/ReportOptionsMenu.h"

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
    const ReportOptionsMenu options = ReportOptionsMenu::AddTo(menuBar);
    mnuOptions = options.mnuOptions;
    mnuExit = options.mnuExit;
    mnuViewDetails = options.mnuViewDetails;
    // A QDialog has no menu bar of its own, so the layout is given this one and keeps it above the
    // viewer.
    layout->setMenuBar(menuBar);
    CRViewer1 = new report::ReportViewer(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
    layout->addWidget(CRViewer1);  // fills the window and follows its size
    CRViewer1->SetKeysHint(QStringLiteral("Esc: close"));  // as a dialog, Esc closes it
    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);
    // "View OR in detailed format" does nothing.
}

// Covers a dialog destroyed without passing through done. The viewer still exists here, since
// child objects are deleted later, in the QObject destructor.
frmReportViewervbModal::~frmReportViewervbModal() { document_.Unload(CRViewer1); }

void frmReportViewervbModal::ShowModal() {
    setWindowState(windowState() | Qt::WindowMaximized);
    ui::ExecModal(*this);
}

void frmReportViewervbModal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    document_.Load(*CRViewer1);
}

void frmReportViewervbModal::done(int result) {
    document_.Unload(CRViewer1);
    QDialog::done(result);
}
