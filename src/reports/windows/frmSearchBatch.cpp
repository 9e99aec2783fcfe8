/*
 * Lets the user pick one row from the result of the opener's query and hands its code back. Show
 * resets the result, fills the list and only then runs the window. The Select button, a double
 * click and Enter all end in Select, which stores the code and sets Valid before closing. The
 * query has to deliver the columns Description and Code.
 */
#include "reports/windows/frmSearchBatch.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/ui/ModalDialog.h"
#include "reports/windows/ReportOutput.h"
#include "reports/windows/ReportSession.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A date-time value in the general date format: the date, and the time when it has one.
QString GeneralDate(const db::Variant& value) {
    QDateTime when;
    if (value.type() == db::Variant::Type::DateTime)
        when = value.toDateTime();
    else if (QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}")).match(value.toText()).hasMatch())
        when = value.toDateTime();
    // Text that does not start like 2024-03-05, or does not parse as a date, is shown as it came.
    if (!when.isValid()) return value.toText();
    // Midnight counts as no time: 2024-03-05 00:00:00 gives "3/5/2024", while 14:07:09 on that day
    // gives "3/5/2024 2:07:09 PM".
    if (when.time() == QTime(0, 0)) return when.toString(QStringLiteral("M/d/yyyy"));
    return when.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

}  // namespace

frmSearchBatch::frmSearchBatch(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearchBatch"));
    setWindowTitle(QStringLiteral("Search Listing"));
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont f = lblTitle->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblTitle->setFont(f);
    lblHospital = new QLabel(this);
    txtSearchStr1 = new QLineEdit(this);
    txtSearchStr1->setObjectName(QStringLiteral("txtSearchStr1"));
    txtSearchStr1->installEventFilter(this);  // Enter there picks the marked row, as in the list
    chkAutoSearch = new QCheckBox(QStringLiteral("AutoSearch"), this);
    lvwList = new QTreeWidget(this);
    lvwList->setObjectName(QStringLiteral("lvwList"));
    lvwList->setRootIsDecorated(false);
    lvwList->setHeaderLabels({QStringLiteral("Report Date"), QStringLiteral("Batch")});
    // Integer division: the columns become 276 and 100 pixels wide.
    lvwList->setColumnWidth(0, 4150 / 15);
    lvwList->setColumnWidth(1, 1500 / 15);
    lvwList->installEventFilter(this);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Without this QDialog could make one of the buttons its default and click it on Enter; here
    // Enter belongs to eventFilter.
    for (QPushButton* b : {cmdSelect, cmdCancel}) b->setAutoDefault(false);

    auto* top = new QVBoxLayout(this);
    top->addWidget(lblTitle);
    top->addWidget(lblHospital);
    top->addWidget(txtSearchStr1);
    top->addWidget(lvwList, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Total Patients Listed:"), this));
    bottom->addWidget(chkAutoSearch);
    bottom->addStretch();
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdCancel);
    top->addLayout(bottom);
    resize(460, 360);

    connect(cmdSelect, &QPushButton::clicked, this, &frmSearchBatch::Select);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Valid = false;
        reject();
    });
    connect(lvwList, &QTreeWidget::itemDoubleClicked, this, [this] { Select(); });
}

bool frmSearchBatch::Show() {
    Valid = false;
    ResultCode.clear();
    lblTitle->setText(SearchCaption);
    lblHospital->clear();
    // A failed fill returns before the window appears, with Valid still false, so the opener sees
    // the same result as after a cancel.
    if (!reportwin::Guarded([this] { FillBatchList(); })) return false;
    ui::ExecModal(*this);
    // The dialog's own result is not used: Valid was cleared above and only Select sets it, so
    // closing with Esc also returns false.
    return Valid;
}

void frmSearchBatch::FillBatchList() {
    QString statement = Query;
    // Works on a copy, so Query keeps its "##" marks and can be used again with other criteria.
    // Each "##" in the text is replaced.
    statement.replace(QStringLiteral("##"), db::Escape(Criteria));
    db::Recordset rs;
    rs.Open(statement, reportwin::CurrentSession().Db);
    if (rs.Eof()) {
        cmdSelect->setEnabled(false);
        return;
    }
    lvwList->clear();
    for (; !rs.Eof(); rs.MoveNext()) {
        auto* item = new QTreeWidgetItem(lvwList);
        item->setText(0, GeneralDate(rs.Fields(QStringLiteral("Description")).Value()));
        item->setText(1, rs.Text(QStringLiteral("Code")));
    }
    rs.Close();
    // At least one row was read, so item 0 exists. Making it current also selects it, which lets
    // Enter pick it straight away.
    lvwList->setCurrentItem(lvwList->topLevelItem(0));
}

void frmSearchBatch::Select() {
    QTreeWidgetItem* item = lvwList->currentItem();
    // The current row can be unselected, for example after a Ctrl+click on it, so both are
    // checked; with nothing marked the window stays open.
    if (!item || !item->isSelected()) return;
    ResultCode = item->text(1);
    Valid = true;
    accept();
}

bool frmSearchBatch::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == lvwList || watched == txtSearchStr1) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Select();
            // The key ends here even if Select found no row, so neither the list nor the dialog
            // acts on it again.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
