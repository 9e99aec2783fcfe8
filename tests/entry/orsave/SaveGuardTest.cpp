// The save's own check of what it wrote, on the demo database, for the OR, the manual and the
// temporary receipt: an input whose figures disagree is refused with both figures named, and
// nothing of it is written nor any number taken; a company payment with card cut into three
// receipts gives each receipt its own card-master row; a zero line at the end of a company
// payment makes no empty receipt; the invariant checker passes the receipts saved and names
// what a tampered folder breaks.

#include "OrSaveFixture.h"

#include "entry/common/save/ReceiptInvariants.h"
#include "entry/common/save/ReceiptKindSave.h"

using entry::PaymentLine;
using entry::ReceiptSaveInput;
using entry::ReceiptSaveResult;
using rt::Currency;

namespace {

enum class Kind { Official, Manual, Temporary };

class SaveGuard : public OrSaveTest {
protected:
    static entry::ReceiptSaveServices NumberServices() {
        entry::ReceiptSaveServices sv;
        sv.retrieveReceipt = [](db::Connection& c, const QString& number) -> std::optional<entry::UsedReceipt> {
            db::Recordset rs = c.Execute(QStringLiteral("select RefNum from billing..tbCashORMaster where RefNum = '") +
                                         number + QLatin1Char('\''));
            if (rs.Eof()) return std::nullopt;
            return entry::UsedReceipt{number, QStringLiteral("1001")};
        };
        return sv;
    }
    ReceiptSaveResult Save(Kind kind, const ReceiptSaveInput& in) {
        db::Connection save = demo_.Open();
        ReceiptSaveResult r;
        switch (kind) {
        case Kind::Official: r = entry::SaveOfficialReceipt(in, save, session::Current().Db, NumberServices()); break;
        case Kind::Manual: r = entry::SaveReceiptOfKind(entry::ManualSaveDescription(), in, save, NumberServices()); break;
        case Kind::Temporary: r = entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, save); break;
        }
        EXPECT_EQ(save.TransactionLevel(), 0);
        return r;
    }
    static ReceiptSaveInput Manual(const QString& code, const QString& total) {
        ReceiptSaveInput in = KindReceipt(QStringLiteral("OR00001M"), code, total);
        in.terminal.NextManualORNumber = 1;
        in.terminal.ManualORSuffix = QStringLiteral("M");
        return in;
    }
    static ReceiptSaveInput Temporary(const QString& code, const QString& total) {
        return KindReceipt(QStringLiteral("PR0000001A"), code, total);
    }
    // A company line for an admission, `cents` with its net the same.
    static PaymentLine CompanyLine(const char* admission, qint64 cents) {
        return AmountLine(QString::fromLatin1(admission), "HB", "HOSPITAL BILL", cents);
    }
    // The invariants of the receipts the tests save (the demo's own receipts, of an earlier
    // shift, are numbered OR9...).
    static QStringList Invariants() { return entry::CheckReceiptInvariants(session::Current().Db, QStringLiteral("OR0%")); }
    // The cashier's counters on file.
    static QString Terminal() {
        return Column(QStringLiteral("select isnull(ORNumber,'') + '|' + isnull(ORNumberV,'') + '|' + isnull(PRNumber,'') + "
                                     "'|' + isnull(ManualORNumber,'') from billing..tbCashReceiptTerminal"));
    }
    // Every row of the receipt's tables.
    static int Written(const QString& number) {
        int n = 0;
        for (const char* table : {"tbCashORMaster", "tbCashChargeSlips", "tbCashPaymentDiscount", "tbCashOPDTransSlip",
                                  "tbCashCardMaster"})
            n += Rows(QString::fromLatin1(table), number);
        return n;
    }
};

