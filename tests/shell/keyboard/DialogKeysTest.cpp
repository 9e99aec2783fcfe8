// Dialogs worked by the keys a cashier presses on a desktop: the credit memo's return grid, Esc
// on the windows built on the owner-drawn button, and the access keys that two controls of a
// window share.

#include "CashierDeskTest.h"
#include "support/Desktop.h"
#include "support/XKeys.h"

#include "cards/frmLoyaltyCardCompany.h"
#include "cards/frmPettyCashEntry.h"
#include "common/XPButton.h"
#include "common/ctlGrid.h"
#include "corrections/frmCardCancel.h"
#include "corrections/frmORDisplay.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/ModalDialog.h"
#include "creditmemo/ReturnGrid.h"
#include "creditmemo/frmCreditMemo.h"
#include "reports/dialogs/ReportInputs.h"
#include "reports/dialogs/frmReportDateShift.h"
#include "creditmemo/frmPostedOR.h"
#include "session/Session.h"
#include "shell/frmMainCashier.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace {

class DialogKeysTest : public CashierDeskTest {
protected:
    static std::function<bool()> At(const char* field) {
        return [field] { return support::XKeys::FocusName() == QLatin1String(field); };
    }
    static std::function<bool()> Box(const QString& text) {
        return [text] {
            auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return b && b->text() == text;
        };
    }
    template <typename W>
    static W* Active() {
        return qobject_cast<W*>(QApplication::activeModalWidget());
    }
};

// File > Credit Memo by keys: a receipt's number in credit-advise mode is told where it
// belongs; Tab reaches the selected option, whose arrows switch the mode; the receipt taken,
// Enter from the payor opens the item cell, Enter on it empty opens the posted lines, Down and
// Enter pick the second, and the editor goes on to its quantity; Esc ends the cell's edit, the arrows move the grid's cell, Tab
// and Shift+Tab go on from the grid and back into it, and Esc on the grid closes the window.
TEST_F(DialogKeysTest, TheCreditMemoReturnGridIsReachedAndWorkedByKeys) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    frmMainCashier window;
    window.resize(1200, 800);
    ASSERT_TRUE(support::ShowActive(window));
    bool closed = false;
    QTimer::singleShot(0, &window, [&window, &closed] {
        window.OpenCreditMemo();
        closed = true;
    });
    const auto memo = [] { return Active<frmCreditMemo>(); };
    QString picked;   // the item of the picker's second line
    int rowAt = -1, colAt = -1;
    const auto cell = [&memo, &rowAt, &colAt](int row, int col) {
        return [&memo, &rowAt, &colAt, row, col] {
            frmCreditMemo* m = memo();
            if (!m) return false;
            rowAt = m->grdCreditMemo->Row();
            colAt = m->grdCreditMemo->Col();
            return rowAt == row && colAt == col && support::XKeys::FocusName() == QLatin1String("grdGrid");
        };
    };
    const auto modeIs = [&memo](bool receipt, const char* label) {
        return [&memo, receipt, label] {
            frmCreditMemo* m = memo();
            return m && m->optOR->isChecked() == receipt && m->lblLabel[1]->text() == QLatin1String(label) &&
                   support::XKeys::FocusName() == QLatin1String(receipt ? "optOR" : "optCreditAdvise");
        };
    };
    support::XKeys keys;
    keys.until("the number box", At("txtORNumber"))
        // The window opens in credit-advise mode: a receipt's number is refused as no advise.
        .type("OR900461A").key("Return")
        .until("the number refused", Box(QStringLiteral("Credit Advise No. OR900461A is not on file.\n"
                                                        "OR900461A is a receipt: choose \"OR Number\" to take back its items.")))
        .keyUntil("Return", "the refusal answered", [&memo] { return memo() != nullptr; })
        .until("back in the number box", At("txtORNumber"))
        .key("ctrl+a").key("BackSpace")
        // The selected option is the stop after the print box; Left and Right switch it.
        .key("Tab").until("the payor box", At("txtReceivedFrom"))
        .key("Tab").until("the print box", At("chkPrint"))
        .key("Tab").until("Credit Advise", modeIs(false, "Credit Advise No."))
        .key("Left").until("OR Number by Left", modeIs(true, "OR Number"))
        .key("Right").until("Credit Advise by Right", modeIs(false, "Credit Advise No."))
        .key("Left").until("OR Number again", modeIs(true, "OR Number"))
        // The number box is the stop after the option.
        .key("Tab").until("the number box again", At("txtORNumber"))
        .type("OR900461A").key("Return")
        .until("the receipt taken", At("txtReceivedFrom"))
        .key("Return").until("the item cell's editor", [&memo] {
            frmCreditMemo* m = memo();
            return m && support::XKeys::FocusName() == QLatin1String("txtEntry") &&
                   m->grdCreditMemo->Row() == 1 && m->grdCreditMemo->Col() == creditmemo::colItem;
        })
        .key("Return").until("the posted lines", At("flexORDetails"))
        .key("Down").until("the second line", [&picked] {
            auto* p = Active<frmPostedOR>();
            if (!p || p->flexORDetails->currentRow() != 1) return false;
            picked = p->flexORDetails->item(1, 4)->text().trimmed();
            return true;
        })
        // The line picked with Enter is confirmed: the editor moves on to its quantity.
        .key("Return").until("the line written, its quantity edited", [&memo, &picked] {
            frmCreditMemo* m = memo();
            return m && support::XKeys::FocusName() == QLatin1String("txtEntry") &&
                   m->grdCreditMemo->GetText(1, creditmemo::colItem) == picked &&
                   m->grdCreditMemo->Col() == creditmemo::colQtyRet;
        })
        // Esc ends the edit and leaves the grid's cell on the quantity; the arrows move it.
        .key("Escape").until("the grid, on the quantity", cell(1, creditmemo::colQtyRet))
        .key("Right").until("the amount", cell(1, creditmemo::colAmount))
        .key("Left").key("Left").until("the quantity received", cell(1, creditmemo::colQtyRec))
        // Tab goes on to the collector; Shift+Tab comes back to the grid, where it was.
        .key("Tab").until("the collector", At("txtCollectorID"))
        .key("shift+Tab").until("the grid again", cell(1, creditmemo::colQtyRec))
        // Esc on the grid, no cell edited, is the window's: it closes (it opened the cell's
        // editor, whose Esc ended it, and so on without end).
        .key("Escape").until("the window closed by Esc", [&closed] { return closed; });
    const QString failure = keys.Play();
    ASSERT_EQ(failure, QString()) << "the focus is in " << support::XKeys::FocusName().toStdString() << ", cell "
                                  << rowAt << "," << colAt;
    EXPECT_FALSE(picked.isEmpty());
}

