// Loyalty points through the OR window by the cashier's keys, the programme on: a patient's
// card paying part of an assessment (the points taken off the card, the money part earning),
// and an admission's bill earning once, on what its receipt pays.

#include "OrWindowKeys.h"
#include "OrWindowSaveFixture.h"

#include "common/XPButton.h"
#include "entry/common/save/ReceiptInvariants.h"
#include "entry/dialogs/LoyaltyCards.h"
#include "entry/dialogs/frmLoyaltyCard.h"
#include "entry/dialogs/frmLoyaltyCardRedeem.h"
#include "entry/dialogs/frmPatientsAccount.h"
#include "entry/dialogs/frmReceiptsInfo.h"
#include "entry/or/frmDataEntry.h"
#include "platform/ui/MsgBox.h"
#include "support/AccessKeys.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

namespace {

class LoyaltyByKeys : public OrWindowSaveTest, protected OrWindowKeys {
protected:
    void SetUp() override {
        OrWindowSaveTest::SetUp();
        demo_.BindSearchComponents();
        session::Current().site.isLoyaltyCard = true;
    }

    static double Points(const char* card) {
        return Scalar(QStringLiteral("select isnull(sum(Points), 0) from billing..CardTransaction where CardNumber = '%1'")
                          .arg(QLatin1String(card)))
            .toDouble();
    }
};

}  // namespace