TEST_F(SaveGuard, AnInputWhoseFiguresDisagreeIsRefusedWithBothFiguresAndNothingWritten) {
    struct Case {
        const char* what;
        Kind kind;
        std::function<ReceiptSaveInput(const ReceiptSaveInput& assessment)> input;  // given the OR's receipt
        QStringList named;  // what the refusal names
    };
    const Case cases[] = {
        // The cash box retyped to 1,000.00 and F2 pressed: the total of 1,250.50 stays, the
        // tendered 1,300.00 gives a change of 300.00.
        {"cash unlike the total (F2 from the cash box)", Kind::Official,
         [](const ReceiptSaveInput& assessment) {
             ReceiptSaveInput in = assessment;
             in.cashAmount = rt::ReadBox(QStringLiteral("1,000.00"));
             return in;
         },
         {"OR000001A", "1,000.00 + 0.00 + 0.00", "1,000.00 against 1,250.50"}},
        // Company payment for 24001: 5,000.00 less 500.00 discount less 250.00 withholding is
        // 4,250.00; the withholding retyped to 300.00, the net and the tender left at 4,250.00.
        // The rows post 5,000.00 - 500.00 - 300.00 = 4,200.00.
        {"withholding retyped beside the old net", Kind::Manual,
         [](const ReceiptSaveInput&) {
             ReceiptSaveInput in = Manual(QStringLiteral("COMPANY PAYMENT"), QStringLiteral("4,250.00"));
             in.idNum = QStringLiteral("C001");
             in.payor = QStringLiteral("ACME CORPORATION");
             PaymentLine l = CompanyLine("24001", 500000);
             l.DiscAmount = Currency::FromCents(50000);
             l.DiscCode = QStringLiteral("CD");
             l.WTaxPercent = QStringLiteral("300.00");
             l.Net = Currency::FromCents(425000);
             in.lines = {l};
             return in;
         },
         {"OR00001M", "4,250.00 against 4,200.00", "withholding 300.00"}},
        // Typed 500.00 less 50.00 with 20.00 withholding while the code was a company
        // payment (net 430.00); the code changed to cash: the rows post 450.00.
        {"a stale net after the payment code changed", Kind::Manual,
         [](const ReceiptSaveInput&) {
             ReceiptSaveInput in = Manual(QStringLiteral("CASH TRANS"), QStringLiteral("430.00"));
             PaymentLine l = DietaryConsultationLine();
             l.WTaxPercent = QStringLiteral("20.00");
             l.Net = Currency::FromCents(43000);
             in.lines = {l};
             return in;
         },
         {"430.00 against 450.00"}},
        // A line S1 of 1,000.00 whose net was typed as 10 through the total, paid 1,000.00.
        {"a total typed over the net", Kind::Manual,
         [](const ReceiptSaveInput&) {
             ReceiptSaveInput in = Manual(QStringLiteral("CASH TRANS"), QStringLiteral("1,000.00"));
             PaymentLine l = AmountLine(QStringLiteral("S1"), "MR", "MEDICAL RECORDS", 100000);
             l.Net = Currency::FromCents(1000);
             in.lines = {l};
             return in;
         },
         {"10.00 against 1,000.00"}},
        // S1 300.00 and a line of 200.00 whose slip was emptied: the window totalled 300.00
        // and was paid 300.00; the lines are 500.00.
        {"a line without its slip left out of the total", Kind::Manual,
         [](const ReceiptSaveInput&) {
             ReceiptSaveInput in = Manual(QStringLiteral("CASH TRANS"), QStringLiteral("300.00"));
             in.lines = {AmountLine(QStringLiteral("S1"), "MR", "MEDICAL RECORDS", 30000),
                         AmountLine(QString(), "MR", "MEDICAL RECORDS", 20000)};
             return in;
         },
         {"300.00 against 500.00"}},
        // S1 of 1,000.00 less a typed 500.00, its amount typed again as 300 (nets -200.00),
        // beside S2 of 1,000.00: the two paid 800.00.
        {"a discount above its line's amount", Kind::Manual,
         [](const ReceiptSaveInput&) {
             ReceiptSaveInput in = Manual(QStringLiteral("CASH TRANS"), QStringLiteral("800.00"));
             PaymentLine lowered = AmountLine(QStringLiteral("S1"), "MR", "MEDICAL RECORDS", 30000);
             lowered.DiscAmount = Currency::FromCents(50000);
             lowered.Net = -Currency::FromCents(20000);
             in.lines = {lowered, AmountLine(QStringLiteral("S2"), "MR", "MEDICAL RECORDS", 100000)};
             return in;
         },
         {"OR00001M", "the line S1 has a discount of 500.00 above its amount of 300.00"}},
        // A temporary receipt's line of 100.00 netting -50.00 (a discount of 150.00 left from
        // 15 % of 1,000.00, booked as the percent's own amount of 15.00): paid -50.00 beside a
        // second line of 100.00, 50.00 in all.
        {"a line netting below zero", Kind::Temporary,
         [](const ReceiptSaveInput&) {
             ReceiptSaveInput in = Temporary(QStringLiteral("CASH TRANS"), QStringLiteral("50.00"));
             PaymentLine lowered = AmountLine(QStringLiteral("MC0001"), "MC", "MISCELLANEOUS", 10000);
             lowered.DiscAmount = Currency::FromCents(1500);
             lowered.Net = -Currency::FromCents(5000);
             in.lines = {lowered, AmountLine(QStringLiteral("S2"), "MR", "MEDICAL RECORDS", 10000)};
             return in;
         },
         {"PR0000001A", "the line MC0001 of 100.00 nets -50.00"}},
        // Company payment for 24001: 5,000.00 less 500.00 and 250.00 withholding, the amount
        // typed again as 600 while the line kept its net of 4,250.00: the receivable row is
        // 600.00 - 500.00 - 250.00 = -150.00.
        {"a receivable below zero", Kind::Manual,
         [](const ReceiptSaveInput&) {
             ReceiptSaveInput in = Manual(QStringLiteral("COMPANY PAYMENT"), QStringLiteral("4,250.00"));
             in.idNum = QStringLiteral("C001");
             in.payor = QStringLiteral("ACME CORPORATION");
             PaymentLine l = CompanyLine("24001", 60000);
             l.DiscAmount = Currency::FromCents(50000);
             l.DiscCode = QStringLiteral("CD");
             l.WTaxPercent = QStringLiteral("250.00");
             l.Net = Currency::FromCents(425000);
             in.lines = {l};
             return in;
         },
         {"OR00001M", "a receivable row is below zero (-150.00)"}},
        // Cash -100.00 beside check 300.00 and card 250.00 on 450.00.
        {"cash below zero", Kind::Manual,
         [](const ReceiptSaveInput&) {
             ReceiptSaveInput in = Manual(QStringLiteral("CASH TRANS"), QStringLiteral("450.00"));
             in.lines = {DietaryConsultationLine()};
             in.cashAmount = rt::ReadBox(QStringLiteral("-100.00"));
             in.checkAmount = rt::ReadBox(QStringLiteral("300.00"));
             in.checkNumber = QStringLiteral("CHK-1");
             in.cardAmount = rt::ReadBox(QStringLiteral("250.00"));
             in.card = QStringLiteral("VISA");
             return in;
         },
         {"cash -100.00"}},
        // A line of 1,234.5678 (four decimals) paid 1,234.57: the master keeps 1,234.57, the
        // line posts 1,234.5678, less than a cent apart.
        {"a line with more than two decimals", Kind::Manual,
         [](const ReceiptSaveInput&) {
             ReceiptSaveInput in = Manual(QStringLiteral("CASH TRANS"), QStringLiteral("1,234.57"));
             PaymentLine l = AmountLine(QStringLiteral("S1"), "MR", "MEDICAL RECORDS", 0);
             l.Amount = l.Net = Currency::FromUnits(12345678);
             in.lines = {l};
             return in;
         },
         {"1,234.57 against 1,234.5678; 1,234.5678 has more than two decimals"}},
        // A temporary receipt of 1,000.00 paid 900.00.
        {"a temporary receipt paid short", Kind::Temporary,
         [](const ReceiptSaveInput&) {
             ReceiptSaveInput in = Temporary(QStringLiteral("CASH TRANS"), QStringLiteral("900.00"));
             in.lines = {AmountLine(QStringLiteral("S1"), "MR", "MEDICAL RECORDS", 100000)};
             return in;
         },
         {"PR0000001A", "900.00 against 1,000.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReceiptSaveInput in = c.input(AssessmentReceipt());
        const QString paid = Scalar(QStringLiteral("select count(*) from billing..tbCashAssessment where "
                                                   "RefNum = 'AS0000001' and RecordStatus = 'P'"));
        const QString terminal = Terminal();
        const ReceiptSaveResult r = Save(c.kind, in);
        ASSERT_EQ(r.status, ReceiptSaveResult::Refused) << r.error.Description.toStdString();
        EXPECT_EQ(r.refusalTitle, "IMPORTANT!");
        for (const QString& n : c.named) EXPECT_TRUE(r.refusal.contains(n)) << r.refusal.toStdString() << " / " << n.toStdString();
        EXPECT_FALSE(r.refusal.contains(QStringLiteral("a difference of 0.00"))) << r.refusal.toStdString();
        EXPECT_TRUE(r.refusal.contains(QStringLiteral("Nothing of it was written"))) << r.refusal.toStdString();
        EXPECT_TRUE(r.receipts.empty());
        EXPECT_EQ(Written(in.receiptNumber), 0);
        // No number taken: the counters given back are the ones given, and the terminal row
        // has none of the save.
        EXPECT_DOUBLE_EQ(r.counters.NextORNumber, in.counters.NextORNumber);
        if (c.kind != Kind::Official) {
            EXPECT_DOUBLE_EQ(r.terminal.NextManualORNumber, in.terminal.NextManualORNumber);
            EXPECT_DOUBLE_EQ(r.terminal.NextPRNumber, in.terminal.NextPRNumber);
        }
        EXPECT_EQ(Terminal(), terminal);
        // The assessment the OR pays is as it was.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashAssessment where "
                                        "RefNum = 'AS0000001' and RecordStatus = 'P'")),
                  paid);
    }
    EXPECT_TRUE(Invariants().isEmpty());
}

