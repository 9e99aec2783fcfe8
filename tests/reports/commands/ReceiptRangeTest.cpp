// Receipt ranges by number within a series: the bounds as typed (with or without the suffix,
// any width) and the OR-range collection report counting the receipts of each range, rendered
// and its totals read back.

#include "support/DemoDatabase.h"
#include "support/PdfText.h"
#include "session/Session.h"
#include "ReceiptRows.h"

#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/dialogs/ReceiptRange.h"
#include "reports/viewers/ReportHelpers.h"

#include <QRegularExpression>

namespace {

using support::DemoDatabaseTest;
using reportdialogs::ReadReceiptRange;

TEST(ReceiptRanges, BoundsAreReadAsNumbersOfOneSeries) {
    struct Case {
        const char* first;
        const char* last;
        const char* series;  // nullptr: refused
        qint64 from, to;
    };
    const Case cases[] = {
        {"OR000001", "OR000003", "A", 1, 3},      // no suffix: the cashier's series
        {"OR1", "OR3", "A", 1, 3},                // any width
        {"OR000001A", "OR000003A", "A", 1, 3},
        {"or000001v", "OR3", "V", 1, 3},          // the suffix typed on one bound names the series
        {" OR00005 ", "OR0000012V", "V", 5, 12},
        {"OR000001A", "OR000003V", nullptr, 0, 0},  // two series
        {"ORX12", "OR3", nullptr, 0, 0},
        {"OR1A2", "OR3", nullptr, 0, 0},
        {"OR1.5", "OR3", nullptr, 0, 0},
        {"OR", "OR3", nullptr, 0, 0},
        {"900003", "OR900008", nullptr, 0, 0},  // typed without "OR": not receipt 3 of "90"
        {"OR900003", "9000008", nullptr, 0, 0},
        {"OR1", "OR9999999999999999999", nullptr, 0, 0},  // too large to compare in the database
    };
    for (const Case& c : cases) {
        const auto r = ReadReceiptRange(QString::fromLatin1(c.first), QString::fromLatin1(c.last), QStringLiteral("A"));
        ASSERT_EQ(r.has_value(), c.series != nullptr) << c.first << " " << c.last;
        if (!r) continue;
        EXPECT_EQ(r->Series, QString::fromLatin1(c.series)) << c.first;
        EXPECT_EQ(r->First, c.from) << c.first;
        EXPECT_EQ(r->Last, c.to) << c.first;
    }
    const auto r = ReadReceiptRange(QStringLiteral("OR1"), QStringLiteral("OR1234567"), QStringLiteral("A"));
    EXPECT_EQ(r->FirstText(), QStringLiteral("OR000001A"));
    EXPECT_EQ(r->LastText(), QStringLiteral("OR1234567A"));
}

// The amounts ("1,234.50") of a line, in order.
std::vector<double> AmountsOf(const QString& line) {
    std::vector<double> out;
    static const QRegularExpression number(QStringLiteral("(?<![\\w.])-?[0-9][0-9,]*\\.[0-9]{2}(?![\\w])"));
    for (auto it = number.globalMatch(line); it.hasNext();) out.push_back(it.next().captured(0).remove(u',').toDouble());
    return out;
}

// The first line that holds the part (a receipt's own line when it starts with it).
QString LineOf(const QString& text, const QString& part, bool starting = false) {
    for (const QString& line : text.split(u'\n'))
        if (starting ? line.trimmed().startsWith(part) : line.contains(part)) return line;
    return QString();
}

class OrRangeReportTest : public DemoDatabaseTest {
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
        in_.NextORNumber = 1;
        in_.ORSuffix = QStringLiteral("A");
        in_.NextVatORNumber = 7;
        in_.VatORSuffix = QStringLiteral("V");
        // Three receipts of series A, one of them paid in cash and by check; the VAT series'
        // receipt numbered 2, a receipt beyond the range and a PR.
        for (const ReceiptRow& r : std::vector<ReceiptRow>{
                 {"OR000001A", "1001", "1", "2026-03-10", "08:10:00", 100.00, 0, 0},
                 {"OR000002A", "1001", "1", "2026-03-10", "08:20:00", 50.00, 150.00, 0},
                 {"OR000003A", "1001", "2", "2026-03-10", "15:10:00", 0, 0, 300.00},
                 {"OR000002V", "1001", "1", "2026-03-10", "09:00:00", 400.00, 0, 0},
                 {"OR000004A", "1001", "2", "2026-03-10", "16:00:00", 800.00, 0, 0},
                 {"PR0000002", "1001", "1", "2026-03-10", "09:30:00", 900.00, 0, 0},
             })
            SaveReceipt(session::Current().Db, r);
    }

