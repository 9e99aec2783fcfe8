/*
 * Builds the daily summary window for a range of dates and one collector or all of them, and
 * previews the cashier's report from it. Collector turns the option and the ID box into one text,
 * which both the in-patient query and the report's values take, so the two cover the same people.
 * Show checks the collector and the amounts first, and then queries and previews inside one
 * guarded step. The shift controls are filled and displayed but stay disabled, and no shift is
 * read when the report is made.
 */
#include "reports/windows/frmDailySummary_TARVE.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/windows/AmountBox.h"
#include "reports/windows/CashierAmounts.h"
#include "reports/windows/CollectorBox.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"
#include "reports/windows/ShiftList.h"
#include "common/SharedHelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmDailySummary_TARVE::frmDailySummary_TARVE(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmDailySummary_TARVE"));
    setWindowTitle(QStringLiteral("Daily Summary"));
    const reportwin::ReportSession session = reportwin::CurrentSession();
    auto* fraDate = new QGroupBox(QStringLiteral("Report Date"), this);
    dtReportDateStart = reportwin::MakeDatePicker(QStringLiteral("dtReportDateStart"), QStringLiteral("MM/dd/yyyy"),
                                                  session.CollectionDate, fraDate);
    dtReportDateEnd = reportwin::MakeDatePicker(QStringLiteral("dtReportDateEnd"), QStringLiteral("MM/dd/yyyy"),
                                                session.CollectionDate, fraDate);
    auto* dates = new QHBoxLayout(fraDate);
    dates->addWidget(dtReportDateStart);
    dates->addWidget(dtReportDateEnd);
    auto* fraOptions = new QGroupBox(QStringLiteral("Report Options"), this);
    optReportOption.add(0, new QRadioButton(QStringLiteral("All Encoders"), fraOptions));
    optReportOption.add(1, new QRadioButton(QStringLiteral("Per Encoder"), fraOptions));
    // The window opens on the employee who is signed in: Per Encoder is checked and the ID box
    // holds the session's employee code.
    optReportOption[1]->setChecked(true);
    txtCollectorID = new QLineEdit(session.EmployeeCode, fraOptions);
    txtCollectorID->setObjectName(QStringLiteral("txtCollectorID"));
    txtCollectorName = new QLineEdit(session.CashierName, fraOptions);
    txtCollectorName->setReadOnly(true);
    auto* options = new QGridLayout(fraOptions);
    options->addWidget(optReportOption[1], 0, 0);
    options->addWidget(txtCollectorID, 0, 1);
    options->addWidget(txtCollectorName, 0, 2);
    options->addWidget(optReportOption[0], 1, 0);
    auto* fraShift = new QGroupBox(QStringLiteral("Shift"), this);
    optShift.add(0, new QRadioButton(QStringLiteral("All Shifts"), fraShift));
    optShift.add(1, new QRadioButton(QStringLiteral("Specific Shift"), fraShift));
    optShift[0]->setChecked(true);
    cmbShift = new QComboBox(fraShift);
    auto* shifts = new QGridLayout(fraShift);
    shifts->addWidget(optShift[0], 0, 0);
    shifts->addWidget(optShift[1], 1, 0);
    shifts->addWidget(cmbShift, 1, 1);
    // The struct keeps the boxes for the shared checks and for CashierReportValues, while the
    // public members below point to the same widgets. A box replaced in one place must be replaced
    // in the other.
    amounts_ = reportwin::MakeCashierAmounts(this, session.Site, lblBalance);
    mskBalance = amounts_.balance;
    mskUncollectedCC = amounts_.uncollectedCC;
    mskCollectedCC = amounts_.collectedCC;
    mskDeposit = amounts_.deposit;
    QGroupBox* fraEncoder = reportwin::MakeEncoderFrame(this, session.EmployeeName, txtEncoder);
    QHBoxLayout* buttons = reportwin::MakeShowExitButtons(this, cmdReport);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fraDate);
    outer->addWidget(fraOptions);
    outer->addWidget(fraShift);
    outer->addLayout(amounts_.form);
    outer->addWidget(fraEncoder);
    outer->addLayout(buttons);

    // The loading is guarded so that a failed query does not stop the constructor. The window
    // still opens, with an empty shift list.
    reportwin::Guarded([&] {
        for (const reportwin::ShiftEntry& e : reportwin::LoadShifts(session.UserConnection, session.Site))
            cmbShift->addItem(e.text);
    });
    // The list is empty when no shift was loaded, so the first entry is selected only if there is
    // one.
    if (cmbShift->count() > 0) cmbShift->setCurrentIndex(0);
    cmbShift->setEnabled(false);
    // Neither the in-patient query nor the report takes a shift: the summary is of every
    // shift, and a shift cannot be chosen.
    optShift[1]->setEnabled(false);
    fraShift->setToolTip(QStringLiteral("The summary covers every shift."));
    reportwin::WireEncoderOptions(this, optReportOption, txtCollectorID);
    ui::EnterMovesFocus::install(this);
    reportwin::GuardCollectorBox(this, txtCollectorID, txtCollectorName);
    connect(cmdReport[0], &QPushButton::clicked, this, &frmDailySummary_TARVE::Show);
    connect(cmdReport[1], &QPushButton::clicked, this, &QWidget::close);
}

