// Loyalty cards and points: the card look-ups on the demo hospital's cards, and the
// redemption dialog's proposal, limits, acceptance and rejection.

#include "SideDialogsFixture.h"

#include "entry/dialogs/LoyaltyCards.h"
#include "entry/dialogs/frmLoyaltyCardRedeem.h"
#include "platform/ui/FocusGuard.h"
#include "support/AccessKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

using rt::Currency;

namespace {

Currency Amt(const char* text) { return Currency::FromDouble(QString::fromLatin1(text).remove(',').toDouble()); }

class LoyaltyCards : public SideDialogsTest {
protected:
    db::Connection db_ = demo_.Open();
};

}  // namespace

TEST_F(LoyaltyCards, PatientAndDoctorCardsWithTheirRedeemablePoints) {
    // 000101 holds 2,000.00 points; 000102 a card without points; D001 75,000.00 points.
    sent.Clear();
    loyalty::CardLookup c = loyalty::LoadPatientCardPoints(db_, QStringLiteral("000101"), Currency());
    EXPECT_FALSE(c.refused);
    EXPECT_EQ(c.holder.value_or(QString()), "DELA CRUZ, JUAN SANTOS");
    EXPECT_EQ(c.redeemable.value_or(Currency()), Amt("2000"));
    EXPECT_EQ(sent.Texts(), (QStringList{"select * from PATIENT_DATA..tbCardMaster where HospNum = '000101'",
                                         "select * from PATIENT_DATA..tbMaster where HospNum = '000101'",
                                         "select sum(Points) Points from BILLING..CardTransaction where CardNumber = '000101'"}));
    // Points already applied equal to the balance: not refused, nothing left to redeem.
    c = loyalty::LoadPatientCardPoints(db_, QStringLiteral("000101"), Amt("2000"));
    EXPECT_FALSE(c.refused);
    EXPECT_EQ(c.redeemable.value_or(Amt("1")), Currency());

    struct Refusal {
        const char* card;
        bool doctor;
        const char* message;
        int icon;
    };
    const Refusal refusals[] = {
        {"000102", false, "Card did not earned points yet.", ui::vbExclamation},
        {"999999", false, "Card number '999999' is not found on file.", ui::vbInformation},
        {"D003", true, "Card did not earned points yet.", ui::vbExclamation},
        {"D999", true, "Card number 'D999' is not found on file.", ui::vbInformation},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.card);
        const QString card = QString::fromLatin1(r.card);
        c = r.doctor ? loyalty::LoadDoctorCardPoints(db_, card, Currency())
                     : loyalty::LoadPatientCardPoints(db_, card, Currency());
        EXPECT_TRUE(c.refused);
        EXPECT_EQ(c.message, r.message);
        EXPECT_EQ(c.icon, r.icon);
        EXPECT_FALSE(c.holder.has_value());
    }

    sent.Clear();
    c = loyalty::LoadDoctorCardPoints(db_, QStringLiteral("D001"), Amt("5000"));
    EXPECT_EQ(c.holder.value_or(QString()), "SANTOS, RICARDO MERCADO");
    EXPECT_EQ(c.redeemable.value_or(Currency()), Amt("70000"));
    EXPECT_EQ(sent.Texts(),
              (QStringList{"select * from BUILD_FILE..tbCoDoctor where DoctorID = 'D001'",
                           "select sum(HospitalPoints) Points from BILLING..DoctorsLoyaltyTrans where DoctorID = 'D001'"}));

    // An empty number asks nothing; a card without a patient row keeps the holder box.
    sent.Clear();
    c = loyalty::LoadPatientCardPoints(db_, QString(), Currency());
    EXPECT_FALSE(c.refused);
    EXPECT_TRUE(sent.Texts().isEmpty());
    Exec(QStringLiteral("insert into PATIENT_DATA..tbCardMaster (HospNum) values ('X''1')"));
    Exec(QStringLiteral("insert into BILLING..CardTransaction (CardNumber, Points) values ('X''1', 10)"));
    c = loyalty::LoadPatientCardPoints(db_, QStringLiteral("X'1"), Currency());
    EXPECT_FALSE(c.refused);
    EXPECT_FALSE(c.holder.has_value());
    EXPECT_EQ(c.redeemable.value_or(Currency()), Amt("10"));
}

