// A cashier's day played by keys sent through the X server (support/XKeys.h): the windows on the
// test process's own desktop, the window manager activating them, every box and dialog shown
// for real and answered by the keys; the receipts then read in the data folder.

#include "CashierDeskTest.h"
#include "support/Desktop.h"
#include "support/QStringPrinter.h"
#include "support/XKeys.h"

#include "corrections/frmORDisplay.h"
#include "entry/or/OrReceiptSaver.h"
#include "entry/or/frmDataEntry.h"
#include "platform/db/Recordset.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/ModalDialog.h"
#include "shell/dialogs/frmTransaction_UserValidation.h"

#include <QApplication>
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
            .keyUntil("Return", "the details answered", [] { return !Active("frmReceiptsInfo")(); })
            .until("the change window", Active("frmChange"))
            .keyUntil("Return", "the change window closed", [] { return !Active("frmChange")(); });
    }

    OrReceiptSaver saver_;
};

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
    KeyReceipt(keys);
    // Said once: whatever the window does when it is activated again, the message does not
    // come back (a box said again is answered and reported by Play).
    const QString last = QStringLiteral("No number is left in the series: OR99999999A was its last.");
    keys.until("the series' end said", Box(last))
        .key("Return")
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
