-- The demo hospital's petty cash: voucher PC-000001, a laboratory refund of 850.50 to
-- in-patient 24002 (patient 000107), saved by the demo cashier on the first shift.
insert into tbCashPettyCash (PettyCashNumber, TransDate, PayeeType, IDNum, HospNum, PayeeName, Gross, Commission,
  WTax, Net, UserID, Shift, SavedAt) values
  ('PC-000001', date('now', 'localtime', '-2 days'), 'I', '24002', '000107', 'MENDOZA, CARLOS', 850.5, 0, 0, 850.5,
   '1001', '1', datetime('now', 'localtime', '-2 days', 'start of day', '+10 hours'));
insert into tbCashPettyCashVoucher (PettyCashNumber, IDNum, HospNum, Total, Debit, Credit, UserID, Remarks, Shift,
  RevenueID, TransDate, PayeeType, ItemID, PayeeName) values
  ('PC-000001', '24002', '000107', 850.5, 850.5, 0, '1001', '', '1', 'LB', date('now', 'localtime', '-2 days'), 'I',
   'CBC', '');
insert into tbCashPettyCashCharges (PatientKind, IDNum, HospNum, PettyCashNumber, RevenueID, ItemID, Quantity, Amount,
  UserID, Remarks, DrCr, Reference, TransDate) values
  ('I', '24002', '000107', 'PC-000001', 'LB', 'CBC', 0, 850.5, '1001', '', 'D', '',
   datetime('now', 'localtime', '-2 days', 'start of day', '+10 hours'));
