// A day's reports with a payment from a patient's debit card, the receipts keyed into the OR
// window: the deposit onto the card is money taken in; the payment from the card is not, and
// shows in a column of its own (or as the mode "DEBIT CARD"), so that every row adds up.

#include "OrWindowKeys.h"
#include "OrWindowSaveFixture.h"

#include "common/XPButton.h"
#include "common/frmChange.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/save/ReceiptInvariants.h"
#include "entry/dialogs/frmDebitCardInfo.h"
#include "entry/dialogs/frmPatientsAccount.h"
#include "entry/dialogs/frmReceiptsInfo.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/MsgBox.h"
#include "reports/viewers/ReportHelpers.h"
#include "reports/windows/frmAcctgPrepare.h"
#include "reports/windows/frmRegister.h"
#include "support/AccessKeys.h"
#include "support/ModalDriver.h"
#include "support/DemoReportText.h"
#include "support/PdfText.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

class DebitCardReports : public OrWindowSaveTest, protected OrWindowKeys {
protected:
    void SetUp() override {
        OrWindowSaveTest::SetUp();
        demo_.BindSearchComponents();
        session::Current().site.IsAllowDebitCard = true;
        session::Current().CollectionDate = demo_.Day();
    }
    static void AcceptWindows(ModalDriver& windows) {
        windows.On(QStringLiteral("frmChange"), [](QWidget*) {});
        windows.On(QStringLiteral("frmReceiptsInfo"), [](QWidget* d) {
            QTest::mouseClick(static_cast<frmReceiptsInfo*>(d)->cmdAccept, Qt::LeftButton);
        });
        windows.On(QStringLiteral("frmPatientsAccount"), [](QWidget* d) {
            QTest::mouseClick(static_cast<frmPatientsAccount*>(d)->cmdSelect, Qt::LeftButton);
        });
    }
    // A report document of the demo site rendered to PDF, its text.
    QString Render(const QString& file, const std::vector<db::Variant>& values,
                   const std::vector<std::pair<QString, std::vector<db::Variant>>>& subreports = {}) {
        return support::DemoReportText(dir_, file, values, subreports);
    }
    // The amounts of the first line holding every one of `words`.
    static std::vector<double> AmountsOfLine(const QString& text, const QStringList& words) {
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            bool all = true;
            for (const QString& w : words) all = all && line.contains(w);
            if (!all) continue;
            std::vector<double> out;
            static const QRegularExpression amount(QStringLiteral("-?[0-9][0-9,]*\\.[0-9]{2}"));
            for (auto it = amount.globalMatch(line); it.hasNext();)
                out.push_back(it.next().captured().remove(QLatin1Char(',')).toDouble());
            return out;
        }
        return {};
    }
    QString DayText() const { return demo_.Day().toString(QStringLiteral("MM/dd/yyyy")); }
    // By keys: OR000001A, 24003's deposit of 2,000.00 onto card DC-000108 (2,500.00 tendered);
    // OR000002A, 24003's bill of 1,500.00 paid from the card. The demo's own receipts of the day
    // are made another cashier's (1002).
    void KeyTheDepositAndThePayment(ui::ScriptedBoxes& boxes, ModalDriver& windows) {
        session::Current().Db.Execute(QStringLiteral("update billing..tbCashORMaster set UserID = '1002' where UserID = '1001'"));
        AcceptWindows(windows);
        AcceptCard(windows, QStringLiteral("DC-000108"));
        window_ = Open();
        frmDataEntry* w = window_.get();
        Choose(*w, QStringLiteral("D"));
        ASSERT_EQ(w->cboPaymentCode->currentText(), "DEPOSIT");
        boxes.answer(ui::vbYes);  // an in-patient deposit
        Type(w->txtIDNum, QStringLiteral("24003"));
        ASSERT_EQ(w->CurrentHospnum, "000108") << boxes.prompts().join(QLatin1Char('\n')).toStdString();
        QApplication::setActiveWindow(w);
        Settle();
        Type(w->txtGrossAmount, QStringLiteral("2000"));
        w->txtCashAmount->setFocus();
        Settle();
        Type(w->txtCashTendered, QStringLiteral("2500"));
        QTest::keyClick(w->txtCashTendered, Qt::Key_F2);
        Settle();
        ASSERT_EQ(saver_.LastSaved(), "OR000001A") << boxes.prompts().join('\n').toStdString();

        AcceptWindows(windows);
        AcceptCard(windows, QStringLiteral("DC-000108"));
        QApplication::setActiveWindow(w);
        Settle();
        Choose(*w, QStringLiteral("INPATIENT"));
        ASSERT_EQ(w->cboPaymentCode->currentText(), "INPATIENT-BILL");
        Type(w->txtIDNum, QStringLiteral("24003"));
        QApplication::setActiveWindow(w);
        Settle();
        Type(w->txtChargeSlip, QStringLiteral("HB"));
        ASSERT_EQ(w->txtGrossAmount->text(), "1,500.00") << boxes.prompts().join('\n').toStdString();
        Type(w->txtGrossAmount, QStringLiteral("1500"));
        w->txtCashAmount->setFocus();
        Settle();
        Type(w->txtCashTendered, QStringLiteral("1500"));
        QTest::keyClick(w->txtCashTendered, Qt::Key_F2);
        Settle();
        ASSERT_EQ(saver_.LastSaved(), "OR000002A") << boxes.prompts().join('\n').toStdString();
        ASSERT_EQ(Column(QStringLiteral("select RefNum + ' ' + RevenueID + ' ' + convert(varchar(20), Amount) from "
                                        "billing..tbCashDebitDeposit where CardNum = 'DC-000108' order by RefNum"))
                      .toStdString(),
                  "OR000001A DE 2000.0,OR000002A PY -1500.0");
        ASSERT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) + '|' + convert(varchar(20), CashAmount) "
                                        "from billing..tbCashORMaster where RefNum = 'OR000002A'"))
                      .toStdString(),
                  "1500.0|0.0");
        EXPECT_EQ(entry::CheckReceiptInvariants(session::Current().Db, QStringLiteral("OR00000_A")), QStringList{});
    }
    void TearDown() override {
        window_.reset();
        OrWindowSaveTest::TearDown();
    }
    std::unique_ptr<frmDataEntry> window_;
};

}  // namespace

