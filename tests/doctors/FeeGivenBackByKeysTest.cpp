// A doctor's fee given back to the patient is not paid to the doctor, driven through the windows:
// OR900104A (the day before the demo's day) took D002's 700.00 fee for out-patient 000103B; the
// refund window numbers it on RF00000901 (the last number set to RF00000900 from the File menu,
// the patient picked, Alt+A, Alt+S, the process date typed). Cancelled through "OR Cancellation",
// the voucher leaves the processed list and the bank copy pays nothing; released first, the
// cancellation is refused naming the voucher and the fee stays on the voucher.
//
// Returned through "Credit Memo" on a refund voucher (the window's grid, Enter, Alt+P), the fee
// line is refused while its voucher is released, naming it; a released voucher is not recalled
// either. Numbered and not released (recalled or not), the return posts RV1523 for 700.00 and
// the fee leaves the pending and processed lists, the bank copy and the Doctors Report Summary.
//
// RF00000901: a private case, 700 / 1.12 = 625.00 before VAT, 15 % withheld = 93.75: 606.25.
// The summary of the day before the demo's day: D002's 700.00 (tax 105.00) and D005's 1,200.00
// (tax 120.00): TOTAL (2) 1,900.00 225.00 1,675.00; without the 700.00: 1,200.00 120.00 1,080.00.

#include "corrections/CorrectionsFixture.h"

#include "common/ctlGrid.h"
#include "corrections/frmORDisplay.h"
#include "creditmemo/ReturnGrid.h"
#include "creditmemo/frmCreditMemo.h"
#include "doctors/frmDoctorsRefund.h"

#include "platform/db/Recordset.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "reports/commands/ReportRequest.h"
#include "reports/viewers/frmReportViewer.h"
#include "CashierKeys.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

using cashierkeys::AltKey;
using cashierkeys::TypeDate;

namespace {

class ReyesOnly : public suite::PatientSearch {
public:
    bool PatientListing(const QString& criteria, int) override {
        if (criteria != QLatin1String("REYES")) return false;
        Outpatient = {};
        Outpatient.IDNumber = QStringLiteral("000103B");
        Outpatient.LastName = QStringLiteral("REYES");
        Outpatient.FirstName = QStringLiteral("MARIO");
        Inpatient = Outpatient;
        return true;
    }
};

class FeeGivenBackByKeysTest : public CorrectionsTest {
protected:
    void SetUp() override {
        CorrectionsTest::SetUp();
        session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
        session::Current().PatientLookup = std::make_shared<ReyesOnly>();
    }
    void TearDown() override {
        cancel_.reset();
        memo_.reset();
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmReportViewer*>(w) || qobject_cast<frmDoctorsRefund*>(w)) windows.emplace_back(w);
        for (const QPointer<QWidget>& w : windows) delete w.data();
        CorrectionsTest::TearDown();
    }
    static QString Day(int daysBefore) { return DemoDay().addDays(-daysBefore).toString(QStringLiteral("MM/dd/yyyy")); }

