// Posting a temporary receipt to an official receipt: the window's PR check with its refusals
// and the OR number it proposes; the posting of the demo's PR0000101 (a pharmacy item with its
// stock card and a doctor's fee) to the next OR, printed and read back, with its rows, its
// statements and the day's reports counting the money once; the posting being one transaction
// (a failure leaves the PR open and no OR) that a second click cannot repeat.

#include "TRPostingWindowFixture.h"

#include "corrections/TRPosting.h"

#include "platform/db/StatementLog.h"
#include "platform/report/PrintSettings.h"
#include "platform/ui/MsgBox.h"
#include "receipts/printing/clsReceiptPrinting.h"
#include "reports/viewers/frmReportViewervbModal.h"
#include "support/AccessKeys.h"
#include "support/ModalDriver.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

using corrections::TRPosting;

const QDate kEarlierPRDay(2026, 1, 14);

class TRPostingTest : public TRPostingWindowTest {
protected:
    static QString Day(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

    // The day's reports of the PRs' day, rendered.
    QString CashierReportOfPRDay() {
        using V = db::Variant;
        return Render(QStringLiteral("CashierReport.rpt"), {V(Day(kEarlierPRDay)), V(0.0), V(QStringLiteral("1001")), V(QString()),
                                                            V(QString()), V(0.0), V(0.0), V(0.0), V(0.0)});
    }
    QString DailyCollectionOfPRDay() {
        using V = db::Variant;
        return Render(QStringLiteral("DailyCollectionReport.rpt"),
                      {V(Day(kEarlierPRDay)), V(QString()), V(QString()), V(QString()), V(QString()), V(QString()), V(Day(kEarlierPRDay))});
    }
    QString PerRevenueOfPRDay() {
        using V = db::Variant;
        return Render(QStringLiteral("DailySummary_PerRevenue.rpt"),
                      {V(QString()), V(QString()), V(Day(kEarlierPRDay)), V(QString()), V(QString()), V(QString()), V(QString()),
                       V(Day(kEarlierPRDay))});
    }
    QString TRReport(const char* file) {
        using V = db::Variant;
        return Render(QString::fromLatin1(file), {V(Day(kEarlierPRDay)), V(Day(kEarlierPRDay)), V(QString())});
    }
    // The sum of a column over the PR day's receipts that count (neither cancelled nor posted).
    static double CountedSum(const char* column) {
        return Scalar(QStringLiteral("select sum(%1) from billing..tbCashORMaster where CutOffDate >= '%2' and "
                                     "CutOffDate < dateadd(day, 1, '%2') and isnull(Status, '') not in ('C', 'P')")
                          .arg(QLatin1String(column), Day(kEarlierPRDay)))
            .toDouble();
    }
    // The last amount of the first line holding `label`.
    static double Total(const QString& text, const char* label) {
        const std::vector<double> amounts = Amounts(LineWith(text, {QString::fromLatin1(label)}));
        return amounts.empty() ? -1 : amounts.back();
    }

    // The posting of PR0000101 to `orNumber` as the window hands it over.
    static TRPosting::Posting PostingOf(const QString& orNumber) {
        TRPosting::Posting p;
        p.prNumber = QStringLiteral("PR0000101");
        p.orNumber = orNumber;
        p.patientType = QStringLiteral("I");
        p.employeeCode = QStringLiteral("1001");
        p.serverDate = QDateTime(DemoDay(), QTime(9, 0));
        p.terminal.EmployeeCode = QStringLiteral("1001");
        p.terminal.ORSuffix = QStringLiteral("A");
        p.terminal.ORTo = 5000;
        return p;
    }
};

TEST_F(TRPostingTest, TheCheckShowsAnOpenPRAndProposesTheNextFreeOR) {
    Leave(QStringLiteral("0000101"));
    EXPECT_EQ(window->txtPRNumber->text(), QStringLiteral("PR0000101"));
    EXPECT_EQ(window->txtReceivedFrom->text(), QStringLiteral("DELA CRUZ, JUAN"));
    EXPECT_EQ(window->txtCutOffDate->text(), QStringLiteral("01/14/2026"));
    EXPECT_EQ(window->PatientType(), QStringLiteral("I"));
    ASSERT_EQ(window->grdDetails->rowCount(), 2);
    EXPECT_EQ(window->grdDetails->item(0, 13)->text(), QStringLiteral("AMOX500"));
    EXPECT_EQ(window->grdDetails->item(1, 4)->text(), QStringLiteral("375.00"));
    EXPECT_EQ(window->txtORNumber->text(), QStringLiteral("OR000001A"));
    EXPECT_TRUE(window->cmdCancel[0]->isEnabled());
    EXPECT_TRUE(boxes.shown().empty());

    // A number on file is passed over, and the counter with it.
    session::Current().Db.Execute(QStringLiteral("insert into billing..tbCashORMaster (RefNum, UserID, Amount, Status) "
                                                 "values ('OR000001A', '2001', 10, '')"));
    Leave(QStringLiteral("pr0000102"));
    EXPECT_EQ(window->txtPRNumber->text(), QStringLiteral("PR0000102"));
    EXPECT_EQ(window->txtORNumber->text(), QStringLiteral("OR000002A"));
    EXPECT_EQ(session::Current().NextORNumber, 2);
}

TEST_F(TRPostingTest, ARefusedPRClearsWhatWasShownAndKeepsTheFocus) {
    struct Case {
        const char* typed;
        const char* message;
        const char* title;
        int icon;
    };
    const Case cases[] = {
        {"0000103", "PR0000103 is already cancelled.", "TR Posting", ui::vbExclamation},
        {"PR0000104", "PR0000104 is already posted.", "TR Posting", ui::vbExclamation},
        {"0009999", "Receipt PR0009999 is not on file.", "", ui::vbInformation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Leave(QStringLiteral("0000101"));
        ASSERT_TRUE(window->cmdCancel[0]->isEnabled());
        boxes.clear();
        Leave(QString::fromLatin1(c.typed));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].prompt, QString::fromLatin1(c.message));
        EXPECT_EQ(boxes.shown()[0].style & 0x70, c.icon);
        if (*c.title) EXPECT_EQ(boxes.shown()[0].title, QString::fromLatin1(c.title));
        EXPECT_TRUE(window->txtPRNumber->hasFocus());
        EXPECT_FALSE(window->cmdCancel[0]->isEnabled());
        EXPECT_EQ(window->grdDetails->rowCount(), 0);
        EXPECT_TRUE(window->txtReceivedFrom->text().isEmpty());
        EXPECT_TRUE(window->txtORNumber->text().isEmpty());
        EXPECT_TRUE(window->Loaded().isEmpty());
    }
}

