-- A day's collection as a hospital's SQL Server holds it: the same table and view as
-- db/billing/tables.sql gives the embedded engine, in the server's dialect. Run once in the
-- Billing database, after live-money.sql (the view reads vwCashPostedPR).
--
-- Each receipt is counted on its own collection day (CutOffDate) as it stood at that day's
-- end: a cancellation, an item refund or an adjustment made on a later day, or a temporary
-- receipt posted to an OR on a later day, leaves that day as it was closed.

create table dbo.tbCashReceiptDeduction (
  DeductionID int identity(1, 1) not null primary key,
  RefNum varchar(20) not null,
  DeductedAt datetime null,
  Amount money null,
  CashAmount money null,
  CheckAmount money null,
  CardAmount money null,
  PMOAmount money null,
  ChangeAmount money null
)
go
create index ixCashReceiptDeductionRefNum on dbo.tbCashReceiptDeduction (RefNum)
go

create table dbo.tbCashReopenedPR (
  ReopenedID int identity(1, 1) not null primary key,
  PRNumber varchar(20) not null,
  RefNum varchar(20) not null,
  AppliedAt datetime null,
  ReopenedAt datetime null
)
go
create index ixCashReopenedPRNumber on dbo.tbCashReopenedPR (PRNumber)
go

create view dbo.vwCashDayReceipt as
  WITH Later AS (
    SELECT d.RefNum, sum(isnull(d.Amount, 0)) AS Amount, sum(isnull(d.CashAmount, 0)) AS CashAmount,
           sum(isnull(d.CheckAmount, 0)) AS CheckAmount, sum(isnull(d.CardAmount, 0)) AS CardAmount,
           sum(isnull(d.PMOAmount, 0)) AS PMOAmount, sum(isnull(d.ChangeAmount, 0)) AS ChangeAmount
    FROM dbo.tbCashReceiptDeduction d JOIN dbo.tbCashORMaster m ON m.RefNum = d.RefNum
    WHERE cast(d.DeductedAt as date) > cast(m.CutOffDate as date)
    GROUP BY d.RefNum),
  Posting AS (
    SELECT x.PRNumber, x.ORNumber, x.PostedDate, x.PostedBy, cast(null as datetime) AS EndedAt FROM dbo.vwCashPostedPR x
    WHERE EXISTS (SELECT 1 FROM dbo.tbCashORMaster s WHERE s.RefNum = x.PRNumber AND upper(isnull(s.Status, '')) IN ('C', 'P'))
    UNION ALL
    SELECT h.PRNumber, h.RefNum, h.AppliedAt, 'APPLIED', h.ReopenedAt FROM dbo.tbCashReopenedPR h),
  PostingDays AS (
    SELECT g.PRNumber, g.ORNumber, g.EndedAt, isnull(p.Amount, 0) AS Amount, isnull(p.CashAmount, 0) AS CashAmount,
           isnull(p.CheckAmount, 0) AS CheckAmount, isnull(p.CardAmount, 0) AS CardAmount,
           isnull(p.PMOAmount, 0) AS PMOAmount, cast(p.CutOffDate as date) AS PRDay,
           cast(o.CutOffDate as date) AS ORDay,
           CASE WHEN cast(o.CutOffDate as date) > cast(p.CutOffDate as date)
                  OR (g.PostedBy = 'TR POSTING' AND cast(g.PostedDate as date) > cast(p.CutOffDate as date)) THEN 1 ELSE 0 END AS Moved
    FROM Posting g JOIN dbo.tbCashORMaster p ON p.RefNum = g.PRNumber LEFT JOIN dbo.tbCashORMaster o ON o.RefNum = g.ORNumber),
  PostedByDayEnd AS (
    SELECT PRNumber FROM PostingDays WHERE Moved = 0 AND (EndedAt IS NULL OR cast(EndedAt as date) > PRDay)),
  Carried AS (
    SELECT ORNumber AS RefNum, sum(Amount) AS Amount, sum(CashAmount) AS CashAmount, sum(CheckAmount) AS CheckAmount,
           sum(CardAmount) AS CardAmount, sum(PMOAmount) AS PMOAmount FROM PostingDays
    WHERE Moved = 1 AND (EndedAt IS NULL OR cast(EndedAt as date) > ORDay) GROUP BY ORNumber),
  AtDayEnd AS (
    SELECT m.*, isnull(c.Amount, 0) AS Carried, isnull(c.CashAmount, 0) AS CarriedCash,
           isnull(c.CheckAmount, 0) AS CarriedCheck, isnull(c.CardAmount, 0) AS CarriedCard,
           isnull(c.PMOAmount, 0) AS CarriedPMO,
           isnull(m.Amount, 0) - isnull(l.Amount, 0) AS DayAmount,
           isnull(m.CashAmount, 0) - isnull(l.CashAmount, 0) AS DayCash,
           isnull(m.CheckAmount, 0) - isnull(l.CheckAmount, 0) AS DayCheck,
           isnull(m.CardAmount, 0) - isnull(l.CardAmount, 0) AS DayCard,
           isnull(m.PMOAmount, 0) - isnull(l.PMOAmount, 0) AS DayPMO,
           isnull(m.ChangeAmount, 0) - isnull(l.ChangeAmount, 0) AS DayChange
    FROM dbo.tbCashORMaster m LEFT JOIN Later l ON l.RefNum = m.RefNum LEFT JOIN Carried c ON c.RefNum = m.RefNum
    WHERE NOT (upper(isnull(m.Status, '')) = 'C' AND (m.CancelDate IS NULL OR cast(m.CancelDate as date) <= cast(m.CutOffDate as date)))
      AND m.RefNum NOT IN (SELECT PRNumber FROM PostedByDayEnd)
      AND NOT (upper(isnull(m.Status, '')) = 'P' AND m.RefNum NOT IN (SELECT PRNumber FROM Posting)))
  SELECT RefNum, TransDate, CutOffDate, CheckNum, Bank, PMO, UserID, IDNum, Hospnum, PaymentFrom, PaymentType,
         PrintType, PaymentFor, Shift, PrincipalOR, Batch, CollectorID, Particulars, TransCode, CheckDate, Card,
         ApprovalNum, CardDate, CashTendered, ReceiptKind, Tin, BusinessStyle, PWDID, BankCode, PORefNum, Status,
         CancelDate, HostName,
         round(DayAmount - Carried, 2) AS Amount,
         round(DayCash - CarriedCash, 2) AS CashAmount,
         round(DayCheck - CarriedCheck, 2) AS CheckAmount,
         round(DayCard - CarriedCard, 2) AS CardAmount,
         round(DayPMO - CarriedPMO, 2) AS PMOAmount,
         round(DayChange, 2) AS ChangeAmount,
         round(Carried, 2) AS CarriedAmount
  FROM AtDayEnd
  WHERE Carried = 0 OR abs(DayAmount - Carried) >= 0.005
