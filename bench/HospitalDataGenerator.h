#pragma once

#include "SeededRandom.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;
class BulkInsert;

// Builds a hospital-size data folder for the benchmarks: the program's own schema, made by the
// embedded engine's creation function, then two years of a hospital's rows written in bulk
// through SQLite's C API: patients with their admissions and out-patient visits, revenue
// codes, exams and items, doctors, companies, the cashiers, and their receipts with the
// receipt lines. The same sizes always give the same rows (fixed seed).
//
// A complete set carries a marker file naming the generator's version, the schema it was
// built from and its sizes; a folder with a matching marker is left as it is, an incomplete
// or outdated one is built again.
class HospitalDataGenerator {
public:
    struct Sizes {
        int patients = 200000;
        int receipts = 1000000;   // with three times as many receipt lines
        int admissions = 60000;
        int revenueCodes = 2000;
        int doctors = 3000;
        int companies = 2000;
        int examItems = 6000;
        int cashiers = 24;
        int days = 730;           // the receipts' span, ending on the last day of 2025
    };
    using Log = std::function<void(const QString&)>;

    HospitalDataGenerator(QString folder, Sizes sizes, Log log);

    // The marker text of a set of these sizes built from the program's present schema.
    QByteArray Marker() const;
    static QString MarkerFile(const QString& folder);
    // True when the folder holds a complete set with this marker.
    bool IsComplete() const;
    // Builds the set, replacing an incomplete or outdated one. A folder that holds anything
    // else is refused (std::runtime_error), never emptied.
    void Build();

private:
    struct Patient {
        std::uint16_t last, first, middle;
        bool female;
        std::int32_t birthDay;       // days since 1970-01-01
        std::int32_t registeredDay;
    };
    struct Item {
        std::string revenue, id, name;
        double rate;
    };
    struct Revenue {
        std::string id, name, account, group;
    };
    struct Cashier {
        std::string id, lastName, firstName, middleName, host;
        char suffix;
        int orNumber = 0, prNumber = 0;
    };
    struct Admission {
        std::string id;
        int patient;
        std::int64_t admitted;    // seconds since 1970-01-01
        std::int64_t discharged;  // -1 while admitted
        std::string account;
    };

    void PrepareFolder();
    void LoadAll();
    void LoadCorrections();
    void LoadCodes(sqlite3* db);
    void LoadPatients(sqlite3* db);
    void LoadAdmissions(sqlite3* db);
    void LoadCashiers(sqlite3* db);
    void LoadReceipts(sqlite3* db);
    std::vector<int> ReceiptsPerDay(std::int64_t firstDay);
    void Say(const QString& text) const;
    void Note(const BulkInsert& table) const;  // says which listed columns the table lacks

    std::string PatientName(int patient) const;

    QString folder_;
    Sizes sizes_;
    Log log_;
    SeededRandom random_;

    std::vector<Patient> patients_;
    std::vector<Revenue> revenues_;
    std::vector<std::vector<Item>> items_;  // by department (kDepartments order)
    std::vector<std::string> doctorIds_;
    std::vector<std::string> companyIds_;
    std::vector<std::string> zipCodes_;
    std::vector<Cashier> cashiers_;
    std::vector<Admission> admissions_;
};
