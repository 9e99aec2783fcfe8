#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace ui {

// Buttons, icons and default button of a message box, combined with |, and the answers.
enum MsgBoxStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Shows a modal message box; an empty title shows the application title. Returns the answer.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// Runs `run` once the next message box has been answered (the cashier has read what it told),
// once.
void AfterNextAnswer(std::function<void()> run);

// The width a box needs to show its whole title beside the frame's icon and buttons (the
// window frame does not widen a box for its title). Message and input boxes are at least
// this wide.
int TitleWidth(const QString& title);

// Shows a modal input box; returns the typed text, or "" when cancelled.
QString InputBox(const QString& prompt, const QString& title = QString(),
                 const QString& defaultText = QString());

// What a box showed, as recorded by the scripted answerer.
struct ShownBox {
    bool isInput = false;
    QString prompt;
    QString title;  // as shown (the application title when none was given)
    int style = 0;
};

// While one of these lives, no box is shown: every MsgBox/InputBox call is recorded and
// answered from the script (in order). With the script empty, MsgBox gives the box's default
// button and InputBox "". Tests use it so that nothing ever blocks on a modal box.
class ScriptedBoxes {
public:
    ScriptedBoxes();
    ~ScriptedBoxes();
    ScriptedBoxes(const ScriptedBoxes&) = delete;
    ScriptedBoxes& operator=(const ScriptedBoxes&) = delete;

    void answer(int result);                  // next MsgBox answer
    void answerText(const QString& text);     // next InputBox answer
    // Called for each box when it is shown (after recording), e.g. to act on the screen.
    void onShow(std::function<void(const ShownBox&)> hook);

    const std::vector<ShownBox>& shown() const { return shown_; }
    QStringList prompts() const;
    void clear() { shown_.clear(); }

private:
    friend int MsgBox(const QString&, int, const QString&);
    friend QString InputBox(const QString&, const QString&, const QString&);
    std::deque<int> answers_;
    std::deque<QString> texts_;
    std::vector<ShownBox> shown_;
    std::function<void(const ShownBox&)> hook_;
    ScriptedBoxes* previous_ = nullptr;
};

}  // namespace ui
