#pragma once

// The one way a database failure is shown to the cashier. A fault: what could not be done (when
// the caller says), then the error's number, source and description, under the critical icon.
// A refusal that a procedure's own rule raised (the server's number 50000 for a raised
// message): what could not be done, then the rule's words alone, under the exclamation icon.

#include "platform/db/DbError.h"

#include <QString>

namespace ui {

// "Error <number> (<source>):\n<description>", after `lead` and a blank line when one is given.
// A save or correction whose outcome is not known (db::errc::kOutcomeUnknown) is led by
// OutcomeUnknownText instead: a lead saying it failed, or that nothing was written, would
// have it saved again.
// A refusal shows "<lead>\n\n<description>", or the description alone.
QString DbErrorText(const db::DbError& error, const QString& lead = QString());

// "Error <number> (<source>):\n<description>": the one form of a failure's own lines, which
// DbErrorText and DbErrorPart show.
QString DbErrorLines(const db::ErrorInfo& error);

// DbErrorLines after a blank line, to follow a message that says what became of a save; "" when
// there is no failure to tell (no number, no description).
QString DbErrorPart(const db::ErrorInfo& error);

// True when the error is a procedure's refusal by a rule, not a fault.
bool IsRuleRefusal(const db::DbError& error);

// "Not known whether it was saved: look the receipt up before saving again."
QString OutcomeUnknownText();

// Shows DbErrorText in a message box with the critical icon (the exclamation for a refusal); an empty title shows the
// application title.
void DbErrorBox(const db::DbError& error, const QString& lead = QString(), const QString& title = QString());

}  // namespace ui
