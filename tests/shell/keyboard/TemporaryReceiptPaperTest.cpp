// A temporary receipt's paper, printed right after its save and printed again by the reprint
// window, both reached by keys: one receipt prints one way.

#include "CashierDeskTest.h"
#include "support/AccessKeys.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"

#include "entry/pr/frmTemporaryReceipt.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/MsgBox.h"
#include "receipts/printing/frmReceiptEntry.h"
#include "reports/viewers/frmReportViewervbModal.h"
#include "session/Session.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

class TemporaryReceiptPaperByKeys : public CashierDeskTest {
protected:

    static QString FocusNow() {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("(none)");
    }
    // The field with the focus must be `at`: `typed` typed over its text, then the key.
    static void Press(QWidget& window, const char* at, const char* typed, Qt::Key key,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_EQ(FocusNow(), QLatin1String(at));
        QWidget* f = QApplication::focusWidget();
        if (*typed) {
            if (auto* box = qobject_cast<QLineEdit*>(f)) box->selectAll();
            QTest::keyClicks(f, QString::fromLatin1(typed));
        }
        QTest::keyClick(f, key, modifiers);
        support::LetAccessKeyClicksFinish();
        if (window.isVisible() && (!QApplication::focusWidget() || QApplication::focusWidget()->window() != &window)) {
            QApplication::setActiveWindow(&window);
            (void)QTest::qWaitForWindowActive(&window);
        }
    }
    static void ShowActive(QWidget& window) {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();
    }
    // The part of a paper from `from` up to `to`; the whole paper when either is missing.
    static QString Part(const QString& flat, const QString& from, const QString& to) {
        const qsizetype begin = flat.indexOf(from);
        const qsizetype end = begin < 0 ? -1 : flat.indexOf(to, begin);
        return begin < 0 || end < 0 ? flat : flat.mid(begin, end - begin).trimmed();
    }
    // What a paper says above its lines: from "Received from:" to the lines' heading.
    static QString Head(const QString& flat) {
        return Part(flat, QStringLiteral("Received from:"), QStringLiteral("REFERENCE"));
    }
    // Its lines under their heading, up to their total.
    static QString Lines(const QString& flat) { return Part(flat, QStringLiteral("REFERENCE"), QStringLiteral("TOTAL")); }
    // Every text of a paper from the top of its page to its lines' total, the total's figure
    // included; the whole paper when it shows no total.
    static QString UpToTotal(const QString& flat) {
        const qsizetype total = flat.indexOf(QStringLiteral(" TOTAL "));
        if (total < 0) return flat;
        const qsizetype figure = total + 7;
        const qsizetype end = flat.indexOf(QLatin1Char(' '), figure);
        return (end < 0 ? flat : flat.left(end)).trimmed();
    }

};

// PR0000001A keyed as the cashier keys it: DELA CRUZ, JUAN typed as the payor, assessment
// AS0000001 (SANTOS, ANA L.'s visit 000102B, room OPD-1; the payee changed to her), Next, the
// tender by Enter, Save; its paper is viewed. Then the reprint window: PR0000001A typed, Tab,
// Alt+V. Both papers say the same of the patient and of what the receipt pays: address
// 45 Rizal Avenue, POBLACION, LIPA CITY, hospital number 000102, room OPD-1, in payment of
// AS0000001. (The save's paper showed no address nor hospital number; the reprint's no "In
// payment of".) Their lines have the same columns, reference, particulars and amount: the
// slip's one line of 1,250.50. (The save's paper had a QTY column, "1" on the line, which the
// reprint left blank: the saved lines keep no quantity.) Above all that, both say the day the
// receipt was collected under, without a time (the reprint said the time of its save as well):
// the two papers read the same from the top of the page to the lines' total.
TEST_F(TemporaryReceiptPaperByKeys, TheSavedPaperAndItsReprintSayTheSame) {
    ui::ScriptedBoxes boxes;
    for (int i = 0; i < 4; ++i) boxes.answer(ui::vbYes);
    ModalDriver dialogs;
    QStringList papers;
    for (int i = 0; i < 2; ++i)
        dialogs.On(QStringLiteral("frmReportViewervbModal"), [this, &papers](QWidget* d) {
            auto* viewer = static_cast<frmReportViewervbModal*>(d);
            const QString pdf = scratch_.path() + QStringLiteral("/paper%1.pdf").arg(papers.size());
            viewer->Document()->ExportTo(pdf, 0);
            papers << FlatPdfText(pdf);
        });

    auto pr = std::make_unique<frmTemporaryReceipt>();
    pr->resize(1100, 700);
    ShowActive(*pr);
    Press(*pr, "cboPaymentCode", "", Qt::Key_Return);
    Press(*pr, "txtPatientName", "DELA CRUZ, JUAN", Qt::Key_Return);
    Press(*pr, "txtChargeSlip", "AS0000001", Qt::Key_Return);
    Press(*pr, "txtParticulars", "", Qt::Key_Return);
    Press(*pr, "cboClass", "", Qt::Key_Return);
    Press(*pr, "cmdNext", "", Qt::Key_Return);
    Press(*pr, "txtChargeSlip", "", Qt::Key_Return);
    Press(*pr, "txtCashAmount", "", Qt::Key_Return);
    Press(*pr, "txtCashTendered", "", Qt::Key_Return);
    Press(*pr, "cmdSave", "", Qt::Key_Return);
    ASSERT_EQ(papers.size(), 1) << boxes.prompts().join('\n').toStdString();
    pr.reset();

    auto reprint = std::make_unique<frmReceiptEntry>();
    ShowActive(*reprint);
    ASSERT_EQ(FocusNow(), "txtReceipt");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    Press(*reprint, "txtReceipt", "PR0000001A", Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    ASSERT_EQ(papers.size(), 2) << boxes.prompts().join('\n').toStdString();

    // The whole paper, top to total, word for word: a reprint carries no mark of its own on this
    // document.
    const QString whole = UpToTotal(papers[0]);
    EXPECT_EQ(UpToTotal(papers[1]), whole);
    const QString heading = QStringLiteral("DROVANEL GENERAL HOSPITAL 145 Mabini Street, Barangay San Roque, Lipa City "
                                           "TEMPORARY RECEIPT Provisional Receipt Date: ") +
                            demo_.Day().toString(QStringLiteral("M/d/yyyy")) + QStringLiteral(" No. PR0000001A ");
    EXPECT_TRUE(whole.startsWith(heading)) << whole.toStdString();
    EXPECT_TRUE(whole.endsWith(QLatin1String("TOTAL 1,250.50"))) << whole.toStdString();

    const QString saved = Head(papers[0]);
    EXPECT_EQ(Head(papers[1]), saved);
    for (const char* said : {"Address: 45 Rizal Avenue, POBLACION, LIPA CITY", "Hospital No.: 000102", "Room: OPD-1",
                             "In payment of: AS0000001"})
        EXPECT_TRUE(saved.contains(QLatin1String(said))) << said << " in: " << saved.toStdString();
    // A CASH TRANS names no payor after what it pays (the out-patient's kind, O, is no payment
    // code): the paper said "AS0000001 of SANTOS, ANA L.".
    EXPECT_FALSE(saved.contains(QLatin1String("AS0000001 of"))) << saved.toStdString();

    const QString lines = QStringLiteral("REFERENCE PARTICULARS AMOUNT AS0000001 AS0000001 COMPLETE BLOOD COUNT 1,250.50");
    EXPECT_EQ(Lines(papers[0]), lines);
    EXPECT_EQ(Lines(papers[1]), lines);
}

}  // namespace
