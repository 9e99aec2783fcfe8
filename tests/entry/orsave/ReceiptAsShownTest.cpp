// What the OR window saves and prints is what it showed when the cashier pressed the key: the
// receipt's patient and payor together, the series the number was drawn from, the tender the
// drawer took beside the temporary receipts applied, a debit card's payment, and the card and
// temporary-receipt amounts the window refuses. Each keyed as at the desk.

#include "OrWindowKeys.h"
#include "OrWindowSaveFixture.h"

#include "common/frmChange.h"
#include "entry/dialogs/frmDebitCardInfo.h"
#include "entry/dialogs/frmReceiptsInfo.h"
#include "entry/or/frmDataEntry.h"
#include "platform/ui/MsgBox.h"
#include "support/AccessKeys.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <functional>


namespace {

class ReceiptAsShown : public OrWindowSaveTest, protected OrWindowKeys {
protected:
    void SetUp() override {
        OrWindowSaveTest::SetUp();
        demo_.BindSearchComponents();
        session::Current().CollectionDate = demo_.Day();
    }

    // The receipt details accepted as they come; each change box (and printer prompt) read.
    void AcceptDetailsAndCatchBoxes(ModalDriver& windows) {
        windows.On(QStringLiteral("frmReceiptsInfo"), [](QWidget* d) {
            QTest::mouseClick(static_cast<frmReceiptsInfo*>(d)->cmdAccept, Qt::LeftButton);
        });
        for (int i = 0; i < 4; ++i)
            windows.On(QStringLiteral("frmChange"), [this](QWidget* d) {
                auto* box = static_cast<frmChange*>(d);
                changeBoxes_ << box->Label1()->text().trimmed() + QLatin1Char('|') + box->lblChange()->text();
            });
    }

    // From the payment code (CASH TRANS) by Enter to the slip box, through the boxes between.
    static void EnterToSlip(frmDataEntry& w) {
        QStringList path;
        for (int i = 0; i < 6 && FocusName() != QLatin1String("txtChargeSlip"); ++i) {
            path << FocusName();
            Key(w, qPrintable(FocusName()));
        }
        ASSERT_EQ(FocusName(), "txtChargeSlip") << path.join(QLatin1Char(' ')).toStdString();
    }

    // The slip typed into the slip box and Enter, the payee question answered `answer`.
    static void KeySlip(frmDataEntry& w, ui::ScriptedBoxes& boxes, const QString& slip, int answer) {
        boxes.answer(answer);
        Key(w, "txtChargeSlip", slip);
    }

    // The line taken: Enter through the line's boxes to Next >>, Enter on it.
    static void Next(frmDataEntry& w) {
        QStringList path;
        for (int i = 0; i < 8 && FocusName() != QLatin1String("cmdNext"); ++i) {
            path << FocusName();
            Key(w, qPrintable(FocusName()));
        }
        ASSERT_EQ(FocusName(), "cmdNext") << path.join(QLatin1Char(' ')).toStdString();
        Key(w, "cmdNext");
        ASSERT_EQ(FocusName(), "txtChargeSlip");
        ASSERT_TRUE(w.txtChargeSlip->text().isEmpty());
    }

    // The number typed into the clicked "TR #" box and Enter, which adds it and goes on to Add;
    // Shift+Tab back into the box.
    static void AddTemporaryReceipt(frmDataEntry& w, const QString& number) {
        entrytest::ClickAndType(w.txtSearch, number);
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
        Settle();
        ASSERT_EQ(FocusName(), "cmdSearch");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        Settle();
        ASSERT_EQ(FocusName(), "txtSearch");
    }

    // The line entry ended (an empty slip box, Enter), the cash as proposed, `tendered`, F2.
    static void PayCash(frmDataEntry& w, const QString& tendered) {
        Key(w, "txtChargeSlip");
        Key(w, "txtCashAmount");
        Key(w, "txtCashTendered", tendered);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        Settle();
    }

    static QString Master(const char* receipt, const char* columns) {
        return Scalar(QStringLiteral("select %1 from billing..tbCashORMaster where RefNum = '%2'")
                          .arg(QLatin1String(columns), QLatin1String(receipt)));
    }

    // The receipt's tender columns as saved: cash, cash tendered and change.
    static QString SavedTender(const char* receipt) { return Master(receipt, "convert(varchar(20), CashAmount) + '|' + "
                                                                              "convert(varchar(20), CashTendered) + '|' + "
                                                                              "convert(varchar(20), ChangeAmount)"); }

