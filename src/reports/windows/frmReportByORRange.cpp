#include "reports/windows/frmReportByORRange.h"

#include "platform/ui/MsgBox.h"
#include "reports/commands/ReportRequest.h"
#include "reports/dialogs/ReceiptRange.h"
#include "reports/windows/ORRange.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
QPointer<frmReportByORRange> sharedWindow;
}  // namespace

frmReportByORRange::frmReportByORRange(QWidget* parent) : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmReportByORRange"));
    setWindowTitle(QStringLiteral("Official Receipt Report by Range"));
    setAttribute(Qt::WA_DeleteOnClose);
    txtRange1 = new QLineEdit(QStringLiteral("OR"), this);
    txtRange1->setObjectName(QStringLiteral("txtRange1"));
    txtRange2 = new QLineEdit(QStringLiteral("OR"), this);
    txtRange2->setObjectName(QStringLiteral("txtRange2"));
    cmdGenerate = new QPushButton(QStringLiteral("&Generate"), this);
    cmdGenerate->setObjectName(QStringLiteral("cmdGenerate"));
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("OR Range"), this), 0, 0);
    grid->addWidget(txtRange1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("to"), this), 0, 2);
    grid->addWidget(txtRange2, 0, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdGenerate);
    buttons->addWidget(cmdExit);
    grid->addLayout(buttons, 1, 0, 1, 4);
    setTabOrder(txtRange1, txtRange2);
    setTabOrder(txtRange2, cmdGenerate);
    setTabOrder(cmdGenerate, cmdExit);
    for (QLineEdit* box : {txtRange1, txtRange2}) box->installEventFilter(this);
    // Enter on a button presses it, as Space does (the window is no dialog, where buttons
    // take Enter by themselves).
    for (QPushButton* button : {cmdGenerate, cmdExit}) button->setAutoDefault(true);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmReportByORRange::Generate);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    setFixedSize(sizeHint());
}

frmReportByORRange* frmReportByORRange::ShowShared(QWidget* parent) {
    if (sharedWindow && !sharedWindow->isVisible()) delete sharedWindow.data();
    if (!sharedWindow) sharedWindow = new frmReportByORRange(parent);
    sharedWindow->show();
    sharedWindow->raise();
    sharedWindow->activateWindow();
    return sharedWindow.data();
}

void frmReportByORRange::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    txtRange1->setFocus();
    txtRange1->setCursorPosition(txtRange1->text().size());
}

void frmReportByORRange::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    if (!isActiveWindow()) {
        // A message box over the window (a check's refusal) puts the focus where it wants
        // it once the box is gone; any other window taken up by the cashier does not.
        leftForModal_ = QApplication::activeModalWidget() != nullptr;
        return;
    }
    if (leftForModal_) {
        leftForModal_ = false;
        return;
    }
    // Active again (back from a report window or the main window): the first box, the caret
    // after its last character, ready for the next range.
    txtRange1->setFocus();
    txtRange1->setCursorPosition(txtRange1->text().size());
}

int frmReportByORRange::DigitKeyOnly(int keyCode) {
    if ((keyCode >= '0' && keyCode <= '9') || keyCode == 8 || keyCode == 13) return keyCode;
    return 0;
}

namespace {

// Keeps an editing key off the prefix: a selection that takes in a letter of "OR" is cut back
// to the digits after it (or to the caret after the prefix when it held nothing else). True
// when the selection held only prefix letters, so that a deleting key has nothing to delete.
bool KeepPrefixOutOfSelection(QLineEdit* box) {
    if (!box->hasSelectedText()) return false;
    const int start = box->selectionStart();
    const int end = box->selectionEnd();
    if (start >= 2) return false;
    if (end > 2) {
        box->setSelection(2, end - 2);
        return false;
    }
    box->deselect();
    box->setCursorPosition(qMin(2, int(box->text().size())));
    return true;
}

}  // namespace

bool frmReportByORRange::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool typed = !text.isEmpty() && text[0].isPrint() && !(key->modifiers() & Qt::ControlModifier);
        const bool deleting = key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace || key->matches(QKeySequence::Cut);
        // The rules below measure from where the edit starts, the selection's start; the prefix
        // is kept whatever is selected.
        if (typed || deleting) {
            if (KeepPrefixOutOfSelection(box) && deleting) return true;  // only prefix letters were selected
            if (deleting && box->hasSelectedText()) return false;        // the selected digits go
            if (deleting && (key->modifiers() & Qt::ControlModifier)) return true;  // a word back would take the prefix
        }
        const bool selection = box->hasSelectedText();
        const int caret = selection ? box->selectionStart() : box->cursorPosition();
        const qsizetype length = box->text().size();
        switch (key->key()) {
        case Qt::Key_Delete:
            return length <= 2 || caret < 2;  // never a letter of the prefix
        case Qt::Key_Backspace:
            return length == 2 || caret <= 2;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (box == txtRange1) {
                txtRange2->setFocus();
                txtRange2->setCursorPosition(txtRange2->text().size());
            } else {
                cmdGenerate->setFocus();
            }
            return true;
        default:
            break;
        }
        if (typed) {
            // The series suffix: letters after the number, typed at the end, in capitals.
            const bool atEnd = caret == length && !selection;
            if (text[0].isLetter() && text[0].unicode() < 128 && atEnd && length > 2 &&
                box->text().at(length - 1).isLetterOrNumber()) {
                box->insert(text.toUpper());
                return true;
            }
            if (DigitKeyOnly(text[0].unicode()) != 0 && length > 2 && caret > 2 && box->text().at(caret - 1).isLetter())
                return true;  // no digit after the suffix
            return DigitKeyOnly(text[0].unicode()) == 0;  // other letters, blanks and signs are dropped
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool frmReportByORRange::ValidateOrRange() {
    const reportwin::RangeRefusal refusal = reportwin::ValidateOrRange(txtRange1->text(), txtRange2->text());
    if (refusal.box == 0) return true;
    ui::MsgBox(refusal.message, ui::vbInformation, QStringLiteral("Message"));
    (refusal.box == 1 ? txtRange1 : txtRange2)->setFocus();
    return false;
}

void frmReportByORRange::Generate() {
    if (!ValidateOrRange()) return;
    const QString first = txtRange1->text().trimmed();
    const QString last = txtRange2->text().trimmed();
    const reportwin::ReportSession session = reportwin::CurrentSession();
    // A range without suffix is of the cashier's own series; the document counts that
    // series' receipts by number and names the receipt numbers the range runs between.
    const auto range = reportdialogs::ReadReceiptRange(first, last, session.ORSuffix);
    if (!range) return;  // refused by the checks above
    ReportRequest request;
    request.File = QStringLiteral("CashierReport_byORRange.rpt");
    request.Values = {db::Variant(range->FirstText()), db::Variant(range->LastText()), db::Variant(session.EmployeeName),
                      db::Variant(session.HospitalName), db::Variant(session.HospitalAddress), db::Variant(range->Series),
                      db::Variant(range->First), db::Variant(range->Last)};
    request.Title = QStringLiteral("Daily Cash Report by OR Range");
    reportwin::RunRequest(request);
}
