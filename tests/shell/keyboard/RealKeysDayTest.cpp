// A cashier's day played by keys sent through the X server (support/XKeys.h): the windows on the
// test process's own desktop, the window manager activating them, every box and dialog shown
// for real and answered by the keys; the receipts then read in the data folder.

#include "CashierDeskTest.h"
#include "support/Desktop.h"
#include "support/QStringPrinter.h"
#include "support/XKeys.h"

#include "common/frmChange.h"
#include "corrections/frmORDisplay.h"
#include "entry/pending/PendingSaves.h"
#include "entry/savers/OrReceiptSaver.h"
#include "entry/or/frmDataEntry.h"
#include "platform/db/Recordset.h"
#include "platform/report/PrintSettings.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/ModalDialog.h"
#include "shell/dialogs/frmTransaction_UserValidation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>

#include <memory>

namespace {

using support::XKeys;

class RealKeysDayTest : public CashierDeskTest {
protected:
    void SetUp() override {
        CashierDeskTest::SetUp();
        if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    }

    // The window whose title is `title` is the active one (a dialog without a title by its name).
    static std::function<bool()> Active(const QString& name) {
        return [name] {
            QWidget* w = QApplication::activeWindow();
            return w && (w->windowTitle() == name || w->objectName() == name);
        };
    }
    static std::function<bool()> At(const QString& field) {
        return [field] { return XKeys::FocusName() == field; };
    }
    // A message box saying `text` is the active window.
    static std::function<bool()> Box(const QString& text) {
        return [text] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeWindow());
            return box && box->text().contains(text);
        };
    }
    static bool NoModal() { return !QApplication::activeModalWidget(); }

    // One receipt keyed on the OR window from its payment code: CASH TRANS by hospital number
    // 000102 (the patient picked in the search list by Enter), LB/CBC on account 7 and Next, an
    // empty department ends the items, 1,000.00 tendered, Save; the receipt's details and the
    // change answered by Enter.
    static void KeyReceipt(XKeys& keys) {
        KeyReceiptToDetails(keys);
        keys.until("the change window", Active("frmChange"))
            .keyUntil("Return", "the change window closed", [] { return !Active("frmChange")(); });
    }
    // The same receipt up to its details answered: the save goes on from there.
    static void KeyReceiptToDetails(XKeys& keys) {
        keys.until("the payment code", At("cboPaymentCode")).key("Return")
            .until("the account number", At("txtAccountNum")).type("000102").key("Return")
            .keyUntil("Return", "the patient picked", At("txtTransCode"))
            .type("LB").key("Return")
            .until("the particulars", At("txtParticulars")).key("Return")
            .until("the item code", At("txtItemCode")).type("CBC").key("Return")
            .until("the account code", At("txtAccountCode")).type("7").key("Return")
            .until("the amount", At("txtGrossAmount")).key("Return")
            .until("the discount", At("txtTotalDiscount")).key("Return")
            .until("the discount option", At("optNone")).key("Return")
            .until("the class", At("cboClass")).key("Return")
            .until("Next", At("cmdNext")).key("Return")
            .until("the next line's department", At("txtTransCode")).key("Return")
            .until("the cash amount", At("txtCashAmount")).key("Return")
            .until("the cash tendered", At("txtCashTendered")).type("1000").key("Return")
            .until("Save", At("cmdSave")).key("Return")
            .until("the receipt's details", Active("frmReceiptsInfo"))
            .keyUntil("Return", "the details answered", [] { return !Active("frmReceiptsInfo")(); });
    }

    OrReceiptSaver saver_;
};

