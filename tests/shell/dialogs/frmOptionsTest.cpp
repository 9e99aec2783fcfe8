// The shift-start dialog as a window: its two layouts, how the terminal row fills it, its
// buttons and questions, the input check's messages, and its keys.

#include "shell/dialogs/frmOptions.h"

#include "../DemoDatabaseFixture.h"

#include "platform/ui/MsgBox.h"
#include "support/Desktop.h"
#include "support/ModalDriver.h"
#include "support/QStringPrinter.h"
#include "support/XKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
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
    // The dialog (made at GARPU, where the date can be changed) shown on `day`, the keyboard in
    // the date box's month; false when it could not be shown active.
    static bool InTheDateBox(frmOptions& dialog, const QDate& day) {
        dialog.setWindowModality(Qt::NonModal);  // the keys' player answers a modal window it did not open
        dialog.dtpCutOff->setDate(day);
        if (!support::ShowActive(dialog)) return false;
        dialog.dtpCutOff->setFocus();
        dialog.dtpCutOff->setCurrentSectionIndex(0);
        return true;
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

// Cancel asks about leaving, No the default, in words that say what a Yes does (it asked the
// shift question, "Are you sure it is correct?", whose Yes ended the program at start-up).
TEST_F(frmOptionsTest, CancelAsksWhetherToLeaveAndSaysWhenTheProgramCloses) {
    for (const bool endsProgram : {true, false}) {
        SCOPED_TRACE(endsProgram);
        ui::ScriptedBoxes boxes;
        frmOptions dialog;
        dialog.SetEndsProgram(endsProgram);
        boxes.answer(ui::vbNo);
        dialog.cmdOR_Click(0);
        EXPECT_EQ(dialog.result(), 0);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].prompt, endsProgram
                                               ? QStringLiteral("Cancel the shift start? The program will close.")
                                               : QStringLiteral("Close the shift settings without saving them?"));
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("Cashier's Environment Setting"));
        EXPECT_EQ(boxes.shown()[0].style, ui::vbYesNo | ui::vbDefaultButton2);
        boxes.answer(ui::vbYes);
        dialog.cmdOR_Click(0);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(dialog.UnloadAll());
    }
}

// Esc at the shift start asks Cancel's question: No keeps the dialog, Yes leaves it, the
// program to end (Esc ended the program without a word).
TEST_F(frmOptionsTest, EscAsksAsCancelDoes) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    frmOptions dialog;
    dialog.SetEndsProgram(true);
    dialog.setWindowModality(Qt::NonModal);  // the keys' player answers a modal window it did not open
    ASSERT_TRUE(support::ShowActive(dialog));
    const QString question = QStringLiteral("Cancel the shift start? The program will close.");
    auto asked = [&question] {
        auto* b = qobject_cast<QMessageBox*>(QApplication::activeWindow());
        return b && b->text() == question;
    };
    support::XKeys keys;
    keys.key("Escape")
        .until("the question", asked)
        .key("n")
        .until("the dialog kept", [&dialog] { return QApplication::activeWindow() == &dialog; })
        .key("Escape")
        .until("the question again", asked)
        .key("y")
        .until("the dialog left", [&dialog] { return !dialog.isVisible(); });
    EXPECT_EQ(keys.Play(), QString());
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

// Alt and a letter that is no access key of the dialog, sent through the X server: the OR series
// and the cashier's name keep their text (Alt+Y replaced the series with "yy", Alt+C typed "c"
// over the name); Enter after them still goes on as it does.
TEST_F(frmOptionsTest, AltAndALetterThatIsNoAccessKeyTypesNothing) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    frmOptions dialog;
    dialog.setWindowModality(Qt::NonModal);  // the keys' player answers a modal window it did not open
    ASSERT_TRUE(support::ShowActive(dialog));
    dialog.mskORNumber->setFocus();
    const QString series = dialog.mskORNumber->text();
    const QString cashier = dialog.txtCashier->text();
    support::XKeys keys;
    keys.until("the OR series", [&dialog] { return dialog.mskORNumber->hasFocus(); })
        .key("alt+y alt+y alt+c Return")
        .until("the shift", [&dialog] { return dialog.cmbShift->hasFocus(); });
    EXPECT_EQ(keys.Play(), QString());
    EXPECT_EQ(dialog.mskORNumber->text(), series);
    dialog.txtCashier->setFocus();
    keys.until("the cashier", [&dialog] { return dialog.txtCashier->hasFocus(); })
        .key("End alt+c alt+5 Return")
        .until("the OR series again", [&dialog] { return dialog.mskORNumber->hasFocus(); });
    EXPECT_EQ(keys.Play(), QString());
    EXPECT_EQ(dialog.txtCashier->text(), cashier);
}

