/*
 * Shared pieces for the receipt entry screens: named widgets, grid columns that grow with their
 * text, combo lists filled from the database, the save connection's opening and closing, and the
 * checks around dropping an entry or a line. Database errors are caught here and shown in a box
 * rather than passed on, so a caller carries on with whatever was loaded. A grid needs its model
 * before WidenColumnsToText, which then keeps following that model's changes by itself.
 */
#include "entry/common/screen/ScreenParts.h"

#include "entry/common/screen/EntryState.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QAbstractItemView>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVariant>

namespace entry::screen {

QLineEdit* Box(QWidget* parent, const char* name, int maxWidth) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(QLatin1String(name));
    // Zero or a negative maxWidth leaves the box free to grow with its layout.
    if (maxWidth > 0) b->setMaximumWidth(maxWidth);
    return b;
}

QLabel* Caption(const QString& text, QWidget* parent, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    // With a buddy set, an & shortcut in the caption's text moves the focus to that widget.
    if (buddy) l->setBuddy(buddy);
    return l;
}

QPushButton* Dots(QWidget* parent, const char* name) {
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedWidth(26);
    return b;
}

QGridLayout* Grid(QWidget* on) {
    auto* g = new QGridLayout(on);
    g->setContentsMargins(6, 4, 6, 4);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    return g;
}

QTableView* LineGrid(QWidget* parent, const char* name) {
    auto* v = new QTableView(parent);
    v->setObjectName(QLatin1String(name));
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->setDefaultSectionSize(20);
    v->verticalHeader()->setFixedWidth(18);
    // The grid takes the focus by mouse only, so Tab passes from box to box without stopping in
    // it.
    v->setFocusPolicy(Qt::ClickFocus);
    return v;
}

void SetColumnWidth(QTableView* grid, int column, int widthTwips) {
    // A width of 0 hides the column and any other value shows it again; a negative width stands
    // for the default, kGridDefaultWidthTwips.
    grid->setColumnHidden(column, widthTwips == 0);
    grid->setColumnWidth(column, ui::TwipsToPixels(widthTwips < 0 ? kGridDefaultWidthTwips : widthTwips));
}

// Columns are only ever widened: a width set beforehand acts as a minimum, and removing a long
// text does not shrink its column.
void WidenColumnsToText(QTableView* grid) {
    QAbstractItemModel* model = grid->model();
    if (model == nullptr) return;
    // The captions' widths, measured again only when the captions or the model change: a row's
    // change measures its own cells alone.
    auto captions = std::make_shared<std::vector<int>>();
    // A hidden column keeps 0 here, which widen reads as not yet measured. The vector is held by
    // shared_ptr because the connected lambdas are copies and must all see the same measurements.
    auto measureCaptions = [grid, captions] {
        QHeaderView* header = grid->horizontalHeader();
        captions->assign(static_cast<std::size_t>(std::max(header->count(), 0)), 0);
        for (int c = 0; c < header->count(); ++c)
            if (!grid->isColumnHidden(c)) (*captions)[static_cast<std::size_t>(c)] = header->sectionSizeHint(c);
    };
    // Widens the columns first..last to the text of the rows top..bottom (and their captions);
    // only the rows that changed are measured, so a long slip loads without re-measuring it.
    auto widen = [grid, captions](int top, int bottom, int first, int last) {
        QAbstractItemModel* m = grid->model();
        QHeaderView* header = grid->horizontalHeader();
        const int gridLine = grid->showGrid() ? 1 : 0;
        for (int c = std::max(first, 0); c <= last && c < header->count(); ++c) {
            if (grid->isColumnHidden(c)) continue;
            // (a column shown since its caption was measured is measured now)
            const std::size_t i = static_cast<std::size_t>(c);
            // Worked case: a caption of 60 and a cell of 75 plus 1 for the grid line want 76, so a
            // column of 70 becomes 76 while one of 90 stays as it is.
            int wanted = i < captions->size() && (*captions)[i] > 0 ? (*captions)[i] : header->sectionSizeHint(c);
            for (int r = std::max(top, 0); r <= bottom && r < m->rowCount(); ++r)
                wanted = std::max(wanted, grid->sizeHintForIndex(m->index(r, c)).width() + gridLine);
            if (wanted > grid->columnWidth(c)) grid->setColumnWidth(c, wanted);
        }
    };
    auto widenAll = [grid, widen, measureCaptions] {
        measureCaptions();
        const QAbstractItemModel* m = grid->model();
        // With no rows the bottom is -1, so the row loop is skipped and the captions alone set the
        // widths.
        widen(0, m->rowCount() - 1, 0, m->columnCount() - 1);
    };
    // The grid remembers in a property which model it is connected to; without this a second call
    // on the same model would connect again and measure every change twice.
    if (grid->property("widensToText").value<QObject*>() != model) {
        grid->setProperty("widensToText", QVariant::fromValue(static_cast<QObject*>(model)));
        QObject::connect(model, &QAbstractItemModel::dataChanged, grid,
                         [widen](const QModelIndex& tl, const QModelIndex& br) {
                             widen(tl.row(), br.row(), tl.column(), br.column());
                         });
        QObject::connect(model, &QAbstractItemModel::rowsInserted, grid,
                         [grid, widen](const QModelIndex&, int first, int last) {
                             widen(first, last, 0, grid->model()->columnCount() - 1);
                         });
        // A reset can replace rows and columns alike, so captions and cells are all measured
        // again.
        QObject::connect(model, &QAbstractItemModel::modelReset, grid, widenAll);
        QObject::connect(model, &QAbstractItemModel::headerDataChanged, grid, widenAll);
    }
    widenAll();
}

