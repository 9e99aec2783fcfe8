-- The demo hospital's patients: the patient master, three admissions (two still admitted)
-- and four out-patient visits, their company accounts, the cash assessments and charge slips
-- waiting at the cash window (dated the day the demo was built), and the bill lines of the
-- admissions and visits with their doctors' fees.
insert into patient_data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate,
  CivilStatus, HouseStreet, Barangay, ZipCode, CardNumber, TIN, SeniorCitizenID, RegisteredDate) values
  ('000101', 'DELA CRUZ', 'JUAN', 'SANTOS', 'M', '1950-03-12', '2', '12 Mabini Street', 'SAN ROQUE', '4217', '', '', 'SC-4217-0101', '2020-05-02'),
  ('000102', 'SANTOS', 'ANA', 'LOPEZ', 'F', '1988-07-24', '1', '45 Rizal Avenue', 'POBLACION', '4217', '', '', '', '2021-01-11'),
  ('000103', 'REYES', 'MARIO', 'PEREZ', 'M', '1979-11-02', '2', '7 Luna Street', 'SABANG', '4217', '', '', '', '2021-06-30'),
  ('000104', 'D''ANGELO', 'LUCIA', 'MARQUEZ', 'F', '1992-02-14', '1', '3 Del Pilar Street', 'MARAWOY', '4217', '', '', '', '2022-03-18'),
  ('000105', 'GARCIA', 'PEDRO', 'AQUINO', 'M', '2001-09-09', '1', '90 Kumintang Road', 'KUMINTANG', '4200', '', '', '', '2022-08-01'),
  ('000106', 'GARCIA', 'ROSA', 'DIMAANO', 'F', '1946-12-30', '3', '90 Kumintang Road', 'KUMINTANG', '4200', '', '', 'SC-4200-0106', '2022-08-01'),
  ('000107', 'MENDOZA', 'CARLOS', 'VILLAR', 'M', '1965-05-05', '2', '15 Burgos Street', 'SAN CARLOS', '4000', '', '', '', '2023-02-20'),
  ('000108', 'BAUTISTA', 'ELENA', 'CRUZ', 'F', '1998-10-10', '1', '2 Gomez Street', 'MATAAS NA LUPA', '4217', 'DC-000108', '', '', '2023-07-07'),
  ('000109', 'AQUINO', 'BENIGNO', 'LAUREL', 'M', '1972-01-27', '2', '88 Quezon Avenue', 'BAGONG POOK', '4217', '', '', '', '2024-01-15'),
  ('000110', 'TAN', 'WILLIAM', 'GO', 'M', '1985-04-18', '2', '5 Chinatown Lane', 'POBLACION', '1100', '', '', '', '2024-09-09');

insert into patient_data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID,
  RoomClass, AccountNum, DoctorID, CreditLimit, PatientType) values
  ('24001', '000101', datetime('now', 'localtime', '-3 days', 'start of day', '+9 hours'), null, null, '301', 'A', 'C001', 'D001', 0, 'I'),
  ('24002', '000107', datetime('now', 'localtime', '-6 days', 'start of day', '+14 hours'),
   datetime('now', 'localtime', '-1 days', 'start of day', '+10 hours'),
   datetime('now', 'localtime', '-1 days', 'start of day', '+9 hours'), '205', 'B', '', 'D003', 0, 'I'),
  ('24003', '000108', datetime('now', 'localtime', '-1 days', 'start of day', '+20 hours'), null, null, '210', 'A', '', 'D004', 0, 'I');

insert into patient_data.tbOutpatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID,
  AccountNum, DoctorID, VisitType) values
  ('000102B', '000102', datetime('now', 'localtime', 'start of day', '+8 hours'), null, null, 'OPD-1', '', 'D001', 'OPD'),
  ('000103B', '000103', datetime('now', 'localtime', 'start of day', '+7 hours'), null, null, 'ER-2', '', 'D002', 'ER'),
  ('000104B', '000104', datetime('now', 'localtime', 'start of day', '+9 hours'), null, null, 'OPD-3', '', 'D005', 'OPD'),
  ('000105B', '000105', datetime('now', 'localtime', 'start of day', '+6 hours'), null, null, 'ER-1', 'C003', 'D002', 'ER');

insert into billing.tbVexaMultipleCompany (IDNum, AccountNum) values
  ('24001', 'C001'),
  ('24001', 'C002'),
  ('000105B', 'C003');

