/*
 * Answers discount questions by building a select statement as text, running it on the caller's
 * connection and reading the first row that comes back. Nothing is cached or written, so each call
 * asks the database again. A missing row is a normal outcome with its own answer, such as no
 * percent, zero rates or "not excluded". Codes and numbers pass through db::Quote on their way
 * into a statement.
 */
#include "entry/common/discounts/DiscountLookups.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Runtime.h"

namespace entry {

namespace {

// The double read from the database becomes an rt::Currency first, so the percent is kept as that
// type's decimal text.
QString NumberText(double v) { return rt::Currency::FromDouble(v).Text(); }

}  // namespace

// The condition on y.ItemID also drops rate rows that found no partner in the left join, since
// their ItemID is null. An item absent from the exam listing therefore yields no row, even when
// its department has a rate for the class.
QString DiscountRateStatement(const QString& classCode, const QString& dept, const QString& itemCode) {
    return QStringLiteral("Select Rate,SpecialRate,y.IsSpecial as IsSpecial,isnull(OPRate,0) as OPRate "
                          "from Build_File..tbcoDiscountRates z"
                          " left join Billing..tbBillExamlisting y"
                          " on z.RevenueID = y.revenueid where z.DiscountType = ")
           + db::Quote(classCode) + QStringLiteral(" and  z.revenueid = ") + db::Quote(dept)
           + QStringLiteral(" and y.ItemID = ") + db::Quote(itemCode);
}

std::optional<QString> LookUpClassPercent(db::Connection& db, const QString& classCode, const ItemLineModel& items,
                                          bool inPatient) {
    std::optional<QString> percent;
    // Runs one query for each line that is not blank. With a first item at 20 and a second at 10
    // the result is "10"; the percents are neither added nor compared.
    for (const ItemLine& item : items.lines()) {
        if (item.IsBlank()) continue;
        db::Recordset rs = db.Execute(DiscountRateStatement(classCode, item.DeptCode, item.ItemCode));
        // An item without a rate row leaves the percent of an earlier item standing.
        if (rs.Eof()) continue;
        // The special flag is tested before the kind of patient. For an out-patient, Rate 20 with
        // OPRate 15 gives 15, while a null or zero OPRate gives 20.
        if (rs.Integer(QStringLiteral("IsSpecial")) == 1)
            percent = NumberText(rs.Number(QStringLiteral("SpecialRate")));
        else if (inPatient)
            percent = NumberText(rs.Number(QStringLiteral("Rate")));
        else if (const double op = rs.Number(QStringLiteral("OPRate")); op != 0)
            percent = NumberText(op);
        else
            percent = NumberText(rs.Number(QStringLiteral("Rate")));
    }
    return percent;
}

MssRates LookUpMssRates(db::Connection& db, const QString& classText) {
    db::Recordset rs =
        db.Execute(QStringLiteral("SELECT * FROM billing..tbMSSClassification where Type = ") + db::Quote(classText));
    if (rs.Eof()) return {};
    // The table keeps fractions (0.25 is 25 %); taken as the decimals they are written with.
    return {PercentRate::FromFraction(rs.Number(QStringLiteral("Procedures2"))),
            PercentRate::FromFraction(rs.Number(QStringLiteral("Supplies2")))};
}

rt::Currency LookUpAssessmentItemDiscount(db::Connection& db, const QString& reference, const QString& itemId) {
    db::Recordset rs = db.Execute(QStringLiteral("Select Discount from billing..tbcashassessment where refnum = ") +
                                  db::Quote(reference) + QStringLiteral(" and ItemID = ") + db::Quote(itemId));
    // Both cases return a zero amount, so a caller cannot tell a missing row from a row without a
    // discount.
    if (rs.Eof() || rs.IsNull(QStringLiteral("Discount"))) return {};
    return rt::Currency::FromDouble(rs.Number(QStringLiteral("Discount")));
}

bool IsSeniorDiscountExcluded(db::Connection& db, const session::Site& site, const QString& dept,
                              const QString& itemCode) {
    // These two departments are looked up in the inventory master, every other one in the exam
    // listing.
    const bool inventory = dept == QLatin1String("CS") || dept == QLatin1String("PH");
    if (!inventory) {
        db::Recordset rs = db.Execute(
            QStringLiteral("select isnull(Senior,0)Senior from Billing..tbbillexamlisting where revenueid = ")
            + db::Quote(dept) + QStringLiteral(" and itemid = ") + db::Quote(itemCode));
        if (rs.Eof()) return false;
        // A null flag was turned into 0 by the statement, so an item on file without the flag is
        // excluded, while an item with no row was let through above.
        return rs.Number(QStringLiteral("Senior")) == 0;
    }
    db::Recordset rs = db.Execute(
        QStringLiteral("Select isnull(isSeniorDiscounted,0) Senior,isnull(isMDRP,0) isMDRP,"
                       "isnull(fixedprice,0)fixedprice from Inventory..tbInvmaster where itemid = ")
        + db::Quote(itemCode));
    if (rs.Eof()) return false;
    const bool senior = rs.Number(QStringLiteral("Senior")) != 0;
    // Only "PH" items at a site with this setting go through the stricter test. There an item
    // flagged senior is still excluded when isMDRP is set, or when it has a fixed price and the
    // site excludes those. "CS" items depend on the senior flag alone.
    if (dept == QLatin1String("PH") && site.isAllowMDRPSeniorNoDiscount) {
        if (!senior || rs.Number(QStringLiteral("isMDRP")) != 0) return true;
        return site.FixedPriceExcludesSenior() && rs.Number(QStringLiteral("fixedprice")) != 0;
    }
    return !senior;
}

bool GetAssessmentDiscount(db::Connection& db, const QString& number) {
    db::Recordset rs = db.Execute(
        QStringLiteral("select MAX(DiscountType) as DiscountType, SUM(Discount) as Discount "
                       "from billing..tbcashassessment where refnum = ")
        + db::Quote(number));
    // The statement has aggregates and no grouping, so it returns one row even for an unknown
    // number, with both columns null. Such a number ends as blank type and discount 0, which gives
    // true.
    if (rs.Eof() || !number.startsWith(QLatin1String("PH"))) return true;
    // A type that is null is as blank as an empty one.
    const QString type = rs.IsNull(QStringLiteral("DiscountType")) ? QString() : rs.Text(QStringLiteral("DiscountType"));
    const double discount = rs.IsNull(QStringLiteral("Discount")) ? 0.0 : rs.Number(QStringLiteral("Discount"));
    // A summed discount of 150 with no type on any row gives false; one row with a type is enough
    // for true, because MAX passes over nulls.
    return !(type.isEmpty() && discount != 0);
}

QString GetAssessmentIDNum(db::Connection& db, const QString& reference) {
    db::Recordset rs =
        db.Execute(QStringLiteral("Select * from Billing..tbCashAssessment where RefNum = ") + db::Quote(reference));
    if (rs.Eof()) return {};
    return rs.Text(QStringLiteral("IDNum"));
}

}  // namespace entry
