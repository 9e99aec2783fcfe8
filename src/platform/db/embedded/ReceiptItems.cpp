#include "platform/db/embedded/ReceiptItems.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace db::embedded {

double RoundCents(double value) { return std::round(value * 100.0) / 100.0; }

double ReceiptItem::QuantityLeft() const { return received - returnedQuantity; }

double ReceiptItem::NetLeft() const { return std::min(RoundCents(net - returnedNet), RoundCents(lineLeft)); }

double ReceiptItem::DiscountLeft() const {
    if (std::abs(net) < 0.005) return QuantityLeft() > 1e-9 && received > 0 ? RoundCents(discount * QuantityLeft() / received) : 0;
    return RoundCents(discount * NetLeft() / net);
}

ReceiptItem::Amounts ReceiptItem::For(double quantity) const {
    Amounts a;
    if (Empties(quantity)) {
        a.net = NetLeft();
        a.discount = DiscountLeft();
        a.gross = RoundCents(a.net + a.discount);
        return a;
    }
    const double share = received > 0 ? quantity / received : 0;
    a.gross = RoundCents(gross * share);
    a.discount = RoundCents(discount * share);
    a.net = RoundCents(net * share);
    return a;
}

namespace {

// The quantity a line sold when it stands for its item: the assessment's or the charge slip's
// row of its item, else the stock cards of the item on the receipt, else 1.
const char* const kLineQuantity =
    "coalesce((select sum(a.Quantity) from billing.tbCashAssessment a where a.RefNum = l.Reference "
    "and a.ItemID = l.ItemID and ifnull(l.ItemID, '') <> ''), "
    "(select sum(c.Quantity) from billing.tbBillChargeSlip c where c.RefNum = l.Reference "
    "and c.ItemID = l.ItemID and ifnull(l.ItemID, '') <> ''), "
    "(select sum(s.Quantity) from inventory.tbInvStockCard s where s.RefNum = l.RefNum "
    "and s.ItemID = l.ItemID and ifnull(l.ItemID, '') <> '' and s.ReversalOf is null), 1)";

QString Key(qint64 line, const QString& item) { return QString::number(line) + u'|' + item.trimmed().toUpper(); }

}  // namespace

std::vector<QString> PayingReceipts(ProcedureContext& ctx, const QString& refNum) {
    std::vector<QString> out{refNum};
    const Rows posted = ctx.Query(QStringLiteral("select PRNumber from billing.tbCashTRPosting where ORNumber = ? "
                                                 "order by PRNumber"),
                                  {Variant(refNum)});
    for (std::size_t i = 0; i < posted.size(); ++i) out.push_back(posted.at(i, QStringLiteral("PRNumber")).toText());
    return out;
}

void ReopenWhatItPaid(ProcedureContext& ctx, const QString& payer) {
    const Variant p(payer);
    ctx.Exec(QStringLiteral("update billing.tbCashAssessment set RecordStatus = '', ORNumber = null, PaidDate = null "
                            "where ORNumber = ? and upper(ifnull(RecordStatus, '')) = 'P'"),
             {p});
    ctx.Exec(QStringLiteral("update billing.tbBillChargeSlip set RecordStatus = '', ORNumber = null, PaidDate = null "
                            "where ORNumber = ? and upper(ifnull(RecordStatus, '')) = 'P'"),
             {p});
    ctx.Exec(QStringLiteral("update billing.tbCashAdvanceDeposit set Status = 0, ORNumber = '', ORUpdatedDate = null "
                            "where ORNumber = ? and Status = 1"),
             {p});
}

