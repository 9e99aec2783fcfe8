// The collection reports read back: receipts of two cashiers, two shifts and three payment
// modes, one of them cancelled, rendered to PDF through the report commands' documents; the
// totals printed per cashier, shift and payment mode equal the sums of the receipts, and the
// cancelled receipt is shown apart and left out of the collections.

#include "support/DemoDatabase.h"
#include "platform/runtime/Clock.h"
#include "support/PdfText.h"
#include "session/Session.h"
#include "ReceiptRows.h"

#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/viewers/ReportHelpers.h"

#include "platform/ui/MsgBox.h"
#include "reports/viewers/frmReportViewer.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

using support::DemoDatabaseTest;

// The amounts ("1,234.50") of a line, in order.
std::vector<double> Amounts(const QString& line) {
    std::vector<double> out;
    static const QRegularExpression number(QStringLiteral("(?<![\\w.])-?[0-9][0-9,]*\\.[0-9]{2}(?![\\w])"));
    for (auto it = number.globalMatch(line); it.hasNext();) out.push_back(it.next().captured(0).remove(u',').toDouble());
    return out;
}

// The first line of the text that contains every one of the parts.
QString LineWith(const QString& text, const QStringList& parts) {
    for (const QString& line : text.split(u'\n')) {
        bool all = true;
        for (const QString& p : parts) all = all && line.contains(p, Qt::CaseInsensitive);
        if (all) return line;
    }
    return QString();
}

class ReconciliationTest : public DemoDatabaseTest {
protected:
    void SetUp() override {
        DemoDatabaseTest::SetUp();
        session::Current().HospitalName = QStringLiteral("Drovanel General Hospital");
        session::Current().HospitalAddress = QStringLiteral("145 Mabini Street, Lipa City");
        session::Current().site.SiteCode = QStringLiteral("DEMO");
        in_.site.SiteCode = QStringLiteral("DEMO");
        in_.HospitalName = session::Current().HospitalName;
        in_.HospitalAddress = session::Current().HospitalAddress;
        in_.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
        in_.CollectorID = QStringLiteral("1001");
        in_.Connection = session::Current().Db;
        // Two cashiers, two shifts, cash, check and card; OR1005 is cancelled.
        receipts_ = {
            {"OR1001", "1001", "1", "2026-03-10", "08:10:00", 1250.50, 0, 0},
            {"OR1002", "1001", "1", "2026-03-10", "09:20:00", 0, 3200.00, 0},
            {"OR1003", "1001", "2", "2026-03-10", "15:05:00", 480.25, 0, 0},
            {"OR1004", "1001", "2", "2026-03-10", "16:40:00", 0, 0, 2150.75},
            {"OR1005", "1001", "2", "2026-03-10", "17:00:00", 999.99, 0, 0, "LB", true},
            {"OR2001", "2001", "1", "2026-03-10", "10:00:00", 700.00, 0, 0},
            {"OR2002", "2001", "2", "2026-03-10", "18:30:00", 0, 1500.00, 0},
            {"OR2003", "2001", "2", "2026-03-10", "19:45:00", 300.10, 0, 1200.00},
            {"OR3001", "1001", "1", "2026-03-11", "08:00:00", 5000.00, 0, 0},  // the next day: never counted
        };
        for (ReceiptRow& r : receipts_) {
            if (r.RefNum.startsWith(QLatin1String("OR2"))) r.Revenue = QStringLiteral("XR");
            SaveReceipt(session::Current().Db, r);
        }
    }

    // Renders the command's report to PDF and returns its text.
    QString Render(const ReportRequest& q) {
        OpenReport(q.Database, reportcommands::ReportPath(in_, q.File), q.Values);
        for (const auto& sub : q.Subreports) SetSubreportParams(sub.Name, sub.Values);
        const QString pdf = dir_.filePath(QStringLiteral("out.pdf"));
        session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
        return PdfText(pdf);
    }

