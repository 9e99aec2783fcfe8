-- Receipts on file from an earlier shift of the demo cashier (1001): OR900001A paid in cash,
-- OR900002A cancelled. Their numbers lie outside the cashier's current series. Also the
-- revenues whose items are carded under a stock-card revenue of their own.
insert or ignore into billing.tbCashPrincipalOR (PrincipalOR, ReportDate, UserID, RemitDate, Shift)
  values ('PO0000000', '2026-01-15', '1001', '2026-01-16', '1');

insert into billing.tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, CheckNum,
  Bank, CheckAmount, PMO, PMOAmount, UserID, IDNum, Hospnum, PaymentFrom, PaymentType,
  PrintType, PaymentFor, Shift, PrincipalOR, Batch, CollectorID, Particulars, TransCode,
  CheckDate, Card, ApprovalNum, CardDate, CardAmount, CashTendered, ChangeAmount, ReceiptKind,
  Tin, BusinessStyle, PWDID, Status, CancelDate) values
  ('OR900001A', '2026-01-15 09:12:00', '2026-01-15', 1250.5, 1250.5, '', '', 0, '', 0, '1001',
   'CASH', '', 'SANTOS, ANA L.', 'O', 'C', 'LABORATORY', '1', 'PO0000000', '1', '1001',
   'CBC, URINALYSIS', 'LB', '', '', '', '', 0, 1300, 49.5, 0, '', '', '', '', NULL),
  ('OR900002A', '2026-01-15 10:40:00', '2026-01-15', 480, 480, '', '', 0, '', 0, '1001',
   'CASH', '', 'REYES, MARIO P.', 'O', 'C', 'X-RAY', '1', 'PO0000000', '1', '1001',
   'CHEST PA', 'XR', '', '', '', '', 0, 500, 20, 0, '', '', '', 'C', '2026-01-15 11:05:00');

insert into billing.tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount,
  DiscountCode, DiscountPercent, DiscountAmount, NetAmount, AccountCode, PrincipalOR, UserID,
  Description, DiscountClass, DrCr, GroupCode, FromCharge, IDNum, SourceID, CardDiscount,
  CardBaseAmount, CardDiscountPercent, HospitalShare, DoctorShareTax, TransDate, Status) values
  ('OR900001A', 'LB', 'LB', 'CBC', 850.5, '', 0, 0, 850.5, '', 'PO0000000', '1001',
   'COMPLETE BLOOD COUNT', '', 'D', '', '', 'CASH', 'LB', 0, 0, 0, 0, 0,
   '2026-01-15 09:12:00', ''),
  ('OR900001A', 'LB', 'LB', 'UA', 400, '', 0, 0, 400, '', 'PO0000000', '1001',
   'URINALYSIS', '', 'D', '', '', 'CASH', 'LB', 0, 0, 0, 0, 0, '2026-01-15 09:12:00', ''),
  ('OR900002A', 'XR', 'XR', 'CXR-PA', 480, '', 0, 0, 480, '', 'PO0000000', '1001',
   'CHEST PA', '', 'D', '', '', 'CASH', 'XR', 0, 0, 0, 0, 0, '2026-01-15 10:40:00', 'C');

insert into billing.tbCashStockCardRevenue (RevenueID, StockCardRevenueID) values
  ('PH', 'PH'),
  ('PC', 'PC'),
  ('CS', 'CS');
