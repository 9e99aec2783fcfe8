// The pick lists' re-query on every keystroke, on the hospital-size data set: the cashier types
// a name or a number one letter at a time and the list is read again each time, with the
// statement texts the look-up windows use. Each benchmark types its words in full, three
// times; the counters give the median and the worst keystroke (the time to run the
// statements and read every listed field, as the list fill does).

#include "BenchData.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace {

constexpr int kListLimit = 200;

// The statements of one keystroke, run in order until the list holds kListLimit rows.
using Statements = std::function<QStringList(const QString& typed)>;

QString Prefix(const QString& text) { return db::Quote(text + QLatin1Char('%')); }

bool StartsWithDigit(const QString& text) { return !text.isEmpty() && text.at(0).isDigit(); }

void TypeWords(benchmark::State& state, const QStringList& words, const Statements& statements) {
    if (!bench_data::HospitalReady()) {
        state.SkipWithError("no hospital data set (run bench/make-hospital-data and pass --data=<folder>)");
        return;
    }
    db::Connection& connection = bench_data::HospitalConnection();
    std::vector<std::vector<double>> times;  // per keystroke, one time per pass
    long listed = 0;
    for (auto _ : state) {
        std::size_t keystroke = 0;
        for (const QString& word : words) {
            for (int n = 1; n <= word.size(); ++n, ++keystroke) {
                const QString typed = word.left(n);
                const auto start = std::chrono::steady_clock::now();
                int rows = 0;
                for (const QString& text : statements(typed)) {
                    if (rows >= kListLimit) break;
                    db::Recordset rs = connection.Execute(text);
                    if (!rs.IsOpen()) continue;
                    const int fields = rs.FieldCount();
                    for (; !rs.Eof() && rows < kListLimit; rs.MoveNext(), ++rows)
                        for (int f = 0; f < fields; ++f) benchmark::DoNotOptimize(rs.Fields(f).Text());
                }
                const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
                if (times.size() <= keystroke) times.emplace_back();
                times[keystroke].push_back(took.count());
                listed += rows;
            }
        }
    }
    if (times.empty()) return;
    // A keystroke's time is the median of its passes, so one hiccup of a busy machine does not
    // make a keystroke slow; the slowest single pass is given as well.
    std::vector<double> perKeystroke;
    double slowest = 0;
    for (std::vector<double>& passes : times) {
        std::sort(passes.begin(), passes.end());
        perKeystroke.push_back(passes[passes.size() / 2]);
        slowest = std::max(slowest, passes.back());
    }
    std::sort(perKeystroke.begin(), perKeystroke.end());
    state.counters["keystrokes"] = double(perKeystroke.size());
    state.counters["median_ms"] = perKeystroke[perKeystroke.size() / 2];
    state.counters["worst_ms"] = perKeystroke.back();
    state.counters["slowest_pass_ms"] = slowest;
    state.counters["rows_listed"] = double(listed) / double(perKeystroke.size() * state.iterations());
}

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

// The patient look-up component's lists of admissions and of out-patient visits: an ID number
// then a hospital number for digits, else "LAST, FIRST".
QStringList PatientLookup(const QString& table, const QString& typed) {
    const QString text = typed.trimmed().toUpper();
    const QString select = QStringLiteral("select top 200 A.IDNum as [ID No.], M.LastName as [Last Name], "
                                          "M.FirstName as [First Name], M.MiddleName as [Middle Name], "
                                          "A.HospNum as [Hosp. No.], A.RoomID as [Room], A.AdmDate as [Admitted], "
                                          "A.DcrDate as [Discharged] from patient_data..%1 A "
                                          "inner join patient_data..tbMaster M on M.HospNum = A.HospNum")
                               .arg(table);
    if (StartsWithDigit(text)) {
        return {select + QStringLiteral(" where A.IDNum like ") + Prefix(text) + QStringLiteral(" order by A.IDNum"),
                select + QStringLiteral(" where A.HospNum like ") + Prefix(text) +
                    QStringLiteral(" order by A.HospNum, A.AdmDate desc")};
    }
    const int comma = text.indexOf(QLatin1Char(','));
    const QString last = comma >= 0 ? text.left(comma).trimmed() : text;
    const QString first = comma >= 0 ? text.mid(comma + 1).trimmed() : QString();
    QString where = QStringLiteral(" where M.LastName like ") + Prefix(last);
    if (!first.isEmpty()) where += QStringLiteral(" and M.FirstName like ") + Prefix(first);
    return {select + where + QStringLiteral(" order by M.LastName, M.FirstName, A.AdmDate desc")};
}

void BM_PickList_Patients_OutpatientLookup(benchmark::State& state) {
    TypeWords(state, kPatientWords, [](const QString& typed) { return PatientLookup(QStringLiteral("tbOutpatient"), typed); });
}
BENCHMARK(BM_PickList_Patients_OutpatientLookup)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_PickList_Patients_InpatientLookup(benchmark::State& state) {
    TypeWords(state, kPatientWords, [](const QString& typed) { return PatientLookup(QStringLiteral("tbPatient"), typed); });
}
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
