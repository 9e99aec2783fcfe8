// The doctors' refund window at a site that shows it: last week's fees listed, two tagged and
// saved with a process date, the processed vouchers with their refund amounts, the filters,
// the date checks and the pop-up menus; numbers whose commit fails on the test disk read back.

#include "doctors/frmDoctorsRefund.h"
#include "platform/runtime/Clock.h"
#include "doctors/frmUpdateNextVoucherNo.h"

#include "platform/db/Recordset.h"
#include "platform/suite/CodeSearch.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/AccessKeys.h"
#include "support/DemoDatabase.h"
#include "support/FaultyDisk.h"
#include "support/ModalDriver.h"
#include "support/RecordsAtBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The doctors' list: a code or a name typed finds the doctor of that code.
class DoctorsList : public suite::CodeSearch {
public:
    bool SearchListing(int list, QString& criteria) override {
        lists.push_back(list);
        if (criteria == QLatin1String("D002") || criteria == QLatin1String("OBRIEN")) {
            DoctorRecord = {QStringLiteral("D002"), QStringLiteral("O'BRIEN"), QStringLiteral("PATRICK")};
            return true;
        }
        return false;
    }
    std::vector<int> lists;
};

class PatientsList : public suite::PatientSearch {
public:
    bool PatientListing(const QString& criteria, int list) override {
        lists.push_back(list);
        if (criteria != QLatin1String("REYES")) return false;
        Outpatient = {};
        Outpatient.IDNumber = QStringLiteral("000103B");
        Outpatient.LastName = QStringLiteral("REYES");
        Outpatient.FirstName = QStringLiteral("MARIO");
        Inpatient = Outpatient;
        return true;
    }
    std::vector<int> lists;
};

class DoctorsRefundTest : public support::DemoDatabaseTest {
protected:
    void SetUp() override {
        support::DemoDatabaseTest::SetUp();
        session::Current().site.SiteCode = QStringLiteral("WENTAF");
        session::Current().ServerDate = rt::Now().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss"));
        session::Current().CollectionDate = demo_.Day();
        doctors_ = std::make_shared<DoctorsList>();
        patients_ = std::make_shared<PatientsList>();
        session::Current().CodeLookup = doctors_;
        session::Current().PatientLookup = patients_;
    }
    void TearDown() override { delete window_.data(); }

    frmDoctorsRefund* Open() {
        window_ = new frmDoctorsRefund;
        window_->show();
        window_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.data()));
        return window_;
    }

    // Saves the tagged lines, the process date dialog confirmed by keys: Enter in the date
    // goes on to Proceed, Enter there proceeds. (Enter in the date did nothing.)
    void SaveTagged(frmDoctorsRefund* w) {
        windows_.On(QStringLiteral("frmSelectDate"), [this](QWidget* dialog) {
            dateLabel_ = dialog->findChild<QLabel*>(QStringLiteral("Label1"))->text();
            auto* proceed = dialog->findChild<QPushButton*>(QStringLiteral("cmdView"));
            proceedCaption_ = proceed->text();
            QStringList walk;
            for (int i = 0; i < 3 && dialog->isVisible(); ++i) {
                QWidget* at = QApplication::focusWidget();
                ASSERT_TRUE(at && dialog->isAncestorOf(at)) << walk.join(' ').toStdString();
                walk << at->objectName();
                QTest::keyClick(at, Qt::Key_Return);
                QApplication::processEvents();
            }
            EXPECT_FALSE(dialog->isVisible()) << walk.join(' ').toStdString();
            EXPECT_EQ(walk.value(0), QStringLiteral("dtpReportDate"));
            EXPECT_EQ(walk.value(1), QStringLiteral("cmdView"));
        });
        w->cmdSave->click();
    }

    static void RightClick(QTableWidget* grid) {
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, QPoint(20, 8));
    }

    QPointer<frmDoctorsRefund> window_;
    std::shared_ptr<DoctorsList> doctors_;
    std::shared_ptr<PatientsList> patients_;
    ui::ScriptedBoxes boxes_;
    ModalDriver windows_;
    QString dateLabel_;
    QString proceedCaption_;
};

}  // namespace

