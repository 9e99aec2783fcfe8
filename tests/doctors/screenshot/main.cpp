// Over a scratch demo database: the doctors' refund window with last week's pending fees (two
// tagged), the vouchers of two earlier saves on its second tab with the details panel, and
// the dialog of the last voucher number; the bank upload window's three tabs, the report for
// the bank and the professional-fee vouchers; each saved as a picture.
//   doctors_refund_screenshot <output folder>

#include "doctors/RefundVouchers.h"
#include "platform/runtime/Clock.h"
#include "doctors/frmDoctorsRefund.h"
#include "doctors/BankUpload.h"
#include "doctors/frmBuildDV.h"
#include "doctors/frmReportProfVoucher.h"
#include "doctors/frmUnionBank.h"
#include "doctors/frmPerDoctorPerOR.h"
#include "doctors/frmRecallVoucherNo.h"
#include "reports/dialogs/ReportInputs.h"
#include "doctors/frmUpdateNextVoucherNo.h"
#include "reports/viewers/ReportHelpers.h"
#include "reports/viewers/frmReportViewer.h"
#include "platform/db/Connection.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QDir>
#include <QDateEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool Save(QWidget* w, const QString& file) {
    QApplication::processEvents();
    const bool ok = w->grab().save(file);
    std::printf("%s %s\n", ok ? "saved" : "could not save", qPrintable(file));
    return ok;
}

