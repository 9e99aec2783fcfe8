/*
 * Builds the receipt entry window from three profiles (OR, PR and manual) and checks that each
 * yields its own set of controls, locks, captions and tab order. A control that a profile leaves
 * out is a null pointer, so the tests read null as "not on this screen". Most tests construct a
 * Screen, which builds its controls at once, then read them without showing the window; code
 * set-ups are fetched from the screen's own profile and applied to that same screen. The payor box
 * test differs: it shows the window and sends real keys, so it needs an active window with the
 * focus in the box.
 */
#include "entry/common/screen/ReceiptEntryScreen.h"

#include "entry/common/lines/OrColumnMaps.h"
#include "entry/common/screen/ScreenParts.h"
#include "platform/ui/Twips.h"
#include "support/Desktop.h"
#include "support/XKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>

using entry::AccountCodeShown;
using entry::CodeField;
using entry::EntryScreenProfile;

namespace {

// The window is both the host widget and the screen object. QWidget is listed first, so it is
// fully constructed before the screen base, and the build runs in the constructor body, when both
// bases exist and `this` can serve as the host for the controls.
class Screen : public QWidget, public entry::screen::ReceiptEntryScreen {
public:
    explicit Screen(EntryScreenProfile profile) : ReceiptEntryScreen(std::move(profile)) { BuildEntryScreen(this); }
};

// Sets the site code and leaves the other fields at their defaults; the OR profile is the one that
// takes a site.
session::Site DemoSite() {
    session::Site s;
    s.SiteCode = QStringLiteral("DEMO");
    return s;
}

}  // namespace

TEST(ReceiptEntryScreen, EachProfileBuildsItsOwnGroups) {
    // The rows below fill this struct by position, so a flag added or moved here must be moved in
    // all three rows too. The first nine flags tell whether a group is built, the last three what
    // state a control is in.
    struct Case {
        const char* name;
        EntryScreenProfile profile;
        bool series, batch, tr, wtax, qty, bank, perItem, keys, principal;
        bool accountCodeEnabled, accountCodeShown, numberLocked;
        const char* numberCaption;
        const char* itemCaption;
    };
    // Read the PR row as: no series, batch yes, then six groups absent, principal yes; account
    // code disabled but shown, number locked. The manual row has the account code the other way
    // round, enabled but hidden, which is why the two are separate flags.
    const Case cases[] = {
        {"OR", entry::OrScreenProfile(DemoSite()), true, true, true, true, true, true, true, true, true, true,
         true, false, "OR Number", "Item Code/Qty"},
        {"PR", entry::TemporaryScreenProfile(), false, true, false, false, false, false, false, false, true,
         false, true, true, "PR Number", "Item Code"},
        {"manual", entry::ManualScreenProfile(), false, false, true, true, false, false, false, false, false, true,
         false, true, "Manual OR #", "Item Code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s(c.profile);
        EXPECT_EQ(s.windowTitle(), c.profile.title);
        // The left side is true once all the pointers of the group are set, and it is compared
        // with the flag, so one line serves profiles with the group and without it.
        EXPECT_EQ(s.fraNV != nullptr && s.optVat && s.optNonVat && s.optQuenbar, c.series);
        EXPECT_EQ(s.optBatch1 != nullptr && s.optBatch2, c.batch);
        EXPECT_EQ(s.txtSearch != nullptr && s.grdTR && s.txtTRAmount, c.tr);
        EXPECT_EQ(s.txtWTax != nullptr, c.wtax);
        EXPECT_EQ(s.txtQty != nullptr, c.qty);
        EXPECT_EQ(s.cboBank != nullptr && s.lblBank, c.bank);
        EXPECT_EQ(s.txtPerItemDiscount != nullptr, c.perItem);
        EXPECT_EQ(s.XPButton1 != nullptr && s.lblF9, c.keys);
        EXPECT_EQ(s.txtPrincipalOR != nullptr && s.txtRemitDate, c.principal);
        // From here the account code, its button, the number box and its label are used without a
        // null check: each of the three profiles must build them, even where it hides or disables
        // them.
        EXPECT_EQ(s.txtAccountCode->isEnabled(), c.accountCodeEnabled);
        EXPECT_EQ(s.cmdAccountCode->isEnabled(), c.accountCodeEnabled);
        // The window is not shown in this test, so isVisible() would be false for each control.
        // isVisibleTo asks whether the control would appear if the window were shown.
        EXPECT_EQ(s.txtAccountCode->isVisibleTo(&s), c.accountCodeShown);
        EXPECT_EQ(s.txtRefNum->isReadOnly(), c.numberLocked);
        // ClickFocus leaves a box reachable by mouse, to select and copy its text, while Tab
        // passes it by. The comparison also requires an unlocked number box to have some other
        // policy.
        EXPECT_EQ(s.txtRefNum->focusPolicy() == Qt::ClickFocus, c.numberLocked);
        EXPECT_EQ(s.lblORNum->text(), QLatin1String(c.numberCaption));
        // The caption's label is found by its buddy, the item code box. The flag stays false if no
        // label has that buddy, so a lost buddy fails the test as a wrong caption does.
        bool itemCaption = false;
        for (QLabel* l : s.findChildren<QLabel*>())
            if (l->buddy() == s.txtItemCode) itemCaption = l->text() == QLatin1String(c.itemCaption);
        EXPECT_TRUE(itemCaption);
        // The controls every screen has.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 s.cboPaymentCode, s.txtIDNum, s.txtAccountNum, s.txtPatientName, s.txtChargeSlip, s.txtTransCode,
                 s.txtParticulars, s.txtItemCode, s.txtGrossAmount, s.txtTotalDiscount, s.txtNetAmount,
                 s.fraDiscounts, s.cboClass, s.txtPercent, s.cmdNext, s.grdSlips, s.grdPentry, s.cmdEdit, s.cmdRemove,
                 s.txtTotalAmount, s.txtCashAmount, s.txtCashTendered, s.txtChange, s.txtCheckAmount,
                 s.txtCardAmount, s.cboCard, s.txtTotalPayment, s.cmdSave, s.cmdReset, s.sbarMessage})
            ASSERT_NE(w, nullptr);
        // This expectation comes from the profile's own flag, not from the table.
        EXPECT_EQ(s.optNone != nullptr, c.profile.discountOptions);
    }
}

