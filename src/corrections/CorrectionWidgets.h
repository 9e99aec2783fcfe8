#pragma once

// What the correction windows share: the session's user and a connection of their own, and
// the controls: the report-style list, a receipt's lines in the
// "Code, Description, Amount" list, and the details grid of spCash_ORDetail's lines.

#include "corrections/CorrectionRules.h"
#include "corrections/ReceiptInquiry.h"
#include "corrections/ReceiptLines.h"

#include "platform/db/Connection.h"

#include "platform/ui/ControlArray.h"

#include <QStringList>

#include <functional>
#include <vector>

class QEvent;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QWidget;

namespace corrections {

// A text box, read-only when locked (it still takes the focus).
QLineEdit* TextBox(QWidget* parent, const char* name, bool locked);
// A text box of a correction window; a read-only one takes no focus.
QLineEdit* FieldBox(QWidget* parent, const char* name, bool readOnly);
// A caption of the window's label array at its index, named "lblLabel" as each of them.
QLabel* ArrayLabel(QWidget* parent, ui::ControlArray<QLabel>& labels, int index, const char* caption);
// The window's heading: bold, two points above the window's font.
QLabel* TitleLabel(QWidget* parent, const QString& text);

// A report-style list with its headings.
QTreeWidget* ReportList(QWidget* parent, const char* name, const QStringList& headings);
// The lines in a "Code, Description, Amount" list, the amounts in the regional number form.
void ShowLines(QTreeWidget* list, const std::vector<ReceiptInquiry::Line>& lines);

// The details grid before any receipt: 13 columns, column 0 of 500 twips, 6 to 12 hidden;
// read only, so Tab leaves it for the next control rather than walking its cells.
QTableWidget* DetailsGrid(QWidget* parent);
void ShowReceiptLines(QTableWidget* grid, const ReceiptLines& lines);

// The cancel and adjust buttons (the control array `cmdCancel`, index 0 and 1, disabled until a
// receipt is loaded) and Close, right-aligned in one row; a click gives its index to `clicked`.
QHBoxLayout* CancelAdjustButtons(QWidget* parent, const QString& cancelCaption, ui::ControlArray<QPushButton>& cmdCancel,
                                 QPushButton*& cmdClose, const std::function<void(int)>& clicked);

// The logged-in user's employee code (the user component's, else the session's).
QString CurrentEmployeeCode();
// A connection of the window's own on the shared connection's database (default "BILLING").
db::Connection OpenOwnConnection();
// Runs a posting on a connection of the window's own (opened for it, closed after it) under a
// wait cursor; a fault of the connection itself comes back as the outcome's error.
CorrectionOutcome PostOnOwnConnection(const std::function<CorrectionOutcome(db::Connection&)>& post);

// A correction's failed post settled: one that failed at its commit is kept in `readBack`
// with `onFile` and read back at once on a connection of the window's own opened for it, and
// the answer told (saved, not saved with the commit's error, or not known); any other failure
// is shown in the database-error box. True when the correction is on file: `committed`
// receives its outcome, and the window goes on as after it.
bool SettleFailedCorrection(const CorrectionOutcome& outcome, CorrectionReadBack& readBack, const QString& what,
                            const CorrectionKey& key, CorrectionOutcome& committed);
// For the length of a post of `what` by the logged-in user on the session's database: its
// pending record, read back by `key`, written before its commit (RunCorrection) under the
// window's slot, and removed once the commit returned.
entry::pending::PendingScope ArmCorrection(CorrectionReadBack& readBack, const CorrectionKey& key, const QString& what);
// PostOnOwnConnection with the post's pending record (ArmCorrection) written before its commit.
CorrectionOutcome PostKeptOnOwnConnection(CorrectionReadBack& readBack, const CorrectionKey& key, const QString& what,
                                          const std::function<CorrectionOutcome(db::Connection&)>& post);
// Before a post: a correction kept unsettled, by this window or in the pending store (a window
// closed since, an earlier run: the logged-in user's on the session's database), is read back on a connection of the window's own
// and the answer told (entry::SaveEnd). Nothing: nothing was kept, the post goes on; Saved: `committed` receives
// it, the window goes on as after it (posting nothing now); Stays: not saved or still not
// known, the click ends.
entry::SaveEnd SettleEarlierCorrection(CorrectionReadBack& readBack, CorrectionOutcome& committed);
// When a correction window opens: a correction its pending store keeps (a window closed since,
// a program killed or started again) is read back and the answer told as before a post; one
// still not known stays with the window for its next post. The window opens as it would
// either way.
void SettleCorrectionOnOpen(CorrectionReadBack& readBack);

// The look-up box of a correction window, given each of its events: its colour follows the
// focus; true for Enter, which the window answers by moving the focus on (which runs the
// box's check), the key not passed on.
bool IsLookupBoxEnter(QLineEdit* box, QEvent* event);

}  // namespace corrections
