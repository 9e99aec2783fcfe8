#include "platform/ui/ChildPlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRect>
#include <QSize>

#include <algorithm>

namespace ui {

namespace {
constexpr int kCascadeStep = 24;  // pixels between cascaded windows
}

QRect ChildWindowRect(const QSize& size, const QSize& area, int open) {
    const int width = std::max(1, std::min(size.width(), area.width()));
    const int height = std::max(1, std::min(size.height(), area.height()));
    const int offset = std::max(0, open) * kCascadeStep;
    const int x = std::max(0, std::min(offset, area.width() - width));
    const int y = std::max(0, std::min(offset, area.height() - height));
    return QRect(x, y, width, height);
}

void PlaceChildWindow(QMdiSubWindow* window) {
    if (!window || !window->mdiArea()) return;
    QMdiArea* area = window->mdiArea();
    int open = 0;
    for (QMdiSubWindow* other : area->subWindowList())
        if (other != window && other->isVisible() && !other->isMinimized()) ++open;
    QSize room = area->viewport()->size();
    // An area not laid out yet has no size of its own: the window keeps its size.
    if (!area->isVisible() || room.isEmpty()) room = room.expandedTo(window->size());
    window->setGeometry(ChildWindowRect(window->size(), room, open));
}

}  // namespace ui
