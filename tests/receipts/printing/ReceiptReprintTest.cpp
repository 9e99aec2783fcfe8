// Reprinting an issued receipt: the check of the typed number, the values gathered for the
// print job, the reprint log, the reprinted receipt read back from its PDF, and the window.

#include "PrintingFixture.h"
#include "support/ModalDriver.h"

#include "receipts/printing/ReceiptReprint.h"
#include "receipts/printing/TemporaryReceiptPaper.h"
#include "receipts/printing/clsReceiptPrinting.h"
#include "receipts/printing/frmReceiptEntry.h"

#include "reports/viewers/frmReportViewervbModal.h"

#include "platform/db/DbError.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Runs a receipt through its reprint: the number is completed and checked, the job is gathered
// from the receipt on file, the reprint is logged, and the document opens in the viewer. The
// fixture adds receipts of its own to the demo data and counts log rows, so a test can tell a
// logged reprint from an unlogged one. The tests further down do the same through the window,
// where leaving the box runs the check and the View button opens the viewer. A check comes before
// each view, as the reprint keeps what the check read.
class Reprint : public PrintingFixture {
protected:
    // Counts the log rows of user 1001, the logged-in cashier, so a reprint logged under another
    // user would not be counted. The receipt number goes into the SQL text as it is and must hold
    // no apostrophe.
    long Reprints(const QString& receipt) {
        return Count(QStringLiteral("select count(*) from billing..tbCashReprintLog where RefNum = '") + receipt +
                     QStringLiteral("' and UserID = '1001'"));
    }

    // An in-patient's receipt paid partly by card, with a tax ID, a disability ID and a
    // discounted line.
    void AddCardReceipt() {
        // The parts add up to the receipt: 2500 in cash and 500 by card make 3000. The check
        // amount is 0, so the card is the only payment besides cash.
        Query(QStringLiteral(
            "insert into billing..tbCashORMaster (RefNum, TransDate, Amount, CashAmount, CheckAmount, CardAmount, "
            "Card, ApprovalNum, UserID, IDNum, PaymentFrom, Particulars, PaymentFor, Tin, PWDID, CashTendered, "
            "ChangeAmount, Status) values ('OR900020A', '2026-01-16 10:00:00', 3000, 2500, 0, 500, 'VISA', 'AP-77', "
            "'1001', '24001', 'DELA CRUZ, JUAN S.', 'ROOM AND BOARD', 'HOSPITAL BILL', '123-456-789', "
            "'SC-4217-0101', 2500, 0, '')"));
        // The discount code SD and the reference AS0000777 stand only in this slip, so the job's
        // DiscountCode and AssessNum can come from nowhere else.
        Query(QStringLiteral(
            "insert into billing..tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, DiscountCode, "
            "NetAmount, Description) values ('OR900020A', 'AS0000777', 'RB', '301', 3000, 'SD', 3000, 'ROOM AND BOARD')"));
        // A walk-in's receipt: no account details, no discounted line.
        Query(QStringLiteral(
            "insert into billing..tbCashORMaster (RefNum, TransDate, Amount, CashAmount, UserID, IDNum, PaymentFrom, "
            "Status) values ('OR900021A', '2026-01-16 11:00:00', 150, 150, '1001', 'WALKIN', 'CRUZ, PEDRO', '')"));
        // This slip has a reference and a description but no discount code. The job is still
        // expected to have an empty AssessNum and empty Particulars, so neither may be filled from
        // a slip like this one.
        Query(QStringLiteral(
            "insert into billing..tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, NetAmount, "
            "Description) values ('OR900021A', 'LB', 'LB', 'FBS', 150, 150, 'FASTING BLOOD SUGAR')"));
    }
};

