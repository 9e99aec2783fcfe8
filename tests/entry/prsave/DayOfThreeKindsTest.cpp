// A cashier's day of official, temporary and manual receipts saved through their saves on the
// demo database: cash with change, a bill by check with a discount, a company payment with
// withholding and a discount cut into two receipts paid by card and cash, a temporary
// receipt, a manual receipt by card and a manual company payment by check. The folder's
// receipts keep their invariants, and the day's reports show the totals worked out by hand.

#include "../orsave/OrSaveFixture.h"

#include "entry/common/save/ReceiptInvariants.h"
#include "entry/common/save/ReceiptKindSave.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/viewers/ReportHelpers.h"
#include "support/PdfText.h"

namespace {

using entry::PaymentLine;
using entry::ReceiptSaveInput;
using entry::ReceiptSaveResult;
using rt::Currency;
using namespace reportcommands;

class DayOfThreeKinds : public OrSaveTest {
protected:
    const QDate day_{2026, 3, 20};

    QString Render(const ReportRequest& q, const ReportInputs& in) {
        OpenReport(q.Database, ReportPath(in, q.File), q.Values);
        for (const auto& sub : q.Subreports) SetSubreportParams(sub.Name, sub.Values);
        const QString pdf = dir_.filePath(QStringLiteral("day.pdf"));
        session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
        return PdfText(pdf).simplified();
    }
    ReceiptSaveInput OnTheDay(ReceiptSaveInput in) const {
        in.collectionDate = day_;
        in.checkDate = in.cardDate = day_;
        in.items.clear();
        return in;
    }
    static entry::ReceiptSaveServices Numbers() {
        entry::ReceiptSaveServices sv;
        sv.retrieveReceipt = [](db::Connection& c, const QString& n) -> std::optional<entry::UsedReceipt> {
            db::Recordset rs = c.Execute(QStringLiteral("select RefNum from billing..tbCashORMaster where RefNum = '") + n +
                                         QLatin1Char('\''));
            if (rs.Eof()) return std::nullopt;
            return entry::UsedReceipt{n, QStringLiteral("1001")};
        };
        return sv;
    }
    static PaymentLine Line(const char* ref, const char* code, qint64 cents, qint64 discountCents = 0,
                            qint64 withholdingCents = 0) {
        PaymentLine l = AmountLine(QString::fromLatin1(ref), code, "CHARGES", cents);
        l.DiscAmount = Currency::FromCents(discountCents);
        l.DiscCode = discountCents ? QStringLiteral("SD") : QString();
        l.WTaxPercent = withholdingCents ? Currency::FromCents(withholdingCents).Text() : QString();
        l.Net = l.Amount - l.DiscAmount - Currency::FromCents(withholdingCents);
        return l;
    }
};

TEST_F(DayOfThreeKinds, EveryReceiptKeepsItsInvariantsAndTheReportsShowTheDaysTotals) {
    session::Session& s = session::Current();
    s.HospitalName = QStringLiteral("Drovanel General Hospital");
    s.HospitalAddress = QStringLiteral("145 Mabini Street, Lipa City");
    db::Connection save = demo_.Open();
    auto official = [&](ReceiptSaveInput in, const char* number, int counter) {
        in.receiptNumber = QString::fromLatin1(number);
        in.counters.NextORNumber = counter;
        const ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, s.Db, Numbers());
        EXPECT_EQ(r.status, ReceiptSaveResult::Saved) << number << r.refusal.toStdString() << r.error.Description.toStdString();
        return r;
    };
    auto manual = [&](ReceiptSaveInput in, const char* number, int counter) {
        in.receiptNumber = QString::fromLatin1(number);
        in.terminal.NextManualORNumber = counter;
        in.terminal.ManualORSuffix = QStringLiteral("M");
        const ReceiptSaveResult r = entry::SaveReceiptOfKind(entry::ManualSaveDescription(), in, save, Numbers());
        EXPECT_EQ(r.status, ReceiptSaveResult::Saved) << number << r.refusal.toStdString() << r.error.Description.toStdString();
        return r;
    };

