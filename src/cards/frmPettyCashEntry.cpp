/*
 * Takes one petty cash voucher from the choice of payee to the save. The payee type decides which
 * boxes show and which look-up Enter runs; once a payee is in, the line grid opens. Lines are
 * typed through a single edit box laid over the current cell, its text is stored into the grid,
 * and the totals are worked out again from the cells. PayeeType, the editor's row and column and
 * the checked marks on the code cells are shared by these steps. A save first settles an earlier
 * voucher of unknown outcome, then validates, copies the screen and writes it.
 */
#include "cards/frmPettyCashEntry.h"

#include "entry/pending/boxes/ReadBackBoxes.h"
#include "cards/CardsSession.h"
#include "common/XPButton.h"
#include "common/clsRevenue.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"
#include "session/Session.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The numbers serve as offsets too: a kept line stores column c at index c - 1, and ShowCellTip
// picks its text by column number, so renumbering affects both. Column 0 and kAccount are given
// width 0 and stay hidden.
enum Col { kRevenue = 1, kItem = 2, kDescription = 3, kDebit = 4, kCredit = 5, kTotal = 6, kAccount = 7 };
// Item data role that marks a revenue or item code as confirmed by a look-up. Typing over the code
// sets it to false, and a cell where it was not set reads as false too.
constexpr int kChecked = Qt::UserRole;

// These texts fill the combo box and are turned back into a type by TypeOfText, so a text changed
// here has to be changed there as well or it maps to no type.
const char* const kPayeeTypes[] = {"In-patients", "Out-patients", "Employees", "Doctors", "Others"};

}  // namespace

