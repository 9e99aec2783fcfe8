/*
 * Moves one employee's rights between a database row and the check boxes of one tab page. The
 * state turns on loadedUserId_: a search that finds someone sets it, and a save, a failed load or
 * a blank ID box empties it. The path is cmdHeld_Click, then EnableSettingsTab to unlock and wipe
 * the page, LoadUserSettings to tick it, and Save to turn the ticks back into flags. Box numbers,
 * button numbers, column names and SQL come from UserRightsLayout. Text set by code passes through
 * UserBoxChanged just as typing does, so the order of the calls matters.
 */
#include "shell/dialogs/frmUserSettings.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "shell/dialogs/UserRightsLayout.h"
#include "session/Session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Every statement of the window runs on the user component's connection.
db::Connection SettingsUserConnection() {
    // Before a log-in there is no CurrentUser, and the shared session connection is used instead.
    return session::Current().CurrentUser ? session::Current().CurrentUser->SQLConnection() : session::Current().Db;
}

const QString kFlatButtonStyle = QStringLiteral(
    "QPushButton { border: 1px solid #8aa2c4; border-radius: 4px; background: #eef3fa; padding: 4px 16px;"
    " min-width: 64px; }"
    "QPushButton:hover { background: #dce6f4; border-color: #1f3b63; }"
    "QPushButton:pressed { background: #c5d4ea; }"
    "QPushButton:focus { border: 2px solid #1f3b63; }"
    "QPushButton:disabled { color: #8a8a8a; border-color: #c8c8c8; background: #f4f4f4; }");

void ShowDbError(const db::DbError& e) { ui::DbErrorBox(e, QString(), QStringLiteral("Warning!")); }

}  // namespace

