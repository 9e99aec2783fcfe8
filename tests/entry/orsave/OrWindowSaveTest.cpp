// The OR window's save from its Save button on the demo database: an out-patient's assessment
// saved, printed (the PDF read back) and the window ready for the next receipt; a save the
// database refuses leaves the entry on the screen and nothing written; a receipt saved but
// not printed is reported as saved.
//
// With DROVANEL_OR_SAVE_PICTURES naming a folder, the window with the change box and the
// printed receipt's PDF are left there.

#include "OrWindowKeys.h"
#include "OrWindowSaveFixture.h"
#include "../PrintedFolder.h"
#include "../ReceiptWindowTest.h"

#include "common/XPButton.h"
#include "common/frmChange.h"
#include "entry/dialogs/frmDebitCardInfo.h"
#include "entry/dialogs/frmLoyaltyCard.h"
#include "entry/dialogs/frmPatientsAccount.h"
#include "entry/dialogs/frmReceiptsInfo.h"
#include "entry/savers/OrReceiptSaver.h"
#include "entry/or/frmDataEntry.h"
#include "entry/common/save/ReceiptInvariants.h"
#include "platform/db/StatementLog.h"
#include "platform/report/PrintSettings.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "support/AccessKeys.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

class OrWindowSave : public OrWindowSaveTest {
protected:

    // The assessment on the window as its loader leaves it, paid in cash with 1,300.00.
    void EnterAssessment(frmDataEntry& w) {
        EXPECT_EQ(w.cboPaymentCode->currentText(), "CASH TRANS");
        w.txtIDNum->setText(QStringLiteral("000102B"));
        w.txtPatientName->setText(QStringLiteral("SANTOS, ANA L."));
        w.CurrentHospnum = QStringLiteral("000102");
        w.CurrentRoomID = QStringLiteral("OPD-1");
        w.SlipNumber = QStringLiteral("AS0000001");
        w.PaymentLines().setLine(0, AssessmentLine());
        w.ItemLines().setLine(0, AssessmentItem(0));
        w.ItemLines().appendLine(AssessmentItem(1));
        w.txtTotalAmount->setText(QStringLiteral("1,250.50"));
        w.txtCashAmount->setText(QStringLiteral("1,250.50"));
        w.txtCashTendered->setText(QStringLiteral("1,300.00"));
        w.txtChange->setText(QStringLiteral("49.50"));
        w.txtTotalPayment->setText(QStringLiteral("1,250.50"));
    }

    // Accepts the receipt details as they come.
    static void AcceptDetails(ModalDriver& windows) {
        windows.On(QStringLiteral("frmReceiptsInfo"), [](QWidget* d) {
            QTest::mouseClick(static_cast<frmReceiptsInfo*>(d)->cmdAccept, Qt::LeftButton);
        });
    }

    QStringList PrintedFiles() const {
        QStringList files = QDir(printFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        for (QString& f : files) f = printFolder_ + u'/' + f;
        return files;
    }
};

TEST_F(OrWindowSave, AnOutPatientAssessmentIsSavedPrintedAndTheWindowIsReadyForTheNext) {
    auto w = Open();
    ASSERT_EQ(w->txtRefNum->text(), "OR000001A");
    EnterAssessment(*w);

    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetails(windows);
    QString changeShown;
    const QString pictures = qEnvironmentVariable("DROVANEL_OR_SAVE_PICTURES");
    windows.On(QStringLiteral("frmChange"), [&](QWidget* d) {
        changeShown = static_cast<frmChange*>(d)->lblChange()->text();
        if (!pictures.isEmpty()) {
            QDir().mkpath(pictures);
            QCoreApplication::processEvents();
            QPixmap shot = w->grab();
            QPainter p(&shot);
            const QPoint at = w->mapFromGlobal(d->mapToGlobal(QPoint(0, 0)));
            p.drawPixmap(at.x() > 0 ? at : QPoint((shot.width() - d->width()) / 2, (shot.height() - d->height()) / 2),
                         d->grab());
            p.end();
            shot.save(pictures + QStringLiteral("/or-window-after-save.png"));
        }
    });
    w->cmdSave_Click();

    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(saver_.LastSaved(), "OR000001A");
    EXPECT_FALSE(saver_.LastPrintFailed());
    EXPECT_EQ(changeShown, "49.50");
    // Saved whole: the master with its line, the assessment paid, the counter one further.
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster")), 1);
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips")), 1);
    EXPECT_EQ(Rows(QStringLiteral("tbCashPaymentDiscount")), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashAssessment where RefNum = 'AS0000001' "
                                    "and RecordStatus = 'P' and ORNumber = 'OR000001A'")),
              "2");
    EXPECT_DOUBLE_EQ(session::Current().NextORNumber, 2);
    EXPECT_EQ(w->SaveConnection.TransactionLevel(), 0);
    // Ready for the next receipt.
    EXPECT_EQ(w->txtRefNum->text(), "OR000002A");
    EXPECT_TRUE(w->PaymentLines().line(0).IsBlank());
    EXPECT_EQ(w->txtPatientName->text(), "");

    // The printed receipt.
    const QStringList printed = PrintedFiles();
    ASSERT_EQ(printed.size(), 1);
    const QString text = FlatPdfText(printed.first());
    for (const char* expected : {"OR000001A", "12/12/2026", "SANTOS, ANA L.", "COMPLETE BLOOD COUNT", "URINALYSIS", "850.50",
                                 "400.00", "1,250.50"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    if (!pictures.isEmpty()) QFile::copy(printed.first(), pictures + QStringLiteral("/or-receipt.pdf"));
}

// The assessment of 1,250.50 with 1,300.00 tendered; the cashier goes back into the cash box,
// types 1000 and presses F2. F2 used to save it with a total of 1,250.50 beside cash of
// 1,000.00 (the cash box's check had not run); it now finishes the cash box first, and the
// save refuses the entry as a click on Save does.
TEST_F(OrWindowSave, F2FromTheCashBoxChecksTheRetypedCashFirst) {
    auto w = Open();
    EnterAssessment(*w);
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetails(windows);
    w->txtCashAmount->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->txtCashAmount);
    w->txtCashAmount->selectAll();
    QTest::keyClicks(w->txtCashAmount, QStringLiteral("1000"));
    QTest::keyClick(w->txtCashAmount, Qt::Key_F2);
    support::LetAccessKeyClicksFinish();
    EXPECT_TRUE(boxes.prompts().contains(
        QStringLiteral("Total Payment should not be greater or lesser than Total Amount Of Charges")))
        << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QStringLiteral("OR000001A")), 0);
    EXPECT_EQ(w->txtRefNum->text(), "OR000001A");
}

