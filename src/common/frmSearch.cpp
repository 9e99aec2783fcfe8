/*
 * Supplies the shared pick list with its columns, widths and window size; the design's other
 * settings keep their defaults.
 */
#include "common/frmSearch.h"

namespace {

PickListWindow::Design SearchDesign() {
    PickListWindow::Design d;
    d.name = QStringLiteral("frmSearch");
    d.clientTwips = QSize(8400, 6870);
    d.displayColumn = 1;
    d.resultColumn = 2;
    d.widthsTwips = {{0, 200}, {1, 4150}, {2, 1500}, {3, 1500}};
    return d;
}

}  // namespace

frmSearch::frmSearch(QWidget* parent) : PickListWindow(SearchDesign(), parent) {}
