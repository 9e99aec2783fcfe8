-- The rates the doctors' refunds are computed with: Dr. O'Brien's fees carry VAT, and a
-- capital-stock share is kept from Dr. Santos's.
update tbCoDoctor set VatRate = 12 where DoctorID = 'D002';
update tbCoDoctor set CapitalStock = 1 where DoctorID = 'D001';
