/*
 * Lays out the per-doctor payment dialog, fills it from the report inputs and turns its controls
 * into an opened report. The constructor builds the controls, then wires them, then loads their
 * start values. A click on View runs Proceed: it settles the box that still has the focus, checks
 * the dates and the choice, has BuildPerDoctorRequest pick document and values, opens the document
 * and closes the dialog before the viewer is shown. A step that fails returns early and leaves the
 * dialog open with its entries.
 */
#include "doctors/PerDoctorReportDialog.h"

#include "common/clsRevenue.h"
#include "doctors/DoctorDialogParts.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportError.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/viewers/ReportHelpers.h"
#include "session/Session.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The kind decides the title, the caption of View and whether the doctor row can show; share2 is
// kept for BuildPerDoctorRequest, where zero or not picks the document of the Doctor's Copy.
PerDoctorReportDialog::PerDoctorReportDialog(doctors::PerDoctorDialog kind, const QString& name,
                                             const ReportInputs& inputs, double share2, QWidget* parent)
    : ReportDialog(inputs, parent), kind_(kind), share2_(share2) {
    setObjectName(name);
    setWindowTitle(kind == doctors::PerDoctorDialog::SortedPerOR    ? QStringLiteral("Sorted Per Official Receipt")
                   : kind == doctors::PerDoctorDialog::DoctorsCopy ? QStringLiteral("Doctor's Copy")
                                                                   : QStringLiteral("Per Doctor / Per Range"));
    const bool doctorDialog = kind != doctors::PerDoctorDialog::SortedPerOR;
    auto* main = new QVBoxLayout(this);
    AddReportDateRange(main, dtpReportDate);

    // The three sets of radio buttons each have their own group box as parent, because Qt makes
    // radio buttons exclusive among those with the same parent. With one parent for all, choosing
    // a tax option would clear the choice of encoder.
    auto* options = new QGroupBox(QStringLiteral("Report Options"), this);
    auto* og = new QGridLayout(options);
    optReportOption[0] = new QRadioButton(QStringLiteral("All Encoders"), options);
    optReportOption[1] = new QRadioButton(QStringLiteral("Per Encoder"), options);
    optReportOption[2] = new QRadioButton(QStringLiteral("Per Doctor"), options);
    txtCollectorID = new QLineEdit(options);
    txtCollectorID->setObjectName(QStringLiteral("txtCollectorID"));
    txtCollectorName = new QLineEdit(options);
    txtCollectorName->setObjectName(QStringLiteral("txtCollectorName"));
    txtCollectorName->setReadOnly(true);
    txtDoctorID = new QLineEdit(options);
    txtDoctorID->setObjectName(QStringLiteral("txtDoctorID"));
    txtDoctorName = new QLineEdit(options);
    txtDoctorName->setObjectName(QStringLiteral("txtDoctorName"));
    txtDoctorName->setReadOnly(true);
    og->addWidget(optReportOption[0], 0, 0);
    og->addWidget(optReportOption[1], 1, 0);
    og->addWidget(txtCollectorID, 1, 1);
    og->addWidget(txtCollectorName, 1, 2);
    og->addWidget(optReportOption[2], 2, 0);
    og->addWidget(txtDoctorID, 2, 1);
    og->addWidget(txtDoctorName, 2, 2);
    main->addWidget(options);

    auto* shifts = new QGroupBox(QStringLiteral("Shift"), this);
    shifts->setObjectName(QStringLiteral("fraShift"));
    auto* sg = new QHBoxLayout(shifts);
    optShift[0] = new QRadioButton(QStringLiteral("All Shifts"), shifts);
    optShift[1] = new QRadioButton(QStringLiteral("Specific Shift"), shifts);
    cmbShift = new QComboBox(shifts);
    cmbShift->setObjectName(QStringLiteral("cmbShift"));
    sg->addWidget(optShift[0]);
    sg->addWidget(optShift[1]);
    sg->addWidget(cmbShift);
    main->addWidget(shifts);

    auto* criteria = new QGroupBox(QStringLiteral("Report Criteria"), this);
    criteria->setObjectName(QStringLiteral("fraCriteria"));
    auto* cg = new QHBoxLayout(criteria);
    optOptions[0] = new QRadioButton(QStringLiteral("With Tax"), criteria);
    optOptions[1] = new QRadioButton(QStringLiteral("Without Tax"), criteria);
    cg->addWidget(optOptions[0]);
    cg->addWidget(optOptions[1]);
    main->addWidget(criteria);

    std::tie(cmdView, cmdCancel) = doctors::AddViewCancelRow(
        main, this, doctorDialog ? QStringLiteral("&View") : QStringLiteral("&View Report"));
    // Lets the user leave a box with an unknown code for Cancel without the check that would hold
    // the focus.
    ui::FocusGuard::setCausesValidation(cmdCancel, false);
    connect(cmdView, &QPushButton::clicked, this, &PerDoctorReportDialog::Proceed);
    connect(cmdCancel, &QPushButton::clicked, this, &PerDoctorReportDialog::reject);

    WireCollectorBox(txtCollectorID, txtCollectorName, false);
    doctors::WireDoctorBox(this, txtDoctorID, txtDoctorName);
    // The clicked signal fires for the user's clicks and not for setChecked, so the load below
    // sets the enabled states itself and leaves PerDoctorOption untouched.
    for (QRadioButton* o : optReportOption) {
        connect(o, &QRadioButton::clicked, this, [this] {
            txtCollectorID->setEnabled(optReportOption[1]->isChecked());
            const bool perDoctor = optReportOption[2]->isChecked();
            txtDoctorID->setEnabled(perDoctor);
            txtDoctorName->setEnabled(perDoctor);
            // Kept for whoever reads it; View reads the options themselves.
            session::Current().PerDoctorOption = perDoctor;
        });
    }

    // Load.
    dtpReportDate[0]->setDate(inputs_.CollectionDate);
    dtpReportDate[1]->setDate(inputs_.CollectionDate);
    txtCollectorID->setText(inputs_.EmployeeCode);
    txtCollectorName->setText(inputs_.CashierName);
    optReportOption[1]->setChecked(true);
    txtDoctorID->setEnabled(false);
    txtDoctorName->setEnabled(false);
    optShift[0]->setChecked(true);
    FillShifts(cmbShift, shiftCodes_, false);
    bool numeric = false;
    const int shift = inputs_.ShiftNum.trimmed().toInt(&numeric);
    // Shift numbers count from 1 and the list from 0: "2" among three shifts selects index 1,
    // while an empty text, a word or "4" gives -1, no selection.
    cmbShift->setCurrentIndex(numeric && shift >= 1 && shift <= cmbShift->count() ? shift - 1 : -1);
    // No report of these takes a shift: the frame is shown but cannot be used.
    shifts->setEnabled(false);
    optOptions[0]->setChecked(true);
    // The Sorted Per Official Receipt dialog has no per-doctor choice, so its doctor row stays
    // hidden even at that site. The controls are created all the same, as the other code uses them
    // without a null test.
    const bool folu = doctorDialog && inputs_.At("FOLU");
    for (QWidget* w : std::initializer_list<QWidget*>{optReportOption[2], txtDoctorID, txtDoctorName})
        w->setVisible(folu);
}

