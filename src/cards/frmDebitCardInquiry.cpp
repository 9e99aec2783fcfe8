/*
 * Shows who holds a debit card and what is left on it, and prints the deposits or payments of a
 * chosen period. Each change of the number runs RefreshCardInfo, which fills the two read-only
 * boxes from the database. Printing is separate from that: PrintReport takes its period and
 * encoder from the date-range dialog and the hospital from the report session, and does not use
 * the card number.
 */
#include "cards/frmDebitCardInquiry.h"

#include "cards/CardCommands.h"
#include "entry/dialogs/frmDebitCardInfo.h"
#include "platform/db/DbError.h"
#include "platform/db/Variant.h"
#include "platform/ui/DbErrorBox.h"
#include "reports/commands/ReportRequest.h"
#include "reports/dialogs/ReportInputs.h"
#include "reports/dialogs/frmReportDateRangeShift.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

frmDebitCardInquiry::frmDebitCardInquiry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDebitCardInquiry"));
    setWindowTitle(QStringLiteral("Debit Card Inquiry"));
    txtCardNum = new QLineEdit(this);
    txtCardNum->setObjectName(QStringLiteral("txtCardNum"));
    txtCardNum->setMinimumWidth(260);
    txtCardHolder = new QLineEdit(this);
    txtCardHolder->setObjectName(QStringLiteral("txtCardHolder"));
    txtCardBalance = new QLineEdit(this);
    txtCardBalance->setObjectName(QStringLiteral("txtCardBalance"));
    txtCardBalance->setAlignment(Qt::AlignRight);
    for (QLineEdit* shown : {txtCardHolder, txtCardBalance}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Card No."), txtCardNum);
    form->addRow(QStringLiteral("Card Holder"), txtCardHolder);
    form->addRow(QStringLiteral("Card Balance"), txtCardBalance);
    cdmPrintDeposit = new QPushButton(QStringLiteral("Print Deposit"), this);
    cdmPrintDeposit->setObjectName(QStringLiteral("cdmPrintDeposit"));
    cdmPrintPayment = new QPushButton(QStringLiteral("Print Payment"), this);
    cdmPrintPayment->setObjectName(QStringLiteral("cdmPrintPayment"));
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // In a dialog, Enter clicks an auto-default button. With that off, Enter in the number box
    // only repeats the look-up and does not start a print.
    for (QPushButton* b : {cdmPrintDeposit, cdmPrintPayment, cmdCancel}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cdmPrintDeposit);
    buttons->addWidget(cdmPrintPayment);
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // textChanged also fires when code sets the number, so a number filled in by a caller is
    // looked up like a typed one.
    connect(txtCardNum, &QLineEdit::textChanged, this, &frmDebitCardInquiry::RefreshCardInfo);
    connect(txtCardNum, &QLineEdit::returnPressed, this, &frmDebitCardInquiry::RefreshCardInfo);
    connect(cdmPrintDeposit, &QPushButton::clicked, this, [this] { PrintReport(true); });
    connect(cdmPrintPayment, &QPushButton::clicked, this, [this] { PrintReport(false); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The order of the values is the contract with the report, as they carry no names: the revenue ID
// must stay third, after the two dates and before the encoder.
std::vector<db::Variant> frmDebitCardInquiry::ReportParameters(const QString& startDate, const QString& endDate,
                                                               const QString& revenueID, const QString& encoder,
                                                               const QString& hospitalName,
                                                               const QString& hospitalAddress) {
    return {db::Variant(startDate), db::Variant(endDate), db::Variant(revenueID),
            db::Variant(encoder),   db::Variant(hospitalName), db::Variant(hospitalAddress)};
}

// An emptied box is looked up as well, so the result for a blank number replaces the card shown
// before. A database error is reported here and leaves the window open.
void frmDebitCardInquiry::RefreshCardInfo() {
    const QString number = txtCardNum->text().trimmed();
    try {
        const QString holder = frmDebitCardInfo::LoadCardHolder(number);
        txtCardHolder->setText(holder);
        // The balance is written in the user's locale with two decimals; 1234.5 shows as
        // "1,234.50" under US English settings.
        txtCardBalance->setText(QLocale().toString(frmDebitCardInfo::LoadCardBalance(number), 'f', 2));
        // Once a holder is found the focus moves on, past the two boxes that take no focus, to the
        // print buttons. The hasFocus test keeps a number set by code from moving the focus out of
        // some other control.
        if (!holder.isEmpty() && txtCardNum->hasFocus()) focusNextChild();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
}

void frmDebitCardInquiry::PrintReport(bool deposits) {
    const cards::DebitReportKind kind = deposits ? cards::kDebitDeposits : cards::kDebitPayments;
    {
        // The inner block destroys the dialog before the report is run. Its answer outlives it
        // because Result() is static and is read without the dialog object.
        frmReportDateRangeShift dialog(ReportInputs::FromShared(), this);
        dialog.ShowModal();
    }
    const frmReportDateRangeShift::Results& period = frmReportDateRangeShift::Result();
    // An empty start date means there is no period to print, so the inquiry stays open and no
    // report is requested.
    if (period.StartDate.isEmpty()) return;
    const reportwin::ReportSession s = reportwin::CurrentSession();
    ReportRequest request;
    request.File = QStringLiteral("DebitCardReport.rpt");
    request.Database = QStringLiteral("Billing");
    request.Values = ReportParameters(period.StartDate, period.EndDate, QLatin1String(kind.revenueID),
                                      period.SelectedCollector, s.HospitalName, s.HospitalAddress);
    request.Title = QLatin1String(kind.caption);
    request.Modal = true;
    request.Check = ReportRequest::FileCheck::Critical;
    // The window closes only when RunRequest returns true; otherwise it stays, with the card still
    // shown, and the print can be tried again.
    if (reportwin::RunRequest(request)) accept();
}
