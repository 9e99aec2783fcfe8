/*
 * Works out, in memory, whether each menu item, toolbar button and drop-down entry is visible and
 * enabled. The constructor copies the opening flags of MenuTree into three maps, the Apply methods
 * change them from the user's rights and the site, and the lookups hand the result out.
 * ApplyRights touches only enabling, the other Apply methods only visibility. Later rules
 * overwrite earlier ones, so the order of the calls counts.
 */
#include "shell/MenuRules.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "shell/MenuTree.h"

#include <stdexcept>

const std::vector<MenuRules::RightColumn>& MenuRules::RightColumns() {
    static const std::vector<RightColumn> columns = {
        {"Reports", "mnuReports", 0},
        {"BuildFile", "mnuHeadCashier", 0},
        {"ClearanceSlip", "mnuClearanceSlip", 9},
        // The individual adjustment is a cancellation of single lines: the same right.
        {"ORCancellation", "mnuCancel", 6, "mnuIndividualAdjustment"},
        {"Refund", "mnuOverDepositRefund", 0},
        {"ComputerizedOR", "mnuDataEntry", 1},
        {"ManualOR", "mnuManualEntry", 4},
        {"TemporaryOR", "mnuTemporaryReceipt", 2},
        {"CreditMemo", "mnuMainCM", 0},
        {"UpdateReceipt", "mnuAdjust", 0},
    };
    return columns;
}

std::optional<MenuRules::RightsRow> MenuRules::ReadRightsRow(const db::Connection& connection,
                                                             const QString& userId,
                                                             const QString& formType) {
    db::Recordset rs;
    rs.Open(QStringLiteral("Select * From BILLING..tbFinancialUserSettings WHERE UserID = ")
                + db::Quote(userId) + QStringLiteral(" and FormType = ") + db::Quote(formType),
            connection);
    // No row gives an empty optional, which ApplyRights treats like a row with every column false.
    if (rs.Eof()) {
        rs.Close();
        return std::nullopt;
    }
    RightsRow row;
    for (const RightColumn& right : RightColumns()) {
        const QString column = QLatin1String(right.column);
        row[column] = !rs.IsNull(column) && rs.Bool(column);
    }
    rs.Close();
    return row;
}

MenuRules::MenuRules() {
    // The flags are inverted: mnuRemit, hidden and disabled in the tree, starts as visible false,
    // enabled false.
    for (const MenuItemDef& item : MenuTree::Items())
        items_[QLatin1String(item.name)] = State{!item.hidden, !item.disabled};
    for (const ToolbarButtonDef& button : MenuTree::Buttons()) {
        // The buttons not offered at opening start hidden; nothing shows them later.
        buttons_[button.number] = State{button.offered, true};
        for (const ToolbarDropDownDef& entry : button.dropDown)
            dropDowns_[{button.number, entry.entry}] = State{true, true};
    }
}

void MenuRules::Show(const QString& name, bool visible) {
    auto it = items_.find(name);
    // An unknown name throws instead of adding an entry, so a misspelt name in a rule shows up
    // when the rule runs.
    if (it == items_.end()) throw std::logic_error("no menu item " + name.toStdString());
    it->second.visible = visible;
}

void MenuRules::Enable(const QString& name, bool enabled) {
    auto it = items_.find(name);
    if (it == items_.end()) throw std::logic_error("no menu item " + name.toStdString());
    it->second.enabled = enabled;
}

void MenuRules::ApplyCollectorCommands(bool hasRightS) {
    Show(QStringLiteral("mnuCollector"), hasRightS);
    // mnuHeadCashier answers to two rules: this one decides whether it is seen, the BuildFile
    // column whether it is enabled.
    Show(QStringLiteral("mnuHeadCashier"), hasRightS);
}

void MenuRules::ApplyFirstSiteRules(const Site& site) {
    if (!site.AllowsDoctorRefunds())
        Show(QStringLiteral("mnuRefundtoDoctors"), false);
    if (!site.IsAllowDebitCard) Show(QStringLiteral("mnuDebitCardInquiry"), false);
}