// The dialogs built on the owner-drawn button: Esc with a button focused reaches the dialog.
// Loyalty Card: Esc on "&Save" or on "&Close" closes it, as "&Close" does. Petty cash with an
// entry typed: Esc on a button is "Exit", which asks first: No keeps the entry, Yes leaves.
TEST_F(DialogKeysTest, EscOnAnOwnerDrawnButtonReachesTheDialog) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    QWidget desk;
    desk.resize(400, 300);
    ASSERT_TRUE(support::ShowActive(desk));
    for (const char* button : {"cmdReject", "cmdAccept"}) {
        SCOPED_TRACE(button);
        bool closed = false;
        QTimer::singleShot(0, &desk, [&desk, &closed] {
            frmLoyaltyCardCompany dialog(&desk);
            ui::ExecModal(dialog);
            closed = true;
        });
        support::XKeys keys;
        keys.until("the dialog", [] { return Active<frmLoyaltyCardCompany>() != nullptr; })
            .keyUntil("shift+Tab", "the button", At(button))
            .key("Escape")
            .until("the dialog closed", [&closed] { return closed; });
        EXPECT_EQ(keys.Play(), QString());
    }

    bool closed = false;
    QTimer::singleShot(0, &desk, [&desk, &closed] {
        frmPettyCashEntry dialog(&desk);
        // An entry the window would lose (nothing typed, Esc closes it without a question).
        dialog.txtORNumber->setText(QStringLiteral("PC-000002"));
        ui::ExecModal(dialog);
        closed = true;
    });
    const auto onButton = [] { return qobject_cast<XPButton*>(QApplication::focusWidget()) != nullptr; };
    const QString question = QStringLiteral("Are you sure you want to exit?");
    support::XKeys keys;
    keys.until("the petty cash window", [] { return Active<frmPettyCashEntry>() != nullptr; })
        .keyUntil("shift+Tab", "a button", onButton)
        .key("Escape")
        .until("the question", Box(question))
        .key("n")
        .until("back on the button", [onButton] { return Active<frmPettyCashEntry>() && onButton(); })
        .key("Escape")
        .until("the question again", Box(question))
        .key("y")
        .until("the window closed", [&closed] { return closed; });
    EXPECT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
}

