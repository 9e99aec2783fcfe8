// The pick lists' re-query on every keystroke, on the hospital-size data set: the cashier types
// a name or a number one letter at a time and the list is read again each time, with the
// statement texts the look-up windows use (the patient look-up's lists through its own listing).
// Each benchmark types its words in full, three times; the counters give the median and the
// worst keystroke (the time to run the statements and read every listed field, as the list fill
// does). The patient look-up's lists are timed beside the same statements through SQLite's C
// API, keystroke by keystroke.

#include "BenchData.h"
#include "RawDatabase.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/suite/ListModel.h"
#include "platform/suite/PatientSearch.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kListLimit = 200;

// The statements of one keystroke, run in order until the list holds kListLimit rows.
using Statements = std::function<QStringList(const QString& typed)>;
// One keystroke's list read whole: its rows for the typed text; gives how many.
using Keystroke = std::function<int(const QString& typed)>;

QString Prefix(const QString& text) { return db::Quote(text + QLatin1Char('%')); }

bool StartsWithDigit(const QString& text) { return !text.isEmpty() && text.at(0).isDigit(); }

// The times of one way of listing, per keystroke, one per pass.
struct Passes {
    std::vector<std::vector<double>> times;
    long listed = 0;

    void Add(std::size_t keystroke, double ms, int rows) {
        if (times.size() <= keystroke) times.emplace_back();
        times[keystroke].push_back(ms);
        listed += rows;
    }
    // A keystroke's time is the median of its passes, so one hiccup of a busy machine does not
    // make a keystroke slow.
    std::vector<double> PerKeystroke() const {
        std::vector<double> out;
        for (std::vector<double> passes : times) {
            std::sort(passes.begin(), passes.end());
            out.push_back(passes[passes.size() / 2]);
        }
        return out;
    }
};

double TimeKeystroke(const Keystroke& list, const QString& typed, int& rows) {
    const auto start = std::chrono::steady_clock::now();
    rows = list(typed);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return took.count();
}

// Types the words one letter at a time through `list`, and when given through `baseline` too
// (the same statements through SQLite's C API), each keystroke through both one after the other
// so that both sides are timed under the same load. The counters give the median and the worst
// keystroke (the label names it), the slowest single pass, and the baseline's median and worst.
void TypeWords(benchmark::State& state, const QStringList& words, const Keystroke& list, const Keystroke& baseline = {}) {
    if (!bench_data::HospitalReady()) {
        state.SkipWithError("no hospital data set (run bench/make-hospital-data and pass --data=<folder>)");
        return;
    }
    Passes layer, raw;
    std::vector<QString> typedTexts;
    for (auto _ : state) {
        std::size_t keystroke = 0;
        for (const QString& word : words) {
            for (int n = 1; n <= word.size(); ++n, ++keystroke) {
                const QString typed = word.left(n);
                if (typedTexts.size() <= keystroke) typedTexts.push_back(typed);
                int rows = 0;
                layer.Add(keystroke, TimeKeystroke(list, typed, rows), rows);
                if (baseline) {
                    int rawRows = 0;
                    raw.Add(keystroke, TimeKeystroke(baseline, typed, rawRows), rawRows);
                    if (rawRows != rows) {
                        state.SkipWithError(qPrintable(QStringLiteral("\"%1\" listed %2 rows, through the C API %3")
                                                           .arg(typed).arg(rows).arg(rawRows)));
                        return;
                    }
                }
            }
        }
    }
    if (layer.times.empty()) return;
    const std::vector<double> perKeystroke = layer.PerKeystroke();
    const auto worst = std::max_element(perKeystroke.begin(), perKeystroke.end());
    std::vector<double> sorted = perKeystroke;
    std::sort(sorted.begin(), sorted.end());
    double slowest = 0;
    for (const std::vector<double>& passes : layer.times) slowest = std::max(slowest, *std::max_element(passes.begin(), passes.end()));
    state.counters["keystrokes"] = double(sorted.size());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["worst_ms"] = *worst;
    state.counters["slowest_pass_ms"] = slowest;
    state.counters["rows_listed"] = double(layer.listed) / double(sorted.size() * state.iterations());
    state.SetLabel(("worst: \"" + typedTexts[std::size_t(worst - perKeystroke.begin())] + '"').toStdString());
    if (!raw.times.empty()) {
        std::vector<double> rawSorted = raw.PerKeystroke();
        std::sort(rawSorted.begin(), rawSorted.end());
        state.counters["c_api_median_ms"] = rawSorted[rawSorted.size() / 2];
        state.counters["c_api_worst_ms"] = rawSorted.back();
    }
}

