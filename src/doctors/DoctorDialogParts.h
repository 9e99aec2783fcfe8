#pragma once

// What the doctors' report dialogs share: the doctor box with its check, the date pair, the
// button row, the date order check, and the steps before a report is shown (find the document
// in the report folder, open it with its values). Each step says what went wrong itself.

#include "platform/db/Variant.h"

#include <QChar>
#include <QString>

#include <array>
#include <tuple>
#include <utility>
#include <vector>

class QBoxLayout;
class QDate;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;

namespace doctors {

// The doctor box: upper case without apostrophes; leaving it checks the code (an empty box
// empties the name), a doctor on file writes its code and name, one not on file keeps the
// focus.
void WireDoctorBox(QWidget* host, QLineEdit* id, QLineEdit* name);
// The check itself: true when the box is empty or the doctor is on file.
bool CheckDoctorBox(QLineEdit* id, QLineEdit* name);

// "<caption>" and the two pickers "dtpReportDate_0" "to" "dtpReportDate_1", dated `date`,
// as a row at the end of the layout.
std::array<QDateEdit*, 2> AddDatePair(QBoxLayout* layout, QWidget* parent, const QString& caption, const QDate& date);

// The view button "cmdView" with its caption and "&Cancel" ("cmdCancel") at the right of a
// row at the end of the layout.
std::pair<QPushButton*, QPushButton*> AddViewCancelRow(QBoxLayout* layout, QWidget* parent,
                                                       const QString& viewCaption, bool autoDefault = true);

// The OK button "cmdOK" with its caption, "&Cancel" ("cmdCancel") and "&Help" ("cmdhelp",
// disabled) at the right of a row at the end of the layout.
std::tuple<QPushButton*, QPushButton*, QPushButton*> AddOkCancelHelpRow(QBoxLayout* layout, QWidget* parent,
                                                                       const QString& okCaption);

// Whether the end is not before the start; otherwise says the message under "Date Error" and
// puts the focus on the end.
bool DatesInOrder(QDateEdit* start, QDateEdit* end, const QString& message);

// The document's path in the report folder; "" once "<folder><separator><file> does not
// exists!" has been said.
QString DocumentOrSay(const QString& reportFolder, const QString& file, QChar separator);

// Opens the document of the billing database with its values under a wait cursor, and gives
// the two bank-account subreports their values when there are any; false once the fault has
// been said (a database fault as "The report could not be opened.").
bool OpenReportOrSay(const QString& path, const std::vector<db::Variant>& values,
                     const std::vector<db::Variant>& withoutBankAccount = {},
                     const std::vector<db::Variant>& withBankAccount = {});

// After a report is shown: "Do you wish to export the report?" and, on Yes, the plain-text
// file beside the document (BankExportPath of today), asking first when that file is there
// already; a failed write is said with its cause. True when a file was written.
bool OfferReportTextExport(const QString& documentPath);

}  // namespace doctors