    QStringList PrintedFiles() const {
        QStringList files = QDir(printFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        for (QString& f : files) f = printFolder_ + u'/' + f;
        return files;
    }

    QStringList changeBoxes_;
    DayRegister register_;  // the day's register before the test's receipts
};

// CASH TRANS: AS0000003 (D'ANGELO, 1,500.00), Yes to the payee; Next; AS0000002 (REYES,
// 480.00), No to "Change Payee Name": the receipt stays D'ANGELO's, by name and by ID, and
// REYES's line alone names REYES. Saved with 1,980.00 (1,500.00 + 480.00) in cash, the master
// holds D'ANGELO's ID beside her name (it used to hold REYES's 000103B beside D'ANGELO), and
// each assessment is paid by the receipt.
TEST_F(ReceiptAsShown, AnotherPatientsSlipKeptOffThePayeeLeavesTheReceiptItsPatientsByIdAndName) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetailsAndCatchBoxes(windows);
    auto w = Open();
    EnterToSlip(*w);
    KeySlip(*w, boxes, QStringLiteral("AS0000003"), ui::vbYes);
    ASSERT_EQ(w->txtPatientName->text(), "D'ANGELO, LUCIA M.") << boxes.prompts().join('\n').toStdString();
    ASSERT_EQ(w->txtIDNum->text(), "000104B");
    Next(*w);
    KeySlip(*w, boxes, QStringLiteral("AS0000002"), ui::vbNo);
    ASSERT_TRUE(boxes.prompts().last().startsWith("Change Payee Name from [D'ANGELO, LUCIA M.] to [REYES, MARIO P.]"))
        << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(w->txtPatientName->text(), "D'ANGELO, LUCIA M.");
    EXPECT_EQ(w->txtIDNum->text(), "000104B");
    EXPECT_EQ(w->CurrentHospnum, "000104");
    Next(*w);
    ASSERT_EQ(w->txtTotalAmount->text(), "1,980.00");
    PayCash(*w, QStringLiteral("2000"));

    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(Master("OR000001A", "IDNum + '|' + PaymentFrom + '|' + convert(varchar(20), Amount)"),
              "000104B|D`ANGELO, LUCIA M.|1980.0");  // the save writes no apostrophe
    EXPECT_EQ(Column(QStringLiteral("select Reference + ' ' + IDNum from billing..tbCashChargeSlips where RefNum = "
                                    "'OR000001A' order by LineID")),
              "AS0000003 000104B,AS0000002 000103B");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashAssessment where RefNum in ('AS0000002', "
                                    "'AS0000003') and ORNumber = 'OR000001A'")),
              "2");
}

// CASH TRANS, Enter to the payor box, AS0000002 (REYES, 480.00) typed there and Enter: the
// payee is REYES without a question, the ID his 000103B. Saved with 500.00 tendered, the
// master holds his ID beside his name. (The box held the slip's number and asked "Change Payee
// Name from [AS0000002] ...?": No saved PaymentFrom "AS0000002" beside REYES's ID.)
TEST_F(ReceiptAsShown, ASlipTypedInThePayorBoxMakesItsPatientThePayorByIdAndName) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbNo);  // the answer that kept the number as the payor
    ModalDriver windows;
    AcceptDetailsAndCatchBoxes(windows);
    auto w = Open();
    Key(*w, "cboPaymentCode");
    Key(*w, "txtAccountNum");
    Key(*w, "txtPatientName", QStringLiteral("AS0000002"));
    for (const QString& said : boxes.prompts()) EXPECT_FALSE(said.startsWith("Change Payee Name")) << said.toStdString();
    EXPECT_EQ(w->txtPatientName->text(), "REYES, MARIO P.");
    EXPECT_EQ(w->txtIDNum->text(), "000103B");
    EXPECT_EQ(w->txtChargeSlip->text(), "AS0000002");
    Next(*w);
    ASSERT_EQ(w->txtTotalAmount->text(), "480.00");
    PayCash(*w, QStringLiteral("500"));

    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(Master("OR000001A", "IDNum + '|' + PaymentFrom + '|' + convert(varchar(20), Amount)"),
              "000103B|REYES, MARIO P.|480.0");
}

// The same two slips with Yes to the second question: the receipt becomes REYES's, his name
// and his ID together.
TEST_F(ReceiptAsShown, AnotherPatientsSlipTakenAsPayeeMakesTheReceiptThatPatientsByIdAndName) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    EnterToSlip(*w);
    KeySlip(*w, boxes, QStringLiteral("AS0000003"), ui::vbYes);
    Next(*w);
    KeySlip(*w, boxes, QStringLiteral("AS0000002"), ui::vbYes);
    EXPECT_EQ(w->txtPatientName->text(), "REYES, MARIO P.");
    EXPECT_EQ(w->txtIDNum->text(), "000103B");
    EXPECT_EQ(w->CurrentHospnum, "000103");
}

