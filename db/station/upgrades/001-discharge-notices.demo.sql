-- The demo hospital's discharge notices: patient 24002, discharged yesterday, has a notice;
-- 24003 has a notice row still without its date (not yet issued).
insert into tbNurseDischargeNotice (IDNum, NoticeDate, NurseID, Remarks, PaidDate, AmountPaid) values
  ('24002', datetime('now', 'localtime', '-1 days', 'start of day', '+8 hours'), 'N001',
   'May go home once the bill is settled', null, null),
  ('24003', '', 'N002', 'Awaiting the doctor''s order', null, null);
