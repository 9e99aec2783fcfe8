-- The day's money by revenue is stored day by day from this version on: tbCashDayRevenueSum and
-- tbCashDayRevenueDay, the view vwCashDayRevenueSums and the triggers that drop a day whose rows
-- are written are made from tables.sql before the steps run. A folder of an earlier version
-- starts with no day stored (nothing kept from before the triggers is trusted): each day is
-- stored from vwCashDayRevenue the first time a document reads it, and the view is made again
-- as tables.sql writes it once the steps have run.
DELETE FROM tbCashDayRevenueDay;
DELETE FROM tbCashDayRevenueSum;
DROP VIEW IF EXISTS vwCashDayRevenueSums;
DROP VIEW IF EXISTS vwCashDayRevenueStored;
