-- Three company accounts for the third admission, and the pharmacy discounts on file.
insert into tbVexaMultipleCompany (IDNum, AccountNum) values
  ('24003', 'C001'),
  ('24003', 'C005'),
  ('24003', 'C008');

insert into tbCashCardDiscount (IDNum, Amount, UserID, DateUpdated) values
  ('000102B', 150.75, '1001', datetime('now', 'localtime', '-1 days', 'start of day', '+10 hours')),
  ('24003', 0, '1001', datetime('now', 'localtime', '-2 days', 'start of day', '+11 hours'));
