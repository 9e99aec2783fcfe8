#include "receipts/printing/ReceiptReprint.h"
#include "platform/runtime/ReceiptNumber.h"

#include "receipts/commands/CommandValues.h"
#include "receipts/clsOfficialReceipt.h"
#include "receipts/printing/TemporaryReceiptPaper.h"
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

QString ReceiptReprint::Normalized(const QString& typed) {
    const QString text = rt::CompactReceiptText(typed).toUpper();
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
    values_.Header.Payor = receipt.PaymentFrom();
    values_.Header.CheckNo = receipt.CheckNum();
    values_.Header.Bank = receipt.Bank();
    checked_ = number;
    return QString();
}

void ReceiptReprint::LoadOrInfo(const QString& receipt) {
    db::Recordset rs = session::Current().Db.Execute(QStringLiteral("Billing..spCash_GetORInfo ") +
                                           db::Quote(receipt));
    if (rs.Eof()) return;
    values_.Header.CashAmount = rt::CCur(rs.Number(QStringLiteral("CashAmount")));
    values_.Header.CheckAmount = rt::CCur(rs.Number(QStringLiteral("CheckAmount")));
    values_.Header.CardAmount = rt::CCur(rs.Number(QStringLiteral("CardAmount")));
    values_.Header.CheckNo = TextOf(rs, QStringLiteral("CheckNum"));
    values_.Header.ApprovalNumber = TextOf(rs, QStringLiteral("ApprovalNum"));
    values_.IDNum = TextOf(rs, QStringLiteral("IDNum"));
    values_.Header.Bank = TextOf(rs, QStringLiteral("Bank"));
    values_.Header.TransDate = DateOf(rs, QStringLiteral("TransDate"));
    values_.Header.Card = TextOf(rs, QStringLiteral("CardName"));
}

void ReceiptReprint::LoadPatientOtherInfo(const QString& idNum) {
    db::Recordset rs = session::Current().Db.Execute(QStringLiteral("Billing..spCash_GetOtherInfo ") +
                                           db::Quote(idNum));
    if (rs.Eof()) return;
    values_.Header.RoomID = TextOf(rs, QStringLiteral("RoomID"));
    values_.Header.Hospnum = TextOf(rs, QStringLiteral("Hospnum"));
    values_.Header.Address = TextOf(rs, QStringLiteral("Address"));
    values_.Header.Company = TextOf(rs, QStringLiteral("Company"));
    values_.Header.DcrDate = DateOf(rs, QStringLiteral("DcrDate"));
}

void ReceiptReprint::ClearViewValues() {
    const QString payor = values_.Header.Payor;
    const QString checkNum = values_.Header.CheckNo;
    const QString bank = values_.Header.Bank;
    values_ = Values();
    values_.Header.Payor = payor;
    values_.Header.CheckNo = checkNum;
    values_.Header.Bank = bank;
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
        values_.Header.TotalAmount = rt::CCur(rs.Eof() ? 0 : rs.Number(QStringLiteral("Amount")));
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
            values_.Header.Particulars = TextOf(rs, QStringLiteral("Particulars"));
            values_.Header.TIN = TextOf(rs, QStringLiteral("TIN"));
            values_.Header.PWDID = TextOf(rs, QStringLiteral("PWDID"));
            values_.Header.CashTendered = rt::CCur(rs.Number(QStringLiteral("CashTendered")));
            values_.Header.ChangeAmount = rt::CCur(rs.Number(QStringLiteral("ChangeAmount")));
        }
    }
    {
        db::Recordset rs = session::Current().Db.Execute(QStringLiteral("Select Billing.dbo.fn_CheckPHRevenue(") +
                                               db::Quote(receipt) + QStringLiteral(") as isPharmacy"));
        values_.Header.isPharma = !rs.Eof() && rs.Bool(QStringLiteral("isPharmacy"));
    }
    {
        db::Recordset rs;
        rs.Open(QStringLiteral("Billing..sp_Cash_GetDiscountRevenue ") + db::Quote(trimmed),
                session::Current().Db, db::CursorType::Static, db::LockType::ReadOnly);
        if (!rs.Eof()) {
            values_.Header.DiscountCode = TextOf(rs, QStringLiteral("RevenueID"));
            values_.Header.AssessNum = TextOf(rs, QStringLiteral("AssessmentNum"));
        }
    }

    ReceiptHeader h = values_.Header;
    h.ReceiptNum = receipt;
    h.PayMode = QStringLiteral("CASH");
    h.CashMode = h.CashAmount != rt::Currency() ? QStringLiteral("*") : QString();
    h.CheckMode = h.CheckAmount != rt::Currency() ? QStringLiteral("*") : QString();
    h.CreditCardMode = h.CardAmount != rt::Currency() ? QStringLiteral("*") : QString();
    h.CheckDate.clear();
    h.Cashier = EmployeeName();
    h.UserID = EmployeeCode();
    h.PaymentOf = h.Particulars;
    h.DirectPrint = false;
    h.PrinterName = session::Current().PrinterModel;
    h.Reprint = withLogo;
    h.PaymentType = h.isPharma ? QStringLiteral("V") : QStringLiteral("NV");
    // A temporary receipt is no official receipt: it reprints on its own document, saying of its
    // patient, of what it pays and of its date what its paper said when it was saved.
    if (trimmed.startsWith(QLatin1String("PR"))) {
        h.ORType = QStringLiteral("TR");
        SetTemporaryReceiptPaper(h, ReadTemporaryReceiptPaper(session::Current().Db, trimmed));
    }
    job->SetHeader(h);
    return job;
}

void ReceiptReprint::View(const QString& receipt, bool withLogo) {
    // No receipt, nothing shown and no reprint logged.
    if (receipt.trimmed().isEmpty()) return;
    std::unique_ptr<clsReceiptPrinting> job = PrepareView(receipt, withLogo);
    job->PrintReceipt();
}
