// After the vouchers are numbered: recall, release and change of date through the range
// dialog, the refund forms (previewed, and printed directly to PDF), the summaries, the
// summary dialogs, and the bank copy; a fee paid once whichever way comes first.

#include "doctors/BankCopy.h"
#include "doctors/BankUpload.h"
#include "platform/runtime/Clock.h"
#include "doctors/RefundForms.h"
#include "doctors/RefundVouchers.h"
#include "doctors/VoucherBatch.h"
#include "doctors/frmDoctorsRefund.h"
#include "doctors/frmRecallVoucherNo.h"
#include "doctors/frmReportDateRangeRefund.h"
#include "doctors/frmReportDateRefundSummary.h"
#include "doctors/frmReportRefundByVoucherNo.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/StatementLog.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/PrintSettings.h"
#include "platform/report/ReportDocument.h"
#include "platform/suite/CodeSearch.h"
#include "platform/ui/MsgBox.h"
#include "reports/viewers/ReportHelpers.h"
#include "reports/viewers/frmReportViewervbModal.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace doctors;

namespace {

// Finds D003 and nobody else. The match is case-sensitive, so a code typed in small letters has to
// arrive here in capitals.
class OneDoctor : public suite::CodeSearch {
public:
    bool SearchListing(int, QString& criteria) override {
        if (criteria != QLatin1String("D003")) return false;
        DoctorRecord = {QStringLiteral("D003"), QStringLiteral("LIM"), QStringLiteral("GRACE")};
        return true;
    }
};

// Starts each test with the demo's five fees already numbered on save_. Range() drives the recall,
// release and change dialog, Of() reads a voucher's column and Render() prints a report to text.
// The tests of modal windows register a handler with windows_ before the click that opens the
// window.
class VoucherLifecycleTest : public support::DemoDatabaseTest {
protected:
    // A day counted back from the demo's day, as the statements write it.
    QString Ago(int daysAgo) const { return demo_.Day().addDays(-daysAgo).toString(QStringLiteral("MM/dd/yyyy")); }
    void SetUp() override {
        support::DemoDatabaseTest::SetUp();
        session::Current().site.SiteCode = QStringLiteral("WENTAF");
        session::Current().HospitalName = QStringLiteral("Drovanel General Hospital");
        session::Current().HospitalAddress = QStringLiteral("145 Mabini Street, Lipa City");
        session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
        session::Current().ServerDate = rt::Now().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
        // Far from the demo's days on purpose of the checks: a command that overwrote it with its
        // own range would show.
        session::Current().CollectionDate = QDate(2026, 1, 15);
        // The demo's five fees as RF00000001 to RF00000005, in date order.
        save_ = demo_.Open();
        // The order of the lines decides the numbers, and the tests rely on it: RF00000001 is
        // D001's, 2 and 4 are D002's, 3 is D003's, 5 is D005's.
        numbers_ = SaveVoucherNumbers(save_,
                                      {{Ago(4), QStringLiteral("24001"), QStringLiteral("D001")},
                                       {Ago(3), QStringLiteral("24001"), QStringLiteral("D002")},
                                       {Ago(2), QStringLiteral("24002"), QStringLiteral("D003")},
                                       {Ago(1), QStringLiteral("000103B"), QStringLiteral("D002")},
                                       {Ago(1), QStringLiteral("000104B"), QStringLiteral("D005")}},
                                      Ago(0));
    }
    void TearDown() override {
        // The print folder is set for the whole process, so it is cleared here or later tests
        // would print into this test's folder.
        report::PrintSettings::RedirectToFolder(QString());
        // Null in the tests that open no window, and null again if the window is already gone;
        // deleting it is then harmless.
        delete window_.data();
    }

    // Runs the range dialog in a mode on a range; returns what it changed (-1: left open).
    int Range(const QString& mode, const QString& start, const QString& end) {
        frmRecallVoucherNo dialog(start, save_);
        // The caption of the OK button is the mode: "Release", "Recall" or "Change" set here
        // decides what the click does.
        dialog.cmdOK->setText(mode);
        dialog.show();
        dialog.txtEndVoucherNo->setText(end);
        dialog.cmdOK->click();
        // A refusal keeps the dialog open, so its result is not Accepted and the caller gets -1.
        // The date is left as the dialog offers it.
        return dialog.result() == QDialog::Accepted ? dialog.Changed() : -1;
    }
    // An empty text means the column holds nothing, which is how the tests ask whether a voucher
    // was released, recalled or paid.
    QString Of(const QString& voucher, const char* column) {
        return Scalar(QStringLiteral("select %1 from billing..tbBillRefundVoucher where VoucherNum = '%2'")
                          .arg(QLatin1String(column), voucher));
    }
    // Opens the report through the session's current report, exports it and reads the PDF's text.
    // The current report is released before returning, so the next call starts without one.
    QString Render(const QString& file, const std::vector<db::Variant>& values) {
        OpenReport(QStringLiteral("Billing"), session::Current().ReportFolder + QLatin1Char('/') + file, values);
        const QString pdf = dir_.filePath(QStringLiteral("out.pdf"));
        session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
        session::Current().CurrentReport.reset();
        return PdfText(pdf);
    }

    // One connection serves the saves and the dialogs of a test.
    db::Connection save_;
    QStringList numbers_;
    ui::ScriptedBoxes boxes_;
    // A modal window blocks the click that opened it. The handler registered under the window's
    // name runs while it is open and has to close it, or the click would not return.
    ModalDriver windows_;
    // The main window of the tests that need one; they assign it and TearDown deletes it.
    QPointer<frmDoctorsRefund> window_;
};

}  // namespace

