// The price inquiry: the department and exam look-ups as the focus leaves each box, the
// result labels, "Invalid Code", and closing.

#include "SideDialogsFixture.h"

#include "entry/dialogs/frmPriceInquiry.h"
#include "platform/ui/AppInfo.h"
#include "platform/suite/PatientSearch.h"
#include "session/Session.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class PriceInquiry : public SideDialogsTest {
protected:
    void Open(std::function<void(frmPriceInquiry&)> step) {
        // The step runs while the modal Show waits, and has to close the dialog before Show can
        // return.
        windows.then([step](QDialog& w) { step(static_cast<frmPriceInquiry&>(w)); });
        dialog.Show();
    }
    // Replaces the text as a user would and leaves the box with Return, which sets off the
    // look-up; setText alone would not do that.
    static void Enter(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    frmPriceInquiry dialog;
};

TEST_F(PriceInquiry, EachExamCodeShowsItsNameAndRoomClassAPriceAndTheFocusStaysForTheNext) {
    Open([&](frmPriceInquiry& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Price Inquiry"));
        EXPECT_TRUE(d.txtTransCode->hasFocus());
        // Lower-case typing is accepted: xr has become XR once the box is left.
        Enter(d.txtTransCode, QStringLiteral("xr"));
        EXPECT_EQ(d.txtTransCode->text(), QStringLiteral("XR"));
        EXPECT_EQ(d.lblRevenue->text(), QStringLiteral("X-RAY"));
        ASSERT_TRUE(d.txtItemCode->hasFocus());

        Enter(d.txtItemCode, QStringLiteral("CXR-PA"));
        EXPECT_EQ(d.lblItem->text(), QStringLiteral("CHEST PA"));
        EXPECT_EQ(d.lblPrice->text(), QStringLiteral("480.00"));
        EXPECT_TRUE(d.txtItemCode->hasFocus());
        EXPECT_EQ(d.txtItemCode->selectedText(), QStringLiteral("CXR-PA"));  // ready for the next code

        QTest::keyClicks(d.txtItemCode, QStringLiteral("SKULL-APL"));  // typing replaces the code
        // Tab works like Return here: the look-up runs and the focus stays in the exam box.
        QTest::keyClick(d.txtItemCode, Qt::Key_Tab);
        EXPECT_EQ(d.lblItem->text(), QStringLiteral("SKULL AP AND LATERAL"));
        EXPECT_EQ(d.lblPrice->text(), QStringLiteral("820.00"));
        EXPECT_TRUE(d.txtItemCode->hasFocus());

        // Changed while the dialog is open, so the new price shows that the look-up reads the row
        // at that moment. 12345.5 also needs both a thousands comma and a second decimal:
        // 12,345.50.
        Exec(QStringLiteral("update billing..tbBillExamlisting set RateA = 12345.5 where ItemID = 'CXR-PAL'"));
        Enter(d.txtItemCode, QStringLiteral("cxr-pal"));
        EXPECT_EQ(d.txtItemCode->text(), QStringLiteral("CXR-PAL"));  // the code as validated
        EXPECT_EQ(d.lblPrice->text(), QStringLiteral("12,345.50"));
        d.cmdClose->click();
    });
    EXPECT_TRUE(boxes.shown().empty());
    // Exact codes need no list: the inquiry is the only window opened.
    EXPECT_EQ(windows.opened(), std::vector<QString>{QStringLiteral("Price Inquiry")});
}

TEST_F(PriceInquiry, AnUnknownCodeSaysInvalidCodeAndKeepsTheLastPrice) {
    Open([&](frmPriceInquiry& d) {
        Enter(d.txtTransCode, QStringLiteral("XR"));
        Enter(d.txtItemCode, QStringLiteral("CXR-PA"));
        Enter(d.txtItemCode, QStringLiteral("NOPE"));  // the code list opens and is left unchosen
        EXPECT_EQ(d.txtItemCode->text(), QStringLiteral("NOPE"));
        // A failed look-up leaves the name and price of the last good code, CXR-PA, in the labels;
        // only the box holds the new text.
        EXPECT_EQ(d.lblItem->text(), QStringLiteral("CHEST PA"));
        EXPECT_EQ(d.lblPrice->text(), QStringLiteral("480.00"));
        // focusWidget gives the box that holds the focus within the dialog even while its window
        // is not the active one, which hasFocus does not; a list and a message box have just been
        // open over it.
        EXPECT_EQ(d.focusWidget(), d.txtItemCode);
        d.reject();
    });
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Invalid Code"));
    EXPECT_EQ(boxes.shown()[0].style, int(ui::vbOKOnly));
    EXPECT_EQ(boxes.shown()[0].title, ui::AppTitle());  // no title of its own
}

