#pragma once

// The one way a database failure is shown to the cashier. A fault: what could not be done (when
// the caller says), then the error's number, source and description, under the critical icon.
// A refusal that a procedure's own rule raised (the server's number 50000 for a raised
// message): what could not be done, then the rule's words alone, under the exclamation icon.

#include "platform/db/DbError.h"

#include <QString>

namespace ui {

// "Error <number> (<source>):\n<description>" alone; after `lead` (what became of the work),
// DbErrorPart: what to do, then those lines as a detail.
// A save or correction whose outcome is not known (db::errc::kOutcomeUnknown) is led by
// OutcomeUnknownText instead: a lead saying it failed, or that nothing was written, would
// have it saved again.
// A refusal shows "<lead>\n\n<description>", or the description alone.
QString DbErrorText(const db::DbError& error, const QString& lead = QString());

// "Error <number> (<source>):\n<description>": the one form of a failure's own lines, which
// DbErrorText and DbErrorPart show.
QString DbErrorLines(const db::ErrorInfo& error);

// True when a save failed because a key it wrote was on file already: its number taken
// meanwhile by another save.
bool IsNumberTaken(const db::ErrorInfo& error);

// What the cashier is to do after a failure, in the cashier's words, by its kind: a number taken
// meanwhile by another save, a full disk, a disk failing, a data folder that cannot be written
// or is damaged, the data busy, the data out of reach; else try again.
QString FailureAdvice(const db::ErrorInfo& error);
// "Details for the system administrator:" and a line break: what leads the engine's own words.
QString DetailText();

// What follows a message that says what became of a save: after a blank line FailureAdvice,
// then after another DetailText and DbErrorLines; "" when there is no failure to tell (no
// number, no description).
QString DbErrorPart(const db::ErrorInfo& error);

// True when the error is a procedure's refusal by a rule, not a fault.
bool IsRuleRefusal(const db::DbError& error);

// "Not known whether it was saved: look the receipt up before saving again."
QString OutcomeUnknownText();

// Shows DbErrorText in a message box with the critical icon (the exclamation for a refusal); an empty title shows the
// application title.
void DbErrorBox(const db::DbError& error, const QString& lead = QString(), const QString& title = QString());

}  // namespace ui
