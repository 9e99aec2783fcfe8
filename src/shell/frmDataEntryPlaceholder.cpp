/*
 * Builds a plain widget with one centered notice, sized 640 by 420; the object name is
 * "frmDataEntry", so a lookup by that name finds this widget while it stands in.
 */
#include "shell/frmDataEntryPlaceholder.h"

#include <QLabel>
#include <QVBoxLayout>

frmDataEntryPlaceholder::frmDataEntryPlaceholder(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDataEntry"));
    setWindowTitle(QStringLiteral("Official Receipt Entry"));
    auto* label = new QLabel(
        QStringLiteral("The official receipt entry window is not built yet.\n\n"
                       "This window holds its place."),
        this);
    label->setObjectName(QStringLiteral("lblNotBuilt"));
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    resize(640, 420);
}
