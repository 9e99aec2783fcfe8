// The manual-receipt window's plain pieces: its number series, its payment codes, its column
// map, the temporary receipts applied, the payor's account and the cash amount's check.

#include "entry/common/lines/OrColumnMaps.h"
#include "entry/common/view/PaymentCodes.h"
#include "entry/common/payors/PayorLookups.h"
#include "entry/common/save/ReceiptSeries.h"
#include "entry/common/tender/Tender.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

using namespace entry;

namespace {

// Builds a lookup over a fixed map from receipt number to cashier name. The lambda captures the
// map by value, so the braced temporaries the tests pass in stay usable for as long as the lookup
// does. A number outside the map gives nullopt, which is how the series code learns that a number
// is free.
ReceiptLookup OnFile(const QMap<QString, QString>& numbersAndCashiers) {
    return [numbersAndCashiers](const QString& n) -> std::optional<UsedReceipt> {
        // value() on a missing key would return an empty name, and a free number would then look
        // used by a nameless cashier.
        if (!numbersAndCashiers.contains(n)) return std::nullopt;
        return UsedReceipt{n, numbersAndCashiers.value(n)};
    };
}

}  // namespace

TEST(ManualSeries, NumberFormAndNextFreeNumber) {
    // The number is padded with zeros to five digits between OR and the series' suffix: 12 becomes
    // 00012.
    EXPECT_EQ(SeriesNumberText(12, ManualSeries("M")), "OR00012M");
    // Five digits is a minimum width, so the six digits of 123456 are kept whole.
    EXPECT_EQ(SeriesNumberText(123456, ManualSeries("M")), "OR123456M");
    EXPECT_EQ(SeriesNumberText(7, ManualSeries("")), "OR00007");

    // Counter 12, OR00012M and OR00013M on file: both reported with their cashiers, in order.
    session::ReceiptCounter counter = 12;
    QStringList reported;
    const QString next = NextFreeNumberInSeries(
        ManualSeries("M"), counter, OnFile({{"OR00012M", "Ana B. Reyes"}, {"OR00013M", "Jose Cruz"}}),
        [&](const QString& m) { reported << m; });
    EXPECT_EQ(next, "OR00014M");
    // The search moves the caller's counter along with the text: 12 and 13 are taken, so both stop
    // at 14.
    EXPECT_EQ(counter, 14);
    EXPECT_EQ(reported, QStringList({"OR00012M was already used by Ana B. Reyes",
                                     "OR00013M was already used by Jose Cruz"}));
}

