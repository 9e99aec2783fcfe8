/*
 * Loads, edits and stores the cash position of one date, then previews its report. Amounts are
 * handled as whole cents: LoadPosition converts what the database returns, the boxes hold
 * formatted text, and Cents reads that text back. A change in one of the three amount boxes
 * triggers ComputeNetCash, while CheckAmountBox tidies or refuses a box when it is left. Save
 * repeats the checks, sends UpdatePositionCommand, previews the report and closes the window. The
 * constructor creates and connects the controls before it loads them.
 */
#include "reports/windows/frmCashPosition.h"

#include "platform/runtime/AmountReader.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"

#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {

// A box's amount in cents, read by the entry windows' strict reader (at most
// 9,999,999,999,999.99 either way, so three of them add up without leaving a 64-bit count of
// cents); a box that is no amount counts 0.
qint64 Cents(const QLineEdit* box) {
    const rt::AmountReading r = rt::ReadAmount(box->text());
    return r.ok ? r.value.Cents() : 0;
}

// The net cash, or nothing when it is beyond the largest amount a box takes.
std::optional<qint64> NetCents(const QLineEdit* balance, const QLineEdit* receipts, const QLineEdit* checks) {
    // For 1,000.00 forwarded, 250.50 received and 300.25 paid out this is 100000 + 25050 - 30025 =
    // 95025 cents, or 950.25.
    const qint64 net = Cents(balance) + Cents(receipts) - Cents(checks);
    // Each amount may be within the limit while their sum is not: two boxes at the largest amount
    // with no disbursements give about twice the limit, so there is no net to show.
    if (!rt::IsWithinLargestAmount(rt::Currency::FromCents(net))) return std::nullopt;
    return net;
}

QString NetCashTooLargeMessage() {
    return QStringLiteral("The net cash (forwarded balance, plus receipts, less disbursements) is beyond the "
                          "largest amount, 9,999,999,999,999.99.");
}
QString Shown(qint64 cents) { return rt::FormatNumber(rt::FromCents(cents)); }
// The text for the command has two decimals and no thousands separators, since a comma would split
// one argument into two: 123456 cents becomes 1234.56.
QString Sent(qint64 cents) { return rt::Format(rt::FromCents(cents), QStringLiteral("0.00")); }