// At GARPU, where the collection date can be changed, by keys through the X server: in the date
// box the stroke goes from the month to the day, and the day's two digits typed stay in the day
// (they used to send the caret on to the year, where the next keys changed the year); one Tab
// then goes to the shift (the box took a Tab for each of its parts), and Shift+Tab comes back.
TEST_F(frmOptionsTest, TheDayTypedStaysInTheDayAndOneTabLeavesTheDateBox) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    session::Current().site.SiteCode = QStringLiteral("GARPU");
    frmOptions dialog;
    ASSERT_TRUE(InTheDateBox(dialog, QDate(2026, 6, 1)));
    support::XKeys keys;
    keys.until("the collection date", [&dialog] { return dialog.dtpCutOff->hasFocus(); })
        .key("slash")
        .until("the day", [&dialog] { return dialog.dtpCutOff->currentSection() == QDateTimeEdit::DaySection; })
        .type("16")
        .until("the 16th", [&dialog] { return dialog.dtpCutOff->date() == QDate(2026, 6, 16); });
    ASSERT_EQ(keys.Play(), QString());
    EXPECT_TRUE(dialog.dtpCutOff->hasFocus());
    EXPECT_EQ(dialog.dtpCutOff->currentSection(), QDateTimeEdit::DaySection);
    keys.key("Tab")
        .until("the shift", [&dialog] { return dialog.cmbShift->hasFocus(); })
        .key("shift+Tab")
        .until("the collection date again", [&dialog] { return dialog.dtpCutOff->hasFocus(); });
    EXPECT_EQ(keys.Play(), QString());
    EXPECT_EQ(dialog.dtpCutOff->date(), QDate(2026, 6, 16));
}

// The month typed whole and the day after it: "12" then "15" with the month selected is December
// 15th (the day's digits were dropped: 12/16). Digits typed at the start of the full day, the
// caret put there by Left, are the new day (they were refused): 12/09.
TEST_F(frmOptionsTest, TheMonthThenTheDayTypedAreTheDate) {
    if (!support::OnDesktop()) GTEST_SKIP() << "keys through the X server need the desktop run";
    session::Current().site.SiteCode = QStringLiteral("GARPU");
    frmOptions dialog;
    ASSERT_TRUE(InTheDateBox(dialog, QDate(2026, 6, 16)));
    dialog.dtpCutOff->setSelectedSection(QDateTimeEdit::MonthSection);
    support::XKeys keys;
    keys.until("the collection date", [&dialog] { return dialog.dtpCutOff->hasFocus(); })
        .type("12")
        .until("December", [&dialog] { return dialog.dtpCutOff->date().month() == 12; })
        .type("15")
        .until("December 15th", [&dialog] { return dialog.dtpCutOff->date() == QDate(2026, 12, 15); })
        .key("Left Left")
        .type("09")
        .until("December 9th", [&dialog] { return dialog.dtpCutOff->date() == QDate(2026, 12, 9); })
        .key("Tab")
        .until("the shift", [&dialog] { return dialog.cmbShift->hasFocus(); });
    EXPECT_EQ(keys.Play(), QString()) << dialog.dtpCutOff->date().toString(Qt::ISODate).toStdString();
    EXPECT_EQ(dialog.dtpCutOff->date(), QDate(2026, 12, 9));
}