    struct Sums {
        double cash = 0, check = 0, card = 0, total = 0;
        int count = 0;
    };
    Sums SumOf(const QString& cashier, const QString& shift) const {
        Sums s;
        for (const ReceiptRow& r : receipts_) {
            if (r.Cancelled || r.Day != QLatin1String("2026-03-10")) continue;
            if (!cashier.isEmpty() && r.Cashier != cashier) continue;
            if (!shift.isEmpty() && r.Shift != shift) continue;
            s.cash += r.Cash;
            s.check += r.Check;
            s.card += r.Card;
            s.total += r.Amount();
            ++s.count;
        }
        return s;
    }
    // The summary's lines end with the cancelled amount, after the collections.
    static std::vector<double> Collections(std::vector<double> amounts) {
        if (!amounts.empty()) amounts.pop_back();
        return amounts;
    }
    static void ExpectMoney(const std::vector<double>& got, const Sums& s, const QString& where) {
        // The last six amounts of a line: cash, check, card, money order, debit card, total.
        ASSERT_GE(got.size(), 6u) << where.toStdString();
        const size_t at = got.size() - 6;
        EXPECT_DOUBLE_EQ(got[at], s.cash) << where.toStdString();
        EXPECT_DOUBLE_EQ(got[at + 1], s.check) << where.toStdString();
        EXPECT_DOUBLE_EQ(got[at + 2], s.card) << where.toStdString();
        EXPECT_DOUBLE_EQ(got[at + 3], 0.0) << where.toStdString();
        EXPECT_DOUBLE_EQ(got[at + 4], 0.0) << where.toStdString();
        EXPECT_DOUBLE_EQ(got[at + 5], s.total) << where.toStdString();
    }

    ReportInputs in_;
    std::vector<ReceiptRow> receipts_;
};

TEST_F(ReconciliationTest, TheDailySummaryTotalsEqualTheReceiptsPerCashierShiftAndPaymentMode) {
    reportcommands::DateShift choice;
    choice.SelectedDate = QStringLiteral("03/10/2026");
    choice.EndDate = QStringLiteral("03/10/2026");
    const QString text = Render(*reportcommands::DailyCollection(QStringLiteral("mnuDailyCollectionAll"), choice, in_));

    // Per cashier and shift (detail lines), then per cashier (group footers), then the day.
    const QString c1 = QStringLiteral("DELA CRUZ, MARIA");
    const QString c2 = QStringLiteral("REYES, JOSE");
    EXPECT_FALSE(LineWith(text, {c1 + QStringLiteral(" (1001)")}).isEmpty()) << text.toStdString();
    ExpectMoney(Collections(Amounts(LineWith(text, {QStringLiteral("Total ") + c1}))), SumOf("1001", ""), "cashier 1001");
    ExpectMoney(Collections(Amounts(LineWith(text, {QStringLiteral("Total ") + c2}))), SumOf("2001", ""), "cashier 2001");
    const QString grand = LineWith(text, {QStringLiteral("GRAND TOTAL")});
    ExpectMoney(Collections(Amounts(grand)), SumOf("", ""), "grand total");
    // The cancelled receipt: counted apart with its amount, outside the collections.
    EXPECT_TRUE(grand.contains(QStringLiteral("999.99"))) << grand.toStdString();
    // Shift lines of cashier 1001: shift 1 then shift 2.
    const QStringList lines = text.split(u'\n');
    const qsizetype first = lines.indexOf(LineWith(text, {c1 + QStringLiteral(" (1001)")}));
    ASSERT_GE(first, 0);
    ExpectMoney(Collections(Amounts(lines[first + 1])), SumOf("1001", "1"), "1001 shift 1");
    ExpectMoney(Collections(Amounts(lines[first + 2])), SumOf("1001", "2"), "1001 shift 2");
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("DROVANEL GENERAL HOSPITAL")));
    EXPECT_TRUE(text.contains(QStringLiteral("March 10, 2026")));
}

TEST_F(ReconciliationTest, TheDetailedReportListsEveryReceiptAndTotalsThemTheSameWay) {
    reportcommands::DateShift choice;
    choice.SelectedDate = QStringLiteral("03/10/2026");
    const QString text = Render(*reportcommands::DailyCollection(QStringLiteral("mnuDetailed"), choice, in_));
    for (const ReceiptRow& r : receipts_) {
        if (r.Day != QLatin1String("2026-03-10")) {
            EXPECT_FALSE(text.contains(r.RefNum));
            continue;
        }
        const QString line = LineWith(text, {r.RefNum});
        ASSERT_FALSE(line.isEmpty()) << r.RefNum.toStdString();
        EXPECT_EQ(line.contains(QStringLiteral("CANCELLED")), r.Cancelled) << line.toStdString();
    }
    ExpectMoney(Amounts(LineWith(text, {QStringLiteral("Total DELA CRUZ, MARIA")})), SumOf("1001", ""), "1001");
    ExpectMoney(Amounts(LineWith(text, {QStringLiteral("Total REYES, JOSE")})), SumOf("2001", ""), "2001");
    ExpectMoney(Amounts(LineWith(text, {QStringLiteral("GRAND TOTAL")})), SumOf("", ""), "grand");
    EXPECT_TRUE(text.contains(QStringLiteral("Cancelled: 1 (999.99, not in the totals)"))) << text.toStdString();

    // One encoder, one shift: only that cashier's shift.
    choice.SelectedCollector = QStringLiteral("2001");
    choice.Shift = QStringLiteral("2");
    choice.ShiftName = QStringLiteral("2:00 PM - 10:00 PM");
    const QString one = Render(*reportcommands::DailyCollection(QStringLiteral("mnuDetailed"), choice, in_));
    EXPECT_FALSE(one.contains(QStringLiteral("OR1001")));
    EXPECT_FALSE(one.contains(QStringLiteral("OR2001")));
    ExpectMoney(Amounts(LineWith(one, {QStringLiteral("GRAND TOTAL")})), SumOf("2001", "2"), "2001 shift 2");
}

