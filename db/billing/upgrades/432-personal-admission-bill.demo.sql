-- The bill of admission 24004 (charged to the patient alone): two days of room and board,
-- a blood count and the attending doctor's fee.
insert into tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount, DRCR, RefNum,
  AccountNum, WTaxYN, UserID, RecordStatus) values
  ('24004', datetime('now', 'localtime', '-1 days', 'start of day'), 'RB', '312', 'ROOM AND BOARD', 2, 3000, 'D',
   'RB24004', '', '', '3005', ''),
  ('24004', datetime('now', 'localtime', '-1 days', 'start of day', '+8 hours'), 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 1,
   850.5, 'D', 'LB000240', '', '', '3001', ''),
  ('24004', datetime('now', 'localtime', 'start of day', '+9 hours'), 'MD', 'D001', 'DR. SANTOS, RICARDO', 1, 2000, 'P',
   'PF24004A', '', '1', '3005', '');