void TakeBackCardMoney(ProcedureContext& ctx, const QString& refNum, double taken, const Variant& when) {
    if (taken < 0.005) return;
    const Rows cards = ctx.Query(
        QStringLiteral("select CardNum, total(Amount) as Net, (select d.RevenueID from billing.tbCashDebitDeposit d "
                       "where d.RefNum = m.RefNum and d.CardNum = m.CardNum order by d.DebitDepositID limit 1) as RevenueID, "
                       "(select d.UserID from billing.tbCashDebitDeposit d where d.RefNum = m.RefNum "
                       "and d.CardNum = m.CardNum order by d.DebitDepositID limit 1) as UserID "
                       "from billing.tbCashDebitDeposit m where m.RefNum = ? group by m.CardNum order by min(m.DebitDepositID)"),
        {Variant(refNum)});
    double rest = RoundCents(taken);
    for (std::size_t i = 0; i < cards.size() && rest > 0.005; ++i) {
        const double net = RoundCents(cards.at(i, QStringLiteral("Net")).toNumber());
        if (std::abs(net) < 0.005) continue;
        // A payment from the card (net below zero) gets back; a deposit onto it (above zero) comes off.
        const double moved = std::min(rest, std::abs(net));
        rest = RoundCents(rest - moved);
        const Variant card = cards.at(i, QStringLiteral("CardNum"));
        ctx.Exec(QStringLiteral("insert into billing.tbCashDebitDeposit (TransDate, RevenueID, CardNum, RefNum, Amount, UserID) "
                                "values (?, ?, ?, ?, ?, ?)"),
                 {when, cards.at(i, QStringLiteral("RevenueID")), card, Variant(refNum),
                  Variant(net < 0 ? moved : -moved), cards.at(i, QStringLiteral("UserID"))});
        if (net < 0) continue;
        // What was already paid from the card cannot be taken off it again.
        const double balance = RoundCents(
            ctx.Query(QStringLiteral("select total(Amount) as Balance from billing.tbCashDebitDeposit where CardNum = ?"), {card})
                .at(0, QStringLiteral("Balance"))
                .toNumber());
        if (balance < -0.005)
            ctx.Fail(50000, QStringLiteral("Debit card %1 holds %2 only; %3 of receipt %4 cannot be taken off it.")
                                .arg(card.toText(), QString::number(RoundCents(balance + moved), 'f', 2),
                                     QString::number(moved, 'f', 2), refNum));
    }
}

