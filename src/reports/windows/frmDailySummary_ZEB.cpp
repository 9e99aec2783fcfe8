/*
 * Builds the daily summary window that asks for a beginning balance and a deposit and previews
 * them on the site's own document. Show stops at the first blank box, then lets CheckAmountBoxes
 * judge both texts, and only then converts them to amounts. No query is run in this code: the
 * document receives the date, the user and the typed figures by parameter name. The window stays
 * open after the preview, so the same figures can be shown for another date.
 */
#include "reports/windows/frmDailySummary_ZEB.h"

#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/windows/AmountBox.h"
#include "reports/windows/CashierAmounts.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"
#include "common/SharedHelpers.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmDailySummary_ZEB::frmDailySummary_ZEB(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmDailySummary_ZEB"));
    setWindowTitle(QStringLiteral("Daily Summary"));
    const reportwin::ReportSession session = reportwin::CurrentSession();

    QGroupBox* fraDate =
        reportwin::MakeReportDateFrame(this, QStringLiteral("dtReportDate"), session.CollectionDate, dtReportDate);
    mskBalance = reportwin::MakeAmountBox(QStringLiteral("mskBalance"), this, true);
    mskDeposit = reportwin::MakeAmountBox(QStringLiteral("mskDeposit"), this, true);
    // The two labels are made here by hand, with 0 for the balance and 1 for the deposit, because
    // this window does not use the shared set of cashier amounts.
    lblBalance.add(0, new QLabel(QStringLiteral("Beginning Balance:"), this));
    lblBalance.add(1, new QLabel(QStringLiteral("Deposit:"), this));
    auto* amounts = new QFormLayout;
    amounts->addRow(lblBalance[0], mskBalance);
    amounts->addRow(lblBalance[1], mskDeposit);
    QGroupBox* fraEncoder = reportwin::MakeEncoderFrame(this, session.EmployeeName, txtEncoder);
    QHBoxLayout* buttons = reportwin::MakeShowExitButtons(this, cmdReport);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fraDate);
    outer->addLayout(amounts);
    outer->addWidget(fraEncoder);
    outer->addLayout(buttons);
    connect(cmdReport[0], &QPushButton::clicked, this, &frmDailySummary_ZEB::Show);
    connect(cmdReport[1], &QPushButton::clicked, this, &QWidget::close);
}

void frmDailySummary_ZEB::Show() {
    // Only an empty text is refused here. A typed 0.00 counts as filled in and goes on to the
    // check of both boxes. Returning at once means that one message is shown at a time, the
    // balance before the deposit.
    if (mskBalance->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Beginning balance has been left blank!"), ui::vbExclamation, windowTitle());
        return;
    }
    if (mskDeposit->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Deposit has been left blank!"), ui::vbExclamation, windowTitle());
        return;
    }
    // This has to come before the guarded step, where AmountOfBox reads the same two texts as
    // numbers.
    if (!reportwin::CheckAmountBoxes(this, {mskBalance, mskDeposit})) return;
    reportwin::Guarded([this] {
        const reportwin::ReportSession session = reportwin::CurrentSession();
        const QString dateText = reportwin::DateText(dtReportDate->date());
        // The keys are parameter names and are matched by name, not by place, so the order of the
        // entries does not matter but their spelling, with or without the "@", does.
        const std::map<QString, db::Variant> values = {
            {QStringLiteral("@REPORTDATE"), db::Variant(dateText)},
            {QStringLiteral("HOSPITAL"), db::Variant(session.HospitalName)},
            {QStringLiteral("ADDRESS"), db::Variant(session.HospitalAddress)},
            {QStringLiteral("BALANCE"), reportwin::AmountValue(reportwin::AmountOfBox(mskBalance))},
            {QStringLiteral("DEPOCIT"), reportwin::AmountValue(reportwin::AmountOfBox(mskDeposit))},
            {QStringLiteral("@USERID"), db::Variant(session.EmployeeCode)},
        };
        reportwin::ShowByName(session.ReportPath(QStringLiteral("DailyReportSummary.rpt")), values,
                              QStringLiteral("Cashier's Report (") + dateText + QLatin1Char(')'));
    });
}
