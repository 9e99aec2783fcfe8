#include "ShiftWalk.h"

#include "ShrinkWalk.h"
#include "Walk.h"

#include <QStringList>

#include <iterator>
#include <random>

namespace shiftwalk {

QString Name(StepKind kind) {
    switch (kind) {
    case StepKind::Slip: return QStringLiteral("slip typed");
    case StepKind::Discount: return QStringLiteral("discount");
    case StepKind::Tender: return QStringLiteral("cash tender");
    case StepKind::RemoveLine: return QStringLiteral("remove line");
    case StepKind::RemoveItem: return QStringLiteral("remove item");
    case StepKind::Reset: return QStringLiteral("reset");
    case StepKind::Save: return QStringLiteral("save");
    case StepKind::ShiftTab: return QStringLiteral("shift+tab");
    case StepKind::Escape: return QStringLiteral("esc");
    case StepKind::EditLine: return QStringLiteral("edit line");
    case StepKind::Check: return QStringLiteral("check tender");
    case StepKind::Card: return QStringLiteral("card tender");
    case StepKind::SlipPicked: return QStringLiteral("slip picked F1");
    case StepKind::Series: return QStringLiteral("series chosen");
    case StepKind::DebitCard: return QStringLiteral("debit card");
    case StepKind::TypedLine: return QStringLiteral("typed line");
    case StepKind::F9: return QStringLiteral("F9");
    case StepKind::CompanyLine: return QStringLiteral("company line");
    case StepKind::AppliedTR: return QStringLiteral("TR applied");
    case StepKind::ClassPercent: return QStringLiteral("class percent");
    case StepKind::HospCash: return QStringLiteral("hosp. no. cash");
    case StepKind::OtherCode: return QStringLiteral("other code");
    case StepKind::SkipClick: return QStringLiteral("skip click");
    case StepKind::PaidWhole: return QStringLiteral("paid whole");
    case StepKind::DiscountOption: return QStringLiteral("disc. option");
    case StepKind::ListEsc: return QStringLiteral("list Esc");
    case StepKind::RefusedSlip: return QStringLiteral("refused slip");
    }
    return {};
}

QString Describe(const Step& s) { return QStringLiteral("%1(%2,%3)").arg(Name(s.kind)).arg(s.a).arg(s.b); }

std::vector<StepKind> AllSteps() {
    return {StepKind::Slip,     StepKind::Discount, StepKind::Tender, StepKind::RemoveLine, StepKind::RemoveItem,
            StepKind::Reset,    StepKind::Save,     StepKind::ShiftTab, StepKind::Escape, StepKind::EditLine,
            StepKind::Check,    StepKind::Card,     StepKind::SlipPicked, StepKind::TypedLine, StepKind::F9, StepKind::CompanyLine,
            StepKind::Series,   StepKind::DebitCard, StepKind::AppliedTR, StepKind::ClassPercent, StepKind::HospCash,
            StepKind::OtherCode, StepKind::SkipClick, StepKind::PaidWhole, StepKind::DiscountOption, StepKind::ListEsc,
            StepKind::RefusedSlip};
}

std::vector<StepKind> StepsBeforeSkips() {
    std::vector<StepKind> out = AllSteps();
    std::erase_if(out, [](StepKind k) {
        return k == StepKind::SkipClick || k == StepKind::PaidWhole || k == StepKind::DiscountOption || k == StepKind::ListEsc ||
               k == StepKind::RefusedSlip;
    });
    return out;
}

std::vector<StepKind> StepsBeforeCodes() {
    std::vector<StepKind> out = StepsBeforeSkips();
    std::erase_if(out, [](StepKind k) { return k == StepKind::HospCash || k == StepKind::OtherCode; });
    return out;
}

std::vector<StepKind> StepsBeforeTender() {
    std::vector<StepKind> out = StepsBeforeCodes();
    std::erase_if(out, [](StepKind k) { return k == StepKind::AppliedTR || k == StepKind::ClassPercent; });
    return out;
}

QStringList AllWays() {
    return {QStringLiteral("payee Cancel"), QStringLiteral("MD fee taken"), QStringLiteral("F1 on company"),
            QStringLiteral("Qty keyed by Hosp. No."), QStringLiteral("bill line on a zero bill"), QStringLiteral("INDIVIDUAL account taken"),
            QStringLiteral("company's account refused"), QStringLiteral("accounts list closed"), QStringLiteral("other charges paid"),
            QStringLiteral("cash clicked and typed"), QStringLiteral("code list left by Esc"), QStringLiteral("card list left by Esc"),
            QStringLiteral("account codes left by Esc"), QStringLiteral("next line's account code left"),
            QStringLiteral("tendered clicked straight"), QStringLiteral("paid whole after a tender"),
            QStringLiteral("TRs above: line removed"), QStringLiteral("TRs above: item removed"), QStringLiteral("TRs above: check"),
            QStringLiteral("TRs above: card"), QStringLiteral("TRs above: Item Amount"), QStringLiteral("TRs above: discount"),
            QStringLiteral("TRs above: percent"), QStringLiteral("tendered proposed going back")};
}

QStringList AllJudgments() {
    return {QStringLiteral("figures"), QStringLiteral("keyboard"), QStringLiteral("fresh"), QStringLiteral("saved"),
            QStringLiteral("counter")};
}

std::vector<Step> Generate(std::uint64_t seed, int steps, const std::vector<StepKind>& kinds) {
    std::mt19937_64 rng(seed * 0x9E3779B97F4A7C15ull + 17);
    // A cashier's weights: slips and the tender most, the ways out less.
    std::vector<int> weights;
    for (StepKind k : kinds) {
        switch (k) {
        case StepKind::Slip: weights.push_back(5); break;
        case StepKind::Tender: weights.push_back(4); break;
        case StepKind::Save: weights.push_back(4); break;
        case StepKind::Discount: weights.push_back(3); break;
        case StepKind::TypedLine: weights.push_back(4); break;
        default: weights.push_back(2); break;
        }
    }
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    std::uniform_int_distribution<int> choice(0, 5);
    std::vector<Step> out;
    const auto has = [&kinds](StepKind k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); };
    std::uniform_int_distribution<int> coin(0, 1);
    for (int i = 0; i < steps; ++i) {
        StepKind k = kinds[std::size_t(pick(rng))];
        // One step in two after a tender is the save, and one in two after a save the next
        // receipt's first slip: a shift's receipts follow each other.
        if (!out.empty() && out.back().kind == StepKind::Tender && has(StepKind::Save) && coin(rng)) k = StepKind::Save;
        // One in two after a check or card the cash tendered for the rest.
        else if (!out.empty() && (out.back().kind == StepKind::Check || out.back().kind == StepKind::Card) && has(StepKind::Tender) &&
                 coin(rng))
            k = StepKind::Tender;
        else if (!out.empty() && out.back().kind == StepKind::Save && has(StepKind::Slip) && coin(rng)) k = StepKind::Slip;
        out.push_back({k, choice(rng), choice(rng)});
    }
    return out;
}

