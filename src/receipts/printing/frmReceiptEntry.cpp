#include "receipts/printing/frmReceiptEntry.h"
#include "receipts/ReceiptOnFile.h"
#include "session/Session.h"

#include "receipts/printing/RunReporting.h"

#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmReceiptEntry::frmReceiptEntry(QWidget* parent)
    : ReceiptNumberWindow(QStringLiteral("frmReceiptEntry"), QStringLiteral("Select Receipt"),
                          QStyle::SP_FileDialogDetailedView, QStringLiteral("Enter Receipt #"),
                          QStringLiteral("txtReceipt"), 20, parent) {
    txtReceipt = numberBox();

    chkLogo = new QCheckBox(QStringLiteral("With LOGO"), this);
    chkLogo->setObjectName(QStringLiteral("chkLogo"));
    entryColumn()->addWidget(chkLogo);
    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));
    buttonRow()->insertWidget(0, Picture2);
    setTabOrder(txtReceipt, chkLogo);
    setTabOrder(chkLogo, cmdView);
    setTabOrder(cmdView, cmdClose);

    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    guard->guard(txtReceipt, [this] { return txtReceipt_Validate(); });
    ui::FocusGuard::setCausesValidation(cmdClose, false);
    txtReceipt->installEventFilter(this);

    // Enter on "With LOGO", the last box before the buttons, shows the receipt: the number,
    // Enter, Enter.
    ui::EnterMovesFocus::install(this)->setBeforeMove([this](QWidget* field) {
        if (field != chkLogo) return false;
        cmdView->click();
        return true;
    });

    connect(cmdView, &QPushButton::clicked, this, &frmReceiptEntry::cmdView_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmReceiptEntry::cmdClose_Click);

    // Loading: "OR" with the caret after it; the opener shows "With LOGO" when it applies.
    txtReceipt->setText(QStringLiteral("OR"));
    txtReceipt->setCursorPosition(2);
    chkLogo->setVisible(false);
    txtReceipt->setFocus();
}

bool frmReceiptEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtReceipt) {
        // Cyan while the box has the focus, the window colour after.
        if (event->type() == QEvent::FocusIn) ui::FocusColour::paint(txtReceipt, true);
        else if (event->type() == QEvent::FocusOut) ui::FocusColour::paint(txtReceipt, false);
    }
    return QDialog::eventFilter(watched, event);
}

bool frmReceiptEntry::txtReceipt_Validate() {
    QString number = ReceiptReprint::Normalized(txtReceipt->text());
    QString message;
    if (!RunReporting([&] {
            // The receipt as it is on file, whatever way its number was typed.
            number = receipts::ReceiptNumberOnFile(session::Current().Db, number);
            if (number != txtReceipt->text()) txtReceipt->setText(number);
            message = reprint_.CheckReceipt(number);
        }))
        return false;
    if (message.isEmpty()) return true;
    ui::MsgBox(message, ui::vbOKOnly);
    txtReceipt->setFocus();
    return false;
}

void frmReceiptEntry::cmdView_Click() {
    // The button can be pressed without the focus leaving the box (Alt+V): the number must
    // pass its check before it is printed. An empty box was never checked: it is checked now
    // (and refused), so no blank receipt is shown nor its reprint logged.
    if ((txtReceipt->text().trimmed().isEmpty() || txtReceipt->text() != reprint_.CheckedReceipt()) &&
        !txtReceipt_Validate())
        return;
    const QString receipt = txtReceipt->text();
    RunReporting([&] { reprint_.View(receipt, chkLogo->isChecked()); });
    // The next number is typed over this one.
    txtReceipt->setFocus(Qt::OtherFocusReason);
    txtReceipt->selectAll();
}

void frmReceiptEntry::cmdClose_Click() { reject(); }
