// The report commands' documents on the hospital-size data set: each document the demo site
// opens, with the values its command passes, rendered to PDF; the time of each, the pages and
// the rows behind them. Run one document per process under /usr/bin/time -v to read its peak
// memory:
//
//   report_commands_bench <hospital folder> [document file name ...]
//
// The periods are those of a busy hospital: one day (12/15/2025) for the daily reports, the
// month of November 2025 (about 40,000 receipts) for the period reports.

#include "platform/db/Connection.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "platform/suite/clsCurrentUser.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/viewers/ReportHelpers.h"
#include "session/Session.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

using namespace reportcommands;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: report_commands_bench <hospital folder> [document ...]\n");
        return 2;
    }
    session::Session session;
    QStringList only;
    for (int i = 2; i < argc; ++i) only << QString::fromLocal8Bit(argv[i]);

    session::Current().CurrentUser = std::make_shared<suite::clsCurrentUser>();
    QString error;
    if (!session::Current().CurrentUser->OpenConnection(db::EmbeddedConnectionString(QString::fromLocal8Bit(argv[1])), false, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    session::Current().Db = session::Current().CurrentUser->SQLConnection();
    session::Current().HospitalName = QStringLiteral("Drovanel General Hospital");
    session::Current().HospitalAddress = QStringLiteral("145 Mabini Street, Lipa City");
    session::Current().site.SiteCode = QStringLiteral("DEMO");

    ReportInputs in;
    in.site.SiteCode = QStringLiteral("DEMO");
    in.HospitalName = session::Current().HospitalName;
    in.HospitalAddress = session::Current().HospitalAddress;
    in.FinanceOfficer = QStringLiteral("Teresa M. Villanueva");
    in.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
    in.CollectorID = QStringLiteral("C0001");
    in.Connection = session::Current().Db;

    const QString day = QStringLiteral("12/15/2025");
    DateShift dayChoice;
    dayChoice.SelectedDate = day;
    dayChoice.EndDate = day;
    DateShift month = dayChoice;
    month.SelectedDate = QStringLiteral("11/01/2025");
    month.EndDate = QStringLiteral("11/30/2025");
    DateShift monthPerRevenue = month;
    monthPerRevenue.Detailed = true;
    ReportDate reportDay;
    reportDay.SelectedDate = day;
    reportDay.EndDate = day;
    DateRange range{QStringLiteral("11/01/2025"), QStringLiteral("11/30/2025"), QString(), QString(), QString()};
    using K = frmSelectPeriod::Kind;
    const Period monthRange = frmSelectPeriod::Compute(K::DateRange, QDate(2025, 11, 1), QDate(2025, 11, 30), 0, {});
    const Period quarter = frmSelectPeriod::Compute(K::Quarter, QDate(2025, 1, 1), {}, 3, {});
    const Period year = frmSelectPeriod::Compute(K::Year, QDate(2025, 1, 1), {}, 0, {});

    const std::vector<std::optional<ReportRequest>> requests = {
        DailyCollection(QStringLiteral("mnuDailyCashReport"), month, in),            // the month's collection summary
        DailyCollection(QStringLiteral("mnuDailyCashReport"), monthPerRevenue, in),  // the month per revenue
        DailyCollection(QStringLiteral("mnuDailyCollectionAll"), dayChoice, in),
        DailyCollection(QStringLiteral("mnuDetailed"), dayChoice, in),
        DailyCollectionOrRange({QStringLiteral("OR0000001A"), QStringLiteral("OR0000400A"), QStringLiteral("OR0000001A"),
                                QStringLiteral("OR0000400A"), QString(), QString(), QString()},
                               in),
        ReportDateCommand(QStringLiteral("mnuCancelledReceipt"), reportDay, in),
        ReportDateCommand(QStringLiteral("mnuListOfPayments"), reportDay, in),
        ReportDateCommand(QStringLiteral("mnuORSequence"), reportDay, in),
        DateRangeCommand(QStringLiteral("mnuChecksReport"), range, in),
        DateRangeCommand(QStringLiteral("mnuCM"), range, in),
        DateRangeCommand(QStringLiteral("mnuRV"), range, in),
        DateRangeCommand(QStringLiteral("mnuDoctorsSummary"), range, in),
        PeriodCommand(QStringLiteral("mnuMonthlyWT"), monthRange, in),
        PeriodCommand(QStringLiteral("mnuWithholdingTaxOnProfFee"), quarter, in),
        PeriodCommand(QStringLiteral("mnuQuarterlyList"), quarter, in),
        PeriodCommand(QStringLiteral("mnuYearEndAlphalist"), year, in),
        PeriodCommand(QStringLiteral("mnuYearEndAlphalistQuarterly"), year, in),
        PeriodCommand(QStringLiteral("mnuPostedTemporaryReceipts"), monthRange, in),
        PeriodCommand(QStringLiteral("mnuReportOutstandingTR"), monthRange, in),
    };
    const QString pdf = QDir::temp().filePath(QStringLiteral("report_commands_bench.pdf"));
    int failures = 0;
    for (const auto& q : requests) {
        const QString& label = q->File;
        if (!only.isEmpty() && !only.contains(q->File)) continue;
        QElapsedTimer timer;
        timer.start();
        try {
            OpenReport(q->Database, ReportPath(in, q->File), q->Values);
            for (const auto& sub : q->Subreports) SetSubreportParams(sub.Name, sub.Values);
            session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
            const int pages = session::Current().CurrentReport->PageCount();
            std::printf("%-42s %8lld ms  %6d pages  %9lld bytes\n", qPrintable(label), qint64(timer.elapsed()), pages,
                        qint64(QFile(pdf).size()));
        } catch (const std::exception& e) {
            std::printf("%-42s FAILED: %s\n", qPrintable(label), e.what());
            ++failures;
        }
        std::fflush(stdout);
        session::Current().CurrentReport.reset();
    }
    QFile::remove(pdf);
    session::Current().Db = db::Connection();
    session::Current().CurrentUser.reset();
    return failures ? 1 : 0;
}
