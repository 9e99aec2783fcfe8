// The doctors' bank codes and withholding rates (the doctor-code window).
//   billing..sp_Update_DoctorCode 'doctor', 'bank code', 'rate'
// The bank code is kept in capitals and must not be another doctor's (an empty code is
// allowed); the rate is a number from 0 to 100. The call's result is the count of doctors
// changed (Changed).

#include "platform/db/Variant.h"
#include "platform/db/embedded/Procedure.h"
#include "platform/db/embedded/ProcedureArgs.h"

namespace db::embedded {
namespace {

using namespace args;

constexpr long kCodeRefused = 50000;

void UpdateDoctorCode(ProcedureContext& ctx) {
    ExpectArgs(ctx, 3);
    const QString doctor = ctx.Text(0).trimmed();
    const QString code = ctx.Text(1).trimmed().toUpper();
    const QString rateText = ctx.Text(2).trimmed();
    bool numeric = false;
    const double rate = rateText.isEmpty() ? 0 : rateText.toDouble(&numeric);
    if (!rateText.isEmpty() && (!numeric || rate < 0 || rate > 100))
        ctx.Fail(kCodeRefused, QStringLiteral("The withholding rate \"%1\" is not a number from 0 to 100.").arg(rateText));
    if (!code.isEmpty()) {
        const Rows other = ctx.Query(
            QStringLiteral("select DoctorID from build_file.tbCoDoctor where upper(trim(DoctorCode)) = ? and DoctorID <> ?"),
            {Variant(code), Variant(doctor)});
        if (!other.empty())
            ctx.Fail(kCodeRefused, QStringLiteral("Bank code %1 is already doctor %2's.")
                                       .arg(code, other.at(0, QStringLiteral("DoctorID")).toText()));
    }
    const long changed =
        ctx.Exec(QStringLiteral("update build_file.tbCoDoctor set DoctorCode = ?, WRate = ? where DoctorID = ?"),
                 {code.isEmpty() ? Variant() : Variant(code), Variant(rate), Variant(doctor)});
    Rows result;
    result.columns = QStringList{QStringLiteral("Changed")};
    result.rows.push_back({Variant(static_cast<qint64>(changed))});
    ctx.SetResult(std::move(result));
}

}  // namespace

void RegisterProcedures_build_file_doctorcodes(ProcedureRegistry& r) {
    r.Add(QStringLiteral("billing..sp_Update_DoctorCode"), &UpdateDoctorCode);
}

}  // namespace db::embedded