// Plain functions, checked without a database: the three statements, the range rule, the amount
// text for the bank and the choice of form.
TEST(VoucherRangeTest, TextsAndRanges) {
    EXPECT_EQ(RecallVoucherText(QStringLiteral("RF00000124"), QStringLiteral("RF00000124")),
              QStringLiteral("Billing..spCash_RecallVoucherNo 'RF00000124', 'RF00000124' "));
    // Release and change of date carry a date after the range; recall above has none.
    EXPECT_EQ(ReleaseVoucherText(QStringLiteral("RF00000120"), QStringLiteral("RF00000124"), QStringLiteral("03/15/2024")),
              QStringLiteral("Billing..spCash_ReleaseVoucherNo 'RF00000120', 'RF00000124', '03/15/2024' "));
    EXPECT_EQ(ChangeVoucherDateText(QStringLiteral("RF00000120"), QStringLiteral("RF00000124"), QStringLiteral("03/15/2024")),
              QStringLiteral("Billing..spCash_ChangeVoucherDate 'RF00000120', 'RF00000124', '03/15/2024' "));
    // 9 to 12 is in order although the digits differ in count; a range of one voucher is accepted
    // as well.
    EXPECT_TRUE(VoucherRangeRefusal(QStringLiteral("RF00000009"), QStringLiteral("RF00000012")).isEmpty());
    EXPECT_TRUE(VoucherRangeRefusal(QStringLiteral("RF00000012"), QStringLiteral("RF00000012")).isEmpty());
    EXPECT_FALSE(VoucherRangeRefusal(QStringLiteral("RF00000130"), QStringLiteral("RF00000124")).isEmpty());
    // Compared as numbers, not as texts.
    EXPECT_FALSE(VoucherRangeRefusal(QStringLiteral("RF00000001"), QStringLiteral("RF9")).isEmpty());
    // An empty end is refused like a reversed range.
    EXPECT_FALSE(VoucherRangeRefusal(QString(), QStringLiteral("RF00000001")).isEmpty());
    // Two decimals, a point and no thousands separator: 577029 centavos become 5770.29. Whole
    // amounts keep their zeros and a minus sign stays in front.
    EXPECT_EQ(BankAmountText(rt::Currency::FromCents(577029)), QStringLiteral("5770.29"));
    EXPECT_EQ(BankAmountText(rt::Currency::FromCents(100000)), QStringLiteral("1000.00"));
    EXPECT_EQ(BankAmountText(rt::Currency::FromCents(-1250)), QStringLiteral("-12.50"));
    EXPECT_EQ(RefundFormFile(QStringLiteral("H")), QStringLiteral("DoctorsRefundHouseCase2.rpt"));
    EXPECT_EQ(RefundFormFile(QStringLiteral("P")), QStringLiteral("DoctorsRefundPrivateCase2.rpt"));
    // The case follows the word "Report" without a blank; the viewer's title is checked against
    // the same text.
    EXPECT_EQ(RefundFormCaption(QStringLiteral("H")), QStringLiteral("Doctors Refund ReportHouse Case"));
}

TEST_F(VoucherLifecycleTest, ReleaseRecallAndChangeDate) {
    // The later steps name the vouchers by number, so nothing else is worth running if the set-up
    // gave fewer.
    ASSERT_EQ(numbers_.size(), 5);
    db::StatementLog log;
    EXPECT_EQ(Range(QStringLiteral("Release"), QStringLiteral("RF00000001"), QStringLiteral("RF00000002")), 2);
    // Nobody set a date, so this also shows that the dialog offers the demo's own day.
    EXPECT_TRUE(log.Texts().contains(ReleaseVoucherText(QStringLiteral("RF00000001"), QStringLiteral("RF00000002"), Ago(0))));
    EXPECT_EQ(boxes_.shown().back().prompt, QStringLiteral("2 vouchers released."));
    EXPECT_FALSE(Of(QStringLiteral("RF00000001"), "ReleaseDate").isEmpty());
    // A released voucher is refused, with its message, and nothing of the range changes.
    EXPECT_EQ(Range(QStringLiteral("Release"), QStringLiteral("RF00000002"), QStringLiteral("RF00000003")), -1);
    EXPECT_TRUE(boxes_.shown().back().prompt.contains(QStringLiteral("Released already, so nothing was released: RF00000002")))
        << boxes_.shown().back().prompt.toStdString();
    EXPECT_TRUE(Of(QStringLiteral("RF00000003"), "ReleaseDate").isEmpty());
    // Release is final for recall too.
    EXPECT_EQ(Range(QStringLiteral("Recall"), QStringLiteral("RF00000001"), QStringLiteral("RF00000001")), -1);
    // Recalled: the fee is pending again; its number is never given again.
    EXPECT_EQ(Range(QStringLiteral("Recall"), QStringLiteral("RF00000003"), QStringLiteral("RF00000003")), 1);
    db::Recordset pending;
    pending.Open(PendingLoadText(Ago(7), Ago(0), QStringLiteral("D003"), QString()), session::Current().Db);
    EXPECT_EQ(pending.RecordCount(), 1);
    // The recalled fee gets RF00000006, the next after the five issued, and not its old
    // RF00000003.
    EXPECT_EQ(SaveVoucherNumbers(save_, {{Ago(2), QStringLiteral("24002"), QStringLiteral("D003")}}, Ago(0)),
              QStringList{QStringLiteral("RF00000006")});
    // A reversed range is refused before anything is sent.
    log.Clear();
    EXPECT_EQ(Range(QStringLiteral("Change"), QStringLiteral("RF00000005"), QStringLiteral("RF00000004")), -1);
    // The dialog itself refuses, so not even a query reaches the database.
    EXPECT_TRUE(log.Texts().isEmpty());
    EXPECT_EQ(Range(QStringLiteral("Change"), QStringLiteral("RF00000004"), QStringLiteral("RF00000005")), 2);
    EXPECT_EQ(boxes_.shown().back().prompt, QStringLiteral("2 vouchers re-dated to %1.").arg(Ago(0)));
}

