// The over-deposit refund window driven as a cashier would: the receipt number prefixed and
// refused when in use, the payment code chosen with a key, the patient and the hospital bill,
// the refund and fee amounts read whole, the doctors found by code or through the lines' "..."
// buttons with their tax, the fee total following every line; "Save/&Next" posting and
// clearing with the success said after the commit, and the saves' refusals.

#include "RefundWindowFixture.h"

#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"
#include "support/AccessKeys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

TEST_F(RefundWindowTest, EachFieldIsCheckedAsItIsLeft) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Over Deposit Refund"));
    EXPECT_TRUE(window->txtRefNum->hasFocus());
    EXPECT_EQ(window->txtCollector->text(), QStringLiteral("DELA CRUZ, MARIA"));
    EXPECT_EQ(window->txtCollectionDate->text(), DemoDayText());
    EXPECT_TRUE(window->optBatch2->isChecked());
    EXPECT_FALSE(window->txtPatientName->isEnabled());
    EXPECT_EQ(window->cboPaymentCode->currentIndex(), -1);

    // The number: digits get "OR", a number on file is refused with the number as stored.
    Type(window->txtRefNum, QStringLiteral("or900541a"));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("OR900541A was already used.")});
    EXPECT_EQ(boxes.shown()[0].title, ui::AppTitle());
    EXPECT_TRUE(window->txtRefNum->hasFocus());
    boxes.clear();
    Type(window->txtRefNum, QStringLiteral("9005'47A"));
    EXPECT_EQ(window->txtRefNum->text(), QStringLiteral("OR900547A"));
    EXPECT_TRUE(window->cboPaymentCode->hasFocus());
    // Nothing chosen: the list cannot be left; "i" chooses the in-patient bill and moves on.
    window->txtIDNum->setFocus();
    EXPECT_TRUE(window->cboPaymentCode->hasFocus());
    QTest::keyClick(window->cboPaymentCode, Qt::Key_I);
    EXPECT_EQ(window->cboPaymentCode->currentText(), QStringLiteral("IN PATIENT BILL"));
    EXPECT_EQ(session::Current().CurrentPaymentCode, QStringLiteral("I"));
    EXPECT_TRUE(window->txtIDNum->hasFocus());
    EXPECT_TRUE(window->txtPatientName->isEnabled());
    // The patient and the bill (a credit balance shows below zero).
    Type(window->txtIDNum, QStringLiteral("TAN"));
    EXPECT_EQ(window->txtIDNum->text(), QStringLiteral("24005"));
    EXPECT_EQ(window->txtPatientName->text(), QStringLiteral("TAN, WILLIAM"));
    EXPECT_EQ(window->txtTotalHospbill->text(), QStringLiteral("-8,500.00"));
    EXPECT_EQ(patients->lists, std::vector<int>{104});
    // The refund: read whole.
    boxes.clear();
    Type(window->txtGrossAmount, QStringLiteral("0"));
    Type(window->txtGrossAmount, QStringLiteral("1,00"));
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("Amount must not be equal or less than zero."),
                                            QStringLiteral("Amount entered is not a valid number.")}));
    EXPECT_TRUE(window->txtGrossAmount->hasFocus());
    Type(window->txtGrossAmount, QStringLiteral("1,000"));
    EXPECT_TRUE(window->txtItemCode[0]->hasFocus());
    // Doctors: an unknown code refused; a name found, with the doctor's tax.
    boxes.clear();
    Type(window->txtItemCode[0], QStringLiteral("XYZ"));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Invalid Code")});
    Type(window->txtItemCode[0], QStringLiteral("SANTOS"));
    EXPECT_EQ(window->txtItemCode[0]->text(), QStringLiteral("D001"));
    EXPECT_EQ(window->txtItemName[0]->text(), QStringLiteral("DR. SANTOS, RICARDO"));
    EXPECT_EQ(window->txtWTax[0]->text(), QStringLiteral("10"));
    Type(window->txtPFAmount[0], QStringLiteral("300"));
    EXPECT_EQ(window->txtPFPayment->text(), QStringLiteral("300"));
    // The "..." button opens the look-up for its own line.
    window->txtWTax[0]->setFocus();
    window->cmdItemCode[1]->click();
    EXPECT_EQ(window->txtItemCode[1]->text(), QStringLiteral("D003"));
    EXPECT_EQ(window->txtItemName[1]->text(), QStringLiteral("DR. LIM, GRACE"));
    EXPECT_TRUE(window->txtItemCode[1]->hasFocus());
    Type(window->txtPFAmount[1], QStringLiteral("1,200.50"));
    EXPECT_EQ(window->txtPFPayment->text(), QStringLiteral("1500.5"));
    // An emptied amount leaves the total at once.
    Type(window->txtPFAmount[0], QString());
    EXPECT_EQ(window->txtPFPayment->text(), QStringLiteral("1200.5"));
    // An empty tax box cannot be left.
    boxes.clear();
    window->txtWTax[1]->clear();
    Type(window->txtWTax[1], QString());
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Tax entered is not a valid number.")});
    EXPECT_TRUE(window->txtWTax[1]->hasFocus());
}

