-- The stock card of the pharmacy item on the demo's temporary receipt PR0000101 (its lines
-- are in the billing step of the same number), as the PR window's save carded it.
insert into tbInvStockCard (Source, LocationCode, TransType, PaymentType, ItemID, TransDate,
  RevenueID, RefNum, Quantity, UnitCost, Amount, UserID, IDNum, DiscountCode, DrCr, RoomID,
  LocationID, DoctorID, PatientClass, AdmissionNum, SlipNum, AccountCode, PatientType, IsPosted,
  StockMove, Remarks, IsCancelled, IsDiscounted, DiscountAmount, PackageID, PostedDate)
select 'billing..spCash_SaveToStockCard', 'PH', 'CASH', 'CASH', 'AMOX500', '2026-01-14 08:30:00',
  'PH', 'PR0000101', 10, 0, 125, '1001', '24001', '', 'D', '', 'PHA', '', 'IPD', '', 'PH0000520',
  '4100', 'I', '0', '', '', '0', 0, 0, '', '2026-01-14 08:30:00'
where not exists (select 1 from tbInvStockCard where RefNum = 'PR0000101');
