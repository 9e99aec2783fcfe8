/*
 * Draws the export panel's icons in code, so no image files are needed; they share one drawing and
 * differ in band colour and tag.
 */
#include "reports/viewers/ViewerIcons.h"

#include <QPainter>
#include <QPixmap>

namespace ViewerIcons {

namespace {

// A sheet of paper with a coloured band and a short tag.
QIcon Sheet(const QColor& colour, const QString& tag) {
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    // The half-pixel offsets put the one-pixel outline exactly on pixels, which keeps it sharp
    // under antialiasing.
    p.drawRect(QRectF(7.5, 2.5, 25, 35));
    p.setPen(QPen(QColor(170, 170, 170), 1));
    for (int y = 9; y <= 33; y += 4) p.drawLine(11, y, 29, y);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Drawn after the text lines and covers y 20 to 34, so of the lines at 9 to 33 just those at
    // 9, 13 and 17 stay visible.
    p.drawRoundedRect(QRectF(2, 20, 36, 14), 3, 3);
    p.setPen(Qt::white);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(2, 20, 36, 14), Qt::AlignCenter, tag);
    return QIcon(pixmap);
}

}  // namespace

QIcon Print() { return Sheet(QColor(64, 64, 160), QStringLiteral("PRN")); }
QIcon Spreadsheet() { return Sheet(QColor(33, 115, 70), QStringLiteral("XLS")); }
QIcon RichText() { return Sheet(QColor(43, 87, 154), QStringLiteral("RTF")); }

}  // namespace ViewerIcons
