#include "doctors/frmReportDateRefundSummary.h"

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
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Refund Date:"), this));
    for (int i = 0; i < 2; ++i) {
        auto* d = new QDateEdit(QDate::currentDate(), this);
        d->setObjectName(QStringLiteral("dtpReportDate_%1").arg(i));
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
        dtpReportDate.add(i, d);
        dates->addWidget(d);
        if (i == 0) dates->addWidget(new QLabel(QStringLiteral("to"), this));
    }
    layout->addLayout(dates);
    auto* options = new QGroupBox(QStringLiteral("Case Options"), this);
    auto* row = new QHBoxLayout(options);
    const char* captions[] = {"All Case", "Private Case", "House Case"};
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QLatin1String(captions[i]), options);
        o->setObjectName(QStringLiteral("optReportOption_%1").arg(i));
        optReportOption.add(i, o);
        row->addWidget(o);
    }
    optReportOption[0]->setChecked(true);
    layout->addWidget(options);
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
    connect(cmdView, &QPushButton::clicked, this, &frmReportDateRefundSummary::View);
    connect(cmdCancel, &QPushButton::clicked, this, &frmReportDateRefundSummary::reject);
}

void frmReportDateRefundSummary::View() {
    if (dtpReportDate[1]->date() < dtpReportDate[0]->date()) {
        ui::MsgBox(QStringLiteral("End Date should be greater than Start Date"), ui::vbOKOnly,
                   QStringLiteral("Date Error"));
        dtpReportDate[1]->setFocus();
        return;
    }
    StartDate = dtpReportDate[0]->date().toString(QStringLiteral("MM/dd/yyyy"));
    EndDate = dtpReportDate[1]->date().toString(QStringLiteral("MM/dd/yyyy"));
    CaseType = optReportOption[1]->isChecked()   ? QStringLiteral("P")
               : optReportOption[2]->isChecked() ? QStringLiteral("H")
                                                 : QString();
    accept();
}

void frmReportDateRefundSummary::reject() {
    StartDate.clear();
    QDialog::reject();
}
