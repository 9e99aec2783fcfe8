-- Embedded schema of the "patient_data" database: hospital settings, patients, card master.
--
-- Built into its own SQLite file (patient_data.db) of a data folder, then attached under the name
-- "patient_data". Written in SQLite's dialect with unqualified table names, one statement per ";".
-- Text columns are declared COLLATE NOCASE (comparisons ignore case, as on the server);
-- dates and times are DATETIME columns holding ISO 8601 text ("2026-12-12 08:30:00").
-- Each area appends its tables below (key them and index them for the look-ups made).


-- Start-up: the hospital's settings row (name, address, signatories, site code, feature flags).
CREATE TABLE IF NOT EXISTS tbHospitalInfo (
  ID INTEGER PRIMARY KEY,
  Company TEXT COLLATE NOCASE,
  Address1 TEXT COLLATE NOCASE,
  Address2 TEXT COLLATE NOCASE,
  ClientName TEXT COLLATE NOCASE,           -- the site code
  MTSServerName TEXT COLLATE NOCASE,
  FinanceOfficer TEXT COLLATE NOCASE,
  Bookkeeper TEXT COLLATE NOCASE,
  Administrator TEXT COLLATE NOCASE,
  HeadCashier TEXT COLLATE NOCASE,
  ReceivablePassword TEXT COLLATE NOCASE,
  share2 REAL,
  isSepORVAT INTEGER,
  isQuenbarOR INTEGER,
  isLoyaltyCard INTEGER,
  isAllowedDefaultProcess TEXT COLLATE NOCASE,  -- the text of a truth value
  IsAllowMDEntryValidate INTEGER,
  isAllowChargeSlip INTEGER,
  IsNotAllowORPrintDetailed INTEGER,
  IsAllowDebitCard INTEGER,
  isAllowMDRPSeniorNoDiscount INTEGER,
  IsAllowClinicSystemSetup INTEGER,
  isAllowPORefNum INTEGER,
  isAllowCashierSuperVisorRights INTEGER,
  isAllowLumpsumSeparate INTEGER
);

-- Look-ups: the patient master (one row per hospital number), the in-patient admissions and
-- the out-patient visits. In-patient ID numbers are all digits; out-patient ones end in "B"
-- (or begin with "T"). Keyed and indexed for the searches by hospital number, ID number and
-- last-name prefix.
CREATE TABLE IF NOT EXISTS tbMaster (
  HospNum TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  LastName TEXT COLLATE NOCASE,
  FirstName TEXT COLLATE NOCASE,
  MiddleName TEXT COLLATE NOCASE,
  Sex TEXT COLLATE NOCASE,                -- "M" or "F"
  BirthDate DATETIME,
  CivilStatus TEXT COLLATE NOCASE,        -- "1" single, "2" married, "3" widowed, "4" separated
  HouseStreet TEXT COLLATE NOCASE,
  Barangay TEXT COLLATE NOCASE,
  ZipCode TEXT COLLATE NOCASE,
  CardNumber TEXT COLLATE NOCASE,         -- debit-card number, when the patient holds one
  TIN TEXT COLLATE NOCASE,
  SeniorCitizenID TEXT COLLATE NOCASE,
  RegisteredDate DATETIME
);
-- The patient lists walk it by name and join the admissions by hospital number: it holds what
-- they read of the patient, so that a name typed walks the index alone.
CREATE INDEX IF NOT EXISTS ixMasterNameHospNum ON tbMaster (LastName, FirstName, MiddleName, HospNum);
CREATE INDEX IF NOT EXISTS ixMasterCardNumber ON tbMaster (CardNumber);

CREATE TABLE IF NOT EXISTS tbPatient (
  IDNum TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,  -- the admission number
  HospNum TEXT COLLATE NOCASE NOT NULL,
  AdmDate DATETIME,                       -- admission date and time
  DcrDate DATETIME,                       -- discharge date and time; null while admitted
  BillingDate DATETIME,                   -- when the final bill was made
  RoomID TEXT COLLATE NOCASE,
  RoomClass TEXT COLLATE NOCASE,          -- "A" to "E"
  AccountNum TEXT COLLATE NOCASE,         -- company account of the admission; "" personal
  DoctorID TEXT COLLATE NOCASE,           -- attending doctor
  CreditLimit REAL DEFAULT 0,
  PatientType TEXT COLLATE NOCASE DEFAULT 'I',
  BillingClass TEXT COLLATE NOCASE        -- "R" personal, "PN" pay-now; any other a company's
);
-- The in-patient list joins a patient's admissions by hospital number, latest first, and shows
-- their number, room and dates: the index holds them, so that a list reads no admission row.
CREATE INDEX IF NOT EXISTS ixPatientHospNumList ON tbPatient (HospNum, AdmDate, IDNum, RoomID, DcrDate);
CREATE INDEX IF NOT EXISTS ixPatientDcrDate ON tbPatient (DcrDate);

CREATE TABLE IF NOT EXISTS tbOutpatient (
  IDNum TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,  -- the visit number
  HospNum TEXT COLLATE NOCASE NOT NULL,
  AdmDate DATETIME,                       -- visit date and time
  DcrDate DATETIME,
  BillingDate DATETIME,
  RoomID TEXT COLLATE NOCASE,             -- clinic or ER bay
  AccountNum TEXT COLLATE NOCASE,
  DoctorID TEXT COLLATE NOCASE,
  VisitType TEXT COLLATE NOCASE DEFAULT 'OPD',  -- "OPD" clinic, "ER" emergency room
  BillingClass TEXT COLLATE NOCASE        -- as the admission's
);
-- The out-patient list's, as the in-patient list's above.
CREATE INDEX IF NOT EXISTS ixOutpatientHospNumList ON tbOutpatient (HospNum, AdmDate, IDNum, RoomID, DcrDate);
CREATE INDEX IF NOT EXISTS ixOutpatientAdmDate ON tbOutpatient (AdmDate);

-- Loyalty points: the patients who hold a loyalty card (the card number is the hospital
-- number).
CREATE TABLE IF NOT EXISTS tbCardMaster (
  HospNum TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  CardNumber TEXT COLLATE NOCASE,         -- the number printed on the card
  IssuedDate DATETIME
);
