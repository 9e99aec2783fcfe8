#pragma once

// The regular-patient list: the cashier chooses the search type (last name or admission
// number), types the text and presses Enter; "Current Registration Only" limits the list to
// patients still admitted. Returns column 1 of the chosen row.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace suite { class ListModel; }

class frmPatientList : public QDialog {
    Q_OBJECT
public:
    explicit frmPatientList(QWidget* parent = nullptr);

    // Inputs.
    QString ListCaption;
    QString CurrentCaption;  // caption of the check box; empty hides it
    QString PatientRecord;   // the first search text
    QString PatientQuery;    // a statement with the places "#1", "#2" and "#3"

    // Outputs.
    QString ResultCode;
    bool Valid = false;

    // PatientQuery with "#1", "#2" and "#3" replaced, in that order, by the current-
    // registration flag, the search type and the criteria (apostrophes doubled).
    QString spPatientList(const QString& current, const QString& searchType, const QString& criteria) const;

    // Runs the opening steps and waits modally; returns Valid.
    bool Show();
    void RefreshList();
    int ListedRows() const;

    QLabel* lblLabel0 = nullptr;  // title
    QLabel* lblLabel1 = nullptr;  // "Search"
    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QCheckBox* chkCurrent = nullptr;
    QGroupBox* fraList = nullptr;
    QTableView* grdTable = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void select();
    void layOut();

    suite::ListModel* model_ = nullptr;
};
