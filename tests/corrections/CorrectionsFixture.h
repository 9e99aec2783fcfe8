#pragma once

// A fresh demo data folder acting as the demo cashier on the demo's day as the collection date
// (the demo's correction receipts are of that day), the demo cashier's open log-in row, and the
// OR save's assessment receipt OR000001A (AS0000001, 1,250.50 in cash) saved for that day. Reports are
// rendered to PDF from the demo site's documents and read back as text.

#include "entry/orsave/OrSaveFixture.h"

#include "corrections/CorrectionRules.h"
#include "corrections/ItemRefund.h"
#include "corrections/ReceiptCancellation.h"
#include "corrections/TRPosting.h"
#include "platform/db/Connection.h"
#include "platform/runtime/Runtime.h"
#include "platform/report/ExportOptions.h"
#include "platform/report/ReportDocument.h"
#include "reports/viewers/ReportHelpers.h"
#include "reports/windows/CardReport.h"
#include "reports/windows/CollectionSummary.h"
#include "support/CashierDesk.h"
#include "support/DemoReportText.h"
#include "support/PdfText.h"
#include "support/QStringPrinter.h"

#include <QLocale>
#include <QRegularExpression>

class CorrectionsTest : public OrSaveTest {
protected:
    void SetUp() override {
        OrSaveTest::SetUp();
        day_ = demo_.Day();
        session::Session& s = session::Current();
        s.CollectionDate = day_;
        s.HospitalName = QStringLiteral("Drovanel General Hospital");
        s.HospitalAddress = QStringLiteral("145 Mabini Street, Lipa City");
        support::LogInDemoCashier(s);
    }

    // The collection date: the demo's day, fixed for the test.
    static QDate DemoDay() { return day_; }
    static QString DemoDayText() { return day_.toString(QStringLiteral("MM/dd/yyyy")); }

    // Saves OR000001A for the demo's day; the receipt's number can be changed.
    void SaveAssessmentOR(const QString& number = QStringLiteral("OR000001A")) {
        db::Connection save = demo_.Open();
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.receiptNumber = number;
        in.collectionDate = DemoDay();
        const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
        ASSERT_EQ(r.status, entry::ReceiptSaveResult::Saved) << r.error.Description.toStdString();
    }

    // The grid row the window lists for a paid item (the look-up's one-item call).
    static corrections::RefundItemLine LineOf(const QString& number, const QString& assessID) {
        db::Recordset rs = session::Current().Db.Execute(
            QStringLiteral("billing..spCash_SearchReceiptDetails '1','%1','%2'").arg(number, assessID));
        corrections::RefundItemLine l;
        if (rs.Eof()) return l;
        auto text = [&rs](const char* c) { return rs.Text(QString::fromLatin1(c)); };
        // Two decimals with the thousands grouped, as the grid shows them.
        auto amount = [&rs](const char* c) {
            return QLocale(QLocale::English, QLocale::UnitedStates).toString(rs.Number(QString::fromLatin1(c)), 'f', 2);
        };
        l = {text("ChargeSlip"), text("ExamName"), amount("Amount"), amount("DiscountAmount"), amount("NetAmount"),
             text("AssessID"), text("RevenueID"), text("ItemID"), text("DiscountType"), text("IDNum"), amount("Quantity"),
             text("SourceID"), text("RequestDocID"), text("ReferenceCode"), text("LocationID")};
        rs.Close();
        return l;
    }

    // The posting of a whole receipt as the window hands it over.
    static corrections::ReceiptCancellation::Posting PostingOf(const QString& number,
                                                                corrections::ReceiptCancellation::Action action =
                                                                    corrections::ReceiptCancellation::Cancel) {
        corrections::ReceiptCancellation::Posting p;
        p.action = action;
        p.number = number;
        p.reason = QStringLiteral(" Wrong payor ");
        p.employeeCode = QStringLiteral("1001");
        p.supervisorID = QStringLiteral("2001");
        p.collectorID = QStringLiteral("1001");
        p.serverDate = QDateTime(DemoDay(), QTime(8, 0));
        return p;
    }

    // Posts a temporary receipt to `orNumber` as the TR Posting window hands it over.
    void Post(const QString& pr, const QString& orNumber, const QString& patientType) {
        corrections::TRPosting::Posting p;
        p.prNumber = pr;
        p.orNumber = orNumber;
        p.patientType = patientType;
        p.employeeCode = QStringLiteral("1001");
        p.serverDate = QDateTime(DemoDay(), QTime(9, 0));
        p.terminal.EmployeeCode = QStringLiteral("1001");
        p.terminal.ORSuffix = QStringLiteral("A");
        p.terminal.ORFrom = 1;
        p.terminal.ORTo = 5000;
        const corrections::CorrectionOutcome out = corrections::TRPosting::Post(p, demo_.Open());
        ASSERT_TRUE(out.committed) << out.error.Description.toStdString();
    }
    // Renders a report document of the demo site to PDF and returns its text.
    QString Render(const QString& file, const std::vector<db::Variant>& values,
                   const std::vector<std::pair<QString, std::vector<db::Variant>>>& subreports = {}) {
        return support::DemoReportText(dir_, file, values, subreports);
    }

