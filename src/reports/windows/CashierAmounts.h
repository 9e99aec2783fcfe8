#pragma once

// What the two daily cashier's report windows (the daily summary and the site summary by
// shift) share: the four amounts the cashier types with their labels, laid out in a form and
// relabelled at the site "AZU" (no deposit asked; the card boxes read "Credit Card" and
// "Check Payments"), the warnings of a blank balance or deposit and the report's common
// values; with the other daily report windows, the encoder frame and the Show/Exit buttons.

#include "platform/db/Variant.h"
#include "platform/runtime/Currency.h"
#include "platform/ui/ControlArray.h"
#include "session/Site.h"

#include <QString>

#include <map>

class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace reportwin {

struct CashierAmountBoxes {
    QLineEdit* balance = nullptr;        // "Beginning Balance" (label 0)
    QLineEdit* uncollectedCC = nullptr;  // "Uncollected C.C." (label 3)
    QLineEdit* collectedCC = nullptr;    // "Collected C.C." (label 4)
    QLineEdit* deposit = nullptr;        // "For Deposit" (label 1)
    QFormLayout* form = nullptr;
};

// The boxes ("0.00"; the balance and the deposit select their text on focus), their labels
// and the form; at "AZU" the deposit row is hidden and the card labels renamed.
CashierAmountBoxes MakeCashierAmounts(QWidget* window, const session::Site& site, ui::ControlArray<QLabel>& labels);
// The frame "Encoder" with the logged-in user's name, read-only.
QGroupBox* MakeEncoderFrame(QWidget* window, const QString& employeeName, QLineEdit*& encoder);
// The four boxes read by the entry windows' strict reader (see CheckAmountBoxes): false, with
// the reader's message and the focus in the box, at the first that holds no amount.
bool CheckCashierAmounts(QWidget* window, const CashierAmountBoxes& boxes);
// "Beginning balance has been left blank!" and "Deposit has been left blank!" (exclamation
// icon, the window's caption); the report goes on with 0.
void WarnBlankAmounts(QWidget* window, const CashierAmountBoxes& boxes);
// The values of the cashier's report common to its windows: "@REPORTDATE", "HOSPITAL",
// "ADDRESS", the four amounts typed ("CASHONHAND", "DEPOSITS", "UNCOLLECTEDCC",
// "COLLECTEDCC"), "INPATIENT" and "ENCODER".
std::map<QString, db::Variant> CashierReportValues(const CashierAmountBoxes& boxes, const QString& reportDate,
                                                   rt::Currency inpatient, const QString& hospitalName,
                                                   const QString& hospitalAddress, const QString& encoder);

// "&Show" and "E&xit" (buttons 0 and 1) at the right of a row, for the daily report windows.
QHBoxLayout* MakeShowExitButtons(QWidget* window, ui::ControlArray<QPushButton>& buttons);

}  // namespace reportwin