// A keystroke of a list whose statements are given as texts, each run through the data layer
// and its fields read as the list fill reads them.
void TypeWords(benchmark::State& state, const QStringList& words, const Statements& statements) {
    TypeWords(state, words, Keystroke([&statements](const QString& typed) {
                  db::Connection& connection = bench_data::HospitalConnection();
                  int rows = 0;
                  for (const QString& text : statements(typed)) {
                      if (rows >= kListLimit) break;
                      db::Recordset rs = connection.Execute(text);
                      if (!rs.IsOpen()) continue;
                      const int fields = rs.FieldCount();
                      for (; !rs.Eof() && rows < kListLimit; rs.MoveNext(), ++rows)
                          for (int f = 0; f < fields; ++f) benchmark::DoNotOptimize(rs.Fields(f).Text());
                  }
                  return rows;
              }));
}

// The same lists through SQLite's C API done as well as it can be: each statement prepared
// once, the typed text bound to it, every column of the listed rows read as text.
class RawPatientList {
public:
    explicit RawPatientList(const char* table) {
        const std::string select = std::string("select A.IDNum, M.LastName, M.FirstName, M.MiddleName, A.HospNum, A.RoomID, "
                                               "A.AdmDate, A.DcrDate from patient_data.") +
                                   table + " A join patient_data.tbMaster M on M.HospNum = A.HospNum";
        const std::string limit = " limit " + std::to_string(kListLimit);
        RawDatabase& raw = bench_data::HospitalRaw();
        auto prepare = [&raw](const std::string& sql) { return Statement(raw.Prepare(sql), sqlite3_finalize); };
        byId_ = prepare(select + " where A.IDNum like ?1 order by A.IDNum" + limit);
        byHospitalNumber_ = prepare(select + " where A.HospNum like ?1 order by A.HospNum, A.AdmDate desc" + limit);
        byLastName_ = prepare(select + " where M.LastName like ?1 order by M.LastName, M.FirstName, A.AdmDate desc" + limit);
        byExactName_ = prepare(select + " where M.LastName = ?1 and M.FirstName like ?2 "
                                        "order by M.LastName, M.FirstName, A.AdmDate desc" + limit);
        byLongerName_ = prepare(select + " where M.LastName > ?1 and M.LastName like ?3 and M.FirstName like ?2 "
                                         "order by M.LastName, M.FirstName, A.AdmDate desc" + limit);
    }

    int operator()(const QString& typed) const {
        const QString text = typed.trimmed();
        std::vector<std::string> ids;
        if (StartsWithDigit(text)) {
            const std::string prefix = (text + QLatin1Char('%')).toStdString();
            Read(byId_.get(), {prefix}, ids, false);
            if (ids.size() < std::size_t(kListLimit)) Read(byHospitalNumber_.get(), {prefix}, ids, true);
            return int(ids.size());
        }
        const int comma = int(text.indexOf(QLatin1Char(',')));
        const QString last = comma >= 0 ? text.left(comma).trimmed() : text;
        const QString first = comma >= 0 ? text.mid(comma + 1).trimmed() : QString();
        const std::string lastPrefix = (last + QLatin1Char('%')).toStdString();
        if (first.isEmpty()) {
            Read(byLastName_.get(), {lastPrefix}, ids, false);
        } else {
            // The last name itself, then the longer ones it begins (as the list reads them).
            const std::vector<std::string> values = {last.toStdString(), (first + QLatin1Char('%')).toStdString(), lastPrefix};
            Read(byExactName_.get(), values, ids, false);
            if (ids.size() < std::size_t(kListLimit)) Read(byLongerName_.get(), values, ids, true);
        }
        return int(ids.size());
    }

private:
    using Statement = std::shared_ptr<sqlite3_stmt>;

