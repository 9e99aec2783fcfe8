/*
 * Runs a modal patient search: Show() fills the widgets from the public inputs, loads the list
 * once and waits until the dialog closes. RefreshList() builds the statement from the check box,
 * the search type and the typed text, loads the result into model_ and enables Select only when
 * there are rows. Enter in the search box or a toggled check box refreshes the list. Select, a
 * double click or Enter in the list goes through select(), which stores ResultCode and Valid
 * before it closes the dialog.
 */
#include "common/frmPatientList.h"

#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/suite/ListModel.h"
#include "platform/suite/PickListSetup.h"
#include "platform/ui/Twips.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/suite/UpperCaseValidator.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "session/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

using ui::TwipsToPixels;

frmPatientList::frmPatientList(QWidget* parent) : QDialog(parent) {
    suite::SetUpPickListDialog(*this, QStringLiteral("frmPatientList"));

    lblLabel0 = new QLabel(this);
    lblLabel0->setObjectName(QStringLiteral("lblLabel0"));
    lblLabel0->setAutoFillBackground(true);
    lblLabel0->setStyleSheet(
        QStringLiteral("background-color: rgb(0,0,160); color: rgb(255,255,255); font-weight: bold;"));
    lblLabel0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLabel0->setFixedHeight(28);

    auto* fraSearch = new QGroupBox(this);
    lblLabel1 = new QLabel(QStringLiteral("Search"), fraSearch);
    lblLabel1->setObjectName(QStringLiteral("lblLabel1"));
    cmbSearch = new QComboBox(fraSearch);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    txtSearch = new QLineEdit(fraSearch);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setValidator(new suite::UpperCaseValidator(txtSearch));
    txtSearch->installEventFilter(this);
    chkCurrent = new QCheckBox(QStringLiteral("Current Registration Only"), fraSearch);
    chkCurrent->setObjectName(QStringLiteral("chkCurrent"));
    connect(chkCurrent, &QCheckBox::toggled, this, [this] { RefreshList(); });
    auto* searchLayout = new QHBoxLayout(fraSearch);
    searchLayout->addWidget(lblLabel1);
    searchLayout->addWidget(cmbSearch);
    searchLayout->addWidget(txtSearch, 1);
    searchLayout->addWidget(chkCurrent);

    fraList = new QGroupBox(QStringLiteral("Patient List"), this);
    model_ = new suite::ListModel(this);
    grdTable = new QTableView(fraList);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    suite::SetUpPickListGrid(*grdTable, model_, this);
    grdTable->verticalHeader()->setFixedWidth(TwipsToPixels(200));
    connect(grdTable, &QTableView::doubleClicked, this, [this] {
        if (cmdSelect->isEnabled()) select();
    });
    auto* listLayout = new QVBoxLayout(fraList);
    listLayout->addWidget(grdTable);

    cmdSelect = suite::NewPickListButton(QStringLiteral("&Select"), QStringLiteral("cmdSelect"), this);
    cmdClose = suite::NewPickListButton(QStringLiteral("&Close"), QStringLiteral("cmdClose"), this);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        Valid = false;
        reject();
    });

    auto* top = new QVBoxLayout(this);
    top->addWidget(lblLabel0);
    top->addWidget(fraSearch);
    top->addWidget(fraList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    top->addLayout(buttons);
    setFixedSize(TwipsToPixels(9255), TwipsToPixels(7065));
}

QString frmPatientList::spPatientList(const QString& current, const QString& searchType,
                                      const QString& criteria) const {
    // The criteria go in last, so typed text that holds "#1" or "#2" is not replaced in its turn.
    // The text O'NEIL goes in as O''NEIL; any quotes around the three places have to stand in
    // PatientQuery itself.
    QString statement = PatientQuery;
    statement.replace(QStringLiteral("#1"), db::Escape(current));
    statement.replace(QStringLiteral("#2"), db::Escape(searchType));
    statement.replace(QStringLiteral("#3"), db::Escape(criteria));
    return statement;
}

// The outputs are cleared first, so a cancelled showing does not return the choice of an earlier
// one, and the inputs reach the widgets before RefreshList() reads them.
bool frmPatientList::Show() {
    ResultCode.clear();
    Valid = false;
    // Emptied first, or a second showing would list the types twice. Their order gives the number
    // RefreshList() sends: 0 for the last name, 1 for the admission number.
    cmbSearch->clear();
    cmbSearch->addItems({QStringLiteral("Last Name"), QStringLiteral("Admission #")});
    cmbSearch->setCurrentIndex(0);
    setWindowTitle(ListCaption);
    lblLabel0->setText(ListCaption + QStringLiteral("    "));
    {
        // Unblocked, a change of the check mark would run a query here, before the new search text
        // is in place; the RefreshList() below does it once.
        const QSignalBlocker block(chkCurrent);
        chkCurrent->setChecked(true);
    }
    // Hiding the box leaves it checked, so without a caption the opening query still sends "1" for
    // "#1".
    chkCurrent->setVisible(!CurrentCaption.isEmpty());
    if (!CurrentCaption.isEmpty()) chkCurrent->setText(CurrentCaption);
    txtSearch->setText(PatientRecord);
    RefreshList();
    txtSearch->setFocus();
    ui::ExecModal(*this);
    return Valid;
}

void frmPatientList::RefreshList() {
    ui::WaitCursor wait;
    const QString current = chkCurrent->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // An empty combo box has the index -1, as before the first Show(); that counts as 0, the last
    // name.
    const QString type = QString::number(std::max(0, cmbSearch->currentIndex()));
    // The error is kept and shown at the very end, when the list is empty, Select is disabled and
    // the wait cursor is gone.
    std::optional<db::DbError> failure;
    try {
        db::Recordset rs = session::Current().Db.Execute(spPatientList(current, type, txtSearch->text().trimmed()));
        model_->load(rs);
    } catch (const db::DbError& e) {
        model_->clear();
        failure = e;
    }
    layOut();
    cmdSelect->setEnabled(model_->rows() > 0);
    if (model_->rows() > 0) grdTable->selectRow(0);
    wait.release();
    if (failure) ui::DbErrorBox(*failure);
}

int frmPatientList::ListedRows() const { return model_->rows(); }

// Gives the first five columns their widths in twips and hides the others. It goes by the columns
// the model has at the moment, so it runs after each load.
void frmPatientList::layOut() {
    const int widths[] = {1000, 2000, 2000, 2000, 1500};
    for (int c = 0; c < model_->columns(); ++c) {
        grdTable->setColumnHidden(c, c >= 5);
        if (c < 5) grdTable->setColumnWidth(c, TwipsToPixels(widths[c]));
    }
}

void frmPatientList::select() {
    if (model_->rows() == 0) return;
    // Without a current row the first one counts; the check above makes sure that it exists.
    const QModelIndex current = grdTable->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    ResultCode = model_->text(row, 0);
    Valid = true;
    accept();
}

bool frmPatientList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = suite::IsEnterKey(*key);
    if (watched == txtSearch) {
        // Enter searches here and does not choose. The key is consumed so that QDialog cannot
        // press a default button with it.
        if (enter) {
            RefreshList();
            return true;
        }
        // Down goes from the text to the first row of the list; with an empty list the key is
        // consumed and the focus stays.
        if (key->key() == Qt::Key_Down) {
            if (model_->rows() > 0) {
                grdTable->setCurrentIndex(model_->index(0, 0));
                grdTable->selectRow(0);
                grdTable->setFocus();
            }
            return true;
        }
    } else if (watched == grdTable && enter) {
        if (cmdSelect->isEnabled()) select();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
