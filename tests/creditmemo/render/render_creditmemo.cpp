// Renders the credit-memo window at work on the demo hospital's rows (an advise loaded, then
// lines picked from a posted receipt) and the posted-OR picker, to PNG files.
// Usage: render_creditmemo <output folder>

#include "common/ctlGrid.h"
#include "creditmemo/ReturnGrid.h"
#include "creditmemo/frmCreditMemo.h"
#include "creditmemo/frmPostedOR.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/RenderTool.h"

#include <QApplication>
#include <QCheckBox>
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

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
    return render::failed ? 1 : 0;
}