RunResult Play(WindowKind window, const std::vector<Step>& steps, const Variant& variant, const std::function<void()>& onFile) {
    return Walk(window, steps, variant).Run(onFile);
}

Variant VariantOf(WindowKind window, int seed) {
    if (window != WindowKind::Or) return {};
    // The OR window's seeds (even, not of three) go round: the demo's own site as it is; with
    // the separate VAT series and debit cards; GARPU (its VAT numbers of five digits, Qty keyed)
    // with the separate series; FOLU (its Vat receipts numbered by the main counter) with the
    // separate series and debit cards. Seeds ending in 7 play at SOLVIT and seeds of 18 in each
    // 20 at WENTAF (below).
    static const Variant variants[] = {
        {QString(), false, false},
        {QString(), true, true},
        {QStringLiteral("GARPU"), true, false},
        {QStringLiteral("FOLU"), true, true},
    };
    // Seeds ending in 7 play at SOLVIT (where a patient's bill is taken on the patient's
    // company's account), as the demo's own site otherwise.
    if (seed % 10 == 7) return {QStringLiteral("SOLVIT"), false, false};
    // Seeds of 18 in each 20 play at WENTAF (where the OR window takes other charges).
    if (seed % 20 == 18) return {QStringLiteral("WENTAF"), false, false};
    return variants[std::size_t(seed / 2) % std::size(variants)];
}

QString Describe(const Variant& v) {
    QStringList out{v.site.isEmpty() ? QStringLiteral("DEMO") : v.site};
    if (v.sepVat) out << QStringLiteral("separate VAT series");
    if (v.debitCard) out << QStringLiteral("debit cards");
    return out.join(QStringLiteral(", "));
}

std::vector<Step> Shrink(WindowKind window, std::vector<Step> steps, RunResult& result, const Variant& variant) {
    return ShrinkWalk(std::move(steps), result, [&](const std::vector<Step>& walk) { return Play(window, walk, variant); });
}

}  // namespace shiftwalk