TEST_F(OrWindowSave, ASaveTheDatabaseRefusesKeepsTheEntryAndWritesNothing) {
    auto w = Open();
    EnterAssessment(*w);
    RawSql(QStringLiteral("billing"), QStringLiteral("create trigger refuse before insert on tbCashORMaster "
                                                     "begin select raise(abort, 'master refused'); end;"));
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetails(windows);
    w->cmdSave_Click();

    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].prompt.startsWith(
        "Receipt OR000001A was not saved. Nothing of it was written; the entry stays on the screen."))
        << boxes.shown()[0].prompt.toStdString();
    EXPECT_TRUE(boxes.shown()[0].prompt.contains("master refused"));
    EXPECT_FALSE(windows.Seen().contains(QStringLiteral("frmChange")));
    // The entry as it was, nothing of the receipt written, the series where it was.
    EXPECT_EQ(w->txtRefNum->text(), "OR000001A");
    EXPECT_EQ(w->PaymentLines().line(0), AssessmentLine());
    EXPECT_EQ(w->ItemLines().lineCount(), 2);
    EXPECT_EQ(w->txtPatientName->text(), "SANTOS, ANA L.");
    for (const char* table : {"tbCashORMaster", "tbCashChargeSlips", "tbCashPaymentDiscount", "tbCashCommunication"})
        EXPECT_EQ(Rows(QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashAssessment where RefNum = 'AS0000001' "
                                    "and RecordStatus = 'P'")),
              "0");
    EXPECT_DOUBLE_EQ(session::Current().NextORNumber, 1);
    EXPECT_EQ(w->SaveConnection.TransactionLevel(), 0);
    EXPECT_TRUE(PrintedFiles().isEmpty());

    // Once the database takes it again, the same entry saves.
    RawSql(QStringLiteral("billing"), QStringLiteral("drop trigger refuse;"));
    boxes.clear();
    AcceptDetails(windows);
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster")), 1);
    EXPECT_EQ(w->txtRefNum->text(), "OR000002A");
}

TEST_F(OrWindowSave, AReceiptSavedButNotPrintedIsReportedAsSavedAndTheWindowMovesOn) {
    auto w = Open();
    EnterAssessment(*w);
    RawSql(QStringLiteral("billing"), QStringLiteral("create trigger refuse before insert on tbCashDumpOR "
                                                     "begin select raise(abort, 'printer table refused'); end;"));
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetails(windows);
    w->cmdSave_Click();

    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].prompt.startsWith(
        "Receipt OR000001A was saved, but it was not printed. Print it again from Receipt Reprinting; do not "
        "save it again."))
        << boxes.shown()[0].prompt.toStdString();
    EXPECT_TRUE(saver_.LastPrintFailed());
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster")), 1);
    EXPECT_DOUBLE_EQ(session::Current().NextORNumber, 2);
    EXPECT_EQ(w->txtRefNum->text(), "OR000002A");
    EXPECT_TRUE(w->PaymentLines().line(0).IsBlank());
}

TEST_F(OrWindowSave, CancelledReceiptDetailsSaveNothing) {
    auto w = Open();
    EnterAssessment(*w);
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    windows.On(QStringLiteral("frmReceiptsInfo"), [](QWidget* d) {
        QTest::mouseClick(static_cast<frmReceiptsInfo*>(d)->cmdCancel, Qt::LeftButton);
    });
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster")), 0);
    EXPECT_EQ(w->PaymentLines().line(0), AssessmentLine());
    EXPECT_EQ(w->txtRefNum->text(), "OR000001A");
}

