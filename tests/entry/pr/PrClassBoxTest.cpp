// The temporary-receipt window's discount-class box on the demo database: the senior class on a
// slip of a fee, a procedure and a supply; the blank entry with and without a percent; Enter
// opening the percent; Edit Line and the cleared line choosing the entry again; the discount
// check refusing after a click.

#include "entry/amounts/EntryAmounts.h"
#include "entry/pr/frmTemporaryReceipt.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "../DemoReceiptSession.h"
#include "../ReceiptWindowTest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QTest>

using rt::Currency;

namespace {

Currency ClassAmt(const char* text) { return entry::ParseAmount(QString::fromLatin1(text)); }

const QString kSenior = QStringLiteral("CF-SENIOR CITIZEN (CF)");
const QString kSd = QStringLiteral("SD-SENIOR CITIZEN DISCOUNT");

class PrClassBoxTest : public entrytest::PrWindowTest {
protected:
    void SetUp() override {
        entrytest::PrWindowTest::SetUp();
        auto& s = session::Current();
        SetDemoPrSession(s);
        // The senior class's rates: 25 % of procedures, 10 % of supplies.
        s.Db.Execute(QStringLiteral("insert into billing..tbMSSClassification (Type, Procedures2, Supplies2) "
                                    "values ('CF-SENIOR CITIZEN (CF)', 0.25, 0.10)"));
    }

    static void Choose(frmTemporaryReceipt& w, const QString& classText) {
        const int index = classText.isEmpty() ? 0 : w.cboClass->findText(classText);
        ASSERT_GE(index, 0) << classText.toStdString();
        w.cboClass->setCurrentIndex(index);  // chosen as the cashier chooses it: the click runs
    }

    static entry::ItemLine Item(const char* dept, const char* gross, const char* slipDiscount, const char* location,
                                const char* procedure) {
        entry::ItemLine i;
        i.SlipMark = QStringLiteral("*");
        i.SlipReference = QStringLiteral("CS0000777");
        i.DeptCode = QString::fromLatin1(dept);
        i.ItemCode = QStringLiteral("X");
        i.Quantity = 1;
        i.UnitCost = i.GrossAmount = ClassAmt(gross);
        i.LoaderDiscount = ClassAmt(slipDiscount);
        i.LocationID = QString::fromLatin1(location);
        i.QFSProc = QString::fromLatin1(procedure);
        return i;
    }

    // A loaded slip of 1,100.00: a doctor's fee of 500.00 (its slip discount 100.00), a
    // procedure of 400.00 and a supply of 200.00 from the stock room.
    static void LoadSlip(frmTemporaryReceipt& w) {
        entry::PaymentLine l;
        l.SlipMark = QStringLiteral("*");
        l.Reference = QStringLiteral("CS0000777");
        l.Code = QStringLiteral("PY");
        l.Amount = l.Net = ClassAmt("1100");
        w.PaymentLines().setLine(0, l);
        const entry::ItemLine items[] = {Item("MD", "500", "100", "", ""), Item("LB", "400", "0", "", "Y"),
                                         Item("LB", "200", "0", "CS01", "Y")};
        for (int r = 0; r < 3; ++r) {
            if (r > 0) w.ItemLines().appendLine();
            w.ItemLines().setLine(r, items[r]);
        }
        w.txtChargeSlip->setText(l.Reference);
        w.ShowFigures();
    }

    static QString ItemDiscount(frmTemporaryReceipt& w, int row) {
        return entry::DisplayAmount(w.ItemLines().line(row).ItemDiscount);
    }
};

}  // namespace

