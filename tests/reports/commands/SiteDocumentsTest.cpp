// Every site the program names has every document the program can open there: each site's
// report commands (the items its menu shows), its receipts and the documents of the other
// windows are found in the site's folder or in the demo's beside it. The documents a site has
// of its own are rendered on a day of receipts and their totals compared with the receipts.

#include "support/DemoDatabase.h"
#include "support/PdfText.h"
#include "session/Session.h"
#include "ReceiptRows.h"

#include "platform/db/DbError.h"
#include "platform/report/DocumentPath.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/LayoutEngine.h"
#include "platform/report/QueryRowSource.h"
#include "platform/report/ReportError.h"
#include "receipts/printing/ReceiptDocumentChoice.h"
#include "reports/commands/ReportCommands.h"
#include "reports/commands/ReportRunner.h"
#include "reports/sums/DayRevenueSums.h"
#include "reports/viewers/ReportHelpers.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <map>
#include <set>

namespace {

using namespace reportcommands;
using support::DemoDatabaseTest;

const QString kReports = QStringLiteral(DROVANEL_SOURCE_DIR "/reports");

QString SiteFolder(const QString& site) { return kReports + QStringLiteral("/Reports_") + site; }

// Every site code the program's rules name.
const QStringList& Sites() {
    static const QStringList sites = {"DEMO", "AZU",  "BAWOLEKS", "FOLU", "GARPU", "KAPO", "LURE", "NAVET",
                                      "NEDUL", "PUXA", "PUXO",    "Q4TO", "QOJ",   "RAVIN", "SOLVIT", "SUNE",
                                      "TARVE", "TIQ",  "TIRAB",   "TOWL", "VAP",   "WENTAF", "YUT",  "ZEB"};
    return sites;
}

// The report-menu items each site shows beyond those every site shows (the main window's
// site rules), and the items every site shows.
QStringList MenuItemsAt(const QString& site) {
    QStringList items = {"mnuDailyCollectionAll", "mnuDetailed", "mnuDailyCashReport", "mnuCancelledReceipt",
                         "mnuListOfPayments",     "mnuORSequence", "mnuChecksReport",  "mnuCM",
                         "mnuRV",                 "mnuDoctorsSummary", "mnuMonthlyWT", "mnuPostedTemporaryReceipts",
                         "mnuQuarterlyList",      "mnuReportOutstandingTR", "mnuWithholdingTaxOnProfFee",
                         "mnuYearEndAlphalist",   "mnuYearEndAlphalistQuarterly"};
    if (site == QLatin1String("NEDUL"))
        items << "mnuReportsDeposits" << "mnuOtherPaymentsReport" << "mnuDailyCashRegister" << "mnuDailyOPDCashCollection"
              << "mnuCashAssessmentReport" << "mnuPettyCashReport" << "mnuScheduleofDiscounts" << "mnuSummaryOfDiscounts"
              << "mnuListofOfficialReceipts" << "mnuListofOfficialReceiptsDepartment";
    if (site == QLatin1String("KAPO")) items << "mnuPharmacyCash" << "mnuReportsDailyCollection";
    if (site == QLatin1String("SOLVIT")) items << "mnuORDetailed" << "mnuListofTrans";
    if (site == QLatin1String("YUT")) items << "mnuPerDept" << "mnuMonthlyCollection" << "mnuPharmaDiscountDet" << "mnuPharmaDiscountSum";
    if (site == QLatin1String("BAWOLEKS")) items << "mnuDeptDiscount";
    return items;
}

// The documents the windows other than the report menu's commands open at every site (their
// names are fixed in each window).
const QStringList& WindowDocuments() {
    static const QStringList names = {
        "OR_SERIES.rpt", "PerDoctorsReportUploaded_UB.rpt", "rptPostedRefundVoucher.rpt", "PerDoctorsReport_WO.rpt",
        "PerDoctorsReport_UB_Summary.rpt", "PerDoctorsReport_UB.rpt", "PerORDoctorsReport.rpt", "PerORDoctorsReport_ByDoctor.rpt",
        "DoctorsCopyReport.rpt", "PerDoctors.rpt", "PerDoctorsReport.rpt", "DoctorsRefundSummary.rpt",
        "DoctorsRefundSummaryToBank.rpt", "ReportDoctorsProfessionalFeeVoucher.rpt", "DoctorsRefundHouseCase2.rpt",
        "DoctorsRefundPrivateCase2.rpt", "DoctorsRefundSummaryBankFormat.rpt", "BankInstruction.rpt", "DebitCardReport.rpt",
        "OPDCashierClearanceSlip.rpt", "DepositForm.rpt", "CashDepositReport.rpt", "RefundVoucher.rpt", "CreditMemo.rpt",
        "AssessSlip.rpt", "ReportCashPosition.rpt", "DoctorsUtilizationReport.rpt", "DoctorsUtilizationReportOverAll.rpt",
        "DoctorsUtilizationReportGroupDept.rpt", "ReportCreditCardTrans.rpt", "CashierReport_byORRange.rpt", "CashierReport.rpt",
        "ReportTotalMonthlyCollection.rpt", "CashierClearanceSlip.rpt", "DailyCashCollectionReportSummary.rpt",
        "DailyReportSummary.rpt", "DailyRegisterReport.rpt"};
    return names;
}

// The receipt documents a site's receipts print on, over every receipt kind, payment type,
// revenue, discount code and reprint, with the separate series off and on.
std::set<QString> ReceiptDocumentsAt(const QString& site) {
    std::set<QString> names;
    for (bool separate : {false, true})
        for (const char* kind : {"", "MANUAL", "TR", "PR"})
            for (const char* payment : {"", "V", "NV", "QUENBAR", "CP"})
                for (const char* revenue : {"", "PH"})
                    for (const char* discount : {"", "CF", "MA", "CZ", "DK", "D2", "SD"})
                        for (bool pharma : {false, true})
                            for (bool reprint : {false, true}) {
                                ReceiptDocumentChoice c;
                                c.Site.SiteCode = site;
                                c.Site.isSepORVAT = separate;
                                c.ORType = QLatin1String(kind);
                                c.PaymentType = QLatin1String(payment);
                                c.RevenueID = QLatin1String(revenue);
                                c.DiscountCode = QLatin1String(discount);
                                c.isPharma = pharma;
                                c.Reprint = reprint;
                                names.insert(c.DocumentName().mid(1));
                            }
    return names;
}

class SiteDocumentsTest : public DemoDatabaseTest {
protected:
    void SetUp() override {
        DemoDatabaseTest::SetUp();
        session::Current().HospitalName = QStringLiteral("Drovanel General Hospital");
        session::Current().HospitalAddress = QStringLiteral("145 Mabini Street, Lipa City");
        in_.HospitalName = session::Current().HospitalName;
        in_.HospitalAddress = session::Current().HospitalAddress;
        in_.FinanceOfficer = QStringLiteral("Teresa M. Villanueva");
        in_.CollectorID = QStringLiteral("1001");
        in_.EmployeeName = QStringLiteral("Maria S. Dela Cruz");
        in_.NextORNumber = 1001;
        in_.Connection = session::Current().Db;
    }

    void AtSite(const QString& site) {
        in_.site.SiteCode = site;
        session::Current().site.SiteCode = site;
        in_.ReportFolder = SiteFolder(site);
    }

    // The requests of every report command `item` can make at the site (each tick box
    // of its dialog on and off).
    std::vector<ReportRequest> RequestsOf(const QString& item) const {
        std::vector<ReportRequest> out;
        auto add = [&out](const std::optional<ReportRequest>& r) {
            if (r) out.push_back(*r);
        };
        const QString day = QStringLiteral("03/10/2026");
        switch (FamilyOf(item)) {
            case Family::DateShift: {
                // Only the boxes the dialog shows for the item at the site can be ticked.
                frmReportDateShift dialog(in_);
                PrepareDateShift(item, dialog, in_);
                const bool card = dialog.chkCard->isVisibleTo(&dialog), detail = dialog.chkDetail->isVisibleTo(&dialog),
                           withOD = dialog.chkWithOD->isVisibleTo(&dialog);
                for (int ticks = 0; ticks < 8; ++ticks) {
                    DateShift d;
                    d.SelectedDate = d.EndDate = day;
                    d.Card = card && (ticks & 1);
                    d.Detailed = detail && (ticks & 2);
                    d.withOD = withOD && (ticks & 4);
                    add(DailyCollection(item, d, in_));
                }
                break;
            }
            case Family::ReportDate: {
                ReportDate r;
                r.SelectedDate = r.EndDate = day;
                add(ReportDateCommand(item, r, in_));
                break;
            }
            case Family::DateRange: {
                DateRange r;
                r.StartDate = r.EndDate = day;
                add(DateRangeCommand(item, r, in_));
                break;
            }
            case Family::Period:
                add(PeriodCommand(item, frmSelectPeriod::Compute(PeriodPickerOf(item), QDate(2026, 3, 10), QDate(2026, 3, 10), 0, {}), in_));
                break;
            default:
                break;
        }
        return out;
    }

    QString Render(const QString& database, const QString& file, const std::vector<db::Variant>& values,
                   const std::vector<ReportRequest::Subreport>& subs = {}, bool storedSums = false) {
        OpenReport(database, ReportPath(in_, file), values);
        if (storedSums) reportsums::ReadStoredSums(*session::Current().CurrentReport);
        for (const auto& sub : subs) SetSubreportParams(sub.Name, sub.Values);
        const QString pdf = dir_.filePath(QStringLiteral("out.pdf"));
        session::Current().CurrentReport->ExportTo(pdf, report::ExportOptions::FormatPdf);
        return PdfText(pdf).simplified();
    }
    QString Render(const ReportRequest& q) { return Render(q.Database, q.File, q.Values, q.Subreports); }
    // As its command runs it: the days it sums stored first, then read as stored.
    QString RenderStored(const ReportRequest& q) {
        const bool stored = StoreSumsRead(q, session::Current().Db);
        EXPECT_TRUE(stored) << q.File.toStdString();
        return Render(q.Database, q.File, q.Values, q.Subreports, stored);
    }

