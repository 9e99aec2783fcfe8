// The OR window's discount-class box, percent box, typed discount, per-item discount frame and
// withholding-tax box, on the demo hospital's classes and rates.

#include "entry/amounts/EntryAmounts.h"
#include "entry/dialogs/frmLoyaltyCardRedeem.h"
#include "entry/or/frmDataEntry.h"
#include "platform/db/StatementLog.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "../ReceiptWindowTest.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using entry::PaymentField;
using rt::Currency;

namespace {

Currency Money(const char* text) { return entry::ParseAmount(QString::fromLatin1(text)); }

class OrDiscountsTest : public entrytest::OrWindowTest {
protected:
    void SetUp() override {
        entrytest::OrWindowTest::SetUp();
        session::Site& site = session::Current().site;
        site = session::Site{};
        site.SiteCode = QStringLiteral("DEMO");
        session::Current().NextORNumber = 1;
        session::Current().ORSuffix = QStringLiteral("A");
        session::Current().CollectionDate = QDate(2026, 12, 12);
        session::Current().ServerDate = QStringLiteral("12/12/2026 08:00:00");
    }

    static entry::ItemLine Item(const char* slip, const char* dept, const char* code, const char* gross) {
        entry::ItemLine i;
        i.SlipMark = QStringLiteral("*");
        i.SlipReference = QString::fromLatin1(slip);
        i.DeptCode = QString::fromLatin1(dept);
        i.ItemCode = QString::fromLatin1(code);
        i.Quantity = 1;
        i.UnitCost = Money(gross);
        i.GrossAmount = Money(gross);
        return i;
    }

    // Assessment AS0000001 of out-patient 000102B as the slip loader leaves it: the line and
    // its two laboratory items, 850.50 and 400.00.
    static void LoadAssessment(frmDataEntry& w) {
        entry::PaymentLine line;
        line.SlipMark = QStringLiteral("*");
        line.Reference = QStringLiteral("AS0000001");
        line.Code = QStringLiteral("LB");
        line.Amount = Money("1250.50");
        w.PaymentLines().setLine(0, line);
        w.ItemLines().setLine(0, Item("AS0000001", "LB", "CBC", "850.50"));
        w.ItemLines().appendLine(Item("AS0000001", "LB", "UA", "400"));
        w.CurrentPaymentRow = 0;
        w.txtChargeSlip->setText(QStringLiteral("AS0000001"));
    }

    // A typed X-ray line of 1,000.00.
    static void TypeLine(frmDataEntry& w) {
        w.CurrentPaymentRow = 0;
        w.txtChargeSlip->setText(QStringLiteral("XR"));
        w.txtTransCode->setText(QStringLiteral("XR"));
        w.txtGrossAmount->setText(QStringLiteral("1000"));
    }

    static void Choose(frmDataEntry& w, const QString& entry) {
        const int i = w.cboClass->findText(entry);
        ASSERT_GE(i, 0) << entry.toStdString();
        w.cboClass->setCurrentIndex(i);
        emit w.cboClass->activated(i);
    }

    static QString ItemDisc(frmDataEntry& w, int row) { return entry::FixedAmount(w.ItemLines().line(row).ItemDiscount); }
};

}  // namespace