// Assessment AS0000013 (1,930.50) in CASH TRANS, Next, then "VR" with card 000106 (120.75
// points) in the redemption dialog by keys (Space, 000106, Tab, Alt+A), Enter through the
// redemption line's boxes, the account code's pick list taken with Enter (account 7); the cash
// beyond the points (1,930.50 - 120.75 = 1,809.75) tendered, F2. The line keeps its code "VR"
// and reads the points with their centavos, so the save takes the 120.75 off the card, and what
// the money part pays, 1,809.75, is earned: the card holds 120.75 - 120.75 + 1,809.75 = 1,809.75.
// (The account code emptied the line's code and made the particulars "BN "; the card kept its
// 120.75, earned 1,930.50 on top and read 2,051.25; the particulars read "... (VR): 121".)
TEST_F(LoyaltyByKeys, PointsRedeemedOnAnAssessmentComeOffTheCard) {
    ASSERT_EQ(Points("000106"), 120.75);
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    windows.On(QStringLiteral("frmReceiptsInfo"), [](QWidget* d) {
        QTest::mouseClick(static_cast<frmReceiptsInfo*>(d)->cmdAccept, Qt::LeftButton);
    });
    QString available;
    windows.On(QStringLiteral("frmLoyaltyCardRedeem"), [&available](QWidget* d) {
        auto& r = static_cast<frmLoyaltyCardRedeem&>(*d);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // With Loyalty Card
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("000106"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        available = r.txtPoints->text() + u'|' + r.txtAmount->text();
        QTest::keyClick(&r, Qt::Key_A, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    });
    windows.On(QStringLiteral("frmSearch"), [](QWidget*) {
        // The account codes' pick list: Enter takes the code it offers.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    auto w = Open();
    Key(*w, "cboPaymentCode");
    ASSERT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS");
    Key(*w, "txtAccountNum");
    Key(*w, "txtPatientName", QStringLiteral("AS0000013"));
    ASSERT_EQ(w->txtTotalAmount->text(), "1,930.50") << boxes.prompts().join('|').toStdString();
    // The assessment loaded from the payor: on to its particulars.
    for (const char* box : {"txtParticulars", "txtAccountCode", "optNone", "cmdNext"})
        Key(*w, box);

    Key(*w, "txtChargeSlip", QStringLiteral("VR"));
    EXPECT_EQ(available, "120.75|120.75");
    for (const char* box : {"txtParticulars", "txtItemCode", "txtAccountCode", "optNone", "cboClass"}) Key(*w, box);
    ASSERT_EQ(FocusName().toStdString(), "cmdNext");
    EXPECT_EQ(w->txtTransCode->text(), "VR");
    EXPECT_EQ(w->txtParticulars->text(), "REDEEMED POINTS (VR): 120.75");
    const entry::PaymentLine redeemed = w->PaymentLines().line(1);
    EXPECT_EQ(redeemed.Reference, "VR");
    EXPECT_EQ(redeemed.Code, "VR");
    EXPECT_EQ(redeemed.RefNo, "7");
    EXPECT_EQ(redeemed.Amount, rt::Currency::FromCents(-12075));
    EXPECT_EQ(w->txtTotalAmount->text(), "1,809.75");

    Key(*w, "cmdNext");
    Key(*w, "txtChargeSlip");
    Key(*w, "txtCashAmount");
    ASSERT_EQ(FocusName().toStdString(), "txtCashTendered");
    w->txtCashTendered->selectAll();
    QTest::keyClicks(w->txtCashTendered, QStringLiteral("2000"));
    QTest::keyClick(w->txtCashTendered, Qt::Key_F2);
    QApplication::processEvents();

    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('|').toStdString();
    // No card offered: the receipt's card is the one the points came from.
    EXPECT_FALSE(windows.Seen().contains(QStringLiteral("frmLoyaltyCard")));
    EXPECT_EQ(Column(QStringLiteral("select Reference + '|' + TransCode + '|' + convert(varchar(20), NetAmount) "
                                    "from billing..tbCashChargeSlips where RefNum = 'OR000001A' order by NetAmount"))
                  .toStdString(),
              "VR|VR|-120.75,AS0000013||1930.5");
    EXPECT_EQ(Scalar(QStringLiteral("select Description from billing..tbCashChargeSlips where RefNum = 'OR000001A' "
                                    "and Reference = 'VR'"))
                  .toStdString(),
              "REDEEMED POINTS (VR): 120.75");
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) + '|' + convert(varchar(20), CashAmount) + '|' + "
                                    "convert(varchar(20), ChangeAmount) from billing..tbCashORMaster where RefNum = "
                                    "'OR000001A'")).toStdString(),
              "1809.75|1809.75|190.25");
    EXPECT_EQ(Column(QStringLiteral("select Kind + '|' + convert(varchar(20), Points) from billing..CardTransaction "
                                    "where RefNum = 'OR000001A' order by Points")).toStdString(),
              "R|-120.75,E|1809.75");
    EXPECT_DOUBLE_EQ(Points("000106"), 1809.75);
    EXPECT_EQ(entry::CheckReceiptInvariants(session::Current().Db, QStringLiteral("OR000001A")), QStringList{});
}

