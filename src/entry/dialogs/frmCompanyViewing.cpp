/*
 * Lists company accounts in a grid, filled from a stored procedure that gets the text of the
 * search box. Show() empties the box, runs Search() once and then opens the dialog modally; the
 * search button and Enter in the box run the same Search(). One column list serves both the set-up
 * of the grid and each fill, which keeps headings and data in step.
 */
#include "entry/dialogs/frmCompanyViewing.h"

#include "common/ctlGrid.h"
#include "entry/dialogs/AccountGrid.h"
#include "entry/dialogs/DialogServices.h"
#include "entry/dialogs/SideDialogStatements.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/ModalDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each entry ties a heading to the result field shown under it, such as ACCOUNT NAME to Company;
// the first entry has neither. A field renamed in the procedure's result must be renamed here too.
const std::vector<AccountGrid::Column>& Columns() {
    static const std::vector<AccountGrid::Column> columns = {
        {QString(), 200, QString()},
        {QStringLiteral("ACCOUNT #"), 2000, QStringLiteral("AccountNum")},
        {QStringLiteral("ACCOUNT NAME"), 4200, QStringLiteral("Company")},
        {QStringLiteral("CLASS"), 3500, QStringLiteral("Class")},
    };
    return columns;
}

}  // namespace

frmCompanyViewing::frmCompanyViewing(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCompanyViewing"));
    setWindowTitle(QStringLiteral("Company Viewing"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(40, 40));
    auto* caption = new QLabel(QStringLiteral("Company Name"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch = new QToolButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    lblHint = new QLabel(QStringLiteral("Initial loading displays top 500 records. To view company account, "
                                        "type company name then press <ENTER>."),
                         this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setTextFormat(Qt::PlainText);
    lblHint->setWordWrap(true);

    grdCompany = new ctlGrid(this);
    grdCompany->setObjectName(QStringLiteral("grdCompany"));
    AccountGrid::SetUp(*grdCompany, Columns());
    grdCompany->setMinimumSize(720, 320);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(picture);
    searchRow->addWidget(caption);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(lblHint);
    layout->addWidget(grdCompany, 1);

    connect(cmdSearch, &QToolButton::clicked, this, &frmCompanyViewing::Search);
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmCompanyViewing::Search);
}

// The dialog has no parent and is never deleted, so its destructor does not run at exit, after the
// application object may be gone. The first call needs a living QApplication.
frmCompanyViewing& frmCompanyViewing::Instance() {
    static frmCompanyViewing* instance = new frmCompanyViewing;
    return *instance;
}

void frmCompanyViewing::Show() {
    txtSearch->clear();
    // Must follow the clear, or the list would be that of the last use's text. A database error is
    // shown inside Search(), and the dialog still opens.
    Search();
    txtSearch->setFocus();
    ui::ExecModal(*this);
}

// The grid is touched only after the statement has run, so a statement that fails leaves the rows
// of the previous search in place.
void frmCompanyViewing::Search() {
    try {
        db::Recordset rs = entrydialogs::Run(entrydialogs::UserConnection(),
                                             SideDialogStatements::ViewCompany(txtSearch->text()));
        AccountGrid::Fill(*grdCompany, Columns(), rs);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
}

// QLineEdit emits returnPressed and then passes the key on to its parent, so Enter arrives here
// after the search has been started. Esc still reaches QDialog, which closes the window.
void frmCompanyViewing::keyPressEvent(QKeyEvent* event) {
    // Enter searches (in the search box) and never closes the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}
