// The pharmacy cash-card discount dialog: its look-up at opening, the two SAVE checks, the
// write command as sent, and the modeless showing from the toolbar.

#include "SideDialogsFixture.h"

#include "entry/dialogs/frmDiscount.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// One dialog object serves all the showings of a test, so the patient set for one showing is still
// there at the next.
class PharmacyDiscount : public SideDialogsTest {
protected:
    // Opens the dialog modally for the patient and runs the step on it.
    void Open(const QString& id, const QString& name, std::function<void(frmDiscount&)> step) {
        // The patient has to be set before Show, because opening fills the boxes and looks up the
        // amount from these fields.
        dialog.IDNum = id;
        dialog.PxName = name;
        // Queued before Show, since a modal Show returns only once the dialog has closed; the step
        // therefore has to close it, by SAVE, Cancel or reject. The cast holds as long as
        // frmDiscount is the next window to open.
        windows.then([step](QDialog& w) { step(static_cast<frmDiscount&>(w)); });
        dialog.Show();
    }

    // The id goes into the statement as it stands, so a caller doubles an apostrophe itself. The
    // select is recorded like the program's own statements, which is why the tests check sent
    // before calling this.
    QString StoredAmount(const QString& id) {
        return Scalar(QStringLiteral("select Amount from billing..tbCashCardDiscount where IDNum = '") + id +
                      QStringLiteral("'"));
    }

    frmDiscount dialog;
};

