#pragma once

// The Options menu of the report windows (Alt+O): "Exit" (Ctrl+X) and "View OR in detailed format"
// (Ctrl+V). The window connects Exit; the other item does nothing.

class QAction;
class QMenu;
class QMenuBar;

struct ReportOptionsMenu {
    QMenu* mnuOptions = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuViewDetails = nullptr;

    // Adds the menu to the window's menu bar.
    static ReportOptionsMenu AddTo(QMenuBar* bar);
};
