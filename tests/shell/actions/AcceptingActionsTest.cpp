// Every window with an accepting action, a refused value in the field being edited, and the
// action pressed by each of its ways (the mouse, its access key, a function key): nothing is
// accepted or written, the field's message shows once and the focus stays in the field. The
// receipt windows' rows also press each way with a value the field takes: the action runs.
// Reset, whichever way it is pressed, drops the entry without any field's check.

#include "cards/frmAdvanceDeposit.h"
#include "cards/frmPettyCashEntry.h"
#include "common/XPButton.h"
#include "corrections/frmCardCancel.h"
#include "corrections/frmORDetailedCancellation.h"
#include "corrections/frmORDisplay.h"
#include "corrections/frmReceiptAdjustment.h"
#include "corrections/frmReceiptUpdate.h"
#include "corrections/frmRefund.h"
#include "corrections/frmTRPosting.h"
#include "creditmemo/frmCreditMemo.h"
#include "doctors/frmDoctorsRefund.h"
#include "entry/dialogs/frmDebitCardInfo.h"
#include "entry/dialogs/frmDiscount.h"
#include "entry/dialogs/frmLoyaltyCard.h"
#include "entry/dialogs/frmPF.h"
#include "entry/dialogs/frmLoyaltyCardRedeem.h"
#include "entry/manual/frmManualOREntry.h"
#include "entry/or/frmDataEntry.h"
#include "entry/pr/frmTemporaryReceipt.h"
#include "platform/db/StatementLog.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/FocusGuard.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/AccessKeys.h"
#include "support/DemoDatabase.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "../../entry/DemoReceiptSession.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// One way of pressing an action.
struct Way {
    QString name;
    std::function<void()> press;
};

// A click as the window system delivers it, at the middle of the button.
Way Click(QWidget* button) {
    return {QStringLiteral("click on ") + button->objectName(), [button] {
                QWidget* top = button->window();
                QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  button->mapTo(top, button->rect().center()));
            }};
}

// A key pressed while the focus is in the field.
Way Key(QWidget* field, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return {QKeySequence(int(modifiers) | int(key)).toString(), [field, key, modifiers] {
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : field, key, modifiers);
            }};
}

// Statements that write, and transactions begun (every save and correction is one).
int Writes(const db::StatementLog& log) {
    int writes = 0;
    for (const db::StatementLog::Entry& e : log.Entries())
        if (e.kind == db::StatementLog::Entry::Begin) ++writes;
    for (const QString& t : log.Texts()) {
        const QString s = t.trimmed().toLower();
        if (s.startsWith("insert") || s.startsWith("update") || s.startsWith("delete") || s.contains("..spcash_save") ||
            s.contains("..sp_vexa_save"))
            ++writes;
    }
    return writes;
}

class AcceptingActions : public support::DemoDatabaseTest {
protected:
    void SetUp() override {
        support::DemoDatabaseTest::SetUp();
        session::Session& s = session::Current();
        SetDemoReceiptSession(s);
        SetDemoCashierShift(s);
        SetDemoHospital(s);
        s.CollectionDate = demo_.Day();  // the demo's receipts of "today" are of its day
    }

    static void Show(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }

    // The OR window shown, CASH TRANS taken by Enter, Total Payment open for typing (as a
    // payment of a typed total has it).
    static void ShowOrWindow(frmDataEntry& w) {
        w.resize(1000, 620);
        Show(w);
        w.cboPaymentCode->setFocus();
        QTest::keyClick(w.cboPaymentCode, Qt::Key_Return);
        w.txtTotalAmount->setEnabled(true);
    }

