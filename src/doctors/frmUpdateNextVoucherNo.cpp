/*
 * Lets the user view and change the last voucher number kept in the counter. The constructor reads
 * the counter into loaded_, and SaveCounter compares the typed text with it to tell an unchanged
 * number from a new one. A new number is checked against the highest one issued and stored within
 * one transaction.
 */
#include "doctors/frmUpdateNextVoucherNo.h"

#include "doctors/DoctorDialogParts.h"
#include "doctors/RefundVouchers.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmUpdateNextVoucherNo::frmUpdateNextVoucherNo(QWidget* parent, const db::Connection* connection)
    : QDialog(parent), connection_(connection ? *connection : session::Current().Db) {
    setObjectName(QStringLiteral("frmUpdateNextVoucherNo"));
    setWindowTitle(QStringLiteral("Update Voucher Number"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Last Voucher Number:"), this));
    txtVoucherNo = new QLineEdit(QStringLiteral("RF0000000001"), this);
    txtVoucherNo->setObjectName(QStringLiteral("txtVoucherNo"));
    row->addWidget(txtVoucherNo);
    layout->addLayout(row);
    std::tie(cmdOK, cmdCancel, cmdhelp) = doctors::AddOkCancelHelpRow(layout, this, QStringLiteral("&Save"));
    connect(cmdOK, &QPushButton::clicked, this, &frmUpdateNextVoucherNo::SaveCounter);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // After a failed or empty read the box keeps RF0000000001 and the dialog stays usable.
    try {
        loaded_ = doctors::ReadCounter(connection_);
        if (!loaded_.isEmpty()) txtVoucherNo->setText(loaded_);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The last voucher number could not be read."));
    }
}

void frmUpdateNextVoucherNo::SaveCounter() {
    // Input is normalised before any comparison, so " rf0000000012 " is handled as RF0000000012.
    const QString typed = txtVoucherNo->text().trimmed().toUpper();
    if (typed.isEmpty() || typed == QLatin1String("PF")) return;
    // An unchanged number closes the dialog as accepted without touching the database.
    if (typed == loaded_) {
        accept();
        return;
    }
    try {
        db::Transaction transaction(connection_);
        const QString refusal = doctors::NewCounterRefusal(typed, doctors::HighestIssued(connection_));
        if (!refusal.isEmpty()) {
            // Rolling back first keeps the transaction from staying open while the message box
            // waits for the user.
            transaction.Rollback();
            ui::MsgBox(refusal, ui::vbExclamation, ui::AppTitle());
            txtVoucherNo->setFocus();
            txtVoucherNo->selectAll();
            return;
        }
        connection_.Execute(doctors::UpdateNextVoucherText(typed));
        transaction.Commit();
    } catch (const db::DbError& e) {
        // The dialog stays open with the typed number, so saving can be tried again.
        ui::DbErrorBox(e, QStringLiteral("The last voucher number was not saved."));
        return;
    }
    accept();
}
