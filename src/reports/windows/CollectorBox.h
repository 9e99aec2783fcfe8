#pragma once

// The collector boxes of the report windows: a change of the ID clears the name; leaving the
// box with an ID runs the collector check, which either shows the collector's name or says
// "Collector not found on file." and keeps the focus in the box.

class QLineEdit;
class QWidget;

namespace reportwin {

void GuardCollectorBox(QWidget* window, QLineEdit* id, QLineEdit* name);
// The check alone; true when the box may be left.
bool CheckCollector(QLineEdit* id, QLineEdit* name);

}  // namespace reportwin
