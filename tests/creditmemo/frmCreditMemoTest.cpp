// The credit-memo window driven as a cashier would: the number check's refusals, the advise
// loaded whole, lines picked from a posted receipt with the picker, quantities checked and the
// amounts following them, the collector's shift, the press refused or posted, the success
// after the commit and the document previewed from the demo site's documents.

#include "CreditMemoWindowFixture.h"

#include "common/ctlGrid.h"
#include "platform/db/Recordset.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"
#include "reports/commands/ReportRequest.h"
#include "platform/ui/ModalDialog.h"
#include "support/AccessKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace creditmemo;
using creditmemo::CreditMemoProcessing;

namespace {

TEST_F(CreditMemoWindowTest, OpensInCreditAdviseModeWithItsGridAndShifts) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Credit Memo"));
    EXPECT_TRUE(window->optCreditAdvise->isChecked());
    EXPECT_EQ(window->lblLabel[1]->text(), QStringLiteral("Credit Advise No."));
    // The 35 columns of a return line and, hidden, what is left of its item.
    EXPECT_EQ(window->grdCreditMemo->Cols(), 38);
    EXPECT_EQ(window->grdCreditMemo->Rows(), 2);
    EXPECT_EQ(Cell(0, 7), QStringLiteral("QTY. RET."));
    EXPECT_EQ(window->ShiftNumbers, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(window->cmbShift->currentIndex(), -1);
    window->optOR->setChecked(true);
    EXPECT_EQ(window->lblLabel[1]->text(), QStringLiteral("OR Number"));
    // The collector brings his current shift: the one his terminal was started on (the demo
    // cashier's shift 1), whatever the hour; it used to be the shift of the clock.
    Collector();
    EXPECT_EQ(window->txtCollectorName->text().isEmpty(), false);
    EXPECT_EQ(window->cmbShift->currentText(), QStringLiteral("6:00 AM - 2:00 PM"));
    session::Current().Db.Execute(
        QStringLiteral("update billing..tbCashReceiptTerminal set Shift = '2' where TerminalID = '1001'"));
    Collector();
    EXPECT_EQ(window->cmbShift->currentText(), QStringLiteral("2:00 PM - 10:00 PM"));
}

// The posted lines' picker left by Esc or by its close box takes no line: CEFU500 picked (10 of
// it, 420.00) and 3 of it confirmed to return (126.00), the picker opened again on the row and
// left: the row still returns 3 for 126.00 (it took the last pick again, 10 and 420.00, and
// Process All would have returned everything).
TEST_F(CreditMemoWindowTest, ThePickerLeftWithoutAChoiceLeavesTheRow) {
    window->optOR->setChecked(true);
    TypeAndEnter(QStringLiteral("OR900461A"));
    Pick(1, QStringLiteral("CEFU500"));
    ASSERT_EQ(Cell(1, colQtyRet), QStringLiteral("10"));
    Confirm(1, QStringLiteral("3"));
    ASSERT_EQ(Cell(1, colQtyRet), QStringLiteral("3"));
    ASSERT_EQ(Cell(1, colAmount), QStringLiteral("126.00"));
    for (const bool byEsc : {true, false}) {
        SCOPED_TRACE(byEsc ? "Esc" : "the close box");
        runPicker = [byEsc](frmPostedOR& p) {
            QTimer::singleShot(0, &p, [&p, byEsc] {
                if (byEsc) QTest::keyClick(&p, Qt::Key_Escape);
                else p.close();
            });
            ui::ExecModal(p);
        };
        window->grdCreditMemo->setRow(1);
        window->grdCreditMemo->setCol(colItem);
        window->grdCreditMemo_BrowseClick();
        EXPECT_EQ(Cell(1, colItem), QStringLiteral("CEFU500"));
        EXPECT_EQ(Cell(1, colQtyRet), QStringLiteral("3"));
        EXPECT_EQ(Cell(1, colAmount), QStringLiteral("126.00"));
    }
}

// The grid as the cashier types in it: a blank item cell confirmed with Enter opens the
// picker, a blank row left behind does not open it again; a quantity still in the editor
// when "Process All" is pressed by its access key is checked and posted.
TEST_F(CreditMemoWindowTest, TheEditorIsFinishedBeforeProcessAllAndABlankRowOpensNoPicker) {
    window->optOR->setChecked(true);
    TypeAndEnter(QStringLiteral("OR900461A"));
    Pick(1, QStringLiteral("CEFU500"));
    Pick(2, QStringLiteral("PARA500"));
    Collector();
    window->chkPrint->setChecked(true);  // a refund voucher
    pickerRuns = 0;

    ctlGrid* grid = window->grdCreditMemo;
    grid->setRows(4);
    grid->setRow(3);
    grid->setCol(colItem);
    grid->ShowEntry();
    ASSERT_EQ(QApplication::focusWidget(), grid->txtEntry());
    QTest::keyClick(grid->txtEntry(), Qt::Key_Return);
    EXPECT_EQ(pickerRuns, 1);  // asked for by Enter
    grid->setRow(3);
    grid->setCol(colItem);
    grid->ShowEntry();
    window->txtCollectorID->setFocus();  // left for another field: no picker
    QApplication::processEvents();
    EXPECT_EQ(pickerRuns, 1);

    // 4 of the 10 CEFU500 typed and not confirmed: Alt+P posts 4 (168.00) with the 20 PARA500
    // (100.00), 268.00 in all; the editor's text used to be left out (420.00 + 100.00).
    grid->setRow(1);
    grid->setCol(colQtyRet);
    grid->ShowEntry();
    ASSERT_EQ(QApplication::focusWidget(), grid->txtEntry());
    grid->txtEntry()->selectAll();
    QTest::keyClicks(grid->txtEntry(), QStringLiteral("4"));
    boxes.clear();
    boxes.answer(ui::vbYes);
    QTest::keyClick(grid->txtEntry(), Qt::Key_P, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    EXPECT_EQ(pickerRuns, 1);
    ASSERT_FALSE(window->Document().isEmpty()) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashRefundVoucher where RVNumber = '") +
                     window->Document() + QStringLiteral("'")),
              QStringLiteral("268"));
}

