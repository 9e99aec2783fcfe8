#pragma once

// The receipt on file that a typed number names. A look-up box does not know the series of the
// receipt a cashier means (an OR of any letter, a manual OR, a PR), so a number typed in it is
// read as its letters in front, its number and its letters behind, and found under whichever
// of its series' forms it is stored: "OR 9A", "or9a" and "OR0000009A" all find OR000009A.

#include "platform/db/Connection.h"

#include <QString>

namespace receipts {

// The numbers on file (billing..tbCashORMaster) that the text names, one look-up: empty when
// none or when the text is no receipt number.
QStringList ReceiptsOnFile(db::Connection connection, const QString& typed);

// The text a look-up box keeps and looks up: the number on file that the text names (the
// text itself when it is on file so, else the first in the order of the series' own widths:
// six digits, seven, five, ...); when none is on file, the text with its blanks taken out and
// its letters in capitals, so that the box's own "not on file" refusal names it.
QString ReceiptNumberOnFile(db::Connection connection, const QString& typed);

}  // namespace receipts