TEST_F(OrDiscountsTest, ChoosingAClassTakesItsRateAndDiscountsTheAssessmentsItems) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    LoadAssessment(*w);
    // The employee discount gives out-patients' laboratory items 15 %: 127.575 (127.58 on the
    // even cent) and 60.00.
    Choose(*w, QStringLiteral("ED-EMPLOYEE DISCOUNT"));
    const entry::PaymentLine& line = w->PaymentLines().line(0);
    EXPECT_EQ(w->txtPercent->text(), "15");
    EXPECT_EQ(line.Percent, "15");
    EXPECT_EQ(line.DiscCode, "ED");
    EXPECT_EQ(line.MSS, "ED-EMPLOYEE DISCOUNT");
    EXPECT_EQ(ItemDisc(*w, 0), "127.58");
    EXPECT_EQ(ItemDisc(*w, 1), "60.00");
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, Money("187.58"));
    EXPECT_EQ(w->txtTotalDiscount->text(), "187.58");
    EXPECT_TRUE(w->txtTotalDiscount->isEnabled());
    EXPECT_EQ(w->txtNetAmount->text(), "1,062.92");
    EXPECT_EQ(w->txtTotalAmount->text(), "1,062.92");
    if (qEnvironmentVariableIsSet("DROVANEL_SCREENSHOT_DIR")) {
        QApplication::processEvents();
        w->grab().save(QDir(qEnvironmentVariable("DROVANEL_SCREENSHOT_DIR")).filePath("or-discount.png"));
    }

    // The senior class by its code: 20 % of each eligible item's quantity times unit cost.
    w->SelectDiscountClass(QStringLiteral("SD"));
    EXPECT_EQ(w->cboClass->currentText(), "SD-SENIOR CITIZEN DISCOUNT");
    EXPECT_EQ(w->txtPercent->text(), "20");
    EXPECT_EQ(ItemDisc(*w, 0), "170.10");
    EXPECT_EQ(ItemDisc(*w, 1), "80.00");
    EXPECT_EQ(w->txtTotalDiscount->text(), "250.10");
    EXPECT_EQ(w->txtTotalAmount->text(), "1,000.40");

    // A code that begins no entry changes nothing and asks nothing.
    {
        db::StatementLog log;
        w->SelectDiscountClass(QStringLiteral("ZZ"));
        EXPECT_TRUE(log.Texts().isEmpty());
        EXPECT_EQ(w->cboClass->currentText(), "SD-SENIOR CITIZEN DISCOUNT");
    }

    // The empty entry: no class on the line, the discount box off, the discount recomputed
    // from the percent still in the box.
    Choose(*w, QString());
    EXPECT_EQ(w->PaymentLines().line(0).DiscCode, "");
    EXPECT_EQ(w->PaymentLines().line(0).MSS, "");
    EXPECT_FALSE(w->txtTotalDiscount->isEnabled());
    EXPECT_EQ(w->txtTotalDiscount->text(), "250.10");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(OrDiscountsTest, EnterOnTheSeniorClassCFPutsTwentyPercentAndMovesToThePercentBox) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    TypeLine(*w);
    w->cboClass->setCurrentIndex(w->cboClass->findText(QStringLiteral("CF-SENIOR CITIZEN (CF)")));
    w->cboClass->setFocus();
    QApplication::processEvents();
    // The field with the focus shows cyan; the one it left its own colour again.
    EXPECT_EQ(w->cboClass->palette().color(QPalette::Base), QColor(0, 255, 255));
    QTest::keyClick(w->cboClass, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w->txtPercent->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_NE(w->cboClass->palette().color(QPalette::Base), QColor(0, 255, 255));
    EXPECT_EQ(w->txtPercent->text(), "20");
    EXPECT_TRUE(w->txtPercent->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->txtPercent);
    EXPECT_EQ(w->PaymentLines().line(0).Percent, "20");
    EXPECT_EQ(w->PaymentLines().line(0).DiscCode, "CF");
    // Leaving the percent box computes the typed line's discount: 20 % of 1,000.00.
    EXPECT_TRUE(Leave(*w, w->txtPercent));
    EXPECT_EQ(w->txtTotalDiscount->text(), "200.00");
    EXPECT_EQ(w->txtNetAmount->text(), "800.00");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(OrDiscountsTest, ThePercentBoxChecksWhatIsTyped) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    TypeLine(*w);
    w->txtPercent->setEnabled(true);
    // 12.50 is kept as 12.5 and gives 125.00.
    w->txtPercent->setText(QStringLiteral("12.50"));
    EXPECT_TRUE(Leave(*w, w->txtPercent));
    EXPECT_EQ(w->txtPercent->text(), "12.5");
    EXPECT_EQ(w->PaymentLines().line(0).Percent, "12.5");
    EXPECT_EQ(w->txtTotalDiscount->text(), "125.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "875.00");
    // Above 100: refused, and the line loses its percent and discount.
    w->txtPercent->setText(QStringLiteral("100.01"));
    EXPECT_FALSE(Leave(*w, w->txtPercent));
    EXPECT_EQ(boxes.prompts(), QStringList{"Discount must not be greater than 100 percent."});
    EXPECT_EQ(w->PaymentLines().line(0).Percent, "");
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, Currency());
    EXPECT_EQ(w->txtPercent->text(), "");
    EXPECT_EQ(w->txtTotalDiscount->text(), "");
    // The totals follow at once: the line pays its whole 1,000.00 (they kept 875.00).
    EXPECT_EQ(w->txtNetAmount->text(), "1,000.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "1,000.00");
    // Not a number, or below 0: refused as an invalid entry.
    for (const char* bad : {"1O", "-5"}) {
        boxes.clear();
        w->txtPercent->setText(QString::fromLatin1(bad));
        EXPECT_FALSE(Leave(*w, w->txtPercent)) << bad;
        EXPECT_EQ(boxes.prompts(), QStringList{"Invalid entry."}) << bad;
    }
    // 100 is accepted.
    boxes.clear();
    w->txtPercent->setText(QStringLiteral("100"));
    EXPECT_TRUE(Leave(*w, w->txtPercent));
    EXPECT_EQ(w->txtTotalDiscount->text(), "1,000.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "0.00");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(OrDiscountsTest, ATypedDiscountOutsideTheLinesAmountIsRefused) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    TypeLine(*w);
    w->txtTotalDiscount->setEnabled(true);
    for (const char* bad : {"1,000.01", "-5"}) {
        boxes.clear();
        w->txtTotalDiscount->setText(QString::fromLatin1(bad));
        EXPECT_FALSE(Leave(*w, w->txtTotalDiscount)) << bad;
        EXPECT_EQ(boxes.prompts(), QStringList{"The discount must not be negative nor greater than the amount of the line."});
        EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, Currency()) << bad;
    }
    boxes.clear();
    w->txtTotalDiscount->setText(QStringLiteral("ABC"));
    EXPECT_FALSE(Leave(*w, w->txtTotalDiscount));
    EXPECT_EQ(boxes.prompts(), QStringList{"Invalid entry for discount. Please check your entry."});
    boxes.clear();
    w->txtTotalDiscount->setText(QStringLiteral("250"));
    EXPECT_TRUE(Leave(*w, w->txtTotalDiscount));
    EXPECT_EQ(w->txtTotalDiscount->text(), "250.00");
    EXPECT_EQ(w->txtNetAmount->text(), "750.00");
    w->txtTotalDiscount->setText(QStringLiteral("  "));
    EXPECT_TRUE(Leave(*w, w->txtTotalDiscount));
    EXPECT_EQ(w->txtTotalDiscount->text(), "0.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "1,000.00");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(OrDiscountsTest, ThePerItemFrameDiscountsTheChosenItemAndSumsOnlyItsOwnSlip) {
    session::Current().site.IsAllowClinicSystemSetup = true;
    ui::ScriptedBoxes boxes;
    auto w = Open();
    // Two assessments: AS1 (125.00 with 12.50 off already, and 250.00), AS2 (400.00 with 40.00 off).
    entry::PaymentLine first;
    first.SlipMark = QStringLiteral("*");
    first.Reference = QStringLiteral("AS1");
    first.Amount = Money("375");
    entry::PaymentLine second = first;
    second.Reference = QStringLiteral("AS2");
    second.Amount = Money("400");
    second.DiscAmount = Money("40");
    w->PaymentLines().setLine(0, first);
    w->PaymentLines().appendLine(second);
    entry::ItemLine cbc = Item("AS1", "LB", "CBC", "125");
    cbc.ItemDiscount = Money("12.50");
    entry::ItemLine cxr = Item("AS2", "XR", "CXR-PA", "400");
    cxr.ItemDiscount = Money("40");
    w->ItemLines().setLine(0, cbc);
    w->ItemLines().appendLine(Item("AS1", "LB", "UA", "250"));
    w->ItemLines().appendLine(cxr);
    w->CurrentPaymentRow = 0;
    w->SSTab1->setCurrentIndex(1);
    QApplication::processEvents();

    // A click on the urinalysis shows the frame with the focus in its box.
    const QModelIndex ua = w->ItemLines().index(1, 2);
    w->grdPentry->setCurrentIndex(ua);
    emit w->grdPentry->clicked(ua);
    EXPECT_TRUE(w->frmPerItemDiscount->isVisible());
    QTest::keyClicks(w->txtPerItemDiscount, QStringLiteral("10"));
    QTest::keyClick(w->txtPerItemDiscount, Qt::Key_Return);

    EXPECT_EQ(ItemDisc(*w, 1), "25.00");
    EXPECT_EQ(ItemDisc(*w, 2), "40.00");
    EXPECT_EQ(w->PaymentLines().line(0).Percent, "10");
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, Money("37.50"));  // 12.50 + 25.00, not AS2's 40.00
    EXPECT_EQ(w->txtTotalDiscount->text(), "37.5");
    EXPECT_FALSE(w->frmPerItemDiscount->isVisible());
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_EQ(boxes.shown()[0].prompt, "Discount Computed!");
    EXPECT_EQ(boxes.shown()[0].title, "Information!");
    EXPECT_EQ(w->txtTotalAmount->text(), "697.50");  // 375.00 - 37.50 + 400.00 - 40.00
    EXPECT_EQ(QApplication::focusWidget(), w->cmdNext);

    // Above 100: refused; the line loses its percent and discount and the frame stays.
    boxes.clear();
    emit w->grdPentry->clicked(ua);
    w->txtPerItemDiscount->setText(QStringLiteral("100.01"));
    QTest::keyClick(w->txtPerItemDiscount, Qt::Key_Return);
    EXPECT_EQ(boxes.prompts(), QStringList{"Discount must not be greater than 100 percent."});
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, Currency());
    EXPECT_TRUE(w->frmPerItemDiscount->isVisible());
    // The total follows at once: 375.00 + 400.00 - 40.00 (it kept 697.50).
    EXPECT_EQ(w->txtTotalAmount->text(), "735.00");
}

