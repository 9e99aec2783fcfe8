-- The demo hospital's codes: revenue (department) codes with their exams and items and the
-- rates per room class, doctors, companies and their towns, credit-card types, deposit types
-- and account (payment) codes.
insert into build_file.tbCoRevenueCode (RevenueID, ItemName, RWith, DRCR, LGRP, LocationID,
  AccountCode, GroupCode, isVAT, vat, CashierActive, isOtherCharges, isDiscount) values
  ('XR', 'X-RAY', 'Y', 'D', 'ANC', 'RAD', '4010', 'ANC', 0, 0, 'Y', 0, 0),
  ('LB', 'LABORATORY', 'Y', 'D', 'ANC', 'LAB', '4020', 'ANC', 0, 0, 'Y', 0, 0),
  ('US', 'ULTRASOUND', 'Y', 'D', 'ANC', 'RAD', '4011', 'ANC', 0, 0, 'Y', 0, 0),
  ('CT', 'CT-SCAN', 'Y', 'D', 'ANC', 'RAD', '4012', 'ANC', 0, 0, 'Y', 0, 0),
  ('HS', 'HEART STATION', 'Y', 'D', 'ANC', 'HST', '4030', 'ANC', 0, 0, 'Y', 0, 0),
  ('NU', 'NUCLEAR MEDICINE', 'Y', 'D', 'ANC', 'NUC', '4031', 'ANC', 0, 0, 'Y', 0, 0),
  ('PT', 'PHYSICAL THERAPY', 'Y', 'D', 'ANC', 'REH', '4040', 'ANC', 0, 0, 'Y', 0, 0),
  ('PA', 'RESPIRATORY THERAPY', 'Y', 'D', 'ANC', 'RES', '4041', 'ANC', 0, 0, 'Y', 0, 0),
  ('AU', 'AUDIOMETRY', 'Y', 'D', 'ANC', 'ENT', '4042', 'ANC', 0, 0, 'Y', 0, 0),
  ('PH', 'PHARMACY', 'Y', 'D', 'PHA', 'PHA', '4100', 'PHA', 1, 1, 'Y', 0, 0),
  ('CS', 'CENTRAL SUPPLY', 'Y', 'D', 'CSR', 'CSR', '4110', 'CSR', 1, 1, 'Y', 0, 0),
  ('ER', 'EMERGENCY ROOM', 'Y', 'D', 'ROU', 'ER', '4200', 'ROU', 0, 0, 'Y', 0, 0),
  ('RB', 'ROOM AND BOARD', 'N', 'D', 'ROU', 'ADM', '4300', 'ROU', 0, 0, 'Y', 0, 0),
  ('MD', 'PROFESSIONAL FEES', 'N', 'D', 'PF', '', '2300', 'PF', 0, 0, 'Y', 0, 0),
  ('HB', 'HOSPITAL BILL', 'N', 'C', 'AR', '', '1200', 'AR', 0, 0, 'Y', 0, 0),
  ('PY', 'PAYMENT', 'N', 'C', 'AR', '', '1200', 'AR', 0, 0, 'Y', 0, 0),
  ('PP', 'ADVANCE DEPOSIT', 'N', 'C', 'DEP', '', '2100', 'DEP', 0, 0, 'Y', 0, 0),
  ('PO', 'OVER-DEPOSIT REFUND', 'N', 'D', 'DEP', '', '2100', 'DEP', 0, 0, 'Y', 0, 0),
  ('MC', 'MEDICAL CERTIFICATE', 'N', 'D', 'OTH', 'REC', '4500', 'OTH', 1, 1, 'Y', 1, 0),
  ('PC', 'PHOTOCOPY OF RECORDS', 'N', 'D', 'OTH', 'REC', '4501', 'OTH', 1, 1, 'Y', 1, 0),
  ('AM', 'AMBULANCE SERVICE', 'N', 'D', 'OTH', 'ER', '4502', 'OTH', 1, 1, 'Y', 1, 0),
  ('SD', 'SENIOR CITIZEN DISCOUNT', 'N', 'C', 'DIS', '', '4900', 'DIS', 0, 0, 'Y', 0, 1),
  ('PD', 'PWD DISCOUNT', 'N', 'C', 'DIS', '', '4901', 'DIS', 0, 0, 'Y', 0, 1),
  ('ED', 'EMPLOYEE DISCOUNT', 'N', 'C', 'DIS', '', '4902', 'DIS', 0, 0, 'Y', 0, 1);

