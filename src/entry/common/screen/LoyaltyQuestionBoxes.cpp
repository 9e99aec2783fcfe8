#include "entry/common/screen/LoyaltyQuestionBoxes.h"

#include "common/SharedHelpers.h"
#include "entry/common/screen/EntryState.h"
#include "entry/dialogs/frmLoyaltyCard.h"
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
        if (!card.Show()) return std::nullopt;
        return LoyaltyQuestions::CardAnswer{card.CardNo, card.Amount};
    };
    return q;
}

}  // namespace entry::shared
