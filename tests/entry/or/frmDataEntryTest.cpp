#include "common/XPButton.h"
#include "common/frmChange.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/or/IReceiptSaver.h"
#include "entry/or/frmDataEntry.h"
#include "platform/db/StatementLog.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "../PayorKeys.h"
#include "../ReceiptWindowTest.h"
#include "support/AccessKeys.h"
#include "support/Desktop.h"
#include "support/ModalDriver.h"
#include "support/XKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTest>

using rt::Currency;

namespace {

// A save that records what it was given and answers as told.
class FakeSaver : public IReceiptSaver {
public:
    entry::SaveEnd answer = entry::SaveEnd::Saved;
    int calls = 0;
    Currency changeSeen;
    QString refNumSeen;
    entry::SaveEnd SaveReceipt(OrSaveRequest& request) override {
        ++calls;
        changeSeen = frmChange::Instance().curChange();
        refNumSeen = request.input.receiptNumber;
        return answer;
    }
};

class OrWindowTest : public entrytest::OrWindowTest {
protected:
    void SetUp() override {
        entrytest::OrWindowTest::SetUp();
        session::Current().site.SiteCode = QStringLiteral("DEMO");
        session::Current().site.isSepORVAT = false;
        session::Current().site.isQuenbarOR = false;
        session::Current().site.IsAllowDebitCard = false;
        session::Current().site.IsAllowMDEntryValidate = false;
        session::Current().site.isAllowPORefNum = false;
        session::Current().site.isAllowLumpsumSeparate = false;
        session::Current().NextORNumber = 1;
        session::Current().ORSuffix = QStringLiteral("A");
        session::Current().NextVatORNumber = 1;
        session::Current().VatORSuffix = QStringLiteral("V");
        session::Current().NextQuenbarORNumber = 1;
        session::Current().QuenbarORSuffix = QStringLiteral("J");
        session::Current().CashierName = QStringLiteral("Maria S. Dela Cruz");
        session::Current().PrincipalOR = QStringLiteral("PO0000001");
        session::Current().CollectionDate = QDate(2026, 12, 12);
        session::Current().RemitDate = QDate(2026, 12, 13);
        session::Current().ShiftName = QStringLiteral("MORNING");
        session::Current().BatchNo = QStringLiteral("1");
        session::Current().ServerDate = QStringLiteral("12/12/2026 08:00:00");
        frmChange::Instance().setCurChange(Currency());
    }

    // A walk-in cash line of 150.00 paid in cash, ready to save.
    static void TypeCashLine(frmDataEntry& w) {
        QApplication::setActiveWindow(&w);
        w.cboPaymentCode->setFocus();
        QTest::keyClick(w.cboPaymentCode, Qt::Key_Return);
        w.txtChargeSlip->setText(QStringLiteral("MC"));
        w.txtTransCode->setText(QStringLiteral("MC"));
        w.txtParticulars->setText(QStringLiteral("MEDICAL CERTIFICATE"));
        w.txtGrossAmount->setText(QStringLiteral("150"));
        w.txtCashAmount->setText(QStringLiteral("150.00"));
        w.txtCashTendered->setText(QStringLiteral("150.00"));
        w.ShowFigures();
    }
};

}  // namespace

TEST_F(OrWindowTest, OpensWithItsListsHeaderAndTheNextFreeNumber) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(w->windowTitle(), "OR Data Entry");
    EXPECT_EQ(w->txtRefNum->text(), "OR000001A");
    ASSERT_EQ(w->cboPaymentCode->count(), 7);
    EXPECT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS");
    EXPECT_EQ(w->txtCollector->text(), "Maria S. Dela Cruz");
    EXPECT_EQ(w->txtCollectionDate->text(), "12/12/2026");
    EXPECT_EQ(w->txtRemitDate->text(), "12/13/2026");
    EXPECT_EQ(w->txtShift->text(), "MORNING");
    EXPECT_EQ(w->txtPrincipalOR->text(), "PO0000001");
    EXPECT_TRUE(w->optBatch1->isChecked());
    // Cards in use, the empty entry first; the discount classes likewise.
    ASSERT_GE(w->cboCard->count(), 3);
    EXPECT_EQ(w->cboCard->itemText(0), "");
    EXPECT_EQ(w->cboCard->itemText(1), "VISA");
    EXPECT_EQ(w->cboCard->findText("AMERICAN EXPRESS"), -1);
    EXPECT_EQ(w->cboClass->itemText(0), "");
    EXPECT_NE(w->cboClass->findText("SD-SENIOR CITIZEN DISCOUNT"), -1);
    // Site and flags: no bank, no series frame, no debit-card key, no quantity box.
    EXPECT_FALSE(w->cboBank->isVisible());
    EXPECT_FALSE(w->fraNV->isVisible());
    EXPECT_FALSE(w->XPButton5[2]->isVisible());
    EXPECT_FALSE(w->txtQty->isVisible());
    EXPECT_EQ(w->txtQty->text(), "1");
    EXPECT_TRUE(w->XPButton4->isVisible());
    // Both grids hold one empty row; the payment grid has 38 columns and the item grid 34.
    EXPECT_EQ(w->PaymentLines().rowCount(), 1);
    EXPECT_EQ(w->PaymentLines().columnCount(), 38);
    EXPECT_EQ(w->ItemLines().columnCount(), 34);
    EXPECT_EQ(w->CurrentPaymentRow, 0);
    // The entry begins at the payment code: the focus is there, and its hint has taken the place
    // of the load's "[Alt + C] Calculator | ".
    EXPECT_EQ(w->focusWidget(), w->cboPaymentCode);
    EXPECT_EQ(w->sbarMessage->currentMessage(),
              "[C] Cash Transactions | [D] Deposit | [P] Partial Payment | [I] Inpatient - Bills | "
              "[O] Outpatient - Bills | [L] Lumpsum Payments | [V] Company Payments");
    // Everything fits the main window's working area at its default size (1024 x 720).
    EXPECT_LE(w->minimumSizeHint().width(), 1010);
    EXPECT_LE(w->minimumSizeHint().height(), 590);
    EXPECT_FALSE(w->EntryInProgress());
    w->txtPatientName->setText("JUAN");
    EXPECT_TRUE(w->EntryInProgress());
}

