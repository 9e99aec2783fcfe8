#pragma once

// "OR Cancellation": one whole receipt (an official or a temporary receipt) cancelled or
// adjusted. The receipt number is checked when the focus leaves its box: a receipt not on
// file, cancelled or posted is refused (and whatever was loaded before is cleared); one of an
// earlier collection date goes on only for a user with the supervisor setting and a
// supervisor's access code; an open one is loaded with its payor, report date and lines.
// "Cancel &OR" and "&Adjust" run their checks in order (the access code first when the
// hospital asks for it there, the reason, returned items, a lump-sum allocation, a verified
// exam, the "S" right for an OR, the cashier's word, the access code) and post the receipt
// loaded; the success message comes after the commit and the window closes. A failure is
// shown and the window keeps what was typed.

#include "corrections/CorrectionRules.h"
#include "corrections/ReceiptLines.h"

#include "platform/ui/ControlArray.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmORDisplay : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Caller MEMBER Caller)
    Q_PROPERTY(bool CancelMode MEMBER CancelMode)
public:
    frmORDisplay(corrections::CorrectionServices services, QWidget* parent = nullptr);

    // Written by the opener and kept.
    QString Caller;
    bool CancelMode = false;

    // The receipt check of the number box; false keeps the focus there.
    bool txtORNumber_Validate();
    void cmdCancel_Click(int index);

    // The receipt loaded ("" when none) and its lines.
    const QString& Loaded() const { return loaded_; }
    const corrections::ReceiptLines& Lines() const { return lines_; }
    bool SupervisorSetting() const { return supervisorSetting_; }

    QGroupBox* Frame1 = nullptr;
    ui::ControlArray<QLabel> lblLabel;
    QLineEdit* txtORNumber = nullptr;
    QLineEdit* txtReceivedFrom = nullptr;
    QLineEdit* txtCutOffDate = nullptr;
    QGroupBox* Frame2 = nullptr;
    QTableWidget* grdDetails = nullptr;
    QLineEdit* txtReasonForORCancellation = nullptr;
    ui::ControlArray<QPushButton> cmdCancel;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ClearLoaded();
    void LoadReceipt(const QString& number, const QDateTime& cutOff, const QString& payor, const QString& idNum);
    QString AskAccessCode();

    corrections::CorrectionServices services_;
    bool supervisorSetting_ = false;
    QString loaded_;
    QString patientType_;  // of the receipt loaded
    // A posting whose commit failed, until its read-back answers.
    corrections::CorrectionReadBack readBack_{QStringLiteral("ORCancellation")};
    // What the grid lists of the receipt loaded: its items (the exam check reads them).
    corrections::ReceiptLines lines_;
};