    // The field takes the focus and `refuse` puts the refused value in it; each way is pressed
    // once. `accepted` tells whether the window took the entry (a dialog accepted, a flag set).
    static void ExpectRefusedEveryWay(const QString& window, QWidget* field, const std::function<void()>& refuse,
                                      const QString& message, const std::vector<Way>& ways,
                                      const std::function<bool()>& accepted) {
        for (const Way& way : ways) {
            SCOPED_TRACE((window + QStringLiteral(", ") + way.name).toStdString());
            field->setFocus(Qt::OtherFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), field);
            refuse();
            ui::ScriptedBoxes boxes;
            db::StatementLog log;
            way.press();
            support::LetAccessKeyClicksFinish();
            EXPECT_EQ(boxes.prompts(), QStringList{message});
            EXPECT_EQ(Writes(log), 0) << log.Texts().join('\n').toStdString();
            EXPECT_FALSE(accepted());
            QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus, field) << (focus ? focus->objectName().toStdString() : std::string("none"));
            EXPECT_TRUE(field->window()->isVisible());
        }
    }
    // The other half of each receipt window's row: a value the field takes, and each way
    // pressed once. The field's message is not shown, and the action ran: `ran` is given what
    // the window said (the action's own checks speak of the empty entry) and tells whether it ran.
    static void ExpectTakenEveryWay(const QString& window, QLineEdit* field, const QString& text,
                                    const QString& fieldMessage, const std::vector<Way>& ways,
                                    const std::function<bool(const QStringList& said)>& ran) {
        for (const Way& way : ways) {
            SCOPED_TRACE((window + QStringLiteral(", valid, ") + way.name).toStdString());
            field->setFocus(Qt::OtherFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), field);
            field->setText(text);
            ui::ScriptedBoxes boxes;
            db::StatementLog log;
            way.press();
            support::LetAccessKeyClicksFinish();
            EXPECT_FALSE(boxes.prompts().contains(fieldMessage)) << boxes.prompts().join('|').toStdString();
            EXPECT_TRUE(ran(boxes.prompts())) << boxes.prompts().join('|').toStdString();
            EXPECT_EQ(Writes(log), 0) << log.Texts().join('\n').toStdString();  // nothing to save yet
        }
    }

    // A number the box's check takes, put in the box and checked as leaving it would check it
    // (no message), so that the window's actions open on it; the focus goes back to the box.
    static void TakeNumber(QLineEdit* box, const QString& number) {
        ui::ScriptedBoxes quiet;
        box->setText(number);
        ASSERT_TRUE(ui::FocusGuard::install(box->window())->allowLeave(box, nullptr)) << number.toStdString();
        ASSERT_TRUE(quiet.prompts().isEmpty()) << quiet.prompts().join('|').toStdString();
        box->setFocus(Qt::OtherFocusReason);
    }

    static void ExpectRefusedEveryWay(const QString& window, QLineEdit* box, const QString& text, const QString& message,
                                      const std::vector<Way>& ways, const std::function<bool()>& accepted) {
        ExpectRefusedEveryWay(window, box, [box, text] { box->setText(text); }, message, ways, accepted);
    }
};

