/*
 * Lists patients with their admissions while the user types, and returns the hospital number of
 * the chosen row. Show() and each edit of the search box call Fill(), which queries by number or
 * by last name and rebuilds the model. The model keeps at least one row, blank when nothing was
 * found, so rows_ and not the model's row count tells how many patients are listed. Select, Enter
 * and a double click end in select(), which relies on rows_.
 */
#include "common/frmSearchByHospitalNo.h"

#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/suite/PickListSetup.h"
#include "platform/ui/Twips.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using ui::TwipsToPixels;

frmSearchByHospitalNo::frmSearchByHospitalNo(QWidget* parent)
    : PlainPickListWindow(QStringLiteral("frmSearchByHospitalNo"), parent) {
    // textEdited comes only from the user's typing, not from setText(), so filling the box in code
    // does not run a query.
    connect(txtSearchStr, &QLineEdit::textEdited, this, [this] { Fill(); });

    model_ = new QStandardItemModel(1, 6, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Hosp#"), QStringLiteral("Last Name"),
                                       QStringLiteral("First Name"), QStringLiteral("Middle Name"),
                                       QStringLiteral("Adm #"), QStringLiteral("Adm. Date")});
    grdDispWindow = new QTableView(this);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    suite::SetUpPickListGrid(*grdDispWindow, model_, this);
    grdDispWindow->verticalHeader()->hide();
    QFont bold = grdDispWindow->horizontalHeader()->font();
    bold.setBold(true);
    grdDispWindow->horizontalHeader()->setFont(bold);
    const int widths[] = {750, 2000, 2000, 2000, 750, 1000};
    for (int c = 0; c < 6; ++c) grdDispWindow->setColumnWidth(c, TwipsToPixels(widths[c]));
    connect(grdDispWindow, &QTableView::doubleClicked, this, [this] { select(); });

    column()->addWidget(grdDispWindow, 1);
    setFixedSize(TwipsToPixels(8400), TwipsToPixels(6870));
}

bool frmSearchByHospitalNo::Show() {
    Valid = false;
    ResultCode.clear();
    lblHospital->setText(session::Current().HospitalName);
    Fill();
    txtSearchStr->setFocus();
    ui::ExecModal(*this);
    return Valid;
}

// The first character chooses the search: "12" gives HospNum like '12%' ordered by number, "SAN"
// gives LastName like 'SAN%' ordered by name. An empty box gives no condition and lists by name.
void frmSearchByHospitalNo::Fill() {
    // Pattern characters typed into the box are left out of the prefix.
    QString text = txtSearchStr->text().trimmed();
    // Left in, they would act as wildcards of LIKE: "12%5" is searched as "125", with only the
    // closing "%" added below.
    text.remove(QRegularExpression(QStringLiteral("[\\[\\]%_]")));
    QString where;
    if (!text.isEmpty()) {
        where = text.at(0).isDigit()
                    ? QStringLiteral(" where M.HospNum like ") + db::Quote(text + QLatin1Char('%'))
                    : QStringLiteral(" where M.LastName like ") + db::Quote(text + QLatin1Char('%'));
    }
    // The statement stops at 200 rows, so the order also decides which patients are listed when
    // more of them match.
    const QString order = !text.isEmpty() && text.at(0).isDigit()
                              ? QStringLiteral(" order by M.HospNum")
                              : QStringLiteral(" order by M.LastName, M.FirstName");
    // Cuts the model back to one row of blank items, which drops the previous result and leaves
    // the blank row standing if no record comes.
    model_->setRowCount(1);
    for (int c = 0; c < 6; ++c) model_->setItem(0, c, new QStandardItem);
    rows_ = 0;
    try {
        // The left join keeps patients without an admission, whose last two cells stay empty; a
        // patient with several admissions takes a row for each.
        db::Recordset rs = session::Current().Db.Execute(
            QStringLiteral("select top 200 M.Hospnum, M.LastName, M.FirstName, M.MiddleName, "
                           "A.IDNum, A.AdmDate from patient_data..tbMaster M "
                           "left join patient_data..tbPatient A on A.HospNum = M.HospNum") +
            where + order);
        while (!rs.Eof()) {
            // The first record reuses the blank row; from the second on the model grows by one row
            // at a time. rows_ goes up only after the row is filled, so after an error it counts
            // complete rows.
            if (rows_ >= model_->rowCount()) model_->setRowCount(rows_ + 1);
            const QDateTime admitted = rs.Date(QStringLiteral("AdmDate"));
            const QString cells[] = {
                rs.Text(QStringLiteral("Hospnum")).left(10), rs.Text(QStringLiteral("LastName")),
                rs.Text(QStringLiteral("FirstName")), rs.Text(QStringLiteral("MiddleName")),
                rs.Text(QStringLiteral("IDNum")),
                admitted.isValid() ? admitted.toString(QStringLiteral("MM/dd/yyyy")) : QString()};
            for (int c = 0; c < 6; ++c) model_->setItem(rows_, c, new QStandardItem(cells[c]));
            ++rows_;
            rs.MoveNext();
        }
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
    cmdSelect->setEnabled(rows_ > 0);
    if (rows_ > 0) grdDispWindow->selectRow(0);
}

int frmSearchByHospitalNo::ListedRows() const { return rows_; }

void frmSearchByHospitalNo::select() {
    if (rows_ == 0) return;
    const QModelIndex current = grdDispWindow->currentIndex();
    // Falls back to the first row when no listed row is current. A row below rows_ has its items
    // set, so item() is not null here.
    const int row = current.isValid() && current.row() < rows_ ? current.row() : 0;
    ResultCode = model_->item(row, 0)->text();
    Valid = true;
    accept();
}

bool frmSearchByHospitalNo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = suite::IsEnterKey(*key);
    // Enter in the search box chooses at once, because the list already follows the text; with no
    // patients listed select() does nothing and the key is still consumed.
    if (enter && (watched == txtSearchStr || watched == grdDispWindow)) {
        select();
        return true;
    }
    if (watched == txtSearchStr && key->key() == Qt::Key_Down) {
        // Fill() has already selected the first row, so moving the focus is enough.
        if (rows_ > 0) grdDispWindow->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