TEST_F(DoctorsRefundTest, TwoFeesTaggedAndSavedGetTheFirstVouchers) {
    frmDoctorsRefund* w = Open();
    EXPECT_EQ(w->DTPickerStart->date(), rt::Today().addDays(-7));
    EXPECT_EQ(w->DTPickerEnd->date(), rt::Today());
    ASSERT_EQ(w->PendingRows(), 5);
    EXPECT_EQ(w->PendingText(1, 2), QStringLiteral("24001"));
    EXPECT_EQ(w->PendingText(1, 4), QStringLiteral("3,000.00"));
    EXPECT_EQ(w->PendingText(2, 8), QStringLiteral("DR. O'BRIEN, PATRICK"));
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_TRUE(w->cmdTag->isEnabled());
    // The processed tab waits for the cashier, its voucher buttons disabled.
    EXPECT_EQ(w->ProcessedRows(), 0);
    EXPECT_FALSE(w->cmdDetails->isEnabled());

    w->SelectPendingRow(1);
    w->cmdTag->click();
    w->ToggleTag(2);  // a double click
    EXPECT_TRUE(w->PendingTagged(1));
    EXPECT_TRUE(w->PendingTagged(2));
    EXPECT_TRUE(w->cmdSave->isEnabled());
    SaveTagged(w);
    EXPECT_EQ(dateLabel_, QStringLiteral("Select Process Date"));
    EXPECT_EQ(proceedCaption_, QStringLiteral("Proceed"));
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(boxes_.shown()[0].title, QStringLiteral("Process Completed"));
    EXPECT_EQ(boxes_.shown()[0].prompt,
              QStringLiteral("Refund transactions have been processed and updated: vouchers RF00000001 to RF00000002."));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NextVoucherNo FROM billing..tbCashNextVoucher")), QStringLiteral("RF00000002"));
    // The numbered lines left the pending list.
    EXPECT_EQ(w->PendingRows(), 3);
    EXPECT_EQ(w->PendingText(1, 2), QStringLiteral("24002"));

    // The processed tab, as soon as it is shown (no Refresh pressed; it used to stay empty):
    // each voucher with its refund.
    w->SSTabRefunds->setCurrentIndex(1);
    ASSERT_EQ(w->ProcessedRows(), 2);
    EXPECT_EQ(w->ProcessedText(1, 2), QStringLiteral("RF00000001"));
    EXPECT_EQ(w->ProcessedText(1, 7), QStringLiteral("House Case"));
    // 3,000 less PHIC 500 less the hospital's 500: 2,000 gross; withholding 10 %, capital
    // stock 1 %: 1,782.00 net.
    EXPECT_EQ(w->ProcessedText(1, 5), QStringLiteral("2,000.00"));
    EXPECT_EQ(w->ProcessedText(1, 11), QStringLiteral("500.00"));
    EXPECT_EQ(w->ProcessedText(1, 6), QStringLiteral("1,782.00"));
    // 5,000 private, with VAT 12 % and withholding 15 % on the amount before VAT.
    EXPECT_EQ(w->ProcessedText(2, 3), QStringLiteral("DR. O'BRIEN, PATRICK"));
    EXPECT_EQ(w->ProcessedText(2, 7), QStringLiteral("Private Case"));
    EXPECT_EQ(w->ProcessedText(2, 12), QStringLiteral("535.71"));
    EXPECT_EQ(w->ProcessedText(2, 14), QStringLiteral("669.64"));
    EXPECT_EQ(w->ProcessedText(2, 6), QStringLiteral("4,330.36"));
    EXPECT_TRUE(w->cmdDetails->isEnabled());
    w->SelectProcessedRow(2);
    w->cmdDetails->click();
    EXPECT_TRUE(w->PictureDetails->isVisible());
    EXPECT_EQ(w->lblDetails[0]->text(), QStringLiteral(" DR. O'BRIEN, PATRICK"));
    EXPECT_EQ(w->lblDetails[1]->text(), QStringLiteral("RF00000002"));
    EXPECT_EQ(w->lblDetails[11]->text(), QStringLiteral("4,330.36"));
    w->cmdFrmDetailOk->click();
    EXPECT_FALSE(w->PictureDetails->isVisible());
}

