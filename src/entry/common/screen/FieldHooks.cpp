/*
 * Wraps a callback in a QObject event filter, so a window can handle one box's events without
 * subclassing it; OnFocusIn and OnKey are both built on HookEvents.
 */
#include "entry/common/screen/FieldHooks.h"

#include <QEvent>
#include <QKeyEvent>

#include <utility>

namespace entry::screen {

namespace {

class EventHook : public QObject {
public:
    // The box is the hook's parent, so Qt deletes the two together.
    EventHook(QObject* box, std::function<bool(QObject*, QEvent*)> handle)
        : QObject(box), handle_(std::move(handle)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return handle_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> handle_;
};

}  // namespace

void HookEvents(QObject* box, std::function<bool(QObject* watched, QEvent* event)> handle) {
    // Several hooks may sit on one box: Qt runs the last installed first, and one that returns
    // true stops the rest.
    box->installEventFilter(new EventHook(box, std::move(handle)));
}

void OnFocusIn(QObject* box, std::function<void()> action) {
    HookEvents(box, [action = std::move(action)](QObject*, QEvent* e) {
        if (e->type() == QEvent::FocusIn) action();
        return false;
    });
}

void OnKey(QObject* box, int key, std::function<void()> action) {
    HookEvents(box, [key, action = std::move(action)](QObject*, QEvent* e) {
        if (e->type() != QEvent::KeyPress) return false;
        // Key_Return given as `key` matches Return alone; Key_Enter covers both.
        const bool pressed = key == Qt::Key_Enter ? IsEnterPress(e) : static_cast<QKeyEvent*>(e)->key() == key;
        if (pressed) action();
        return pressed;
    });
}

bool IsEnterPress(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace entry::screen
