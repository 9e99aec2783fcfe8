#include "shell/frmMainCashier.h"

#include "platform/db/DbError.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "platform/ui/WaitCursor.h"
#include "shell/dialogs/frmOptions.h"
#include "shell/frmDataEntryPlaceholder.h"
#include "shell/frmShow.h"
#include "shell/frmSplash.h"
#include "shell/helpers/StartupLoaders.h"
#include "shell/state/Module1.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

namespace {

const QString kSettings = QStringLiteral("Settings");

QAction* NewItem(QObject* parent, const char* name, const QString& caption, bool checkable = false) {
    auto* action = new QAction(caption, parent);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(checkable);
    return action;
}

}  // namespace

frmMainCashier::frmMainCashier(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMainCashier"));
    setWindowTitle(ui::AppTitle());
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(QColor(58, 82, 118));
    setCentralWidget(mdiArea);

    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileExit = NewItem(this, "mnuFileExit", QStringLiteral("E&xit"));
    mnuFileExit->setShortcut(QKeySequence(Qt::Key_F12));
    mnuFile->addAction(mnuFileExit);
    connect(mnuFileExit, &QAction::triggered, this, &frmMainCashier::mnuFileExit_Click);

    mnuDebitCardInquiry = NewItem(this, "mnuDebitCardInquiry", QStringLiteral("Debit Card Inquiry"));
    mnuRefundtoDoctors = NewItem(this, "mnuRefundtoDoctors", QStringLiteral("Refund to Doctors"));
    mnuCollector = NewItem(this, "mnuCollector", QStringLiteral("Log In as Different &Collector"));
    mnuCollector->setVisible(false);
    mnuHeadCashier = NewItem(this, "mnuHeadCashier", QStringLiteral("Update Head Cashier"));
    mnuDirectPrint = NewItem(this, "mnuDirectPrint", QStringLiteral("Direct Print"), true);
    mnuViewBeforePrinting = NewItem(this, "mnuViewBeforePrinting", QStringLiteral("View Before Printing"), true);
    mnuViewBeforePrinting->setChecked(true);
    mnuPrintEpsonLX300 = NewItem(this, "mnuPrintEpsonLX300", QStringLiteral("Epson LX300+"), true);
    mnuPrintEpsonLQ580 = NewItem(this, "mnuPrintEpsonLQ580", QStringLiteral("Epson LQ580+"), true);
    mnuOtherPrinter = NewItem(this, "mnuOtherPrinter", QStringLiteral("Other Printer"), true);

    resize(1024, 720);
}

frmMainCashier::~frmMainCashier() {
    delete splash_.data();
    delete banner_.data();
}

