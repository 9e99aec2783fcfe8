// The loyalty programme on a manual receipt: the questions asked before the save (the senior
// citizen's ID of a senior line, the card offered the points a cash receipt or a bill earns),
// and the rows the save writes inside its transaction on the demo database: a patient's
// redemption ("VR") off the receipt's card as a row of kind R, a doctors' redemption ("DL")
// under its own line's card, the points earned as kind E moving the card's balance as the
// loyalty look-ups read it by exactly those points, the senior citizen's ID row (none left by
// a save that fails).

#include "../orsave/OrSaveFixture.h"
#include "../LoyaltyBalances.h"

#include "entry/common/discounts/BillLoyalty.h"
#include "entry/common/lines/LineLookups.h"
#include "entry/common/save/ReceiptKindSave.h"
#include "entry/dialogs/LoyaltyCards.h"
#include "platform/db/StatementLog.h"

using entry::PaymentLine;
using entry::ReceiptSaveResult;

namespace {

using entrytest::DoctorBalance;
using entrytest::PatientBalance;

// Money and points share one type here, both in hundredths: Cents(50000) is an amount of 500.00,
// and a base of Cents(15000) is posted as 150.00 points.
rt::Currency Cents(qint64 cents) { return rt::Currency::FromCents(cents); }

// The questions, with every answer scripted and every call recorded.
struct ScriptedQuestions {
    // An empty string stands for an ID left out, which stops the questions when the receipt has a
    // senior line.
    QString seniorID;
    bool cardMaster = true;
    // Left empty, it stands for no bill read; the cash and deposit cases that use {} here expect
    // no "bill" call at all.
    std::optional<entry::BillLoyalty> bill;
    // An empty answer stands for the dialog not accepted, which is different from an accepted
    // answer of zero points.
    std::optional<entry::LoyaltyQuestions::CardAnswer> card;
    // Kept in call order, so joining it with semicolons checks the order of the questions as well
    // as which were asked.
    QStringList calls;

