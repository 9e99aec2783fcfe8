#pragma once

// A date box the keyboard goes through as one field. Left to itself a date box takes a Tab from
// one of its parts (month, day, year) to the next, so that three Tabs were needed to leave it
// and a cashier counting fields landed two fields further than meant. Installed on a box:
//   - Tab and Shift+Tab leave the box for the next or the previous field of the window's tab
//     order (through the window's focus guard, as any Tab); the parts are reached by Left and
//     Right, or by typing the separator ("/");
//   - with `stayInPart`, the digits that fill a part leave the caret at the end of that part:
//     the day's two digits typed stay in the day (the box used to jump to the year, where the
//     next keys changed the year); a further digit goes on to the next part, typed afresh
//     ("12" then "15" in the month is December 15th), and a digit typed into a full part with
//     no selection starts that part afresh.

#include <QObject>

class QDateTimeEdit;

namespace ui {

class DateBoxKeys : public QObject {
    Q_OBJECT
public:
    // Installs the keys on `box` (once; the object lives as long as the box).
    static DateBoxKeys* install(QDateTimeEdit* box, bool stayInPart = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DateBoxKeys(QDateTimeEdit* box, bool stayInPart);
    void leave(bool forward);

    QDateTimeEdit* box_;
    bool stayInPart_;
    bool typing_ = false;
    int filledPart_ = -1;  // the part the last digit filled (the caret kept at its end)
};

}  // namespace ui
