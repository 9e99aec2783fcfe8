// The loyalty-card dialog of the receipt save: the card number is checked when the cashier
// leaves its box, and the dialog gives the card and the points only when accepted with one.

#include "SideDialogsFixture.h"

#include "common/XPButton.h"
#include "entry/dialogs/frmLoyaltyCard.h"
#include "platform/ui/FocusGuard.h"

#include <QCheckBox>
#include <QLineEdit>

using rt::Currency;

namespace {

class LoyaltyCardDialog : public SideDialogsTest {
protected:
    frmLoyaltyCard dialog;

    void Open(Currency points, std::function<void(frmLoyaltyCard&)> step) {
        dialog.Amount = points;
        windows.then([step](QDialog& w) { step(static_cast<frmLoyaltyCard&>(w)); });
        dialog.Show();
    }
    // Ticks the box, types the card number and leaves the box for the Accept button.
    static bool EnterCard(frmLoyaltyCard& d, const char* card) {
        d.chkWithCard->setChecked(true);
        d.txtCardNo->setText(QString::fromLatin1(card));
        return ui::FocusGuard::install(&d)->allowLeave(d.txtCardNo, d.cmdAccept);
    }
};

}  // namespace

TEST_F(LoyaltyCardDialog, TheCardIsCheckedWhenTheCashierLeavesItsBox) {
    Open(Currency::FromDouble(1234.567), [this](frmLoyaltyCard& d) {
        EXPECT_EQ(d.txtAmount->text(), "1,234.57");
        // A card on file shows its holder.
        sent.Clear();
        ASSERT_TRUE(EnterCard(d, "000101"));
        EXPECT_EQ(d.txtCardHolder->text(), "DELA CRUZ, JUAN SANTOS");
        EXPECT_EQ(sent.Texts(), (QStringList{"select * from PATIENT_DATA..tbCardMaster where HospNum = '000101'",
                                             "select * from PATIENT_DATA..tbMaster where HospNum = '000101'"}));
        EXPECT_TRUE(boxes.prompts().isEmpty());

        // A card not on file is refused, its holder box cleared, and the focus stays.
        sent.Clear();
        EXPECT_FALSE(EnterCard(d, "999999"));
        EXPECT_EQ(boxes.prompts(), QStringList{"Card number '999999' is not found on file."});
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].style, ui::vbInformation);
        EXPECT_EQ(d.txtCardHolder->text(), "");
        EXPECT_EQ(sent.Texts(), QStringList{"select * from PATIENT_DATA..tbCardMaster where HospNum = '999999'"});

        // A card in the card master without a patient row passes and keeps the holder box.
        Exec(QStringLiteral("insert into PATIENT_DATA..tbCardMaster (HospNum) values ('X''7')"));
        d.txtCardHolder->setText(QStringLiteral("EARLIER"));
        EXPECT_TRUE(EnterCard(d, "X'7"));
        EXPECT_EQ(d.txtCardHolder->text(), "EARLIER");

        // An empty box asks nothing.
        sent.Clear();
        EXPECT_TRUE(EnterCard(d, ""));
        EXPECT_TRUE(sent.Texts().isEmpty());

        ASSERT_TRUE(EnterCard(d, "000101"));
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.Accepted);
    EXPECT_EQ(dialog.CardNo, "000101");
    EXPECT_EQ(dialog.Amount, Currency::FromCents(123457));
    EXPECT_EQ(windows.pending(), 0);
}

TEST_F(LoyaltyCardDialog, RejectAndAcceptWithoutTheCardGiveNoPoints) {
    // Rejecting while a refused card is in the box is allowed; nothing is credited.
    Open(Currency::FromCents(50000), [](frmLoyaltyCard& d) {
        EXPECT_FALSE(EnterCard(d, "999999"));
        QTest::mouseClick(d.cmdReject, Qt::LeftButton);
    });
    EXPECT_FALSE(dialog.Accepted);
    EXPECT_EQ(dialog.Amount, Currency());

    // Unticked, Accept takes no card, whatever was typed.
    Open(Currency::FromCents(50000), [](frmLoyaltyCard& d) {
        ASSERT_TRUE(EnterCard(d, "000101"));
        d.chkWithCard->setChecked(false);
        EXPECT_FALSE(d.txtCardNo->isEnabled());
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
    });
    EXPECT_FALSE(dialog.Accepted);
    EXPECT_EQ(dialog.CardNo, "");
    EXPECT_EQ(dialog.Amount, Currency());
    EXPECT_EQ(windows.pending(), 0);
}
