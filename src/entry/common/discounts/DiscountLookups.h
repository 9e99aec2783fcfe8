#pragma once

// The look-ups behind the discounts of the receipt-entry windows, on the connection given:
// the rate of a discount class for the items of a receipt, the rates of a social-service
// class, whether an item is excluded from the senior discount, whether a pharmacy
// assessment's stored discount names its type, and the patient of a cash assessment. Typed
// texts reach the statements only quoted.

#include "entry/common/discounts/Discounts.h"
#include "entry/common/lines/LineModels.h"
#include "platform/db/Connection.h"
#include "session/Site.h"

#include <QString>

#include <optional>

namespace entry {

// The statement that reads a class's rates for one item.
QString DiscountRateStatement(const QString& classCode, const QString& dept, const QString& itemCode);
// The percent a discount class gives the receipt's items, as plain number text: for each item
// with a rate row, its special rate when the item is special, else the in-patient rate for an
// in-patient, else the out-patient rate when it is not 0, else the rate; the last item with a
// rate row decides. No item with a rate row: no percent.
std::optional<QString> LookUpClassPercent(db::Connection& db, const QString& classCode, const ItemLineModel& items,
                                          bool inPatient);

// The rates of the social-service class named by the whole class text; 0 and 0 when there is
// no such class.
MssRates LookUpMssRates(db::Connection& db, const QString& classText);

// True when the item is excluded from the senior discount; False when it may take it or when
// it is on no file.
bool IsSeniorDiscountExcluded(db::Connection& db, const session::Site& site, const QString& dept,
                              const QString& itemCode);

// False only for a pharmacy assessment ("PH...") whose stored discount is not 0 while its
// discount type is blank.
bool GetAssessmentDiscount(db::Connection& db, const QString& number);

// The discount an assessment gives one of its items (a pharmacy slip's items take their
// assessment's discount on the manual receipt): the first row of the assessment `reference`
// for the item; 0 when the assessment has no row for it or no discount.
rt::Currency LookUpAssessmentItemDiscount(db::Connection& db, const QString& reference, const QString& itemId);

// The patient ID number of a cash assessment; empty when the number is no assessment.
QString GetAssessmentIDNum(db::Connection& db, const QString& reference);

}  // namespace entry