// The card of patient 000108 (DC-000108) holding 2,000.00 pays the assessment of 1,250.50
// (1,300.00 tendered): the card moves by the receipt's 1,250.50, not by the tendered amount,
// and the movement is written with the receipt, in the receipt's transaction.
TEST_F(OrWindowSave, ADebitCardPaymentMovesTheCardOnlyWithTheSavedReceipt) {
    session::Current().site.IsAllowDebitCard = true;
    session::Current().Db.Execute(QStringLiteral(
        "Insert into Billing..tbCashDebitDeposit ( TransDate,RevenueID,CardNum,RefNum,Amount,UserID ) "
        "values(getdate(), 'DE','DC-000108','OR900100A','2000','1001')"));
    auto balance = [] {
        return Scalar(QStringLiteral("select sum(Amount) from billing..tbCashDebitDeposit where CardNum = 'DC-000108'"));
    };
    auto w = Open();
    EnterAssessment(*w);
    w->CurrentHospnum = QStringLiteral("000108");
    auto payWithCard = [](ModalDriver& windows, QString* holder) {
        windows.On(QStringLiteral("frmDebitCardInfo"), [holder](QWidget* d) {
            auto* card = static_cast<frmDebitCardInfo*>(d);
            card->txtCardNum->setText(QStringLiteral("DC-000108"));
            *holder = card->txtCardHolder->text() + QLatin1Char('|') + card->txtBalance->text() + QLatin1Char('|') +
                      card->txtAmount->text();
            QTest::mouseClick(card->cmdAccept, Qt::LeftButton);
        });
    };

    // The receipt is refused by the database: the card keeps its money.
    RawSql(QStringLiteral("billing"), QStringLiteral("create trigger refuse before insert on tbCashORMaster "
                                                     "begin select raise(abort, 'master refused'); end;"));
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetails(windows);
    QString shown;
    payWithCard(windows, &shown);
    w->cmdSave_Click();
    EXPECT_EQ(shown, "BAUTISTA, ELENA CRUZ|2,000.00|1,250.50");
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].prompt.contains("was not saved"));
    EXPECT_EQ(balance(), "2000");
    EXPECT_EQ(Rows(QStringLiteral("tbCashDebitDeposit")), 0);

    // Saved: the payment row goes with the receipt.
    RawSql(QStringLiteral("billing"), QStringLiteral("drop trigger refuse;"));
    boxes.clear();
    AcceptDetails(windows);
    payWithCard(windows, &shown);
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(balance(), "749.5");  // 2,000.00 - 1,250.50
    EXPECT_EQ(Column(QStringLiteral("select RevenueID from billing..tbCashDebitDeposit where RefNum = 'OR000001A'")),
              "PY");
    EXPECT_EQ(Column(QStringLiteral("select Amount from billing..tbCashDebitDeposit where RefNum = 'OR000001A'")),
              "-1250.5");
    // The window is ready for the next receipt: the card deposit belonged to this one.
    EXPECT_FALSE(w->DebitDepositMade);
}

// A card movement is the receipt's own amount, whatever the payor hands over, and a payment
// from the card is no cash. Both entered with the keys as the cashier enters them.
class DebitCardByKeys : public OrWindowSave, protected OrWindowKeys {
protected:
    void SetUp() override {
        OrWindowSave::SetUp();
        demo_.BindSearchComponents();
        session::Current().site.IsAllowDebitCard = true;
        session::Current().CollectionDate = demo_.Day();
    }
    static QString Balance(const char* card) {
        return Scalar(QStringLiteral("select sum(Amount) from billing..tbCashDebitDeposit where CardNum = '%1'")
                          .arg(QLatin1String(card)));
    }
    static QString Movement(const char* receipt) {
        return Column(QStringLiteral("select RevenueID + ' ' + CardNum + ' ' + convert(varchar(20), Amount) from "
                                     "billing..tbCashDebitDeposit where RefNum = '%1'")
                          .arg(QLatin1String(receipt)));
    }
    static QString Tender(const char* receipt) {
        return Column(QStringLiteral("select convert(varchar(20), Amount) + '|' + convert(varchar(20), CashAmount) + '|' + "
                                     "convert(varchar(20), CashTendered) + '|' + convert(varchar(20), ChangeAmount) "
                                     "from billing..tbCashORMaster where RefNum = '%1'")
                          .arg(QLatin1String(receipt)));
    }
    // The day's cash register summary, less what the demo's rows of the day hold.
    QString RegisterCash() const { return register_.Since(); }
    void NoteRegister() { register_.Note(); }
    DayRegister register_;
};

// AS0000013, TAN's executive check-up of 1,930.50, with 2,000.00 tendered and F2; his card
// DC-000110 (3,250.00) typed and accepted: the card pays the receipt's 1,930.50 and holds
// 3,250.00 - 1,930.50 = 1,319.50. The receipt takes no cash and hands back no change, so the
// day's register counts the receipt but no cash.
TEST_F(DebitCardByKeys, APaymentFromTheCardTakesTheReceiptsAmountAndNoCash) {
    ASSERT_EQ(Balance("DC-000110"), "3250");
    NoteRegister();
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    windows.On(QStringLiteral("frmChange"), [](QWidget*) {});
    AcceptDetails(windows);
    QString shown;
    AcceptCard(windows, QStringLiteral("DC-000110"), &shown);

    w->cboPaymentCode->setFocus();
    QTest::keyClick(w->cboPaymentCode, Qt::Key_Return);
    Settle();
    boxes.answer(ui::vbYes);  // the payor becomes the assessment's
    Type(w->txtChargeSlip, QStringLiteral("AS0000013"));
    ASSERT_EQ(w->txtTotalAmount->text(), "1,930.50") << boxes.prompts().join('\n').toStdString();
    ASSERT_EQ(w->CurrentHospnum, "000110");
    w->txtCashAmount->setFocus();
    Settle();
    Type(w->txtCashTendered, QStringLiteral("2000"));
    QTest::keyClick(w->txtCashTendered, Qt::Key_F2);
    Settle();

    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(shown, "TAN, WILLIAM GO|3,250.00|1,930.50");
    EXPECT_EQ(Movement("OR000001A"), "PY DC-000110 -1930.5");  // not -2,000.00
    EXPECT_EQ(Balance("DC-000110"), "1319.5");
    EXPECT_EQ(Tender("OR000001A"), "1930.5|0.0|0.0|0.0");  // amount, cash, tendered, change
    EXPECT_EQ(RegisterCash(), "1 receipts, cash 0.00");
    EXPECT_TRUE(entry::CheckReceiptInvariants(session::Current().Db, QStringLiteral("OR0%")).isEmpty());
}

