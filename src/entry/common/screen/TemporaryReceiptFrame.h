#pragma once

// The "TR #" frame of the receipt windows that apply temporary receipts: the number field, the
// list of receipts applied, their total, and the cash amount that takes the focus when the list
// is done (its proposal leaves out what the receipts applied paid). The rules are entry/common/PayorLookups' EnterTemporaryReceipt.

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;
class QTableWidget;

namespace entry::screen {

struct TemporaryReceiptFrame {
    QLineEdit* number;
    QTableWidget* list;  // column 0 the number as stored, column 1 its amount
    QLineEdit* total;
    QLineEdit* cashAmount;
    QLineEdit* charges;  // the Total Amount Of Charges the receipts applied may pay
    QLineEdit* checkAmount;  // check and card take their share of the charges first
    QLineEdit* cardAmount;
    // The cash amount's proposal, run when the list is done (the box may hold the focus already).
    std::function<void()> proposeCash;
};

// The numbers listed, row 0 first.
QStringList ListedTemporaryReceipts(const TemporaryReceiptFrame& frame);

// The number field left. A number is looked up on `db` and added, or refused with its message
// (the status refusals titled `windowTitle`, and a receipt that would take the applied total
// above what check and card leave of the charges); the focus stays for a refusal (false). The number of a receipt listed
// already asks whether to take it off the list (the only way to drop one but Reset). An empty
// field ends the list: the list is closed and, left by Enter, the cash amount takes the focus
// (a Tab goes on in the tab order). A failed look-up goes to
// `reportError` and keeps the focus.
bool LeaveTemporaryReceiptField(const TemporaryReceiptFrame& frame, const QString& windowTitle, db::Connection db,
                                const std::function<void(const db::DbError&)>& reportError);

// The frame emptied for the next receipt.
void ClearTemporaryReceipts(const TemporaryReceiptFrame& frame);

}  // namespace entry::screen
