// Shows each report parameter dialog as its command prepares it, and the demo site's daily
// collection summary and detailed report in report windows inside a main window, over a
// demo database holding a day of receipts of two cashiers; saves a picture of each.
//   report_commands_screenshot <output folder>

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/db/embedded/DemoDatabase.h"
#include "platform/suite/clsCurrentUser.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/dialogs/frmReportDate.h"
#include "reports/dialogs/frmReportDateRangeShift.h"
#include "reports/dialogs/frmReportDateShift.h"
#include "reports/dialogs/frmReportRangeORShift.h"
#include "reports/dialogs/frmSelectPeriod.h"
#include "reports/viewers/frmReportViewer.h"
#include "session/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Shows the widget at its natural size, lets it lay out and paint, writes what it draws to the
// path and hides it again. The result is false only when the picture could not be written, and the
// printed line tells the same.
bool Save(QWidget* w, const QString& path) {
    w->show();
    w->adjustSize();
    // One pass handles only the events pending at that moment, and laying out a new window posts
    // further ones, so a single pass could grab a half-drawn window.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    const bool ok = w->grab().save(path);
    w->hide();
    std::printf("%s %s\n", ok ? "saved" : "FAILED", qPrintable(path));
    return ok;
}

// Waits in a nested event loop instead of sleeping, so that painting, timers and deferred
// deletions go on meanwhile.
void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

