// Posting a deposit, partial-payment or other-charges line: one payment row booked as a
// credit to the payer, and the line's print line. No slip, department or stock card is
// touched.

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/posting/PostingEngine.h"

#include "receipts/commands/StoredProcs.h"

namespace entry {

void PostDepositLine(PostingContext& ctx, int row) {
    const PaymentLine& line = ctx.lines->at(static_cast<std::size_t>(row));
    // A deposit paid from a debit card is the card's, not the patient's.
    const QString payer = ctx.debitDepositMade ? QStringLiteral("CASH") : ctx.idNumber.trimmed();

    StoredProcs::PaymentDiscountValues v;
    v.PaymentFrom = ctx.payor;
    v.Amount = line.Amount;
    v.UserID = ctx.user;
    v.DrCr = QStringLiteral("C");
    v.CheckNum = ctx.checkNumber;
    v.AccountRef = line.RefNo;
    v.TransDate = ctx.collectionDate.toString(QStringLiteral("MM/dd/yyyy"));
    v.PayorID = payer;
    v.Code = ctx.transactionCode;
    v.PatientType = IsNumericId(payer) ? QStringLiteral("I") : QStringLiteral("O");
    v.RefNum = ctx.receiptNumber;
    v.Quantity = 0;
    v.NetAmount = rt::Currency();
    v.PaymentCode = ctx.PaymentLetter();
    v.IDNum = payer;
    v.WTaxFlag = QStringLiteral("N");
    v.PFFlag = QStringLiteral("N");
    v.AccountNum = ctx.accountNumber;
    v.Reserved29 = ctx.depositTypeCode;
    v.DebitDeposit = false;
    RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(v));

    PrintRow(ctx, row, QStringLiteral("3"),
             ctx.policy.depositPrintsAsDeposit || ctx.transactionCode == QLatin1String("DE")
                 ? QStringLiteral("DEPOSIT")
                 : QStringLiteral("PARTIAL PAYMENT"),
             line.Description, line.Amount);
}

}  // namespace entry
