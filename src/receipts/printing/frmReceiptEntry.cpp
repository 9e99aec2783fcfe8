#include "receipts/printing/frmReceiptEntry.h"

#include "receipts/printing/RunReporting.h"

#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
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

frmReceiptEntry::frmReceiptEntry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReceiptEntry"));
    setWindowTitle(QStringLiteral("Select Receipt"));
    setModal(true);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(48, 48));
    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setPixmap(style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(32, 32));

    Label1 = new QLabel(QStringLiteral("Enter Receipt #"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big = Label1->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    Label1->setFont(big);

    txtReceipt = new QLineEdit(this);
    txtReceipt->setObjectName(QStringLiteral("txtReceipt"));
    txtReceipt->setFont(big);
    txtReceipt->setMaxLength(20);

    chkLogo = new QCheckBox(QStringLiteral("With LOGO"), this);
    chkLogo->setObjectName(QStringLiteral("chkLogo"));

    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* top = new QHBoxLayout;
    top->addWidget(Picture1);
    auto* entry = new QVBoxLayout;
    entry->addWidget(Label1);
    entry->addWidget(txtReceipt);
    entry->addWidget(chkLogo);
    top->addLayout(entry, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Picture2);
    buttons->addStretch(1);
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    setTabOrder(txtReceipt, chkLogo);
    setTabOrder(chkLogo, cmdView);
    setTabOrder(cmdView, cmdClose);

    ui::KeyFilter::apply(txtReceipt, ui::KeyRules::Upper());
    ui::EnterMovesFocus::install(this);
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    guard->guard(txtReceipt, [this] { return txtReceipt_Validate(); });
    ui::FocusGuard::setCausesValidation(cmdClose, false);
    txtReceipt->installEventFilter(this);

    connect(cmdView, &QPushButton::clicked, this, &frmReceiptEntry::cmdView_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmReceiptEntry::cmdClose_Click);

    // Loading: "OR" with the caret after it; the opener shows "With LOGO" when it applies.
    txtReceipt->setText(QStringLiteral("OR"));
    txtReceipt->setCursorPosition(2);
    chkLogo->setVisible(false);
    txtReceipt->setFocus();
}

QString frmReceiptEntry::FocusColor(short state) {
    return state == 1 ? QString::number(0xFFFF00) : QString::number(0x80000005u);
}

bool frmReceiptEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtReceipt) {
        // Cyan while the box has the focus (FocusColor 1), the window colour after.
        if (event->type() == QEvent::FocusIn) ui::FocusColour::paint(txtReceipt, true);
        else if (event->type() == QEvent::FocusOut) ui::FocusColour::paint(txtReceipt, false);
    }
    return QDialog::eventFilter(watched, event);
}

bool frmReceiptEntry::txtReceipt_Validate() {
    const QString number = ReceiptReprint::Normalized(txtReceipt->text());
    if (number != txtReceipt->text()) txtReceipt->setText(number);
    QString message;
    if (!RunReporting([&] { message = reprint_.CheckReceipt(number); })) return false;
    if (message.isEmpty()) return true;
    ui::MsgBox(message, ui::vbOKOnly);
    txtReceipt->setFocus();
    return false;
}

void frmReceiptEntry::cmdView_Click() {
    // The button can be pressed without the focus leaving the box (Alt+V): the number must
    // pass its check before it is printed.
    if (txtReceipt->text() != reprint_.CheckedReceipt() && !txtReceipt_Validate()) return;
    const QString receipt = txtReceipt->text();
    RunReporting([&] { reprint_.View(receipt, chkLogo->isChecked()); });
}

void frmReceiptEntry::cmdClose_Click() { reject(); }
