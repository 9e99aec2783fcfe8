#pragma once

// The collector boxes of the report windows: a change of the ID clears the name; leaving the
// box with an ID runs the collector check, which either shows the collector's name or says
// "Collector not found on file." and keeps the focus in the box. With them, the encoder
// options of the report windows: "All Encoders" (0) and "Per Encoder" (1), which enables the
// ID box.

#include "platform/ui/ControlArray.h"

#include <QString>

class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace reportwin {

void GuardCollectorBox(QWidget* window, QLineEdit* id, QLineEdit* name);
// The check alone; true when the box may be left.
bool CheckCollector(QLineEdit* id, QLineEdit* name);

// The frame "Report Options": "All Encoders" over "Per Encoder" (checked) with the ID box
// "txtCollectorID" and the read-only name box "txtCollectorName" beside it, holding the texts
// given.
QGroupBox* MakeEncoderOptions(QWidget* window, ui::ControlArray<QRadioButton>& options, QLineEdit*& id,
                              QLineEdit*& name, const QString& idText, const QString& nameText);
// Either option toggled enables the ID box with "Per Encoder" only.
void WireEncoderOptions(QWidget* window, ui::ControlArray<QRadioButton>& options, QLineEdit* id);

}  // namespace reportwin
