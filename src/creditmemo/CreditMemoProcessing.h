#pragma once

// The processing of the returned lines of the credit-memo window, as plain functions: the
// checks of a press, the command texts of each line, and the posting.
//
// The posting is one transaction on the window's own connection (corrections::RunCorrection):
// the document's number taken from its counter and the counter advanced, then per line the
// stock card and the pharmacy stock card of an item whose revenue has a stock location, and
// the credit-memo line (Billing..spCash_ProcessCMAdvise), which writes the reversal record and
// the document's header row and refuses a line returned beyond what it paid. The deposit
// variant books the lines' net amounts as the patient's deposits on the same connection in the
// same transaction. Any failure rolls all of it back, the counter included; success is said
// after the commit.

#include "corrections/CorrectionRules.h"

#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace creditmemo {

// The patient a deposit credit memo books the returned amount to (the deposit variant of the
// window); empty when the credit memo pays the items back.
struct DepositTarget {
    bool enabled = false;
    QString idNum;        // txtIDNum as shown
    QString patientName;  // txtPatientName as shown
};

// One deposit of a run: the returned lines of one receipt, booked under the receipt's number
// with "OR" replaced by "RP" and told apart from other deposits of that receipt by the credit
// memo's number.
struct Deposit {
    QString receipt;  // the OR the items were paid on
    QString number;   // "RP..."
    rt::Currency amount;
};

// What the window hands to the checks and the posting.
struct CreditMemoInput {
    QString number;          // txtORNumber as typed
    bool orMode = false;     // optOR selected
    bool refundVoucher = false;  // chkPrint ticked
    QString collectorID;     // txtCollectorID
    QString collectorName;   // txtCollectorName
    QString shiftText;       // cmbShift's text
    QString shiftNumber;     // the Shiftnum of the chosen shift ("" when none chosen)
    std::vector<QStringList> rows;  // the grid's data rows (grid row r is rows[r - 1]), 35 cells each
    DepositTarget deposit;  // the deposit variant's patient (no collector, no shift then)
};

// A refusal: its text, title and icon (ui::vb... value).
struct Refusal {
    // The box the refusal is about, which takes the keyboard after its message.
    enum class Box { None, Collector, Shift };
    QString text;
    QString title;  // "" for the application's title
    int icon = 0;
    Box box = Box::None;
    explicit operator bool() const { return !text.isEmpty(); }
};

class CreditMemoProcessing {
public:
    // The rows a press posts: every row with an OR number (all), or the highlighted row only.
    static std::vector<int> RowsToPost(const CreditMemoInput& in, bool all, int currentRow);

    // "Select * from Billing..tbCashOrMaster where RefNum = '<n>' and isnull(Status,'') = 'C'".
    static QString CancelledReceiptCommand(const QString& number);
    // The same for the receipts behind an advise's lines.
    static QString CancelledAdviseCommand(const QString& adviseNumber);
    static bool IsOrNotCancelled(db::Connection connection, const QString& number);
    static bool IsAdviseOrNotCancelled(db::Connection connection, const QString& adviseNumber);
    static QString CollectorCommand(const QString& collectorID);

    // The checks of a press, in order, up to the confirmation (which the window asks): the
    // cancelled document, the collector and the shift, the collector on file (the deposit
    // variant: the patient instead), the right "S" for a receipt number, then the lines
    // (something to post, each quantity a whole number from 1 to 32,767 within what the line
    // received, the amounts numbers; for a deposit, an amount above zero). Both buttons run
    // every check.
    static Refusal Check(const CreditMemoInput& in, const std::vector<int>& rows, db::Connection lookups,
                         const QString& rights);

    // "Billing..spCash_SaveTotbPharmaCardStockcard '', '<item>', ..." (11 values).
    static QString PharmaStockCardCommand(const QStringList& row, const QString& document);
    // "Billing..spCash_ProcessCMAdvise '<revenue>', ..." (28 values, or 26 for a deposit:
    // no collector, no shift); `lowerCase` begins it "billing..", as the individual posting
    // sends it.
    struct LineContext {
        QString document;
        QString employeeCode;
        QDate collectionDate;
        QString currentShift;
        QString collectorID;
        QString collectorShift;
        QDateTime serverDate;
        bool depositForm = false;  // ends after the receipt number (value 26)
    };
    static QString LineCommand(const QStringList& row, const LineContext& context, bool lowerCase);

    // The deposit variant: the receipt number with every "OR" replaced by "RP".
    static QString DepositNumber(const QString& receipt);
    // The deposits of the rows posted: one per receipt, in the order the receipts first come,
    // each with the sum of its lines' net amounts.
    static std::vector<Deposit> Deposits(const CreditMemoInput& in, const std::vector<int>& rows);
    // The receipts of the rows posted that were paid for another patient than the deposit's
    // (a line's ID number that is not empty and differs from it), each once.
    static QStringList OtherPatientReceipts(const CreditMemoInput& in, const std::vector<int>& rows);
    // "billing..spCash_SavePayment_Discount '<name>', ..., '<CM number>','','False'": the
    // deposit "RP" of a patient, its value 30 the credit memo's number.
    static QString DepositCommand(const DepositTarget& patient, const Deposit& deposit, const QString& document,
                                  const QString& employeeCode, const QDate& collectionDate);

    // The document's number from its counter ("RV1523", "CM871"), the counter advanced, on
    // the posting's connection inside its transaction.
    static QString TakeDocumentNumber(db::Connection& save, bool refundVoucher);

    struct Posting {
        CreditMemoInput input;
        std::vector<int> rows;   // grid rows to post
        bool individual = false;
        QString employeeCode;
        QDate collectionDate;
        QString currentShift;
        QDateTime serverDate;
        // The stock location of a revenue ("" when none) and its stock-card command; given by
        // the window (the shared look-ups), replaceable in tests.
        std::function<QString(const QString&)> revenueLocation;
    };
    struct Outcome {
        bool committed = false;
        db::ErrorInfo error;
        QString document;
        rt::Currency total;  // the sum of the posted lines' net amounts
        std::vector<Deposit> deposits;  // the deposit variant's deposits
        // Not committed because the commit itself failed: it may be on file or not; the
        // document, total and deposits are what the commit would have given, for the read-back.
        bool failedAtCommit = false;
    };
    static Outcome Post(const Posting& posting, db::Connection own);
    // Whether the document (a refund voucher "RV...", else a credit memo) is on file under its
    // number: what a post whose commit's answer was lost is read back by.
    static bool DocumentOnFile(db::Connection connection, const QString& document);

    // "Credit Memo Advise has been processed."
    static QString DoneMessage();
};

}  // namespace creditmemo
