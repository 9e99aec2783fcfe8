-- Receipts of today's shift of the demo cashier (1001) for the refund of single items and the
-- adjustment of single lines.
-- OR900007A: a walk-in pharmacy item (20 PARACETAMOL 500MG, 200.00 less the senior discount of
-- 40.00, carded) on slip AS0000907 and a registered patient's complete blood count (350.00) on
-- slip AS0000908: 510.00 in cash.
-- OR900008A: a walk-in fasting blood sugar (300.00) on slip AS0000909 and 10 AMOXICILLIN 500MG
-- (250.00, carded) on slip AS0000910: 550.00 in cash.
insert or ignore into tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount,
  CheckAmount, CardAmount, UserID, IDNum, Hospnum, PaymentFrom, PaymentType, PrintType,
  PaymentFor, Shift, PrincipalOR, Batch, CollectorID, Particulars, TransCode, Card, ApprovalNum,
  CardDate, CashTendered, ChangeAmount, ReceiptKind, Status) values
  ('OR900007A', datetime('now', 'localtime', 'start of day', '+10 hours'),
   date('now', 'localtime'), 510, 510, 0, 0, '1001', '000102B', '000102', 'SANTOS, ANA L.', 'O', 'C',
   'AS0000907', '1', 'PO0000001', '1', '1001', 'PHARMACY, LABORATORY', 'PH', '', '', '', 600, 90, 0, ''),
  ('OR900008A', datetime('now', 'localtime', 'start of day', '+10 hours', '+20 minutes'),
   date('now', 'localtime'), 550, 550, 0, 0, '1001', 'CASH', '', 'MENDOZA, CARLO B.', 'O', 'C',
   'AS0000909', '1', 'PO0000001', '1', '1001', 'LABORATORY, PHARMACY', 'LB', '', '', '', 550, 0, 0, '');

