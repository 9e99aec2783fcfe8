-- A walk-in customer's pharmacy sale (the paracetamol bought with a 5 % discount card) and
-- laboratory request waiting at the cashier: paid in cash, no patient account ("CASH").
insert into tbCashAssessment (RefNum, TransDate, IDNum, HospNum, PatientName, DepartmentID,
  RevenueID, ItemID, Description, Quantity, Amount, Discount, DiscountType, DRCR, LGRP, RWith,
  RequestDocID, LocationID, Communication, AccountCode, UserID, ERPatient, RecordStatus) values
  ('PH0000051', datetime('now', 'localtime', 'start of day', '+8 hours', '+45 minutes'), 'CASH', '',
   'TORRES, PEDRO', 'PH', 'PH', 'PARA500', 'PARACETAMOL 500MG TABLET', 10, 35, 0, '', 'D', 'PHA', 'Y',
   '', 'PHA', '', '4100', '3003', 0, ''),
  ('PH0000051', datetime('now', 'localtime', 'start of day', '+8 hours', '+45 minutes'), 'CASH', '',
   'TORRES, PEDRO', 'PH', 'PH', 'AMOX500', 'AMOXICILLIN 500MG CAPSULE', 21, 189, 0, '', 'D', 'PHA', 'Y',
   '', 'PHA', '', '4100', '3003', 0, ''),
  ('CS0000051', datetime('now', 'localtime', 'start of day', '+9 hours', '+5 minutes'), 'CASH', '',
   'TORRES, PEDRO', 'LB', 'LB', 'FBS', 'FASTING BLOOD SUGAR', 1, 250, 0, '', 'D', 'ANC', 'Y',
   'D001', '', '', '4020', '3001', 0, '');
update tbCashAssessment set CardNum = 'DC-0001', CardTypeID = 'GOLD', CardDiscount = 5, CashPrice = 35
  where RefNum = 'PH0000051' and ItemID = 'PARA500';
