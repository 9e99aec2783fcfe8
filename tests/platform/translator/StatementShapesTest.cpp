// The program's own statement texts, translated and run against a SQLite engine set up as the
// embedded engine sets it up; each is checked by the rows it returns or the rows it leaves.

#include "TestEngine.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/db/embedded/Translator.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace translator_test {
namespace {

// Runs a table of the program's SQL texts through three parameterised suites that must agree on
// the expected values. The first runs each text as written on a fresh engine. The second keeps the
// texts whose translation has a shape and compares the written form with the bound form. The third
// sends the texts that don't read the clock or host name through one shared connection, inside a
// transaction that is rolled back. A case with a check query is a write and is judged by what that
// query finds afterwards; the others are judged by columns picked by name.
struct ShapeCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made only of
    // letters, digits and underscores, as GoogleTest requires of parameterised test names.
    const char* name;
    // May hold more than one statement: DeleteThenInsertInOneText puts a DELETE and an INSERT in
    // one text, separated by a semicolon.
    QString text;
    // Names are matched without regard to case: DrCrFunction gives its column the alias DrCr and
    // asks for DRCR. When the list is empty the result of the text is not looked at, so rows count
    // only when columns are named.
    QStringList columns;     // read by name from the result
    // Rows are compared in the order they come back. A null value is written NULL and an empty
    // text is written as nothing, so {""} expects one row holding an empty value
    // (LocationIdNullIsEmpty), while {} expects no row at all (NoSupervisorRights).
    QStringList rows;        // expected values of those columns, "|"-joined, per row
    // Goes through the same Run or Execute call as the text itself, so it is written in the same
    // server dialect, with names such as billing..tbCashOptions. A non-empty check is also what
    // marks the case as a write for the bound suite, which then uses two engines instead of one.
    QString check = {};      // for a write: SQLite's query of what it left
    // Holds all the columns of the check query in select order, not a picked few, so adding a
    // column to a check changes each of its expected rows. A check that returns several rows needs
    // an ORDER BY to keep them comparable.
    QStringList checkRows = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ShapeCase. Without it a failing or listed case would be printed as a dump of the struct's bytes
// instead of its name.
void PrintTo(const ShapeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Expected values rest on the test engine's rows, its host name CASHIER-PC-01 and its clock, fixed
// at 2024-03-15 10:30:00: ClearanceTime adds one hour to that and expects 11:30:00. A date at
// midnight is shown without its time, so ReceiptDateLog stores '03/14/2024' and reads 2024-03-14,
// but '03/15/2024 10:45AM' reads 2024-03-15 10:45:00. A new row joins the first suite at once and
// the other two when their filters below let it through.
const ShapeCase kShapes[] = {
    // Start-up and shift start
    {"HospitalInfoWithTerminal", "select Left(Host_Name(), 20) [TerminalID], * from patient_data..tbHospitalInfo",
     {"TerminalID", "Company", "Address1"}, {"CASHIER-PC-01|Demo Hospital|1 Health Ave"}},
    {"ServerDate", "Select GetDate() As CurDate from patient_Data..tbHospitalInfo", {"CurDate"}, {"2024-03-15 10:30:00"}},
    {"CashOptions", "select * from billing..tbCashOptions", {"HeadCashierID", "Discount"}, {"EMP01|1"}},
    {"UserSettingsIgnoreCase", "Select * From BILLING..tbFinancialUserSettings WHERE UserID = 'EMP01' and FormType = '1'",
     {"UserID"}, {"emp01"}},
    {"LookUpValueTypedWithTrailingBlanks",
     "Select * From BILLING..tbFinancialUserSettings WHERE UserID = 'EMP01  ' and FormType = '1'", {"UserID"}, {"emp01"}},
    {"UpdateHeadCashier", "update BILLING..tbCashOptions set HeadCashierID = 'EMP07'", {}, {},
     "select HeadCashierID from billing..tbCashOptions", {"EMP07"}},
    {"ShiftsInOrder", "select * from billing..tbCashShift Order by ShiftNum", {"ShiftNum", "BeginHour"},
     {"1|6", "2|14", "3|22"}},
    {"ServerHour", "select getdate() ServerDate, datepart(hour, getdate()) ServerHour", {"ServerDate", "ServerHour"},
     {"2024-03-15 10:30:00|10"}},
    {"ClearanceTime", "Select convert(varchar(10), dateadd(hh, 1, cast(getdate() as datetime)),108) as Time", {"Time"},
     {"11:30:00"}},
    {"PrincipalOR", "select * from BILLING..tbCashPrincipalOR where PrincipalOR = 'P1'", {"ReportDate", "RemitDate"},
     {"2024-03-15|2024-03-16"}},
    {"PrincipalORDefaultDatabase", "select * from tbCashPrincipalOR where PrincipalOR = 'p1'", {"ReportDate"},
     {"2024-03-15"}},
    {"PasswordTopOne", "select top 1 * from PASSWORD..tbPasswordMain where EmployeeID = 'emp01'", {"EmployeeID"},
     {"EMP01"}},
    {"LoginRemarksTrailingSemicolon",
     "Select Remarks From Billing..tbBilling_UserLogin Where EmployeeID = 'EMP01' and LogOutDate is null;", {"Remarks"},
     {"Adjusted OR1"}},

    // Rights and supervisors
    {"SupervisorLogin",
     "Select EmployeeId, Password from password..tbpasswordmain where departmentid in ('47','00') and Right_Code1 = 'A' "
     "and Right_Code2 = 'S' and Employeeid = 'EMP01' and Password = 'xyz'",
     {"EmployeeId"}, {"EMP01"}},
    {"SupervisorRights",
     "Select SupervisorRights from Billing..tbFinancialUserSettings  where UserID = 'EMP01' and FormType = '1' and "
     "SupervisorRights = '1'",
     {"SupervisorRights"}, {"1"}},
    {"NoSupervisorRights",
     "Select SupervisorRights from Billing..tbFinancialUserSettings  where UserID = 'EMP02' and FormType = '1' and "
     "SupervisorRights = '1'",
     {"SupervisorRights"}, {}},

    // Look-ups and pick lists
    {"LocationIdNullIsEmpty", "select isnull(LocationID, '') LocationID from BUILD_FILE..tbCoRevenueCode where RevenueID = 'xr'",
     {"LocationID"}, {""}},
    {"DischargeNoticeWithDate",
     "select * from station..tbnursedischargenotice where IDNum = '12345' and len(NoticeDate) > 0 ", {"IDNum"}, {"12345"}},
    {"DischargeNoticeEmptyDate",
     "select * from station..tbnursedischargenotice where IDNum = '12346' and len(NoticeDate) > 0 ", {"IDNum"}, {}},
    {"CardNameLikeIgnoresCase", "Select Card, CardID from Build_File..tbCoCard where Card like 'vi' + '%' ", {"Card"},
     {"VISA", "Visa Electron"}},
    {"CashierPickList",
     "select isnull(LastName,'') + ', ' + isnull(FirstName,'') + ' ' + isnull(Middlename,'') as UserName, "
     "isnull(EmployeeID,'') as EmployeeID from Password..tbPasswordMaster where LastName like 'del%' order by LastName",
     {"UserName", "EmployeeID"}, {"Dela Cruz, Juan Santos|EMP01", "Delos Reyes, Ana |EMP02"}},
    {"CashierCount", "select Count(*) RecCount from Password..tbPasswordMaster where LastName like 'DEL%'", {"RecCount"},
     {"2"}},
    {"DepositTypeExact",
     "select isnull(Description,'') as Description, isnull(Code,'') as Code from Build_File..tbCoDepositType where Code = 'ad' "
     "and isnull(Code,'') <> ''",
     {"Description", "Code"}, {"Advance deposit|AD"}},
    {"DepositTypeEmptyCode",
     "select isnull(Description,'') as Description, isnull(Code,'') as Code from Build_File..tbCoDepositType where Code = '' "
     "and isnull(Code,'') <> ''",
     {"Code"}, {}},
    {"ActiveCards", "select * from BUILD_FILE..tbCoCard where Status = 1 order by CardID", {"CardID"}, {"M", "V", "VE"}},
    {"BanksInReportOrder", "select * from BUILD_FILE..tbCoBanks order by ReportOrder, Bank", {"Bank"},
     {"Beta Bank", "Zeta Bank", "Alpha Bank"}},
    {"PaymentType", "SELECT * FROM BUILD_FILE..tbCoPaymentType WHERE PaymentID = 'CA'", {"PaymentDesc"}, {"Cash"}},
    {"VatRevenues", "SELECT * from build_File..tbcorevenuecode where vat = 1 and cashieractive = 'Y' ", {"RevenueID"},
     {"XR"}},
    {"VatRevenueCode", "Select * from Build_file..tbcoRevenueCode where RevenueID = 'XR' and isVAT = 1", {"RevenueID"},
     {"XR"}},
    {"DiscountTypeName",
     "Select RevenueID + '-' + ItemName as DiscountType from BUILD_FILE..tbcorevenuecode where RevenueID = 'SC'",
     {"DiscountType"}, {"SC-Senior Citizen"}},
    {"CompanyAddress",
     "Select HouseStreet + ', ' + b.Town  as Address  from BUILD_FILE..tbCoCompany a  left join BUILD_FILE..tbcoAddress b  "
     "on a.ZipCode = b.ZipCode  Where AccountNum = 'CO1'",
     {"Address"}, {"5F Tower One, Makati"}},
    {"PackageName", "Select Package as Package  from BUILD_FILE..tbCoAdmPackage a  where PackageID = 'PK1'", {"Package"},
     {"Executive check-up"}},

    // Doctors
    {"DoctorWithTax", "Select * from Build_file..tbcodoctor where DoctorID = 'D001' and isnull(WithHoldingTax,0) <> 0",
     {"DoctorID"}, {"D001"}},
    {"DoctorWithoutTax", "Select * from Build_file..tbcodoctor where DoctorID = 'D002' and isnull(WithHoldingTax,0) <> 0",
     {"DoctorID"}, {}},
    {"CommonCodeAliasAfterParenthesis",
     "select isnull(CommonCode,'')CommonCode from Build_file..TbcoDoctor where Doctorid = 'D002'", {"CommonCode"}, {""}},
    {"WithholdingTaxColumn", "Select WithHoldingTax from build_file..tbcodoctor where Doctorid = 'd001'",
     {"WithHoldingTax"}, {"10"}},
    {"WithholdingTaxFunction", "Select Billing.dbo.fn_GetWithHoldingTax('D001') as WTax", {"WTax"}, {"10"}},
    {"WithholdingTaxFunctionUnknownDoctor", "Select Billing.dbo.fn_GetWithHoldingTax('D999') as WTax", {"WTax"}, {"NULL"}},
    {"RevenueLoyaltyFunction",
     "select dbo.fn_RevenueForLoyaltyPoints('XR') as WithLoyalty from PATIENT_DATA..tbHospitalInfo", {"WithLoyalty"}, {"N"}},
    {"RevenueLoyaltyFunctionUnknownRevenue",
     "select dbo.fn_RevenueForLoyaltyPoints('ZZ') as WithLoyalty from PATIENT_DATA..tbHospitalInfo", {"WithLoyalty"},
     {"NULL"}},
    {"DrCrFunction", "Select Billing.dbo.fn_GetDrCr('XR') as DrCr", {"DRCR"}, {"D"}},
    {"DoctorsByName",
     "select isnull(DoctorID,'') as DoctorID, isnull(LastName,'') + ', ' + isnull(Firstname,'') + isnull(MiddleName,'') as "
     "DoctorName, isnull(DoctorCode,'') as DoctorCode, isnull(WRate,0) as WRate from Build_File..tbCoDoctor order by "
     "doctorName",
     {"DoctorName", "WRate"}, {"Abad, LinaC.|0", "Reyes, Jose|0", "Santos, MariaL.|0.1"}},
    {"DoctorByCode",
     "select isnull(LastName,'') + ', ' + isnull(FirstName,'') + ' ' + isnull(Middlename,'') as DoctorName, "
     "isnull(DoctorID,'') as DoctorID, isnull(DoctorCode,'') as DoctorCode from Build_File..tbCoDoctor where DoctorCode = "
     "'dc1' and isnull(doctorcode,'') <> ''",
     {"DoctorName", "DoctorID", "DoctorCode"}, {"Santos, Maria L.|D001|DC1"}},

    // Items, assessments, discounts
    {"MdrpItem", "Select isnull(isMDRP,0) isMDRP from Inventory..tbInvmaster where itemid = 'ITM1'", {"isMDRP"}, {"1"}},
    {"ItemFlagsNullAreZero",
     "Select isnull(isSeniorDiscounted,0) Senior,isnull(isMDRP,0) isMDRP,isnull(fixedprice,0)fixedprice from "
     "Inventory..tbInvmaster where itemid = 'ITM2'",
     {"Senior", "isMDRP", "fixedprice"}, {"0|0|0"}},
    {"ExamSeniorFlag", "select isnull(Senior,0)Senior from Billing..tbbillexamlisting where revenueid = 'XR' and itemid = 'X2'",
     {"Senior"}, {"0"}},
    {"AssessmentTotals",
     "select MAX(DiscountType) as DiscountType, SUM(Discount) as Discount from billing..tbcashassessment where refnum = 'CS100'",
     {"DiscountType", "Discount"}, {"SC|35.5"}},
    {"AssessmentRevenue", "Select isnull(RevenueID,'') as RevenueID from Billing..tbCashAssessment where RefNum = 'CS101'",
     {"RevenueID"}, {"XR"}},
    {"ItemDiscount", "Select Discount from billing..tbcashassessment where refnum = 'CS100' and ItemID = 'L1'",
     {"Discount"}, {"15.5"}},
    {"PendingAssessmentToday",
     "Select * from Billing..tbCashAssessment where IDNum = 'P001' and LEN(ISNULL(Recordstatus, '')) = 0 and "
     "convert(varchar(10),TransDate,101) = convert(varchar(10),getdate(),101)",
     {"RefNum", "ItemID"}, {"CS100|X1", "CS100|L1"}},
    {"DiscountRatesJoin",
     "Select Rate,SpecialRate,y.IsSpecial as IsSpecial,isnull(OPRate,0) as OPRate from Build_File..tbcoDiscountRates z "
     "left join Billing..tbBillExamlisting y on z.RevenueID = y.revenueid where z.DiscountType = 'SC' and  z.revenueid = 'XR' "
     "and y.ItemID = 'X1'",
     {"Rate", "SpecialRate", "IsSpecial", "OPRate"}, {"20|25|1|0"}},
    {"CommunicationDiscountType",
     "Select isnull(Discounttype,'') as Discounttype  From Billing..tbcashcommunication  Where refnum = 'CS100'",
     {"Discounttype"}, {""}},

    // Patients
    {"PatientAgeDayBeforeBirthday",
     "select Patient_data.dbo.fn_computeAgeInYear(M.BirthDate, Getdate())Age from Patient_data..tbPatient A left outer join "
     "Patient_data..tbMaster M on A.Hospnum = M.Hospnum where  A.IDNum = '12345'",
     {"Age"}, {"59"}},
    {"PatientAgeOnBirthday",
     "select Patient_data.dbo.fn_computeAgeInYear(M.BirthDate, Getdate())Age from Patient_data..tbPatient A left outer join "
     "Patient_data..tbMaster M on A.Hospnum = M.Hospnum where  A.IDNum = '12346'",
     {"Age"}, {"60"}},
    {"OutpatientAge",
     "select Patient_data.dbo.fn_computeAgeInYear(M.BirthDate, Getdate())Age from Patient_data..tbOutpatient A left outer "
     "join Patient_data..tbMaster M on A.Hospnum = M.Hospnum where  A.IDNum = 'P001'",
     {"Age"}, {"60"}},
    {"PatientAddress",
     "Select A.HouseStreet + ', ' + B.Town + ', ' + B.Province as Address from Patient_data..tbmaster A left join "
     "Build_file..tbcoAddress B on A.Zipcode = B.Zipcode where hospnum = 'H001'",
     {"Address"}, {"12 Rizal St, Makati, Metro Manila"}},
    {"PatientAddressMissingTownIsNull",
     "Select A.HouseStreet + ', ' + B.Town + ', ' + B.Province as Address from Patient_data..tbmaster A left join "
     "Build_file..tbcoAddress B on A.Zipcode = B.Zipcode where hospnum = 'H002'",
     {"Address"}, {"NULL"}},
    {"PatientDates", "Select DcrDate, BillingDate from Patient_data..tbPatient where IDNum = '12345'",
     {"DcrDate", "BillingDate"}, {"2024-03-14 10:00:00|NULL"}},
    {"CardMaster", "select * from PATIENT_DATA..tbCardMaster where HospNum = 'h001'", {"CardNumber"}, {"C1"}},
    {"CardHolder",
     "Select isnull(A.LastName,'') + ', ' + isnull(A.FirstName,'') + ' ' + isnull(A.MiddleName,'') as CardHolder from "
     "Patient_data..tbmaster A where CardNumber = 'C1'",
     {"CardHolder"}, {"Dela Cruz, Juan Santos"}},
    {"PatientWithoutCard",
     "Select isnull(CardNumber,'') as CardNumber from Patient_data..tbmaster A where HospNum = 'H002' and "
     "isnull(CardNumber,'') <> ''",
     {"CardNumber"}, {}},
    {"CompanyCount", "Select count(AccountNum) as CompanyCount from Billing..tbVexaMultipleCompany where IDNum = '12345'",
     {"CompanyCount"}, {"2"}},

    // Receipts
    {"ReceiptFirstDate",
     "Select top 1 transdate as TransDate,IDNum as IDNum from Billing..tbCashORMaster where refnum =  'or000123a'",
     {"TransDate", "IDNum"}, {"2024-03-15 09:15:00|12345"}},
    {"ReceiptMasterExtras",
     "Select isnull(Particulars,PaymentFor) as Particulars,isnull(Tin,'') as TIN, isnull(PWDID,'') as PWDID, "
     "isnull(CashTendered,0) as CashTendered,isnull(ChangeAmount,0) as ChangeAmount from Billing..tbCashORMaster where "
     "RefNum = 'OR000123A' ",
     {"Particulars", "TIN", "PWDID", "CashTendered", "ChangeAmount"}, {"Hospital bill|123-456||2000|500"}},
    {"CancelledReceiptStatusIgnoresCase", "Select 1 from Billing..tbCashORmaster where Refnum = 'OR000124A' and Status = 'C'",
     {"1"}, {"1"}},
    {"ReceiptUsedByBilling",
     "Select RefNum from (Select top 1 Refnum  from Billing..tbBillDailyBill where RefNum = 'OR9' UNION ALL Select top 1 "
     "Refnum  from Billing..tbBillOPDailyOut where RefNum = 'OR9')z where Refnum not in (Select RefNum from "
     "Billing..tbCashORMaster where RefNum = 'OR9')",
     {"RefNum"}, {"OR9", "OR9"}},
    {"ReceiptAlreadyOnFile",
     "Select RefNum from (Select top 1 Refnum  from Billing..tbBillDailyBill where RefNum = 'OR000123A' UNION ALL Select top "
     "1 Refnum  from Billing..tbBillOPDailyOut where RefNum = 'OR000123A')z where Refnum not in (Select RefNum from "
     "Billing..tbCashORMaster where RefNum = 'OR000123A')",
     {"RefNum"}, {}},
    {"OverDepositRefundLine", "Select Top 1 * from Billing..tbBillDailyBill where IDNum = '12345' and RevenueID = 'PO'",
     {"RevenueID", "ItemID"}, {"PO|P"}},
    {"CreditAdviseStatus",
     "Select * from Billing..tbCashCreditAdvise  where Ornumber = 'OR000123A' and isnull(RecordStatus,'') = 'R'",
     {"AdviseNo"}, {"CA0"}},
    {"CancelledByAdvise",
     "Select * from Billing..tbCashOrMaster z  left join Billing..tbCashCreditAdvise y on z.RefNum = y.ORNumber where "
     "y.AdviseNo = 'CA1' and isnull(z.Status,'') = 'C'",
     {"RefNum"}, {"OR000124A"}},
    {"LumpSumDiffersFromReceipt",
     "Select isnull(A.Amount,0) as Amount from Billing..tbCashLumpSum A left join BILLING..tbCashORMaster B on A.Refnum = "
     "B.Refnum where A.Refnum = 'OR000123A' and cast(A.Amount as money) <> cast(B.Amount as money)",
     {"Amount"}, {"1000"}},
    {"LumpSumEqualToTheCentavo",
     "Select isnull(A.Amount,0) as Amount from Billing..tbCashLumpSum A left join BILLING..tbCashORMaster B on A.Refnum = "
     "B.Refnum where A.Refnum = 'OR000124A' and cast(A.Amount as money) <> cast(B.Amount as money)",
     {"Amount"}, {}},
    {"ReceiptsInTimeOrder",
     "select RefNum from Billing..tbCashORMaster where TransDate >= '03/14/2024' and TransDate < '03/15/2024 09:30AM' order "
     "by TransDate",
     {"RefNum"}, {"OR000125A", "OR000124A", "OR000123A"}},
    {"ReceiptsBetweenDates",
     "select RefNum from Billing..tbCashORMaster where TransDate between '02/28/2024' and '03/14/2024 11:59:59 PM' order by "
     "RefNum",
     {"RefNum"}, {"OR000124A", "OR000125A", "OR000126A"}},
    {"CardBatchesNewestFirst", "select ReportDate [Description], Batch [Code] from BILLING..tbCashCardBatch order by ReportDate desc",
     {"Description", "Code"}, {"2024-03-01|B2", "2024-02-28 14:00:00|B1", "2024-02-28|B3"}},
    {"CardBatchCount", "select Count(*) [RecCount] from BILLING..tbCashCardBatch", {"RecCount"}, {"3"}},
    {"CashReceiptsBookedOnShortDate", "select * from accounting..tbAcctgLink where BatchDate = '3/15/2024' and BatchType = 'CR'",
     {"Status"}, {"Posted"}},
    {"CardPoints", "select sum(Points) Points from BILLING..CardTransaction where CardNumber = 'C1'", {"Points"}, {"12.5"}},
    {"CardBalance", "Select sum(Amount) as Amount from Billing..tbCashDebitDeposit where CardNum = '4111'", {"Amount"},
     {"749.5"}},
    {"CardBalanceNoDeposits", "Select sum(Amount) as Amount from Billing..tbCashDebitDeposit where CardNum = '5555'",
     {"Amount"}, {"NULL"}},
    {"AdvanceDepositReread",
     "Select IDNum,PatientName, Amount,ORNumber, TransDate,PaymentType,RequestNum from Billing..tbCashAdvanceDeposit where "
     "IDNum = '12345' and RequestNum = 'R1' and Status = '0'",
     {"PatientName", "Amount", "ORNumber"}, {"DELA CRUZ, JUAN|5000|NULL"}},

    // Writes
    {"ClearDumpTable", "delete from BILLING..tbCashDumpOR where userid = 'EMP01'", {}, {},
     "select userid from billing..tbCashDumpOR", {"EMP02"}},
    {"DeleteSeniorIdWithoutFrom", "DELETE BILLING..tbCashSeniorCitizenID where RefNum = 'OR000123A'", {}, {},
     "select RefNum, SeniorCitizenID from billing..tbCashSeniorCitizenID", {"OR000124A|OLD-2"}},
    {"InsertSeniorIdWithApostrophe",
     "INSERT INTO BILLING..tbCashSeniorCitizenID ( RefNum, SeniorCitizenID ) VALUES ('OR000125A', 'O''Neil-77')", {}, {},
     "select SeniorCitizenID from billing..tbCashSeniorCitizenID where RefNum = 'OR000125A'", {"O'Neil-77"}},
    {"ChargeSlipShares",
     "Update Billing..tbCashChargeSlips set HospitalShare = '120.50',  DoctorShareTax = '0' where refnum = 'OR000123A'  and "
     "ItemID = 'X1' and Amount = '500'",
     {}, {}, "select ItemID, HospitalShare * 2 as Twice from billing..tbCashChargeSlips order by ItemID",
     {"X1|241", "X2|0"}},
    {"ReceiptPORef", "Update Billing..tbCashORMaster set PORefNum = 'OR000126A' where RefNum = 'OR000123A'", {}, {},
     "select PORefNum from billing..tbCashORMaster where RefNum = 'OR000123A'", {"OR000126A"}},
    {"DischargeNoticePaid",
     "Update Station..tbNurseDischargeNotice set PaidDate = '03/15/2024', AmountPaid = '1500.00' where IDNum = '12345'", {},
     {}, "select PaidDate, AmountPaid from station..tbnursedischargenotice where IDNum = '12345'", {"2024-03-15|1500"}},
    {"StockCardPackage",
     "UPDATE INVENTORY..TBINVSTOCKCARD SET PACKAGEID = 'PK1' WHERE REFNUM ='OR000123A' AND ITEMID = 'ITM1' AND REVENUEID = "
     "'PH'",
     {}, {}, "select ITEMID, PACKAGEID from inventory..TBINVSTOCKCARD order by ITEMID", {"ITM1|PK1", "ITM2|NULL"}},
    {"ReceiptDateLog",
     "Insert into Billing..tbCashUpdateORLogs (Refnum,UserID,TransDate,OrigDate,NewDate,Remarks) values "
     "('OR000123A','EMP01','03/15/2024 10:45AM','03/14/2024','03/15/2024','')",
     {}, {}, "select TransDate, OrigDate, NewDate, Remarks from billing..tbCashUpdateORLogs",
     {"2024-03-15 10:45:00|2024-03-14|2024-03-15|"}},
    {"CancelReceiptRow",
     " insert into BILLING..tbCashCancelledOR (Refnum,EmployeeID,CancelDate,Reason,SupervisorID) Values "
     "('OR000123A','EMP01',GETDATE(),'Wrong payor','SUP01')",
     {}, {}, "select Refnum, EmployeeID, CancelDate, Reason, SupervisorID from billing..tbCashCancelledOR",
     {"OR000123A|EMP01|2024-03-15 10:30:00|Wrong payor|SUP01"}},
    {"DebitDepositRow",
     "Insert into Billing..tbCashDebitDeposit ( TransDate,RevenueID,CardNum,RefNum,Amount,UserID ) values(getdate(), "
     "'DE','4111','OR000123A','250.00','EMP01')",
     {}, {}, "select TransDate, Amount from billing..tbCashDebitDeposit where RefNum = 'OR000123A'",
     {"2024-03-15 10:30:00|250"}},
    {"DoctorTaxFlag",
     "Update Billing..tbBillDailyBill set WTaxYN = '1' where IDNum = '12345' and Refnum = 'OR9' and ItemID = 'D001'", {}, {},
     "select ItemID, WTaxYN from billing..tbBillDailyBill where RefNum = 'OR9' order by ItemID", {"D001|1", "P|0"}},
    {"AdvanceDepositOR",
     "Update Billing..tbCashAdvanceDeposit set ORNumber = 'OR000125A', Status = 1 where IDNum = '12345' and RequestNum = 'R1'",
     {}, {}, "select ORNumber, Status from billing..tbCashAdvanceDeposit", {"OR000125A|1"}},
    {"AdvanceDepositRevoked",
     "Update Billing..tbCashAdvanceDeposit set RequestStatus = 'R' where IDNum = '12345' and RequestNum = 'R1'", {}, {},
     "select RequestStatus from billing..tbCashAdvanceDeposit", {"R"}},
    {"RefundVoucherRow",
     "Insert into Billing..tbRefundVoucher  ( VoucherNum, DoctorID, IDNum,  RefundAmount, AccountNum,  WTaxAmount, WTaxRate, "
     "VATRate, DateIssue, BatchNo )  values('RF00000001',  'D001',  '12345',  1500.5,  'CO1',  150.05,  10,  0,  '03/15/2024', "
     " 'B1')",
     {}, {},
     "select VoucherNum, DoctorID, RefundAmount, WTaxAmount, WTaxRate, DateIssue, BatchNo from billing..tbRefundVoucher",
     {"RF00000001|D001|1500.5|150.05|10|2024-03-15|B1"}},
    {"DeleteDefaultDatabaseWithoutFrom", "Delete tbDoctorsReportUB where Batch = 'B1'", {}, {},
     "select Batch, DoctorID from billing..tbDoctorsReportUB", {"B2|D001"}},
    {"DeleteThenInsertInOneText",
     "DELETE BILLING..tbCashSeniorCitizenID where RefNum = 'OR000123A'; INSERT INTO BILLING..tbCashSeniorCitizenID ( RefNum, "
     "SeniorCitizenID ) VALUES ('OR000123A', 'NEW-1')",
     {}, {}, "select SeniorCitizenID from billing..tbCashSeniorCitizenID where RefNum = 'OR000123A'", {"NEW-1"}},
};

// The engine's own rows: all columns, "|"-joined, per row.
QStringList AllColumns(const Rows& rows)
{
    QStringList out;
    // An empty value still takes its place between the bars: the row that ReceiptDateLog leaves,
    // with empty Remarks, ends in a bar with nothing after it. Two rows that differ only in which
    // column is empty therefore give different texts.
    for (const QStringList& row : rows.rows) out << row.join(u'|');
    return out;
}

// On a SQLite engine with a fixed clock and host name.
class StatementShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(StatementShapes, RunWithTheServersMeaning)
{
    // The parameter is kept by GoogleTest for the whole test, so a reference to it is enough.
    const ShapeCase& c = GetParam();
    // Each case builds its own engine, so what a write leaves cannot reach the next case, and
    // cases can run in any order or alone.
    TestEngine engine;
    try {
        const Rows result = engine.Run(c.text);
        if (!c.columns.isEmpty()) {
            // For a write the columns are empty and this is skipped; only the check below decides.
            // The text is added to the message because the test's name alone does not show the
            // SQL.
            EXPECT_EQ(result.Pick(c.columns), c.rows) << c.text.toStdString();
        }
        if (!c.check.isEmpty()) {
            // Uses the same engine as the write above, since a new one would hold the untouched
            // starting rows.
            EXPECT_EQ(AllColumns(engine.Run(c.check)), c.checkRows) << c.text.toStdString();
        }
    } catch (const db::DbError& e) {
        // FAIL leaves the test at once. That is fine here, as the engine is a local object and
        // there is no shared state to put back, unlike in the connection suite further down.
        FAIL() << e.Description().toStdString();
    }
}

// The last argument names each test after its case, giving for example
// ProgramStatements/StatementShapes.RunWithTheServersMeaning/ServerHour. Without it the cases
// would be numbered, and inserting a row in the table would shift the numbers of those after it.
INSTANTIATE_TEST_SUITE_P(ProgramStatements, StatementShapes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// The engine runs a statement that compares values in its WHERE or HAVING clause as its
// shape with those values bound: each such statement of the program must give the same
// columns and rows, or leave the same rows, as its SQL with the values written in.
std::vector<ShapeCase> CasesWithShapes()
{
    // Built when GoogleTest registers the parameterised tests, before any test runs. The selection
    // follows the translator's own answer rather than a list kept by hand: ServerDate, which has
    // no WHERE or HAVING clause, stays out, while ReceiptPORef, which compares RefNum, goes in.
    std::vector<ShapeCase> cases;
    for (const ShapeCase& c : kShapes) {
        try {
            // One text can give several translations, as the DELETE and INSERT of
            // DeleteThenInsertInOneText do. The text is translated without column kinds here,
            // since only the presence of a shape matters for choosing the case.
            for (const auto& t : db::embedded::Translator::TranslateUncached(c.text)) {
                // One shaped statement is enough to take the whole text. The test asks for the
                // same thing, a shaped count above zero, and not that all the statements of the
                // text have a shape.
                if (!t.shape.isEmpty()) {
                    cases.push_back(c);
                    // Stops at the first shape so that the case is added once. A second copy would
                    // bring a second test of the same name, which GoogleTest refuses.
                    break;
                }
            }
        } catch (const db::DbError&) {
            // An error thrown here would escape while the tests are still being registered,
            // outside any test. Keeping the case instead lets the test body meet the same error
            // and report it under the case's name.
            cases.push_back(c);  // reported by the test
        }
    }
    return cases;
}

// A fixture of its own, so that this suite can be given the filtered list while StatementShapes
// keeps the full table.
class BoundStatementShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BoundStatementShapes, GiveWhatTheWrittenValuesGive)
{
    const ShapeCase& c = GetParam();
    try {
        // A read can run twice on one engine, as the first run changes nothing for the second. A
        // write cannot: after the first run of DeleteSeniorIdWithoutFrom the row for OR000123A is
        // gone, and the second run would have nothing left to delete.
        if (c.check.isEmpty()) {
            TestEngine engine;
            const Rows written = engine.Run(c.text);
            // Filled in by RunShaped and checked to be above zero. Otherwise a text that went
            // through entirely in its written form would be compared with itself and pass.
            int shaped = 0;
            const Rows bound = engine.RunShaped(c.text, &shaped);
            EXPECT_GT(shaped, 0);
            // Column names are compared as well as rows, because SQLite names an unaliased column
            // after its expression. CancelledReceiptStatusIgnoresCase selects a bare 1 and reads
            // the column by the name 1, so a value in the select list must not turn into a
            // parameter.
            EXPECT_EQ(bound.columns, written.columns) << c.text.toStdString();
            EXPECT_EQ(bound.rows, written.rows) << c.text.toStdString();
            if (!c.columns.isEmpty()) {
                // Equality with the written form alone would let both forms be wrong in the same
                // way; this ties the bound result to the table's expected values too.
                EXPECT_EQ(bound.Pick(c.columns), c.rows) << c.text.toStdString();
            }
        } else {
            // Both engines start from the same rows and the same fixed clock, so after the two
            // runs a difference in contents can only come from the way the values were passed.
            TestEngine writtenEngine;
            TestEngine boundEngine;
            // Taken before the bound run so that the test can prove the write did something.
            const QStringList before = boundEngine.Contents();
            writtenEngine.Run(c.text);
            int shaped = 0;
            boundEngine.RunShaped(c.text, &shaped);
            EXPECT_GT(shaped, 0);
            const QStringList after = boundEngine.Contents();
            // If a bound value failed to match, the statement would succeed and touch no row.
            // ChargeSlipShares, for example, compares Amount with the text '500' and updates
            // nothing if that comparison fails. It also means that a write case with a shape must
            // really change the starting rows to pass.
            EXPECT_NE(after, before) << "the bound form changed nothing: " << c.text.toStdString();
            // Compares the engines' contents as a whole, which also shows a row changed outside
            // what the check query selects, such as an UPDATE that reached too many rows.
            EXPECT_EQ(after, writtenEngine.Contents()) << c.text.toStdString();
            // Run only after the contents have been read and compared, so the comparison sees the
            // state straight after the write.
            EXPECT_EQ(AllColumns(boundEngine.Run(c.check)), c.checkRows) << c.text.toStdString();
        }
    } catch (const db::DbError& e) {
        FAIL() << e.Description().toStdString();
    }
}

// These tests are registered under ProgramStatements/BoundStatementShapes, while the plain TEST
// below is registered under BoundStatementShapes alone. A filter such as BoundStatementShapes.*
// therefore picks only the latter.
INSTANTIATE_TEST_SUITE_P(ProgramStatements, BoundStatementShapes, ::testing::ValuesIn(CasesWithShapes()),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

// Constructs the program's statements hold less often, where a bound value could differ from
// the written one: a text against a number column and the reverse, decimals, HAVING,
// subqueries in the select list, in FROM and in WHERE, subqueries, CASE, values kept in the select list.
TEST(BoundStatementShapes, LessCommonComparisonsGiveWhatTheWrittenValuesGive)
{
    // No expected rows are listed, because the written form is the reference for the bound one.
    // BeginHour = '06' must find the shift that begins at 6 in both forms, though the texts '06'
    // and '6' differ. The last text has more digits than a double can hold; its second condition,
    // RefNum = 'or000126a', gives a row whichever way the first one comes out.
    const QString texts[] = {
        "select IDNum, count(*) as N from billing..tbCashAssessment where RefNum = 'CS100' group by IDNum "
        "having count(*) > 1",
        "select RefNum from billing..tbCashAssessment group by RefNum having sum(Discount) >= 20.5 order by RefNum",
        "select RefNum from billing..tbCashORMaster where Amount > 100 and Amount <= 1500.0 order by RefNum",
        "select RefNum from billing..tbCashORMaster where Amount = 250.00 or Amount = 1.5e3 order by RefNum",
        "select RefNum from billing..tbCashORMaster where IDNum = 12345",
        "select ShiftNum from billing..tbCashShift where BeginHour > '10' order by ShiftNum",
        "select ShiftNum from billing..tbCashShift where BeginHour = '06'",
        "select RefNum from billing..tbCashORMaster o where exists (select 1 from billing..tbCashLumpSum l "
        "where l.Refnum = o.RefNum and l.Amount = 1000)",
        "select RefNum from billing..tbCashORMaster where case when Status = 'c' then 1 else 0 end = 1",
        "select 'x = ''y''' as Shown, 5 as Five, RefNum from billing..tbCashORMaster where RefNum = 'OR000123A'",
        "select RefNum from billing..tbCashORMaster where TransDate > '03/14/2024 4:00PM' union all "
        "select Refnum from billing..tbCashLumpSum where Amount <> 1000",
        "select Card from build_file..tbCoCard where Card = 'visa' or Card >= 'Visa E' order by Card",
        "select RefNum from billing..tbCashORMaster where left(RefNum, 2) = 'OR' and Status = 'C'",
        "select RefNum from billing..tbCashORMaster where TransDate < '02/29/2024' or TransDate >= '3/15/2024'",
        "select RefNum from billing..tbCashORMaster where Amount != 80 and IDNum <> '' order by RefNum",
        "select (select count(*) from billing..tbCashAssessment a where a.RefNum = 'CS100') as N, ID "
        "from billing..tbCashOptions where ID = 1",
        "select RefNum from billing..tbCashORMaster where RefNum in (select Refnum from billing..tbCashLumpSum "
        "where Amount = 1000)",
        "select RefNum from billing..tbCashORMaster where not (Amount = 80) and (Status = 'c' or Amount >= 1500) "
        "order by RefNum",
        "select * from (select RefNum, Amount from billing..tbCashORMaster where Amount > 100) z where z.Amount < 1000",
        "select RefNum from billing..tbCashORMaster where TransDate = '03/15/2024 09:15AM'",
        "select RefNum from billing..tbCashORMaster where Amount = 1500.000000000000000001 or RefNum = 'or000126a'",
    };
    for (const QString& text : texts) {
        // Adds the text to each failure reported in this pass of the loop, since all the texts
        // share one test.
        SCOPED_TRACE(text.toStdString());
        try {
            // A new engine for each text, built inside the try block so that an error while
            // setting it up is also reported against the text being tried.
            TestEngine engine;
            const Rows written = engine.Run(text);
            int shaped = 0;
            const Rows bound = engine.RunShaped(text, &shaped);
            // Each text added to the list must have at least one compared value that the
            // translator moves into a shape, or it fails here.
            EXPECT_GT(shaped, 0);
            // Two empty results would be equal whatever the bound values were, so each text has to
            // match at least one of the engine's rows for the comparison to mean anything.
            EXPECT_FALSE(written.rows.empty());
            EXPECT_EQ(bound.columns, written.columns);
            EXPECT_EQ(bound.rows, written.rows);
        } catch (const db::DbError& e) {
            // ADD_FAILURE records the error and carries on, so one failing text does not hide the
            // results of those after it. FAIL would return from the whole test.
            ADD_FAILURE() << e.Description().toStdString();
        }
    }
}

// Through db::Connection on an embedded data folder: the translation cache, the engine's
// handle and its value reading as the program uses them. Statements that read the clock or
// the machine name are left to the engine above, whose clock is fixed.
std::vector<ShapeCase> CasesWithoutClock()
{
    std::vector<ShapeCase> cases;
    for (const ShapeCase& c : kShapes) {
        // Case is ignored because the table writes the name in several ways, such as GetDate() in
        // ServerDate and GETDATE() in CancelReceiptRow. Only the text is searched, not the check,
        // so a check query must do without the clock and the host name.
        if (!c.text.contains(QLatin1String("getdate"), Qt::CaseInsensitive) &&
            !c.text.contains(QLatin1String("host_name"), Qt::CaseInsensitive))
            cases.push_back(c);
    }
    return cases;
}

// Gives a field the same form as the table's expected rows, which both kinds of engine are held
// to. The null test comes first to keep null apart from an empty text: CardBalanceNoDeposits
// expects NULL, LocationIdNullIsEmpty an empty value.
QString Shown(const db::Field& field)
{
    return field.IsNull() ? QStringLiteral("NULL") : field.Text();
}

// Shares one data folder and one open connection among all its cases, so statements follow each
// other through the same connection as they would in the program. The price is that a case must
// undo its own writes, which the test does with a transaction.
class StatementShapesThroughConnection : public ::testing::TestWithParam<ShapeCase> {
protected:
    // GoogleTest calls this once, before the suite's first case and before any fixture object
    // exists, hence the static function and static members.
    static void SetUpTestSuite()
    {
        folder_ = new QTemporaryDir;
        const QString data = folder_->path() + QStringLiteral("/data");
        // The callback is given a database's name and answers with the test engine's schema for
        // it, so the folder matches what the other suites run on and the same expected rows hold
        // for both.
        db::embedded::CreateDatabaseFrom(data, [](const QString& database) { return TestEngine::SchemaOf(database); }, {});
        // Stays open for the whole suite, so a later text can meet the translation of an earlier
        // one. DischargeNoticeWithDate and DischargeNoticeEmptyDate differ only in IDNum, 12345
        // against 12346, yet the first must find a row and the second none, which needs each to
        // run with its own value.
        connection_ = new db::Connection;
        connection_->Open(db::EmbeddedConnectionString(data));
    }
    static void TearDownTestSuite()
    {
        // The connection goes first because it works on files inside the folder, and deleting the
        // QTemporaryDir removes that folder from disk.
        delete connection_;
        connection_ = nullptr;
        delete folder_;
        folder_ = nullptr;
    }

    // Turns a recordset into the table's form, one bar-joined text per row, reading forward from
    // where the recordset stands to its end. An empty column list asks for all the columns, which
    // is how check queries are read.
    static QStringList Read(db::Recordset rows, QStringList columns)
    {
        QStringList out;
        // A recordset that is not open has no fields or rows to ask for, so this test comes before
        // any other call on it.
        if (!rows.IsOpen()) return out;
        // The names are taken in result order, so the joined text lines up with the select list of
        // the check query, as AllColumns gives it for the other engine.
        if (columns.isEmpty())
            for (int i = 0; i < rows.FieldCount(); ++i) columns << rows.FieldName(i);
        // The end is tested before the first read, so an open result without rows gives an empty
        // list and no field is read past the end.
        for (; !rows.Eof(); rows.MoveNext()) {
            QStringList values;
            for (const QString& name : columns) values << Shown(rows.Fields(name));
            out << values.join(u'|');
        }
        return out;
    }

    // Static because GoogleTest makes a new fixture object for each case, while the folder and the
    // connection must last from the first case to the last.
    static QTemporaryDir* folder_;
    static db::Connection* connection_;
};

// Static data members declared in the class without inline need this one definition outside it, or
// the program would not link.
QTemporaryDir* StatementShapesThroughConnection::folder_ = nullptr;
db::Connection* StatementShapesThroughConnection::connection_ = nullptr;

TEST_P(StatementShapesThroughConnection, RunWithTheServersMeaning)
{
    const ShapeCase& c = GetParam();
    db::Connection& connection = *connection_;
    // Every case leaves the folder as it found it.
    connection.BeginTrans();
    // Whatever happens inside this block, control must reach the rollback at the end. So the
    // checks are EXPECT, which does not leave the test, and DbError is caught here. The recordsets
    // live inside the block and are gone before the rollback.
    try {
        db::Recordset result = connection.Execute(c.text);
        if (!c.columns.isEmpty()) {
            EXPECT_EQ(Read(result, c.columns), c.rows) << c.text.toStdString();
        }
        if (!c.check.isEmpty()) {
            // Runs on the same connection and inside the still open transaction, so it sees the
            // rows of a write that is never committed.
            EXPECT_EQ(Read(connection.Execute(c.check), {}), c.checkRows) << c.text.toStdString();
        }
    } catch (const db::DbError& e) {
        // FAIL would return here and skip the rollback, leaving the transaction open on the
        // connection that the next case uses.
        ADD_FAILURE() << e.Description().toStdString();
    }
    // Undoes the case's writes. Without it UpdateHeadCashier would leave EMP07 in the shared
    // folder, and CashOptions, which expects EMP01, would fail whenever it ran later.
    connection.RollbackTrans();
}

// The names match those of the first suite apart from the fixture's, so a statement that fails in
// one can be looked up in the other by its case name.
INSTANTIATE_TEST_SUITE_P(ProgramStatements, StatementShapesThroughConnection, ::testing::ValuesIn(CasesWithoutClock()),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace translator_test