    // The lambdas hold a pointer to this object and read the answers when called. The answers may
    // therefore still change after this call, but the object must outlive the services returned
    // and stay where it is. admissionCredited is not assigned, so the table's cases run without
    // that question.
    entry::LoyaltyQuestions Services() {
        entry::LoyaltyQuestions q;
        q.askSeniorCitizenID = [this] {
            calls << QStringLiteral("senior");
            return seniorID;
        };
        q.hasCardMaster = [this](const QString& hospnum) {
            calls << QStringLiteral("card master ") + hospnum;
            return cardMaster;
        };
        q.readBill = [this](const QString& idNum) {
            calls << QStringLiteral("bill ") + idNum;
            return bill;
        };
        q.askCard = [this](rt::Currency offered) {
            // The offered amount is part of the recorded text, so a case also proves what was
            // offered: a base of Cents(900) shows as "dialog 9.00".
            calls << QStringLiteral("dialog ") + QString::number(offered.ToDouble(), 'f', 2);
            return card;
        };
        return q;
    }
};

// Each case scripts the answers, runs the questions on its receipt, then checks the calls made and
// the three fields the questions may rewrite: the card, the base and the senior ID.
TEST(ManualLoyaltyQuestions, TheSeniorIDAndTheCardAreAskedBeforeTheSave) {
    // Builds a receipt with one line of 1,000.00. The discount and base are in hundredths, and an
    // empty card means no redemption has named one yet.
    auto entryOf = [](const char* code, const char* discCode, qint64 discount, qint64 base, const char* card) {
        entry::ReceiptSaveInput in;
        in.paymentCodeText = QString::fromLatin1(code);
        in.idNum = QStringLiteral("24001");
        in.patientHospnum = QStringLiteral("000101");
        PaymentLine l;
        l.Reference = QStringLiteral("S1");
        l.Code = QStringLiteral("LB");
        l.Amount = Cents(100000);
        l.DiscCode = QString::fromLatin1(discCode);
        l.DiscAmount = Cents(discount);
        in.lines = {l};
        in.loyaltyBase = Cents(base);
        in.loyaltyCardNumber = QString::fromLatin1(card);
        return in;
    };
    // The same with 2.00 of it paid by doctor D001's points: the window's receipt card is the doctor's.
    auto doctorsPoints = [&](const char* code, qint64 base) {
        // The receipt's card starts as D001, not the patient's. The expected results show that
        // such a card does not count as already named: the patient's card is still looked up, and
        // D001 is gone from the receipt afterwards, accepted or not.
        entry::ReceiptSaveInput in = entryOf(code, "", 0, base, "D001");
        PaymentLine dl;
        dl.Reference = dl.Code = QStringLiteral("DL");
        // Redemptions are negative lines. These -2.00 come off the 9.00 base, so the patient is
        // offered 7.00.
        dl.Amount = dl.Net = -Cents(200);
        dl.RedeemCardNo = QStringLiteral("D001");
        in.lines.push_back(dl);
        return in;
    };
    // The second amount is what a bill offers: 8000 becomes "dialog 80.00", in place of the
    // receipt's own base of 900.
    const entry::BillLoyalty owed{Cents(100000), Cents(8000), Cents(0)};
    // Differs from owed in the third amount alone, so that 5.00 is what keeps the dialog from
    // being shown.
    const entry::BillLoyalty discounted{Cents(100000), Cents(8000), Cents(500)};
    // 45.00 matches none of the amounts offered (9.00, 7.00, 80.00), so a base of 4500 afterwards
    // can only have come from the answer.
    const entry::LoyaltyQuestions::CardAnswer accepted{QStringLiteral("000101"), Cents(4500)};
    // The first members are what goes in, the rest what is expected; the rows below fill them by
    // position, so a new member must be added to each row in the same place.
    struct Case {
        const char* name;
        entry::ReceiptSaveInput in;
        QString seniorID;
        bool cardMaster;
        std::optional<entry::BillLoyalty> bill;
        std::optional<entry::LoyaltyQuestions::CardAnswer> answer;
        // What comes out.
        bool stopped;
        QString calls;
        QString card;
        // The receipt's base after the questions, in hundredths.
        qint64 points;
    };
    // The base ends in one of four ways: 4500 from an accepted dialog, 0 from one not accepted,
    // 900 unchanged where no card was offered, and 8000 where an in-patient bill's card was
    // already named and the bill's points replace the base without a dialog.
    const Case cases[] = {
        {"senior line, ID given", entryOf("DEPOSIT", "CF", 2000, 0, ""), "SC-0042", true, {}, {}, false, "senior", "", 0},
        {"senior line, ID left empty: nothing more asked", entryOf("CASH TRANS", "CF", 0, 900, ""), "", true, {}, accepted,
         true, "senior", "", 900},
        {"cash receipt without discount: its base offered", entryOf("CASH TRANS", "", 0, 900, ""), "", true, {}, accepted,
         false, "card master 000101;dialog 9.00", "000101", 4500},
        {"cash receipt, dialog not accepted", entryOf("CASH TRANS", "", 0, 900, ""), "", true, {}, std::nullopt, false,
         "card master 000101;dialog 9.00", "", 0},
        {"cash receipt with a discount", entryOf("CASH TRANS", "SC", 100, 900, ""), "", true, {}, accepted, false, "", "", 900},
        {"cash receipt whose redemption named the card", entryOf("CASH TRANS", "", 0, 900, "000101"), "", true, {}, accepted,
         false, "", "000101", 900},
        {"cash receipt, no card on file", entryOf("CASH TRANS", "", 0, 900, ""), "", false, {}, accepted, false,
         "card master 000101", "", 900},
        {"in-patient bill paid in full: the bill's points offered", entryOf("INPATIENT-BILL", "", 0, 900, ""), "", true, owed,
         accepted, false, "card master 000101;bill 24001;dialog 80.00", "000101", 4500},
        {"in-patient bill with the card named: the bill's points", entryOf("INPATIENT-BILL", "", 0, 900, "000101"), "", true,
         owed, accepted, false, "card master 000101;bill 24001", "000101", 8000},
        {"out-patient bill with a discount on it", entryOf("OPD-BILL", "", 0, 900, ""), "", true, discounted, accepted, false,
         "card master 000101;bill 24001", "", 900},
        {"bill of a patient without a card", entryOf("OPD-BILL", "", 0, 900, ""), "", false, owed, accepted, false,
         "card master 000101", "", 900},
        {"deposit", entryOf("DEPOSIT", "", 0, 900, ""), "", true, owed, accepted, false, "", "", 900},
        {"cash receipt paid partly by a doctor's points: the patient's card offered what the points did not pay",
         doctorsPoints("CASH TRANS", 900), "", true, {}, accepted, false, "card master 000101;dialog 7.00", "000101", 4500},
        {"cash receipt paid partly by a doctor's points, dialog not accepted: no card, no points",
         doctorsPoints("CASH TRANS", 900), "", true, {}, std::nullopt, false, "card master 000101;dialog 7.00", "", 0},
    };
    for (const Case& c : cases) {
        ScriptedQuestions q;
        q.seniorID = c.seniorID;
        q.cardMaster = c.cardMaster;
        q.bill = c.bill;
        q.card = c.answer;
        // The questions write their answers into the receipt, so each case works on a copy of its
        // const row.
        entry::ReceiptSaveInput in = c.in;
        const entry::LoyaltyAnswers a = entry::AskLoyaltyQuestions(in, q.Services());
        EXPECT_EQ(a.stopped, c.stopped) << c.name;
        EXPECT_EQ(q.calls.join(QLatin1Char(';')).toStdString(), c.calls.toStdString()) << c.name;
        // cardAsked has no column of its own: it must be true exactly when the dialog was among
        // the recorded calls.
        EXPECT_EQ(a.cardAsked, q.calls.join(QLatin1Char(';')).contains(QLatin1String("dialog"))) << c.name;
        EXPECT_EQ(in.loyaltyCardNumber.toStdString(), c.card.toStdString()) << c.name;
        EXPECT_EQ(in.loyaltyBase, Cents(c.points)) << c.name;
        // Just the first case scripts an ID. In the others this checks that the field stays empty.
        EXPECT_EQ(in.seniorCitizenID, c.seniorID) << c.name;
    }
}

// These tests run real saves with the loyalty programme switched on, then check both the
// statements logged and the rows and balances left in the database.
class ManualLoyaltySave : public OrSaveTest {
protected:
    void SetUp() override {
        OrSaveTest::SetUp();
        // Manual copies the session's site into the receipt, so a test that changes this flag must
        // do it before it calls Manual.
        session::Current().site.isLoyaltyCard = true;
    }

