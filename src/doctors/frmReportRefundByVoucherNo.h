#pragma once

// "Print Doctors Refund Form": a range of voucher numbers, the case type, and preview or
// direct print with the number of copies (1 to 99). The range must be two voucher numbers,
// the start not after the end. Cancel leaves both numbers empty.

#include "platform/ui/ControlArray.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmReportRefundByVoucherNo : public QDialog {
    Q_OBJECT
public:
    // Both number boxes start at endNumber.
    explicit frmReportRefundByVoucherNo(const QString& endNumber, QWidget* parent = nullptr);

    QString StartNumber;
    QString EndNumber;
    QString CaseType;  // "P" or "H"
    bool PrintDirect = false;
    short NoOfCopies = 0;

    QLineEdit* txtStartNumber = nullptr;
    QLineEdit* txtEndNumber = nullptr;
    ui::ControlArray<QRadioButton> OptionCase;  // 0 Private Case, 1 House Case
    QCheckBox* chkDirectPrint = nullptr;
    QLineEdit* txtNoOfCopies = nullptr;
    QLabel* LblNoOfCopies = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void reject() override;

private:
    void View();
};