TEST_F(VoucherLifecycleTest, TheDialogsModesAndTheWindowShowsTheChangeAtOnce) {
    window_ = new frmDoctorsRefund;
    window_->show();
    window_->LoadProcessedRefunds();
    ASSERT_EQ(window_->ProcessedRows(), 5);
    // Rows count from 1: row 2 holds RF00000002, as the handler checks below.
    window_->SelectProcessedRow(2);
    QString label, title;
    bool dateShown = false;
    // Runs inside the click on Release. What it needs later is copied into the locals, because the
    // dialog is gone when the click returns.
    windows_.On(QStringLiteral("frmRecallVoucherNo"), [&](QWidget* w) {
        auto* dialog = static_cast<frmRecallVoucherNo*>(w);
        title = dialog->windowTitle();
        label = dialog->lblRelease->text();
        dateShown = dialog->DTPickerRelease->isEnabled();
        // The dialog opens on the voucher of the selected row.
        EXPECT_EQ(dialog->txtStartVoucherNo->text(), QStringLiteral("RF00000002"));
        dialog->cmdOK->click();
    });
    window_->cmdRelease->click();
    EXPECT_EQ(title, QStringLiteral("Release Refund Voucher"));
    EXPECT_EQ(label, QStringLiteral("Release Date:"));
    EXPECT_TRUE(dateShown);
    // Released vouchers leave the list (not included) at once.
    EXPECT_EQ(window_->ProcessedRows(), 4);
    window_->ChkIncludeReleased->click();
    window_->LoadProcessedRefunds();
    window_->SelectProcessedRow(2);
    // Column 0 carries the mark of a released voucher.
    EXPECT_EQ(window_->ProcessedText(2, 0), QStringLiteral("*"));
    // For a released row both commands are off, while printing stays possible.
    EXPECT_FALSE(window_->cmdRelease->isEnabled());
    EXPECT_FALSE(window_->cmdRecall->isEnabled());
    EXPECT_TRUE(window_->cmdPrintAll->isEnabled());
    window_->SelectProcessedRow(3);
    // The next row is not released, so the buttons follow the selection and not the list.
    EXPECT_TRUE(window_->cmdRecall->isEnabled());

    windows_.On(QStringLiteral("frmRecallVoucherNo"), [&](QWidget* w) {
        auto* dialog = static_cast<frmRecallVoucherNo*>(w);
        label = dialog->lblRelease->text();
        // Cancelled: this opening is only there to read the label of the change mode.
        dialog->cmdCancel->click();
    });
    window_->cmdChangeDate->click();
    EXPECT_EQ(label, QStringLiteral("Change Date To:"));
    windows_.On(QStringLiteral("frmRecallVoucherNo"), [&](QWidget* w) {
        auto* dialog = static_cast<frmRecallVoucherNo*>(w);
        dateShown = dialog->DTPickerRelease->isEnabled();
        // Called from the menu, the dialog starts from the last number used and ignores the
        // selected row 3.
        EXPECT_EQ(dialog->txtStartVoucherNo->text(), QStringLiteral("RF00000005"));  // the last number used
        dialog->cmdOK->click();
    });
    window_->menuRecallVoucherNumber->trigger();
    // A recall takes no date, so the date box is off.
    EXPECT_FALSE(dateShown);
    // With released vouchers shown there were five rows; the recalled RF00000005 has left them and
    // its fee is the one pending.
    EXPECT_EQ(window_->ProcessedRows(), 4);
    EXPECT_EQ(window_->PendingRows(), 1);
}

TEST_F(VoucherLifecycleTest, FormsPreviewedAndPrintedDirectlyToPdf) {
    // The preview of the selected house-case voucher.
    window_ = new frmDoctorsRefund;
    window_->show();
    window_->LoadProcessedRefunds();
    // RF00000001, D001's house case.
    window_->SelectProcessedRow(1);
    QString caption, file, pages;
    // The document is read here because the viewer is modal: by the time the click returns, it is
    // closed.
    windows_.On(QStringLiteral("frmReportViewervbModal"), [&](QWidget* w) {
        auto* viewer = static_cast<frmReportViewervbModal*>(w);
        caption = viewer->windowTitle();
        file = viewer->Document()->FilePath();
        const QString pdf = dir_.filePath(QStringLiteral("preview.pdf"));
        viewer->Document()->ExportTo(pdf, report::ExportOptions::FormatPdf);
        pages = PdfText(pdf);
        viewer->close();
    });
    window_->cmdPrint->click();
    EXPECT_EQ(caption, QStringLiteral("Doctors Refund ReportHouse Case"));
    EXPECT_TRUE(file.endsWith(QStringLiteral("DoctorsRefundHouseCase2.rpt"))) << file.toStdString();
    EXPECT_TRUE(pages.contains(QStringLiteral("RF00000001")));
    // The net amount of RF00000001, the same that the bank copy pays.
    EXPECT_TRUE(pages.contains(QStringLiteral("1,782.00"))) << pages.toStdString();

    // Three private-case vouchers (RF00000002, RF00000004, RF00000005) of the range, two copies
    // each: six documents, each naming its voucher; the house-case voucher of the range is not
    // printed on the private form, and no number without a voucher is printed.
    report::PrintSettings::RedirectToFolder(dir_.filePath(QStringLiteral("prints")));
    // The end of the range lies far above the last voucher, so numbers that do not exist are asked
    // for as well. The returned list names each voucher once, whatever the number of copies.
    const QStringList printed = PrintRefundFormDirect(
        session::Current().ReportFolder + QStringLiteral("/DoctorsRefundPrivateCase2.rpt"), session::Current().Db,
        QStringLiteral("RF00000001"), QStringLiteral("RF00000099"), QString(), QStringLiteral("P"), 2);
    EXPECT_EQ(printed, (QStringList{QStringLiteral("RF00000002"), QStringLiteral("RF00000004"), QStringLiteral("RF00000005")}));
    ASSERT_EQ(report::PrintSettings::JobCount(), 6);
    // Sorted by name, which puts the two copies of a voucher next to each other.
    const QStringList jobs = QDir(dir_.filePath(QStringLiteral("prints"))).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(jobs.size(), 6);
    for (int i = 0; i < 6; ++i) {
        const QString text = PdfText(dir_.filePath(QStringLiteral("prints/") + jobs[i]));
        // Two files for each voucher: i of 0 and 1 belong to printed[0], 2 and 3 to printed[1], 4
        // and 5 to printed[2].
        EXPECT_TRUE(text.contains(printed[i / 2])) << i;
        EXPECT_TRUE(text.contains(QStringLiteral("PRIVATE CASE"))) << i;
    }
}

