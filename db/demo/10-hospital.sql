-- The demo hospital: its settings row (site code DEMO, which no site rule names), its cash
-- options and its three shifts.
insert into patient_data.tbHospitalInfo (ID, Company, Address1, Address2, ClientName,
  MTSServerName, FinanceOfficer, Bookkeeper, Administrator, HeadCashier, ReceivablePassword,
  share2, isSepORVAT, isQuenbarOR, isLoyaltyCard, isAllowedDefaultProcess,
  IsAllowMDEntryValidate, isAllowChargeSlip, IsNotAllowORPrintDetailed, IsAllowDebitCard,
  isAllowMDRPSeniorNoDiscount, IsAllowClinicSystemSetup, isAllowPORefNum,
  isAllowCashierSuperVisorRights, isAllowLumpsumSeparate)
values (1, 'Drovanel General Hospital', '145 Mabini Street, Barangay San Roque, Lipa City',
  'Tel. (043) 555-0142', 'DEMO', '', 'Teresa M. Villanueva', 'Ramon C. Bautista',
  'Dr. Eduardo L. Navarro', 'Jose R. Reyes', '', 0, 0, 0, 0, 'False', 0, 0, 0, 0, 0, 0, 0,
  0, 0);

insert into billing.tbCashOptions (ID, HeadCashierID, SaveReading, ReadingRevenue, ReadingItem,
  ReadingPercent, ShiftReports, AcctgReports, MaxReceiptEntries, CashReceiptStyle,
  PaymentReceiptStyle, ItemizedReceiptStyle, PackageReceiptStyle, RowLimit, IncludePF,
  Discount, ViewReceipt, TransNum, CardReportDate)
values (1, '2001', 'N', '', '', 0, 0, 0, 10, 'A', 'A', 'A', 'A', 10, 1, 1, 0, 0, null);

insert into billing.tbCashShift (Shiftnum, ShiftSched, BeginHour, EndHour) values
  (1, '6:00 AM - 2:00 PM', 6, 14),
  (2, '2:00 PM - 10:00 PM', 14, 22),
  (3, '10:00 PM - 6:00 AM', 22, 6);
