#include "reports/windows/CollectorBox.h"

#include "platform/ui/AppInfo.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "reports/dialogs/ReportDialogSupport.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"
#include "common/SharedHelpers.h"

#include <QLineEdit>

namespace reportwin {

bool CheckCollector(QLineEdit* id, QLineEdit* name) {
    if (id->text().isEmpty()) return true;
    bool found = false;
    if (!Guarded([&] {
            found = reportdialogs::CollectorOnFile(CurrentSession().Db, id->text());
            if (found) name->setText(GetEmployeeName(id->text()));
        }))
        return false;
    if (!found) {
        name->clear();
        ui::MsgBox(QStringLiteral("Collector not found on file."), ui::vbOKOnly, ui::AppTitle());
        return false;
    }
    return true;
}

void GuardCollectorBox(QWidget* window, QLineEdit* id, QLineEdit* name) {
    QObject::connect(id, &QLineEdit::textEdited, name, [name] { name->clear(); });
    ui::FocusGuard::install(window)->guard(id, [id, name] { return CheckCollector(id, name); });
}

}  // namespace reportwin
