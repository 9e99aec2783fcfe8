// The receipt inquiry: the list query with its three values, the receipts found, and the
// lines of the one chosen.

#include "CorrectionsFixture.h"

#include "corrections/ReceiptInquiry.h"
#include "corrections/frmReceiptInquiry.h"

#include "platform/db/StatementLog.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

class ReceiptInquiryTest : public CorrectionsTest {
protected:
    QStringList Listed(const frmReceiptInquiry& w) const {
        QStringList out;
        for (int i = 0; i < w.lvwIssued->topLevelItemCount(); ++i) out << w.lvwIssued->topLevelItem(i)->text(0);
        return out;
    }
};

TEST_F(ReceiptInquiryTest, TheSearchListsTheDaysReceiptsOrAlsoEarlierOnes) {
    frmReceiptInquiry w;
    w.show();
    const QString today = DemoDayText();
    db::StatementLog log;
    w.txtSearch->setFocus();
    QTest::keyClicks(w.txtSearch, QStringLiteral("or9000"));
    QTest::keyClick(w.txtSearch, Qt::Key_Return);
    EXPECT_EQ(log.Texts(), QStringList{QStringLiteral("BILLING..spCash_InquiryList '") + today + QStringLiteral("','OR9000','0'")});
    EXPECT_EQ(Listed(w), (QStringList{QStringLiteral("OR900003A"), QStringLiteral("OR900004A"), QStringLiteral("OR900005A"),
                                      QStringLiteral("OR900006A"), QStringLiteral("OR900007A"), QStringLiteral("OR900008A")}));
    ASSERT_GE(w.lvwIssued->topLevelItemCount(), 1);
    EXPECT_EQ(w.lvwIssued->topLevelItem(0)->text(1), QStringLiteral("VILLANUEVA, JOSE R."));
    EXPECT_EQ(w.lvwIssued->topLevelItem(0)->text(2), today);
    EXPECT_EQ(w.lvwIssued->topLevelItem(0)->text(3), QStringLiteral("ISSUED"));
    EXPECT_EQ(w.lvwIssued->topLevelItem(0)->text(4), QStringLiteral("DELA CRUZ, MARIA"));

    // With earlier dates: the January receipts follow, the cancelled one says so; a payor's
    // name finds its receipts too; an empty text lists every receipt of the day.
    w.chkPast->setChecked(true);
    log.Clear();
    w.cmdSearch_Click();
    EXPECT_EQ(log.Texts().value(0), QStringLiteral("BILLING..spCash_InquiryList '") + today + QStringLiteral("','OR9000','1'"));
    EXPECT_TRUE(Listed(w).contains(QStringLiteral("OR900001A")));
    const auto cancelled = w.lvwIssued->findItems(QStringLiteral("OR900002A"), Qt::MatchExactly);
    ASSERT_EQ(cancelled.size(), 1);
    EXPECT_EQ(cancelled[0]->text(3), QStringLiteral("CANCELLED"));
    w.txtSearch->setText(QStringLiteral("SANTOS"));
    w.cmdSearch_Click();
    EXPECT_TRUE(Listed(w).contains(QStringLiteral("OR900004A")));
    EXPECT_FALSE(Listed(w).contains(QStringLiteral("OR900003A")));
    w.txtSearch->clear();
    w.chkPast->setChecked(false);
    w.cmdSearch_Click();
    EXPECT_TRUE(Listed(w).contains(QStringLiteral("CC000001")));
    EXPECT_FALSE(Listed(w).contains(QStringLiteral("OR900001A")));
}

// "%" and "_" typed into the search are those characters: "%" used to list every receipt of
// the day and "OR90000_A" the receipts OR900003A to OR900008A.
TEST_F(ReceiptInquiryTest, WildcardCharactersAreSearchedAsTheyAreTyped) {
    frmReceiptInquiry w;
    w.show();
    for (const char* typed : {"%", "OR90000_A", "_", "OR%"}) {
        w.txtSearch->setText(QString::fromLatin1(typed));
        w.cmdSearch_Click();
        EXPECT_EQ(Listed(w), QStringList()) << typed;
    }
    // A payor whose name holds them is found by them.
    session::Current().Db.Execute(
        QStringLiteral("update billing..tbCashORMaster set PaymentFrom = 'REYES_100% INC.' where RefNum = 'OR900005A'"));
    w.txtSearch->setText(QStringLiteral("S_100%"));
    w.cmdSearch_Click();
    EXPECT_EQ(Listed(w), QStringList{QStringLiteral("OR900005A")});
    w.txtSearch->setText(QStringLiteral("OR900003"));
    w.cmdSearch_Click();
    EXPECT_EQ(Listed(w), QStringList{QStringLiteral("OR900003A")});
}

TEST_F(ReceiptInquiryTest, TheChosenReceiptShowsItsLines) {
    SaveAssessmentOR();
    frmReceiptInquiry w;
    w.show();
    w.txtSearch->setText(QStringLiteral("OR000001A"));
    w.cmdSearch_Click();
    ASSERT_EQ(w.lvwIssued->topLevelItemCount(), 1);
    // Without a selection nothing changes.
    w.ShowReceiptDetails();
    EXPECT_EQ(w.fraReceiptDetails->title(), QStringLiteral("Receipt Details"));
    w.lvwIssued->setCurrentItem(w.lvwIssued->topLevelItem(0));
    w.lvwIssued->setFocus();
    db::StatementLog log;
    QTest::keyClick(w.lvwIssued, Qt::Key_Return);
    EXPECT_EQ(log.Texts(), QStringList{QStringLiteral("BILLING..spCash_InquiryDetail 'OR000001A'")});
    EXPECT_EQ(w.fraReceiptDetails->title(), QStringLiteral("Receipt Details: OR000001A"));
    ASSERT_EQ(w.lvwDetails->topLevelItemCount(), 1);
    EXPECT_EQ(w.lvwDetails->topLevelItem(0)->text(0), QStringLiteral("LB"));
    EXPECT_EQ(w.lvwDetails->topLevelItem(0)->text(1), QStringLiteral("LABORATORY"));
    EXPECT_EQ(w.lvwDetails->topLevelItem(0)->text(2), QStringLiteral("1,250.50"));
}

}  // namespace
