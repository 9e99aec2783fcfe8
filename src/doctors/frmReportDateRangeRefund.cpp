/*
 * Collects the limits of a doctors' refund report and leaves them as text in the public Selected
 * fields. The constructor builds the widgets and their starting state, the radio buttons decide
 * whether the doctor boxes can be used, and View checks the input before filling the fields and
 * accepting. The fields are written just before accept(), so a refused check leaves them as they
 * were. An opener reads them after the dialog has closed.
 */
#include "doctors/frmReportDateRangeRefund.h"

#include "common/clsRevenue.h"
#include "platform/db/DbError.h"
#include "doctors/DoctorDialogParts.h"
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
    const std::array<QDateEdit*, 2> dates =
        doctors::AddDatePair(layout, this, QStringLiteral("Refund Date:"), collectionDate);
    for (int i = 0; i < 2; ++i) dtpReportDate.add(i, dates[static_cast<std::size_t>(i)]);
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
    // The case buttons sit at indexes 1 and 2 and index 0 is not filled, so a loop over this array
    // must start at 1.
    optOptionCaseType.add(1, new QRadioButton(QStringLiteral("House Case"), cases));
    optOptionCaseType.add(2, new QRadioButton(QStringLiteral("Private Case"), cases));
    caseRow->addWidget(optOptionCaseType[1]);
    caseRow->addWidget(optOptionCaseType[2]);
    layout->addWidget(cases);
    std::tie(cmdView, cmdCancel) = doctors::AddViewCancelRow(layout, this, QStringLiteral("&View Report"));

    ui::EnterMovesFocus::install(this);
    doctors::WireDoctorBox(this, txtDoctorID, txtDoctorName);
    // Cancel is exempt from the validation that leaving a box causes, so a half-typed doctor does
    // not stand in the way of closing.
    ui::FocusGuard::setCausesValidation(cmdCancel, false);

    // setChecked does not emit clicked, so the handler connected below does not run for this first
    // choice. The two boxes are therefore disabled by hand.
    optOptionDoctors[0]->setChecked(true);
    txtDoctorID->setEnabled(false);
    txtDoctorName->setEnabled(false);
    optOptionCaseType[1]->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        // Both buttons share one handler, which reads the state of Per Doctor instead of asking
        // which button was clicked.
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

void frmReportDateRangeRefund::View() {
    if (!doctors::DatesInOrder(dtpReportDate[0], dtpReportDate[1],
                               QStringLiteral("End Date should be greater than Start Date")))
        return;
    const bool perDoctor = optOptionDoctors[1]->isChecked();
    // A code is required for Per Doctor alone. One left in the disabled box after going back to
    // All Doctors is ignored, and SelectedDoctor becomes empty.
    if (perDoctor && txtDoctorID->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the doctor."), ui::vbExclamation, ui::AppTitle());
        txtDoctorID->setFocus();
        return;
    }
    // The dates leave as month-first text: 5 March 2024 becomes "03/05/2024".
    SelectedStartDate = dtpReportDate[0]->date().toString(QStringLiteral("MM/dd/yyyy"));
    SelectedEndDate = dtpReportDate[1]->date().toString(QStringLiteral("MM/dd/yyyy"));
    SelectedDoctor = perDoctor ? txtDoctorID->text().trimmed() : QString();
    SelectedCaseType = optOptionCaseType[1]->isChecked() ? QStringLiteral("H") : QStringLiteral("P");
    accept();
}

// Esc and the window's close button also end here. The other Selected fields keep what an earlier
// accepted run gave them.
void frmReportDateRangeRefund::reject() {
    SelectedStartDate.clear();
    QDialog::reject();
}
