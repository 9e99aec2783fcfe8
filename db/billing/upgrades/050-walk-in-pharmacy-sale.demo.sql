-- A walk-in customer's pharmacy sale and laboratory request waiting at the cashier: paid in
-- cash, no patient account ("CASH").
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
   'D001', 'LAB', '', '4020', '3001', 0, '');