go

-- The item rows of the receipts' loaded slips, with what the day's money by revenue reads of them.
create index ixCashPaymentDiscountItems on dbo.tbCashPaymentDiscount (RefNum, SlipNum)
  include (Code, ItemID, Amount, NetAmount, Remarks)
go

-- A day's money by revenue, the rule every document grouped by revenue or department reads
-- (db/billing/tables.sql says it in full): the day's receipts' lines under their codes, a
-- loaded slip's line item by item under each item's department, a line taken back on a later
-- day left to that day, and one row "TR" taking off an earlier day's temporary receipt.
create view dbo.vwCashDayRevenue as
  -- One pass over the day's lines: a line whose items are joined (p) gives a row per item, any
  -- other line one row of its own.
  select m.RefNum, m.CutOffDate, m.TransDate, m.UserID, m.Shift, m.PaymentFrom, m.PaymentType, 0 as Part, l.LineID,
         l.Reference,
         case when p.RefNum is null then isnull(l.TransCode, '') else isnull(p.Code, '') end as RevenueID,
         case when p.RefNum is not null then isnull(p.Code, '') else
           case upper(isnull(l.TransCode, '')) when 'DE' then 'DEPOSIT' when 'CP' then 'HOSPITAL BILL'
             when 'PB' then 'HOSPITAL BILL' when 'FP' then 'PROFESSIONAL FEES' when 'WT' then 'WITHHOLDING TAX'
             when 'CD' then 'COMPANY DISCOUNT' when 'PX' then 'OTHER CHARGES' else isnull(l.TransCode, '') end end as RevenueName,
         case when p.RefNum is null then isnull(l.ItemID, '') else p.ItemID end as ItemID,
         case when p.RefNum is null then l.Description
              else coalesce((select max(a.Description) from dbo.tbCashAssessment a where a.RefNum = l.Reference and a.ItemID = p.ItemID),
                            (select max(c.Description) from dbo.tbBillChargeSlip c where c.RefNum = l.Reference and c.ItemID = p.ItemID),
                            l.Description) end as Description,
         case when p.RefNum is null then isnull(l.Amount, 0) else round(isnull(p.Amount, 0), 2) end as Gross,
         case when p.RefNum is null then isnull(l.DiscountAmount, 0)
              else round(isnull(p.Amount, 0) - isnull(p.NetAmount, 0), 2) end as Discount,
         case when p.RefNum is null then isnull(l.NetAmount, 0) else round(isnull(p.NetAmount, 0), 2) end as Net,
         l.DiscountCode, l.DiscountClass, isnull(l.DiscountPercent, 0) as DiscountPercent,
         case when p.RefNum is null then isnull(l.CardDiscount, 0) else 0 end as CardDiscount,
         case when p.RefNum is null then isnull(l.DoctorShareTax, 0) else 0 end as DoctorShareTax, l.Status
  from dbo.tbCashChargeSlips l join dbo.vwCashDayReceipt m on m.RefNum = l.RefNum
  left join dbo.tbCashPaymentDiscount p on p.RefNum = l.RefNum and p.SlipNum = l.Reference and isnull(p.ItemID, '') <> ''
       and isnull(p.Amount, 0) > 0 and isnull(p.Remarks, '') not like 'TAKEN BACK%'
       and isnull(l.Status, '') <> 'R' and isnull(l.Reference, '') <> ''
       and (select case when count(*) > 0 and abs(sum(isnull(q.NetAmount, 0)) - isnull(l.NetAmount, 0)) < 0.005 then 1 else 0 end
            from dbo.tbCashPaymentDiscount q where q.RefNum = l.RefNum and q.SlipNum = l.Reference
                   and isnull(q.ItemID, '') <> '' and isnull(q.Amount, 0) > 0 and isnull(q.Remarks, '') not like 'TAKEN BACK%') = 1
  where not (isnull(l.Status, '') = 'R' and cast(l.TransDate as date) > cast(m.CutOffDate as date))
  union all
  select m.RefNum, m.CutOffDate, m.TransDate, m.UserID, m.Shift, m.PaymentFrom, m.PaymentType, 1 as Part, null as LineID,
         '' as Reference, 'TR' as RevenueID, 'LESS: TEMPORARY RECEIPTS OF EARLIER DAYS' as RevenueName, '' as ItemID,
         'LESS: TEMPORARY RECEIPTS OF EARLIER DAYS' as Description,
         -m.CarriedAmount as Gross, 0 as Discount, -m.CarriedAmount as Net, '' as DiscountCode, '' as DiscountClass,
         0 as DiscountPercent, 0 as CardDiscount, 0 as DoctorShareTax, '' as Status
  from dbo.vwCashDayReceipt m
  where m.CarriedAmount <> 0
