/*
 * Sets up the shared pick list for receipt lines and, after each refresh, rewrites its amount
 * columns for reading.
 */
#include "common/frmReceiptDetails.h"

#include "platform/runtime/Currency.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/ListModel.h"

namespace {

PickListWindow::Design ReceiptDetailsDesign() {
    PickListWindow::Design d;
    d.name = QStringLiteral("frmReceiptDetails");
    d.clientTwips = QSize(11025, 6870);
    d.displayColumn = 3;
    d.resultColumn = 1;
    // Column 1, the code returned, gets the width 0 and so stays out of sight.
    d.widthsTwips = {{0, 200}, {1, 0}, {2, 1500}, {3, 4150}, {4, 1000}, {5, 1000}, {6, 1000}};
    d.typingRuns = false;
    d.upperCase = false;
    d.selectAllOnFocus = false;
    return d;
}

}  // namespace

frmReceiptDetails::frmReceiptDetails(QWidget* parent)
    : PickListWindow(ReceiptDetailsDesign(), parent) {}

void frmReceiptDetails::afterRefresh() {
    // Numeric amounts in the regional number format ("1,234.50"); other texts as they came.
    for (int r = 0; r < model()->rows(); ++r) {
        for (int column : {4, 5, 6}) {
            // CellText() counts columns from 1 and the model from 0, so column 4 is written back
            // at index 3. An empty or non-numeric cell is left alone.
            const QString text = CellText(r, column);
            if (rt::IsNumeric(text))
                model()->setText(r, column - 1, rt::FormatNumber(rt::CCur(rt::ToDouble(text)).ToDouble()));
        }
    }
    for (int column : {4, 5, 6}) model()->setRightAligned(column - 1, true);
}
