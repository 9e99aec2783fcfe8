// Renders the credit-memo window at work on the demo hospital's rows (an advise loaded, then
// lines picked from a posted receipt) and the posted-OR picker, to PNG files.
// Usage: render_creditmemo <output folder>

#include "common/ctlGrid.h"
#include "creditmemo/ReturnGrid.h"
#include "creditmemo/frmCreditMemo.h"
#include "creditmemo/frmPostedOR.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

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
        std::fprintf(stderr, "usage: render_creditmemo <output folder>\n");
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
        frmCreditMemo w({});
        w.txtORNumber->setReadOnly(false);
        Show(w);
        Leave(w.txtORNumber, QStringLiteral("PH0000462"));
        w.txtCollectorID->setText(QStringLiteral("1001"));
        w.SearchCollector();
        Save(w, out, QStringLiteral("creditmemo-advise.png"));
    }
    {
        frmCreditMemo::Services services;
        services.runPicker = [&](frmPostedOR& p) {
            p.LoadPostedLines();
            p.flexORDetails->setCurrentCell(3, 1);
            Show(p);
            Save(p, out, QStringLiteral("creditmemo-posted-or-picker.png"));
            p.cmdSelect_Click();
        };
        frmCreditMemo w(services);
        w.txtORNumber->setReadOnly(false);
        Show(w);
        w.optOR->setChecked(true);
        Leave(w.txtORNumber, QStringLiteral("OR900461A"));
        w.grdCreditMemo->setRow(1);
        w.grdCreditMemo->setCol(creditmemo::colItem);
        w.grdCreditMemo_BrowseClick();
        w.grdCreditMemo->setCol(creditmemo::colQtyRet);
        w.grdCreditMemo->SetText(1, creditmemo::colQtyRet, QStringLiteral("12.00"));
        w.grdCreditMemo_EntryCommitted();
        w.chkPrint->setChecked(true);
        w.txtCollectorID->setText(QStringLiteral("1001"));
        w.SearchCollector();
        Save(w, out, QStringLiteral("creditmemo-or-lines.png"));
    }
    return ok ? 0 : 1;
}
