-- The day's revenue view now names the codes the receipt windows write themselves and reads the
-- day's lines in one pass: a folder made by an earlier version drops its own text here, and the
-- upgrade makes the view again as tables.sql writes it once the steps have run.
DROP VIEW IF EXISTS vwCashDayRevenue;