TEST_F(DoctorsRefundTest, WorkedExampleOnTheProcessedTab) {
    // The worked example's fee, a house case, as a voucher.
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..tbBillRefundVoucher (VoucherNum, FeeID, IDNum, DoctorID, PF, PFDiscount, PFFee, PHICPF, "
        "CaseType, VatRate, WTaxRate, CapitalStock, VoucherDate) values ('RF00000007', 99, '24001', 'D001', 10000, 0, "
        "10000, 2000, 'House Case', 0.12, 0.10, 1, '%1')").arg(rt::Today().toString(Qt::ISODate)));
    frmDoctorsRefund* w = Open();
    w->LoadProcessedRefunds();
    ASSERT_EQ(w->ProcessedRows(), 1);
    const QStringList expected = {QStringLiteral("6,400.00"), QStringLiteral("5,770.29"), QStringLiteral("House Case"),
                                  QStringLiteral("D001"),     QStringLiteral("10,000.00"), QStringLiteral("2,000.00"),
                                  QStringLiteral("1,600.00"), QStringLiteral("685.71"),    QStringLiteral("5,714.29"),
                                  QStringLiteral("571.43"),   QStringLiteral("5,828.57"),  QStringLiteral("58.29")};
    for (int c = 5; c <= 16; ++c) EXPECT_EQ(w->ProcessedText(1, c), expected[c - 5]) << c;
    EXPECT_EQ(w->ProcessedAmounts(1).NetCents, 577029);
}

// A doctor picked from the search list by Enter in the doctor box: his code is filled and the
// focus goes on, as after a code typed whole, past the box's search button (it stayed on that
// button, where a key typed went nowhere, and then in the box, where a second Enter was needed).
// Both tabs.
TEST_F(DoctorsRefundTest, APickedDoctorGoesOnPastTheSearchButton) {
    frmDoctorsRefund* w = Open();
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        w->SSTabRefunds->setCurrentIndex(tab);
        QLineEdit* box = tab == 0 ? w->txtDoctorID : w->TxtDoctorID2;
        QLabel* name = tab == 0 ? w->lblDoctorName : w->lblDoctorName2;
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box);
        doctors_->lists.clear();
        QTest::keyClicks(box, QStringLiteral("obrien"));
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(doctors_->lists.size(), 1u);
        EXPECT_EQ(box->text(), QStringLiteral("D002"));
        EXPECT_EQ(name->text(), QStringLiteral("DR. O'BRIEN, PATRICK"));
        QWidget* search = tab == 0 ? static_cast<QWidget*>(w->cmdDoctor) : w->cmdDoctor2;
        EXPECT_NE(QApplication::focusWidget(), box);
        EXPECT_NE(QApplication::focusWidget(), search);
    }
}

