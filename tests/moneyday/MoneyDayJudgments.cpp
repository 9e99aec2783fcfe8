// The judgments made after every step: the folder read back (the bill, the points, each day's
// documents and lists, the fees' vouchers, batches, bank copies and upload, each receipt's rows)
// against what the model says it holds (MoneyDayRun.h).

#include "MoneyDayRun.h"

namespace moneyday {

// The folder against the model; the first thing that differs, or "".
QString Run::Check() {
    QStringList wrong;
    const Cents owed = ToCents(Desk::Scalar(QStringLiteral("billing..spCash_ComputeHospitalBill '24001',''")).toDouble());
    if (owed != model_.BillOwed())
        wrong << QStringLiteral("24001's bill reads %1, owed %2").arg(Amount(owed), Amount(model_.BillOwed()));

    for (int s = 0; s < int(Slips().size()); ++s) {
        db::Recordset rs = session::Current().Db.Execute(
            QStringLiteral("select ItemID, isnull(RecordStatus, '') as S, isnull(ORNumber, '') as O from "
                           "billing..tbCashAssessment where RefNum = '%1' order by AssessID")
                .arg(QLatin1String(Slips()[s].number)));
        for (int item = 0; !rs.Eof(); rs.MoveNext(), ++item) {
            const QString paidBy = model_.ItemPaidBy(s, item);
            // The receipt that pays it, or the temporary receipt that receipt carries.
            QStringList accepted = {paidBy};
            if (const Receipt* r = model_.Find(paidBy); r && !r->carries.isEmpty()) accepted << r->carries;
            const QString status = rs.Text(QStringLiteral("S")).trimmed();
            const QString number = rs.Text(QStringLiteral("O")).trimmed();
            // A refunded item reads revoked until it is paid again.
            const bool ok = paidBy.isEmpty() ? status == QLatin1String(model_.revoked.count({s, item}) ? "C" : "")
                                             : (status == QLatin1String("P") && accepted.contains(number));
            if (!ok)
                wrong << QStringLiteral("%1 %2 reads '%3' of '%4', paid by '%5'")
                             .arg(QLatin1String(Slips()[s].number), rs.Text(QStringLiteral("ItemID")), status, number,
                                  paidBy.isEmpty() ? QStringLiteral("none") : accepted.join(QStringLiteral(" or ")));
        }
        rs.Close();
    }

    const Cents card =
        ToCents(Desk::Scalar(QStringLiteral("select sum(Amount) from billing..tbCashDebitDeposit where CardNum = 'DC-000110'"))
                    .toDouble());
    if (card != model_.CardBalance())
        wrong << QStringLiteral("DC-000110 holds %1, its movements %2").arg(Amount(card), Amount(model_.CardBalance()));
    if (card < 0) wrong << QStringLiteral("DC-000110 is below zero: %1").arg(Amount(card));

    for (int d = 0; d <= model_.day; ++d) {
        DaySummary s;
        Desk::Summary(d, desk_.Day(d), &s);
        const DaySummary expected = d < model_.day ? model_.closed.at(d) : model_.Expected(d);
        if (!(s == expected))
            wrong << QStringLiteral("day %1 (%2) reads %3; %4 %5")
                         .arg(d)
                         .arg(desk_.Day(d).toString(QStringLiteral("MM/dd/yyyy")), s.Text(),
                              d < model_.day ? QStringLiteral("it read when it was left") : QStringLiteral("its live receipts"),
                              expected.Text());
        DayReports want = d < model_.day ? model_.reportsClosed.at(d) : model_.ExpectedReports(d);
        // Every grouped document is judged at the run's last step, the per-revenue summary at each.
        std::erase_if(want.figures, [](const auto& f) { return GroupedLeftOut(f.first); });
        const QStringList reports = DayReports::Differences(desk_.Reports(d), want);
        if (!reports.isEmpty())
            wrong << QStringLiteral("day %1's reports: %2%3")
                         .arg(d)
                         .arg(reports.join(QStringLiteral(", ")),
                              d < model_.day ? QStringLiteral(" (as it was left)") : QString());
    }
    // A day not reached yet shows nothing.
    for (int d = model_.day + 1; d <= kLastDay; ++d) {
        DaySummary s;
        Desk::Summary(d, desk_.Day(d), &s);
        if (!(s == DaySummary{})) wrong << QStringLiteral("day %1, not reached yet, reads %2").arg(d).arg(s.Text());
        const QStringList reports = DayReports::Differences(desk_.Reports(d), DayReports{});
        if (!reports.isEmpty())
            wrong << QStringLiteral("day %1, not reached yet, reports: %2").arg(d).arg(reports.join(QStringLiteral(", ")));
    }
    if (model_.Owed24005() > 0 || ToCents(Desk::Scalar(QStringLiteral("billing..spCash_ComputeHospitalBill '24005',''")).toDouble()) !=
                                      model_.Owed24005())
        wrong << QStringLiteral("24005's bill reads %1, its deposits less the refunds %2")
                     .arg(Desk::Scalar(QStringLiteral("billing..spCash_ComputeHospitalBill '24005',''")), Amount(model_.Owed24005()));
    for (const QString& card : {QStringLiteral("000101"), QStringLiteral("000102"), QStringLiteral("000103")}) {
        const Cents points = ToCents(
            Desk::Scalar(QStringLiteral("select sum(Points) from billing..CardTransaction where CardNumber = '%1'").arg(card))
                .toDouble());
        if (points != model_.Points(card) || points < 0)
            wrong << QStringLiteral("card %1 holds %2 points, earned less redeemed %3").arg(card, Amount(points), Amount(model_.Points(card)));
    }

    // The doctors' programme: each doctor's points are the rows of the doctors' loyalty ledger.
    for (const QString& doctor : {QStringLiteral("D001"), QStringLiteral("D003")}) {
        const Cents points = ToCents(Desk::Scalar(QStringLiteral("select isnull(sum(HospitalPoints), 0) from "
                                                                 "billing..DoctorsLoyaltyTrans where DoctorID = '%1'")
                                                      .arg(doctor))
                                         .toDouble());
        if (points != model_.DoctorPoints(doctor) || points < 0)
            wrong << QStringLiteral("doctor %1 holds %2 points, less redeemed %3").arg(doctor, Amount(points), Amount(model_.DoctorPoints(doctor)));
    }
    // Each receipt's master row (its collection day, state, amount and each tender) and its
    // card payment's row (the card master), as the model holds them.
    {
        QStringList rows;
        db::Recordset rs = session::Current().Db.Execute(QStringLiteral(
            "select RefNum, isnull(Status, '') as S, convert(varchar(10), CutOffDate, 101) as D, isnull(Amount, 0) as A, "
            "isnull(CashAmount, 0) as Ca, isnull(CheckAmount, 0) as Ch, isnull(CardAmount, 0) as Cd, "
            "isnull(ChangeAmount, 0) as Chg, (select isnull(sum(d.ChangeAmount), 0) from billing..tbCashReceiptDeduction d "
            "where d.RefNum = m.RefNum) as DChg from billing..tbCashORMaster m "
            "where RefNum like 'OR0%A' or RefNum like 'PR0%A' or RefNum like 'OR0%M'"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const Receipt* r = model_.Find(rs.Text(QStringLiteral("RefNum")).trimmed().toUpper());
            if (!r) continue;  // beyond the model: said below
            // The change: the master row's, then the deductions' part of it.
            const QString got = QStringLiteral("%1 '%2' of %3: %4 = %5/%6/%7, change %8 (deductions %9)")
                                    .arg(r->number, rs.Text(QStringLiteral("S")).trimmed().toUpper(), rs.Text(QStringLiteral("D")).trimmed(),
                                         Amount(ToCents(rs.Number(QStringLiteral("A")))), Amount(ToCents(rs.Number(QStringLiteral("Ca")))),
                                         Amount(ToCents(rs.Number(QStringLiteral("Ch")))), Amount(ToCents(rs.Number(QStringLiteral("Cd")))),
                                         Amount(ToCents(rs.Number(QStringLiteral("Chg")))))
                                    .arg(Amount(ToCents(rs.Number(QStringLiteral("DChg")))));
            const QString want = QStringLiteral("%1 '%2' of %3: %4 = %5/%6/%7, change %8 (deductions %9)")
                                     .arg(r->number, StatusOf(*r), Date(desk_.Day(r->day)), Amount(r->amount), Amount(r->cash),
                                          Amount(r->check), Amount(r->card), Amount(r->change + r->changeBack))
                                     .arg(Amount(r->changeBack));
            if (got != want) rows << QStringLiteral("%1, expected %2").arg(got, want);
        }
        rs.Close();
        std::map<QString, QString> cards;
        db::Recordset cm = session::Current().Db.Execute(QStringLiteral(
            "select RefNum, isnull(Amount, 0) as A, isnull(Status, '') as S from billing..tbCashCardMaster "
            "where RefNum like 'OR0%A' or RefNum like 'PR0%A' or RefNum like 'OR0%M'"));
        for (; !cm.Eof(); cm.MoveNext())
            cards[cm.Text(QStringLiteral("RefNum")).trimmed().toUpper()] +=
                QStringLiteral("%1 '%2'").arg(Amount(ToCents(cm.Number(QStringLiteral("A")))), cm.Text(QStringLiteral("S")).trimmed().toUpper());
        cm.Close();
        for (const Receipt& r : model_.receipts) {
            const QString want = r.tender == Tender::Card ? QStringLiteral("%1 '%2'").arg(Amount(r.card), StatusOf(r)) : QString();
            const QString got = cards.count(r.number) ? cards.at(r.number) : QString();
            if (got != want)
                rows << QStringLiteral("%1's card row %2, expected %3")
                            .arg(r.number, got.isEmpty() ? QStringLiteral("none") : got, want.isEmpty() ? QStringLiteral("none") : want);
        }
        if (!rows.isEmpty()) wrong << QStringLiteral("the receipts' rows: ") + rows.join(QStringLiteral("; "));
    }
    // The upload's every column, each row a fee the model uploaded, at the hand-worked figures.
    {
        QStringList rows;
        db::Recordset rs = session::Current().Db.Execute(QStringLiteral(
            "select u.RefNum, convert(varchar(10), u.TransDate, 101) as D, u.DoctorID, u.DoctorName, u.DoctorCode, u.IDNum, "
            "u.PaymentFrom, u.Amount, u.Vat, u.Tax, u.Net, u.TaxCriterion, isnull(u.Collector, '') as Collector, "
            "convert(varchar(10), u.StartDate, 101) as S, convert(varchar(10), u.EndDate, 101) as E, "
            "case when u.UploadedAt is null or isnull(u.HostName, '') = '' then 0 else 1 end as Stamped, "
            "(select count(*) from billing..tbCashDoctorFee f where f.FeeID = u.FeeID and f.RefNum = u.RefNum "
            "and f.DoctorID = u.DoctorID) as Fee from billing..tbDoctorsReportUB u where u.Batch = '2026110001'"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString number = rs.Text(QStringLiteral("RefNum")).trimmed().toUpper();
            const Fee* fee = nullptr;
            for (const Fee& f : model_.fees)
                if (f.paid == Fee::Uploaded && model_.FeeReceipts(f).contains(number)) fee = &f;
            auto text = [&rs](const char* c) { return rs.Text(QString::fromLatin1(c)).trimmed(); };
            auto money = [&rs](const char* c) { return Amount(ToCents(rs.Number(QString::fromLatin1(c)))); };
            const QString got = QStringLiteral("%1 of %2 %3 %4 %5 %6 %7: %8 VAT %9 tax %10 net %11 %12 '%13' %14-%15 %16 %17")
                                    .arg(number, text("D"), text("DoctorID"), text("DoctorName"), text("DoctorCode"), text("IDNum"),
                                         text("PaymentFrom"), money("Amount"), money("Vat"))
                                    .arg(money("Tax"), money("Net"), text("TaxCriterion"), text("Collector"), text("S"), text("E"),
                                         text("Stamped"), text("Fee"));
            const QString want = QStringLiteral("%1 of %2 %3 %4 %5 %6 %7: %8 VAT %9 tax %10 net %11 %12 '%13' %14-%15 %16 %17")
                                     .arg(number, fee ? Date(desk_.Day(fee->day)) : QStringLiteral("(no fee uploaded)"),
                                          QStringLiteral("D002"), QStringLiteral("O'BRIEN, PATRICK"), QStringLiteral("BK-1002"),
                                          QStringLiteral("000103B"), QStringLiteral("REYES, MARIO P."), Amount(kFee), Amount(kFeeVat))
                                     .arg(Amount(fee ? fee->Figures().rowTax : 0), Amount(kFee - (fee ? fee->Figures().rowTax : 0)),
                                          QStringLiteral("W"), QString(),
                                          Date(desk_.Day(0)), Date(desk_.Day(model_.uploadDay)), QStringLiteral("1"),
                                          QStringLiteral("1"));
            if (got != want) rows << QStringLiteral("%1, expected %2").arg(got, want);
        }
        rs.Close();
        if (!rows.isEmpty()) wrong << QStringLiteral("the upload's rows: ") + rows.join(QStringLiteral("; "));
    }

    // The run's lists: TRs, pending fees, the doctors' summary, the card and credit memo reports.
    {
        DayReports expected = model_.ExpectedLedgers();
        // The posted list names the OR in capitals as the report shows it.
        if (auto it = expected.numbers.find(QStringLiteral("posted TR: listed")); it != expected.numbers.end()) {
            std::set<QString> upper;
            for (const QString& n : it->second) upper.insert(n.toUpper());
            it->second = upper;
        }
        const QStringList lists = DayReports::Differences(desk_.Ledgers(), expected);
        if (!lists.isEmpty()) wrong << QStringLiteral("the run's lists: ") + lists.join(QStringLiteral(", "));
    }
    // Each fee paid at most once, and only the way the model paid it: a voucher released or
    // copied to the bank (not recalled), a voucher in a DV batch, the fee uploaded.
    for (const Fee& f : model_.fees) {
        // A fee taken on a PR posted by TR Posting: the rows of the PR and of the OR it went to.
        const QStringList chain = model_.FeeReceipts(f);
        const QString feeID = QStringLiteral("select FeeID from billing..tbCashDoctorFee where RefNum in ('%1')")
                                  .arg(chain.join(QStringLiteral("', '")));
        if (Desk::Scalar(QStringLiteral("select count(*) from (%1)").arg(feeID)).toInt() == 0) {
            wrong << QStringLiteral("%1 holds no doctor's fee").arg(f.receipt);
            continue;
        }
        auto count = [&](const QString& sql) { return Desk::Scalar(sql.arg(feeID)).toInt(); };
        const int released = count(QStringLiteral("select count(*) from billing..tbBillRefundVoucher where FeeID in (%1) "
                                                   "and ReleaseDate is not null and RecallDate is null"));
        const int banked = count(QStringLiteral("select count(*) from billing..tbBillRefundVoucher where FeeID in (%1) "
                                                 "and BankDate is not null"));
        const int batched = count(QStringLiteral("select count(*) from billing..tbRefundVoucher where VoucherNum in "
                                                  "(select VoucherNum from billing..tbBillRefundVoucher where FeeID in (%1))"));
        const int uploaded = count(QStringLiteral("select count(*) from billing..tbDoctorsReportUB where FeeID in (%1)"));
        const int ways = released + banked + batched + uploaded;
        const int expected = f.paid == Fee::None ? 0 : 1;
        if (ways != expected)
            wrong << QStringLiteral("%1's fee is paid %2 ways (released %3, bank copy %4, DV batch %5, uploaded %6); "
                                    "the model paid it %7")
                         .arg(f.receipt).arg(ways).arg(released).arg(banked).arg(batched).arg(uploaded).arg(expected);
    }
    // The doctor's amounts: the DV batches' rows, the bank copy's rows of D002 and the
    // upload's rows, each fee at the hand-worked figures.
    {
        int batched = 0, banked = 0, uploaded = 0;
        Cents batchedNet = 0, batchedTax = 0, bankedNet = 0, uploadedTax = 0;
        for (const Fee& f : model_.fees) {
            batched += f.paid == Fee::Batched;
            banked += f.paid == Fee::Banked;
            uploaded += f.paid == Fee::Uploaded;
            if (f.paid == Fee::Batched) batchedNet += f.Figures().net, batchedTax += f.Figures().withheld;
            if (f.paid == Fee::Banked) bankedNet += f.Figures().net;
            if (f.paid == Fee::Uploaded) uploadedTax += f.Figures().rowTax;
        }
        auto sum = [](const QString& sql) { return ToCents(Desk::Scalar(sql).toDouble()); };
        const Cents dv = sum(QStringLiteral("select isnull(sum(RefundAmount), 0) from billing..tbRefundVoucher where DoctorID = 'D002' "
                                            "and BatchNo like '202612%'"));
        const Cents dvTax = sum(QStringLiteral("select isnull(sum(WTaxAmount), 0) from billing..tbRefundVoucher where DoctorID = 'D002' "
                                               "and BatchNo like '202612%'"));
        if (dv != batchedNet || dvTax != batchedTax)
            wrong << QStringLiteral("the DV batches pay D002 %1 (%2 withheld); %3 fees batched: %4 (%5)")
                         .arg(Amount(dv), Amount(dvTax)).arg(batched).arg(Amount(batchedNet), Amount(batchedTax));
        const QString runDays = QStringLiteral("UploadDate >= '%1'").arg(Date(desk_.Day(0)));
        const Cents bank = sum(QStringLiteral("select isnull(sum(Amount), 0) from billing..tbCashDocRefundBank where DoctorID = 'D002' and %1").arg(runDays));
        if (bank != bankedNet)
            wrong << QStringLiteral("the bank copies pay D002 %1; %2 fees banked: %3").arg(Amount(bank)).arg(banked).arg(Amount(bankedNet));
        const Cents up = sum(QStringLiteral("select isnull(sum(Amount), 0) from billing..tbDoctorsReportUB where Batch = '2026110001'"));
        const Cents upTax = sum(QStringLiteral("select isnull(sum(Tax), 0) from billing..tbDoctorsReportUB where Batch = '2026110001'"));
        const Cents upNet = sum(QStringLiteral("select isnull(sum(Net), 0) from billing..tbDoctorsReportUB where Batch = '2026110001'"));
        if (up != uploaded * kFee || upTax != uploadedTax || upNet != uploaded * kFee - uploadedTax)
            wrong << QStringLiteral("the upload holds %1, tax %2, net %3; %4 fees uploaded")
                         .arg(Amount(up), Amount(upTax), Amount(upNet)).arg(uploaded);
    }
    // Every record a receipt's save or correction writes is dated by the collection day it was
    // made on, never by the clock: each deduction, the save's debit-card movement (on the
    // receipt's own day), and (options_.clockDatedRecords) the cancellation's row, each
    // line's reversal and each debit-card reversal; the receipt's lines and its points rows
    // (the save's on the receipt's own day, a correction's on the day it was made).
    {
        QStringList rows;
        static const char* const dated[][3] = {
            {"cancellation row", "billing..tbCashCancelledOR", "CancelDate"},
            {"reversal", "billing..tbCashReversal", "ReversedAt"},
            {"deduction", "billing..tbCashReceiptDeduction", "DeductedAt"},
            {"debit-card movement", "billing..tbCashDebitDeposit", "TransDate"},
            {"line", "billing..tbCashChargeSlips", "TransDate"},
            {"points row", "billing..CardTransaction", "TransDate"},
            {"doctor's points row", "billing..DoctorsLoyaltyTrans", "TransDate"}};
        for (const auto& [kind, table, column] : dated) {
            const bool debit = std::string_view(kind) == "debit-card movement";
            // A row of the save or of a correction of it.
            const bool either = std::string_view(kind) == "line" || std::string_view(kind).find("points") != std::string_view::npos;
            if (!options_.clockDatedRecords && !debit && std::string_view(kind) != "deduction") continue;
            db::Recordset rs = session::Current().Db.Execute(
                QStringLiteral("select RefNum, convert(varchar(10), %2, 101) as D, %3 as A from %1 where RefNum like 'OR0%A' or "
                               "RefNum like 'PR0%A' or RefNum like 'OR0%M'")
                    .arg(QLatin1String(table), QLatin1String(column), debit ? QStringLiteral("Amount") : QStringLiteral("0")));
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString number = rs.Text(QStringLiteral("RefNum")).trimmed().toUpper();
                const Receipt* r = model_.Find(number);
                if (!r) continue;
                // A debit-card row is the save's when it moves the card the save's way.
                const double moved = rs.Number(QStringLiteral("A"));
                const bool saves = debit && (moved > 0 ? 1 : -1) == r->debitSign;
                if (debit && !saves && !options_.clockDatedRecords) continue;
                std::set<QString> days;
                if (saves || either) days.insert(Date(desk_.Day(r->day)));
                if (auto it = model_.correctedOn.find(number); !saves && it != model_.correctedOn.end())
                    for (int d : it->second) days.insert(Date(desk_.Day(d)));
                const QString date = rs.Text(QStringLiteral("D")).trimmed();
                if (!days.count(date))
                    rows << QStringLiteral("%1's %2 is dated %3, made on %4")
                                .arg(number, QLatin1String(kind), date, QStringList(days.begin(), days.end()).join(QStringLiteral(" or ")));
            }
            rs.Close();
        }
        if (!rows.isEmpty()) wrong << QStringLiteral("records dated by the clock: ") + rows.join(QStringLiteral("; "));
    }
    // The payment rows of an out-patient's assessment paid by an OR, and of a deposit onto the
    // debit card: what is left of them read through the live rule (a line taken back by a
    // credit memo, a refund or an adjustment offset, a cancelled receipt's rows out), each
    // row booked to the payer "CASH" (the cash rows of an out-patient's lines; a deposit onto
    // a card is no payment of its holder's visit 000110B).
    {
        QStringList rows;
        std::map<QString, std::pair<Cents, QString>> live;
        db::Recordset rs = session::Current().Db.Execute(QStringLiteral(
            "select RefNum, isnull(sum(Amount), 0) as A from billing..vwCashLivePayment where RefNum like 'OR0%A' "
            "or RefNum like 'OR0%M' group by RefNum"));
        for (; !rs.Eof(); rs.MoveNext())
            live[rs.Text(QStringLiteral("RefNum")).trimmed().toUpper()].first = ToCents(rs.Number(QStringLiteral("A")));
        rs.Close();
        db::Recordset payers = session::Current().Db.Execute(QStringLiteral(
            "select RefNum, isnull(PayorID, '') + '/' + isnull(IDNum, '') as P from billing..tbCashPaymentDiscount "
            "where (RefNum like 'OR0%A' or RefNum like 'OR0%M') and isnull(Amount, 0) <> 0"));
        for (; !payers.Eof(); payers.MoveNext()) {
            QString& p = live[payers.Text(QStringLiteral("RefNum")).trimmed().toUpper()].second;
            const QString payer = payers.Text(QStringLiteral("P")).trimmed().toUpper();
            if (!p.split(u' ', Qt::SkipEmptyParts).contains(payer)) p = (p + u' ' + payer).trimmed();
        }
        payers.Close();
        for (const Receipt& r : model_.receipts) {
            const bool slipPaid = r.slip >= 0 && !r.slipTyped && !r.temporary && r.carries.isEmpty();
            if (!slipPaid && r.debitSign != 1) continue;
            Cents left = 0;
            if (r.state == Receipt::Live) {
                if (slipPaid)
                    for (const Receipt::Unit& u : r.units) left += u.taken ? 0 : u.net;
                else
                    left = r.debit;
            }
            const auto got = live.count(r.number) ? live.at(r.number) : std::pair<Cents, QString>{0, QString()};
            const QString payer = r.debitSign == 1 ? QStringLiteral("CASH/CASH") : QStringLiteral("CASH/") + r.idNum;
            if (got.first != left || got.second != payer)
                rows << QStringLiteral("%1's payment rows hold %2 of %3, expected %4 of %5")
                            .arg(r.number, Amount(got.first), got.second.isEmpty() ? QStringLiteral("no payer") : got.second,
                                 Amount(left), payer);
        }
        if (!rows.isEmpty()) wrong << QStringLiteral("the payment rows: ") + rows.join(QStringLiteral("; "));
    }
    // Each cash register saved: its shift's figures as they were when it was saved, whatever
    // was saved since (the other shift's register, a later day's).
    for (const auto& [key, want] : model_.registers) {
        const reportwin::RegisterKey k{Date(desk_.Day(key.first)), QStringLiteral("1001"), key.second};
        db::Recordset rs = session::Current().Db.Execute(reportwin::LoadCashRegisterCommand(k));
        DaySummary got;
        if (!rs.Eof()) {
            got.printed = ToCents(rs.Number(QStringLiteral("PrintedAmt")));
            got.manual = ToCents(rs.Number(QStringLiteral("ManualAmt")));
            got.amount = got.printed + got.manual;
            got.cash = ToCents(rs.Number(QStringLiteral("CashAmt")));
            got.check = ToCents(rs.Number(QStringLiteral("ChecksAmt")));
            got.card = ToCents(rs.Number(QStringLiteral("CardAmt")));
            got.debitCard = ToCents(rs.Number(QStringLiteral("DebitCardAmt")));
            got.receipts = want.receipts;  // the register keeps no count
            const QStringList printed = rs.Text(QStringLiteral("PrintedReceipt")).split(QStringLiteral(" - "));
            const QStringList manual = rs.Text(QStringLiteral("ManualReceipt")).split(QStringLiteral(" - "));
            got.printedFrom = printed.value(0).trimmed().toUpper(), got.printedTo = printed.value(1).trimmed().toUpper();
            got.manualFrom = manual.value(0).trimmed().toUpper(), got.manualTo = manual.value(1).trimmed().toUpper();
        }
        const bool none = rs.Eof();
        rs.Close();
        if (none || !(got == want))
            wrong << QStringLiteral("the register of day %1, shift %2, reads %3; saved with %4")
                         .arg(key.first)
                         .arg(key.second, none ? QStringLiteral("nothing") : got.Text(), want.Text());
    }
    // The petty-cash ledgers by day: the vouchers' gross and net, their lines and the charges
    // they post, each on the collection day the voucher was saved on.
    if (!model_.petty.empty()) {
        std::map<QString, Cents> got, want;
        for (const Model::Petty& p : model_.petty) {
            const QString day = Date(desk_.Day(p.day));
            want[day + QStringLiteral(" vouchers' gross")] += p.gross;
            want[day + QStringLiteral(" vouchers' net")] += p.net;
            want[day + QStringLiteral(" lines")] += p.gross;
            want[day + QStringLiteral(" charges")] += p.gross;
        }
        static const char* const ledgers[][3] = {{"billing..tbCashPettyCash", "Gross", " vouchers' gross"},
                                                 {"billing..tbCashPettyCash", "Net", " vouchers' net"},
                                                 {"billing..tbCashPettyCashVoucher", "Total", " lines"},
                                                 {"billing..tbCashPettyCashCharges", "Amount", " charges"}};
        for (const auto& [table, column, name] : ledgers) {
            db::Recordset rs = session::Current().Db.Execute(
                QStringLiteral("select convert(varchar(10), TransDate, 101) as D, isnull(sum(%2), 0) as A from %1 "
                               "where PettyCashNumber like 'PC-1%' group by convert(varchar(10), TransDate, 101)")
                    .arg(QLatin1String(table), QLatin1String(column)));
            for (; !rs.Eof(); rs.MoveNext())
                got[rs.Text(QStringLiteral("D")).trimmed() + QLatin1String(name)] += ToCents(rs.Number(QStringLiteral("A")));
            rs.Close();
        }
        if (got != want) {
            QStringList g, w;
            for (const auto& [k, v] : got) g << k + u' ' + Amount(v);
            for (const auto& [k, v] : want) w << k + u' ' + Amount(v);
            wrong << QStringLiteral("the petty-cash ledgers read {%1}, expected {%2}").arg(g.join(QStringLiteral(", ")), w.join(QStringLiteral(", ")));
        }
    }
    // Each DV batch row's rates: the fee's own withholding rate and D002's VAT rate.
    {
        QStringList rows;
        for (const Fee& f : model_.fees) {
            if (f.paid != Fee::Batched) continue;
            db::Recordset rs = session::Current().Db.Execute(QStringLiteral(
                "select WTaxRate, VATRate from billing..tbRefundVoucher where VoucherNum = '%1'").arg(f.voucher));
            const QString got = rs.Eof() ? QStringLiteral("no row")
                                         : QStringLiteral("%1 % withheld, VAT %2 %")
                                               .arg(QString::number(rs.Number(QStringLiteral("WTaxRate")) * kRateScale),
                                                    QString::number(rs.Number(QStringLiteral("VATRate")) * kRateScale));
            rs.Close();
            const QString want = QStringLiteral("%1 % withheld, VAT %2 %").arg(f.rate).arg(12);
            if (got != want) rows << QStringLiteral("%1's DV batch row: %2, expected %3").arg(f.voucher, got, want);
        }
        if (!rows.isEmpty()) wrong << rows.join(QStringLiteral("; "));
    }
    const QString earnedTwice = Desk::Scalar(QStringLiteral(
        "select RefNum from billing..CardTransaction where Kind = 'E' group by RefNum having count(*) > 1"));
    if (!earnedTwice.isEmpty()) wrong << QStringLiteral("%1 earned its points twice").arg(earnedTwice);
    const QString twice = Desk::Scalar(QStringLiteral(
        "select VoucherNum from billing..tbBillRefundVoucher group by VoucherNum having count(*) > 1"));
    if (!twice.isEmpty()) wrong << QStringLiteral("voucher %1 numbers two fees").arg(twice);
    if (!unexpected_.isEmpty()) wrong << unexpected_;

    // Every number once: the run's receipts on file are the model's.
    std::set<QString> onFile;
    db::Recordset rs = session::Current().Db.Execute(QStringLiteral(
        "select RefNum from billing..tbCashORMaster where RefNum like 'OR0%A' or RefNum like 'PR0%A' or RefNum like 'OR0%M'"));
    for (; !rs.Eof(); rs.MoveNext()) onFile.insert(rs.Text(QStringLiteral("RefNum")).trimmed().toUpper());
    rs.Close();
    std::set<QString> modelled;
    for (const Receipt& r : model_.receipts) modelled.insert(r.number);
    if (onFile != modelled) {
        QStringList extra, missing;
        for (const QString& n : onFile)
            if (!modelled.count(n)) extra << n;
        for (const QString& n : modelled)
            if (!onFile.count(n)) missing << n;
        wrong << QStringLiteral("receipts on file beyond the model: %1; missing: %2")
                     .arg(extra.join(u' '), missing.join(u' '));
    }
    return wrong.join(QStringLiteral("; "));
}

// A receipt's state as its master row marks it: cancelled "C", a PR applied or posted "P".
QString Run::StatusOf(const Receipt& r) {
    switch (r.state) {
    case Receipt::Cancelled: return QStringLiteral("C");
    case Receipt::Applied:
    case Receipt::Posted: return QStringLiteral("P");
    default: return QString();
    }
}

}  // namespace moneyday
