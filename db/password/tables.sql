-- Embedded schema of the "password" database: employees and their passwords.
--
-- Built into its own SQLite file (password.db) of a data folder, then attached under the name
-- "password". Written in SQLite's dialect with unqualified table names, one statement per ";".
-- Text columns are declared COLLATE NOCASE (comparisons ignore case, as on the server);
-- dates and times are DATETIME columns holding ISO 8601 text ("2026-12-12 08:30:00").
-- Each area appends its tables below (key them and index them for the look-ups made).


-- Log-in and supervisor checks: employees, their scrambled passwords and access codes, their
-- department and right codes.
CREATE TABLE IF NOT EXISTS tbPasswordMain (
  EmployeeID TEXT COLLATE NOCASE PRIMARY KEY,
  Password TEXT COLLATE NOCASE,        -- scrambled
  AccessCode TEXT COLLATE NOCASE,      -- scrambled; the supervisor's access code
  DepartmentID TEXT COLLATE NOCASE,
  Right_Code1 TEXT COLLATE NOCASE,
  Right_Code2 TEXT COLLATE NOCASE,
  Right_Code3 TEXT COLLATE NOCASE,
  FirstName TEXT COLLATE NOCASE,
  MiddleName TEXT COLLATE NOCASE,
  LastName TEXT COLLATE NOCASE
);
-- The employee master the cashier look-ups list by last name.
CREATE TABLE IF NOT EXISTS tbPasswordMaster (
  EmployeeID TEXT COLLATE NOCASE PRIMARY KEY,
  LastName TEXT COLLATE NOCASE,
  FirstName TEXT COLLATE NOCASE,
  MiddleName TEXT COLLATE NOCASE,
  DepartmentID TEXT COLLATE NOCASE,
  Position TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ixPasswordMaster_LastName ON tbPasswordMaster (LastName);