QString Day(int daysAgo) { return rt::Today().addDays(-daysAgo).toString(QStringLiteral("MM/dd/yyyy")); }

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: doctors_refund_screenshot <output folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("data"));
    db::embedded::CreateDatabase(folder, true);

    session::Session s;
    auto user = std::make_shared<suite::clsCurrentUser>();
    if (!user->OpenConnection(db::EmbeddedConnectionString(folder), true) ||
        !user->LogIn(QStringLiteral("1001"), QStringLiteral("cashier"))) {
        std::fprintf(stderr, "cannot log in to the scratch database\n");
        return 1;
    }
    s.CurrentUser = user;
    s.Db = user->SQLConnection();
    s.site.SiteCode = QStringLiteral("WENTAF");
    s.HospitalName = QStringLiteral("Drovanel General Hospital");
    s.CollectionDate = rt::Today();
    s.ServerDate = rt::Now().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));

    // Two vouchers of an earlier save: Dr. Santos's house case and Dr. O'Brien's private case.
    doctors::SaveVoucherNumbers(s.Db,
                                {{Day(4), QStringLiteral("24001"), QStringLiteral("D001")},
                                 {Day(3), QStringLiteral("24001"), QStringLiteral("D002")}},
                                Day(0));

    int status = 0;
    auto* w = new frmDoctorsRefund;
    w->resize(1100, 640);
    w->show();
    w->SelectPendingRow(1);
    w->TagSelected(true);
    w->ToggleTag(2);
    if (!Save(w, out + QStringLiteral("/doctors-refund-pending.png"))) status = 1;
    w->SSTabRefunds->setCurrentIndex(1);
    w->LoadProcessedRefunds();
    w->SelectProcessedRow(2);
    w->ShowRefundDetails();
    if (!Save(w, out + QStringLiteral("/doctors-refund-processed.png"))) status = 1;

    frmUpdateNextVoucherNo counter;
    counter.show();
    if (!Save(&counter, out + QStringLiteral("/doctors-refund-next-voucher.png"))) status = 1;

    frmRecallVoucherNo range(QStringLiteral("RF00000001"), s.Db);
    range.setWindowTitle(QStringLiteral("Release Refund Voucher"));
    range.cmdOK->setText(QStringLiteral("Release"));
    range.show();
    if (!Save(&range, out + QStringLiteral("/doctors-refund-release.png"))) status = 1;

    // The refund form of the house-case voucher, as the viewer shows it.
    s.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
    OpenReport(QStringLiteral("Billing"), s.ReportFolder + QStringLiteral("/DoctorsRefundHouseCase2.rpt"),
               {db::Variant(QStringLiteral("RF00000001")), db::Variant(QStringLiteral("RF00000001")),
                db::Variant(QString()), db::Variant(QStringLiteral("H"))});
    auto* viewer = new frmReportViewer();
    viewer->setWindowTitle(QStringLiteral("Doctors Refund ReportHouse Case"));
    viewer->resize(900, 1000);
    viewer->Show();
    if (!Save(viewer, out + QStringLiteral("/doctors-refund-form.png"))) status = 1;
    delete viewer;

    // The doctors' bank codes, and the list of payments per doctor with its dialog.
    auto* codes = new frmBuildDV;
    codes->show();
    if (!Save(codes, out + QStringLiteral("/doctors-codes.png"))) status = 1;
    delete codes;
    s.CashierName = QStringLiteral("Maria S. Dela Cruz");
    s.CollectionDate = rt::Today().addDays(-4);
    frmPerDoctorPerOR perDoctor(ReportInputs::FromShared(), 0);
    perDoctor.show();
    if (!Save(&perDoctor, out + QStringLiteral("/doctors-per-doctor-dialog.png"))) status = 1;
    perDoctor.dtpReportDate[1]->setDate(rt::Today());
    perDoctor.cmdView->click();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* report = qobject_cast<frmReportViewer*>(top); report && report->isVisible()) {
            report->resize(900, 800);
            if (!Save(report, out + QStringLiteral("/doctors-per-doctor-report.png"))) status = 1;
            delete report;
            break;
        }
    }

    // The bank upload window's three tabs: the report of last week under a DV number, two
    // vouchers listed for a batch, and a receipt's doctor's fee line with its withholding flag.
    ui::ScriptedBoxes boxes;  // the look-ups' messages, if any, are answered without a window
    auto* bank = new frmUnionBank(ReportInputs::FromShared());
    bank->resize(1060, 560);
    bank->show();
    bank->dtpReportDate[1]->setDate(rt::Today());
    bank->txtYear->setText(QStringLiteral("2026"));
    bank->txtMonth->setText(QStringLiteral("12"));
    bank->txtBatch->setText(QStringLiteral("1"));
    if (!Save(bank, out + QStringLiteral("/doctors-bank-report-tab.png"))) status = 1;
    bank->SSTab1->setCurrentIndex(1);
    for (const char* voucher : {"RF00000001", "RF00000002"}) {
        bank->txtVoucherNum->setText(QLatin1String(voucher));
        bank->cmdVoucherID->click();
        bank->cmdAdd->click();
    }
    bank->txtVoucherNum->setText(QStringLiteral("RF00000002"));
    bank->cmdVoucherID->click();
    bank->txtRefundYear->setText(QStringLiteral("2026"));
    bank->txtRefundMonth->setText(QStringLiteral("12"));
    bank->txtRefundBatch->setText(QStringLiteral("1"));
    if (!Save(bank, out + QStringLiteral("/doctors-bank-vouchers-tab.png"))) status = 1;
    bank->SSTab1->setCurrentIndex(2);
    bank->txtOR->setText(QStringLiteral("OR900012A"));
    bank->cmdOR->click();
    if (!Save(bank, out + QStringLiteral("/doctors-bank-tax-tab.png"))) status = 1;
    // The report for the bank of last week, as the viewer shows it.
    bank->SSTab1->setCurrentIndex(0);
    boxes.answer(ui::vbNo);  // no text file
    bank->cmdView->click();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* report = qobject_cast<frmReportViewer*>(top); report && report->isVisible()) {
            report->resize(1100, 800);
            if (!Save(report, out + QStringLiteral("/doctors-bank-report.png"))) status = 1;
            delete report;
            break;
        }
    }
    // Uploaded under 2026120001, and its professional-fee vouchers.
    doctors::BankReportChoice week{rt::Today().addDays(-7), rt::Today(), QString(),
                                   QStringLiteral("W"), *doctors::ParseDvBatchNumber(QStringLiteral("2026120001"))};
    doctors::UploadDoctorsReport(s.Db, week, true);
    frmReportProfVoucher voucher(ReportInputs::FromShared());
    voucher.dtpReportDate[0]->setDate(week.from);
    voucher.txtBatchNumber->setText(QStringLiteral("2026120001"));
    voucher.show();
    if (!Save(&voucher, out + QStringLiteral("/doctors-fee-voucher-dialog.png"))) status = 1;
    voucher.cmdView->click();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* report = qobject_cast<frmReportViewer*>(top); report && report->isVisible()) {
            report->resize(900, 1000);
            if (!Save(report, out + QStringLiteral("/doctors-fee-voucher.png"))) status = 1;
            delete report;
            break;
        }
    }
    delete w;
    return status;
}
