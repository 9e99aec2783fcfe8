// A manual receipt paying a registered patient's assessment through the window's Save: the
// assessment paid with the manual number, its items printed one by one (ten items or fewer on
// the receipt; the printed PDF read back), and the day's detailed collection report moving by
// exactly the receipt's net.
//
// With DROVANEL_MANUAL_SAVE_PICTURES naming a folder, the printed receipt's PDF is left there.

#include "ManualPrintedSaveFixture.h"
#include "DayCollections.h"

#include "entry/amounts/EntryAmounts.h"
#include "entry/common/save/ReceiptInvariants.h"
#include "entry/manual/frmManualOREntry.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/PrintSettings.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/MsgBox.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/viewers/ReportHelpers.h"
#include "support/PdfText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

namespace {

using entrytest::Amounts;
using entrytest::LineWith;

class ManualSlipPrint : public ManualPrintedSaveTest {
protected:
    QString DayCollections() { return entrytest::DayCollections(dir_, QStringLiteral("slip-day.pdf")); }
};

TEST_F(ManualSlipPrint, AnAssessmentPaidUnderAManualNumberPrintsEachItem) {
    const std::vector<double> before = Amounts(LineWith(DayCollections(), QStringLiteral("GRAND TOTAL")));
    ASSERT_GE(before.size(), 5u);

    auto w = std::make_unique<frmManualOREntry>();
    w->resize(1100, 700);
    w->show();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ASSERT_EQ(w->txtRefNum->text(), "OR00001M");

    // The assessment as its loader leaves it on the screen.
    w->txtPatientName->setText(QStringLiteral("SANTOS, ANA L."));
    w->txtIDNum->setText(QStringLiteral("000102B"));
    w->PaymentLines().setLine(0, AssessmentLine());
    for (int i = 0; i < 2; ++i) {
        if (i >= w->ItemLines().rowCount()) w->ItemLines().appendLine();
        w->ItemLines().setLine(i, AssessmentItem(i));
    }
    w->txtTotalAmount->setText(QStringLiteral("1,250.50"));
    w->txtCashAmount->setText(QStringLiteral("1,250.50"));
    ASSERT_TRUE(w->txtCashAmount_Validate());
    w->txtTotalPayment->setText(QStringLiteral("1,250.50"));
    w->txtCashTendered->setText(QStringLiteral("1,300.00"));

    ui::ScriptedBoxes boxes;
    w->cmdSave_Click();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->LastSaved, QStringList{QStringLiteral("OR00001M")});
    EXPECT_EQ(Column(QStringLiteral("select RecordStatus + ORNumber from billing..tbCashAssessment "
                                    "where RefNum = 'AS0000001' order by AssessID")),
              "POR00001M,POR00001M");
    EXPECT_EQ(Rows(QStringLiteral("tbCashCommunication"), QStringLiteral("OR00001M")), 2);

    // Printed: each item on its own line with its amount.
    const QStringList printed =
        QDir(printFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed);
    ASSERT_EQ(printed.size(), 1);
    const QString file = printFolder_ + u'/' + printed.first();
    const QString text = PdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("OR00001M"))) << text.toStdString();
    const QString cbc = LineWith(text, QStringLiteral("COMPLETE BLOOD COUNT"));
    const QString ua = LineWith(text, QStringLiteral("URINALYSIS"));
    ASSERT_FALSE(cbc.isEmpty()) << text.toStdString();
    ASSERT_FALSE(ua.isEmpty()) << text.toStdString();
    EXPECT_NE(cbc, ua);
    EXPECT_TRUE(cbc.contains(QStringLiteral("850.50"))) << cbc.toStdString();
    EXPECT_TRUE(ua.contains(QStringLiteral("400.00"))) << ua.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1,250.50"))) << text.toStdString();
    const QString pictures = qEnvironmentVariable("DROVANEL_MANUAL_SAVE_PICTURES");
    if (!pictures.isEmpty()) {
        QDir().mkpath(pictures);
        QFile::copy(file, pictures + QStringLiteral("/manual-slip-receipt.pdf"));
    }

    // The day's collections grow by the receipt's net.
    const QString day = DayCollections();
    const std::vector<double> after = Amounts(LineWith(day, QStringLiteral("GRAND TOTAL")));
    ASSERT_GE(after.size(), 5u) << day.toStdString();
    EXPECT_DOUBLE_EQ(after.back(), before.back() + 1250.50) << day.toStdString();
    EXPECT_FALSE(LineWith(day, QStringLiteral("OR00001M")).isEmpty()) << day.toStdString();
    // The receipt the window saved keeps the folder's invariants.
    const QStringList breaches = entry::CheckReceiptInvariants(session::Current().Db, QStringLiteral("OR0%"));
    EXPECT_TRUE(breaches.isEmpty()) << breaches.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
