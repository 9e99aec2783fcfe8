#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace db::embedded {

// The seven databases of a data folder, in the order they are attached ("billing" first).
const QStringList& DatabaseNames();
// The SQLite file of one database in a data folder: <folder>/<database>.db.
QString DatabaseFile(const QString& folder, const QString& database);
// True when the folder holds the file of every database.
bool IsDataFolder(const QString& folder);
// The schema digest recorded in a data folder when it was built (empty when none).
QByteArray RecordedFingerprint(const QString& folder);

// Builds a new data folder: every database's schema and, with withDemo, the demo rows.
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
