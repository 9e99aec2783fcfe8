/*
 * Builds the common frame of the receipt-number dialogs once, in a protected constructor, and
 * leaves the behaviour of the buttons to the derived windows, which reach the number box and the
 * two layouts through accessors.
 */
#include "receipts/printing/ReceiptNumberWindow.h"

#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/KeyFilter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ReceiptNumberWindow::ReceiptNumberWindow(const QString& name, const QString& title,
                                         QStyle::StandardPixmap picture, const QString& prompt,
                                         const QString& boxName, int maxLength, QWidget* parent)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(title);
    setModal(true);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(style()->standardIcon(picture).pixmap(48, 48));
    Label1 = new QLabel(prompt, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont big = Label1->font();
    big.setBold(true);
    // Scales the window's own font, so a 10-point font becomes 12 points; the box below shares the
    // result.
    big.setPointSizeF(big.pointSizeF() * 1.2);
    Label1->setFont(big);
    numberBox_ = new QLineEdit(this);
    numberBox_->setObjectName(boxName);
    numberBox_->setFont(big);
    numberBox_->setMaxLength(maxLength);
    cmdView = new QPushButton(QStringLiteral("&View"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* top = new QHBoxLayout;
    top->addWidget(Picture1);
    entryColumn_ = new QVBoxLayout;
    entryColumn_->addWidget(Label1);
    entryColumn_->addWidget(numberBox_);
    // Stretch 1 gives the spare width to the prompt and box, and the picture keeps its size.
    top->addLayout(entryColumn_, 1);
    buttonRow_ = new QHBoxLayout;
    buttonRow_->addStretch(1);
    buttonRow_->addWidget(cmdView);
    buttonRow_->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Both rows were created without a parent; adding them here hands their ownership to the
    // window's layout.
    layout->addLayout(buttonRow_);

    ui::KeyFilter::apply(numberBox_, ui::KeyRules::Upper());
    ui::EnterMovesFocus::install(this);
}