// Separate VAT series, both counters at 1: the window opens on Non-Vat with the main series'
// OR000001A. Saved, the main counter moves to 2 and the VAT counter stays at 1 (it used to move
// the VAT counter and leave the main one, so the next receipt met "OR000001A was already
// used"); the printer prompt names "Non-VAT"; the next receipt is OR000002A without a word.
TEST_F(ReceiptAsShown, TheSeparateSeriesWindowOpensOnNonVatAndMovesOnlyTheMainCounter) {
    session::Current().site.isSepORVAT = true;
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetailsAndCatchBoxes(windows);
    auto w = Open();
    EXPECT_TRUE(w->optNonVat->isChecked());
    EXPECT_FALSE(w->optVat->isChecked());
    ASSERT_EQ(w->txtRefNum->text(), "OR000001A");
    EnterToSlip(*w);
    KeySlip(*w, boxes, QStringLiteral("AS0000002"), ui::vbYes);
    Next(*w);
    PayCash(*w, QStringLiteral("500"));

    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select ORNumber + '|' + ORNumberV from billing..tbCashReceiptTerminal "
                                    "where TerminalID = '1001'")),
              "2|1");
    EXPECT_DOUBLE_EQ(session::Current().NextORNumber, 2);
    EXPECT_DOUBLE_EQ(session::Current().NextVatORNumber, 1);
    ASSERT_FALSE(changeBoxes_.isEmpty());
    EXPECT_EQ(changeBoxes_.first(), "Please set your printer to >>>|Non-VAT");
    EXPECT_EQ(w->txtRefNum->text(), "OR000002A");
    EXPECT_TRUE(w->optNonVat->isChecked());
    EXPECT_TRUE(boxes.shown().size() == 1u) << boxes.prompts().join('\n').toStdString();  // the payee only
}