// A restart at GARPU: the dialog starts on the collection day the shift's principal-OR row keeps
// (06/02, set a day ahead of the server's 06/01), not on the server's date, which had to be typed
// again; at the demo site, where the date cannot be changed, it is the server's.
// At GARPU a shift's day of receipts (05/29, its principal OR carried by a receipt) that the
// dialog does not start on again (the server says 06/01) is said before the dialog, with the day
// offered (it went back to the server's day without a word); at the demo site, where the day is
// always the server's, nothing is said.
TEST_F(frmOptionsTest, ADayOfReceiptsNotOfferedAgainIsSaid) {
    session::Current().Db.Execute(QStringLiteral(
        "insert into BILLING..tbCashPrincipalOR (PrincipalOR, ReportDate, UserID, RemitDate, Shift) "
        "values ('PO0000001', '05/29/2026', '1001', '05/30/2026', '1')"));
    session::Current().Db.Execute(QStringLiteral(
        "update billing..tbCashORMaster set PrincipalOR = 'PO0000001' where RefNum = (select min(RefNum) from "
        "billing..tbCashORMaster)"));
    const struct {
        const char* site;
        QStringList said;
    } cases[] = {
        {"GARPU", {QStringLiteral("The collection date of your shift, 05/29/2026, cannot be kept: the date offered is "
                                  "06/01/2026. The receipts of 05/29/2026 stay on that day.")}},
        {"DEMO", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.site);
        session::Current().site.SiteCode = QLatin1String(c.site);
        ui::ScriptedBoxes boxes;
        ModalDriver driver;
        QDate shown;
        driver.On(QStringLiteral("frmOptions"), [&shown](QWidget* w) {
            shown = static_cast<frmOptions*>(w)->dtpCutOff->date();
            w->close();
        });
        EXPECT_FALSE(EditTerminalSettings());
        EXPECT_EQ(boxes.prompts(), c.said);
        EXPECT_EQ(shown, QDate(2026, 6, 1));
    }
}

TEST_F(frmOptionsTest, AfterARestartTheShiftsCollectionDayIsShownAgain) {
    session::Current().Db.Execute(QStringLiteral(
        "insert into BILLING..tbCashPrincipalOR (PrincipalOR, ReportDate, UserID, RemitDate, Shift) "
        "values ('PO0000001', '06/02/2026', '1001', '06/03/2026', '1')"));
    for (const char* site : {"GARPU", "DEMO"}) {
        SCOPED_TRACE(site);
        session::Current().site.SiteCode = QLatin1String(site);
        ui::ScriptedBoxes boxes;
        ModalDriver driver;
        QDate shown;
        driver.On(QStringLiteral("frmOptions"), [&shown](QWidget* w) {
            shown = static_cast<frmOptions*>(w)->dtpCutOff->date();
            w->close();
        });
        EXPECT_FALSE(EditTerminalSettings());
        EXPECT_EQ(shown, QByteArray(site) == "GARPU" ? QDate(2026, 6, 2) : QDate(2026, 6, 1));
    }
}

// A restart in the middle of a shift at LURE and PUXA, where the cashier sets the day: the
// dialog offers the shift the principal-OR row of that day keeps, whatever the hour (it offered
// the shift of the hour, 2 PM - 10 PM in the afternoon, and Proceed by habit moved the rest of
// the shift's receipts to it).
TEST_F(frmOptionsTest, AfterARestartTheShiftGoesOnWithItsDay) {
    const struct {
        const char* shift;
        const char* shown;
    } shifts[] = {{"1", "6:00 AM - 2:00 PM"}, {"2", "2:00 PM - 10:00 PM"}, {"3", "10:00 PM - 6:00 AM"}};
    for (const char* site : {"LURE", "PUXA"}) {
        for (const auto& c : shifts) {
            SCOPED_TRACE(std::string(site) + ", shift " + c.shift);
            session::Current().site.SiteCode = QLatin1String(site);
            session::Current().Db.Execute(QStringLiteral("delete from BILLING..tbCashPrincipalOR where PrincipalOR = 'PO0000001'"));
            session::Current().Db.Execute(QStringLiteral(
                "insert into BILLING..tbCashPrincipalOR (PrincipalOR, ReportDate, UserID, RemitDate, Shift) "
                "values ('PO0000001', '06/01/2026', '1001', '06/02/2026', '%1')").arg(QLatin1String(c.shift)));
            ui::ScriptedBoxes boxes;
            ModalDriver driver;
            QString shown;
            QDate day;
            driver.On(QStringLiteral("frmOptions"), [&shown, &day](QWidget* w) {
                shown = static_cast<frmOptions*>(w)->cmbShift->currentText();
                day = static_cast<frmOptions*>(w)->dtpCutOff->date();
                w->close();
            });
            EXPECT_FALSE(EditTerminalSettings());
            EXPECT_EQ(day, QDate(2026, 6, 1));
            EXPECT_EQ(shown, QString::fromLatin1(c.shown));
        }
    }
}

