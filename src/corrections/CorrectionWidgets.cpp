/*
 * Opens the database connections of the correction windows, posts corrections on them, settles
 * posts whose result is uncertain, and builds and fills the controls those windows share. A kept
 * post first arms a pending record, then runs on its own connection, where a database error
 * becomes part of the returned outcome instead of travelling on as an exception. The caller passes
 * a failed outcome to the settling functions, which either show the error or read the correction
 * back and tell the answer. The same read-back serves a correction left from earlier, before a new
 * post or when a window opens. The session supplies the user and the connection string throughout.
 */
#include "corrections/CorrectionWidgets.h"

#include "entry/pending/boxes/ReadBackBoxes.h"

#include "platform/db/DbError.h"
#include "platform/db/ErrorCodes.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/FocusColour.h"
#include "platform/ui/WaitCursor.h"
#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"
#include "platform/ui/Twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace corrections {

// Arming a pending record and restoring one both pass this code to the read-back, so a change here
// affects the writing and the finding of a record alike.
QString CurrentEmployeeCode() {
    const session::Session& s = session::Current();
    return s.CurrentUser ? s.CurrentUser->EmployeeCode() : s.UserEmployeeCode;
}

// Both callers run this inside their try block, so a DbError raised while opening is handled like
// one raised by the work that follows.
db::Connection OpenOwnConnection() {
    db::Connection own;
    own.Open(session::Current().Db.ConnectionString());
    own.SetDefaultDatabase(QStringLiteral("BILLING"));
    return own;
}

CorrectionOutcome PostOnOwnConnection(const std::function<CorrectionOutcome(db::Connection&)>& post) {
    CorrectionOutcome outcome;
    ui::WaitCursor wait;
    try {
        db::Connection own = OpenOwnConnection();
        outcome = post(own);
        own.Close();
    } catch (const db::DbError& e) {
        // When opening or the post throws, the assignment above never took place, so the outcome
        // holds its defaults apart from this error.
        outcome.error = e.Info();
    }
    return outcome;
}

namespace {

// Reads the kept correction back on a connection opened for it and tells the answer.
bool ReadBackAndTell(CorrectionReadBack& readBack, const db::ErrorInfo& commitError, CorrectionOutcome& committed) {
    // Taken before the read-back runs, so the messages do not depend on what ReadBack leaves in
    // the record.
    const QString what = readBack.What();
    db::ErrorInfo readError;
    // The starting value is the answer that claims least: if the connection cannot be opened, it
    // stands and the user is told that the result is not known.
    entry::SaveAnswer answer = entry::SaveAnswer::NotKnown;
    {
        // The inner block ends the wait cursor and the connection before a message box opens, so
        // neither lasts while the user reads.
        ui::WaitCursor wait;
        db::Connection own;
        try {
            own = OpenOwnConnection();
            answer = readBack.ReadBack(own, &committed, &readError);
            own.Close();
        } catch (const db::DbError& e) {
            readError = e.Info();
        }
    }
    switch (answer) {
    case entry::SaveAnswer::Saved:
        ui::MsgBox(CorrectionSavedText(what), ui::vbInformation);
        return true;
    case entry::SaveAnswer::NotSaved:
        ui::MsgBox(CorrectionNotSavedText(what) + ui::DbErrorPart(commitError), ui::vbCritical);
        return false;
    case entry::SaveAnswer::NotKnown:
        // Two errors can matter here: the one that left the commit in doubt and the one that
        // stopped the read-back.
        ui::MsgBox(CorrectionNotKnownText(what) + ui::DbErrorPart(commitError) + ui::DbErrorPart(readError), ui::vbCritical);
        return false;
    }
    return false;
}

}  // namespace

entry::pending::PendingScope ArmCorrection(CorrectionReadBack& readBack, const CorrectionKey& key, const QString& what) {
    return readBack.Arm(key, what, CurrentEmployeeCode(), session::Current().Db.ConnectionString());
}

CorrectionOutcome PostKeptOnOwnConnection(CorrectionReadBack& readBack, const CorrectionKey& key, const QString& what,
                                          const std::function<CorrectionOutcome(db::Connection&)>& post) {
    // Never read, but its lifetime matters: a named local lasts until the post has returned, while
    // an unnamed temporary would be gone before the post began.
    const entry::pending::PendingScope keep = ArmCorrection(readBack, key, what);
    return PostOnOwnConnection(post);
}

bool SettleFailedCorrection(const CorrectionOutcome& outcome, CorrectionReadBack& readBack, const QString& what,
                            const CorrectionKey& key, CorrectionOutcome& committed) {
    // After has to run before Pending is asked, since it is what hands this failure to the
    // read-back object; the answer then chooses between showing the error and reading back.
    readBack.After(outcome, what, key);
    if (!readBack.Pending()) {
        // An error numbered kOutcomeUnknown can reach this branch too; it goes to the error box
        // because the "not saved" text would claim more than is known.
        const db::DbError error(outcome.error);
        // A fault: what became of the correction (nothing of it written) and what to do, the
        // engine's words as a detail; a rule's refusal in its own words.
        if (ui::IsRuleRefusal(error) || error.Number() == db::errc::kOutcomeUnknown) ui::DbErrorBox(error);
        else ui::MsgBox(CorrectionNotSavedText(what) + ui::DbErrorPart(outcome.error), ui::vbCritical);
        return false;
    }
    return ReadBackAndTell(readBack, outcome.error, committed);
}