// Builds the pages of all modules at once; which one can be used is settled later by Form_Load,
// because FormType is not known yet here.
frmUserSettings::frmUserSettings(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmUserSettings"));
    setWindowTitle(QStringLiteral("Financial User Settings"));

    fraUserInfo = new QGroupBox(QStringLiteral(" USER INFO "), this);
    txtFileValue[0] = new QLineEdit(fraUserInfo);
    txtFileValue[0]->setObjectName(QStringLiteral("txtFileValue0"));
    txtFileValue[1] = new QLineEdit(fraUserInfo);
    txtFileValue[1]->setObjectName(QStringLiteral("txtFileValue1"));
    txtFileValue[1]->setReadOnly(true);
    cmdHeld = new QPushButton(QStringLiteral("..."), fraUserInfo);
    cmdHeld->setObjectName(QStringLiteral("cmdHeld"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // would then click one of them. Enter is handled by eventFilter instead.
    cmdHeld->setAutoDefault(false);
    cmdHeld->setFixedWidth(32);
    auto* userRow = new QHBoxLayout(fraUserInfo);
    userRow->addWidget(new QLabel(QStringLiteral(" User ID"), fraUserInfo));
    userRow->addWidget(txtFileValue[0]);
    userRow->addWidget(cmdHeld);
    userRow->addWidget(txtFileValue[1], 1);

    tabSettings = new QTabWidget(this);
    tabSettings->setObjectName(QStringLiteral("tabSettings"));
    for (int page = 0; page < UserRightsLayout::kPageCount; ++page) {
        auto* tab = new QWidget(tabSettings);
        auto* grid = new QGridLayout;
        const int all = UserRightsLayout::CheckAllBox(page);
        chkCashier[all] = new QCheckBox(QStringLiteral("Check All"), tab);
        const std::vector<UserRightsLayout::RightBox>& boxes = UserRightsLayout::RightBoxes(page);
        // Rounds up, so the left column takes the odd box: 15 boxes give 8 rows, box 7 goes to row
        // 7 of column 0 and box 8 to row 0 of column 1.
        const int perColumn = int(boxes.size() + 1) / 2;
        for (int i = 0; i < int(boxes.size()); ++i) {
            const UserRightsLayout::RightBox& b = boxes[i];
            chkCashier[b.Box] = new QCheckBox(QLatin1String(b.Caption), tab);
            grid->addWidget(chkCashier[b.Box], i % perColumn, i / perColumn);
        }
        const int ok = UserRightsLayout::OkButton(page);
        optOptions[ok] = new QPushButton(QStringLiteral("&OK    "), tab);
        // Cancel has the number right after its page's OK; the loop below and optOptions_Click
        // rely on that pairing.
        optOptions[ok + 1] = new QPushButton(QStringLiteral("&Cancel"), tab);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        for (int b : {ok, ok + 1}) {
            optOptions[b]->setFlat(true);
            // Flat, yet plainly a button inside the page: a thin frame on a light face, darker
            // under the pointer and while pressed, a heavier frame with the focus.
            optOptions[b]->setStyleSheet(kFlatButtonStyle);
            optOptions[b]->setAutoDefault(false);
            buttons->addWidget(optOptions[b]);
        }
        auto* column = new QVBoxLayout(tab);
        column->addWidget(chkCashier[all]);
        column->addLayout(grid);
        column->addStretch();
        column->addLayout(buttons);
        tabSettings->addTab(tab, UserRightsLayout::PageCaption(page));
        // toggled fires for changes made by code as well as by the mouse, so unticking this box in
        // Save also clears the boxes of its range.
        connect(chkCashier[all], &QCheckBox::toggled, this,
                [this, page](bool checked) { CheckAllToggled(page, checked); });
    }
    // Runs after the page loop because each of the numbered slots must hold a box by now; a number
    // that no page supplies would leave a null pointer here.
    for (int i = 0; i < UserRightsLayout::kBoxCount; ++i)
        chkCashier[i]->setObjectName(QStringLiteral("chkCashier%1").arg(i));
    for (int i = 0; i < int(optOptions.size()); ++i) {
        optOptions[i]->setObjectName(QStringLiteral("optOptions%1").arg(i));
        connect(optOptions[i], &QPushButton::clicked, this, [this, i] { optOptions_Click(i); });
    }

    lblInstructions = new QLabel(
        QStringLiteral("Select the desired options by clicking on the Check Box then Click OK or Press "
                       "Alt + O to save changes otherwise Click Cancel or Press Alt + C to Close Form."),
        this);
    lblInstructions->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraUserInfo);
    layout->addWidget(tabSettings, 1);
    layout->addWidget(lblInstructions);
    setMinimumSize(560, 460);

    txtFileValue[0]->installEventFilter(this);
    txtFileValue[1]->installEventFilter(this);
    connect(cmdHeld, &QPushButton::clicked, this, &frmUserSettings::cmdHeld_Click);
    for (QLineEdit* box : txtFileValue)
        connect(box, &QLineEdit::textChanged, this, [this] { UserBoxChanged(); });
}

// While a window is open, a further call only raises it: the new parent, form type and callback
// are ignored. FormType has to be set before show(), since the first showEvent reads it.
frmUserSettings* frmUserSettings::ShowModeless(
    QWidget* parent, const QString& formType,
    std::function<void(const QString&, const QString&)> applyMenuRights) {
    // The QPointer turns null when the closed window is deleted, and the next call then builds a
    // new one.
    static QPointer<frmUserSettings> open;
    if (!open) {
        open = new frmUserSettings(parent);
        open->setAttribute(Qt::WA_DeleteOnClose);
        open->FormType = formType;
        open->ApplyMenuRights = std::move(applyMenuRights);
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

void frmUserSettings::showEvent(QShowEvent* event) {
    // A dialog can receive several show events in its life; loading again would lock the page and
    // wipe ticks not yet saved.
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    QDialog::showEvent(event);
    txtFileValue[0]->setFocus();
}

void frmUserSettings::Form_Load() {
    for (int page = 0; page < UserRightsLayout::kPageCount; ++page) tabSettings->setTabEnabled(page, false);
    const int page = UserRightsLayout::PageOf(FormType);
    // A form type that matches no page gives a negative number, and then all tabs stay disabled.
    if (page >= 0) {
        tabSettings->setTabEnabled(page, true);
        tabSettings->setCurrentIndex(page);
    }
    EnableSettingsTab(false);
}

// Returning true stops the key here, so the dialog itself never sees Enter from the two text
// boxes.
bool frmUserSettings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtFileValue[0]) {
                cmdHeld_Click();
                return true;
            }
            if (watched == txtFileValue[1]) return true;  // Enter in the name box does nothing
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Unticks the boxes whether it locks or unlocks them, so one employee's ticks cannot carry over to
// the next. It must therefore run before the row is loaded, not after. Cancel is left alone and
// stays usable on a locked page.
void frmUserSettings::EnableSettingsTab(bool enabled) {
    const int page = UserRightsLayout::PageOf(FormType);
    if (page < 0) return;
    chkCashier[UserRightsLayout::CheckAllBox(page)]->setEnabled(enabled);  // keeps its tick
    for (const UserRightsLayout::RightBox& b : UserRightsLayout::RightBoxes(page)) {
        chkCashier[b.Box]->setEnabled(enabled);
        chkCashier[b.Box]->setChecked(false);
    }
    optOptions[UserRightsLayout::OkButton(page)]->setEnabled(enabled);
}

// Acts only on a blank ID box; other typing leaves the ticks and loadedUserId_ in place for
// UserToSave to compare.
void frmUserSettings::UserBoxChanged() {
    if (!txtFileValue[0]->text().trimmed().isEmpty()) return;
    loadedUserId_.clear();
    // Clearing a filled name box fires textChanged and enters this method once more; the second
    // pass finds the box empty, no signal follows, and it ends there.
    txtFileValue[1]->clear();
    EnableSettingsTab(false);
}

// The ID, the name and the found flag are copied out of the recordset first, so that it is closed
// before a message box or the next query opens.
void frmUserSettings::cmdHeld_Click() {
    const QString text = txtFileValue[0]->text();
    if (text.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter Employee ID or First Few Letters of Last Name to Search."),
                   ui::vbInformation, QStringLiteral("Information"));
        txtFileValue[0]->setFocus();
        return;
    }
    QString id;
    QString name;
    bool found = false;
    try {
        db::Recordset rs;
        // The text is sent as typed; trimming served only to test for a blank box.
        rs.Open(UserRightsLayout::SearchCommand(UserRightsLayout::DepartmentCode(FormType), text),
                SettingsUserConnection());
        if (!rs.Eof()) {
            found = true;
            id = rs.Text(QStringLiteral("EmployeeID"));
            name = rs.Text(QStringLiteral("EmployeeName"));
        }
        rs.Close();
    } catch (const db::DbError& e) {
        ShowDbError(e);
        txtFileValue[0]->setFocus();
        return;
    }
    if (!found) {
        ui::MsgBox(QStringLiteral("Employee(s) not found."), ui::vbCritical, QStringLiteral("Message"));
        txtFileValue[0]->clear();
        UserBoxChanged();  // also when the box held blanks only
        txtFileValue[0]->setFocus();
        return;
    }
    txtFileValue[0]->setText(id);
    txtFileValue[1]->setText(name);
    // Must stand between the search and LoadUserSettings: it unticks the page, and would erase the
    // loaded rights if it came last.
    EnableSettingsTab(true);
    LoadUserSettings(id);
}

void frmUserSettings::LoadUserSettings(const QString& userId) {
    // Set before the row is read, so an employee without a rights row still counts as loaded: the
    // page stays unticked and OK can save it.
    loadedUserId_ = userId;
    const int page = UserRightsLayout::PageOf(FormType);
    if (page < 0) return;
    try {
        db::Recordset rs;
        rs.Open(UserRightsLayout::LoadStatement(userId, UserRightsLayout::FormTypeCode(page)), SettingsUserConnection());
        if (!rs.Eof()) {
            for (const UserRightsLayout::RightBox& b : UserRightsLayout::RightBoxes(page))
                chkCashier[b.Box]->setChecked(rs.Bool(QLatin1String(b.Column)));
        }
        rs.Close();
    } catch (const db::DbError& e) {
        // Nothing half-loaded is left to be saved over the row.
        ShowDbError(e);
        txtFileValue[0]->clear();
        // clear() sends no signal when the box is already empty, so the reset is also called
        // outright.
        UserBoxChanged();
        txtFileValue[0]->setFocus();
    }
}

// Works one way only: unticking a single right leaves "Check All" as it is.
void frmUserSettings::CheckAllToggled(int page, bool checked) {
    for (int box : UserRightsLayout::CheckAllRange(page)) chkCashier[box]->setChecked(checked);
}

// By the numbering in use, 2 is the CASHIER page's OK and saves that page, while 3 matches no OK
// button and falls through to close().
void frmUserSettings::optOptions_Click(int index) {
    for (int page = 0; page < UserRightsLayout::kPageCount; ++page) {
        if (index == UserRightsLayout::OkButton(page)) {
            Save(page);
            return;
        }
    }
    close();  // any Cancel: nothing is saved
}

bool frmUserSettings::SaveUserSettings(const QString& userId, const std::array<int, 35>& flags,
                                       const QString& formType) {
    if (userId.isEmpty()) return false;
    try {
        db::Connection connection = SettingsUserConnection();
        connection.Execute(UserRightsLayout::SaveCommand(userId, flags, formType));
    } catch (const db::DbError& e) {
        ShowDbError(e);
        return false;
    }
    return true;
}

// The typed ID cannot be blank here, because a blank box has already emptied loadedUserId_ and
// Save returned. With "e123" loaded, "E123 " in the box counts as the same employee and "e123" is
// returned.
QString frmUserSettings::UserToSave() {
    const QString typed = txtFileValue[0]->text().trimmed();
    if (typed.compare(loadedUserId_, Qt::CaseInsensitive) == 0) return loadedUserId_;
    // The ID box was typed over after the search: the ticks on the page are the loaded
    // employee's. Saved for the ID in the box (the box says whose row is saved) only when the
    // cashier says so.
    const QString question =
        QStringLiteral("The rights on the page were loaded for %1 (%2), but the User ID box now reads %3.\n\n"
                       "Save these rights for %3?")
            .arg(loadedUserId_, txtFileValue[1]->text(), typed);
    // No is the default button, so Enter pressed without reading saves nothing.
    if (ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("Message")) ==
        ui::vbYes)
        return typed;
    txtFileValue[0]->setFocus();
    txtFileValue[0]->selectAll();
    return QString();
}

