-- The demo hospital's card types: payments by VISA and by JCB are exempt from withholding tax.
update tbCoCard set WTaxExempt = 1 where CardID in ('01', '04');
