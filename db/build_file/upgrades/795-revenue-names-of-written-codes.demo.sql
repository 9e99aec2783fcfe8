-- The demo hospital's revenue table names the transaction codes the receipt windows write on
-- their own (a deposit, a company's hospital bill, a lump sum's company discount, other charges), so that the
-- documents grouped by revenue print their names, as a hospital's table does.
insert into tbCoRevenueCode (RevenueID, ItemName, RWith, DRCR, LGRP, LocationID, AccountCode, GroupCode, isVAT, vat,
  CashierActive, isOtherCharges, isDiscount)
select v.RevenueID, v.ItemName, 'N', 'C', v.LGRP, '', v.AccountCode, v.LGRP, 0, 0, 'N', 0, 0
from (select 'DE' as RevenueID, 'DEPOSIT' as ItemName, 'DEP' as LGRP, '2100' as AccountCode
      union all select 'CP', 'HOSPITAL BILL (COMPANY)', 'AR', '1200'
      union all select 'PB', 'HOSPITAL BILL (CLASS Q COMPANY)', 'AR', '1200'
      union all select 'CD', 'COMPANY DISCOUNT', 'DIS', '4903'
      union all select 'PX', 'OTHER CHARGES', 'OTH', '4500') v
where not exists (select 1 from tbCoRevenueCode r where r.RevenueID = v.RevenueID);