// 24003 (BAUTISTA, card DC-000108) deposits 2,000.00 by keys, 2,500.00 tendered: OR000001A,
// cash. Then the bill's 1,500.00 (room and board) paid from the card: OR000002A, no cash.
// On the day's reports of the cashier, by hand: cash 2,000.00, debit card 1,500.00, total
// 3,500.00 = 2,000.00 + 1,500.00 (the Daily Cash Report read cash 2,000.00, check and card 0
// and a total of 3,500.00: a row that did not add up, the 1,500.00 in no column); the list of
// payments names OR000002A's mode "DEBIT CARD" (it read "CASH").
TEST_F(DebitCardReports, APaymentFromTheCardHasAColumnOfItsOwnAndEveryRowAddsUp) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    KeyTheDepositAndThePayment(boxes, windows);
    if (HasFatalFailure()) return;
    // Its paper says how it was paid (it showed a total payment of 1,500.00 and no line for it).
    const QStringList printed = QDir(printFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
    ASSERT_FALSE(printed.isEmpty());
    const QString paper = PdfText(printFolder_ + u'/' + printed.first()).simplified();
    EXPECT_TRUE(paper.contains(QStringLiteral("No. OR000002A"))) << paper.toStdString();
    EXPECT_TRUE(paper.contains(QStringLiteral("Debit Card 1,500.00 Total Payment 1,500.00"))) << paper.toStdString();

    using V = db::Variant;
    const V day(DayText());
    const V none{QString()};
    const V hospital(session::Current().HospitalName);
    const V address(session::Current().HospitalAddress);
    const V cashier(QStringLiteral("1001"));

    // Daily Cash Report: receipts, cash, check, card, money order, debit card, total.
    const QString daily = Render(QStringLiteral("DailySummary.rpt"), {hospital, address, day, cashier, none, cashier, none, day});
    EXPECT_EQ(AmountsOfLine(daily, {QStringLiteral("GRAND TOTAL")}),
              (std::vector<double>{2000.00, 0, 0, 0, 1500.00, 3500.00}))
        << daily.toStdString();
    EXPECT_TRUE(daily.contains(QStringLiteral("Debit Card"))) << daily.toStdString();

    // Daily collection, summary and detailed: the same columns, and OR000002A's row adds up.
    const QString summary =
        Render(QStringLiteral("DailyCollectionReport.rpt"), {day, cashier, none, address, cashier, none, day});
    EXPECT_EQ(AmountsOfLine(summary, {QStringLiteral("GRAND TOTAL")}),
              (std::vector<double>{2000.00, 0, 0, 0, 1500.00, 3500.00, 0}))
        << summary.toStdString();
    const QString detailed =
        Render(QStringLiteral("DailyCollectionReportDetailed.rpt"), {day, cashier, none, address, cashier, none});
    EXPECT_EQ(AmountsOfLine(detailed, {QStringLiteral("OR000002A")}), (std::vector<double>{0, 0, 0, 0, 1500.00, 1500.00}))
        << detailed.toStdString();
    EXPECT_EQ(AmountsOfLine(detailed, {QStringLiteral("OR000001A")}), (std::vector<double>{2000.00, 0, 0, 0, 0, 2000.00}))
        << detailed.toStdString();

    // The lists of payments: OR000002A paid by "DEBIT CARD", not "CASH".
    const QString payments = Render(QStringLiteral("IssuedORAll.rpt"), {day, cashier, address, none});
    EXPECT_EQ(AmountsOfLine(payments, {QStringLiteral("OR000002A"), QStringLiteral("DEBIT CARD")}),
              std::vector<double>{1500.00})
        << payments.toStdString();
    const QString sequence = Render(QStringLiteral("DailyCollectionPerORSequence.rpt"), {day, cashier, none, hospital, address},
                                    {{QStringLiteral("CHECKS"), {day, cashier, none, cashier}},
                                     {QStringLiteral("CREDIT CARD"), {day, cashier, none, cashier}}});
    EXPECT_EQ(AmountsOfLine(sequence, {QStringLiteral("OR000002A"), QStringLiteral("DEBIT CARD")}),
              std::vector<double>{1500.00})
        << sequence.toStdString();

    // The reports listing each receipt's cash, check and card: the debit card in a column of its
    // own, OR000002A's row 0, 0, 0, 1,500.00 (and its total where the report has one).
    const V zero(0.0);
    struct Listing {
        const char* file;
        std::vector<V> values;
        std::vector<std::pair<QString, std::vector<V>>> subreports;
        std::vector<double> row, totals;
        const char* totalsLine;
    };
    const std::vector<Listing> listings = {
        {"CashierReport.rpt", {day, zero, cashier, hospital, address, zero, zero, zero, zero, day, cashier}, {},
         {0, 0, 0, 1500.00}, {2000.00, 0, 0, 1500.00}, "Totals"},
        {"CashierReport_byORRange.rpt",
         {V(QStringLiteral("OR000001A")), V(QStringLiteral("OR000002A")), cashier, hospital, address, V(QStringLiteral("A")),
          V(qint64(1)), V(qint64(2))},
         {}, {0, 0, 0, 1500.00, 1500.00}, {2000.00, 0, 0, 1500.00, 3500.00}, "Receipts: 2"},
        {"DailyCashCollectionReportSummary.rpt", {day, cashier, none, zero, zero, zero, hospital, address, cashier},
         {{QStringLiteral("CHECKS"), {day, cashier, none, none}},
          {QStringLiteral("CREDIT CARD"), {day, cashier, none, none}},
          {QStringLiteral("DEPOSIT"), {day, cashier, none}},
          {QStringLiteral("CREDITMEMO"), {day, cashier, none}}},
         {0, 0, 0, 1500.00}, {2000.00, 0, 0, 1500.00}, "Totals"},
        {"DailyReportSummary.rpt", {day, cashier, zero, zero, hospital, address}, {}, {0, 0, 0, 1500.00},
         {2000.00, 0, 0, 1500.00}, "Totals"},
    };
    for (const Listing& l : listings) {
        SCOPED_TRACE(l.file);
        const QString text = Render(QString::fromLatin1(l.file), l.values, l.subreports);
        EXPECT_EQ(AmountsOfLine(text, {QStringLiteral("OR000002A"), QStringLiteral("BAUTISTA")}), l.row) << text.toStdString();
        EXPECT_EQ(AmountsOfLine(text, {QString::fromLatin1(l.totalsLine)}), l.totals) << text.toStdString();
    }
    // The cashier's cash position counts the collections of money: 2,000.00 (it read 3,500.00).
    const QString cashier_report = Render(QStringLiteral("CashierReport.rpt"),
                                          {day, zero, cashier, hospital, address, zero, zero, zero, zero, day, cashier});
    EXPECT_EQ(AmountsOfLine(cashier_report, {QStringLiteral("Collections of the day")}), std::vector<double>{2000.00})
        << cashier_report.toStdString();

    // The cashier's in-patient collection is money: 2,000.00 (it read 3,500.00).
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("billing..sp_Cash_DailySummary_ByShift_User '%1','%1','1001'").arg(DayText()))
                         .toDouble(),
                     2000.00);

    // The month's collection, day by day: the day's row adds up with the debit card's column.
    const QString month = Render(QStringLiteral("ReportTotalMonthlyCollection.rpt"),
                                 {hospital, address, V(QDate(demo_.Day().year(), demo_.Day().month(), 1)), cashier, none});
    const std::vector<double> today = AmountsOfLine(month, {DayText()});
    ASSERT_EQ(today.size(), 5u) << month.toStdString();
    EXPECT_EQ(today[3], 1500.00);
    EXPECT_NEAR(today[0] + today[1] + today[2] + today[3], today[4], 0.005) << month.toStdString();
}

