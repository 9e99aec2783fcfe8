/*
 * Ties the check boxes of three rights pages to the flags and SQL texts that load and save them.
 * The page lists give each box its caption and column, and kFlagBoxes tells which box supplies
 * which flag on which page. For a save, FlagBoxes picks the page's column of that table, Flags
 * turns box states into ones and zeros, and SaveCommand writes them out beside the page's form
 * type. Box numbers run on across the pages while flag positions are shared by them, so a new
 * right needs an entry in both tables. No state is kept between calls.
 */
#include "shell/dialogs/UserRightsLayout.h"

#include "platform/db/SqlText.h"

namespace {

// The numbers jump from 7 to 42 because 8, 9 and 26 are the "Check All" boxes and the rest of 10
// to 41 belongs to the other two pages.
const std::vector<UserRightsLayout::RightBox> kCashierBoxes = {
    {0, "Edit Official Receipt", "ORCancellation"},
    {1, "Clearance Slip", "ClearanceSlip"},
    {2, "Refund Entry", "Refund"},
    {3, "Build File", "BuildFile"},
    {4, "Computerized Official Receipt", "ComputerizedOR"},
    {5, "Manual Official Receipt", "ManualOR"},
    {6, "Temporary Official Receipt", "TemporaryOR"},
    {7, "Reports", "Reports"},
    {42, "Credit Memo", "CreditMemo"},
    {43, "Doctors Refund Only", "DoctorRefund"},
    {44, "Update Receipt Date", "UpdateReceipt"},
    {45, "Adjust Receipt", "AdjustReceipt"},
    {46, "Supervisor Rights", "SupervisorRights"},
};

// A column name may appear on several pages under different boxes: "Reports" is box 7, 12 or 27.
// The form type in the rights row keeps them apart.
const std::vector<UserRightsLayout::RightBox> kBillingBoxes = {
    {10, "Verification", "Verify"},
    {11, "Build File", "BuildFile"},
    {12, "Reports", "Reports"},
    {13, "Close / Open Bill", "Discharge"},
    {14, "Consolidate / Unconsolidate Bill", "Consolidate"},
    {15, "Partition Account", "PartitionAccount"},
    {16, "Update Account", "UpdateAccount"},
    {17, "Statement of Accounts", "SOA"},
    {18, "Clearance Slip", "ClearanceSlip"},
    {19, "Update Discharge Notice", "ClearanceOverride"},
    {20, "Discharge Notice", "HPBS"},
    {21, "Revoke Discharge Notice", "RevokeHBPS"},
    {22, "Request of Payment", "PaymentRequest"},
    {23, "Discount Computation", "ComputeDiscount"},
    {24, "Update Bill", "UpdateBill"},
    {25, "Adjust Bill", "AdjustBill"},
};

// The order here is not the flag order: box 27 (Reports) carries flag 2 and box 41 (Verify)
// carries flag 1. Flags must therefore come from kFlagBoxes, not from a walk through this list.
const std::vector<UserRightsLayout::RightBox> kVexaBoxes = {
    {27, "Reports", "Reports"},
    {28, "Master File", "MasterFile"},
    {29, "Patient Ledger", "PatientLedger"},
    {30, "Payment Allocation", "Allocation"},
    {31, "Block / Unblock Patient", "Blocklist"},
    {32, "Update Bill", "UpdateBill"},
    {33, "Adjust Bill", "AdjustBill"},
    {34, "Credit Investigation File", "CIFile"},
    {35, "Manual Posting of Receivable", "ManualAR"},
    {36, "Update Account", "UpdateAccount"},
    {37, "Partition Account", "PartitionAccount"},
    {38, "Recompute Bill", "RecomputeBill"},
    {39, "Statement of Accounts", "SOA"},
    {40, "Build File", "BuildFile"},
    {41, "Verification", "Verify"},
};

// Box per flag position 1..35 and page (-1: the digit 0).
constexpr int kFlagBoxes[UserRightsLayout::kFlagCount][UserRightsLayout::kPageCount] = {
    {-1, 10, 41},  // 1 Verify
    {7, 12, 27},   // 2 Reports
    {3, 11, 40},   // 3 BuildFile
    {-1, 13, -1},  // 4 Discharge
    {-1, 14, -1},  // 5 Consolidate
    {-1, 15, 37},  // 6 PartitionAccount
    {-1, 16, 36},  // 7 UpdateAccount
    {-1, 17, 39},  // 8 SOA
    {-1, 24, 32},  // 9 UpdateBill
    {-1, 25, 33},  // 10 AdjustBill
    {1, 18, -1},   // 11 ClearanceSlip
    {-1, 19, -1},  // 12 ClearanceOverride
    {-1, 20, -1},  // 13 HPBS
    {-1, 21, -1},  // 14 RevokeHBPS
    {-1, 22, -1},  // 15 PaymentRequest
    {-1, 23, -1},  // 16 ComputeDiscount
    {0, -1, -1},   // 17 ORCancellation
    {2, -1, -1},   // 18 Refund
    {4, -1, -1},   // 19 ComputerizedOR
    {5, -1, -1},   // 20 ManualOR
    {6, -1, -1},   // 21 TemporaryOR
    {-1, -1, 28},  // 22 MasterFile
    {-1, -1, 29},  // 23 PatientLedger
    {-1, -1, 30},  // 24 Allocation
    {-1, -1, 31},  // 25 Blocklist
    {-1, -1, 35},  // 26 ManualAR
    {-1, -1, 34},  // 27 CIFile
    {-1, -1, 38},  // 28 RecomputeBill
    {-1, -1, -1},  // 29 (none)
    {-1, -1, -1},  // 30 (none)
    {42, -1, -1},  // 31 CreditMemo
    {43, -1, -1},  // 32 DoctorRefund
    {44, -1, -1},  // 33 UpdateReceipt
    {45, -1, -1},  // 34 AdjustReceipt
    {46, -1, -1},  // 35 SupervisorRights
};

// Pages arrive as plain ints and PageOf can return -1, so this test comes before a page is used as
// an index into kFlagBoxes.
bool ValidPage(int page) { return page >= 0 && page < UserRightsLayout::kPageCount; }

}  // namespace

