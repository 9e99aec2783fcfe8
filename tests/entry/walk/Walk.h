#pragma once

// The walk of one seed (ShiftWalk.h): the window opened afresh, its steps played by keys and
// each judged against the receipt the walk keeps by plain arithmetic (WalkReceipt.h). The
// class's members are defined in Walk.cpp (the window, the core steps and the judgments) and
// in the files named below, one for each part of the walk.

#include "ShiftWalk.h"
#include "WalkReceipt.h"

#include "KeyPlayer.h"
#include "ShrinkWalk.h"

#include "../DemoReceiptSession.h"
#include "../PrintedFolder.h"

#include "common/ctlGrid.h"
#include "common/frmChange.h"
#include "entry/common/screen/ReceiptWindowBase.h"
#include "entry/dialogs/frmDebitCardInfo.h"
#include "entry/dialogs/frmPF.h"
#include "entry/dialogs/frmPatientsAccount.h"
#include "entry/manual/frmManualOREntry.h"
#include "entry/savers/OrReceiptSaver.h"
#include "entry/or/frmDataEntry.h"
#include "entry/pr/frmTemporaryReceipt.h"
#include "platform/report/ReportDocument.h"
#include "reports/viewers/frmReportViewervbModal.h"
#include "platform/db/Recordset.h"
#include "session/Session.h"
#include "support/CashierDesk.h"
#include "support/DemoDatabase.h"
#include "support/Desktop.h"
#include "support/PdfText.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>

namespace shiftwalk {

using Window = entry::screen::ReceiptWindowBase;

class Walk {
public:
    Walk(WindowKind kind, const std::vector<Step>& steps, const Variant& variant) : kind_(kind), steps_(steps), variant_(variant) {}
    RunResult Run(const std::function<void()>& onFile = {});

private:
    void Open();
    void WaitSteadilyActive();

    QString Number() const { return w_ ? w_->txtRefNum->text() : QString(); }
    static QString Counters();
    Snapshot Snap() const;
    void Key(const QString& k);
    void Type(const QString& t);
    void TypeThen(const QString& before, const QString& t, const QString& after);
    void ClickBox(const QString& name);
    void ClickTab(int tab);
    void ClickRow(const QString& grid, int row);

    QString Focus() { return p_->Focus(); }
    bool FocusIs(const QString& name, int ms = 3000);
    QString WaitModal(int /*ms*/);
    // Lets what the keys set going settle: the desktop caught up with them (the window manager's
    // answers, a focus given back after a box, handled).
    void Settle() { p_->CatchUp(); }
    QStringList AnswerBoxes(int limit = 6);
    void Fail(const QString& judgment, const QString& what);
    void Count(StepKind k, int StepCount::*field) { ++(result_.counts[k].*field); }
    void PlayStep(const Step& st);
    void SlipStep(const Step& st);
    bool PayeeCancelled(const QString& number, const QString& payorBefore);
    // `typed`: the discount typed (-1: one the step chooses).
    void DiscountStep(const Step& st, Cents typed = -1);
    void TenderStep(const Step& st);
    void RemoveLineStep(const Step& st);
    void RemoveItemStep(const Step& st);
    void ResetStep(const Step& st);
    void SaveStep(const Step& st);
    static QString NextNumber(const QString& n);
    QString ExpectedCounters() const;
    void TakeCounters();
    void ShiftTabStep(const Step&);
    void TenderedProposedOnTheWay(const QString& from);
    void EscapeStep(const Step& st);
    void ClosedAndOpenedAgain(StepKind k, const QString& key, bool closing);
    QString TwiceMessage() const;
    void HoldRefusedSlip(const QString& slip, bool paid, const QStringList& said, const QString& how);
    void HeldSlipSaidAgain(StepKind k, const QString& how);
    QStringList Printed() const;
    void JudgePrinted(const QString& number, int before, const std::array<QString, 5>& shown);
    void JudgeAfterStep();
    void JudgeKeyboard();
    void JudgeFigures();
    void JudgeFresh(const QString& when, bool reset);

    // The net a line keeps (its row in the grid and on file): its amount less its discount and
    // its withholding, at every site (the line, the total, the row and the paper agree).
    Cents Kept(const MLine& l) const { return l.Net(); }
    Cents KeptTotal() const;
    void JudgeSaved(const QString& number, const std::array<QString, 5>& shown);

    // ---- ShiftWalkPr.cpp ----
    void KeepViewedPaper();
    int viewed_ = 0;

