#pragma once

// "Credit Card Report": runs one of four preparations of the card payments (the daily run
// for a period, date basis and card; a new batch as preview or final; the reprint of an
// earlier batch), then opens "ReportCreditCardTrans.rpt" with its two subreports, offers a
// spreadsheet copy in the user's documents folder and previews the report. A failing step is
// shown and the window stays; a failed export is reported and the report is still shown.

#include "platform/ui/ControlArray.h"

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmCCReport : public QDialog {
    Q_OBJECT
public:
    explicit frmCCReport(QWidget* parent = nullptr);

    // The from-date of the last daily run as "MM/dd/yyyy"; Cancel empties it.
    QString SelectedDate() const { return selectedDate_; }
    // Where the spreadsheet copy goes (the user's documents folder unless changed).
    QString ExportFolder;

    QRadioButton* optDaily = nullptr;
    QRadioButton* optPreview = nullptr;
    QRadioButton* optBatch = nullptr;
    QRadioButton* optFinal = nullptr;
    QRadioButton* Option1 = nullptr;        // Transaction Date
    QRadioButton* optCollection = nullptr;  // Collection Date
    ui::ControlArray<QDateEdit> dtpReportDate;  // 0 from, 1 to
    QLineEdit* txtCardID = nullptr;
    QLineEdit* txtCardName = nullptr;
    QLineEdit* txtBatch = nullptr;
    QLineEdit* txtReportDate = nullptr;
    QPushButton* cmdBatch = nullptr;
    QLineEdit* txtPrintDate = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LookUpCard();
    bool ValidateBatch();
    void BrowseBatch();
    void View();
    bool ShowCreditCardReport();

    QString selectedDate_;
};
