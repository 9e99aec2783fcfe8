#pragma once

// A doctor's fee that is paid to the doctor, or on its way to be (billing.vwDoctorFeePaid:
// a released or bank-copied refund voucher, a DV batch, the DV upload), is not given back to
// the patient: the corrections that would take its receipt or its line back refuse, naming how
// the fee is paid. A fee only numbered on a voucher that is still open is taken back with its
// line; it is no longer owed (billing.vwDoctorFeeOwed) and leaves every doctors' list.

#include "platform/db/embedded/Procedure.h"

#include <QString>

namespace db::embedded {

// Refuses (Fail 50000) when a fee of the receipt `refNum` is paid or on its way; with a line
// (lineID above 0) only the fee of that line counts. A receipt made by TR Posting answers for
// the fees of the temporary receipts posted to it. `what` is the correction's past participle
// ("cancelled", "adjusted", "returned", ...).
void RefuseGivingBackAPaidFee(ProcedureContext& ctx, const QString& refNum, qint64 lineID, const QString& what);

}  // namespace db::embedded
