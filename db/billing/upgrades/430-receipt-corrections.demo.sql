-- Receipts of today's shift of the demo cashier (1001) for the corrections: OR900003A to
-- cancel or adjust; OR900004A whose item the pharmacy already took back (a credit advise);
-- OR900005A allocated over accounts for less than its amount (a lump sum); OR900006A whose
-- chest X-ray was already verified by the department. The earlier OR900001A takes the
-- supervisor's path. Two card transactions: CC000001 open, CC000002 cancelled.
insert or ignore into tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount,
  CheckAmount, CardAmount, UserID, IDNum, Hospnum, PaymentFrom, PaymentType, PrintType,
  PaymentFor, Shift, PrincipalOR, Batch, CollectorID, Particulars, TransCode, Card, ApprovalNum,
  CardDate, CashTendered, ChangeAmount, ReceiptKind, Status) values
  ('OR900003A', datetime('now', 'localtime', 'start of day', '+8 hours', '+15 minutes'),
   date('now', 'localtime'), 650, 650, 0, 0, '1001', 'CASH', '', 'VILLANUEVA, JOSE R.', 'O', 'C',
   'AS0000901', '1', 'PO0000001', '1', '1001', 'LABORATORY', 'LB', '', '', '', 700, 50, 0, ''),
  ('OR900004A', datetime('now', 'localtime', 'start of day', '+8 hours', '+25 minutes'),
   date('now', 'localtime'), 588, 588, 0, 0, '1001', '000102B', '000102', 'SANTOS, ANA L.', 'O', 'C',
   'PH', '1', 'PO0000001', '1', '1001', 'CEFUROXIME 500MG TABLET', 'PH', '', '', '', 600, 12, 0, ''),
  ('OR900005A', datetime('now', 'localtime', 'start of day', '+8 hours', '+35 minutes'),
   date('now', 'localtime'), 1500, 0, 1500, 0, '1001', '24001', '000101', 'DELA CRUZ, JUAN', 'I', 'P',
   'HOSPITAL BILL', '1', 'PO0000001', '1', '1001', 'HOSPITAL BILL', 'HB', '', '', '', 0, 0, 0, ''),
  ('OR900006A', datetime('now', 'localtime', 'start of day', '+8 hours', '+45 minutes'),
   date('now', 'localtime'), 480, 480, 0, 0, '1001', 'CASH', '', 'REYES, MARIO P.', 'O', 'C',
   'AS0000902', '1', 'PO0000001', '1', '1001', 'X-RAY', 'XR', '', '', '', 500, 20, 0, ''),
  ('CC000001', datetime('now', 'localtime', 'start of day', '+9 hours'),
   date('now', 'localtime'), 1200, 0, 0, 1200, '1001', '000103B', '000103', 'REYES, MARIO', 'O', 'R',
   'LOYALTY CARD', '1', 'PO0000001', '1', '1001', 'LOYALTY CARD', 'CD', 'VISA', 'AP7731',
   date('now', 'localtime'), 0, 0, 0, ''),
  ('CC000002', datetime('now', 'localtime', 'start of day', '+9 hours', '+20 minutes'),
   date('now', 'localtime'), 800, 0, 0, 800, '1001', '000102B', '000102', 'SANTOS, ANA L.', 'O', 'R',
   'LOYALTY CARD', '1', 'PO0000001', '1', '1001', 'LOYALTY CARD', 'CD', 'MASTERCARD', 'AP7790',
   date('now', 'localtime'), 0, 0, 0, 'C');
update tbCashORMaster set CancelDate = datetime('now', 'localtime', 'start of day', '+9 hours', '+30 minutes')
  where RefNum = 'CC000002';

