/*
 * Builds the texts of four stored-procedure calls by appending the argument values one after
 * another. The values carry no parameter names, so the procedure tells them apart by position
 * alone, and adding, dropping or swapping a line shifts the meaning of those after it. Three forms
 * recur: db::Quote for ordinary text, QB for text whose apostrophes become backquotes, and QN for
 * numbers sent between apostrophes. Some amounts are instead written bare. No state is kept
 * between calls.
 */
#include "receipts/commands/CommandBuilders.h"

#include "platform/db/SqlText.h"
#include "receipts/commands/CommandValues.h"

#include <cmath>

namespace {

using CommandValues::Backquoted;

// A free text placed between apostrophes with its apostrophes turned into backquotes.
QString QB(const QString& text) { return QLatin1Char('\'') + Backquoted(text) + QLatin1Char('\''); }
// A number placed between apostrophes.
QString QN(const QString& number) { return QLatin1Char('\'') + number + QLatin1Char('\''); }

}  // namespace

QString BuildSaveORMasterCommand(const ORMasterArgs& a, const session::Site& site) {
    const auto PlainAmount = CommandValues::Amount;
    const QString c = QStringLiteral(", ");
    QString s = QStringLiteral("billing..spCash_SaveOR_Master");
    s += db::Quote(a.ReceiptNumber);
    s += c + db::Quote(a.DateText);
    s += c + QN(PlainAmount(a.Amount));
    s += c + QN(PlainAmount(a.CashAmount));
    s += c + db::Quote(a.CheckNumber);
    s += c + db::Quote(a.Bank);
    s += c + QN(PlainAmount(a.CheckAmount));
    s += c + db::Quote(a.MoneyOrderNumber);
    s += c + QN(PlainAmount(a.MoneyOrderAmount));
    s += c + db::Quote(a.UserCode);
    s += c + db::Quote(a.IDNum);
    s += c + db::Quote(a.HospNum);
    // QB changes the text itself: "Driver's fee" is sent as 'Driver`s fee', whereas db::Quote
    // would double the apostrophe and keep the wording.
    s += c + QB(a.Payor);
    s += c + db::Quote(a.PatientKind);
    s += c + db::Quote(a.PaymentType);
    s += QLatin1Char(',') + QB(a.PaymentFor);
    // These four values sit between PaymentFor and Particulars, so from here on the position in
    // the command runs four ahead of the numbers in ORMasterArgs: Particulars is numbered 17 there
    // but is the 21st value sent.
    s += c + db::Quote(a.ShiftNum);
    s += QLatin1Char(',') + db::Quote(a.PrincipalOR);
    s += QLatin1Char(',') + db::Quote(a.BatchNo);
    s += c + db::Quote(a.EmployeeCode);
    s += c + db::Quote(a.Particulars);
    s += c + db::Quote(a.TransactionCode);
    s += c + db::Quote(a.CheckDate);
    s += c + db::Quote(a.Card);
    s += c + db::Quote(a.ApprovalNumber);
    s += c + db::Quote(a.CardDate);
    s += c + QN(PlainAmount(a.CardAmount));
    s += c + QN(PlainAmount(a.CashTendered));
    s += c + QN(PlainAmount(a.Change));
    // Both forms share the 29 values above. This one adds the bank code as the 30th and stops; the
    // other adds four values to reach 33 and never sends BankCode.
    if (site.EndsReceiptHeaderWithBankCode()) {
        s += c + db::Quote(a.BankCode);
        return s;
    }
    s += c + QN(CommandValues::Number(a.ReceiptKind));
    s += c + db::Quote(a.TIN);
    s += c + db::Quote(a.BusinessStyle);
    s += c + db::Quote(a.PWDID);
    return s;
}

