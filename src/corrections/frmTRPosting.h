#pragma once

// "TR Posting": one temporary receipt (PR) turned into an official receipt (OR). The PR number
// is checked when the focus leaves its box: a PR not on file, cancelled or already posted is
// refused (and whatever was shown before is cleared); an open one is shown with its payor,
// report date and lines (a loaded slip's line as its items, each under its department), and
// the next free number of the cashier's OR series is proposed. "&Post TR" asks the cashier,
// refuses a PR without lines, and posts the PR by its number in one transaction on the
// window's own connection (TRPosting: the PR's own lines, read there, whatever is listed); after the commit the series counter moves on, the
// OR is printed through the receipt print job and the window closes (accepted), so the main
// window brings the OR entry window back. A failure is shown and leaves the PR open.

#include "corrections/ReceiptLines.h"

#include "platform/ui/ControlArray.h"

#include "corrections/CorrectionRules.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class frmTRPosting : public QDialog {
    Q_OBJECT
public:
    explicit frmTRPosting(QWidget* parent = nullptr);

    // The PR check of the number box; false keeps the focus there.
    bool txtPRNumber_Validate();
    void cmdCancel_Click(int index);

    // The PR shown ("" when none), its lines and its patient type.
    const QString& Loaded() const { return loaded_; }
    const corrections::ReceiptLines& Lines() const { return lines_; }
    const QString& PatientType() const { return patientType_; }
    const QString& PatientID() const { return idNum_; }

    QGroupBox* fraInformation = nullptr;
    QLineEdit* txtPRNumber = nullptr;
    QLineEdit* txtReceivedFrom = nullptr;
    QLineEdit* txtCutOffDate = nullptr;
    QLineEdit* txtORNumber = nullptr;
    QGroupBox* fraDetails = nullptr;
    QTableWidget* grdDetails = nullptr;
    ui::ControlArray<QPushButton> cmdCancel;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ClearLoaded();
    void PrintPosted(const QString& orNumber);

    QString loaded_;
    // A posting whose commit failed, until its read-back answers, with the OR it posted to.
    corrections::CorrectionReadBack readBack_{QStringLiteral("TRPosting")};
    QString readBackOR_;
    corrections::ReceiptLines lines_;
    QString idNum_;
    QString patientType_;
};