// Admission 24001 (card 000101 holding 2,000.00) pays its bill by keys in INPATIENT-BILL: OR000001A
// 1,000.00 of the hospital bill (1,701.25 owed: not settled, no points), OR000002A the rest,
// 701.25, settling it: the card dialog offers 701.25, what the receipt pays (it offered the
// bill's whole 7,701.25), accepted by keys onto 000101; OR000003A the doctors' fees, 8,000.00
// (5,000.00 and 4,000.00 less 1,000.00 credited): no card offered, no points (it offered 7,701.25 again and wrote a second row). The card:
// 2,000.00 + 701.25 = 2,701.25 (it read 2,000.00 + 7,701.25 + 7,701.25 = 17,402.50). The account
// code leaves the line's "HOSPITAL BILL" particulars, so the receipt is in payment of the hospital
// bill, not of "BN". The demo's fee receipts of 24001 are cancelled first: its fees are owed.
TEST_F(LoyaltyByKeys, AnAdmissionEarnsOnceOnWhatItsBillReceiptPays) {
    support::DemoDatabase::CancelAdmissionFeeReceipts();
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    windows.On(QStringLiteral("frmPF"), [](QWidget* d) {
        QTest::mouseClick(d->findChild<QPushButton*>("cmdAccept"), Qt::LeftButton);
    });
    QStringList offered;
    auto acceptCard = [&offered](QWidget* d) {
        auto& card = static_cast<frmLoyaltyCard&>(*d);
        offered << card.txtAmount->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // With Loyalty Card
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("000101"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(&card, Qt::Key_A, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    };
    // Accepted wherever it is shown (it was shown twice).
    windows.On(QStringLiteral("frmLoyaltyCard"), acceptCard);
    windows.On(QStringLiteral("frmLoyaltyCard"), acceptCard);
    auto w = Open();

    // The bill's line: "HB", Enter through its boxes, the amount typed when one is given.
    auto payBill = [&](const QString& slip, const QString& amount, const QString& tendered) {
        // Each receipt's account picker and receipt details, as they come.
        windows.On(QStringLiteral("frmPatientsAccount"), [](QWidget* d) {
            QTest::mouseClick(static_cast<frmPatientsAccount*>(d)->cmdSelect, Qt::LeftButton);
        });
        windows.On(QStringLiteral("frmReceiptsInfo"), [](QWidget* d) {
            QTest::mouseClick(static_cast<frmReceiptsInfo*>(d)->cmdAccept, Qt::LeftButton);
        });
        // Each receipt, the first too, starts in the payment code.
        ASSERT_NO_FATAL_FAILURE(KeyInpatientSlip(*w, QStringLiteral("24001"), slip));
        if (slip == QLatin1String("HB")) {
            Key(*w, "txtParticulars");
            Key(*w, "txtAccountCode");
            EXPECT_EQ(w->txtParticulars->text(), "HOSPITAL BILL ");
            Key(*w, "txtGrossAmount", amount);
            Key(*w, "cmdNext");
            Key(*w, "txtChargeSlip");
        }
        Key(*w, "txtCashAmount");
        w->txtCashTendered->selectAll();
        QTest::keyClicks(w->txtCashTendered, tendered);
        QTest::keyClick(w->txtCashTendered, Qt::Key_F2);
        QApplication::processEvents();
        // The change box closed leaves the window to be activated again.
        EXPECT_TRUE(support::BackTo(*w));
    };
    payBill(QStringLiteral("HB"), QStringLiteral("1000"), QStringLiteral("1000"));
    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('|').toStdString();
    EXPECT_TRUE(offered.isEmpty());
    payBill(QStringLiteral("HB"), QString(), QStringLiteral("701.25"));
    ASSERT_EQ(saver_.LastSaved(), "OR000002A") << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(offered.join('|').toStdString(), "701.25");
    EXPECT_EQ(Scalar(QStringLiteral("select PaymentFor from billing..tbCashORMaster where RefNum = 'OR000002A'")).toStdString(),
              "HOSPITAL BILL ");
    // The receipt printed at its save says so too.
    QStringList printed = QDir(printFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed);
    ASSERT_FALSE(printed.isEmpty());
    const QString paper = FlatPdfText(printFolder_ + u'/' + printed.last());
    EXPECT_TRUE(paper.contains(QStringLiteral("In payment of: HOSPITAL BILL"))) << paper.toStdString();
    EXPECT_FALSE(paper.contains(QStringLiteral("BN"))) << paper.toStdString();
    payBill(QStringLiteral("MD"), QString(), QStringLiteral("8000"));
    ASSERT_EQ(saver_.LastSaved(), "OR000003A") << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(offered.join('|').toStdString(), "701.25");
    EXPECT_EQ(windows.Seen().count(QStringLiteral("frmLoyaltyCard")), 1);

    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + IDNum + '|' + convert(varchar(20), Points) from "
                                    "billing..CardTransaction where CardNumber = '000101' and Kind = 'E'")).toStdString(),
              "OR000002A|24001|701.25");
    EXPECT_DOUBLE_EQ(Points("000101"), 2701.25);
    EXPECT_EQ(entry::CheckReceiptInvariants(session::Current().Db, QStringLiteral("OR00000_A")), QStringList{});
}
