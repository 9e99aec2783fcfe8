// The over-deposit refund window's Save/Next whose commit's answer is lost, on the test disk
// (unreadable while it fails): told not known, Save/Next saves nothing until it can read the
// refund's receipt; once the disk is back it reads OR900547A on file, says it was saved and
// clears the entry for the next refund. One refund on file.

#include "CorrectionsFixture.h"

#include "corrections/frmRefund.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "support/FaultyDisk.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The doctors' list: D001 is DR. SANTOS; the list opened from an empty box gives DR. LIM.
class RefundReadBackDoctors : public suite::CodeSearch {
public:
    bool SearchListing(int, QString& criteria) override {
        const QString c = criteria.trimmed().toUpper();
        if (c == QLatin1String("D001") || c == QLatin1String("SANTOS")) {
            DoctorRecord = {QStringLiteral("D001"), QStringLiteral("SANTOS"), QStringLiteral("RICARDO")};
            return true;
        }
        if (c == QLatin1String("D003") || c.isEmpty()) {
            DoctorRecord = {QStringLiteral("D003"), QStringLiteral("LIM"), QStringLiteral("GRACE")};
            return true;
        }
        return false;
    }
};

// The in-patient list: TAN is WILLIAM TAN, admission 24005.
class RefundReadBackPatients : public suite::PatientSearch {
public:
    bool PatientListing(const QString& criteria, int) override {
        if (criteria != QLatin1String("TAN") && criteria != QLatin1String("24005")) return false;
        Inpatient = {};
        Inpatient.IDNumber = QStringLiteral("24005");
        Inpatient.LastName = QStringLiteral("TAN");
        Inpatient.FirstName = QStringLiteral("WILLIAM");
        return true;
    }
};

// The fault-injecting file layer, in place before the demo folder is opened.
struct RefundDiskFirst {
    dbtest::FaultyDisk disk;
};

class RefundReadBack : protected RefundDiskFirst, public CorrectionsTest {
protected:
    void SetUp() override {
        CorrectionsTest::SetUp();
        session::Session& s = session::Current();
        s.CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Demo User"), QStringLiteral("A"));
        s.CashierName = QStringLiteral("DELA CRUZ, MARIA");
        s.ShiftName = QStringLiteral("6:00 AM - 2:00 PM");
        s.ShiftNum = QStringLiteral("1");
        s.BatchNo = QStringLiteral("2");
        s.PrincipalOR = QStringLiteral("PO0000001");
        s.CodeLookup = std::make_shared<RefundReadBackDoctors>();
        s.PatientLookup = std::make_shared<RefundReadBackPatients>();
        window = std::make_unique<frmRefund>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Admission 24005, 1,000.00 back, fees of 300 and 200.
        Type(window->txtRefNum, QStringLiteral("900547A"));
        QTest::keyClick(window->cboPaymentCode, Qt::Key_I);
        Type(window->txtIDNum, QStringLiteral("TAN"));
        Type(window->txtGrossAmount, QStringLiteral("1,000"));
        Type(window->txtItemCode[1], QStringLiteral("D001"));
        Type(window->txtPFAmount[1], QStringLiteral("300"));
        window->txtWTax[1]->setFocus();
        window->cmdItemCode[4]->click();
        Type(window->txtPFAmount[4], QStringLiteral("200"));
        ASSERT_EQ(window->txtPFPayment->text(), QStringLiteral("500"));
    }
    void TearDown() override {
        window.reset();
        CorrectionsTest::TearDown();
    }
    void Type(QWidget* box, const QString& typed) {
        box->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->clear();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    }
    static bool CommitPointPassed(const dbtest::DiskWrite& w) {
        const QString path = QString::fromStdString(w.path);
        return (QByteArray(w.op) == "remove" && path.contains(QLatin1String("-mj"))) ||
               (QByteArray(w.op) == "sync" && path.endsWith(QLatin1String("-journal")) && w.size == 0);
    }

    ui::ScriptedBoxes boxes;
    std::unique_ptr<frmRefund> window;
};

TEST_F(RefundReadBack, OneOnFileWhoseAnswerIsLostIsToldNotKnownThenSavedOnceRead) {
    disk.ArmAt(dbtest::Fault::DoneThenIoError, &CommitPointPassed, 100000, true);
    window->cmdSaveNext->click();
    EXPECT_TRUE(disk.Fired());
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(
        QStringLiteral("Not known whether the over deposit refund OR900547A was saved: it cannot be read back now.")))
        << boxes.prompts()[0].toStdString();
    EXPECT_EQ(window->txtRefNum->text(), QStringLiteral("OR900547A"));

    boxes.clear();
    window->cmdSaveNext->click();
    ASSERT_EQ(boxes.prompts().size(), 1) << boxes.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("Not known whether the over deposit refund OR900547A")));

    disk.Disarm();
    boxes.clear();
    window->cmdSaveNext->click();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("The over deposit refund OR900547A was saved: it is on file, though "
                                                          "the answer of its commit was lost. Do not post it again.")});
    // Cleared for the next refund, as after a save.
    EXPECT_TRUE(window->txtRefNum->text().isEmpty());
    EXPECT_TRUE(window->txtPFAmount[1]->text().isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("select cast(Amount as varchar) + ';' + cast((select count(*) from "
                                    "billing..tbCashPaymentDiscount where RefNum = 'OR900547A') as varchar) from "
                                    "billing..tbCashORMaster where RefNum = 'OR900547A'")),
              QStringLiteral("-500.0;3"));
}

}  // namespace