void MenuRules::ApplyRights(const std::optional<RightsRow>& row) {
    for (const RightColumn& right : RightColumns()) {
        // Starts from refusal, so a missing row or column disables the command, even if an earlier
        // call had enabled it.
        bool granted = false;
        if (row) {
            auto it = row->find(QLatin1String(right.column));
            granted = it != row->end() && it->second;
        }
        Enable(QLatin1String(right.menuItem), granted);
        if (right.alsoItem) Enable(QLatin1String(right.alsoItem), granted);
        // Zero means no button. Other numbers must exist in MenuTree::Buttons, because indexing
        // the map would silently add an unknown one. A granted ORCancellation enables mnuCancel,
        // mnuIndividualAdjustment and button 6.
        if (right.button) buttons_[right.button].enabled = granted;
    }
}

void MenuRules::ApplyOtherSiteRules(const Site& site) {
    auto hide = [this](std::initializer_list<const char*> names) {
        for (const char* name : names) Show(QLatin1String(name), false);
    };
    auto show = [this](std::initializer_list<const char*> names) {
        for (const char* name : names) Show(QLatin1String(name), true);
    };

    // mnuRefundtoDoctors is shown here even if ApplyFirstSiteRules hid it, so swapping the two
    // calls would change the result for a site with isSepORVAT that does not allow doctor refunds.
    if (site.isSepORVAT)
        show({"mnuDailyCollectionRangeOR", "mnuDailyCollectionVat", "mnuDailyCollectionNonVat",
              "mnuRefundtoDoctors"});
    else
        show({"mnuDailyORRange"});

    if (!site.isLoyaltyCard) {
        hide({"mnuSep", "mnuLoyaltyCompany"});
        buttons_[13].visible = false;
    }

    // The pair {6, 2} is the second entry under button 6. The menu item for the same command is
    // hidden with it, whatever ApplyRights decided about enabling it.
    if (site.IsNewAssessmentMode()) {
        dropDowns_[{6, 2}].visible = false;
        hide({"mnuIndividualAdjustment"});
    }

    // The separators in this list go along with the groups they set apart.
    if (!site.Is("NEDUL"))
        hide({"mnuSep12", "mnuPettyCashEntry", "mnuListofReceipts", "mnuReportsDeposits",
              "mnuOtherPaymentsReport", "mnuSep1", "mnuDailyCashRegister", "mnuCashRegisterSummary",
              "mnuDailyOPDCashCollection", "mnuCashAssessmentReport", "mnuPettyCashReport", "mnuSep2",
              "mnuScheduleofDiscounts", "mnuSummaryOfDiscounts", "mnuSep3", "mnuDoctorsUtilizationReport"});

    if (site.Is("KAPO")) show({"mnuPharmacyCash", "mnuReportsDailyCollection"});

    if (site.Is("SOLVIT")) show({"mnuORDetailed", "mnuListofTrans"});

    if (!site.Is("QOJ")) hide({"mnuAdvanceDeposit"});

    if (!site.Is("YUT")) {
        hide({"mnuPerDept", "mnuMonthlyCollection", "mnuPharmaDiscount", "mnuSep11"});
        buttons_[11].visible = false;
    }

    if (!site.Is("BAWOLEKS")) hide({"mnuDeptDiscount"});

    if (site.isQuenbarOR) show({"mnuQuenbar"});
}

MenuRules::State MenuRules::Item(const QString& name) const {
    auto it = items_.find(name);
    if (it == items_.end()) throw std::logic_error("no menu item " + name.toStdString());
    return it->second;
}

MenuRules::State MenuRules::Button(int number) const {
    auto it = buttons_.find(number);
    if (it == buttons_.end()) throw std::logic_error("no toolbar button " + std::to_string(number));
    return it->second;
}

MenuRules::State MenuRules::DropDown(int button, int entry) const {
    // Only the pairs listed in MenuTree exist; button 1 has no entries, so {1, 1} throws.
    auto it = dropDowns_.find({button, entry});
    if (it == dropDowns_.end()) throw std::logic_error("no drop-down entry");
    return it->second;
}
