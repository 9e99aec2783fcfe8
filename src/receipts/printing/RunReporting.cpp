#include "receipts/printing/RunReporting.h"

#include "platform/db/DbError.h"
#include "platform/report/ReportError.h"
#include "platform/ui/MsgBox.h"

bool RunReporting(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const db::DbError& e) {
        ui::MsgBox(QStringLiteral("Error %1 (%2)\n%3").arg(e.Number()).arg(e.Source(), e.Description()),
                   ui::vbCritical, QStringLiteral("Message"));
    } catch (const report::ReportError& e) {
        ui::MsgBox(e.Message(), ui::vbCritical, QStringLiteral("Message"));
    }
    return false;
}