    // A discount above its line's amount played on the PR window (refused, the line's own put back).
    bool PrDiscountAboveLine() const { return true; }

    // Remove Line on the Detail tab played on the PR window (held out on the others, see
    // HeldOut). Remove Line on the Slips tab stays held out here too: the removal is the three
    // windows' shared step, and its faults are the same (the removed lone line's Item Amount
    // left in its box; after the last line is removed, empty boxes that stand for the line
    // before it).
    bool PrItemRemovals() const { return kind_ == WindowKind::Pr; }
    bool ToNewLine();
    void LeaveEmptyTendered(const QString& target);

    // ---- ShiftWalkSteps.cpp ----
    void EditLineStep(const Step& st);
    Cents PartOfCharges(int pick) const;
    static QString Typed(Cents c) { return QString::number(double(c) / 100.0, 'f', 2); }

    // The PR window proposes the whole charges as its cash amount, whatever the check and card
    // take: its cashier types the cash left (TypeCashLeft). A check or card after the cash was
    // tendered there would leave the cash typed above what is left: not played.
    bool CheckOrCardNow() const { return kind_ != WindowKind::Pr || !r_.tendered; }
    void TypeCashLeft();
    // The cash amount shown as the window proposes it: the PR window's proposal is the whole
    // charges (less the temporary receipts applied: none on it).
    bool WholeChargesProposed(Cents cash, Cents total) const { return kind_ == WindowKind::Pr && !r_.tendered && cash == total; }
    void CheckStep(const Step& st);
    // `refusal` (not empty): the amount is left forward, and the model has it refused so.
    void PlayCheck(StepKind k, Cents amount, const QString& refusal = QString());
    void CardStep(const Step& st);
    void PlayCard(StepKind k, Cents amount, std::size_t pick, const QString& refusal = QString());

    QElapsedTimer cardLetter_;  // since the last letter typed in the card list
    void JudgeSavedTender(const QString& number, QStringList& wrong);
    void SlipPickedForCompany();
    void SlipPickedStep(const Step& st);
    QString RowOnFile(const QString& number);
    QString SaidOnTheWay();

    // ---- ShiftWalkSites.cpp ----
    void SetUpSite();
    const std::vector<Slip>& WalkSlips() const;
    // The slip whose payee holds the debit card.
    static bool IsCardHolders(const QString& slip) { return slip == QLatin1String("AS0000013"); }
    void TakeSlipsPatient(const QString& slip, const QString& visit, bool payeeKept);
    QString ExpectedNumber(bool vat) const;
    QString SeriesSaved() const;
    void SeriesStep(const Step& st);
    void TakePrinterPrompt();
    void JudgePrinterPrompt(const QString& number);

    // ---- the debit card ----

    // How Debit Card Info is answered: the card typed and accepted (the receipt paid from it),
    // "Without Debit Card" ticked (paid as tendered), or Cancel (the save stopped).
    enum class DebitPlan { Card, Without, Cancel };
    DebitPlan debitPlan_ = DebitPlan::Without;
    bool debitSaid_ = false;  // Debit Card Info came up at this save
    // DC-000110's balance: 5,000.00 - 2,750.00 + 1,000.00 on file as the demo opens.
    Cents balance_ = 325000;
    QString printerPrompt_;

    bool DebitCardAsked() const { return variant_.debitCard && kind_ == WindowKind::Or && r_.cardHolder; }
    bool DebitCardAccepts(Cents total) const;
    bool AnswerDebitCard(Cents total);
    void DebitCardStep(const Step& st);

    // What the drawer holds after the save: the cash, the cash tendered when there is cash
    // (none on a receipt a check or card paid whole, whatever was tendered before: its change is
    // none), and what the debit card paid. A receipt the debit card paid is saved as the window
    // showed it once the card's payment was accepted (atPress_ taken again then): its cash and
    // tendered as shown, the card the rest.
    struct Drawer {
        Cents cash = 0, tendered = 0, debit = 0;
    };
    Drawer DrawerAtSave() const;
    // The boxes at the press of the save (charges, cash, tendered, change, payor), taken again
    // once Debit Card Info accepted the card's payment.
    std::array<QString, 5> atPress_;
    void JudgeSavedDebit(const QString& number, QStringList& wrong);
    QStringList PrintedTenderWrong(const QString& text) const;