// The same check-up with PR0000102 (250.50 in cash, an earlier day's) applied before F2: the
// cash proposed is 1,930.50 - 250.50 = 1,680.00, 2,000.00 tendered; at F2 the card pays what the
// temporary receipt left, 1,680.00, and holds 3,250.00 -
// 1,680.00 = 1,570.00; the receipt's cash is the temporary receipt's 250.50 and nothing was
// tendered. (The card was asked for the whole 1,930.50, so the receipt took 250.50 + 1,930.50
// for 1,930.50 of charges and its save was refused.)
TEST_F(DebitCardByKeys, APaymentFromTheCardTakesWhatTheTemporaryReceiptsAppliedLeave) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    windows.On(QStringLiteral("frmChange"), [](QWidget*) {});
    AcceptDetails(windows);
    QString shown;
    AcceptCard(windows, QStringLiteral("DC-000110"), &shown);

    w->cboPaymentCode->setFocus();
    QTest::keyClick(w->cboPaymentCode, Qt::Key_Return);
    Settle();
    boxes.answer(ui::vbYes);  // the payor becomes the assessment's
    Type(w->txtChargeSlip, QStringLiteral("AS0000013"));
    ASSERT_EQ(w->txtTotalAmount->text(), "1,930.50") << boxes.prompts().join('\n').toStdString();
    Type(w->txtSearch, QStringLiteral("PR0000102"));
    ASSERT_EQ(w->grdTR->rowCount(), 1) << boxes.prompts().join('\n').toStdString();
    ASSERT_EQ(w->txtTRAmount->text(), "250.50");
    w->txtCashAmount->setFocus();
    Settle();
    ASSERT_EQ(entry::ParseAmount(w->txtCashAmount->text()), rt::Currency::FromCents(168000));
    Type(w->txtCashTendered, QStringLiteral("2000"));
    QTest::keyClick(w->txtCashTendered, Qt::Key_F2);
    Settle();

    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(shown, "TAN, WILLIAM GO|3,250.00|1,680.00");
    EXPECT_EQ(Movement("OR000001A"), "PY DC-000110 -1680.0");
    EXPECT_EQ(Balance("DC-000110"), "1570");
    EXPECT_EQ(Tender("OR000001A"), "1930.5|250.5|0.0|0.0");  // amount, cash, tendered, change
    EXPECT_TRUE(entry::CheckReceiptInvariants(session::Current().Db, QStringLiteral("OR0%")).isEmpty());
}

// 24003 (BAUTISTA, card DC-000108 without money) deposits 1,000.00 and hands over 1,500.00:
// the card holds the receipt's 1,000.00, not the 1,500.00 tendered; the 500.00 is change, and
// the 1,000.00 is cash in the drawer.
TEST_F(DebitCardByKeys, ADepositPutsTheReceiptsAmountOnTheCardNotTheCashTendered) {
    ASSERT_EQ(Balance("DC-000108"), "");
    NoteRegister();
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    QString change;
    windows.On(QStringLiteral("frmChange"), [&change](QWidget* d) { change = static_cast<frmChange*>(d)->lblChange()->text(); });
    AcceptDetails(windows);
    QString shown;
    AcceptCard(windows, QStringLiteral("DC-000108"), &shown);

    Choose(*w, QStringLiteral("D"));
    ASSERT_EQ(w->cboPaymentCode->currentText(), "DEPOSIT");
    boxes.answer(ui::vbYes);  // an in-patient deposit
    // The patient's own account, as the picker offers it first.
    windows.On(QStringLiteral("frmPatientsAccount"), [](QWidget* d) {
        QTest::mouseClick(static_cast<frmPatientsAccount*>(d)->cmdSelect, Qt::LeftButton);
    });
    Type(w->txtIDNum, QStringLiteral("24003"));
    ASSERT_EQ(w->CurrentHospnum, "000108") << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    // The picker closed, the window is the active one again, as on the desk.
    QApplication::setActiveWindow(w.get());
    Settle();
    Type(w->txtGrossAmount, QStringLiteral("1000"));
    w->txtCashAmount->setFocus();
    Settle();
    ASSERT_EQ(entry::ParseAmount(w->txtCashAmount->text()), rt::Currency::FromCents(100000));
    Type(w->txtCashTendered, QStringLiteral("1500"));
    QTest::keyClick(w->txtCashTendered, Qt::Key_F2);
    Settle();

    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(shown, "BAUTISTA, ELENA CRUZ|0.00|1,000.00");
    EXPECT_EQ(Movement("OR000001A"), "DE DC-000108 1000.0");  // not 1,500.00
    EXPECT_EQ(Balance("DC-000108"), "1000");
    EXPECT_EQ(Tender("OR000001A"), "1000.0|1000.0|1500.0|500.0");
    EXPECT_EQ(RegisterCash(), "1 receipts, cash 1000.00");
}