go

-- A day's money by revenue stored (db/billing/tables.sql says it in full): the sums of
-- vwCashDayRevenue of a day, by collector, shift, part and revenue, written by
-- spCash_StoreDayRevenueSums before a document reads them, and the days stored; a write to any
-- row a day's figures are read from drops the days it may change (the triggers below).
create table dbo.tbCashDayRevenueDay (
  CutOffDate date not null primary key,
  StoredAt datetime null
)
go
create table dbo.tbCashDayRevenueSum (
  CutOffDate date not null,
  UserID varchar(20) null,
  Shift varchar(10) null,
  Part int not null,
  RevenueID varchar(20) null,
  RevenueName varchar(100) null,
  Receipts int not null,
  Gross money null,
  Discount money null,
  CardDiscount money null,
  DoctorShareTax money null,
  Net money null
)
go
create index ixCashDayRevenueSumDay on dbo.tbCashDayRevenueSum (CutOffDate)
go

-- The stored sums of the stored days (RefNum null, Receipts their count), and the lines of any
-- other day (RefNum their receipt, Receipts 0): a document counts count(distinct RefNum) +
-- sum(Receipts).
create view dbo.vwCashDayRevenueSums as
  select s.CutOffDate, s.UserID, s.Shift, s.Part, s.RevenueID, s.RevenueName, null as RefNum, s.Receipts, s.Gross,
         s.Discount, s.CardDiscount, s.DoctorShareTax, s.Net
  from dbo.tbCashDayRevenueSum s
  where s.CutOffDate in (select d.CutOffDate from dbo.tbCashDayRevenueDay d)
  union all
  select l.CutOffDate, l.UserID, l.Shift, l.Part, l.RevenueID, l.RevenueName, l.RefNum, 0 as Receipts, l.Gross,
         l.Discount, l.CardDiscount, l.DoctorShareTax, l.Net
  from dbo.vwCashDayRevenue l
  where cast(l.CutOffDate as date) not in (select d.CutOffDate from dbo.tbCashDayRevenueDay d)