void frmUserSettings::Save(int page) {
    if (loadedUserId_.isEmpty()) return;
    const QString userId = UserToSave();
    if (userId.isEmpty()) return;
    const std::array<int, 35> flags =
        UserRightsLayout::Flags(page, [this](int box) { return chkCashier[box]->isChecked(); });
    // After a failed save the ticks and the loaded employee stay, so OK can be pressed again.
    if (!SaveUserSettings(userId, flags, UserRightsLayout::FormTypeCode(page))) return;

    ui::MsgBox(UserRightsLayout::SavedMessage(page), ui::vbInformation, QStringLiteral("Message"));
    const QString self = session::Current().CurrentUser ? session::Current().CurrentUser->EmployeeCode() : QString();
    if (!self.isEmpty() && userId.compare(self, Qt::CaseInsensitive) == 0 && ApplyMenuRights) {
        // The main window's commands follow the cashier row, whichever page was saved.
        ApplyMenuRights(self, QStringLiteral("1"));
    }
    // Clearing the ID already empties loadedUserId_ and locks the page through UserBoxChanged;
    // userId is a copy and is not needed after this point.
    txtFileValue[0]->clear();
    txtFileValue[1]->clear();
    // EnableSettingsTab does not touch this box, so it is unticked separately for the next
    // employee.
    chkCashier[UserRightsLayout::CheckAllBox(page)]->setChecked(false);
    EnableSettingsTab(false);
    loadedUserId_.clear();
    txtFileValue[0]->setFocus();
}