TEST_F(OrWindowSave, ADebitCardPaymentAboveTheBalanceIsRefusedAndNothingIsSaved) {
    session::Current().site.IsAllowDebitCard = true;
    session::Current().Db.Execute(QStringLiteral(
        "Insert into Billing..tbCashDebitDeposit ( TransDate,RevenueID,CardNum,RefNum,Amount,UserID ) "
        "values(getdate(), 'DE','DC-000108','OR900100A','1250.49','1001')"));
    auto w = Open();
    EnterAssessment(*w);
    w->CurrentHospnum = QStringLiteral("000108");
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetails(windows);
    bool stayedOpen = false;
    windows.On(QStringLiteral("frmDebitCardInfo"), [&](QWidget* d) {
        auto* card = static_cast<frmDebitCardInfo*>(d);
        card->txtCardNum->setText(QStringLiteral("DC-000108"));
        QTest::mouseClick(card->cmdAccept, Qt::LeftButton);
        stayedOpen = card->isVisible();
        QTest::mouseClick(card->cmdCancel, Qt::LeftButton);
    });
    w->cmdSave_Click();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt,
              "Amount must not be greater than the Card Balance. Please check your entry before proceeding!");
    EXPECT_EQ(boxes.shown()[0].title, "Important!");
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster")), 0);
    EXPECT_EQ(Rows(QStringLiteral("tbCashDebitDeposit"), QStringLiteral("OR000001A")), 0);
    EXPECT_EQ(w->PaymentLines().line(0), AssessmentLine());
}

// With the loyalty programme on, a senior line asks the senior citizen's ID and the card
// dialog names the card that earns the receipt's points; both rows go with the receipt.
TEST_F(OrWindowSave, TheLoyaltyCardAndSeniorIdAreWrittenOnlyWithTheSavedReceipt) {
    session::Current().site.isLoyaltyCard = true;
    auto w = Open();
    EnterAssessment(*w);
    entry::PaymentLine line = AssessmentLine();
    line.DiscCode = QStringLiteral("CF");
    line.HospitalShare = rt::Currency::FromCents(12505);  // the line's points base
    // The line is put in as entered before: no line is being entered (the one being entered
    // has its base worked out from its items' flags).
    w->CurrentPaymentRow = -1;
    w->PaymentLines().setLine(0, line);
    auto answer = [](ui::ScriptedBoxes& boxes, ModalDriver& windows, QString* offered) {
        boxes.answerText(QStringLiteral("SC-4217-0102"));
        windows.On(QStringLiteral("frmLoyaltyCard"), [offered](QWidget* d) {
            auto* card = static_cast<frmLoyaltyCard*>(d);
            *offered = card->txtAmount->text();
            card->chkWithCard->setChecked(true);
            card->txtCardNo->setText(QStringLiteral("000102"));
            QTest::mouseClick(card->cmdAccept, Qt::LeftButton);
        });
    };
    auto rows = [] {
        return Rows(QStringLiteral("CardTransaction")) + Rows(QStringLiteral("tbCashSeniorCitizenID"));
    };

    RawSql(QStringLiteral("billing"), QStringLiteral("create trigger refuse before insert on tbCashORMaster "
                                                     "begin select raise(abort, 'master refused'); end;"));
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetails(windows);
    QString offered;
    answer(boxes, windows, &offered);
    w->cmdSave_Click();
    EXPECT_EQ(offered, "125.05");
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].prompt, "Enter Senior Citizen ID:");
    EXPECT_TRUE(boxes.shown()[1].prompt.contains("was not saved"));
    EXPECT_EQ(rows(), 0);

    RawSql(QStringLiteral("billing"), QStringLiteral("drop trigger refuse;"));
    boxes.clear();
    AcceptDetails(windows);
    answer(boxes, windows, &offered);
    w->cmdSave_Click();
    ASSERT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Column(QStringLiteral("select SeniorCitizenID from billing..tbCashSeniorCitizenID where RefNum = 'OR000001A'")),
              "SC-4217-0102");
    EXPECT_EQ(Column(QStringLiteral("select CardNumber from billing..CardTransaction where RefNum = 'OR000001A' and Kind = 'E'")),
              "000102");
    EXPECT_EQ(Column(QStringLiteral("select Points from billing..CardTransaction where RefNum = 'OR000001A'")),
              "125.05");
}

