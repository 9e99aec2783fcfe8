#include "common/ctlGrid.h"

#include "platform/ui/FocusGuard.h"
#include "platform/ui/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Sets a flag for the life of a scope and restores it afterwards.
struct FlagScope {
    bool& flag;
    bool old;
    explicit FlagScope(bool& f) : flag(f), old(f) { flag = true; }
    ~FlagScope() { flag = old; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
};

// Focus changes that are no move from one field to another: another window was activated,
// a menu or popup opened. They neither validate the editor nor open an entry.
bool isWindowFocusChange(const QFocusEvent* event) {
    const Qt::FocusReason r = event->reason();
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason;
}

bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

constexpr int kBrowseWidthTwips = 315;
constexpr int kDefaultColWidthPx = 64;
constexpr int kRowHeightPx = 22;

}  // namespace

ctlGrid::ctlGrid(QWidget* parent) : QWidget(parent) {
    model_ = new ctlGridModel(this);

    // Created in the tab order of the control: editor, grid, browse button.
    txtEntry_ = new QLineEdit(this);
    txtEntry_->setObjectName(QStringLiteral("txtEntry"));
    QFont entryFont(QStringLiteral("Arial"), 9);
    entryFont.setBold(true);
    txtEntry_->setFont(entryFont);
    QPalette entryPalette = txtEntry_->palette();
    entryPalette.setColor(QPalette::Base, entryPalette.color(QPalette::ToolTipBase));
    entryPalette.setColor(QPalette::Text, entryPalette.color(QPalette::ToolTipText));
    txtEntry_->setPalette(entryPalette);
    txtEntry_->hide();

    grdGrid_ = new QTableView(this);
    grdGrid_->setObjectName(QStringLiteral("grdGrid"));
    grdGrid_->setModel(model_);
    grdGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdGrid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdGrid_->setTabKeyNavigation(false);
    grdGrid_->setWordWrap(false);
    grdGrid_->horizontalHeader()->setSectionsClickable(false);
    grdGrid_->horizontalHeader()->setHighlightSections(false);
    grdGrid_->horizontalHeader()->setDefaultSectionSize(kDefaultColWidthPx);
    grdGrid_->horizontalHeader()->setMinimumSectionSize(0);
    grdGrid_->verticalHeader()->setSectionsClickable(false);
    grdGrid_->verticalHeader()->setHighlightSections(false);
    grdGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdGrid_->verticalHeader()->setDefaultSectionSize(kRowHeightPx);
    grdGrid_->verticalHeader()->setFixedWidth(kDefaultColWidthPx);
    grdGrid_->setCornerButtonEnabled(false);

    cmdEntry_ = new QPushButton(QStringLiteral("..."), this);
    cmdEntry_->setObjectName(QStringLiteral("cmdEntry"));
    QFont buttonFont(QStringLiteral("Arial"), 9);
    buttonFont.setBold(true);
    cmdEntry_->setFont(buttonFont);
    cmdEntry_->setAutoDefault(false);
    cmdEntry_->hide();

    setFocusProxy(grdGrid_);

    txtEntry_->installEventFilter(this);
    grdGrid_->installEventFilter(this);
    grdGrid_->viewport()->installEventFilter(this);
    cmdEntry_->installEventFilter(this);
    corner_ = grdGrid_->findChild<QAbstractButton*>();
    if (corner_) corner_->installEventFilter(this);

    connect(grdGrid_, &QAbstractItemView::clicked, this, [this] { gridClicked(); });
    connect(grdGrid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    row_ = current.row();
                    col_ = current.column();
                }
            });
    connect(cmdEntry_, &QPushButton::clicked, this, [this] { browseClicked(); });
    connect(grdGrid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEntry(); });
    connect(grdGrid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideEntry(); });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { syncView(); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { syncView(); });
    connect(model_, &QAbstractItemModel::columnsInserted, this, [this] { syncView(); });
    connect(model_, &QAbstractItemModel::columnsRemoved, this, [this] { syncView(); });
    connect(model_, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o) {
        if (o == Qt::Horizontal && corner_) corner_->update();
    });
    syncView();
    setCurrent(1, 1);
    // An action of the window pressed while a cell is being typed (an access key, a function
    // key, Enter on the default button) ends the entry first, as leaving the editor would.
    ui::FocusGuard::setFinisher(this, [this] { return FinishEntry(); });
}

