#pragma once

// "Petty Cash Entry": a petty-cash refund voucher. The cashier chooses the payee type, finds
// the payee (in-patient, out-patient, employee or doctor through the search components, or
// types a description for others), types the petty-cash number, enters the lines (revenue
// from the revenue list, item validated against it, debit and credit) in the grid through its
// floating edit box, the commission and withholding tax, and saves.
//
// The save is one transaction on the window's own connection (pettycash::Save): the number is
// checked there too, the lines' codes and amounts must have been checked, the gross must be
// above zero and the net not below it, and the header keeps the four amounts. Leaving the
// payee-type box clears the entry only when the type changes, after asking when lines exist;
// a found payee's fields are locked, the doctor's too; the edit box's text stays in its cell
// whenever it loses the focus.

#include "cards/PettyCash.h"

#include <QDialog>
#include <QString>

#include <array>
#include <memory>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTableWidget;
class XPButton;
class clsRevenue;
namespace suite { class CodeSearch; class PatientSearch; }

class frmPettyCashEntry : public QDialog {
    Q_OBJECT
public:
    // The search components: the program's own when null.
    explicit frmPettyCashEntry(QWidget* parent = nullptr, suite::PatientSearch* patients = nullptr,
                               suite::CodeSearch* codes = nullptr);
    ~frmPettyCashEntry() override;

    QString PayeeType;

    std::array<QLabel*, 14> lblPCode{};
    QComboBox* cmbPaymentType = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtHospNum = nullptr;
    QLineEdit* txtPatientName = nullptr;
    QLineEdit* txtConfinement = nullptr;
    QLineEdit* txtORNumber = nullptr;
    QLineEdit* txtCheckNumber = nullptr;
    QLineEdit* txtCreditCard = nullptr;
    QLineEdit* txtBank = nullptr;
    QLineEdit* txtPaymentFor = nullptr;
    QLineEdit* txtAmountEntered = nullptr;
    QLineEdit* txtCommission = nullptr;
    QLineEdit* txtWTax = nullptr;
    QLineEdit* txtNetAmount = nullptr;
    QLabel* lblHelpTip = nullptr;
    QGroupBox* fraDetails = nullptr;
    QTableWidget* grdEntry = nullptr;
    QLineEdit* txtEntry = nullptr;
    XPButton* cmdExit = nullptr;
    XPButton* cmdIgnore = nullptr;
    XPButton* cmdSave = nullptr;
    XPButton* cmdSavePrint = nullptr;

    void Text_Color(QLineEdit* box, bool active);
    bool Search_Inpatient();
    void Disable_TextBoxes();

    // Leaving the payee-type box.
    void cmbPaymentType_LostFocus();
    // Enter in the ID field: the look-up of the payee type.
    void txtIDNum_Enter();
    // Leaving the name field (for "Others": the description).
    void txtPatientName_LostFocus();
    // Enter in the petty-cash number: true when the number is free (the focus moves on).
    bool txtORNumber_Enter();

    void InitEntryGrid();
    void PlaceCellEditor(int column, int row);
    // A key going down in the edit box (Qt::Key_Return, Key_Tab, Key_Up, Key_Down).
    void txtEntry_KeyDown(int key);
    void RecomputeTotals();
    void ClearEntry();

    // The voucher as the grid and fields hold it.
    pettycash::Voucher CurrentVoucher() const;
    bool ValidateEntry();
    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdExit_Click();

private:
    void SetPayeeType(const QString& type);
    // The layout, the enabled payee boxes and Payment For of `PayeeType`.
    void ShowPayeeLayout();
    // After a save or Ignore: the entry cleared, the layout of the payee type shown, the focus
    // on the payee-type box.
    void StartNextEntry();
    // Something typed that closing the window would lose.
    bool HasEntry() const;
    void keyPressEvent(QKeyEvent* event) override;
    bool LookUpOutpatient();
    bool LookUpEmployee();
    void EnableDetails(bool on);
    void StoreEditor();            // the edit box's text into its cell
    void ShowCellTip();            // the help tip of the cell being edited
    void RecomputeNet();
    bool HasLines() const;
    QString TypeOfText(const QString& text) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    suite::PatientSearch* patients_ = nullptr;
    suite::CodeSearch* codes_ = nullptr;
    std::unique_ptr<clsRevenue> revenue_;
    int editRow_ = -1, editColumn_ = -1;
    // A line as it was before another revenue was chosen for it (its item and amounts then
    // cleared): the item list left without an item puts it back. Row 0: none kept.
    struct KeptLine {
        int row = 0;
        QStringList texts;       // columns 1 to 7
        QList<bool> checked;     // the same columns' checked marks
    } lineBefore_;
    // A save whose commit failed, until it is read back (kept in the settings store as well).
    entry::PendingSlot unsettled_{QStringLiteral("PettyCash")};
};