TEST_F(TRPostingTest, PostingAPRBooksItOnTheNextORPrintsItAndCountsTheMoneyOnce) {
    const double counted = CountedSum("Amount");
    // PR0000101, PR0000102, OR900520A (of the posted PR0000104) and OR900099A.
    ASSERT_DOUBLE_EQ(counted, 5950.5);
    const QString cashierBefore = CashierReportOfPRDay();
    ASSERT_DOUBLE_EQ(Total(cashierBefore, "Collections of the day"), counted) << cashierBefore.toStdString();
    EXPECT_TRUE(LineWith(cashierBefore, {QStringLiteral("PR0000104")}).isEmpty());
    EXPECT_FALSE(LineWith(TRReport("OutstandingTR.rpt"), {QStringLiteral("PR0000101")}).isEmpty());

    // What a second desk (or a second click) holds for the same PR.
    const TRPosting::Posting stale = PostingOf(QStringLiteral("OR000002A"));
    Leave(QStringLiteral("0000101"));
    ModalDriver driver;
    QString printed, document;
    driver.On(QStringLiteral("frmReportViewervbModal"), [&](QWidget* w) {
        auto* viewer = static_cast<frmReportViewervbModal*>(w);
        document = viewer->Document()->FilePath();
        const QString pdf = dir_.filePath(QStringLiteral("or.pdf"));
        viewer->Document()->ExportTo(pdf, report::ExportOptions::FormatPdf);
        printed = PdfText(pdf);
        viewer->close();
    });
    db::StatementLog log;
    boxes.answer(ui::vbYes);
    window->cmdCancel[0]->click();

    ASSERT_EQ(window->result(), QDialog::Accepted) << boxes.prompts().join(u'|').toStdString();
    ASSERT_GE(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("This will POST the receipt. Do you want to proceed?"));
    EXPECT_EQ(boxes.shown()[0].style, ui::vbYesNo | ui::vbCritical | ui::vbDefaultButton2);

    // The rows: the PR posted, the OR with its payor, tender, day and lines, the posting row.
    EXPECT_EQ(Scalar(QStringLiteral("select Status from billing..tbCashORMaster where RefNum = 'PR0000101'")), QStringLiteral("P"));
    EXPECT_EQ(Scalar(QStringLiteral("select PaymentFrom + '|' + convert(varchar(10), CutOffDate, 101) + '|' + UserID + '|' + "
                                    "cast(Amount as varchar(20)) + '|' + cast(CashAmount as varchar(20)) + '|' + isnull(Status, '') "
                                    "from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              QStringLiteral("DELA CRUZ, JUAN|01/14/2026|1001|500.0|500.0|"));
    EXPECT_EQ(Column(QStringLiteral("select TransCode + ':' + cast(NetAmount as varchar(20)) from billing..tbCashChargeSlips "
                                    "where RefNum = 'OR000001A' order by LineID")),
              QStringLiteral("PH:125.0,MD:375.0"));
    EXPECT_EQ(Scalar(QStringLiteral("select ORNumber + '|' + UserID from billing..tbCashTRPosting where PRNumber = 'PR0000101' "
                                    "and PostedDate is not null")),
              QStringLiteral("OR000001A|1001"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..vwCashLineBalance where RefNum = 'PR0000101' "
                                    "and RemainingAmount <> 0")),
              QStringLiteral("0"));
    // The stock: the PR's card nets to zero, the posting's two cards net to zero, the OR carries the sale.
    auto stock = [](const QString& where) {
        return Scalar(QStringLiteral("select cast(sum(Quantity) as varchar(20)) + '|' + cast(sum(Amount) as varchar(20)) "
                                     "from inventory..tbInvStockCard where ItemID = 'AMOX500' and ") + where);
    };
    EXPECT_EQ(stock(QStringLiteral("RefNum = 'PR0000101'")), QStringLiteral("0.0|0.0"));
    EXPECT_EQ(stock(QStringLiteral("RefNum = 'OR000001A'")), QStringLiteral("10.0|125.0"));
    EXPECT_EQ(stock(QStringLiteral("Source like '%Drug_AppendStockCard'")), QStringLiteral("0.0|0.0"));
    // The counter: one on, on file and in the session.
    EXPECT_EQ(Scalar(QStringLiteral("select ORNumber from billing..tbCashReceiptTerminal where TerminalID = '1001'")),
              QStringLiteral("2"));
    EXPECT_EQ(session::Current().NextORNumber, 2);

    // The statements, in order, in one transaction on the window's own connection.
    const std::vector<db::StatementLog::Entry>& entries = log.Entries();
    QStringList posting;
    const void* own = nullptr;
    int begins = 0, commits = 0;
    for (const auto& e : entries) {
        if (e.kind == db::StatementLog::Entry::Begin) {
            ++begins;
            own = e.connection;
        }
        if (e.kind == db::StatementLog::Entry::Commit) ++commits;
        if (e.kind == db::StatementLog::Entry::Statement && own && e.connection == own && commits == 0)
            posting << e.text.section(u' ', 0, 0);
    }
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(commits, 1);
    // The PR looked up again and its own lines read inside the transaction, then the writes
    // (the reads among them left out).
    ASSERT_FALSE(posting.isEmpty());
    EXPECT_EQ(posting.front(), QStringLiteral("billing..sp_Cash_LoadORNumber"));
    const qsizetype linesRead = posting.indexOf(QStringLiteral("billing..spCash_ORDetail"));
    QStringList writes;
    for (const QString& first : posting)
        if (first.compare(QLatin1String("select"), Qt::CaseInsensitive) != 0 && first != QLatin1String("billing..sp_Cash_LoadORNumber") &&
            first != QLatin1String("billing..spCash_ORDetail") && first != QLatin1String("billing..sp_Cash_OR_Detail") &&
            !first.contains(QLatin1String("GetStockCardRevenueID")))
            writes << first;
    ASSERT_FALSE(writes.isEmpty());
    EXPECT_GE(linesRead, 0);
    EXPECT_LT(linesRead, posting.indexOf(writes.front()));
    EXPECT_EQ(writes,
              (QStringList{"INVENTORY..Drug_AppendStockCard", "INVENTORY..Drug_AppendStockCard",
                           "billing..spCash_CancelORDetail_Slip", "billing..spCash_PostTR_Slip",
                           "billing..spCash_CancelORDetail_Slip", "billing..spCash_PostTR_Slip",
                           "Billing..spCash_SaveChargeSlipPRtoOR", "billing..spCash_UpdateReceipt3"}))
        << posting.join(u'\n').toStdString();
    const QStringList texts = log.Texts();
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "billing..spCash_CancelORDetail_Slip 'PH', 'PR0000101', 'PH0000520', '000101', '-125', '1001', '24001', "
        "'AMOXICILLIN 500MG CAPSULE', '', '', '4100', '01/14/2026 8:30:00 AM', 'D','AMOX500','PH','PH0000520'")))
        << texts.filter(QStringLiteral("CancelORDetail")).join(u'\n').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "billing..spCash_PostTR_Slip 'MD', 'OR000001A', 'MD', '000101', '375', '1001', '24001', 'PROFESSIONAL FEE', '', "
        "'', '2300', '01/14/2026 8:30:00 AM', 'D','','MD','MD'")))
        << texts.filter(QStringLiteral("PostTR")).join(u'\n').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Billing..spCash_SaveChargeSlipPRtoOR 'PR0000101', 'OR000001A', '1001','") +
                               session::Current().CollectionDate.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'')))
        << texts.filter(QStringLiteral("PRtoOR")).join(u'\n').toStdString();
    QStringList cards;
    for (const QString& t : texts)
        if (t.startsWith(QLatin1String("INVENTORY..Drug_AppendStockCard"))) cards << t;
    ASSERT_EQ(cards.size(), 2);
    EXPECT_TRUE(cards[0].contains(QStringLiteral("'PR0000101'")) && cards[0].contains(QStringLiteral("'-10'")))
        << cards[0].toStdString();
    EXPECT_TRUE(cards[1].contains(QStringLiteral("'OR000001A'")) && cards[1].contains(QStringLiteral("'10'")));

    // The OR printed on the series' receipt document, with its lines and total.
    EXPECT_TRUE(document.endsWith(QStringLiteral("OR.rpt")))
        << document.toStdString() << driver.Seen().join(u',').toStdString() << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("OR000001A"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("DELA CRUZ, JUAN")));
    EXPECT_TRUE(printed.contains(QStringLiteral("AMOXICILLIN 500MG CAPSULE")));
    EXPECT_TRUE(printed.contains(QStringLiteral("PROFESSIONAL FEE")));
    EXPECT_TRUE(printed.contains(QStringLiteral("500.00")));

    // The PR's day's reports: the money once, still under the PR, for the posting came on a
    // later day and that day stays as it was closed; the OR, made of nothing else, is no
    // collection of any day. The PR moves from outstanding to posted.
    const QString cashier = CashierReportOfPRDay();
    EXPECT_DOUBLE_EQ(Total(cashier, "Collections of the day"), counted) << cashier.toStdString();
    EXPECT_FALSE(LineWith(cashier, {QStringLiteral("PR0000101"), QStringLiteral("500.00")}).isEmpty())
        << cashier.toStdString();
    EXPECT_TRUE(LineWith(cashier, {QStringLiteral("OR000001A")}).isEmpty()) << cashier.toStdString();
    const QString daily = DailyCollectionOfPRDay();
    const std::vector<double> grand = Amounts(LineWith(daily, {QStringLiteral("GRAND TOTAL")}));
    // cash, check, card, money order, debit card, total, cancelled
    ASSERT_EQ(grand.size(), 7u) << daily.toStdString();
    EXPECT_DOUBLE_EQ(grand[0], 1450.50);
    EXPECT_DOUBLE_EQ(grand[5], counted);
    const QString perRevenue = PerRevenueOfPRDay();
    EXPECT_DOUBLE_EQ(Total(perRevenue, "Total"), counted) << perRevenue.toStdString();
    const QString outstanding = TRReport("OutstandingTR.rpt");
    EXPECT_TRUE(LineWith(outstanding, {QStringLiteral("PR0000101")}).isEmpty());
    EXPECT_FALSE(LineWith(outstanding, {QStringLiteral("PR0000102")}).isEmpty());
    const QString posted = TRReport("PostedTR.rpt");
    EXPECT_FALSE(LineWith(posted, {QStringLiteral("PR0000101"), QStringLiteral("OR000001A")}).isEmpty()) << posted.toStdString();
    EXPECT_FALSE(LineWith(posted, {QStringLiteral("PR0000104"), QStringLiteral("OR900520A")}).isEmpty());

    // A second posting of the same PR (a second click, another desk) is refused and writes nothing.
    db::Connection other = demo_.Open();
    const corrections::CorrectionOutcome again = TRPosting::Post(stale, other);
    EXPECT_FALSE(again.committed);
    EXPECT_TRUE(again.error.Description.contains(QStringLiteral("PR0000101 is already posted"))) << again.error.Description.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'OR000002A'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select ORNumber from billing..tbCashReceiptTerminal where TerminalID = '1001'")),
              QStringLiteral("2"));
}

