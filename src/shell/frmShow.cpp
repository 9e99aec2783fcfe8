/*
 * Keeps a fixed-size banner placed and painted while its surroundings change. With a parent, an
 * event filter on that parent and on its child widgets turns their events into calls of
 * PlaceOnScreen() or UpdateCover(). UpdateCover() keeps the covered_ flag, and paintEvent() reads
 * it to decide whether to draw. Without a parent the banner is a frameless tool window, placed
 * when it is shown or becomes active.
 */
#include "shell/frmShow.h"

#include "platform/ui/AppInfo.h"
#include "platform/ui/CenterFormTop.h"
#include "session/Session.h"

#include <QChildEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

frmShow::frmShow(QWidget* parent)
    : QWidget(parent, parent ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmShow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(420, 96);
    if (parent) {
        parent->installEventFilter(this);
        // Siblings that exist already are watched from here; later ones are added in
        // eventFilter(). The banner is itself in this list, so its own moves and shows also lead
        // to UpdateCover().
        for (QObject* child : parent->children())
            if (child->isWidgetType()) child->installEventFilter(this);
    }
}

bool frmShow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) PlaceOnScreen();
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) {
            auto* child = static_cast<QChildEvent*>(event)->child();
            // A child may still be in its constructor when ChildAdded arrives, so nothing beyond
            // isWidgetType() is asked of it here.
            if (event->type() == QEvent::ChildAdded && child != this && child->isWidgetType())
                child->installEventFilter(this);
            UpdateCover();
        }
    } else if (watched->isWidgetType() && static_cast<QWidget*>(watched)->parentWidget() == parentWidget()) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                UpdateCover();
                break;
            default:
                break;
        }
    }
    // The base filter returns false, so the watched widgets still receive their events.
    return QWidget::eventFilter(watched, event);
}

void frmShow::UpdateCover() {
    bool covered = false;
    if (QWidget* area = parentWidget()) {
        for (QObject* object : area->children()) {
            auto* sibling = qobject_cast<QWidget*>(object);
            if (!sibling || sibling == this || !sibling->isVisible()) continue;
            // Both rectangles are in the parent's coordinates, so they compare directly.
            if (sibling->geometry().intersects(geometry())) {
                covered = true;
                break;
            }
        }
    }
    // Repaints only when the state flips; a sibling being dragged sends many Move events.
    if (covered == covered_) return;
    covered_ = covered;
    update();
}

void frmShow::PlaceOnScreen() {
    if (QWidget* area = parentWidget()) {
        // In an area of 1000 by 700 the banner goes to x = (1000 - 420) / 2 = 290 and y = 350 - 96
        // = 254, which puts its lower edge at 350.
        move((area->width() - width()) / 2, area->height() / 2 - height());
        UpdateCover();
        return;
    }
    ui::CenterFormTop(this);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->geometry();
    // Only the x from CenterFormTop() is kept. Adding area.top() makes the y right on a screen
    // that does not start at 0.
    move(x(), area.top() + area.height() / 2 - height());
}

void frmShow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    PlaceOnScreen();
}

void frmShow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) PlaceOnScreen();
}

void frmShow::paintEvent(QPaintEvent*) {
    // Under a child window the backdrop shows instead, never a strip of the banner.
    if (covered_) return;
    QPainter p(this);
    p.fillRect(rect(), QColor(245, 248, 252));
    p.setPen(QColor(31, 59, 99));
    // The outline is drawn one pixel beyond the rectangle's width and height, so without the -1
    // its right and bottom edges would be clipped.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.fillRect(QRect(0, 0, 8, height()), QColor(31, 59, 99));
    QFont f = font();
    f.setPointSize(15);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(24, 12, width() - 36, 32), Qt::AlignLeft | Qt::AlignVCenter,
               ui::AppTitle() + QStringLiteral(" Cashier System"));
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    p.setPen(QColor(60, 60, 60));
    p.drawText(QRect(24, 46, width() - 36, 20), Qt::AlignLeft | Qt::AlignVCenter, session::Current().HospitalName);
    p.drawText(QRect(24, 66, width() - 36, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Shift %1  -  %2").arg(session::Current().ShiftNum, session::Current().ShiftName));
}