// Here c is the comma alone and cb the comma with a blank, unlike the header and charge-slip
// builders, where c already includes the blank.
QString BuildUpdateTerminalCommand(const UpdateTerminalArgs& a) {
    const auto WholeNumber = CommandValues::Whole;
    const QChar c = QLatin1Char(',');
    const QString cb = QStringLiteral(", ");
    QString s = QStringLiteral("billing..spCash_UpdateReceipt3 ");
    // The employee code leads and names the row to write, so the order departs from the numbering
    // in UpdateTerminalArgs, where ORFrom is 1.
    s += db::Quote(a.EmployeeCode);
    // Receipt numbers go out as plain digits without padding: 45 becomes '45', not '000045'.
    s += c + QN(WholeNumber(a.ORFrom));
    s += c + QN(WholeNumber(a.ORTo));
    s += c + QN(WholeNumber(a.NextORNumber));
    s += c + db::Quote(a.ORSuffix);
    s += c + db::Quote(a.PrincipalOR);
    s += c + db::Quote(a.BatchNo);
    s += c + QB(a.CashierName);
    s += c + db::Quote(a.ReceiptType);
    // The PR and diagnostic numbers are already text and are quoted as they come, with no number
    // formatting.
    s += cb + db::Quote(a.NextPRNumber);
    s += cb + db::Quote(a.NextDiagnosticNumber);
    s += cb + QN(WholeNumber(a.NextManualORNumber));
    s += cb + db::Quote(a.ManualORSuffix);
    s += cb + QN(WholeNumber(a.NextVatORNumber));
    s += c + db::Quote(a.VatORSuffix);
    s += cb + db::Quote(a.Shift);
    return s;
}

QString BuildSaveChargeSlipsCommand(const ChargeSlipArgs& a) {
    const auto PlainAmount = CommandValues::Amount;
    // Fixed2 is overloaded for double and currency, so its bare name cannot initialise an auto
    // variable as Amount does above; the lambda's parameter type picks the currency version.
    const auto TwoDecimals = [](rt::Currency v) { return CommandValues::Fixed2(v); };
    const auto WholeNumber = CommandValues::Whole;
    const QString c = QStringLiteral(", ");
    QString s = QStringLiteral("BILLING..spCash_SaveChargeSlips4 ");
    s += db::Quote(a.ReceiptNumber);
    s += c + db::Quote(a.Reference);
    s += c + db::Quote(a.TransactionCode);
    s += c + db::Quote(a.ItemID);
    // Amounts in this command stand without apostrophes and with two decimals, so 1234.5 is
    // written 1234.50.
    s += c + TwoDecimals(a.Amount);
    s += c + db::Quote(a.DiscountCode);
    s += c + WholeNumber(a.DiscountPercent);
    s += c + TwoDecimals(a.DiscountAmount);
    s += c + TwoDecimals(a.NetAmount);
    s += c + db::Quote(a.AccountCode);
    s += c + db::Quote(a.PrincipalOR);
    s += c + db::Quote(a.UserCode);
    s += c + QB(a.Description);
    s += c + db::Quote(a.DiscountClassName);
    s += c + db::Quote(a.DebitCredit);
    s += c + db::Quote(a.Group);
    s += c + db::Quote(a.FromCharge);
    s += c + db::Quote(a.IDNum);
    s += c + db::Quote(a.SourceDepartment);
    // The last three amounts use the currency's plain text instead of the two-decimal form used
    // for the amounts above.
    s += c + PlainAmount(a.Currency20);
    s += c + PlainAmount(a.Currency21);
    s += c + PlainAmount(a.Currency22);
    s += QLatin1Char(' ');
    return s;
}

QString BuildSaveDumpTableCommand(const DumpTableArgs& a) {
    const auto PlainAmount = CommandValues::Amount;
    const auto PlainNumber = CommandValues::Number;
    const QChar c = QLatin1Char(',');
    const QString cb = QStringLiteral(", ");
    QString s = QStringLiteral("billing..spCash_SaveDumpTableWOPA ");
    s += db::Quote(a.UserID);
    s += cb + QN(PlainNumber(a.LineNumber));
    s += cb + QB(a.ItemCode);
    s += cb + QB(a.Description);
    // Quantity, Amount and Discount arrive as formatted text and are only quoted; the currency
    // values further down are formatted here and sent bare.
    s += cb + db::Quote(a.Quantity);
    s += cb + db::Quote(a.Amount);
    s += c + QB(a.ReceiptNumber);
    s += c + db::Quote(a.AmountInWords);
    s += cb + db::Quote(a.CashMark);
    s += cb + db::Quote(a.CheckMark);
    s += cb + db::Quote(a.CardMark);
    s += c + db::Quote(a.Reference);
    s += c + db::Quote(a.Discount);
    // The constant fills the 14th position, which has no field in DumpTableArgs; without it
    // ManualDiscount and the values after it would each move one place forward.
    s += cb + QStringLiteral("0");
    s += cb + PlainAmount(a.ManualDiscount);
    s += cb + PlainAmount(a.CashPrice);
    s += cb + PlainAmount(a.DiscountRate);
    s += QStringLiteral(" , ") + PlainAmount(a.HospitalShare);
    s += c + PlainAmount(a.DoctorShareTax);
    s += c + db::Quote(a.PWDID);
    return s;
}