    // A manual cash receipt of a typed line of 500.00 for ANA SANTOS (000102B), the card the
    // receipt names and the points it earns.
    entry::ReceiptSaveInput Manual(const char* number, const char* card, qint64 points) const {
        // Starts from the fixture's assessment receipt and replaces its lines, items and amounts,
        // so fields not set below keep the fixture's values.
        entry::ReceiptSaveInput in = AssessmentReceipt();
        in.site = session::Current().site;
        in.receiptNumber = QString::fromLatin1(number);
        in.terminal.NextPRNumber = 1;
        // Takes the counter from the receipt number so that the two agree: "OR00002M" gives
        // "00002", hence 2. The number must have two characters before its five digits; text that
        // is not a number would give 0.
        in.terminal.NextManualORNumber = QString::fromLatin1(number).mid(2, 5).toDouble();
        in.terminal.ManualORSuffix = QStringLiteral("M");
        PaymentLine typed;
        typed.Reference = QStringLiteral("MISC-01");
        typed.Code = QStringLiteral("MS");
        typed.Description = QStringLiteral("MEDICAL CERTIFICATE");
        typed.Amount = typed.Net = Cents(50000);
        typed.ItemID = QStringLiteral("MC");
        typed.DrCr = QStringLiteral("D");
        typed.IDNum = QStringLiteral("000102B");
        in.lines = {typed};
        // The fixture's items go along with its lines, leaving the typed line as the receipt's
        // whole content.
        in.items.clear();
        // Total, cash and tendered are equal, so the receipt is paid exactly, with no change due.
        in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("500.00"));
        in.loyaltyCardNumber = QString::fromLatin1(card);
        in.loyaltyBase = Cents(points);
        return in;
    }
    // A redemption line of the programme's code paying `cents` of the receipt.
    static void Redeem(entry::ReceiptSaveInput& in, const char* code, qint64 cents, const char* lineCard) {
        // Must be called once the other lines are in place, because the amounts are worked out
        // from the lines present at that moment.
        PaymentLine r;
        r.Reference = r.Code = QString::fromLatin1(code);
        r.Description = QStringLiteral("REDEEMED POINTS (%1)").arg(QString::fromLatin1(code));
        r.Amount = r.Net = -Cents(cents);
        r.IDNum = QStringLiteral("000102B");
        // Left empty, the redemption falls back on the receipt's card.
        r.RedeemCardNo = QString::fromLatin1(lineCard);
        in.lines.push_back(r);
        // Summed afresh over all lines, so repeated calls add up correctly: 500.00 less 50.00 and
        // then 25.00 gives 425.00 to pay in cash.
        rt::Currency net;
        for (const PaymentLine& l : in.lines) net += l.Net;
        in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(net.Text());
    }
    // Goes straight to the save without asking the loyalty questions: the card, points and senior
    // ID are used as the test set them. Each call opens its own connection.
    ReceiptSaveResult Save(const entry::ReceiptSaveInput& in) {
        db::Connection save = demo_.Open();
        return entry::SaveReceiptOfKind(entry::ManualSaveDescription(), in, save);
    }
};

