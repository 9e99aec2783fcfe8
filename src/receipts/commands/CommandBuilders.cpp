#include "receipts/commands/CommandBuilders.h"

#include "platform/db/SqlText.h"
#include "receipts/commands/CommandValues.h"

#include <cmath>

namespace {

using CommandValues::Backquoted;

// A text placed between apostrophes as it stands, its own apostrophes doubled.
QString Q(const QString& text) { return QLatin1Char('\'') + db::Escape(text) + QLatin1Char('\''); }
// A free text placed between apostrophes with its apostrophes turned into backquotes.
QString QB(const QString& text) { return QLatin1Char('\'') + Backquoted(text) + QLatin1Char('\''); }
// A number placed between apostrophes.
QString QN(const QString& number) { return QLatin1Char('\'') + number + QLatin1Char('\''); }

}  // namespace

QString BuildSaveORMasterCommand(const ORMasterArgs& a, const session::Site& site) {
    const auto PlainNumber = CommandValues::Number;
    const QString c = QStringLiteral(", ");
    QString s = QStringLiteral("billing..spCash_SaveOR_Master");
    s += Q(a.ReceiptNumber);
    s += c + Q(a.DateText);
    s += c + QN(PlainNumber(a.Amount));
    s += c + QN(PlainNumber(a.CashAmount));
    s += c + Q(a.CheckNumber);
    s += c + Q(a.Bank);
    s += c + QN(PlainNumber(a.CheckAmount));
    s += c + Q(a.MoneyOrderNumber);
    s += c + QN(PlainNumber(a.MoneyOrderAmount));
    s += c + Q(a.UserCode);
    s += c + Q(a.IDNum);
    s += c + Q(a.HospNum);
    s += c + QB(a.Payor);
    s += c + Q(a.PatientKind);
    s += c + Q(a.PaymentType);
    s += QLatin1Char(',') + QB(a.PaymentFor);
    s += c + Q(a.ShiftNum);
    s += QLatin1Char(',') + Q(a.PrincipalOR);
    s += QLatin1Char(',') + Q(a.BatchNo);
    s += c + Q(a.EmployeeCode);
    s += c + Q(a.Particulars);
    s += c + Q(a.TransactionCode);
    s += c + Q(a.CheckDate);
    s += c + Q(a.Card);
    s += c + Q(a.ApprovalNumber);
    s += c + Q(a.CardDate);
    s += c + QN(PlainNumber(a.CardAmount));
    s += c + QN(PlainNumber(a.CashTendered));
    s += c + QN(PlainNumber(a.Change));
    if (site.EndsReceiptHeaderWithBankCode()) {
        s += c + Q(a.BankCode);
        return s;
    }
    s += c + QN(PlainNumber(a.ReceiptKind));
    s += c + Q(a.TIN);
    s += c + Q(a.BusinessStyle);
    s += c + Q(a.PWDID);
    return s;
}

QString BuildUpdateTerminalCommand(const UpdateTerminalArgs& a) {
    const auto WholeNumber = CommandValues::Whole;
    const QChar c = QLatin1Char(',');
    const QString cb = QStringLiteral(", ");
    QString s = QStringLiteral("billing..spCash_UpdateReceipt3 ");
    s += Q(a.EmployeeCode);
    s += c + QN(WholeNumber(a.ORFrom));
    s += c + QN(WholeNumber(a.ORTo));
    s += c + QN(WholeNumber(a.NextORNumber));
    s += c + Q(a.ORSuffix);
    s += c + Q(a.PrincipalOR);
    s += c + Q(a.BatchNo);
    s += c + QB(a.CashierName);
    s += c + Q(a.ReceiptType);
    s += cb + Q(a.NextPRNumber);
    s += cb + Q(a.NextDiagnosticNumber);
    s += cb + QN(WholeNumber(a.NextManualORNumber));
    s += cb + Q(a.ManualORSuffix);
    s += cb + QN(WholeNumber(a.NextVatORNumber));
    s += c + Q(a.VatORSuffix);
    s += cb + Q(a.Shift);
    return s;
}

QString BuildSaveChargeSlipsCommand(const ChargeSlipArgs& a) {
    const auto PlainCurrency = CommandValues::Currency;
    const auto TwoDecimals = CommandValues::Fixed2;
    const auto WholeNumber = CommandValues::Whole;
    const QString c = QStringLiteral(", ");
    QString s = QStringLiteral("BILLING..spCash_SaveChargeSlips4 ");
    s += Q(a.ReceiptNumber);
    s += c + Q(a.Reference);
    s += c + Q(a.TransactionCode);
    s += c + Q(a.ItemID);
    s += c + TwoDecimals(a.Amount);
    s += c + Q(a.DiscountCode);
    s += c + WholeNumber(a.DiscountPercent);
    s += c + TwoDecimals(a.DiscountAmount);
    s += c + TwoDecimals(a.NetAmount);
    s += c + Q(a.AccountCode);
    s += c + Q(a.PrincipalOR);
    s += c + Q(a.UserCode);
    s += c + QB(a.Description);
    s += c + Q(a.DiscountClassName);
    s += c + Q(a.DebitCredit);
    s += c + Q(a.Group);
    s += c + Q(a.FromCharge);
    s += c + Q(a.IDNum);
    s += c + Q(a.SourceDepartment);
    s += c + PlainCurrency(a.Currency20);
    s += c + PlainCurrency(a.Currency21);
    s += c + PlainCurrency(a.Currency22);
    s += QLatin1Char(' ');
    return s;
}

QString BuildSaveDumpTableCommand(const DumpTableArgs& a) {
    const auto PlainCurrency = CommandValues::Currency;
    const auto PlainNumber = CommandValues::Number;
    const QChar c = QLatin1Char(',');
    const QString cb = QStringLiteral(", ");
    QString s = QStringLiteral("billing..spCash_SaveDumpTableWOPA ");
    s += Q(a.UserID);
    s += cb + QN(PlainNumber(a.LineNumber));
    s += cb + QB(a.ItemCode);
    s += cb + QB(a.Description);
    s += cb + Q(a.Quantity);
    s += cb + Q(a.Amount);
    s += c + QB(a.ReceiptNumber);
    s += c + Q(a.AmountInWords);
    s += cb + Q(a.CashMark);
    s += cb + Q(a.CheckMark);
    s += cb + Q(a.CardMark);
    s += c + Q(a.Reference);
    s += c + Q(a.Discount);
    s += cb + QStringLiteral("0");
    s += cb + PlainCurrency(a.ManualDiscount);
    s += cb + PlainCurrency(a.CashPrice);
    s += cb + PlainCurrency(a.DiscountRate);
    s += QStringLiteral(" , ") + PlainNumber(a.HospitalShare);
    s += c + PlainNumber(a.DoctorShareTax);
    s += c + Q(a.PWDID);
    return s;
}