TEST(ManualSeries, TheFieldIsReadByTheSeriesRule) {
    struct Case {
        QString field;
        QString suffix;
        bool numeric;
        double number;
        QString text;
    };
    // The first three rows all read as 12: blanks around the text, a missing OR and characters
    // ahead of the OR make no difference. The text that comes back is always rebuilt in the full
    // form, with padding and the series' own suffix, when a number was read.
    const Case cases[] = {
        {"OR12M", "M", true, 12, "OR00012M"},
        {"  12M ", "M", true, 12, "OR00012M"},
        {"XXOR00012M", "M", true, 12, "OR00012M"},
        // The suffix is dropped only when it is there: no digit of the number is cut.
        {"OR00012", "M", true, 12, "OR00012M"},
        {"OR123", "AB", true, 123, "OR00123AB"},
        {"OR00012", "", true, 12, "OR00012"},
        // Not a number: the text with its prefix stays.
        {"ORABCM", "M", false, 0, "ORABCM"},
        {"OR", "M", false, 0, "OR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        const SeriesNumberReading r = ReadSeriesNumber(c.field, ManualSeries(c.suffix));
        EXPECT_EQ(r.numeric, c.numeric);
        // A text that is no number reads as 0, so numeric has to be checked before number is used.
        EXPECT_EQ(r.number, c.number);
        EXPECT_EQ(r.text, c.text);
    }
}

TEST(ManualSeries, ANumberOnFileIsRefusedAndTheNextFreeOneOffered) {
    const ReceiptLookup lookup = OnFile({{"OR00012M", "Ana B. Reyes"}, {"OR00013M", "Jose Cruz"}});
    // Both calls below report into this one list and it is not cleared between them, so the exact
    // list at the end also shows that nothing was left over from the accepted number.
    QStringList reported;
    const auto report = [&](const QString& m) { reported << m; };

    // Starts away from 20 so that the accepted field can be seen to overwrite it.
    session::ReceiptCounter counter = 1;
    SeriesNumberCheck c = CheckSeriesNumberField("OR20M", ManualSeries("M"), counter, lookup, report);
    EXPECT_FALSE(c.refused);
    EXPECT_EQ(c.text, "OR00020M");
    EXPECT_EQ(counter, 20);  // the number shown becomes the counter
    EXPECT_TRUE(reported.isEmpty());

    // The search starts from the number typed, not from the counter's 20: 12 and 13 are taken and
    // 14 is free, so the counter goes back from 20 to 14.
    c = CheckSeriesNumberField("OR12M", ManualSeries("M"), counter, lookup, report);
    EXPECT_TRUE(c.refused);
    EXPECT_EQ(c.text, "OR00014M");
    EXPECT_EQ(counter, 14);
    // The number typed is reported without its cashier; a number passed over while looking for a
    // free one is reported with the name.
    EXPECT_EQ(reported, QStringList({"OR00012M was already used.", "OR00013M was already used by Jose Cruz"}));
}

TEST(ManualPaymentCodes, EachCodeSetsUpItsFields) {
    EXPECT_EQ(ManualPaymentCodeEntries(),
              QStringList({"CASH TRANS", "DEPOSIT", "PARTIAL PAYMENT", "INPATIENT-BILL", "OPD-BILL", "COMPANY PAYMENT",
                           "LUMP SUM (COMPANY)"}));
    const QString keys = "CDPIOV";
    // A key picks an entry by position, and for the first five the key is also the entry's first
    // letter. V, at index 5, picks COMPANY PAYMENT, which starts with C, the key that already
    // picks CASH TRANS at index 0.
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(ManualPaymentCodeEntries().at(PaymentCodeIndexForKey(keys[i])).left(1),
                  i == 5 ? QString("C") : keys.mid(i, 1));
    // LUMP SUM (COMPANY) is entry 6 and no key in the list above reaches it, so the hint must not
    // offer L for it.
    EXPECT_FALSE(ManualPaymentCodeHint().contains("[L]"));

    using F = CodeField;
    // The last state and text a set-up gives each field, as the window ends up showing it.
    auto finalState = [](const PaymentCodeSetup& s) {
        // Keyed by field, with the enabled state first and the text second. The two are kept apart
        // so that a later step setting just the text does not wipe out the state an earlier step
        // gave.
        QMap<int, std::pair<std::optional<bool>, std::optional<QString>>> out;
        for (const FieldStep& st : s.steps) {
            // Tests whether the step carries a state, not whether that state is true; a step that
            // closes a box has to be recorded too.
            if (st.enabled) out[int(st.field)].first = st.enabled;
            if (st.text) out[int(st.field)].second = st.text;
        }
        return out;
    };
    const std::optional<bool> same;
    // An expected kept is not the same as an expected empty text: kept means that no step writes
    // to the box, while "" means that the set-up empties it.
    const std::optional<QString> kept;
    struct Expect {
        F field;
        std::optional<bool> enabled;
        std::optional<QString> text;
    };
    struct Case {
        QString entry;
        std::vector<Expect> fields;
    };
    // A row covers just the fields it lists; the INPATIENT-BILL row, for example, says nothing
    // about WTax. CASH TRANS writes CASH into both the ID and the patient name, but closes the ID
    // and leaves the name open.
    const Case cases[] = {
        {"CASH TRANS",
         {{F::IDNum, false, "CASH"}, {F::AccountNum, false, ""}, {F::PatientName, true, "CASH"},
          {F::ChargeSlip, true, kept}, {F::AccountCode, true, kept}, {F::TransCode, true, ""},
          {F::Particulars, same, kept}, {F::Discounts, true, kept}, {F::DiscountClass, same, kept},
          {F::TotalDiscount, true, kept}, {F::Next, true, kept}, {F::ItemCode, true, kept},
          {F::GrossAmount, same, kept}, {F::WTax, false, kept}, {F::TotalAmount, false, kept},
          {F::AdmissionLabel, same, "Admission No."}, {F::ChargeSlipLabel, same, "Charge Slip"}}},
        {"DEPOSIT",
         {{F::IDNum, true, ""}, {F::AccountNum, true, ""}, {F::PatientName, false, kept}, {F::ChargeSlip, false, ""},
          {F::AccountCode, false, ""}, {F::TransCode, false, ""}, {F::Particulars, same, ""},
          {F::Discounts, false, kept}, {F::DiscountClass, false, kept}, {F::TotalDiscount, false, kept},
          {F::Next, false, kept}, {F::ItemCode, false, kept}, {F::WTax, false, kept}}},
        {"INPATIENT-BILL",
         {{F::IDNum, true, ""}, {F::AccountNum, false, ""}, {F::PatientName, true, kept},
          {F::ChargeSlip, true, kept}, {F::TransCode, true, ""}, {F::Discounts, false, kept},
          {F::TotalDiscount, false, kept}, {F::Next, true, kept}, {F::ItemCode, false, kept}}},
        {"OPD-BILL",
         {{F::AccountNum, false, ""}, {F::PatientName, true, kept}, {F::Discounts, true, kept},
          {F::DiscountClass, true, kept}, {F::TotalDiscount, true, kept}, {F::Next, true, kept},
          {F::ItemCode, false, kept}}},
        {"COMPANY PAYMENT",
         {{F::IDNum, true, ""}, {F::AccountNum, same, kept}, {F::PatientName, true, kept}, {F::ChargeSlip, true, kept},
          {F::TransCode, false, ""}, {F::Discounts, true, kept}, {F::TotalDiscount, true, kept}, {F::Next, true, kept},
          {F::ItemCode, false, kept}, {F::GrossAmount, true, kept}, {F::WTax, true, kept},
          {F::AdmissionLabel, same, "Company Code"}, {F::ChargeSlipLabel, same, "Admission No."}}},
        {"LUMP SUM (COMPANY)",
         {{F::IDNum, true, ""}, {F::AccountNum, true, ""}, {F::PatientName, false, kept}, {F::ChargeSlip, false, kept},
          {F::TransCode, false, ""}, {F::Particulars, same, "VARIOUS PATIENTS"}, {F::Discounts, false, kept},
          {F::TotalDiscount, false, kept}, {F::Next, false, kept}, {F::ItemCode, false, kept},
          {F::GrossAmount, true, kept}, {F::WTax, false, kept}, {F::AdmissionLabel, same, "Company Code"},
          {F::ChargeSlipLabel, same, "Charge Slip"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        const PaymentCodeSetup s = SetupForManualPaymentCode(c.entry);
        // ASSERT leaves the whole test, so the entries after a failing one are not tried.
        ASSERT_TRUE(s.known);
        EXPECT_EQ(s.code, c.entry.left(2));
        EXPECT_FALSE(s.tab.has_value());  // the window keeps its tab
        const auto state = finalState(s);
        for (const Expect& e : c.fields) {
            // value() gives a pair of empty optionals for a field without steps, so same and kept
            // match both a field that is absent and one whose steps set the other half only.
            EXPECT_EQ(state.value(int(e.field)).first, e.enabled) << int(e.field);
            EXPECT_EQ(state.value(int(e.field)).second, e.text) << int(e.field);
        }
        EXPECT_FALSE(state.contains(int(F::Qty)));  // no quantity box
    }
    // A partial payment is set up as a deposit.
    EXPECT_EQ(finalState(SetupForManualPaymentCode("PARTIAL PAYMENT")), finalState(SetupForManualPaymentCode("DEPOSIT")));
}

TEST(ManualColumnMaps, ThirtyTwoPaymentColumnsAndTheOrItemMap) {
    const ColumnMap<PaymentField>& map = ManualPaymentColumns();
    // ASSERT, because the checks below index the map up to column 31 and would read past the end
    // of a shorter one.
    ASSERT_EQ(static_cast<int>(map.size()), kManualPaymentColumns);
    const ColumnMap<PaymentField>& orMap = OrPaymentColumns();
    // Columns 0 to 24 have to stay identical to the OR map in field, heading and width; a change
    // to one map there needs the same change in the other.
    for (int c = 0; c <= 24; ++c) {
        EXPECT_EQ(map[c].field, orMap[c].field) << c;
        EXPECT_EQ(map[c].heading, orMap[c].heading) << c;
        EXPECT_EQ(map[c].widthTwips, orMap[c].widthTwips) << c;
    }
    // The loyalty values travel in line fields named for something else, so their positions are
    // pinned by field here.
    EXPECT_EQ(ColumnOf(map, PaymentField::HospitalShare), 25);   // patient loyalty base
    EXPECT_EQ(ColumnOf(map, PaymentField::DoctorShareTax), 26);  // doctor loyalty base
    EXPECT_EQ(ColumnOf(map, PaymentField::ShareFlag), 27);       // patient loyalty flag
    EXPECT_EQ(ColumnOf(map, PaymentField::RedeemCardNo), 30);
    EXPECT_EQ(ColumnOf(map, PaymentField::DefaultCode), 17);
    EXPECT_EQ(ColumnOf(map, PaymentField::WithSubCode), 18);
    EXPECT_EQ(map[31].field, PaymentField::None);
    // The range starts at 21, inside the part shared with the OR map, so columns 21 to 24 have no
    // heading there either.
    for (int c = 21; c < kManualPaymentColumns; ++c) EXPECT_TRUE(map[c].heading.isEmpty()) << c;
    EXPECT_EQ(map[3].heading, "Description");
    EXPECT_EQ(map[3].widthTwips, 2000);

    // A line's loyalty values land in their columns and come back.
    PaymentLine line;
    line.Reference = "CS-1";
    line.HospitalShare = rt::Currency::FromDouble(250);
    line.ShareFlag = "Y";
    // The leading zeros have to survive the trip through the column texts, which they would not if
    // the card number were handled as a number.
    line.RedeemCardNo = "000101";
    const QStringList texts = ToColumnTexts(line, map);
    EXPECT_EQ(texts.at(27), "Y");
    EXPECT_EQ(texts.at(30), "000101");
    // Compares the whole line, so the 250 in HospitalShare must also parse back from its text, and
    // fields left unset must come back as their defaults.
    EXPECT_EQ(FromColumnTexts<PaymentLine>(texts, map), line);

    EXPECT_EQ(static_cast<int>(ManualItemColumns(false).size()), kOrItemColumns);
    // The flag changes the width of column 3: 3250 twips with false, 3900 with true.
    EXPECT_EQ(ManualItemColumns(false)[3].widthTwips, 3250);
    EXPECT_EQ(ManualItemColumns(true)[3].widthTwips, 3900);
    EXPECT_EQ(ManualItemColumns(true)[1].widthTwips, 1000);
    EXPECT_TRUE(ManualItemColumns(false)[8].heading.isEmpty());
}

// The caller hands in the receipts already listed and the total shown, and gets the new total back
// as text. The lists below are written out by hand for each call.
TEST(TemporaryReceiptsApplied, EachNumberIsLookedUpAndListedOnce) {
    // The last value of each receipt is its status: C is refused as cancelled and P as posted,
    // while an empty one can be added.
    const QMap<QString, TemporaryReceipt> onFile = {
        {"PR0001234", {"PR0001234", rt::Currency::FromCents(150000), ""}},
        {"PR0001235", {"PR0001235", rt::Currency::FromCents(25050), ""}},
        {"PR0000103", {"PR0000103", rt::Currency::FromCents(30000), "C"}},
        {"PR0000104", {"PR0000104", rt::Currency::FromCents(70000), "P"}},
    };
    // Records every number looked up, which shows the form the typed text had been given by then
    // and whether a lookup took place at all.
    QStringList asked;
    const TemporaryReceiptLookup lookup = [&](const QString& n) -> std::optional<TemporaryReceipt> {
        asked << n;
        if (!onFile.contains(n)) return std::nullopt;
        return onFile.value(n);
    };
    using O = TemporaryReceiptEntry::Outcome;

    // The blanks are trimmed and PR is put in front before the lookup. The empty total counts as
    // zero, so the first total equals the receipt's own amount.
    TemporaryReceiptEntry e = EnterTemporaryReceipt(" 0001234 ", {}, "", lookup);
    EXPECT_EQ(asked, QStringList{"PR0001234"});
    EXPECT_EQ(e.outcome, O::Added);
    EXPECT_EQ(e.number, "PR0001234");
    EXPECT_EQ(e.amountText, "1,500.00");
    EXPECT_EQ(e.totalText, "1,500.00");
    // The total text goes back in with its thousands comma: 1,500.00 plus 250.50 gives 1,750.50.
    e = EnterTemporaryReceipt("PR0001235", {"PR0001234"}, e.totalText, lookup);
    EXPECT_EQ(e.outcome, O::Added);
    EXPECT_EQ(e.amountText, "250.50");
    EXPECT_EQ(e.totalText, "1,750.50");

    // The total must come back unchanged, or the 1,500.00 of this receipt would be counted twice.
    e = EnterTemporaryReceipt("PR0001234", {"PR0001234", "PR0001235"}, "1,750.50", lookup);
    EXPECT_EQ(e.outcome, O::AlreadyListed);
    EXPECT_EQ(e.message, "PR # already added");
    EXPECT_EQ(e.totalText, "1,750.50");

    struct Refusal {
        QString typed;
        PRStatus status;
        QString message;
    };
    // The prefix is added but no zeros are: 123 is looked up and reported as PR123.
    const Refusal refusals[] = {
        {"123", PRStatus::NotOnFile, "Receipt PR123 is not on file."},
        {"PR0000103", PRStatus::Cancelled, "PR0000103 is already cancelled."},
        {"PR0000104", PRStatus::Posted, "PR0000104 is already posted."},
    };
    for (const Refusal& r : refusals) {
        // The list is empty here, so none of these can be turned away as already listed instead.
        e = EnterTemporaryReceipt(r.typed, {}, "1,750.50", lookup);
        EXPECT_EQ(e.outcome, O::Refused) << r.typed.toStdString();
        EXPECT_EQ(e.status, r.status);
        EXPECT_EQ(e.message, r.message);
        EXPECT_EQ(e.totalText, "1,750.50");
    }

    // Cleared so that the check for no lookup speaks of the blank entry alone.
    asked.clear();
    e = EnterTemporaryReceipt("   ", {"PR0001234"}, "1,500.00", lookup);
    EXPECT_EQ(e.outcome, O::Finished);
    EXPECT_EQ(e.totalText, "1,500.00");
    EXPECT_TRUE(asked.isEmpty());
}

TEST(PayorAccount, AnAccountNotFoundLeavesNothingOfThePreviousPayor) {
    PatientOtherInfo info;
    info.RoomID = "301";
    info.Hospnum = "000101";
    info.Address = "MANILA";
    info.Company = "ACME";
    info.DcrDate = "01/20/2026";
    info.AccountNum = "C-01";
    info.CreditLimit = 2500;
    const PayorAccount a = PayorAccountFrom(info);
    EXPECT_EQ(a.roomID, "301");
    EXPECT_EQ(a.hospnum, "000101");
    EXPECT_EQ(a.dischargeDate, "01/20/2026");
    // The limit is shown with two decimals and no thousands comma, unlike the receipt amounts.
    EXPECT_EQ(a.creditLimit, "2500.00");
    EXPECT_EQ(a.company, "ACME");
    EXPECT_EQ(a.accountNum, "C-01");
    // A limit of zero is shown as OPEN, not as 0.00.
    info.CreditLimit = 0;
    EXPECT_EQ(PayorAccountFrom(info).creditLimit, "OPEN");

    // With no account even the credit limit is empty rather than OPEN, which keeps a payor not
    // found apart from one whose limit is 0.
    const PayorAccount none = PayorAccountFrom(std::nullopt);
    for (const QString& v : {none.roomID, none.hospnum, none.address, none.dischargeDate, none.creditLimit,
                             none.company, none.accountNum})
        EXPECT_TRUE(v.isEmpty());

    EXPECT_EQ(CompanyTransCode("Q"), "PB");
    EXPECT_EQ(CompanyTransCode("A"), "CP");
    // An empty argument falls to CP just as A does, so a code comes back even then.
    EXPECT_EQ(CompanyTransCode(""), "CP");
}

TEST(CashAmount, ANegativeOrNonNumericCashAmountIsRefused) {
    struct Case {
        QString text;
        bool ok;
        QString message;
    };
    // An empty box passes, and so does a thousands comma; a negative number and a text that is no
    // number are refused with different messages.
    const Case cases[] = {
        {"", true, ""},
        {"500.00", true, ""},
        {"0.00", true, ""},
        {"1,500.00", true, ""},
        {"-200.00", false, "Cash Amount must not be less than Zero."},
        {"ABC", false, "Invalid entry for Cash Amount."},
    };
    for (const Case& c : cases) {
        const TenderCheck r = CheckCashAmount(c.text);
        EXPECT_EQ(r.ok, c.ok) << c.text.toStdString();
        EXPECT_EQ(r.message, c.message) << c.text.toStdString();
        // The text is compared for accepted amounts only; what a refusal returns in it is not
        // pinned here.
        if (r.ok) EXPECT_EQ(r.text, c.text);  // left as typed
    }
    // Check and card above the charges propose a negative cash amount, which is then refused.
    const QString proposed = FixedAmount(
        ProposeCashAmount(Currency::FromCents(100000), Currency::FromCents(80000), Currency::FromCents(50000)));
    // 1,000.00 less 800.00 less 500.00 is -300.00. The proposal is not held at zero, so it is the
    // check on the next line that stops it.
    EXPECT_EQ(proposed, "-300.00");
    EXPECT_FALSE(CheckCashAmount(proposed).ok);
}
