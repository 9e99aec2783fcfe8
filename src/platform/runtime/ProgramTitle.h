#pragma once

#include <QString>

namespace rt {

// The program's title: "Drovanel". The windows show it (ui::AppTitle), and the per-user
// settings and files are kept under it.
QString ProgramTitle();

}  // namespace rt
