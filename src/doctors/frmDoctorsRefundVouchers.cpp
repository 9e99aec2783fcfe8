// The doctors' refund window's commands on vouchers: the tagged fees saved as vouchers, the
// next voucher number, the recall, release and change of date of a range, the refund forms,
// the summaries and the bank copy.

#include "doctors/frmDoctorsRefund.h"
#include "entry/pending/boxes/ReadBackBoxes.h"
#include "platform/runtime/Clock.h"

#include "doctors/DoctorsRefundGrid.h"
#include "common/clsRevenue.h"
#include "doctors/BankCopy.h"
#include "doctors/RefundForms.h"
#include "doctors/RefundVouchers.h"
#include "doctors/DoctorDialogParts.h"
#include "doctors/frmRecallVoucherNo.h"
#include "doctors/frmReportDateRefundSummary.h"
#include "doctors/frmReportRefundByVoucherNo.h"
#include "platform/report/ReportError.h"
#include "reports/viewers/ReportHelpers.h"
#include "doctors/frmUpdateNextVoucherNo.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/dialogs/ReportInputs.h"
#include "reports/dialogs/frmSelectPeriod.h"
#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

using namespace doctors::refundgrid;

namespace {

// The report file's path in the report folder; "" once its absence is said.
QString RefundDocumentOrSay(const QString& file) {
    return doctors::DocumentOrSay(session::Current().ReportFolder, file, QLatin1Char('/'));
}

// The last voucher number given; none once a database fault is said.
std::optional<qint64> LastVoucherOrSay() {
    // An empty optional stands for a fault, so a last number of 0 still counts as a value: callers
    // test !last, which asks whether a number is present, not whether it differs from zero.
    try {
        return doctors::LastVoucherNumber(session::Current().Db);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return std::nullopt;
    }
}

// Nothing tagged to save.
void SayTagFirst() {
    ui::MsgBox(QStringLiteral("Transactions must be tagged first and then assigned Refund Nos. before you can "
                              "process and save them."),
               ui::vbOKOnly, QStringLiteral("Warning"));
}

}  // namespace

