// The card dialogs' Accept, pressed by the keyboard or the mouse, takes only a card that was
// found on file: a card number typed over a looked-up one is looked up before it is taken.

#include "SideDialogsFixture.h"

#include "common/XPButton.h"
#include "entry/dialogs/frmDebitCardInfo.h"
#include "entry/dialogs/frmLoyaltyCard.h"
#include "entry/dialogs/frmLoyaltyCardRedeem.h"
#include "support/AccessKeys.h"
#include "support/Desktop.h"
#include "support/QStringPrinter.h"
#include "support/XKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using rt::Currency;

namespace {

class CardDialogsAccept : public SideDialogsTest {
protected:
    // Makes the dialog the active window with the focus in `box`, its text selected.
    static void FocusIn(QDialog& d, QLineEdit* box) {
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        box->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), box);
        box->selectAll();
    }
};

const char* const kNotOnFile = "Card number '999999' is not found on file.";

}  // namespace

// The redemption of points: 000101 with 2,000 points on a charge slip of 1,000; the cashier
// goes back to the card box, types 999999 and presses Alt+A. The points used to be accepted
// for card 999999 and 1,000.
TEST_F(CardDialogsAccept, RedemptionTakesNoCardRetypedOverTheOneLookedUp) {
    frmLoyaltyCardRedeem dialog;
    dialog.LoyaltyCode = QStringLiteral("VR");
    dialog.ChargeSlip = Currency::FromCents(100000);
    windows.then([this](QDialog& w) {
        auto& d = static_cast<frmLoyaltyCardRedeem&>(w);
        d.chkWithCard->setChecked(true);
        FocusIn(d, d.txtCardNo);
        Type(d.txtCardNo, "000101");
        Key(d.txtCardNo, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.txtAmount);
        EXPECT_EQ(d.txtAmount->text(), "1000");

        FocusIn(d, d.txtCardNo);
        Type(d.txtCardNo, "999999");
        QTest::keyClick(d.txtCardNo, Qt::Key_A, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d.txtCardNo);
        EXPECT_EQ(boxes.prompts(), QStringList{kNotOnFile});

        // The Accept button's own look-up: a card number put in the box while the focus is
        // elsewhere is looked up when Accept is pressed.
        boxes.clear();
        d.txtCardNo->setText(QStringLiteral("000101"));
        d.txtAmount->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), d.txtAmount);
        d.txtCardNo->setText(QStringLiteral("999999"));
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(boxes.prompts(), QStringList{kNotOnFile});
        d.reject();
    });
    dialog.Show();
    EXPECT_FALSE(dialog.Accepted);
    EXPECT_EQ(dialog.Amount, Currency());
    EXPECT_EQ(windows.pending(), 0);
}

