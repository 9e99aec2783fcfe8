// The typed-line posting on the demo database: a receipt mixing an assessment and a typed line
// with withholding tax and a discount, saved in one transaction and read back; the rows a
// discount of the "DI" department writes; the withholding amounts that write nothing; the
// loyalty programme's reference and the professional-fee withholding code.

#include "OrSaveFixture.h"

#include "entry/common/posting/PostingEngine.h"
#include "entry/common/save/ReceiptSave.h"
#include "platform/db/StatementLog.h"

using entry::PaymentLine;
using entry::ReceiptSaveResult;

namespace {

// Checks how a hand-typed receipt line becomes database rows and print lines. The fixture supplies
// one sample line and a way to post it alone; the first test instead sends it through the whole
// receipt save, next to an assessment. Statements are captured by a log opened before the call and
// compared by text, so a changed argument, quote or space in a posted command can fail a test. The
// full save also reads the stored rows back, while the single-line tests stop at the commands and
// the print details. The last test needs no database: it calls the rule for the receipt's kind
// directly.
class ManualLineSave : public OrSaveTest {
protected:
    // A medical certificate typed on the receipt: 500.00 less a senior's 50.00, 50.00 withheld.
    static PaymentLine Certificate() {
        PaymentLine l;
        l.Reference = QStringLiteral("MISC-01");
        l.Code = QStringLiteral("MS");
        l.Description = QStringLiteral("MEDICAL CERTIFICATE");
        l.Amount = rt::Currency::FromCents(50000);
        // Net is set by hand: 500.00 less the 50.00 discount, with the withholding not taken off.
        // Tests that change DiscAmount leave it at 450.00.
        l.Net = rt::Currency::FromCents(45000);
        l.DiscCode = QStringLiteral("SD");
        l.DiscAmount = rt::Currency::FromCents(5000);
        // The discount's print line is expected to read SENIOR DISCOUNT, this text without its
        // "SD-" prefix.
        l.MSS = QStringLiteral("SD-SENIOR DISCOUNT");
        l.RefNo = QStringLiteral("4500");
        l.ItemID = QStringLiteral("MC");
        l.DrCr = QStringLiteral("D");
        l.WTaxFlag = QStringLiteral("N");
        l.ReservedFlag = QStringLiteral("N");
        // In spite of its name this holds an amount, not a rate: "50.00" posts a withholding row
        // of -50. It is text, so a test can also give it something that is not a number.
        l.WTaxPercent = QStringLiteral("50.00");
        return l;
    }

    // What one posting produced: the commands in the order sent, and the print details in the
    // order handed over. Both are held here so they outlive the log and the context.
    struct Posted {
        QStringList sent;
        std::vector<entry::PrintDetail> printed;
    };
    // The routine alone on the save connection.
    Posted Post(const PaymentLine& line, bool loyalty = false, const QString& drCr = QString()) {
        db::Connection save = demo_.Open();
        const std::vector<PaymentLine> lines = {line};
        const std::vector<entry::ItemLine> items;
        entry::PostingContext ctx;
        ctx.receiptNumber = QStringLiteral("OR000009A");
        ctx.payor = QStringLiteral("REYES, MARIO P.");
        ctx.checkNumber = QStringLiteral("CK-1");
        ctx.paymentCodeText = QStringLiteral("CASH TRANS");
        ctx.user = QStringLiteral("1001");
        ctx.collectionDate = QDate(2026, 12, 1);
        ctx.save = save;
        ctx.lookups = session::Current().Db;
        // The context holds the addresses of these local vectors, so they must live until the
        // posting returns.
        ctx.lines = &lines;
        ctx.items = &items;
        // The receipt's kind is given apart from the line's own DrCr, which lets a test post a "D"
        // line on a "P" receipt.
        ctx.currentDrCr = drCr;
        ctx.policy.site.isLoyaltyCard = loyalty;
        Posted p;
        ctx.print = [&p](const entry::PrintDetail& d) { p.printed.push_back(d); };
        // The log is opened after the set-up and just before the call, so that the exact command
        // counts in the tests cover the posting alone.
        db::StatementLog log;
        entry::PostManualLine(ctx, 0);
        p.sent = log.Texts();
        return p;
    }
};

TEST_F(ManualLineSave, AnAssessmentAndATypedLineAreSavedInOneReceiptAndReadBack) {
    entry::ReceiptSaveInput in = AssessmentReceipt();
    in.payor = QStringLiteral("D'ANGELO, LUCIA M.");
    in.lines.push_back(Certificate());
    // 1,250.50 for the assessment plus the certificate's Net of 450.00; the 50.00 withheld does
    // not lower the total.
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("1,700.50"));
    db::Connection save = demo_.Open();
    db::StatementLog log;
    const ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    const QStringList& sent = log.Texts();

