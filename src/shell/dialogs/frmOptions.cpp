/*
 * Shows the cashier's shift-start settings and saves them after confirmation. EditTerminalSettings
 * drives it: it loads the terminal row and the principal receipt, sets the session's shift and
 * receipt type, then builds, fills and runs the dialog. The constructor picks a shift and date
 * from the server clock, and Fill refines both, so Fill has to come second. Entries gathers the
 * fields into one value, used for the input check and again for the save. The outcome travels in
 * unloadAll_, which stays true until a save succeeds.
 */
#include "shell/dialogs/frmOptions.h"
#include "platform/runtime/Clock.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/DateBoxKeys.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/Twips.h"
#include "platform/ui/MsgBox.h"
#include "common/SharedHelpers.h"
#include "session/Session.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

int Px(int twips) { return ui::TwipsToPixels(twips); }

// Columns and widths are in pixels, while row tops are given in twips and go through Px. The
// suffix column ends at 346 + 44 = 390, inside the form's width of 408.
constexpr int kLabelLeft = 16;
constexpr int kFieldLeft = 140;
constexpr int kFieldWidth = 150;
constexpr int kSuffixLabelLeft = 300;
constexpr int kSuffixLeft = 346;
constexpr int kSuffixWidth = 44;
constexpr int kRowHeight = 22;
constexpr int kWidth = 408;

const db::Connection& UserConnection() {
    // Static, so the reference returned when the session has no current user stays valid after the
    // call.
    static const db::Connection none;
    return session::Current().CurrentUser ? session::Current().CurrentUser->SQLConnection() : none;
}

QString UserEmployeeCode() {
    return session::Current().CurrentUser ? session::Current().CurrentUser->EmployeeCode() : QString();
}

QLineEdit* NewBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QDateEdit* NewDate(QWidget* parent, const char* name) {
    auto* date = new QDateEdit(parent);
    date->setObjectName(QLatin1String(name));
    date->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    date->setCalendarPopup(true);
    return date;
}

}  // namespace

