/*
 * Lets the user pick a company account from a two-column tree and returns its code. The caller
 * sets SearchCaption, Query and Criteria, then calls Show(), which loads the list and waits
 * modally. While AutoSearch is checked, each edit of the search text becomes the new Criteria and
 * reloads the tree. Select, Enter and a double click lead to select(), which accepts only a row
 * that is really selected.
 */
#include "common/frmSearchCompany.h"

#include "common/PickListWindow.h"
#include "platform/db/DbError.h"
#include "platform/suite/PickListSetup.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmSearchCompany::frmSearchCompany(QWidget* parent)
    : PlainPickListWindow(QStringLiteral("frmSearchCompany"), parent) {
    // The lambda uses chkAutoSearch, which is created further down; that works because textEdited
    // needs typing, which comes after the constructor. With AutoSearch off, typing changes neither
    // Criteria nor the list.
    connect(txtSearchStr, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!chkAutoSearch->isChecked()) return;
        Criteria = text;
        RefreshList();
    });

    auto* frame = new QGroupBox(QStringLiteral("Records List"), this);
    lvwDispWindow = new QTreeWidget(frame);
    lvwDispWindow->setObjectName(QStringLiteral("lvwDispWindow"));
    lvwDispWindow->setRootIsDecorated(false);
    lvwDispWindow->setHeaderLabels({QStringLiteral("Company"), QStringLiteral("Code")});
    lvwDispWindow->header()->resizeSection(0, 380);
    lvwDispWindow->installEventFilter(this);
    connect(lvwDispWindow, &QTreeWidget::itemDoubleClicked, this, [this] { select(); });
    lblTotalCap = new QLabel(QStringLiteral("Total Patients Listed:"), frame);
    lblTotal = new QLabel(QStringLiteral("0"), frame);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(lvwDispWindow, 1);
    auto* count = new QHBoxLayout;
    count->addWidget(lblTotalCap);
    count->addWidget(lblTotal);
    count->addStretch(1);
    frameLayout->addLayout(count);
    chkAutoSearch = new QCheckBox(QStringLiteral("AutoSearch"), this);
    chkAutoSearch->setChecked(true);
    lblHelpTip = new QLabel(QStringLiteral("Help Tip"), this);

    column()->addWidget(frame, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblHelpTip, 1);
    bottom->addWidget(chkAutoSearch);
    column()->addLayout(bottom);
    setFixedSize(560, 458);
}

bool frmSearchCompany::Show() {
    Valid = false;
    ResultCode.clear();
    lblHospital->setText(session::Current().HospitalName);
    setWindowTitle(SearchCaption);
    lblTitle->setText(SearchCaption);
    lblSTitle->setText(SearchCaption);
    // The first list uses the Criteria set by the caller, not the text of the search box.
    RefreshList();
    txtSearchStr->setFocus();
    // Text left in the box is selected, so the first key typed replaces it.
    txtSearchStr->selectAll();
    ui::ExecModal(*this);
    return Valid;
}

void frmSearchCompany::RefreshList() {
    lvwDispWindow->clear();
    try {
        db::Recordset rs = session::Current().Db.Execute(PickListWindow::Statement(Query, Criteria));
        while (!rs.Eof()) {
            // Created with the tree as parent, the item is appended to it and owned by it; clear()
            // deletes it at the next refresh.
            auto* item = new QTreeWidgetItem(lvwDispWindow);
            item->setText(0, rs.Text(QStringLiteral("Company")));
            item->setText(1, rs.Text(QStringLiteral("Code")));
            rs.MoveNext();
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
    // Counted from the tree after the catch, so the total matches the rows on view even when the
    // query failed.
    lblTotal->setText(QString::number(lvwDispWindow->topLevelItemCount()));
}

int frmSearchCompany::ListedRows() const { return lvwDispWindow->topLevelItemCount(); }

void frmSearchCompany::select() {
    QTreeWidgetItem* item = lvwDispWindow->currentItem();
    // A current row need not be selected: the tree can have a current item through the focus
    // alone. Without this check Enter could return an account the user never saw highlighted.
    if (!item || !item->isSelected()) return;
    ResultCode = item->text(1);
    Valid = true;
    accept();
}

bool frmSearchCompany::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = suite::IsEnterKey(*key);
    if (watched == txtSearchStr) {
        if (key->key() == Qt::Key_Down) {
            lvwDispWindow->setFocus();
            // Taking the focus can make the first row current without selecting it, and select()
            // would refuse such a row. So the current row, or else the first, is selected here; an
            // existing selection is kept.
            if (lvwDispWindow->selectedItems().isEmpty() && lvwDispWindow->topLevelItemCount() > 0) {
                QTreeWidgetItem* item = lvwDispWindow->currentItem();
                if (!item) item = lvwDispWindow->topLevelItem(0);
                lvwDispWindow->setCurrentItem(item);
                item->setSelected(true);
            }
            return true;
        }
        if (enter) {
            select();
            return true;
        }
    } else if (watched == lvwDispWindow && enter) {
        select();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
