#include "entry/common/screen/TemporaryReceiptFrame.h"

#include "entry/common/payors/PayorLookups.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"

#include <QLineEdit>
#include <QTableWidget>

namespace entry::screen {

QStringList ListedTemporaryReceipts(const TemporaryReceiptFrame& frame) {
    QStringList out;
    for (int row = 0; row < frame.list->rowCount(); ++row)
        if (const QTableWidgetItem* item = frame.list->item(row, 0)) out << item->text();
    return out;
}

namespace {

// The row of `number` goes, and the total loses its amount.
void TakeOffList(const TemporaryReceiptFrame& frame, const QString& number) {
    for (int row = 0; row < frame.list->rowCount(); ++row) {
        const QTableWidgetItem* item = frame.list->item(row, 0);
        if (!item || item->text() != number) continue;
        const QTableWidgetItem* amount = frame.list->item(row, 1);
        const QString amountText = amount ? amount->text() : QString();
        frame.list->removeRow(row);
        frame.total->setText(AppliedTotalWithout(frame.total->text(), amountText, frame.list->rowCount()));
        return;
    }
}

}  // namespace

bool LeaveTemporaryReceiptField(const TemporaryReceiptFrame& frame, const QString& windowTitle, db::Connection db,
                                const std::function<void(const db::DbError&)>& reportError) {
    using Outcome = TemporaryReceiptEntry::Outcome;
    frame.number->setText(frame.number->text().trimmed());
    TemporaryReceiptEntry entry;
    {
        ui::WaitCursor wait;
        try {
            entry = EnterTemporaryReceipt(frame.number->text(), ListedTemporaryReceipts(frame), frame.total->text(),
                                          [&db](const QString& n) { return LoadTemporaryReceipt(db, n); });
        } catch (const db::DbError& e) {
            wait.release();
            if (reportError) reportError(e);
            return false;
        }
    }
    switch (entry.outcome) {
    case Outcome::Finished:
        // The cashier is done with temporary receipts: the cash amount, entered, proposes what the
        // payment takes beyond them (their money stays in the tender each was paid in). Enter
        // goes there; a Tab goes on to the next box of the tender (the card), Shift+Tab back.
        frame.list->setEnabled(false);
        if (frame.cashAmount->isVisible() && ui::EnterMovesFocus::handlingEnter()) frame.cashAmount->setFocus();
        if (frame.proposeCash) frame.proposeCash();
        return true;
    case Outcome::Refused:
        frame.number->setText(entry.number);
        if (entry.status == PRStatus::NotOnFile) {
            ui::MsgBox(entry.message, ui::vbInformation);
        } else {
            ui::MsgBox(entry.message, ui::vbExclamation, windowTitle);
            frame.number->setFocus();
        }
        return false;
    case Outcome::AlreadyListed:
        frame.list->setEnabled(true);
        frame.number->clear();
        if (ui::MsgBox(TakeOffListQuestion(entry.refNum), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) ==
            ui::vbYes)
            TakeOffList(frame, entry.refNum);
        return true;
    case Outcome::Added: break;
    }
    if (const std::optional<QString> above =
            AppliedAboveChargesMessage(entry.refNum, entry.totalText, frame.charges->text(),
                                       frame.checkAmount->text(), frame.cardAmount->text())) {
        ui::MsgBox(*above, ui::vbExclamation, windowTitle);
        frame.number->setText(entry.refNum);
        frame.number->selectAll();
        return false;
    }
    frame.list->setEnabled(true);
    const int row = frame.list->rowCount();
    frame.list->setRowCount(row + 1);
    frame.list->setItem(row, 0, new QTableWidgetItem(entry.refNum));
    frame.list->setItem(row, 1, new QTableWidgetItem(entry.amountText));
    frame.number->clear();
    frame.total->setText(entry.totalText);
    return true;
}

void ClearTemporaryReceipts(const TemporaryReceiptFrame& frame) {
    frame.list->clearContents();
    frame.list->setRowCount(0);
    // Finishing the last receipt's list greyed it: the next receipt's list is as the window
    // opened it.
    frame.list->setEnabled(true);
    frame.total->clear();
    frame.number->clear();
}

}  // namespace entry::screen