go

-- The stored sums as they were stored: what a document reads of the days its command has just
-- stored, all of them.
create view dbo.vwCashDayRevenueStored as
  select s.CutOffDate, s.UserID, s.Shift, s.Part, s.RevenueID, s.RevenueName, null as RefNum, s.Receipts, s.Gross,
         s.Discount, s.CardDiscount, s.DoctorShareTax, s.Net
  from dbo.tbCashDayRevenueSum s
go

-- Stores the days from @FirstDay to @LastDay whose sums are not stored; returns their count.
create procedure dbo.spCash_StoreDayRevenueSums @FirstDay datetime, @LastDay datetime as
begin
  set nocount on;
  declare @days table (Day date not null primary key);
  declare @day date = cast(@FirstDay as date);
  while @day <= cast(@LastDay as date)
  begin
    if not exists (select 1 from dbo.tbCashDayRevenueDay where CutOffDate = @day) insert into @days (Day) values (@day);
    set @day = dateadd(day, 1, @day);
  end;
  delete from dbo.tbCashDayRevenueSum where CutOffDate in (select Day from @days);
  insert into dbo.tbCashDayRevenueSum (CutOffDate, UserID, Shift, Part, RevenueID, RevenueName, Receipts, Gross,
                                       Discount, CardDiscount, DoctorShareTax, Net)
  select cast(l.CutOffDate as date), l.UserID, l.Shift, l.Part, l.RevenueID, l.RevenueName, count(distinct l.RefNum),
         sum(l.Gross), sum(l.Discount), sum(l.CardDiscount), sum(l.DoctorShareTax), sum(l.Net)
  from dbo.vwCashDayRevenue l
  where l.CutOffDate >= cast(@FirstDay as date) and l.CutOffDate < dateadd(day, 1, cast(@LastDay as date))
    and cast(l.CutOffDate as date) in (select Day from @days)
  group by cast(l.CutOffDate as date), l.UserID, l.Shift, l.Part, l.RevenueID, l.RevenueName;
  insert into dbo.tbCashDayRevenueDay (CutOffDate, StoredAt) select Day, getdate() from @days;
  select count(*) as Days from @days;
end
go

