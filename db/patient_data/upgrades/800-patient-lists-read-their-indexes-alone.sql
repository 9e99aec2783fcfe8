-- The indexes of the admissions and the visits by hospital number gave way to ones that also
-- hold what the patient lists show of them (tables.sql adds them).
DROP INDEX IF EXISTS ixPatientHospNum;
DROP INDEX IF EXISTS ixOutpatientHospNum;
