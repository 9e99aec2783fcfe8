/*
 * Turns a menu item's name and the answers of its dialog into a ReportRequest: document file,
 * values, title and, where needed, subreports, export, file check and sums period. FamilyOf says
 * which family an item belongs to, and each family has a builder that takes the dialog's result
 * together with the shared ReportInputs. A builder returns nullopt when the date or bound it needs
 * is empty. Items that differ mostly by file and title sit in two constant tables; the rest are
 * spelled out in branches. Values are passed by position and without names, so their order must
 * match what the document expects.
 */
#include "reports/commands/ReportCommands.h"

#include "reports/dialogs/ReceiptRange.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>

#include <map>

namespace reportcommands {

namespace {

using V = db::Variant;
using Values = std::vector<db::Variant>;
// Appended to an end date D to give "D 23:59:59.99", so that a comparison by date and time still
// takes in entries made during the last day. The leading blank keeps date and time apart.
const QString kEndOfDay = QStringLiteral(" 23:59:59.99");

// Month comes first: 03/04 is the fourth of March. Text in another form, or empty text, gives an
// invalid QDate and no error.
QDate DialogDate(const QString& text) { return QDate::fromString(text, QStringLiteral("MM/dd/yyyy")); }

// A document that reads the days' sums by revenue of `first` to `last`.
ReportRequest ReadingSums(ReportRequest q, const QString& first, const QString& last) {
    // The document's values carry the dates as text; the sums need real dates, so the same texts
    // are parsed here into separate fields.
    q.SumsFirst = DialogDate(first);
    q.SumsLast = DialogDate(last);
    return q;
}

// Sets just the three parts that the requests have in common. The check, export, database,
// hourglass and modal settings keep ReportRequest's own defaults until a builder changes them.
ReportRequest Request(const QString& file, Values values, const QString& title) {
    ReportRequest r;
    r.File = file;
    r.Values = std::move(values);
    r.Title = title;
    return r;
}

}  // namespace

// The shift code decides, not the name: an empty code gives "All Shifts" whatever the name holds,
// and a set code passes its name on even if that is empty.
QString ShiftNameValue(const QString& shift, const QString& shiftName) {
    return shift.isEmpty() ? QStringLiteral("All Shifts") : shiftName;
}

// Turns on the extra controls an item needs before the dialog is shown. It hides nothing, so it
// relies on a dialog whose optional controls start hidden; one reused for a second item would keep
// those of the first. An item without a branch leaves the dialog as it was.
void PrepareDateShift(const QString& item, frmReportDateShift& d, const ReportInputs& in) {
    auto showEnd = [&d] {
        d.dtpEndDate->setVisible(true);
        d.lblTo->setVisible(true);
    };
    if (item == QLatin1String("mnuDailyCollectionAll")) {
        // Elsewhere the end date is not turned on here, yet DailyCollection still passes r.EndDate
        // as the seventh value of this item.
        if (in.At("SOLVIT") || in.At("TIQ") || in.At("FOLU")) {
            showEnd();
            d.chkWithOD->setVisible(true);
        }
    } else if (item == QLatin1String("mnuDetailed") || item == QLatin1String("mnuORDetailed")) {
        if (in.At("FOLU")) d.chkWithOD->setVisible(true);
    } else if (item == QLatin1String("mnuDailyCashReport")) {
        showEnd();
        d.chkDetail->setVisible(true);
        // The shared detail box gets another label for this item. In DailyCollection the Detailed
        // flag then picks DailySummary_PerRevenue.rpt, the variant that needs the sums by revenue.
        d.chkDetail->setText(QStringLiteral("SUMMARY"));
    } else if (item == QLatin1String("mnuPerDept") || item == QLatin1String("mnuDeptDiscount")) {
        d.chkCard->setVisible(true);
        d.chkDetail->setVisible(true);
    } else if (item == QLatin1String("mnuMonthlyCollection")) {
        showEnd();
        d.chkDetail->setVisible(true);
    }
}

// Builds the request for the items of the date-and-shift dialog. An empty date ends it before any
// item is looked at; an unknown name falls through to the same nullopt, so a caller cannot tell
// the two apart.
std::optional<ReportRequest> DailyCollection(const QString& item, const DateShift& r, const ReportInputs& in) {
    if (r.SelectedDate.isEmpty()) return std::nullopt;
    // The shift travels twice, as code and as name. With no shift chosen the code stays empty
    // while the name reads "All Shifts".
    const V date(r.SelectedDate), collector(r.SelectedCollector), shift(r.Shift), address(in.HospitalAddress),
        collectorId(in.CollectorID), shiftName(ShiftNameValue(r.Shift, r.ShiftName)), end(r.EndDate);
    // Two value lists shared by the branches: six for documents on a single day, seven with the
    // end date added last for those that take a range.
    const Values six = {date, collector, shift, address, collectorId, shiftName};
    const Values seven = {date, collector, shift, address, collectorId, shiftName, end};
    const QString daily = QStringLiteral("Daily Collection Report");

    if (item == QLatin1String("mnuDailyCollectionAll")) {
        ReportRequest q = Request(r.withOD ? QStringLiteral("DailyCollectionReport_withOD.rpt")
                                           : QStringLiteral("DailyCollectionReport.rpt"),
                                  seven, daily);
        // Fifteen values: start month, collector, shift, collector ID and end month, then the ten
        // weeks in order. The end month comes fifth, not next to the start month.
        if (in.At("SOLVIT"))
            q.Subreports.push_back({QStringLiteral("Month"),
                                    {V(r.StartMonth), collector, shift, collectorId, V(r.EndMonth), V(r.Week1),
                                     V(r.Week2), V(r.Week3), V(r.Week4), V(r.Week5), V(r.Week6), V(r.Week7),
                                     V(r.Week8), V(r.Week9), V(r.Week10)}});
        if (in.At("FOLU")) {
            q.Export = ReportRequest::ExportAfter::CollectionText;
            // The export base keeps the plain name even when withOD made q.File the _withOD
            // document, so both variants export under one base.
            q.ExportBase = QStringLiteral("DailyCollectionReport.rpt");
        }
        return q;
    }
    if (item == QLatin1String("mnuDetailed") || item == QLatin1String("mnuORDetailed")) {
        QString file;
        // With SOLVIT the item picks between two documents and withOD is not looked at. Otherwise
        // withOD picks, and mnuDetailed and mnuORDetailed give the same document.
        if (in.At("SOLVIT"))
            file = item == QLatin1String("mnuDetailed") ? QStringLiteral("DailyCollectionReportDetailed_Clinica.rpt")
                                                        : QStringLiteral("DailyCollectionReportDetailedByOR_Clinica.rpt");
        else
            file = r.withOD ? QStringLiteral("DailyCollectionReportDetailed_withOD.rpt")
                            : QStringLiteral("DailyCollectionReportDetailed.rpt");
        ReportRequest q = Request(file, six, daily);
        if (in.At("FOLU")) {
            q.Export = ReportRequest::ExportAfter::CollectionText;
            q.ExportBase = QStringLiteral("DailyCollectionReportDetailed.rpt");
        }
        return q;
    }
    if (item == QLatin1String("mnuDailyCashReport")) {
        ReportRequest q =
            Request(r.Detailed ? QStringLiteral("DailySummary_PerRevenue.rpt") : QStringLiteral("DailySummary.rpt"),
                    {V(in.HospitalName), address, date, collector, shift, collectorId, shiftName, end},
                    QStringLiteral("Daily Cash Report"));
        // Only the Detailed variant gets the sums, over the whole range from selected date to end
        // date. The department reports below do the reverse and give them to the variants that are
        // not Detailed.
        return r.Detailed ? ReadingSums(std::move(q), r.SelectedDate, r.EndDate) : q;
    }
    if (item == QLatin1String("mnuPerDept")) {
        // Detailed is tested before Card: with both set the detailed document is used, with Card
        // alone the _Card summary, and with neither the _New summary.
        ReportRequest q = Request(r.Detailed ? QStringLiteral("CollectionDetailedperDept_Card.rpt")
                                  : r.Card   ? QStringLiteral("CollectionSummaryperDept_Card.rpt")
                                             : QStringLiteral("CollectionSummaryperDept_New.rpt"),
                                  six, daily);
        // "Summary" takes the date last, whereas the other two subreports take it first. The lists
        // look alike but cannot be swapped.
        q.Subreports = {{QStringLiteral("CHECKS"), {date, collector, shift, collectorId}},
                        {QStringLiteral("CREDIT CARD"), {date, collector, shift, collectorId}},
                        {QStringLiteral("Summary"), {collector, shift, collectorId, date}}};
        // First and last are the same date, so the sums cover one day.
        return r.Detailed ? q : ReadingSums(std::move(q), r.SelectedDate, r.SelectedDate);
    }
    if (item == QLatin1String("mnuMonthlyCollection")) {
        ReportRequest q = Request(r.Detailed ? QStringLiteral("CollectionDetailedperDept_Card_WithRange.rpt")
                                             : QStringLiteral("CollectionSummaryperDept_New_WithRange.rpt"),
                                  seven, QStringLiteral("Monthly Collection Report"));
        // The same three subreports as for mnuPerDept, each with the end date added as its last
        // value, which leaves the earlier positions unchanged.
        q.Subreports = {{QStringLiteral("CHECKS"), {date, collector, shift, collectorId, end}},
                        {QStringLiteral("CREDIT CARD"), {date, collector, shift, collectorId, end}},
                        {QStringLiteral("Summary"), {collector, shift, collectorId, date, end}}};
        return r.Detailed ? q : ReadingSums(std::move(q), r.SelectedDate, r.EndDate);
    }
    if (item == QLatin1String("mnuDeptDiscount"))
        return Request(QStringLiteral("CollectionSummaryperDept_Discount.rpt"), six, daily);
    return std::nullopt;
}

// The item's name is not seen here: the caller supplies the letter, which goes in as the first
// value. Every letter shares the same document and title.
std::optional<ReportRequest> DailyCollectionVat(const QString& letter, const DateShift& r, const ReportInputs& in) {
    if (r.SelectedDate.isEmpty()) return std::nullopt;
    return Request(QStringLiteral("DailyCollectionReportVatNonVat.rpt"),
                   {V(letter), V(r.SelectedDate), V(r.SelectedCollector), V(r.Shift), V(in.HospitalAddress),
                    V(in.CollectorID)},
                   QStringLiteral("Daily Collection Report - (With VAT)"));
}

OrRangeDefaults OrRangeBounds(const ReportInputs& in) {
    using reportdialogs::ReceiptNumberText;
    // VAT bound first, then non-VAT. The result is filled by position, so this order must follow
    // the fields of OrRangeDefaults. Each suffix is trimmed so that padding does not end up in the
    // receipt number shown.
    return {ReceiptNumberText(qint64(in.NextVatORNumber), in.VatORSuffix.trimmed()),
            ReceiptNumberText(qint64(in.NextORNumber), in.ORSuffix.trimmed())};
}

// Needs both ranges complete: one empty bound among the four gives no request, even if the other
// range is filled in.
std::optional<ReportRequest> DailyCollectionOrRange(const OrRange& r, const ReportInputs& in) {
    if (r.SelectedStartORVat.isEmpty() || r.SelectedEndORVat.isEmpty() || r.SelectedStartORNonVat.isEmpty()
        || r.SelectedEndORNonVat.isEmpty())
        return std::nullopt;
    // Each pair is read with the suffix of its own series. In the values below the non-VAT range
    // comes before the VAT range, first for the shown texts and again for series, first and last
    // number.
    const auto vat = reportdialogs::ReadReceiptRange(r.SelectedStartORVat, r.SelectedEndORVat, in.VatORSuffix);
    const auto nonVat = reportdialogs::ReadReceiptRange(r.SelectedStartORNonVat, r.SelectedEndORNonVat, in.ORSuffix);
    if (!vat || !nonVat) return std::nullopt;  // the dialog refuses such bounds
    // The document counts each range's receipts by series and number; the bounds it shows are
    // the receipt numbers the ranges run between.
    return Request(QStringLiteral("DailyCollectionReport_WithRangeOR.rpt"),
                   {V(r.SelectedCollector), V(r.Shift), V(in.CollectorID), V(nonVat->FirstText()),
                    V(nonVat->LastText()), V(vat->FirstText()), V(vat->LastText()), V(nonVat->Series),
                    V(nonVat->First), V(nonVat->Last), V(vat->Series), V(vat->First),
                    V(vat->Last)},
                   QStringLiteral("Daily Collection Report(With OR Range)"));
}

// Serves the items of the report-date dialog. Each branch has its own value order, so a value
// added to one document must not be copied to the same place in another.
std::optional<ReportRequest> ReportDateCommand(const QString& item, const ReportDate& r, const ReportInputs& in) {
    if (r.SelectedDate.isEmpty()) return std::nullopt;
    const V date(r.SelectedDate), collector(r.SelectedCollector), shift(r.Shift);
    if (item == QLatin1String("mnuCancelledReceipt"))
        return Request(QStringLiteral("RefnumCancellationReport.rpt"),
                       {V(in.HospitalName), V(in.HospitalAddress), date, V(r.EndDate), collector},
                       QStringLiteral("List of Cancelled Receipt"));
    if (item == QLatin1String("mnuListOfPayments")) {
        const bool wentaf = in.At("WENTAF");
        Values values = {date, collector, V(in.HospitalAddress)};
        // The extra end date and time goes in fourth and moves the shift to fifth place. Without
        // WENTAF the shift itself is fourth, so this line must stay ahead of the push of the
        // shift.
        if (wentaf) values.push_back(V(r.EndDate + QLatin1Char(' ') + r.EndTime));
        values.push_back(shift);  // "Per Shift": the document lists that shift's receipts
        ReportRequest q = Request(wentaf ? QStringLiteral("IssuedORAll_WENTAF.rpt") : QStringLiteral("IssuedORAll.rpt"),
                                  values, QStringLiteral("List of Payments"));
        q.Export = ReportRequest::ExportAfter::PaymentsWorkbook;
        // Here the export base follows the chosen document, so the WENTAF variant exports under
        // its own name.
        q.ExportBase = q.File;
        return q;
    }
    if (item == QLatin1String("mnuORSequence")) {
        ReportRequest q = Request(QStringLiteral("DailyCollectionPerORSequence.rpt"),
                                  {date, collector, shift, V(in.HospitalName), V(in.HospitalAddress)},
                                  QStringLiteral("Daily Collection Report"));
        q.Subreports = {{QStringLiteral("CHECKS"), {date, collector, shift, collector}},
                        {QStringLiteral("CREDIT CARD"), {date, collector, shift, collector}}};
        return q;
    }
    // The shift name goes in as the dialog gave it, without the "All Shifts" replacement of
    // ShiftNameValue.
    if (item == QLatin1String("mnuReportsDailyCollection"))
        return Request(QStringLiteral("DailyCollection.rpt"),
                       {date, collector, shift, V(in.HospitalAddress), V(r.ShiftName)},
                       QStringLiteral("Total Collection of the Day"));
    return std::nullopt;
}

namespace {

// What differs between the date-range items. The texts are plain char pointers, meant for string
// literals, and are read as Latin-1 when the request is built, so they should stay within that
// character set.
struct RangeCommand {
    const char* file;
    const char* title;
    ReportRequest::FileCheck check;
};

const std::map<QString, RangeCommand>& RangeCommands() {
    using FC = ReportRequest::FileCheck;
    // Built on the first call and kept from then on; callers get a reference, so find() and end()
    // work on the same map. A row added here is both recognised by FamilyOf and served by
    // DateRangeCommand with its five standard values.
    static const std::map<QString, RangeCommand> commands = {
        {QStringLiteral("mnuCashAssessmentReport"), {"CashAssessmentReport.rpt", "Cash Assessment Report", FC::Critical}},
        {QStringLiteral("mnuChecksReport"), {"WithChecksReports.rpt", "Checks Report", FC::None}},
        {QStringLiteral("mnuCM"), {"CreditMemoReport.rpt", "Credit Memo Report", FC::None}},
        {QStringLiteral("mnuDailyCashRegister"), {"DailyReportDetail_Poly.rpt", "Daily Cash Register Report", FC::Critical}},
        {QStringLiteral("mnuDailyOPDCashCollection"),
         {"Issued_ORAll_OPD_Poly.rpt", "Daily Out-Patient Cash Collection", FC::Critical}},
        {QStringLiteral("mnuDoctorsSummary"), {"DoctorsReportSummary.rpt", "Doctors Report Summary", FC::None}},
        {QStringLiteral("mnuListofOfficialReceipts"),
         {"Issued_ORAll_Poly.rpt", "List of Official Receipts - By Official Receipt", FC::Message}},
        {QStringLiteral("mnuListofOfficialReceiptsDepartment"),
         {"Issued_ORAll_Poly_Departmental.rpt", "List of Official Receipts - By Department", FC::Message}},
        {QStringLiteral("mnuListofTrans"), {"ListofTransactions.rpt", "List of transactions", FC::Critical}},
        {QStringLiteral("mnuOtherPaymentsReport"), {"OtherPayments.rpt", "Other Payments Report", FC::Critical}},
        {QStringLiteral("mnuPettyCashReport"), {"PettyCashReport.rpt", "Petty Cash Report", FC::Critical}},
        {QStringLiteral("mnuRV"), {"RefundVoucherReport.rpt", "Refund Voucher Report", FC::None}},
        {QStringLiteral("mnuScheduleofDiscounts"), {"ScheduleofDiscounts.rpt", "Schedule of Discounts Report", FC::Critical}},
        {QStringLiteral("mnuSummaryOfDiscounts"), {"SummaryofDiscounts.rpt", "Summary of Discounts Report", FC::Critical}},
    };
    return commands;
}

// One period item: the picker to show, the document, the database it runs against, the title and
// whether the hourglass is shown. The picker also decides which dialog field must be filled, as
// PeriodCommand shows.
struct PeriodCommandDef {
    frmSelectPeriod::Kind picker;
    const char* file;
    const char* database;
    const char* title;
    bool hourglass;
};

const std::map<QString, PeriodCommandDef>& PeriodCommands() {
    using K = frmSelectPeriod::Kind;
    // One row feeds three functions: FamilyOf recognises the item, PeriodPickerOf chooses its
    // picker and PeriodCommand builds its request. A new row also needs a branch in PeriodCommand
    // unless start date, end date and address are the values its document takes.
    static const std::map<QString, PeriodCommandDef> commands = {
        {QStringLiteral("mnuMonthlyWT"),
         {K::DateRange, "MonthWithholdingTaxSummary.rpt", "Billing", "Withholding Tax on Professional Fees", false}},
        {QStringLiteral("mnuPharmacyCash"), {K::Date, "CashDailyIncomeSumm.rpt", "Inventory", "Daily Pharmacy Cash Report", true}},
        {QStringLiteral("mnuPharmaDiscountDet"),
         {K::DateRange, "Cashier_PharmaDiscount_Detail.rpt", "Billing", "Pharmacy Cash Sales Discounts", true}},
        {QStringLiteral("mnuPharmaDiscountSum"),
         {K::DateRange, "Cashier_PharmaDiscount_Summary.rpt", "Billing", "Pharmacy Cash Sales Discounts", true}},
        {QStringLiteral("mnuPostedTemporaryReceipts"), {K::DateRange, "PostedTR.rpt", "Billing", "Posted Temporary Receipts", true}},
        {QStringLiteral("mnuQuarterlyList"),
         {K::Quarter, "ListOfMedicalPractitioner.rpt", "Billing", "List of Medical Practitioner", false}},
        {QStringLiteral("mnuReportOutstandingTR"), {K::DateRange, "OutstandingTR.rpt", "Billing", "Outstanding TR Request", true}},
        {QStringLiteral("mnuReportsDeposits"), {K::Date, "ReportListOfDeposit.rpt", "Billing", "List of Deposits", true}},
        {QStringLiteral("mnuWithholdingTaxOnProfFee"),
         {K::Quarter, "WithholdingTaxPerQuarter.rpt", "Billing", "Withholding Tax on Professional Fees", false}},
        {QStringLiteral("mnuYearEndAlphalist"),
         {K::Year, "YearEndAlphalist.rpt", "Billing", "Alphalist of Physician on Professional Fees", false}},
        {QStringLiteral("mnuYearEndAlphalistQuarterly"),
         {K::Year, "YearEndQuarterlyAlphalist.rpt", "Billing", "Alphalist of Physician on Professional Fees", false}},
    };
    return commands;
}

}  // namespace

std::optional<ReportRequest> DateRangeCommand(const QString& item, const DateRange& r, const ReportInputs& in) {
    auto it = RangeCommands().find(item);
    if (it == RangeCommands().end()) return std::nullopt;
    // The doctors' summary takes the collector's name before the cancel test.
    const QString collectorName = item == QLatin1String("mnuDoctorsSummary") && in.EmployeeNameOf
                                      ? in.EmployeeNameOf(r.SelectedCollector)
                                      : QString();
    if (r.StartDate.isEmpty()) return std::nullopt;
    const RangeCommand& c = it->second;
    const V s(r.StartDate), e(r.EndDate), col(r.SelectedCollector), name(in.HospitalName), address(in.HospitalAddress);
    // Five values by default: start, end, collector, hospital name and address. The branches below
    // replace or extend them for the documents that differ.
    ReportRequest q = Request(QLatin1String(c.file), {s, e, col, name, address}, QLatin1String(c.title));
    q.Check = c.check;
    if (item == QLatin1String("mnuCM") || item == QLatin1String("mnuRV")) {
        // Replaces the list instead of adding to it: the collector drops out, leaving four values,
        // and the end date is stretched to the end of its day.
        q.Values = {s, V(r.EndDate + kEndOfDay), name, address};
    } else if (item == QLatin1String("mnuDoctorsSummary")) {
        // Goes in as the sixth value, after the address. It is added even when no name lookup was
        // supplied and the text is empty, so the count stays at six.
        q.Values.push_back(V(collectorName));
        q.Hourglass = false;
    } else if (item == QLatin1String("mnuPettyCashReport")) {
        q.Subreports = {{QStringLiteral("PettyCashSub"), {s, e, col}}};
    } else if (item == QLatin1String("mnuListofTrans")) {
        q.Modal = true;
    }
    return q;
}

// An unknown item gets the single-date picker instead of an error; PeriodCommand then refuses that
// item with nullopt.
frmSelectPeriod::Kind PeriodPickerOf(const QString& item) {
    auto it = PeriodCommands().find(item);
    return it == PeriodCommands().end() ? frmSelectPeriod::Kind::Date : it->second.picker;
}

std::optional<ReportRequest> PeriodCommand(const QString& item, const Period& r, const ReportInputs& in) {
    using K = frmSelectPeriod::Kind;
    auto it = PeriodCommands().find(item);
    if (it == PeriodCommands().end()) return std::nullopt;
    const PeriodCommandDef& c = it->second;
    const bool byDate = c.picker == K::Date;
    // A Date picker answers in SelectedDate, the others in StartDate. A quarter item with an empty
    // StartDate is therefore refused even if SelectedDate holds something.
    if ((byDate ? r.SelectedDate : r.StartDate).isEmpty()) return std::nullopt;
    const V s(r.StartDate), e(r.EndDate), address(in.HospitalAddress);
    Values values;
    // The last branch serves the outstanding and posted TR lists and both year-end lists. It
    // passes StartDate and EndDate, so a new item with the Date picker needs its own branch: for
    // it only SelectedDate has been tested.
    if (item == QLatin1String("mnuMonthlyWT"))
        values = {s, e, address, V(in.FinanceOfficer)};
    else if (item == QLatin1String("mnuPharmacyCash"))
        values = {V(r.SelectedDate)};
    else if (item == QLatin1String("mnuPharmaDiscountDet") || item == QLatin1String("mnuPharmaDiscountSum"))
        values = {s, e, V(in.HospitalName), address};
    else if (item == QLatin1String("mnuQuarterlyList"))
        values = {s, e, address, V(r.SelectedQuarter), V(in.FinanceOfficer)};
    else if (item == QLatin1String("mnuReportsDeposits"))
        values = {V(r.SelectedDate), V(in.EmployeeName), address};
    else if (item == QLatin1String("mnuWithholdingTaxOnProfFee"))
        values = {s, e, address, V(r.SelectedQuarter)};
    else
        values = {s, e, address};
    ReportRequest q = Request(QLatin1String(c.file), values, QLatin1String(c.title));
    q.Database = QLatin1String(c.database);
    q.Hourglass = c.hourglass;
    // The period table has no column for the file check, so the one item that departs from the
    // default is set here.
    if (item == QLatin1String("mnuReportsDeposits")) q.Check = ReportRequest::FileCheck::CriticalBeforeHourglass;
    return q;
}

// Finds an item's family by exact, case-sensitive name. The items of the first four families are
// listed here by hand, and those of DateShift and ReportDate are tested again in their builders: a
// name added here alone would be routed to a builder that returns nullopt. The last two families
// read their tables directly. No name stands in two families, so the order of the tests does not
// affect the result.
Family FamilyOf(const QString& item) {
    static const QStringList dateShift = {"mnuDailyCollectionAll", "mnuDetailed",  "mnuORDetailed", "mnuDailyCashReport",
                                          "mnuPerDept",            "mnuMonthlyCollection", "mnuDeptDiscount"};
    static const QStringList vat = {"mnuDailyCollectionVat", "mnuDailyCollectionNonVat", "mnuQuenbar"};
    static const QStringList reportDate = {"mnuCancelledReceipt", "mnuListOfPayments", "mnuORSequence",
                                           "mnuReportsDailyCollection"};
    if (dateShift.contains(item)) return Family::DateShift;
    if (vat.contains(item)) return Family::VatSeries;
    if (item == QLatin1String("mnuDailyORRange") || item == QLatin1String("mnuDailyCollectionRangeOR")) return Family::OrRange;
    if (reportDate.contains(item)) return Family::ReportDate;
    if (RangeCommands().count(item)) return Family::DateRange;
    if (PeriodCommands().count(item)) return Family::Period;
    return Family::None;
}

}  // namespace reportcommands
