-- The demo hospital's further companies, shown by the company list and the patient's company
-- accounts.
insert into tbCoCompany (AccountNum, Company, Class, HouseStreet, ZipCode,
  ContactPerson, CreditLimit, TIN, Status) values
  ('C005', 'PHILCARE MEDICAL ASSISTANCE', 'Q', '120 Ortigas Avenue', '1100', 'Dolores Cabrera', 0, '005-234-567', 'A'),
  ('C006', 'BATANGAS PORT SERVICES CORP.', 'C', 'Port Area', '4200', 'Ramon Ilagan', 75000, '006-234-567', 'A'),
  ('C007', 'ST. JOSEPH PARISH', 'C', 'Poblacion', '4217', 'Fr. Miguel Ramos', 20000, '007-234-567', 'A'),
  ('C008', 'O''HARA TRADING', 'C', '14 P. Burgos Street', '4000', 'Liam O''Hara', 30000, '008-234-567', 'A');
