-- The live money as a hospital's SQL Server holds it: the same two views as db/billing/tables.sql
-- gives the embedded engine, in the server's dialect. Run once in the Billing database.

create view dbo.vwCashPostedPR as
  select t.PRNumber, t.ORNumber, t.PostedDate, t.UserID, 'TR POSTING' as PostedBy
  from dbo.tbCashTRPosting t where t.PostedDate is not null
  union all
  select a.PRNumber, a.RefNum as ORNumber, a.CancelDate as PostedDate, a.UserID, 'APPLIED' as PostedBy
  from dbo.tbCashCancelledPR a
go

create view dbo.vwCashLivePayment as
  select p.* from dbo.tbCashPaymentDiscount p join dbo.tbCashORMaster m on m.RefNum = p.RefNum
  where upper(isnull(m.Status, '')) not in ('C', 'P')
go

alter table dbo.tbCashDoctorFee add TakenBackBy varchar(20) null
go