// The blank first entry stands for no card and is the one selected at the end. If the query fails
// partway, the cards already read stay in the list.
void LoadCardList(QComboBox* cards, db::Connection db, bool activeOnly) {
    cards->clear();
    cards->addItem(QString());
    try {
        const QString where = activeOnly ? QStringLiteral(" where Status = 1") : QString();
        db::Recordset rs =
            db.Execute(QStringLiteral("select * from BUILD_FILE..tbCoCard") + where + QStringLiteral(" order by CardID"));
        for (; !rs.Eof(); rs.MoveNext()) cards->addItem(rs.Text(QStringLiteral("Card")));
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
    cards->setCurrentIndex(0);
}

void LoadDiscountClassList(QComboBox* classes, db::Connection db) {
    classes->clear();
    classes->addItem(QString());
    try {
        db::Recordset rs = db.Execute(QStringLiteral("Billing..Cashier_LoadDiscount"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString entry =
                rs.Text(QStringLiteral("RevenueID")) + QLatin1Char('-') + rs.Text(QStringLiteral("ItemName"));
            // A row with both fields empty joins to a bare "-" and is skipped; one with only an ID
            // of 12 is still listed, as "12-".
            if (entry != QLatin1String("-")) classes->addItem(entry);
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
    classes->setCurrentIndex(0);
    classes->setEnabled(true);
}

// Opens a second connection from the shared one's connection string, leaving the shared one as it
// is. A failure is shown but not returned, so the caller learns of it only from the connection.
void OpenSaveConnection(db::Connection& save, db::Connection shared) {
    try {
        save.Open(shared.ConnectionString());
        save.SetDefaultDatabase(QStringLiteral("BILLING"));
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
}

// Does nothing on a connection that is not open; `report` false lets a failed close pass without a
// message box.
void CloseSaveConnection(db::Connection& save, bool report) {
    if (!save.IsOpen()) return;
    try {
        save.Close();
    } catch (const db::DbError& e) {
        if (report) ui::DbErrorBox(e);
    }
}

// A payor made only of spaces does not count as an entry; after that, one line that is not blank
// is enough.
bool HasEntry(const QString& payor, const PaymentLineModel& lines) {
    if (!payor.trimmed().isEmpty()) return true;
    for (const PaymentLine& l : lines.lines())
        if (!l.IsBlank()) return true;
    return false;
}

// principalOR and remitDate may be null for a window without those boxes; the collector,
// collection date and shift boxes are required.
void ShowShiftHeader(const ShiftHeaderBoxes& boxes) {
    const shared::ShiftHeader shift = shared::ReadShiftHeader();
    boxes.collector->setText(shift.CashierName);
    if (boxes.principalOR) boxes.principalOR->setText(shift.PrincipalOR);
    boxes.collectionDate->setText(shift.CollectionDate.toString(QStringLiteral("MM/dd/yyyy")));
    boxes.shift->setText(shift.ShiftName);
    if (boxes.remitDate) boxes.remitDate->setText(shift.RemitDate.toString(QStringLiteral("MM/dd/yyyy")));
}

// A lone line is replaced by an empty one that keeps its slip mark, whatever `row` says, so the
// grid still has a line to type in.
void RemovePaymentLine(PaymentLineModel& lines, int row) {
    if (lines.lineCount() == 1) {
        PaymentLine emptied;
        emptied.SlipMark = lines.line(0).SlipMark;
        lines.setLine(0, emptied);
    } else {
        lines.removeLine(row);
    }
}

// Only the payor decides whether to ask; the lines are not looked at. No is the default button, so
// pressing Enter keeps the entry.
bool AskToDropEntry(const QString& payor) {
    if (payor.isEmpty()) return true;
    return ui::MsgBox(QStringLiteral("Do you want to ignore the data entry made on the screen? if YES, data "
                                     "entered will be cleared and will not be saved. if NO, you may "
                                     "continue with this option."),
                      ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) == ui::vbYes;
}

}  // namespace entry::screen