// Day 2 at GARPU: D'ANGELO's AS0000003 (1,500.00) with PR0000101 (500.00 in cash, taken on
// its own day) applied: the cash proposed is 1,500.00 - 500.00 = 1,000.00, tendered 1,000.00,
// F2. The drawer took 1,000.00: the tendered column and the paper say so and name the PR; the
// OR's cash column carries the PR's 500.00 beside its own (1,500.00, the receipt's amount), and
// the day's register counts the 1,000.00 the drawer took.
TEST_F(ReceiptAsShown, ATemporaryReceiptAppliedLeavesTheTenderedAndThePaperAtWhatTheDrawerTook) {
    session::Current().site.SiteCode = QStringLiteral("GARPU");
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetailsAndCatchBoxes(windows);
    register_.Note();
    auto w = Open();
    EnterToSlip(*w);
    KeySlip(*w, boxes, QStringLiteral("AS0000003"), ui::vbYes);
    Next(*w);
    AddTemporaryReceipt(*w, QStringLiteral("PR0000101"));
    ASSERT_EQ(w->txtTRAmount->text(), "500.00") << boxes.prompts().join('\n').toStdString();
    Key(*w, "txtSearch");  // the empty box ends the list
    ASSERT_EQ(FocusName(), "txtCashAmount");
    EXPECT_EQ(w->txtCashAmount->text(), "1000.00");
    Key(*w, "txtCashAmount");
    Key(*w, "txtCashTendered", QStringLiteral("1000"));
    EXPECT_EQ(w->txtTotalPayment->text(), "1,500.00");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    Settle();

    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(Master("OR000001A", "convert(varchar(20), Amount) + '|' + convert(varchar(20), CashAmount) + '|' + "
                                  "convert(varchar(20), CashTendered) + '|' + convert(varchar(20), ChangeAmount)"),
              "1500.0|1500.0|1000.0|0.0");
    EXPECT_EQ(Scalar(QStringLiteral("select RefNum from billing..tbCashCancelledPR where PRNumber = 'PR0000101'")),
              "OR000001A");
    const QStringList printed = PrintedFiles();
    ASSERT_EQ(printed.size(), 1);
    const QString text = FlatPdfText(printed.first());
    for (const char* expected : {"Cash 1,000.00", "Temporary Receipt PR0000101 500.00", "Total Payment 1,500.00",
                                 "Cash Tendered 1,000.00 Change 0.00"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
    // The day's register: one receipt, the 1,000.00 the drawer took (the PR's 500.00 is its
    // own day's), as its rows read: 1,500.00 cash less the PR's 500.00 cash.
    EXPECT_EQ(register_.Since(), "1 receipts, cash 1000.00");
}

// REYES's AS0000002 (480.00); in TR #: PR0000102 (250.50) is added; PR0000101 (500.00) would
// bring the temporary receipts to 750.50 against charges of 480.00: refused at its add with
// its own message, the focus kept in the box, the list as it was (it was taken, and only the
// save's general totals message refused the receipt). PR0000102 typed again, Yes: it is taken
// off the list (only Reset took it off). Enter on the empty box: the cash proposed is the whole
// 480.00 again.
TEST_F(ReceiptAsShown, TemporaryReceiptsAboveTheChargesAreRefusedAtTheirAddAndOneTypedAgainGoesOffTheList) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    EnterToSlip(*w);
    KeySlip(*w, boxes, QStringLiteral("AS0000002"), ui::vbYes);
    Next(*w);
    boxes.clear();
    AddTemporaryReceipt(*w, QStringLiteral("PR0000102"));
    ASSERT_EQ(w->txtTRAmount->text(), "250.50") << boxes.prompts().join('\n').toStdString();
    Key(*w, "txtSearch", QStringLiteral("PR0000101"));
    ASSERT_EQ(boxes.prompts(), QStringList{QStringLiteral("The temporary receipts applied would come to 750.50, more "
                                                          "than the Total Amount Of Charges of 480.00. PR0000101 was "
                                                          "not added.")});
    EXPECT_EQ(FocusName(), "txtSearch");
    EXPECT_EQ(w->grdTR->rowCount(), 1);
    EXPECT_EQ(w->txtTRAmount->text(), "250.50");

    boxes.clear();
    boxes.answer(ui::vbYes);
    Key(*w, "txtSearch", QStringLiteral("PR0000102"));
    ASSERT_EQ(boxes.prompts(), QStringList{QStringLiteral("PR # already added. Take PR0000102 off the list?")});
    EXPECT_EQ(w->grdTR->rowCount(), 0);
    EXPECT_EQ(w->txtTRAmount->text(), "");
    if (FocusName() == QLatin1String("cmdSearch")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        Settle();
    }
    Key(*w, "txtSearch");
    ASSERT_EQ(FocusName(), "txtCashAmount");
    EXPECT_EQ(w->txtCashAmount->text(), "480.00");
}

// REYES's AS0000002 (480.00) with a check typed first: PR0000102 (250.50) may pay only what the
// check leaves. A check of 300.00 leaves 180.00: refused with the charges and what is left, the
// list empty; a check of 200.00 leaves 280.00: taken, and the cash proposed is
// 480.00 - 200.00 - 250.50 = 29.50.
TEST_F(ReceiptAsShown, TemporaryReceiptsAreCheckedAgainstWhatCheckAndCardLeave) {
    struct Case {
        const char* check;
        const char* said;  // "" when taken
        int rows;
        const char* appliedTotal;
    } const cases[] = {
        {"300", "The temporary receipts applied would come to 250.50, more than the 180.00 the Total Amount Of "
                "Charges of 480.00 leaves after check and card. PR0000102 was not added.", 0, ""},
        {"200", "", 1, "250.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        ui::ScriptedBoxes boxes;
        auto w = Open();
        EnterToSlip(*w);
        KeySlip(*w, boxes, QStringLiteral("AS0000002"), ui::vbYes);
        Next(*w);
        entrytest::ClickAndType(w->txtCheckAmount, QLatin1String(c.check));
        boxes.clear();
        entrytest::ClickAndType(w->txtSearch, QStringLiteral("PR0000102"));
        QTest::keyClick(w->txtSearch, Qt::Key_Return);
        Settle();
        EXPECT_EQ(boxes.prompts(), *c.said ? QStringList{QLatin1String(c.said)} : QStringList{});
        EXPECT_EQ(w->grdTR->rowCount(), c.rows);
        EXPECT_EQ(w->txtTRAmount->text(), QLatin1String(c.appliedTotal));
        if (!*c.said) {
            ASSERT_EQ(FocusName(), "cmdSearch");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            Settle();
            Key(*w, "txtSearch");
            ASSERT_EQ(FocusName(), "txtCashAmount");
            EXPECT_EQ(w->txtCashAmount->text(), "29.50");
        } else {
            EXPECT_EQ(FocusName(), "txtSearch");
        }
    }
}

// REYES's AS0000002 (480.00): 100 typed as the card amount with no card chosen, Enter: the card
// is asked for and the card list takes the focus. The cash (380.00 proposed) tendered and F2
// without a card: the save refuses it and writes nothing (it saved CardAmount 100 with no
// card). With VISA chosen by its letter, F2 saves 380.00 in cash and 100.00 on VISA.
TEST_F(ReceiptAsShown, ACardAmountWithNoCardIsAskedForInTheWindowAndRefusedByTheSave) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetailsAndCatchBoxes(windows);
    auto w = Open();
    EnterToSlip(*w);
    KeySlip(*w, boxes, QStringLiteral("AS0000002"), ui::vbYes);
    Next(*w);
    boxes.clear();
    entrytest::ClickAndType(w->txtCardAmount, QStringLiteral("100"));
    QTest::keyClick(w->txtCardAmount, Qt::Key_Return);
    Settle();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Please choose the Card the Card Amount was paid by.")});
    EXPECT_TRUE(QTest::qWaitFor([] { return FocusName() == QLatin1String("cboCard"); })) << FocusName().toStdString();

    boxes.clear();
    QTest::mouseClick(w->txtCashAmount, Qt::LeftButton);
    Settle();
    ASSERT_EQ(FocusName(), "txtCashAmount");
    EXPECT_EQ(w->txtCashAmount->text(), "380.00");
    Key(*w, "txtCashAmount");
    Key(*w, "txtCashTendered", QStringLiteral("380"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    Settle();
    EXPECT_EQ(boxes.prompts(),
              QStringList{QStringLiteral("Please choose the Card the Card Amount was paid by. Nothing was saved.")});
    EXPECT_EQ(saver_.LastSaved(), "");
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster")), 0);

    boxes.clear();
    w->cboCard->setFocus();
    Settle();
    QTest::keyClicks(w->cboCard, QStringLiteral("V"));
    ASSERT_EQ(w->cboCard->currentText(), "VISA");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    Settle();
    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(Master("OR000001A", "convert(varchar(20), CashAmount) + '|' + convert(varchar(20), CardAmount) + '|' + Card"),
              "380.0|100.0|VISA");
}

// TAN's AS0000013 (1,930.50; debit card DC-000110 holding 3,250.00). Cash Tendered emptied,
// Enter: "Invalid entry for Cash Tendered.", and Enter and Tab again are refused the same way,
// the focus kept in the box (they went on into Change, which took typing: 1930.50 shown, 0
// stored); Change takes no typing. 2000 tendered, F2. In Debit Card Info the number typed shows
// the holder, the balance and the amount while the focus stays in Card No.; Enter goes on to
// Accept (it accepted at once, the holder and balance never seen), Enter accepts. The card paid:
// the row holds no cash and the card's 1,930.50, and so does the paper; the change box 0.00.
TEST_F(ReceiptAsShown, ADebitCardPaymentIsShownBeforeItIsAcceptedAndTheChangeTakesNoTyping) {
    session::Current().site.IsAllowDebitCard = true;
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetailsAndCatchBoxes(windows);
    QString shown, focusAfterNumber, focusAfterEnter;
    windows.On(QStringLiteral("frmDebitCardInfo"), [&](QWidget* d) {
        auto* card = static_cast<frmDebitCardInfo*>(d);
        card->txtCardNum->setFocus();
        QTest::keyClicks(card->txtCardNum, QStringLiteral("DC-000110"));
        focusAfterNumber = FocusName();
        shown = card->txtCardHolder->text() + QLatin1Char('|') + card->txtBalance->text() + QLatin1Char('|') +
                card->txtAmount->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        focusAfterEnter = FocusName();
        if (card->isVisible()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    auto w = Open();
    EnterToSlip(*w);
    KeySlip(*w, boxes, QStringLiteral("AS0000013"), ui::vbYes);
    Next(*w);
    ASSERT_EQ(w->txtTotalAmount->text(), "1,930.50") << boxes.prompts().join('\n').toStdString();
    boxes.clear();
    Key(*w, "txtChargeSlip");
    Key(*w, "txtCashAmount");
    ASSERT_EQ(FocusName(), "txtCashTendered");
    QTest::keyClick(w->txtCashTendered, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w->txtCashTendered, Qt::Key_Delete);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Return, Qt::Key_Tab}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        Settle();
        EXPECT_EQ(FocusName(), "txtCashTendered") << key;
    }
    EXPECT_EQ(boxes.prompts(), QStringList(3, QStringLiteral("Invalid entry for Cash Tendered.")));
    EXPECT_TRUE(w->txtChange->isReadOnly());
    EXPECT_FALSE(w->txtChange->focusPolicy() & Qt::TabFocus);

    boxes.clear();
    QTest::keyClicks(w->txtCashTendered, QStringLiteral("2000"));
    QTest::keyClick(w->txtCashTendered, Qt::Key_F2);
    Settle();
    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(focusAfterNumber, "txtCardNum");
    EXPECT_EQ(shown, "TAN, WILLIAM GO|3,250.00|1,930.50");
    EXPECT_EQ(focusAfterEnter, "cmdAccept");
    EXPECT_EQ(Master("OR000001A", "convert(varchar(20), Amount) + '|' + convert(varchar(20), CashAmount) + '|' + "
                                  "convert(varchar(20), CashTendered) + '|' + convert(varchar(20), ChangeAmount)"),
              "1930.5|0.0|0.0|0.0");
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) from billing..tbCashDebitDeposit "
                                    "where RefNum = 'OR000001A'")),
              "-1930.5");
    ASSERT_FALSE(changeBoxes_.isEmpty());
    EXPECT_TRUE(changeBoxes_.last().endsWith(QLatin1String("|0.00"))) << changeBoxes_.join(' ').toStdString();
    const QStringList printed = PrintedFiles();
    ASSERT_EQ(printed.size(), 1);
    const QString text = FlatPdfText(printed.first());
    EXPECT_TRUE(text.contains(QLatin1String("Debit Card 1,930.50"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Cash 1,930.50"))) << text.toStdString();
}

// The separate VAT series, Vat chosen: TAN's AS0000013 (1,930.50) paid from his debit card
// DC-000110 (2000 tendered, F2, the card typed, Enter, Enter). The printer prompt names the
// VAT series, the receipt is OR000001V, and its paper, printed on the VAT series' own document,
// says what the card paid, as the other series' papers do (it printed the total payment alone).
TEST_F(ReceiptAsShown, ADebitCardPaymentOnTheVatSeriesPrintsWhatTheCardPaid) {
    session::Current().site.IsAllowDebitCard = true;
    session::Current().site.isSepORVAT = true;
    session::Current().NextVatORNumber = 1;
    session::Current().VatORSuffix = QStringLiteral("V");
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetailsAndCatchBoxes(windows);
    windows.On(QStringLiteral("frmDebitCardInfo"), [](QWidget* d) {
        auto* card = static_cast<frmDebitCardInfo*>(d);
        card->txtCardNum->setFocus();
        QTest::keyClicks(card->txtCardNum, QStringLiteral("DC-000110"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (card->isVisible()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    auto w = Open();
    QTest::mouseClick(w->optVat, Qt::LeftButton);
    ASSERT_EQ(w->txtRefNum->text(), "OR000001V");
    // Back to the payment code, where the entry begins.
    w->cboPaymentCode->setFocus();
    EnterToSlip(*w);
    KeySlip(*w, boxes, QStringLiteral("AS0000013"), ui::vbYes);
    Next(*w);
    ASSERT_EQ(w->txtTotalAmount->text(), "1,930.50") << boxes.prompts().join('\n').toStdString();
    PayCash(*w, QStringLiteral("2000"));
    ASSERT_EQ(saver_.LastSaved(), "OR000001V") << boxes.prompts().join('\n').toStdString();
    ASSERT_FALSE(changeBoxes_.isEmpty());
    EXPECT_EQ(changeBoxes_.first(), "Please set your printer to >>>|VAT");
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) from billing..tbCashDebitDeposit "
                                    "where RefNum = 'OR000001V'")),
              "-1930.5");
    const QStringList printed = PrintedFiles();
    ASSERT_EQ(printed.size(), 1);
    const QString text = FlatPdfText(printed.first());
    EXPECT_TRUE(text.contains(QLatin1String("VAT Series"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Debit Card 1,930.50"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Cash 1,930.50"))) << text.toStdString();
}

// A slip's lines ended, Enter in Cash Amount (the charges proposed), Enter in Cash Tendered
// (the cash proposed again); then a check or a card pays it all: SANTOS's AS0000001 (1,250.50)
// by a check, REYES's AS0000002 (480.00) by VISA. The cash amount goes to 0.00 and the tendered
// proposed from it follows to 0.00: Change 0.00. F2 saves no cash, nothing tendered and no
// change, and the paper prints no tendered and no change. (The tendered stayed at the charges:
// saved and printed as 1,250.50 tendered and 1,250.50 change.)
TEST_F(ReceiptAsShown, ACheckOrCardPayingAllLeavesNoCashTenderedAndNoChange) {
    struct Case {
        bool byCard;
        const char* slip;
        const char* charges;   // as Total Amount Of Charges shows them
        const char* proposed;  // the cash, as proposed
        const char* typed;     // the check or card amount typed
        const char* number;
        const char* paid;      // the check or card column
    } const cases[] = {
        {false, "AS0000001", "1,250.50", "1250.50", "1250.50", "OR000001A", "1250.5"},
        {true, "AS0000002", "480.00", "480.00", "480", "OR000002A", "480.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slip);
        ui::ScriptedBoxes boxes;
        ModalDriver windows;
        AcceptDetailsAndCatchBoxes(windows);
        auto w = Open();
        EnterToSlip(*w);
        KeySlip(*w, boxes, QLatin1String(c.slip), ui::vbYes);
        Next(*w);
        ASSERT_EQ(w->txtTotalAmount->text(), c.charges) << boxes.prompts().join('\n').toStdString();
        Key(*w, "txtChargeSlip");
        Key(*w, "txtCashAmount");
        ASSERT_EQ(FocusName(), "txtCashTendered");
        EXPECT_EQ(w->txtCashTendered->text(), c.proposed);
        if (c.byCard) {
            w->cboCard->setFocus();
            Settle();
            QTest::keyClicks(w->cboCard, QStringLiteral("V"));
            ASSERT_EQ(w->cboCard->currentText(), "VISA");
            entrytest::ClickAndType(w->txtApproval, QStringLiteral("5566"));
            entrytest::ClickAndType(w->txtCardAmount, QLatin1String(c.typed));
            QTest::keyClick(w->txtCardAmount, Qt::Key_Return);
        } else {
            entrytest::ClickAndType(w->txtDraweeBank, QStringLiteral("BPI"));
            entrytest::ClickAndType(w->txtCheckNum, QStringLiteral("123456"));
            entrytest::ClickAndType(w->txtCheckAmount, QLatin1String(c.typed));
            QTest::keyClick(w->txtCheckAmount, Qt::Key_Return);
        }
        Settle();
        EXPECT_EQ(w->txtCashAmount->text(), "0.00");
        EXPECT_EQ(w->txtCashTendered->text(), "0.00");
        EXPECT_EQ(w->txtChange->text(), "0.00");
        EXPECT_EQ(w->txtTotalPayment->text(), c.charges);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        Settle();
        ASSERT_EQ(saver_.LastSaved(), c.number) << boxes.prompts().join('\n').toStdString();
        EXPECT_EQ(SavedTender(c.number), "0.0|0.0|0.0");
        EXPECT_EQ(Master(c.number, c.byCard ? "convert(varchar(20), CardAmount)" : "convert(varchar(20), CheckAmount)"),
                  c.paid);
        const QStringList printed = PrintedFiles();
        ASSERT_FALSE(printed.isEmpty());
        const QString text = FlatPdfText(printed.last());
        EXPECT_TRUE(text.contains(QStringLiteral("Total Payment %1").arg(QLatin1String(c.charges)))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("Cash Tendered"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("Change"))) << text.toStdString();
    }
}

// REYES's AS0000002 (480.00), the lines ended by Enter on the empty slip box: a click straight
// into Cash Tendered, past Cash Amount. The cash is proposed on the way (480.00), 1000 typed,
// Tab: Change 520.00, and F2 saves 480.00 cash, 1,000.00 tendered and 520.00 change. (Cash
// Amount stayed empty and Change read 1,000.00.)
TEST_F(ReceiptAsShown, AClickPastCashAmountIntoCashTenderedProposesTheCashFirst) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetailsAndCatchBoxes(windows);
    auto w = Open();
    EnterToSlip(*w);
    KeySlip(*w, boxes, QStringLiteral("AS0000002"), ui::vbYes);
    Next(*w);
    QTest::mouseClick(w->txtCashTendered, Qt::LeftButton);
    Settle();
    ASSERT_EQ(FocusName(), "txtCashTendered") << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(w->txtCashAmount->text(), "480.00");
    QTest::keyClicks(w->txtCashTendered, QStringLiteral("1000"));
    QTest::keyClick(w->txtCashTendered, Qt::Key_Tab);
    Settle();
    EXPECT_EQ(w->txtCashTendered->text(), "1,000.00");
    EXPECT_EQ(w->txtChange->text(), "520.00");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    Settle();
    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(SavedTender("OR000001A"), "480.0|1000.0|520.0");
}

// The OR save, the window read as the save returns (before the window goes on to its next
// receipt): what it showed while the receipt was written.
class ReadAtSave : public IReceiptSaver {
public:
    ReadAtSave(IReceiptSaver& save, std::function<void()> read) : save_(save), read_(std::move(read)) {}
    entry::SaveEnd SaveReceipt(OrSaveRequest& request) override {
        const entry::SaveEnd end = save_.SaveReceipt(request);
        read_();
        return end;
    }
    entry::SaveEnd SettleEarlierSave(OrSaveRequest& request) override { return save_.SettleEarlierSave(request); }
    bool SettleOnOpen(db::Connection& save) override { return save_.SettleOnOpen(save); }

private:
    IReceiptSaver& save_;
    std::function<void()> read_;
};

// TAN's AS0000013 (1,930.50; his debit card DC-000110), 2000 tendered (Change 69.50), F2, the
// card typed and accepted. Once the card pays, the window shows the receipt being saved: no
// cash, nothing tendered, no change, the card's 1,930.50 in Total Payment, as the save finds
// it; the change box says none; the row holds the same. (The window went on showing cash
// 1,930.50, tendered 2,000.00 and change 69.50 while the receipt was saved with none.) With
// Cancel on the card, nothing is saved and the tender is as typed.
TEST_F(ReceiptAsShown, ADebitCardPaymentIsShownAsItIsSaved) {
    session::Current().site.IsAllowDebitCard = true;
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        ui::ScriptedBoxes boxes;
        ModalDriver windows;
        QStringList shownAtChange;
        std::unique_ptr<frmDataEntry> w = Open();
        frmDataEntry* window = w.get();
        ReadAtSave readAtSave(saver_, [&shownAtChange, window] {
            shownAtChange << window->txtCashAmount->text() << window->txtCashTendered->text() << window->txtChange->text()
                          << window->txtTotalPayment->text();
        });
        w->setReceiptSaver(&readAtSave);
        windows.On(QStringLiteral("frmReceiptsInfo"), [](QWidget* d) {
            QTest::mouseClick(static_cast<frmReceiptsInfo*>(d)->cmdAccept, Qt::LeftButton);
        });
        windows.On(QStringLiteral("frmDebitCardInfo"), [accept](QWidget* d) {
            auto* card = static_cast<frmDebitCardInfo*>(d);
            card->txtCardNum->setFocus();
            QTest::keyClicks(card->txtCardNum, QStringLiteral("DC-000110"));
            QTest::keyClick(card, accept ? Qt::Key_A : Qt::Key_C, Qt::AltModifier);
            support::LetAccessKeyClicksFinish();
        });
        windows.On(QStringLiteral("frmChange"), [&shownAtChange](QWidget* d) {
            shownAtChange << static_cast<frmChange*>(d)->lblChange()->text();
        });
        EnterToSlip(*w);
        KeySlip(*w, boxes, QStringLiteral("AS0000013"), ui::vbYes);
        Next(*w);
        ASSERT_EQ(w->txtTotalAmount->text(), "1,930.50") << boxes.prompts().join('\n').toStdString();
        Key(*w, "txtChargeSlip");
        Key(*w, "txtCashAmount");
        Key(*w, "txtCashTendered", QStringLiteral("2000"));
        ASSERT_EQ(w->txtChange->text(), "69.50");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        Settle();
        if (!accept) {
            EXPECT_EQ(saver_.LastSaved(), "");
            EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster")), 0);
            EXPECT_EQ(w->txtCashAmount->text(), "1930.50");
            EXPECT_EQ(w->txtCashTendered->text(), "2,000.00");
            EXPECT_EQ(w->txtChange->text(), "69.50");
            EXPECT_EQ(w->txtTotalPayment->text(), "1,930.50");
            continue;
        }
        ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('\n').toStdString();
        EXPECT_EQ(shownAtChange, (QStringList{"0.00", "0.00", "0.00", "1,930.50", "0.00"}));
        EXPECT_EQ(SavedTender("OR000001A"), "0.0|0.0|0.0");
        EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) from billing..tbCashDebitDeposit "
                                        "where RefNum = 'OR000001A'")),
                  "-1930.5");
    }
}

