#include "entry/common/PostingEngine.h"

#include "platform/db/DbError.h"

namespace entry {

// The routines the posting-routines work fills; until then a line of their kind is refused
// before anything is written (IsPostingAvailable), and reaching one here writes nothing.
namespace {
[[noreturn]] void NotAvailable(PostingRoutine routine) {
    throw db::DbError(kPostingNotAvailable, QStringLiteral("Receipt posting"),
                      QStringLiteral("Lines of the kind \"%1\" cannot be posted from this workstation yet.")
                          .arg(PostingRoutineName(routine)));
}
}  // namespace

void PostChargeSlipLine(PostingContext&, int) { NotAvailable(PostingRoutine::ChargeSlip); }

}  // namespace entry
