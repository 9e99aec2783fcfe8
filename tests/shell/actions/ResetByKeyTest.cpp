// Reset in the three receipt windows, pressed by its access key (and clicked) while a field is
// being edited: the entry is dropped after the one question, the focus is on Payment Code,
// and no field's check traps the cashier on the way.

#include "entry/manual/frmManualOREntry.h"
#include "entry/or/frmDataEntry.h"
#include "entry/pr/frmTemporaryReceipt.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/AccessKeys.h"
#include "support/DemoDatabase.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "../../entry/DemoReceiptSession.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kDropQuestion = QStringLiteral(
    "Do you want to ignore the data entry made on the screen? if YES, data entered will be cleared and will not be "
    "saved. if NO, you may continue with this option.");

class ResetByKey : public support::DemoDatabaseTest {
protected:
    void SetUp() override {
        support::DemoDatabaseTest::SetUp();
        session::Session& s = session::Current();
        SetDemoReceiptSession(s);
        SetDemoCashierShift(s);
        SetDemoHospital(s);
        s.CollectionDate = demo_.Day();
    }

    static void Show(QWidget& w, int width, int height) {
        w.resize(width, height);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    // The keys typed into the field, which keeps the focus (it is not left).
    static void TypeInto(QLineEdit* field, const QString& keys) {
        field->setEnabled(true);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, keys);
        ASSERT_EQ(QApplication::focusWidget(), field)
            << field->objectName().toStdString() << " lost the focus to "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }

    // Alt+R (or the click) with Yes to the one question: the entry is dropped (the payor reads
    // `freshPayor`, as on a new window) and the focus is on Payment Code.
    template <class W>
    static void ExpectDroppedByReset(W& w, const QString& freshPayor, const std::function<void()>& press) {
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbYes);
        press();
        support::LetAccessKeyClicksFinish();
        EXPECT_EQ(boxes.prompts(), QStringList{kDropQuestion});
        EXPECT_EQ(QApplication::focusWidget(), w.cboPaymentCode)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        EXPECT_EQ(w.txtChargeSlip->text(), "");
        EXPECT_EQ(w.txtPatientName->text(), freshPayor);
        EXPECT_TRUE(w.PaymentLines().line(0).IsBlank());
        // Nothing holds the focus back: the payor takes a click.
        boxes.clear();
        QTest::mouseClick(w.txtPatientName, Qt::LeftButton);
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    }
};

// The temporary receipt: payor ".", AS0000012 typed in the slip field and not left, Alt+R.
// It used to ask, then say "Please enter the charge slip to be paid." and keep the focus in the
// emptied slip field. Then the same with AS0000012 loaded (2,538.00) and 3000 typed in Cash
// Tendered, which used to say "Invalid entry for Cash Tendered." and trap the focus there.
TEST_F(ResetByKey, ThePrWindowDropsTheEntryFromTheSlipFieldAndFromCashTendered) {
    SetDemoPrSession(session::Current());
    frmTemporaryReceipt w;
    Show(w, 1100, 680);
    ModalDriver windows;
    const QString fresh = w.txtPatientName->text();

    TypeInto(w.txtPatientName, QStringLiteral("."));
    TypeInto(w.txtChargeSlip, QStringLiteral("AS0000012"));
    ExpectDroppedByReset(w, fresh, [&w] { QTest::keyClick(w.txtChargeSlip, Qt::Key_R, Qt::AltModifier); });

    TypeInto(w.txtPatientName, QStringLiteral("."));
    TypeInto(w.txtChargeSlip, QStringLiteral("AS0000012"));
    {
        // Loaded by Enter, then Enter on through the line to Cash Tendered.
        ui::ScriptedBoxes quiet;
        for (int i = 0; i < 15 && QApplication::focusWidget() != w.txtCashTendered; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
        }
        ASSERT_EQ(w.PaymentLines().line(0).Reference, "AS0000012") << quiet.prompts().join('|').toStdString();
        ASSERT_EQ(w.txtTotalAmount->text(), "2,538.00");
        ASSERT_EQ(QApplication::focusWidget(), w.txtCashTendered) << quiet.prompts().join('|').toStdString();
    }
    w.txtCashTendered->selectAll();
    QTest::keyClicks(w.txtCashTendered, QStringLiteral("3000"));
    ExpectDroppedByReset(w, fresh, [&w] { QTest::keyClick(w.txtCashTendered, Qt::Key_R, Qt::AltModifier); });
}

// The OR window: CASH TRANS, AS0000012 typed in the slip field and not left, Alt+R; then a
// payor typed and the Reset button clicked as the window system delivers it.
TEST_F(ResetByKey, TheOrWindowDropsTheEntryByAltRAndByAClick) {
    frmDataEntry w;
    Show(w, 1000, 620);
    ModalDriver windows;
    const QString fresh = w.txtPatientName->text();
    w.cboPaymentCode->setFocus();
    QTest::keyClick(w.cboPaymentCode, Qt::Key_Return);
    w.txtPatientName->setFocus();
    QTest::keyClicks(w.txtPatientName, QStringLiteral("DELA CRUZ"));
    TypeInto(w.txtChargeSlip, QStringLiteral("AS0000012"));
    ExpectDroppedByReset(w, fresh, [&w] { QTest::keyClick(w.txtChargeSlip, Qt::Key_R, Qt::AltModifier); });

    w.txtPatientName->setFocus();
    QTest::keyClicks(w.txtPatientName, QStringLiteral("DELA CRUZ"));
    TypeInto(w.txtChargeSlip, QStringLiteral("AS0000012"));
    ExpectDroppedByReset(w, fresh, [&w] {
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          w.cmdReset->mapTo(&w, w.cmdReset->rect().center()));
    });
}

// The manual receipt: payor typed, AS0000012 typed in the slip field and not left, Alt+R.
TEST_F(ResetByKey, TheManualWindowDropsTheEntryFromTheSlipField) {
    frmManualOREntry w;
    Show(w, 1100, 700);
    ModalDriver windows;
    const QString fresh = w.txtPatientName->text();
    TypeInto(w.txtPatientName, QStringLiteral("DELA CRUZ, JUAN S."));
    TypeInto(w.txtChargeSlip, QStringLiteral("AS0000012"));
    ExpectDroppedByReset(w, fresh, [&w] { QTest::keyClick(w.txtChargeSlip, Qt::Key_R, Qt::AltModifier); });
}

}  // namespace
