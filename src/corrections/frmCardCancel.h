#pragma once

// "Card Transaction Maintenance": a card transaction ("CC" number) cancelled or adjusted. The
// number is checked when the focus leaves its box: not on file and already cancelled are
// refused (the display cleared, both buttons disabled); a transaction found shows its date,
// payor, card and lines. Cancel and Adjust ask for the reason, the "S" right, the cashier's
// word and a supervisor's access code, then post the transaction loaded in one transaction on
// the window's own connection, say so after the commit and close the window.

#include "corrections/CorrectionRules.h"

#include "platform/ui/ControlArray.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class frmCardCancel : public QDialog {
    Q_OBJECT
public:
    frmCardCancel(corrections::CorrectionServices services, QWidget* parent = nullptr);

    // The check of the number box; false keeps the focus there.
    bool txtSearch_Validate();
    void ShowReceiptDetails(const QString& number);
    void cmdCancel_Click(int index);
    // The number of the transaction loaded ("" when none).
    const QString& Loaded() const { return loaded_; }

    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtCutOffDate = nullptr;
    QLineEdit* txtReceivedFrom = nullptr;
    QLineEdit* txtCardType = nullptr;
    QGroupBox* fraReceiptDetails = nullptr;
    QTreeWidget* lvwDetails = nullptr;
    QLineEdit* txtReason = nullptr;
    ui::ControlArray<QPushButton> cmdCancel;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ClearDisplay();

    corrections::CorrectionServices services_;
    QString loaded_;
    // A posting whose commit failed, until its read-back answers.
    corrections::CorrectionReadBack readBack_{QStringLiteral("CardCancel")};
};