// Both look-ups may be null: the methods then take the session's own at the time of the call. One
// that is passed in has to stay alive as long as the dialog uses it.
frmPettyCashEntry::frmPettyCashEntry(QWidget* parent, suite::PatientSearch* patients, suite::CodeSearch* codes)
    : QDialog(parent), patients_(patients), codes_(codes) {
    setObjectName(QStringLiteral("frmPettyCashEntry"));
    setWindowTitle(QStringLiteral("Petty Cash Entry"));
    // The position in this array is the index used for lblPCode in the layout and in SetPayeeType:
    // 1 is the payee's number, 2 the hospital number, 4 the name and 5 the confinement. New
    // captions belong at the end, with the array size and the loop changed to match.
    const char* captions[14] = {"Payment Type",     "Admission Number", "Hospital Number", "Commission    :",
                                "Patient Name  :",  "Confinement   :",  "Petty Cash No.",  "Check Number",
                                "Bank / Branch",    "Payment For    :", "Gross Amount :",  "W/holding Tax :",
                                "Net Amount     :", "Credit Card"};
    for (int i = 0; i < 14; ++i) {
        lblPCode[std::size_t(i)] = new QLabel(QString::fromLatin1(captions[i]), this);
        lblPCode[std::size_t(i)]->setObjectName(QStringLiteral("lblPCode_%1").arg(i));
    }
    auto box = [this](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    cmbPaymentType = new QComboBox(this);
    cmbPaymentType->setObjectName(QStringLiteral("cmbPaymentType"));
    for (const char* t : kPayeeTypes) cmbPaymentType->addItem(QLatin1String(t));
    cmbPaymentType->setCurrentText(QStringLiteral("Others"));
    txtIDNum = box("txtIDNum");
    txtHospNum = box("txtHospNum");
    txtPatientName = box("txtPatientName");
    txtPatientName->setMaxLength(50);
    txtConfinement = box("txtConfinement");
    txtORNumber = box("txtORNumber");
    txtCheckNumber = box("txtCheckNumber");
    txtCreditCard = box("txtCreditCard");
    txtBank = box("txtBank");
    txtPaymentFor = box("txtPaymentFor");
    txtAmountEntered = box("txtAmountEntered");
    txtCommission = box("txtCommission");
    txtWTax = box("txtWTax");
    txtNetAmount = box("txtNetAmount");
    // These are worked out, not typed: the payment text follows the payee type, the gross comes
    // from the lines and the net from the gross and the two deductions.
    for (QLineEdit* shown : {txtPaymentFor, txtAmountEntered, txtNetAmount}) shown->setEnabled(false);
    for (QLineEdit* amount : {txtAmountEntered, txtCommission, txtWTax, txtNetAmount}) {
        amount->setAlignment(Qt::AlignRight);
        amount->setText(QStringLiteral("0.00"));
    }
    lblHelpTip = new QLabel(QStringLiteral("Help Tip"), this);
    lblHelpTip->setObjectName(QStringLiteral("lblHelpTip"));
    lblHelpTip->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));

    fraDetails = new QGroupBox(QStringLiteral("Details"), this);
    fraDetails->setObjectName(QStringLiteral("fraDetails"));
    grdEntry = new QTableWidget(fraDetails);
    grdEntry->setObjectName(QStringLiteral("grdEntry"));
    grdEntry->setMinimumSize(700, 180);
    // The table's own cell editing is off so that typing goes through txtEntry, where keys are
    // filtered and codes are looked up.
    grdEntry->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEntry->verticalHeader()->setVisible(false);
    // Being a child of the viewport, the editor shares the coordinates that visualItemRect
    // returns, so a cell's rectangle can be used as its geometry without conversion.
    txtEntry = new QLineEdit(grdEntry->viewport());
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    txtEntry->setFrame(false);
    txtEntry->hide();
    auto* details = new QVBoxLayout(fraDetails);
    details->addWidget(grdEntry);

    auto button = [this](const char* caption, const char* name) {
        auto* b = new XPButton(QString::fromLatin1(caption), this);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(100, 28);
        return b;
    };
    cmdSavePrint = button("&Print/Save", "cmdSavePrint");
    cmdSave = button("&Save", "cmdSave");
    cmdIgnore = button("&Ignore", "cmdIgnore");
    cmdExit = button("E&xit", "cmdExit");
    cmdSavePrint->setEnabled(false);

    // The header: payee on the left, voucher on the right.
    // A caption of lblPCode with its field to the right, in a grid.
    auto put = [this](QGridLayout* grid, int label, QWidget* field, int row, int column) {
        grid->addWidget(lblPCode[std::size_t(label)], row, column);
        grid->addWidget(field, row, column + 1);
    };
    auto* header = new QGridLayout;
    put(header, 0, cmbPaymentType, 0, 0);
    put(header, 1, txtIDNum, 1, 0);
    put(header, 2, txtHospNum, 2, 0);
    put(header, 4, txtPatientName, 3, 0);
    put(header, 5, txtConfinement, 4, 0);
    put(header, 6, txtORNumber, 0, 2);
    put(header, 7, txtCheckNumber, 1, 2);
    put(header, 13, txtCreditCard, 2, 2);
    put(header, 8, txtBank, 3, 2);
    header->setColumnStretch(1, 2);
    header->setColumnStretch(3, 1);
    auto* amounts = new QGridLayout;
    put(amounts, 9, txtPaymentFor, 0, 0);
    put(amounts, 10, txtAmountEntered, 0, 2);
    put(amounts, 3, txtCommission, 1, 2);
    put(amounts, 11, txtWTax, 2, 2);
    put(amounts, 12, txtNetAmount, 3, 2);
    amounts->setColumnStretch(1, 2);
    auto* tip = new QHBoxLayout;
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgHelpTip"));
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(18, 18));
    tip->addWidget(icon);
    tip->addWidget(lblHelpTip, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (XPButton* b : {cmdSavePrint, cmdSave, cmdIgnore, cmdExit}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(tip);
    layout->addWidget(fraDetails, 1);
    layout->addLayout(amounts);
    layout->addLayout(buttons);

    QWidget* order[] = {cmbPaymentType, txtIDNum, txtHospNum, txtPatientName, txtConfinement, txtORNumber,
                        txtCheckNumber, txtCreditCard, txtBank, grdEntry, txtPaymentFor, txtAmountEntered,
                        txtCommission, txtWTax, txtNetAmount, cmdSavePrint, cmdSave, cmdIgnore, cmdExit};
    // setTabOrder links two widgets at a time, and each pair starts where the last one ended, so
    // the array order becomes the Tab order.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    // Keeps the floating editor out of the Tab chain; it is reached through the grid, where
    // PlaceCellEditor gives it the focus.
    txtEntry->setFocusPolicy(Qt::ClickFocus);

    // Keys: capitals where the cashier types codes and numbers; Enter moves on except where
    // it looks up or checks.
    for (QLineEdit* upper : {txtIDNum, txtORNumber, txtCheckNumber, txtCreditCard, txtBank})
        ui::KeyFilter::apply(upper, ui::KeyRules::UpperNoApostrophe());
    ui::KeyFilter::apply(txtCommission, ui::KeyRules::UnsignedNumber());
    ui::KeyFilter::apply(txtWTax, ui::KeyRules::UnsignedNumber());
    ui::EnterMovesFocus* enter = ui::EnterMovesFocus::install(this);
    // The boxes left out have Enter handlers of their own, through returnPressed or eventFilter,
    // which decide whether and where the focus moves. The casts are there because a braced list in
    // a for loop needs one element type.
    for (QWidget* own : {static_cast<QWidget*>(txtIDNum), static_cast<QWidget*>(txtORNumber),
                         static_cast<QWidget*>(txtCommission), static_cast<QWidget*>(txtWTax),
                         static_cast<QWidget*>(txtEntry)})
        enter->exclude(own);
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    // This guard and the next return true in every case: they serve as a hook for the focus
    // leaving and do not hold it.
    guard->guard(cmbPaymentType, [this] {
        cmbPaymentType_LostFocus();
        return true;
    });
    guard->guard(txtPatientName, [this] {
        txtPatientName_LostFocus();
        return true;
    });
    // An empty refusal text means the amount is accepted. The box is captured by value because the
    // loop variable is gone by the time the guard runs.
    for (QLineEdit* amount : {txtCommission, txtWTax})
        guard->guard(amount, [amount] {
            const QString refusal = pettycash::AmountRefusal(amount->text());
            if (refusal.isEmpty()) return true;
            ui::MsgBox(refusal, ui::vbExclamation, QStringLiteral("Warning"));
            return false;
        });
    // Ignore and Exit skip the amount checks; otherwise a bad commission would have to be mended
    // before the entry could be thrown away.
    for (XPButton* b : {cmdIgnore, cmdExit}) ui::FocusGuard::setCausesValidation(b, false);

    // One filter serves all these widgets: it sets tips and background colours as the focus moves,
    // opens the cell editor when the grid is entered, and takes the movement keys of txtEntry.
    for (QWidget* w : {static_cast<QWidget*>(cmbPaymentType), static_cast<QWidget*>(txtIDNum), static_cast<QWidget*>(txtHospNum),
                       static_cast<QWidget*>(txtPatientName), static_cast<QWidget*>(txtConfinement),
                       static_cast<QWidget*>(txtORNumber), static_cast<QWidget*>(txtCheckNumber),
                       static_cast<QWidget*>(txtCreditCard), static_cast<QWidget*>(txtBank),
                       static_cast<QWidget*>(txtCommission), static_cast<QWidget*>(txtWTax),
                       static_cast<QWidget*>(grdEntry), static_cast<QWidget*>(txtEntry)})
        w->installEventFilter(this);

    connect(txtIDNum, &QLineEdit::returnPressed, this, &frmPettyCashEntry::txtIDNum_Enter);
    connect(txtORNumber, &QLineEdit::returnPressed, this, &frmPettyCashEntry::txtORNumber_Enter);
    for (QLineEdit* amount : {txtCommission, txtWTax})
        connect(amount, &QLineEdit::returnPressed, this, [this, amount] {
            const auto value = pettycash::ParseAmount(amount->text());
            if (!value) return;  // the guard says so when the focus leaves
            // The rewritten amount is set before the focus moves, so the guard checks this text
            // and not the one typed.
            amount->setText(pettycash::Fixed2(*value));
            focusNextChild();
        });
    // The net is computed from these three texts, so a change by typing or by code brings it up to
    // date. txtNetAmount is left out because it is the output.
    for (QLineEdit* amount : {txtAmountEntered, txtCommission, txtWTax})
        connect(amount, &QLineEdit::textChanged, this, &frmPettyCashEntry::RecomputeNet);
    // Description and total are filled by code, so a click on them opens no editor.
    connect(grdEntry, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column != kDescription && column != kTotal) PlaceCellEditor(column, row);
    });
    connect(cmdSave, &XPButton::Click, this, &frmPettyCashEntry::cmdSave_Click);
    connect(cmdSavePrint, &XPButton::Click, this, [this] {
        ui::MsgBox(QStringLiteral("No report format available."), ui::vbInformation, QStringLiteral("Message"));
        cmdSave_Click();
    });
    connect(cmdIgnore, &XPButton::Click, this, &frmPettyCashEntry::cmdIgnore_Click);
    connect(cmdExit, &XPButton::Click, this, &frmPettyCashEntry::cmdExit_Click);

    InitEntryGrid();
    // A voucher kept by a window closed since, or an earlier run, is read back now.
    {
        db::Connection readBack = session::Current().Db;
        entry::SettleOnOpen(unsettled_, readBack, cards::EmployeeCode());
    }
}

// Defined here, where clsRevenue is a complete type, because destroying the smart pointer revenue_
// needs its destructor.
frmPettyCashEntry::~frmPettyCashEntry() = default;

// Changes just the Base role, which paints the box's background. The normal colour is taken from
// the dialog's palette, since the box's own palette already holds the yellow by the time the focus
// leaves.
void frmPettyCashEntry::Text_Color(QLineEdit* box, bool active) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, active ? QColor(0xFF, 0xFF, 0xC0) : palette().color(QPalette::Base));
    box->setPalette(p);
}