TEST(ReceiptEntryScreen, ThePrProfileLocksItsShownBoxesAndKeepsItsTabOrder) {
    Screen s(entry::TemporaryScreenProfile());
    for (QLineEdit* b : {s.txtAccountName, s.txtCreditLimit, s.txtTotalHospbill, s.txtChange, s.txtTotalPayment}) {
        EXPECT_TRUE(b->isReadOnly()) << b->objectName().toStdString();
        EXPECT_EQ(b->focusPolicy(), Qt::ClickFocus) << b->objectName().toStdString();
    }
    // The PR builds these two boxes but disables them, unlike the read-only ones above, which can
    // still take the focus by a click.
    EXPECT_FALSE(s.txtPrincipalOR->isEnabled());
    EXPECT_FALSE(s.txtRemitDate->isEnabled());
    // From Next the cashier tabs to the cash, then Save and Reset, then the check and card; the
    // line's account code comes after the line buttons, not straight after the card amount.
    const std::pair<QWidget*, QWidget*> links[] = {
        {s.cboPaymentCode, s.txtIDNum}, {s.txtGrossAmount, s.cboClass}, {s.cmdNext, s.txtCashAmount},
        {s.txtCashTendered, s.cmdSave}, {s.cmdReset, s.txtDraweeBank}, {s.txtCardAmount, s.cmdEdit},
        {s.cmdEdit, s.cmdRemove}, {s.cmdRemove, s.txtAccountCode}};
    // nextInFocusChain gives the neighbour in the chain whether or not it can take the focus. The
    // PR's account code is disabled, for example, yet it must still follow Remove here, though a
    // Tab press would pass over it.
    for (const auto& [from, to] : links)
        EXPECT_EQ(from->nextInFocusChain(), to) << from->objectName().toStdString();

    // The OR profile's boxes stay open to typing, but for Change, which is worked out.
    Screen o(entry::OrScreenProfile(DemoSite()));
    EXPECT_TRUE(o.txtChange->isReadOnly());
    EXPECT_FALSE(o.txtCashTendered->isReadOnly());
    EXPECT_TRUE(o.txtPrincipalOR->isEnabled());
    EXPECT_EQ(o.cmdNext->nextInFocusChain(), o.txtTotalAmount);
}