ctlGrid::~ctlGrid() {
    // No commit or entry while the widgets go away.
    noCommit_ = true;
    noOpen_ = true;
}

// ---- geometry -------------------------------------------------------------------------------

void ctlGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    grdGrid_->setGeometry(0, 0, width(), height());
}

// The fixed row and column are the view's headers; as cells of the model they stay hidden.
void ctlGrid::syncView() {
    if (model_->Rows() > 0) grdGrid_->setRowHidden(0, true);
    if (model_->Cols() > 0) grdGrid_->setColumnHidden(0, true);
    // The current cell stays inside the grid, and off the fixed row and column while there
    // are data cells (a grid emptied to its headings and filled again starts at row 1).
    const int row = std::clamp(row_, Rows() > 1 ? 1 : 0, Rows() - 1);
    const int col = std::clamp(col_, Cols() > 1 ? 1 : 0, Cols() - 1);
    if (row != row_ || col != col_) setCurrent(row, col);
}

QRect ctlGrid::cellRect(int row, int col) const {
    const QRect vp = grdGrid_->viewport()->geometry();
    int x, w, y, h;
    if (col == 0) {
        const QRect vh = grdGrid_->verticalHeader()->geometry();
        x = vh.x();
        w = vh.width();
    } else {
        x = vp.x() + grdGrid_->columnViewportPosition(col);
        w = grdGrid_->columnWidth(col);
    }
    if (row == 0) {
        const QRect hh = grdGrid_->horizontalHeader()->geometry();
        y = hh.y();
        h = hh.height();
    } else {
        y = vp.y() + grdGrid_->rowViewportPosition(row);
        h = grdGrid_->rowHeight(row);
    }
    return {x, y, w, h};
}

int ctlGrid::Cols() const { return model_->Cols(); }

void ctlGrid::setCols(int cols) { model_->setCols(cols); }

int ctlGrid::Rows() const { return model_->Rows(); }

void ctlGrid::setRows(int rows) { model_->setRows(rows); }

int ctlGrid::GetColWidth(int col) const {
    if (col < 0 || col >= Cols()) throw std::out_of_range("ctlGrid: column outside the grid");
    const int px = col == 0 ? grdGrid_->verticalHeader()->width() : grdGrid_->columnWidth(col);
    return ui::PixelsToTwips(px);
}

void ctlGrid::SetColWidth(int col, int twips) {
    if (col < 0 || col >= Cols()) throw std::out_of_range("ctlGrid: column outside the grid");
    const int px = std::max(0, ui::TwipsToPixels(twips));
    if (col == 0) grdGrid_->verticalHeader()->setFixedWidth(px);
    else grdGrid_->setColumnWidth(col, px);
}

QString ctlGrid::GetText(int row, int col) const { return model_->GetText(row, col); }

void ctlGrid::SetText(int row, int col, const QString& text) { model_->SetText(row, col, text); }

void ctlGrid::setCurrent(int row, int col) {
    row_ = row;
    col_ = col;
    if (row >= 1 && col >= 1 && row < Rows() && col < Cols())
        grdGrid_->setCurrentIndex(model_->index(row, col));
}

void ctlGrid::setRow(int row) {
    if (row < 0 || row >= Rows()) throw std::out_of_range("ctlGrid: row outside the grid");
    setCurrent(row, col_);
}

void ctlGrid::setCol(int col) {
    if (col < 0 || col >= Cols()) throw std::out_of_range("ctlGrid: column outside the grid");
    setCurrent(row_, col);
}

