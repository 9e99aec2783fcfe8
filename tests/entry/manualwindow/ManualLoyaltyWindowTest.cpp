// The loyalty programme through the manual window's Save (programme on): two cash receipts in
// a row, each offered its own points in the "Loyalty Card" dialog, the second's points never
// going to the first's card; a senior citizen's line asks for the ID, and an ID left empty
// ends the save with nothing written and the entry on the screen.

#include "../orsave/OrSaveFixture.h"
#include "../PrintedFolder.h"
#include "../ReceiptWindowTest.h"

#include "entry/dialogs/LoyaltyCards.h"
#include "entry/dialogs/frmLoyaltyCard.h"
#include "entry/manual/frmManualOREntry.h"
#include "platform/report/PrintSettings.h"
#include "platform/ui/MsgBox.h"
#include "support/ModalDriver.h"

#include "common/XPButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

class ManualLoyaltyWindow : public entrytest::WindowTest<frmManualOREntry, OrSaveTest> {
protected:
    void SetUp() override {
        OrSaveTest::SetUp();
        session::Session& s = session::Current();
        s.site.isLoyaltyCard = true;
        s.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR) + QStringLiteral("/reports/Reports_DEMO");
        s.DirectPrint = true;
        s.NextManualORNumber = 1;
        s.ManualORSuffix = QStringLiteral("M");
        entrytest::PrintIntoFolder(dir_);
    }
    void TearDown() override { entrytest::StopPrintingIntoFolder(); }

    // A typed line of 500.00 for ANA SANTOS (card holder 000102), earning its amount in points.
    static void Enter(frmManualOREntry& w, const char* discountCode) {
        w.txtPatientName->setText(QStringLiteral("SANTOS, ANA L."));
        w.txtIDNum->setText(QStringLiteral("000102B"));
        w.PatientHospnum = QStringLiteral("000102");
        entry::PaymentLine l;
        l.Reference = QStringLiteral("MISC-01");
        l.Code = QStringLiteral("MS");
        l.Description = QStringLiteral("MEDICAL CERTIFICATE");
        l.Amount = l.Net = rt::Currency::FromCents(50000);
        l.ItemID = QStringLiteral("MC");
        l.DrCr = QStringLiteral("D");
        l.IDNum = QStringLiteral("000102B");
        // Flagged for the patients' programme: it earns on its amount less its discount.
        l.ShareFlag = QStringLiteral("Y");
        if (*discountCode) {
            l.DiscCode = QString::fromLatin1(discountCode);
            l.MSS = QStringLiteral("CF-SENIOR CITIZEN");
            l.Percent = QStringLiteral("20");
            l.DiscAmount = rt::Currency::FromCents(10000);
            l.Net = rt::Currency::FromCents(40000);
        }
        w.PaymentLines().setLine(0, l);
        const QString net = *discountCode ? QStringLiteral("400.00") : QStringLiteral("500.00");
        w.txtCashAmount->setText(net);
        ASSERT_TRUE(w.txtCashAmount_Validate());
        w.txtTotalPayment->setText(net);
        w.txtCashTendered->setText(net);
    }

    static QString Balance(const char* card) {
        const loyalty::CardLookup l =
            loyalty::LoadPatientCardPoints(session::Current().Db, QString::fromLatin1(card), rt::Currency());
        return l.redeemable ? loyalty::PointsText(*l.redeemable) : QString();
    }
};

TEST_F(ManualLoyaltyWindow, EachReceiptInARowIsOfferedItsOwnPointsAndTheSecondNeverCreditsTheFirstsCard) {
    auto w = Open();
    ModalDriver windows;
    QStringList offered;
    // The first receipt's points go to card 000102; the second's dialog is refused.
    windows.On(QStringLiteral("frmLoyaltyCard"), [&offered](QWidget* d) {
        auto* card = static_cast<frmLoyaltyCard*>(d);
        offered << card->txtAmount->text();
        card->chkWithCard->setChecked(true);
        card->txtCardNo->setText(QStringLiteral("000102"));
        QTest::mouseClick(card->cmdAccept, Qt::LeftButton);
    });
    windows.On(QStringLiteral("frmLoyaltyCard"), [&offered](QWidget* d) {
        auto* card = static_cast<frmLoyaltyCard*>(d);
        offered << card->txtAmount->text();
        QTest::mouseClick(card->cmdReject, Qt::LeftButton);
    });
    ui::ScriptedBoxes boxes;

    Enter(*w, "");
    w->cmdSave_Click();
    ASSERT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00001M")}) << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select Kind + '|' + CardNumber + '|' + cast(Points as text) from billing..CardTransaction "
                                    "where RefNum = 'OR00001M'")),
              "E|000102|500.0");
    EXPECT_EQ(Balance("000102"), "500");
    EXPECT_EQ(w->LoyaltyCardNo, "");

    Enter(*w, "");
    w->cmdSave_Click();
    ASSERT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00002M")}) << boxes.prompts().join('\n').toStdString();
    // The dialog was shown again, and its refusal left the receipt without a card.
    EXPECT_EQ(windows.Seen().count(QStringLiteral("frmLoyaltyCard")), 2);
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(Rows(QStringLiteral("CardTransaction"), QStringLiteral("OR00002M")), 0);
    EXPECT_EQ(Balance("000102"), "500");
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join('\n').toStdString();
}

TEST_F(ManualLoyaltyWindow, ASeniorLineAsksForTheIDAndAnEmptyAnswerWritesNothing) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    Enter(*w, "CF");

    boxes.answerText(QString());
    w->cmdSave_Click();
    EXPECT_TRUE(w->LastSaved.isEmpty());
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Enter Senior Citizen ID:")});
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QStringLiteral("OR00001M")), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashSeniorCitizenID")), "0");
    // The entry stays.
    EXPECT_EQ(w->PaymentLines().line(0).DiscCode, "CF");
    EXPECT_EQ(w->txtRefNum->text(), "OR00001M");

    boxes.clear();
    boxes.answerText(QStringLiteral("SC-0042"));
    w->cmdSave_Click();
    ASSERT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00001M")}) << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + SeniorCitizenID from billing..tbCashSeniorCitizenID")),
              "OR00001M|SC-0042");
    // A receipt with a discount is offered no points.
    EXPECT_EQ(Rows(QStringLiteral("CardTransaction"), QStringLiteral("OR00001M")), 0);
}

}  // namespace
