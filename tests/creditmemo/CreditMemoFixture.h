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
            QStringList row;
            for (int c = 0; c < creditmemo::kReturnColumns; ++c) row << QString();
            auto text = [&](const char* name) { return rs.Text(QString::fromLatin1(name)); };
            auto amount = [&](const char* name) { return creditmemo::AmountText(rs.Number(QString::fromLatin1(name))); };
            row[1] = text("ORNumber");
            row[2] = text("RevenueID");
            row[3] = text("ChargeSlip");
            row[4] = text("ItemID");
            row[5] = text("Item Description");
            row[6] = text("QuantityRec");
            row[7] = text("Quantity");
            row[8] = amount("Amount");
            row[9] = amount("Discount");
            row[10] = amount("Net Amount");
            const char* names[] = {"IDNum", "Hospnum", "DRCR", "TransType", "ARCode", "RoomID", "Disc. Revenue",
                                   "Disc. Desc.", "ReportDate", "PxType", "SummaryCode", "RequestDocID", "TaxWithHeld",
                                   "PFTaken", "VTax", "AccountNum", "CashIDNum"};
            for (int c = 11; c <= 27; ++c) row[c] = text(names[c - 11]);
            row[29] = text("LGRP");
            row[30] = text("UserID");
            row[31] = text("Status");
            row[32] = amount("AmountOrig");
            row[33] = amount("DiscountOrig");
            row[34] = amount("Net AmountOrig");
            row[creditmemo::colAmountLeft] = amount("AmountLeft");
            row[creditmemo::colDiscountLeft] = amount("DiscountLeft");
            row[creditmemo::colNetLeft] = amount("Net AmountLeft");
            rows.push_back(row);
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
