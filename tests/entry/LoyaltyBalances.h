#pragma once

// The redeemable points of a loyalty card as the receipt windows show them ("" when the card
// is refused), read on the session's connection.

#include "entry/dialogs/LoyaltyCards.h"
#include "platform/runtime/Currency.h"
#include "session/Session.h"

#include <QString>

namespace entrytest {

// A patient's card (the patient's hospital number).
inline QString PatientBalance(const QString& card) {
    const loyalty::CardLookup l = loyalty::LoadPatientCardPoints(session::Current().Db, card, rt::Currency());
    return l.redeemable ? loyalty::PointsText(*l.redeemable) : QString();
}

// A doctor's card (the doctor's code).
inline QString DoctorBalance(const QString& doctor) {
    const loyalty::CardLookup l = loyalty::LoadDoctorCardPoints(session::Current().Db, doctor, rt::Currency());
    return l.redeemable ? loyalty::PointsText(*l.redeemable) : QString();
}

}  // namespace entrytest
