#include "entry/common/view/ReceiptScreenState.h"
#include "entry/common/lines/OrColumnMaps.h"

#include "../TableView.h"

#include <gtest/gtest.h>

#include <set>

using namespace entry;
using entrytest::TableView;
using rt::Currency;

namespace {

// Every field of the OR window's screen.
std::set<EntryField> EveryField() {
    std::set<EntryField> all;
    for (int f = 0; f <= static_cast<int>(EntryField::SlipButton); ++f) all.insert(static_cast<EntryField>(f));
    return all;
}

// A table screen that tells a figure shown apart from a text typed in by the program.
class FigureView : public TableView {
public:
    FigureView() : TableView(EveryField()) {}
    void ShowFigure(EntryField f, const QString& text) override {
        if (Text(f) != text) figures.push_back(f);
        TableView::ShowFigure(f, text);
    }
    std::vector<EntryField> figures;
};

}  // namespace

// The figures a step leaves on screen, whatever the boxes held before it. A line that holds
// nothing (the grid's empty row, a removed line's slip mark) shows no amount or net; a box the
// cashier types in keeps what is typed; a credit line's amount keeps its sign as typed.
TEST(ReceiptScreenState, FiguresShownOverWhatTheBoxesHeld) {
    PaymentLine line;
    line.Reference = QStringLiteral("CS-1001");
    line.Amount = Currency::FromCents(150000);
    PaymentLine removed;
    removed.SlipMark = QStringLiteral("*");

    struct Case {
        const char* name;
        PaymentLine current;
        bool cashMode;
        std::optional<Currency> itemAmount;
        std::optional<Currency> lineNet;
        TypingIn typing;
        QString grossBefore, netBefore, totalBefore;
        QString gross, net, total;
    };
    const Case cases[] = {
        {"line shown", line, false, Currency::FromCents(150000), Currency::FromCents(135000), {}, "", "", "",
         "1,500.00", "1,350.00", "1,500.00"},
        {"removed line: no amount or net left", removed, false, std::nullopt, std::nullopt, {}, "1,500.00",
         "1,350.00", "1,500.00", "", "", "1,500.00"},
        {"empty row", PaymentLine{}, false, std::nullopt, std::nullopt, {}, "80.00", "80.00", "", "", "", "1,500.00"},
        {"amount being typed stays", line, false, Currency::FromCents(150000), Currency::FromCents(135000),
         {true, false}, "15", "", "", "15", "1,350.00", "1,500.00"},
        {"credit line keeps its sign", line, false, Currency::FromCents(150000), Currency::FromCents(-150000), {},
         "-1,500.00", "", "", "-1,500.00", "-1,500.00", "1,500.00"},
        {"total being typed stays", line, false, Currency::FromCents(150000), Currency::FromCents(135000),
         {false, true}, "1,500.00", "", "2,000", "1,500.00", "1,350.00", "2,000"},
        {"cash mode: the item typed is not a removed line", PaymentLine{}, true, std::nullopt, std::nullopt, {},
         "75.00", "75.00", "", "75.00", "75.00", "1,500.00"},
    };
    for (const Case& c : cases) {
        PaymentLineModel lines{OrPaymentColumns()};
        lines.setLine(0, c.current);
        ReceiptModel receipt;
        receipt.currentRow = 0;
        receipt.totals.hospnumCashMode = c.cashMode;
        ReceiptFigures figures;
        figures.itemAmount = c.itemAmount;
        figures.lineNet = c.lineNet;
        figures.totalAmount = Currency::FromCents(150000);
        figures.totalPayment = Currency::FromCents(200000);
        figures.change = Currency::FromCents(50000);

        FigureView view;
        view.SetText(EntryField::GrossAmount, c.grossBefore);
        view.SetText(EntryField::NetAmount, c.netBefore);
        view.SetText(EntryField::TotalAmount, c.totalBefore);
        ShowState(view, FiguresState(figures, receipt, lines, c.grossBefore, c.typing));
        EXPECT_EQ(view.Text(EntryField::GrossAmount), c.gross) << c.name;
        EXPECT_EQ(view.Text(EntryField::NetAmount), c.net) << c.name;
        EXPECT_EQ(view.Text(EntryField::TotalAmount), c.total) << c.name;
        EXPECT_EQ(view.Text(EntryField::TotalPayment), "2,000.00") << c.name;
        EXPECT_EQ(view.Text(EntryField::Change), "500.00") << c.name;
        // Figures never go through the boxes' own change handling, and nothing is focused.
        EXPECT_FALSE(view.figures.empty()) << c.name;
        EXPECT_FALSE(view.focus) << c.name;
    }
}

