/*
 * Takes a slip number from its field to a payment line and decides where the focus goes
 * afterwards. Event filters record how the slip field was left and whether the code box was
 * edited; the later checks read those records, so the filters must be installed on the boxes
 * beforehand. Picked slips go in through the caller's entry callback, and some focus moves are
 * posted to the event loop so that they run after the toolkit's own. Item removal and the doctor
 * pick change the line models together with the boxes.
 */
#include "entry/common/view/ReceiptScreenState.h"
#include "entry/common/screen/SlipField.h"

#include "common/SharedHelpers.h"
#include "common/SharedLookups.h"
#include "common/clsAssess.h"
#include "common/clsMain.h"
#include "entry/common/screen/EntryScreenSteps.h"
#include "entry/common/screen/EntryState.h"
#include "platform/db/DbError.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

namespace entry::screen {

namespace {

// Sees the field's events before the field does. Focus-in is only observed and passed on, while a
// handled key is swallowed by returning true.
class SlipFieldKeys : public QObject {
public:
    SlipFieldKeys(QObject* parent, std::function<void()> gotFocus, std::function<void()> f1, bool noBackspace)
        : QObject(parent), gotFocus_(std::move(gotFocus)), f1_(std::move(f1)), noBackspace_(noBackspace) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            gotFocus_();
        } else if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_F1) {
                f1_();
                return true;
            }
            // Swallowed whatever modifiers are held, so Ctrl+Backspace deletes nothing either.
            if (noBackspace_ && key == Qt::Key_Backspace) return true;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> gotFocus_;
    std::function<void()> f1_;
    bool noBackspace_;
};

// Whether the slip field, since it last had the focus, lost it to a click, kept on the field.
constexpr const char* kLeftByClick = "slipFieldLeftByClick";
// Whether the slip field, since it last had the focus, lost it to Shift+Tab.
constexpr const char* kLeftBackwards = "slipFieldLeftBackwards";

// Stores the reason of the last focus loss as properties on the field itself, so that code holding
// only the field can read it. Both are reset on focus-in; a plain Tab out leaves both false.
class SlipFieldLeaving : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            watched->setProperty(kLeftByClick, false);
            watched->setProperty(kLeftBackwards, false);
        } else if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            watched->setProperty(kLeftByClick, reason == Qt::MouseFocusReason);
            watched->setProperty(kLeftBackwards, reason == Qt::BacktabFocusReason);
        }
        return QObject::eventFilter(watched, e);
    }
};

}  // namespace

// The filter is a child of the field and is destroyed with it.
void WatchSlipFieldLeaving(QLineEdit* field) { field->installEventFilter(new SlipFieldLeaving(field)); }

bool SlipFieldLeftByClick(const QLineEdit* field) {
    // A press of the window system is checked before the focus moves, by the window's guard; a
    // press delivered straight to a widget has moved the focus, by the mouse, before the check.
    // (Not the buttons the toolkit counts held: a release it never saw, its window blocked or
    // gone, leaves a button counted held for every key after it.)
    return ui::FocusGuard::leavingByPress() || field->property(kLeftByClick).toBool();
}

bool SlipFieldLeftBackwards(const QLineEdit* field) {
    // Shift+Tab runs the field's check before the focus moves: the guard knows the key then.
    return field->property(kLeftBackwards).toBool() || ui::FocusGuard::leavingBackwards();
}

// The text is not trimmed, so a field holding a single space does not count as empty.
bool FirstEmptySlipLeftBackwards(const QLineEdit* field, int lineCount) {
    return field->text().isEmpty() && lineCount == 1 && SlipFieldLeftBackwards(field);
}

void InstallSlipFieldKeys(QLineEdit* field, std::function<void()> gotFocus, std::function<void()> f1,
                          bool noBackspace) {
    // Each call adds another filter, so a second call on the same field would run gotFocus twice
    // for one focus-in.
    field->installEventFilter(new SlipFieldKeys(field, std::move(gotFocus), std::move(f1), noBackspace));
}

SlipController::Host SlipHost(const session::Site& site, const QLineEdit* slipField) {
    SlipController::Host host;
    // The field is captured as a bare pointer and asked at the time of the call, so it must
    // outlive the host.
    host.slipLeftAside = [slipField] { return SlipFieldLeftByClick(slipField) || SlipFieldLeftBackwards(slipField); };
    try {
        host.connection = shared::SharedConnection();
    } catch (const db::DbError& e) {
        // The host is still returned after a failure, with its connection left as
        // default-constructed.
        ui::DbErrorBox(e);
    }
    host.site = site;
    host.ask = [](const QString& prompt, int style, const QString& title) { return ui::MsgBox(prompt, style, title); };
    return host;
}

