/*
 * Hands out receipt numbers until a series runs out, then remembers the place where it ended. A
 * later look-up at that same place returns empty without asking again; another place is looked up
 * afresh, and success clears the end. Saves go through the same state.
 */
#include "entry/common/screen/SeriesEnd.h"

#include "entry/common/save/ReceiptSeries.h"
#include "platform/ui/MsgBox.h"

#include <QLineEdit>

namespace entry::screen {

QString SeriesEnd::NextNumber(const QString& place, const std::function<QString()>& lookUp) {
    if (Reached() && place == place_) return QString();
    try {
        const QString number = lookUp();
        place_.clear();
        message_.clear();
        return number;
    } catch (const SeriesExhausted& e) {
        place_ = place;
        message_ = e.Message();
        ++told_;
        ui::MsgBox(message_, ui::vbExclamation);
        return QString();
    }
}

bool SeriesEnd::RefusesSave(QLineEdit* numberBox, const std::function<QString()>& refill) {
    if (!Reached() || !numberBox->text().trimmed().isEmpty()) return false;
    return !TakeNextNumber(numberBox, refill);
}

bool SeriesEnd::TakeNextNumber(QLineEdit* numberBox, const std::function<QString()>& refill) {
    // If told_ is 1 and stays 1 across the refill, the message is still owed here; at 2,
    // NextNumber has just shown it.
    const int told = told_;
    const QString number = refill();
    numberBox->setText(number);
    if (!number.isEmpty() || !Reached()) return true;
    if (told_ == told) ui::MsgBox(message_, ui::vbExclamation);
    return false;
}

}  // namespace entry::screen