TEST_F(PrClassBoxTest, TheSeniorClassOnASlipTakesTheClassRatesPerItemAndEditLineWritesThemAgain) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    LoadSlip(*w);
    Choose(*w, kSenior);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join('|').toStdString();
    // No class rate on the fee, 25 % of the procedure, 10 % of the supply.
    EXPECT_EQ(ItemDiscount(*w, 0), "0.00");
    EXPECT_EQ(ItemDiscount(*w, 1), "100.00");
    EXPECT_EQ(ItemDiscount(*w, 2), "20.00");
    const entry::PaymentLine& line = w->PaymentLines().line(0);
    EXPECT_EQ(line.DiscCode, "CF");
    EXPECT_EQ(line.MSS, kSenior);
    EXPECT_EQ(line.Percent, "20");
    EXPECT_EQ(line.DiscAmount, ClassAmt("120"));
    EXPECT_EQ(line.Net, ClassAmt("980"));
    EXPECT_EQ(w->txtPercent->text(), "20");
    EXPECT_EQ(w->txtTotalDiscount->text(), "120.00");
    EXPECT_TRUE(w->txtTotalDiscount->isEnabled());
    EXPECT_EQ(w->txtTotalAmount->text(), "980.00");

    // The percent then taken gives the senior rule: the fee its slip discount, the others none.
    ASSERT_TRUE(w->txtPercent_Validate());
    EXPECT_EQ(ItemDiscount(*w, 0), "100.00");
    EXPECT_EQ(ItemDiscount(*w, 1), "0.00");
    EXPECT_EQ(ItemDiscount(*w, 2), "0.00");
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, ClassAmt("100"));

    // On to the next line: the cleared fields choose the blank entry without touching the slip's
    // line; the discount box closes.
    ASSERT_TRUE(w->cmdNext_Click());
    EXPECT_EQ(w->cboClass->currentIndex(), 0);
    EXPECT_FALSE(w->txtTotalDiscount->isEnabled());
    EXPECT_EQ(w->PaymentLines().line(0).MSS, kSenior);
    EXPECT_EQ(w->PaymentLines().line(0).DiscCode, "CF");

    // Edit Line on the slip's line chooses its class again: the class's rates are written anew.
    w->grdSlips->setCurrentIndex(w->PaymentLines().index(0, 1));
    w->cmdEdit_Click();
    EXPECT_EQ(w->cboClass->currentText(), kSenior);
    EXPECT_TRUE(w->txtTotalDiscount->isEnabled());
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, ClassAmt("120"));
    EXPECT_EQ(ItemDiscount(*w, 1), "100.00");
    EXPECT_EQ(w->txtTotalDiscount->text(), "120.00");
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join('|').toStdString();
}

TEST_F(PrClassBoxTest, TheBlankEntryTakesThePercentOnlyWhenItIsANumberAndEnterOpensThePercent) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    entry::PaymentLine l;
    l.Reference = QStringLiteral("HB");
    l.Amount = l.Net = ClassAmt("1000");
    w->PaymentLines().setLine(0, l);
    w->ShowFigures();

    // A class with Enter: its whole percent of the typed line; the percent and discount open.
    w->txtPercent->setText(QStringLiteral("10"));
    ASSERT_TRUE(w->txtPercent_Validate());
    w->cboClass->setCurrentIndex(w->cboClass->findText(kSd));
    w->txtPercent->setEnabled(false);
    w->cboClass_Enter();
    EXPECT_TRUE(w->txtPercent->isEnabled());
    EXPECT_TRUE(w->txtTotalDiscount->isEnabled());
    EXPECT_EQ(w->PaymentLines().line(0).DiscCode, "SD");

    // The blank entry with a percent of 15: 15 % of the amount, the class cleared, the boxes
    // closed.
    w->txtPercent->setText(QStringLiteral("15"));
    {
        const QSignalBlocker quiet(w->cboClass);
        w->cboClass->setCurrentIndex(0);
    }
    w->cboClass_Enter();
    const entry::PaymentLine& line = w->PaymentLines().line(0);
    EXPECT_EQ(line.DiscCode, "");
    EXPECT_EQ(line.MSS, "");
    EXPECT_EQ(line.DiscAmount, ClassAmt("150"));
    EXPECT_EQ(w->txtTotalDiscount->text(), "150.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "850.00");
    EXPECT_FALSE(w->txtPercent->isEnabled());
    EXPECT_FALSE(w->txtTotalDiscount->isEnabled());

    // With no number in the percent nothing is computed: the line keeps its discount.
    w->txtPercent->setText(QStringLiteral("X"));
    w->cboClass_Click();
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, ClassAmt("150"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join('|').toStdString();
}

TEST_F(PrClassBoxTest, TheDiscountCheckAfterAClickRefusesADiscountThatIsNoNumberAndTheClassStays) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    entry::PaymentLine l;
    l.Reference = QStringLiteral("HB");
    l.Amount = l.Net = ClassAmt("1000");
    w->PaymentLines().setLine(0, l);
    w->ShowFigures();
    Choose(*w, kSd);
    w->txtTotalDiscount->setText(QStringLiteral("ABC"));
    w->txtPercent->clear();
    Choose(*w, QString());
    EXPECT_EQ(boxes.prompts(), QStringList{"Invalid entry for discount. Please check your entry."});
    EXPECT_EQ(w->cboClass->currentIndex(), 0);
    EXPECT_EQ(w->PaymentLines().line(0).MSS, "");
}

