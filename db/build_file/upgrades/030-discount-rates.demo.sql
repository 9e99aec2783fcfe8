-- The demo hospital's discount classes and their rates: the senior-citizen classes (SD, CF),
-- the PWD and employee discounts; the laboratory gives out-patients a rate of its own.
insert or ignore into tbCoRevenueCode (RevenueID, ItemName, RWith, DRCR, LGRP, LocationID,
  AccountCode, GroupCode, isVAT, vat, CashierActive, isOtherCharges, isDiscount) values
  ('CF', 'SENIOR CITIZEN (CF)', 'N', 'C', 'DIS', '', '4903', 'DIS', 0, 0, 'Y', 0, 1);

insert into tbCoDiscountRates (DiscountType, RevenueID, Rate, SpecialRate, OPRate) values
  ('SD', 'LB', 20, 20, 0),
  ('SD', 'XR', 20, 20, 0),
  ('SD', 'US', 20, 20, 0),
  ('SD', 'PH', 20, 20, 0),
  ('PD', 'LB', 20, 20, 0),
  ('PD', 'XR', 20, 20, 0),
  ('ED', 'LB', 10, 50, 15),
  ('ED', 'XR', 10, 25, 0),
  ('ED', 'CT', 10, 25, 12.5);
