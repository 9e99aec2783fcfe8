-- The demo's temporary receipts of 01/14/2026 again: the number step 520 gave the OR of the
-- posted PR0000104 (OR900104A) is a receipt of the doctors' refunds, so that step kept that
-- receipt and added no line. PR0000104 was posted to OR900520A instead; the lines of the four
-- PRs as the PR window saved them: PR0000101 a pharmacy item (its stock card is in the
-- inventory's step 520) and a doctor's fee, PR0000102 a doctor's fee, PR0000103 (cancelled)
-- its fee taken back, PR0000104 its fee taken off by the posting and booked on OR900520A.
delete from tbCashTRPosting where PRNumber = 'PR0000104' and ORNumber = 'OR900104A';

insert into tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, DiscountCode,
  DiscountPercent, DiscountAmount, NetAmount, AccountCode, PrincipalOR, UserID, Description,
  DiscountClass, DrCr, GroupCode, FromCharge, IDNum, SourceID, CardDiscount, CardBaseAmount,
  CardDiscountPercent, HospitalShare, DoctorShareTax, TransDate, Status)
select v.* from (
  select 'PR0000101' as RefNum, 'PH0000520' as Reference, 'PH' as TransCode, 'AMOX500' as ItemID,
    125 as Amount, '' as DiscountCode, 0 as DiscountPercent, 0 as DiscountAmount, 125 as NetAmount,
    '4100' as AccountCode, '' as PrincipalOR, '1001' as UserID, 'AMOXICILLIN 500MG CAPSULE' as Description,
    '' as DiscountClass, 'D' as DrCr, 'PHA' as GroupCode, '*' as FromCharge, '24001' as IDNum,
    'PH' as SourceID, 0 as CardDiscount, 0 as CardBaseAmount, 0 as CardDiscountPercent,
    0 as HospitalShare, 0 as DoctorShareTax, '2026-01-14 08:30:00' as TransDate, '' as Status
  union all select 'PR0000101', 'MD', 'MD', '', 375, '', 0, 0, 375, '2300', '', '1001',
    'PROFESSIONAL FEE', '', 'D', 'PF', '', '24001', 'MD', 0, 0, 0, 0, 0, '2026-01-14 08:30:00', ''
  union all select 'PR0000102', 'MD', 'MD', '', 250.5, '', 0, 0, 250.5, '2300', '', '1001',
    'PROFESSIONAL FEE', '', 'D', 'PF', '', '24001', 'MD', 0, 0, 0, 0, 0, '2026-01-14 09:10:00', ''
  union all select 'PR0000103', 'MD', 'MD', '', 300, '', 0, 0, 300, '2300', '', '1001',
    'PROFESSIONAL FEE', '', 'D', 'PF', '', '000103B', 'MD', 0, 0, 0, 0, 0, '2026-01-14 10:00:00', 'C'
  union all select 'PR0000104', 'MD', 'MD', '', 700, '', 0, 0, 700, '2300', '', '1001',
    'PROFESSIONAL FEE', '', 'D', 'PF', '', '000103B', 'MD', 0, 0, 0, 0, 0, '2026-01-14 10:20:00', 'C'
  union all select 'OR900520A', 'MD', 'MD', '', 700, '', 0, 0, 700, '2300', '', '1001',
    'PROFESSIONAL FEE', '', 'D', 'PF', '', '000103B', 'MD', 0, 0, 0, 0, 0, '2026-01-14 10:20:00', ''
) v
where not exists (select 1 from tbCashChargeSlips l where l.RefNum in
  ('PR0000101', 'PR0000102', 'PR0000103', 'PR0000104', 'OR900520A'));

insert or ignore into tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID,
  IDNum, Hospnum, PaymentFrom, PaymentType, PrintType, Particulars, TransCode, Batch, CollectorID,
  ReceiptKind, Status) values
  ('OR900520A', '2026-01-14 11:00:00', '2026-01-14', 700, 700, '1001', '000103B', '000103',
   'REYES, MARIO', 'O', 'P', 'PROFESSIONAL FEE', 'FP', '1', '1001', 0, '');
insert or ignore into tbCashTRPosting (PRNumber, ORNumber, PostedDate, UserID) values
  ('PR0000104', 'OR900520A', '2026-01-14 11:00:00', '1001');

-- What was taken back from the cancelled and the posted receipt's lines.
insert into tbCashReversal (LineID, RefNum, ItemID, Quantity, Amount, DocType, DocNumber, UserID,
  SupervisorID, ReversedAt)
select l.LineID, l.RefNum, l.ItemID, null, -l.NetAmount,
  case l.RefNum when 'PR0000103' then 'CANCELLED' else 'POSTED' end,
  case l.RefNum when 'PR0000103' then 'PR0000103' else 'OR900520A' end, '1001', '',
  case l.RefNum when 'PR0000103' then '2026-01-14 10:05:00' else '2026-01-14 11:00:00' end
from tbCashChargeSlips l
where l.RefNum in ('PR0000103', 'PR0000104')
  and not exists (select 1 from tbCashReversal r where r.LineID = l.LineID);