// Escape while a quantity is typed into a return cell ends that cell's edit: the typed 4 is
// dropped, the cell keeps its quantity and the window its entry (Escape closed the whole
// window and the entry was lost). Escape outside a cell still closes the window.
TEST_F(CreditMemoWindowTest, EscapeInAReturnCellEndsTheEditNotTheWindow) {
    window->optOR->setChecked(true);
    TypeAndEnter(QStringLiteral("OR900461A"));
    Pick(1, QStringLiteral("CEFU500"));
    const QString before = Cell(1, colQtyRet);
    ctlGrid* grid = window->grdCreditMemo;
    grid->setRow(1);
    grid->setCol(colQtyRet);
    grid->ShowEntry();
    ASSERT_EQ(QApplication::focusWidget(), grid->txtEntry());
    grid->txtEntry()->selectAll();
    QTest::keyClicks(grid->txtEntry(), QStringLiteral("4"));
    QTest::keyClick(grid->txtEntry(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->result(), 0);
    EXPECT_FALSE(grid->txtEntry()->isVisible());
    EXPECT_EQ(Cell(1, colQtyRet), before);
    EXPECT_EQ(Cell(1, colItem).trimmed().isEmpty(), false);

    window->txtCollectorID->setFocus();
    QTest::keyClick(window->txtCollectorID, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(CreditMemoWindowTest, TheNumberCheckRefusesWithItsMessages) {
    struct Case {
        bool receipt;
        const char* typed;
        const char* message;
        const char* title;
    };
    const Case cases[] = {
        {true, "OR777777A", "Receipt OR777777A is not on file.", ""},
        {true, "or900002a", "OR900002A is already cancelled.", "Credit Memo"},
        {false, "PH0000464", "PH0000464 is already Posted.", "Credit Memo"},
        // In credit-advise mode the message names what the mode looks for, and a receipt's
        // number is told where it belongs.
        {false, "PH7777777", "Credit Advise No. PH7777777 is not on file.", ""},
        {false, "OR900461A",
         "Credit Advise No. OR900461A is not on file.\nOR900461A is a receipt: choose \"OR Number\" to take back its items.",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        (c.receipt ? window->optOR : window->optCreditAdvise)->setChecked(true);
        boxes.clear();
        TypeAndEnter(QString::fromLatin1(c.typed));
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].prompt, QString::fromLatin1(c.message));
        EXPECT_EQ(boxes.shown()[0].title, *c.title ? QString::fromLatin1(c.title) : ui::AppTitle());
        EXPECT_TRUE(window->txtORNumber->hasFocus());
        EXPECT_TRUE(window->txtReceivedFrom->text().isEmpty());
    }
}

TEST_F(CreditMemoWindowTest, AnAdviseLoadsAllItsLinesAndIsPostedAsACreditMemo) {
    TypeAndEnter(QStringLiteral("  ph0000462 "));
    EXPECT_EQ(window->txtORNumber->text(), QStringLiteral("PH0000462"));
    EXPECT_EQ(window->txtReceivedFrom->text(), QStringLiteral("REYES, MARIO"));
    ASSERT_EQ(window->grdCreditMemo->Rows(), 3);
    EXPECT_EQ(Cell(1, 4), QStringLiteral("CEFU500"));
    EXPECT_EQ(Cell(1, 7), QStringLiteral("4"));
    EXPECT_EQ(Cell(1, 10), QStringLiteral("168.00"));
    EXPECT_EQ(Cell(2, 4), QStringLiteral("PARA500"));
    EXPECT_EQ(Cell(2, 10), QStringLiteral("50.00"));

    // Without a collector the press is refused; with one it asks, then posts after Yes.
    window->cmdCancel[0]->click();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Please select the cashier on-duty.")});
    Collector();
    boxes.clear();
    boxes.answer(ui::vbNo);
    window->cmdCancel[0]->click();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Are you sure you want to process the Credit Memo Advise?")});
    EXPECT_EQ(Scalar(QStringLiteral("select CMNumber from billing..tbAssessmentNum")), QStringLiteral("871"));
    boxes.clear();
    boxes.answer(ui::vbYes);
    window->cmdCancel[0]->click();
    EXPECT_EQ(boxes.prompts(), (QStringList{QStringLiteral("Are you sure you want to process the Credit Memo Advise?"),
                                            QStringLiteral("Credit Memo Advise has been processed.")}));
    EXPECT_EQ(window->Document(), QStringLiteral("CM871"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].File, QStringLiteral("CreditMemo.rpt"));
    EXPECT_EQ(shown[0].Values.size(), 5u);
    EXPECT_EQ(shown[0].Values[0].toText(), QStringLiteral("CM871"));
    EXPECT_EQ(shown[0].Values[1].toNumber(), 1);
    EXPECT_EQ(Column(QStringLiteral("select RecordStatus from billing..tbCashCreditAdvise where AdviseNo = 'PH0000462'")),
              QStringLiteral("P,P"));

    // The credit memo document, rendered with the values the window gave it.
    const QString text = Render(QStringLiteral("CreditMemo.rpt"), shown[0].Values);
    EXPECT_FALSE(LineWith(text, {QStringLiteral("CEFU500"), QStringLiteral("168.00")}).isEmpty()) << text.toStdString();
    EXPECT_FALSE(LineWith(text, {QStringLiteral("TOTAL"), QStringLiteral("218.00")}).isEmpty()) << text.toStdString();

    // The advise is then refused as posted.
    window = std::make_unique<frmCreditMemo>(frmCreditMemo::Services{});
    window->txtORNumber->setReadOnly(false);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    boxes.clear();
    TypeAndEnter(QStringLiteral("PH0000462"));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("PH0000462 is already Posted.")});
}

