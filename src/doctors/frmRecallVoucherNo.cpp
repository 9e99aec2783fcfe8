/*
 * Carries out one change on a range of refund vouchers: a recall, a release or a change of date.
 * The OK button's caption holds the mode, so the opener sets it between construction and showing;
 * both the layout on show and the statement run on OK depend on it. Confirming checks the range,
 * runs the statement for the mode in a transaction and tells how many vouchers changed. A refused
 * range or a database fault leaves the dialog open for another try. When the count is zero, a
 * second query finds the reason to tell.
 */
#include "doctors/frmRecallVoucherNo.h"
#include "platform/runtime/Clock.h"

#include "doctors/DoctorDialogParts.h"
#include "doctors/RefundVouchers.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/MsgBox.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmRecallVoucherNo::frmRecallVoucherNo(const QString& startNumber, const db::Connection& connection, QWidget* parent)
    : QDialog(parent), connection_(connection) {
    setObjectName(QStringLiteral("frmRecallVoucherNo"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    txtStartVoucherNo = new QLineEdit(QStringLiteral("RF0000000001"), this);
    txtStartVoucherNo->setObjectName(QStringLiteral("txtStartVoucherNo"));
    txtEndVoucherNo = new QLineEdit(QStringLiteral("RF0000000001"), this);
    txtEndVoucherNo->setObjectName(QStringLiteral("txtEndVoucherNo"));
    lblRelease = new QLabel(QStringLiteral("Release Date:"), this);
    lblRelease->setObjectName(QStringLiteral("lblRelease"));
    DTPickerRelease = new QDateEdit(this);
    DTPickerRelease->setObjectName(QStringLiteral("DTPickerRelease"));
    DTPickerRelease->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    DTPickerRelease->setCalendarPopup(true);
    grid->addWidget(new QLabel(QStringLiteral("Starting  Number:"), this), 0, 0);
    grid->addWidget(txtStartVoucherNo, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Ending  Number:"), this), 1, 0);
    grid->addWidget(txtEndVoucherNo, 1, 1);
    grid->addWidget(lblRelease, 2, 0);
    grid->addWidget(DTPickerRelease, 2, 1);
    layout->addLayout(grid);
    // The default caption makes the dialog a recall when its opener sets no other.
    std::tie(cmdOK, cmdCancel, cmdhelp) = doctors::AddOkCancelHelpRow(layout, this, QStringLiteral("&Recall"));
    ui::EnterMovesFocus::install(this);
    // OK leads to Proceed instead of accept, so the dialog cannot close as accepted before the
    // update has been committed.
    connect(cmdOK, &QPushButton::clicked, this, &frmRecallVoucherNo::Proceed);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Both ends start on the same number, replacing the placeholders above. Confirming without
    // typing therefore acts on that one voucher.
    txtStartVoucherNo->setText(startNumber);
    txtEndVoucherNo->setText(startNumber);
}

// The ampersand marks the keyboard shortcut and is not part of the mode: "&Recall" gives "Recall".
// text() returns a copy, so the button keeps its caption.
QString frmRecallVoucherNo::Mode() const { return cmdOK->text().remove(QLatin1Char('&')); }

// The date field is set up here and not in the constructor, because the opener sets the caption
// after construction. A recall takes no date, so the label and picker are hidden for it.
void frmRecallVoucherNo::showEvent(QShowEvent* event) {
    const QString mode = Mode();
    const bool dated = mode == QLatin1String("Change") || mode == QLatin1String("Release");
    lblRelease->setVisible(dated);
    DTPickerRelease->setEnabled(dated);
    DTPickerRelease->setVisible(dated);
    if (dated) {
        lblRelease->setText(mode == QLatin1String("Change") ? QStringLiteral("Change Date To:")
                                                            : QStringLiteral("Release Date:"));
        DTPickerRelease->setDate(rt::Today());
    }
    QDialog::showEvent(event);
}

void frmRecallVoucherNo::Proceed() {
    // Typed numbers are brought to one form before they are checked and used: " rf0000000005 "
    // becomes "RF0000000005".
    const QString start = txtStartVoucherNo->text().trimmed().toUpper();
    const QString end = txtEndVoucherNo->text().trimmed().toUpper();
    // An empty refusal means that the range is accepted. The check comes before the statements are
    // built from these two texts.
    const QString refusal = doctors::VoucherRangeRefusal(start, end);
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbExclamation, ui::AppTitle());
        txtStartVoucherNo->setFocus();
        return;
    }
    const QString date = DTPickerRelease->date().toString(QStringLiteral("MM/dd/yyyy"));
    const QString mode = Mode();
    // text is the statement to run and done the ending of the success message, chosen together so
    // that the message matches the change. The date read above goes unused in a recall.
    QString text;
    QString done;
    if (mode == QLatin1String("Release")) {
        text = doctors::ReleaseVoucherText(start, end, date);
        done = QStringLiteral("released");
    } else if (mode == QLatin1String("Change")) {
        text = doctors::ChangeVoucherDateText(start, end, date);
        done = QStringLiteral("re-dated to ") + date;
    } else {
        text = doctors::RecallVoucherText(start, end);
        done = QStringLiteral("recalled");
    }
    try {
        // The transaction is opened before the statement and committed after the count is read and
        // the recordset closed. A fault on the way jumps past the commit to the handler.
        db::Transaction transaction(connection_);
        db::Recordset rs = connection_.Execute(text);
        // The statement answers with a row whose Changed column holds the count; no open recordset
        // or no row counts as 0.
        changed_ = rs.IsOpen() && !rs.Eof() ? static_cast<int>(rs.Integer(QStringLiteral("Changed"))) : 0;
        rs.Close();
        transaction.Commit();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("No voucher was changed."));
        return;
    }
    // With a count of 3 in Release mode this reads "3 vouchers released."; a count of 0 asks
    // NothingChanged for the reason.
    ui::MsgBox(changed_ == 0 ? NothingChanged(start, end, mode)
               : changed_ == 1 ? QStringLiteral("1 voucher %1.").arg(done)
                               : QStringLiteral("%1 vouchers %2.").arg(changed_).arg(done),
               ui::vbInformation, ui::AppTitle());
    accept();
}

