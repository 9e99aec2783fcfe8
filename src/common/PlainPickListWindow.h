#pragma once

// What the pick lists with a plain title (frmSearchByHospitalNo, frmSearchCompany) share: the
// title, the hospital's name, the upper-case search box with Select and Cancel beside it, and
// the outputs. The window adds its list under the search row, fills it and picks the row.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class PlainPickListWindow : public QDialog {
    Q_OBJECT
public:
    // Outputs, meaningful only when Valid is true after the opening that just ended.
    QString ResultCode;
    bool Valid = false;

    // Controls, with the system's names.
    QLabel* lblTitle = nullptr;
    QLabel* lblSTitle = nullptr;  // the shadow of the title, hidden: the caption shows once
    QLabel* lblHospital = nullptr;
    QLineEdit* txtSearchStr = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    // Builds the shared controls; the search box's keys go to the window's eventFilter.
    PlainPickListWindow(const QString& name, QWidget* parent);

    // The window's column: title, hospital and search row so far.
    QVBoxLayout* column() const { return column_; }

    // Select (the button): hands back the chosen row, if any, and closes.
    virtual void select() = 0;

private:
    QVBoxLayout* column_ = nullptr;
};
