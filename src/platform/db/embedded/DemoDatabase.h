#pragma once

#include <QString>

namespace db::embedded {

// The per-user demo data folder: <application local data>/demo.
QString DefaultDemoFolder();

// Makes sure the demo data folder exists and was built from the program's current schema and
// demo rows (an older one is rebuilt; the demo's earlier entries go with it), and gives the
// connection string that opens it. Raises DbError when it cannot be built; the previous
// folder is then left as it was.
QString EnsureDemoDatabase();
// The same for a demo data folder at another place.
QString EnsureDemoDatabaseIn(const QString& folder);

}  // namespace db::embedded
