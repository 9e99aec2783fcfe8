/*
 * Holds the main window's menu and toolbar as plain tables and answers lookups on them. The menu
 * is a flat list whose nesting lies in the depth numbers alone, so an entry's place in the list
 * decides which menu it falls under. Small helpers build the menu entries from short flag strings;
 * the tables are built on first use and then shared by callers. MenuRules takes its opening states
 * from them and refers to menu items by name and to buttons by number, so those must stay in step
 * with it.
 */
#include "shell/MenuTree.h"

#include <cstring>

namespace {

// flags: 'h' hidden, 'd' disabled, 'c' check-marked.
MenuItemDef M(const char* name, const char* caption, int depth, const char* flags = "",
              const char* shortcut = nullptr) {
    MenuItemDef item{name, caption, depth};
    // Letters may come in any order and combine: "hd" sets hidden and disabled, while the default
    // empty string sets none of the three. A letter other than these is ignored without notice.
    item.hidden = std::strchr(flags, 'h') != nullptr;
    item.disabled = std::strchr(flags, 'd') != nullptr;
    item.checked = std::strchr(flags, 'c') != nullptr;
    // Null when the entry names no key; a reader has to allow for that.
    item.shortcut = shortcut;
    return item;
}

MenuItemDef Sep(const char* name, int depth, const char* flags = "") {
    // Separators have names too, because MenuRules hides some of them by name, such as mnuSep12.
    // They carry a depth and count as ordinary entries in the nesting.
    MenuItemDef item = M(name, "", depth, flags);
    item.separator = true;
    return item;
}

// The flags give only the opening state: mnuDailyORRange starts hidden until a site rule in
// MenuRules shows it, while mnuPettyCashEntry starts visible and is hidden by one. The five
// top-level captions use F, P, T, H and C, all different; a later menu that repeated a letter
// would lose it to the first on the bar.
std::vector<MenuItemDef> MakeItems() {
    // An entry belongs to the nearest one above it with a smaller depth: mnuCreditMemo at 2 falls
    // under mnuMainCM at 1, which falls under mnuFile at 0. A depth-1 entry put between mnuMainCM
    // and mnuCreditMemo would take over the three entries at depth 2. Names must be unique and
    // keep their exact spelling, including the capitals in MnuDailyReportS, because lookups are
    // case-sensitive and MenuRules throws on a name it cannot find.
    return {
        M("mnuFile", "&File", 0),
        M("mnuFileClose", "&Close Date", 1, "h"),
        Sep("mnuSep10", 1, "h"),
        M("mnuReprintSlip", "Reprint Assessment Slip", 1, "h"),
        M("mnuDebitCardInquiry", "&Debit Card Inquiry", 1, "", "F6"),
        M("mnuReceiptInquiry", "Receipt In&quiry", 1),
        M("mnuCancel", "Receipt Ca&ncellation", 1),
        // The toolbar's "Individual Adjustment" as a menu item too, so that the keyboard reaches it.
        M("mnuIndividualAdjustment", "&Individual Adjustment", 1),
        M("mnuAdjust", "Receipt In&fo Update", 1),
        M("mnuReprint", "Receipt &Reprinting", 1),
        M("mnuClearanceSlip", "C&learance Slip", 1),
        M("mnuItem", "Per Item &Adjustment", 1, "h"),
        M("mnuMainCM", "Credit &Memo", 1),
        M("mnuCreditMemo", "&Credit Memo ", 2),
        M("mnuCreditMemoDeposit", "Credit Memo  (Apply as &Deposit)", 2),
        M("mnuReprinting", "&Reprinting", 2),
        Sep("mnuC", 1),
        M("mnuOverDepositRefund", "&Over Deposit Refund", 1),
        M("mnuRefundtoDoctors", "R&efund to Doctors", 1),
        Sep("mnuSep9", 1),
        M("mnuCardTrans", "Card &Transaction Maintenance", 1),
        Sep("mnuSep31", 1),
        M("mnuCollector", "Log In as Different &Collector", 1, "h"),
        M("mnuHeadCashier", "Update &Head Cashier", 1),
        M("mnuRemit", "Deposit Entry", 1, "hd"),
        Sep("mnuSep5", 1),
        M("mnuFileSettings", "Update Cashier &Settings", 1),
        M("mnuReceiptPrinting", "Receipt &Printing Settings", 1),
        M("mnuDirectPrint", "&Direct Print", 2),
        M("mnuViewBeforePrinting", "&View Before Printing", 2, "c"),
        M("mnuPrinterSettings", "Printer Settin&gs", 1),
        M("mnuPrintEpsonLX300", "Epson &LX300+", 2),
        M("mnuPrintEpsonLQ580", "Epson L&Q580+", 2),
        M("mnuOtherPrinter", "&Other Printer", 2),
        M("mnuCard", "Card &Build File", 1),
        M("mnuUserSettings", "&User Settings", 1),
        Sep("mnuSep6", 1, "h"),
        M("mnuPackageMaintenanace", "&Package Deal List", 1, "h"),
        M("mnuPackageEntries", "&Package Entries", 1, "h"),
        Sep("mnuSep21", 1, "h"),
        M("mnuTaxUpdate", "Update Doctor's Withholding Tax", 1, "h"),
        Sep("mnuFileSep", 1, "h"),
        M("mnuFileExit", "E&xit", 1, "", "F12"),

        // Reports has a letter of its own, T, which no window opened inside the main window
        // carries: P is "&Payment Entry"'s (its neighbour on the bar; the toolbar's "Re&print"
        // loses P to it, AccessKeyOrder), R the receipt windows' "&Reset", O their discount's
        // "N&one".
        M("mnuCash", "&Payment Entry", 0),
        M("mnuDataEntry", "&Cash Transactions", 1, "", "Ctrl+C"),
        M("mnuCreditCard", "Credit Card", 1, "h", "Ctrl+D"),
        M("mnuTemporaryReceipt", "&Temporary Receipt Entry", 1),
        M("mnuMultiDiagnostic", "Multi-Diagnostic Payment Entry", 1, "hd"),
        M("mnuManualEntry", "&Manual Entry", 1),
        M("mnuTRPosting", "TR Posting", 1, "hd"),
        Sep("mnuSep12", 1),
        M("mnuPettyCashEntry", "&Petty Cash", 1),
        Sep("mnuSep", 1),
        M("mnuLoyaltyCompany", "&Loyalty for Company-sponsored Patients", 1),
        M("mnuAdvanceDeposit", "&Advance Deposit Entry", 1),

        M("mnuReports", "Repor&ts", 0),
        M("MnuDailyReportS", "Daily Reports", 1),
        M("mnuDailyCollection", "Daily Collection Report", 2),
        M("mnuDailyCollectionAll", "Summary", 3),
        M("mnuDetailed", "Detailed", 3),
        M("mnuDailyORRange", "By OR Number", 3, "h"),
        Sep("sep1", 3),
        M("mnuDailyCollectionRangeOR", "With OR Range", 3, "h"),
        M("mnuORDetailed", "Detailed - By OR", 3, "h"),
        M("mnuDailyCollectionVat", "With VAT ", 3, "h"),
        M("mnuDailyCollectionNonVat", "Non-VAT", 3, "h"),
        M("mnuQuenbar", "Quenbar", 3, "h"),
        M("mnuDailyCashCollection", "Daily Cash Collection Report Summary", 2),
        M("mnuReportsDailyCollection", "Daily Collection Report (Tabular)", 2, "h"),
        M("mnuORSequence", "Daily Collection Report by OR Sequence", 2),
        M("mnuDailyCashReportSummary", "Daily Cash Report Summary", 2),
        M("MnuDailyReportSummabyByORRange", "Daily Cash Report Summary By OR Range", 2),
        M("mnuListofReceipts", "List of Official Receipts", 2),
        M("mnuListofOfficialReceipts", "By Official Receipt", 3),
        M("mnuListofOfficialReceiptsDepartment", "By Department", 3),
        M("mnuListOfPayments", "List of Payments", 2),
        M("mnuReportsDeposits", "List of &Deposits", 2),
        M("mnuPharmacyCash", "Daily Pharmacy Cash Sales", 2, "h"),
        Sep("mnuSeparator", 2),
        M("mnuDailyCashReport", "Daily Cash Report", 2),
        M("mnuCreditCardReport", "Credit Card", 2),
        M("mnuChecksReport", "Checks", 2),
        M("mnuOtherPaymentsReport", "Other Payments", 2),
        Sep("mnuSep11", 2),
        M("mnuPerDept", "Daily Collection Summary Per Department", 2),
        M("mnuMonthlyCollection", "Monthly Collection Summary Per Department", 2),
        M("mnuDeptDiscount", "Departmental Discount", 2),
        Sep("mnuSep1", 2),
        M("mnuDailyCashRegister", "Cash Register Detailed", 2),
        M("mnuCashRegisterSummary", "Cash Register Summary", 2),
        M("mnuDailyOPDCashCollection", "Daily OPD Cash Collection", 2),
        M("mnuCashAssessmentReport", "Cash Assessment", 2),
        M("mnuPettyCashReport", "Petty Cash", 2),
        M("mnuCancelledReceipt", "List of Cancelled Receipt", 2),
        M("mnuReportTemporaryReceipt", "Temporary Receipt Reports", 1),
        M("mnuReportOutstandingTR", "Outstanding TR Request", 2),
        M("mnuPostedTemporaryReceipts", "Posted Temporary Receipts", 2),
        Sep("mnuSep2", 1),
        M("mnuScheduleofDiscounts", "Schedule of Discounts", 1),
        M("mnuSummaryOfDiscounts", "Summary of Discounts", 1),
        Sep("mnuSep3", 1),
        M("mnuListofTrans", "List of Transactions", 1, "h"),
        M("mnuDR", "Doctor's Report", 1),
        M("mnuDoctorsByPeriod", "By Period", 2),
        M("mnuPerDoc", "Per Doctor / Per Range", 3),
        M("mnuByDoc", "Doctor's Copy", 3),
        M("mnuPO", "Sorted Per Official Receipt", 3),
        M("mnuPOByDoctor", "Sorted Per Official Receipt - by Doctor", 3),
        M("mnuMonthlyWT", "Withholding Tax on Professional Fees by Period", 3),
        M("mnuDocVoucher", "Doctors Professional Fee Voucher", 3),
        M("mnuDoctorsSummary", "Doctors Report Summary", 3),
        M("mnuDoctorsQuarterly", "Quarterly", 2),
        M("mnuQuarterlyList", "Quarterly List of Medical Practitioner", 3),
        M("mnuWithholdingTaxOnProfFee", "Withholding Tax on Professional Fees Per Quarter", 3),
        M("mnuDoctorsAnnualReports", "Annual Reports", 2),
        M("mnuYearEndAlphalist", "Year End Alphalist of Physician on Professional Fees", 3),
        M("mnuYearEndAlphalistQuarterly", "Year End Alphalist of Physician on Professional Fees (Quarterly)", 3),
        M("mnuDoctorsUtilizationReport", "Doctors Utilization", 2),
        M("mnuRV", "Refund Voucher", 1),
        M("mnuCM", "Credit Memo Report", 1),
        Sep("mnuD", 1, "h"),
        M("mnuDV", "Build Doctor's Code", 1, "h"),
        M("mnuUB", "Doctors' Report for Union Bank", 1, "h"),
        M("mnuUBDetail", "Detailed", 2),
        M("mnuUBSummary", "Summary", 2),
        M("mnuUploadView", "View Uploaded Report", 1, "h"),
        M("mnuRefund", "Doctor's Refund Vouchers", 1, "h"),
        M("mnuAccounting", "&Accounting", 1, "h"),
        M("mnuAcctgPrepare", "Prepare Cash Receipts", 2),
        M("mnuAcctView", "&View Cash Receipts", 2),
        M("mnuAcctgReceipt", "Detailed by &Receipt", 3),
        M("mnuAcctgCode", "Detailed by &Acct. Code", 3),
        M("mnuAcctgSummary", "&Summary", 3),
        M("mnuAcctgUpload", "&Upload Cash Receipts", 3),
        M("mnuPharmaDiscount", "Pharmacy Cash Sales Discounts", 1),
        M("mnuPharmaDiscountSum", "Summary", 2),
        M("mnuPharmaDiscountDet", "Detailed", 2),

        M("mnuHelp", "&Help", 0),
        M("mnuHelpContents", "&Contents", 1),
        M("mnuHelpSearchForHelpOn", "&Search For Help On...", 1),
        Sep("mnuHelpBar0", 1),
        M("mnuHelpAbout", "&About", 1),

        M("mnuCalculator", "&Calculator", 0),
    };
}

// A button's access key works where neither the open window nor the menu bar has its letter
// (AccessKeyOrder): "&Data Entry" is Alt+D; "Re&print" loses P to the menu bar's "&Payment Entry".
std::vector<ToolbarButtonDef> MakeButtons() {
    // The fourth value says whether the button is offered; it is false for 3, 5, 7, 10, 11 and 12,
    // so MenuRules starts them hidden. The numbers are keys, not just positions: MenuRules enables
    // buttons 1, 2, 4, 6 and 9 by number and its site rules can hide 13, so renumbering here must
    // be matched there. Drop-down entries are numbered from 1 within each button, which makes the
    // pair of button and entry the key: {6, 1} and {9, 1} are different entries.
    return {
        {1, "&Data Entry", "entry", true, {}},
        {2, "TR Entry", "Temporary", true, {}},
        {3, "&Principal OR", "prin", false, {}},
        {4, "Manual Entry", "ManualEntry", true, {}},
        {5, "TR Posting", "TRPosting", false, {}},
        {6, "OR Cancellation", "cancel", true,
         {{1, "&Cancel/Adjust", "CancelOR"}, {2, "Individual Adjustment", "IndividualAdjustment"}}},
        {7, "&Inquiry", "inquiry", false, {}},
        {8, "Re&print", "reprint", true, {}},
        {9, "Clearance Slip", "keyClearanceSlip", true, {{1, "OPD Clearance", "OPDCLEARANCE"}}},
        {10, "E&xit", "exit", false, {}},
        {11, "Cash and Card Discount", "Discount", false, {}},
        {12, "Quenbar Data Entry", "Quenbar", false, {}},
        {13, "Card Inquiry", "Card", true, {}},
    };
}

}  // namespace