// Settles earlier saves whose outcome is unknown, asks for the process date, collects the tagged
// rows, has them numbered in one call, writes the numbers into the grid and reloads the list. A
// return before SaveVoucherNumbers leaves the tags in the grid for another try, except where an
// earlier save proves to be on file and the list is reloaded.
void frmDoctorsRefund::Save() {
    // Vouchers whose commit's answer was lost (in this window, or one closed since) are read
    // back before anything is numbered again: on file, the list is read afresh, nothing saved now.
    {
        const session::Session& s = session::Current();
        switch (entry::SettleEarlier(unsettled_, save_,
                                     s.CurrentUser ? s.CurrentUser->EmployeeCode() : s.UserEmployeeCode)) {
        // With no earlier save open, control goes on to the checks below. The other outcomes leave
        // the method, so new numbers are not given while an earlier save is unsettled.
        case entry::SaveEnd::Nothing: break;
        case entry::SaveEnd::NumberTaken:
        case entry::SaveEnd::Stays: return;
        // The rows on screen may already carry vouchers in the database. After the reload the user
        // has to start the save again, on the fresh list.
        case entry::SaveEnd::SavedElsewhere:
        case entry::SaveEnd::Saved: LoadPendingRefunds(); return;
        }
    }
    if (!CheckDates(DTPickerStart, DTPickerEnd, true) || !CheckDates(DTPickerStart, DTPickerEnd, false)) return;
    if (!PendingColumnHasEntry(11)) {
        SayTagFirst();
        return;
    }
    frmSelectPeriod dialog(frmSelectPeriod::Kind::Date, ReportInputs::FromShared(), this);
    // The period dialog is shared with other commands, so its date label is reworded here from
    // outside. It is reached through the form layout by the field it belongs to; if the layout or
    // label is not found, the pointer is null and the dialog keeps its own wording.
    if (auto* form = dialog.findChild<QFormLayout*>()) {
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(dialog.dtpReportDate))) {
            label->setObjectName(QStringLiteral("Label1"));
            label->setText(QStringLiteral("Select Process Date"));
        }
    }
    dialog.cmdView->setText(QStringLiteral("Proceed"));
    // The result is static storage that outlives the dialog. Without clearing it before the dialog
    // is shown, a date left from an earlier use could pass for an answer after a cancel; empty
    // afterwards means no date was chosen.
    frmSelectPeriod::Result(frmSelectPeriod::Kind::Date).SelectedDate.clear();
    dialog.ShowModal();
    const QString processDate = frmSelectPeriod::Result(frmSelectPeriod::Kind::Date).SelectedDate;
    if (processDate.isEmpty()) return;

    std::vector<doctors::TaggedFeeLine> lines;
    std::vector<int> rows;
    // Grid rows are counted from 1 here, so the loop includes rowCount(). The two lists grow
    // together: with rows 2 and 5 tagged, rows holds 2 and 5, and lines[0] and lines[1] are their
    // fees.
    for (int r = 1; r <= flexDocRefundTrans->rowCount(); ++r) {
        if (!PendingTagged(r)) continue;
        lines.push_back({PendingText(r, 1), PendingText(r, 2), PendingText(r, 9)});
        rows.push_back(r);
    }
    // The tags are read again after the date was asked: none left (the list reloaded meanwhile)
    // saves nothing, as the check before the question says.
    if (lines.empty()) {
        SayTagFirst();
        return;
    }
    QStringList numbers;
    // Declared outside the try so that the handler can read it. SaveVoucherNumbers fills it with
    // the numbers that were at stake when the commit was reached; still empty in the handler means
    // that the fault came earlier.
    QStringList atCommit;
    try {
        ui::WaitCursor wait;
        // Its pending record is written before its commit and removed once the commit returned.
        const session::Session& s = session::Current();
        // The scope object needs a name: an unnamed temporary would end on this line, before the
        // save. It lasts to the end of the try block, and on an exception it and the wait cursor
        // are gone before a handler runs and shows its message.
        const entry::pending::PendingScope keep =
            unsettled_.Arm(s.CurrentUser ? s.CurrentUser->EmployeeCode() : s.UserEmployeeCode, save_);
        numbers = doctors::SaveVoucherNumbers(save_, lines, processDate, &atCommit);
    } catch (const db::DbError& e) {
        // No numbers at the commit means it was not reached, so the message can state flatly that
        // nothing was saved. Past this test the outcome is unknown and must be looked up instead
        // of being reported as a failure.
        if (atCommit.isEmpty()) {
            ui::DbErrorBox(e, QStringLiteral("The refund vouchers were not saved; no voucher number was used."));
            return;
        }
        // The commit itself failed: read back at once, and told.
        entry::PendingSave kept = doctors::KeptVoucherNumbers(atCommit);
        const session::Session& s = session::Current();
        // The same choice of employee code as for the settling at the top and the record armed
        // before the save: the current user's, or the session's own code when no user object is
        // set. Keep the three alike.
        kept.user = s.CurrentUser ? s.CurrentUser->EmployeeCode() : s.UserEmployeeCode;
        // The list is reloaded when the read-back answers true; otherwise it stays as it is, and
        // the kept save is left to unsettled_, which the next Save consults first.
        if (entry::KeepAndReadBack(unsettled_, kept, save_, e.Info())) LoadPendingRefunds();
        return;
    } catch (const doctors::VoucherRangeExhausted&) {
        ui::MsgBox(QStringLiteral("The refund voucher numbers would pass RF99999999. Nothing was saved."),
                   ui::vbCritical, QStringLiteral("Warning"));
        return;
    }
    if (numbers.isEmpty()) return;
    // Number i belongs to rows[i], in the order the lines were collected: for tagged rows 2 and 5
    // the first number goes to row 2, the second to row 5. The loop stops at the shorter list. The
    // numbers are written before the message, so they stand in the grid while it names them.
    for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(numbers.size()); ++i)
        SetPendingText(rows[i], 10, numbers[static_cast<int>(i)]);
    ui::MsgBox(numbers.size() == 1
                   ? QStringLiteral("Refund transactions have been processed and updated: voucher %1.").arg(numbers.first())
                   : QStringLiteral("Refund transactions have been processed and updated: vouchers %1 to %2.")
                         .arg(numbers.first(), numbers.last()),
               ui::vbOKOnly | ui::vbInformation, QStringLiteral("Process Completed"));
    LoadPendingRefunds();
}

void frmDoctorsRefund::UpdateNextVoucherNumber() {
    frmUpdateNextVoucherNo dialog(this);
    ui::ExecModal(dialog);
}

// For the selected voucher of the processed list. With no voucher selected, or one already
// released, the command does nothing and shows no message.
void frmDoctorsRefund::OpenVoucherRange(const QString& mode) {
    const QString voucher = SelectedVoucher();
    if (voucher.isEmpty() || SelectedReleased()) return;
    RunVoucherRange(mode, voucher);
}

// The last number is a proposal: the dialog puts it in both fields, where the user can still
// change it before confirming.
void frmDoctorsRefund::RecallLastVoucher() {
    const std::optional<qint64> last = LastVoucherOrSay();
    if (!last) return;
    RunVoucherRange(QStringLiteral("Recall"), doctors::VoucherNumber(*last));
}