// Each access key of a window belongs to one control: a letter two controls share only moves
// the focus between them (Alt+S went from "Senior Citizen" to Save and back, saving nothing).
// Save and Next keep S and N; the discount options take E ("Senior Citizen") and O ("None").
TEST(ReceiptEntryScreen, EachAccessKeyBelongsToOneControl) {
    // Finds the access key in a caption, in upper case, or a null QChar without one. A doubled
    // ampersand stands for a printed one, so both are skipped: "A && &b" passes the pair and gives
    // B. The bound i + 1 < size keeps the look ahead inside the text, so an empty caption or a
    // trailing ampersand gives null.
    const auto keyOf = [](const QString& caption) {
        for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
            if (caption[i] != QLatin1Char('&')) continue;
            if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1].toUpper();
            ++i;
        }
        return QChar();
    };
    const std::pair<const char*, EntryScreenProfile> profiles[] = {
        {"OR", entry::OrScreenProfile(DemoSite())},
        {"PR", entry::TemporaryScreenProfile()},
        {"manual", entry::ManualScreenProfile()}};
    for (const auto& [name, profile] : profiles) {
        SCOPED_TRACE(name);
        Screen s(profile);
        std::map<QChar, QStringList> owners;
        // Hidden controls are left out, since their keys do not compete. A label's key is counted
        // for its buddy, the control that gets the focus when the key is pressed.
        for (QAbstractButton* b : s.findChildren<QAbstractButton*>())
            if (b->isVisibleTo(&s) && !keyOf(b->text()).isNull()) owners[keyOf(b->text())] << b->objectName();
        for (QLabel* l : s.findChildren<QLabel*>())
            if (l->buddy() && l->isVisibleTo(&s) && !keyOf(l->text()).isNull())
                owners[keyOf(l->text())] << l->buddy()->objectName();
        // This loop has to come before the lookups by letter below: operator[] on the map adds an
        // empty list for a letter nobody owns, and such an entry would fail the size check here.
        for (const auto& [key, controls] : owners)
            EXPECT_EQ(controls.size(), 1) << QString(key).toStdString() << ": " << controls.join(' ').toStdString();
        EXPECT_EQ(owners[QLatin1Char('S')], QStringList{"cmdSave"});
        EXPECT_EQ(owners[QLatin1Char('N')], QStringList{"cmdNext"});
        if (s.optNone) {
            EXPECT_EQ(owners[QLatin1Char('O')], QStringList{"optNone"});
            EXPECT_EQ(owners[QLatin1Char('E')], QStringList{"optSenior"});
        }
    }
}

