// A doctor's fee follows its receipt: a fee whose receipt is cancelled is owed to nobody and
// leaves every doctors' list (the refund lists, the bank copy's list, the Doctors Report
// Summary); a fee already paid to the doctor, or on its way, is not given back to the patient;
// a temporary receipt applied to an OR has its fee counted once, by the OR.
//
// The demo's fees of the day before the demo's day: OR900104A, D002's 700.00 for 000103B (tax
// 15 %: 105.00), and OR900105A, D005's 1,200.00 for 000104B (tax 10 %: 120.00).

#include "CorrectionsFixture.h"

#include "corrections/frmORDisplay.h"

#include "entry/common/save/ReceiptKindSave.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "support/AccessKeys.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

class DoctorFeeChainTest : public CorrectionsTest {
protected:
    void TearDown() override {
        window.reset();
        CorrectionsTest::TearDown();
    }
    static QString Day(int daysBefore) {
        return DemoDay().addDays(-daysBefore).toString(QStringLiteral("MM/dd/yyyy"));
    }
    // OR900104A's fee numbered on RF00000901, as the refund window's save numbers it.
    static void NumberTheFee() {
        session::Current().Db.Execute(QStringLiteral("Billing..spCash_UpdateVoucherNo 'RF00000901', '%1', '%1', "
                                                     "'000103B', 'D002', '%2'")
                                          .arg(Day(1), Day(0)));
    }
    // Cancels OR900104A in the cancellation window as the supervisor does: the number, Enter,
    // yes to go on with an earlier day's receipt, the reason, the button, yes to the confirmation.
    void CancelThroughTheWindow() {
        session::Current().CurrentUser->SetIdentity(QStringLiteral("2001"), QStringLiteral("Supervisor"), QStringLiteral("A"));
        corrections::CorrectionServices services;
        services.askAccessCode = [] { return QStringLiteral("2001"); };
        services.userRights = [] { return QStringLiteral("AS"); };
        window = std::make_unique<frmORDisplay>(services);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        boxes.answer(ui::vbYes);
        window->txtORNumber->setFocus();
        window->txtORNumber->clear();
        QTest::keyClicks(window->txtORNumber, QStringLiteral("OR900104A"));
        QTest::keyClick(window->txtORNumber, Qt::Key_Return);
        ASSERT_EQ(window->Loaded(), QStringLiteral("OR900104A")) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
        window->txtReasonForORCancellation->setFocus();
        QTest::keyClicks(window->txtReasonForORCancellation, QStringLiteral("FEE GIVEN BACK"));
        boxes.answer(ui::vbYes);
        // "Cancel &OR": Alt+O.
        QTest::keyClick(window->txtReasonForORCancellation, Qt::Key_O, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    }
    // The rows a statement returns, one text per row: the columns given, joined by blanks.
    static QStringList RowsOf(const QString& statement, const QStringList& columns) {
        db::Recordset rs;
        rs.Open(statement, session::Current().Db);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (const QString& c : columns) row << rs.Text(c);
            out << row.join(QLatin1Char(' '));
        }
        return out;
    }
    // The refund window's lists of the week: the fees waiting for a voucher, the vouchers
    // processed, and the vouchers the bank copy would pay.
    static QStringList Pending() {
        return RowsOf(QStringLiteral("billing..sp_Bill_xDoctorsReport '%1', '%2', '', ''").arg(Day(7), Day(0)),
                      {QStringLiteral("RefNum"), QStringLiteral("ItemID")});
    }
    static QStringList Processed(const char* kind) {
        return RowsOf(QStringLiteral("billing..sp_Bill_DoctorsRefundByOrder '%1','%2','','','%3'")
                          .arg(Day(7), Day(0), QLatin1String(kind)),
                      {QStringLiteral("VoucherNo"), QStringLiteral("RefNum")});
    }
    // The Doctors Report Summary of a day, as its menu command opens it: its TOTAL line.
    QString SummaryTotal(const QString& day) {
        using V = db::Variant;
        const QString text = Render(QStringLiteral("DoctorsReportSummary.rpt"),
                                    {V(day), V(day), V(QString()), V(session::Current().HospitalName),
                                     V(session::Current().HospitalAddress), V(QString())});
        return LineWith(text, {QStringLiteral("TOTAL (")}).simplified();
    }
    // A receipt of D002's 500.00 fee for out-patient 000103B, in cash, on the demo's day.
    static entry::ReceiptSaveInput FeeReceipt(const QString& number) {
        entry::ReceiptSaveInput in = KindReceipt(number, QStringLiteral("OPD-BILL"), QStringLiteral("500.00"));
        in.idNum = QStringLiteral("000103B");
        in.payor = QStringLiteral("REYES, MARIO P.");
        entry::PaymentLine fee = AmountLine(QStringLiteral("000103B"), "FP", "PROFESSIONAL FEE - DR. O'BRIEN, PATRICK", 50000);
        fee.ItemID = QStringLiteral("D002");
        fee.IDNum = QStringLiteral("000103B");
        in.lines = {fee};
        in.collectionDate = DemoDay();
        return in;
    }
    // PR0000001A: that fee, saved through the temporary-receipt save.
    void SaveFeePR() {
        db::Connection save = demo_.Open();
        const entry::ReceiptSaveResult pr =
            entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), FeeReceipt(QStringLiteral("PR0000001A")), save);
        ASSERT_EQ(pr.status, entry::ReceiptSaveResult::Saved) << pr.error.Description.toStdString();
    }
    static QString StatusOf(const char* number) {
        return Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = '%1'")
                          .arg(QLatin1String(number)));
    }

    ui::ScriptedBoxes boxes;
    std::unique_ptr<frmORDisplay> window;
};