// Focus events are observed and passed on: their branch returns false so the widget still handles
// them. For keys in txtEntry, true means consumed, so neither the line edit nor the dialog acts on
// a key that has already moved the editor.
bool frmPettyCashEntry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const bool in = event->type() == QEvent::FocusIn;
        if (watched == cmbPaymentType && in) lblHelpTip->setText(QStringLiteral("Choose the type of refund"));
        if (watched == txtIDNum && in) {
            // The tip goes by PayeeType, the type last accepted, and not by the text in the combo
            // box. Type T has no number box and so no tip here.
            if (PayeeType == QLatin1String("I") || PayeeType == QLatin1String("O"))
                lblHelpTip->setText(QStringLiteral("Type Admission Number or Last Name to search then press ENTER Key."));
            else if (PayeeType == QLatin1String("E"))
                lblHelpTip->setText(QStringLiteral("Type Employee Number or Last Name to search then press ENTER Key."));
            else if (PayeeType == QLatin1String("D"))
                lblHelpTip->setText(QStringLiteral("Type Doctor's Last Name to Search then press ENTER Key"));
        }
        if (watched == grdEntry && in) {
            // The cell the grid stands on once the click or key that brought the focus is done
            // (read then: a click moves the current cell after the focus came).
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // With no current cell both values are -1, and row 0 is the hidden heading
                    // row, so they are raised to 1: (-1, -1) opens the editor on the revenue cell
                    // of the first line.
                    const int column = grdEntry->currentColumn() < kRevenue ? kRevenue : grdEntry->currentColumn();
                    const int row = grdEntry->currentRow() < 1 ? 1 : grdEntry->currentRow();
                    if (column != kDescription && column != kTotal) PlaceCellEditor(column, row);
                },
                Qt::QueuedConnection);
        }
        if (watched == txtEntry) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // The window losing or taking back the keyboard (a box or a list over it, another
            // window, a menu): the cell goes on being edited as it was.
            const bool windowChange = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                                      reason == Qt::MenuBarFocusReason;
            if (in) {
                ShowCellTip();
                if (!windowChange) txtEntry->selectAll();
            } else {
                // The text typed stays in its cell wherever the focus goes; the editor stays
                // where the focus comes back to it.
                StoreEditor();
                if (!windowChange) txtEntry->hide();
            }
        }
        // txtEntry is left out because its yellow background comes from its style sheet and stays
        // on for as long as it is shown.
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && box != txtEntry) Text_Color(box, in);
        return false;
    }
    if (watched == txtEntry && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Up ||
            key == Qt::Key_Down) {
            // Enter on the number pad arrives as Key_Enter; it is folded into Key_Return so that
            // the handler has one value to test.
            txtEntry_KeyDown(key == Qt::Key_Enter ? Qt::Key_Return : key);
            return true;
        }
        // Shift+Tab goes back past the grid to the field before it (the grid, taking the focus
        // backwards, would open its edit box again).
        if (key == Qt::Key_Backtab) {
            // Walks back until it meets a widget of this window that is visible, enabled and
            // reachable by Tab. Coming round to the grid again means there is none, and the focus
            // then stays where it is.
            QWidget* before = grdEntry->previousInFocusChain();
            while (before != grdEntry && !(before->window() == this && before->isVisible() && before->isEnabled() &&
                                           (before->focusPolicy() & Qt::TabFocus)))
                before = before->previousInFocusChain();
            if (before != grdEntry) before->setFocus(Qt::BacktabFocusReason);
            return true;
        }
        // In the amount columns a printable character outside digits, point and signs is
        // swallowed: 7 passes, x does not. Keys without text, such as the arrows, and control
        // characters, such as Backspace, go through so that the text can still be edited. Whether
        // the whole is an amount is checked on Enter.
        if (editColumn_ == kDebit || editColumn_ == kCredit) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (!text.isEmpty() && text.at(0) >= QLatin1Char(' ') &&
                !QStringLiteral("1234567890.+-").contains(text.at(0)))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Turns the combo text into the one-letter type held in PayeeType and sent with the voucher,
// ignoring case and outer blanks. Others is T, because O stands for out-patients. An unknown text
// gives an empty string, which cmbPaymentType_LostFocus treats as no change.
QString frmPettyCashEntry::TypeOfText(const QString& text) const {
    const QString t = text.trimmed().toUpper();
    if (t == QLatin1String("IN-PATIENTS")) return QStringLiteral("I");
    if (t == QLatin1String("OUT-PATIENTS")) return QStringLiteral("O");
    if (t == QLatin1String("EMPLOYEES")) return QStringLiteral("E");
    if (t == QLatin1String("DOCTORS")) return QStringLiteral("D");
    if (t == QLatin1String("OTHERS")) return QStringLiteral("T");
    return {};
}

// A row counts as a line once its revenue cell holds more than blanks. RecomputeTotals,
// CurrentVoucher and ValidateEntry use the same rule, so a change to it has to be made in all
// four.
bool frmPettyCashEntry::HasLines() const {
    for (int r = 1; r < grdEntry->rowCount(); ++r)
        if (grdEntry->item(r, kRevenue) && !grdEntry->item(r, kRevenue)->text().trimmed().isEmpty()) return true;
    return false;
}

void frmPettyCashEntry::cmbPaymentType_LostFocus() {
    const QString type = TypeOfText(cmbPaymentType->currentText());
    if (type.isEmpty() || type == PayeeType) return;  // the same type keeps the entry
    if (HasLines() &&
        ui::MsgBox(QStringLiteral("The lines entered will be cleared. Change the payee type?"), ui::vbYesNo | ui::vbQuestion,
                   QStringLiteral("Warning!")) != ui::vbYes) {
        // On No, the combo is put back to the item whose type is still in force; otherwise it
        // would show a type that the entry does not have.
        for (int i = 0; i < cmbPaymentType->count(); ++i)
            if (TypeOfText(cmbPaymentType->itemText(i)) == PayeeType) cmbPaymentType->setCurrentIndex(i);
        return;
    }
    // The order matters: ClearEntry shows every payee box and caption again, and ShowPayeeLayout
    // then hides those the new type does not use. The other way round, the hidden ones would
    // reappear.
    ClearEntry();
    PayeeType = type;
    ShowPayeeLayout();
}

void frmPettyCashEntry::ShowPayeeLayout() {
    // The payee boxes a look-up locked are open again for the next payee.
    for (QLineEdit* f : {txtHospNum, txtPatientName, txtConfinement}) f->setEnabled(true);
    // The in-patient layout is laid down first as the full one, and the other types then hide or
    // rename what differs. It does not bring back caption 1, which type T hides; ClearEntry does,
    // so it has to run before this method.
    SetPayeeType(QStringLiteral("I"));
    static const std::pair<const char*, const char*> paymentFor[] = {
        {"I", "In-Patient's Refund"}, {"O", "Out-Patient's Refund"}, {"E", "For Employees Refund"},
        {"D", "Doctor's Prof. Fee"},  {"T", "Others"}};
    // For type T the text set here is just a start: txtPatientName_LostFocus replaces it with the
    // description typed.
    for (const auto& [letter, text] : paymentFor)
        if (PayeeType == QLatin1String(letter)) txtPaymentFor->setText(QLatin1String(text));
    if (PayeeType != QLatin1String("I") && PayeeType != QLatin1String("O")) SetPayeeType(PayeeType);
}

