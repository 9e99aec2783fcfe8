-- Embedded schema of the "station" database: nurses' discharge notices.
--
-- Built into its own SQLite file (station.db) of a data folder, then attached under the name
-- "station". Written in SQLite's dialect with unqualified table names, one statement per ";".
-- Text columns are declared COLLATE NOCASE (comparisons ignore case, as on the server);
-- dates and times are DATETIME columns holding ISO 8601 text ("2026-12-12 08:30:00").
-- Each area appends its tables below (key them and index them for the look-ups made).


-- The nurses' discharge notices: one row per notice of a patient's discharge (IDNum: the
-- admission). The cashier's window asks whether a patient has a notice with a date and, on
-- payment, writes the payment's date and amount to it.
CREATE TABLE IF NOT EXISTS tbNurseDischargeNotice (
  NoticeID INTEGER PRIMARY KEY,
  IDNum TEXT COLLATE NOCASE NOT NULL,
  NoticeDate DATETIME,
  NurseID TEXT COLLATE NOCASE,
  Remarks TEXT COLLATE NOCASE,
  PaidDate DATETIME,
  AmountPaid REAL
);
CREATE INDEX IF NOT EXISTS ixNurseDischargeNoticeIDNum ON tbNurseDischargeNotice (IDNum);
