-- The demo hospital's social-service classes, and the exam-listing items that take the
-- senior-citizen discount (every item but the send-out test).
insert into tbMSSClassification (Type, Procedures2, Supplies2) values
  ('MSS-CLASS A', 0.5, 0.25),
  ('MSS-CLASS B', 0.3, 0.15),
  ('MSS-CLASS C', 0.1, 0.05);

update tbBillExamlisting set Senior = case when ItemID = 'SENDOUT' then 0 else 1 end;
