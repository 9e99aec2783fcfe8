#pragma once

// Small pieces the report windows share: an amount box (right-aligned, "0.00" at load,
// optionally selecting its text when it gets the focus), a date picker with a display
// format (alone or in the frame "Report Date"; one Tab stop, its parts reached by Left and
// Right), and the "mm/dd/yyyy" date text of the report commands.

#include "platform/db/Variant.h"
#include "platform/runtime/Currency.h"

#include <QDate>
#include <QString>

#include <initializer_list>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace reportwin {

QLineEdit* MakeAmountBox(const QString& name, QWidget* parent, bool selectAllOnFocus);
// The boxes' amounts read by the entry windows' strict reader (none below zero, none beyond
// 9,999,999,999,999.99; an empty box is 0). At the first box that holds no amount, the reader's message
// is shown (exclamation icon, the window's caption), the focus goes to that box and the
// answer is false.
bool CheckAmountBoxes(QWidget* window, std::initializer_list<QLineEdit*> boxes);
// A box's amount as the strict reader reads it; an empty box, or one CheckAmountBoxes
// refuses, is 0.
rt::Currency AmountOfBox(const QLineEdit* box);
// An amount as a report's value: its digits as text ("12500.25"), which the report's number
// parameter reads, so no amount reaches a report through a binary fraction of its own.
db::Variant AmountValue(rt::Currency amount);
QDateEdit* MakeDatePicker(const QString& name, const QString& displayFormat, const QDate& date, QWidget* parent);
// The frame "Report Date" holding one such picker (MM/dd/yyyy).
QGroupBox* MakeReportDateFrame(QWidget* window, const QString& pickerName, const QDate& date, QDateEdit*& picker);
// "03/16/2026".
QString DateText(const QDate& date);

}  // namespace reportwin