// A department search that confirms nothing.
class NothingConfirmed : public suite::PatientSearch {
public:
    using suite::PatientSearch::SearchListing;
    // Notes the list and the criteria as in "101:ZZ" and reports that nothing was chosen, leaving
    // criteria unchanged. The using line above keeps any other overloads of the base class
    // visible, which this override would otherwise hide.
    bool SearchListing(int list, QString& criteria) override {
        asked << QString::number(list) + QLatin1Char(':') + criteria;
        return false;
    }
    QStringList asked;
};

TEST_F(PriceInquiry, AnUnconfirmedDepartmentChangesNothingAndTheExamLookUpTakesTheBoxAsItIs) {
    // Held by the test as well as the session, so asked can be read after the dialog has closed.
    // It has to replace the search bound by the fixture before the department box is left.
    auto search = std::make_shared<NothingConfirmed>();
    session::Current().PatientLookup = search;
    Open([&](frmPriceInquiry& d) {
        Enter(d.txtTransCode, QStringLiteral("ZZ"));
        EXPECT_EQ(d.txtTransCode->text(), QStringLiteral("ZZ"));
        EXPECT_EQ(d.lblRevenue->text(), QString());
        EXPECT_TRUE(d.txtItemCode->hasFocus());  // the focus moves on
        // An unknown department: the exam look-up finds nothing in its list.
        Enter(d.txtItemCode, QStringLiteral("CXR-PA"));
        EXPECT_EQ(d.focusWidget(), d.txtItemCode);
        EXPECT_EQ(d.lblPrice->text(), QString());
        d.reject();
    });
    EXPECT_EQ(search->asked, QStringList{QStringLiteral("101:ZZ")});
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("Invalid Code")});
}

TEST_F(PriceInquiry, TheBrowseButtonsRunTheirLookUpsAndEscOrCloseEndsTheInquiry) {
    Open([&](frmPriceInquiry& d) {
        d.txtTransCode->setText(QStringLiteral("LB"));
        QTest::mouseClick(d.cmdTransactionCode, Qt::LeftButton);
        EXPECT_EQ(d.lblRevenue->text(), QStringLiteral("LABORATORY"));
        d.txtItemCode->setText(QStringLiteral("CBC"));
        QTest::mouseClick(d.cmdItemCode, Qt::LeftButton);
        EXPECT_EQ(d.lblItem->text(), QStringLiteral("COMPLETE BLOOD COUNT"));
        EXPECT_EQ(d.lblPrice->text(), QStringLiteral("850.50"));
        EXPECT_TRUE(d.txtItemCode->hasFocus());
        Key(d.txtItemCode, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    // Every showing starts empty; Esc in the department box closes it at once.
    Open([&](frmPriceInquiry& d) {
        // The same dialog object showed LB and CBC a moment ago, so empty boxes and labels mean
        // that they were cleared for this showing.
        for (QLineEdit* box : {d.txtTransCode, d.txtItemCode}) EXPECT_EQ(box->text(), QString());
        for (QLabel* label : {d.lblRevenue, d.lblItem, d.lblPrice}) EXPECT_EQ(label->text(), QString());
        Key(d.txtTransCode, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    // Close, with an unknown code in the exam box, closes without a look-up.
    Open([&](frmPriceInquiry& d) {
        // The exam box gets the focus first, so that the click on Close is what ends the entry of
        // an unknown code. A look-up at that point would bring up "Invalid Code", and the check
        // after the step finds no box.
        d.txtItemCode->setFocus();
        d.txtItemCode->setText(QStringLiteral("NOPE"));
        QTest::mouseClick(d.cmdClose, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(boxes.shown().empty());
    // No step is left in the queue, so the dialog really opened three times.
    EXPECT_EQ(windows.pending(), 0);
}

}  // namespace
