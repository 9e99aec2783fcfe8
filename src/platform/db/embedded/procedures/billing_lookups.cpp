// The look-up procedures of the cash windows: account codes, other-charge and discount
// revenue codes, patients by hospital number, pending cash assessments, unpaid doctors'
// fees, regular (admitted) patients and a patient's company accounts.
//
// Modes of the code look-ups: '1' the exact code (its columns), '2' the count of candidates
// (RecCount), '0' the pick list (display text first, code second). A candidate is a row whose
// code or name begins with the text, without regard to case; an empty text takes every row.
// Lists give the first 200 candidates in name order: prefixes are matched as ranges on the
// indexed columns, so a keystroke's re-query reads only the rows it shows.

#include "platform/db/embedded/BillPayments.h"
#include "platform/db/embedded/Procedure.h"

#include <QHash>

#include <QDate>

#include <cmath>

#include <algorithm>

namespace db::embedded {

namespace {

constexpr int kListLimit = 200;

// NOCASE folds only the ASCII capitals; the bounds are folded the same way.
QString AsciiLower(QString text) {
    for (QChar& c : text)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 32);
    return text;
}

// "(column >= lo and column < hi)": the texts that begin with the prefix.
struct Prefix {
    QString condition;
    std::vector<Variant> params;
};

Prefix PrefixOn(const QString& column, const QString& prefix) {
    const QString lo = AsciiLower(prefix);
    QString hi = lo;
    hi[hi.size() - 1] = QChar(static_cast<char16_t>(hi.at(hi.size() - 1).unicode() + 1));
    return {QStringLiteral("(%1 >= ? and %1 < ?)").arg(column), {Variant(lo), Variant(hi)}};
}

void Append(std::vector<Variant>& to, const std::vector<Variant>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// "LAST, FIRST": the last-name prefix and the first-name prefix (may be empty).
std::pair<QString, QString> NameParts(const QString& text) {
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma < 0) return {text.trimmed(), QString()};
    return {text.left(comma).trimmed(), text.mid(comma + 1).trimmed()};
}

// A where-clause matching a name prefix on the last- and first-name columns.
Prefix NameCondition(const QString& lastColumn, const QString& firstColumn, const QString& text) {
    const auto [last, first] = NameParts(text);
    Prefix out;
    QStringList parts;
    if (!last.isEmpty()) {
        Prefix p = PrefixOn(lastColumn, last);
        parts << p.condition;
        Append(out.params, p.params);
    }
    if (!first.isEmpty()) {
        Prefix p = PrefixOn(firstColumn, first);
        parts << p.condition;
        Append(out.params, p.params);
    }
    out.condition = parts.isEmpty() ? QStringLiteral("1 = 1") : parts.join(QStringLiteral(" and "));
    return out;
}

bool HasDigit(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}


QString DateText(const Variant& value) {
    const QDateTime d = value.toDateTime();
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString AmountText(double value) { return QString::number(value, 'f', 2); }

Rows CountRows(qint64 count) {
    Rows rows;
    rows.columns = {QStringLiteral("RecCount")};
    rows.rows.push_back({Variant(count)});
    return rows;
}

// ---- Code look-ups over one table -------------------------------------------------------

struct CodeTable {
    QString table;       // schema-qualified
    QString codeColumn;
    QString nameColumn;
    QString filter;      // always applied ("1 = 1" for none)
    QString exactSelect; // columns of mode '1'
    QString listSelect;  // columns of mode '0': display first, code second
};

void SearchCodeTable(ProcedureContext& ctx, const CodeTable& t) {
    const QString mode = ctx.Text(0).trimmed();
    const QString text = ctx.Text(1).trimmed();
    if (mode == QLatin1String("1")) {
        ctx.SetResult(ctx.Query(QStringLiteral("select %1 from %2 where %3 and %4 = ?")
                                    .arg(t.exactSelect, t.table, t.filter, t.codeColumn),
                                {Variant(text)}));
        return;
    }
    QString where = t.filter;
    std::vector<Variant> params;
    if (!text.isEmpty()) {
        const Prefix code = PrefixOn(t.codeColumn, text);
        const Prefix name = PrefixOn(t.nameColumn, text);
        where += QStringLiteral(" and (") + code.condition + QStringLiteral(" or ") + name.condition +
                 QStringLiteral(")");
        Append(params, code.params);
        Append(params, name.params);
    }
    if (mode == QLatin1String("2")) {
        const Rows n = ctx.Query(QStringLiteral("select count(*) from %1 where %2").arg(t.table, where), params);
        ctx.SetResult(CountRows(n.empty() ? 0 : n.rows[0][0].toInteger()));
        return;
    }
    ctx.SetResult(ctx.Query(QStringLiteral("select %1 from %2 where %3 order by %4 limit %5")
                                .arg(t.listSelect, t.table, where, t.nameColumn)
                                .arg(kListLimit),
                            params));
}

// billing..spCash_SearchAccountCodes 'mode','text': the account (payment) codes.
void SearchAccountCodes(ProcedureContext& ctx) {
    SearchCodeTable(ctx, {QStringLiteral("build_file.tbCoPaymentType"), QStringLiteral("PaymentID"),
                     QStringLiteral("PaymentDesc"), QStringLiteral("1 = 1"),
                     QStringLiteral("PaymentID, PaymentDesc, AccountCode, RevenueID, WithSubCode"),
                     QStringLiteral("PaymentDesc as \"Account Name\", PaymentID as \"Code\", "
                                    "AccountCode as \"Account Code\"")});
}

CodeTable RevenueTable(const QString& flag) {
    return {QStringLiteral("build_file.tbCoRevenueCode"), QStringLiteral("RevenueID"),
            QStringLiteral("ItemName"), flag + QStringLiteral(" = 1"),
            QStringLiteral("RevenueID, ItemName as Revenue, RWith as WithItems, AccountCode, GroupCode"),
            QStringLiteral("ItemName as \"Revenue\", RevenueID as \"Code\", AccountCode as \"Account Code\"")};
}

// billing..spCash_SearchRevenueOtherCharges 'mode','text': revenue codes of other charges.
void SearchRevenueOtherCharges(ProcedureContext& ctx) { SearchCodeTable(ctx, RevenueTable(QStringLiteral("isOtherCharges"))); }

// billing..spCash_SearchDiscountCodes 'mode','text': revenue codes of discounts.
void SearchDiscountCodes(ProcedureContext& ctx) { SearchCodeTable(ctx, RevenueTable(QStringLiteral("isDiscount"))); }

// ---- Patients ---------------------------------------------------------------------------

// billing..spCash_SearchHospitalNumber 'text': patients whose hospital number begins with the
// text (when it holds a digit) or whose name begins with it ("LAST, FIRST"); columns
// "Patient Name", HospNo, "Birth Date". Hospital numbers in number order (an exact number
// comes first), names in name order.
void SearchHospitalNumber(ProcedureContext& ctx) {
    const QString text = ctx.Text(0).trimmed();
    QString where = QStringLiteral("1 = 1");
    QString order = QStringLiteral("M.LastName, M.FirstName");
    std::vector<Variant> params;
    if (HasDigit(text)) {
        const Prefix p = PrefixOn(QStringLiteral("M.HospNum"), text);
        where = p.condition;
        params = p.params;
        order = QStringLiteral("M.HospNum");
    } else if (!text.isEmpty()) {
        const Prefix p = NameCondition(QStringLiteral("M.LastName"), QStringLiteral("M.FirstName"), text);
        where = p.condition;
        params = p.params;
    }
    Rows rows = ctx.Query(
        QStringLiteral("select ifnull(M.LastName, '') || ', ' || ifnull(M.FirstName, '') || ' ' || "
                       "ifnull(M.MiddleName, '') as \"Patient Name\", M.HospNum as HospNo, "
                       "M.BirthDate as \"Birth Date\" from patient_data.tbMaster M where %1 "
                       "order by %2 limit %3").arg(where, order).arg(kListLimit),
        params);
    for (auto& row : rows.rows) row[2] = Variant(DateText(row[2]));
    ctx.SetResult(std::move(rows));
}

int AgeOn(const QDate& birth, const QDate& today) {
    if (!birth.isValid()) return -1;
    int age = today.year() - birth.year();
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day())) --age;
    return age;
}

