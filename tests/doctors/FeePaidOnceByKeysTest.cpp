// A doctor's fee is paid once, whichever way pays it, driven as the cashier drives the windows:
// the fees numbered in the doctors' refund window (Alt+A, Alt+S, the process date typed), the
// DV upload typed into "Update Report Period" (the dates, the DV number, Alt+U), the bank copy
// from the processed tab (its date dialog typed) and the summary to the bank from the Reports
// menu. What is written is checked: the bank rows, the upload rows and the rendered report.
//
// The demo's five fees of the week, numbered in date order (the process date the demo's day):
//   RF00000001 D001 OR900101A 3,000.00 house case: 3,000 - PHIC 500 - hospital 500 = 2,000.00;
//              withholding 10 % 200.00, capital stock 1 % 18.00: 1,782.00 (upload net 2,700.00)
//   RF00000002 D002 OR900102A 5,000.00 private: 5,000 / 1.12 = 4,464.29, withholding 15 %
//              669.64: 4,330.36 (upload net 5,000 - 750 = 4,250.00)
//   RF00000003 D003 OR900103A 1,500.00 house case: 1,200 less 10 % and 1 %: 1,080.00
//              (upload net 1,350.00)
//   RF00000004 D002 OR900104A 700.00 private: 700 / 1.12 = 625.00, 15 % = 93.75: 606.25
//   RF00000005 D005 OR900105A 1,200.00: 1,200 - 120 = 1,080.00; D005 has no bank account.

#include "doctors/frmDoctorsRefund.h"
#include "doctors/frmUnionBank.h"

#include "platform/db/Recordset.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "platform/runtime/Clock.h"
#include "platform/ui/MsgBox.h"
#include "reports/dialogs/ReportInputs.h"
#include "reports/viewers/frmReportViewer.h"
#include "session/Session.h"
#include "CashierKeys.h"
#include "support/DemoDatabase.h"
#include "support/Desktop.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/QStringPrinter.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using cashierkeys::AltKey;
using cashierkeys::TypeDate;

namespace {

// The rows a statement returns, one text per row: the columns given, joined by blanks.
QStringList RowsOf(const QString& statement, const QStringList& columns) {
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

// What the bank copy wrote: one row a doctor, its amount to the centavo.
QStringList BankRows() {
    db::Recordset rs;
    rs.Open(QStringLiteral("select DoctorID, Amount from billing..tbCashDocRefundBank order by DoctorID"),
            session::Current().Db);
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext())
        out << rs.Text(QStringLiteral("DoctorID")) + QLatin1Char(' ') +
                   QString::number(rs.Number(QStringLiteral("Amount")), 'f', 2);
    return out;
}

// What the DV upload wrote: receipt, doctor and net to the centavo, with the batch.
QStringList UploadRows() {
    db::Recordset rs;
    rs.Open(QStringLiteral("select Batch, RefNum, DoctorID, Net from billing..tbDoctorsReportUB order by RefNum"),
            session::Current().Db);
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext())
        out << rs.Text(QStringLiteral("Batch")) + QLatin1Char(' ') + rs.Text(QStringLiteral("RefNum")) + QLatin1Char(' ') +
                   rs.Text(QStringLiteral("DoctorID")) + QLatin1Char(' ') +
                   QString::number(rs.Number(QStringLiteral("Net")), 'f', 2);
    return out;
}

