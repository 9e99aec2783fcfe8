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