frmOptions::frmOptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Cashier's Environment Setting"));
    setModal(true);

    lblTitle = new QLabel(QStringLiteral("OR Sequence Number"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    lblTitle->setStyleSheet(QStringLiteral(
        "QLabel { background: #1f3b63; color: white; font-weight: bold; padding-left: 12px; }"));
    lblTitle->setGeometry(0, 0, kWidth, 36);

    lblCashier_ = new QLabel(QStringLiteral("Cashier"), this);
    txtCashier = NewBox(this, "txtCashier");
    lblORNumber = new QLabel(QStringLiteral("OR Number (NV)"), this);
    mskORNumber = NewBox(this, "mskORNumber");
    lblSuffix_ = new QLabel(QStringLiteral("Suffix"), this);
    mskSuffix = NewBox(this, "mskSuffix");
    ui::KeyFilter::apply(mskSuffix, ui::KeyRules::Upper());  // letters typed turn upper case
    lblORNumberV = new QLabel(QStringLiteral("OR Number (V)"), this);
    mskORNumberV = NewBox(this, "mskORNumberV");
    lblSuffixV = new QLabel(QStringLiteral("Suffix"), this);
    mskSuffixV = NewBox(this, "mskSuffixV");
    // This suffix and the "J" below are starting values; Fill replaces them when the terminal row
    // has a suffix that is not blank.
    mskSuffixV->setText(QStringLiteral("V"));
    mskORNumberQuen = NewBox(this, "mskORNumberQuen");
    mskSuffixQuen = NewBox(this, "mskSuffixQuen");
    mskSuffixQuen->setText(QStringLiteral("J"));
    lblPRNumber_ = new QLabel(QStringLiteral("PR Number"), this);
    mskPRNumber = NewBox(this, "mskPRNumber");
    lblManualOR_ = new QLabel(QStringLiteral("Manual OR #"), this);
    mskManualORNumber = NewBox(this, "mskManualORNumber");
    lblManualSuffix_ = new QLabel(QStringLiteral("Suffix"), this);
    mskManualSuffix = NewBox(this, "mskManualSuffix");
    lblCutOff_ = new QLabel(QStringLiteral("Collection Date"), this);
    dtpCutOff = NewDate(this, "dtpCutOff");
    // The date is locked until the end of the constructor, where the site setting may open it. A
    // locked date is still read by Entries and saved.
    dtpCutOff->setEnabled(false);
    // One Tab stop; the day's two digits typed stay in the day.
    ui::DateBoxKeys::install(dtpCutOff, /*stayInPart=*/true);
    lblShift_ = new QLabel(QStringLiteral("Shift"), this);
    cmbShift = new QComboBox(this);
    cmbShift->setObjectName(QStringLiteral("cmbShift"));
    cmbShift->setEditable(false);

    // Fields the cashier does not see: they carry the terminal row's values through the
    // dialog and back.
    MskDiagnosticNumber = NewBox(this, "MskDiagnosticNumber");
    cmbReceipt = new QComboBox(this);
    cmbReceipt->setObjectName(QStringLiteral("cmbReceipt"));
    mskPrincipalOR = NewBox(this, "mskPrincipalOR");
    dtpRemittance = NewDate(this, "dtpRemittance");
    optBatch1 = new QRadioButton(QStringLiteral("Batch 1"), this);
    optBatch1->setObjectName(QStringLiteral("optBatch1"));
    optBatch2 = new QRadioButton(QStringLiteral("Batch 2"), this);
    optBatch2->setObjectName(QStringLiteral("optBatch2"));
    // Both radio buttons have the same parent, so Qt keeps them exclusive: checking one clears the
    // other.
    optBatch1->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{mskORNumberQuen, mskSuffixQuen,
                                                      MskDiagnosticNumber, cmbReceipt,
                                                      mskPrincipalOR, dtpRemittance, optBatch1,
                                                      optBatch2}) {
        w->hide();
    }

    line_ = new QFrame(this);
    line_->setFrameShape(QFrame::HLine);
    line_->setFrameShadow(QFrame::Sunken);

    cmdOR[1] = new QPushButton(QStringLiteral("Proceed"), this);
    cmdOR[1]->setObjectName(QStringLiteral("cmdOR_1"));
    cmdOR[0] = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOR[0]->setObjectName(QStringLiteral("cmdOR_0"));
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value, so each button reports its own number: 1 for Proceed, 0
        // for Cancel.
        connect(cmdOR[i], &QPushButton::clicked, this, [this, i] { cmdOR_Click(i); });
    }

    // Tab order, top to bottom.
    QWidget* order[] = {txtCashier, mskORNumber, mskSuffix, mskORNumberV, mskSuffixV,
                        mskPRNumber, mskManualORNumber, mskManualSuffix, dtpCutOff, cmbShift,
                        cmdOR[1], cmdOR[0]};
    // Each widget is linked to the next, 11 links for 12 widgets. The loop stops one short of the
    // end because it reads order[i + 1].
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    // Enter moves to the next field; in the OR number it goes straight to the shift list.
    ui::EnterMovesFocus::install(this)->setBeforeMove([this](QWidget* field) {
        // False leaves the move to EnterMovesFocus; true tells it that the focus has already been
        // set here.
        if (field != mskORNumber) return false;
        cmbShift->setFocus();
        return true;
    });

    // Loading: the range, the layout, the receipt types, the shifts and the default shift.
    orFromText_ = QStringLiteral("0");
    // This wide range stands wherever the terminal row leaves its own bounds blank.
    orToText_ = QStringLiteral("99999999");
    // True from the start, so a dialog that ends in some way other than a saved Proceed makes
    // EditTerminalSettings return false.
    unloadAll_ = true;
    if (session::Current().site.isSepORVAT) LoadFormNV(); else LoadForm();
    LoadReceiptTypes();
    // The shifts have to be loaded before the server hour, because the default shift is worked out
    // from their begin hours and then selected in the filled list.
    LoadShifts();
    LoadServerHour();
    if (session::Current().site.AllowsCutOffChange())
        dtpCutOff->setEnabled(true);
    txtCashier->setFocus();
}