TEST(ReceiptEntryScreen, TheManualProfileShowsItsValuesOnlyAndTabsFromNextToTheCash) {
    Screen s(entry::ManualScreenProfile());
    for (QLineEdit* b : {s.txtAccountName, s.txtCreditLimit, s.txtTotalHospbill, s.txtChange, s.txtTRAmount}) {
        EXPECT_TRUE(b->isReadOnly()) << b->objectName().toStdString();
        EXPECT_EQ(b->focusPolicy(), Qt::ClickFocus) << b->objectName().toStdString();
    }
    // A braced list in a range-for needs one element type, hence the casts to QWidget*.
    for (QWidget* w : {static_cast<QWidget*>(s.txtAccountNum), static_cast<QWidget*>(s.txtTotalAmount),
                       static_cast<QWidget*>(s.txtTotalPayment)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Withholding tax, Next, the cash, Save and Reset, the temporary receipts, the check and card.
    const std::pair<QWidget*, QWidget*> links[] = {
        {s.cboPaymentCode, s.txtIDNum}, {s.txtTotalDiscount, s.txtWTax}, {s.txtWTax, s.cmdNext},
        {s.cmdNext, s.txtCashAmount}, {s.txtCashTendered, s.cmdSave}, {s.cmdReset, s.txtSearch},
        {s.txtSearch, s.grdTR}, {s.txtDraweeBank, s.txtCheckNum}, {s.txtCardAmount, s.cmdEdit}};
    for (const auto& [from, to] : links)
        EXPECT_EQ(from->nextInFocusChain(), to) << from->objectName().toStdString();
    // The manual's code set-ups: company payment opens the withholding box, lump sum closes it.
    s.ApplyCodeSetup(s.Profile().paymentCodeSetup(QStringLiteral("COMPANY PAYMENT")));
    EXPECT_TRUE(s.txtWTax->isEnabled());
    EXPECT_EQ(s.lblChargeSlip->text(), "Admission No.");
    // Applied to the same screen straight after the company payment, so the withholding box just
    // seen open has to be closed again by this set-up.
    s.ApplyCodeSetup(s.Profile().paymentCodeSetup(QStringLiteral("LUMP SUM (COMPANY)")));
    EXPECT_FALSE(s.txtWTax->isEnabled());
    EXPECT_FALSE(s.txtPatientName->isEnabled());
    EXPECT_EQ(s.txtParticulars->text(), "VARIOUS PATIENTS");
    EXPECT_EQ(s.Profile().paymentCodeEntries().size(), 7);
}

TEST(ReceiptEntryScreen, CodeSetUpsReachTheFieldsTheScreenHasAndPassOverTheOthers) {
    Screen pr(entry::TemporaryScreenProfile());
    Screen orScreen(entry::OrScreenProfile(DemoSite()));
    // Both screens start on tab 0 so that the index read afterwards shows whether the set-up moved
    // it: the PR stays at 0, the OR goes to 1.
    pr.SSTab1->setCurrentIndex(0);
    orScreen.SSTab1->setCurrentIndex(0);
    // Cash: the OR opens the account number and goes to the Detail tab; the PR does neither.
    pr.ApplyCodeSetup(pr.Profile().paymentCodeSetup(QStringLiteral("CASH TRANS")));
    orScreen.ApplyCodeSetup(orScreen.Profile().paymentCodeSetup(QStringLiteral("CASH TRANS")));
    EXPECT_EQ(pr.txtIDNum->text(), "CASH");
    EXPECT_FALSE(pr.txtAccountNum->isEnabled());
    EXPECT_EQ(pr.SSTab1->currentIndex(), 0);
    EXPECT_TRUE(orScreen.txtAccountNum->isEnabled());
    EXPECT_EQ(orScreen.lblAccountNum->text(), "Hosp.No.");
    EXPECT_EQ(orScreen.SSTab1->currentIndex(), 1);
    EXPECT_FALSE(orScreen.txtWTax->isEnabled());
    // The PR screen has no withholding or quantity box: the code's steps for them are passed over.
    EXPECT_EQ(pr.FieldOf(CodeField::WTax), nullptr);
    // FieldOf answers null for a field the screen lacks, so its result has to be tested before
    // use.
    EXPECT_EQ(pr.FieldOf(CodeField::Qty), nullptr);
    // Lump sum on the PR closes the payor and Next.
    pr.ApplyCodeSetup(pr.Profile().paymentCodeSetup(QStringLiteral("LUMP SUM (COMPANY)")));
    EXPECT_FALSE(pr.txtPatientName->isEnabled());
    EXPECT_FALSE(pr.cmdNext->isEnabled());
    // The two column maps come with the profile.
    EXPECT_EQ(pr.Profile().paymentColumns().size(), std::size_t(entry::kTemporaryPaymentColumns));
    EXPECT_EQ(orScreen.Profile().paymentColumns().size(), std::size_t(entry::kOrPaymentColumns));
    EXPECT_EQ(entry::ManualScreenProfile().paymentColumns().size(), std::size_t(entry::kManualPaymentColumns));
}

TEST(ReceiptEntryScreen, LineGridColumnsWidenToTheirTextAndNeverNarrow) {
    QWidget host;
    QTableView* grid = entry::screen::LineGrid(&host, "grid");
    QStandardItemModel model(1, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("Reference"), QStringLiteral("Hidden"), QStringLiteral("%")});
    grid->setModel(&model);
    // Widths are given in twips, 1440 to the inch: 300 is about 0.21 inch, too narrow for
    // "Reference", while 1000 is about 0.69 inch, ample for "%". The width 0 hides column 1.
    entry::screen::SetColumnWidth(grid, 0, 300);
    entry::screen::SetColumnWidth(grid, 1, 0);
    entry::screen::SetColumnWidth(grid, 2, 1000);
    // Called once, while the model has no items. The later setItem and appendRow calls must widen
    // the columns without another call, so the effect has to follow the model's changes.
    entry::screen::WidenColumnsToText(grid);
    const int captionWidth = grid->columnWidth(0);
    EXPECT_GE(captionWidth, grid->horizontalHeader()->sectionSizeHint(0));  // the caption is not cut
    EXPECT_EQ(grid->columnWidth(2), ui::TwipsToPixels(1000));               // never narrowed

    model.setItem(0, 0, new QStandardItem(QStringLiteral("AS0000012 LIPID PROFILE AND CHEST PA")));
    // QTableView declares sizeHintForColumn protected, while QAbstractItemView has it public, so
    // the call goes through the base class.
    EXPECT_GE(grid->columnWidth(0), static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(0));
    EXPECT_GT(grid->columnWidth(0), captionWidth);
    // A new row is another kind of model change than the replaced item above. Its second text is
    // long to show that widening does not bring the hidden column back, and its "5" fits, so
    // column 2 keeps its width.
    model.appendRow({new QStandardItem(QStringLiteral("CS0000052 A STILL LONGER DESCRIPTION OF THE SLIP")),
                     new QStandardItem(QStringLiteral("a text much wider than the hidden column")),
                     new QStandardItem(QStringLiteral("5"))});
    EXPECT_GE(grid->columnWidth(0), static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(0));
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_EQ(grid->columnWidth(2), ui::TwipsToPixels(1000));
    const int wide = grid->columnWidth(0);
    model.setItem(0, 0, new QStandardItem(QStringLiteral("AS1")));
    EXPECT_EQ(grid->columnWidth(0), wide);  // a shorter text leaves the width
}

// The payor box of each window takes the 50 characters a receipt prints and no more: typed on
// past them, the keys beyond are not taken; 5,000 characters pasted over its text leave the
// first 50.
TEST(ReceiptEntryScreen, ThePayorBoxTakesTheFiftyCharactersAReceiptPrints) {
    const QString fifty = QStringLiteral("MAGSAYSAY-WOLFGANG, MAXIMILIAN WENCESLAO DEL MUNDO");
    // The expected results below rest on this length, so the test stops here if the name is edited
    // to another size.
    ASSERT_EQ(fifty.size(), 50);
    const std::pair<const char*, EntryScreenProfile> profiles[] = {
        {"OR", entry::OrScreenProfile(DemoSite())},
        {"PR", entry::TemporaryScreenProfile()},
        {"manual", entry::ManualScreenProfile()},
    };
    for (const auto& [name, profile] : profiles) {
        SCOPED_TRACE(name);
        Screen s(profile);
        s.resize(1100, 700);
        ASSERT_TRUE(support::ShowActive(s));
        s.txtPatientName->setFocus();
        // The keys wait until the payor box has the focus, otherwise they could land elsewhere.
        // Fifty characters plus " JR." make 54, of which the last four must be refused. An empty
        // string from Play means nothing went wrong.
        support::XKeys typed;
        typed.until("the payor box", [] { return support::XKeys::FocusName() == QLatin1String("txtPatientName"); })
            .type(fifty + QStringLiteral(" JR."));
        EXPECT_EQ(typed.Play(), QString());
        EXPECT_EQ(s.txtPatientName->text(), fifty);

        QGuiApplication::clipboard()->setText(QString(5000, u'W'));
        support::XKeys pasted;
        // Selecting all first matters: the box already holds its 50 characters, and the paste has
        // to replace them to have room.
        pasted.key(QStringLiteral("ctrl+a")).key(QStringLiteral("ctrl+v"));
        EXPECT_EQ(pasted.Play(), QString());
        EXPECT_EQ(s.txtPatientName->text(), QString(50, u'W'));

        // A name the window fills in from file stays whole.
        const QString fromFile = QStringLiteral("PHILIPPINE ASSOCIATION OF RETIRED PERSONS MUTUAL BENEFIT FUND");
        // This name has 61 characters. QLineEdit's own maxLength would cut text set by setText as
        // well, so the limit of 50 has to act on typed and pasted input alone.
        s.txtPatientName->setText(fromFile);
        EXPECT_EQ(s.txtPatientName->text(), fromFile);
    }
}
