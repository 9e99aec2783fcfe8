#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace db::embedded {

// The schema and demo rows compiled into the program (db/<database>/tables.sql and
// db/demo/*.sql of the source tree).

// The tables.sql text of one database; empty when the program has none for it.
QString TablesSql(const QString& database);
// The demo files in name order: (file name, text).
std::vector<std::pair<QString, QString>> DemoScripts();
// A digest of every schema and demo file: a data folder built from other files differs.
QByteArray SchemaFingerprint();

}  // namespace db::embedded