// A company payment of 21 lines paid 500.00 in cash and 4,379.80 by card: cut into three
// receipts of 1,006.71 (nine lines of 100.00 and one of 106.71), 2,793.75 (nine of 280.00 and
// one of 273.75) and 1,079.34. The first takes the cash and 506.71 of the card, the second
// 2,793.75 of the card, the last the rest, 1,079.34. Each has its own card-master row.
TEST_F(SaveGuard, EachReceiptOfACutCompanyPaymentHasItsOwnCardMasterRowForItsShare) {
    for (const Kind kind : {Kind::Official, Kind::Manual}) {
        SCOPED_TRACE(kind == Kind::Official ? "OR" : "manual");
        const bool manual = kind == Kind::Manual;
        ReceiptSaveInput in = manual ? Manual(QStringLiteral("COMPANY PAYMENT"), QStringLiteral("4,879.80"))
                                     : AssessmentReceipt();
        const QString series = manual ? QStringLiteral("M") : QStringLiteral("A");
        auto number = [&](int n) {
            return manual ? QStringLiteral("OR%1M").arg(n, 5, 10, QLatin1Char('0'))
                          : QStringLiteral("OR%1A").arg(n, 6, 10, QLatin1Char('0'));
        };
        in.receiptNumber = number(manual ? 1 : 11);
        in.counters.NextORNumber = 11;
        in.paymentCodeText = QStringLiteral("COMPANY PAYMENT");
        in.idNum = QStringLiteral("C001");
        in.payor = QStringLiteral("ACME CORPORATION");
        in.items.clear();
        in.lines.clear();
        const char* patients[] = {"24001", "000102B"};
        for (int i = 0; i < 21; ++i) {
            const qint64 cents = i < 9 ? 10000 : i == 9 ? 10671 : i < 19 ? 28000 : i == 19 ? 27375 : 107934;
            in.lines.push_back(CompanyLine(patients[i % 2], cents));
        }
        in.totalAmount = rt::ReadBox(QStringLiteral("4,879.80"));
        in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("500.00"));
        in.cardAmount = rt::ReadBox(QStringLiteral("4,379.80"));
        in.card = QStringLiteral("VISA");
        in.approval = QStringLiteral("AP-1");
        const ReceiptSaveResult r = Save(kind, in);
        ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
        ASSERT_EQ(r.receipts.size(), 3u);
        const int first = manual ? 1 : 11;
        // Amount, cash and card of each master; its card-master row.
        const char* const masters[] = {"1006.71|500.0|506.71", "2793.75|0.0|2793.75", "1079.34|0.0|1079.34"};
        const char* const cards[] = {"506.71", "2793.75", "1079.34"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const QString n = number(first + i);
            EXPECT_EQ(r.receipts[static_cast<std::size_t>(i)].number, n);
            EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as text) + '|' + cast(CashAmount as text) + '|' + "
                                            "cast(CardAmount as text) from billing..tbCashORMaster where RefNum = '%1'")
                                 .arg(n)),
                      masters[i]);
            EXPECT_EQ(Column(QStringLiteral("select cast(Amount as text) from billing..tbCashCardMaster where RefNum = '%1'")
                                 .arg(n)),
                      cards[i]);
        }
        // The payment's receipts only (the demo's own are numbered OR9...).
        EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(Amount) as text) from billing..tbCashCardMaster where "
                                        "RefNum like 'OR0%%1'")
                             .arg(series)),
                  "4379.8");
        EXPECT_TRUE(Invariants().isEmpty())
            << Invariants().join(QLatin1Char('\n')).toStdString();
    }
}

