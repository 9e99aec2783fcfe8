// The OR window's slips and cash assessments: the slip field and its check, the window side of
// the two loaders (entry/common/SlipLoading), the payment line a loaded slip becomes, and the
// line buttons that edit, move through and remove payment and item lines.

#include "entry/or/frmDataEntry.h"

#include "common/clsAssess.h"
#include "common/clsMain.h"
#include "common/SharedHelpers.h"
#include "common/SharedLookups.h"
#include "entry/common/DiscountLookups.h"
#include "entry/common/LineLookups.h"
#include "entry/common/EntryAmounts.h"
#include "entry/common/LineTotals.h"
#include "entry/common/TypedLines.h"
#include "entry/or/OrSharedState.h"
#include "entry/or/TypedLineLookups.h"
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
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>

using entry::PaymentField;
namespace state = entry::orwindow;

namespace {

// Runs the window's handlers for the slip field's focus and F1 key.
class SlipFieldEvents : public QObject {
public:
    SlipFieldEvents(QObject* parent, std::function<void()> gotFocus, std::function<void()> f1)
        : QObject(parent), gotFocus_(std::move(gotFocus)), f1_(std::move(f1)) {}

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
            // The field takes digits and letters only: Backspace deletes nothing (Delete, and
            // selecting and typing over, still edit the number).
            if (key == Qt::Key_Backspace) return true;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> gotFocus_;
    std::function<void()> f1_;
};

QString PlainNumber(double value) { return QString::number(value, 'g', 15); }

}  // namespace

void frmDataEntry::BindSlipFields() {
    ui::KeyRules rules;
    rules.upperCase = true;
    rules.allowed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    ui::KeyFilter::apply(txtChargeSlip, rules);
    txtChargeSlip->installEventFilter(
        new SlipFieldEvents(txtChargeSlip, [this] { txtChargeSlip_GotFocus(); }, [this] { txtChargeSlip_F1(); }));
    ui::FocusGuard::install(this)->guard(txtChargeSlip, [this] { return txtChargeSlip_Validate(); });
    // In hospital-number cash mode the slip number also ties the item line being typed.
    connect(txtChargeSlip, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!HospitalNumberCashMode || loading_) return;
        if (CurrentPaymentRow >= 0 && CurrentPaymentRow < itemLines_->lineCount())
            itemLines_->setText(CurrentPaymentRow, entry::ItemField::SlipReference, text);
    });

    // A cash payor's text may be a slip or assessment number.
    PayorSlipLoader = [this](const QString& payorText) { return LoadSlip(payorText, QStringLiteral("name")); };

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
    QLineEdit* next = site_.Is("YUT") ? txtDraweeBank : txtCashAmount;
    if (next->isEnabled()) next->setFocus();
}

