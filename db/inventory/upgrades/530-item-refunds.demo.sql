-- The stock cards of the carded items of today's OR900007A (20 PARACETAMOL 500MG, carded at
-- their net of 160.00) and OR900008A (10 AMOXICILLIN 500MG).
insert into tbInvStockCard (Source, LocationCode, TransType, PaymentType, ItemID, TransDate,
  RevenueID, RefNum, Quantity, UnitCost, Amount, UserID, IDNum, DiscountCode, DrCr, RoomID,
  LocationID, DoctorID, PatientClass, AdmissionNum, SlipNum, PatientType, IsPosted, StockMove,
  Remarks, IsCancelled, IsDiscounted, DiscountAmount, PostedDate) values
  ('billing..spCash_SaveToStockCard', 'PH', '', 'CASH', 'PARA500',
   datetime('now', 'localtime', 'start of day', '+10 hours'), 'PH', 'OR900007A', 20, 8, 160, '1001',
   'CASH', 'SD', 'C', '', '20', '', 'OPD', '', 'AS0000907', 'O', '0', 'OUT', '', '0', 0, 40,
   datetime('now', 'localtime', 'start of day', '+10 hours')),
  ('billing..spCash_SaveToStockCard', 'PH', '', 'CASH', 'AMOX500',
   datetime('now', 'localtime', 'start of day', '+10 hours', '+20 minutes'), 'PH', 'OR900008A', 10, 25, 250,
   '1001', 'CASH', '', 'C', '', '20', '', 'OPD', '', 'AS0000910', 'O', '0', 'OUT', '', '0', 0, 0,
   datetime('now', 'localtime', 'start of day', '+10 hours', '+20 minutes'));