// Types over a box as the cashier does: select what it holds, type the new text.
void TypeOver(QLineEdit* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

void Press(QPushButton* button) {
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
}

TEST_F(frmOptionsTest, ImpossibleSeriesNumbersAreRefusedAndNothingIsWritten) {
    session::Current().site.isSepORVAT = true;
    session::Current().NextPRNumber = 1;
    session::Current().NextVatORNumber = 1;
    session::Current().NextORNumber = 1;
    const char* const range = "; the series holds whole numbers from 0 to 99,999,999.";
    const struct { const char* box; const char* typed; const char* message; } cases[] = {
        {"mskPRNumber", "-5", "-5 cannot be the PR Number: it is negative"},
        {"mskPRNumber", "abc", "abc cannot be the PR Number: it is not digits only"},
        {"mskPRNumber", "12.5", "12.5 cannot be the PR Number: it is not a whole number"},
        {"mskPRNumber", "99999999999999999999",
         "99999999999999999999 cannot be the PR Number: it is more than the series holds"},
        {"mskORNumberV", "-3", "-3 cannot be the OR Number (V): it is negative"},
        {"mskORNumberV", "x7", "x7 cannot be the OR Number (V): it is not digits only"},
        {"mskORNumberV", "2.5", "2.5 cannot be the OR Number (V): it is not a whole number"},
        {"mskORNumber", "99999999999999999999",
         "99999999999999999999 cannot be the OR Number: it is more than the series holds"},
    };
    ui::ScriptedBoxes boxes;
    QStringList refusals;
    ModalDriver driver;
    driver.On(QStringLiteral("frmOptions"), [&](QWidget* w) {
        auto* dialog = static_cast<frmOptions*>(w);
        for (const auto& c : cases) {
            auto* box = dialog->findChild<QLineEdit*>(QString::fromLatin1(c.box));
            const QString before = box->text();
            TypeOver(box, QString::fromLatin1(c.typed));
            boxes.clear();
            boxes.answer(ui::vbYes);  // the shift question
            Press(dialog->cmdOR[1]);
            if (boxes.shown().size() == 2u) {
                EXPECT_EQ(boxes.shown()[1].title, QStringLiteral("Input Error!"));
                refusals << boxes.shown()[1].prompt;
            }
            EXPECT_TRUE(dialog->isVisible()) << c.typed;
            TypeOver(box, before);
        }
        boxes.answer(ui::vbYes);
        Press(dialog->cmdOR[0]);
    });
    EXPECT_FALSE(EditTerminalSettings());
    QStringList expected;
    for (const auto& c : cases) expected << QString::fromLatin1(c.message) + QLatin1String(range);
    EXPECT_EQ(refusals, expected);
    // Nothing reached the terminal row or the session.
    EXPECT_EQ(Scalar(QStringLiteral("select PRNumber + '/' + ORNumberV + '/' + ORNumber "
                                    "from billing..tbCashReceiptTerminal where TerminalID = '1001'")),
              QStringLiteral("1/1/1"));
    EXPECT_EQ(session::Current().NextPRNumber, 1);
    EXPECT_EQ(session::Current().NextVatORNumber, 1);
    EXPECT_EQ(session::Current().NextORNumber, 1);
}

TEST_F(frmOptionsTest, AStoredCounterTheSeriesCannotHoldStopsTheShiftStart) {
    // What the dialog used to write for "99999999999999999999" typed in the OR Number.
    session::Current().Db.Execute(QStringLiteral("update billing..tbCashReceiptTerminal "
                                                 "set ORNumber = '100000000000000000000' where TerminalID = '1001'"));
    ui::ScriptedBoxes boxes;
    ModalDriver driver;
    driver.On(QStringLiteral("frmOptions"), [](QWidget* w) { w->close(); });
    EXPECT_FALSE(EditTerminalSettings());
    EXPECT_TRUE(driver.Seen().isEmpty());  // the dialog is not shown
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt,
              QStringLiteral("The receipt terminal row of 1001 holds ORNumber = \"100000000000000000000\", a number its "
                             "series cannot hold (whole numbers from 0 to 99,999,999). The shift cannot start with "
                             "it; please contact the MIS Department to correct the row."));
    EXPECT_EQ(boxes.shown()[0].style, ui::vbCritical);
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
