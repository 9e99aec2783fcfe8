// Two receipts in a row on one OR window, entered with the keys as a cashier enters them: an
// out-patient with a loyalty card, then a walk-in. Nothing of the first reaches the second:
// every field and member the save reads is, after the first save, what a newly opened window
// has; the second receipt is saved without the first one's card, patient or discount type.
//
// With DROVANEL_OR_SAVE_PICTURES naming a folder, the window after Reset is left there
// (or-window-after-reset.png).

#include "OrWindowSaveFixture.h"

#include "common/XPButton.h"
#include "common/frmChange.h"
#include "entry/dialogs/frmLoyaltyCard.h"
#include "entry/dialogs/frmReceiptsInfo.h"
#include "entry/savers/OrReceiptSaver.h"
#include "entry/or/frmDataEntry.h"
#include "platform/report/PrintSettings.h"
#include "platform/ui/MsgBox.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

class TwoReceipts : public OrWindowSaveTest {
protected:
    void SetUp() override {
        OrWindowSaveTest::SetUp();
        session::Current().site.isLoyaltyCard = true;
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    // Types into a field and presses Enter, as the cashier does.
    static void Type(QWidget* field, const QString& text) {
        field->setFocus();
        Settle();
        if (!text.isEmpty()) QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        Settle();
    }

    // Every field and member the save and the receipt printing read, by name. A receipt's
    // entry starts from these.
    static QStringList SaveState(frmDataEntry& w) {
        const entry::ReceiptSaveInput in = w.SaveRequest().input;
        QStringList s;
        auto add = [&s](const char* name, const QString& value) { s << QString::fromLatin1(name) + u'=' + value; };
        auto flag = [](bool on) { return on ? QStringLiteral("yes") : QStringLiteral("no"); };
        auto box = [](const rt::BoxAmount& b) {
            return b.blank ? QString() : b.value.Text() + (b.Readable() ? QString() : QStringLiteral(" refused"));
        };
        add("receiptNumber", in.receiptNumber);
        add("paymentCodeText", in.paymentCodeText);
        add("idNum", in.idNum);
        add("accountNum", in.accountNum);
        add("payor", in.payor);
        add("transCode", in.transCode);
        add("totalAmount", box(in.totalAmount));
        add("cashAmount", box(in.cashAmount));
        add("checkAmount", box(in.checkAmount));
        add("cardAmount", box(in.cardAmount));
        add("cashTendered", box(in.cashTendered));
        add("checkNumber", in.checkNumber);
        add("draweeBank", in.draweeBank);
        add("approval", in.approval);
        add("card", in.card);
        add("bank", in.bank);
        add("checkDate", in.checkDate.toString(Qt::ISODate));
        add("cardDate", in.cardDate.toString(Qt::ISODate));
        add("lines", QString::number(in.lines.size()));
        add("items", QString::number(in.items.size()));
        add("temporaryReceipts", in.temporaryReceipts.join(u','));
        add("hospnumCashMode", flag(in.hospnumCashMode));
        add("overDepositRefundOR", in.overDepositRefundOR);
        add("debitDepositMade", flag(in.debitDepositMade));
        add("loyaltyCardNumber", in.loyaltyCardNumber);
        add("loyaltyBase", in.loyaltyBase.Text());
        add("patientHospnum", in.patientHospnum);
        add("room", in.room);
        add("vatOption", flag(in.options.vat));
        add("quenbarOption", flag(in.options.quenbar));
        add("currentSlipNo", in.currentSlipNo);
        add("assessmentDiscountName", in.assessmentDiscountName);
        add("assessmentDiscountType", in.assessmentDiscountType);
        add("depositTypeCode", in.depositTypeCode);
        // Read by the save's dialogs and the printing.
        add("ReceiptDiscountType", w.ReceiptDiscountType);
        add("cboClass", w.cboClass->currentText());
        add("CurrentAddress", w.CurrentAddress);
        add("CurrentCompany", w.CurrentCompany);
        add("CurrentDcrDate", w.CurrentDcrDate);
        add("txtAccountName", w.txtAccountName->text());
        add("SlipNumber", w.SlipNumber);
        // What the line entry carries from one line to the next.
        add("CurrentPaymentRow", QString::number(w.CurrentPaymentRow));
        add("paymentRows", QString::number(w.PaymentLines().lineCount()));
        add("itemRows", QString::number(w.ItemLines().lineCount()));
        add("CompanyClass", w.CompanyClass);
        add("HospitalBillOnly", w.HospitalBillOnly);
        add("TypedPayeeText", w.Slips().payorSlipText);
        add("PendingRedeemCardNo", w.PendingRedeemCardNo);
        add("ManualSlipLine", flag(w.Slips().manualSlipLine));
        add("OtherInfoLoaded", flag(w.OtherInfoLoaded));
        add("OtherChargeName", w.OtherChargeName);
        add("RevenueAccountCode", w.RevenueAccountCode);
        add("RevenueWithItems", w.RevenueWithItems);
        add("RevenueLocationID", w.RevenueLocationID);
        add("ItemUnitRate", w.ItemUnitRate.Text());
        add("CurrentWTaxFlag", flag(w.CurrentWTaxFlag));
        add("WithDoctorShare", flag(w.WithDoctorShare));
        add("DoctorWTaxFlag", flag(w.DoctorWTaxFlag));
        add("DiscountTypeDisplay", w.DiscountTypeDisplay);
        add("Loaded.SlipNumber", w.Slips().loaded.header.SlipNumber);
        add("Loaded.SlipPayorName", w.Slips().loaded.header.SlipPayorName);
        add("Loaded.CurrentHospnum", w.Slips().loaded.CurrentHospnum);
        add("Loaded.DiscountTypeName", w.Slips().loaded.DiscountTypeName);
        add("Loaded.lockDiscountFields", flag(w.Slips().loaded.lockDiscountFields));
        for (QLineEdit* box : {w.txtChargeSlip, w.txtAccountCode, w.txtParticulars, w.txtItemCode, w.txtGrossAmount,
                               w.txtTotalDiscount, w.txtNetAmount, w.txtWTax, w.txtPercent, w.txtTotalHospbill,
                               w.txtTotalPayment, w.txtTRAmount, w.txtSearch, w.txtQty}) {
            s << box->objectName() + u'=' + box->text();
            s << box->objectName() + QStringLiteral(".readOnly=") + flag(box->isReadOnly());
        }
        add("grdTR", QString::number(w.grdTR->rowCount()));
        add("optNone", flag(w.optNone->isChecked()));
        return s;
    }

    static void ExpectSameState(frmDataEntry& used, frmDataEntry& fresh) {
        const QStringList a = SaveState(used);
        const QStringList b = SaveState(fresh);
        ASSERT_EQ(a.size(), b.size());
        for (qsizetype i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
    }
};

TEST_F(TwoReceipts, NothingOfAPatientsReceiptReachesTheWalkInAfterIt) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    windows.On(QStringLiteral("frmChange"), [](QWidget*) {});

    // The first receipt: Ana Santos's out-patient assessment of three departments, loaded in
    // the slip field; her loyalty card earns the points.
    w->cboPaymentCode->setFocus();
    QTest::keyClick(w->cboPaymentCode, Qt::Key_Return);
    Settle();
    ASSERT_EQ(w->txtPatientName->text(), "CASH");
    boxes.answer(ui::vbYes);  // the payor becomes the assessment's
    Type(w->txtChargeSlip, QStringLiteral("AS0000012"));
    ASSERT_EQ(w->PaymentLines().line(0).Reference, "AS0000012") << boxes.prompts().join('\n').toStdString();
    ASSERT_EQ(w->txtPatientName->text(), "SANTOS, ANA L.");
    ASSERT_EQ(w->CurrentHospnum, "000102");
    const QString total = w->txtTotalAmount->text();
    ASSERT_FALSE(total.isEmpty());
    w->txtCashAmount->setFocus();
    Settle();
    ASSERT_EQ(entry::ParseAmount(w->txtCashAmount->text()), entry::ParseAmount(total));
    Type(w->txtCashTendered, QStringLiteral("5000"));
    ASSERT_EQ(w->txtCashTendered->text(), "5,000.00") << boxes.prompts().join('\n').toStdString();

    windows.On(QStringLiteral("frmReceiptsInfo"), [](QWidget* d) {
        EXPECT_EQ(static_cast<frmReceiptsInfo*>(d)->DiscountType, "");
        QTest::mouseClick(static_cast<frmReceiptsInfo*>(d)->cmdAccept, Qt::LeftButton);
    });
    QString offered;
    windows.On(QStringLiteral("frmLoyaltyCard"), [&offered](QWidget* d) {
        auto* card = static_cast<frmLoyaltyCard*>(d);
        offered = card->txtAmount->text();
        EXPECT_FALSE(card->chkWithCard->isChecked());
        EXPECT_EQ(card->txtCardNo->text(), "");
        card->chkWithCard->setChecked(true);
        card->txtCardNo->setText(QStringLiteral("000102"));
        QTest::mouseClick(card->cmdAccept, Qt::LeftButton);
    });
    QTest::keyClick(w->txtCashTendered, Qt::Key_F2);
    Settle();
    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('\n').toStdString();
    EXPECT_FALSE(offered.isEmpty());
    EXPECT_EQ(Column(QStringLiteral("select CardNumber from billing..CardTransaction where RefNum = 'OR000001A' and Kind = 'E'")),
              "000102");

    // Ready for the next receipt: as a window opened now.
    auto fresh = Open();
    ExpectSameState(*w, *fresh);
    // The payment code confirmed on both: the same again.
    for (frmDataEntry* window : {w.get(), fresh.get()}) {
        QApplication::setActiveWindow(window);
        window->cboPaymentCode->setFocus();
        QTest::keyClick(window->cboPaymentCode, Qt::Key_Return);
        Settle();
    }
    ExpectSameState(*w, *fresh);
    fresh->close();
    fresh.reset();
    QApplication::setActiveWindow(w.get());
    Settle();

    // The second receipt: a walk-in's medical certificate, the exact cash handed over.
    windows.On(QStringLiteral("frmReceiptsInfo"), [](QWidget* d) {
        EXPECT_EQ(static_cast<frmReceiptsInfo*>(d)->DiscountType, "");
        EXPECT_EQ(static_cast<frmReceiptsInfo*>(d)->Hospnum, "");
        QTest::mouseClick(static_cast<frmReceiptsInfo*>(d)->cmdAccept, Qt::LeftButton);
    });
    w->txtChargeSlip->setText(QStringLiteral("MC"));
    w->txtTransCode->setText(QStringLiteral("MC"));
    w->txtParticulars->setText(QStringLiteral("MEDICAL CERTIFICATE"));
    w->txtGrossAmount->setText(QStringLiteral("150"));
    w->txtCashAmount->setFocus();
    Settle();
    ASSERT_EQ(w->txtCashAmount->text(), "150.00");
    w->txtCashTendered->setText(QStringLiteral("150.00"));
    w->ShowFigures();
    w->cmdSave_Click();
    Settle();
    ASSERT_EQ(saver_.LastSaved(), "OR000002A") << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(windows.Seen().count(QStringLiteral("frmLoyaltyCard")), 1);
    EXPECT_EQ(Rows(QStringLiteral("CardTransaction"), QStringLiteral("OR000002A")), 0);
    EXPECT_EQ(Column(QStringLiteral("select PaymentFrom + '|' + isnull(Hospnum, '') + '|' + "
                                    "convert(varchar(20), Amount) from billing..tbCashORMaster where RefNum = 'OR000002A'")),
              "CASH||150.0");
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips"), QStringLiteral("OR000002A")), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashAssessment where ORNumber = 'OR000002A'")),
              "0");
}

