#pragma once

// The rights of the financial modules as the user-rights window shows and saves them: one
// page per module (cashier, billing, receivables) over one array of 47 check boxes, the
// column each box shows, each page's "Check All" range, and the texts of the employee
// search, the rights-row load and the save command with its 35 flag positions.

#include <QString>

#include <array>
#include <functional>
#include <vector>

class UserRightsLayout {
public:
    enum Page { Cashier = 0, Billing = 1, Vexa = 2 };
    static constexpr int kPageCount = 3;
    static constexpr int kBoxCount = 47;
    static constexpr int kFlagCount = 35;

    struct RightBox {
        int Box;
        const char* Caption;
        const char* Column;
    };

    // The page of a FormType ("CASHIER", "BILLING", "VEXA", any case); -1 for anything else.
    static int PageOf(const QString& formType);
    // Tab caption of a page.
    static QString PageCaption(int page);
    // The rights-row form type of a page: "1", "2" or "3".
    static QString FormTypeCode(int page);
    // The employee search's department: "47" for "CASHIER", "2" for "BILLING", "7" otherwise.
    static QString DepartmentCode(const QString& formType);

    // The right boxes of a page, in the order the page lists them.
    static const std::vector<RightBox>& RightBoxes(int page);
    // The page's "Check All" box (8, 9, 26).
    static int CheckAllBox(int page);
    // The boxes its "Check All" ticks and unticks.
    static std::vector<int> CheckAllRange(int page);
    // The page that holds a box (right or "Check All"); -1 outside 0..46.
    static int PageOfBox(int box);
    // The page's OK and Cancel buttons in the optOptions array.
    static int OkButton(int page);
    static int CancelButton(int page);

    // For each flag position 1..35 (index 0..34), the page's box whose state it carries, or
    // -1 where the page sends 0.
    static std::array<int, kFlagCount> FlagBoxes(int page);
    // The page's 35 flags from the box states.
    static std::array<int, kFlagCount> Flags(int page, const std::function<bool(int box)>& ticked);

    // "BILLING..spBilling_SearchFinancialUsers '<department>','<text>'" (values quoted).
    static QString SearchCommand(const QString& departmentCode, const QString& text);
    // "Select * From Billing..tbFinancialUserSettings Where UserID = '<id>' and FormType = '<n>'".
    static QString LoadStatement(const QString& userId, const QString& formTypeCode);
    // "BILLING..spBilling_SaveUserSettingsCash'<id>',f1,...,f28,'<form type>',f29,...,f35".
    static QString SaveCommand(const QString& userId, const std::array<int, kFlagCount>& flags,
                               const QString& formTypeCode);
    // The success message of a page's save.
    static QString SavedMessage(int page);
};
