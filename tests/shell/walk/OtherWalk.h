#pragma once

// The windows beside the receipt windows walked at random by keys: the corrections, the credit
// memos, the doctors' windows, deposits, petty cash, the card inquiries, receipt inquiry and
// reprinting, the report dialogs, the shift dialog and the user settings. A walk opens one
// window from the main window (the OR window beneath it, as at the desk) and plays seeded steps
// on it, every key and click sent through the X server by the receipt windows' key player
// (tests/entry/walk/KeyPlayer.h), each box the steps bring up answered as it comes. After every
// step the window is judged against rules stated here, not read from the window's code:
//   keyboard  the window is the active one and one of its boxes, shown and enabled, has the
//             keyboard; after a message, the box the message is about (the box typed into,
//             or the one the window's table names for that message);
//   trap      every box is left by Tab, Shift+Tab or Esc: Shift+Tab is never held, and no
//             message comes twice for one key, nor again at the next key in the same box;
//   closed    the window closes by its close key (Esc, or the one its table names), a list or
//             dialog it opens by Esc, and nothing closes the window without a word but those
//             keys; once it is closed the keys go to the OR window beneath;
//   fresh     the window opened again shows what it showed at its first opening, another
//             record loaded shows nothing the cashier typed for the last one (reason, amount,
//             tick), and a list left by Esc changes nothing;
//   figures   every figure the window's table knows how to add up adds up, every save it
//             reaches is on file as shown, and the OR window beneath then offers a number
//             that no receipt on file has.
// A walk that breaks a rule is shrunk to the steps that still break it and printed with its
// seed and its keys.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace otherwalk {

enum class StepKind {
    Type,     // a box clicked, its text replaced by a valid value, an invalid one, nothing, or a number not on file; Enter or Tab
    Tab,      // Tab
    BackTab,  // Shift+Tab
    Enter,    // Enter
    Escape,   // Esc (a question on leaving answered each way; the window closed is opened again)
    Access,   // Alt and one of the window's access keys
    Click,    // a click on one of the window's boxes
    List,     // the window's list opened from its box and left by Esc
    Save,     // the save reached by the window's guided path, its question answered Yes
    Reopen,   // the window closed by its close key and opened again from the main window
};

struct Step {
    StepKind kind = StepKind::Tab;
    int a = 0;  // which box, key or value
    int b = 0;  // which answer (even: Yes, odd: No) and which ending
};

QString Name(StepKind kind);
std::vector<StepKind> AllSteps();
QStringList AllJudgments();

// The windows walked, by their short names (the table in OtherWalk.cpp).
QStringList Windows();

// What the fixed run leaves out while the fault it reaches is not mended (DROVANEL_OTHER_WALK_ALL
// plays it); each is named with the window and the way it is reached. Nothing is held out now.
struct HeldOut {};

std::vector<Step> Generate(const QString& window, std::uint64_t seed, int steps);
QString Describe(const Step& step);

struct Violation {
    int step = -1;
    QString judgment;
    QString what;
};

struct RunResult {
    int stepsRun = 0;
    std::map<StepKind, int> played;
    std::map<QString, int> judged;
    std::optional<Violation> violation;
    QStringList log;
};

// Plays the steps on the named window, on a fresh demo folder and a main window of its own;
// must run on the test's (GUI) thread of a desktop run.
RunResult Play(const QString& window, const std::vector<Step>& steps);

// The shortest walk found that still breaks the same judgment at the same kind of step.
std::vector<Step> Shrink(const QString& window, std::vector<Step> steps, RunResult& result);

}  // namespace otherwalk