TEST_F(VoucherLifecycleTest, AFormByTheCaseItWasComputedAs) {
    // A case type other than the two is a house case: its voucher prints on the house form.
    session::Current().Db.Execute(
        QStringLiteral("update billing..tbBillRefundVoucher set CaseType = 'Service' where VoucherNum = 'RF00000003'"));
    // RF00000003 is still listed beside RF00000001 for the house form, and so is not lost between
    // the two forms.
    EXPECT_EQ(VouchersOfForm(session::Current().Db, QStringLiteral("RF00000001"), QStringLiteral("RF00000005"), QString(),
                             QStringLiteral("H")),
              (QStringList{QStringLiteral("RF00000001"), QStringLiteral("RF00000003")}));
    // Start and end are the same number, so the text holds this one voucher.
    const QString text = Render(QStringLiteral("DoctorsRefundHouseCase2.rpt"),
                                RefundFormValues(QStringLiteral("RF00000003"), QStringLiteral("RF00000003"), QString(),
                                                 QStringLiteral("H")));
    EXPECT_TRUE(text.contains(QStringLiteral("HOUSE CASE")));
    EXPECT_TRUE(text.contains(QStringLiteral("1,080.00"))) << text.toStdString();  // 1,500 less 20 %, 10 % tax
}

TEST_F(VoucherLifecycleTest, SummariesAndTheirDialog) {
    // The last value differs between the two reports: "V" for the plain summary, "D" for the one
    // to the bank. An empty case type takes both cases.
    const QString all = Render(QStringLiteral("DoctorsRefundSummary.rpt"), RefundSummaryValues(Ago(7), Ago(0), QString(), QStringLiteral("V")));
    EXPECT_TRUE(all.contains(QStringLiteral("DOCTORS REFUND SUMMARY")));
    EXPECT_TRUE(all.contains(QStringLiteral("GRAND TOTAL (5 vouchers)"))) << all.toStdString();
    const QString house = Render(QStringLiteral("DoctorsRefundSummaryToBank.rpt"),
                                 RefundSummaryValues(Ago(7), Ago(0), QStringLiteral("H"), QStringLiteral("D")));
    // The house cases are RF00000001 and RF00000003.
    EXPECT_TRUE(house.contains(QStringLiteral("GRAND TOTAL (2 vouchers)"))) << house.toStdString();

    frmReportDateRefundSummary dialog;
    EXPECT_EQ(dialog.dtpReportDate[0]->date(), rt::Today());
    EXPECT_TRUE(dialog.optReportOption[0]->isChecked());
    // Tomorrow as the start against an end still at today: the smallest range that is reversed.
    dialog.dtpReportDate[0]->setDate(rt::Today().addDays(1));
    dialog.cmdView->click();
    EXPECT_EQ(boxes_.shown().back().title, QStringLiteral("Date Error"));
    // The public fields are filled when View is accepted, so after a refusal they are still empty.
    EXPECT_TRUE(dialog.StartDate.isEmpty());
    dialog.dtpReportDate[0]->setDate(demo_.Day().addDays(-7));
    dialog.optReportOption[2]->setChecked(true);
    dialog.cmdView->click();
    EXPECT_EQ(dialog.StartDate, Ago(7));
    // Index 2 means "H" in this dialog; in the date range dialog with a doctor the same index
    // means "P". The two are not interchangeable.
    EXPECT_EQ(dialog.CaseType, QStringLiteral("H"));
}

TEST_F(VoucherLifecycleTest, TheFormDialogChecksItsRangeAndCopies) {
    frmReportRefundByVoucherNo dialog(QStringLiteral("RF00000125"));
    // The number passed in is offered as the start, so a single form can be printed without
    // typing.
    EXPECT_EQ(dialog.txtStartNumber->text(), QStringLiteral("RF00000125"));
    EXPECT_TRUE(dialog.OptionCase[0]->isChecked());
    EXPECT_EQ(dialog.txtNoOfCopies->text(), QStringLiteral("4"));
    // The number of copies counts for direct printing alone, so the box opens with the check box.
    EXPECT_FALSE(dialog.txtNoOfCopies->isEnabled());
    dialog.chkDirectPrint->setChecked(true);
    EXPECT_TRUE(dialog.txtNoOfCopies->isEnabled());
    // Zero copies is refused although the range is in order.
    dialog.txtNoOfCopies->setText(QStringLiteral("0"));
    dialog.cmdView->click();
    EXPECT_TRUE(dialog.StartNumber.isEmpty());
    dialog.txtNoOfCopies->setText(QStringLiteral("2"));
    // Copies are right now and the start is too high: the end was not touched since the dialog
    // opened on RF00000125.
    dialog.txtStartNumber->setText(QStringLiteral("RF00000130"));
    dialog.cmdView->click();
    EXPECT_TRUE(dialog.StartNumber.isEmpty());
    // One message for each of the two refusals.
    EXPECT_EQ(boxes_.shown().size(), 2u);
    dialog.txtStartNumber->setText(QStringLiteral("RF00000120"));
    // Index 1 is the house case here.
    dialog.OptionCase[1]->setChecked(true);
    dialog.cmdView->click();
    EXPECT_EQ(dialog.StartNumber, QStringLiteral("RF00000120"));
    EXPECT_EQ(dialog.CaseType, QStringLiteral("H"));
    EXPECT_TRUE(dialog.PrintDirect);
    EXPECT_EQ(dialog.NoOfCopies, 2);
}