TEST_F(TRPostingTest, AFailureLeavesThePROpenAndNoOR) {
    // The last command of the posting fails: everything before it goes back.
    RawSql(QStringLiteral("billing"), QStringLiteral("create trigger failTerminal before insert on tbCashReceiptTerminal "
                                                     "begin select raise(abort, 'disk full'); end;"));
    RawSql(QStringLiteral("billing"), QStringLiteral("create trigger failTerminalUpdate before update on tbCashReceiptTerminal "
                                                     "begin select raise(abort, 'disk full'); end;"));
    Leave(QStringLiteral("0000101"));
    boxes.answer(ui::vbYes);
    window->cmdCancel[0]->click();

    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->cmdCancel[0]->isEnabled());
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown()[1].prompt.contains(QStringLiteral("disk full"))) << boxes.shown()[1].prompt.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = 'PR0000101'")), QString());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'OR000001A'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashChargeSlips where RefNum = 'OR000001A'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashTRPosting where PRNumber = 'PR0000101'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashReversal where RefNum = 'PR0000101'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(Quantity) as varchar(20)) from inventory..tbInvStockCard "
                                    "where RefNum in ('PR0000101', 'OR000001A')")),
              QStringLiteral("10.0"));
    EXPECT_EQ(session::Current().NextORNumber, 1);
    EXPECT_FALSE(LineWith(TRReport("OutstandingTR.rpt"), {QStringLiteral("PR0000101")}).isEmpty());
}

