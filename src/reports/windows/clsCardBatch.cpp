/*
 * Resolves a typed batch code to one batch, asking the user to pick when the code alone does not
 * settle it. Batch and ReportDate change only when Validate succeeds; after false they still hold
 * the previous batch.
 */
#include "reports/windows/clsCardBatch.h"

#include "platform/db/Recordset.h"
#include "platform/ui/MsgBox.h"
#include "reports/windows/CardReport.h"
#include "reports/windows/ReportSession.h"
#include "reports/windows/frmSearchBatch.h"

bool clsCardBatch::Validate(QString& code) {
    const db::Connection db = reportwin::CurrentSession().Db;
    db::Recordset rs;
    rs.Open(reportwin::BuildBatchQuery(1, code), db);
    // No row and several rows both lead here; the count then decides between the message and the
    // pick list.
    if (rs.RecordCount() != 1) {
        rs.Close();
        db::Recordset counted;
        counted.Open(reportwin::BuildBatchQuery(2, code), db);
        const double count = counted.Eof() ? 0 : counted.Number(QStringLiteral("RecCount"));
        counted.Close();
        if (count <= 0) {
            ui::MsgBox(QStringLiteral("Item does not exists."), ui::vbExclamation);
            return false;
        }
        frmSearchBatch list;
        list.SearchCaption = QStringLiteral("Credit Card Report Batch");
        list.Criteria = code;
        list.Query = reportwin::BuildBatchQuery(0, code);
        if (!list.Show()) return false;
        // The caller's code is replaced before the picked batch is read again, so it stays changed
        // even if that read finds nothing.
        code = list.ResultCode;
        rs.Open(reportwin::BuildBatchQuery(1, code), db);
        if (rs.Eof()) {
            ui::MsgBox(QStringLiteral("Item does not exists."), ui::vbExclamation);
            return false;
        }
    }
    Batch_ = rs.Text(QStringLiteral("Batch"));
    ReportDate_ = rs.Date(QStringLiteral("ReportDate"));
    rs.Close();
    return true;
}