TEST_F(PrClassBoxTest, SteppingBackOntoALineWithAClassKeepsItsClass) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    entry::PaymentLine first;
    first.Reference = QStringLiteral("HB1");
    first.Amount = first.Net = ClassAmt("1000");
    w->PaymentLines().setLine(0, first);
    ASSERT_TRUE(w->cmdNext_Click());
    entry::PaymentLine second = first;
    second.Reference = QStringLiteral("HB2");
    second.Amount = second.Net = ClassAmt("500");
    w->PaymentLines().setLine(1, second);
    w->txtPercent->setText(QStringLiteral("10"));
    ASSERT_TRUE(w->txtPercent_Validate());
    Choose(*w, kSd);
    const entry::PaymentLine chosen = w->PaymentLines().line(1);
    ASSERT_EQ(chosen.MSS, kSd);

    // Back to the first line, then Next onto the second: the fields are cleared for it without
    // writing the blank entry into it, and Edit Line brings its class back.
    w->grdSlips->setCurrentIndex(w->PaymentLines().index(0, 1));
    w->cmdEdit_Click();
    EXPECT_EQ(w->cboClass->currentIndex(), 0);
    ASSERT_TRUE(w->cmdNext_Click());
    EXPECT_EQ(w->CurrentRow, 1);
    EXPECT_EQ(w->cboClass->currentText(), kSd);
    EXPECT_EQ(w->PaymentLines().line(1).MSS, kSd);
    EXPECT_EQ(w->PaymentLines().line(1).DiscCode, "SD");
    EXPECT_EQ(w->PaymentLines().line(1).DiscAmount, chosen.DiscAmount);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join('|').toStdString();
}

// By keys: CASH TRANS, payor DELA CRUZ, JUAN, AS0000001 loaded, Enter through Particulars and
// on the blank class entry: Percent closes, as Enter on the blank entry closes it. Reset (Alt+R,
// Yes): the window is that of a new receipt, Percent open again as in a window opened afresh
// (it stayed closed for every receipt after).
TEST_F(PrClassBoxTest, ResetOpensThePercentTheBlankClassClosedByEnter) {
    demo_.BindSearchComponents();
    ui::ScriptedBoxes boxes;
    for (int i = 0; i < 4; ++i) boxes.answer(ui::vbYes);
    auto w = Open();
    ASSERT_TRUE(w->txtPercent->isEnabled());
    const std::pair<const char*, const char*> keyed[] = {
        {"cboPaymentCode", ""}, {"txtPatientName", "DELA CRUZ, JUAN"}, {"txtChargeSlip", "AS0000001"},
        {"txtParticulars", ""}, {"cboClass", ""}};
    for (const auto& [at, typed] : keyed) {
        ASSERT_EQ(entrytest::FocusNameNow(), QLatin1String(at)) << boxes.prompts().join('|').toStdString();
        if (*typed) entrytest::TypeOnFocus(QString::fromLatin1(typed));
        entrytest::PressOnFocus(Qt::Key_Return);
    }
    ASSERT_EQ(w->txtTotalAmount->text(), "1,250.50");
    ASSERT_FALSE(w->txtPercent->isEnabled());
    entrytest::PressOnFocus(Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(w->txtTotalAmount->text(), "");
    EXPECT_EQ(entrytest::FocusNameNow(), "cboPaymentCode");
    EXPECT_TRUE(w->txtPercent->isEnabled());
}
