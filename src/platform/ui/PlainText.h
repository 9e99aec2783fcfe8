#pragma once

// What the cashier types or pastes into a box holds no control characters: a receipt printer
// takes ESC and its kin as commands, and a TAB, a line break or a bell saved in a payor, a
// description or a reason prints as boxes. Typed keys never put one in a box; pasted text (Ctrl+V,
// Shift+Insert, the box's menu, a drop) has them taken out as it goes in: a TAB, line break or
// carriage return becomes a space, any other control character is dropped. A box of several
// lines keeps its line breaks. Installed once for the application, with the Alt keys' rule
// (AltKeys.h), so every window has it.

#include <QString>

namespace ui {

// `text` without control characters (C0, DEL and C1): TAB, LF and CR as spaces (LF kept with
// `keepLineBreaks`), the others dropped.
QString WithoutControls(const QString& text, bool keepLineBreaks = false);

void InstallPlainTextOnly();

}  // namespace ui