insert into billing.tbBillExamlisting (RevenueID, ItemID, ItemName, RateA, RateB, RateC, RateD,
  RateE, IsSpecial, Senior) values
  ('XR', 'CXR-PA', 'CHEST PA', 480, 520, 560, 600, 650, 0, 0),
  ('XR', 'CXR-PAL', 'CHEST PA AND LATERAL', 750, 800, 850, 900, 950, 0, 0),
  ('XR', 'SKULL-APL', 'SKULL AP AND LATERAL', 820, 870, 920, 970, 1020, 0, 0),
  ('LB', 'CBC', 'COMPLETE BLOOD COUNT', 850.5, 900, 950, 1000, 1050, 0, 0),
  ('LB', 'UA', 'URINALYSIS', 400, 420, 440, 460, 480, 0, 0),
  ('LB', 'FBS', 'FASTING BLOOD SUGAR', 250, 270, 290, 310, 330, 0, 0),
  ('LB', 'LIPID', 'LIPID PROFILE', 1200, 1250, 1300, 1350, 1400, 1, 0),
  ('LB', 'SENDOUT', 'SEND-OUT TEST', 0, 0, 0, 0, 0, 0, 1),
  ('US', 'US-WAB', 'WHOLE ABDOMEN ULTRASOUND', 2200, 2400, 2600, 2800, 3000, 0, 0),
  ('US', 'US-PEL', 'PELVIC ULTRASOUND', 1500, 1600, 1700, 1800, 1900, 0, 0),
  ('CT', 'CT-CRP', 'CRANIAL CT PLAIN', 5500, 5800, 6100, 6400, 6700, 1, 0),
  ('HS', 'ECG', 'ELECTROCARDIOGRAM', 600, 650, 700, 750, 800, 0, 0),
  ('HS', '2DECHO', '2D ECHOCARDIOGRAPHY', 3500, 3700, 3900, 4100, 4300, 0, 0),
  ('NU', 'THY-SCAN', 'THYROID SCAN', 4800, 5000, 5200, 5400, 5600, 0, 0),
  ('PT', 'PT-SESS', 'PHYSICAL THERAPY SESSION', 700, 750, 800, 850, 900, 0, 0),
  ('PA', 'NEB', 'NEBULIZATION', 350, 380, 410, 440, 470, 0, 0),
  ('AU', 'PTA', 'PURE TONE AUDIOMETRY', 900, 950, 1000, 1050, 1100, 0, 0),
  ('ER', 'ER-FEE', 'EMERGENCY ROOM FEE', 500, 500, 500, 500, 500, 0, 0),
  ('ER', 'ER-SUT', 'SUTURING, MINOR', 1200, 1300, 1400, 1500, 1600, 0, 0),
  ('MC', 'MC-STD', 'MEDICAL CERTIFICATE', 150, 150, 150, 150, 150, 0, 1),
  ('PC', 'PC-PAGE', 'PHOTOCOPY PER PAGE', 5, 5, 5, 5, 5, 0, 1),
  ('AM', 'AMB-CITY', 'AMBULANCE WITHIN THE CITY', 1500, 1500, 1500, 1500, 1500, 0, 1);

insert into build_file.tbCoDoctor (DoctorID, LastName, FirstName, MiddleName, Department,
  Specialty, DoctorCode, WRate, WithHoldingTax, CommonCode, TIN, Status) values
  ('D001', 'SANTOS', 'RICARDO', 'MERCADO', 'MEDICINE', 'INTERNAL MEDICINE', 'BK-1001', 10, 10, '', '123-456-789', 'A'),
  ('D002', 'O''BRIEN', 'PATRICK', 'LUNA', 'SURGERY', 'GENERAL SURGERY', 'BK-1002', 15, 15, 'V', '223-456-789', 'A'),
  ('D003', 'LIM', 'GRACE', 'TAN', 'PEDIATRICS', 'PEDIATRICS', 'BK-1003', 10, 10, '', '323-456-789', 'A'),
  ('D004', 'VILLANUEVA', 'ANTONIO', 'CRUZ', 'RADIOLOGY', 'RADIOLOGY', 'BK-1004', 10, 0, '', '423-456-789', 'A'),
  ('D005', 'SANTIAGO', 'MARIA', 'REYES', 'OB-GYNE', 'OBSTETRICS AND GYNECOLOGY', 'BK-1005', 10, 10, '', '523-456-789', 'A');

insert into build_file.tbcoAddress (ZipCode, Town, Province) values
  ('4217', 'LIPA CITY', 'BATANGAS'),
  ('4200', 'BATANGAS CITY', 'BATANGAS'),
  ('4000', 'SAN PABLO CITY', 'LAGUNA'),
  ('1100', 'QUEZON CITY', 'METRO MANILA');

insert into build_file.tbCoCompany (AccountNum, Company, Class, HouseStreet, ZipCode,
  ContactPerson, CreditLimit, TIN, Status) values
  ('C001', 'MEDILINK HEALTH PLAN INC.', 'Q', '8 Ayala Avenue', '1100', 'Carmen Ilagan', 0, '001-234-567', 'A'),
  ('C002', 'BATANGAS RURAL BANK', 'C', '21 Rizal Street', '4200', 'Renato Mercado', 50000, '002-234-567', 'A'),
  ('C003', 'SAN ROQUE ELECTRIC COOPERATIVE', 'C', 'National Highway', '4217', 'Lorna Dimaano', 100000, '003-234-567', 'A'),
  ('C004', 'LIPA CITY GOVERNMENT', 'G', 'City Hall', '4217', 'Arturo Katigbak', 0, '004-234-567', 'A');

insert into build_file.tbCoCard (CardID, Card, Status) values
  ('01', 'VISA', 1),
  ('02', 'MASTERCARD', 1),
  ('03', 'AMERICAN EXPRESS', 0),
  ('04', 'JCB', 1),
  ('05', 'BANCNET DEBIT', 1);

insert into build_file.tbCoDepositType (Code, Description, AccountCode) values
  ('AD', 'ADVANCE DEPOSIT', '2100'),
  ('RD', 'ROOM RESERVATION DEPOSIT', '2101'),
  ('OD', 'OPERATING ROOM DEPOSIT', '2102');

insert into build_file.tbCoPaymentType (PaymentID, PaymentDesc, AccountCode, RevenueID, WithSubCode) values
  ('1', 'CASH TRANSACTION', '1010', '', 0),
  ('2', 'HOSPITAL BILL', '1200', 'HB', 0),
  ('3', 'DEPOSIT', '2100', 'PP', 0),
  ('4', 'PARTIAL PAYMENT', '1200', 'PY', 0),
  ('5', 'OTHER CHARGES', '4500', '', 1),
  ('6', 'CHARGE SLIP', '1010', '', 0),
  ('7', 'CASH ASSESSMENT', '1010', '', 0),
  ('8', 'PROFESSIONAL FEES', '2300', 'MD', 1);
