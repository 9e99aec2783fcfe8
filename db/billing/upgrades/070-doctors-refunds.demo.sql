-- Doctors' fees paid at the cash window during the last week, waiting to be refunded to the
-- doctors: in-patients' and out-patients' fees, house and private cases, Dr. O'Brien's among
-- them. Each receipt has its fee line and the fee row the save keeps for the doctors' reports
-- and refunds; the case type and the PHIC portion are on the fee lines of the patients' bills.
update tbBillDailyBill set CaseType = 'House Case', PHICPF = 500
  where IDNum = '24001' and RevenueID = 'MD' and ItemID = 'D001';
update tbBillDailyBill set CaseType = 'Private Case', PHICPF = 0
  where IDNum = '24001' and RevenueID = 'MD' and ItemID = 'D002';
update tbBillDailyBill set CaseType = 'House Case', PHICPF = 0
  where IDNum = '24002' and RevenueID = 'MD' and ItemID = 'D003';
update tbBillOPDailyOut set CaseType = 'Private Case', PHICPF = 0
  where IDNum = '000103B' and RevenueID = 'MD' and ItemID = 'D002';

insert or ignore into tbCashPrincipalOR (PrincipalOR, ReportDate, UserID, RemitDate, Shift)
  values ('PO0000070', date('now', 'localtime', '-4 days'), '1001', date('now', 'localtime', '-4 days'), '1');

insert into tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, CheckNum, Bank,
  CheckAmount, PMO, PMOAmount, UserID, IDNum, Hospnum, PaymentFrom, PaymentType, PrintType,
  PaymentFor, Shift, PrincipalOR, Batch, CollectorID, Particulars, TransCode, CheckDate, Card,
  ApprovalNum, CardDate, CardAmount, CashTendered, ChangeAmount, ReceiptKind, Tin,
  BusinessStyle, PWDID, Status, CancelDate) values
  ('OR900101A', datetime('now', 'localtime', '-4 days', 'start of day', '+10 hours'), date('now', 'localtime', '-4 days'),
   3000, 3000, '', '', 0, '', 0, '1001', '24001', '000101', 'DELA CRUZ, JUAN S.', 'I', 'I',
   'PROFESSIONAL FEE', '1', 'PO0000070', '1', '1001', 'DR. SANTOS, RICARDO', 'MD', '', '', '', '', 0, 3000, 0, 0,
   '', '', '', '', NULL),
  ('OR900102A', datetime('now', 'localtime', '-3 days', 'start of day', '+11 hours'), date('now', 'localtime', '-3 days'),
   5000, 5000, '', '', 0, '', 0, '1001', '24001', '000101', 'DELA CRUZ, JUAN S.', 'I', 'I',
   'PROFESSIONAL FEE', '1', 'PO0000070', '1', '1001', 'DR. O''BRIEN, PATRICK', 'MD', '', '', '', '', 0, 5000, 0, 0,
   '', '', '', '', NULL),
  ('OR900103A', datetime('now', 'localtime', '-2 days', 'start of day', '+9 hours'), date('now', 'localtime', '-2 days'),
   1500, 1500, '', '', 0, '', 0, '1001', '24002', '000107', 'MENDOZA, CARLOS V.', 'I', 'I',
   'PROFESSIONAL FEE', '1', 'PO0000070', '1', '1001', 'DR. LIM, GRACE', 'MD', '', '', '', '', 0, 1500, 0, 0,
   '', '', '', '', NULL),
  ('OR900104A', datetime('now', 'localtime', '-1 days', 'start of day', '+14 hours'), date('now', 'localtime', '-1 days'),
   700, 700, '', '', 0, '', 0, '1001', '000103B', '000103', 'REYES, MARIO P.', 'O', 'C',
   'PROFESSIONAL FEE', '1', 'PO0000070', '1', '1001', 'DR. O''BRIEN, PATRICK', 'MD', '', '', '', '', 0, 700, 0, 0,
   '', '', '', '', NULL),
  ('OR900105A', datetime('now', 'localtime', '-1 days', 'start of day', '+15 hours'), date('now', 'localtime', '-1 days'),
   1200, 1200, '', '', 0, '', 0, '1001', '000104B', '000104', 'D''ANGELO, LUCIA M.', 'O', 'C',
   'PROFESSIONAL FEE', '1', 'PO0000070', '1', '1001', 'DR. SANTIAGO, MARIA', 'MD', '', '', '', '', 0, 1200, 0, 0,
   '', '', '', '', NULL);

insert into tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, DiscountCode,
  DiscountPercent, DiscountAmount, NetAmount, AccountCode, PrincipalOR, UserID, Description,
  DiscountClass, DrCr, GroupCode, FromCharge, IDNum, SourceID, CardDiscount, CardBaseAmount,
  CardDiscountPercent, HospitalShare, DoctorShareTax, TransDate, Status) values
  ('OR900101A', 'PF24001A', 'MD', 'D001', 3000, '', 0, 0, 3000, '', 'PO0000070', '1001',
   'PROFESSIONAL FEE - DR. SANTOS, RICARDO', '', 'P', '', '', '24001', 'MD', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', '-4 days', 'start of day', '+10 hours'), ''),
  ('OR900102A', 'PF24001B', 'MD', 'D002', 5000, '', 0, 0, 5000, '', 'PO0000070', '1001',
   'PROFESSIONAL FEE - DR. O''BRIEN, PATRICK', '', 'P', '', '', '24001', 'MD', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', '-3 days', 'start of day', '+11 hours'), ''),
  ('OR900103A', 'PF24002A', 'MD', 'D003', 1500, '', 0, 0, 1500, '', 'PO0000070', '1001',
   'PROFESSIONAL FEE - DR. LIM, GRACE', '', 'P', '', '', '24002', 'MD', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', '-2 days', 'start of day', '+9 hours'), ''),
  ('OR900104A', 'PF000103', 'MD', 'D002', 700, '', 0, 0, 700, '', 'PO0000070', '1001',
   'PROFESSIONAL FEE - DR. O''BRIEN, PATRICK', '', 'P', '', '', '000103B', 'MD', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', '-1 days', 'start of day', '+14 hours'), ''),
  ('OR900105A', 'MD', 'MD', 'D005', 1200, '', 0, 0, 1200, '', 'PO0000070', '1001',
   'PROFESSIONAL FEE - DR. SANTIAGO, MARIA', '', 'P', '', '', '000104B', 'MD', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', '-1 days', 'start of day', '+15 hours'), '');

insert into tbCashDoctorFee (RefNum, TransDate, DoctorID, Amount, TaxRate, WithheldTax, UserID, IDNum) values
  ('OR900101A', date('now', 'localtime', '-4 days'), 'D001', 3000, 10, 300, '1001', '24001'),
  ('OR900102A', date('now', 'localtime', '-3 days'), 'D002', 5000, 15, 750, '1001', '24001'),
  ('OR900103A', date('now', 'localtime', '-2 days'), 'D003', 1500, 10, 150, '1001', '24002'),
  ('OR900104A', date('now', 'localtime', '-1 days'), 'D002', 700, 15, 105, '1001', '000103B'),
  ('OR900105A', date('now', 'localtime', '-1 days'), 'D005', 1200, 10, 120, '1001', '000104B');
