// The OR window's slips and cash assessments: the slip field and its check, the window side of
// the two loaders (entry/common/SlipLoading), the payment line a loaded slip becomes, and the
// line buttons that edit, move through and remove payment and item lines.

#include "entry/or/frmDataEntry.h"

#include "common/clsAssess.h"
#include "common/clsMain.h"
#include "common/frmChange.h"
#include "common/SharedHelpers.h"
#include "common/SharedLookups.h"
#include "entry/common/view/ReceiptScreenState.h"
#include "entry/common/discounts/DiscountLookups.h"
#include "entry/common/lines/LineLookups.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/LineTotals.h"
#include "entry/common/slips/SlipLoading.h"
#include "entry/common/lines/TypedLines.h"
#include "entry/common/screen/EntryScreenSteps.h"
#include "entry/common/screen/EntryState.h"
#include "entry/common/screen/ScreenParts.h"
#include "entry/common/screen/SlipField.h"
#include "entry/common/screen/TypedLineLookups.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/CodeSearch.h"
#include "session/Session.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QComboBox>
#include <QTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>

using entry::PaymentField;
namespace state = entry::shared;

namespace {

QString PlainNumber(double value) { return QString::number(value, 'g', 15); }

}  // namespace

void frmDataEntry::BindSlipFields() {
    // The slip decisions are the shared controller's, on the OR's loader profile; the window
    // lends it its class box, discounts, points, series and company look-ups.
    entry::SlipController::Host host = entry::screen::SlipHost(site_, txtChargeSlip);
    host.pickDoctor = [this] { return session::Current().share2 != 0 && EnterDoctorLine(); };
    host.enterPatientFees = [this] { return EnterPatientFees(); };
    host.endLineEntry = [this] { CloseLineFields(); };
    host.redeemPoints = [this](const QString& code) { return EnterRedemptionLine(code); };
    host.slipLoaded = [this](const entry::LoadedSlip& loaded, bool) { SlipNumber = loaded.header.SlipNumber; };
    // The patient's hospital number goes with the receipt's patient: a slip of another patient
    // kept on this patient's receipt leaves it.
    host.slipPatientTaken = [this](const entry::LoadedSlip& loaded, bool assessment) {
        if (assessment) CurrentHospnum = loaded.CurrentHospnum;
    };
    host.showAssessmentClass = [this](const entry::LoadedSlip& loaded) { ShowAssessmentClass(loaded); };
    host.chargePatientRefused = [this] { StartNewReceipt(); };
    host.slipDiscount = [this](int row, const entry::LoadedSlipHeader& h) { ComputeSlipDiscount(row, h); };
    host.slipItemsShown = [this] {
        SlipAccountCode = txtAccountCode->text();
        MarkMdrpItems();
    };
    host.selectVatSeries = [this] { optVat->setChecked(true); };
    host.billAmount = [this](const QString& slip, bool billLine) { ShowHospitalBill(slip, billLine); };
    // A company payment's patient: the session's patient list, the account check, the bill.
    entry::screen::SetCompanyPatientLookups(host);
    host.loadPatientOtherInfo = [this](const QString& idNum) { LoadPatientOtherInfo(idNum); };
    // No bill on file leaves the total as it was.
    host.showHospitalBill = [this](const QString& shown) {
        if (!shown.isEmpty()) txtTotalHospbill->setText(shown);
    };
    slips_ = std::make_unique<entry::SlipController>(*this, *paymentLines_, *itemLines_, entry::OrSlipLoaderProfile(),
                                                      std::move(host));

    ui::KeyRules rules;
    rules.upperCase = true;
    rules.allowed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    rules.blanks = false;
    ui::KeyFilter::apply(txtChargeSlip, rules);
    // The field takes digits and letters only: Backspace deletes nothing.
    entry::screen::InstallSlipFieldKeys(
        txtChargeSlip, [this] { txtChargeSlip_GotFocus(); }, [this] { txtChargeSlip_F1(); }, true);
    ui::FocusGuard::install(this)->guard(txtChargeSlip, [this] { return txtChargeSlip_Validate(); });
    // In hospital-number cash mode the slip number also ties the item line being typed.
    connect(txtChargeSlip, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!HospitalNumberCashMode || loading_) return;
        if (CurrentPaymentRow >= 0 && CurrentPaymentRow < itemLines_->lineCount())
            itemLines_->setText(CurrentPaymentRow, entry::ItemField::SlipReference, text);
    });

    // A cash payor's text may be a slip or assessment number. A slip just refused there (paid,
    // revoked, expired) is told once: Shift+Tab goes back from it untold.
    PayorSlipLoader = [this](const QString& payorText) {
        slips_->currentRow = CurrentPaymentRow;
        try {
            return slips_->LoadPayorSlip(payorText, ui::FocusGuard::leavingBackwards());
        } catch (const db::DbError& e) {
            ShowDbError(e);
            return false;
        }
    };

    // The retail-price mark of an item: its Dept. Code in bold magenta on white.
    itemLines_->setDecoration([](const entry::ItemLine& l, entry::ItemField f, int role) -> QVariant {
        if (!l.MarkedCell(f)) return {};
        if (role == Qt::BackgroundRole) return QColor(0xFF, 0xFF, 0xFF);
        if (role == Qt::ForegroundRole) return QColor(0xFF, 0x00, 0xFF);
        QFont bold = QApplication::font();
        bold.setBold(true);
        return bold;
    });

    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdRemoveDetail, &QPushButton::clicked, this, [this] { cmdRemoveDetail_Click(); });
}

