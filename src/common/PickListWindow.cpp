/*
 * Runs a modal search list: Show() resets the outputs, fills the controls, loads the rows and
 * returns Valid once the dialog closes. RefreshList() turns Query and Criteria into a statement,
 * loads model_ and settles the count, the widths and the Select button. Typing, or Enter after
 * typing with AutoSearch off, stores the box's text in Criteria and refreshes; the Select button,
 * a double-click and Enter lead to select(), which sets ResultCode and Valid and closes. The flag
 * refreshing_ keeps row changes from overwriting the search box during a refill, and pendingTyped_
 * tells Enter whether to search or to pick.
 */
#include "common/PickListWindow.h"

#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/suite/ListModel.h"
#include "platform/suite/PickListSetup.h"
#include "platform/ui/Twips.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/suite/UpperCaseValidator.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WaitCursor.h"
#include "session/Session.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

using ui::TwipsToPixels;

PickListWindow::PickListWindow(Design design, QWidget* parent)
    : QDialog(parent), design_(std::move(design)) {
    suite::SetUpPickListDialog(*this, design_.name);

    // Title band: two overlapping labels (a shadow behind the caption), the icon and the
    // hospital's name.
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("picTitle"));
    band->setFixedHeight(52);
    band->setAutoFillBackground(true);
    QPalette bandPalette = band->palette();
    bandPalette.setColor(QPalette::Window, QColor(0, 0, 128));
    band->setPalette(bandPalette);
    QFont titleFont = font();
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    lblSTitle = new QLabel(band);
    lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    lblSTitle->setFont(titleFont);
    lblSTitle->setStyleSheet(QStringLiteral("color: rgb(0,0,0);"));
    lblSTitle->setGeometry(50, 4, 600, 34);
    lblTitle = new QLabel(band);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(titleFont);
    lblTitle->setStyleSheet(QStringLiteral("color: rgb(255,255,255);"));
    lblTitle->setGeometry(48, 2, 600, 34);
    imgTitle = new QLabel(band);
    imgTitle->setObjectName(QStringLiteral("imgTitle"));
    imgTitle->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));
    imgTitle->setGeometry(8, 8, 32, 32);
    lblHospital = new QLabel(band);
    lblHospital->setObjectName(QStringLiteral("lblHospital"));
    lblHospital->setStyleSheet(QStringLiteral("color: rgb(255,255,160);"));
    lblHospital->setGeometry(50, 34, 600, 16);

    txtSearchStr = new QLineEdit(this);
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    if (design_.upperCase) txtSearchStr->setValidator(new suite::UpperCaseValidator(txtSearchStr));
    txtSearchStr->installEventFilter(this);
    // textEdited reports only the user's own edits, so the setText and clear calls elsewhere in
    // this class start no search.
    connect(txtSearchStr, &QLineEdit::textEdited, this, [this] { onTextEdited(); });

    cmdSelect = suite::NewPickListButton(QStringLiteral("&Select"), QStringLiteral("cmdSelect"), this);
    cmdCancel = suite::NewPickListButton(QStringLiteral("&Cancel"), QStringLiteral("cmdCancel"), this);
    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });

    fraDispWinFrame = new QGroupBox(QStringLiteral("Records List"), this);
    fraDispWinFrame->setObjectName(QStringLiteral("fraDispWinFrame"));
    model_ = new suite::ListModel(this);
    grdDispWindow = new QTableView(fraDispWinFrame);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    suite::SetUpPickListGrid(*grdDispWindow, model_, this);
    grdDispWindow->verticalHeader()->setDefaultSectionSize(grdDispWindow->fontMetrics().height() + 6);
    grdDispWindow->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(grdDispWindow, &QTableView::doubleClicked, this, [this] {
        if (cmdSelect->isEnabled()) select();
    });
    // A view gets a new selection model whenever its model is set, so this connection has to come
    // after the grid set-up that takes model_.
    connect(grdDispWindow->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The search box shows the current row's display text, except while the list
                // is being refilled for what the cashier is typing.
                if (refreshing_ || !current.isValid()) return;
                txtSearchStr->setText(model_->text(current.row(), design_.displayColumn - 1));
            });

    lblTotalCap = new QLabel(design_.countCaption, fraDispWinFrame);
    lblTotalCap->setObjectName(QStringLiteral("lblTotalCap"));
    lblTotal = new QLabel(QStringLiteral("0"), fraDispWinFrame);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    auto* frameLayout = new QVBoxLayout(fraDispWinFrame);
    frameLayout->addWidget(grdDispWindow, 1);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(lblTotalCap);
    countRow->addWidget(lblTotal);
    countRow->addStretch(1);
    frameLayout->addLayout(countRow);

    chkAutoSearch = new QCheckBox(QStringLiteral("AutoSearch"), this);
    chkAutoSearch->setObjectName(QStringLiteral("chkAutoSearch"));
    chkAutoSearch->setChecked(true);
    // Without typingRuns there is no automatic search to switch, so the box is greyed.
    chkAutoSearch->setEnabled(design_.typingRuns);

    lblHelpTip = new QLabel(QStringLiteral("Help Tip"), this);
    lblHelpTip->setObjectName(QStringLiteral("lblHelpTip"));
    lblHelpTip->setToolTip(QStringLiteral(
        "Type to narrow the list. Down arrow: go to the list. Enter: select. Esc: cancel."));
    imgHelpTip = new QLabel(this);
    imgHelpTip->setObjectName(QStringLiteral("imgHelpTip"));
    imgHelpTip->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 6);
    top->addWidget(band);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    body->addLayout(suite::NewSearchRow(txtSearchStr, cmdSelect, cmdCancel));
    body->addWidget(fraDispWinFrame, 1);
    bottomRow_ = new QHBoxLayout;
    bottomRow_->addWidget(imgHelpTip);
    bottomRow_->addWidget(lblHelpTip, 1);
    bottomRow_->addWidget(chkAutoSearch);
    body->addLayout(bottomRow_);
    top->addLayout(body, 1);
    setFixedSize(TwipsToPixels(design_.clientTwips.width()), TwipsToPixels(design_.clientTwips.height()));
}