TEST_F(DoctorFeeChainTest, ACancelledReceiptsFeeOnAnOpenVoucherLeavesEveryDoctorsList) {
    NumberTheFee();
    ASSERT_TRUE(Processed("V").contains(QStringLiteral("RF00000901 OR900104A")));
    // Before: both fees of the day. 700.00 + 1,200.00 = 1,900.00; tax 105.00 + 120.00 = 225.00;
    // net 1,675.00.
    EXPECT_EQ(SummaryTotal(Day(1)), QStringLiteral("TOTAL (2) 1,900.00 225.00 1,675.00"));

    CancelThroughTheWindow();
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("OR has been CANCELLED.")) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(StatusOf("OR900104A"), QStringLiteral("C"));

    // The voucher pays nobody: off the processed list and the bank copy's, and it cannot be
    // released; the summary keeps D005's fee only.
    EXPECT_FALSE(Processed("V").join(QLatin1Char('|')).contains(QStringLiteral("RF00000901")));
    EXPECT_FALSE(Processed("D").join(QLatin1Char('|')).contains(QStringLiteral("RF00000901")));
    EXPECT_FALSE(Pending().join(QLatin1Char('|')).contains(QStringLiteral("OR900104A")));
    try {
        session::Current().Db.Execute(
            QStringLiteral("Billing..spCash_ReleaseVoucherNo 'RF00000901', 'RF00000901', '%1'").arg(Day(0)));
        ADD_FAILURE() << "a voucher of a cancelled receipt's fee was released";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("The fee is no longer owed to the doctor (its receipt was cancelled or "
                                                  "its line given back), so nothing was released: RF00000901."));
    }
    EXPECT_EQ(SummaryTotal(Day(1)), QStringLiteral("TOTAL (1) 1,200.00 120.00 1,080.00"));
}

TEST_F(DoctorFeeChainTest, AReceiptWhoseFeeIsReleasedOrUploadedIsNotCancelled) {
    NumberTheFee();
    struct Case {
        const char* how;
        const char* pay;
        const char* undo;
        const char* message;
    };
    const QString released = QStringLiteral("Billing..spCash_ReleaseVoucherNo 'RF00000901', 'RF00000901', '%1'").arg(Day(0));
    const Case cases[] = {
        {"released", "release", "update billing..tbBillRefundVoucher set ReleaseDate = null",
         "Nothing was cancelled: the fee of doctor D002 (700.00) is paid or on its way to the doctor: refund voucher "
         "RF00000901, released on %1."},
        {"uploaded", "insert into billing..tbDoctorsReportUB (Batch, FeeID, RefNum, DoctorID, Amount) select "
                     "'2026120001', FeeID, RefNum, DoctorID, Amount from billing..tbCashDoctorFee where RefNum = 'OR900104A'",
         "delete from billing..tbDoctorsReportUB",
         "Nothing was cancelled: the fee of doctor D002 (700.00) is paid or on its way to the doctor: uploaded for the "
         "bank in DV batch 2026120001."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        session::Current().Db.Execute(QByteArray(c.pay) == "release" ? released : QString::fromLatin1(c.pay));
        boxes.clear();
        CancelThroughTheWindow();
        ASSERT_FALSE(boxes.prompts().isEmpty());
        EXPECT_EQ(boxes.prompts().last(), QString::fromLatin1(c.message).replace(QLatin1String("%1"), Day(0)))
            << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
        // Nothing of the cancellation is kept; the fee stays on the summary.
        EXPECT_EQ(StatusOf("OR900104A"), QString());
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashCancelledOR where Refnum = 'OR900104A'")),
                  QStringLiteral("0"));
        EXPECT_EQ(SummaryTotal(Day(1)), QStringLiteral("TOTAL (2) 1,900.00 225.00 1,675.00"));
        window.reset();
        session::Current().Db.Execute(QString::fromLatin1(c.undo));
    }
}

