// The daily cashier's report windows: their messages, the in-patient read, the parameters set
// by name and the rendered report.

#include "ReportWindowsFixture.h"

#include "support/AccessKeys.h"
#include "support/Desktop.h"
#include "support/XKeys.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportViewer.h"
#include "reports/viewers/frmReport.h"
#include "reports/windows/frmDailySummary.h"
#include "reports/windows/frmDailySummary_ZEB.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

struct Shown {
    QString caption;
    QString error;
    std::map<QString, db::Variant> values;  // parameter values by name in capitals
    QString text;                           // the report exported as plain text
    bool opened = false;
};

// Records the next plain report window the code under test shows.
void RecordNextReport(Shown& shown, const QString& textFile) {
    OnNextModalWindow([&shown, textFile](QDialog& dialog) {
        auto* window = qobject_cast<frmReport*>(&dialog);
        if (!window) return;
        shown.opened = true;
        shown.caption = window->windowTitle();
        shown.error = window->crvReport->LastError();
        const auto& doc = window->crvReport->ReportSource();
        if (!doc) return;
        for (report::ParameterField& f : doc->ParameterFields())
            if (f.HasCurrentValue()) shown.values[f.Name().toUpper()] = f.CurrentValue();
        // A document that cannot be exported is a failure of the test, not an exception
        // through the dialog's event loop.
        try {
            doc->ExportTo(textFile, 8);
        } catch (const report::ReportError& e) {
            shown.error = e.Message();
            return;
        }
        QFile file(textFile);
        if (file.open(QIODevice::ReadOnly)) shown.text = QString::fromUtf8(file.readAll()).simplified();
    });
}

}  // namespace

class DailySummaryTest : public ReportWindowsTest {};

TEST_F(DailySummaryTest, ShowsTheCashiersReportWithAmountsReadAsAmounts) {
    SaveReceipt(QStringLiteral("OR000101"), QStringLiteral("03/16/2026"), 1500, 0, 0, QStringLiteral("1001"), 0,
                QStringLiteral("I"));
    SaveReceipt(QStringLiteral("OR000102"), QStringLiteral("03/16/2026"), 250.5, 0, 0);
    SaveReceipt(QStringLiteral("OR000103"), QStringLiteral("03/15/2026"), 999, 0, 0, QStringLiteral("1001"), 0,
                QStringLiteral("I"));
    frmDailySummary w;
    EXPECT_EQ(w.dtReportDate->date(), QDate(2026, 3, 16));
    EXPECT_EQ(w.txtEncoder->text(), QStringLiteral("Maria S. Dela Cruz"));
    EXPECT_EQ(w.mskBalance->text(), QStringLiteral("0.00"));
    w.mskBalance->setText(QStringLiteral("12,500.00"));
    w.mskDeposit->setText(QStringLiteral("1,000"));
    w.mskCollectedCC->setText(QStringLiteral("300.25"));

    db::StatementLog sent;
    Shown shown;
    RecordNextReport(shown, dir_.filePath(QStringLiteral("cashier.txt")));
    w.cmdReport[0]->click();
    ASSERT_TRUE(shown.opened);
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_EQ(sent.Texts().value(0), QStringLiteral("Billing..sp_Cash_DailyInpatient '03/16/2026'"));
    EXPECT_EQ(shown.caption, QStringLiteral("Cashier's Report (03/16/2026)"));
    EXPECT_TRUE(shown.error.isEmpty()) << shown.error.toStdString();
    EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("CASHONHAND")].toNumber(), 12500);
    EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("DEPOSITS")].toNumber(), 1000);
    EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("COLLECTEDCC")].toNumber(), 300.25);
    EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("UNCOLLECTEDCC")].toNumber(), 0);
    EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("INPATIENT")].toNumber(), 1500);
    EXPECT_EQ(shown.values[QStringLiteral("ENCODER")].toText(), QStringLiteral("Maria S. Dela Cruz"));
    EXPECT_EQ(shown.values[QStringLiteral("HOSPITAL")].toText(), QStringLiteral("Drovanel General Hospital"));
    EXPECT_TRUE(shown.text.contains(QStringLiteral("OR000101"))) << shown.text.toStdString();
    EXPECT_FALSE(shown.text.contains(QStringLiteral("OR000103")));
    EXPECT_TRUE(shown.text.contains(QStringLiteral("12,500.00")));
    EXPECT_TRUE(shown.text.contains(QStringLiteral("13,250.50")));  // balance + the day's cash - deposit
}

