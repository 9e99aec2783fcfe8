/*
 * Builds the command texts that post one receipt line: the department request, the cash
 * transaction, the logbook entry, and the payment and discount row. The request and payment
 * builders append straight into one reserved text, while the cash transaction joins a list of
 * quoted values. The logbook entry first finds its procedure in a constant table and comes back
 * empty when the department has none. The builders do not depend on each other and keep no state,
 * so they set no order of calls among themselves.
 */
#include "receipts/commands/StoredProcs.h"

#include "receipts/commands/CommandValues.h"

#include "platform/runtime/Runtime.h"

#include <QStringList>

#include <array>

namespace StoredProcs {
namespace {

using CommandValues::AppendQuoted;
using CommandValues::Fixed2;
using CommandValues::Quoted;

// Both pointers refer to string literals, which live as long as the program, so nothing here is
// owned or freed. Several departments may share a procedure, as XR, CT, US and NY do, but a
// department code should stand once, because the search stops at its first match. The table's size
// is written out, so another entry needs a higher count to compile.
struct Logbook {
    const char* department;
    const char* procedure;
};

// Departments that keep a logbook of the requests paid at the cashier, and their procedures.
const std::array<Logbook, 15> kLogbooks = {{
    {"LB", "BILLING..sp_Cash_SaveLabMaster"},
    {"XR", "BILLING..spCash_SaveRadioMaster"},
    {"CT", "BILLING..spCash_SaveRadioMaster"},
    {"US", "BILLING..spCash_SaveRadioMaster"},
    {"NY", "BILLING..spCash_SaveRadioMaster"},
    {"PA", "BILLING..sp_Cash_SavePulmoMaster"},
    {"NU", "BILLING..sp_Cash_SaveNuclearMaster"},
    {"HS", "BILLING..spCash_SaveCardioMaster"},
    {"PT", "BILLING..spCash_SavePTLogbook"},
    {"NE", "BILLING..sp_Cash_SaveNeuroMaster"},
    {"EL", "BILLING..spCash_SaveECGMaster"},
    {"EY", "BILLING..spCash_SaveEndoMaster"},
    {"MM", "BILLING..spCash_SaveMammoMaster"},
    {"WC", "BILLING..spCash_SaveCenterForWomenMaster"},
    {"MI", "BILLING..spCash_SaveMRI"},
}};

}  // namespace

QString BuildSaveToCommunicationCommand(const QString& departmentCode,
                                        const QString& receiptNumber, const QString& payorName,
                                        rt::Currency grossAmount, float quantity,
                                        const QString& assessUserID, const QString& itemCode,
                                        const QString& sourceDepartment,
                                        const QString& requestDocID, const QString& assessID,
                                        const QString& hospitalNumber,
                                        const QString& discountCode, rt::Currency netAmount) {
    // Written into one text made large enough at once, each value appended in its place.
    QString text;
    // A starting capacity, not a limit: a longer text makes the string grow and costs only another
    // allocation.
    text.reserve(320);
    text += QLatin1String("BILLING..spCash_SaveToCommunication2 ");
    const QLatin1String sep(", ");
    // Loops over pointers so that no text is copied; the order in the braces is the order of the
    // values. Here the separator follows each value.
    for (const QString* t : {&departmentCode, &receiptNumber, &payorName}) {  // 1-3
        AppendQuoted(text, *t);
        text += sep;
    }
    AppendQuoted(text, Fixed2(grossAmount));  // 4
    text += sep;
    // The float widens to double and takes that overload of Fixed2, while the two amounts use the
    // currency one. A quantity of 2 is written as '2.00'.
    AppendQuoted(text, Fixed2(quantity));  // 5
    // From here the separator comes before each value, since value 5 was written without one; that
    // is also why value 13 needs its own separator first.
    for (const QString* t : {&assessUserID, &itemCode, &sourceDepartment, &requestDocID, &assessID,
                             &hospitalNumber, &discountCode}) {  // 6-12
        text += sep;
        AppendQuoted(text, *t);
    }
    text += sep;
    AppendQuoted(text, Fixed2(netAmount));  // 13
    text += QLatin1Char(' ');
    return text;
}

QString BuildSaveToCashTransCommand(const QString& departmentCode, const QString& receiptNumber,
                                    const QDate& collectionDate,
                                    rt::Currency amount, float quantity, const QString& userID,
                                    const QString& itemCode, const QString& departmentID,
                                    const QString& requestDocID, const QString& assessID,
                                    const QString& accountCode, const QString& discountCode,
                                    rt::Currency netAmount, const QString& patientID,
                                    const QString& withholdingPercent,
                                    const QString& numericIDFlag, bool debitDepositMade) {
    // Position decides the meaning, so a new value must go in at its place in the procedure's
    // parameter list. Amounts and quantity are rounded to two decimals and then quoted: 1234.5
    // becomes '1234.50'.
    const QStringList first = {
        Quoted(departmentCode),                                              // 1
        Quoted(receiptNumber),                                               // 2
        Quoted(rt::Format(collectionDate, QStringLiteral("MM/dd/yyyy"))),  // 3
        Quoted(Fixed2(amount)),                                              // 4
        Quoted(Fixed2(quantity)),                                            // 5
        Quoted(userID),                                                      // 6
        Quoted(itemCode),                                                    // 7
        Quoted(departmentID),                                                // 8
        Quoted(requestDocID),                                                // 9
        Quoted(assessID),                                                    // 10
        Quoted(accountCode),                                                 // 11
        Quoted(discountCode),                                                // 12
        Quoted(Fixed2(netAmount)),                                           // 13
        Quoted(patientID),                                                   // 14
        Quoted(withholdingPercent),                                          // 15
        Quoted(numericIDFlag),                                               // 16
    };
    // Value 17 stays out of the list because only a comma, without a blank, stands before it; the
    // command ends like 'x','True'.
    return QStringLiteral("BILLING..spCash_SaveToCashTrans2 ") +
           first.join(QStringLiteral(", ")) + QLatin1Char(',') +
           Quoted(CommandValues::Flag(debitDepositMade));                   // 17
}

QString DepartmentMasterProcedure(const QString& departmentCode) {
    // A linear search that compares exactly, so "xr" finds nothing although "XR" does.
    for (const Logbook& entry : kLogbooks) {
        if (departmentCode == QLatin1String(entry.department)) {
            return QString::fromLatin1(entry.procedure);
        }
    }
    return QString();
}

QString BuildDepartmentMasterCommand(const QString& departmentCode, const QString& value) {
    const QString procedure = DepartmentMasterProcedure(departmentCode);
    // Must come before the text is put together; otherwise a department without a logbook would
    // yield a blank and a quoted value with no procedure in front. "XR" with value A1 gives
    // BILLING..spCash_SaveRadioMaster 'A1'.
    if (procedure.isEmpty()) return QString();
    return procedure + QLatin1Char(' ') + Quoted(value);
}

QString BuildSavePaymentDiscountCommand(const PaymentDiscountValues& v) {
    // Written into one text made large enough at once, each value appended in its place.
    QString text;
    text.reserve(640);
    text += QLatin1String("billing..spCash_SavePayment_Discount ");
    // Writes one quoted value and the separator after it into the shared text, which it holds by
    // reference. Bare values bypass it, as it would put apostrophes around them.
    const auto value = [&text](const QString& t, QLatin1String after) {
        AppendQuoted(text, t);
        text += after;
    };
    const QLatin1String sep(", ");
    value(v.PaymentFrom, sep);
    value(v.RoomID, sep);
    value(v.Remarks, sep);
    // Keeps up to four decimals, unlike NetAmount further down: 150.125 is written here as
    // '150.125' but there as 150.13.
    value(CommandValues::Amount(v.Amount), sep);
    // Values 5 to 17; the order in the braces, not that of the struct, decides where each lands.
    for (const QString* t : {&v.UserID, &v.DrCr, &v.CheckNum, &v.EntryType, &v.Hospnum, &v.AccountRef,
                             &v.TransDate, &v.PayorID, &v.Code, &v.ItemID, &v.PatientType,
                             &v.RefNum, &v.SourceID}) {
        value(*t, sep);
    }
    value(v.SlipNum, QLatin1String(",  "));
    // Bare, so the separator is added by hand: a quantity of 1 goes out as 1.00 without
    // apostrophes.
    text += Fixed2(v.Quantity);
    text += sep;
    value(v.DiscountCode, sep);
    text += Fixed2(v.NetAmount);
    text += sep;
    // Values 22 to 28, again with comma and blank; the three after them take the comma alone.
    for (const QString* t : {&v.PaymentCode, &v.PackageCode, &v.IDNum, &v.WTaxFlag, &v.PFFlag,
                             &v.WTaxPercent, &v.AccountNum}) {
        value(*t, sep);
    }
    value(v.Reserved29, QLatin1String(","));
    value(v.Reserved30, QLatin1String(","));
    value(v.ShareFlag, QLatin1String(","));
    // Written without the helper because no separator may follow the last value.
    AppendQuoted(text, CommandValues::Flag(v.DebitDeposit));
    return text;
}

}  // namespace StoredProcs