// The doctors' redemption: a doctor code typed over D001 is looked up before Accept.
TEST_F(CardDialogsAccept, DoctorsRedemptionLooksTheDoctorUpAgain) {
    frmLoyaltyCardRedeem dialog;
    dialog.LoyaltyCode = QStringLiteral("DL");
    dialog.ChargeSlip = Currency::FromCents(80000);
    windows.then([this](QDialog& w) {
        auto& d = static_cast<frmLoyaltyCardRedeem&>(w);
        d.chkWithCard->setChecked(true);
        FocusIn(d, d.txtCardNo);
        Type(d.txtCardNo, "D001");
        Key(d.txtCardNo, Qt::Key_Return);
        EXPECT_EQ(d.txtAmount->text(), "800");
        d.txtAmount->setFocus();
        d.txtCardNo->setText(QStringLiteral("D999"));
        QTest::keyClick(d.txtAmount, Qt::Key_A, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(boxes.prompts(), QStringList{"Card number 'D999' is not found on file."});
        EXPECT_EQ(QApplication::focusWidget(), d.txtCardNo);
        // The doctor on file again: accepted with the points proposed for him.
        d.txtCardNo->setText(QStringLiteral("D001"));
        QTest::keyClick(d.txtCardNo, Qt::Key_A, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    });
    dialog.Show();
    EXPECT_TRUE(dialog.Accepted);
    EXPECT_EQ(dialog.CardNo, "D001");
    EXPECT_EQ(dialog.Amount, Currency::FromCents(80000));
}

// The loyalty card at the save: 999999 typed and Alt+A used to be accepted for 500 points.
TEST_F(CardDialogsAccept, LoyaltyCardAtTheSaveTakesOnlyACardOnFile) {
    frmLoyaltyCard dialog;
    dialog.Amount = Currency::FromCents(50000);
    windows.then([this](QDialog& w) {
        auto& d = static_cast<frmLoyaltyCard&>(w);
        d.chkWithCard->setChecked(true);
        FocusIn(d, d.txtCardNo);
        Type(d.txtCardNo, "999999");
        QTest::keyClick(d.txtCardNo, Qt::Key_A, Qt::AltModifier);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d.txtCardNo);
        EXPECT_EQ(boxes.prompts(), QStringList{kNotOnFile});

        // A card found, then another typed in while the focus was elsewhere: looked up again.
        boxes.clear();
        d.txtCardNo->selectAll();
        Type(d.txtCardNo, "000101");
        Key(d.txtCardNo, Qt::Key_Return);
        EXPECT_EQ(d.txtCardHolder->text(), "DELA CRUZ, JUAN SANTOS");
        d.txtCardNo->setText(QStringLiteral("999999"));
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(boxes.prompts(), QStringList{kNotOnFile});
        d.txtCardNo->setText(QStringLiteral("000101"));
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.Show());
    EXPECT_EQ(dialog.CardNo, "000101");
    EXPECT_EQ(dialog.Amount, Currency::FromCents(50000));
}

// The loyalty card at the save opens with the focus in the card number: the cashier's keys
// from the first one, with or without Space first (it ticks With Loyalty Card), card 000101,
// Enter and Alt+A, credit it with the 500.00 offered. (The focus opened on the check box: the
// digits were lost, and Accept took no card and credited nothing.)
TEST_F(CardDialogsAccept, LoyaltyCardAtTheSaveTakesTheCardTypedFromTheFirstKey) {
    for (const bool spaceFirst : {true, false}) {
        SCOPED_TRACE(spaceFirst ? "Space first" : "the number at once");
        frmLoyaltyCard dialog;
        dialog.Amount = Currency::FromCents(50000);
        QString opened;
        windows.then([&opened, spaceFirst](QDialog& w) {
            auto& d = static_cast<frmLoyaltyCard&>(w);
            opened = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            if (spaceFirst) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("000101"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(d.txtCardHolder->text(), "DELA CRUZ, JUAN SANTOS");
            QTest::keyClick(&d, Qt::Key_A, Qt::AltModifier);
            support::LetAccessKeyClicksFinish();
        });
        EXPECT_TRUE(dialog.Show());
        EXPECT_EQ(opened, "txtCardNo");
        EXPECT_EQ(dialog.CardNo, "000101");
        EXPECT_EQ(dialog.Amount, Currency::FromCents(50000));
    }
}

// A deposit of 250.00 onto card DC-000110, the number typed through the X server: the holder,
// the balance and the amount are shown while the focus stays in Card No.; Enter goes on to
// Accept and a second Enter accepts the card. (The focus used to jump to Accept with the
// number's last key, so the Enter the cashier pressed after the number accepted the card before
// its holder and balance were seen.) The same on the next receipt's showing: the Enter that
// moved the focus to Accept pressed it as its key came up (the button kept the first
// showing's Enter as its own), so the second receipt's card was taken unseen.
TEST_F(CardDialogsAccept, TheDebitCardFoundIsShownAndEnterGoesOnToAccept) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    frmDebitCardInfo& dialog = frmDebitCardInfo::Instance();
    for (const char* receipt : {"OR000001A", "OR000002A"}) {
        SCOPED_TRACE(receipt);
        dialog.Amount = Currency::FromCents(25000);
        dialog.RevenueID = QStringLiteral("DE");
        dialog.RefNum = QLatin1String(receipt);
        QString played;
        windows.then([&played, &dialog](QDialog& d) {
            support::XKeys keys;
            keys.until("the dialog active", [&d] { return QApplication::activeWindow() == &d; })
                .until("the card number", [] { return support::XKeys::FocusName() == "txtCardNum"; })
                .type("DC-000110")
                .until("the holder shown, the focus still in Card No.",
                       [&dialog] {
                           return !dialog.txtCardHolder->text().isEmpty() && !dialog.txtBalance->text().isEmpty() &&
                                  support::XKeys::FocusName() == "txtCardNum";
                       })
                .key("Return")
                .until("Accept", [] { return support::XKeys::FocusName() == "cmdAccept"; })
                .key("Return")
                .until("the dialog closed", [&d] { return !d.isVisible(); });
            played = keys.Play();
        });
        EXPECT_TRUE(dialog.Show());
        EXPECT_EQ(played, QString());
        EXPECT_TRUE(dialog.DebitDeposit);
        EXPECT_FALSE(dialog.txtCardHolder->text().isEmpty());
    }
}

// Going without the card by the keyboard alone: Alt+W ticks "Without Debit Card" and Alt+A
// accepts the receipt with no card movement. (The box had no access key: only the mouse
// reached it.)
TEST_F(CardDialogsAccept, WithoutDebitCardHasItsAccessKey) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    frmDebitCardInfo& dialog = frmDebitCardInfo::Instance();
    dialog.Amount = Currency::FromCents(25000);
    dialog.RevenueID = QStringLiteral("DE");
    dialog.RefNum = QStringLiteral("OR000001A");
    QString played;
    windows.then([&played, &dialog](QDialog& d) {
        support::XKeys keys;
        keys.until("the dialog active", [&d] { return QApplication::activeWindow() == &d; })
            .until("the card number", [] { return support::XKeys::FocusName() == "txtCardNum"; })
            .key("alt+w")
            .until("ticked", [&dialog] { return dialog.chkWithout->isChecked(); })
            .key("alt+a")
            .until("the dialog closed", [&d] { return !d.isVisible(); });
        played = keys.Play();
    });
    EXPECT_TRUE(dialog.Show());
    EXPECT_EQ(played, QString());
    EXPECT_FALSE(dialog.DebitDeposit);
    EXPECT_EQ(boxes.prompts(), QStringList());
}

// The debit card: a card number whose look-up failed left the last card's holder on the
// screen, and Accept took the last card for the number typed.
TEST_F(CardDialogsAccept, DebitCardIsTheOneInTheBox) {
    frmDebitCardInfo& dialog = frmDebitCardInfo::Instance();
    dialog.Amount = Currency::FromCents(25000);
    dialog.RevenueID = QStringLiteral("DE");
    windows.then([this](QDialog& w) {
        auto& d = static_cast<frmDebitCardInfo&>(w);
        FocusIn(d, d.txtCardNum);
        Type(d.txtCardNum, "DC-000110");
        ASSERT_FALSE(d.txtCardHolder->text().isEmpty());
        EXPECT_EQ(d.CardNumber(), "DC-000110");
        BreakConnection();
        d.txtCardNum->setText(QStringLiteral("DC-000199"));
        boxes.clear();
        QTest::keyClick(d.txtCardNum, Qt::Key_A, Qt::AltModifier);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.txtCardHolder->text(), "");
        ASSERT_FALSE(boxes.prompts().isEmpty());
        EXPECT_EQ(boxes.prompts().last(),
                  "The system cannot locate the specific Card Number. Please check your entry before proceeding!");
        d.reject();
    });
    EXPECT_FALSE(dialog.Show());
}

