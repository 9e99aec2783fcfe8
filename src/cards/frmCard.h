#pragma once

// "Card Build File": the credit-card types (ID, name, active or inactive, exempt from
// withholding tax), listed by Billing..sp_Billing_LoadCard and saved by
// Billing..sp_Billing_SaveCard on the user component's connection.
//
// A clicked row brings its exemption into the box with its ID, name and status, so an edit
// keeps the flag the type has; a name must be given and must not be another type's; an
// apostrophe, typed or pasted, becomes a backquote; a stored type is saved under its ID as
// stored ("01").

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class XPButton;

class frmCard : public QDialog {
    Q_OBJECT
public:
    explicit frmCard(QWidget* parent = nullptr);

    QTableWidget* grdCard = nullptr;
    QLineEdit* txtCardID = nullptr;
    QLineEdit* txtCardName = nullptr;
    QCheckBox* chkVat = nullptr;
    QGroupBox* fraStatus = nullptr;
    QRadioButton* optActive = nullptr;
    QRadioButton* optInActive = nullptr;
    XPButton* cmdAdd = nullptr;
    XPButton* cmdEdit = nullptr;
    XPButton* cmdSave = nullptr;
    XPButton* cmdCancel = nullptr;
    XPButton* cmdClose = nullptr;

    void InitGrid();
    void LoadCard();
    void ClearData();
    void grdCard_Click(int row);
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

private:
    void SetButtons(bool add, bool edit, bool save, bool cancel);
};
