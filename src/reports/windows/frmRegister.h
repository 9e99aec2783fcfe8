#pragma once

// "Daily Register": the cashier's daily cash register of one report date, collector and
// shift. It shows the day's printed and manual totals with their receipt ranges and the
// split into cash, checks and cards, as the database sums them; the cashier completes the
// deposits, dollars, other items, undeposited collections and revolving fund, and
// "Save & Print" stores the register and previews "DailyRegisterReport.rpt". A register
// stored earlier for the same key is offered for editing.
//
// One modeless instance serves the program: opening it again for another date, collector or
// shift loads that register's figures in the open window (figures are never saved under a
// key they were not loaded for).

#include "platform/ui/ControlArray.h"
#include "reports/windows/CashRegister.h"

#include <QVariantMap>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class frmRegister : public QWidget {
    Q_OBJECT
public:
    explicit frmRegister(QWidget* parent = nullptr);
    ~frmRegister() override;

    // The menu command's step after the date and shift dialog: takes the shared instance
    // (created on first use), gives it the key and shows it; an open window with another key
    // reloads its figures for the new one, with the same key it is only brought forward.
    static frmRegister* ShowFor(const QString& reportDate, const QString& userID, const QString& shift,
                                QWidget* parent = nullptr);
    // The menu command "Cash Register Summary": the date and shift dialog, then, unless it
    // was cancelled, ShowFor with its date, collector and shift.
    static void RunCashRegisterSummary(QWidget* parent);
    // The shared instance while it is open, else null.
    static frmRegister* Instance();

    const reportwin::RegisterKey& Key() const { return key_; }
    // Sets the key and loads the register for it (the window's load step).
    void LoadFor(const reportwin::RegisterKey& key);

    // The texts of the 25 boxes.
    reportwin::RegisterBoxes Boxes() const;

    ui::ControlArray<QLineEdit> txtAmount;
    ui::ControlArray<QLabel> Label1;  // 0 printed, 1 manual: caption and receipt range (tag)
    QPushButton* cmdRecompute = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

    // The receipt ranges kept as the labels' tags.
    QString PrintedRange() const;
    QString ManualRange() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ResetToDesign();
    bool LoadRegisterSummary();
    void FillFromStored(const QVariantMap& row);
    void Recompute();
    void Save();
    void OnEnter(int index);
    void SetBox(int index, double value, const QString& pattern);

    reportwin::RegisterKey key_;
};