// Why a range changed nothing: no voucher of it on file, or every one on file recalled (a
// recalled voucher keeps its number but pays nobody, so it is neither released nor re-dated).
QString frmRecallVoucherNo::NothingChanged(const QString& start, const QString& end, const QString& mode) {
    int recalled = 0;
    try {
        // Runs after the commit and just reads. Both ends of the range are included, and a filled
        // RecallDate marks a voucher as recalled.
        db::Recordset rs = connection_.Execute(
            QStringLiteral("select count(*) as Recalled from Billing..tbBillRefundVoucher where VoucherNum between ") +
            db::Quote(start) + QStringLiteral(" and ") + db::Quote(end) + QStringLiteral(" and RecallDate is not null"));
        recalled = rs.IsOpen() && !rs.Eof() ? static_cast<int>(rs.Integer(QStringLiteral("Recalled"))) : 0;
        rs.Close();
    } catch (const db::DbError&) {
        // A fault here shows no error box: the update is already over, and this query does no more
        // than choose the wording.
        recalled = 0;
    }
    if (recalled == 0) return QStringLiteral("No voucher of %1 to %2 is on file: nothing was changed.").arg(start, end);
    // The opening is shared by the three endings below and names one voucher when both ends are
    // equal, otherwise the range.
    const QString which = start == end ? QStringLiteral("Voucher %1 is on file and recalled").arg(start)
                                       : QStringLiteral("The vouchers of %1 to %2 on file are recalled").arg(start, end);
    if (mode == QLatin1String("Release"))
        return which + QStringLiteral(": a recalled voucher is not released, so nothing was changed.");
    if (mode == QLatin1String("Change"))
        return which + QStringLiteral(": a recalled voucher is not re-dated, so nothing was changed.");
    return which + QStringLiteral(" already: nothing was changed.");
}
