#include "entry/common/view/EntryScreenProfile.h"

#include "entry/common/lines/OrColumnMaps.h"

namespace entry {

namespace {

// Control names written one after the other, separated by spaces.
QStringList Names(const char* spaced) { return QString::fromLatin1(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

}  // namespace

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
    p.tabOrder = Names("txtRefNum cboPaymentCode txtIDNum txtAccountNum txtPatientName txtAccountName "
        "txtChargeSlip cmdChargeSlip txtTransCode cmdTransactionCode txtParticulars "
        "txtItemCode cmdItemCode txtQty txtAccountCode cmdAccountCode txtGrossAmount "
        "txtTotalDiscount optNone optGeneral optSenior optQFS cboClass txtPercent "
        "txtNetAmount txtWTax cmdNext txtTotalAmount txtSearch cmdSearch cboCard txtApproval "
        "dtpCardDate txtCardAmount txtDraweeBank txtCheckNum dtpCheckDate txtCheckAmount "
        "txtCashAmount txtCashTendered txtChange cmdSave cmdReset");
    // The change is worked out, never typed: the box shows it and takes no text.
    p.shownOnlyBoxes = Names("txtChange");
    // The percent opens with a discount class; the net is worked out.
    p.closedBoxes = Names("txtPercent txtNetAmount");
    // The slip box's button: the hospital-number cash mode closes it for its receipt.
    p.freshReceiptOpen = Names("txtIDNum txtTotalHospbill txtItemCode txtParticulars cboClass txtGrossAmount "
                               "cboPaymentCode cmdChargeSlip");
    p.freshReceiptClosed = Names("txtTransCode txtWTax txtPercent");
    p.freshLineOpen = Names("txtTransCode txtItemCode");
    p.paymentCodeEntries = [site] { return PaymentCodeEntries(site); };
    p.paymentCodeSetup = [site](const QString& entryText) { return SetupForPaymentCode(entryText, site); };
    p.paymentColumns = OrPaymentColumns;
    const bool newAssessmentMode = site.IsNewAssessmentMode();
    p.itemColumns = [newAssessmentMode](bool discountOption) {
        return OrItemColumns(discountOption, newAssessmentMode);
    };
    return p;
}

EntryScreenProfile TemporaryScreenProfile() {
    EntryScreenProfile p;
    p.title = QStringLiteral("Temporary Receipt Entry");
    p.numberCaption = QStringLiteral("PR Number");
    p.numberLocked = true;
    p.batchOptions = true;
    p.principalOrHeader = true;
    p.discountOptions = true;
    p.scrolls = true;
    p.accountCode = AccountCodeShown::Disabled;
    p.shownOnlyBoxes = Names("txtAccountName txtCreditLimit txtTotalHospbill txtChange txtTotalPayment");
    p.closedBoxes = Names("txtPrincipalOR txtRemitDate");
    p.freshReceiptOpen = Names("txtIDNum txtAccountNum txtItemCode txtPercent cboClass cboPaymentCode");
    p.freshReceiptClosed = Names("txtTransCode");
    p.freshCreditLimit = QString();
    p.freshLineClosed = Names("txtTransCode");
    // The tender ends with the card; the line's account code (where a payment code opens it)
    // comes after the line buttons, not straight after the card amount.
    p.tabOrder = Names("cboPaymentCode txtIDNum txtAccountNum txtPatientName txtChargeSlip txtTransCode "
        "txtItemCode txtParticulars txtGrossAmount cboClass txtPercent txtTotalDiscount "
        "cmdNext txtCashAmount txtCashTendered cmdSave cmdReset txtDraweeBank txtCheckNum "
        "dtpCheckDate txtCheckAmount cboCard txtApproval dtpCardDate txtCardAmount "
        "cmdEdit cmdRemove txtAccountCode");
    p.paymentCodeEntries = TemporaryPaymentCodeEntries;
    p.paymentCodeSetup = SetupForTemporaryPaymentCode;
    p.paymentColumns = TemporaryPaymentColumns;
    p.itemColumns = TemporaryItemColumns;
    return p;
}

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
    p.shownOnlyBoxes = Names("txtAccountName txtCreditLimit txtTotalHospbill txtChange txtTRAmount");
    p.closedBoxes = Names("txtAccountNum txtTotalAmount txtTotalPayment");
    p.freshReceiptOpen = Names("txtIDNum txtAccountNum txtItemCode cboClass txtPercent txtTotalDiscount "
                               "cboPaymentCode");
    p.freshReceiptClosed = Names("txtWTax txtTransCode");
    p.freshLineClosed = Names("txtTransCode");
    p.tabOrder = Names("cboPaymentCode txtIDNum txtAccountNum txtPatientName txtChargeSlip txtTransCode "
        "txtItemCode txtParticulars txtGrossAmount cboClass txtPercent txtTotalDiscount "
        "txtWTax cmdNext txtCashAmount txtCashTendered cmdSave cmdReset txtSearch grdTR "
        "txtDraweeBank txtCheckNum dtpCheckDate txtCheckAmount cboCard txtApproval "
        "dtpCardDate txtCardAmount cmdEdit cmdRemove");
    p.paymentCodeEntries = ManualPaymentCodeEntries;
    p.paymentCodeSetup = SetupForManualPaymentCode;
    p.paymentColumns = ManualPaymentColumns;
    p.itemColumns = ManualItemColumns;
    return p;
}

}  // namespace entry