TEST_F(DoctorsRefundTest, FiltersDatesAndRefresh) {
    frmDoctorsRefund* w = Open();
    // A doctor typed: the list narrows to his fees; Refresh shows every doctor again.
    w->txtDoctorID->setFocus();
    QTest::keyClicks(w->txtDoctorID, QStringLiteral("d002"));
    w->DTPickerStart->setFocus();
    EXPECT_EQ(w->txtDoctorID->text(), QStringLiteral("D002"));
    EXPECT_EQ(w->lblDoctorName->text(), QStringLiteral("DR. O'BRIEN, PATRICK"));
    EXPECT_EQ(w->PendingRows(), 2);
    w->cmdRetrieve->click();
    EXPECT_TRUE(w->txtDoctorID->text().isEmpty());
    EXPECT_TRUE(w->lblDoctorName->text().isEmpty());
    EXPECT_EQ(w->PendingRows(), 5);

    // The patient look-up follows the option: out-patients with "Out Patient", by box and button.
    w->OptionPatient[1]->setChecked(true);
    w->txtPatientID->setText(QStringLiteral("REYES"));
    w->cmdPatient->click();
    EXPECT_EQ(patients_->lists, std::vector<int>{105});
    EXPECT_EQ(w->txtPatientID->text(), QStringLiteral("000103B"));
    EXPECT_EQ(w->PendingRows(), 1);
    w->cmdRetrieve->click();

    // Tags survive leaving a date picker unchanged; a changed date reloads.
    w->SelectPendingRow(3);
    w->cmdTag->click();
    w->DTPickerStart->setFocus();
    w->DTPickerEnd->setFocus();
    EXPECT_TRUE(w->PendingTagged(3));
    w->DTPickerStart->setFocus();
    w->DTPickerStart->setDate(demo_.Day().addDays(-1));
    w->DTPickerEnd->setFocus();
    EXPECT_EQ(w->PendingRows(), 2);
    EXPECT_FALSE(w->PendingTagged(1));

    // A start after the end is refused with its message and nothing reloads.
    w->DTPickerStart->setFocus();
    w->DTPickerStart->setDate(rt::Today().addDays(1));
    w->DTPickerEnd->setFocus();
    ASSERT_FALSE(boxes_.shown().empty());
    EXPECT_EQ(boxes_.shown().back().prompt, QStringLiteral("Start Date should be less than End Date"));
    EXPECT_EQ(boxes_.shown().back().title, QStringLiteral("Date Error"));
    EXPECT_EQ(w->PendingRows(), 2);
}

TEST_F(DoctorsRefundTest, PopupMenusOnlyOverAListWithRows) {
    frmDoctorsRefund* w = Open();
    RightClick(w->flexDocRefundTrans);
    EXPECT_TRUE(w->popMenu->isVisible());
    w->popMenu->hide();
    w->DTPickerStart->setDate(rt::Today().addDays(-30));
    w->DTPickerEnd->setDate(rt::Today().addDays(-20));
    w->LoadPendingRefunds();
    EXPECT_TRUE(w->PendingEmpty());
    EXPECT_FALSE(w->cmdTag->isEnabled());
    RightClick(w->flexDocRefundTrans);
    EXPECT_FALSE(w->popMenu->isVisible());

    w->SSTabRefunds->setCurrentIndex(1);
    RightClick(w->flexProcessedTrans);
    EXPECT_FALSE(w->popMenu2->isVisible());
}

TEST_F(DoctorsRefundTest, ReleasedVouchersShownOnlyWhenAsked) {
    const QString today = rt::Today().toString(Qt::ISODate);
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..tbBillRefundVoucher (VoucherNum, FeeID, IDNum, DoctorID, PF, PFDiscount, PFFee, PHICPF, "
        "CaseType, VatRate, WTaxRate, CapitalStock, VoucherDate, ReleaseDate) values "
        "('RF00000001', 1, '24001', 'D001', 1000, 0, 1000, 0, 'Private Case', 0, 0, 0, '%1', '%1')").arg(today));
    frmDoctorsRefund* w = Open();
    // Every voucher of the range released and hidden: the list is empty, its buttons off.
    w->LoadProcessedRefunds();
    EXPECT_TRUE(w->ProcessedEmpty());
    EXPECT_FALSE(w->cmdDetails->isEnabled());
    w->ChkIncludeReleased->click();
    EXPECT_FALSE(w->lblRelVoucher->isHidden());
    EXPECT_TRUE(w->ProcessedEmpty());  // the box alone reloads nothing
    w->LoadProcessedRefunds();
    ASSERT_EQ(w->ProcessedRows(), 1);
    EXPECT_EQ(w->ProcessedText(1, 0), QStringLiteral("*"));
    EXPECT_EQ(w->flexProcessedTrans->item(0, 1)->background().color(), QColor(0xC0, 0xFF, 0xC0));
}

