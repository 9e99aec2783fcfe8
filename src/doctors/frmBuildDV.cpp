/*
 * Shows the doctors in a sortable list and edits one doctor's bank code and withholding rate at a
 * time. Choosing the Edit tab runs TabChanged, which reads the current row's doctor afresh from
 * the database and sets loaded_, without which Save refuses. Typing sets changed_, which Cancel
 * consults before dropping the work. Save and Cancel, once they go through, reload the list and
 * return to the List tab, and that switch runs TabChanged again to turn Close and Sorting back on.
 */
#include "doctors/frmBuildDV.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// In SQL Server a null joined to text normally makes the whole result null, so isnull on each part
// keeps a doctor without a first name listed under the last name.
QString ListQuery() {
    return QStringLiteral("select isnull(DoctorID,'') as DoctorID, isnull(LastName,'') + ', ' + isnull(Firstname,'') + "
                          "isnull(MiddleName,'') as DoctorName, isnull(DoctorCode,'') as DoctorCode, isnull(WRate,0) as "
                          "WRate from Build_File..tbCoDoctor order by doctorName");
}

// Reads one doctor by ID under the same column names as the list, so a rate or code changed since
// the list was filled shows its present value in the Edit tab.
QString DetailsQuery(const QString& doctorID) {
    return QStringLiteral("select isnull(DoctorID,'') as DoctorID, isnull(LastName,'') + ', ' + isnull(Firstname,'') + "
                          "' ' + isnull(MiddleName,'') as DoctorName, isnull(DoctorCode,'') as DoctorCode, "
                          "isnull(WRate,0) as WRate from Build_File..tbCoDoctor where DoctorID = ") +
           db::Quote(doctorID);
}

QString RateText(double rate) { return rt::NumberText(rate); }

// The rate column sorts by number.
class DoctorItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Rates compare as numbers, since as text "10" would come before "9"; the other columns
    // compare as text regardless of case. An item outside a tree compares by its name.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == 3) return text(3).toDouble() < other.text(3).toDouble();
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

}  // namespace

