#pragma once

// Where a child window of the main window's area opens: cascaded from the area's top-left
// corner by the child windows already showing, and always wholly inside the area (moved back,
// and made smaller only when it is larger than the area itself).

class QMdiSubWindow;
class QRect;
class QSize;

namespace ui {

// The rectangle for a window of `size` in an area of `area` size, as the `open`-th window
// already showing there.
QRect ChildWindowRect(const QSize& size, const QSize& area, int open);

// Places the child window in its area by that rule (before it is shown).
void PlaceChildWindow(QMdiSubWindow* window);

}  // namespace ui
