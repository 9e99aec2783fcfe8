#pragma once

// Window placement helpers.

class QWidget;

namespace ui {

// Centres the window horizontally on its screen and puts its top edge 150 twips (10 pixels
// at 96 dots per inch) below the top of the screen's available area.
void CenterFormTop(QWidget* form);

}  // namespace ui