// Eleven company lines of 100.00, the eleventh at 0: one receipt of ten lines (1,000.00),
// one number used; no second receipt of no lines.
TEST_F(SaveGuard, AZeroLineAtTheEndOfACompanyPaymentMakesNoEmptyReceipt) {
    for (const Kind kind : {Kind::Official, Kind::Manual}) {
        SCOPED_TRACE(kind == Kind::Official ? "OR" : "manual");
        const bool manual = kind == Kind::Manual;
        ReceiptSaveInput in = manual ? Manual(QStringLiteral("COMPANY PAYMENT"), QStringLiteral("1,000.00"))
                                     : AssessmentReceipt();
        in.paymentCodeText = QStringLiteral("COMPANY PAYMENT");
        in.idNum = QStringLiteral("C001");
        in.payor = QStringLiteral("ACME CORPORATION");
        in.items.clear();
        in.lines.clear();
        for (int i = 0; i < 11; ++i) in.lines.push_back(CompanyLine(i % 2 ? "000102B" : "24001", i == 10 ? 0 : 10000));
        in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("1,000.00"));
        const ReceiptSaveResult r = Save(kind, in);
        ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
        ASSERT_EQ(r.receipts.size(), 1u);
        EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips"), in.receiptNumber), 10);
        EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as text) from billing..tbCashORMaster where RefNum = '%1'")
                             .arg(in.receiptNumber)),
                  "1000.0");
        if (manual) {
            EXPECT_DOUBLE_EQ(r.terminal.NextManualORNumber, 2);
            EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QStringLiteral("OR00002M")), 0);
        } else {
            EXPECT_DOUBLE_EQ(r.counters.NextORNumber, 2);
            EXPECT_EQ(Rows(QStringLiteral("tbCashORMaster"), QStringLiteral("OR000002A")), 0);
        }
    }
    EXPECT_TRUE(Invariants().isEmpty());
}

