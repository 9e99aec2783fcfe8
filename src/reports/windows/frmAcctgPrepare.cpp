/*
 * Builds a dialog around one date picker and runs the accounting preparation for the chosen date.
 * CheckDate asks the link table through IsCashReceiptsBooked and is the gate in two places: the
 * focus guard calls it when the picker is left, and Process calls it again before the command is
 * sent. The database steps run inside Guarded, and a false result from it stops the step with the
 * dialog still open. Process accepts the dialog after the command has run.
 */
#include "reports/windows/frmAcctgPrepare.h"

#include "platform/db/Recordset.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/windows/AmountBox.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAcctgPrepare::frmAcctgPrepare(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAcctgPrepare"));
    setWindowTitle(QStringLiteral("Prepare Data for Accounting"));
    const reportwin::ReportSession session = reportwin::CurrentSession();
    auto* fraNotes = new QGroupBox(QStringLiteral("Notes"), this);
    auto* note = new QLabel(QStringLiteral("Select the report date to be processed by Accounting Cash Receipts Book."),
                            fraNotes);
    note->setWordWrap(true);
    (new QVBoxLayout(fraNotes))->addWidget(note);
    auto* fraDate = new QGroupBox(QStringLiteral("Select Report Date"), this);
    // The picker starts one day before the session's collection date: a collection date of
    // 03/15/2024 shows 03/14/2024.
    dtpReportDate = reportwin::MakeDatePicker(QStringLiteral("dtpReportDate"), QStringLiteral("MM/dd/yyyy"),
                                              session.CollectionDate.addDays(-1), fraDate);
    (new QHBoxLayout(fraDate))->addWidget(dtpReportDate);
    auto* fraOptions = new QGroupBox(QStringLiteral("Options"), this);
    cmdProcess = new QPushButton(QStringLiteral("&Process"), fraOptions);
    cmdProcess->setObjectName(QStringLiteral("cmdProcess"));
    cmdExit = new QPushButton(QStringLiteral("E&xit"), fraOptions);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Push buttons in a QDialog are auto-default, so Enter would press one; with that off, Enter
    // is left to EnterMovesFocus.
    for (QPushButton* b : {cmdProcess, cmdExit}) b->setAutoDefault(false);
    auto* options = new QHBoxLayout(fraOptions);
    options->addWidget(cmdProcess);
    options->addWidget(cmdExit);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fraNotes);
    outer->addWidget(fraDate);
    outer->addWidget(fraOptions);

    ui::EnterMovesFocus::install(this);
    ui::FocusGuard::install(this)->guard(dtpReportDate, [this] { return CheckDate(); });
    // Exit skips the date check, so the user can leave while a refused date is still in the
    // picker.
    ui::FocusGuard::setCausesValidation(cmdExit, false);
    connect(cmdProcess, &QPushButton::clicked, this, &frmAcctgPrepare::Process);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmAcctgPrepare::PrepareCommand(const QDate& date) {
    return QStringLiteral("Billing..spAcctg_CashReceipts '") + reportwin::DateText(date) + QLatin1Char('\'');
}

QString frmAcctgPrepare::LinkQuery(const QDate& date) {
    return QStringLiteral("select * from accounting..tbAcctgLink where BatchDate = '") + reportwin::DateText(date) +
           QStringLiteral("' and BatchType = 'CR'");
}

bool frmAcctgPrepare::IsCashReceiptsBooked() {
    db::Recordset rs;
    rs.Open(LinkQuery(dtpReportDate->date()), reportwin::CurrentSession().Db, db::CursorType::Dynamic,
            db::LockType::Optimistic);
    // The first row decides. No row, or a null Status, means not booked; Eof is tested first
    // because without a row there is no field to read.
    const bool booked = !rs.Eof() && !rs.IsNull(QStringLiteral("Status"));
    rs.Close();
    return booked;
}

bool frmAcctgPrepare::CheckDate() {
    bool booked = false;
    // A failed query refuses the date, because without an answer it could already be in the books.
    if (!reportwin::Guarded([&] { booked = IsCashReceiptsBooked(); })) return false;
    if (booked) {
        ui::MsgBox(QStringLiteral("Cannot proceed because this report has already been entered in the books."),
                   ui::vbOKOnly, ui::AppTitle());
        dtpReportDate->setFocus();
        return false;
    }
    return true;
}

void frmAcctgPrepare::Process() {
    // Checked again because the batch may have been booked since the picker was left.
    if (!CheckDate()) return;
    const bool processed = reportwin::Guarded([this] {
        ui::WaitCursor wait;
        db::Connection db = reportwin::CurrentSession().Db;
        db.Execute(PrepareCommand(dtpReportDate->date()));
    });
    if (!processed) return;
    ui::MsgBox(QStringLiteral("Report date has been processed."), ui::vbInformation, ui::AppTitle());
    accept();
}
