// Posting a walk-in's or a pharmacy cash line (and, in hospital-number cash mode, the items
// typed for the patient): the line's discount and VAT-exempt rows of the out-patient slip
// table and its discount print line; then per item of the slip the walk-in assessment (cash
// mode), the request to the performing department, the cash transaction, the stock card (and
// the pharmacy card's stock card), the department's logbook, the paid mark of the assessment
// and the item's print line.

#include "entry/common/discounts/Discounts.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/posting/PostingEngine.h"
#include "entry/common/posting/WalkInCashPosting.h"

#include "platform/db/Recordset.h"
#include "platform/runtime/Runtime.h"
#include "receipts/commands/CommandValues.h"
#include "receipts/commands/StockCard.h"
#include "receipts/commands/StoredProcs.h"

#include <QSet>
#include <QStringList>

#include <cmath>

namespace entry {

namespace {

using CommandValues::Quoted;

// An amount times a quantity (taken at four decimals, as the cells keep it), exact, rounded
// once at the fourth decimal, halves to the even digit: 3 of 33.3333 are 99.9999.
rt::Currency AmountForQuantity(rt::Currency amount, double quantity) {
    const __int128 n = static_cast<__int128>(amount.Units()) * std::llround(quantity * 10000.0);
    __int128 units = n / 10000;
    const __int128 rest = n % 10000;
    const __int128 twice = 2 * (rest < 0 ? -rest : rest);
    if (twice > 10000 || (twice == 10000 && units % 2 != 0)) units += n < 0 ? -1 : 1;
    return rt::Currency::FromUnits(static_cast<qint64>(units));
}

// Departments whose requests are logged under the item's department code rather than the
// department that sent it.
bool LogsUnderDepartmentCode(const QString& departmentID, bool unlessIn) {
    if (unlessIn) return departmentID.isEmpty() || departmentID == QLatin1String("IN");
    static const QSet<QString> kWards = {
        QStringLiteral("IN"), QStringLiteral("KS"), QStringLiteral("NS"), QStringLiteral("NU"),
        QStringLiteral("IC"), QStringLiteral("ER"), QStringLiteral("DR"), QStringLiteral("OR"),
        QStringLiteral("PI"), QStringLiteral("CU"), QStringLiteral("RR"),
    };
    return departmentID.isEmpty() || kWards.contains(departmentID);
}

// The discount line's description: the class name (the class text without its code and
// dash); at the sites that print the assessment's own discount name, that name for a cash,
// pharmacy or out-patient slip.
QString DiscountDescription(const PostingContext& ctx, const PaymentLine& line) {
    const session::Site& site = ctx.policy.site;
    const QString className = DiscountClassName(line);
    if (!site.Is("SUNE") && !site.Is("RAVIN") && !site.Is("VAP") && !site.isAllowedDefaultProcess)
        return className;
    const QString slip = ctx.currentSlipNo;
    if (slip.startsWith(QLatin1String("CS")) || slip.startsWith(QLatin1String("PH")) ||
        slip.startsWith(QLatin1String("OP")))
        return ctx.assessmentDiscountName.isEmpty() ? line.MSS : ctx.assessmentDiscountName;
    return className;
}

}  // namespace

QString BuildWalkInAssessmentCommand(const QString& receiptNumber, const QString& patientName,
                                     const QString& itemCode, const QString& departmentCode,
                                     double quantity, rt::Currency gross, const QString& departmentID,
                                     const QString& user, const QString& idNumber,
                                     const QString& hospitalNumber) {
    const QStringList values = {
        Quoted(receiptNumber),
        Quoted(patientName),
        Quoted(itemCode),
        Quoted(departmentCode),
        Quoted(CommandValues::ShortForm(quantity)),
        Quoted(CommandValues::ShortForm(gross)),
        Quoted(departmentID),
        Quoted(user),
        Quoted(idNumber),
        Quoted(hospitalNumber),
        Quoted(QString()),
        Quoted(QString()),
    };
    return QStringLiteral("Patient_Data..spPatient_data_Assessment ") + values.join(QStringLiteral(", "));
}

QString BuildLoadCashAssessmentIDCommand(const QString& receiptNumber, const QString& hospitalNumber,
                                         const QString& idNumber, const QString& departmentCode,
                                         const QString& itemCode) {
    const QStringList values = {Quoted(receiptNumber), Quoted(hospitalNumber), Quoted(idNumber),
                                Quoted(departmentCode), Quoted(itemCode)};
    return QStringLiteral("BILLING..spCash_LoadCashAssessmentID ") + values.join(QLatin1Char(','));
}

QString BuildPharmaCardStockCardCommand(const QString& cardNumber, const QString& itemCode,
                                        const QString& receiptNumber, double quantity,
                                        const QString& cardType, rt::Currency unitPrice,
                                        const QString& cardDiscount) {
    // The card's percent meets the price as the exact decimal it is.
    const rt::Currency perUnit = PercentRate::FromUnits(ParseAmount(cardDiscount).Units()).Of(unitPrice);
    const rt::Currency gross = AmountForQuantity(unitPrice, quantity);
    const QStringList values = {
        Quoted(cardNumber),
        Quoted(itemCode),
        Quoted(receiptNumber),
        CommandValues::Number(quantity),
        Quoted(cardType),
        CommandValues::Amount(gross),
        // The discount per unit as it is shown, to the cent.
        CommandValues::Amount(AmountForQuantity(perUnit.RoundedAsShown(), quantity)),
        CommandValues::Fixed2(gross - AmountForQuantity(perUnit, quantity)),
        Quoted(cardDiscount),
        Quoted(QString()),
        Quoted(QString()),
        Quoted(CommandValues::Amount(unitPrice)),
    };
    return QStringLiteral("Billing..spCash_SaveTotbPharmaCardStockcard ") + values.join(QStringLiteral(", "));
}

void PostWalkInCashLine(PostingContext& ctx, int row) {
    const PaymentLine& line = ctx.lines->at(static_cast<std::size_t>(row));
    const std::vector<ItemLine>& items = *ctx.items;
    // Without the OR's extras the line follows no site's rule: the policy's site stands in
    // for none.
    const bool extras = ctx.policy.slipWindowExtras;
    const bool plain = !extras && ctx.policy.walkInPlain;
    const session::Site site = extras ? ctx.policy.site : session::Site{};
    const bool hospnumCashMode = extras && ctx.hospnumCashMode;
    const QString slip = line.Reference;
    const QString discountCode = line.DiscCode;
    const rt::Currency discount = line.DiscAmount;
    const QString accountCode = line.RefNo;
    const QString numericID = IsNumericId(line.IDNum) ? QStringLiteral("1") : QStringLiteral("0");
    const QString letter = ctx.PaymentLetter();
    const rt::Currency vatExempt = site.Is("GARPU") ? line.VatExempt : rt::Currency();
    const QDateTime collectionDate(ctx.collectionDate, QTime(0, 0));
    const rt::Currency zero;

    // The line's discount row and print line.
    if (discount != zero) {
        QString code = discountCode;
        if (site.Is("RAVIN") || (site.Is("VAP") && ctx.currentSlipNo.startsWith(QLatin1String("OP")))) {
            // The assessment's own discount type, unless it reads as 0 (an empty or
            // non-numeric text does).
            if (ParseAmount(ctx.assessmentDiscountType) != zero) code = ctx.assessmentDiscountType;
        }
        const bool fd = discountCode == QLatin1String("FD");
        RunSaveCommand(ctx.save, StockCard::BuildSaveOPDTransSlipCommand(
                                     code, ctx.receiptNumber, fd && !plain ? line.ItemID : QString(), 0,
                                     QStringLiteral("D"), ctx.payor, -discount, ctx.user,
                                     collectionDate, accountCode, 0, slip, letter,
                                     extras || plain ? QString() : QStringLiteral("Y"), QStringLiteral("N"), zero,
                                     extras ? numericID : QStringLiteral("0"), extras && ctx.debitDepositMade));
        PrintRow(ctx, row, QStringLiteral("D"), fd && extras ? QStringLiteral("FD") + line.ItemID : slip,
                 extras ? DiscountDescription(ctx, line) : DiscountClassName(line), -discount);
    }

    // The VAT-exempt part of the line (GARPU).
    if (vatExempt != zero) {
        RunSaveCommand(ctx.save, StockCard::BuildSaveOPDTransSlipCommand(
                                     QStringLiteral("VE"), ctx.receiptNumber, QString(), 0, QString(),
                                     ctx.payor, -vatExempt, ctx.user, collectionDate,
                                     accountCode, 0, slip, letter, QString(), QStringLiteral("N"), zero,
                                     QStringLiteral("0"), false));
    }

    ctx.printItemsInDetail =
        !ctx.policy.slipPrintMerged && !site.IsNotAllowORPrintDetailed && ItemLineCount(items) <= 10;

    const bool pharmacyVatExempt = discountCode == QLatin1String("CF") && site.Is("GARPU") &&
                                   slip.startsWith(QLatin1String("PH"));
    const QString payorBackquoted = CommandValues::Backquoted(ctx.payor);

    for (const ItemLine& item : items) {
        if (item.IsBlank() || item.SlipReference != slip) continue;

        rt::Currency gross = item.GrossAmount;
        if (pharmacyVatExempt) gross += item.VatExempt;
        const double quantity = item.Quantity == 0 ? 1.0 : item.Quantity;
        const rt::Currency unitPrice = site.Is("YUT") ? item.CashPrice : gross / quantity;

        // A stock item without an item code is posted under its store (as a service of it,
        // but for the plain walk-in line, which keeps it stocked).
        bool stock = item.StockFlag == QLatin1String("1");
        QString department = item.DeptCode;
        if (item.ItemCode.isEmpty() && stock) {
            stock = plain;
            if (item.LocationID == QLatin1String("21"))
                department = QStringLiteral("SC");
            else if (item.LocationID == QLatin1String("20"))
                department = QStringLiteral("15");
        }

        // In hospital-number cash mode each item is first assessed for the patient.
        QString assessID = item.AssessID;
        if (hospnumCashMode) {
            RunSaveCommand(ctx.save, BuildWalkInAssessmentCommand(ctx.receiptNumber, ctx.payor, item.ItemCode,
                                                                  department, quantity, gross,
                                                                  item.DepartmentID, ctx.user, ctx.idNumber,
                                                                  item.Hospnum));
            db::Recordset rs = ctx.save.Execute(BuildLoadCashAssessmentIDCommand(
                ctx.receiptNumber, item.Hospnum, ctx.idNumber, department, item.ItemCode));
            if (!rs.Eof()) assessID = rs.Fields(QStringLiteral("AssessID")).Text();
            rs.Close();
        }

        const rt::Currency itemDiscount = discount != zero ? item.ItemDiscount : zero;
        rt::Currency net = gross - itemDiscount;
        if (stock) {
            if (pharmacyVatExempt)
                net = gross - itemDiscount - item.VatExempt;
            else if (discountCode == QLatin1String("CO") && site.Is("FOLU"))
                net = line.Net;
        }

        RunSaveCommand(ctx.save, StoredProcs::BuildSaveToCommunicationCommand(
                                     department, ctx.receiptNumber, payorBackquoted, gross,
                                     static_cast<float>(quantity), ctx.user, item.ItemCode, item.DepartmentID,
                                     item.RequestDocID, assessID, item.Hospnum, discountCode, net));
        RunSaveCommand(ctx.save, StoredProcs::BuildSaveToCashTransCommand(
                                     department, ctx.receiptNumber, ctx.collectionDate, gross,
                                     static_cast<float>(quantity), ctx.user, item.ItemCode, item.DepartmentID,
                                     item.RequestDocID, assessID, accountCode, discountCode, net,
                                     item.IDNum, ctx.policy.slipRowsWTaxPercent ? line.WTaxPercent : QString(),
                                     !stock ? QString() : extras ? numericID : plain ? QStringLiteral("0") : QString(),
                                     stock && extras && ctx.debitDepositMade));

        if (stock) {
            ctx.save.Execute(StockCard::BuildSaveToStockCardCommand(
                department, item.ItemCode, ctx.receiptNumber, quantity, net, ctx.user,
                item.LocationID, discountCode, QStringLiteral("CASH"), false, slip, itemDiscount,
                ctx.stockCardTime, ctx.user, ctx.lookups));
            if (extras && !item.CardNum.isEmpty())
                ctx.save.Execute(BuildPharmaCardStockCardCommand(item.CardNum, item.ItemCode, ctx.receiptNumber,
                                                                 quantity, item.CardTypeID, unitPrice,
                                                                 item.CardDiscount));
            CheckSaveErrors(ctx.save);
        }

        // The department's logbook, under the item's own department key.
        const QString key = LogsUnderDepartmentCode(item.DepartmentID, ctx.policy.slipLogbookUnlessIn) ? department : item.DepartmentID;
        const QString logbook = StoredProcs::BuildDepartmentMasterCommand(key, assessID);
        if (!logbook.isEmpty()) RunSaveCommand(ctx.save, logbook);

        RunSaveCommand(ctx.save, (extras ? QStringLiteral("Billing..spCash_MarkAssessment ")
                                         : QStringLiteral("billing..spCash_MarkAssessment ")) +
                                     Quoted(assessID) +
                                     QLatin1Char(',') + Quoted(ctx.receiptNumber));

        QString description = CommandValues::Backquoted(item.Description).trimmed();
        PrintDetail d;
        d.amount = gross;
        d.receiptNumber = ctx.receiptNumber;
        d.quantity = ctx.policy.slipPrintMerged ? 1.0 : quantity;
        d.paymentRow = row;
        if (item.LGRP == QLatin1String("F")) {
            d.itemCode = QStringLiteral("8-84-900");
            d.reference = department + item.ItemCode;
            d.description = description;
        } else if (ctx.printItemsInDetail && plain) {
            d.itemCode = item.ItemCode;
            d.reference = slip;
            d.description = description;
        } else if (ctx.printItemsInDetail) {
            const rt::Currency percent = ParseAmount(item.CardDiscount);
            // The card's discount per unit as it is shown, to the cent.
            const rt::Currency perUnit = PercentRate::FromUnits(percent.Units()).Of(unitPrice).RoundedAsShown();
            d.itemCode = item.ItemCode;
            d.reference = slip;
            d.description = description;
            d.discount = itemDiscount;
            d.groupKey = department;
            d.manualDiscount = AmountForQuantity(perUnit, quantity);
            d.cashPrice = unitPrice;
            d.discountRate = percent;
        } else {
            d.reference = slip;
            d.description = line.Description;
            // The temporary receipt's merged line carries the gross alone.
            if (!ctx.policy.slipPrintMerged && !plain) {
                d.discount = itemDiscount;
                d.groupKey = department;
            }
        }
        if (ctx.print) ctx.print(d);
    }
}

}  // namespace entry
