-- An admission charged to the patient alone (no company account, not yet billed): the demo
-- in-patient whose deposit and bill the cash window takes.
insert into tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, RoomClass, AccountNum,
  DoctorID, CreditLimit, PatientType) values
  ('24004', '000109', datetime('now', 'localtime', '-2 days', 'start of day', '+10 hours'), null, null, '312', 'B', '',
   'D001', 0, 'I');