TEST_F(AcceptingActions, NothingIsTakenPastARefusedFieldWhicheverWayTheActionIsPressed) {
    ModalDriver windows;  // a window the action would open is cancelled at once

    // The three receipt windows: a Total Payment that is no amount; Save, Next and F2.
    {
        frmDataEntry w;
        ShowOrWindow(w);
        ExpectRefusedEveryWay(QStringLiteral("OR"), w.txtTotalAmount, QStringLiteral("12,34"),
                              QStringLiteral("Invalid entry for Total Payment."),
                              {Click(w.cmdSave), Key(w.txtTotalAmount, Qt::Key_S, Qt::AltModifier),
                               Key(w.txtTotalAmount, Qt::Key_F2), Click(w.cmdNext),
                               Key(w.txtTotalAmount, Qt::Key_N, Qt::AltModifier)},
                              [] { return false; });
    }
    {
        SetDemoPrSession(session::Current());
        frmTemporaryReceipt w;
        w.resize(1100, 680);
        Show(w);
        w.txtTotalAmount->setEnabled(true);
        ExpectRefusedEveryWay(QStringLiteral("PR"), w.txtTotalAmount, QStringLiteral("1e3"),
                              QStringLiteral("Invalid entry for Total Payment."),
                              {Click(w.cmdSave), Key(w.txtTotalAmount, Qt::Key_S, Qt::AltModifier), Click(w.cmdNext),
                               Key(w.txtTotalAmount, Qt::Key_N, Qt::AltModifier)},
                              [] { return false; });
    }
    {
        frmManualOREntry w;
        w.resize(1100, 700);
        Show(w);
        w.txtWTax->setEnabled(true);  // open for typing, as a line with withholding has it
        ExpectRefusedEveryWay(QStringLiteral("manual"), w.txtWTax, QStringLiteral("abc"),
                              QStringLiteral("Invalid entry for withholding tax."),
                              {Click(w.cmdSave), Key(w.txtWTax, Qt::Key_S, Qt::AltModifier), Click(w.cmdNext),
                               Key(w.txtWTax, Qt::Key_N, Qt::AltModifier)},
                              [] { return false; });
    }
    // The pharmacy's cash and card discount: an amount that is no number (SAVE's own check).
    {
        frmDiscount d;
        d.txtIDNum->setText(QStringLiteral("000101"));
        Show(d);
        ExpectRefusedEveryWay(QStringLiteral("discount"), d.txtAmount, QStringLiteral("12,34"),
                              QStringLiteral("Please check entered amount!"),
                              {Click(d.cmdSave), Key(d.txtAmount, Qt::Key_S, Qt::AltModifier)},
                              [&d] { return d.result() == QDialog::Accepted; });
    }
    // The doctors' fees of a patient: a withholding rate that is no number in the open cell.
    {
        support::DemoDatabase::CancelAdmissionFeeReceipts();  // 24001's fees owed again
        frmPF d;
        d.IDNum = QStringLiteral("24001");
        d.Query = QStringLiteral("billing..spCash_SearchProfCharges '24001','','','1', ''");
        windows.then([](QDialog& shown) {
            auto& pf = static_cast<frmPF&>(shown);
            shown.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
            pf.grdEntry->setFocus();
            pf.grdEntry->setCurrentCell(0, frmPF::ColTaxRate);
            pf.grdEntry->editItem(pf.grdEntry->item(0, frmPF::ColTaxRate));
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(editor);
            ExpectRefusedEveryWay(QStringLiteral("doctors' fees"), editor, QStringLiteral("abc"),
                                  QStringLiteral("Invalid entry for withholding tax."), {Click(pf.cmdAccept)},
                                  [&pf] { return pf.Valid; });
            pf.reject();
        });
        d.Show();
        EXPECT_FALSE(d.Valid);
    }
    // The loyalty redemption: points below zero.
    {
        frmLoyaltyCardRedeem d;
        d.LoyaltyCode = QStringLiteral("VR");
        d.txtChargeSlip->setText(QStringLiteral("1,000.00"));
        d.chkWithCard->setChecked(true);
        d.txtCardNo->setText(QStringLiteral("000101"));
        Show(d);
        d.txtCardNo->setFocus();
        ASSERT_TRUE(ui::FocusGuard::install(&d)->allowLeave(d.txtCardNo, d.txtAmount));
        ExpectRefusedEveryWay(QStringLiteral("loyalty redemption"), d.txtAmount, QStringLiteral("-500"),
                              QStringLiteral("Points to apply: The amount must not be negative."),
                              {Click(d.cmdAccept), Key(d.txtAmount, Qt::Key_A, Qt::AltModifier)},
                              [&d] { return d.Accepted || d.result() == QDialog::Accepted; });
    }
    // The loyalty card at the save: a card not on file.
    {
        frmLoyaltyCard d;
        d.chkWithCard->setChecked(true);
        Show(d);
        ExpectRefusedEveryWay(QStringLiteral("loyalty card"), d.txtCardNo, QStringLiteral("999999"),
                              QStringLiteral("Card number '999999' is not found on file."),
                              {Click(d.cmdAccept), Key(d.txtCardNo, Qt::Key_A, Qt::AltModifier)},
                              [&d] { return d.Accepted || d.result() == QDialog::Accepted; });
    }
    // The debit card: a card not on file (Accept's own look-up refuses it).
    {
        frmDebitCardInfo d;
        d.RevenueID = QStringLiteral("DE");
        d.Amount = rt::Currency::FromCents(50000);
        Show(d);
        ExpectRefusedEveryWay(QStringLiteral("debit card"), d.txtCardNum, QStringLiteral("DC-999999"),
                              QStringLiteral("The system cannot locate the specific Card Number. Please check your entry "
                                             "before proceeding!"),
                              {Click(d.cmdAccept), Key(d.txtCardNum, Qt::Key_A, Qt::AltModifier)},
                              [&d] { return d.Accept || d.result() == QDialog::Accepted; });
    }
    // The receipt's move to another date: a batch other than 1 or 2.
    {
        frmReceiptUpdate w(corrections::CorrectionServices{});
        Show(w);
        w.txtRefNum->setFocus();
        w.txtRefNum->setText(QStringLiteral("OR900003A"));
        ASSERT_TRUE(ui::FocusGuard::install(&w)->allowLeave(w.txtRefNum, w.txtNewPrincipalOR));
        ASSERT_TRUE(w.txtNewBatch->isEnabled());
        ExpectRefusedEveryWay(QStringLiteral("receipt update"), w.txtNewBatch, QStringLiteral("3"),
                              QStringLiteral("Valid values for Batch are 1 and 2 only."),
                              {Click(w.cmdSave), Key(w.txtNewBatch, Qt::Key_S, Qt::AltModifier)},
                              [&w] { return w.result() == QDialog::Accepted; });
    }
    // The over-deposit refund: a hospital refund that is no amount.
    {
        frmRefund w;
        Show(w);
        ExpectRefusedEveryWay(QStringLiteral("over-deposit refund"), w.txtGrossAmount, QStringLiteral("1,00"),
                              QStringLiteral("Amount entered is not a valid number."),
                              {Click(w.cmdSaveExit), Key(w.txtGrossAmount, Qt::Key_S, Qt::AltModifier)},
                              [&w] { return w.result() == QDialog::Accepted; });
    }
    // Petty cash: a commission with a third decimal.
    {
        frmPettyCashEntry w;
        Show(w);
        w.cmbPaymentType->setCurrentText(QStringLiteral("Others"));
        w.cmbPaymentType_LostFocus();
        w.txtPatientName->setText(QStringLiteral("WATER REFILL"));
        w.txtPatientName_LostFocus();
        ExpectRefusedEveryWay(QStringLiteral("petty cash"), w.txtCommission, QStringLiteral("10.005"),
                              QStringLiteral("Please enter an amount."),
                              {Click(w.cmdSave), Key(w.txtCommission, Qt::Key_S, Qt::AltModifier)},
                              [] { return false; });
    }
    // The advance deposit: an amount beyond the largest (Save's own check, the focus kept).
    {
        frmAdvanceDeposit w;
        w.txtIDNum->setText(QStringLiteral("24002"));
        w.txtPatientName->setText(QStringLiteral("MENDOZA, CARLOS"));
        Show(w);
        ExpectRefusedEveryWay(QStringLiteral("advance deposit"), w.txtAmount, QStringLiteral("99999999999999999999"),
                              QStringLiteral("The amount is too large. The largest amount is 9,999,999,999,999.99."),
                              {Click(w.cmdSave), Key(w.txtAmount, Qt::Key_S, Qt::AltModifier)},
                              [&w] { return w.result() == QDialog::Accepted; });
    }
    // The credit memo: a receipt not on file in the number box; both Process buttons.
    {
        frmCreditMemo::Services services;
        services.userRights = [] { return QStringLiteral("AS"); };
        services.runPicker = [](frmPostedOR&) {};
        services.showReport = [](const ReportRequest&) { return true; };
        frmCreditMemo w(services);
        w.CancelMode = true;
        Show(w);
        w.optOR->setChecked(true);
        QPushButton* all = nullptr;
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Process All")) all = b;
        ASSERT_TRUE(all);
        ExpectRefusedEveryWay(QStringLiteral("credit memo"), w.txtORNumber, QStringLiteral("OR999999Z"),
                              QStringLiteral("Receipt OR999999Z is not on file."),
                              {Click(all), Key(w.txtORNumber, Qt::Key_P, Qt::AltModifier), Click(w.cmdProcessInv)},
                              [&w] { return !w.Document().isEmpty(); });
    }
    // The doctors' refund: two fees tagged, an end date before the start in the date box.
    {
        frmDoctorsRefund w;
        Show(w);
        w.SelectPendingRow(1);
        w.cmdTag->click();
        ASSERT_TRUE(w.cmdSave->isEnabled());
        ExpectRefusedEveryWay(QStringLiteral("doctors' refund"), w.DTPickerEnd,
                              [&w] {
                                  const QSignalBlocker quiet(w.DTPickerEnd);
                                  w.DTPickerEnd->setDate(w.DTPickerStart->date().addDays(-1));
                              },
                              QStringLiteral("End Date should be greater than Start Date"),
                              {Click(w.cmdSave), Key(w.DTPickerEnd, Qt::Key_S, Qt::AltModifier)}, [] { return false; });
    }
}

