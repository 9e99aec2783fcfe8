#pragma once

// "Patient's Company Account": the company accounts one admission is charged to, from which
// the cashier selects one. The entry windows' patient-account loaders use it when a patient
// has more than one company account:
//
//     frmPatientsAccount& dialog = frmPatientsAccount::Instance();
//     dialog.AdmissionNum = id.trimmed();
//     dialog.Show();
//     account = dialog.AccountNum;   // "" when the cashier closed it without SELECT
//
// The list opens with the focus and its first row current; the cashier moves along it with the
// arrow keys and takes a row with Enter (or Tab to SELECT and Space or Enter); Esc closes it
// without a choice.
//
// Every showing starts without an account, so a dialog closed without a choice never hands
// on the account chosen for the patient before.

#include <QDialog>
#include <QString>

class ctlGrid;
class QPushButton;

class frmPatientsAccount : public QDialog {
    Q_OBJECT
public:
    explicit frmPatientsAccount(QWidget* parent = nullptr);

    // The one dialog of the run, created on first use.
    static frmPatientsAccount& Instance();

    QString AdmissionNum;  // in: the admission whose accounts are listed
    QString AccountNum;    // out: the account selected; "" when none was

    // Clears AccountNum, lists the accounts of AdmissionNum and shows the dialog modally.
    void Show();
    // The one dialog shown for the admission (trimmed); the account selected, "" for none.
    static QString PickFor(const QString& admission);

    ctlGrid* grdCompanyAccount = nullptr;
    QPushButton* cmdSelect = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdSelect_Click();
    // The list's own keys: the arrows, Page Up/Down, Home and End move the current row, Enter
    // selects it, Tab goes on to SELECT. True when the key was taken.
    bool ListKey(int key, Qt::KeyboardModifiers modifiers);
};
