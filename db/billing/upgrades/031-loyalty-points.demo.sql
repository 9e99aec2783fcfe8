-- The demo hospital's loyalty points: patient 000101 holds 2,000.00 points, patient 000106
-- 120.75, patient 000102 none yet; doctor D001 holds 75,000.00 points in the doctors'
-- programme, doctor D003 none.
insert into CardTransaction (CardNumber, RefNum, TransDate, Points, UserID) values
  ('000101', 'OR900001A', '2026-01-15 09:00:00', 1500, '1001'),
  ('000101', 'OR900002A', '2026-03-02 10:30:00', 500, '1001'),
  ('000106', 'OR900003A', '2026-05-20 14:00:00', 120.75, '1001');

insert into DoctorsLoyaltyTrans (DoctorID, RefNum, TransDate, HospitalPoints, UserID) values
  ('D001', 'OR900001A', '2026-01-15 09:00:00', 60000, '1001'),
  ('D001', 'OR900004A', '2026-06-11 11:00:00', 15000, '1001');
