#include "entry/dialogs/frmPF.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/dialogs/DialogServices.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

QString GetDoctorDefaultWithheld(const QString& doctorID) {
    try {
        db::Recordset rs = entrydialogs::Run(entrydialogs::SharedConnection(),
                                             QStringLiteral("billing..spCash_GetDoctorsDefaultWithheld ") +
                                                 db::Quote(doctorID));
        if (rs.Eof()) return QString();
        const double rate = rs.Number(QStringLiteral("Withheld"));
        const qint64 whole = std::llround(rate);
        return whole == 0 ? QString() : QString::number(whole);
    } catch (const db::DbError&) {
        return QString();  // a doctor without a readable rate shows none
    }
}

namespace {

QLineEdit* HeaderBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFont(QFont(QStringLiteral("Courier New")));
    return box;
}

// Enter in a cell's editor commits the entry at once and hands the move on to the dialog.
class EnterCommitsDelegate : public QStyledItemDelegate {
public:
    EnterCommitsDelegate(QObject* parent, std::function<void()> moveOn)
        : QStyledItemDelegate(parent), moveOn_(std::move(moveOn)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(watched);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                moveOn_();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    std::function<void()> moveOn_;
};

}  // namespace

frmPF::frmPF(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPF"));
    setWindowTitle(QStringLiteral("Professional Fees"));

    auto* header = new QGroupBox(this);
    auto* hl = new QGridLayout(header);
    txtIDNum = HeaderBox(header, "txtIDNum");
    txtPatientName = HeaderBox(header, "txtPatientName");
    txtAccountNum = HeaderBox(header, "txtAccountNum");
    hl->addWidget(new QLabel(QStringLiteral("Admission No."), header), 0, 0);
    hl->addWidget(txtIDNum, 0, 1);
    hl->addWidget(new QLabel(QStringLiteral("Acct  No."), header), 0, 2);
    hl->addWidget(txtAccountNum, 0, 3);
    hl->addWidget(new QLabel(QStringLiteral("PAYOR"), header), 1, 0);
    hl->addWidget(txtPatientName, 1, 1, 1, 3);

    auto* lines = new QGroupBox(this);
    auto* ll = new QGridLayout(lines);
    grdEntry = new QTableWidget(lines);
    grdEntry->setObjectName(QStringLiteral("grdEntry"));
    grdEntry->verticalHeader()->setVisible(false);
    grdEntry->horizontalHeader()->setStretchLastSection(true);
    grdEntry->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEntry->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Enter walks the fees' entries; Tab and Shift+Tab leave the grid for the buttons.
    grdEntry->setTabKeyNavigation(false);
    grdEntry->setItemDelegate(new EnterCommitsDelegate(grdEntry, [this] { MoveToNextCell(); }));
    txtTotal = new QLineEdit(lines);
    txtTotal->setObjectName(QStringLiteral("txtTotal"));
    txtTotal->setReadOnly(true);  // the total follows the amounts; Accept compares it
    txtTotal->setFocusPolicy(Qt::NoFocus);  // shown, not a Tab stop between the fees and Accept
    txtTotal->setAlignment(Qt::AlignRight);
    txtTotal->setFont(QFont(QStringLiteral("Courier New")));
    ll->addWidget(grdEntry, 0, 0, 1, 3);
    ll->addWidget(new QLabel(QStringLiteral("Total PF"), lines), 1, 1, Qt::AlignRight);
    ll->addWidget(txtTotal, 1, 2);

    cmdAccept = new QPushButton(QStringLiteral("&Accept"), this);
    cmdAccept->setObjectName(QStringLiteral("cmdAccept"));
    cmdAccept->setAutoDefault(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAccept);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(lines, 1);
    layout->addLayout(buttons);
    // Wide enough for every visible column of the grid without scrolling.
    resize(ui::TwipsToPixels(11400), ui::TwipsToPixels(5200));

    connect(cmdAccept, &QPushButton::clicked, this, &frmPF::cmdAccept_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Valid = false;
        reject();
    });
    connect(grdEntry, &QTableWidget::itemChanged, this, &frmPF::CellChanged);
    // The rate is checked when the focus leaves the grid (for either button as well), so a
    // rate cell left behind inside the grid is delivered as it stands.
    ui::FocusGuard::install(this)->guard(grdEntry, [this] { return grdEntry_Validate(); });
    // Enter on a focused Accept or Cancel presses it, and moves on from the header's boxes; in
    // the grid it stays the cell's own (an entry taken and the next one opened).
    ui::EnterMovesFocus::install(this)->exclude(grdEntry);
}

