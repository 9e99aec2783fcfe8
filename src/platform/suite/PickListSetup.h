#pragma once

// The set-up the pick-list windows share: the dialog's frame, the read-only list grid, the
// Select and Cancel buttons and the search row, and their sizes in twips.

#include <QString>

class QAbstractItemModel;
class QDialog;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QObject;
class QPushButton;
class QTableView;
class QWidget;

namespace suite {


// Names the dialog and makes it modal, with a title bar holding only the close button.
void SetUpPickListDialog(QDialog& dialog, const QString& name);

// Shows the model in the grid as a read-only list picked a whole row at a time; the grid's
// keys go to keyFilter first.
void SetUpPickListGrid(QTableView& grid, QAbstractItemModel* model, QObject* keyFilter);

// A named button that Enter in another field does not press.
QPushButton* NewPickListButton(const QString& caption, const QString& name, QWidget* parent);

// The search box with the Select and Cancel buttons stacked to its right.
QHBoxLayout* NewSearchRow(QLineEdit* box, QPushButton* select, QPushButton* cancel);

// Return or the keypad's Enter.
bool IsEnterKey(const QKeyEvent& key);

}  // namespace suite
