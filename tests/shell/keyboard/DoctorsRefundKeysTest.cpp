// The doctors' refund window by keys sent through the X server: a doctor's code typed whole goes
// on by Enter or Tab, the date boxes are one Tab stop each, Shift+Tab from Tag reaches the list,
// and the voucher buttons that had no access key have one.

#include "CashierDeskTest.h"

#include "support/Desktop.h"
#include "support/XKeys.h"

#include "doctors/RefundVouchers.h"
#include "doctors/frmDoctorsRefund.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <memory>

namespace {

class DoctorsRefundKeys : public CashierDeskTest {
protected:
    // The window open and active; closed and gone at the end of the test.
    frmDoctorsRefund* Open() {
        window_ = new frmDoctorsRefund;
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        EXPECT_TRUE(support::ShowActive(*window_));
        return window_;
    }
    void TearDown() override {
        delete window_.data();
        CashierDeskTest::TearDown();
    }
    static std::function<bool()> FocusIs(QWidget* w) {
        return [w] { return QApplication::focusWidget() == w; };
    }

    QPointer<frmDoctorsRefund> window_;
};

// D002 typed in the doctor box of the pending tab, Enter; D003 in the processed tab's, Tab:
// each shows the doctor's name, and the focus goes on (the caret stayed in the box, and a
// second Enter or Tab was needed; the box takes the focus back only after a pick from the
// search list).
TEST_F(DoctorsRefundKeys, ADoctorsCodeTypedWholeGoesOnByEnterOrTab) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    frmDoctorsRefund* w = Open();
    w->txtDoctorID->setFocus();
    support::XKeys keys;
    keys.until("the doctor box", FocusIs(w->txtDoctorID))
        .type(QStringLiteral("d002"))
        .key(QStringLiteral("Return"))
        .until("the doctor's name", [w] { return !w->lblDoctorName->text().isEmpty(); });
    ASSERT_EQ(keys.Play(), QString());
    support::Settle();
    EXPECT_EQ(w->txtDoctorID->text(), QStringLiteral("D002"));
    EXPECT_EQ(w->lblDoctorName->text(), QStringLiteral("DR. O'BRIEN, PATRICK"));
    EXPECT_NE(QApplication::focusWidget(), w->txtDoctorID) << support::XKeys::FocusName().toStdString();

    w->SSTabRefunds->setCurrentIndex(1);
    w->TxtDoctorID2->setFocus();
    keys.until("the processed tab's doctor box", FocusIs(w->TxtDoctorID2))
        .type(QStringLiteral("D003"))
        .key(QStringLiteral("Tab"))
        .until("the doctor's name", [w] { return !w->lblDoctorName2->text().isEmpty(); });
    ASSERT_EQ(keys.Play(), QString());
    support::Settle();
    EXPECT_EQ(w->lblDoctorName2->text(), QStringLiteral("DR. LIM, GRACE"));
    // The vouchers of the doctor are listed, and the list has the focus.
    EXPECT_EQ(QApplication::focusWidget(), w->flexProcessedTrans) << support::XKeys::FocusName().toStdString();
}

// From the doctor box: Tab to its search button, Tab to Start, one Tab to End, one Tab to
// Refresh, one Tab to the list (each date box took three Tabs, one a part); Shift+Tab walks the
// same way back. On the processed tab likewise.
TEST_F(DoctorsRefundKeys, EachDateBoxIsOneTabStop) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    frmDoctorsRefund* w = Open();
    w->txtDoctorID->setFocus();
    support::XKeys keys;
    keys.until("the doctor box", FocusIs(w->txtDoctorID))
        .key(QStringLiteral("Tab")).until("the doctor search", FocusIs(w->cmdDoctor))
        .key(QStringLiteral("Tab")).until("Start", FocusIs(w->DTPickerStart))
        .key(QStringLiteral("Tab")).until("End", FocusIs(w->DTPickerEnd))
        .key(QStringLiteral("Tab")).until("Refresh", FocusIs(w->cmdRetrieve))
        .key(QStringLiteral("Tab")).until("the list", FocusIs(w->flexDocRefundTrans))
        .key(QStringLiteral("shift+Tab")).until("Refresh again", FocusIs(w->cmdRetrieve))
        .key(QStringLiteral("shift+Tab")).until("End again", FocusIs(w->DTPickerEnd))
        .key(QStringLiteral("shift+Tab")).until("Start again", FocusIs(w->DTPickerStart));
    ASSERT_EQ(keys.Play(), QString());

    w->SSTabRefunds->setCurrentIndex(1);
    w->cmdDoctor2->setFocus();
    keys.until("the processed tab's doctor search", FocusIs(w->cmdDoctor2))
        .key(QStringLiteral("Tab")).until("Start Date", FocusIs(w->DTPickerStart2))
        .key(QStringLiteral("Tab")).until("End Date", FocusIs(w->DTPickerEnd2))
        .key(QStringLiteral("Tab")).until("Refresh", FocusIs(w->cmdRefresh2))
        .key(QStringLiteral("shift+Tab")).until("End Date again", FocusIs(w->DTPickerEnd2));
    ASSERT_EQ(keys.Play(), QString());
}