    // ---- ShiftWalkLines.cpp ----
    struct TypedCode {
        const char* code;  // the revenue (transaction) code
        const char* item;  // an exam of it
        Cents rate;        // the exam's cash rate
    };
    static const std::vector<TypedCode>& TypedCodes();

    // Where the typed line is left: Next from one of its boxes, or kept in the boxes.
    enum class LineEnd { FromAmount, FromEmptiedAmount, FromParticulars, FromTransCode, FromItemCode, Kept };
    static QString EndName(LineEnd e);
    bool FocusAt(const QString& box, const QString& after);
    bool PickInList(const QString& code, bool waitClosed = true);
    void TypedLineStep(const Step& st);
    void F9Step(const Step& st);
    void CompanyLineStep(const Step& st);
    QStringList FeeLineBoxes();
    void TakeFees();
    int typedLines_ = 0;

    // ---- ShiftWalkTender.cpp ----
    struct DemoTR {
        const char* number;
        const char* typed;  // as the cashier types it (the window completes "PR" and the zeros)
        Cents amount;
        char status;  // ' ' open, 'C' cancelled, 'P' posted, '?' not on file
    };
    static const std::vector<DemoTR>& DemoTRs();
    void AppliedTRStep(const Step& st);

    // Where the focus goes on after a number taken or typed again: the OR window's Add (Enter
    // there checks the emptied box), the manual window's box itself (its list hands it back).
    QString ListGoesOnTo() const { return kind_ == WindowKind::Or ? QStringLiteral("cmdSearch") : QStringLiteral("txtSearch"); }
    bool LeavesPaidAbove(Cents totalAfter) const;
    // What the window says, by the walk's own arithmetic, to a step that would leave temporary
    // receipts applied of `applied` above what charges of `charges` leave after a check of
    // `check` and a card of `card`: the add's own words, ending in `outcome`; "" when they stay
    // within it.
    static QString AppliedAboveSaid(Cents applied, Cents charges, Cents check, Cents card, const QString& outcome);
    // The same for a step taking `off` off the receipt's charges (a removal, a discount; "" with no
    // receipt applied).
    QString RemovalRefused(Cents off, const QString& outcome) const {
        return r_.trs.empty() ? QString() : AppliedAboveSaid(r_.Applied(), r_.Total() - off, r_.check, r_.card, outcome);
    }
    // After a temporary receipt applied, a step that would leave the receipts above the charges:
    // each refused where it happens, the receipt as it was (AboveAppliedStep).
    enum class Above { LineRemoved, ItemRemoved, Check, Card, Amount, Discount, Percent };
    void AboveAppliedStep(int pick);
    void AboveApplied(Above way);
    void AmountTypedDown();
    void LineDiscountedWhole();
    void LineRatedWhole();
    // Percent typed (`typed`, over `before`) and left by Tab or Enter, refused for the receipts
    // applied (`refusal`): the box keeps the cashier showing `before`, who goes back by Shift+Tab.
    void PercentRefusedThere(const Step& st, const QString& typed, const QString& before, const QString& refusal);
    // A check or card amount refused going on (`what`, in `box`; counted as the step `k`): the
    // model's `refusal` is what was `said`, the box keeps the cashier, who types back what it
    // held (`before`) and leaves it going back, which checks nothing.
    void TakeBackRefused(StepKind k, const QString& box, const QString& what, const QStringList& said, const QString& refusal,
                         Cents before);
    void AppliedChanged(bool cashShown);
    void JudgeAppliedFigures(QStringList& wrong);
    void JudgeSavedApplied(const QString& number, QStringList& wrong);
    QStringList PrintedAppliedWrong(const QString& text) const;
    QStringList appliedTRs_;  // the temporary receipts the walk's saves posted
    static Cents PercentOf(Cents amount, int percent);
    static QString PercentTyped(const Step& st);
    bool PercentTaken(const Step& st, MLine& line);
    void JudgePercentTaken(const QString& typed, const MLine& line);
    void ClassPercentStep(const Step& st);

    // ---- ShiftWalkPrClass.cpp ----
    static const QStringList& PrClasses();
    static void PrChooseClass(MLine& line, const QString& text);
    void PrReload(int row);
    void PrShownAgain(const QString& before);
    void NextKey();
    void PrClassPercentStep(const Step& st);
    void JudgeSavedPrClass(const QString& number, QStringList& wrong);