// Keys through the X server, as soon as the window is shown: the focus is on the payment code,
// so Enter at once confirms "CASH TRANS" (ID and payor "CASH", the "Detail" tab, on to the
// hospital number) and a slip typed at once never becomes the receipt's number, which stays
// the series' next one, OR000001A. The number box is still one Shift+Tab away.
TEST_F(OrWindowTest, TheWindowOpensAtThePaymentCodeSoTheFirstKeysNeverBecomeTheNumber) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    struct Case {
        const char* label;
        const char* keys;   // X key names, or "" for none
        const char* typed;  // typed before the keys, or "" for nothing
        const char* focus;  // where the focus is after them
        const char* id;
        const char* payor;
        const char* tab;    // the tab shown, or "" for not looked at
    };
    const Case cases[] = {
        {"Enter at once", "Return", "", "txtAccountNum", "CASH", "CASH", "Detail"},
        {"a slip typed at once, then Enter", "Return", "AS0000001", "txtAccountNum", "CASH", "CASH", "Detail"},
        {"Shift+Tab at once", "shift+Tab", "", "txtRefNum", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ui::ScriptedBoxes boxes;
        auto w = std::make_unique<frmDataEntry>();
        w->resize(1100, 700);
        ASSERT_TRUE(support::ShowActive(*w));
        support::XKeys keys;
        keys.until("the window shown with its focus", [] { return QApplication::focusWidget() != nullptr; });
        if (*c.typed) keys.type(QLatin1String(c.typed));
        keys.key(QLatin1String(c.keys))
            .until(QLatin1String(c.focus), [&c] { return support::XKeys::FocusName() == QLatin1String(c.focus); });
        EXPECT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
        EXPECT_EQ(w->txtRefNum->text(), "OR000001A");
        EXPECT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS");
        EXPECT_EQ(w->txtIDNum->text(), QLatin1String(c.id));
        EXPECT_EQ(w->txtPatientName->text(), QLatin1String(c.payor));
        if (*c.tab) EXPECT_EQ(w->SSTab1->tabText(w->SSTab1->currentIndex()), QLatin1String(c.tab));
        EXPECT_EQ(boxes.prompts(), QStringList());
    }
}

// Esc on an open list of the window closes the list and nothing else: the window stays, asking
// nothing, the list's choice as it was and the focus in its box; the next Esc is the window's.
// The payment codes' list on a window opened afresh, and the card list with AS0000001 loaded.
// (The window's own Esc took the key over the open list: it closed the window, or asked to drop
// the receipt being entered.)
TEST_F(OrWindowTest, EscOnAnOpenListClosesTheListAlone) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    struct Case {
        const char* list;
        const char* slip;  // loaded first, or ""
    };
    for (const Case& c : {Case{"cboPaymentCode", ""}, Case{"cboCard", "AS0000001"}}) {
        SCOPED_TRACE(c.list);
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbNo);  // the payee kept; the receipt kept, were it asked
        auto w = std::make_unique<frmDataEntry>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->resize(1100, 700);
        ASSERT_TRUE(support::ShowActive(*w));
        auto* list = w->findChild<QComboBox*>(QLatin1String(c.list));
        ASSERT_NE(list, nullptr);
        support::XKeys keys;
        keys.until("the window shown with its focus", [] { return QApplication::focusWidget() != nullptr; });
        if (*c.slip)
            keys.key("Return Return")
                .until("the payor box", [] { return support::XKeys::FocusName() == QLatin1String("txtPatientName"); })
                .type(QLatin1String(c.slip))
                .key("Return")
                .until("the slip loaded", [] { return support::XKeys::FocusName() == QLatin1String("txtParticulars"); });
        ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
        const QString chosen = list->currentText();
        boxes.clear();
        support::XKeys esc;
        esc.click(QLatin1String(c.list))
            .until("the list open", [list] { return list->view()->isVisible(); })
            .key("Escape")
            .until("the list closed", [list] { return !list->view()->isVisible(); });
        EXPECT_EQ(esc.Play(), QString());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(boxes.prompts(), QStringList());
        EXPECT_EQ(list->currentText(), chosen);
        EXPECT_EQ(support::XKeys::FocusName(), QLatin1String(c.list));
    }
}

// From the window just shown, by keys: `slip` typed on the first line and Enter (the payee
// kept), Alt+N, the same slip on the second line and Enter: "Charge Slip is already entered
// at line number 1." holds the cashier in the second line's slip box.
static void KeySlipTwice(frmDataEntry& w, const QString& slip) {
    const auto focusIn = [](const char* name) {
        return [name] { return support::XKeys::FocusName() == QLatin1String(name); };
    };
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbNo);  // the payee kept
    support::XKeys keys;
    keys.until("the window shown with its focus", [] { return QApplication::focusWidget() != nullptr; })
        .keyUntil("Return", "the slip box", focusIn("txtChargeSlip"))
        .type(slip)
        .key("Return")
        .until("the particulars", focusIn("txtParticulars"))
        .key("alt+n")
        .until("the second line's slip box", [&w] { return w.CurrentPaymentRow == 1 && w.txtChargeSlip->hasFocus(); })
        .type(slip)
        .key("Return");
    ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString() << "; said "
                                      << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(boxes.prompts().value(boxes.prompts().size() - 1),
              QStringLiteral("Charge Slip is already entered at line number 1."))
        << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(support::XKeys::FocusName(), "txtChargeSlip");
}

// The slip box holding AS0000002 typed twice, and the OR window not the active one (a
// message just closed, or another window of the program active): a press on its Cash Amount
// reaches it before it is active again. The press checks the slip box first, as it does with
// the window active: the message is said again, and once the window is active the focus is in
// the slip box. (The press went through unchecked: no box of the window had the focus, and
// the slip box was left holding the slip refused.)
TEST_F(OrWindowTest, APressIntoTheWindowNotActiveChecksTheSlipBoxHoldingASlipTypedTwice) {
    auto w = std::make_unique<frmDataEntry>();
    w->resize(1100, 700);
    ASSERT_TRUE(support::ShowActive(*w));
    const QString twice = QStringLiteral("Charge Slip is already entered at line number 1.");
    KeySlipTwice(*w, QStringLiteral("AS0000002"));
    if (HasFatalFailure()) return;
    ui::ScriptedBoxes boxes;
    // Another window of the program active.
    QWidget other;
    auto* box = new QLineEdit(&other);
    other.setGeometry(w->geometry().right() + 20, w->geometry().top(), 200, 100);
    ASSERT_TRUE(support::ShowActive(other));
    box->setFocus();
    ASSERT_EQ(w->focusWidget(), w->txtChargeSlip);
    boxes.clear();
    // The press as the window system brings it: to the window, before any box.
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, w->txtCashAmount->mapTo(w.get(), w->txtCashAmount->rect().center()));
    EXPECT_EQ(boxes.prompts(), QStringList{twice});
    other.hide();
    ASSERT_TRUE(support::BackTo(*w));
    EXPECT_EQ(support::XKeys::FocusName(), "txtChargeSlip");
    EXPECT_EQ(w->txtChargeSlip->text(), "AS0000002");
    EXPECT_EQ(w->CurrentPaymentRow, 1);
}