    // Reads the rows of one statement into the list (`merge`: the rows whose ID is listed already
    // left out), up to the list's limit.
    static void Read(sqlite3_stmt* stmt, const std::vector<std::string>& values, std::vector<std::string>& ids, bool merge) {
        for (std::size_t i = 0; i < values.size() && int(i) < sqlite3_bind_parameter_count(stmt); ++i)
            sqlite3_bind_text(stmt, int(i + 1), values[i].data(), int(values[i].size()), SQLITE_STATIC);
        while (ids.size() < std::size_t(kListLimit) && sqlite3_step(stmt) == SQLITE_ROW) {
            const char* id = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            const std::string key = id ? id : "";
            if (merge && std::find(ids.begin(), ids.end(), key) != ids.end()) continue;
            for (int c = 1; c < sqlite3_column_count(stmt); ++c) benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            ids.push_back(key);
        }
        sqlite3_reset(stmt);
    }

    Statement byId_, byHospitalNumber_, byLastName_, byExactName_, byLongerName_;
};

// Surnames common and rare, a first name after the comma, an apostrophe, a name nobody has,
// and hospital numbers.
const QStringList kPatientWords = {
    QStringLiteral("SANTOS, MARIA"), QStringLiteral("VILLANUEVA"), QStringLiteral("DE LEON, JOSE"),
    QStringLiteral("MAGSAYSAY"),     QStringLiteral("ZULUETA"),    QStringLiteral("O'BRIEN"),
    QStringLiteral("QWERTY"),        QStringLiteral("154321"),     QStringLiteral("2999"),
};

// The hospital-number search window: a number searches hospital numbers, anything else last
// names; the patients with their admissions.
void BM_PickList_Patients_HospitalNumberWindow(benchmark::State& state) {
    TypeWords(state, kPatientWords, [](const QString& typed) {
        const QString text = typed.trimmed();
        const bool number = StartsWithDigit(text);
        return QStringList{QStringLiteral("select top 200 M.Hospnum, M.LastName, M.FirstName, M.MiddleName, "
                                          "A.IDNum, A.AdmDate from patient_data..tbMaster M "
                                          "left join patient_data..tbPatient A on A.HospNum = M.HospNum") +
                           (text.isEmpty() ? QString()
                            : number       ? QStringLiteral(" where M.HospNum like ") + Prefix(text)
                                           : QStringLiteral(" where M.LastName like ") + Prefix(text)) +
                           (number ? QStringLiteral(" order by M.HospNum")
                                   : QStringLiteral(" order by M.LastName, M.FirstName"))};
    });
}
BENCHMARK(BM_PickList_Patients_HospitalNumberWindow)->Iterations(3)->Unit(benchmark::kMillisecond);

// The pick list over the hospital-number search procedure ("##" replaced by the typed text).
void BM_PickList_Patients_SearchProcedure(benchmark::State& state) {
    TypeWords(state, kPatientWords, [](const QString& typed) {
        return QStringList{QStringLiteral("billing..spCash_SearchHospitalNumber '##'")
                               .replace(QStringLiteral("##"), db::Escape(typed))};
    });
}
BENCHMARK(BM_PickList_Patients_SearchProcedure)->Iterations(3)->Unit(benchmark::kMillisecond);

// The patient look-up component's lists of admissions and of out-patient visits, as their
// window lists them at each keystroke (an ID number then a hospital number for digits, else
// "LAST, FIRST").
void PatientLookup(benchmark::State& state, bool inpatients) {
    if (!bench_data::HospitalReady()) {
        state.SkipWithError("no hospital data set (run bench/make-hospital-data and pass --data=<folder>)");
        return;
    }
    TypeWords(
        state, kPatientWords,
        [inpatients](const QString& typed) {
            return int(suite::PatientListRows(bench_data::HospitalConnection(), inpatients, typed.trimmed()).rows.size());
        },
        RawPatientList(inpatients ? "tbPatient" : "tbOutpatient"));
}

void BM_PickList_Patients_OutpatientLookup(benchmark::State& state) { PatientLookup(state, false); }
BENCHMARK(BM_PickList_Patients_OutpatientLookup)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PickList_Patients_InpatientLookup(benchmark::State& state) { PatientLookup(state, true); }
BENCHMARK(BM_PickList_Patients_InpatientLookup)->Iterations(3)->Unit(benchmark::kMillisecond);

