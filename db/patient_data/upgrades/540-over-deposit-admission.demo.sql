-- An admission whose deposits exceed its charges: the demo in-patient whose over-deposit the
-- cash window refunds, and to whose bill returned medicines are applied as deposits.
insert or ignore into tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, RoomClass, AccountNum,
  DoctorID, CreditLimit, PatientType) values
  ('24005', '000110', datetime('now', 'localtime', '-4 days', 'start of day', '+11 hours'), null, null, '315', 'B', '',
   'D001', 0, 'I');
