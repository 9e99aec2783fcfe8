#include "common/frmChange.h"

#include "platform/runtime/Runtime.h"
#include "platform/suite/PickListSetup.h"
#include "platform/ui/Twips.h"
#include "platform/ui/ModalDialog.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

using ui::TwipsToPixels;

QFont Tahoma(double points) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

}  // namespace

frmChange::frmChange(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmChange"));
    setWindowTitle(QStringLiteral(" "));
    // No control box: only the OK button closes the box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(TwipsToPixels(9915), TwipsToPixels(3735));

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(0, 0, width(), height());
    // The background picture: a soft gradient in place of the entry window's image.
    Picture1->setStyleSheet(QStringLiteral(
        "QFrame#Picture1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
        "stop:0 #f4f7fb, stop:1 #c9d6e6); }"));

    label1_ = new QLabel(Picture1);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFont(Tahoma(15.75));
    label1_->setStyleSheet(QStringLiteral("color: rgb(0,0,0); background: transparent;"));
    label1_->setGeometry(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(5025), TwipsToPixels(435));

    lblChange_ = new QLabel(Picture1);
    lblChange_->setObjectName(QStringLiteral("lblChange"));
    lblChange_->setFont(Tahoma(84.75));
    lblChange_->setAlignment(Qt::AlignCenter);
    lblChange_->setStyleSheet(QStringLiteral("color: rgb(255,0,0); background: transparent;"));
    lblChange_->setGeometry(TwipsToPixels(60), TwipsToPixels(510), TwipsToPixels(9705), TwipsToPixels(2325));

    cmdOK = new QPushButton(QStringLiteral("&OK"), Picture1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(Tahoma(15.75));
    cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cmdOK->setIconSize(QSize(TwipsToPixels(600), TwipsToPixels(600)));
    cmdOK->setGeometry(TwipsToPixels(3600), TwipsToPixels(2895), TwipsToPixels(2895), TwipsToPixels(765));
    cmdOK->setAutoDefault(true);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

frmChange& frmChange::Instance() {
    static frmChange* instance = new frmChange;
    return *instance;
}

QString frmChange::FormatChange(rt::Currency value) {
    return rt::Format(value.ToDouble(), QStringLiteral("#########0.00"));
}

void frmChange::load() {
    if (loaded_) return;
    label1_->setText(QStringLiteral("CHANGE"));
    lblChange_->setText(FormatChange(curChange_));
    loaded_ = true;
}

QLabel* frmChange::Label1() {
    load();
    return label1_;
}

QLabel* frmChange::lblChange() {
    load();
    return lblChange_;
}

void frmChange::Show() {
    load();
    cmdOK->setFocus();
    ui::ExecModal(*this);
    loaded_ = false;  // the next showing loads the box afresh
}

void frmChange::keyPressEvent(QKeyEvent* event) {
    // Enter that reaches the window itself moves the focus on, as Tab would.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    if (event->key() == Qt::Key_Escape) return;  // only OK closes the box
    QDialog::keyPressEvent(event);
}
