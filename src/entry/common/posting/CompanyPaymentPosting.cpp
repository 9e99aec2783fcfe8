// Posting a company-payment line: the line of one patient of the company, with the discount and
// the withholding tax the company kept back. Up to six payment rows (discount offset and row,
// withholding offset and row, cash row and receivable row) and the line's print line. The
// temporary receipt takes no withholding: its lines make at most four rows. Every row carries
// the room and hospital number of the line's own patient; a line whose admission is not on
// file is refused (it never takes another patient's).

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/posting/PostingEngine.h"

#include "platform/db/Recordset.h"
#include "receipts/commands/CommandValues.h"
#include "receipts/commands/StoredProcs.h"

namespace entry {

void PostCompanyPaymentLine(PostingContext& ctx, int row) {
    const PaymentLine& line = ctx.lines->at(static_cast<std::size_t>(row));
    const rt::Currency amount = line.Amount;
    rt::Currency discount = line.DiscAmount;
    if (discount <= rt::Currency()) discount = rt::Currency();
    rt::Currency withholding = ctx.policy.companyWithholding ? ParseAmount(line.WTaxPercent) : rt::Currency();
    if (withholding <= rt::Currency()) withholding = rt::Currency();
    const QString code = line.Code.isEmpty() ? QStringLiteral("CP") : line.Code;
    const QString drCr = code == QLatin1String("FP") ? QStringLiteral("P") : QStringLiteral("C");
    const QString wtCode = drCr == QLatin1String("P") ? QStringLiteral("66") : QStringLiteral("WT");
    const QString patient = line.Reference;
    const QString typeLetter = IsNumericId(patient) ? QStringLiteral("I") : QStringLiteral("O");
    const QString date = ctx.collectionDate.toString(QStringLiteral("MM/dd/yyyy"));

    // The room and hospital number of the line's own patient (a company pays for several).
    QString room;
    QString hospitalNumber;
    {
        db::Recordset rs =
            ctx.save.Execute(QStringLiteral("Billing..spCash_GetOtherInfo ") + CommandValues::Quoted(patient));
        const bool found = !rs.Eof();
        if (found) {
            room = rs.Text(QStringLiteral("RoomID"));
            hospitalNumber = rs.Text(QStringLiteral("Hospnum"));
        }
        rs.Close();
        if (!found)
            throw PostingRefused(QStringLiteral("The admission %1 of a company line is not on file: its room and "
                                                "hospital number cannot be posted. Correct the line's admission "
                                                "number or remove the line. Nothing was saved.")
                                     .arg(patient.trimmed()));
    }

    // offset: the row against cash; otherwise the patient's row of the given entry type.
    auto row_ = [&](bool offset, rt::Currency value, const QString& entryType, const QString& valueCode,
                    const QString& discountCode) {
        StoredProcs::PaymentDiscountValues v;
        v.PaymentFrom = ctx.payor;
        v.RoomID = room;
        v.Amount = value;
        v.UserID = ctx.user;
        v.DrCr = drCr;
        v.CheckNum = ctx.checkNumber;
        v.EntryType = offset ? QString() : entryType;
        v.Hospnum = offset ? QStringLiteral("CASH") : hospitalNumber;
        v.TransDate = date;
        v.PayorID = offset ? QStringLiteral("CASH") : patient;
        v.Code = valueCode;
        v.ItemID = line.ItemID;
        v.PatientType = offset ? QStringLiteral("O") : typeLetter;
        v.RefNum = ctx.receiptNumber;
        v.Quantity = 1;
        v.DiscountCode = discountCode;
        v.NetAmount = rt::Currency();
        v.PaymentCode = QStringLiteral("V");
        v.IDNum = patient;
        v.WTaxFlag = QStringLiteral("Y");
        v.PFFlag = QStringLiteral("N");
        v.AccountNum = ctx.idNumber;
        v.DebitDeposit = false;
        RunSaveCommand(ctx.save, StoredProcs::BuildSavePaymentDiscountCommand(v));
    };

    if (discount > rt::Currency()) {
        row_(true, -discount, QString(), line.DiscCode, QString());
        row_(false, discount, QStringLiteral("DS"), line.DiscCode, QString());
    }
    if (withholding > rt::Currency()) {
        row_(true, -withholding, QString(), wtCode, QString());
        row_(false, withholding, QStringLiteral("WT"), wtCode, QString());
    }
    if (amount > rt::Currency()) {
        const rt::Currency net = amount - (discount + withholding);
        row_(true, amount, QString(), code, line.DiscCode);
        row_(false, net, QStringLiteral("AR"), code, line.DiscCode);
        PrintRow(ctx, row, patient, code + line.ItemID, line.Description, net);
    }
}

}  // namespace entry
