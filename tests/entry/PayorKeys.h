#pragma once

// The payor block keyed in as the cashier does it, alike in the three receipt windows: the
// payment code chosen in its list by the arrow keys, Enter, the ID number typed, Enter. Each
// window's test gives the figures its window shows.

#include "platform/ui/MsgBox.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace entrytest {

struct PayorKeys {
    const char* what;
    const char* paymentCode;  // the list's entry
    const char* id;           // typed into the ID number
    // What the window shows afterwards.
    const char* payor;
    const char* accountNum;
    const char* accountName;
    const char* creditLimit;  // nullptr: not looked at
    const char* transCode;    // nullptr: not looked at
    const char* message;    // "" none
    const char* focus;      // the field the entry went on to
};

// The case keyed into the open window `w`; any dialog the look-up opens is cancelled, message
// boxes are answered OK.
template <class W>
void KeyPayor(W& w, const PayorKeys& c) {
    SCOPED_TRACE(c.what);
    ui::ScriptedBoxes boxes;
    ModalDriver dialogs;
    w.cboPaymentCode->setFocus();
    const int index = w.cboPaymentCode->findText(QLatin1String(c.paymentCode));
    ASSERT_GE(index, 0) << c.paymentCode;
    QTest::keyClick(w.cboPaymentCode, Qt::Key_Home);
    for (int i = 0; i < index; ++i) QTest::keyClick(w.cboPaymentCode, Qt::Key_Down);
    ASSERT_EQ(w.cboPaymentCode->currentText(), QLatin1String(c.paymentCode));
    QTest::keyClick(w.cboPaymentCode, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w.txtIDNum);
    QTest::keyClicks(w.txtIDNum, QLatin1String(c.id));
    QTest::keyClick(w.txtIDNum, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w.txtPatientName->text(), QLatin1String(c.payor));
    EXPECT_EQ(w.txtAccountNum->text(), QLatin1String(c.accountNum));
    EXPECT_EQ(w.txtAccountName->text(), QLatin1String(c.accountName));
    if (c.creditLimit) EXPECT_EQ(w.txtCreditLimit->text(), QLatin1String(c.creditLimit));
    if (c.transCode) EXPECT_EQ(w.txtTransCode->text(), QLatin1String(c.transCode));
    const QStringList expected = *c.message ? QStringList{QLatin1String(c.message)} : QStringList{};
    EXPECT_EQ(boxes.prompts(), expected);
    if (!expected.isEmpty()) EXPECT_EQ(boxes.shown()[0].title, "Message Alert!");
    QWidget* f = QApplication::focusWidget();
    EXPECT_EQ(f ? f->objectName() : QString(), QLatin1String(c.focus));
    EXPECT_TRUE(dialogs.Seen().isEmpty()) << dialogs.Seen().join(',').toStdString();
}

// The look-ups each window makes alike, each in a window of its own from `open`: an in-patient's
// own account (24004: 000109, no credit limit), an out-patient charged to company C003, a
// company's code (C001, class Q: "PB"). `focus` is where the window's Enter goes after the ID
// number. A window that keeps the personal-payment rule refuses C003's account on a bill
// payment (back to the payment code); one without it takes that account.
template <class W, class Open>
void KeyThePayorLookUps(const Open& open, const char* focus, bool personalPaymentRule) {
    const char* refusal =
        "Please verify your entry for Patient's Account\r\nThis type of Transaction is for PERSONAL payment only.";
    const PayorKeys cases[] = {
        {"in-patient, own account", "INPATIENT-BILL", "24004", "AQUINO, BENIGNO", "000109", "", "OPEN", nullptr, "",
         focus},
        {"out-patient charged to a company", "OPD-BILL", "000105B", "GARCIA, PEDRO", personalPaymentRule ? "" : "C003",
         "SAN ROQUE ELECTRIC COOPERATIVE", "OPEN", nullptr, personalPaymentRule ? refusal : "",
         personalPaymentRule ? "cboPaymentCode" : focus},
        {"company", "COMPANY PAYMENT", "C001", "MEDILINK HEALTH PLAN INC.", "", "", nullptr, "PB", "", focus},
    };
    for (const PayorKeys& c : cases) {
        std::unique_ptr<W> w = open();
        KeyPayor(*w, c);
    }
}

}  // namespace entrytest
