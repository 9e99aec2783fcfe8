#pragma once

// The statement texts of the side dialogs. Every value spliced in stands between
// apostrophes with its own apostrophes doubled, so a typed O'Brien neither breaks nor alters
// a statement; a value without apostrophes gives the text unchanged.

#include <QString>

namespace SideDialogStatements {

// The pharmacy discount on file for a patient (field Amount of the first row).
QString GetPharmaDiscount(const QString& idNum);
// Stores the pharmacy discount of a patient: the patient number, the amount as a plain
// number and the cashier's employee code.
QString SaveCashCardDiscount(const QString& idNum, const QString& amount, const QString& employeeCode);
// The company accounts whose name matches the search text (AccountNum, Company, Class).
QString ViewCompany(const QString& search);
// The company accounts an admission is charged to (AccountNum, Company).
QString LoadPatientMultipleAccount(const QString& admissionNum);
// The patient's address as one text (field Address): street, town and province.
QString PatientAddress(const QString& hospnum);

}  // namespace SideDialogStatements