// AS0000001 on the first line, Alt+N, AS0000001 typed again and Enter: "Charge Slip is already
// entered at line number 1." holds the cashier in the slip box. Two clicks in a row on Cash
// Amount, each message answered by Enter: each click is refused with the message said again,
// and the focus stays in the slip box, whether the second click comes to the window as a
// double click or as a press of its own. (The second click, a double click to the window
// system, got through: its double click came while the window was not active again after the
// message.)
TEST_F(OrWindowTest, TwoClicksInARowFromTheSlipBoxHoldingASlipTypedTwiceAreBothRefused) {
    struct Interval {
        int was = QApplication::doubleClickInterval();
        ~Interval() { QApplication::setDoubleClickInterval(was); }
    } interval;
    // A cashier's slow double click (the second click always comes within it: a press and a
    // double click), and two clicks further apart than any double click (two presses).
    for (const int doubleClick : {60000, 1}) {
        SCOPED_TRACE(doubleClick);
        QApplication::setDoubleClickInterval(doubleClick);
        auto w = std::make_unique<frmDataEntry>();
        w->resize(1100, 700);
        ASSERT_TRUE(support::ShowActive(*w));
        const QString twice = QStringLiteral("Charge Slip is already entered at line number 1.");
        KeySlipTwice(*w, QStringLiteral("AS0000001"));
        if (HasFatalFailure()) return;
        // The messages shown as the cashier sees them, answered by Enter.
        QStringList said;
        const auto boxUp = [&said] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box) said << box->text();
            return box != nullptr;
        };
        const auto noBox = [] { return QApplication::activeModalWidget() == nullptr; };
        support::XKeys keys;
        keys.click("txtCashAmount")
            .until("the first message", boxUp)
            .keyUntil("Return", "the first message answered", noBox)
            .click("txtCashAmount")
            .until("the second message", boxUp)
            .keyUntil("Return", "the second message answered", noBox)
            .until("the window's focus back", [] { return QApplication::focusWidget() != nullptr; })
            .quiet();
        EXPECT_EQ(keys.Play(), QString());
        EXPECT_EQ(said, (QStringList{twice, twice}));
        EXPECT_EQ(support::XKeys::FocusName(), "txtChargeSlip");
        EXPECT_EQ(w->CurrentPaymentRow, 1);
    }
}

// Enter from the slip box goes on as Enter does whatever mouse button the toolkit counts held:
// a release it never saw (its window blocked by a box, or gone) leaves the button counted held
// for every key after it. A COMPANY PAYMENT for C001, admission 24001 typed in the slip box and
// Enter, with the left button counted held by a press on another window: the admission taken
// (its particulars shown) and the focus in Particulars. (The slip box counted itself left by a
// click and kept the focus in Trans. Code, where the admission's search had put it.)
TEST_F(OrWindowTest, EnterFromACompanyAdmissionGoesOnToParticularsWithAButtonCountedHeld) {
    demo_.BindSearchComponents();
    auto w = std::make_unique<frmDataEntry>();
    w->resize(1100, 700);
    ASSERT_TRUE(support::ShowActive(*w));
    const auto focusIn = [](const char* name) {
        return [name] { return support::XKeys::FocusName() == QLatin1String(name); };
    };
    {
        support::XKeys keys;
        keys.until("the payment code", focusIn("cboPaymentCode"))
            .key("v")
            .until("COMPANY PAYMENT", [&w] { return w->cboPaymentCode->currentText() == QLatin1String("COMPANY PAYMENT"); })
            .keyUntil("Return", "the company box", focusIn("txtIDNum"))
            .type("C001")
            .keyUntil("Return", "the account", focusIn("txtAccountNum"))
            .keyUntil("Return", "the company's name", focusIn("txtPatientName"))
            .keyUntil("Return", "the slip box", focusIn("txtChargeSlip"))
            .quiet();
        ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    }
    // The left button counted held: pressed on another window, its release not come.
    QWidget other;
    other.setAttribute(Qt::WA_ShowWithoutActivating);
    other.setGeometry(w->geometry().right() + 20, w->geometry().top(), 200, 100);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QTest::mousePress(other.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
    const auto release = qScopeGuard([&other] { QTest::mouseRelease(other.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50)); });
    ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::LeftButton);
    ASSERT_TRUE(support::WaitActive(*w));
    support::XKeys keys;
    keys.type("24001").key("Return").until("the particulars", focusIn("txtParticulars")).quiet();
    EXPECT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    EXPECT_EQ(w->txtChargeSlip->text(), "24001");
    EXPECT_TRUE(w->txtParticulars->text().contains(QLatin1String("DELA CRUZ"))) << w->txtParticulars->text().toStdString();
}

// The slip box keeps digits and capitals only, whatever is typed: "as-00 00014" reads
// AS0000014, which Enter finds revoked (not a number asking whether it is a manual slip). A
// slip typed with the payor box emptied (its reminder answered Cancel) takes the slip's name
// without a question: there is no name to keep. (The blank stayed, "AS00 00014" asked the manual-slip question; and the
// question read "Change Payee Name from [] to [VILLANUEVA, JOSE R.]?".)
TEST_F(OrWindowTest, TheSlipBoxKeepsDigitsAndCapitalsAndAnEmptyPayorTakesTheSlipsName) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    const auto focusIn = [](const char* name) {
        return [name] { return support::XKeys::FocusName() == QLatin1String(name); };
    };
    {
        auto w = std::make_unique<frmDataEntry>();
        w->resize(1100, 700);
        ASSERT_TRUE(support::ShowActive(*w));
        ui::ScriptedBoxes boxes;
        support::XKeys keys;
        keys.until("the payment code", focusIn("cboPaymentCode"))
            .keyUntil("Return", "the slip box", focusIn("txtChargeSlip"))
            .type("as-00 00014")
            .until("the slip typed", [&w] { return w->txtChargeSlip->text().size() >= 9; });
        ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
        EXPECT_EQ(w->txtChargeSlip->text(), "AS0000014");
        support::XKeys enter;
        enter.key("Return").quiet();
        enter.Play();
        EXPECT_EQ(boxes.prompts(), QStringList{"This slip was revoked by the cost center. Please instruct the patient "
                                               "to secure a new slip"});
        EXPECT_EQ(support::XKeys::FocusName(), "txtChargeSlip");
    }
    {
        auto w = std::make_unique<frmDataEntry>();
        w->resize(1100, 700);
        ASSERT_TRUE(support::ShowActive(*w));
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbCancel);  // no payor
        support::XKeys keys;
        keys.until("the payment code", focusIn("cboPaymentCode"))
            .keyUntil("Return", "the payor", focusIn("txtPatientName"))
            .key("ctrl+a BackSpace")
            .until("the payor emptied", [&w] { return w->txtPatientName->text().isEmpty(); })
            .keyUntil("Return", "the slip box", focusIn("txtChargeSlip"))
            .type("AS0000011")
            .key("Return")
            .until("the particulars", focusIn("txtParticulars"))
            .quiet();
        ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString() << "; said "
                                          << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(boxes.prompts(), QStringList{"Please type the payor's name."});
        EXPECT_EQ(w->txtPatientName->text(), "VILLANUEVA, JOSE R.");
    }
}

