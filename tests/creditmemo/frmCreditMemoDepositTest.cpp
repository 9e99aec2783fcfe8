// The deposit credit-memo window driven as a cashier would: it opens in OR-number mode with
// both processing buttons disabled; an accepted number enables "&Process All", the patient
// both; a non-pharmacy advise is refused; a press without a patient is refused; items paid for
// another patient are asked; the return is posted, its deposit booked and the credit memo
// previewed (rendered to PDF and read back).

#include "CreditMemoFixture.h"

#include "creditmemo/frmCreditMemoDeposit.h"

#include "common/ctlGrid.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"
#include "reports/commands/ReportRequest.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace creditmemo;

namespace {

// The patient search: the admission typed is taken when it is on file, as the component takes
// an exact ID; the listings asked for are recorded.
class Admissions : public suite::PatientSearch {
public:
    // The list number is recorded before the ID is checked, so a refused lookup counts too. Only
    // 24005, spaces around it trimmed, is found; for anything else the method returns false and
    // leaves Inpatient as it was.
    bool PatientListing(const QString& criteria, int list) override {
        lists.push_back(list);
        if (criteria.trimmed() != QLatin1String("24005")) return false;
        Inpatient = {};
        Inpatient.IDNumber = QStringLiteral("24005");
        Inpatient.LastName = QStringLiteral("TAN");
        Inpatient.FirstName = QStringLiteral("WILLIAM");
        Inpatient.MiddleName = QStringLiteral("GO");
        return true;
    }
    std::vector<int> lists;
};

// Each test gets a new window whose services are lambdas over this fixture: the picker takes its
// choice from pick, and the report preview is replaced by an entry in shown. A test therefore
// steers the window through these members and reads the outcome from them, from the boxes and from
// the database.
class DepositWindowTest : public CreditMemoTest {
protected:
    // The base fixture is set up first, then the session's patient lookup and user, and only then
    // is the window built, so both are in place however early the window asks for them.
    void SetUp() override {
        CreditMemoTest::SetUp();
        patients = std::make_shared<Admissions>();
        session::Current().PatientLookup = patients;
        session::Current().CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Demo User"), QStringLiteral("A"));
        frmCreditMemo::Services services;
        services.userRights = [] { return QStringLiteral("AS"); };
        // Stands in for the cashier at the picker: it loads the posted lines and makes the row
        // whose column 4 equals pick the current one. If several rows match, the last wins,
        // because the loop doesn't stop at the first. An empty pick cancels instead.
        services.runPicker = [this](frmPostedOR& p) {
            p.LoadPostedLines();
            for (int r = 0; r < p.flexORDetails->rowCount(); ++r)
                if (p.flexORDetails->item(r, 4)->text() == pick) p.flexORDetails->setCurrentCell(r, 1);
            if (pick.isEmpty()) p.cmdCancel_Click();
            else p.cmdSelect_Click();
        };
        // Nothing is opened; the request is kept so that a test can check its file and render its
        // values itself. Returning true reports the preview as shown.
        services.showReport = [this](const ReportRequest& r) {
            shown.push_back(r);
            return true;
        };
        window = std::make_unique<frmCreditMemoDeposit>(services);
        window->CancelMode = true;
        window->fraHeader->setTitle(QStringLiteral("Header"));
        // A read-only line edit ignores typed keys, so without this TypeAndEnter would leave the
        // number box empty.
        window->txtORNumber->setReadOnly(false);
        window->show();
        window->activateWindow();
        // Keyboard focus belongs to the active window only, so the hasFocus checks would fail if
        // the test ran on before activation. A failure here in SetUp skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        // The window goes first, while the base fixture still stands. Its lambdas also use pick
        // and shown, which are declared after it and would otherwise be destroyed before it.
        window.reset();
        CreditMemoTest::TearDown();
    }
    // The box is cleared first because typing adds to what it holds: 24005 keyed after a refused
    // 99999 would otherwise be looked up as one long number. The Return key is what submits the
    // entry.
    void TypeAndEnter(QLineEdit* box, const QString& typed) {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Leaves the item in pick for the runPicker lambda, then makes the item cell current before
    // the browse handler runs. The grid grows to row + 1 rows when needed, since row is an index.
    void Pick(int row, const QString& item) {
        pick = item;
        if (row >= window->grdCreditMemo->Rows()) window->grdCreditMemo->setRows(row + 1);
        window->grdCreditMemo->setRow(row);
        window->grdCreditMemo->setCol(colItem);
        window->grdCreditMemo_BrowseClick();
    }
    // The commit handler takes no arguments, so the cell it acts on is passed through the current
    // row and column; both must be set before it is called.
    void Confirm(int row, const QString& quantity) {
        window->grdCreditMemo->setRow(row);
        window->grdCreditMemo->setCol(colQtyRet);
        window->grdCreditMemo->SetText(row, colQtyRet, quantity);
        window->grdCreditMemo_EntryCommitted();
    }

    ui::ScriptedBoxes boxes;
    std::shared_ptr<Admissions> patients;
    std::unique_ptr<frmCreditMemoDeposit> window;
    // Item code the next picker run selects; left empty, that run is cancelled.
    QString pick;
    std::vector<ReportRequest> shown;
};

// One window is taken through the whole sequence, so each step starts from the state the last one
// left. The boxes are cleared between steps so that each prompt check sees its own step only.
TEST_F(DepositWindowTest, OpensForReceiptsWithThePatientInPlaceOfTheCollector) {
    EXPECT_EQ(window->objectName(), QStringLiteral("frmCreditMemoDeposit"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Credit Memo (Apply as Deposit)"));
    EXPECT_TRUE(window->optOR->isChecked());
    EXPECT_EQ(window->lblLabel[1]->text(), QStringLiteral("OR Number"));
    EXPECT_EQ(window->grdCreditMemo->objectName(), QStringLiteral("grdDetails"));
    EXPECT_EQ(window->fraPatient->title(), QStringLiteral("Apply to patient's bill"));
    EXPECT_FALSE(window->chkPrint->isVisible());
    EXPECT_FALSE(window->txtCollectorID->isVisible());
    EXPECT_FALSE(window->cmbShift->isVisible());
    EXPECT_FALSE(window->cmdProcessInv->isEnabled());
    EXPECT_FALSE(window->cmdCancel[0]->isEnabled());
    EXPECT_TRUE(window->txtORNumber->hasFocus());
    EXPECT_TRUE(window->txtPatientName->isReadOnly());

    // A non-pharmacy advise is refused and nothing is filled.
    window->optCreditAdvise->setChecked(true);
    TypeAndEnter(window->txtORNumber, QStringLiteral("LB0000463"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("This entry is for Pharmacy Credit Memos only."));
    EXPECT_EQ(boxes.shown()[0].title, ui::AppTitle());
    EXPECT_TRUE(window->txtORNumber->hasFocus());
    EXPECT_TRUE(window->txtReceivedFrom->text().isEmpty());
    // Checked again after the refusal: a refused number must not enable what an accepted one does.
    EXPECT_FALSE(window->cmdCancel[0]->isEnabled());
    // A pharmacy advise fills payor and grid and enables Process All only.
    boxes.clear();
    TypeAndEnter(window->txtORNumber, QStringLiteral("PH0000543"));
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(window->txtReceivedFrom->text(), QStringLiteral("TAN, WILLIAM G."));
    EXPECT_EQ(window->grdCreditMemo->Rows(), 3);
    EXPECT_TRUE(window->cmdCancel[0]->isEnabled());
    EXPECT_FALSE(window->cmdProcessInv->isEnabled());
    // Enter in the payor box goes to the patient, not into the grid.
    window->txtReceivedFrom->setFocus();
    QTest::keyClick(window->txtReceivedFrom, Qt::Key_Return);
    EXPECT_TRUE(window->txtIDNum->hasFocus());
    // Process All without a patient is refused; nothing is written.
    window->cmdCancel[0]->click();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Please select the desired patient you wanted to apply the deposit.")});
    // The counter holds the next number to be given out, as the posting test gets CM871 from it.
    // Still at 871, it shows that the refused press used none up.
    EXPECT_EQ(Scalar(QStringLiteral("select CMNumber from billing..tbAssessmentNum")), QStringLiteral("871"));
    // An unknown patient keeps the focus and disables both buttons.
    boxes.clear();
    TypeAndEnter(window->txtIDNum, QStringLiteral("99999"));
    EXPECT_TRUE(window->txtIDNum->hasFocus());
    // Process All was enabled by the accepted advise, so this shows that a failed patient lookup
    // takes it back, not merely that it stays off.
    EXPECT_FALSE(window->cmdCancel[0]->isEnabled());
    EXPECT_FALSE(window->cmdProcessInv->isEnabled());
    // The admitted patient enables both.
    TypeAndEnter(window->txtIDNum, QStringLiteral("24005"));
    EXPECT_EQ(window->txtPatientName->text(), QStringLiteral("TAN, WILLIAM GO"));
    EXPECT_TRUE(window->cmdCancel[0]->isEnabled());
    EXPECT_TRUE(window->cmdProcessInv->isEnabled());
    // One entry for 99999 and one for 24005, both asking for list 104. An exact match also shows
    // that Enter in the number and payor boxes started no patient search.
    EXPECT_EQ(patients->lists, (std::vector<int>{104, 104}));
}

TEST_F(DepositWindowTest, ReturnedItemsArePostedAsADepositAndTheCreditMemoIsPreviewed) {
    TypeAndEnter(window->txtORNumber, QStringLiteral("OR900541A"));
    EXPECT_EQ(window->txtReceivedFrom->text(), QStringLiteral("TAN, WILLIAM G."));
    TypeAndEnter(window->txtIDNum, QStringLiteral("24005"));
    Pick(1, QStringLiteral("CEFU500"));
    Confirm(1, QStringLiteral("4.00"));
    Pick(2, QStringLiteral("PARA500"));
    // Four returned at 42.00 each make 168.00. PARA500 is picked without a Confirm, so it goes in
    // with the quantity the pick gave it, and brings the deposit below to 268.00.
    ASSERT_EQ(window->grdCreditMemo->GetText(1, colNet), QStringLiteral("168.00"));
    boxes.clear();
    boxes.answer(ui::vbYes);
    QString depositsAtMessage;
    // The count is taken while the closing message is up, not after the click returns. A 1 there
    // shows that the deposit was on file before the cashier was told so, and that two returned
    // items make one deposit row.
    boxes.onShow([&](const ui::ShownBox& b) {
        if (b.prompt == CreditMemoProcessing::DoneMessage())
            depositsAtMessage = Scalar(QStringLiteral("select count(*) from billing..tbCashPaymentDiscount where Code = 'RP'"));
    });
    window->cmdCancel[0]->click();
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("Are you sure you want to process the Credit Memo Advise?"),
                                            QStringLiteral("Credit Memo Advise has been processed.")}));
    EXPECT_EQ(depositsAtMessage, QStringLiteral("1"));
    EXPECT_EQ(window->Document(), QStringLiteral("CM871"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // The deposit keeps the receipt's digits under its own prefix, OR900541A giving RP900541A, and
    // carries the credit memo's number. Its name is the patient's from the search, WILLIAM GO, not
    // the receipt's payor, WILLIAM G.
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + Reserved30 + '|' + cast(Amount as varchar) + '|' + PaymentFrom "
                                    "from billing..tbCashPaymentDiscount where Code = 'RP'")),
              QStringLiteral("RP900541A|CM871|268.0|TAN, WILLIAM GO"));
    // Always a credit memo, previewed; its lines and total read back from the PDF.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].File, QStringLiteral("CreditMemo.rpt"));
    EXPECT_EQ(shown[0].Values[1].toNumber(), 2);
    // Rendered from the values the window itself passed, so an error in them would show up in the
    // text read back.
    const QString text = Render(QStringLiteral("CreditMemo.rpt"), shown[0].Values);
    EXPECT_FALSE(LineWith(text, {QStringLiteral("CEFU500"), QStringLiteral("168.00")}).isEmpty()) << text.toStdString();
    const std::vector<double> total = Amounts(LineWith(text, {QStringLiteral("TOTAL")}));
    // Must stop the test when no figure was found, as back() on an empty vector is undefined.
    ASSERT_FALSE(total.empty()) << text.toStdString();
    // The last figure on the TOTAL line is compared with the sum on file rather than a literal,
    // tying the printed memo to what was posted.
    EXPECT_DOUBLE_EQ(total.back(), Scalar(QStringLiteral("select sum(Amount) from billing..tbCashPaymentDiscount "
                                                         "where Code = 'RP' and Reserved30 = 'CM871'")).toDouble());
}

TEST_F(DepositWindowTest, ProcessIndividuallyChecksTheReceiptAndAsksForAnotherPatientsItems) {
    // OR900461A was paid for SANTOS, ANA L.; the deposit is for admission 24005.
    TypeAndEnter(window->txtORNumber, QStringLiteral("OR900461A"));
    TypeAndEnter(window->txtIDNum, QStringLiteral("24005"));
    Pick(1, QStringLiteral("PARA500"));
    window->grdCreditMemo->setRow(1);
    boxes.clear();
    boxes.answer(ui::vbNo);
    window->cmdProcessInv->click();
    // The question names both the receipt and the patient with the admission number; answered No,
    // it ends the press with no deposit written.
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("The items of OR900461A were paid for another patient. Apply the "
                                                          "deposit to TAN, WILLIAM GO (24005) anyway?")});
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashPaymentDiscount where Code = 'RP'")),
              QStringLiteral("0"));
    // A cancelled receipt is refused by Process Individually as well.
    RawSql(QStringLiteral("billing"), QStringLiteral("update tbCashORMaster set Status = 'C' where RefNum = 'OR900461A'"));
    boxes.clear();
    // The receipt was cancelled in the database after the window had loaded it, so a refusal here
    // means its status is read again at the press. The single prompt also shows that this check
    // comes before the question about the other patient.
    window->cmdProcessInv->click();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Sorry you are not allowed to Credit Memo. ORNumber has been Cancelled.")});
    // Covers both presses: neither the declined question nor the cancelled receipt used up a
    // credit memo number.
    EXPECT_EQ(Scalar(QStringLiteral("select CMNumber from billing..tbAssessmentNum")), QStringLiteral("871"));
}

}  // namespace
