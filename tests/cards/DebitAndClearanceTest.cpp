// The debit-card inquiry (balance and the deposits report of a period) and the out-patient
// clearance slip, each read back from the PDF of what was shown.

#include "CardsFixture.h"

#include "cards/RecordsetGrid.h"
#include "cards/frmDebitCardInquiry.h"
#include "cards/frmOPDClearance.h"
#include "reports/dialogs/frmReportDateRangeShift.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using DebitCards = CardsTest;
using OPDClearance = CardsTest;

TEST_F(DebitCards, TheCardsBalanceAndTheDepositsOfAPeriodAreShown) {
    session::Current().site.IsAllowDebitCard = true;
    frmDebitCardInquiry w;
    w.txtCardNum->setText(QStringLiteral("DC-000110"));
    EXPECT_EQ(w.txtCardHolder->text(), "TAN, WILLIAM GO");
    EXPECT_EQ(w.txtCardBalance->text(), "3,250.00");

    // The period dialog cancelled: nothing shown, the window stays with its card.
    windows_.On(QStringLiteral("frmReportDateRangeShift"),
                [](QWidget* d) { static_cast<frmReportDateRangeShift*>(d)->cmdCancel->click(); });
    w.PrintReport(true);
    EXPECT_EQ(windows_.Seen(), QStringList{"frmReportDateRangeShift"});
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.txtCardNum->text(), "DC-000110");

    // The last week's deposits for all encoders.
    const QDate today = demo_.Day();
    windows_.On(QStringLiteral("frmReportDateRangeShift"), [today](QWidget* d) {
        auto* dialog = static_cast<frmReportDateRangeShift*>(d);
        dialog->dtpReportDate[0]->setDate(today.addDays(-7));
        dialog->dtpReportDate[1]->setDate(today);
        dialog->cmdView->click();
    });
    ShownReport report;
    RecordReport(report);
    w.PrintReport(true);
    ASSERT_TRUE(report.shown);
    EXPECT_EQ(report.title, "Debit Card Report - Deposit");
    ASSERT_EQ(report.values.size(), 6u);
    EXPECT_EQ(report.values[2], "DE");
    EXPECT_EQ(report.values[3], "");
    EXPECT_TRUE(report.text.contains("DEBIT CARD DEPOSITS")) << report.text.toStdString();
    EXPECT_TRUE(report.text.contains("TAN, WILLIAM")) << report.text.toStdString();
    EXPECT_TRUE(report.text.contains("6,000.00")) << report.text.toStdString();   // 5,000.00 and 1,000.00
    EXPECT_FALSE(report.text.contains("2,750.00")) << report.text.toStdString();  // the payment is not a deposit
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(OPDClearance, TheSlipOfThePickedOutPatientIsPrintedAndAnEmptyListPrintsNothing) {
    frmOPDClearance w;
    ASSERT_GE(w.MSHFlexCash->rowCount(), 4);
    EXPECT_TRUE(w.MSHFlexCash->isEnabled());
    int reyes = -1;
    for (int r = 0; r < w.MSHFlexCash->rowCount(); ++r)
        if (cards::CellText(w.MSHFlexCash, r, 2) == QLatin1String("000103B")) reyes = r;
    ASSERT_GE(reyes, 0);
    w.MSHFlexCash->setCurrentCell(reyes, 1);
    ShownReport slip;
    RecordReport(slip);
    w.Print();
    ASSERT_TRUE(slip.shown);
    EXPECT_EQ(slip.title, "Cashier's Clearance Slip");
    EXPECT_EQ(slip.values, (std::vector<QString>{"000103B", "REYES, MARIO PEREZ", "OPD", "Maria S. Dela Cruz",
                                                 session::Current().HospitalAddress}));

    EXPECT_TRUE(slip.text.contains("REYES, MARIO PEREZ")) << slip.text.toStdString();
    EXPECT_TRUE(slip.text.contains("000103B"));

    // Nobody found: one empty row in a disabled list, and OK prints nothing.
    w.txtCash->setText(QStringLiteral("ZZZ"));
    w.Search();
    EXPECT_EQ(w.MSHFlexCash->rowCount(), 1);
    EXPECT_FALSE(w.MSHFlexCash->isEnabled());
    ShownReport none;
    RecordReport(none);
    w.Print();
    EXPECT_FALSE(none.shown);
    EXPECT_EQ(boxes_.shown().back().prompt, "Please choose a patient from the list.");

    // A later search that finds patients gives the list back.
    w.txtCash->setText(QStringLiteral("REYES"));
    w.Search();
    EXPECT_TRUE(w.MSHFlexCash->isEnabled());
    EXPECT_EQ(cards::CellText(w.MSHFlexCash, 0, 2), "000103B");
}

}  // namespace