    // The refund window open on its first tab; the fee of OR900104A numbered RF00000901.
    frmDoctorsRefund* NumberTheFeeOnRF901() {
        refund_ = new frmDoctorsRefund;
        frmDoctorsRefund* w = refund_;
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        // File, its first item: the last number used set to RF00000900.
        windows_.On(QStringLiteral("frmUpdateNextVoucherNo"), [](QWidget* dialog) {
            auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("txtVoucherNo"));
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("RF00000900"));
            AltKey(dialog, Qt::Key_S);
        });
        QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
        QMenu* file = w->menuBar->findChild<QMenu*>(QStringLiteral("menuFile"));
        EXPECT_TRUE(file && file->isVisible());
        if (file) QTest::keyClick(file, Qt::Key_Return);
        EXPECT_EQ(Scalar(QStringLiteral("SELECT NextVoucherNo FROM billing..tbCashNextVoucher")), QStringLiteral("RF00000900"));

        // The out-patient picked by name: the list holds his one fee. (The offscreen screen
        // gives the window its activation back only when asked.)
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        w->OptionPatient[1]->setFocus();
        QTest::keyClick(w->OptionPatient[1], Qt::Key_Space);
        w->txtPatientID->setFocus();
        QTest::keyClicks(w->txtPatientID, QStringLiteral("REYES"));
        QTest::keyClick(w->txtPatientID, Qt::Key_Return);
        EXPECT_EQ(w->txtPatientID->text(), QStringLiteral("000103B"));
        EXPECT_EQ(w->PendingRows(), 1);
        EXPECT_EQ(w->PendingText(1, 4), QStringLiteral("700.00"));
        AltKey(w, Qt::Key_A);
        windows_.On(QStringLiteral("frmSelectDate"), [](QWidget* dialog) {
            auto* date = dialog->findChild<QDateEdit*>(QStringLiteral("dtpReportDate"));
            TypeDate(date, DemoDay());
            QTest::keyClick(date, Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        AltKey(w, Qt::Key_S);
        EXPECT_EQ(boxes.prompts().value(boxes.prompts().size() - 1),
                  QStringLiteral("Refund transactions have been processed and updated: voucher RF00000901."));
        EXPECT_EQ(Scalar(QStringLiteral("select RefNum from billing..tbBillRefundVoucher where VoucherNum = 'RF00000901'")),
                  QStringLiteral("OR900104A"));
        return w;
    }

    // The processed tab shown by Ctrl+Tab and listed again by Alt+R.
    void ShowProcessed(frmDoctorsRefund* w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        if (w->SSTabRefunds->currentIndex() != 1) {
            w->txtDoctorID->setFocus();
            QTest::keyClick(w->txtDoctorID, Qt::Key_Tab, Qt::ControlModifier);
        }
        ASSERT_EQ(w->SSTabRefunds->currentIndex(), 1);
        AltKey(w, Qt::Key_R);
    }
    // The pending fees listed, as patient, amount and doctor.
    static QStringList PendingFees(frmDoctorsRefund* w) {
        QStringList out;
        if (w->PendingEmpty()) return out;
        for (int r = 1; r <= w->PendingRows(); ++r)
            out << w->PendingText(r, 2) + QLatin1Char(' ') + w->PendingText(r, 4) + QLatin1Char(' ') + w->PendingText(r, 9);
        return out;
    }
    static QStringList ProcessedVouchers(frmDoctorsRefund* w) {
        QStringList out;
        if (w->ProcessedEmpty()) return out;
        for (int r = 1; r <= w->ProcessedRows(); ++r) out << w->ProcessedText(r, 2) + QLatin1Char(' ') + w->ProcessedText(r, 6);
        return out;
    }

    // "Release" by Tab and Space on the selected voucher; in its dialog Enter walks the two
    // numbers and the date (today's) to the button, and presses it.
    void ReleaseRF901(frmDoctorsRefund* w) {
        ShowProcessed(w);
        ASSERT_EQ(ProcessedVouchers(w), QStringList{QStringLiteral("RF00000901 606.25")});
        w->flexProcessedTrans->setFocus();
        w->SelectProcessedRow(1);
        windows_.On(QStringLiteral("frmRecallVoucherNo"), [](QWidget* dialog) { WalkToTheButtonAndPress(dialog); });
        w->cmdRelease->setFocus();
        QTest::keyClick(w->cmdRelease, Qt::Key_Space);
        EXPECT_EQ(boxes.prompts().last(), QStringLiteral("1 voucher released."));
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbBillRefundVoucher where ReleaseDate is not null")),
                  QStringLiteral("1"));
    }
    // The voucher-range dialog on RF00000901: Enter from the first number walks to the button
    // and presses it.
    static void WalkToTheButtonAndPress(QWidget* dialog) {
        auto* start = dialog->findChild<QLineEdit*>(QStringLiteral("txtStartVoucherNo"));
        EXPECT_EQ(start->text(), QStringLiteral("RF00000901"));
        start->setFocus();
        for (int i = 0; i < 4 && qobject_cast<QPushButton*>(QApplication::focusWidget()) == nullptr; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ASSERT_EQ(QApplication::focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Return);
    }

    // "Credit Memo" opened as the main window opens it; OR900104A's fee line returned on a refund
    // voucher by keys: the receipt mode by Space, the number and Enter (on to the payor), Enter
    // again into the grid's first cell, Enter on the blank cell for the posted lines, where Enter
    // takes the fee line; the voucher box by Space, the collector and Enter, Alt+P, yes.
    void ReturnTheFeeByCreditMemo() {
        frmCreditMemo::Services services;
        services.userRights = [] { return QStringLiteral("AS"); };
        services.showReport = [this](const ReportRequest& r) {
            shown_.push_back(r);
            return true;
        };
        memo_ = std::make_unique<frmCreditMemo>(services);
        frmCreditMemo* m = memo_.get();
        m->CancelMode = true;
        m->txtORNumber->setReadOnly(false);
        m->show();
        m->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m));
        m->optOR->setFocus();
        QTest::keyClick(m->optOR, Qt::Key_Space);
        ASSERT_TRUE(m->optOR->isChecked());
        m->txtORNumber->setFocus();
        QTest::keyClicks(m->txtORNumber, QStringLiteral("OR900104A"));
        QTest::keyClick(m->txtORNumber, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), m->txtReceivedFrom) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
        QStringList offered;
        windows_.On(QStringLiteral("frmPostedOR"), [&offered](QWidget* dialog) {
            auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("flexORDetails"));
            for (int r = 0; r < list->rowCount(); ++r)
                offered << list->item(r, 4)->text() + QLatin1Char(' ') + list->item(r, 9)->text();
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Return);
        });
        QTest::keyClick(m->txtReceivedFrom, Qt::Key_Return);
        ctlGrid* grid = m->grdCreditMemo;
        ASSERT_EQ(QApplication::focusWidget(), grid->txtEntry());
        QTest::keyClick(grid->txtEntry(), Qt::Key_Return);
        EXPECT_EQ(offered, QStringList{QStringLiteral("D002 700.00")});
        EXPECT_EQ(grid->GetText(1, creditmemo::colItem), QStringLiteral("D002"));
        // One fee is returned whole: its quantity is one.
        EXPECT_EQ(grid->GetText(1, creditmemo::colQtyRet), QStringLiteral("1"));
        EXPECT_EQ(grid->GetText(1, creditmemo::colNet), QStringLiteral("700.00"));
        m->chkPrint->setFocus();
        QTest::keyClick(m->chkPrint, Qt::Key_Space);
        ASSERT_TRUE(m->chkPrint->isChecked());
        m->txtCollectorID->setFocus();
        QTest::keyClicks(m->txtCollectorID, QStringLiteral("1001"));
        QTest::keyClick(m->txtCollectorID, Qt::Key_Return);
        EXPECT_EQ(m->cmbShift->currentText(), QStringLiteral("6:00 AM - 2:00 PM"));
        // (The offscreen screen gives the window its activation back from the picker only when asked.)
        m->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([m] { return QApplication::activeWindow() == m; }));
        boxes.clear();
        boxes.answer(ui::vbYes);
        AltKey(m, Qt::Key_P);
    }
    // Escape, twice at most (the first ends an edit left open in the grid), closes the window.
    void EscapeTheCreditMemo() {
        for (int i = 0; i < 2 && memo_->isVisible(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus && memo_->isAncestorOf(focus) ? focus : memo_.get(), Qt::Key_Escape);
            QApplication::processEvents();
        }
        EXPECT_FALSE(memo_->isVisible());
    }
    // The Doctors Report Summary of the day before the demo's day, its total line.
    QString DoctorsSummaryTotal() {
        using V = db::Variant;
        const QString day = Day(1);
        const QString text = Render(QStringLiteral("DoctorsReportSummary.rpt"),
                                    {V(day), V(day), V(QString()), V(session::Current().HospitalName),
                                     V(session::Current().HospitalAddress), V(QString())});
        return LineWith(text, {QStringLiteral("TOTAL (")}).simplified();
    }
    // The bank copy of the week (the button by Tab and Space, the range typed, Alt+V).
    void BankCopyOfTheWeek(frmDoctorsRefund* w) {
        windows_.On(QStringLiteral("frmSelectDateRange"), [](QWidget* dialog) {
            TypeDate(dialog->findChild<QDateEdit*>(QStringLiteral("dtpStartDate")), DemoDay().addDays(-7));
            TypeDate(dialog->findChild<QDateEdit*>(QStringLiteral("dtpEndDate")), DemoDay());
            AltKey(dialog, Qt::Key_V);
        });
        w->cmBankCopy->setFocus();
        QTest::keyClick(w->cmBankCopy, Qt::Key_Space);
    }
    // Returned on RV1523 (recalled first or not), the fee is owed to nobody.
    void TheReturnPostsAndTheFeeLeavesEveryList(bool recallFirst) {
        frmDoctorsRefund* w = NumberTheFeeOnRF901();
        ShowProcessed(w);
        ASSERT_EQ(ProcessedVouchers(w), QStringList{QStringLiteral("RF00000901 606.25")});
        if (recallFirst) {
            // "Re&call" by its access key on the selected voucher: the fee is pending again.
            w->flexProcessedTrans->setFocus();
            w->SelectProcessedRow(1);
            windows_.On(QStringLiteral("frmRecallVoucherNo"), [](QWidget* dialog) { WalkToTheButtonAndPress(dialog); });
            AltKey(w, Qt::Key_C);
            EXPECT_EQ(boxes.prompts().last(), QStringLiteral("1 voucher recalled."));
            EXPECT_TRUE(w->ProcessedEmpty());
        }
        EXPECT_EQ(DoctorsSummaryTotal(), QStringLiteral("TOTAL (2) 1,900.00 225.00 1,675.00"));

        ReturnTheFeeByCreditMemo();
        ASSERT_EQ(memo_->Document(), QStringLiteral("RV1523")) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("Are you sure you want to process the Credit Memo Advise?"),
                                                QStringLiteral("Credit Memo Advise has been processed.")}));
        EXPECT_FALSE(memo_->isVisible());
        EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashRefundVoucher where RVNumber = 'RV1523'")),
                  QStringLiteral("700"));
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_EQ(shown_[0].File, QStringLiteral("RefundVoucher.rpt"));

        EXPECT_EQ(DoctorsSummaryTotal(), QStringLiteral("TOTAL (1) 1,200.00 120.00 1,080.00"));
        // The processed tab by Alt+R: no voucher; the pending tab (Ctrl+Tab back, Alt+R, the
        // patient box emptied by the save): the demo's other four fees of the week, not the 700.00.
        ShowProcessed(w);
        EXPECT_TRUE(w->ProcessedEmpty()) << ProcessedVouchers(w).join(QLatin1Char('|')).toStdString();
        w->TxtDoctorID2->setFocus();
        QTest::keyClick(w->TxtDoctorID2, Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(w->SSTabRefunds->currentIndex(), 0);
        AltKey(w, Qt::Key_R);
        EXPECT_EQ(PendingFees(w), (QStringList{QStringLiteral("24001 3,000.00 D001"), QStringLiteral("24001 5,000.00 D002"),
                                               QStringLiteral("24002 1,500.00 D003"), QStringLiteral("000104B 1,200.00 D005")}))
            << PendingFees(w).join(QLatin1Char('|')).toStdString();
        BankCopyOfTheWeek(w);
        EXPECT_EQ(boxes.prompts().last(), QStringLiteral("No voucher of that range is left to be paid through the bank."));
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashDocRefundBank")), QStringLiteral("0"));
    }

    // "OR Cancellation" as the supervisor drives it: the number, Enter, yes to an earlier day's
    // receipt, the reason, then the button by Tab and Space, yes to the confirmation.
    void CancelOR900104A() {
        session::Current().CurrentUser->SetIdentity(QStringLiteral("2001"), QStringLiteral("Supervisor"), QStringLiteral("A"));
        corrections::CorrectionServices services;
        services.askAccessCode = [] { return QStringLiteral("2001"); };
        services.userRights = [] { return QStringLiteral("AS"); };
        cancel_ = std::make_unique<frmORDisplay>(services);
        cancel_->show();
        cancel_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(cancel_.get()));
        boxes.answer(ui::vbYes);
        cancel_->txtORNumber->setFocus();
        cancel_->txtORNumber->clear();
        QTest::keyClicks(cancel_->txtORNumber, QStringLiteral("OR900104A"));
        QTest::keyClick(cancel_->txtORNumber, Qt::Key_Return);
        ASSERT_EQ(cancel_->Loaded(), QStringLiteral("OR900104A")) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
        cancel_->txtReasonForORCancellation->setFocus();
        QTest::keyClicks(cancel_->txtReasonForORCancellation, QStringLiteral("FEE GIVEN BACK"));
        boxes.answer(ui::vbYes);
        cancel_->cmdCancel[0]->setFocus();
        QTest::keyClick(cancel_->cmdCancel[0], Qt::Key_Space);
        cancel_.reset();
    }
    static QString StatusOfOR900104A() {
        return Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = 'OR900104A'"));
    }

    ui::ScriptedBoxes boxes;
    ModalDriver windows_;
    QPointer<frmDoctorsRefund> refund_;
    std::unique_ptr<frmORDisplay> cancel_;
    std::unique_ptr<frmCreditMemo> memo_;
    std::vector<ReportRequest> shown_;
};

}  // namespace

