-- The demo's own receipts as the program writes them: the card payment of OR900099A has its
-- card-master row, and the lines of the cancelled OR900002A and CC000002 are taken back in the
-- reversal record, each by the whole of its net, under its cancellation's cashier, supervisor
-- and time, as a cancellation writes them.
insert into tbCashCardMaster (RefNum, Card, CardDate, Amount, UserID, IDNum, Remarks, PaymentFrom,
  Particulars, CollectorID, TransDate)
  select m.RefNum, m.Card, '2026-01-14', m.CardAmount, m.UserID, m.IDNum, '', m.PaymentFrom,
         m.Particulars, m.UserID, m.TransDate
  from tbCashORMaster m
  where m.RefNum = 'OR900099A' and m.CardAmount = 1500
    and not exists (select 1 from tbCashCardMaster c where c.RefNum = m.RefNum);

insert into tbCashReversal (LineID, RefNum, ItemID, Quantity, Amount, DocType, DocNumber, UserID,
  SupervisorID, ReversedAt)
  select l.LineID, l.RefNum, l.ItemID, -1, -l.NetAmount, 'CANCELLED', l.RefNum, c.EmployeeID,
         c.SupervisorID, c.CancelDate
  from tbCashChargeSlips l join tbCashCancelledOR c on c.Refnum = l.RefNum
  where l.RefNum in ('OR900002A', 'CC000002')
    and not exists (select 1 from tbCashReversal r where r.LineID = l.LineID);
