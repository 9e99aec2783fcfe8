#pragma once

// The change box: the change due to the payor in very large red digits. The OR window sets
// curChange when the cash tendered is accepted and shows the box after each saved receipt;
// before a save at hospitals with separate VAT series it overwrites the two captions to make
// the box a printer prompt. Every showing loads the box afresh: "CHANGE" and the amount.

#include "platform/runtime/Currency.h"

#include <QDialog>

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

    // "#########0.00": no grouping, at least one digit before the point, two decimals.
    static QString FormatChange(rt::Currency value);

    QPushButton* cmdOK = nullptr;
    QFrame* Picture1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load();

    rt::Currency curChange_;
    bool loaded_ = false;
    QLabel* label1_ = nullptr;
    QLabel* lblChange_ = nullptr;
};
