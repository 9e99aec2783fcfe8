-- The receipts a day's collection looks the corrections up for: those that a dated deduction,
-- a TR posting, an applied or a reopened temporary receipt names (the triggers of tables.sql
-- mark them from now on).
UPDATE tbCashORMaster SET DayCorrections = 1
WHERE DayCorrections = 0
  AND RefNum IN (SELECT RefNum FROM tbCashReceiptDeduction
                 UNION ALL SELECT PRNumber FROM tbCashTRPosting
                 UNION ALL SELECT ORNumber FROM tbCashTRPosting
                 UNION ALL SELECT PRNumber FROM tbCashCancelledPR
                 UNION ALL SELECT RefNum FROM tbCashCancelledPR
                 UNION ALL SELECT PRNumber FROM tbCashReopenedPR
                 UNION ALL SELECT RefNum FROM tbCashReopenedPR);