doctors::PerDoctorChoice PerDoctorReportDialog::Choice() const {
    doctors::PerDoctorChoice c;
    c.startDate = dtpReportDate[0]->date().toString(QStringLiteral("MM/dd/yyyy"));
    c.endDate = dtpReportDate[1]->date().toString(QStringLiteral("MM/dd/yyyy"));
    // The box counts under Per Encoder alone; under the other options its text may still be there,
    // and an empty collector stands for all encoders.
    c.collector = optReportOption[1]->isChecked() ? txtCollectorID->text().trimmed() : QString();
    c.taxCriterion = optOptions[0]->isChecked() ? QStringLiteral("W") : QStringLiteral("O");
    c.perDoctor = kind_ != doctors::PerDoctorDialog::SortedPerOR && optReportOption[2]->isChecked();
    c.doctor = c.perDoctor ? txtDoctorID->text().trimmed() : QString();
    c.formType = FormType;
    return c;
}

void PerDoctorReportDialog::Proceed() {
    // Enter in an edit box can press View while the focus stays in that box. Its check has then
    // not run yet, so it is asked for here, and a refusal stops before the options are read.
    if (QWidget* focus = focusWidget(); focus && focus != cmdView) {
        if (!ui::FocusGuard::install(this)->allowLeave(focus, cmdView)) return;
    }
    // A period that ends before it starts has no payments to show: say so rather than open an
    // empty report.
    if (dtpReportDate[1]->date() < dtpReportDate[0]->date()) {
        ui::MsgBox(QStringLiteral("End Date should be greater than Start Date"), ui::vbOKOnly, QStringLiteral("Date Error"));
        dtpReportDate[1]->setFocus();
        return;
    }
    const doctors::PerDoctorChoice choice = Choice();
    // An empty collector means all encoders from here on, so a blank box would quietly widen the
    // report to everybody's payments.
    if (optReportOption[1]->isChecked() && choice.collector.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the encoder, or choose All Encoders."), ui::vbExclamation, ui::AppTitle());
        txtCollectorID->setFocus();
        return;
    }
    if (choice.perDoctor && choice.doctor.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the doctor."), ui::vbExclamation, ui::AppTitle());
        txtDoctorID->setFocus();
        return;
    }
    // Empty unless Per Doctor was chosen. It is set before the document is looked up, so it stands
    // even when the report then fails to open.
    SelectedDoctor = choice.doctor;
    const doctors::PerDoctorRequest request = doctors::BuildPerDoctorRequest(
        kind_, choice, inputs_.HospitalName, inputs_.HospitalAddress, inputs_.EmployeeName, share2_);
    const QString path = doctors::DocumentOrSay(inputs_.ReportFolder, request.file, QLatin1Char('/'));
    if (path.isEmpty()) return;
    if (!doctors::OpenReportOrSay(path, request.values, request.withoutBankAccount, request.withBankAccount)) return;
    // Reached once the document is open. The dialog is hidden first, so that the modeless viewer
    // comes up after it has gone.
    accept();
    ShowCurrentReport(request.groupTree, request.caption, false, false);
}

// Empty because the View button is connected to Proceed.
void PerDoctorReportDialog::View() {}

void PerDoctorReportDialog::Cancel() { StartDate.clear(); }