// ---------------------------------------------------------------------------------------
// The slip field.

void frmDataEntry::txtChargeSlip_GotFocus() {
    const QString upper = txtChargeSlip->text().toUpper();
    if (upper != txtChargeSlip->text()) txtChargeSlip->setText(upper);
    const QString code = state::CurrentPaymentCode();
    if (code == QLatin1String("IN") || code == QLatin1String("OP"))
        SetStatus(QStringLiteral("HB = HOSPITAL BILL | MD = DOCTORS PAYMENT"));
    else if (code == QLatin1String("CA"))
        SetStatus(QStringLiteral("Press F1 to Load Cash Assessments."));
    else if (code == QLatin1String("CO"))
        SetStatus(QStringLiteral("Type Admission # or Last Name then Press ENTER key."));
    else
        SetStatus(QString());
}

void frmDataEntry::txtChargeSlip_LostFocus() {
    entry::screen::GoOnFromSlipField(*this, site_.Is("YUT") ? txtDraweeBank : txtCashAmount);
}

bool frmDataEntry::txtChargeSlip_Validate() {
    // (It said "Please enter the Charge Slip" and kept the cashier there.)
    if (entry::screen::FirstEmptySlipLeftBackwards(txtChargeSlip, paymentLines_->lineCount())) return true;
    // The slip's series is chosen once the slip is taken: a refused slip changes nothing of the
    // receipt.
    const QString slip = txtChargeSlip->text();
    if (!EnterSlipLine()) return false;
    slips_->SelectSeriesForSlip(slip);
    entry::screen::AfterSlipFieldLeft(this, txtChargeSlip, [this] { txtChargeSlip_LostFocus(); });
    return true;
}

void frmDataEntry::txtChargeSlip_F1() {
    ReceiptWindowBase::txtChargeSlip_F1();
    slips_->SelectSeriesForSlip();
}

// ---------------------------------------------------------------------------------------
// The slip on a payment line.

bool frmDataEntry::EnterSlipLine() {
    return entry::screen::EnterSlipLine(*slips_, CurrentPaymentRow, CompanyClass);
}

void frmDataEntry::ShowHospitalBill(const QString& slip, bool billLine) {
    if (billLine && site_.HasOwnHospitalBillProcedure()) {
        const QString total = SharedMain().GetPatientHospitalBill(txtIDNum->text(), CurrentHospnum);
        if (!total.trimmed().isEmpty()) {
            txtTotalHospbill->setText(entry::DisplayAmount(entry::ParseAmount(total)));
            txtGrossAmount->setText(txtTotalHospbill->text());
        }
    }
    // A patient without a bill leaves the amount to be typed.
    const QString bill = SharedMain().GetPatientHospBillOnly(billLine ? txtIDNum->text() : slip);
    HospitalBillOnly = bill.trimmed().isEmpty() ? QString() : entry::DisplayAmount(entry::ParseAmount(bill));
    if (!HospitalBillOnly.isEmpty()) txtGrossAmount->setText(HospitalBillOnly);
}

bool frmDataEntry::EnterPatientFees() {
    const bool taken =
        entry::screen::EnterPatientFees(*this, *paymentLines_, CurrentPaymentRow, [this](const QString& query) {
            return AddPatientFeeLines(txtIDNum->text(), txtAccountNum->text(), txtPatientName->text(), query);
        });
    // No fee taken: the code is closed.
    if (!taken) entry::ShowState(*this, entry::OneBoxState(entry::EntryField::TransCode, false));
    return taken;
}

