// Renders the receipt inquiry, the receipt cancellation, the card-transaction, the receipt
// update and the TR posting windows as the cashier sees them at work on the demo hospital's rows, to PNG files,
// on whatever platform Qt runs (offscreen in CI).
// Usage: render_corrections <output folder>

#include "corrections/frmCardCancel.h"
#include "corrections/frmORDisplay.h"
#include "corrections/frmReceiptInquiry.h"
#include "corrections/frmReceiptUpdate.h"
#include "corrections/frmTRPosting.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/RenderTool.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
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
        std::fprintf(stderr, "usage: render_corrections <output folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    session::Session session;
    QTemporaryDir data;
    render::OpenDemoSession(session, data);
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
    {
        session.NextORNumber = 1;  // the demo cashier's series: OR000001A next
        session.ORSuffix = QStringLiteral("A");
        frmTRPosting w;
        Show(w);
        Leave(w.txtPRNumber, QStringLiteral("0000101"));
        Save(w, out, QStringLiteral("corrections-tr-posting.png"));
    }
    return render::failed ? 1 : 0;
}