void frmOptions::PlaceRow(QLabel* label, QWidget* field, QLabel* suffixLabel, QWidget* suffix,
                          int topTwips) {
    const int top = Px(topTwips);
    label->setGeometry(kLabelLeft, top, kFieldLeft - kLabelLeft - 8, kRowHeight);
    // Without a suffix the field stretches to the right edge of the suffix column: 346 + 44 - 140
    // = 250 pixels instead of 150.
    const int width = suffix ? kFieldWidth : kSuffixLeft + kSuffixWidth - kFieldLeft;
    field->setGeometry(kFieldLeft, top, width, kRowHeight);
    label->show();
    field->show();
    if (suffixLabel && suffix) {
        suffixLabel->setGeometry(kSuffixLabelLeft, top, kSuffixLeft - kSuffixLabelLeft - 4, kRowHeight);
        suffix->setGeometry(kSuffixLeft, top, kSuffixWidth, kRowHeight);
        suffixLabel->show();
        suffix->show();
    }
}

// Without the V row, the field rows below it sit 360 twips higher than in LoadFormNV: the PR
// number is at 1560 here and at 1920 there.
void frmOptions::LoadForm() {
    lblORNumber->setText(QStringLiteral("OR Number"));
    // Hiding the V boxes does not empty them, so Entries still passes the terminal row's V number
    // and suffix back.
    lblORNumberV->hide();
    mskORNumberV->hide();
    lblSuffixV->hide();
    mskSuffixV->hide();
    PlaceRow(lblCashier_, txtCashier, nullptr, nullptr, 720);
    PlaceRow(lblORNumber, mskORNumber, lblSuffix_, mskSuffix, 1200);
    PlaceRow(lblPRNumber_, mskPRNumber, nullptr, nullptr, 1560);
    PlaceRow(lblManualOR_, mskManualORNumber, lblManualSuffix_, mskManualSuffix, 1920);
    PlaceRow(lblCutOff_, dtpCutOff, nullptr, nullptr, 2280);
    PlaceRow(lblShift_, cmbShift, nullptr, nullptr, 2640);
    line_->setGeometry(8, Px(3120), kWidth - 16, 4);
    cmdOR[1]->setGeometry(kWidth - 196, Px(3345), 88, 28);
    cmdOR[0]->setGeometry(kWidth - 100, Px(3345), 88, 28);
    setFixedSize(kWidth, Px(3345) + 28 + 16);
}

void frmOptions::LoadFormNV() {
    lblORNumber->setText(QStringLiteral("OR Number (NV)"));
    PlaceRow(lblCashier_, txtCashier, nullptr, nullptr, 720);
    PlaceRow(lblORNumber, mskORNumber, lblSuffix_, mskSuffix, 1200);
    PlaceRow(lblORNumberV, mskORNumberV, lblSuffixV, mskSuffixV, 1560);
    PlaceRow(lblPRNumber_, mskPRNumber, nullptr, nullptr, 1920);
    PlaceRow(lblManualOR_, mskManualORNumber, lblManualSuffix_, mskManualSuffix, 2280);
    PlaceRow(lblCutOff_, dtpCutOff, nullptr, nullptr, 2640);
    PlaceRow(lblShift_, cmbShift, nullptr, nullptr, 3000);
    line_->setGeometry(8, Px(3540), kWidth - 16, 4);
    cmdOR[1]->setGeometry(kWidth - 196, Px(3705), 88, 28);
    cmdOR[0]->setGeometry(kWidth - 100, Px(3705), 88, 28);
    setFixedSize(kWidth, Px(5235));
}

// The order matters: Fill selects index 0 for receipt type "A" and index 1 for "B", and Entries
// hands the bare index on.
void frmOptions::LoadReceiptTypes() {
    cmbReceipt->clear();
    cmbReceipt->addItem(QStringLiteral("Crosswise (Booklet)"));
    cmbReceipt->addItem(QStringLiteral("Lengthwise (Booklet)"));
    cmbReceipt->setCurrentIndex(0);
}

