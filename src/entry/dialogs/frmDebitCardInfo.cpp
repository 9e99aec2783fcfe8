#include "entry/dialogs/frmDebitCardInfo.h"

#include "common/SharedHelpers.h"
#include "common/XPButton.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/dialogs/DialogServices.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The regional number form: grouping and two decimals.
QString Regional(double value) { return entry::DisplayFigure(value); }

}  // namespace

bool HasDebitCard(const QString& hospnum) {
    db::Recordset rs = entrydialogs::Run(
        entrydialogs::SharedConnection(),
        QStringLiteral("select CardNumber from Patient_data..tbMaster where HospNum = ") + db::Quote(hospnum));
    const bool has = !rs.Eof() && !rs.Text(QStringLiteral("CardNumber")).trimmed().isEmpty();
    rs.Close();
    return has;
}

QString frmDebitCardInfo::LoadCardHolder(const QString& cardNumber) {
    db::Recordset rs = entrydialogs::Run(
        entrydialogs::SharedConnection(),
        QStringLiteral("Select isnull(A.LastName,'') + ', ' + isnull(A.FirstName,'') + ' ' + isnull(A.MiddleName,'') "
                       "as CardHolder from Patient_data..tbmaster A where CardNumber = ") +
            db::Quote(cardNumber));
    const QString holder = rs.Eof() ? QString() : rs.Text(QStringLiteral("CardHolder"));
    rs.Close();
    return holder;
}

double frmDebitCardInfo::LoadCardBalance(const QString& cardNumber) {
    db::Recordset rs = entrydialogs::Run(
        entrydialogs::SharedConnection(),
        QStringLiteral("Select sum(Amount) as Amount from Billing..tbCashDebitDeposit where CardNum = ") +
            db::Quote(cardNumber));
    const double balance = rs.Eof() ? 0 : rs.Number(QStringLiteral("Amount"));
    rs.Close();
    return balance;
}

