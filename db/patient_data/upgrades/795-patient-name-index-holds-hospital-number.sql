-- The index by name gave way to one that also holds the middle name and the hospital number
-- (tables.sql adds it).
DROP INDEX IF EXISTS ixMasterName;
