-- The accounts the bank pays the doctors' refunds into; Dr. Santiago has none on file yet.
update tbCoDoctor set BankAccount = '0012-3456-01' where DoctorID = 'D001';
update tbCoDoctor set BankAccount = '0012-3456-02' where DoctorID = 'D002';
update tbCoDoctor set BankAccount = '0012-3456-03' where DoctorID = 'D003';
update tbCoDoctor set BankAccount = '0012-3456-04' where DoctorID = 'D004';
