-- An executive check-up package assessed for an out-patient, waiting at the cashier: a blood
-- count, a chest X-ray and the film it uses (the one stock item, kept at the radiology store).
insert into tbCashAssessment (RefNum, TransDate, IDNum, HospNum, PatientName, DepartmentID,
  RevenueID, ItemID, Description, Quantity, Amount, Discount, DiscountType, DRCR, LGRP, RWith,
  RequestDocID, LocationID, Communication, AccountCode, UserID, ERPatient, PackageCode, RecordStatus) values
  ('AS0000051', datetime('now', 'localtime', 'start of day', '+8 hours', '+10 minutes'), '000103B', '000103',
   'REYES, MARIO P.', 'OP', 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 1, 500, 0, '', 'D', 'ANC', 'Y', 'D002', '',
   '', '4020', '3002', 0, 'PKG-EXEC', ''),
  ('AS0000051', datetime('now', 'localtime', 'start of day', '+8 hours', '+10 minutes'), '000103B', '000103',
   'REYES, MARIO P.', 'OP', 'XR', 'CXR-PA', 'CHEST PA', 1, 1000, 0, '', 'D', 'ANC', 'Y', 'D002', '',
   '', '4010', '3002', 0, 'PKG-EXEC', ''),
  ('AS0000051', datetime('now', 'localtime', 'start of day', '+8 hours', '+10 minutes'), '000103B', '000103',
   'REYES, MARIO P.', 'OP', 'XR', 'FILM-14', 'X-RAY FILM 14X17', 1, 0, 0, '', 'D', 'ANC', 'Y', 'D002', 'RAD',
   '', '4010', '3002', 0, 'PKG-EXEC', '');

-- The X-ray department's films are carded under the department itself.
insert or ignore into tbCashStockCardRevenue (RevenueID, StockCardRevenueID) values ('XR', 'XR');