insert into billing.tbCashAssessment (RefNum, TransDate, IDNum, HospNum, PatientName,
  DepartmentID, RevenueID, ItemID, Description, Quantity, Amount, Discount, DiscountType, DRCR,
  LGRP, RWith, RequestDocID, LocationID, Communication, AccountCode, UserID, ERPatient,
  RecordStatus) values
  ('AS0000001', datetime('now', 'localtime', 'start of day', '+8 hours', '+20 minutes'), '000102B', '000102',
   'SANTOS, ANA L.', 'LB', 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 1, 850.5, 0, '', 'D', 'ANC', 'Y', 'D001', 'LAB', '', '4020', '3001', 0, ''),
  ('AS0000001', datetime('now', 'localtime', 'start of day', '+8 hours', '+20 minutes'), '000102B', '000102',
   'SANTOS, ANA L.', 'LB', 'LB', 'UA', 'URINALYSIS', 1, 400, 0, '', 'D', 'ANC', 'Y', 'D001', 'LAB', '', '4020', '3001', 0, ''),
  ('AS0000002', datetime('now', 'localtime', 'start of day', '+7 hours', '+35 minutes'), '000103B', '000103',
   'REYES, MARIO P.', 'XR', 'XR', 'CXR-PA', 'CHEST PA', 1, 480, 0, '', 'D', 'ANC', 'Y', 'D002', 'RAD', '', '4010', '3002', 1, ''),
  ('AS0000003', datetime('now', 'localtime', 'start of day', '+9 hours', '+40 minutes'), '000104B', '000104',
   'D''ANGELO, LUCIA M.', 'US', 'US', 'US-PEL', 'PELVIC ULTRASOUND', 1, 1500, 0, '', 'D', 'ANC', 'Y', 'D005', 'RAD', '', '4011', '3002', 0, ''),
  ('AS0000004', datetime('now', 'localtime', '-2 days', 'start of day', '+10 hours'), '000106', '000106',
   'GARCIA, ROSA D.', 'HS', 'HS', 'ECG', 'ELECTROCARDIOGRAM', 1, 600, 120, 'SD', 'D', 'ANC', 'Y', 'D001', 'HST', '', '4030', '3001', 0, 'P');
update billing.tbCashAssessment set ORNumber = 'OR900003A',
  PaidDate = datetime('now', 'localtime', '-2 days', 'start of day', '+11 hours') where RefNum = 'AS0000004';

