-- Dr. Santos's fee on admission 24001 was charged at 3,000.00, of which 1,000.00 was credited
-- on OR900011A, and the demo's fee receipt OR900101A paid 3,000.00 of it: the bill read the fee
-- as overpaid by 1,000.00, its total (701.25) below the hospital part a bill receipt is offered
-- (1,701.25), and paying that took the bill to -1,000.00. The fee is 4,000.00: 1,000.00 credited
-- and 3,000.00 paid, so the bill reads 1,701.25 in all and without fees.
update tbBillDailyBill set Amount = 4000
  where IDNum = '24001' and RevenueID = 'MD' and ItemID = 'D001' and RefNum = 'PF24001A' and Amount = 3000;
