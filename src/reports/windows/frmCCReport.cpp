/*
 * Collects the choices for a credit card report, runs the matching preparation command and then
 * opens, optionally exports and previews the report. View drives the sequence: it executes the
 * command, calls ShowCreditCardReport to open and fill the document, closes the dialog and shows
 * the preview. The preparation has to succeed before the report is opened. The controls hold the
 * state, and both View and ShowCreditCardReport read the period and date basis from them. Card and
 * batch look-ups write their results back into the same boxes.
 */
#include "reports/windows/frmCCReport.h"
#include "platform/runtime/Clock.h"

#include "common/clsCard.h"
#include "platform/db/Recordset.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/viewers/ExportDocument.h"
#include "reports/viewers/ReportHelpers.h"
#include "reports/windows/CardReport.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"
#include "reports/windows/clsCardBatch.h"
#include "session/Session.h"

#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmCCReport::frmCCReport(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCCReport"));
    setWindowTitle(QStringLiteral("Credit Card Report"));
    // Set once here and read when the export file is named, so a caller can change the public
    // field after construction.
    ExportFolder = reportwin::DocumentsFolder();
    const reportwin::ReportSession session = reportwin::CurrentSession();

    auto* fraKind = new QGroupBox(QStringLiteral("Report"), this);
    optDaily = new QRadioButton(QStringLiteral("&Daily Report"), fraKind);
    optPreview = new QRadioButton(QStringLiteral("New Batch (&Preview)"), fraKind);
    optBatch = new QRadioButton(QStringLiteral("&Reprint Batch"), fraKind);
    optFinal = new QRadioButton(QStringLiteral("New Batch (&Final)"), fraKind);
    optDaily->setChecked(true);
    optDaily->setObjectName(QStringLiteral("optDaily"));
    optPreview->setObjectName(QStringLiteral("optPreview"));
    optBatch->setObjectName(QStringLiteral("optBatch"));
    optFinal->setObjectName(QStringLiteral("optFinal"));
    auto* kinds = new QGridLayout(fraKind);
    kinds->addWidget(optDaily, 0, 0);
    kinds->addWidget(optPreview, 0, 1);
    kinds->addWidget(optBatch, 1, 0);
    kinds->addWidget(optFinal, 1, 1);

    // Radio buttons exclude each other within one parent, so this second group box keeps the date
    // basis independent of the report kind.
    auto* fraBasis = new QGroupBox(QStringLiteral("Date Basis"), this);
    Option1 = new QRadioButton(QStringLiteral("Transaction Date"), fraBasis);
    optCollection = new QRadioButton(QStringLiteral("Collection Date"), fraBasis);
    optCollection->setChecked(true);
    Option1->setObjectName(QStringLiteral("Option1"));
    optCollection->setObjectName(QStringLiteral("optCollection"));
    auto* basis = new QHBoxLayout(fraBasis);
    basis->addWidget(Option1);
    basis->addWidget(optCollection);

    // Both pickers start at the server date, which makes the default period a single day. The
    // index is the picker's role, 0 for from and 1 for to, and is also the suffix of its object
    // name. The event filter lets focus on a picker choose the report kind.
    for (int i = 0; i < 2; ++i) {
        auto* picker = new QDateEdit(session.ServerDate, this);
        picker->setObjectName(QStringLiteral("dtpReportDate%1").arg(i));
        picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        picker->setCalendarPopup(true);
        picker->installEventFilter(this);
        dtpReportDate.add(i, picker);
    }
    txtCardID = new QLineEdit(this);
    txtCardID->setObjectName(QStringLiteral("txtCardID"));
    txtCardID->setMaximumWidth(70);
    txtCardID->installEventFilter(this);
    txtCardName = new QLineEdit(this);
    txtCardName->setObjectName(QStringLiteral("txtCardName"));
    txtCardName->setReadOnly(true);
    txtBatch = new QLineEdit(this);
    txtBatch->setObjectName(QStringLiteral("txtBatch"));
    txtReportDate = new QLineEdit(this);
    txtReportDate->setObjectName(QStringLiteral("txtReportDate"));
    cmdBatch = new QPushButton(QStringLiteral("..."), this);
    cmdBatch->setObjectName(QStringLiteral("cmdBatch"));
    cmdBatch->setMaximumWidth(32);
    txtPrintDate = new QLineEdit(this);
    txtPrintDate->setObjectName(QStringLiteral("txtPrintDate"));
    txtPrintDate->setReadOnly(true);
    cmdView = new QPushButton(QStringLiteral("&View Report"), this);
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Without this, Enter in the dialog would press one of these buttons instead of moving the
    // focus or looking up a card.
    for (QPushButton* b : {cmdBatch, cmdView, cmdCancel}) b->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Report Period:"), this), 0, 0);
    grid->addWidget(dtpReportDate[0], 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("to"), this), 0, 2);
    grid->addWidget(dtpReportDate[1], 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Card Type:"), this), 1, 0);
    grid->addWidget(txtCardID, 1, 1);
    grid->addWidget(txtCardName, 1, 2, 1, 2);
    auto* fraBatch = new QGroupBox(this);
    auto* batchRow = new QGridLayout(fraBatch);
    batchRow->addWidget(new QLabel(QStringLiteral(" Batch #"), fraBatch), 0, 0);
    batchRow->addWidget(new QLabel(QStringLiteral(" Date"), fraBatch), 0, 1);
    batchRow->addWidget(txtBatch, 1, 0);
    batchRow->addWidget(txtReportDate, 1, 1);
    batchRow->addWidget(cmdBatch, 1, 2);
    auto* fraPrint = new QGroupBox(QStringLiteral("Last Print Date/Time"), this);
    (new QHBoxLayout(fraPrint))->addWidget(txtPrintDate);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(fraKind);
    outer->addWidget(fraBasis);
    outer->addLayout(grid);
    outer->addWidget(fraBatch);
    outer->addWidget(fraPrint);
    outer->addLayout(buttons);

    // Each call puts its second widget right after its first, so the calls form one chain and
    // depend on their order. A control added in the middle replaces one link with two.
    setTabOrder(optDaily, optPreview);
    setTabOrder(optPreview, optBatch);
    setTabOrder(optBatch, optFinal);
    setTabOrder(optFinal, Option1);
    setTabOrder(Option1, optCollection);
    setTabOrder(optCollection, dtpReportDate[0]);
    setTabOrder(dtpReportDate[0], dtpReportDate[1]);
    setTabOrder(dtpReportDate[1], txtCardID);
    setTabOrder(txtCardID, txtCardName);
    setTabOrder(txtCardName, txtBatch);
    setTabOrder(txtBatch, txtReportDate);
    setTabOrder(txtReportDate, cmdBatch);
    setTabOrder(cmdBatch, txtPrintDate);
    setTabOrder(txtPrintDate, cmdView);
    setTabOrder(cmdView, cmdCancel);

    // Enter in the batch boxes moves on (the batch box's check runs on leaving it).
    auto* enter = ui::EnterMovesFocus::install(this);
    // Enter in the card box belongs to eventFilter, which looks the card up there.
    enter->exclude(txtCardID);
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    // Going back past the batch box looks nothing up.
    guard->guardForward(txtBatch, [this] { return ValidateBatch(); });
    // Cancel must work even when the batch box holds a number that would fail its look-up.
    ui::FocusGuard::setCausesValidation(cmdCancel, false);

    connect(cmdBatch, &QPushButton::clicked, this, &frmCCReport::BrowseBatch);
    connect(cmdView, &QPushButton::clicked, this, &frmCCReport::View);
    // A daily run stores its date before the command executes, so a failed run can leave one
    // behind; Cancel clears it before the dialog closes.
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        selectedDate_.clear();
        reject();
    });

    // The last print of the card report.
    reportwin::Guarded([&] {
        db::Recordset rs;
        rs.Open(QStringLiteral("select * from BILLING..tbCashOptions"), session.Db);
        // With no options row the print date stays blank. A null or invalid date is also shown as
        // blank; 5 March 2024 at 14:05:09 appears as 3/5/2024 2:05:09 followed by the PM mark.
        if (!rs.Eof()) {
            const QDateTime printed = rs.Date(QStringLiteral("CardReportDate"));
            txtPrintDate->setText(rs.IsNull(QStringLiteral("CardReportDate")) || !printed.isValid()
                                      ? QString()
                                      : printed.toString(QStringLiteral("M/d/yyyy h:mm:ss AP")));
        }
        rs.Close();
    });
}

