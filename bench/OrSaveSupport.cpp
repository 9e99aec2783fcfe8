/*
 * Builds the database rows and the in-memory input that an OR save is run with. The usual path is
 * to add an assessment, find a free number from a counter, and build the receipt from both; the
 * temporary and manual variants then renumber that receipt. Assessment ids tie the rows to the
 * receipt, since each receipt item carries one of them. The caller holds the counter: the number
 * search moves it, and the moved value is the one to hand to the builders.
 */
#include "OrSaveSupport.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/embedded/DemoDatabase.h"

namespace orsave {

QString DemoFolder(const QString& folder) { return db::embedded::EnsureDemoDatabaseIn(folder); }

// The reference number should be new: ids are read back by it, so rows already on file under it
// would join the list and ReceiptFor would bill them too. With items = 3 the new rows are LAB0,
// LAB1 and LAB2.
Assessment AddAssessment(db::Connection& c, const QString& refNum, int items) {
    Assessment a;
    a.refNum = refNum;
    for (int i = 0; i < items; ++i) {
        c.Execute(QStringLiteral(
                      "insert into billing..tbCashAssessment (RefNum, TransDate, IDNum, HospNum, PatientName, "
                      "DepartmentID, RevenueID, ItemID, Description, Quantity, Amount, Discount, DRCR, LGRP, "
                      "RequestDocID, LocationID, UserID, RecordStatus) values (%1, getdate(), '000102B', '000102', "
                      "'SANTOS, ANA L.', 'LB', 'LB', %2, %3, 1, 100, 0, 'D', 'ANC', 'D001', 'LAB', '3001', '')")
                      .arg(db::Quote(refNum), db::Quote(QStringLiteral("LAB%1").arg(i)),
                           db::Quote(QStringLiteral("LABORATORY TEST %1").arg(i))));
    }
    // The insert names no AssessID, so the ids are fetched afterwards. ReceiptFor pairs them with
    // item codes by position, which is why the order matters.
    db::Recordset rs = c.Execute(QStringLiteral("select AssessID from billing..tbCashAssessment where RefNum = %1 "
                                                "order by AssessID")
                                     .arg(db::Quote(refNum)));
    for (; !rs.Eof(); rs.MoveNext()) a.assessIDs << rs.Fields(0).Text();
    rs.Close();
    return a;
}

// Pads without cutting: 42 gives OR000042S, while 1234567 keeps its seven digits. A fraction in
// the counter is dropped.
QString ReceiptNumber(double counter) {
    return QStringLiteral("OR%1S").arg(static_cast<qint64>(counter), 6, 10, QLatin1Char('0'));
}

QString TemporaryNumber(double counter) {
    return QStringLiteral("PR%1S").arg(static_cast<qint64>(counter), 7, 10, QLatin1Char('0'));
}

QString ManualNumber(double counter) {
    return QStringLiteral("OR%1M").arg(static_cast<qint64>(counter), 5, 10, QLatin1Char('0'));
}

entry::ReceiptSaveInput ReceiptFor(const Assessment& a, double counter) {
    entry::ReceiptSaveInput in;
    in.site.SiteCode = QStringLiteral("DEMO");
    in.receiptNumber = ReceiptNumber(counter);
    in.paymentCodeText = QStringLiteral("CASH TRANS");
    in.idNum = QStringLiteral("000102B");
    in.payor = QStringLiteral("SANTOS, ANA L.");
    // Three ids give 30000 cents, a total of 300.00; 350.00 is then tendered, 50.00 over.
    const rt::Currency total = rt::Currency::FromCents(10000LL * a.assessIDs.size());
    in.totalAmount = in.cashAmount = rt::ReadBox(total.Text());
    in.cashTendered = rt::ReadBox((total + rt::Currency::FromCents(5000)).Text());
    in.checkDate = in.cardDate = QDate(2026, 12, 12);
    entry::PaymentLine line;
    line.SlipMark = QStringLiteral("*");
    line.Reference = a.refNum;
    line.Code = QStringLiteral("LB");
    line.Description = QStringLiteral("LABORATORY");
    line.Amount = line.Net = total;
    line.IDNum = QStringLiteral("000102B");
    line.SourceID = QStringLiteral("LB");
    in.lines.push_back(line);
    for (int i = 0; i < a.assessIDs.size(); ++i) {
        entry::ItemLine item;
        item.SlipMark = QStringLiteral("*");
        item.DeptCode = QStringLiteral("LB");
        item.ItemCode = QStringLiteral("LAB%1").arg(i);
        item.Description = QStringLiteral("LABORATORY TEST %1").arg(i);
        item.Quantity = 1;
        item.GrossAmount = rt::Currency::FromCents(10000);
        item.AssessID = a.assessIDs.at(i);
        item.RequestDocID = QStringLiteral("D001");
        item.LocationID = QStringLiteral("LAB");
        item.Hospnum = QStringLiteral("000102");
        item.SlipReference = a.refNum;
        item.IDNum = QStringLiteral("000102B");
        item.AssessUserID = QStringLiteral("3001");
        in.items.push_back(item);
    }
    in.patientHospnum = QStringLiteral("000102");
    // The same counter that receiptNumber was made from, so the two agree.
    in.counters.NextORNumber = counter;
    in.counters.ORSuffix = QStringLiteral("S");
    in.terminal.ORFrom = 1;
    in.terminal.ORTo = 999999;
    in.terminal.PrincipalOR = QStringLiteral("PO0000001");
    in.terminal.BatchNo = QStringLiteral("1");
    in.terminal.ShiftNum = QStringLiteral("1");
    in.terminal.CashierName = QStringLiteral("Maria S. Dela Cruz");
    in.user = QStringLiteral("1001");
    in.collectionDate = QDate(2026, 12, 12);
    in.stockCardTime = QDateTime(QDate(2026, 12, 12), QTime(8, 0));
    return in;
}

QString NextFreeNumber(db::Connection& c, double& counter) { return NextFreeNumberOf(c, counter, &ReceiptNumber); }

entry::ReceiptSaveInput CompanyPaymentFor(double counter, int lines) {
    // An empty assessment still supplies the site, counters, terminal and cashier; its single zero
    // line, patient and amounts are replaced below.
    Assessment none;
    entry::ReceiptSaveInput in = ReceiptFor(none, counter);
    in.paymentCodeText = QStringLiteral("COMPANY PAYMENT");
    in.idNum = QStringLiteral("C001");
    in.payor = QStringLiteral("ACME CORPORATION");
    in.patientHospnum.clear();
    in.lines.clear();
    in.items.clear();
    rt::Currency total;
    for (int i = 0; i < lines; ++i) {
        entry::PaymentLine l;
        l.Reference = i % 2 ? QStringLiteral("000102B") : QStringLiteral("24001");
        l.Code = QStringLiteral("HB");
        l.Description = QStringLiteral("HOSPITAL BILL");
        // Each line's amount differs: three lines are 1,000.00, 1,010.01 and 1,020.02, together
        // 3,030.03.
        l.Amount = l.Net = rt::Currency::FromCents(100000 + 1001LL * i);
        in.lines.push_back(l);
        total += l.Net;
    }
    // Tendered equals the total here, replacing the extra 50.00 from ReceiptFor.
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(total.Text());
    return in;
}

// Changes its own copy, not the caller's receipt. counters.NextORNumber keeps the value it came
// with; the PR counter alone follows the new number.
entry::ReceiptSaveInput AsTemporaryReceipt(entry::ReceiptSaveInput in, double counter) {
    in.receiptNumber = TemporaryNumber(counter);
    in.terminal.NextPRNumber = counter;
    return in;
}

entry::ReceiptSaveInput AsManualReceipt(entry::ReceiptSaveInput in, double counter) {
    in.receiptNumber = ManualNumber(counter);
    in.terminal.NextManualORNumber = counter;
    in.terminal.ManualORSuffix = QStringLiteral("M");
    return in;
}

// Asks the database about one number at a time until one is missing. If counter is 5 and OR000005S
// and OR000006S are on file, it returns OR000007S and leaves counter at 7. Nothing is reserved, so
// a second call before the receipt is saved returns the same number.
QString NextFreeNumberOf(db::Connection& c, double& counter, QString (*numberOf)(double)) {
    for (;;) {
        const QString number = numberOf(counter);
        db::Recordset rs = c.Execute(QStringLiteral("select RefNum from billing..tbCashORMaster where RefNum = %1")
                                         .arg(db::Quote(number)));
        const bool used = !rs.Eof();
        rs.Close();
        if (!used) return number;
        counter += 1;
    }
}

}  // namespace orsave