TEST_F(OrWindowTest, TheLoadSendsItsListStatementsAsWrittenForTheSite) {
    const QString cards = QStringLiteral("select * from BUILD_FILE..tbCoCard where Status = 1 order by CardID");
    const QString banks = QStringLiteral("select * from BUILD_FILE..tbCoBanks order by ReportOrder, Bank");
    const QString vatCodes =
        QStringLiteral("SELECT * from build_File..tbcorevenuecode where vat = 1 and cashieractive = 'Y' ");
    const QString classes = QStringLiteral("Billing..Cashier_LoadDiscount");
    struct Case {
        const char* site;
        bool sepOrVat;
        QStringList sent;
        QStringList notSent;
    };
    const Case cases[] = {
        {"DEMO", false, {cards, classes}, {banks, vatCodes}},
        {"KAPO", false, {cards, banks, classes}, {vatCodes}},
        {"DEMO", true, {cards, vatCodes, classes}, {banks}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.site) + (c.sepOrVat ? " separate VAT series" : ""));
        session::Current().site.SiteCode = QString::fromLatin1(c.site);
        session::Current().site.isSepORVAT = c.sepOrVat;
        ui::ScriptedBoxes boxes;
        db::StatementLog log;
        frmDataEntry w;
        EXPECT_TRUE(boxes.shown().empty());
        QStringList lists;  // the list statements among all sent, in the order sent
        for (const QString& text : log.Texts())
            if (c.sent.contains(text) || c.notSent.contains(text)) lists << text;
        EXPECT_EQ(lists, c.sent);
        if (QString(c.site) == QLatin1String("KAPO")) {
            // The demo banks reach every demo folder: code-bank in report order, the first shown.
            ASSERT_EQ(w.cboBank->count(), 3);
            EXPECT_EQ(w.cboBank->itemText(0), "BPI-BANK OF THE PHILIPPINE ISLANDS");
            EXPECT_EQ(w.cboBank->itemText(2), "MBT-METROPOLITAN BANK AND TRUST");
            EXPECT_EQ(w.cboBank->currentIndex(), 0);
        }
    }
}

TEST_F(OrWindowTest, AFailingConnectionIsReportedAndTheWindowStaysUsable) {
    session::Current().Db = db::Connection();  // nothing open to copy or read
    ui::ScriptedBoxes boxes;
    std::unique_ptr<frmDataEntry> w;
    ASSERT_NO_THROW(w = std::make_unique<frmDataEntry>());
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_TRUE(boxes.shown().front().prompt.startsWith("Error "));
    EXPECT_EQ(w->cboPaymentCode->count(), 7);
    EXPECT_EQ(w->txtRefNum->text(), "OR000001A");
}

TEST_F(OrWindowTest, EachPaymentCodeSetsUpItsFieldsAndWhereEnterGoes) {
    struct Case {
        int key;
        QString entry;
        QString id;
        bool idOn;
        QString payor;
        bool payorOn;
        bool slipOn;
        bool itemOn;
        bool discountsOn;
        bool nextOn;
        bool grossOn;
        QString admissionLabel;
        QString slipLabel;
        QString accountLabel;
        int tab;
        const char* enterGoesTo;
    };
    const Case cases[] = {
        {Qt::Key_C, "CASH TRANS", "CASH", false, "CASH", true, true, true, true, true, true,
         "Admission No.", "Charge Slip", "Hosp.No.", 1, "txtAccountNum"},
        {Qt::Key_D, "DEPOSIT", "", true, "", false, false, false, false, false, true,
         "Admission No.", "Charge Slip", "Acct  No.", 0, "txtIDNum"},
        {Qt::Key_P, "PARTIAL PAYMENT", "", true, "", false, false, false, false, false, true,
         "Admission No.", "Charge Slip", "Acct  No.", 0, "txtIDNum"},
        {Qt::Key_I, "INPATIENT-BILL", "", true, "", true, true, false, false, true, true,
         "Admission No.", "Charge Slip", "Acct  No.", 0, "txtIDNum"},
        {Qt::Key_O, "OPD-BILL", "", true, "", true, true, false, true, true, true,
         "Admission No.", "Charge Slip", "Acct  No.", 0, "txtIDNum"},
        {Qt::Key_V, "COMPANY PAYMENT", "", true, "", true, true, false, true, true, true,
         "Company Code", "Admission No.", "Acct  No.", 0, "txtIDNum"},
    };
    for (const Case& c : cases) {
        auto w = Open();
        w->txtPatientName->setText("");
        w->cboPaymentCode->setFocus();
        QTest::keyClick(w->cboPaymentCode, c.key);
        SCOPED_TRACE(c.entry.toStdString());
        EXPECT_EQ(w->cboPaymentCode->currentText(), c.entry);
        EXPECT_EQ(session::Current().CurrentPaymentCode, c.entry.left(2));
        EXPECT_EQ(w->txtIDNum->text(), c.id);
        EXPECT_EQ(w->txtIDNum->isEnabled(), c.idOn);
        EXPECT_EQ(w->txtPatientName->text(), c.payor);
        EXPECT_EQ(w->txtPatientName->isEnabled(), c.payorOn);
        EXPECT_EQ(w->txtChargeSlip->isEnabled(), c.slipOn);
        EXPECT_EQ(w->txtItemCode->isEnabled(), c.itemOn);
        EXPECT_EQ(w->fraDiscounts->isEnabled(), c.discountsOn);
        EXPECT_EQ(w->cmdNext->isEnabled(), c.nextOn);
        EXPECT_EQ(w->txtGrossAmount->isEnabled(), c.grossOn);
        EXPECT_FALSE(w->txtTotalAmount->isEnabled());
        EXPECT_FALSE(w->txtWTax->isEnabled() && c.entry != "COMPANY PAYMENT");
        EXPECT_EQ(w->lblAdmission->text(), c.admissionLabel);
        EXPECT_EQ(w->lblChargeSlip->text(), c.slipLabel);
        EXPECT_EQ(w->lblAccountNum->text(), c.accountLabel);
        EXPECT_EQ(w->SSTab1->currentIndex(), c.tab);
        EXPECT_EQ(w->sbarMessage->currentMessage().left(22), "[C] Cash Transactions ");
        // Enter confirms the code and moves on to the first open field.
        QTest::keyClick(w->cboPaymentCode, Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.enterGoesTo);
        // The hospital number of a cash payment says how it is looked up.
        EXPECT_EQ(w->sbarMessage->currentMessage(),
                  c.entry == "CASH TRANS" ? "Type Hospital # or Last Name then Press ENTER key." : "");
    }
}