// BILLING..spGlobal_RegularPatients 'current','search type','criteria': admissions with their
// patients. current "1" keeps those still admitted; search type "0" matches the last name
// ("LAST, FIRST"), "1" the admission number. The list's first column is the admission number.
void RegularPatients(ProcedureContext& ctx) {
    const bool currentOnly = ctx.Text(0).trimmed() == QLatin1String("1");
    const bool byNumber = ctx.Text(1).trimmed() == QLatin1String("1");
    const QString text = ctx.Text(2).trimmed();
    QStringList where;
    std::vector<Variant> params;
    if (currentOnly) where << QStringLiteral("A.DcrDate is null");
    QString order = QStringLiteral("M.LastName, M.FirstName, A.AdmDate desc");
    if (byNumber) {
        order = QStringLiteral("A.IDNum");
        if (!text.isEmpty()) {
            const Prefix p = PrefixOn(QStringLiteral("A.IDNum"), text);
            where << p.condition;
            Append(params, p.params);
        }
    } else if (!text.isEmpty()) {
        const Prefix p = NameCondition(QStringLiteral("M.LastName"), QStringLiteral("M.FirstName"), text);
        where << p.condition;
        Append(params, p.params);
    }
    Rows rows = ctx.Query(
        QStringLiteral("select A.IDNum, M.LastName, M.FirstName, M.MiddleName, M.HospNum as Hospnum, "
                       "M.Sex, M.BirthDate, null as Age, M.HouseStreet, M.Barangay, Z.Town, "
                       "Z.Province, M.CivilStatus, A.AdmDate, A.RoomID "
                       "from patient_data.tbPatient A "
                       "join patient_data.tbMaster M on M.HospNum = A.HospNum "
                       "left join build_file.tbcoAddress Z on Z.ZipCode = M.ZipCode "
                       "where %1 order by %2 limit %3")
            .arg(where.isEmpty() ? QStringLiteral("1 = 1") : where.join(QStringLiteral(" and ")), order)
            .arg(kListLimit),
        params);
    const QDate today = ctx.Now().date();
    for (auto& row : rows.rows) {
        const QDate birth = row[6].toDateTime().date();
        const int age = AgeOn(birth, today);
        row[7] = age < 0 ? Variant() : Variant(static_cast<qint64>(age));
        row[6] = Variant(DateText(row[6]));
        row[13] = Variant(DateText(row[13]));
    }
    ctx.SetResult(std::move(rows));
}

