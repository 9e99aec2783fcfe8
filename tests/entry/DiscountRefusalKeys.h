#pragma once

// A class chosen or a percent taken on a receipt with a temporary receipt applied, alike in the
// OR and manual windows' tests: a typed line of 850.50 (S1001, LB/CBC) with PR0000102 (250.50)
// applied, each way refused where it is taken and the receipt left as it was.

#include "platform/ui/MsgBox.h"
#include "support/XKeys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace entrytest {

struct DiscountWay {
    const char* way;
    const char* keys;  // Percent: how 80 typed is left; the class: a key in its box, "list" by its list
};

struct DiscountSetUp {
    bool classPicked;     // false: the class ED chosen and Percent typed 80; true: the class again
    const char* box;      // where the keyboard is kept
    const char* percent;  // the percent the box and the line keep
    std::vector<DiscountWay> ways;
};

// The class ED chosen, Percent typed 80 and left by Tab, Enter, Next's access key or a click on
// Cash Amount: the percent box keeps the cashier, empty again.
inline DiscountSetUp PercentLeftSetUp() {
    return {false,
            "txtPercent",
            "",
            {{"Percent left by Tab", "Tab"},
             {"Percent left by Enter", "Return"},
             {"Percent left by Next's access key", "alt+n"},
             {"Percent left by a click on Cash Amount", "click"}}};
}

// 850.50 x 80 % = 680.40 off leaves 170.10, below the 250.50 applied.
inline const QString kDiscountRefusedBelowApplied = QStringLiteral(
    "The temporary receipts applied would come to 250.50, more than the Total Amount Of Charges of 170.10. The "
    "discount was not taken.");

// The way played by `played` was refused, in the Total Discount's words, and the receipt is as
// it was: the class ED, the percent of `u`, Total Discount 0.00, the charges 850.50 and the cash
// 600.00 (850.50 - 250.50).
template <class W>
void ExpectDiscountRefusedAsFound(W& w, const ui::ScriptedBoxes& boxes, const DiscountSetUp& u,
                                  const QString& played) {
    EXPECT_EQ(played.toStdString(), "") << "the focus is in " << support::XKeys::FocusName().toStdString();
    EXPECT_EQ(boxes.prompts().join('|').toStdString(), kDiscountRefusedBelowApplied.toStdString());
    EXPECT_EQ(support::XKeys::FocusName().toStdString(), u.box);
    EXPECT_EQ(w.cboClass->currentText().left(2).toStdString(), "ED");
    EXPECT_EQ(w.txtPercent->text().toStdString(), u.percent);
    EXPECT_EQ(w.txtTotalDiscount->text().toStdString(), "0.00");
    EXPECT_EQ(w.txtTotalAmount->text().toStdString(), "850.50");
    EXPECT_EQ(w.txtCashAmount->text().toStdString(), "600.00");
    ASSERT_GE(w.PaymentLines().lineCount(), 1);
    EXPECT_EQ(w.PaymentLines().line(0).DiscAmount.ShownText().toStdString(), "0.00");
    EXPECT_EQ(w.PaymentLines().line(0).Percent.toStdString(), u.percent);
    EXPECT_EQ(w.PaymentLines().line(0).DiscCode.toStdString(), "ED");
}

// Each way of `u` played on the receipt keyed for it: 80 typed first where Percent is left,
// then the way's keys as `wayKeys` adds them to the step, and the refusal waited for and judged.
template <class W>
void PlayRefusedDiscountWays(W& w, ui::ScriptedBoxes& boxes, const DiscountSetUp& u,
                             const std::function<void(support::XKeys&, const QString&)>& wayKeys) {
    for (const DiscountWay& c : u.ways) {
        SCOPED_TRACE(c.way);
        boxes.clear();
        support::XKeys step;
        if (!u.classPicked) step.type("80");
        const QString keys = QLatin1String(c.keys);
        if (keys == QLatin1String("click")) step.click("txtCashAmount");
        else wayKeys(step, keys);
        step.until("the refusal", [&boxes] { return !boxes.prompts().isEmpty(); }).quiet();
        ExpectDiscountRefusedAsFound(w, boxes, u, step.Play());
    }
}

}  // namespace entrytest
