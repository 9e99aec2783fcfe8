/*
 * Takes a receipt window's Save from the boxes on the screen to an answer the cashier has been
 * told. The screen and session are first copied into plain input, and the checks run on the shared
 * connection. A pending record is armed around the write, and its result is then either told
 * directly or, when the slot holds it as pending, settled by a read-back. A later press settles
 * any such save before starting a new one. Pending records are looked up by user and database, so
 * arming and restoring both take the database from DatabaseOf.
 */
#include "entry/common/screen/ReceiptSaveSteps.h"

#include "entry/pending/boxes/ReadBackBoxes.h"

#include "entry/common/screen/EntryLookups.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/ReceiptEntryScreen.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportError.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>

namespace entry::screen {

// The result is a copy: later typing or counter changes do not reach it. Only the applied-receipts
// box and the bank list may be null here; every other box read must exist.
ReceiptSaveInput SaveInputOfScreen(const ReceiptEntryScreen& s, const session::Site& site, bool trimNumber) {
    session::Session& session = session::Current();
    ReceiptSaveInput in;
    in.site = site;
    in.receiptNumber = trimNumber ? s.txtRefNum->text().trimmed() : s.txtRefNum->text();
    in.paymentCodeText = s.cboPaymentCode->currentText();
    in.idNum = s.txtIDNum->text();
    in.accountNum = s.txtAccountNum->text();
    in.payor = s.txtPatientName->text();
    in.transCode = s.txtTransCode->text();
    in.totalAmount = ReadBox(s.txtTotalAmount->text());
    in.appliedAmount = s.txtTRAmount ? ReadBox(s.txtTRAmount->text()) : rt::BoxAmount();
    in.cashAmount = ReadBox(s.txtCashAmount->text());
    in.checkAmount = ReadBox(s.txtCheckAmount->text());
    in.cardAmount = ReadBox(s.txtCardAmount->text());
    in.cashTendered = ReadBox(s.txtCashTendered->text());
    in.checkNumber = s.txtCheckNum->text();
    in.draweeBank = s.txtDraweeBank->text();
    in.approval = s.txtApproval->text();
    in.card = s.cboCard->currentText();
    in.bank = s.cboBank ? s.cboBank->currentText() : QString();
    in.checkDate = s.dtpCheckDate->date();
    in.cardDate = s.dtpCardDate->date();
    in.counters = shared::ReadSeries();
    in.terminal.ORFrom = session.ORFrom;
    in.terminal.ORTo = session.ORTo;
    in.terminal.NextPRNumber = session.NextPRNumber;
    in.terminal.NextDiagnosticNumber = session.NextDiagnosticNumber;
    in.terminal.NextManualORNumber = session.NextManualORNumber;
    in.terminal.ManualORSuffix = session.ManualORSuffix;
    in.terminal.PrincipalOR = session.PrincipalOR;
    in.terminal.BatchNo = session.BatchNo;
    in.terminal.ShiftNum = session.ShiftNum;
    in.terminal.CashierName = session.CashierName;
    in.terminal.ReceiptType = session.ReceiptType;
    in.user = shared::EmployeeCode();
    in.collectionDate = session.CollectionDate;
    in.stockCardTime = rt::ToDate(session.ServerDate);
    return in;
}

// Skipping blanks closes the gaps, so a position in the result is not a grid row: with rows A,
// blank, C, the line C moves from 2 to 1.
std::vector<PaymentLine> FilledLines(const PaymentLineModel& lines) {
    std::vector<PaymentLine> filled;
    for (const PaymentLine& l : lines.lines())
        if (!l.IsBlank()) filled.push_back(l);
    return filled;
}

std::vector<ItemLine> FilledItems(const ItemLineModel& items) {
    std::vector<ItemLine> filled;
    for (const ItemLine& i : items.lines())
        if (!i.IsBlank()) filled.push_back(i);
    return filled;
}

QStringList AppliedTemporaryReceipts(const QTableWidget& grid, bool trimmed) {
    QStringList numbers;
    for (int r = 0; r < grid.rowCount(); ++r) {
        const QTableWidgetItem* item = grid.item(r, 0);
        // A cell never filled has no item, hence the null test. A cell of spaces is skipped in
        // both modes; " 12 " gives "12" when trimmed and keeps its spaces otherwise. Duplicates
        // stay in the list.
        if (item && !item->text().trimmed().isEmpty()) numbers << (trimmed ? item->text().trimmed() : item->text());
    }
    return numbers;
}

std::optional<SaveCheckResult> RunScreenSaveChecks(ReceiptEntryScreen& s, const SaveCheckInput& in,
                                                   const session::Site& site, const SaveCheckProfile& profile,
                                                   const MoreSaveCheckServices& more) {
    db::Connection db = shared::SharedConnection();
    SaveCheckServices sv;
    sv.RetrieveReceipt = [&db](const QString& n) { return shared::RetrieveUsedReceipt(db, n); };
    sv.MsgBox = [](const QString& p, int style, const QString& title) { return ui::MsgBox(p, style, title); };
    // Runs after the two common services are set, so a window can replace them as well as add its
    // own. The services may hold `db` by reference, as they are used only within this call.
    if (more) more(sv, db);

    SaveCheckResult r;
    try {
        r = RunSaveChecks(in, site, sv, profile);
    } catch (const db::DbError& e) {
        // The checks did not finish, so the screen is left without a result applied; nullopt keeps
        // this apart from a result the checks did reach.
        ui::DbErrorBox(e);
        return std::nullopt;
    }
    s.ApplySaveCheckResult(r);
    return r;
}

ReceiptSaveServices NextNumberSaveServices() {
    ReceiptSaveServices services;
    // Looks the number up on the connection the save hands in, not on the shared one. Neither
    // lambda captures anything, so the services can outlive this call.
    services.retrieveReceipt = [](db::Connection& save, const QString& number) {
        return shared::RetrieveUsedReceipt(save, number);
    };
    services.report = [](const QString& message) { ui::MsgBox(message, ui::vbInformation); };
    return services;
}

// Any status other than Refused or Failed counts as saved and shows no box.
bool TellSaveOutcome(const ReceiptSaveResult& r, const QString& notSaved) {
    if (r.status == ReceiptSaveResult::Refused) {
        ui::MsgBox(r.refusal, ui::vbCritical, r.refusalTitle);
        return false;
    }
    if (r.status == ReceiptSaveResult::Failed) {
        ui::DbErrorBox(db::DbError(r.error), notSaved, QStringLiteral("Save"));
        return false;
    }
    return true;
}

namespace {

// The database a kept save belongs to: the save connection's, or the shared one's where the
// save connection could not be opened.
QString DatabaseOf(db::Connection& save) {
    const QString text = save.ConnectionString();
    return text.isEmpty() ? shared::SharedConnection().ConnectionString() : text;
}

// Each counter of the session at least where the kept save left it: a receipt on file has
// used its number, whichever window or run saved it.
void MoveCountersOn(const ReceiptSaveResult& r) {
    // Counters only move up: with the session at 105 a kept save at 101 leaves 105, with the
    // session at 100 it gives 101. The whole set is read first so that writing it back keeps its
    // other values.
    SeriesCounters c = shared::ReadSeries();
    c.NextORNumber = std::max(c.NextORNumber, r.counters.NextORNumber);
    c.NextVatORNumber = std::max(c.NextVatORNumber, r.counters.NextVatORNumber);
    c.NextQuenbarORNumber = std::max(c.NextQuenbarORNumber, r.counters.NextQuenbarORNumber);
    shared::WriteSeries(c);
    shared::WriteNextPRNumber(std::max(shared::ReadNextPRNumber(), r.terminal.NextPRNumber));
    shared::WriteNextManualORNumber(std::max(shared::ReadNextManualORNumber(), r.terminal.NextManualORNumber));
}

}  // namespace

// The caller must hold the returned scope until its write has returned; dropping it at once would
// end the record's cover before the commit.
pending::PendingScope ArmPendingSave(const PendingReceiptSlot& unsettled, db::Connection& save, const QString& user) {
    return unsettled.Arm(user, DatabaseOf(save));
}

pending::PendingScope ArmPendingSave(const PendingReceiptSlot& unsettled, db::Connection& save, const ReceiptSaveInput& in) {
    return unsettled.Arm(in.user, DatabaseOf(save), in.payor);
}

bool TellSaveOrReadBack(const ReceiptSaveResult& r, const QString& notSaved, PendingReceiptSlot& unsettled,
                        db::Connection& save, const QString& kind, const ReceiptSaveInput& in,
                        ReceiptSaveResult& settled) {
    unsettled.After(r, in.user, in, DatabaseOf(save));
    // Nothing is left in doubt here, so the result is told as it stands; `settled` is filled only
    // when the receipt was saved.
    if (!unsettled.Pending()) {
        if (!TellSaveOutcome(r, notSaved)) return false;
        settled = r;
        return true;
    }
    // Number and sight of the save are copied before ReadBack, so the message describes the save
    // as it was kept, whatever the read-back does to the slot.
    const QString number = unsettled.Number();
    const SaveSeen seen = unsettled.Seen();
    db::ErrorInfo readError;
    const SaveAnswer answer = unsettled.ReadBack(save, &settled, &readError);
    return TellReadBack(answer, kind, number, r.error, readError, true, seen);
}

SaveEnd SettleEarlierSave(PendingReceiptSlot& unsettled, db::Connection& save, const QString& kind,
                              ReceiptSaveResult& settled) {
    QStringList toTell;
    const bool kept = unsettled.Restore(shared::EmployeeCode(), DatabaseOf(save), toTell);
    // Told before the test below, so damaged records are reported even when no save is kept.
    TellDamaged(toTell);
    if (!kept) return SaveEnd::Nothing;
    const bool restored = unsettled.Restored();
    const QString number = unsettled.Number();
    const SaveSeen seen = unsettled.Seen();
    db::ErrorInfo readError;
    const SaveAnswer answer = unsettled.ReadBack(save, &settled, &readError);
    if (!TellReadBack(answer, kind, number, {}, readError, !restored, seen)) return SaveEnd::Stays;
    // A save this window kept itself returns before the counters are touched: the window goes on
    // with it as after a fresh save. One restored from the store has no such step, so its counters
    // are moved on here, before the window offers its next number.
    if (!restored) return SaveEnd::Saved;
    MoveCountersOn(settled);
    return SaveEnd::SavedElsewhere;
}

// `request` is taken by value: the saver may change it, and `goOn` receives that changed copy
// while the caller's own stays as it was.
bool PressEndsAtEarlierSave(IReceiptSaver& saver, ReceiptSaveRequest request,
                            const std::function<void(const ReceiptSaveRequest&)>& goOn,
                            const std::function<void()>& offerNext) {
    switch (saver.SettleEarlierSave(request)) {
    case SaveEnd::Nothing: return false;
    case SaveEnd::NumberTaken:
    case SaveEnd::Stays: return true;
    case SaveEnd::Saved: goOn(request); return true;
    case SaveEnd::SavedElsewhere: offerNext(); return true;
    }
    // An answer outside the listed ones also ends the press, so no new save starts on it.
    return true;
}

bool HasKeptSave(const QString& slot, db::Connection& save) {
    QStringList toTell;
    // The slot is a temporary used only to ask; the window's own slot is untouched and does the
    // read-back later.
    const bool kept = PendingReceiptSlot(slot).Restore(shared::EmployeeCode(), DatabaseOf(save), toTell);
    TellDamaged(toTell);
    return kept;
}

// Told is reached only when `print` returns without throwing. False speaks of the printing alone:
// the receipt stays saved. Exceptions of other types pass on to the caller.
bool PrintSavedReceipt(const QString& notPrinted, const std::function<void()>& print) {
    try {
        print();
        // The receipt in the cashier's hands tells the save.
        pending::Told();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, notPrinted, QStringLiteral("Save"));
        return false;
    } catch (const report::ReportError& e) {
        // No printer: said in the cashier's words, the technical detail left out. Any other
        // failure of the document: its detail after the cashier's text.
        ui::MsgBox(e.AfterKept(notPrinted), ui::vbCritical, QStringLiteral("Save"));
        return false;
    }
    return true;
}

}  // namespace entry::screen