TEST_F(DoctorsRefundTest, UpdateNextVoucherNumberAcceptsOnlyAVoucherNumber) {
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..tbBillRefundVoucher (VoucherNum, FeeID, VoucherDate) values ('RF00000120', 1, '2026-01-01')"));
    frmUpdateNextVoucherNo dialog;
    EXPECT_EQ(dialog.txtVoucherNo->text(), QStringLiteral("RF0000000001"));
    EXPECT_TRUE(dialog.LoadedValue().isEmpty());
    for (const char* refused : {"RF5", "RF00000119"}) {
        dialog.txtVoucherNo->setText(QLatin1String(refused));
        dialog.cmdOK->click();
        EXPECT_EQ(dialog.result(), 0) << refused;
    }
    EXPECT_EQ(boxes_.shown().size(), 2u);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NextVoucherNo FROM billing..tbCashNextVoucher")), QString());
    dialog.txtVoucherNo->setText(QStringLiteral("RF00000125"));
    dialog.cmdOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NextVoucherNo FROM billing..tbCashNextVoucher")), QStringLiteral("RF00000125"));
}

TEST_F(DoctorsRefundTest, AFailedSaveIsShownAndKeepsTheTags) {
    frmDoctorsRefund* w = Open();
    w->SetAllTagMarks(true);
    // Another workstation refunded the last line meanwhile.
    session::Current().Db.Execute(QStringLiteral("delete from billing..tbCashDoctorFee where RefNum = 'OR900105A'"));
    SaveTagged(w);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_TRUE(boxes_.shown()[0].prompt.startsWith(
        QStringLiteral("The refund vouchers were not saved; no voucher number was used.")));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbBillRefundVoucher")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NextVoucherNo FROM billing..tbCashNextVoucher")), QString());
    for (int r = 1; r <= 5; ++r) {
        EXPECT_TRUE(w->PendingTagged(r)) << r;
        EXPECT_TRUE(w->PendingText(r, 10).isEmpty()) << r;
    }
}