TEST_F(CreditMemoWindowTest, LinesPickedFromAReceiptAreCheckedAndPostedAsARefundVoucher) {
    window->optOR->setChecked(true);
    TypeAndEnter(QStringLiteral("OR900461A"));
    EXPECT_EQ(window->txtReceivedFrom->text(), QStringLiteral("SANTOS, ANA L."));
    Pick(1, QStringLiteral("CEFU500"));
    EXPECT_EQ(pickerRows, 5);
    EXPECT_EQ(pickerTotal, QStringLiteral(" 1,218.00"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("OR900461A"));
    EXPECT_EQ(Cell(1, 6), QStringLiteral("10"));
    EXPECT_EQ(Cell(1, 10), QStringLiteral("420.00"));
    // Picking it again in another row is refused; closing the picker changes nothing.
    Pick(2, QStringLiteral("CEFU500"));
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("The same medicine was already requested")});
    EXPECT_TRUE(Cell(2, 4).isEmpty());
    boxes.clear();
    Pick(2, QString());
    EXPECT_TRUE(boxes.prompts().isEmpty());
    Pick(2, QStringLiteral("PARA500"));

    // Too many is corrected down, and the amounts follow the corrected quantity.
    Confirm(1, QStringLiteral("12.00"));
    EXPECT_EQ(boxes.prompts().value(0).left(36), QStringLiteral("INVALID ENTRY. THERE ARE 0 PREVIOUSL"));
    EXPECT_EQ(Cell(1, 7), QStringLiteral("10"));
    EXPECT_EQ(Cell(1, 10), QStringLiteral("420.00"));
    Confirm(1, QStringLiteral("4.00"));
    EXPECT_EQ(Cell(1, 8), QStringLiteral("168.00"));
    EXPECT_EQ(Cell(1, 10), QStringLiteral("168.00"));
    // A quantity typed over a line's range is refused after the grid.
    window->grdCreditMemo->SetText(2, colQtyRet, QStringLiteral("21.00"));

    window->chkPrint->setChecked(true);
    Collector();
    boxes.clear();
    window->cmdCancel[0]->click();
    EXPECT_EQ(boxes.prompts().value(0),
              QStringLiteral("INVALID ENTRY. THE QUANTITY TO RETURN OF PARA500 MUST BE A WHOLE NUMBER FROM 1 UP TO THE "
                             "QUANTITY ISSUED."));
    Confirm(2, QStringLiteral("20.00"));
    // No "S" right: refused for a receipt.
    rights = QStringLiteral("A");
    boxes.clear();
    window->cmdCancel[0]->click();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Sorry you are not authorized to process Credit Memo Advise!")});
    rights = QStringLiteral("AS");
    boxes.clear();
    boxes.answer(ui::vbYes);
    window->cmdCancel[0]->click();
    ASSERT_EQ(window->Document(), QStringLiteral("RV1523")) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].File, QStringLiteral("RefundVoucher.rpt"));
    EXPECT_EQ(shown[0].Title, QStringLiteral("Refund Voucher"));
    EXPECT_EQ(shown[0].Values[1].toNumber(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashRefundVoucher where RVNumber = 'RV1523'")),
              QStringLiteral("268"));
    // The voucher previewed: its lines and total read back from the PDF agree with the rows.
    const QString text = Render(QStringLiteral("RefundVoucher.rpt"), shown[0].Values);
    EXPECT_FALSE(LineWith(text, {QStringLiteral("RV1523")}).isEmpty()) << text.toStdString();
    EXPECT_FALSE(LineWith(text, {QStringLiteral("CEFU500"), QStringLiteral("4"), QStringLiteral("168.00")}).isEmpty())
        << text.toStdString();
    EXPECT_FALSE(LineWith(text, {QStringLiteral("PARA500"), QStringLiteral("20"), QStringLiteral("100.00")}).isEmpty())
        << text.toStdString();
    const std::vector<double> total = Amounts(LineWith(text, {QStringLiteral("TOTAL")}));
    ASSERT_FALSE(total.empty()) << text.toStdString();
    EXPECT_DOUBLE_EQ(total.back(), Scalar(QStringLiteral("select Amount from billing..tbCashRefundVoucher where "
                                                         "RVNumber = 'RV1523'")).toDouble());
}

