#pragma once

// A doctor's refund voucher (not recalled), found by its number (sp_Search_Voucher), with the
// refund it pays: the bank upload window's refund-voucher tab reads it.

#include <QString>

class clsRefundVoucher {
public:
    bool Found = false;  // set by Search only
    bool Active = false;
    double VatRate = 0;   // percent
    double WTaxRate = 0;  // percent
    double WTaxAmount = 0;
    QString AccountNum;
    double RefundAmount = 0;
    QString IDNum;
    QString Doctor;
    QString VoucherNum;
    QString DoctorID;
    QString DateIssue;

    void Search(const QString& criteria);
    // As clsOR::Validate; a voucher without a refund amount is refused with a message.
    bool Validate(const QString& criteria);
};
