// Posting a line of an in-patient, out-patient or lump-sum (company) bill: the line's payment
// row; or, for a discounted line of a payer whose ID is not numeric, the discount offset and
// discount rows and the cash and receivable rows; and the line's print line.

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/posting/PostingEngine.h"

#include "receipts/commands/StoredProcs.h"

namespace entry {

void PostHospitalBillLine(PostingContext& ctx, int row) {
    const PaymentLine& line = ctx.lines->at(static_cast<std::size_t>(row));
    const rt::Currency zero;
    const rt::Currency amount = line.Amount;
    rt::Currency discount = line.DiscAmount;
    const QString id = ctx.idNumber.trimmed();
    const bool numericID = IsNumericId(id);
    const QString letter = ctx.PaymentLetter();
    QString code = line.Code;
    if (code.isEmpty()) code = letter == QLatin1String("L") ? QStringLiteral("CP") : QStringLiteral("PY");
    const bool fee = code == QLatin1String("FP");
    const QString drCr = fee ? QStringLiteral("P") : QStringLiteral("C");
    const QString date = ctx.collectionDate.toString(QStringLiteral("MM/dd/yyyy"));

    // The values every row shares.
    auto base = [&]() {
        StoredProcs::PaymentDiscountValues v;
        v.PaymentFrom = ctx.payor;
        v.UserID = ctx.user;
        v.DrCr = drCr;
        v.CheckNum = ctx.checkNumber;
        v.TransDate = date;
        v.ItemID = line.ItemID;
        v.PatientType = QStringLiteral("O");
        v.RefNum = ctx.receiptNumber;
        v.NetAmount = rt::Currency();
        v.IDNum = id;
        v.AccountNum = ctx.accountNumber;
        v.ShareFlag = line.ShareFlag;
        v.DebitDeposit = ctx.debitDepositMade;
        return v;
    };
    // The discount offset (against cash) and the discount row of the patient.
    auto discountRow = [&](bool offset) {
        StoredProcs::PaymentDiscountValues v = base();
        v.RoomID = offset ? QString() : ctx.room;
        v.Amount = offset ? -discount : discount;
        v.EntryType = offset ? QString() : QStringLiteral("DS");
        v.Hospnum = offset ? QStringLiteral("CASH") : ctx.hospitalNumber;
        v.PayorID = offset ? QStringLiteral("CASH") : id;
        v.Code = line.DiscCode;
        v.SourceID = code;
        v.Quantity = 1;
        v.PaymentCode = QStringLiteral("O");
        v.WTaxFlag = QStringLiteral("N");
        v.PFFlag = QStringLiteral("N");
        return v;
    };
    // The cash row, the receivable row and the single row.
    auto paymentRow = [&](rt::Currency value, const QString& entryType, const QString& hospnum, const QString& payor) {
        StoredProcs::PaymentDiscountValues v = base();
        v.Amount = value;
        v.EntryType = entryType;
        v.Hospnum = hospnum;
        v.AccountRef = line.RefNo;
        v.PayorID = payor;
        v.Code = code;
        v.Quantity = 0;
        v.PaymentCode = letter;
        v.WTaxFlag = line.WTaxFlag;
        v.PFFlag = line.ReservedFlag;
        v.WTaxPercent = line.WTaxPercent;
        return v;
    };

    if (ctx.policy.billLineAsOneRow) {
        // One row under the line's own code and reference; the payor's kind from the ID.
        discount = zero;
        StoredProcs::PaymentDiscountValues v = paymentRow(amount, QString(), QString(), id);
        v.Code = line.Code;
        v.PatientType = numericID ? QStringLiteral("I") : QStringLiteral("O");
        v.SlipNum = line.Reference;
        v.WTaxPercent.clear();
        v.ShareFlag.clear();
        v.DebitDeposit = false;
        RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(v));
    } else if (numericID) {
        // An admission's bill: its discount is the billing's, not the cashier's.
        discount = zero;
        StoredProcs::PaymentDiscountValues v = paymentRow(amount, QString(), QString(), id);
        v.PatientType = QStringLiteral("I");
        v.SlipNum = line.Reference;
        RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(v));
    } else if (discount > zero) {
        RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(discountRow(true)));
        RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(discountRow(false)));
        RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(
                                     paymentRow(amount, QString(), QStringLiteral("CASH"), QStringLiteral("CASH"))));
        RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(
                                     paymentRow(amount - discount, QStringLiteral("AR"), QString(), id)));
    } else {
        // A negative discount is not posted: the receipt prints what is posted.
        discount = zero;
        RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(
                                     paymentRow(amount, QString(), QString(), id)));
    }

    PrintRow(ctx, row, fee ? QStringLiteral("8") : QStringLiteral("2"),
             !fee                                   ? QStringLiteral("HB")
             : ctx.policy.feeBillPrintsCodeAndItem ? line.Code + line.ItemID
                                                   : line.Reference,
             line.Description, amount - discount);
}

}  // namespace entry