// Works on a copy, as replace changes the string in place. With the criteria O'NEIL, "'##%'"
// becomes "'O''NEIL%'". A "##" inside the criteria itself is not expanded again, and a query
// without "##" runs as it stands.
QString PickListWindow::Statement(const QString& query, const QString& criteria) {
    QString statement = query;
    return statement.replace(QStringLiteral("##"), db::Escape(criteria));
}

bool PickListWindow::Show() {
    Valid = false;
    ResultCode.clear();
    pendingTyped_ = false;
    chkAutoSearch->setChecked(true);

    lblHospital->setText(session::Current().HospitalName);
    setWindowTitle(SearchCaption);
    lblTitle->setText(SearchCaption);
    lblSTitle->setText(SearchCaption);
    lblTotalCap->setText(CountCaption.isEmpty() ? design_.countCaption : CountCaption);
    txtSearchStr->clear();
    RefreshList();
    // RefreshList already made row 0 current but left the search box alone; this second call puts
    // the row's display text into the box.
    if (model_->rows() > 0) setCurrentRow(0, true);
    applyWidths();
    txtSearchStr->setFocus();
    // With the text selected, the first typed character replaces the row text instead of being
    // added to it.
    if (design_.selectAllOnFocus) txtSearchStr->selectAll();
    // Blocks until the dialog is closed; select() is the one place that sets Valid to true.
    ui::ExecModal(*this);
    return Valid;
}

void PickListWindow::RefreshList() {
    ui::WaitCursor wait;
    // Loading the model and moving the current row fire currentRowChanged; while this is set, the
    // handler leaves the typed text in the search box.
    refreshing_ = true;
    std::optional<db::DbError> failure;
    try {
        db::Recordset rs = session::Current().Db.Execute(Statement(Query, Criteria));
        model_->load(rs);
        if (rs.IsOpen()) rs.Close();
    } catch (const db::DbError& e) {
        // A statement the database refuses empties the list and says why.
        model_->clear();
        // Kept for later: the message waits until the controls are settled and the wait cursor is
        // gone.
        failure = e;
    }
    cmdSelect->setEnabled(model_->rows() > 0);
    if (model_->rows() > 0) setCurrentRow(0, false);
    lblTotal->setText(QString::number(model_->rows()));
    applyWidths();
    // The hook sees the new rows, count and widths. refreshing_ is still set, so a current-row
    // change made in an override does not reach the search box.
    afterRefresh();
    refreshing_ = false;
    // The list now matches the criteria, so the next Enter in the search box picks a row instead
    // of searching again.
    pendingTyped_ = false;
    wait.release();
    if (failure) ui::DbErrorBox(*failure);
}

int PickListWindow::ListedRows() const { return model_->rows(); }

int PickListWindow::CurrentRow() const {
    const QModelIndex current = grdDispWindow->currentIndex();
    return current.isValid() ? current.row() : -1;
}

QString PickListWindow::CellText(int row, int column) const { return model_->text(row, column - 1); }

void PickListWindow::addLegend(QWidget* widget) {
    // The last item is AutoSearch, so count() - 1 is the place just before it: with icon, tip and
    // check box the index is 2. A second legend lands at 3, after the first.
    bottomRow_->insertWidget(bottomRow_->count() - 1, widget);
}

