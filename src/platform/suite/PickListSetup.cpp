/*
 * Gives pick-list windows a common frame, grid, buttons and search row. The functions are
 * independent and keep no state; each works on the widgets it is handed or returns a new one for
 * the caller to place.
 */
#include "platform/suite/PickListSetup.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace suite {


void SetUpPickListDialog(QDialog& dialog, const QString& name) {
    dialog.setObjectName(name);
    // Replaces all earlier flags rather than adding to them. Qt hides a visible window when its
    // flags change, so this belongs before the dialog is shown.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    dialog.setModal(true);
}

void SetUpPickListGrid(QTableView& grid, QAbstractItemModel* model, QObject* keyFilter) {
    // The grid gets a new selection model here, so connections to that must be made afterwards.
    grid.setModel(model);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the buttons: the rows are picked by the arrows (it went round the cells).
    grid.setTabKeyNavigation(false);
    grid.installEventFilter(keyFilter);
}

QPushButton* NewPickListButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then click one.
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* NewSearchRow(QLineEdit* box, QPushButton* select, QPushButton* cancel) {
    auto* row = new QHBoxLayout;
    row->addWidget(box, 1, Qt::AlignTop);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    row->addLayout(buttons);
    return row;
}

bool IsEnterKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

}  // namespace suite
