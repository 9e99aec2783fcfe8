#pragma once

// The loyalty programme's questions of a receipt save as the receipt windows ask them, before
// the save's transaction opens: the input box "Enter Senior Citizen ID:", whether the patient
// holds a card, the bill's loyalty figures read on the shared connection, and the "Loyalty
// Card" dialog offering the points.

#include "entry/common/BillLoyalty.h"

namespace entry::shared {

LoyaltyQuestions SaveLoyaltyQuestions();

}  // namespace entry::shared