TEST_F(ManualLoyaltySave, PointsEarnedAndAPatientsRedemptionMoveTheCardsBalanceByExactlyThosePoints) {
    // No balance to begin with, so the 150 and 70 below come wholly from the two receipts.
    EXPECT_EQ(PatientBalance(QStringLiteral("000102")), "");

    // The first receipt earns 150 points onto the card.
    db::StatementLog log;
    ReceiptSaveResult r = Save(Manual("OR00001M", "000102", 15000));
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    const QStringList first = log.Texts();
    // Stops the test here if too little was logged, since the next check indexes the list.
    ASSERT_GE(first.size(), 6);
    // This statement opens the save even though the first receipt redeems nothing.
    EXPECT_EQ(first[0], "BILLING..spCash_Init_CardTransaction_Deduct 'OR00001M'");
    // The points come after the master, once.
    const QString earned = "BILLING..spCash_Insert_CardTransaction '000102', '000102B', '1001', 150.00, 'OR00001M', '000102'";
    // The space at the end of the filter keeps out spCash_Insert_CardTransaction_Deduct. Comparing
    // with a list of one element also proves the points were posted once.
    ASSERT_EQ(first.filter(QStringLiteral("spCash_Insert_CardTransaction ")), QStringList{earned});
    // Looks for the position right after the master. With no master logged, value(0) is empty,
    // indexOf gives -1 and the sum is 0, where the opening statement stands, so the check would
    // still fail.
    EXPECT_EQ(first.indexOf(earned), first.indexOf(first.filter(QStringLiteral("spCash_SaveOR_Master")).value(0)) + 1);
    EXPECT_EQ(PatientBalance(QStringLiteral("000102")), "150");
    EXPECT_EQ(Scalar(QStringLiteral("select Kind + '|' + CardNumber + '|' + cast(Points as text) from billing..CardTransaction "
                                    "where RefNum = 'OR00001M'")),
              "E|000102|150.0");

    // The second redeems 100 of them and earns 20: the balance moves by exactly -100 + 20.
    entry::ReceiptSaveInput second = Manual("OR00002M", "000102", 2000);
    // Names no card on the line, so the 100 points come off the receipt's card 000102; the cash to
    // pay falls to 400.00.
    Redeem(second, "VR", 10000, "");
    // Drops the first receipt's statements, so the filter below sees the second save alone.
    log.Clear();
    r = Save(second);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    // The '0 in the filter picks the redemption, whose first argument is the card; the opening
    // statement also ends in _Deduct but is followed by 'OR. The points are passed as a positive
    // 100.00 and stored as -100.0.
    EXPECT_EQ(log.Texts().filter(QStringLiteral("CardTransaction_Deduct '0")),
              QStringList{"BILLING..spCash_Insert_CardTransaction_Deduct '000102', '000102B', '1001', 'OR00002M', '000102',"
                          "100.00"});
    EXPECT_EQ(Column(QStringLiteral("select Kind + '|' + CardNumber + '|' + cast(Points as text) from billing..CardTransaction "
                                    "where RefNum = 'OR00002M' order by Kind")),
              "E|000102|20.0,R|000102|-100.0");
    // 150 - 100 + 20 = 70.
    EXPECT_EQ(PatientBalance(QStringLiteral("000102")), "70");
}