// Revenue codes: the other-charges pick list over its procedure, and the code-search
// component's revenue list (code or name prefix).
const QStringList kRevenueWords = {
    QStringLiteral("OPERATING ROOM SUPPLIES"), QStringLiteral("LABORATORY"), QStringLiteral("R1234"),
    QStringLiteral("WOUND CARE"), QStringLiteral("X-RAY"), QStringLiteral("ZZZ"),
};

void BM_PickList_Codes_OtherChargesProcedure(benchmark::State& state) {
    TypeWords(state, kRevenueWords, [](const QString& typed) {
        return QStringList{QStringLiteral("billing..spCash_SearchRevenueOtherCharges '0','##'")
                               .replace(QStringLiteral("##"), db::Escape(typed))};
    });
}
BENCHMARK(BM_PickList_Codes_OtherChargesProcedure)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PickList_Codes_RevenueLookup(benchmark::State& state) {
    TypeWords(state, kRevenueWords, [](const QString& typed) {
        const QString text = typed.trimmed().toUpper();
        return QStringList{QStringLiteral("select top 200 RevenueID as [Code], ItemName as [Revenue], "
                                          "AccountCode as [Account Code], GroupCode as [Group] "
                                          "from build_file..tbCoRevenueCode where RevenueID like ") +
                           Prefix(text) + QStringLiteral(" or ItemName like ") + Prefix(text) +
                           QStringLiteral(" order by RevenueID")};
    });
}
BENCHMARK(BM_PickList_Codes_RevenueLookup)->Iterations(3)->Unit(benchmark::kMillisecond);

// The pharmacy's items (the largest department list) in the code-search component.
void BM_PickList_Codes_PharmacyItems(benchmark::State& state) {
    const QStringList words = {QStringLiteral("AMOXICILLIN 500 MG CAPSULE"), QStringLiteral("PARACETAMOL"),
                               QStringLiteral("PH0123"), QStringLiteral("LACTATED RINGER'S")};
    TypeWords(state, words, [](const QString& typed) {
        const QString text = typed.trimmed();
        return QStringList{QStringLiteral("select top 200 ItemID as [Code], ItemName as [Description], "
                                          "RateA as [Rate A], RateB as [Rate B], RateC as [Rate C], "
                                          "RateD as [Rate D], RateE as [Rate E] from billing..tbBillExamlisting "
                                          "where RevenueID = ") +
                           db::Quote(QStringLiteral("PH")) + QStringLiteral(" and (ItemID like ") + Prefix(text) +
                           QStringLiteral(" or ItemName like ") + Prefix(text) + QStringLiteral(") order by ItemName")};
    });
}
BENCHMARK(BM_PickList_Codes_PharmacyItems)->Iterations(3)->Unit(benchmark::kMillisecond);

// The doctors in the code-search component ("LAST, FIRST", or a code or last-name prefix).
void BM_PickList_Codes_Doctors(benchmark::State& state) {
    const QStringList words = {QStringLiteral("SANTOS, JOSE"), QStringLiteral("DR0123"), QStringLiteral("VILLAFUERTE")};
    TypeWords(state, words, [](const QString& typed) {
        const QString text = typed.trimmed();
        QString where;
        const int comma = text.indexOf(QLatin1Char(','));
        if (comma >= 0) {
            where = QStringLiteral(" where LastName like ") + Prefix(text.left(comma).trimmed());
            const QString first = text.mid(comma + 1).trimmed();
            if (!first.isEmpty()) where += QStringLiteral(" and FirstName like ") + Prefix(first);
        } else {
            where = QStringLiteral(" where DoctorID like ") + Prefix(text) + QStringLiteral(" or LastName like ") +
                    Prefix(text);
        }
        return QStringList{QStringLiteral("select top 200 DoctorID as [Code], LastName as [Last Name], "
                                          "FirstName as [First Name], MiddleName as [Middle Name], "
                                          "Department as [Department] from build_file..tbCoDoctor") +
                           where + QStringLiteral(" order by LastName, FirstName")};
    });
}
BENCHMARK(BM_PickList_Codes_Doctors)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