// Used after a save and after Ignore. PayeeType survives ClearEntry, so the next voucher begins
// with the same kind of payee.
void frmPettyCashEntry::StartNextEntry() {
    ClearEntry();
    // The screen is that of the payee type still shown; the cashier starts again at the type.
    const ui::FocusGuard::Paused paused(ui::FocusGuard::install(this));
    if (!PayeeType.isEmpty()) ShowPayeeLayout();
    cmbPaymentType->setEnabled(true);
    cmbPaymentType->setFocus();
}

// Tells keyPressEvent whether closing would lose something. The combo box is not counted, since a
// type chosen is no entry yet.
bool frmPettyCashEntry::HasEntry() const {
    for (const QLineEdit* f : {txtIDNum, txtHospNum, txtPatientName, txtConfinement, txtORNumber, txtCheckNumber,
                               txtCreditCard, txtBank})
        if (!f->text().trimmed().isEmpty()) return true;
    // The starting text 0.00 parses to zero and does not count, nor does a blank box. An amount
    // such as 12.50 counts, and so does text that ParseAmount rejects, because somebody typed it.
    for (const QLineEdit* f : {txtCommission, txtWTax}) {
        if (f->text().trimmed().isEmpty()) continue;
        const auto value = pettycash::ParseAmount(f->text());
        if (!value || *value != rt::Currency()) return true;
    }
    return HasLines();
}

void frmPettyCashEntry::keyPressEvent(QKeyEvent* event) {
    // Esc closes the window as Exit does: an entry typed is not lost without the question.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && HasEntry()) {
        event->accept();
        cmdExit_Click();
        return;
    }
    // With nothing entered, Esc reaches QDialog, which closes the window without a question.
    QDialog::keyPressEvent(event);
}

void frmPettyCashEntry::SetPayeeType(const QString& type) {
    auto label = [this](int i) { return lblPCode[std::size_t(i)]; };
    if (type == QLatin1String("I") || type == QLatin1String("O")) {
        label(1)->setText(QStringLiteral("Admission Number"));
        label(2)->setText(QStringLiteral("Hospital Number"));
        label(2)->show();
        label(4)->setText(QStringLiteral("Patient Name"));
        label(5)->setText(QStringLiteral("Confinement"));
        label(5)->show();
        for (QLineEdit* f : {txtIDNum, txtHospNum, txtPatientName, txtConfinement}) f->show();
    } else if (type == QLatin1String("E") || type == QLatin1String("D")) {
        label(1)->setText(type == QLatin1String("E") ? QStringLiteral("Employee Number") : QStringLiteral("Doctors Code"));
        label(2)->hide();
        label(4)->setText(type == QLatin1String("E") ? QStringLiteral("Employee Name") : QStringLiteral("Doctor Name"));
        label(5)->hide();
        txtIDNum->show();
        // Hidden but still in use: the employee and doctor look-ups fill this box, and
        // CurrentVoucher sends its text.
        txtHospNum->hide();
        txtPatientName->show();
        txtConfinement->hide();
    } else if (type == QLatin1String("T")) {
        label(1)->hide();
        label(2)->hide();
        label(4)->setText(QStringLiteral("Description"));
        label(5)->hide();
        txtIDNum->hide();
        txtHospNum->hide();
        txtConfinement->hide();
        txtPatientName->show();
        // A payee of type T is typed by hand and has no look-up, so the name box has to be open,
        // and the cashier is taken straight to it.
        txtPatientName->setEnabled(true);
        txtPatientName->setFocus();
    }
}

// Locks the payee once it is found, so that the name and numbers saved stay those of one record.
// ClearEntry opens the type and number boxes again and ShowPayeeLayout the hospital number, name
// and confinement; txtPaymentFor stays disabled throughout.
void frmPettyCashEntry::Disable_TextBoxes() {
    for (QWidget* w : {static_cast<QWidget*>(cmbPaymentType), static_cast<QWidget*>(txtIDNum),
                       static_cast<QWidget*>(txtHospNum), static_cast<QWidget*>(txtPatientName),
                       static_cast<QWidget*>(txtConfinement), static_cast<QWidget*>(txtPaymentFor)})
        w->setEnabled(false);
}

// Qt disables a group box's children with it, so this one call shuts or opens the grid and its
// editor together.
void frmPettyCashEntry::EnableDetails(bool on) { fraDetails->setEnabled(on); }

// Answers false both when there is no look-up to ask and when the look-up gives no patient;
// txtIDNum_Enter reports the two alike. The boxes are overwritten just on success, so a failed
// search leaves what was typed.
bool frmPettyCashEntry::Search_Inpatient() {
    suite::PatientSearch* lookup = patients_ ? patients_ : session::Current().PatientLookup.get();
    if (!lookup || !lookup->PatientListing(txtIDNum->text(), 104)) return false;
    const suite::PatientRecordType& p = lookup->Inpatient;
    txtIDNum->setText(p.IDNumber);
    txtHospNum->setText(p.HospitalNumber);
    txtPatientName->setText(p.LastName + QStringLiteral(", ") + p.FirstName);
    // With AdmDate D1 and AdmTime T1 the text is "D1 (T1) - "; the second half, "D2 (T2)", is
    // added when DcrDate is not empty.
    QString confinement = p.AdmDate + QStringLiteral(" (") + p.AdmTime + QStringLiteral(") - ");
    if (!p.DcrDate.isEmpty()) confinement += p.DcrDate + QStringLiteral(" (") + p.DcrTime + QLatin1Char(')');
    txtConfinement->setText(confinement);
    Disable_TextBoxes();
    suite::CodeSearch* codes = codes_ ? codes_ : session::Current().CodeLookup.get();
    // The doctor branch of txtIDNum_Enter sets this flag to true on the same look-up object, and
    // the object outlives that call, so the flag is put back here.
    if (codes) codes->SearchMode = false;
    return true;
}

// Follows the steps of Search_Inpatient but reads the look-up's Outpatient record, and the
// confinement text holds the two dates without times.
bool frmPettyCashEntry::LookUpOutpatient() {
    suite::PatientSearch* lookup = patients_ ? patients_ : session::Current().PatientLookup.get();
    if (!lookup || !lookup->PatientListing(txtIDNum->text(), 105)) return false;
    const suite::PatientRecordType& p = lookup->Outpatient;
    txtIDNum->setText(p.IDNumber);
    txtHospNum->setText(p.HospitalNumber);
    txtPatientName->setText(p.LastName + QStringLiteral(", ") + p.FirstName);
    txtConfinement->setText(p.AdmDate + QStringLiteral(" - ") + p.DcrDate);
    Disable_TextBoxes();
    return true;
}

// Unlike the two patient look-ups, this one catches a database error itself: it shows the
// description and answers false, as if no employee had been found.
bool frmPettyCashEntry::LookUpEmployee() {
    suite::PatientSearch* lookup = patients_ ? patients_ : session::Current().PatientLookup.get();
    try {
        if (!lookup || !lookup->PatientListing(txtIDNum->text(), 106)) return false;
    } catch (const db::DbError& e) {
        ui::MsgBox(e.Description(), ui::vbOKOnly, QStringLiteral("Message"));
        return false;
    }
    const suite::PatientRecordType& p = lookup->Employee;
    txtIDNum->setText(p.IDNumber);
    txtHospNum->setText(p.HospitalNumber);
    txtPatientName->setText(p.LastName + QStringLiteral(", ") + p.FirstName);
    txtConfinement->setText(p.AdmDate + QStringLiteral(" - ") + p.DcrDate);
    Disable_TextBoxes();
    return true;
}

