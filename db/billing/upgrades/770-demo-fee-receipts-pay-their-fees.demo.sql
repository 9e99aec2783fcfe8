-- The demo's doctors' fee receipts were written with their fee lines and fee rows but without
-- the payment rows a receipt's save writes for a fee line: 24001's bill still asked for the
-- 7,000.00 of doctors' fees that OR900101A (D001, 3,000.00) and OR900102A (D002, 5,000.00)
-- paid, and the fees read as owed on the bill and again on the receipts. Each gets the payment
-- row of its fee line as the save writes it: the doctor's fee ("P") of the line's amount, under
-- the patient as payor and the fee's code "FP". OR900103A's fee is on 24002's bill already,
-- credited under OR900012A (the bank upload's fee line): a payment row would take it off twice.
insert into tbCashPaymentDiscount (PaymentFrom, RoomID, Remarks, Amount, UserID, DrCr, CheckNum, EntryType,
  Hospnum, AccountRef, TransDate, PayorID, Code, ItemID, PatientType, RefNum, SourceID, SlipNum, Quantity,
  DiscountCode, NetAmount, PaymentCode, PackageCode, IDNum, WTaxFlag, PFFlag, WTaxPercent, AccountNum,
  Reserved29, Reserved30, ShareFlag, DebitDeposit, PostedDate)
  select m.PaymentFrom, '', '', l.NetAmount, m.UserID, 'P', '', '', '', '', m.CutOffDate, l.IDNum, 'FP',
         l.ItemID, case when l.IDNum glob '[0-9]*' and l.IDNum not glob '*[^0-9]*' then 'I' else 'O' end,
         m.RefNum, '', l.Reference, 0, '', 0, m.PaymentType, '', l.IDNum, '', '', '', '', '', '', '', 0,
         m.TransDate
  from tbCashORMaster m join tbCashChargeSlips l on l.RefNum = m.RefNum
  where m.RefNum in ('OR900101A', 'OR900102A', 'OR900104A', 'OR900105A')
    and l.ItemID in (select f.DoctorID from tbCashDoctorFee f where f.RefNum = m.RefNum)
    and not exists (select 1 from tbCashPaymentDiscount p where p.RefNum = m.RefNum and upper(p.DrCr) = 'P'
                    and p.ItemID = l.ItemID);

