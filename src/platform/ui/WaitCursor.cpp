/*
 * Pushes a wait cursor on Qt's override stack and pops it once, whether release() or the
 * destructor comes first.
 */
#include "platform/ui/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {

WaitCursor::WaitCursor() {
    if (qGuiApp) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        active_ = true;
    }
}

WaitCursor::~WaitCursor() { release(); }

void WaitCursor::release() {
    if (!active_) return;
    active_ = false;
    if (qGuiApp) QGuiApplication::restoreOverrideCursor();
}

}  // namespace ui
