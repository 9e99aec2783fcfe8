/*
 * Supplies AskLoyaltyQuestions with callbacks that open the boxes and read the database, then
 * turns its answers into go or stop for the save.
 */
#include "entry/common/screen/LoyaltyQuestionBoxes.h"

#include "common/SharedHelpers.h"
#include "entry/common/lines/LineLookups.h"
#include "entry/common/screen/EntryState.h"
#include "entry/dialogs/frmLoyaltyCard.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"

namespace entry::shared {

LoyaltyQuestions SaveLoyaltyQuestions() {
    LoyaltyQuestions q;
    q.askSeniorCitizenID = [] { return ui::InputBox(QStringLiteral("Enter Senior Citizen ID:")); };
    q.hasCardMaster = [](const QString& hospnum) { return HasCardMaster(hospnum); };
    q.readBill = [](const QString& idNum) {
        db::Connection shared = SharedConnection();
        return ReadBillLoyalty(shared, idNum);
    };
    q.askCard = [](rt::Currency offered) -> std::optional<LoyaltyQuestions::CardAnswer> {
        frmLoyaltyCard& card = frmLoyaltyCard::Instance();
        card.Amount = offered;
        // The dialog is one shared instance: Amount carries the offer in before Show and is read
        // back after it, so the order matters.
        if (!card.Show()) return std::nullopt;
        return LoyaltyQuestions::CardAnswer{card.CardNo, card.Amount};
    };
    q.admissionCredited = [](const QString& idNum) {
        db::Connection shared = SharedConnection();
        return AdmissionPointsCredited(shared, idNum);
    };
    return q;
}

bool AskSaveLoyaltyQuestions(ReceiptSaveInput& in, QString& receiptCardNo) {
    LoyaltyAnswers answers;
    try {
        // Exceptions of type DbError thrown by the callbacks' reads surface here too.
        answers = AskLoyaltyQuestions(in, SaveLoyaltyQuestions());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    if (answers.stopped) return false;
    // With no card asked for, the caller's receiptCardNo keeps its old value, as it does on both
    // stop paths.
    if (answers.cardAsked) receiptCardNo = in.loyaltyCardNumber;
    return true;
}

}  // namespace entry::shared
