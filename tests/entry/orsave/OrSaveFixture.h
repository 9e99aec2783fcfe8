#pragma once

// A fresh demo data folder acting as the demo cashier (series "A" from 1), and the demo
// out-patient assessment AS0000001 (a complete blood count and a urinalysis for ANA SANTOS,
// 000102B) as the lines of a cash receipt.

#include "entry/common/save/ReceiptSave.h"
#include "platform/db/Recordset.h"
#include "platform/db/StatementLog.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "../DemoReceiptSession.h"

#include <sqlite3.h>

#include <QStringList>

#include <gtest/gtest.h>

class OrSaveTest : public support::DemoDatabaseTest {
protected:
    // The demo's open temporary receipts dated now: applying one to a receipt of the test is
    // then no later day's work (a PR of an earlier collection day goes to TR Posting instead).
    static void TemporaryReceiptsOfNow() {
        session::Current().Db.Execute(QStringLiteral("update billing..tbCashORMaster set CutOffDate = getdate() "
                                                     "where RefNum like 'PR%' and isnull(Status, '') = ''"));
    }
    void SetUp() override {
        support::DemoDatabaseTest::SetUp();
        session::Session& s = session::Current();
        SetDemoReceiptSession(s);
        s.NextQuenbarORNumber = 1;
        s.QuenbarORSuffix = QStringLiteral("J");
        SetDemoCashierShift(s);
        assessIDs_ = Column(QStringLiteral(
            "select AssessID from billing..tbCashAssessment where RefNum = 'AS0000001' order by AssessID"))
                         .split(QLatin1Char(','));
        ASSERT_EQ(assessIDs_.size(), 2);
    }

    // The assessment's payment line.
    static entry::PaymentLine AssessmentLine() {
        entry::PaymentLine l;
        l.SlipMark = QStringLiteral("*");
        l.Reference = QStringLiteral("AS0000001");
        l.Code = QStringLiteral("LB");
        l.Description = QStringLiteral("LABORATORY");
        l.Amount = rt::Currency::FromCents(125050);
        l.Net = rt::Currency::FromCents(125050);
        l.IDNum = QStringLiteral("000102B");
        l.SourceID = QStringLiteral("LB");
        l.Checker = QStringLiteral("3001");
        return l;
    }
    entry::ItemLine AssessmentItem(int i) const {
        entry::ItemLine item;
        item.SlipMark = QStringLiteral("*");
        item.DeptCode = QStringLiteral("LB");
        item.ItemCode = i == 0 ? QStringLiteral("CBC") : QStringLiteral("UA");
        item.Description = i == 0 ? QStringLiteral("COMPLETE BLOOD COUNT") : QStringLiteral("URINALYSIS");
        item.Quantity = 1;
        item.GrossAmount = i == 0 ? rt::Currency::FromCents(85050) : rt::Currency::FromCents(40000);
        item.AssessID = assessIDs_.at(i);
        item.RequestDocID = QStringLiteral("D001");
        item.LocationID = QStringLiteral("LAB");
        item.Hospnum = QStringLiteral("000102");
        item.SlipReference = QStringLiteral("AS0000001");
        item.IDNum = QStringLiteral("000102B");
        item.AssessUserID = QStringLiteral("3001");
        return item;
    }

    // The whole receipt as the window hands it to the save: paid in cash, 1,300.00 tendered.
    entry::ReceiptSaveInput AssessmentReceipt() const {
        session::Session& s = session::Current();
        entry::ReceiptSaveInput in;
        in.site = s.site;
        in.receiptNumber = QStringLiteral("OR000001A");
        in.paymentCodeText = QStringLiteral("CASH TRANS");
        in.idNum = QStringLiteral("000102B");
        in.payor = QStringLiteral("SANTOS, ANA L.");
        in.totalAmount = rt::ReadBox(QStringLiteral("1,250.50"));
        in.cashAmount = rt::ReadBox(QStringLiteral("1,250.50"));
        in.cashTendered = rt::ReadBox(QStringLiteral("1,300.00"));
        in.checkDate = QDate(2026, 12, 12);
        in.cardDate = QDate(2026, 12, 12);
        in.lines = {AssessmentLine()};
        in.items = {AssessmentItem(0), AssessmentItem(1)};
        in.patientHospnum = QStringLiteral("000102");
        SetShiftAndSeries(in, s);
        in.stockCardTime = QDateTime(QDate(2026, 12, 12), QTime(8, 0));
        return in;
    }

    // The OR series at 1 (suffixes "A" and "V", range 1 to 5000), the shift's values and the
    // cashier of the demo session.
    static void SetShiftAndSeries(entry::ReceiptSaveInput& in, const session::Session& s) {
        in.counters.NextORNumber = 1;
        in.counters.ORSuffix = QStringLiteral("A");
        in.counters.NextVatORNumber = 1;
        in.counters.VatORSuffix = QStringLiteral("V");
        in.terminal.ORFrom = 1;
        in.terminal.ORTo = 5000;
        in.terminal.PrincipalOR = s.PrincipalOR;
        in.terminal.BatchNo = s.BatchNo;
        in.terminal.ShiftNum = s.ShiftNum;
        in.terminal.CashierName = s.CashierName;
        in.user = QStringLiteral("1001");
        in.collectionDate = s.CollectionDate;
    }

