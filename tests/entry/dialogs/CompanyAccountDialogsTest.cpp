// The company list (F5) and a patient's company accounts: the grids, the searches, SELECT
// and what the opener reads afterwards.

#include "SideDialogsFixture.h"

#include "common/ctlGrid.h"
#include "entry/dialogs/frmCompanyViewing.h"
#include "entry/dialogs/frmPatientsAccount.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Rows 1 to the last of a grid column.
QStringList Column(const ctlGrid& grid, int col) {
    QStringList out;
    for (int r = 1; r < grid.Rows(); ++r) out << grid.GetText(r, col);
    return out;
}

QStringList Headings(const ctlGrid& grid) {
    QStringList out;
    for (int c = 0; c < grid.Cols(); ++c) out << grid.GetText(0, c);
    return out;
}

using CompanyViewing = SideDialogsTest;

TEST_F(CompanyViewing, ItOpensWithEveryCompanyAndEachSearchShowsExactlyItsOwnRows) {
    frmCompanyViewing dialog;
    windows.then([&](QDialog& w) {
        auto& d = static_cast<frmCompanyViewing&>(w);
        ctlGrid& grid = *d.grdCompany;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Company Viewing"));
        EXPECT_EQ(Headings(grid), (QStringList{"", "ACCOUNT #", "ACCOUNT NAME", "CLASS"}));
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(grid.model().ColumnLocked(c)) << c;
        EXPECT_NEAR(grid.GetColWidth(2), 4200, 15);  // whole pixels
        EXPECT_EQ(Column(grid, 1), (QStringList{"C006", "C002", "C004", "C001", "C008", "C005", "C003", "C007"}));
        EXPECT_EQ(grid.GetText(4, 2), QStringLiteral("MEDILINK HEALTH PLAN INC."));
        EXPECT_EQ(grid.GetText(4, 3), QStringLiteral("Q"));
        EXPECT_TRUE(d.txtSearch->hasFocus());

        // Enter searches; fewer rows than before leave no row of the earlier list.
        Type(d.txtSearch, QStringLiteral("batangas"));
        Key(d.txtSearch, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(grid.Rows(), 3);
        EXPECT_EQ(Column(grid, 2), (QStringList{"BATANGAS PORT SERVICES CORP.", "BATANGAS RURAL BANK"}));

        // No match: the headings and one empty row, the first row current.
        d.txtSearch->setText(QStringLiteral("NO SUCH COMPANY"));
        QTest::mouseClick(d.cmdSearch, Qt::LeftButton);
        EXPECT_EQ(grid.Rows(), 2);
        EXPECT_EQ(grid.Row(), 1);
        EXPECT_EQ(Column(grid, 1), QStringList{QString()});
        EXPECT_EQ(Column(grid, 2), QStringList{QString()});

        // The typed text goes inside its apostrophes.
        d.txtSearch->setText(QStringLiteral("o'hara"));
        Key(d.txtSearch, Qt::Key_Enter);
        EXPECT_EQ(Column(grid, 2), QStringList{QStringLiteral("O'HARA TRADING")});
        d.reject();
    });
    dialog.Show();
    EXPECT_EQ(sent.Texts(), (QStringList{"Billing..Cash_ViewCompany ''", "Billing..Cash_ViewCompany 'batangas'",
                                         "Billing..Cash_ViewCompany 'NO SUCH COMPANY'",
                                         "Billing..Cash_ViewCompany 'o''hara'"}));
    EXPECT_TRUE(boxes.shown().empty());

    // The next showing starts over with the whole list and an empty box.
    windows.then([](QDialog& w) {
        auto& d = static_cast<frmCompanyViewing&>(w);
        EXPECT_EQ(d.txtSearch->text(), QString());
        EXPECT_EQ(d.grdCompany->Rows(), 9);
        d.reject();
    });
    dialog.Show();
}

TEST_F(CompanyViewing, AFailedSearchIsShownAndTheWindowStays) {
    frmCompanyViewing dialog;
    windows.then([&](QDialog& w) {
        auto& d = static_cast<frmCompanyViewing&>(w);
        BreakConnection();
        d.Search();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.grdCompany->Rows(), 9);  // the list shown before stays
        d.reject();
    });
    dialog.Show();
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].style & 0x70, int(ui::vbCritical));
}

class PatientsAccount : public SideDialogsTest {
protected:
    // Shows the dialog for the admission and runs the step on it; returns AccountNum.
    QString Choose(const QString& admission, std::function<void(frmPatientsAccount&)> step) {
        dialog.AdmissionNum = admission;
        windows.then([step](QDialog& w) { step(static_cast<frmPatientsAccount&>(w)); });
        dialog.Show();
        return dialog.AccountNum;
    }
    frmPatientsAccount dialog;
};