// The cash position adds up on paper: a day of 2,832.00 collected, 1,632.00 in cash and
// 1,200.00 by card, from a beginning balance of 0.00: the card payments are taken off on a line
// of their own before the cash and checks available (the paper read 0.00 + 2,832.00, then
// 1,632.00 available, with no line for the 1,200.00), and so is any other payment (none here).
TEST_F(DailySummaryTest, EverySubtractionOfTheCashPositionHasItsLine) {
    SaveReceipt(QStringLiteral("OR000111"), QStringLiteral("03/16/2026"), 1632, 0, 0);
    SaveReceipt(QStringLiteral("OR000112"), QStringLiteral("03/16/2026"), 0, 0, 1200);
    frmDailySummary w;
    w.mskBalance->setText(QStringLiteral("0.00"));
    w.mskDeposit->setText(QStringLiteral("0.00"));
    Shown shown;
    RecordNextReport(shown, dir_.filePath(QStringLiteral("position.txt")));
    w.cmdReport[0]->click();
    ASSERT_TRUE(shown.opened);
    ASSERT_TRUE(shown.error.isEmpty()) << shown.error.toStdString();
    const qsizetype from = shown.text.indexOf(QStringLiteral("CASH POSITION"));
    ASSERT_GE(from, 0) << shown.text.toStdString();
    // The paper's text from its heading on, its rules (dashes in the text) left out.
    QString position = shown.text.mid(from);
    position.remove(QRegularExpression(QStringLiteral(" -+(?= )")));
    const QString expected = QStringLiteral(
        "CASH POSITION Beginning Balance 0.00 Add: Collections of the day 2,832.00 of which In-Patient 0.00 "
        "Uncollected Credit Cards 0.00 Collected Credit Cards 0.00 Less: Card payments of the day 1,200.00 "
        "Less: Other non-cash payments 0.00 Cash and checks available 1,632.00 "
        "Less: For Deposit 0.00 Cash on Hand, end of day 1,632.00");
    EXPECT_TRUE(position.startsWith(expected)) << position.toStdString();
}

TEST_F(DailySummaryTest, BlankAmountsAreWarnedAboutAndCountAsZero) {
    frmDailySummary w;
    w.mskBalance->clear();
    w.mskDeposit->clear();
    Shown shown;
    RecordNextReport(shown, dir_.filePath(QStringLiteral("blank.txt")));
    w.cmdReport[0]->click();
    EXPECT_EQ(boxes_.prompts(), (QStringList{QStringLiteral("Beginning balance has been left blank!"),
                                             QStringLiteral("Deposit has been left blank!")}));
    EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("Daily Summary"));
    ASSERT_TRUE(shown.opened);
    EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("CASHONHAND")].toNumber(), 0);
}

TEST_F(DailySummaryTest, SiteAzuHidesTheDepositAndRelabelsTheCards) {
    session::Current().site.SiteCode = QStringLiteral("AZU");
    frmDailySummary w;
    w.show();
    EXPECT_FALSE(w.mskDeposit->isVisible());
    EXPECT_FALSE(w.lblBalance[1]->isVisible());
    EXPECT_EQ(w.lblBalance[3]->text(), QStringLiteral("Credit Card"));
    EXPECT_EQ(w.lblBalance[4]->text(), QStringLiteral("Check Payments"));
}