frmDebitCardInfo::frmDebitCardInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDebitCardInfo"));
    setWindowTitle(QStringLiteral("Debit Card Info"));
    txtCardNum = new QLineEdit(this);
    txtCardNum->setObjectName(QStringLiteral("txtCardNum"));
    txtCardHolder = new QLineEdit(this);
    txtCardHolder->setObjectName(QStringLiteral("txtCardHolder"));
    txtCardHolder->setReadOnly(true);
    txtBalance = new QLineEdit(this);
    txtBalance->setObjectName(QStringLiteral("txtBalance"));
    txtAmount = new QLineEdit(this);
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    for (QLineEdit* box : {txtCardHolder, txtBalance, txtAmount}) box->setFocusPolicy(Qt::NoFocus);
    txtBalance->setEnabled(false);
    txtAmount->setEnabled(false);
    for (QLineEdit* box : {txtBalance, txtAmount}) box->setAlignment(Qt::AlignRight);
    txtCardNum->setMinimumWidth(240);
    chkWithout = new QCheckBox(QStringLiteral("&Without Debit Card"), this);
    chkWithout->setObjectName(QStringLiteral("chkWithout"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Card No.:"), txtCardNum);
    form->addRow(QStringLiteral("Card Holder:"), txtCardHolder);
    form->addRow(QStringLiteral("Card Balance:"), txtBalance);
    form->addRow(QStringLiteral("Amount:"), txtAmount);
    form->addRow(QString(), chkWithout);

    cmdAccept = DialogButton(QStringLiteral("&Accept"), "cmdAccept", this);
    cmdCancel = DialogButton(QStringLiteral("&Cancel"), "cmdCancel", this);
    QHBoxLayout* buttons = RightAlignedButtons({cmdAccept, cmdCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    ui::EnterMovesFocus::install(this);
    connect(txtCardNum, &QLineEdit::textChanged, this, [this] { RefreshCardInfo(); });
    connect(cmdAccept, &XPButton::Click, this, &frmDebitCardInfo::cmdAccept_Click);
    connect(cmdCancel, &XPButton::Click, this, &QDialog::reject);
}

frmDebitCardInfo& frmDebitCardInfo::Instance() {
    static frmDebitCardInfo* instance = new frmDebitCardInfo;
    return *instance;
}

bool frmDebitCardInfo::Show() {
    Accept = false;
    // Each receipt starts from an empty card: nothing of the last one carries over.
    cardNumber_.clear();
    chkWithout->setChecked(false);
    for (QLineEdit* box : {txtCardNum, txtCardHolder, txtBalance, txtAmount}) box->clear();
    chkWithout->show();
    txtCardNum->setFocus();
    ui::ExecModal(*this);
    return Accept;
}

void frmDebitCardInfo::RefreshCardInfo() {
    const QString number = txtCardNum->text().trimmed();
    // No card typed names no card (patients without a card have an empty number on file):
    // nothing is looked up, and the receipt may still go without the card.
    if (number.isEmpty()) {
        for (QLineEdit* box : {txtCardHolder, txtBalance, txtAmount}) box->clear();
        chkWithout->show();
        return;
    }
    try {
        const QString holder = LoadCardHolder(number);
        txtCardHolder->setText(holder);
        if (!holder.isEmpty()) {
            cardNumber_ = number;
            txtAmount->setText(entry::DisplayAmount(Amount));
            // The card found, its holder, balance and amount are shown; the cashier goes on to
            // Accept by Enter (the focus moved there as the number's last key was typed, and the
            // Enter pressed after the number accepted the card before its holder was seen).
            chkWithout->hide();
        } else {
            // The number typed over a holder's: the holder is gone, and so is the amount the
            // card would move; going without the card is offered again.
            txtAmount->clear();
            chkWithout->show();
        }
        txtBalance->setText(Regional(LoadCardBalance(number)));
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
}

void frmDebitCardInfo::cmdAccept_Click() {
    const bool without = chkWithout->isChecked();
    if (!without && txtCardNum->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("You have blank Card Number. Please check your entry before proceeding!"),
                   ui::vbCritical, QStringLiteral("Warning!"));
        txtCardNum->setFocus();
        return;
    }
    // The card looked up last must be the one in the box (a look-up that failed leaves the
    // last card's holder shown): look the box's card up again.
    if (!without && txtCardNum->text().trimmed() != cardNumber_) {
        txtCardHolder->clear();
        RefreshCardInfo();
    }
    if (!without && (txtCardHolder->text().isEmpty() || txtCardNum->text().trimmed() != cardNumber_)) {
        ui::MsgBox(QStringLiteral("The system cannot locate the specific Card Number. Please check your entry before "
                                  "proceeding!"),
                   ui::vbCritical, QStringLiteral("Warning!"));
        txtCardNum->setFocus();  // the cashier corrects the number where it is typed
        return;
    }
    // The balance and the amount as shown, read by the entry windows' strict reader; a figure
    // it refuses (beyond 9,999,999,999,999.99) is said and nothing is accepted.
    const entry::AmountReading balance = entry::ReadAmount(txtBalance->text());
    const entry::AmountReading amount = entry::ReadAmount(txtAmount->text());
    if (RevenueID == QLatin1String("PY") && !txtBalance->text().isEmpty() && !balance.ok) {
        ui::MsgBox(balance.message, ui::vbCritical, QStringLiteral("Important!"));
        return;
    }
    if (RevenueID == QLatin1String("PY") && !txtAmount->text().isEmpty() && !amount.ok) {
        ui::MsgBox(amount.message, ui::vbCritical, QStringLiteral("Important!"));
        return;
    }
    if (RevenueID == QLatin1String("PY") && balance.value < amount.value) {
        ui::MsgBox(QStringLiteral("Amount must not be greater than the Card Balance. Please check your entry before "
                                  "proceeding!"),
                   ui::vbCritical, QStringLiteral("Important!"));
        return;
    }
    if (RevenueID == QLatin1String("PY")) Amount = -Amount;
    Accept = true;
    DebitDeposit = !without;
    accept();
}
