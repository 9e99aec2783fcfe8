/*
 * Draws a frameless start-up picture of fixed size in the middle of the primary screen's available
 * area. The constructor sets size and position, and paintEvent() draws everything else: a
 * gradient, faint rings and the text lines, with no child widgets.
 */
#include "shell/frmSplash.h"

#include "platform/ui/AppInfo.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(480, 260);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // With an available area of 1920 by 1040 at the origin, the centres (959, 519) and (239,
        // 129) give a top left corner of (720, 390).
        move(area.center() - rect().center());
    }
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, height());
    back.setColorAt(0, QColor(31, 59, 99));
    back.setColorAt(1, QColor(12, 28, 52));
    p.fillRect(rect(), back);
    p.setPen(QColor(255, 255, 255, 40));
    p.setBrush(Qt::NoBrush);
    // Nine rings, radius 60 to 380, share the centre (440, 280). That lies below the lower edge at
    // 260, so only their upper arcs show.
    for (int r = 60; r < 400; r += 40) p.drawEllipse(QPoint(width() - 40, height() + 20), r, r);

    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(28);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(32, 60, width() - 64, 50), Qt::AlignLeft | Qt::AlignVCenter, ui::AppTitle());
    QFont sub = font();
    sub.setPointSize(13);
    p.setFont(sub);
    p.drawText(QRect(34, 112, width() - 64, 28), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Cashier System"));
    sub.setPointSize(9);
    p.setFont(sub);
    p.setPen(QColor(200, 215, 235));
    p.drawText(QRect(34, height() - 44, width() - 64, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Version %1  -  loading...").arg(ui::AppVersionText()));
}