// A fresh receipt after one that left every box typed, opened, closed and locked: the screen
// is the window's opening state, its code fields as they opened.
TEST(ReceiptScreenState, FreshReceiptIsTheOpeningState) {
    TableView view(EveryField());
    for (EntryField f : EveryField()) {
        view.SetText(f, QStringLiteral("LEFT"));
        view.SetEnabled(f, f == EntryField::TransCode || f == EntryField::WTax || f == EntryField::Percent);
        view.SetLocked(f, true);
    }
    PaymentCodeSetup opening;
    opening.steps = {{CodeField::AccountNumLabel, QStringLiteral("Acct  No."), std::nullopt, std::nullopt},
                     {CodeField::AccountNum, std::nullopt, false, std::nullopt},
                     {CodeField::IDNum, std::nullopt, false, std::nullopt},
                     {CodeField::ChargeSlip, std::nullopt, true, std::nullopt}};
    EntryScreenProfile profile;
    profile.freshReceiptOpen = {QStringLiteral("txtIDNum"), QStringLiteral("txtItemCode"), QStringLiteral("cboClass"),
                                QStringLiteral("cboPaymentCode")};
    profile.freshReceiptClosed = {QStringLiteral("txtTransCode"), QStringLiteral("txtWTax"), QStringLiteral("txtPercent")};

    ShowState(view, OpeningState(profile, opening));

    for (EntryField f : {EntryField::Number, EntryField::IDNum, EntryField::AccountNum, EntryField::PatientName,
                         EntryField::AccountName, EntryField::ChargeSlip, EntryField::TransCode, EntryField::ItemCode,
                         EntryField::Particulars, EntryField::AccountCode, EntryField::GrossAmount,
                         EntryField::TotalDiscount, EntryField::Percent, EntryField::NetAmount, EntryField::WTax,
                         EntryField::TotalAmount, EntryField::CheckAmount, EntryField::CardAmount,
                         EntryField::CashAmount, EntryField::CashTendered, EntryField::Change,
                         EntryField::TotalPayment, EntryField::TRAmount, EntryField::HospitalBill,
                         EntryField::DraweeBank, EntryField::CheckNum, EntryField::Approval, EntryField::TRSearch})
        EXPECT_EQ(view.Text(f), "") << FieldName(f).toStdString();
    EXPECT_EQ(view.Text(EntryField::Qty), "1");
    EXPECT_EQ(view.Text(EntryField::CreditLimit), "OPEN");
    EXPECT_EQ(view.Text(EntryField::AccountNumLabel), "Acct  No.");
    // A window whose credit limit starts empty.
    profile.freshCreditLimit.clear();
    ShowState(view, OpeningState(profile, opening));
    EXPECT_EQ(view.Text(EntryField::CreditLimit), "");

    struct Open { EntryField field; bool enabled; };
    const Open open[] = {
        {EntryField::PaymentCode, true},   {EntryField::IDNum, true},       // opened after the code's set-up
        {EntryField::AccountNum, false},   {EntryField::ChargeSlip, true},  // as the code set them up
        {EntryField::ItemCode, true},      {EntryField::DiscountClass, true},
        {EntryField::TransCode, false},    {EntryField::WTax, false},       {EntryField::Percent, false},
        {EntryField::Particulars, false},  {EntryField::HospitalBill, false},  // neither: as they were
    };
    for (const Open& o : open) EXPECT_EQ(view.IsEnabled(o.field), o.enabled) << FieldName(o.field).toStdString();
    // A points redemption's locks end with its receipt.
    EXPECT_FALSE(view.Get(EntryField::GrossAmount).locked);
    EXPECT_FALSE(view.Get(EntryField::TotalDiscount).locked);
    EXPECT_EQ(view.focus, EntryField::PaymentCode);
}

