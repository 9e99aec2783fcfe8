-- The demo hospital's banks the cash of a receipt may be deposited to, in report order.
insert into tbCoBanks (Code, Bank, ReportOrder) values
  ('BPI', 'BANK OF THE PHILIPPINE ISLANDS', 1),
  ('LBP', 'LAND BANK OF THE PHILIPPINES', 2),
  ('MBT', 'METROPOLITAN BANK AND TRUST', 3);
