-- A fee line uploaded under a DV batch number is paid as a released or bank-copied voucher is:
-- the view of the fees paid or on their way takes the upload's rows too.
DROP VIEW IF EXISTS vwDoctorFeePaid;
CREATE VIEW vwDoctorFeePaid AS
  SELECT v.FeeID, v.VoucherNum, v.ReleaseDate, v.BankDate, rv.BatchNo, NULL AS UploadBatch
  FROM tbBillRefundVoucher v LEFT JOIN tbRefundVoucher rv ON rv.VoucherNum = v.VoucherNum
  WHERE rv.VoucherNum IS NOT NULL OR (v.RecallDate IS NULL AND (v.ReleaseDate IS NOT NULL OR v.BankDate IS NOT NULL))
  UNION ALL
  SELECT u.FeeID, NULL, NULL, NULL, NULL, u.Batch FROM tbDoctorsReportUB u;
