/*
 * Builds the settings for three receipt-entry screens: OR, temporary receipt and manual OR. Each
 * function starts from a default EntryScreenProfile and sets only some members, so an option not
 * named in it keeps the struct's default. Besides flags and lists of box names, a profile carries
 * four functions that supply the payment codes, the setup for a chosen code, and the columns for
 * payments and items; they run when called, not while the profile is built.
 */
#include "entry/common/EntryScreenProfile.h"

#include "entry/common/OrColumnMaps.h"

namespace entry {

// The only one of the three profiles that is given the site: the payment codes, their setup and
// the item columns are chosen with it. It sets no shownOnlyBoxes, closedBoxes or accountCode, so
// those stay at their defaults.
EntryScreenProfile OrScreenProfile(const session::Site& site) {
    EntryScreenProfile p;
    p.title = QStringLiteral("OR Data Entry");
    p.numberCaption = QStringLiteral("OR Number");
    p.seriesOptions = true;
    p.batchOptions = true;
    p.principalOrHeader = true;
    p.discountOptions = true;
    p.temporaryReceipts = true;
    p.withholdingTax = true;
    p.quantity = true;
    p.bankList = true;
    p.perItemDiscount = true;
    p.keyLegend = true;
    // The header, the line entry, the lines, the temporary receipts, the tender, save and reset.
    p.tabOrder = {QStringLiteral("txtRefNum"),       QStringLiteral("cboPaymentCode"),
                  QStringLiteral("txtIDNum"),        QStringLiteral("txtAccountNum"),
                  QStringLiteral("txtPatientName"),  QStringLiteral("txtAccountName"),
                  QStringLiteral("txtChargeSlip"),   QStringLiteral("cmdChargeSlip"),
                  QStringLiteral("txtTransCode"),    QStringLiteral("cmdTransactionCode"),
                  QStringLiteral("txtParticulars"),  QStringLiteral("txtItemCode"),
                  QStringLiteral("cmdItemCode"),     QStringLiteral("txtQty"),
                  QStringLiteral("txtAccountCode"),  QStringLiteral("cmdAccountCode"),
                  QStringLiteral("txtGrossAmount"),  QStringLiteral("txtTotalDiscount"),
                  QStringLiteral("optNone"),         QStringLiteral("optGeneral"),
                  QStringLiteral("optSenior"),       QStringLiteral("optQFS"),
                  QStringLiteral("cboClass"),        QStringLiteral("txtPercent"),
                  QStringLiteral("txtNetAmount"),    QStringLiteral("txtWTax"),
                  QStringLiteral("cmdNext"),         QStringLiteral("txtTotalAmount"),
                  QStringLiteral("txtSearch"),       QStringLiteral("cmdSearch"),
                  QStringLiteral("cboCard"),         QStringLiteral("txtApproval"),
                  QStringLiteral("dtpCardDate"),     QStringLiteral("txtCardAmount"),
                  QStringLiteral("txtDraweeBank"),   QStringLiteral("txtCheckNum"),
                  QStringLiteral("dtpCheckDate"),    QStringLiteral("txtCheckAmount"),
                  QStringLiteral("txtCashAmount"),   QStringLiteral("txtCashTendered"),
                  QStringLiteral("txtChange"),       QStringLiteral("cmdSave"),
                  QStringLiteral("cmdReset")};
    // The site is captured by value because these functions can be called after OrScreenProfile
    // has returned, when the caller's reference may no longer be valid.
    p.paymentCodeEntries = [site] { return PaymentCodeEntries(site); };
    p.paymentCodeSetup = [site](const QString& entryText) { return SetupForPaymentCode(entryText, site); };
    p.paymentColumns = [] { return OrPaymentColumns(); };
    // The mode is worked out once here and the item columns keep that answer, so a later change to
    // the site does not reach a profile already built.
    const bool newAssessmentMode = site.IsNewAssessmentMode();
    p.itemColumns = [newAssessmentMode](bool discountOption) {
        return OrItemColumns(discountOption, newAssessmentMode);
    };
    return p;
}

// Unlike the OR profile it does not set withholdingTax or temporaryReceipts, and its tabOrder has
// no txtWTax, txtSearch or cmdSearch. The flags and the list are written separately, so a change
// to one has to be matched by hand in the other.
EntryScreenProfile TemporaryScreenProfile() {
    EntryScreenProfile p;
    p.title = QStringLiteral("Temporary Receipt Entry");
    p.numberCaption = QStringLiteral("PR Number");
    p.numberLocked = true;
    p.batchOptions = true;
    p.principalOrHeader = true;
    p.discountOptions = true;
    p.scrolls = true;
    // The box is Disabled rather than Hidden, and txtAccountCode is still in the tabOrder below;
    // the manual profile hides it and leaves it out of the list.
    p.accountCode = AccountCodeShown::Disabled;
    p.shownOnlyBoxes = {QStringLiteral("txtAccountName"), QStringLiteral("txtCreditLimit"),
                        QStringLiteral("txtTotalHospbill"), QStringLiteral("txtChange"),
                        QStringLiteral("txtTotalPayment")};
    p.closedBoxes = {QStringLiteral("txtPrincipalOR"), QStringLiteral("txtRemitDate")};
    // Cash comes straight after the line entry and before save and reset; the check and card boxes
    // follow those. The OR profile has card, check and then cash, all ahead of save.
    p.tabOrder = {QStringLiteral("cboPaymentCode"),  QStringLiteral("txtIDNum"),
                  QStringLiteral("txtAccountNum"),   QStringLiteral("txtPatientName"),
                  QStringLiteral("txtChargeSlip"),   QStringLiteral("txtTransCode"),
                  QStringLiteral("txtItemCode"),     QStringLiteral("txtParticulars"),
                  QStringLiteral("txtGrossAmount"),  QStringLiteral("cboClass"),
                  QStringLiteral("txtPercent"),      QStringLiteral("txtTotalDiscount"),
                  QStringLiteral("cmdNext"),         QStringLiteral("txtCashAmount"),
                  QStringLiteral("txtCashTendered"), QStringLiteral("cmdSave"),
                  QStringLiteral("cmdReset"),        QStringLiteral("txtDraweeBank"),
                  QStringLiteral("txtCheckNum"),     QStringLiteral("dtpCheckDate"),
                  QStringLiteral("txtCheckAmount"),  QStringLiteral("cboCard"),
                  QStringLiteral("txtApproval"),     QStringLiteral("dtpCardDate"),
                  QStringLiteral("txtCardAmount"),   QStringLiteral("txtAccountCode"),
                  QStringLiteral("cmdEdit"),         QStringLiteral("cmdRemove")};
    p.paymentCodeEntries = [] { return TemporaryPaymentCodeEntries(); };
    p.paymentCodeSetup = [](const QString& entryText) { return SetupForTemporaryPaymentCode(entryText); };
    p.paymentColumns = [] { return TemporaryPaymentColumns(); };
    p.itemColumns = [](bool discountOption) { return TemporaryItemColumns(discountOption); };
    return p;
}

// Sets withholdingTax and temporaryReceipts like the OR profile, but numberLocked and scrolls like
// the temporary one. It leaves batchOptions, principalOrHeader and discountOptions unset, which
// both of the others turn on.
EntryScreenProfile ManualScreenProfile() {
    EntryScreenProfile p;
    p.title = QStringLiteral("Manual OR Data Entry");
    p.numberCaption = QStringLiteral("Manual OR #");
    p.numberLocked = true;
    p.temporaryReceipts = true;
    p.withholdingTax = true;
    p.scrolls = true;
    // The account code still takes the line's code; the cashier does not reach it.
    p.accountCode = AccountCodeShown::Hidden;
    p.shownOnlyBoxes = {QStringLiteral("txtAccountName"), QStringLiteral("txtCreditLimit"),
                        QStringLiteral("txtTotalHospbill"), QStringLiteral("txtChange"),
                        QStringLiteral("txtTRAmount")};
    // txtAccountNum is closed here yet remains in the tabOrder, so a name may stand in both lists.
    p.closedBoxes = {QStringLiteral("txtAccountNum"), QStringLiteral("txtTotalAmount"),
                     QStringLiteral("txtTotalPayment")};
    // txtWTax comes right before cmdNext, and txtSearch and grdTR come after cmdReset; these are
    // the boxes that the temporary list lacks. The names are plain strings, so the compiler does
    // not catch a misspelled one.
    p.tabOrder = {QStringLiteral("cboPaymentCode"),  QStringLiteral("txtIDNum"),
                  QStringLiteral("txtAccountNum"),   QStringLiteral("txtPatientName"),
                  QStringLiteral("txtChargeSlip"),   QStringLiteral("txtTransCode"),
                  QStringLiteral("txtItemCode"),     QStringLiteral("txtParticulars"),
                  QStringLiteral("txtGrossAmount"),  QStringLiteral("cboClass"),
                  QStringLiteral("txtPercent"),      QStringLiteral("txtTotalDiscount"),
                  QStringLiteral("txtWTax"),         QStringLiteral("cmdNext"),
                  QStringLiteral("txtCashAmount"),   QStringLiteral("txtCashTendered"),
                  QStringLiteral("cmdSave"),         QStringLiteral("cmdReset"),
                  QStringLiteral("txtSearch"),       QStringLiteral("grdTR"),
                  QStringLiteral("txtDraweeBank"),   QStringLiteral("txtCheckNum"),
                  QStringLiteral("dtpCheckDate"),    QStringLiteral("txtCheckAmount"),
                  QStringLiteral("cboCard"),         QStringLiteral("txtApproval"),
                  QStringLiteral("dtpCardDate"),     QStringLiteral("txtCardAmount"),
                  QStringLiteral("cmdEdit"),         QStringLiteral("cmdRemove")};
    p.paymentCodeEntries = [] { return ManualPaymentCodeEntries(); };
    p.paymentCodeSetup = [](const QString& entryText) { return SetupForManualPaymentCode(entryText); };
    p.paymentColumns = [] { return ManualPaymentColumns(); };
    p.itemColumns = [](bool discountOption) { return ManualItemColumns(discountOption); };
    return p;
}

}  // namespace entry