    QString Render(const ReportRequest& q) {
        OpenReport(q.Database, reportcommands::ReportPath(in_, q.File), q.Values);
        const QString pdf = dir_.filePath(QStringLiteral("out.pdf"));
        session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
        return PdfText(pdf);
    }

    ReportInputs in_;
};

TEST_F(OrRangeReportTest, EveryFormOfTheRangeCountsItsThreeReceipts) {
    const reportcommands::OrRangeDefaults defaults = reportcommands::OrRangeBounds(in_);
    EXPECT_EQ(defaults.NonVat, QStringLiteral("OR000001A"));  // the next receipt, as the save numbers it
    EXPECT_EQ(defaults.Vat, QStringLiteral("OR000007V"));

    const std::pair<QString, QString> ranges[] = {
        {QStringLiteral("OR000001"), QStringLiteral("OR000003")},
        {QStringLiteral("OR1"), QStringLiteral("OR3")},
        {defaults.NonVat, QStringLiteral("OR000003A")},
    };
    for (const auto& [first, last] : ranges) {
        reportcommands::OrRange r;
        r.SelectedStartORNonVat = first;
        r.SelectedEndORNonVat = last;
        r.SelectedStartORVat = defaults.Vat;  // the VAT series' next receipt: none yet
        r.SelectedEndORVat = defaults.Vat;
        const auto q = reportcommands::DailyCollectionOrRange(r, in_);
        ASSERT_TRUE(q);
        const QString text = Render(*q);
        const std::string where = (first + QStringLiteral(" to ") + last).toStdString();
        for (const char* in : {"OR000001A", "OR000002A", "OR000003A"}) EXPECT_TRUE(text.contains(QLatin1String(in))) << where;
        for (const char* out : {"OR000002V", "OR000004A", "PR0000002"}) EXPECT_FALSE(text.contains(QLatin1String(out))) << where;
        EXPECT_EQ(AmountsOf(LineOf(text, QStringLiteral("TOTAL COLLECTIONS"))), std::vector<double>{600.00}) << where;
        EXPECT_TRUE(text.contains(QStringLiteral("Receipts: 3 "))) << where << text.toStdString();
        // The heading names the receipts counted, whatever was typed.
        EXPECT_TRUE(text.contains(QStringLiteral("OR000001A to OR000003A"))) << where;
        // Every mode of a mixed tender.
        EXPECT_TRUE(LineOf(text, QStringLiteral("OR000002A"), true).contains(QStringLiteral("CASH/CHECK"))) << where;
        EXPECT_TRUE(LineOf(text, QStringLiteral("OR000003A"), true).contains(QStringLiteral("CARD"))) << where;
    }

    // The VAT range counts its own series only, and a receipt is never counted twice.
    reportcommands::OrRange both;
    both.SelectedStartORNonVat = QStringLiteral("OR1");
    both.SelectedEndORNonVat = QStringLiteral("OR4");
    both.SelectedStartORVat = QStringLiteral("OR1V");
    both.SelectedEndORVat = QStringLiteral("OR000002V");
    const QString text = Render(*reportcommands::DailyCollectionOrRange(both, in_));
    EXPECT_EQ(AmountsOf(LineOf(text, QStringLiteral("Total VAT"))), std::vector<double>{400.00});
    EXPECT_EQ(AmountsOf(LineOf(text, QStringLiteral("Total NON-VAT"))), std::vector<double>{1400.00});
    EXPECT_EQ(AmountsOf(LineOf(text, QStringLiteral("TOTAL COLLECTIONS"))), std::vector<double>{1800.00});
}

}  // namespace
