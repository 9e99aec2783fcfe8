// A cashier's day saved through the receipt save: an assessment with a senior discount whose
// items carry the line's remainder, typed lines with a percent discount and a patient's
// points redeemed, a company payment cut into two receipts, an out-patient bill with a
// discount, and the largest amount a receipt takes. Receipt by receipt, the master's amount,
// the receipt lines, their discounts and the payment rows agree to the centavo.

#include "OrSaveFixture.h"

#include "entry/common/discounts/Discounts.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/LineTotals.h"
#include "entry/common/lines/OrColumnMaps.h"
#include "entry/common/save/ReceiptInvariants.h"
#include "entry/common/save/ReceiptSave.h"
#include "platform/db/StatementLog.h"

using entry::ItemLine;
using entry::PaymentLine;
using entry::ReceiptSaveResult;
using rt::Currency;

namespace {

Currency DayCents(qint64 c) { return Currency::FromCents(c); }

// A sum read back as cents (the tables keep doubles; every amount here is whole cents).
qint64 DaySumCents(const QString& sql) {
    const QString v = support::DemoDatabase::Scalar(sql);
    return std::llround(v.toDouble() * 100.0);
}

class DayOfReceipts : public OrSaveTest {
protected:
    // The save of one receipt; its number and the next one's counter.
    ReceiptSaveResult Save(entry::ReceiptSaveInput in, const QString& number) {
        in.receiptNumber = number;
        in.counters.NextORNumber = number.mid(2, 6).toInt();
        entry::ReceiptSaveServices sv;
        sv.retrieveReceipt = [](db::Connection& save, const QString& n) -> std::optional<entry::UsedReceipt> {
            db::Recordset rs =
                save.Execute(QStringLiteral("select count(*) from billing..tbCashORMaster where RefNum = '%1'").arg(n));
            if (rs.Fields(0).Text() == "0") return std::nullopt;
            return entry::UsedReceipt{n, QString()};
        };
        db::Connection save = demo_.Open();
        return entry::SaveOfficialReceipt(in, save, session::Current().Db, sv);
    }

    static PaymentLine Typed(const char* ref, const char* code, qint64 cents, qint64 discountCents = 0) {
        PaymentLine l;
        l.Reference = QString::fromLatin1(ref);
        l.Code = QString::fromLatin1(code);
        l.Description = QString::fromLatin1(ref);
        l.Amount = DayCents(cents);
        l.DiscAmount = DayCents(discountCents);
        l.DiscCode = discountCents ? QStringLiteral("ED") : QString();
        l.Net = l.Amount - l.DiscAmount;
        l.RefNo = QStringLiteral("4010");
        return l;
    }

    static void Tender(entry::ReceiptSaveInput& in) {
        Currency total;
        for (const PaymentLine& l : in.lines) total += l.Net;
        in.totalAmount = in.cashAmount = rt::ReadBox(entry::DisplayAmount(total));
        in.cashTendered = rt::ReadBox(entry::DisplayAmount(total + DayCents(1000)));
    }
};

}  // namespace

