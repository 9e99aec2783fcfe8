// Over a scratch demo database with a day of receipts: the daily cash register with its
// figures, the credit-card report window, and the daily cashier's report rendered in the
// plain report window; each saved as a picture.
//   report_windows_screenshot <output folder>

#include "platform/db/Connection.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportViewer.h"
#include "platform/suite/clsCurrentUser.h"
#include "receipts/commands/CommandBuilders.h"
#include "reports/viewers/ReportHelpers.h"
#include "reports/viewers/frmReport.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/frmCCReport.h"
#include "reports/windows/frmDailySummary_TARVE.h"
#include "reports/windows/frmReportByORRange.h"
#include "reports/windows/frmRegister.h"
#include "session/Session.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// Saves one receipt of 03/16/2026 for collector 1001, shift 1, through the session's connection,
// so the session must be logged in first. The total is the sum of the three tenders. Check and
// approval numbers come from the end of the receipt number and stay empty when that tender is 0:
// OR000102 paid by check gets CHK-5502, OR000103 paid by card gets AP-103.
void Receipt(const QString& number, const QString& payor, double cash, double check, double card, const QString& cardName,
             const QString& kind) {
    ORMasterArgs a;
    a.ReceiptNumber = number;
    a.DateText = QStringLiteral("03/16/2026");
    a.Amount = rt::CCur(cash + check + card);
    a.CashAmount = rt::CCur(cash);
    a.CheckAmount = rt::CCur(check);
    a.CheckNumber = check != 0 ? QStringLiteral("CHK-55") + number.right(2) : QString();
    a.Bank = check != 0 ? QStringLiteral("LAND BANK") : QString();
    a.CardAmount = rt::CCur(card);
    a.Card = cardName;
    a.ApprovalNumber = card != 0 ? QStringLiteral("AP-") + number.right(3) : QString();
    a.UserCode = QStringLiteral("1001");
    a.IDNum = QStringLiteral("CASH");
    a.Payor = payor;
    a.PatientKind = kind;
    a.PaymentType = QStringLiteral("C");
    a.PaymentFor = QStringLiteral("LABORATORY");
    a.ShiftNum = QStringLiteral("1");
    a.PrincipalOR = QStringLiteral("PO0000100");
    a.BatchNo = QStringLiteral("1");
    a.EmployeeCode = QStringLiteral("1001");
    session::Current().Db.Execute(BuildSaveORMasterCommand(a, session::Current().site));
}

// grab renders the widget itself, so other windows lying over it do not show in the picture. A
// failed save is printed and returned, and the caller turns it into the exit code.
bool Save(QWidget* w, const QString& file) {
    const bool ok = w->grab().save(file);
    std::printf("%s %s\n", ok ? "saved" : "could not save", qPrintable(file));
    return ok;
}

}  // namespace

