/*
 * Serves six period dialogs with one class: a day, a date range, a quarter, a year, a month, and a
 * month with a collector. The Kind given to the constructor decides which widgets exist, how the
 * date is shown and which default it opens on. View passes the widget values to Compute, which
 * turns them into the texts of that kind, and stores these in a record kept per kind. One kind's
 * answer therefore does not disturb another's.
 */
#include "reports/dialogs/frmSelectPeriod.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

namespace {

using Kind = frmSelectPeriod::Kind;

QString PeriodDate(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

// What differs between the kinds in looks; format also decides whether the date box gets a
// calendar.
struct KindInfo {
    const char* name;
    const char* caption;
    const char* label;
    const char* format;
};

// The fields point to string literals, which live as long as the program, so the struct can be
// copied freely. The empty set at the end answers a value outside the enum.
KindInfo Info(Kind kind) {
    switch (kind) {
        case Kind::Date: return {"frmSelectDate", "Select Date", "Report Date:", "MM/dd/yyyy"};
        case Kind::DateRange: return {"frmSelectDateRange", "Select Date Range", "Start Date:", "MM/dd/yyyy"};
        case Kind::Quarter: return {"frmSelectQuarter", "Select Quarter", "Report Quarter:", "yyyy"};
        case Kind::Year: return {"frmSelectYear", "Select Month", "Report Month:", "yyyy"};
        case Kind::Month: return {"frmSelectMonth", "Select Month", "Report Month:", "MM/yyyy"};
        case Kind::MonthCollector: return {"frmSelectMonthCollector", "Select Month", "Report Date:", "MMMM yyyy"};
    }
    return {"", "", "", ""};
}

}  // namespace

frmSelectPeriod::Results& frmSelectPeriod::Result(Kind kind) {
    static std::map<Kind, Results> results;
    // The first access to a kind creates an empty record. A map does not move its entries, so a
    // reference handed out earlier stays valid when other kinds are added.
    return results[kind];
}

// Counts from 0 to match the quarter list: May gives (5 - 1) / 3 = 1, the "2nd" entry, and
// December gives 11 / 3 = 3.
int frmSelectPeriod::QuarterOf(const QDate& date) { return (date.month() - 1) / 3; }

// Works from its arguments alone, without widgets or stored results. Fields a kind does not use
// stay empty, and arguments it does not need are ignored.
frmSelectPeriod::Results frmSelectPeriod::Compute(Kind kind, const QDate& date, const QDate& endDate,
                                                  int quarterIndex, const QString& collector) {
    Results r;
    const QString year = date.toString(QStringLiteral("yyyy"));
    const QDate first(date.year(), date.month(), 1);
    switch (kind) {
        case Kind::Date: r.SelectedDate = PeriodDate(date); break;
        case Kind::DateRange:
            r.StartDate = PeriodDate(date);
            r.EndDate = PeriodDate(endDate);
            break;
        case Kind::Quarter: {
            static const char* starts[] = {"01/01/", "04/01/", "07/01/", "10/01/"};
            static const char* ends[] = {"03/31/", "06/30/", "09/30/", "12/31/"};
            // A list with no selection reports -1; the clamp makes that the first quarter and
            // keeps the array index within 0 to 3.
            const int q = std::clamp(quarterIndex, 0, 3);
            // The result counts from 1. Index 1 with a date in 2024 gives quarter "2", from
            // "04/01/2024" to "06/30/2024". Fixed end days will do, as no quarter ends in
            // February.
            r.SelectedQuarter = QString::number(q + 1);
            r.StartDate = QLatin1String(starts[q]) + year;
            r.EndDate = QLatin1String(ends[q]) + year;
            break;
        }
        case Kind::Year:
            // The year alone, such as "2024", where the day and month kinds give a full date.
            r.SelectedDate = year;
            r.StartDate = QStringLiteral("01/01/") + year;
            r.EndDate = QStringLiteral("12/31/") + year;
            break;
        case Kind::Month:
        case Kind::MonthCollector:
            // The day is always written as 01, whatever day the picker holds: 17 May 2024 gives
            // "05/01/2024".
            r.SelectedDate = date.toString(QStringLiteral("MM")) + QStringLiteral("/01/") + year;
            if (kind == Kind::Month) {
                r.StartDate = PeriodDate(first);
                // One month on and one day back finds the last day for any month length: February
                // 2024 goes to 03/01/2024 and back to 02/29/2024.
                r.EndDate = PeriodDate(first.addMonths(1).addDays(-1));
            } else {
                r.SelectedCollector = collector.trimmed();
            }
            break;
    }
    return r;
}

frmSelectPeriod::frmSelectPeriod(Kind kind, const ReportInputs& inputs, QWidget* parent)
    : ReportDialog(inputs, parent), kind_(kind) {
    const KindInfo info = Info(kind);
    setObjectName(QLatin1String(info.name));
    setWindowTitle(QLatin1String(info.caption));
    setFont(QFont(QStringLiteral("Tahoma"), font().pointSize()));
    auto* main = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    main->addLayout(form);

    auto picker = [this](const char* name, const char* format) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QLatin1String(name));
        d->setDisplayFormat(QLatin1String(format));
        // Only formats with a day get the calendar; a year or month is changed in the box itself.
        d->setCalendarPopup(QLatin1String(format) == QLatin1String("MM/dd/yyyy"));
        return d;
    };
    if (kind == Kind::Quarter) {
        cboQuarter = new QComboBox(this);
        cboQuarter->setObjectName(QStringLiteral("cboQuarter"));
        cboQuarter->addItems({QStringLiteral("1st"), QStringLiteral("2nd"), QStringLiteral("3rd"), QStringLiteral("4th")});
        auto* row = new QHBoxLayout;
        row->addWidget(cboQuarter);
        dtpReportDate = picker("dtpReportDate", info.format);
        row->addWidget(dtpReportDate);
        form->addRow(QLatin1String(info.label), row);
    } else {
        // The start of a range uses the same member as the single date but another object name, so
        // a look-up by name has to know the kind.
        dtpReportDate = picker(kind == Kind::DateRange ? "dtpStartDate" : "dtpReportDate", info.format);
        form->addRow(QLatin1String(info.label), dtpReportDate);
    }
    if (kind == Kind::DateRange) {
        dtpEndDate = picker("dtpEndDate", info.format);
        form->addRow(QStringLiteral("End Date:"), dtpEndDate);
    }
    if (kind == Kind::MonthCollector) {
        txtCollectorID = new QLineEdit(this);
        txtCollectorID->setObjectName(QStringLiteral("txtCollectorID"));
        txtCollectorName = new QLineEdit(this);
        txtCollectorName->setObjectName(QStringLiteral("txtCollectorName"));
        auto* row = new QHBoxLayout;
        row->addWidget(txtCollectorID);
        row->addWidget(txtCollectorName);
        form->addRow(QStringLiteral("Collector:"), row);
    }

    AddViewAndCancel(main, cmdView, cmdCancel, QStringLiteral("&View Report"));

    // Load.
    const QDate server = inputs_.ServerDate.date();
    // A range opens on the collection day, the other kinds on the server's day.
    if (kind == Kind::DateRange) {
        dtpReportDate->setDate(inputs_.CollectionDate);
        dtpEndDate->setDate(inputs_.CollectionDate);
    } else {
        dtpReportDate->setDate(server);
    }
    if (cboQuarter) cboQuarter->setCurrentIndex(QuarterOf(server));
    if (txtCollectorID) {
        // Set before the wiring, so this change reaches no handler that WireCollectorBox connects.
        // The cashier's name is filled in last, with the ID box's signals held back until the
        // block ends.
        txtCollectorID->setText(inputs_.EmployeeCode);
        WireCollectorBox(txtCollectorID, txtCollectorName, true);
        QSignalBlocker block(txtCollectorID);
        txtCollectorName->setText(inputs_.CashierName);
    }
}

void frmSelectPeriod::View() {
    Result(kind_) = Compute(kind_, dtpReportDate->date(), dtpEndDate ? dtpEndDate->date() : QDate(),
                            cboQuarter ? cboQuarter->currentIndex() : 0,
                            txtCollectorID ? txtCollectorID->text() : QString());
}

void frmSelectPeriod::Cancel() {
    Results& r = Result(kind_);
    r.SelectedDate.clear();
    // A range or quarter never fills SelectedDate, so there the emptied StartDate is what shows a
    // Cancel. The month kinds keep their other fields, and for them only SelectedDate tells.
    switch (kind_) {
        case Kind::DateRange:
        case Kind::Quarter:
        case Kind::Year:
            r.SelectedQuarter.clear();
            r.StartDate.clear();
            r.EndDate.clear();
            break;
        default: break;
    }
}
