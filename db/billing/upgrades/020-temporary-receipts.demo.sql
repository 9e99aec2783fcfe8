-- Temporary receipts of the demo cashier waiting to be applied to an official receipt: two
-- open ones for the first admission, one cancelled and one already posted to an OR.
insert or ignore into tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID,
  IDNum, Hospnum, PaymentFrom, PaymentType, PrintType, Particulars, TransCode, Batch, CollectorID,
  ReceiptKind, Status) values
  ('PR0000101', '2026-01-14 08:30:00', '2026-01-14', 500, 500, '1001', '24001', '000101',
   'DELA CRUZ, JUAN', 'I', 'P', 'PROFESSIONAL FEE', 'FP', '1', '1001', 0, ''),
  ('PR0000102', '2026-01-14 09:10:00', '2026-01-14', 250.5, 250.5, '1001', '24001', '000101',
   'DELA CRUZ, JUAN', 'I', 'P', 'PROFESSIONAL FEE', 'FP', '1', '1001', 0, ''),
  ('PR0000103', '2026-01-14 10:00:00', '2026-01-14', 300, 300, '1001', '000103B', '000103',
   'REYES, MARIO', 'O', 'P', 'PROFESSIONAL FEE', 'FP', '1', '1001', 0, 'C'),
  ('PR0000104', '2026-01-14 10:20:00', '2026-01-14', 700, 700, '1001', '000103B', '000103',
   'REYES, MARIO', 'O', 'P', 'PROFESSIONAL FEE', 'FP', '1', '1001', 0, 'P');
