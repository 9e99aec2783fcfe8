/*
 * Looks up a doctor, company, exam or other revenue by code and leaves the row found in the record
 * of its list. The list number first selects two functions: one builds the rows for a typed text,
 * the other reads a single row by its exact code. The exact read is tried on the trimmed text
 * before a window is considered, and again on the code picked in the window, so both routes fill
 * the record in the same way. SQL text is put together by the helpers at the top, which quote what
 * was typed. Connection, and OtherSectionID for the other revenues, must be set before a search.
 */
#include "platform/suite/CodeSearch.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/suite/SearchWindow.h"

#include <QRegularExpression>

namespace suite {

namespace {

// Rows listed at most: the list shows the first matches in name order and narrows as the
// cashier types, so one keystroke never reads a whole table.
constexpr int kListLimit = 200;

// Ties a list number to the RevenueID its items are stored under and to the window title.
struct ExamList {
    int list;
    const char* department;
    const char* title;
};

// A new exam list needs a row here and also a case in the switch of SearchListing, which refuses a
// list it has no record for.
constexpr ExamList kExamLists[] = {
    {CodeSearch::ListAudiometry, "AU", "Audiometry Examinations"},
    {CodeSearch::ListCTScan, "CT", "CT-Scan Examinations"},
    {CodeSearch::ListHeartStation, "HS", "Heart Station Examinations"},
    {CodeSearch::ListLaboratory, "LB", "Laboratory Examinations"},
    {CodeSearch::ListNuclear, "NU", "Nuclear Medicine Examinations"},
    {CodeSearch::ListPhysicalTherapy, "PT", "Physical Therapy Procedures"},
    {CodeSearch::ListRespiratory, "PA", "Respiratory Therapy Procedures"},
    {CodeSearch::ListUltrasound, "US", "Ultrasound Examinations"},
    {CodeSearch::ListXRay, "XR", "X-Ray Examinations"},
};

// Execute is called on a local copy, so callers can pass their connection by const reference.
db::Recordset Run(const db::Connection& connection, const QString& sql) {
    db::Connection c = connection;
    return c.Execute(sql);
}

ListRows List(const db::Connection& connection, const QString& sql) {
    db::Recordset rs = Run(connection, sql);
    return ListModel::Read(rs);
}

// "'text%'" for a prefix match, the text's apostrophes doubled.
// A typed text as a prefix pattern: its apostrophes doubled, and the pattern characters
// ([, ], %, _) left out, so what the cashier types is matched as it reads.
QString Prefix(QString text) {
    text.remove(QRegularExpression(QStringLiteral("[\\[\\]%_]")));
    // The wildcard is added after the removal, which would otherwise strip it too: O'N_1 becomes
    // O'N1 and then 'O''N1%'. A text made up only of pattern characters ends as '%'.
    return db::Quote(text + QLatin1Char('%'));
}

// Takes the base type, so one function serves every record derived from RoomRates. The query
// behind rs must select all five rate columns, as ItemExact does.
void ReadRates(const db::Recordset& rs, RoomRates& rates) {
    rates.RateA = rs.Number(QStringLiteral("RateA"));
    rates.RateB = rs.Number(QStringLiteral("RateB"));
    rates.RateC = rs.Number(QStringLiteral("RateC"));
    rates.RateD = rs.Number(QStringLiteral("RateD"));
    rates.RateE = rs.Number(QStringLiteral("RateE"));
}

// A comma switches from code-or-last-name matching to last and first name together: "Cruz, Ju"
// gives LastName like 'Cruz%' and FirstName like 'Ju%', while "Cruz," filters on the last name
// alone. An empty text gives no filter, so the list starts at the first names in order.
QString DoctorListing(const QString& text) {
    QString where;
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        const QString last = text.left(comma).trimmed();
        const QString first = text.mid(comma + 1).trimmed();
        where = QStringLiteral(" where LastName like ") + Prefix(last);
        if (!first.isEmpty()) where += QStringLiteral(" and FirstName like ") + Prefix(first);
    } else if (!text.isEmpty()) {
        where = QStringLiteral(" where DoctorID like ") + Prefix(text) +
                QStringLiteral(" or LastName like ") + Prefix(text);
    }
    // arg applies to the literal alone, before the where clause is joined on, so typed text is
    // never searched for place markers.
    return QStringLiteral("select top %1 DoctorID as [Code], LastName as [Last Name], "
                          "FirstName as [First Name], MiddleName as [Middle Name], "
                          "Department as [Department] from build_file..tbCoDoctor")
               .arg(kListLimit) +
           where + QStringLiteral(" order by LastName, FirstName");
}

QString CompanyListing(const QString& text) {
    QString where;
    if (!text.isEmpty())
        where = QStringLiteral(" where AccountNum like ") + Prefix(text) +
                QStringLiteral(" or Company like ") + Prefix(text);
    return QStringLiteral("select top %1 AccountNum as [Code], Company as [Company], "
                          "Class as [Class] from build_file..tbCoCompany")
               .arg(kListLimit) +
           where + QStringLiteral(" order by Company");
}

QString ItemListing(const QString& department, const QString& text) {
    // The department filter stands even when nothing is typed, so a list never shows another
    // department's items.
    QString where = QStringLiteral(" where RevenueID = ") + db::Quote(department);
    // The parentheses are needed because "and" binds tighter than "or"; without them a name match
    // would bring in items of other departments.
    if (!text.isEmpty())
        where += QStringLiteral(" and (ItemID like ") + Prefix(text) +
                 QStringLiteral(" or ItemName like ") + Prefix(text) + QStringLiteral(")");
    return QStringLiteral("select top %1 ItemID as [Code], ItemName as [Description], "
                          "RateA as [Rate A], RateB as [Rate B], RateC as [Rate C], "
                          "RateD as [Rate D], RateE as [Rate E] from billing..tbBillExamlisting")
               .arg(kListLimit) +
           where + QStringLiteral(" order by ItemName");
}

// Matches on equality within the department, so a code that exists only under another RevenueID is
// not found.
QString ItemExact(const QString& department, const QString& code) {
    return QStringLiteral("select ItemID, ItemName, RateA, RateB, RateC, RateD, RateE "
                          "from billing..tbBillExamlisting where RevenueID = ") +
           db::Quote(department) + QStringLiteral(" and ItemID = ") + db::Quote(code);
}

}  // namespace

