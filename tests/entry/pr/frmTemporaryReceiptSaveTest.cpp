// The temporary-receipt window's Save button on the demo database: a typed cash line saved,
// printed (the viewer's document read back as a PDF) and the window ready for the next, and a
// second receipt in a row; the checks in their order; a number on file; a save the database
// refuses keeping the entry; a receipt saved but not printed; slip payments typed into the
// window, printed, and listed by the day's reports.
//
// With DROVANEL_PR_SAVE_PICTURES naming a folder, the viewer with the printed receipt is left
// there as a picture and the receipt as a PDF, and the window with its slip lines and items.

#include "PrWindowSaveFixture.h"

#include "entry/amounts/EntryAmounts.h"
#include "platform/db/Recordset.h"
#include "platform/report/ExportOptions.h"
#include "platform/runtime/Runtime.h"
#include "platform/db/StatementLog.h"
#include "platform/ui/FocusGuard.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/MsgBox.h"
#include "receipts/printing/ReceiptReprint.h"
#include "receipts/printing/clsReceiptPrinting.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/viewers/ReportHelpers.h"
#include "reports/viewers/frmReportViewervbModal.h"
#include "session/Session.h"
#include "support/Desktop.h"
#include "support/DemoDatabase.h"
#include "../DemoReceiptSession.h"
#include "../ReceiptWindowTest.h"
#include "support/AccessKeys.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"

#include <sqlite3.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include "../CountedBoxes.h"

#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

class PrWindowSave : public PrWindowSaveTest {
protected:
    // An in-patient's deposit of 5,000.00 paid by check.
    static void EnterDeposit(frmTemporaryReceipt& w) {
        w.cboPaymentCode->setCurrentIndex(w.cboPaymentCode->findText(QStringLiteral("DEPOSIT/PARTIAL PAYMENT")));
        w.cboPaymentCode_Click();
        w.txtIDNum->setText(QStringLiteral("24001"));
        w.txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN S."));
        w.txtTransCode->setText(QStringLiteral("DE"));
        entry::PaymentLine l;
        l.Code = QStringLiteral("DE");
        l.Reference = QStringLiteral("24001");
        l.Description = QStringLiteral("ADVANCE DEPOSIT");
        l.Amount = rt::Currency::FromCents(500000);
        l.RefNo = QStringLiteral("2010");
        w.PaymentLines().setLine(0, l);
        w.ShowFigures();
        w.txtCheckAmount->setText(QStringLiteral("5,000.00"));
        w.txtCheckNum->setText(QStringLiteral("CHK1001"));
        w.txtDraweeBank->setText(QStringLiteral("METRO BANK"));
        w.ShowFigures();
    }

    // Reads the receipt the viewer shows, as its PDF, and closes the viewer.
    void ReadViewer(ModalDriver& driver, QString& caption, QString& text, const QString& name) {
        driver.then([this, &caption, &text, name](QDialog& dialog) {
            auto* viewer = qobject_cast<frmReportViewervbModal*>(&dialog);
            ASSERT_TRUE(viewer);
            caption = viewer->windowTitle();
            const QString pdf = dir_.path() + u'/' + name + QStringLiteral(".pdf");
            viewer->Document()->ExportTo(pdf, 0);
            text = FlatPdfText(pdf);
            const QString pictures = qEnvironmentVariable("DROVANEL_PR_SAVE_PICTURES");
            if (!pictures.isEmpty()) {
                QDir().mkpath(pictures);
                viewer->resize(900, 700);
                QCoreApplication::processEvents();
                viewer->grab().save(pictures + u'/' + name + QStringLiteral("-viewer.png"));
                QFile::copy(pdf, pictures + u'/' + name + QStringLiteral(".pdf"));
            }
        });
    }

    // The first column of every row, joined with ",".
    static QString Column(const QString& sql) {
        QStringList values;
        for (db::Recordset rs = session::Current().Db.Execute(sql); !rs.Eof(); rs.MoveNext()) values << rs.Fields(0).Text();
        return values.join(QLatin1Char(','));
    }

    static int Rows(const QString& table, const QString& refNum) {
        return Scalar(QStringLiteral("select count(*) from billing..%1 where RefNum = '%2'").arg(table, refNum)).toInt();
    }

    void RawSql(const QString& sql) const {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((folder_ + QStringLiteral("/billing.db")).toUtf8().constData(), &raw), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(raw);
    }
};

}  // namespace