// billing..spCash_SearchMultipleCompany 'ID number': the company accounts of an admission or
// visit; columns Company (an account the company table does not hold reads "PERSONAL") and Code.
void SearchMultipleCompany(ProcedureContext& ctx) {
    ctx.SetResult(ctx.Query(
        QStringLiteral("select ifnull(C.Company, 'PERSONAL') as Company, V.AccountNum as Code "
                       "from billing.tbVexaMultipleCompany V "
                       "left join build_file.tbCoCompany C on C.AccountNum = V.AccountNum "
                       "where V.IDNum = ? order by 1"),
        {Variant(ctx.Text(0).trimmed())}));
}

// ---- Cash assessments -------------------------------------------------------------------

// billing..spCash_SearchAssess 'mode','criteria': the cash assessments waiting for payment
// (record status empty) whose number or patient ID begins with the criteria, whose hospital
// number is the criteria, or whose patient name begins with it; an empty criteria takes them
// all. '2' counts them (RecCount); '0' lists one row per assessment: RevenueID, AssessNum,
// PatientName, Dept (the revenue code again), Department, Amount (net of discounts), TransDate,
// IDNum and ERPatient ("*" for emergency-room patients).
void SearchAssess(ProcedureContext& ctx) {
    const QString mode = ctx.Text(0).trimmed();
    const QString criteria = AsciiLower(ctx.Text(1).trimmed());
    const Rows pending = ctx.Query(QStringLiteral(
        "select A.RefNum, min(A.TransDate), max(A.IDNum), max(A.HospNum), max(A.PatientName), "
        "min(A.RevenueID), sum(ifnull(A.Amount, 0) - ifnull(A.Discount, 0)), max(ifnull(A.ERPatient, 0)), "
        "max(R.ItemName) "
        "from billing.tbCashAssessment A "
        "left join build_file.tbCoRevenueCode R on R.RevenueID = A.RevenueID "
        "where (A.RecordStatus is null or A.RecordStatus = '') "
        "group by A.RefNum order by max(A.PatientName), A.RefNum"));
    auto begins = [&criteria](const Variant& v) { return AsciiLower(v.toText()).startsWith(criteria); };
    std::vector<const std::vector<Variant>*> matches;
    for (const auto& row : pending.rows) {
        if (criteria.isEmpty() || begins(row[0]) || begins(row[2]) || begins(row[4]) ||
            AsciiLower(row[3].toText()) == criteria)
            matches.push_back(&row);
    }
    if (mode == QLatin1String("2")) {
        ctx.SetResult(CountRows(static_cast<qint64>(matches.size())));
        return;
    }
    Rows out;
    out.columns = {QStringLiteral("RevenueID"), QStringLiteral("AssessNum"), QStringLiteral("PatientName"),
                   QStringLiteral("Dept"), QStringLiteral("Department"), QStringLiteral("Amount"),
                   QStringLiteral("TransDate"), QStringLiteral("IDNum"), QStringLiteral("ERPatient")};
    if (mode == QLatin1String("0")) {
        for (const auto* row : matches) {
            if (static_cast<int>(out.rows.size()) >= kListLimit) break;
            const auto& r = *row;
            out.rows.push_back({r[5], r[0], r[4], r[5], r[8], Variant(AmountText(r[6].toNumber())),
                                Variant(DateText(r[1])), r[2],
                                Variant(r[7].toInteger() != 0 ? QStringLiteral("*") : QString())});
        }
    }
    ctx.SetResult(std::move(out));
}

