#pragma once

// Which menu items and toolbar buttons of the main window are visible and enabled. Starts
// from the opening states of MenuTree and applies, in the start-up's order: the collector
// commands of a user with the right "S", the first two site and flag rules (before the
// shift-start dialog), the menu rights of the cashier's rights row, then the other site and
// flag rules. The window only copies the result onto its actions.

#include "session/Site.h"

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace db { class Connection; }

class MenuRules {
public:
    struct State {
        bool visible = true;
        bool enabled = true;
        bool operator==(const State&) const = default;
    };

    // The site and flags the rules read.
    using Site = session::Site;

    // One guarded command: the rights column, the menu item it enables, the toolbar button it
    // enables (0 when none) and a further menu item it enables (nullptr when none).
    struct RightColumn {
        const char* column;
        const char* menuItem;
        int button;
        const char* alsoItem = nullptr;
    };
    // The ten columns, in the order of the rights row.
    static const std::vector<RightColumn>& RightColumns();

    // Column name -> granted, for the ten columns.
    using RightsRow = std::map<QString, bool>;
    // Reads the rights row of the user and form type (the first row), or nothing when the
    // user has none. The user ID and form type are quoted. A null column reads as not granted.
    static std::optional<RightsRow> ReadRightsRow(const db::Connection& connection,
                                                  const QString& userId, const QString& formType);

    // The states the window opens with.
    MenuRules();

    // "S" among the user's rights shows "Log In as Different Collector" and "Update Head
    // Cashier"; otherwise both are hidden.
    void ApplyCollectorCommands(bool hasRightS);
    // The first two site and flag rules (refunds to doctors, debit-card inquiry).
    void ApplyFirstSiteRules(const Site& site);
    // The menu rights: each guarded item and button enabled by its column; no row disables
    // them all.
    void ApplyRights(const std::optional<RightsRow>& row);
    // The other site and flag rules, in their order.
    void ApplyOtherSiteRules(const Site& site);

    // States by item name (every item of MenuTree), by button number (1 to 13) and by
    // button and drop-down entry (6.1, 6.2, 9.1).
    State Item(const QString& name) const;
    State Button(int number) const;
    State DropDown(int button, int entry) const;

    const std::map<QString, State>& Items() const { return items_; }
    const std::map<int, State>& Buttons() const { return buttons_; }
    const std::map<std::pair<int, int>, State>& DropDowns() const { return dropDowns_; }

private:
    void Show(const QString& name, bool visible);
    void Enable(const QString& name, bool enabled);

    std::map<QString, State> items_;
    std::map<int, State> buttons_;
    std::map<std::pair<int, int>, State> dropDowns_;
};