TEST_F(LoyaltyCards, WholeAndShownPoints) {
    const std::pair<const char*, const char*> whole[] = {
        {"1500.75", "1500"}, {"0.996", "1"}, {"2000", "2000"}, {"-20.5", "-20"}, {"0.004", "0"}};
    for (const auto& [in, out] : whole) EXPECT_EQ(loyalty::WholePoints(Amt(in)).Text(), out) << in;
    EXPECT_EQ(loyalty::PointsText(Amt("120.75")), "121");
    EXPECT_EQ(loyalty::PointsText(Amt("120.25")), "120");
    // The redemption dialog's: to the centavo the card holds (it showed 121 and 120, points
    // the card does not hold).
    EXPECT_EQ(loyalty::RedeemablePointsText(Amt("120.75")), "120.75");
    EXPECT_EQ(loyalty::RedeemablePointsText(Amt("120.25")), "120.25");
    EXPECT_EQ(loyalty::RedeemablePointsText(Amt("-0.5")), "-0.50");
    EXPECT_EQ(loyalty::RedeemablePointsText(Amt("75000")), "75000");
    EXPECT_EQ(loyalty::PointsText(Amt("75000")), "75000");
}

namespace {

class RedeemDialog : public SideDialogsTest {
protected:
    frmLoyaltyCardRedeem dialog;

    // Opens the dialog for the programme and charge, runs the step on it.
    void Open(const char* code, const char* chargeSlip, std::function<void(frmLoyaltyCardRedeem&)> step,
              const QString& cardNo = QString()) {
        dialog.LoyaltyCode = QString::fromLatin1(code);
        dialog.ChargeSlip = Amt(chargeSlip);
        dialog.UsedPoints = Currency();
        dialog.Amount = Currency();
        dialog.CardNo = cardNo;
        windows.then([step](QDialog& w) { step(static_cast<frmLoyaltyCardRedeem&>(w)); });
        dialog.Show();
    }
    static bool Leave(frmLoyaltyCardRedeem& d, QWidget* from, QWidget* to) {
        return ui::FocusGuard::install(&d)->allowLeave(from, to);
    }
    // Ticks the card box, types the card number and leaves the box for Points to Apply.
    static bool EnterCard(frmLoyaltyCardRedeem& d, const char* card) {
        d.chkWithCard->setChecked(true);
        d.txtCardNo->setText(QString::fromLatin1(card));
        if (!Leave(d, d.txtCardNo, d.txtAmount)) return false;
        d.txtAmount->setFocus(Qt::TabFocusReason);
        return true;
    }
    static bool TryPoints(frmLoyaltyCardRedeem& d, const char* points) {
        d.txtAmount->setText(QString::fromLatin1(points));
        return Leave(d, d.txtAmount, d.cmdAccept);
    }
};

const char* const kOverCharge = "Points to apply must be less than or equal to the amount of charge slip.";
const char* const kOverRedeemable = "Points to apply must be less than or equal to the redeemable points.";
const char* const kOverLimit = "Card holder can only redeem 50,000 points per transaction.";

}  // namespace