bool frmMainCashier::Start() {
    // 1. The help file's path; loading until the last step.
    helpFile_ = ui::AppPath() + QStringLiteral("/Cashier.hlp");
    loading_ = true;

    // 2. The splash window, without waiting.
    splash_ = new frmSplash;
    splash_->show();
    QCoreApplication::processEvents();

    try {
        // 3. The components.
        Module1::CurrentUser = std::make_shared<suite::clsCurrentUser>();
        Module1::CodeLookup = std::make_shared<suite::CodeSearch>();

        // 4. The log-in.
        Module1::CurrentUser->PasswordDeptCode = QStringLiteral("47");
        Module1::CurrentUser->hwndParentForm = this;
        Module1::CurrentUser->ShowMain();

        // 5. Not logged in: the program ends.
        if (!Module1::CurrentUser->Connected()) {
            close();
            EndStartup();
            return false;
        }
        ui::WaitCursor wait;
        suite::clsCurrentUser& user = *Module1::CurrentUser;

        // 6. The shared connection.
        Module1::Db = user.SQLConnection();
        Module1::Db.SetDefaultDatabase(QStringLiteral("BILLING"));

        // 7. The print settings.
        Module1::DirectPrint = ui::SettingToBool(
            ui::GetSetting(ui::AppTitle(), kSettings, QStringLiteral("Printing"), QStringLiteral("True")), true);
        Module1::PrinterModel =
            ui::GetSetting(ui::AppTitle(), kSettings, QStringLiteral("PrinterName"), QStringLiteral("False"));

        // 8.
        Module1::PasswordDeptCode = user.PasswordDeptCode;

        // 9. Check marks of the print settings.
        SetPrintCheckMarks();

        // 10. The rights text; "S" shows the collector and head-cashier commands.
        currentUserRights_ = user.UserRights();
        const bool supervisor = user.UserRights().contains(QLatin1Char('S'), Qt::CaseInsensitive);
        mnuCollector->setVisible(supervisor);
        mnuHeadCashier->setVisible(supervisor);

        // 11, 12. The hospital's settings and the report folder.
        LoadHospitalInfo(user.EmployeeCode());

        // 13. The code-search component.
        Module1::CodeLookup->MTS_Server = Module1::MTSServerName;
        Module1::CodeLookup->CompanyName = Module1::HospitalName;
        Module1::CodeLookup->SearchMode = true;
        Module1::CodeLookup->Initialize_Classes();
        Module1::CodeLookup->Connection = user.SQLConnection();

        // 14. The server's date.
        LoadServerDate();

        // 15. The patient-search component.
        Module1::PatientLookup = std::make_shared<suite::PatientSearch>();
        Module1::PatientLookup->Hospital = Module1::HospitalName;
        Module1::PatientLookup->Initialize_Classes();
        Module1::PatientLookup->InitConnection = Module1::Db;

        // 16. The site and flag rules that come before the shift.
        ApplyFirstSiteRules();

        // 17. The shift-start dialog; cancelled, the program ends.
        wait.release();
        if (!EditTerminalSettings(nullptr)) {
            close();
            EndStartup();
            return false;
        }

        // 18. Cash options, banner, caption, the first child window.
        LoadCashOptions();
        setWindowTitle(QStringLiteral("Drovanel: ") + Module1::HospitalName + QStringLiteral(" ver.")
                       + ui::AppVersionText());
        show();
        banner_ = new frmShow(this);
        banner_->show();
        ShowDataEntry();
    } catch (const db::DbError& e) {
        ui::MsgBox(QStringLiteral("The Cashier System cannot start.\n\nError %1 (%2):\n%3")
                       .arg(e.Number())
                       .arg(e.Source(), e.Description()),
                   ui::vbCritical, QStringLiteral("Cashier System"));
        close();
        EndStartup();
        return false;
    }

    // 19.
    EndStartup();
    return true;
}

void frmMainCashier::EndStartup() {
    delete splash_.data();
    loading_ = false;
}

void frmMainCashier::SetPrintCheckMarks() {
    mnuDirectPrint->setChecked(Module1::DirectPrint);
    mnuViewBeforePrinting->setChecked(!Module1::DirectPrint);
    const QString& model = Module1::PrinterModel;
    const bool lx = model == QLatin1String("EpsonLX300+");
    const bool lq = model == QLatin1String("EpsonLQ580+");
    mnuPrintEpsonLX300->setChecked(lx);
    mnuPrintEpsonLQ580->setChecked(lq);
    mnuOtherPrinter->setChecked(!lx && !lq);
}

void frmMainCashier::ApplyFirstSiteRules() {
    const QString& site = Module1::SiteCode;
    if (site != QLatin1String("WENTAF") && site != QLatin1String("GARPU"))
        mnuRefundtoDoctors->setVisible(false);
    if (!Module1::IsAllowDebitCard) mnuDebitCardInquiry->setVisible(false);
}

void frmMainCashier::ShowDataEntry() {
    if (!dataEntry_) {
        auto* window = new frmDataEntryPlaceholder;
        dataEntry_ = mdiArea->addSubWindow(window);
        dataEntry_->setAttribute(Qt::WA_DeleteOnClose);
        dataEntry_->resize(720, 480);
    }
    dataEntry_->show();
    mdiArea->setActiveSubWindow(dataEntry_);
}

void frmMainCashier::mnuFileExit_Click() { close(); }

void frmMainCashier::closeEvent(QCloseEvent* event) {
    // The child windows close first.
    mdiArea->closeAllSubWindows();
    if (loading_) {
        event->accept();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Exit Cashier System??"), ui::vbOKCancel | ui::vbQuestion,
                   QStringLiteral("Cashier System")) == ui::vbCancel) {
        event->ignore();
        return;
    }
    if (Module1::Db.IsOpen()) Module1::Db.Close();
    ui::SaveSetting(ui::AppTitle(), kSettings, QStringLiteral("Printing"), Module1::DirectPrint);
    ui::SaveSetting(ui::AppTitle(), kSettings, QStringLiteral("PrinterName"), Module1::PrinterModel);
    Module1::PatientLookup.reset();
    event->accept();
    if (banner_) banner_->close();
    QCoreApplication::quit();
}
