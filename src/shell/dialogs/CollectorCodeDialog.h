#pragma once

// What the collector log-in and the head-cashier dialogs share: a heading, the employee code
// box txtCollectorID with its check, the name box txtCollectorName that the check fills, and
// the buttons cmdProceed and cmdCancel. The check runs when the focus leaves the code box
// (Enter moves it on); a code the collector check does not know empties the name, disables
// cmdProceed and keeps the focus in the code box.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class CollectorCodeDialog : public QDialog {
    Q_OBJECT
public:
    QLabel* lblHeading = nullptr;
    QLineEdit* txtCollectorID = nullptr;
    QLineEdit* txtCollectorName = nullptr;
    QPushButton* cmdProceed = nullptr;
    QPushButton* cmdCancel = nullptr;

    // The check of the code box; true when the code was found (the name box is then filled).
    bool txtCollectorID_Validate();
    void cmdProceed_Click();

protected:
    CollectorCodeDialog(const QString& caption, const QString& heading, const QString& codeLabel,
                        const QString& nameLabel, const QString& notFoundMessage, QWidget* parent);

    // Shows a code and its name as already checked (cmdProceed enabled when the name is known).
    void SetCheckedCode(const QString& code, const QString& name);

    // Runs once the code in the box has passed the check.
    virtual void Proceed(const QString& code) = 0;

private:
    QString notFoundMessage_;
    QString checkedCode_;   // the code the name box belongs to
    bool hasChecked_ = false;
};