QString ctlGrid::TextEntry() const { return txtEntry_->text(); }

void ctlGrid::setTextEntry(const QString& text) { txtEntry_->setText(text); }

void ctlGrid::SetColumnBrowse(int col, bool browse) { model_->SetColumnBrowse(col, browse); }

void ctlGrid::SetColumnLock(int col, bool locked) { model_->SetColumnLock(col, locked); }

void ctlGrid::SetColumnFilter(int col, int filter) { model_->SetColumnFilter(col, filter); }

void ctlGrid::ValidateBlank(int col, bool validate) { model_->ValidateBlank(col, validate); }

void ctlGrid::Refresh() { grdGrid_->viewport()->update(); }

int ctlGrid::CellHeight() const {
    const int px = cellRect(row_, col_).height();
    return ui::PixelsToTwips(px);
}

bool ctlGrid::RowIsVisible(int row) const {
    if (row < 0 || row >= Rows()) return false;
    if (row == 0) return true;
    const int top = grdGrid_->rowViewportPosition(row);
    return top >= 0 && top < grdGrid_->viewport()->height();
}

int ctlGrid::ColPos(int col) const {
    if (col < 0 || col >= Cols()) throw std::out_of_range("ctlGrid: column outside the grid");
    return ui::PixelsToTwips(cellRect(1, col).x());
}

int ctlGrid::RowPos(int row) const {
    if (row < 0 || row >= Rows()) throw std::out_of_range("ctlGrid: row outside the grid");
    return ui::PixelsToTwips(cellRect(row, 1).y());
}

void ctlGrid::setFormatString(const QString& format) {
    formatString_ = format;
    const int semi = format.indexOf(u';');
    const QString colsPart = semi >= 0 ? format.left(semi) : format;
    const QString rowsPart = semi >= 0 ? format.mid(semi + 1) : QString();
    const QFontMetrics fm(grdGrid_->horizontalHeader()->font());
    if (!colsPart.isEmpty()) {
        const QStringList parts = colsPart.split(u'|');
        setCols(static_cast<int>(parts.size()));
        for (int c = 0; c < parts.size(); ++c) {
            QString text = parts[c];
            ctlGridModel::Align align = ctlGridModel::Align::General;
            if (text.startsWith(u'<')) align = ctlGridModel::Align::Left;
            else if (text.startsWith(u'^')) align = ctlGridModel::Align::Center;
            else if (text.startsWith(u'>')) align = ctlGridModel::Align::Right;
            if (align != ctlGridModel::Align::General) text.remove(0, 1);
            model_->SetText(0, c, text);
            model_->setColumnAlign(c, align);
            const int px = fm.horizontalAdvance(text) + 12;
            if (c == 0) grdGrid_->verticalHeader()->setFixedWidth(std::max(px, 16));
            else grdGrid_->setColumnWidth(c, std::max(px, 16));
        }
    }
    if (!rowsPart.isEmpty()) {
        const QStringList parts = rowsPart.split(u'|');
        if (parts.size() > Rows()) setRows(static_cast<int>(parts.size()));
        for (int r = 1; r < parts.size(); ++r) model_->SetText(r, 0, parts[r]);
    }
}

bool ctlGrid::Enabled() const { return grdGrid_->isEnabled(); }

void ctlGrid::SetNextColumn(int col) { nextColumn_ = col; }

void ctlGrid::RemoveRow(int row) {
    hideEntry();
    model_->RemoveRow(row);
}

void ctlGrid::InsertRow(int row) {
    hideEntry();
    model_->InsertRow(row);
}

// ---- the entry ------------------------------------------------------------------------------

bool ctlGrid::ownsFocus(const QWidget* widget) const {
    return widget && (widget == this || isAncestorOf(widget));
}

// Hides the editor and the browse button. A hidden editor gives up the focus without writing
// anything, as a scroll or a row operation discards what was being typed.
void ctlGrid::hideEntry() {
    FlagScope a(noCommit_);
    FlagScope b(noOpen_);
    txtEntry_->hide();
    cmdEntry_->hide();
}

