#pragma once

// The record of one issued receipt, loaded by its number from the receipt master
// BILLING..tbCashORMaster. Every receipt-number check of the system finds out through it
// whether a number is on file and who issued it. Each user creates its own object, calls
// RetrieveReceipt and reads ReceiptFound and the fields it needs. The record is only read.

#include "platform/db/Connection.h"

#include "platform/runtime/Currency.h"

#include <QString>

#include <any>
#include <optional>

class clsOfficialReceipt {
public:
    // Reads on the shared connection (session::Current().Db) as it stands at each retrieval.
    clsOfficialReceipt() = default;
    // Reads on the given connection.
    explicit clsOfficialReceipt(db::Connection connection) : connection_(std::move(connection)) {}

    // Loads the receipt with that number (used as given: callers trim it or build it from
    // the series). Not on file: every field empty, every amount 0, ReceiptFound false. A
    // number with an apostrophe is simply not found. Database errors reach the caller.
    void RetrieveReceipt(const QString& number);

    void SetRemitDate(const QString& v) { RemitDate_ = v; }
    const QString& RemitDate() const { return RemitDate_; }
    void SetReceiptFound(bool v) { ReceiptFound_ = v; }
    bool ReceiptFound() const { return ReceiptFound_; }
    // A free slot for its user: a plain value or an object reference (a shared pointer).
    // RetrieveReceipt neither fills nor clears it.
    void SetReceiptSummary(std::any v) { ReceiptSummary_ = std::move(v); }
    const std::any& ReceiptSummary() const { return ReceiptSummary_; }

    void SetBatch(const QString& v) { Batch_ = v; }
    const QString& Batch() const { return Batch_; }
    void SetPrincipalOR(const QString& v) { PrincipalOR_ = v; }
    const QString& PrincipalOR() const { return PrincipalOR_; }
    void SetShift(const QString& v) { Shift_ = v; }
    const QString& Shift() const { return Shift_; }
    void SetCancelDate(const QString& v) { CancelDate_ = v; }
    const QString& CancelDate() const { return CancelDate_; }
    void SetStatus(const QString& v) { Status_ = v; }
    const QString& Status() const { return Status_; }  // "C" = cancelled
    void SetPaymentFor(const QString& v) { PaymentFor_ = v; }
    const QString& PaymentFor() const { return PaymentFor_; }
    void SetPaymentCode(const QString& v) { PaymentCode_ = v; }
    const QString& PaymentCode() const { return PaymentCode_; }  // column PrintType
    void SetPaymentType(const QString& v) { PaymentType_ = v; }
    const QString& PaymentType() const { return PaymentType_; }
    void SetPaymentFrom(const QString& v) { PaymentFrom_ = v; }
    const QString& PaymentFrom() const { return PaymentFrom_; }
    void SetHospnum(const QString& v) { Hospnum_ = v; }
    const QString& Hospnum() const { return Hospnum_; }
    void SetIDNum(const QString& v) { IDNum_ = v; }
    const QString& IDNum() const { return IDNum_; }
    void SetUserID(const QString& v) { UserID_ = v; }
    const QString& UserID() const { return UserID_; }
    void SetPMOAmount(rt::Currency v) { PMOAmount_ = v; }
    rt::Currency PMOAmount() const { return PMOAmount_; }
    void SetPMO(const QString& v) { PMO_ = v; }
    const QString& PMO() const { return PMO_; }
    void SetCheckAmount(rt::Currency v) { CheckAmount_ = v; }
    rt::Currency CheckAmount() const { return CheckAmount_; }
    void SetBank(const QString& v) { Bank_ = v; }
    const QString& Bank() const { return Bank_; }
    void SetCheckNum(const QString& v) { CheckNum_ = v; }
    const QString& CheckNum() const { return CheckNum_; }
    void SetCashAmount(rt::Currency v) { CashAmount_ = v; }
    rt::Currency CashAmount() const { return CashAmount_; }
    void SetAmount(rt::Currency v) { Amount_ = v; }
    rt::Currency Amount() const { return Amount_; }
    void SetCutOffDate(const QString& v) { CutOffDate_ = v; }
    const QString& CutOffDate() const { return CutOffDate_; }
    void SetTransDate(const QString& v) { TransDate_ = v; }
    const QString& TransDate() const { return TransDate_; }
    void SetRefNum(const QString& v) { RefNum_ = v; }
    const QString& RefNum() const { return RefNum_; }
    void SetCardAmount(rt::Currency v) { CardAmount_ = v; }
    rt::Currency CardAmount() const { return CardAmount_; }

private:
    void Clear();

    std::optional<db::Connection> connection_;

    QString RemitDate_;
    bool ReceiptFound_ = false;
    std::any ReceiptSummary_;
    QString Batch_;
    QString PrincipalOR_;
    QString Shift_;
    QString CancelDate_;
    QString Status_;
    QString PaymentFor_;
    QString PaymentCode_;
    QString PaymentType_;
    QString PaymentFrom_;
    QString Hospnum_;
    QString IDNum_;
    QString UserID_;
    rt::Currency PMOAmount_;
    QString PMO_;
    rt::Currency CheckAmount_;
    QString Bank_;
    QString CheckNum_;
    rt::Currency CashAmount_;
    rt::Currency Amount_;
    QString CutOffDate_;
    QString TransDate_;
    QString RefNum_;
    rt::Currency CardAmount_;
};