void TakeBackLineMoney(ProcedureContext& ctx, const QString& refNum, qint64 lineID, double taken,
                       const QString& docType, const Variant& when, const QString& itemOfLine) {
    const Rows line = ctx.Query(QStringLiteral("select ifnull(TransCode, '') as Code, ifnull(ItemID, '') as ItemID, "
                                               "ifnull(AccountCode, '') as AccountCode, ifnull(NetAmount, 0) as Net, "
                                               "trim(ifnull(IDNum, '')) as IDNum, trim(ifnull(Reference, '')) as Reference "
                                               "from billing.tbCashChargeSlips where LineID = ?"),
                                {Variant(lineID)});
    if (line.empty()) return;
    const double lineNet = line.at(0, QStringLiteral("Net")).toNumber();
    if (std::abs(lineNet) < 0.005 || std::abs(taken) < 0.005) return;
    const QString code = line.at(0, QStringLiteral("Code")).toText().trimmed();
    Variant item(line.at(0, QStringLiteral("ItemID")).toText().trimmed());
    const Variant account(line.at(0, QStringLiteral("AccountCode")).toText().trimmed());
    double paid = lineNet;
    // The code of the rows taken back: the line's, or an item's own (below).
    QString rowsCode = code;
    // An item of a slip line taken back: the receipt paid it by rows of its own item when it
    // has them, and what is taken back is a share of those. An assessment's item is paid under
    // its own department's code (an X-ray item of a laboratory line: "XR"), its rows naming the
    // line's slip.
    const QString own = itemOfLine.trimmed();
    if (!own.isEmpty() && own.compare(item.toText(), Qt::CaseInsensitive) != 0) {
        const Variant slip(line.at(0, QStringLiteral("Reference")).toText());
        const Rows ofItem = ctx.Query(QStringLiteral("select total(Amount) as Paid, max(ifnull(Code, '')) as ItemCode "
                                                     "from billing.tbCashPaymentDiscount "
                                                     "where RefNum = ? and ifnull(ItemID, '') collate nocase = ? "
                                                     "and (ifnull(Code, '') collate nocase = ? or (? <> '' and "
                                                     "ifnull(SlipNum, '') collate nocase = ?)) "
                                                     "and ifnull(Remarks, '') not like 'TAKEN BACK%'"),
                                      {Variant(refNum), Variant(own), Variant(code), slip, slip});
        const double itemPaid = ofItem.at(0, QStringLiteral("Paid")).toNumber();
        if (itemPaid > 0.005) {
            item = Variant(own);
            paid = itemPaid;
            rowsCode = ofItem.at(0, QStringLiteral("ItemCode")).toText().trimmed();
        }
    }
    const bool whole = std::abs(taken - paid) < 0.005;
    // The line's rows: its payment rows (its code, or the bill's default code when it has
    // none) and the discount rows beside them (their source is the code), of its item and
    // account, and of its patient when the rows name one; earlier offsets are left out.
    const QString rowsOfCode = QStringLiteral(
        "from billing.tbCashPaymentDiscount where RefNum = ? and ifnull(ItemID, '') collate nocase = ? "
        "and (ifnull(AccountRef, '') = '' or AccountRef = ?) "
        "and (ifnull(Code, '') collate nocase = ? or ifnull(SourceID, '') collate nocase = ? "
        "or (? = '' and upper(ifnull(Code, '')) in ('PY', 'CP'))) "
        "and ifnull(Remarks, '') not like 'TAKEN BACK%'");
    const Variant c(rowsCode);
    std::vector<Variant> params = {Variant(refNum), item, account, c, c, c};
    // The patient whose rows these are: the line's own ID, else (a company's line for one of
    // its patients) the admission the line names; none when the rows name neither, and then
    // every row of the code is the line's.
    Variant patient{QString()};
    for (const char* column : {"IDNum", "Reference"}) {
        const Variant key(line.at(0, QString::fromLatin1(column)).toText());
        if (key.toText().isEmpty()) continue;
        std::vector<Variant> withKey = params;
        withKey.push_back(key);
        if (ctx.Query(QStringLiteral("select count(*) as N ") + rowsOfCode + QStringLiteral(" and trim(ifnull(IDNum, '')) = ?"),
                      withKey)
                .at(0, QStringLiteral("N"))
                .toNumber() > 0) {
            patient = key;
            break;
        }
    }
    const QString rowsOfLine = rowsOfCode + QStringLiteral(" and (? = '' or trim(ifnull(IDNum, '')) = ?)");
    params.push_back(patient);
    params.push_back(patient);
    const Rows found = ctx.Query(QStringLiteral("select count(*) as N ") + rowsOfLine, params);
    if (found.at(0, QStringLiteral("N")).toNumber() > 0) {
        // Lines of the receipt of the same code, item and account share their payment rows:
        // what is taken back is then its share of what all of them paid, never all of it for one.
        const double sharedPaid =
            own.isEmpty() || item.toText().compare(own, Qt::CaseInsensitive) != 0
                ? ctx.Query(QStringLiteral("select total(NetAmount) as Net from billing.tbCashChargeSlips where RefNum = ? "
                                           "and ifnull(TransCode, '') collate nocase = ? and ifnull(ItemID, '') collate nocase = ? "
                                           "and ifnull(AccountCode, '') collate nocase = ? and ifnull(Status, '') <> 'R' "
                                           "and (? = '' or trim(ifnull(IDNum, '')) = ? or trim(ifnull(Reference, '')) = ?)"),
                            {Variant(refNum), c, item, account, patient, patient, patient})
                      .at(0, QStringLiteral("Net"))
                      .toNumber()
                : paid;
        const double of = sharedPaid > paid + 0.005 ? sharedPaid : paid;
        const Variant share(whole && of == paid ? 1.0 : std::min(taken / of, 1.0));
        std::vector<Variant> insert = {Variant(QStringLiteral("TAKEN BACK: ") + docType), share, share, when};
        insert.insert(insert.end(), params.begin(), params.end());
        ctx.Exec(QStringLiteral(
                     "insert into billing.tbCashPaymentDiscount (PaymentFrom, RoomID, Remarks, Amount, UserID, DrCr, "
                     "CheckNum, EntryType, Hospnum, AccountRef, TransDate, PayorID, Code, ItemID, PatientType, SourceID, "
                     "SlipNum, Quantity, DiscountCode, NetAmount, PaymentCode, PackageCode, IDNum, WTaxFlag, PFFlag, "
                     "WTaxPercent, AccountNum, Reserved29, Reserved30, ShareFlag, DebitDeposit, PostedDate, RefNum) "
                     "select PaymentFrom, RoomID, ?, -round(ifnull(Amount, 0) * ?, 2), UserID, DrCr, CheckNum, "
                     "EntryType, Hospnum, AccountRef, TransDate, PayorID, Code, ItemID, PatientType, SourceID, SlipNum, "
                     "-Quantity, DiscountCode, -round(ifnull(NetAmount, 0) * ?, 2), PaymentCode, PackageCode, IDNum, "
                     "WTaxFlag, PFFlag, WTaxPercent, AccountNum, Reserved29, Reserved30, ShareFlag, DebitDeposit, ?, "
                     "RefNum ") + rowsOfLine +
                     QStringLiteral(" order by PaymentDiscountID"),
                 insert);
    }
    // A doctor's fee taken back whole is owed to nobody: its fee row (of the receipt or of the
    // temporary receipt it was posted from) is marked, the first one of the doctor and amount.
    if (whole && code.compare(QLatin1String("FP"), Qt::CaseInsensitive) == 0) {
        for (const QString& payer : PayingReceipts(ctx, refNum)) {
            const Rows fee = ctx.Query(QStringLiteral("select FeeID from billing.tbCashDoctorFee where RefNum = ? "
                                                      "and DoctorID = ? and abs(ifnull(Amount, 0) - ?) < 0.005 "
                                                      "and TakenBackBy is null order by FeeID limit 1"),
                                       {Variant(payer), item, Variant(lineNet)});
            if (fee.empty()) continue;
            ctx.Exec(QStringLiteral("update billing.tbCashDoctorFee set TakenBackBy = ? where FeeID = ?"),
                     {Variant(docType + QLatin1Char(' ') + refNum), fee.at(0, QStringLiteral("FeeID"))});
            break;
        }
    }
}