// Sends the typed text to the look-up that fits PayeeType. Success ends the same way for each
// type: the payee is locked, the details open and the focus goes to the voucher number. A doctor
// search that finds nothing ends quietly, while the other look-ups lead to the message at the end.
void frmPettyCashEntry::txtIDNum_Enter() {
    const QString typed = txtIDNum->text();
    if (PayeeType == QLatin1String("D")) {
        suite::CodeSearch* codes = codes_ ? codes_ : session::Current().CodeLookup.get();
        if (!codes) return;
        codes->SearchMode = true;
        if (!codes->SearchListing(1, typed)) return;
        // The doctor's code goes into both number boxes, so the voucher carries the same value as
        // idNum and hospNum.
        txtHospNum->setText(codes->DoctorRecord.ResultCode);
        txtIDNum->setText(codes->DoctorRecord.ResultCode);
        txtPatientName->setText(codes->DoctorRecord.LastName + QStringLiteral(", ") + codes->DoctorRecord.FirstName);
        Disable_TextBoxes();  // the doctor found is locked like any other payee
        EnableDetails(true);
        txtORNumber->setFocus();
        return;
    }
    bool found = false;
    const bool employee = PayeeType == QLatin1String("E");
    if (PayeeType == QLatin1String("I"))
        found = Search_Inpatient();
    else if (PayeeType == QLatin1String("O"))
        found = LookUpOutpatient();
    else if (employee)
        found = LookUpEmployee();
    else
        return;
    if (found) {
        EnableDetails(true);
        txtORNumber->setFocus();
        return;
    }
    // The first character decides the wording: 1203 is reported as a number not found, abc as a
    // name. Empty text counts as a name, and the isEmpty test keeps at(0) from being read on it.
    const bool number = !typed.isEmpty() && typed.at(0).isDigit();
    const QString what = employee ? (number ? QStringLiteral("Employee Number") : QStringLiteral("Employee Name"))
                                  : (number ? QStringLiteral("Admission Number") : QStringLiteral("Patient Name"));
    ui::MsgBox(what + QStringLiteral(" Not Found!"), ui::vbCritical | ui::vbOKOnly, QStringLiteral("Search Error"));
}

// With no look-up for type T, leaving the description box is the step that opens the details. For
// the other types this does nothing, as txtIDNum_Enter has done it.
void frmPettyCashEntry::txtPatientName_LostFocus() {
    if (PayeeType != QLatin1String("T")) return;
    txtPaymentFor->setText(txtPatientName->text());
    EnableDetails(true);
}