// The same two receipts on the cash register, in accounting and on the bank instruction, by
// hand: printed 3,500.00 (OR000001A 2,000.00 + OR000002A 1,500.00), manual 0; cash 2,000.00,
// checks and cards 0, debit cards 1,500.00: total B 3,500.00 = total A (total B read 2,000.00
// under a total A of 3,500.00: what the card paid was in no line). Accounting gets OR000002A as
// cash, check and card 0, debit card 1,500.00, amount 1,500.00, and every row's parts add up to
// its amount. The bank is asked to take the money only: 2,000.00, OR000002A's row 0.00 / 0.00.
TEST_F(DebitCardReports, TheRegisterAccountingAndTheBankAddUpWithTheCardsPart) {
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    KeyTheDepositAndThePayment(boxes, windows);
    if (HasFatalFailure()) return;
    window_.reset();
    session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");

    // The register of the cashier, all shifts.
    boxes.clear();
    frmRegister* r = frmRegister::ShowFor(DayText(), QStringLiteral("1001"), QString());
    ASSERT_NE(r, nullptr);
    QApplication::setActiveWindow(r);
    Settle();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('\n').toStdString();
    const std::pair<int, const char*> shown[] = {{0, "3,500.00"}, {1, ".00"},  {2, "3,500.00"},  {3, "2,000.00"},
                                                 {4, ".00"},      {5, ".00"},  {25, "1,500.00"}, {6, "3,500.00"}};
    for (const auto& [box, text] : shown) EXPECT_EQ(r->txtAmount[box]->text(), QLatin1String(text)) << "box " << box;
    EXPECT_TRUE(r->txtAmount[25]->isReadOnly());
    // The cash on hand typed, Enter, and saved with Alt+S.
    r->txtAmount[20]->setFocus();
    Settle();
    QTest::keyClick(r->txtAmount[20], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(r->txtAmount[20], QStringLiteral("500"));
    QTest::keyClick(r->txtAmount[20], Qt::Key_Return);
    EXPECT_EQ(r->txtAmount[24]->text(), "500.00");
    QTest::keyClick(r, Qt::Key_S, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    Settle();
    EXPECT_EQ(boxes.prompts().value(0), "Data has been successfully saved.") << boxes.prompts().join('\n').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), PrintedAmt) + '|' + convert(varchar(20), CashAmt) + '|' + "
                                    "convert(varchar(20), DebitCardAmt) from billing..tbCashRegister where UserID = '1001'"))
                  .toStdString(),
              "3500.0|2000.0|1500.0");
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("frmReportViewer")) top->close();

    // Its paper: the breakdown's lines and both totals.
    using V = db::Variant;
    const QString paper = Render(QStringLiteral("DailyRegisterReport.rpt"),
                                 {V(DayText()), V(QStringLiteral("1001")), V(QString()), V(QStringLiteral("DEMO")),
                                  V(QString()), V(QStringLiteral("CASHIER")), V(QStringLiteral("HEAD"))});
    EXPECT_EQ(AmountsOfLine(paper, {QStringLiteral("Currencies in Peso")}), std::vector<double>{2000.00}) << paper.toStdString();
    EXPECT_EQ(AmountsOfLine(paper, {QStringLiteral("Debit Card Payments")}), std::vector<double>{1500.00})
        << paper.toStdString();
    std::vector<double> totals;
    for (const QString& line : paper.split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("Total:"))) {
            const std::vector<double> amounts = AmountsOfLine(line, {QStringLiteral("Total:")});
            totals.insert(totals.end(), amounts.begin(), amounts.end());
        }
    EXPECT_EQ(totals, (std::vector<double>{3500.00, 3500.00, 0, 500.00})) << paper.toStdString();

    // Opened again and taken for editing: the stored breakdown, the card's part with it.
    boxes.clear();
    boxes.answer(ui::vbYes);
    frmRegister* again = frmRegister::ShowFor(DayText(), QStringLiteral("1001"), QString());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->txtAmount[25]->text(), "1,500.00");
    EXPECT_EQ(again->txtAmount[6]->text(), "3,500.00");
    EXPECT_EQ(again->txtAmount[2]->text(), "3,500.00");
    again->close();

    // Accounting: the day prepared in its window (the day before the collection date), Alt+P.
    session::Current().CollectionDate = demo_.Day().addDays(1);
    {
        boxes.clear();
        frmAcctgPrepare prepare;
        prepare.show();
        QApplication::setActiveWindow(&prepare);
        Settle();
        ASSERT_EQ(prepare.dtpReportDate->date(), demo_.Day());
        QTest::keyClick(&prepare, Qt::Key_P, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
        Settle();
        EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Report date has been processed.")});
    }
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + convert(varchar(20), CashAmount) + '|' + convert(varchar(20), "
                                    "CheckAmount) + '|' + convert(varchar(20), CardAmount) + '|' + convert(varchar(20), "
                                    "DebitCardAmount) + '|' + convert(varchar(20), Amount) from accounting..tbAcctgCashReceipts "
                                    "where UserID = '1001' order by RefNum"))
                  .toStdString(),
              "OR000001A|2000.0|0.0|0.0|0.0|2000.0,OR000002A|0.0|0.0|0.0|1500.0|1500.0");
    const QString off = QStringLiteral("(isnull(CashAmount, 0) + isnull(CheckAmount, 0) + isnull(CardAmount, 0) + "
                                       "DebitCardAmount - isnull(Amount, 0))");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from accounting..tbAcctgCashReceipts where %1 > 0.004 or %1 < -0.004")
                         .arg(off)),
              "0");

    // The bank instruction: the money to deposit.
    const QString bank = Render(QStringLiteral("BankInstruction.rpt"),
                                {V(DayText()), V(QStringLiteral("1001")), V(QString()), V(QString()), V(QString()),
                                 V(QStringLiteral("CASHIER"))});
    EXPECT_EQ(AmountsOfLine(bank, {QStringLiteral("OR000002A")}), (std::vector<double>{0, 0})) << bank.toStdString();
    EXPECT_EQ(AmountsOfLine(bank, {QStringLiteral("Totals")}), (std::vector<double>{2000.00, 0})) << bank.toStdString();
    EXPECT_EQ(AmountsOfLine(bank, {QStringLiteral("TOTAL FOR DEPOSIT")}), std::vector<double>{2000.00}) << bank.toStdString();
}