bool frmDataEntry::txtChargeSlip_Validate() {
    SelectSeriesForPharmacySlip();
    if (!EnterSlipLine()) return false;
    // Once the focus has left for another field of the window, the lost-focus handling
    // chooses where the entry goes on.
    // (The window's own focus widget: after a message box the window system may not have given
    // the window back its focus yet.)
    // The field the focus went to meanwhile is passed over, not left: its check does not run.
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

void frmDataEntry::txtChargeSlip_F1() {
    if (!PendingAssessments) PendingAssessments = std::make_shared<clsAssess>();
    PendingAssessments->PatientName = txtPatientName->text().left(3).trimmed();
    if (PendingAssessments->ShowForm()) {
        txtChargeSlip->setText(PendingAssessments->ResultCode);
        txtChargeSlip->setVisible(true);
        if (EnterSlipLine()) {
            txtParticulars->end(false);
            if (txtParticulars->isEnabled() && txtParticulars->isVisible()) txtParticulars->setFocus();
        }
    }
    SelectSeriesForPharmacySlip();
}

void frmDataEntry::SelectSeriesForPharmacySlip() {
    if (!site_.isSepORVAT || txtChargeSlip->text().isEmpty()) return;
    if (!txtChargeSlip->text().startsWith(QLatin1String("PH")) ||
        !cboPaymentCode->currentText().startsWith(QLatin1String("CA")))
        return;
    optVat->setChecked(true);
}

// ---------------------------------------------------------------------------------------
// The slip on a payment line.

bool frmDataEntry::EnterSlipLine() {
    const QString slip = txtChargeSlip->text();
    const int row = CurrentPaymentRow;
    const QString code = cboPaymentCode->currentText();

    if (slip.isEmpty()) {
        // More than one line: the line entry ends here. The only line must carry a slip.
        if (paymentLines_->lineCount() != 1) {
            EndLineEntry();
            return true;
        }
        if (paymentLines_->line(0).Reference.trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter the ") + lblChargeSlip->text(), ui::vbInformation);
            return false;
        }
        return true;
    }

    const QChar first = code.isEmpty() ? QChar() : code.at(0);
    const bool company = code.startsWith(QLatin1String("CO"));
    const bool bill = first == QLatin1Char('L') || first == QLatin1Char('O') || first == QLatin1Char('I');
    if (!company && !bill) {
        if (RefuseSlipOnAnotherLine(slip)) return false;
        // A loyalty code pays with points while no line carries a discount.
        if ((slip == QLatin1String("VR") || slip == QLatin1String("DL")) && site_.isLoyaltyCard &&
            SumLineDiscounts() == rt::Currency())
            return EnterRedemptionLine(slip);
        // A slip the payee field already loaded is not loaded twice.
        if (slip == TypedPayeeText) return true;
        // A doctor's payment: the doctor is picked from the list.
        if (slip == QLatin1String("MD") && session::Current().share2 != 0 && EnterDoctorLine()) return true;
        if (!LoadSlip(slip, QString())) return false;
        txtTransCode->setEnabled(true);
        return true;
    }

    bool result = true;
    if (first == QLatin1Char('O') || first == QLatin1Char('I'))
        result = slip == QLatin1String("MD") || slip == QLatin1String("HB");

    // A company payment's slip names the patient; the bill steps go on with the patient's
    // number the search put into the field.
    QString billSlip = slip;
    if (company) {
        try {
            if (!EnterCompanySlip()) {
                if (txtChargeSlip->text().isEmpty()) return false;
                result = false;
            }
        } catch (const db::DbError& e) {
            ShowDbError(e);
            return false;
        }
        billSlip = txtChargeSlip->text();
    }

    try {
        if (billSlip.startsWith(QLatin1String("HB"))) {
            txtAccountCode->setText(QStringLiteral("2"));
            txtTransCode->setEnabled(false);
            QString trans = QStringLiteral("PY");
            if (company || code.startsWith(QLatin1String("LU")))
                trans = CompanyClass == QLatin1String("Q") ? QStringLiteral("PB") : QStringLiteral("CP");
            txtTransCode->setText(trans);
            txtGrossAmount->setEnabled(true);
            txtParticulars->setText(QStringLiteral("HOSPITAL BILL "));
            if (site_.HasOwnHospitalBillProcedure()) {
                const QString total = SharedMain().GetPatientHospitalBill(txtIDNum->text(), CurrentHospnum);
                if (!total.trimmed().isEmpty()) {
                    txtTotalHospbill->setText(entry::DisplayAmount(entry::ParseAmount(total)));
                    txtGrossAmount->setText(txtTotalHospbill->text());
                }
            }
            // A patient without a bill leaves the amount to be typed.
            const QString bill = SharedMain().GetPatientHospBillOnly(txtIDNum->text());
            HospitalBillOnly = bill.trimmed().isEmpty() ? QString() : entry::DisplayAmount(entry::ParseAmount(bill));
            if (!HospitalBillOnly.isEmpty()) txtGrossAmount->setText(HospitalBillOnly);
            paymentLines_->setText(row, PaymentField::Code, txtTransCode->text());
            paymentLines_->setText(row, PaymentField::Reference, txtChargeSlip->text());
            txtParticulars->setEnabled(true);
            txtParticulars->setFocus();
            txtGrossAmount->setEnabled(true);
        } else if (billSlip != txtIDNum->text() && txtTransCode->text() == QLatin1String("CP")) {
            const QString bill = SharedMain().GetPatientHospBillOnly(billSlip);
            HospitalBillOnly = bill.trimmed().isEmpty() ? QString() : entry::DisplayAmount(entry::ParseAmount(bill));
            if (!HospitalBillOnly.isEmpty()) txtGrossAmount->setText(HospitalBillOnly);
        } else if (billSlip == QLatin1String("MD")) {
            if (EnterPatientFees()) return result;
            txtChargeSlip->setFocus();
        }
    } catch (const db::DbError& e) {
        ShowDbError(e);
        return false;
    }
    return result;
}

bool frmDataEntry::EnterCompanySlip() {
    const QString typed = txtChargeSlip->text();
    QString kind;
    if (rt::IsNumeric(typed))
        kind = QStringLiteral("I");
    else if (!typed.isEmpty() && typed.front().isDigit() && typed.back() == QLatin1Char('B'))
        kind = QStringLiteral("O");
    else
        kind = ui::MsgBox(QStringLiteral("Search Inpatient?"), ui::vbYesNo) == ui::vbYes ? QStringLiteral("I")
                                                                                        : QStringLiteral("O");
    // A patient not found still has the company's account checked, against the typed text.
    const bool found = SearchPatientForSlip(kind);
    const QString patient = txtChargeSlip->text().trimmed();
    if (!ConfirmCompanyAccount(patient, txtIDNum->text())) {
        // The field is emptied: the caller tells this refusal by the empty field.
        txtChargeSlip->clear();
        txtParticulars->clear();
        return false;
    }
    const QString bill = SharedMain().GetPatientHospitalBill(patient, txtAccountNum->text());
    // No bill on file leaves the total as it was.
    if (!bill.trimmed().isEmpty()) txtTotalHospbill->setText(entry::DisplayAmount(entry::ParseAmount(bill)));
    return found;
}

bool frmDataEntry::EnterPatientFees() {
    const QString query =
        state::ProfessionalChargesSearch(txtIDNum->text().trimmed(), txtAccountNum->text().trimmed());
    db::Connection db = state::SharedConnection();
    if (db.Execute(query).Eof()) {
        ui::MsgBox(QStringLiteral("No professional fees found."), ui::vbExclamation);
        txtTransCode->setEnabled(false);
        return false;
    }
    if (AddPatientFeeLines(txtIDNum->text(), txtAccountNum->text(), txtPatientName->text(), query)) return true;
    txtTransCode->setEnabled(false);
    return false;
}

bool frmDataEntry::EnterDoctorLine() {
    const std::shared_ptr<suite::CodeSearch> search = session::Current().CodeLookup;
    if (!search) return false;
    try {
        if (!search->SearchListing(suite::CodeSearch::ListDoctors, QString())) return false;
        const suite::DoctorRecordType& doctor = search->DoctorRecord;
        const QString name = QStringLiteral("DR. ") + doctor.LastName + QStringLiteral(", ") + doctor.FirstName;
        const QString code = doctor.ResultCode;
        const int row = CurrentPaymentRow;
        paymentLines_->setText(row, PaymentField::Description, name);
        paymentLines_->setText(row, PaymentField::ItemID, code);
        txtParticulars->setText(name);
        txtAccountCode->setText(QStringLiteral("8"));
        txtTransCode->setText(QStringLiteral("FP"));
        txtItemCode->setText(code);
        txtChargeSlip->setText(QStringLiteral("MD") + code);
        paymentLines_->setText(row, PaymentField::Reference, txtChargeSlip->text());
        paymentLines_->setText(row, PaymentField::Code, txtTransCode->text());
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
    txtTransCode->setEnabled(false);
    txtItemCode->setEnabled(false);
    txtGrossAmount->setEnabled(true);
    txtParticulars->setEnabled(true);
    txtParticulars->setFocus();
    return true;
}

bool frmDataEntry::RefuseSlipOnAnotherLine(const QString& slip) {
    const int other = entry::OtherLineWithSlip(*paymentLines_, slip, CurrentPaymentRow);
    if (other < 0) return false;
    ui::MsgBox(entry::SlipAlreadyEnteredMessage(other), ui::vbInformation);
    return true;
}

bool frmDataEntry::LoadSlip(const QString& slip, const QString& source) {
    // Whichever field names the slip (the slip field, the payor box), a slip already on
    // another line is not loaded again.
    if (RefuseSlipOnAnotherLine(slip)) return false;
    bool accepted = true;
    entry::SlipStatus status;
    db::Connection db = state::SharedConnection();
    entry::SlipLoadContext ctx{db, site_, *paymentLines_, *itemLines_, CurrentPaymentRow, txtPatientName->text(),
                               [](const QString& prompt, int style) { return ui::MsgBox(prompt, style); }};
    const rt::Currency zero;
    try {
        status = entry::ReadAssessStatus(db, slip);
        bool assessmentLoaded = false;
        if (status.Amount > zero && status.Available > zero) {
            accepted = assessmentLoaded = entry::LoadCashAssessment(ctx, slip, Loaded);
            if (assessmentLoaded) {
                SlipNumber = Loaded.header.SlipNumber;
                CurrentHospnum = Loaded.CurrentHospnum;
            }
        } else if (status.Amount > zero && status.Revoked > zero) {
            ui::MsgBox(entry::slipmsg::kRevoked, ui::vbExclamation);
            accepted = false;
        } else if (status.Amount > zero && status.Expired > zero) {
            ui::MsgBox(entry::slipmsg::kExpired, ui::vbExclamation);
            accepted = false;
        } else if (status.Amount > zero && status.Paid > zero) {
            ui::MsgBox(entry::slipmsg::kAssessmentPaid, ui::vbInformation);
            accepted = false;
        } else if (status.Amount != zero) {
            // An amount in no state a slip is paid or refused in: nothing was loaded, and the
            // header still describes the slip before; it is not paid with this number.
            ui::MsgBox(entry::slipmsg::kUnknownStatus, ui::vbExclamation);
            accepted = false;
        }
        if (!entry::GetAssessmentDiscount(db, slip)) {
            ui::MsgBox(entry::slipmsg::kBlankPharmacyDiscount, ui::vbInformation);
            // The refused slip's items go with it: the save would post them otherwise.
            if (assessmentLoaded) entry::RemoveSlipLines(*itemLines_, Loaded.header.SlipNumber);
            accepted = false;
        }
        if (accepted && assessmentLoaded) {
            // The assessment's discount class shows, and a chosen class or a package locks the
            // discount fields.
            if (!Loaded.DiscountTypeName.isEmpty()) {
                const int i = cboClass->findText(Loaded.DiscountTypeName);
                if (i >= 0) cboClass->setCurrentIndex(i);
            }
            if (!cboClass->currentText().isEmpty()) {
                cboClass->setEnabled(false);
                txtPercent->setEnabled(false);
            }
            if (Loaded.lockDiscountFields) {
                cboClass->setEnabled(false);
                txtPercent->setEnabled(false);
                txtTotalDiscount->setEnabled(false);
            }
        }
        if (status.Amount == zero) {
            const bool loaded = entry::LoadChargeSlip(ctx, slip, Loaded);
            if (loaded) SlipNumber = Loaded.header.SlipNumber;
            if (loaded && site_.isAllowChargeSlip) {
                accepted = true;
            } else if (loaded) {
                ui::MsgBox(entry::slipmsg::kChargePatient, ui::vbInformation);
                SuppressPaymentCodeClick = true;
                ResetForm();
                txtRefNum->setText(NextFreeReceiptNumber());
                cboPaymentCode->setEnabled(true);
                cboPaymentCode->setCurrentIndex(0);
                cboPaymentCode->setFocus();
                SuppressPaymentCodeClick = false;
                txtGrossAmount->setEnabled(true);
                txtTotalHospbill->clear();
                return false;
            } else {
                accepted = false;
            }
        }
    } catch (const db::DbError& e) {
        ShowDbError(e);
        return false;
    }

    if (accepted) {
        if (!AfterSlipLoaded()) return false;
        txtItemCode->setEnabled(false);
        return true;
    }
    if (status.Amount != zero) return false;
    if (!source.isEmpty()) {
        TypedPayeeText.clear();
        return true;
    }
    const bool manual = AskManualSlip();
    txtItemCode->setEnabled(manual);
    return manual;
}

bool frmDataEntry::AskManualSlip() {
    ManualSlipLine = false;
    if (ui::MsgBox(entry::slipmsg::kManualSlip, ui::vbYesNo | ui::vbQuestion) != ui::vbYes) return false;
    entry::PaymentLine line = paymentLines_->line(CurrentPaymentRow);
    line.Reference = txtChargeSlip->text();
    line.SlipMark.clear();
    line.CreditTrans.clear();
    line.FromCharge.clear();
    line.IDNum.clear();
    paymentLines_->setLine(CurrentPaymentRow, line);
    txtTransCode->setEnabled(true);
    txtGrossAmount->setEnabled(true);
    ManualSlipLine = true;
    return true;
}

void frmDataEntry::RemoveSlipLines(const QString& slip) { entry::RemoveSlipLines(*itemLines_, slip); }

bool frmDataEntry::AfterSlipLoaded() {
    const entry::LoadedSlipHeader& h = Loaded.header;
    const QString payee = txtPatientName->text();
    bool cancelled = false;
    if (payee == QLatin1String(".")) {
        txtPatientName->setText(h.SlipPayorName);
    } else if (payee != h.SlipPayorName) {
        const int answer = ui::MsgBox(
            QStringLiteral("Change Payee Name from [") + payee + QStringLiteral("] to [") + h.SlipPayorName +
                QStringLiteral("]?"),
            ui::vbYesNoCancel | ui::vbQuestion);
        if (answer == ui::vbYes) {
            txtPatientName->setText(h.SlipPayorName);
            txtTotalDiscount->setEnabled(false);
        } else if (answer == ui::vbCancel) {
            cancelled = true;
        }
    }
    if (cancelled) {
        MarkMdrpItems();
        return false;
    }

    const int r = CurrentPaymentRow;
    entry::PaymentLine line = entry::SlipPaymentLine(paymentLines_->line(r), h, site_.isLoyaltyCard);
    paymentLines_->setLine(r, line);

    txtParticulars->setText(line.Description);
    const QString amount = entry::DisplayAmount(h.SlipAmount);
    txtGrossAmount->setText(amount);
    txtNetAmount->setText(amount);
    lblAdmission->setText(QStringLiteral("Admission No."));
    txtIDNum->setText(h.SlipIDNum);
    txtAccountCode->setText(h.SlipAccountCode);
    txtTransCode->setEnabled(false);
    txtGrossAmount->setEnabled(false);
    if (site_.Is("SOLVIT")) {
        try {
            db::Connection db = state::SharedConnection();
            if (entry::GetAssessmentRevenue(db, h.SlipNumber) == QLatin1String("ZY"))
                txtGrossAmount->setEnabled(true);
        } catch (const db::DbError& e) {
            ShowDbError(e);
        }
    }

    txtTotalDiscount->setText(PlainNumber(h.SlipDiscountAmount));
    SelectDiscountClassForSlip(h.SlipDiscountClass);
    txtPercent->setText(PlainNumber(h.SlipDiscountRate));
    line = paymentLines_->line(r);
    line.MSS = h.SlipDiscountClass;
    line.Percent = PlainNumber(h.SlipDiscountRate);
    line.DiscCode = entry::DiscountClassCode(h.SlipDiscountClass);
    paymentLines_->setLine(r, line);
    // The line keeps its discount as the box shows it, so the total shown is the amount saved.
    line.DiscAmount = entry::DiscountAsShown(SlipLineDiscount(line.DiscCode, r));
    if (site_.Is("GARPU")) line.VatExempt = entry::SlipVatExemptAmount(*itemLines_, h.SlipNumber);
    line.Net = entry::LineNet(line);
    paymentLines_->setLine(r, line);
    txtTotalDiscount->setText(entry::DisplayAmount(entry::DiscountAsShown(SlipLineDiscount(line.DiscCode, r))));
    txtNetAmount->setText(entry::DisplayAmount(line.Net));
    RecomputeTotals();
    MarkMdrpItems();
    return true;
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

void frmDataEntry::SelectDiscountClassForSlip(const QString& classText) { SelectDiscountClass(classText); }

rt::Currency frmDataEntry::SlipLineDiscount(const QString& code, int row) { return ComputeLineDiscount(code, row); }

void frmDataEntry::DeductItemFromLine(const QString& slip, rt::Currency gross, rt::Currency discount) {
    const int row = entry::DeductItemFromLine(*paymentLines_, slip, gross, discount);
    if (row >= 0) CurrentPaymentRow = row;
    RecomputeTotals();
}

// ---------------------------------------------------------------------------------------
// Line buttons.

void frmDataEntry::cmdEdit_Click() {
    const QModelIndex current = grdSlips->currentIndex();
    if (current.isValid()) CurrentPaymentRow = current.row();
    if (CurrentPaymentRow < 0 || CurrentPaymentRow >= paymentLines_->lineCount()) return;
    const entry::PaymentLine line = paymentLines_->line(CurrentPaymentRow);
    // The fields show the line; showing it changes nothing in it. A credit line's amount was
    // negated once, when it was typed: the box shows it as the cashier typed it.
    {
        const bool wasLoading = loading_;
        loading_ = true;
        txtChargeSlip->setText(line.Text(PaymentField::Reference));
        txtAccountCode->setText(line.Text(PaymentField::RefNo));
        txtTransCode->setText(line.Text(PaymentField::Code));
        txtParticulars->setText(line.Text(PaymentField::Description));
        txtGrossAmount->setText(entry::TypedAmountText(line, cboPaymentCode->currentText()));
        txtNetAmount->setText(line.Text(PaymentField::Net));
        txtWTax->setText(cboPaymentCode->currentText().startsWith(QLatin1String("CO")) ? line.WTaxPercent : QString());
        loading_ = wasLoading;
    }
    paymentLines_->setText(CurrentPaymentRow, PaymentField::WTaxPercent, txtWTax->text());
    if (line.DiscCode == QLatin1String("CF")) {
        optSenior->setChecked(true);
        ReceiptDiscountType = QStringLiteral("CF");
    } else if (line.DiscCode == QLatin1String("QF")) {
        optQFS->setChecked(true);
    } else if (line.DiscAmount > rt::Currency()) {
        optGeneral->setChecked(true);
    } else {
        optNone->setChecked(true);
    }
    txtPercent->setText(line.Percent);
    txtTotalDiscount->setText(entry::DisplayAmount(line.DiscAmount));
    if (line.MSS.isEmpty()) cboClass->setCurrentIndex(0);
    else SelectDiscountClassForSlip(line.MSS);
}

void frmDataEntry::cmdNext_Click() {
    const QString classCode = entry::DiscountClassCode(cboClass->currentText());
    if (!classCode.isEmpty()) ReceiptDiscountType = classCode;
    if (site_.IsAllowMDEntryValidate) {
        for (const entry::ItemLine& l : itemLines_->lines()) {
            if (l.DeptCode != QLatin1String("MD")) continue;
            ui::MsgBox(QStringLiteral("Cannot Proceed! Please use TR Entry for Professional Fee."), ui::vbInformation);
            return;
        }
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
    if (HospitalNumberCashMode) txtChargeSlip->setEnabled(false);
    // The line fields are emptied without touching the line now current: it may hold a line
    // entered before, which comes back into the fields below.
    const bool wasLoading = loading_;
    loading_ = true;
    ClearLineEntry();
    loading_ = wasLoading;
    if (!HospitalNumberCashMode && CurrentPaymentRow < paymentLines_->lineCount() &&
        !paymentLines_->line(CurrentPaymentRow).Reference.isEmpty()) {
        grdSlips->setCurrentIndex(paymentLines_->index(CurrentPaymentRow, 1));
        cmdEdit_Click();
    }
}

void frmDataEntry::cmdRemove_Click() {
    const QModelIndex current = grdSlips->currentIndex();
    if (current.isValid()) CurrentPaymentRow = current.row();
    if (CurrentPaymentRow < 0 || CurrentPaymentRow >= paymentLines_->lineCount()) return;
    RemoveSlipLines(paymentLines_->line(CurrentPaymentRow).Reference);
    if (paymentLines_->lineCount() == 1) {
        entry::PaymentLine emptied;
        emptied.SlipMark = paymentLines_->line(0).SlipMark;
        paymentLines_->setLine(0, emptied);
    } else {
        paymentLines_->removeLine(CurrentPaymentRow);
    }
    const QModelIndex after = grdSlips->currentIndex();
    CurrentPaymentRow = after.isValid() ? after.row() : qMin(CurrentPaymentRow, paymentLines_->lineCount() - 1);
    RecomputeTotals();
    if (txtChargeSlip->isEnabled()) txtChargeSlip->setFocus();
}

void frmDataEntry::cmdRemoveDetail_Click() {
    const QModelIndex current = grdPentry->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    if (row < 0 || row >= itemLines_->lineCount()) return;
    const entry::ItemLine item = itemLines_->line(row);
    const rt::Currency gross = item.GrossAmount.RoundedToCents();
    const rt::Currency discount = item.ItemDiscount.RoundedToCents();
    if (itemLines_->lineCount() == 1) itemLines_->setLine(0, entry::ItemLine{});
    else itemLines_->removeLine(row);
    DeductItemFromLine(item.SlipReference, gross, discount);
    if (!txtCashAmount->text().isEmpty()) {
        txtCashAmount->setText(txtTotalAmount->text());
        txtCashTendered_Validate();
        ComputeNetAmount();
    }
    SSTab1->setCurrentIndex(0);
    if (cmdNext->isEnabled()) cmdNext->setFocus();
}
