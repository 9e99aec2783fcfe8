// The procedures behind the entry windows' side dialogs: the pharmacy cash-card discount of
// a patient, the company list and the company accounts of an admission.

#include "platform/db/embedded/Procedure.h"

#include <cmath>

namespace db::embedded {

namespace {

// The company list of an empty search holds the first 500 companies by name.
constexpr int kFirstCompanies = 500;

// billing..spCash_GetPharmaDiscount 'ID number': the pharmacy discount on file for the
// patient (IDNum, Amount, UserID, DateUpdated); no row when there is none.
void GetPharmaDiscount(ProcedureContext& ctx) {
    ctx.SetResult(ctx.Query(QStringLiteral("select IDNum, Amount, UserID, DateUpdated from billing.tbCashCardDiscount "
                                           "where IDNum = ?"),
                            {Variant(ctx.Text(0).trimmed())}));
}

// billing..spCash_SaveCashCardDiscount 'ID number', 'amount', 'employee code': the patient's
// pharmacy discount becomes the amount (one current row per patient); every saving is also
// kept in the log with who saved it, when and where. An amount that is not a number above
// zero, or a missing patient number, is refused.
void SaveCashCardDiscount(ProcedureContext& ctx) {
    const QString id = ctx.Text(0).trimmed();
    const QString amountText = ctx.Text(1).trimmed();
    const QString user = ctx.Text(2).trimmed();
    if (id.isEmpty()) ctx.Fail(50001, QStringLiteral("spCash_SaveCashCardDiscount: no patient number given"));
    bool ok = false;
    const double amount = amountText.toDouble(&ok);  // a plain number: no grouping, no exponent
    if (!ok || !std::isfinite(amount) || amountText.contains(QLatin1Char('e'), Qt::CaseInsensitive) || amount <= 0)
        ctx.Fail(50001, QStringLiteral("spCash_SaveCashCardDiscount: '%1' is not an amount above zero").arg(amountText));
    const double stored = std::round(amount * 100.0) / 100.0;
    const QDateTime now = ctx.Now();
    ctx.Exec(QStringLiteral("insert into billing.tbCashCardDiscount (IDNum, Amount, UserID, DateUpdated) "
                            "values (?, ?, ?, ?) on conflict (IDNum) do update set Amount = excluded.Amount, "
                            "UserID = excluded.UserID, DateUpdated = excluded.DateUpdated"),
             {Variant(id), Variant(stored), Variant(user), Variant(now)});
    ctx.Exec(QStringLiteral("insert into billing.tbCashCardDiscountLog (IDNum, Amount, UserID, DateSaved, HostName) "
                            "values (?, ?, ?, ?, ?)"),
             {Variant(id), Variant(stored), Variant(user), Variant(now), Variant(ctx.HostName())});
}

// billing..Cash_ViewCompany 'search': the company accounts (AccountNum, Company, Class) by
// name; an empty search gives the first 500, any other those whose name holds the text or
// whose account number begins with it.
void ViewCompany(ProcedureContext& ctx) {
    const QString search = ctx.Text(0).trimmed();
    const QString columns = QStringLiteral("select AccountNum, Company, Class from build_file.tbCoCompany ");
    if (search.isEmpty()) {
        ctx.SetResult(ctx.Query(columns + QStringLiteral("order by Company, AccountNum limit %1").arg(kFirstCompanies)));
        return;
    }
    ctx.SetResult(ctx.Query(columns + QStringLiteral("where instr(lower(Company), lower(?)) > 0 "
                                                     "or substr(AccountNum, 1, length(?)) = ? "
                                                     "order by Company, AccountNum"),
                            {Variant(search), Variant(search), Variant(search)}));
}

// billing..Cashier_LoadPatientMultipleAccount 'admission number': the accounts the admission
// can be paid under (AccountNum, Company): first the patient's own, "INDIVIDUAL" with the
// patient's name, then the company accounts it is charged to; an account the company table
// does not hold shows its number with an empty name. An admission not on file lists its
// company accounts only.
void LoadPatientMultipleAccount(ProcedureContext& ctx) {
    const Variant id(ctx.Text(0).trimmed());
    ctx.SetResult(ctx.Query(
        QStringLiteral("select 'INDIVIDUAL' as AccountNum, "
                       "ifnull(M.LastName, '') || ', ' || ifnull(M.FirstName, '') as Company, 0 as Listed "
                       "from (select HospNum from patient_data.tbPatient where IDNum = ? "
                       "union select HospNum from patient_data.tbOutpatient where IDNum = ?) P "
                       "join patient_data.tbMaster M on M.HospNum = P.HospNum "
                       "union all "
                       "select V.AccountNum, ifnull(C.Company, ''), 1 "
                       "from billing.tbVexaMultipleCompany V "
                       "left join build_file.tbCoCompany C on C.AccountNum = V.AccountNum "
                       "where V.IDNum = ? order by Listed, AccountNum"),
        {id, id, id}));
}

}  // namespace

void RegisterProcedures_billing_entrydialogs(ProcedureRegistry& r) {
    r.Add(QStringLiteral("billing..spCash_GetPharmaDiscount"), &GetPharmaDiscount);
    r.Add(QStringLiteral("billing..spCash_SaveCashCardDiscount"), &SaveCashCardDiscount);
    r.Add(QStringLiteral("billing..Cash_ViewCompany"), &ViewCompany);
    r.Add(QStringLiteral("billing..Cashier_LoadPatientMultipleAccount"), &LoadPatientMultipleAccount);
}

}  // namespace db::embedded