    ReportInputs in_;
};

// Each site, each document it can open: found in its folder or in the demo's.
TEST_F(SiteDocumentsTest, EverySiteFindsEveryDocumentItCanOpen) {
    int checked = 0;
    for (const QString& site : Sites()) {
        AtSite(site);
        std::set<QString> names(WindowDocuments().begin(), WindowDocuments().end());
        for (const QString& name : ReceiptDocumentsAt(site)) names.insert(name);
        for (const QString& item : MenuItemsAt(site)) {
            const auto requests = RequestsOf(item);
            EXPECT_FALSE(requests.empty()) << site.toStdString() << " " << item.toStdString();
            for (const ReportRequest& q : requests) names.insert(q.File);
        }
        // The separate receipt series and the Quenbar series, a flag at any site.
        DateShift day;
        day.SelectedDate = QStringLiteral("03/10/2026");
        for (const char* letter : {"V", "", "J"}) names.insert(DailyCollectionVat(QLatin1String(letter), day, in_)->File);
        for (const QString& name : names) {
            const QString path = ReportPath(in_, name);
            EXPECT_TRUE(report::DocumentPath::Exists(path)) << report::DocumentPath::MissingText(path).toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

// A day of receipts: the two demo receipts of cashier 1001 and the one cancelled of 2001 (as
// the demo documents' test), and beside them a discounted pharmacy receipt of an admitted
// patient, a deposit, another charges' payment; one line pays a cash assessment, one receipt
// is an over-deposit refund.
//   OR01001 1,250.50 cash (over-deposit refund)   OR01002 800.00 check (assessment AS0000001)
//   OR01003   640.00 card, cancelled              PR00001 300.00 cash, PR00002 450.00 cash
//   OR01004   800.00 cash, in-patient, pharmacy 1,000.00 less 200.00 senior discount (SD 20 %)
//   OR01005 5,000.00 cash, deposit                OR01006 150.00 cash, other charges (its line PX)
// The day's collections: 1,250.50 + 800 + 300 + 450 + 800 + 5,000 + 150 = 8,750.50, of which
// check 800.00 and cash 7,950.50; the lines' gross 8,950.50, discount 200.00; the
// out-patients' (all but OR01004) 7,950.50; the payments other than cash transactions
// (the deposit and the other charges) 5,150.00.
class SiteDocumentsDay : public SiteDocumentsTest {
protected:
    void SetUp() override {
        SiteDocumentsTest::SetUp();
        auto& db = session::Current().Db;
        SaveReceipt(db, {"OR01001", "1001", "1", "2026-03-10", "08:10:00", 1250.50, 0, 0});
        SaveReceipt(db, {"OR01002", "1001", "2", "2026-03-10", "15:10:00", 0, 800.00, 0});
        SaveReceipt(db, {"OR01003", "2001", "2", "2026-03-10", "16:10:00", 0, 0, 640.00, "XR", true});
        SaveReceipt(db, {"PR00001", "1001", "1", "2026-03-10", "09:00:00", 300.00, 0, 0});
        SaveReceipt(db, {"PR00002", "1001", "1", "2026-03-10", "09:30:00", 450.00, 0, 0});
        SaveReceipt(db, {"OR01004", "1001", "1", "2026-03-10", "11:00:00", 800.00, 0, 0, "PH"});
        SaveReceipt(db, {"OR01005", "1001", "1", "2026-03-10", "11:30:00", 5000.00, 0, 0});
        SaveReceipt(db, {"OR01006", "1001", "1", "2026-03-10", "12:00:00", 150.00, 0, 0});
        db.Execute(QStringLiteral("update billing..tbCashORMaster set TransCode = 'DO' where RefNum = 'OR01001'"));
        db.Execute(QStringLiteral("update billing..tbCashChargeSlips set Reference = 'AS0000001' where RefNum = 'OR01002'"));
        db.Execute(QStringLiteral("update billing..tbCashORMaster set PaymentType = 'I' where RefNum = 'OR01004'"));
        db.Execute(QStringLiteral("update billing..tbCashChargeSlips set Amount = 1000, DiscountCode = 'SD', DiscountPercent = 20, "
                                  "DiscountAmount = 200, Description = 'PARACETAMOL' where RefNum = 'OR01004'"));
        db.Execute(QStringLiteral("update billing..tbCashORMaster set PrintType = 'D', PaymentFor = 'DEPOSIT' where RefNum = 'OR01005'"));
        db.Execute(QStringLiteral("update billing..tbCashORMaster set PrintType = 'O', PaymentFor = 'OTHER CHARGES' where RefNum = 'OR01006'"));
        db.Execute(QStringLiteral("update billing..tbCashChargeSlips set TransCode = 'PX' where RefNum = 'OR01006'"));
    }
};

TEST_F(SiteDocumentsDay, EachSitesOwnDocumentsTotalTheirReceipts) {
    const QString day = QStringLiteral("03/10/2026");
    DateShift shift;
    shift.SelectedDate = shift.EndDate = day;
    DateRange range;
    range.StartDate = QStringLiteral("03/01/2026");
    range.EndDate = QStringLiteral("03/31/2026");
    auto ticked = [&](bool card, bool detailed, bool withOD) {
        DateShift d = shift;
        d.Card = card;
        d.Detailed = detailed;
        d.withOD = withOD;
        return d;
    };
    DateShift month = ticked(false, false, true);
    month.StartMonth = month.EndMonth = QStringLiteral("03/01/2026");
    month.Week1 = 100;
    month.Week2 = 200;
    month.Week3 = 300;
    month.Week4 = 400;
    month.Week10 = 500;
    month.Week5 = QStringLiteral("1st Week");
    ReportDate reportDate;
    reportDate.SelectedDate = reportDate.EndDate = day;
    const Period theDay = frmSelectPeriod::Compute(frmSelectPeriod::Kind::Date, QDate(2026, 3, 10), {}, 0, {});
    const Period march = frmSelectPeriod::Compute(frmSelectPeriod::Kind::DateRange, QDate(2026, 3, 1), QDate(2026, 3, 31), 0, {});

    struct Case {
        const char* site;
        std::function<std::optional<ReportRequest>()> request;
        QStringList shown;   // texts the pages show (spaces simplified)
        QStringList absent;  // receipts the document leaves out
    };
    const std::vector<Case> cases = {
        {"NEDUL", [&] { return DateRangeCommand("mnuListofOfficialReceipts", range, in_); },
         {"LIST OF OFFICIAL RECEIPTS - BY OFFICIAL RECEIPT", "OR01003", "TOTAL COLLECTIONS 8,750.50", "Cancelled: 1 (640.00"}, {}},
        {"NEDUL", [&] { return DateRangeCommand("mnuListofOfficialReceiptsDepartment", range, in_); },
         {"BY DEPARTMENT", "PARACETAMOL 1,000.00 200.00 800.00", "TOTAL COLLECTIONS 8,950.50 200.00 8,750.50"}, {"OR01003"}},
        {"NEDUL", [&] { return DateRangeCommand("mnuDailyCashRegister", range, in_); },
         {"CASH REGISTER", "TOTAL COLLECTIONS 7,950.50 800.00 0.00 0.00 8,750.50"}, {}},
        {"NEDUL", [&] { return DateRangeCommand("mnuDailyOPDCashCollection", range, in_); },
         {"OUT-PATIENT", "TOTAL OUT-PATIENT COLLECTIONS 7,150.50 800.00 0.00 0.00 7,950.50"}, {"OR01004"}},
        {"NEDUL", [&] { return DateRangeCommand("mnuOtherPaymentsReport", range, in_); },
         {"DEPOSIT OR01005", "Total DEPOSIT 5,000.00", "OTHER CHARGES OR01006", "TOTAL OTHER PAYMENTS 5,150.00"}, {"OR01001", "PR00001", "OR01004"}},
        {"NEDUL", [&] { return DateRangeCommand("mnuCashAssessmentReport", range, in_); },
         {"AS0000001", "OR01002", "TOTAL CASH ASSESSMENTS 800.00 0.00 800.00"}, {"OR01001"}},
        {"NEDUL", [&] { return DateRangeCommand("mnuScheduleofDiscounts", range, in_); },
         {"Discount: SD", "OR01004", "TOTAL DISCOUNTS 1,000.00 200.00 800.00"}, {"OR01001"}},
        {"NEDUL", [&] { return DateRangeCommand("mnuSummaryOfDiscounts", range, in_); }, {"Discount: SD", "TOTAL DISCOUNTS 1 1,000.00 200.00 800.00"}, {}},
        {"NEDUL", [&] { return PeriodCommand("mnuReportsDeposits", theDay, in_); },
         {"LIST OF DEPOSITS", "Maria S. Dela Cruz", "TOTAL DEPOSITS 5,000.00"}, {"OR01006", "OR01001"}},
        {"SOLVIT", [&] { return DailyCollection("mnuDailyCollectionAll", month, in_); },
         {"INCLUDING OVER DEPOSIT", "Over-deposit refund receipts: 1, 1,250.50", "Collections of the months 8,750.50", "1st Week 100.00",
          "Total of the weeks 1,500.00"}, {}},
        {"SOLVIT", [&] { DateShift m = month; m.withOD = false; return DailyCollection("mnuDailyCollectionAll", m, in_); },
         {"GRAND TOTAL 7 7,950.50 800.00 0.00 0.00 0.00 8,750.50 1 640.00", "Collections of the months 8,750.50", "Total of the weeks 1,500.00"},
         {"INCLUDING OVER DEPOSIT"}},
        {"SOLVIT", [&] { return DailyCollection("mnuDetailed", shift, in_); },
         {"PER CLINIC", "TOTAL COLLECTIONS 8,950.50 200.00 8,750.50"}, {"OR01003"}},
        {"SOLVIT", [&] { return DailyCollection("mnuORDetailed", shift, in_); },
         {"BY OR", "TOTAL COLLECTIONS 7,950.50 800.00 0.00 0.00 8,750.50"}, {}},
        {"SOLVIT", [&] { return DateRangeCommand("mnuListofTrans", range, in_); }, {"LIST OF TRANSACTIONS", "TOTAL 8,950.50 200.00 8,750.50"}, {"OR01003"}},
        {"TIQ", [&] { return DailyCollection("mnuDailyCollectionAll", ticked(false, false, true), in_); },
         {"INCLUDING OVER DEPOSIT", "Over-deposit refund receipts: 1, 1,250.50", "8,750.50"}, {}},
        {"FOLU", [&] { return DailyCollection("mnuDetailed", ticked(false, false, true), in_); },
         {"INCLUDING OVER DEPOSIT", "Over-deposit refund receipts: 1, 1,250.50"}, {}},
        {"KAPO", [&] { return ReportDateCommand("mnuReportsDailyCollection", reportDate, in_); },
         {"TOTAL COLLECTION OF THE DAY", "TOTAL COLLECTIONS 7,950.50 800.00 0.00 0.00 8,750.50"}, {}},
        {"KAPO", [&] { return PeriodCommand("mnuPharmacyCash", theDay, in_); },
         {"PHARMACY CASH SALES", "TOTAL PHARMACY CASH SALES 1,000.00 200.00 800.00"}, {"OR01001"}},
        {"YUT", [&] { return DailyCollection("mnuPerDept", ticked(false, false, false), in_); },
         {"SUMMARY PER DEPARTMENT", "TOTAL COLLECTIONS 7 8,950.50 200.00 8,750.50", "Total collections 8,750.50", "Total checks (1) 800.00"}, {}},
        {"YUT", [&] { return DailyCollection("mnuPerDept", ticked(true, false, false), in_); },
         {"CARD % AND W/TAX", "TOTAL COLLECTIONS 7 8,950.50 200.00 0.00 0.00 8,750.50"}, {}},
        {"YUT", [&] { return DailyCollection("mnuPerDept", ticked(true, true, false), in_); },
         {"DETAILED PER DEPARTMENT", "TOTAL COLLECTIONS 8,950.50 200.00 0.00 0.00 8,750.50"}, {}},
        {"YUT", [&] { return DailyCollection("mnuMonthlyCollection", ticked(false, false, false), in_); },
         {"MONTHLY COLLECTION SUMMARY", "TOTAL COLLECTIONS 7 8,950.50 200.00 8,750.50", "Total collections 8,750.50"}, {}},
        {"YUT", [&] { return DailyCollection("mnuMonthlyCollection", ticked(false, true, false), in_); },
         {"MONTHLY COLLECTION DETAILED", "TOTAL COLLECTIONS 8,950.50 200.00 0.00 0.00 8,750.50"}, {}},
        {"YUT", [&] { return PeriodCommand("mnuPharmaDiscountDet", march, in_); },
         {"OR01004", "TOTAL PHARMACY DISCOUNTS 1,000.00 200.00 800.00"}, {"OR01001"}},
        {"YUT", [&] { return PeriodCommand("mnuPharmaDiscountSum", march, in_); }, {"TOTAL PHARMACY DISCOUNTS 1 1,000.00 200.00 800.00"}, {}},
        {"BAWOLEKS", [&] { return DailyCollection("mnuDeptDiscount", shift, in_); },
         {"DEPARTMENTAL DISCOUNT", "TOTAL COLLECTIONS 7 8,950.50 200.00 8,750.50"}, {}},
        {"DEMO", [&] { return DailyCollectionVat(QString(), shift, in_); }, {"NON-VAT", "TOTAL COLLECTIONS 7,950.50 800.00 0.00 0.00 8,750.50"}, {}},
        {"DEMO", [&] { return DailyCollectionVat(QStringLiteral("V"), shift, in_); }, {"VAT", "TOTAL COLLECTIONS 0.00 0.00 0.00 0.00 0.00"}, {"OR01001"}},
    };
    for (const Case& c : cases) {
        AtSite(QLatin1String(c.site));
        const std::optional<ReportRequest> q = c.request();
        ASSERT_TRUE(q) << c.site;
        SCOPED_TRACE(std::string(c.site) + " " + q->File.toStdString());
        // The site's own document (not the demo's) is what is rendered.
        const QString resolved = report::DocumentPath::Resolve(ReportPath(in_, q->File));
        EXPECT_TRUE(QFileInfo::exists(resolved)) << resolved.toStdString();
        QString text;
        try {
            text = Render(*q);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_TRUE(text.contains(QStringLiteral("DROVANEL GENERAL HOSPITAL"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1"))) << text.toStdString();
        for (const QString& s : c.shown) EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        for (const QString& s : c.absent) EXPECT_FALSE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
}

// SOLVIT's "MONTHLY COLLECTION" names whole months, and its figure is what those months
// collected, whatever day of them the pickers hold (by default the report date's). Beside the
// day of 03/10 (8,750.50): 1,500.00 on 02/27 and 3,000.00 on 04/05.
TEST_F(SiteDocumentsDay, SolvitsMonthlyCollectionIsTheWholeMonthsNamed) {
    auto& db = session::Current().Db;
    SaveReceipt(db, {"OR01100", "1001", "1", "2026-02-27", "10:00:00", 1500.00, 0, 0});
    SaveReceipt(db, {"OR01101", "1001", "1", "2026-04-05", "10:00:00", 3000.00, 0, 0});
    AtSite(QStringLiteral("SOLVIT"));
    struct Case {
        const char* start;
        const char* end;
        const char* heading;
        const char* figure;  // worked by hand from the receipts above
    };
    const Case cases[] = {
        {"03/15/2026", "03/15/2026", "MONTHLY COLLECTION: March 2026 to March 2026", "Collections of the months 8,750.50"},
        {"03/01/2026", "03/31/2026", "MONTHLY COLLECTION: March 2026 to March 2026", "Collections of the months 8,750.50"},
        {"02/28/2026", "03/02/2026", "MONTHLY COLLECTION: February 2026 to March 2026", "Collections of the months 10,250.50"},
        {"03/31/2026", "04/01/2026", "MONTHLY COLLECTION: March 2026 to April 2026", "Collections of the months 11,750.50"},
        {"04/30/2026", "04/30/2026", "MONTHLY COLLECTION: April 2026 to April 2026", "Collections of the months 3,000.00"},
    };
    for (const Case& c : cases) {
        DateShift day;
        day.SelectedDate = day.EndDate = QStringLiteral("03/10/2026");
        day.StartMonth = QLatin1String(c.start);
        day.EndMonth = QLatin1String(c.end);
        const QString text = Render(*DailyCollection("mnuDailyCollectionAll", day, in_));
        EXPECT_TRUE(text.contains(QLatin1String(c.heading))) << c.start << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.figure))) << c.start << " " << c.end << "\n" << text.toStdString();
    }
}

// The day's collection of one receipt series: a receipt numbered in the demo terminal's VAT
// series (suffix V) is the VAT list's alone (112.00); the main series' list leaves it out and
// totals the other receipts (8,750.50).
TEST_F(SiteDocumentsDay, TheSeriesListTakesTheReceiptsOfItsSeries) {
    SaveReceipt(session::Current().Db, {"OR000001V", "1001", "1", "2026-03-10", "13:00:00", 112.00, 0, 0});
    AtSite(QStringLiteral("DEMO"));
    DateShift day;
    day.SelectedDate = QStringLiteral("03/10/2026");
    const QString vat = Render(*DailyCollectionVat(QStringLiteral("V"), day, in_));
    EXPECT_TRUE(vat.contains(QStringLiteral("OR000001V"))) << vat.toStdString();
    EXPECT_TRUE(vat.contains(QStringLiteral("TOTAL COLLECTIONS 112.00 0.00 0.00 0.00 112.00"))) << vat.toStdString();
    EXPECT_FALSE(vat.contains(QStringLiteral("OR01001")));
    const QString main = Render(*DailyCollectionVat(QString(), day, in_));
    EXPECT_FALSE(main.contains(QStringLiteral("OR000001V")));
    EXPECT_TRUE(main.contains(QStringLiteral("TOTAL COLLECTIONS 7,950.50 800.00 0.00 0.00 8,750.50"))) << main.toStdString();
    EXPECT_FALSE(Render(*DailyCollectionVat(QStringLiteral("J"), day, in_)).contains(QStringLiteral("OR0")));
}

// A day grouped by revenue: every document grouped by revenue or department puts each peso under
// the revenue of what was sold, and its groups add up to the day's collection.
//   OR02001 2,538.00 check: assessment AS0000012 loaded, one line without a code of its own; its
//           items laboratory 1,200.00, X-ray 750.00, pharmacy 588.00 (less 58.80 senior discount
//           on the pharmacy item: the line 2,479.20)
//   OR02002 3,000.00 cash: a typed ultrasound line
//   OR02003 3,000.00: PR02001's 500.00 of the day before applied, 2,500.00 cash; its line laboratory
// The day's collection: 2,479.20 + 3,000.00 + 2,500.00 = 7,979.20. By revenue (net): laboratory
// 1,200.00 + 3,000.00 = 4,200.00, X-ray 750.00, pharmacy 529.20, ultrasound 3,000.00, less the
// earlier day's temporary receipt 500.00: 4,200.00 + 750.00 + 529.20 + 3,000.00 - 500.00 = 7,979.20.
// Gross 4,200.00 + 750.00 + 588.00 + 3,000.00 - 500.00 = 8,038.00, discount 58.80.
class GroupedDay : public SiteDocumentsTest {
protected:
    void SetUp() override {
        SiteDocumentsTest::SetUp();
        auto& db = session::Current().Db;
        SaveReceipt(db, {"PR02001", "1001", "1", "2026-03-10", "09:00:00", 500.00, 0, 0, "LB"});
        SaveReceipt(db, {"OR02001", "1001", "1", "2026-03-11", "08:30:00", 0, 2479.20, 0, ""});
        SaveReceipt(db, {"OR02002", "1001", "1", "2026-03-11", "09:30:00", 3000.00, 0, 0, "US"});
        SaveReceipt(db, {"OR02003", "1001", "1", "2026-03-11", "10:30:00", 2500.00, 0, 0, "LB"});
        // The loaded assessment: its line as the receipt's save writes it, its items' payment
        // rows under their departments (the senior discount on the pharmacy item).
        db.Execute(QStringLiteral("update billing..tbCashChargeSlips set Reference = 'AS0000012', Amount = 2538, DiscountCode = 'SD', "
                                  "DiscountPercent = 10, DiscountAmount = 58.80, NetAmount = 2479.20 where RefNum = 'OR02001'"));
        struct ItemRow {
            const char* dept;
            const char* item;
            double gross, net;
        };
        for (const ItemRow& i : {ItemRow{"LB", "LIPID", 1200.00, 1200.00}, ItemRow{"XR", "CXR-PAL", 750.00, 750.00},
                                 ItemRow{"PH", "CEFU500", 588.00, 529.20}})
            db.Execute(QStringLiteral("insert into billing..tbCashPaymentDiscount (RefNum, SlipNum, Code, ItemID, Amount, NetAmount, "
                                      "DiscountCode, DrCr, TransDate) values ('OR02001', 'AS0000012', '%1', '%2', %3, %4, 'SD', 'D', "
                                      "'03/11/2026')")
                           .arg(QLatin1String(i.dept), QLatin1String(i.item))
                           .arg(i.gross, 0, 'f', 2)
                           .arg(i.net, 0, 'f', 2));
        // The line's discount row beside them: no item's.
        db.Execute(QStringLiteral("insert into billing..tbCashPaymentDiscount (RefNum, SlipNum, Code, Amount, DrCr, TransDate) "
                                  "values ('OR02001', 'AS0000012', 'SD', -58.80, 'D', '03/11/2026')"));
        // PR02001 applied to OR02003 in its window: the OR carries its money and its amount.
        db.Execute(QStringLiteral("update billing..tbCashORMaster set Amount = 3000 where RefNum = 'OR02003'"));
        db.Execute(QStringLiteral("update billing..tbCashChargeSlips set Amount = 3000, NetAmount = 3000 where RefNum = 'OR02003'"));
        db.Execute(QStringLiteral("update billing..tbCashORMaster set Status = 'P' where RefNum = 'PR02001'"));
        db.Execute(QStringLiteral("insert into billing..tbCashCancelledPR (PRNumber, RefNum, UserID, CancelDate) "
                                  "values ('PR02001', 'OR02003', '1001', '2026-03-11 10:30:00')"));
    }
};

TEST_F(GroupedDay, EveryGroupedDocumentGroupsByWhatWasSoldOnItsDay) {
    DateShift day;
    day.SelectedDate = day.EndDate = QStringLiteral("03/11/2026");
    DateShift card = day;
    card.Card = true;
    DateShift detailed = card;
    detailed.Detailed = true;
    DateRange range;
    range.StartDate = range.EndDate = QStringLiteral("03/11/2026");
    const Period theDay = frmSelectPeriod::Compute(frmSelectPeriod::Kind::Date, QDate(2026, 3, 11), {}, 0, {});
    const Period theRange = frmSelectPeriod::Compute(frmSelectPeriod::Kind::DateRange, QDate(2026, 3, 11), QDate(2026, 3, 11), 0, {});
    struct Case {
        const char* site;
        std::function<std::optional<ReportRequest>()> request;
        QStringList shown;
    };
    const std::vector<Case> cases = {
        {"DEMO", [&] { DateShift d = day; d.Detailed = true; return DailyCollection("mnuDailyCashReport", d, in_); },
         {"LB LABORATORY 2 4,200.00 0.00 4,200.00", "PH PHARMACY 1 588.00 58.80 529.20", "US ULTRASOUND 1 3,000.00 0.00 3,000.00",
          "XR X-RAY 1 750.00 0.00 750.00", "TR LESS: TEMPORARY RECEIPTS OF EARLIER DAYS 1 -500.00 0.00 -500.00",
          "GRAND TOTAL 8,038.00 58.80 7,979.20"}},
        {"NEDUL", [&] { return DateRangeCommand("mnuListofOfficialReceiptsDepartment", range, in_); },
         {"Total LABORATORY 4,200.00 0.00 4,200.00", "Total PHARMACY 588.00 58.80 529.20", "Total X-RAY 750.00 0.00 750.00",
          "Total ULTRASOUND 3,000.00 0.00 3,000.00", "TOTAL COLLECTIONS 8,038.00 58.80 7,979.20"}},
        {"NEDUL", [&] { return DateRangeCommand("mnuCashAssessmentReport", range, in_); },
         {"OR02001 03/11/2026 X-RAY CHEST PA AND LATERAL 750.00 0.00 750.00", "TOTAL CASH ASSESSMENTS 2,538.00 58.80 2,479.20"}},
        {"NEDUL", [&] { return DateRangeCommand("mnuScheduleofDiscounts", range, in_); },
         {"PHARMACY CEFUROXIME 500MG TABLET 10 588.00 58.80 529.20", "TOTAL DISCOUNTS 588.00 58.80 529.20"}},
        {"NEDUL", [&] { return DateRangeCommand("mnuSummaryOfDiscounts", range, in_); }, {"Discount: SD PHARMACY 1 588.00 58.80 529.20"}},
        {"SOLVIT", [&] { return DailyCollection("mnuDetailed", day, in_); },
         {"Total LABORATORY 4,200.00 0.00 4,200.00", "Total X-RAY 750.00 0.00 750.00", "TOTAL COLLECTIONS 8,038.00 58.80 7,979.20"}},
        {"SOLVIT", [&] { return DateRangeCommand("mnuListofTrans", range, in_); },
         {"OR02001 SANTOS, ANA L. X-RAY CHEST PA AND LATERAL 750.00", "TOTAL 8,038.00 58.80 7,979.20"}},
        // The day's three receipts counted once each, though their groups count six.
        {"YUT", [&] { return DailyCollection("mnuPerDept", day, in_); },
         {"LABORATORY 2 4,200.00 0.00 4,200.00", "X-RAY 1 750.00 0.00 750.00", "LESS: TEMPORARY RECEIPTS OF EARLIER DAYS 1 -500.00 0.00 -500.00",
          "TOTAL COLLECTIONS 3 8,038.00 58.80 7,979.20", "Total collections 7,979.20"}},
        {"YUT", [&] { return DailyCollection("mnuPerDept", card, in_); },
         {"PHARMACY 1 588.00 58.80 0.00 0.00 529.20", "TOTAL COLLECTIONS 3 8,038.00 58.80 0.00 0.00 7,979.20"}},
        {"YUT", [&] { return DailyCollection("mnuPerDept", detailed, in_); },
         {"Total LABORATORY 4,200.00 0.00 0.00 0.00 4,200.00", "TOTAL COLLECTIONS 8,038.00 58.80 0.00 0.00 7,979.20"}},
        {"YUT", [&] { return DailyCollection("mnuMonthlyCollection", day, in_); },
         {"LABORATORY 2 4,200.00 0.00 4,200.00", "TOTAL COLLECTIONS 3 8,038.00 58.80 7,979.20", "Total collections 7,979.20"}},
        {"YUT", [&] { return PeriodCommand("mnuPharmaDiscountSum", theRange, in_); }, {"TOTAL PHARMACY DISCOUNTS 1 588.00 58.80 529.20"}},
        {"BAWOLEKS", [&] { return DailyCollection("mnuDeptDiscount", day, in_); },
         {"X-RAY", "TOTAL COLLECTIONS 3 8,038.00 58.80 7,979.20"}},
        {"KAPO", [&] { return PeriodCommand("mnuPharmacyCash", theDay, in_); }, {"TOTAL PHARMACY CASH SALES 588.00 58.80 529.20"}},
    };
    // The documents that print only each revenue's totals read the day's sums: live at first,
    // then stored by their command, with the same figures.
    const std::set<QString> readingSums = {QStringLiteral("DailySummary_PerRevenue.rpt"),
                                           QStringLiteral("CollectionSummaryperDept_New.rpt"),
                                           QStringLiteral("CollectionSummaryperDept_Card.rpt"),
                                           QStringLiteral("CollectionSummaryperDept_New_WithRange.rpt")};
    auto& db = session::Current().Db;
    for (const Case& c : cases) {
        AtSite(QLatin1String(c.site));
        const std::optional<ReportRequest> q = c.request();
        ASSERT_TRUE(q) << c.site;
        SCOPED_TRACE(std::string(c.site) + " " + q->File.toStdString());
        db.Execute(QStringLiteral("delete from billing..tbCashDayRevenueDay"));
        const QString text = Render(*q);
        for (const QString& s : c.shown) EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        if (!readingSums.count(q->File)) {
            EXPECT_FALSE(q->SumsFirst.isValid());
            continue;
        }
        EXPECT_EQ(q->SumsFirst, QDate(2026, 3, 11));
        EXPECT_EQ(q->SumsLast, QDate(2026, 3, 11));
        const QString stored = RenderStored(*q);
        EXPECT_EQ(db.Execute(QStringLiteral("select count(*) as N from billing..tbCashDayRevenueDay")).Integer(QStringLiteral("N")), 1);
        for (const QString& s : c.shown) EXPECT_TRUE(stored.contains(s)) << s.toStdString() << "\n" << stored.toStdString();
    }
}

// While another desk holds the data (here another connection's open transaction), the summary's
// command stores nothing and does not wait: the document reads its day live, with the same
// figures; once the data is free the day is stored.
TEST_F(GroupedDay, ASummaryWhoseDaysCannotBeStoredAtOnceReadsThemLive) {
    auto& db = session::Current().Db;
    DateShift day;
    day.SelectedDate = day.EndDate = QStringLiteral("03/11/2026");
    day.Detailed = true;
    AtSite(QStringLiteral("DEMO"));
    const ReportRequest q = *DailyCollection("mnuDailyCashReport", day, in_);
    auto storedDays = [&db] {
        return db.Execute(QStringLiteral("select count(*) as N from billing..tbCashDayRevenueDay")).Integer(QStringLiteral("N"));
    };
    db::Connection other;
    other.Open(db.ConnectionString());
    other.BeginTrans();
    EXPECT_FALSE(StoreSumsRead(q, db));
    EXPECT_EQ(storedDays(), 0);
    const QString text = Render(q);
    for (const char* shown : {"LB LABORATORY 2 4,200.00 0.00 4,200.00", "TR LESS: TEMPORARY RECEIPTS OF EARLIER DAYS 1 -500.00 0.00 -500.00",
                              "GRAND TOTAL 8,038.00 58.80 7,979.20"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    other.RollbackTrans();
    EXPECT_TRUE(StoreSumsRead(q, db));
    EXPECT_EQ(storedDays(), 1);
}

// A stored day is read again live once any row its figures are read from is written, and stored
// afresh: each write below changes the figures of 03/10 or 03/11 (a receipt, a line, an item's
// payment row, a dated deduction, a TR posting, an applied or a reopened temporary receipt, each
// added, changed and removed, and a receipt linked to another day's), and after it the sums of
// both days read as the live view's. Before the write both days are stored.
TEST_F(GroupedDay, AStoredDayIsReadLiveAfterAnyWriteToItsRows) {
    auto& db = session::Current().Db;
    // OR02004 of 03/11 (1,000.00, laboratory) took PR02002's 400.00 of 03/10, posted by TR
    // Posting: not on file until a case's preparation writes it. OR02005 of 03/10 (700.00,
    // ultrasound) is an OR of the temporary receipts' own day.
    SaveReceipt(db, {"PR02002", "1001", "1", "2026-03-10", "11:00:00", 400.00, 0, 0, "XR"});
    SaveReceipt(db, {"OR02004", "1001", "2", "2026-03-11", "11:30:00", 1000.00, 0, 0, "LB"});
    SaveReceipt(db, {"OR02005", "1001", "1", "2026-03-10", "15:00:00", 700.00, 0, 0, "US"});
    db.Execute(QStringLiteral("update billing..tbCashORMaster set Status = 'P' where RefNum = 'PR02002'"));
    const QString posting = QStringLiteral(
        "insert into billing..tbCashTRPosting (PRNumber, ORNumber, PostedDate, UserID) "
        "values ('PR02002', 'OR02004', '2026-03-11 11:30:00', '1001')");
    const QString deduction = QStringLiteral(
        "insert into billing..tbCashReceiptDeduction (RefNum, DeductedAt, Amount, CashAmount) "
        "values ('OR02003', '2026-03-12 09:00:00', 2500, 2500)");
    const QString reopened = QStringLiteral(
        "insert into billing..tbCashReopenedPR (PRNumber, RefNum, AppliedAt, ReopenedAt) "
        "values ('PR02001', 'OR02003', '2026-03-11 10:30:00', '2026-03-12 08:00:00')");
    struct Case {
        const char* what;
        QString prepare;  // written before the days are stored
        QString write;
    };
    const std::vector<Case> cases = {
        {"a receipt added", QStringLiteral("delete from billing..tbCashORMaster where RefNum = 'OR02002'"),
         QStringLiteral("insert into billing..tbCashORMaster (RefNum, TransDate, CutOffDate, Amount, CashAmount, UserID, Shift) "
                        "values ('OR02002', '2026-03-11 09:30:00', '2026-03-11', 3000, 3000, '1001', '1')")},
        {"a receipt cancelled", {},
         QStringLiteral("update billing..tbCashORMaster set Status = 'C', CancelDate = '2026-03-11 12:00:00' where RefNum = 'OR02002'")},
        {"a receipt moved to the day before", {},
         QStringLiteral("update billing..tbCashORMaster set CutOffDate = '2026-03-10' where RefNum = 'OR02002'")},
        {"a receipt removed", {}, QStringLiteral("delete from billing..tbCashORMaster where RefNum = 'OR02002'")},
        {"an earlier day's temporary receipt changed", {},
         QStringLiteral("update billing..tbCashORMaster set Amount = 450, CashAmount = 450 where RefNum = 'PR02001'")},
        {"a line added", {},
         QStringLiteral("insert into billing..tbCashChargeSlips (RefNum, Reference, TransCode, Amount, DiscountAmount, NetAmount) "
                        "values ('OR02002', 'SL0002', 'XR', 100, 0, 100)")},
        {"a line changed", {}, QStringLiteral("update billing..tbCashChargeSlips set NetAmount = 2900 where RefNum = 'OR02002'")},
        {"a line removed", {}, QStringLiteral("delete from billing..tbCashChargeSlips where RefNum = 'OR02002'")},
        {"an item's row added", {},
         QStringLiteral("insert into billing..tbCashPaymentDiscount (RefNum, SlipNum, Code, ItemID, Amount, NetAmount) "
                        "values ('OR02001', 'AS0000012', 'US', 'US-ABD', 100, 100)")},
        {"an item's row changed", {},
         QStringLiteral("update billing..tbCashPaymentDiscount set Code = 'CT' where RefNum = 'OR02001' and ItemID = 'LIPID'")},
        {"an item's row removed", {},
         QStringLiteral("delete from billing..tbCashPaymentDiscount where RefNum = 'OR02001' and ItemID = 'CXR-PAL'")},
        {"a deduction added", {}, deduction},
        {"a deduction changed", deduction, QStringLiteral("update billing..tbCashReceiptDeduction set Amount = 0 where RefNum = 'OR02003'")},
        {"a deduction removed", deduction, QStringLiteral("delete from billing..tbCashReceiptDeduction where RefNum = 'OR02003'")},
        // (posted, taken back and posted again: the receipts' corrections are looked up already)
        {"a TR posted to a later day's OR",
         posting + QStringLiteral("; delete from billing..tbCashTRPosting where PRNumber = 'PR02002'"), posting},
        {"a TR posting moved to an OR of its own day", posting,
         QStringLiteral("update billing..tbCashTRPosting set ORNumber = 'OR02005' where PRNumber = 'PR02002'")},
        {"a TR posting removed", posting, QStringLiteral("delete from billing..tbCashTRPosting where PRNumber = 'PR02002'")},
        {"a temporary receipt applied", QStringLiteral("delete from billing..tbCashCancelledPR where PRNumber = 'PR02001'"),
         QStringLiteral("insert into billing..tbCashCancelledPR (PRNumber, RefNum, UserID, CancelDate) "
                        "values ('PR02001', 'OR02003', '1001', '2026-03-11 10:30:00')")},
        {"an applied temporary receipt moved to an OR of its own day", {},
         QStringLiteral("update billing..tbCashCancelledPR set RefNum = 'OR02005' where PRNumber = 'PR02001'")},
        {"an applied temporary receipt removed", {}, QStringLiteral("delete from billing..tbCashCancelledPR where PRNumber = 'PR02001'")},
        {"a temporary receipt reopened",
         QStringLiteral("delete from billing..tbCashCancelledPR where PRNumber = 'PR02001'"), reopened},
        {"a reopened temporary receipt's day changed",
         QStringLiteral("delete from billing..tbCashCancelledPR where PRNumber = 'PR02001'; ") + reopened,
         QStringLiteral("update billing..tbCashReopenedPR set ReopenedAt = '2026-03-11 10:45:00' where PRNumber = 'PR02001'")},
        {"a reopened temporary receipt removed",
         QStringLiteral("delete from billing..tbCashCancelledPR where PRNumber = 'PR02001'; ") + reopened,
         QStringLiteral("delete from billing..tbCashReopenedPR where PRNumber = 'PR02001'")},
    };
    // A day's figures by part and revenue: receipts, gross, discount, net.
    auto figures = [&db](const QString& view, const QString& receipts, const char* day) {
        db::Recordset rs = db.Execute(
            QStringLiteral("select Part, RevenueID, %1 as Receipts, round(sum(Gross), 2) as Gross, round(sum(Discount), 2) as Discount, "
                           "round(sum(Net), 2) as Net from billing..%2 where CutOffDate >= '%3' and CutOffDate < dateadd(day, 1, '%3') "
                           "group by Part, RevenueID order by Part, RevenueID")
                .arg(receipts, view, QLatin1String(day)));
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (int c = 0; c < rs.FieldCount(); ++c) row << rs.Fields(c).Text();
            out << row.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(' '));
    };
    auto live = [&](const char* day) { return figures(QStringLiteral("vwCashDayRevenue"), QStringLiteral("count(distinct RefNum)"), day); };
    auto sums = [&](const char* day) {
        return figures(QStringLiteral("vwCashDayRevenueSums"), QStringLiteral("count(distinct RefNum) + sum(Receipts)"), day);
    };
    const auto days = {"03/10/2026", "03/11/2026"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.BeginTrans();  // each case on the fixture's rows, rolled back after it
        if (!c.prepare.isEmpty()) db.Execute(c.prepare);
        EXPECT_EQ(reportsums::StoreDayRevenueSums(db, QDate(2026, 3, 10), QDate(2026, 3, 11)), reportsums::DaysRead::Stored);
        EXPECT_EQ(db.Execute(QStringLiteral("select count(*) as N from billing..tbCashDayRevenueDay")).Integer(QStringLiteral("N")), 2);
        const QString before = live("03/10/2026") + QStringLiteral(" / ") + live("03/11/2026");
        db.Execute(c.write);
        EXPECT_NE(live("03/10/2026") + QStringLiteral(" / ") + live("03/11/2026"), before) << "the write changes no figure";
        for (const char* day : days) EXPECT_EQ(sums(day).toStdString(), live(day).toStdString()) << day;
        // Stored afresh, the days read the same.
        reportsums::StoreDayRevenueSums(db, QDate(2026, 3, 10), QDate(2026, 3, 11));
        for (const char* day : days) EXPECT_EQ(sums(day).toStdString(), live(day).toStdString()) << day << " stored again";
        db.RollbackTrans();
    }
}

// A line whose item rows do not add up to it (items of its slip paid in part on another receipt)
// is counted whole under its own code: OR02002's ultrasound line of 3,000.00 beside rows of its
// slip SL0001 for a CT scan of 2,000.00 stays 3,000.00 of ultrasound, and no CT scan is counted.
TEST_F(GroupedDay, ALineItsItemsDoNotAddUpToIsCountedWhole) {
    session::Current().Db.Execute(QStringLiteral(
        "insert into billing..tbCashPaymentDiscount (RefNum, SlipNum, Code, ItemID, Amount, NetAmount, DrCr, TransDate) "
        "values ('OR02002', 'SL0001', 'CT', 'CT-CRP', 2000, 2000, 'D', '03/11/2026')"));
    DateShift day;
    day.SelectedDate = day.EndDate = QStringLiteral("03/11/2026");
    day.Detailed = true;
    AtSite(QStringLiteral("DEMO"));
    const QString text = Render(*DailyCollection("mnuDailyCashReport", day, in_));
    EXPECT_TRUE(text.contains(QStringLiteral("US ULTRASOUND 1 3,000.00 0.00 3,000.00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("CT-SCAN"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("GRAND TOTAL 8,038.00 58.80 7,979.20"))) << text.toStdString();
}

// A discount typed as an amount has no rate: OR02002's ultrasound line of 3,300.00 less 300.00
// typed (employee discount ED) shows no "%" where OR02001's pharmacy item shows its 10.
TEST_F(GroupedDay, ADiscountTypedAsAnAmountShowsNoRate) {
    session::Current().Db.Execute(QStringLiteral("update billing..tbCashChargeSlips set Amount = 3300, DiscountCode = 'ED', "
                                                 "DiscountPercent = 0, DiscountAmount = 300 where RefNum = 'OR02002'"));
    DateRange range;
    range.StartDate = range.EndDate = QStringLiteral("03/11/2026");
    AtSite(QStringLiteral("NEDUL"));
    const QString schedule = Render(*DateRangeCommand("mnuScheduleofDiscounts", range, in_));
    EXPECT_TRUE(schedule.contains(QStringLiteral("OR02002 03/11/2026 SANTOS, ANA L. ULTRASOUND ITEM 3,300.00 300.00 3,000.00")))
        << schedule.toStdString();
    EXPECT_TRUE(schedule.contains(QStringLiteral("PHARMACY CEFUROXIME 500MG TABLET 10 588.00 58.80 529.20"))) << schedule.toStdString();
    EXPECT_TRUE(schedule.contains(QStringLiteral("TOTAL DISCOUNTS 3,888.00 358.80 3,529.20"))) << schedule.toStdString();
}

// A receipt whose discounts fall under two codes, or under two departments of one code, is one
// receipt in a code's total and in the report's; the amounts stay each code's. Beside OR02001's
// senior discount on its pharmacy item (SD 588.00 less 58.80): OR02001 gets an ultrasound line
// of 500.00 less 100.00 and a pharmacy line of 100.00 less 10.00 (ED), OR02002 its ultrasound
// line 3,300.00 less 300.00 and an X-ray line of 200.00 less 20.00 (ED).
//   ED: PHARMACY 1 100.00 10.00 90.00, ULTRASOUND 2 3,800.00 400.00 3,400.00, X-RAY 1 200.00
//       20.00 180.00; its total 2 receipts (OR02001, OR02002; the departments count 4)
//       4,100.00 430.00 3,670.00
//   SD: PHARMACY 1 588.00 58.80 529.20
//   all: 2 receipts (the codes count 3), 4,688.00 488.80 4,199.20
//   The pharmacy's alone: ED 1 100.00 10.00 90.00, SD 1 588.00 58.80 529.20; 1 receipt
//   (OR02001 under both) 688.00 68.80 619.20.
TEST_F(GroupedDay, AReceiptOfTwoDiscountCodesIsCountedOnce) {
    auto& db = session::Current().Db;
    struct Line {
        const char* refNum;
        const char* slip;
        const char* code;
        double gross, discount;
        const char* when;
    };
    for (const Line& l : {Line{"OR02001", "SL0002", "US", 500, 100, "2026-03-11 08:30:00"},
                          Line{"OR02001", "SL0004", "PH", 100, 10, "2026-03-11 08:30:00"},
                          Line{"OR02002", "SL0003", "XR", 200, 20, "2026-03-11 09:30:00"}})
        db.Execute(QStringLiteral("insert into billing..tbCashChargeSlips (RefNum, Reference, TransCode, ItemID, Amount, "
                                  "DiscountCode, DiscountAmount, NetAmount, UserID, Description, TransDate, Status) values "
                                  "('%1', '%2', '%3', 'ITEM2', %4, 'ED', %5, %6, '1001', 'ITEM', '%7', '')")
                       .arg(QLatin1String(l.refNum), QLatin1String(l.slip), QLatin1String(l.code))
                       .arg(l.gross, 0, 'f', 2)
                       .arg(l.discount, 0, 'f', 2)
                       .arg(l.gross - l.discount, 0, 'f', 2)
                       .arg(QLatin1String(l.when)));
    db.Execute(QStringLiteral("update billing..tbCashChargeSlips set Amount = 3300, DiscountCode = 'ED', DiscountAmount = 300 "
                              "where RefNum = 'OR02002' and Reference = 'SL0001'"));
    db.Execute(QStringLiteral("update billing..tbCashORMaster set Amount = Amount + 490, CheckAmount = CheckAmount + 490 "
                              "where RefNum = 'OR02001'"));
    db.Execute(QStringLiteral("update billing..tbCashORMaster set Amount = Amount + 180, CashAmount = CashAmount + 180 "
                              "where RefNum = 'OR02002'"));
    DateRange range;
    range.StartDate = range.EndDate = QStringLiteral("03/11/2026");
    AtSite(QStringLiteral("NEDUL"));
    const QString summary = Render(*DateRangeCommand("mnuSummaryOfDiscounts", range, in_));
    for (const char* shown : {"Discount: ED PHARMACY 1 100.00 10.00 90.00 ULTRASOUND 2 3,800.00 400.00 3,400.00 "
                              "X-RAY 1 200.00 20.00 180.00 Total ED 2 4,100.00 430.00 3,670.00",
                              "Discount: SD PHARMACY 1 588.00 58.80 529.20 Total SD 1 588.00 58.80 529.20",
                              "TOTAL DISCOUNTS 2 4,688.00 488.80 4,199.20"})
        EXPECT_TRUE(summary.contains(QLatin1String(shown))) << shown << "\n" << summary.toStdString();
    AtSite(QStringLiteral("YUT"));
    const Period theRange = frmSelectPeriod::Compute(frmSelectPeriod::Kind::DateRange, QDate(2026, 3, 11), QDate(2026, 3, 11), 0, {});
    const QString pharmacy = Render(*PeriodCommand("mnuPharmaDiscountSum", theRange, in_));
    for (const char* shown : {"ED 1 100.00 10.00 90.00", "SD 1 588.00 58.80 529.20", "TOTAL PHARMACY DISCOUNTS 1 688.00 68.80 619.20"})
        EXPECT_TRUE(pharmacy.contains(QLatin1String(shown))) << shown << "\n" << pharmacy.toStdString();

    // A day without discounts: no receipt, no amount.
    const Period empty = frmSelectPeriod::Compute(frmSelectPeriod::Kind::DateRange, QDate(2026, 3, 20), QDate(2026, 3, 20), 0, {});
    EXPECT_TRUE(Render(*PeriodCommand("mnuPharmaDiscountSum", empty, in_)).contains(QLatin1String("TOTAL PHARMACY DISCOUNTS 0 0.00 0.00 0.00")));
    AtSite(QStringLiteral("NEDUL"));
    range.StartDate = range.EndDate = QStringLiteral("03/20/2026");
    EXPECT_TRUE(Render(*DateRangeCommand("mnuSummaryOfDiscounts", range, in_)).contains(QLatin1String("TOTAL DISCOUNTS 0 0.00 0.00 0.00")));
}

// The hospital's server makes the day's revenue views from its own script: each statement, run on
// the grouped day, gives the rows the embedded view gives (each item of OR02001's assessment
// under its department, the typed lines under their codes, PR02001's 500.00 taken off as "TR";
// the sums of 03/11 stored, those of 03/10 read live).
TEST_F(GroupedDay, TheServersRevenueViewGivesTheEmbeddedViewsRows) {
    QFile file(QStringLiteral(DROVANEL_SOURCE_DIR "/db/billing/server/day-money.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString script = QString::fromUtf8(file.readAll());
    auto serverView = [&script](const QString& name) {
        const QString head = QStringLiteral("create view dbo.%1 as").arg(name);
        const qsizetype start = script.indexOf(head);
        const qsizetype end = script.indexOf(QStringLiteral("\ngo"), start);
        if (start < 0 || end < start) return QString();
        QString body = script.mid(start + head.size(), end - start - head.size());
        body.replace(QStringLiteral("dbo."), QStringLiteral("billing.."));
        return QLatin1Char('(') + body + QLatin1Char(')');
    };
    auto rows = [](const QString& columns, const QString& from, const QString& order) {
        db::Recordset rs = session::Current().Db.Execute(QStringLiteral("select ") + columns + QStringLiteral(" from ") + from +
                                                         QStringLiteral(" v order by ") + order);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList row;
            for (int c = 0; c < rs.FieldCount(); ++c) row << rs.Fields(c).Text();
            out << row.join(QLatin1Char('|'));
        }
        rs.Close();
        return out;
    };
    const QString lines = QStringLiteral("RefNum, Part, isnull(LineID, 0) as LineID, RevenueID, RevenueName, ItemID, Description, Gross, "
                                         "Discount, Net, isnull(DiscountCode, '') as DiscountCode");
    const QString linesOrder = QStringLiteral("RefNum, Part, LineID, RevenueID, ItemID");
    const QStringList embedded = rows(lines, QStringLiteral("billing..vwCashDayRevenue"), linesOrder);
    EXPECT_EQ(embedded.filter(QStringLiteral("OR02001|0|")).size(), 3) << embedded.join(u'\n').toStdString();
    EXPECT_EQ(embedded.filter(QStringLiteral("|TR|")).size(), 1) << embedded.join(u'\n').toStdString();
    const QString revenue = serverView(QStringLiteral("vwCashDayRevenue"));
    ASSERT_FALSE(revenue.isEmpty());
    EXPECT_EQ(rows(lines, revenue, linesOrder).join(u'\n').toStdString(), embedded.join(u'\n').toStdString());

    auto& db = session::Current().Db;
    ASSERT_EQ(reportsums::StoreDayRevenueSums(db, QDate(2026, 3, 11), QDate(2026, 3, 11)), reportsums::DaysRead::Stored);
    const QString sums = QStringLiteral("CutOffDate, UserID, Shift, Part, RevenueID, RevenueName, isnull(RefNum, '') as RefNum, "
                                        "Receipts, Gross, Discount, CardDiscount, DoctorShareTax, Net");
    const QString sumsOrder = QStringLiteral("CutOffDate, Part, RevenueID, RefNum");
    const QStringList embeddedSums = rows(sums, QStringLiteral("billing..vwCashDayRevenueSums"), sumsOrder);
    // 03/10: PR02001's line, live; 03/11: five stored groups (laboratory, pharmacy, ultrasound,
    // X-ray, the TR taken off).
    EXPECT_EQ(embeddedSums.filter(QStringLiteral("|PR02001|")).size(), 1) << embeddedSums.join(u'\n').toStdString();
    EXPECT_EQ(embeddedSums.filter(QRegularExpression(QStringLiteral("^2026-03-11\\|.*\\|\\|"))).size(), 5)
        << embeddedSums.join(u'\n').toStdString();
    for (const char* view : {"vwCashDayRevenueSums", "vwCashDayRevenueStored"}) {
        SCOPED_TRACE(view);
        const QString server = serverView(QLatin1String(view));
        ASSERT_FALSE(server.isEmpty());
        EXPECT_EQ(rows(sums, server, sumsOrder).join(u'\n').toStdString(),
                  rows(sums, QStringLiteral("billing..") + QLatin1String(view), sumsOrder).join(u'\n').toStdString());
    }
}

// The texts a page cuts: each text or field whose words are wider, in its own font, than its box.
class CutTexts : public report::PageSink {
public:
    CutTexts() : device_(1, 1, QImage::Format_Mono) {
        // Measured on a device of 72 dots an inch: a point of the page is a dot.
        device_.setDotsPerMeterX(qRound(72 / 0.0254));
        device_.setDotsPerMeterY(qRound(72 / 0.0254));
    }
    void Section(const report::PlacedSection& section) override {
        for (const report::PlacedItem& item : section.items) {
            const report::ElementDef& e = *item.element;
            if ((e.kind != report::ElementKind::Text && e.kind != report::ElementKind::Field) || e.wrap) continue;
            QFont font(e.font.family);
            font.setPointSizeF(e.font.size);
            font.setBold(e.font.bold);
            font.setItalic(e.font.italic);
            const QString text = item.text.trimmed();
            if (QFontMetricsF(font, &device_).horizontalAdvance(text) > item.rect.width() + 0.5) cut_ << text;
        }
    }
    const QStringList& Cut() const { return cut_; }

private:
    QImage device_;
    QStringList cut_;
};

// A list of the day's transactions shows each payor, clinic and item whole: the longest item of
// the day, OR02001's "CEFUROXIME 500MG TABLET", was cut to its box.
TEST_F(GroupedDay, TheListOfTransactionsShowsItsTextsWhole) {
    DateRange range;
    range.StartDate = range.EndDate = QStringLiteral("03/11/2026");
    AtSite(QStringLiteral("SOLVIT"));
    const std::optional<ReportRequest> q = DateRangeCommand("mnuListofTrans", range, in_);
    ASSERT_TRUE(q);
    OpenReport(q->Database, ReportPath(in_, q->File), q->Values);
    CutTexts cut;
    report::LayoutEngine(*session::Current().CurrentReport, cut, 0).Run();
    EXPECT_TRUE(cut.Cut().isEmpty()) << cut.Cut().join(QStringLiteral(" | ")).toStdString();
    const QString text = Render(*q);
    EXPECT_TRUE(text.contains(QStringLiteral("OR02001 SANTOS, ANA L. PHARMACY CEFUROXIME 500MG TABLET 588.00 58.80 529.20")))
        << text.toStdString();
}

// The codes the receipt windows write on their own, which the demo hospital's revenue table does
// not hold, are named on the grouped documents as their lines are: a deposit (DE) of 5,000.00,
// a class-Q company's hospital bill (PB) of 1,500.00 and a lump sum's company discount (CD) of
// 200.00 on the day.
TEST_F(SiteDocumentsDay, TheCodesTheWindowsWriteAreNamedOnTheGroupedDocuments) {
    auto& db = session::Current().Db;
    SaveReceipt(db, {"OR03001", "1001", "1", "2026-03-12", "08:00:00", 5000.00, 0, 0, "DE"});
    SaveReceipt(db, {"OR03002", "1001", "1", "2026-03-12", "09:00:00", 1500.00, 0, 0, "PB"});
    SaveReceipt(db, {"OR03003", "1001", "1", "2026-03-12", "10:00:00", 200.00, 0, 0, "CD"});
    DateShift day;
    day.SelectedDate = day.EndDate = QStringLiteral("03/12/2026");
    day.Detailed = true;
    AtSite(QStringLiteral("DEMO"));
    const QString perRevenue = Render(*DailyCollection("mnuDailyCashReport", day, in_));
    for (const char* shown : {"DE DEPOSIT 1 5,000.00 0.00 5,000.00", "PB HOSPITAL BILL 1 1,500.00 0.00 1,500.00",
                              "CD COMPANY DISCOUNT 1 200.00 0.00 200.00"})
        EXPECT_TRUE(perRevenue.contains(QLatin1String(shown))) << shown << "\n" << perRevenue.toStdString();
    day.Detailed = false;
    AtSite(QStringLiteral("YUT"));
    const QString perDepartment = Render(*DailyCollection("mnuPerDept", day, in_));
    EXPECT_TRUE(perDepartment.contains(QStringLiteral("DEPOSIT 1 5,000.00"))) << perDepartment.toStdString();
}

// YUT's receipts print on documents of their own, each headed by what it is, with the
// receipt's values in the official receipt's order.
TEST_F(SiteDocumentsDay, YutsReceiptDocumentsPrintTheReceipt) {
    AtSite(QStringLiteral("YUT"));
    const std::vector<db::Variant> values = {
        "OR01004", "", "000101", "DELA CRUZ, JUAN S.", "Lipa City", 800.0, "Maria S. Dela Cruz", "", "03/10/2026", "PHARMACY",
        "", "", "1001", "", "PARACETAMOL", "", "", 0.0, "", "", 0.0, "03/10/2026", 1000.0, 200.0, 800.0, "SD", "", "", "", ""};
    const std::vector<ReportRequest::Subreport> subs = {
        {QStringLiteral("PaymentSummary"), {800.0, 0.0, "", 800.0, "", "", 0.0, "", 0.0}},
        {QStringLiteral("Particulars"), {"1001"}}};
    struct Case {
        const char* file;
        const char* heading;
    };
    for (const Case& c : {Case{"ORCompany.rpt", "OFFICIAL RECEIPT - COMPANY"}, Case{"ORSCDiscount.rpt", "OFFICIAL RECEIPT - SENIOR CITIZEN"},
                          Case{"ORCash.RPT", "OFFICIAL RECEIPT - PHARMACY CASH"}, Case{"ORPharma.rpt", "OFFICIAL RECEIPT - PHARMACY"},
                          Case{"ORReprint.rpt", "OFFICIAL RECEIPT - REPRINT"}, Case{"ORPharmaReprint.rpt", "OFFICIAL RECEIPT - PHARMACY"}}) {
        SCOPED_TRACE(c.file);
        EXPECT_TRUE(report::DocumentPath::Resolve(SiteFolder("YUT") + "\\" + c.file).contains(QStringLiteral("Reports_YUT")));
        const QString text = Render(QStringLiteral("Billing"), QLatin1String(c.file), values, subs);
        for (const char* shown : {c.heading, "OR01004", "DELA CRUZ, JUAN S.", "PARACETAMOL", "800.00"})
            EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    }
}


// Every export against its document. Each document of the report commands of the sites that
// have documents of their own (and the credit-card report with its subreports) is laid out as
// its pages show it and exported: to the page-layout workbook (the exports the commands offer,
// the report window's first button), to the tabular workbook (the report window's Excel
// button) and, for the collection reports the site "FOLU" exports, to text. Read back, the
// workbook holds each line the pages show (page footers and the repeated page headers aside;
// the tabular one without the report header) as a row, each text and figure in a cell of its
// own, in the order printed: a figure is a number equal to the one printed, a date a date; the
// text holds each line's texts whole and in order.

// The lines the pages show: the texts of each line's texts and fields, left to right.
class PrintedLines : public report::PageSink {
public:
    struct Line {
        report::BandKind kind;
        int depth;
        QStringList texts;
    };
    void BeginPage(int page) override { page_ = page; }
    void Section(const report::PlacedSection& section) override {
        using report::BandKind;
        if (section.kind == BandKind::PageFooter || (section.kind == BandKind::PageHeader && page_ > 1)) return;
        std::map<long, std::vector<const report::PlacedItem*>> lines;
        for (const report::PlacedItem& item : section.items)
            if (item.element->kind == report::ElementKind::Text || item.element->kind == report::ElementKind::Field)
                lines[std::lround(item.rect.y() - section.area.y())].push_back(&item);
        for (auto& [y, items] : lines) {
            (void)y;
            std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->rect.x() < b->rect.x(); });
            Line line{section.kind, section.depth, {}};
            for (const report::PlacedItem* item : items) {
                QString text = item->text;
                text.replace(u'\n', u' ').replace(u'\r', u' ');
                if (!text.trimmed().isEmpty()) line.texts << text;
            }
            if (!line.texts.isEmpty()) lines_.push_back(line);
        }
    }
    const std::vector<Line>& Lines() const { return lines_; }

private:
    int page_ = 0;
    std::vector<Line> lines_;
};

struct Cell {
    bool number = false;
    double value = 0;
    QString text;
};

// The first worksheet's non-empty rows, each its cells in column order.
std::vector<std::vector<Cell>> ReadWorkbook(const QString& path) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    EXPECT_TRUE(unzip.waitForFinished(30000));
    QXmlStreamReader xml(unzip.readAllStandardOutput());
    std::vector<std::vector<Cell>> rows;
    std::vector<Cell> row;
    Cell cell;
    QString type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("row")) row.clear();
        if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
            cell = Cell();
            type = xml.attributes().value(QLatin1String("t")).toString();
        }
        if (xml.isStartElement() && (xml.name() == QLatin1String("v") || xml.name() == QLatin1String("t"))) {
            const QString value = xml.readElementText();
            cell.number = type.isEmpty() || type == QLatin1String("n");
            if (cell.number) cell.value = value.toDouble();
            else cell.text += value;
        }
        if (xml.isEndElement() && xml.name() == QLatin1String("c") && (cell.number || !cell.text.trimmed().isEmpty()))
            row.push_back(cell);
        if (xml.isEndElement() && xml.name() == QLatin1String("row") && !row.empty()) rows.push_back(row);
    }
    return rows;
}

// Whether the cell holds what the page prints: the same text, or the printed figure, date or
// time as a number (a spreadsheet date counts days from 12/30/1899).
bool Holds(const Cell& cell, const QString& printed) {
    if (!cell.number) return cell.text == printed;
    QString figure = printed.trimmed();
    figure.remove(u',');
    bool negative = figure.startsWith(u'(') && figure.endsWith(u')');
    if (negative) figure = figure.mid(1, figure.size() - 2);
    bool ok = false;
    const double value = figure.toDouble(&ok);
    if (ok) return std::abs(cell.value - (negative ? -value : value)) < 0.005;
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime at = epoch.addSecs(qint64(std::llround(cell.value * 86400)));
    for (const char* form : {"MM/dd/yyyy", "M/d/yyyy"})
        if (QDate::fromString(printed, QLatin1String(form)).isValid())
            return at.date() == QDate::fromString(printed, QLatin1String(form));
    for (const char* form : {"MM/dd/yyyy hh:mm AP", "MM/dd/yyyy hh:mmAP", "MM/dd/yyyy h:mm AP", "MM/dd/yyyy hh:mm:ss AP"})
        if (QDateTime::fromString(printed, QLatin1String(form)).isValid())
            return at == QDateTime::fromString(printed, QLatin1String(form));
    for (const char* form : {"hh:mm AP", "hh:mmAP", "h:mm AP", "hh:mm:ss AP", "HH:mm"})
        if (QTime::fromString(printed, QLatin1String(form)).isValid())
            return at.time() == QTime::fromString(printed, QLatin1String(form));
    return false;
}

QString Shown(const std::vector<Cell>& row) {
    QStringList cells;
    for (const Cell& c : row) cells << (c.number ? QString::number(c.value, 'f', 4) : c.text);
    return cells.join(QStringLiteral(" | "));
}

// The workbook against the lines: row by row, cell by cell. "" when they agree, else the first
// difference.
QString CompareWorkbook(const std::vector<PrintedLines::Line>& lines, const std::vector<std::vector<Cell>>& rows) {
    for (size_t i = 0; i < std::max(lines.size(), rows.size()); ++i) {
        if (i >= rows.size()) return QStringLiteral("line %1 \"%2\" is not in the workbook").arg(i).arg(lines[i].texts.join(u'|'));
        if (i >= lines.size()) return QStringLiteral("row %1 \"%2\" is on no page").arg(i).arg(Shown(rows[i]));
        const QStringList& texts = lines[i].texts;
        bool same = texts.size() == qsizetype(rows[i].size());
        for (qsizetype c = 0; same && c < texts.size(); ++c) same = Holds(rows[i][size_t(c)], texts[c]);
        if (!same)
            return QStringLiteral("line %1 prints \"%2\", the workbook's row holds \"%3\"").arg(i).arg(texts.join(u'|'), Shown(rows[i]));
    }
    return QString();
}

// The text export against the lines: each printed line's texts whole, in order, on a line of
// its own (the lines of rules aside).
QString CompareText(const std::vector<PrintedLines::Line>& lines, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("no text file");
    QStringList textLines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"))) {
        QString kept = line;
        if (!kept.remove(u'-').trimmed().isEmpty()) textLines << line;
    }
    if (qsizetype(lines.size()) != textLines.size())
        return QStringLiteral("%1 lines printed, %2 in the text").arg(lines.size()).arg(textLines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        qsizetype from = 0;
        for (const QString& text : lines[i].texts) {
            const qsizetype at = textLines[qsizetype(i)].indexOf(text, from);
            if (at < 0)
                return QStringLiteral("line %1: \"%2\" is not whole after column %3 of \"%4\"").arg(i).arg(text).arg(from).arg(textLines[qsizetype(i)]);
            from = at + text.size();
        }
    }
    return QString();
}

TEST_F(SiteDocumentsDay, EveryExportHoldsItsDocument) {
    // A card payment of the day for the credit-card report, prepared as its window prepares it.
    auto& db = session::Current().Db;
    SaveReceipt(db, {"OR01007", "1001", "1", "2026-03-10", "13:00:00", 0, 0, 1250.50});
    db.Execute(QStringLiteral("BILLING..spCash_ReportCreditCard_Daily '03/10/2026', '03/10/2026', 1, ''"));

    struct Export {
        QString site;
        ReportRequest request;
        bool text;  // also exported to text (the site's collection export)
    };
    std::vector<Export> exports;
    std::set<QString> seen;
    for (const char* site : {"DEMO", "BAWOLEKS", "FOLU", "KAPO", "NEDUL", "SOLVIT", "WENTAF", "YUT"}) {
        AtSite(QLatin1String(site));
        for (const QString& item : MenuItemsAt(in_.site.SiteCode))
            for (const ReportRequest& q : RequestsOf(item)) {
                // Each document once (the same document opened by two sites or commands reads alike).
                if (!seen.insert(report::DocumentPath::Resolve(ReportPath(in_, q.File))).second) continue;
                ReportRequest request = q;
                for (auto& sub : request.Subreports)  // the month of SOLVIT's summary, as its dialog gives it
                    if (sub.Name == QLatin1String("Month"))
                        sub.Values[0] = sub.Values[4] = db::Variant(QStringLiteral("03/01/2026"));
                exports.push_back({in_.site.SiteCode, request, q.Export == ReportRequest::ExportAfter::CollectionText});
            }
    }
    ReportRequest card;
    card.File = QStringLiteral("ReportCreditCardTrans.rpt");
    card.Values = {db::Variant(QStringLiteral("03/10/2026")), db::Variant(QStringLiteral("DROVANEL GENERAL HOSPITAL")),
                   db::Variant(in_.HospitalAddress), db::Variant(QString()), db::Variant(QStringLiteral("03/10/2026")),
                   db::Variant(qint64(1)), db::Variant(QString())};
    const std::vector<db::Variant> cardSub = {db::Variant(QStringLiteral("03/10/2026")), db::Variant(QStringLiteral("03/10/2026")),
                                              db::Variant(qint64(1)), db::Variant(QString())};
    card.Subreports = {{QStringLiteral("sum_creditcard"), cardSub}, {QStringLiteral("sum_percollector"), cardSub}};
    exports.push_back({QStringLiteral("DEMO"), card, false});

    int compared = 0;
    for (const Export& e : exports) {
        AtSite(e.site);
        SCOPED_TRACE((e.site + QLatin1Char(' ') + e.request.File).toStdString());
        PrintedLines printed;
        try {
            OpenReport(e.request.Database, ReportPath(in_, e.request.File), e.request.Values);
            for (const auto& sub : e.request.Subreports) SetSubreportParams(sub.Name, sub.Values);
            report::ReportDocument& doc = *session::Current().CurrentReport;
            const report::KeptRows rows;  // the page and its exports read the same rows, read once
            report::LayoutEngine(doc, printed, 0).Run();
            const QString layout = dir_.filePath(QStringLiteral("layout.xlsx")), table = dir_.filePath(QStringLiteral("table.xlsx"));
            doc.ExportTo(layout, report::ExportOptions::FormatExcel80);
            doc.ExportTo(table, report::ExportOptions::FormatExcel80Tabular);
            const QString pages = CompareWorkbook(printed.Lines(), ReadWorkbook(layout));
            EXPECT_TRUE(pages.isEmpty()) << "page layout: " << pages.toStdString();
            std::vector<PrintedLines::Line> body;
            for (const PrintedLines::Line& line : printed.Lines())
                if (line.kind != report::BandKind::ReportHeader || line.depth > 0) body.push_back(line);
            const QString tabular = CompareWorkbook(body, ReadWorkbook(table));
            EXPECT_TRUE(tabular.isEmpty()) << "tabular: " << tabular.toStdString();
            if (e.text) {
                const QString text = dir_.filePath(QStringLiteral("collection.xls"));
                doc.ExportTo(text, report::ExportOptions::FormatText);
                const QString written = CompareText(printed.Lines(), text);
                EXPECT_TRUE(written.isEmpty()) << "text: " << written.toStdString();
            }
            ++compared;
        } catch (const report::ReportError& error) {
            ADD_FAILURE() << error.Message().toStdString();
        } catch (const db::DbError& error) {
            ADD_FAILURE() << error.Description().toStdString();
        }
    }
    EXPECT_EQ(compared, int(exports.size()));
}

}  // namespace