// PR0000001A takes D002's 500.00 fee for 000103B (tax 15 %: 75.00); OR000001A is issued for it
// with the PR applied. The fee is counted once: 500.00 75.00 425.00, one fee waiting for a
// voucher. Cancelling the OR opens the PR again, and the PR's fee is the one counted.
TEST_F(DoctorFeeChainTest, AnAppliedTemporaryReceiptsFeeIsCountedOnceByItsOR) {
    SaveFeePR();
    EXPECT_EQ(SummaryTotal(Day(0)), QStringLiteral("TOTAL (1) 500.00 75.00 425.00"));
    entry::ReceiptSaveInput in = FeeReceipt(QStringLiteral("OR000001A"));
    in.temporaryReceipts = {QStringLiteral("PR0000001A")};
    in.cashAmount = in.cashTendered = rt::ReadBox(QString());  // the PR pays all of it
    const entry::ReceiptSaveResult applied = entry::SaveOfficialReceipt(in, demo_.Open(), session::Current().Db, {});
    ASSERT_EQ(applied.status, entry::ReceiptSaveResult::Saved) << applied.error.Description.toStdString();
    ASSERT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashDoctorFee where DoctorID = 'D002' and "
                                    "RefNum in ('PR0000001A', 'OR000001A')")),
              QStringLiteral("2"));

    EXPECT_EQ(SummaryTotal(Day(0)), QStringLiteral("TOTAL (1) 500.00 75.00 425.00"));
    EXPECT_EQ(Pending().filter(QStringLiteral("D002")).filter(QRegularExpression(QStringLiteral("^(PR|OR)0000"))),
              QStringList{QStringLiteral("OR000001A D002")});

    ASSERT_TRUE(corrections::ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000001A")), demo_.Open()).committed);
    EXPECT_EQ(SummaryTotal(Day(0)), QStringLiteral("TOTAL (1) 500.00 75.00 425.00"));
    EXPECT_EQ(Pending().filter(QStringLiteral("D002")).filter(QRegularExpression(QStringLiteral("^(PR|OR)0000"))),
              QStringList{QStringLiteral("PR0000001A D002")});
}

}  // namespace

// PR0000001A (D002's 500.00, tax 75.00) posted by TR Posting to OR000001A: the PR keeps the fee
// row, counted once. Its voucher released, the OR is not cancelled (the fee is named through
// the OR's copy of the line); recalled, the cancellation takes the OR and its PR, and the fee
// is owed to nobody.
TEST_F(DoctorFeeChainTest, ATemporaryReceiptsFeePostedToAnORFollowsTheOR) {
    SaveFeePR();
    Post(QStringLiteral("PR0000001A"), QStringLiteral("OR000001A"), QStringLiteral("O"));
    EXPECT_EQ(SummaryTotal(Day(0)), QStringLiteral("TOTAL (1) 500.00 75.00 425.00"));
    session::Current().Db.Execute(QStringLiteral("Billing..spCash_UpdateVoucherNo 'RF00000901', '%1', '%1', '000103B', "
                                                 "'D002', '%1'")
                                      .arg(Day(0)));
    ASSERT_EQ(Scalar(QStringLiteral("select RefNum from billing..tbBillRefundVoucher where VoucherNum = 'RF00000901'")),
              QStringLiteral("PR0000001A"));
    session::Current().Db.Execute(
        QStringLiteral("Billing..spCash_ReleaseVoucherNo 'RF00000901', 'RF00000901', '%1'").arg(Day(0)));
    const corrections::CorrectionOutcome refused =
        corrections::ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000001A")), demo_.Open());
    EXPECT_FALSE(refused.committed);
    EXPECT_EQ(refused.error.Description,
              QStringLiteral("Nothing was cancelled: the fee of doctor D002 (500.00) is paid or on its way to the doctor: "
                             "refund voucher RF00000901, released on %1.").arg(Day(0)));
    EXPECT_EQ(StatusOf("OR000001A"), QString());

    session::Current().Db.Execute(QStringLiteral("update billing..tbBillRefundVoucher set ReleaseDate = null"));
    ASSERT_TRUE(corrections::ReceiptCancellation::Post(PostingOf(QStringLiteral("OR000001A")), demo_.Open()).committed);
    EXPECT_EQ(StatusOf("PR0000001A"), QStringLiteral("C"));
    EXPECT_TRUE(SummaryTotal(Day(0)).isEmpty() || SummaryTotal(Day(0)).startsWith(QStringLiteral("TOTAL (0)")))
        << SummaryTotal(Day(0)).toStdString();
    EXPECT_FALSE(Processed("V").join(QLatin1Char('|')).contains(QStringLiteral("RF00000901")));
}
