// The clearance slip command: the pick, the confirmation, the discharge-list command on a
// transaction of its own, and the modal slip.

#include "ReportWindowsFixture.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "platform/suite/PatientSearch.h"
#include "reports/viewers/frmReportViewervbModal.h"
#include "reports/windows/ClearanceSlip.h"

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
};

void RecordSlip(Slip& slip) {
    OnNextModalWindow([&slip](QDialog& dialog) {
        auto* viewer = qobject_cast<frmReportViewervbModal*>(&dialog);
        if (!viewer || !viewer->Document()) return;
        slip.shown = true;
        slip.title = viewer->windowTitle();
        slip.error = viewer->CRViewer1->LastError();
        for (report::ParameterField& f : viewer->Document()->ParameterFields()) slip.values.push_back(f.CurrentValue().toText());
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
    EXPECT_TRUE(boxes_.shown()[1].prompt.startsWith(QStringLiteral("The clearance was not recorded.\n\nError ")))
        << boxes_.shown()[1].prompt.toStdString();
    EXPECT_TRUE(slip.shown);
    EXPECT_EQ(Count(), QStringLiteral("0"));
    // No transaction was left open: the shared connection writes and reads as before.
    EXPECT_EQ(session::Current().Db.TransactionLevel(), 0);
    session::Current().Db.Execute(reportwin::DischargeListCommand(QStringLiteral("IP1"), QStringLiteral("1001")));
    EXPECT_EQ(Count(), QStringLiteral("1"));
}