// No printer ready (the printer's folder cannot take a page): PR0000101 posted by Alt+P is on
// file under OR000001A and the window closes; the cashier is told in plain words that no
// printer is ready, then what was posted and where to print it again, without the document's
// technical detail.
TEST_F(TRPostingTest, WithNoPrinterReadyThePostingSaysSoInTheCashiersWords) {
    QFile blocker(dir_.filePath(QStringLiteral("printer")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the printer's folder should be
    blocker.close();
    struct Unblock {
        ~Unblock() { report::PrintSettings::RedirectToFolder(QString()); }
    } unblock;
    report::PrintSettings::RedirectToFolder(blocker.fileName());
    session::Current().DirectPrint = true;
    Leave(QStringLiteral("0000101"));
    ASSERT_EQ(window->txtORNumber->text(), QStringLiteral("OR000001A"));
    boxes.answer(ui::vbYes);
    QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();

    ASSERT_EQ(window->result(), QDialog::Accepted) << boxes.prompts().join(u'|').toStdString();
    ASSERT_EQ(boxes.shown().size(), 2u) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("No printer is ready. OR000001A is posted but was not printed. "
                                                      "Print it again from Receipt Reprinting."));
    EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("TR Posting"));
    EXPECT_EQ(Scalar(QStringLiteral("select Status from billing..tbCashORMaster where RefNum = 'PR0000101'")), QStringLiteral("P"));
    EXPECT_EQ(Scalar(QStringLiteral("select ORNumber from billing..tbCashTRPosting where PRNumber = 'PR0000101'")),
              QStringLiteral("OR000001A"));
    EXPECT_EQ(session::Current().NextORNumber, 2);
}

