#pragma once

// The end of a receipt series as the receipt windows tell it. A window fills its empty number
// box with the series' next free number whenever it is activated (and after a reset, a save,
// a series chosen). Once the series has no number left the first look-up says so, and the box
// stays empty; later refills neither look up nor say anything while the series stands where it
// ended: on a desktop the message box's closing activates the window again, and a refill that
// said it again would never let the cashier go on to Update Cashier Settings. A series set
// anew there (its counter or suffix changed) is looked up again at the next refill, and the box
// takes its number. A save tried meanwhile, with the box empty, is refused with the message.

#include <QString>

#include <functional>

class QLineEdit;

namespace entry::screen {

class SeriesEnd {
public:
    // The next free number of the series whose current number, as its counters stand, is
    // `place` (for example "OR99999999A"): `lookUp` gives it, or raises SeriesExhausted, whose
    // message is shown (exclamation icon) and "" returned. Once the end was told at `place`,
    // "" is returned without a look-up and without a word.
    QString NextNumber(const QString& place, const std::function<QString()>& lookUp);

    // The save of a receipt tried at the series' end with its number box empty: the box takes
    // the next number (TakeNextNumber) when the series was set anew since; otherwise the save
    // is refused. True: refused. False: no series end stands, or the box is filled.
    bool RefusesSave(QLineEdit* numberBox, const std::function<QString()>& refill);
    // The number box given the next free number (`refill`, the window's look-up through
    // NextNumber) for a save. False: the series is at its end and the save is refused with
    // its message, said once (a refill that found the end has said it already).
    bool TakeNextNumber(QLineEdit* numberBox, const std::function<QString()>& refill);

    bool Reached() const { return !place_.isEmpty(); }
    const QString& Message() const { return message_; }

private:
    QString place_;    // where the series ended ("" while it has numbers)
    QString message_;  // what was said there
    int told_ = 0;     // how many times an end was said
};

}  // namespace entry::screen
