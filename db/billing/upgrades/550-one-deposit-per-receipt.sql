-- An official receipt is recorded on one deposit request. Where a folder has it on several
-- requests that are not revoked, the earliest request keeps it; each later one is open again
-- (Status 0, no OR number) and keeps the number it carried in RepeatedORNumber, so the cashier
-- records the receipt that paid it. The unique key on the OR number is added after this step.
UPDATE tbCashAdvanceDeposit
   SET RepeatedORNumber = ORNumber, ORNumber = '', Status = 0
 WHERE ifnull(ORNumber, '') <> '' AND ifnull(RequestStatus, '') <> 'R'
   AND EXISTS (SELECT 1 FROM tbCashAdvanceDeposit f
                WHERE f.ORNumber = tbCashAdvanceDeposit.ORNumber AND ifnull(f.RequestStatus, '') <> 'R'
                  AND f.AdvanceDepositID < tbCashAdvanceDeposit.AdvanceDepositID);
