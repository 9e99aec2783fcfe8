/*
 * Collects a range of refund dates and a case choice and leaves them as text in public fields for
 * the opener. The constructor builds the pickers, both starting today, and the three case buttons;
 * View checks the range, fills the fields and accepts. A refused range leaves the dialog open and
 * the fields untouched.
 */
#include "doctors/frmReportDateRefundSummary.h"
#include "platform/runtime/Clock.h"

#include "doctors/DoctorDialogParts.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/MsgBox.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmReportDateRefundSummary::frmReportDateRefundSummary(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReportDateRefundSummary"));
    setWindowTitle(QStringLiteral("Doctors Refund Summary"));
    auto* layout = new QVBoxLayout(this);
    const std::array<QDateEdit*, 2> dates =
        doctors::AddDatePair(layout, this, QStringLiteral("Refund Date:"), rt::Today());
    for (int i = 0; i < 2; ++i) dtpReportDate.add(i, dates[static_cast<std::size_t>(i)]);
    auto* options = new QGroupBox(QStringLiteral("Case Options"), this);
    auto* row = new QHBoxLayout(options);
    // The order of the captions fixes the indexes View tests: 1 gives "P" and 2 gives "H".
    // Reordering them without changing View would swap the reports' cases.
    const char* captions[] = {"All Case", "Private Case", "House Case"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QLatin1String(captions[i]), options);
        o->setObjectName(QStringLiteral("optReportOption_%1").arg(i));
        optReportOption.add(i, o);
        row->addWidget(o);
    }
    optReportOption[0]->setChecked(true);
    layout->addWidget(options);
    std::tie(cmdView, cmdCancel) = doctors::AddViewCancelRow(layout, this, QStringLiteral("&View Report"));
    ui::EnterMovesFocus::install(this);
    connect(cmdView, &QPushButton::clicked, this, &frmReportDateRefundSummary::View);
    connect(cmdCancel, &QPushButton::clicked, this, &frmReportDateRefundSummary::reject);
}

void frmReportDateRefundSummary::View() {
    if (!doctors::DatesInOrder(dtpReportDate[0], dtpReportDate[1],
                               QStringLiteral("End Date should be greater than Start Date")))
        return;
    StartDate = dtpReportDate[0]->date().toString(QStringLiteral("MM/dd/yyyy"));
    EndDate = dtpReportDate[1]->date().toString(QStringLiteral("MM/dd/yyyy"));
    // Neither button 1 nor 2 checked means All Case, which is passed as an empty text.
    CaseType = optReportOption[1]->isChecked()   ? QStringLiteral("P")
               : optReportOption[2]->isChecked() ? QStringLiteral("H")
                                                 : QString();
    accept();
}

void frmReportDateRefundSummary::reject() {
    // The start date alone marks a cancelled dialog; the end date and the case type may still hold
    // an earlier answer.
    StartDate.clear();
    QDialog::reject();
}
