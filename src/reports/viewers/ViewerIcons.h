#pragma once

#include <QIcon>

// The 40 x 40 pictures of the report window's export panel.
namespace ViewerIcons {

QIcon Print();
QIcon Spreadsheet();
QIcon RichText();

}  // namespace ViewerIcons
