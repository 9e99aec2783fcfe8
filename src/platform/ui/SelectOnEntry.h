#pragma once

// A box whose whole text is selected when it is entered, by the keyboard or by a click: the
// first key typed replaces the text (an amount proposed in a box is typed over, never typed
// in front of). A click inside the box once it has the focus places the caret as usual.

class QLineEdit;

namespace ui {

void SelectAllOnEntry(QLineEdit* box);

}  // namespace ui
