/*
 * Runs two searches of the same shape: ask the database whether anything is there, say so and stop
 * if not, else let the user pick from frmAssess. The results are copied from the list only after a
 * pick, so callers should go by the return value.
 */
#include "common/clsAssess.h"

#include "common/frmAssess.h"
#include "common/modLookup.h"
#include "platform/db/SqlText.h"
#include "platform/ui/MsgBox.h"

bool clsAssess::ShowForm() {
    ResultCode.clear();
    long count = 0;
    {
        db::Recordset rs = modLookup::Open(QStringLiteral("billing..spCash_SearchAssess '2','") +
                                           db::Escape(PatientName) + QStringLiteral("'"));
        // No row leaves count at 0, which ends the same way as a RecCount of 0.
        if (!rs.Eof()) count = static_cast<long>(rs.Number(QStringLiteral("RecCount")));
    }
    if (count <= 0) {
        ui::MsgBox(QStringLiteral("No more pending assessments."), ui::vbExclamation);
        return false;
    }
    frmAssess list;
    list.SearchCaption = QStringLiteral("Assessment Entries");
    list.Criteria = PatientName;
    list.Query = QStringLiteral("billing..spCash_SearchAssess '0','##'");
    if (!list.Show()) return false;
    ResultCode = list.ResultCode;
    return true;
}

bool clsAssess::ShowPFForm() {
    ResultCode.clear();
    // Escaped here because it is joined straight into both statements, whereas the list gets the
    // patient name unescaped as Criteria, for the ## mark.
    const QString account = db::Escape(AccountNum);
    bool any = false;
    {
        db::Recordset rs = modLookup::Open(QStringLiteral("billing..spCash_SearchProfCharges '") +
                                           db::Escape(PatientName) + QStringLiteral("','','','1', '") +
                                           account + QStringLiteral("'"));
        any = !rs.Eof();
    }
    if (!any) {
        ui::MsgBox(QStringLiteral("No professional fees found."), ui::vbExclamation);
        return false;
    }
    frmAssess list;
    list.SearchCaption = QStringLiteral("List of Professional Fees");
    list.Criteria = PatientName;
    list.Query = QStringLiteral("billing..spCash_SearchProfCharges '##','','','1','") + account +
                 QStringLiteral("'");
    if (!list.Show()) return false;
    ResultCode = list.ResultCode;
    RevenueCode = list.RevenueCode;
    return true;
}