// The checker over a folder of two receipts, then the same folder tampered with one breach at
// a time.
TEST_F(SaveGuard, TheInvariantCheckerNamesEachBreachOfATamperedFolder) {
    ReceiptSaveInput in = Manual(QStringLiteral("CASH TRANS"), QStringLiteral("450.00"));
    in.lines = {DietaryConsultationLine()};
    in.cashAmount = rt::ReadBox(QStringLiteral("200.00"));
    in.cashTendered = rt::ReadBox(QStringLiteral("500.00"));
    in.cardAmount = rt::ReadBox(QStringLiteral("250.00"));
    in.card = QStringLiteral("VISA");
    ASSERT_EQ(Save(Kind::Manual, in).status, ReceiptSaveResult::Saved);
    ASSERT_EQ(Save(Kind::Official, AssessmentReceipt()).status, ReceiptSaveResult::Saved);
    db::Connection& db = session::Current().Db;
    ASSERT_TRUE(Invariants().isEmpty()) << Invariants().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select cast(ChangeAmount as text) from billing..tbCashORMaster where RefNum = 'OR00001M'")),
              "300.0");

    const struct {
        const char* what;
        const char* tamper;
        const char* undo;
        const char* named;
    } cases[] = {
        {"master unlike its lines", "update billing..tbCashORMaster set Amount = 460 where RefNum = 'OR00001M'",
         "update billing..tbCashORMaster set Amount = 450 where RefNum = 'OR00001M'",
         "OR00001M: master amount 460.00, its lines' nets 450.00"},
        {"tender unlike the amount", "update billing..tbCashORMaster set CashAmount = 1000 where RefNum = 'OR000001A'",
         "update billing..tbCashORMaster set CashAmount = 1250.5 where RefNum = 'OR000001A'",
         "OR000001A: master amount 1,250.50, its cash, check and card 1,000.00"},
        {"change unlike tendered less cash", "update billing..tbCashORMaster set ChangeAmount = 0 where RefNum = 'OR00001M'",
         "update billing..tbCashORMaster set ChangeAmount = 300 where RefNum = 'OR00001M'",
         "OR00001M: change 0.00 where the cash tendered less the cash is 300.00"},
        {"card master missing", "delete from billing..tbCashCardMaster where RefNum = 'OR00001M'", nullptr,
         "OR00001M: card amount 250.00, its card-master row 0.00"},
        {"a line taken back beyond its net",
         "insert into billing..tbCashReversal (LineID, RefNum, Amount, DocType) select LineID, RefNum, -500, 'POSTED' "
         "from billing..tbCashChargeSlips where RefNum = 'OR00001M'",
         "delete from billing..tbCashReversal", "taken back by 500.00"},
        {"a doctor's fee without its payment row",
         "insert into billing..tbCashDoctorFee (RefNum, TransDate, DoctorID, Amount, TaxRate, WithheldTax) "
         "values ('OR000001A', getdate(), 'D002', 500, 15, 75)",
         "delete from billing..tbCashDoctorFee where RefNum = 'OR000001A'", "OR000001A: the fee of D002 (500.00) has no payment row"},
        {"a number twice in its series",
         "insert into billing..tbCashORMaster (RefNum, Amount) values ('OR01A', 0)",
         "delete from billing..tbCashORMaster where RefNum = 'OR01A'", "OR01A: the number of OR000001A in its series"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.Execute(QString::fromLatin1(c.tamper));
        const QStringList found = Invariants();
        EXPECT_TRUE(found.filter(QString::fromLatin1(c.named)).size() == 1) << found.join(QLatin1Char('\n')).toStdString();
        if (c.undo) db.Execute(QString::fromLatin1(c.undo));
    }
}