insert into billing.tbBillChargeSlip (RefNum, TransDate, ExpiryDate, IDNum, HospNum,
  PatientName, DepartmentID, RevenueID, ItemID, Description, Quantity, Amount, DRCR, LGRP, RWith,
  RequestDocID, LocationID, Communication, AccountCode, UserID, Revoked, RecordStatus) values
  ('CS0000001', datetime('now', 'localtime', 'start of day', '+9 hours', '+50 minutes'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '000104B', '000104', 'D''ANGELO, LUCIA M.',
   'PH', 'PH', 'PARA500', 'PARACETAMOL 500MG TABLET', 10, 35, 'D', 'PHA', 'Y', 'D005', 'PHA', '', '4100', '3003', 0, ''),
  ('CS0000001', datetime('now', 'localtime', 'start of day', '+9 hours', '+50 minutes'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '000104B', '000104', 'D''ANGELO, LUCIA M.',
   'PH', 'PH', 'AMOX500', 'AMOXICILLIN 500MG CAPSULE', 21, 262.5, 'D', 'PHA', 'Y', 'D005', 'PHA', '', '4100', '3003', 0, ''),
  ('CS0000002', datetime('now', 'localtime', 'start of day', '+6 hours', '+30 minutes'),
   datetime('now', 'localtime', 'start of day', '+3 days'), '000105B', '000105', 'GARCIA, PEDRO A.',
   'ER', 'ER', 'ER-SUT', 'SUTURING, MINOR', 1, 1200, 'D', 'ROU', 'Y', 'D002', 'ER', '', '4200', '3004', 0, '');

-- Admission 24001 (still admitted): room, laboratory and medicines, an advance deposit, and
-- the fees of two doctors: Dr. Santos's 4,000.00, of which 1,000.00 was credited on OR900011A
-- (the rest is paid by the fee receipt OR900101A), and Dr. O'Brien's 5,000.00. Admission 24002
-- (discharged): paid in full.
-- Admission 24003: one day of room and a radiologist's fee.
insert into billing.tbBillDailyBill (IDNum, TransDate, RevenueID, ItemID, Description, Quantity,
  Amount, DRCR, RefNum, AccountNum, WTaxYN, UserID, RecordStatus) values
  ('24001', datetime('now', 'localtime', '-3 days', 'start of day', '+9 hours'), 'PP', '', 'ADVANCE DEPOSIT', 1, 6000, 'C', 'OR900010A', '', '', '1001', ''),
  ('24001', datetime('now', 'localtime', '-2 days', 'start of day'), 'RB', '301', 'ROOM AND BOARD', 3, 4500, 'D', 'RB24001', 'C001', '', '3005', ''),
  ('24001', datetime('now', 'localtime', '-2 days', 'start of day', '+8 hours'), 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 1, 850.5, 'D', 'LB000231', 'C001', '', '3001', ''),
  ('24001', datetime('now', 'localtime', '-2 days', 'start of day', '+11 hours'), 'PH', 'CEFTRI1G', 'CEFTRIAXONE 1G VIAL', 3, 2350.75, 'D', 'PH000877', 'C001', '', '3003', ''),
  ('24001', datetime('now', 'localtime', '-1 days', 'start of day', '+11 hours'), 'PH', 'PARA500', 'PARACETAMOL 500MG TABLET', 6, 210, 'D', 'PH000901', '', '', '3003', 'C'),
  ('24001', datetime('now', 'localtime', '-1 days', 'start of day', '+9 hours'), 'MD', 'D001', 'DR. SANTOS, RICARDO', 1, 4000, 'P', 'PF24001A', 'C001', '1', '3005', ''),
  ('24001', datetime('now', 'localtime', '-1 days', 'start of day', '+9 hours'), 'MD', 'D002', 'DR. O''BRIEN, PATRICK', 1, 5000, 'P', 'PF24001B', '', '1', '3005', ''),
  ('24001', datetime('now', 'localtime', '-1 days', 'start of day', '+15 hours'), 'PF', 'D001', 'DR. SANTOS, RICARDO', 1, 1000, 'P', 'OR900011A', 'C001', '1', '1001', ''),
  ('24002', datetime('now', 'localtime', '-5 days', 'start of day'), 'RB', '205', 'ROOM AND BOARD', 5, 3000, 'D', 'RB24002', '', '', '3005', ''),
  ('24002', datetime('now', 'localtime', '-2 days', 'start of day', '+9 hours'), 'MD', 'D003', 'DR. LIM, GRACE', 1, 1500, 'P', 'PF24002A', '', '1', '3005', ''),
  ('24002', datetime('now', 'localtime', '-1 days', 'start of day', '+9 hours'), 'PY', '', 'PAYMENT', 1, 3000, 'C', 'OR900012A', '', '', '1001', ''),
  ('24002', datetime('now', 'localtime', '-1 days', 'start of day', '+9 hours'), 'PF', 'D003', 'DR. LIM, GRACE', 1, 1500, 'P', 'OR900012A', '', '1', '1001', ''),
  ('24003', datetime('now', 'localtime', 'start of day'), 'RB', '210', 'ROOM AND BOARD', 1, 1500, 'D', 'RB24003', '', '', '3005', ''),
  ('24003', datetime('now', 'localtime', 'start of day', '+8 hours'), 'MD', 'D004', 'DR. VILLANUEVA, ANTONIO', 1, 800, 'P', 'PF24003A', '', '0', '3005', '');

insert into billing.tbBillOPDailyOut (IDNum, TransDate, RevenueID, ItemID, Description, Quantity,
  Amount, DRCR, RefNum, AccountNum, WTaxYN, UserID, RecordStatus) values
  ('000103B', datetime('now', 'localtime', 'start of day', '+7 hours', '+10 minutes'), 'ER', 'ER-FEE', 'EMERGENCY ROOM FEE', 1, 500, 'D', 'ER000112', '', '', '3004', ''),
  ('000103B', datetime('now', 'localtime', 'start of day', '+7 hours', '+20 minutes'), 'MD', 'D002', 'DR. O''BRIEN, PATRICK', 1, 700, 'P', 'PF000103', '', '1', '3004', ''),
  ('000105B', datetime('now', 'localtime', 'start of day', '+6 hours', '+10 minutes'), 'ER', 'ER-FEE', 'EMERGENCY ROOM FEE', 1, 500, 'D', 'ER000110', 'C003', '', '3004', '');