// The receipt windows' rows with a value the field takes, each way pressed on a fresh window:
// the action runs. Save, Alt+S and F2 run the save's own checks, which speak of the entry not
// yet made; Next and Alt+N move to the next line (or say why not). In the OR and temporary
// receipt windows the discount options "Senior Citizen" and "None" take their second letters,
// so Alt+S and Alt+N are Save's and Next's there too (they used to move the focus between the
// option and the button, and take nothing).
TEST_F(AcceptingActions, AValidEntryIsTakenWhicheverWayTheActionIsPressed) {
    ModalDriver windows;
    const auto saveRan = [](const QStringList& said) { return !said.isEmpty(); };
    for (int way = 0; way < 5; ++way) {
        frmDataEntry w;
        ShowOrWindow(w);
        const std::vector<Way> ways = {Click(w.cmdSave), Key(w.txtTotalAmount, Qt::Key_F2),
                                       Key(w.txtTotalAmount, Qt::Key_S, Qt::AltModifier), Click(w.cmdNext),
                                       Key(w.txtTotalAmount, Qt::Key_N, Qt::AltModifier)};
        const int row = w.CurrentPaymentRow;
        ExpectTakenEveryWay(QStringLiteral("OR"), w.txtTotalAmount, QStringLiteral("1000"),
                            QStringLiteral("Invalid entry for Total Payment."), {ways[way]},
                            way < 3 ? std::function<bool(const QStringList&)>(saveRan)
                                    : [&w, row](const QStringList&) { return w.CurrentPaymentRow == row + 1; });
    }
    SetDemoPrSession(session::Current());
    for (int way = 0; way < 4; ++way) {
        frmTemporaryReceipt w;
        w.resize(1100, 680);
        Show(w);
        w.txtTotalAmount->setEnabled(true);
        const std::vector<Way> ways = {Click(w.cmdSave), Key(w.txtTotalAmount, Qt::Key_S, Qt::AltModifier),
                                       Click(w.cmdNext), Key(w.txtTotalAmount, Qt::Key_N, Qt::AltModifier)};
        const int row = w.CurrentRow;
        ExpectTakenEveryWay(QStringLiteral("PR"), w.txtTotalAmount, QStringLiteral("1000"),
                            QStringLiteral("Invalid entry for Total Payment."), {ways[way]},
                            [&w, row](const QStringList& said) { return !said.isEmpty() || w.CurrentRow != row; });
    }
    for (int way = 0; way < 4; ++way) {
        frmManualOREntry w;
        w.resize(1100, 700);
        Show(w);
        w.txtWTax->setEnabled(true);
        const std::vector<Way> ways = {Click(w.cmdSave), Key(w.txtWTax, Qt::Key_S, Qt::AltModifier),
                                       Click(w.cmdNext), Key(w.txtWTax, Qt::Key_N, Qt::AltModifier)};
        const int row = w.CurrentRow;
        ExpectTakenEveryWay(QStringLiteral("manual"), w.txtWTax, QStringLiteral("10"),
                            QStringLiteral("Invalid entry for withholding tax."), {ways[way]},
                            [&w, row](const QStringList& said) { return !said.isEmpty() || w.CurrentRow != row; });
    }
}

