#pragma once

// The corrections' demo day (today's receipts of the demo cashier 1001, reports rendered to
// PDF and read back) with the credit-memo demo rows: OR900461A's five pharmacy items, the
// pharmacy advise PH0000462, the counters RV1523 and CM871.

#include "../corrections/CorrectionsFixture.h"

#include "creditmemo/CreditMemoProcessing.h"
#include "creditmemo/ReturnGrid.h"

class CreditMemoTest : public CorrectionsTest {
protected:
    // The lines "Billing..spCash_ORDetailCredit '<number>', ''" offers, as return-grid rows
    // the way the picker (by position) and the advise loader (by name) write them.
    static std::vector<QStringList> OfferedRows(const QString& number) {
        db::Recordset rs = session::Current().Db.Execute(QStringLiteral("Billing..spCash_ORDetailCredit '") + number +
                                                         QStringLiteral("', ''"));
        std::vector<QStringList> rows;
        for (; !rs.Eof(); rs.MoveNext()) {
            rows.push_back(creditmemo::ReturnLineOf(rs));
        }
        rs.Close();
        return rows;
    }
    static QStringList RowOf(const std::vector<QStringList>& rows, const QString& item) {
        for (const QStringList& r : rows)
            if (r.value(4) == item) return r;
        return {};
    }
    // A row whose quantity to return was confirmed as `quantity`, with the amount of that many
    // worked out by the caller (the line's amount over its quantity received, times the
    // quantity). The demo receipts' lines carry no discount: the discount stays 0.00 and the
    // net is the amount.
    static QStringList Returning(QStringList row, int quantity, const char* amount) {
        EXPECT_EQ(row.value(9).toStdString(), "0.00") << row.value(4).toStdString();
        row[7] = QString::number(quantity);
        row[8] = QString::fromLatin1(amount);
        row[9] = QStringLiteral("0.00");
        row[10] = QString::fromLatin1(amount);
        return row;
    }

    static creditmemo::CreditMemoInput Input(const QString& number, std::vector<QStringList> rows, bool voucher) {
        creditmemo::CreditMemoInput in;
        in.number = number;
        in.orMode = number.startsWith(QLatin1String("OR"));
        in.refundVoucher = voucher;
        in.collectorID = QStringLiteral("1001");
        in.collectorName = QStringLiteral("DELA CRUZ, MARIA");
        in.shiftText = QStringLiteral("6:00 AM - 2:00 PM");
        in.shiftNumber = QStringLiteral("1");
        in.rows = std::move(rows);
        return in;
    }
    static creditmemo::CreditMemoProcessing::Posting PostingOf(const creditmemo::CreditMemoInput& in) {
        creditmemo::CreditMemoProcessing::Posting p;
        p.input = in;
        p.rows = creditmemo::CreditMemoProcessing::RowsToPost(in, true, 1);
        p.employeeCode = QStringLiteral("1001");
        p.collectionDate = DemoDay();
        p.currentShift = QStringLiteral("1");
        p.serverDate = QDateTime(DemoDay(), QTime(10, 0));
        p.revenueLocation = [](const QString& revenue) {
            return revenue == QLatin1String("PH") ? QStringLiteral("PHA") : QString();
        };
        return p;
    }

    static QString Today() { return DemoDayText(); }
    // A period report of today (credit memos or refund vouchers).
    QString PeriodReport(const QString& file) {
        using V = db::Variant;
        return Render(file, {V(Today()), V(Today() + QStringLiteral(" 11:59:59 PM")), V(session::Current().HospitalName),
                             V(session::Current().HospitalAddress)});
    }
};