TEST_F(PrWindowSave, TwoReceiptsInARowAreSavedPreviewedAndTheWindowReadyForTheNext) {
    auto w = Open();
    ASSERT_EQ(w->txtRefNum->text(), "PR0000001A");
    EnterTypedCashLine(*w);
    EXPECT_EQ(w->txtTotalAmount->text(), "750.00");
    EXPECT_EQ(w->txtTotalPayment->text(), "750.00");

    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    QString caption, text;
    ReadViewer(driver, caption, text, QStringLiteral("pr-cash"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);

    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(caption, "Receipt Viewing");
    for (const char* expected : {"PR0000001A", "12/12/2026", "DELA CRUZ, JUAN S.", "MC0001", "750.00",
                                 "Seven Hundred Fifty Pesos Only"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\nin: " << text.toStdString();
    EXPECT_EQ(w->LastSavedNumber, "PR0000001A");
    EXPECT_FALSE(w->LastPrintFailed);
    // On file: the master (kind 0, the change due), its line, the typed line's row.
    for (const auto& [column, value] : {std::pair{"Amount", "750"}, {"ChangeAmount", "250"}, {"ReceiptKind", "0"},
                                        {"Particulars", "MEDICAL CERTIFICATE"}, {"PaymentFrom", "DELA CRUZ, JUAN S."}})
        EXPECT_EQ(Scalar(QStringLiteral("select %1 from billing..tbCashORMaster where RefNum = 'PR0000001A'")
                             .arg(QLatin1String(column))),
                  QLatin1String(value))
            << column;
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips"), QStringLiteral("PR0000001A")), 1);
    EXPECT_EQ(Rows(QStringLiteral("tbCashOPDTransSlip"), QStringLiteral("PR0000001A")), 1);
    EXPECT_DOUBLE_EQ(session::Current().NextPRNumber, 2);
    // Ready for the next: the next number, nothing of the first.
    EXPECT_EQ(w->txtRefNum->text(), "PR0000002A");
    EXPECT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS");
    EXPECT_TRUE(w->PaymentLines().line(0).IsBlank());
    EXPECT_EQ(w->txtTotalAmount->text(), "");
    EXPECT_EQ(w->txtCashAmount->text(), "");
    EXPECT_EQ(w->txtTotalHospbill->text(), "");
    EXPECT_TRUE(w->cboPaymentCode->isEnabled());

    // The second: an in-patient's deposit by check.
    EnterDeposit(*w);
    ReadViewer(driver, caption, text, QStringLiteral("pr-deposit"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    for (const char* expected : {"PR0000002A", "DEPOSIT", "5,000.00", "Adm. #: 24001", "Five Thousand Pesos Only"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\nin: " << text.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select DrCr + ':' + Code + ':' + PatientType from billing..tbCashPaymentDiscount "
                                    "where RefNum = 'PR0000002A'")),
              "C:DE:I");
    EXPECT_EQ(w->txtRefNum->text(), "PR0000003A");
    EXPECT_EQ(Scalar(QStringLiteral("select ltrim(PRNumber) from billing..tbCashReceiptTerminal where TerminalID = '1001'")),
              "3");
}

// A payor pasted (Ctrl+V) with a TAB, a line break, SOH, a bell and an ESC in it: they are
// taken out as it goes into the box (the TAB and the line break as spaces), and the receipt is
// saved and printed with the payor as the box shows it.
TEST_F(PrWindowSave, APayorPastedWithControlCharactersIsSavedAndPrintedWithoutThem) {
    auto w = Open();
    EnterTypedCashLine(*w);
    w->txtPatientName->clear();
    w->txtPatientName->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("DELA\tCRUZ,\nJUAN\x01\x07 S.\x1b[2J"));
    QTest::keyClick(w->txtPatientName, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->txtPatientName->text(), "DELA CRUZ, JUAN S.[2J");

    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    QString caption, text;
    ReadViewer(driver, caption, text, QStringLiteral("pr-pasted-payor"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->LastSavedNumber, "PR0000001A");
    EXPECT_EQ(Scalar(QStringLiteral("select PaymentFrom from billing..tbCashORMaster where RefNum = 'PR0000001A'")),
              "DELA CRUZ, JUAN S.[2J");
    EXPECT_TRUE(text.contains(QStringLiteral("DELA CRUZ, JUAN S.[2J"))) << text.toStdString();
}

// A payor typed on past the 50 characters the box takes: the receipt is saved with the 50, and
// its paper prints all of them, on a second line where one line of the payor's box does not hold
// them (the name's last words below its first, above the address), none cut at the box's edge.
TEST_F(PrWindowSave, ALongPayorIsTakenToFiftyCharactersAndPrintedWhole) {
    const QString fifty = QStringLiteral("MAGSAYSAY-WOLFGANG, MAXIMILIAN WENCESLAO DEL MUNDO");
    auto w = Open();
    EnterTypedCashLine(*w);
    w->txtPatientName->clear();
    w->txtPatientName->setFocus();
    QTest::keyClicks(w->txtPatientName, fifty + QStringLiteral(" JR."));
    EXPECT_EQ(w->txtPatientName->text(), fifty);

    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    QString caption, text;
    ReadViewer(driver, caption, text, QStringLiteral("pr-long-payor"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->LastSavedNumber, "PR0000001A");
    EXPECT_EQ(Scalar(QStringLiteral("select PaymentFrom from billing..tbCashORMaster where RefNum = 'PR0000001A'")), fifty);

    const QStringList lines = PdfText(dir_.path() + QStringLiteral("/pr-long-payor.pdf")).split(u'\n');
    const auto lineOf = [&lines](const QString& words) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].simplified().contains(words)) return i;
        return qsizetype(-1);
    };
    const qsizetype first = lineOf(QStringLiteral("MAGSAYSAY-WOLFGANG, MAXIMILIAN WENCESLAO"));
    const qsizetype last = lineOf(QStringLiteral("DEL MUNDO"));
    const qsizetype address = lineOf(QStringLiteral("Address:"));
    ASSERT_GE(first, 0) << lines.join(u'\n').toStdString();
    EXPECT_GT(last, first) << lines.join(u'\n').toStdString();
    EXPECT_LT(last, address) << lines.join(u'\n').toStdString();
}

TEST_F(PrWindowSave, TheChecksStopTheSaveInTheirOrderAndANumberOnFileOffersTheNext) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    db::StatementLog log;
    // An empty PR is refused.
    w->txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN S."));
    w->cmdSave_Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, "Total Amount of Charges is Zero.\nPlease check your entry before proceeding!");

    EnterTypedCashLine(*w);
    boxes.clear();
    w->txtPatientName->clear();
    w->txtTotalPayment->setText(QStringLiteral("1.00"));
    w->cmdSave_Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, "Please type the payor's name.");
    EXPECT_TRUE(w->txtPatientName->isEnabled());

    boxes.clear();
    w->txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN S."));
    w->cmdSave_Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, "Total Payment should not be greater or lesser than Total Amount Of Charges");
    EXPECT_EQ(boxes.shown()[0].title, "Information");
    for (const QString& t : log.Texts()) EXPECT_FALSE(t.startsWith(QLatin1String("billing..spCash"))) << t.toStdString();

    // PR0000001A is on file: No saves nothing, Yes saves under PR0000002A.
    w->ShowFigures();
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..tbCashORMaster (RefNum, UserID, Amount) values ('PR0000001A', '1001', 1)"));
    boxes.clear();
    boxes.answer(ui::vbNo);
    w->cmdSave_Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].prompt.startsWith("PR0000001A was already used by "));
    EXPECT_TRUE(boxes.shown()[0].prompt.endsWith("\r\nDo you want to proceed to the next OR?"));
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips"), QStringLiteral("PR0000001A")), 0);
    EXPECT_EQ(w->txtRefNum->text(), "PR0000001A");

    boxes.clear();
    boxes.answer(ui::vbYes);
    ModalDriver driver;
    QString caption, text;
    ReadViewer(driver, caption, text, QStringLiteral("pr-next"));
    w->cmdSave_Click();
    EXPECT_EQ(w->LastSavedNumber, "PR0000002A");
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips"), QStringLiteral("PR0000002A")), 1);
    EXPECT_EQ(w->txtRefNum->text(), "PR0000003A");
}

