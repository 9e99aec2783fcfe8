#pragma once

// The loyalty cards and their points, as the loyalty windows read them (on the connection
// given): whether a patient holds a card, the holder's name, and the redeemable points of a
// patient card ("VR", points in BILLING..CardTransaction) or of a doctor in the doctors'
// programme ("DL", points in BILLING..DoctorsLoyaltyTrans). Card numbers are used as typed,
// only quoted. The windows show the refusal message and keep the focus in their card box.

#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;

namespace loyalty {

struct CardLookup {
    // The card was refused: `message` says why (with `icon`, a message-box style) and the
    // holder box is cleared.
    bool refused = false;
    QString message;
    int icon = 0;
    // The holder's name to show; none keeps what the holder box showed.
    std::optional<QString> holder;
    // The points that may be redeemed (balance less the points already applied).
    std::optional<rt::Currency> redeemable;
};

// An empty card number asks nothing and refuses nothing.
CardLookup CheckPatientCard(db::Connection& db, const QString& cardNo);
CardLookup LoadPatientCardPoints(db::Connection& db, const QString& cardNo, rt::Currency used);
CardLookup LoadDoctorCardPoints(db::Connection& db, const QString& doctorId, rt::Currency used);

// The loyalty windows' card check: runs the look-up and shows its answer: a database fault
// or a refusal is said (a refusal empties the holder box), else the holder found is shown.
// The answer, or none when the card box is to keep the focus.
std::optional<CardLookup> ShowCardLookup(QLineEdit* holderBox, const std::function<CardLookup()>& lookup);

// The amount without its fraction, after rounding to the cent (1500.75 -> 1500, 0.996 -> 1,
// -20.5 -> -20).
rt::Currency WholePoints(rt::Currency amount);
// Points in the format "0": a rounded whole number without separators (120.75 -> "121").
QString PointsText(rt::Currency points);
// Points as a card holds them, to the centavo, without separators, as the redemption dialog
// shows and proposes them: a whole number plainly ("75000"), a fraction with its two decimals
// ("120.75", never a rounded "121" the card does not hold).
QString RedeemablePointsText(rt::Currency points);

// The card box of a loyalty window as the cashier types into it: a card number typed means the
// card, so it ticks "With Loyalty Card" (accepted unticked, the card typed was dropped without a
// word), and Space, which no card number holds, ticks it as it does on the box itself. The
// windows open with the focus in the card box.
void TickWithCardAsTyped(QCheckBox* withCard, QLineEdit* cardNo);

}  // namespace loyalty
