#pragma once

// Small shared functions of the cashier's windows: typed amounts as numbers, the forms of an
// employee's name, single-value look-ups, the company-account confirmation, a grid colour
// utility, a file test and a keystroke filter. None keeps state.
//
// Look-ups place their argument into the statement through db::Quote, so an ID holding an
// apostrophe simply finds no row. A database failure is passed to the caller as db::DbError.

#include <QString>

class QAbstractItemView;
namespace db { class Connection; }

// The text's value when it reads as a number ("1,234.50" is 1234.5), else 0.
double ToAmount(const QString& text);
// The same on the text with the blanks around it removed.
double ToAmountTrimmed(const QString& text);

// An out-patient ID: ends with "B" and starts with a digit, or "T" followed by a number.
bool IsOutpatientIDNum(const QString& idNum);

// "Alpha B. Gamma Delta": first and last name in proper case, the middle initial in capitals;
// "" when the employee is not found.
QString GetEmployeeName(const QString& employeeId);
// The same, read on the connection given.
QString GetEmployeeName(const QString& employeeId, db::Connection& db);
// The first letters of the first, middle and last name as stored; "" when not found.
QString GetEmployeeInitials(const QString& employeeId);

// The revenue code's LocationID; "" when not found or none.
QString GetRevenueLocation(const QString& revenueId);
// The same, read on the connection given (inside its transaction, when it holds one).
QString GetRevenueLocation(const QString& revenueId, const db::Connection& connection);

// True when the patient's account equals the company account being paid for, or when the
// cashier confirms the difference; false when the patient has no row or the cashier says No.
bool ConfirmCompanyAccount(const QString& idNum, const QString& accountNum);

// True when the nurses' discharge-notice table holds a notice with a date for the patient.
bool HasDischargeNotice(const QString& idNum);

// Selection colours of a grid with rows: the tooltip background when highlight is true, else
// the window background; the window text colour for the selected text.
void SetGridSelectionColors(QAbstractItemView* grid, bool highlight);

// Always true: the card-master check is switched off (session::Current().CheckCardMaster).
bool HasCardMaster(const QString& hospNum);

// Whether a file exists at the path.
bool FileExists(const QString& path);

// A lower-case letter becomes upper case, an apostrophe a backquote; other codes unchanged.
short UpperKeyAscii(short keyAscii);

// The stored receipt-type code of a position in the shift dialog's receipt list:
// 0 "A" (crosswise booklet), 1 "B" (lengthwise booklet), anything else "".
QString ReceiptTypeCode(short listIndex);