CodeSearch::CodeSearch() = default;
CodeSearch::~CodeSearch() = default;

void CodeSearch::Initialize_Classes() { Initialized_ = true; }

// An empty result is also how SearchListing recognises a number that belongs to no list.
QString CodeSearch::ExamDepartment(int list) {
    for (const ExamList& e : kExamLists)
        if (e.list == list) return QString::fromLatin1(e.department);
    return {};
}

bool CodeSearch::SearchListing(int list, const QString& criteria) {
    // The copy is a non-const lvalue, so the call resolves to the virtual overload, including an
    // override in a derived class, and not back to this one.
    QString copy = criteria;
    return SearchListing(list, copy);
}

bool CodeSearch::SearchListing(int list, QString& criteria) {
    const QString text = criteria.trimmed();

    // What the list is: its window, its listing and the read of one chosen code.
    QString title;
    // One width for each column of the listing query, in the same order.
    QList<int> widths;
    QList<int> amounts;
    SearchWindow::Listing listing;
    std::function<bool(const QString&)> take;  // reads the code into the record

    if (list == ListDoctors) {
        title = QStringLiteral("Doctors");
        widths = {90, 150, 150, 120, 140};
        listing = [this](const QString& t) { return List(Connection, DoctorListing(t)); };
        take = [this](const QString& code) {
            db::Recordset rs = Run(Connection,
                QStringLiteral("select DoctorID, LastName, FirstName from build_file..tbCoDoctor "
                               "where DoctorID = ") + db::Quote(code));
            // Leaving before the first assignment keeps the record of an earlier search whole when
            // the code is not found.
            if (rs.Eof()) return false;
            DoctorRecord.ResultCode = rs.Text(QStringLiteral("DoctorID"));
            DoctorRecord.LastName = rs.Text(QStringLiteral("LastName"));
            DoctorRecord.FirstName = rs.Text(QStringLiteral("FirstName"));
            return true;
        };
    } else if (list == ListCompanies) {
        title = QStringLiteral("Companies");
        widths = {90, 360, 60};
        listing = [this](const QString& t) { return List(Connection, CompanyListing(t)); };
        take = [this](const QString& code) {
            db::Recordset rs = Run(Connection,
                QStringLiteral("select AccountNum, Company, Class from build_file..tbCoCompany "
                               "where AccountNum = ") + db::Quote(code));
            if (rs.Eof()) return false;
            CompanyRecord.ResultCode = rs.Text(QStringLiteral("AccountNum"));
            CompanyRecord.CompanyName = rs.Text(QStringLiteral("Company"));
            CompanyRecord.Class = rs.Text(QStringLiteral("Class"));
            return true;
        };
    } else {
        QString department = ExamDepartment(list);
        if (list == ListOtherRevenues) {
            // This list has no row in kExamLists; its department comes from the configuration at
            // the time of the search.
            department = OtherSectionID;
            title = QStringLiteral("Other Revenues");
        } else if (department.isEmpty()) {
            return false;  // no such list
        } else {
            for (const ExamList& e : kExamLists)
                if (e.list == list) title = QString::fromLatin1(e.title);
        }
        widths = {90, 260, 80, 80, 80, 80, 80};
        // Columns counted from 0: after the code and the description, 2 to 6 are Rate A to Rate E.
        amounts = {2, 3, 4, 5, 6};
        // The department is captured by value because both functions run after this block has
        // ended and its local variable is gone.
        listing = [this, department](const QString& t) {
            return List(Connection, ItemListing(department, t));
        };
        take = [this, department, list](const QString& code) {
            db::Recordset rs = Run(Connection, ItemExact(department, code));
            if (rs.Eof()) return false;
            const QString id = rs.Text(QStringLiteral("ItemID"));
            const QString name = rs.Text(QStringLiteral("ItemName"));
            // The records share their code and rates but each names its description field
            // differently, so that field is passed separately.
            auto fill = [&](auto& record, QString& nameField) {
                record.ResultCode = id;
                nameField = name;
                ReadRates(rs, record);
            };
            switch (list) {
            case ListOtherRevenues: fill(OtherRevenueRecord, OtherRevenueRecord.OtherRevenue); break;
            case ListAudiometry: fill(AudioExamRecord, AudioExamRecord.AudExam); break;
            case ListCTScan: fill(CTExamRecord, CTExamRecord.CTExam); break;
            case ListHeartStation: fill(HSExamRecord, HSExamRecord.hsexam); break;
            case ListLaboratory: fill(LABExamRecord, LABExamRecord.LABEXAM); break;
            case ListNuclear: fill(NuclearExamRecord, NuclearExamRecord.NuclearExam); break;
            case ListPhysicalTherapy: fill(PTExamRecord, PTExamRecord.PTExam); break;
            case ListRespiratory: fill(RTSExamRecord, RTSExamRecord.RTSExam); break;
            case ListUltrasound: fill(UltraSoundRecord, UltraSoundRecord.ultraExam); break;
            case ListXRay: fill(XRayExamRecord, XRayExamRecord.XRayExam); break;
            default: return false;
            }
            return true;
        };
    }

    // A criteria that is exactly one code is taken without a window.
    if (!text.isEmpty() && take(text)) return true;
    // Reached when the text is blank or matches no code exactly. The record may still hold an
    // earlier result, so callers must go by the return value.
    if (!SearchMode) return false;

    SearchWindow window(title, CompanyName, listing);
    window.setColumnWidths(widths);
    window.setAmountColumns(amounts);
    // The typed text goes along as the window's starting criteria.
    if (!window.Pick(text)) return false;
    // The row may have gone since it was listed; then nothing was chosen.
    return take(window.ChosenCode());
}

}  // namespace suite
