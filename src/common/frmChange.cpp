#include "common/frmChange.h"

#include "platform/runtime/Runtime.h"
#include "platform/suite/PickListSetup.h"
#include "platform/ui/Twips.h"
#include "platform/ui/ModalDialog.h"

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QWindow>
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
    setModal(true);
    ui::ExecModal(*this);
    loaded_ = false;  // the next showing loads the box afresh
}

void frmChange::ShowOver(QWidget* owner) {
    load();
    owner_ = owner ? owner->window() : nullptr;
    overOwner_ = true;
    leaving_ = false;
    setModal(false);
    cmdOK->setFocus();
    // Every press of the program is looked at while the box is up: one on another window
    // closes it (below), and goes on.
    qApp->installEventFilter(this);
    // The box belongs to the window it is shown over: the window manager gives it the keyboard
    // as it gives a dialog of that window.
    if (owner_) {
        winId();
        windowHandle()->setTransientParent(owner_->windowHandle());
    }
    ui::ShowModeless(*this);
}

void frmChange::done(int result) {
    const bool over = overOwner_;
    overOwner_ = false;
    qApp->removeEventFilter(this);
    QDialog::done(result);
    loaded_ = false;  // the next showing loads the box afresh
    if (!over) return;
    // OK or Enter: the keyboard goes back to the window the box was shown over. Closed because
    // another window took over, it stays there.
    if (!leaving_ && owner_ && owner_->isVisible()) owner_->activateWindow();
    leaving_ = false;
}

void frmChange::leave() {
    if (!overOwner_ || !isVisible()) return;
    leaving_ = true;
    reject();
}

void frmChange::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Another window of the program took the keyboard (a click on it, the window manager): the
    // box shown over the receipt gives way.
    if (event->type() == QEvent::ActivationChange && overOwner_ && isVisible() && !isActiveWindow() &&
        QApplication::activeWindow())
        leave();
}

bool frmChange::eventFilter(QObject* watched, QEvent* event) {
    if (overOwner_ && isVisible() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        // A press reaches the program's window first, then the widget under it.
        const QWindow* handle = nullptr;
        if (auto* w = qobject_cast<QWidget*>(watched))
            handle = w->window()->windowHandle();
        else
            handle = qobject_cast<QWindow*>(watched);
        if (handle && handle != windowHandle()) leave();
    }
    return QDialog::eventFilter(watched, event);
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
