/*
 * Collects the payor details of one receipt and hands them out only on acceptance. The caller sets
 * Hospnum and DiscountType, then calls Show(), which resets the dialog and runs it modally;
 * cmdAccept_Click checks the ID, reads the address and only then fills the out fields. After any
 * other way out those fields still hold the values of an earlier acceptance, so the result of
 * Show() must be tested before they are read.
 */
#include "entry/dialogs/frmReceiptsInfo.h"

#include "common/XPButton.h"
#include "entry/dialogs/DialogServices.h"
#include "entry/dialogs/ReceiptsInfoRules.h"
#include "entry/dialogs/SideDialogStatements.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/MsgBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

QString GetPatientAddress(const QString& hospnum) {
    db::Recordset rs = entrydialogs::Run(entrydialogs::SharedConnection(), SideDialogStatements::PatientAddress(hospnum));
    // Eof is tested before the column is read, and the text is taken before the recordset closes.
    // No row gives a null QString, for which isEmpty() is true.
    const QString address = rs.Eof() ? QString() : rs.Text(QStringLiteral("Address"));
    rs.Close();
    return address;
}

frmReceiptsInfo::frmReceiptsInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReceiptsInfo"));
    setWindowTitle(QStringLiteral("Receipts Info"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);

    txtTIN = new QLineEdit(this);
    txtTIN->setObjectName(QStringLiteral("txtTIN"));
    txtBusiness = new QLineEdit(this);
    txtBusiness->setObjectName(QStringLiteral("txtBusiness"));
    txtPWDID = new QLineEdit(this);
    txtPWDID->setObjectName(QStringLiteral("txtPWDID"));
    txtPWD = new QLineEdit(this);
    txtPWD->setObjectName(QStringLiteral("txtPWD"));
    // Left out of the form layout below; Show() fills it, while the ID rule reads DiscountType
    // itself.
    txtPWD->hide();
    for (QLineEdit* box : {txtTIN, txtBusiness, txtPWDID}) box->setMinimumWidth(260);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("TIN:"), txtTIN);
    form->addRow(QStringLiteral("Business Style:"), txtBusiness);
    form->addRow(QStringLiteral("OSCA/PWD ID:"), txtPWDID);

    cmdAccept = DialogButton(QStringLiteral("&Accept"), "cmdAccept", this);
    cmdCancel = DialogButton(QStringLiteral("&Cancel"), "cmdCancel", this);
    for (XPButton* b : {cmdAccept, cmdCancel}) b->setForeHover(QColor(0, 0, 255));
    QHBoxLayout* buttons = RightAlignedButtons({cmdAccept, cmdCancel});

    auto* body = new QHBoxLayout;
    body->addWidget(picture);
    body->addLayout(form, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    // Enter follows this chain too, so the cashier can go from the TIN to Accept without touching
    // Tab.
    setTabOrder(txtTIN, txtBusiness);
    setTabOrder(txtBusiness, txtPWDID);
    setTabOrder(txtPWDID, cmdAccept);
    setTabOrder(cmdAccept, cmdCancel);

    ui::EnterMovesFocus::install(this);
    connect(cmdAccept, &XPButton::Click, this, &frmReceiptsInfo::cmdAccept_Click);
    connect(cmdCancel, &XPButton::Click, this, &QDialog::reject);
}

frmReceiptsInfo& frmReceiptsInfo::Instance() {
    static frmReceiptsInfo* instance = new frmReceiptsInfo;
    return *instance;
}

bool frmReceiptsInfo::Show() {
    // The instance is shared by all receipts: without this reset, a cancelled showing would return
    // the acceptance of the one before.
    Accept = false;
    for (QLineEdit* box : {txtTIN, txtBusiness, txtPWDID}) box->clear();
    txtPWD->setText(DiscountType);
    txtTIN->setFocus();
    ui::ExecModal(*this);
    return Accept;
}

void frmReceiptsInfo::cmdAccept_Click() {
    // The rule is asked only when the box is empty. With discount type "20" and no ID the message
    // appears and the dialog stays open, with the other boxes as typed.
    if (txtPWDID->text().isEmpty() && ReceiptsInfoRules::RequiresPWDID(DiscountType, entrydialogs::Site())) {
        ui::MsgBox(QStringLiteral("Please enter OSCA/PWD ID."), ui::vbExclamation | ui::vbOKOnly);
        return;
    }
    QString address;
    try {
        address = GetPatientAddress(Hospnum);
    } catch (const db::DbError& e) {
        // Nothing is taken: the cashier may accept again or cancel the save.
        ui::DbErrorBox(e);
        return;
    }
    // The address query, the step that can fail, is already behind, so the out fields change
    // together or not at all.
    Accept = true;
    TIN = txtTIN->text();
    Business = txtBusiness->text();
    PWDID = txtPWDID->text();
    Address = address;
    accept();
}
