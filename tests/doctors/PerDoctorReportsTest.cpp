// The per-doctor payment report dialogs: the document and values each opens, the options read
// when View is pressed, the encoder refused when empty, the shift frame disabled, "Per Doctor"
// at FOLU; and the documents rendered over fees of the day, their totals against the fees.

#include "doctors/PerDoctorReports.h"
#include "doctors/frmDoctorsCopy.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "doctors/frmSortedPerOR.h"

#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "reports/dialogs/ReportInputs.h"
#include "reports/viewers/ReportHelpers.h"
#include "reports/viewers/frmReportViewer.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "support/PdfText.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace doctors;

namespace {

// Knows one doctor, whose surname holds an apostrophe so that the name has to survive statements
// and reports. The comparison is case-sensitive: "d002" typed into a dialog finds the doctor just
// when it reaches the lookup in capitals. A miss leaves DoctorRecord as it was.
class DoctorO : public suite::CodeSearch {
public:
    bool SearchListing(int, QString& criteria) override {
        if (criteria != QLatin1String("D002")) return false;
        // Code, surname, first name, in that order; the dialog turns the last two into "DR.
        // O'BRIEN, PATRICK".
        DoctorRecord = {QStringLiteral("D002"), QStringLiteral("O'BRIEN"), QStringLiteral("PATRICK")};
        return true;
    }
};

// Fills the session and the day's fees before a test and destroys the report viewers after it. A
// test opens a dialog, presses View, then picks up the viewer with Viewer() and reads its
// parameters through Values() or its printed text through Rendered().
class PerDoctorReportsTest : public support::DemoDatabaseTest {
protected:
    // The base set-up runs first; the fees go in last, through the session's connection.
    void SetUp() override {
        support::DemoDatabaseTest::SetUp();
        session::Current().HospitalName = QStringLiteral("Drovanel General Hospital");
        session::Current().HospitalAddress = QStringLiteral("145 Mabini Street, Lipa City");
        session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
        // The same day as the fees below, so a dialog whose dates are left alone still finds them.
        session::Current().CollectionDate = QDate(2026, 3, 16);
        session::Current().CashierName = QStringLiteral("Maria S. Dela Cruz");
        session::Current().ShiftNum = QStringLiteral("9");  // no such shift: nothing is selected
        session::Current().CodeLookup = std::make_shared<DoctorO>();
        // The day's fees: two receipts of the cashier, one of another, one cancelled.
        Fee(QStringLiteral("OR700001A"), QStringLiteral("1001"), QStringLiteral("D001"), 1000, 100, QString());
        // D002's share of the cashier's total: 2,500.50 less 250.05 is 2,250.45, which with D001's
        // 900.00 makes the net 3,150.45.
        Fee(QStringLiteral("OR700002A"), QStringLiteral("1001"), QStringLiteral("D002"), 2500.5, 250.05, QString());
        // Another encoder's fee: absent from the cashier's own report, but part of the total of
        // all encoders.
        Fee(QStringLiteral("OR700003A"), QStringLiteral("2001"), QStringLiteral("D005"), 800, 80, QString());
        // Status "C" marks the cancelled receipt. Its fee row looks like the others, so a report
        // can leave out the 999.00 only by going to the receipt's status.
        Fee(QStringLiteral("OR700004A"), QStringLiteral("1001"), QStringLiteral("D002"), 999, 99.9, QStringLiteral("C"));
    }
    // Viewers are top-level windows that outlive the dialog that opened them, so they are removed
    // here. They are gathered first and deleted afterwards; the QPointer turns null if a viewer
    // goes together with another one, and deleting null does nothing.
    void TearDown() override {
        std::vector<QPointer<QWidget>> viewers;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmReportViewer*>(w)) viewers.emplace_back(w);
        for (const QPointer<QWidget>& w : viewers) delete w.data();
    }
    // Writes a receipt and its one fee line under the same RefNum. The status goes on the receipt
    // alone. The rate is written as 10, so callers pass a tax of one tenth of the amount, such as
    // 100 on 1,000.
    static void Fee(const QString& receipt, const QString& user, const QString& doctor, double amount, double tax,
                    const QString& status) {
        // Each arg() call fills the lowest place markers still left, so the order of the calls has
        // to follow %1 to %4. The amount fills both uses of %2: the receipt is paid wholly in
        // cash.
        session::Current().Db.Execute(QStringLiteral(
            "insert into billing..tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID, IDNum, "
            "PaymentFrom, Status) values ('%1', '2026-03-16 10:00:00', '2026-03-16', %2, %2, '%3', '24001', "
            "'DELA CRUZ, JUAN S.', '%4')").arg(receipt).arg(amount).arg(user, status));
        session::Current().Db.Execute(QStringLiteral(
            "insert into billing..tbCashDoctorFee (RefNum, TransDate, DoctorID, Amount, TaxRate, WithheldTax, UserID, "
            "IDNum) values ('%1', '2026-03-16', '%2', %3, 10, %4, '%5', '24001')")
                                          .arg(receipt, doctor).arg(amount).arg(tax).arg(user));
    }
    // The viewer a View left open.
    static frmReportViewer* Viewer() {
        // Hidden viewers are passed over and the first visible one is returned, so a test that
        // opens a second report has to delete the first viewer before it looks again.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<frmReportViewer*>(w); v && v->isVisible()) return v;
        // Null is the expected answer where View was refused.
        return nullptr;
    }
    // Exports the open document to PDF and reads the text back, so the checks see the figures as
    // printed. The file name is the same for each call, and a later call replaces the earlier PDF.
    QString Rendered(frmReportViewer* viewer) {
        const QString pdf = dir_.filePath(QStringLiteral("out.pdf"));
        viewer->Document()->ExportTo(pdf, report::ExportOptions::FormatPdf);
        return PdfText(pdf);
    }
    // Values come in the document's parameter order, so a test's index is a parameter's position:
    // 2 is the encoder, 7 the doctor in PerDoctors.rpt.
    static QStringList Values(const frmReportViewer* viewer) {
        QStringList values;
        for (const auto& p : viewer->Document()->ParameterFields()) values << p.CurrentValue().toText();
        return values;
    }
    // Records the message boxes a dialog raises, so that a refusal can be checked by its prompt.
    ui::ScriptedBoxes boxes_;
};

}  // namespace