// An out-patient's bill settled without a discount earns what the receipt pays of its hospital
// charges, offered to the card dialog and credited with the receipt under the visit. The visit
// earns once: a second receipt of its bill earns nothing and offers no card (it earned another
// 500.00, the card holding 1,000.00 for one bill), also to the card known before the save.
TEST_F(OrWindowSave, AnOutPatientBillSettledInFullEarnsTheBillsPoints) {
    session::Current().site.isLoyaltyCard = true;
    auto w = Open();
    // Visit 000103B owes 500.00 of emergency-room charges and a doctor's fee of 700.00.
    auto enter = [&w] {
        w->cboPaymentCode->setCurrentText(QStringLiteral("OPD-BILL"));
        ASSERT_EQ(w->cboPaymentCode->currentText(), "OPD-BILL");
        w->txtIDNum->setText(QStringLiteral("000103B"));
        w->txtPatientName->setText(QStringLiteral("REYES, CARLO"));
        w->CurrentHospnum = QStringLiteral("000103");
        entry::PaymentLine bill;
        bill.Reference = QStringLiteral("OPB-0103");
        bill.Code = QStringLiteral("HB");
        bill.Description = QStringLiteral("HOSPITAL BILL");
        bill.Amount = bill.Net = rt::Currency::FromCents(50000);
        bill.RefNo = QStringLiteral("1200");
        bill.HospitalShare = rt::Currency::FromCents(1000);  // the lines' own base: not used
        entry::PaymentLine fee = bill;
        fee.Reference = QStringLiteral("DR-0002");
        fee.Code = QStringLiteral("FP");
        fee.Description = QStringLiteral("PROFESSIONAL FEE");
        fee.Amount = fee.Net = rt::Currency::FromCents(70000);
        fee.HospitalShare = rt::Currency();
        w->PaymentLines().setLine(0, bill);
        w->PaymentLines().appendLine(fee);
        for (QLineEdit* box : {w->txtTotalAmount, w->txtCashAmount, w->txtCashTendered, w->txtTotalPayment})
            box->setText(QStringLiteral("1,200.00"));
        w->txtChange->setText(QStringLiteral("0.00"));
    };
    enter();

    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetails(windows);
    QString offered;
    windows.On(QStringLiteral("frmLoyaltyCard"), [&offered](QWidget* d) {
        auto* card = static_cast<frmLoyaltyCard*>(d);
        offered = card->txtAmount->text();
        card->chkWithCard->setChecked(true);
        card->txtCardNo->setText(QStringLiteral("000101"));
        QTest::mouseClick(card->cmdAccept, Qt::LeftButton);
    });
    db::StatementLog log;
    w->cmdSave_Click();
    ASSERT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(offered, "500.00");
    EXPECT_EQ(log.Texts().filter(QStringLiteral("sp_VEXA_ComputeHospitalBill_Loyalty")),
              QStringList{"BILLING..sp_VEXA_ComputeHospitalBill_Loyalty '000103B'"});
    EXPECT_EQ(Column(QStringLiteral("select CardNumber from billing..CardTransaction where RefNum = 'OR000001A' and Kind = 'E'")),
              "000101");
    EXPECT_EQ(Column(QStringLiteral("select Points from billing..CardTransaction where RefNum = 'OR000001A'")).toDouble(),
              500.0);
    // The card belonged to this receipt: the next one starts without it.
    EXPECT_EQ(w->LoyaltyCardNumber, "");

    EXPECT_EQ(Column(QStringLiteral("select IDNum from billing..CardTransaction where RefNum = 'OR000001A'")), "000103B");

    // The same bill saved again, the card known: no card offered, no points.
    enter();
    w->LoyaltyCardNumber = QStringLiteral("000101");
    const qsizetype cardsShown = windows.Seen().count(QStringLiteral("frmLoyaltyCard"));
    AcceptDetails(windows);
    w->cmdSave_Click();
    ASSERT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(windows.Seen().count(QStringLiteral("frmLoyaltyCard")), cardsShown);
    EXPECT_EQ(Column(QStringLiteral("select count(*) from billing..CardTransaction where RefNum = 'OR000002A'")), "0");
    // 2,000.00 on file + 500.00
    EXPECT_EQ(Column(QStringLiteral("select sum(Points) from billing..CardTransaction where CardNumber = '000101'"))
                  .toDouble(),
              2500.0);

    // The save's own rule, whatever the window asks: a second earning of the visit's bill is refused.
    db::Connection db = demo_.Open();
    try {
        db.Execute(QStringLiteral("BILLING..spCash_Insert_CardTransaction '000103', '000103B', 'U', 500.00, "
                                  "'OR000002A', '000101'"));
        ADD_FAILURE() << "a second earning of visit 000103B was taken";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.Description(), "Loyalty points were already credited for admission 000103B (OR000001A).");
    }
}

}  // namespace

