#pragma once

// "Daily Summary": the daily cashier's report of one day. The cashier types the beginning
// balance, the card amounts and the amount for deposit; Show reads the day's in-patient
// collection and previews "CashierReport.rpt" with its parameters set by name. At the site
// "AZU" the deposit is not asked and the card boxes read "Credit Card" and "Check Payments".
// frmDailySummary_ZEB is the window of the site "ZEB".

#include "platform/ui/ControlArray.h"
#include "reports/windows/CashierAmounts.h"
#include "session/Site.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class frmDailySummary : public QDialog {
    Q_OBJECT
public:
    explicit frmDailySummary(QWidget* parent = nullptr);

    QDateEdit* dtReportDate = nullptr;
    QLineEdit* mskBalance = nullptr;
    QLineEdit* mskUncollectedCC = nullptr;
    QLineEdit* mskCollectedCC = nullptr;
    QLineEdit* mskDeposit = nullptr;
    QLineEdit* txtEncoder = nullptr;
    ui::ControlArray<QLabel> lblBalance;
    ui::ControlArray<QPushButton> cmdReport;  // 0 Show, 1 Exit

    // The in-patient command for a date: Billing..sp_Cash_DailyInpatient 'mm/dd/yyyy'.
    static QString DailyInpatientCommand(const QDate& date);

private:
    void Show();
    void PrintCashierReport();
    reportwin::CashierAmountBoxes amounts_;
};

// The menu command's choice between the two windows by site: "ZEB" has its own
// (frmDailySummary_ZEB, modeless); every other site frmDailySummary, modal.
bool HasOwnDailySummary(const session::Site& site);
// Shows frmDailySummary modally.
void ShowDailyCashReportSummary(QWidget* parent);