TEST_F(TRPostingTest, ThePostingRefusesWhatWouldIssueAWrongOR) {
    struct Case {
        const char* name;
        QString orNumber;
        std::function<void(TRPosting::Posting&)> change;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"NotOfTheSeries", QStringLiteral("OR12X"), nullptr, "OR12X is not a number of your OR series"},
        {"OtherSuffix", QStringLiteral("OR000001V"), nullptr, "OR000001V is not a number of your OR series"},
        {"BelowTheCounter", QStringLiteral("OR000001A"),
         [](TRPosting::Posting&) {
             session::Current().Db.Execute(
                 QStringLiteral("update billing..tbCashReceiptTerminal set ORNumber = '7' where TerminalID = '1001'"));
         },
         "OR000001A is below the next number of your OR series (OR000007A)."},
        {"UsedAlready", QStringLiteral("OR000009A"),
         [](TRPosting::Posting&) {
             session::Current().Db.Execute(QStringLiteral(
                 "insert into billing..tbCashORMaster (RefNum, CutOffDate, Amount, UserID) values ('OR000009A', getdate(), 1, '1001')"));
         },
         "OR000009A is already on file."},
        // The cashier's range is 1 to 5,000: a number past it is not the cashier's to issue, and
        // the counter would jump with it.
        {"PastTheRange", QStringLiteral("OR009999A"), [](TRPosting::Posting& p) { p.terminal.ORFrom = 1; },
         "OR009999A is outside your OR range (1 to 5000)."},
        // Seventeen digits: more than any series holds, so no number of the cashier's series.
        {"FarPastTheRange", QStringLiteral("OR99999999999999999A"), [](TRPosting::Posting& p) { p.terminal.ORFrom = 1; },
         "OR99999999999999999A is not a number of your OR series"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRPosting::Posting p = PostingOf(c.orNumber);
        if (c.change) c.change(p);
        db::Connection own = demo_.Open();
        const corrections::CorrectionOutcome outcome = TRPosting::Post(p, own);
        EXPECT_FALSE(outcome.committed);
        EXPECT_TRUE(outcome.error.Description.contains(QString::fromLatin1(c.error))) << outcome.error.Description.toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("select isnull(Status, '') from billing..tbCashORMaster where RefNum = 'PR0000101'")),
                  QString());
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashReversal where RefNum = 'PR0000101'")),
                  QStringLiteral("0"));
        session::Current().Db.Execute(
            QStringLiteral("update billing..tbCashReceiptTerminal set ORNumber = '1' where TerminalID = '1001'"));
    }

    // The OR's lines must add up to the PR's amount.
    session::Current().Db.Execute(QStringLiteral("update billing..tbCashORMaster set Amount = 600 where RefNum = 'PR0000101'"));
    db::Connection own = demo_.Open();
    const corrections::CorrectionOutcome outcome = TRPosting::Post(PostingOf(QStringLiteral("OR000001A")), own);
    EXPECT_FALSE(outcome.committed);
    EXPECT_TRUE(outcome.error.Description.contains(QStringLiteral("add up to 500.00, not to its amount 600.00")))
        << outcome.error.Description.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = 'OR000001A'")), QStringLiteral("0"));

    // Never more than is left of the PR (what the drawer took: 400.00 left of its 500.00), nor
    // a PR whose lines were all taken off meanwhile: the lines are read inside the posting.
    struct Left {
        const char* name;
        const char* change;
        const char* error;
    };
    for (const Left& c : {Left{"AboveWhatIsLeft", "update billing..tbCashORMaster set Amount = 400 where RefNum = 'PR0000101'",
                               "The lines of PR0000101 add up to 500.00, more than is left of it (400.00)."},
                          Left{"NoLinesLeft", "update billing..tbCashChargeSlips set Status = 'C' where RefNum = 'PR0000101'",
                               "PR0000101 has no lines to post."}}) {
        SCOPED_TRACE(c.name);
        session::Current().Db.Execute(QString::fromLatin1(c.change));
        db::Connection again = demo_.Open();
        const corrections::CorrectionOutcome refused = TRPosting::Post(PostingOf(QStringLiteral("OR000001A")), again);
        EXPECT_FALSE(refused.committed);
        EXPECT_EQ(refused.error.Description, QString::fromLatin1(c.error));
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashReversal where RefNum = 'PR0000101'")),
                  QStringLiteral("0"));
    }
}