TEST_F(VoucherLifecycleTest, TheDateRangeDialogWithADoctor) {
    // Installed before the dialog is used, since the code typed below is looked up through it.
    session::Current().CodeLookup = std::make_shared<OneDoctor>();
    frmReportDateRangeRefund dialog(QDate(2026, 1, 15));
    dialog.show();
    dialog.activateWindow();
    // Without an active window the change of focus below would not happen and the doctor would not
    // be looked up.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(dialog.dtpReportDate[0]->date(), QDate(2026, 1, 15));
    EXPECT_FALSE(dialog.txtDoctorID->isEnabled());
    // The doctor's code can be typed only after choosing one doctor.
    dialog.optOptionDoctors[1]->click();
    EXPECT_TRUE(dialog.txtDoctorID->isEnabled());
    QTest::keyClicks(dialog.txtDoctorID, QStringLiteral("d003"));
    // Leaving the field starts the lookup. The small "d003" was typed, and the name appears
    // because the code was sent in capitals.
    dialog.dtpReportDate[0]->setFocus();
    EXPECT_EQ(dialog.txtDoctorName->text(), QStringLiteral("DR. LIM, GRACE"));
    dialog.optOptionCaseType[2]->setChecked(true);
    dialog.cmdView->click();
    EXPECT_EQ(dialog.SelectedDoctor, QStringLiteral("D003"));
    EXPECT_EQ(dialog.SelectedCaseType, QStringLiteral("P"));
    // The date comes out as month/day/year text, the form the statements take.
    EXPECT_EQ(dialog.SelectedStartDate, QStringLiteral("01/15/2026"));
}

TEST_F(VoucherLifecycleTest, BankCopyOneRowPerDoctorToTheCentavoAndOnlyOnce) {
    // All the vouchers of one doctor make one row, whatever their order.
    db::StatementLog log;
    // The range of the vouchers, then the date of the upload, which is also the date the bank rows
    // and the report go by.
    const BankCopyResult first = SaveBankCopy(save_, Ago(7), Ago(0), Ago(0));
    QStringList rows;
    qint64 vouchersCents = 0;
    // A skipped doctor stays in the result with the amount and the reason, so the user can be
    // told; the text built here shows both.
    for (const BankCopyDoctor& d : first.doctors)
        rows << d.doctorID + QLatin1Char(' ') + BankAmountText(d.amount) + QLatin1Char(' ') + d.vouchers.join(QLatin1Char(',')) +
                    (d.skipped.isEmpty() ? QString() : QStringLiteral(" skipped: ") + d.skipped);
    // D002 has two vouchers, 4,330.36 + 606.25 = 4,936.61, brought together although D003's number
    // lies between them.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("D001 1782.00 RF00000001"),
                                 QStringLiteral("D002 4936.61 RF00000002,RF00000004"),
                                 QStringLiteral("D003 1080.00 RF00000003"),
                                 QStringLiteral("D005 1080.00 RF00000005 skipped: no bank account on file")}));
    // Four doctors are listed but D005 is skipped, so three rows are saved.
    EXPECT_EQ(first.RowsSaved(), 3);
    // The statements sent: the bank rows, values quoted, and the disk copy.
    const QString expected = QStringLiteral("Billing..spCash_SaveDocRefundtoBank '%1', 'D002', 'DR. O''BRIEN, PATRICK', "
                                            "'O''BRIEN', 'PATRICK', '0012-3456-02', '4936.61', '%2', '%1'")
                                 .arg(Ago(0), Ago(7));
    EXPECT_TRUE(log.Texts().contains(expected)) << log.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.Texts().contains(QStringLiteral("Billing.. sp_Report_BankDoctorRefunds_Disk '%1'").arg(Ago(0))));
    // The rows sum to the vouchers they pay.
    for (const QString& v : {QStringLiteral("RF00000001"), QStringLiteral("RF00000002"), QStringLiteral("RF00000003"),
                             QStringLiteral("RF00000004")})
        EXPECT_FALSE(Of(v, "BankDate").isEmpty()) << v.toStdString();
    // The skipped voucher is not marked as paid, so it can still be paid another way.
    EXPECT_TRUE(Of(QStringLiteral("RF00000005"), "BankDate").isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashDocRefundBank")), QStringLiteral("3"));
    // In centavos, 779,861: the sum the table must give and, as 7,798.61, the total the bank
    // report must print.
    vouchersCents = 178200 + 493661 + 108000;
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashDocRefundBank")).toDouble() * 100,
                     static_cast<double>(vouchersCents));
    // A second run adds nothing; a paid voucher cannot be recalled.
    const BankCopyResult second = SaveBankCopy(save_, Ago(7), Ago(0), Ago(0));
    // The vouchers marked by the first run are passed over, and D005 still has no account.
    EXPECT_EQ(second.RowsSaved(), 0);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashDocRefundBank")), QStringLiteral("3"));
    // Sent to the database directly, so the refusal does not depend on the dialog.
    EXPECT_THROW(session::Current().Db.Execute(RecallVoucherText(QStringLiteral("RF00000001"), QStringLiteral("RF00000001"))),
                 db::DbError);
    // The bank-format report of the upload date.
    const QString text = Render(QStringLiteral("DoctorsRefundSummaryBankFormat.rpt"), {db::Variant(Ago(0))});
    EXPECT_TRUE(text.contains(QStringLiteral("PAYROLL FOR DOCTORS")));
    EXPECT_TRUE(text.contains(QStringLiteral("7,798.61"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL (3 doctors)")));
}

// RF00000001 is D001's fee of 1,782.00; RF00000002 and RF00000004 are D002's, 4,330.36 and
// 606.25; RF00000003 is D003's 1,080.00.
TEST_F(VoucherLifecycleTest, AFeeIsPaidOnceWhetherByTheDvBatchTheBankCopyOrARelease) {
    // Posts one voucher to a DV batch. The number of the batch is a parameter because the later
    // steps need to tell apart the batch that stands from those that are refused.
    auto batch = [&](const char* voucher, const char* doctor, double refund, const QString& number) {
        SaveRefundVoucherBatch(save_, {{QLatin1String(voucher), QString(), QLatin1String(doctor), QStringLiteral("24001"),
                                        QString(), rt::CCur(refund), rt::Currency(), 0, 0, Ago(0)}},
                               number);
    };
    // Both go into the same batch, in two saves.
    batch("RF00000001", "D001", 1782.00, QStringLiteral("2026120001"));
    batch("RF00000002", "D002", 4330.36, QStringLiteral("2026120001"));

    // In a batch: neither recalled (it was: "changed 1") nor released; nothing changes.
    EXPECT_EQ(Range(QStringLiteral("Recall"), QStringLiteral("RF00000001"), QStringLiteral("RF00000001")), -1);
    EXPECT_TRUE(boxes_.shown().back().prompt.contains(
        QStringLiteral("Posted in a DV batch already, so nothing was recalled: RF00000001 (batch 2026120001)")))
        << boxes_.shown().back().prompt.toStdString();
    EXPECT_TRUE(Of(QStringLiteral("RF00000001"), "RecallDate").isEmpty());
    // RF00000003 is in no batch, but the range also holds RF00000002, so neither is released.
    EXPECT_EQ(Range(QStringLiteral("Release"), QStringLiteral("RF00000002"), QStringLiteral("RF00000003")), -1);
    EXPECT_TRUE(boxes_.shown().back().prompt.contains(QStringLiteral("nothing was released: RF00000002 (batch 2026120001)")));
    EXPECT_TRUE(Of(QStringLiteral("RF00000003"), "ReleaseDate").isEmpty());

    // The bank copy leaves the batched vouchers out: D001 gets no row, D002 only RF00000004.
    const BankCopyResult copy = SaveBankCopy(save_, Ago(7), Ago(0), Ago(0));
    QStringList rows;
    for (const BankCopyDoctor& d : copy.doctors)
        rows << d.doctorID + QLatin1Char(' ') + BankAmountText(d.amount) + QLatin1Char(' ') + d.vouchers.join(QLatin1Char(','));
    // D005 appears because it is listed even though it is skipped; D002's amount falls to the
    // 606.25 of the voucher that is not in the batch.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("D002 606.25 RF00000004"), QStringLiteral("D003 1080.00 RF00000003"),
                                 QStringLiteral("D005 1080.00 RF00000005")}));
    EXPECT_TRUE(Of(QStringLiteral("RF00000001"), "BankDate").isEmpty());
    EXPECT_TRUE(Of(QStringLiteral("RF00000002"), "BankDate").isEmpty());
    // 606.25 + 1,080.00: D005's equal amount is listed above but has no row in the table.
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashDocRefundBank")).toDouble(), 1686.25);

    // The batch refuses a voucher the bank copy paid.
    try {
        batch("RF00000003", "D003", 1080.00, QStringLiteral("2026120003"));
        // Reached only if no exception came; without this line a batch that went through would
        // pass unnoticed.
        ADD_FAILURE() << "a bank-copied voucher was batched";
    } catch (const db::DbError& e) {
        // The message is compared in full, because the user learns from it which voucher stopped
        // the batch and that nothing was saved.
        EXPECT_EQ(e.Description(), QStringLiteral("Nothing was saved: RF00000003 is paid through the bank already."));
    }

    // A folder where the fee was recalled and numbered again before this rule: the fee is not
    // pending, and its new number is refused by the batch as the same fee.
    session::Current().Db.Execute(QStringLiteral("update billing..tbBillRefundVoucher set RecallDate = '2026-12-01' where VoucherNum = 'RF00000001'"));
    db::Recordset pending;
    pending.Open(PendingLoadText(Ago(7), Ago(0), QStringLiteral("D001"), QString()), session::Current().Db);
    // A recalled voucher normally returns its fee to the pending list; this fee stays out because
    // it is in a batch.
    EXPECT_EQ(pending.RecordCount(), 0);
    pending.Close();
    // A second voucher row with the same FeeID, as numbering the fee again would have left it.
    session::Current().Db.Execute(QStringLiteral("insert into billing..tbBillRefundVoucher (VoucherNum, FeeID, RefNum, IDNum, DoctorID, PF, VoucherDate) "
         "select 'RF00000009', FeeID, RefNum, IDNum, DoctorID, PF, VoucherDate from billing..tbBillRefundVoucher "
         "where VoucherNum = 'RF00000001'"));
    try {
        batch("RF00000009", "D001", 1782.00, QStringLiteral("2026120002"));
        ADD_FAILURE() << "the fee was batched twice";
    } catch (const db::DbError& e) {
        // The fee is recognised by its FeeID and not by the voucher number, so the message can
        // name the batch and the number it was first paid under.
        EXPECT_EQ(e.Description(), QStringLiteral("Nothing was saved: the fee of RF00000009 is in batch 2026120001 as RF00000001."));
    }
    // Neither refused batch left a row behind.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbRefundVoucher where BatchNo <> '2026120001'")), "0");
    // RF00000009 is unpaid by its own number, but its fee is in the batch, so the bank copy passes
    // it over as well.
    EXPECT_EQ(SaveBankCopy(save_, Ago(7), Ago(0), Ago(0)).RowsSaved(), 0);
    EXPECT_TRUE(Of(QStringLiteral("RF00000009"), "BankDate").isEmpty());
}

