-- Embedded schema of the "inventory" database: item master, drug stock cards.
--
-- Built into its own SQLite file (inventory.db) of a data folder, then attached under the name
-- "inventory". Written in SQLite's dialect with unqualified table names, one statement per ";".
-- Text columns are declared COLLATE NOCASE (comparisons ignore case, as on the server);
-- dates and times are DATETIME columns holding ISO 8601 text ("2026-12-12 08:30:00").
-- Each area appends its tables below (key them and index them for the look-ups made).

-- Receipts and line postings: stock-card movements of items sold, returned or adjusted at
-- the cashier (INVENTORY..Drug_AppendStockCard, BILLING..spCash_SaveToStockCard,
-- BILLING..spCash_AddPackageToStockcard2), one row per call.
CREATE TABLE IF NOT EXISTS tbInvStockCard (
  StockCardID INTEGER PRIMARY KEY AUTOINCREMENT,
  Source TEXT COLLATE NOCASE NOT NULL,    -- the procedure that carded the movement
  LocationCode TEXT COLLATE NOCASE,       -- stock location ("PH" pharmacy, "CS" central supply)
  TransType TEXT COLLATE NOCASE,
  PaymentType TEXT COLLATE NOCASE,
  ItemID TEXT COLLATE NOCASE,
  TransDate DATETIME,                     -- date and time of the movement
  RevenueID TEXT COLLATE NOCASE,          -- revenue the stock card is held under
  RefNum TEXT COLLATE NOCASE,             -- receipt or adjustment number
  Quantity REAL,                          -- negative for a return
  UnitCost REAL,
  Amount REAL,
  UserID TEXT COLLATE NOCASE,
  IDNum TEXT COLLATE NOCASE,
  DiscountCode TEXT COLLATE NOCASE,
  DrCr TEXT COLLATE NOCASE,
  RoomID TEXT COLLATE NOCASE,
  LocationID TEXT COLLATE NOCASE,
  DoctorID TEXT COLLATE NOCASE,
  PatientClass TEXT COLLATE NOCASE,       -- "OPD"
  AdmissionNum TEXT COLLATE NOCASE,
  SlipNum TEXT COLLATE NOCASE,
  AccountCode TEXT COLLATE NOCASE,
  PatientType TEXT COLLATE NOCASE,        -- "O"
  IsPosted TEXT COLLATE NOCASE,
  StockMove TEXT COLLATE NOCASE,
  Remarks TEXT COLLATE NOCASE,
  IsCancelled TEXT COLLATE NOCASE,
  IsDiscounted INTEGER,
  DiscountAmount REAL,
  PackageID TEXT COLLATE NOCASE,
  PostedDate DATETIME,                    -- server time of the posting
  ReversalOf INTEGER                      -- the movement this one takes back (a cancellation)
);
CREATE INDEX IF NOT EXISTS ixInvStockCardRefNum ON tbInvStockCard (RefNum, ItemID, RevenueID);
CREATE INDEX IF NOT EXISTS ixInvStockCardItem ON tbInvStockCard (ItemID, TransDate);

-- Discounts: the item master's senior-discount marks. isSeniorDiscounted: the item takes the
-- senior-citizen discount; isMDRP: a drug of the reference-price programme; FixedPrice: a
-- price that takes no discount at sites that say so.
CREATE TABLE IF NOT EXISTS tbInvMaster (
  ItemID TEXT COLLATE NOCASE NOT NULL PRIMARY KEY,
  ItemName TEXT COLLATE NOCASE,
  isSeniorDiscounted INTEGER DEFAULT 0,
  isMDRP INTEGER DEFAULT 0,
  FixedPrice REAL DEFAULT 0
);