// Needs no database or window: BuildPerDoctorRequest turns a dialog, a choice and the hospital's
// share into a file, a caption and parameter lists. The same choice is reused with one thing
// changed at a time, so the order of the blocks matters.
TEST(PerDoctorRequestTest, DocumentsAndValuesByDialogAndChoice) {
    // The "W" is followed through the requests below: it comes back as the sixth value here and as
    // the ninth value of the subreport at the end.
    PerDoctorChoice c{QStringLiteral("03/01/2026"), QStringLiteral("03/16/2026"), QStringLiteral("1001"),
                      QStringLiteral("W"), QStringLiteral("D002"), true, QStringLiteral("A")};
    auto r = BuildPerDoctorRequest(PerDoctorDialog::SortedPerOR, c, QStringLiteral("H"), QStringLiteral("A"),
                                   QStringLiteral("Maria"), 20);
    EXPECT_EQ(r.file, QStringLiteral("PerORDoctorsReport.rpt"));
    EXPECT_EQ(r.values.size(), 6u);
    EXPECT_EQ(r.values[5].toText(), QStringLiteral("W"));
    EXPECT_EQ(r.caption, QStringLiteral("Per OR Doctor's Report"));
    EXPECT_TRUE(r.withoutBankAccount.empty());
    // Form type "B" alone switches the file to the by-doctor layout; the empty names and zero
    // share show that nothing else is needed for that.
    c.formType = QStringLiteral("B");
    EXPECT_EQ(BuildPerDoctorRequest(PerDoctorDialog::SortedPerOR, c, {}, {}, {}, 0).file,
              QStringLiteral("PerORDoctorsReport_ByDoctor.rpt"));
    // The doctor's copy where the hospital shares the fees: six values, the name in capitals.
    r = BuildPerDoctorRequest(PerDoctorDialog::DoctorsCopy, c, QStringLiteral("H"), QStringLiteral("A"),
                              QStringLiteral("Maria"), 20);
    // A share of 20 selects this document although the choice still says per doctor; the same
    // choice with a share of 0 gives PerDoctors.rpt below.
    EXPECT_EQ(r.file, QStringLiteral("DoctorsCopyReport.rpt"));
    EXPECT_EQ(r.values.size(), 6u);
    EXPECT_EQ(r.values[5].toText(), QStringLiteral("MARIA"));
    EXPECT_TRUE(r.groupTree);
    // Per doctor: eight values, ten in each subreport.
    r = BuildPerDoctorRequest(PerDoctorDialog::DoctorsCopy, c, QStringLiteral("H"), QStringLiteral("A"),
                              QStringLiteral("Maria"), 0);
    EXPECT_EQ(r.file, QStringLiteral("PerDoctors.rpt"));
    EXPECT_EQ(r.values.size(), 8u);
    EXPECT_EQ(r.values[7].toText(), QStringLiteral("D002"));
    EXPECT_EQ(r.withBankAccount.size(), 10u);
    // The doctor is the last value in both lists: index 7 of the main report's eight, index 9 of
    // the subreport's ten.
    EXPECT_EQ(r.withBankAccount[9].toText(), QStringLiteral("D002"));
    EXPECT_EQ(r.caption, QStringLiteral("List of Payments - Per Doctor"));
    // With no doctor chosen the file becomes PerDoctorsReport.rpt and the subreport's list ends at
    // "W" with nine values. The share of 20 does not lead this dialog to the doctor's copy.
    c.perDoctor = false;
    c.doctor.clear();
    r = BuildPerDoctorRequest(PerDoctorDialog::PerDoctorPerOR, c, {}, {}, {}, 20);
    EXPECT_EQ(r.file, QStringLiteral("PerDoctorsReport.rpt"));
    EXPECT_EQ(r.withoutBankAccount.size(), 9u);
    EXPECT_EQ(r.withoutBankAccount[8].toText(), QStringLiteral("W"));
}

