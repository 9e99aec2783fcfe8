#include "receipts/printing/ReceiptReprint.h"

#include "receipts/CommandValues.h"
#include "receipts/clsOfficialReceipt.h"
#include "receipts/printing/clsReceiptPrinting.h"

#include "session/Session.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/suite/clsCurrentUser.h"

namespace {

db::Connection UserConnection() {
    return session::Current().CurrentUser ? session::Current().CurrentUser->SQLConnection() : session::Current().Db;
}

QString EmployeeCode() {
    return session::Current().CurrentUser ? session::Current().CurrentUser->EmployeeCode() : QString();
}

QString EmployeeName() {
    return session::Current().CurrentUser ? session::Current().CurrentUser->EmployeeName() : QString();
}

// A column as text; a date in the workstation's short-date form (with the time when it is
// not midnight); null as "".
QString TextOf(const db::Recordset& rs, const QString& column) {
    const db::Field f = rs.Fields(column);
    if (f.IsNull()) return QString();
    if (f.Value().type() == db::Variant::Type::DateTime) return CommandValues::DateText(f.Date());
    return f.Text();
}

// A date column as text in the same form; a text that does not read as a date stays as it is.
QString DateOf(const db::Recordset& rs, const QString& column) {
    const db::Field f = rs.Fields(column);
    if (f.IsNull()) return QString();
    const QDateTime value = f.Date();
    return value.isValid() ? CommandValues::DateText(value) : f.Text();
}

}  // namespace

QString ReceiptReprint::Normalized(const QString& text) {
    if (text.startsWith(QLatin1String("OR")) || text.startsWith(QLatin1String("PR"))) return text;
    return QStringLiteral("OR") + text;
}

QString ReceiptReprint::CheckReceipt(const QString& number) {
    clsOfficialReceipt receipt;
    receipt.RetrieveReceipt(number);
    if (receipt.RefNum().isEmpty())
        return QStringLiteral("Receipt # ") + number + QStringLiteral(" is not found on file.");
    if (receipt.Status() == QLatin1String("C"))
        return QStringLiteral("Receipt # ") + number + QStringLiteral(" is already cancelled.");
    values_.Payor = receipt.PaymentFrom();
    values_.CheckNum = receipt.CheckNum();
    values_.Bank = receipt.Bank();
    checked_ = number;
    return QString();
}

void ReceiptReprint::LoadOrInfo(const QString& receipt) {
    db::Recordset rs = session::Current().Db.Execute(QStringLiteral("Billing..spCash_GetORInfo ") +
                                           db::Quote(receipt));
    if (rs.Eof()) return;
    values_.CashAmount = rs.Number(QStringLiteral("CashAmount"));
    values_.CheckAmount = rs.Number(QStringLiteral("CheckAmount"));
    values_.CardAmount = rs.Number(QStringLiteral("CardAmount"));
    values_.CheckNum = TextOf(rs, QStringLiteral("CheckNum"));
    values_.ApprovalNum = TextOf(rs, QStringLiteral("ApprovalNum"));
    values_.IDNum = TextOf(rs, QStringLiteral("IDNum"));
    values_.Bank = TextOf(rs, QStringLiteral("Bank"));
    values_.TransDate = DateOf(rs, QStringLiteral("TransDate"));
    values_.CardName = TextOf(rs, QStringLiteral("CardName"));
}

void ReceiptReprint::LoadPatientOtherInfo(const QString& idNum) {
    db::Recordset rs = session::Current().Db.Execute(QStringLiteral("Billing..spCash_GetOtherInfo ") +
                                           db::Quote(idNum));
    if (rs.Eof()) return;
    values_.RoomID = TextOf(rs, QStringLiteral("RoomID"));
    values_.Hospnum = TextOf(rs, QStringLiteral("Hospnum"));
    values_.Address = TextOf(rs, QStringLiteral("Address"));
    values_.Company = TextOf(rs, QStringLiteral("Company"));
    values_.DcrDate = DateOf(rs, QStringLiteral("DcrDate"));
}

void ReceiptReprint::ClearViewValues() {
    const QString payor = values_.Payor;
    const QString checkNum = values_.CheckNum;
    const QString bank = values_.Bank;
    values_ = Values();
    values_.Payor = payor;
    values_.CheckNum = checkNum;
    values_.Bank = bank;
    session::Current().ReceiptTIN.clear();
    session::Current().ReceiptPWDID.clear();
    session::Current().ReceiptBusiness.clear();
}

