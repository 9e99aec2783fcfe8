#pragma once

// The change box: the change due to the payor in very large red digits. The OR window sets
// curChange when the cash tendered is accepted and shows the box after each saved receipt,
// over the fresh receipt and without holding its keys (ShowOver); before a save at hospitals
// with separate VAT series it overwrites the two captions to make the box a printer prompt,
// shown modally. Every showing loads the box afresh: "CHANGE" and the amount.

#include "platform/runtime/Currency.h"

#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;
class QPushButton;

class frmChange : public QDialog {
    Q_OBJECT
public:
    explicit frmChange(QWidget* parent = nullptr);

    // The one box of the run, created on first use.
    static frmChange& Instance();

    // The change due (a currency amount); kept from one showing to the next.
    rt::Currency curChange() const { return curChange_; }
    void setCurChange(rt::Currency value) { curChange_ = value; }

    // The two captions; reaching either loads the box (its captions from the design and the
    // amount), so the opener may overwrite them before showing it.
    QLabel* Label1();
    QLabel* lblChange();

    // Loads the box if it is not loaded, shows it modally and unloads it when OK closes it.
    void Show();

    // Loads the box and shows it over `owner` (a window of the program) without a modal loop,
    // returning at once. OK or Enter closes it and gives the keyboard back to `owner`; a click
    // on another window of the program, or that window taking the keyboard, closes it too, and
    // the click goes on where it was aimed. Closed, the box is unloaded.
    void ShowOver(QWidget* owner);

    // "#########0.00": no grouping, at least one digit before the point, two decimals.
    static QString FormatChange(rt::Currency value);

    QPushButton* cmdOK = nullptr;
    QFrame* Picture1 = nullptr;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    // Closes a box shown by ShowOver that another window took over: the keyboard stays there.
    void leave();

    rt::Currency curChange_;
    bool loaded_ = false;
    // Shown by ShowOver, over this window; and closing because another window took over.
    bool overOwner_ = false;
    QPointer<QWidget> owner_;
    bool leaving_ = false;
    QLabel* label1_ = nullptr;
    QLabel* lblChange_ = nullptr;
};
