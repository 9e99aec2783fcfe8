#pragma once

// The cashier's keys on the OR window, for the tests that key a receipt as it is keyed at the
// desk: the Enter walk field by field, text typed over a field, a payment code chosen by its
// letters, and the debit card's dialog answered.

#include "entry/dialogs/frmDebitCardInfo.h"
#include "common/XPButton.h"
#include "entry/dialogs/frmReceiptsInfo.h"
#include "entry/or/frmDataEntry.h"
#include "support/AccessKeys.h"
#include "support/Desktop.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

class OrWindowKeys {
protected:
    static QString FocusName() {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("(none)");
    }

    // The field that has the focus must be `field`: `text` typed over it, then Enter. A pick
    // list or dialog the field opened is closed by then, and leaves the window to be activated
    // again.
    static void Key(frmDataEntry& w, const char* field, const QString& text = {}) {
        ASSERT_EQ(FocusName(), QLatin1String(field)) << "before typing '" << text.toStdString() << "'";
        QWidget* f = QApplication::focusWidget();
        if (auto* box = qobject_cast<QLineEdit*>(f)) box->selectAll();
        if (!text.isEmpty()) QTest::keyClicks(f, text);
        QTest::keyClick(f, Qt::Key_Return);
        QApplication::processEvents();
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != &w) EXPECT_TRUE(support::BackTo(w));
    }

    // From the payment code: CASH TRANS, Enter; the hospital number typed, Enter, the patient
    // taken from the list and the receipt's details accepted: hospital-number cash mode.
    static void KeyPatientByHospitalNumber(frmDataEntry& w, ModalDriver& windows, const QString& hospitalNumber) {
        windows.On(QStringLiteral("frmSearch"), [](QWidget* d) {
            QTest::keyClick(d->findChild<QLineEdit*>("txtSearchStr"), Qt::Key_Return);
        });
        windows.On(QStringLiteral("frmReceiptsInfo"), [](QWidget* d) {
            QTest::mouseClick(static_cast<frmReceiptsInfo*>(d)->cmdAccept, Qt::LeftButton);
        });
        Key(w, "cboPaymentCode");
        EXPECT_EQ(w.cboPaymentCode->currentText(), "CASH TRANS");
        Key(w, "txtAccountNum", hospitalNumber);
        EXPECT_TRUE(w.HospitalNumberCashMode);
    }

    // From the payment code: INPATIENT-BILL chosen by its letters, Enter; the admission typed,
    // Enter from the patient's name to the slip box; the charge slip typed, Enter.
    static void KeyInpatientSlip(frmDataEntry& w, const QString& admission, const QString& slip) {
        QTest::keyClicks(w.cboPaymentCode, QStringLiteral("INPATIENT"));
        ASSERT_EQ(w.cboPaymentCode->currentText(), "INPATIENT-BILL");
        Key(w, "cboPaymentCode");
        Key(w, "txtIDNum", admission);
        Key(w, "txtPatientName");
        Key(w, "txtChargeSlip", slip);
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // Types over a field's text and presses Enter.
    static void Type(QLineEdit* field, const QString& text) {
        field->setFocus();
        Settle();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        Settle();
    }
    // The payment code chosen by its first letters typed, Enter.
    static void Choose(frmDataEntry& w, const QString& letters) {
        w.cboPaymentCode->setFocus();
        Settle();
        QTest::keyClicks(w.cboPaymentCode, letters);
        QTest::keyClick(w.cboPaymentCode, Qt::Key_Return);
        Settle();
    }
    // The card typed in the debit card's dialog and accepted with Alt+A; with `shown`, what the
    // dialog showed, as "holder|balance|amount".
    static void AcceptCard(ModalDriver& windows, const QString& number, QString* shown = nullptr) {
        windows.On(QStringLiteral("frmDebitCardInfo"), [number, shown](QWidget* d) {
            auto* card = static_cast<frmDebitCardInfo*>(d);
            card->txtCardNum->setFocus();
            QTest::keyClicks(card->txtCardNum, number);
            if (shown)
                *shown = card->txtCardHolder->text() + QLatin1Char('|') + card->txtBalance->text() + QLatin1Char('|') +
                         card->txtAmount->text();
            QTest::keyClick(card, Qt::Key_A, Qt::AltModifier);
            support::LetAccessKeyClicksFinish();
        });
    }
};
