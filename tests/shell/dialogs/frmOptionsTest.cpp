// The shift-start dialog as a window: its two layouts, how the terminal row fills it, its
// buttons and questions, the input check's messages, and its keys.

#include "shell/dialogs/frmOptions.h"

#include "../DemoDatabaseFixture.h"

#include "platform/ui/MsgBox.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

class frmOptionsTest : public DemoDatabaseTest {
protected:
    void SetUp() override {
        DemoDatabaseTest::SetUp();
        session::Current().site.isSepORVAT = false;
        session::Current().site.isQuenbarOR = false;
        session::Current().site.SiteCode = QStringLiteral("DEMO");
        session::Current().ServerDate = QStringLiteral("06/01/2026 08:30:00 AM");
    }
    QString StoredORNumber() {
        return Scalar(QStringLiteral("select ORNumber from billing..tbCashReceiptTerminal where TerminalID = '1001'"));
    }
};

TEST_F(frmOptionsTest, SingleAndDualSeriesLayouts) {
    frmOptions single;
    EXPECT_EQ(single.windowTitle(), QStringLiteral("Cashier's Environment Setting"));
    EXPECT_EQ(single.lblTitle->text(), QStringLiteral("OR Sequence Number"));
    EXPECT_EQ(single.lblORNumber->text(), QStringLiteral("OR Number"));
    EXPECT_TRUE(single.mskORNumberV->isHidden());
    EXPECT_TRUE(single.mskSuffixV->isHidden());
    // Rows at their twips: OR number 1200, shift 2640, buttons 3345 (15 twips a pixel).
    EXPECT_EQ(single.mskORNumber->y(), 80);
    EXPECT_EQ(single.cmbShift->y(), 176);
    EXPECT_EQ(single.cmdOR[1]->y(), 223);
    EXPECT_EQ(single.cmdOR[1]->text(), QStringLiteral("Proceed"));
    EXPECT_EQ(single.cmdOR[0]->text(), QStringLiteral("Cancel"));
    for (QWidget* never : std::initializer_list<QWidget*>{single.mskORNumberQuen, single.mskSuffixQuen,
                                                          single.MskDiagnosticNumber, single.cmbReceipt,
                                                          single.mskPrincipalOR, single.dtpRemittance,
                                                          single.optBatch1, single.optBatch2})
        EXPECT_TRUE(never->isHidden()) << never->objectName().toStdString();
    EXPECT_FALSE(single.dtpCutOff->isEnabled());
    EXPECT_EQ(single.cmbShift->count(), 3);

    session::Current().site.isSepORVAT = true;
    frmOptions dual;
    EXPECT_EQ(dual.lblORNumber->text(), QStringLiteral("OR Number (NV)"));
    EXPECT_FALSE(dual.mskORNumberV->isHidden());
    EXPECT_EQ(dual.mskORNumberV->y(), 104);
    EXPECT_EQ(dual.cmbShift->y(), 200);
    EXPECT_EQ(dual.height(), 349);
    EXPECT_EQ(dual.mskSuffixV->text(), QStringLiteral("V"));
    EXPECT_TRUE(dual.mskORNumberQuen->isHidden());
}

TEST_F(frmOptionsTest, CollectionDateCanBeChangedOnlyAtThreeSites) {
    for (const char* site : {"LURE", "GARPU", "PUXA", "DEMO", "lure"}) {
        session::Current().site.SiteCode = QString::fromLatin1(site);
        frmOptions dialog;
        const bool open = QByteArray(site) == "LURE" || QByteArray(site) == "GARPU" || QByteArray(site) == "PUXA";
        EXPECT_EQ(dialog.dtpCutOff->isEnabled(), open) << site;
    }
}

TEST_F(frmOptionsTest, TheTerminalRowFillsTheFields) {
    session::Current().site.isSepORVAT = true;
    const struct { const char* batch; bool batch1; const char* type; int typeIndex; const char* suffixV; const char* shownV; } cases[] = {
        {"", true, "A", 0, "", "V"},
        {"1", true, "B", 1, "X", "X"},  // the stored VAT suffix is shown, not replaced by V
        {"2", false, "C", 0, "V", "V"},
        {"x", false, "", 0, " Y ", "Y"},
    };
    for (const auto& c : cases) {
        TerminalRow row;
        row.Found = true;
        row.ORNumber = QStringLiteral("0001234");
        row.Batch = QString::fromLatin1(c.batch);
        row.ReceiptType = QString::fromLatin1(c.type);
        row.SuffixV = QString::fromLatin1(c.suffixV);
        row.PrinORNumber = QStringLiteral("PO7");
        TerminalSettings::PrincipalORInfo principal;
        principal.RemitDate = QDate(2026, 6, 2);
        frmOptions dialog;
        dialog.Fill(row, principal);
        EXPECT_EQ(dialog.optBatch1->isChecked(), c.batch1) << c.batch;
        EXPECT_EQ(dialog.cmbReceipt->currentIndex(), c.typeIndex) << c.type;
        EXPECT_EQ(dialog.mskSuffixV->text(), QString::fromLatin1(c.shownV)) << c.suffixV;
        EXPECT_EQ(dialog.mskORNumber->text(), QStringLiteral("0001234"));
        EXPECT_EQ(dialog.mskPrincipalOR->text(), QStringLiteral("PO7"));
        EXPECT_EQ(dialog.txtCashier->text(), QStringLiteral("Maria S. Dela Cruz"));
        EXPECT_EQ(dialog.dtpCutOff->date(), QDate(2026, 6, 1));  // the server date of the start-up
        EXPECT_EQ(dialog.dtpRemittance->date(), QDate(2026, 6, 2));
    }
}

