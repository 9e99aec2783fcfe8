#pragma once

// The keys a cashier typed ahead of a question. A question that comes up while the cashier is
// still typing (the text meant for the next box, keyed straight after the Enter that brought the
// question) would take those keys as its answer: a Y or N answers it, a space presses its
// button, the rest goes into the dialog after it. Before such a question is shown, Hold() lets
// the keys already on their way arrive, and any typed until the keyboard rests: none of them
// reaches a widget or a shortcut, and the text they make is handed back, for the box it was
// meant for. The question comes up once the cashier has stopped typing, and takes only the keys
// typed after it is on screen.

#include <QString>

namespace ui {

class TypeAhead {
public:
    // How long the keyboard must rest before the question shows: longer than the gap between
    // two keys of a word, shorter than the moment a cashier waits for a box.
    static constexpr int kRestMs = 500;
    // Typing that never rests (a key held down) is held no longer than this.
    static constexpr int kMostMs = 8000;

    // Before a refusal, whose box takes only Enter, Esc or a space: typing under way shows in its
    // first keys, which come at once.
    static constexpr int kFirstMs = 200;

    // Runs the event loop until no key has come for `restMs` (at most `mostMs` in all). The text
    // of the keys typed meanwhile (printable characters; Backspace takes the last one back; other
    // keys and keys with Ctrl or Alt are dropped).
    static QString Hold(int restMs = kRestMs, int mostMs = kMostMs);
    // The same, but ended at once when no key came in the first `firstMs` (nothing typed ahead).
    static QString HoldIfTyping(int firstMs = kFirstMs, int restMs = kRestMs, int mostMs = kMostMs);
    // True while a hold runs: the keys are being held, what they are held for (a question, a
    // refusal) not yet on screen.
    static bool Holding();
};

}  // namespace ui
