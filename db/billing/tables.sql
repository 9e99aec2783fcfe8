-- Embedded schema of the "billing" database: receipts, charge slips, cashier terminals, cash options, rights, vouchers, card transactions, the print table.
--
-- Built into its own SQLite file (billing.db) of a data folder, then attached under the name
-- "billing". Written in SQLite's dialect with unqualified table names, one statement per ";".
-- Text columns are declared COLLATE NOCASE (comparisons ignore case, as on the server);
-- dates and times are DATETIME columns holding ISO 8601 text ("2026-12-12 08:30:00").
-- Each area appends its tables below (key them and index them for the look-ups made).


-- Start-up and shift-start dialog: cash options, shifts, the cashiers' receipt terminals,
-- the principal ORs of the shifts, the per-module user rights.
CREATE TABLE IF NOT EXISTS tbCashOptions (
  ID INTEGER PRIMARY KEY,
  HeadCashierID TEXT COLLATE NOCASE,
  SaveReading TEXT COLLATE NOCASE,          -- "Y" or "N"
  ReadingRevenue TEXT COLLATE NOCASE,
  ReadingItem TEXT COLLATE NOCASE,
  ReadingPercent REAL,
  ShiftReports INTEGER,
  AcctgReports INTEGER,
  MaxReceiptEntries INTEGER,
  CashReceiptStyle TEXT COLLATE NOCASE,
  PaymentReceiptStyle TEXT COLLATE NOCASE,
  ItemizedReceiptStyle TEXT COLLATE NOCASE,
  PackageReceiptStyle TEXT COLLATE NOCASE,
  RowLimit INTEGER,
  IncludePF INTEGER,
  Discount INTEGER,
  ViewReceipt INTEGER,
  TransNum REAL,
  CardReportDate DATETIME
);
CREATE TABLE IF NOT EXISTS tbCashShift (
  Shiftnum INTEGER PRIMARY KEY,
  ShiftSched TEXT COLLATE NOCASE,
  BeginHour INTEGER NOT NULL,
  EndHour INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tbCashReceiptTerminal (
  TerminalID TEXT COLLATE NOCASE PRIMARY KEY,   -- the cashier's employee code
  ORFrom INTEGER,
  ORTo INTEGER,
  ORNumber TEXT COLLATE NOCASE,
  Suffix TEXT COLLATE NOCASE,
  ORNumberV TEXT COLLATE NOCASE,
  SuffixV TEXT COLLATE NOCASE,
  ORNumberQuen TEXT COLLATE NOCASE,
  suffixQuen TEXT COLLATE NOCASE,
  PRNumber TEXT COLLATE NOCASE,
  DiagnosticNumber TEXT COLLATE NOCASE,
  ManualORNumber TEXT COLLATE NOCASE,
  ManualSuffix TEXT COLLATE NOCASE,
  PrinORNumber TEXT COLLATE NOCASE,
  Batch TEXT COLLATE NOCASE,
  CashierName TEXT COLLATE NOCASE,
  ReceiptType TEXT COLLATE NOCASE,
  Shift TEXT COLLATE NOCASE,
  UpdatedAt DATETIME,
  UpdatedFrom TEXT COLLATE NOCASE                -- workstation that last wrote the row
);
CREATE TABLE IF NOT EXISTS tbCashPrincipalOR (
  PrincipalOR TEXT COLLATE NOCASE PRIMARY KEY,
  ReportDate DATETIME,
  UserID TEXT COLLATE NOCASE,
  RemitDate DATETIME,
  Shift TEXT COLLATE NOCASE
);
CREATE TABLE IF NOT EXISTS tbFinancialUserSettings (
  UserID TEXT COLLATE NOCASE NOT NULL,
  FormType TEXT COLLATE NOCASE NOT NULL,        -- '1' cashier, '2' billing, '3' receivables
  ORCancellation INTEGER DEFAULT 0,
  ClearanceSlip INTEGER DEFAULT 0,
  Refund INTEGER DEFAULT 0,
  BuildFile INTEGER DEFAULT 0,
  ComputerizedOR INTEGER DEFAULT 0,
  ManualOR INTEGER DEFAULT 0,
  TemporaryOR INTEGER DEFAULT 0,
  Reports INTEGER DEFAULT 0,
  CreditMemo INTEGER DEFAULT 0,
  DoctorRefund INTEGER DEFAULT 0,
  UpdateReceipt INTEGER DEFAULT 0,
  AdjustReceipt INTEGER DEFAULT 0,
  SupervisorRights INTEGER DEFAULT 0,
  Verify INTEGER DEFAULT 0,
  Discharge INTEGER DEFAULT 0,
  Consolidate INTEGER DEFAULT 0,
  PartitionAccount INTEGER DEFAULT 0,
  UpdateAccount INTEGER DEFAULT 0,
  SOA INTEGER DEFAULT 0,
  ClearanceOverride INTEGER DEFAULT 0,
  HPBS INTEGER DEFAULT 0,
  RevokeHBPS INTEGER DEFAULT 0,
  PaymentRequest INTEGER DEFAULT 0,
  ComputeDiscount INTEGER DEFAULT 0,
  UpdateBill INTEGER DEFAULT 0,
  AdjustBill INTEGER DEFAULT 0,
  MasterFile INTEGER DEFAULT 0,
  PatientLedger INTEGER DEFAULT 0,
  Allocation INTEGER DEFAULT 0,
  Blocklist INTEGER DEFAULT 0,
  CIFile INTEGER DEFAULT 0,
  ManualAR INTEGER DEFAULT 0,
  RecomputeBill INTEGER DEFAULT 0,
  PRIMARY KEY (UserID, FormType)
);
-- Receipts and line postings: the receipt master and its lines, the stock-card revenues, and
-- the rows the line postings store (out-patient slip rows, departmental requests, walk-in
-- cash transactions, department logbooks, payment and discount rows).
CREATE TABLE IF NOT EXISTS tbCashORMaster (
  RefNum TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,  -- the receipt number (OR, PR or manual)
  TransDate DATETIME,                     -- date and time the receipt was issued
  CutOffDate DATETIME,                    -- the collection date it is reported under
  Amount REAL,
  CashAmount REAL,
  CheckNum TEXT COLLATE NOCASE,
  Bank TEXT COLLATE NOCASE,
  CheckAmount REAL,
  PMO TEXT COLLATE NOCASE,                -- postal money order number
  PMOAmount REAL,
  UserID TEXT COLLATE NOCASE,             -- employee code of the issuing cashier
  IDNum TEXT COLLATE NOCASE,              -- patient or payor ID number
  Hospnum TEXT COLLATE NOCASE,
  PaymentFrom TEXT COLLATE NOCASE,        -- payor name
  PaymentType TEXT COLLATE NOCASE,        -- patient kind: "I" in-patient, "O" otherwise
  PrintType TEXT COLLATE NOCASE,          -- payment type: first letter of the payment code
  PaymentFor TEXT COLLATE NOCASE,
  Shift TEXT COLLATE NOCASE,
  PrincipalOR TEXT COLLATE NOCASE,
  Batch TEXT COLLATE NOCASE,              -- "1" or "2"
  CollectorID TEXT COLLATE NOCASE,        -- the logged-in user who saved it
  Particulars TEXT COLLATE NOCASE,
  TransCode TEXT COLLATE NOCASE,          -- transaction code of the lines ("DO" over-deposit refund)
  CheckDate TEXT COLLATE NOCASE,
  Card TEXT COLLATE NOCASE,
  ApprovalNum TEXT COLLATE NOCASE,
  CardDate TEXT COLLATE NOCASE,
  CardAmount REAL,
  CashTendered REAL,
  ChangeAmount REAL,
  ReceiptKind INTEGER DEFAULT 0,          -- 1 manual OR, 0 the others
  Tin TEXT COLLATE NOCASE,
  BusinessStyle TEXT COLLATE NOCASE,
  PWDID TEXT COLLATE NOCASE,              -- senior-citizen or disability ID
  BankCode TEXT COLLATE NOCASE,
  PORefNum TEXT COLLATE NOCASE,           -- over-deposit refund receipt it names
  Status TEXT COLLATE NOCASE,             -- "C" cancelled
  CancelDate DATETIME,
  HostName TEXT COLLATE NOCASE,           -- workstation that saved it
  DayCorrections INTEGER NOT NULL DEFAULT 0  -- 1 once a deduction, a TR posting or an applied or reopened
                                             -- temporary receipt names it (the triggers after vwCashDayReceipt)
);
CREATE INDEX IF NOT EXISTS ixCashORMasterPrincipalOR ON tbCashORMaster (PrincipalOR);
CREATE INDEX IF NOT EXISTS ixCashORMasterCutOff ON tbCashORMaster (CutOffDate, UserID);
CREATE INDEX IF NOT EXISTS ixCashORMasterTransDate ON tbCashORMaster (TransDate);
CREATE INDEX IF NOT EXISTS ixCashORMasterIDNum ON tbCashORMaster (IDNum);
CREATE INDEX IF NOT EXISTS ixCashORMasterPORefNum ON tbCashORMaster (PORefNum);
-- The receipts cancelled on a day (the list of cancelled receipts).
CREATE INDEX IF NOT EXISTS ixCashORMasterCancelDate ON tbCashORMaster (CancelDate) WHERE CancelDate IS NOT NULL;

-- One row per receipt line.
CREATE TABLE IF NOT EXISTS tbCashChargeSlips (
  LineID INTEGER PRIMARY KEY AUTOINCREMENT,
  RefNum TEXT COLLATE NOCASE NOT NULL,    -- receipt number
  Reference TEXT COLLATE NOCASE,          -- slip or assessment number, or revenue code
  TransCode TEXT COLLATE NOCASE,
  ItemID TEXT COLLATE NOCASE,
  Amount REAL,
  DiscountCode TEXT COLLATE NOCASE,
  DiscountPercent INTEGER,
  DiscountAmount REAL,
  NetAmount REAL,
  AccountCode TEXT COLLATE NOCASE,
  PrincipalOR TEXT COLLATE NOCASE,
  UserID TEXT COLLATE NOCASE,
  Description TEXT COLLATE NOCASE,
  DiscountClass TEXT COLLATE NOCASE,
  DrCr TEXT COLLATE NOCASE,
  GroupCode TEXT COLLATE NOCASE,
  FromCharge TEXT COLLATE NOCASE,
  IDNum TEXT COLLATE NOCASE,
  SourceID TEXT COLLATE NOCASE,
  CardDiscount REAL,
  CardBaseAmount REAL,
  CardDiscountPercent REAL,
  HospitalShare REAL,
  DoctorShareTax REAL,
  TransDate DATETIME,
  Status TEXT COLLATE NOCASE    -- "C" taken back in full; "R" the negative line of a refund or adjustment
);
CREATE INDEX IF NOT EXISTS ixCashChargeSlipsRefNum ON tbCashChargeSlips (RefNum, ItemID);
CREATE INDEX IF NOT EXISTS ixCashChargeSlipsReference ON tbCashChargeSlips (Reference);

-- The revenue under which the stock card of a revenue's items is held
-- (Billing..spCash_GetStockCardRevenueID: a revenue not listed is carded under "PH").
CREATE TABLE IF NOT EXISTS tbCashStockCardRevenue (
  RevenueID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  StockCardRevenueID TEXT COLLATE NOCASE NOT NULL
);

-- Out-patient transaction slip rows (billing..spCash_SaveOPDTrans_Slip), one per call.
CREATE TABLE IF NOT EXISTS tbCashOPDTransSlip (
  TransSlipID INTEGER PRIMARY KEY AUTOINCREMENT,
  Code TEXT COLLATE NOCASE,               -- line, discount or department code
  RefNum TEXT COLLATE NOCASE NOT NULL,    -- receipt number
  ItemID TEXT COLLATE NOCASE,
  Quantity REAL,
  DrCr TEXT COLLATE NOCASE,
  PaymentFrom TEXT COLLATE NOCASE,
  Amount REAL,
  UserID TEXT COLLATE NOCASE,
  TransDate DATETIME,                     -- the collection date
  AccountCode TEXT COLLATE NOCASE,        -- account code or reference of the line
  LineType INTEGER,
  SlipNum TEXT COLLATE NOCASE,
  PaymentCode TEXT COLLATE NOCASE,        -- first letter of the payment code
  WTaxFlag TEXT COLLATE NOCASE,
  PFFlag TEXT COLLATE NOCASE,
  NetAmount REAL,
  IsInpatient INTEGER,                    -- 1 when the patient ID is numeric
  DebitDeposit INTEGER,                   -- 1 when paid from a debit-card deposit
  PostedDate DATETIME                     -- server time of the posting
);
CREATE INDEX IF NOT EXISTS ixCashOPDTransSlipRefNum ON tbCashOPDTransSlip (RefNum);
CREATE INDEX IF NOT EXISTS ixCashOPDTransSlipSlip ON tbCashOPDTransSlip (SlipNum);

-- Requests sent to the performing departments (BILLING..spCash_SaveToCommunication2).
CREATE TABLE IF NOT EXISTS tbCashCommunication (
  CommunicationID INTEGER PRIMARY KEY AUTOINCREMENT,
  DeptCode TEXT COLLATE NOCASE,
  RefNum TEXT COLLATE NOCASE NOT NULL,    -- receipt number
  PaymentFrom TEXT COLLATE NOCASE,
  Amount REAL,                            -- gross amount of the item
  Quantity REAL,
  AssessUserID TEXT COLLATE NOCASE,
  ItemID TEXT COLLATE NOCASE,
  SourceID TEXT COLLATE NOCASE,           -- source department of the payment line
  RequestDocID TEXT COLLATE NOCASE,
  AssessID TEXT COLLATE NOCASE,
  Hospnum TEXT COLLATE NOCASE,
  DiscountType TEXT COLLATE NOCASE,       -- discount code of the payment line
  NetAmount REAL,
  TransDate DATETIME                      -- server time of the posting
);
CREATE INDEX IF NOT EXISTS ixCashCommunicationRefNum ON tbCashCommunication (RefNum);
CREATE INDEX IF NOT EXISTS ixCashCommunicationAssessID ON tbCashCommunication (AssessID);

-- Walk-in cash transactions (BILLING..spCash_SaveToCashTrans2).
CREATE TABLE IF NOT EXISTS tbCashTrans (
  CashTransID INTEGER PRIMARY KEY AUTOINCREMENT,
  DeptCode TEXT COLLATE NOCASE,
  RefNum TEXT COLLATE NOCASE NOT NULL,
  TransDate DATETIME,                     -- the collection date
  Amount REAL,
  Quantity REAL,
  UserID TEXT COLLATE NOCASE,
  ItemID TEXT COLLATE NOCASE,
  DepartmentID TEXT COLLATE NOCASE,
  RequestDocID TEXT COLLATE NOCASE,
  AssessID TEXT COLLATE NOCASE,
  AccountCode TEXT COLLATE NOCASE,
  DiscountCode TEXT COLLATE NOCASE,
  NetAmount REAL,
  IDNum TEXT COLLATE NOCASE,
  WTaxPercent TEXT COLLATE NOCASE,
  IsInpatient TEXT COLLATE NOCASE,        -- the numeric-ID flag as sent
  DebitDeposit INTEGER,
  PostedDate DATETIME
);
CREATE INDEX IF NOT EXISTS ixCashTransRefNum ON tbCashTrans (RefNum);
CREATE INDEX IF NOT EXISTS ixCashTransDate ON tbCashTrans (TransDate);

-- Department logbook entries of paid requests (BILLING..sp_Cash_SaveLabMaster,
-- BILLING..spCash_SaveRadioMaster and the other logbook procedures), one per call, with the
-- request's receipt and item when its departmental request is on file.
CREATE TABLE IF NOT EXISTS tbCashDepartmentLog (
  LogID INTEGER PRIMARY KEY AUTOINCREMENT,
  Logbook TEXT COLLATE NOCASE NOT NULL,   -- LABORATORY, RADIOLOGY, ECG, MRI, ...
  AssessID TEXT COLLATE NOCASE,
  RefNum TEXT COLLATE NOCASE,
  DeptCode TEXT COLLATE NOCASE,
  ItemID TEXT COLLATE NOCASE,
  PaymentFrom TEXT COLLATE NOCASE,
  PostedDate DATETIME
);
CREATE INDEX IF NOT EXISTS ixCashDepartmentLogAssessID ON tbCashDepartmentLog (AssessID);
CREATE INDEX IF NOT EXISTS ixCashDepartmentLogRefNum ON tbCashDepartmentLog (RefNum);

-- Payment and discount rows (billing..spCash_SavePayment_Discount), one per call, the 32
-- values in their order.
CREATE TABLE IF NOT EXISTS tbCashPaymentDiscount (
  PaymentDiscountID INTEGER PRIMARY KEY AUTOINCREMENT,
  PaymentFrom TEXT COLLATE NOCASE,        -- 1
  RoomID TEXT COLLATE NOCASE,             -- 2
  Remarks TEXT COLLATE NOCASE,            -- 3
  Amount REAL,                            -- 4
  UserID TEXT COLLATE NOCASE,             -- 5
  DrCr TEXT COLLATE NOCASE,               -- 6
  CheckNum TEXT COLLATE NOCASE,           -- 7
  EntryType TEXT COLLATE NOCASE,          -- 8 ("DS", "AR", "WT")
  Hospnum TEXT COLLATE NOCASE,            -- 9
  AccountRef TEXT COLLATE NOCASE,         -- 10
  TransDate DATETIME,                     -- 11 the collection date
  PayorID TEXT COLLATE NOCASE,            -- 12 ("CASH" or the patient)
  Code TEXT COLLATE NOCASE,               -- 13
  ItemID TEXT COLLATE NOCASE,             -- 14
  PatientType TEXT COLLATE NOCASE,        -- 15
  RefNum TEXT COLLATE NOCASE,             -- 16 receipt number
  SourceID TEXT COLLATE NOCASE,           -- 17
  SlipNum TEXT COLLATE NOCASE,            -- 18
  Quantity REAL,                          -- 19
  DiscountCode TEXT COLLATE NOCASE,       -- 20
  NetAmount REAL,                         -- 21
  PaymentCode TEXT COLLATE NOCASE,        -- 22
  PackageCode TEXT COLLATE NOCASE,        -- 23
  IDNum TEXT COLLATE NOCASE,              -- 24
  WTaxFlag TEXT COLLATE NOCASE,           -- 25
  PFFlag TEXT COLLATE NOCASE,             -- 26
  WTaxPercent TEXT COLLATE NOCASE,        -- 27
  AccountNum TEXT COLLATE NOCASE,         -- 28
  Reserved29 TEXT COLLATE NOCASE,         -- 29
  Reserved30 TEXT COLLATE NOCASE,         -- 30
  ShareFlag TEXT COLLATE NOCASE,          -- 31
  DebitDeposit INTEGER,                   -- 32
  PostedDate DATETIME                     -- server time of the posting
);
CREATE INDEX IF NOT EXISTS ixCashPaymentDiscountRefNum ON tbCashPaymentDiscount (RefNum);
CREATE INDEX IF NOT EXISTS ixCashPaymentDiscountSlip ON tbCashPaymentDiscount (SlipNum);
CREATE INDEX IF NOT EXISTS ixCashPaymentDiscountDate ON tbCashPaymentDiscount (TransDate);
CREATE INDEX IF NOT EXISTS ixCashPaymentDiscountIDNum ON tbCashPaymentDiscount (IDNum);
-- The item rows of a receipt's loaded slips, with what a day's money by revenue reads of them
-- (vwCashDayRevenue): found and added up from the index alone. Its condition is the one the view
-- names an item row by, written the same, so that the view's statements can use it.
CREATE INDEX IF NOT EXISTS ixCashPaymentDiscountItems ON tbCashPaymentDiscount (RefNum, SlipNum, Code, ItemID, Amount, NetAmount, Remarks)
  WHERE ifnull(ItemID, '') <> '' AND ifnull(Amount, 0) > 0 AND ifnull(Remarks, '') NOT LIKE 'TAKEN BACK%';

-- Look-ups and bills: the departments' exams and items with their rates per room class, the
-- patients' company accounts, the cash assessments and charge slips waiting for payment, and
-- the in-patient and out-patient bill lines the hospital-bill computations read.
CREATE TABLE IF NOT EXISTS tbBillExamlisting (
  RevenueID TEXT COLLATE NOCASE NOT NULL,  -- the department ("XR", "LB", ... or any section)
  ItemID TEXT COLLATE NOCASE NOT NULL,
  ItemName TEXT COLLATE NOCASE,
  RateA REAL DEFAULT 0,                    -- price for room class A (out-patients and wards)
  RateB REAL DEFAULT 0,
  RateC REAL DEFAULT 0,
  RateD REAL DEFAULT 0,
  RateE REAL DEFAULT 0,
  IsSpecial INTEGER DEFAULT 0,             -- takes the special discount rate
  Senior INTEGER DEFAULT 0,                -- 1: takes the senior-citizen discount
  Status TEXT COLLATE NOCASE DEFAULT 'A',
  PRIMARY KEY (RevenueID, ItemID)
);
CREATE INDEX IF NOT EXISTS ixBillExamlistingName ON tbBillExamlisting (RevenueID, ItemName);

CREATE TABLE IF NOT EXISTS tbVexaMultipleCompany (
  IDNum TEXT COLLATE NOCASE NOT NULL,
  AccountNum TEXT COLLATE NOCASE NOT NULL,
  PRIMARY KEY (IDNum, AccountNum)
);

-- One row per item line of a cash assessment (RefNum is the assessment number). RecordStatus
-- is empty (or null) while the assessment waits for payment; "P" paid, "C" cancelled.
CREATE TABLE IF NOT EXISTS tbCashAssessment (
  AssessID INTEGER PRIMARY KEY AUTOINCREMENT,
  RefNum TEXT COLLATE NOCASE NOT NULL,
  TransDate DATETIME,
  IDNum TEXT COLLATE NOCASE,
  HospNum TEXT COLLATE NOCASE,
  PatientName TEXT COLLATE NOCASE,        -- "LAST, FIRST M."
  DepartmentID TEXT COLLATE NOCASE,
  RevenueID TEXT COLLATE NOCASE,
  ItemID TEXT COLLATE NOCASE,
  Description TEXT COLLATE NOCASE,
  Quantity REAL DEFAULT 1,
  Amount REAL DEFAULT 0,
  Discount REAL DEFAULT 0,
  DiscountType TEXT COLLATE NOCASE,
  DRCR TEXT COLLATE NOCASE DEFAULT 'D',
  LGRP TEXT COLLATE NOCASE,
  RWith TEXT COLLATE NOCASE,
  RequestDocID TEXT COLLATE NOCASE,
  LocationID TEXT COLLATE NOCASE,
  Communication TEXT COLLATE NOCASE,
  AccountCode TEXT COLLATE NOCASE,
  CreditTrans TEXT COLLATE NOCASE,
  OriginalSlip TEXT COLLATE NOCASE,
  PackageCode TEXT COLLATE NOCASE,
  QFSProc TEXT COLLATE NOCASE,
  UserID TEXT COLLATE NOCASE,             -- who made the assessment
  ERPatient INTEGER DEFAULT 0,
  RecordStatus TEXT COLLATE NOCASE,
  ORNumber TEXT COLLATE NOCASE,           -- the receipt that paid it
  PaidDate DATETIME,
  -- The cash window's load of an assessment: when it lapses unpaid, who checked it, the
  -- patient's discount card, the discount class and rate the department gave, the manual
  -- gross and discount of a pharmacy assessment, the item's cash price and VAT-exempt part,
  -- whether it earns loyalty points, and a package's amount. RecordStatus "C" is an
  -- assessment the cost center revoked.
  ExpiryDate DATETIME,
  CheckerID TEXT COLLATE NOCASE,
  CardNum TEXT COLLATE NOCASE,
  CardTypeID TEXT COLLATE NOCASE,
  CardDiscount REAL DEFAULT 0,
  DiscountName TEXT COLLATE NOCASE,       -- "SD-SENIOR CITIZEN DISCOUNT"
  DiscountRate REAL DEFAULT 0,
  ManuGross REAL DEFAULT 0,
  ManuDiscount REAL DEFAULT 0,
  CashPrice REAL DEFAULT 0,
  VatExempt REAL DEFAULT 0,
  WithLoyaltyPoints TEXT COLLATE NOCASE DEFAULT 'N',
  WithLoyaltyPointsDr TEXT COLLATE NOCASE DEFAULT 'N',
  PackageAmount REAL
);
CREATE INDEX IF NOT EXISTS ixCashAssessmentRefNum ON tbCashAssessment (RefNum, ItemID);
CREATE INDEX IF NOT EXISTS ixCashAssessmentIDNum ON tbCashAssessment (IDNum, TransDate);
CREATE INDEX IF NOT EXISTS ixCashAssessmentStatus ON tbCashAssessment (RecordStatus, TransDate);
CREATE INDEX IF NOT EXISTS ixCashAssessmentName ON tbCashAssessment (PatientName);

-- One row per item line of a department's charge slip (RefNum is the slip number), waiting
-- for payment at the cash window.
CREATE TABLE IF NOT EXISTS tbBillChargeSlip (
  LineID INTEGER PRIMARY KEY AUTOINCREMENT,
  RefNum TEXT COLLATE NOCASE NOT NULL,
  TransDate DATETIME,
  ExpiryDate DATETIME,
  IDNum TEXT COLLATE NOCASE,
  HospNum TEXT COLLATE NOCASE,
  PatientName TEXT COLLATE NOCASE,
  DepartmentID TEXT COLLATE NOCASE,
  RevenueID TEXT COLLATE NOCASE,
  ItemID TEXT COLLATE NOCASE,
  Description TEXT COLLATE NOCASE,
  Quantity REAL DEFAULT 1,
  Amount REAL DEFAULT 0,
  DRCR TEXT COLLATE NOCASE DEFAULT 'D',
  LGRP TEXT COLLATE NOCASE,
  RWith TEXT COLLATE NOCASE,
  RequestDocID TEXT COLLATE NOCASE,
  LocationID TEXT COLLATE NOCASE,
  Communication TEXT COLLATE NOCASE,
  AccountCode TEXT COLLATE NOCASE,
  QFSProc TEXT COLLATE NOCASE,
  UserID TEXT COLLATE NOCASE,
  Revoked INTEGER DEFAULT 0,
  RecordStatus TEXT COLLATE NOCASE,       -- empty while unpaid; "P" paid
  ORNumber TEXT COLLATE NOCASE,
  PaidDate DATETIME,
  WithLoyaltyPoints TEXT COLLATE NOCASE DEFAULT 'N',    -- the item earns loyalty points
  WithLoyaltyPointsDr TEXT COLLATE NOCASE DEFAULT 'N'
);
CREATE INDEX IF NOT EXISTS ixBillChargeSlipRefNum ON tbBillChargeSlip (RefNum, ItemID);
CREATE INDEX IF NOT EXISTS ixBillChargeSlipIDNum ON tbBillChargeSlip (IDNum);

-- Bill lines of in-patient admissions (tbBillDailyBill) and of out-patient visits
-- (tbBillOPDailyOut). DRCR: "D" a hospital charge; "C" a credit (revenue "PY" payment, "PP"
-- deposit, others discounts and adjustments); "P" a doctor-related line (revenue "MD" a
-- doctor's fee charged, ItemID the doctor; any other revenue a fee paid or credited).
CREATE TABLE IF NOT EXISTS tbBillDailyBill (
  LineID INTEGER PRIMARY KEY AUTOINCREMENT,
  IDNum TEXT COLLATE NOCASE NOT NULL,
  TransDate DATETIME,
  RevenueID TEXT COLLATE NOCASE,
  ItemID TEXT COLLATE NOCASE,
  Description TEXT COLLATE NOCASE,
  Quantity REAL DEFAULT 1,
  Amount REAL DEFAULT 0,
  DRCR TEXT COLLATE NOCASE,
  RefNum TEXT COLLATE NOCASE,             -- charge slip, or the receipt of a payment line
  AccountNum TEXT COLLATE NOCASE,         -- the account charged ("" personal)
  WTaxYN TEXT COLLATE NOCASE,             -- "1" withholding tax applies to a doctor's line
  UserID TEXT COLLATE NOCASE,
  RecordStatus TEXT COLLATE NOCASE,       -- "C" cancelled
  CaseType TEXT COLLATE NOCASE,           -- a doctor's fee line: "House Case" or "Private Case"
  PHICPF REAL                             -- a doctor's fee line: the part PHIC pays
);
CREATE INDEX IF NOT EXISTS ixBillDailyBillIDNum ON tbBillDailyBill (IDNum, RevenueID);
CREATE INDEX IF NOT EXISTS ixBillDailyBillRefNum ON tbBillDailyBill (RefNum);

CREATE TABLE IF NOT EXISTS tbBillOPDailyOut (
  LineID INTEGER PRIMARY KEY AUTOINCREMENT,
  IDNum TEXT COLLATE NOCASE NOT NULL,
  TransDate DATETIME,
  RevenueID TEXT COLLATE NOCASE,
  ItemID TEXT COLLATE NOCASE,
  Description TEXT COLLATE NOCASE,
  Quantity REAL DEFAULT 1,
  Amount REAL DEFAULT 0,
  DRCR TEXT COLLATE NOCASE,
  RefNum TEXT COLLATE NOCASE,
  AccountNum TEXT COLLATE NOCASE,
  WTaxYN TEXT COLLATE NOCASE,
  UserID TEXT COLLATE NOCASE,
  RecordStatus TEXT COLLATE NOCASE,
  CaseType TEXT COLLATE NOCASE,           -- a doctor's fee line: "House Case" or "Private Case"
  PHICPF REAL                             -- a doctor's fee line: the part PHIC pays
);
CREATE INDEX IF NOT EXISTS ixBillOPDailyOutIDNum ON tbBillOPDailyOut (IDNum, RevenueID);
CREATE INDEX IF NOT EXISTS ixBillOPDailyOutRefNum ON tbBillOPDailyOut (RefNum);

-- Receipt printing: the print table, where the receipt being printed keeps its detail lines
-- (billing..spCash_SaveDumpTableWOPA, one row per printed line, keyed by the cashier's user
-- ID and cleared by the cashier's next print job), and the log of receipt reprints
-- (Billing..spCash_SaveChargeSlipReprinting, one row per reprint).
CREATE TABLE IF NOT EXISTS tbCashDumpOR (
  DumpID INTEGER PRIMARY KEY AUTOINCREMENT,
  UserID TEXT COLLATE NOCASE NOT NULL,    -- 1: the cashier's employee code
  LineNumber INTEGER,                     -- 2: the line's number on the receipt
  ItemCode TEXT COLLATE NOCASE,           -- 3
  Description TEXT COLLATE NOCASE,        -- 4
  Quantity REAL,                          -- 5
  Amount REAL,                            -- 6
  ReceiptNo TEXT COLLATE NOCASE,          -- 7
  AmountInWords TEXT COLLATE NOCASE,      -- 8: the receipt total in words
  CashMode TEXT COLLATE NOCASE,           -- 9: "*" when the receipt has a cash part
  CheckMode TEXT COLLATE NOCASE,          -- 10: "*" when it has a check part
  CardMode TEXT COLLATE NOCASE,           -- 11: "*" when it has a card part
  Reference TEXT COLLATE NOCASE,          -- 12: slip number or other reference
  Discount REAL,                          -- 13: the line's discount
  Reserved14 REAL,                        -- 14: always 0
  ManuDiscount REAL,                      -- 15
  CashPrice REAL,                         -- 16
  DiscountRate REAL,                      -- 17
  HospitalShare REAL,                     -- 18
  DoctorShareTax REAL,                    -- 19
  PWDID TEXT COLLATE NOCASE,              -- 20: senior-citizen or disability ID
  HostName TEXT COLLATE NOCASE,           -- workstation that wrote the row
  WrittenAt DATETIME                      -- server time of the writing
);
CREATE INDEX IF NOT EXISTS ixCashDumpORUser ON tbCashDumpOR (UserID, LineNumber);

CREATE TABLE IF NOT EXISTS tbCashReprintLog (
  ReprintID INTEGER PRIMARY KEY AUTOINCREMENT,
  RefNum TEXT COLLATE NOCASE NOT NULL,    -- the receipt reprinted
  UserID TEXT COLLATE NOCASE,             -- the cashier who reprinted it
  ReprintDate DATETIME,                   -- server time of the reprint
  HostName TEXT COLLATE NOCASE            -- workstation it was reprinted on
);
CREATE INDEX IF NOT EXISTS ixCashReprintLogRefNum ON tbCashReprintLog (RefNum, ReprintDate);

-- Log-in rows of the suite's users (one per log-in; LogOutDate null while logged in), with
-- the remarks that receipt cancellations and adjustments append to the cashier's open row.
CREATE TABLE IF NOT EXISTS tbBilling_UserLogin (
  LoginID INTEGER PRIMARY KEY AUTOINCREMENT,
  EmployeeID TEXT COLLATE NOCASE NOT NULL,
  Module TEXT COLLATE NOCASE,              -- "CASHIER", "BILLING", ...
  LogInDate DATETIME,
  LogOutDate DATETIME,
  HostName TEXT COLLATE NOCASE,
  Remarks TEXT COLLATE NOCASE,
  RemarksUpdated DATETIME
);
CREATE INDEX IF NOT EXISTS ixBillingUserLoginOpen ON tbBilling_UserLogin (EmployeeID, LogOutDate);

-- Entry windows' side dialogs: the pharmacy cash-card discount of each patient (one current
-- row per patient ID number) and the log of every saving of it.
CREATE TABLE IF NOT EXISTS tbCashCardDiscount (
  IDNum TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,  -- patient ID number (admission, visit or hospital number)
  Amount REAL NOT NULL DEFAULT 0,         -- the pharmacy discount amount
  UserID TEXT COLLATE NOCASE,             -- employee code of the cashier who saved it last
  DateUpdated DATETIME                    -- server time of the last saving
);

CREATE TABLE IF NOT EXISTS tbCashCardDiscountLog (
  LogID INTEGER PRIMARY KEY AUTOINCREMENT,
  IDNum TEXT COLLATE NOCASE NOT NULL,
  Amount REAL NOT NULL,
  UserID TEXT COLLATE NOCASE,
  DateSaved DATETIME,
  HostName TEXT COLLATE NOCASE            -- workstation it was saved on
);
CREATE INDEX IF NOT EXISTS ixCashCardDiscountLogID ON tbCashCardDiscountLog (IDNum, DateSaved);

-- ------------------------------------------------------------------------------------------
-- Read by the cashiers' reports; written by windows still to come (credit memos, refund
-- vouchers, doctors' professional fees with their withholding tax, temporary receipts posted
-- to official receipts). Until those windows write them the reports print no lines.
CREATE TABLE IF NOT EXISTS tbCashCreditMemo (
  CMNumber TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  CMDate DATETIME,
  RefNum TEXT COLLATE NOCASE,             -- the receipt the return is against
  IDNum TEXT COLLATE NOCASE,
  PaymentFrom TEXT COLLATE NOCASE,
  Amount REAL,
  Remarks TEXT COLLATE NOCASE,
  UserID TEXT COLLATE NOCASE,
  Status TEXT COLLATE NOCASE,             -- "C" cancelled
  CollectorID TEXT COLLATE NOCASE,        -- the collector on duty who took the items back
  ShiftNum TEXT COLLATE NOCASE,           -- the collector's shift
  CollectionDate DATETIME
);
CREATE INDEX IF NOT EXISTS ixCashCreditMemoDate ON tbCashCreditMemo (CMDate);
CREATE TABLE IF NOT EXISTS tbCashRefundVoucher (
  RVNumber TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  RVDate DATETIME,
  RefNum TEXT COLLATE NOCASE,
  PaymentTo TEXT COLLATE NOCASE,
  Amount REAL,
  Particulars TEXT COLLATE NOCASE,
  UserID TEXT COLLATE NOCASE,
  Status TEXT COLLATE NOCASE,
  CollectorID TEXT COLLATE NOCASE,
  ShiftNum TEXT COLLATE NOCASE,
  CollectionDate DATETIME
);
CREATE INDEX IF NOT EXISTS ixCashRefundVoucherDate ON tbCashRefundVoucher (RVDate);
-- One professional fee collected on a receipt, with the tax withheld from it.
CREATE TABLE IF NOT EXISTS tbCashDoctorFee (
  FeeID INTEGER PRIMARY KEY AUTOINCREMENT,
  RefNum TEXT COLLATE NOCASE NOT NULL,
  TransDate DATETIME,                     -- the collection date
  DoctorID TEXT COLLATE NOCASE NOT NULL,
  Amount REAL,                            -- the fee
  TaxRate REAL,                           -- percent
  WithheldTax REAL,
  UserID TEXT COLLATE NOCASE,
  IDNum TEXT COLLATE NOCASE,              -- the patient whose fee it is (when the save knows it)
  TakenBackBy TEXT COLLATE NOCASE         -- the correction that took the fee line back: no longer owed
);
CREATE INDEX IF NOT EXISTS ixCashDoctorFeeDate ON tbCashDoctorFee (TransDate, DoctorID);

-- Doctors' refund vouchers: one row per fee line numbered on a voucher ("RF" and eight
-- digits), with the amounts the refund is computed from as they stood when it was numbered.
-- A recalled voucher keeps its row and its number (numbers are never used twice); its fee
-- line is pending again. A released voucher has its release date.
CREATE TABLE IF NOT EXISTS tbBillRefundVoucher (
  VoucherID INTEGER PRIMARY KEY AUTOINCREMENT,
  VoucherNum TEXT COLLATE NOCASE NOT NULL,
  FeeID INTEGER NOT NULL,                 -- the fee line refunded (tbCashDoctorFee)
  RefNum TEXT COLLATE NOCASE,             -- the receipt that collected the fee
  TransDate DATETIME,                     -- the fee's transaction date
  IDNum TEXT COLLATE NOCASE,              -- the patient
  DoctorID TEXT COLLATE NOCASE,
  PF REAL,                                -- the fee collected
  PFDiscount REAL,                        -- the discount on it
  PFFee REAL,                             -- the fee as charged on the bill
  PHICPF REAL,                            -- the PHIC portion of the fee
  CaseType TEXT COLLATE NOCASE,           -- "House Case", "Private Case" or null
  VatRate REAL,                           -- fraction (0.12)
  WTaxRate REAL,                          -- fraction (0.10)
  CapitalStock REAL,                      -- percent
  VoucherDate DATETIME,                   -- the process date
  ReleaseDate DATETIME,                   -- null until released
  RecallDate DATETIME,                    -- set when recalled
  BankDate DATETIME,                      -- the upload date of the bank copy that paid it
  BankRowID INTEGER,                      -- its row of the bank copy (tbCashDocRefundBank)
  CreatedAt DATETIME,
  HostName TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX IF NOT EXISTS ixBillRefundVoucherNum ON tbBillRefundVoucher (VoucherNum);
CREATE UNIQUE INDEX IF NOT EXISTS ixBillRefundVoucherFee ON tbBillRefundVoucher (FeeID) WHERE RecallDate IS NULL;
CREATE INDEX IF NOT EXISTS ixBillRefundVoucherDate ON tbBillRefundVoucher (VoucherDate, DoctorID);

-- The bank copy of the doctors' refunds: one row per doctor and run, the doctor's refunds
-- of the vouchers it pays (each voucher paid by one row only).
CREATE TABLE IF NOT EXISTS tbCashDocRefundBank (
  BankRowID INTEGER PRIMARY KEY AUTOINCREMENT,
  UploadDate DATETIME NOT NULL,
  DoctorID TEXT COLLATE NOCASE NOT NULL,
  DoctorName TEXT COLLATE NOCASE,
  LastName TEXT COLLATE NOCASE,
  FirstName TEXT COLLATE NOCASE,
  BankAccount TEXT COLLATE NOCASE NOT NULL,
  Amount REAL NOT NULL,                   -- to the centavo
  StartDate DATETIME,                     -- the range of voucher dates
  EndDate DATETIME,
  DiskCopyAt DATETIME,                    -- when the bank's disk copy took it
  CreatedAt DATETIME,
  HostName TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ixCashDocRefundBankDate ON tbCashDocRefundBank (UploadDate, DoctorID);

-- The doctors' report uploaded for the bank under a disbursement-voucher batch number
-- (year, month and a 4-digit sequence: "2026120001"): one row per fee line of the period,
-- each fee line in one batch at most.
CREATE TABLE IF NOT EXISTS tbDoctorsReportUB (
  UploadID INTEGER PRIMARY KEY AUTOINCREMENT,
  Batch TEXT COLLATE NOCASE NOT NULL,
  FeeID INTEGER NOT NULL,                 -- the fee line (tbCashDoctorFee)
  RefNum TEXT COLLATE NOCASE,             -- the receipt that collected the fee
  TransDate DATETIME,
  DoctorID TEXT COLLATE NOCASE,
  DoctorName TEXT COLLATE NOCASE,
  DoctorCode TEXT COLLATE NOCASE,         -- the doctor's code at the bank ("" none)
  IDNum TEXT COLLATE NOCASE,
  PaymentFrom TEXT COLLATE NOCASE,
  Amount REAL,                            -- the fee
  Vat REAL,                               -- the VAT contained in it
  Tax REAL,                               -- the tax withheld
  Net REAL,                               -- Amount - Tax
  TaxCriterion TEXT COLLATE NOCASE,       -- "W" fees with tax withheld, "O" without
  Collector TEXT COLLATE NOCASE,          -- "" all encoders
  StartDate DATETIME,
  EndDate DATETIME,
  UploadedAt DATETIME,
  HostName TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX IF NOT EXISTS ixDoctorsReportUBFee ON tbDoctorsReportUB (FeeID);
CREATE INDEX IF NOT EXISTS ixDoctorsReportUBBatch ON tbDoctorsReportUB (Batch);

-- Refund vouchers posted in a batch for the bank: one row per voucher, each voucher posted
-- once.
CREATE TABLE IF NOT EXISTS tbRefundVoucher (
  PostID INTEGER PRIMARY KEY AUTOINCREMENT,
  VoucherNum TEXT COLLATE NOCASE NOT NULL UNIQUE,
  DoctorID TEXT COLLATE NOCASE,
  IDNum TEXT COLLATE NOCASE,
  RefundAmount REAL,
  AccountNum TEXT COLLATE NOCASE,
  WTaxAmount REAL,
  WTaxRate REAL,
  VATRate REAL,
  DateIssue DATETIME,                     -- the voucher's date
  BatchNo TEXT COLLATE NOCASE NOT NULL
);
CREATE INDEX IF NOT EXISTS ixRefundVoucherBatch ON tbRefundVoucher (BatchNo);

-- The one rule of a doctor paid once: a fee line is paid, or on its way to be, while a voucher
-- of it is released or paid by a bank copy (a voucher not recalled), or is posted in a DV batch
-- (recalled or not: the batch pays it whatever became of the number), or while the fee line is
-- uploaded under a DV batch number (tbDoctorsReportUB). One row per such voucher or upload,
-- with how it is paid; recall, release, re-dating, numbering, the DV batch, the bank copy and
-- the upload each refuse or leave out a fee found here, and no correction gives it back to the
-- patient. (The statement a hospital's server runs: db/billing/server/doctor-fees.sql.)
CREATE VIEW IF NOT EXISTS vwDoctorFeePaid AS
  SELECT v.FeeID, v.VoucherNum, v.ReleaseDate, v.BankDate, rv.BatchNo, NULL AS UploadBatch
  FROM tbBillRefundVoucher v LEFT JOIN tbRefundVoucher rv ON rv.VoucherNum = v.VoucherNum
  WHERE rv.VoucherNum IS NOT NULL OR (v.RecallDate IS NULL AND (v.ReleaseDate IS NOT NULL OR v.BankDate IS NOT NULL))
  UNION ALL
  SELECT u.FeeID, NULL, NULL, NULL, NULL, u.Batch FROM tbDoctorsReportUB u;

-- The last refund voucher number used (one row).
CREATE TABLE IF NOT EXISTS tbCashNextVoucher (
  RowID INTEGER PRIMARY KEY CHECK (RowID = 1),
  NextVoucherNo TEXT COLLATE NOCASE,
  UpdatedAt DATETIME,
  HostName TEXT COLLATE NOCASE
);
-- A temporary receipt and the official receipt it was posted to.
CREATE TABLE IF NOT EXISTS tbCashTRPosting (
  PRNumber TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  ORNumber TEXT COLLATE NOCASE,
  PostedDate DATETIME,
  UserID TEXT COLLATE NOCASE
);

-- Cashiers' reports: the daily cash register of a date, collector and shift; the credit-card
-- batches, the receipts each batch holds and the rows the credit-card report reads; the
-- clearance slips' discharge list; the receipts text of the monthly collection report; the
-- cash position of a report date.
CREATE TABLE IF NOT EXISTS tbCashRegister (
  ReportDate DATETIME NOT NULL,
  UserID TEXT COLLATE NOCASE NOT NULL DEFAULT '',   -- '' for all collectors
  Shift TEXT COLLATE NOCASE NOT NULL DEFAULT '',    -- '' for all shifts
  PrintedAmt REAL,
  ManualAmt REAL,
  PrintedReceipt TEXT COLLATE NOCASE,               -- first - last printed receipt
  ManualReceipt TEXT COLLATE NOCASE,                -- first - last manual receipt
  CashAmt REAL,
  ChecksAmt REAL,
  CardAmt REAL,
  BankAmt REAL,                                     -- deposited directly to the bank
  Dollar REAL,
  DollarRate REAL,
  BankOtherA TEXT COLLATE NOCASE,
  BankOtherAmtA REAL,
  BankOtherB TEXT COLLATE NOCASE,
  BankOtherAmtB REAL,
  BankOtherC TEXT COLLATE NOCASE,
  BankOtherAmtC REAL,
  UndepositedAmt REAL,
  Remarks TEXT COLLATE NOCASE,                      -- reasons why undeposited
  CashOnHand REAL,
  Replenishment REAL,
  Unreplenished REAL,
  Unliquidated REAL,
  PreparedBy TEXT COLLATE NOCASE,                   -- employee code of who saved it
  SavedAt DATETIME,
  HostName TEXT COLLATE NOCASE,
  DebitCardAmt REAL NOT NULL DEFAULT 0,             -- paid from patients' debit cards
  PRIMARY KEY (ReportDate, UserID, Shift)
);

CREATE TABLE IF NOT EXISTS tbCashCardBatch (
  Batch TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,   -- "0001", "0002", ...
  ReportDate DATETIME,                              -- when the batch was closed
  PreparedBy TEXT COLLATE NOCASE,
  HostName TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ixCashCardBatchDate ON tbCashCardBatch (ReportDate);
CREATE TABLE IF NOT EXISTS tbCashCardBatchLine (
  Batch TEXT COLLATE NOCASE NOT NULL,
  RefNum TEXT COLLATE NOCASE NOT NULL,              -- a card receipt of the batch
  PRIMARY KEY (Batch, RefNum)
);
CREATE UNIQUE INDEX IF NOT EXISTS ixCashCardBatchLineRefNum ON tbCashCardBatchLine (RefNum);
-- The card receipts the last preparation of each workstation chose for its report.
CREATE TABLE IF NOT EXISTS tbCashCardReport (
  HostName TEXT COLLATE NOCASE NOT NULL,
  RefNum TEXT COLLATE NOCASE NOT NULL,
  TransDate DATETIME,
  CutOffDate DATETIME,
  UserID TEXT COLLATE NOCASE,
  Collector TEXT COLLATE NOCASE,
  PaymentFrom TEXT COLLATE NOCASE,
  Card TEXT COLLATE NOCASE,
  ApprovalNum TEXT COLLATE NOCASE,
  CardAmount REAL,
  Batch TEXT COLLATE NOCASE,
  ReportKind TEXT COLLATE NOCASE,                   -- DAILY, PREVIEW, FINAL, BATCH
  PreparedAt DATETIME
);
CREATE INDEX IF NOT EXISTS ixCashCardReportHost ON tbCashCardReport (HostName, Card, RefNum);

CREATE TABLE IF NOT EXISTS tbCashDischargeList (
  ClearanceID INTEGER PRIMARY KEY AUTOINCREMENT,
  IDNum TEXT COLLATE NOCASE NOT NULL,               -- the in-patient's admission ID
  Status TEXT COLLATE NOCASE,                       -- '0' as the clearance slip sends it
  UserID TEXT COLLATE NOCASE,                       -- the cashier who cleared the patient
  ClearanceDate DATETIME,                           -- server time of the clearance
  HostName TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ixCashDischargeListIDNum ON tbCashDischargeList (IDNum, ClearanceDate);

CREATE TABLE IF NOT EXISTS tbCashMonthlyReceipts (
  HostName TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  ReportMonth DATETIME,                             -- first day of the month
  Receipts TEXT COLLATE NOCASE                      -- first - last receipt of each series
);

CREATE TABLE IF NOT EXISTS tbCashPosition (
  ReportDate DATETIME NOT NULL PRIMARY KEY,
  Balance REAL,                                     -- forwarded balance
  ReceiptSeries TEXT COLLATE NOCASE,
  ReceiptAmount REAL,
  ReceiptNotes TEXT COLLATE NOCASE,
  CheckSeries TEXT COLLATE NOCASE,
  CheckAmount REAL,
  Notes TEXT COLLATE NOCASE,
  NetCash REAL,
  UpdatedBy TEXT COLLATE NOCASE,
  UpdatedAt DATETIME,
  HostName TEXT COLLATE NOCASE
);

-- The OR save's closing rows.
-- A card payment of a receipt (billing..spCash_SaveCardMaster).
CREATE TABLE IF NOT EXISTS tbCashCardMaster (
  CardMasterID INTEGER PRIMARY KEY AUTOINCREMENT,
  RefNum TEXT COLLATE NOCASE NOT NULL,              -- the receipt paid by card
  Card TEXT COLLATE NOCASE,
  CardDate DATETIME,
  Amount REAL,
  UserID TEXT COLLATE NOCASE,
  IDNum TEXT COLLATE NOCASE,
  Remarks TEXT COLLATE NOCASE,
  PaymentFrom TEXT COLLATE NOCASE,
  Particulars TEXT COLLATE NOCASE,
  CollectorID TEXT COLLATE NOCASE,
  TransDate DATETIME,
  Status TEXT COLLATE NOCASE                        -- "C" when its receipt was cancelled, "P" when its
                                                    -- temporary receipt was posted to an OR (the OR's row holds it)
);
CREATE UNIQUE INDEX IF NOT EXISTS ixCashCardMasterRefNum ON tbCashCardMaster (RefNum);
-- A temporary receipt applied to an official receipt (Billing..spCash_CancelPR); the PR's own
-- master row is marked "P", posted to that OR.
CREATE TABLE IF NOT EXISTS tbCashCancelledPR (
  PRNumber TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  RefNum TEXT COLLATE NOCASE NOT NULL,              -- the official receipt it was applied to
  UserID TEXT COLLATE NOCASE,
  CancelDate DATETIME
);
-- The live money, one rule for every reader of the payment side (the same statements as a
-- hospital's server runs them are in db/billing/server/live-money.sql):
-- a temporary receipt posted to an official receipt, by TR Posting or applied in the OR
-- window, with the OR that carries its money from then on. Its master reads "P" either way.
CREATE VIEW IF NOT EXISTS vwCashPostedPR AS
  SELECT t.PRNumber, t.ORNumber, t.PostedDate, t.UserID, 'TR POSTING' AS PostedBy
  FROM tbCashTRPosting t WHERE t.PostedDate IS NOT NULL
  UNION ALL
  SELECT a.PRNumber, a.RefNum AS ORNumber, a.CancelDate AS PostedDate, a.UserID, 'APPLIED' AS PostedBy
  FROM tbCashCancelledPR a;
-- The payment rows that count toward a bill and a day's collection: those of a receipt that is
-- neither cancelled ("C") nor posted to an official receipt ("P": the OR has rows of its own
-- for that money); a line taken back by a correction has its rows offset by negative rows of
-- the receipt (Remarks names the correction), so what is read is the line less what was taken
-- back from it.
CREATE VIEW IF NOT EXISTS vwCashLivePayment AS
  SELECT p.* FROM tbCashPaymentDiscount p JOIN tbCashORMaster m ON m.RefNum = p.RefNum
  WHERE upper(ifnull(m.Status, '')) NOT IN ('C', 'P');
-- The receipts whose money counts in a day's collection: those neither cancelled ("C") nor
-- posted to an official receipt ("P": the OR carries that money). The day's reports and the
-- cash summaries read their receipts through it.
CREATE VIEW IF NOT EXISTS vwCashLiveReceipt AS
  SELECT * FROM tbCashORMaster WHERE upper(ifnull(Status, '')) NOT IN ('C', 'P');
-- What a correction took off a receipt's amount and its paying parts (negative), and when: an
-- item refund or an Individual Adjustment lowers the receipt itself (tbCashORMaster), and this
-- dated record lets a day's collection read the receipt as it stood at the end of its own day.
CREATE TABLE IF NOT EXISTS tbCashReceiptDeduction (
  DeductionID INTEGER PRIMARY KEY AUTOINCREMENT,
  RefNum TEXT COLLATE NOCASE NOT NULL,
  DeductedAt DATETIME,
  Amount REAL,
  CashAmount REAL,
  CheckAmount REAL,
  CardAmount REAL,
  PMOAmount REAL,
  ChangeAmount REAL                                 -- positive: cash handed back joins the change
);
CREATE INDEX IF NOT EXISTS ixCashReceiptDeductionRefNum ON tbCashReceiptDeduction (RefNum);
-- A temporary receipt applied to an OR whose OR was then cancelled: the PR is open again (its
-- row of tbCashCancelledPR goes), and this row keeps when it was applied and when reopened, so
-- that the days it was counted on still read it as they stood.
CREATE TABLE IF NOT EXISTS tbCashReopenedPR (
  ReopenedID INTEGER PRIMARY KEY AUTOINCREMENT,
  PRNumber TEXT COLLATE NOCASE NOT NULL,
  RefNum TEXT COLLATE NOCASE NOT NULL,              -- the official receipt it had been applied to
  AppliedAt DATETIME,
  ReopenedAt DATETIME
);
CREATE INDEX IF NOT EXISTS ixCashReopenedPRNumber ON tbCashReopenedPR (PRNumber);
-- The postings a day's collection looks up by receipt number (vwCashDayReceipt below).
CREATE INDEX IF NOT EXISTS ixCashTRPostingOR ON tbCashTRPosting (ORNumber);
CREATE INDEX IF NOT EXISTS ixCashCancelledPRRefNum ON tbCashCancelledPR (RefNum);
CREATE INDEX IF NOT EXISTS ixCashReopenedPRRefNum ON tbCashReopenedPR (RefNum);
-- A day's collection, one rule for every reader of a day's receipts (the cashier's report, the
-- daily collection, the list of payments, the cash register summary; the server's statement is
-- in db/billing/server/day-money.sql): the receipts counted on their own collection day
-- (CutOffDate) with their amounts as they stood at that day's end. A correction made on a later
-- day leaves that day as it was closed and counts from the day it was made (the cancellation
-- list of that day names it):
-- - a receipt cancelled on a later day is counted on its own day, in full;
-- - what a later day's item refund or adjustment took off is counted back (tbCashReceiptDeduction);
-- - a temporary receipt posted to an OR after its own day (applied in the OR window to an OR of
--   a later collection day, or posted by TR Posting on a later day) stays on its own day, and
--   the OR counts only what it took beyond it (each of its tenders less the PR's, which the OR
--   carries in the tender the PR was paid in); an OR made of nothing else is no collection of
--   any day. CarriedAmount is that PR money, which the OR's lines include: a report of the OR's
--   lines takes it off them.
-- A receipt cancelled, or a temporary receipt posted, by the end of its own day is not counted
-- (a posting row of a PR that reads open is no posting: a PR posted reads "P", or "C" once the
-- OR it was posted to is cancelled).
-- The bill, the assessments and the cards read the live rule (vwCashLivePayment): not per day.
-- Only a receipt whose DayCorrections reads 1 has its corrections looked up; any other is
-- counted as its master row reads (the engine repeats each look-up for every column a report
-- reads, which made a month's summary take seconds).
CREATE VIEW IF NOT EXISTS vwCashDayReceipt AS
  SELECT RefNum, TransDate, CutOffDate, CheckNum, Bank, PMO, UserID, IDNum, Hospnum, PaymentFrom, PaymentType,
         PrintType, PaymentFor, Shift, PrincipalOR, Batch, CollectorID, Particulars, TransCode, CheckDate, Card,
         ApprovalNum, CardDate, CashTendered, ReceiptKind, Tin, BusinessStyle, PWDID, BankCode, PORefNum, Status,
         CancelDate, HostName,
         round(DayAmount - Carried, 2) AS Amount,
         round(DayCash - CarriedCash, 2) AS CashAmount,
         round(DayCheck - CarriedCheck, 2) AS CheckAmount,
         round(DayCard - CarriedCard, 2) AS CardAmount,
         round(DayPMO - CarriedPMO, 2) AS PMOAmount,
         round(DayChange, 2) AS ChangeAmount,
         round(Carried, 2) AS CarriedAmount
  FROM (
    SELECT m.*,
           ifnull(m.Amount, 0) - CASE WHEN m.DayCorrections = 0 THEN 0 ELSE ifnull((SELECT sum(ifnull(d.Amount, 0)) FROM tbCashReceiptDeduction d WHERE d.RefNum = m.RefNum AND date(d.DeductedAt) > date(m.CutOffDate)), 0) END AS DayAmount,
           ifnull(m.CashAmount, 0) - CASE WHEN m.DayCorrections = 0 THEN 0 ELSE ifnull((SELECT sum(ifnull(d.CashAmount, 0)) FROM tbCashReceiptDeduction d WHERE d.RefNum = m.RefNum AND date(d.DeductedAt) > date(m.CutOffDate)), 0) END AS DayCash,
           ifnull(m.CheckAmount, 0) - CASE WHEN m.DayCorrections = 0 THEN 0 ELSE ifnull((SELECT sum(ifnull(d.CheckAmount, 0)) FROM tbCashReceiptDeduction d WHERE d.RefNum = m.RefNum AND date(d.DeductedAt) > date(m.CutOffDate)), 0) END AS DayCheck,
           ifnull(m.CardAmount, 0) - CASE WHEN m.DayCorrections = 0 THEN 0 ELSE ifnull((SELECT sum(ifnull(d.CardAmount, 0)) FROM tbCashReceiptDeduction d WHERE d.RefNum = m.RefNum AND date(d.DeductedAt) > date(m.CutOffDate)), 0) END AS DayCard,
           ifnull(m.PMOAmount, 0) - CASE WHEN m.DayCorrections = 0 THEN 0 ELSE ifnull((SELECT sum(ifnull(d.PMOAmount, 0)) FROM tbCashReceiptDeduction d WHERE d.RefNum = m.RefNum AND date(d.DeductedAt) > date(m.CutOffDate)), 0) END AS DayPMO,
           ifnull(m.ChangeAmount, 0) - CASE WHEN m.DayCorrections = 0 THEN 0 ELSE ifnull((SELECT sum(ifnull(d.ChangeAmount, 0)) FROM tbCashReceiptDeduction d WHERE d.RefNum = m.RefNum AND date(d.DeductedAt) > date(m.CutOffDate)), 0) END AS DayChange,
           CASE WHEN m.DayCorrections = 0 THEN 0 ELSE ifnull((SELECT sum(ifnull(p.Amount, 0)) FROM tbCashTRPosting t JOIN tbCashORMaster p ON p.RefNum = t.PRNumber WHERE t.ORNumber = m.RefNum AND t.PostedDate IS NOT NULL AND upper(ifnull(p.Status, '')) IN ('C', 'P') AND (date(m.CutOffDate) > date(p.CutOffDate) OR date(t.PostedDate) > date(p.CutOffDate))), 0)
             + ifnull((SELECT sum(ifnull(p.Amount, 0)) FROM tbCashCancelledPR a JOIN tbCashORMaster p ON p.RefNum = a.PRNumber WHERE a.RefNum = m.RefNum AND upper(ifnull(p.Status, '')) IN ('C', 'P') AND date(m.CutOffDate) > date(p.CutOffDate)), 0)
             + ifnull((SELECT sum(ifnull(p.Amount, 0)) FROM tbCashReopenedPR h JOIN tbCashORMaster p ON p.RefNum = h.PRNumber WHERE h.RefNum = m.RefNum AND date(m.CutOffDate) > date(p.CutOffDate) AND (h.ReopenedAt IS NULL OR date(h.ReopenedAt) > date(m.CutOffDate))), 0) END AS Carried,
           CASE WHEN m.DayCorrections = 0 THEN 0 ELSE ifnull((SELECT sum(ifnull(p.CashAmount, 0)) FROM tbCashTRPosting t JOIN tbCashORMaster p ON p.RefNum = t.PRNumber WHERE t.ORNumber = m.RefNum AND t.PostedDate IS NOT NULL AND upper(ifnull(p.Status, '')) IN ('C', 'P') AND (date(m.CutOffDate) > date(p.CutOffDate) OR date(t.PostedDate) > date(p.CutOffDate))), 0)
             + ifnull((SELECT sum(ifnull(p.CashAmount, 0)) FROM tbCashCancelledPR a JOIN tbCashORMaster p ON p.RefNum = a.PRNumber WHERE a.RefNum = m.RefNum AND upper(ifnull(p.Status, '')) IN ('C', 'P') AND date(m.CutOffDate) > date(p.CutOffDate)), 0)
             + ifnull((SELECT sum(ifnull(p.CashAmount, 0)) FROM tbCashReopenedPR h JOIN tbCashORMaster p ON p.RefNum = h.PRNumber WHERE h.RefNum = m.RefNum AND date(m.CutOffDate) > date(p.CutOffDate) AND (h.ReopenedAt IS NULL OR date(h.ReopenedAt) > date(m.CutOffDate))), 0) END AS CarriedCash,
           CASE WHEN m.DayCorrections = 0 THEN 0 ELSE ifnull((SELECT sum(ifnull(p.CheckAmount, 0)) FROM tbCashTRPosting t JOIN tbCashORMaster p ON p.RefNum = t.PRNumber WHERE t.ORNumber = m.RefNum AND t.PostedDate IS NOT NULL AND upper(ifnull(p.Status, '')) IN ('C', 'P') AND (date(m.CutOffDate) > date(p.CutOffDate) OR date(t.PostedDate) > date(p.CutOffDate))), 0)
             + ifnull((SELECT sum(ifnull(p.CheckAmount, 0)) FROM tbCashCancelledPR a JOIN tbCashORMaster p ON p.RefNum = a.PRNumber WHERE a.RefNum = m.RefNum AND upper(ifnull(p.Status, '')) IN ('C', 'P') AND date(m.CutOffDate) > date(p.CutOffDate)), 0)
             + ifnull((SELECT sum(ifnull(p.CheckAmount, 0)) FROM tbCashReopenedPR h JOIN tbCashORMaster p ON p.RefNum = h.PRNumber WHERE h.RefNum = m.RefNum AND date(m.CutOffDate) > date(p.CutOffDate) AND (h.ReopenedAt IS NULL OR date(h.ReopenedAt) > date(m.CutOffDate))), 0) END AS CarriedCheck,
           CASE WHEN m.DayCorrections = 0 THEN 0 ELSE ifnull((SELECT sum(ifnull(p.CardAmount, 0)) FROM tbCashTRPosting t JOIN tbCashORMaster p ON p.RefNum = t.PRNumber WHERE t.ORNumber = m.RefNum AND t.PostedDate IS NOT NULL AND upper(ifnull(p.Status, '')) IN ('C', 'P') AND (date(m.CutOffDate) > date(p.CutOffDate) OR date(t.PostedDate) > date(p.CutOffDate))), 0)
             + ifnull((SELECT sum(ifnull(p.CardAmount, 0)) FROM tbCashCancelledPR a JOIN tbCashORMaster p ON p.RefNum = a.PRNumber WHERE a.RefNum = m.RefNum AND upper(ifnull(p.Status, '')) IN ('C', 'P') AND date(m.CutOffDate) > date(p.CutOffDate)), 0)
             + ifnull((SELECT sum(ifnull(p.CardAmount, 0)) FROM tbCashReopenedPR h JOIN tbCashORMaster p ON p.RefNum = h.PRNumber WHERE h.RefNum = m.RefNum AND date(m.CutOffDate) > date(p.CutOffDate) AND (h.ReopenedAt IS NULL OR date(h.ReopenedAt) > date(m.CutOffDate))), 0) END AS CarriedCard,
           CASE WHEN m.DayCorrections = 0 THEN 0 ELSE ifnull((SELECT sum(ifnull(p.PMOAmount, 0)) FROM tbCashTRPosting t JOIN tbCashORMaster p ON p.RefNum = t.PRNumber WHERE t.ORNumber = m.RefNum AND t.PostedDate IS NOT NULL AND upper(ifnull(p.Status, '')) IN ('C', 'P') AND (date(m.CutOffDate) > date(p.CutOffDate) OR date(t.PostedDate) > date(p.CutOffDate))), 0)
             + ifnull((SELECT sum(ifnull(p.PMOAmount, 0)) FROM tbCashCancelledPR a JOIN tbCashORMaster p ON p.RefNum = a.PRNumber WHERE a.RefNum = m.RefNum AND upper(ifnull(p.Status, '')) IN ('C', 'P') AND date(m.CutOffDate) > date(p.CutOffDate)), 0)
             + ifnull((SELECT sum(ifnull(p.PMOAmount, 0)) FROM tbCashReopenedPR h JOIN tbCashORMaster p ON p.RefNum = h.PRNumber WHERE h.RefNum = m.RefNum AND date(m.CutOffDate) > date(p.CutOffDate) AND (h.ReopenedAt IS NULL OR date(h.ReopenedAt) > date(m.CutOffDate))), 0) END AS CarriedPMO
    FROM tbCashORMaster m
    -- not cancelled by the end of its own day
    WHERE NOT (upper(ifnull(m.Status, '')) = 'C' AND (m.CancelDate IS NULL OR date(m.CancelDate) <= date(m.CutOffDate)))
      -- a temporary receipt not posted by the end of its own day
      AND NOT (m.DayCorrections <> 0 AND (EXISTS (SELECT 1 FROM tbCashTRPosting t LEFT JOIN tbCashORMaster o ON o.RefNum = t.ORNumber WHERE t.PRNumber = m.RefNum AND t.PostedDate IS NOT NULL AND upper(ifnull(m.Status, '')) IN ('C', 'P') AND CASE WHEN date(o.CutOffDate) > date(m.CutOffDate) OR date(t.PostedDate) > date(m.CutOffDate) THEN 1 ELSE 0 END = 0)
        OR EXISTS (SELECT 1 FROM tbCashCancelledPR a LEFT JOIN tbCashORMaster o ON o.RefNum = a.RefNum WHERE a.PRNumber = m.RefNum AND upper(ifnull(m.Status, '')) IN ('C', 'P') AND CASE WHEN date(o.CutOffDate) > date(m.CutOffDate) THEN 1 ELSE 0 END = 0)
        OR EXISTS (SELECT 1 FROM tbCashReopenedPR h LEFT JOIN tbCashORMaster o ON o.RefNum = h.RefNum WHERE h.PRNumber = m.RefNum AND CASE WHEN date(o.CutOffDate) > date(m.CutOffDate) THEN 1 ELSE 0 END = 0 AND (h.ReopenedAt IS NULL OR date(h.ReopenedAt) > date(m.CutOffDate)))))
      -- a receipt reading posted has a posting on file
      AND NOT (upper(ifnull(m.Status, '')) = 'P' AND NOT (m.DayCorrections <> 0 AND (EXISTS (SELECT 1 FROM tbCashTRPosting t WHERE t.PRNumber = m.RefNum AND t.PostedDate IS NOT NULL)
        OR EXISTS (SELECT 1 FROM tbCashCancelledPR a WHERE a.PRNumber = m.RefNum)
        OR EXISTS (SELECT 1 FROM tbCashReopenedPR h WHERE h.PRNumber = m.RefNum)))))
  WHERE Carried = 0 OR abs(DayAmount - Carried) >= 0.005;
-- A day's money by revenue, one rule for every document grouped by revenue or department (the
-- per-revenue summary, the lists by department, clinic and transaction, the departmental
-- discounts, the pharmacy's sales; the server's statement is in db/billing/server/day-money.sql):
-- the lines of the receipts vwCashDayReceipt counts on their day, so that the groups add up to
-- the day's collection.
-- - A line is counted under its own code (TransCode); a line taken back on a later day (its
--   negative line of status "R" dated after the receipt's day) is that later day's.
-- - A loaded assessment's or charge slip's line (whatever code it was saved with, often none) is
--   counted item by item, each under its department, from the item's payment row (tbCashPaymentDiscount: the
--   slip's number, the item and its department, its gross and net; the rows a correction wrote
--   to offset it are not read, the correction's negative line counts).
-- - A temporary receipt of an earlier day applied to the receipt stays that day's money: the
--   receipt's lines include it, so one row of code "TR" takes it off them.
-- - RevenueName is the name a document prints when the hospital's revenue table has none for
--   the code: the codes the receipt windows write themselves are named as their lines are
--   (a deposit, a company's hospital bill, its professional fees, withholding tax and discount,
--   other charges); any other code stands for itself.
CREATE VIEW IF NOT EXISTS vwCashDayRevenue AS
  -- One pass over the day's lines: a line whose items are joined (p) gives a row per item, any
  -- other line one row of its own.
  SELECT m.RefNum, m.CutOffDate, m.TransDate, m.UserID, m.Shift, m.PaymentFrom, m.PaymentType, 0 AS Part, l.LineID,
         l.Reference,
         CASE WHEN p.RefNum IS NULL THEN ifnull(l.TransCode, '') ELSE ifnull(p.Code, '') END AS RevenueID,
         CASE WHEN p.RefNum IS NOT NULL THEN ifnull(p.Code, '') ELSE
           CASE upper(ifnull(l.TransCode, '')) WHEN 'DE' THEN 'DEPOSIT' WHEN 'CP' THEN 'HOSPITAL BILL'
             WHEN 'PB' THEN 'HOSPITAL BILL' WHEN 'FP' THEN 'PROFESSIONAL FEES' WHEN 'WT' THEN 'WITHHOLDING TAX'
             WHEN 'CD' THEN 'COMPANY DISCOUNT' WHEN 'PX' THEN 'OTHER CHARGES' ELSE ifnull(l.TransCode, '') END END AS RevenueName,
         CASE WHEN p.RefNum IS NULL THEN ifnull(l.ItemID, '') ELSE p.ItemID END AS ItemID,
         CASE WHEN p.RefNum IS NULL THEN l.Description
              ELSE coalesce((SELECT max(a.Description) FROM tbCashAssessment a WHERE a.RefNum = l.Reference AND a.ItemID = p.ItemID),
                            (SELECT max(c.Description) FROM tbBillChargeSlip c WHERE c.RefNum = l.Reference AND c.ItemID = p.ItemID),
                            l.Description) END AS Description,
         CASE WHEN p.RefNum IS NULL THEN ifnull(l.Amount, 0) ELSE round(ifnull(p.Amount, 0), 2) END AS Gross,
         CASE WHEN p.RefNum IS NULL THEN ifnull(l.DiscountAmount, 0)
              ELSE round(ifnull(p.Amount, 0) - ifnull(p.NetAmount, 0), 2) END AS Discount,
         CASE WHEN p.RefNum IS NULL THEN ifnull(l.NetAmount, 0) ELSE round(ifnull(p.NetAmount, 0), 2) END AS Net,
         l.DiscountCode, l.DiscountClass, ifnull(l.DiscountPercent, 0) AS DiscountPercent,
         CASE WHEN p.RefNum IS NULL THEN ifnull(l.CardDiscount, 0) ELSE 0 END AS CardDiscount,
         CASE WHEN p.RefNum IS NULL THEN ifnull(l.DoctorShareTax, 0) ELSE 0 END AS DoctorShareTax, l.Status
  FROM tbCashChargeSlips l JOIN vwCashDayReceipt m ON m.RefNum = l.RefNum
  LEFT JOIN tbCashPaymentDiscount p ON p.RefNum = l.RefNum AND p.SlipNum = l.Reference AND ifnull(p.ItemID, '') <> ''
       AND ifnull(p.Amount, 0) > 0 AND ifnull(p.Remarks, '') NOT LIKE 'TAKEN BACK%'
       AND ifnull(l.Status, '') <> 'R' AND ifnull(l.Reference, '') <> ''
       AND (SELECT CASE WHEN count(*) > 0 AND abs(sum(ifnull(q.NetAmount, 0)) - ifnull(l.NetAmount, 0)) < 0.005 THEN 1 ELSE 0 END
            FROM tbCashPaymentDiscount q WHERE q.RefNum = l.RefNum AND q.SlipNum = l.Reference
                   AND ifnull(q.ItemID, '') <> '' AND ifnull(q.Amount, 0) > 0 AND ifnull(q.Remarks, '') NOT LIKE 'TAKEN BACK%') = 1
  WHERE NOT (ifnull(l.Status, '') = 'R' AND date(l.TransDate) > date(m.CutOffDate))
  UNION ALL
  SELECT m.RefNum, m.CutOffDate, m.TransDate, m.UserID, m.Shift, m.PaymentFrom, m.PaymentType, 1 AS Part, NULL AS LineID,
         '' AS Reference, 'TR' AS RevenueID, 'LESS: TEMPORARY RECEIPTS OF EARLIER DAYS' AS RevenueName, '' AS ItemID,
         'LESS: TEMPORARY RECEIPTS OF EARLIER DAYS' AS Description,
         -m.CarriedAmount AS Gross, 0 AS Discount, -m.CarriedAmount AS Net, '' AS DiscountCode, '' AS DiscountClass,
         0 AS DiscountPercent, 0 AS CardDiscount, 0 AS DoctorShareTax, '' AS Status
  FROM vwCashDayReceipt m
  WHERE m.CarriedAmount <> 0;
-- The receipts a day's collection looks the corrections up for (vwCashDayReceipt): a receipt's
-- DayCorrections reads 1 once a dated deduction, a TR posting, an applied temporary receipt or
-- a reopened one names it (as the temporary receipt or as the official receipt), whichever row
-- is written first; it is never cleared (a receipt marked whose rows went is looked up and found
-- to have none). A receipt that reads 0 is counted on its day as its master row reads.
CREATE TRIGGER IF NOT EXISTS trCashDayCorrectionsReceipt AFTER INSERT ON tbCashORMaster
  WHEN EXISTS (SELECT 1 FROM tbCashReceiptDeduction WHERE RefNum = NEW.RefNum)
    OR EXISTS (SELECT 1 FROM tbCashTRPosting WHERE PRNumber = NEW.RefNum)
    OR EXISTS (SELECT 1 FROM tbCashTRPosting WHERE ORNumber = NEW.RefNum)
    OR EXISTS (SELECT 1 FROM tbCashCancelledPR WHERE PRNumber = NEW.RefNum)
    OR EXISTS (SELECT 1 FROM tbCashCancelledPR WHERE RefNum = NEW.RefNum)
    OR EXISTS (SELECT 1 FROM tbCashReopenedPR WHERE PRNumber = NEW.RefNum)
    OR EXISTS (SELECT 1 FROM tbCashReopenedPR WHERE RefNum = NEW.RefNum)
BEGIN
  UPDATE tbCashORMaster SET DayCorrections = 1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER IF NOT EXISTS trCashDayCorrectionsRenumbered AFTER UPDATE OF RefNum ON tbCashORMaster
  WHEN EXISTS (SELECT 1 FROM tbCashReceiptDeduction WHERE RefNum = NEW.RefNum)
    OR EXISTS (SELECT 1 FROM tbCashTRPosting WHERE PRNumber = NEW.RefNum)
    OR EXISTS (SELECT 1 FROM tbCashTRPosting WHERE ORNumber = NEW.RefNum)
    OR EXISTS (SELECT 1 FROM tbCashCancelledPR WHERE PRNumber = NEW.RefNum)
    OR EXISTS (SELECT 1 FROM tbCashCancelledPR WHERE RefNum = NEW.RefNum)
    OR EXISTS (SELECT 1 FROM tbCashReopenedPR WHERE PRNumber = NEW.RefNum)
    OR EXISTS (SELECT 1 FROM tbCashReopenedPR WHERE RefNum = NEW.RefNum)
BEGIN
  UPDATE tbCashORMaster SET DayCorrections = 1 WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER IF NOT EXISTS trCashDayCorrectionsDeduction AFTER INSERT ON tbCashReceiptDeduction
BEGIN
  UPDATE tbCashORMaster SET DayCorrections = 1 WHERE RefNum = NEW.RefNum AND DayCorrections = 0;
END;
CREATE TRIGGER IF NOT EXISTS trCashDayCorrectionsDeductionMoved AFTER UPDATE OF RefNum ON tbCashReceiptDeduction
BEGIN
  UPDATE tbCashORMaster SET DayCorrections = 1 WHERE RefNum = NEW.RefNum AND DayCorrections = 0;
END;
CREATE TRIGGER IF NOT EXISTS trCashDayCorrectionsPosting AFTER INSERT ON tbCashTRPosting
BEGIN
  UPDATE tbCashORMaster SET DayCorrections = 1 WHERE RefNum IN (NEW.PRNumber, NEW.ORNumber) AND DayCorrections = 0;
END;
CREATE TRIGGER IF NOT EXISTS trCashDayCorrectionsPostingMoved AFTER UPDATE OF PRNumber, ORNumber ON tbCashTRPosting
BEGIN
  UPDATE tbCashORMaster SET DayCorrections = 1 WHERE RefNum IN (NEW.PRNumber, NEW.ORNumber) AND DayCorrections = 0;
END;
CREATE TRIGGER IF NOT EXISTS trCashDayCorrectionsApplied AFTER INSERT ON tbCashCancelledPR
BEGIN
  UPDATE tbCashORMaster SET DayCorrections = 1 WHERE RefNum IN (NEW.PRNumber, NEW.RefNum) AND DayCorrections = 0;
END;
CREATE TRIGGER IF NOT EXISTS trCashDayCorrectionsAppliedMoved AFTER UPDATE OF PRNumber, RefNum ON tbCashCancelledPR
BEGIN
  UPDATE tbCashORMaster SET DayCorrections = 1 WHERE RefNum IN (NEW.PRNumber, NEW.RefNum) AND DayCorrections = 0;
END;
CREATE TRIGGER IF NOT EXISTS trCashDayCorrectionsReopened AFTER INSERT ON tbCashReopenedPR
BEGIN
  UPDATE tbCashORMaster SET DayCorrections = 1 WHERE RefNum IN (NEW.PRNumber, NEW.RefNum) AND DayCorrections = 0;
END;
CREATE TRIGGER IF NOT EXISTS trCashDayCorrectionsReopenedMoved AFTER UPDATE OF PRNumber, RefNum ON tbCashReopenedPR
BEGIN
  UPDATE tbCashORMaster SET DayCorrections = 1 WHERE RefNum IN (NEW.PRNumber, NEW.RefNum) AND DayCorrections = 0;
END;
-- A day's money by revenue stored: the sums of vwCashDayRevenue of one collection day, by
-- collector, shift, part and revenue, as the documents that print only each revenue's totals read
-- them (vwCashDayRevenueSums below). A month's lines and items take seconds to read; its days'
-- sums a few milliseconds. The sums are written by one statement from the view itself
-- (billing..spCash_StoreDayRevenueSums, run by a report before it reads them), never by a rule
-- of their own, and a day counts as stored only while its row of tbCashDayRevenueDay is on file
-- (a day without receipts too). Every write to a row the day's figures are read from drops the
-- days it may change (the triggers below): the day is then read live until it is stored again.
-- A receipt belongs to one day, collector and shift, so its count adds up across the days.
CREATE TABLE IF NOT EXISTS tbCashDayRevenueDay (
  CutOffDate DATETIME NOT NULL PRIMARY KEY,        -- the day, "yyyy-MM-dd"
  StoredAt DATETIME
);
CREATE TABLE IF NOT EXISTS tbCashDayRevenueSum (
  CutOffDate DATETIME NOT NULL,                    -- the day, "yyyy-MM-dd"
  UserID TEXT COLLATE NOCASE,
  Shift TEXT COLLATE NOCASE,
  Part INTEGER NOT NULL,                           -- 1: the temporary receipts of earlier days taken off
  RevenueID TEXT COLLATE NOCASE,                   -- read as the live view's codes are (vwCashDayRevenueSums)
  RevenueName TEXT COLLATE NOCASE,
  Receipts INTEGER NOT NULL,                       -- distinct receipts
  Gross REAL,
  Discount REAL,
  CardDiscount REAL,
  DoctorShareTax REAL,
  Net REAL
);
CREATE INDEX IF NOT EXISTS ixCashDayRevenueSumDay ON tbCashDayRevenueSum (CutOffDate);
-- The day's money by revenue as sums: the stored sums of the stored days (RefNum empty, Receipts
-- their count), and the lines of vwCashDayRevenue of any other day (RefNum their receipt,
-- Receipts 0), so that a document reads the same figures either way: its count of receipts is
-- count(distinct RefNum) + sum(Receipts). Neither branch is grouped, so that a document's range
-- on CutOffDate reaches the index of each. The codes compare letter case and all, as the live
-- view's do (a group of "lb" is not one of "LB" in either branch).
CREATE VIEW IF NOT EXISTS vwCashDayRevenueSums AS
  SELECT s.CutOffDate, s.UserID, s.Shift, s.Part, s.RevenueID COLLATE BINARY AS RevenueID,
         s.RevenueName COLLATE BINARY AS RevenueName, NULL AS RefNum, s.Receipts, s.Gross,
         s.Discount, s.CardDiscount, s.DoctorShareTax, s.Net
  FROM tbCashDayRevenueSum s
  WHERE s.CutOffDate IN (SELECT d.CutOffDate FROM tbCashDayRevenueDay d)
  UNION ALL
  SELECT l.CutOffDate, l.UserID, l.Shift, l.Part, l.RevenueID, l.RevenueName, l.RefNum, 0 AS Receipts, l.Gross,
         l.Discount, l.CardDiscount, l.DoctorShareTax, l.Net
  FROM vwCashDayRevenue l
  WHERE date(l.CutOffDate) NOT IN (SELECT d.CutOffDate FROM tbCashDayRevenueDay d);
-- The stored sums as they were stored: what a document reads of the days its command has just
-- stored, all of them (vwCashDayRevenueSums would read the month's other receipts' lines again only
-- to find no day of them left to read live). A day dropped since then by another desk's save
-- reads as it stood when stored, a moment before the document: the document is the day as of
-- that moment.
CREATE VIEW IF NOT EXISTS vwCashDayRevenueStored AS
  SELECT s.CutOffDate, s.UserID, s.Shift, s.Part, s.RevenueID COLLATE BINARY AS RevenueID,
         s.RevenueName COLLATE BINARY AS RevenueName, NULL AS RefNum, s.Receipts, s.Gross, s.Discount, s.CardDiscount,
         s.DoctorShareTax, s.Net
  FROM tbCashDayRevenueSum s;
-- The days a write may change, dropped from the stored ones (more rather than fewer):
-- - a receipt's own day, before and after (its cut-off day moved, its amounts, status, lines,
--   items, deductions);
-- - for a receipt whose corrections are looked up (DayCorrections), the days of the receipts
--   linked to it by a TR posting, an applied or a reopened temporary receipt: an OR's day takes
--   off what its earlier-day PR carried, and a PR's day counts it unless posted that day;
-- - for a posting, an applied or a reopened PR, the days of both its receipts.
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueReceiptAdded AFTER INSERT ON tbCashORMaster
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate = date(NEW.CutOffDate);
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueReceiptChanged AFTER UPDATE ON tbCashORMaster
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (date(OLD.CutOffDate), date(NEW.CutOffDate));
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (
    SELECT date(o.CutOffDate) FROM tbCashTRPosting t JOIN tbCashORMaster o ON o.RefNum = t.ORNumber WHERE t.PRNumber IN (OLD.RefNum, NEW.RefNum)
    UNION SELECT date(o.CutOffDate) FROM tbCashTRPosting t JOIN tbCashORMaster o ON o.RefNum = t.PRNumber WHERE t.ORNumber IN (OLD.RefNum, NEW.RefNum)
    UNION SELECT date(o.CutOffDate) FROM tbCashCancelledPR a JOIN tbCashORMaster o ON o.RefNum = a.RefNum WHERE a.PRNumber IN (OLD.RefNum, NEW.RefNum)
    UNION SELECT date(o.CutOffDate) FROM tbCashCancelledPR a JOIN tbCashORMaster o ON o.RefNum = a.PRNumber WHERE a.RefNum IN (OLD.RefNum, NEW.RefNum)
    UNION SELECT date(o.CutOffDate) FROM tbCashReopenedPR h JOIN tbCashORMaster o ON o.RefNum = h.RefNum WHERE h.PRNumber IN (OLD.RefNum, NEW.RefNum)
    UNION SELECT date(o.CutOffDate) FROM tbCashReopenedPR h JOIN tbCashORMaster o ON o.RefNum = h.PRNumber WHERE h.RefNum IN (OLD.RefNum, NEW.RefNum));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueReceiptRemoved AFTER DELETE ON tbCashORMaster
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate = date(OLD.CutOffDate);
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (
    SELECT date(o.CutOffDate) FROM tbCashTRPosting t JOIN tbCashORMaster o ON o.RefNum = t.ORNumber WHERE t.PRNumber IN (OLD.RefNum)
    UNION SELECT date(o.CutOffDate) FROM tbCashTRPosting t JOIN tbCashORMaster o ON o.RefNum = t.PRNumber WHERE t.ORNumber IN (OLD.RefNum)
    UNION SELECT date(o.CutOffDate) FROM tbCashCancelledPR a JOIN tbCashORMaster o ON o.RefNum = a.RefNum WHERE a.PRNumber IN (OLD.RefNum)
    UNION SELECT date(o.CutOffDate) FROM tbCashCancelledPR a JOIN tbCashORMaster o ON o.RefNum = a.PRNumber WHERE a.RefNum IN (OLD.RefNum)
    UNION SELECT date(o.CutOffDate) FROM tbCashReopenedPR h JOIN tbCashORMaster o ON o.RefNum = h.RefNum WHERE h.PRNumber IN (OLD.RefNum)
    UNION SELECT date(o.CutOffDate) FROM tbCashReopenedPR h JOIN tbCashORMaster o ON o.RefNum = h.PRNumber WHERE h.RefNum IN (OLD.RefNum));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueLineAdded AFTER INSERT ON tbCashChargeSlips
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (NEW.RefNum));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueLineChanged AFTER UPDATE ON tbCashChargeSlips
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (OLD.RefNum, NEW.RefNum));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueLineRemoved AFTER DELETE ON tbCashChargeSlips
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (OLD.RefNum));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueItemAdded AFTER INSERT ON tbCashPaymentDiscount
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (NEW.RefNum));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueItemChanged AFTER UPDATE ON tbCashPaymentDiscount
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (OLD.RefNum, NEW.RefNum));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueItemRemoved AFTER DELETE ON tbCashPaymentDiscount
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (OLD.RefNum));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueDeductionAdded AFTER INSERT ON tbCashReceiptDeduction
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (NEW.RefNum));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueDeductionChanged AFTER UPDATE ON tbCashReceiptDeduction
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (OLD.RefNum, NEW.RefNum));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueDeductionRemoved AFTER DELETE ON tbCashReceiptDeduction
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (OLD.RefNum));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenuePostingAdded AFTER INSERT ON tbCashTRPosting
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (NEW.PRNumber, NEW.ORNumber));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenuePostingChanged AFTER UPDATE ON tbCashTRPosting
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (OLD.PRNumber, OLD.ORNumber, NEW.PRNumber, NEW.ORNumber));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenuePostingRemoved AFTER DELETE ON tbCashTRPosting
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (OLD.PRNumber, OLD.ORNumber));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueAppliedAdded AFTER INSERT ON tbCashCancelledPR
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (NEW.PRNumber, NEW.RefNum));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueAppliedChanged AFTER UPDATE ON tbCashCancelledPR
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (OLD.PRNumber, OLD.RefNum, NEW.PRNumber, NEW.RefNum));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueAppliedRemoved AFTER DELETE ON tbCashCancelledPR
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (OLD.PRNumber, OLD.RefNum));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueReopenedAdded AFTER INSERT ON tbCashReopenedPR
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (NEW.PRNumber, NEW.RefNum));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueReopenedChanged AFTER UPDATE ON tbCashReopenedPR
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (OLD.PRNumber, OLD.RefNum, NEW.PRNumber, NEW.RefNum));
END;
CREATE TRIGGER IF NOT EXISTS trCashDayRevenueReopenedRemoved AFTER DELETE ON tbCashReopenedPR
BEGIN
  DELETE FROM tbCashDayRevenueDay WHERE CutOffDate IN (SELECT date(CutOffDate) FROM tbCashORMaster WHERE RefNum IN (OLD.PRNumber, OLD.RefNum));
