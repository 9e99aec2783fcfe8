#include "platform/ui/MsgBox.h"

#include "platform/ui/AppInfo.h"
#include "platform/ui/ModalDialog.h"
#include "platform/runtime/AfterAnswer.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

ScriptedBoxes* g_script = nullptr;

struct ButtonSet {
    std::vector<int> answers;  // in the order the box shows them
};

ButtonSet buttonsOf(int style) {
    switch (style & 0x0F) {
    case vbOKCancel: return {{vbOK, vbCancel}};
    case vbAbortRetryIgnore: return {{vbAbort, vbRetry, vbIgnore}};
    case vbYesNoCancel: return {{vbYes, vbNo, vbCancel}};
    case vbYesNo: return {{vbYes, vbNo}};
    case vbRetryCancel: return {{vbRetry, vbCancel}};
    default: return {{vbOK}};
    }
}

// The answer of the default button; a default past the last button falls back to the first.
int defaultAnswer(int style) {
    const ButtonSet set = buttonsOf(style);
    std::size_t index = 0;
    if ((style & 0x300) == vbDefaultButton2) index = 1;
    else if ((style & 0x300) == vbDefaultButton3) index = 2;
    if (index >= set.answers.size()) index = 0;
    return set.answers[index];
}

// The answer given when the box is closed without a button (Escape or the close box).
int escapeAnswer(int style) {
    switch (style & 0x0F) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel: return vbCancel;
    case vbOKOnly: return vbOK;
    default: return 0;  // no escape answer: the box stays until a button is pressed
    }
}

QMessageBox::StandardButton standardButton(int answer) {
    switch (answer) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon iconOf(int style) {
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QString titleOrApp(const QString& title) { return title.isEmpty() ? AppTitle() : title; }

// Room the frame takes beside the title: its icon at the left, three buttons at the right.
constexpr int kFrameAllowance = 150;

// A spacer across the box's bottom row holds it at the title's width.
void fitTitle(QWidget& box, const QString& title) {
    auto* spacer = new QSpacerItem(TitleWidth(title), 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(spacer, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
    else if (box.layout())
        box.layout()->addItem(spacer);
    else {
        delete spacer;
        box.setMinimumWidth(TitleWidth(title));
    }
}

}  // namespace

int TitleWidth(const QString& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kFrameAllowance;
}

ScriptedBoxes::ScriptedBoxes() : previous_(g_script) { g_script = this; }

ScriptedBoxes::~ScriptedBoxes() { g_script = previous_; }

void ScriptedBoxes::answer(int result) { answers_.push_back(result); }

void ScriptedBoxes::answerText(const QString& text) { texts_.push_back(text); }

void ScriptedBoxes::onShow(std::function<void(const ShownBox&)> hook) { hook_ = std::move(hook); }

QStringList ScriptedBoxes::prompts() const {
    QStringList list;
    for (const ShownBox& box : shown_) list << box.prompt;
    return list;
}

namespace {

// Runs what waits for the box's answer, as MsgBox returns.
struct RunAfterAnswer {
    ~RunAfterAnswer() { rt::Answered(); }
};

}  // namespace

void AfterNextAnswer(std::function<void()> run) { rt::AfterNextAnswer(std::move(run)); }

int MsgBox(const QString& prompt, int style, const QString& title) {
    const RunAfterAnswer after;
    const QString shownTitle = titleOrApp(title);
    if (ScriptedBoxes* script = g_script) {
        script->shown_.push_back(ShownBox{false, prompt, shownTitle, style});
        int result = defaultAnswer(style);
        if (!script->answers_.empty()) {
            result = script->answers_.front();
            script->answers_.pop_front();
        }
        if (script->hook_) {
            // Copy: the hook may show another box, which grows the list.
            const ShownBox box = script->shown_.back();
            script->hook_(box);
        }
        return result;
    }

    // Over the window the message is about, also when a list closed just before it has not yet
    // handed the activation back (the box went over the closed list, and once answered gave
    // the keyboard to no window).
    QMessageBox box(iconOf(style), shownTitle, prompt, QMessageBox::NoButton, OwnerForNewWindow());
    const ButtonSet set = buttonsOf(style);
    const int def = defaultAnswer(style);
    for (int answer : set.answers) {
        QPushButton* button = box.addButton(standardButton(answer));
        if (answer == def) box.setDefaultButton(button);
    }
    const int esc = escapeAnswer(style);
    if (esc != 0) box.setEscapeButton(box.button(standardButton(esc)));
    fitTitle(box, shownTitle);
    ExecModal(box);
    QAbstractButton* clicked = box.clickedButton();
    if (!clicked) return esc != 0 ? esc : def;
    const QMessageBox::StandardButton which = box.standardButton(clicked);
    for (int answer : set.answers)
        if (standardButton(answer) == which) return answer;
    return def;
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText) {
    const QString shownTitle = titleOrApp(title);
    if (ScriptedBoxes* script = g_script) {
        script->shown_.push_back(ShownBox{true, prompt, shownTitle, 0});
        QString result;
        if (!script->texts_.empty()) {
            result = script->texts_.front();
            script->texts_.pop_front();
        }
        if (script->hook_) {
            const ShownBox box = script->shown_.back();
            script->hook_(box);
        }
        return result;
    }

    QInputDialog dialog(OwnerForNewWindow());
    dialog.setWindowTitle(shownTitle);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setInputMode(QInputDialog::TextInput);
    // The input box lays itself out only as it shows: its prompt holds it at the title's width.
    if (auto* label = dialog.findChild<QLabel*>()) label->setMinimumWidth(TitleWidth(shownTitle));
    if (ExecModal(dialog) != QDialog::Accepted) return QString();
    return dialog.textValue();
}

}  // namespace ui
