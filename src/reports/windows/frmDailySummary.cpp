#include "reports/windows/frmDailySummary.h"

#include "platform/db/Recordset.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/windows/AmountBox.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"
#include "reports/windows/frmDailySummary_ZEB.h"
#include "common/SharedHelpers.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmDailySummary::frmDailySummary(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDailySummary"));
    setWindowTitle(QStringLiteral("Daily Summary"));
    const reportwin::ReportSession session = reportwin::CurrentSession();

    auto* fraDate = new QGroupBox(QStringLiteral("Report Date"), this);
    dtReportDate = reportwin::MakeDatePicker(QStringLiteral("dtReportDate"), QStringLiteral("MM/dd/yyyy"),
                                             session.CollectionDate, fraDate);
    (new QHBoxLayout(fraDate))->addWidget(dtReportDate);

    mskBalance = reportwin::MakeAmountBox(QStringLiteral("mskBalance"), this, true);
    mskUncollectedCC = reportwin::MakeAmountBox(QStringLiteral("mskUncollectedCC"), this, false);
    mskCollectedCC = reportwin::MakeAmountBox(QStringLiteral("mskCollectedCC"), this, false);
    mskDeposit = reportwin::MakeAmountBox(QStringLiteral("mskDeposit"), this, true);
    lblBalance.add(0, new QLabel(QStringLiteral("Beginning Balance"), this));
    lblBalance.add(3, new QLabel(QStringLiteral("Uncollected C.C."), this));
    lblBalance.add(4, new QLabel(QStringLiteral("Collected C.C."), this));
    lblBalance.add(1, new QLabel(QStringLiteral("For Deposit"), this));
    auto* amounts = new QFormLayout;
    amounts->addRow(lblBalance[0], mskBalance);
    amounts->addRow(lblBalance[3], mskUncollectedCC);
    amounts->addRow(lblBalance[4], mskCollectedCC);
    amounts->addRow(lblBalance[1], mskDeposit);

    auto* fraEncoder = new QGroupBox(QStringLiteral("Encoder"), this);
    txtEncoder = new QLineEdit(session.EmployeeName, fraEncoder);
    txtEncoder->setObjectName(QStringLiteral("txtEncoder"));
    txtEncoder->setReadOnly(true);
    (new QHBoxLayout(fraEncoder))->addWidget(txtEncoder);

    cmdReport.add(0, new QPushButton(QStringLiteral("&Show"), this));
    cmdReport.add(1, new QPushButton(QStringLiteral("E&xit"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdReport[0]);
    buttons->addWidget(cmdReport[1]);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fraDate);
    outer->addLayout(amounts);
    outer->addWidget(fraEncoder);
    outer->addLayout(buttons);

    if (session.SiteCode == QLatin1String("AZU")) {
        lblBalance[1]->hide();
        mskDeposit->hide();
        lblBalance[3]->setText(QStringLiteral("Credit Card"));
        lblBalance[4]->setText(QStringLiteral("Check Payments"));
    }
    connect(cmdReport[0], &QPushButton::clicked, this, &frmDailySummary::Show);
    connect(cmdReport[1], &QPushButton::clicked, this, &QDialog::reject);
}

QString frmDailySummary::DailyInpatientCommand(const QDate& date) {
    return QStringLiteral("Billing..sp_Cash_DailyInpatient '") + reportwin::DateText(date) + QLatin1Char('\'');
}

void frmDailySummary::Show() {
    if (mskBalance->text().isEmpty())
        ui::MsgBox(QStringLiteral("Beginning balance has been left blank!"), ui::vbExclamation, windowTitle());
    if (mskDeposit->text().isEmpty())
        ui::MsgBox(QStringLiteral("Deposit has been left blank!"), ui::vbExclamation, windowTitle());
    reportwin::Guarded([this] { PrintCashierReport(); });
}

void frmDailySummary::PrintCashierReport() {
    ui::WaitCursor wait;
    const reportwin::ReportSession session = reportwin::CurrentSession();
    const QDate date = dtReportDate->date();
    double inpatient = 0;
    db::Recordset rs;
    rs.Open(DailyInpatientCommand(date), session.UserConnection);
    if (!rs.Eof()) inpatient = rs.Number(QStringLiteral("Amount"));
    rs.Close();
    const QString dateText = reportwin::DateText(date);
    const std::map<QString, db::Variant> values = {
        {QStringLiteral("@REPORTDATE"), db::Variant(dateText)},
        {QStringLiteral("HOSPITAL"), db::Variant(session.HospitalName)},
        {QStringLiteral("ADDRESS"), db::Variant(session.HospitalAddress)},
        {QStringLiteral("CASHONHAND"), db::Variant(ToAmount(mskBalance->text()))},
        {QStringLiteral("DEPOSITS"), db::Variant(ToAmount(mskDeposit->text()))},
        {QStringLiteral("UNCOLLECTEDCC"), db::Variant(ToAmount(mskUncollectedCC->text()))},
        {QStringLiteral("COLLECTEDCC"), db::Variant(ToAmount(mskCollectedCC->text()))},
        {QStringLiteral("INPATIENT"), db::Variant(inpatient)},
        {QStringLiteral("ENCODER"), db::Variant(session.EmployeeName)},
    };
    wait.release();
    reportwin::ShowByName(session.ReportPath(QStringLiteral("CashierReport.rpt")), values,
                          QStringLiteral("Cashier's Report (") + dateText + QLatin1Char(')'));
}

void ShowDailyCashReportSummary(const QString& siteCode, QWidget* parent) {
    if (siteCode == QLatin1String("ZEB")) {
        auto* window = new frmDailySummary_ZEB(parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return;
    }
    frmDailySummary window(parent);
    ui::ExecModal(window);
}
