#pragma once

// A program's mark in a folder it shares with other programs: a file named by a token drawn when
// the program first needs it, held locked (an advisory lock the system lets go when the process
// ends, however it ends) for as long as the program lives. Another program tells by the mark
// whether the one that drew the token still runs: a mark that is not there, or that it can
// lock, belongs to a program gone.

#include <QString>

namespace rt {

// This program's token in `folder` (made if needed), its mark taken and held locked until the
// program ends; "" when the mark cannot be made (`error` says why). The same token on every
// call for the same folder.
QString OwnMark(const QString& folder, QString* error = nullptr);

// Whether the program whose token is `token` still holds its mark in `folder` (this program's
// own token: true).
bool MarkHeld(const QString& folder, const QString& token);

// Removes the marks in `folder` of programs gone, except those `keep` names.
void ClearGoneMarks(const QString& folder, const QStringList& keep);

}  // namespace rt