insert into tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, DiscountCode,
  DiscountPercent, DiscountAmount, NetAmount, AccountCode, PrincipalOR, UserID, Description,
  DiscountClass, DrCr, GroupCode, FromCharge, IDNum, SourceID, CardDiscount, CardBaseAmount,
  CardDiscountPercent, HospitalShare, DoctorShareTax, TransDate, Status) values
  ('OR900003A', 'AS0000901', 'LB', '', 650, '', 0, 0, 650, '4020', 'PO0000001', '1001',
   'LABORATORY', '', 'D', '', '*', 'CASH', 'LB', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+8 hours', '+15 minutes'), ''),
  ('OR900004A', 'PH0000301', 'PH', 'CEFU500', 588, '', 0, 0, 588, '4100', 'PO0000001', '1001',
   'CEFUROXIME 500MG TABLET', '', 'D', '', '*', '000102B', 'PH', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+8 hours', '+25 minutes'), ''),
  ('OR900005A', '24001', 'HB', '', 1500, '', 0, 0, 1500, '1200', 'PO0000001', '1001',
   'HOSPITAL BILL', '', 'C', '', '', '24001', 'HB', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+8 hours', '+35 minutes'), ''),
  ('OR900006A', 'AS0000902', 'XR', 'CXR-PA', 480, '', 0, 0, 480, '4010', 'PO0000001', '1001',
   'CHEST PA', '', 'D', '', '*', 'CASH', 'XR', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+8 hours', '+45 minutes'), ''),
  ('CC000001', 'CD', 'CD', 'GOLD', 1200, '', 0, 0, 1200, '', 'PO0000001', '1001',
   'GOLD LOYALTY CARD', '', 'D', '', '', '000103B', 'CD', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+9 hours'), ''),
  ('CC000002', 'CD', 'CD', 'SILVER', 800, '', 0, 0, 800, '', 'PO0000001', '1001',
   'SILVER LOYALTY CARD', '', 'D', '', '', '000102B', 'CD', 0, 0, 0, 0, 0,
   datetime('now', 'localtime', 'start of day', '+9 hours', '+20 minutes'), 'C');

-- The assessment OR900003A paid (two laboratory tests).
insert into tbCashAssessment (RefNum, TransDate, ExpiryDate, IDNum, HospNum, PatientName,
  DepartmentID, RevenueID, ItemID, Description, Quantity, Amount, DRCR, LGRP, RWith,
  RequestDocID, AccountCode, UserID, RecordStatus, ORNumber, PaidDate, CashPrice) values
  ('AS0000901', datetime('now', 'localtime', 'start of day', '+8 hours'),
   datetime('now', 'localtime', 'start of day', '+3 days'), 'CASH', '', 'VILLANUEVA, JOSE R.',
   'LB', 'LB', 'FBS', 'FASTING BLOOD SUGAR', 1, 250, 'D', 'ANC', 'Y', 'D001', '4020', '3001', 'P',
   'OR900003A', datetime('now', 'localtime', 'start of day', '+8 hours', '+15 minutes'), 250),
  ('AS0000901', datetime('now', 'localtime', 'start of day', '+8 hours'),
   datetime('now', 'localtime', 'start of day', '+3 days'), 'CASH', '', 'VILLANUEVA, JOSE R.',
   'LB', 'LB', 'UA', 'URINALYSIS', 1, 400, 'D', 'ANC', 'Y', 'D001', '4020', '3001', 'P',
   'OR900003A', datetime('now', 'localtime', 'start of day', '+8 hours', '+15 minutes'), 400),
  ('AS0000902', datetime('now', 'localtime', 'start of day', '+8 hours', '+30 minutes'),
   datetime('now', 'localtime', 'start of day', '+3 days'), 'CASH', '', 'REYES, MARIO P.',
   'XR', 'XR', 'CXR-PA', 'CHEST PA', 1, 480, 'D', 'ANC', 'Y', 'D002', '4010', '3001', 'P',
   'OR900006A', datetime('now', 'localtime', 'start of day', '+8 hours', '+45 minutes'), 480);

insert into tbCashCreditAdvise (AdviseNo, ORNumber, IDNum, ItemID, Quantity, Amount, AdviseDate,
  RecordStatus) values
  ('CA0000301', 'OR900004A', '000102B', 'CEFU500', 4, 168,
   datetime('now', 'localtime', 'start of day', '+10 hours'), 'R');
insert into tbCashLumpSum (Refnum, Amount, AllocatedBy, AllocationDate) values
  ('OR900005A', 1000, '2001', datetime('now', 'localtime', 'start of day', '+11 hours'));
insert into tbOPDRequestStatus (Reference, RefNum, RevenueID, ItemID, RequestStatus, UpdatedAt) values
  ('AS0000902', 'OR900006A', 'XR', 'CXR-PA', 'Y', datetime('now', 'localtime', 'start of day', '+10 hours'));
insert into tbCashCardMaster (RefNum, Card, CardDate, Amount, UserID, IDNum, Remarks, PaymentFrom,
  Particulars, CollectorID, TransDate, Status) values
  ('CC000001', 'VISA', date('now', 'localtime'), 1200, '1001', '000103B', '', 'REYES, MARIO',
   'LOYALTY CARD', '1001', datetime('now', 'localtime', 'start of day', '+9 hours'), null),
  ('CC000002', 'MASTERCARD', date('now', 'localtime'), 800, '1001', '000102B', '', 'SANTOS, ANA L.',
   'LOYALTY CARD', '1001', datetime('now', 'localtime', 'start of day', '+9 hours', '+20 minutes'), 'C');
insert into tbCashCancelledOR (Refnum, EmployeeID, CancelDate, Reason, SupervisorID, Action, OriginalRefnum) values
  ('CC000002', '1001', datetime('now', 'localtime', 'start of day', '+9 hours', '+30 minutes'),
   'CARD DECLINED AFTER APPROVAL', '2001', 'C', 'CC000002'),
  ('OR900002A', '1001', '2026-01-15 11:05:00', 'WRONG PAYOR', '', 'C', 'OR900002A');