entry::SaveEnd SettleEarlierCorrection(CorrectionReadBack& readBack, CorrectionOutcome& committed) {
    QStringList toTell;
    // Damaged records are collected in toTell and told even when nothing usable was kept, so the
    // telling comes before the early return.
    const bool kept = readBack.Restore(CurrentEmployeeCode(), session::Current().Db.ConnectionString(), toTell);
    entry::TellDamaged(toTell);
    if (!kept) return entry::SaveEnd::Nothing;
    return ReadBackAndTell(readBack, {}, committed) ? entry::SaveEnd::Saved : entry::SaveEnd::Stays;
}

void SettleCorrectionOnOpen(CorrectionReadBack& readBack) {
    // Received and then dropped: on opening, the user is told the answer, but the window does not
    // go on as after a post.
    CorrectionOutcome committed;
    SettleEarlierCorrection(readBack, committed);
}

// Focus events are painted and still answered with false, so the box goes on to handle them
// itself.
bool IsLookupBoxEnter(QLineEdit* box, QEvent* event) {
    if (event->type() == QEvent::FocusIn) ui::FocusColour::paint(box, true);
    if (event->type() == QEvent::FocusOut) ui::FocusColour::paint(box, false);
    if (event->type() != QEvent::KeyPress) return false;
    // The cast is valid because the test above has let nothing but KeyPress through. Key_Return is
    // the main Enter key, Key_Enter the one on the keypad.
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QLineEdit* TextBox(QWidget* parent, const char* name, bool locked) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(locked);
    return e;
}

QLineEdit* FieldBox(QWidget* parent, const char* name, bool readOnly) {
    QLineEdit* e = TextBox(parent, name, readOnly);
    if (readOnly) e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QLabel* ArrayLabel(QWidget* parent, ui::ControlArray<QLabel>& labels, int index, const char* caption) {
    auto* l = new QLabel(QString::fromLatin1(caption), parent);
    // Labels made here share this object name, so a look-up by name cannot tell them apart; the
    // index in the control array does.
    l->setObjectName(QStringLiteral("lblLabel"));
    labels.add(index, l);
    return l;
}

QLabel* TitleLabel(QWidget* parent, const QString& text) {
    auto* title = new QLabel(text, parent);
    // A copy is changed and set back, because the label's own font cannot be edited in place; a 9
    // point font becomes a bold 11 point one.
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 2);
    title->setFont(bold);
    return title;
}

QTreeWidget* ReportList(QWidget* parent, const char* name, const QStringList& headings) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setHeaderLabels(headings);
    list->header()->setStretchLastSection(false);
    return list;
}

void ShowLines(QTreeWidget* list, const std::vector<ReceiptInquiry::Line>& lines) {
    // Clearing removes the rows but keeps the headings, so the list can be filled again for the
    // next receipt without doubling its lines.
    list->clear();
    list->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    for (const auto& l : lines) {
        auto* item = new QTreeWidgetItem(list, {l.code, l.description, rt::FormatNumber(l.amount.ToDouble())});
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
}

namespace {

void HideColumnsSixToTwelve(QTableWidget* grid) {
    grid->setColumnWidth(0, ui::TwipsToPixels(500));
    // The bound on columnCount keeps the loop inside a narrower grid; columns from 13 on stay
    // visible.
    for (int c = 6; c <= 12 && c < grid->columnCount(); ++c) grid->setColumnHidden(c, true);
}

}  // namespace

QTableWidget* DetailsGrid(QWidget* parent) {
    auto* grid = new QTableWidget(0, 13, parent);
    grid->setObjectName(QStringLiteral("grdDetails"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setTabKeyNavigation(false);  // only shown: Tab goes on to the reason and the actions
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(20);
    // Thirteen empty headings, since QTableWidget would otherwise show column numbers.
    grid->setHorizontalHeaderLabels(QStringList(13, QString()));
    HideColumnsSixToTwelve(grid);
    return grid;
}

void ShowReceiptLines(QTableWidget* grid, const ReceiptLines& lines) {
    grid->clearContents();
    grid->setRowCount(0);
    // One column more than the headings, for the unnamed column 0, and never fewer than 13: 5
    // headings give 13 columns, 15 give 16.
    const int columns = std::max(13, int(lines.headings.size()) + 1);
    grid->setColumnCount(columns);
    QStringList headings{QString()};
    headings << lines.headings;
    grid->setHorizontalHeaderLabels(headings);
    grid->setRowCount(int(lines.rows.size()));
    for (int r = 0; r < int(lines.rows.size()); ++r) {
        // Cell counts rows from 1 while the grid counts from 0, so grid row 0 shows Cell(1, c).
        // Column 0 gets no item.
        for (int c = 1; c < columns; ++c) grid->setItem(r, c, new QTableWidgetItem(lines.Cell(r + 1, c)));
    }
    HideColumnsSixToTwelve(grid);
}

QHBoxLayout* CancelAdjustButtons(QWidget* parent, const QString& cancelCaption, ui::ControlArray<QPushButton>& cmdCancel,
                                 QPushButton*& cmdClose, const std::function<void(int)>& clicked) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const QString captions[] = {cancelCaption, QStringLiteral("&Adjust")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(captions[i], parent);
        b->setObjectName(QStringLiteral("cmdCancel"));
        // In a dialog an auto-default button would be pressed by Enter, the key the look-up boxes
        // use to move on.
        b->setAutoDefault(false);
        b->setEnabled(false);
        cmdCancel.add(i, b);
        buttons->addWidget(b);
        // The lambda copies both `clicked` and `i`, as it outlives this call; with `parent` as
        // context the connection ends when the window is destroyed.
        QObject::connect(b, &QPushButton::clicked, parent, [clicked, i] { clicked(i); });
    }
    // Close is handed back unconnected, so the caller has to connect its click.
    cmdClose = new QPushButton(QStringLiteral("&Close"), parent);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    buttons->addWidget(cmdClose);
    return buttons;
}

}  // namespace corrections
