/*
 * Moves a form to the top middle of its screen, or of the primary one when it has none.
 */
#include "platform/ui/CenterFormTop.h"

#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>


namespace ui {

void CenterFormTop(QWidget* form) {
    if (!form) return;
    QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // The frame's width counts, because move() places a window by its frame.
    const int width = form->frameGeometry().width();
    form->move(area.left() + (area.width() - width) / 2, area.top() + TwipsToPixels(150));
}

}  // namespace ui
