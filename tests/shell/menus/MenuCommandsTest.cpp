// Every command of the main window's menu bar and toolbar on a demo database: what each
// opens (modally, beside the other windows or inside the working area), the properties it
// sets first, the messages it shows, the print options it sets, the site rule of the daily
// cash report summary and the rights that enable each item; the print options kept across
// a restart; the cashier-settings command; the calculator.

#include "shell/frmMainCashier.h"

#include "../DemoDatabaseFixture.h"
#include "support/ModalDriver.h"

#include "common/ReceiptEntryWindow.h"
#include "platform/report/PrintSettings.h"
#include "platform/runtime/Currency.h"
#include "platform/suite/frmLogin.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Settings.h"
#include "reports/windows/frmDoctorsReport.h"
#include "reports/windows/frmReprintSlip.h"
#include "receipts/printing/clsReceiptPrinting.h"
#include "receipts/printing/frmReceiptEntry.h"
#include "session/Session.h"
#include "shell/DesktopCalculator.h"
#include "shell/MenuRules.h"
#include "shell/MenuTree.h"
#include "shell/dialogs/frmOptions.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace {

// Records each modal window as it shows (its name, caption and the presets the commands set)
// and leaves it to be cancelled.
class ModalRecorder : public ui::ModalHook {
public:
    QStringList seen;
    std::function<void(QDialog&)> act;  // optional: acts on each window first

protected:
    void Shown(QDialog& dialog) override {
        QString line = QStringLiteral("modal %1 \"%2\"").arg(dialog.objectName(), dialog.windowTitle());
        for (const char* property : {"CancelMode", "Caller", "FormType", "strReport", "ReportVoucherType"}) {
            const QVariant value = dialog.property(property);
            if (value.isValid()) line += QStringLiteral(" %1=%2").arg(QLatin1String(property), value.toString());
        }
        if (auto* slip = qobject_cast<frmReprintSlip*>(&dialog))
            line += QStringLiteral(" ReportType=%1 label=\"%2\"").arg(slip->ReportType).arg(slip->Label3[0]->text());
        if (auto* reprint = qobject_cast<frmReceiptEntry*>(&dialog))
            line += reprint->chkLogo->isVisible() ? QStringLiteral(" logo box shown") : QStringLiteral(" no logo box");
        seen << line;
        if (act) act(dialog);
    }
};

std::set<QWidget*> VisibleWindows() {
    std::set<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) windows.insert(w);
    return windows;
}

std::set<QMdiSubWindow*> Children(const frmMainCashier& window) {
    std::set<QMdiSubWindow*> children;
    for (QMdiSubWindow* sub : window.mdiArea->subWindowList())
        if (!sub->isHidden()) children.insert(sub);
    return children;
}

const QStringList kPrintItems = {"mnuDirectPrint", "mnuViewBeforePrinting", "mnuPrintEpsonLX300",
                                 "mnuPrintEpsonLQ580", "mnuOtherPrinter"};

QString PrintState(const frmMainCashier& window) {
    QStringList checked;
    for (const QString& item : kPrintItems)
        if (window.Item(item)->isChecked()) checked << item;
    return QStringLiteral("print DirectPrint=%1 PrinterModel=%2 checked: %3")
        .arg(session::Current().DirectPrint ? "true" : "false", session::Current().PrinterModel, checked.join(' '));
}

// Runs one command and tells what it did, one line per window or message, in this order:
// modal windows, message boxes, windows shown beside the others, child windows of the
// working area that opened or closed, and the print options when they changed. Every
// window it opened is closed again afterwards.
QStringList RunAndRecord(frmMainCashier& window, const std::function<void()>& command,
                         const std::vector<int>& answers = {}) {
    // The print options start from a state no command leaves: everything checked.
    session::Current().DirectPrint = false;
    session::Current().PrinterModel = QStringLiteral("Stored");
    for (const QString& item : kPrintItems) window.Item(item)->setChecked(true);
    const QString printBefore = PrintState(window);

    const std::set<QWidget*> windowsBefore = VisibleWindows();
    const std::set<QMdiSubWindow*> childrenBefore = Children(window);
    std::map<QMdiSubWindow*, QString> childNames;
    for (QMdiSubWindow* sub : childrenBefore) childNames[sub] = sub->widget()->objectName();
    QStringList lines;
    {
        ModalRecorder modal;
        ui::ScriptedBoxes boxes;
        for (int answer : answers) boxes.answer(answer);
        command();
        Settle();
        lines << modal.seen;
        for (const ui::ShownBox& box : boxes.shown())
            lines << QStringLiteral("box \"%1\" style=%2 title=\"%3\"").arg(box.prompt).arg(box.style).arg(box.title);
    }
    for (QWidget* w : VisibleWindows())
        if (!windowsBefore.count(w) && w != &window) {
            QString title = w->windowTitle();
            // The calculator's title scrolls every half second: recorded as it starts, however
            // long the machine took to show it.
            if (w->objectName() == QLatin1String("frmCalculator"))
                for (qsizetype turn = 0; turn < title.size() && !title.startsWith(QLatin1String("Calculator")); ++turn)
                    title = title.mid(1) + title.at(0);
            QString line = QStringLiteral("window %1 \"%2\"").arg(w->objectName(), title);
            for (const char* property : {"strReport", "ReportVoucherType"}) {
                const QVariant value = w->property(property);
                if (value.isValid()) line += QStringLiteral(" %1=%2").arg(QLatin1String(property), value.toString());
            }
            if (auto* doctors = qobject_cast<frmDoctorsReport*>(w))
                line += QStringLiteral(" label=\"%1\"").arg(doctors->lblReportName->text());
            lines << line;
            w->close();
        }
    const std::set<QMdiSubWindow*> childrenAfter = Children(window);
    for (QMdiSubWindow* sub : childrenAfter)
        if (!childrenBefore.count(sub))
            lines << QStringLiteral("child %1 \"%2\"").arg(sub->widget()->objectName(), sub->windowTitle());
    QStringList closed;
    for (QMdiSubWindow* sub : childrenBefore)
        if (!childrenAfter.count(sub)) closed << QStringLiteral("closed child %1").arg(childNames[sub]);
    closed.sort();
    lines << closed;
    if (PrintState(window) != printBefore) lines << PrintState(window);

    window.mdiArea->closeAllSubWindows();
    Settle();
    return lines;
}

