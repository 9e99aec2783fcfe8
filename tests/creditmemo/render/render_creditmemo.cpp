// Renders the credit-memo window at work on the demo hospital's rows (an advise loaded, then
// lines picked from a posted receipt), the posted-OR picker, the deposit credit-memo window
// (lines of an admitted patient's receipt, the patient picked) and the over-deposit refund
// window (admission 24005 with two doctors' fees), to PNG files.
// Usage: render_creditmemo <output folder>

#include "common/ctlGrid.h"
#include "creditmemo/ReturnGrid.h"
#include "corrections/frmRefund.h"
#include "creditmemo/frmCreditMemo.h"
#include "creditmemo/frmCreditMemoDeposit.h"
#include "creditmemo/frmPostedOR.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/RenderTool.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using render::Leave;
using render::Save;
using render::Show;

// The windows are built one after another, each in its own block, so one is destroyed before the
// next opens while the session and message boxes last throughout. Exit code 2 means no folder was
// given, 1 that a picture failed, 0 success.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Counted after QApplication is built, because it takes the options Qt knows, such as
    // -platform, out of argv; argv[1] is then the folder.
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_creditmemo <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    session::Session session;
    QTemporaryDir data;
    render::OpenDemoSession(session, data);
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
        // Stands in for the cashier: the lines are loaded first so that there is a row to make
        // current, and cmdSelect_Click turns that row into the picker's Result. No modal loop
        // runs, so nothing waits for a user.
        services.runPicker = [&](frmPostedOR& p) {
            p.LoadPostedLines();
            // Rows count from 0, so 3 is the fourth posted line.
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
        // Row 0 holds the headings. The browse click works on the current cell, so row and column
        // must be set before it.
        w.grdCreditMemo->setRow(1);
        w.grdCreditMemo->setCol(creditmemo::colItem);
        w.grdCreditMemo_BrowseClick();
        w.grdCreditMemo->setCol(creditmemo::colQtyRet);
        w.grdCreditMemo->SetText(1, creditmemo::colQtyRet, QStringLiteral("12.00"));
        // SetText alone leaves the quantity unchecked; this call runs the check a typed entry
        // gets. In the window's tests, 12.00 against 10 issued comes back as 10, with a message.
        w.grdCreditMemo_EntryCommitted();
        // Checked, the return is a refund voucher instead of a credit memo.
        w.chkPrint->setChecked(true);
        w.txtCollectorID->setText(QStringLiteral("1001"));
        w.SearchCollector();
        Save(w, out, QStringLiteral("creditmemo-or-lines.png"));
    }
    // The search components, which take an exact admission number or doctor's code at once.
    auto patients = std::make_shared<suite::PatientSearch>();
    patients->Initialize_Classes();
    patients->InitConnection = session.Db;
    // The session shares ownership of the search. Both searches must be in place before the
    // windows below look up admission 24005 and the doctors' codes.
    session.PatientLookup = patients;
    auto codes = std::make_shared<suite::CodeSearch>();
    codes->SearchMode = true;
    codes->Initialize_Classes();
    codes->Connection = session.Db;
    session.CodeLookup = codes;
    {
        frmCreditMemo::Services services;
        services.runPicker = [&](frmPostedOR& p) {
            p.LoadPostedLines();
            p.flexORDetails->setCurrentCell(0, 1);
            p.cmdSelect_Click();
        };
        frmCreditMemoDeposit w(services);
        w.fraHeader->setTitle(QStringLiteral("Header"));
        w.txtORNumber->setReadOnly(false);
        Show(w);
        Leave(w.txtORNumber, QStringLiteral("OR900541A"));
        Leave(w.txtIDNum, QStringLiteral("24005"));
        w.grdCreditMemo->setRow(1);
        w.grdCreditMemo->setCol(creditmemo::colItem);
        w.grdCreditMemo_BrowseClick();
        w.grdCreditMemo->setCol(creditmemo::colQtyRet);
        w.grdCreditMemo->SetText(1, creditmemo::colQtyRet, QStringLiteral("4.00"));
        w.grdCreditMemo_EntryCommitted();
        Save(w, out, QStringLiteral("creditmemo-deposit.png"));
    }
    {
        session.CashierName = QStringLiteral("REYES, JOSE R.");
        session.ShiftName = QStringLiteral("6:00 AM - 2:00 PM");
        session.BatchNo = QStringLiteral("1");
        frmRefund w;
        Show(w);
        Leave(w.txtRefNum, QStringLiteral("900547A"));
        // A key press goes through the combo's own handling, as a cashier's would, where setting
        // an index would bypass it.
        QTest::keyClick(w.cboPaymentCode, Qt::Key_I);
        Leave(w.txtIDNum, QStringLiteral("24005"));
        Leave(w.txtGrossAmount, QStringLiteral("1,000.00"));
        // Code and fee pair up by index: D001 gets 300 and D003 gets 200, together 500 of the
        // 1,000.00 gross.
        Leave(w.txtItemCode[0], QStringLiteral("D001"));
        Leave(w.txtPFAmount[0], QStringLiteral("300"));
        Leave(w.txtItemCode[1], QStringLiteral("D003"));
        Leave(w.txtPFAmount[1], QStringLiteral("200"));
        w.txtItemCode[2]->setFocus();
        Save(w, out, QStringLiteral("over-deposit-refund.png"));
    }
    // Checked once at the end, so a failed picture does not keep the later ones from being tried.
    return render::failed ? 1 : 0;
}