TEST_F(VoucherLifecycleTest, TheBankCopyCommandLeavesTheCollectionDateAlone) {
    window_ = new frmDoctorsRefund;
    window_->show();
    QDate offered;
    // The range dialog is reached by the names of its controls. The offered date is kept before it
    // is changed, so the default can be checked afterwards.
    windows_.On(QStringLiteral("frmSelectDateRange"), [&](QWidget* w) {
        auto* start = w->findChild<QDateEdit*>(QStringLiteral("dtpStartDate"));
        offered = start->date();
        // A week back, so that the five vouchers fall inside the range.
        start->setDate(demo_.Day().addDays(-7));
        w->findChild<QPushButton*>(QStringLiteral("cmdView"))->click();
    });
    window_->cmBankCopy->click();
    EXPECT_EQ(offered, rt::Today());
    // Still the day given in SetUp: choosing a range for the bank copy must not move the day of
    // the collections.
    EXPECT_EQ(session::Current().CollectionDate, QDate(2026, 1, 15));
    ASSERT_FALSE(boxes_.shown().empty());
    EXPECT_EQ(boxes_.shown().back().title, QStringLiteral("Bank Copy"));
    // The user is told by name who was left out and why.
    EXPECT_TRUE(boxes_.shown().back().prompt.contains(
        QStringLiteral("DR. SANTIAGO, MARIA: skipped, no bank account on file")))
        << boxes_.shown().back().prompt.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashDocRefundBank")), QStringLiteral("3"));
    bool viewer = false;
    // The report window is found by its title. It is handed to deleteLater() so that it is
    // destroyed after the loop and not in the middle of it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QLatin1String("Payroll for Doctors Report")) {
            viewer = true;
            w->deleteLater();
        }
    EXPECT_TRUE(viewer);
}