std::unique_ptr<clsReceiptPrinting> ReceiptReprint::PrepareView(const QString& receipt,
                                                                bool withLogo) {
    ClearViewValues();
    const QString trimmed = receipt.trimmed();

    auto job = std::make_unique<clsReceiptPrinting>();
    job->Connect(session::Current().Db);
    job->SetUserID(EmployeeCode());

    LoadOrInfo(receipt);
    LoadPatientOtherInfo(values_.IDNum);

    // Every View is logged, whether or not the receipt is then printed.
    UserConnection().Execute(QStringLiteral("Billing..spCash_SaveChargeSlipReprinting ") +
                             db::Quote(receipt) + QStringLiteral(", ") +
                             db::Quote(EmployeeCode()));

    {
        db::Recordset rs = session::Current().Db.Execute(QStringLiteral("Select Billing.dbo.fn_GetORHospital(") +
                                               db::Quote(receipt) + QStringLiteral(") as Amount"));
        values_.TotalAmount = rs.Eof() ? 0 : rs.Number(QStringLiteral("Amount"));
    }
    {
        db::Recordset rs;
        rs.Open(QStringLiteral("Select isnull(Particulars,PaymentFor) as Particulars,"
                               "isnull(Tin,'') as TIN, isnull(PWDID,'') as PWDID, "
                               "isnull(CashTendered,0) as CashTendered,"
                               "isnull(ChangeAmount,0) as ChangeAmount from Billing..tbCashORMaster "
                               "where RefNum = ") +
                    db::Quote(trimmed) + QStringLiteral(" "),
                session::Current().Db, db::CursorType::Static, db::LockType::ReadOnly);
        if (!rs.Eof()) {
            values_.Particulars = TextOf(rs, QStringLiteral("Particulars"));
            session::Current().ReceiptTIN = TextOf(rs, QStringLiteral("TIN"));
            session::Current().ReceiptPWDID = TextOf(rs, QStringLiteral("PWDID"));
            values_.CashTendered = rs.Number(QStringLiteral("CashTendered"));
            values_.ChangeAmount = rs.Number(QStringLiteral("ChangeAmount"));
        }
    }
    {
        db::Recordset rs = session::Current().Db.Execute(QStringLiteral("Select Billing.dbo.fn_CheckPHRevenue(") +
                                               db::Quote(receipt) + QStringLiteral(") as isPharmacy"));
        values_.isPharmacy = !rs.Eof() && rs.Bool(QStringLiteral("isPharmacy"));
    }
    {
        db::Recordset rs;
        rs.Open(QStringLiteral("Billing..sp_Cash_GetDiscountRevenue ") + db::Quote(trimmed),
                session::Current().Db, db::CursorType::Static, db::LockType::ReadOnly);
        if (!rs.Eof()) {
            values_.DiscountRevenueID = TextOf(rs, QStringLiteral("RevenueID"));
            values_.AssessmentNum = TextOf(rs, QStringLiteral("AssessmentNum"));
        }
    }

    const Values& v = values_;
    job->SetRoomID(v.RoomID);
    job->SetHospnum(v.Hospnum);
    job->SetAddress(v.Address);
    job->SetCompany(v.Company);
    job->SetDcrDate(v.DcrDate);
    job->SetReceiptNum(receipt);
    job->SetPayor(v.Payor);
    job->SetPayMode(QStringLiteral("CASH"));
    job->SetCashMode(v.CashAmount != 0 ? QStringLiteral("*") : QString());
    job->SetCheckMode(v.CheckAmount != 0 ? QStringLiteral("*") : QString());
    job->SetCreditCardMode(v.CardAmount != 0 ? QStringLiteral("*") : QString());
    job->SetCheckNo(v.CheckNum);
    job->SetBank(v.Bank);
    job->SetApprovalNumber(v.ApprovalNum);
    job->SetTransDate(v.TransDate);
    job->SetCheckDate(QString());
    job->SetTotalAmount(v.TotalAmount);
    job->SetCashAmount(v.CashAmount);
    job->SetCheckAmount(v.CheckAmount);
    job->SetCardAmount(v.CardAmount);
    job->SetCard(v.CardName);
    job->SetCashier(EmployeeName());
    job->SetUserID(EmployeeCode());
    job->SetAssessNum(v.AssessmentNum);
    job->SetParticulars(v.Particulars);
    job->SetPaymentOf(v.Particulars);
    job->SetDirectPrint(false);
    job->SetPrinterName(session::Current().PrinterModel);
    job->SetisPharma(v.isPharmacy);
    job->SetDiscountCode(v.DiscountRevenueID);
    job->SetCashTendered(v.CashTendered);
    job->SetChangeAmount(v.ChangeAmount);
    job->SetReprint(withLogo);
    job->SetPaymentType(v.isPharmacy ? QStringLiteral("V") : QStringLiteral("NV"));
    return job;
}

void ReceiptReprint::View(const QString& receipt, bool withLogo) {
    std::unique_ptr<clsReceiptPrinting> job = PrepareView(receipt, withLogo);
    job->PrintReceipt();
}