// A day with receipts in two shifts: the list of payments "Per Shift" lists that shift's
// receipts and totals them; the date-range reports, which no shift filters, offer none.
TEST_F(ReconciliationTest, AChosenShiftReachesTheReportOrCannotBeChosen) {
    reportcommands::ReportDate choice;
    choice.SelectedDate = QStringLiteral("03/10/2026");
    choice.Shift = QStringLiteral("2");
    choice.ShiftName = QStringLiteral("2:00 PM - 10:00 PM");
    const QString text = Render(*reportcommands::ReportDateCommand(QStringLiteral("mnuListOfPayments"), choice, in_));
    for (const ReceiptRow& r : receipts_)
        EXPECT_EQ(text.contains(r.RefNum), r.Shift == QLatin1String("2") && r.Day == QLatin1String("2026-03-10"))
            << r.RefNum.toStdString();
    EXPECT_EQ(Amounts(LineWith(text, {QStringLiteral("TOTAL COLLECTIONS")})), std::vector<double>{SumOf("", "2").total});
    EXPECT_TRUE(text.contains(QStringLiteral("Receipts: 4 "))) << text.toStdString();

    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    bool shiftOffered = true;
    windows.then([&shiftOffered](QDialog& dialog) {
        for (QRadioButton* option : dialog.findChildren<QRadioButton*>())
            if (option->text() == QStringLiteral("Specific Shift")) shiftOffered = option->isEnabled();
    });
    EXPECT_TRUE(reportcommands::RunReportMenuCommand(QStringLiteral("mnuChecksReport"), in_, nullptr));
    EXPECT_EQ(windows.Seen().size(), 1u);
    EXPECT_FALSE(shiftOffered);
}

// The exports offered after showing write real files in the cashier's documents folder (not
// into the program's report folder): the collection summary's text at site "FOLU" (named
// ".xls", as the site expects), the list of payments' workbook at every site; each is announced
// with its path, and a second export of the day is numbered beside the first.
TEST_F(ReconciliationTest, TheExportsAfterShowingWriteTheirFilesInTheDocumentsFolder) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(folder.isEmpty());
    QDir(folder).removeRecursively();
    in_.site.SiteCode = QStringLiteral("FOLU");
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    reportcommands::DateShift day;
    day.SelectedDate = QStringLiteral("03/10/2026");
    day.EndDate = day.SelectedDate;
    ASSERT_TRUE(reportcommands::RunReport(*reportcommands::DailyCollection("mnuDailyCollectionAll", day, in_), in_));
    const QString stamp = rt::Today().toString(QStringLiteral("MMddyyyy"));
    const QString text = folder + QStringLiteral("/DailyCollectionReport") + stamp + QStringLiteral(".xls");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Do you wish to export the report?"));
    EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("Report was successfully exported to ") + text);
    EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("Information"));
    QFile exported(text);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly)) << text.toStdString();
    const QString content = QString::fromUtf8(exported.readAll());
    EXPECT_TRUE(content.contains(QStringLiteral("GRAND TOTAL"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("10,781.60")));  // the day's collections
    EXPECT_FALSE(QFileInfo::exists(in_.ReportFolder + QStringLiteral("/DailyCollectionReport") + stamp + QStringLiteral(".xls")));

    boxes.clear();
    boxes.answer(ui::vbYes);
    ASSERT_TRUE(reportcommands::RunReport(*reportcommands::DailyCollection("mnuDailyCollectionAll", day, in_), in_));
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("Report was successfully exported to ") + folder +
                                           QStringLiteral("/DailyCollectionReport") + stamp + QStringLiteral(" (2).xls"));

    boxes.clear();
    boxes.answer(ui::vbYes);
    reportcommands::ReportDate payments;
    payments.SelectedDate = day.SelectedDate;
    ASSERT_TRUE(reportcommands::RunReport(*reportcommands::ReportDateCommand("mnuListOfPayments", payments, in_), in_));
    QFile workbook(folder + QStringLiteral("/IssuedORAll") + stamp + QStringLiteral(".xlsx"));
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
    EXPECT_EQ(workbook.read(2), QByteArray("PK"));  // an Office Open XML workbook
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<frmReportViewer*>(w)) w->close();
    QApplication::processEvents();
}

}  // namespace
