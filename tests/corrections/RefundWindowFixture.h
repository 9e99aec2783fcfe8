#pragma once

// The over-deposit refund window open as the demo cashier of shift 1, batch 2, with the
// doctors' and the in-patients' lists answered by the test, and the keys that type a refund.

#include "CorrectionsFixture.h"

#include "corrections/frmRefund.h"

#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

// The doctors' list: a code or a last name typed finds that doctor; the list opened from an
// empty box is answered with DR. LIM.
class RefundDoctors : public suite::CodeSearch {
public:
    bool SearchListing(int list, QString& criteria) override {
        lists.push_back(list);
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
    std::vector<int> lists;
};

// The in-patient list: TAN or 24005 is WILLIAM TAN, admission 24005.
class RefundPatients : public suite::PatientSearch {
public:
    bool PatientListing(const QString& criteria, int list) override {
        lists.push_back(list);
        if (criteria != QLatin1String("TAN") && criteria != QLatin1String("24005")) return false;
        Inpatient = {};
        Inpatient.IDNumber = QStringLiteral("24005");
        Inpatient.LastName = QStringLiteral("TAN");
        Inpatient.FirstName = QStringLiteral("WILLIAM");
        return true;
    }
    std::vector<int> lists;
};

class RefundWindowTest : public CorrectionsTest {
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
        doctors = std::make_shared<RefundDoctors>();
        patients = std::make_shared<RefundPatients>();
        s.CodeLookup = doctors;
        s.PatientLookup = patients;
        window = new frmRefund;
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override {
        delete window;
        CorrectionsTest::TearDown();
    }
    void Type(QWidget* box, const QString& typed) {
        box->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->clear();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The entry of the refund: admission 24005, 1,000.00 back, fees of 300 and 200.
    void TypeRefund(const QString& number) {
        Type(window->txtRefNum, number);
        QTest::keyClick(window->cboPaymentCode, Qt::Key_I);
        Type(window->txtIDNum, QStringLiteral("TAN"));
        Type(window->txtGrossAmount, QStringLiteral("1,000"));
        Type(window->txtItemCode[1], QStringLiteral("D001"));
        Type(window->txtPFAmount[1], QStringLiteral("300"));
        window->txtWTax[1]->setFocus();
        window->cmdItemCode[4]->click();
        Type(window->txtPFAmount[4], QStringLiteral("200"));
    }

    ui::ScriptedBoxes boxes;
    std::shared_ptr<RefundDoctors> doctors;
    std::shared_ptr<RefundPatients> patients;
    frmRefund* window = nullptr;
};
