// The site and flag rules and the menu rights as plain data: for a handful of hospitals,
// exactly which menu items, toolbar buttons and drop-down entries differ from the window's
// opening states; for a rights row, exactly which guarded commands are enabled.

#include "shell/MenuRules.h"
#include "shell/MenuTree.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

namespace {

using Site = MenuRules::Site;

// Hidden everywhere but at "NEDUL", "YUT" and "BAWOLEKS".
const QStringList kNedulOnly = {
    "mnuSep12", "mnuPettyCashEntry", "mnuListofReceipts", "mnuReportsDeposits", "mnuOtherPaymentsReport", "mnuSep1",
    "mnuDailyCashRegister", "mnuCashRegisterSummary", "mnuDailyOPDCashCollection", "mnuCashAssessmentReport",
    "mnuPettyCashReport", "mnuSep2", "mnuScheduleofDiscounts", "mnuSummaryOfDiscounts", "mnuSep3",
    "mnuDoctorsUtilizationReport"};
const QStringList kYutOnly = {"mnuPerDept", "mnuMonthlyCollection", "mnuPharmaDiscount", "mnuSep11"};
const QStringList kBawoleksOnly = {"mnuDeptDiscount"};

QStringList Minus(QStringList list, const QStringList& remove) {
    for (const QString& r : remove) list.removeAll(r);
    return list;
}

// At a site no rule names, with every flag off.
const QStringList kPlainHidden = QStringList{"mnuRefundtoDoctors", "mnuDebitCardInquiry", "mnuSep", "mnuLoyaltyCompany",
                                             "mnuAdvanceDeposit"}
                                 + kNedulOnly + kYutOnly + kBawoleksOnly;

struct SiteCase {
    const char* label;
    Site site;
    QStringList hidden;  // shown when the window opens, hidden by the rules
    QStringList shown;   // hidden when the window opens, shown by the rules
    std::set<int> buttons;  // the toolbar buttons left visible
    bool individualAdjustment;  // drop-down entry 2 of button 6 visible
};

Site MakeSite(const char* code, bool debit = false, bool sepVat = false, bool loyalty = false,
              bool defaultProcess = false, bool quenbar = false) {
    Site s;
    s.SiteCode = QString::fromLatin1(code);
    s.IsAllowDebitCard = debit;
    s.isSepORVAT = sepVat;
    s.isLoyaltyCard = loyalty;
    s.isAllowedDefaultProcess = defaultProcess;
    s.isQuenbarOR = quenbar;
    return s;
}

const std::set<int> kOffered = {1, 2, 4, 6, 8, 9};
const std::set<int> kOfferedWithCard = {1, 2, 4, 6, 8, 9, 13};

std::vector<SiteCase> SiteCases() {
    return {
        {"plain site, no flags", MakeSite("DEMO"), kPlainHidden, {"mnuDailyORRange"}, kOffered, true},
        {"site codes are exact texts", MakeSite("nedul"), kPlainHidden, {"mnuDailyORRange"}, kOffered, true},
        {"NEDUL with separate VAT series, loyalty and debit cards", MakeSite("NEDUL", true, true, true),
         QStringList{"mnuAdvanceDeposit"} + kYutOnly + kBawoleksOnly,
         {"mnuDailyCollectionRangeOR", "mnuDailyCollectionVat", "mnuDailyCollectionNonVat"}, kOfferedWithCard, true},
        {"WENTAF with loyalty cards", MakeSite("WENTAF", false, false, true),
         Minus(kPlainHidden, {"mnuRefundtoDoctors", "mnuSep", "mnuLoyaltyCompany"}), {"mnuDailyORRange"},
         kOfferedWithCard, true},
        {"GARPU with debit cards", MakeSite("GARPU", true),
         Minus(kPlainHidden, {"mnuRefundtoDoctors", "mnuDebitCardInquiry"}), {"mnuDailyORRange"}, kOffered, true},
        // The individual adjustment's menu item goes with its toolbar entry.
        {"SUNE", MakeSite("SUNE"), kPlainHidden + QStringList{"mnuIndividualAdjustment"}, {"mnuDailyORRange"}, kOffered,
         false},
        {"RAVIN", MakeSite("RAVIN"), kPlainHidden + QStringList{"mnuIndividualAdjustment"}, {"mnuDailyORRange"},
         kOffered, false},
        {"VAP", MakeSite("VAP"), kPlainHidden + QStringList{"mnuIndividualAdjustment"}, {"mnuDailyORRange"}, kOffered,
         false},
        {"default process allowed", MakeSite("DEMO", false, false, false, true),
         kPlainHidden + QStringList{"mnuIndividualAdjustment"}, {"mnuDailyORRange"}, kOffered, false},
        {"KAPO with the Quenbar series", MakeSite("KAPO", false, false, false, false, true), kPlainHidden,
         {"mnuDailyORRange", "mnuPharmacyCash", "mnuReportsDailyCollection", "mnuQuenbar"}, kOffered, true},
        {"SOLVIT", MakeSite("SOLVIT"), kPlainHidden, {"mnuDailyORRange", "mnuORDetailed", "mnuListofTrans"}, kOffered,
         true},
        {"QOJ", MakeSite("QOJ"), Minus(kPlainHidden, {"mnuAdvanceDeposit"}), {"mnuDailyORRange"}, kOffered, true},
        {"YUT", MakeSite("YUT"), Minus(kPlainHidden, kYutOnly), {"mnuDailyORRange"}, kOffered, true},
        {"BAWOLEKS", MakeSite("BAWOLEKS"), Minus(kPlainHidden, kBawoleksOnly), {"mnuDailyORRange"}, kOffered, true},
    };
}

TEST(MenuRulesTest, SiteAndFlagRulesChangeExactlyTheItemsTheyName) {
    const MenuRules design;
    for (const SiteCase& c : SiteCases()) {
        SCOPED_TRACE(c.label);
        MenuRules rules;
        rules.ApplyFirstSiteRules(c.site);
        rules.ApplyOtherSiteRules(c.site);

        QStringList hidden, shown;
        for (const auto& [name, state] : rules.Items()) {
            const MenuRules::State before = design.Item(name);
            EXPECT_EQ(state.enabled, before.enabled) << name.toStdString();
            if (before.visible && !state.visible) hidden << name;
            if (!before.visible && state.visible) shown << name;
        }
        QStringList expectedHidden = c.hidden, expectedShown = c.shown;
        expectedHidden.sort();
        expectedShown.sort();
        hidden.sort();
        shown.sort();
        EXPECT_EQ(hidden, expectedHidden);
        EXPECT_EQ(shown, expectedShown);

        std::set<int> visibleButtons;
        for (const auto& [number, state] : rules.Buttons()) {
            EXPECT_TRUE(state.enabled);
            if (state.visible) visibleButtons.insert(number);
        }
        EXPECT_EQ(visibleButtons, c.buttons);
        EXPECT_TRUE(rules.DropDown(6, 1).visible);
        EXPECT_EQ(rules.DropDown(6, 2).visible, c.individualAdjustment);
        EXPECT_EQ(rules.Item("mnuIndividualAdjustment").visible, c.individualAdjustment);
        EXPECT_TRUE(rules.DropDown(9, 1).visible);
    }
}

TEST(MenuRulesTest, TheWindowOpensWithTheDesignStates) {
    const MenuRules rules;
    const std::vector<std::pair<const char*, MenuRules::State>> states = {
        {"mnuFileClose", {false, true}},     {"mnuCollector", {false, true}},   {"mnuHeadCashier", {true, true}},
        {"mnuRemit", {false, false}},        {"mnuMultiDiagnostic", {false, false}},
        {"mnuTRPosting", {false, false}},    {"mnuDailyORRange", {false, true}}, {"mnuAccounting", {false, true}},
        {"mnuDataEntry", {true, true}},      {"mnuReports", {true, true}},      {"mnuCalculator", {true, true}},
    };
    for (const auto& [name, state] : states) EXPECT_EQ(rules.Item(QLatin1String(name)), state) << name;
    std::set<int> offered;
    for (const auto& [number, state] : rules.Buttons())
        if (state.visible) offered.insert(number);
    EXPECT_EQ(offered, kOfferedWithCard);
    EXPECT_EQ(rules.Buttons().size(), 13u);
}

TEST(MenuRulesTest, TheCollectorCommandsFollowTheRightS) {
    MenuRules rules;
    rules.ApplyCollectorCommands(true);
    EXPECT_TRUE(rules.Item("mnuCollector").visible);
    EXPECT_TRUE(rules.Item("mnuHeadCashier").visible);
    rules.ApplyCollectorCommands(false);
    EXPECT_FALSE(rules.Item("mnuCollector").visible);
    EXPECT_FALSE(rules.Item("mnuHeadCashier").visible);
}

// The guarded items and buttons, as the rights set them.
struct Guarded {
    std::set<QString> items;
    std::set<int> buttons;
};

Guarded EnabledGuarded(const MenuRules& rules) {
    Guarded g;
    for (const MenuRules::RightColumn& right : MenuRules::RightColumns()) {
        if (rules.Item(QLatin1String(right.menuItem)).enabled) g.items.insert(QLatin1String(right.menuItem));
        if (right.alsoItem && rules.Item(QLatin1String(right.alsoItem)).enabled)
            g.items.insert(QLatin1String(right.alsoItem));
        if (right.button && rules.Button(right.button).enabled) g.buttons.insert(right.button);
    }
    return g;
}

TEST(MenuRulesTest, EachRightsColumnEnablesItsOwnCommandsOnly) {
    const MenuRules design;
    // The cancellation's right enables the individual adjustment's item too.
    const std::vector<std::tuple<const char*, std::set<QString>, int>> expected = {
        {"Reports", {"mnuReports"}, 0},
        {"BuildFile", {"mnuHeadCashier"}, 0},
        {"ClearanceSlip", {"mnuClearanceSlip"}, 9},
        {"ORCancellation", {"mnuCancel", "mnuIndividualAdjustment"}, 6},
        {"Refund", {"mnuOverDepositRefund"}, 0},
        {"ComputerizedOR", {"mnuDataEntry"}, 1},
        {"ManualOR", {"mnuManualEntry"}, 4},
        {"TemporaryOR", {"mnuTemporaryReceipt"}, 2},
        {"CreditMemo", {"mnuMainCM"}, 0},
        {"UpdateReceipt", {"mnuAdjust"}, 0},
    };
    ASSERT_EQ(MenuRules::RightColumns().size(), expected.size());
    for (const auto& [column, items, button] : expected) {
        SCOPED_TRACE(column);
        MenuRules::RightsRow row;
        for (const MenuRules::RightColumn& right : MenuRules::RightColumns())
            row[QLatin1String(right.column)] = QLatin1String(right.column) == QLatin1String(column);
        MenuRules rules;
        rules.ApplyRights(row);
        const Guarded g = EnabledGuarded(rules);
        EXPECT_EQ(g.items, items);
        EXPECT_EQ(g.buttons, button ? std::set<int>{button} : std::set<int>{});
        // Nothing outside the ten commands changes.
        for (const auto& [name, state] : rules.Items()) {
            bool guarded = false;
            for (const MenuRules::RightColumn& right : MenuRules::RightColumns())
                guarded = guarded || name == QLatin1String(right.menuItem) ||
                          (right.alsoItem && name == QLatin1String(right.alsoItem));
            if (!guarded) {
                EXPECT_EQ(state, design.Item(name)) << name.toStdString();
            }
        }
        for (int b : {3, 5, 7, 8, 10, 11, 12, 13}) EXPECT_EQ(rules.Button(b), design.Button(b)) << b;
    }
}

TEST(MenuRulesTest, NoRightsRowDisablesAllTenAndARowEnablesThemAgain) {
    MenuRules rules;
    rules.ApplyRights(std::nullopt);
    EXPECT_TRUE(EnabledGuarded(rules).items.empty());
    EXPECT_TRUE(EnabledGuarded(rules).buttons.empty());
    MenuRules::RightsRow all;
    for (const MenuRules::RightColumn& right : MenuRules::RightColumns()) all[QLatin1String(right.column)] = true;
    rules.ApplyRights(all);
    EXPECT_EQ(EnabledGuarded(rules).items.size(), 11u);
    EXPECT_EQ(EnabledGuarded(rules).buttons, (std::set<int>{1, 2, 4, 6, 9}));
}

// The individual adjustment sits beside the receipt cancellation in the File menu, and its
// access key is one that no other item of that menu carries, shown or hidden.
TEST(MenuRulesTest, TheIndividualAdjustmentFollowsTheCancellationWithAKeyOfItsOwn) {
    const std::vector<MenuItemDef>& items = MenuTree::Items();
    std::size_t at = 0;
    while (at < items.size() && QLatin1String(items[at].name) != QLatin1String("mnuIndividualAdjustment")) ++at;
    ASSERT_LT(at, items.size());
    ASSERT_GT(at, 0u);
    EXPECT_STREQ(items[at - 1].name, "mnuCancel");
    EXPECT_STREQ(items[at].caption, "&Individual Adjustment");
    EXPECT_EQ(items[at].depth, 1);
    EXPECT_FALSE(items[at].hidden);
    EXPECT_FALSE(items[at].disabled);
    // The File menu's items: from the menu's own entry to the next entry of the menu bar.
    std::size_t file = at;
    while (items[file].depth > 0) --file;
    EXPECT_STREQ(items[file].name, "mnuFile");
    const auto accessKey = [](const char* caption) {
        const QString text = QString::fromUtf8(caption);
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        return amp >= 0 && amp + 1 < text.size() ? text.at(amp + 1).toUpper() : QChar();
    };
    EXPECT_EQ(accessKey(items[at].caption), QChar(u'I'));
    for (std::size_t i = file + 1; i < items.size() && items[i].depth > 0; ++i) {
        if (i == at || items[i].depth != 1) continue;
        EXPECT_NE(accessKey(items[i].caption), QChar(u'I')) << items[i].name;
    }
}

// In the File and Payment Entry menus and their submenus, every item a cashier can be shown
// (the tree's shown items, and "Log In as Different Collector", which the supervisor's rights
// show) has an access key, and no two items of one menu share theirs: a letter pressed in the
// open menu runs its item. The Part's own keys stay (Close Date's C is hidden for good).
TEST(MenuRulesTest, TheFileAndPaymentEntryItemsEachHaveAKeyOfTheirOwn) {
    const auto accessKey = [](const char* caption) {
        const QString text = QString::fromUtf8(caption);
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        return amp >= 0 && amp + 1 < text.size() ? text.at(amp + 1).toUpper() : QChar();
    };
    std::map<QString, std::map<QChar, QString>> keys;  // menu: key, item
    std::vector<QString> parents;                        // the menu of each depth, by the item above
    int checked = 0;
    QString top;
    for (const MenuItemDef& item : MenuTree::Items()) {
        parents.resize(std::size_t(item.depth));
        if (item.depth == 0) top = QLatin1String(item.name);
        const QString name = QLatin1String(item.name);
        parents.push_back(name);
        if (item.depth == 0 || (top != QLatin1String("mnuFile") && top != QLatin1String("mnuCash"))) continue;
        if (item.separator || (item.hidden && name != QLatin1String("mnuCollector"))) continue;
        const QString menu = parents.at(std::size_t(item.depth) - 1);
        const QChar key = accessKey(item.caption);
        ++checked;
        EXPECT_FALSE(key.isNull()) << item.name << " \"" << item.caption << "\" has no access key";
        if (key.isNull()) continue;
        const auto [at, fresh] = keys[menu].emplace(key, name);
        EXPECT_TRUE(fresh) << item.name << " shares " << QString(key).toStdString() << " with " << at->second.toStdString()
                           << " in " << menu.toStdString();
    }
    // The File menu's 19 items a cashier can see, its two print submenus' 2 and 3, the credit
    // memo's 3 and Payment Entry's 6.
    EXPECT_EQ(checked, 19 + 2 + 3 + 3 + 6);
    EXPECT_EQ(keys[QStringLiteral("mnuFile")][QChar(u'C')], QStringLiteral("mnuCollector"));
    EXPECT_EQ(keys[QStringLiteral("mnuFile")][QChar(u'S')], QStringLiteral("mnuFileSettings"));
    EXPECT_EQ(keys[QStringLiteral("mnuFile")][QChar(u'X')], QStringLiteral("mnuFileExit"));
}

TEST(MenuRulesTest, TheMenuTreeNamesEachItemOnceAndNestsOneLevelAtATime) {
    std::set<QString> names;
    int previousDepth = -1;
    for (const MenuItemDef& item : MenuTree::Items()) {
        EXPECT_TRUE(names.insert(QLatin1String(item.name)).second) << item.name;
        EXPECT_LE(item.depth, previousDepth + 1) << item.name;
        previousDepth = item.depth;
    }
    // Every item the rules name is in the tree.
    MenuRules rules;
    const Site everything = MakeSite("X", true, true, true, true, true);
    EXPECT_NO_THROW(rules.ApplyFirstSiteRules(everything));
    EXPECT_NO_THROW(rules.ApplyOtherSiteRules(everything));
    EXPECT_NO_THROW(rules.ApplyRights(std::nullopt));
}

}  // namespace