QString frmDailySummary_TARVE::Collector() const {
    // An empty result stands for every collector, and an ID box left blank under Per Encoder gives
    // the same empty text. For example, " 0042 " with Per Encoder gives "0042", and with All
    // Encoders it gives "".
    return optReportOption[1]->isChecked() ? txtCollectorID->text().trimmed() : QString();
}

QString frmDailySummary_TARVE::InpatientQuery() const {
    // The arguments go in the order start date, end date, collector. For 03/01/2024 to 03/05/2024
    // with All Encoders the text ends in '03/01/2024','03/05/2024',''. The collector is typed
    // text, so it passes through db::Escape before it is put between the quotes.
    return QStringLiteral("Billing..sp_Cash_DailySummary_ByShift_User '") +
           reportwin::DateText(dtReportDateStart->date()) + QStringLiteral("','") +
           reportwin::DateText(dtReportDateEnd->date()) + QStringLiteral("','") + db::Escape(Collector()) +
           QLatin1Char('\'');
}

void frmDailySummary_TARVE::Show() {
    // With the focus still in the ID box, the collector is checked here before anything else is
    // done, and a false result stops the report before the amounts are looked at or a query is
    // run.
    if (txtCollectorID->hasFocus() && !reportwin::CheckCollector(txtCollectorID, txtCollectorName)) return;
    if (!reportwin::CheckCashierAmounts(this, amounts_)) return;
    // This only informs: its result is not used and the report goes on with the blanks.
    reportwin::WarnBlankAmounts(this, amounts_);
    reportwin::Guarded([this] {
        const reportwin::ReportSession session = reportwin::CurrentSession();
        ui::WaitCursor wait;
        rt::Currency inpatient;
        db::Recordset rs;
        rs.Open(InpatientQuery(), session.UserConnection, db::CursorType::Dynamic, db::LockType::Optimistic);
        // Without a row the in-patient amount keeps its default value, and the report is still
        // previewed.
        if (!rs.Eof()) inpatient = rt::CCur(rs.Number(QStringLiteral("Amount")));
        rs.Close();
        const QString start = reportwin::DateText(dtReportDateStart->date());
        // The start date fills the place of the single report date that CashierReportValues
        // expects. The map is not const because the end of the range and the collector are added
        // to it below.
        std::map<QString, db::Variant> values = reportwin::CashierReportValues(
            amounts_, start, inpatient, session.HospitalName, session.HospitalAddress, session.EmployeeName);
        // The collections are of the same days and collectors as the in-patient figure.
        values[QStringLiteral("ENDDATE")] = db::Variant(reportwin::DateText(dtReportDateEnd->date()));
        values[QStringLiteral("COLLECTOR")] = db::Variant(Collector());
        // The cursor is released before the preview, since it would otherwise last until the end
        // of the guarded step.
        wait.release();
        reportwin::ShowByName(session.ReportPath(QStringLiteral("CashierReport.rpt")), values,
                              QStringLiteral("Cashier's Report (") + start + QLatin1Char(')'));
    });
}
