-- The day's revenue view checks that a loaded slip's items add up to its line by one sum rather
-- than a grouped look-up per item: a folder made by an earlier version drops its own text here,
-- and the upgrade makes the view again as tables.sql writes it once the steps have run.
DROP VIEW IF EXISTS vwCashDayRevenue;
