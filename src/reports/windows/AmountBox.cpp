/*
 * Makes and reads the input boxes shared by the report windows. Amounts stay text in their boxes:
 * CheckAmountBoxes reports the first unreadable one to the user, and AmountOfBox then turns a box
 * into money with the same reader and the same sign rule. AmountValue hands that money on as text.
 */
#include "reports/windows/AmountBox.h"

#include "platform/ui/DateBoxKeys.h"

#include "platform/runtime/AmountReader.h"
#include "platform/ui/MsgBox.h"

#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>

namespace reportwin {

namespace {
// Selects the whole text of the box each time it gets the focus.
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            auto* box = static_cast<QLineEdit*>(watched);
            // The selection waits for the next turn of the event loop, because a mouse click that
            // gives the focus also places the cursor afterwards and would undo it. Passing box as
            // the context drops the call if the box is destroyed first.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        // False lets the event go on, so the line edit still does its own focus handling.
        return false;
    }
};
}  // namespace

QLineEdit* MakeAmountBox(const QString& name, QWidget* parent, bool selectAllOnFocus) {
    auto* box = new QLineEdit(QStringLiteral("0.00"), parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    // The filter is a child of the box and is deleted with it.
    if (selectAllOnFocus) box->installEventFilter(new SelectOnFocus(box));
    return box;
}

bool CheckAmountBoxes(QWidget* window, std::initializer_list<QLineEdit*> boxes) {
    for (QLineEdit* box : boxes) {
        if (box->text().trimmed().isEmpty()) continue;
        const rt::AmountReading r = rt::ReadAmount(box->text(), rt::AmountSign::NotNegative);
        if (r.ok) continue;
        ui::MsgBox(r.message, ui::vbExclamation, window->windowTitle());
        box->setFocus();
        return false;
    }
    return true;
}

// A refused text and a real zero give the same result here, so run CheckAmountBoxes first where
// the difference matters.
rt::Currency AmountOfBox(const QLineEdit* box) {
    const rt::AmountReading r = rt::ReadAmount(box->text(), rt::AmountSign::NotNegative);
    return r.ok ? r.value : rt::Currency();
}

db::Variant AmountValue(rt::Currency amount) { return db::Variant(amount.Text()); }

QDateEdit* MakeDatePicker(const QString& name, const QString& displayFormat, const QDate& date, QWidget* parent) {
    auto* picker = new QDateEdit(date, parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(displayFormat);
    picker->setCalendarPopup(true);
    // One Tab stop: Tab leaves the box (it walked the day and the year first, so that amounts
    // typed after one Tab went into the date and the report ran with 0.00).
    ui::DateBoxKeys::install(picker);
    return picker;
}

QGroupBox* MakeReportDateFrame(QWidget* window, const QString& pickerName, const QDate& date, QDateEdit*& picker) {
    auto* frame = new QGroupBox(QStringLiteral("Report Date"), window);
    // The picker is handed back through the reference, but the frame owns it as its parent.
    picker = MakeDatePicker(pickerName, QStringLiteral("MM/dd/yyyy"), date, frame);
    (new QHBoxLayout(frame))->addWidget(picker);
    return frame;
}

QString DateText(const QDate& date) { return date.toString(QStringLiteral("MM/dd/yyyy")); }

}  // namespace reportwin
