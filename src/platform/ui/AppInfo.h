#pragma once

// The program's folder, title and version, as the windows show them.

#include <QString>

class QIcon;

namespace ui {

// The folder that holds the program (reports, help file and icons are looked up beside it).
QString AppPath();
// The application title: "Drovanel". Message and input boxes without a title show it, and
// the per-user settings are kept under it.
QString AppTitle();

// The program's own icon, in the sizes the window frames and the task bar use. The
// application sets it once, so every window shows it.
QIcon AppIcon();

struct Version {
    int Major = 0;
    int Minor = 0;
    int Revision = 0;
};
Version AppVersion();
// "1.0.0".
QString AppVersionText();

}  // namespace ui
