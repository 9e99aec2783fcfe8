#include "GroupedDocuments.h"

#include "platform/report/ReportDocument.h"
#include "platform/report/RowSource.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/sums/DayRevenueSums.h"
#include "reports/viewers/ReportHelpers.h"
#include "session/Session.h"

#include <QDate>

#include <cmath>

namespace moneyday {

namespace {

using V = db::Variant;

// Which groups a document shows of the day.
enum class Scope {
    ByCode,      // every group, named by its revenue code (RevenueID)
    Pharmacy,    // the pharmacy's lines alone (its rows name no code)
    TotalOnly,   // every line, named by revenue name: its sum alone is judged, and that no line is nameless
};

struct Grouped {
    const char* name;  // the document as the figures name it
    const char* site;
    Scope scope;
    bool listsReceipts;  // a row per line naming its receipt (else per group, for the cashier given)
    std::function<std::optional<ReportRequest>(const QString& date, const QString& collector,
                                                               const ReportInputs& in)>
        request;
};

const std::vector<Grouped>& Documents() {
    using namespace reportcommands;
    auto shift = [](const QString& date, const QString& collector, bool card, bool detailed) {
        DateShift d;
        d.SelectedDate = d.EndDate = date;
        d.SelectedCollector = collector;
        d.Card = card;
        d.Detailed = detailed;
        return d;
    };
    auto range = [](const QString& date, const QString& collector) {
        DateRange r;
        r.StartDate = r.EndDate = date;
        r.SelectedCollector = collector;
        return r;
    };
    static const std::vector<Grouped> docs = {
        {"per-revenue summary", "DEMO", Scope::ByCode, false,
         [=](const QString& d, const QString& c, const ReportInputs& in) { return DailyCollection("mnuDailyCashReport", shift(d, c, false, true), in); }},
        {"receipts by department", "NEDUL", Scope::ByCode, true,
         [=](const QString& d, const QString& c, const ReportInputs& in) { return DateRangeCommand("mnuListofOfficialReceiptsDepartment", range(d, c), in); }},
        {"per clinic", "SOLVIT", Scope::ByCode, true,
         [=](const QString& d, const QString& c, const ReportInputs& in) { return DailyCollection("mnuDetailed", shift(d, c, false, false), in); }},
        {"list of transactions", "SOLVIT", Scope::TotalOnly, true,
         [=](const QString& d, const QString& c, const ReportInputs& in) { return DateRangeCommand("mnuListofTrans", range(d, c), in); }},
        {"summary per department", "YUT", Scope::ByCode, false,
         [=](const QString& d, const QString& c, const ReportInputs& in) { return DailyCollection("mnuPerDept", shift(d, c, false, false), in); }},
        {"summary per department with cards", "YUT", Scope::ByCode, false,
         [=](const QString& d, const QString& c, const ReportInputs& in) { return DailyCollection("mnuPerDept", shift(d, c, true, false), in); }},
        {"detailed per department", "YUT", Scope::ByCode, true,
         [=](const QString& d, const QString& c, const ReportInputs& in) { return DailyCollection("mnuPerDept", shift(d, c, true, true), in); }},
        {"month per department", "YUT", Scope::ByCode, false,
         [=](const QString& d, const QString& c, const ReportInputs& in) { return DailyCollection("mnuMonthlyCollection", shift(d, c, false, false), in); }},
        {"departmental discount", "BAWOLEKS", Scope::ByCode, false,
         [=](const QString& d, const QString& c, const ReportInputs& in) { return DailyCollection("mnuDeptDiscount", shift(d, c, false, false), in); }},
        {"pharmacy cash sales", "KAPO", Scope::Pharmacy, true,
         [](const QString& d, const QString& c, const ReportInputs& in) {
             return PeriodCommand("mnuPharmacyCash",
                                  frmSelectPeriod::Compute(frmSelectPeriod::Kind::Date, QDate::fromString(d, QStringLiteral("MM/dd/yyyy")),
                                                           {}, 0, c),
                                  in);
         }},
    };
    return docs;
}

QString Key(const Grouped& g, const QString& group) {
    return QStringLiteral("grouped %1 at %2: %3").arg(QLatin1String(g.name), QLatin1String(g.site), group);
}

// The document read after every step (GroupedRead::Summary).
bool IsSummary(const Grouped& g) { return &g == &Documents().front(); }

bool ReadNow(const Grouped& g) { return GroupedReading() == GroupedRead::All || IsSummary(g); }

qint64 RowCents(const db::Variant& v) { return std::llround(v.toNumber() * 100.0); }

}  // namespace

GroupedRead& GroupedReading() {
    static GroupedRead reading = GroupedRead::All;
    return reading;
}

bool GroupedLeftOut(const QString& key) {
    if (!key.startsWith(QLatin1String("grouped ")) || GroupedReading() == GroupedRead::All) return false;
    return !key.startsWith(Key(Documents().front(), QString()));
}

std::vector<Row> DocumentRows(const QString& path, const std::vector<db::Variant>& values, bool storedSums) {
    OpenReportNoExport(QStringLiteral("Billing"), path, values);
    const std::shared_ptr<report::ReportDocument> doc = session::Current().CurrentReport;
    if (storedSums) reportsums::ReadStoredSums(*doc);
    std::shared_ptr<report::RowSource> source = doc->MakeRowSource(doc->RunParameterValues());
    source->Open();
    const QStringList columns = source->Columns();
    std::vector<Row> rows;
    for (std::vector<db::Variant> values; source->Next(values);) {
        Row row;
        for (int i = 0; i < columns.size() && i < int(values.size()); ++i) row[columns[i]] = values[std::size_t(i)];
        rows.push_back(std::move(row));
    }
    source->Close();
    session::Current().CurrentReport.reset();
    return rows;
}

std::map<QString, qint64> ReadGroupedDocuments(const QString& date, const QString& collector,
                                               const std::function<bool(const QString&)>& ours, bool sums) {
    std::map<QString, qint64> out;
    for (const Grouped& g : Documents()) {
        if (!ReadNow(g) || (!g.listsReceipts && !sums)) continue;
        ReportInputs in;
        in.site = session::Current().site;
        in.site.SiteCode = QLatin1String(g.site);
        in.HospitalName = QStringLiteral("Drovanel General Hospital");
        in.HospitalAddress = QStringLiteral("145 Mabini Street, Lipa City");
        in.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_") + QLatin1String(g.site);
        in.CollectorID = collector;
        in.Connection = session::Current().Db;
        const auto request = g.request(date, collector, in);
        if (!request) continue;
        // As its command runs it: the days it sums stored first, then read as stored.
        const bool stored = reportcommands::StoreSumsRead(*request, session::Current().Db);
        for (const Row& row : DocumentRows(reportcommands::ReportPath(in, request->File), request->Values, stored)) {
            if (g.listsReceipts && !ours(row.at(QStringLiteral("RefNum")).toText().trimmed().toUpper())) continue;
            const qint64 net = RowCents(row.at(QStringLiteral("Net")));
            out[Key(g, QStringLiteral("total"))] += net;
            if (g.scope == Scope::ByCode) {
                const QString code = row.at(QStringLiteral("RevenueID")).toText().trimmed().toUpper();
                out[Key(g, code.isEmpty() ? QStringLiteral("(no revenue)") : code)] += net;
            } else if (g.scope == Scope::TotalOnly) {
                if (row.at(QStringLiteral("Revenue")).toText().trimmed().isEmpty()) out[Key(g, QStringLiteral("(no revenue)"))] += net;
            }
        }
    }
    return out;
}

void AddGroupedFigures(std::map<QString, qint64>& figures, const std::map<QString, qint64>& byRevenue, bool sums) {
    for (const Grouped& g : Documents()) {
        if (!ReadNow(g) || (!g.listsReceipts && !sums)) continue;
        for (const auto& [code, net] : byRevenue) {
            if (g.scope == Scope::Pharmacy && code != QLatin1String("PH")) continue;
            figures[Key(g, QStringLiteral("total"))] += net;
            if (g.scope == Scope::ByCode) figures[Key(g, code.isEmpty() ? QStringLiteral("(no revenue)") : code)] += net;
        }
    }
}

}  // namespace moneyday