TEST_F(OrDiscountsTest, TheWithholdingTaxBoxChecksItsAmount) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    TypeLine(*w);
    w->txtTotalDiscount->setText(QStringLiteral("200"));
    w->txtWTax->setEnabled(true);
    struct Case {
        const char* slip;
        const char* wtax;
        const char* message;  // "" when accepted
    };
    const Case cases[] = {
        {"XR", "   ", ""},
        {"XR", "ABC", "Invalid entry for withholding tax."},
        {"XR", "-1", "Invalid entry for withholding tax."},
        {"MD0001", "150", "Withholding tax must not be greater than 100!"},
        {"XR", "150", ""},
        {"XR", "800", ""},
        {"XR", "800.01", "Withholding tax must not be greater than Gross Amount!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slip) + " " + c.wtax);
        boxes.clear();
        w->txtChargeSlip->setText(QString::fromLatin1(c.slip));
        w->txtWTax->setText(QString::fromLatin1(c.wtax));
        EXPECT_EQ(w->PaymentLines().line(0).WTaxPercent, c.wtax);  // copied as typed
        EXPECT_EQ(Leave(*w, w->txtWTax), *c.message == '\0');
        EXPECT_EQ(boxes.prompts(), *c.message ? QStringList{c.message} : QStringList{});
    }
    // A company payment takes the accepted withholding off the line at once.
    w->PaymentCodeHeld = true;
    w->cboPaymentCode->setCurrentIndex(w->cboPaymentCode->findText(QStringLiteral("COMPANY PAYMENT")));
    w->PaymentLines().setText(0, PaymentField::DiscAmount, QStringLiteral("200"));
    w->txtWTax->setText(QStringLiteral("100"));
    EXPECT_TRUE(Leave(*w, w->txtWTax));
    EXPECT_EQ(w->txtNetAmount->text(), "700.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "700.00");
}

TEST_F(OrDiscountsTest, ARedemptionPreparesALinePaidWithPoints) {
    session::Current().site.isLoyaltyCard = true;
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    auto w = Open();
    // Two lines earning doctors' points on 1,000.00 and 500.40; the third row is being entered.
    entry::PaymentLine typed;
    typed.Reference = QStringLiteral("XR");
    typed.Amount = Money("1000");
    typed.DoctorShareTax = Money("1000");
    entry::PaymentLine loaded = typed;
    loaded.SlipMark = QStringLiteral("*");
    loaded.Reference = QStringLiteral("AS0000001");
    loaded.DoctorShareTax = Money("500.40");
    // No line is being entered while the lines are put in (the line being entered has its
    // loyalty bases worked out from its own flags and items).
    w->CurrentPaymentRow = -1;
    w->PaymentLines().setLine(0, typed);
    w->PaymentLines().appendLine(loaded);
    w->CurrentPaymentRow = w->PaymentLines().appendLine();

    windows.On(QStringLiteral("frmLoyaltyCardRedeem"), [](QWidget* dialog) {
        auto& d = static_cast<frmLoyaltyCardRedeem&>(*dialog);
        EXPECT_EQ(d.windowTitle(), "Doctors' Loyalty Program");
        EXPECT_EQ(d.txtChargeSlip->text(), "1,500.40");
        d.chkWithCard->setChecked(true);
        d.txtCardNo->setText(QStringLiteral("D001"));
        EXPECT_TRUE(ui::FocusGuard::install(&d)->allowLeave(d.txtCardNo, d.txtAmount));
        EXPECT_EQ(d.txtAmount->text(), "1500");  // the charge, whole
        d.txtAmount->setText(QStringLiteral("1,250.40"));
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
    });
    // The receipt's loyalty card (the patient's) is not the doctor's account.
    w->LoyaltyCardNumber = QStringLiteral("P100");
    w->RedeemLoyaltyPoints(QStringLiteral("DL"));
    EXPECT_EQ(windows.Seen(), QStringList{"frmLoyaltyCardRedeem"});
    EXPECT_EQ(w->LoyaltyCardNumber, "P100");
    EXPECT_EQ(w->PendingRedeemCardNo, "D001");
    EXPECT_EQ(w->txtTransCode->text(), "DL");
    EXPECT_EQ(w->txtGrossAmount->text(), "-1250.4");
    EXPECT_EQ(w->txtParticulars->text(), "REDEEMED POINTS (DL): 1,250.40");
    EXPECT_EQ(w->PaymentLines().line(2).Amount, Money("-1250.40"));
    EXPECT_EQ(w->cboClass->currentIndex(), 0);
    EXPECT_TRUE(w->txtGrossAmount->isReadOnly());
    EXPECT_TRUE(w->txtTotalDiscount->isReadOnly());

    // A patient-card redemption rejected: no line, the receipt's card number stays (a Reject
    // changes nothing) and the slip box is emptied and focused.
    windows.On(QStringLiteral("frmLoyaltyCardRedeem"), [](QWidget* dialog) {
        auto& d = static_cast<frmLoyaltyCardRedeem&>(*dialog);
        EXPECT_EQ(d.windowTitle(), "Loyalty Card");
        EXPECT_TRUE(d.chkWithCard->isChecked());  // the card number of the receipt came in
        EXPECT_EQ(d.CardNo, "P100");
        QTest::mouseClick(d.cmdReject, Qt::LeftButton);
    });
    w->txtChargeSlip->setText(QStringLiteral("VR"));
    w->RedeemLoyaltyPoints(QStringLiteral("VR"));
    EXPECT_EQ(windows.Seen().size(), 2);
    EXPECT_EQ(w->LoyaltyCardNumber, "P100");
    EXPECT_EQ(w->PendingRedeemCardNo, "");
    EXPECT_EQ(w->txtChargeSlip->text(), "");
    EXPECT_EQ(w->focusWidget(), w->txtChargeSlip);
    EXPECT_TRUE(boxes.shown().empty());

    // The redemption locked its own line's amount and discount only: the next line types them.
    w->cmdNext_Click();
    EXPECT_FALSE(w->txtGrossAmount->isReadOnly());
    EXPECT_FALSE(w->txtTotalDiscount->isReadOnly());
}

TEST_F(OrDiscountsTest, AnEmptyBankTableLeavesTheBankListEmptyWithNothingChosen) {
    session::Current().site.SiteCode = QStringLiteral("KAPO");
    demo_.Open().Execute(QStringLiteral("delete from BUILD_FILE..tbCoBanks"));
    ui::ScriptedBoxes boxes;
    auto w = Open();
    EXPECT_EQ(w->cboBank->count(), 0);
    EXPECT_EQ(w->cboBank->currentIndex(), -1);
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(OrDiscountsTest, TypingASocialServiceClassAppliesItsRatesToAPharmacySlip) {
    session::Current().site.SiteCode = QStringLiteral("SUNE");
    ui::ScriptedBoxes boxes;
    auto w = Open();
    // A pharmacy slip of a stocked drug (2,000.00) and a procedure without a location (500.00).
    entry::PaymentLine line;
    line.SlipMark = QStringLiteral("*");
    line.Reference = QStringLiteral("PH0000001");
    line.Amount = Money("2500");
    w->PaymentLines().setLine(0, line);
    entry::ItemLine drug = Item("PH0000001", "PH", "AMOX500", "2000");
    drug.LocationID = QStringLiteral("PHA");
    entry::ItemLine procedure = Item("PH0000001", "PH", "NEB", "500");
    procedure.QFSProc = QStringLiteral("Y");
    w->ItemLines().setLine(0, drug);
    w->ItemLines().appendLine(procedure);
    w->CurrentPaymentRow = 0;
    // Class A takes 25 % of supplies and 50 % of procedures: 500.00 + 250.00.
    w->cboClass->setFocus();
    QTest::keyClicks(w->cboClass, QStringLiteral("mss-class a"));
    EXPECT_EQ(w->cboClass->currentText(), "MSS-CLASS A");
    EXPECT_EQ(ItemDisc(*w, 0), "500.00");
    EXPECT_EQ(ItemDisc(*w, 1), "250.00");
    EXPECT_EQ(w->txtTotalDiscount->text(), "750.00");
    EXPECT_EQ(w->PaymentLines().line(0).DiscCode, "MS");
    EXPECT_EQ(w->PaymentLines().line(0).MSS, "MSS-CLASS A");
    // Each key moves the totals with the discount: 2,500.00 - 750.00.
    EXPECT_EQ(w->txtNetAmount->text(), "1,750.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "1,750.00");
    // One more letter names no class: nothing off.
    QTest::keyClicks(w->cboClass, QStringLiteral("X"));
    EXPECT_EQ(w->txtTotalDiscount->text(), "0.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "2,500.00");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(OrDiscountsTest, ASocialServiceRateOfAThirdMeetsTheAmountsExactly) {
    session::Current().site.SiteCode = QStringLiteral("SUNE");
    session::Current().Db.Execute(QStringLiteral("insert into billing..tbMSSClassification (Type, Procedures2, "
                                                 "Supplies2) values ('MSS-THIRD', 0.33, 0.33)"));
    ui::ScriptedBoxes boxes;
    auto w = Open();
    // Two stocked drugs of 5,000.53 and 10,000.53 at 33 %: 1,650.1749 and 3,300.1749, kept
    // as 1,650.17 and 3,300.17 (a float's 0.33 gave 1,650.18 and 3,300.18), 4,950.34 in all.
    entry::PaymentLine line;
    line.SlipMark = QStringLiteral("*");
    line.Reference = QStringLiteral("PH0000001");
    line.Amount = Money("15001.06");
    w->PaymentLines().setLine(0, line);
    entry::ItemLine first = Item("PH0000001", "PH", "AMOX500", "5000.53");
    first.LocationID = QStringLiteral("PHA");
    entry::ItemLine second = Item("PH0000001", "PH", "PARA500", "10000.53");
    second.LocationID = QStringLiteral("PHA");
    w->ItemLines().setLine(0, first);
    w->ItemLines().appendLine(second);
    w->CurrentPaymentRow = 0;
    w->cboClass->setFocus();
    QTest::keyClicks(w->cboClass, QStringLiteral("MSS-THIRD"));
    EXPECT_EQ(ItemDisc(*w, 0), "1650.17");
    EXPECT_EQ(ItemDisc(*w, 1), "3300.17");
    EXPECT_EQ(w->txtTotalDiscount->text(), "4,950.34");
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(OrDiscountsTest, ASecondRedemptionCountsThePointsOfTheFirst) {
    // A charge earning 2,000.00 doctors' points and a DL line already paying 1,250.40 of them:
    // the next DL redemption starts from 1,250.40 points used, not from nothing.
    session::Current().site.isLoyaltyCard = true;
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    auto w = Open();
    entry::PaymentLine charge;
    charge.Reference = QStringLiteral("XR");
    charge.Amount = Money("2000");
    charge.DoctorShareTax = Money("2000");
    entry::PaymentLine redeemed;
    redeemed.Reference = QStringLiteral("DL");
    redeemed.Code = QStringLiteral("DL");
    redeemed.Amount = Money("-1250.40");
    w->PaymentLines().setLine(0, charge);
    w->PaymentLines().appendLine(redeemed);
    w->CurrentPaymentRow = w->PaymentLines().appendLine();
    rt::Currency used;
    windows.On(QStringLiteral("frmLoyaltyCardRedeem"), [&used](QWidget* dialog) {
        auto& d = static_cast<frmLoyaltyCardRedeem&>(*dialog);
        used = d.UsedPoints;
        QTest::mouseClick(d.cmdReject, Qt::LeftButton);
    });
    w->RedeemLoyaltyPoints(QStringLiteral("DL"));
    EXPECT_EQ(windows.Seen(), QStringList{"frmLoyaltyCardRedeem"});
    EXPECT_EQ(used, Money("1250.40"));
}

TEST_F(OrDiscountsTest, TheLoyaltyCodeInTheSlipFieldRedeemsOnlyWhileNoLineHasADiscount) {
    session::Current().site.isLoyaltyCard = true;
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    auto w = Open();
    entry::PaymentLine typed;
    typed.Reference = QStringLiteral("XR");
    typed.Amount = Money("1000");
    typed.DoctorShareTax = Money("1000");
    w->CurrentPaymentRow = -1;  // no line is being entered while the line is put in
    w->PaymentLines().setLine(0, typed);
    w->CurrentPaymentRow = w->PaymentLines().appendLine();
    windows.On(QStringLiteral("frmLoyaltyCardRedeem"), [](QWidget* dialog) {
        auto& d = static_cast<frmLoyaltyCardRedeem&>(*dialog);
        d.chkWithCard->setChecked(true);
        d.txtCardNo->setText(QStringLiteral("D001"));
        EXPECT_TRUE(ui::FocusGuard::install(&d)->allowLeave(d.txtCardNo, d.txtAmount));
        // The focus goes on to Points to Apply, which shows the proposal accepted.
        d.txtAmount->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
    });
    w->txtChargeSlip->setFocus();
    w->txtChargeSlip->setText(QStringLiteral("DL"));
    EXPECT_TRUE(Leave(*w, w->txtChargeSlip));
    EXPECT_EQ(windows.Seen(), QStringList{"frmLoyaltyCardRedeem"});
    EXPECT_EQ(w->PaymentLines().line(1).RedeemCardNo, "D001");
    EXPECT_EQ(w->PaymentLines().line(1).Amount, Money("-1000"));
    EXPECT_EQ(w->txtParticulars->text(), "REDEEMED POINTS (DL): 1,000.00");

    // With a discount on a line the code is no redemption: the dialog does not open.
    w->PaymentLines().setText(0, PaymentField::DiscAmount, QStringLiteral("10"));
    w->CurrentPaymentRow = w->PaymentLines().appendLine();
    w->txtChargeSlip->setText(QStringLiteral("VR"));
    Leave(*w, w->txtChargeSlip);
    EXPECT_EQ(windows.Seen().size(), 1);
}

TEST_F(OrDiscountsTest, ASecondRedemptionOfAKindOnOneReceiptIsRefused) {
    session::Current().site.isLoyaltyCard = true;
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    auto w = Open();
    entry::PaymentLine charge;
    charge.Reference = QStringLiteral("XR");
    charge.Amount = Money("1000");
    entry::PaymentLine redeemed;
    redeemed.Reference = QStringLiteral("VR");
    redeemed.Code = QStringLiteral("VR");
    redeemed.Amount = Money("-200");
    redeemed.RedeemCardNo = QStringLiteral("000101");
    w->PaymentLines().setLine(0, charge);
    w->PaymentLines().appendLine(redeemed);
    w->LoyaltyCardNumber = QStringLiteral("000101");
    w->CurrentPaymentRow = w->PaymentLines().appendLine();
    w->txtChargeSlip->setFocus();
    w->txtChargeSlip->setText(QStringLiteral("VR"));
    EXPECT_FALSE(Leave(*w, w->txtChargeSlip));
    EXPECT_TRUE(windows.Seen().isEmpty());
    EXPECT_EQ(boxes.prompts(), QStringList{"Charge Slip is already entered at line number 2."});
    EXPECT_EQ(w->LoyaltyCardNumber, "000101");
    EXPECT_EQ(w->PaymentLines().line(1).RedeemCardNo, "000101");
}

namespace {

// The Enter walk through the line fields: each Enter from the field that has the focus, the
// fields it went through in order (a dialog or message on the way is answered by the caller).
QStringList EnterWalk(int enters) {
    QStringList walked;
    for (int i = 0; i < enters; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f) break;
        QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        walked << (now ? now->objectName() : QStringLiteral("(none)"));
    }
    return walked;
}

// Assessment AS0000001 loaded by typing it into the slip field and Enter; Enter then walks the
// line's fields. The empty discount class used to keep the focus for good; it moves on.
TEST_F(OrDiscountsTest, EnterWalksPastAnEmptyClassAfterALoad) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    ModalDriver windows;
    w->cboPaymentCode->setFocus();
    QTest::keyClick(w->cboPaymentCode, Qt::Key_Return);
    w->txtChargeSlip->setFocus();
    QTest::keyClicks(w->txtChargeSlip, QStringLiteral("AS0000001"));
    boxes.answer(ui::vbNo);  // the payee stays CASH
    const QStringList walked = EnterWalk(6);
    EXPECT_EQ(boxes.prompts(), QStringList{"Change Payee Name from [CASH] to [SANTOS, ANA L.]?"});
    ASSERT_EQ(w->PaymentLines().line(0).Reference, "AS0000001");
    EXPECT_EQ(walked, (QStringList{"txtParticulars", "txtAccountCode", "txtTotalDiscount", "optNone", "cboClass",
                                   "cmdNext"}));
}

// A company payment keyed in: company C001, admission 24001 in the slip field, its hospital
// bill of 1,000.00, the class left empty; Enter goes on to the withholding box (it used to
// stop in the class box for good).
TEST_F(OrDiscountsTest, EnterReachesTheWithholdingOfACompanyPayment) {
    demo_.BindSearchComponents();
    ui::ScriptedBoxes boxes;
    auto w = Open();
    ModalDriver windows;
    w->cboPaymentCode->setFocus();
    w->cboPaymentCode->setCurrentIndex(w->cboPaymentCode->findText(QStringLiteral("COMPANY PAYMENT")));
    const QMap<QString, QString> typed{{"txtIDNum", "C001"}, {"txtChargeSlip", "24001"}, {"txtGrossAmount", "1000"}};
    QStringList walked;
    for (int i = 0; i < 14 && QApplication::focusWidget() != w->txtWTax; ++i) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        const QString text = walked.contains(f->objectName()) ? QString() : typed.value(f->objectName());
        walked << f->objectName();
        if (auto* box = qobject_cast<QLineEdit*>(f); box && !text.isEmpty()) box->selectAll();
        QTest::keyClicks(f, text);
        QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
    }
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(QApplication::focusWidget(), w->txtWTax) << walked.join(' ').toStdString();
    // Enter goes from the payor to the slip box, past the company's name the look-up filled.
    EXPECT_EQ(walked, (QStringList{"cboPaymentCode", "txtIDNum", "txtAccountNum", "txtPatientName", "txtChargeSlip",
                                   "txtParticulars", "txtGrossAmount", "txtTotalDiscount", "optNone", "cboClass"}));
    EXPECT_EQ(w->PaymentLines().line(0).Amount, Money("1000"));

    // 800.00 withheld: 200.00 left to pay.
    QTest::keyClicks(w->txtWTax, QStringLiteral("800"));
    QTest::keyClick(w->txtWTax, Qt::Key_Return);
    EXPECT_EQ(w->txtTotalAmount->text(), "200.00");
    // A class, then back to the discount: more than the 200.00 the withholding leaves would
    // make the line pay less than nothing. Refused, the box keeps the focus, the line keeps no
    // discount.
    Choose(*w, QStringLiteral("ED-EMPLOYEE DISCOUNT"));
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, Currency());
    ASSERT_TRUE(w->txtTotalDiscount->isEnabled());
    w->txtTotalDiscount->setFocus(Qt::BacktabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->txtTotalDiscount; }));
    w->txtTotalDiscount->selectAll();
    QTest::keyClicks(w->txtTotalDiscount, QStringLiteral("250"));
    QTest::keyClick(w->txtTotalDiscount, Qt::Key_Tab);
    EXPECT_EQ(boxes.prompts(), QStringList{"The discount must not be greater than the amount of the line less its "
                                           "withholding tax (200.00)."});
    EXPECT_EQ(QApplication::focusWidget(), w->txtTotalDiscount);
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, Currency());
    EXPECT_EQ(w->txtTotalAmount->text(), "200.00");
    // A percent is held to the same: 30 % is 300.00.
    w->txtTotalDiscount->selectAll();
    QTest::keyClick(w->txtTotalDiscount, Qt::Key_Delete);
    QTest::keyClick(w->txtTotalDiscount, Qt::Key_Tab);
    boxes.clear();
    w->txtPercent->setEnabled(true);
    w->txtPercent->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->txtPercent; }));
    w->txtPercent->selectAll();
    QTest::keyClicks(w->txtPercent, QStringLiteral("30"));
    QTest::keyClick(w->txtPercent, Qt::Key_Tab);
    EXPECT_EQ(boxes.prompts(), QStringList{"The discount must not be greater than the amount of the line less its "
                                           "withholding tax (200.00)."});
    EXPECT_EQ(QApplication::focusWidget(), w->txtPercent);
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, Currency());
    EXPECT_EQ(w->txtTotalAmount->text(), "200.00");
    w->txtPercent->clear();
    QTest::keyClick(w->txtPercent, Qt::Key_Tab);
    w->txtTotalDiscount->setFocus(Qt::BacktabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->txtTotalDiscount; }));
    // 200.00 takes what is left: the line pays nothing in cash.
    boxes.clear();
    w->txtTotalDiscount->selectAll();
    QTest::keyClicks(w->txtTotalDiscount, QStringLiteral("200"));
    QTest::keyClick(w->txtTotalDiscount, Qt::Key_Tab);
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, Money("200"));
    EXPECT_EQ(w->txtTotalAmount->text(), "0.00");
}

}  // namespace
