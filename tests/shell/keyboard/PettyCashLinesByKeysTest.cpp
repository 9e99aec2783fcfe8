// The petty-cash lines by the keys a cashier presses on the desktop (the site that has petty
// cash): Enter on a line's revenue code with the same revenue keeps its item and amounts;
// another revenue clears the line's item and amounts, and the item list left without an item
// puts the line back; a line without its item is refused at Save.

#include "CashierDeskTest.h"
#include "support/Desktop.h"
#include "support/XKeys.h"

#include "cards/frmPettyCashEntry.h"
#include "platform/ui/AltKeys.h"
#include "session/Session.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

class PettyCashLinesByKeys : public CashierDeskTest {
protected:
    void SetUp() override {
        CashierDeskTest::SetUp();
        if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
        ui::InstallAltTypesNothing();
        session::Current().site.SiteCode = QStringLiteral("NEDUL");
        session::Current().ShiftNum = QStringLiteral("1");
    }
    QString CellText(int row, int column) const {
        const QTableWidgetItem* item = window_->grdEntry->item(row, column);
        return item ? item->text() : QString();
    }
    // The line's cells 1 to 6: revenue, item, description, debit, credit, total.
    QStringList Line(int row) const {
        QStringList cells;
        for (int c = 1; c <= 6; ++c) cells << CellText(row, c);
        return cells;
    }
    std::function<bool()> EditorAt(int row, int column) const {
        return [this, row, column] {
            return support::XKeys::FocusName() == QLatin1String("txtEntry") && window_->grdEntry->currentRow() == row &&
                   window_->grdEntry->currentColumn() == column;
        };
    }
    static std::function<bool()> Box(const QString& text) {
        return [text] {
            auto* b = qobject_cast<QMessageBox*>(QApplication::activeWindow());
            return b && b->text() == text;
        };
    }

    // The window open for doctor D001, the voucher's number typed, the first line's revenue cell
    // being edited.
    void OpenForADoctor() {
        window_ = std::make_unique<frmPettyCashEntry>();
        frmPettyCashEntry& w = *window_;
        ASSERT_TRUE(support::ShowActive(w));
        w.cmbPaymentType->setCurrentText(QStringLiteral("Doctors"));
        w.cmbPaymentType_LostFocus();
        w.txtIDNum->setText(QStringLiteral("D001"));
        w.txtIDNum_Enter();
        ASSERT_TRUE(w.fraDetails->isEnabled());
        w.txtORNumber->setText(QStringLiteral("PC-7001"));
        ASSERT_TRUE(support::BackTo(w));
        w.PlaceCellEditor(1, 1);
    }

    // Keys of the first line: LB, its item CBC (its rate 850.50 the credit), the debit typed, the
    // credit kept; the editor then on the next line's revenue.
    void TypeFirstLine(support::XKeys& keys, const char* debit) {
        keys.until("the revenue cell", EditorAt(1, 1))
            .type("LB").key("Return")
            .until("the item cell", EditorAt(1, 2))
            .type("CBC").key("Return")
            .until("the debit cell", EditorAt(1, 4))
            .type(QLatin1String(debit)).key("Return")
            .until("the credit cell", EditorAt(1, 5))
            .key("Return")
            .until("the next line", EditorAt(2, 1));
    }

    std::unique_ptr<frmPettyCashEntry> window_;
};

