-- The demo hospital's debit card DC-000110 (patient 000110): two deposits and a payment, a
-- balance of 3,250.00; and three advance-deposit requests: one open, one receipted and one
-- revoked.
insert into tbCashDebitDeposit (TransDate, RevenueID, CardNum, RefNum, Amount, UserID) values
  (datetime('now', 'localtime', '-5 days', 'start of day', '+9 hours'), 'DE', 'DC-000110', 'OR900101A', 5000, '1001'),
  (datetime('now', 'localtime', '-3 days', 'start of day', '+11 hours'), 'PY', 'DC-000110', 'OR900102A', -2750, '1001'),
  (datetime('now', 'localtime', '-1 days', 'start of day', '+15 hours'), 'DE', 'DC-000110', 'OR900103A', 1000, '1001');

insert into tbCashAdvanceDeposit (RequestNum, IDNum, PatientName, Amount, ORNumber, TransDate,
  PaymentType, Status, RequestStatus, UserID) values
  ('000001', '24001', 'DELA CRUZ, JUAN', 10000, '', datetime('now', 'localtime', '-2 days', 'start of day', '+10 hours'), 'CASH', 0, '', '1001'),
  ('000002', '24002', 'MENDOZA, CARLOS', 5000, 'OR900104A', datetime('now', 'localtime', '-4 days', 'start of day', '+9 hours'), 'CHECK', 1, '', '1001'),
  ('000003', '24003', 'BAUTISTA, ELENA', 2500, '', datetime('now', 'localtime', '-1 days', 'start of day', '+16 hours'), 'CASH', 0, 'R', '1001');