TEST_F(PerDoctorReportsTest, UntouchedViewGivesTheCashiersOwnFeesOfTheDay) {
    frmPerDoctorPerOR dialog(ReportInputs::FromShared(), 0);
    dialog.show();
    // Option 0 is all encoders, 1 one encoder, 2 one doctor. The middle one is the default and
    // carries the session's user.
    EXPECT_TRUE(dialog.optReportOption[1]->isChecked());
    EXPECT_EQ(dialog.txtCollectorID->text(), QStringLiteral("1001"));
    EXPECT_FALSE(dialog.optReportOption[2]->isVisibleTo(&dialog));  // not at FOLU
    EXPECT_FALSE(dialog.findChild<QGroupBox*>(QStringLiteral("fraShift"))->isEnabled());
    EXPECT_EQ(dialog.cmbShift->currentIndex(), -1);
    dialog.cmdView->click();
    frmReportViewer* viewer = Viewer();
    // ASSERT rather than EXPECT, because the lines after it use the pointer.
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("List of Payments - Per Doctor"));
    EXPECT_TRUE(viewer->Document()->FilePath().endsWith(QStringLiteral("PerDoctorsReport.rpt")));
    const QString text = Rendered(viewer);
    // The cashier's two fees, not the other cashier's nor the cancelled receipt's: 3,500.50
    // gross, 350.05 withheld, 3,150.45 net; Dr. Santos (a bank code) and Dr. O'Brien.
    EXPECT_TRUE(text.contains(QStringLiteral("3,500.50"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("3,150.45")));
    EXPECT_TRUE(text.contains(QStringLiteral("WITH BANK ACCOUNT")));
    EXPECT_FALSE(text.contains(QStringLiteral("999.00")));
}

// An end date before the start is refused in each of the dialogs, by the button or its key;
// no report opens (it used to open an empty one).
TEST_F(PerDoctorReportsTest, AnEndDateBeforeTheStartIsRefused) {
    frmPerDoctorPerOR perOR(ReportInputs::FromShared(), 0);
    frmSortedPerOR sorted(ReportInputs::FromShared(), 0);
    frmDoctorsCopy copy(ReportInputs::FromShared(), 0);
    // The check lives behind the common base type, so one loop drives the three dialogs through
    // the same steps.
    for (PerDoctorReportDialog* dialog : std::initializer_list<PerDoctorReportDialog*>{&perOR, &sorted, &copy}) {
        // Boxes pile up across the loop; without this the second dialog would be compared with two
        // prompts.
        boxes_.clear();
        dialog->show();
        dialog->dtpReportDate[0]->setDate(QDate(2026, 3, 16));
        dialog->dtpReportDate[1]->setDate(QDate(2026, 3, 15));
        dialog->cmdView->click();
        EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("End Date should be greater than Start Date")})
            << dialog->objectName().toStdString();
        EXPECT_FALSE(Viewer());
        // A refusal leaves the dialog open for the user to correct the date, which is why the test
        // closes it itself.
        EXPECT_TRUE(dialog->isVisible());
        dialog->close();
    }
}