bool frmPF::grdEntry_Validate() {
    if (grdEntry->currentColumn() != ColTaxRate) return true;
    // The text being typed when the cell's editor is still open, else the cell's own.
    QString text;
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (editor && grdEntry->viewport()->isAncestorOf(editor)) {
        text = editor->text();
    } else if (const QTableWidgetItem* item = grdEntry->currentItem()) {
        text = item->text();
    }
    if (const std::optional<QString> refusal = entry::CheckFeeTaxRate(text)) {
        const bool invalid = refusal->startsWith(QLatin1String("Invalid"));
        ui::MsgBox(*refusal, invalid ? ui::vbExclamation : ui::vbCritical);
        return false;
    }
    return true;
}

void frmPF::MoveToNextCell() {
    const int rows = grdEntry->rowCount();
    int r = grdEntry->currentRow();
    int c = grdEntry->currentColumn();
    while (r < rows) {
        if (++c >= ColumnCount) {
            c = 0;
            ++r;
            continue;
        }
        QTableWidgetItem* item = r >= 0 ? grdEntry->item(r, c) : nullptr;
        if (!item || grdEntry->isColumnHidden(c) || !(item->flags() & Qt::ItemIsEditable)) continue;
        grdEntry->setCurrentCell(r, c);  // a cell made current opens its editor (every edit trigger is on)
        return;
    }
    // The last fee's last entry: on to Accept, its focus mark drawn as after a Tab (the
    // keyboard moved it there).
    setAttribute(Qt::WA_KeyboardFocusChange);
    cmdAccept->setFocus(Qt::TabFocusReason);
}

frmPF& frmPF::Instance() {
    static frmPF* instance = new frmPF;
    return *instance;
}

void frmPF::InitFeeGrid() {
    filling_ = true;
    grdEntry->clear();
    grdEntry->setColumnCount(ColumnCount);
    grdEntry->setRowCount(1);
    grdEntry->setHorizontalHeaderLabels({QString(), QStringLiteral("DeptCode"), QStringLiteral("ItemCode"),
                                         QStringLiteral("Description"), QStringLiteral("Amount"),
                                         QStringLiteral("Tax W/Held?"), QStringLiteral("Tax Rate"),
                                         QStringLiteral("WithHeld Tax")});
    const int widths[ColumnCount] = {500, 0, 0, 5000, 1500, 1000, 1000, 1000};
    for (int c = 0; c < ColumnCount; ++c) {
        grdEntry->setColumnHidden(c, widths[c] == 0);
        if (widths[c] > 0) grdEntry->setColumnWidth(c, ui::TwipsToPixels(widths[c]));
        // The blank row of an empty list takes no entry: an amount there would be no fee's.
        auto* blank = new QTableWidgetItem;
        blank->setFlags(blank->flags() & ~Qt::ItemIsEditable);
        grdEntry->setItem(0, c, blank);
    }
    filling_ = false;
}

