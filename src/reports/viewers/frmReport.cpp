/*
 * Builds a dialog filled by one report viewer, with a menu that is never popped up and only
 * carries the Ctrl+X action. ShowModal blocks until the dialog ends. Esc, Ctrl+X and the title
 * bar's close button arrive at done through reject, so the viewer is emptied in one place.
 */
#include "reports/viewers/frmReport.h"

#include "platform/report/ReportViewer.h"
#include "platform/ui/ModalDialog.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

frmReport::frmReport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReport"));
    setWindowTitle(QStringLiteral("Report"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 650);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    crvReport = new report::ReportViewer(this);
    crvReport->setObjectName(QStringLiteral("crvReport"));
    layout->addWidget(crvReport);
    crvReport->SetKeysHint(QStringLiteral("Esc: close"));  // as a dialog, Esc closes it
    mnuPopup = new QMenu(QStringLiteral("Options"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    mnuExit = mnuPopup->addAction(QStringLiteral("Exit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    addAction(mnuExit);  // the menu stays hidden; its shortcut works
    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);
}

frmReport::~frmReport() = default;

void frmReport::ShowModal() {
    setWindowState(windowState() | Qt::WindowMaximized);
    ui::ExecModal(*this);
}

// Clear comes before the base call because QDialog::done hides the dialog and ends the modal wait,
// after which the caller is free to release its document.
void frmReport::done(int result) {
    // The window keeps nothing of the caller's document once closed.
    crvReport->Clear();
    QDialog::done(result);
}
