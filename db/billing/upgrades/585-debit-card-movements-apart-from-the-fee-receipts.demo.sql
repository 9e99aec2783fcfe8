-- The demo's debit card DC-000110 had its two deposits and its payment written under the
-- numbers of the doctors' fee receipts OR900101A to OR900103A, which are cash receipts of other
-- amounts: the receipt checks read the card's 2,750.00 as paid on OR900102A beside its 5,000.00
-- of cash. The card's movements take numbers of their own; the balance stays 3,250.00.
update tbCashDebitDeposit set RefNum = 'OR900111A' where CardNum = 'DC-000110' and RefNum = 'OR900101A' and RevenueID = 'DE';
update tbCashDebitDeposit set RefNum = 'OR900112A' where CardNum = 'DC-000110' and RefNum = 'OR900102A' and RevenueID = 'PY';
update tbCashDebitDeposit set RefNum = 'OR900113A' where CardNum = 'DC-000110' and RefNum = 'OR900103A' and RevenueID = 'DE';
