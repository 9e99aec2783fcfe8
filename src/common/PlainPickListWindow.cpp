/*
 * Builds the title, hospital label, search row and buttons in one vertical layout, which a derived
 * window extends with its list. Cancel is handled here, while Select goes to the derived class's
 * select(), which has to set ResultCode and Valid itself.
 */
#include "common/PlainPickListWindow.h"

#include "platform/suite/PickListSetup.h"
#include "platform/suite/UpperCaseValidator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PlainPickListWindow::PlainPickListWindow(const QString& name, QWidget* parent) : QDialog(parent) {
    suite::SetUpPickListDialog(*this, name);
    QFont titleFont = font();
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(titleFont);
    lblSTitle = new QLabel(this);
    lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    lblSTitle->hide();
    lblHospital = new QLabel(this);
    lblHospital->setObjectName(QStringLiteral("lblHospital"));

    txtSearchStr = new QLineEdit(this);
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    txtSearchStr->setValidator(new suite::UpperCaseValidator(txtSearchStr));
    txtSearchStr->installEventFilter(this);
    cmdSelect = suite::NewPickListButton(QStringLiteral("&Select"), QStringLiteral("cmdSelect"), this);
    cmdCancel = suite::NewPickListButton(QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"), this);
    // The virtual call happens at click time, after construction, so it reaches the derived
    // class's override.
    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        // Cleared before closing, so a caller testing Valid ignores any ResultCode still held.
        Valid = false;
        reject();
    });

    column_ = new QVBoxLayout(this);
    column_->addWidget(lblTitle);
    column_->addWidget(lblHospital);
    column_->addLayout(suite::NewSearchRow(txtSearchStr, cmdSelect, cmdCancel));
}