bool ctlGrid::Editing() const { return txtEntry_->isVisible() && QApplication::focusWidget() == txtEntry_; }

void ctlGrid::CancelEntry() {
    {
        FlagScope quiet(noCommit_);
        FlagScope b(noOpen_);
        grdGrid_->setFocus(Qt::OtherFocusReason);
    }
    refused_ = false;
    hideEntry();
}

void ctlGrid::ShowEntry(const QString& text) {
    ui::FocusGuard::installNear(this);
    bool cancel = false;
    emit EnterCell(cancel);
    if (cancel) {
        hideEntry();
        return;
    }
    emit FocusEntry();
    {
        FlagScope b(noOpen_);
        cmdEntry_->hide();
    }
    if (model_->ColumnLocked(col_)) {
        hideEntry();
        return;
    }
    refused_ = false;
    if (row_ >= 1 && col_ >= 1 && row_ < Rows() && col_ < Cols()) {
        // A cell out of sight is brought into view first (scrolling hides the editor).
        grdGrid_->scrollTo(model_->index(row_, col_));
    }

    QFont f = txtEntry_->font();
    const QFont cellFont = grdGrid_->font();
    f.setFamily(cellFont.family());
    if (cellFont.pointSizeF() > 0) f.setPointSizeF(cellFont.pointSizeF());
    txtEntry_->setFont(f);

    const QRect cell = cellRect(row_, col_).translated(grdGrid_->pos());
    const int browseWidth = ui::TwipsToPixels(kBrowseWidthTwips);
    if (model_->ColumnBrowse(col_)) {
        const int entryWidth = cell.width() - browseWidth;
        txtEntry_->setGeometry(cell.x(), cell.y(), entryWidth, cell.height());
        cmdEntry_->setGeometry(cell.x() + entryWidth, cell.y(), browseWidth, cell.height());
        cmdEntry_->show();
        cmdEntry_->raise();
    } else {
        txtEntry_->setGeometry(cell);
    }
    txtEntry_->setText(text.isEmpty() ? model_->GetText(row_, col_) : text);
    txtEntry_->show();
    txtEntry_->raise();
    txtEntry_->setFocus(Qt::OtherFocusReason);
    // The entry starts as a fresh focus of the editor starts it, also when the editor had the
    // focus already.
    txtEntry_->selectAll();
    nextColumn_ = -1;
    lastKeyAscii_ = 0;
}

void ctlGrid::editorFocusIn(QFocusEvent* event) {
    if (isWindowFocusChange(event) || noCommit_) return;
    txtEntry_->selectAll();
    nextColumn_ = -1;
    lastKeyAscii_ = 0;
}

bool ctlGrid::Commit() {
    FlagScope running(committing_);
    refused_ = false;
    const QString entry = txtEntry_->text();
    if (!entry.isEmpty() || model_->ColumnValidateBlank(col_)) {
        bool cancel = false;
        emit ValidateEntry(cancel);
        if (cancel) {
            refused_ = true;
            return false;
        }
    }
    if (row_ >= 0 && row_ < Rows() && col_ >= 0 && col_ < Cols())
        model_->setCellText(row_, col_, model_->FormatEntry(col_, entry));
    txtEntry_->clear();
    emit AfterValidate();
    if (lastKeyAscii_ == 13) {
        advancePending_ = true;
        if (QApplication::focusWidget() != grdGrid_) {
            // The entry was ended with Enter: the grid takes the focus, which moves on.
            FlagScope quiet(noCommit_);
            grdGrid_->setFocus(Qt::TabFocusReason);
            if (!grdGrid_->hasFocus() && advancePending_) openFromGrid();  // window not active
        }
    }
    return true;
}

