-- Embedded schema of the "build_file" database: revenue codes, doctors, discount rates, companies, cards, banks, payment and deposit types.
--
-- Built into its own SQLite file (build_file.db) of a data folder, then attached under the name
-- "build_file". Written in SQLite's dialect with unqualified table names, one statement per ";".
-- Text columns are declared COLLATE NOCASE (comparisons ignore case, as on the server);
-- dates and times are DATETIME columns holding ISO 8601 text ("2026-12-12 08:30:00").
-- Each area appends its tables below (key them and index them for the look-ups made).


-- Look-ups: revenue (department) codes, doctors, companies and their addresses, credit-card
-- types, deposit types and payment (account) types. Names are indexed for the pick lists,
-- which list the first matches of a typed prefix in name order.
CREATE TABLE IF NOT EXISTS tbCoRevenueCode (
  RevenueID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  ItemName TEXT COLLATE NOCASE,           -- the revenue's name
  RWith TEXT COLLATE NOCASE,              -- "Y" when the revenue's lines carry items
  DRCR TEXT COLLATE NOCASE,               -- "D" debit, "C" credit
  LGRP TEXT COLLATE NOCASE,               -- ledger group
  LocationID TEXT COLLATE NOCASE,
  AccountCode TEXT COLLATE NOCASE,
  GroupCode TEXT COLLATE NOCASE,
  isVAT INTEGER DEFAULT 0,
  vat INTEGER DEFAULT 0,
  CashierActive TEXT COLLATE NOCASE DEFAULT 'Y',
  isOtherCharges INTEGER DEFAULT 0,       -- offered in the other-charges look-up
  isDiscount INTEGER DEFAULT 0,           -- offered in the discount-code look-up
  WithLoyaltyPoints TEXT COLLATE NOCASE DEFAULT 'N'  -- "Y" when a typed line of the revenue earns patient loyalty points
);
CREATE INDEX IF NOT EXISTS ixCoRevenueCodeName ON tbCoRevenueCode (ItemName);

CREATE TABLE IF NOT EXISTS tbCoDoctor (
  DoctorID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  LastName TEXT COLLATE NOCASE,
  FirstName TEXT COLLATE NOCASE,
  MiddleName TEXT COLLATE NOCASE,
  Department TEXT COLLATE NOCASE,
  Specialty TEXT COLLATE NOCASE,
  DoctorCode TEXT COLLATE NOCASE,         -- the doctor's code at the bank
  WRate REAL DEFAULT 0,                   -- withholding rate of the bank upload
  WithHoldingTax REAL DEFAULT 0,          -- withholding-tax percent on fees
  CommonCode TEXT COLLATE NOCASE,         -- set for doctors whose fees carry VAT
  TIN TEXT COLLATE NOCASE,
  Status TEXT COLLATE NOCASE DEFAULT 'A',
  VatRate REAL DEFAULT 0,                 -- VAT percent on the doctor's refunds
  CapitalStock REAL DEFAULT 0,            -- capital-stock percent kept from the doctor's refunds
  BankAccount TEXT COLLATE NOCASE,        -- the account the bank pays the doctor's refunds into
  DoctorName TEXT COLLATE NOCASE GENERATED ALWAYS AS (
    ifnull(LastName, '') || ', ' || ifnull(FirstName, '') || ' ' || ifnull(MiddleName, '')) VIRTUAL
);
CREATE INDEX IF NOT EXISTS ixCoDoctorName ON tbCoDoctor (LastName, FirstName);

CREATE TABLE IF NOT EXISTS tbcoAddress (
  ZipCode TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  Town TEXT COLLATE NOCASE,
  Province TEXT COLLATE NOCASE
);

CREATE TABLE IF NOT EXISTS tbCoCompany (
  AccountNum TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  Company TEXT COLLATE NOCASE,
  Class TEXT COLLATE NOCASE,              -- company class, e.g. "Q" for HMOs billed per patient
  HouseStreet TEXT COLLATE NOCASE,
  ZipCode TEXT COLLATE NOCASE,
  ContactPerson TEXT COLLATE NOCASE,
  CreditLimit REAL DEFAULT 0,             -- 0: open
  TIN TEXT COLLATE NOCASE,
  Status TEXT COLLATE NOCASE DEFAULT 'A'
);
CREATE INDEX IF NOT EXISTS ixCoCompanyName ON tbCoCompany (Company);

CREATE TABLE IF NOT EXISTS tbCoCard (
  CardID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  Card TEXT COLLATE NOCASE,
  Status INTEGER DEFAULT 1,               -- 1 accepted at the cash windows
  WTaxExempt INTEGER DEFAULT 0            -- 1: its payments are exempt from withholding tax
);
CREATE INDEX IF NOT EXISTS ixCoCardName ON tbCoCard (Card);

CREATE TABLE IF NOT EXISTS tbCoDepositType (
  Code TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  Description TEXT COLLATE NOCASE,
  AccountCode TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ixCoDepositTypeDescription ON tbCoDepositType (Description);

CREATE TABLE IF NOT EXISTS tbCoPaymentType (
  PaymentID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,  -- the account code typed on a line
  PaymentDesc TEXT COLLATE NOCASE,
  AccountCode TEXT COLLATE NOCASE,        -- ledger account
  RevenueID TEXT COLLATE NOCASE,
  WithSubCode INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ixCoPaymentTypeDesc ON tbCoPaymentType (PaymentDesc);


-- ---------------------------------------------------------------------------------------
-- OR entry window: the banks the cash of a receipt may be deposited to (offered at the sites
-- that choose one), listed in report order, then by name.
CREATE TABLE IF NOT EXISTS tbCoBanks (
  Code TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  Bank TEXT COLLATE NOCASE,
  ReportOrder INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ixCoBanksOrder ON tbCoBanks (ReportOrder, Bank);

-- Discounts: the rate each discount class gives the items of a revenue code (a percent):
-- Rate for in-patients and by default, SpecialRate for items marked special in the exam
-- listing, OPRate for out-patients when not 0.
CREATE TABLE IF NOT EXISTS tbCoDiscountRates (
  DiscountType TEXT COLLATE NOCASE NOT NULL,  -- the class code ("SD", "ED", ...)
  RevenueID TEXT COLLATE NOCASE NOT NULL,
  Rate REAL DEFAULT 0,
  SpecialRate REAL DEFAULT 0,
  OPRate REAL DEFAULT 0,
  PRIMARY KEY (DiscountType, RevenueID)
);

-- The admission and check-up packages: a package line of a receipt is described by its
-- package's name (the receipt line, the master's particulars and the printed particulars).
CREATE TABLE IF NOT EXISTS tbCoAdmPackage (
  PackageID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  Package TEXT COLLATE NOCASE
);