TEST_F(PrWindowSave, TheNumberBoxTakesTheTypedNumberAndRefusesOneOnFile) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    struct Case { const char* typed; const char* shown; double counter; bool accepted; };
    const Case cases[] = {
        {"1234", "PR0001234A", 1234, true},
        // The box holds ten characters: what stands before "PR" goes, the suffix is added.
        {"XPR0000007", "PR0000007A", 7, true},
    };
    for (const Case& c : cases) {
        w->txtRefNum->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(w->txtRefNum_Validate(), c.accepted) << c.typed;
        EXPECT_EQ(w->txtRefNum->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_DOUBLE_EQ(session::Current().NextPRNumber, c.counter) << c.typed;
    }
    EXPECT_TRUE(boxes.shown().empty());
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..tbCashORMaster (RefNum, UserID, Amount) values ('PR0000007A', '1001', 1)"));
    w->txtRefNum->setText(QStringLiteral("PR0000007A"));
    EXPECT_FALSE(w->txtRefNum_Validate());
    EXPECT_EQ(boxes.prompts(), QStringList{"PR0000007A was already used."});
    boxes.clear();
    w->txtRefNum->setText(QStringLiteral("PRABC"));
    EXPECT_FALSE(w->txtRefNum_Validate());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].prompt.startsWith("PRABC"));
    // A blank box gets the current number on the focus.
    w->txtRefNum->clear();
    w->txtRefNum_GotFocus();
    EXPECT_EQ(w->txtRefNum->text(), "PR0000007A");
}

TEST_F(PrWindowSave, ASaveTheDatabaseRefusesKeepsTheEntryAndTheCounter) {
    auto w = Open();
    EnterTypedCashLine(*w);
    RawSql(QStringLiteral("create trigger refuse before insert on tbCashORMaster "
                          "begin select raise(abort, 'master refused'); end;"));
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    w->cmdSave_Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].prompt.startsWith("Saving of data is not successful. Please save the data again."))
        << boxes.shown()[0].prompt.toStdString();
    EXPECT_TRUE(boxes.shown()[0].prompt.contains("master refused"));
    EXPECT_TRUE(driver.Seen().isEmpty());
    EXPECT_EQ(w->txtRefNum->text(), "PR0000001A");
    EXPECT_EQ(w->PaymentLines().line(0).Reference, "MC0001");
    EXPECT_EQ(w->txtPatientName->text(), "DELA CRUZ, JUAN S.");
    EXPECT_DOUBLE_EQ(session::Current().NextPRNumber, 1);
    EXPECT_EQ(w->SaveConnection.TransactionLevel(), 0);
    for (const char* table : {"tbCashORMaster", "tbCashChargeSlips", "tbCashOPDTransSlip"})
        EXPECT_EQ(Rows(QString::fromLatin1(table), QStringLiteral("PR0000001A")), 0) << table;

    // Once the database takes it, the same entry saves.
    RawSql(QStringLiteral("drop trigger refuse;"));
    boxes.clear();
    QString caption, text;
    ReadViewer(driver, caption, text, QStringLiteral("pr-again"));
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QStringLiteral("PR0000001A")), 1);
}