TEST_F(DayOfReceipts, EveryReceiptsMasterLinesDiscountsAndPaymentsAgreeToTheCentavo) {
    session::Current().site.isLoyaltyCard = true;
    struct Expected {
        QString number;
        qint64 amount;    // the master's amount, worked out by hand
        qint64 discount;  // the receipt lines' discounts
    };
    std::vector<Expected> expected;

    // 1. The laboratory assessment (850.50 and 400.00) at a senior's 20 %: 850.50 x 20 % =
    //    170.10 and 400.00 x 20 % = 80.00, a line discount of 250.10, net 1,250.50 - 250.10 =
    //    1,000.40. The line discount must work out the same figures; the receipt is saved with
    //    the figures worked here.
    {
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.site.isLoyaltyCard = true;
        entry::PaymentLineModel lines{entry::OrPaymentColumns()};
        entry::ItemLineModel items{entry::OrItemColumns(false, false)};
        PaymentLine line = in.lines.front();
        line.Percent = QStringLiteral("20");
        line.DiscCode = QStringLiteral("SD");
        line.MSS = QStringLiteral("SD-SENIOR DISCOUNT");
        lines.setLine(0, line);
        for (std::size_t i = 0; i < in.items.size(); ++i) {
            in.items[i].UnitCost = in.items[i].GrossAmount;
            if (i > 0) items.appendLine();
            items.setLine(static_cast<int>(i), in.items[i]);
        }
        entry::DiscountInputs di{in.site, QString(), QStringLiteral("AS0000001")};
        const Currency d = entry::ComputeLineDiscount(QStringLiteral("SD"), 0, lines, items, di,
                                                      [](const QString&, const QString&) { return false; });
        EXPECT_EQ(d.Units(), 2501000);
        ASSERT_EQ(items.lineCount(), 2);
        EXPECT_EQ(items.line(0).ItemDiscount.Units(), 1701000);
        EXPECT_EQ(items.line(1).ItemDiscount.Units(), 800000);
        line.DiscAmount = DayCents(25010);
        line.Net = DayCents(100040);
        in.lines = {line};
        const qint64 itemDiscounts[] = {17010, 8000};
        for (std::size_t i = 0; i < in.items.size(); ++i)
            in.items[i].ItemDiscount = in.items[i].LoaderDiscount = DayCents(itemDiscounts[i]);
        Tender(in);
        const ReceiptSaveResult r = Save(in, QStringLiteral("OR000001A"));
        ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
        expected.push_back({QStringLiteral("OR000001A"), 100040, 25010});
    }
    // 2. Typed lines: 2.25 at 50 % as the window computes it (1.125, to the even cent 1.12 at
    //    a site that rounds the line's discount), 333.33 at 10 % (33.33), less 100 points
    //    redeemed on the patient's card: 1.13 + 300.00 - 100.00 = 201.13.
    {
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.site.isLoyaltyCard = true;
        in.items.clear();
        in.loyaltyCardNumber = QStringLiteral("000101");
        PaymentLine a = Typed("XR", "XR", 225, 0);
        {
            entry::PaymentLineModel lines{entry::OrPaymentColumns()};
            entry::ItemLineModel items{entry::OrItemColumns(false, false)};
            a.Percent = QStringLiteral("50");
            a.DiscCode = QStringLiteral("ED");
            lines.setLine(0, a);
            const entry::DiscountInputs di{in.site, QString(), QString()};
            a.DiscAmount = entry::DiscountAsShown(entry::ComputeLineDiscount(QStringLiteral("ED"), 0, lines, items, di, {}));
            a.Net = entry::LineNet(a);
        }
        EXPECT_EQ(a.DiscAmount, DayCents(112));
        PaymentLine b = Typed("US", "US", 33333, 3333);
        PaymentLine vr = Typed("VR", "VR", -10000);
        vr.RedeemCardNo = QStringLiteral("000101");
        in.lines = {a, b, vr};
        Tender(in);
        const ReceiptSaveResult r = Save(in, QStringLiteral("OR000002A"));
        ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
        expected.push_back({QStringLiteral("OR000002A"), 20113, 3445});
    }
    // 3. A company payment of twelve bill lines of 100.01 to 100.12, the first less a discount
    //    of 10.00: cut after ten lines into OR000003A (1,000.55 - 10.00) and OR000004A (200.23).
    {
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.site.isLoyaltyCard = true;
        in.paymentCodeText = QStringLiteral("COMPANY PAYMENT");
        in.idNum = QStringLiteral("C001");
        in.payor = QStringLiteral("ACME CORPORATION");
        in.items.clear();
        in.lines.clear();
        for (int i = 0; i < 12; ++i) {
            PaymentLine l = Typed("24001", "HB", 10001 + i, i == 0 ? 1000 : 0);
            l.Reference = QStringLiteral("2400%1").arg(i % 3 + 1);
            l.ItemID = QStringLiteral("L%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            l.DiscCode = i == 0 ? QStringLiteral("CD") : QString();
            in.lines.push_back(l);
        }
        Tender(in);
        const ReceiptSaveResult r = Save(in, QStringLiteral("OR000003A"));
        ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
        ASSERT_EQ(r.receipts.size(), 2u);
        expected.push_back({QStringLiteral("OR000003A"), 99055, 1000});
        expected.push_back({QStringLiteral("OR000004A"), 20023, 0});
    }
    // 4. Out-patient 000103B's hospital charges, 500.00, less 50.00: 450.00.
    {
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.site.isLoyaltyCard = true;
        in.paymentCodeText = QStringLiteral("OPD-BILL");
        in.idNum = QStringLiteral("000103B");
        in.payor = QStringLiteral("REYES, MARIO P.");
        in.items.clear();
        PaymentLine l = Typed("HB", "HB", 50000, 5000);
        l.DiscCode = QStringLiteral("SD");
        in.lines = {l};
        Tender(in);
        const ReceiptSaveResult r = Save(in, QStringLiteral("OR000005A"));
        ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
        expected.push_back({QStringLiteral("OR000005A"), 45000, 5000});
    }
    // 5. The largest amount a receipt takes, typed as a deposit: stored to the cent.
    {
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.site.isLoyaltyCard = true;
        in.paymentCodeText = QStringLiteral("DEPOSIT");
        in.transCode = QStringLiteral("DE");
        in.idNum = QStringLiteral("24001");
        in.items.clear();
        PaymentLine l = Typed("", "DE", 999'999'999'999'999LL);
        l.Reference.clear();
        in.lines = {l};
        in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("9,999,999,999,999.99"));
        db::StatementLog log;
        const ReceiptSaveResult r = Save(in, QStringLiteral("OR000006A"));
        ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
        EXPECT_FALSE(log.Texts().filter(QStringLiteral("9999999999999.99")).isEmpty())
            << log.Texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(log.Texts().filter(QStringLiteral("1E+13")).isEmpty());
        EXPECT_TRUE(log.Texts().filter(QStringLiteral("10000000000000")).isEmpty());
        expected.push_back({QStringLiteral("OR000006A"), 999'999'999'999'999LL, 0});
    }

    for (const Expected& e : expected) {
        SCOPED_TRACE(e.number.toStdString());
        const QString where = QStringLiteral(" where RefNum = '%1'").arg(e.number);
        const qint64 master = DaySumCents(QStringLiteral("select Amount from billing..tbCashORMaster") + where);
        EXPECT_EQ(master, e.amount);
        // The tender is the amount.
        EXPECT_EQ(DaySumCents(QStringLiteral("select isnull(CashAmount,0) + isnull(CheckAmount,0) + isnull(CardAmount,0) "
                                          "from billing..tbCashORMaster") + where),
                  master);
        // The receipt lines: their nets are the master's, their amounts less their discounts too.
        EXPECT_EQ(DaySumCents(QStringLiteral("select sum(NetAmount) from billing..tbCashChargeSlips") + where), master);
        EXPECT_EQ(DaySumCents(QStringLiteral("select sum(Amount) - sum(DiscountAmount) from billing..tbCashChargeSlips") + where),
                  master);
        EXPECT_EQ(DaySumCents(QStringLiteral("select sum(DiscountAmount) from billing..tbCashChargeSlips") + where),
                  e.discount);
    }
    // The assessment's payment rows: its item rows' nets are the master's; its discount row
    // and its items' discounts are the line's.
    EXPECT_EQ(DaySumCents(QStringLiteral("select sum(NetAmount) from billing..tbCashPaymentDiscount where RefNum = 'OR000001A'")),
              100040);
    EXPECT_EQ(DaySumCents(QStringLiteral("select -sum(Amount) from billing..tbCashPaymentDiscount "
                                      "where RefNum = 'OR000001A' and Amount < 0")),
              25010);
    // The day (the largest amount left out: a sum of fifteen digits and more no longer reads
    // back to the cent from the tables' doubles): the masters add up to what was typed.
    qint64 day = 0;
    for (const Expected& e : expected)
        if (e.number != QLatin1String("OR000006A")) day += e.amount;
    EXPECT_EQ(DaySumCents(QStringLiteral("select sum(Amount) from billing..tbCashORMaster where RefNum like 'OR%' "
                                         "and RefNum < 'OR000006A'")),
              day);
    // And every receipt of the day keeps the folder's invariants.
    const QStringList breaches = entry::CheckReceiptInvariants(session::Current().Db, QStringLiteral("OR0%"));
    EXPECT_TRUE(breaches.isEmpty()) << breaches.join(QLatin1Char('\n')).toStdString();
}