const std::vector<MenuItemDef>& MenuTree::Items() {
    // Built once, on the first call, and kept until the program ends. The const list never grows,
    // so pointers into it, including those Find returns, stay valid for callers that keep them.
    static const std::vector<MenuItemDef> items = MakeItems();
    return items;
}

const std::vector<ToolbarButtonDef>& MenuTree::Buttons() {
    static const std::vector<ToolbarButtonDef> buttons = MakeButtons();
    return buttons;
}

const MenuItemDef* MenuTree::Find(const QString& name) {
    // Scans from the top and compares case-sensitively, so a repeated name would give the first
    // entry. Null means the name is unknown, and a caller must test for it.
    for (const MenuItemDef& item : Items())
        if (name == QLatin1String(item.name)) return &item;
    return nullptr;
}

bool MenuTree::HasChildren(const QString& name) {
    const std::vector<MenuItemDef>& items = Items();
    // Looking at the next entry is enough, because children follow their parent directly.
    // mnuMainCM (1) is followed by mnuCreditMemo (2), giving true; mnuAdvanceDeposit (1) is
    // followed by mnuReports (0), giving false. The bound check covers mnuCalculator, the last
    // entry. Hidden children count as well, since no flag is read.
    for (size_t i = 0; i < items.size(); ++i)
        if (name == QLatin1String(items[i].name))
            return i + 1 < items.size() && items[i + 1].depth > items[i].depth;
    // An unknown name gives the same answer as an item without children, so this cannot tell
    // whether a name exists.
    return false;
}