TEST_F(PettyCashLinesByKeys, ALineKeepsItsItemOrIsPutBackAndAnItemlessLineIsNotSaved) {
    ASSERT_NO_FATAL_FAILURE(OpenForADoctor());
    frmPettyCashEntry& w = *window_;

    // LB / CBC (its rate 850.5 as the credit), debit 2,000.00: the total 1,149.50.
    support::XKeys keys;
    TypeFirstLine(keys, "2000");
    // Back on the line's revenue: Enter picks LB again, and the line keeps CBC and its amounts.
    keys.key("Up")
        .until("the first line's revenue", EditorAt(1, 1))
        .key("Return")
        .until("on to the item", EditorAt(1, 2));
    ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    const QStringList line = {"LB", "CBC", Line(1).at(2), "2000.00", "850.50", "1149.50"};
    EXPECT_EQ(Line(1), line);
    EXPECT_EQ(w.txtAmountEntered->text(), QStringLiteral("1149.50"));

    // Another revenue: the item and the amounts go (the gross with them); a code with no item
    // for it (the list left without one): "Invalid Code", and the line is back as it was.
    w.PlaceCellEditor(1, 1);
    keys.until("the first line's revenue", EditorAt(1, 1))
        .key("ctrl+a").type("XR").key("Return")
        .keyUntil("Return", "the item cell of XR (picked from its list)", EditorAt(1, 2))
        .until("the line emptied", [this] {
            return CellText(1, 1) == QLatin1String("XR") && CellText(1, 2).isEmpty() && CellText(1, 4).isEmpty() &&
                   CellText(1, 6).isEmpty() && window_->txtAmountEntered->text() == QLatin1String("0.00");
        })
        .type("NOSUCHITEM").key("Return")
        .keyUntil("Escape", "the code refused", Box(QStringLiteral("Invalid Code")))
        .key("Return")
        .until("the line put back", [this, line] { return Line(1) == line; })
        .until("the gross back", [this] { return window_->txtAmountEntered->text() == QLatin1String("1149.50"); });
    EXPECT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString()
                                      << "; line " << Line(1).join('|').toStdString();

    // On the line's own item: a code typed over it that is not found (the list left by Esc):
    // "Invalid Code", and the line keeps CBC with its amounts (it lost its item and kept CBC's
    // description and amounts).
    w.PlaceCellEditor(2, 1);
    keys.until("the first line's item", EditorAt(1, 2))
        .key("ctrl+a").type("NOSUCHITEM").key("Return")
        .keyUntil("Escape", "the code refused", Box(QStringLiteral("Invalid Code")))
        .key("Return")
        .until("the line keeping its item", [this, line] { return Line(1) == line; });
    EXPECT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString()
                                      << "; line " << Line(1).join('|').toStdString();

    // An item-less line (XR chosen, no item): Save says which line, and nothing is saved.
    w.PlaceCellEditor(1, 1);
    keys.until("the first line's revenue", EditorAt(1, 1))
        .key("ctrl+a").type("XR").key("Return")
        .keyUntil("Return", "the item cell of XR (picked from its list)", EditorAt(1, 2))
        .key("Tab")
        .until("the save button", [] { return support::XKeys::FocusName() == QLatin1String("cmdSave"); });
    ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    // Its debit typed again, so that only the item is missing.
    w.grdEntry->item(1, 4)->setText(QStringLiteral("100.00"));
    w.grdEntry->item(1, 6)->setText(QStringLiteral("100.00"));
    w.RecomputeTotals();
    keys.key("Return")
        .until("the line refused", Box(QStringLiteral("Line 1 (XR): the item code is not valid.")))
        .key("Return")
        .until("the line's item cell", EditorAt(1, 2));
    EXPECT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashPettyCash where PettyCashNumber = 'PC-7001'")),
              QStringLiteral("0"));
    w.close();
}

// Credits above the debits: LB / CBC with its credit of 850.50 against a debit of 100.00 is a
// line of -750.50, and the gross and the net show -750.50 (the net read 0.00); Save refuses the
// voucher for its gross below zero, in those words (it said "No amount entered."), and nothing
// is saved.
TEST_F(PettyCashLinesByKeys, AGrossBelowZeroIsShownAndRefusedForWhatItIs) {
    ASSERT_NO_FATAL_FAILURE(OpenForADoctor());
    frmPettyCashEntry& w = *window_;
    support::XKeys keys;
    TypeFirstLine(keys, "100");
    keys.until("the revenue's tip", [&w] {
            return w.lblHelpTip->text() == QLatin1String("Type REVENUE CODE or Press ENTER KEY to see list of revenue codes.");
        })
        .until("the gross and net below zero", [&w] {
            return w.txtAmountEntered->text() == QLatin1String("-750.50") && w.txtNetAmount->text() == QLatin1String("-750.50");
        })
        .key("Tab")
        .until("the save button", [] { return support::XKeys::FocusName() == QLatin1String("cmdSave"); })
        .key("Return")
        .until("the gross refused", Box(QStringLiteral("The gross amount must be above zero.")))
        .key("Return")
        .until("back in the window", [&w] { return QApplication::activeWindow() == &w; });
    EXPECT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString() << "; gross "
                                      << w.txtAmountEntered->text().toStdString() << ", net "
                                      << w.txtNetAmount->text().toStdString();
    EXPECT_EQ(Line(1), (QStringList{"LB", "CBC", Line(1).at(2), "100.00", "850.50", "-750.50"}));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashPettyCash where PettyCashNumber = 'PC-7001'")),
              QStringLiteral("0"));

    // A click on the first line's debit: the edit box goes there with its tip (it went back to
    // the cell it was in).
    w.PlaceCellEditor(1, 2);
    keys.until("the second line's revenue", EditorAt(2, 1));
    ASSERT_EQ(keys.Play(), QString());
    const QRect debit = w.grdEntry->visualItemRect(w.grdEntry->item(1, 4));
    QTest::mouseClick(w.grdEntry->viewport(), Qt::LeftButton, {}, debit.center());
    keys.until("the first line's debit", EditorAt(1, 4))
        .until("the debit's tip", [&w] { return w.lblHelpTip->text() == QLatin1String("Enter DEBIT amount."); });
    EXPECT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString() << " at "
                                      << w.grdEntry->currentRow() << "," << w.grdEntry->currentColumn();
    w.close();
}