void frmDoctorsRefund::RunVoucherRange(const QString& mode, const QString& startNumber) {
    startNumber_ = startNumber;
    frmRecallVoucherNo dialog(startNumber_, save_, this);
    // A mode other than Release or Change gets the recall title, matching the dialog, which also
    // treats such a mode as a recall.
    dialog.setWindowTitle(mode == QLatin1String("Release")  ? QStringLiteral("Release Refund Voucher")
                          : mode == QLatin1String("Change") ? QStringLiteral("Change Refund Date")
                                                            : QStringLiteral("Recall Voucher Number"));
    // This caption is how the dialog learns what to do: it reads its mode back from the button. It
    // must be set before the dialog is shown, and translating or rewording it would turn a release
    // or a change of date into a recall.
    dialog.cmdOK->setText(mode);
    // The dialog accepts after its update is committed, so a cancelled dialog leaves both lists as
    // they are.
    if (ui::ExecModal(dialog) != QDialog::Accepted) return;
    // What changed shows at once on both tabs.
    LoadPendingRefunds();
    LoadProcessedRefunds();
}

// Prints the forms of a voucher range directly, or opens them in the report viewer. An empty
// doctor means that the caller names none; copies matters for direct printing and is not used for
// the viewer.
void frmDoctorsRefund::PrintForms(const QString& first, const QString& last, const QString& doctor,
                                  const QString& caseLetter, bool direct, short copies) {
    const QString file = doctors::RefundFormFile(caseLetter);
    const QString path = RefundDocumentOrSay(file);
    if (path.isEmpty()) return;
    try {
        if (direct) {
            ui::WaitCursor wait;
            const QStringList printed =
                doctors::PrintRefundFormDirect(path, session::Current().Db, first, last, doctor, caseLetter, copies);
            // The returned list tells what was printed. An empty one is not a fault, so it gets an
            // information box naming the case type and range.
            if (printed.isEmpty())
                ui::MsgBox(QStringLiteral("No %1 voucher from %2 to %3 is on file: nothing was printed.")
                               .arg(caseLetter == QLatin1String("H") ? QStringLiteral("house-case")
                                                                     : QStringLiteral("private-case"),
                                    first, last),
                           ui::vbInformation, ui::AppTitle());
            return;
        }
        // The report is opened with its values first, because ShowCurrentReport is given no path
        // and works on the report just opened.
        OpenReport(QStringLiteral("Billing"), path, doctors::RefundFormValues(first, last, doctor, caseLetter));
        ShowCurrentReport(false, doctors::RefundFormCaption(caseLetter), false, true);
    } catch (const report::ReportError& e) {
        ui::MsgBox(e.Message(), ui::vbCritical, ui::AppTitle());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The refund form could not be printed."));
    }
}

void frmDoctorsRefund::PrintRefundFormRange() {
    const std::optional<qint64> last = LastVoucherOrSay();
    if (!last) return;
    // The last voucher is handed to the dialog as its starting proposal. The dialog's answer is
    // judged by its two numbers, not by its return code: either one empty ends the command.
    startNumber_ = endNumber_ = doctors::VoucherNumber(*last);
    frmReportRefundByVoucherNo dialog(endNumber_, this);
    ui::ExecModal(dialog);
    if (dialog.StartNumber.isEmpty() || dialog.EndNumber.isEmpty()) return;
    PrintForms(dialog.StartNumber, dialog.EndNumber, QString(), dialog.CaseType, dialog.PrintDirect, dialog.NoOfCopies);
}

void frmDoctorsRefund::PrintProcessedRefundForms(bool all) {
    // currentRow() counts from 0 and the text helpers from 1, so the first row gives 1; no current
    // row is -1 and gives 0. The value is used for the single-voucher form alone.
    const int row = flexProcessedTrans->currentRow() + 1;
    if (!all) {
        const QString voucher = SelectedVoucher();
        if (voucher.isEmpty() || SelectedReleased()) return;
        // The form of the case the voucher was computed as.
        const QString caseLetter = doctors::CaseLetter(ProcessedText(row, 7));
        PrintForms(voucher, voucher, ProcessedText(row, 8), caseLetter, false, 0);
        return;
    }
    // Here the selection is just the proposal for the range dialog, so an empty or released one
    // does not stop the command as it does above.
    startNumber_ = endNumber_ = SelectedVoucher();
    frmReportRefundByVoucherNo dialog(endNumber_, this);
    ui::ExecModal(dialog);
    if (dialog.StartNumber.isEmpty() || dialog.EndNumber.isEmpty()) return;
    PrintForms(dialog.StartNumber, dialog.EndNumber, TxtDoctorID2->text().trimmed(), dialog.CaseType,
               dialog.PrintDirect, dialog.NoOfCopies);
}

