// Prints, on a scratch demo database, the official receipt of the demo hospital's first
// waiting cash assessment and X-ray (paid in cash by the out-patient Ana Santos) and the
// principal-OR summary of the demo cashier's earlier shift, each as the workstation prints
// it, into PDF files.
// When the database has the receipt functions the reprint needs, it also reprints the demo
// receipt OR900099A (paid by check and card) as the reprint window opens it.
// Usage: print_demo_receipt <output folder>
//   writes receipt-or.pdf, receipt-principal-or.pdf and, with the functions, receipt-reprint.pdf

#include "receipts/printing/ReceiptReprint.h"
#include "receipts/printing/clsReceiptPrinting.h"

#include "common/SharedHelpers.h"
#include "shell/helpers/StartupLoaders.h"
#include "session/Session.h"

#include "platform/db/DbError.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/report/PrintSettings.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/suite/clsCurrentUser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

using rt::CCur;

// Moves one finished print job to its final name and prints that name to stdout. Returns false,
// with a message on stderr, when neither a rename nor a copy succeeds; main then exits with 1.
bool MoveJob(const QString& from, const QString& to) {
    // Both QFile::rename and QFile::copy refuse to overwrite, so without this a second run into
    // the same output folder would fail.
    QFile::remove(to);
    if (!QFile::rename(from, to) && !QFile::copy(from, to)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(to));
        return false;
    }
    std::printf("%s\n", qPrintable(to));
    return true;
}

}  // namespace