// Exit codes: 2 without an output folder, 1 when the login or the saving of a picture fails,
// otherwise 0.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: report_windows_screenshot <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    // Declared before the session and the user, so it is destroyed after them: the scratch
    // database folder is removed only when they are gone.
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("data"));
    db::embedded::CreateDatabase(folder, true);

    session::Session s;
    auto user = std::make_shared<suite::clsCurrentUser>();
    // The login is tried only if the connection opened; the session is filled in after both
    // succeed.
    if (!user->OpenConnection(db::EmbeddedConnectionString(folder), true) ||
        !user->LogIn(QStringLiteral("1001"), QStringLiteral("cashier"))) {
        std::fprintf(stderr, "cannot log in to the scratch database\n");
        return 1;
    }
    s.CurrentUser = user;
    s.Db = user->SQLConnection();
    s.site.SiteCode = QStringLiteral("DEMO");
    s.HospitalName = QStringLiteral("Drovanel General Hospital");
    s.HospitalAddress = QStringLiteral("145 Mabini Street, Barangay San Roque, Lipa City");
    // The macro is a string literal joined to the path at compile time, so the program needs the
    // source tree in that place when it runs.
    s.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
    // The same day that Receipt writes into each row; the windows and the receipts have to agree
    // on it to show any figures.
    s.CollectionDate = QDate(2026, 3, 16);
    s.ServerDate = QStringLiteral("03/16/2026 09:00:00");
    s.HeadCashierID = QStringLiteral("2001");

    const char* payors[] = {"SANTOS, ANA L.", "O'BRIEN, MARY", "REYES, PEDRO", "GARCIA, LUZ", "MENDOZA, JOSE",
                            "BAUTISTA, ROSA", "AQUINO, CARLOS", "RAMOS, ELENA"};
    for (int i = 0; i < 8; ++i) {
        // Spreads the amounts without random numbers, so the pictures repeat from run to run: i =
        // 0 gives 350, i = 1 gives 350 + 237 + 0.25 = 587.25, and i = 7 gives 350 + (1659 % 1500)
        // + 0.25 = 509.25.
        const double amount = 350 + (i * 237 % 1500) + (i % 3) * 0.25;
        // Never both true, so each receipt has one tender: checks at i = 1 and 5, cards at 2
        // (VISA) and 6 (MASTERCARD), cash for the other four.
        const bool check = i % 4 == 1, card = i % 4 == 2;
        // The number is padded to six digits, OR000101 to OR000108. Receipts 0, 3 and 6 are of
        // kind I, the rest of kind O.
        Receipt(QStringLiteral("OR%1").arg(101 + i, 6, 10, QLatin1Char('0')), QString::fromUtf8(payors[i]),
                check || card ? 0 : amount, check ? amount : 0, card ? amount : 0,
                card ? (i == 2 ? QStringLiteral("VISA") : QStringLiteral("MASTERCARD")) : QString(),
                i % 3 == 0 ? QStringLiteral("I") : QStringLiteral("O"));
    }
    Receipt(QStringLiteral("MR000501"), QStringLiteral("VILLANUEVA, TERESA"), 450, 0, 0, QString(), QStringLiteral("O"));
    // Receipt sets no ReceiptKind, so the row is saved first and changed here by its number.
    session::Current().Db.Execute(QStringLiteral("update billing..tbCashORMaster set ReceiptKind = 1 where RefNum = 'MR000501'"));

    int status = 0;
    // Opened after the receipts are saved, with the same date, collector and shift that Receipt
    // gave them.
    frmRegister* reg = frmRegister::ShowFor(QStringLiteral("03/16/2026"), QStringLiteral("1001"), QStringLiteral("1"));
    // The amounts go in as text with thousands commas, as a cashier types them; boxes 10 and 19
    // take words instead.
    reg->txtAmount[7]->setText(QStringLiteral("1,000.00"));
    reg->txtAmount[8]->setText(QStringLiteral("20.00"));
    reg->txtAmount[9]->setText(QStringLiteral("56.25"));
    reg->txtAmount[16]->setText(QStringLiteral("1,125.00"));
    reg->txtAmount[10]->setText(QStringLiteral("PETTY CASH TRANSFER"));
    reg->txtAmount[13]->setText(QStringLiteral("250.00"));
    reg->txtAmount[17]->setText(QStringLiteral("2,375.00"));
    reg->txtAmount[18]->setText(QStringLiteral("300.00"));
    reg->txtAmount[19]->setText(QStringLiteral("Armored car arrived after the bank's cut-off"));
    reg->txtAmount[20]->setText(QStringLiteral("5,000.00"));
    reg->txtAmount[24]->setText(QStringLiteral("5,000.00"));
    reg->resize(860, 520);

    auto* card = new frmCCReport;
    card->setAttribute(Qt::WA_DeleteOnClose);
    card->dtpReportDate[0]->setDate(QDate(2026, 3, 1));
    card->txtCardID->setText(QStringLiteral("01"));
    card->txtCardName->setText(QStringLiteral("VISA"));
    card->show();

    // The cashier's report as the daily summary window gives it, in the plain report window.
    auto doc = report::ReportDocument::Open(s.ReportFolder + QStringLiteral("/CashierReport.rpt"));
    // Logon and parameters must be in place before ViewReport below runs the report.
    for (report::DatabaseTable& table : doc->Tables()) ApplyReportTableLogon(table);
    // The money figures are fixed sample values, not sums of the receipts saved above; only the
    // encoder's name comes from the logged-in user.
    reportwin::SetParametersByName(*doc, {{QStringLiteral("@REPORTDATE"), db::Variant(QStringLiteral("03/16/2026"))},
                                          {QStringLiteral("HOSPITAL"), db::Variant(s.HospitalName)},
                                          {QStringLiteral("ADDRESS"), db::Variant(s.HospitalAddress)},
                                          {QStringLiteral("CASHONHAND"), db::Variant(12500.0)},
                                          {QStringLiteral("DEPOSITS"), db::Variant(8000.0)},
                                          {QStringLiteral("UNCOLLECTEDCC"), db::Variant(1250.0)},
                                          {QStringLiteral("COLLECTEDCC"), db::Variant(820.5)},
                                          {QStringLiteral("INPATIENT"), db::Variant(2412.5)},
                                          {QStringLiteral("ENCODER"), db::Variant(user->EmployeeName())}});
    auto* viewer = new frmReport;
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->setWindowTitle(QStringLiteral("Cashier's Report (03/16/2026)"));
    viewer->crvReport->SetReportSource(doc);
    viewer->crvReport->ViewReport();
    viewer->resize(1000, 860);
    viewer->show();

    // The OR-range window with a range typed with the series suffix, and the site summary by
    // shift (its shift choice disabled).
    session::Current().ORSuffix = QStringLiteral("A");
    // The suffix is set only now, after the receipts are saved and the earlier windows opened, so
    // none of those were made under it.
    frmReportByORRange* range = frmReportByORRange::ShowShared();
    range->txtRange1->setText(QStringLiteral("OR1"));
    range->txtRange2->setText(QStringLiteral("OR000003A"));
    auto* tarve = new frmDailySummary_TARVE;
    tarve->setAttribute(Qt::WA_DeleteOnClose);
    tarve->show();

    // The pictures wait 1.5 seconds inside the event loop, so that the windows can be laid out and
    // painted first. Capturing by reference works because exec keeps main, and with it these
    // locals, alive until quit.
    QTimer::singleShot(1500, [&] {
        // A failed picture sets the status but does not stop the others from being saved.
        if (!Save(range, out + QStringLiteral("/or-range-window.png"))) status = 1;
        if (!Save(tarve, out + QStringLiteral("/site-summary-by-shift.png"))) status = 1;
        // A report error goes to stderr and leaves the status as it is; the viewer's picture is
        // still taken below.
        if (!viewer->crvReport->LastError().isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(viewer->crvReport->LastError()));
        if (!Save(reg, out + QStringLiteral("/cash-register.png"))) status = 1;
        if (!Save(card, out + QStringLiteral("/credit-card-report.png"))) status = 1;
        if (!Save(viewer, out + QStringLiteral("/cashiers-report.png"))) status = 1;
        app.quit();
    });
    app.exec();
    return status;
}
