#include "entry/dialogs/AccountGrid.h"

#include "common/ctlGrid.h"
#include "platform/db/Recordset.h"

namespace AccountGrid {

void SetUp(ctlGrid& grid, const std::vector<Column>& columns) {
    const int count = static_cast<int>(columns.size());
    grid.setCols(count);
    for (int c = 0; c < count; ++c) {
        grid.SetColumnLock(c, true);
        grid.SetColWidth(c, columns[c].twips);
        grid.SetText(0, c, columns[c].heading);
    }
}

void Fill(ctlGrid& grid, const std::vector<Column>& columns, db::Recordset& records) {
    // Down to the headings first, so that no row of the previous list survives (a search
    // without a match shows one empty row, not the first company of the search before).
    grid.setRows(1);
    grid.setRows(2);
    for (int k = 1; !records.Eof(); ++k, records.MoveNext()) {
        if (k >= grid.Rows()) grid.setRows(grid.Rows() + 1);
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            if (!columns[c].field.isEmpty()) grid.SetText(k, c, records.Text(columns[c].field));
    }
    grid.setRow(1);
}

}  // namespace AccountGrid