TEST_F(OrWindowTest, LumpSumFollowsItsFlag) {
    for (bool separate : {false, true}) {
        session::Current().site.isAllowLumpsumSeparate = separate;
        auto w = Open();
        w->cboPaymentCode->setCurrentIndex(6);
        EXPECT_EQ(w->txtParticulars->text(), "VARIOUS PATIENTS");
        EXPECT_EQ(w->cmdNext->isEnabled(), separate);
        EXPECT_EQ(w->txtTransCode->isEnabled(), separate);
        EXPECT_FALSE(w->txtChargeSlip->isEnabled());
        EXPECT_EQ(w->lblAdmission->text(), "Company Code");
    }
}

TEST_F(OrWindowTest, TypedAndPastedTextIsInCapitalsWithoutApostrophes) {
    auto w = Open();
    w->txtPatientName->setFocus();
    QTest::keyClicks(w->txtPatientName, "o'brien, pat");
    EXPECT_EQ(w->txtPatientName->text(), "OBRIEN, PAT");
    w->txtParticulars->setFocus();
    QApplication::clipboard()->setText("x-ray 'chest'");
    w->txtParticulars->paste();
    EXPECT_EQ(w->txtParticulars->text(), "X-RAY CHEST");
}

TEST_F(OrWindowTest, TenderProposesChecksAndWorksOutTheChange) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    entrytest::ChargeLine(*w, "1,000.00");
    w->cboCard->setCurrentIndex(1);  // the card the card amount was paid by
    w->txtCardAmount->setText("300");
    w->txtCheckAmount->setText("200");
    EXPECT_EQ(w->txtTotalPayment->text(), "500.00");
    EXPECT_TRUE(Leave(*w, w->txtCardAmount));
    EXPECT_EQ(w->txtCardAmount->text(), "300.00");
    w->txtCashAmount->setFocus();
    EXPECT_EQ(w->txtCashAmount->text(), "500.00");
    EXPECT_TRUE(Leave(*w, w->txtCashAmount));
    EXPECT_EQ(w->txtTotalPayment->text(), "1,000.00");

    w->txtCashTendered->setFocus();
    EXPECT_EQ(w->txtCashTendered->text(), "500.00");  // proposed from the cash amount
    w->txtCashTendered->setText("1000");
    EXPECT_TRUE(Leave(*w, w->txtCashTendered));
    EXPECT_EQ(w->txtCashTendered->text(), "1,000.00");
    EXPECT_EQ(w->txtChange->text(), "500.00");
    EXPECT_EQ(frmChange::Instance().curChange(), Currency::FromCents(50000));
    EXPECT_TRUE(boxes.shown().empty());

    struct Refusal { QLineEdit* box; QString text; QString message; };
    const Refusal refusals[] = {
        {w->txtCardAmount, "ABC", "Invalid entry for Total Payment."},
        {w->txtCheckAmount, "-1", "Total Payment must not be Zero or less than Zero."},
        {w->txtCashTendered, "", "Invalid entry for Cash Tendered."},
        {w->txtCashTendered, "499", "Cash Tendered must not be lesser than the Cash Amount."},
    };
    for (const Refusal& r : refusals) {
        boxes.clear();
        r.box->setText(r.text);
        EXPECT_FALSE(Leave(*w, r.box)) << r.message.toStdString();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].prompt, r.message);
        EXPECT_EQ(boxes.shown()[0].style, ui::vbExclamation);
        EXPECT_EQ(r.box->text(), r.text);  // left as typed
    }
}

TEST_F(OrWindowTest, ACardTakesTheWholeTotalAtOneSite) {
    session::Current().site.SiteCode = "YUT";
    auto w = Open();
    entrytest::ChargeLine(*w, "1,500.00");
    w->txtCheckAmount->setText("100");
    w->cboCard->setCurrentIndex(1);
    w->cboCard->setFocus();
    QTest::keyClick(w->cboCard, Qt::Key_Return);
    EXPECT_EQ(w->txtCashAmount->text(), "0.00");
    EXPECT_EQ(w->txtCardAmount->text(), "1,500.00");
    EXPECT_EQ(w->txtCheckAmount->text(), "100");
    EXPECT_EQ(w->txtTotalPayment->text(), "1,600.00");
}

TEST_F(OrWindowTest, DepositTotalIsTypedIntoTheLine) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    w->cboPaymentCode->setCurrentIndex(1);
    w->txtTotalAmount->setEnabled(true);
    w->txtTotalAmount->setText("5000");
    EXPECT_TRUE(Leave(*w, w->txtTotalAmount));
    EXPECT_EQ(w->txtTotalAmount->text(), "5,000.00");
    EXPECT_EQ(w->PaymentLines().line(0).Amount, Currency::FromCents(500000));
    EXPECT_EQ(w->PaymentLines().line(0).Net, Currency::FromCents(500000));
    w->txtTotalAmount->setText("0");
    EXPECT_FALSE(Leave(*w, w->txtTotalAmount));
    EXPECT_EQ(boxes.prompts().value(0), "Total Payment must not be Zero or less than Zero.");
}

TEST_F(OrWindowTest, TheReceiptNumberFieldKeepsTheSeriesForm) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    w->txtRefNum->setText("200");
    EXPECT_TRUE(Leave(*w, w->txtRefNum));
    EXPECT_EQ(w->txtRefNum->text(), "OR000200A");
    EXPECT_EQ(session::Current().NextORNumber, 200);

    w->txtRefNum->setText("xyzOR900001A");  // a demo receipt on file
    EXPECT_FALSE(Leave(*w, w->txtRefNum));
    EXPECT_EQ(boxes.prompts(), QStringList{"OR900001A was already used."});

    boxes.clear();
    w->txtRefNum->setText("A");  // shorter than "OR" and the suffix: refused, nothing ends
    EXPECT_FALSE(Leave(*w, w->txtRefNum));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(w->txtRefNum->text(), "A");

    // Entered empty, it offers the series' current number.
    w->txtRefNum->clear();
    session::Current().NextORNumber = 123;
    w->txtPatientName->setFocus();
    w->txtRefNum->setFocus();
    EXPECT_EQ(w->txtRefNum->text(), "OR000123A");
}

