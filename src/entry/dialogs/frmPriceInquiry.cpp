/*
 * Runs a modal price look-up in which leaving a box is what starts its search. The department
 * check settles the revenue code in txtTransCode and its name in lblRevenue; the exam check reads
 * that code with its own text, asks revenue_ for the exam and fills the two result labels. The
 * "..." buttons hold no search of their own: they focus their box and move on, so the same checks
 * run. One instance serves the whole run, so Show() has to empty it first and done() has to drop
 * the focus.
 */
#include "entry/dialogs/frmPriceInquiry.h"

#include "entry/dialogs/DialogServices.h"
#include "platform/db/DbError.h"
#include "platform/runtime/Runtime.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Word wrap lets a long exam name run on to a second line at this size instead of widening the
// dialog.
QLabel* NewResultLabel(const char* name, double points, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QPushButton* NewBrowseButton(const char* name, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QString::fromLatin1(name));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter would then click
    // it; here Enter has to move the focus between the boxes.
    button->setAutoDefault(false);
    button->setFixedWidth(32);
    return button;
}

}  // namespace

frmPriceInquiry::frmPriceInquiry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPriceInquiry"));
    setWindowTitle(QStringLiteral("Price Inquiry"));

    auto* upper = new QGroupBox(this);
    Label1 = new QLabel(QStringLiteral("DEPARTMENT"), upper);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtTransCode = new QLineEdit(upper);
    txtTransCode->setObjectName(QStringLiteral("txtTransCode"));
    txtTransCode->setMaximumWidth(90);
    cmdTransactionCode = NewBrowseButton("cmdTransactionCode", upper);
    lblRevenue = new QLabel(upper);
    lblRevenue->setObjectName(QStringLiteral("lblRevenue"));
    lblRevenue->setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));
    lblRevenue->setMinimumWidth(260);
    Label2 = new QLabel(QStringLiteral("EXAM NAME"), upper);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtItemCode = new QLineEdit(upper);
    txtItemCode->setObjectName(QStringLiteral("txtItemCode"));
    txtItemCode->setMaximumWidth(140);
    cmdItemCode = NewBrowseButton("cmdItemCode", upper);

    auto* grid = new QGridLayout(upper);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtTransCode, 0, 1);
    grid->addWidget(cmdTransactionCode, 0, 2);
    grid->addWidget(lblRevenue, 0, 3);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(txtItemCode, 1, 1);
    grid->addWidget(cmdItemCode, 1, 2);
    // The revenue name's column takes the spare width, so the boxes and their buttons stay
    // together on the left.
    grid->setColumnStretch(3, 1);

    frameExam = new QFrame(this);
    frameExam->setObjectName(QStringLiteral("frameExam"));
    frameExam->setFrameShape(QFrame::StyledPanel);
    lblItem = NewResultLabel("lblItem", 18, frameExam);
    lblPrice = NewResultLabel("lblPrice", 24, frameExam);
    auto* results = new QVBoxLayout(frameExam);
    results->addWidget(lblItem);
    results->addWidget(lblPrice);
    frameExam->setMinimumHeight(150);

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(upper);
    layout->addWidget(frameExam);
    layout->addLayout(bottom);
    // Tab goes from the department box straight to the exam box; from the exam box it would
    // reach the exam's "...", which runs the exam look-up, so it never leaves that box.
    cmdTransactionCode->setFocusPolicy(Qt::ClickFocus);
    setTabOrder(txtTransCode, txtItemCode);
    setTabOrder(txtItemCode, cmdItemCode);
    setTabOrder(cmdItemCode, cmdClose);

    ui::EnterMovesFocus::install(this);  // Enter in either box sends a Tab
    ui::FocusGuard* guard = ui::FocusGuard::install(this);
    guard->guard(txtTransCode, [this] { return txtTransCode_Validate(); });
    // Going back to the department box looks nothing up.
    guard->guardForward(txtItemCode, [this] { return txtItemCode_Validate(); });
    // Close leaves without a look-up; so does the department's "...", whose own look-up runs
    // as the focus leaves the department box it puts the focus into.
    ui::FocusGuard::setCausesValidation(cmdClose, false);
    ui::FocusGuard::setCausesValidation(cmdTransactionCode, false);

    connect(cmdTransactionCode, &QPushButton::clicked, this, [this] {
        // The box must hold the focus before it is moved on, because the look-up runs only as the
        // focus leaves it.
        txtTransCode->setFocus();
        ui::EnterMovesFocus::moveNext(txtTransCode);
    });
    connect(cmdItemCode, &QPushButton::clicked, this, [this] {
        // Unlike the department's button, this one does not switch validation off: coming here
        // from the department box runs that box's check first, so the exam is searched under the
        // settled revenue code.
        txtItemCode->setFocus();
        ui::EnterMovesFocus::moveNext(txtItemCode);
    });
    // reject() ends in done(), as do Esc and the window's own close button, so each of them gets
    // the focus clean-up there.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

frmPriceInquiry& frmPriceInquiry::Instance() {
    // Created without a parent and never deleted, so no static destructor touches a widget after
    // the application object has gone.
    static frmPriceInquiry* instance = new frmPriceInquiry;
    return *instance;
}

void frmPriceInquiry::Show() {
    for (QLineEdit* box : {txtTransCode, txtItemCode}) box->clear();
    for (QLabel* label : {lblRevenue, lblItem, lblPrice}) label->clear();
    // Set before the dialog is visible: Qt remembers the choice and gives the box the focus once
    // the window is active.
    txtTransCode->setFocus();
    ui::ExecModal(*this);
}

void frmPriceInquiry::done(int result) {
    // Closing leaves no box holding the focus: the next showing must not run a look-up for a
    // box of the inquiry before.
    if (QWidget* focused = focusWidget()) {
        // The pause lasts to the end of this block and so covers clearFocus(), which would
        // otherwise count as leaving the box and start its look-up.
        const ui::FocusGuard::Paused paused(ui::FocusGuard::install(this));
        focused->clearFocus();
    }
    QDialog::done(result);
}

// Returns true on every path, so a department that is not found, or a database error once
// reported, does not hold the cashier in the box. Without a search service there is nothing to ask
// and the typed text stands.
bool frmPriceInquiry::txtTransCode_Validate() {
    suite::PatientSearch* lookup = entrydialogs::PatientLookup();
    if (!lookup) return true;
    try {
        QString criteria = txtTransCode->text();
        if (lookup->SearchListing(suite::PatientSearch::ListRevenues, criteria)) {
            // The code found replaces the typed text, and txtItemCode_Validate later reads it from
            // this box.
            txtTransCode->setText(lookup->Revenue.RevenueID);
            lblRevenue->setText(lookup->Revenue.Revenue);
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
    return true;  // found or not, the focus moves on
}

// Returns false for a found exam as well as for a refused one, so the cashier stays in the exam
// box and can enter code after code. The ways out are going back to the department box, which is
// guarded forward only, and Close, which skips the check.
bool frmPriceInquiry::txtItemCode_Validate() {
    if (!revenue_.ValidateExams(txtTransCode->text(), txtItemCode->text(), QStringLiteral("A"))) {
        ui::MsgBox(QStringLiteral("Invalid Code"), ui::vbOKOnly);
        return false;
    }
    // The box takes the code revenue_ now holds, so code, price and name shown all come from the
    // same look-up.
    txtItemCode->setText(revenue_.Code());
    lblPrice->setText(rt::FormatNumber(revenue_.Rate()));
    lblItem->setText(revenue_.Exam());
    // Back into the exam box, ready for the next code.
    txtItemCode->selectAll();
    return false;
}