    // OR000001A: an X-ray of 500.00 less 10 % (50.00), 450.00 in cash, 500.00 tendered: 50.00 change.
    {
        ReceiptSaveInput in = OnTheDay(AssessmentReceipt());
        in.lines = {Line("XR", "XR", 50000, 5000)};
        in.totalAmount = in.cashAmount = rt::ReadBox(QStringLiteral("450.00"));
        in.cashTendered = rt::ReadBox(QStringLiteral("500.00"));
        official(in, "OR000001A", 1);
    }
    // OR000002A: out-patient 000103B's bill of 1,000.00 less 100.00, 900.00 by check.
    {
        ReceiptSaveInput in = OnTheDay(AssessmentReceipt());
        in.paymentCodeText = QStringLiteral("OPD-BILL");
        in.idNum = QStringLiteral("000103B");
        in.payor = QStringLiteral("REYES, MARIO P.");
        in.lines = {Line("HB", "HB", 100000, 10000)};
        in.totalAmount = in.checkAmount = rt::ReadBox(QStringLiteral("900.00"));
        in.checkNumber = QStringLiteral("CHK-9");
        in.cashAmount = rt::BoxAmount();
        in.cashTendered = rt::BoxAmount();
        official(in, "OR000002A", 2);
    }
    // OR000003A and OR000004A: ACME's payment for twelve bills of 200.00, each less 10.00
    // withheld, the first less a discount of 20.00: 2,260.00. The first ten make 1,880.00,
    // the last two 380.00. Paid 260.00 in cash (300.00 tendered) and 2,000.00 by card: the
    // first receipt takes the cash and 1,620.00 of the card, the second 380.00 of the card,
    // the rest of the tendered cash (40.00) and the change (40.00).
    {
        ReceiptSaveInput in = OnTheDay(AssessmentReceipt());
        in.paymentCodeText = QStringLiteral("COMPANY PAYMENT");
        in.idNum = QStringLiteral("C001");
        in.payor = QStringLiteral("ACME CORPORATION");
        in.lines.clear();
        for (int i = 0; i < 12; ++i)
            in.lines.push_back(Line(i % 2 ? "000102B" : "24001", "HB", 20000, i == 0 ? 2000 : 0, 1000));
        in.totalAmount = rt::ReadBox(QStringLiteral("2,260.00"));
        in.cashAmount = rt::ReadBox(QStringLiteral("260.00"));
        in.cashTendered = rt::ReadBox(QStringLiteral("300.00"));
        in.cardAmount = rt::ReadBox(QStringLiteral("2,000.00"));
        in.card = QStringLiteral("VISA");
        const ReceiptSaveResult r = official(in, "OR000003A", 3);
        ASSERT_EQ(r.receipts.size(), 2u);
        EXPECT_EQ(r.receipts[1].number, "OR000004A");
    }
    // PR0000001A: a medical certificate of 750.00 in cash.
    {
        ReceiptSaveInput in = OnTheDay(KindReceipt(QStringLiteral("PR0000001A"), QStringLiteral("CASH TRANS"),
                                                   QStringLiteral("750.00")));
        in.lines = {Line("MC0001", "MC", 75000)};
        EXPECT_EQ(entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, save).status, ReceiptSaveResult::Saved);
    }
    // OR00001M: a dietary consultation of 500.00 less 50.00, 450.00 by card.
    {
        ReceiptSaveInput in = OnTheDay(KindReceipt(QString(), QStringLiteral("CASH TRANS"), QStringLiteral("450.00")));
        in.lines = {DietaryConsultationLine()};
        in.cashAmount = rt::BoxAmount();
        in.cardAmount = rt::ReadBox(QStringLiteral("450.00"));
        in.card = QStringLiteral("VISA");
        manual(in, "OR00001M", 1);
    }
    // OR00002M: ACME's payment for 24001: 5,000.00 less 500.00 discount less 250.00 withheld,
    // 4,250.00 by check.
    {
        ReceiptSaveInput in = OnTheDay(KindReceipt(QString(), QStringLiteral("COMPANY PAYMENT"), QStringLiteral("4,250.00")));
        in.idNum = QStringLiteral("C001");
        in.payor = QStringLiteral("ACME CORPORATION");
        in.lines = {Line("24001", "HB", 500000, 50000, 25000)};
        in.cashAmount = rt::BoxAmount();
        in.checkAmount = rt::ReadBox(QStringLiteral("4,250.00"));
        in.checkNumber = QStringLiteral("CHK-10");
        manual(in, "OR00002M", 2);
    }

    // The receipts of the day keep their invariants.
    for (const char* series : {"OR0%", "PR0%"}) {
        const QStringList breaches = entry::CheckReceiptInvariants(s.Db, QString::fromLatin1(series));
        EXPECT_TRUE(breaches.isEmpty()) << breaches.join(QLatin1Char('\n')).toStdString();
    }
    // By hand: 450.00 + 900.00 + 1,880.00 + 380.00 + 750.00 + 450.00 + 4,250.00 = 9,060.00;
    // cash 450.00 + 260.00 + 750.00 = 1,460.00; checks 900.00 + 4,250.00 = 5,150.00; cards
    // 1,620.00 + 380.00 + 450.00 = 2,450.00.
    const QString day = QStringLiteral(" where CutOffDate >= '2026-03-20' and CutOffDate < '2026-03-21'");
    EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(Amount) as text) + '|' + cast(sum(CashAmount) as text) + '|' + "
                                    "cast(sum(CheckAmount) as text) + '|' + cast(sum(CardAmount) as text) "
                                    "from billing..tbCashORMaster") + day),
              "9060.0|1460.0|5150.0|2450.0");
    EXPECT_EQ(Column(QStringLiteral("select RefNum + ':' + cast(Amount as text) from billing..tbCashCardMaster where "
                                    "RefNum in ('OR000003A', 'OR000004A', 'OR00001M') order by RefNum")),
              "OR000003A:1620.0,OR000004A:380.0,OR00001M:450.0");

    ReportInputs in;
    in.site.SiteCode = QStringLiteral("DEMO");
    in.HospitalName = s.HospitalName;
    in.HospitalAddress = s.HospitalAddress;
    in.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
    in.CollectorID = QStringLiteral("1001");
    in.EmployeeName = QStringLiteral("Maria S. Dela Cruz");
    in.Connection = s.Db;
    ReportDate reportDate;
    reportDate.SelectedDate = reportDate.EndDate = QStringLiteral("03/20/2026");
    DateShift dateShift;
    dateShift.SelectedDate = dateShift.EndDate = QStringLiteral("03/20/2026");
    const QString payments = Render(*ReportDateCommand("mnuListOfPayments", reportDate, in), in);
    const QString daily = Render(*DailyCollection("mnuDailyCollectionAll", dateShift, in), in);
    for (const char* expected :
         {"OR000001A", "CASH 450.00", "OR000002A", "CHECK 900.00", "OR000003A", "CASH/CARD 1,880.00", "OR000004A",
          "CARD 380.00", "OR00001M", "CARD 450.00", "OR00002M", "CHECK 4,250.00", "PR0000001A", "CASH 750.00",
          "TOTAL COLLECTIONS 9,060.00", "Receipts: 7"})
        EXPECT_TRUE(payments.contains(QLatin1String(expected))) << expected << "\n" << payments.toStdString();
    // Receipts, cash, check, card, money order, debit card and total of the day.
    EXPECT_TRUE(daily.contains(QStringLiteral("GRAND TOTAL 7 1,460.00 5,150.00 2,450.00 0.00 0.00 9,060.00")))
        << daily.toStdString();
}

}  // namespace
