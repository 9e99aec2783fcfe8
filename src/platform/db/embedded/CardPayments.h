#pragma once

// The card payment of a temporary receipt follows its money to the official receipt that
// takes the PR over (TR Posting, or the OR window's applied PRs): the OR gets a card-master row
// of the PR's card amount with its particulars, and the PR's row, carried ("P"), is no longer a
// card payment of its own. The OR's cancellation opens the PR's row again.

#include "platform/db/embedded/Procedure.h"

#include <QString>

namespace db::embedded {

// Copies the PR's card-master row to `orNumber` when the OR has none yet, and marks the PR's
// row carried.
void CarryCardPayment(ProcedureContext& ctx, const QString& pr, const QString& orNumber);

}  // namespace db::embedded