TEST_F(PrWindowSave, AReceiptSavedButNotPrintedIsSaidSoAndTheWindowMovesOn) {
    auto w = Open();
    EnterTypedCashLine(*w);
    RawSql(QStringLiteral("create trigger refuse before insert on tbCashDumpOR "
                          "begin select raise(abort, 'printer table refused'); end;"));
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    w->cmdSave_Click();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].prompt.startsWith(
        "Receipt PR0000001A was saved, but it was not printed. Print it again from Receipt Reprinting; do not "
        "save it again."))
        << boxes.shown()[0].prompt.toStdString();
    EXPECT_TRUE(w->LastPrintFailed);
    EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QStringLiteral("PR0000001A")), 1);
    EXPECT_DOUBLE_EQ(session::Current().NextPRNumber, 2);
    // Reset: the same receipt cannot be saved a second time.
    EXPECT_EQ(w->txtRefNum->text(), "PR0000002A");
    EXPECT_TRUE(w->PaymentLines().line(0).IsBlank());
}

TEST_F(PrWindowSave, ALumpSumAndAPatientsDoctorsFeesAreSavedAndPrinted) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    QString caption, text;

    // A company's lump sum.
    w->cboPaymentCode->setCurrentIndex(w->cboPaymentCode->findText(QStringLiteral("LUMP SUM (COMPANY)")));
    w->cboPaymentCode_Click();
    w->txtIDNum->setText(QStringLiteral("C001"));
    w->txtAccountNum->setText(QStringLiteral("C001"));
    w->txtPatientName->setText(QStringLiteral("ACME INSURANCE"));
    entry::PaymentLine lump;
    lump.Reference = QStringLiteral("C001");
    lump.Code = QStringLiteral("CP");
    lump.Description = QStringLiteral("ACME INSURANCE");
    lump.Amount = rt::Currency::FromCents(2000000);
    lump.RefNo = QStringLiteral("C001");
    w->PaymentLines().setLine(0, lump);
    w->ShowFigures();
    w->txtCheckAmount->setText(QStringLiteral("20,000.00"));
    w->txtCheckNum->setText(QStringLiteral("CHK2002"));
    w->ShowFigures();
    ReadViewer(driver, caption, text, QStringLiteral("pr-lumpsum"));
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    for (const char* expected : {"PR0000001A", "ACME INSURANCE", "HB", "20,000.00", "Twenty Thousand Pesos Only"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\nin: " << text.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select Code from billing..tbCashPaymentDiscount where RefNum = 'PR0000001A'")),
              "CP");

    // An out-patient's two doctors' fees, paid in cash.
    w->cboPaymentCode->setCurrentIndex(w->cboPaymentCode->findText(QStringLiteral("OPD-BILL")));
    w->cboPaymentCode_Click();
    w->txtIDNum->setText(QStringLiteral("000103B"));
    w->txtPatientName->setText(QStringLiteral("REYES, MARIO P."));
    auto fee = [](const char* doctor, const char* name, qint64 cents) {
        entry::FeeLine f;
        f.DeptCode = QStringLiteral("MD");
        f.ItemCode = QString::fromLatin1(doctor);
        f.Description = QString::fromLatin1(name);
        f.Amount = rt::Currency::FromCents(cents);
        f.TaxWithheld = QStringLiteral("N");
        return f;
    };
    ASSERT_EQ(w->AddFeeLines({fee("D002", "DR. SANTOS, PEDRO", 150000), fee("D003", "DR. LIM, ANNA", 50000)},
                             entry::FeeLineSource::PatientSlip, QStringLiteral("000103B")),
              2);
    EXPECT_EQ(w->txtTotalAmount->text(), "2,000.00");
    w->txtCashAmount->setText(QStringLiteral("2,000.00"));
    w->txtCashTendered->setText(QStringLiteral("2,000.00"));
    w->ShowFigures();
    ReadViewer(driver, caption, text, QStringLiteral("pr-fees"));
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    for (const char* expected : {"PR0000002A", "REYES, MARIO P.", "Adm. #: 000103B", "MDD002", "DR. SANTOS, PEDRO",
                                 "1,500.00", "MDD003", "500.00", "Two Thousand Pesos Only"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\nin: " << text.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashPaymentDiscount where RefNum = 'PR0000002A' "
                                    "and DrCr = 'P' and Code = 'FP'")),
              "2");
    EXPECT_EQ(w->txtRefNum->text(), "PR0000003A");
}

