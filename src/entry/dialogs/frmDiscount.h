#pragma once

// "Cash and Card Discount": the pharmacy discount amount of one patient. Opening it reads the
// amount on file; SAVE stores the amount typed, under the patient's ID number, with the
// cashier's employee code.
//
// One dialog serves the whole run (Instance()); its inputs stay from one use to the next.
// The OR window (F11) sets IDNum, PxName and AccountNum and calls Show(), which returns when
// the dialog closes; the main window's toolbar calls ShowModeless() without setting anything,
// so the dialog shows the patient of its last use (or nobody).

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class frmDiscount : public QDialog {
    Q_OBJECT
public:
    explicit frmDiscount(QWidget* parent = nullptr);

    // The one dialog of the run, created on first use.
    static frmDiscount& Instance();

    // Inputs, set by the opener.
    QString IDNum;       // patient ID number: key of the look-up, shown
    QString PxName;      // patient name, shown
    QString AccountNum;  // company account; kept, not used
    QString Hospnum;     // hospital number; kept, not used

    // Loads the dialog (amount on file, patient) and shows it modally; returns when it closes.
    // A database failure of the look-up is shown and the dialog does not open.
    void Show();
    // The same, shown as an ordinary window beside the others; returns at once.
    void ShowModeless();

    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtPxName = nullptr;
    QLineEdit* txtAmount = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    bool load();
    void cmdSave_Click();
};
