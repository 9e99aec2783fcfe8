/*
 * Runs one step and turns a database or report error into a message box and a false result, while
 * any other exception passes on to the caller.
 */
#include "receipts/printing/RunReporting.h"

#include "platform/db/DbError.h"
#include "platform/report/ReportError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"

bool RunReporting(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QString(), QStringLiteral("Message"));
    } catch (const report::ReportError& e) {
        ui::MsgBox(e.Message(), ui::vbCritical, QStringLiteral("Message"));
    }
    return false;
}