// A payment of 1,234.50 from card DC-000110, its balance set by its deposit rows, typed and
// accepted by Alt+A: the balance shown is read by the entry windows' reader, so one beyond
// the largest amount is refused instead of passing for enough.
TEST_F(CardDialogsAccept, DebitPaymentReadsTheShownBalanceStrictly) {
    const struct {
        const char* deposits;  // the card's one deposit row
        const char* balanceShown;
        const char* prompt;  // empty: accepted
    } cases[] = {
        {"2000", "2,000.00", ""},
        {"1000", "1,000.00",
         "Amount must not be greater than the Card Balance. Please check your entry before proceeding!"},
        {"100000000000000000000", "100,000,000,000,000,000,000.00",
         "The amount is too large. The largest amount is 9,999,999,999,999.99."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deposits);
        Exec(QStringLiteral("delete from Billing..tbCashDebitDeposit where CardNum = 'DC-000110'"));
        Exec(QStringLiteral("insert into Billing..tbCashDebitDeposit (TransDate, RevenueID, CardNum, RefNum, Amount, "
                            "UserID) values ('2026-03-16', 'DE', 'DC-000110', 'OR000001A', %1, '1001')")
                 .arg(QLatin1String(c.deposits)));
        frmDebitCardInfo& dialog = frmDebitCardInfo::Instance();
        dialog.Amount = Currency::FromCents(123450);
        dialog.RevenueID = QStringLiteral("PY");
        boxes.clear();
        windows.then([&c, this](QDialog& w) {
            auto& d = static_cast<frmDebitCardInfo&>(w);
            FocusIn(d, d.txtCardNum);
            Type(d.txtCardNum, "DC-000110");
            Key(d.txtCardNum, Qt::Key_Return);
            EXPECT_EQ(d.txtBalance->text(), QLatin1String(c.balanceShown));
            EXPECT_EQ(d.txtAmount->text(), "1,234.50");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
            support::LetAccessKeyClicksFinish();
            if (*c.prompt) {
                EXPECT_EQ(boxes.prompts(), QStringList{QLatin1String(c.prompt)});
                EXPECT_TRUE(d.isVisible());
                d.reject();
            }
        });
        const bool accepted = dialog.Show();
        EXPECT_EQ(accepted, !*c.prompt);
        if (!*c.prompt) {
            EXPECT_TRUE(boxes.prompts().isEmpty());
            EXPECT_EQ(dialog.Amount, Currency::FromCents(-123450));
        }
    }
}
