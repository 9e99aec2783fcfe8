-- Receipt printing: a receipt of the demo cashier's earlier shift to reprint besides the
-- cash receipt OR900001A: the final payment of the discharged patient Carlos Mendoza
-- (admission 24002), paid by check and card, filed under the principal OR of its own shift.
-- Kept if another demo file already holds these rows.
insert or ignore into billing.tbCashPrincipalOR (PrincipalOR, ReportDate, UserID, RemitDate, Shift)
  values ('PO0000099', '2026-01-14', '1001', '2026-01-15', '2');

insert or ignore into billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount,
  CheckNum, Bank, CheckAmount, PMO, PMOAmount, UserID, IDNum, Hospnum, PaymentFrom, PaymentType,
  PrintType, PaymentFor, Shift, PrincipalOR, Batch, CollectorID, Particulars, TransCode,
  CheckDate, Card, ApprovalNum, CardDate, CardAmount, CashTendered, ChangeAmount, ReceiptKind,
  Tin, BusinessStyle, PWDID, Status, CancelDate) values
  ('OR900099A', '2026-01-14 15:40:00', '2026-01-14', 4500, 0, 'CHK-204518',
   'BATANGAS RURAL BANK', 3000, '', 0, '1001', '24002', '000107', 'MENDOZA, CARLOS V.', 'I', 'I',
   'HOSPITAL BILL', '2', 'PO0000099', '1', '1001', 'FINAL PAYMENT OF HOSPITAL BILL', 'PY',
   '01/14/2026', 'VISA', '081552', '01/14/2026', 1500, 0, 0, 0, '', '', '', '', NULL);

insert or ignore into billing.tbCashChargeSlips (LineID, RefNum, Reference, TransCode, ItemID,
  Amount, DiscountCode, DiscountPercent, DiscountAmount, NetAmount, AccountCode, PrincipalOR,
  UserID, Description, DiscountClass, DrCr, GroupCode, FromCharge, IDNum, SourceID,
  CardDiscount, CardBaseAmount, CardDiscountPercent, HospitalShare, DoctorShareTax, TransDate,
  Status) values
  (9000991, 'OR900099A', 'RB24002', 'PY', 'RB', 3000, '', 0, 0, 3000, '', 'PO0000099', '1001',
   'HOSPITAL BILL - ROOM AND BOARD', '', 'C', '', '', '24002', 'PY', 0, 0, 0, 0, 0,
   '2026-01-14 15:40:00', ''),
  (9000992, 'OR900099A', 'PF24002A', 'MD', 'D003', 1500, '', 0, 0, 1500, '', 'PO0000099', '1001',
   'PROFESSIONAL FEE - DR. LIM, GRACE', '', 'P', '', '', '24002', 'MD', 0, 0, 0, 1500, 0,
   '2026-01-14 15:40:00', '');