// The -1 for an unknown type can be passed on to the page functions below: they answer with empty
// text, an empty list or -1.
int UserRightsLayout::PageOf(const QString& formType) {
    const QString upper = formType.toUpper();
    if (upper == QLatin1String("CASHIER")) return Cashier;
    if (upper == QLatin1String("BILLING")) return Billing;
    if (upper == QLatin1String("VEXA")) return Vexa;
    return -1;
}

QString UserRightsLayout::PageCaption(int page) {
    switch (page) {
    case Cashier: return QStringLiteral("CASHIER");
    case Billing: return QStringLiteral("BILLING");
    case Vexa: return QStringLiteral("VEXA");
    default: return QString();
    }
}

// The form type is the page index plus one, so Billing (1) gives "2".
QString UserRightsLayout::FormTypeCode(int page) {
    return ValidPage(page) ? QString::number(page + 1) : QString();
}

// This is a different code from FormTypeCode: the cashier page has form type "1" but department
// "47". An unknown type gets "7" here, the same as "VEXA", where PageOf would return -1.
QString UserRightsLayout::DepartmentCode(const QString& formType) {
    const QString upper = formType.toUpper();
    if (upper == QLatin1String("CASHIER")) return QStringLiteral("47");
    if (upper == QLatin1String("BILLING")) return QStringLiteral("2");
    return QStringLiteral("7");
}

const std::vector<UserRightsLayout::RightBox>& UserRightsLayout::RightBoxes(int page) {
    // Static, so the reference returned for an unknown page stays valid after the call.
    static const std::vector<RightBox> none;
    switch (page) {
    case Cashier: return kCashierBoxes;
    case Billing: return kBillingBoxes;
    case Vexa: return kVexaBoxes;
    default: return none;
    }
}

int UserRightsLayout::CheckAllBox(int page) {
    switch (page) {
    case Cashier: return 8;
    case Billing: return 9;
    case Vexa: return 26;
    default: return -1;
    }
}

// The "Check All" box itself is not in its range. The cashier rights lie in two stretches, so that
// page gets 0 to 7 and then 42 and 43, ten boxes; billing gets 16 and the third page 15.
std::vector<int> UserRightsLayout::CheckAllRange(int page) {
    std::vector<int> boxes;
    switch (page) {
    case Cashier:
        // "Update Receipt Date", "Adjust Receipt" and "Supervisor Rights" are left alone.
        for (int b = 0; b <= 7; ++b) boxes.push_back(b);
        boxes.push_back(42);
        boxes.push_back(43);
        break;
    case Billing:
        for (int b = 10; b <= 25; ++b) boxes.push_back(b);
        break;
    case Vexa:
        for (int b = 27; b <= 41; ++b) boxes.push_back(b);
        break;
    default:
        break;
    }
    return boxes;
}

