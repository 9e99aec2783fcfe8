-- Admission 24005 (TAN, WILLIAM G.), charged to the patient alone: deposits of 20,000.00 against
-- 7,500.00 of hospital charges and 4,000.00 of doctors' fees, so the bill shows a credit
-- balance of 8,500.00. Today the patient's medicines were paid at the cash window on
-- OR900541A (three items) and OR900542A (one item); the pharmacy took back part of them under
-- the credit advise PH0000543, whose lines come from both receipts.
insert into tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Description, Quantity, Amount, DRCR, RefNum,
  AccountNum, WTaxYN, UserID, RecordStatus) values
  ('24005', datetime('now', 'localtime', '-4 days', 'start of day', '+11 hours'), 'PP', '', 'ADVANCE DEPOSIT', 1, 15000,
   'C', 'OR900539A', '', '', '1001', ''),
  ('24005', datetime('now', 'localtime', '-2 days', 'start of day', '+10 hours'), 'PP', '', 'ADVANCE DEPOSIT', 1, 5000,
   'C', 'OR900540A', '', '', '1001', ''),
  ('24005', datetime('now', 'localtime', '-1 days', 'start of day'), 'RB', '315', 'ROOM AND BOARD', 3, 4500, 'D',
   'RB24005', '', '', '3005', ''),
  ('24005', datetime('now', 'localtime', '-3 days', 'start of day', '+8 hours'), 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 1,
   1200, 'D', 'LB000541', '', '', '3001', ''),
  ('24005', datetime('now', 'localtime', '-3 days', 'start of day', '+13 hours'), 'PH', 'CEFTRI1G', 'CEFTRIAXONE 1G VIAL',
   2, 1800, 'D', 'PH000541', '', '', '3003', ''),
  ('24005', datetime('now', 'localtime', '-1 days', 'start of day', '+9 hours'), 'MD', 'D001', 'DR. SANTOS, RICARDO', 1,
   2500, 'P', 'PF24005A', '', '1', '3005', ''),
  ('24005', datetime('now', 'localtime', '-1 days', 'start of day', '+10 hours'), 'MD', 'D003', 'DR. LIM, GRACE', 1, 1500,
   'P', 'PF24005B', '', '1', '3005', '');

insert or ignore into tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount,
  CheckAmount, CardAmount, UserID, IDNum, Hospnum, PaymentFrom, PaymentType, PrintType,
  PaymentFor, Shift, PrincipalOR, Batch, CollectorID, Particulars, TransCode, Card, ApprovalNum,
  CardDate, CashTendered, ChangeAmount, ReceiptKind, Status) values
  ('OR900541A', datetime('now', 'localtime', 'start of day', '+9 hours', '+15 minutes'),
   date('now', 'localtime'), 688, 688, 0, 0, '1001', '24005', '000110', 'TAN, WILLIAM G.', 'I', 'C',
   'PH', '1', 'PO0000001', '1', '1001', 'PHARMACY', 'PH', '', '', '', 700, 12, 0, ''),
  ('OR900542A', datetime('now', 'localtime', 'start of day', '+9 hours', '+25 minutes'),
   date('now', 'localtime'), 450, 450, 0, 0, '1001', '24005', '000110', 'TAN, WILLIAM G.', 'I', 'C',
   'PH', '1', 'PO0000001', '1', '1001', 'PHARMACY', 'PH', '', '', '', 450, 0, 0, '');

insert into tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, DiscountCode,
  DiscountPercent, DiscountAmount, NetAmount, AccountCode, PrincipalOR, UserID, Description,
  DiscountClass, DrCr, GroupCode, FromCharge, IDNum, SourceID, CardDiscount, CardBaseAmount,
  CardDiscountPercent, HospitalShare, DoctorShareTax, TransDate, Status) values
  ('OR900541A', 'PH0000541', 'PH', 'CEFU500', 420, '', 0, 0, 420, '4100', 'PO0000001', '1001',
   'CEFUROXIME 500MG TABLET', '', 'D', '', '*', '24005', 'PH', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+9 hours', '+15 minutes'), ''),
  ('OR900541A', 'PH0000541', 'PH', 'PARA500', 100, '', 0, 0, 100, '4100', 'PO0000001', '1001',
   'PARACETAMOL 500MG TABLET', '', 'D', '', '*', '24005', 'PH', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+9 hours', '+15 minutes'), ''),
  ('OR900541A', 'PH0000541', 'PH', 'AMOX500', 168, '', 0, 0, 168, '4100', 'PO0000001', '1001',
   'AMOXICILLIN 500MG CAPSULE', '', 'D', '', '*', '24005', 'PH', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+9 hours', '+15 minutes'), ''),
  ('OR900542A', 'PH0000542', 'PH', 'LOSA50', 450, '', 0, 0, 450, '4100', 'PO0000001', '1001',
   'LOSARTAN 50MG TABLET', '', 'D', '', '*', '24005', 'PH', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+9 hours', '+25 minutes'), '');

-- The quantities the receipts paid, as the assessments hold them.
insert into tbCashAssessment (RefNum, TransDate, ExpiryDate, IDNum, HospNum, PatientName,
  DepartmentID, RevenueID, ItemID, Description, Quantity, Amount, DRCR, LGRP, RWith,
  RequestDocID, AccountCode, UserID, RecordStatus, ORNumber, PaidDate, CashPrice) values
  ('PH0000541', datetime('now', 'localtime', 'start of day', '+9 hours'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '24005', '000110', 'TAN, WILLIAM G.',
   'PH', 'PH', 'CEFU500', 'CEFUROXIME 500MG TABLET', 10, 420, 'D', 'PHA', 'Y', '', '4100', '3001', 'P',
   'OR900541A', datetime('now', 'localtime', 'start of day', '+9 hours', '+15 minutes'), 42),
  ('PH0000541', datetime('now', 'localtime', 'start of day', '+9 hours'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '24005', '000110', 'TAN, WILLIAM G.',
   'PH', 'PH', 'PARA500', 'PARACETAMOL 500MG TABLET', 20, 100, 'D', 'PHA', 'Y', '', '4100', '3001', 'P',
   'OR900541A', datetime('now', 'localtime', 'start of day', '+9 hours', '+15 minutes'), 5),
  ('PH0000541', datetime('now', 'localtime', 'start of day', '+9 hours'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '24005', '000110', 'TAN, WILLIAM G.',
   'PH', 'PH', 'AMOX500', 'AMOXICILLIN 500MG CAPSULE', 14, 168, 'D', 'PHA', 'Y', '', '4100', '3001', 'P',
   'OR900541A', datetime('now', 'localtime', 'start of day', '+9 hours', '+15 minutes'), 12),
  ('PH0000542', datetime('now', 'localtime', 'start of day', '+9 hours', '+20 minutes'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '24005', '000110', 'TAN, WILLIAM G.',
   'PH', 'PH', 'LOSA50', 'LOSARTAN 50MG TABLET', 30, 450, 'D', 'PHA', 'Y', '', '4100', '3001', 'P',
   'OR900542A', datetime('now', 'localtime', 'start of day', '+9 hours', '+25 minutes'), 15);

insert into tbCashCreditAdvise (AdviseNo, ORNumber, IDNum, ItemID, Quantity, Amount, AdviseDate,
  RecordStatus) values
  ('PH0000543', 'OR900541A', '24005', 'PARA500', 10, 50,
   datetime('now', 'localtime', 'start of day', '+11 hours'), 'R'),
  ('PH0000543', 'OR900542A', '24005', 'LOSA50', 10, 150,
   datetime('now', 'localtime', 'start of day', '+11 hours'), 'R');
