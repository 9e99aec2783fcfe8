#pragma once

// Loading a charge slip or a cash assessment into a receipt window's lines: the billing status
// of a number, the two loaders that put a slip's items into the item lines and describe the
// slip in a LoadedSlipHeader, the payment line built from that header, and the removal of a
// slip's items. Plain functions over the line models, given the connection, the site and the
// window's boxes; the OR, temporary and manual receipt windows load the same slips.

#include "entry/common/lines/LineModels.h"
#include "platform/runtime/Currency.h"
#include "session/Site.h"

#include <QString>

#include <functional>

namespace db { class Connection; }

namespace entry {

// The slip or assessment last loaded.
struct LoadedSlipHeader {
    QString SlipNumber;          // the loaded number in upper case (item lines' slip reference)
    QString SlipPayorName;
    QString SlipDescription;
    rt::Currency SlipAmount;
    rt::Currency SlipDiscount;   // sum of the items' loader discounts
    QString SlipAccountCode;
    QString SlipFromCharge;      // "Y" for a billing charge slip, empty for an assessment
    QString SlipIDNum;
    QString SlipDepartmentID;
    QString SlipCreditTrans = QStringLiteral("N");
    QString SlipOriginalSlip;
    QString SlipPackageCode;
    QString SlipCheckerID;
    QString SlipAssessUserID;
    QString SlipCardNum;
    QString SlipCardTypeID;
    QString SlipItemID;
    rt::Currency SlipDiscountAmount;
    QString SlipDiscountClass;
    double SlipDiscountRate = 0;
    rt::Currency SlipPatientLoyaltyBase;
    rt::Currency SlipDoctorLoyaltyBase;
};

// What a load leaves besides the header: the window variables the save and the account
// fields read.
struct LoadedSlip {
    LoadedSlipHeader header;
    rt::Currency SlipManuGross;
    rt::Currency SlipManuDiscount;
    QString CurrentHospnum;
    QString AssessDiscountName;
    QString AssessDiscountType;
    QString DiscountTypeName;    // "<code>-<name>" of AssessDiscountType, "" when not on file
    // Set by an assessment with a package item: the discount class, percent and total
    // discount fields are locked.
    bool lockDiscountFields = false;
};

// The billing status of a number. A missing row, and a null column, read as 0.
struct SlipStatus {
    rt::Currency Amount, Available, Revoked, Expired, Paid;
};
SlipStatus ReadAssessStatus(db::Connection& db, const QString& slip);
SlipStatus ReadChargeStatus(db::Connection& db, const QString& slip);

// How a receipt window loads slips: what the OR window does beyond the temporary receipt.
struct SlipLoaderProfile {
    bool blankPharmacyDiscountCheck = true;  // an assessment with a blank pharmacy discount is refused
    bool chargePatientRefusal = true;        // a charge slip is refused unless the site takes them
    bool classSelection = true;              // the assessment's class is shown and locks the discount fields
    bool seriesSwitch = true;                // a pharmacy slip switches to the VAT series
    bool siteColumns = true;                 // the loyalty and VAT-exempt columns of the sites
    // The assessment loaded by the site's procedure, described by its items' descriptions;
    // otherwise by the plain procedure only, described by its first row.
    bool siteAssessmentProcedure = true;
    // The payment line of a loaded slip: described "number description" (otherwise
    // "description number"), its item only for a doctor's ("MD") slip, its discount left at
    // 0.00 (otherwise the slip's discount is computed).
    bool numberFirstDescription = false;
    bool slipItemOnlyForMD = false;
    bool discountLeftZero = false;
    // The slip entry of a payment line: a loyalty code ("VR", "DL") redeems points; a payee
    // changed to the slip's locks the discount box; a bill (in- or out-patient) takes "MD"
    // only, other texts refused with a message (otherwise "HB" as well, others kept without
    // one); a blank first slip is asked for by the slip field's caption (otherwise as "the
    // charge slip to be paid").
    bool loyaltyRedemption = true;
    // The redemption only while no line of the receipt carries a discount.
    bool redemptionWithoutDiscountsOnly = true;
    bool payeeChangeLocksDiscount = true;
    bool billTakesOnlyMD = false;
    bool slipPromptFromCaption = true;
    // The loyalty columns and bases with loyalty cards on, even without the site columns.
    bool loyaltyColumns = false;
    // The class and percent of an assessment are those of its last item when that is a
    // pharmacy item (its DiscountName, and its DiscountType as the percent), else none.
    bool pharmacyClassFromType = false;
    // The line's checker, card and item columns are written from the slip; otherwise (a
    // window whose grid has no such columns) the line keeps its own.
    bool slipLineExtras = true;
    // The slip field: "." is a line without a slip, numbered by its row (".3"); a bill's text
    // other than "MD" or exactly "HB" is refused before anything is written (otherwise a text
    // beginning with "HB" still sets up a hospital-bill line).
    bool dotLines = false;
    bool billRefusesBeforeWriting = false;
    // The revoked slip's message closes with a full stop (the OR window's has none).
    bool revokedMessageStop = false;
};
SlipLoaderProfile OrSlipLoaderProfile();
SlipLoaderProfile TemporarySlipLoaderProfile();
SlipLoaderProfile ManualSlipLoaderProfile();

// What the loaders are given.
struct SlipLoadContext {
    db::Connection& db;
    const session::Site& site;
    PaymentLineModel& payments;
    ItemLineModel& items;
    int currentPaymentRow = 0;  // model row of the payment line being entered
    QString payorName;          // the payor box's text
    // Shows a message box (prompt, style as the message-box style numbers); returns the answer.
    std::function<int(const QString&, int)> msgBox;
    SlipLoaderProfile profile = {};
};

// The messages of the slip check, as shown.
namespace slipmsg {
inline const QString kRevoked = QStringLiteral(
    "This slip was revoked by the cost center. Please instruct the patient to secure a new slip");
inline const QString kRevokedStop = QStringLiteral(
    "This slip was revoked by the cost center. Please instruct the patient to secure a new slip.");
// The revoked message as the window of the profile shows it.
inline QString Revoked(const SlipLoaderProfile& profile) { return profile.revokedMessageStop ? kRevokedStop : kRevoked; }
inline const QString kExpired = QStringLiteral(
    "This slip is already expired. Please instruct the patient to secure a new slip.");
inline const QString kAssessmentPaid =
    QStringLiteral("This slip is already marked as paid. Please type another slip.");
inline const QString kChargePaid =
    QStringLiteral("This charge slip is already marked as paid. Please type another slip.");
inline const QString kBlankPharmacyDiscount =
    QStringLiteral("This slip is contains invalid/blank discount from Pharmacy.");
inline const QString kChargePatient = QStringLiteral(
    "This slip is for charge patient. Please use assessment entry for CASH Transaction.");
inline const QString kManualSlip =
    QStringLiteral("Charge Slip not found on computer records. Is this a manual charge slip?");
// A status that names an amount but none of the states a slip can be paid or refused in.
inline const QString kUnknownStatus = QStringLiteral(
    "This slip has no amount available for payment. Please instruct the patient to verify the slip "
    "with the cost center.");
}  // namespace slipmsg

// Loads a charge slip (its status checked first) into the item lines and `out`. Every load
// starts from a clean header. False when refused (with its message) or without items.
bool LoadChargeSlip(SlipLoadContext& ctx, const QString& slip, LoadedSlip& out);
// Loads a cash assessment through the procedure of the site's mode. False when the
// assessment has no rows (nothing changes in the lines then).
bool LoadCashAssessment(SlipLoadContext& ctx, const QString& slip, LoadedSlip& out);

// Takes the item lines of a slip out of the item lines; the model keeps at least one row
// (the last row, when it belongs to the slip, is emptied). Nothing for an empty slip.
void RemoveSlipLines(ItemLineModel& items, const QString& slip);

// Marks every pharmacy item of the item lines sold at the maximum drug retail price (as the
// inventory master flags it), items of slips loaded earlier included; other items lose the
// mark.
void MarkMdrpItems(db::Connection& db, ItemLineModel& items);

// The row of a payment line other than `row` that carries the slip; -1 when none does. A
// slip is on one line of a receipt: every path that loads one asks this first.
int OtherLineWithSlip(const PaymentLineModel& lines, const QString& slip, int row);
// The message that refuses a slip already on the line of that row.
QString SlipAlreadyEnteredMessage(int row);
// A loaded slip or assessment that two payment lines carry (the first such); empty when every
// loaded slip is on one line.
QString SlipOnTwoLines(const std::vector<PaymentLine>& lines);


// The payment line of a loaded slip (the columns the after-load step writes, on the line as
// it stood), before its discount is computed.
PaymentLine SlipPaymentLine(PaymentLine line, const LoadedSlipHeader& h, bool loyaltyCards);
// The same, as a window of that profile writes it.
PaymentLine SlipPaymentLine(PaymentLine line, const LoadedSlipHeader& h, bool loyaltyCards,
                            const SlipLoaderProfile& profile);
// The VAT-exempt amounts of the slip's own item lines.
rt::Currency SlipVatExemptAmount(const ItemLineModel& items, const QString& slip);

// The particulars of a slip's line once `removed` is taken off the slip, `left` the items that
// stay (in the grid's order): the item's own description taken out of the descriptions joined
// (`joined`, as the OR window loads an assessment), or, where the line names the slip's first
// item only, that item's replaced by the first one left. A description another item of the
// slip still carries stays, and so does a line whose slip has no item left.
QString ParticularsAfterItemRemoved(const QString& particulars, const ItemLine& removed,
                                    const std::vector<ItemLine>& left, bool joined);

// Takes a removed item's gross amount and discount off the first payment line whose
// reference is the slip, and recomputes that line's net. Returns the model row changed, or
// -1 when the slip is empty or no line carries it.
int DeductItemFromLine(PaymentLineModel& payments, const QString& slip, rt::Currency gross,
                       rt::Currency discount);


}  // namespace entry