frmBuildDV::frmBuildDV(QWidget* parent) : QWidget(parent, Qt::Window), connection_(session::Current().Db) {
    setObjectName(QStringLiteral("frmBuildDV"));
    setWindowTitle(QStringLiteral("DOCTOR CODE"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* outer = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("DOCTOR CODE"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSize(headingFont.pointSize() + 4);
    heading->setFont(headingFont);
    outer->addWidget(heading);

    tabAcct = new QTabWidget(this);
    tabAcct->setObjectName(QStringLiteral("tabAcct"));
    auto* list = new QWidget(tabAcct);
    auto* listLayout = new QVBoxLayout(list);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("SEARCH :"), list));
    txtSearch = new QLineEdit(list);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->installEventFilter(this);
    searchRow->addWidget(txtSearch);
    listLayout->addLayout(searchRow);
    lvwList = new QTreeWidget(list);
    lvwList->setObjectName(QStringLiteral("lvwList"));
    lvwList->setRootIsDecorated(false);
    lvwList->setColumnCount(4);
    lvwList->setHeaderLabels({QStringLiteral("Description"), QStringLiteral("Code"),
                              QStringLiteral("Doctor Code(Union Bank)"), QStringLiteral("WTax Rate")});
    const int widths[] = {3600, 1000, 3500, 1000};
    // The widths are divided by 12 in whole numbers: 3600 gives 300 pixels, 1000 gives 83.
    for (int c = 0; c < 4; ++c) lvwList->setColumnWidth(c, widths[c] / 12);
    // The heading sends sectionClicked, which SortBy is wired to, only when its sections are
    // clickable.
    lvwList->header()->setSectionsClickable(true);
    // The shown indicator matters to the sorting too: DoctorItem asks the tree for sortColumn(),
    // which gives no column while the indicator is hidden.
    lvwList->header()->setSortIndicatorShown(true);
    listLayout->addWidget(lvwList);
    tabAcct->addTab(list, QStringLiteral("List"));

    auto* edit = new QWidget(tabAcct);
    auto* form = new QFormLayout(edit);
    txtCode = new QLineEdit(edit);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->setReadOnly(true);
    txtDescription = new QLineEdit(edit);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setReadOnly(true);
    txtDoctorCode = new QLineEdit(edit);
    txtDoctorCode->setObjectName(QStringLiteral("txtDoctorCode"));
    ui::KeyFilter::apply(txtDoctorCode, ui::KeyRules::Upper());
    txtRate = new QLineEdit(edit);
    txtRate->setObjectName(QStringLiteral("txtRate"));
    auto* rateRule = new QDoubleValidator(0, 100, 4, txtRate);
    rateRule->setNotation(QDoubleValidator::StandardNotation);
    rateRule->setLocale(QLocale::c());
    txtRate->setValidator(rateRule);
    form->addRow(QStringLiteral("Code :"), txtCode);
    form->addRow(QStringLiteral("Description :"), txtDescription);
    form->addRow(QStringLiteral("Doctor Code :"), txtDoctorCode);
    form->addRow(QStringLiteral("WTax Rate:"), txtRate);
    auto* editButtons = new QHBoxLayout;
    editButtons->addStretch();
    cmdOpt0 = new QPushButton(QStringLiteral("&Save"), edit);
    cmdOpt0->setObjectName(QStringLiteral("cmdOpt0"));
    cmdOpt1 = new QPushButton(QStringLiteral("&Cancel"), edit);
    cmdOpt1->setObjectName(QStringLiteral("cmdOpt1"));
    editButtons->addWidget(cmdOpt0);
    editButtons->addWidget(cmdOpt1);
    form->addRow(editButtons);
    tabAcct->addTab(edit, QStringLiteral("Edit"));
    outer->addWidget(tabAcct, 1);

    auto* bottom = new QHBoxLayout;
    fraSorting = new QGroupBox(QStringLiteral("Sorting"), this);
    auto* sorting = new QHBoxLayout(fraSorting);
    optSort.add(1, new QRadioButton(QStringLiteral("Desc"), fraSorting));
    optSort.add(0, new QRadioButton(QStringLiteral("Code"), fraSorting));
    sorting->addWidget(optSort[1]);
    sorting->addWidget(optSort[0]);
    bottom->addWidget(fraSorting);
    bottom->addStretch();
    cmdOption.add(0, new QPushButton(QStringLiteral("&Close"), this));
    cmdOption[0]->setObjectName(QStringLiteral("cmdOption_0"));
    bottom->addWidget(cmdOption[0]);
    outer->addLayout(bottom);

    // Wired only after both tabs are in: adding the first page already emits currentChanged, and
    // TabChanged uses fraSorting and cmdOption[0], which are made later in the constructor than
    // the tabs.
    connect(tabAcct, &QTabWidget::currentChanged, this, &frmBuildDV::TabChanged);
    connect(txtSearch, &QLineEdit::textChanged, this, &frmBuildDV::Find);
    connect(lvwList->header(), &QHeaderView::sectionClicked, this, [this](int column) { SortBy(column, true); });
    connect(optSort[1], &QRadioButton::clicked, this, [this] { SortBy(0, false); });
    connect(optSort[0], &QRadioButton::clicked, this, [this] { SortBy(1, false); });
    // A change the cashier types is a change to be asked about.
    for (QLineEdit* box : {txtDoctorCode, txtRate})
        connect(box, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    connect(cmdOpt0, &QPushButton::clicked, this, &frmBuildDV::Save);
    connect(cmdOpt1, &QPushButton::clicked, this, &frmBuildDV::Cancel);
    connect(cmdOption[0], &QPushButton::clicked, this, &QWidget::close);

    changed_ = false;
    LoadDoctorList();
    optSort[1]->setChecked(true);
    // setChecked does not emit clicked, so the opening order by name is applied here by hand.
    SortBy(0, false);
    resize(840, 480);
}

// Refills the list and sorts it as it was last sorted, so a save does not lose the chosen order.
// Clearing drops the current row; a database error shows a message and leaves the rows read up to
// then.
void frmBuildDV::LoadDoctorList() {
    lvwList->clear();
    try {
        db::Recordset rs;
        rs.Open(ListQuery(), connection_);
        for (; !rs.Eof(); rs.MoveNext()) {
            // Made with the tree as parent, the item is added to it and owned by it.
            auto* item = new DoctorItem(lvwList);
            item->setText(0, rs.Text(QStringLiteral("DoctorName")));
            item->setText(1, rs.Text(QStringLiteral("DoctorID")));
            item->setText(2, rs.Text(QStringLiteral("DoctorCode")));
            item->setText(3, RateText(rs.Number(QStringLiteral("WRate"))));
            item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        }
        rs.Close();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The doctors could not be listed."));
    }
    lvwList->sortItems(sortColumn_, sortOrder_);
}

// One order serves all the columns, so a heading click reverses it even when the column changes:
// after names ascending, a first click on Code sorts by code descending. The radio buttons pass
// toggle as false and start from ascending again.
void frmBuildDV::SortBy(int column, bool toggle) {
    if (toggle)
        sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        sortOrder_ = Qt::AscendingOrder;
    sortColumn_ = column;
    lvwList->sortItems(column, sortOrder_);
}

// Compares the whole ID, case included; when no row has it the current row stays as it was.
bool frmBuildDV::SelectDoctor(const QString& doctorID) {
    for (int i = 0; i < lvwList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvwList->topLevelItem(i);
        if (item->text(1) == doctorID) {
            lvwList->setCurrentItem(item);
            return true;
        }
    }
    return false;
}

void frmBuildDV::Find(const QString& text) {
    const QString wanted = text.trimmed();
    if (wanted.isEmpty()) return;
    for (int i = 0; i < lvwList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvwList->topLevelItem(i);
        // The first match in the order shown wins, so the same letters can pick another doctor
        // after a sort by code.
        if (item->text(0).startsWith(wanted, Qt::CaseInsensitive)) {
            lvwList->setCurrentItem(item);
            lvwList->scrollToItem(item);
            return;
        }
    }
}

// Fills the boxes from the database and lets a DbError go on to TabChanged. setText does not emit
// textEdited, so filling them does not count as a change.
bool frmBuildDV::LoadDoctorDetails(const QString& doctorID) {
    db::Recordset rs;
    rs.Open(DetailsQuery(doctorID), connection_);
    const bool found = !rs.Eof();
    if (found) {
        txtCode->setText(rs.Text(QStringLiteral("DoctorID")));
        txtDescription->setText(rs.Text(QStringLiteral("DoctorName")));
        txtDoctorCode->setText(rs.Text(QStringLiteral("DoctorCode")));
        txtRate->setText(RateText(rs.Number(QStringLiteral("WRate"))));
    }
    rs.Close();
    changed_ = false;
    return found;
}

void frmBuildDV::TabChanged(int index) {
    if (index == 1) {
        changed_ = false;
        if (QTreeWidgetItem* item = lvwList->currentItem()) {
            try {
                loaded_ = LoadDoctorDetails(item->text(1));
            } catch (const db::DbError& e) {
                ui::DbErrorBox(e, QStringLiteral("The doctor could not be read."));
                // With loaded_ false the two editable boxes and Save are disabled below, so text
                // left from an earlier doctor cannot be saved.
                loaded_ = false;
            }
        } else {
            // No doctor chosen: nothing to edit.
            loaded_ = false;
            for (QLineEdit* box : {txtCode, txtDescription, txtDoctorCode, txtRate}) box->clear();
        }
        txtDoctorCode->setEnabled(loaded_);
        txtRate->setEnabled(loaded_);
        cmdOpt0->setEnabled(loaded_);
        cmdOption[0]->setEnabled(false);
        fraSorting->setEnabled(false);
    } else {
        // Clearing sends an empty text to Find, which returns at once, so the current row is kept.
        txtSearch->clear();
        cmdOption[0]->setEnabled(true);
        fraSorting->setEnabled(true);
    }
}

void frmBuildDV::Save() {
    if (!loaded_ || txtCode->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Choose a doctor in the list first."), ui::vbExclamation, ui::AppTitle());
        return;
    }
    const QString rate = txtRate->text().trimmed();
    // An empty rate counts as 0 and is sent as "0"; "12.5" passes, while "abc" and "100.5" are
    // refused. Both ends of the range are allowed.
    bool numeric = rate.isEmpty();
    const double value = rate.isEmpty() ? 0 : rate.toDouble(&numeric);
    if (!numeric || value < 0 || value > 100) {
        ui::MsgBox(QStringLiteral("The withholding rate must be a number from 0 to 100."), ui::vbExclamation,
                   ui::AppTitle());
        txtRate->setFocus();
        return;
    }
    const QString code = txtDoctorCode->text().trimmed().toUpper();
    long changedRows = 0;
    try {
        db::Transaction transaction(connection_);
        db::Recordset rs = connection_.Execute(QStringLiteral("sp_Update_DoctorCode ") + db::Quote(txtCode->text().trimmed()) +
                                               QLatin1Char(',') + db::Quote(code) + QLatin1Char(',') +
                                               db::Quote(rate.isEmpty() ? QStringLiteral("0") : rate));
        // A closed or empty result counts as no row changed. The result is read and closed before
        // the commit.
        changedRows = rs.IsOpen() && !rs.Eof() ? static_cast<long>(rs.Integer(QStringLiteral("Changed"))) : 0;
        rs.Close();
        transaction.Commit();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e, QStringLiteral("The doctor's code was not saved."));
        return;
    }
    // The transaction is already committed here; the tab stays open with what was typed.
    if (changedRows == 0) {
        ui::MsgBox(QStringLiteral("The doctor is no longer on file: nothing was updated."), ui::vbExclamation,
                   ui::AppTitle());
        return;
    }
    ui::MsgBox(QStringLiteral("Code updated."), ui::vbInformation, ui::AppTitle());
    changed_ = false;
    LoadDoctorList();
    tabAcct->setCurrentIndex(0);
}

void frmBuildDV::Cancel() {
    if (!txtCode->text().trimmed().isEmpty() && changed_) {
        // No is the default button, so a hasty Enter keeps the changes.
        if (ui::MsgBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"),
                       ui::vbYesNo | ui::vbDefaultButton2 | ui::vbExclamation, QStringLiteral("Warning")) == ui::vbNo)
            return;
    }
    changed_ = false;
    LoadDoctorList();
    tabAcct->setCurrentIndex(0);
}

bool frmBuildDV::eventFilter(QObject* watched, QEvent* event) {
    // Down in the search box moves on as Tab does.
    if (watched == txtSearch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        focusNextChild();
        // True keeps the box from handling the key as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
