// Renders the four side dialogs of the entry windows, each as the cashier sees it at work on
// the demo hospital's rows, to PNG files, on whatever platform Qt runs (offscreen in CI).
// Usage: render_side_dialogs <output folder>

#include "common/ctlGrid.h"
#include "entry/dialogs/frmCompanyViewing.h"
#include "entry/dialogs/frmDiscount.h"
#include "entry/dialogs/frmPatientsAccount.h"
#include "entry/dialogs/frmPriceInquiry.h"
#include "entry/dialogs/frmReceiptsInfo.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Cleared by Save when a picture cannot be written and turned into the exit code by main, so one
// failure does not stop the remaining pictures.
bool ok = true;

void Save(QWidget& window, const QDir& dir, const QString& name) {
    // Lets pending layout and paint events run first, so that the picture shows the dialog's
    // current state.
    QApplication::processEvents();
    const QString path = dir.filePath(name);
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ok = false;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

// Builds the demo database in the folder and logs the cashier in. The order matters: the user
// component opens its connection first, the session then takes that one as its own, and the two
// search components are given it last, so the dialogs and their look-ups work on the same data.
void OpenDemo(const QString& folder) {
    db::embedded::CreateDatabase(folder, true);
    session::Current().CurrentUser = std::make_shared<suite::clsCurrentUser>();
    session::Current().CurrentUser->OpenConnection(db::EmbeddedConnectionString(folder), true);
    session::Current().CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Maria S. Dela Cruz"), QStringLiteral("A"));
    session::Current().Db = session::Current().CurrentUser->SQLConnection();
    session::Current().HospitalName = QStringLiteral("Drovanel General Hospital");
    session::Current().site.SiteCode = QStringLiteral("DEMO");
    auto codes = std::make_shared<suite::CodeSearch>();
    codes->CompanyName = session::Current().HospitalName;
    codes->SearchMode = true;
    codes->Initialize_Classes();
    codes->Connection = session::Current().Db;
    session::Current().CodeLookup = codes;
    auto patients = std::make_shared<suite::PatientSearch>();
    patients->Hospital = session::Current().HospitalName;
    patients->Initialize_Classes();
    patients->InitConnection = session::Current().Db;
    session::Current().PatientLookup = patients;
}

}  // namespace

// Takes the dialogs one after another, each in a block that queues a step and then shows the
// dialog. The exit code is 0 when the pictures were written, 1 when one could not be, and 2 when
// no folder was given.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_side_dialogs <output folder>\n");
        return 2;
    }
    // QDir does not create the folder: if it is missing, saving fails and the program ends with 1.
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Made before OpenDemo, which fills in the current session.
    session::Session session;
    // The demo data lives in a temporary folder that is removed when main ends.
    QTemporaryDir data;
    OpenDemo(data.filePath(QStringLiteral("demo")));
    ModalDriver windows;
    ui::ScriptedBoxes boxes;

    {
        frmDiscount& d = frmDiscount::Instance();
        d.IDNum = QStringLiteral("000102B");
        d.PxName = QStringLiteral("SANTOS, ANA L.");
        // Queued before Show, which waits until the dialog closes; reject closes it without
        // pressing SAVE, so the amount on file stays as it was.
        windows.then([&](QDialog& w) {
            Save(w, out, QStringLiteral("side-dialog-discount.png"));
            w.reject();
        });
        d.Show();
    }
    {
        windows.then([&](QDialog& w) {
            auto& d = static_cast<frmPriceInquiry&>(w);
            // The department comes first, since the exam code is looked up within it.
            QTest::keyClicks(d.txtTransCode, QStringLiteral("XR"));
            QTest::keyClick(d.txtTransCode, Qt::Key_Return);
            QTest::keyClicks(d.txtItemCode, QStringLiteral("CXR-PAL"));
            QTest::keyClick(d.txtItemCode, Qt::Key_Return);
            Save(w, out, QStringLiteral("side-dialog-price-inquiry.png"));
            w.reject();
        });
        frmPriceInquiry::Instance().Show();
    }
    {
        windows.then([&](QDialog& w) {
            // Brings the window to the size its layout asks for before the picture is taken.
            w.resize(w.sizeHint());
            Save(w, out, QStringLiteral("side-dialog-company-viewing.png"));
            w.reject();
        });
        frmCompanyViewing::Instance().Show();
    }
    {
        frmPatientsAccount& d = frmPatientsAccount::Instance();
        d.AdmissionNum = QStringLiteral("24003");
        windows.then([&](QDialog& w) {
            static_cast<frmPatientsAccount&>(w).grdCompanyAccount->setRow(2);
            Save(w, out, QStringLiteral("side-dialog-patients-account.png"));
            w.reject();
        });
        d.Show();
    }
    {
        frmReceiptsInfo& d = frmReceiptsInfo::Instance();
        d.Hospnum = QStringLiteral("000101");
        d.DiscountType = QStringLiteral("CF");
        windows.then([&](QDialog& w) {
            auto& r = static_cast<frmReceiptsInfo&>(w);
            // Two Returns move the focus on to the ID box, which is still empty in the picture;
            // accepting in this state would be refused, as the type is CF and the site DEMO.
            QTest::keyClicks(r.txtTIN, QStringLiteral("123-456-789-000"));
            QTest::keyClick(r.txtTIN, Qt::Key_Return);
            QTest::keyClicks(r.txtBusiness, QStringLiteral("Retired teacher"));
            QTest::keyClick(r.txtBusiness, Qt::Key_Return);
            Save(w, out, QStringLiteral("side-dialog-receipts-info.png"));
            w.reject();
        });
        d.Show();
    }
    return ok ? 0 : 1;
}
