/*
 * Credits loyalty points for the bill of one company-account admission to a loyalty card. Leaving
 * the admission box runs the patient look-up, the company check and the computation of points, in
 * that order; leaving the card box forward looks the card up; Save tests the results again and
 * posts them. The steps are tied together by checkedId_, which holds the admission number only
 * after its whole check has passed, and by hospnum_ and billingClass_, which each patient look-up
 * refills.
 */
#include "cards/frmLoyaltyCardCompany.h"

#include "cards/CardCommands.h"
#include "common/SharedHelpers.h"
#include "common/XPButton.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/dialogs/LoyaltyCards.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

frmLoyaltyCardCompany::frmLoyaltyCardCompany(QWidget* parent, suite::PatientSearch* lookup)
    : QDialog(parent), lookup_(lookup) {
    setObjectName(QStringLiteral("frmLoyaltyCardCompany"));
    setWindowTitle(QStringLiteral("Loyalty Card"));
    auto box = [this](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    cboPaymentCode = new QComboBox(this);
    cboPaymentCode->setObjectName(QStringLiteral("cboPaymentCode"));
    cboPaymentCode->addItems({QStringLiteral("INPATIENT"), QStringLiteral("OUTPATIENT")});
    cboPaymentCode->setCurrentIndex(0);
    txtIDNum = box("txtIDNum");
    txtPatientName = box("txtPatientName");
    txtAccountNum = box("txtAccountNum");
    txtAccountName = box("txtAccountName");
    txtAccountName->setReadOnly(true);
    chkWithCard = new QCheckBox(QStringLiteral("With Loyalty Card"), this);
    chkWithCard->setObjectName(QStringLiteral("chkWithCard"));
    txtCardNo = box("txtCardNo");
    txtCardHolder = box("txtCardHolder");
    txtAmount = box("txtAmount");
    for (QLineEdit* shown : {txtCardHolder, txtAmount}) shown->setReadOnly(true);
    txtAmount->setAlignment(Qt::AlignRight);
    txtAmount->setText(QStringLiteral("0.00"));
    txtPatientName->setMinimumWidth(280);

    auto* patient = new QGroupBox(QStringLiteral("Patient"), this);
    auto* pf = new QFormLayout(patient);
    pf->addRow(QStringLiteral("Registration Type"), cboPaymentCode);
    pf->addRow(QStringLiteral("Admission No."), txtIDNum);
    pf->addRow(QStringLiteral("PAYOR"), txtPatientName);
    pf->addRow(QStringLiteral("Acct  No."), txtAccountNum);
    pf->addRow(QStringLiteral("Account Name"), txtAccountName);
    auto* card = new QGroupBox(QStringLiteral("Loyalty Card"), this);
    auto* cf = new QFormLayout(card);
    cf->addRow(QString(), chkWithCard);
    cf->addRow(QStringLiteral("Card No.:"), txtCardNo);
    cf->addRow(QStringLiteral("Card Holder:"), txtCardHolder);
    cf->addRow(QStringLiteral("Amount:"), txtAmount);
    cmdAccept = DialogButton(QStringLiteral("&Save"), "cmdAccept", this);
    cmdReject = DialogButton(QStringLiteral("&Close"), "cmdReject", this);
    QHBoxLayout* buttons = RightAlignedButtons({cmdAccept, cmdReject});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(patient);
    layout->addWidget(card);
    layout->addLayout(buttons);
    setTabOrder(cboPaymentCode, txtIDNum);
    setTabOrder(txtIDNum, txtPatientName);
    setTabOrder(txtPatientName, txtAccountNum);
    setTabOrder(txtAccountNum, chkWithCard);
    setTabOrder(chkWithCard, txtCardNo);
    setTabOrder(txtCardNo, cmdAccept);
    setTabOrder(cmdAccept, cmdReject);

    ui::EnterMovesFocus::install(this);
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    guard->guard(txtIDNum, [this] { return txtIDNum_Validate(); });
    // The card is checked going forward; going back checks nothing (a card refused would be
    // said again and hold the cashier in its box). The save checks the card again.
    guard->guardForward(txtCardNo, [this] { return txtCardNo_Validate(); });
    // Close is exempt from the focus checks; otherwise a refused admission number would hold the
    // focus and keep the window from being closed with the button.
    ui::FocusGuard::setCausesValidation(cmdReject, false);
    connect(chkWithCard, &QCheckBox::toggled, txtCardNo, &QWidget::setEnabled);
    // Another admission typed, or another kind chosen, undoes the check that passed.
    connect(txtIDNum, &QLineEdit::textEdited, this, [this] { checkedId_.clear(); });
    connect(cboPaymentCode, &QComboBox::currentIndexChanged, this, [this] { checkedId_.clear(); });
    connect(cmdAccept, &XPButton::Click, this, &frmLoyaltyCardCompany::cmdAccept_Click);
    connect(cmdReject, &XPButton::Click, this, &QDialog::reject);
}

// Runs the whole admission check and records the pass as its last step. The first letter of the
// registration type decides the kind: "INPATIENT" gives "I" and "OUTPATIENT" gives "O".
bool frmLoyaltyCardCompany::txtIDNum_Validate() {
    const QString kind = cboPaymentCode->currentText().left(1).toUpper();
    if (kind != QLatin1String("I") && kind != QLatin1String("O")) return true;
    // The earlier pass is dropped first, so each failing return below leaves Save with nothing it
    // will accept.
    checkedId_.clear();
    try {
        if (!CheckCompanyAccount(kind == QLatin1String("I"))) return false;
        db::Recordset rs = session::Current().Db.Execute(
            QStringLiteral("BILLING..sp_VEXA_ComputeHospitalBill_Loyalty ") + db::Quote(txtIDNum->text()));
        if (!rs.Eof()) {
            const double points = rs.Number(QStringLiteral("Loyalty"));  // null reads 0
            // Zero or negative points show as "0.00", which Save then refuses as earning nothing.
            txtAmount->setText(points > 0 ? entry::DisplayFigure(points) : QStringLiteral("0.00"));
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    // The box is read again here because CheckCompanyAccount has replaced the typed text with the
    // number of the patient picked. Save compares against this exact text.
    checkedId_ = txtIDNum->text();
    return true;
}

// Looks the patient up, fills the boxes and judges the billing class. It returns false when there
// is no search component, when the listing returns false, or when the class is not a company one.
// Database errors pass through to txtIDNum_Validate, which reports them.
bool frmLoyaltyCardCompany::CheckCompanyAccount(bool inpatient) {
    suite::PatientSearch* lookup = lookup_ ? lookup_ : session::Current().PatientLookup.get();
    // The listing number and the record read below must change together: 104 goes with
    // lookup->Inpatient and 105 with lookup->Outpatient.
    if (!lookup || !lookup->PatientListing(txtIDNum->text(), inpatient ? 104 : 105)) return false;
    const suite::PatientRecordType& picked = inpatient ? lookup->Inpatient : lookup->Outpatient;
    txtIDNum->setText(picked.IDNumber);
    txtPatientName->setText(picked.LastName + QStringLiteral(", ") + picked.FirstName);
    // This has to run before the class is tested, since it is what sets billingClass_. The boxes
    // are already filled by then, so a refused patient stays visible, but without a pass in
    // checkedId_.
    LoadPatientOtherInfo(picked.IDNumber);
    if (!cards::IsCompanyBillingClass(billingClass_)) {
        ui::MsgBox(inpatient ? QStringLiteral("Patient's confinement is not under a company account.")
                             : QStringLiteral("Patient's registration is not under a company account."),
                   ui::vbInformation);
        return false;
    }
    return true;
}

void frmLoyaltyCardCompany::LoadPatientOtherInfo(const QString& id) {
    // What an earlier look-up kept never judges this admission.
    hospnum_.clear();
    // Both fields are emptied before the query, so neither an error nor an empty result can leave
    // the previous patient's values behind. With no record, hospnum_ stays empty and Save refuses
    // on that alone.
    billingClass_.clear();
    // The signed-in user's own connection is used when there is a user, otherwise the shared one.
    db::Connection user = session::Current().CurrentUser ? session::Current().CurrentUser->SQLConnection()
                                                         : session::Current().Db;
    db::Recordset rs = user.Execute(QStringLiteral("Billing..spCash_GetOtherInfo ") + db::Quote(id));
    if (rs.Eof()) return;
    hospnum_ = rs.Text(QStringLiteral("Hospnum"));
    billingClass_ = rs.Text(QStringLiteral("bclass"));
    txtAccountName->setText(rs.Text(QStringLiteral("Company")));
    txtAccountNum->setText(rs.Text(QStringLiteral("AccountNum")));
}

// Passes when the look-up yields a card. The number is read from the box when the look-up runs, so
// the call from Save tests what the box holds at that moment.
bool frmLoyaltyCardCompany::txtCardNo_Validate() {
    return loyalty::ShowCardLookup(txtCardHolder, [this] {
               return loyalty::CheckPatientCard(session::Current().Db, txtCardNo->text());
           }).has_value();
}

// The conditions that need no database are tested first, then the card and the earlier credit, and
// the transaction is opened last. Each refusal returns with the window open and its contents kept.
void frmLoyaltyCardCompany::cmdAccept_Click() {
    const QString id = txtIDNum->text();
    // The comparison is exact and covers changes the edit signal does not report, such as a number
    // set by code: if "1001" was checked and the box now holds "1002", or "1001" with a trailing
    // space, the save is refused.
    if (id.trimmed().isEmpty() || id != checkedId_ || hospnum_.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please choose the company-account admission first."), ui::vbExclamation);
        txtIDNum->setFocus();
        return;
    }
    if (!chkWithCard->isChecked() || txtCardNo->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the loyalty card number."), ui::vbExclamation);
        return;
    }
    // The points shown, read as the entry windows read an amount: one beyond the largest
    // amount is refused with the reader's message, not credited.
    const entry::AmountReading shown = entry::ReadAmount(txtAmount->text(), entry::AmountSign::NotNegative);
    if (!shown.ok) {
        ui::MsgBox(shown.message, ui::vbExclamation);
        // The amount box is read-only and its figure comes from the admission, so the focus goes
        // to where a different figure can be obtained.
        txtIDNum->setFocus();
        return;
    }
    const rt::Currency points = shown.value;
    // NotNegative still lets zero through, and the box starts at "0.00", so zero has to be refused
    // separately.
    if (points <= rt::Currency()) {
        ui::MsgBox(QStringLiteral("The admission earns no points."), ui::vbExclamation);
        return;
    }
    try {
        db::Connection& db = session::Current().Db;
        // The card may have been changed without a forward move out of its box, so it is looked up
        // once more before posting. Being inside the try, a database error here is reported as
        // points not saved.
        if (!txtCardNo_Validate()) return;
        if (cards::AlreadyCredited(db, id)) {
            ui::MsgBox(QStringLiteral("Points were already credited for admission %1.").arg(id), ui::vbExclamation);
            return;
        }
        // Without a signed-in user the credit is posted with an empty employee code.
        const QString employee = session::Current().CurrentUser ? session::Current().CurrentUser->EmployeeCode()
                                                                : QString();
        db::Transaction t(db);
        // The hospital number comes from the look-up and not from a box. It belongs to the same
        // admission as id, because the test at the top required id to equal checkedId_.
        db.Execute(cards::CompanyPointsCommand(hospnum_, id, employee, points, txtCardNo->text()));
        t.Commit();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The points were not saved."));
        return;
    }
    // Success is announced only after Commit has returned; an error in the command or the commit
    // goes to the handler above and leaves the window open.
    ui::MsgBox(QStringLiteral("Points successfully saved."), ui::vbInformation);
    accept();
}