void frmPF::LoadFeeLines() {
    if (Query.isEmpty()) return;
    db::Recordset rs = entrydialogs::Run(entrydialogs::SharedConnection(), Query);
    filling_ = true;
    int k = -1;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString doctor = rs.Text(QStringLiteral("ItemCode"));
        if (OnReceipt && OnReceipt(rs.Text(QStringLiteral("DeptCode")), doctor)) continue;
        ++k;
        if (k >= grdEntry->rowCount()) grdEntry->setRowCount(k + 1);
        const QString cells[ColumnCount] = {
            QString(),
            rs.Text(QStringLiteral("DeptCode")),
            doctor,
            rs.Text(QStringLiteral("Description")),
            entry::DisplayAmount(rt::Currency::FromDouble(rs.Number(QStringLiteral("GrossAmount")))),
            QStringLiteral("Y"),
            GetDoctorDefaultWithheld(doctor),
            QString()};
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c <= ColDescription) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == ColAmount || c == ColWithheldTax) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdEntry->setItem(k, c, item);
        }
    }
    filling_ = false;
}

std::vector<entry::FeeGridRow> frmPF::Rows() const {
    auto cell = [this](int r, int c) {
        const QTableWidgetItem* item = grdEntry->item(r, c);
        return item ? item->text() : QString();
    };
    std::vector<entry::FeeGridRow> rows;
    for (int r = 0; r < grdEntry->rowCount(); ++r)
        rows.push_back({cell(r, ColDeptCode), cell(r, ColItemCode), cell(r, ColDescription), cell(r, ColAmount),
                        cell(r, ColTaxWithheld), cell(r, ColTaxRate), cell(r, ColWithheldTax)});
    return rows;
}

void frmPF::RecomputeFeeTotal() { txtTotal->setText(entry::DisplayAmount(entry::FeeTotal(Rows()))); }

void frmPF::CellChanged(QTableWidgetItem* item) {
    if (filling_) return;
    filling_ = true;
    const int c = item->column();
    if (c == ColTaxWithheld) {
        item->setText(item->text().toUpper());
    } else if (c == ColAmount || c == ColWithheldTax) {
        // Amounts are numbers: anything else is taken back to what the cell held before.
        const QString t = item->text().trimmed();
        if (!t.isEmpty() && !entry::IsAmountText(t)) {
            ui::MsgBox(QStringLiteral("Invalid entry."), ui::vbExclamation);
            item->setText(item->data(Qt::UserRole).toString());
        } else if (c == ColAmount && !t.isEmpty()) {
            item->setText(entry::DisplayAmount(entry::ParseAmount(t)));
        }
    }
    item->setData(Qt::UserRole, item->text());
    filling_ = false;
    if (c == ColAmount) RecomputeFeeTotal();
}

void frmPF::Show() {
    Valid = false;
    InitFeeGrid();
    txtIDNum->setText(IDNum);
    txtAccountNum->setText(AccountNum);
    txtPatientName->setText(PatientName);
    try {
        LoadFeeLines();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);  // no fees to confirm
        return;
    }
    for (int r = 0; r < grdEntry->rowCount(); ++r)
        for (int c = 0; c < ColumnCount; ++c)
            if (QTableWidgetItem* item = grdEntry->item(r, c)) item->setData(Qt::UserRole, item->text());
    RecomputeFeeTotal();
    ActualPF = entry::ParseAmount(txtTotal->text());
    openedAmounts_.clear();
    for (const entry::FeeGridRow& row : Rows()) openedAmounts_.push_back(entry::ParseAmount(row.Amount));
    // The list opens on its first fee (its amount current, not yet open), whatever had the focus
    // when it closed last: the header above it is shown, never typed in.
    grdEntry->setCurrentCell(0, ColAmount);
    grdEntry->setFocus(Qt::OtherFocusReason);
    ui::ExecModal(*this);
}

void frmPF::cmdAccept_Click() {
    const entry::FeeAccept result = entry::AcceptFeeRows(Rows(), ActualPF, openedAmounts_);
    if (!result.accepted) {
        ui::MsgBox(result.message, ui::vbCritical, result.title);
        return;
    }
    entry::FeeLines() = result.lines;
    Valid = true;
    accept();
}