TEST_F(CreditMemoWindowTest, ProcessIndividuallyPostsTheHighlightedLineOnlyAndChecksTheCancelledReceipt) {
    window->optOR->setChecked(true);
    TypeAndEnter(QStringLiteral("OR900461A"));
    Pick(1, QStringLiteral("CEFU500"));
    Pick(2, QStringLiteral("LOSA50"));
    Collector();
    window->grdCreditMemo->setRow(2);
    QString seenAtMessage;
    boxes.onShow([&](const ui::ShownBox& b) {
        if (b.prompt == CreditMemoProcessing::DoneMessage())
            seenAtMessage = Scalar(QStringLiteral("select count(*) from billing..tbCashReversal where DocNumber = 'CM871'"));
    });
    boxes.answer(ui::vbYes);
    window->cmdProcessInv->click();
    ASSERT_EQ(window->Document(), QStringLiteral("CM871")) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Column(QStringLiteral("select ItemID from billing..tbCashReversal where DocNumber = 'CM871'")),
              QStringLiteral("LOSA50"));
    // The success came after the commit: another connection saw the line when it showed.
    EXPECT_EQ(boxes.prompts().last(), QStringLiteral("Credit Memo Advise has been processed."));
    EXPECT_EQ(seenAtMessage, QStringLiteral("1"));
}