// Slips typed into the window and saved with its Save button: an in-patient's charge slip and
// an out-patient's assessment on one PR, a package and a walk-in's pharmacy slip on the next;
// each slip marked paid with its PR, each PR printed and read back, its rows adding up to its
// amount, and the day's reports listing both within the day's totals.
TEST_F(PrWindowSave, SlipsTypedIntoTheWindowArePaidPrintedAndListedByTheDaysReports) {
    // The shift of the day before the demo's day, when the demo cashier took OR900104A
    // (700.00) and OR900105A (1,200.00): the day's reports hold those two beside the PRs.
    const QDate day = demo_.Day().addDays(-1);
    session::Current().CollectionDate = day;
    session::Current().RemitDate = day.addDays(1);
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ModalDriver driver;

    // The in-patient's charge slip takes the payee; the out-patient's assessment asks, and
    // the payee stays.
    w->txtPatientName->setText(QStringLiteral("."));
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("CS0000052"))) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->txtPatientName->text(), "DELA CRUZ, JUAN");
    w->cmdNext_Click();
    boxes.answer(ui::vbNo);
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000001")));
    EXPECT_EQ(boxes.prompts(), QStringList{"Change Payee Name from [DELA CRUZ, JUAN] to [SANTOS, ANA L.]?"});
    boxes.clear();
    EXPECT_EQ(w->txtPatientName->text(), "DELA CRUZ, JUAN");
    ASSERT_GE(w->PaymentLines().lineCount(), 2);
    EXPECT_EQ(w->PaymentLines().line(0).Description, "CS0000052 OXYGEN PER HOUR");
    EXPECT_EQ(w->PaymentLines().line(1).Reference, "AS0000001");
    EXPECT_EQ(w->txtTotalAmount->text(), "2,250.50");
    w->txtCashAmount->setText(QStringLiteral("2,250.50"));
    w->txtCashTendered->setText(QStringLiteral("2,500.00"));
    w->ShowFigures();

    // With DROVANEL_PR_SAVE_PICTURES: the window with its slip lines, and their items.
    const QString pictures = qEnvironmentVariable("DROVANEL_PR_SAVE_PICTURES");
    if (!pictures.isEmpty()) {
        // The slip field was left for the tender: the tabs take no slip field's check.
        ui::FocusGuard::install(w.get())->setEnabled(false);
        w->txtCashTendered->setFocus();
        QDir().mkpath(pictures);
        w->grab().save(pictures + QStringLiteral("/pr-slips-window.png"));
        w->SSTab1->setCurrentIndex(1);
        QCoreApplication::processEvents();
        w->grab().save(pictures + QStringLiteral("/pr-slips-items.png"));
        w->SSTab1->setCurrentIndex(0);
        ui::FocusGuard::install(w.get())->setEnabled(true);
    }

    QString caption, text;
    ReadViewer(driver, caption, text, QStringLiteral("pr-slips"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->LastSavedNumber, "PR0000001A");
    // Printed: the charge slip's charges as one line and its visit as a fee line, the
    // assessment's items as one line, under a heading without a quantity (the lines keep none).
    for (const char* expected : {"PR0000001A", "Received from: DELA CRUZ, JUAN", "In payment of: CS0000052; AS0000001",
                                 "REFERENCE PARTICULARS AMOUNT CS0000052 CS0000052 OXYGEN PER HOUR 700.00", "RTDRVISIT PULMONOLOGIST`S VISIT 300.00",
                                 "AS0000001 AS0000001 COMPLETE BLOOD", "1,250.50", "TOTAL 2,250.50",
                                 "Two Thousand Two Hundred Fifty Pesos And Fifty Centavos Only", "Change 249.50"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\nin: " << text.toStdString();

    // Both slips paid with the PR number.
    EXPECT_EQ(Column(QStringLiteral("select ItemID + '|' + RecordStatus + '|' + ORNumber from billing..tbBillChargeSlip "
                                    "where RefNum = 'CS0000052' order by ItemID")),
              "DRVISIT|P|PR0000001A,NEB|P|PR0000001A,OXY|P|PR0000001A");
    EXPECT_EQ(Column(QStringLiteral("select RecordStatus + '|' + ORNumber from billing..tbCashAssessment "
                                    "where RefNum = 'AS0000001' order by AssessID")),
              "P|PR0000001A,P|PR0000001A");
    EXPECT_EQ(Scalar(QStringLiteral("select Amount from billing..tbCashORMaster where RefNum = 'PR0000001A'")), "2250.5");

    // The second: a package and a walk-in's pharmacy slip.
    w->txtPatientName->setText(QStringLiteral("."));
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000051"))) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    w->cmdNext_Click();
    boxes.answer(ui::vbNo);
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("PH0000051"))) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    boxes.clear();
    const QString second = w->txtTotalAmount->text();
    w->txtCashAmount->setText(second);
    w->txtCashTendered->setText(second);
    w->ShowFigures();
    ReadViewer(driver, caption, text, QStringLiteral("pr-package"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->LastSavedNumber, "PR0000002A");
    EXPECT_EQ(second, "1,724.00");
    for (const char* expected : {"PR0000002A", "Received from: REYES, MARIO P.", "AMOUNT AS0000051 AS0000051", "1,500.00",
                                 "PH0000051 PH0000051 PARACETAMOL 500MG TABLET 224.00", "TOTAL 1,724.00",
                                 "One Thousand Seven Hundred Twenty-four Pesos Only"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\nin: " << text.toStdString();
    EXPECT_EQ(Column(QStringLiteral("select distinct RecordStatus + ORNumber from billing..tbCashAssessment "
                                    "where RefNum in ('AS0000051', 'PH0000051')")),
              "PPR0000002A");

    // Each PR's rows add up to its amount: the charge slip's payment and fee rows with the
    // assessment's item rows; the package's item rows with the walk-in's cash rows.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashPaymentDiscount where RefNum = 'PR0000001A'")),
              "2250.5");
    EXPECT_EQ(Scalar(QStringLiteral("select sum(NetAmount) from billing..tbCashPaymentDiscount where RefNum = 'PR0000002A'")),
              "1500");
    EXPECT_EQ(Scalar(QStringLiteral("select sum(NetAmount) from billing..tbCashTrans where RefNum = 'PR0000002A'")), "224");
    // The day's collection: every receipt of the day, the two PRs among them.
    const QString dayTotal = entry::DisplayAmount(entry::ParseAmount(Scalar(
        QStringLiteral("select sum(Amount) from billing..tbCashORMaster where CutOffDate >= '%1' and CutOffDate < '%2'")
            .arg(day.toString(Qt::ISODate), day.addDays(1).toString(Qt::ISODate)))));
    EXPECT_EQ(dayTotal, "5,874.50");  // 2,250.50 + 1,724.00 of the PRs, 1,900.00 of the demo's own receipts

    // The day's reports list both, within the day's total.
    using namespace reportcommands;
    ReportInputs in;
    in.site.SiteCode = QStringLiteral("DEMO");
    in.HospitalName = session::Current().HospitalName;
    in.HospitalAddress = session::Current().HospitalAddress;
    in.ReportFolder = session::Current().ReportFolder;
    in.CollectorID = QStringLiteral("1001");
    in.EmployeeName = session::Current().CashierName;
    in.Connection = session::Current().Db;
    auto render = [&](const std::optional<ReportRequest>& q) {
        if (!q) return QString();
        OpenReport(q->Database, ReportPath(in, q->File), q->Values);
        for (const auto& sub : q->Subreports) SetSubreportParams(sub.Name, sub.Values);
        const QString pdf = dir_.filePath(QStringLiteral("report.pdf"));
        session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
        return FlatPdfText(pdf);
    };
    const QString outstanding = render(
        PeriodCommand("mnuReportOutstandingTR", frmSelectPeriod::Compute(frmSelectPeriod::Kind::DateRange, day, day, 0, {}), in));
    for (const char* expected : {"PR0000001A", "2,250.50", "PR0000002A", "1,724.00", "3,974.50"})
        EXPECT_TRUE(outstanding.contains(QLatin1String(expected))) << expected << "\n" << outstanding.toStdString();
    ReportDate reportDate;
    reportDate.SelectedDate = reportDate.EndDate = day.toString(QStringLiteral("MM/dd/yyyy"));
    const QString payments = render(ReportDateCommand("mnuListOfPayments", reportDate, in));
    for (const QString& expected : {QStringLiteral("PR0000001A"), QStringLiteral("2,250.50"), QStringLiteral("PR0000002A"),
                                    QStringLiteral("1,724.00"), QStringLiteral("TOTAL COLLECTIONS ") + dayTotal})
        EXPECT_TRUE(payments.contains(expected)) << expected.toStdString() << "\n" << payments.toStdString();
    DateShift dateShift;
    dateShift.SelectedDate = dateShift.EndDate = day.toString(QStringLiteral("MM/dd/yyyy"));
    const QString daily = render(DailyCollection("mnuDailyCollectionAll", dateShift, in));
    EXPECT_TRUE(daily.contains(QStringLiteral("GRAND TOTAL 4 ") + dayTotal)) << daily.toStdString();
}

// "MD" on an in-patient's bill: the admission's unpaid fees through the fee dialog into fee
// lines, saved as rows of type "P" and printed under their doctors.
TEST_F(PrWindowSave, AnInPatientsMDTakesTheUnpaidFeesAsFeeLinesSavedAsTypePRowsAndPrinted) {
    support::DemoDatabase::CancelAdmissionFeeReceipts();  // 24001's fees owed again
    auto w = Open();
    w->cboPaymentCode->setCurrentIndex(w->cboPaymentCode->findText(QStringLiteral("INPATIENT-BILL")));
    w->cboPaymentCode_Click();
    w->txtIDNum->setText(QStringLiteral("24001"));
    w->txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN"));
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    driver.On(QStringLiteral("frmPF"), [](QWidget* d) {
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdAccept")), Qt::LeftButton);
    });
    TypeSlip(*w, QStringLiteral("MD"));
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(driver.Seen(), QStringList{"frmPF"});
    // Each unpaid fee of the admission is a fee line of its doctor.
    ASSERT_GE(w->PaymentLines().lineCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const entry::PaymentLine& fee = w->PaymentLines().line(i);
        EXPECT_EQ(fee.Code, "FP") << i;
        EXPECT_EQ(fee.Reference, i == 0 ? "MDD002" : "MDD001") << i;
        EXPECT_EQ(fee.Amount, rt::Currency::FromCents(i == 0 ? 500000 : 300000)) << i;
    }
    // D002's 5,000.00 and D001's 4,000.00 less the 1,000.00 credited on the bill: 8,000.00.
    EXPECT_EQ(w->txtTotalAmount->text(), "8,000.00");

    w->txtCashAmount->setText(QStringLiteral("8,000.00"));
    w->txtCashTendered->setText(QStringLiteral("8,000.00"));
    w->ShowFigures();
    QString caption, text;
    ReadViewer(driver, caption, text, QStringLiteral("pr-md"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->LastSavedNumber, "PR0000001A");
    EXPECT_EQ(Column(QStringLiteral("select DrCr + ':' + Code + ':' + isnull(ItemID, '') + ':' + ltrim(Amount) from "
                                    "billing..tbCashPaymentDiscount where RefNum = 'PR0000001A' order by PaymentDiscountID")),
              "P:FP:D002:5000.0,P:FP:D001:3000.0");
    EXPECT_EQ(Scalar(QStringLiteral("select ltrim(CashAmount) + '|' + ltrim(Amount) from billing..tbCashORMaster "
                                    "where RefNum = 'PR0000001A'")),
              "8000.0|8000.0");
    for (const char* expected : {"PR0000001A", "Adm. #: 24001", "AMOUNT MDD002 DR. O`BRIEN, PATRICK 5,000.00",
                                 "MDD001 DR. SANTOS, RICARDO 3,000.00", "TOTAL 8,000.00", "Eight Thousand Pesos Only"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\nin: " << text.toStdString();
    // The printed cash is the cash less the fees: none here, so no cash line.
    EXPECT_FALSE(text.contains(QLatin1String("Cash 8,000.00"))) << text.toStdString();
}

// An assessment typed as the payor, the entry reset, then the same number typed into the slip
// field: the reset forgot the payor's slip, so the status is asked and the assessment loaded
// onto the line and paid by the receipt (it used to stay a line naming the number only, with
// the assessment left unpaid).
TEST_F(PrWindowSave, AfterAResetTheSlipOnceTypedAsThePayorIsLoadedAndPaid) {
    auto w = Open();
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    boxes.answer(ui::vbYes);  // the payee's name from the assessment
    ASSERT_TRUE(entrytest::TypeAndLeave(*w, w->txtPatientName, QStringLiteral("AS0000012"), w->txtChargeSlip));
    ASSERT_EQ(w->PaymentLines().line(0).Reference, "AS0000012");
    ASSERT_EQ(w->Slips().payorSlipText, "AS0000012");

    boxes.answer(ui::vbYes);  // the entry dropped
    QTest::mouseClick(w->cmdReset, Qt::LeftButton);
    EXPECT_EQ(w->Slips().payorSlipText, "");
    EXPECT_TRUE(w->PaymentLines().line(0).IsBlank());

    w->txtPatientName->setText(QStringLiteral("SANTOS, ANA L."));
    db::StatementLog log;
    boxes.answer(ui::vbYes);
    ASSERT_TRUE(TypeSlip(*w, QStringLiteral("AS0000012"))) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.Texts().contains(QStringLiteral("BILLING..spCash_AssessStatus 'AS0000012'")))
        << log.Texts().join(QLatin1Char('\n')).toStdString();
    const entry::PaymentLine& line = w->PaymentLines().line(0);
    EXPECT_EQ(line.SlipMark, "*");
    EXPECT_EQ(line.Reference, "AS0000012");
    EXPECT_EQ(ItemSlips(*w), (QStringList{"AS0000012", "AS0000012", "AS0000012"}));
    const QString total = w->txtTotalAmount->text();
    EXPECT_EQ(total, "2,538.00");
    w->txtCashAmount->setText(total);
    w->txtCashTendered->setText(total);
    w->ShowFigures();

    QString caption, text;
    ReadViewer(driver, caption, text, QStringLiteral("pr-after-reset"));
    boxes.clear();
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->LastSavedNumber, "PR0000001A");
    EXPECT_EQ(Column(QStringLiteral("select distinct RecordStatus + '|' + ORNumber from billing..tbCashAssessment "
                                    "where RefNum = 'AS0000012'")),
              "P|PR0000001A");
}

// The TIN and PWD ID of a receipt prepared for reprinting go with that receipt's print job
// only: the next temporary receipt, another payor's, prints neither, in its print rows or on
// its document (they used to stay in the session and print on it).
TEST_F(PrWindowSave, ATINAndPWDIDOfAReprintNeverPrintOnTheNextReceipt) {
    session::Current().Db.Execute(QStringLiteral("update billing..tbCashORMaster set Tin = 'TIN-LEAK-1', "
                                                 "PWDID = 'PWD-LEAK-1' where RefNum = 'OR900001A'"));
    {
        ReceiptReprint reprint;
        ASSERT_EQ(reprint.CheckReceipt(QStringLiteral("OR900001A")), QString());
        const std::unique_ptr<clsReceiptPrinting> job = reprint.PrepareView(QStringLiteral("OR900001A"), false);
        EXPECT_EQ(job->TIN(), "TIN-LEAK-1");
        EXPECT_EQ(job->PWDID(), "PWD-LEAK-1");
    }

    auto w = Open();
    EnterTypedCashLine(*w);
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    QString caption, text;
    ReadViewer(driver, caption, text, QStringLiteral("pr-after-reprint"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->LastSavedNumber, "PR0000001A");
    EXPECT_TRUE(text.contains(QLatin1String("DELA CRUZ, JUAN S."))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("TIN-LEAK-1"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("PWD-LEAK-1"))) << text.toStdString();
    EXPECT_EQ(Column(QStringLiteral("select ReceiptNo + '|' + isnull(PWDID, '') from billing..tbCashDumpOR")),
              "PR0000001A|");
}

// The PR series at its end, PR99999999A, said once and the next series (letter B) taken:
// PR0000001B (entrytest::ExpectSeriesEndSaidOnceThenTheNext).
TEST_F(PrWindowSave, TheSeriesEndIsSaidOnceAndTheNextSeriesIsTaken) {
    entrytest::ExpectSeriesEndSaidOnceThenTheNext(
        {&session::Session::NextPRNumber, &session::Session::ORSuffix, "PR99999999A", "B", "PR0000001B"},
        [this] { return Open(); });
}

// The PR series near and at its end, by keys: payor ".", slip MC0001 (a manual charge slip),
// code MC, 1000, cash 1000, Save. The number is formed from the counter and the series: one of
// eight digits keeps its letter (PR10000000A, eleven characters, shown whole in the box), and
// the same counter in series B gives PR10000000B, not the number of series A. After the
// series' last number the counter stays on it, the terminal row with it, and the window says
// no number is left.
TEST_F(PrWindowSave, TheSeriesIsUsableToItsLastNumberByKeys) {
    demo_.BindSearchComponents();
    struct Case {
        qint64 counter;
        const char* suffix;
        const char* shown;      // the box before the save
        const char* saved;      // the receipt on file
        qint64 next;            // the counter after it, in the session and the terminal row
        const char* nextShown;  // the box after the save
    };
    const Case cases[] = {
        {9999999, "A", "PR9999999A", "PR9999999A", 10000000, "PR10000000A"},
        {10000000, "A", "PR10000000A", "PR10000000A", 10000001, "PR10000001A"},
        {10000000, "B", "PR10000000B", "PR10000000B", 10000001, "PR10000001B"},
        {99999999, "A", "PR99999999A", "PR99999999A", 99999999, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        session::Session& s = session::Current();
        s.NextPRNumber = c.counter;
        s.ORSuffix = QString::fromLatin1(c.suffix);
        s.ORFrom = 0;
        s.ORTo = 99999999;
        auto w = Open();
        ASSERT_EQ(w->txtRefNum->text(), QString::fromLatin1(c.shown));

        ui::ScriptedBoxes boxes;
        ModalDriver driver;  // the receipt's viewer is closed
        entrytest::ClickAndType(w->txtPatientName, QStringLiteral("."));
        w->txtChargeSlip->setEnabled(true);
        entrytest::ClickAndType(w->txtChargeSlip, QStringLiteral("MC0001"));
        boxes.answer(ui::vbYes);  // "Is this a manual charge slip?"
        entrytest::PressOnFocus(Qt::Key_Tab);
        entrytest::ClickAndType(w->txtTransCode, QStringLiteral("MC"));
        entrytest::PressOnFocus(Qt::Key_Tab);
        entrytest::ClickAndType(w->txtGrossAmount, QStringLiteral("1000"));
        entrytest::PressOnFocus(Qt::Key_Tab);
        entrytest::ClickAndType(w->txtCashAmount, QStringLiteral("1000"));
        // Tab past the tendered box to Save, Space. (Alt+S is taken by the Senior Citizen option
        // as well, so it moves the focus between the two instead of saving.)
        entrytest::PressOnFocus(Qt::Key_Tab);
        entrytest::PressOnFocus(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w->cmdSave);
        entrytest::PressOnFocus(Qt::Key_Space);

        EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) from billing..tbCashORMaster where RefNum = '%1'")
                             .arg(QString::fromLatin1(c.saved))),
                  QStringLiteral("1000.0"))
            << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(s.NextPRNumber, c.next);
        EXPECT_EQ(rt::Val(Scalar(QStringLiteral("select PRNumber from billing..tbCashReceiptTerminal where TerminalID = '1001'"))),
                  c.next);
        EXPECT_EQ(w->txtRefNum->text(), QString::fromLatin1(c.nextShown));
        if (c.counter == 99999999) {
            EXPECT_TRUE(boxes.prompts().contains(QStringLiteral(
                "No number is left in the series: PR99999999A was its last. Please set the next series in Update "
                "Cashier Settings.")))
                << boxes.prompts().join(u'|').toStdString();
        }
    }
    // The two series' receipts of the same counter are two receipts.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum like 'PR10000000%'")),
              QStringLiteral("2"));
}
