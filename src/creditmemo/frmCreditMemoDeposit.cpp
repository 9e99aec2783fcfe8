/*
 * Builds the deposit variant on top of the finished credit-memo window: the collector box is
 * hidden, a patient box takes its place, and the tab order is laid anew through it. Leaving the ID
 * box runs PickDepositPatient through the focus guard, and its outcome switches both processing
 * buttons on or off. DepositPatient then hands the two box texts to the base class, so the boxes
 * themselves are the only store of the chosen patient.
 */
#include "creditmemo/frmCreditMemoDeposit.h"

#include "common/ctlGrid.h"
#include "platform/db/DbError.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/FocusGuard.h"
#include "session/Session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmCreditMemoDeposit::frmCreditMemoDeposit(Services services, QWidget* parent)
    : frmCreditMemo(std::move(services), Kind::Deposit, parent) {
    setObjectName(QStringLiteral("frmCreditMemoDeposit"));
    setWindowTitle(QStringLiteral("Credit Memo (Apply as Deposit)"));
    grdCreditMemo->setObjectName(QStringLiteral("grdDetails"));
    fraDetails->setTitle(QStringLiteral("Details"));

    fraPatient = new QGroupBox(QStringLiteral("Apply to patient's bill"), this);
    fraPatient->setObjectName(QStringLiteral("fraPatient"));
    txtIDNum = new QLineEdit(this);
    txtIDNum->setObjectName(QStringLiteral("txtIDNum"));
    txtPatientName = new QLineEdit(this);
    txtPatientName->setObjectName(QStringLiteral("txtPatientName"));
    txtPatientName->setReadOnly(true);
    lblAdmission = new QLabel(QStringLiteral("Admission No."), this);
    lblAdmission->setObjectName(QStringLiteral("lblAdmission"));
    lblPatient = new QLabel(QStringLiteral("Patient's Name"), this);
    lblPatient->setObjectName(QStringLiteral("lblPatient"));
    auto* patient = new QGridLayout(fraPatient);
    patient->addWidget(lblAdmission, 0, 0);
    patient->addWidget(txtIDNum, 0, 1);
    patient->addWidget(lblPatient, 0, 2);
    patient->addWidget(txtPatientName, 0, 3);
    patient->setColumnStretch(3, 1);
    // The patient takes the collector's place.
    fraCollector->hide();
    // Position 1 puts the patient box second from the top. With any other kind of layout the cast
    // gives null and the box is not inserted.
    if (auto* main = qobject_cast<QVBoxLayout*>(layout())) main->insertWidget(1, fraPatient);

    // Opens in OR-number mode; the document is always a credit memo.
    optOR->setChecked(true);
    chkPrint->setChecked(false);
    chkPrint->hide();
    cmdProcessInv->setEnabled(false);
    cmdCancel[0]->setEnabled(false);
    afterPayor_ = txtIDNum;

    // Each call places its second widget right after its first, so the chain has to be built in
    // this order, every call starting where the one before ended.
    setTabOrder(txtORNumber, txtReceivedFrom);
    setTabOrder(txtReceivedFrom, txtIDNum);
    setTabOrder(txtIDNum, txtPatientName);
    setTabOrder(txtPatientName, optCreditAdvise);
    setTabOrder(optCreditAdvise, optOR);
    setTabOrder(optOR, grdCreditMemo->txtEntry());
    setTabOrder(grdCreditMemo->txtEntry(), grdCreditMemo->grdGrid());
    setTabOrder(grdCreditMemo->grdGrid(), grdCreditMemo->cmdEntry());
    setTabOrder(grdCreditMemo->cmdEntry(), cmdProcessInv);

    if (ui::FocusGuard* guard = ui::FocusGuard::install(this))
        guard->guard(txtIDNum, [this] { return PickDepositPatient(); });
    // The filter is this window itself, so the override below sees the key before the ID box does.
    txtIDNum->installEventFilter(this);
}

bool frmCreditMemoDeposit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtIDNum && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Returning true consumes the key; otherwise the line edit would pass Enter up to the
            // dialog, which could press its default button.
            focusNextChild();  // Enter moves on, which runs the patient search
            return true;
        }
    }
    return frmCreditMemo::eventFilter(watched, event);
}

bool frmCreditMemoDeposit::PickDepositPatient() {
    bool picked = false;
    suite::PatientSearch* lookup = session::Current().PatientLookup.get();
    try {
        picked = lookup && lookup->PatientListing(txtIDNum->text(), suite::PatientSearch::ListInpatients);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        picked = false;
    }
    // A missing search object, a database error and a search left without a choice all end here
    // with both buttons off.
    if (!picked) {
        cmdProcessInv->setEnabled(false);
        cmdCancel[0]->setEnabled(false);
        return false;
    }
    const suite::PatientRecordType& p = lookup->Inpatient;
    // The ID on the record replaces whatever was typed as search text, because DepositPatient
    // reads this box later.
    txtIDNum->setText(p.IDNumber);
    txtPatientName->setText(p.LastName + QStringLiteral(", ") + p.FirstName + QStringLiteral(" ") + p.MiddleName);
    cmdProcessInv->setEnabled(true);
    cmdCancel[0]->setEnabled(true);
    return true;
}

// Reads the boxes at the moment of the call, so it is meaningful only after a successful pick; the
// base version returns an empty target.
creditmemo::DepositTarget frmCreditMemoDeposit::DepositPatient() const {
    return {true, txtIDNum->text(), txtPatientName->text()};
}
