#include "common/GridHasDuplicate.h"

#include "common/ctlGrid.h"

#include <algorithm>

namespace {

// Leading and trailing spaces removed (other white space stays, as the runtime's Trim does).
QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ') ++begin;
    while (end > begin && text.at(end - 1) == u' ') --end;
    return text.mid(begin, end - begin);
}

}  // namespace

bool GridHasDuplicate(const ctlGrid& grid, int col, const QString& value, int firstRow) {
    const QString wanted = trimBlanks(value);
    for (int row = std::max(firstRow, 0); row < grid.Rows(); ++row) {
        if (row == grid.Row()) continue;
        if (trimBlanks(grid.GetText(row, col)) == wanted) return true;
    }
    return false;
}
