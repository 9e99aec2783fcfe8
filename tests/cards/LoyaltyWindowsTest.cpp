// The loyalty inquiry and the company-account points on the demo hospital with loyalty cards
// on: the balance shown, the points of a company admission posted once with the statement
// text the server gets, and the postings refused that used to go through.

#include "CardsFixture.h"

#include "cards/frmLoyaltyCardCompany.h"
#include "cards/frmLoyaltyCardInquiry.h"
#include "common/SharedHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

class LoyaltyWindows : public CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        session::Current().site.isLoyaltyCard = true;
    }
    static QString Balance(const char* card) {
        return Scalar(QStringLiteral("select sum(Points) from billing..CardTransaction where CardNumber = '%1'")
                          .arg(QLatin1String(card)));
    }
};

TEST_F(LoyaltyWindows, TheInquiryShowsTheHolderAndPointsAndRefusesACardWithout) {
    frmLoyaltyCardInquiry w;
    w.txtCardNo->setText(QStringLiteral("000101"));
    EXPECT_TRUE(w.txtCardNo_Validate());
    EXPECT_EQ(w.txtCardHolder->text(), "DELA CRUZ, JUAN SANTOS");
    EXPECT_EQ(w.txtPoints->text(), "2000");
    EXPECT_TRUE(boxes_.shown().empty());

    // A card without points: refused, the holder cleared, the points of the card before kept.
    w.txtCardNo->setText(QStringLiteral("000102"));
    EXPECT_FALSE(w.txtCardNo_Validate());
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].prompt, "Card did not earned points yet.");
    EXPECT_EQ(w.txtCardHolder->text(), "");
    EXPECT_EQ(w.txtPoints->text(), "2000");

    // A number not on file; an empty one asks nothing.
    w.txtCardNo->setText(QStringLiteral("999999"));
    EXPECT_FALSE(w.txtCardNo_Validate());
    EXPECT_EQ(boxes_.shown().back().prompt, "Card number '999999' is not found on file.");
    w.txtCardNo->clear();
    db::StatementLog log;
    EXPECT_TRUE(w.txtCardNo_Validate());
    EXPECT_TRUE(log.Texts().isEmpty());
}

TEST_F(LoyaltyWindows, ACompanyAdmissionIsCreditedOnceAndTheInquiryShowsThePoints) {
    PickOne lookup(QStringLiteral("24001"), QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"));
    const double before = Balance("000101").toDouble();
    {
        frmLoyaltyCardCompany w(nullptr, &lookup);
        EXPECT_EQ(w.cboPaymentCode->currentText(), "INPATIENT");
        w.txtIDNum->setText(QStringLiteral("24001"));
        ASSERT_TRUE(w.txtIDNum_Validate()) << Prompts(boxes_).join('\n').toStdString();
        ASSERT_EQ(lookup.calls.size(), 1u);
        EXPECT_EQ(lookup.calls[0], std::make_pair(QStringLiteral("24001"), 104));
        EXPECT_EQ(w.txtPatientName->text(), "DELA CRUZ, JUAN");
        EXPECT_EQ(w.txtAccountNum->text(), "C001");
        EXPECT_EQ(w.txtAccountName->text(), "MEDILINK HEALTH PLAN INC.");
        const double points = ToAmount(w.txtAmount->text());
        ASSERT_GT(points, 0) << w.txtAmount->text().toStdString();

        // Saved without a card: refused, nothing posted.
        w.cmdAccept_Click();
        EXPECT_EQ(boxes_.shown().back().prompt, "Please enter the loyalty card number.");
        EXPECT_EQ(Balance("000101").toDouble(), before);

        w.chkWithCard->setChecked(true);
        w.txtCardNo->setText(QStringLiteral("000101"));
        ASSERT_TRUE(w.txtCardNo_Validate());
        EXPECT_EQ(w.txtCardHolder->text(), "DELA CRUZ, JUAN SANTOS");
        db::StatementLog log;
        boxes_.clear();
        w.cmdAccept_Click();
        ASSERT_EQ(boxes_.shown().size(), 1u) << Prompts(boxes_).join('\n').toStdString();
        EXPECT_EQ(boxes_.shown()[0].prompt, "Points successfully saved.");
        EXPECT_EQ(log.Texts().filter(QStringLiteral("spCash_Insert_CardTransaction")),
                  QStringList{QStringLiteral("spCash_Insert_CardTransaction '000101', '24001', '1001', %1, '24001', '000101'")
                                  .arg(QString::number(points, 'f', 2))});
        EXPECT_DOUBLE_EQ(Balance("000101").toDouble(), before + points);
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }

    // The inquiry shows the new balance.
    frmLoyaltyCardInquiry inquiry;
    inquiry.txtCardNo->setText(QStringLiteral("000101"));
    ASSERT_TRUE(inquiry.txtCardNo_Validate());
    EXPECT_EQ(inquiry.txtPoints->text(), QString::number(qRound64(Balance("000101").toDouble())));

    // The same admission a second time: refused, the balance unchanged.
    frmLoyaltyCardCompany again(nullptr, &lookup);
    again.txtIDNum->setText(QStringLiteral("24001"));
    ASSERT_TRUE(again.txtIDNum_Validate());
    again.chkWithCard->setChecked(true);
    again.txtCardNo->setText(QStringLiteral("000101"));
    boxes_.clear();
    db::StatementLog log;
    again.cmdAccept_Click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].prompt, "Points were already credited for admission 24001.");
    EXPECT_TRUE(log.Texts().filter(QStringLiteral("spCash_Insert_CardTransaction")).isEmpty());
    EXPECT_NE(again.result(), QDialog::Accepted);
}

