#include "MoneyDay.h"
#include "MoneyDayRun.h"

#include <QRegularExpression>

#include <random>

namespace moneyday {

QString Name(OpKind kind) {
    static const char* const names[] = {"OR bill", "OR assessment", "OR typed", "PR bill", "PR assessment", "PR typed",
                                        "OR applying PR", "TR Posting", "cancel", "Individual Adjustment",
                                        "debit deposit", "debit payment", "next day", "OR doctor's fee",
                                        "voucher numbered", "voucher released", "voucher recalled", "DV batch",
                                        "bank copy", "DV upload", "item refund", "credit memo", "manual receipt",
                                        "over-deposit refund", "loyalty earning", "loyalty redemption", "PR doctor's fee",
                                        "bill loyalty", "company points", "clock apart", "doctor's rate", "next shift",
                                        "cash register", "petty cash"};
    return QString::fromLatin1(names[int(kind)]);
}

QString Describe(const Op& op) {
    static const char* const tenders[] = {"cash", "check", "card"};
    const QString name = Name(op.kind);
    switch (op.kind) {
    case OpKind::OrBill:
    case OpKind::PrBill:
        return QStringLiteral("%1 %2 by %3").arg(name, Amount(kBillAmounts[op.a % std::size(kBillAmounts)]),
                                                 QLatin1String(tenders[op.b % 3]));
    case OpKind::OrSlip:
    case OpKind::PrSlip:
        return QStringLiteral("%1 %2 by %3").arg(name, QLatin1String(Slips()[op.a % Slips().size()].number),
                                                 QLatin1String(tenders[op.b % 3]));
    case OpKind::Manual:
        return op.b % 2 ? QStringLiteral("%1 bill %2").arg(name, Amount(kBillAmounts[op.a % std::size(kBillAmounts)]))
                        : QStringLiteral("%1 typed").arg(name);
    case OpKind::DebitDeposit: return QStringLiteral("%1 %2").arg(name, Amount(kDepositAmounts[op.a % std::size(kDepositAmounts)]));
    case OpKind::DebitPayment: return QStringLiteral("%1 %2").arg(name, Amount(kCardPayments[op.a % std::size(kCardPayments)]));
    case OpKind::DepositRefund:
        return QStringLiteral("%1 %2%3").arg(name, Amount(kRefundAmounts[op.a % std::size(kRefundAmounts)]),
                                             op.b % 2 ? QStringLiteral(" with a fee of ") + Amount(kRefundFee) : QString());
    case OpKind::LoyaltyEarn: return QStringLiteral("%1 %2").arg(name, Amount(kEarnPoints[op.a % std::size(kEarnPoints)]));
    case OpKind::LoyaltyRedeem: {
        static const char* const cards[] = {"000102", "000101", "D001 (DL)", "D003 (DL)"};
        return QStringLiteral("%1 %2 from %3").arg(name, Amount(kRedeemPoints[op.a % std::size(kRedeemPoints)]),
                                                   QLatin1String(cards[op.b % 4]));
    }
    case OpKind::LoyaltyBill: {
        static const char* const kinds[] = {"24001's bill", "000103B's visit bill", "D002's fee, points redeemed",
                                            "a deposit earning", "24001's bill"};
        return QStringLiteral("%1: %2").arg(name, QLatin1String(kinds[op.b % 5]));
    }
    case OpKind::ClockApart: {
        static const char* const where[] = {"on the day before", "past midnight", "back on the collection day"};
        return QStringLiteral("%1 %2").arg(name, QLatin1String(where[op.a % 3]));
    }
    case OpKind::DoctorRate: return QStringLiteral("%1 %2 %").arg(name).arg(op.a % 2 ? 10 : 15);
    case OpKind::PettyCash: return QStringLiteral("%1 %2").arg(name, Amount(kPettyAmounts[op.a % std::size(kPettyAmounts)]));
    case OpKind::NextShift:
    case OpKind::Register:
    case OpKind::CompanyPoints:
    case OpKind::NextDay:
    case OpKind::BankCopy:
    case OpKind::DvUpload: return name;
    default:
        return op.a == -1  ? QStringLiteral("%1 of the newest").arg(name)
               : op.a < 0 ? QStringLiteral("%1 of the newest but %2").arg(name).arg(-op.a - 1)
                          : QStringLiteral("%1 #%2").arg(name).arg(op.a);
    }
}

OpSet AllOps() {
    return {OpKind::OrBill,  OpKind::OrSlip, OpKind::OrTyped, OpKind::PrBill,       OpKind::PrSlip,
            OpKind::PrTyped, OpKind::ApplyPR, OpKind::PostPR, OpKind::Cancel,      OpKind::Adjust,
            OpKind::DebitDeposit, OpKind::DebitPayment, OpKind::NextDay, OpKind::OrFee, OpKind::NumberFee,
            OpKind::ReleaseVoucher, OpKind::RecallVoucher, OpKind::DvBatch, OpKind::BankCopy, OpKind::DvUpload,
            OpKind::RefundItem, OpKind::CreditMemo, OpKind::Manual, OpKind::DepositRefund, OpKind::LoyaltyEarn,
            OpKind::LoyaltyRedeem, OpKind::PrFee, OpKind::LoyaltyBill, OpKind::CompanyPoints, OpKind::ClockApart,
            OpKind::DoctorRate, OpKind::NextShift, OpKind::Register, OpKind::PettyCash};
}

QStringList AllLinks() {
    QStringList out;
    for (const char* name : kLinkNames) out << QString::fromLatin1(name);
    return out;
}

bool ClockDatedLink(const QString& link) {
    return link == QLatin1String(kLinkNames[int(Link::ClockBefore)]) || link == QLatin1String(kLinkNames[int(Link::ClockAfter)]) ||
           link == QLatin1String(kLinkNames[int(Link::ClockRefund)]);
}

namespace {

// What follows on what a step made: the operations that work on it (a fee's voucher, the
// voucher's release, batch or bank copy, the upload; a PR applied or posted; a receipt
// corrected; a card spent).
const std::map<OpKind, std::vector<OpKind>>& Chains() {
    using K = OpKind;
    static const std::map<OpKind, std::vector<OpKind>> chains = {
        {K::OrFee, {K::NumberFee, K::NumberFee, K::NumberFee, K::NumberFee, K::DvUpload, K::Adjust, K::Cancel, K::OrFee}},
        {K::PrFee, {K::PostPR, K::ApplyPR, K::NumberFee, K::NumberFee}},
        {K::NumberFee, {K::ReleaseVoucher, K::RecallVoucher, K::DvBatch, K::DvBatch, K::RecallVoucher, K::BankCopy, K::Cancel, K::Adjust,
                        K::OrFee, K::BankCopy, K::DoctorRate, K::NumberFee, K::BankCopy}},
        {K::DoctorRate, {K::NumberFee, K::DvBatch, K::OrFee}},
        {K::ClockApart, {K::Cancel, K::Adjust, K::RefundItem, K::PostPR, K::OrSlip, K::PettyCash, K::DebitDeposit}},
        {K::NextShift, {K::OrTyped, K::OrBill, K::Manual, K::Register, K::Register, K::DebitPayment}},
        {K::Register, {K::NextShift, K::OrTyped, K::Cancel, K::NextDay}},
        {K::PettyCash, {K::ClockApart, K::PettyCash, K::NextDay}},
        {K::ReleaseVoucher, {K::RecallVoucher, K::Cancel, K::Adjust, K::BankCopy}},
        {K::RecallVoucher, {K::NumberFee, K::Cancel, K::Adjust}},
        {K::DvBatch, {K::Cancel, K::Adjust, K::DvUpload, K::BankCopy}},
        {K::BankCopy, {K::DvUpload, K::Cancel, K::RecallVoucher, K::Adjust}},
        {K::DvUpload, {K::Cancel, K::Adjust, K::NumberFee, K::OrFee}},
        {K::PrBill, {K::ApplyPR, K::PostPR}},
        {K::PrSlip, {K::ApplyPR, K::PostPR, K::PostPR}},
        {K::PrTyped, {K::ApplyPR, K::PostPR}},
        {K::ApplyPR, {K::Cancel, K::Adjust, K::NextDay}},
        {K::PostPR, {K::Cancel, K::Adjust, K::NumberFee, K::CreditMemo, K::CreditMemo, K::RefundItem}},
        {K::OrSlip, {K::RefundItem, K::CreditMemo, K::CreditMemo, K::Adjust, K::Cancel}},
        {K::RefundItem, {K::OrSlip, K::PrSlip, K::Cancel, K::RefundItem}},
        {K::CreditMemo, {K::OrSlip, K::Cancel, K::CreditMemo}},
        {K::OrBill, {K::Cancel, K::Adjust, K::NextDay}},
        {K::OrTyped, {K::Cancel, K::Adjust, K::Register, K::NextShift}},
        {K::Manual, {K::Cancel, K::Adjust}},
        {K::DebitDeposit, {K::DebitPayment, K::Cancel, K::Adjust}},
        {K::DebitPayment, {K::Cancel, K::Adjust, K::DebitDeposit, K::DebitPayment}},
        {K::LoyaltyEarn, {K::LoyaltyRedeem, K::Cancel, K::Adjust}},
        {K::LoyaltyRedeem, {K::Cancel, K::Adjust, K::LoyaltyEarn, K::LoyaltyBill}},
        {K::LoyaltyBill, {K::LoyaltyBill, K::LoyaltyBill, K::CompanyPoints, K::Cancel, K::Cancel, K::Adjust, K::NumberFee}},
        {K::CompanyPoints, {K::LoyaltyBill, K::CompanyPoints, K::Cancel}},
        {K::DepositRefund, {K::Cancel, K::DepositRefund, K::Adjust}},
        {K::Cancel, {K::NextDay, K::OrSlip, K::ApplyPR, K::BankCopy, K::RecallVoucher, K::CompanyPoints, K::LoyaltyBill,
                     K::LoyaltyBill}},
        {K::Adjust, {K::Cancel, K::NextDay, K::OrSlip, K::BankCopy, K::RecallVoucher}},
        {K::NextDay, {K::Cancel, K::Adjust, K::PostPR, K::ClockApart, K::NextShift, K::NextShift, K::OrTyped}},
    };
    return chains;
}

}  // namespace

std::vector<Op> Generate(std::uint64_t seed, int steps, const OpSet& ops) {
    std::mt19937_64 random(seed);
    std::vector<Op> out;
    for (int i = 0; i < steps; ++i) {
        Op op;
        // The whole-period steps (the bank copy pays every voucher waiting, the upload every fee)
        // are drawn a fifth as often as the others, so that fees wait for their vouchers; the
        // steps on what few receipts allow (a fee's voucher and what becomes of it, a credit
        // memo, a redemption) twice as often.
        static const std::set<OpKind> twice = {OpKind::OrFee,         OpKind::NumberFee, OpKind::ReleaseVoucher,
                                               OpKind::RecallVoucher, OpKind::DvBatch,   OpKind::CreditMemo,
                                               OpKind::LoyaltyRedeem, OpKind::LoyaltyBill, OpKind::NextShift,
                                               OpKind::Register};
        do op.kind = ops[random() % ops.size()];
        while (((op.kind == OpKind::BankCopy || op.kind == OpKind::DvUpload) && random() % 5 != 0) ||
               (!twice.count(op.kind) && random() % 2 != 0));
        op.a = int(random() % 12);
        op.b = int(random() % 12);
        // Three steps in five work on what the step before made, mostly on the newest of it;
        // four in five after a fee's step (the chain fee, voucher, batch or bank copy, upload).
        static const std::set<OpKind> feeSteps = {OpKind::OrFee, OpKind::PrFee, OpKind::NumberFee, OpKind::ReleaseVoucher,
                                                  OpKind::RecallVoucher, OpKind::DvBatch, OpKind::BankCopy};
        if (!out.empty() && random() % 5 < (feeSteps.count(out.back().kind) ? 4u : 3u)) {
            const auto chain = Chains().find(out.back().kind);
            if (chain != Chains().end()) {
                std::vector<OpKind> next;
                for (OpKind k : chain->second)
                    if (std::find(ops.begin(), ops.end(), k) != ops.end()) next.push_back(k);
                if (!next.empty()) {
                    op.kind = next[random() % next.size()];
                    static const std::set<OpKind> picking = {OpKind::ApplyPR, OpKind::PostPR, OpKind::Cancel, OpKind::Adjust,
                                                             OpKind::NumberFee, OpKind::ReleaseVoucher, OpKind::RecallVoucher,
                                                             OpKind::DvBatch, OpKind::RefundItem, OpKind::CreditMemo};
                    // The newest mostly, else one of the two made before it.
                    if (picking.count(op.kind) && random() % 4 != 0) op.a = random() % 3 == 0 ? -2 - int(random() % 2) : -1;
                }
            }
        }
        out.push_back(op);
    }
    return out;
}

RunResult Play(const std::vector<Op>& ops, const Options& options) {
    RunResult result;
    Run run(options);
    for (int i = 0; i < int(ops.size()); ++i) {
        QString what, raised;
        bool done = false;
        try {
            done = run.Step(ops[i], &what);
        } catch (const db::DbError& e) {
            raised = e.Info().Description;
        } catch (const std::exception& e) {
            raised = QString::fromLocal8Bit(e.what());
        }
        ++result.stepsRun;
        if (!raised.isEmpty()) what = QStringLiteral("raised: ") + raised;
        result.log << QStringLiteral("%1. %2: %3").arg(i + 1).arg(Describe(ops[i]), what);
        // The step against what the model said of it.
        QString judged;
        OpCount& count = result.counts[ops[i].kind];
        using Expect = Run::Expect;
        if (!raised.isEmpty())
            judged = QStringLiteral("the step raised: ") + raised;
        else if (run.expect_ == Expect::Nothing)
            ++count.idle;
        else if (done && run.expect_ == Expect::Refuse)
            judged = QStringLiteral("done, where the model refuses it");
        else if (!done && run.expect_ == Expect::Succeed)
            judged = QStringLiteral("refused, where the model says it must be done");
        else
            ++(done ? count.succeeded : count.refused);
        if (done && judged.isEmpty() && run.expect_ == Expect::Succeed) result.firstDone.try_emplace(Name(ops[i].kind), i);
        if (!done && run.expect_ != Expect::Nothing) ++result.refused;
        if (!judged.isEmpty()) judged += QStringLiteral(" (%1: %2)").arg(Describe(ops[i]), what);
        GroupedReading() = std::size_t(i) + 1 >= ops.size() ? GroupedRead::All : GroupedRead::Summary;
        QString wrong = judged.isEmpty() ? run.Check() : judged;
        GroupedReading() = GroupedRead::All;
        if (wrong.isEmpty() && run.expect_ != Expect::Nothing)
            for (Link l : run.links_) {
                ++result.links[QString::fromLatin1(kLinkNames[int(l)])];
                result.firstDone.try_emplace(QString::fromLatin1(kLinkNames[int(l)]), i);
            }
        if (judged.isEmpty() && run.paidTwice_) wrong += QStringLiteral(" an assessment was paid twice");
        if (!wrong.isEmpty()) {
            result.violation = Violation{i, wrong};
            return result;
        }
    }
    return result;
}

// A violation's kind: its text without the figures and numbers that change as steps are left
// out ("card 000102 holds -200.00 points" and "card 000102 holds -5.00 points" are one kind).
QString KindOf(const QString& violation) {
    static const QRegularExpression figures(QStringLiteral("[0-9][0-9,.]*"));
    QString kind = violation;
    return kind.replace(figures, QStringLiteral("#"));
}

std::vector<Op> Shrink(std::vector<Op> ops, RunResult& result, const Options& options) {
    if (!result.violation) return ops;
    const QString kind = KindOf(result.violation->what);
    ops.resize(result.violation->step + 1);
    // A shorter or simpler sequence is kept while it breaks the model the same way.
    auto keeps = [&](std::vector<Op> candidate) {
        if (candidate.empty()) return false;
        RunResult r = Play(candidate, options);
        if (!r.violation || KindOf(r.violation->what) != kind) return false;
        candidate.resize(r.violation->step + 1);
        ops = std::move(candidate);
        result = std::move(r);
        return true;
    };
    // Chunks of halving size left out, then each step's choices made smaller (the first of
    // each, then half of it), then single steps again.
    for (std::size_t chunk = std::max<std::size_t>(1, ops.size() / 2);; chunk = std::max<std::size_t>(1, chunk / 2)) {
        bool removed = false;
        for (std::size_t at = 0; at + chunk <= ops.size();) {
            std::vector<Op> shorter(ops.begin(), ops.begin() + at);
            shorter.insert(shorter.end(), ops.begin() + at + chunk, ops.end());
            if (keeps(shorter))
                removed = true;
            else
                at += chunk;
        }
        if (chunk == 1 && !removed) break;
    }
    for (std::size_t i = 0; i < ops.size(); ++i)
        for (int Op::*choice : {&Op::a, &Op::b})
            for (bool smaller = true; smaller && ops[i].*choice != 0;) {
                smaller = false;
                for (int value : {0, ops[i].*choice < 0 ? -1 : ops[i].*choice / 2}) {
                    if (value == ops[i].*choice || i >= ops.size()) continue;
                    std::vector<Op> simpler = ops;
                    simpler[i].*choice = value;
                    if (keeps(simpler)) {
                        smaller = true;
                        break;
                    }
                }
            }
    for (std::size_t at = 0; at < ops.size();) {
        std::vector<Op> shorter = ops;
        shorter.erase(shorter.begin() + std::ptrdiff_t(at));
        if (!keeps(shorter)) ++at;
    }
    return ops;
}

}  // namespace moneyday