bool EnterSlipLine(SlipController& slips, int row, const QString& companyClass) {
    // The controller's entry call has no parameters: the row and the class reach it through these
    // fields, which must be set first and stay set after a refusal.
    slips.currentRow = row;
    slips.companyClass = companyClass;
    try {
        return slips.EnterSlipLine();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
}

void PickPendingAssessment(ReceiptEntryScreen& s, std::shared_ptr<clsAssess>& list, const QString& searchText,
                           const std::function<bool()>& enter) {
    // The caller's pointer is filled here, so later picks reuse the same list object; only its
    // search text is replaced each time.
    if (!list) list = std::make_shared<clsAssess>();
    list->PatientName = searchText;
    // A failed search is reported and the entry stays as it was.
    try {
        if (!list->ShowForm()) return;
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return;
    }
    // The code must be in the field before enter() runs, since enter() takes no argument. If
    // enter() refuses, the picked code stays in the field and the focus is not moved.
    s.txtChargeSlip->setText(list->ResultCode);
    s.txtChargeSlip->setVisible(true);
    if (!enter()) return;
    s.txtParticulars->end(false);
    if (s.txtParticulars->isEnabled() && s.txtParticulars->isVisible()) s.txtParticulars->setFocus();
}

void PickAssessmentForPayor(ReceiptEntryScreen& s, std::shared_ptr<clsAssess>& list,
                            const std::function<bool()>& enter) {
    // Emptied before the list opens, so a cancelled pick leaves the name empty too.
    s.txtPatientName->clear();
    PickPendingAssessment(s, list, QString(), enter);
}

// The click is tested at once, but Shift+Tab only in the posted step. That step runs when control
// returns to the event loop, by which time the focus has moved; with the window as its context, it
// is dropped if the window is destroyed first.
void AfterSlipFieldLeft(QWidget* window, QLineEdit* field, std::function<void()> lostFocus) {
    // A click elsewhere (a box, the "TR #" caption) keeps the focus where it went: what the
    // cashier types next goes there.
    if (SlipFieldLeftByClick(field)) return;
    // The window's own focus widget: after a message box the window system may not have given
    // the window back its focus yet.
    QTimer::singleShot(0, window, [window, field, lostFocus = std::move(lostFocus)] {
        QWidget* now = window->window()->focusWidget();
        // Does nothing when the focus is nowhere, still on the slip field, or outside this
        // window's widgets.
        if (!now || now == field || !window->isAncestorOf(now) || SlipFieldLeftBackwards(field)) return;
        // Has to live until lostFocus() returns, as that call moves the focus off a field whose
        // check must not run.
        const ui::FocusGuard::Paused paused(ui::FocusGuard::install(window));
        lostFocus();
    });
}

namespace {

// Clears the box's modified flag on focus-in. A line edit sets that flag on user edits and clears
// it on setText, so isModified() afterwards means typed since the box got the focus.
class TransCodeTyping : public QObject {
public:
    explicit TransCodeTyping(QLineEdit* box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) box_->setModified(false);
        return false;
    }

private:
    QLineEdit* box_;
};

}  // namespace

void WatchTransCodeTyping(QLineEdit* transCode) { transCode->installEventFilter(new TransCodeTyping(transCode)); }

// False for a row outside the model, so the code is then checked as usual.
bool SlipLineCodeLeftAsItWas(const QLineEdit* transCode, const PaymentLineModel& lines, int row) {
    return row >= 0 && row < lines.lineCount() && !transCode->isModified() &&
           lines.line(row).SlipMark == QLatin1String("*");
}

// Matching Code alone is not enough: EnterPickedDoctor writes "FP" to the line's Code without
// touching SourceID, and unless SourceID is "FP" as well the code is still looked up.
bool TypedLineCodeLeftAsItWas(const QLineEdit* transCode, const PaymentLineModel& lines, int row) {
    const QString code = transCode->text().trimmed();
    // The look-up writes the revenue as the line's source too; the box writes only the code.
    return row >= 0 && row < lines.lineCount() && !transCode->isModified() && !code.isEmpty() &&
           lines.line(row).Code == code && lines.line(row).SourceID == code;
}

void GoOnFromSlipField(ReceiptEntryScreen& s, QLineEdit* tender) {
    if (!s.txtChargeSlip->text().isEmpty()) {
        // With the code box disabled the focus is left where it is, even if there is an amount.
        if (!s.txtTransCode->isEnabled()) return;
        if (s.txtGrossAmount->text().isEmpty()) {
            s.txtTransCode->setFocus();
        } else {
            // A disabled widget cannot take the focus, so enabling has to come first.
            s.txtParticulars->setEnabled(true);
            s.txtParticulars->setFocus();
        }
        return;
    }
    if (tender && tender->isEnabled()) tender->setFocus();
}

