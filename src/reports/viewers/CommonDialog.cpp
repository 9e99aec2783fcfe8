/*
 * Asks for a save path, through Qt's file dialog or a scripted answer, and treats an empty path
 * from either as a cancel.
 */
#include "reports/viewers/CommonDialog.h"

#include "platform/ui/ModalDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace {

// One answerer shared by all CommonDialog objects; while it is empty the real dialog is shown.
CommonDialog::Answerer& Scripted() {
    static CommonDialog::Answerer answerer;
    return answerer;
}

}  // namespace

CommonDialog::Answerer CommonDialog::SetScriptedAnswerer(Answerer answerer) {
    Answerer previous = std::move(Scripted());
    Scripted() = std::move(answerer);
    return previous;
}

QString CommonDialog::NameFilters() const {
    const QStringList parts = Filter.split(u'|');
    QStringList filters;
    // Parts are taken two by two, and a last description without a pattern is dropped:
    // "Excel|*.xls|Text" gives just "Excel (*.xls)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        // A description with a parenthesis is taken to show its pattern already, so the pattern is
        // not added twice.
        filters << (description.contains(u'(') ? description
                                               : description + QStringLiteral(" (") + pattern + u')');
    }
    // Text without any "|" makes no pair and is passed on as it stands.
    if (filters.isEmpty() && !Filter.isEmpty()) filters << Filter;
    return filters.join(QStringLiteral(";;"));
}

bool CommonDialog::ShowSave(QWidget* parent) {
    QString chosen;
    if (Scripted()) {
        chosen = Scripted()(*this);
    } else {
        QFileDialog dialog(parent, DialogTitle);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);  // adds no extension of its own
        dialog.setNameFilter(NameFilters());
        if (!FileName.isEmpty()) dialog.selectFile(FileName);
        if (ui::ExecModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            chosen = dialog.selectedFiles().constFirst();
    }
    if (chosen.isEmpty()) return false;
    FileName = chosen;
    return true;
}
