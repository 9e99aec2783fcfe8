#pragma once

// One run of the money day: its steps played on the program (the desk) and on the model alike.
// The operations are in MoneyDayDriver.cpp, the judgments of the folder against the model after
// each step in MoneyDayJudgments.cpp.

#include "MoneyDayDesk.h"

namespace moneyday {

// ---- The chains' links ------------------------------------------------------------------------

enum class Link {
    PostedMemo,        // a credit memo of an OR made by TR Posting
    PostedRefund,      // an item refund of an OR made by TR Posting
    NumberedCancel,    // a cancellation of a receipt whose fee holds a voucher not paid yet
    NumberedAdjust,    // its fee line adjusted
    BatchedCancel,     // a cancellation of a receipt whose fee's voucher is in a DV batch (refused)
    BatchedAdjust,     // its fee line adjusted (refused)
    BankedCancel,      // the same of a voucher copied to the bank (refused)
    BankedAdjust,
    VoidBankCopy,      // a bank copy while a numbered voucher's fee is no longer owed
    VoidRecall,        // a recall of a voucher whose fee is no longer owed
    VoidRelease,       // a release of it (refused)
    DiscountedAdjust,  // an adjustment of a line with a discount (what is left of it is its net)
    BillEarn,          // a bill receipt earning the bill's points
    BillSecond,        // a second bill receipt of an admission that earned: no points
    FeeRedeem,         // a doctor's fee receipt paid partly by points
    DepositEarn,       // a deposit receipt earning points
    CompanyRefused,    // the company posting refused for an admission a receipt credited
    CompanyPosted,     // the company posting of an admission none credited
    BillAfterCompany,  // a bill receipt of an admission the company posting credited: no points
    DoctorRedeem,      // a receipt paid partly by a doctor's points ("DL")
    DoctorFeeRedeem,   // a doctor's fee receipt paid partly by a doctor's points
    DoctorFeeVoucher,  // a voucher numbered for a fee whose receipt a doctor's points paid partly
    RedeemEarnsRest,   // a redemption whose receipt earns on what the points did not pay
    CancelledBill,     // a bill receipt earning after the earning receipt of its admission was cancelled
    CancelledCompany,  // the company posting after the earning receipt of the admission was cancelled
    LaterPosting,      // TR Posting of a PR of a day already left behind
    VisitEarn,         // an out-patient visit's bill receipt earning the visit's points
    VisitSecond,       // a bill receipt of a visit that earned: no points
    CardRefund,        // an item refund of a receipt paid by card (its card row lowered)
    CardAdjust,        // an adjustment of a receipt paid by card
    AppliedCheckCard,  // an OR applying a PR paid by check or card
    ClockBefore,       // a correction made with the clock on the day before the collection day
    ClockAfter,        // a correction made with the clock on the day after it (past midnight)
    ClockReceipt,      // a receipt saved with the clock on another day than the collection day
    DoctorPointsCancel,// a receipt paid partly by a doctor's points cancelled
    BankCopyTwo,       // a bank copy paying two vouchers or more of one doctor
    RateVoucher,       // a voucher numbered for a fee withheld at another rate than the doctor's now
    RateBatch,         // a DV batch of such a voucher
    RegisterShifts,    // the cash registers of two shifts of one cashier on one day, each saved
    PettyClockApart,   // a petty-cash voucher saved with the clock apart from the collection day
    PettyWithheld,     // a petty-cash voucher with tax withheld from its payee
    DebitCancel,       // a receipt paid from the debit card cancelled
    ClockRefund,       // an item refund made with the clock apart from the collection day
    kCount
};
inline constexpr const char* kLinkNames[] = {"TR-posted OR > credit memo",      "TR-posted OR > item refund",
                                  "numbered voucher > cancel",       "numbered voucher > adjustment",
                                  "DV batch > cancel",               "DV batch > adjustment",
                                  "bank copy > cancel",              "bank copy > adjustment",
                                  "fee no longer owed > bank copy",  "fee no longer owed > recall",
                                  "fee no longer owed > release",    "discounted line > adjustment",
                                  "bill receipt > points earned",    "admission earned > bill receipt",
                                  "fee receipt > points redeemed",
                                  "deposit receipt > points earned", "admission earned > company posting",
                                  "company posting",                 "company posting > bill receipt",
                                  "doctor's points > receipt",       "doctor's points > fee receipt",
                                  "doctor's points fee > voucher",   "points redeemed > rest earned",
                                  "earning cancelled > bill receipt", "earning cancelled > company posting",
                                  "earlier day's PR > TR Posting",   "visit bill receipt > points earned",
                                  "visit earned > bill receipt",     "card receipt > item refund",
                                  "card receipt > adjustment",       "PR by check or card > applied",
                                  "clock before the day > correction", "clock past midnight > correction",
                                  "clock apart > receipt",           "doctor's points receipt > cancel",
                                  "bank copy > two vouchers of a doctor", "rate changed > voucher",
                                  "rate changed > DV batch",         "two shifts > cash registers saved",
                                  "clock apart > petty cash",        "petty cash > tax withheld",
                                  "debit-card receipt > cancel",     "clock apart > item refund"};
static_assert(std::size(kLinkNames) == std::size_t(Link::kCount));

// ---- One run ----------------------------------------------------------------------------------

class Run {
public:
    explicit Run(const Options& options) : options_(options) {
        // The demo's day as its rows hold it, worked by hand: twelve live receipts, CC000001
        // 1,200.00 by card, OR900005A 1,500.00 by check, and in cash OR900003A 650.00,
        // OR900004A 588.00, OR900006A 480.00, OR900007A 510.00, OR900008A 550.00, OR900461A
        // 1,218.00, OR900462A 520.00, OR900463A 250.00, OR900541A 688.00, OR900542A 450.00
        // (5,904.00): 8,604.00 in all; CC000002's 800.00 cancelled that day. The days after
        // it hold nothing.
        model_.baseline[0] = DaySummary{860400, 590400, 150000, 120000, 12, 860400, 0, 0,
                                        QStringLiteral("OR900003A"), QStringLiteral("OR900542A"), QString(), QString()};
        DayReports& demo = model_.reportsBefore[0];
        for (const QString& report : {kCashierReport, kCollection}) demo.AddLive(report, 12, 860400, 590400, 150000, 120000);
        demo.figures[kPayments + QStringLiteral(": receipts")] = 12;
        demo.figures[kPayments + QStringLiteral(": amount")] = 860400;
        for (const QString& report : {kCollection, kPayments, kCancellations}) demo.AddCancelled(report, 1, 80000);
    }

