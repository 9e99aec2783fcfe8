#pragma once

// The refund summaries' dialog: a range of refund dates (the end not before the start) and
// all cases, private or house cases. Cancel leaves the start date empty.

#include "platform/ui/ControlArray.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QRadioButton;

class frmReportDateRefundSummary : public QDialog {
    Q_OBJECT
public:
    explicit frmReportDateRefundSummary(QWidget* parent = nullptr);

    QString StartDate;
    QString EndDate;
    QString CaseType;  // "" all, "P" or "H"

    ui::ControlArray<QDateEdit> dtpReportDate;
    ui::ControlArray<QRadioButton> optReportOption;  // 0 All Case, 1 Private Case, 2 House Case
    QPushButton* cmdView = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void reject() override;

private:
    void View();
};
