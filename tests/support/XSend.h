#pragma once

// Keys, typed text and clicks made by the X server itself, as a keyboard and a mouse make them
// (the XTEST extension), for the tests on the desktop run. The sender has an X connection of its
// own to the test's display ($DISPLAY), opened at its first use and kept for the process; the
// server makes the events for whatever window and field has the focus, exactly as for a
// cashier's keys. Nothing is started: no process per key.
//
// Run() takes the argument list of a command-line key sender:
//   key NAME...                   each NAME a key or a chord: "Return", "Tab", "shift+Tab",
//                                 "alt+n", "ctrl+a", "F2", "Escape", "Down", "y", "space"
//                                 (key names as the X server names them; the modifiers
//                                 "shift", "ctrl"/"control", "alt", "meta", "super")
//   type TEXT...                  every character typed with the key the server's keyboard
//                                 map has for it, Shift held for those on its shifted level;
//                                 "\r" and "\n" are Return, "\t" Tab
//   mousemove X Y                 the pointer moved to that point of the screen
//   click BUTTON                  the button pressed and released where the pointer is
// Commands follow each other in one list ("mousemove 10 20 click 1"). No time is waited
// between keys: a caller whose next key must wait until the window handled the one before
// (a key that opens a box, closes one, moves the focus) gives `pace`, which Run calls before
// each key that follows anything else of the list, once the server has made the events of what
// came before it. `pace` waits for what the caller needs (the application caught up, the box
// up taking the keys); "" lets the list go on, anything else stops it there, nothing more
// sent, and Run returns it. `pace` runs on the caller's thread and must not send through XSend
// itself.
//
// It returns once the server has made every event of the list (a round trip on the sender's
// connection after them): what made them has reached the server's queue of events before any
// request sent after it, as when the key sender's process had ended. "" when every event was
// made, else what was refused (a name with no key, a character with no key in the keyboard map,
// a command or option not known, no display) or what `pace` said; nothing is sent for a list
// that cannot be read. A key held by a chord is always released, in the reverse order of its
// press, whatever goes wrong.
// Thread-safe: one list at a time is sent.

#include <QString>
#include <QStringList>

#include <functional>

namespace support {

class XSend {
public:
    static QString Run(const QStringList& args, const std::function<QString()>& pace = {});
};

}  // namespace support
