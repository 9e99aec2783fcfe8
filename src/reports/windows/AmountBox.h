#pragma once

// Small pieces the report windows share: an amount box (right-aligned, "0.00" at load,
// optionally selecting its text when it gets the focus), a date picker with a display
// format (alone or in the frame "Report Date"), and the "mm/dd/yyyy" date text of the report
// commands.

#include <QDate>
#include <QString>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace reportwin {

QLineEdit* MakeAmountBox(const QString& name, QWidget* parent, bool selectAllOnFocus);
QDateEdit* MakeDatePicker(const QString& name, const QString& displayFormat, const QDate& date, QWidget* parent);
// The frame "Report Date" holding one such picker (MM/dd/yyyy).
QGroupBox* MakeReportDateFrame(QWidget* window, const QString& pickerName, const QDate& date, QDateEdit*& picker);
// "03/16/2026".
QString DateText(const QDate& date);

}  // namespace reportwin