// A line given a revenue and no item (XR picked, the cashier changing his mind) is removed by
// emptying its revenue code: back on its revenue cell by Enter through the line above, the code
// rubbed out and the revenue list left by Esc. The row is empty (it went on showing the
// revenue's description, X-RAY, on a row that is no line), the gross is the first line's alone,
// and Save saves the first line.
TEST_F(PettyCashLinesByKeys, ALineWithARevenueAndNoItemIsRemovedByEmptyingItsRevenue) {
    ASSERT_NO_FATAL_FAILURE(OpenForADoctor());
    frmPettyCashEntry& w = *window_;
    support::XKeys keys;
    TypeFirstLine(keys, "2000");
    keys.type("XR").key("Return")
        .keyUntil("Return", "the item cell of XR (picked from its list)", EditorAt(2, 2))
        .key("Up")
        .until("the first line's item", EditorAt(1, 2))
        .key("Return")
        .until("the first line's debit", EditorAt(1, 4))
        .key("Return")
        .until("the first line's credit", EditorAt(1, 5))
        .key("Return")
        .until("the second line's revenue", EditorAt(2, 1))
        .key("ctrl+a").key("BackSpace").key("Return")
        .until("the revenue list", [&w] { return QApplication::activeModalWidget() && QApplication::activeModalWidget() != &w; })
        .key("Escape")
        .until("back on the second line's revenue", EditorAt(2, 1))
        .until("the second line removed", [this] { return Line(2) == QStringList(6, QString()); })
        .until("the gross of the first line", [&w] { return w.txtAmountEntered->text() == QLatin1String("1149.50"); });
    EXPECT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString() << "; line 2 "
                                      << Line(2).join('|').toStdString() << ", gross " << w.txtAmountEntered->text().toStdString();
    keys.key("Tab")
        .until("the save button", [] { return support::XKeys::FocusName() == QLatin1String("cmdSave"); })
        .key("Return")
        .until("saved", Box(QStringLiteral("Data successfully saved.")))
        .key("Return")
        .until("back in the window", [&w] { return QApplication::activeWindow() == &w; });
    EXPECT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashPettyCash where PettyCashNumber = 'PC-7001'")),
              QStringLiteral("1"));
    w.close();
}

// The cashier goes to another window (a box over this one, the calculator) in the middle of a
// cell and comes back: the cell is still being edited, with what was typed, and the keys go on
// in it (the cell's box was hidden as the window lost the keyboard, and the keys came back to
// the voucher's number).
TEST_F(PettyCashLinesByKeys, ACellBeingEditedStaysSoWhileAnotherWindowHasTheKeyboard) {
    ASSERT_NO_FATAL_FAILURE(OpenForADoctor());
    frmPettyCashEntry& w = *window_;
    support::XKeys keys;
    keys.until("the revenue cell", EditorAt(1, 1)).type("L");
    ASSERT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();

    QWidget other;
    other.resize(200, 100);
    ASSERT_TRUE(support::ShowActive(other));
    ASSERT_TRUE(support::BackTo(w));
    EXPECT_TRUE(w.txtEntry->isVisible());
    keys.until("back in the revenue cell", EditorAt(1, 1))
        .type("B").key("Return")
        .until("on to the item", EditorAt(1, 2));
    EXPECT_EQ(keys.Play(), QString()) << "the focus is in " << support::XKeys::FocusName().toStdString();
    EXPECT_EQ(CellText(1, 1), QStringLiteral("LB"));
    w.close();
}

}  // namespace
