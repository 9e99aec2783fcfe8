-- A temporary receipt posted by TR Posting leaves its payment rows to the official receipt it
-- was posted to: the bills read the rows of receipts neither cancelled nor posted
-- (vwCashLivePayment). Postings made before have their rows booked under their OR once.
INSERT INTO tbCashPaymentDiscount (PaymentFrom, RoomID, Remarks, Amount, UserID, DrCr, CheckNum, EntryType, Hospnum,
  AccountRef, TransDate, PayorID, Code, ItemID, PatientType, SourceID, SlipNum, Quantity, DiscountCode, NetAmount,
  PaymentCode, PackageCode, IDNum, WTaxFlag, PFFlag, WTaxPercent, AccountNum, Reserved29, Reserved30, ShareFlag,
  DebitDeposit, PostedDate, RefNum)
SELECT p.PaymentFrom, p.RoomID, p.Remarks, p.Amount, p.UserID, p.DrCr, p.CheckNum, p.EntryType, p.Hospnum,
  p.AccountRef, p.TransDate, p.PayorID, p.Code, p.ItemID, p.PatientType, p.SourceID, p.SlipNum, p.Quantity,
  p.DiscountCode, p.NetAmount, p.PaymentCode, p.PackageCode, p.IDNum, p.WTaxFlag, p.PFFlag, p.WTaxPercent,
  p.AccountNum, p.Reserved29, p.Reserved30, p.ShareFlag, p.DebitDeposit, p.PostedDate, t.ORNumber
FROM tbCashPaymentDiscount p JOIN tbCashTRPosting t ON t.PRNumber = p.RefNum
WHERE t.PostedDate IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM tbCashPaymentDiscount o WHERE o.RefNum = t.ORNumber)
ORDER BY p.PaymentDiscountID;