    // The order matters: the line at its gross 500, the withholding, then the discount at -50. The
    // discount row carries a net of 0, so the two slip rows sum to 450 by amount and by net alike.
    // The payor's apostrophe is doubled in the command and reads back single.
    const QStringList expected = {
        "billing..spCash_SaveOPDTrans_Slip 'MS', 'OR000001A', 'MC', '0', 'D', 'D''ANGELO, LUCIA M.', '500', '1001', "
        "'12/12/2026', '4500', '0','MISC-01','C', 'N','N', 450, 0, 'False'",
        "billing..spCash_SavePayment_Discount 'D''ANGELO, LUCIA M.', 'OPD', '', '-50', '1001', 'D', '', '', 'CASH', "
        "'', '12/12/2026', 'CASH', 'WT', '', 'O', 'OR000001A', '', '',  1.00, '', 0.00, 'C', '', '', 'Y', 'N', '', "
        "'MISC-01', '','','','False'",
        "billing..spCash_SaveOPDTrans_Slip 'SD', 'OR000001A', '', '0', 'D', 'D''ANGELO, LUCIA M.', '-50', '1001', "
        "'12/12/2026', '4500', '0','MISC-01','C', '','N', 0, 0, 'False'",
    };
    // Starting at -1 lets the first command sit at index 0 and makes a missing one, also -1, fail.
    // Other commands may stand between the expected ones.
    int last = -1;
    for (const QString& text : expected) {
        const int at = sent.indexOf(text);
        EXPECT_GT(at, last) << text.toStdString() << "\n--- sent:\n" << sent.join(QLatin1Char('\n')).toStdString();
        if (at >= 0) last = at;
    }

    // Both lines are on the one receipt: the assessment paid, the typed line's rows.
    EXPECT_EQ(Column(QStringLiteral("select RecordStatus + ORNumber from billing..tbCashAssessment "
                                    "where RefNum = 'AS0000001'")),
              "POR000001A,POR000001A");
    EXPECT_EQ(Column(QStringLiteral("select Code + '|' + convert(varchar(20), Amount) + '|' + convert(varchar(20), "
                                    "NetAmount) + '|' + PaymentFrom from billing..tbCashOPDTransSlip "
                                    "where RefNum = 'OR000001A' order by TransSlipID")),
              "MS|500.0|450.0|D'ANGELO, LUCIA M.,SD|-50.0|0.0|D'ANGELO, LUCIA M.");
    EXPECT_EQ(Column(QStringLiteral("select Code + '|' + convert(varchar(20), Amount) + '|' + AccountNum + '|' + "
                                    "WTaxFlag from billing..tbCashPaymentDiscount where RefNum = 'OR000001A' "
                                    "and Code = 'WT'")),
              "WT|-50.0|MISC-01|Y");
    EXPECT_EQ(Column(QStringLiteral("select Reference from billing..tbCashChargeSlips where RefNum = 'OR000001A' "
                                    "order by Reference")),
              "AS0000001,MISC-01");

    // The print: the line at its amount, the withholding and the discount on lines of their own.
    const std::vector<entry::PrintDetail>& printed = r.receipts.front().printLines;
    // Two lines for the assessment come first, then the certificate, its withholding and its
    // discount. The assertion stops the test before a shorter vector is indexed past its end.
    ASSERT_EQ(printed.size(), 5u);
    EXPECT_EQ(printed[2].reference, "MISC-01");
    EXPECT_EQ(printed[2].description, "MEDICAL CERTIFICATE");
    EXPECT_EQ(printed[2].amount, rt::Currency::FromCents(50000));
    EXPECT_EQ(printed[3].itemCode, "WT");
    EXPECT_EQ(printed[3].description, "WITHHOLDING TAX");
    EXPECT_EQ(printed[3].amount, -rt::Currency::FromCents(5000));
    EXPECT_EQ(printed[4].itemCode, "D");
    EXPECT_EQ(printed[4].description, "SENIOR DISCOUNT");
    EXPECT_EQ(printed[4].amount, -rt::Currency::FromCents(5000));
}

TEST_F(ManualLineSave, ADiscountOfTheDiDepartmentIsGivenBackBeforeItIsTaken) {
    PaymentLine l = Certificate();
    // Without a withholding, only the line's row and the two discount rows are sent.
    l.WTaxPercent.clear();
    l.SourceID = QStringLiteral("DI");
    const Posted p = Post(l);
    ASSERT_EQ(p.sent.size(), 3u);
    // The line goes out at its net, so the rows give 450 + 50 - 50 = 450, the same sum as 500 - 50
    // for an ordinary discount.
    EXPECT_EQ(p.sent[0], "billing..spCash_SaveOPDTrans_Slip 'MS', 'OR000009A', 'MC', '0', 'D', 'REYES, MARIO P.', "
                         "'450', '1001', '12/01/2026', '4500', '0','MISC-01','C', 'N','N', 450, 0, 'False'");
    // Neither discount row carries the line's RefNo here; both have '0' where the ordinary
    // discount row has '4500'.
    EXPECT_EQ(p.sent[1], "billing..spCash_SaveOPDTrans_Slip 'DI', 'OR000009A', '', '0', 'D', 'REYES, MARIO P.', "
                         "'50', '1001', '12/01/2026', '0', '0','MISC-01','C', 'Y','N', 0, 0, 'False'");
    EXPECT_EQ(p.sent[2], "billing..spCash_SaveOPDTrans_Slip 'SD', 'OR000009A', '', '0', 'D', 'REYES, MARIO P.', "
                         "'-50', '1001', '12/01/2026', '0', '0','MISC-01','C', '','N', 0, 0, 'False'");
    // The line prints at its full amount, the discount on its own line.
    ASSERT_EQ(p.printed.size(), 2u);
    EXPECT_EQ(p.printed[0].amount, rt::Currency::FromCents(50000));
    EXPECT_EQ(p.printed[1].amount, -rt::Currency::FromCents(5000));
}