namespace {

// The rows of the DV upload table: refnum, doctor and net to the centavo, one text each.
QStringList UploadedRows() {
    db::Recordset rs;
    // Ordered by doctor and receipt, so the comparison does not depend on the order in which the
    // upload wrote the rows.
    rs.Open(QStringLiteral("select RefNum, DoctorID, Net from billing..tbDoctorsReportUB order by DoctorID, RefNum"),
            session::Current().Db);
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext())
        out << rs.Text(QStringLiteral("RefNum")) + QLatin1Char(' ') + rs.Text(QStringLiteral("DoctorID")) + QLatin1Char(' ') +
                   QString::number(rs.Number(QStringLiteral("Net")), 'f', 2);
    return out;
}
}  // namespace

// The DV upload and the bank copy pay each fee once, whichever comes first. The week's vouchers:
// RF00000001 D001 1,782.00 (OR900101A, fee 3,000.00, tax 300.00), RF00000002 D002 4,330.36
// (OR900102A, 5,000.00, 750.00), RF00000003 D003 1,080.00 (OR900103A, 1,500.00, 150.00),
// RF00000004 D002 606.25 (OR900104A, 700.00, 105.00), RF00000005 D005 1,080.00 (OR900105A,
// 1,200.00, 120.00; D005 has no bank account).
TEST_F(VoucherLifecycleTest, TheUploadAndTheBankCopyPayAFeeOnceInEitherOrder) {
    // Uploads the fees between two days counted back from the demo's day, the earlier one first,
    // and returns how many rows were written.
    auto upload = [&](int fromDaysAgo, int toDaysAgo) {
        BankReportChoice choice;
        choice.from = demo_.Day().addDays(-fromDaysAgo);
        choice.to = demo_.Day().addDays(-toDaysAgo);
        choice.taxOption = QStringLiteral("W");
        // The three parts make up the batch number 2026120001 that the refusals below mention.
        choice.dv = {QStringLiteral("2026"), QStringLiteral("12"), QStringLiteral("0001")};
        return UploadDoctorsReport(save_, choice, true);
    };
    // Keeps the doctors actually paid; the skipped ones, such as D005, would otherwise appear with
    // an amount.
    auto bankRows = [](const BankCopyResult& copy) {
        QStringList rows;
        for (const BankCopyDoctor& d : copy.doctors)
            if (d.skipped.isEmpty())
                rows << d.doctorID + QLatin1Char(' ') + BankAmountText(d.amount) + QLatin1Char(' ') + d.vouchers.join(QLatin1Char(','));
        return rows;
    };

    // The upload first: the fees of 4 to 2 days ago, net of tax 2,700.00, 4,250.00, 1,350.00.
    EXPECT_EQ(upload(4, 2), 3);
    // The upload pays the fee less its tax, so D001 stands at 2,700.00 here and not at the
    // 1,782.00 of the voucher: the two ways are matched by fee and not by amount.
    EXPECT_EQ(UploadedRows(), (QStringList{QStringLiteral("OR900101A D001 2700.00"), QStringLiteral("OR900102A D002 4250.00"),
                                           QStringLiteral("OR900103A D003 1350.00")}));
    // The bank copy of the week then pays only D002's RF00000004 (D005 has no account).
    EXPECT_EQ(bankRows(SaveBankCopy(save_, Ago(7), Ago(0), Ago(0))), QStringList{QStringLiteral("D002 606.25 RF00000004")});
    EXPECT_TRUE(Of(QStringLiteral("RF00000002"), "BankDate").isEmpty());
    // An uploaded fee's voucher is not released.
    EXPECT_EQ(Range(QStringLiteral("Release"), QStringLiteral("RF00000001"), QStringLiteral("RF00000001")), -1);
    EXPECT_TRUE(boxes_.shown().back().prompt.contains(
        QStringLiteral("Uploaded for the bank already, so nothing was released: RF00000001 (batch 2026120001)")))
        << boxes_.shown().back().prompt.toStdString();
    // The refund voucher batch refuses it too.
    try {
        // A new batch number, so the refusal comes from the fee's upload and not from a number
        // already in use.
        SaveRefundVoucherBatch(save_, {{QStringLiteral("RF00000003"), QString(), QStringLiteral("D003"), QStringLiteral("24002"),
                                        QString(), rt::Currency::FromCents(108000), rt::Currency(), 0, 0, Ago(0)}},
                               QStringLiteral("2026120002"));
        ADD_FAILURE() << "an uploaded fee was batched";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.Description(),
                  QStringLiteral("Nothing was saved: the fee of RF00000003 is uploaded for the bank in batch 2026120001."));
    }
}

TEST_F(VoucherLifecycleTest, TheUploadLeavesOutTheFeesTheBankCopyPaid) {
    // The bank copy first: RF00000001 to RF00000004 paid; D005's RF00000005 skipped.
    ASSERT_EQ(SaveBankCopy(save_, Ago(7), Ago(0), Ago(0)).RowsSaved(), 3);
    BankReportChoice choice;
    choice.from = demo_.Day().addDays(-4);
    // One day ago, so the range covers all five fees; only the payment can keep four of them out.
    choice.to = demo_.Day().addDays(-1);
    choice.taxOption = QStringLiteral("W");
    choice.dv = {QStringLiteral("2026"), QStringLiteral("12"), QStringLiteral("0001")};
    // Of the five fees only D005's is unpaid: 1,200.00 less 120.00 = 1,080.00.
    EXPECT_EQ(UploadDoctorsReport(save_, choice, true), 1);
    EXPECT_EQ(UploadedRows(), QStringList{QStringLiteral("OR900105A D005 1080.00")});
}