void GoOnFromPayorSlip(ReceiptEntryScreen& s, QWidget* window) {
    // The screen is captured by reference and must live as long as the window.
    QTimer::singleShot(0, window, [&s, window] {
        // Only the walk on from the payor is carried on: a click elsewhere stays where it went.
        QWidget* now = window->window()->focusWidget();
        if (now != s.txtAccountName && now != s.txtChargeSlip) return;
        if (!s.txtParticulars->isVisible()) return;
        const ui::FocusGuard::Paused paused(ui::FocusGuard::install(window));
        s.txtParticulars->setEnabled(true);
        // With the Tab reason a line edit selects its text, so typing replaces the particulars.
        s.txtParticulars->setFocus(Qt::TabFocusReason);
    });
}

void RemoveCurrentItem(ReceiptEntryScreen& s, ItemLineModel& items, TenderController& tender,
                       const std::function<void(const ItemLine&, rt::Currency, rt::Currency)>& deduct,
                       const std::function<void()>& tenderAgain) {
    const QModelIndex current = s.grdPentry->currentIndex();
    // Without a current index the first row is taken.
    const int row = current.isValid() ? current.row() : 0;
    if (row < 0 || row >= items.lineCount()) return;
    // Copied because the row is emptied or removed before deduct() needs the item.
    const ItemLine item = items.line(row);
    const rt::Currency gross = item.GrossAmount.RoundedToCents();
    const rt::Currency discount = item.ItemDiscount.RoundedToCents();
    // Tested on the net amount before anything changes: gross 100.00 with discount 10.00 would
    // lower the charges by 90.00. A refusal leaves the lines, payment and cash untouched.
    if (!AppliedStayWithinCharges(s, gross - discount, QStringLiteral("The item was not removed."))) return;
    // The model keeps one blank line instead of becoming empty.
    if (items.lineCount() == 1) items.setLine(0, ItemLine{});
    else items.removeLine(row);
    deduct(item, gross, discount);
    // Comes after deduct(), because the cash is worked out from the reduced charges; an empty cash
    // box stays empty.
    if (!s.txtCashAmount->text().isEmpty()) {
        tender.CashFollowsRemoval();
        tenderAgain();
    }
    s.SSTab1->setCurrentIndex(0);
    if (s.cmdNext->isEnabled()) s.cmdNext->setFocus();
}

// Fills the boxes first, then copies the values into the line. A doctor code of 12 gives item code
// "12" and slip "MD12". With a row outside the model only the boxes change.
QString EnterPickedDoctor(ReceiptEntryScreen& s, PaymentLineModel& lines, int row) {
    const std::shared_ptr<suite::CodeSearch> search = session::Current().CodeLookup;
    if (!search || !search->SearchListing(suite::CodeSearch::ListDoctors, QString())) return {};
    const suite::DoctorRecordType& doctor = search->DoctorRecord;
    const QString name = QStringLiteral("DR. ") + doctor.LastName + QStringLiteral(", ") + doctor.FirstName;
    const QString code = doctor.ResultCode;
    s.txtParticulars->setText(name);
    s.txtAccountCode->setText(QStringLiteral("8"));
    s.txtTransCode->setText(QStringLiteral("FP"));
    s.txtItemCode->setText(code);
    s.txtChargeSlip->setText(QStringLiteral("MD") + code);
    if (row >= 0 && row < lines.lineCount()) {
        // Works on a copy of the whole line, so fields not set here, such as the amounts, keep
        // their values.
        PaymentLine line = lines.line(row);
        line.Description = name;
        line.ItemID = code;
        line.Reference = s.txtChargeSlip->text();
        line.Code = s.txtTransCode->text();
        lines.setLine(row, line);
    }
    ShowState(s, DoctorLineState());
    s.txtParticulars->setFocus();
    return code;
}

void SetCompanyPatientLookups(SlipController::Host& host) {
    // The session's look-up is fetched at each call, not when the host is set up. The admitted
    // flag must choose the same side for both the list and the record read, or the record would
    // not be the patient picked. No look-up, or no pick, gives nullopt.
    host.pickPatient = [](bool admitted, const QString& criterion) -> std::optional<SlipPatient> {
        suite::PatientSearch* p = session::Current().PatientLookup.get();
        const int list = admitted ? suite::PatientSearch::ListInpatients : suite::PatientSearch::ListOutpatients;
        if (!p || !p->PatientListing(criterion, list)) return std::nullopt;
        const suite::PatientRecordType& r = admitted ? p->Inpatient : p->Outpatient;
        return SlipPatient{r.IDNumber, r.LastName, r.FirstName, r.AdmDate, r.DcrDate};
    };
    host.confirmCompanyAccount = [](const QString& idNum, const QString& company) {
        return ConfirmCompanyAccount(idNum, company);
    };
    host.hospitalBill = [](const QString& idNum, const QString& accountNum) {
        return SharedMain().GetPatientHospitalBill(idNum, accountNum);
    };
}

}  // namespace entry::screen