// At FOLU a company payment's master keeps what its charges take, the withholding off, whatever
// the line's code: a bill of 1,000.00 with 100.00 withheld is a master of 900.00 paid 900.00,
// its receivable row 900.00, as a line of code "CR" is. The save's own check holds each receipt
// to that rule, and refuses a line that kept its gross as its net (a master of 1,000.00 paid
// 900.00, which the paper printed as a Total Payment of 1,000.00 under a TOTAL of 900.00).
TEST_F(SaveGuard, FolusCompanyPaymentTakesTheWithholdingOffItsMasterAsOffItsCharges) {
    session::Current().site.SiteCode = QStringLiteral("FOLU");
    auto company = [&](const char* number, const char* code, qint64 netCents, const char* paid) {
        ReceiptSaveInput in = AssessmentReceipt();
        in.site.SiteCode = QStringLiteral("FOLU");
        in.receiptNumber = QString::fromLatin1(number);
        in.paymentCodeText = QStringLiteral("COMPANY PAYMENT");
        in.idNum = QStringLiteral("C001");
        in.payor = QStringLiteral("ACME CORPORATION");
        in.items.clear();
        PaymentLine l = AmountLine(QStringLiteral("24001"), code, "HOSPITAL BILL", 100000);
        l.WTaxPercent = QStringLiteral("100.00");
        l.Net = Currency::FromCents(netCents);
        in.lines = {l};
        in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QString::fromLatin1(paid));
        return in;
    };
    ReceiptSaveResult r = Save(Kind::Official, company("OR000001A", "HB", 90000, "900.00"));
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.refusal.toStdString() << r.error.Description.toStdString();
    r = Save(Kind::Official, company("OR000002A", "CR", 90000, "900.00"));
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.refusal.toStdString() << r.error.Description.toStdString();
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + cast(m.Amount as text) + '|' + cast(CashAmount as text) + '|' + "
                                    "(select cast(sum(p.Amount) as text) from billing..tbCashPaymentDiscount p where "
                                    "p.RefNum = m.RefNum and p.EntryType = 'AR') from billing..tbCashORMaster m where "
                                    "RefNum in ('OR000001A', 'OR000002A') order by RefNum")),
              "OR000001A|900.0|900.0|900.0,OR000002A|900.0|900.0|900.0");
    EXPECT_TRUE(Invariants().isEmpty()) << Invariants().join(QLatin1Char('\n')).toStdString();

    r = Save(Kind::Official, company("OR000003A", "HB", 100000, "900.00"));
    ASSERT_EQ(r.status, ReceiptSaveResult::Refused);
    EXPECT_TRUE(r.refusal.contains(QStringLiteral("1,000.00 against 900.00"))) << r.refusal.toStdString();
    EXPECT_EQ(Written(QStringLiteral("OR000003A")), 0);
}

}  // namespace

