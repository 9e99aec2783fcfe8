// The slip field beyond the slip loaders, on the demo hospital: the retail-price marks of the
// item grid after a load, a company payment's patient and account, and "MD" on a patient's
// bill bringing the account's professional fees.

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/FeeLines.h"
#include "entry/or/frmDataEntry.h"
#include "platform/db/StatementLog.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "support/QStringPrinter.h"
#include "support/ModalDriver.h"
#include "../DemoReceiptSession.h"
#include "../ReceiptWindowTest.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

class SlipGapsTest : public entrytest::OrWindowTest {
protected:
    void SetUp() override {
        entrytest::OrWindowTest::SetUp();
        demo_.BindSearchComponents();
        session::Session& s = session::Current();
        SetDemoReceiptSession(s);
        s.share2 = 0;
        s.CollectionDate = QDate(2026, 12, 12);
        entry::FeeLines().clear();
    }

    std::unique_ptr<frmDataEntry> Open(const QString& paymentCode) {
        auto w = entrytest::OpenWindow<frmDataEntry>();
        Choose(*w, paymentCode);
        return w;
    }

    // The item rows whose Dept. Code cell shows the retail-price mark.
    static QList<int> MarkedRows(frmDataEntry& w) {
        const auto& items = w.ItemLines();
        EXPECT_EQ(items.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Dept. Code");
        QList<int> rows;
        for (int r = 0; r < items.lineCount(); ++r) {
            for (int c = 0; c < items.columnCount(); ++c) {
                const QModelIndex i = items.index(r, c);
                const bool marked = i.data(Qt::ForegroundRole).isValid();
                if (c != 1) {
                    EXPECT_FALSE(marked) << r << "," << c;
                    continue;
                }
                if (!marked) continue;
                EXPECT_EQ(i.data(Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0x00, 0xFF));
                EXPECT_EQ(i.data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0xFF));
                EXPECT_TRUE(i.data(Qt::FontRole).value<QFont>().bold());
                rows << r;
            }
        }
        return rows;
    }
};

}  // namespace

TEST_F(SlipGapsTest, PharmacyItemsAtTheRetailPriceAreMarkedAfterEveryLoad) {
    demo_.Open().Execute(QStringLiteral("insert into inventory..tbInvMaster (ItemID, ItemName, isSeniorDiscounted, "
                                        "isMDRP, FixedPrice) values ('CEFU500', 'CEFUROXIME 500MG TABLET', 1, 1, 0)"));
    {
        // The out-patient's assessment: only its pharmacy item is asked about, and marked.
        auto w = Open(QStringLiteral("CASH TRANS"));
        w->txtPatientName->setText(QStringLiteral("."));
        ui::ScriptedBoxes boxes;
        db::StatementLog log;
        ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000012")));
        EXPECT_TRUE(log.Texts().contains(
            "Select isnull(isMDRP,0) isMDRP from Inventory..tbInvmaster where itemid = 'CEFU500'"));
        for (const QString& t : log.Texts()) EXPECT_FALSE(t.contains("itemid = 'LIPID'")) << t.toStdString();
        ASSERT_EQ(w->ItemLines().lineCount(), 3);
        EXPECT_EQ(MarkedRows(*w), QList<int>{2});
        EXPECT_EQ(w->grdPentry->currentIndex().row(), 2);
        EXPECT_EQ(w->grdPentry->currentIndex().column(), 1);
    }
    {
        // The payee question cancelled: the slip's items leave the grid; answered Yes, they
        // come back marked.
        demo_.Open().Execute(QStringLiteral("update inventory..tbInvMaster set isMDRP = 1 where ItemID = 'AMOX500'"));
        auto w = Open(QStringLiteral("CASH TRANS"));
        w->txtPatientName->setText(QStringLiteral("SOMEONE ELSE"));
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbCancel);
        EXPECT_FALSE(TypeSlip(*w, QStringLiteral("PH0000011")));
        ASSERT_EQ(boxes.prompts().size(), 1);
        EXPECT_TRUE(boxes.prompts()[0].startsWith("Change Payee Name from [SOMEONE ELSE]"));
        ASSERT_EQ(w->ItemLines().lineCount(), 1);
        EXPECT_TRUE(w->ItemLines().line(0).SlipReference.isEmpty());
        EXPECT_TRUE(MarkedRows(*w).isEmpty());
        boxes.answer(ui::vbYes);
        EXPECT_TRUE(TypeSlip(*w, QStringLiteral("PH0000011")));
        ASSERT_EQ(w->ItemLines().lineCount(), 2);
        EXPECT_EQ(w->ItemLines().line(1).ItemCode, "AMOX500");
        EXPECT_EQ(MarkedRows(*w), QList<int>{1});
    }
}

