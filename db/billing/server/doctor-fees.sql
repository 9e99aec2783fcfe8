-- The doctors' fee rule as a hospital's server keeps it (Billing database). The embedded
-- engine's views of the same names are in db/billing/tables.sql; both give the same rows.

-- The paid line of each doctor's fee row: the n-th fee row of a doctor and an amount on a
-- receipt is the n-th such line of it.
CREATE VIEW dbo.vwDoctorFeeLine AS
  SELECT f.FeeID,
         (SELECT l.LineID FROM dbo.tbCashChargeSlips l
          WHERE l.RefNum = f.RefNum AND l.ItemID = f.DoctorID AND abs(isnull(l.NetAmount, 0) - isnull(f.Amount, 0)) < 0.005
            AND (SELECT count(*) FROM dbo.tbCashChargeSlips k
                 WHERE k.RefNum = l.RefNum AND k.ItemID = l.ItemID
                   AND abs(isnull(k.NetAmount, 0) - isnull(l.NetAmount, 0)) < 0.005 AND k.LineID < l.LineID)
              = (SELECT count(*) FROM dbo.tbCashDoctorFee e
                 WHERE e.RefNum = f.RefNum AND e.DoctorID = f.DoctorID
                   AND abs(isnull(e.Amount, 0) - isnull(f.Amount, 0)) < 0.005 AND e.FeeID < f.FeeID)) AS LineID
  FROM dbo.tbCashDoctorFee f;
GO

-- A fee owed to its doctor: a fee row of a receipt that is not cancelled, whose line was not
-- taken back; a temporary receipt applied to an OR leaves its fee to the OR's own fee row; a
-- temporary receipt posted by TR Posting keeps its fee while the OR's copy of the line is kept.
CREATE VIEW dbo.vwDoctorFeeOwed AS
  SELECT f.FeeID, f.RefNum, f.TransDate, f.DoctorID, f.Amount, f.TaxRate, f.WithheldTax, f.UserID, f.IDNum, fl.LineID
  FROM dbo.tbCashDoctorFee f
  LEFT JOIN dbo.tbCashORMaster m ON m.RefNum = f.RefNum
  JOIN dbo.vwDoctorFeeLine fl ON fl.FeeID = f.FeeID
  WHERE upper(isnull(m.Status, '')) <> 'C' AND f.TakenBackBy IS NULL
    AND NOT EXISTS (SELECT 1 FROM dbo.tbCashCancelledPR a WHERE a.PRNumber = f.RefNum)
    AND NOT EXISTS (SELECT 1 FROM dbo.tbCashChargeSlips l WHERE l.LineID = fl.LineID
                    AND round(isnull(l.NetAmount, 0) + isnull((SELECT sum(r.Amount) FROM dbo.tbCashReversal r
                        WHERE r.LineID = l.LineID AND upper(isnull(r.DocType, '')) <> 'POSTED'), 0), 2) = 0)
    AND NOT EXISTS (SELECT 1 FROM dbo.tbCashReversal p WHERE p.LineID = fl.LineID AND upper(isnull(p.DocType, '')) = 'POSTED'
                    AND NOT EXISTS (SELECT 1 FROM dbo.tbCashChargeSlips c
                                    JOIN dbo.vwCashLineBalance b ON b.LineID = c.LineID
                                    JOIN dbo.tbCashORMaster o ON o.RefNum = c.RefNum
                                    WHERE c.RefNum = p.DocNumber AND c.ItemID = f.DoctorID
                                      AND abs(isnull(c.NetAmount, 0) + isnull(p.Amount, 0)) < 0.005
                                      AND b.RemainingAmount <> 0 AND upper(isnull(o.Status, '')) <> 'C'));
GO

-- The fee rows owed to nobody: a voucher of one pays nobody and leaves the lists.
CREATE VIEW dbo.vwDoctorFeeVoid AS
  SELECT f.FeeID FROM dbo.tbCashDoctorFee f WHERE NOT EXISTS (SELECT 1 FROM dbo.vwDoctorFeeOwed o WHERE o.FeeID = f.FeeID);
GO

-- A fee paid or on its way to be: a voucher released or paid by a bank copy (not recalled), a
-- voucher posted in a DV batch, or the fee line uploaded under a DV batch number.
CREATE VIEW dbo.vwDoctorFeePaid AS
  SELECT v.FeeID, v.VoucherNum, v.ReleaseDate, v.BankDate, rv.BatchNo, CAST(NULL AS varchar(20)) AS UploadBatch
  FROM dbo.tbBillRefundVoucher v LEFT JOIN dbo.tbRefundVoucher rv ON rv.VoucherNum = v.VoucherNum
  WHERE rv.VoucherNum IS NOT NULL OR (v.RecallDate IS NULL AND (v.ReleaseDate IS NOT NULL OR v.BankDate IS NOT NULL))
  UNION ALL
  SELECT u.FeeID, NULL, NULL, NULL, NULL, u.Batch FROM dbo.tbDoctorsReportUB u;
GO