TEST_F(DailySummaryTest, MissingDocumentOrFailingReadIsShownAndTheWindowStays) {
    session::Current().ReportFolder = dir_.filePath(QStringLiteral("none"));
    frmDailySummary w;
    w.show();
    w.cmdReport[0]->click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_TRUE(boxes_.shown()[0].prompt.startsWith(QStringLiteral("The report document CashierReport.rpt was not found. It was looked for in ")));
    EXPECT_TRUE(w.isVisible());

    boxes_.clear();
    db::Connection shared = session::Current().Db;
    shared.Close();
    w.cmdReport[0]->click();
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_TRUE(boxes_.shown()[0].prompt.startsWith(QStringLiteral("Error ")));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(DailySummaryTest, SiteWindowReadsTheBalanceAsAnAmountAndRequiresBoth) {
    frmDailySummary_ZEB w;
    w.mskBalance->setText(QStringLiteral("12,500.00"));
    w.mskDeposit->setText(QStringLiteral("2,000.50"));
    Shown shown;
    RecordNextReport(shown, dir_.filePath(QStringLiteral("zeb.txt")));
    w.cmdReport[0]->click();
    ASSERT_TRUE(shown.opened);
    EXPECT_TRUE(shown.error.isEmpty()) << shown.error.toStdString();
    EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("BALANCE")].toNumber(), 12500);
    EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("DEPOCIT")].toNumber(), 2000.5);
    EXPECT_EQ(shown.values[QStringLiteral("@USERID")].toText(), QStringLiteral("1001"));
    EXPECT_EQ(shown.caption, QStringLiteral("Cashier's Report (03/16/2026)"));

    w.mskBalance->clear();
    Shown none;
    w.cmdReport[0]->click();
    EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("Beginning balance has been left blank!")});
    w.mskBalance->setText(QStringLiteral("1"));
    w.mskDeposit->clear();
    boxes_.clear();
    w.cmdReport[0]->click();
    EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("Deposit has been left blank!")});
}

// An amount box of each daily cashier's window, typed: a text the strict
// reader refuses stops the report with its message and the focus stays in the box; a good
// amount goes to the report as typed.
TEST_F(DailySummaryTest, TypedAmountsAreReadStrictlyAndARefusedOneKeepsTheFocus) {
    const QString invalid = QStringLiteral(
        "Invalid amount. Type digits only, with commas between groups of three and at most two decimals.");
    const QString negative = QStringLiteral("The amount must not be negative.");
    const QString tooLarge = QStringLiteral("The amount is too large. The largest amount is 9,999,999,999,999.99.");
    const struct {
        const char* typed;
        QString message;  // empty: accepted
        double sent;
    } cases[] = {
        {"ABC", invalid, 0},
        {"-5", negative, 0},
        {"99999999999999999999", tooLarge, 0},
        {"1e3", invalid, 0},
        {"1,234.50", QString(), 1234.5},
    };
    // A refusal is asked for by Alt+S; the report of a good amount, which opens modal, by the
    // button itself.
    auto Show = [](QLineEdit* box, QPushButton* show, bool good) {
        if (good) {
            show->click();
            return;
        }
        QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    };
    auto typeInto = [](QLineEdit* box, const char* text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(text));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The cashier's report: the uncollected card box, between two good ones.
        {
            frmDailySummary w;
            w.show();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            typeInto(w.mskUncollectedCC, c.typed);
            boxes_.clear();
            Shown shown;
            if (c.message.isEmpty()) RecordNextReport(shown, dir_.filePath(QStringLiteral("strict.txt")));
            Show(w.mskUncollectedCC, w.cmdReport[0], c.message.isEmpty());
            if (c.message.isEmpty()) {
                EXPECT_TRUE(boxes_.shown().empty());
                ASSERT_TRUE(shown.opened);
                EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("UNCOLLECTEDCC")].toNumber(), c.sent);
            } else {
                EXPECT_EQ(boxes_.prompts(), QStringList{c.message});
                EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("Daily Summary"));
                EXPECT_FALSE(shown.opened);
                EXPECT_TRUE(w.mskUncollectedCC->hasFocus());
            }
        }
        // The site's own summary: the deposit box.
        {
            frmDailySummary_ZEB w;
            w.show();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            typeInto(w.mskDeposit, c.typed);
            boxes_.clear();
            Shown shown;
            if (c.message.isEmpty()) RecordNextReport(shown, dir_.filePath(QStringLiteral("strict-zeb.txt")));
            Show(w.mskDeposit, w.cmdReport[0], c.message.isEmpty());
            if (c.message.isEmpty()) {
                ASSERT_TRUE(shown.opened);
                EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("DEPOCIT")].toNumber(), c.sent);
            } else {
                EXPECT_EQ(boxes_.prompts(), QStringList{c.message});
                EXPECT_FALSE(shown.opened);
                EXPECT_TRUE(w.mskDeposit->hasFocus());
            }
        }
    }
}