// Each box number occurs on one page, so the first match is the answer. Box 26 is matched as a
// "Check All" box, and box 44 through the cashier list although it lies outside that page's "Check
// All" range.
int UserRightsLayout::PageOfBox(int box) {
    for (int page = 0; page < kPageCount; ++page) {
        if (CheckAllBox(page) == box) return page;
        for (const RightBox& b : RightBoxes(page))
            if (b.Box == box) return page;
    }
    return -1;
}

int UserRightsLayout::OkButton(int page) {
    switch (page) {
    case Cashier: return 2;
    case Billing: return 0;
    case Vexa: return 4;
    default: return -1;
    }
}

int UserRightsLayout::CancelButton(int page) {
    const int ok = OkButton(page);
    // Cancel follows its OK button, giving the pairs 2 and 3, 0 and 1, 4 and 5. Without the test,
    // an unknown page would yield 0, which is billing's OK button.
    return ok < 0 ? -1 : ok + 1;
}

std::array<int, UserRightsLayout::kFlagCount> UserRightsLayout::FlagBoxes(int page) {
    std::array<int, kFlagCount> boxes{};
    // Position 11 (index 10), for example, gives box 1 on the cashier page, box 18 on the billing
    // page and -1 on the third.
    for (int i = 0; i < kFlagCount; ++i) boxes[i] = ValidPage(page) ? kFlagBoxes[i][page] : -1;
    return boxes;
}

std::array<int, UserRightsLayout::kFlagCount> UserRightsLayout::Flags(
    int page, const std::function<bool(int box)>& ticked) {
    std::array<int, kFlagCount> flags{};
    const std::array<int, kFlagCount> boxes = FlagBoxes(page);
    // The callback is not asked about -1, so it needs to handle real box numbers only. An unknown
    // page gives 35 zeros without a single call.
    for (int i = 0; i < kFlagCount; ++i) flags[i] = (boxes[i] >= 0 && ticked(boxes[i])) ? 1 : 0;
    return flags;
}

QString UserRightsLayout::SearchCommand(const QString& departmentCode, const QString& text) {
    return QStringLiteral("BILLING..spBilling_SearchFinancialUsers ") + db::Quote(departmentCode)
           + QLatin1Char(',') + db::Quote(text);
}

QString UserRightsLayout::LoadStatement(const QString& userId, const QString& formTypeCode) {
    return QStringLiteral("Select * From Billing..tbFinancialUserSettings Where UserID = ")
           + db::Quote(userId) + QStringLiteral(" and FormType = ") + db::Quote(formTypeCode);
}

QString UserRightsLayout::SaveCommand(const QString& userId, const std::array<int, kFlagCount>& flags,
                                      const QString& formTypeCode) {
    QString text = QStringLiteral("BILLING..spBilling_SaveUserSettingsCash") + db::Quote(userId)
                   + QLatin1Char(',');
    // The arguments go by position: flags 1 to 28 come before the form type and flags 29 to 35
    // after it. Flag 31 (CreditMemo) is thus the third value after the form type, and moving an
    // entry would shift the rights behind it.
    for (int i = 0; i < 28; ++i) text += QString::number(flags[i] ? 1 : 0) + QLatin1Char(',');
    text += db::Quote(formTypeCode) + QLatin1Char(',');
    for (int i = 28; i < kFlagCount; ++i) {
        // The comma goes in front of each value but the first, so the command does not end in one.
        if (i > 28) text += QLatin1Char(',');
        text += QString::number(flags[i] ? 1 : 0);
    }
    return text;
}

QString UserRightsLayout::SavedMessage(int page) {
    switch (page) {
    case Cashier: return QStringLiteral("Cashier Settings has been successfully saved.");
    case Billing: return QStringLiteral("Billing Settings has been successfully saved.");
    case Vexa: return QStringLiteral("VEXA Settings has been successfully saved.");
    default: return QString();
    }
}
