#pragma once

// Alt and a letter in the main window does one thing, at the first press. The letter can belong
// to more than one control at once: a button or caption of the window open inside the main
// window (a report's "&Print"), a menu of the menu bar ("&Payment Entry"), a toolbar button
// ("Re&print"). Left to themselves, such keys took turns, press after
// press, and a button whose key was shared only took the focus; a toolbar button's key did
// nothing at all. The order, when a letter belongs to more than one of them:
//   1. the controls of the window that has the focus inside the main window;
//   2. the menu bar: the first menu on the bar with the letter opens;
//   3. the toolbar ("&Data Entry"; "Re&print" loses P to the menu bar).
// A letter that belongs to one control alone is left to it as before. Two controls of the same
// window with one letter are the window's own matter: the key moves the focus between them.
// Only the main window's keys are taken here; dialogs of their own keep theirs.

#include <QObject>
#include <QPointer>

class QMainWindow;
class QToolBar;

class AccessKeyOrder : public QObject {
public:
    static AccessKeyOrder* Install(QMainWindow* window, QToolBar* toolbar);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AccessKeyOrder(QMainWindow* window, QToolBar* toolbar);

    QPointer<QMainWindow> window_;
    QPointer<QToolBar> toolbar_;
    int taken_ = 0;  // the key combination whose key press is swallowed: its action already ran
};
