#pragma once

// The loyalty points of an in-patient or out-patient bill paid at the cash window: the bill
// procedure's answer for the admission or visit, and whether the receipt earns them.

#include "entry/common/lines/PaymentLine.h"
#include "entry/common/save/ReceiptSave.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QString>

#include <functional>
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

// The amounts of the receipt's lines other than doctors' fees ("FP", "MD") and redeemed points.
rt::Currency HospitalLinesTotal(const std::vector<PaymentLine>& lines);

// A line paid with loyalty points: reference and code both "VR" (the patient's card) or both
// "DL" (the doctors' programme), its amount the points negated.
bool IsRedeemedPointsLine(const PaymentLine& line);
// The points the receipt's redeemed-points lines pay.
rt::Currency RedeemedPoints(const std::vector<PaymentLine>& lines);

// The points the receipt earns on the bill when the bill has no discount and the receipt's
// hospital lines pay at least what is owed: what those lines pay less the points `redeemed` on
// the receipt (points earn no points), at most the bill's points base; none when that is 0.
std::optional<rt::Currency> EarnedBillPoints(const BillLoyalty& bill, rt::Currency hospitalLines,
                                             rt::Currency redeemed = {});

// The loyalty programme's questions of a receipt save, asked before its transaction opens:
// the senior citizen's ID of a receipt with a senior line ("CF"), and the card credited with
// the points the receipt earns. Nothing is written here; the save writes the rows inside its
// transaction.
struct LoyaltyQuestions {
    // The senior citizen's ID as typed ("Enter Senior Citizen ID:"); empty when the cashier
    // left it empty or cancelled.
    std::function<QString()> askSeniorCitizenID;
    // Whether the patient (hospital number) holds a loyalty card.
    std::function<bool(const QString& hospnum)> hasCardMaster;
    // The bill's loyalty figures of the admission or visit typed in the ID box.
    std::function<std::optional<BillLoyalty>(const QString& idNum)> readBill;
    // The loyalty-card dialog offered the points: the card and the points accepted; none when
    // the cashier did not accept.
    struct CardAnswer {
        QString cardNo;
        rt::Currency points;
    };
    std::function<std::optional<CardAnswer>(rt::Currency offered)> askCard;
    // The admission or visit earned its points already: through the company posting, or on a
    // receipt that settled its bill.
    std::function<bool(const QString& idNum)> admissionCredited;
};

struct LoyaltyAnswers {
    bool stopped = false;    // the senior citizen's ID was left empty: the save writes nothing
    bool cardAsked = false;  // the card dialog was shown: the receipt's card is what it gave
};

// Asks the questions for the entry `in` (loyalty programme on). On entry in.loyaltyBase holds
// the receipt's points base and in.loyaltyCardNumber the card a redemption named, if any; on
// return in.seniorCitizenID holds the ID given, in.loyaltyBase the points the receipt earns
// and in.loyaltyCardNumber the card credited (what the receipt's redeemed points pay earns
// nothing: they come off the base):
//  - a cash transaction ("CA") without any line discount, with a points base above 0, whose
//    patient holds a card and names none yet: the dialog offers the base;
//  - an in-patient's or out-patient's bill ("IN", "OP") of a patient holding a card: the bill's
//    points (EarnedBillPoints) when the bill has no discount and the receipt's hospital lines
//    pay at least what is owed, offered in the dialog, or taken at once for the card named;
//  - otherwise the points stay the base.
// An admission or visit whose points the company posting or an earlier bill's receipt credited
// already earns nothing more: the points are 0 and no card is offered (its receipt saves, as
// one of no points base).
// The card a doctors' redemption ("DL") left as the receipt's is the doctor's: the receipt names
// no patient card then (unless a patient's redemption takes its points from it).
// A dialog not accepted leaves no card and no points. A failed bill look-up raises its
// db::DbError.
LoyaltyAnswers AskLoyaltyQuestions(ReceiptSaveInput& in, const LoyaltyQuestions& q);

}  // namespace entry
