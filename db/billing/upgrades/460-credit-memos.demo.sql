-- Returns at the cash window, on today's shift of the demo cashier (1001): OR900461A paid five
-- pharmacy items of assessment PH0000461; OR900462A paid two items that the pharmacy took back
-- in part under credit advise PH0000462; OR900463A paid a laboratory test named by the
-- non-pharmacy advise LB0000463; PH0000464 is an advise already processed. The document
-- counters: the next refund voucher is RV1523, the next credit memo CM871.
insert into tbAssessmentNum (RVNumber, CMNumber) select 1523, 871
  where not exists (select 1 from tbAssessmentNum);

insert or ignore into tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount,
  CheckAmount, CardAmount, UserID, IDNum, Hospnum, PaymentFrom, PaymentType, PrintType,
  PaymentFor, Shift, PrincipalOR, Batch, CollectorID, Particulars, TransCode, Card, ApprovalNum,
  CardDate, CashTendered, ChangeAmount, ReceiptKind, Status) values
  ('OR900461A', datetime('now', 'localtime', 'start of day', '+8 hours', '+50 minutes'),
   date('now', 'localtime'), 1218, 1218, 0, 0, '1001', '000102B', '000102', 'SANTOS, ANA L.', 'O', 'C',
   'PH', '1', 'PO0000001', '1', '1001', 'PHARMACY', 'PH', '', '', '', 1300, 82, 0, ''),
  ('OR900462A', datetime('now', 'localtime', 'start of day', '+8 hours', '+55 minutes'),
   date('now', 'localtime'), 520, 520, 0, 0, '1001', '000103B', '000103', 'REYES, MARIO', 'O', 'C',
   'PH', '1', 'PO0000001', '1', '1001', 'PHARMACY', 'PH', '', '', '', 520, 0, 0, ''),
  ('OR900463A', datetime('now', 'localtime', 'start of day', '+9 hours', '+5 minutes'),
   date('now', 'localtime'), 250, 250, 0, 0, '1001', 'CASH', '', 'GARCIA, LUZ M.', 'O', 'C',
   'AS0000463', '1', 'PO0000001', '1', '1001', 'LABORATORY', 'LB', '', '', '', 250, 0, 0, '');