// Visit 000102B was credited 300.00 points by the company posting. A receipt of it naming card
// 000102 was refused at every Save ("Loyalty points were already credited for admission
// 000102B"), only Reset getting out: the questions now see the earning, offer no card and give
// the receipt no points, and it saves without an earning row. A visit without such an earning
// is offered its points as before.
TEST_F(ManualLoyaltySave, AVisitTheCompanyPostingCreditedEarnsNothingMoreAndItsReceiptSaves) {
    // Used for the rows inserted here and for the credited look-up, which holds it by reference,
    // so it must outlive q.
    db::Connection shared = session::Current().Db;
    shared.Execute(QStringLiteral("insert into billing..CardTransaction (CardNumber, RefNum, TransDate, Points, UserID, "
                                  "Kind, Hospnum, IDNum) values ('000102', '000102B', '2026-12-12 07:00:00', 300, "
                                  "'1001', 'E', '000102', '000102B')"));
    // Names no card, as a card already named would keep the dialog away for a different reason.
    entry::ReceiptSaveInput in = Manual("OR00001M", "", 50000);
    QStringList asked;
    entry::LoyaltyQuestions q;
    // A card is on file, so its absence cannot explain why nothing is offered.
    q.hasCardMaster = [](const QString&) { return true; };
    q.askCard = [&asked](rt::Currency offered) -> std::optional<entry::LoyaltyQuestions::CardAnswer> {
        asked << QString::number(offered.ToDouble(), 'f', 2);
        // Echoes the offer back as the answer, so the base afterwards equals what was offered.
        return entry::LoyaltyQuestions::CardAnswer{QStringLiteral("000102"), offered};
    };
    // Reads the database at each call, so the same q notices the reversal inserted later.
    q.admissionCredited = [&shared](const QString& id) { return entry::AdmissionPointsCredited(shared, id); };
    entry::AskLoyaltyQuestions(in, q);
    EXPECT_TRUE(asked.isEmpty()) << asked.join(',').toStdString();
    // The base is cleared here although no dialog was shown, unlike the cases where it is merely
    // left alone; a base left at 500.00 would still be posted by the save.
    EXPECT_EQ(in.loyaltyBase, rt::Currency());
    const ReceiptSaveResult r = Save(in);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("CardTransaction"), QStringLiteral("OR00001M")), 0);
    EXPECT_EQ(PatientBalance(QStringLiteral("000102")), "300");

    // Once that earning is cancelled (its reversal on file) the visit's receipt is offered its
    // 500.00 base again.
    shared.Execute(QStringLiteral("insert into billing..CardTransaction (CardNumber, RefNum, TransDate, Points, UserID, "
                                  "Kind, Hospnum, IDNum) values ('000102', '000102B', '2026-12-12 07:10:00', -300, "
                                  "'1001', 'X', '000102', '000102B')"));
    // A new receipt is needed because the questions set the first one's base to zero.
    entry::ReceiptSaveInput next = Manual("OR00002M", "", 50000);
    entry::AskLoyaltyQuestions(next, q);
    // The list was still empty after the first round, so its one entry comes from this call.
    EXPECT_EQ(asked, QStringList{"500.00"});
    EXPECT_EQ(next.loyaltyBase, Cents(50000));
}