// The windows that give money back, each with a receipt of the demo's day loaded and then a
// number its box refuses typed over it: the action posts neither the number typed nor the
// receipt loaded before it.
TEST_F(AcceptingActions, NothingIsGivenBackPastARefusedNumberWhicheverWayTheActionIsPressed) {
    ModalDriver windows;
    corrections::CorrectionServices services;
    services.askAccessCode = [] { return QStringLiteral("2001"); };
    services.userRights = [] { return QStringLiteral("AS"); };

    // Individual adjustment: OR900008A's lines all tagged, then the number emptied, cancelled
    // or not on file (the last two pass the box with their message and close the action).
    {
        frmORDetailedCancellation w(QStringLiteral("2001"));
        Show(w);
        struct Case {
            const char* typed;
            const char* message;
        };
        const Case cases[] = {
            {"", "Please enter OR #"},
            {"OR900002A", "OR900002A is already cancelled."},
            {"OR999999Z", "Receipt OR999999Z not found on file."},
        };
        for (const Case& c : cases) {
            const QString typed = QString::fromLatin1(c.typed);
            ExpectRefusedEveryWay(QStringLiteral("individual adjustment"), w.txtORNumber,
                                  [&w, typed] {
                                      TakeNumber(w.txtORNumber, QStringLiteral("OR900008A"));
                                      ASSERT_GT(w.grdDetails->topLevelItemCount(), 0);
                                      w.chkSelectAll->setChecked(true);
                                      w.chkSelectAll_Click();
                                      ASSERT_TRUE(w.cmdCancel->isEnabled());
                                      w.txtORNumber->setText(typed);
                                  },
                                  QString::fromLatin1(c.message),
                                  {Click(w.cmdCancel), Key(w.txtORNumber, Qt::Key_A, Qt::AltModifier)},
                                  [&w] { return w.result() == QDialog::Accepted; });
        }
    }
    // The refund of single items: OR900007A loaded, then the earlier day's OR900001A.
    {
        frmReceiptAdjustment w;
        Show(w);
        ExpectRefusedEveryWay(QStringLiteral("item refund"), w.txtRefNum,
                              [&w] {
                                  TakeNumber(w.txtRefNum, QStringLiteral("OR900007A"));
                                  w.txtRefNum->setText(QStringLiteral("OR900001A"));
                              },
                              QStringLiteral("The receipt is already reported."),
                              {Click(w.cmdSave), Key(w.txtRefNum, Qt::Key_S, Qt::AltModifier)},
                              [&w] { return w.result() == QDialog::Accepted; });
    }
    // TR posting: PR0000101 shown with its OR number, then the posted PR0000104.
    {
        frmTRPosting w;
        Show(w);
        ExpectRefusedEveryWay(QStringLiteral("TR posting"), w.txtPRNumber,
                              [&w] {
                                  TakeNumber(w.txtPRNumber, QStringLiteral("PR0000101"));
                                  ASSERT_TRUE(w.cmdCancel[0]->isEnabled());
                                  w.txtPRNumber->setText(QStringLiteral("PR0000104"));
                              },
                              QStringLiteral("PR0000104 is already posted."),
                              {Click(w.cmdCancel[0]), Key(w.txtPRNumber, Qt::Key_P, Qt::AltModifier)},
                              [&w] { return w.result() == QDialog::Accepted; });
    }
    // Card transaction maintenance: the open CC000001 with a reason, then the cancelled CC000002.
    {
        frmCardCancel w(services);
        Show(w);
        w.txtReason->setText(QStringLiteral("WRONG CARD"));
        ExpectRefusedEveryWay(QStringLiteral("card cancellation"), w.txtSearch,
                              [&w] {
                                  TakeNumber(w.txtSearch, QStringLiteral("CC000001"));
                                  ASSERT_TRUE(w.cmdCancel[0]->isEnabled());
                                  w.txtSearch->setText(QStringLiteral("CC000002"));
                              },
                              QStringLiteral("This transaction has already been cancelled."),
                              {Click(w.cmdCancel[0]), Click(w.cmdCancel[1]), Key(w.txtSearch, Qt::Key_A, Qt::AltModifier)},
                              [&w] { return w.result() == QDialog::Accepted; });
    }
    // Receipt cancellation, as the head cashier whose settings show Adjust: the open OR900003A
    // with a reason, then the cancelled OR900002A.
    {
        session::Current().CurrentUser->SetIdentity(QStringLiteral("2001"), QStringLiteral("Jose R. Reyes"),
                                                    QStringLiteral("S"));
        frmORDisplay w(services);
        Show(w);
        ASSERT_TRUE(w.cmdCancel[1]->isVisible());
        w.txtReasonForORCancellation->setText(QStringLiteral("WRONG PAYOR"));
        ExpectRefusedEveryWay(QStringLiteral("receipt cancellation"), w.txtORNumber,
                              [&w] {
                                  TakeNumber(w.txtORNumber, QStringLiteral("OR900003A"));
                                  ASSERT_TRUE(w.cmdCancel[0]->isEnabled());
                                  w.txtORNumber->setText(QStringLiteral("OR900002A"));
                              },
                              QStringLiteral("OR900002A is already cancelled."),
                              {Click(w.cmdCancel[0]), Click(w.cmdCancel[1]),
                               Key(w.txtORNumber, Qt::Key_A, Qt::AltModifier)},
                              [&w] { return w.result() == QDialog::Accepted; });
    }
}

