-- The demo hospital's cashier (log-in 1001, password "cashier") and supervisor (log-in 2001,
-- password "supervisor", access code "2468"), their rights and the cashier's receipt terminal.
-- Passwords and access codes are stored scrambled, as the log-in checks compare them.
insert into password.tbPasswordMain (EmployeeID, Password, AccessCode, DepartmentID,
  Right_Code1, Right_Code2, Right_Code3, FirstName, MiddleName, LastName) values
  ('1001', '6B94B479B66587B7', '', '47', 'A', '', '', 'MARIA', 'SANTOS', 'DELA CRUZ'),
  ('2001', '6B84B8788AB97DA85E85A2', '6BC7BAA18E', '47', 'A', 'S', '', 'JOSE', 'RAMOS', 'REYES');

insert into password.tbPasswordMaster (EmployeeID, LastName, FirstName, MiddleName,
  DepartmentID, Position) values
  ('1001', 'DELA CRUZ', 'MARIA', 'SANTOS', '47', 'Cashier'),
  ('2001', 'REYES', 'JOSE', 'RAMOS', '47', 'Head Cashier');

insert into billing.tbFinancialUserSettings (UserID, FormType, ORCancellation, ClearanceSlip,
  Refund, BuildFile, ComputerizedOR, ManualOR, TemporaryOR, Reports, CreditMemo, DoctorRefund,
  UpdateReceipt, AdjustReceipt, SupervisorRights) values
  ('1001', '1', 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0),
  ('2001', '1', 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);

insert into billing.tbCashReceiptTerminal (TerminalID, ORFrom, ORTo, ORNumber, Suffix,
  ORNumberV, SuffixV, ORNumberQuen, suffixQuen, PRNumber, DiagnosticNumber, ManualORNumber,
  ManualSuffix, PrinORNumber, Batch, CashierName, ReceiptType, Shift) values
  ('1001', 0, 99999999, '1', 'A', '1', 'V', '1', 'J', '1', '0', '1', 'M', 'PO0000001', '1',
   'Maria S. Dela Cruz', 'A', '1');
