// A doctor's fee given back to the patient is not paid to the doctor, driven through the windows:
// OR900104A (the day before the demo's day) took D002's 700.00 fee for out-patient 000103B; the
// refund window numbers it on RF00000901 (the last number set to RF00000900 from the File menu,
// the patient picked, Alt+A, Alt+S, the process date typed). Cancelled through "OR Cancellation",
// the voucher leaves the processed list and the bank copy pays nothing; released first, the
// cancellation is refused naming the voucher and the fee stays on the voucher.
//
// RF00000901: a private case, 700 / 1.12 = 625.00 before VAT, 15 % withheld = 93.75: 606.25.

#include "corrections/CorrectionsFixture.h"

#include "corrections/frmORDisplay.h"
#include "doctors/frmDoctorsRefund.h"

#include "platform/db/Recordset.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "reports/viewers/frmReportViewer.h"
#include "CashierKeys.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"

#include <QApplication>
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
    static QStringList ProcessedVouchers(frmDoctorsRefund* w) {
        QStringList out;
        if (w->ProcessedEmpty()) return out;
        for (int r = 1; r <= w->ProcessedRows(); ++r) out << w->ProcessedText(r, 2) + QLatin1Char(' ') + w->ProcessedText(r, 6);
        return out;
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
    ShowProcessed(w);
    ASSERT_EQ(ProcessedVouchers(w), QStringList{QStringLiteral("RF00000901 606.25")});
    // "Release" by Tab and Space on the selected voucher; in its dialog Enter walks the two
    // numbers and the date (today's) to the button, and presses it.
    w->flexProcessedTrans->setFocus();
    w->SelectProcessedRow(1);
    windows_.On(QStringLiteral("frmRecallVoucherNo"), [](QWidget* dialog) {
        auto* start = dialog->findChild<QLineEdit*>(QStringLiteral("txtStartVoucherNo"));
        EXPECT_EQ(start->text(), QStringLiteral("RF00000901"));
        start->setFocus();
        for (int i = 0; i < 4 && qobject_cast<QPushButton*>(QApplication::focusWidget()) == nullptr; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ASSERT_EQ(QApplication::focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Return);
    });
    w->cmdRelease->setFocus();
    QTest::keyClick(w->cmdRelease, Qt::Key_Space);
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("1 voucher released."));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbBillRefundVoucher where ReleaseDate is not null")),
              QStringLiteral("1"));

    boxes.clear();
    CancelOR900104A();
    ASSERT_FALSE(boxes.prompts().isEmpty());
    EXPECT_EQ(boxes.prompts().last(),
              QStringLiteral("Error 50000 (Embedded database):\nNothing was cancelled: the fee of doctor D002 (700.00) is "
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