// No printer ready: the receipt keyed as above (850.50, 1,000.00 tendered) is saved, "No printer
// is ready…" answered by Enter, and with the change box up the cashier clicks Charge Slip and
// types AS0000001: the box gives way to the click, which lands in the slip box, and the slip
// goes there. The box said the saved receipt's change (1,000.00 - 850.50 = 149.50) over the
// fresh receipt (OR000002A, nothing of OR000001A on it); the pending record went with the
// answered box.
TEST_F(RealKeysDayTest, AClickPastTheChangeBoxLandsOnTheFreshReceiptAndItsKeysGoThere) {
    QFile blocker(scratch_.filePath(QStringLiteral("no-printer")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the printer's folder should be
    blocker.close();
    report::PrintSettings::RedirectToFolder(blocker.fileName());
    auto w = std::make_unique<frmDataEntry>();
    w->setReceiptSaver(&saver_);
    w->resize(1100, 700);
    ASSERT_TRUE(support::ShowActive(*w));

    QStringList atChange;
    XKeys keys;
    KeyReceiptToDetails(keys);
    keys.until("no printer said", Box(QStringLiteral("No printer is ready.")))
        .keyUntil("Return", "the box answered", [] { return !Box(QStringLiteral("No printer is ready."))(); })
        .until("the change window", [&] {
            if (!Active("frmChange")()) return false;
            auto* box = qobject_cast<frmChange*>(QApplication::activeWindow());
            atChange << box->Label1()->text() << box->lblChange()->text() << w->txtRefNum->text()
                     << w->txtPatientName->text() << w->txtTotalAmount->text() << w->txtCashTendered->text()
                     << QString::number(w->PaymentLines().lineCount());
            return true;
        })
        .click("txtChargeSlip")
        .until("the slip box", At("txtChargeSlip"))
        .type("AS0000001");
    ASSERT_EQ(keys.Play(), QString()) << "active " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    EXPECT_EQ(atChange, (QStringList{"CHANGE", "149.50", "OR000002A", "", "", "", "1"}));
    EXPECT_FALSE(frmChange::Instance().isVisible());
    EXPECT_EQ(QApplication::activeWindow(), w.get());
    EXPECT_EQ(w->txtChargeSlip->text(), "AS0000001");
    EXPECT_EQ(saver_.LastSaved(), "OR000001A");
    EXPECT_TRUE(saver_.LastPrintFailed());
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) + '|' + convert(varchar(20), ChangeAmount) "
                                    "from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              "850.5|149.5");
    EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
}

// By hand: CBC on account 7 is 850.50; 1,000.00 tendered. The receipt OR000001A is saved with
// 850.50 (no status: an issued receipt), then cancelled by keys (the supervisor 2001 typing the access code): its status "C".
// The series at its last number: the receipt takes OR99999999A, the window says once that no
// number is left and keeps its number box empty.
TEST_F(RealKeysDayTest, AReceiptSavedTheSeriesEndAndACancellationByKeysThroughTheServer) {
    session::Session& s = session::Current();
    auto w = std::make_unique<frmDataEntry>();
    w->setReceiptSaver(&saver_);
    w->resize(1100, 700);
    ASSERT_TRUE(support::ShowActive(*w));

    XKeys keys;
    KeyReceipt(keys);
    keys.until("the next receipt", At("cboPaymentCode"));
    ASSERT_EQ(keys.Play(), QString());
    EXPECT_EQ(saver_.LastSaved(), "OR000001A");
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) + '|' + coalesce(Status, '') "
                                    "from billing..tbCashORMaster where RefNum = 'OR000001A'")),
              "850.5|");

    // The series' last number.
    s.NextORNumber = 99999999;
    s.ORFrom = 0;
    s.ORTo = 99999999;
    w.reset();
    w = std::make_unique<frmDataEntry>();
    w->setReceiptSaver(&saver_);
    w->resize(1100, 700);
    ASSERT_TRUE(support::ShowActive(*w));
    EXPECT_EQ(w->txtRefNum->text(), "OR99999999A");
    KeyReceiptToDetails(keys);
    // Said once, as the window moves on to its next receipt, before the change of the one saved
    // is shown over it: whatever the window does when it is activated again, the message does
    // not come back (a box said again is answered and reported by Play).
    const QString last = QStringLiteral("No number is left in the series: OR99999999A was its last.");
    keys.until("the series' end said", Box(last))
        .key("Return")
        .until("the change window", Active("frmChange"))
        .keyUntil("Return", "the change window closed", [] { return !Active("frmChange")(); })
        .until("the box gone and the window active again", [&w] { return QApplication::activeWindow() == w.get(); })
        .quiet();
    EXPECT_EQ(keys.Play(), QString());
    EXPECT_EQ(saver_.LastSaved(), "OR99999999A");
    EXPECT_EQ(Scalar(QStringLiteral("select convert(varchar(20), Amount) from billing..tbCashORMaster "
                                    "where RefNum = 'OR99999999A'")),
              "850.5");
    w.reset();

    // The correction: the supervisor cancels OR000001A.
    s.CurrentUser->SetIdentity(QStringLiteral("2001"), QStringLiteral("Supervisor"), QStringLiteral("A"));
    corrections::CorrectionServices services;
    services.askAccessCode = [] {
        frmTransaction_UserValidation validation;
        ui::ExecModal(validation);
        return session::Current().SupervisorID.trimmed();
    };
    services.userRights = [] { return QStringLiteral("AS"); };
    auto cancellation = std::make_unique<frmORDisplay>(services);
    cancellation->txtORNumber->setText(QStringLiteral("OR"));
    ASSERT_TRUE(support::ShowActive(*cancellation));
    keys.until("the receipt number", At("txtORNumber")).type("000001A").key("Return")
        .until("the payor", At("txtReceivedFrom")).key("Return")
        .until("the report date", At("txtCutOffDate")).key("Return")
        .until("the lines", At("grdDetails")).key("Return")
        .until("the reason", At("txtReasonForORCancellation")).type("DUPLICATE PAYMENT").key("Return")
        .until("Cancel OR", At("cmdCancel")).key("Return")
        .until("the question", Box(QStringLiteral("This will CANCEL the receipt.")))
        .key("alt+y")
        .until("the access code dialog", Active("frmTransaction_UserValidation"))
        .type("2001").key("Return").type("2468").key("Return")
        .until("the cancellation said", Box(QStringLiteral("OR has been CANCELLED.")))
        .keyUntil("Return", "the window closed", [&cancellation] { return !cancellation->isVisible() && NoModal(); });
    ASSERT_EQ(keys.Play(), QString());
    EXPECT_EQ(Scalar(QStringLiteral("select Status from billing..tbCashORMaster where RefNum = 'OR000001A'")), "C");
    EXPECT_EQ(Scalar(QStringLiteral("select coalesce(Status, '') from billing..tbCashORMaster where RefNum = 'OR99999999A'")),
              "");
}

}  // namespace