TEST_F(OrWindowTest, ANumberBeyondTheSeriesIsRefusedNotSavedAsAnother) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    QApplication::setActiveWindow(w.get());
    w->txtRefNum->setFocus();
    QTest::keyClick(w->txtRefNum, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtRefNum, QStringLiteral("OR99999999999999999A"));  // 17 digits
    QTest::keyClick(w->txtRefNum, Qt::Key_Return);
    EXPECT_EQ(boxes.prompts(), QStringList{"OR99999999999999999A cannot be the OR Number: it is more than the series "
                                           "holds; the series holds whole numbers from 0 to 99,999,999."});
    EXPECT_EQ(w->txtRefNum->text(), "OR99999999999999999A");  // kept as typed, to be mended
    EXPECT_EQ(session::Current().NextORNumber, 1);
}

TEST_F(OrWindowTest, ASeriesWithNoNumberLeftSaysSo) {
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..tbCashORMaster (RefNum, UserID, Amount) values ('OR99999999A', '1001', 1)"));
    session::Current().NextORNumber = 99999999;
    ui::ScriptedBoxes boxes;
    auto w = Open();
    // Each look-up the window makes while it opens ends at the range's end with the same word.
    const QString none = "No number is left in the series: OR99999999A was its last. Please set the next series in "
                         "Update Cashier Settings.";
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_TRUE(boxes.prompts().contains(none));
    for (const QString& prompt : boxes.prompts())
        EXPECT_TRUE(prompt == none || prompt.startsWith("OR99999999A was already used by ")) << prompt.toStdString();
    // Nothing past the range is offered (entered empty, the box shows the counter's own number,
    // which the save's check refuses as used).
    EXPECT_NE(w->txtRefNum->text(), "OR100000000A");
    EXPECT_EQ(session::Current().NextORNumber, 99999999);
}

TEST_F(OrWindowTest, TheQuenbarSeriesIsItsOwnInTheFieldAndTheNextFreeNumber) {
    session::Current().site.isSepORVAT = true;
    session::Current().site.isQuenbarOR = true;
    session::Current().NextQuenbarORNumber = 40;
    auto w = Open();
    EXPECT_TRUE(w->fraNV->isVisible());
    EXPECT_TRUE(w->optQuenbar->isVisible());
    w->optQuenbar->setChecked(true);
    EXPECT_EQ(w->txtRefNum->text(), "OR000040J");
    ui::ScriptedBoxes boxes;
    w->txtRefNum->setText("41");
    EXPECT_TRUE(Leave(*w, w->txtRefNum));
    EXPECT_EQ(w->txtRefNum->text(), "OR000041J");
    EXPECT_EQ(session::Current().NextQuenbarORNumber, 41);
    EXPECT_EQ(session::Current().NextORNumber, 1);
    w->txtRefNum->clear();
    w->txtPatientName->setFocus();
    w->txtRefNum->setFocus();
    EXPECT_EQ(w->txtRefNum->text(), "OR000041J");
}

TEST_F(OrWindowTest, SaveChecksStopWithTheirMessages) {
    struct Case {
        const char* name;
        std::function<void(frmDataEntry&)> spoil;
        QString message;
        QString title;
    };
    const Case cases[] = {
        // The line's amount typed as 0: the line has no amount, which stops the save first.
        {"line without amount", [](frmDataEntry& w) { w.txtGrossAmount->setText("0"); },
         "Amount entered is not a valid number.", ""},
        {"zero total", [](frmDataEntry& w) { w.txtTotalAmount->setText("0.00"); },
         "Total Amount of Charges is Zero.\nPlease check your entry before proceeding!", "Message Alert!"},
        {"payor", [](frmDataEntry& w) { w.txtPatientName->clear(); }, "Please type the payor's name.", ""},
        {"payment", [](frmDataEntry& w) { w.txtCashAmount->setText("100.00"); w.ShowFigures(); },
         "Total Payment should not be greater or lesser than Total Amount Of Charges", "Information"},
        {"mode", [](frmDataEntry& w) { w.txtCashAmount->clear(); w.txtTotalPayment->setText("150.00"); },
         "Please Input Any Of The Mode Of Payment.", ""},
        {"slip", [](frmDataEntry& w) { w.txtChargeSlip->clear(); }, "Please enter the charge slip to be paid.", ""},
        {"billing", [](frmDataEntry& w) { w.txtRefNum->setText("OR900010A"); },
         "OR900010A was already used by Billing Department. Please check your OR Number before proceeding.", "Warning!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = Open();
        FakeSaver saver;
        w->setReceiptSaver(&saver);
        TypeCashLine(*w);
        c.spoil(*w);
        ui::ScriptedBoxes boxes;
        w->cmdSave_Click();
        EXPECT_EQ(saver.calls, 0);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].prompt, c.message);
        if (!c.title.isEmpty()) {
            EXPECT_EQ(boxes.shown()[0].title, c.title);
        }
    }
    // A number on file names the cashier who issued it.
    auto w = Open();
    FakeSaver saver;
    w->setReceiptSaver(&saver);
    TypeCashLine(*w);
    w->txtRefNum->setText("OR900001A");
    ui::ScriptedBoxes boxes;
    w->cmdSave_Click();
    EXPECT_EQ(saver.calls, 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].prompt.startsWith("OR900001A was already used by "));
    EXPECT_EQ(boxes.shown()[0].title, "Important!");
}