// The largest amount a box holds, typed as the beginning balance of a day without receipts:
// the cashier's report renders it as the balance, the cash available and the ending balance
// (9,999,999,999,999.99 + 0 cash + 0 checks - 0 deposit). Its 20 characters were cut by the
// printed box and refused by the text export (a box of 13), which threw.
TEST_F(DailySummaryTest, TheLargestAmountIsRenderedOnTheCashiersReport) {
    frmDailySummary w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.mskBalance->setFocus();
    w.mskBalance->selectAll();
    QTest::keyClicks(w.mskBalance, QStringLiteral("9,999,999,999,999.99"));
    Shown shown;
    RecordNextReport(shown, dir_.filePath(QStringLiteral("largest.txt")));
    w.cmdReport[0]->click();
    EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(shown.opened);
    EXPECT_TRUE(shown.error.isEmpty()) << shown.error.toStdString();
    EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("CASHONHAND")].toNumber(), 9999999999999.99);
    EXPECT_EQ(shown.text.count(QStringLiteral("9,999,999,999,999.99")), 3) << shown.text.toStdString();

    // The site's own summary: the largest amount as the balance and as the deposit, each shown.
    frmDailySummary_ZEB site;
    site.show();
    site.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&site));
    for (QLineEdit* box : {site.mskBalance, site.mskDeposit}) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("9,999,999,999,999.99"));
    }
    Shown summary;
    RecordNextReport(summary, dir_.filePath(QStringLiteral("largest-zeb.txt")));
    site.cmdReport[0]->click();
    EXPECT_TRUE(boxes_.shown().empty()) << boxes_.prompts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(summary.opened);
    EXPECT_TRUE(summary.error.isEmpty()) << summary.error.toStdString();
    EXPECT_EQ(summary.text.count(QStringLiteral("9,999,999,999,999.99")), 2) << summary.text.toStdString();
}

// By keys: from the date box one Tab reaches the cash on hand, the amount typed there is the
// report's (the date box walked its day and year first: the digits went into the date, and
// the report ran with 0.00), and the date is the one shown.
TEST_F(DailySummaryTest, OneTabFromTheDateTakesTheAmountTypedToTheReport) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    frmDailySummary w;
    ASSERT_TRUE(support::ShowActive(w));
    w.dtReportDate->setFocus();
    Shown shown;
    RecordNextReport(shown, dir_.filePath(QStringLiteral("cashier.txt")));
    support::XKeys keys;
    keys.until("the date box has the keyboard", [&w] { return w.dtReportDate->isAncestorOf(QApplication::focusWidget()) ||
                                                               w.dtReportDate->hasFocus(); })
        .key("Tab")
        .until("the cash on hand has the keyboard", [&w] { return w.mskBalance->hasFocus(); })
        .type("12500.00")
        .key("alt+s")
        .until("the report shown", [&shown] { return shown.opened; });
    EXPECT_EQ(keys.Play(), QString());
    EXPECT_EQ(w.dtReportDate->date(), QDate(2026, 3, 16));
    EXPECT_DOUBLE_EQ(shown.values[QStringLiteral("CASHONHAND")].toNumber(), 12500);
}
