#pragma once

// What the report parameter dialogs share: the window frame (no close box, each its title,
// Esc counts as Cancel), the shift list of the shift table, and the collector box with its
// check against the collector procedure.

#include "reports/dialogs/ReportInputs.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QBoxLayout;
class QPushButton;
class QRadioButton;

namespace reportdialogs {

// One entry of a shift list: the text shown and the code reported.
struct ShiftEntry {
    QString text;
    QString code;
    bool operator==(const ShiftEntry&) const = default;
};

// One row of the shift table.
struct ShiftRow {
    QString Shiftnum;
    QString ShiftSched;
    int BeginHour = 0;
    int EndHour = 0;
};

// "select * from billing..tbCashShift Order by ShiftNum"
QString ShiftListStatement();
// The rows of the shift table, in shift order.
std::vector<ShiftRow> ReadShiftRows(const db::Connection& connection);
// The entries of the rows: one per shift; with splitOverMidnight a shift that does not end
// after it begins gives two entries, "<sched> (PM)" coded "P" then "<sched> (AM)" coded "A".
std::vector<ShiftEntry> ShiftEntries(const std::vector<ShiftRow>& rows, bool splitOverMidnight);

// "BILLING..spCash_CollectorValidate '<id>'", the ID between apostrophes as typed (an
// apostrophe in it doubled, so it cannot end the text early).
QString CollectorCheckStatement(const QString& id);
// Whether the collector procedure returns a row for the ID.
bool CollectorOnFile(const db::Connection& connection, const QString& id);

// The frame of every report parameter dialog.
class ReportDialog : public QDialog {
    Q_OBJECT
public:
    ReportDialog(const ReportInputs& inputs, QWidget* parent);
    // Shows the dialog modally; returns when View or Cancel has closed it.
    void ShowModal();

protected:
    // View and Cancel write their results and close the window.
    virtual void View() = 0;
    virtual void Cancel() = 0;
    // The dialog's own checks before View; false (after saying why) keeps the window open.
    virtual bool CanView() { return true; }
    void reject() override;  // Esc: Cancel
    // Wires the two buttons (Cancel runs no field check).
    void WireButtons(QPushButton* view, QPushButton* cancel);
    // Adds the view button ("&View" unless told) and "&Cancel" at the right of a row at the end
    // of the layout, wired.
    void AddViewAndCancel(QBoxLayout* layout, QPushButton*& view, QPushButton*& cancel,
                          const QString& viewCaption = QStringLiteral("&View"));
    // The collector box: any change empties the name box; leaving it forward runs the check
    // (an empty box only when checkEmpty); a collector not on file is refused with "Collector
    // not found on file.", the name box emptied and the focus kept. Going back checks nothing;
    // View checks the box again (while it is open) before the report runs.
    void WireCollectorBox(QLineEdit* id, QLineEdit* name, bool checkEmpty);
    // The option pairs: the second encoder option ("Per Encoder") enables the ID box, the
    // second shift option ("Specific Shift") the shift list, whichever is clicked.
    void WireEncoderAndShiftOptions(const std::array<QRadioButton*, 2>& encoder, QLineEdit* id,
                                    const std::array<QRadioButton*, 2>& shift, QComboBox* list);
    // Fills the list and the codes from the shift table.
    void FillShifts(QComboBox* list, std::vector<QString>& codes, bool splitOverMidnight);
    // "Report Date:" and the pickers "dtpReportDate_0" "to" "dtpReportDate_1" as a row at the
    // end of the layout.
    void AddReportDateRange(QBoxLayout* layout, std::array<QDateEdit*, 2>& pickers);
    // The "Report Options" group at the end of the layout: "All Encoders" and "Per Encoder"
    // (the one `checked`) over the boxes "txtCollectorID" and "txtCollectorName" (the name box
    // over `nameColumns` grid columns).
    void AddEncoderOptions(QBoxLayout* layout, std::array<QRadioButton*, 2>& options, QLineEdit*& id,
                           QLineEdit*& name, int checked, int nameColumns = 1);
    // The "Shift" group at the end of the layout: "All Shifts" (checked) and "Specific Shift"
    // over the list "cmbShift".
    void AddShiftOptions(QBoxLayout* layout, std::array<QRadioButton*, 2>& options, QComboBox*& list);
    // The shift chosen with "Specific Shift" and an entry of the list: its code and its text;
    // both empty otherwise.
    static ShiftEntry ChosenShift(const std::array<QRadioButton*, 2>& options, const QComboBox* list,
                                  const std::vector<QString>& codes);

    ReportInputs inputs_;

private:
    // The collector boxes' checks, run again by View.
    std::vector<std::pair<QLineEdit*, std::function<bool()>>> collectorChecks_;
};

}  // namespace reportdialogs