// Handles two cases for the watched boxes, then passes the event to QDialog. Focus on either date
// picker selects Daily Report, whatever kind was chosen before; the event itself goes on, so the
// picker still receives its focus.
bool frmCCReport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && dtpReportDate.indexOf(watched) >= 0) optDaily->setChecked(true);
    if (watched == txtCardID && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main Enter key and Key_Enter the one on the numeric keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!txtCardID->text().isEmpty()) LookUpCard();
            // The key is consumed even when the box is empty and nothing was looked up, so neither
            // the line edit nor the dialog acts on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Replaces the typed code with the one the look-up settled on and fills in the name. Both are used
// later: the code goes into the preparation command, the name into the values of the report and
// its subreports.
void frmCCReport::LookUpCard() {
    clsCard card;
    reportwin::Guarded([&] { card.Validate(txtCardID->text()); });
    txtCardID->setText(card.Code());
    txtCardName->setText(card.CardName());
}

// Runs when the batch box is left going forward; false refuses the move. A batch that is found
// also switches the kind to Reprint Batch, so a typed number takes effect without a click on the
// option.
bool frmCCReport::ValidateBatch() {
    // Nothing typed, nothing to look up: an empty box is left freely (with no batch on file its
    // look-up said "Item does not exists." at every way out but Shift+Tab); "..." lists them.
    if (txtBatch->text().trimmed().isEmpty()) return true;
    clsCardBatch batch;
    QString code = txtBatch->text();
    // Stays false when the look-up fails inside Guarded, so an error and an unknown batch are
    // refused alike.
    bool found = false;
    reportwin::Guarded([&] { found = batch.Validate(code); });
    if (!found) return false;
    optBatch->setChecked(true);
    txtBatch->setText(batch.Batch());
    // The date is written without leading zeros, as in 3/5/2024 for 5 March 2024.
    txtReportDate->setText(batch.ReportDate().date().toString(QStringLiteral("M/d/yyyy")));
    return true;
}

