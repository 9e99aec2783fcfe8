// The report commands' documents on the hospital-size data set: each document the demo site
// opens, with the values its command passes, rendered to PDF; the time of each and its pages,
// against its goal (a day's document under 0.5 s, the receipt-range document under 0.5 s, a
// month's or a longer period's under 1 s), MET or MISSED. With one document named, the
// process's peak memory is given too, against its goal (under 100 MB):
//
//   report_commands_bench <hospital folder> [document file name ...]
//
// Each run writes its documents to a temporary file of its own, so that runs at once do not
// overwrite each other's.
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
#include <QTemporaryFile>

#include <sys/resource.h>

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

    // The goal of each document: a day's, the receipt range's, or a period's (a month or longer).
    enum class Span { Day, Range, Period };
    struct Goal {
        Span span;
        qint64 ms;
    };
    const auto goalOf = [](const QString& file) {
        static const QStringList days = {
            QStringLiteral("DailyCollectionReport.rpt"), QStringLiteral("DailyCollectionReportDetailed.rpt"),
            QStringLiteral("RefnumCancellationReport.rpt"), QStringLiteral("IssuedORAll.rpt"),
            QStringLiteral("DailyCollectionPerORSequence.rpt")};
        if (days.contains(file)) return Goal{Span::Day, 500};
        if (file == QLatin1String("DailyCollectionReport_WithRangeOR.rpt")) return Goal{Span::Range, 500};
        return Goal{Span::Period, 1000};
    };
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
    QTemporaryFile output(QDir::temp().filePath(QStringLiteral("report_commands_bench-XXXXXX.pdf")));
    if (!output.open()) {
        std::fprintf(stderr, "Cannot make a temporary file in %s\n", qPrintable(QDir::tempPath()));
        return 1;
    }
    const QString pdf = output.fileName();
    output.close();
    int failures = 0;
    int met = 0, missed = 0;
    for (const auto& q : requests) {
        const QString& label = q->File;
        if (!only.isEmpty() && !only.contains(q->File)) continue;
        QElapsedTimer timer;
        timer.start();
        try {
            OpenReport(q->Database, ReportPath(in, q->File), q->Values);
            for (const auto& sub : q->Subreports) SetSubreportParams(sub.Name, sub.Values);
            session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
            const qint64 ms = timer.elapsed();
            const int pages = session::Current().CurrentReport->PageCount();
            const Goal goal = goalOf(label);
            const bool ok = ms < goal.ms;
            (ok ? met : missed)++;
            std::printf("%-42s %8lld ms  %6d pages  %9lld bytes   goal < %.1f s (%s)  %s\n", qPrintable(label), ms, pages,
                        qint64(QFile(pdf).size()), goal.ms / 1000.0,
                        goal.span == Span::Day ? "a day" : goal.span == Span::Range ? "400 receipts" : "a period",
                        ok ? "MET" : "MISSED");
        } catch (const std::exception& e) {
            std::printf("%-42s FAILED: %s\n", qPrintable(label), e.what());
            ++failures;
        }
        std::fflush(stdout);
        session::Current().CurrentReport.reset();
    }
    QFile::remove(pdf);
    if (only.size() == 1) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double mb = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
        const bool ok = mb < 100.0;
        (ok ? met : missed)++;
        std::printf("%-42s peak memory %.1f MB   goal < 100 MB  %s\n", qPrintable(only.front()), mb, ok ? "MET" : "MISSED");
    }
    std::printf("goals met: %d, missed: %d\n", met, missed);
    session::Current().Db = db::Connection();
    session::Current().CurrentUser.reset();
    return failures ? 1 : 0;
}
