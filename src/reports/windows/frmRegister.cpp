/*
 * Shows, edits, saves and prints the cash register of one date, user and shift, in a single shared
 * window. ShowFor reuses or creates that window and LoadFor fills it, either from a register saved
 * earlier or from a summary of the collections. The figures live as text in the numbered boxes:
 * the calculations take a snapshot of all the boxes, and their results are written back as text.
 * Box numbers are therefore shared by the layout, the stored columns, the totals and the save
 * command, and must agree in all of them. Save checks the snapshot, stores it, prints the report
 * and closes the window, which then deletes itself.
 */
#include "reports/windows/frmRegister.h"

#include "platform/db/Recordset.h"
#include "reports/commands/ReportRequest.h"
#include "reports/dialogs/ReportInputs.h"
#include "reports/dialogs/frmReportDateShift.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"
#include "common/SharedHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {

// A QPointer turns null by itself when the window is deleted, which happens on close. A plain
// pointer would be left dangling between two reports.
QPointer<frmRegister> shared;

// The count comes from the array type that the calculations take, so the window has as many boxes
// as a snapshot has places.
constexpr int kBoxes = static_cast<int>(std::tuple_size_v<reportwin::RegisterBoxes>);

const QString kAmount = QStringLiteral("#,##0.00");
const QString kSummaryAmount = QStringLiteral("#,###.00");

// Stored columns of the boxes filled from a stored register, by box.
struct StoredColumn {
    // The index in txtAmount, which is also the place in a RegisterBoxes snapshot.
    int box;
    const char* column;
    // True for a column that is read and shown as text, false for one read as a number and
    // formatted as an amount.
    bool text;
};
// LoadFor reads the columns by this table and FillFromStored writes them to the boxes by it. Boxes
// 2, 6, 16, 17 and 24 are absent because they are worked out from the others after loading. A new
// stored box needs a row here as well as a place in the save command.
constexpr StoredColumn kStored[] = {
    {0, "PrintedAmt", false},  {1, "ManualAmt", false},      {3, "CashAmt", false},
    {4, "ChecksAmt", false},   {5, "CardAmt", false},        {7, "BankAmt", false},
    {8, "Dollar", false},      {9, "DollarRate", false},     {10, "BankOtherA", true},
    {11, "BankOtherB", true},  {12, "BankOtherC", true},     {13, "BankOtherAmtA", false},
    {14, "BankOtherAmtB", false}, {15, "BankOtherAmtC", false}, {18, "UndepositedAmt", false},
    {19, "Remarks", true},     {20, "CashOnHand", false},    {21, "Replenishment", false},
    {22, "Unreplenished", false}, {23, "Unliquidated", false}, {25, "DebitCardAmt", false},
};

QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background-color: #C0C0FF; font-weight: bold;"));
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

QLabel* Shaded(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("background-color: #C0C0FF;"));
    return label;
}

// The whole window on its screen's free area: a window placed over an opener low on the
// screen is moved up, and one taller than the area is shortened to it.
void KeepOnScreen(QWidget& w) {
    const QScreen* screen = w.screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = w.frameGeometry();
    // The frame's own height (title bar and borders); before the window manager framed the
    // window, a title bar's worth.
    const int decoration = frame.height() > w.height() ? frame.height() - w.height() : 32;
    // The frame counts too: with a free height of 1040 and a decoration of 32, a window 1100 high
    // is cut to 1008, so that the title bar and the last row both fit.
    if (w.height() + decoration > area.height()) w.resize(w.width(), area.height() - decoration);
    // This is calculated again after the resize, because the frame rectangle was read before it
    // and may hold the old height.
    const int height = w.height() + decoration;
    // QRect::right is left + width - 1, hence the + 1. On an area from 0 with a width of 1920, a
    // frame 800 wide may start at 1120 at the latest. The max keeps the upper limit from falling
    // below the lower one when the frame is wider than the area, since std::clamp needs them in
    // order.
    const int x = std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height));
    if (x != frame.x() || y != frame.y()) w.move(x, y);  // a window's position is its frame's
}

}  // namespace