TEST_F(TRPostingTest, TheReceiptPrintsWhatWasReadBack) {
    db::Connection own = demo_.Open();
    TRPosting::Posting p = PostingOf(QStringLiteral("OR000001A"));
    ASSERT_TRUE(TRPosting::Post(p, own).committed);
    TRPosting::PrintValues v;
    v.orNumber = p.orNumber;
    v.summary = TRPosting::Summarize(
        corrections::ReceiptCancellation::LoadLines(session::Current().Db, p.orNumber, QStringLiteral("I")));
    v.info = TRPosting::LoadOrInfo(session::Current().Db, p.orNumber);
    v.other = TRPosting::LoadPatientOtherInfo(session::Current().Db, v.info.idNum);
    v.cashierName = QStringLiteral("Maria S. Dela Cruz");
    v.employeeCode = QStringLiteral("1001");
    EXPECT_EQ(v.summary.total.Cents(), 50000);
    EXPECT_EQ(v.summary.hospnum, QStringLiteral("000101"));
    EXPECT_EQ(v.info.paymentFrom, QStringLiteral("DELA CRUZ, JUAN"));
    EXPECT_EQ(v.info.idNum, QStringLiteral("24001"));
    clsReceiptPrinting job;
    job.Connect(session::Current().Db);
    TRPosting::SetPrintHeader(job, v);
    EXPECT_EQ(job.CashMode(), QStringLiteral("*"));
    EXPECT_EQ(job.CheckMode(), QString());
    EXPECT_EQ(job.CreditCardMode(), QString());
    EXPECT_EQ(job.PayMode(), QStringLiteral("CASH"));
    EXPECT_DOUBLE_EQ(job.TotalAmount().ToDouble(), 500);
    EXPECT_DOUBLE_EQ(job.CashAmount().ToDouble(), 500);
}

}  // namespace
