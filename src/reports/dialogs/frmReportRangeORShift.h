#pragma once

// The OR-range dialog: the first and last receipt number of the VAT and of the non-VAT
// series, all encoders or one, all shifts or one. Cancel empties the four bounds and the
// collector; the shift results keep their values.

#include "reports/dialogs/ReportDialogSupport.h"

#include <array>

class QRadioButton;

class frmReportRangeORShift : public reportdialogs::ReportDialog {
    Q_OBJECT
public:
    struct Results {
        QString SelectedStartORVat;
        QString SelectedEndORVat;
        QString SelectedStartORNonVat;
        QString SelectedEndORNonVat;
        QString SelectedCollector;
        QString Shift;
        QString ShiftName;
    };
    static Results& Result();

    explicit frmReportRangeORShift(const ReportInputs& inputs, QWidget* parent = nullptr);

    QLineEdit* txtStartORVat = nullptr;
    QLineEdit* txtEndORVat = nullptr;
    QLineEdit* txtStartORNonVat = nullptr;
    QLineEdit* txtEndORNonVat = nullptr;
    std::array<QRadioButton*, 2> optReportOption{};
    QLineEdit* txtCollectorID = nullptr;
    QLineEdit* txtCollectorName = nullptr;
    std::array<QRadioButton*, 2> optShift{};
    QComboBox* cmbShift = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool CanView() override;
    void View() override;
    void Cancel() override;

private:
    std::vector<QString> shiftCodes_;
};
