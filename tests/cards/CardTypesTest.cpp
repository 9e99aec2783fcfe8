// The credit-card types: the list as loaded, a type edited keeping its exemption and saved
// under its ID as stored, a new type numbered by the save procedure, and the names refused.

#include "CardsFixture.h"

#include "cards/CardCommands.h"
#include "cards/frmCard.h"
#include "cards/RecordsetGrid.h"
#include "common/XPButton.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

using CardTypes = CardsTest;

// SQLType works on one character at a time and leaves digits and blanks as they are. Turning the
// apostrophe into a backquote keeps a typed name from ending the quoted SQL text early.
TEST(CardTypeKeys, LettersGoUpAndAnApostropheBecomesABackquote) {
    const std::pair<char, char> cases[] = {{'v', 'V'}, {'z', 'Z'}, {'A', 'A'}, {'\'', '`'}, {'1', '1'}, {' ', ' '}};
    for (const auto& [typed, kept] : cases) EXPECT_EQ(cards::SQLType(QLatin1Char(typed)), QLatin1Char(kept)) << typed;
    // An ID of NEW goes out as a bare 0, while a stored ID is quoted, so 01 keeps its leading
    // zero. The two calls use opposite flag pairs, so swapped flags would fail here.
    EXPECT_EQ(cards::SaveCardCommand(QStringLiteral("NEW"), QStringLiteral("VISA"), true, false),
              "Billing..sp_Billing_SaveCard 0, 'VISA','1','0'");
    EXPECT_EQ(cards::SaveCardCommand(QStringLiteral("01"), QStringLiteral("VISA"), false, true),
              "Billing..sp_Billing_SaveCard '01', 'VISA','0','1'");
}

// The first row is already loaded when the window opens, so its fields are checked before any
// click.
TEST_F(CardTypes, AnEditKeepsTheExemptionOfTheClickedTypeAndItsStoredID) {
    frmCard w;
    ASSERT_EQ(w.grdCard->rowCount(), 5);
    EXPECT_EQ(cards::CellText(w.grdCard, 0, 2), "VISA");
    EXPECT_EQ(cards::CellText(w.grdCard, 0, 4), "True");
    EXPECT_EQ(w.txtCardID->text(), "01");
    EXPECT_TRUE(w.chkVat->isChecked());
    EXPECT_FALSE(w.txtCardName->isEnabled());
    EXPECT_TRUE(w.cmdAdd->isEnabled());
    EXPECT_FALSE(w.cmdSave->isEnabled());

    // The inactive, not exempt AMEX row, then VISA again: each brings its own flag.
    w.grdCard_Click(2);
    EXPECT_EQ(w.txtCardName->text(), "AMERICAN EXPRESS");
    EXPECT_TRUE(w.optInActive->isChecked());
    EXPECT_FALSE(w.chkVat->isChecked());
    // Coming back from AMEX shows that the click sets the box both ways: cleared by row 2, ticked
    // again by row 0.
    w.grdCard_Click(0);
    EXPECT_TRUE(w.optActive->isChecked());
    EXPECT_TRUE(w.chkVat->isChecked());
    EXPECT_TRUE(w.cmdEdit->isEnabled());

    w.cmdEdit_Click();
    db::StatementLog log;
    w.cmdSave_Click();
    EXPECT_TRUE(boxes_.shown().empty()) << Prompts(boxes_).join('\n').toStdString();
    // The whole list is compared, so a second save statement would fail too. The last '1' is the
    // exemption, which the edit never touched.
    EXPECT_EQ(log.Texts().filter(QStringLiteral("sp_Billing_SaveCard")),
              QStringList{QStringLiteral("Billing..sp_Billing_SaveCard '01', 'VISA','1','1'")});
    // Scalar gives back one value, so the three columns are joined into one text; the casts make +
    // join the flags instead of adding them.
    EXPECT_EQ(Scalar(QStringLiteral("select Card + '|' + cast(Status as varchar(1)) + '|' + cast(WTaxExempt as varchar(1)) "
                                    "from build_file..tbCoCard where CardID = '01'")),
              "VISA|1|1");
    // Still five rows: the save changed row 01 and added none.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from build_file..tbCoCard")), "5");
    EXPECT_EQ(w.txtCardID->text(), "NEW");
    EXPECT_TRUE(w.cmdAdd->isEnabled());
}

TEST_F(CardTypes, ANewTypeIsNumberedAndEmptyOrTakenNamesAreRefused) {
    frmCard w;
    w.cmdAdd_Click();
    EXPECT_EQ(w.txtCardID->text(), "NEW");
    EXPECT_TRUE(w.txtCardName->isEnabled());

    db::StatementLog log;
    w.cmdSave_Click();
    EXPECT_EQ(boxes_.shown().back().prompt, "Please enter the card name.");
    // setText sends no key events, so the capitals and the dropped blank in the message below come
    // from the save, not from typing.
    w.txtCardName->setText(QStringLiteral("visa "));  // as pasted
    w.cmdSave_Click();
    EXPECT_EQ(boxes_.shown().back().prompt, "Card name 'VISA' is already on file.");
    EXPECT_TRUE(log.Texts().filter(QStringLiteral("sp_Billing_SaveCard")).isEmpty());

    // Typed: the apostrophe becomes a backquote.
    w.txtCardName->clear();
    w.txtCardName->setFocus();
    QTest::keyClicks(w.txtCardName, QStringLiteral("diner's"));
    EXPECT_EQ(w.txtCardName->text(), "DINER`S");
    w.chkVat->setChecked(true);
    boxes_.clear();
    w.cmdSave_Click();
    EXPECT_TRUE(boxes_.shown().empty()) << Prompts(boxes_).join('\n').toStdString();
    // The log was opened before the two refused saves, so this one statement is all that three
    // presses of Save sent.
    EXPECT_EQ(log.Texts().filter(QStringLiteral("sp_Billing_SaveCard")),
              QStringList{QStringLiteral("Billing..sp_Billing_SaveCard 0, 'DINER`S','1','1'")});
    // The statement carried only 0; the procedure gave the number that follows the five types on
    // file.
    EXPECT_EQ(Scalar(QStringLiteral("select CardID from build_file..tbCoCard where Card = 'DINER`S'")), "06");
    EXPECT_EQ(w.grdCard->rowCount(), 6);
}

}  // namespace