TEST_F(ManualLoyaltySave, ADoctorsAndAPatientsRedemptionOnOneReceiptEachTakeTheirOwnCard) {
    // The starting balance, from which the 50 points redeemed below must leave 74950.
    EXPECT_EQ(DoctorBalance(QStringLiteral("D001")), "75000");
    entry::ReceiptSaveInput in = Manual("OR00001M", "000101", 0);  // 2,000 points to redeem from
    // The doctors' line keeps the doctor's card; the patient's falls back on the receipt's.
    Redeem(in, "DL", 5000, "D001");
    // The second redemption brings the cash to 425.00. Both lines sit on one receipt so that a
    // mix-up of the doctor's and the patient's cards would show.
    Redeem(in, "VR", 2500, "");
    db::StatementLog log;
    const ReceiptSaveResult r = Save(in);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    // The doctor's points go through their own statement and table, so the patient's card table
    // holds the VR row alone.
    EXPECT_EQ(log.Texts().filter(QStringLiteral("spDoctors_LoyaltyRedeem")),
              QStringList{"BILLING..spDoctors_LoyaltyRedeem 'D001', '000102B', 'C', 'OR00001M', 'DL', 50.00, 0.00"});
    EXPECT_EQ(Scalar(QStringLiteral("select Kind + '|' + DoctorID + '|' + PatientKind from billing..DoctorsLoyaltyTrans "
                                    "where RefNum = 'OR00001M'")),
              "D|D001|C");
    EXPECT_EQ(Scalar(QStringLiteral("select Kind + '|' + CardNumber from billing..CardTransaction where RefNum = 'OR00001M'")),
              "R|000101");
    EXPECT_EQ(DoctorBalance(QStringLiteral("D001")), "74950");
    // No points earned (none given): no row of kind E.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..CardTransaction where RefNum = 'OR00001M' and Kind = 'E'")),
              "0");
}

TEST_F(ManualLoyaltySave, TheSeniorCitizensIDIsWrittenInsideTheSaveAndAFailedSaveLeavesNone) {
    entry::ReceiptSaveInput in = Manual("OR00001M", "", 0);
    // The code CF is what marks a senior line, as in the question cases above.
    in.lines[0].DiscCode = QStringLiteral("CF");
    in.lines[0].MSS = QStringLiteral("CF-SENIOR CITIZEN");
    // Set by hand because Save does not ask for it.
    in.seniorCitizenID = QStringLiteral("SC-0042");
    db::StatementLog log;
    ReceiptSaveResult r = Save(in);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    const QStringList texts = log.Texts();
    ASSERT_GE(texts.size(), 2);
    // The row is deleted before it is inserted, so an ID already on file under this number is
    // replaced instead of doubled. Both statements come ahead of the rest of the save.
    EXPECT_EQ(texts[0], "DELETE BILLING..tbCashSeniorCitizenID where RefNum = 'OR00001M'");
    EXPECT_EQ(texts[1], "INSERT INTO BILLING..tbCashSeniorCitizenID ( RefNum, SeniorCitizenID ) VALUES ('OR00001M', 'SC-0042')");
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + SeniorCitizenID from billing..tbCashSeniorCitizenID")),
              "OR00001M|SC-0042");

    // A save the database refuses at its master row leaves no senior row behind.
    RawSql(QStringLiteral("billing"), QStringLiteral("create trigger refuse before insert on tbCashORMaster when "
                                                     "new.RefNum = 'OR00002M' begin select raise(abort, 'refused here'); "
                                                     "end;"));
    entry::ReceiptSaveInput again = in;
    again.receiptNumber = QStringLiteral("OR00002M");
    // Changed together with the receipt number, so that the counter still matches it.
    again.terminal.NextManualORNumber = 2;
    // A different ID, so a row left by the failed save could not be mistaken for the first
    // receipt's.
    again.seniorCitizenID = QStringLiteral("SC-0043");
    r = Save(again);
    ASSERT_EQ(r.status, ReceiptSaveResult::Failed);
    // The senior row is written before the master, so by the time the trigger refuses OR00002M it
    // has already been inserted. Only undoing the whole transaction removes it, while the first
    // receipt's row stays.
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + SeniorCitizenID from billing..tbCashSeniorCitizenID")),
              "OR00001M|SC-0042");
    EXPECT_EQ(Rows(QStringLiteral("tbCashChargeSlips"), QStringLiteral("OR00002M")), 0);
}

