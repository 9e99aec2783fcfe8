#include "doctors/frmReportDateRangeRefund.h"

#include "common/clsRevenue.h"
#include "platform/db/DbError.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmReportDateRangeRefund::frmReportDateRangeRefund(const QDate& collectionDate, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReportDateRangeRefund"));
    setWindowTitle(QStringLiteral("Print Doctors Refund Summary"));
    auto* layout = new QVBoxLayout(this);
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Refund Date:"), this));
    for (int i = 0; i < 2; ++i) {
        auto* d = new QDateEdit(collectionDate, this);
        d->setObjectName(QStringLiteral("dtpReportDate_%1").arg(i));
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
        dtpReportDate.add(i, d);
        dates->addWidget(d);
        if (i == 0) dates->addWidget(new QLabel(QStringLiteral("to"), this));
    }
    layout->addLayout(dates);
    auto* doctors = new QGroupBox(QStringLiteral("Report Options"), this);
    auto* grid = new QGridLayout(doctors);
    optOptionDoctors.add(0, new QRadioButton(QStringLiteral("All Doctors"), doctors));
    optOptionDoctors.add(1, new QRadioButton(QStringLiteral("Per Doctor"), doctors));
    txtDoctorID = new QLineEdit(doctors);
    txtDoctorID->setObjectName(QStringLiteral("txtDoctorID"));
    txtDoctorName = new QLineEdit(doctors);
    txtDoctorName->setObjectName(QStringLiteral("txtDoctorName"));
    txtDoctorName->setReadOnly(true);
    grid->addWidget(optOptionDoctors[0], 0, 0);
    grid->addWidget(optOptionDoctors[1], 1, 0);
    grid->addWidget(txtDoctorID, 1, 1);
    grid->addWidget(txtDoctorName, 1, 2);
    layout->addWidget(doctors);
    auto* cases = new QGroupBox(QStringLiteral("Case Type"), this);
    auto* caseRow = new QHBoxLayout(cases);
    optOptionCaseType.add(1, new QRadioButton(QStringLiteral("House Case"), cases));
    optOptionCaseType.add(2, new QRadioButton(QStringLiteral("Private Case"), cases));
    caseRow->addWidget(optOptionCaseType[1]);
    caseRow->addWidget(optOptionCaseType[2]);
    layout->addWidget(cases);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdView = new QPushButton(QStringLiteral("&View Report"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    ui::EnterMovesFocus::install(this);
    ui::KeyRules rules = ui::KeyRules::Upper();
    rules.dropped = QStringLiteral("'");
    ui::KeyFilter::apply(txtDoctorID, rules);
    ui::FocusGuard::install(this)->guard(txtDoctorID, [this] { return ValidateDoctor(); });
    ui::FocusGuard::setCausesValidation(cmdCancel, false);

    optOptionDoctors[0]->setChecked(true);
    txtDoctorID->setEnabled(false);
    txtDoctorName->setEnabled(false);
    optOptionCaseType[1]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        connect(optOptionDoctors[i], &QRadioButton::clicked, this, [this] {
            const bool perDoctor = optOptionDoctors[1]->isChecked();
            txtDoctorID->setEnabled(perDoctor);
            txtDoctorName->setEnabled(perDoctor);
            if (perDoctor) txtDoctorID->setFocus();
        });
    }
    connect(cmdView, &QPushButton::clicked, this, &frmReportDateRangeRefund::View);
    connect(cmdCancel, &QPushButton::clicked, this, &frmReportDateRangeRefund::reject);
}

bool frmReportDateRangeRefund::ValidateDoctor() {
    const QString text = txtDoctorID->text().trimmed();
    if (text.isEmpty()) {
        txtDoctorName->clear();
        return true;
    }
    clsRevenue revenue;
    try {
        if (!revenue.ValidateDoctor(text)) return false;
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    txtDoctorID->setText(revenue.Code());
    txtDoctorName->setText(revenue.Exam());
    return true;
}

void frmReportDateRangeRefund::View() {
    if (dtpReportDate[1]->date() < dtpReportDate[0]->date()) {
        ui::MsgBox(QStringLiteral("End Date should be greater than Start Date"), ui::vbOKOnly,
                   QStringLiteral("Date Error"));
        dtpReportDate[1]->setFocus();
        return;
    }
    const bool perDoctor = optOptionDoctors[1]->isChecked();
    if (perDoctor && txtDoctorID->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the doctor."), ui::vbExclamation, ui::AppTitle());
        txtDoctorID->setFocus();
        return;
    }
    SelectedStartDate = dtpReportDate[0]->date().toString(QStringLiteral("MM/dd/yyyy"));
    SelectedEndDate = dtpReportDate[1]->date().toString(QStringLiteral("MM/dd/yyyy"));
    SelectedDoctor = perDoctor ? txtDoctorID->text().trimmed() : QString();
    SelectedCaseType = optOptionCaseType[1]->isChecked() ? QStringLiteral("H") : QStringLiteral("P");
    accept();
}

void frmReportDateRangeRefund::reject() {
    SelectedStartDate.clear();
    QDialog::reject();
}
