#pragma once

// What a doctor is refunded of a professional fee the hospital collected: the one computation
// of platform/runtime/DoctorRefundRule.h, which the bank upload's voucher look-up shares.

#include "platform/runtime/DoctorRefundRule.h"

#include <QString>

namespace doctors {

// One voucher line as the voucher procedure gives it, and the amounts of its refund.
using RefundInputs = rt::DoctorRefundInputs;
using RefundAmounts = rt::DoctorRefundAmounts;

// The case type a voucher line is computed with: the row's text, "Private Case" when empty.
QString CaseTypeOf(const QString& rowCaseType);
// A private case takes no hospital share: "Private Case" compared trimmed, whatever the
// capitals. Any other text is a house case.
bool IsPrivateCase(const QString& caseType);
// The form letter of a case type: "P" for a private case, "H" for any other.
QString CaseLetter(const QString& caseType);

using rt::ComputeDoctorRefund;

}  // namespace doctors