void frmOptions::LoadShifts() {
    shifts_ = TerminalSettings::LoadShifts();
    cmbShift->clear();
    // The list is filled in the order of shifts_, so an index in the combo box is also an index
    // into shifts_. Code that sorts or filters one must do the same to the other.
    for (const ShiftRow& s : shifts_) cmbShift->addItem(s.ShiftSched);
}

// Besides the default shift and date, this sets nightShift_, which Fill needs for the collection
// date. With shifts beginning at 6, 14 and 22, hour 3 sets it, since all of them begin later; hour
// 7 does not, and neither does an empty shift list.
void frmOptions::LoadServerHour() {
    const TerminalSettings::ServerClock clock = TerminalSettings::LoadServerHour();
    std::vector<short> hours;
    hours.reserve(shifts_.size());
    for (const ShiftRow& s : shifts_) hours.push_back(s.BeginHour);
    cmbShift->setCurrentIndex(TerminalSettings::DefaultShiftIndex(hours, clock.Hour));
    // If the server time cannot be read as a date, the date box keeps what it had.
    if (clock.Now.isValid()) dtpCutOff->setDate(clock.Now.date());
    // Every shift begins later in the day: the night shift that began the evening before.
    nightShift_ = !hours.empty() && std::all_of(hours.begin(), hours.end(), [&clock](short h) { return h > clock.Hour; });
}

// Expects a fully constructed dialog: it uses shifts_, nightShift_ and the shift already selected
// as its starting point.
void frmOptions::Fill(const TerminalRow& row, const TerminalSettings::PrincipalORInfo& principal) {
    // The terminal's own range and VAT and Quenbar suffixes are kept, not replaced.
    if (!row.ORFrom.trimmed().isEmpty()) orFromText_ = row.ORFrom.trimmed();
    // The test is on the trimmed text, so a column of spaces keeps the default "99999999".
    if (!row.ORTo.trimmed().isEmpty()) orToText_ = row.ORTo.trimmed();
    // The numbers and the plain suffix are taken over as they are, even when blank, unlike the
    // range above and the V and J suffixes below.
    mskORNumber->setText(row.ORNumber);
    mskPRNumber->setText(row.PRNumber);
    MskDiagnosticNumber->setText(row.DiagnosticNumber);
    mskSuffix->setText(row.Suffix);
    mskManualORNumber->setText(row.ManualORNumber);
    mskManualSuffix->setText(row.ManualSuffix);
    mskORNumberV->setText(row.ORNumberV);
    mskORNumberQuen->setText(row.ORNumberQuen);
    if (!row.SuffixV.trimmed().isEmpty()) mskSuffixV->setText(row.SuffixV.trimmed());
    if (!row.suffixQuen.trimmed().isEmpty()) mskSuffixQuen->setText(row.suffixQuen.trimmed());
    txtCashier->setText(GetEmployeeName(UserEmployeeCode()));
    // An empty batch counts as batch 1, and a value other than "1" selects batch 2.
    const QString batch = row.Batch.isEmpty() ? QStringLiteral("1") : row.Batch;
    if (batch == QLatin1String("1")) optBatch1->setChecked(true); else optBatch2->setChecked(true);
    // A type other than "A" or "B" leaves the selection alone, which is index 0 from
    // LoadReceiptTypes.
    if (row.ReceiptType == QLatin1String("A")) cmbReceipt->setCurrentIndex(0);
    else if (row.ReceiptType == QLatin1String("B")) cmbReceipt->setCurrentIndex(1);
    mskPrincipalOR->setText(row.PrinORNumber);
    const QDateTime server = rt::ToDate(session::Current().ServerDate);
    // Without a valid server date, the day and shift chosen by LoadServerHour stand.
    if (server.isValid()) {
        const bool changeable = session::Current().site.AllowsCutOffChange();
        // The date is set before the shift, because the shift choice below takes the day now in
        // the box as one of its inputs.
        dtpCutOff->setDate(TerminalSettings::StartingCollectionDate(principal, server.date(), nightShift_, changeable));
        // The shift goes on with its day (a restart in the middle of it offered the shift of the
        // hour, and Proceed by habit moved the rest of its receipts to that shift).
        cmbShift->setCurrentIndex(TerminalSettings::StartingShiftIndex(principal, dtpCutOff->date(), shifts_,
                                                                      cmbShift->currentIndex(), changeable));
    }
    if (principal.RemitDate.isValid()) dtpRemittance->setDate(principal.RemitDate);
}

