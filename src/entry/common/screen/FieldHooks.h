#pragma once

// A receipt window's own handling of one box's events, before the box sees them: its focus
// coming in, a key it keeps, or any event. Each hook belongs to its box and goes with it.

#include <QObject>

#include <functional>

class QEvent;

namespace entry::screen {

// The box's events handed to `handle` first; true from it keeps the event from the box.
void HookEvents(QObject* box, std::function<bool(QObject* watched, QEvent* event)> handle);

// `action` as the box gains the focus. Only the focus coming in: a window being destroyed still
// sends its boxes focus-out events.
void OnFocusIn(QObject* box, std::function<void()> action);

// `action` on `key` pressed in the box, which keeps the key from it; Qt::Key_Enter stands for
// both Enter keys (IsEnterPress).
void OnKey(QObject* box, int key, std::function<void()> action);

// A press of Return or of the keypad's Enter.
bool IsEnterPress(const QEvent* event);

}  // namespace entry::screen