// OR900104A (the day before the demo's day) took D002's 700.00 fee for 000103B (tax 15 %:
// 105.00); OR900105A that day took D005's 1,200.00 (tax 120.00). The fee line returned on a
// refund voucher leaves the Doctors Report Summary; a fee whose voucher was released is not
// returned.
TEST_F(CreditMemoWindowTest, AFeeLineReturnedLeavesTheDoctorsListsUnlessItIsPaidToTheDoctor) {
    const QString yesterday = DemoDay().addDays(-1).toString(QStringLiteral("MM/dd/yyyy"));
    auto summaryTotal = [&] {
        using V = db::Variant;
        const QString text = Render(QStringLiteral("DoctorsReportSummary.rpt"),
                                    {V(yesterday), V(yesterday), V(QString()), V(session::Current().HospitalName),
                                     V(session::Current().HospitalAddress), V(QString())});
        return LineWith(text, {QStringLiteral("TOTAL (")}).simplified();
    };
    auto returnTheFee = [&] {
        window->optOR->setChecked(true);
        TypeAndEnter(QStringLiteral("OR900104A"));
        Pick(1, QStringLiteral("D002"));
        EXPECT_EQ(Cell(1, 10), QStringLiteral("700.00"));
        window->chkPrint->setChecked(true);
        Collector();
        boxes.clear();
        boxes.answer(ui::vbYes);
        window->cmdCancel[0]->setFocus();
        QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
    };
    EXPECT_EQ(summaryTotal(), QStringLiteral("TOTAL (2) 1,900.00 225.00 1,675.00"));
    session::Current().Db.Execute(QStringLiteral("Billing..spCash_UpdateVoucherNo 'RF00000901', '%1', '%1', '000103B', "
                                                 "'D002', '%2'")
                                      .arg(yesterday, Today()));
    session::Current().Db.Execute(
        QStringLiteral("Billing..spCash_ReleaseVoucherNo 'RF00000901', 'RF00000901', '%1'").arg(Today()));

    // Released: refused, naming the voucher; nothing posted.
    returnTheFee();
    EXPECT_TRUE(window->Document().isEmpty());
    EXPECT_TRUE(boxes.prompts().join(QLatin1Char('|')).contains(
        QStringLiteral("Nothing was returned: the fee of doctor D002 (700.00) is paid or on its way to the doctor: "
                       "refund voucher RF00000901, released on %1.").arg(Today())))
        << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashRefundVoucher where RVNumber = 'RV1523'")),
              QStringLiteral("0"));
    EXPECT_EQ(summaryTotal(), QStringLiteral("TOTAL (2) 1,900.00 225.00 1,675.00"));

    // Recalled (the voucher's fee pending again): the return posts RV1523 for 700.00 and the fee
    // is owed to nobody: the summary keeps D005's 1,200.00 only, no refund list offers it.
    session::Current().Db.Execute(QStringLiteral("update billing..tbBillRefundVoucher set ReleaseDate = null"));
    session::Current().Db.Execute(QStringLiteral("Billing..spCash_RecallVoucherNo 'RF00000901', 'RF00000901'"));
    window->cmdClear->click();
    returnTheFee();
    ASSERT_EQ(window->Document(), QStringLiteral("RV1523")) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashRefundVoucher where RVNumber = 'RV1523'")),
              QStringLiteral("700"));
    EXPECT_EQ(summaryTotal(), QStringLiteral("TOTAL (1) 1,200.00 120.00 1,080.00"));
    db::Recordset pending;
    pending.Open(QStringLiteral("billing..sp_Bill_xDoctorsReport '%1', '%1', 'D002', ''").arg(yesterday),
                 session::Current().Db);
    EXPECT_TRUE(pending.Eof());
}