TEST_F(ManualLoyaltySave, WithTheProgrammeOffNoLoyaltyRowIsWritten) {
    // Switched off before Manual copies the site into the receipt.
    session::Current().site.isLoyaltyCard = false;
    entry::ReceiptSaveInput in = Manual("OR00001M", "000102", 15000);
    // The receipt has both points to earn and points to redeem, so each kind of row would be
    // written if the flag were not respected.
    Redeem(in, "VR", 10000, "");
    db::StatementLog log;
    const ReceiptSaveResult r = Save(in);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    // The short filter matches the opening, earning and redeeming statements alike, so none of
    // them may run.
    EXPECT_TRUE(log.Texts().filter(QStringLiteral("CardTransaction")).isEmpty()) << log.Texts().join('\n').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("CardTransaction"), QStringLiteral("OR00001M")), 0);
}

TEST_F(ManualLoyaltySave, ACutCompanyPaymentEarnsItsPointsOnceOnItsLastReceipt) {
    // 300 points for the payment as a whole; if each receipt posted them, the balance would reach
    // 600.
    entry::ReceiptSaveInput in = Manual("OR00001M", "000102", 30000);
    in.paymentCodeText = QStringLiteral("COMPANY PAYMENT");
    in.idNum = QStringLiteral("C001");
    in.payor = QStringLiteral("ACME CORPORATION");
    in.patientHospnum = QStringLiteral("000102");
    // Eleven hospital-bill lines of 100.00: receipts of ten lines and of one.
    in.lines.clear();
    // Eleven is the smallest count that forces a second receipt.
    for (int i = 0; i < 11; ++i) {
        PaymentLine l;
        l.Reference = QStringLiteral("24001");
        l.Code = QStringLiteral("HB");
        l.Description = QStringLiteral("HOSPITAL BILL");
        l.Amount = l.Net = Cents(10000);
        // The earning is posted under this visit number, 24001, not under the company number C001
        // that the receipt itself carries.
        l.IDNum = QStringLiteral("24001");
        in.lines.push_back(l);
    }
    // Replaces the 500.00 set by Manual and must equal the sum of the lines: 11 x 100.00.
    in.totalAmount = in.cashAmount = in.cashTendered = rt::ReadBox(QStringLiteral("1,100.00"));
    db::StatementLog log;
    const ReceiptSaveResult r = Save(in);
    ASSERT_EQ(r.status, ReceiptSaveResult::Saved) << r.error.Description.toStdString() << r.refusal.toStdString();
    // Fatal, because the checks below rest on the payment having been cut in two.
    ASSERT_EQ(r.receipts.size(), 2u);
    // One statement for both receipts, carrying the number of the last, OR00002M.
    EXPECT_EQ(log.Texts().filter(QStringLiteral("spCash_Insert_CardTransaction ")),
              QStringList{"BILLING..spCash_Insert_CardTransaction '000102', '24001', '1001', 300.00, 'OR00002M', '000102'"});
    // The pattern covers both receipts, so an earning row under OR00001M would show up here.
    EXPECT_EQ(Column(QStringLiteral("select RefNum + '|' + Kind from billing..CardTransaction where RefNum like 'OR0000%M' "
                                    "order by RefNum")),
              "OR00002M|E");
    EXPECT_EQ(PatientBalance(QStringLiteral("000102")), "300");
}

}  // namespace
