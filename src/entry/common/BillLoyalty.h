#pragma once

// The loyalty points of an in-patient or out-patient bill paid at the cash window: the bill
// procedure's answer for the admission or visit, and whether the receipt earns them.

#include "entry/common/PaymentLine.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QString>

#include <optional>
#include <vector>

namespace entry {

struct BillLoyalty {
    rt::Currency services;  // the hospital charges still owed
    rt::Currency loyalty;   // the points base of the bill
    rt::Currency discount;  // the discounts on the bill
};

// Asks the bill procedure about the admission or visit `idNum` (as typed in the ID box);
// none when it is not on file.
std::optional<BillLoyalty> ReadBillLoyalty(db::Connection& db, const QString& idNum);

// The amounts of the receipt's lines other than doctors' fees ("FP", "MD").
rt::Currency HospitalLinesTotal(const std::vector<PaymentLine>& lines);

// The points the receipt earns on the bill: its points base when the bill has no discount,
// the receipt's hospital lines pay at least what is owed and the base is above 0; else none.
std::optional<rt::Currency> EarnedBillPoints(const BillLoyalty& bill, rt::Currency hospitalLines);

}  // namespace entry