TEST_F(OrWindowTest, ASavedReceiptShowsItsOwnChangeAndTheWindowResets) {
    auto w = Open();
    FakeSaver saver;
    w->setReceiptSaver(&saver);
    frmChange::Instance().setCurChange(Currency::FromCents(99900));  // an earlier receipt's change
    TypeCashLine(*w);
    EXPECT_EQ(w->txtTotalAmount->text(), "150.00");
    EXPECT_EQ(w->PaymentLines().line(0).Net, Currency::FromCents(15000));
    ui::ScriptedBoxes boxes;
    ModalDriver windows;
    QString changeShown;
    windows.then([&](QDialog& d) { changeShown = static_cast<frmChange&>(d).lblChange()->text(); });
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.shown().empty());
    ASSERT_EQ(saver.calls, 1);
    EXPECT_EQ(saver.refNumSeen, "OR000001A");
    // The exact cash tendered: no change; never the earlier one.
    EXPECT_EQ(saver.changeSeen, Currency());
    EXPECT_EQ(changeShown, "0.00");
    // Ready for the next receipt.
    EXPECT_TRUE(w->PaymentLines().line(0).IsBlank());
    EXPECT_EQ(w->PaymentLines().rowCount(), 1);
    EXPECT_EQ(w->txtPatientName->text(), "");
    EXPECT_EQ(w->txtTotalAmount->text(), "");
    EXPECT_EQ(w->txtChange->text(), "");
    EXPECT_EQ(w->txtCreditLimit->text(), "OPEN");
    EXPECT_EQ(w->grdTR->rowCount(), 0);
    EXPECT_EQ(w->txtRefNum->text(), "OR000001A");  // the fake saved nothing on file
    EXPECT_EQ(w->focusWidget(), w->cboPaymentCode);

    // A refused save keeps the entry.
    saver.answer = entry::SaveEnd::Stays;
    TypeCashLine(*w);
    boxes.clear();
    w->cmdSave_Click();
    EXPECT_EQ(boxes.prompts(), QStringList());
    EXPECT_EQ(saver.calls, 2);
    EXPECT_EQ(w->txtPatientName->text(), "CASH");
    EXPECT_FALSE(w->PaymentLines().line(0).IsBlank());
}

TEST_F(OrWindowTest, F9AsksBeforeAnEntryIsDropped) {
    auto w = Open();
    int switched = 0;
    w->setSwitchSeriesHandler([&] { ++switched; });
    w->KeyF9();  // nothing typed: no question
    EXPECT_EQ(switched, 1);
    w->txtPatientName->setText("JUAN DELA CRUZ");
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbNo);
    w->KeyF9();
    EXPECT_EQ(switched, 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].prompt.startsWith("Do you want to ignore the data entry made on the screen?"));
    EXPECT_EQ(boxes.shown()[0].style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    boxes.answer(ui::vbYes);
    w->KeyF9();
    EXPECT_EQ(switched, 2);
}

TEST_F(OrWindowTest, F11IsForPatientsOnly) {
    ui::ScriptedBoxes boxes;
    auto w = Open();
    int shown = 0;
    w->setSideDialogs({{}, {}, [&](frmDataEntry&) { ++shown; }});
    w->txtIDNum->setText("CASH");
    w->KeyF11();
    EXPECT_EQ(boxes.prompts(), QStringList{"Pharmacy Discount Entry is for In-Patient/Out-Patient only."});
    EXPECT_EQ(boxes.shown()[0].title, "MESSAGE");
    EXPECT_EQ(shown, 0);
    w->txtIDNum->setText(" 24001 ");
    db::StatementLog log;
    w->KeyF11();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(log.Texts().contains("Billing..spCash_CheckPatient '24001'")) << log.Texts().join(u'\n').toStdString();
    // After the dialog the patient's bill is read again into the gross amount.
    EXPECT_TRUE(log.Texts().contains("billing..spCash_ComputeHospitalBill'24001',''")) << log.Texts().join(u'\n').toStdString();
    EXPECT_FALSE(w->txtTotalHospbill->text().isEmpty());
    EXPECT_EQ(w->txtGrossAmount->text(), w->txtTotalHospbill->text());
}

TEST_F(OrWindowTest, ResetAsksWhenAPayorIsTyped) {
    auto w = Open();
    TypeCashLine(*w);
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbNo);
    w->cmdReset_Click();
    EXPECT_EQ(w->txtPatientName->text(), "CASH");
    boxes.answer(ui::vbYes);
    w->cmdReset_Click();
    EXPECT_EQ(w->txtPatientName->text(), "");
    EXPECT_TRUE(w->PaymentLines().line(0).IsBlank());
    EXPECT_EQ(w->cboPaymentCode->currentIndex(), 0);
}

// Each code chosen by its letter and Enter, then Alt+R: the window is back as it opened, the ID
// box "Admission No.", the slip box "Charge Slip", the payor, slip, account code, discounts,
// total discount and Next open; COMPANY PAYMENT's "Company Code"/"Admission No." and a
// deposit's closed payor and discounts stayed until a code was chosen again.
TEST_F(OrWindowTest, ResetBringsTheWindowBackAsItOpenedWhateverTheCode) {
    const auto shown = [](frmDataEntry& w) {
        QString open;
        for (QWidget* f : std::initializer_list<QWidget*>{w.txtPatientName, w.txtChargeSlip, w.txtAccountCode,
                                                          w.fraDiscounts, w.txtTotalDiscount, w.cmdNext})
            open += f->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return w.lblAdmission->text() + QLatin1Char('|') + w.lblChargeSlip->text() + QLatin1Char('|') + open;
    };
    const QString opened = QStringLiteral("Admission No.|Charge Slip|111111");
    const std::pair<const char*, const char*> cases[] = {
        {"V", "Company Code|Admission No.|111111"},
        {"D", "Admission No.|Charge Slip|000000"},
        {"P", "Admission No.|Charge Slip|000000"},
        {"I", "Admission No.|Charge Slip|111001"},
    };
    auto w = Open();
    ASSERT_EQ(shown(*w), opened);
    for (const auto& [key, chosen] : cases) {
        SCOPED_TRACE(key);
        ui::ScriptedBoxes boxes;
        w->cboPaymentCode->setFocus();
        QTest::keyClick(w->cboPaymentCode, QLatin1Char(*key).toLatin1());
        QTest::keyClick(w->cboPaymentCode, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(shown(*w), QString::fromLatin1(chosen));
        QTest::keyClick(w.get(), Qt::Key_R, Qt::AltModifier);
        support::LetAccessKeyClicksFinish();
        EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(shown(*w), opened);
        EXPECT_EQ(w->cboPaymentCode->currentText(), "CASH TRANS");
        EXPECT_EQ(w->txtCreditLimit->text(), "OPEN");
    }
}

TEST_F(OrWindowTest, TheDepositTypeOfOneReceiptDoesNotFollowTheNext) {
    auto w = Open();
    w->DepositTypeCode = "AD";
    w->ResetForm();
    EXPECT_EQ(w->DepositTypeCode, "");
}

namespace {

// The in-patient listing: the admission typed is the one chosen.
class AdmissionTyped : public suite::PatientSearch {
public:
    bool PatientListing(const QString& criteria, int list) override {
        suite::PatientRecordType& r = list == ListInpatients ? Inpatient : Outpatient;
        r.IDNumber = criteria;
        r.LastName = QStringLiteral("DELA CRUZ");
        r.FirstName = QStringLiteral("JUAN S.");
        return true;
    }
};

}  // namespace

// A deposit proposes what the admission's bill still owes: admission 24005, whose deposits are
// 8,500.00 more than its bill, proposes none (it proposed -8,500.00); the bill it shows stays.
TEST_F(OrWindowTest, ADepositIsNeverProposedBelowZero) {
    session::Current().PatientLookup = std::make_shared<AdmissionTyped>();
    ui::ScriptedBoxes boxes;
    auto w = Open();
    w->cboPaymentCode->setFocus();
    QTest::keyClick(w->cboPaymentCode, Qt::Key_D);
    ASSERT_EQ(w->cboPaymentCode->currentText(), "DEPOSIT");
    QTest::keyClick(w->cboPaymentCode, Qt::Key_Return);
    w->txtIDNum->setFocus();
    QTest::keyClicks(w->txtIDNum, QStringLiteral("24005"));
    boxes.answer(ui::vbYes);  // "In Patient Deposit?"
    QTest::keyClick(w->txtIDNum, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(w->txtIDNum->text(), "24005") << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->txtTotalHospbill->text(), "-8,500.00") << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->txtGrossAmount->text(), "");
}