TEST_F(RedeemDialog, ProposesThePointsAndHoldsThemToTheirLimits) {
    // A charge of 1,500.75 and 2,000 points: the charge is the limit, proposed whole.
    Open("VR", "1,500.75", [this](frmLoyaltyCardRedeem& d) {
        EXPECT_EQ(d.windowTitle(), "Loyalty Card");
        EXPECT_EQ(d.txtChargeSlip->text(), "1,500.75");
        EXPECT_EQ(d.txtAmount->text(), "0.00");
        EXPECT_FALSE(d.chkWithCard->isChecked());
        ASSERT_TRUE(EnterCard(d, "000101"));
        EXPECT_EQ(d.txtCardHolder->text(), "DELA CRUZ, JUAN SANTOS");
        EXPECT_EQ(d.txtPoints->text(), "2000");
        EXPECT_EQ(d.txtAmount->text(), "1500");
        EXPECT_TRUE(TryPoints(d, "1500.75"));
        EXPECT_FALSE(TryPoints(d, "1501"));
        EXPECT_EQ(boxes.prompts(), QStringList{kOverCharge});
        d.reject();
    });
    EXPECT_FALSE(dialog.Accepted);
    // A charge of 3,000: the redeemable points are the limit and the proposal.
    boxes.clear();
    Open("VR", "3000", [this](frmLoyaltyCardRedeem& d) {
        ASSERT_TRUE(EnterCard(d, "000101"));
        EXPECT_EQ(d.txtAmount->text(), "2000");
        EXPECT_FALSE(TryPoints(d, "2001"));
        EXPECT_EQ(boxes.prompts(), QStringList{kOverRedeemable});
        d.reject();
    });
    // The doctors' programme: 75,000 points on a charge of 80,000; 50,000 passes, not more.
    boxes.clear();
    Open("DL", "80,000", [this](frmLoyaltyCardRedeem& d) {
        EXPECT_EQ(d.windowTitle(), "Doctors' Loyalty Program");
        ASSERT_TRUE(EnterCard(d, "D001"));
        EXPECT_EQ(d.txtCardHolder->text(), "SANTOS, RICARDO MERCADO");
        EXPECT_EQ(d.txtAmount->text(), "75000");
        // The proposal is held to 50,000 at acceptance too.
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(TryPoints(d, "50,000"));
        EXPECT_FALSE(TryPoints(d, "50,000.01"));
        EXPECT_EQ(boxes.prompts(), (QStringList{kOverLimit, kOverLimit}));
        d.txtAmount->setText(QStringLiteral("50,000"));
        // The click a refusal swallowed ends with its turn of the event loop; a cashier's next
        // click comes after it.
        QCoreApplication::processEvents();
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.Accepted);
    EXPECT_EQ(dialog.CardNo, "D001");
    EXPECT_EQ(dialog.Amount, Amt("50000"));
    EXPECT_EQ(windows.Seen().size(), 3);
    EXPECT_EQ(windows.pending(), 0);
}

TEST_F(RedeemDialog, AcceptRejectAndARefusedCard) {
    // A card already used on the receipt ticks the box; the number box starts empty. A refused
    // card keeps the points shown for the card before it.
    Open(
        "VR", "500",
        [this](frmLoyaltyCardRedeem& d) {
            EXPECT_TRUE(d.chkWithCard->isChecked());
            EXPECT_EQ(d.txtCardNo->text(), "");
            ASSERT_TRUE(EnterCard(d, "000106"));
            // The card's 120.75 to the centavo (it showed and proposed 121).
            EXPECT_EQ(d.txtPoints->text(), "120.75");
            EXPECT_EQ(d.txtAmount->text(), "120.75");
            EXPECT_FALSE(EnterCard(d, "000102"));
            EXPECT_EQ(boxes.prompts(), QStringList{"Card did not earned points yet."});
            EXPECT_EQ(d.txtCardHolder->text(), "");
            EXPECT_EQ(d.txtPoints->text(), "120.75");
            // Unticked, Accept takes no card, whatever was typed.
            d.chkWithCard->setChecked(false);
            EXPECT_FALSE(d.txtCardNo->isEnabled());
            QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
        },
        QStringLiteral("000106"));
    EXPECT_FALSE(dialog.Accepted);
    EXPECT_EQ(dialog.CardNo, "");
    EXPECT_EQ(dialog.Amount, Currency());

    // Ticked without a number: asked for it, the dialog stays.
    boxes.clear();
    Open("VR", "500", [this](frmLoyaltyCardRedeem& d) {
        d.chkWithCard->setChecked(true);
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
        EXPECT_EQ(boxes.prompts(), QStringList{"Please enter the card number."});
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });

    // Reject keeps the card number given and applies nothing.
    Open(
        "VR", "500", [](frmLoyaltyCardRedeem& d) { QTest::mouseClick(d.cmdReject, Qt::LeftButton); },
        QStringLiteral("000101"));
    EXPECT_FALSE(dialog.Accepted);
    EXPECT_EQ(dialog.CardNo, "000101");
    EXPECT_EQ(dialog.Amount, Currency());
    EXPECT_EQ(windows.Seen().size(), 3);
    EXPECT_EQ(windows.pending(), 0);
}

// Card 000106 holds 120.75 points; on a charge slip of 500.00 it proposes and accepts 120.75,
// which the save redeems (121 was proposed and the save refused it). Then 000101 (2,000
// points) typed over the looked-up 000106 and Alt+A: the card is looked up again and the
// dialog stays open on its proposal of 500; a second Alt+A accepts the 500 shown (the 650
// accepted was never shown).
TEST_F(RedeemDialog, WhatIsAcceptedIsWhatTheCardHoldsAndWhatWasShown) {
    Open("VR", "500", [](frmLoyaltyCardRedeem& d) {
        QTest::keyClick(d.chkWithCard, Qt::Key_Space);
        d.txtCardNo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(d.txtCardNo, QStringLiteral("000106"));
        QTest::keyClick(d.txtCardNo, Qt::Key_Tab);
        EXPECT_EQ(d.txtAmount->text(), "120.75");
        QTest::keyClick(&d, Qt::Key_A, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    });
    EXPECT_TRUE(dialog.Accepted);
    EXPECT_EQ(dialog.CardNo, "000106");
    EXPECT_EQ(dialog.Amount, Amt("120.75"));

    QString shownAtReopening;
    Open("VR", "500", [&shownAtReopening](frmLoyaltyCardRedeem& d) {
        QTest::keyClick(d.chkWithCard, Qt::Key_Space);
        d.txtCardNo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(d.txtCardNo, QStringLiteral("000106"));
        QTest::keyClick(d.txtCardNo, Qt::Key_Tab);
        ASSERT_EQ(d.txtAmount->text(), "120.75");
        // Back to the card box, another card typed over it, Alt+A at once.
        QTest::keyClick(d.txtAmount, Qt::Key_Backtab);
        QTest::keyClick(d.txtCardNo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.txtCardNo, QStringLiteral("000101"));
        QTest::keyClick(&d, Qt::Key_A, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.txtPoints->text(), "2000");
        shownAtReopening = d.txtAmount->text();
        QTest::keyClick(&d, Qt::Key_A, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    });
    EXPECT_EQ(shownAtReopening, "500");
    EXPECT_TRUE(dialog.Accepted);
    EXPECT_EQ(dialog.CardNo, "000101");
    EXPECT_EQ(dialog.Amount, Amt("500"));
}

// Shift+Tab goes back from points over what the card holds without a word, and they are never
// accepted: card 000106 holds 120.75 points; 500 typed on a charge of 500.00, Shift+Tab to the
// card box and Alt+A: the card is looked up again as its box is left and its 120.75 take the
// place of the 500, the dialog staying open on them with the focus in the points box; a second
// Alt+A accepts the 120.75 shown. (Accept's own check of the points is held to the box's rule
// in NegativePointsAreRefusedAndACardBelowZeroProposesNothing.)
TEST_F(RedeemDialog, PointsLeftByShiftTabAreNeverAcceptedUnchecked) {
    Open("VR", "500", [this](frmLoyaltyCardRedeem& d) {
        QTest::keyClicks(d.txtCardNo, QStringLiteral("000106"));
        QTest::keyClick(d.txtCardNo, Qt::Key_Tab);
        ASSERT_TRUE(d.txtAmount->hasFocus());
        QTest::keyClick(d.txtAmount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d.txtAmount, QStringLiteral("500"));
        boxes.clear();
        QTest::keyClick(d.txtAmount, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(d.txtCardNo->hasFocus());
        EXPECT_EQ(boxes.prompts(), QStringList());
        QTest::keyClick(&d, Qt::Key_A, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.txtAmount->text(), "120.75");
        EXPECT_TRUE(d.txtAmount->hasFocus());
        QTest::keyClick(&d, Qt::Key_A, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    });
    EXPECT_EQ(boxes.prompts(), QStringList());
    EXPECT_TRUE(dialog.Accepted);
    EXPECT_EQ(dialog.Amount, Amt("120.75"));
}

// The dialog opens with the focus in the card number: the cashier's keys from the first one,
// with or without Space first (it ticks With Loyalty Card; no card number holds a space), the
// card number, Tab and Alt+A, pay 120.75 points of card 000106 on a charge of 500.00. The
// number typed ticks the box by itself. (The focus opened on the check box: the digits typed
// were lost, the points were looked up for no card and nothing was redeemed.)
TEST_F(RedeemDialog, TheCashierTypesTheCardNumberFromTheFirstKey) {
    for (const bool spaceFirst : {true, false}) {
        SCOPED_TRACE(spaceFirst ? "Space first" : "the number at once");
        QString opened;
        QString typed;
        Open("VR", "500", [&opened, &typed, spaceFirst](frmLoyaltyCardRedeem& d) {
            opened = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            if (spaceFirst) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("000106"));
            typed = d.txtCardNo->text() + u'|' + (d.chkWithCard->isChecked() ? u'Y' : u'N');
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(&d, Qt::Key_A, Qt::AltModifier);
            support::LetAccessKeyClicksFinish();
        });
        EXPECT_EQ(opened, "txtCardNo");
        EXPECT_EQ(typed, "000106|Y");
        EXPECT_TRUE(dialog.Accepted);
        EXPECT_EQ(dialog.CardNo, "000106");
        EXPECT_EQ(dialog.Amount, Amt("120.75"));
    }
}

TEST_F(RedeemDialog, NegativePointsAreRefusedAndACardBelowZeroProposesNothing) {
    // -500 points used to pass: a gross of +500 and the card credited while the patient paid.
    Open("VR", "1,000", [this](frmLoyaltyCardRedeem& d) {
        ASSERT_TRUE(EnterCard(d, "000101"));
        for (const char* typed : {"-500", "-0.01", "1e3", "12,34"}) {
            boxes.clear();
            EXPECT_FALSE(TryPoints(d, typed)) << typed;
            ASSERT_EQ(boxes.prompts().size(), 1) << typed;
            EXPECT_TRUE(boxes.prompts()[0].startsWith("Points to apply: ")) << typed;
        }
        // Accept holds the points to the same rule.
        d.txtAmount->setText(QStringLiteral("-500"));
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    EXPECT_FALSE(dialog.Accepted);
    // 3,000 points already applied on the receipt leave the card's 2,000 at -1,000: nothing
    // is proposed (the proposal used to be the negative balance).
    boxes.clear();
    dialog.LoyaltyCode = QStringLiteral("VR");
    dialog.ChargeSlip = Amt("1000");
    dialog.UsedPoints = Amt("3000");
    dialog.Amount = Currency();
    dialog.CardNo.clear();
    windows.then([](QDialog& w) {
        auto& d = static_cast<frmLoyaltyCardRedeem&>(w);
        ASSERT_TRUE(EnterCard(d, "000101"));
        EXPECT_EQ(d.txtPoints->text(), "-1000");
        EXPECT_EQ(d.txtAmount->text(), "0");
        // Nothing can be redeemed from it: Accept is refused, the cashier rejects.
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    dialog.Show();
    EXPECT_EQ(boxes.prompts(), QStringList{kOverRedeemable});
    EXPECT_FALSE(dialog.Accepted);
    EXPECT_EQ(dialog.Amount, Currency());
}