TEST_F(frmOptionsTest, CancelAsksTheShiftQuestionFirst) {
    ui::ScriptedBoxes boxes;
    frmOptions dialog;
    boxes.answer(ui::vbNo);
    dialog.cmdOR_Click(0);
    EXPECT_EQ(dialog.result(), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt,
              QStringLiteral("Please Double Check your Shifting Schedule. Are you sure it is correct?"));
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("SHIFT"));
    EXPECT_EQ(boxes.shown()[0].style, ui::vbYesNo);
    boxes.answer(ui::vbYes);
    dialog.cmdOR_Click(0);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.UnloadAll());
}

TEST_F(frmOptionsTest, ProceedChecksTheInputThenAsksForTheSeries) {
    ui::ScriptedBoxes boxes;
    frmOptions dialog;
    dialog.Fill(TerminalSettings::LoadTerminalRow(QStringLiteral("1001")),
                TerminalSettings::LoadPrincipalOR(QStringLiteral("PO0000001"), QDate(2026, 6, 1)));
    dialog.mskSuffix->setText(QStringLiteral("1"));
    dialog.mskORNumber->setText(QStringLiteral("777"));
    boxes.answer(ui::vbYes);
    dialog.cmdOR_Click(1);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("Suffix must be a letter or blank."));
    EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("Input Error!"));
    EXPECT_EQ(boxes.shown()[1].style, ui::vbExclamation);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.mskORNumber->text(), QStringLiteral("777"));  // entries kept

    // No to the series question writes nothing and keeps the window.
    boxes.clear();
    dialog.mskSuffix->setText(QStringLiteral("C"));
    boxes.answer(ui::vbYes);
    boxes.answer(ui::vbNo);
    dialog.cmdOR_Click(1);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].prompt, QStringLiteral("Are you sure this is the Correct Series ORNUMBER?"));
    EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("ORSERIES"));
    EXPECT_EQ(boxes.shown()[1].style, ui::vbYesNo | ui::vbDefaultButton2);
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(StoredORNumber(), QStringLiteral("1"));

    boxes.answer(ui::vbYes);
    boxes.answer(ui::vbYes);
    dialog.cmdOR_Click(1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.UnloadAll());
    EXPECT_EQ(StoredORNumber(), QStringLiteral("777"));
    EXPECT_EQ(session::Current().ORSuffix, QStringLiteral("C"));
}

TEST_F(frmOptionsTest, AnORNumberStillCarryingItsPrefixIsRefused) {
    ui::ScriptedBoxes boxes;
    frmOptions dialog;
    dialog.mskORNumber->setText(QStringLiteral("OR0001234"));
    boxes.answer(ui::vbYes);
    dialog.cmdOR_Click(1);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown()[1].prompt.contains(QStringLiteral("without the \"OR\" prefix")));
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(StoredORNumber(), QStringLiteral("1"));
}

TEST_F(frmOptionsTest, AnEmptyShiftTableIsReportedNotConfirmed) {
    session::Current().Db.Execute(QStringLiteral("delete from billing..tbCashShift"));
    ui::ScriptedBoxes boxes;
    frmOptions dialog;
    EXPECT_EQ(dialog.cmbShift->count(), 0);
    boxes.answer(ui::vbYes);
    dialog.cmdOR_Click(1);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_TRUE(boxes.shown()[1].prompt.contains(QStringLiteral("shift table")));
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_TRUE(dialog.UnloadAll());
}

TEST_F(frmOptionsTest, EnterInTheORNumberGoesStraightToTheShiftAndSuffixTypesInCapitals) {
    frmOptions dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.mskORNumber->setFocus();
    QTest::keyClick(dialog.mskORNumber, Qt::Key_Return);
    EXPECT_TRUE(dialog.cmbShift->hasFocus());
    dialog.mskSuffix->clear();
    dialog.mskSuffix->setFocus();
    QTest::keyClicks(dialog.mskSuffix, QStringLiteral("ab"));
    EXPECT_EQ(dialog.mskSuffix->text(), QStringLiteral("AB"));
    dialog.txtCashier->setFocus();
    QTest::keyClick(dialog.txtCashier, Qt::Key_Return);
    EXPECT_TRUE(dialog.mskORNumber->hasFocus());
}

TEST_F(frmOptionsTest, EditTerminalSettingsReturnsWhetherTheCashierConfirmed) {
    ui::ScriptedBoxes boxes;
    boxes.answer(ui::vbYes);
    boxes.answer(ui::vbYes);
    ModalDriver driver;
    driver.On(QStringLiteral("frmOptions"), [](QWidget* w) { static_cast<frmOptions*>(w)->cmdOR_Click(1); });
    EXPECT_TRUE(EditTerminalSettings());
    EXPECT_EQ(session::Current().ShiftNum.isEmpty(), false);

    boxes.answer(ui::vbYes);
    driver.On(QStringLiteral("frmOptions"), [](QWidget* w) { w->close(); });
    EXPECT_FALSE(EditTerminalSettings());  // the close box counts as Cancel
    EXPECT_EQ(driver.Seen().size(), 2);
}

}  // namespace
