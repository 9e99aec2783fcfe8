// Collectors and the financial modules' user rights: the collector check of the collector
// log-in and head-cashier dialogs, the employee search of the user-rights window and the save
// of one user's rights row for one module.

#include "platform/db/embedded/Procedure.h"

namespace db::embedded {

namespace {

// BILLING..spCash_CollectorValidate 'employee ID'
// One row (EmployeeID, LastName, FirstName, MiddleName) when the code is an employee of the
// cashiers' department ("47") or of the administrators ("00"); no row otherwise. The code is
// compared as given: an empty code finds no one.
void CollectorValidate(ProcedureContext& ctx) {
    ctx.SetResult(ctx.Query(QStringLiteral(
        "select EmployeeID, LastName, FirstName, MiddleName from password.tbPasswordMain "
        "where EmployeeID = ? and DepartmentID in ('47', '00')"),
        {Variant(ctx.Text(0))}));
}

// BILLING..spBilling_SearchFinancialUsers 'department', 'employee ID or first letters of a
// last name'
// The employees of the department whose ID equals the text or whose last name starts with
// it (blanks around the text are ignored), as EmployeeID and EmployeeName
// ("LAST, FIRST MIDDLE"), exact IDs first, then by name.
void SearchFinancialUsers(ProcedureContext& ctx) {
    const QString department = ctx.Text(0).trimmed();
    const QString text = ctx.Text(1).trimmed();
    if (text.isEmpty()) {
        ctx.SetResult(Rows{{QStringLiteral("EmployeeID"), QStringLiteral("EmployeeName")}, {}});
        return;
    }
    QString pattern = text;
    pattern.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    ctx.SetResult(ctx.Query(QStringLiteral(
        "select EmployeeID, "
        "  trim(coalesce(LastName, '') || ', ' || coalesce(FirstName, '') || ' ' || "
        "       coalesce(MiddleName, '')) as EmployeeName "
        "from password.tbPasswordMain "
        "where DepartmentID = ? and (EmployeeID = ? or LastName like ? escape '\\') "
        "order by case when EmployeeID = ? then 0 else 1 end, LastName, FirstName, EmployeeID"),
        {Variant(department), Variant(text), Variant(pattern + QLatin1Char('%')), Variant(text)}));
}

// The rights columns in the order of the save command's flag positions 1 to 28, then 31 to
// 35 (positions 29 and 30 name no right and are not stored).
const char* const kFlagColumns[] = {
    "Verify", "Reports", "BuildFile", "Discharge", "Consolidate", "PartitionAccount",
    "UpdateAccount", "SOA", "UpdateBill", "AdjustBill", "ClearanceSlip", "ClearanceOverride",
    "HPBS", "RevokeHBPS", "PaymentRequest", "ComputeDiscount", "ORCancellation", "Refund",
    "ComputerizedOR", "ManualOR", "TemporaryOR", "MasterFile", "PatientLedger", "Allocation",
    "Blocklist", "ManualAR", "CIFile", "RecomputeBill",
    "CreditMemo", "DoctorRefund", "UpdateReceipt", "AdjustReceipt", "SupervisorRights",
};

// BILLING..spBilling_SaveUserSettingsCash 'user ID', flags 1 to 28, 'form type', flags 29 to 35
// Writes (or creates) the user's rights row for the form type ('1' cashier, '2' billing,
// '3' receivables), every right from its flag: 1 granted, anything else not.
void SaveUserSettingsCash(ProcedureContext& ctx) {
    if (ctx.ArgCount() != 37)
        ctx.Fail(50001, QStringLiteral("spBilling_SaveUserSettingsCash: 37 values expected, %1 given")
                            .arg(ctx.ArgCount()));
    const QString userId = ctx.Text(0).trimmed();
    const QString formType = ctx.Text(29).trimmed();
    if (userId.isEmpty()) ctx.Fail(50001, QStringLiteral("spBilling_SaveUserSettingsCash: no user ID given"));
    if (formType != QLatin1String("1") && formType != QLatin1String("2") && formType != QLatin1String("3"))
        ctx.Fail(50001, QStringLiteral("spBilling_SaveUserSettingsCash: unknown form type '%1'").arg(formType));

    // Values by position: 0 the user ID, 1..28 flags 1 to 28, 29 the form type, 30..36 flags
    // 29 to 35. Flags 29 and 30 (values 30 and 31) name no right.
    std::vector<int> positions;
    for (int i = 1; i <= 28; ++i) positions.push_back(i);
    for (int i = 32; i <= 36; ++i) positions.push_back(i);
    QString columns = QStringLiteral("UserID, FormType");
    QString marks = QStringLiteral("?, ?");
    QString updates;
    std::vector<Variant> params = {Variant(userId), Variant(formType)};
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const QString column = QLatin1String(kFlagColumns[i]);
        columns += QStringLiteral(", ") + column;
        marks += QStringLiteral(", ?");
        if (!updates.isEmpty()) updates += QStringLiteral(", ");
        updates += column + QStringLiteral(" = excluded.") + column;
        params.emplace_back(static_cast<qint64>(ctx.Number(positions[i]) == 1 ? 1 : 0));
    }
    ctx.Exec(QStringLiteral("insert into billing.tbFinancialUserSettings (") + columns
                 + QStringLiteral(") values (") + marks
                 + QStringLiteral(") on conflict (UserID, FormType) do update set ") + updates,
             params);
}

}  // namespace

void RegisterProcedures_billing_rights(ProcedureRegistry& r) {
    r.Add(QStringLiteral("BILLING..spCash_CollectorValidate"), &CollectorValidate);
    r.Add(QStringLiteral("BILLING..spBilling_SearchFinancialUsers"), &SearchFinancialUsers);
    r.Add(QStringLiteral("BILLING..spBilling_SaveUserSettingsCash"), &SaveUserSettingsCash);
}

}  // namespace db::embedded
