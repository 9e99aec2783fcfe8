#pragma once

// The one way a database failure is shown to the cashier: what could not be done (when the
// caller says), then the error's number, source and description, under the critical icon.

#include "platform/db/DbError.h"

#include <QString>

namespace ui {

// "Error <number> (<source>):\n<description>", after `lead` and a blank line when one is given.
QString DbErrorText(const db::DbError& error, const QString& lead = QString());

// Shows DbErrorText in a message box with the critical icon; an empty title shows the
// application title.
void DbErrorBox(const db::DbError& error, const QString& lead = QString(), const QString& title = QString());

}  // namespace ui