TEST_F(PerDoctorReportsTest, AnEmptyEncoderIsRefusedAllEncodersTakesEveryone) {
    frmSortedPerOR dialog(ReportInputs::FromShared(), 0);
    // Leads to the by-doctor layout expected below once View goes through.
    dialog.FormType = QStringLiteral("B");
    dialog.show();
    dialog.txtCollectorID->clear();
    dialog.cmdView->click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_FALSE(Viewer());
    // The encoder box is still empty; choosing all encoders is what makes that acceptable.
    dialog.optReportOption[0]->click();
    dialog.cmdView->click();
    frmReportViewer* viewer = Viewer();
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->Document()->FilePath().endsWith(QStringLiteral("PerORDoctorsReport_ByDoctor.rpt")));
    // An empty encoder value stands for everyone in the report's selection.
    EXPECT_EQ(Values(viewer).at(2), QString());
    const QString text = Rendered(viewer);
    // 1,000.00 + 2,500.50 + 800.00; the cancelled 999.00 stays out here too.
    EXPECT_TRUE(text.contains(QStringLiteral("4,300.50"))) << text.toStdString();  // the three fees of the day
    EXPECT_TRUE(text.contains(QStringLiteral("O'BRIEN, PATRICK")));
}

TEST_F(PerDoctorReportsTest, PerDoctorAtFoluAndTheOptionReadAtView) {
    // Set before the dialog is built, since the dialog offers "Per Doctor" by the site code.
    session::Current().site.SiteCode = QStringLiteral("FOLU");
    {
        frmDoctorsCopy dialog(ReportInputs::FromShared(), 0);
        dialog.show();
        dialog.activateWindow();
        // Typing and leaving a field depend on real focus, which a window has only once it is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_TRUE(dialog.optReportOption[2]->isVisibleTo(&dialog));
        dialog.optReportOption[2]->click();
        dialog.txtDoctorID->setFocus();
        QTest::keyClicks(dialog.txtDoctorID, QStringLiteral("d002"));
        // Moving the focus away from the doctor's code is what starts the lookup; the name is
        // filled in by the next line.
        dialog.dtpReportDate[0]->setFocus();
        EXPECT_EQ(dialog.txtDoctorName->text(), QStringLiteral("DR. O'BRIEN, PATRICK"));
        dialog.cmdView->click();
        EXPECT_EQ(dialog.SelectedDoctor, QStringLiteral("D002"));
    }
    // The dialog is already destroyed at this point and its report stays open.
    frmReportViewer* viewer = Viewer();
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->Document()->FilePath().endsWith(QStringLiteral("PerDoctors.rpt")));
    EXPECT_EQ(Values(viewer).at(7), QStringLiteral("D002"));
    const QString text = Rendered(viewer);
    EXPECT_TRUE(text.contains(QStringLiteral("2,500.50"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("1,000.00")));
    // Otherwise Viewer() could return this report again instead of the next one.
    delete viewer;
    // The next opening shows "Per Encoder" and gives the report of "Per Encoder".
    frmDoctorsCopy again(ReportInputs::FromShared(), 0);
    again.show();
    // No option is touched, so the file must follow the default choice and not the doctor picked
    // in the earlier dialog.
    again.cmdView->click();
    viewer = Viewer();
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->Document()->FilePath().endsWith(QStringLiteral("PerDoctorsReport.rpt")));
}

TEST_F(PerDoctorReportsTest, TheDoctorsCopyWhereTheHospitalSharesTheFees) {
    // The share of 20 is what changes the title and file; the fees are still the cashier's two,
    // 1,000.00 + 2,500.50.
    frmDoctorsCopy dialog(ReportInputs::FromShared(), 20);
    dialog.show();
    dialog.cmdView->click();
    frmReportViewer* viewer = Viewer();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Doctor's Copy"));
    EXPECT_TRUE(viewer->Document()->FilePath().endsWith(QStringLiteral("DoctorsCopyReport.rpt")));
    const QString text = Rendered(viewer);
    EXPECT_TRUE(text.contains(QStringLiteral("DOCTOR'S COPY")));
    EXPECT_TRUE(text.contains(QStringLiteral("3,500.50"))) << text.toStdString();
}