// The calculators of the desktop are looked for on a PATH of the test's own.
class ScopedPath {
public:
    explicit ScopedPath(const QString& path) : saved_(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~ScopedPath() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

// A program that writes its own name into `log` when it runs.
void WriteProgram(const QString& folder, const QString& name, const QString& log) {
    QFile file(folder + QLatin1Char('/') + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\necho %1 >> '%2'\n").arg(name, log).toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString WaitForText(const QString& path) {
    QString text;
    (void)QTest::qWaitFor(
        [&] {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) text = QString::fromUtf8(file.readAll()).trimmed();
            return !text.isEmpty();
        },
        5000);
    return text;
}

class MenuCommandsTest : public DemoDatabaseTest {
protected:
    void SetUp() override {
        DemoDatabaseTest::SetUp();
        demo_.BindSearchComponents();
        session::Current().site.SiteCode = QStringLiteral("DEMO");
        session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
        session::Current().CollectionDate = QDate(2026, 3, 10);
        // The settings of the calculator and the print options go to a store of the test's own.
        savedName_ = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("DrovanelMenuCommands-%1").arg(QCoreApplication::applicationPid()));
    }
    void TearDown() override {
        ui::DeleteSetting(ui::AppTitle(), QStringLiteral("Settings"));
        ui::DeleteSetting(ui::AppTitle(), QStringLiteral("Database"));
        QCoreApplication::setApplicationName(savedName_);
        session::Current().DirectPrint = true;
        session::Current().PrinterModel.clear();
        DemoDatabaseTest::TearDown();
    }

    QString savedName_;
    QTemporaryDir noPrograms_;  // a PATH without any calculator
};

// ---------------------------------------------------------------------------------------------
// What each item does

struct ItemCase {
    const char* item;
    QStringList does;           // what RunAndRecord tells
    const char* right = "";     // the rights column that enables it (or its menu)
    const char* site = "DEMO";
    bool entryWindowsOpen = false;  // the OR and temporary-receipt windows open first
    std::vector<int> answers = {};
};

const QString kCancelMode = QStringLiteral(" CancelMode=true Caller=frmMainCashier");

std::vector<ItemCase> ItemCases() {
    const QString help = QStringLiteral(
        "box \"Help is not available on this platform: the Cashier System has no help file here.\" style=64 "
        "title=\"Drovanel\"");
    std::vector<ItemCase> cases = {
        // File
        {"mnuFileClose", {}},
        {"mnuReprintSlip",
         {"modal frmReprintSlip \"Assessment Slip Reprinting\" ReportType=0 label=\"Assessment #: \""}},
        {"mnuDebitCardInquiry", {"modal frmDebitCardInquiry \"Debit Card Inquiry\""}},
        {"mnuReceiptInquiry", {"modal frmReceiptInquiry \"Receipt Inquiry\""}},
        {"mnuCancel", {"modal frmORDisplay \"OR Cancellation\"" + kCancelMode}, "ORCancellation"},
        // The toolbar's individual adjustment, under the cancellation's right; the demo cashier
        // lacks the right "S".
        {"mnuIndividualAdjustment",
         {"box \"Sorry you are not authorized to adjust/cancel Official Receipts!\" style=64 title=\"Drovanel\""},
         "ORCancellation"},
        {"mnuAdjust", {"modal frmReceiptUpdate \"Receipt Maintenance\""}, "UpdateReceipt"},
        {"mnuReprint", {"modal frmReceiptEntry \"Select Receipt\" logo box shown"}},
        {"mnuClearanceSlip",
         {"modal SearchWindow \"In-Patients\"",
          "box \"There are no in-patients found.\" style=64 title=\"Information\""},
         "ClearanceSlip"},
        {"mnuItem", {"modal frmReceiptAdjustment \"Receipt Adjustment\""}},
        {"mnuCreditMemo", {"modal frmCreditMemo \"Credit Memo\"" + kCancelMode}, "CreditMemo"},
        {"mnuCreditMemoDeposit",
         {"modal frmCreditMemoDeposit \"Credit Memo (Apply as Deposit)\"" + kCancelMode}, "CreditMemo"},
        {"mnuReprinting", {"modal frmReprintSlip \"Assessment Slip Reprinting\" ReportType=1 label=\"CM Number:\""},
         "CreditMemo"},
        {"mnuOverDepositRefund", {"modal frmRefund \"Over Deposit Refund\""}, "Refund"},
        {"mnuRefundtoDoctors", {"window frmDoctorsRefund \"Doctors Refund Transactions\""}},
        {"mnuCardTrans", {"modal frmCardCancel \"Card Transaction Maintenance\""}},
        {"mnuCollector", {"modal frmCollectorEntry \"Collector Entry\""}},
        {"mnuHeadCashier", {"modal frmHeadCashier \"Update Head Cashier\""}, "BuildFile"},
        {"mnuRemit", {}},
        {"mnuFileSettings",
         {"modal frmOptions \"Cashier's Environment Setting\"", "closed child frmDataEntry", "closed child frmTemporaryReceipt"},
         "", "DEMO", true},
        {"mnuDirectPrint",
         {"print DirectPrint=true PrinterModel=Stored checked: mnuDirectPrint mnuPrintEpsonLX300 mnuPrintEpsonLQ580 "
          "mnuOtherPrinter"}},
        {"mnuViewBeforePrinting",
         {"print DirectPrint=false PrinterModel=Stored checked: mnuViewBeforePrinting mnuPrintEpsonLX300 "
          "mnuPrintEpsonLQ580 mnuOtherPrinter"}},
        {"mnuPrintEpsonLX300",
         {"print DirectPrint=false PrinterModel=EpsonLX300+ checked: mnuDirectPrint mnuViewBeforePrinting "
          "mnuPrintEpsonLX300"}},
        {"mnuPrintEpsonLQ580",
         {"print DirectPrint=false PrinterModel=EpsonLQ580+ checked: mnuDirectPrint mnuViewBeforePrinting "
          "mnuPrintEpsonLQ580"}},
        {"mnuOtherPrinter",
         {"print DirectPrint=false PrinterModel=OtherPrinter checked: mnuDirectPrint mnuViewBeforePrinting "
          "mnuOtherPrinter"}},
        {"mnuCard", {"modal frmCard \"Card Build File\""}},
        {"mnuUserSettings", {"box \"You are not authorized to edit USER SETTINGS.\" style=64 title=\"Message\""}},
        {"mnuPackageMaintenanace", {}},
        {"mnuPackageEntries", {}},
        {"mnuTaxUpdate", {}},
        {"mnuFileExit", {"box \"Exit Cashier System??\" style=33 title=\"Cashier System\""}, "", "DEMO", false,
         {ui::vbCancel}},
        // Payment Entry
        {"mnuDataEntry", {"child frmDataEntry \"OR Data Entry\""}, "ComputerizedOR"},
        {"mnuCreditCard", {}},
        {"mnuTemporaryReceipt", {"child frmTemporaryReceipt \"Temporary Receipt Entry\""}, "TemporaryOR"},
        {"mnuMultiDiagnostic", {}},
        {"mnuManualEntry", {"child frmManualOREntry \"Manual OR Data Entry\""}, "ManualOR"},
        // Disabled for good: its command runs from the toolbar key only (below).
        {"mnuTRPosting", {}, "", "DEMO", true},
        {"mnuPettyCashEntry", {"window frmPettyCashEntry \"Petty Cash Entry\""}},
        {"mnuLoyaltyCompany", {"modal frmLoyaltyCardCompany \"Loyalty Card\""}},
        {"mnuAdvanceDeposit", {"modal frmAdvanceDeposit \"Advance Deposit Entry\""}},
        // Help and the calculator
        {"mnuHelpContents", {help}},
        {"mnuHelpSearchForHelpOn", {help}},
        {"mnuHelpAbout", {"box \"Version " + ui::AppVersionText() + "\" style=0 title=\"Drovanel\""}},
        {"mnuCalculator", {"window frmCalculator \"Calculator   \""}},
    };
    // The Reports menu: every item needs the right "Reports".
    const std::vector<ItemCase> reports = {
        {"mnuDailyCollectionAll", {"modal frmReportDateShift \"Report Date and Shift\""}},
        {"mnuDetailed", {"modal frmReportDateShift \"Report Date and Shift\""}},
        {"mnuDailyORRange", {"modal frmReportRangeORShift \"OR Number Range\""}},
        {"mnuDailyCollectionRangeOR", {"modal frmReportRangeORShift \"OR Number Range\""}},
        {"mnuORDetailed", {"modal frmReportDateShift \"Report Date and Shift\""}},
        {"mnuDailyCollectionVat", {"modal frmReportDateShift \"Report Date and Shift\""}},
        {"mnuDailyCollectionNonVat", {"modal frmReportDateShift \"Report Date and Shift\""}},
        {"mnuQuenbar", {"modal frmReportDateShift \"Report Date and Shift\""}},
        {"mnuDailyCashCollection", {"window frmDailyCashSummary \"Daily Summary\""}},
        {"mnuReportsDailyCollection", {"modal frmReportDate \"Report Date\""}},
        {"mnuORSequence", {"modal frmReportDate \"Report Date\""}},
        {"mnuDailyCashReportSummary", {"modal frmDailySummary \"Daily Summary\""}},
        {"mnuDailyCashReportSummary", {"window frmDailySummary_ZEB \"Daily Summary\""}, "", "ZEB"},
        {"MnuDailyReportSummabyByORRange", {"window frmReportByORRange \"Official Receipt Report by Range\""}},
        {"mnuListofOfficialReceipts", {"modal frmReportDateRangeShift \"Report Date Range\""}},
        {"mnuListofOfficialReceiptsDepartment", {"modal frmReportDateRangeShift \"Report Date Range\""}},
        {"mnuListOfPayments", {"modal frmReportDate \"Report Date\""}},
        {"mnuReportsDeposits", {"modal frmSelectDate \"Select Date\""}},
        {"mnuPharmacyCash", {"modal frmSelectDate \"Select Date\""}},
        {"mnuDailyCashReport", {"modal frmReportDateShift \"Report Date and Shift\""}},
        {"mnuCreditCardReport", {"modal frmCCReport \"Credit Card Report\""}},
        {"mnuChecksReport", {"modal frmReportDateRangeShift \"Report Date Range\""}},
        {"mnuOtherPaymentsReport", {"modal frmReportDateRangeShift \"Report Date Range\""}},
        {"mnuPerDept", {"modal frmReportDateShift \"Report Date and Shift\""}},
        {"mnuMonthlyCollection", {"modal frmReportDateShift \"Report Date and Shift\""}},
        {"mnuDeptDiscount", {"modal frmReportDateShift \"Report Date and Shift\""}},
        {"mnuDailyCashRegister", {"modal frmReportDateRangeShift \"Report Date Range\""}},
        {"mnuCashRegisterSummary", {"modal frmReportDateShift \"Report Date and Shift\""}},
        {"mnuDailyOPDCashCollection", {"modal frmReportDateRangeShift \"Report Date Range\""}},
        {"mnuCashAssessmentReport", {"modal frmReportDateRangeShift \"Report Date Range\""}},
        {"mnuPettyCashReport", {"modal frmReportDateRangeShift \"Report Date Range\""}},
        {"mnuCancelledReceipt", {"modal frmReportDate \"Report Date\""}},
        {"mnuReportOutstandingTR", {"modal frmSelectDateRange \"Select Date Range\""}},
        {"mnuPostedTemporaryReceipts", {"modal frmSelectDateRange \"Select Date Range\""}},
        {"mnuScheduleofDiscounts", {"modal frmReportDateRangeShift \"Report Date Range\""}},
        {"mnuSummaryOfDiscounts", {"modal frmReportDateRangeShift \"Report Date Range\""}},
        {"mnuListofTrans", {"modal frmReportDateRangeShift \"Report Date Range\""}},
        {"mnuPerDoc", {"modal frmPerDoctorPerOR \"Per Doctor / Per Range\""}},
        {"mnuByDoc", {"modal frmDoctorsCopy \"Doctor's Copy\""}},
        {"mnuPO", {"modal frmSortedPerOR \"Sorted Per Official Receipt\" FormType=A"}},
        {"mnuPOByDoctor", {"modal frmSortedPerOR \"Sorted Per Official Receipt\" FormType=B"}},
        {"mnuMonthlyWT", {"modal frmSelectDateRange \"Select Date Range\""}},
        {"mnuDocVoucher", {"modal frmReportProfVoucher \"Doctors Professional Fees Voucher\""}},
        {"mnuDoctorsSummary", {"modal frmReportDateRangeShift \"Report Date Range\""}},
        {"mnuQuarterlyList", {"modal frmSelectQuarter \"Select Quarter\""}},
        {"mnuWithholdingTaxOnProfFee", {"modal frmSelectQuarter \"Select Quarter\""}},
        {"mnuYearEndAlphalist", {"modal frmSelectYear \"Select Month\""}},
        {"mnuYearEndAlphalistQuarterly", {"modal frmSelectYear \"Select Month\""}},
        {"mnuDoctorsUtilizationReport",
         {"window frmDoctorsReport \"Report Date\" label=\"Doctors Utilization of Ancillary Services\""}},
        {"mnuRV", {"modal frmReportDateRangeShift \"Report Date Range\""}},
        {"mnuCM", {"modal frmReportDateRangeShift \"Report Date Range\""}},
        {"mnuDV", {"window frmBuildDV \"DOCTOR CODE\""}},
        {"mnuUBDetail", {"window frmUnionBank \"Update Report Period\" strReport=1"}},
        {"mnuUBSummary", {"window frmUnionBank \"Update Report Period\" strReport=2"}},
        {"mnuUploadView", {"window frmDVNumber \"Enter Batch Number\" ReportVoucherType=1"}},
        {"mnuRefund", {"window frmDVNumber \"Enter Batch Number\" ReportVoucherType=2"}},
        {"mnuAcctgPrepare", {}},
        {"mnuAcctgReceipt", {}},
        {"mnuAcctgCode", {}},
        {"mnuAcctgSummary", {}},
        {"mnuAcctgUpload", {}},
        {"mnuPharmaDiscountSum", {"modal frmSelectDateRange \"Select Date Range\""}},
        {"mnuPharmaDiscountDet", {"modal frmSelectDateRange \"Select Date Range\""}},
    };
    for (ItemCase c : reports) {
        c.right = "Reports";
        cases.push_back(c);
    }
    return cases;
}

TEST_F(MenuCommandsTest, TheTableNamesEveryItemThatCarriesACommandPlace) {
    std::set<QString> inTable;
    for (const ItemCase& c : ItemCases()) inTable.insert(QLatin1String(c.item));
    std::set<QString> items;
    for (const MenuItemDef& def : MenuTree::Items())
        if (!def.separator && !MenuTree::HasChildren(QLatin1String(def.name))) items.insert(QLatin1String(def.name));
    EXPECT_EQ(QStringList(inTable.begin(), inTable.end()), QStringList(items.begin(), items.end()));
}

TEST_F(MenuCommandsTest, NoItemIsLeftWithoutACommand) {
    const frmMainCashier window;
    EXPECT_EQ(window.ItemsWithoutCommand().join(u' ').toStdString(), "");
}

TEST_F(MenuCommandsTest, EveryMenuItemRunsItsCommand) {
    const ScopedPath path(noPrograms_.path());
    for (const ItemCase& c : ItemCases()) {
        SCOPED_TRACE(std::string(c.item) + " at " + c.site);
        session::Current().site.SiteCode = QLatin1String(c.site);
        frmMainCashier window;
        window.show();
        if (c.entryWindowsOpen) {
            window.ShowDataEntry();
            window.tlbCashier_ButtonClick(QStringLiteral("Temporary"));
        }
        const QStringList does = RunAndRecord(window, [&] { window.Item(QLatin1String(c.item))->trigger(); }, c.answers);
        EXPECT_EQ(does.join('\n').toStdString(), c.does.join('\n').toStdString());
    }
}

// Whether the item can be chosen: it and every menu above it enabled.
bool Reachable(const frmMainCashier& window, const QString& item) {
    const std::vector<MenuItemDef>& items = MenuTree::Items();
    int index = 0;
    while (QLatin1String(items[index].name) != item) ++index;
    // (A hidden action reads as disabled; the rules keep the enabled state apart.)
    if (!window.Rules().Item(item).enabled) return false;
    int depth = items[index].depth;
    for (int i = index - 1; i >= 0 && depth > 0; --i)
        if (items[i].depth < depth) {
            if (!window.Rules().Item(QLatin1String(items[i].name)).enabled) return false;
            depth = items[i].depth;
        }
    return true;
}

TEST_F(MenuCommandsTest, EachItemIsEnabledByItsRightAndOnlyByIt) {
    auto grantAllBut = [](const QString& withheld) {
        QStringList columns;
        for (const MenuRules::RightColumn& right : MenuRules::RightColumns())
            columns << QStringLiteral("%1 = %2").arg(QLatin1String(right.column), right.column == withheld ? "0" : "1");
        session::Current().Db.Execute("update billing..tbFinancialUserSettings set " + columns.join(", ")
                                      + " where UserID = '1001' and FormType = '1'");
    };
    frmMainCashier window;
    for (const ItemCase& c : ItemCases()) {
        SCOPED_TRACE(c.item);
        const QString item = QLatin1String(c.item);
        if (MenuTree::Find(item)->disabled) continue;  // disabled by design, whatever the rights
        grantAllBut(QString());
        window.ApplyMenuRights("1001", "1");
        EXPECT_TRUE(Reachable(window, item));
        if (*c.right) {
            grantAllBut(QLatin1String(c.right));
            window.ApplyMenuRights("1001", "1");
            EXPECT_FALSE(Reachable(window, item));
        } else {
            // No right of the row disables it, and neither does the lack of a row.
            window.ApplyMenuRights("nobody", "1");
            EXPECT_TRUE(Reachable(window, item));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// What each toolbar key does

struct KeyCase {
    const char* key;
    bool dropDown;
    QStringList does;
    bool entryWindowsOpen = false;
    std::vector<int> answers = {};
};

TEST_F(MenuCommandsTest, EveryToolbarKeyRunsTheCommandOfItsItem) {
    const std::vector<KeyCase> cases = {
        {"entry", false, {"child frmDataEntry \"OR Data Entry\""}},
        {"Temporary", false, {"child frmTemporaryReceipt \"Temporary Receipt Entry\""}},
        {"prin", false, {}},
        {"ManualEntry", false, {"child frmManualOREntry \"Manual OR Data Entry\""}},
        {"TRPosting", false,
         {"modal frmTRPosting \"TR Posting\"", "closed child frmDataEntry", "closed child frmTemporaryReceipt"}, true},
        {"cancel", false,
         {"modal frmORDisplay \"OR Cancellation\"" + kCancelMode, "child frmDataEntry \"OR Data Entry\"",
          "closed child frmDataEntry"},
         true},
        {"inquiry", false, {"modal frmReceiptInquiry \"Receipt Inquiry\""}},
        {"reprint", false, {"modal frmReceiptEntry \"Select Receipt\" logo box shown"}},
        {"keyClearanceSlip", false,
         {"modal SearchWindow \"In-Patients\"",
          "box \"There are no in-patients found.\" style=64 title=\"Information\""}},
        {"exit", false, {"box \"Exit Cashier System??\" style=33 title=\"Cashier System\""}, false, {ui::vbCancel}},
        {"Discount", false, {"window frmDiscount \"Cash and Card Discount\""}},
        {"Quenbar", false, {}},
        {"Card", false, {"modal frmLoyaltyCardInquiry \"Loyalty Card\""}},
        {"CancelOR", true,
         {"modal frmORDisplay \"OR Cancellation\"" + kCancelMode, "child frmDataEntry \"OR Data Entry\""}},
        {"IndividualAdjustment", true,
         {"box \"Sorry you are not authorized to adjust/cancel Official Receipts!\" style=64 title=\"Drovanel\""}},
        {"OPDCLEARANCE", true, {"modal frmOPDClearance \"\""}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        frmMainCashier window;
        window.show();
        if (c.entryWindowsOpen) {
            window.ShowDataEntry();
            window.tlbCashier_ButtonClick(QStringLiteral("Temporary"));
        }
        const QString key = QLatin1String(c.key);
        const QStringList does = RunAndRecord(
            window,
            [&] { c.dropDown ? window.tlbCashier_ButtonMenuClick(key) : window.tlbCashier_ButtonClick(key); },
            c.answers);
        EXPECT_EQ(does.join('\n').toStdString(), c.does.join('\n').toStdString());
    }
}

// ---------------------------------------------------------------------------------------------
// Windows kept beside the others

TEST_F(MenuCommandsTest, AWindowBesideTheOthersIsOneInstanceThatTakesEachCommandsPreset) {
    frmMainCashier window;
    window.show();
    ModalRecorder modal;
    window.Item("mnuUBDetail")->trigger();
    QPointer<QWidget> bank = window.KeptWindow("frmUnionBank");
    ASSERT_FALSE(bank.isNull());
    EXPECT_EQ(bank->property("strReport").toString(), QStringLiteral("1"));
    window.Item("mnuUBSummary")->trigger();
    EXPECT_EQ(window.KeptWindow("frmUnionBank"), bank.data());
    EXPECT_EQ(bank->property("strReport").toString(), QStringLiteral("2"));
    EXPECT_TRUE(bank->isVisible());

    // The summary window: a second command brings the open one forward.
    window.Item("mnuDailyCashCollection")->trigger();
    QPointer<QWidget> summary = window.KeptWindow("frmDailyCashSummary");
    ASSERT_FALSE(summary.isNull());
    // It opens over the main window, inside the screen.
    EXPECT_TRUE(summary->geometry().intersects(window.geometry()));
    EXPECT_TRUE(window.screen()->availableGeometry().contains(summary->geometry()))
        << summary->x() << "," << summary->y() << " " << summary->width() << "x" << summary->height();
    window.Item("mnuDailyCashCollection")->trigger();
    EXPECT_EQ(window.KeptWindow("frmDailyCashSummary"), summary.data());
    // Closed, the next command makes a new one.
    summary->close();
    Settle();
    EXPECT_TRUE(summary.isNull());
    window.Item("mnuDailyCashCollection")->trigger();
    ASSERT_NE(window.KeptWindow("frmDailyCashSummary"), nullptr);
    EXPECT_TRUE(window.KeptWindow("frmDailyCashSummary")->isVisible());
    EXPECT_TRUE(modal.seen.isEmpty());  // none of them waits
    window.KeptWindow("frmDailyCashSummary")->close();
    bank->close();
    Settle();
}

// ---------------------------------------------------------------------------------------------
// The print options

TEST_F(MenuCommandsTest, ThePrintOptionsKeepTheValueAndTheCheckMarksInStep) {
    frmMainCashier window;
    auto checked = [&window](const QStringList& items) {
        QStringList on;
        for (const QString& item : items)
            if (window.Item(item)->isChecked()) on << item;
        return on;
    };
    const QStringList mode = {"mnuDirectPrint", "mnuViewBeforePrinting"};
    const QStringList printers = {"mnuPrintEpsonLX300", "mnuPrintEpsonLQ580", "mnuOtherPrinter"};

    // What the store holds at once, with the window still open: a kill of the program after a
    // choice keeps it for the next start (it was written only at a normal exit).
    const auto stored = [](const char* key) { return ui::GetSetting(ui::AppTitle(), "Settings", key, "none"); };

    // Chosen twice, an item stays checked (the click itself would take the mark away).
    for (int i = 0; i < 2; ++i) {
        window.Item("mnuDirectPrint")->trigger();
        EXPECT_TRUE(session::Current().DirectPrint);
        EXPECT_EQ(checked(mode), QStringList{"mnuDirectPrint"});
        EXPECT_EQ(stored("Printing"), "True");
    }
    window.Item("mnuViewBeforePrinting")->trigger();
    EXPECT_FALSE(session::Current().DirectPrint);
    EXPECT_EQ(checked(mode), QStringList{"mnuViewBeforePrinting"});
    EXPECT_EQ(stored("Printing"), "False");
    EXPECT_EQ(stored("PrinterName"), "none");  // the printer not chosen yet

    const std::vector<std::pair<QString, QString>> choices = {{"mnuPrintEpsonLQ580", "EpsonLQ580+"},
                                                              {"mnuPrintEpsonLQ580", "EpsonLQ580+"},
                                                              {"mnuOtherPrinter", "OtherPrinter"},
                                                              {"mnuPrintEpsonLX300", "EpsonLX300+"}};
    for (const auto& [item, model] : choices) {
        SCOPED_TRACE(item.toStdString());
        window.Item(item)->trigger();
        EXPECT_EQ(session::Current().PrinterModel, model);
        EXPECT_EQ(checked(printers), QStringList{item});
        EXPECT_EQ(checked(mode), QStringList{"mnuViewBeforePrinting"});  // the print mode is not touched
        EXPECT_FALSE(session::Current().DirectPrint);
        EXPECT_EQ(stored("PrinterName"), model);
        EXPECT_EQ(stored("Printing"), "False");
    }
}

class ProgramRun {
public:
    // Starts the workstation as the demo cashier, as far as the first OR window.
    static bool Start(frmMainCashier& window, ModalDriver& driver, ui::ScriptedBoxes& boxes) {
        boxes.answer(ui::vbYes);  // the shift question
        boxes.answer(ui::vbYes);  // the series question
        driver.On("frmLogin", [](QWidget* w) {
            auto* login = static_cast<suite::frmLogin*>(w);
            login->txtUserID->setText("1001");
            login->txtPassword->setText("cashier");
            login->cmdOK->click();
        });
        driver.On("frmOptions", [](QWidget* w) { static_cast<frmOptions*>(w)->cmdOR[1]->click(); });
        return window.Start();
    }
    // Exit, confirmed.
    static void Exit(frmMainCashier& window, ui::ScriptedBoxes& boxes) {
        boxes.answer(ui::vbOK);
        window.Item("mnuFileExit")->trigger();
    }
};

TEST_F(MenuCommandsTest, ThePrintOptionsChosenAreKeptForTheNextStart) {
    ui::SaveSetting(ui::AppTitle(), "Database", "ConnectionString", session::Current().Db.ConnectionString());
    struct Run {
        const char* mode;
        const char* printer;
        bool directPrint;
        const char* model;
        const char* storedPrinting;
    };
    const std::vector<Run> runs = {
        {"mnuDirectPrint", "mnuPrintEpsonLQ580", true, "EpsonLQ580+", "True"},
        {"mnuViewBeforePrinting", "mnuOtherPrinter", false, "OtherPrinter", "False"},
        {"mnuDirectPrint", "mnuPrintEpsonLX300", true, "EpsonLX300+", "True"},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.printer);
        {
            ModalDriver driver;
            ui::ScriptedBoxes boxes;
            frmMainCashier window;
            ASSERT_TRUE(ProgramRun::Start(window, driver, boxes));
            window.Item(run.mode)->trigger();
            window.Item(run.printer)->trigger();
            ProgramRun::Exit(window, boxes);
            EXPECT_FALSE(window.isVisible());
        }
        EXPECT_EQ(ui::GetSetting(ui::AppTitle(), "Settings", "Printing"), QLatin1String(run.storedPrinting));
        EXPECT_EQ(ui::GetSetting(ui::AppTitle(), "Settings", "PrinterName"), QLatin1String(run.model));
        // The next start.
        session::Current().DirectPrint = !run.directPrint;
        session::Current().PrinterModel.clear();
        ModalDriver driver;
        ui::ScriptedBoxes boxes;
        frmMainCashier window;
        ASSERT_TRUE(ProgramRun::Start(window, driver, boxes));
        EXPECT_EQ(session::Current().DirectPrint, run.directPrint);
        EXPECT_EQ(session::Current().PrinterModel, QLatin1String(run.model));
        EXPECT_EQ(window.mnuDirectPrint->isChecked(), run.directPrint);
        EXPECT_EQ(window.mnuViewBeforePrinting->isChecked(), !run.directPrint);
        for (const char* printer : {"mnuPrintEpsonLX300", "mnuPrintEpsonLQ580", "mnuOtherPrinter"})
            EXPECT_EQ(window.Item(printer)->isChecked(), QLatin1String(printer) == QLatin1String(run.printer)) << printer;
        ProgramRun::Exit(window, boxes);
    }
}

TEST_F(MenuCommandsTest, AStoredPrinterOfAnotherNameShowsOtherPrinterAndIsKeptUntilChosen) {
    ui::SaveSetting(ui::AppTitle(), "Database", "ConnectionString", session::Current().Db.ConnectionString());
    ui::SaveSetting(ui::AppTitle(), "Settings", "PrinterName", "Dot Matrix 9");
    ModalDriver driver;
    ui::ScriptedBoxes boxes;
    frmMainCashier window;
    ASSERT_TRUE(ProgramRun::Start(window, driver, boxes));
    EXPECT_TRUE(window.mnuOtherPrinter->isChecked());
    EXPECT_FALSE(window.mnuPrintEpsonLX300->isChecked());
    EXPECT_EQ(session::Current().PrinterModel, QStringLiteral("Dot Matrix 9"));
    window.Item("mnuDirectPrint")->trigger();  // the print mode leaves the printer alone
    ProgramRun::Exit(window, boxes);
    EXPECT_EQ(ui::GetSetting(ui::AppTitle(), "Settings", "PrinterName"), QStringLiteral("Dot Matrix 9"));
}

TEST_F(MenuCommandsTest, AReceiptIsPrintedAtOnceOrShownFirstAsThePrintModeSays) {
    const QString printed = dir_.path() + "/printed";
    QDir().mkpath(printed);
    report::PrintSettings::RedirectToFolder(printed);
    frmMainCashier window;
    struct Mode {
        const char* item;
        int files;         // printed at once: one more file
        QStringList seen;  // shown first: the receipt viewer
    };
    const std::vector<Mode> modes = {{"mnuDirectPrint", 1, {}},
                                     {"mnuViewBeforePrinting", 1, {"modal frmReportViewervbModal \"Receipt Viewing\""}},
                                     {"mnuDirectPrint", 2, {}}};
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.item);
        window.Item(mode.item)->trigger();
        // A receipt's print job, given the print mode as the receipt saves give it.
        clsReceiptPrinting job;
        job.Connect(session::Current().Db);
        job.SetUserID(QStringLiteral("1001"));
        job.AddDetail(QStringLiteral("CBC"), QStringLiteral("AS0001"), QStringLiteral("COMPLETE BLOOD COUNT"),
                      rt::CCur(850.5), QStringLiteral("OR000101A"), 1, rt::CCur(0), QString(), rt::CCur(0),
                      rt::CCur(0), rt::CCur(0));
        job.SaveBuffer();
        job.SetReceiptNum(QStringLiteral("OR000101A"));
        job.SetTotalAmount(rt::CCur(850.5));
        job.SetCashAmount(rt::CCur(850.5));
        job.SetDirectPrint(session::Current().DirectPrint);
        ModalRecorder modal;
        job.PrintReceipt();
        EXPECT_EQ(modal.seen, mode.seen);
        EXPECT_EQ(QDir(printed).entryList({"*.pdf"}, QDir::Files).size(), mode.files);
    }
    report::PrintSettings::RedirectToFolder(QString());
}

// ---------------------------------------------------------------------------------------------
// Update Cashier Settings

TEST_F(MenuCommandsTest, TheSettingsCommandReopensTheORWindowOnlyWhenTheSettingsWereAccepted) {
    frmMainCashier window;
    window.show();
    window.ShowDataEntry();
    window.tlbCashier_ButtonClick("Temporary");
    window.tlbCashier_ButtonClick("ManualEntry");
    {  // Cancelled: both entry windows closed and they stay so; the manual OR window stays.
        ModalDriver driver;
        ui::ScriptedBoxes boxes;
        bool closedFirst = false;
        driver.On("frmOptions", [&](QWidget* w) {
            closedFirst = !window.DataEntryWindow() && !window.ChildWindow("frmTemporaryReceipt");
            static_cast<frmOptions*>(w)->cmdOR[0]->click();
        });
        window.Item("mnuFileSettings")->trigger();
        Settle();
        EXPECT_EQ(driver.Seen(), QStringList{"frmOptions"});
        EXPECT_TRUE(closedFirst);
        EXPECT_EQ(window.DataEntryWindow(), nullptr);
        EXPECT_EQ(window.ChildWindow("frmTemporaryReceipt"), nullptr);
        ASSERT_NE(window.ChildWindow("frmManualOREntry"), nullptr);
        EXPECT_FALSE(window.ChildWindow("frmManualOREntry")->isHidden());
    }
    {  // Accepted with the OR window closed: it opens.
        ModalDriver driver;
        ui::ScriptedBoxes boxes;
        boxes.answer(ui::vbYes);
        boxes.answer(ui::vbYes);
        driver.On("frmOptions", [](QWidget* w) { static_cast<frmOptions*>(w)->cmdOR[1]->click(); });
        window.Item("mnuFileSettings")->trigger();
        Settle();
        EXPECT_EQ(driver.Seen(), QStringList{"frmOptions"});
        ASSERT_NE(window.DataEntryWindow(), nullptr);
        EXPECT_FALSE(window.DataEntryWindow()->isHidden());
        EXPECT_EQ(window.ChildWindow("frmTemporaryReceipt"), nullptr);
    }
}

TEST_F(MenuCommandsTest, TheSettingsAndTRPostingAskBeforeDroppingAReceiptBeingEntered) {
    // The settings item, and TR posting by its toolbar key (its item stays disabled).
    const std::vector<std::pair<const char*, std::function<void(frmMainCashier&)>>> commands = {
        {"Update Cashier Settings", [](frmMainCashier& w) { w.Item("mnuFileSettings")->trigger(); }},
        {"TR Posting", [](frmMainCashier& w) { w.tlbCashier_ButtonClick("TRPosting"); }},
    };
    for (const auto& [title, run] : commands) {
        SCOPED_TRACE(title);
        frmMainCashier window;
        window.show();
        window.ShowDataEntry();
        QPointer<QMdiSubWindow> entry = window.DataEntryWindow();
        struct EntryBeingTyped : QWidget, ReceiptEntryWindow {
            bool EntryInProgress() const override { return true; }
        };
        auto* typed = new EntryBeingTyped;
        typed->setObjectName(entry->widget()->objectName());
        const std::unique_ptr<QWidget> original(entry->widget());
        entry->setWidget(typed);
        {  // No: nothing closes, nothing opens.
            ModalDriver driver;
            ui::ScriptedBoxes boxes;
            boxes.answer(ui::vbNo);
            run(window);
            Settle();
            ASSERT_EQ(boxes.shown().size(), 1u);
            EXPECT_TRUE(boxes.shown()[0].prompt.startsWith("The official receipt being entered has not been saved."));
            EXPECT_EQ(boxes.shown()[0].style, ui::vbYesNo | ui::vbQuestion);
            EXPECT_EQ(boxes.shown()[0].title, QLatin1String(title));
            EXPECT_TRUE(driver.Seen().isEmpty());
            EXPECT_EQ(window.DataEntryWindow(), entry.data());
        }
        {  // Yes: the command goes on.
            ModalDriver driver;
            ui::ScriptedBoxes boxes;
            boxes.answer(ui::vbYes);
            run(window);
            Settle();
            EXPECT_EQ(driver.Seen().size(), 1);
            EXPECT_TRUE(entry.isNull());
        }
    }
}

// A temporary receipt being typed (its payor typed by the cashier) is not dropped by Update
// Cashier Settings, TR Posting or F9 in the OR window without a word (it was closed with what
// was typed): each asks, No keeps it, Yes goes on.
TEST_F(MenuCommandsTest, TheSettingsTRPostingAndF9AskBeforeDroppingATemporaryReceiptBeingEntered) {
    const std::vector<std::pair<const char*, std::function<void(frmMainCashier&)>>> commands = {
        {"Update Cashier Settings", [](frmMainCashier& w) { w.Item("mnuFileSettings")->trigger(); }},
        {"TR Posting", [](frmMainCashier& w) { w.tlbCashier_ButtonClick("TRPosting"); }},
        {"F9", [](frmMainCashier& w) {
             QWidget* entry = w.DataEntryWindow()->widget();
             QTest::keyClick(entry->focusWidget() ? entry->focusWidget() : entry, Qt::Key_F9);
         }},
    };
    for (const auto& [what, run] : commands) {
        SCOPED_TRACE(what);
        frmMainCashier window;
        window.show();
        window.ShowDataEntry();
        window.tlbCashier_ButtonClick("Temporary");
        QPointer<QMdiSubWindow> pr = window.ChildWindow("frmTemporaryReceipt");
        ASSERT_NE(pr, nullptr);
        auto* payor = pr->widget()->findChild<QLineEdit*>(QStringLiteral("txtPatientName"));
        ASSERT_NE(payor, nullptr);
        payor->setEnabled(true);
        payor->setFocus();
        QTest::keyClick(payor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(payor, QStringLiteral("DELA CRUZ, JUAN S."));
        window.mdiArea->setActiveSubWindow(window.DataEntryWindow());
        Settle();
        {  // No: nothing closes, nothing opens.
            ModalDriver driver;
            ui::ScriptedBoxes boxes;
            boxes.answer(ui::vbNo);
            run(window);
            Settle();
            // The OR window, holding no entry, asks nothing of its own.
            ASSERT_EQ(boxes.shown().size(), 1u) << boxes.prompts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(boxes.shown().back().prompt.startsWith("The temporary receipt being entered has not been saved."))
                << boxes.prompts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(boxes.shown().back().style, ui::vbYesNo | ui::vbQuestion);
            EXPECT_TRUE(driver.Seen().isEmpty());
            ASSERT_FALSE(pr.isNull());
            EXPECT_EQ(payor->text(), "DELA CRUZ, JUAN S.");
        }
        {  // Yes: the command goes on and the temporary receipt window closes.
            ModalDriver driver;
            ui::ScriptedBoxes boxes;
            boxes.answer(ui::vbYes);
            run(window);
            Settle();
            EXPECT_EQ(boxes.shown().size(), 1u);
            EXPECT_EQ(driver.Seen().size(), 1) << boxes.prompts().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(pr.isNull());
        }
    }
}

// Exit (F12, File > Exit) with a receipt being typed: nothing closes before the cashier's word.
// F12 over a temporary receipt, No: the program and the receipt stay as they were. File > Exit
// over a manual receipt, Yes to dropping it, Cancel to "Exit Cashier System??": still every
// window as it was. (The receipt windows closed before the exit question, and Cancel left the
// entry gone.)
TEST_F(MenuCommandsTest, ExitAsksBeforeDroppingAReceiptBeingTypedAndCancelKeepsEveryWindow) {
    struct Case {
        const char* what;
        const char* child;
        const char* toolbarKey;
        const char* receipt;
        std::vector<int> answers;
        QStringList asked;
        std::function<void(frmMainCashier&)> exit;
    };
    const QString dropQuestion = QStringLiteral("Close it and exit the Cashier System?");
    const std::vector<Case> cases = {
        {"F12, No", "frmTemporaryReceipt", "Temporary", "temporary receipt", {ui::vbNo}, {"temporary receipt"},
         [](frmMainCashier& w) {
             QWidget* f = QApplication::focusWidget();
             QTest::keyClick(f ? f : static_cast<QWidget*>(&w), Qt::Key_F12);
         }},
        {"File > Exit, Yes then Cancel", "frmManualOREntry", "ManualEntry", "manual receipt", {ui::vbYes, ui::vbCancel},
         {"manual receipt", "Exit Cashier System??"}, [](frmMainCashier& w) { w.Item("mnuFileExit")->trigger(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmMainCashier window;
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        window.ShowDataEntry();
        window.tlbCashier_ButtonClick(QLatin1String(c.toolbarKey));
        QPointer<QMdiSubWindow> entry = window.ChildWindow(QLatin1String(c.child));
        ASSERT_NE(entry, nullptr);
        QPointer<QMdiSubWindow> orWindow = window.DataEntryWindow();
        auto* payor = entry->widget()->findChild<QLineEdit*>(QStringLiteral("txtPatientName"));
        ASSERT_NE(payor, nullptr);
        payor->setEnabled(true);
        payor->setFocus();
        QTest::keyClick(payor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(payor, QStringLiteral("DELA CRUZ, JUAN S."));
        Settle();

        ModalDriver driver;
        ui::ScriptedBoxes boxes;
        for (int a : c.answers) boxes.answer(a);
        c.exit(window);
        Settle();
        QStringList asked;
        for (const ui::ShownBox& b : boxes.shown())
            asked << (b.prompt == QLatin1String("Exit Cashier System??")
                          ? b.prompt
                          : (b.prompt == QStringLiteral("The %1 being entered has not been saved.\n")
                                                 .arg(QLatin1String(c.receipt)) + dropQuestion
                                 ? QLatin1String(c.receipt)
                                 : b.prompt));
        EXPECT_EQ(asked, c.asked);
        EXPECT_TRUE(window.isVisible());
        ASSERT_FALSE(entry.isNull());
        EXPECT_FALSE(entry->isHidden());
        EXPECT_EQ(payor->text(), "DELA CRUZ, JUAN S.");
        ASSERT_FALSE(orWindow.isNull());
        EXPECT_FALSE(orWindow->isHidden());
    }
}

// ---------------------------------------------------------------------------------------------
// The calculator

TEST_F(MenuCommandsTest, TheCalculatorIsTheDesktopsOrTheOneTheSettingNames) {
    QTemporaryDir bin;
    const QString log = bin.path() + "/started.txt";
    WriteProgram(bin.path(), "xcalc", log);
    WriteProgram(bin.path(), "mate-calc", log);
    QTemporaryDir other;
    WriteProgram(other.path(), "my-calculator", log);
    const ScopedPath path(bin.path());

    // The known programs in their order: the first found is started.
    EXPECT_EQ(calculator::Candidates(QString()), (QStringList{bin.path() + "/mate-calc", bin.path() + "/xcalc"}));
    // A setting naming a program (by path, or by a name on the PATH) puts it first; one that is
    // not there is passed over.
    EXPECT_EQ(calculator::Candidates(other.path() + "/my-calculator").value(0), other.path() + "/my-calculator");
    EXPECT_EQ(calculator::Candidates("xcalc"), (QStringList{bin.path() + "/xcalc", bin.path() + "/mate-calc"}));
    EXPECT_EQ(calculator::Candidates("no-such-calculator").value(0), bin.path() + "/mate-calc");
    // A program that does not start gives way to the next.
    EXPECT_EQ(calculator::StartFirst({"a", "b", "c"}, [](const QString& p) { return p != "a"; }), QStringLiteral("b"));
    EXPECT_EQ(calculator::StartFirst({"a"}, [](const QString&) { return false; }), QString());

    frmMainCashier window;
    window.show();
    {  // The desktop's: started, not waited for; no window of the program's own.
        const QStringList does = RunAndRecord(window, [&] { window.Item("mnuCalculator")->trigger(); });
        EXPECT_TRUE(does.isEmpty()) << does.join('\n').toStdString();
        EXPECT_EQ(WaitForText(log), QStringLiteral("mate-calc"));
    }
    QFile::remove(log);
    {  // The one the setting names.
        ui::SaveSetting(ui::AppTitle(), "Settings", "Calculator", other.path() + "/my-calculator");
        const QStringList does = RunAndRecord(window, [&] { window.Item("mnuCalculator")->trigger(); });
        EXPECT_TRUE(does.isEmpty()) << does.join('\n').toStdString();
        EXPECT_EQ(WaitForText(log), QStringLiteral("my-calculator"));
    }
}

TEST_F(MenuCommandsTest, WithoutADesktopCalculatorTheProgramsOwnOpensOnce) {
    const ScopedPath path(noPrograms_.path());
    frmMainCashier window;
    window.show();
    window.Item("mnuCalculator")->trigger();
    QPointer<QWidget> calculator = window.KeptWindow("frmCalculator");
    ASSERT_FALSE(calculator.isNull());
    EXPECT_TRUE(calculator->isVisible());
    EXPECT_TRUE(calculator->isWindow());
    window.Item("mnuCalculator")->trigger();
    EXPECT_EQ(window.KeptWindow("frmCalculator"), calculator.data());
    // Its own Exit closes the calculator only.
    calculator->findChild<QAction*>("Exit")->trigger();
    Settle();
    EXPECT_TRUE(calculator.isNull());
    EXPECT_TRUE(window.isVisible());
}

}  // namespace