// The two cancellation windows, each with an open receipt typed in its number box and a reason:
// Enter takes the number (the receipt loaded, both actions open, the focus moved on); with the
// focus back in the box, each button clicked and Alt+A run the action on that receipt, which
// asks the cashier's word (answered No: nothing is posted), and so does the cancel button's own
// key, Alt+N for the card window's "Ca&ncel" and Alt+O for the receipt cancellation's
// "Cancel &OR" ("&Close" keeps C); these windows have no function key. Last, the cancellation
// by keys alone (Enter, Tab to the reason, Tab on to "Cancel", Space, Yes; the receipt's lines
// are only shown and do not keep Tab) is posted, the window closes, and the number typed again
// is refused as cancelled.
TEST_F(AcceptingActions, AValidNumberIsTakenByTheCancellationWindowsWhicheverWayTheActionIsPressed) {
    ModalDriver windows;
    corrections::CorrectionServices services;
    services.askAccessCode = [] { return QStringLiteral("2001"); };
    services.userRights = [] { return QStringLiteral("AS"); };
    session::Current().CurrentUser->SetIdentity(QStringLiteral("2001"), QStringLiteral("Jose R. Reyes"),
                                                QStringLiteral("S"));

    const QString cancelQuestion = QStringLiteral("This will CANCEL the receipt. Do you want to proceed?");
    const QString adjustQuestion = QStringLiteral("This will ADJUST the receipt. Do you want to proceed?");

    // The number typed into its box, which keeps the focus.
    const auto typeNumber = [](QLineEdit* box, const QString& number) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        QTest::keyClicks(box, number);
        ASSERT_EQ(QApplication::focusWidget(), box);
    };
    // Tab from where the focus is until `to` has it.
    const auto tabTo = [](QWidget* to) {
        for (int i = 0; i < 10 && QApplication::focusWidget() != to; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), to);
    };

    // One way pressed on a fresh window (the reason given beforehand, as leaving the empty
    // number box for it would be refused): the receipt typed is taken, and the action asks the
    // cashier's word (Enter only takes the number); nothing is written.
    struct Case {
        const char* way;
        int button;   // -1: Enter in the number box; 2: Alt+A; 3: Alt and the cancel button's key
        int key = 0;  // the cancel button's key
    };
    const Case cases[] = {{"Enter", -1}, {"click on Cancel", 0}, {"click on Adjust", 1}, {"Alt+A", 2}};
    const auto expectTaken = [&](const QString& window, const Case& c, QDialog& w, QLineEdit* box,
                                 const QString& number, ui::ControlArray<QPushButton>& buttons,
                                 const std::function<QString()>& loaded) {
        SCOPED_TRACE((window + QStringLiteral(", ") + QString::fromLatin1(c.way)).toStdString());
        if (c.button != -1) {
            // The actions open once the number is taken; the focus goes back to its box.
            QTest::keyClick(box, Qt::Key_Return);
            ASSERT_EQ(loaded(), number);
            box->setFocus(Qt::OtherFocusReason);
        }
        ui::ScriptedBoxes boxes;  // the cashier's word left at its default, No
        db::StatementLog log;
        if (c.button == -1) QTest::keyClick(box, Qt::Key_Return);
        else if (c.button == 2) QTest::keyClick(box, Qt::Key_A, Qt::AltModifier);
        else if (c.button == 3) QTest::keyClick(box, Qt::Key(c.key), Qt::AltModifier);
        else Click(buttons[c.button]).press();
        support::LetAccessKeyClicksFinish();
        EXPECT_EQ(loaded(), number);
        EXPECT_TRUE(buttons[0]->isEnabled());
        EXPECT_TRUE(buttons[1]->isEnabled());
        const QStringList expected = c.button == -1 ? QStringList{}
                                     : c.button == 0 || c.button == 3 ? QStringList{cancelQuestion}
                                                     : QStringList{adjustQuestion};
        EXPECT_EQ(boxes.prompts(), expected);
        if (c.button == -1) EXPECT_NE(QApplication::focusWidget(), box);
        EXPECT_EQ(Writes(log), 0) << log.Texts().join('\n').toStdString();
        EXPECT_TRUE(w.isVisible());
        EXPECT_NE(w.result(), QDialog::Accepted);
    };

    // Card transaction maintenance: the open CC000001.
    std::vector<Case> cardCases(std::begin(cases), std::end(cases));
    cardCases.push_back({"Alt+N", 3, Qt::Key_N});
    for (const Case& c : cardCases) {
        frmCardCancel w(services);
        Show(w);
        w.txtReason->setText(QStringLiteral("WRONG CARD"));
        typeNumber(w.txtSearch, QStringLiteral("CC000001"));
        expectTaken(QStringLiteral("card cancellation"), c, w, w.txtSearch, QStringLiteral("CC000001"), w.cmdCancel,
                    [&w] { return w.Loaded(); });
    }
    // Receipt cancellation, as the head cashier whose settings show Adjust: the open OR900003A.
    std::vector<Case> receiptCases(std::begin(cases), std::end(cases));
    receiptCases.push_back({"Alt+O", 3, Qt::Key_O});
    for (const Case& c : receiptCases) {
        frmORDisplay w(services);
        Show(w);
        ASSERT_TRUE(w.cmdCancel[1]->isVisible());
        w.txtReasonForORCancellation->setText(QStringLiteral("WRONG PAYOR"));
        typeNumber(w.txtORNumber, QStringLiteral("OR900003A"));
        expectTaken(QStringLiteral("receipt cancellation"), c, w, w.txtORNumber, QStringLiteral("OR900003A"),
                    w.cmdCancel, [&w] { return w.Loaded(); });
    }

    // The whole cancellation by keys, then the number typed again on a fresh window.
    const auto cancelByKeys = [&](const QString& window, QDialog& w, QLineEdit* box, const QString& number,
                                  QLineEdit* reason, const QString& reasonText, QPushButton* cancel,
                                  const QString& done) {
        SCOPED_TRACE((window + QStringLiteral(", by keys")).toStdString());
        typeNumber(box, number);
        QTest::keyClick(box, Qt::Key_Return);
        tabTo(reason);
        QTest::keyClicks(reason, reasonText);
        tabTo(cancel);
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbYes);
        db::StatementLog log;
        QTest::keyClick(cancel, Qt::Key_Space);
        support::LetAccessKeyClicksFinish();
        EXPECT_EQ(boxes.prompts(), (QStringList{cancelQuestion, done}));
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_GT(Writes(log), 0);
    };
    {
        frmCardCancel w(services);
        Show(w);
        cancelByKeys(QStringLiteral("card cancellation"), w, w.txtSearch, QStringLiteral("CC000001"), w.txtReason,
                     QStringLiteral("WRONG CARD"), w.cmdCancel[0],
                     QStringLiteral("Card transaction has been CANCELLED."));
    }
    {
        frmCardCancel w(services);
        Show(w);
        ExpectRefusedEveryWay(QStringLiteral("card cancellation, posted"), w.txtSearch, QStringLiteral("CC000001"),
                              QStringLiteral("This transaction has already been cancelled."),
                              {Key(w.txtSearch, Qt::Key_Return)}, [&w] { return !w.Loaded().isEmpty(); });
    }
    {
        frmORDisplay w(services);
        Show(w);
        cancelByKeys(QStringLiteral("receipt cancellation"), w, w.txtORNumber, QStringLiteral("OR900003A"),
                     w.txtReasonForORCancellation, QStringLiteral("WRONG PAYOR"), w.cmdCancel[0],
                     QStringLiteral("OR has been CANCELLED."));
    }
    {
        frmORDisplay w(services);
        Show(w);
        ExpectRefusedEveryWay(QStringLiteral("receipt cancellation, posted"), w.txtORNumber,
                              QStringLiteral("OR900003A"), QStringLiteral("OR900003A is already cancelled."),
                              {Key(w.txtORNumber, Qt::Key_Return)}, [&w] { return !w.Loaded().isEmpty(); });
    }
}

