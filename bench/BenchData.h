#pragma once

// What the benchmarks share: the hospital-size data folder (named on the command line), one
// connection and one bare SQLite handle on it, samples of its keys, and scratch data folders
// for the benchmarks that write.

#include <QString>

#include <string>
#include <vector>

namespace db { class Connection; }
class RawDatabase;

namespace bench_data {

void SetHospitalFolder(const QString& folder);
const QString& HospitalFolder();
// True when the folder holds a complete set made by make_hospital_data (else the benchmarks
// on it skip).
bool HospitalReady();

// Opened on first use and kept for the whole run.
db::Connection& HospitalConnection();
RawDatabase& HospitalRaw();

// Keys spread over the whole set, in a fixed shuffled order: 20,000 receipt numbers (more
// texts than the engine's caches keep, so each look-up is a new statement), 20,000 hospital
// numbers, and about sixty collection dates ("yyyy-MM-dd").
const std::vector<std::string>& ReceiptNumbers();
const std::vector<std::string>& HospitalNumbers();
const std::vector<std::string>& CollectionDates();

// A new, empty data folder made by the engine's creation function, removed at exit.
QString NewScratchFolder();

}  // namespace bench_data