// A receipt of admission 24001 earned first (its row: the receipt as RefNum, the admission
// as IDNum): the company posting of the admission is refused, the balance stays 2,500.
TEST_F(LoyaltyWindows, AnAdmissionThatEarnedOnAReceiptIsNotCreditedAgainByTheCompanyWindow) {
    session::Current().Db.Execute(QStringLiteral(
        "BILLING..spCash_Insert_CardTransaction '000101', '24001', '1001', 500.00, 'OR000050A', '000101'"));
    EXPECT_EQ(Balance("000101"), "2500");
    PickOne lookup(QStringLiteral("24001"), QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"));
    frmLoyaltyCardCompany w(nullptr, &lookup);
    w.txtIDNum->setText(QStringLiteral("24001"));
    ASSERT_TRUE(w.txtIDNum_Validate());
    w.chkWithCard->setChecked(true);
    w.txtCardNo->setText(QStringLiteral("000101"));
    boxes_.clear();
    db::StatementLog log;
    w.cmdAccept_Click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].prompt, "Points were already credited for admission 24001.");
    EXPECT_TRUE(log.Texts().filter(QStringLiteral("spCash_Insert_CardTransaction")).isEmpty());
    EXPECT_EQ(Balance("000101"), "2500");  // not 10,201.25
    EXPECT_NE(w.result(), QDialog::Accepted);
}

TEST_F(LoyaltyWindows, AnAdmissionNotUnderACompanyIsRefusedEvenAfterACompanyOne) {
    PickOne lookup(QStringLiteral("24001"), QStringLiteral("DELA CRUZ"), QStringLiteral("JUAN"));
    frmLoyaltyCardCompany w(nullptr, &lookup);
    w.txtIDNum->setText(QStringLiteral("24001"));
    ASSERT_TRUE(w.txtIDNum_Validate());

    // Out-patient 000104B has no billing class of its own: the company class of the admission
    // looked up before does not let it through, and Save posts nothing for it.
    w.cboPaymentCode->setCurrentText(QStringLiteral("OUTPATIENT"));
    lookup.Pick(QStringLiteral("000104B"), QStringLiteral("D'ANGELO"), QStringLiteral("LUCIA"));
    w.txtIDNum->setText(QStringLiteral("000104B"));
    boxes_.clear();
    EXPECT_FALSE(w.txtIDNum_Validate());
    EXPECT_EQ(lookup.calls.back(), std::make_pair(QStringLiteral("000104B"), 105));
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].prompt, "Patient's registration is not under a company account.");
    w.chkWithCard->setChecked(true);
    w.txtCardNo->setText(QStringLiteral("000101"));
    db::StatementLog log;
    w.cmdAccept_Click();
    EXPECT_EQ(boxes_.shown().back().prompt, "Please choose the company-account admission first.");
    EXPECT_TRUE(log.Texts().filter(QStringLiteral("spCash_Insert_CardTransaction")).isEmpty());

    // Nobody picked: refused without a message.
    lookup.Pick(QString(), QString(), QString());
    boxes_.clear();
    EXPECT_FALSE(w.txtIDNum_Validate());
    EXPECT_TRUE(boxes_.shown().empty());
}

}  // namespace