// A discount class chosen for an entry that the cashier then drops is not the next receipt's:
// the receipt details are given the assessment's own discount type first.
TEST_F(TwoReceipts, TheReceiptDetailsTakeTheLoadedAssessmentsDiscountType) {
    session::Current().site.isLoyaltyCard = false;
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    windows.On(QStringLiteral("frmChange"), [](QWidget*) {});
    w->txtPatientName->setText(QStringLiteral("DROPPED ENTRY"));
    w->cboClass->setCurrentIndex(w->cboClass->findText(QStringLiteral("CF-SENIOR CITIZEN (CF)")));
    ASSERT_GT(w->cboClass->currentIndex(), 0);
    w->cmdNext_Click();
    ASSERT_EQ(w->ReceiptDiscountType, "CF");
    boxes.answer(ui::vbYes);
    w->cmdReset_Click();
    EXPECT_EQ(w->ReceiptDiscountType, "");

    // The next entry: an assessment whose own discount type is "20" (a disability discount).
    w->txtIDNum->setText(QStringLiteral("000102B"));
    w->txtPatientName->setText(QStringLiteral("SANTOS, ANA L."));
    w->CurrentHospnum = QStringLiteral("000102");
    w->SlipNumber = QStringLiteral("AS0000001");
    w->Slips().loaded.AssessDiscountType = QStringLiteral("20");
    w->ReceiptDiscountType = QStringLiteral("CF");  // a class chosen on one of its lines
    w->PaymentLines().setLine(0, AssessmentLine());
    w->ItemLines().setLine(0, AssessmentItem(0));
    w->ItemLines().appendLine(AssessmentItem(1));
    for (QLineEdit* box : {w->txtTotalAmount, w->txtCashAmount, w->txtCashTendered, w->txtTotalPayment})
        box->setText(QStringLiteral("1,250.50"));
    QString given;
    windows.On(QStringLiteral("frmReceiptsInfo"), [&given, &boxes](QWidget* d) {
        auto* info = static_cast<frmReceiptsInfo*>(d);
        given = info->DiscountType;
        QTest::mouseClick(info->cmdAccept, Qt::LeftButton);  // refused: the ID is needed
        EXPECT_EQ(boxes.prompts().last(), "Please enter OSCA/PWD ID.");
        info->txtPWDID->setText(QStringLiteral("PWD-0102"));
        QTest::mouseClick(info->cmdAccept, Qt::LeftButton);
    });
    w->cmdSave_Click();
    EXPECT_EQ(given, "20");
    EXPECT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(Column(QStringLiteral("select PWDID from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              "PWD-0102");
    // The ID given for this receipt is on its own print rows, handed to its print job.
    EXPECT_EQ(Column(QStringLiteral("select distinct PWDID from billing..tbCashDumpOR where ReceiptNo = 'OR000001A'")),
              "PWD-0102");
}

// The OR window after Reset, as the cashier sees it.
TEST_F(TwoReceipts, TheWindowAfterResetIsReadyForANewReceipt) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    w->cboPaymentCode->setFocus();
    QTest::keyClick(w->cboPaymentCode, Qt::Key_Return);
    Settle();
    boxes.answer(ui::vbYes);
    Type(w->txtChargeSlip, QStringLiteral("AS0000012"));
    ASSERT_EQ(w->PaymentLines().line(0).Reference, "AS0000012");
    boxes.answer(ui::vbYes);  // the entry is dropped
    QTest::mouseClick(w->cmdReset, Qt::LeftButton);
    Settle();
    EXPECT_EQ(w->txtRefNum->text(), "OR000001A");
    EXPECT_EQ(w->txtPatientName->text(), "");
    EXPECT_TRUE(w->PaymentLines().line(0).IsBlank());
    EXPECT_EQ(w->ItemLines().lineCount(), 1);
    EXPECT_EQ(w->txtTotalAmount->text(), "");
    EXPECT_EQ(w->txtChange->text(), "");
    EXPECT_EQ(w->CurrentHospnum, "");
    EXPECT_EQ(w->SlipNumber, "");
    EXPECT_EQ(QApplication::focusWidget(), w->cboPaymentCode);
    const QString pictures = qEnvironmentVariable("DROVANEL_OR_SAVE_PICTURES");
    if (!pictures.isEmpty()) {
        QDir().mkpath(pictures);
        w->grab().save(pictures + QStringLiteral("/or-window-after-reset.png"));
    }
}

}  // namespace
