#pragma once

// The Calculator command's choice of program: the desktop's own calculator, found when the
// command runs. The per-user setting "Calculator" (section "Settings") may name another
// program, by name on the PATH or by its path; it is tried first. When no program is found,
// or none starts, the command opens the program's own calculator window instead.

#include <QString>
#include <QStringList>

#include <functional>

namespace calculator {

// The desktop calculators looked for, in this order, after the one the setting names.
const QStringList& KnownPrograms();

// The programs to try, each as the path of an executable file: the one `named` names (when
// it is found), then the known ones found on the PATH, without repeats.
QStringList Candidates(const QString& named);

// Starts the first candidate that starts, without waiting for it (`start` is given the path;
// it answers whether the program started). The path started, or "" when none did.
QString StartFirst(const QStringList& candidates, const std::function<bool(const QString&)>& start);

// Starts a program detached from this one, with no arguments.
bool StartDetached(const QString& program);

}  // namespace calculator
