-- The demo hospital's packages: the executive check-up the demo assessment AS0000051 bills,
-- a pre-employment check-up and a normal-delivery admission package.
insert or ignore into tbCoAdmPackage (PackageID, Package) values
  ('PKG-EXEC', 'EXECUTIVE CHECK-UP PACKAGE'),
  ('PKG-PREEMP', 'PRE-EMPLOYMENT CHECK-UP PACKAGE'),
  ('PKG-NSD', 'NORMAL DELIVERY PACKAGE');
