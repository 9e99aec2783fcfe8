#pragma once

// The six simple period pickers: a date, a date range, a quarter, a year, a month, or a month
// with a collector. Each kind is its own dialog (its object name is the dialog's name, e.g.
// "frmSelectQuarter") with its own results, kept until its next View or Cancel. Dates are
// written month first ("MM/dd/yyyy").

#include "reports/dialogs/ReportDialogSupport.h"

class QDateEdit;
class QLabel;

class frmSelectPeriod : public reportdialogs::ReportDialog {
    Q_OBJECT
public:
    enum class Kind { Date, DateRange, Quarter, Year, Month, MonthCollector };

    struct Results {
        QString SelectedDate;
        QString StartDate;
        QString EndDate;
        QString SelectedQuarter;  // "1" to "4"
        QString SelectedCollector;
    };
    static Results& Result(Kind kind);

    // The results View gives for a date (the quarter's entry index 0 to 3 for Quarter).
    static Results Compute(Kind kind, const QDate& date, const QDate& endDate, int quarterIndex,
                           const QString& collector);
    // The quarter (0 to 3) that holds the date.
    static int QuarterOf(const QDate& date);

    frmSelectPeriod(Kind kind, const ReportInputs& inputs, QWidget* parent = nullptr);

    Kind kind() const { return kind_; }

    QDateEdit* dtpReportDate = nullptr;  // the start date of the range picker (dtpStartDate)
    QDateEdit* dtpEndDate = nullptr;     // range picker only
    QComboBox* cboQuarter = nullptr;     // quarter picker only
    QLineEdit* txtCollectorID = nullptr;    // month-and-collector picker only
    QLineEdit* txtCollectorName = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void View() override;
    void Cancel() override;

private:
    Kind kind_;
};