    // The links the step being run reached.
    std::vector<Link> links_;
    void Reached(Link l) { links_.push_back(l); }
    bool Step(const Op& op, QString* what);
    QString Check();

private:
    static QString StatusOf(const Receipt& r);
    QString NextNumber(bool temporary);
    void SetTender(entry::ReceiptSaveInput& in, Receipt& r, Cents total, int b);
    entry::ReceiptSaveResult Save(entry::ReceiptSaveInput& in, bool temporary);
    bool Saved(const entry::ReceiptSaveResult& result, Receipt r, const entry::ReceiptSaveInput& in, QString* what);
    static void BillPatient(entry::ReceiptSaveInput& in);
    bool SaveBill(const Op& op, bool temporary, QString* what);
    static void SlipPatient(entry::ReceiptSaveInput& in);
    bool SaveSlip(const Op& op, bool temporary, QString* what);
    bool SaveTyped(const Op& op, bool temporary, QString* what);
    static entry::PaymentLine DietaryLine();
    static entry::PaymentLine CertificateLine(Cents amount);
    bool RefundDeposit(const Op& op, QString* what);
    static entry::LoyaltyQuestions Questions(const QString& card = QStringLiteral("000102"));
    bool EarnPoints(const Op& op, QString* what);

    // Where a redemption takes its points (op.b % 4): patient card 000102 or 000101 ("VR"), or
    // doctor D001 or D003 in the doctors' programme ("DL", D003 holding none).
    struct RedeemFrom {
        QString card, kind;
    };
    static RedeemFrom RedemptionSource(int choice);
    Cents Balance(const RedeemFrom& from) const;
    bool RedeemPoints(const Op& op, QString* what);
    static entry::PaymentLine RedemptionLine(Cents points, const QString& card, const QString& idNum,
                                             const QString& kind = QStringLiteral("VR"));
    bool LoyaltyOnBill(const Op& op, QString* what);
    static entry::PaymentLine BillLine(Cents amount);
    static void FeePatient(entry::ReceiptSaveInput& in);
    bool PostCompanyPoints(QString* what);
    bool Apply(const Op& op, QString* what);
    bool Post(const Op& op, QString* what);
    bool Cancel(const Op& op, QString* what);
    static void CardPatient(entry::ReceiptSaveInput& in);
    bool Deposit(const Op& op, QString* what, Cents earn = 0);
    bool PayFromCard(const Op& op, QString* what);
    bool NextDay(QString* what);
    bool MoveClock(const Op& op, QString* what);
    void ClockLink();
    // While the records of corrections dated by the clock are held out, a correction is made
    // with the clock back on the collection day, and set apart again after it.
    struct CorrectionClock {
        explicit CorrectionClock(Run& run) : run_(run) {
            if (!run_.options_.clockDatedRecords && run_.model_.clockOffset != 0) rt::PlayClockOn(run_.desk_.Day(run_.model_.day));
        }
        ~CorrectionClock() { rt::PlayClockOn(run_.desk_.Day(run_.model_.day).addDays(run_.model_.clockOffset)); }
        Run& run_;
    };
    bool ChangeRate(const Op& op, QString* what);
    bool NextShift(QString* what);
    bool SaveRegisters(QString* what);
    bool SavePettyCash(const Op& op, QString* what);

public:
    bool paidTwice_ = false;

private:
    static QString Date(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }
    static entry::PaymentLine FeeLine();
    bool SaveFee(const Op& op, bool temporary, QString* what);
    std::vector<Fee*> Numbered();
    bool NumberFee(const Op& op, QString* what);
    bool ReleaseOrRecall(const Op& op, bool release, QString* what);
    bool Batch(const Op& op, QString* what);
    bool CopyToBank(QString* what);
    bool Upload(QString* what);
    bool PickDayItem(const Op& op, bool anyTender, Receipt** receipt, int* item);
    bool RefundItem(const Op& op, QString* what);
    bool ReturnItem(const Op& op, QString* what);
    void VoucherLink(const Receipt& r, Link numbered, Link batched, Link banked);

    // What a step did that the model refuses, or "".
    QString unexpected_;
public:
    // What the model says of the step being run: it has nothing to do it on (no program call),
    // the program must do it, or must refuse it.
    enum class Expect { Nothing, Succeed, Refuse };
    Expect expect_ = Expect::Succeed;

private:
    // The step saves in the manual series.
    bool manual_ = false;

private:
    bool Adjust(const Op& op, QString* what);

    Options options_;
    Desk desk_;
    Model model_;
};

}  // namespace moneyday
