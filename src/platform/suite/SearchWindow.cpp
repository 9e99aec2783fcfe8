/*
 * Shows a modal window in which the typed text drives a list and one row is picked. Pick puts in
 * the starting text, calls Refresh to fill the model through the listing callback, and runs the
 * dialog; each edit calls Refresh again. Keys of both the search box and the grid pass through
 * eventFilter, so the list can be steered without leaving the box. pickCurrent copies the current
 * row into chosen_ and accepts, which ends the loop in Pick. Column widths and amount columns
 * should be set before Pick, since Refresh applies them.
 */
#include "platform/suite/SearchWindow.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/suite/ListModel.h"
#include "platform/suite/PickListSetup.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/suite/UpperCaseValidator.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace suite {

SearchWindow::SearchWindow(const QString& title, const QString& hospital, Listing listing,
                           QWidget* parent)
    : QDialog(parent), listing_(std::move(listing)) {
    setObjectName(QStringLiteral("SearchWindow"));
    setWindowTitle(title);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    lblTitle_ = new QLabel(title, this);
    lblTitle_->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle_->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    lblTitle_->setFont(titleFont);
    lblHospital_ = new QLabel(hospital, this);
    lblHospital_->setObjectName(QStringLiteral("lblHospital"));

    txtSearch_ = new QLineEdit(this);
    txtSearch_->setObjectName(QStringLiteral("txtSearch"));
    txtSearch_->setValidator(new UpperCaseValidator(txtSearch_));
    txtSearch_->setPlaceholderText(tr("Type part of a name or a code"));
    // The grid gets the same filter through SetUpPickListGrid; eventFilter tells the two apart by
    // the watched object.
    txtSearch_->installEventFilter(this);

    model_ = new ListModel(this);
    grdList_ = new QTableView(this);
    grdList_->setObjectName(QStringLiteral("grdList"));
    SetUpPickListGrid(*grdList_, model_, this);
    grdList_->verticalHeader()->setDefaultSectionSize(grdList_->fontMetrics().height() + 6);
    grdList_->verticalHeader()->setFixedWidth(14);
    grdList_->horizontalHeader()->setStretchLastSection(true);
    connect(grdList_, &QTableView::doubleClicked, this, [this] { pickCurrent(); });

    lblCount_ = new QLabel(this);
    lblCount_->setObjectName(QStringLiteral("lblCount"));
    lblHelpTip_ = new QLabel(
        tr("Up/Down: move through the list   Enter: pick   Esc: close"), this);
    lblHelpTip_->setObjectName(QStringLiteral("lblHelpTip"));

    cmdSelect_ = NewPickListButton(tr("&Select"), QStringLiteral("cmdSelect"), this);
    cmdCancel_ = NewPickListButton(tr("&Cancel"), QStringLiteral("cmdCancel"), this);
    connect(cmdSelect_, &QPushButton::clicked, this, [this] { pickCurrent(); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

    // textEdited comes from the user's typing only, not from setText, so the listing runs once per
    // edit and Pick has to call Refresh itself.
    connect(txtSearch_, &QLineEdit::textEdited, this, [this] { Refresh(); });

    auto* top = new QVBoxLayout(this);
    top->addWidget(lblTitle_);
    top->addWidget(lblHospital_);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(txtSearch_, 1);
    searchRow->addWidget(cmdSelect_);
    searchRow->addWidget(cmdCancel_);
    top->addLayout(searchRow);
    top->addWidget(grdList_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblHelpTip_, 1);
    bottom->addWidget(lblCount_);
    top->addLayout(bottom);
    resize(640, 460);
}

SearchWindow::~SearchWindow() = default;

void SearchWindow::setColumnWidths(const QList<int>& widths) {
    // The model has no columns before the first Refresh, so the widths are kept for applyWidths to
    // use again then.
    widths_ = widths;
    applyWidths();
    // Wide enough to show every column.
    int total = grdList_->verticalHeader()->width() + 40;
    // The in-patient widths add up to 760; with the 14 of the row heading and 40 spare that makes
    // 814, so the window grows from 640. A smaller total leaves the size alone.
    for (int w : widths) total += w;
    if (total > width()) resize(total, height());
}

void SearchWindow::setAmountColumns(const QList<int>& columns) { amountColumns_ = columns; }

bool SearchWindow::Pick(const QString& text) {
    // Without this, a row from an earlier Pick would still be there after a cancel.
    chosen_.clear();
    txtSearch_->setText(text.toUpper());
    Refresh();
    txtSearch_->setFocus();
    txtSearch_->selectAll();
    return ui::ExecModal(*this) == QDialog::Accepted && !chosen_.isEmpty();
}

void SearchWindow::Refresh() {
    ui::WaitCursor wait;
    try {
        model_->setRows(listing_(txtSearch_->text().trimmed()));
        wait.release();
    } catch (const db::DbError& e) {
        // A failing listing empties the list and says why; the window stays usable.
        wait.release();
        // Emptied before the message appears, so rows of the previous text do not stay behind it.
        // The headings remain, and the steps below then run on an empty list and disable Select.
        model_->clear();
        ui::DbErrorBox(e);
    }
    const QLocale locale;
    // Done after each listing, because setRows brings fresh texts and may have dropped alignment
    // flags. A text that reads as a number is rewritten in the user's locale, for example "1234.5"
    // as "1,234.50" in a US one; other text is left as it is.
    for (int c : amountColumns_) {
        model_->setRightAligned(c, true);
        for (int r = 0; r < model_->rows(); ++r) {
            bool ok = false;
            const double value = model_->text(r, c).toDouble(&ok);
            if (ok) model_->setText(r, c, locale.toString(value, 'f', 2));
        }
    }
    applyWidths();
    // The first row becomes current at once, so Enter right after typing picks the first match.
    setCurrent(model_->rows() > 0 ? 0 : -1);
    cmdSelect_->setEnabled(model_->rows() > 0);
    lblCount_->setText(tr("%n listed", nullptr, model_->rows()));
}

int SearchWindow::ListedRows() const { return model_->rows(); }

int SearchWindow::CurrentRow() const {
    const QModelIndex current = grdList_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void SearchWindow::applyWidths() {
    for (int i = 0; i < model_->columns(); ++i) {
        if (i < widths_.size()) {
            // A width of 0 hides the column, yet pickCurrent still copies its text. Columns beyond
            // the end of the list keep the width they have.
            grdList_->setColumnHidden(i, widths_.at(i) == 0);
            if (widths_.at(i) > 0) grdList_->setColumnWidth(i, widths_.at(i));
        }
    }
}

void SearchWindow::setCurrent(int row) {
    if (row < 0 || row >= model_->rows()) {
        grdList_->setCurrentIndex(QModelIndex());
        return;
    }
    // Takes the first visible column, since the grid does not scroll to a cell in a hidden one. If
    // column 0 is hidden, the current cell is in column 1.
    int column = 0;
    while (column < model_->columns() - 1 && grdList_->isColumnHidden(column)) ++column;
    const QModelIndex index = model_->index(row, column);
    grdList_->setCurrentIndex(index);
    grdList_->selectRow(row);
    grdList_->scrollTo(index);
}

void SearchWindow::moveCurrent(int delta) {
    if (model_->rows() == 0) return;
    // With no current row it goes to row 0 whatever the delta. Otherwise the move stops at the
    // ends: from row 15 of 20, a step of 10 lands on 19. The return above keeps the upper bound
    // from becoming -1, below the lower one.
    const int row = std::clamp(CurrentRow() < 0 ? 0 : CurrentRow() + delta, 0, model_->rows() - 1);
    setCurrent(row);
}

void SearchWindow::pickCurrent() {
    const int row = CurrentRow();
    if (row < 0) return;
    chosen_.clear();
    // Copies every column as the model holds it, so amounts come out as formatted by Refresh. With
    // no current row the window stays open.
    for (int c = 0; c < model_->columns(); ++c) chosen_ << model_->text(row, c);
    accept();
}

bool SearchWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // One row less than fits, so a row of the old page stays in view: 300 pixels at 20 per row
        // give 14. The inner max prevents a division by zero, the outer one keeps a tiny list
        // moving.
        const int page = std::max(1, grdList_->viewport()->height() /
                                         std::max(1, grdList_->verticalHeader()->defaultSectionSize()) - 1);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            pickCurrent();
            return true;
        // The arrow and page keys are taken over only from the search box; in the grid they fall
        // through to its own navigation.
        case Qt::Key_Down:
            if (watched == txtSearch_) { moveCurrent(1); return true; }
            break;
        case Qt::Key_Up:
            if (watched == txtSearch_) { moveCurrent(-1); return true; }
            break;
        case Qt::Key_PageDown:
            if (watched == txtSearch_) { moveCurrent(page); return true; }
            break;
        case Qt::Key_PageUp:
            if (watched == txtSearch_) { moveCurrent(-page); return true; }
            break;
        default:
            // Typing while the list has the focus goes on in the search box.
            if (watched == grdList_ && !key->text().isEmpty() && key->text().at(0).isPrint()) {
                txtSearch_->setFocus();
                // The event passes this filter a second time with the box as the watched object,
                // matches nothing here and so reaches the box as ordinary typing.
                QApplication::sendEvent(txtSearch_, event);
                return true;
            }
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace suite