    // A receipt of another kind (temporary, manual) as its window hands it over: `number`, the
    // payment code, the total paid in cash; the OR series and the PR counter at 1, the shift's
    // values. The kind's own counter is the caller's.
    static entry::ReceiptSaveInput KindReceipt(const QString& number, const QString& code, const QString& total) {
        session::Session& s = session::Current();
        entry::ReceiptSaveInput in;
        in.site = s.site;
        in.receiptNumber = number;
        in.paymentCodeText = code;
        in.payor = QStringLiteral("DELA CRUZ, JUAN S.");
        in.totalAmount = rt::ReadBox(total);
        in.cashAmount = rt::ReadBox(total);
        in.checkDate = QDate(2026, 12, 12);
        in.cardDate = QDate(2026, 12, 12);
        SetShiftAndSeries(in, s);
        in.terminal.NextPRNumber = 1;
        return in;
    }
    // A line of an amount, its net the same.
    static entry::PaymentLine AmountLine(const QString& reference, const char* code, const char* description,
                                         qint64 cents) {
        entry::PaymentLine l;
        l.Reference = reference;
        l.Code = QString::fromLatin1(code);
        l.Description = QString::fromLatin1(description);
        l.Amount = l.Net = rt::Currency::FromCents(cents);
        return l;
    }
    // A typed cash line "S1" of 500.00 from the "DI" department with a 10 % family discount:
    // 450.00 net.
    static entry::PaymentLine DietaryConsultationLine() {
        entry::PaymentLine l = AmountLine(QStringLiteral("S1"), "DI", "DIETARY CONSULTATION", 50000);
        l.RefNo = QStringLiteral("4050");
        l.ItemID = QStringLiteral("DC1 ");
        l.DrCr = QStringLiteral("D");
        l.SourceID = QStringLiteral("DI");
        l.DiscCode = QStringLiteral("FD");
        l.MSS = QStringLiteral("FD-FAMILY DISCOUNT");
        l.Percent = QStringLiteral("10");
        l.DiscAmount = rt::Currency::FromCents(5000);
        l.Net = rt::Currency::FromCents(45000);
        l.WTaxFlag = QStringLiteral("N");
        l.ReservedFlag = QStringLiteral("N");
        return l;
    }

    // The first column of every row, joined with ",".
    static QString Column(const QString& sql) {
        db::Recordset rs = session::Current().Db.Execute(sql);
        QStringList values;
        for (; !rs.Eof(); rs.MoveNext()) values << rs.Fields(0).Text();
        rs.Close();
        return values.join(QLatin1Char(','));
    }

    // Rows of a billing table that name the receipt.
    static int Rows(const QString& table, const QString& refNum = QStringLiteral("OR000001A")) {
        return Scalar(QStringLiteral("select count(*) from billing..%1 where RefNum = '%2'").arg(table, refNum)).toInt();
    }

    // Runs SQLite's own statements on a database file of the folder (triggers that make a
    // step of the save fail).
    void RawSql(const QString& database, const QString& sql) const {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((folder_ + u'/' + database + QStringLiteral(".db")).toUtf8().constData(), &raw), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(raw, sql.toUtf8().constData(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(raw);
    }

    // The statements the log recorded, one a line.
    static QString Joined(const db::StatementLog& log) { return log.Texts().join(QLatin1Char('\n')); }

    // The assessment rows of a slip, in the order of their IDs.
    static QStringList AssessIDs(const char* slip) {
        return Column(QStringLiteral("select AssessID from billing..tbCashAssessment where RefNum = '%1' order by AssessID")
                          .arg(QString::fromLatin1(slip)))
            .split(QLatin1Char(','));
    }

    // An item of a loaded slip, requested by D001 for hospital number 000102 at the laboratory.
    static entry::ItemLine SlipItem(const char* slip, const char* dept, const char* code, const char* description,
                                    double quantity, qint64 cents, qint64 discountCents, const char* group,
                                    const char* stock, const QString& assessID) {
        entry::ItemLine it;
        it.SlipMark = QStringLiteral("*");
        it.SlipReference = QString::fromLatin1(slip);
        it.DeptCode = QString::fromLatin1(dept);
        it.DepartmentID = QString::fromLatin1(dept);
        it.ItemCode = QString::fromLatin1(code);
        it.Description = QString::fromLatin1(description);
        it.Quantity = quantity;
        it.GrossAmount = rt::Currency::FromCents(cents);
        it.ItemDiscount = rt::Currency::FromCents(discountCents);
        it.LGRP = QString::fromLatin1(group);
        it.StockFlag = QString::fromLatin1(stock);
        it.AssessID = assessID;
        it.LocationID = QStringLiteral("LAB");
        it.AssessUserID = QStringLiteral("3001");
        it.RequestDocID = QStringLiteral("D001");
        it.Hospnum = QStringLiteral("000102");
        return it;
    }

    QStringList assessIDs_;
};
