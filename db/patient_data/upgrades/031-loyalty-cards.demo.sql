-- The demo hospital's loyalty cards: three patients hold one.
insert into tbCardMaster (HospNum, CardNumber, IssuedDate) values
  ('000101', 'LC-000101', '2024-01-10'),
  ('000102', 'LC-000102', '2025-06-01'),
  ('000106', 'LC-000106', '2024-03-05');
