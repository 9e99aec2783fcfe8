#pragma once

// "Financial User Settings": the rights an employee holds in one financial module (cashier,
// billing or receivables), one tab page per module over one array of 47 check boxes. The
// opener sets FormType ("CASHIER", "BILLING" or "VEXA") before the window is shown; only that
// module's page can be used. The cashier types an employee ID or the first letters of a last
// name and presses Enter (or "..."); the first employee found is loaded, its rights row
// ticks the page's boxes, and OK saves the 35 flags of the page for that employee.
//
// The save goes to the employee whose ID the box holds, the one that was loaded. When the box
// was typed over after the search (and names someone else, not searched), OK asks whether the
// ticks on the page are to be saved for the ID in the box; No saves nothing.
// When the saved employee is the logged-in user, ApplyMenuRights is called with the user's
// employee code and the cashier form type "1", so the main window follows the user's
// cashier rights at once; the main window sets it, since the menu rules are its own.

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmUserSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmUserSettings(QWidget* parent = nullptr);

    // The module to edit; compared without regard to case. Set before the window is shown.
    QString FormType;
    // Re-applies the main window's guarded commands from a rights row (user ID, form type).
    std::function<void(const QString& userId, const QString& formType)> ApplyMenuRights;

    // Opens the one modeless window for the module (an open one is brought to the front);
    // it deletes itself when closed.
    static frmUserSettings* ShowModeless(QWidget* parent, const QString& formType,
                                         std::function<void(const QString&, const QString&)> applyMenuRights);

    QGroupBox* fraUserInfo = nullptr;
    std::array<QLineEdit*, 2> txtFileValue{};  // 0 the user ID, 1 the employee's name
    QPushButton* cmdHeld = nullptr;
    QTabWidget* tabSettings = nullptr;
    std::array<QCheckBox*, 47> chkCashier{};
    std::array<QPushButton*, 6> optOptions{};  // OK and Cancel: 0/1 BILLING, 2/3 CASHIER, 4/5 VEXA
    QLabel* lblInstructions = nullptr;

    // The employee whose rights are on the page ("" when none is loaded).
    const QString& LoadedUserID() const { return loadedUserId_; }

    // The search (Enter in the user ID box, or "...").
    void cmdHeld_Click();
    // OK or Cancel of a page.
    void optOptions_Click(int index);
    // Sends the save command of the employee given; true when it ran without error.
    bool SaveUserSettings(const QString& userId, const std::array<int, 35>& flags, const QString& formType);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void EnableSettingsTab(bool enabled);
    void LoadUserSettings(const QString& userId);
    void UserBoxChanged();
    void CheckAllToggled(int page, bool checked);
    void Save(int page);
    // The employee OK saves: the loaded one while the ID box still names it; otherwise the ID
    // in the box once the cashier says so, or "" (nothing saved).
    QString UserToSave();

    QString loadedUserId_;
    bool loaded_ = false;
};
