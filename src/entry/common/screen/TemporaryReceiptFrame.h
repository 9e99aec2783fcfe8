#pragma once

// The "TR #" frame of the receipt windows that apply temporary receipts: the number field, the
// list of receipts applied, their total, and the cash amount the total goes into when the list
// is done. The rules are entry/common/PayorLookups' EnterTemporaryReceipt.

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
};

// The numbers listed, row 0 first.
QStringList ListedTemporaryReceipts(const TemporaryReceiptFrame& frame);

// The number field left. A number is looked up on `db` and added, or refused with its message
// (the status refusals titled `windowTitle`); the focus stays for a refusal (false). An empty
// field ends the list: the list is closed, the cash amount takes the focus and the total when
// there is one (with none listed the cash amount stays as typed). A failed look-up goes to
// `reportError` and keeps the focus.
bool LeaveTemporaryReceiptField(const TemporaryReceiptFrame& frame, const QString& windowTitle, db::Connection db,
                                const std::function<void(const db::DbError&)>& reportError);

// The frame emptied for the next receipt.
void ClearTemporaryReceipts(const TemporaryReceiptFrame& frame);

}  // namespace entry::screen