// The OR window's calculator key takes nothing from the entry: it opens past a refused field,
// with no message (F2 waits for the field, above).
TEST_F(AcceptingActions, TheCalculatorKeyDoesNotWaitForTheField) {
    frmDataEntry w;
    ShowOrWindow(w);
    w.txtTotalAmount->setFocus();
    w.txtTotalAmount->setText(QStringLiteral("12,34"));
    ui::ScriptedBoxes boxes;
    QTest::keyClick(w.txtTotalAmount, Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_TRUE(boxes.prompts().isEmpty()) << boxes.prompts().join('|').toStdString();
    QWidget* calculator = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QStringLiteral("frmCalculator") && top->isVisible()) calculator = top;
    EXPECT_TRUE(calculator);
    if (calculator) calculator->close();
    EXPECT_EQ(w.txtTotalAmount->text(), "12,34");  // the field as it was, for the cashier to correct
}


const QString kDropQuestion = QStringLiteral(
    "Do you want to ignore the data entry made on the screen? if YES, data entered will be cleared and will not be "
    "saved. if NO, you may continue with this option.");

// Reset in the three receipt windows, pressed by its access key (and clicked) while a field
// is being edited: the entry is dropped after the one question, the focus is on Payment Code,
// and no field's check traps the cashier on the way.
class ResetByKey : public AcceptingActions {
protected:
    static void Show(QWidget& w, int width, int height) {
        w.resize(width, height);
        QApplication::setActiveWindow(&w);
        AcceptingActions::Show(w);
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

    // The payor typed, AS0000012 typed in the slip field and not left, Alt+R and Yes.
    template <class W>
    static void ResetWithSlipTyped(W& w, const QString& freshPayor, const QString& payor) {
        TypeInto(w.txtPatientName, payor);
        TypeInto(w.txtChargeSlip, QStringLiteral("AS0000012"));
        ExpectDroppedByReset(w, freshPayor, [&w] { QTest::keyClick(w.txtChargeSlip, Qt::Key_R, Qt::AltModifier); });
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

    ResetWithSlipTyped(w, fresh, QStringLiteral("."));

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
    ResetWithSlipTyped(w, fresh, QStringLiteral("DELA CRUZ"));

    TypeInto(w.txtPatientName, QStringLiteral("DELA CRUZ"));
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
    ResetWithSlipTyped(w, w.txtPatientName->text(), QStringLiteral("DELA CRUZ, JUAN S."));
}

}  // namespace
