// The clearance slip command: the pick, the confirmation, the discharge-list command on a
// transaction of its own, and the modal slip.

#include "ReportWindowsFixture.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportViewer.h"
#include "platform/suite/PatientSearch.h"
#include "reports/viewers/frmReportViewervbModal.h"
#include "reports/windows/ClearanceSlip.h"

#include <QFile>

namespace {

// The in-patient listing answers with one patient, or with none.
class OnePatient : public suite::PatientSearch {
public:
    explicit OnePatient(QString id, bool found = true) : id_(std::move(id)), found_(found) {}
    bool PatientListing(const QString& criteria, int list) override {
        calls.push_back({criteria, list});
        if (!found_) return false;
        Inpatient.IDNumber = id_;
        Inpatient.LastName = QStringLiteral("BAUTISTA");
        Inpatient.FirstName = QStringLiteral("ROSA");
        Inpatient.RoomID = QStringLiteral("301-B");
        return true;
    }
    std::vector<std::pair<QString, int>> calls;

private:
    QString id_;
    bool found_;
};

struct Slip {
    bool shown = false;
    QString error;
    QString title;
    std::vector<QString> values;
    QString text;  // the slip as plain text, when a file was named for it
};

void RecordSlip(Slip& slip, const QString& textFile = QString()) {
    OnNextModalWindow([&slip, textFile](QDialog& dialog) {
        auto* viewer = qobject_cast<frmReportViewervbModal*>(&dialog);
        if (!viewer || !viewer->Document()) return;
        slip.shown = true;
        slip.title = viewer->windowTitle();
        slip.error = viewer->CRViewer1->LastError();
        for (report::ParameterField& f : viewer->Document()->ParameterFields()) slip.values.push_back(f.CurrentValue().toText());
        if (textFile.isEmpty()) return;
        try {
            viewer->Document()->ExportTo(textFile, 8);
        } catch (const report::ReportError& e) {
            slip.error = e.Message();
            return;
        }
        QFile file(textFile);
        if (file.open(QIODevice::ReadOnly)) slip.text = QString::fromUtf8(file.readAll()).simplified();
    });
}

const QString kTime = QStringLiteral("00:30:00");

}  // namespace

class ClearanceSlipTest : public ReportWindowsTest {
protected:
    QString Count() { return Scalar(QStringLiteral("select count(*) from billing..tbCashDischargeList")); }
};

TEST_F(ClearanceSlipTest, YesRecordsTheClearanceAndShowsTheSlip) {
    OnePatient lookup(QStringLiteral("IP2026-0042"));
    boxes_.answer(ui::vbYes);
    db::StatementLog sent;
    Slip slip;
    RecordSlip(slip);
    reportwin::RunClearanceSlip([] { return kTime; }, lookup);
    ASSERT_EQ(lookup.calls.size(), 1u);
    EXPECT_EQ(lookup.calls[0], std::make_pair(QString(), 104));
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].prompt, QStringLiteral("Printing clearance slip will set the clearance date for this patient."));
    EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("Clerance verification"));
    EXPECT_EQ(boxes_.shown()[0].style, ui::vbYesNo);
    EXPECT_EQ(StartingWith(sent, QStringLiteral("BILLING..spCash_SaveCashierDischargeList")),
              QStringList{QStringLiteral("BILLING..spCash_SaveCashierDischargeList 'IP2026-0042','0','1001'")});
    EXPECT_EQ(Scalar(QStringLiteral("select IDNum + '/' + Status + '/' + UserID from billing..tbCashDischargeList")),
              QStringLiteral("IP2026-0042/0/1001"));
    ASSERT_TRUE(slip.shown);
    EXPECT_EQ(slip.title, QStringLiteral("Cashier's Clearance Slip"));
    EXPECT_TRUE(slip.error.isEmpty()) << slip.error.toStdString();
    EXPECT_EQ(slip.values, (std::vector<QString>{QStringLiteral("IP2026-0042"), QStringLiteral("BAUTISTA, ROSA"),
                                                 QStringLiteral("301-B"), QStringLiteral("Maria S. Dela Cruz"),
                                                 session::Current().HospitalAddress, kTime}));

    // A second Yes for the same patient records it again.
    boxes_.answer(ui::vbYes);
    Slip again;
    RecordSlip(again);
    reportwin::RunClearanceSlip([] { return kTime; }, lookup);
    EXPECT_EQ(Count(), QStringLiteral("2"));
}

TEST_F(ClearanceSlipTest, NoShowsTheSlipAndRecordsNothing) {
    OnePatient lookup(QStringLiteral("IP2026-0042"));
    boxes_.answer(ui::vbNo);
    Slip slip;
    RecordSlip(slip);
    reportwin::RunClearanceSlip([] { return kTime; }, lookup);
    EXPECT_TRUE(slip.shown);
    EXPECT_EQ(slip.values.size(), 6u);
    EXPECT_EQ(Count(), QStringLiteral("0"));
}

