-- Embedded schema of the "station" database: nurses' discharge notices.
--
-- Built into its own SQLite file (station.db) of a data folder, then attached under the name
-- "station". Written in SQLite's dialect with unqualified table names, one statement per ";".
-- Text columns are declared COLLATE NOCASE (comparisons ignore case, as on the server);
-- dates and times are DATETIME columns holding ISO 8601 text ("2026-12-12 08:30:00").
-- Each area appends its tables below (key them and index them for the look-ups made).

