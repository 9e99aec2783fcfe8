#pragma once

// What the report commands and their parameter dialogs read of the running program: the
// site, the hospital's texts, the report folder, the cashier's shift settings and the
// connection the dialogs' look-ups run on. The caller fills it (FromShared() takes the
// program's present values); everything below it gets its inputs from here and nowhere else.

#include "platform/db/Connection.h"
#include "session/Site.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

struct ReportInputs {
    session::Site site;               // the installation's site code and flags

    QString HospitalName;
    QString HospitalAddress;
    QString FinanceOfficer;
    QString ReportFolder;             // without a trailing backslash

    QDate CollectionDate;             // of the shift
    QDateTime ServerDate;             // the server's clock at start-up
    QString CashierName;              // of the shift
    QString ShiftNum;                 // the cashier's shift number, as text
    QString CollectorID;              // the current collector
    QString EmployeeCode;             // the logged-in user
    QString EmployeeName;

    qint64 NextORNumber = 0;
    QString ORSuffix;                 // of the main series
    qint64 NextVatORNumber = 0;
    QString VatORSuffix;

    // The connection of the dialogs' shift list and collector check.
    db::Connection Connection;
    // The display name of an employee ID ("" when not on file).
    std::function<QString(const QString&)> EmployeeNameOf;

    bool At(const char* code) const { return site.Is(code); }

    // The present values of the running session.
    static ReportInputs FromShared();
};
