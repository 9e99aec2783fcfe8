#pragma once

#include <QString>

namespace db::embedded {

// The per-user demo data folder: <application local data>/demo.
QString DefaultDemoFolder();

// Makes sure the demo data folder exists (built on first use) and has the program's current
// schema (an older one is upgraded in place, its entries kept; see UpgradeDataFolder), and
// gives the connection string that opens it. Raises DbError when it cannot be built or
// upgraded, or when one of its files is missing, empty or damaged; nothing is deleted.
QString EnsureDemoDatabase();
// The same for a demo data folder at another place.
QString EnsureDemoDatabaseIn(const QString& folder);

}  // namespace db::embedded
