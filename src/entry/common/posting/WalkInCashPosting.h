#pragma once

// The two commands the walk-in and pharmacy cash posting composes itself: the walk-in
// assessment of an item typed in hospital-number cash mode (and the look-up of the
// assessment it made), and the pharmacy card's stock card of an item bought with a discount
// card. Every text value stands between apostrophes with its apostrophes doubled.

#include "platform/runtime/Currency.h"

#include <QString>

namespace entry {

// "Patient_Data..spPatient_data_Assessment" and twelve quoted values separated by ", ": the
// receipt, the patient's name, the item, its department, the quantity and the gross in short
// number form (" 2", " 150.5"), the department ID, the cashier, the ID box's text, the
// hospital number and two empty texts.
QString BuildWalkInAssessmentCommand(const QString& receiptNumber, const QString& patientName,
                                     const QString& itemCode, const QString& departmentCode,
                                     double quantity, rt::Currency gross, const QString& departmentID,
                                     const QString& user, const QString& idNumber,
                                     const QString& hospitalNumber);

// "BILLING..spCash_LoadCashAssessmentID" and five quoted values separated by ",": the
// receipt, the hospital number, the ID box's text, the department and the item. One row
// (AssessID) when the walk-in assessment is on file.
QString BuildLoadCashAssessmentIDCommand(const QString& receiptNumber, const QString& hospitalNumber,
                                         const QString& idNumber, const QString& departmentCode,
                                         const QString& itemCode);

// "Billing..spCash_SaveTotbPharmaCardStockcard" and twelve values separated by ", ": the card,
// the item and the receipt quoted; the quantity bare; the card type quoted; the gross (unit
// price times quantity) and the card discount (per unit to the cent, times the quantity) digit
// for digit, and the net (the gross less the card's exact per-unit discount times the quantity)
// with two decimals, bare; the card discount percent as the grid holds it, two empty texts
// and the unit price quoted.
QString BuildPharmaCardStockCardCommand(const QString& cardNumber, const QString& itemCode,
                                        const QString& receiptNumber, double quantity,
                                        const QString& cardType, rt::Currency unitPrice,
                                        const QString& cardDiscount);

}  // namespace entry
