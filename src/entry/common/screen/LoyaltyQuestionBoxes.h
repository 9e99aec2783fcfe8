#pragma once

// The loyalty programme's questions of a receipt save as the receipt windows ask them, before
// the save's transaction opens: the input box "Enter Senior Citizen ID:", whether the patient
// holds a card, the bill's loyalty figures read on the shared connection, and the "Loyalty
// Card" dialog offering the points.

#include "entry/common/discounts/BillLoyalty.h"

#include <QString>

namespace entry::shared {

LoyaltyQuestions SaveLoyaltyQuestions();

// Asks those questions for the entry `in` before its save (the programme on). A database fault
// while asking is shown in its box. False when the save is to stop: the fault shown, or an
// answer that ends the save; otherwise `receiptCardNo` takes the card asked for the receipt's
// points, if one was asked.
bool AskSaveLoyaltyQuestions(ReceiptSaveInput& in, QString& receiptCardNo);

}  // namespace entry::shared