// Checks the number as soon as Enter is pressed, before lines are typed for it. It does not
// replace the check at the save, which has its own NumberUsed answer, because the number can be
// taken in between. False means the number is used or the query failed.
bool frmPettyCashEntry::txtORNumber_Enter() {
    try {
        db::Recordset rs = session::Current().Db.Execute(pettycash::ExistingNumberQuery(txtORNumber->text()));
        const bool used = !rs.Eof();
        // Closed before the message box, which waits for the user, so that the recordset is not
        // held open meanwhile.
        rs.Close();
        if (used) {
            ui::MsgBox(QStringLiteral("Petty Cash Number is already in use.\nPlease Enter another number."),
                       ui::vbCritical | ui::vbOKOnly, QStringLiteral("Warning!"));
            txtORNumber->clear();
            txtORNumber->setFocus();
            return false;
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return false;
    }
    // Moves on just when the focus is still in this box, so a call made from elsewhere does not
    // shift it.
    if (txtORNumber->hasFocus()) focusNextChild();
    return true;
}

// Brings the grid back to the hidden heading row and one empty line. It is used both to build the
// window and to clear it, so it sets everything again and does not rely on what was there.
void frmPettyCashEntry::InitEntryGrid() {
    txtEntry->hide();
    // Marks that no cell is being edited. StoreEditor returns at once while editRow_ is below 1,
    // so text left in the editor cannot reach the fresh grid.
    editRow_ = editColumn_ = -1;
    grdEntry->clear();
    grdEntry->setColumnCount(8);
    grdEntry->setRowCount(2);
    // clear() has dropped the heading texts along with the cells, so they have to be set each
    // time.
    grdEntry->setHorizontalHeaderLabels({QString(), QStringLiteral("RevenueID"), QStringLiteral("ItemID"),
                                         QStringLiteral("Description"), QStringLiteral("Debit"), QStringLiteral("Credit"),
                                         QStringLiteral("Total"), QString()});
    // Widths are in twips, 1440 to the inch, so 1200 is 80 pixels at 96 dots per inch. A width of
    // 0 also marks the column as hidden in the loop below.
    const int widths[] = {0, 1100, 800, 4000, 1200, 1200, 1500, 0};
    for (int c = 0; c < 8; ++c) {
        grdEntry->setColumnWidth(c, ui::TwipsToPixels(widths[c]));
        grdEntry->setColumnHidden(c, widths[c] == 0);
    }
    // Row 0 of the grid is its heading row: the lines start at row 1, as the save reads them.
    grdEntry->setRowHidden(0, true);
    grdEntry->setCurrentCell(1, kRevenue);
}

namespace {

// Gives the cell's item and creates it when there is none, since QTableWidget returns null for a
// cell not yet written. The table owns the new item. Alignment is chosen once, at creation: right
// for debit, credit and total, centred for the two codes.
QTableWidgetItem* Cell(QTableWidget* grid, int row, int column) {
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        if (column >= kDebit && column <= kTotal) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        else if (column == kRevenue || column == kItem) item->setTextAlignment(Qt::AlignCenter);
        grid->setItem(row, column, item);
    }
    return item;
}

// Reads without creating an item, so it also works on a const grid. A cell that was not written,
// or a row outside the grid, gives an empty string.
QString CellOf(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

// Moves the single editor to another cell. The heading row, positions outside the grid and the two
// columns filled by code are refused without a message, and the editor then stays as it was.
void frmPettyCashEntry::PlaceCellEditor(int column, int row) {
    if (row < 1 || row >= grdEntry->rowCount() || column < kRevenue || column > kTotal) return;
    if (column == kDescription || column == kTotal) return;
    // Storing has to come before editRow_ and editColumn_ change, because StoreEditor writes to
    // the position they hold.
    if (txtEntry->isVisibleTo(grdEntry)) StoreEditor();  // the cell left keeps what was typed
    grdEntry->setCurrentCell(row, column);
    editRow_ = row;
    editColumn_ = column;
    txtEntry->setText(CellOf(grdEntry, row, column));
    // The cell was made current first because that can scroll it into view and shift its
    // rectangle. Cell() supplies an item where there is none, as visualItemRect needs one.
    txtEntry->setGeometry(grdEntry->visualItemRect(Cell(grdEntry, row, column)));
    txtEntry->show();
    txtEntry->setFocus();
    txtEntry->selectAll();
    // The tip of the cell the box is in now (it kept the tip of the cell it came from).
    ShowCellTip();
}

// The column number is the index, hence the empty first text: column 4, kDebit, gives the debit
// tip. With no cell being edited the tip stays as it is.
void frmPettyCashEntry::ShowCellTip() {
    static const char* const tips[] = {"",
                                       "Type REVENUE CODE or Press ENTER KEY to see list of revenue codes.",
                                       "Type ITEM CODE or Press ENTER KEY to see list of ITEMS.",
                                       "Revenue Code Description",
                                       "Enter DEBIT amount.",
                                       "Enter CREDIT amount.",
                                       "DEBIT and CREDIT total"};
    if (editColumn_ >= 1 && editColumn_ <= 6) lblHelpTip->setText(QLatin1String(tips[editColumn_]));
}

// Copies the editor's text into the cell it stands on. It can run more than once for the same
// edit, on a move, on losing the focus and at the save. Unchanged text returns early, so a code
// that was looked up keeps its checked mark when the cashier merely passes through.
void frmPettyCashEntry::StoreEditor() {
    if (editRow_ < 1 || editRow_ >= grdEntry->rowCount() || editColumn_ < kRevenue) return;
    QTableWidgetItem* cell = Cell(grdEntry, editRow_, editColumn_);
    if (cell->text() == txtEntry->text()) return;
    cell->setText(txtEntry->text());
    // A code typed over the one chosen or validated is no longer checked.
    if (editColumn_ == kRevenue || editColumn_ == kItem) cell->setData(kChecked, false);
    if (editColumn_ == kRevenue && cell->text().trimmed().isEmpty()) {
        // A row without its revenue code is no line: what it held (its item, the description and
        // the amounts) goes with the code, so that a line is removed by rubbing out its code.
        for (int c = kItem; c <= kAccount; ++c) {
            Cell(grdEntry, editRow_, c)->setText(QString());
            Cell(grdEntry, editRow_, c)->setData(kChecked, false);
        }
        // The kept copy goes too; otherwise a failed item check later on this row would bring back
        // the line just rubbed out.
        if (lineBefore_.row == editRow_) lineBefore_ = KeptLine{};
    }
    RecomputeTotals();
}

// Acts on Enter, Tab, Up and Down in the cell editor. Enter looks up a code or checks an amount
// and picks the next column; when the input is refused, column is left alone, so the editor opens
// again on the same cell. Tab leaves the grid, and the other paths end in PlaceCellEditor.
void frmPettyCashEntry::txtEntry_KeyDown(int key) {
    int row = editRow_ < 1 ? 1 : editRow_;
    int column = editColumn_ < kRevenue ? kRevenue : editColumn_;
    // The line as it stands before the key, its item validated: kept until the line has an
    // item again, should another revenue be chosen for it.
    KeptLine before;
    // The copy has to be taken before StoreEditor runs, because storing a changed code resets its
    // checked mark, and storing an empty revenue code wipes the rest of the line.
    if (key == Qt::Key_Return && column == kRevenue && row < grdEntry->rowCount() &&
        Cell(grdEntry, row, kItem)->data(kChecked).toBool() && !CellOf(grdEntry, row, kItem).trimmed().isEmpty()) {
        before.row = row;
        // Columns 1 to 7 land at indexes 0 to 6, so a full copy holds kAccount, that is 7, texts.
        // The restore below tests for that size.
        for (int c = kRevenue; c <= kAccount; ++c) {
            before.texts << CellOf(grdEntry, row, c);
            before.checked << Cell(grdEntry, row, c)->data(kChecked).toBool();
        }
    }
    // The line's item as it stands before the key, validated or not.
    QString itemBefore;
    bool itemBeforeChecked = false;
    if (key == Qt::Key_Return && column == kItem && row < grdEntry->rowCount()) {
        itemBefore = CellOf(grdEntry, row, kItem);
        itemBeforeChecked = Cell(grdEntry, row, kItem)->data(kChecked).toBool();
    }
    // The look-up windows and messages below take the focus from the editor, and that calls
    // StoreEditor a second time. With the position reset right after this call, the second one
    // finds no cell and does nothing.
    StoreEditor();
    editRow_ = editColumn_ = -1;  // stored: what the key does below is not overwritten by it
    if (key == Qt::Key_Return) {
        switch (column) {
            case kRevenue: {
                suite::PatientSearch* lookup = patients_ ? patients_ : session::Current().PatientLookup.get();
                QString criteria = txtEntry->text();
                const bool hadItem = before.row == row;
                const QString revenueBefore = hadItem ? before.texts.at(kRevenue - 1).trimmed() : QString();
                if (lookup && lookup->SearchListing(suite::PatientSearch::ListRevenues, criteria)) {
                    QTableWidgetItem* code = Cell(grdEntry, row, kRevenue);
                    code->setText(lookup->Revenue.RevenueID);
                    code->setData(kChecked, true);
                    Cell(grdEntry, row, kAccount)->setText(lookup->Revenue.AccountCode);
                    // Case and outer blanks are ignored, so ab1 chosen over AB1 is the same
                    // revenue. A line that had no validated item does not qualify and starts
                    // afresh even with the same code.
                    if (hadItem && lookup->Revenue.RevenueID.trimmed().compare(revenueBefore, Qt::CaseInsensitive) == 0) {
                        // The same revenue chosen again: the line keeps its item and amounts.
                        column = kItem;
                        break;
                    }
                    Cell(grdEntry, row, kDescription)->setText(lookup->Revenue.Revenue);
                    // Another revenue: the item must be validated again, and the amounts, which
                    // were the old item's, go with it (a line kept an amount without an item).
                    for (int c : {kItem, kDebit, kCredit, kTotal}) {
                        Cell(grdEntry, row, c)->setText(QString());
                        Cell(grdEntry, row, c)->setData(kChecked, false);
                    }
                    RecomputeTotals();
                    // Held in a member because the item is validated by a later Enter, in another
                    // call. When the line had no validated item, before is empty and this forgets
                    // an older copy.
                    lineBefore_ = before;
                    column = kItem;
                }
                break;
            }
            case kItem: {
                // Created when the first item is checked and reused for later lines.
                if (!revenue_) revenue_ = std::make_unique<clsRevenue>();
                QString criteria = txtEntry->text();
                bool found = false;
                try {
                    // The line's revenue code goes along with the item text. A database error
                    // leaves found false, so the line is then treated as it is for an invalid
                    // code.
                    found = revenue_->ValidateExams(CellOf(grdEntry, row, kRevenue), criteria, QStringLiteral("A"));
                } catch (const db::DbError& e) {
                    ui::DbErrorBox(e);
                }
                if (found) {
                    lineBefore_ = KeptLine{};
                    QTableWidgetItem* item = Cell(grdEntry, row, kItem);
                    item->setText(revenue_->Code());
                    item->setData(kChecked, true);
                    Cell(grdEntry, row, kDescription)->setText(revenue_->Exam());
                    // The item's rate starts out as the credit, and the editor goes to the debit
                    // cell before it comes to this one, where the amount can be changed. The gross
                    // takes it in at the next RecomputeTotals, which the save runs in any case.
                    Cell(grdEntry, row, kCredit)->setText(QString::number(revenue_->Rate()));
                    column = kDebit;
                } else {
                    ui::MsgBox(QStringLiteral("Invalid Code"), ui::vbCritical | ui::vbOKOnly, QStringLiteral("Warning"));
                    // A rejected item has three outcomes, tried in this order: the whole line goes
                    // back to what it was before its revenue changed, or the old item alone is put
                    // back, or the cell is emptied. The size test tells a full copy from an empty
                    // KeptLine.
                    if (lineBefore_.row == row && lineBefore_.texts.size() == kAccount) {
                        // No item for the revenue chosen last: the line is put back as it was,
                        // its revenue, item and amounts, and the cashier goes on from its item.
                        for (int c = kRevenue; c <= kAccount; ++c) {
                            Cell(grdEntry, row, c)->setText(lineBefore_.texts.at(c - 1));
                            Cell(grdEntry, row, c)->setData(kChecked, lineBefore_.checked.at(c - 1));
                        }
                        lineBefore_ = KeptLine{};
                        RecomputeTotals();
                        break;
                    }
                    QTableWidgetItem* item = Cell(grdEntry, row, kItem);
                    if (itemBeforeChecked && !itemBefore.trimmed().isEmpty()) {
                        // The line had its item (the list left by Esc, or a code not found typed
                        // over it): it keeps it, with the description and amounts that are its
                        // (the line was left with them and no item).
                        item->setText(itemBefore);
                        item->setData(kChecked, true);
                        break;
                    }
                    // The rejected text does not stay: the cell waits for a valid code.
                    item->setText(QString());
                    item->setData(kChecked, false);
                }
                break;
            }
            case kDebit:
            case kCredit: {
                const auto amount = pettycash::ParseAmount(CellOf(grdEntry, row, column));
                if (!amount) {
                    ui::MsgBox(pettycash::AmountRefusal(CellOf(grdEntry, row, column)), ui::vbExclamation,
                               QStringLiteral("Warning"));
                    break;
                }
                Cell(grdEntry, row, column)->setText(pettycash::Fixed2(*amount));
                if (column == kDebit) {
                    column = kCredit;
                    break;
                }
                RecomputeTotals();
                // A row is added once the last one has a revenue code, so blank lines do not pile
                // up. With rows 0 to 2 and a code in row 2, Enter on its credit adds row 3 and
                // moves to its revenue cell; on an earlier line it just goes down one row.
                if (!CellOf(grdEntry, grdEntry->rowCount() - 1, kRevenue).trimmed().isEmpty())
                    grdEntry->insertRow(grdEntry->rowCount());
                if (row + 1 < grdEntry->rowCount()) ++row;
                column = kRevenue;
                break;
            }
            default: break;
        }
    } else if (key == Qt::Key_Tab) {
        // Returns here because PlaceCellEditor at the end would take the focus back into the grid.
        txtEntry->hide();
        cmdSave->setFocus();
        return;
    } else if (key == Qt::Key_Down) {
        // Up and Down wrap round the lines and pass over the hidden row 0: with four rows, Down
        // from row 3 goes to row 1 and Up from row 1 goes to row 3.
        row = row + 1 >= grdEntry->rowCount() ? 1 : row + 1;
    } else if (key == Qt::Key_Up) {
        row = row <= 1 ? grdEntry->rowCount() - 1 : row - 1;
    }
    if (column == kDescription) column = kDebit;
    PlaceCellEditor(column, row);
}

// Works the line totals and the gross out from the cell texts each time and keeps no running sum,
// so it can be called after any edit. Rows without a revenue code are left out of the gross, and a
// line with neither debit nor credit does not get a total written.
void frmPettyCashEntry::RecomputeTotals() {
    std::vector<pettycash::Line> lines;
    for (int r = 1; r < grdEntry->rowCount(); ++r) {
        if (CellOf(grdEntry, r, kRevenue).trimmed().isEmpty()) continue;
        pettycash::Line l;
        l.debit = CellOf(grdEntry, r, kDebit);
        l.credit = CellOf(grdEntry, r, kCredit);
        // A line's total follows its debit and credit.
        if (const auto total = pettycash::LineTotal(l); total && (!l.debit.isEmpty() || !l.credit.isEmpty()))
            Cell(grdEntry, r, kTotal)->setText(pettycash::Fixed2(*total));
        lines.push_back(l);
    }
    txtAmountEntered->setText(pettycash::Fixed2(pettycash::Gross(lines)));
    // setText signals a change just when the gross text differs, so the net is recomputed here for
    // the case where it stays the same.
    RecomputeNet();
}

// A gross that cannot be parsed counts as zero here. Commission and tax are passed on as texts, so
// what to do with unreadable ones is left to pettycash::Net.
void frmPettyCashEntry::RecomputeNet() {
    // A gross below zero (credits above the debits) is a figure too: its net follows it.
    const auto gross = pettycash::ParseAmount(txtAmountEntered->text(), /*signedAllowed=*/true);
    txtNetAmount->setText(pettycash::Fixed2(
        pettycash::Net(gross ? *gross : rt::Currency(), txtCommission->text(), txtWTax->text())));
}

// Empties the entry but does not change PayeeType; its callers set or show the type afterwards.
// The guard is paused because boxes are cleared and disabled here, which can move the focus and
// would set off the checks.
void frmPettyCashEntry::ClearEntry() {
    lineBefore_ = KeptLine{};
    const ui::FocusGuard::Paused paused(ui::FocusGuard::install(this));
    for (QLineEdit* f : {txtIDNum, txtHospNum, txtPatientName, txtConfinement, txtORNumber, txtCheckNumber,
                         txtCreditCard, txtBank, txtPaymentFor})
        f->clear();
    for (QLineEdit* f : {txtAmountEntered, txtCommission, txtWTax, txtNetAmount}) f->setText(QStringLiteral("0.00"));
    cmbPaymentType->setEnabled(true);
    txtIDNum->setEnabled(true);
    // The lines stay shut until the next payee is in, so none can be typed without one.
    EnableDetails(false);
    for (QLineEdit* f : {txtIDNum, txtHospNum, txtPatientName, txtConfinement}) f->show();
    // Starts at 1 because caption 0, the payment type, is not hidden by any layout.
    for (int i = 1; i <= 13; ++i) lblPCode[std::size_t(i)]->show();
    InitEntryGrid();
}

// Copies the screen into a voucher that no longer depends on the widgets. Amounts go as the texts
// shown, and the lines are the rows with a revenue code, in grid order.
pettycash::Voucher frmPettyCashEntry::CurrentVoucher() const {
    pettycash::Voucher v;
    v.payeeType = PayeeType;
    v.idNum = txtIDNum->text();
    v.hospNum = txtHospNum->text();
    v.payeeName = txtPatientName->text();
    v.number = txtORNumber->text();
    v.commission = txtCommission->text();
    v.withholding = txtWTax->text();
    v.employee = cards::EmployeeCode();
    v.shift = session::Current().ShiftNum;
    v.collectionDate = session::Current().CollectionDate;
    for (int r = 1; r < grdEntry->rowCount(); ++r) {
        if (CellOf(grdEntry, r, kRevenue).trimmed().isEmpty()) continue;
        pettycash::Line l;
        l.revenueID = CellOf(grdEntry, r, kRevenue);
        l.itemID = CellOf(grdEntry, r, kItem);
        l.debit = CellOf(grdEntry, r, kDebit);
        l.credit = CellOf(grdEntry, r, kCredit);
        // The revenue item must exist, since its text was just found not to be blank. The item
        // cell may not have been written yet, so it is tested for null before its mark is read.
        l.revenueChecked = grdEntry->item(r, kRevenue)->data(kChecked).toBool();
        l.itemChecked = grdEntry->item(r, kItem) && grdEntry->item(r, kItem)->data(kChecked).toBool();
        v.lines.push_back(l);
    }
    return v;
}

// Name, number and gross are checked one after the other without stopping, so the cashier is told
// of all that is missing. The lines are looked at when these three pass, and the first bad one
// ends the loop because ok turns false.
bool frmPettyCashEntry::ValidateEntry() {
    bool ok = true;
    if (txtPatientName->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select patient first."), ui::vbOKOnly, QStringLiteral("Information"));
        if (txtPatientName->isEnabled()) txtPatientName->setFocus();
        ok = false;
    }
    if (txtORNumber->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter Petty Cash Number first before saving."), ui::vbOKOnly,
                   QStringLiteral("Information"));
        txtORNumber->setFocus();
        ok = false;
    }
    // Only a gross of nothing is "No amount entered."; one below zero is an amount, which the
    // save refuses in its own words.
    const auto gross = pettycash::ParseAmount(txtAmountEntered->text(), /*signedAllowed=*/true);
    if (!gross || *gross == rt::Currency()) {
        ui::MsgBox(QStringLiteral("No amount entered."), ui::vbOKOnly, QStringLiteral("Information"));
        ok = false;
    }
    // A line with a revenue needs its item (the save checks it again): the cashier is taken to
    // the line's item.
    for (int r = 1; ok && r < grdEntry->rowCount(); ++r) {
        const QString revenue = CellOf(grdEntry, r, kRevenue).trimmed();
        if (revenue.isEmpty()) continue;
        const QTableWidgetItem* item = grdEntry->item(r, kItem);
        if (item && !item->text().trimmed().isEmpty() && item->data(kChecked).toBool()) continue;
        ui::MsgBox(QStringLiteral("Line %1 (%2): the item code is not valid.").arg(r).arg(revenue), ui::vbOKOnly,
                   QStringLiteral("Information"));
        PlaceCellEditor(kItem, r);
        ok = false;
    }
    return ok;
}

void frmPettyCashEntry::cmdSave_Click() {
    // A voucher whose commit's answer was lost (in this window, or one closed since) is read
    // back before anything is saved: saved, the window goes on as after it and saves nothing now.
    {
        db::Connection readBack = session::Current().Db;
        // Nothing lets the save go on. NumberTaken and Stays end it with the entry still on the
        // screen, and both saved answers clear the window for the next voucher.
        switch (entry::SettleEarlier(unsettled_, readBack, cards::EmployeeCode())) {
            case entry::SaveEnd::Nothing: break;
            case entry::SaveEnd::NumberTaken:
            case entry::SaveEnd::Stays: return;
            case entry::SaveEnd::SavedElsewhere:
            case entry::SaveEnd::Saved:
                StartNextEntry();
                return;
        }
    }
    // The editor can still be open when Save is pressed. Its text has to be in the grid before the
    // totals, the checks and the voucher are read from it.
    if (txtEntry->isVisible()) StoreEditor();
    RecomputeTotals();
    if (!ValidateEntry()) return;
    // Copied once and used for both the save and the kept record, so the two describe the same
    // entry.
    const pettycash::Voucher voucher = CurrentVoucher();
    pettycash::SaveResult result;
    db::Connection save;
    try {
        // The save works on a connection of its own, opened with the session's connection string,
        // so its commit does not involve other work on the session's connection.
        save.Open(session::Current().Db.ConnectionString());
        db::Connection lookups = cards::UserConnection();
        // Its pending record is written before its commit and removed once the commit returned.
        result = [&] {
            // The scope lasts as long as the lambda, so it has ended, by return or by exception,
            // before the result is examined below.
            const entry::pending::PendingScope keep = unsettled_.Arm(cards::EmployeeCode(), save);
            return pettycash::Save(save, lookups, voucher);
        }();
        // A commit that failed is read back at once, and told: saved, not saved or not known.
        if (result.status == pettycash::SaveResult::Failed && result.failedAtCommit) {
            // True means the voucher was found on file after all. The status then becomes Saved
            // while failedAtCommit stays true, and that flag holds back the plain success message
            // further down.
            const bool onFile = entry::KeepAndReadBack(unsettled_, pettycash::KeptVoucher(voucher), save, result.error.Info());
            if (save.IsOpen()) save.Close();
            if (!onFile) return;
            result.status = pettycash::SaveResult::Saved;
        } else {
            save.Close();
        }
    } catch (const db::DbError& e) {
        // Turns an exception into a Failed result, so it is reported by the switch below just like
        // a failure that Save returned.
        result.status = pettycash::SaveResult::Failed;
        result.error = e;
    }
    switch (result.status) {
        case pettycash::SaveResult::NumberUsed:
            ui::MsgBox(result.message, ui::vbCritical | ui::vbOKOnly, QStringLiteral("Warning!"));
            // Just the number is cleared; payee and lines stay, so the cashier types another
            // number and saves again.
            txtORNumber->clear();
            txtORNumber->setFocus();
            return;
        case pettycash::SaveResult::Refused:
            ui::MsgBox(result.message, ui::vbOKOnly, QStringLiteral("Information"));
            return;
        case pettycash::SaveResult::Failed:
            ui::DbErrorBox(result.error, QStringLiteral("The petty cash was not saved."));
            return;
        // The one answer that goes on past the switch. The others have returned with the entry
        // still on the screen, so it can be corrected or tried again.
        case pettycash::SaveResult::Saved: break;
    }
    // A voucher read on file after its commit failed was told so by the read-back.
    if (!result.failedAtCommit)
        ui::MsgBox(QStringLiteral("Data successfully saved."), ui::vbOKOnly, QStringLiteral("Message"));
    StartNextEntry();
}

// Drops the entry after a question and writes nothing. The payee type stays as chosen, because
// StartNextEntry shows the layout for it again.
void frmPettyCashEntry::cmdIgnore_Click() {
    if (ui::MsgBox(QStringLiteral("Are you sure?"), ui::vbYesNo | ui::vbCritical, QStringLiteral("Warning!")) != ui::vbYes)
        return;
    StartNextEntry();
}

// Also called by keyPressEvent for Esc while there is an entry, so both ways out ask the same
// question. The button asks even when nothing was typed.
void frmPettyCashEntry::cmdExit_Click() {
    if (ui::MsgBox(QStringLiteral("Are you sure you want to exit?"), ui::vbYesNo | ui::vbCritical,
                   QStringLiteral("Warning!")) != ui::vbYes)
        return;
    close();
}
