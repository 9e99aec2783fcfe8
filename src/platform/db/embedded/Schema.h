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

// One numbered upgrade step of a database (db/<database>/upgrades/NNN-name.sql and
// NNN-name.demo.sql): what a folder made before it needs. `sql` runs on every older folder of
// the program, `demoSql` only on demo folders (and on every new demo folder).
struct UpgradeStep {
    int number = 0;
    QString name;     // "001-name"
    QString sql;      // may be empty
    QString demoSql;  // may be empty
};
// The steps of one database, in number order. DbError when two steps share a number or a
// file name is not "NNN-name.sql" / "NNN-name.demo.sql".
std::vector<UpgradeStep> UpgradeSteps(const QString& database);
// The number of the database's last step (0 when it has none).
int LatestStep(const QString& database);
// A digest of every schema, upgrade and demo file: a data folder built from other files differs.
QByteArray SchemaFingerprint();

}  // namespace db::embedded
