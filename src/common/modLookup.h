#pragma once

// The steps the look-up classes share: run a look-up statement, offer the pick list, say
// that nothing was found, and the three ways a class turns a typed text into one record.
// Every text spliced into a statement has its apostrophes doubled (db::Escape), so a typed
// apostrophe simply finds nothing; texts without apostrophes give the statements unchanged.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QString>

#include <functional>

namespace modLookup {

// Runs a statement on the shared connection and returns its rows.
db::Recordset Open(const QString& statement);

// The user component's connection (the shared connection when there is no user component).
db::Connection UserConnection();

// Offers the pick list frmSearch with the caption, criteria and query (in which "##" stands
// for the criteria); true, with the chosen code, when the cashier picked a row.
// The caption of the pick list's row count: "Total Account Codes Listed:" for "Account Codes".
QString CountCaptionOf(const QString& caption);
bool PickCode(const QString& caption, const QString& criteria, const QString& query, QString& code);

// "Item does not exists." with the exclamation icon and the application title.
void ItemNotFound();

// Copies the columns of the recordset's current row into the class's properties.
using CopyRow = std::function<void(const db::Recordset&)>;
// The statement of a mode: 0 the pick list (given "##"), 1 the exact code, 2 the count.
using BuildStatement = std::function<QString(int mode, const QString& text)>;

// Exact code first; when that does not give exactly one row, a count of candidates; with at
// least one, the pick list and the exact look-up of the picked code; with none, the
// not-found message. A picked code that the exact look-up no longer finds counts as not found.
bool ValidateInSteps(const BuildStatement& build, const QString& caption, const QString& text,
                     const CopyRow& copy);

// The same for a stored procedure called with the mode ('1', '2', '0') and the text.
bool ValidateByProcedure(const QString& procedure, const QString& caption, const QString& text,
                         const CopyRow& copy);

// One search; nothing found gives the not-found message, anything found (even one row)
// goes through the pick list, and the picked code is looked up again with `exact`; only a
// row whose `codeColumn` equals the picked code is taken.
bool ValidateThroughList(const QString& search, const QString& caption, const QString& text,
                         const QString& listQuery, const std::function<QString(const QString&)>& exact,
                         const QString& codeColumn, const CopyRow& copy);

}  // namespace modLookup