// Takes the texts as they stand, without trimming or converting, and includes the hidden fields,
// so values the cashier never sees reach the save too.
TerminalEntries frmOptions::Entries() const {
    TerminalEntries e;
    e.ORFromText = orFromText_;
    e.ORToText = orToText_;
    e.Cashier = txtCashier->text();
    e.ORNumber = mskORNumber->text();
    e.ORSuffix = mskSuffix->text();
    e.VatORNumber = mskORNumberV->text();
    e.VatSuffix = mskSuffixV->text();
    e.QuenbarORNumber = mskORNumberQuen->text();
    e.QuenbarSuffix = mskSuffixQuen->text();
    e.PRNumber = mskPRNumber->text();
    e.ManualORNumber = mskManualORNumber->text();
    e.ManualSuffix = mskManualSuffix->text();
    e.DiagnosticNumber = MskDiagnosticNumber->text();
    e.PrincipalOR = mskPrincipalOR->text();
    e.CollectionDate = dtpCutOff->date();
    e.RemitDate = dtpRemittance->date();
    e.ReceiptTypeIndex = static_cast<short>(cmbReceipt->currentIndex());
    e.Batch1 = optBatch1->isChecked();
    // The index is -1 when no shift is selected. The shift list travels with it, so the receiver
    // can resolve the index without the dialog.
    e.ShiftIndex = cmbShift->currentIndex();
    e.Shifts = shifts_;
    return e;
}

bool frmOptions::ConfirmLeave() {
    const QString question = endsProgram_ ? QStringLiteral("Cancel the shift start? The program will close.")
                                          : QStringLiteral("Close the shift settings without saving them?");
    // No is the default button, so an Enter pressed by habit keeps the dialog open. The question
    // depends on endsProgram_, which has to be set before the dialog runs.
    return ui::MsgBox(question, ui::vbYesNo | ui::vbDefaultButton2, windowTitle()) == ui::vbYes;
}

// Esc and the close box are the cashier's Cancel: the same question (Esc ended the program at
// the shift start without a word).
void frmOptions::keyPressEvent(QKeyEvent* event) {
    // Left to QDialog, a plain Esc would reject the dialog at once, without the question.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdOR_Click(0);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmOptions::closeEvent(QCloseEvent* event) {
    // A close started by the program is not spontaneous, so leaving through Cancel or a saved
    // Proceed does not bring up the question a second time.
    if (event->spontaneous() && result() == 0) {
        if (!ConfirmLeave()) {
            event->ignore();
            return;
        }
        unloadAll_ = true;
    }
    QDialog::closeEvent(event);
}

// Leaves the message in InputError, where cmdOR_Click picks it up; an empty message means the
// entries are valid.
bool frmOptions::InputsValid() {
    InputError = TerminalSettings::InputsValid(Entries());
    return InputError.isEmpty();
}

void frmOptions::cmdOR_Click(int index) {
    // Cancel asks about leaving, in words that say what a Yes does: a Yes to the shift question
    // ("is it correct?") used to end the program at start-up.
    if (index == 0) {
        if (!ConfirmLeave()) return;
        unloadAll_ = true;
        reject();
        return;
    }
    // Proceed passes four gates in turn: this question, the input check, the series question and
    // the save. A stop at one of them returns with the dialog open and the entries untouched.
    if (ui::MsgBox(QStringLiteral("Please Double Check your Shifting Schedule. Are you sure it is correct?"),
                   ui::vbYesNo, QStringLiteral("SHIFT")) != ui::vbYes) {
        return;
    }
    if (!InputsValid()) {
        ui::MsgBox(InputError, ui::vbExclamation, QStringLiteral("Input Error!"));
        return;
    }
    // Asked after the input check, so the cashier confirms a number that has already passed it. No
    // is the default here, which the shift question does not set.
    if (ui::MsgBox(QStringLiteral("Are you sure this is the Correct Series ORNUMBER?"),
                   ui::vbYesNo | ui::vbDefaultButton2, QStringLiteral("ORSERIES")) != ui::vbYes) {
        return;
    }
    try {
        // The save comes before unloadAll_ is cleared. If it throws, the flag is still true and
        // the dialog stays open for another try.
        TerminalSettings::Confirm(Entries());
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The shift settings could not be saved; nothing was changed."),
                       QStringLiteral("Important!"));
        return;
    }
    unloadAll_ = false;
    accept();
}

