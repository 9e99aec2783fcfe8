#pragma once

// Finds the document a patient is to pay: a pending cash assessment (ShowForm) or an unpaid
// professional fee of a doctor (ShowPFForm), through the pick list frmAssess.

#include <QString>

class clsAssess {
public:
    QString PatientName;  // the search text of both searches
    QString AccountNum;   // the company account of the professional-fee search
    QString ResultCode;   // the assessment or fee number picked; emptied when a search starts
    QString RevenueCode;  // the revenue code of the picked professional fee

    // True when the cashier picked a pending assessment (its number in ResultCode).
    bool ShowForm();
    // True when the cashier picked a professional fee (ResultCode and RevenueCode).
    bool ShowPFForm();
};