// OR000001A pays AS0000001 in cash: CBC 850.50 + UA 400.00 = 1,250.50. UA comes back whole on
// credit memo CM871 through the window: the item reads revoked (it was returned, so it is
// neither paid nor waiting for payment; it used to read paid by OR000001A), CBC stays paid, and
// nothing of UA is offered again. The 400.00 goes back on the credit memo, not out of the
// drawer: the day's register summary and Daily Collection read OR000001A's 1,250.50 cash as the
// drawer took it, and the credit memo report lists CM871 for 400.00.
TEST_F(CreditMemoWindowTest, AnItemReturnedWholeIsRevokedAndTheDayKeepsWhatTheDrawerTook) {
    SaveAssessmentOR();
    const DayFigures before = RegisterSummary();
    window->optOR->setChecked(true);
    TypeAndEnter(QStringLiteral("OR000001A"));
    Pick(1, QStringLiteral("UA"));
    EXPECT_EQ(Cell(1, colQtyRet), QStringLiteral("1"));
    EXPECT_EQ(Cell(1, colNet), QStringLiteral("400.00"));
    Collector();
    boxes.answer(ui::vbYes);
    window->cmdCancel[0]->setFocus();
    QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    ASSERT_EQ(window->Document(), QStringLiteral("CM871")) << boxes.prompts().join(QStringLiteral(" | ")).toStdString();

    EXPECT_EQ(Column(QStringLiteral("select ItemID + ':' + isnull(RecordStatus, '') + ':' + isnull(ORNumber, '') from "
                                    "billing..tbCashAssessment where RefNum = 'AS0000001' order by AssessID")),
              QStringLiteral("CBC:P:OR000001A,UA:C:OR000001A"));
    const std::vector<QStringList> left = OfferedRows(QStringLiteral("OR000001A"));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].value(colItem), QStringLiteral("CBC"));
    EXPECT_EQ(Scalar(QStringLiteral("billing..spCash_SearchReceiptDetails '2', 'OR000001A', ''")), QStringLiteral("1"));

    // The day as the drawer took it.
    const DayFigures after = RegisterSummary();
    EXPECT_DOUBLE_EQ(after.amount, before.amount);
    EXPECT_DOUBLE_EQ(after.cash, before.cash);
    EXPECT_EQ(after.receipts, before.receipts);
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select CashAmount from billing..tbCashORMaster where RefNum = 'OR000001A'"))
                         .toDouble(),
                     1250.50);
    const QString daily = DailyCashCollection();
    // cash, check, card, debit card
    EXPECT_EQ(Amounts(LineWith(daily, {QStringLiteral("OR000001A")})), (std::vector<double>{1250.50, 0, 0, 0}))
        << daily.toStdString();
    const std::vector<double> totals = Amounts(LineWith(daily, {QStringLiteral("Totals")}));
    ASSERT_EQ(totals.size(), 4u) << daily.toStdString();
    EXPECT_DOUBLE_EQ(totals[0], after.cash);
    const QString memos = PeriodReport(QStringLiteral("CreditMemoReport.rpt"));
    EXPECT_FALSE(LineWith(memos, {QStringLiteral("CM871"), QStringLiteral("OR000001A"), QStringLiteral("400.00")}).isEmpty())
        << memos.toStdString();
}

}  // namespace

namespace {

TEST_F(CreditMemoWindowTest, ThePickerRefusesAReceiptWithNothingLeftToReturn) {
    frmPostedOR p;
    p.ORNum = QStringLiteral("OR777777A");
    p.LoadPostedLines();
    EXPECT_EQ(p.flexORDetails->rowCount(), 0);
    EXPECT_EQ(p.lblTotal->text(), QStringLiteral(" 0.00"));
    EXPECT_FALSE(p.cmdSelect_Click());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt,
              QStringLiteral("Can't Process credit advise for the selected item. Total OR Amount is already equal to 0."));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("MESSAGE"));
    EXPECT_TRUE(p.Result.ItemID.isEmpty());
    // A pick, then Close: the results are emptied.
    p.ORNum = QStringLiteral("OR900461A");
    p.LoadPostedLines();
    EXPECT_EQ(p.flexORDetails->columnCount(), 34);
    EXPECT_TRUE(p.flexORDetails->isColumnHidden(33));
    p.flexORDetails->setCurrentCell(0, 1);
    EXPECT_TRUE(p.cmdSelect_Click());
    EXPECT_EQ(p.Result.ItemID, QStringLiteral("CEFU500"));
    EXPECT_EQ(p.Result.Quantity, 10);
    EXPECT_EQ(p.Result.NetAmt, rt::Currency::FromCents(42000));
    EXPECT_EQ(p.Result.Status, QStringLiteral("10"));
    p.cmdCancel_Click();
    EXPECT_TRUE(p.Result.ItemID.isEmpty());
    EXPECT_EQ(p.Result.Quantity, 0);
}

}  // namespace