// Next: the line boxes empty for the next line, as the window's profile opens them; the fee
// lines of one slip keep the slip's transaction code, and their amount stays closed.
TEST(ReceiptScreenState, FreshLine) {
    EntryScreenProfile opensCode;  // the code and item typed on each line
    opensCode.freshLineOpen = {QStringLiteral("txtTransCode"), QStringLiteral("txtItemCode")};
    EntryScreenProfile closesCode;  // the code opened by the slip
    closesCode.freshLineClosed = {QStringLiteral("txtTransCode")};
    struct Case {
        const char* name;
        const EntryScreenProfile& profile;
        bool keepSlip, amountOpen;
        QString transCode;
        bool transCodeOpen, itemCodeOpen;
    };
    const Case cases[] = {
        {"typed line", opensCode, false, false, "", true, true},
        {"cash item, amount typed", opensCode, false, true, "", true, true},
        {"next fee of the slip", opensCode, true, false, "PF", true, false},
        {"slip line", closesCode, false, false, "", false, false},
        {"next fee, code closed by the profile", closesCode, true, false, "PF", true, false},
    };
    for (const Case& c : cases) {
        TableView view(EveryField());
        for (EntryField f : {EntryField::ChargeSlip, EntryField::TransCode, EntryField::ItemCode,
                             EntryField::Particulars, EntryField::AccountCode, EntryField::GrossAmount,
                             EntryField::TotalDiscount, EntryField::Percent, EntryField::NetAmount, EntryField::WTax,
                             EntryField::Qty, EntryField::DiscountClass}) {
            view.SetText(f, f == EntryField::TransCode ? QStringLiteral("PF") : QStringLiteral("3"));
            view.SetEnabled(f, false);
            view.SetLocked(f, true);
        }
        ShowState(view, FreshLineState(c.profile, c.keepSlip, c.amountOpen));
        EXPECT_EQ(view.Text(EntryField::ChargeSlip), "3") << c.name;  // the window's own
        EXPECT_EQ(view.Text(EntryField::TransCode), c.transCode) << c.name;
        for (EntryField f : {EntryField::ItemCode, EntryField::Particulars, EntryField::AccountCode,
                             EntryField::GrossAmount, EntryField::TotalDiscount, EntryField::Percent,
                             EntryField::NetAmount, EntryField::WTax})
            EXPECT_EQ(view.Text(f), "") << c.name << " " << FieldName(f).toStdString();
        EXPECT_EQ(view.Text(EntryField::Qty), "1") << c.name;
        EXPECT_EQ(view.IsEnabled(EntryField::TransCode), c.transCodeOpen) << c.name;
        EXPECT_EQ(view.IsEnabled(EntryField::ItemCode), c.itemCodeOpen) << c.name;
        EXPECT_EQ(view.IsEnabled(EntryField::GrossAmount), c.amountOpen) << c.name;
        EXPECT_TRUE(view.IsEnabled(EntryField::DiscountClass)) << c.name;
        EXPECT_FALSE(view.Get(EntryField::GrossAmount).locked) << c.name;
        EXPECT_FALSE(view.Get(EntryField::TotalDiscount).locked) << c.name;
        EXPECT_FALSE(view.focus) << c.name;
    }
}

