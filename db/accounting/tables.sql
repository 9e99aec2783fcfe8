-- Embedded schema of the "accounting" database: accounting postings.
--
-- Built into its own SQLite file (accounting.db) of a data folder, then attached under the name
-- "accounting". Written in SQLite's dialect with unqualified table names, one statement per ";".
-- Text columns are declared COLLATE NOCASE (comparisons ignore case, as on the server);
-- dates and times are DATETIME columns holding ISO 8601 text ("2026-12-12 08:30:00").
-- Each area appends its tables below (key them and index them for the look-ups made).


-- Cashiers' reports: the link of each prepared batch to the books (Status null until the
-- batch has been entered in the books) and the cash receipts prepared for the cash receipts
-- book, one row per receipt of the report date.
CREATE TABLE IF NOT EXISTS tbAcctgLink (
  LinkID INTEGER PRIMARY KEY AUTOINCREMENT,
  BatchDate DATETIME NOT NULL,
  BatchType TEXT COLLATE NOCASE NOT NULL,           -- "CR" cash receipts
  Status TEXT COLLATE NOCASE,                       -- null while not entered in the books
  PreparedAt DATETIME,
  HostName TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ixAcctgLinkBatch ON tbAcctgLink (BatchDate, BatchType);
CREATE TABLE IF NOT EXISTS tbAcctgCashReceipts (
  BatchDate DATETIME NOT NULL,
  RefNum TEXT COLLATE NOCASE NOT NULL,
  PaymentFrom TEXT COLLATE NOCASE,
  UserID TEXT COLLATE NOCASE,
  CashAmount REAL,
  CheckAmount REAL,
  CardAmount REAL,
  Amount REAL,
  DebitCardAmount REAL NOT NULL DEFAULT 0,          -- paid from a patient's debit card
  PRIMARY KEY (BatchDate, RefNum)
);