namespace {

// Posting routines: a walk-in's pharmacy slip and a typed line saved together from the window,
// every row of both read back and both on the printed receipt.
TEST_F(OrWindowSave, AWalkInPharmacySaleAndATypedLineAreSavedTogetherFromTheWindow) {
    const QStringList ids = Column(QStringLiteral(
        "select AssessID from billing..tbCashAssessment where RefNum = 'PH0000051' order by AssessID")).split(u',');
    ASSERT_EQ(ids.size(), 2);
    auto w = Open();
    w->txtIDNum->setText(QStringLiteral("CASH"));
    w->txtPatientName->setText(QStringLiteral("TORRES, PEDRO"));
    entry::PaymentLine sale;
    sale.SlipMark = QStringLiteral("*");
    sale.Reference = QStringLiteral("PH0000051");
    sale.Code = QStringLiteral("PH");
    sale.Description = QStringLiteral("PHARMACY");
    sale.Amount = sale.Net = rt::Currency::FromCents(53900);
    sale.RefNo = QStringLiteral("4100");
    sale.IDNum = QStringLiteral("CASH");
    sale.SourceID = QStringLiteral("PH");
    entry::PaymentLine typed;
    typed.Reference = QStringLiteral("MISC-01");
    typed.Code = QStringLiteral("MS");
    typed.Description = QStringLiteral("MEDICAL CERTIFICATE");
    typed.Amount = typed.Net = rt::Currency::FromCents(15000);
    typed.RefNo = QStringLiteral("4500");
    typed.DrCr = QStringLiteral("D");
    w->PaymentLines().setLine(0, sale);
    w->PaymentLines().appendLine(typed);
    for (int i = 0; i < 2; ++i) {
        entry::ItemLine it;
        it.SlipMark = QStringLiteral("*");
        it.DeptCode = it.DepartmentID = QStringLiteral("PH");
        it.ItemCode = i == 0 ? QStringLiteral("PARA500") : QStringLiteral("AMOX500");
        it.Description = i == 0 ? QStringLiteral("PARACETAMOL 500MG TABLET") : QStringLiteral("AMOXICILLIN 500MG CAPSULE");
        it.Quantity = i == 0 ? 10 : 21;
        it.GrossAmount = i == 0 ? rt::Currency::FromCents(35000) : rt::Currency::FromCents(18900);
        it.AssessID = ids.at(i);
        it.StockFlag = QStringLiteral("1");
        it.LocationID = QStringLiteral("PHA");
        it.SlipReference = QStringLiteral("PH0000051");
        it.IDNum = QStringLiteral("CASH");
        if (i == 0)
            w->ItemLines().setLine(0, it);
        else
            w->ItemLines().appendLine(it);
    }
    w->txtTotalAmount->setText(QStringLiteral("689.00"));
    w->txtCashAmount->setText(QStringLiteral("689.00"));
    w->txtCashTendered->setText(QStringLiteral("700.00"));
    w->txtChange->setText(QStringLiteral("11.00"));
    w->txtTotalPayment->setText(QStringLiteral("689.00"));

    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetails(windows);
    windows.On(QStringLiteral("frmChange"), [](QWidget*) {});
    w->cmdSave_Click();

    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(saver_.LastSaved(), "OR000001A");
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + convert(varchar(20), NetAmount) from billing..tbCashTrans "
                                    "where RefNum = 'OR000001A' order by CashTransID")),
              "PARA500|350.0,AMOX500|189.0");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from inventory..tbInvStockCard where RefNum = 'OR000001A'")), "2");
    EXPECT_EQ(Column(QStringLiteral("select Code + '|' + convert(varchar(20), Amount) from billing..tbCashOPDTransSlip "
                                    "where RefNum = 'OR000001A'")),
              "MS|150.0");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashAssessment where RefNum = 'PH0000051' "
                                    "and RecordStatus = 'P' and ORNumber = 'OR000001A'")),
              "2");
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              "689.0");

    const QStringList printed = PrintedFiles();
    ASSERT_EQ(printed.size(), 1);
    const QString text = FlatPdfText(printed.first());
    for (const char* expected : {"TORRES, PEDRO", "PARACETAMOL 500MG TABLET", "AMOXICILLIN 500MG CAPSULE",
                                 "MEDICAL CERTIFICATE", "150.00", "689.00"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
}

// The demo walk-in pharmacy slip loaded into the window as the cashier types its number, paid
// in cash: the discount card's stock card is written with the sale.
TEST_F(OrWindowSave, TheDemoWalkInPharmacySlipLoadedAndSavedWritesTheDiscountCardsStockCard) {
    auto w = Open();
    w->cboPaymentCode->setFocus();
    QTest::keyClick(w->cboPaymentCode, Qt::Key_Return);
    w->txtPatientName->setText(QStringLiteral("TORRES, PEDRO"));
    ui::ScriptedBoxes boxes;
    w->txtChargeSlip->setFocus();
    w->txtChargeSlip->setText(QStringLiteral("PH0000051"));
    ASSERT_TRUE(ui::FocusGuard::install(w.get())->allowLeave(w->txtChargeSlip, w->txtParticulars))
        << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->PaymentLines().line(0).Reference, "PH0000051");
    const QString total = w->txtTotalAmount->text();
    w->txtCashAmount->setText(total);
    w->txtCashTendered->setText(total);
    w->txtTotalPayment->setText(total);
    w->txtChange->setText(QStringLiteral("0.00"));
    ModalDriver windows;
    AcceptDetails(windows);
    windows.On(QStringLiteral("frmChange"), [](QWidget*) {});
    w->cmdSave_Click();
    ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Column(QStringLiteral("select CardNum + '|' + ItemID + '|' + convert(varchar(20), Quantity) from "
                                    "billing..tbCashPharmaCardStockCard where RefNum = 'OR000001A'")),
              "DC-0001|PARA500|10.0");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashAssessment where RefNum = 'PH0000051' "
                                    "and RecordStatus = 'P' and ORNumber = 'OR000001A'")),
              "2");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashTrans where RefNum = 'OR000001A'")), "2");
}

// The cash box retyped and F2 pressed in it: the assessment of 1,250.50, the cash box left
// once (Total Payment 1,250.50) and 1,300.00 tendered; back in the cash box 1000 typed and F2
// pressed. The cash unlike the total is refused; nothing is written and the entry stays.
TEST_F(OrWindowSave, CashRetypedAndF2PressedInItsBoxIsNotSavedUnlikeTheTotal) {
    auto w = Open();
    EnterAssessment(*w);
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetails(windows);
    w->txtCashAmount->setFocus();
    QApplication::processEvents();
    w->txtCashAmount->selectAll();
    QTest::keyClicks(w->txtCashAmount, QStringLiteral("1000"));
    QTest::keyClick(w->txtCashAmount, Qt::Key_F2);

    ASSERT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    // The cash box is checked as F2 leaves it: Total Payment becomes 1,000.00, unlike the
    // charges (and were it not, the save's own check would refuse 1,000.00 against 1,250.50).
    EXPECT_EQ(boxes.shown()[0].prompt, "Total Payment should not be greater or lesser than Total Amount Of Charges");
    for (const char* table : {"tbCashORMaster", "tbCashChargeSlips", "tbCashPaymentDiscount"})
        EXPECT_EQ(Rows(QString::fromLatin1(table)), 0) << table;
    EXPECT_TRUE(saver_.LastSaved().isEmpty());
    EXPECT_EQ(w->txtRefNum->text(), "OR000001A");
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "AS0000001");
}

