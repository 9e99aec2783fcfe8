// The temporary receipt's slip field: its hint, F1 for the payor's pending assessments, and
// the slip entry of a payment line through the shared slip controller on the temporary
// receipt's loader profile.

#include "entry/pr/frmTemporaryReceipt.h"

#include "common/clsAssess.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/TypedLineLookups.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace state = entry::shared;

namespace {

// The slip field's focus and F1 key.
class SlipKeys : public QObject {
public:
    SlipKeys(QObject* parent, std::function<void()> gotFocus, std::function<void()> f1)
        : QObject(parent), gotFocus_(std::move(gotFocus)), f1_(std::move(f1)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) gotFocus_();
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
            f1_();
            return true;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> gotFocus_;
    std::function<void()> f1_;
};

}  // namespace

void frmTemporaryReceipt::BindSlipFields() {
    entry::SlipController::Host host;
    try {
        host.connection = state::SharedConnection();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
    host.site = state::CurrentSite();
    host.ask = [](const QString& prompt, int style, const QString& title) { return ui::MsgBox(prompt, style, title); };
    host.recomputeTotals = [this] { RecomputeTotals(); };
    host.pickDoctor = [this] { return PickDoctor(); };
    // "MD" on a bill: the patient's unpaid professional fees into fee lines.
    host.enterPatientFees = [this] {
        const QString query =
            state::ProfessionalChargesSearch(txtIDNum->text().trimmed(), txtAccountNum->text().trimmed());
        if (state::SharedConnection().Execute(query).Eof()) {
            ui::MsgBox(entry::slipentry::kNoFees, ui::vbExclamation);
            return false;
        }
        return AddPatientFeeLines(txtIDNum->text(), txtAccountNum->text(), txtPatientName->text(), query);
    };
    BindCompanyHost(host);
    slips_ = std::make_unique<entry::SlipController>(*this, *paymentLines_, *itemLines_,
                                                      entry::TemporarySlipLoaderProfile(), std::move(host));
    txtChargeSlip->installEventFilter(
        new SlipKeys(txtChargeSlip, [this] { txtChargeSlip_GotFocus(); }, [this] { txtChargeSlip_F1(); }));
    ui::FocusGuard::install(this)->guard(txtChargeSlip, [this] { return txtChargeSlip_Validate(); });
}

void frmTemporaryReceipt::txtChargeSlip_GotFocus() { StatusHint(entry::SlipFieldHint(state::CurrentPaymentCode())); }

bool frmTemporaryReceipt::EnterSlipLine() {
    slips_->currentRow = CurrentRow;
    slips_->companyClass = CompanyClass;
    try {
        return slips_->EnterSlipLine();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
}

void frmTemporaryReceipt::txtChargeSlip_F1() {
    if (!assessLookup_) assessLookup_ = std::make_shared<clsAssess>();
    assessLookup_->PatientName = txtPatientName->text().left(3).trimmed();
    EnterPickedAssessment();
}

// The pending-assessment pick list of the window's search text; the pick is entered as the
// current line's slip, and the particulars follow.
void frmTemporaryReceipt::EnterPickedAssessment() {
    if (!assessLookup_->ShowForm()) return;
    txtChargeSlip->setText(assessLookup_->ResultCode);
    txtChargeSlip->setVisible(true);
    if (!EnterSlipLine()) return;
    txtParticulars->end(false);
    if (txtParticulars->isEnabled() && txtParticulars->isVisible()) txtParticulars->setFocus();
}

bool frmTemporaryReceipt::txtChargeSlip_Validate() {
    if (!EnterSlipLine()) return false;
    // Once the focus has left for another field, the lost-focus step chooses where it goes on.
    QTimer::singleShot(0, this, [this] {
        QWidget* now = window()->focusWidget();
        if (!now || now == txtChargeSlip || !isAncestorOf(now)) return;
        ui::FocusGuard* guard = ui::FocusGuard::install(this);
        const bool checks = guard->isEnabled();
        guard->setEnabled(false);
        txtChargeSlip_LostFocus();
        guard->setEnabled(checks);
    });
    return true;
}

void frmTemporaryReceipt::txtChargeSlip_LostFocus() {
    if (!txtChargeSlip->text().isEmpty()) {
        if (!txtTransCode->isEnabled()) return;
        if (txtGrossAmount->text().isEmpty()) {
            txtTransCode->setFocus();
        } else {
            txtParticulars->setEnabled(true);
            txtParticulars->setFocus();
        }
        return;
    }
    if (txtCashAmount->isEnabled()) txtCashAmount->setFocus();
}