void frmDoctorsRefund::PrintRefundSummary(const QString& document, const QString& kind) {
    frmReportDateRefundSummary dialog(this);
    ui::ExecModal(dialog);
    if (dialog.StartDate.isEmpty() || dialog.EndDate.isEmpty()) return;
    const QString path = RefundDocumentOrSay(document);
    if (path.isEmpty()) return;
    try {
        {
            ui::WaitCursor wait;
            OpenReport(QStringLiteral("Billing"), path,
                       doctors::RefundSummaryValues(dialog.StartDate, dialog.EndDate, dialog.CaseType, kind));
        }
        ShowCurrentReport(false, QStringLiteral("Doctors Refund Summary"), false, false);
    } catch (const report::ReportError& e) {
        ui::MsgBox(e.Message(), ui::vbCritical, ui::AppTitle());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The refund summary could not be shown."));
    }
}

// Asks for a date range, stores the bank copy, tells the result per doctor, then shows the report.
// The storing and the report have separate handlers, because a fault in the second leaves the
// stored copy in place.
void frmDoctorsRefund::MakeBankCopy() {
    // The date-range dialog on today's dates, through a copy of the report inputs: the shared
    // collection date, which dates the receipts, stays as it is.
    ReportInputs inputs = ReportInputs::FromShared();
    inputs.CollectionDate = rt::Today();
    frmSelectPeriod dialog(frmSelectPeriod::Kind::DateRange, inputs, this);
    frmSelectPeriod::Result(frmSelectPeriod::Kind::DateRange) = {};
    dialog.ShowModal();
    const frmSelectPeriod::Results range = frmSelectPeriod::Result(frmSelectPeriod::Kind::DateRange);
    if (range.StartDate.isEmpty() || range.EndDate.isEmpty()) return;
    // Compared as dates, not as text: with the month first, 12/31 of one year would sort after
    // 01/02 of the next. Equal dates pass, so a single day is a valid range.
    if (QDate::fromString(range.EndDate, QStringLiteral("MM/dd/yyyy")) <
        QDate::fromString(range.StartDate, QStringLiteral("MM/dd/yyyy"))) {
        ui::MsgBox(QStringLiteral("End Date should be greater than Start Date"), ui::vbOKOnly,
                   QStringLiteral("Date Error"));
        return;
    }
    // Looked up before anything is stored, so a missing report file ends the command with no bank
    // copy made.
    const QString path = RefundDocumentOrSay(QStringLiteral("DoctorsRefundSummaryBankFormat.rpt"));
    if (path.isEmpty()) return;
    // Taken once and used for the stored copy, the message and the report's value. Reading the
    // clock again for the report could give another day around midnight, and it would then ask for
    // a different copy.
    const QString uploadDate = rt::Today().toString(QStringLiteral("MM/dd/yyyy"));
    doctors::BankCopyResult result;
    try {
        ui::WaitCursor wait;
        result = doctors::SaveBankCopy(save_, range.StartDate, range.EndDate, uploadDate);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The bank copy was not made; nothing was stored."));
        return;
    }
    // The total is a member and keeps its value between runs, so it starts from zero here. Skipped
    // doctors are listed but not added: 100.00, 50.00 and one skipped doctor give 150.00.
    RefundNetTotal = rt::Currency();
    QStringList lines;
    for (const doctors::BankCopyDoctor& d : result.doctors) {
        if (d.skipped.isEmpty()) {
            RefundNetTotal += d.amount;
            lines << QStringLiteral("%1: %2").arg(d.doctorName, rt::FormatNumber(d.amount.ToDouble(), 2));
        } else {
            lines << QStringLiteral("%1: skipped, %2").arg(d.doctorName, d.skipped);
        }
    }
    if (!result.negativeVouchers.isEmpty())
        lines << QStringLiteral("Left out, their refund is below zero: ") +
                     result.negativeVouchers.join(QStringLiteral(", "));
    // The first text needs both lists empty; a range with nothing but skipped doctors or negative
    // vouchers still gets its reasons listed. The lines are joined on after the arg calls, so a
    // percent sign in a name is not taken for a placeholder.
    ui::MsgBox(result.doctors.empty() && result.negativeVouchers.isEmpty()
                   ? QStringLiteral("No voucher of that range is left to be paid through the bank.")
                   : QStringLiteral("Bank copy of %1 made: %2 doctor(s).\n\n").arg(uploadDate).arg(result.RowsSaved()) +
                         lines.join(QLatin1Char('\n')),
               ui::vbInformation, QStringLiteral("Bank Copy"));
    try {
        {
            ui::WaitCursor wait;
            OpenReport(QStringLiteral("Billing"), path, {db::Variant(uploadDate)});
        }
        ShowCurrentReport(false, QStringLiteral("Payroll for Doctors Report"), false, false);
    } catch (const report::ReportError& e) {
        ui::MsgBox(e.Message(), ui::vbCritical, ui::AppTitle());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The bank copy was made; its report could not be shown."));
    }
}