// Shift+Tab from Tag goes back to the list of pending fees.
TEST_F(DoctorsRefundKeys, ShiftTabFromTagReachesTheList) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    frmDoctorsRefund* w = Open();
    ASSERT_TRUE(w->cmdTag->isEnabled()) << "the demo's pending fees of the week";
    w->cmdTag->setFocus();
    support::XKeys keys;
    keys.until("Tag", FocusIs(w->cmdTag))
        .key(QStringLiteral("shift+Tab"))
        .until("the list", FocusIs(w->flexDocRefundTrans));
    EXPECT_EQ(keys.Play(), QString()) << support::XKeys::FocusName().toStdString();
}

// "&Bank Copy", "Chan&ge Date" and "Re&lease" open their dialogs by Alt and their letter (they
// had no access key); each dialog is left by Esc.
TEST_F(DoctorsRefundKeys, TheVoucherButtonsHaveAccessKeys) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    frmDoctorsRefund* w = Open();
    // The first pending fee of the week numbered on a voucher, as the window's Save numbers it.
    ASSERT_FALSE(w->PendingEmpty());
    ASSERT_EQ(doctors::SaveVoucherNumbers(session::Current().Db,
                                          {{w->PendingText(1, 1), w->PendingText(1, 2), w->PendingText(1, 9)}},
                                          demo_.Day().toString(QStringLiteral("MM/dd/yyyy")))
                  .size(),
              1);
    w->SSTabRefunds->setCurrentIndex(1);  // lists the week's vouchers
    w->TxtDoctorID2->setFocus();
    ASSERT_TRUE(w->cmdChangeDate->isEnabled());
    QStringList opened;
    const auto dialogUp = [&opened] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && (opened.isEmpty() || opened.back() != modal->windowTitle())) opened << modal->windowTitle();
        return modal != nullptr;
    };
    const auto dialogGone = [] { return QApplication::activeModalWidget() == nullptr; };
    support::XKeys keys;
    keys.until("the processed tab", FocusIs(w->TxtDoctorID2));
    for (const char* key : {"alt+b", "alt+g", "alt+l"})
        keys.key(QLatin1String(key))
            .until(QLatin1String(key) + QStringLiteral(" opens its dialog"), dialogUp)
            .key(QStringLiteral("Escape"))
            .until("the dialog closed", dialogGone);
    EXPECT_EQ(keys.Play(), QString()) << opened.join(u'|').toStdString();
    EXPECT_EQ(opened.size(), 3) << opened.join(u'|').toStdString();
}

// A doctor found by his last name (picked from the doctors' list when it shows) goes on as a code
// typed whole does: LIM, Enter, and the focus leaves the doctor box with DR. LIM's code in it (it
// came back to the box, and a second Enter was needed).
TEST_F(DoctorsRefundKeys, ADoctorPickedByNameGoesOnAsATypedCodeDoes) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    frmDoctorsRefund* w = Open();
    w->txtDoctorID->setFocus();
    support::XKeys keys;
    keys.until("the doctor box", FocusIs(w->txtDoctorID))
        .type(QStringLiteral("lim"))
        .keyUntil(QStringLiteral("Return"), "the doctor's name", [w] { return !w->lblDoctorName->text().isEmpty(); })
        .until("the focus gone on", [w] {
            QWidget* f = QApplication::focusWidget();
            return QApplication::activeWindow() == w && f && f != w->txtDoctorID && f != w->cmdDoctor;
        });
    EXPECT_EQ(keys.Play(), QString()) << support::XKeys::FocusName().toStdString();
    support::Settle();
    EXPECT_EQ(w->txtDoctorID->text(), QStringLiteral("D003"));
    EXPECT_EQ(w->lblDoctorName->text(), QStringLiteral("DR. LIM, GRACE"));
    EXPECT_NE(QApplication::focusWidget(), w->txtDoctorID) << support::XKeys::FocusName().toStdString();
}

// Esc hides the details panel when it is up, and otherwise closes the window; Ctrl+F4 closes it
// too (only the Quit buttons closed it, and the panel stayed over the list through Bank Copy).
TEST_F(DoctorsRefundKeys, EscHidesTheDetailsThenClosesAndCtrlF4Closes) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    frmDoctorsRefund* w = Open();
    w->SSTabRefunds->setCurrentIndex(1);
    w->ShowRefundDetails();
    ASSERT_TRUE(w->PictureDetails->isVisible());
    support::XKeys keys;
    keys.until("the details' OK", FocusIs(w->cmdFrmDetailOk))
        .key("Escape")
        .until("the details hidden", [w] { return !w->PictureDetails->isVisible() && w->isVisible(); })
        .key("Escape")
        .until("the window closed", [w] { return !w->isVisible(); });
    EXPECT_EQ(keys.Play(), QString()) << support::XKeys::FocusName().toStdString();
    delete window_.data();

    w = Open();
    keys.until("the window active", [w] { return QApplication::activeWindow() == w; })
        .key("ctrl+F4")
        .until("the window closed by Ctrl+F4", [w] { return !w->isVisible(); });
    EXPECT_EQ(keys.Play(), QString()) << support::XKeys::FocusName().toStdString();
}

}  // namespace