// The separate VAT series on, the window on Non-Vat (OR000001A): PH0000012 typed in the slip
// box is refused ("blank pharmacy discount"), OK; AS0000011 typed, Yes; saved. The refused
// pharmacy slip chose no series: the receipt is OR000001A on the main series, the VAT counter
// where it was. (The refused slip switched the receipt to Vat: saved OR000001V.)
TEST_F(ReceiptAsShown, ARefusedPharmacySlipLeavesTheReceiptOnItsSeries) {
    session::Current().site.isSepORVAT = true;
    session::Current().NextVatORNumber = 1;
    session::Current().VatORSuffix = QStringLiteral("V");
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetailsAndCatchBoxes(windows);
    auto w = Open();
    ASSERT_TRUE(w->optNonVat->isChecked());
    EnterToSlip(*w);
    boxes.answer(ui::vbOK);
    Key(*w, "txtChargeSlip", QStringLiteral("PH0000012"));
    ASSERT_EQ(FocusName(), "txtChargeSlip") << boxes.prompts().join('\n').toStdString();
    EXPECT_TRUE(w->optNonVat->isChecked());
    EXPECT_EQ(w->txtRefNum->text(), "OR000001A");
    KeySlip(*w, boxes, QStringLiteral("AS0000011"), ui::vbYes);
    Next(*w);
    PayCash(*w, QStringLiteral("5000"));
    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('\n').toStdString();
    EXPECT_DOUBLE_EQ(session::Current().NextVatORNumber, 1);
    EXPECT_DOUBLE_EQ(session::Current().NextORNumber, 2);
}

}  // namespace

