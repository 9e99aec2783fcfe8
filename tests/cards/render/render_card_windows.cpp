// Renders the card windows, each as the cashier sees it at work on the demo hospital's rows,
// to PNG files, on whatever platform Qt runs (offscreen in CI).
// Usage: render_card_windows <output folder>

#include "cards/frmAdvanceDeposit.h"
#include "platform/runtime/Clock.h"
#include "cards/frmCard.h"
#include "cards/frmDebitCardInquiry.h"
#include "cards/frmLoyaltyCardCompany.h"
#include "cards/frmLoyaltyCardInquiry.h"
#include "cards/frmOPDClearance.h"
#include "cards/frmPettyCashEntry.h"
#include "platform/suite/CodeSearch.h"
#include "platform/report/ReportDocument.h"
#include "reports/viewers/ReportHelpers.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Shared by Save and main: one picture that cannot be written clears it, the remaining windows are
// still rendered, and main turns it into exit code 1.
bool ok = true;

// The window is shown and the event queue run first, so that pending layout and paint work is done
// before the picture is taken. A written path goes to stdout, a failure to stderr.
void Save(QWidget& window, const QDir& dir, const QString& name) {
    window.show();
    QApplication::processEvents();
    const QString path = dir.filePath(name);
    // The file format follows from the suffix in the name. The output folder must already exist,
    // since saving a pixmap creates no folders.
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ok = false;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

// The patient listing picks one admission.
class PickAdmission : public suite::PatientSearch {
public:
    // Fills in the same patient for both lists without opening a dialog: list 104 writes to
    // Inpatient, any other number to Outpatient. Returning true reports that a choice was made.
    bool PatientListing(const QString&, int list) override {
        suite::PatientRecordType& r = list == 104 ? Inpatient : Outpatient;
        r.IDNumber = QStringLiteral("24001");
        r.LastName = QStringLiteral("DELA CRUZ");
        r.FirstName = QStringLiteral("JUAN");
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Must exist before the first widget. It also removes Qt's own options, such as -platform,
    // from argc and argv, so the argument check comes after it.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_card_windows <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    session::Session session;
    // Deleted with its contents when main returns, so each run works on a newly created database
    // and what cmdSave_Click stores does not carry over.
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("demo"));
    db::embedded::CreateDatabase(folder, true);
    session::Session& s = session::Current();
    s.CurrentUser = std::make_shared<suite::clsCurrentUser>();
    s.CurrentUser->OpenConnection(db::EmbeddedConnectionString(folder), true);
    s.CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Maria S. Dela Cruz"), QStringLiteral("A"));
    // Taken from the user object, so OpenConnection has to come first; the look-ups further down
    // use this same connection.
    s.Db = s.CurrentUser->SQLConnection();
    s.HospitalName = QStringLiteral("Drovanel General Hospital");
    s.site.SiteCode = QStringLiteral("QOJ");
    s.site.isLoyaltyCard = true;
    s.site.IsAllowDebitCard = true;
    // Text made of the clock's date and a fixed time, for example "03/14/2025 09:00:00".
    s.ServerDate = rt::Today().toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" 09:00:00");
    ModalDriver windows;
    // Lives until the end of main because the prompts it has gathered are printed there.
    ui::ScriptedBoxes boxes;
    PickAdmission lookup;

    {
        frmLoyaltyCardInquiry w;
        w.txtCardNo->setText(QStringLiteral("000101"));
        // Called by hand, because setText moves no focus and so does not set off the checks that
        // follow when a user leaves the field.
        w.txtCardNo_Validate();
        Save(w, out, QStringLiteral("cards-loyalty-inquiry.png"));
    }
    {
        // The window gets a plain pointer to the look-up, which is declared outside this block and
        // so outlives it.
        frmLoyaltyCardCompany w(nullptr, &lookup);
        w.txtIDNum->setText(QStringLiteral("24001"));
        w.txtIDNum_Validate();
        w.chkWithCard->setChecked(true);
        w.txtCardNo->setText(QStringLiteral("000101"));
        w.txtCardNo_Validate();
        Save(w, out, QStringLiteral("cards-loyalty-company.png"));
    }
    {
        frmDebitCardInquiry w;
        w.txtCardNum->setText(QStringLiteral("DC-000110"));
        Save(w, out, QStringLiteral("cards-debit-inquiry.png"));
    }
    {
        frmCard w;
        w.grdCard_Click(0);
        Save(w, out, QStringLiteral("cards-card-types.png"));
    }
    {
        frmAdvanceDeposit w(nullptr, &lookup);
        w.cmdSearchPatientList_Click();
        // With an empty grid there is no row 0 to click, and the window is rendered without a
        // selection.
        if (w.grdDetails->rowCount() > 0) w.grdDetails_Click(0);
        // Takes the larger value in each direction: a size hint of 800 x 600 would give 1000 x
        // 600.
        w.resize(w.sizeHint().expandedTo(QSize(1000, 480)));
        Save(w, out, QStringLiteral("cards-advance-deposit.png"));
    }
    {
        frmOPDClearance w;
        Save(w, out, QStringLiteral("cards-opd-clearance.png"));
    }
    {
        // The search components bound to the demo, for the petty-cash look-ups.
        auto codes = std::make_shared<suite::CodeSearch>();
        codes->CompanyName = s.HospitalName;
        codes->Initialize_Classes();
        codes->Connection = s.Db;
        s.CodeLookup = codes;
        auto patients = std::make_shared<suite::PatientSearch>();
        patients->Hospital = s.HospitalName;
        patients->Initialize_Classes();
        patients->InitConnection = s.Db;
        s.PatientLookup = patients;
        // Replaces the site code that the windows above ran with. A window added after this line
        // would see the new code, so the position of this block matters.
        s.site.SiteCode = QStringLiteral("NEDUL");
        s.ShiftNum = QStringLiteral("1");
        s.CollectionDate = rt::Today();
        frmPettyCashEntry w;
        w.cmbPaymentType->setCurrentText(QStringLiteral("Doctors"));
        w.cmbPaymentType_LostFocus();
        w.txtIDNum->setText(QStringLiteral("D001"));
        w.txtIDNum_Enter();
        w.txtORNumber->setText(QStringLiteral("PC-000002"));
        // Enters one cell the way the keyboard would: place the editor, fill it, press Return. The
        // arguments are row then column, while PlaceCellEditor takes column then row, so type(1,
        // 4, "2000") calls PlaceCellEditor(4, 1).
        auto type = [&w](int row, int column, const char* text) {
            w.PlaceCellEditor(column, row);
            w.txtEntry->setText(QLatin1String(text));
            w.txtEntry_KeyDown(Qt::Key_Return);
        };
        type(1, 1, "LB");
        type(1, 2, "CBC");
        type(1, 4, "2000");
        type(1, 5, "850.50");
        type(2, 1, "XR");
        type(2, 2, "CXR-PA");
        type(2, 4, "1000");
        type(2, 5, "480");
        w.txtCommission->setText(QStringLiteral("100.00"));
        w.txtWTax->setText(QStringLiteral("50.00"));
        w.resize(w.sizeHint().expandedTo(QSize(900, 560)));
        Save(w, out, QStringLiteral("cards-petty-cash.png"));
        // Comes after the picture, which thus shows the entries as typed, and before the reports,
        // whose period ends today.
        w.cmdSave_Click();  // today's voucher for the report below
    }
    {
        // The debit-card deposits and the petty cash of the last week, as PDF files.
        const QString folder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO/");
        // On 03/14/2025 the period would run from 03/07/2025 to 03/14/2025.
        const QString from = rt::Today().addDays(-7).toString(QStringLiteral("MM/dd/yyyy"));
        const QString to = rt::Today().toString(QStringLiteral("MM/dd/yyyy"));
        const db::Variant name(s.HospitalName), address(QStringLiteral("145 Mabini Street, Lipa City"));
        // The values are passed without names, so their order in the list matters.
        OpenReportNoExport(QStringLiteral("Billing"), folder + QStringLiteral("DebitCardReport.rpt"),
                           {db::Variant(from), db::Variant(to), db::Variant(QStringLiteral("DE")), db::Variant(QString()),
                            name, address});
        // Export before the next OpenReportNoExport, because the session holds just one current
        // report.
        s.CurrentReport->ExportTo(out.filePath(QStringLiteral("cards-debit-report.pdf")), 31);
        OpenReportNoExport(QStringLiteral("Billing"), folder + QStringLiteral("PettyCashReport.rpt"),
                           {db::Variant(from), db::Variant(to), db::Variant(QString()), name, address});
        // Works without naming the main report, so it belongs between opening that report and
        // exporting it.
        SetSubreportParams(QStringLiteral("PettyCashSub"), {db::Variant(from), db::Variant(to), db::Variant(QString())});
        s.CurrentReport->ExportTo(out.filePath(QStringLiteral("cards-petty-cash-report.pdf")), 31);
        s.CurrentReport.reset();
        std::printf("%s\n%s\n", qPrintable(out.filePath(QStringLiteral("cards-debit-report.pdf"))),
                    qPrintable(out.filePath(QStringLiteral("cards-petty-cash-report.pdf"))));
    }
    // Message boxes do not appear in the pictures, so their texts are listed here for whoever
    // reads the output.
    for (const QString& prompt : boxes.prompts()) std::printf("box: %s\n", qPrintable(prompt));
    return ok ? 0 : 1;
}
