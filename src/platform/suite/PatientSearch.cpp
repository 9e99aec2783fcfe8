/*
 * Finds patients, employees and revenue codes by typed text and leaves the chosen one in a public
 * record of PatientSearch. PatientListing and SearchListing trim and upper-case the text, then try
 * it as an exact key with one of the Read functions. If that finds nothing, a SearchWindow opens,
 * calling a Rows function as its listing for each text, and the chosen code goes through the same
 * Read function to fill the record. All statements run on InitConnection, so it must be set before
 * either call.
 */
#include "platform/suite/PatientSearch.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/suite/ListModel.h"
#include "platform/suite/SearchWindow.h"

#include <QRegularExpression>
#include <QSet>

#include <QDateTime>

namespace suite {

namespace {

// Goes into the top clause of each listing statement and also bounds Merge, so a list joined from
// two reads is no longer than one from a single read.
constexpr int kPatientListLimit = 200;

db::Recordset RunSearch(const db::Connection& connection, const QString& sql) {
    db::Connection c = connection;
    return c.Execute(sql);
}

// A typed text without the pattern characters ([, ], %, _), so what the cashier types is
// matched as it reads.
QString Unpatterned(QString text) {
    // "DE_LA%" becomes "DELA". A text of nothing but these characters comes out empty, and
    // LikePrefix then makes a bare "%", which matches any value that is not null.
    text.remove(QRegularExpression(QStringLiteral("[\\[\\]%_]")));
    return text;
}

// A typed text as a prefix pattern: its apostrophes doubled, the pattern characters left out.
QString LikePrefix(const QString& text) { return db::Quote(Unpatterned(text) + QLatin1Char('%')); }

// Looks at the first character only: "12A" is searched as a number, "A12" as a name.
bool StartsWithDigit(const QString& text) { return !text.isEmpty() && text.at(0).isDigit(); }

// A value that gives no valid date becomes "", so the record of a patient not yet discharged has
// an empty discharge date.
QString DateText(const db::Field& field) {
    const QDateTime d = field.Date();
    return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// The AP in the format makes it a 12-hour clock: 15:05 reads "03:05 PM".
QString TimeText(const db::Field& field) {
    const QDateTime d = field.Date();
    return d.isValid() ? d.toString(QStringLiteral("hh:mm AP")) : QString();
}

// The listed rows, the dates of the columns from `firstDate` on shown as "MM/dd/yyyy" (read as
// dates, not written out and read back; a value that is no date shows as it reads).
ListRows ReadShowingDates(db::Recordset& rs, int firstDate) {
    // firstDate counts columns from 0. As in ListModel::Read, the recordset is read to its end,
    // and one that is not open gives neither headings nor rows.
    ListRows out;
    if (!rs.IsOpen()) return out;
    const int n = rs.FieldCount();
    for (int i = 0; i < n; ++i) out.headings << rs.FieldName(i);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            const db::Field field = rs.Fields(i);
            const QString text = field.Text();
            QDateTime d;
            // An empty text is never parsed, so a missing date stays blank in the list.
            if (i >= firstDate && !text.isEmpty())
                d = field.Value().type() == db::Variant::Type::DateTime ? field.Date() : db::Variant(text).toDateTime();
            row << (d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : text);
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

// Adds the rows of b that a does not hold (by their first column), up to the limit.
void Merge(ListRows& a, ListRows b) {
    // The first list may come from a recordset that was not open and then has no headings of its
    // own.
    if (a.headings.isEmpty()) a.headings = b.headings;
    QSet<QString> listed;
    for (const QStringList& r : a.rows) listed.insert(r.value(0));
    for (QStringList& row : b.rows) {
        // The rows of a stay in front and those of b follow in their own order. If a holds 198
        // rows and b brings five new ones, the first two are added and the rest left out.
        if (static_cast<int>(a.rows.size()) >= kPatientListLimit) break;
        if (listed.contains(row.value(0))) continue;
        // Noting the key here also drops a row that occurs twice within b.
        listed.insert(row.value(0));
        a.rows.push_back(std::move(row));
    }
}

// The admissions (tbPatient) or out-patient visits (tbOutpatient) for a typed text.
ListRows PatientRows(const db::Connection& connection, const QString& table, bool inpatients,
                     const QString& text) {
    // The column order matters: IDNum must stay first, because Merge compares rows by it, and the
    // two dates must stay last, at 6 and 7 counted from 0, to fit the reader below and the widths
    // in PatientListing. The inner join leaves out an admission whose hospital number has no row
    // in tbMaster.
    const QString select =
        QStringLiteral("select top %1 A.IDNum as [ID No.], M.LastName as [Last Name], "
                       "M.FirstName as [First Name], M.MiddleName as [Middle Name], "
                       "A.HospNum as [Hosp. No.], A.RoomID as [Room], A.AdmDate as [Admitted], "
                       "A.DcrDate as [Discharged] from patient_data..%2 A "
                       "inner join patient_data..tbMaster M on M.HospNum = A.HospNum")
            .arg(kPatientListLimit)
            .arg(table);
    auto read = [&](const QString& sql) {
        db::Recordset rs = RunSearch(connection, sql);
        return ReadShowingDates(rs, 6);  // admitted, discharged
    };

    if (text.isEmpty()) {
        // In-patients still admitted, by name; out-patients by the latest visit.
        return read(inpatients
                        ? select + QStringLiteral(" where A.DcrDate is null order by M.LastName, M.FirstName")
                        : select + QStringLiteral(" order by A.AdmDate desc"));
    }
    if (StartsWithDigit(text)) {
        // An ID number first, then a hospital number; each walks its own index.
        ListRows rows = read(select + QStringLiteral(" where A.IDNum like ") + LikePrefix(text) +
                             QStringLiteral(" order by A.IDNum"));
        // A full first read leaves no room, so the second statement is not run. An admission whose
        // ID number and hospital number both begin with the typed digits comes back from both
        // reads; Merge keeps it once, at its place among the ID matches.
        if (static_cast<int>(rows.rows.size()) < kPatientListLimit)
            Merge(rows, read(select + QStringLiteral(" where A.HospNum like ") + LikePrefix(text) +
                             QStringLiteral(" order by A.HospNum, A.AdmDate desc")));
        return rows;
    }
    // Splits at the first comma: "LEE, ANN" gives "LEE" and "ANN", while "LEE," gives an empty
    // first name and is searched by last name alone.
    const int comma = text.indexOf(QLatin1Char(','));
    const QString last = comma >= 0 ? text.left(comma).trimmed() : text;
    const QString first = comma >= 0 ? text.mid(comma + 1).trimmed() : QString();
    const QString order = QStringLiteral(" order by M.LastName, M.FirstName, A.AdmDate desc");
    if (first.isEmpty())
        return read(select + QStringLiteral(" where M.LastName like ") + LikePrefix(last) + order);
    // "LAST, FIRST": the patients of that very last name first, found by the index on the last
    // and first name together, then those of the longer last names it begins; the same rows in
    // the same order as one statement over the last name's prefix, which walked every patient of
    // a common last name to find the first names.
    const QString byFirst = QStringLiteral(" and M.FirstName like ") + LikePrefix(first);
    // Must lose the same characters as LikePrefix removes, or the two statements would not divide
    // the same range. For "DE" the first takes the last name "DE" itself, the second only longer
    // ones such as "DEAN", so appending the second list keeps the order by last name.
    const QString exact = db::Quote(Unpatterned(last));
    ListRows rows = read(select + QStringLiteral(" where M.LastName = ") + exact + byFirst + order);
    if (static_cast<int>(rows.rows.size()) < kPatientListLimit)
        Merge(rows, read(select + QStringLiteral(" where M.LastName > ") + exact + QStringLiteral(" and M.LastName like ") +
                         LikePrefix(last) + byFirst + order));
    return rows;
}

bool ReadPatient(const db::Connection& connection, const QString& table, const QString& id,
                 PatientRecordType& record) {
    // The left join still finds an admission without a tbMaster row; its name fields then have no
    // value to show. The id is joined on after arg() has run, so a "%1" inside it is not taken for
    // a place marker.
    db::Recordset rs = RunSearch(connection,
        QStringLiteral("select A.IDNum, M.LastName, M.FirstName, M.MiddleName, A.HospNum, "
                       "A.AccountNum, A.RoomID, A.BillingDate, A.AdmDate, A.DcrDate "
                       "from patient_data..%1 A left join patient_data..tbMaster M "
                       "on M.HospNum = A.HospNum where A.IDNum = ").arg(table) + db::Quote(id));
    if (rs.Eof()) return false;
    // Filled apart and copied at the end, so the caller's record keeps its former contents when no
    // row is found and is replaced as a whole when one is.
    PatientRecordType r;
    r.IDNumber = rs.Text(QStringLiteral("IDNum"));
    r.LastName = rs.Text(QStringLiteral("LastName"));
    r.FirstName = rs.Text(QStringLiteral("FirstName"));
    r.MiddleName = rs.Text(QStringLiteral("MiddleName"));
    r.HospitalNumber = rs.Text(QStringLiteral("HospNum"));
    r.AccountNum = rs.Text(QStringLiteral("AccountNum"));
    r.RoomID = rs.Text(QStringLiteral("RoomID"));
    r.BillingDate = DateText(rs.Fields(QStringLiteral("BillingDate")));
    r.AdmDate = DateText(rs.Fields(QStringLiteral("AdmDate")));
    r.AdmTime = TimeText(rs.Fields(QStringLiteral("AdmDate")));
    r.DcrDate = DateText(rs.Fields(QStringLiteral("DcrDate")));
    r.DcrTime = TimeText(rs.Fields(QStringLiteral("DcrDate")));
    record = r;
    return true;
}

// Digits search the employee number, other text the last name with an optional first name after a
// comma. An empty text adds no condition and lists the first employees by name.
ListRows EmployeeRows(const db::Connection& connection, const QString& text) {
    QString where;
    if (StartsWithDigit(text)) {
        where = QStringLiteral(" where EmployeeID like ") + LikePrefix(text);
    } else if (!text.isEmpty()) {
        const int comma = text.indexOf(QLatin1Char(','));
        const QString last = comma >= 0 ? text.left(comma).trimmed() : text;
        const QString first = comma >= 0 ? text.mid(comma + 1).trimmed() : QString();
        where = QStringLiteral(" where LastName like ") + LikePrefix(last);
        if (!first.isEmpty()) where += QStringLiteral(" and FirstName like ") + LikePrefix(first);
    }
    db::Recordset rs = RunSearch(connection,
        QStringLiteral("select top %1 EmployeeID as [Employee ID], LastName as [Last Name], "
                       "FirstName as [First Name], MiddleName as [Middle Name] "
                       "from password..tbPasswordMaster").arg(kPatientListLimit) +
            where + QStringLiteral(" order by LastName, FirstName"));
    return ListModel::Read(rs);
}

bool ReadEmployee(const db::Connection& connection, const QString& id, PatientRecordType& record) {
    db::Recordset rs = RunSearch(connection,
        QStringLiteral("select EmployeeID, LastName, FirstName, MiddleName "
                       "from password..tbPasswordMaster where EmployeeID = ") + db::Quote(id));
    if (rs.Eof()) return false;
    // Starts from an empty record, so the fields that only patients have, such as the room and the
    // dates, are "" for an employee.
    PatientRecordType r;
    r.IDNumber = rs.Text(QStringLiteral("EmployeeID"));
    r.LastName = rs.Text(QStringLiteral("LastName"));
    r.FirstName = rs.Text(QStringLiteral("FirstName"));
    r.MiddleName = rs.Text(QStringLiteral("MiddleName"));
    record = r;
    return true;
}

ListRows RevenueRows(const db::Connection& connection, const QString& text) {
    QString where;
    // The text is tried as the start of the code and of the name alike, with no digit test and no
    // split at a comma. A further condition joined with "and" would need brackets around this
    // "or", since "and" binds tighter.
    if (!text.isEmpty())
        where = QStringLiteral(" where RevenueID like ") + LikePrefix(text) +
                QStringLiteral(" or ItemName like ") + LikePrefix(text);
    db::Recordset rs = RunSearch(connection,
        QStringLiteral("select top %1 RevenueID as [Code], ItemName as [Revenue], "
                       "AccountCode as [Account Code], GroupCode as [Group] "
                       "from build_file..tbCoRevenueCode").arg(kPatientListLimit) +
            where + QStringLiteral(" order by RevenueID"));
    return ListModel::Read(rs);
}

// Writes straight into the caller's record, but only after a row is found; all four fields are
// set, so nothing of an earlier choice remains.
bool ReadRevenue(const db::Connection& connection, const QString& code, RevenueRecordType& record) {
    db::Recordset rs = RunSearch(connection,
        QStringLiteral("select RevenueID, ItemName, AccountCode, GroupCode "
                       "from build_file..tbCoRevenueCode where RevenueID = ") + db::Quote(code));
    if (rs.Eof()) return false;
    record.RevenueID = rs.Text(QStringLiteral("RevenueID"));
    record.Revenue = rs.Text(QStringLiteral("ItemName"));
    record.AccountCode = rs.Text(QStringLiteral("AccountCode"));
    record.GroupCode = rs.Text(QStringLiteral("GroupCode"));
    return true;
}

}  // namespace

// Chooses the table and passes the flag along, because for an empty text the two lists differ:
// in-patients not yet discharged by name, out-patients by latest visit.
ListRows PatientListRows(const db::Connection& connection, bool inpatients, const QString& text) {
    return PatientRows(connection, inpatients ? QStringLiteral("tbPatient") : QStringLiteral("tbOutpatient"), inpatients,
                       text);
}

PatientSearch::PatientSearch() = default;
PatientSearch::~PatientSearch() = default;

void PatientSearch::Initialize_Classes() { Initialized_ = true; }

bool PatientSearch::PatientListing(const QString& criteria, int list) {
    const QString text = criteria.trimmed().toUpper();
    QString title;
    SearchWindow::Listing listing;
    std::function<bool(const QString&)> take;
    QList<int> widths;

    if (list == ListInpatients || list == ListOutpatients) {
        const bool in = list == ListInpatients;
        const QString table = in ? QStringLiteral("tbPatient") : QStringLiteral("tbOutpatient");
        // Refers to the member itself, so take fills Inpatient or Outpatient directly.
        PatientRecordType& record = in ? Inpatient : Outpatient;
        title = in ? QStringLiteral("In-Patients") : QStringLiteral("Out-Patients");
        // One width for each column of the select in PatientRows, in the same order.
        widths = {90, 130, 130, 100, 90, 60, 80, 80};
        listing = [this, in](const QString& t) { return PatientListRows(InitConnection, in, t); };
        take = [this, table, &record](const QString& id) {
            return ReadPatient(InitConnection, table, id, record);
        };
    } else if (list == ListEmployees) {
        title = QStringLiteral("Employees");
        widths = {90, 150, 150, 120};
        listing = [this](const QString& t) { return EmployeeRows(InitConnection, t); };
        take = [this](const QString& id) { return ReadEmployee(InitConnection, id, Employee); };
    } else {
        return false;
    }

    // A complete ID number fills the record without a window. An empty text skips this, as it
    // would be looked up as an ID; any other text without a match becomes the window's starting
    // text.
    if (!text.isEmpty() && take(text)) return true;
    SearchWindow window(title, Hospital, listing);
    window.setColumnWidths(widths);
    if (!window.Pick(text)) return false;
    // The listed row lacks the account number, the billing date and the times, so the whole record
    // is read by its ID. The result is false if that row can no longer be found.
    return take(window.ChosenCode());
}

bool PatientSearch::SearchListing(int list, const QString& criteria) {
    // The copy can be changed, so the call below selects the virtual overload taking QString&.
    // Passing criteria itself would call this same function without end. Whatever an override
    // writes into the text is lost with the copy.
    QString copy = criteria;
    return SearchListing(list, copy);
}

bool PatientSearch::SearchListing(int list, QString& criteria) {
    if (list != ListRevenues) return false;
    const QString text = criteria.trimmed().toUpper();
    // Follows the same path as PatientListing: exact code first, then the window, then a read of
    // the chosen code.
    if (!text.isEmpty() && ReadRevenue(InitConnection, text, Revenue)) return true;
    SearchWindow window(QStringLiteral("Revenue Codes"), Hospital,
                        [this](const QString& t) { return RevenueRows(InitConnection, t); });
    window.setColumnWidths({70, 260, 100, 70});
    if (!window.Pick(text)) return false;
    return ReadRevenue(InitConnection, window.ChosenCode(), Revenue);
}

}  // namespace suite