bool ctlGrid::FinishEntry() {
    if (committing_ || !txtEntry_->isVisible() || QApplication::focusWidget() != txtEntry_) return true;
    lastKeyAscii_ = 0;  // no automatic move: the focus stays for the action
    if (!Commit()) return false;
    // The editor stays open on the cell with what was written, so that leaving it later
    // writes the same again rather than an empty entry.
    if (QApplication::focusWidget() == txtEntry_ && txtEntry_->isVisible() && row_ >= 0 && row_ < Rows() &&
        col_ >= 0 && col_ < Cols()) {
        txtEntry_->setText(GetText(row_, col_));
        txtEntry_->selectAll();
    }
    return true;
}

void ctlGrid::editorFocusOut(QFocusEvent* event) {
    if (noCommit_ || committing_ || isWindowFocusChange(event)) return;
    if (!txtEntry_->isVisible()) return;
    if (!Commit()) {
        // Refused: the editor keeps the focus (and its text), and the press that took the
        // focus away (a click on a button of the window) goes no further.
        if (QWidget* target = QApplication::focusWidget(); target && !ownsFocus(target))
            ui::FocusGuard::installNear(this)->refusePressOn(target);
        FlagScope quiet(noCommit_);
        FlagScope b(noOpen_);
        txtEntry_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Left for another control, or for the grid itself (Tab from the editor): the cell shows
    // what was written, with the grid's current cell on it.
    if (QWidget* to = QApplication::focusWidget(); !ownsFocus(to) || to == grdGrid_) hideEntry();
}

// The focus has left the grid or the browse button; leaving the control hides the entry.
void ctlGrid::focusLeft(QFocusEvent* event) {
    if (noOpen_ || isWindowFocusChange(event)) return;
    if (!ownsFocus(QApplication::focusWidget())) hideEntry();
}

bool ctlGrid::editorKeyPress(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_F1) {
        emit KeyDownF1();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        lastKeyAscii_ = 13;
        Commit();
        return true;
    }
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QString typed = event->text();
    if (typed.size() != 1 || key == Qt::Key_Delete) return false;
    const QChar ch = typed.at(0);
    lastKeyAscii_ = ch.unicode();
    const QChar accepted = model_->FilterChar(col_, ch, txtEntry_->text());
    if (accepted.isNull()) return true;  // refused character
    if (accepted != ch) {
        txtEntry_->insert(QString(accepted));
        return true;
    }
    return false;
}

// Opens an entry from the grid: after an entry committed with Enter, first on to the next
// editable cell.
void ctlGrid::openFromGrid() {
    if (advancePending_) {
        advancePending_ = false;
        MoveToNextCell();
    }
    ShowEntry(QString());
}

void ctlGrid::gridFocusIn(QFocusEvent* event) {
    if (noOpen_ || isWindowFocusChange(event)) return;
    if (firstFocus_) {
        firstFocus_ = false;
        openFromGrid();
    } else if (advancePending_) {
        openFromGrid();
    }
}

bool ctlGrid::gridKeyPress(QKeyEvent* event) {
    const int key = event->key();
    // Esc on the grid, no cell being edited, is the window's (a dialog closes); it opened the
    // cell's editor, whose Esc ended the edit, so that Esc never reached the window.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape || isModifierKey(key)) return false;
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return false;
    if (MoveByKey(key)) return true;
    openFromGrid();
    return true;
}

// A cell the cashier can see: a data cell of a column that is shown with a width.
bool ctlGrid::ColumnShown(int col) const {
    return col >= 1 && col < Cols() && !grdGrid_->isColumnHidden(col) && grdGrid_->columnWidth(col) > 0;
}