bool frmDataEntry::EnterDoctorLine() {
    try {
        const QString code = entry::screen::EnterPickedDoctor(*this, *paymentLines_, CurrentPaymentRow);
        if (code.isEmpty()) return false;
        // The doctor's share and withholding flags of the line.
        const int row = CurrentPaymentRow;
        const auto yesNo = [](bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); };
        paymentLines_->setText(row, PaymentField::ShareFlag, yesNo(WithDoctorShare));
        paymentLines_->setText(row, PaymentField::HospitalShare, QStringLiteral("0"));
        DoctorHasWithholdingTax(code);
        CurrentWTaxFlag = DoctorWTaxFlag;
        paymentLines_->setText(row, PaymentField::WTaxFlag, yesNo(CurrentWTaxFlag));
        paymentLines_->setText(row, PaymentField::DoctorShareTax, QStringLiteral("0"));
    } catch (const db::DbError& e) {
        ShowDbError(e);
        return false;
    }
    return true;
}

bool frmDataEntry::LoadSlip(const QString& slip, const QString& source) {
    slips_->currentRow = CurrentPaymentRow;
    try {
        return slips_->LoadSlip(slip, source);
    } catch (const db::DbError& e) {
        ShowDbError(e);
        return false;
    }
}

void frmDataEntry::ShowAssessmentClass(const entry::LoadedSlip& loaded) {
    // The assessment's discount class shows, and a chosen class or a package locks the
    // discount fields.
    if (!loaded.DiscountTypeName.isEmpty()) {
        const int i = cboClass->findText(loaded.DiscountTypeName);
        if (i >= 0) cboClass->setCurrentIndex(i);
    }
    if (!cboClass->currentText().isEmpty()) entry::ShowState(*this, entry::DiscountFixedState(false));
    if (loaded.lockDiscountFields) entry::ShowState(*this, entry::DiscountFixedState(true));
}

void frmDataEntry::ComputeSlipDiscount(int r, const entry::LoadedSlipHeader& h) {
    // A slip of the revenue "ZY" keeps its amount open at SOLVIT.
    if (site_.Is("SOLVIT")) {
        try {
            db::Connection db = state::SharedConnection();
            if (entry::GetAssessmentRevenue(db, h.SlipNumber) == QLatin1String("ZY"))
                entry::ShowState(*this, entry::OneBoxState(entry::EntryField::GrossAmount, true));
        } catch (const db::DbError& e) {
            ShowDbError(e);
        }
    }
    txtTotalDiscount->setText(h.SlipDiscountAmount.Text());
    SelectDiscountClass(h.SlipDiscountClass);
    // A senior class discounts at the class's rate, and the line shows the rate it applies:
    // the assessment's own rate is its loader's discount of stock items, not the line's
    // percent (a senior assessment of rate 1.25 is discounted, and shown, at 20 %).
    QString percent = PlainNumber(h.SlipDiscountRate);
    if (entry::IsSeniorClass(entry::DiscountClassCode(h.SlipDiscountClass)))
        if (const std::optional<QString> rate = ClassRatePercent(h.SlipDiscountClass)) percent = *rate;
    txtPercent->setText(percent);
    entry::PaymentLine line = paymentLines_->line(r);
    line.MSS = h.SlipDiscountClass;
    line.Percent = percent;
    line.DiscCode = entry::DiscountClassCode(h.SlipDiscountClass);
    paymentLines_->setLine(r, line);
    // The line keeps its discount as the box shows it, so the total shown is the amount saved.
    line.DiscAmount = entry::DiscountAsShown(ComputeLineDiscount(line.DiscCode, r));
    if (site_.Is("GARPU")) line.VatExempt = entry::SlipVatExemptAmount(*itemLines_, h.SlipNumber);
    line.Net = entry::LineNet(line);
    paymentLines_->setLine(r, line);
    txtTotalDiscount->setText(entry::DisplayAmount(entry::DiscountAsShown(ComputeLineDiscount(line.DiscCode, r))));
}

void frmDataEntry::MarkMdrpItems() {
    try {
        db::Connection db = state::SharedConnection();
        entry::MarkMdrpItems(db, *itemLines_);
    } catch (const db::DbError& e) {
        ShowDbError(e);
    }
    grdPentry->setCurrentIndex(itemLines_->index(itemLines_->lineCount() - 1, 1));
}