class FeePaidOnceByKeysTest : public support::DemoDatabaseTest {
protected:
    void SetUp() override {
        support::DemoDatabaseTest::SetUp();
        session::Session& s = session::Current();
        s.site.SiteCode = QStringLiteral("WENTAF");
        s.HospitalName = QStringLiteral("Drovanel General Hospital");
        s.HospitalAddress = QStringLiteral("145 Mabini Street, Lipa City");
        s.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
        s.ServerDate = rt::Now().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
        s.CollectionDate = demo_.Day();
    }
    void TearDown() override {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmReportViewer*>(w) || qobject_cast<frmUnionBank*>(w) || qobject_cast<frmDoctorsRefund*>(w))
                windows.emplace_back(w);
        for (const QPointer<QWidget>& w : windows) delete w.data();
    }
    QDate Ago(int days) const { return demo_.Day().addDays(-days); }

    template <typename Window>
    static void Activate(Window* w) {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    frmDoctorsRefund* OpenRefundWindow() {
        refund_ = new frmDoctorsRefund;
        Activate(refund_.data());
        return refund_;
    }

    // The week's five fees tagged with Alt+A and saved with Alt+S, the process date typed and
    // the date dialog's button pressed with Enter: RF00000001 to RF00000005.
    void NumberTheWeeksFees() {
        frmDoctorsRefund* w = OpenRefundWindow();
        ASSERT_EQ(w->PendingRows(), 5);
        w->flexDocRefundTrans->setFocus();
        AltKey(w, Qt::Key_A);
        for (int r = 1; r <= 5; ++r) ASSERT_TRUE(w->PendingTagged(r)) << r;
        windows_.On(QStringLiteral("frmSelectDate"), [this](QWidget* dialog) {
            auto* date = dialog->findChild<QDateEdit*>(QStringLiteral("dtpReportDate"));
            TypeDate(date, demo_.Day());
            QTest::keyClick(date, Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        AltKey(w, Qt::Key_S);
        ASSERT_FALSE(boxes_.shown().empty());
        ASSERT_EQ(boxes_.shown().back().prompt,
                  QStringLiteral("Refund transactions have been processed and updated: vouchers RF00000001 to RF00000005."));
        ASSERT_EQ(RowsOf(QStringLiteral("select VoucherNum, DoctorID, VoucherDate from billing..tbBillRefundVoucher "
                                        "order by VoucherNum"),
                         {QStringLiteral("VoucherNum"), QStringLiteral("DoctorID")}),
                  (QStringList{QStringLiteral("RF00000001 D001"), QStringLiteral("RF00000002 D002"),
                               QStringLiteral("RF00000003 D003"), QStringLiteral("RF00000004 D002"),
                               QStringLiteral("RF00000005 D005")}));
    }

    // The bank copy of the week from the processed tab: Ctrl+Tab to the tab, the button by Tab
    // and Space, the range typed into its dialog and Alt+V.
    void BankCopyOfTheWeek() {
        frmDoctorsRefund* w = refund_ ? refund_.data() : OpenRefundWindow();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        if (w->SSTabRefunds->currentIndex() != 1) {
            w->txtDoctorID->setFocus();
            QTest::keyClick(w->txtDoctorID, Qt::Key_Tab, Qt::ControlModifier);
        }
        ASSERT_EQ(w->SSTabRefunds->currentIndex(), 1);
        windows_.On(QStringLiteral("frmSelectDateRange"), [this](QWidget* dialog) {
            TypeDate(dialog->findChild<QDateEdit*>(QStringLiteral("dtpStartDate")), Ago(7));
            TypeDate(dialog->findChild<QDateEdit*>(QStringLiteral("dtpEndDate")), Ago(0));
            AltKey(dialog, Qt::Key_V);
        });
        w->cmBankCopy->setFocus();
        QTest::keyClick(w->cmBankCopy, Qt::Key_Space);
    }

    // The DV upload of a range of fee days as DV number 2026 / 12 / 1, typed into the first tab
    // of "Update Report Period", Alt+U.
    void UploadFees(int fromDaysAgo, int toDaysAgo) {
        upload_ = new frmUnionBank(ReportInputs::FromShared());
        frmUnionBank* u = upload_;
        Activate(u);
        TypeDate(u->dtpReportDate[0], Ago(fromDaysAgo));
        TypeDate(u->dtpReportDate[1], Ago(toDaysAgo));
        for (auto [box, typed] : {std::pair{u->txtYear, "2026"}, std::pair{u->txtMonth, "12"}, std::pair{u->txtBatch, "1"}}) {
            box->setFocus();
            QTest::keyClicks(box, QLatin1String(typed));
        }
        AltKey(u, Qt::Key_U);
    }

    QPointer<frmDoctorsRefund> refund_;
    QPointer<frmUnionBank> upload_;
    ui::ScriptedBoxes boxes_;
    ModalDriver windows_;
};

}  // namespace

// The upload first: the fees of 4 to 2 days ago go to DV batch 2026120001 at their net of tax;
// the bank copy of the week then pays only what no batch took: D002's RF00000004, 606.25 (it
// used to pay D001 1,782.00, D002 4,330.36 + 606.25 and D003 1,080.00 for the same fees).
TEST_F(FeePaidOnceByKeysTest, TheBankCopyAfterTheUploadPaysOnlyWhatTheUploadLeft) {
    NumberTheWeeksFees();
    UploadFees(4, 2);
    ASSERT_FALSE(boxes_.shown().empty());
    EXPECT_EQ(boxes_.shown().back().prompt,
              QStringLiteral("Data Successfully Uploaded!\n\n3 fee lines uploaded under batch 2026120001."));
    EXPECT_EQ(UploadRows(), (QStringList{QStringLiteral("2026120001 OR900101A D001 2700.00"),
                                         QStringLiteral("2026120001 OR900102A D002 4250.00"),
                                         QStringLiteral("2026120001 OR900103A D003 1350.00")}));

    BankCopyOfTheWeek();
    ASSERT_FALSE(boxes_.shown().empty());
    EXPECT_EQ(boxes_.shown().back().title, QStringLiteral("Bank Copy"));
    EXPECT_TRUE(boxes_.shown().back().prompt.contains(QStringLiteral("DR. O'BRIEN, PATRICK: 606.25")))
        << boxes_.shown().back().prompt.toStdString();
    EXPECT_EQ(BankRows(), QStringList{QStringLiteral("D002 606.25")});
    EXPECT_EQ(RowsOf(QStringLiteral("select VoucherNum from billing..tbBillRefundVoucher where BankDate is not null"),
                     {QStringLiteral("VoucherNum")}),
              QStringList{QStringLiteral("RF00000004")});
}

// The bank copy first pays RF00000001 to RF00000004 (D001 1,782.00; D002 4,330.36 + 606.25 =
// 4,936.61; D003 1,080.00; D005 skipped, no account). The upload of 4 days ago to yesterday
// then takes only the fee no one paid: D005's OR900105A, 1,200.00 - 120.00 = 1,080.00.
TEST_F(FeePaidOnceByKeysTest, TheUploadAfterTheBankCopyTakesOnlyWhatIsNotPaid) {
    NumberTheWeeksFees();
    BankCopyOfTheWeek();
    EXPECT_EQ(BankRows(), (QStringList{QStringLiteral("D001 1782.00"), QStringLiteral("D002 4936.61"),
                                       QStringLiteral("D003 1080.00")}));

    UploadFees(4, 1);
    ASSERT_FALSE(boxes_.shown().empty());
    EXPECT_EQ(boxes_.shown().back().prompt,
              QStringLiteral("Data Successfully Uploaded!\n\n1 fee line uploaded under batch 2026120001."));
    EXPECT_EQ(UploadRows(), QStringList{QStringLiteral("2026120001 OR900105A D005 1080.00")});
}

// RF00000002 (D002, 4,330.36) put in DV batch 2026120001 on the upload window's second tab; the
// Reports menu's "Print Refund Summary - to Bank" then lists what the bank copy pays: RF00000001
// 1,782.00 + RF00000003 1,080.00 + RF00000004 606.25 + RF00000005 1,080.00 = 4,548.25 in 4
// vouchers (it used to list all five, 8,878.61).
TEST_F(FeePaidOnceByKeysTest, TheSummaryToTheBankListsWhatTheBankCopyPays) {
    NumberTheWeeksFees();
    upload_ = new frmUnionBank(ReportInputs::FromShared());
    frmUnionBank* u = upload_;
    Activate(u);
    u->txtYear->setFocus();
    QTest::keyClick(u->txtYear, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(u->SSTab1->currentIndex(), 1);
    u->txtVoucherNum->setFocus();
    QTest::keyClicks(u->txtVoucherNum, QStringLiteral("RF00000002"));
    QTest::keyClick(u->txtVoucherNum, Qt::Key_Tab);
    // The look-up leaves the focus on its button; Tab walks on through the batch's boxes to
    // "Add Voucher", two more to "Save".
    auto typeAndTab = [](const char* typed) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(typed));
    };
    typeAndTab("2026");
    typeAndTab("12");
    typeAndTab("1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), u->cmdAdd);
    QTest::keyClick(u->cmdAdd, Qt::Key_Space);
    ASSERT_EQ(u->grdDetails->rowCount(), 2);  // the voucher and the empty row
    EXPECT_EQ(u->grdDetails->item(0, 1)->text(), QStringLiteral("RF00000002"));
    EXPECT_EQ(u->grdDetails->item(0, 5)->text(), QStringLiteral("4330.36"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), u->cmdSave);
    QTest::keyClick(u->cmdSave, Qt::Key_Space);
    EXPECT_EQ(boxes_.shown().back().prompt, QStringLiteral("Data successfully saved!\n\n1 voucher posted in batch 2026120001."));
    EXPECT_EQ(RowsOf(QStringLiteral("select VoucherNum, BatchNo, RefundAmount from billing..tbRefundVoucher"),
                     {QStringLiteral("VoucherNum"), QStringLiteral("BatchNo"), QStringLiteral("RefundAmount")}),
              QStringList{QStringLiteral("RF00000002 2026120001 4330.36")});
    u->close();

    // The Reports menu by Alt+O, its third item by the arrow keys and Enter; the range typed
    // into the summary's dialog, Alt+V. (Its key was R, which the "&Refresh" button has too:
    // Alt+R only moved the focus to the button.)
    frmDoctorsRefund* w = refund_;
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    windows_.On(QStringLiteral("frmReportDateRefundSummary"), [this](QWidget* dialog) {
        TypeDate(dialog->findChild<QDateEdit*>(QStringLiteral("dtpReportDate_0")), Ago(7));
        TypeDate(dialog->findChild<QDateEdit*>(QStringLiteral("dtpReportDate_1")), Ago(0));
        AltKey(dialog, Qt::Key_V);
    });
    w->flexDocRefundTrans->setFocus();
    QTest::keyClick(w, Qt::Key_O, Qt::AltModifier);
    QMenu* reports = w->menuBar->findChild<QMenu*>(QStringLiteral("menuReports"));
    ASSERT_TRUE(reports->isVisible()) << QApplication::focusWidget()->objectName().toStdString();
    // Opened by its key, the menu has its first item lit.
    QTest::keyClick(reports, Qt::Key_Down);
    QTest::keyClick(reports, Qt::Key_Down);
    ASSERT_EQ(reports->activeAction(), w->menurbank);
    QTest::keyClick(reports, Qt::Key_Return);
    EXPECT_TRUE(support::WaitUntil([] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<frmReportViewer*>(top) && top->isVisible()) return true;
        return false;
    }));

    frmReportViewer* viewer = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<frmReportViewer*>(top); v && v->isVisible()) viewer = v;
    ASSERT_NE(viewer, nullptr) << boxes_.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Doctors Refund Summary"));
    const QString pdf = dir_.filePath(QStringLiteral("summary.pdf"));
    viewer->Document()->ExportTo(pdf, report::ExportOptions::FormatPdf);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("GRAND TOTAL (4 vouchers)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("4,548.25"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("RF00000002"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("8,878.61"))) << text.toStdString();
}