namespace {

// The demo folder as built, every receipt of it: the checker finds nothing (OR900099A's card
// payment has its card-master row; the cancelled OR900002A and CC000002 have their lines taken
// back whole in the reversal record; the doctors' fee receipts OR900101A, OR900102A, OR900104A
// and OR900105A have their fee lines' payment rows, OR900103A's fee is the one 24002's bill
// credits to D003). 24001's bill reads its fees paid: charges 7,701.25 less the 6,000.00
// deposit, fees 9,000.00 less 1,000.00 credited on the bill and 8,000.00 paid: 1,701.25.
TEST_F(SaveGuard, TheDemoFolderPassesTheReceiptChecks) {
    EXPECT_EQ(entry::CheckReceiptInvariants(session::Current().Db), QStringList());
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + ItemID + '|' + cast(Amount as varchar) from billing..tbCashPaymentDiscount "
                                    "where RefNum in ('OR900101A', 'OR900102A') and DrCr = 'P' order by RefNum")),
              QStringLiteral("OR900101A|D001|3000.0,OR900102A|D002|5000.0"));
    EXPECT_EQ(Scalar(QStringLiteral("billing..spCash_ComputeHospitalBill '24001',''")), QStringLiteral("1701.25"));
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + Card + '|' + cast(Amount as varchar) from billing..tbCashCardMaster "
                                    "where RefNum = 'OR900099A'")),
              QStringLiteral("OR900099A|VISA|1500.0"));
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + cast(Amount as varchar) + '|' + DocType from billing..tbCashReversal "
                                    "where RefNum in ('OR900002A', 'CC000002') order by RefNum")),
              QStringLiteral("CC000002|-800.0|CANCELLED,OR900002A|-480.0|CANCELLED"));
}

}  // namespace
