// Renders the receipt inquiry, the receipt cancellation, the card-transaction and the receipt
// update windows as the cashier sees them at work on the demo hospital's rows, to PNG files,
// on whatever platform Qt runs (offscreen in CI).
// Usage: render_corrections <output folder>

#include "corrections/frmCardCancel.h"
#include "corrections/frmORDisplay.h"
#include "corrections/frmReceiptInquiry.h"
#include "corrections/frmReceiptUpdate.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>

namespace {

bool ok = true;

void Save(QWidget& window, const QDir& dir, const QString& name) {
    QApplication::processEvents();
    const QString path = dir.filePath(name);
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        ok = false;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

void Show(QWidget& window) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) std::fprintf(stderr, "the window did not become active\n");
}

void Leave(QLineEdit* box, const QString& typed) {
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_corrections <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    session::Session session;
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("demo"));
    db::embedded::CreateDatabase(folder, true);
    session.CurrentUser = std::make_shared<suite::clsCurrentUser>();
    session.CurrentUser->OpenConnection(db::EmbeddedConnectionString(folder), true);
    session.CurrentUser->SetIdentity(QStringLiteral("2001"), QStringLiteral("Jose R. Reyes"), QStringLiteral("AS"));
    session.Db = session.CurrentUser->SQLConnection();
    session.Db.SetDefaultDatabase(QStringLiteral("BILLING"));
    session.CollectionDate = QDate::currentDate();
    session.site.SiteCode = QStringLiteral("DEMO");
    ui::ScriptedBoxes boxes;

    {
        frmReceiptInquiry w;
        Show(w);
        w.chkPast->setChecked(true);
        w.txtSearch->setText(QStringLiteral("OR9"));
        w.cmdSearch_Click();
        w.lvwIssued->setCurrentItem(w.lvwIssued->topLevelItem(0));
        w.ShowReceiptDetails();
        Save(w, out, QStringLiteral("corrections-receipt-inquiry.png"));
    }
    {
        frmORDisplay w({});
        w.txtORNumber->setText(QStringLiteral("OR"));
        Show(w);
        Leave(w.txtORNumber, QStringLiteral("900003A"));
        w.txtReasonForORCancellation->setText(QStringLiteral("WRONG PAYOR NAME"));
        Save(w, out, QStringLiteral("corrections-or-cancellation.png"));
    }
    {
        frmCardCancel w({});
        Show(w);
        Leave(w.txtSearch, QStringLiteral("1"));
        w.txtReason->setText(QStringLiteral("CARD DECLINED AFTER APPROVAL"));
        Save(w, out, QStringLiteral("corrections-card-cancel.png"));
    }
    {
        frmReceiptUpdate w({});
        Show(w);
        Leave(w.txtRefNum, QStringLiteral("900003A"));
        w.txtNewBatch->setText(QStringLiteral("2"));
        w.txtRemarks->setText(QStringLiteral("REMITTED WITH THE SECOND BATCH"));
        Save(w, out, QStringLiteral("corrections-receipt-update.png"));
    }
    return ok ? 0 : 1;
}
