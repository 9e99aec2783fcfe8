-- An in-patient's charge slip of the respiratory therapy department waiting at the cashier:
-- oxygen, a nebulization and the doctor's visit (a fee item).
insert into tbBillChargeSlip (RefNum, TransDate, ExpiryDate, IDNum, HospNum, PatientName,
  DepartmentID, RevenueID, ItemID, Description, Quantity, Amount, DRCR, LGRP, RWith, RequestDocID,
  LocationID, Communication, AccountCode, UserID, Revoked, RecordStatus) values
  ('CS0000052', datetime('now', 'localtime', 'start of day', '+7 hours', '+30 minutes'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '24001', '000101', 'DELA CRUZ, JUAN',
   'RT', 'RT', 'OXY', 'OXYGEN PER HOUR', 3, 450, 'D', 'ANC', 'Y', 'D001', 'RT', '', '4200', '3004', 0, ''),
  ('CS0000052', datetime('now', 'localtime', 'start of day', '+7 hours', '+30 minutes'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '24001', '000101', 'DELA CRUZ, JUAN',
   'RT', 'RT', 'NEB', 'NEBULIZATION', 1, 250, 'D', 'ANC', 'Y', 'D001', 'RT', '', '4200', '3004', 0, ''),
  ('CS0000052', datetime('now', 'localtime', 'start of day', '+7 hours', '+30 minutes'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '24001', '000101', 'DELA CRUZ, JUAN',
   'RT', 'RT', 'DRVISIT', 'PULMONOLOGIST''S VISIT', 1, 300, 'D', 'F', 'Y', 'D001', 'RT', '', '4200', '3004', 0, '');