frmRegister::frmRegister(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmRegister"));
    setWindowTitle(QStringLiteral("Daily Register"));
    setAttribute(Qt::WA_DeleteOnClose);

    for (int i = 0; i < kBoxes; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtAmount%1").arg(i));
        box->setAlignment(Qt::AlignRight);
        txtAmount.add(i, box);
        box->installEventFilter(this);
        // The signal also comes when code changes a text, so loading figures enables Save just as
        // typing does. The lambda uses cmdSave, which is created further down, so no box may
        // change its text before that button exists.
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!cmdSave->isEnabled()) cmdSave->setEnabled(true);
        });
    }
    // These boxes are filled from a query or by calculation. Being read-only, they still take the
    // focus, and Enter in them still reaches OnEnter, which box 16 relies on.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 16, 17, 24, 25}) txtAmount[i]->setReadOnly(true);
    for (int i : {10, 11, 12}) {
        txtAmount[i]->setAlignment(Qt::AlignLeft);
        txtAmount[i]->setMaxLength(50);
    }
    txtAmount[19]->setAlignment(Qt::AlignLeft);
    txtAmount[19]->setMaxLength(150);
    txtAmount[19]->setMinimumHeight(40);

    Label1.add(0, new QLabel(this));
    Label1.add(1, new QLabel(this));

    cmdRecompute = new QPushButton(QStringLiteral("Recompute"), this);
    cmdRecompute->setObjectName(QStringLiteral("cmdRecompute"));
    cmdSave = new QPushButton(QStringLiteral("&Save && Print"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    // Alt+C and Esc close the window as "Close" does.
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {cmdRecompute, cmdSave, cmdClose}) b->setAutoDefault(false);

    // Left: A and B; right: C and D.
    auto* left = new QGridLayout;
    // The row counter goes up with the last widget of each row, so a row inserted in between moves
    // the ones below it without other changes.
    int r = 0;
    left->addWidget(Heading(QStringLiteral(" A. TOTAL DAILY COLLECTION"), this), r++, 0, 1, 4);
    left->addWidget(Label1[0], r, 0, 1, 2);
    left->addWidget(new QLabel(QStringLiteral(" Printed : "), this), r, 2);
    left->addWidget(txtAmount[0], r++, 3);
    left->addWidget(Label1[1], r, 0, 1, 2);
    left->addWidget(new QLabel(QStringLiteral(" Manual : "), this), r, 2);
    left->addWidget(txtAmount[1], r++, 3);
    left->addWidget(new QLabel(QStringLiteral(" Total: "), this), r, 2);
    left->addWidget(txtAmount[2], r++, 3);
    // Box 25 is placed between 5 and 6: the debit card part has the highest number but belongs
    // above the total of this section.
    left->addWidget(Heading(QStringLiteral(" B. BREAKDOWN OF COLLECTION"), this), r++, 0, 1, 4);
    const std::pair<int, const char*> rowsB[] = {{3, " Currencies in Peso"}, {4, " Checks Dated"},
                                                 {5, " Credit Card Payments"}, {25, " Debit Card Payments"},
                                                 {6, " Total: "}, {7, " Direct to Bank (EPS):"}};
    for (const auto& [box, caption] : rowsB) {
        left->addWidget(new QLabel(QString::fromLatin1(caption), this), r, 0, 1, 3);
        left->addWidget(txtAmount[box], r++, 3);
    }
    left->addWidget(Shaded(QStringLiteral(" Dollars  : "), this), r, 0);
    left->addWidget(txtAmount[8], r, 1);
    left->addWidget(Shaded(QStringLiteral(" at"), this), r, 2);
    auto* dollarRow = new QHBoxLayout;
    dollarRow->addWidget(txtAmount[9]);
    dollarRow->addWidget(txtAmount[16]);
    left->addLayout(dollarRow, r++, 3);
    // Each row pairs a description with its amount three numbers further on: 10 with 13, 11 with
    // 14, 12 with 15.
    for (int row = 0; row < 3; ++row) {
        left->addWidget(new QLabel(row == 0 ? QStringLiteral(" Others :") : QString(), this), r, 0);
        left->addWidget(txtAmount[10 + row], r, 1, 1, 2);
        left->addWidget(txtAmount[13 + row], r++, 3);
    }
    left->addWidget(new QLabel(QStringLiteral(" Total: "), this), r, 2);
    left->addWidget(txtAmount[17], r++, 3);

    auto* right = new QGridLayout;
    r = 0;
    right->addWidget(Heading(QStringLiteral(" C. UNDEPOSITED COLLECTIONS"), this), r, 0);
    right->addWidget(txtAmount[18], r++, 1);
    right->addWidget(new QLabel(QStringLiteral(" Reasons why undeposited:"), this), r++, 0, 1, 2);
    right->addWidget(txtAmount[19], r++, 0, 1, 2);
    right->addWidget(Heading(QStringLiteral(" D. REVOLVING FUND"), this), r++, 0, 1, 2);
    const std::pair<int, const char*> rowsD[] = {{20, " Cash on Hand"}, {21, " Replenishment for check preparation"},
                                                 {22, " Unreplenished Expenses"}, {23, " Unliquidated Cash Advances"},
                                                 {24, " Total: "}};
    for (const auto& [box, caption] : rowsD) {
        right->addWidget(new QLabel(QString::fromLatin1(caption), this), r, 0);
        right->addWidget(txtAmount[box], r++, 1);
    }
    // The empty row after the last one takes up the spare height, so the right column stays at the
    // top beside the longer left one.
    right->setRowStretch(r, 1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(16);
    columns->addLayout(right, 1);
    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(cmdRecompute);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(columns);
    outer->addLayout(buttons);

    // Tab order: 0-5, the debit cards' part (25), 6-9, 16, the others rows (10, 13, 11, 14, 12,
    // 15), 17-24, the buttons.
    const int order[] = {0, 1, 2, 3, 4, 5, 25, 6, 7, 8, 9, 16, 10, 13, 11, 14, 12, 15, 17, 18, 19, 20, 21, 22, 23, 24};
    QWidget* previous = nullptr;
    // This chain also steers Enter, because OnEnter moves on with focusNextChild. Box 16 has to
    // follow 9 so that Enter after the rate lands on the peso amount, where the next Enter
    // refreshes the total in box 17.
    for (int i : order) {
        if (previous) setTabOrder(previous, txtAmount[i]);
        previous = txtAmount[i];
    }
    setTabOrder(previous, cmdSave);
    setTabOrder(cmdSave, cmdClose);
    setTabOrder(cmdClose, cmdRecompute);

    connect(cmdRecompute, &QPushButton::clicked, this, &frmRegister::Recompute);
    connect(cmdSave, &QPushButton::clicked, this, &frmRegister::Save);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    // This comes last because it writes to the boxes, the labels and the buttons, which must all
    // exist by now.
    ResetToDesign();
}

frmRegister::~frmRegister() = default;

void frmRegister::RunCashRegisterSummary(QWidget* parent) {
    frmReportDateShift dialog(ReportInputs::FromShared(), parent);
    dialog.ShowModal();
    const frmReportDateShift::Results& result = frmReportDateShift::Result();
    // Without a date there is nothing to report, so the register is not opened and one already on
    // the screen stays as it is.
    if (result.SelectedDate.isEmpty()) return;
    ShowFor(result.SelectedDate, result.SelectedCollector, result.Shift, parent);
}

// A closed window can exist for a moment until its deletion is carried out. It is not visible
// then, and the caller gets null instead of a window about to go.
frmRegister* frmRegister::Instance() { return shared && shared->isVisible() ? shared.data() : nullptr; }

frmRegister* frmRegister::ShowFor(const QString& reportDate, const QString& userID, const QString& shift,
                                  QWidget* parent) {
    const reportwin::RegisterKey key{reportDate, userID, shift};
    // Deleting it at once also clears the pointer, so the next test creates a new window.
    // Otherwise the old one would be shown again and then deleted by the pending request.
    if (shared && !shared->isVisible()) delete shared.data();  // closed, its deletion still pending
    if (!shared) {
        shared = new frmRegister(parent);
        // The figures are loaded before the window is shown, so a question or message from LoadFor
        // comes up ahead of a new window.
        shared->LoadFor(key);
    } else if (!(shared->Key() == key)) {
        // Another key loads the window anew and drops what was typed. With the same key neither
        // branch runs, so a repeated command only brings the window forward and keeps the entries.
        shared->LoadFor(key);
    }
    shared->show();
    // This follows show so that the frame's size and position can be known.
    KeepOnScreen(*shared);
    shared->raise();
    shared->activateWindow();
    return shared.data();
}

void frmRegister::ResetToDesign() {
    txtAmount.forEach([](int i, QLineEdit* box) {
        // The three descriptions and the remarks start empty, and the other boxes start at 0.00.
        const bool text = (i >= 10 && i <= 12) || i == 19;
        box->setText(text ? QString() : QStringLiteral("0.00"));
    });
    Label1[0]->setText(QStringLiteral("Printed: "));
    // The Tag holds the receipt range without the caption. PrintedRange and ManualRange read it
    // for saving, so it must be set together with the label.
    Label1[0]->setProperty("Tag", QString());
    Label1[1]->setText(QStringLiteral("Manual: "));
    Label1[1]->setProperty("Tag", QString());
    // This must follow the loop above, whose changes of text switch Save on through textChanged.
    cmdSave->setEnabled(false);
    // The button is hidden for a new register, whose figures come straight from the summary.
    // FillFromStored shows it when a saved register is edited.
    cmdRecompute->setVisible(false);
}

reportwin::RegisterBoxes frmRegister::Boxes() const {
    reportwin::RegisterBoxes boxes;
    for (int i = 0; i < kBoxes; ++i) boxes[static_cast<size_t>(i)] = txtAmount[i]->text();
    return boxes;
}

QString frmRegister::PrintedRange() const { return Label1[0]->property("Tag").toString(); }
QString frmRegister::ManualRange() const { return Label1[1]->property("Tag").toString(); }

// The value is kept only as the formatted text, and later calculations read it back from there, so
// they work with the figure as it is shown.
void frmRegister::SetBox(int index, double value, const QString& pattern) {
    txtAmount[index]->setText(rt::Format(value, pattern));
}

void frmRegister::LoadFor(const reportwin::RegisterKey& key) {
    // The key is stored first because the load, summary and save commands are all built from key_.
    key_ = key;
    ResetToDesign();
    const reportwin::ReportSession session = reportwin::CurrentSession();
    reportwin::Guarded([&] {
        ui::WaitCursor wait;
        db::Recordset rs;
        rs.Open(reportwin::LoadCashRegisterCommand(key_), session.UserConnection);
        if (!rs.Eof()) {
            // The row is copied so that the recordset can be closed before the question below,
            // which may wait for the user for a long time.
            QVariantMap stored;
            stored.insert(QStringLiteral("PrintedReceipt"), rs.Text(QStringLiteral("PrintedReceipt")));
            stored.insert(QStringLiteral("ManualReceipt"), rs.Text(QStringLiteral("ManualReceipt")));
            for (const StoredColumn& c : kStored) {
                const QString name = QString::fromLatin1(c.column);
                stored.insert(name, c.text ? QVariant(rs.Text(name)) : QVariant(rs.Number(name)));
            }
            rs.Close();
            wait.release();
            // Yes shows the saved figures and ends here. Any other answer goes on to
            // LoadRegisterSummary, which fills the window from the collections as if nothing had
            // been saved.
            if (ui::MsgBox(QStringLiteral("The Report Date you entered has already been reported.\nDo you wish to edit?"),
                           ui::vbCritical | ui::vbYesNo, QStringLiteral("Warning!!!")) == ui::vbYes) {
                FillFromStored(stored);
                return;
            }
        } else {
            rs.Close();
            wait.release();
        }
        // With no summary row the boxes keep the values from ResetToDesign, and Save stays
        // disabled until one of them is changed.
        if (!LoadRegisterSummary())
            ui::MsgBox(QStringLiteral("No data found on the report date entered."), ui::vbCritical,
                       QStringLiteral("Warning!!!"));
    });
}

void frmRegister::FillFromStored(const QVariantMap& row) {
    cmdRecompute->setVisible(true);
    const QString printed = row.value(QStringLiteral("PrintedReceipt")).toString();
    const QString manual = row.value(QStringLiteral("ManualReceipt")).toString();
    // The label is written whole here, while LoadRegisterSummary adds the range to the caption
    // already there.
    Label1[0]->setText(QStringLiteral("Printed: ") + printed);
    Label1[0]->setProperty("Tag", printed);
    Label1[1]->setText(QStringLiteral("Manual: ") + manual);
    Label1[1]->setProperty("Tag", manual);
    for (const StoredColumn& c : kStored) {
        const QVariant v = row.value(QString::fromLatin1(c.column));
        if (c.text)
            txtAmount[c.box]->setText(v.toString());
        else
            SetBox(c.box, v.toDouble(), kAmount);
    }
    // The snapshot must come after the loop, when the stored figures are all in their boxes. The
    // five boxes left out of kStored are filled from it below.
    const reportwin::RegisterBoxes b = Boxes();
    SetBox(2, reportwin::TotalA(b).ToDouble(), kAmount);
    SetBox(6, reportwin::TotalB(b).ToDouble(), kAmount);
    SetBox(16, reportwin::DollarsInPesos(b).ToDouble(), kAmount);
    // Box 16 was set just above, after b was taken, so a new snapshot is needed here to include
    // it.
    SetBox(17, reportwin::DepositsTotal(Boxes()).ToDouble(), kAmount);
    SetBox(24, reportwin::RevolvingFundTotal(b).ToDouble(), kAmount);
}

// Fills the collection boxes and the receipt ranges from the summary, and returns false without
// changing anything when there is no row. It leaves boxes 7 to 24 alone, so a recompute keeps the
// deposits, the reasons and the revolving fund as typed.
bool frmRegister::LoadRegisterSummary() {
    ui::WaitCursor wait;
    db::Recordset rs;
    rs.Open(reportwin::RegisterSummaryCommand(key_), reportwin::CurrentSession().UserConnection);
    if (rs.Eof()) {
        rs.Close();
        return false;
    }
    const QString printed = rs.Text(QStringLiteral("PrintedReceiptB")) + QStringLiteral(" - ") +
                            rs.Text(QStringLiteral("PrintedReceipt"));
    const QString manual = rs.Text(QStringLiteral("ManualReceiptB")) + QStringLiteral(" - ") +
                           rs.Text(QStringLiteral("ManualReceipt"));
    // The range is added to the label's present text, so the caller must first set it back to the
    // bare caption, as ResetToDesign and Recompute do. Otherwise a second range would be joined to
    // the first.
    Label1[0]->setText(Label1[0]->text() + printed);
    Label1[0]->setProperty("Tag", printed);
    Label1[1]->setText(Label1[1]->text() + manual);
    Label1[1]->setProperty("Tag", manual);
    SetBox(0, rs.Number(QStringLiteral("Printed")), kSummaryAmount);
    SetBox(1, rs.Number(QStringLiteral("Manual")), kSummaryAmount);
    SetBox(3, rs.Number(QStringLiteral("CashAmount")), kSummaryAmount);
    SetBox(4, rs.Number(QStringLiteral("CheckAmount")), kSummaryAmount);
    SetBox(5, rs.Number(QStringLiteral("CardAmount")), kSummaryAmount);
    SetBox(25, rs.Number(QStringLiteral("DebitCardAmount")), kSummaryAmount);
    rs.Close();
    // The snapshot is taken once the single amounts are in place, because both totals are
    // calculated from the texts in the boxes.
    const reportwin::RegisterBoxes b = Boxes();
    SetBox(2, reportwin::TotalA(b).ToDouble(), kSummaryAmount);
    SetBox(6, reportwin::TotalB(b).ToDouble(), kSummaryAmount);
    return true;
}

void frmRegister::Recompute() {
    Label1[0]->setText(QStringLiteral("Printed: "));
    Label1[1]->setText(QStringLiteral("Manual: "));
    bool found = false;
    // A failure ends the method here, so the message about an empty result is kept for a query
    // that ran and found no row.
    if (!reportwin::Guarded([&] { found = LoadRegisterSummary(); })) return;
    if (found)
        ui::MsgBox(QStringLiteral("Data was computed successfully."), ui::vbInformation, QStringLiteral("Information"));
    else
        ui::MsgBox(QStringLiteral("An error has occurred while computing.\nPlease ask assistance to your EDP Administrator."),
                   ui::vbInformation, QStringLiteral("Information"));
}

// Refreshes the totals that depend on the box just entered and then moves on. This happens on
// Enter and not with every change of text, so half-typed amounts are not added up.
void frmRegister::OnEnter(int index) {
    const reportwin::RegisterBoxes b = Boxes();
    // The rate in box 9 completes the dollar entry, so the peso amount is calculated here. Enter
    // in box 8 only moves on to the rate.
    if (index == 9) SetBox(16, reportwin::DollarsInPesos(b).ToDouble(), kAmount);
    if (index == 7 || index == 13 || index == 14 || index == 15 || index == 16)
        SetBox(17, reportwin::DepositsTotal(Boxes()).ToDouble(), kAmount);
    if (index >= 20 && index <= 23) SetBox(24, reportwin::RevolvingFundTotal(b).ToDouble(), kAmount);
    // The focus moves for each box, including those that refresh no total.
    focusNextChild();
}

void frmRegister::keyPressEvent(QKeyEvent* event) {
    // Only a plain Esc closes the window; with a modifier key it goes to the normal handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmRegister::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The index is negative when the object is not one of the boxes, and the key then
            // takes its usual way.
            const int index = txtAmount.indexOf(watched);
            if (index >= 0) {
                OnEnter(index);
                // The key is consumed, since OnEnter has already moved the focus and the line edit
                // should not act on it as well.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmRegister::Save() {
    // One snapshot serves both the check and the save command, so what is stored is exactly what
    // was checked.
    const reportwin::RegisterBoxes boxes = Boxes();
    if (const auto refusal = reportwin::CheckRegister(boxes)) {
        ui::MsgBox(refusal->message, ui::vbCritical, QStringLiteral("Important"));
        // A negative focus means that there is no single box to correct. Save is then switched off
        // and Close gets the focus, and the next change in a box switches Save on again. Otherwise
        // the box at fault is selected, ready for typing over.
        if (refusal->focus < 0) {
            cmdSave->setEnabled(false);
            cmdClose->setFocus();
        } else {
            txtAmount[refusal->focus]->setFocus();
            txtAmount[refusal->focus]->selectAll();
        }
        return;
    }
    reportwin::ReportSession session = reportwin::CurrentSession();
    const bool saved = reportwin::Guarded([&] {
        ui::WaitCursor wait;
        // The ranges come from the Tags, so the captions "Printed: " and "Manual: " are not stored
        // with them.
        session.UserConnection.Execute(reportwin::SaveCashRegisterCommand(key_, boxes, PrintedRange(), ManualRange(),
                                                                          session.EmployeeCode));
    });
    if (!saved) return;  // the figures stay on the screen
    ui::MsgBox(QStringLiteral("Data has been successfully saved."), ui::vbInformation, QStringLiteral("Message"));

    QString headCashier;
    // The register is saved; a failed name look-up is shown and the window stays for the print.
    if (!reportwin::Guarded([&] { headCashier = GetEmployeeName(session.HeadCashierID); })) return;
    ReportRequest request;
    request.File = QStringLiteral("DailyRegisterReport.rpt");
    // The values are tied to the document by their order: the three parts of the key, the
    // hospital's name in capitals and its address, the employee, the head cashier. The report is
    // given the key and not the figures, so the save has to come first.
    request.Values = {db::Variant(key_.ReportDate), db::Variant(key_.UserID), db::Variant(key_.Shift),
                      db::Variant(session.HospitalName.toUpper()), db::Variant(session.HospitalAddress),
                      db::Variant(session.EmployeeName), db::Variant(headCashier)};
    request.Title = QStringLiteral("Daily Cash Register Report");
    request.Check = ReportRequest::FileCheck::Message;
    reportwin::RunRequest(request);
    // Closing also deletes the window, so it must stay the last step, after the key has been used
    // for the request.
    close();
}