// A box whose check refuses what was typed keeps the cashier as it is left forward; Shift+Tab
// then goes back untold (it said the refusal again and held the cashier in the box), and Esc
// closes the window. Loyalty Card: a card number not on file, back to the check box before it.
// Daily Collection: a collector not on file; View pressed from the box before it checks the
// collector again: refused, the cashier back in the box, the dialog still up.
TEST_F(DialogKeysTest, ABoxRefusedIsLeftBackwardsWithNothingSaidAgain) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    struct Case {
        const char* window;  // the dialog's object name
        std::function<QDialog*(QWidget*)> make;
        const char* box;
        const char* typed;
        const char* refused;
        const char* before;  // the box Shift+Tab reaches (null: any other)
        const char* view;    // the key that runs the dialog's job, checking the box again (null: none)
    };
    const Case cases[] = {
        {"frmLoyaltyCardCompany", [](QWidget* desk) -> QDialog* { return new frmLoyaltyCardCompany(desk); }, "txtCardNo", "1",
         "Card number '1' is not found on file.", "chkWithCard", nullptr},
        {"frmReportDateShift", [](QWidget* desk) -> QDialog* { return new frmReportDateShift(ReportInputs::FromShared(), desk); },
         "txtCollectorID", "9999", "Collector not found on file.", nullptr, "alt+v"},
    };
    QWidget desk;
    desk.resize(400, 300);
    ASSERT_TRUE(support::ShowActive(desk));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        bool closed = false;
        QTimer::singleShot(0, &desk, [&desk, &closed, &c] {
            std::unique_ptr<QDialog> dialog(c.make(&desk));
            ui::ExecModal(*dialog);
            closed = true;
        });
        const QString window = QLatin1String(c.window);
        const auto up = [window] {
            QWidget* m = QApplication::activeModalWidget();
            return m && m->objectName() == window;
        };
        const auto at = [up](const char* field) {
            return [up, field] { return up() && support::XKeys::FocusName() == QLatin1String(field); };
        };
        const auto inBox = at(c.box);
        const QString refused = QLatin1String(c.refused);
        support::XKeys keys;
        keys.until("the dialog", up)
            .click(QLatin1String(c.box))
            .until("the box", inBox)
            .key(QStringLiteral("ctrl+a"))
            .type(QLatin1String(c.typed))
            .key(QStringLiteral("Tab"))
            .until("refused", Box(refused))
            .keyUntil(QStringLiteral("Return"), "back in the box", inBox)
            .key(QStringLiteral("shift+Tab"))
            .until("the box before it, nothing said", c.before ? at(c.before) : std::function<bool()>([up, inBox] { return up() && !inBox(); }));
        if (c.view)
            keys.key(QLatin1String(c.view))
                .until("refused again by the dialog's job", Box(refused))
                .keyUntil(QStringLiteral("Return"), "back in the box after it", inBox);
        keys.key(QStringLiteral("Escape")).until("the dialog closed", [&closed] { return closed; });
        EXPECT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    }
}

// The two cancellation windows by keys, a receipt loaded so that their buttons are open: the
// cancel button and "Close" were both marked C, and Alt+C only moved the focus between them.
// Close keeps C and the cancellation takes a letter of its own ("Cancel &OR", "Ca&ncel"): Alt+C
// closes the window at the first press; the cancel button's key runs it (the reason left empty,
// it asks for one and the window stays).
TEST_F(DialogKeysTest, TheCancellationWindowsCloseByAltCAndCancelByTheirOwnKey) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    session::Current().CurrentUser->SetIdentity(QStringLiteral("2001"), QStringLiteral("Jose R. Reyes"),
                                                QStringLiteral("AS"));
    corrections::CorrectionServices services;
    services.askAccessCode = [] { return QStringLiteral("2001"); };
    services.userRights = [] { return QStringLiteral("AS"); };
    struct Case {
        bool receipt;       // OR Cancellation, else Card Transaction Maintenance
        const char* key;
        const char* asked;  // what the cancel button says; none: the key closes the window
    };
    const Case cases[] = {
        {true, "alt+c", nullptr},
        {true, "alt+o", "Please provide Reason for OR cancellation."},
        {false, "alt+c", nullptr},
        {false, "alt+n", "Please provide Reason for the cancellation."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.receipt ? "OR Cancellation, " : "Card Transaction Maintenance, ") + c.key);
        std::unique_ptr<QDialog> w;
        std::function<bool()> loaded;
        const char* numberBox = c.receipt ? "txtORNumber" : "txtSearch";
        const QString number = c.receipt ? QStringLiteral("OR900003A") : QStringLiteral("CC000001");
        if (c.receipt) {
            auto* d = new frmORDisplay(services);
            loaded = [d, number] { return d->Loaded() == number && d->cmdCancel[0]->isEnabled(); };
            w.reset(d);
        } else {
            auto* d = new frmCardCancel(services);
            loaded = [d, number] { return d->Loaded() == number && d->cmdCancel[0]->isEnabled(); };
            w.reset(d);
        }
        ASSERT_TRUE(support::ShowActive(*w));
        QDialog* window = w.get();
        support::XKeys keys;
        keys.until("the number box", At(numberBox))
            .type(number)
            .key("Return")
            .until("the receipt loaded", loaded)
            .key(QLatin1String(c.key));
        if (!c.asked) {
            keys.until("the window closed", [window] { return !window->isVisible(); });
        } else {
            keys.until("the reason asked", Box(QLatin1String(c.asked)))
                .key("Return")
                .until("the box answered", [window] { return !QApplication::activeModalWidget() && window->isActiveWindow(); });
        }
        ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
        EXPECT_EQ(window->isVisible(), c.asked != nullptr);
    }
}

}  // namespace
