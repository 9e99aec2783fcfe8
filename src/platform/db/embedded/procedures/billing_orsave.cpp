// Procedures of the official-receipt save: the receipt's lines, the paid mark of an
// assessment, the separate series counter, the temporary receipts an OR cancels, the card
// payment and the loyalty card movements.
//   BILLING..spCash_SaveChargeSlips4           one receipt line (and a professional fee's row)
//   billing..spCash_MarkAssessment             an assessment item paid by a receipt
//   Billing..Cash_UpdateORNumberQuen           the cashier's separate-series counter
//   Billing..spCash_CancelPR                   a temporary receipt applied to an OR
//   BILLING..spCash_SaveCardMaster             the card payment of a receipt
//   BILLING..spCash_Init_CardTransaction_Deduct  clears a receipt's pending redemptions
//   BILLING..spCash_Insert_CardTransaction_Deduct  loyalty points redeemed
//   BILLING..spDoctors_LoyaltyRedeem           doctors' loyalty points redeemed
//   BILLING..spCash_Insert_CardTransaction     loyalty points earned
// Every value is checked for its kind before anything is stored. They run inside the save's
// transaction: a failure here stops the save and nothing of the receipt stays.

#include "platform/db/Variant.h"
#include "platform/db/embedded/CardPayments.h"
#include "platform/db/embedded/DoctorFees.h"
#include "platform/db/embedded/Procedure.h"
#include "platform/db/embedded/ProcedureArgs.h"

#include <QRegularExpression>

#include <cmath>

