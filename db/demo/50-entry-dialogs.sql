-- The side dialogs of the entry windows: more companies for the company list, three
-- company accounts for the third admission, and the pharmacy discounts on file.
insert into build_file.tbCoCompany (AccountNum, Company, Class, HouseStreet, ZipCode,
  ContactPerson, CreditLimit, TIN, Status) values
  ('C005', 'PHILCARE MEDICAL ASSISTANCE', 'Q', '120 Ortigas Avenue', '1100', 'Dolores Cabrera', 0, '005-234-567', 'A'),
  ('C006', 'BATANGAS PORT SERVICES CORP.', 'C', 'Port Area', '4200', 'Ramon Ilagan', 75000, '006-234-567', 'A'),
  ('C007', 'ST. JOSEPH PARISH', 'C', 'Poblacion', '4217', 'Fr. Miguel Ramos', 20000, '007-234-567', 'A'),
  ('C008', 'O''HARA TRADING', 'C', '14 P. Burgos Street', '4000', 'Liam O''Hara', 30000, '008-234-567', 'A');

insert into billing.tbVexaMultipleCompany (IDNum, AccountNum) values
  ('24003', 'C001'),
  ('24003', 'C005'),
  ('24003', 'C008');

insert into billing.tbCashCardDiscount (IDNum, Amount, UserID, DateUpdated) values
  ('000102B', 150.75, '1001', datetime('now', 'localtime', '-1 days', 'start of day', '+10 hours')),
  ('24003', 0, '1001', datetime('now', 'localtime', '-2 days', 'start of day', '+11 hours'));