TEST_F(FeeGivenBackByKeysTest, ACancelledReceiptsVoucherLeavesTheProcessedListAndTheBankCopy) {
    frmDoctorsRefund* w = NumberTheFeeOnRF901();
    ShowProcessed(w);
    EXPECT_EQ(ProcessedVouchers(w), QStringList{QStringLiteral("RF00000901 606.25")});

    CancelOR900104A();
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("OR has been CANCELLED."))
        << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(StatusOfOR900104A(), QStringLiteral("C"));

    // Alt+R on the processed tab: the voucher is gone.
    ShowProcessed(w);
    EXPECT_TRUE(w->ProcessedEmpty()) << ProcessedVouchers(w).join(QLatin1Char('|')).toStdString();
    // The bank copy of the week (the button by Tab and Space, the range typed, Alt+V) pays
    // nothing and writes no bank row.
    windows_.On(QStringLiteral("frmSelectDateRange"), [](QWidget* dialog) {
        TypeDate(dialog->findChild<QDateEdit*>(QStringLiteral("dtpStartDate")), DemoDay().addDays(-7));
        TypeDate(dialog->findChild<QDateEdit*>(QStringLiteral("dtpEndDate")), DemoDay());
        AltKey(dialog, Qt::Key_V);
    });
    w->cmBankCopy->setFocus();
    QTest::keyClick(w->cmBankCopy, Qt::Key_Space);
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("No voucher of that range is left to be paid through the bank."));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashDocRefundBank")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbBillRefundVoucher where BankDate is not null")),
              QStringLiteral("0"));
}

