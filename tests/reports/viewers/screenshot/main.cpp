// Opens the demo site's bank instruction over a scratch embedded database with a day of
// receipts, shows it in the modeless report window inside a main window, opens the export
// panel, and saves a picture of the whole window.
//   report_viewer_screenshot <output.png>

#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "reports/viewers/frmReportViewer.h"
#include "session/Session.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

// Fills a scratch embedded database with receipts, opens the bank instruction report over it,
// shows it in a modeless viewer inside an MDI main window and saves a picture of that window. The
// report reaches the viewer through session::Current().CurrentReport, so it is connected, logged
// on and given its parameters before the viewer is made. Exit code 0 means the picture was saved,
// 1 that saving failed, 2 that no output path was given.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    session::Session session;
    if (argc < 2) {
        std::fprintf(stderr, "usage: report_viewer_screenshot <output.png>\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("data"));
    db::embedded::CreateDatabase(folder, false);
    db::Connection conn;
    conn.Open(db::EmbeddedConnectionString(folder));
    const char* payors[] = {"DELA CRUZ, JUAN", "O'BRIEN, MARY", "SANTOS, ANA", "REYES, PEDRO", "GARCIA, LUZ",
                            "MENDOZA, JOSE", "BAUTISTA, ROSA", "AQUINO, CARLOS", "RAMOS, ELENA", "CRUZ, MIGUEL"};
    const char* banks[] = {"METRO BANK", "LAND BANK", "BDO", "PNB"};
    for (int i = 0; i < 24; ++i) {
        // Receipts 1, 4, 7 and so on to 22 are paid by check, 8 of the 24; the rest are cash.
        const bool check = i % 3 == 1;
        // i = 0 gives 250.00, i = 1 gives 250 + 137 + 0.25 = 387.25, and i = 14 wraps round (1918
        // % 1900 = 18) to 268.50. Amounts stay below 2150, so the six significant digits arg()
        // writes by default keep the cents.
        const double amount = 250.0 + (i * 137 % 1900) + (i % 4) * 0.25;
        // Each arg() call fills the lowest place numbers still open, so the calls must follow the
        // order of the columns.
        conn.Execute(QStringLiteral("insert into billing..tbCashORMaster (RefNum, PaymentFrom, CashAmount, CheckNum, Bank, "
                                    "CheckAmount, UserID, Shift, CutOffDate) values (%1, %2, %3, %4, %5, %6, '1001', '1', "
                                    "'2024-03-15 00:00:00')")
                         .arg(db::Quote(QStringLiteral("OR%1").arg(120 + i, 6, 10, QLatin1Char('0'))),
                              db::Quote(QString::fromUtf8(payors[i % 10])))
                         .arg(check ? 0.0 : amount)
                         .arg(db::Quote(check ? QStringLiteral("CHK-%1").arg(5500 + i) : QString()),
                              db::Quote(check ? QString::fromUtf8(banks[i % 4]) : QString()))
                         .arg(check ? amount : 0.0));
    }

    auto doc = report::ReportDocument::Open(QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO/BankInstruction.rpt"));
    doc->SetConnection(conn);
    // A table left without log-on information makes the viewer report an error instead of showing
    // pages.
    for (report::DatabaseTable& table : doc->Tables())
        table.SetLogOnInfo(QStringLiteral("local"), QStringLiteral("Billing"), QString(), QString());
    doc->SetText(QStringLiteral("HospitalName"), QStringLiteral("Demo General Hospital"));
    const std::vector<db::Variant> values = {QStringLiteral("03/15/2024"), QStringLiteral("1001"), QStringLiteral("1"),
                                             QStringLiteral("12 Rizal Avenue, Demo City"), QStringLiteral("Morning Shift"),
                                             QStringLiteral("MARIA REYES")};
    // Values go to the parameters by position, so their order must match the report's own.
    for (size_t i = 0; i < values.size(); ++i) doc->ParameterFields()[i].AddCurrentValue(values[i]);
    session::Current().CurrentReport = doc;

    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Drovanel - Demo General Hospital"));
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(1200, 820);
    main.show();
    // Set before the viewer is shown, so that it opens as a subwindow of the area and appears in
    // the picture.
    frmReportViewer::SetMdiArea(area);
    auto* viewer = new frmReportViewer();
    viewer->setWindowTitle(QStringLiteral("Bank Instruction"));
    viewer->Show();
    viewer->cmdMore->click();  // the export panel, open

    int status = 1;
    // The delay lets the event loop lay out and paint the windows first. A report error is only
    // printed: the picture is still saved, and the exit code depends on the saving alone.
    QTimer::singleShot(1500, [&] {
        if (!viewer->CRViewer1->LastError().isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(viewer->CRViewer1->LastError()));
        status = main.grab().save(output) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return status;
}