// SANTOS's AS0000012 (LIPID PROFILE 1,200.00, CHEST PA AND LATERAL 750.00, CEFUROXIME 588.00),
// LIPID PROFILE removed on the Detail tab (clicked, Alt+L): the line's particulars and the box
// name the two left, and the receipt saved with 1,338.00 (2,538.00 - 1,200.00) in cash prints
// them and no LIPID. (The line kept naming the item removed, on file and on the paper.)
TEST_F(ReceiptAsShown, AnItemRemovedOnTheDetailTabLeavesTheParticularsAndThePaper) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetailsAndCatchBoxes(windows);
    auto w = Open();
    EnterToSlip(*w);
    KeySlip(*w, boxes, QStringLiteral("AS0000012"), ui::vbYes);
    ASSERT_EQ(w->txtTotalAmount->text(), "2,538.00") << boxes.prompts().join('|').toStdString();
    const QString left = QStringLiteral("CHEST PA AND LATERAL CEFUROXIME 500MG TABLET AS0000012");
    QTabBar* tabs = w->SSTab1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    Settle();
    ASSERT_EQ(w->ItemLines().line(0).Description, "LIPID PROFILE");
    QTest::mouseClick(w->grdPentry->viewport(), Qt::LeftButton, {}, w->grdPentry->visualRect(w->ItemLines().index(0, 1)).center());
    entrytest::PressOnFocus(Qt::Key_L, Qt::AltModifier);
    Settle();
    ASSERT_EQ(w->txtTotalAmount->text(), "1,338.00") << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->PaymentLines().line(0).Description, left);
    EXPECT_EQ(w->txtParticulars->text(), left);
    Key(*w, qPrintable(FocusName()));  // Next >>
    ASSERT_EQ(FocusName(), "txtChargeSlip");
    PayCash(*w, QStringLiteral("1338"));
    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(SavedTender("OR000001A"), "1338.0|1338.0|0.0");
    const QStringList printed = PrintedFiles();
    ASSERT_EQ(printed.size(), 1);
    const QString text = FlatPdfText(printed.first());
    EXPECT_TRUE(text.contains(QStringLiteral("CHEST PA AND LATERAL"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("LIPID"))) << text.toStdString();
}