// Alt+R is the "&Refresh" button's own: pressed with a doctor typed, the list shows every
// doctor's fees again (the Reports menu had the same key, and the press only moved the focus to
// the button). Alt+O opens the Reports menu.
TEST_F(DoctorsRefundTest, AltRRefreshesAndAltOOpensTheReportsMenu) {
    frmDoctorsRefund* w = Open();
    w->txtDoctorID->setFocus();
    QTest::keyClicks(w->txtDoctorID, QStringLiteral("D002"));
    QTest::keyClick(w->txtDoctorID, Qt::Key_Return);
    ASSERT_EQ(w->PendingRows(), 2);
    QTest::keyClick(w, Qt::Key_R, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
    EXPECT_TRUE(w->txtDoctorID->text().isEmpty());
    EXPECT_EQ(w->PendingRows(), 5);

    QTest::keyClick(w, Qt::Key_O, Qt::AltModifier);
    QMenu* reports = w->menuBar->findChild<QMenu*>(QStringLiteral("menuReports"));
    EXPECT_TRUE(reports->isVisible());
    EXPECT_EQ(reports->activeAction(), w->menuPrintDoctorsRefundForm);
    QTest::keyClick(reports, Qt::Key_Escape);
}

namespace {

// The doctors' refund window on the test disk.
class DoctorsRefundReadBack : protected dbtest::DiskFirst, public DoctorsRefundTest {};

}  // namespace

// Two fees numbered RF00000001 and RF00000002, the commit point passed, then the disk fails and
// cannot be read: not known; Save again while it fails numbers nothing; once the disk is back
// Save reads both on file and says so; the next fee takes RF00000003.
TEST_F(DoctorsRefundReadBack, VouchersWhoseAnswerIsLostAreNotNumberedAgainAndAreToldSavedOnceRead) {
    frmDoctorsRefund* w = Open();
    ASSERT_EQ(w->PendingRows(), 5);
    w->SelectPendingRow(1);
    w->cmdTag->click();
    w->ToggleTag(2);

    disk.ArmAt(dbtest::Fault::DoneThenIoError, &dbtest::CommitPointPassed, 100000, true);
    SaveTagged(w);
    EXPECT_TRUE(disk.Fired());
    ASSERT_FALSE(boxes_.prompts().isEmpty());
    EXPECT_TRUE(boxes_.prompts().last().startsWith(QStringLiteral(
        "Not known whether refund voucher batch RF00000001 to RF00000002 was saved: it cannot be read back now.")))
        << boxes_.prompts().join(u'\n').toStdString();

    boxes_.clear();
    w->cmdSave->click();
    ASSERT_EQ(boxes_.prompts().size(), 1) << boxes_.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes_.prompts()[0].startsWith(
        QStringLiteral("Not known whether refund voucher batch RF00000001 to RF00000002 was saved")));

    disk.Disarm();
    boxes_.clear();
    w->cmdSave->click();
    ASSERT_EQ(boxes_.prompts().size(), 1) << boxes_.prompts().join(u'\n').toStdString();
    EXPECT_EQ(boxes_.prompts()[0], QStringLiteral("Refund voucher batch RF00000001 to RF00000002 is already saved. Do not key it again."));
    EXPECT_EQ(w->PendingRows(), 3);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbBillRefundVoucher")), QStringLiteral("2"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT NextVoucherNo FROM billing..tbCashNextVoucher")), QStringLiteral("RF00000002"));

    // The next fee: numbered at once, nothing of the first read back or numbered with it.
    boxes_.clear();
    w->SelectPendingRow(1);
    w->cmdTag->click();
    SaveTagged(w);
    ASSERT_EQ(boxes_.prompts().size(), 1) << boxes_.prompts().join(u'\n').toStdString();
    EXPECT_EQ(boxes_.prompts()[0],
              QStringLiteral("Refund transactions have been processed and updated: voucher RF00000003."));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbBillRefundVoucher")), QStringLiteral("3"));
}

// Two fees numbered: their record stays until the cashier has answered that they were
// processed. The program killed while the box is up: the window opened again says the vouchers
// are already saved, and nothing is numbered twice.
TEST_F(DoctorsRefundReadBack, VouchersKilledBeforeTheirAnswerIsReadAreToldSavedWhenTheWindowOpensAgain) {
    frmDoctorsRefund* w = Open();
    w->SelectPendingRow(1);
    w->cmdTag->click();
    w->ToggleTag(2);
    {
        support::RecordsAtBox atBox(boxes_, QStringLiteral("Refund transactions have been processed"));
        SaveTagged(w);
        ASSERT_TRUE(atBox.Seen()) << boxes_.prompts().join(u'\n').toStdString();
        ASSERT_EQ(atBox.Held().size(), 1);
        EXPECT_TRUE(atBox.Held()[0].contains(QStringLiteral("RF00000002"))) << atBox.Held()[0].toStdString();
        EXPECT_TRUE(QDir(entry::pending::Folder()).entryList(QDir::Files).isEmpty());
        atBox.PutBack();
    }
    delete w;
    boxes_.clear();
    w = Open();
    ASSERT_EQ(boxes_.prompts().size(), 1) << boxes_.prompts().join(u'\n').toStdString();
    EXPECT_TRUE(boxes_.prompts()[0].startsWith(QStringLiteral("Refund voucher batch RF00000001 to RF00000002")))
        << boxes_.prompts()[0].toStdString();
    EXPECT_TRUE(boxes_.prompts()[0].endsWith(QStringLiteral("is already saved. Do not key it again.")))
        << boxes_.prompts()[0].toStdString();
    EXPECT_EQ(w->PendingRows(), 3);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbBillRefundVoucher")), QStringLiteral("2"));
}
