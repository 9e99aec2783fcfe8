/*
 * Sets up a PickListWindow for choosing one assessment and hooks into three of its steps.
 * AssessDesign fixes the columns, afterRefresh dresses the listed rows, acceptRow can turn a row
 * down, and afterPick keeps part of the chosen row for the caller.
 */
#include "common/frmAssess.h"

#include "platform/suite/ListModel.h"
#include "platform/ui/MsgBox.h"

#include <QLabel>
#include <QTableView>

namespace {

PickListWindow::Design AssessDesign() {
    PickListWindow::Design d;
    d.name = QStringLiteral("frmAssess");
    d.clientTwips = QSize(11610, 7140);
    d.displayColumn = 3;
    d.resultColumn = 2;
    // Column 1 gets width 0 here, yet afterPick still reads its text.
    d.widthsTwips = {{0, 200}, {1, 0}, {3, 3000}, {5, 3000}, {6, 1500}};
    d.countCaption = QStringLiteral("Total Records Listed:");
    return d;
}

}  // namespace

frmAssess::frmAssess(QWidget* parent) : PickListWindow(AssessDesign(), parent) {
    Label2 = new QLabel(QStringLiteral("*"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: rgb(192,0,0); font-weight: bold;"));
    Label1 = new QLabel(QStringLiteral("ER PATIENT"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    addLegend(Label2);
    addLegend(Label1);
}

bool frmAssess::acceptRow(int row) {
    // Trimming makes a cell of spaces count as blank, so it is refused just as an empty one is.
    if (CellText(row, 4).trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Can't process assessments with no revenue code.\nPlease consult EDP!"),
                   ui::vbCritical);
        return false;
    }
    return true;
}

void frmAssess::afterPick(int row) { RevenueCode = CellText(row, 1); }

void frmAssess::afterRefresh() {
    for (const QString& amount : {QStringLiteral("Amount"), QStringLiteral("GrossAmount")})
        model()->setRightAligned(model()->column(amount), true);
    // The emergency-room flag shows as the red mark in front of the row, not as a column.
    const int er = model()->column(QStringLiteral("ERPatient"));
    // A negative index means the list has no ERPatient column, so there is nothing to hide or
    // mark.
    if (er < 0) return;
    grdDispWindow->setColumnHidden(er, true);
    for (int r = 0; r < model()->rows(); ++r)
        if (model()->text(r, er).trimmed() == QStringLiteral("*")) model()->setRowMark(r, QStringLiteral("*"));
}
