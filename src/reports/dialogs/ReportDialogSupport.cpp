/*
 * Gives the report dialogs their common frame, controls and checks. A derived dialog builds its
 * rows with the Add methods, connects them with the Wire methods and fills its shift list from the
 * database. View then passes the field guard, the collector checks and CanView before the derived
 * View writes the results, while Cancel and Esc skip all of these. The shift list and its codes
 * are two parallel sequences that FillShifts writes and ChosenShift reads by index.
 */
#include "reports/dialogs/ReportDialogSupport.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/EnterMovesFocus.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace reportdialogs {

QString ShiftListStatement() { return QStringLiteral("select * from billing..tbCashShift Order by ShiftNum"); }

std::vector<ShiftRow> ReadShiftRows(const db::Connection& connection) {
    std::vector<ShiftRow> rows;
    db::Recordset rs;
    rs.Open(ShiftListStatement(), connection);
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({rs.Text(QStringLiteral("Shiftnum")), rs.Text(QStringLiteral("ShiftSched")),
                        int(rs.Integer(QStringLiteral("BeginHour"))), int(rs.Integer(QStringLiteral("EndHour")))});
    rs.Close();
    return rows;
}

std::vector<ShiftEntry> ShiftEntries(const std::vector<ShiftRow>& rows, bool splitOverMidnight) {
    std::vector<ShiftEntry> entries;
    for (const ShiftRow& row : rows) {
        // A shift from 22 to 6 is split and one from 6 to 14 is not; equal hours are split as
        // well. Without splitOverMidnight each row stays one entry with its own number.
        if (!splitOverMidnight || row.BeginHour < row.EndHour) {
            entries.push_back({row.ShiftSched, row.Shiftnum});
        } else {
            entries.push_back({row.ShiftSched + QStringLiteral(" (PM)"), QStringLiteral("P")});
            entries.push_back({row.ShiftSched + QStringLiteral(" (AM)"), QStringLiteral("A")});
        }
    }
    return entries;
}

QString CollectorCheckStatement(const QString& id) {
    return QStringLiteral("BILLING..spCash_CollectorValidate ") + db::Quote(id);
}

bool CollectorOnFile(const db::Connection& connection, const QString& id) {
    db::Recordset rs;
    rs.Open(CollectorCheckStatement(id), connection);
    const bool found = !rs.Eof();
    rs.Close();
    return found;
}

ReportDialog::ReportDialog(const ReportInputs& inputs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), inputs_(inputs) {
    setModal(true);
    ui::EnterMovesFocus::install(this);
}

void ReportDialog::ShowModal() { ui::ExecModal(*this); }

// Esc arrives here. The Cancel button calls QDialog::reject directly, past this override, so
// Cancel() runs once on either way out.
void ReportDialog::reject() {
    Cancel();
    QDialog::reject();
}

void ReportDialog::AddViewAndCancel(QBoxLayout* layout, QPushButton*& view, QPushButton*& cancel,
                                    const QString& viewCaption) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    view = new QPushButton(viewCaption, this);
    view->setObjectName(QStringLiteral("cmdView"));
    cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(view);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    WireButtons(view, cancel);
}

void ReportDialog::AddReportDateRange(QBoxLayout* layout, std::array<QDateEdit*, 2>& pickers) {
    auto* dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("Report Date:"), this));
    for (int i = 0; i < 2; ++i) {
        // A reference to the caller's slot, so the new picker lands in the derived dialog's own
        // array.
        QDateEdit*& d = pickers[static_cast<std::size_t>(i)];
        d = new QDateEdit(this);
        d->setObjectName(QStringLiteral("dtpReportDate_%1").arg(i));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    }
    dates->addWidget(pickers[0]);
    dates->addWidget(new QLabel(QStringLiteral("to"), this));
    dates->addWidget(pickers[1]);
    dates->addStretch();
    layout->addLayout(dates);
}

void ReportDialog::AddEncoderOptions(QBoxLayout* layout, std::array<QRadioButton*, 2>& options, QLineEdit*& id,
                                     QLineEdit*& name, int checked, int nameColumns) {
    auto* encoders = new QGroupBox(QStringLiteral("Report Options"), this);
    auto* grid = new QGridLayout(encoders);
    // Sharing the group box as parent makes the two options exclude each other without affecting
    // the shift options, which sit in a group of their own.
    options[0] = new QRadioButton(QStringLiteral("All Encoders"), encoders);
    options[1] = new QRadioButton(QStringLiteral("Per Encoder"), encoders);
    id = new QLineEdit(encoders);
    id->setObjectName(QStringLiteral("txtCollectorID"));
    name = new QLineEdit(encoders);
    name->setObjectName(QStringLiteral("txtCollectorName"));
    grid->addWidget(options[0], 0, 0);
    grid->addWidget(options[1], 0, 1);
    grid->addWidget(id, 1, 0);
    grid->addWidget(name, 1, 1, 1, nameColumns);
    // `checked` indexes the pair, so it must be 0 or 1. Checking from code emits no clicked
    // signal, so the enabling set up by WireEncoderAndShiftOptions does not run for this first
    // choice.
    options[static_cast<std::size_t>(checked)]->setChecked(true);
    layout->addWidget(encoders);
}