// Cash -100.00 and a check of 1,350.50 on the total of 1,250.50, the cash box left and Save
// pressed: the save checks refuse the cash below zero, with the manual window's words.
TEST_F(OrWindowSave, CashBelowZeroIsRefusedByTheSaveChecks) {
    auto w = Open();
    EnterAssessment(*w);
    w->txtCashTendered->clear();
    w->txtCheckNum->setText(QStringLiteral("CHK-55"));
    w->txtCheckAmount->setFocus();
    QApplication::processEvents();
    w->txtCheckAmount->selectAll();
    QTest::keyClicks(w->txtCheckAmount, QStringLiteral("1350.50"));
    w->txtCashAmount->setFocus();
    QApplication::processEvents();
    w->txtCashAmount->selectAll();
    QTest::keyClicks(w->txtCashAmount, QStringLiteral("-100"));
    w->cmdSave->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(w->txtTotalPayment->text(), "1,250.50");
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    AcceptDetails(windows);
    w->cmdSave_Click();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Cash Amount must not be less than Zero.")});
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster")), 0);
    EXPECT_TRUE(saver_.LastSaved().isEmpty());
}

}  // namespace

namespace {

// A deposit taken at the window for an in-patient, without a debit card.
class InpatientDepositByKeys : public DebitCardByKeys {
protected:
    void SetUp() override {
        DebitCardByKeys::SetUp();
        session::Current().site.IsAllowDebitCard = false;
    }
    // The captions of the ID and slip boxes, then which of the payor, slip, account code,
    // discounts, total discount and Next are open (1) or closed (0).
    static QString CodeFieldsShown(frmDataEntry& w) {
        QString open;
        for (QWidget* f : std::initializer_list<QWidget*>{w.txtPatientName, w.txtChargeSlip, w.txtAccountCode,
                                                          w.fraDiscounts, w.txtTotalDiscount, w.cmdNext})
            open += f->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return w.lblAdmission->text() + QLatin1Char('|') + w.lblChargeSlip->text() + QLatin1Char('|') + open;
    }
    static inline const QString kOpened = QStringLiteral("Admission No.|Charge Slip|111111");
};

// In-patient 24005, whose deposits are 8,500.00 beyond its bill (it reads -8,500.00), deposits
// 1,000.00 twice by keys: DEPOSIT, the ID, Yes to the in-patient question, Enter through the
// account box, 1,000.00, 1,000.00 tendered, F2. Nothing is proposed on the way (Enter through
// the account box proposed -8,500.00). Each deposit is a credit on the patient's account, as the
// bill's own deposits are: the bill reads -9,500.00, then -10,500.00 (it stayed -8,500.00), and
// the over-deposit refund, which reads its credit from the bill, may give back 10,500.00.
TEST_F(InpatientDepositByKeys, ADepositTakenAtTheWindowIsACreditOnThePatientsBill) {
    auto bill = [] { return Scalar(QStringLiteral("billing..spCash_ComputeHospitalBill '24005',''")); };
    ASSERT_EQ(bill(), "-8500");
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    windows.On(QStringLiteral("frmChange"), [](QWidget*) {});
    struct Step {
        const char* number;
        const char* billAfter;
    };
    for (const Step& step : {Step{"OR000001A", "-9500"}, Step{"OR000002A", "-10500"}}) {
        SCOPED_TRACE(step.number);
        AcceptDetails(windows);
        windows.On(QStringLiteral("frmPatientsAccount"), [](QWidget* d) {
            QTest::mouseClick(static_cast<frmPatientsAccount*>(d)->cmdSelect, Qt::LeftButton);
        });
        auto w = Open();
        ASSERT_EQ(CodeFieldsShown(*w), kOpened);
        Choose(*w, QStringLiteral("D"));
        ASSERT_EQ(w->cboPaymentCode->currentText(), "DEPOSIT");
        ASSERT_NE(CodeFieldsShown(*w), kOpened);
        boxes.answer(ui::vbYes);  // an in-patient deposit
        Type(w->txtIDNum, QStringLiteral("24005"));
        QApplication::setActiveWindow(w.get());
        Settle();
        ASSERT_EQ(w->txtIDNum->text(), "24005") << boxes.prompts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(w->txtGrossAmount->text(), "");
        Type(w->txtAccountNum, w->txtAccountNum->text());
        EXPECT_EQ(w->txtGrossAmount->text(), "");
        Type(w->txtGrossAmount, QStringLiteral("1000"));
        w->txtCashAmount->setFocus();
        Settle();
        Type(w->txtCashTendered, QStringLiteral("1000"));
        QTest::keyClick(w->txtCashTendered, Qt::Key_F2);
        Settle();
        ASSERT_EQ(saver_.LastSaved(), QString::fromLatin1(step.number)) << boxes.prompts().join('\n').toStdString();
        EXPECT_EQ(bill(), QString::fromLatin1(step.billAfter));
        // The window for the next receipt is as it opened: the payor open, the discounts too
        // (the deposit's closed payor and discounts stayed until a code was chosen again).
        EXPECT_EQ(CodeFieldsShown(*w), kOpened);
        EXPECT_EQ(w->txtCreditLimit->text(), "OPEN");
    }
    EXPECT_EQ(Column(QStringLiteral("select Code + '|' + PayorID + '|' + DrCr + '|' + convert(varchar(20), Amount) from "
                                    "billing..tbCashPaymentDiscount where RefNum like 'OR00000%A' order by RefNum")),
              "DE|24005|C|1000.0,DE|24005|C|1000.0");
}

}  // namespace
