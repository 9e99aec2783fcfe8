/*
 * Fills a receipt's item grid from the rows that billing procedures return for a charge slip or a
 * cash assessment, and sums the same rows into a LoadedSlipHeader. SlipPaymentLine then turns that
 * header into the receipt's payment line. The two sides stay tied by the upper-case slip number,
 * held as SlipReference on the item lines and Reference on the payment line; removal, duplicate
 * checks and deductions find their rows by it. A loader first runs its query, then takes out
 * earlier items, then writes the new rows, so a number without rows leaves the grid as it was. The
 * profiles switch steps on or off for the different receipt windows.
 */
#include "entry/common/slips/SlipLoading.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/LineLookups.h"
#include "entry/common/lines/LineTotals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/ProRated.h"

#include <QStringList>

#include <set>

namespace entry {

namespace {

constexpr int kExclamation = 48;
constexpr int kInformation = 64;

QString Field(const db::Recordset& rs, const char* name) { return rs.Text(QLatin1String(name)); }
double Number(const db::Recordset& rs, const char* name) { return rs.Number(QLatin1String(name)); }
rt::Currency Amount(const db::Recordset& rs, const char* name) { return rt::CCur(Number(rs, name)); }

// Uses the first row only. Without a row the amount stays zero, and LoadChargeSlip then skips its
// refusals and lets the item query decide.
SlipStatus ReadStatus(db::Connection& db, const QString& text) {
    SlipStatus s;
    db::Recordset rs = db.Execute(text);
    if (rs.Eof()) return s;
    s.Amount = Amount(rs, "Amount");
    s.Available = Amount(rs, "Available");
    s.Revoked = Amount(rs, "Revoked");
    s.Expired = Amount(rs, "Expired");
    s.Paid = Amount(rs, "Paid");
    return s;
}

// Both loaders put the asterisk on the lines they write. It limits the search for orphaned slips
// below; RemoveSlipLines itself goes by the reference alone.
bool IsSlipItem(const ItemLine& l) { return l.SlipMark == QLatin1String("*"); }

// Takes out what an earlier load left for the payment line being entered: the item lines of
// the slip its reference held (the reference as it stands, and every loaded slip whose
// payment line no longer carries its number: the slip box writes the new number into the line
// before the load, so the earlier number is gone from it), then the lines of the slip itself,
// so that loading it again replaces them.
void RemoveEarlierLines(SlipLoadContext& ctx, const QString& previousReference, const QString& slipNumber) {
    // An unchanged number is left to the last call of this function. An empty previous reference
    // removes nothing.
    if (previousReference != slipNumber) RemoveSlipLines(ctx.items, previousReference);
    std::set<QString> carried;
    for (const PaymentLine& p : ctx.payments.lines()) carried.insert(p.Reference);
    // The references are collected before anything is removed, because RemoveSlipLines changes the
    // very rows this loop walks over. The set also keeps a slip with several items from being
    // handled more than once.
    std::set<QString> orphans;
    for (const ItemLine& l : ctx.items.lines())
        if (IsSlipItem(l) && !l.SlipReference.isEmpty() && l.SlipReference != slipNumber &&
            !carried.count(l.SlipReference))
            orphans.insert(l.SlipReference);
    for (const QString& s : orphans) RemoveSlipLines(ctx.items, s);
    RemoveSlipLines(ctx.items, slipNumber);
}

// A row outside the payment lines gives an empty reference, which RemoveSlipLines ignores, so
// nothing is removed on its account.
QString PreviousReference(const SlipLoadContext& ctx) {
    if (ctx.currentPaymentRow < 0 || ctx.currentPaymentRow >= ctx.payments.lineCount()) return {};
    return ctx.payments.line(ctx.currentPaymentRow).Reference;
}

// The first model row the items are written from: an empty row is added when the last row
// holds an item, then the first row without a department code.
int StartRow(ItemLineModel& items) {
    // Needs at least one row in the model, since it reads the last one. RemoveSlipLines keeps to
    // this by emptying the last row instead of deleting it.
    if (!items.line(items.lineCount() - 1).DeptCode.isEmpty()) items.appendLine();
    for (int r = 0; r < items.lineCount(); ++r)
        if (items.line(r).DeptCode.isEmpty()) return r;
    return items.appendLine();
}

// The row the next item goes to: the first row from `from` on without a department code, a
// new row when there is none. Items of earlier slips below the start row are never written
// over nor cut.
int FreeRowFrom(ItemLineModel& items, int from) {
    // The loaders pass the row after the one just written, so the search only moves down. With row
    // 2 written, row 3 occupied and row 4 free, the next item goes to row 4.
    for (int r = from; r < items.lineCount(); ++r)
        if (items.line(r).DeptCode.isEmpty()) return r;
    return items.appendLine();
}

// After the last item the grid ends with it: empty rows left below it go.
void DropEmptyRowsAfter(ItemLineModel& items, int lastWritten) {
    // Works upward from the bottom and stops at the first row that is not blank. With row 4
    // written last and rows 5 and 6 blank, the count goes from 7 to 5; if row 6 holds something,
    // row 5 stays too.
    while (items.lineCount() > lastWritten + 1 && items.line(items.lineCount() - 1).IsBlank())
        items.removeLine(items.lineCount() - 1);
}

// Quantity, unit cost and gross of an item row, each as its "0.00" text keeps it: a null or
// zero quantity counts as 1, and the unit cost is the amount over the quantity, worked
// exactly and rounded once (12.25 for 2 units is 6.13 a unit; 100.00 for 3 is 33.33).
void SetQuantityAndAmounts(ItemLine& l, double quantity, rt::Currency amount) {
    // Must come before the unit cost, which divides by the quantity.
    if (quantity == 0) quantity = 1;
    l.Quantity = rt::CCur(quantity).RoundedAsShown().ToDouble();
    l.UnitCost = rt::ProRated(amount, 1, quantity);
    l.GrossAmount = amount.RoundedAsShown();
}

// The item's name by revenue code and item, when the billing database knows it.
void LookUpItemName(db::Connection& db, ItemLine& l, const QString& revenue, const QString& item) {
    // Without a row the line keeps the description it already has, so the loaders set the slip's
    // own text before calling this.
    db::Recordset rs = db.Execute(QStringLiteral("BILLING..spCash_ItemName ") + db::Quote(revenue) +
                                  QLatin1Char(',') + db::Quote(item));
    if (!rs.Eof()) l.Description = Field(rs, "Description");
}

// The standard 20 % discount of a slip item: items with a stock location, and others up to
// 2,500.00.
rt::Currency StandardDiscount(const ItemLine& l, rt::Currency amount) {
    // Reads StockFlag, so ReadSharedItemColumns has to run on the line first. Without a stock
    // location 2,500.00 gets 500.00 and 2,500.01 gets nothing; with one, 3,000.00 gets 600.00.
    if (l.StockFlag == QLatin1String("1") || amount <= rt::Currency::FromCents(250000))
        return PercentRate::FromPercent(20).Of(amount);
    return {};
}

// The columns a charge slip's items and an assessment's items share, and the slip they came on.
void ReadSharedItemColumns(const db::Recordset& rs, ItemLine& l, const QString& slipNumber) {
    l.DRCR = Field(rs, "DRCR");
    l.LGRP = Field(rs, "LGRP");
    l.RWith = Field(rs, "RWith");
    l.DepartmentID = Field(rs, "DepartmentID");
    l.RequestDocID = Field(rs, "RequestDocID");
    l.LocationID = Field(rs, "LocationID");
    // The flag is derived from the location, not read from a column of its own. StandardDiscount
    // and the rate discount of an assessment both depend on it.
    l.StockFlag = l.LocationID.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
    l.Communication = rs.Bool(QStringLiteral("Communication")) ? QStringLiteral("1") : QStringLiteral("0");
    l.Hospnum = Field(rs, "Hospnum");
    // The key by which the item is later found, summed and removed; it has to be the same
    // upper-case number that goes into the payment line's Reference.
    l.SlipReference = slipNumber;
    l.AccountCode = Field(rs, "AccountCode");
    l.QFSProc = Field(rs, "QFSProc");
}

}  // namespace

// The struct's defaults are the OR window's behaviour. Changing a default therefore changes the OR
// window, and also the other profiles wherever they do not set that field.
SlipLoaderProfile OrSlipLoaderProfile() { return {}; }

namespace {

// What the temporary and manual receipts' loaders both leave out of the OR's: the blank
// pharmacy discount check, the charge-patient refusal, the class selection, the series switch,
// the site's columns and assessment procedure, the discount locked by a change of payee, the
// slip prompt's caption.
SlipLoaderProfile KindSlipLoaderProfile() {
    SlipLoaderProfile p;
    p.blankPharmacyDiscountCheck = false;
    p.chargePatientRefusal = false;
    p.classSelection = false;
    p.seriesSwitch = false;
    p.siteColumns = false;
    p.siteAssessmentProcedure = false;
    p.payeeChangeLocksDiscount = false;
    p.slipPromptFromCaption = false;
    p.revokedMessageStop = true;
    return p;
}

}  // namespace

// Builds on the shared profile, so only the differences from it are set here; what neither sets
// stays as in the OR window.
SlipLoaderProfile TemporarySlipLoaderProfile() {
    SlipLoaderProfile p = KindSlipLoaderProfile();
    p.numberFirstDescription = true;
    p.slipItemOnlyForMD = true;
    p.discountLeftZero = true;
    p.loyaltyRedemption = false;
    p.billTakesOnlyMD = true;
    return p;
}

SlipLoaderProfile ManualSlipLoaderProfile() {
    SlipLoaderProfile p = KindSlipLoaderProfile();
    // The shared profile has siteColumns off; this brings back the loyalty columns alone. The
    // VAT-exempt column still needs siteColumns and is not read for this window.
    p.loyaltyColumns = true;
    p.pharmacyClassFromType = true;
    p.slipLineExtras = false;
    p.dotLines = true;
    p.redemptionWithoutDiscountsOnly = false;
    p.billRefusesBeforeWriting = true;
    return p;
}

SlipStatus ReadAssessStatus(db::Connection& db, const QString& slip) {
    return ReadStatus(db, QStringLiteral("BILLING..spCash_AssessStatus ") + db::Quote(slip));
}

SlipStatus ReadChargeStatus(db::Connection& db, const QString& slip) {
    return ReadStatus(db, QStringLiteral("BILLING..spCash_ChargeStatus ") + db::Quote(slip));
}

// The output is reset before the checks, so a refused or empty slip leaves a cleared header with
// only the hospital number kept, while the item lines stay untouched. Totals are added up in the
// header row by row as the items are written.
bool LoadChargeSlip(SlipLoadContext& ctx, const QString& slip, LoadedSlip& out) {
    // A clean header: nothing of an earlier assessment (card, item, discounts, manual
    // amounts) stays to be posted with this slip.
    const QString hospnum = out.CurrentHospnum;
    out = LoadedSlip{};
    out.CurrentHospnum = hospnum;

    const SlipStatus status = ReadChargeStatus(ctx.db, slip);
    // The refusals apply only to a status with a positive amount. They are tried in the order
    // revoked, expired, paid, and only the first that fits shows its message.
    if (status.Amount > rt::Currency()) {
        const rt::Currency zero;
        if (status.Revoked > zero) {
            ctx.msgBox(slipmsg::Revoked(ctx.profile), kExclamation);
            return false;
        }
        if (status.Expired > zero) {
            ctx.msgBox(slipmsg::kExpired, kExclamation);
            return false;
        }
        if (status.Paid > zero) {
            ctx.msgBox(slipmsg::kChargePaid, kInformation);
            return false;
        }
    }

    db::Recordset rs = ctx.db.Execute(QStringLiteral("BILLING..spCash_LoadChargeSlip ") + db::Quote(slip));
    if (rs.Eof()) return false;

    // Read ahead of RemoveEarlierLines, which needs both the reference the line holds now and the
    // number being loaded.
    const QString previous = PreviousReference(ctx);
    LoadedSlipHeader& h = out.header;
    // References are compared case-sensitively, so the number is brought to one form here: "ab123"
    // is kept as "AB123".
    h.SlipNumber = slip.toUpper();
    // The header fields come from the first row, while the recordset still stands on it.
    // SlipCreditTrans is not set for a charge slip and keeps its default "N", so the payment line
    // shows the slip's own number.
    h.SlipPayorName = Field(rs, "Name");
    h.SlipDescription = Field(rs, "Description");
    h.SlipAccountCode = Field(rs, "AccountCode");
    h.SlipFromCharge = QStringLiteral("Y");
    h.SlipIDNum = Field(rs, "IDNum");
    h.SlipDepartmentID = Field(rs, "DepartmentID");

    RemoveEarlierLines(ctx, previous, h.SlipNumber);

    const bool loyalty = (ctx.profile.siteColumns || ctx.profile.loyaltyColumns) && ctx.site.isLoyaltyCard;
    // Looked up only after the earlier lines are gone, because removing rows shifts the ones below
    // them.
    int r = StartRow(ctx.items);
    int last = r;
    for (; !rs.Eof(); rs.MoveNext()) {
        r = FreeRowFrom(ctx.items, r);
        // A working copy; nothing reaches the grid until setLine at the end of the pass.
        ItemLine l = ctx.items.line(r);
        const QString revenue = Field(rs, "RevenueID");
        const QString item = Field(rs, "ItemID");
        l.SlipMark = QStringLiteral("*");
        l.DeptCode = revenue;
        l.ItemCode = item;
        l.Description = Field(rs, "Description");
        LookUpItemName(ctx.db, l, revenue, item);
        const rt::Currency amount = Amount(rs, "Amount");
        SetQuantityAndAmounts(l, Number(rs, "Quantity"), amount);
        // Has to stand before StandardDiscount, which reads the stock flag set in here.
        ReadSharedItemColumns(rs, l, h.SlipNumber);
        l.AssessID.clear();
        const rt::Currency discount = StandardDiscount(l, amount);
        l.LoaderDiscount = discount;
        // Items of 100.00 and 50.00 leave a slip discount of 30.00 and a slip amount of 150.00.
        // The discount is only totalled here, not taken off the amount.
        h.SlipDiscount += discount;
        h.SlipAmount += amount;
        if (loyalty) {
            l.WithLoyaltyPoints = Field(rs, "WithLoyaltyPoints");
            l.WithLoyaltyPointsDr = Field(rs, "WithLoyaltyPointsDr");
            if (l.WithLoyaltyPoints == QLatin1String("Y")) h.SlipPatientLoyaltyBase += amount;
            if (l.WithLoyaltyPointsDr == QLatin1String("Y")) h.SlipDoctorLoyaltyBase += amount;
        }
        ctx.items.setLine(r, std::move(l));
        // Kept apart from r, which already points past the written row when the loop ends; the
        // trimming needs the row really written.
        last = r;
        ++r;
    }
    DropEmptyRowsAfter(ctx.items, last);
    return true;
}

// Unlike LoadChargeSlip, this does no status check and shows no message. When there are no rows it
// returns false with the lines unchanged, but the output has already been reset apart from the
// hospital number and the discount type name.
bool LoadCashAssessment(SlipLoadContext& ctx, const QString& slip, LoadedSlip& out) {
    const QString hospnum = out.CurrentHospnum;
    // Carried over the reset because only a profile with classSelection looks the name up again at
    // the end; for the others the earlier name stays.
    const QString discountTypeName = out.DiscountTypeName;
    out = LoadedSlip{};
    out.CurrentHospnum = hospnum;
    out.DiscountTypeName = discountTypeName;

    // Needs both the profile and the site. It selects the procedure and also how the discounts and
    // the discount class are worked out below.
    const bool newMode = ctx.profile.siteAssessmentProcedure && ctx.site.IsNewAssessmentMode();
    const QString procedure = newMode ? QStringLiteral("BILLING..spCash_LoadAssessment_New ")
                                      : QStringLiteral("BILLING..spCash_LoadAssessment ");
    db::Recordset rs = ctx.db.Execute(procedure + db::Quote(slip.trimmed()));
    if (rs.Eof()) return false;

    const QString previous = PreviousReference(ctx);
    LoadedSlipHeader& h = out.header;
    h.SlipNumber = slip.toUpper();
    h.SlipPayorName = Field(rs, "Name");
    h.SlipAccountCode = Field(rs, "AccountCode");
    // The assessment brings its own hospital number, which replaces the one carried over the
    // reset; a charge slip leaves that number alone.
    out.CurrentHospnum = Field(rs, "Hospnum");
    h.SlipIDNum = Field(rs, "IDNum");
    h.SlipDepartmentID = Field(rs, "DepartmentID");
    h.SlipCreditTrans = Field(rs, "CreditTrans");
    h.SlipOriginalSlip = Field(rs, "OriginalSlip");
    h.SlipPackageCode = Field(rs, "PackageCode");
    h.SlipCheckerID = Field(rs, "CheckerID");
    h.SlipAssessUserID = Field(rs, "AssessUserID");
    h.SlipCardNum = Field(rs, "CardNum");
    h.SlipCardTypeID = Field(rs, "CardTypeID");
    h.SlipItemID = Field(rs, "ItemID");
    out.AssessDiscountName = Field(rs, "DiscountName");
    out.AssessDiscountType = Field(rs, "DiscountType");

    RemoveEarlierLines(ctx, previous, h.SlipNumber);

    const bool loyalty = (ctx.profile.siteColumns || ctx.profile.loyaltyColumns) && ctx.site.isLoyaltyCard;
    const bool vatExemptColumn = ctx.profile.siteColumns && ctx.site.Is("GARPU");
    const QString payorPrefix = ctx.payorName.left(2);
    const bool manualDiscountPayor = payorPrefix == QLatin1String("CS") || payorPrefix == QLatin1String("PH") ||
                                     payorPrefix == QLatin1String("OP");
    int r = StartRow(ctx.items);
    int last = r;
    bool firstRow = true;
    for (; !rs.Eof(); rs.MoveNext(), firstRow = false) {
        r = FreeRowFrom(ctx.items, r);
        ItemLine l = ctx.items.line(r);
        const QString revenue = Field(rs, "RevenueID");
        const QString item = Field(rs, "ItemID");
        const QString description = Field(rs, "Description");
        const rt::Currency amount = Amount(rs, "Amount");
        l.SlipMark = QStringLiteral("*");
        l.DeptCode = revenue;
        l.ItemCode = item;
        l.Description = description;
        // Keeps the assessment's own text, since LookUpItemName may replace Description.
        // ParticularsAfterItemRemoved later searches the payment line for this text.
        l.SlipDescription = description;
        SetQuantityAndAmounts(l, Number(rs, "Quantity"), amount);
        ReadSharedItemColumns(rs, l, h.SlipNumber);
        l.AssessID = Field(rs, "AssessID");
        l.IDNum = Field(rs, "IDNum");
        l.AssessUserID = Field(rs, "AssessUserID");
        l.CheckerID = Field(rs, "CheckerID");
        l.CardNum = Field(rs, "CardNum");
        l.CardTypeID = Field(rs, "CardTypeID");
        l.CardDiscount = Field(rs, "CardDiscount");
        l.CashPrice = Amount(rs, "CashPrice");

        // The header's description: the items' descriptions, a repeat of the one before
        // left out.
        // (The plain load: the first row's description.)
        if (!ctx.profile.siteAssessmentProcedure) {
            if (firstRow) h.SlipDescription = description;
        } else {
            // The comparison is with the whole text gathered so far. For the items A, A, B the
            // text goes from "A" to "A" again and then to "A B".
            if (h.SlipDescription.isEmpty() || h.SlipDescription == description) h.SlipDescription.clear();
            else h.SlipDescription += QLatin1Char(' ');
            h.SlipDescription += description;
        }

        LookUpItemName(ctx.db, l, revenue, item);

        // Held back until the package test below decides whether they are added to the header or
        // give way to the package amount.
        rt::Currency patientBase, doctorBase;
        if (loyalty) {
            l.WithLoyaltyPoints = Field(rs, "WithLoyaltyPoints");
            l.WithLoyaltyPointsDr = Field(rs, "WithLoyaltyPointsDr");
            if (l.WithLoyaltyPoints == QLatin1String("Y")) patientBase = amount;
            if (l.WithLoyaltyPointsDr == QLatin1String("Y")) doctorBase = amount;
        }
        if (vatExemptColumn) l.VatExempt = Amount(rs, "VatExempt");

        // The loader's discount.
        if (newMode) {
            // For these payors the discount entered in billing is taken as it is, and it also goes
            // into the line's ItemDiscount, which the other branches do not set.
            if (manualDiscountPayor) {
                const rt::Currency manual = Amount(rs, "ManuDiscount");
                l.LoaderDiscount = manual;
                l.ItemDiscount = manual;
                h.SlipDiscount += manual;
            } else if (l.StockFlag == QLatin1String("1")) {
                // Rounded for each item before it is added, so the header's total equals the sum
                // of the line discounts. 12.5 percent of 99.99 is 12.49875 and counts as 12.50.
                const rt::Currency d = PercentRate::FromPercent(Number(rs, "DiscountRate")).Of(amount).RoundedToCents();
                l.LoaderDiscount = d;
                h.SlipDiscount += d;
            }
        } else {
            const rt::Currency d = StandardDiscount(l, amount);
            l.LoaderDiscount = d;
            h.SlipDiscount += d;
        }

        if (loyalty) {
            if (Field(rs, "PackageCode").isEmpty()) {
                h.SlipPatientLoyaltyBase += patientBase;
                h.SlipDoctorLoyaltyBase += doctorBase;
            } else {
                // Set, not added, because the package amount comes with each of its items: three
                // items of a 5,000.00 package leave a base of 5,000.00, not 15,000.00.
                const rt::Currency package = Amount(rs, "PackageAmount");
                h.SlipPatientLoyaltyBase = package;
                h.SlipDoctorLoyaltyBase = package;
                out.lockDiscountFields = true;
            }
        }

        h.SlipAmount += amount;
        // The manual amounts are summed in both modes and for every payor, whichever discount the
        // line itself received.
        out.SlipManuGross += Amount(rs, "ManuGross");
        out.SlipManuDiscount += Amount(rs, "ManuDiscount");

        const QString dept = revenue.left(2);
        if (ctx.profile.pharmacyClassFromType) {
            // The last item decides: a pharmacy item's class and percent, otherwise none.
            h.SlipDiscountAmount = {};
            h.SlipDiscountClass = dept == QLatin1String("PH") ? Field(rs, "DiscountName") : QString();
            h.SlipDiscountRate = dept == QLatin1String("PH") ? Number(rs, "DiscountType") : 0;
        } else if (dept == QLatin1String("PH") || dept == QLatin1String("CS") || newMode) {
            // Overwritten on each pass, so the header ends with the values of the last item, or
            // with none when that item falls into the branch below.
            h.SlipDiscountAmount = Amount(rs, "Discount");
            h.SlipDiscountClass = Field(rs, "DiscountName");
            h.SlipDiscountRate = Number(rs, "DiscountRate");
        } else {
            h.SlipDiscountAmount = {};
            h.SlipDiscountClass.clear();
            h.SlipDiscountRate = 0;
        }

        ctx.items.setLine(r, std::move(l));
        last = r;
        ++r;
    }
    DropEmptyRowsAfter(ctx.items, last);
    // The class's name is shown only by a window that selects the assessment's class.
    if (ctx.profile.classSelection) out.DiscountTypeName = GetDiscountTypeName(ctx.db, out.AssessDiscountType);
    return true;
}

// Each deletion shifts the rows below it, so the scan starts again from the top. With three rows
// and the slip on rows 1 and 2, row 1 is deleted, the other item moves up to be the last row and
// is emptied, and two rows remain.
void RemoveSlipLines(ItemLineModel& items, const QString& slip) {
    if (slip.isEmpty()) return;
    bool removed = true;
    while (removed) {
        removed = false;
        for (int r = 0; r < items.lineCount(); ++r) {
            if (items.line(r).SlipReference != slip) continue;
            if (r != items.lineCount() - 1) {
                items.removeLine(r);
                removed = true;
                break;
            }
            // An emptied row no longer carries the reference, so it does not match again and the
            // outer loop can end.
            items.setLine(r, ItemLine{});
        }
    }
}

// The comparison is exact, so the number has to be passed in the upper-case form the loaders
// store. The line being entered is left out through its row, which lets the same slip be loaded
// there again.
int OtherLineWithSlip(const PaymentLineModel& lines, const QString& slip, int row) {
    if (slip.isEmpty()) return -1;
    for (int r = 0; r < lines.lineCount(); ++r)
        if (r != row && lines.line(r).Reference == slip) return r;
    return -1;
}

QString SlipAlreadyEnteredMessage(int row) {
    return QStringLiteral("Charge Slip is already entered at line number %1.").arg(row + 1);
}

// Looks only at lines with the slip mark. It stops at the first repeat met from the top: for A, B,
// B, A the answer is B.
QString SlipOnTwoLines(const std::vector<PaymentLine>& lines) {
    QStringList seen;
    for (const PaymentLine& l : lines) {
        if (l.SlipMark != QLatin1String("*") || l.Reference.trimmed().isEmpty()) continue;
        if (seen.contains(l.Reference)) return l.Reference;
        seen << l.Reference;
    }
    return {};
}

// Lets the plain overload write all its columns first, then puts back those this profile leaves to
// the line or words differently.
PaymentLine SlipPaymentLine(PaymentLine line, const LoadedSlipHeader& h, bool loyaltyCards,
                            const SlipLoaderProfile& profile) {
    // The copy must be taken before the line is moved into the other overload; the columns
    // restored below come from it.
    const PaymentLine kept = line;
    // Three arguments select the plain overload. The loyalty bases are passed on only when the
    // profile's loader also reads the loyalty columns.
    line = SlipPaymentLine(std::move(line), h, loyaltyCards && (profile.siteColumns || profile.loyaltyColumns));
    if (!profile.slipLineExtras) {
        line.Checker = kept.Checker;
        line.CardNum = kept.CardNum;
        line.CardTypeID = kept.CardTypeID;
        line.ReservedText = kept.ReservedText;
        line.ReservedAmount = kept.ReservedAmount;
        line.ItemID = kept.ItemID;
    }
    if (profile.numberFirstDescription)
        line.Description = (h.SlipCreditTrans == QLatin1String("Y") ? h.SlipOriginalSlip : h.SlipNumber) +
                           QLatin1Char(' ') + h.SlipDescription;
    if (profile.slipItemOnlyForMD && h.SlipDepartmentID != QLatin1String("MD")) line.ItemID = kept.ItemID;
    return line;
}

// Starts from the line as it stood, so a column not written here keeps its value; without loyalty
// cards that includes HospitalShare and DoctorShareTax.
PaymentLine SlipPaymentLine(PaymentLine line, const LoadedSlipHeader& h, bool loyaltyCards) {
    line.SlipMark = QStringLiteral("*");
    line.Reference = h.SlipNumber;
    // Items described as "CBC X-RAY" on slip 12345 give "CBC X-RAY 12345". A credit transaction
    // shows the original slip's number instead, while Reference still holds the loaded one.
    line.Description = h.SlipDescription + QLatin1Char(' ') +
                       (h.SlipCreditTrans == QLatin1String("Y") ? h.SlipOriginalSlip : h.SlipNumber);
    line.Amount = h.SlipAmount;
    // An earlier slip's discount must not stay on the line; the net below is worked out before
    // this slip's own discount.
    line.DiscAmount = {};
    line.Code.clear();
    line.RefNo = h.SlipAccountCode;
    line.FromCharge = h.SlipFromCharge;
    line.IDNum = h.SlipIDNum;
    line.SourceID = h.SlipDepartmentID;
    line.CreditTrans = h.SlipCreditTrans;
    line.OriginalSlip = h.SlipOriginalSlip;
    line.PackageCode = h.SlipPackageCode;
    line.Checker = h.SlipCheckerID;
    line.CardNum = h.SlipCardNum;
    line.CardTypeID = h.SlipCardTypeID;
    line.ReservedText.clear();
    line.ReservedAmount = QStringLiteral("0");
    line.ItemID = h.SlipItemID;
    if (loyaltyCards) {
        line.HospitalShare = h.SlipPatientLoyaltyBase;
        line.DoctorShareTax = h.SlipDoctorLoyaltyBase;
    }
    // Comes last, because it is computed from the amounts written above.
    line.Net = LineNet(line);
    return line;
}

// The test for an empty slip keeps items without a reference from matching it and being counted;
// the sum is then zero.
rt::Currency SlipVatExemptAmount(const ItemLineModel& items, const QString& slip) {
    rt::Currency sum;
    for (const ItemLine& l : items.lines())
        if (!slip.isEmpty() && l.SlipReference == slip) sum += l.VatExempt;
    return sum;
}

// Works on SlipDescription, the text the assessment brought, and not on the name shown in the
// grid. An item without that text or without a slip reference leaves the particulars as they are.
QString ParticularsAfterItemRemoved(const QString& particulars, const ItemLine& removed,
                                    const std::vector<ItemLine>& left, bool joined) {
    const QString part = removed.SlipDescription;
    if (part.isEmpty() || removed.SlipReference.isEmpty()) return particulars;
    const ItemLine* first = nullptr;
    for (const ItemLine& l : left) {
        // Rows of other slips and blank rows do not count as items left on this slip.
        if (l.SlipReference != removed.SlipReference || l.IsBlank()) continue;
        if (l.SlipDescription == part) return particulars;
        if (!first) first = &l;
    }
    if (!first) return particulars;
    // The description as a whole word run of the text: at its start or after a blank, and at
    // its end or before a blank.
    qsizetype at = -1;
    // After a hit inside a longer word the search goes on one character further. For "CT" in "CTA
    // CT 77" the hit at 0 fails because an A follows, and the one at 4 is taken.
    for (qsizetype from = 0; (from = particulars.indexOf(part, from)) >= 0; ++from) {
        const qsizetype end = from + part.size();
        if ((from == 0 || particulars.at(from - 1) == u' ') && (end == particulars.size() || particulars.at(end) == u' ')) {
            at = from;
            break;
        }
    }
    if (at < 0) return particulars;
    // When joined, taking "X-RAY" out of "CBC X-RAY 12345" also removes the blank after it and
    // gives "CBC 12345". At the end of the text the blank before it goes instead, so "CBC X-RAY"
    // becomes "CBC".
    QString after = particulars;
    if (!joined) return after.replace(at, part.size(), first->SlipDescription);
    // Joined: the description and one blank beside it go.
    if (at + part.size() < after.size()) after.remove(at, part.size() + 1);
    else after.remove(at > 0 ? at - 1 : at, part.size() + (at > 0 ? 1 : 0));
    return after;
}

int DeductItemFromLine(PaymentLineModel& payments, const QString& slip, rt::Currency gross,
                       rt::Currency discount) {
    if (slip.isEmpty()) return -1;
    for (int r = 0; r < payments.lineCount(); ++r) {
        PaymentLine l = payments.line(r);
        if (l.Reference != slip) continue;
        l.Amount -= gross;
        l.DiscAmount -= discount;
        l.Net = LineNet(l);
        payments.setLine(r, std::move(l));
        return r;
    }
    return -1;
}


// Asks about each row again instead of relying on the mark it has, so a row whose item has changed
// also loses an outdated mark.
void MarkMdrpItems(db::Connection& db, ItemLineModel& items) {
    for (int r = 0; r < items.lineCount(); ++r) {
        ItemLine l = items.line(r);
        const bool mark = IsMdrpItem(db, l.DeptCode, l.ItemCode);
        // Rows whose mark is already right are not written back, so the model is touched only
        // where something changes.
        if (mark == l.MdrpMark) continue;
        l.MdrpMark = mark;
        items.setLine(r, std::move(l));
    }
}

}  // namespace entry