QLineEdit* AmountBox(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace

frmCashPosition::frmCashPosition(const QString& reportDate, QWidget* parent)
    : QWidget(parent, Qt::Window), reportDate_(reportDate) {
    setObjectName(QStringLiteral("frmCashPosition"));
    setWindowTitle(QStringLiteral("Cash Position Report"));
    // Closing deletes the window, so it has to be created with new, and a caller must not use its
    // pointer after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    txtBalance = AmountBox("txtBalance", this);
    txtReceiptSeries = new QLineEdit(this);
    txtReceiptSeries->setObjectName(QStringLiteral("txtReceiptSeries"));
    txtReceiptAmount = AmountBox("txtReceiptAmount", this);
    txtReceiptNotes = new QPlainTextEdit(this);
    txtReceiptNotes->setObjectName(QStringLiteral("txtReceiptNotes"));
    txtCheckSeries = new QLineEdit(this);
    txtCheckSeries->setObjectName(QStringLiteral("txtCheckSeries"));
    txtCheckAmount = AmountBox("txtCheckAmount", this);
    txtNetCash = AmountBox("txtNetCash", this);
    txtNetCash->setReadOnly(true);
    txtNotes = new QPlainTextEdit(this);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    cmdSave = new QPushButton(QStringLiteral("&Save && Print"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {cmdSave, cmdClose}) b->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Forwarded Balance"), txtBalance);
    auto* receipts = new QHBoxLayout;
    receipts->addWidget(txtReceiptSeries, 2);
    receipts->addWidget(txtReceiptAmount, 1);
    form->addRow(QStringLiteral("ADD: RECEIPT"), receipts);
    auto* fraReceiptNotes = new QGroupBox(QStringLiteral("Receipt Notes"), this);
    (new QVBoxLayout(fraReceiptNotes))->addWidget(txtReceiptNotes);
    form->addRow(fraReceiptNotes);
    auto* checks = new QHBoxLayout;
    checks->addWidget(new QLabel(QStringLiteral("CHECK NOS."), this));
    checks->addWidget(txtCheckSeries, 2);
    checks->addWidget(txtCheckAmount, 1);
    form->addRow(QStringLiteral("LESS: DISBURSEMENTS"), checks);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    form->addRow(rule);
    form->addRow(QString(), txtNetCash);
    auto* fraNote = new QGroupBox(QStringLiteral("Note"), this);
    (new QVBoxLayout(fraNote))->addWidget(txtNotes);
    form->addRow(fraNote);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(form);
    outer->addLayout(buttons);

    auto* enter = ui::EnterMovesFocus::install(this);
    (void)enter;
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    for (QLineEdit* box : {txtBalance, txtReceiptAmount, txtCheckAmount}) {
        // The guard judges a box when it is left, while textChanged keeps the net current during
        // typing.
        guard->guard(box, [this, box] { return CheckAmountBox(box); });
        connect(box, &QLineEdit::textChanged, this, &frmCashPosition::ComputeNetCash);
    }
    // Close must work even when an amount box holds something unreadable.
    ui::FocusGuard::setCausesValidation(cmdClose, false);
    connect(cmdSave, &QPushButton::clicked, this, &frmCashPosition::Save);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    // Comes last because loading writes into the boxes and relies on their connections.
    LoadPosition();
}

// A plain QWidget does not close on Escape as a QDialog does, so it is handled here. Closing this
// way stores nothing.
void frmCashPosition::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Reads up to three result sets into local variables and fills the boxes only after the last one.
// If a query fails part-way, the boxes are left untouched instead of showing a mix of loaded and
// missing values.
void frmCashPosition::LoadPosition() {
    reportwin::Guarded([this] {
        ui::WaitCursor wait;
        const db::Connection db = reportwin::CurrentSession().Db;
        const QString date = db::Quote(reportDate_);
        qint64 balance = 0, receipts = 0, checks = 0;
        QString series, receiptNotes, checkSeries, notes;
        db::Recordset rs;
        rs.Open(QStringLiteral("BILLING..spCash_ForwardedBalance ") + date, db, db::CursorType::Dynamic,
                db::LockType::Optimistic);
        if (!rs.Eof()) {
            balance = rt::ToCents(rs.Number(QStringLiteral("Balance")));
            series = rs.Text(QStringLiteral("ReceiptSeries"));
            receipts = rt::ToCents(rs.Number(QStringLiteral("ReceiptAmount")));
        }
        // The same recordset is opened again below, so each result is closed first.
        rs.Close();
        // The receipt series query is a fallback for when the first result gave neither an amount
        // nor a series. A series with a zero amount, or an amount without a series, is kept as it
        // is.
        if (receipts == 0 && series.isEmpty()) {
            rs.Open(QStringLiteral("BILLING..spCash_CashPositionReceiptSeries ") + date, db, db::CursorType::Dynamic,
                    db::LockType::Optimistic);
            if (!rs.Eof()) {
                series = rs.Text(QStringLiteral("ReceiptSeries"));
                receipts = rt::ToCents(rs.Number(QStringLiteral("ReceiptAmount")));
            }
            rs.Close();
        }
        rs.Open(QStringLiteral("BILLING..spCash_LoadCashPosition ") + date, db, db::CursorType::Dynamic,
                db::LockType::Optimistic);
        // With no stored position for the date, the disbursements stay 0 and the notes empty.
        if (!rs.Eof()) {
            receiptNotes = rs.Text(QStringLiteral("ReceiptNotes"));
            checkSeries = rs.Text(QStringLiteral("CheckSeries"));
            checks = rt::ToCents(rs.Number(QStringLiteral("CheckAmount")));
            notes = rs.Text(QStringLiteral("Notes"));
        }
        rs.Close();
        txtBalance->setText(Shown(balance));
        txtReceiptSeries->setText(series);
        txtReceiptAmount->setText(Shown(receipts));
        txtReceiptNotes->setPlainText(receiptNotes);
        txtCheckSeries->setText(checkSeries);
        txtCheckAmount->setText(Shown(checks));
        txtNotes->setPlainText(notes);
        // Setting the amounts above already fired ComputeNetCash, the first times on a half-filled
        // form; this writes the net straight from the loaded cents.
        txtNetCash->setText(Shown(balance + receipts - checks));
    });
}

// Runs while the user is still typing, so it shows no message and blanks the net when it is out of
// range. Writing txtNetCash does not call it again, because that box is not connected.
void frmCashPosition::ComputeNetCash() {
    const std::optional<qint64> net = NetCents(txtBalance, txtReceiptAmount, txtCheckAmount);
    txtNetCash->setText(net ? Shown(*net) : QString());
}

bool frmCashPosition::CheckAmountBox(QLineEdit* box) {
    const rt::AmountReading r = rt::ReadAmount(box->text());
    if (!r.ok) {
        // The reader's own message is passed on just for an amount that is too large; its other
        // refusals get the short text.
        ui::MsgBox(r.message == rt::AmountTooLargeMessage() ? r.message : QStringLiteral("Invalid entry!"),
                   ui::vbExclamation, ui::AppTitle());
        return false;
    }
    box->setText(Shown(r.value.Cents()));
    // Setting the box to text it already holds emits no textChanged, so the net is computed
    // explicitly.
    ComputeNetCash();
    return true;
}

// Builds the arguments by position: date, balance, receipt series and amount, receipt notes, check
// series and amount, notes, net. It checks nothing itself: an unreadable box is sent as 0.00,
// which is why Save tests the boxes first.
QString frmCashPosition::UpdatePositionCommand() const {
    // Each amount is read once, so the net at the end of the command matches the three amounts
    // sent with it.
    const qint64 balance = Cents(txtBalance), receipts = Cents(txtReceiptAmount), checks = Cents(txtCheckAmount);
    const QChar c = QLatin1Char(',');
    return QStringLiteral("BILLING..spCash_UpdatePosition ") + db::Quote(reportDate_) + c + Sent(balance) + c +
           db::Quote(txtReceiptSeries->text()) + c + Sent(receipts) + c + db::Quote(txtReceiptNotes->toPlainText()) + c +
           db::Quote(txtCheckSeries->text()) + c + Sent(checks) + c + db::Quote(txtNotes->toPlainText()) + c +
           Sent(balance + receipts - checks);
}

void frmCashPosition::Save() {
    // Repeats the check made on leaving a box, since an unreadable amount would otherwise be
    // stored as zero. The first bad box gets the focus and ends the save.
    for (QLineEdit* box : {txtBalance, txtReceiptAmount, txtCheckAmount}) {
        const rt::AmountReading r = rt::ReadAmount(box->text());
        if (!r.ok) {
            ui::MsgBox(r.message == rt::AmountTooLargeMessage() ? r.message : QStringLiteral("Invalid entry!"),
                       ui::vbExclamation, ui::AppTitle());
            box->setFocus();
            return;
        }
    }
    if (!NetCents(txtBalance, txtReceiptAmount, txtCheckAmount)) {
        ui::MsgBox(NetCashTooLargeMessage(), ui::vbExclamation, ui::AppTitle());
        txtBalance->setFocus();
        return;
    }
    ComputeNetCash();
    const reportwin::ReportSession session = reportwin::CurrentSession();
    const bool saved = reportwin::Guarded([&] {
        ui::WaitCursor wait;
        db::Connection db = session.Db;
        db.Execute(UpdatePositionCommand());
    });
    // A failed save keeps the window open with the entries still in it.
    if (!saved) return;
    // The result is not tested: the position is already stored, so the window closes even when the
    // preview fails.
    reportwin::Guarded([&] {
        reportwin::ShowByName(session.ReportPath(QStringLiteral("ReportCashPosition.rpt")),
                              {{QStringLiteral("@REPORTDATE"), db::Variant(reportDate_)}},
                              QStringLiteral("Cash Position Report"));
    });
    close();
}
