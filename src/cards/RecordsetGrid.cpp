/*
 * Sets up and fills the read-only lists of the card windows. LayoutGrid comes first and fixes the
 * widths and hidden columns; FillGrid then replaces the rows, adding columns when the result has
 * more than were laid out. Result field f always sits in grid column f + 1, which callers of
 * CellText must count with.
 */
#include "cards/RecordsetGrid.h"

#include "platform/db/Recordset.h"
#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QTableWidget>

namespace cards {

void LayoutGrid(QTableWidget* grid, const QStringList& headings, const std::vector<int>& widthsInTwips) {
    // Tab goes on to the next control: the rows are picked by the arrows and a click.
    grid->setTabKeyNavigation(false);
    grid->clear();
    grid->setRowCount(0);
    // The longer list decides, so a grid can be laid out by widths alone: no headings and seven
    // widths give seven columns.
    grid->setColumnCount(int(std::max<std::size_t>(std::size_t(headings.size()), widthsInTwips.size())));
    grid->setHorizontalHeaderLabels(headings);
    grid->verticalHeader()->setVisible(false);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (std::size_t i = 0; i < widthsInTwips.size(); ++i) {
        grid->setColumnWidth(int(i), ui::TwipsToPixels(widthsInTwips[i]));
        // A width of 0 hides a column whose value is still readable through CellText.
        grid->setColumnHidden(int(i), widthsInTwips[i] == 0);
    }
}

int FillGrid(QTableWidget* grid, db::Recordset& rs) {
    const int fields = rs.FieldCount();
    if (grid->columnCount() < fields + 1) grid->setColumnCount(fields + 1);
    QStringList headings{QString()};
    for (int f = 0; f < fields; ++f) headings << rs.FieldName(f);
    grid->setHorizontalHeaderLabels(headings);
    grid->setRowCount(0);
    int row = 0;
    for (; !rs.Eof(); rs.MoveNext(), ++row) {
        grid->insertRow(row);
        for (int f = 0; f < fields; ++f) grid->setItem(row, f + 1, new QTableWidgetItem(rs.Fields(f).Text()));
    }
    // A column never narrower than what it shows (a hidden one stays hidden).
    for (int c = 1; c <= fields; ++c)
        if (!grid->isColumnHidden(c)) {
            // Taken before the resize, which overwrites it: 120 laid out and 90 needed stays 120.
            const int laidOut = grid->columnWidth(c);
            grid->resizeColumnToContents(c);
            grid->setColumnWidth(c, std::max(laidOut, grid->columnWidth(c)));
        }
    return row;
}

QString CellText(const QTableWidget* grid, int row, int column) {
    if (row < 0 || column < 0 || row >= grid->rowCount() || column >= grid->columnCount()) return {};
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace cards