TEST_F(ManualLineSave, OnlyAPositiveWithholdingWritesItsRowAndANonZeroDiscountItsRows) {
    struct Case {
        const char* withholding;
        qint64 discountCents;
        int commands;
        int printLines;
    };
    // The line's own row and print line make up the base count of 1. Empty, zero, negative and
    // non-numeric withholdings add nothing; 20, or a discount of -50.00, adds one of each.
    const Case cases[] = {
        {"", 0, 1, 1}, {"0", 0, 1, 1}, {"-20", 0, 1, 1}, {"abc", 0, 1, 1},
        {"20", 0, 2, 2}, {"", -5000, 2, 2},
    };
    for (const Case& c : cases) {
        PaymentLine l = Certificate();
        l.WTaxPercent = QString::fromLatin1(c.withholding);
        l.DiscAmount = rt::Currency::FromCents(c.discountCents);
        const Posted p = Post(l);
        EXPECT_EQ(p.sent.size(), c.commands) << c.withholding << " " << c.discountCents;
        EXPECT_EQ(static_cast<int>(p.printed.size()), c.printLines) << c.withholding << " " << c.discountCents;
        if (c.discountCents < 0) {
            // A negative discount writes its row with the sign reversed.
            EXPECT_TRUE(p.sent.last().contains(QStringLiteral("'SD', 'OR000009A', '', '0', 'D', 'REYES, MARIO P.', '50'")))
                << p.sent.last().toStdString();
        }
    }
}

TEST_F(ManualLineSave, TheLoyaltyProgrammeAndProfessionalFeesShapeTheReferences) {
    // Loyalty on, a redemption line: the card number is the reference of the fee print line,
    // the withholding row's item and (trimmed) the "FD" discount row's item; professional fees
    // make the withholding code "66".
    PaymentLine l = Certificate();
    l.Code = QStringLiteral("DL");
    l.Group = QStringLiteral("F");
    l.DiscCode = QStringLiteral("FD");
    // The spaces around the number show where it is trimmed: the withholding row keeps them, the
    // discount row does not, and the print reference "DL LC-77 " ends in the card's own space.
    l.RedeemCardNo = QStringLiteral(" LC-77 ");
    Posted p = Post(l, true, QStringLiteral("P"));
    ASSERT_EQ(p.sent.size(), 3u);
    EXPECT_TRUE(p.sent[1].contains(QStringLiteral("'CK-1', '', 'CASH', '', '12/01/2026', 'CASH', '66', ' LC-77 ', 'O'")))
        << p.sent[1].toStdString();
    // The 'P' comes from the context; the line itself still says "D".
    EXPECT_TRUE(p.sent[1].contains(QStringLiteral("'-50', '1001', 'P', 'CK-1'"))) << p.sent[1].toStdString();
    EXPECT_TRUE(p.sent[2].startsWith(QStringLiteral("billing..spCash_SaveOPDTrans_Slip 'FD', 'OR000009A', 'LC-77', ")))
        << p.sent[2].toStdString();
    EXPECT_EQ(p.printed[0].reference, "DL LC-77 ");

    // Loyalty off: no reference from the line at all.
    p = Post(l, false, QStringLiteral("D"));
    // Two things changed at once: kind "D" brings the code back to WT, and loyalty off empties the
    // item, though the line still holds its card number.
    EXPECT_TRUE(p.sent[1].contains(QStringLiteral("'CASH', 'WT', '', 'O'"))) << p.sent[1].toStdString();
    EXPECT_TRUE(p.sent[2].startsWith(QStringLiteral("billing..spCash_SaveOPDTrans_Slip 'FD', 'OR000009A', '', ")));
    EXPECT_EQ(p.printed[0].reference, "DL");
}

TEST(ReceiptDrCr, TheLastLineWithAKindGivesTheReceiptsKind) {
    PaymentLine fee, plain, none;
    fee.DrCr = QStringLiteral("P");
    plain.DrCr = QStringLiteral("D");
    // The empty kind at the end is skipped, so "D" wins over the earlier "P"; when no line has a
    // kind the result is empty, not a default.
    EXPECT_EQ(entry::ReceiptDrCr({fee, plain, none}), "D");
    EXPECT_EQ(entry::ReceiptDrCr({plain, fee, none}), "P");
    EXPECT_EQ(entry::ReceiptDrCr({none}), "");
}

}  // namespace