    // The cashier's report of the demo's day.
    QString CashierReport() {
        using V = db::Variant;
        return Render(QStringLiteral("CashierReport.rpt"),
                      {V(DemoDayText()), V(0.0), V(QStringLiteral("1001")),
                       V(session::Current().HospitalName), V(session::Current().HospitalAddress), V(0.0), V(0.0), V(0.0),
                       V(0.0)});
    }
    // The list of cancelled receipts of the demo's day.
    QString CancellationReport() {
        using V = db::Variant;
        const V today(DemoDayText());
        return Render(QStringLiteral("RefnumCancellationReport.rpt"),
                      {V(session::Current().HospitalName), V(session::Current().HospitalAddress), today, today, V(QString())});
    }

    // The demo day's figures as the cash register summary reads them for all cashiers.
    struct DayFigures {
        double amount = 0, cash = 0, check = 0, card = 0;
        int receipts = 0;
    };
    static DayFigures RegisterSummary() {
        db::Recordset rs = session::Current().Db.Execute(
            QStringLiteral("BILLING..spCash_ReportDailyRegisterSummary '%1','%1','',''").arg(DemoDayText()));
        DayFigures f;
        if (!rs.Eof()) {
            f.amount = rs.Number(QStringLiteral("Printed")) + rs.Number(QStringLiteral("Manual"));
            f.cash = rs.Number(QStringLiteral("CashAmount"));
            f.check = rs.Number(QStringLiteral("CheckAmount"));
            f.card = rs.Number(QStringLiteral("CardAmount"));
            f.receipts = int(rs.Number(QStringLiteral("Receipts")));
        }
        rs.Close();
        return f;
    }
    // The Daily Collection report of the demo's day for all encoders, as its window asks for it.
    QString DailyCashCollection() {
        session::Session& s = session::Current();
        const reportwin::CollectionSummaryInput in{DemoDayText(), QString(), {}, {}, {}, s.HospitalName, s.HospitalAddress,
                                                   QStringLiteral("DEMO USER")};
        const reportwin::DocumentRequest r = reportwin::CollectionSummaryRequest(session::Site{QStringLiteral("DEMO")}, in);
        return Render(r.File, r.Values, r.Subreports);
    }
    // The credit-card report of the demo day's collection, prepared and rendered.
    QString CardReport() {
        const QDate today = DemoDay();
        session::Current().Db.Execute(
            reportwin::CardReportCommand(reportwin::CardReportKind::Daily, today, today, 1, QString(), QString()));
        const auto sub = reportwin::CardSubreportValues(today, today, 1, QString());
        return Render(QStringLiteral("ReportCreditCardTrans.rpt"),
                      reportwin::CardReportValues(today, today, 1, session::Current().HospitalName,
                                                  session::Current().HospitalAddress, QString()),
                      {{QStringLiteral("sum_creditcard"), sub}, {QStringLiteral("sum_percollector"), sub}});
    }

    // The amounts ("1,234.50") of a line, in order.
    static std::vector<double> Amounts(const QString& line) {
        std::vector<double> out;
        static const QRegularExpression number(QStringLiteral("(?<![\\w.])-?[0-9][0-9,]*\\.[0-9]{2}(?![\\w])"));
        for (auto it = number.globalMatch(line); it.hasNext();) out.push_back(it.next().captured(0).remove(u',').toDouble());
        return out;
    }
    // The first line of a text holding every one of the parts.
    static QString LineWith(const QString& text, const QStringList& parts) {
        for (const QString& line : text.split(u'\n')) {
            bool all = true;
            for (const QString& p : parts) all = all && line.contains(p, Qt::CaseInsensitive);
            if (all) return line;
        }
        return QString();
    }
    // The sum of a column of the day's receipts that are not cancelled, from the rows.
    static double TodaysSum(const char* column) {
        return Scalar(QStringLiteral("select sum(%1) from billing..tbCashORMaster where CutOffDate >= '%2' and "
                                     "CutOffDate < dateadd(day, 1, '%2') and isnull(Status, '') <> 'C'")
                          .arg(QLatin1String(column), DemoDayText()))
            .toDouble();
    }

private:
    static inline QDate day_;
};