TEST_F(SlipGapsTest, ACompanyPaymentsSlipFindsThePatientAndChecksTheAccount) {
    auto w = Open(QStringLiteral("COMPANY PAYMENT"));
    ui::ScriptedBoxes boxes;
    ModalDriver driver;  // a pick list opened is cancelled
    w->txtIDNum->setText(QStringLiteral("C001"));
    ASSERT_TRUE(w->txtIDNum_Validate());
    ASSERT_TRUE(w->txtAccountNum->text().isEmpty());

    // A name asks which patients to search; none picked and no account: refused, emptied.
    boxes.answer(ui::vbNo);
    w->txtParticulars->setText(QStringLiteral("LEFT OVER"));
    EXPECT_FALSE(TypeSlip(*w, QStringLiteral("NOBODY")));
    EXPECT_EQ(boxes.prompts(), QStringList{"Search Inpatient?"});
    EXPECT_EQ(boxes.shown()[0].style, ui::vbYesNo);
    EXPECT_EQ(w->txtChargeSlip->text(), "");
    EXPECT_EQ(w->txtParticulars->text(), "");

    // An admission on another company's account, not taken: refused, emptied.
    ui::ScriptedBoxes other;
    other.answer(ui::vbNo);
    EXPECT_FALSE(TypeSlip(*w, QStringLiteral("24003")));
    ASSERT_EQ(other.prompts().size(), 1);
    EXPECT_TRUE(other.prompts()[0].startsWith("Patient account is different from company payment."));
    EXPECT_EQ(w->txtChargeSlip->text(), "");
    EXPECT_EQ(w->txtParticulars->text(), "");

    // A numeric slip is an admission, searched without a question; the company's own account
    // is taken, and the bill shows with the account the patient's details brought.
    ui::ScriptedBoxes own;
    db::StatementLog log;
    EXPECT_TRUE(TypeSlip(*w, QStringLiteral("24001")));
    EXPECT_TRUE(own.prompts().isEmpty()) << own.prompts().join('|').toStdString();
    EXPECT_TRUE(log.Texts().contains("Billing..spCash_GetOtherInfo '24001'"));
    EXPECT_EQ(w->txtChargeSlip->text(), "24001");
    EXPECT_TRUE(w->txtParticulars->text().startsWith("DELA CRUZ, JUAN ("));
    EXPECT_EQ(w->txtAccountNum->text(), "C001");
    // On C001: the charges 7,701.25 and Dr. Santos's 4,000.00 less the 1,000.00 credited.
    EXPECT_EQ(w->txtTotalHospbill->text(), "10,701.25");

    // A digit first and "B" last is an out-patient's number: no question either.
    ui::ScriptedBoxes outPatient;
    outPatient.answer(ui::vbYes);  // its account differs from the company's: taken
    EXPECT_TRUE(TypeSlip(*w, QStringLiteral("000103B")));
    EXPECT_FALSE(outPatient.prompts().contains("Search Inpatient?"));
    EXPECT_EQ(w->txtChargeSlip->text(), "000103B");
}

TEST_F(SlipGapsTest, MdOnAPatientsBillBringsTheAccountsFees) {
    support::DemoDatabase::CancelAdmissionFeeReceipts();  // 24001's fees owed again
    auto w = Open(QStringLiteral("INPATIENT-BILL"));
    ModalDriver driver;
    driver.On("frmPF", [](QWidget* d) {
        QTest::mouseClick(d->findChild<QPushButton*>("cmdAccept"), Qt::LeftButton);
    });
    {
        // No fees on the account: the message, and the transaction code stays closed.
        ui::ScriptedBoxes boxes;
        db::StatementLog log;
        w->txtIDNum->setText(QStringLiteral("24002"));
        w->txtTransCode->setEnabled(true);
        EXPECT_TRUE(TypeSlip(*w, QStringLiteral("MD")));
        EXPECT_TRUE(log.Texts().contains("billing..spCash_SearchProfCharges '24002','','','1', ''"));
        EXPECT_EQ(boxes.prompts(), QStringList{"No professional fees found."});
        EXPECT_EQ(boxes.shown()[0].style, ui::vbExclamation);
        EXPECT_FALSE(w->txtTransCode->isEnabled());
        EXPECT_TRUE(entry::FeeLines().empty());
    }
    {
        // The admission's fees, accepted in the fee dialog, become "FP" lines.
        ui::ScriptedBoxes boxes;
        db::StatementLog log;
        w->txtIDNum->setText(QStringLiteral("24001"));
        EXPECT_TRUE(TypeSlip(*w, QStringLiteral("MD")));
        EXPECT_TRUE(log.Texts().contains("billing..spCash_SearchProfCharges '24001','','','1', ''"));
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
        ASSERT_EQ(entry::FeeLines().size(), 2u);
        ASSERT_GE(w->PaymentLines().lineCount(), 3);
        QStringList refs;
        for (int r = 0; r < 2; ++r) {
            const entry::PaymentLine& l = w->PaymentLines().line(r);
            EXPECT_EQ(l.Code, "FP");
            EXPECT_EQ(l.RefNo, "8");
            refs << l.Reference;
        }
        refs.sort();
        EXPECT_EQ(refs, (QStringList{"MDD001", "MDD002"}));
        EXPECT_EQ(w->CurrentPaymentRow, 2);
    }
}

TEST_F(SlipGapsTest, AnOtherSlipOnAPatientsBillIsRefused) {
    // Neither a slip number nor a loyalty code is a patient's bill line: no load, no
    // redemption, no fee search.
    session::Current().site.isLoyaltyCard = true;
    auto w = Open(QStringLiteral("INPATIENT-BILL"));
    w->txtIDNum->setText(QStringLiteral("24001"));
    for (const char* slip : {"AS0000012", "DL"}) {
        SCOPED_TRACE(slip);
        ui::ScriptedBoxes boxes;
        bool opened = false;
        ModalDriver driver;
        driver.then([&opened](QDialog&) { opened = true; });
        db::StatementLog log;
        EXPECT_FALSE(TypeSlip(*w, QString::fromLatin1(slip)));
        EXPECT_FALSE(opened);
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
        for (const QString& t : log.Texts()) EXPECT_FALSE(t.contains("SearchProfCharges")) << t.toStdString();
        EXPECT_EQ(w->ItemLines().line(0).SlipReference, "");
        EXPECT_EQ(w->PaymentLines().line(0).RedeemCardNo, "");
        EXPECT_TRUE(entry::FeeLines().empty());
    }
}
