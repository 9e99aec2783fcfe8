#include "entry/common/discounts/BillLoyalty.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

#include <algorithm>

namespace entry {

std::optional<BillLoyalty> ReadBillLoyalty(db::Connection& db, const QString& idNum) {
    db::Recordset rs =
        db.Execute(QStringLiteral("BILLING..sp_VEXA_ComputeHospitalBill_Loyalty ") + db::Quote(idNum));
    if (rs.Eof()) return std::nullopt;
    BillLoyalty bill;
    bill.services = rt::Currency::FromDouble(rs.Number(QStringLiteral("Services")));
    bill.loyalty = rt::Currency::FromDouble(rs.Number(QStringLiteral("Loyalty")));
    bill.discount = rt::Currency::FromDouble(rs.Number(QStringLiteral("Discount")));
    rs.Close();
    return bill;
}

bool IsRedeemedPointsLine(const PaymentLine& line) {
    const QString reference = line.Reference.trimmed();
    return (reference == QLatin1String("VR") || reference == QLatin1String("DL")) && line.Code.trimmed() == reference;
}

rt::Currency RedeemedPoints(const std::vector<PaymentLine>& lines) {
    rt::Currency points;
    for (const PaymentLine& l : lines)
        if (IsRedeemedPointsLine(l)) points -= l.Amount;
    return points;
}

rt::Currency HospitalLinesTotal(const std::vector<PaymentLine>& lines) {
    rt::Currency total;
    for (const PaymentLine& l : lines)
        if (l.Code != QLatin1String("FP") && l.Code != QLatin1String("MD") && !IsRedeemedPointsLine(l))
            total += l.Amount;
    return total;
}

std::optional<rt::Currency> EarnedBillPoints(const BillLoyalty& bill, rt::Currency hospitalLines,
                                             rt::Currency redeemed) {
    if (bill.discount != rt::Currency() || hospitalLines < bill.services) return std::nullopt;
    // What the receipt pays of the hospital charges in money, never beyond the bill's own base:
    // the deposits and receipts that paid the rest of the bill before earned nothing of it here.
    const rt::Currency earned = std::min(hospitalLines - redeemed, bill.loyalty);
    if (earned <= rt::Currency()) return std::nullopt;
    return earned;
}

LoyaltyAnswers AskLoyaltyQuestions(ReceiptSaveInput& in, const LoyaltyQuestions& q) {
    LoyaltyAnswers a;
    bool senior = false;
    rt::Currency discounts;
    for (const PaymentLine& l : in.lines) {
        if (l.DiscCode == QLatin1String("CF")) senior = true;
        discounts += l.DiscAmount;
    }
    if (senior) {
        in.seniorCitizenID = q.askSeniorCitizenID ? q.askSeniorCitizenID() : QString();
        if (in.seniorCitizenID.isEmpty()) {
            a.stopped = true;
            return a;
        }
    }
    // A doctors' redemption ("DL") leaves the doctor's card as the receipt's card: it is no
    // patient's card, and the patient's points are not credited to it. Unless a patient's
    // redemption ("VR") of the receipt takes its points from that card, the receipt names no
    // patient card yet.
    bool doctorsCard = false, patientsRedemption = false;
    for (const PaymentLine& l : in.lines) {
        if (!IsRedeemedPointsLine(l)) continue;
        if (l.Reference.trimmed() == QLatin1String("VR")) patientsRedemption = true;
        else if (!in.loyaltyCardNumber.isEmpty() && l.RedeemCardNo.trimmed() == in.loyaltyCardNumber.trimmed()) doctorsCard = true;
    }
    if (doctorsCard && !patientsRedemption) in.loyaltyCardNumber.clear();
    // What redeemed points pay earns nothing.
    const rt::Currency redeemed = RedeemedPoints(in.lines);
    in.loyaltyBase = std::max(rt::Currency(), in.loyaltyBase - redeemed);
    // The admission the save credits: the one of the receipt's last posted line, or the bill's.
    QString lineIDNum;
    for (auto it = in.lines.rbegin(); it != in.lines.rend(); ++it)
        if (it->Amount != rt::Currency()) {
            lineIDNum = it->IDNum;
            break;
        }
    const QString admission = EarningAdmission(in, lineIDNum);
    if (q.admissionCredited && q.admissionCredited(admission)) {
        in.loyaltyBase = rt::Currency();
        return a;
    }
    const QString& code = in.paymentCodeText;
    const auto hasCard = [&] { return q.hasCardMaster && q.hasCardMaster(in.patientHospnum); };
    std::optional<rt::Currency> offered;
    if (code.startsWith(QLatin1String("CA"))) {
        if (discounts == rt::Currency() && in.loyaltyBase > rt::Currency() && in.loyaltyCardNumber.isEmpty() && hasCard())
            offered = in.loyaltyBase;
    } else if ((code.startsWith(QLatin1String("OP")) || code.startsWith(QLatin1String("IN"))) && hasCard()) {
        const std::optional<BillLoyalty> bill = q.readBill ? q.readBill(in.idNum) : std::nullopt;
        if (const std::optional<rt::Currency> earned =
                bill ? EarnedBillPoints(*bill, HospitalLinesTotal(in.lines), redeemed) : std::nullopt) {
            if (!in.loyaltyCardNumber.isEmpty())
                in.loyaltyBase = *earned;
            else
                offered = *earned;
        }
    }
    if (offered) {
        a.cardAsked = true;
        const std::optional<LoyaltyQuestions::CardAnswer> answer = q.askCard ? q.askCard(*offered) : std::nullopt;
        if (answer) {
            in.loyaltyCardNumber = answer->cardNo;
            in.loyaltyBase = answer->points;
        } else {
            in.loyaltyCardNumber.clear();
            in.loyaltyBase = rt::Currency();
        }
    }
    return a;
}

}  // namespace entry
