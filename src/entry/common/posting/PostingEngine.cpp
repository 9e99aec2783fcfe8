/*
 * Sorts a receipt's payment lines into kinds and hands each to the routine that writes it back,
 * with the helpers those routines share. ChoosePostingRoutine decides the kind from the payment
 * code and the line's slip fields, and PostLine dispatches on the result. The routine then reads
 * its variations from the policy in the context, so the two policy builders here change behaviour
 * without a separate routine per window. Database errors travel as exceptions, so the first failed
 * command keeps the later ones from running.
 */
#include "entry/common/posting/PostingEngine.h"

#include "platform/db/DbError.h"

namespace entry {

// Fields not set here keep the header's defaults, so a changed default also changes this receipt.
PostingPolicy TemporaryPostingPolicy(const session::Site& site) {
    PostingPolicy p;
    p.site = site;
    p.typedLineWithholding = false;
    p.typedLineItemEverywhere = true;
    p.typedDiscountWTaxFlag = QStringLiteral("Y");
    p.depositPrintsAsDeposit = true;
    p.billLineAsOneRow = true;
    p.companyWithholding = false;
    // In the walk-in posting this also turns off item-by-item printing, however few items there
    // are.
    p.slipPrintMerged = true;
    p.slipStockCardGross = true;
    // An item from "ER" is logged under "ER" here; under the ward rule it would go under the
    // item's department code.
    p.slipLogbookUnlessIn = true;
    // The walk-in posting then works with an empty site, so site rules such as the VAT-exempt row
    // do not apply even though the site is set above.
    p.slipWindowExtras = false;
    p.slipRowsWTaxPercent = false;
    return p;
}

PostingPolicy ManualPostingPolicy(const session::Site& site) {
    PostingPolicy p;
    p.site = site;
    p.typedLineWithholding = false;
    p.typedLineItemEverywhere = true;
    p.typedLineRedeemCard = true;
    p.typedDiscountItem = false;
    p.typedLineSlipNet = false;
    p.typedDiscountWTaxFlag = QStringLiteral("Y");
    p.feeBillPrintsCodeAndItem = true;
    p.slipStockCardGross = true;
    p.slipLogbookUnlessIn = true;
    p.slipWindowExtras = false;
    p.slipRowsWTaxPercent = true;
    p.packageLogbookUnderSource = true;
    // Takes effect only because slipWindowExtras is false; the walk-in posting ignores it when the
    // extras are on.
    p.walkInPlain = true;
    return p;
}

QString PostingRoutineName(PostingRoutine routine) {
    switch (routine) {
    case PostingRoutine::Deposit: return QStringLiteral("deposit or partial payment");
    case PostingRoutine::HospitalBill: return QStringLiteral("hospital bill");
    case PostingRoutine::CompanyPayment: return QStringLiteral("company payment");
    case PostingRoutine::Package: return QStringLiteral("package");
    case PostingRoutine::ChargeSlip: return QStringLiteral("charge slip");
    case PostingRoutine::PatientSlip: return QStringLiteral("patient assessment");
    case PostingRoutine::WalkInCash: return QStringLiteral("walk-in cash");
    case PostingRoutine::Manual: return QStringLiteral("typed");
    }
    return QStringLiteral("unknown");
}

// The order of the tests matters, and they are case-sensitive. "CASH TRANS" matches no
// payment-code rule, so the slip fields decide: with the mark "*", no package code, no charge slip
// and ID "CASH", it ends as WalkInCash.
PostingChoice ChoosePostingRoutine(const QString& paymentCodeText, const PaymentLine& line,
                                   bool hospnumCashMode, const QString& transactionCodeText) {
    PostingChoice c;
    const QString letter = paymentCodeText.left(1);
    const bool slip = line.SlipMark == QLatin1String("*");
    // "OT" has to be tested before the single letter "O" below, or other-charges payments would
    // post as hospital bills.
    if (paymentCodeText.startsWith(QLatin1String("OT")) || letter == QLatin1String("P") ||
        letter == QLatin1String("D")) {
        // Spaces alone count as missing. The routine then stays empty, so a caller must check for
        // that before using it.
        if (transactionCodeText.trimmed().isEmpty())
            c.missingTransactionCode = true;
        else
            c.routine = PostingRoutine::Deposit;
    } else if (letter == QLatin1String("I") || letter == QLatin1String("O") || letter == QLatin1String("L")) {
        c.routine = PostingRoutine::HospitalBill;
    } else if (paymentCodeText.startsWith(QLatin1String("CO"))) {
        c.routine = PostingRoutine::CompanyPayment;
    } else if (slip && !line.PackageCode.trimmed().isEmpty()) {
        c.routine = PostingRoutine::Package;
    } else if (slip && line.FromCharge == QLatin1String("Y")) {
        c.routine = PostingRoutine::ChargeSlip;
    } else if (slip && line.IDNum != QLatin1String("CASH") && line.SourceID != QLatin1String("PH")) {
        c.routine = PostingRoutine::PatientSlip;
    } else if (slip) {
        c.routine = PostingRoutine::WalkInCash;
    } else if (hospnumCashMode) {
        c.routine = PostingRoutine::WalkInCash;
        // Only a line without a slip mark ends the mode; slip lines posted before it leave the
        // mode on.
        c.endsHospnumCashMode = true;
    } else {
        c.routine = PostingRoutine::Manual;
    }
    return c;
}

QString MissingTransactionCodeMessage() {
    return QStringLiteral("Revenue Transaction Code is missing in the current process. "
                          "Please Hit the Reset Button to Start Over.");
}

bool IsPostingAvailable(PostingRoutine) {
    // Every kind of line has its routine.
    return true;
}

// Each case returns, so the throw below is reached only by a value outside the enum.
void PostLine(PostingRoutine routine, PostingContext& ctx, int row) {
    switch (routine) {
    case PostingRoutine::Deposit: PostDepositLine(ctx, row); return;
    case PostingRoutine::HospitalBill: PostHospitalBillLine(ctx, row); return;
    case PostingRoutine::CompanyPayment: PostCompanyPaymentLine(ctx, row); return;
    case PostingRoutine::Package: PostPackageLine(ctx, row); return;
    case PostingRoutine::ChargeSlip: PostChargeSlipLine(ctx, row); return;
    case PostingRoutine::PatientSlip: PostPatientSlipLine(ctx, row); return;
    case PostingRoutine::WalkInCash: PostWalkInCashLine(ctx, row); return;
    case PostingRoutine::Manual: PostManualLine(ctx, row); return;
    }
    throw db::DbError(kPostingNotAvailable, QStringLiteral("Receipt posting"),
                      QStringLiteral("A payment line of an unknown kind cannot be posted."));
}

// Code that calls Execute directly, as the walk-in stock card step does, must call this itself.
// Only the first entry is raised.
void CheckSaveErrors(db::Connection& save) {
    const std::vector<db::ErrorInfo>& errors = save.Errors();
    if (!errors.empty()) throw db::DbError(errors.front());
}

void PrintRow(const PostingContext& ctx, int row, const QString& itemCode, const QString& reference,
              const QString& description, rt::Currency amount, double quantity) {
    PrintDetail d;
    d.itemCode = itemCode;
    d.reference = reference;
    d.description = description;
    d.amount = amount;
    d.receiptNumber = ctx.receiptNumber;
    d.quantity = quantity;
    d.paymentRow = row;
    // Calling an empty std::function would throw, hence the test.
    if (ctx.print) ctx.print(d);
}

// Any result set is dropped, so a command whose rows are needed, such as the AssessID look-up,
// runs through Execute instead.
void RunSaveCommand(db::Connection& save, const QString& text) {
    save.Execute(text);
    CheckSaveErrors(save);
}

// Counts across the whole list, not per slip: two slips of six items give 12, which is over the
// walk-in posting's limit of ten for detailed printing.
int ItemLineCount(const std::vector<ItemLine>& items) {
    int n = 0;
    for (const ItemLine& i : items)
        if (!i.IsBlank()) ++n;
    return n;
}

}  // namespace entry
