#pragma once

// Alt and a key that is no access key of the window types nothing: the chord reaches a box only
// when no button, label or menu took it, and then it changes no text box, list, spin or date box
// (a box used to take the key's character, Alt+5 typing "5"). Access keys and menu keys work as
// before; Ctrl+Alt (AltGr on some keyboards) is left to the box. Installed once for the
// application; the windows' key helpers install it too, so every window has it. Installing it
// installs PlainText.h's rule as well (pasted text without control characters).

namespace ui {

void InstallAltTypesNothing();

}  // namespace ui