// Shift+Tab goes back from a wrong refund or tax without a word, and the save checks the
// refund and the tax of each line it takes as their boxes do: refused with the box's message,
// the focus back in the box, nothing written.
TEST_F(RefundWindowTest, AWrongAmountLeftByShiftTabIsRefusedByTheSave) {
    struct Case {
        const char* name;
        QLineEdit* frmRefund::*box;
        int line;  // for a line's box
        const char* typed;
        QLineEdit* frmRefund::*back;
        const char* message;
    };
    const Case cases[] = {
        {"refund", &frmRefund::txtGrossAmount, -1, "1,00", &frmRefund::txtPatientName,
         "Amount entered is not a valid number."},
        {"tax", nullptr, 4, "1O", nullptr, "Tax entered is not a valid number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->ClearEntry();
        TypeRefund(QStringLiteral("900549A"));
        QLineEdit* box = c.box ? window->*c.box : window->txtWTax[c.line];
        QLineEdit* back = c.back ? window->*c.back : window->txtPFAmount[c.line];
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        boxes.clear();
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(back->hasFocus());
        EXPECT_EQ(boxes.prompts(), QStringList());

        // Save/Next by its access key from the box gone back to.
        QTest::keyClick(back, Qt::Key_N, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
        EXPECT_EQ(boxes.prompts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(window->txtRefNum->text(), QStringLiteral("OR900549A"));
        EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QStringLiteral("OR900549A")), 0);
    }
}

TEST_F(RefundWindowTest, SaveNextPostsTheRefundAndClearsTheEntryForTheNext) {
    TypeRefund(QStringLiteral("900547A"));
    EXPECT_EQ(window->txtPFPayment->text(), QStringLiteral("500"));
    QString seenAtMessage;
    boxes.onShow([&](const ui::ShownBox& b) {
        if (b.prompt.endsWith(QLatin1String("has been saved.")))
            seenAtMessage = Scalar(QStringLiteral("select count(*) from billing..tbCashPaymentDiscount where RefNum = 'OR900547A'"));
    });
    window->cmdSaveNext->click();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Over Deposit Refund OR900547A has been saved.")});
    EXPECT_EQ(seenAtMessage, QStringLiteral("3"));
    EXPECT_EQ(Column(QStringLiteral("select Code + '|' + isnull(ItemID, '') + '|' + cast(Amount as varchar) + '|' + "
                                    "WTaxPercent from billing..tbCashPaymentDiscount where RefNum = 'OR900547A' "
                                    "order by PaymentDiscountID")),
              QStringLiteral("DO||-1000.0|0,PO|D001|300.0|10,PO|D003|200.0|10"));
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashORMaster where RefNum = 'OR900547A'")),
              QStringLiteral("-500"));
    // Cleared for the next refund, the payment code kept.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->txtRefNum->text().isEmpty());
    EXPECT_TRUE(window->txtIDNum->text().isEmpty());
    EXPECT_TRUE(window->txtPFAmount[1]->text().isEmpty());
    EXPECT_EQ(window->cboPaymentCode->currentText(), QStringLiteral("IN PATIENT BILL"));
    EXPECT_TRUE(window->txtRefNum->hasFocus());

    // Save/Exit: an empty refund box stops at its message.
    boxes.clear();
    window->cmdSaveExit->click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Please input the Total Hospital Refund."));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Important!"));
    // A refund above what the bill now holds (8,000.00) is refused and the entry stays.
    TypeRefund(QStringLiteral("900548A"));
    Type(window->txtGrossAmount, QStringLiteral("8,000.01"));
    boxes.clear();
    window->cmdSaveExit->click();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("The Hospital Refund is more than the credit balance of the "
                                                          "patient's bill (8,000.00).")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->txtRefNum->text(), QStringLiteral("OR900548A"));
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QStringLiteral("OR900548A")), 0);
    // 8,000.00 is the whole credit: saved, and the window closes.
    Type(window->txtGrossAmount, QStringLiteral("8,000.00"));
    boxes.clear();
    window->cmdSaveExit->click();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Over Deposit Refund OR900548A has been saved.")});
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashORMaster where RefNum = 'OR900548A'")),
              QStringLiteral("-7500"));
}

}  // namespace