// ---- Doctors' fees ----------------------------------------------------------------------

// billing..spCash_SearchProfCharges 'ID number','fee number','revenue code','mode','account':
// the doctors' fees of an admission or visit not yet paid: per doctor, the fees charged
// (revenue "MD") less the fees paid or credited (the doctor's other doctor-related lines) and
// less what the cashier's receipts paid of them, read as the bill reads them
// (ReceiptPaymentsOnBill), so a fee the bill counts as paid is not offered again.
// Mode '1' lists them for the admissions whose number begins with the first value; mode '2'
// gives the one fee of the admission named exactly, whose fee number (the doctor's ID) is the
// second value. When the account names an account charged on the admission's fee lines, only
// those lines count. Columns: RevenueID, FeeNo, Description, DeptCode, PatientName,
// GrossAmount, ItemCode, IDNum.
void SearchProfCharges(ProcedureContext& ctx) {
    const QString id = ctx.Text(0).trimmed();
    const QString feeNumber = ctx.Text(1).trimmed();
    const QString mode = ctx.Text(3).trimmed();
    const QString account = ctx.Text(4).trimmed();
    Rows out;
    out.columns = {QStringLiteral("RevenueID"), QStringLiteral("FeeNo"), QStringLiteral("Description"),
                   QStringLiteral("DeptCode"), QStringLiteral("PatientName"), QStringLiteral("GrossAmount"),
                   QStringLiteral("ItemCode"), QStringLiteral("IDNum")};
    if (id.isEmpty() || (mode != QLatin1String("1") && mode != QLatin1String("2"))) {
        ctx.SetResult(std::move(out));
        return;
    }
    const bool exact = mode == QLatin1String("2");
    const Prefix range = PrefixOn(QStringLiteral("L.IDNum"), id);
    const QString idCondition = exact ? QStringLiteral("L.IDNum = ?") : range.condition;
    const std::vector<Variant> idParams = exact ? std::vector<Variant>{Variant(id)} : range.params;

    for (const QString& table : {QStringLiteral("billing.tbBillDailyBill"), QStringLiteral("billing.tbBillOPDailyOut")}) {
        // The account counts only where the admission's fee lines carry it.
        QString accountCondition = QStringLiteral("1 = 1");
        std::vector<Variant> params = idParams;
        if (!account.isEmpty()) {
            std::vector<Variant> p = idParams;
            p.push_back(Variant(account));
            const Rows charged = ctx.Query(
                QStringLiteral("select 1 from %1 L where %2 and L.AccountNum = ? and upper(L.DRCR) = 'P' limit 1")
                    .arg(table, idCondition), p);
            if (!charged.empty()) {
                accountCondition = QStringLiteral("L.AccountNum = ?");
                params.push_back(Variant(account));
            }
        }
        QString doctorCondition = QStringLiteral("1 = 1");
        if (exact) {
            doctorCondition = QStringLiteral("L.ItemID = ?");
            params.push_back(Variant(feeNumber));
        }
        const Rows fees = ctx.Query(
            QStringLiteral(
                "select L.IDNum, L.ItemID, "
                "sum(case when upper(L.RevenueID) = 'MD' then L.Amount else -L.Amount end) as Balance, "
                "max(D.LastName), max(D.FirstName), "
                "max(ifnull(M.LastName, '') || ', ' || ifnull(M.FirstName, '')) "
                "from %1 L "
                "left join build_file.tbCoDoctor D on D.DoctorID = L.ItemID "
                "left join patient_data.tbPatient P on P.IDNum = L.IDNum "
                "left join patient_data.tbOutpatient O on O.IDNum = L.IDNum "
                "left join patient_data.tbMaster M on M.HospNum = ifnull(P.HospNum, O.HospNum) "
                "where %2 and %3 and %4 and upper(L.DRCR) = 'P' and ifnull(L.RecordStatus, '') <> 'C' "
                "group by L.IDNum, L.ItemID having round(Balance, 2) > 0 "
                "order by L.IDNum, max(D.LastName), max(D.FirstName)")
                .arg(table, idCondition, accountCondition, doctorCondition),
            params);
        // The receipts' fee payments of each admission listed, per doctor (upper-cased: the
        // codes compare without regard to case).
        const QString paidAccount = accountCondition == QLatin1String("1 = 1") ? QString() : account;
        QHash<QString, QHash<QString, double>> paidByAdmission;
        int listed = 0;
        for (const auto& r : fees.rows) {
            if (listed >= kListLimit) break;
            const QString admission = r[0].toText();
            if (!paidByAdmission.contains(admission)) {
                QHash<QString, double>& paid = paidByAdmission[admission];
                for (const auto& p : ReceiptPaymentsOnBill(ctx, admission, paidAccount).rows)
                    if (p[3].toText() == QLatin1String("P")) paid[p[4].toText().trimmed().toUpper()] += p[5].toNumber();
            }
            const double owed = std::round((r[2].toNumber() -
                                            paidByAdmission.value(admission).value(r[1].toText().trimmed().toUpper())) *
                                           100.0) / 100.0;
            if (owed <= 0) continue;
            const QString doctor = QStringLiteral("DR. ") + r[3].toText() + QStringLiteral(", ") + r[4].toText();
            out.rows.push_back({Variant(QStringLiteral("MD")), r[1], Variant(doctor), Variant(QStringLiteral("MD")),
                                r[5], Variant(owed), r[1], r[0]});
            ++listed;
        }
    }
    ctx.SetResult(std::move(out));
}

}  // namespace

void RegisterProcedures_billing_lookups(ProcedureRegistry& r) {
    r.Add(QStringLiteral("billing..spCash_SearchAccountCodes"), &SearchAccountCodes);
    r.Add(QStringLiteral("billing..spCash_SearchRevenueOtherCharges"), &SearchRevenueOtherCharges);
    r.Add(QStringLiteral("billing..spCash_SearchDiscountCodes"), &SearchDiscountCodes);
    r.Add(QStringLiteral("billing..spCash_SearchHospitalNumber"), &SearchHospitalNumber);
    r.Add(QStringLiteral("billing..spGlobal_RegularPatients"), &RegularPatients);
    r.Add(QStringLiteral("billing..spCash_SearchMultipleCompany"), &SearchMultipleCompany);
    r.Add(QStringLiteral("billing..spCash_SearchAssess"), &SearchAssess);
    r.Add(QStringLiteral("billing..spCash_SearchProfCharges"), &SearchProfCharges);
}

}  // namespace db::embedded
