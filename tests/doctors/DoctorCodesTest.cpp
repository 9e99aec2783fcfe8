// The doctors' bank codes and withholding rates: the list, its search and sorts, the edit
// with its checks (a bank code one doctor's only, a rate from 0 to 100), Cancel's question.

#include "doctors/frmBuildDV.h"

#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class DoctorCodesTest : public support::DemoDatabaseTest {
protected:
    QStringList Column(const frmBuildDV& w, int column) {
        QStringList texts;
        for (int i = 0; i < w.lvwList->topLevelItemCount(); ++i) texts << w.lvwList->topLevelItem(i)->text(column);
        return texts;
    }
    ui::ScriptedBoxes boxes_;
};

}  // namespace

TEST_F(DoctorCodesTest, ListSearchAndSorts) {
    frmBuildDV w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("DOCTOR CODE"));
    // By name: LIM, O'BRIEN, SANTIAGO, SANTOS, VILLANUEVA.
    EXPECT_EQ(Column(w, 1), (QStringList{"D003", "D002", "D005", "D001", "D004"}));
    EXPECT_EQ(w.lvwList->topLevelItem(1)->text(0), QStringLiteral("O'BRIEN, PATRICKLUNA"));
    w.optSort[0]->click();
    EXPECT_EQ(Column(w, 1), (QStringList{"D001", "D002", "D003", "D004", "D005"}));
    // A heading click sorts by its column and reverses at each click.
    w.lvwList->header()->sectionClicked(1);
    EXPECT_EQ(Column(w, 1).first(), QStringLiteral("D005"));
    w.lvwList->header()->sectionClicked(1);
    EXPECT_EQ(Column(w, 1).first(), QStringLiteral("D001"));
    QTest::keyClicks(w.txtSearch, QStringLiteral("sant"));
    ASSERT_TRUE(w.lvwList->currentItem());
    EXPECT_EQ(w.lvwList->currentItem()->text(1), QStringLiteral("D001"));  // SANTOS comes first by code
    QTest::keyClicks(w.txtSearch, QStringLiteral("xyz"));  // no match: the selection stays
    EXPECT_EQ(w.lvwList->currentItem()->text(1), QStringLiteral("D001"));  // SANTOS comes first by code
}

TEST_F(DoctorCodesTest, CodeChangedDuplicateRefusedRateWithDecimalsSaved) {
    frmBuildDV w;
    w.show();
    ASSERT_TRUE(w.SelectDoctor(QStringLiteral("D001")));
    w.tabAcct->setCurrentIndex(1);
    EXPECT_EQ(w.txtCode->text(), QStringLiteral("D001"));
    EXPECT_EQ(w.txtDescription->text(), QStringLiteral("SANTOS, RICARDO MERCADO"));
    EXPECT_EQ(w.txtDoctorCode->text(), QStringLiteral("BK-1001"));
    EXPECT_EQ(w.txtRate->text(), QStringLiteral("10"));
    EXPECT_FALSE(w.cmdOption[0]->isEnabled());
    EXPECT_FALSE(w.Changed());

    // Another doctor's bank code is refused, nothing stored.
    w.txtDoctorCode->clear();
    QTest::keyClicks(w.txtDoctorCode, QStringLiteral("bk-1002"));
    EXPECT_EQ(w.txtDoctorCode->text(), QStringLiteral("BK-1002"));
    EXPECT_TRUE(w.Changed());
    w.cmdOpt0->click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_TRUE(boxes_.shown()[0].prompt.contains(QStringLiteral("Bank code BK-1002 is already doctor D002's.")));
    EXPECT_EQ(Scalar(QStringLiteral("select DoctorCode from build_file..tbCoDoctor where DoctorID = 'D001'")),
              QStringLiteral("BK-1001"));
    // A rate above 100 is refused; letters cannot be typed.
    w.txtRate->setText(QStringLiteral("150"));
    w.cmdOpt0->click();
    EXPECT_EQ(boxes_.shown().back().prompt, QStringLiteral("The withholding rate must be a number from 0 to 100."));
    w.txtRate->clear();
    QTest::keyClicks(w.txtRate, QStringLiteral("1a2.5"));
    EXPECT_EQ(w.txtRate->text(), QStringLiteral("12.5"));
    w.txtDoctorCode->setText(QStringLiteral("BK-9001"));
    w.cmdOpt0->click();
    EXPECT_EQ(boxes_.shown().back().prompt, QStringLiteral("Code updated."));
    EXPECT_EQ(w.tabAcct->currentIndex(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select DoctorCode from build_file..tbCoDoctor where DoctorID = 'D001'")),
              QStringLiteral("BK-9001"));
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select WRate from build_file..tbCoDoctor where DoctorID = 'D001'")).toDouble(), 12.5);
    // Read back in the list and the Edit tab.
    ASSERT_TRUE(w.SelectDoctor(QStringLiteral("D001")));
    EXPECT_EQ(w.lvwList->currentItem()->text(3), QStringLiteral("12.5"));
    w.tabAcct->setCurrentIndex(1);
    EXPECT_EQ(w.txtRate->text(), QStringLiteral("12.5"));
    // A rate of 100 and an empty code are allowed.
    w.txtRate->setText(QStringLiteral("100"));
    w.txtDoctorCode->clear();
    w.cmdOpt0->click();
    EXPECT_EQ(boxes_.shown().back().prompt, QStringLiteral("Code updated."));
    EXPECT_EQ(Scalar(QStringLiteral("select isnull(DoctorCode, '') from build_file..tbCoDoctor where DoctorID = 'D001'")),
              QString());
}

TEST_F(DoctorCodesTest, CancelAsksAfterAChangeAndSaveNeedsADoctor) {
    frmBuildDV w;
    w.show();
    w.lvwList->setCurrentItem(nullptr);
    w.tabAcct->setCurrentIndex(1);
    EXPECT_TRUE(w.txtCode->text().isEmpty());
    EXPECT_FALSE(w.cmdOpt0->isEnabled());
    w.Save();  // reached only from code: refused all the same
    w.tabAcct->setCurrentIndex(0);

    ASSERT_TRUE(w.SelectDoctor(QStringLiteral("D003")));
    w.tabAcct->setCurrentIndex(1);
    w.cmdOpt1->click();  // nothing changed: no question
    EXPECT_EQ(w.tabAcct->currentIndex(), 0);
    const std::size_t before = boxes_.shown().size();
    ASSERT_TRUE(w.SelectDoctor(QStringLiteral("D003")));
    w.tabAcct->setCurrentIndex(1);
    QTest::keyClicks(w.txtDoctorCode, QStringLiteral("X"));
    boxes_.answer(ui::vbNo);
    w.cmdOpt1->click();
    ASSERT_EQ(boxes_.shown().size(), before + 1);
    EXPECT_EQ(boxes_.shown().back().prompt, QStringLiteral("Changes will be ignored! Do you wish to Cancel?"));
    EXPECT_EQ(w.tabAcct->currentIndex(), 1);
    boxes_.answer(ui::vbYes);
    w.cmdOpt1->click();
    EXPECT_EQ(w.tabAcct->currentIndex(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select DoctorCode from build_file..tbCoDoctor where DoctorID = 'D003'")),
              QStringLiteral("BK-1003"));
}