// Exit codes: 2 without an output folder, 1 when the database does not open or a picture fails, 0
// when each picture was saved.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: report_commands_screenshot <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    session::Session session;
    // The set-up below writes to the shared session through this reference and must be finished
    // before FromShared() is called.
    session::Session& s = session::Current();

    // The folder and the demo database in it are deleted when this object goes out of scope, so
    // the connection has to be given up before main() returns.
    QTemporaryDir dir;
    const QString cs = db::embedded::EnsureDemoDatabaseIn(dir.filePath(QStringLiteral("demo")));
    s.CurrentUser = std::make_shared<suite::clsCurrentUser>();
    if (!s.CurrentUser->OpenConnection(cs, true)) return 1;
    s.CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Maria S. Dela Cruz"), QStringLiteral("A"));
    s.Db = s.CurrentUser->SQLConnection();
    s.HospitalName = QStringLiteral("Drovanel General Hospital");
    s.HospitalAddress = QStringLiteral("145 Mabini Street, Barangay San Roque, Lipa City");
    s.site.SiteCode = QStringLiteral("DEMO");
    s.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
    // This is the day the receipts below carry as their CutOffDate, and the day the two reports
    // are run for.
    s.CollectionDate = QDate(2026, 3, 10);
    s.ServerDate = QStringLiteral("03/10/2026 08:00:00 AM");
    s.CashierName = QStringLiteral("Maria S. Dela Cruz");
    s.ShiftNum = QStringLiteral("1");
    s.CollectorID = QStringLiteral("1001");
    s.NextORNumber = 1042;

    // A day of receipts: two cashiers, two shifts, cash, checks and cards, one cancelled.
    const char* payors[] = {"SANTOS, ANA L.", "O'BRIEN, MARY", "REYES, PEDRO", "GARCIA, LUZ", "MENDOZA, JOSE",
                            "BAUTISTA, ROSA", "AQUINO, CARLOS", "RAMOS, ELENA", "CRUZ, MIGUEL", "VILLANUEVA, TESS"};
    // Of the 36 receipts every third (i = 2, 5, 8...) belongs to cashier 2001, which gives 12 to
    // 2001 and 24 to 1001. The first 20 fall in shift 1, the other 16 in shift 2.
    for (int i = 0; i < 36; ++i) {
        const QString cashier = i % 3 == 2 ? QStringLiteral("2001") : QStringLiteral("1001");
        const QString shift = i < 20 ? QStringLiteral("1") : QStringLiteral("2");
        // For i = 10 this is 150 + 4370 % 4200 + 2 * 0.25 = 320.5. The largest possible amount,
        // 4349.75, still fits the six significant digits that arg() prints for a double.
        const double amount = 150.0 + (i * 437 % 4200) + (i % 4) * 0.25;
        const bool check = i % 7 == 3, card = i % 5 == 4, cancelled = i == 11;
        // Hours run from 07 to 18, three receipts in each; i = 10 gives 2026-03-10 10:10:00.
        const QString when = QStringLiteral("2026-03-10 %1:%2:00").arg(7 + i / 3, 2, 10, QLatin1Char('0')).arg(i * 7 % 60, 2, 10, QLatin1Char('0'));
        // Each arg() call fills the lowest place markers still open, so the calls must follow the
        // column order. Texts go through db::Quote, which the name O'BRIEN needs. For i = 3 the
        // receipt is OR0001003A, paid by check 0055103, with cash and card amounts of 0.
        s.Db.Execute(QStringLiteral("insert into billing..tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, "
                                    "CheckNum, Bank, CheckAmount, PMOAmount, UserID, PaymentFrom, PaymentFor, Shift, Card, "
                                    "ApprovalNum, CardAmount, Status) values (%1, %2, '2026-03-10', %3, %4, %5, %6, %7, 0, %8, "
                                    "%9, 'LABORATORY', %10, %11, %12, %13, %14)")
                         .arg(db::Quote(QStringLiteral("OR%1A").arg(1000 + i, 7, 10, QLatin1Char('0'))), db::Quote(when))
                         .arg(amount)
                         .arg(check || card ? 0.0 : amount)
                         .arg(db::Quote(check ? QStringLiteral("00%1").arg(55100 + i) : QString()),
                              db::Quote(check ? QStringLiteral("METROBANK") : QString()))
                         .arg(check ? amount : 0.0)
                         .arg(db::Quote(cashier), db::Quote(QString::fromUtf8(payors[i % 10])), db::Quote(shift),
                              db::Quote(card ? QStringLiteral("VISA") : QString()),
                              db::Quote(card ? QStringLiteral("7731%1").arg(i) : QString()))
                         .arg(card ? amount : 0.0)
                         .arg(db::Quote(cancelled ? QStringLiteral("C") : QString())));
    }

    // The copies differ from the session's inputs in the site code alone, which is what switches a
    // dialog to another site's layout.
    const ReportInputs in = ReportInputs::FromShared();
    ReportInputs solvit = in;
    solvit.site.SiteCode = QStringLiteral("SOLVIT");
    ReportInputs wentaf = in;
    wentaf.site.SiteCode = QStringLiteral("WENTAF");
    int failures = 0;
    // Counts a failed picture and goes on, so one failure does not cost the remaining pictures.
    auto shoot = [&](QWidget* w, const char* name) { failures += Save(w, out.filePath(QLatin1String(name))) ? 0 : 1; };
    {
        frmReportDateShift d(in);
        reportcommands::PrepareDateShift(QStringLiteral("mnuDailyCashReport"), d, in);
        shoot(&d, "dialog-date-shift-daily-cash-report.png");
    }
    {
        frmReportDateShift d(solvit);
        reportcommands::PrepareDateShift(QStringLiteral("mnuDailyCollectionAll"), d, solvit);
        d.optShift[1]->setChecked(true);
        // setChecked() does not emit clicked(), so the shift list is enabled here directly, as a
        // user's click on the option would leave it.
        d.cmbShift->setEnabled(true);
        shoot(&d, "dialog-date-shift-summary-solvit.png");
    }
    {
        frmReportRangeORShift d(in);
        const auto bounds = reportcommands::OrRangeBounds(in);
        // Start and end get the same bound, so the dialog shows a range of one number for each
        // receipt series.
        for (QLineEdit* box : {d.txtStartORNonVat, d.txtEndORNonVat}) box->setText(bounds.NonVat);
        for (QLineEdit* box : {d.txtStartORVat, d.txtEndORVat}) box->setText(bounds.Vat);
        shoot(&d, "dialog-or-range.png");
    }
    {
        frmReportDate d(wentaf);
        shoot(&d, "dialog-report-date-wentaf.png");
    }
    {
        frmReportDate d(in);
        // Turns the plain layout by hand into one with a start and an end date and no choice of
        // shift.
        d.cmbShift->setVisible(false);
        d.optReportOption[2]->setVisible(false);
        d.Label2->setVisible(true);
        d.dtpEndDate->setVisible(true);
        shoot(&d, "dialog-report-date-cancelled-receipts.png");
    }
    {
        frmReportDateRangeShift d(in);
        shoot(&d, "dialog-date-range-shift.png");
    }
    using K = frmSelectPeriod::Kind;
    // One dialog class serves six kinds of period, so each kind gets its own picture.
    const std::pair<K, const char*> pickers[] = {{K::Date, "dialog-select-date.png"},
                                                 {K::DateRange, "dialog-select-date-range.png"},
                                                 {K::Quarter, "dialog-select-quarter.png"},
                                                 {K::Year, "dialog-select-year.png"},
                                                 {K::Month, "dialog-select-month.png"},
                                                 {K::MonthCollector, "dialog-select-month-collector.png"}};
    for (const auto& [kind, name] : pickers) {
        frmSelectPeriod d(kind, in);
        shoot(&d, name);
    }

    // The daily collection summary and detailed report in their report windows.
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Drovanel: Drovanel General Hospital"));
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(1280, 900);
    main.show();
    // Has to come before RunReport(), because the report windows are looked up in this area
    // afterwards.
    frmReportViewer::SetMdiArea(area);
    reportcommands::DateShift day;
    day.SelectedDate = QStringLiteral("03/10/2026");
    day.EndDate = QStringLiteral("03/10/2026");
    const std::pair<const char*, const char*> reports[] = {{"mnuDailyCollectionAll", "report-daily-collection-summary.png"},
                                                           {"mnuDetailed", "report-daily-collection-detailed.png"}};
    for (const auto& [item, name] : reports) {
        reportcommands::RunReport(*reportcommands::DailyCollection(QLatin1String(item), day, in), in);
        // Without an open report window there is nothing to maximize, and the picture then shows
        // the bare main window.
        if (QMdiSubWindow* sub = area->activeSubWindow()) sub->showMaximized();
        Wait(1500);
        failures += Save(&main, out.filePath(QLatin1String(name))) ? 0 : 1;
        // Save() has hidden the main window, so it is shown again for the next report. Closing the
        // old report first keeps it from being taken for the new one.
        main.show();
        area->closeAllSubWindows();
        Wait(200);
    }
    // The area dies with the main window at the end of main(), so the viewer class must not keep a
    // pointer to it.
    frmReportViewer::SetMdiArea(nullptr);
    // Both holders of the connection let go here, while the temporary folder with the database
    // still exists.
    s.Db = db::Connection();
    s.CurrentUser.reset();
    return failures ? 1 : 0;
}
