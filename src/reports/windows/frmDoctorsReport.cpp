/*
 * Collects a date range, a patient type and a choice of revenue centres, and runs one of three
 * documents on the use of ancillary services. The report type decides the document and, together
 * with the patient type, a code that goes along with the values. An event filter adds keyboard
 * handling to the revenue box and the start date, and Enter in the revenue box leads to the
 * look-up that fills it. Show checks the choice and the document's presence before it builds the
 * request. The window deletes itself on close, so it must be created with new.
 */
#include "reports/windows/frmDoctorsReport.h"

#include "platform/report/DocumentPath.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/commands/ReportRequest.h"
#include "reports/windows/AmountBox.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"
#include "session/Session.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <optional>

frmDoctorsReport::frmDoctorsReport(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmDoctorsReport"));
    setWindowTitle(QStringLiteral("Report Date"));
    setAttribute(Qt::WA_DeleteOnClose);
    const reportwin::ReportSession session = reportwin::CurrentSession();
    lblReportName = new QLabel(QStringLiteral("REPORT NAME"), this);
    QFont f = lblReportName->font();
    f.setBold(true);
    lblReportName->setFont(f);
    auto* fraType = new QGroupBox(QStringLiteral("Report Type"), this);
    optReportType.add(0, new QRadioButton(QStringLiteral("Per Section"), fraType));
    optReportType.add(1, new QRadioButton(QStringLiteral("All Section"), fraType));
    optReportType.add(2, new QRadioButton(QStringLiteral("All Section (Grouped by Dept.)"), fraType));
    optReportType[0]->setChecked(true);
    txtRevenue = new QLineEdit(fraType);
    txtRevenue->setObjectName(QStringLiteral("txtRevenue"));
    // Without the filter, Enter in this box would not start the look-up, and the box would not be
    // coloured while it has the focus.
    txtRevenue->installEventFilter(this);
    auto* types = new QGridLayout(fraType);
    types->addWidget(optReportType[0], 0, 0);
    types->addWidget(txtRevenue, 0, 1);
    types->addWidget(optReportType[1], 1, 0);
    types->addWidget(optReportType[2], 2, 0);
    auto* fraDate = new QGroupBox(QStringLiteral("Report Date"), this);
    dtpRepDate = reportwin::MakeDatePicker(QStringLiteral("dtpRepDate"), QStringLiteral("MM/dd/yyyy"),
                                           session.CollectionDate, fraDate);
    dtpEndDate = reportwin::MakeDatePicker(QStringLiteral("dtpEndDate"), QStringLiteral("MM/dd/yyyy"),
                                           session.CollectionDate, fraDate);
    dtpRepDate->installEventFilter(this);
    auto* dates = new QHBoxLayout(fraDate);
    dates->addWidget(dtpRepDate);
    dates->addWidget(dtpEndDate);
    auto* fraPatient = new QGroupBox(QStringLiteral("Patient Type"), this);
    optPatientType.add(0, new QRadioButton(QStringLiteral("In-Patient"), fraPatient));
    optPatientType.add(1, new QRadioButton(QStringLiteral("Out-Patient"), fraPatient));
    optPatientType[0]->setChecked(true);
    auto* patients = new QHBoxLayout(fraPatient);
    patients->addWidget(optPatientType[0]);
    patients->addWidget(optPatientType[1]);
    cmdReport.add(0, new QPushButton(QStringLiteral("Show"), this));
    cmdReport.add(1, new QPushButton(QStringLiteral("Exit"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdReport[0]);
    buttons->addWidget(cmdReport[1]);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(lblReportName);
    outer->addWidget(fraType);
    outer->addWidget(fraDate);
    outer->addWidget(fraPatient);
    outer->addLayout(buttons);

    // The clicked signal comes from the user's choice and not from setChecked, so the check set
    // above does not move the focus while the window is being built.
    connect(optReportType[0], &QRadioButton::clicked, this, [this] {
        txtRevenue->setEnabled(true);
        txtRevenue->setFocus();
    });
    // The box is disabled but not cleared, so a return to Per Section finds the earlier text
    // again.
    for (int i : {1, 2}) connect(optReportType[i], &QRadioButton::clicked, this, [this] { txtRevenue->setEnabled(false); });
    connect(cmdReport[0], &QPushButton::clicked, this, &frmDoctorsReport::Show);
    connect(cmdReport[1], &QPushButton::clicked, this, &QWidget::close);
}

void frmDoctorsReport::SetReportType(const QString& type) {
    // The type is compared in capitals, so "PerSection" and "PERSECTION" both set the title. With
    // another type the label keeps the text it had.
    reportType_ = type.toUpper();
    if (reportType_ == QLatin1String("PERSECTION"))
        lblReportName->setText(QStringLiteral("Doctors Utilization of Ancillary Services"));
}

void frmDoctorsReport::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmDoctorsReport::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtRevenue) {
        // The focus events only change the colour. They are not consumed, so the line edit still
        // handles them and shows its cursor.
        if (event->type() == QEvent::FocusIn) txtRevenue->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
        if (event->type() == QEvent::FocusOut) txtRevenue->setStyleSheet(QString());
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                LookUpRevenue();
                // Returning true consumes the key, so neither the line edit nor the window sees
                // this Enter.
                return true;
            }
        }
    }
    if (watched == dtpRepDate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A date edit uses Down and Up to step the date. Here both keys are taken away from it and
        // move the focus instead: Down to the patient type that is checked, Up to the Show button.
        if (key == Qt::Key_Down) {
            (optPatientType[0]->isChecked() ? optPatientType[0] : optPatientType[1])->setFocus();
            return true;
        }
        if (key == Qt::Key_Up) {
            cmdReport[0]->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmDoctorsReport::LookUpRevenue() {
    // A look-up set on the window goes before the session's component. When there is neither,
    // Enter does nothing.
    suite::PatientSearch* lookup = Lookup ? Lookup : session::Current().PatientLookup.get();
    if (!lookup) return;
    bool chosen = false;
    // If the search fails inside the guard, chosen stays false and the box keeps what was typed.
    reportwin::Guarded([&] { chosen = lookup->SearchListing(101, txtRevenue->text()); });
    // The ID is written first because Show sends only the first two characters of this text. An ID
    // of "12" with the name "XRAY" becomes "12 - XRAY", and "12" is what the report gets.
    if (chosen) txtRevenue->setText(lookup->Revenue.RevenueID + QStringLiteral(" - ") + lookup->Revenue.Revenue);
}

void frmDoctorsReport::Show() {
    // The cursor is held in an optional so that it can be ended before the method does, ahead of a
    // message or the report itself.
    std::optional<ui::WaitCursor> wait(std::in_place);
    // The result is 0, 1 or 2 in the order of the option buttons, and it is also the index into
    // files below, so the two orders must stay the same.
    const int kind = optReportType[0]->isChecked() ? 0 : (optReportType[1]->isChecked() ? 1 : 2);
    if (kind == 0 && txtRevenue->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select revenue center code."), ui::vbInformation, QStringLiteral("Message"));
        wait.reset();
        txtRevenue->setFocus();
        return;
    }
    const bool inpatient = optPatientType[0]->isChecked();
    // Per Section gives 1 for in-patients and 3 for out-patients, and both All Section types give
    // 2 and 4. The grouped report therefore differs from the plain one by its document and not by
    // its code.
    const QString code = kind == 0 ? (inpatient ? QStringLiteral("1") : QStringLiteral("3"))
                                   : (inpatient ? QStringLiteral("2") : QStringLiteral("4"));
    static const char* files[] = {"DoctorsUtilizationReport.rpt", "DoctorsUtilizationReportOverAll.rpt",
                                  "DoctorsUtilizationReportGroupDept.rpt"};
    const reportwin::ReportSession session = reportwin::CurrentSession();
    const QString path = session.ReportFolder + QLatin1Char('\\') + QString::fromLatin1(files[kind]);
    // The document is looked for before the request is built, so a missing one ends in a message
    // that names it, and the window stays open for another choice.
    if (!report::DocumentPath::Exists(path)) {
        wait.reset();
        ui::MsgBox(report::DocumentPath::MissingText(path), ui::vbCritical, ui::AppTitle());
        return;
    }
    wait.reset();
    ReportRequest request;
    request.File = QString::fromLatin1(files[kind]);
    // The values carry no names, so their order is what ties them to the document: start date, end
    // date, revenue code, type code, hospital, address. A new value in the middle would shift the
    // ones after it.
    request.Values = {db::Variant(dtpRepDate->date().toString(QStringLiteral("MM/dd/yyyy"))),
                      db::Variant(dtpEndDate->date().toString(QStringLiteral("MM/dd/yyyy"))),
                      db::Variant(txtRevenue->text().left(2)), db::Variant(code), db::Variant(session.HospitalName),
                      db::Variant(session.HospitalAddress)};
    request.Title = QStringLiteral("Doctors Utilization of Ancillary Services");
    reportwin::RunRequest(request);
}