    // ---- ShiftWalkCodes.cpp ----
    // A patient found by the hospital number: the name the look-up gives.
    struct HospitalPatient {
        const char* number;
        const char* name;
    };
    static const std::vector<HospitalPatient>& HospitalPatients();
    void HospCashStep(const Step& st);
    bool NotOnThisCode(StepKind k) const;

    // The patients the other codes are played for: the ID typed, whether the in-patient question
    // is answered Yes, the name shown, and the bill as the demo holds it (the total: charges and
    // fees less credits; and the hospital part alone, the fees left out), by hand from the rows.
    struct BillPatient {
        const char* id;
        const char* name;
        Cents bill;      // 24003: 1,500.00 + 800.00; 000103B: 500.00 + 700.00
        Cents billOnly;  // 24003: 1,500.00; 000103B: 500.00
        bool card;       // the patient holds a debit card (BAUTISTA's DC-000108)
    };
    static const std::vector<BillPatient>& BillPatients();
    static bool Admitted(const QString& id) { return !id.endsWith(QLatin1Char('B')); }

    // The revenues the list of other charges offers (the demo's, by hand): code and name.
    struct OtherRevenue {
        const char* code;
        const char* name;
    };
    static const std::vector<OtherRevenue>& OtherRevenues();

    // The keys that choose each code in the payment-code box, and the code's name.
    struct OtherCode {
        const char* key;
        const char* entry;
    };
    static const std::vector<OtherCode>& OtherCodes();

    // What the walk's own receipts paid on each patient's bill (deposits and bill lines alike
    // are the bill's credit): the bill proposed again is less by it.
    std::map<QString, Cents> paidOnBill_;
    Cents BillLeft(const BillPatient& p) const;
    Cents BillOnlyLeft(const BillPatient& p) const;
    QString LineBoxes();
    void OtherCodeStep(const Step& st, int forcedPatient = -1, Cents forcedTyped = -1);
    void CompanyAccountRefused(const OtherCode& code, const QString& id, const QStringList& said, int row);
    static QString PersonalPaymentOnly();
    void ChooseCashTransAgain();
    void ZeroBillRefused(const OtherCode& code, const QString& id, Cents typed);
    void TakeSavedOnBill();
    void JudgeSavedCode(const QString& number, QStringList& wrong);
    void LumpSum(const Step& st, Cents typed);
    void JudgeSavedItems(const QString& number, QStringList& wrong);
    bool ZeroRefused();

    // ---- ShiftWalkSkips.cpp ----
    void SkipClickStep(const Step& st);
    void PaidWholeStep(const Step& st);
    void DiscountOptionStep(const Step& st);

    // ---- lists left by Esc ----

    // Which list the typed line leaves by Esc on its way (ListEscStep).
    enum class EscList { None, Code, Account };
    EscList escList_ = EscList::None;
    void ListEscStep(const Step& st);
    bool NextLinesAccountCodeLetGo();
    bool ListClosedByEsc(const QString& what);
    bool CodeListLeftByEsc(const QString& letter, const QString& slip);
    bool AccountListLeftByEsc();
    void CardListLeftByEsc();

    // ---- a slip refused ----

    // Set while the slip step types its slip over one refused in the box that has the focus.
    bool overRefused_ = false;
    void RefusedSlipStep(const Step& st);

    WindowKind kind_;
    std::vector<Step> steps_;
    Variant variant_;
    // Each series' next number, moved by its own saves: "OR", "VAT", "manual", "PR".
    std::map<QString, qint64> next_;
    RunResult result_;
    KeyPlayer* p_ = nullptr;
    QPointer<Window> w_;
    OrReceiptSaver saver_;
    Receipt r_;
    // The slips saved on an earlier receipt (any of their items), and the items each paid: an
    // item removed before the save stays unpaid, and its slip loads again with it alone.
    QStringList paidSlips_;
    std::map<QString, QStringList> paidItems_;
    std::vector<SlipItem> Unpaid(const Slip& slip) const;
    QString printFolder_;
    Snapshot fresh_;
    QString number_, counters_;
    int saves_ = 0;
    int current_ = 0;
    QStringList keys_;
    // Change typed into (held out while Change takes text: see ShiftWalkTest.cpp).
    bool verbose_ = qEnvironmentVariableIsSet("DROVANEL_SHIFT_WALK_VERBOSE");
    const bool all_ = qEnvironmentVariableIsSet("DROVANEL_SHIFT_WALK_ALL");
    const bool changeTyping_ = all_ || !HeldOut::changeTyping;
};

}  // namespace shiftwalk