insert into tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, DiscountCode,
  DiscountPercent, DiscountAmount, NetAmount, AccountCode, PrincipalOR, UserID, Description,
  DiscountClass, DrCr, GroupCode, FromCharge, IDNum, SourceID, CardDiscount, CardBaseAmount,
  CardDiscountPercent, HospitalShare, DoctorShareTax, TransDate, Status) values
  ('OR900461A', 'PH0000461', 'PH', 'CEFU500', 420, '', 0, 0, 420, '4100', 'PO0000001', '1001',
   'CEFUROXIME 500MG TABLET', '', 'D', '', '*', '000102B', 'PH', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+8 hours', '+50 minutes'), ''),
  ('OR900461A', 'PH0000461', 'PH', 'PARA500', 100, '', 0, 0, 100, '4100', 'PO0000001', '1001',
   'PARACETAMOL 500MG TABLET', '', 'D', '', '*', '000102B', 'PH', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+8 hours', '+50 minutes'), ''),
  ('OR900461A', 'PH0000461', 'PH', 'AMOX500', 168, '', 0, 0, 168, '4100', 'PO0000001', '1001',
   'AMOXICILLIN 500MG CAPSULE', '', 'D', '', '*', '000102B', 'PH', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+8 hours', '+50 minutes'), ''),
  ('OR900461A', 'PH0000461', 'PH', 'LOSA50', 450, '', 0, 0, 450, '4100', 'PO0000001', '1001',
   'LOSARTAN 50MG TABLET', '', 'D', '', '*', '000102B', 'PH', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+8 hours', '+50 minutes'), ''),
  ('OR900461A', 'PH0000461', 'PH', 'ASCO500', 80, '', 0, 0, 80, '4100', 'PO0000001', '1001',
   'ASCORBIC ACID 500MG TABLET', '', 'D', '', '*', '000102B', 'PH', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+8 hours', '+50 minutes'), ''),
  ('OR900462A', 'PH0000462', 'PH', 'CEFU500', 420, '', 0, 0, 420, '4100', 'PO0000001', '1001',
   'CEFUROXIME 500MG TABLET', '', 'D', '', '*', '000103B', 'PH', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+8 hours', '+55 minutes'), ''),
  ('OR900462A', 'PH0000462', 'PH', 'PARA500', 100, '', 0, 0, 100, '4100', 'PO0000001', '1001',
   'PARACETAMOL 500MG TABLET', '', 'D', '', '*', '000103B', 'PH', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+8 hours', '+55 minutes'), ''),
  ('OR900463A', 'AS0000463', 'LB', 'FBS', 250, '', 0, 0, 250, '4020', 'PO0000001', '1001',
   'FASTING BLOOD SUGAR', '', 'D', '', '*', 'CASH', 'LB', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+9 hours', '+5 minutes'), '');

-- The quantities the receipts paid, as the assessments hold them.
insert into tbCashAssessment (RefNum, TransDate, ExpiryDate, IDNum, HospNum, PatientName,
  DepartmentID, RevenueID, ItemID, Description, Quantity, Amount, DRCR, LGRP, RWith,
  RequestDocID, AccountCode, UserID, RecordStatus, ORNumber, PaidDate, CashPrice) values
  ('PH0000461', datetime('now', 'localtime', 'start of day', '+8 hours', '+40 minutes'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '000102B', '000102', 'SANTOS, ANA L.',
   'PH', 'PH', 'CEFU500', 'CEFUROXIME 500MG TABLET', 10, 420, 'D', 'PHA', 'Y', '', '4100', '3001', 'P',
   'OR900461A', datetime('now', 'localtime', 'start of day', '+8 hours', '+50 minutes'), 42),
  ('PH0000461', datetime('now', 'localtime', 'start of day', '+8 hours', '+40 minutes'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '000102B', '000102', 'SANTOS, ANA L.',
   'PH', 'PH', 'PARA500', 'PARACETAMOL 500MG TABLET', 20, 100, 'D', 'PHA', 'Y', '', '4100', '3001', 'P',
   'OR900461A', datetime('now', 'localtime', 'start of day', '+8 hours', '+50 minutes'), 5),
  ('PH0000461', datetime('now', 'localtime', 'start of day', '+8 hours', '+40 minutes'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '000102B', '000102', 'SANTOS, ANA L.',
   'PH', 'PH', 'AMOX500', 'AMOXICILLIN 500MG CAPSULE', 14, 168, 'D', 'PHA', 'Y', '', '4100', '3001', 'P',
   'OR900461A', datetime('now', 'localtime', 'start of day', '+8 hours', '+50 minutes'), 12),
  ('PH0000461', datetime('now', 'localtime', 'start of day', '+8 hours', '+40 minutes'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '000102B', '000102', 'SANTOS, ANA L.',
   'PH', 'PH', 'LOSA50', 'LOSARTAN 50MG TABLET', 30, 450, 'D', 'PHA', 'Y', '', '4100', '3001', 'P',
   'OR900461A', datetime('now', 'localtime', 'start of day', '+8 hours', '+50 minutes'), 15),
  ('PH0000461', datetime('now', 'localtime', 'start of day', '+8 hours', '+40 minutes'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '000102B', '000102', 'SANTOS, ANA L.',
   'PH', 'PH', 'ASCO500', 'ASCORBIC ACID 500MG TABLET', 10, 80, 'D', 'PHA', 'Y', '', '4100', '3001', 'P',
   'OR900461A', datetime('now', 'localtime', 'start of day', '+8 hours', '+50 minutes'), 8),
  ('PH0000462', datetime('now', 'localtime', 'start of day', '+8 hours', '+45 minutes'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '000103B', '000103', 'REYES, MARIO',
   'PH', 'PH', 'CEFU500', 'CEFUROXIME 500MG TABLET', 10, 420, 'D', 'PHA', 'Y', '', '4100', '3001', 'P',
   'OR900462A', datetime('now', 'localtime', 'start of day', '+8 hours', '+55 minutes'), 42),
  ('PH0000462', datetime('now', 'localtime', 'start of day', '+8 hours', '+45 minutes'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '000103B', '000103', 'REYES, MARIO',
   'PH', 'PH', 'PARA500', 'PARACETAMOL 500MG TABLET', 20, 100, 'D', 'PHA', 'Y', '', '4100', '3001', 'P',
   'OR900462A', datetime('now', 'localtime', 'start of day', '+8 hours', '+55 minutes'), 5);

insert into tbCashCreditAdvise (AdviseNo, ORNumber, IDNum, ItemID, Quantity, Amount, AdviseDate,
  RecordStatus) values
  ('PH0000462', 'OR900462A', '000103B', 'CEFU500', 4, 168,
   datetime('now', 'localtime', 'start of day', '+10 hours', '+10 minutes'), 'R'),
  ('PH0000462', 'OR900462A', '000103B', 'PARA500', 10, 50,
   datetime('now', 'localtime', 'start of day', '+10 hours', '+10 minutes'), 'R'),
  ('LB0000463', 'OR900463A', 'CASH', 'FBS', 1, 250,
   datetime('now', 'localtime', 'start of day', '+10 hours', '+20 minutes'), 'R'),
  ('PH0000464', 'OR900004A', '000102B', 'CEFU500', 2, 84,
   datetime('now', 'localtime', 'start of day', '+10 hours', '+30 minutes'), 'P');