// Returns true when no receipt was found, not when one was loaded. Both "OR123" and "123" are
// looked up as "OR0000123" followed by the session's suffix, on the current user's own connection.
bool frmOptions::LoadReceiptNumber(const QString& receiptNumber) {
    QString number = receiptNumber;
    if (number.startsWith(QLatin1String("OR"))) number = number.mid(2);
    const QString text = QStringLiteral("billing..sp_Cash_LoadReceipt ")
                         + db::Quote(QStringLiteral("OR") + rt::Format(rt::Val(number), QStringLiteral("0000000"))
                                     + session::Current().ORSuffix);
    db::Recordset rs;
    rs.Open(text, UserConnection());
    const bool none = rs.Eof();
    rs.Close();
    return none;
}

// Returns true just when the settings were saved. A DbError from loading the row, the principal
// receipt or the dialog's lists is not caught here, so callers must be ready for it.
bool EditTerminalSettings(QWidget* parent, bool endsProgram) {
    const QString employee = UserEmployeeCode();
    // The row is chosen by the logged-in user's employee code, not by the session's CollectorID,
    // so working as another collector does not switch rows.
    const TerminalRow row = TerminalSettings::LoadTerminalRow(employee);
    // A counter its series cannot hold would number receipts outside the series: the shift
    // does not start with it.
    if (const QString problem = TerminalSettings::RowProblem(row, employee); !problem.isEmpty()) {
        ui::MsgBox(problem, ui::vbCritical, QStringLiteral("Cashier's Environment Setting"));
        return false;
    }
    // With no row yet, the receipt type becomes "A", which matches the first entry of the receipt
    // list, and the session's shift keeps its value.
    if (!row.Found) {
        session::Current().ReceiptType = QStringLiteral("A");
    } else {
        session::Current().ShiftNum = row.Shift;
        session::Current().ReceiptType = row.ReceiptType;
    }
    const QDateTime server = rt::ToDate(session::Current().ServerDate);
    const QDate serverDate = server.isValid() ? server.date() : rt::Today();
    const TerminalSettings::PrincipalORInfo principal =
        TerminalSettings::LoadPrincipalOR(row.PrinORNumber, serverDate);
    // The principal receipt's shift takes precedence over the row's, so this has to follow the
    // assignment above.
    if (principal.Found) session::Current().ShiftNum = principal.Shift;

    frmOptions dialog(parent);
    dialog.SetEndsProgram(endsProgram);
    // Has to come before the note below, which compares the principal receipt's day with the day
    // now in dtpCutOff.
    dialog.Fill(row, principal);
    // A day of receipts the dialog does not start on again is said first, with the day offered
    // (the day went back to the server's without a word, and Proceed by habit started the rest
    // of the shift on it).
    try {
        // The receipts are looked up just when a principal receipt was found; otherwise the &&
        // skips that query.
        const QString note = TerminalSettings::DayNotKeptNote(
            principal, dialog.dtpCutOff->date(), session::Current().site.AllowsCutOffChange(),
            principal.Found && TerminalSettings::PrincipalORHoldsReceipts(row.PrinORNumber));
        if (!note.isEmpty()) ui::MsgBox(note, ui::vbInformation, QStringLiteral("Cashier's Environment Setting"));
    } catch (const db::DbError& e) {
        // The note is extra information, so a database error here is reported and the dialog still
        // opens.
        ui::DbErrorBox(e);
    }
    ui::ExecModal(dialog);
    // The answer comes from the flag, not from the dialog's result code, and the flag turns false
    // only after a completed save.
    return !dialog.UnloadAll();
}