// ---------------------------------------------------------------------------------------
// Line buttons.

void frmDataEntry::cmdEdit_Click() {
    if (!TakeGridLine()) return;
    const entry::PaymentLine line = paymentLines_->line(CurrentPaymentRow);
    // The fields show the line; showing it changes nothing in it. A credit line's amount was
    // negated once, when it was typed: the box shows it as the cashier typed it.
    {
        const QScopedValueRollback quiet(loading_, true);
        entry::screen::ShowLineTexts(*this, line);
        txtWTax->setText(cboPaymentCode->currentText().startsWith(QLatin1String("CO")) ? line.WTaxPercent : QString());
    }
    paymentLines_->setText(CurrentPaymentRow, PaymentField::WTaxPercent, txtWTax->text());
    // A slip's line brought back keeps the account code it has as its own (not looked up again).
    SlipAccountCode = line.SlipMark == QLatin1String("*") ? line.RefNo : QString();
    entry::screen::ShowLineDiscountOption(*this, line);
    if (line.DiscCode == QLatin1String("CF")) ReceiptDiscountType = QStringLiteral("CF");
    txtPercent->setText(line.Percent);
    txtTotalDiscount->setText(entry::DisplayAmount(line.DiscAmount));
    if (line.MSS.isEmpty()) cboClass->setCurrentIndex(0);
    else SelectDiscountClass(line.MSS);
}

void frmDataEntry::cmdNext_Click() {
    const QString classCode = entry::DiscountClassCode(cboClass->currentText());
    if (!classCode.isEmpty()) ReceiptDiscountType = classCode;
    if (const std::optional<QString> refused =
            entry::ItemsOfTheOtherWindow(entry::FeeWindow::Official, itemLines_->lines(), site_.IsAllowMDEntryValidate)) {
        ui::MsgBox(*refused, ui::vbInformation);
        return;
    }
    NextPaymentRow();
}

void frmDataEntry::NextPaymentRow() {
    ++CurrentPaymentRow;
    QTableView* grid = HospitalNumberCashMode ? grdPentry : grdSlips;
    QAbstractItemModel* model = grid->model();
    auto append = [this](bool items) {
        if (items) itemLines_->appendLine();
        else paymentLines_->appendLine();
    };
    if (model->rowCount() == CurrentPaymentRow) append(HospitalNumberCashMode);
    const int selected = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
    if (model->rowCount() == selected + 1) append(HospitalNumberCashMode);
    grid->setCurrentIndex(model->index(selected + 1, 1));
    if (HospitalNumberCashMode) entry::ShowState(*this, entry::OneBoxState(entry::EntryField::ChargeSlip, false));
    // The line fields are emptied without touching the line now current: it may hold a line
    // entered before, which comes back into the fields below.
    // The focus the emptied fields move to the new line leaves the emptied box unchecked: its
    // line was checked when Next was pressed.
    RunUnchecked([this] { EmptyLineBoxes(); });
    if (!HospitalNumberCashMode && CurrentPaymentRow < paymentLines_->lineCount() &&
        !paymentLines_->line(CurrentPaymentRow).Reference.isEmpty()) {
        grdSlips->setCurrentIndex(paymentLines_->index(CurrentPaymentRow, 1));
        cmdEdit_Click();
    }
}

void frmDataEntry::ShowLineAfterRemoval() {
    if (!HospitalNumberCashMode) ReceiptWindowBase::ShowLineAfterRemoval();
}

void frmDataEntry::EmptyLineBoxes() {
    const QScopedValueRollback quiet(loading_, true);
    ClearLineEntry();
}

void frmDataEntry::cmdRemove_Click() {
    if (!RemoveLine(true)) return;
    ShowLineAfterRemoval();
    if (txtChargeSlip->isEnabled()) txtChargeSlip->setFocus();
}

void frmDataEntry::cmdRemoveDetail_Click() {
    entry::screen::RemoveCurrentItem(
        *this, *itemLines_, tender_,
        [this](const entry::ItemLine& item, rt::Currency gross, rt::Currency discount) { DeductItemFromLine(item, gross, discount); },
        [this] {
            if (const std::optional<rt::Currency> change = tender_.CashTenderedAfterRemoval())
                frmChange::Instance().setCurChange(*change);
        });
}
