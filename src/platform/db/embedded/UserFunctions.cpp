#include "platform/db/embedded/UserFunctions.h"

#include "platform/db/embedded/Tokenizer.h"

#include <functional>

namespace db::embedded {

namespace {

struct Entry {
    const char* name;  // lower case
    std::size_t arity;
    std::function<QString(const std::vector<QString>&)> build;
};

// A look-up of one column of one row, null when the row is missing.
QString Lookup(const char* column, const char* table, const char* key, const QString& value)
{
    return QStringLiteral("(SELECT \"%1\" FROM %2 WHERE \"%3\" = %4 LIMIT 1)")
        .arg(QLatin1String(column), QLatin1String(table), QLatin1String(key), value);
}

const std::vector<Entry>& Entries()
{
    static const std::vector<Entry> entries = {
        // Age in whole years on a date (birth date, as-of date).
        {"fn_computeageinyear", 2,
         [](const std::vector<QString>& a) {
             return QStringLiteral("tsql_fn_computeageinyear(%1, %2)").arg(a[0], a[1]);
         }},
        // Debit or credit flag of a revenue code.
        {"fn_getdrcr", 1,
         [](const std::vector<QString>& a) {
             return Lookup("DRCR", "\"build_file\".\"tbCoRevenueCode\"", "RevenueID", a[0]);
         }},
        // Withholding-tax rate of a doctor.
        {"fn_getwithholdingtax", 1,
         [](const std::vector<QString>& a) {
             return Lookup("WithHoldingTax", "\"build_file\".\"tbCoDoctor\"", "DoctorID", a[0]);
         }},
        // Whether a typed line of a revenue earns patient loyalty points ("Y"); null for a
        // revenue not on file.
        {"fn_revenueforloyaltypoints", 1,
         [](const std::vector<QString>& a) {
             return Lookup("WithLoyaltyPoints", "\"build_file\".\"tbCoRevenueCode\"", "RevenueID", a[0]);
         }},
        // Total of a receipt (0 when there is no such receipt).
        {"fn_getorhospital", 1,
         [](const std::vector<QString>& a) {
             return QStringLiteral("ifnull(%1, 0)")
                 .arg(Lookup("Amount", "\"billing\".\"tbCashORMaster\"", "RefNum", a[0]));
         }},
        // Whether a receipt has pharmacy lines.
        {"fn_checkphrevenue", 1,
         [](const std::vector<QString>& a) {
             return QStringLiteral("EXISTS (SELECT 1 FROM \"billing\".\"tbCashChargeSlips\" "
                                   "WHERE \"RefNum\" = %1 AND \"TransCode\" = 'PH')")
                 .arg(a[0]);
         }},
    };
    return entries;
}

}  // namespace

std::optional<QString> UserFunctions::Expression(const QString& name, const std::vector<QString>& args, int position)
{
    for (const Entry& entry : Entries()) {
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) != 0) continue;
        if (args.size() != entry.arity)
            RaiseTranslationError(QStringLiteral("The function '%1' takes %2 argument(s), not %3")
                                      .arg(name)
                                      .arg(entry.arity)
                                      .arg(args.size()),
                                  position);
        return entry.build(args);
    }
    return std::nullopt;
}

}  // namespace db::embedded