TEST_F(PharmacyDiscount, OpeningShowsThePatientAndTheAmountOnFileOrAnEmptyBox) {
    struct Case {
        const char* id;
        const char* shown;
    };
    // 000102B has 150.75 on file, 24003 an amount of 0, 000109 no row.
    const Case cases[] = {{" 000102B ", "150.75"}, {"24003", ""}, {"000109", ""}};
    for (const Case& c : cases) {
        sent.Clear();
        // Text from an earlier use, so the two cases that expect an empty box prove that opening
        // clears it.
        dialog.txtAmount->setText(QStringLiteral("left over"));
        Open(QString::fromLatin1(c.id), QStringLiteral(" SANTOS, ANA L. "), [&](frmDiscount& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Cash and Card Discount"));
            EXPECT_EQ(d.txtAmount->text(), QString::fromLatin1(c.shown));
            EXPECT_EQ(d.txtIDNum->text(), QString::fromLatin1(c.id));  // as set, not trimmed
            EXPECT_EQ(d.txtPxName->text(), QStringLiteral(" SANTOS, ANA L. "));
            EXPECT_TRUE(d.txtAmount->hasFocus());
            QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        });
        // One look-up per opening, with the number trimmed: " 000102B " in the box goes out as
        // '000102B'.
        EXPECT_EQ(sent.Texts(), QStringList{QStringLiteral("Billing..spCash_GetPharmaDiscount '") +
                                            QString::fromLatin1(c.id).trimmed() + QStringLiteral("'")});
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(PharmacyDiscount, AnAmountThatIsNotAboveZeroIsRefusedAndNothingIsWritten) {
    Open(QStringLiteral("000109"), QStringLiteral("AQUINO, BENIGNO L."), [&](frmDiscount& d) {
        // "1,5" is refused although the next test has "1,500" accepted: the comma passes there as
        // a thousands separator, not here as a decimal one. "12abc" shows that a leading number is
        // not enough.
        for (const char* typed : {"0", "-5", "abc", "", "1,5", "12abc"}) {
            d.txtAmount->setText(QString::fromLatin1(typed));
            QTest::mouseClick(d.cmdSave, Qt::LeftButton);
            EXPECT_TRUE(d.isVisible()) << typed;
        }
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    });
    ASSERT_EQ(boxes.shown().size(), 6u);
    for (const ui::ShownBox& box : boxes.shown()) {
        EXPECT_EQ(box.prompt, QStringLiteral("Please check entered amount!"));
        EXPECT_EQ(box.title, QStringLiteral("MESSAGE"));
        EXPECT_EQ(box.style, ui::vbInformation | ui::vbOKOnly);
    }
    EXPECT_EQ(sent.Texts().size(), 1);  // the look-up only
    EXPECT_EQ(StoredAmount(QStringLiteral("000109")), QString());
}

TEST_F(PharmacyDiscount, SaveSendsTheAmountAsAPlainNumberWithTheCashiersCode) {
    struct Case {
        const char* typed;
        const char* sent;
        const char* stored;
    };
    // Blanks around the amount and the thousands comma are dropped before sending: " 2,250.5 "
    // goes out as 2250.5 and is stored like that.
    const Case cases[] = {{"150.75", "150.75", "150.75"}, {"1,500", "1500", "1500"}, {" 2,250.5 ", "2250.5", "2250.5"}};
    for (const Case& c : cases) {
        // Emptied for each case, so that Texts()[0] is the look-up and Texts()[1] the save
        // command.
        sent.Clear();
        boxes.clear();
        Open(QStringLiteral(" 000109 "), QStringLiteral("AQUINO, BENIGNO L."), [&](frmDiscount& d) {
            // From the second case on, the box opens with the amount the case before it saved
            // (150.75, then 1500), which must not mix with the new typing.
            d.txtAmount->clear();
            Type(d.txtAmount, QString::fromLatin1(c.typed));
            Key(d.txtAmount, Qt::Key_Return);  // Enter moves on to SAVE ...
            ASSERT_TRUE(d.cmdSave->hasFocus());
            Key(d.cmdSave, Qt::Key_Space);     // ... which saves
            EXPECT_FALSE(d.isVisible());
        });
        ASSERT_EQ(sent.Texts().size(), 2) << c.typed;
        EXPECT_EQ(sent.Texts()[1], QStringLiteral("Billing..spCash_SaveCashCardDiscount '000109', '") +
                                       QString::fromLatin1(c.sent) + QStringLiteral("', '1001'"));
        EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Discount successfully saved.")});
        EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("MESSAGE"));
        EXPECT_EQ(boxes.shown()[0].style, ui::vbInformation | ui::vbOKOnly);
        EXPECT_EQ(StoredAmount(QStringLiteral("000109")), QString::fromLatin1(c.stored));
    }
    // The next opening shows the amount saved last.
    Open(QStringLiteral("000109"), QString(), [](frmDiscount& d) {
        EXPECT_EQ(d.txtAmount->text(), QStringLiteral("2250.5"));
        d.reject();
    });
}

TEST_F(PharmacyDiscount, AnApostropheInThePatientNumberStaysInsideTheValue) {
    Open(QStringLiteral("24'003"), QString(), [](frmDiscount& d) {
        d.txtAmount->setText(QStringLiteral("75"));
        QTest::mouseClick(d.cmdSave, Qt::LeftButton);
    });
    // Both commands double the apostrophe: 24'003 is sent as '24''003', so the quote does not end
    // the value early.
    EXPECT_EQ(sent.Texts(), (QStringList{QStringLiteral("Billing..spCash_GetPharmaDiscount '24''003'"),
                                         QStringLiteral("Billing..spCash_SaveCashCardDiscount '24''003', '75', '1001'")}));
    // StoredAmount puts its argument in unchanged, so the doubled form here finds the row stored
    // under 24'003.
    EXPECT_EQ(StoredAmount(QStringLiteral("24''003")), QStringLiteral("75"));
}

TEST_F(PharmacyDiscount, FromTheToolbarItOpensBesideTheOtherWindowsWithThePatientOfItsLastUse) {
    // The first use, before the OR window ever set a patient: nothing to save for.
    dialog.ShowModeless();
    // ShowModeless returns with the dialog still open, so the test drives it directly instead of
    // queuing a step.
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(dialog.txtIDNum->text(), QString());
    EXPECT_EQ(dialog.txtAmount->text(), QString());
    // 100 would pass the amount check, so the refusal below comes from the missing patient number.
    dialog.txtAmount->setText(QStringLiteral("100"));
    QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Please Indicate patient's Number.")});
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("MESSAGE"));
    EXPECT_EQ(boxes.shown()[0].style, ui::vbInformation | ui::vbOKOnly);
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());

    // After a use from the OR window, the toolbar shows that patient again, looked up afresh.
    Open(QStringLiteral("000102B"), QStringLiteral("SANTOS, ANA L."), [](frmDiscount& d) { d.reject(); });
    // The amount on file was 150.75 at the last showing, so the 99 expected below can only come
    // from a new look-up.
    Exec(QStringLiteral("update billing..tbCashCardDiscount set Amount = 99 where IDNum = '000102B'"));
    dialog.ShowModeless();
    EXPECT_EQ(dialog.txtIDNum->text(), QStringLiteral("000102B"));
    EXPECT_EQ(dialog.txtPxName->text(), QStringLiteral("SANTOS, ANA L."));
    EXPECT_EQ(dialog.txtAmount->text(), QStringLiteral("99"));
    QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(sent.Texts().last(), QStringLiteral("Billing..spCash_SaveCashCardDiscount '000102B', '99', '1001'"));
}

TEST_F(PharmacyDiscount, ADatabaseFailureIsShownAndNothingIsTakenForSaved) {
    Open(QStringLiteral("000109"), QString(), [this](frmDiscount& d) {
        // Broken only after opening, so the look-up is already done and the failure falls on the
        // save command.
        BreakConnection();
        d.txtAmount->setText(QStringLiteral("40"));
        QTest::mouseClick(d.cmdSave, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());  // the amount typed stays for another try
        EXPECT_EQ(d.txtAmount->text(), QStringLiteral("40"));
        d.reject();
    });
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].prompt.startsWith(QStringLiteral("Error "))) << boxes.shown()[0].prompt.toStdString();
    // 0x70 keeps the icon bits of the box style, so the check does not depend on the buttons.
    EXPECT_EQ(boxes.shown()[0].style & 0x70, int(ui::vbCritical));
    EXPECT_FALSE(boxes.prompts().contains(QStringLiteral("Discount successfully saved.")));
    EXPECT_EQ(StoredAmount(QStringLiteral("000109")), QString());
}

}  // namespace