// The counterpart of ValidateBatch for the browse button: it passes no typed number and takes the
// result from the batch object. When nothing is found the boxes and the report kind stay as they
// were.
void frmCCReport::BrowseBatch() {
    clsCardBatch batch;
    QString code;
    bool found = false;
    reportwin::Guarded([&] { found = batch.Validate(code); });
    if (!found) return;
    // As the batch typed and looked up: Reprint Batch, the batch and its date.
    optBatch->setChecked(true);
    txtBatch->setText(batch.Batch());
    txtReportDate->setText(batch.ReportDate().date().toString(QStringLiteral("M/d/yyyy")));
    // The focus is put in the batch box first because the move to the next control starts from
    // there.
    txtBatch->setFocus();
    ui::EnterMovesFocus::moveNext(txtBatch);
}

void frmCCReport::View() {
    // 1 selects by collection date, 0 by transaction date. ShowCreditCardReport derives the same
    // flag, so the prepared data and the report's values agree.
    const int flag = optCollection->isChecked() ? 1 : 0;
    const QDate from = dtpReportDate[0]->date();
    const QDate to = dtpReportDate[1]->date();
    // Daily is the fallback; the options exclude each other, so at most one of the tests below
    // replaces it.
    reportwin::CardReportKind kind = reportwin::CardReportKind::Daily;
    if (optPreview->isChecked()) kind = reportwin::CardReportKind::Preview;
    if (optBatch->isChecked()) kind = reportwin::CardReportKind::Batch;
    if (optFinal->isChecked()) kind = reportwin::CardReportKind::Final;
    if (kind == reportwin::CardReportKind::Daily) selectedDate_ = from.toString(QStringLiteral("MM/dd/yyyy"));
    const bool prepared = reportwin::Guarded([&] {
        ui::WaitCursor wait;
        reportwin::CurrentSession().Db.Execute(
            reportwin::CardReportCommand(kind, from, to, flag, txtCardID->text(), txtBatch->text()));
    });
    // Without a successful preparation the report would open on data that does not belong to these
    // choices, so the window stays for another try.
    if (!prepared) return;
    if (ShowCreditCardReport()) {
        // The dialog is closed before the preview opens. The lambda captures nothing, so the
        // preview step does not depend on this window's controls.
        accept();
        reportwin::Guarded([] { reportwin::ShowDocument(QStringLiteral("Credit Card Transactions"), false); });
    }
}

// Opens the report and hands over its values, then offers the export. The result tells View
// whether there is a document to preview: false means opening or filling failed, and declining the
// export still returns true.
bool frmCCReport::ShowCreditCardReport() {
    const QDate from = dtpReportDate[0]->date();
    const QDate to = dtpReportDate[1]->date();
    const int flag = optCollection->isChecked() ? 1 : 0;
    const reportwin::ReportSession session = reportwin::CurrentSession();
    const bool opened = reportwin::Guarded([&] {
        // The wait cursor lives inside the lambda, so it is gone before the export question
        // appears.
        ui::WaitCursor wait;
        reportwin::OpenDocument(QStringLiteral("Billing"), session.ReportPath(QStringLiteral("ReportCreditCardTrans.rpt")),
                                reportwin::CardReportValues(from, to, flag, session.HospitalName,
                                                            session.HospitalAddress, txtCardName->text()));
        // Both subreports take the same values as each other, and they can be filled only once the
        // main document is open.
        const auto sub = reportwin::CardSubreportValues(from, to, flag, txtCardName->text());
        reportwin::FillSubreport(QStringLiteral("sum_creditcard"), sub);
        reportwin::FillSubreport(QStringLiteral("sum_percollector"), sub);
    });
    if (!opened) return false;
    const QString file = reportwin::CardExportFile(ExportFolder, rt::Now());
    if (ui::MsgBox(QStringLiteral("Do you want to export the file?"), ui::vbYesNo | ui::vbInformation) == ui::vbYes) {
        // CurrentReport is dereferenced here, so this line must stay behind the check that the
        // document was opened.
        ExportDocument(*session::Current().CurrentReport, file, report::ExportOptions::FormatExcel50, true,
                       /*programNamed=*/true);
    }
    return true;
}
