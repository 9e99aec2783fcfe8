// Renders the refund of single items (a receipt's walk-in item picked, the next row's item
// editor open) and the adjustment of single lines (a receipt's lines, one tagged) as the
// cashier sees them on the demo hospital's rows, to PNG files, on whatever platform Qt runs.
// Usage: render_refunds <output folder>

#include "common/frmReceiptDetails.h"
#include "corrections/frmORDetailedCancellation.h"
#include "corrections/frmReceiptAdjustment.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/ModalDriver.h"
#include "support/RenderTool.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>

using render::Leave;
using render::Save;
using render::Show;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_refunds <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    session::Session session;
    QTemporaryDir data;
    render::OpenDemoSession(session, data);
    // The demo receipts to refund and adjust are the demo cashier's own.
    session.CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Ana L. Santos"), QStringLiteral("AS"));
    ui::ScriptedBoxes boxes;
    ModalDriver driver;

    {
        frmReceiptAdjustment w;
        Show(w);
        Leave(w.txtRefNum, QStringLiteral("OR900007A"));
        driver.On(QStringLiteral("frmReceiptDetails"), [&out](QWidget* d) {
            auto* list = static_cast<frmReceiptDetails*>(d);
            Save(*list, out, QStringLiteral("corrections-receipt-items.png"));
            list->grdDispWindow->setCurrentIndex(list->grdDispWindow->model()->index(0, 1));
            list->cmdSelect->click();
        });
        w.flexDetails->setFocus();
        w.ShowCellEditor();
        QTest::keyClick(w.txtEntry, Qt::Key_F1);
        Show(w);
        w.ShowCellEditor();
        Save(w, out, QStringLiteral("corrections-item-refund.png"));
    }
    {
        frmORDetailedCancellation w(QStringLiteral("2001"));
        Show(w);
        Leave(w.txtORNumber, QStringLiteral("OR900008A"));
        if (w.grdDetails->topLevelItemCount() > 1) w.grdDetails->topLevelItem(1)->setCheckState(0, Qt::Checked);
        Save(w, out, QStringLiteral("corrections-item-adjustment.png"));
    }
    if (!boxes.shown().empty()) {
        for (const QString& p : boxes.prompts()) std::fprintf(stderr, "box: %s\n", qPrintable(p));
        return 1;
    }
    return render::failed ? 1 : 0;
}
