#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace db::embedded {

// The day the demo rows are written for: today, or the day the environment variable
// DROVANEL_DEMO_DAY names as yyyy-MM-dd (a folder, or the tests' templates, made as on another
// day). DbError when the variable names no day.
QDate DemoDay();

// The seven databases of a data folder, in the order they are attached ("billing" first).
const QStringList& DatabaseNames();
// The pages the engine keeps in memory for each database of a folder it opens, in KiB: one
// handle serves a folder in a process, and its cache grows only as pages are read. SQLite's own
// 2 MiB made every look-up of a pick list and every month's document read its pages from the
// system again.
constexpr int kPageCacheKiB = 65536;
// The SQLite file of one database in a data folder: <folder>/<database>.db.
QString DatabaseFile(const QString& folder, const QString& database);
// The file the engine opens as its main database in a data folder: it holds no table, and
// SQLite writes the record of a commit across several database files beside it. Made when the
// folder is first opened.
QString CommitFile(const QString& folder);
// True when the folder holds the file of every database.
bool IsDataFolder(const QString& folder);
// The schema digest recorded in a data folder when it was built or last upgraded (empty when
// none), "-schema-only" after it for a folder made without the demo rows.
QByteArray RecordedFingerprint(const QString& folder);

// DbError naming the file and the folder when a database file of the folder is missing, empty
// or not a database. Reads only: nothing of the folder is changed.
void CheckDataFolderFiles(const QString& folder);

// CheckDataFolderFiles, then every database file read through by SQLite's integrity check
// (every page of every table and index, and each index against its table): DbError naming the
// file and the folder when one fails it. Reads only (a journal left by a program cut off is
// rolled back, as any opening does). Run before an upgrade changes any file.
void CheckDataFolderIntegrity(const QString& folder);

// Copies a data folder into `target` (a new or empty folder) while programs may be saving in
// it: every database file as it stood at one moment (one read transaction over all of them;
// saves wait for it to end) and the schema digest. The copy is built beside `target` and
// renamed into it when complete, so a failure leaves nothing there; DbError names what failed.
void BackupDataFolder(const QString& folder, const QString& target);

// Brings a data folder made by an earlier version of the program to the current schema, in
// place, keeping every row: tables, columns and indexes that db/<database>/tables.sql has and
// the folder lacks are added, then the numbered upgrade steps the folder has not had yet run
// (their demo rows only in a demo folder), each database file in one transaction of its own.
// A folder built from other texts (CreateDatabaseFrom without a digest) is left as it is; so
// is one whose recorded digest is the current one. Before the first file is changed, every
// file passes CheckDataFolderIntegrity (a damaged one: DbError, nothing changed). assumeDemo: a folder without a recorded
// digest is the demo folder. DbError naming the file when a step fails (that file unchanged).
void UpgradeDataFolder(const QString& folder, bool assumeDemo = false);

// Builds a new data folder: every database's schema and, with withDemo, the demo rows (those
// of db/demo and of every upgrade step); each database file records its last upgrade step.
// The folder is built beside its final place and renamed into it when complete, so a
// failure leaves nothing behind; it raises DbError naming the file and statement that failed.
// An existing data folder, or a folder holding other files, is not touched (DbError).
void CreateDatabase(const QString& folder, bool withDemo);

// The same from given texts: tables(database) gives a database's tables.sql, demo the demo
// files (name, text) in the order they load; fingerprint is recorded in the folder.
void CreateDatabaseFrom(const QString& folder, const std::function<QString(const QString&)>& tables,
                        const std::vector<std::pair<QString, QString>>& demo,
                        const QByteArray& fingerprint = QByteArray());

}  // namespace db::embedded
