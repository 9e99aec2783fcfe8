#pragma once

// "Official Receipt Report by Range": a range of official-receipt numbers, each the prefix
// "OR" and digits, previewed on "CashierReport_byORRange.rpt". One modeless instance; it
// stays open after a report so that several ranges can be reported in turn.

#include <QWidget>

class QLineEdit;
class QPushButton;

class frmReportByORRange : public QWidget {
    Q_OBJECT
public:
    explicit frmReportByORRange(QWidget* parent = nullptr);

    // Shows the shared instance (created on first use) or brings it forward.
    static frmReportByORRange* ShowShared(QWidget* parent = nullptr);

    // The checks of Generate; true when the range may be reported (a refusal shows its
    // message and puts the focus on the box).
    bool ValidateOrRange();
    // The typed key when it is a digit, Backspace (8) or Enter (13); else 0.
    static int DigitKeyOnly(int keyCode);

    QLineEdit* txtRange1 = nullptr;
    QLineEdit* txtRange2 = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Generate();
    bool leftForModal_ = false;  // the window was left for a modal box
};
