-- The demo hospital's billing classes: the admission and the visit under a company account
-- are billed to the company ("C"); the others are personal ("R"), but visit 000104B, whose
-- class was never set.
update tbPatient set BillingClass = case when ifnull(AccountNum, '') <> '' then 'C' else 'R' end;
update tbOutpatient set BillingClass = case when ifnull(AccountNum, '') <> '' then 'C' else 'R' end
  where IDNum <> '000104B';
-- Patient 000110 holds debit card DC-000110.
update tbMaster set CardNumber = 'DC-000110' where HospNum = '000110';