TEST_F(ClearanceSlipTest, NoInpatientChosen) {
    OnePatient lookup(QString(), false);
    reportwin::RunClearanceSlip([] { return kTime; }, lookup);
    EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("There are no in-patients found.")});
    EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("Information"));
    EXPECT_EQ(Count(), QStringLiteral("0"));
}

TEST_F(ClearanceSlipTest, ApostropheInTheIdIsCarriedIntact) {
    OnePatient lookup(QStringLiteral("IP'77"));
    boxes_.answer(ui::vbYes);
    Slip slip;
    RecordSlip(slip);
    reportwin::RunClearanceSlip([] { return kTime; }, lookup);
    EXPECT_EQ(Scalar(QStringLiteral("select IDNum from billing..tbCashDischargeList")), QStringLiteral("IP'77"));
}

TEST_F(ClearanceSlipTest, FailedRecordingIsRolledBackReportedAndTheSlipStillShows) {
    OnePatient lookup(QStringLiteral("  "));  // the procedure refuses a patient without ID
    boxes_.answer(ui::vbYes);
    Slip slip;
    RecordSlip(slip);
    reportwin::RunClearanceSlip([] { return kTime; }, lookup);
    ASSERT_EQ(boxes_.shown().size(), 2u);
    EXPECT_TRUE(boxes_.shown()[1].prompt.startsWith(QStringLiteral("The clearance was not recorded.\n\n")))
        << boxes_.shown()[1].prompt.toStdString();
    EXPECT_TRUE(boxes_.shown()[1].prompt.contains(QStringLiteral("\n\nDetails for the system administrator:\nError ")))
        << boxes_.shown()[1].prompt.toStdString();
    EXPECT_TRUE(slip.shown);
    EXPECT_EQ(Count(), QStringLiteral("0"));
    // No transaction was left open: the shared connection writes and reads as before.
    EXPECT_EQ(session::Current().Db.TransactionLevel(), 0);
    session::Current().Db.Execute(reportwin::DischargeListCommand(QStringLiteral("IP1"), QStringLiteral("1001")));
    EXPECT_EQ(Count(), QStringLiteral("1"));
}

// Admission 24003 owes 2,300.00 (a day of room, 1,500.00, and the radiologist's fee, 800.00,
// nothing paid): before the confirmation the balance is said and the cashier decides. No ends
// the command: nothing recorded, no slip (the slip said "has settled the hospital bill" with no
// word). Yes goes on to the confirmation, records and shows the slip, which says the patient
// was cleared, not that the bill was settled, and labels the time an hour ahead as the time the
// slip is valid until. Admission 24002, paid in full, is asked nothing more.
TEST_F(ClearanceSlipTest, ABillNotSettledIsSaidAndTheCashierDecides) {
    OnePatient owing(QStringLiteral("24003"));
    const QString said = QStringLiteral(
        "The hospital bill of BAUTISTA, ROSA (24003) is not settled: 2,300.00 is still due.\n\n"
        "Clear the patient all the same?");
    boxes_.answer(ui::vbNo);
    reportwin::RunClearanceSlip([] { return kTime; }, owing);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].prompt, said);
    EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("Clearance Slip"));
    EXPECT_EQ(boxes_.shown()[0].style, ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2);
    EXPECT_EQ(Count(), QStringLiteral("0"));
    EXPECT_TRUE(windows_.Seen().isEmpty());

    boxes_.clear();
    boxes_.answer(ui::vbYes);
    boxes_.answer(ui::vbYes);
    Slip slip;
    RecordSlip(slip, dir_.filePath(QStringLiteral("slip.txt")));
    reportwin::RunClearanceSlip([] { return kTime; }, owing);
    EXPECT_EQ(boxes_.prompts(), (QStringList{said, QStringLiteral("Printing clearance slip will set the clearance date "
                                                                  "for this patient.")}));
    EXPECT_EQ(Count(), QStringLiteral("1"));
    ASSERT_TRUE(slip.shown);
    EXPECT_TRUE(slip.error.isEmpty()) << slip.error.toStdString();
    EXPECT_TRUE(slip.text.contains(QStringLiteral("Valid until:"))) << slip.text.toStdString();
    EXPECT_TRUE(slip.text.contains(QStringLiteral("00:30:00"))) << slip.text.toStdString();
    EXPECT_TRUE(slip.text.contains(QStringLiteral("This patient has been cleared by the Cashier"))) << slip.text.toStdString();
    EXPECT_FALSE(slip.text.contains(QStringLiteral("settled"))) << slip.text.toStdString();

    boxes_.clear();
    OnePatient paid(QStringLiteral("24002"));
    boxes_.answer(ui::vbNo);
    Slip again;
    RecordSlip(again);
    reportwin::RunClearanceSlip([] { return kTime; }, paid);
    EXPECT_EQ(boxes_.prompts(),
              QStringList{QStringLiteral("Printing clearance slip will set the clearance date for this patient.")});
    EXPECT_TRUE(again.shown);
}
