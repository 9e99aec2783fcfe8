#pragma once

// The parts the receipt-entry screens are built of (text boxes, captions, "..." buttons, the
// line grids) and the two lists they fill from the database (the cards, the discount classes).

#include "entry/common/lines/ColumnMap.h"
#include "entry/common/lines/LineModels.h"
#include "entry/common/view/PaymentCodes.h"
#include "platform/db/Connection.h"

#include <QString>

#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

namespace entry::screen {

QLineEdit* Box(QWidget* parent, const char* name, int maxWidth = 0);
QLabel* Caption(const QString& text, QWidget* parent, QWidget* buddy = nullptr);
QPushButton* Dots(QWidget* parent, const char* name);
QGridLayout* Grid(QWidget* on);
QTableView* LineGrid(QWidget* parent, const char* name);

// A grid's column widths from its map: width 0 hides a column, the default width is the
// grid's default of 1000 twips.
void SetColumnWidth(QTableView* grid, int column, int widthTwips);
// Keeps every shown column of the grid at least as wide as its caption and its widest cell,
// widening it whenever the grid's rows change (never narrowing it below its laid-out width), so
// that a slip number or a description is not cut. Connected once per model; widens at once.
void WidenColumnsToText(QTableView* grid);
template <typename Field>
void LayOutColumns(QTableView* grid, const ColumnMap<Field>& map) {
    for (std::size_t c = 0; c < map.size(); ++c) SetColumnWidth(grid, static_cast<int>(c), map[c].widthTwips);
    WidenColumnsToText(grid);
}

// The card list: a blank entry, then the cards of BUILD_FILE..tbCoCard by CardID, the active
// ones (`activeOnly`) or every row whatever its status; the blank entry chosen. A failed read
// is reported and leaves the blank entry.
void LoadCardList(QComboBox* cards, db::Connection db, bool activeOnly = true);
// The discount classes: a blank entry, then "RevenueID-ItemName" of each row of
// Billing..Cashier_LoadDiscount (an empty text skipped); the blank entry chosen and the box
// enabled. A failed read is reported and leaves the blank entry.
void LoadDiscountClassList(QComboBox* classes, db::Connection db);

// The window's own save connection, opened on the shared connection's string; a failure is
// reported and leaves the window usable (the save then reports the closed connection).
void OpenSaveConnection(db::Connection& save, db::Connection shared);
// Closes it when open; a failure is reported when `report` is set.
void CloseSaveConnection(db::Connection& save, bool report);

// A receipt is being entered: a payor typed or a line that is not blank.
bool HasEntry(const QString& payor, const PaymentLineModel& lines);

// The shift header's boxes: cashier, principal OR, collection date, shift, remittance date.
struct ShiftHeaderBoxes {
    QLineEdit* collector;
    QLineEdit* principalOR;
    QLineEdit* collectionDate;
    QLineEdit* shift;
    QLineEdit* remitDate;
};
// A screen without the principal-OR header passes null for those two boxes.
void ShowShiftHeader(const ShiftHeaderBoxes& boxes);

// Removes a payment line: the only line is emptied (its mark kept), another is removed.
void RemovePaymentLine(PaymentLineModel& lines, int row);

// Before a screen is emptied: with a payor typed, asks whether to drop the entry (Yes and No,
// No the default); true when the screen may be emptied.
bool AskToDropEntry(const QString& payor);

}  // namespace entry::screen
