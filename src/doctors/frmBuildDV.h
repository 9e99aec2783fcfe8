#pragma once

// "DOCTOR CODE": each doctor's code at the bank (used in the bank upload of doctors'
// payments) and withholding rate. The List tab finds a doctor as the name is typed and sorts
// by name or code (a column heading sorts by that column, each click reversing); the Edit tab
// changes the two values of the doctor chosen. A bank code is one doctor's only (an empty code
// is allowed); the rate is a number from 0 to 100 with decimals. Cancel asks before dropping
// changes.

#include "platform/db/Connection.h"
#include "platform/ui/ControlArray.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

class frmBuildDV : public QWidget {
    Q_OBJECT
public:
    explicit frmBuildDV(QWidget* parent = nullptr);

    QTabWidget* tabAcct = nullptr;
    ui::ControlArray<QPushButton> cmdOption;  // 0 Close
    QGroupBox* fraSorting = nullptr;
    ui::ControlArray<QRadioButton> optSort;   // 0 Code, 1 Desc
    QLineEdit* txtSearch = nullptr;
    QTreeWidget* lvwList = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtDoctorCode = nullptr;
    QLineEdit* txtRate = nullptr;
    QPushButton* cmdOpt0 = nullptr;  // Save
    QPushButton* cmdOpt1 = nullptr;  // Cancel

    bool Changed() const { return changed_; }
    void LoadDoctorList();
    // Selects the doctor of that ID in the list (for the tests and the search).
    bool SelectDoctor(const QString& doctorID);
    // "&Save" and "&Cancel" of the Edit tab.
    void Save();
    void Cancel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TabChanged(int index);
    bool LoadDoctorDetails(const QString& doctorID);
    void Find(const QString& text);
    void SortBy(int column, bool toggle);

    db::Connection connection_;
    bool changed_ = false;
    bool loaded_ = false;  // a doctor is in the Edit tab
    int sortColumn_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