// The named states of the steps: the boxes each closes and opens, and nothing else. Shown once
// on a screen with every box open and once with every box closed: a box outside the state's
// own stays as it stood.
TEST(ReceiptScreenState, EachStepsStateTouchesItsOwnBoxesOnly) {
    using F = EntryField;
    struct Case {
        const char* name;
        ScreenState state;
        std::set<F> closed, opened;
        std::optional<F> focus;
    };
    const Case cases[] = {
        {"hospital-number cash items", CashItemEntryState(),
         {F::SlipButton, F::PatientName, F::HospitalBill, F::ChargeSlip}, {F::TransCode}, std::nullopt},
        {"a company's professional fee", CompanyFeeLineState(QStringLiteral("MD")), {F::TransCode, F::ItemCode},
         {F::GrossAmount}, std::nullopt},
        {"a pharmacy slip under a name", PharmacySlipDiscountState(),
         {F::DiscountClass, F::Percent, F::TotalDiscount, F::NetAmount}, {}, std::nullopt},
        {"lines ended", LinesEndedState(),
         {F::GrossAmount, F::TotalDiscount, F::TransCode, F::ItemCode, F::DiscountClass, F::Percent}, {F::CashAmount},
         std::nullopt},
        {"lines ended by a company's code", LinesEndedState(true),
         {F::GrossAmount, F::TotalDiscount, F::TransCode, F::Particulars, F::ItemCode, F::DiscountClass, F::Percent},
         {F::CashAmount}, std::nullopt},
        {"a class chosen", DiscountBoxesState(true, std::nullopt), {}, {F::TotalDiscount}, std::nullopt},
        {"the class box closing both", DiscountBoxesState(false, false), {F::TotalDiscount, F::Percent}, {},
         std::nullopt},
        {"a doctor's item", DoctorItemState(), {}, {F::WTax}, std::nullopt},
        {"a doctor's fee, the tax withheld", DoctorFeeLineState(true), {F::TransCode, F::ItemCode},
         {F::WTax, F::GrossAmount, F::Particulars}, std::nullopt},
        {"a doctor's fee, no tax withheld", DoctorFeeLineState(false), {F::WTax, F::TransCode, F::ItemCode},
         {F::GrossAmount, F::Particulars}, std::nullopt},
        {"one box closed", OneBoxState(F::Qty, false), {F::Qty}, {}, std::nullopt},
        {"one box opened", OneBoxState(F::GrossAmount, true), {}, {F::GrossAmount}, std::nullopt},
        {"the code typed again", CodeTypedAgainState(true), {}, {F::TransCode}, std::nullopt},
        {"a fresh cash receipt", FreshCashTransState(), {}, {F::GrossAmount}, F::PaymentCode},
    };
    for (const Case& c : cases) {
        for (const bool startOpen : {true, false}) {
            TableView view(EveryField());
            for (EntryField f : EveryField()) view.SetEnabled(f, startOpen);
            ShowState(view, c.state);
            for (EntryField f : EveryField()) {
                const bool expected = c.closed.count(f) ? false : c.opened.count(f) ? true : startOpen;
                EXPECT_EQ(view.IsEnabled(f), expected)
                    << c.name << (startOpen ? " (from open) " : " (from closed) ") << FieldName(f).toStdString();
            }
            EXPECT_EQ(view.focus, c.focus) << c.name;
        }
    }
    // The texts the states write: the cash mode's slip, the fee line's code and emptied item.
    TableView view(EveryField());
    view.SetText(F::ItemCode, QStringLiteral("CXR-PA"));
    ShowState(view, CompanyFeeLineState(QStringLiteral("MD")));
    EXPECT_EQ(view.Text(F::TransCode), "MD");
    EXPECT_EQ(view.Text(F::ItemCode), "");
    ShowState(view, CashItemEntryState());
    EXPECT_EQ(view.Text(F::ChargeSlip), "CASH");
    // The code typed again: from nothing after no fee was found, as it stood after the list was left.
    ShowState(view, CodeTypedAgainState(false));
    EXPECT_EQ(view.Text(F::TransCode), "MD");
    ShowState(view, CodeTypedAgainState(true));
    EXPECT_EQ(view.Text(F::TransCode), "");
}

// The OR window's fresh receipt opens the slip box's button a receipt of the hospital-number
// cash mode closed.
TEST(ReceiptScreenState, TheOrsFreshReceiptOpensTheSlipButton) {
    session::Site site;
    site.SiteCode = QStringLiteral("DEMO");
    TableView view(EveryField());
    ShowState(view, CashItemEntryState());
    ASSERT_FALSE(view.IsEnabled(EntryField::SlipButton));
    ShowState(view, OpeningState(OrScreenProfile(site), {}));
    EXPECT_TRUE(view.IsEnabled(EntryField::SlipButton));
}
