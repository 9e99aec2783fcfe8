#pragma once

// What the report windows read of the running program's shared state, read in this one
// place: the hospital, the site, the report folder, the dates, the logged-in user and the
// connections. Plain code takes these values as arguments.

#include "platform/db/Connection.h"
#include "session/Site.h"

#include <QDate>
#include <QString>

namespace reportwin {

struct ReportSession {
    session::Site Site;
    QString SiteCode;
    QString HospitalName;
    QString HospitalAddress;
    QString ReportFolder;
    QDate CollectionDate;
    QDate ServerDate;
    QString HeadCashierID;
    QString CashierName;
    QString ORSuffix;      // the suffix of the cashier's main receipt series
    QString EmployeeCode;  // the logged-in user
    QString EmployeeName;
    db::Connection Db;              // the shared connection
    db::Connection UserConnection;  // the user component's connection
    // The report folder joined with a document's file name.
    QString ReportPath(const QString& fileName) const { return ReportFolder + QLatin1Char('\\') + fileName; }
};

// The values as the program holds them now.
ReportSession CurrentSession();

}  // namespace reportwin
