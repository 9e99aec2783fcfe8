#pragma once

// "Cash Position Report": the cash position of one report date (forwarded balance, plus the
// day's receipts with their series, less the disbursements by check with their numbers,
// giving the net cash, with notes). It loads what the database holds for the date, lets the
// cashier correct it, stores it and previews "ReportCashPosition.rpt".
//
// The net cash follows every change of the three amounts. The amounts are read by the strict
// amount reader every window shares: one that is no amount is refused ("Invalid entry!") when its box is
// left and again on Save, one beyond 9,999,999,999,999.99 with the reader's message, and a
// net cash beyond that amount is refused on Save (the box then shows none). The save sends the
// net cash computed from the amounts it sends.

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmCashPosition : public QWidget {
    Q_OBJECT
public:
    // reportDate: month first, as the report dialogs give it. Loads the position at once.
    explicit frmCashPosition(const QString& reportDate, QWidget* parent = nullptr);

    const QString& ReportDate() const { return reportDate_; }
    // The save command of the boxes as they stand.
    QString UpdatePositionCommand() const;
    // Net cash from the three amount boxes (a box that is no amount counts as 0); empty when
    // beyond the largest amount.
    void ComputeNetCash();

    QLineEdit* txtBalance = nullptr;
    QLineEdit* txtReceiptSeries = nullptr;
    QLineEdit* txtReceiptAmount = nullptr;
    QPlainTextEdit* txtReceiptNotes = nullptr;
    QLineEdit* txtCheckSeries = nullptr;
    QLineEdit* txtCheckAmount = nullptr;
    QLineEdit* txtNetCash = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LoadPosition();
    bool CheckAmountBox(QLineEdit* box);
    void Save();

    QString reportDate_;
};
