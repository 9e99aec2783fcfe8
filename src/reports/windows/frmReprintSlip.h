#pragma once

// "Assessment Slip Reprinting": reprints one document by its number, a credit memo
// ("CreditMemo.rpt", ReportType 1) or a cash-assessment slip ("AssessSlip.rpt", any other
// ReportType).

#include "platform/ui/ControlArray.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmReprintSlip : public QDialog {
    Q_OBJECT
public:
    explicit frmReprintSlip(QWidget* parent = nullptr);

    int ReportType = 0;

    QLineEdit* txtRefNum = nullptr;
    ui::ControlArray<QLabel> Label3;  // 0 beside the number, 2 the hint
    QPushButton* cmdView = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void View();
};

// The menu commands: "Reprinting" (credit memo) and "Reprint Assessment Slip".
void ShowCreditMemoReprint(QWidget* parent);
void ShowAssessmentSlipReprint(QWidget* parent);