namespace {

void ClickAndTypeInto(QLineEdit* box, const QString& text) { entrytest::ClickAndType(box, text); }
void TabOn() { entrytest::PressOnFocus(Qt::Key_Tab); }

}  // namespace

// A typed line of 1,000.00 at 50 % (500.00), its amount typed again as 300: the percent is
// taken of 300.00, 150.00, netting 150.00 (the discount stayed 500.00, netting -200.00); then
// a typed discount of 200.00 and the amount typed again as 150: refused while the discount is
// above it.
TEST_F(OrWindowTest, AnAmountTypedAgainTakesItsPercentAndIsRefusedBelowItsDiscount) {
    session::Current().PatientLookup = std::make_shared<entrytest::TypedRevenues>();
    ui::ScriptedBoxes boxes;
    auto w = Open();
    w->cboPaymentCode->setFocus();
    QTest::keyClick(w->cboPaymentCode, Qt::Key_Return);
    QApplication::processEvents();
    ClickAndTypeInto(w->txtChargeSlip, QStringLiteral("S1"));
    boxes.answer(ui::vbYes);  // "Is this a manual charge slip?"
    TabOn();
    ClickAndTypeInto(w->txtTransCode, QStringLiteral("MR"));
    TabOn();
    ClickAndTypeInto(w->txtGrossAmount, QStringLiteral("1000"));
    TabOn();
    // A class chosen by its letters and Enter opens the percent.
    w->cboClass->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w->cboClass, QStringLiteral("SD"));
    ASSERT_TRUE(w->cboClass->currentText().startsWith("SD")) << w->cboClass->currentText().toStdString();
    QTest::keyClick(w->cboClass, Qt::Key_Return);
    QApplication::processEvents();
    ClickAndTypeInto(w->txtPercent, QStringLiteral("50"));
    TabOn();
    ASSERT_EQ(w->PaymentLines().line(0).DiscAmount, Currency::FromCents(50000)) << boxes.prompts().join('|').toStdString();
    boxes.clear();

    ClickAndTypeInto(w->txtGrossAmount, QStringLiteral("300"));
    TabOn();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(w->PaymentLines().line(0).DiscAmount, Currency::FromCents(15000));
    EXPECT_EQ(w->PaymentLines().line(0).Net, Currency::FromCents(15000));
    EXPECT_EQ(w->txtTotalDiscount->text(), "150.00");
    EXPECT_EQ(w->txtTotalAmount->text(), "150.00");

    ClickAndTypeInto(w->txtPercent, QString());
    TabOn();
    ClickAndTypeInto(w->txtTotalDiscount, QStringLiteral("200"));
    TabOn();
    ASSERT_EQ(w->PaymentLines().line(0).DiscAmount, Currency::FromCents(20000)) << boxes.prompts().join('|').toStdString();
    boxes.clear();
    ClickAndTypeInto(w->txtGrossAmount, QStringLiteral("150"));
    TabOn();
    EXPECT_EQ(boxes.prompts(),
              QStringList{"Amount must not be less than the discount and withholding tax of the line (200.00)."});
    EXPECT_EQ(QApplication::focusWidget(), w->txtGrossAmount);
}

// The payor's look-ups keyed in: an in-patient's own account is taken with its credit limit;
// an out-patient charged to a company is refused on a bill payment (back to the payment code);
// a company's code brings its name and, for class Q, "PB".
TEST_F(OrWindowTest, ThePayorsLookUpsByKeys) {
    demo_.BindSearchComponents();
    entrytest::KeyThePayorLookUps<frmDataEntry>([this] { return Open(); }, "txtPatientName", true);
}

// The receipt number typed the ways a cashier types it, by keys and by pasting: each reads to
// the series' one form and becomes the counter; a number on file is refused under any of its
// spellings (OR900001A is a demo receipt); another series' letter or one too many is refused as
// no number of the series, the counter unchanged.
TEST_F(OrWindowTest, EachSpellingOfTheNumberTakesTheOneForm) {
    struct Case {
        const char* keys;
        const char* pasted;
        const char* shown;
        const char* message;  // "" when taken
        qint64 counter;
    };
    const Case cases[] = {
        {"or 12a", "", "OR000012A", "", 12},
        {"OR", "\t000013A", "OR000013A", "", 13},
        {"OR", "\u00a0014\u00a0A", "OR000014A", "", 14},
        {"OR00000000000015A", "", "OR000015A", "", 15},
        {"16", "", "OR000016A", "", 16},
        {"or0900001a", "", "OR900001A", "OR900001A was already used.", 900001},
        {"OR", " 900001 A", "OR900001A", "OR900001A was already used.", 900001},
        {"OR17AA", "", "OR17AA",
         "OR17AA cannot be the OR Number: it is not digits only; the series holds whole numbers from 0 to 99,999,999.",
         1},
        {"OR17B", "", "OR17B",
         "OR17B cannot be the OR Number: it is not digits only; the series holds whole numbers from 0 to 99,999,999.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + c.pasted);
        session::Current().NextORNumber = 1;
        ui::ScriptedBoxes boxes;
        auto w = Open();
        QApplication::setActiveWindow(w.get());
        w->txtRefNum->setFocus();
        QTest::keyClick(w->txtRefNum, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w->txtRefNum, QString::fromUtf8(c.keys));
        if (*c.pasted) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            QTest::keyClick(w->txtRefNum, Qt::Key_V, Qt::ControlModifier);
        }
        QTest::keyClick(w->txtRefNum, Qt::Key_Return);
        EXPECT_EQ(w->txtRefNum->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(boxes.prompts().join(u'|'), QString::fromLatin1(c.message));
        EXPECT_EQ(session::Current().NextORNumber, c.counter);
    }
}