-- The days a write may change, dropped from the stored ones: a receipt's own day before and
-- after, the days of the receipts linked to it by a posting, an applied or a reopened temporary
-- receipt, and for such a link the days of both its receipts.
create trigger dbo.trCashDayRevenueReceipts on dbo.tbCashORMaster after insert, update, delete as
begin
  set nocount on;
  declare @refs table (RefNum varchar(20) not null primary key);
  insert into @refs (RefNum) select RefNum from inserted union select RefNum from deleted;
  delete from dbo.tbCashDayRevenueDay where CutOffDate in (
    select cast(CutOffDate as date) from inserted union select cast(CutOffDate as date) from deleted
    union select cast(o.CutOffDate as date) from dbo.tbCashTRPosting t join dbo.tbCashORMaster o on o.RefNum = t.ORNumber where t.PRNumber in (select RefNum from @refs)
    union select cast(o.CutOffDate as date) from dbo.tbCashTRPosting t join dbo.tbCashORMaster o on o.RefNum = t.PRNumber where t.ORNumber in (select RefNum from @refs)
    union select cast(o.CutOffDate as date) from dbo.tbCashCancelledPR a join dbo.tbCashORMaster o on o.RefNum = a.RefNum where a.PRNumber in (select RefNum from @refs)
    union select cast(o.CutOffDate as date) from dbo.tbCashCancelledPR a join dbo.tbCashORMaster o on o.RefNum = a.PRNumber where a.RefNum in (select RefNum from @refs)
    union select cast(o.CutOffDate as date) from dbo.tbCashReopenedPR h join dbo.tbCashORMaster o on o.RefNum = h.RefNum where h.PRNumber in (select RefNum from @refs)
    union select cast(o.CutOffDate as date) from dbo.tbCashReopenedPR h join dbo.tbCashORMaster o on o.RefNum = h.PRNumber where h.RefNum in (select RefNum from @refs));
end
go
create trigger dbo.trCashDayRevenueLines on dbo.tbCashChargeSlips after insert, update, delete as
  delete from dbo.tbCashDayRevenueDay where CutOffDate in (select cast(m.CutOffDate as date) from dbo.tbCashORMaster m
    where m.RefNum in (select RefNum from inserted union select RefNum from deleted))
go
create trigger dbo.trCashDayRevenueItems on dbo.tbCashPaymentDiscount after insert, update, delete as
  delete from dbo.tbCashDayRevenueDay where CutOffDate in (select cast(m.CutOffDate as date) from dbo.tbCashORMaster m
    where m.RefNum in (select RefNum from inserted union select RefNum from deleted))
go
create trigger dbo.trCashDayRevenueDeductions on dbo.tbCashReceiptDeduction after insert, update, delete as
  delete from dbo.tbCashDayRevenueDay where CutOffDate in (select cast(m.CutOffDate as date) from dbo.tbCashORMaster m
    where m.RefNum in (select RefNum from inserted union select RefNum from deleted))
go
create trigger dbo.trCashDayRevenuePostings on dbo.tbCashTRPosting after insert, update, delete as
  delete from dbo.tbCashDayRevenueDay where CutOffDate in (select cast(m.CutOffDate as date) from dbo.tbCashORMaster m
    where m.RefNum in (select PRNumber from inserted union select ORNumber from inserted
                       union select PRNumber from deleted union select ORNumber from deleted))
go
create trigger dbo.trCashDayRevenueApplied on dbo.tbCashCancelledPR after insert, update, delete as
  delete from dbo.tbCashDayRevenueDay where CutOffDate in (select cast(m.CutOffDate as date) from dbo.tbCashORMaster m
    where m.RefNum in (select PRNumber from inserted union select RefNum from inserted
                       union select PRNumber from deleted union select RefNum from deleted))
go
create trigger dbo.trCashDayRevenueReopened on dbo.tbCashReopenedPR after insert, update, delete as
  delete from dbo.tbCashDayRevenueDay where CutOffDate in (select cast(m.CutOffDate as date) from dbo.tbCashORMaster m
    where m.RefNum in (select PRNumber from inserted union select RefNum from inserted
                       union select PRNumber from deleted union select RefNum from deleted))
go