TEST_F(FeeGivenBackByKeysTest, AReleasedVouchersReceiptIsNotCancelled) {
    frmDoctorsRefund* w = NumberTheFeeOnRF901();
    ReleaseRF901(w);

    boxes.clear();
    CancelOR900104A();
    ASSERT_FALSE(boxes.prompts().isEmpty());
    EXPECT_EQ(boxes.prompts().last(),
              QStringLiteral("Nothing was cancelled: the fee of doctor D002 (700.00) is "
                             "paid or on its way to the doctor: refund voucher RF00000901, released on %1.")
                  .arg(Day(0)))
        << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(StatusOfOR900104A(), QString());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashCancelledOR where Refnum = 'OR900104A'")),
              QStringLiteral("0"));
    // The released voucher is still the doctor's, shown with the released ones.
    w->ChkIncludeReleased->setFocus();
    QTest::keyClick(w->ChkIncludeReleased, Qt::Key_Space);
    ShowProcessed(w);
    EXPECT_EQ(ProcessedVouchers(w), QStringList{QStringLiteral("RF00000901 606.25")});
}

TEST_F(FeeGivenBackByKeysTest, AReleasedVouchersFeeIsNotReturnedByACreditMemo) {
    frmDoctorsRefund* w = NumberTheFeeOnRF901();
    ReleaseRF901(w);

    ReturnTheFeeByCreditMemo();
    EXPECT_TRUE(memo_->Document().isEmpty());
    EXPECT_EQ(boxes.prompts().value(1),
              QStringLiteral("Nothing was returned: the fee of doctor D002 (700.00) is "
                             "paid or on its way to the doctor: refund voucher RF00000901, released on %1.")
                  .arg(Day(0)))
        << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    EscapeTheCreditMemo();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashRefundVoucher where RVNumber = 'RV1523'")),
              QStringLiteral("0"));
    EXPECT_EQ(DoctorsSummaryTotal(), QStringLiteral("TOTAL (2) 1,900.00 225.00 1,675.00"));

    // Nor is the released voucher recalled (File, "Recall Voucher Number" on the last number):
    // the fee stays the doctor's.
    boxes.clear();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    windows_.On(QStringLiteral("frmRecallVoucherNo"), [](QWidget* dialog) { WalkToTheButtonAndPress(dialog); });
    QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
    QMenu* file = w->menuBar->findChild<QMenu*>(QStringLiteral("menuFile"));
    ASSERT_TRUE(file && file->isVisible());
    QTest::keyClick(file, Qt::Key_R);
    EXPECT_EQ(boxes.prompts().value(0),
              QStringLiteral("No voucher was changed.\n\nReleased already, so nothing was recalled: RF00000901."))
        << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbBillRefundVoucher where RecallDate is null")),
              QStringLiteral("1"));
}

TEST_F(FeeGivenBackByKeysTest, ARecalledVouchersFeeIsReturnedAndLeavesEveryList) {
    TheReturnPostsAndTheFeeLeavesEveryList(true);
}

TEST_F(FeeGivenBackByKeysTest, ANumberedVouchersFeeIsReturnedAndItsVoucherLeavesEveryList) {
    TheReturnPostsAndTheFeeLeavesEveryList(false);
}