std::vector<ReceiptItem> ReceiptItems(ProcedureContext& ctx, const QString& refNum) {
    const Variant r(refNum);
    const Rows lines = ctx.Query(
        QStringLiteral("select l.LineID, l.RefNum, ifnull(l.TransCode, '') as TransCode, ifnull(l.ItemID, '') as ItemID, "
                       "ifnull(l.Reference, '') as Reference, ifnull(l.Description, '') as Description, "
                       "ifnull(l.Amount, 0) as Gross, ifnull(l.DiscountAmount, 0) as Discount, ifnull(l.NetAmount, 0) as Net, ") +
            QLatin1String(kLineQuantity) +
            QStringLiteral(" as Received, -ifnull(b.ReversedQuantity, 0) as ReturnedQuantity, "
                           "-ifnull(b.ReversedAmount, 0) as ReturnedNet, b.RemainingAmount as LineLeft, "
                           "ifnull(l.IDNum, '') as IDNum, ifnull(l.DrCr, '') as DrCr, ifnull(l.AccountCode, '') as AccountCode, "
                           "ifnull(l.DiscountCode, '') as DiscountCode, ifnull(l.DiscountClass, '') as DiscountClass, "
                           "l.TransDate, ifnull(l.GroupCode, '') as GroupCode, ifnull(l.UserID, '') as UserID, "
                           "ifnull(l.PrincipalOR, '') as PrincipalOR, ifnull(l.DoctorShareTax, 0) as TaxWithheld, "
                           "ifnull(m.Hospnum, '') as Hospnum, ifnull(m.PaymentType, '') as PaymentType "
                           "from billing.tbCashChargeSlips l join billing.vwCashLineBalance b on b.LineID = l.LineID "
                           "join billing.tbCashORMaster m on m.RefNum = l.RefNum "
                           "where l.RefNum = ? and ifnull(l.Status, '') not in ('C', 'R') "
                           "and upper(ifnull(m.Status, '')) not in ('C', 'P') order by l.LineID"),
        {r});
    if (lines.empty()) return {};
    // The request rows of the items the receipt paid, each under the receipt's line of its slip;
    // for an OR that TR Posting made, those of its temporary receipts (but the items taken back
    // on the PR before it was posted), under the OR's line the PR's line was posted to.
    const Rows requests = ctx.Query(
        QStringLiteral("select ifnull(c.ItemID, '') as ItemID, ifnull(c.DeptCode, '') as DeptCode, "
                       "ifnull(c.Quantity, 1) as Quantity, ifnull(c.Amount, 0) as Gross, "
                       "ifnull(c.NetAmount, ifnull(c.Amount, 0)) as Net, ifnull(c.RequestDocID, '') as RequestDocID, "
                       "ifnull(a.Description, '') as Description, ifnull(c.AssessID, '') as AssessID, "
                       "(select min(x.LineID) from billing.tbCashChargeSlips x where x.RefNum = ? "
                       "and ifnull(x.Status, '') <> 'R' and x.Reference = a.RefNum) as LineID "
                       "from billing.tbCashCommunication c left join billing.tbCashAssessment a on a.AssessID = c.AssessID "
                       "where ifnull(c.ItemID, '') <> '' and (c.RefNum = ? or (c.RefNum in "
                       "(select t.PRNumber from billing.tbCashTRPosting t where t.ORNumber = ?) "
                       "and not exists (select 1 from billing.tbCashReversal v where v.RefNum = c.RefNum "
                       "and ifnull(v.ItemID, '') collate nocase = c.ItemID and upper(ifnull(v.DocType, '')) <> 'POSTED'))) "
                       "order by c.CommunicationID"),
        {r, r, r});
    const Rows returned = ctx.Query(QStringLiteral("select LineID, ifnull(ItemID, '') as ItemID, -total(Quantity) as Quantity, "
                                                   "-total(Amount) as Amount from billing.tbCashReversal where RefNum = ? "
                                                   "group by LineID, ifnull(ItemID, '') collate nocase"),
                                    {r});
    std::map<QString, std::pair<double, double>> back;
    for (std::size_t i = 0; i < returned.size(); ++i)
        back[Key(qint64(returned.at(i, QStringLiteral("LineID")).toNumber()), returned.at(i, QStringLiteral("ItemID")).toText())] = {
            returned.at(i, QStringLiteral("Quantity")).toNumber(), returned.at(i, QStringLiteral("Amount")).toNumber()};

    std::vector<ReceiptItem> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto at = [&](const char* c) { return lines.at(i, QString::fromLatin1(c)); };
        ReceiptItem line;
        line.lineID = qint64(at("LineID").toNumber());
        line.refNum = at("RefNum").toText();
        // Codes as the server compares them: trailing blanks are no part of a code.
        line.itemID = at("ItemID").toText().trimmed();
        line.revenue = at("TransCode").toText().trimmed();
        line.slip = at("Reference").toText().trimmed();
        line.description = at("Description").toText();
        line.received = at("Received").toNumber();
        line.gross = at("Gross").toNumber();
        line.discount = at("Discount").toNumber();
        line.net = at("Net").toNumber();
        line.returnedQuantity = at("ReturnedQuantity").toNumber();
        line.returnedNet = at("ReturnedNet").toNumber();
        line.lineLeft = at("LineLeft").toNumber();
        line.idNum = at("IDNum");
        line.drcr = at("DrCr");
        line.accountCode = at("AccountCode");
        line.discountCode = at("DiscountCode");
        line.discountClass = at("DiscountClass");
        line.transDate = at("TransDate");
        line.groupCode = at("GroupCode");
        line.userID = at("UserID");
        line.principalOR = at("PrincipalOR");
        line.taxWithheld = at("TaxWithheld");
        line.hospnum = at("Hospnum");
        line.paymentType = at("PaymentType");
        line.requestDocID = Variant(QString());

        // The line's items, when their nets make up the line's net (a package's items, priced
        // by the package, stay one line).
        std::vector<ReceiptItem> items;
        double sum = 0;
        for (std::size_t k = 0; k < requests.size(); ++k) {
            if (requests.at(k, QStringLiteral("LineID")).isNull() ||
                qint64(requests.at(k, QStringLiteral("LineID")).toNumber()) != line.lineID)
                continue;
            ReceiptItem item = line;
            item.itemID = requests.at(k, QStringLiteral("ItemID")).toText().trimmed();
            const QString dept = requests.at(k, QStringLiteral("DeptCode")).toText().trimmed();
            if (!dept.isEmpty()) item.revenue = dept;
            const QString description = requests.at(k, QStringLiteral("Description")).toText();
            item.description = description.isEmpty() ? item.itemID : description;
            item.received = requests.at(k, QStringLiteral("Quantity")).toNumber();
            item.gross = requests.at(k, QStringLiteral("Gross")).toNumber();
            item.net = requests.at(k, QStringLiteral("Net")).toNumber();
            item.discount = RoundCents(item.gross - item.net);
            item.requestDocID = requests.at(k, QStringLiteral("RequestDocID"));
            item.assessID = requests.at(k, QStringLiteral("AssessID")).toText().trimmed();
            const auto it = back.find(Key(line.lineID, item.itemID));
            item.returnedQuantity = it == back.end() ? 0 : it->second.first;
            item.returnedNet = it == back.end() ? 0 : it->second.second;
            sum += item.net;
            items.push_back(std::move(item));
        }
        if (!items.empty() && std::abs(RoundCents(sum) - line.net) < 0.005) {
            for (ReceiptItem& item : items) out.push_back(std::move(item));
        } else {
            line.wholeLine = true;
            out.push_back(std::move(line));
        }
    }
    return out;
}

}  // namespace db::embedded
