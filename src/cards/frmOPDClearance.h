#pragma once

// The cashier's clearance slip of an out-patient: the window lists the out-patients offered
// for clearance (Billing..spCash_OPDClearancePatient, filtered by the typed text) and prints
// "OPDCashierClearanceSlip.rpt" for the one picked, staying open for the next.
//
// A search that finds nobody leaves one empty, disabled row, and printing is refused while no
// patient is picked; a later search that finds patients enables the list again.

#include <QDialog>
#include <QString>

#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
namespace db { class Variant; }

class frmOPDClearance : public QDialog {
    Q_OBJECT
public:
    explicit frmOPDClearance(QWidget* parent = nullptr);

    // The slip's five values: the ID and name of the row, "OPD", the cashier, the address.
    static std::vector<db::Variant> SlipParameters(const QString& column2, const QString& column3,
                                                   const QString& cashier, const QString& hospitalAddress);

    QLineEdit* txtCash = nullptr;
    QToolButton* cmdSearch = nullptr;
    QTableWidget* MSHFlexCash = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Search();
    void Print();
};
