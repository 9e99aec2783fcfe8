// The driver: each operation of the day played on the program as its window plays it, and on
// the model by plain arithmetic; what the model says of it (done, refused, nothing to do on) and
// the chains' links it reached (MoneyDayRun.h).

#include "MoneyDayRun.h"

namespace moneyday {

// Runs one step; false when the program refused or failed it (the model unchanged).
bool Run::Step(const Op& op, QString* what) {
    expect_ = Expect::Succeed;
    links_.clear();
    switch (op.kind) {
    case OpKind::OrBill: return SaveBill(op, false, what);
    case OpKind::PrBill: return SaveBill(op, true, what);
    case OpKind::OrSlip: return SaveSlip(op, false, what);
    case OpKind::PrSlip: return SaveSlip(op, true, what);
    case OpKind::OrTyped: return SaveTyped(op, false, what);
    case OpKind::PrTyped: return SaveTyped(op, true, what);
    case OpKind::ApplyPR: return Apply(op, what);
    case OpKind::PostPR: return Post(op, what);
    case OpKind::Cancel: return Cancel(op, what);
    case OpKind::Adjust: return Adjust(op, what);
    case OpKind::DebitDeposit: return Deposit(op, what);
    case OpKind::DebitPayment: return PayFromCard(op, what);
    case OpKind::NextDay: return NextDay(what);
    case OpKind::OrFee: return SaveFee(op, false, what);
    case OpKind::NumberFee: return NumberFee(op, what);
    case OpKind::ReleaseVoucher: return ReleaseOrRecall(op, true, what);
    case OpKind::RecallVoucher: return ReleaseOrRecall(op, false, what);
    case OpKind::DvBatch: return Batch(op, what);
    case OpKind::BankCopy: return CopyToBank(what);
    case OpKind::DvUpload: return Upload(what);
    case OpKind::RefundItem: return RefundItem(op, what);
    case OpKind::CreditMemo: return ReturnItem(op, what);
    case OpKind::DepositRefund: return RefundDeposit(op, what);
    case OpKind::LoyaltyEarn: return EarnPoints(op, what);
    case OpKind::LoyaltyRedeem: return RedeemPoints(op, what);
    case OpKind::PrFee: return SaveFee(op, true, what);
    case OpKind::LoyaltyBill: return LoyaltyOnBill(op, what);
    case OpKind::CompanyPoints: return PostCompanyPoints(what);
    case OpKind::ClockApart: return MoveClock(op, what);
    case OpKind::DoctorRate: return ChangeRate(op, what);
    case OpKind::NextShift: return NextShift(what);
    case OpKind::Register: return SaveRegisters(what);
    case OpKind::PettyCash: return SavePettyCash(op, what);
    case OpKind::Manual: {
        // The manual window's save of the same entries, numbered in the manual series.
        manual_ = true;
        const bool done = op.b % 2 ? SaveBill(op, false, what) : SaveTyped(op, false, what);
        manual_ = false;
        return done;
    }
    }
    return false;
}

// A new receipt's number in its series.
QString Run::NextNumber(bool temporary) {
    return temporary ? PRNumber(model_.nextPR) : manual_ ? ManualNumber(model_.nextManual) : ORNumber(model_.nextOR);
}

void Run::SetTender(entry::ReceiptSaveInput& in, Receipt& r, Cents total, int b) {
    in.totalAmount = rt::ReadBox(Amount(total));
    r.amount = total;
    r.tender = Tender(b % 3);
    switch (r.tender) {
    case Tender::Cash:
    case Tender::DebitCard:
        in.cashAmount = rt::ReadBox(Amount(total));
        in.cashTendered = rt::ReadBox(Amount(total + (b % 2 ? 5000 : 0)));
        r.cash = total;
        r.tendered = true;
        r.change = b % 2 ? 5000 : 0;
        break;
    case Tender::Check:
        in.checkAmount = rt::ReadBox(Amount(total));
        in.checkNumber = QStringLiteral("CHK-%1").arg(model_.nextOR + model_.nextPR);
        in.draweeBank = QStringLiteral("BPI");
        r.check = total;
        break;
    case Tender::Card:
        in.cardAmount = rt::ReadBox(Amount(total));
        in.card = QStringLiteral("VISA");
        in.approval = QStringLiteral("AP-1");
        r.card = total;
        break;
    }
}

entry::ReceiptSaveResult Run::Save(entry::ReceiptSaveInput& in, bool temporary) {
    db::Connection save = desk_.Own();
    if (manual_) {
        in.counters.NextORNumber = model_.nextOR;
        in.terminal.NextPRNumber = model_.nextPR;
        in.terminal.NextManualORNumber = model_.nextManual;
        in.terminal.ManualORSuffix = QStringLiteral("M");
        return entry::SaveReceiptOfKind(entry::ManualSaveDescription(), in, save);
    }
    if (temporary) {
        in.counters.NextORNumber = model_.nextOR;
        in.terminal.NextPRNumber = model_.nextPR;
        return entry::SaveReceiptOfKind(entry::TemporarySaveDescription(), in, save);
    }
    in.counters.NextORNumber = model_.nextOR;
    in.terminal.NextPRNumber = model_.nextPR;
    return entry::SaveOfficialReceipt(in, save, session::Current().Db, {});
}

bool Run::Saved(const entry::ReceiptSaveResult& result, Receipt r, const entry::ReceiptSaveInput& in, QString* what) {
    if (result.status != entry::ReceiptSaveResult::Saved) {
        *what = QStringLiteral("not saved: ") + result.refusal + result.error.Description;
        return false;
    }
    r.lines = in.lines;
    r.items = in.items;
    r.shift = in.terminal.ShiftNum;
    r.units = UnitsOf(in.lines, in.items, r.slip, r.slipTyped);
    r.code = in.paymentCodeText;
    r.idNum = in.idNum;
    r.hospnum = in.patientHospnum;
    r.payor = in.payor;
    if (r.temporary)
        ++model_.nextPR;
    else if (manual_)
        ++model_.nextManual;
    else
        ++model_.nextOR;
    *what = QStringLiteral("%1 saved, %2").arg(r.number, Amount(r.amount));
    if (model_.clockOffset != 0) Reached(Link::ClockReceipt);
    model_.receipts.push_back(std::move(r));
    return true;
}

void Run::BillPatient(entry::ReceiptSaveInput& in) {
    in.paymentCodeText = QStringLiteral("INPATIENT-BILL");
    in.idNum = QStringLiteral("24001");
    in.payor = QStringLiteral("DELA CRUZ, JUAN");
    in.patientHospnum = QStringLiteral("000101");
}

bool Run::SaveBill(const Op& op, bool temporary, QString* what) {
    Receipt r;
    r.temporary = temporary;
    r.number = NextNumber(temporary);
    r.day = model_.day;
    const Cents amount = kBillAmounts[op.a % std::size(kBillAmounts)];
    entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
    BillPatient(in);
    entry::PaymentLine bill;
    bill.Reference = QStringLiteral("BILL-0001");
    bill.Code = QStringLiteral("HB");
    bill.Description = QStringLiteral("HOSPITAL BILL");
    bill.Amount = bill.Net = rt::Currency::FromCents(amount);
    bill.RefNo = QStringLiteral("1200");
    in.lines = {bill};
    SetTender(in, r, amount, op.b);
    r.bill = amount;
    r.typedPatientType = QStringLiteral("I");
    const auto result = Save(in, temporary);
    return Saved(result, r, in, what);
}

void Run::SlipPatient(entry::ReceiptSaveInput& in) {
    in.idNum = QStringLiteral("000102B");
    in.payor = QStringLiteral("SANTOS, ANA L.");
    in.patientHospnum = QStringLiteral("000102");
}

bool Run::SaveSlip(const Op& op, bool temporary, QString* what) {
    const int slip = op.a % int(Slips().size());
    Receipt r;
    r.temporary = temporary;
    r.number = NextNumber(temporary);
    r.day = model_.day;
    const Slip& s = Slips()[slip];
    entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
    SlipPatient(in);
    entry::PaymentLine l;
    l.SlipMark = QStringLiteral("*");
    l.Reference = QString::fromLatin1(s.number);
    l.Code = QString::fromLatin1(s.code);
    l.Description = QStringLiteral("LABORATORY");
    l.Amount = l.Net = rt::Currency::FromCents(s.Total());
    l.IDNum = QStringLiteral("000102B");
    l.SourceID = QStringLiteral("LB");
    l.Checker = QStringLiteral("3001");
    in.lines = {l};
    for (int i = 0; i < int(s.items.size()); ++i) in.items.push_back(desk_.SlipItem(slip, i));
    SetTender(in, r, s.Total(), op.b);
    // A paid assessment is paid once: the model refuses it too.
    // A returned or refunded item is revoked: not paid again.
    bool revoked = false;
    for (int i = 0; i < int(s.items.size()); ++i) revoked = revoked || model_.revoked.count({slip, i});
    const bool open = !model_.SlipPaid(slip) && !revoked;
    expect_ = open ? Expect::Succeed : Expect::Refuse;
    r.slip = slip;
    const auto result = Save(in, temporary);
    if (!open) {
        if (result.status == entry::ReceiptSaveResult::Saved) {
            Saved(result, r, in, what);
            *what += QStringLiteral(" (the assessment was paid already)");
            paidTwice_ = true;
            return true;
        }
        *what = QStringLiteral("refused: %1 is %2: %3").arg(QLatin1String(s.number), revoked ? QStringLiteral("revoked") : QStringLiteral("paid"), result.refusal + result.error.Description);
        return false;
    }
    if (!Saved(result, r, in, what)) return false;
    for (int i = 0; i < int(s.items.size()); ++i) model_.revoked.erase({slip, i});
    return true;
}

bool Run::SaveTyped(const Op& op, bool temporary, QString* what) {
    Receipt r;
    r.temporary = temporary;
    r.number = NextNumber(temporary);
    r.day = model_.day;
    entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
    SlipPatient(in);
    in.lines = {DietaryLine()};
    SetTender(in, r, 45000, op.a + op.b);
    const auto result = Save(in, temporary);
    return Saved(result, r, in, what);
}

// A dietary consultation of 500.00 less a 10 % family discount: 450.00.
entry::PaymentLine Run::DietaryLine() {
    entry::PaymentLine l;
    l.Reference = QStringLiteral("S1");
    l.Code = QStringLiteral("DI");
    l.Description = QStringLiteral("DIETARY CONSULTATION");
    l.Amount = rt::Currency::FromCents(50000);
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

// A medical certificate line of `amount`, no discount.
entry::PaymentLine Run::CertificateLine(Cents amount) {
    entry::PaymentLine l;
    l.Reference = QStringLiteral("MISC-01");
    l.Code = QStringLiteral("MS");
    l.Description = QStringLiteral("MEDICAL CERTIFICATE");
    l.Amount = l.Net = rt::Currency::FromCents(amount);
    l.ItemID = QStringLiteral("MC");
    l.DrCr = QStringLiteral("D");
    return l;
}

// The refund window's posting for 24005: the refund and the fee are refused beyond the
// patient's credit, the fee beyond the refund; the receipt is the fee less the refund.
bool Run::RefundDeposit(const Op& op, QString* what) {
    const CorrectionClock clock(*this);
    const Cents refund = kRefundAmounts[op.a % std::size(kRefundAmounts)];
    const Cents fee = op.b % 2 ? kRefundFee : 0;
    Receipt r;
    r.number = ORNumber(model_.nextOR);  // an official receipt of the main series, on any desk
    r.day = model_.day;
    r.depositRefund = true;
    r.typedPatientType = QStringLiteral("I");
    corrections::OverDepositRefundInput in;
    in.receiptNumber = r.number;
    in.paymentCode = QStringLiteral("I");
    in.idNum = QStringLiteral("24005");
    in.payor = QStringLiteral("TAN, WILLIAM");
    in.hospitalRefund = Amount(refund);
    in.lines.resize(corrections::OverDepositRefund::kLines);
    if (fee) in.lines[0] = {QStringLiteral("D001"), Amount(fee), QStringLiteral("10")};
    corrections::RefundContext c;
    c.employeeCode = QStringLiteral("1001");
    c.collectionDate = desk_.Day(model_.day);
    c.site = session::Current().site;
    c.shiftNum = desk_.shift;
    r.shift = desk_.shift;
    c.principalOR = QStringLiteral("PO0000001");
    c.batchNo = QStringLiteral("1");
    // The cashier's terminal row as the receipt saves write it: the refund takes its number
    // from the main series and moves its counter.
    entry::ReceiptSaveInput desk = desk_.Input(r.number, model_.day);
    desk.counters.NextORNumber = model_.nextOR;
    desk.terminal.NextManualORNumber = model_.nextManual;
    desk.terminal.ManualORSuffix = QStringLiteral("M");
    c.terminal = entry::TerminalRowArgs(desk, desk.counters, model_.nextPR);
    const Cents credit = -model_.Owed24005();
    const bool allowed = refund <= credit && fee <= refund;
    expect_ = allowed ? Expect::Succeed : Expect::Refuse;
    const corrections::CorrectionOutcome out = corrections::OverDepositRefund::Post(in, c, desk_.Own());
    if (out.committed != allowed)
        unexpected_ = QStringLiteral("a refund of %1 (fee %2) on a credit of %3 was %4")
                          .arg(Amount(refund), Amount(fee), Amount(credit), out.committed ? QStringLiteral("posted") : QStringLiteral("refused: ") + out.error.Description);
    if (!out.committed) {
        *what = QStringLiteral("refused: ") + out.error.Description;
        return false;
    }
    r.amount = r.cash = r.credit = fee - refund;
    r.refundFee = fee;
    ++model_.nextOR;
    *what = QStringLiteral("%1 refunds %2, fee %3").arg(r.number, Amount(refund), Amount(fee));
    model_.receipts.push_back(std::move(r));
    return true;
}

// The save's loyalty questions as the receipt windows ask them, the cashier accepting the
// points offered onto the patient's card.
entry::LoyaltyQuestions Run::Questions(const QString& card) {
    entry::LoyaltyQuestions q;
    q.hasCardMaster = [](const QString& hospnum) { return HasCardMaster(hospnum); };
    q.readBill = [](const QString& idNum) { return entry::ReadBillLoyalty(session::Current().Db, idNum); };
    q.askCard = [card](rt::Currency offered) -> std::optional<entry::LoyaltyQuestions::CardAnswer> {
        return entry::LoyaltyQuestions::CardAnswer{card, offered};
    };
    q.admissionCredited = [](const QString& idNum) { return entry::AdmissionPointsCredited(session::Current().Db, idNum); };
    return q;
}

// A certificate of visit 000102B whose points base is offered onto card 000102. A cash
// transaction earns on what it pays, each receipt once (the once-per-admission rule is
// the bill's points, the admission's receipts or its company posting).
bool Run::EarnPoints(const Op& op, QString* what) {
    Receipt r;
    r.number = NextNumber(false);
    r.day = model_.day;
    entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
    SlipPatient(in);
    entry::PaymentLine l = CertificateLine(45000);
    l.IDNum = QStringLiteral("000102B");
    in.lines = {l};
    SetTender(in, r, 45000, op.b);
    const Cents points = kEarnPoints[op.a % std::size(kEarnPoints)];
    in.loyaltyBase = rt::Currency::FromCents(points);
    entry::AskLoyaltyQuestions(in, Questions());
    const Cents expected = points;
    const Cents earned = in.loyaltyCardNumber.isEmpty() ? 0 : in.loyaltyBase.Cents();
    if (earned != expected)
        unexpected_ = QStringLiteral("%1 was offered %2 points, %3 expected").arg(r.number, Amount(earned), Amount(expected));
    r.earnCard = QStringLiteral("000102");
    r.earned = earned;
    const auto result = Save(in, false);
    if (!Saved(result, r, in, what)) return false;
    *what += QStringLiteral(", %1 points earned").arg(Amount(earned));
    return true;
}

Run::RedeemFrom Run::RedemptionSource(int choice) {
    static const char* const cards[] = {"000102", "000101", "D001", "D003"};
    const int i = choice % 4;
    return {QString::fromLatin1(cards[i]), i < 2 ? QStringLiteral("VR") : QStringLiteral("DL")};
}

Cents Run::Balance(const RedeemFrom& from) const {
    return from.kind == QLatin1String("DL") ? model_.DoctorPoints(from.card) : model_.Points(from.card);
}

// A 3,000.00 certificate (its whole amount the patient's points base) less points redeemed
// from a patient's card or a doctor's points, saved as the OR window saves it: the loyalty
// questions asked with the card the redemption left as the receipt's. What the points do not
// pay earns onto the patient's card: the card redeemed from, or for a doctor's points the
// card the cashier names for patient 000102. Refused beyond the card's or doctor's points.
bool Run::RedeemPoints(const Op& op, QString* what) {
    const RedeemFrom from = RedemptionSource(op.b);
    const Cents points = kRedeemPoints[op.a % std::size(kRedeemPoints)];
    Receipt r;
    r.number = NextNumber(false);
    r.day = model_.day;
    entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
    SlipPatient(in);
    entry::PaymentLine certificate = CertificateLine(kRedeemedLine);
    certificate.HospitalShare = rt::Currency::FromCents(kRedeemedLine);
    in.lines = {certificate, RedemptionLine(points, from.card, QStringLiteral("000102B"), from.kind)};
    in.loyaltyCardNumber = from.card;
    in.loyaltyBase = rt::Currency::FromCents(kRedeemedLine);
    SetTender(in, r, kRedeemedLine - points, op.b / 4);
    r.redeemCard = from.card;
    r.redeemKind = from.kind;
    r.redeemed = points;
    const bool covered = Balance(from) >= points;
    expect_ = covered ? Expect::Succeed : Expect::Refuse;
    // What the points did not pay earns.
    const Cents earned = kRedeemedLine - points;
    const QString earnCard = from.kind == QLatin1String("VR") ? from.card : QStringLiteral("000102");
    entry::AskLoyaltyQuestions(in, Questions(earnCard));
    const Cents offered = in.loyaltyCardNumber.isEmpty() ? 0 : in.loyaltyBase.Cents();
    if (offered != earned || in.loyaltyCardNumber != earnCard)
        unexpected_ = QStringLiteral("%1, %2 of its 3,000.00 paid by %3's points, was to earn %4 onto %5: %6 onto '%7'")
                          .arg(r.number, Amount(points), from.card, Amount(earned), earnCard, Amount(offered),
                               in.loyaltyCardNumber);
    r.earnCard = earnCard;
    r.earned = earned;
    const auto result = Save(in, false);
    const bool saved = result.status == entry::ReceiptSaveResult::Saved;
    if (saved != covered && unexpected_.isEmpty())
        unexpected_ = QStringLiteral("%1 points of %2 holding %3 were %4")
                          .arg(Amount(points), from.card, Amount(Balance(from)),
                               saved ? QStringLiteral("redeemed") : QStringLiteral("refused: ") + result.refusal + result.error.Description);
    if (!Saved(result, r, in, what)) return false;
    Reached(Link::RedeemEarnsRest);
    if (from.kind == QLatin1String("DL")) Reached(Link::DoctorRedeem);
    *what += QStringLiteral(", %1 points of %2 redeemed, %3 earned onto %4").arg(Amount(points), from.card, Amount(earned), earnCard);
    return true;
}

// A patient's redemption line of `points` from `card`, for visit or admission `idNum`.
entry::PaymentLine Run::RedemptionLine(Cents points, const QString& card, const QString& idNum,
                                         const QString& kind) {
    entry::PaymentLine redeemed;
    redeemed.Reference = redeemed.Code = kind;
    redeemed.Description = QStringLiteral("REDEEMED POINTS (%1)").arg(kind);
    redeemed.Amount = redeemed.Net = -rt::Currency::FromCents(points);
    redeemed.IDNum = idNum;
    // The slip check writes the card of a doctors' redemption into its line; a patient's card
    // is the receipt's.
    if (kind == QLatin1String("DL")) redeemed.RedeemCardNo = card;
    return redeemed;
}

// Points on the receipts of bills, fees and deposits (op.b % 5 picks): 24001's bill paid
// (twice as often as the others), its points offered when the receipt settles the hospital
// charges still owed and the admission earned none yet (on a receipt or by the company
// posting); out-patient visit 000103B's bill (a receipt printed "O"), its points onto the
// patient's card 000103 on the same rule, once a visit; D002's fee paid partly by points of
// card 000102 or 000101 or of doctor D001 (op.a picks); a deposit earning points.
bool Run::LoyaltyOnBill(const Op& op, QString* what) {
    static const int kinds[] = {0, 1, 2, 3, 0};
    const int kind = kinds[op.b % 5];
    if (kind == 3) return Deposit(op, what, kEarnPoints[(op.a / 3) % std::size(kEarnPoints)]);
    Receipt r;
    r.number = NextNumber(false);
    r.day = model_.day;
    entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
    Cents redeemed = 0;
    static const int feeCards[] = {0, 1, 2};  // 000102, 000101, D001
    const RedeemFrom from = RedemptionSource(feeCards[(op.a / 2) % 3]);
    QString admission;
    if (kind == 2) {
        // D002's fee, part of it paid by points: the fee is the doctor's whole.
        redeemed = kFeeRedeemPoints[op.a % std::size(kFeeRedeemPoints)];
        FeePatient(in);
        in.lines = {FeeLine(), RedemptionLine(redeemed, from.card, QStringLiteral("000103B"), from.kind)};
        r.fee = int(model_.fees.size());
        r.typedPatientType = QStringLiteral("O");
    } else if (kind == 1) {
        const Cents amount = kVisitAmounts[op.a % std::size(kVisitAmounts)];
        FeePatient(in);
        entry::PaymentLine bill = BillLine(amount);
        bill.IDNum = QStringLiteral("000103B");
        in.lines = {bill};
        r.visit = amount;
        r.typedPatientType = QStringLiteral("O");
        admission = QStringLiteral("000103B");
    } else {
        const Cents amount = kBillLoyaltyAmounts[op.a % std::size(kBillLoyaltyAmounts)];
        BillPatient(in);
        in.lines = {BillLine(amount)};
        r.bill = amount;
        r.typedPatientType = QStringLiteral("I");
        admission = QStringLiteral("24001");
    }
    const Cents lines = kind == 2 ? kFee : r.bill + r.visit;
    if (redeemed) {
        in.loyaltyCardNumber = from.card;
        r.redeemCard = from.card;
        r.redeemKind = from.kind;
        r.redeemed = redeemed;
    }
    SetTender(in, r, lines - redeemed, (op.b / 5) % 2);
    // The points the bill earns, worked out: none once the admission or visit earned, nor
    // unless the receipt's hospital lines pay what is still owed of the charges.
    Cents earned = 0;
    if (kind != 2) {
        const bool visit = kind == 1;
        const bool credited = model_.Credited(admission);
        if (credited)
            Reached(visit ? Link::VisitSecond : model_.companyPoints > 0 ? Link::BillAfterCompany : Link::BillSecond);
        const Cents owed = visit ? model_.VisitServices() : model_.BillServices();
        const Cents base = visit ? kVisitPointsBase : kBillPointsBase;
        if (!credited && lines >= owed) earned = std::max<Cents>(0, std::min(lines - redeemed, base));
        if (earned > 0) {
            Reached(visit ? Link::VisitEarn : Link::BillEarn);
            if (model_.EarningCancelled(admission)) Reached(Link::CancelledBill);
        }
    }
    const QString earnCard = kind == 1 ? QStringLiteral("000103") : redeemed ? from.card : QStringLiteral("000102");
    entry::AskLoyaltyQuestions(in, Questions(earnCard));
    const Cents offered = in.loyaltyCardNumber.isEmpty() ? 0 : in.loyaltyBase.Cents();
    if (offered != earned || (earned > 0 && in.loyaltyCardNumber != earnCard))
        unexpected_ = QStringLiteral("%1 was given %2 points onto '%3'; %4 onto %5 worked out (hospital charges owed %6)")
                          .arg(r.number, Amount(offered), in.loyaltyCardNumber, Amount(earned), earnCard,
                               Amount(kind == 1 ? model_.VisitServices() : model_.BillServices()));
    if (earned > 0) {
        r.earnCard = earnCard;
        r.earned = earned;
        r.earnAdmission = admission;
    }
    const bool covered = !redeemed || Balance(from) >= redeemed;
    expect_ = covered ? Expect::Succeed : Expect::Refuse;
    const auto result = Save(in, false);
    if (!Saved(result, r, in, what)) return false;
    if (kind == 2) {
        model_.fees.push_back(Fee{r.number, model_.day, {}, Fee::None, false, model_.d002Rate});
        Reached(from.kind == QLatin1String("DL") ? Link::DoctorFeeRedeem : Link::FeeRedeem);
    }
    if (redeemed) *what += QStringLiteral(", %1 points of %2 redeemed").arg(Amount(redeemed), from.card);
    if (earned) *what += QStringLiteral(", %1 points earned").arg(Amount(earned));
    return true;
}

// A hospital bill line of `amount`.
entry::PaymentLine Run::BillLine(Cents amount) {
    entry::PaymentLine bill;
    bill.Reference = QStringLiteral("BILL-0001");
    bill.Code = QStringLiteral("HB");
    bill.Description = QStringLiteral("HOSPITAL BILL");
    bill.Amount = bill.Net = rt::Currency::FromCents(amount);
    bill.RefNo = QStringLiteral("1200");
    return bill;
}

// Out-patient 000103B, whose visit holds D002's fee and an emergency room fee.
void Run::FeePatient(entry::ReceiptSaveInput& in) {
    in.paymentCodeText = QStringLiteral("OPD-BILL");
    in.idNum = QStringLiteral("000103B");
    in.payor = QStringLiteral("REYES, MARIO P.");
    in.patientHospnum = QStringLiteral("000103");
}

// The company posting of admission 24001's points onto card 000102, as its window posts
// them: the points its bill's look-up shows, refused for an admission credited already (by
// a receipt of its bill, or by an earlier posting). The window's own look-up of the company
// account is no money rule of the ledger's: the posting is made as its Accept makes it.
bool Run::PostCompanyPoints(QString* what) {
    const bool credited = model_.AdmissionCredited();
    expect_ = credited ? Expect::Refuse : Expect::Succeed;
    if (credited) Reached(Link::CompanyRefused);
    const std::optional<entry::BillLoyalty> bill = entry::ReadBillLoyalty(session::Current().Db, QStringLiteral("24001"));
    const Cents points = bill ? bill->loyalty.Cents() : 0;
    if (points != kBillPointsBase)
        unexpected_ = QStringLiteral("24001's points base reads %1, %2 worked out").arg(Amount(points), Amount(kBillPointsBase));
    db::Connection save = desk_.Own();
    if (cards::AlreadyCredited(save, QStringLiteral("24001"))) {
        *what = QStringLiteral("refused: points were already credited for admission 24001");
        return false;
    }
    try {
        db::Transaction t(save);
        save.Execute(cards::CompanyPointsCommand(QStringLiteral("000101"), QStringLiteral("24001"), QStringLiteral("1001"),
                                                 rt::Currency::FromCents(points), QStringLiteral("000102")));
        t.Commit();
    } catch (const db::DbError& e) {
        *what = QStringLiteral("refused: ") + e.Info().Description;
        return false;
    }
    model_.companyPoints = points;
    Reached(Link::CompanyPosted);
    if (model_.EarningCancelled(QStringLiteral("24001"))) Reached(Link::CancelledCompany);
    *what = QStringLiteral("24001's %1 points posted onto 000102").arg(Amount(points));
    return true;
}

// An OR for an open PR's lines with the PR applied.
bool Run::Apply(const Op& op, QString* what) {
    const auto open = model_.Open(true);
    if (open.empty()) {
        expect_ = Expect::Nothing;
        *what = QStringLiteral("no open PR");
        return false;
    }
    const Receipt pr = *open[Pick(op.a, open.size())];
    Receipt r;
    r.number = NextNumber(false);
    r.day = model_.day;
    entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
    in.paymentCodeText = pr.code;
    in.idNum = pr.idNum;
    in.payor = pr.payor;
    in.patientHospnum = pr.hospnum;
    in.lines = pr.lines;
    in.items = pr.items;
    if (pr.slip >= 0) {
        // An assessment the PR paid is paid: the cashier types a line of its amount under
        // the assessment's code, and the items stay the PR's.
        const Slip& s = Slips()[pr.slip];
        entry::PaymentLine l;
        l.Reference = QStringLiteral("S1");
        l.Code = QString::fromLatin1(s.code);
        l.Description = QStringLiteral("LABORATORY");
        l.Amount = l.Net = rt::Currency::FromCents(s.Total());
        in.lines = {l};
        in.items.clear();
    }
    in.temporaryReceipts = {pr.number};
    // The OR takes nothing of its own: the PR's money comes with it in the tender it was
    // paid in.
    in.totalAmount = rt::ReadBox(Amount(pr.amount));
    r.amount = pr.amount;
    r.tender = pr.tender;
    r.cash = pr.cash;
    r.check = pr.check;
    r.card = pr.card;
    r.bill = pr.bill;
    r.slip = pr.slip;
    r.slipTyped = pr.slip >= 0;
    r.carries = pr.number;
    // The OR's own fee row carries the PR's fee from now on: a fee of its own.
    r.fee = pr.fee >= 0 ? int(model_.fees.size()) : -1;
    r.typedPatientType = pr.typedPatientType;
    // A PR whose fee is paid or on its way to the doctor is not applied: the OR would owe it again.
    expect_ = pr.fee >= 0 && model_.fees[pr.fee].paid != Fee::None ? Expect::Refuse : Expect::Succeed;
    const auto result = Save(in, false);
    if (!Saved(result, r, in, what)) return false;
    if (pr.fee >= 0) {
        if (model_.fees[pr.fee].paid != Fee::None)
            unexpected_ = QStringLiteral("%1's fee was paid and %2 owes it again").arg(pr.number, r.number);
        model_.fees.push_back(Fee{r.number, model_.day, {}, Fee::None, false, model_.d002Rate});
    }
    if (pr.check || pr.card) Reached(Link::AppliedCheckCard);
    Receipt* p = model_.Find(pr.number);
    p->state = Receipt::Applied;
    p->carriedBy = r.number;
    *what += QStringLiteral(", %1 applied").arg(pr.number);
    return true;
}

// TR Posting of an open PR to the next OR: the OR is the PR's, reported under its day. A PR
// of a day already left behind is posted only where earlier days' corrections are played:
// that day's lists keep the PR, and the OR, made of nothing else, is on no day's.
bool Run::Post(const Op& op, QString* what) {
    const CorrectionClock clock(*this);
    auto open = model_.Open(true);
    if (!options_.earlierDays)
        open.erase(std::remove_if(open.begin(), open.end(), [&](const Receipt* r) { return r->day != model_.day; }), open.end());
    if (open.empty()) {
        expect_ = Expect::Nothing;
        *what = QStringLiteral("no open PR");
        return false;
    }
    const Receipt pr = *open[Pick(op.a, open.size())];
    corrections::TRPosting::Posting p;
    p.prNumber = pr.number;
    p.orNumber = ORNumber(model_.nextOR);
    p.patientType = pr.typedPatientType;
    p.employeeCode = QStringLiteral("1001");
    p.serverDate = rt::Now();
    p.collectionDate = desk_.Day(model_.day);
    p.terminal.EmployeeCode = QStringLiteral("1001");
    p.terminal.ORSuffix = QStringLiteral("A");
    p.terminal.ORFrom = 1;
    p.terminal.ORTo = 5000;
    const corrections::CorrectionOutcome out = corrections::TRPosting::Post(p, desk_.Own());
    if (!out.committed) {
        *what = QStringLiteral("not posted: ") + out.error.Description;
        return false;
    }
    if (pr.day < model_.day) Reached(Link::LaterPosting);
    ClockLink();
    model_.correctedOn[pr.number].insert(model_.day);
    model_.correctedOn[p.orNumber].insert(model_.day);
    Receipt r = pr;
    r.number = p.orNumber;
    r.temporary = false;
    r.carries = pr.number;
    r.viaPosting = true;
    r.state = Receipt::Live;
    ++model_.nextOR;
    Receipt* src = model_.Find(pr.number);
    src->state = Receipt::Posted;
    src->carriedBy = r.number;
    *what = QStringLiteral("%1 posted to %2").arg(pr.number, r.number);
    model_.receipts.push_back(std::move(r));
    return true;
}

bool Run::Cancel(const Op& op, QString* what) {
    const CorrectionClock clock(*this);
    std::vector<Receipt*> live;
    for (Receipt& r : model_.receipts)
        if (r.state == Receipt::Live && (options_.earlierDays || r.day == model_.day)) live.push_back(&r);
    if (live.empty()) {
        expect_ = Expect::Nothing;
        *what = QStringLiteral("nothing to cancel");
        return false;
    }
    Receipt& r = *live[Pick(op.a, live.size())];
    corrections::ReceiptCancellation::Posting p;
    p.action = corrections::ReceiptCancellation::Cancel;
    p.number = r.number;
    p.reason = QStringLiteral("Wrong payor");
    p.employeeCode = QStringLiteral("1001");
    p.supervisorID = QStringLiteral("2001");
    p.collectorID = QStringLiteral("1001");
    p.patientType = r.typedPatientType;
    p.allowDebitCard = true;
    // As the window gives them: the server's time (the clock's) and the session's collection day.
    p.serverDate = rt::Now();
    p.collectionDate = desk_.Day(model_.day);
    // A deposit already spent from the card is not given back.
    const bool overdraws = r.debit > 0 && model_.CardBalance() - r.debit < 0;
    // A receipt whose fee is paid or on its way to the doctor is not cancelled.
    const bool feePaid = r.fee >= 0 && model_.fees[r.fee].paid != Fee::None;
    // Nor one a correction took a line or an item off, nor one whose points were spent.
    const bool pointsSpent = r.earned > 0 && model_.Points(r.earnCard) < r.earned;
    expect_ = feePaid || overdraws || r.corrected || pointsSpent ? Expect::Refuse : Expect::Succeed;
    VoucherLink(r, Link::NumberedCancel, Link::BatchedCancel, Link::BankedCancel);
    const corrections::CorrectionOutcome out = corrections::ReceiptCancellation::Post(p, desk_.Own());
    if (out.committed && feePaid) unexpected_ = QStringLiteral("%1 was cancelled though its fee is paid").arg(r.number);
    if (!out.committed) {
        *what = QStringLiteral("%1 not cancelled: %2").arg(r.number, out.error.Description);
        return false;
    }
    r.state = Receipt::Cancelled;
    r.cancelDay = model_.day;
    ClockLink();
    model_.correctedOn[r.number].insert(model_.day);
    if (r.redeemKind == QLatin1String("DL") && r.redeemed > 0) Reached(Link::DoctorPointsCancel);
    if (r.tender == Tender::DebitCard) Reached(Link::DebitCancel);
    *what = QStringLiteral("%1 cancelled").arg(r.number);
    if (overdraws) *what += QStringLiteral(" (its deposit was spent from the card)");
    // The PR it carried: opened again where it was applied, cancelled with it where posted.
    if (!r.carries.isEmpty()) {
        Receipt* pr = model_.Find(r.carries);
        pr->state = r.viaPosting ? Receipt::Cancelled : Receipt::Live;
        if (r.viaPosting) pr->cancelDay = model_.day;
        pr->carriedBy.clear();
    }
    return true;
}

void Run::CardPatient(entry::ReceiptSaveInput& in) {
    in.idNum = QStringLiteral("000110B");
    in.payor = QStringLiteral("TAN, WILLIAM G.");
    in.patientHospnum = QStringLiteral("000110");
}

// A deposit onto DC-000110 in cash, 500.00 more handed over; `earn` points onto card 000102
// the cashier names for it (a deposit earns what it is given: no bill, no admission).
bool Run::Deposit(const Op& op, QString* what, Cents earn) {
    Receipt r;
    r.number = NextNumber(false);
    r.day = model_.day;
    const Cents amount = kDepositAmounts[op.a % std::size(kDepositAmounts)];
    entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
    CardPatient(in);
    in.paymentCodeText = QStringLiteral("DEPOSIT");
    in.transCode = QStringLiteral("DE");
    entry::PaymentLine l;
    l.Code = QStringLiteral("DE");
    l.Description = QStringLiteral("DEPOSIT");
    l.Amount = l.Net = rt::Currency::FromCents(amount);
    l.RefNo = QStringLiteral("3");
    in.lines = {l};
    in.totalAmount = in.cashAmount = rt::ReadBox(Amount(amount));
    in.cashTendered = rt::ReadBox(Amount(amount + 50000));
    in.debitDepositMade = true;
    in.debitMovement = entry::ReceiptSaveInput::DebitMovement{QStringLiteral("DE"), QStringLiteral("DC-000110"),
                                                              rt::Currency::FromCents(amount + 50000)};
    r.amount = r.cash = amount;
    r.debit = amount;
    r.debitSign = 1;
    r.tendered = true;
    r.change = 50000;
    if (earn > 0) {
        in.loyaltyBase = rt::Currency::FromCents(earn);
        in.loyaltyCardNumber = QStringLiteral("000102");
        entry::AskLoyaltyQuestions(in, Questions());
        if (in.loyaltyBase.Cents() != earn || in.loyaltyCardNumber != QLatin1String("000102"))
            unexpected_ = QStringLiteral("%1 was to earn %2 points onto 000102: %3 onto '%4'")
                              .arg(r.number, Amount(earn), Amount(in.loyaltyBase.Cents()), in.loyaltyCardNumber);
        r.earnCard = QStringLiteral("000102");
        r.earned = earn;
        Reached(Link::DepositEarn);
    }
    const auto result = Save(in, false);
    return Saved(result, r, in, what);
}

// A typed line paid from DC-000110, cash typed with 69.50 more tendered: the card pays.
bool Run::PayFromCard(const Op& op, QString* what) {
    Receipt r;
    r.number = NextNumber(false);
    r.day = model_.day;
    const Cents amount = kCardPayments[op.a % std::size(kCardPayments)];
    entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
    CardPatient(in);
    in.lines = {CertificateLine(amount)};
    in.totalAmount = in.cashAmount = rt::ReadBox(Amount(amount));
    in.cashTendered = rt::ReadBox(Amount(amount + 6950));
    in.debitDepositMade = true;
    in.debitMovement = entry::ReceiptSaveInput::DebitMovement{QStringLiteral("PY"), QStringLiteral("DC-000110"),
                                                              rt::Currency::FromCents(-(amount + 6950))};
    r.amount = amount;
    r.debit = -amount;
    r.debitSign = -1;
    r.tender = Tender::DebitCard;
    const bool covered = model_.CardBalance() >= amount;
    expect_ = covered ? Expect::Succeed : Expect::Refuse;
    const auto result = Save(in, false);
    if (!covered) {
        if (result.status == entry::ReceiptSaveResult::Saved) {
            Saved(result, r, in, what);
            *what += QStringLiteral(" beyond the card's balance");
            return true;
        }
        *what = QStringLiteral("refused: the card holds %1").arg(Amount(model_.CardBalance()));
        return false;
    }
    return Saved(result, r, in, what);
}

bool Run::NextDay(QString* what) {
    if (model_.day >= kLastDay) {
        expect_ = Expect::Nothing;
        *what = QStringLiteral("the last day");
        return false;
    }
    // The day left reads from now on as the model says it stood when it was left.
    model_.closed[model_.day] = model_.Expected(model_.day);
    model_.reportsClosed[model_.day] = model_.ExpectedReports(model_.day);
    ++model_.day;
    // The program's clock goes on with the cashier: what it dates (a cancellation) is the new day's.
    rt::PlayClockOn(desk_.Day(model_.day));
    model_.clockOffset = 0;
    model_.shift = desk_.shift = session::Current().ShiftNum = QStringLiteral("1");
    *what = QStringLiteral("day %1 (%2)").arg(model_.day).arg(desk_.Day(model_.day).toString(QStringLiteral("MM/dd/yyyy")));
    return true;
}

// The cashier's clock on another day than the collection day (op.a % 3): on the day before
// (a collection day set ahead in the evening), on the day after (the shift going on past
// midnight), or back on it. Nothing the program writes for the day is dated by the clock.
bool Run::MoveClock(const Op& op, QString* what) {
    static const int offsets[] = {-1, 1, 0};
    model_.clockOffset = offsets[op.a % 3];
    rt::PlayClockOn(desk_.Day(model_.day).addDays(model_.clockOffset));
    *what = QStringLiteral("the clock on %1, the collection day %2")
                .arg(Date(rt::Today()), Date(desk_.Day(model_.day)));
    return true;
}

// A correction made with the clock apart from the collection day.
void Run::ClockLink() {
    if (!options_.clockDatedRecords) return;
    if (model_.clockOffset < 0) Reached(Link::ClockBefore);
    if (model_.clockOffset > 0) Reached(Link::ClockAfter);
}

// D002's withholding rate in the doctors' master changed (op.a % 2: 10 %, else 15 %): the
// fees collected from now on are withheld at it; those collected before keep their own.
bool Run::ChangeRate(const Op& op, QString* what) {
    const int rate = op.a % 2 ? 10 : 15;
    db::Connection save = desk_.Own();
    save.Execute(QStringLiteral("update build_file..tbCoDoctor set WithHoldingTax = %1 where DoctorID = 'D002'").arg(rate));
    model_.d002Rate = rate;
    *what = QStringLiteral("D002 withholds %1 %").arg(rate);
    return true;
}

// The cashier's other shift of the same day: the receipts from now on are taken in it.
bool Run::NextShift(QString* what) {
    model_.shift = desk_.shift = session::Current().ShiftNum = model_.shift == QLatin1String("1") ? QStringLiteral("2")
                                                                                                  : QStringLiteral("1");
    *what = QStringLiteral("shift %1").arg(model_.shift);
    return true;
}

// The cash register of each of the cashier's shifts of the day, as its window computes and
// saves it: the shift's summary into the boxes, then its save. A shift without receipts is
// computed to nothing and not saved; one whose totals are nothing is refused ("There is no
// Data to save."). The demo's day holds the demo's own receipts: the days after it only.
bool Run::SaveRegisters(QString* what) {
    if (model_.day == 0) {
        expect_ = Expect::Nothing;
        *what = QStringLiteral("the demo's day");
        return false;
    }
    QStringList done;
    int saved = 0, refused = 0;
    for (const QString& shift : {QStringLiteral("1"), QStringLiteral("2")}) {
        const DaySummary want = model_.Expected(model_.day, shift);
        const reportwin::RegisterKey key{Date(desk_.Day(model_.day)), QStringLiteral("1001"), shift};
        db::Recordset rs = session::Current().Db.Execute(reportwin::RegisterSummaryCommand(key));
        if (rs.Eof()) {
            rs.Close();
            if (want.receipts) unexpected_ = QStringLiteral("shift %1's register computes nothing; %2").arg(shift, want.Text());
            continue;
        }
        DaySummary got;
        reportwin::RegisterBoxes boxes;
        auto box = [&](int i, const char* column, Cents* into) {
            *into = ToCents(rs.Number(QString::fromLatin1(column)));
            boxes[std::size_t(i)] = Amount(*into);
        };
        box(0, "Printed", &got.printed);
        box(1, "Manual", &got.manual);
        box(3, "CashAmount", &got.cash);
        box(4, "CheckAmount", &got.check);
        box(5, "CardAmount", &got.card);
        box(25, "DebitCardAmount", &got.debitCard);
        got.amount = got.printed + got.manual;
        got.receipts = int(rs.Number(QStringLiteral("Receipts")));
        got.printedFrom = rs.Text(QStringLiteral("PrintedReceiptB")).trimmed().toUpper();
        got.printedTo = rs.Text(QStringLiteral("PrintedReceipt")).trimmed().toUpper();
        got.manualFrom = rs.Text(QStringLiteral("ManualReceiptB")).trimmed().toUpper();
        got.manualTo = rs.Text(QStringLiteral("ManualReceipt")).trimmed().toUpper();
        rs.Close();
        boxes[2] = Amount(reportwin::TotalA(boxes).Cents());
        boxes[6] = Amount(reportwin::TotalB(boxes).Cents());
        if (!(got == want))
            unexpected_ = QStringLiteral("shift %1's register computes %2; its receipts %3").arg(shift, got.Text(), want.Text());
        const bool nothing = want.amount == 0 || want.cash + want.check + want.card + want.debitCard == 0;
        if (const auto refusal = reportwin::CheckRegister(boxes)) {
            if (!nothing) unexpected_ = QStringLiteral("shift %1's register was refused: %2").arg(shift, refusal->message);
            ++refused;
            continue;
        }
        if (nothing) unexpected_ = QStringLiteral("shift %1's register of nothing was taken: %2").arg(shift, got.Text());
        db::Connection save = desk_.Own();
        db::Transaction t(save);
        save.Execute(reportwin::SaveCashRegisterCommand(key, boxes, got.printedFrom + QStringLiteral(" - ") + got.printedTo,
                                                        got.manualFrom + QStringLiteral(" - ") + got.manualTo,
                                                        QStringLiteral("1001")));
        t.Commit();
        model_.registers[{model_.day, shift}] = want;
        done << QStringLiteral("shift %1 %2").arg(shift, Amount(want.amount));
        ++saved;
    }
    if (saved == 0) {
        expect_ = refused ? Expect::Refuse : Expect::Nothing;
        *what = refused ? QStringLiteral("no register to save") : QStringLiteral("no receipts");
        return false;
    }
    if (saved == 2) Reached(Link::RegisterShifts);
    *what = QStringLiteral("registers saved: ") + done.join(QStringLiteral(", "));
    return true;
}

// A petty-cash voucher paid out to a payee of the "Others" kind: a laboratory line of one of
// the amounts, an X-ray line of 520.00 beside it (op.b odd), a commission of 100.00 (op.b % 3
// == 2) off the gross: saved as the petty-cash window saves it, on the collection day.
bool Run::SavePettyCash(const Op& op, QString* what) {
    pettycash::Voucher v;
    v.payeeType = QStringLiteral("T");
    v.payeeName = QStringLiteral("WATER REFILL");
    v.number = QStringLiteral("PC-1%1").arg(int(model_.petty.size()) + 1, 5, 10, QLatin1Char('0'));
    const Cents first = kPettyAmounts[op.a % std::size(kPettyAmounts)];
    v.lines = {{QStringLiteral("LB"), QStringLiteral("CBC"), Amount(first), QString(), true, true}};
    Cents gross = first;
    if (op.b % 2) {
        v.lines.push_back({QStringLiteral("XR"), QStringLiteral("CXR-PA"), Amount(kPettySecond), QString(), true, true});
        gross += kPettySecond;
    }
    const Cents commission = op.b % 3 == 2 ? kPettyCommission : 0;
    v.commission = Amount(commission);
    const Cents withheld = op.b / 7 % 2 == 1 ? kPettyWithheld : 0;
    if (withheld) v.withholding = Amount(withheld);
    v.employee = QStringLiteral("1001");
    v.shift = model_.shift;
    v.collectionDate = desk_.Day(model_.day);
    db::Connection save = desk_.Own();
    db::Connection lookups = session::Current().Db;
    const pettycash::SaveResult result = pettycash::Save(save, lookups, v);
    if (result.status != pettycash::SaveResult::Saved) {
        *what = QStringLiteral("not saved: ") + result.message + result.error.Info().Description;
        return false;
    }
    // The net: the gross less the commission and the tax withheld.
    const Cents net = gross - commission - withheld;
    model_.petty.push_back({v.number, model_.day, gross, net});
    if (model_.clockOffset != 0) Reached(Link::PettyClockApart);
    if (withheld) Reached(Link::PettyWithheld);
    *what = QStringLiteral("%1 saved, gross %2, net %3").arg(v.number, Amount(gross), Amount(net));
    return true;
}

// D002's 500.00 professional fee line for out-patient 000103B.
entry::PaymentLine Run::FeeLine() {
    entry::PaymentLine l;
    l.Reference = QStringLiteral("000103B");
    l.Code = QStringLiteral("FP");
    l.Description = QStringLiteral("PROFESSIONAL FEE - DR. O'BRIEN, PATRICK");
    l.Amount = l.Net = rt::Currency::FromCents(kFee);
    l.ItemID = QStringLiteral("D002");
    l.IDNum = QStringLiteral("000103B");
    return l;
}

// An OR of D002's 500.00 professional fee for out-patient 000103B.
bool Run::SaveFee(const Op& op, bool temporary, QString* what) {
    Receipt r;
    r.temporary = temporary;
    r.number = NextNumber(temporary);
    r.day = model_.day;
    entry::ReceiptSaveInput in = desk_.Input(r.number, model_.day);
    in.paymentCodeText = QStringLiteral("OPD-BILL");
    in.idNum = QStringLiteral("000103B");
    in.payor = QStringLiteral("REYES, MARIO P.");
    in.patientHospnum = QStringLiteral("000103");
    in.lines = {FeeLine()};
    SetTender(in, r, 50000, op.b);
    r.typedPatientType = QStringLiteral("O");
    r.fee = int(model_.fees.size());
    const auto result = Save(in, temporary);
    if (!Saved(result, r, in, what)) return false;
    model_.fees.push_back(Fee{r.number, model_.day, {}, Fee::None, false, model_.d002Rate});
    return true;
}

// The fees that hold a voucher.
std::vector<Fee*> Run::Numbered() {
    std::vector<Fee*> out;
    for (Fee& f : model_.fees)
        if (!f.voucher.isEmpty()) out.push_back(&f);
    return out;
}

// The refund window's save of one tagged line: the day's oldest fee still waiting is numbered.
bool Run::NumberFee(const Op& op, QString* what) {
    std::vector<Fee*> waiting;
    for (Fee& f : model_.fees)
        if (f.voucher.isEmpty() && model_.Payable(f)) waiting.push_back(&f);
    if (waiting.empty()) {
        expect_ = Expect::Nothing;
        *what = QStringLiteral("no fee waiting for a voucher");
        return false;
    }
    const int day = waiting[Pick(op.a, waiting.size())]->day;
    Fee* oldest = *std::find_if(waiting.begin(), waiting.end(), [&](const Fee* f) { return f->day == day; });
    db::Connection save = desk_.Own();
    QStringList numbers;
    try {
        numbers = doctors::SaveVoucherNumbers(save, {{Date(desk_.Day(day)), QStringLiteral("000103B"), QStringLiteral("D002")}},
                                              Date(desk_.Day(model_.day)));
    } catch (const db::DbError& e) {
        unexpected_ = QStringLiteral("%1's waiting fee was refused a voucher: %2").arg(oldest->receipt, e.Info().Description);
        *what = unexpected_;
        return false;
    }
    // One new number, RF and eight digits, on the fee's own row.
    const QString number = numbers.value(0);
    static const QRegularExpression form(QStringLiteral("^RF\\d{8}$"));
    if (numbers.size() != 1 || !form.match(number).hasMatch()) {
        unexpected_ = QStringLiteral("%1's waiting fee was numbered {%2}").arg(oldest->receipt, numbers.join(u' '));
        *what = unexpected_;
        return false;
    }
    if (!model_.vouchersUsed.insert(number).second) unexpected_ = QStringLiteral("voucher %1 was given again").arg(number);
    const QString numbered = Desk::Scalar(QStringLiteral("select isnull(max(f.RefNum), '') from billing..tbBillRefundVoucher v join "
                                                         "billing..tbCashDoctorFee f on f.FeeID = v.FeeID where v.VoucherNum = '%1' "
                                                         "and v.RecallDate is null").arg(number)).trimmed().toUpper();
    if (!model_.FeeReceipts(*oldest).contains(numbered))
        unexpected_ = QStringLiteral("voucher %1 numbers %2's fee, %3's waited").arg(number, numbered, oldest->receipt);
    oldest->voucher = number;
    if (oldest->rate != model_.d002Rate) Reached(Link::RateVoucher);
    if (const Receipt* paid = model_.Find(oldest->receipt); paid && paid->redeemKind == QLatin1String("DL") && paid->redeemed > 0)
        Reached(Link::DoctorFeeVoucher);
    *what = QStringLiteral("%1 numbered for %2's fee").arg(number, oldest->receipt);
    return true;
}

// The range dialog's release or recall of one voucher, in its transaction.
bool Run::ReleaseOrRecall(const Op& op, bool release, QString* what) {
    const std::vector<Fee*> numbered = Numbered();
    if (numbered.empty()) {
        expect_ = Expect::Nothing;
        *what = QStringLiteral("no voucher");
        return false;
    }
    Fee& f = *numbered[Pick(op.a, numbered.size())];
    const QString v = f.voucher;
    // A release pays an owed fee not paid yet; a recall takes back a voucher not paid yet,
    // whether its fee is still owed or not (a fee no longer owed keeps its voucher until
    // recalled: it pays nobody).
    const bool expected = release ? model_.Payable(f) : f.paid == Fee::None;
    expect_ = expected ? Expect::Succeed : Expect::Refuse;
    if (f.paid == Fee::None && !model_.Owed(f)) Reached(release ? Link::VoidRelease : Link::VoidRecall);
    bool done = false;
    QString refusal;
    try {
        db::Connection save = desk_.Own();
        db::Transaction transaction(save);
        db::Recordset rs = save.Execute(release ? doctors::ReleaseVoucherText(v, v, Date(desk_.Day(model_.day)))
                                                : doctors::RecallVoucherText(v, v));
        done = rs.IsOpen() && !rs.Eof() && rs.Integer(QStringLiteral("Changed")) == 1;
        rs.Close();
        transaction.Commit();
    } catch (const db::DbError& e) {
        refusal = e.Info().Description;
    }
    const QString verb = release ? QStringLiteral("released") : QStringLiteral("recalled");
    if (done != expected)
        unexpected_ = QStringLiteral("%1 (%2's fee) was %3%4").arg(v, f.receipt, done ? QString() : QStringLiteral("not "), verb);
    // What it writes: the voucher dated released, or recalled (no longer numbering the fee);
    // a refused one unchanged.
    const int releasedRows = Desk::Scalar(QStringLiteral("select count(*) from billing..tbBillRefundVoucher where VoucherNum = '%1' "
                                                         "and RecallDate is null and ReleaseDate is not null").arg(v)).toInt();
    const int openRows = Desk::Scalar(QStringLiteral("select count(*) from billing..tbBillRefundVoucher where VoucherNum = '%1' "
                                                     "and RecallDate is null").arg(v)).toInt();
    const int wantOpen = done && !release ? 0 : 1;
    const int wantReleased = (done && release) || f.paid == Fee::Released ? 1 : 0;
    if (unexpected_.isEmpty() && (openRows != wantOpen || releasedRows != wantReleased))
        unexpected_ = QStringLiteral("%1 reads %2 voucher rows not recalled, %3 released; the model %4 and %5")
                          .arg(v).arg(openRows).arg(releasedRows).arg(wantOpen).arg(wantReleased);
    if (!done) {
        *what = QStringLiteral("%1 not %2: %3").arg(v, verb, refusal);
        return false;
    }
    if (release)
        f.paid = Fee::Released;
    else
        f.voucher.clear();
    *what = QStringLiteral("%1 %2").arg(v, verb);
    return true;
}

// One voucher posted in a DV batch of its own number.
bool Run::Batch(const Op& op, QString* what) {
    const std::vector<Fee*> numbered = Numbered();
    if (numbered.empty()) {
        expect_ = Expect::Nothing;
        *what = QStringLiteral("no voucher");
        return false;
    }
    Fee& f = *numbered[Pick(op.a, numbered.size())];
    const QString batch = QStringLiteral("202612%1").arg(++model_.batches, 4, 10, QLatin1Char('0'));
    const bool expected = model_.Payable(f);
    expect_ = expected ? Expect::Succeed : Expect::Refuse;
    bool done = false;
    QString refusal;
    try {
        // The voucher's amounts as the batch window shows them from its look-up.
        db::Recordset rs = session::Current().Db.Execute(QStringLiteral("sp_Search_Voucher '1','%1'").arg(f.voucher));
        const double refund = rs.Eof() ? 0 : rs.Number(QStringLiteral("RefundAmount"));
        const double tax = rs.Eof() ? 0 : rs.Number(QStringLiteral("WTaxAmount"));
        const double taxRate = rs.Eof() ? 0 : rs.Number(QStringLiteral("WTaxRate"));
        const double vatRate = rs.Eof() ? 0 : rs.Number(QStringLiteral("VatRate"));
        rs.Close();
        if (ToCents(refund) != f.Figures().net || ToCents(tax) != f.Figures().withheld)
            unexpected_ = QStringLiteral("%1 shows a refund of %2, %3 withheld; %4 and %5 worked by hand (%6 %)")
                              .arg(f.voucher, Amount(ToCents(refund)), Amount(ToCents(tax)), Amount(f.Figures().net),
                                   Amount(f.Figures().withheld))
                              .arg(f.rate);
        // The rates as the window shows them from the look-up: saved on the batch's row.
        db::Connection save = desk_.Own();
        doctors::SaveRefundVoucherBatch(save, {{f.voucher, QString(), QStringLiteral("D002"), QStringLiteral("000103B"),
                                                QString(), rt::CCur(refund), rt::CCur(tax), taxRate, vatRate, Date(desk_.Day(model_.day))}},
                                        batch);
        done = true;
    } catch (const db::DbError& e) {
        refusal = e.Info().Description;
    }
    if (done != expected)
        unexpected_ = QStringLiteral("%1 (%2's fee) was %3posted in DV batch %4")
                          .arg(f.voucher, f.receipt, done ? QString() : QStringLiteral("not "), batch);
    if (!done) {
        *what = QStringLiteral("%1 not batched: %2").arg(f.voucher, refusal);
        return false;
    }
    f.paid = Fee::Batched;
    if (f.rate != model_.d002Rate) Reached(Link::RateBatch);
    *what = QStringLiteral("%1 posted in DV batch %2").arg(f.voucher, batch);
    return true;
}

// The bank copy of the vouchers of the run's days: every voucher of a fee still payable.
bool Run::CopyToBank(QString* what) {
    std::set<QString> expected;
    for (const Fee& f : model_.fees) {
        if (!f.voucher.isEmpty() && model_.Payable(f)) expected.insert(f.voucher);
        if (!f.voucher.isEmpty() && f.paid == Fee::None && !model_.Owed(f)) Reached(Link::VoidBankCopy);
    }
    db::Connection save = desk_.Own();
    const QString today = Date(desk_.Day(model_.day));
    const doctors::BankCopyResult copy = doctors::SaveBankCopy(save, Date(desk_.Day(0)), today, today);
    std::set<QString> paid;
    for (const doctors::BankCopyDoctor& d : copy.doctors)
        if (d.skipped.isEmpty())
            for (const QString& v : d.vouchers) paid.insert(v.trimmed().toUpper());
    if (paid != expected) {
        QStringList got(paid.begin(), paid.end()), want(expected.begin(), expected.end());
        unexpected_ = QStringLiteral("the bank copy paid {%1}, payable {%2}").arg(got.join(u' '), want.join(u' '));
    }
    for (Fee& f : model_.fees)
        if (paid.count(f.voucher)) f.paid = Fee::Banked;
    if (paid.size() >= 2 && paid == expected) Reached(Link::BankCopyTwo);
    *what = QStringLiteral("bank copy of %1 vouchers").arg(paid.size());
    return true;
}

// The DV upload of the run's days under the run's one batch, its earlier rows replaced (a
// period uploaded under one batch is refused under another): every fee still payable, with
// a voucher or without, and those the batch held.
bool Run::Upload(QString* what) {
    std::set<QString> expected;
    for (const Fee& f : model_.fees)
        if (model_.Payable(f) || f.paid == Fee::Uploaded) expected.insert(f.receipt);
    // Nothing payable: the upload writes nothing and says so (no rows, no error).
    expect_ = expected.empty() ? Expect::Refuse : Expect::Succeed;
    doctors::BankReportChoice choice;
    choice.from = desk_.Day(0);
    choice.to = desk_.Day(model_.day);
    choice.taxOption = QStringLiteral("W");
    choice.dv = {QStringLiteral("2026"), QStringLiteral("11"), QStringLiteral("0001")};
    db::Connection save = desk_.Own();
    long count = 0;
    try {
        count = doctors::UploadDoctorsReport(save, choice, true);
    } catch (const db::DbError& e) {
        unexpected_ = QStringLiteral("the upload was refused: ") + e.Info().Description;
        *what = QStringLiteral("not uploaded: ") + e.Info().Description;
        return false;
    }
    const int rows = Desk::Scalar(QStringLiteral("select count(*) from billing..tbDoctorsReportUB where Batch = '%1'")
                                      .arg(choice.dv.Number())).toInt();
    if (count != long(expected.size()) || rows != int(expected.size()))
        unexpected_ = QStringLiteral("the upload says %1 fees and holds %2 rows; %3 payable").arg(count).arg(rows).arg(expected.size());
    if (expected.empty()) {
        *what = QStringLiteral("nothing to upload");
        return false;
    }
    std::set<QString> uploaded;
    db::Recordset rs = session::Current().Db.Execute(
        QStringLiteral("select RefNum from billing..tbDoctorsReportUB where Batch = '%1'").arg(choice.dv.Number()));
    for (; !rs.Eof(); rs.MoveNext()) {
        // A fee taken on a PR counts under the PR, whichever of the two the upload names.
        QString n = rs.Text(QStringLiteral("RefNum")).trimmed().toUpper();
        for (const Fee& f : model_.fees)
            if (model_.FeeReceipts(f).contains(n)) n = f.receipt;
        uploaded.insert(n);
    }
    rs.Close();
    if (uploaded != expected) {
        QStringList got(uploaded.begin(), uploaded.end()), want(expected.begin(), expected.end());
        unexpected_ = QStringLiteral("the upload took {%1}, payable {%2}").arg(got.join(u' '), want.join(u' '));
    }
    for (Fee& f : model_.fees)
        if (uploaded.count(f.receipt)) f.paid = Fee::Uploaded;
    model_.uploadDay = model_.day;
    *what = QStringLiteral("DV upload %1 of %2 fees").arg(choice.dv.Number()).arg(uploaded.size());
    return true;
}

// A live OR of the day (paid in cash, or by any tender) paying an assessment and one of its
// items not yet taken back, as op.a and op.b choose them; false when there is none.
bool Run::PickDayItem(const Op& op, bool anyTender, Receipt** receipt, int* item) {
    std::vector<Receipt*> candidates;
    for (Receipt& r : model_.receipts)
        if (r.state == Receipt::Live && !r.temporary && r.slip >= 0 && !r.slipTyped && r.day == model_.day &&
            (anyTender || r.tender == Tender::Cash) &&
            r.adjusted.size() < Slips()[r.slip].items.size())
            candidates.push_back(&r);
    if (candidates.empty()) return false;
    Receipt& r = *candidates[Pick(op.a, candidates.size())];
    std::vector<int> items;
    for (int i = 0; i < int(Slips()[r.slip].items.size()); ++i)
        if (!r.adjusted.count(i)) items.push_back(i);
    *receipt = &r;
    *item = items[op.b % items.size()];
    return true;
}

// The refund window's posting of one item of an assessment: the item is revoked, the OR and
// its tender are down by the item's net. The cashier's own ORs of the day only.
bool Run::RefundItem(const Op& op, QString* what) {
    const CorrectionClock clock(*this);
    Receipt* picked = nullptr;
    int item = 0;
    if (!PickDayItem(op, true, &picked, &item)) {
        expect_ = Expect::Nothing;
        *what = QStringLiteral("no item to refund");
        return false;
    }
    Receipt& r = *picked;
    const QString assessID = desk_.AssessID(r.slip, item);
    db::Recordset rs = session::Current().Db.Execute(
        QStringLiteral("billing..spCash_SearchReceiptDetails '1','%1','%2'").arg(r.number, assessID));
    if (rs.Eof()) {
        rs.Close();
        unexpected_ = QStringLiteral("%1 offers no refund of %2, which it pays").arg(r.number, assessID);
        *what = unexpected_;
        return false;
    }
    auto text = [&rs](const char* c) { return rs.Text(QString::fromLatin1(c)); };
    auto amount = [&rs](const char* c) {
        return QLocale(QLocale::English, QLocale::UnitedStates).toString(rs.Number(QString::fromLatin1(c)), 'f', 2);
    };
    const corrections::RefundItemLine line{text("ChargeSlip"), text("ExamName"), amount("Amount"), amount("DiscountAmount"),
                                           amount("NetAmount"), text("AssessID"), text("RevenueID"), text("ItemID"),
                                           text("DiscountType"), text("IDNum"), amount("Quantity"), text("SourceID"),
                                           text("RequestDocID"), text("ReferenceCode"), text("LocationID")};
    rs.Close();
    corrections::ItemRefund::Posting p;
    p.number = r.number;
    p.payor = r.payor;
    p.payMode = SharedMain().GetPayMentMode(r.number);
    p.employeeCode = QStringLiteral("1001");
    p.collectionDate = desk_.Day(model_.day);
    p.lines = {line};
    const corrections::CorrectionOutcome out = corrections::ItemRefund::Post(p, desk_.Own());
    if (!out.committed) {
        unexpected_ = QStringLiteral("%1's item %2 was not refunded: %3").arg(r.number, assessID, out.error.Description);
        *what = unexpected_;
        return false;
    }
    const Cents net = Slips()[r.slip].items[item].amount;
    if (r.viaPosting) Reached(Link::PostedRefund);
    ClockLink();
    if (model_.clockOffset != 0) Reached(Link::ClockRefund);
    model_.correctedOn[r.number].insert(model_.day);
    if (r.card) Reached(Link::CardRefund);
    r.adjusted.insert(item);
    r.TakeItem(item);
    r.corrected = true;
    r.amount -= net;
    // The refund comes off the receipt's one tender, a check's handed out in cash (the check
    // stays what was received); cash given back is change on a receipt whose tendered cash
    // was typed.
    (r.card ? r.card : r.cash) -= net;
    if (!r.check && !r.card && r.tendered) r.changeBack += net;
    model_.revoked.insert({r.slip, item});
    *what = QStringLiteral("%1 refunded %2 %3").arg(r.number, QLatin1String(Slips()[r.slip].items[item].code), Amount(net));
    return true;
}

// The credit memo window's return of one item of an assessment, its whole quantity: the
// item is revoked; its money goes back on the credit memo, so the OR and the day's cash
// stay as the drawer took them.
bool Run::ReturnItem(const Op& op, QString* what) {
    const CorrectionClock clock(*this);
    Receipt* picked = nullptr;
    int item = 0;
    if (!PickDayItem(op, false, &picked, &item)) {
        expect_ = Expect::Nothing;
        *what = QStringLiteral("no item to return");
        return false;
    }
    Receipt& r = *picked;
    const Item& it = Slips()[r.slip].items[item];
    QStringList row;
    db::Recordset rs = session::Current().Db.Execute(QStringLiteral("Billing..spCash_ORDetailCredit '%1', ''").arg(r.number));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QStringList line = creditmemo::ReturnLineOf(rs);
        if (line.value(4).trimmed().compare(QLatin1String(it.code), Qt::CaseInsensitive) == 0) row = line;
    }
    rs.Close();
    if (row.isEmpty()) {
        unexpected_ = QStringLiteral("%1 offers no return of %2, which it pays").arg(r.number, QLatin1String(it.code));
        *what = unexpected_;
        return false;
    }
    // The whole quantity at the whole amount, no discount.
    const QString whole = QString::number(double(it.amount) / 100.0, 'f', 2);
    row[7] = QString::number(it.quantity);
    row[8] = whole;
    row[9] = QStringLiteral("0.00");
    row[10] = whole;
    creditmemo::CreditMemoInput in;
    in.number = r.number;
    in.orMode = true;
    in.collectorID = QStringLiteral("1001");
    in.collectorName = QStringLiteral("DELA CRUZ, MARIA");
    in.shiftText = QStringLiteral("6:00 AM - 2:00 PM");
    in.shiftNumber = QStringLiteral("1");
    in.rows = {row};
    creditmemo::CreditMemoProcessing::Posting p;
    p.input = in;
    p.rows = creditmemo::CreditMemoProcessing::RowsToPost(in, true, 1);
    p.employeeCode = QStringLiteral("1001");
    p.collectionDate = desk_.Day(model_.day);
    p.currentShift = QStringLiteral("1");
    p.serverDate = rt::Now();
    p.revenueLocation = [](const QString& revenue) { return revenue == QLatin1String("PH") ? QStringLiteral("PHA") : QString(); };
    const creditmemo::CreditMemoProcessing::Outcome out = creditmemo::CreditMemoProcessing::Post(p, desk_.Own());
    if (!out.committed) {
        unexpected_ = QStringLiteral("%1's %2 was not returned: %3").arg(r.number, QLatin1String(it.code), out.error.Description);
        *what = unexpected_;
        return false;
    }
    if (r.viaPosting) Reached(Link::PostedMemo);
    ClockLink();
    model_.correctedOn[r.number].insert(model_.day);
    r.adjusted.insert(item);
    r.returned.insert(item);
    r.TakeItem(item);
    r.corrected = true;
    model_.revoked.insert({r.slip, item});
    model_.creditMemos.push_back({r.number, it.amount});
    *what = QStringLiteral("%1 returned %2 %3 on %4").arg(r.number, QLatin1String(it.code), Amount(it.amount), out.document);
    return true;
}

// The link a correction of receipt `r` reaches by the voucher of its fee, if it has one.
void Run::VoucherLink(const Receipt& r, Link numbered, Link batched, Link banked) {
    if (r.fee < 0 || model_.fees[r.fee].voucher.isEmpty()) return;
    switch (model_.fees[r.fee].paid) {
    case Fee::None: Reached(numbered); break;
    case Fee::Batched: Reached(batched); break;
    case Fee::Banked: Reached(banked); break;
    default: break;
    }
}

// One line of a live OR taken back by Individual Adjustment: the receipt is down by the
// line, an assessment's item waits for payment again, a bill's payment is owed again.
bool Run::Adjust(const Op& op, QString* what) {
    const CorrectionClock clock(*this);
    std::vector<Receipt*> live;
    for (Receipt& r : model_.receipts)
        if (r.state == Receipt::Live && !r.temporary && (options_.earlierDays || r.day == model_.day) &&
            (!r.slipTyped || !HeldOut::appliedAssessmentAdjustment) &&
            (options_.adjustAnyLine || (r.slip >= 0 && !r.viaPosting)))
            live.push_back(&r);
    if (live.empty()) {
        expect_ = Expect::Nothing;
        *what = QStringLiteral("nothing to adjust");
        return false;
    }
    Receipt& r = *live[Pick(op.a, live.size())];
    corrections::ItemAdjustment::Posting p;
    p.number = r.number;
    p.employeeCode = QStringLiteral("1001");
    p.supervisorID = QStringLiteral("2001");
    p.collectionDate = desk_.Day(model_.day);
    p.lines = corrections::ItemAdjustment::LoadLines(session::Current().Db, r.number);
    // The list against the model's own units: each one left, its code, what is left of it
    // and its quantity, in the receipt's order.
    const std::vector<const Receipt::Unit*> open = r.OpenUnits();
    {
        QStringList got, want;
        for (const corrections::AdjustmentLine& l : p.lines)
            got << QStringLiteral("%1 %2 x%3").arg(l.Cell(corrections::AdjustmentLine::ItemID).trimmed().toUpper(),
                                                   Amount(ToCents(l.Cell(corrections::AdjustmentLine::Amount).toDouble())),
                                                   QString::number(l.Cell(corrections::AdjustmentLine::Quantity).toDouble()));
        for (const Receipt::Unit* u : open)
            want << QStringLiteral("%1 %2 x%3").arg(u->item.toUpper(), Amount(u->net), QString::number(u->quantity));
        if (got != want) {
            unexpected_ = QStringLiteral("%1's adjustment list shows {%2}, what is left of its lines {%3}")
                              .arg(r.number, got.join(QStringLiteral(", ")), want.join(QStringLiteral(", ")));
            *what = unexpected_;
            return false;
        }
    }
    if (open.empty()) {
        // Every line taken back already, or an over-deposit refund: the refund handed out
        // and its doctor's fee are no line of the receipt's (it is corrected by cancelling).
        expect_ = Expect::Refuse;
        *what = QStringLiteral("%1 lists no line to adjust").arg(r.number);
        return false;
    }
    const std::size_t chosen = std::size_t(op.b) % open.size();
    const Receipt::Unit unit = *open[chosen];
    corrections::AdjustmentLine& line = p.lines[chosen];
    line.tagged = true;
    const Cents amount = unit.net;
    const QString itemID = unit.item;
    const bool feePaid = r.fee >= 0 && model_.fees[r.fee].paid != Fee::None;
    // A deposit's line taken back takes it off the card: not below zero.
    const bool overdraws = r.debit > 0 && model_.CardBalance() - amount < 0;
    // A line is taken back by what is left of it, never beyond what the receipt holds (a
    // redemption's certificate line is more than the receipt).
    const bool beyond = amount > r.amount;
    expect_ = feePaid || overdraws || beyond ? Expect::Refuse : Expect::Succeed;
    if (unit.discounted) Reached(Link::DiscountedAdjust);
    if (r.fee >= 0 && unit.item.compare(QLatin1String("D002"), Qt::CaseInsensitive) == 0)
        VoucherLink(r, Link::NumberedAdjust, Link::BatchedAdjust, Link::BankedAdjust);
    const corrections::CorrectionOutcome out = corrections::ItemAdjustment::Post(p, desk_.Own());
    if (out.committed && feePaid) unexpected_ = QStringLiteral("%1's fee line was taken back though the fee is paid").arg(r.number);
    if (!out.committed) {
        *what = QStringLiteral("%1 not adjusted: %2").arg(r.number, out.error.Description);
        return false;
    }
    if (r.card) Reached(Link::CardAdjust);
    ClockLink();
    model_.correctedOn[r.number].insert(model_.day);
    *what = QStringLiteral("%1 adjusted: %2 %3").arg(r.number, itemID.isEmpty() ? QStringLiteral("line") : itemID, Amount(amount));
    if (r.fee >= 0) model_.fees[r.fee].givenBack = true;
    r.corrected = true;
    if (r.day < model_.day) model_.laterCorrections.push_back({model_.day, r.number, amount});
    r.amount -= amount;
    // The receipt's one tender is down by the line (a check's handed out in cash: the check
    // stays what was received); what a debit card paid goes back onto it.
    if (r.tender != Tender::DebitCard) (r.card ? r.card : r.cash) -= amount;
    if (r.tender != Tender::DebitCard && !r.check && !r.card && r.tendered) r.changeBack += amount;
    if (r.bill) r.bill -= amount;
    if (r.visit) r.visit -= amount;
    if (r.debit > 0) r.debit -= amount;
    if (r.debit < 0) r.debit += amount;  // what the card paid goes back onto it
    if (r.depositRefund) r.credit -= amount, r.refundFee -= amount;
    r.units[std::size_t(open[chosen] - r.units.data())].taken = true;
    if (unit.slipItem >= 0) r.adjusted.insert(unit.slipItem);
    if (unit.wholeSlip)
        for (int i = 0; i < int(Slips()[r.slip].items.size()); ++i) r.adjusted.insert(i);  // the assessment's typed line, whole
    return true;
}

}  // namespace moneyday
