#pragma once

// The start-up's loaders of the shared state: the hospital's settings row, the server's date
// and the cash options. Each reads the database through the shared connection (the server
// date through the user component's) and fills the session; a null column reads as empty, 0 or
// off, so a half-filled settings row never stops the start-up. A database failure is raised
// as db::DbError.

#include <QString>

// The hospital row (patient_data..tbHospitalInfo): name, address, signatories, site code,
// flags and share; with a row, UserEmployeeCode and CollectorID become employeeCode. Also
// sets ReportFolder (the program's folder, "/Reports_" and the site code).
void LoadHospitalInfo(const QString& employeeCode);

// ServerDate: the server's date and time as text, or the workstation's date without a row.
void LoadServerDate();

// The cash options (billing..tbCashOptions), after their defaults; NextTransNum is the stored
// TransNum (0 when null or without a row) plus 1. The reading item's name is looked up
// through CodeLookup when it is there.
void LoadCashOptions();

// The program's folder followed by "/Reports_" and the site code.
QString ReportFolderFor(const QString& siteCode);