bool PickListWindow::acceptRow(int) { return true; }
void PickListWindow::afterPick(int) {}
void PickListWindow::afterRefresh() {}

// Column 0 is the vertical header, kept at least 6 pixels wide; column n is model column n - 1. It
// runs after every load because the columns come from the statement, and after a failed one there
// may be fewer than the design lists.
void PickListWindow::applyWidths() {
    for (const auto& [column, twips] : design_.widthsTwips) {
        if (column == 0) {
            grdDispWindow->verticalHeader()->setFixedWidth(std::max(TwipsToPixels(twips), 6));
            continue;
        }
        const int c = column - 1;
        if (c >= model_->columns()) continue;
        // Set both ways, so a column hidden earlier shows again when its width is not 0.
        grdDispWindow->setColumnHidden(c, twips == 0);
        if (twips > 0) grdDispWindow->setColumnWidth(c, TwipsToPixels(twips));
    }
}

// Makes a row current and selected; a row outside the list is ignored. refreshing_ is borrowed to
// mute or allow the search-box update and then put back, so a call made inside RefreshList leaves
// the refill's own flag standing.
void PickListWindow::setCurrentRow(int row, bool showInSearchBox) {
    if (row < 0 || row >= model_->rows()) return;
    const bool was = refreshing_;
    refreshing_ = !showInSearchBox;
    // The current cell goes to the first visible column: with column 0 hidden, the index is 1. The
    // search stops at the last column, so the index stays within the model even when all are
    // hidden.
    int column = 0;
    while (column < model_->columns() - 1 && grdDispWindow->isColumnHidden(column)) ++column;
    const QModelIndex index = model_->index(row, column);
    // No currentRowChanged comes when the row is already current, so the text is written here. The
    // test must precede setCurrentIndex, after which it would hold for every row.
    if (grdDispWindow->currentIndex().row() == row && showInSearchBox)
        txtSearchStr->setText(model_->text(row, design_.displayColumn - 1));
    grdDispWindow->setCurrentIndex(index);
    grdDispWindow->selectRow(row);
    refreshing_ = was;
}

int PickListWindow::topVisibleRow() const {
    // rowAt gives -1 when no row lies at the top of the view; 0 then stands in, and the callers
    // check that the list has rows.
    const int row = grdDispWindow->rowAt(0);
    return row < 0 ? 0 : row;
}

void PickListWindow::onTextEdited() {
    if (!design_.typingRuns) return;
    // With AutoSearch off the text is only marked as pending; Criteria stays as it was until Enter
    // takes it over.
    if (!chkAutoSearch->isChecked()) {
        pendingTyped_ = true;
        return;
    }
    Criteria = txtSearchStr->text();
    RefreshList();
}

void PickListWindow::select() {
    if (model_->rows() == 0) return;
    int row = CurrentRow();
    // Rows without a current one: the first row is taken, and its text shown in the search box.
    if (row < 0) {
        row = 0;
        setCurrentRow(0, true);
    }
    // A refused row leaves the dialog open, so the cashier can choose another or cancel.
    if (!acceptRow(row)) {
        Valid = false;
        return;
    }
    // ResultCode comes first because afterPick may rely on it; Valid follows, and accept() then
    // ends the modal wait in Show().
    ResultCode = model_->text(row, design_.resultColumn - 1);
    afterPick(row);
    Valid = true;
    accept();
}

void PickListWindow::cancel() {
    Valid = false;
    reject();
}

void PickListWindow::closeEvent(QCloseEvent* event) {
    Valid = false;
    QDialog::closeEvent(event);
}

// Returning true swallows the key. For Enter this matters: otherwise it would travel on to
// QDialog, which may press its default button as well.
bool PickListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = suite::IsEnterKey(*key);
    if (watched == txtSearchStr) {
        if (key->key() == Qt::Key_Down) {
            if (model_->rows() > 0) {
                // Down enters the list at the topmost row in view, which need not be the row that
                // was current.
                setCurrentRow(topVisibleRow(), true);
                grdDispWindow->setFocus();
            }
            return true;
        }
        if (enter) {
            if (pendingTyped_) {
                // Automatic search is off: Enter runs the typed criteria first.
                Criteria = txtSearchStr->text();
                RefreshList();
                return true;
            }
            if (model_->rows() > 0) {
                // Enter in the search box picks the topmost visible row, made current first so
                // that select() finds it.
                setCurrentRow(topVisibleRow(), true);
                select();
            }
            return true;
        }
        // Other keys go to the line edit as usual.
        return false;
    }
    // In the list, Enter picks the current row, as the Select button does.
    if (watched == grdDispWindow && enter) {
        if (cmdSelect->isEnabled()) select();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
