-- The demo hospital's pharmacy and central-supply items with their senior-discount marks: the
-- reference-price drug, the fixed-price item and the supply without the senior discount.
insert into tbInvMaster (ItemID, ItemName, isSeniorDiscounted, isMDRP, FixedPrice) values
  ('PARA500', 'PARACETAMOL 500MG TABLET', 1, 0, 0),
  ('AMOX500', 'AMOXICILLIN 500MG CAPSULE', 1, 0, 0),
  ('MDRP-AML5', 'AMLODIPINE 5MG TABLET (MDRP)', 1, 1, 0),
  ('FIX-INS', 'INSULIN PEN (FIXED PRICE)', 1, 0, 350),
  ('GAUZE', 'STERILE GAUZE PAD', 0, 0, 0);