bool ctlGrid::MoveByKey(int key) {
    if (Rows() < 2 || Cols() < 2) return false;
    int row = std::clamp(row_, 1, Rows() - 1);
    int col = col_;
    const int page = std::max(1, grdGrid_->viewport()->height() / kRowHeightPx - 1);
    const auto step = [this](int from, int by) {
        for (int c = from + by; c >= 1 && c < Cols(); c += by)
            if (ColumnShown(c)) return c;
        return from;
    };
    switch (key) {
    case Qt::Key_Up: row = std::max(1, row - 1); break;
    case Qt::Key_Down: row = std::min(Rows() - 1, row + 1); break;
    case Qt::Key_PageUp: row = std::max(1, row - page); break;
    case Qt::Key_PageDown: row = std::min(Rows() - 1, row + page); break;
    case Qt::Key_Left: col = step(col, -1); break;
    case Qt::Key_Right: col = step(col, 1); break;
    case Qt::Key_Home: col = step(0, 1); break;
    case Qt::Key_End: col = step(Cols(), -1); break;
    default: return false;
    }
    // An entry committed with Enter moves on from where the cashier now put the cell.
    advancePending_ = false;
    setCurrent(row, col);
    grdGrid_->scrollTo(model_->index(row, col));
    return true;
}

void ctlGrid::gridClicked() { openFromGrid(); }

void ctlGrid::browseClicked() {
    emit Browse();
    ShowEntry(QString());
}

void ctlGrid::MoveToNextCell() {
    if (!model_->HasEditableColumn()) return;  // nowhere to go
    const int startRow = row_;
    const int startCol = col_;
    ctlGridModel::Cell at{row_, col_};
    if (nextColumn_ != -1) {
        at.col = nextColumn_ - 1;
        nextColumn_ = -1;
    }
    int appendedRows = 0;
    for (;;) {
        int appended = 0;
        at = model_->NextEditableCell(at, &appended);
        if (appended > 0 && appendedRows > 0) {
            // The host refused every cell of the row this move appended: the move stops
            // where it began instead of adding rows without end.
            model_->setRows(Rows() - appendedRows - appended);
            setCurrent(startRow, startCol);
            return;
        }
        appendedRows += appended;
        setCurrent(at.row, at.col);
        bool cancel = false;
        emit EnterCell(cancel);
        if (!cancel) return;
    }
}

// ---- events ---------------------------------------------------------------------------------

bool ctlGrid::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == txtEntry_) {
        if (type == QEvent::KeyPress) return editorKeyPress(static_cast<QKeyEvent*>(event));
        if (type == QEvent::FocusIn) editorFocusIn(static_cast<QFocusEvent*>(event));
        if (type == QEvent::FocusOut) editorFocusOut(static_cast<QFocusEvent*>(event));
        return false;
    }
    if (watched == grdGrid_) {
        if (type == QEvent::KeyPress) return gridKeyPress(static_cast<QKeyEvent*>(event));
        if (type == QEvent::FocusIn) gridFocusIn(static_cast<QFocusEvent*>(event));
        if (type == QEvent::FocusOut) focusLeft(static_cast<QFocusEvent*>(event));
        return false;
    }
    if (watched == grdGrid_->viewport() || watched == cmdEntry_) {
        // A press whose focus change the host refused does not go on to the grid or button.
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
             type == QEvent::MouseButtonRelease) &&
            refused_ && txtEntry_->hasFocus())
            return true;
        if (watched == cmdEntry_ && type == QEvent::FocusOut) focusLeft(static_cast<QFocusEvent*>(event));
        return false;
    }
    if (watched == corner_ && type == QEvent::Paint) {
        // The heading cell of column 0 ("#" with row numbering) in the corner of the headers.
        QStylePainter painter(corner_);
        QStyleOptionHeader opt;
        opt.initFrom(corner_);
        if (grdGrid_->isEnabled()) {  // the corner is no button: it shows as the headings do
            opt.state |= QStyle::State_Enabled;
            opt.palette.setCurrentColorGroup(QPalette::Active);
        }
        opt.rect = corner_->rect();
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.text = model_->Rows() > 0 && model_->Cols() > 0 ? model_->GetText(0, 0) : QString();
        opt.textAlignment = Qt::AlignCenter;
        painter.drawControl(QStyle::CE_Header, opt);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
