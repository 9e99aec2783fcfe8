/*
 * Takes a receipt number from its box, reads the dates stored for it and hands both to a print
 * job. The constructor wires the buttons and fills the box from the session; View then runs
 * ReadDates and the job inside one RunReporting call, so the lookup and the printing are covered
 * together.
 */
#include "receipts/printing/frmPrincipalOR.h"

#include "receipts/printing/RunReporting.h"
#include "receipts/printing/clsReceiptPrinting.h"

#include "common/SharedHelpers.h"
#include "session/Session.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"

#include <QLineEdit>
#include <QPushButton>

frmPrincipalOR::frmPrincipalOR(QWidget* parent)
    : ReceiptNumberWindow(QStringLiteral("frmPrincipalOR"), QStringLiteral("Principal O.R."),
                          QStyle::SP_FileDialogContentsView, QStringLiteral("Enter Principal O.R."),
                          QStringLiteral("txtPrincipalOR"), 10, parent) {
    txtPrincipalOR = numberBox();

    connect(cmdView, &QPushButton::clicked, this, &frmPrincipalOR::cmdView_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPrincipalOR::cmdClose_Click);

    // Filled once, at construction: a later change of the session's number does not reach a window
    // that is already built.
    txtPrincipalOR->setText(session::Current().PrincipalOR);
}

frmPrincipalOR::Dates frmPrincipalOR::ReadDates(const QString& principalOR) {
    Dates dates;
    db::Recordset rs = session::Current().Db.Execute(
        QStringLiteral("select * from BILLING..tbCashPrincipalOR where PrincipalOR = ") +
        db::Quote(principalOR));
    // With no row both dates stay empty and View still goes on to print. When several rows match,
    // the first one returned supplies the dates.
    if (rs.Eof()) return dates;
    auto format = [&](const QString& column) {
        const QDateTime value = rs.Date(column);
        // A date that is not valid becomes an empty string instead of being formatted.
        return value.isValid() ? rt::Format(value, QStringLiteral("MM/dd/yyyy")) : QString();
    };
    dates.RemittanceDate = format(QStringLiteral("RemitDate"));
    dates.CollectionDate = format(QStringLiteral("ReportDate"));
    return dates;
}

void frmPrincipalOR::cmdView_Click() {
    const QString principal = txtPrincipalOR->text();
    RunReporting([&] {
        const Dates dates = ReadDates(principal);
        clsReceiptPrinting job;
        job.Connect(session::Current().Db);
        job.SetReceiptNum(principal);
        job.SetHospnum(QString());
        job.SetPayMode(QStringLiteral("CASH"));
        job.SetCheckNo(QString());
        job.SetCheckDate(QString());
        job.SetBank(QString());
        // The cashier named is the head cashier of the session, while the user ID below is the
        // signed-in user's code, or empty when nobody is set.
        job.SetCashier(GetEmployeeName(session::Current().HeadCashierID));
        job.SetUserID(session::Current().CurrentUser ? session::Current().CurrentUser->EmployeeCode() : QString());
        // Collection date first, then remittance date. Both are strings, so swapping them would
        // still compile.
        job.PrintPrincipal(dates.CollectionDate, dates.RemittanceDate);
    });
}

void frmPrincipalOR::cmdClose_Click() { reject(); }
