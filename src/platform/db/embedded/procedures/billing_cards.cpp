// Procedures of the card, deposit and clearance windows:
//   Billing..sp_Billing_LoadCard              the credit-card types
//   Billing..sp_Billing_SaveCard              a credit-card type added or changed
//   Billing..spCash_SaveAdvanceDeposit        an advance-deposit request
//   Billing..spCash_SearchDepositPatient      the advance-deposit requests of a status
//   Billing..spCash_OPDClearancePatient       the out-patients offered for clearance
// What they store is checked here too, so a window that skips a check cannot store a wrong
// row: a card type needs a name no other type has, a deposit an amount above zero and an
// official receipt on file that no other deposit carries.

#include "platform/db/embedded/Procedure.h"
#include "platform/db/embedded/ProcedureArgs.h"

#include <cmath>

namespace db::embedded {
namespace {

using namespace args;

constexpr long kRefused = 50000;

// Billing..sp_Billing_LoadCard: every card type by ID: "Card ID", "Card Name", "Status"
// (1 active, 0 inactive) and "WTax Exempted" (1 or 0).
void LoadCard(ProcedureContext& ctx) {
    ctx.SetResult(ctx.Query(QStringLiteral(
        "select CardID as \"Card ID\", Card as \"Card Name\", ifnull(Status, 0) as \"Status\", "
        "ifnull(WTaxExempt, 0) as \"WTax Exempted\" from build_file.tbCoCard order by CardID")));
}

// Billing..sp_Billing_SaveCard ID, 'name', 'status', 'exempt': ID 0 adds a type under the
// next free two-digit ID; any other ID changes the type stored under it (compared as text,
// or as a number for a caller that sends "01" as 1). A missing name, a name another type has
// or an ID not on file is refused.
void SaveCard(ProcedureContext& ctx) {
    ExpectArgs(ctx, 4);
    const QString idText = ctx.Text(0).trimmed();
    const QString name = ctx.Text(1).trimmed();
    const int status = ctx.Text(2).trimmed() == QLatin1String("1") ? 1 : 0;
    const int exempt = ctx.Text(3).trimmed() == QLatin1String("1") ? 1 : 0;
    if (name.isEmpty()) ctx.Fail(kRefused, QStringLiteral("The card type has no name."));

    bool numeric = false;
    const long idNumber = idText.toLong(&numeric);
    QString id;
    if (!(numeric && idNumber == 0)) {
        Rows found = ctx.Query(QStringLiteral("select CardID from build_file.tbCoCard where CardID = ?"), {Variant(idText)});
        if (found.empty() && numeric)
            found = ctx.Query(QStringLiteral("select CardID from build_file.tbCoCard where cast(CardID as integer) = ? "
                                             "and trim(CardID, '0123456789') = ''"),
                              {Variant(qint64(idNumber))});
        if (found.size() != 1) ctx.Fail(kRefused, QStringLiteral("Card type %1 is not on file.").arg(idText));
        id = found.at(0, QStringLiteral("CardID")).toText();
    }
    if (!ctx.Query(QStringLiteral("select 1 from build_file.tbCoCard where upper(trim(Card)) = upper(?) and CardID <> ?"),
                   {Variant(name), Variant(id)})
             .empty())
        ctx.Fail(kRefused, QStringLiteral("Another card type is named %1.").arg(name));

    if (id.isEmpty()) {
        const Rows last = ctx.Query(QStringLiteral(
            "select ifnull(max(cast(CardID as integer)), 0) as Last from build_file.tbCoCard "
            "where trim(CardID, '0123456789') = ''"));
        id = QStringLiteral("%1").arg(last.at(0, QStringLiteral("Last")).toNumber() + 1, 2, 'f', 0, QLatin1Char('0'));
        ctx.Exec(QStringLiteral("insert into build_file.tbCoCard (CardID, Card, Status, WTaxExempt) values (?, ?, ?, ?)"),
                 {Variant(id), Variant(name), Variant(qint64(status)), Variant(qint64(exempt))});
        return;
    }
    ctx.Exec(QStringLiteral("update build_file.tbCoCard set Card = ?, Status = ?, WTaxExempt = ? where CardID = ?"),
             {Variant(name), Variant(qint64(status)), Variant(qint64(exempt)), Variant(id)});
}

// Billing..spCash_SaveAdvanceDeposit 'ID', 'patient', 'amount', 'OR number', 0, 'payment type',
// 'employee': a new request under the next request number, dated now. With an OR number it is
// receipted at once (Status 1). The amount must be a plain number above zero; the OR number
// must be an official receipt on file that is not cancelled (not a temporary receipt's
// number), and not on another deposit that is not revoked (the table's unique key says so
// too).
void SaveAdvanceDeposit(ProcedureContext& ctx) {
    ExpectArgs(ctx, 7);
    const QString id = ctx.Text(0).trimmed();
    if (id.isEmpty()) ctx.Fail(kMissingParameter, QStringLiteral("The deposit has no admission number."));
    const QString amountText = ctx.Text(2).trimmed();
    bool ok = false;
    const double amount = amountText.toDouble(&ok);
    if (!ok || !std::isfinite(amount) || amountText.contains(QLatin1Char('e'), Qt::CaseInsensitive) || amount <= 0)
        ctx.Fail(kRefused, QStringLiteral("'%1' is not a deposit amount above zero.").arg(amountText));
    const QString orNumber = ctx.Text(3).trimmed();
    if (!orNumber.isEmpty()
        && !ctx.Query(QStringLiteral("select 1 from billing.tbCashAdvanceDeposit where ORNumber = ? "
                                     "and ifnull(RequestStatus, '') <> 'R'"),
                      {Variant(orNumber)})
                .empty())
        ctx.Fail(kRefused, QStringLiteral("Official receipt %1 is already on another deposit.").arg(orNumber));
    if (!orNumber.isEmpty()) {
        if (orNumber.startsWith(QLatin1String("PR"), Qt::CaseInsensitive))
            ctx.Fail(kRefused, QStringLiteral("%1 is a temporary receipt, not an official receipt.").arg(orNumber));
        const Rows receipt = ctx.Query(QStringLiteral("select ifnull(Status, '') as Status from billing.tbCashORMaster "
                                                      "where RefNum = ?"),
                                       {Variant(orNumber)});
        if (receipt.empty()) ctx.Fail(kRefused, QStringLiteral("Official receipt %1 is not on file.").arg(orNumber));
        if (receipt.at(0, QStringLiteral("Status")).toText().trimmed().compare(QLatin1String("C"), Qt::CaseInsensitive) == 0)
            ctx.Fail(kRefused, QStringLiteral("Official receipt %1 is cancelled.").arg(orNumber));
    }
    const Rows last = ctx.Query(QStringLiteral("select ifnull(max(cast(RequestNum as integer)), 0) as Last "
                                               "from billing.tbCashAdvanceDeposit"));
    const QString request =
        QStringLiteral("%1").arg(last.at(0, QStringLiteral("Last")).toNumber() + 1, 6, 'f', 0, QLatin1Char('0'));
    Insert(ctx, QStringLiteral("billing.tbCashAdvanceDeposit"),
           {"RequestNum", "IDNum", "PatientName", "Amount", "ORNumber", "TransDate", "PaymentType", "Status",
            "RequestStatus", "UserID"},
           {Variant(request), Variant(id), Text(ctx, 1), Variant(std::round(amount * 100.0) / 100.0), Variant(orNumber),
            Variant(ctx.Now()), Variant(ctx.Text(5).trimmed()), Variant(qint64(orNumber.isEmpty() ? 0 : 1)),
            Variant(QString()), Text(ctx, 6)});
    Rows out;
    out.columns = {QStringLiteral("RequestNum")};
    out.rows.push_back({Variant(request)});
    ctx.SetResult(std::move(out));
}

// Billing..spCash_SearchDepositPatient 'search', 'status': the requests of that status (0 open,
// 1 receipted) that are not revoked, whose patient name or admission number holds the text:
// IDNum, PatientName, Amount (two decimals), Status, ORNumber, TransDate ("MM/dd/yyyy
// hh:mm"), RequestNum, PaymentType, newest first.
void SearchDepositPatient(ProcedureContext& ctx) {
    ExpectArgs(ctx, 2);
    const QString search = ctx.Text(0).trimmed();
    const qint64 status = ctx.Text(1).trimmed() == QLatin1String("1") ? 1 : 0;
    ctx.SetResult(ctx.Query(
        QStringLiteral("select IDNum, PatientName, printf('%.2f', ifnull(Amount, 0)) as Amount, ifnull(Status, 0) as Status, "
                       "ORNumber, strftime('%m/%d/%Y %H:%M', TransDate) as TransDate, RequestNum, PaymentType "
                       "from billing.tbCashAdvanceDeposit where ifnull(Status, 0) = ? "
                       "and ifnull(RequestStatus, '') <> 'R' "
                       "and (instr(lower(ifnull(PatientName, '')), lower(?)) > 0 or instr(lower(IDNum), lower(?)) > 0) "
                       "order by TransDate desc, RequestNum desc"),
        {Variant(status), Variant(search), Variant(search)}));
}

// Billing..spCash_OPDClearancePatient 'search': the out-patients whose visit is not closed,
// by name (the text begins the last name, or "LAST, FIRST"), hospital number or visit
// number: HospNum, IDNum, PatientName ("LAST, FIRST MIDDLE"), AdmDate ("MM/dd/yyyy").
void OPDClearancePatient(ProcedureContext& ctx) {
    const QString search = ctx.Text(0).trimmed();
    ctx.SetResult(ctx.Query(
        QStringLiteral("select v.HospNum as HospNum, v.IDNum as IDNum, "
                       "ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '') || ' ' || ifnull(m.MiddleName, '') "
                       "as PatientName, strftime('%m/%d/%Y', v.AdmDate) as AdmDate "
                       "from patient_data.tbOutpatient v left join patient_data.tbMaster m on m.HospNum = v.HospNum "
                       "where v.DcrDate is null and (? = '' "
                       "or (ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '')) like ? || '%' "
                       "or v.HospNum like ? || '%' or v.IDNum like ? || '%') "
                       "order by m.LastName, m.FirstName, v.IDNum"),
        {Variant(search), Variant(search), Variant(search), Variant(search)}));
}

}  // namespace

void RegisterProcedures_billing_cards(ProcedureRegistry& registry) {
    registry.Add(QStringLiteral("Billing..sp_Billing_LoadCard"), &LoadCard);
    registry.Add(QStringLiteral("Billing..sp_Billing_SaveCard"), &SaveCard);
    registry.Add(QStringLiteral("Billing..spCash_SaveAdvanceDeposit"), &SaveAdvanceDeposit);
    registry.Add(QStringLiteral("Billing..spCash_SearchDepositPatient"), &SearchDepositPatient);
    registry.Add(QStringLiteral("Billing..spCash_OPDClearancePatient"), &OPDClearancePatient);
}

}  // namespace db::embedded