// RF00000002 (D002, 4,330.36) in DV batch 2026120001: the summary to the bank lists what the
// bank copy pays, 1,782.00 + 1,080.00 + 606.25 + 1,080.00 = 4,548.25 in 4 vouchers (before:
// 8,878.61 in 5); the plain summary keeps all five.
TEST_F(VoucherLifecycleTest, TheSummaryToTheBankListsWhatTheBankCopyPays) {
    // One voucher goes to a batch before the reports are run.
    SaveRefundVoucherBatch(save_, {{QStringLiteral("RF00000002"), QString(), QStringLiteral("D002"), QStringLiteral("24001"),
                                    QString(), rt::Currency::FromCents(433036), rt::Currency(), 0, 0, Ago(0)}},
                           QStringLiteral("2026120001"));
    // "D" and an empty case type: both cases, as the bank copy would pay them.
    const QString toBank = Render(QStringLiteral("DoctorsRefundSummaryToBank.rpt"),
                                  RefundSummaryValues(Ago(7), Ago(0), QString(), QStringLiteral("D")));
    EXPECT_TRUE(toBank.contains(QStringLiteral("GRAND TOTAL (4 vouchers)"))) << toBank.toStdString();
    EXPECT_TRUE(toBank.contains(QStringLiteral("4,548.25"))) << toBank.toStdString();
    EXPECT_FALSE(toBank.contains(QStringLiteral("RF00000002"))) << toBank.toStdString();
    const QString all = Render(QStringLiteral("DoctorsRefundSummary.rpt"),
                               RefundSummaryValues(Ago(7), Ago(0), QString(), QStringLiteral("V")));
    EXPECT_TRUE(all.contains(QStringLiteral("GRAND TOTAL (5 vouchers)"))) << all.toStdString();
    // 4,548.25 + 4,330.36: the plain summary still counts the batched voucher.
    EXPECT_TRUE(all.contains(QStringLiteral("8,878.61"))) << all.toStdString();
    // The bank copy pays those four (D005's skipped for want of an account).
    const BankCopyResult copy = SaveBankCopy(save_, Ago(7), Ago(0), Ago(0));
    rt::Currency total;
    QStringList vouchers;
    for (const BankCopyDoctor& d : copy.doctors) {
        // Skipped doctors are added in as well, because the summary lists D005's voucher too;
        // leaving them out would give 3,468.25.
        total += d.amount;
        vouchers << d.vouchers;
    }
    // In the order of the doctors: D002's RF00000004 comes before D003's RF00000003.
    EXPECT_EQ(vouchers, (QStringList{QStringLiteral("RF00000001"), QStringLiteral("RF00000004"), QStringLiteral("RF00000003"),
                                     QStringLiteral("RF00000005")}));
    // Compared as currency, so a difference of one centavo fails.
    EXPECT_EQ(total, rt::Currency::FromCents(454825));
}

// A recalled voucher stays on file, paying nobody: released or re-dated, the dialog changes
// nothing and says so (it said "No voucher of RF00000003 to RF00000003 is on file"). The range
// typed by keys: start, Enter, end, Enter to the OK button, Space.
TEST_F(VoucherLifecycleTest, ARecalledVoucherReleasedOrReDatedIsSaidToBeOnFileAndRecalled) {
    // The state the first three cases need: RF00000003 on file and recalled.
    ASSERT_EQ(Range(QStringLiteral("Recall"), QStringLiteral("RF00000003"), QStringLiteral("RF00000003")), 1);
    struct Case {
        const char* mode;
        const char* start;
        const char* end;
        const char* said;
    };
    // Three modes on the recalled voucher, each with its own wording, and then a range with no
    // voucher on file, which must still get the other message.
    const Case cases[] = {
        {"Release", "RF00000003", "RF00000003",
         "Voucher RF00000003 is on file and recalled: a recalled voucher is not released, so nothing was changed."},
        {"Change", "RF00000003", "RF00000003",
         "Voucher RF00000003 is on file and recalled: a recalled voucher is not re-dated, so nothing was changed."},
        {"Recall", "RF00000003", "RF00000003", "Voucher RF00000003 is on file and recalled already: nothing was changed."},
        {"Release", "RF00000090", "RF00000099", "No voucher of RF00000090 to RF00000099 is on file: nothing was changed."},
    };
    for (const Case& c : cases) {
        // Adds the mode to a failure's text, since the cases share the same lines.
        SCOPED_TRACE(c.mode);
        // Opens on another voucher than the one wanted, so the number used has to come from the
        // keys.
        frmRecallVoucherNo dialog(QStringLiteral("RF00000001"), save_);
        dialog.cmdOK->setText(QString::fromLatin1(c.mode));
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.txtStartVoucherNo->setFocus();
        for (auto [box, text] : {std::pair{dialog.txtStartVoucherNo, c.start}, std::pair{dialog.txtEndVoucherNo, c.end}}) {
            // For the second box this proves that Enter in the first one moved the focus there.
            ASSERT_EQ(QApplication::focusWidget(), box);
            // Selects what the dialog filled in, so that the typed number replaces it instead of
            // being added to it.
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QString::fromLatin1(text));
            QTest::keyClick(box, Qt::Key_Return);
        }
        // Enter is pressed until the OK button has the focus, at most three times, because the
        // number of boxes on the way may differ with the mode.
        for (int press = 0; press < 3 && QApplication::focusWidget() != dialog.cmdOK; ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), dialog.cmdOK);
        // Space presses a focused button, so the whole dialog is worked without the mouse.
        QTest::keyClick(dialog.cmdOK, Qt::Key_Space);
        // Nothing changed is reported as 0, together with the message checked below.
        EXPECT_EQ(dialog.Changed(), 0);
        ASSERT_FALSE(boxes_.shown().empty());
        EXPECT_EQ(boxes_.shown().back().prompt, QString::fromLatin1(c.said));
    }
    // The release left no date on the voucher, and the recall it had before is still there.
    EXPECT_TRUE(Of(QStringLiteral("RF00000003"), "ReleaseDate").isEmpty());
    EXPECT_FALSE(Of(QStringLiteral("RF00000003"), "RecallDate").isEmpty());
}