// Exit codes: 2 when the output folder argument is absent, 1 when the login, a print, an export or
// the receipt check fails, 0 otherwise. A database error in the reprint step alone still gives 0.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    session::Session session;
    // Tested after QApplication is built, because that constructor takes the Qt options it
    // recognises out of argc and argv.
    if (argc < 2) {
        std::fprintf(stderr, "usage: print_demo_receipt <output folder>\n");
        return 2;
    }
    // The folder is not created here; it has to exist already, or MoveJob can neither rename nor
    // copy into it.
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir scratch;
    const QString folder = scratch.path() + QStringLiteral("/data");
    const QString jobs = scratch.path() + QStringLiteral("/printed");
    QDir().mkpath(jobs);

    try {
        db::embedded::CreateDatabase(folder, true);
        auto user = std::make_shared<suite::clsCurrentUser>();
        QString error;
        // The || stops at the first failure, so LogIn runs only on an opened connection.
        if (!user->OpenConnection(db::EmbeddedConnectionString(folder), true, &error) ||
            !user->LogIn(suite::clsCurrentUser::DemoUserID(), suite::clsCurrentUser::DemoPassword())) {
            std::fprintf(stderr, "cannot log in to the demo database: %s\n", qPrintable(error));
            return 1;
        }
        // The session has to hold the user and connection before the later steps, which read them
        // back through session::Current().
        session::Current().CurrentUser = user;
        session::Current().Db = user->SQLConnection();
        LoadHospitalInfo(user->EmployeeCode());
        LoadCashOptions();
        // Built after the loaders because it needs the site code: a code of XX would give a folder
        // ending in /reports/Reports_XX.
        session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_") + session::Current().site.SiteCode;
        // Has to come before PrintReceipt, since the finished job is later fetched from this
        // redirect folder.
        report::PrintSettings::RedirectToFolder(jobs);

        // The receipt as the OR window's save prints it.
        clsReceiptPrinting receipt;
        receipt.Connect(session::Current().Db);
        receipt.SetUserID(user->EmployeeCode());
        const QString number = QStringLiteral("OR000001A");
        // The amounts are line totals, not unit prices: 850.50 + 400 + 480 + 35 = 1765.50, where
        // the 35 already covers all 10 tablets. Each line carries the same number that
        // SetReceiptNum gets below.
        receipt.AddDetail(QStringLiteral("CBC"), QStringLiteral("AS0000001"), QStringLiteral("COMPLETE BLOOD COUNT"),
                          CCur(850.5), number, 1, CCur(0), QString(), CCur(0), CCur(0), CCur(0));
        receipt.AddDetail(QStringLiteral("UA"), QStringLiteral("AS0000001"), QStringLiteral("URINALYSIS"), CCur(400),
                          number, 1, CCur(0), QString(), CCur(0), CCur(0), CCur(0));
        receipt.AddDetail(QStringLiteral("CXR-PA"), QStringLiteral("AS0000002"), QStringLiteral("CHEST PA"), CCur(480),
                          number, 1, CCur(0), QString(), CCur(0), CCur(0), CCur(0));
        receipt.AddDetail(QStringLiteral("PARA500"), QStringLiteral("CS0000001"),
                          QStringLiteral("PARACETAMOL 500MG TABLET"), CCur(35), number, 10, CCur(0), QString(), CCur(0),
                          CCur(0), CCur(0));
        receipt.SaveBuffer();
        receipt.SetRoomID(QStringLiteral("OPD-1"));
        receipt.SetHospnum(QStringLiteral("000102"));
        receipt.SetAddress(QStringLiteral("45 Rizal Avenue, Poblacion, Lipa City"));
        receipt.SetReceiptNum(number);
        receipt.SetPayor(QStringLiteral("SANTOS, ANA L."));
        receipt.SetPayMode(QStringLiteral("CASH"));
        receipt.SetCashMode(QStringLiteral("*"));
        // These figures have to agree with the detail lines and with each other: 2000 tendered
        // less 1765.50 due leaves 234.50 change. Change a detail amount and the totals and change
        // here need the same adjustment.
        receipt.SetCashAmount(rt::CCur(1765.5));
        receipt.SetTotalAmount(rt::CCur(1765.5));
        receipt.SetCashTendered(rt::CCur(2000));
        receipt.SetChangeAmount(rt::CCur(234.5));
        receipt.SetCashier(GetEmployeeName(user->EmployeeCode()));
        receipt.SetPaymentOf(QStringLiteral("LABORATORY, X-RAY AND MEDICINES"));
        receipt.SetTransDate(QStringLiteral("01/15/2026 9:12:00 AM"));
        receipt.SetPaymentType(QStringLiteral("NV"));
        receipt.SetDirectPrint(true);
        receipt.PrintReceipt();
        // This is the first job printed since the redirect, hence number 0001. Printing anything
        // before the receipt would shift the number and pick up the wrong file.
        if (!MoveJob(report::PrintSettings::RedirectFolder() + QStringLiteral("/print-0001.pdf"),
                     out.filePath(QStringLiteral("receipt-or.pdf"))))
            return 1;

        // The principal-OR summary of the cashier's earlier shift, as its window prints it.
        clsReceiptPrinting summary;
        summary.Connect(session::Current().Db);
        summary.SetReceiptNum(QStringLiteral("PO0000000"));
        summary.SetPayMode(QStringLiteral("CASH"));
        summary.SetCashier(GetEmployeeName(session::Current().HeadCashierID));
        summary.SetUserID(user->EmployeeCode());
        // Exported straight to the output folder under its final name, so it does not pass through
        // the redirect folder or MoveJob.
        summary.PreparePrincipal(QStringLiteral("01/15/2026"), QStringLiteral("01/16/2026"))
            ->ExportTo(out.filePath(QStringLiteral("receipt-principal-or.pdf")), 0);
        std::printf("%s\n", qPrintable(out.filePath(QStringLiteral("receipt-principal-or.pdf"))));

        // The reprint of an issued receipt, as its window shows it in the viewer.
        QFile::remove(out.filePath(QStringLiteral("receipt-reprint.pdf")));
        // The inner try keeps a database error here, such as an absent receipt function, from
        // failing the run after the other two PDFs are written. A ReportError is not caught here
        // and still reaches the outer handler.
        try {
            ReceiptReprint reprint;
            const QString issued = QStringLiteral("OR900099A");
            // An empty string means the receipt may be reprinted; otherwise the text is the reason
            // for refusal, and the run ends with 1.
            const QString refused = reprint.CheckReceipt(issued);
            if (!refused.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(refused));
                return 1;
            }
            // The prepared report is picked up from the session's CurrentReport, so the export has
            // to follow PrepareReceipt.
            reprint.PrepareView(issued, false)->PrepareReceipt();
            session::Current().CurrentReport->ExportTo(out.filePath(QStringLiteral("receipt-reprint.pdf")), 0);
            std::printf("%s\n", qPrintable(out.filePath(QStringLiteral("receipt-reprint.pdf"))));
        } catch (const db::DbError& e) {
            std::fprintf(stderr, "no reprint: %s\n", qPrintable(e.Description()));
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "database error %ld (%s): %s\n", e.Number(), qPrintable(e.Source()),
                     qPrintable(e.Description()));
        return 1;
    } catch (const report::ReportError& e) {
        std::fprintf(stderr, "report error: %s\n", qPrintable(e.Message()));
        return 1;
    }
    // The scratch folder is deleted when main returns, so the session first lets go of the report,
    // the connection and the user that depend on the database inside it.
    session::Current().CurrentReport.reset();
    session::Current().Db = db::Connection();
    session::Current().CurrentUser.reset();
    return 0;
}
