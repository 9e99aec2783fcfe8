#pragma once

// The hourglass pointer for long database work: shown while the object lives. Nested ones
// are fine; the pointer returns to normal when the last one ends, also on an exception.

namespace ui {

class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Ends the wait early (the destructor then does nothing).
    void release();

private:
    bool active_ = false;
};

}  // namespace ui