// What a temporary receipt's paper says of its patient and of what it pays, read from the receipt
// on file (its save and its reprint print the same): its account's room, hospital number and
// address (street, barangay, town of the zip code), and the particulars saved with it, " of "
// and the payor after them for a patient's deposit or bill (its payment code's letter, kept in
// PrintType, is D, O or I; PaymentType holds the patient's kind, I or O, and decides nothing:
// PR0000902A, a CASH TRANS of an out-patient, and PR0000905A, an in-patient's COMPANY PAYMENT,
// name no payor), apostrophes as typed; and its date, the day it was collected under without a time (PR0000902A, saved
// twenty minutes past midnight under the day before, says 1/16/2026; PR0000903A, kept with no
// collection date, says the day it was saved). A company's payment names no patient's account;
// a number not on file gives nothing.
TEST_F(Reprint, ATemporaryReceiptsPaperIsReadFromTheReceiptOnFile) {
    // PR0000904A is stored with a back quote in O`BRIEN and with the particulars FEE. Its paper is
    // expected to show the PaymentFor text with a real apostrophe, and FEE nowhere.
    Query(QStringLiteral(
        "insert into billing..tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID, IDNum, "
        "PaymentFrom, PaymentType, PrintType, PaymentFor, Particulars, Status) values "
        "('PR0000901A', '2026-01-16 10:00:00', '2026-01-16', 1000, 1000, '1001', '24001', 'DELA CRUZ, JUAN S.', "
        "'I', 'I', 'HOSPITAL BILL', '', ''), "
        "('PR0000902A', '2026-01-17 00:20:00', '2026-01-16', 1250.5, 1250.5, '1001', '000102B', "
        "'SANTOS, ANA L.', 'O', 'C', 'AS0000001', '', ''), "
        "('PR0000903A', '2026-01-16 10:10:00', null, 700, 700, '1001', 'C001', 'ACME', 'O', 'V', 'HOSPITAL BILLS', "
        "'', ''), "
        "('PR0000904A', '2026-01-16 10:15:00', '2026-01-16', 500, 500, '1001', '000103B', 'REYES, MARIO P.', "
        "'O', 'O', 'PROFESSIONAL FEE - DR. O`BRIEN, PATRICK', 'FEE', ''), "
        "('PR0000905A', '2026-01-16 10:20:00', '2026-01-16', 900, 900, '1001', '24001', "
        "'MEDILINK HEALTH PLAN INC.', 'I', 'V', '24001', '', ''), "
        "('PR0000906A', '2026-01-16 10:25:00', '2026-01-16', 2000, 2000, '1001', '000102B', 'SANTOS, ANA L.', "
        "'O', 'D', 'DEPOSIT', '', '')"));
    // Each row gives what the paper must say for one number. The room, hospital number and address
    // come from the account in IDNum: 000102B leads to hospital number 000102 and room OPD-1,
    // while C001 is a company and leaves all three empty.
    const struct {
        const char* number;
        const char* room;
        const char* hospnum;
        const char* address;
        const char* paymentOf;
        const char* date;
    } cases[] = {
        {"PR0000901A", "301", "000101", "12 Mabini Street, SAN ROQUE, LIPA CITY", "HOSPITAL BILL of DELA CRUZ, JUAN S.",
         "1/16/2026"},
        {"PR0000902A", "OPD-1", "000102", "45 Rizal Avenue, POBLACION, LIPA CITY", "AS0000001", "1/16/2026"},
        {"PR0000903A", "", "", "", "HOSPITAL BILLS", "1/16/2026"},
        {"PR0000904A", "ER-2", "000103", "7 Luna Street, SABANG, LIPA CITY",
         "PROFESSIONAL FEE - DR. O'BRIEN, PATRICK of REYES, MARIO P.", "1/16/2026"},
        {"PR0000905A", "301", "000101", "12 Mabini Street, SAN ROQUE, LIPA CITY", "24001", "1/16/2026"},
        {"PR0000906A", "OPD-1", "000102", "45 Rizal Avenue, POBLACION, LIPA CITY", "DEPOSIT of SANTOS, ANA L.",
         "1/16/2026"},
        {"PR0000999A", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        // Adds the receipt number to each failure message, as the checks below are the same lines
        // for every case.
        SCOPED_TRACE(c.number);
        const TemporaryReceiptPaper paper = ReadTemporaryReceiptPaper(session::Current().Db, QLatin1String(c.number));
        EXPECT_EQ(paper.RoomID, QLatin1String(c.room));
        EXPECT_EQ(paper.Hospnum, QLatin1String(c.hospnum));
        EXPECT_EQ(paper.Address, QLatin1String(c.address));
        EXPECT_EQ(paper.PaymentOf, QLatin1String(c.paymentOf));
        EXPECT_EQ(paper.TransDate, QLatin1String(c.date));
        // The header starts with particulars and a date with a time, so the checks show that both
        // are replaced and not just filled when empty. For PR0000999A, which is not on file, even
        // the date ends up empty.
        ReceiptHeader header;
        header.Particulars = QStringLiteral("FEE");
        header.TransDate = QStringLiteral("1/16/2026 10:00:00 AM");
        SetTemporaryReceiptPaper(header, paper);
        EXPECT_EQ(header.PaymentOf, QLatin1String(c.paymentOf));
        EXPECT_EQ(header.TransDate, QLatin1String(c.date));
        EXPECT_TRUE(header.Particulars.isEmpty());
    }
}

// A number that starts with OR or PR stays as it is and any other gets OR in front. One letter of
// the kind is not enough, so P1 becomes ORP1, and an empty number becomes the bare OR that the
// window opens with.
TEST(ReprintNumber, NumbersWithoutTheirKindTakeOR) {
    EXPECT_EQ(ReceiptReprint::Normalized(QStringLiteral("123")), QStringLiteral("OR123"));
    EXPECT_EQ(ReceiptReprint::Normalized(QStringLiteral("OR900001A")), QStringLiteral("OR900001A"));
    EXPECT_EQ(ReceiptReprint::Normalized(QStringLiteral("PR0000001A")), QStringLiteral("PR0000001A"));
    EXPECT_EQ(ReceiptReprint::Normalized(QString()), QStringLiteral("OR"));
    EXPECT_EQ(ReceiptReprint::Normalized(QStringLiteral("P1")), QStringLiteral("ORP1"));
}

// The reprint reads the receipt's total and its pharmacy mark through two of the hospital
// database's own functions; the engine answers both for a stored receipt.
TEST_F(Reprint, TheReceiptTotalAndPharmacyFunctionsAnswerForAStoredReceipt) {
    // The stored receipt has two lines, 850.50 and 400.00, which make the 1250.5 expected here.
    db::Recordset total = Query(QStringLiteral("Select Billing.dbo.fn_GetORHospital('OR900001A') as Amount"));
    ASSERT_FALSE(total.Eof());
    EXPECT_DOUBLE_EQ(total.Number(QStringLiteral("Amount")), 1250.5);
    db::Recordset pharmacy = Query(QStringLiteral("Select Billing.dbo.fn_CheckPHRevenue('OR900001A') as isPharmacy"));
    ASSERT_FALSE(pharmacy.Eof());
    EXPECT_FALSE(pharmacy.Bool(QStringLiteral("isPharmacy")));
    // An unknown number still gives one row, with 0 in it, so a caller can read the amount without
    // first testing for an empty result.
    db::Recordset none = Query(QStringLiteral("Select Billing.dbo.fn_GetORHospital('OR999999Z') as Amount"));
    ASSERT_FALSE(none.Eof());
    EXPECT_DOUBLE_EQ(none.Number(QStringLiteral("Amount")), 0);
}

// CheckReceipt answers with the message to show, and an empty string means that the receipt
// passed. The three refusals come first, so the test also sees that a refused number is not kept
// as the checked one.
TEST_F(Reprint, OnlyAReceiptOnFileAndNotCancelledPassesTheCheck) {
    ReceiptReprint reprint;
    EXPECT_EQ(reprint.CheckReceipt(QStringLiteral("OR999999Z")),
              QStringLiteral("Receipt # OR999999Z is not found on file."));
    EXPECT_EQ(reprint.CheckReceipt(QStringLiteral("OR900002A")),
              QStringLiteral("Receipt # OR900002A is already cancelled."));
    // The apostrophe must reach the query escaped: the answer is a plain "not found" with the
    // number as typed, not a database error.
    EXPECT_EQ(reprint.CheckReceipt(QStringLiteral("OR9'1")), QStringLiteral("Receipt # OR9'1 is not found on file."));
    EXPECT_EQ(reprint.CheckedReceipt(), QString());
    EXPECT_EQ(reprint.CheckReceipt(QStringLiteral("OR900001A")), QString());
    EXPECT_EQ(reprint.CheckedReceipt(), QStringLiteral("OR900001A"));
    // The check also reads the receipt's header and keeps it, which is where the payor comes from
    // before any view is prepared.
    EXPECT_EQ(reprint.Kept().Header.Payor, QStringLiteral("SANTOS, ANA L."));
}

TEST_F(Reprint, ViewGathersTheReceiptsHeaderAndLogsTheReprint) {
    // Set before the view is prepared, because the job takes its printer name from the session.
    session::Current().PrinterModel = QStringLiteral("EpsonLX300+");
    ReceiptReprint reprint;
    ASSERT_EQ(reprint.CheckReceipt(QStringLiteral("OR900001A")), QString());
    auto job = reprint.PrepareView(QStringLiteral("OR900001A"), true);
    EXPECT_EQ(job->ReceiptNum(), QStringLiteral("OR900001A"));
    EXPECT_EQ(job->Payor(), QStringLiteral("SANTOS, ANA L."));
    EXPECT_EQ(job->PayMode(), QStringLiteral("CASH"));
    // A star marks the way of payment that was used. This receipt was paid in cash alone, so the
    // check and card marks stay empty.
    EXPECT_EQ(job->CashMode(), QStringLiteral("*"));
    EXPECT_EQ(job->CheckMode(), QString());
    EXPECT_EQ(job->CreditCardMode(), QString());
    EXPECT_EQ(job->CashAmount().ToDouble(), 1250.5);
    EXPECT_EQ(job->TotalAmount().ToDouble(), 1250.5);
    EXPECT_EQ(job->CashTendered().ToDouble(), 1300);
    // 1300 tendered less the receipt's 1250.5 leaves 49.5.
    EXPECT_EQ(job->ChangeAmount().ToDouble(), 49.5);
    EXPECT_EQ(job->Particulars(), QStringLiteral("CBC, URINALYSIS"));
    EXPECT_EQ(job->PaymentOf(), QStringLiteral("CBC, URINALYSIS"));
    // The cashier's name on the reprint is that of the user who is logged in now.
    EXPECT_EQ(job->Cashier(), session::Current().CurrentUser->EmployeeName());
    EXPECT_EQ(job->UserID(), QStringLiteral("1001"));
    EXPECT_EQ(job->PrinterName(), QStringLiteral("EpsonLX300+"));
    EXPECT_FALSE(job->DirectPrint());
    EXPECT_FALSE(job->isPharma());
    EXPECT_TRUE(job->Reprint());
    EXPECT_EQ(job->PaymentType(), QStringLiteral("NV"));
    EXPECT_EQ(Reprints(QStringLiteral("OR900001A")), 1);

    // The job is not used here; the call is made for its log row, which brings the count from 1 to
    // 2.
    reprint.PrepareView(QStringLiteral("OR900001A"), false);
    EXPECT_EQ(Reprints(QStringLiteral("OR900001A")), 2);  // every View is logged
}

// One ReceiptReprint serves both receipts, so a value left over from the first would show in the
// second. The card receipt goes first because it fills nearly all the fields, and the walk-in's
// receipt must then give them back empty.
TEST_F(Reprint, EveryViewStartsFromNothingOfTheEarlierOne) {
    AddCardReceipt();
    ReceiptReprint reprint;
    ASSERT_EQ(reprint.CheckReceipt(QStringLiteral("OR900020A")), QString());
    auto first = reprint.PrepareView(QStringLiteral("OR900020A"), false);
    EXPECT_EQ(first->RoomID(), QStringLiteral("301"));
    EXPECT_EQ(first->Hospnum(), QStringLiteral("000101"));
    EXPECT_FALSE(first->Company().isEmpty());
    EXPECT_EQ(first->Card(), QStringLiteral("VISA"));
    EXPECT_EQ(first->ApprovalNumber(), QStringLiteral("AP-77"));
    EXPECT_EQ(first->CreditCardMode(), QStringLiteral("*"));
    EXPECT_EQ(first->DiscountCode(), QStringLiteral("SD"));
    EXPECT_EQ(first->AssessNum(), QStringLiteral("AS0000777"));
    EXPECT_EQ(first->Particulars(), QStringLiteral("ROOM AND BOARD"));
    EXPECT_EQ(first->TIN(), QStringLiteral("123-456-789"));
    EXPECT_EQ(first->PWDID(), QStringLiteral("SC-4217-0101"));
    EXPECT_EQ(first->Business(), QString());

    // The second number is checked before its view, just as the first was, so that the kept header
    // belongs to the receipt being prepared.
    ASSERT_EQ(reprint.CheckReceipt(QStringLiteral("OR900021A")), QString());
    auto second = reprint.PrepareView(QStringLiteral("OR900021A"), false);
    EXPECT_EQ(second->Payor(), QStringLiteral("CRUZ, PEDRO"));
    EXPECT_EQ(second->RoomID(), QString());
    EXPECT_EQ(second->Hospnum(), QString());
    EXPECT_EQ(second->Company(), QString());
    EXPECT_EQ(second->Address(), QString());
    EXPECT_EQ(second->Card(), QString());
    EXPECT_EQ(second->CreditCardMode(), QString());
    EXPECT_EQ(second->DiscountCode(), QString());
    EXPECT_EQ(second->AssessNum(), QString());
    EXPECT_EQ(second->Particulars(), QString());
    EXPECT_EQ(second->TIN(), QString());
    EXPECT_EQ(second->PWDID(), QString());
    EXPECT_EQ(second->Business(), QString());
}

TEST_F(Reprint, AReprintedReceiptShowsItsSavedLinesInTheViewer) {
    // A print table left by the cashier's last receipt: the reprint does not show it.
    Query(QStringLiteral("billing..spCash_SaveDumpTableWOPA '1001', '1', 'X', 'LAST RECEIPT LINE', '1.00', "
                         "'5.00','OR1', 'Five Pesos', '', '', '','','0.00', 0, 0, 0, 0 , 0,0,''"));
    ReceiptReprint reprint;
    ASSERT_EQ(reprint.CheckReceipt(QStringLiteral("OR900001A")), QString());
    QString caption;
    QString text;
    ModalDriver driver;
    // The step is handed to the driver before View is called, because the viewer is open only
    // while View runs. ASSERT_TRUE leaves just this lambda; the test goes on, and the empty
    // caption and text then fail the checks below.
    driver.then([&](QDialog& dialog) {
        auto* viewer = qobject_cast<frmReportViewervbModal*>(&dialog);
        ASSERT_TRUE(viewer);
        caption = viewer->windowTitle();
        // The document shown in the viewer is itself exported, so the text checked is that of the
        // very report the cashier would see.
        const QString pdf = dir_.path() + QStringLiteral("/reprint.pdf");
        viewer->Document()->ExportTo(pdf, 0);
        text = PdfText(pdf);
    });
    reprint.View(QStringLiteral("OR900001A"), false);

    EXPECT_EQ(caption, QStringLiteral("Receipt Viewing"));
    for (const char* expected :
         {"OFFICIAL RECEIPT", "OR900001A", "SANTOS, ANA L.", "COMPLETE BLOOD COUNT 850.50", "URINALYSIS 400.00",
          "TOTAL 1,250.50", "One Thousand Two Hundred Fifty Pesos And Fifty Centavos Only", "Cash Tendered 1,300.00"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\nin: " << text.toStdString();
    // The cashier's earlier print rows must be gone by the time the document reads the table, or
    // this line would stand on the reprint.
    EXPECT_FALSE(text.contains(QStringLiteral("LAST RECEIPT LINE")));
    EXPECT_TRUE(text.contains(session::Current().CurrentUser->EmployeeName())) << text.toStdString();
    EXPECT_EQ(Reprints(QStringLiteral("OR900001A")), 1);
}

// --- The window ---------------------------------------------------------------------------

class ReprintWindow : public Reprint {
protected:
    // The base SetUp runs first because the window needs the logged-in session and the data
    // folder. Waiting until the window is active matters, as focus changes and the Tab key work
    // only in an active window.
    void SetUp() override {
        Reprint::SetUp();
        window = std::make_unique<frmReceiptEntry>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The window is destroyed before the base puts the print redirection back, so it does not
    // outlive the setting it was opened under.
    void TearDown() override {
        window.reset();
        Reprint::TearDown();
    }
    // Types the number into the emptied box and leaves it with Tab.
    void TypeAndLeave(const QString& typed) {
        // The focus is set first so that Tab really leaves the box, which is what starts the
        // check. Clearing removes the OR that the window puts there, so the typed text arrives
        // alone.
        window->txtReceipt->setFocus();
        window->txtReceipt->clear();
        QTest::keyClicks(window->txtReceipt, typed);
        QTest::keyClick(window->txtReceipt, Qt::Key_Tab);
    }

    // As a member, it exists before SetUp creates the window, so a message shown from the window's
    // first moment on is caught here and does not wait for a click.
    ui::ScriptedBoxes boxes;
    std::unique_ptr<frmReceiptEntry> window;
};

TEST_F(ReprintWindow, OpensWithORInTheBoxAndTheLogoOptionHidden) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Select Receipt"));
    EXPECT_EQ(window->Label1->text(), QStringLiteral("Enter Receipt #"));
    EXPECT_EQ(window->txtReceipt->text(), QStringLiteral("OR"));
    // The cursor stands behind the two letters, so a cashier can type the digits straight on.
    EXPECT_EQ(window->txtReceipt->cursorPosition(), 2);
    EXPECT_FALSE(window->chkLogo->isVisible());
    EXPECT_EQ(window->chkLogo->text(), QStringLiteral("With LOGO"));
}

// The text 900001a has neither its kind nor a capital letter; on leaving the box it becomes
// OR900001A. The kept payor shows that this completed number was the one checked.
TEST_F(ReprintWindow, ATypedNumberTakesORAndCapitalsAndIsChecked) {
    TypeAndLeave(QStringLiteral("900001a"));
    EXPECT_EQ(window->txtReceipt->text(), QStringLiteral("OR900001A"));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_NE(window->focusWidget(), window->txtReceipt);
    EXPECT_EQ(window->Reprint().Kept().Header.Payor, QStringLiteral("SANTOS, ANA L."));
}

TEST_F(ReprintWindow, ACancelledOrUnknownReceiptIsRefusedAndKeepsTheFocus) {
    TypeAndLeave(QStringLiteral("OR900002A"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Receipt # OR900002A is already cancelled."));
    EXPECT_EQ(boxes.shown()[0].style, ui::vbOKOnly);
    EXPECT_EQ(window->focusWidget(), window->txtReceipt);
    EXPECT_EQ(window->txtReceipt->text(), QStringLiteral("OR900002A"));

    // Empties the list of shown boxes, so that the size of 1 below counts the second refusal
    // alone.
    boxes.clear();
    TypeAndLeave(QStringLiteral("PR9'9"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Receipt # PR9'9 is not found on file."));
    // The focus is back in the box after the message, so the cashier can correct the number at
    // once.
    EXPECT_EQ(window->focusWidget(), window->txtReceipt);
}

TEST_F(ReprintWindow, ViewOpensTheReceiptAndTheWindowStaysForTheNext) {
    window->chkLogo->setVisible(true);
    TypeAndLeave(QStringLiteral("900001A"));
    bool viewed = false;
    ModalDriver driver;
    // The step only notes whether the open dialog is the report viewer. Without it, a dialog of
    // another kind would go unnoticed.
    driver.then([&](QDialog& dialog) { viewed = qobject_cast<frmReportViewervbModal*>(&dialog) != nullptr; });
    QTest::mouseClick(window->cmdView, Qt::LeftButton);
    EXPECT_TRUE(viewed);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(Reprints(QStringLiteral("OR900001A")), 1);
    // The window must still be there after the viewer closes, ready for another number.
    EXPECT_TRUE(window->isVisible());
}

// PR0000101 (500.00, not yet applied to an official receipt) typed, Tab, View: the paper is the
// temporary receipt's, never one headed OFFICIAL RECEIPT; an OR still reprints as one.
TEST_F(ReprintWindow, ATemporaryReceiptReprintsOnTheTemporaryReceiptsDocument) {
    // Types a number, presses View and returns the text of the document shown. It is used twice on
    // the same window, so the second call also shows that nothing of the temporary receipt is
    // carried into the official one. ASSERT_TRUE stands in the inner lambda because it needs a
    // function that returns nothing, and the outer one returns the text.
    const auto viewedText = [this](const QString& number) {
        TypeAndLeave(number);
        QString text;
        ModalDriver driver;
        driver.then([&](QDialog& dialog) {
            auto* viewer = qobject_cast<frmReportViewervbModal*>(&dialog);
            ASSERT_TRUE(viewer);
            const QString pdf = dir_.path() + QStringLiteral("/") + number + QStringLiteral(".pdf");
            viewer->Document()->ExportTo(pdf, 0);
            text = PdfText(pdf);
        });
        QTest::mouseClick(window->cmdView, Qt::LeftButton);
        return text;
    };
    const QString temporary = viewedText(QStringLiteral("PR0000101"));
    // A refused number would show a box, and its prompt is printed here to explain a failure.
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join('\n').toStdString();
    EXPECT_TRUE(temporary.contains(QStringLiteral("TEMPORARY RECEIPT"))) << temporary.toStdString();
    EXPECT_TRUE(temporary.contains(QStringLiteral("PR0000101"))) << temporary.toStdString();
    EXPECT_FALSE(temporary.contains(QStringLiteral("OFFICIAL RECEIPT"))) << temporary.toStdString();

    const QString official = viewedText(QStringLiteral("OR900001A"));
    EXPECT_TRUE(official.contains(QStringLiteral("OFFICIAL RECEIPT"))) << official.toStdString();
    // The official receipt viewed in between is logged under its own number, so the temporary one
    // has a single log row.
    EXPECT_EQ(Reprints(QStringLiteral("PR0000101")), 1);
}

}  // namespace
