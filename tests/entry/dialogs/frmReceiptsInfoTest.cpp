// The receipt details dialog: the OSCA/PWD ID rule by discount type and site, what the save
// reads after acceptance, and a refusal by Cancel or closing.

#include "SideDialogsFixture.h"

#include "common/XPButton.h"
#include "entry/dialogs/frmReceiptsInfo.h"
#include "session/Session.h"

#include <QLineEdit>

namespace {

class ReceiptsInfo : public SideDialogsTest {
protected:
    // Shows the dialog for the patient and discount type, fills the three boxes and accepts.
    bool AcceptWith(const QString& hospnum, const QString& type, const QString& pwdId) {
        dialog.Hospnum = hospnum;
        dialog.DiscountType = type;
        // The step holds the arguments by reference, which works because Show runs it and returns
        // before AcceptWith does.
        windows.then([&](QDialog& w) {
            auto& d = static_cast<frmReceiptsInfo&>(w);
            // The discount type reaches the dialog through a hidden box, txtPWD, not to be
            // confused with txtPWDID, which takes the ID.
            EXPECT_EQ(d.txtPWD->text(), type);
            EXPECT_FALSE(d.txtPWD->isVisible());
            d.txtPWDID->setText(pwdId);
            QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
            // The dialog stays open after a refusal, and without this reject Show would not
            // return.
            if (d.isVisible()) d.reject();  // refused: the cashier gives up
        });
        return dialog.Show();
    }
    frmReceiptsInfo dialog;
};

TEST_F(ReceiptsInfo, AnEmptyIdIsRefusedForType20AndForCFOutsidePuxo) {
    struct Case {
        const char* site;
        const char* type;
        const char* id;
        bool accepted;
    };
    // An empty ID with type 20 is refused at both sites, with CF at DEMO but not at PUXO. The
    // match is exact, so "cf" passes like a type without the rule. Only a truly empty ID counts as
    // missing: three blanks are accepted.
    const Case cases[] = {
        {"DEMO", "20", "", false},   {"PUXO", "20", "", false},  {"DEMO", "CF", "", false},
        {"PUXO", "CF", "", true},    {"DEMO", "cf", "", true},   {"DEMO", "SD", "", true},
        {"DEMO", "", "", true},      {"DEMO", "20", "   ", true}, {"DEMO", "CF", "OSCA-0101", true},
        {"DEMO", "XX", "PWD-7", true},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // The dialog is the same object throughout, so the CF cases can differ only if it reads
        // the site code anew for each round, not once when it is built.
        session::Current().site.SiteCode = QString::fromLatin1(c.site);
        const bool accepted = AcceptWith(QStringLiteral("000101"), QString::fromLatin1(c.type), QString::fromLatin1(c.id));
        const std::string what = std::string(c.site) + " '" + c.type + "' '" + c.id + "'";
        EXPECT_EQ(accepted, c.accepted) << what;
        EXPECT_EQ(dialog.Accept, c.accepted) << what;
        if (c.accepted) {
            EXPECT_TRUE(boxes.shown().empty()) << what;
            EXPECT_EQ(dialog.PWDID, QString::fromLatin1(c.id)) << what;  // blanks and all
        } else {
            ASSERT_EQ(boxes.shown().size(), 1u) << what;
            EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Please enter OSCA/PWD ID."));
            EXPECT_EQ(boxes.shown()[0].style, ui::vbExclamation | ui::vbOKOnly);
        }
    }
}

TEST_F(ReceiptsInfo, AcceptHandsTheSaveTheThreeEntriesAsTypedAndThePatientsAddress) {
    dialog.Hospnum = QStringLiteral("000101");
    dialog.DiscountType = QStringLiteral("CF");
    windows.then([](QDialog& w) {
        auto& d = static_cast<frmReceiptsInfo&>(w);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Receipts Info"));
        ASSERT_TRUE(d.txtTIN->hasFocus());
        // The blanks around the number are typed on purpose: TIN comes back with them, untrimmed.
        QTest::keyClicks(d.txtTIN, QStringLiteral(" 123-456-789 "));
        QTest::keyClick(d.txtTIN, Qt::Key_Return);  // Enter moves from box to box
        ASSERT_TRUE(d.txtBusiness->hasFocus());
        QTest::keyClicks(d.txtBusiness, QStringLiteral("O'Brien Trading"));
        QTest::keyClick(d.txtBusiness, Qt::Key_Return);
        ASSERT_TRUE(d.txtPWDID->hasFocus());
        QTest::keyClicks(d.txtPWDID, QStringLiteral("SC-4217-0101"));
        QTest::keyClick(d.txtPWDID, Qt::Key_Return);
        EXPECT_TRUE(d.cmdAccept->hasFocus());
        QTest::mouseClick(d.cmdAccept, Qt::LeftButton);
    });
    ASSERT_TRUE(dialog.Show());
    EXPECT_EQ(dialog.TIN, QStringLiteral(" 123-456-789 "));
    EXPECT_EQ(dialog.Business, QStringLiteral("O'Brien Trading"));
    EXPECT_EQ(dialog.PWDID, QStringLiteral("SC-4217-0101"));
    EXPECT_EQ(dialog.Address, QStringLiteral("12 Mabini Street, LIPA CITY, BATANGAS"));
    // One statement for the whole showing, the address look-up. Its full text is compared, so a
    // change to the query in the dialog has to be made here too.
    EXPECT_EQ(sent.Texts(),
              QStringList{QStringLiteral("Select A.HouseStreet + ', ' + B.Town + ', ' + B.Province as Address from "
                                         "Patient_data..tbmaster A left join Build_file..tbcoAddress B on A.Zipcode "
                                         "= B.Zipcode where hospnum = '000101'")});

    // A patient without a complete address on file: accepted with an empty address.
    for (const char* hospnum : {"999999", "D'1"}) {
        EXPECT_TRUE(AcceptWith(QString::fromLatin1(hospnum), QStringLiteral("SD"), QString()));
        EXPECT_EQ(dialog.Address, QString()) << hospnum;
    }
    // Both sides are cut to their last 20 characters; the literal has 22, so the comparison starts
    // at "ere hospnum" and still covers the doubled apostrophe.
    EXPECT_EQ(sent.Texts().last().right(20), QStringLiteral("where hospnum = 'D''1'").right(20));
}

TEST_F(ReceiptsInfo, CancelOrClosingIsARefusalThatKeepsTheEarlierEntries) {
    dialog.DiscountType = QStringLiteral("SD");
    // An accepted round comes first, so that the refusals below have entries to keep.
    ASSERT_TRUE(AcceptWith(QStringLiteral("000107"), QStringLiteral("SD"), QStringLiteral("ID-1")));
    const QString address = dialog.Address;
    EXPECT_EQ(address, QStringLiteral("15 Burgos Street, SAN PABLO CITY, LAGUNA"));

    // Another patient, whose address on file differs, so an address taken in spite of the refusal
    // would show up in the last check.
    dialog.Hospnum = QStringLiteral("000101");
    windows.then([](QDialog& w) {
        auto& d = static_cast<frmReceiptsInfo&>(w);
        EXPECT_EQ(d.txtPWDID->text(), QString());  // every showing starts empty
        d.txtPWDID->setText(QStringLiteral("OTHER"));
        QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(dialog.Show());
    // Closing the window itself, without Cancel, counts as the same refusal.
    windows.then([](QDialog& w) { w.close(); });
    EXPECT_FALSE(dialog.Show());
    // Accept was true after the first round, so the refusals have set it back.
    EXPECT_FALSE(dialog.Accept);
    EXPECT_EQ(dialog.PWDID, QStringLiteral("ID-1"));
    EXPECT_EQ(dialog.Address, address);
}

TEST_F(ReceiptsInfo, AFailedAddressLookUpIsShownAndNothingIsTaken) {
    // Broken before the dialog opens. Type SD passes the ID rule, so the refusal comes from the
    // failed address look-up; the reject in AcceptWith closes the dialog if the failure leaves it
    // open.
    BreakConnection();
    EXPECT_FALSE(AcceptWith(QStringLiteral("000101"), QStringLiteral("SD"), QStringLiteral("X")));
    EXPECT_FALSE(dialog.Accept);
    // PWDID stays empty although X was put in the box: the entries are not handed over when the
    // look-up fails.
    EXPECT_EQ(dialog.PWDID, QString());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].style & 0x70, int(ui::vbCritical));
}

}  // namespace