insert into tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, DiscountCode,
  DiscountPercent, DiscountAmount, NetAmount, AccountCode, PrincipalOR, UserID, Description,
  DiscountClass, DrCr, GroupCode, FromCharge, IDNum, SourceID, CardDiscount, CardBaseAmount,
  CardDiscountPercent, HospitalShare, DoctorShareTax, TransDate, Status) values
  ('OR900007A', 'AS0000907', 'PH', '', 200, 'SD', 20, 40, 160, '4100', 'PO0000001', '1001',
   'PHARMACY', 'SD-SENIOR CITIZEN DISCOUNT', 'D', 'PHA', '*', 'CASH', 'PH', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+10 hours'), ''),
  ('OR900007A', 'AS0000908', 'LB', '', 350, '', 0, 0, 350, '4020', 'PO0000001', '1001',
   'LABORATORY', '', 'D', 'ANC', '*', '000102B', 'LB', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+10 hours'), ''),
  ('OR900008A', 'AS0000909', 'LB', '', 300, '', 0, 0, 300, '4020', 'PO0000001', '1001',
   'LABORATORY', '', 'D', 'ANC', '*', 'CASH', 'LB', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+10 hours', '+20 minutes'), ''),
  ('OR900008A', 'AS0000910', 'PH', 'AMOX500', 250, '', 0, 0, 250, '4100', 'PO0000001', '1001',
   'AMOXICILLIN 500MG CAPSULE', '', 'D', 'PHA', '*', 'CASH', 'PH', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+10 hours', '+20 minutes'), '');

-- The assessments the two receipts paid, one item each.
insert into tbCashAssessment (AssessID, RefNum, TransDate, ExpiryDate, IDNum, HospNum, PatientName,
  DepartmentID, RevenueID, ItemID, Description, Quantity, Amount, Discount, DiscountType, DRCR, LGRP,
  RWith, RequestDocID, LocationID, AccountCode, UserID, RecordStatus, ORNumber, PaidDate, CashPrice) values
  (90701, 'AS0000907', datetime('now', 'localtime', 'start of day', '+9 hours', '+40 minutes'),
   datetime('now', 'localtime', 'start of day', '+3 days'), 'CASH', '', 'SANTOS, ANA L.',
   'PH', 'PH', 'PARA500', 'PARACETAMOL 500MG TABLET', 20, 200, 40, 'SD', 'D', 'PHA', 'Y', '', '20',
   '4100', '3001', 'P', 'OR900007A', datetime('now', 'localtime', 'start of day', '+10 hours'), 10),
  (90702, 'AS0000908', datetime('now', 'localtime', 'start of day', '+9 hours', '+45 minutes'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '000102B', '000102', 'SANTOS, ANA L.',
   'LB', 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 1, 350, 0, '', 'D', 'ANC', 'Y', 'D001', '',
   '4020', '3001', 'P', 'OR900007A', datetime('now', 'localtime', 'start of day', '+10 hours'), 350),
  (90801, 'AS0000909', datetime('now', 'localtime', 'start of day', '+10 hours'),
   datetime('now', 'localtime', 'start of day', '+3 days'), 'CASH', '', 'MENDOZA, CARLO B.',
   'LB', 'LB', 'FBS', 'FASTING BLOOD SUGAR', 1, 300, 0, '', 'D', 'ANC', 'Y', 'D001', '',
   '4020', '3001', 'P', 'OR900008A', datetime('now', 'localtime', 'start of day', '+10 hours', '+20 minutes'), 300),
  (90802, 'AS0000910', datetime('now', 'localtime', 'start of day', '+10 hours'),
   datetime('now', 'localtime', 'start of day', '+3 days'), 'CASH', '', 'MENDOZA, CARLO B.',
   'PH', 'PH', 'AMOX500', 'AMOXICILLIN 500MG CAPSULE', 10, 250, 0, '', 'D', 'PHA', 'Y', '', '20',
   '4100', '3001', 'P', 'OR900008A', datetime('now', 'localtime', 'start of day', '+10 hours', '+20 minutes'), 25);

-- What the postings wrote per item: the requests to the departments, the walk-in cash
-- transactions and the registered patient's payment row.
insert into tbCashCommunication (DeptCode, RefNum, PaymentFrom, Amount, Quantity, AssessUserID,
  ItemID, SourceID, RequestDocID, AssessID, Hospnum, DiscountType, NetAmount, TransDate) values
  ('PH', 'OR900007A', 'SANTOS, ANA L.', 200, 20, '3001', 'PARA500', 'PH', '', '90701', '', 'SD', 160,
   datetime('now', 'localtime', 'start of day', '+10 hours')),
  ('LB', 'OR900007A', 'SANTOS, ANA L.', 350, 1, '3001', 'CBC', 'LB', 'D001', '90702', '000102', '', 350,
   datetime('now', 'localtime', 'start of day', '+10 hours')),
  ('LB', 'OR900008A', 'MENDOZA, CARLO B.', 300, 1, '3001', 'FBS', 'LB', 'D001', '90801', '', '', 300,
   datetime('now', 'localtime', 'start of day', '+10 hours', '+20 minutes')),
  ('PH', 'OR900008A', 'MENDOZA, CARLO B.', 250, 10, '3001', 'AMOX500', 'PH', '', '90802', '', '', 250,
   datetime('now', 'localtime', 'start of day', '+10 hours', '+20 minutes'));
insert into tbCashTrans (DeptCode, RefNum, TransDate, Amount, Quantity, UserID, ItemID, DepartmentID,
  RequestDocID, AssessID, AccountCode, DiscountCode, NetAmount, IDNum, WTaxPercent, IsInpatient,
  DebitDeposit, PostedDate) values
  ('PH', 'OR900007A', date('now', 'localtime'), 200, 20, '1001', 'PARA500', 'PH', '', '90701', '4100', 'SD',
   160, 'CASH', '', '', 0, datetime('now', 'localtime', 'start of day', '+10 hours')),
  ('LB', 'OR900008A', date('now', 'localtime'), 300, 1, '1001', 'FBS', 'LB', 'D001', '90801', '4020', '',
   300, 'CASH', '', '', 0, datetime('now', 'localtime', 'start of day', '+10 hours', '+20 minutes')),
  ('PH', 'OR900008A', date('now', 'localtime'), 250, 10, '1001', 'AMOX500', 'PH', '', '90802', '4100', '',
   250, 'CASH', '', '', 0, datetime('now', 'localtime', 'start of day', '+10 hours', '+20 minutes'));
insert into tbCashPaymentDiscount (PaymentFrom, RoomID, Remarks, Amount, UserID, DrCr, CheckNum,
  EntryType, Hospnum, AccountRef, TransDate, PayorID, Code, ItemID, PatientType, RefNum, SourceID,
  SlipNum, Quantity, DiscountCode, NetAmount, PaymentCode, PackageCode, IDNum, WTaxFlag, PFFlag,
  WTaxPercent, AccountNum, Reserved29, Reserved30, ShareFlag, DebitDeposit, PostedDate) values
  ('SANTOS, ANA L.', '', '', 350, '1001', 'D', '', '', '000102', '', date('now', 'localtime'), 'CASH',
   'LB', 'CBC', 'O', 'OR900007A', '', 'AS0000908', 1, '', 350, 'C', '', '000102B', 'N', 'N', '', '', '',
   '', '', 0, datetime('now', 'localtime', 'start of day', '+10 hours'));