END;
-- The senior citizen's ID given for a receipt.
CREATE TABLE IF NOT EXISTS tbCashSeniorCitizenID (
  RefNum TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  SeniorCitizenID TEXT COLLATE NOCASE
);
-- The movements of the patients' debit cards: positive onto the card ("DE"), negative off it
-- ("PY"); a card's balance is the sum of its rows. The OR save writes a receipt's movement in
-- its own transaction.
CREATE TABLE IF NOT EXISTS tbCashDebitDeposit (
  DebitDepositID INTEGER PRIMARY KEY AUTOINCREMENT,
  TransDate DATETIME,
  RevenueID TEXT COLLATE NOCASE,
  CardNum TEXT COLLATE NOCASE NOT NULL,
  RefNum TEXT COLLATE NOCASE,
  Amount REAL,
  UserID TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ixCashDebitDepositCard ON tbCashDebitDeposit (CardNum);
CREATE INDEX IF NOT EXISTS ixCashDebitDepositRefNum ON tbCashDebitDeposit (RefNum);

-- Advance-deposit requests (Billing..spCash_SaveAdvanceDeposit): money to be deposited for a
-- patient. A request is open (Status 0) until the official receipt of the money is recorded
-- against it (ORNumber, Status 1); an open request can be revoked (RequestStatus "R").
CREATE TABLE IF NOT EXISTS tbCashAdvanceDeposit (
  AdvanceDepositID INTEGER PRIMARY KEY AUTOINCREMENT,
  RequestNum TEXT COLLATE NOCASE NOT NULL,   -- "000001", numbered by the save procedure
  IDNum TEXT COLLATE NOCASE NOT NULL,
  PatientName TEXT COLLATE NOCASE,
  Amount REAL DEFAULT 0,
  ORNumber TEXT COLLATE NOCASE DEFAULT '',
  TransDate DATETIME,
  PaymentType TEXT COLLATE NOCASE,
  Status INTEGER DEFAULT 0,
  RequestStatus TEXT COLLATE NOCASE DEFAULT '',
  UserID TEXT COLLATE NOCASE,
  ORUpdatedDate DATETIME,
  RevokedDate DATETIME,
  RepeatedORNumber TEXT COLLATE NOCASE   -- an OR number another request carried first, taken off this
                                         -- one when the key below was added: the request is open again
);
CREATE UNIQUE INDEX IF NOT EXISTS ixCashAdvanceDepositRequest ON tbCashAdvanceDeposit (RequestNum);
-- An official receipt is recorded on one deposit request that is not revoked.
CREATE UNIQUE INDEX IF NOT EXISTS ixCashAdvanceDepositOR ON tbCashAdvanceDeposit (ORNumber)
  WHERE ifnull(ORNumber, '') <> '' AND ifnull(RequestStatus, '') <> 'R';
CREATE INDEX IF NOT EXISTS ixCashAdvanceDepositID ON tbCashAdvanceDeposit (IDNum);
CREATE INDEX IF NOT EXISTS ixCashAdvanceDepositOR ON tbCashAdvanceDeposit (ORNumber);

-- Petty-cash refund vouchers: the header of each voucher (its number unique, the payee and
-- the amounts: gross, commission, withholding tax and net), the refund-voucher line of each
-- of its lines (Billing..spCash_SaveRefundVoucher) and the charge each line posts
-- (Billing..sp_VEXA_SaveCharges), all written in one transaction.
CREATE TABLE IF NOT EXISTS tbCashPettyCash (
  PettyCashNumber TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  TransDate DATETIME,                        -- the collection date
  PayeeType TEXT COLLATE NOCASE,             -- "I", "O", "E", "D" or "T"
  IDNum TEXT COLLATE NOCASE,
  HospNum TEXT COLLATE NOCASE,
  PayeeName TEXT COLLATE NOCASE,
  Gross REAL DEFAULT 0,
  Commission REAL DEFAULT 0,
  WTax REAL DEFAULT 0,
  Net REAL DEFAULT 0,
  UserID TEXT COLLATE NOCASE,
  Shift TEXT COLLATE NOCASE,
  SavedAt DATETIME
);
CREATE INDEX IF NOT EXISTS ixCashPettyCashDate ON tbCashPettyCash (TransDate);
CREATE TABLE IF NOT EXISTS tbCashPettyCashVoucher (
  LineID INTEGER PRIMARY KEY AUTOINCREMENT,
  PettyCashNumber TEXT COLLATE NOCASE NOT NULL,
  IDNum TEXT COLLATE NOCASE,
  HospNum TEXT COLLATE NOCASE,
  Total REAL DEFAULT 0,                      -- debit less credit
  Debit REAL DEFAULT 0,
  Credit REAL DEFAULT 0,
  UserID TEXT COLLATE NOCASE,
  Remarks TEXT COLLATE NOCASE,
  Shift TEXT COLLATE NOCASE,
  RevenueID TEXT COLLATE NOCASE,
  TransDate DATETIME,
  PayeeType TEXT COLLATE NOCASE,
  ItemID TEXT COLLATE NOCASE,
  PayeeName TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ixCashPettyCashVoucherNumber ON tbCashPettyCashVoucher (PettyCashNumber);
CREATE TABLE IF NOT EXISTS tbCashPettyCashCharges (
  LineID INTEGER PRIMARY KEY AUTOINCREMENT,
  PatientKind TEXT COLLATE NOCASE,           -- "I" in-patient, "O" any other payee
  IDNum TEXT COLLATE NOCASE,
  HospNum TEXT COLLATE NOCASE,
  PettyCashNumber TEXT COLLATE NOCASE NOT NULL,
  RevenueID TEXT COLLATE NOCASE,
  ItemID TEXT COLLATE NOCASE,
  Quantity REAL DEFAULT 0,
  Amount REAL DEFAULT 0,
  UserID TEXT COLLATE NOCASE,
  Remarks TEXT COLLATE NOCASE,
  DrCr TEXT COLLATE NOCASE,
  Reference TEXT COLLATE NOCASE,
  TransDate DATETIME
);
CREATE INDEX IF NOT EXISTS ixCashPettyCashChargesNumber ON tbCashPettyCashCharges (PettyCashNumber);

-- Discounts: the social-service (MSS) classes, named by the whole class text, with the share
-- of procedures and of supplies they take off (fractions: 0.25 is 25 %).
CREATE TABLE IF NOT EXISTS tbMSSClassification (
  Type TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  Procedures2 REAL DEFAULT 0,
  Supplies2 REAL DEFAULT 0
);

-- Loyalty points: the point rows of patient cards (CardNumber is the hospital number) and of
-- the doctors' loyalty programme; a card's balance is the sum of its rows. The receipt saves
-- and the company posting write them: points earned positive (Kind "E"), redeemed negative
-- ("R" from a patient card, "D" from a doctor's points), each with its receipt (RefNum; the
-- admission for the company posting). Rows without a kind came before the ledger kept one.
CREATE TABLE IF NOT EXISTS CardTransaction (
  CardNumber TEXT COLLATE NOCASE NOT NULL,
  RefNum TEXT COLLATE NOCASE,
  TransDate DATETIME,
  Points REAL DEFAULT 0,
  UserID TEXT COLLATE NOCASE,
  Kind TEXT COLLATE NOCASE,
  Hospnum TEXT COLLATE NOCASE,
  IDNum TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ixCardTransactionCard ON CardTransaction (CardNumber);
CREATE INDEX IF NOT EXISTS ixCardTransactionRefNum ON CardTransaction (RefNum);
CREATE TABLE IF NOT EXISTS DoctorsLoyaltyTrans (
  DoctorID TEXT COLLATE NOCASE NOT NULL,
  RefNum TEXT COLLATE NOCASE,
  TransDate DATETIME,
  HospitalPoints REAL DEFAULT 0,
  UserID TEXT COLLATE NOCASE,
  Kind TEXT COLLATE NOCASE,
  IDNum TEXT COLLATE NOCASE,
  PatientKind TEXT COLLATE NOCASE,                  -- "I" in-patient, "O" out-patient, "C" company
  Reference TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ixDoctorsLoyaltyTransRefNum ON DoctorsLoyaltyTrans (RefNum);
CREATE INDEX IF NOT EXISTS ixDoctorsLoyaltyTransDoctor ON DoctorsLoyaltyTrans (DoctorID);

-- Posting routines: the discount-card rows of pharmacy items paid in cash
-- (Billing..spCash_SaveTotbPharmaCardStockcard), one per item bought with a card.
CREATE TABLE IF NOT EXISTS tbCashPharmaCardStockCard (
  PharmaCardStockCardID INTEGER PRIMARY KEY AUTOINCREMENT,
  CardNum TEXT COLLATE NOCASE,
  ItemID TEXT COLLATE NOCASE,
  RefNum TEXT COLLATE NOCASE NOT NULL,    -- receipt number
  Quantity REAL,
  CardTypeID TEXT COLLATE NOCASE,
  Amount REAL,                            -- unit price times quantity
  CardDiscount REAL,                      -- the card's discount on the quantity
  NetAmount REAL,
  DiscountPercent TEXT COLLATE NOCASE,    -- as the item line holds it
  Reserved10 TEXT COLLATE NOCASE,
  Reserved11 TEXT COLLATE NOCASE,
  UnitPrice REAL,
  PostedDate DATETIME
);
CREATE INDEX IF NOT EXISTS ixCashPharmaCardStockCardRefNum ON tbCashPharmaCardStockCard (RefNum);

-- Corrections. A receipt cancelled or adjusted: the reason, who did it and the supervisor who
-- authorised it. An adjusted receipt keeps its row under the number it was moved to
-- (Refnum), with the number it had (OriginalRefnum). One row per receipt number.
CREATE TABLE IF NOT EXISTS tbCashCancelledOR (
  CancelID INTEGER PRIMARY KEY AUTOINCREMENT,
  Refnum TEXT COLLATE NOCASE NOT NULL,
  EmployeeID TEXT COLLATE NOCASE,
  CancelDate DATETIME,
  Reason TEXT COLLATE NOCASE,
  SupervisorID TEXT COLLATE NOCASE,                 -- the supervisor's accepted access code
  Action TEXT COLLATE NOCASE,                       -- "C" cancelled, "A" adjusted
  OriginalRefnum TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ixCashCancelledORRefnum ON tbCashCancelledOR (Refnum);
CREATE TRIGGER IF NOT EXISTS trCashCancelledOROnce BEFORE INSERT ON tbCashCancelledOR
  WHEN EXISTS (SELECT 1 FROM tbCashCancelledOR WHERE Refnum = NEW.Refnum)
BEGIN
  SELECT RAISE(ABORT, 'The receipt is already cancelled.');
END;
-- The reversal record: what has been taken back from each paid line of a receipt
-- (tbCashChargeSlips.LineID), by which document. Every list of the lines that can still be
-- reversed reads it (vwCashLineBalance), so no line is refunded twice through two windows.
CREATE TABLE IF NOT EXISTS tbCashReversal (
  ReversalID INTEGER PRIMARY KEY AUTOINCREMENT,
  LineID INTEGER NOT NULL,
  RefNum TEXT COLLATE NOCASE NOT NULL,              -- the receipt of the line
  ItemID TEXT COLLATE NOCASE,
  Quantity REAL,                                    -- negative: the quantity taken back
  Amount REAL,                                      -- negative: the amount taken back
  DocType TEXT COLLATE NOCASE,                      -- "CANCELLED", "ADJUSTED", "POSTED", ...
  DocNumber TEXT COLLATE NOCASE,
  UserID TEXT COLLATE NOCASE,
  SupervisorID TEXT COLLATE NOCASE,
  ReversedAt DATETIME,
  AssessID TEXT COLLATE NOCASE                      -- the paid item refunded on its own
);
CREATE INDEX IF NOT EXISTS ixCashReversalLine ON tbCashReversal (LineID);
-- A paid item is refunded once.
CREATE UNIQUE INDEX IF NOT EXISTS ixCashReversalItem ON tbCashReversal (AssessID) WHERE ifnull(AssessID, '') <> '';
CREATE INDEX IF NOT EXISTS ixCashReversalRefNum ON tbCashReversal (RefNum);
-- Each paid line with what is left of it after its reversals.
CREATE VIEW IF NOT EXISTS vwCashLineBalance AS
  select l.LineID, l.RefNum, l.ItemID, ifnull(l.NetAmount, 0) as NetAmount,
         ifnull((select sum(r.Amount) from tbCashReversal r where r.LineID = l.LineID), 0) as ReversedAmount,
         ifnull((select sum(r.Quantity) from tbCashReversal r where r.LineID = l.LineID), 0) as ReversedQuantity,
         round(ifnull(l.NetAmount, 0) + ifnull((select sum(r.Amount) from tbCashReversal r
                                                where r.LineID = l.LineID), 0), 2) as RemainingAmount
  from tbCashChargeSlips l;
-- The paid line of each doctor's fee row: the fee row is written with its line by the receipt's
-- save (the line's net amount is the fee); the n-th fee row of a doctor and an amount on a
-- receipt is the n-th such line of it.
CREATE VIEW IF NOT EXISTS vwDoctorFeeLine AS
  SELECT f.FeeID,
         (SELECT l.LineID FROM tbCashChargeSlips l
          WHERE l.RefNum = f.RefNum AND l.ItemID = f.DoctorID AND abs(ifnull(l.NetAmount, 0) - ifnull(f.Amount, 0)) < 0.005
            AND (SELECT count(*) FROM tbCashChargeSlips k
                 WHERE k.RefNum = l.RefNum AND k.ItemID = l.ItemID
                   AND abs(ifnull(k.NetAmount, 0) - ifnull(l.NetAmount, 0)) < 0.005 AND k.LineID < l.LineID)
              = (SELECT count(*) FROM tbCashDoctorFee e
                 WHERE e.RefNum = f.RefNum AND e.DoctorID = f.DoctorID
                   AND abs(ifnull(e.Amount, 0) - ifnull(f.Amount, 0)) < 0.005 AND e.FeeID < f.FeeID)) AS LineID
  FROM tbCashDoctorFee f;
-- The one rule of a fee owed to its doctor, which every doctors' list reads: a fee row of a
-- receipt that is not cancelled, whose line was not taken back (cancellation, adjustment,
-- credit memo, refund: the line's reversals, or the fee row marked TakenBackBy). A temporary receipt applied to an OR in the OR window is left out:
-- the OR's own fee row carries the fee. A temporary receipt posted by TR Posting keeps its fee
-- row, owed while the OR's copy of the line is kept. Whether the fee is paid or on its way to
-- be is vwDoctorFeePaid. (The statement a hospital's server runs: db/billing/server/doctor-fees.sql.)
CREATE VIEW IF NOT EXISTS vwDoctorFeeOwed AS
  SELECT f.FeeID, f.RefNum, f.TransDate, f.DoctorID, f.Amount, f.TaxRate, f.WithheldTax, f.UserID, f.IDNum, fl.LineID
  FROM tbCashDoctorFee f
  LEFT JOIN tbCashORMaster m ON m.RefNum = f.RefNum
  JOIN vwDoctorFeeLine fl ON fl.FeeID = f.FeeID
  WHERE upper(ifnull(m.Status, '')) <> 'C' AND f.TakenBackBy IS NULL
    AND NOT EXISTS (SELECT 1 FROM tbCashCancelledPR a WHERE a.PRNumber = f.RefNum)
    AND NOT EXISTS (SELECT 1 FROM tbCashChargeSlips l WHERE l.LineID = fl.LineID
                    AND round(ifnull(l.NetAmount, 0) + ifnull((SELECT sum(r.Amount) FROM tbCashReversal r
                        WHERE r.LineID = l.LineID AND upper(ifnull(r.DocType, '')) <> 'POSTED'), 0), 2) = 0)
    AND NOT EXISTS (SELECT 1 FROM tbCashReversal p WHERE p.LineID = fl.LineID AND upper(ifnull(p.DocType, '')) = 'POSTED'
                    AND NOT EXISTS (SELECT 1 FROM tbCashChargeSlips c
                                    JOIN vwCashLineBalance b ON b.LineID = c.LineID
                                    JOIN tbCashORMaster o ON o.RefNum = c.RefNum
                                    WHERE c.RefNum = p.DocNumber AND c.ItemID = f.DoctorID
                                      AND abs(ifnull(c.NetAmount, 0) + ifnull(p.Amount, 0)) < 0.005
                                      AND b.RemainingAmount <> 0 AND upper(ifnull(o.Status, '')) <> 'C'));
-- The fee rows owed to nobody (their receipt cancelled, their line given back, or carried by the
-- OR their temporary receipt was applied to): a voucher of one pays nobody and leaves the lists.
CREATE VIEW IF NOT EXISTS vwDoctorFeeVoid AS
  SELECT f.FeeID FROM tbCashDoctorFee f WHERE NOT EXISTS (SELECT 1 FROM vwDoctorFeeOwed o WHERE o.FeeID = f.FeeID);
-- The pharmacy's credit advises of returned items, named by the receipt they were paid on:
-- "R" waiting for the cashier's credit memo, "P" processed.
CREATE TABLE IF NOT EXISTS tbCashCreditAdvise (
  AdviseID INTEGER PRIMARY KEY AUTOINCREMENT,
  AdviseNo TEXT COLLATE NOCASE,
  ORNumber TEXT COLLATE NOCASE,
  IDNum TEXT COLLATE NOCASE,
  ItemID TEXT COLLATE NOCASE,
  Quantity REAL,
  Amount REAL,
  AdviseDate DATETIME,
  RecordStatus TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ixCashCreditAdviseOR ON tbCashCreditAdvise (ORNumber);
-- The lump-sum allocations of the credit and collection department: a receipt's amount
-- allocated over the accounts it paid.
CREATE TABLE IF NOT EXISTS tbCashLumpSum (
  LumpSumID INTEGER PRIMARY KEY AUTOINCREMENT,
  Refnum TEXT COLLATE NOCASE NOT NULL,
  Amount REAL,
  AllocatedBy TEXT COLLATE NOCASE,
  AllocationDate DATETIME
);
CREATE INDEX IF NOT EXISTS ixCashLumpSumRefnum ON tbCashLumpSum (Refnum);
-- The performing departments' status of a paid exam request: "W" with result, "Y" verified.
CREATE TABLE IF NOT EXISTS tbOPDRequestStatus (
  RequestID INTEGER PRIMARY KEY AUTOINCREMENT,
  Reference TEXT COLLATE NOCASE NOT NULL,           -- the assessment or charge slip
  RefNum TEXT COLLATE NOCASE,                       -- the receipt that paid it
  RevenueID TEXT COLLATE NOCASE,
  ItemID TEXT COLLATE NOCASE,
  RequestStatus TEXT COLLATE NOCASE,
  UpdatedAt DATETIME
);
CREATE INDEX IF NOT EXISTS ixOPDRequestStatusRef ON tbOPDRequestStatus (Reference, RevenueID);
-- A receipt moved to another collection date (Billing..tbCashUpdateORLogs): the dates before
-- and after, the reason, the cashier who did it and the supervisor who authorised it (where
-- the site asks for one).
CREATE TABLE IF NOT EXISTS tbCashUpdateORLogs (
  LogID INTEGER PRIMARY KEY AUTOINCREMENT,
  Refnum TEXT COLLATE NOCASE NOT NULL,
  UserID TEXT COLLATE NOCASE,
  TransDate DATETIME,
  OrigDate DATETIME,
  NewDate DATETIME,
  Remarks TEXT COLLATE NOCASE,
  SupervisorID TEXT COLLATE NOCASE
);
CREATE INDEX IF NOT EXISTS ixCashUpdateORLogsRefnum ON tbCashUpdateORLogs (Refnum);

-- The document counters of the credit memos: the number the next refund voucher ("RV") and
-- the next credit memo ("CM") takes. One row; taken and advanced inside the transaction that
-- posts the document.
CREATE TABLE IF NOT EXISTS tbAssessmentNum (
  RVNumber INTEGER,
  CMNumber INTEGER
);