namespace db::embedded {
namespace {

using namespace args;

constexpr long kSaveRefused = 50000;

// A professional-fee line (transaction code "FP", the doctor's ID as its item) is a fee the
// doctor is paid through the hospital: the fee row the doctors' reports read, with the tax
// withheld from it. Its date is the receipt's collection date, taken from the receipt's header
// when that is on file (the save writes it after the lines, and then dates the receipt's fee
// rows).
//
// The row is the fee's as the receipt posted it just before its line: its patient is the
// line's, else the patient of the line's posting rows (a company's admission, an in-patient's
// bill); its withholding is the one the cashier confirmed, a company's withheld amount or the
// rate of a patient's doctor line ("MD..."), and else the doctor's own rate.
void SaveDoctorFee(ProcedureContext& ctx) {
    if (ctx.Text(2).trimmed().compare(QLatin1String("FP"), Qt::CaseInsensitive) != 0) return;
    const Variant refNum = Text(ctx, 0);
    const Variant doctor = Variant(ctx.Text(3).trimmed());
    const double fee = Number(ctx, 8).toNumber();
    const auto somebody = [](const QString& id) {
        return !id.isEmpty() && id.compare(QLatin1String("CASH"), Qt::CaseInsensitive) != 0;
    };
    QString patient = ctx.Text(17).trimmed();
    const Rows posted = ctx.Query(QStringLiteral("select ifnull(IDNum, '') as IDNum, ifnull(WTaxFlag, '') as WTaxFlag, "
                                                 "ifnull(WTaxPercent, '') as WTaxPercent from billing.tbCashPaymentDiscount "
                                                 "where RefNum = ? and ItemID = ? and Code = 'FP' "
                                                 "order by PaymentDiscountID desc limit 1"),
                                  {refNum, doctor});
    if (!somebody(patient) && !posted.empty()) patient = posted.at(0, QStringLiteral("IDNum")).toText().trimmed();
    const Rows companyWithheld = ctx.Query(QStringLiteral("select ifnull(Amount, 0) as Amount from billing.tbCashPaymentDiscount "
                                                          "where RefNum = ? and ItemID = ? and EntryType = 'WT' "
                                                          "order by PaymentDiscountID desc limit 1"),
                                           {refNum, doctor});
    double percent = 0;
    double withheld = 0;
    bool confirmed = false;
    if (!companyWithheld.empty() && companyWithheld.at(0, QStringLiteral("Amount")).toNumber() > 0 && fee > 0) {
        withheld = std::round(companyWithheld.at(0, QStringLiteral("Amount")).toNumber() * 100.0) / 100.0;
        percent = std::round(withheld / fee * 10000.0) / 100.0;
        confirmed = true;
    } else if (!posted.empty() && ctx.Text(1).trimmed().startsWith(QLatin1String("MD"), Qt::CaseInsensitive) &&
               posted.at(0, QStringLiteral("WTaxFlag")).toText().trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const double typed = posted.at(0, QStringLiteral("WTaxPercent")).toText().trimmed().toDouble(&ok);
        if (ok && typed > 0 && typed <= 100) {
            percent = typed;
            withheld = std::round(fee * percent) / 100.0;  // to the cent
            confirmed = true;
        }
    }
    if (!confirmed) {
        const Rows rate = ctx.Query(QStringLiteral("select ifnull(WithHoldingTax, 0) as Rate from build_file.tbCoDoctor "
                                                   "where DoctorID = ?"),
                                    {doctor});
        percent = rate.empty() ? 0 : rate.at(0, QStringLiteral("Rate")).toNumber();
        withheld = std::round(fee * percent) / 100.0;  // to the cent
    }
    ctx.Exec(QStringLiteral("insert into billing.tbCashDoctorFee (RefNum, TransDate, DoctorID, Amount, TaxRate, "
                            "WithheldTax, UserID, IDNum) values (?, (select CutOffDate from billing.tbCashORMaster "
                            "where RefNum = ?), ?, ?, ?, ?, ?, ?)"),
             {refNum, refNum, doctor, Variant(fee), Variant(percent), Variant(withheld), Text(ctx, 11),
              somebody(patient) ? Variant(patient) : Variant()});
}

// BILLING..spCash_SaveChargeSlips4: 22 values.
void SaveChargeSlips(ProcedureContext& ctx) {
    ExpectArgs(ctx, 22);
    if (ctx.Text(0).trimmed().isEmpty())
        ctx.Fail(kMissingParameter, QStringLiteral("The receipt number of the receipt line is missing."));
    Insert(ctx, QStringLiteral("billing.tbCashChargeSlips"),
           {"RefNum", "Reference", "TransCode", "ItemID", "Amount", "DiscountCode", "DiscountPercent",
            "DiscountAmount", "NetAmount", "AccountCode", "PrincipalOR", "UserID", "Description",
            "DiscountClass", "DrCr", "GroupCode", "FromCharge", "IDNum", "SourceID", "CardDiscount",
            "CardBaseAmount", "CardDiscountPercent", "TransDate"},
           {Text(ctx, 0),   Text(ctx, 1),   Text(ctx, 2),   Text(ctx, 3),   Number(ctx, 4),
            Text(ctx, 5),   Number(ctx, 6), Number(ctx, 7), Number(ctx, 8), Text(ctx, 9),
            Text(ctx, 10),  Text(ctx, 11),  Text(ctx, 12),  Text(ctx, 13),  Text(ctx, 14),
            Text(ctx, 15),  Text(ctx, 16),  Text(ctx, 17),  Text(ctx, 18),  Number(ctx, 19),
            Number(ctx, 20), Number(ctx, 21), ReceiptMoment(ctx, Text(ctx, 0))});
    SaveDoctorFee(ctx);
}

// billing..spCash_MarkAssessment 'assessment ID','receipt number': the assessment item is
// paid by the receipt. Marking it again for the same receipt changes nothing; an item paid by
// another receipt, cancelled, or not on file refuses the call.
void MarkAssessment(ProcedureContext& ctx) {
    ExpectArgs(ctx, 2);
    const QString assessID = ctx.Text(0).trimmed();
    const QString refNum = ctx.Text(1).trimmed();
    const Rows item = ctx.Query(
        QStringLiteral("select RecordStatus, ORNumber from billing.tbCashAssessment where AssessID = ?"),
        {Variant(assessID)});
    if (item.empty()) ctx.Fail(kSaveRefused, QStringLiteral("Assessment item %1 is not on file.").arg(assessID));
    const QString status = item.at(0, QStringLiteral("RecordStatus")).toText().trimmed().toUpper();
    const QString paidBy = item.at(0, QStringLiteral("ORNumber")).toText().trimmed();
    if (status == QLatin1String("C"))
        ctx.Fail(kSaveRefused, QStringLiteral("Assessment item %1 was cancelled.").arg(assessID));
    if (status == QLatin1String("P")) {
        if (paidBy.compare(refNum, Qt::CaseInsensitive) == 0) return;
        ctx.Fail(kSaveRefused, QStringLiteral("Assessment item %1 is already paid by %2.").arg(assessID, paidBy));
    }
    ctx.Exec(QStringLiteral("update billing.tbCashAssessment set RecordStatus = 'P', ORNumber = ?, "
                            "PaidDate = ? where AssessID = ?"),
             {Variant(refNum), Variant(ctx.Now()), Variant(assessID)});
}

// Billing..Cash_UpdateORNumberQuen 'employee', 'next number', 'suffix'.
void UpdateORNumberQuen(ProcedureContext& ctx) {
    ExpectArgs(ctx, 3);
    const QString terminal = ctx.Text(0).trimmed();
    if (terminal.isEmpty()) ctx.Fail(kMissingParameter, QStringLiteral("No employee code given."));
    ctx.Exec(QStringLiteral("insert into billing.tbCashReceiptTerminal (TerminalID, ORNumberQuen, suffixQuen, "
                            "UpdatedAt, UpdatedFrom) values (?, ?, ?, ?, ?) on conflict (TerminalID) do update "
                            "set ORNumberQuen = excluded.ORNumberQuen, suffixQuen = excluded.suffixQuen, "
                            "UpdatedAt = excluded.UpdatedAt, UpdatedFrom = excluded.UpdatedFrom"),
             {Variant(terminal), Variant(ctx.Text(1).trimmed()), Variant(ctx.Text(2).trimmed()),
              Variant(ctx.Now()), Variant(ctx.HostName())});
}

// The money of a temporary receipt applied to an official receipt stays in the tender it was
// paid in: the OR's cash, check and card each take the PR's, with the PR's check and card
// particulars, and the PR's card-master row becomes the OR's (CarryCardPayment). The cash the
// cashier took on the OR itself covers only what the OR takes beyond its PRs: the cash tendered
// and the change stay the OR's own, what the drawer took with it (the PR's cash was tendered on
// the PR). A receipt holds one check and one card payment: a PR's check or card is refused
// where the OR already holds another.
void CarryTender(ProcedureContext& ctx, const QString& pr, const QString& orNumber) {
    const QString tender = QStringLiteral(
        "select ifnull(CashAmount, 0) as Cash, ifnull(CheckAmount, 0) as CheckAmount, ifnull(CardAmount, 0) as Card, "
        "ifnull(CheckNum, '') as CheckNum, ifnull(Bank, '') as Bank from billing.tbCashORMaster where RefNum = ?");
    const Rows paid = ctx.Query(tender, {Variant(pr)});
    const Rows taking = ctx.Query(tender, {Variant(orNumber)});
    if (paid.empty() || taking.empty()) return;
    const double cash = paid.at(0, QStringLiteral("Cash")).toNumber();
    const double check = paid.at(0, QStringLiteral("CheckAmount")).toNumber();
    const double card = paid.at(0, QStringLiteral("Card")).toNumber();
    if (std::abs(card) >= 0.005 && std::abs(taking.at(0, QStringLiteral("Card")).toNumber()) >= 0.005)
        ctx.Fail(kSaveRefused, QStringLiteral("Temporary receipt %1 was paid by card and %2 already holds a card payment: "
                                              "a receipt holds one. Apply %1 to a receipt of its own.")
                                   .arg(pr, orNumber));
    const auto sameCheck = [&] {
        for (const char* c : {"CheckNum", "Bank"})
            if (paid.at(0, QLatin1String(c)).toText().trimmed().compare(taking.at(0, QLatin1String(c)).toText().trimmed(),
                                                                         Qt::CaseInsensitive) != 0)
                return false;
        return true;
    };
    if (std::abs(check) >= 0.005 && std::abs(taking.at(0, QStringLiteral("CheckAmount")).toNumber()) >= 0.005 &&
        !sameCheck())
        ctx.Fail(kSaveRefused, QStringLiteral("Temporary receipt %1 was paid by check and %2 already holds another check: "
                                              "a receipt holds one. Apply %1 to a receipt of its own.")
                                   .arg(pr, orNumber));
    ctx.Exec(QStringLiteral("update billing.tbCashORMaster set CashAmount = round(ifnull(CashAmount, 0) + ?, 2), "
                            "CheckAmount = round(ifnull(CheckAmount, 0) + ?, 2), CardAmount = round(ifnull(CardAmount, 0) + ?, 2) "
                            "where RefNum = ?"),
             {Variant(cash), Variant(check), Variant(card), Variant(orNumber)});
    if (std::abs(check) >= 0.005)
        ctx.Exec(QStringLiteral("update billing.tbCashORMaster set (CheckNum, Bank, CheckDate, BankCode) = "
                                "(select CheckNum, Bank, CheckDate, BankCode from billing.tbCashORMaster where RefNum = ?) "
                                "where RefNum = ?"),
                 {Variant(pr), Variant(orNumber)});
    if (std::abs(card) >= 0.005)
        ctx.Exec(QStringLiteral("update billing.tbCashORMaster set (Card, ApprovalNum, CardDate) = "
                                "(select Card, ApprovalNum, CardDate from billing.tbCashORMaster where RefNum = ?) "
                                "where RefNum = ?"),
                 {Variant(pr), Variant(orNumber)});
    CarryCardPayment(ctx, pr, orNumber);
}

// Billing..spCash_CancelPR 'PR number', 'employee', 'OR number': the temporary receipt is
// applied to the official receipt: posted to it ("P", as TR Posting posts one), so that the OR
// counts its money, in the tender the PR was paid in (CarryTender), and the reports of that day
// leave the PR out; once, never twice. The PR must be an open one. A PR of an earlier collection
// day stays counted on its own day (vwCashDayReceipt), and the OR's day counts only what the OR
// took beyond it.
// Cancelling the OR opens the PR again (spCash_CancelORHeader).
void CancelPR(ProcedureContext& ctx) {
    ExpectArgs(ctx, 3);
    const QString pr = ctx.Text(0).trimmed();
    const QString orNumber = ctx.Text(2).trimmed();
    if (!ctx.Query(QStringLiteral("select 1 from billing.tbCashCancelledPR where PRNumber = ?"), {Variant(pr)}).empty())
        ctx.Fail(kSaveRefused, QStringLiteral("Temporary receipt %1 was already applied to another receipt.").arg(pr));
    const Rows receipt = ctx.Query(QStringLiteral("select upper(ifnull(Status, '')) as Status "
                                                  "from billing.tbCashORMaster where RefNum = ?"),
                                   {Variant(pr)});
    if (receipt.empty()) ctx.Fail(kSaveRefused, QStringLiteral("Temporary receipt %1 is not on file.").arg(pr));
    const QString status = receipt.at(0, QStringLiteral("Status")).toText();
    if (status == QLatin1String("C")) ctx.Fail(kSaveRefused, QStringLiteral("%1 is already cancelled.").arg(pr));
    if (status == QLatin1String("P")) ctx.Fail(kSaveRefused, QStringLiteral("%1 is already posted.").arg(pr));
    // The OR writes the fee rows of its own lines: a fee of the PR already paid to the doctor
    // would be owed a second time.
    RefuseGivingBackAPaidFee(ctx, pr, 0, QStringLiteral("applied"));
    Insert(ctx, QStringLiteral("billing.tbCashCancelledPR"), {"PRNumber", "RefNum", "UserID", "CancelDate"},
           {Variant(pr), Variant(orNumber), Text(ctx, 1), ReceiptMoment(ctx, Variant(orNumber))});
    ctx.Exec(QStringLiteral("update billing.tbCashORMaster set Status = 'P' where RefNum = ?"), {Variant(pr)});
    CarryTender(ctx, pr, orNumber);
}

// BILLING..spCash_SaveCardMaster: 11 values; one card payment per receipt.
void SaveCardMaster(ProcedureContext& ctx) {
    ExpectArgs(ctx, 11);
    Insert(ctx, QStringLiteral("billing.tbCashCardMaster"),
           {"RefNum", "Card", "CardDate", "Amount", "UserID", "IDNum", "Remarks", "PaymentFrom",
            "Particulars", "CollectorID", "TransDate"},
           {Text(ctx, 0), Text(ctx, 1), Date(ctx, 2), Number(ctx, 3), Text(ctx, 4), Text(ctx, 5),
            Text(ctx, 6), Text(ctx, 7), Text(ctx, 8), Text(ctx, 9), Variant(ctx.Now())});
}

// The loyalty ledger: a patient card's points are its rows of billing.CardTransaction, a
// doctor's those of billing.DoctorsLoyaltyTrans, the rows the balance look-ups sum. Each row
// keeps the receipt (RefNum) and its kind: "E" earned, "R" redeemed from a patient card, "D"
// redeemed from a doctor's points, "X" the reversal of a cancelled receipt's row.
// The ledger refuses, inside the caller's transaction, what would make it wrong: a card or
// doctor not on file, a redemption above the balance as it stands at that moment (the rows
// of other desks' receipts committed before included), an earning below zero, and a second
// earning of one receipt or one admission.

// 'receipt': the receipt's redemptions are cleared before its lines post them again; what
// it earned stays.
void InitCardTransactionDeduct(ProcedureContext& ctx) {
    ExpectArgs(ctx, 1);
    ctx.Exec(QStringLiteral("delete from billing.CardTransaction where RefNum = ? and Kind = 'R'"), {Text(ctx, 0)});
    ctx.Exec(QStringLiteral("delete from billing.DoctorsLoyaltyTrans where RefNum = ? and Kind = 'D'"), {Text(ctx, 0)});
}

void PatientPoints(ProcedureContext& ctx, const char* kind, const Variant& refNum, const Variant& card,
                   const Variant& hospnum, const Variant& idNum, const Variant& points, const Variant& user) {
    Insert(ctx, QStringLiteral("billing.CardTransaction"),
           {"CardNumber", "RefNum", "TransDate", "Points", "UserID", "Kind", "Hospnum", "IDNum"},
           {card, refNum, ReceiptMoment(ctx, refNum), points, user, Variant(QString::fromLatin1(kind)), hospnum, idNum});
}

// Points to the centavo, as the ledger compares them.
qint64 PointCents(double points) { return std::llround(points * 100.0); }

QString PointsText(qint64 cents) { return QString::number(double(cents) / 100.0, 'f', 2); }

// The patient card named by the call (its number is the holder's hospital number); refused
// when it is not on file.
QString PatientCardOnFile(ProcedureContext& ctx, int i) {
    const QString card = ctx.Text(i).trimmed();
    if (ctx.Query(QStringLiteral("select 1 from patient_data.tbCardMaster where HospNum = ?"), {Variant(card)}).empty())
        ctx.Fail(kSaveRefused, QStringLiteral("Loyalty card %1 is not on file: no points were posted.").arg(card));
    return card;
}

// Points redeemed leave the balance: stored negative, whatever sign the call gives them; the
// balance (`sumSql` over the card's rows) must hold them.
qint64 RedeemedCents(ProcedureContext& ctx, int i, const QString& sumSql, const QString& card, const QString& holder) {
    const qint64 redeemed = PointCents(std::abs(Number(ctx, i).toNumber()));
    const Rows sum = ctx.Query(sumSql, {Variant(card)});
    const qint64 balance = sum.empty() ? 0 : PointCents(sum.at(0, QStringLiteral("Points")).toNumber());
    if (redeemed > balance)
        ctx.Fail(kSaveRefused, QStringLiteral("%1 holds %2 points; %3 points cannot be redeemed from it.")
                                   .arg(holder, PointsText(balance), PointsText(redeemed)));
    return redeemed;
}

// 'hospnum', 'ID', 'employee', 'receipt', 'card', points redeemed.
void InsertCardTransactionDeduct(ProcedureContext& ctx) {
    ExpectArgs(ctx, 6);
    if (ctx.Text(4).trimmed().isEmpty())
        ctx.Fail(kMissingParameter, QStringLiteral("No loyalty card given for the redeemed points."));
    const QString card = PatientCardOnFile(ctx, 4);
    const qint64 redeemed = RedeemedCents(
        ctx, 5, QStringLiteral("select ifnull(sum(Points), 0) as Points from billing.CardTransaction where CardNumber = ?"),
        card, QStringLiteral("Loyalty card %1").arg(card));
    PatientPoints(ctx, "R", Text(ctx, 3), Variant(card), Text(ctx, 0), Text(ctx, 1), Variant(-double(redeemed) / 100.0),
                  Text(ctx, 2));
}

// 'card' (the doctor), 'ID', 'patient kind', 'receipt', 'reference', points redeemed, 0.
void DoctorsLoyaltyRedeem(ProcedureContext& ctx) {
    ExpectArgs(ctx, 7);
    const QString doctor = ctx.Text(0).trimmed();
    if (doctor.isEmpty()) ctx.Fail(kMissingParameter, QStringLiteral("No doctor given for the redeemed points."));
    if (ctx.Query(QStringLiteral("select 1 from build_file.tbCoDoctor where DoctorID = ?"), {Variant(doctor)}).empty())
        ctx.Fail(kSaveRefused, QStringLiteral("Doctor %1 is not on file: no points were redeemed.").arg(doctor));
    const qint64 redeemed = RedeemedCents(
        ctx, 5,
        QStringLiteral("select ifnull(sum(HospitalPoints), 0) as Points from billing.DoctorsLoyaltyTrans where DoctorID = ?"),
        doctor, QStringLiteral("Doctor %1").arg(doctor));
    Insert(ctx, QStringLiteral("billing.DoctorsLoyaltyTrans"),
           {"DoctorID", "RefNum", "TransDate", "HospitalPoints", "UserID", "Kind", "IDNum", "PatientKind",
            "Reference"},
           {Variant(doctor), Text(ctx, 3), ReceiptMoment(ctx, Text(ctx, 3)), Variant(-double(redeemed) / 100.0), Variant(),
            Variant(QStringLiteral("D")), Text(ctx, 1), Text(ctx, 2), Text(ctx, 4)});
}

// 'hospnum', 'ID', 'employee', points, 'receipt', 'card': no card or no points, no row.
// Points below zero, or a card not on file, are refused. A receipt earns once, and an
// admission (the ID) earns through one path only, whichever comes first: the receipts of the
// admission (each row: RefNum the receipt, IDNum the admission) or the company posting (the
// admission as both; it passes the ID where a receipt passes its number). Of the receipts,
// those of the admission's bill (printed "I" or "O") earn the bill's points once. An earning
// whose receipt was cancelled (its reversal "X" on file) no longer counts.
void InsertCardTransaction(ProcedureContext& ctx) {
    ExpectArgs(ctx, 6);
    const Variant points = Number(ctx, 3);
    const qint64 cents = PointCents(points.toNumber());
    if (ctx.Text(5).trimmed().isEmpty() || cents == 0) return;
    const QString refNum = ctx.Text(4).trimmed();
    // An admission is an ID with a digit other than 0 ("", "0" and "000" name none).
    QString idNum = ctx.Text(1).trimmed();
    if (!idNum.contains(QRegularExpression(QStringLiteral("[1-9A-Za-z]")))) idNum.clear();
    const bool company = !idNum.isEmpty() && idNum.compare(refNum, Qt::CaseInsensitive) == 0;
    if (cents < 0)
        ctx.Fail(kSaveRefused, QStringLiteral("%1 points cannot be earned: an earning is never below zero.")
                                   .arg(PointsText(cents)));
    const QString card = PatientCardOnFile(ctx, 5);
    // A receipt of an in-patient's or out-patient's bill (printed "I" or "O") earns the bill's
    // points: one such earning per admission or visit.
    const bool billReceipt =
        !company && !idNum.isEmpty() &&
        !ctx.Query(QStringLiteral("select 1 from billing.tbCashORMaster where RefNum = ? "
                                  "and upper(ifnull(PrintType, '')) in ('I', 'O')"),
                   {Variant(refNum)})
             .empty();
    // The company posting meets the admission's receipts by their IDNum; a receipt meets the
    // company posting by its RefNum, a bill's receipt the admission's other bill receipts by
    // their IDNum.
    const Rows earned = ctx.Query(
        QStringLiteral("select e.RefNum from billing.CardTransaction e where upper(ifnull(e.Kind, '')) = 'E'"
                       " and (e.RefNum = ? or (? <> '' and (e.RefNum = ? or (? = 1 and e.IDNum = ?)"
                       "  or (? = 1 and e.IDNum = ? and exists (select 1 from billing.tbCashORMaster m"
                       "   where m.RefNum = e.RefNum and upper(ifnull(m.PrintType, '')) in ('I', 'O'))))))"
                       " and not exists (select 1 from billing.CardTransaction x where x.RefNum = e.RefNum"
                       "  and upper(ifnull(x.Kind, '')) = 'X')"
                       " limit 1"),
        {Variant(refNum), Variant(idNum), Variant(idNum), Variant(qint64(company ? 1 : 0)), Variant(idNum),
         Variant(qint64(billReceipt ? 1 : 0)), Variant(idNum)});
    if (!earned.empty()) {
        const QString by = earned.at(0, QStringLiteral("RefNum")).toText();
        ctx.Fail(kSaveRefused, by.compare(refNum, Qt::CaseInsensitive) == 0 && !company
                                   ? QStringLiteral("Loyalty points were already credited for %1.").arg(refNum)
                                   : QStringLiteral("Loyalty points were already credited for admission %1 (%2).")
                                         .arg(idNum, by));
    }
    PatientPoints(ctx, "E", Variant(refNum), Variant(card), Text(ctx, 0), Text(ctx, 1), Variant(double(cents) / 100.0),
                  Text(ctx, 2));
}

}  // namespace

void RegisterProcedures_billing_orsave(ProcedureRegistry& registry) {
    registry.Add(QStringLiteral("BILLING..spCash_SaveChargeSlips4"), &SaveChargeSlips);
    registry.Add(QStringLiteral("billing..spCash_MarkAssessment"), &MarkAssessment);
    registry.Add(QStringLiteral("Billing..Cash_UpdateORNumberQuen"), &UpdateORNumberQuen);
    registry.Add(QStringLiteral("Billing..spCash_CancelPR"), &CancelPR);
    registry.Add(QStringLiteral("BILLING..spCash_SaveCardMaster"), &SaveCardMaster);
    registry.Add(QStringLiteral("BILLING..spCash_Init_CardTransaction_Deduct"), &InitCardTransactionDeduct);
    registry.Add(QStringLiteral("BILLING..spCash_Insert_CardTransaction_Deduct"), &InsertCardTransactionDeduct);
    registry.Add(QStringLiteral("BILLING..spDoctors_LoyaltyRedeem"), &DoctorsLoyaltyRedeem);
    registry.Add(QStringLiteral("BILLING..spCash_Insert_CardTransaction"), &InsertCardTransaction);
}

}  // namespace db::embedded
