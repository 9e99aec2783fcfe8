// The doctors' fee list worked by the keys a cashier presses on a desktop: it opens with the
// focus on its first fee, Enter goes through the fee's entries to Accept, and Enter on the
// focused Accept (or Cancel) presses it.

#include "SideDialogsFixture.h"

#include "entry/common/lines/FeeLines.h"
#include "entry/dialogs/frmPF.h"
#include "support/Desktop.h"
#include "support/QStringPrinter.h"
#include "support/XKeys.h"

#include <QApplication>
#include <QTableWidget>

namespace {

class FeeListKeys : public SideDialogsTest {
protected:
    // Admission 24001's fees owed again: D002's 5,000.00 at his default rate of 15, then
    // D001's 3,000.00 (4,000.00 less 1,000.00 credited) at 10.
    static frmPF& Opened() {
        frmPF& dialog = frmPF::Instance();
        dialog.IDNum = QStringLiteral("24001");
        dialog.AccountNum = QString();
        dialog.PatientName = QStringLiteral("MEDILINK HEALTH PLAN INC.");
        dialog.Query = QStringLiteral("billing..spCash_SearchProfCharges '24001','','','1', ''");
        dialog.OnReceipt = nullptr;
        return dialog;
    }
    // The focus on the first fee's row of the list, no cell open.
    static bool OnFirstFee(const frmPF& d) {
        return QApplication::focusWidget() == d.grdEntry && d.grdEntry->currentRow() == 0;
    }
};

}  // namespace

// The list taken twice by keys. The first time D002's fee is lowered to 4,000.00: F2 opens the
// first fee's amount on the row the list opened on, Enter takes each entry (the amount, Tax
// W/Held? "Y", the rate, no withheld tax) of both fees and goes on to Accept, whose Enter
// accepts: 4,000.00 and 3,000.00, within the 8,000.00 listed. The second showing opens on the
// first fee again (not on the Accept the first one left focused); Enter through the fees to
// Accept, Tab to Cancel and Enter there leave them untaken, the first showing's lines kept. (The list opened with the focus in
// its read-only Admission No. box, and Enter on the focused Accept did nothing.)
TEST_F(FeeListKeys, TheListOpensOnItsFirstFeeAndEnterPressesTheFocusedButton) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    support::DemoDatabase::CancelAdmissionFeeReceipts();
    frmPF& dialog = Opened();
    QString played;
    windows.then([&played, &dialog](QDialog& d) {
        support::XKeys keys;
        keys.until("the list active", [&d] { return QApplication::activeWindow() == &d; })
            .until("the focus on the first fee", [&dialog] { return OnFirstFee(dialog); })
            .key("F2")
            .until("the first fee's amount open", [] { return support::XKeys::FocusName() != QLatin1String("grdEntry"); })
            .key("ctrl+a")
            .type("4000")
            .key("Return Return Return Return Return Return Return Return")
            .until("Accept", [] { return support::XKeys::FocusName() == QLatin1String("cmdAccept"); })
            .key("Return")
            .until("the list closed", [&d] { return !d.isVisible(); });
        played = keys.Play();
    });
    dialog.Show();
    EXPECT_EQ(played, QString());
    EXPECT_TRUE(dialog.Valid);
    const auto taken = [] {
        QStringList out;
        for (const entry::FeeLine& f : entry::FeeLines())
            out << QStringLiteral("%1 %2 %3 %4 %5").arg(f.DeptCode, f.ItemCode, QString::number(f.Amount.ToDouble(), 'f', 2), f.TaxWithheld, f.TaxRate);
        return out;
    };
    const QStringList first = {QStringLiteral("MD D002 4000.00 Y 15"), QStringLiteral("MD D001 3000.00 Y 10")};
    EXPECT_EQ(taken(), first);

    Opened();
    windows.then([&played, &dialog](QDialog& d) {
        support::XKeys keys;
        keys.until("the list active again", [&d] { return QApplication::activeWindow() == &d; })
            .until("the focus on the first fee again", [&dialog] { return OnFirstFee(dialog); })
            .key("F2")
            .until("the first fee's amount open again", [] { return support::XKeys::FocusName() != QLatin1String("grdEntry"); })
            .key("Return Return Return Return Return Return Return Return")
            .until("Accept again", [] { return support::XKeys::FocusName() == QLatin1String("cmdAccept"); })
            .key("Tab")
            .until("Cancel", [] { return support::XKeys::FocusName() == QLatin1String("cmdCancel"); })
            .key("Return")
            .until("the list closed", [&d] { return !d.isVisible(); });
        played = keys.Play();
    });
    dialog.Show();
    EXPECT_EQ(played, QString());
    EXPECT_FALSE(dialog.Valid);
    EXPECT_EQ(taken(), first);
}

// Every way out of the fee list by keys: Tab from the fees goes on to Accept and Shift+Tab
// back to the fees (they cycled inside the grid); Alt+A accepts from the fees, Alt+C cancels;
// and the Enter walk that ends on Accept shows it focused (its focus mark drawn: the keyboard
// moved it). (Alt+A and Alt+C did nothing, and Accept took the focus without its mark.)
TEST_F(FeeListKeys, TabAndTheAccessKeysLeaveTheFeesForTheButtons) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    support::DemoDatabase::CancelAdmissionFeeReceipts();
    const auto focusOn = [](const char* name) { return [name] { return support::XKeys::FocusName() == QLatin1String(name); }; };
    struct Case {
        const char* what;
        std::function<void(support::XKeys&, QDialog&)> keys;
        bool valid;
    };
    const Case cases[] = {
        {"Tab to Accept, Shift+Tab back, Tab and Enter",
         [&focusOn](support::XKeys& k, QDialog&) {
             k.key("Tab").until("Accept", focusOn("cmdAccept")).key("shift+Tab").until("the fees", focusOn("grdEntry"))
                 .key("Tab").until("Accept again", focusOn("cmdAccept")).key("Return");
         },
         true},
        {"Alt+A from the fees", [](support::XKeys& k, QDialog&) { k.key("alt+a"); }, true},
        {"Alt+C from the fees", [](support::XKeys& k, QDialog&) { k.key("alt+c"); }, false},
        {"the Enter walk to Accept, its mark shown",
         [](support::XKeys& k, QDialog& d) {
             k.key("F2")
                 .until("the first fee's amount open", [] { return support::XKeys::FocusName() != QLatin1String("grdEntry"); })
                 .key("Return Return Return Return Return Return Return Return")
                 .until("Accept marked", [&d] {
                     return support::XKeys::FocusName() == QLatin1String("cmdAccept") &&
                            d.testAttribute(Qt::WA_KeyboardFocusChange);
                 })
                 .key("Return");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmPF& dialog = Opened();
        QString played;
        windows.then([&played, &dialog, &c](QDialog& d) {
            support::XKeys keys;
            keys.until("the list active", [&d] { return QApplication::activeWindow() == &d; })
                .until("the focus on the first fee", [&dialog] { return OnFirstFee(dialog); });
            c.keys(keys, d);
            keys.until("the list closed", [&d] { return !d.isVisible(); });
            played = keys.Play();
            if (d.isVisible()) d.reject();
        });
        dialog.Show();
        EXPECT_EQ(played, QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
        EXPECT_EQ(dialog.Valid, c.valid);
    }
}
