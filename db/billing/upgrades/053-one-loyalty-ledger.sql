-- The loyalty points of receipts are kept where the balances are read: the rows the receipt
-- saves wrote into tbCashCardTransaction go to CardTransaction (earned "E", redeemed "R") and
-- to DoctorsLoyaltyTrans (doctors' redemptions "D"), each with its receipt and kind, and the
-- old table goes. A folder that never had it gets an empty one first, so the step reads alike.
CREATE TABLE IF NOT EXISTS tbCashCardTransaction (
  TransactionID INTEGER PRIMARY KEY AUTOINCREMENT,
  RefNum TEXT COLLATE NOCASE NOT NULL,
  CardNo TEXT COLLATE NOCASE,
  Hospnum TEXT COLLATE NOCASE,
  IDNum TEXT COLLATE NOCASE,
  Kind TEXT COLLATE NOCASE,
  Reference TEXT COLLATE NOCASE,
  Points REAL,
  UserID TEXT COLLATE NOCASE,
  TransDate DATETIME
);
INSERT INTO CardTransaction (CardNumber, RefNum, TransDate, Points, UserID, Kind, Hospnum, IDNum)
  SELECT coalesce(CardNo, ''), RefNum, TransDate, Points, UserID, upper(Kind), Hospnum, IDNum
  FROM tbCashCardTransaction WHERE upper(Kind) IN ('E', 'R') ORDER BY TransactionID;
INSERT INTO DoctorsLoyaltyTrans (DoctorID, RefNum, TransDate, HospitalPoints, UserID, Kind, IDNum, Reference)
  SELECT coalesce(CardNo, ''), RefNum, TransDate, Points, UserID, 'D', IDNum, Reference
  FROM tbCashCardTransaction WHERE upper(Kind) = 'D' ORDER BY TransactionID;
DROP TABLE tbCashCardTransaction;