TEST_F(PatientsAccount, SelectReturnsTheAccountOfTheCurrentRow) {
    const QString chosen = Choose(QStringLiteral("24003"), [](frmPatientsAccount& d) {
        ctlGrid& grid = *d.grdCompanyAccount;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Patient's Company Account"));
        EXPECT_EQ(Headings(grid), (QStringList{"", "Account #", "Account Name"}));
        for (int c = 0; c < 3; ++c) EXPECT_TRUE(grid.model().ColumnLocked(c)) << c;
        EXPECT_NEAR(grid.GetColWidth(2), 5500, 15);  // whole pixels
        // The patient's own account first, then the companies the admission is charged to.
        EXPECT_EQ(Column(grid, 1), (QStringList{"INDIVIDUAL", "C001", "C005", "C008"}));
        EXPECT_EQ(Column(grid, 2), (QStringList{"BAUTISTA, ELENA", "MEDILINK HEALTH PLAN INC.",
                                                "PHILCARE MEDICAL ASSISTANCE", "O'HARA TRADING"}));
        EXPECT_EQ(grid.Row(), 1);
        grid.setRow(4);
        QTest::mouseClick(d.cmdSelect, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(chosen, QStringLiteral("C008"));
    EXPECT_EQ(sent.Texts(), QStringList{QStringLiteral("Billing..Cashier_LoadPatientMultipleAccount '24003'")});
}

TEST_F(PatientsAccount, ClosedWithoutAChoiceItHandsOnNoAccountNotThePreviousPatients) {
    EXPECT_EQ(Choose(QStringLiteral("24001"), [](frmPatientsAccount& d) { d.cmdSelect->click(); }),
              QStringLiteral("INDIVIDUAL"));
    EXPECT_EQ(Choose(QStringLiteral("24003"), [](frmPatientsAccount& d) { d.reject(); }), QString());
    // SELECT where no admission or account is on file gives the empty first row.
    EXPECT_EQ(Choose(QStringLiteral("99'999"), [](frmPatientsAccount& d) {
                  EXPECT_EQ(d.grdCompanyAccount->Rows(), 2);
                  d.cmdSelect->click();
              }),
              QString());
    EXPECT_EQ(sent.Texts().last(), QStringLiteral("Billing..Cashier_LoadPatientMultipleAccount '99''999'"));
}

TEST_F(PatientsAccount, TenAccountsGrowTheGridToElevenRowsAndFewerShrinkIt) {
    for (int i = 1; i <= 10; ++i)
        Exec(QStringLiteral("insert into billing..tbVexaMultipleCompany (IDNum, AccountNum) values ('24002', 'K%1')")
                 .arg(i, 2, 10, QLatin1Char('0')));
    Choose(QStringLiteral("24002"), [](frmPatientsAccount& d) {
        EXPECT_EQ(d.grdCompanyAccount->Rows(), 12);  // the patient's own, then the ten
        EXPECT_EQ(d.grdCompanyAccount->GetText(11, 1), QStringLiteral("K10"));
        d.reject();
    });
    Choose(QStringLiteral("000105B"), [](frmPatientsAccount& d) {
        EXPECT_EQ(Column(*d.grdCompanyAccount, 1), (QStringList{"INDIVIDUAL", "C003"}));
        d.reject();
    });
}

// The list takes the keys: it has the focus with the first account current, Down and Up move
// along it, Enter takes the current row; Tab reaches SELECT, which Space and Enter press; Esc
// closes it without a choice. 24003's rows: INDIVIDUAL, C001, C005, C008.
TEST_F(PatientsAccount, KeysChooseAndAcceptARow) {
    // Each walk: the keys pressed where the focus is; the account handed on.
    const struct {
        std::vector<Qt::Key> keys;
        const char* chosen;
    } walks[] = {
        {{Qt::Key_Return}, "INDIVIDUAL"},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Enter}, "C005"},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}, "C005"},
        {{Qt::Key_End, Qt::Key_Tab, Qt::Key_Space}, "C008"},
        {{Qt::Key_Down, Qt::Key_Tab, Qt::Key_Return}, "C001"},
        {{Qt::Key_Down, Qt::Key_Escape}, ""},
    };
    for (const auto& walk : walks) {
        const QString chosen = Choose(QStringLiteral("24003"), [&walk](frmPatientsAccount& d) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus && d.grdCompanyAccount->isAncestorOf(focus));
            for (Qt::Key key : walk.keys) {
                QTest::keyClick(QApplication::focusWidget(), key);
                QApplication::processEvents();
                if (!d.isVisible()) break;
            }
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(chosen, QString::fromLatin1(walk.chosen)) << walk.keys.size();
    }
}

}  // namespace
