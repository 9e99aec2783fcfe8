/*
 * Keeps a collector's ID and name in step and switches the ID box with the encoder options. Typing
 * clears the name at once, and CheckCollector fills it again when the box is left, so an old name
 * does not stand beside a newly typed ID. MakeEncoderOptions has to run before WireEncoderOptions,
 * which needs both options in the array.
 */
#include "reports/windows/CollectorBox.h"

#include "platform/ui/AppInfo.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "reports/dialogs/ReportDialogSupport.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"
#include "common/SharedHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace reportwin {

bool CheckCollector(QLineEdit* id, QLineEdit* name) {
    if (id->text().isEmpty()) return true;
    bool found = false;
    // Both lookups share one guard: if either fails, the error is shown and the box may not be
    // left, just as for an unknown ID.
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
    // textEdited fires for the user's typing only, so an ID set by setText leaves the name alone.
    QObject::connect(id, &QLineEdit::textEdited, name, [name] { name->clear(); });
    ui::FocusGuard::install(window)->guard(id, [id, name] { return CheckCollector(id, name); });
}

QGroupBox* MakeEncoderOptions(QWidget* window, ui::ControlArray<QRadioButton>& options, QLineEdit*& id,
                              QLineEdit*& name, const QString& idText, const QString& nameText) {
    auto* frame = new QGroupBox(QStringLiteral("Report Options"), window);
    options.add(0, new QRadioButton(QStringLiteral("All Encoders"), frame));
    options.add(1, new QRadioButton(QStringLiteral("Per Encoder"), frame));
    options[1]->setChecked(true);
    id = new QLineEdit(idText, frame);
    id->setObjectName(QStringLiteral("txtCollectorID"));
    name = new QLineEdit(nameText, frame);
    name->setObjectName(QStringLiteral("txtCollectorName"));
    name->setReadOnly(true);
    auto* grid = new QGridLayout(frame);
    grid->addWidget(options[0], 0, 0);
    grid->addWidget(options[1], 1, 0);
    grid->addWidget(id, 1, 1);
    grid->addWidget(name, 1, 2);
    return frame;
}

void WireEncoderOptions(QWidget* window, ui::ControlArray<QRadioButton>& options, QLineEdit* id) {
    // The options array is captured by reference and must outlive these connections. Switching
    // options fires both buttons, and each call reads option 1 afresh.
    for (int i : {0, 1})
        QObject::connect(options[i], &QRadioButton::toggled, window,
                         [&options, id] { id->setEnabled(options[1]->isChecked()); });
}

}  // namespace reportwin