void ReportDialog::AddShiftOptions(QBoxLayout* layout, std::array<QRadioButton*, 2>& options, QComboBox*& list) {
    auto* shifts = new QGroupBox(QStringLiteral("Shift"), this);
    auto* grid = new QGridLayout(shifts);
    options[0] = new QRadioButton(QStringLiteral("All Shifts"), shifts);
    options[1] = new QRadioButton(QStringLiteral("Specific Shift"), shifts);
    list = new QComboBox(shifts);
    list->setObjectName(QStringLiteral("cmbShift"));
    grid->addWidget(options[0], 0, 0);
    grid->addWidget(options[1], 0, 1);
    grid->addWidget(list, 1, 0, 1, 2);
    options[0]->setChecked(true);
    layout->addWidget(shifts);
}

ShiftEntry ReportDialog::ChosenShift(const std::array<QRadioButton*, 2>& options, const QComboBox* list,
                                     const std::vector<QString>& codes) {
    const int at = list->currentIndex();
    // An empty list has the index -1, and the bounds test keeps an index without a code from being
    // looked up. With codes "1", "2", "3" and the second entry chosen, the code is "2".
    if (!options[1]->isChecked() || at < 0 || at >= static_cast<int>(codes.size())) return {};
    return {list->currentText(), codes[static_cast<std::size_t>(at)]};
}

void ReportDialog::WireButtons(QPushButton* view, QPushButton* cancel) {
    // QDialog presses an auto-default button on Enter, and in these dialogs Enter is meant to move
    // the focus.
    view->setAutoDefault(false);
    cancel->setAutoDefault(false);
    ui::FocusGuard::setCausesValidation(cancel, false);
    connect(view, &QPushButton::clicked, this, [this] {
        // A field check refusing the focus keeps the window open.
        if (QWidget* focus = focusWidget(); focus && focus != sender()) {
            if (!ui::FocusGuard::install(this)->allowLeave(focus, qobject_cast<QWidget*>(sender()))) return;
        }
        // A box that is disabled or hidden is not part of the report and is skipped. One that
        // still has the focus was put to the guard just above, so checking it again could show the
        // same message twice.
        for (const auto& [box, check] : collectorChecks_) {
            if (!box->isEnabled() || !box->isVisible() || box->hasFocus()) continue;
            if (!check()) {
                box->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
        // The order matters: CanView may still refuse, View writes the results, and only then does
        // accept close the window and let ShowModal return to the code that reads them.
        if (!CanView()) return;
        View();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        Cancel();
        QDialog::reject();
    });
}

void ReportDialog::WireCollectorBox(QLineEdit* id, QLineEdit* name, bool checkEmpty) {
    // The name is only ever the result of a look-up, so it can be neither typed into nor reached
    // with the keyboard.
    name->setReadOnly(true);
    name->setFocusPolicy(Qt::NoFocus);
    // Without this, the name of the previous collector would stay beside a changed ID.
    connect(id, &QLineEdit::textChanged, name, [name] { name->clear(); });
    // Answers whether the box may be left. It captures the pointers by value because it outlives
    // this call, held by the guard and by collectorChecks_.
    std::function<bool()> check = [this, id, name, checkEmpty] {
        const QString typed = id->text();
        if (typed.isEmpty() && !checkEmpty) return true;
        bool found = false;
        QString shown;
        try {
            found = CollectorOnFile(inputs_.Connection, typed);
            // The name look-up is optional: without one, a collector on file passes with an empty
            // name.
            if (found && inputs_.EmployeeNameOf) shown = inputs_.EmployeeNameOf(typed);
        } catch (const db::DbError& e) {
            ui::DbErrorBox(e);  // the check or the name look-up failed: the focus stays
            return false;
        }
        if (!found) {
            name->clear();
            ui::MsgBox(QStringLiteral("Collector not found on file."));
            return false;
        }
        QSignalBlocker block(id);
        name->setText(shown);
        return true;
    };
    // Going back from a collector refused checks nothing (it was said again and held the
    // cashier in the box): View checks it again.
    ui::FocusGuard::install(this)->guardForward(id, check);
    // The guard has taken its copy by now, so the check can be moved; doing this first would hand
    // the guard an empty function.
    collectorChecks_.emplace_back(id, std::move(check));
}

void ReportDialog::WireEncoderAndShiftOptions(const std::array<QRadioButton*, 2>& encoder, QLineEdit* id,
                                              const std::array<QRadioButton*, 2>& shift, QComboBox* list) {
    // Each handler reads the state of the second option rather than which button was clicked, so
    // one handler serves both buttons of a pair.
    for (QRadioButton* o : encoder)
        connect(o, &QRadioButton::clicked, this, [second = encoder[1], id] { id->setEnabled(second->isChecked()); });
    for (QRadioButton* o : shift)
        connect(o, &QRadioButton::clicked, this, [second = shift[1], list] { list->setEnabled(second->isChecked()); });
}

void ReportDialog::FillShifts(QComboBox* list, std::vector<QString>& codes, bool splitOverMidnight) {
    // List and codes are emptied and filled together, because the position in one is the position
    // in the other.
    list->clear();
    codes.clear();
    std::vector<ShiftRow> rows;
    try {
        // `rows` is assigned only when the whole read succeeds. After a database error it stays
        // empty, so the dialog opens with no shifts and ChosenShift returns empty text and code.
        rows = ReadShiftRows(inputs_.Connection);
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
    }
    for (const ShiftEntry& entry : ShiftEntries(rows, splitOverMidnight)) {
        list->addItem(entry.text);
        codes.push_back(entry.code);
    }
}

}  // namespace reportdialogs
