#pragma once

// The cancellation or adjustment of one whole receipt (an official or a temporary receipt):
// the look-up that loads it, the checks of the click, and the posting, as plain functions.
//
// The posting is one transaction on the window's own connection: the cancellation row (reason
// and supervisor), the assessments and slips paid by it reopened, the header closed (with the
// temporary receipts applied to it, its loyalty points and its card payment undone), the
// stock cards it wrote taken back, its debit-card movements reversed (one row per card), every
// line taken back into the reversal record, an adjusted receipt moved to a number of its own,
// and the remark on the collector's log-in row. Only the receipt loaded is posted, by its
// number: the lines it reverses are the receipt's own, read inside the transaction, whatever
// the window lists.

#include "corrections/CorrectionRules.h"
#include "corrections/ReceiptLines.h"

#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace corrections {

class ReceiptCancellation {
public:
    enum Action { Cancel = 0, Adjust = 1 };

    // The receipt row of "billing..sp_Cash_LoadORNumber '<number>'".
    struct Found {
        bool onFile = false;
        QString status;
        QDateTime cutOff;
        QString paymentFrom;
        QString idNum;
    };
    enum class State { NotOnFile, Cancelled, Posted, EarlierDate, Open };

    static QString LookupCommand(const QString& number);
    static Found Lookup(db::Connection connection, const QString& number);
    // Whether the receipt is closed ("C"), as its cancellation or adjustment leaves it: what
    // a post whose commit's answer was lost is read back by.
    static bool IsClosed(db::Connection connection, const QString& number);
    // Open when its report date is the collection date (the time of day plays no part).
    static State Classify(const Found& found, const QDate& collectionDate);
    // The refusal of a look-up that is not open (its text; its icon and title the window's).
    static QString RefusalText(State state, const QString& number);
    // "I" when the receipt's ID is numeric, "O" otherwise.
    static QString PatientType(const QString& idNum);

    // "billing..spCash_ORDetail '<number>', '<patient type>'".
    static QString LinesCommand(const QString& number, const QString& patientType);
    static ReceiptLines LoadLines(db::Connection connection, const QString& number, const QString& patientType);
    // What the window lists of the receipt: its lines, each line whose items the receipt sold one
    // by one ("billing..sp_Cash_OR_Detail '<number>'", an item's line by its CashIDNum) given as
    // one row per item, with the item's own code (its department), item, description, quantity
    // and amount; the line's other cells stay, its discount, gross and stock amount are the
    // line's and are left empty on an item's row. A line without items listed stays as it is,
    // and so do all the lines when the item list cannot be read.
    static ReceiptLines ListItems(const ReceiptLines& lines, db::Recordset& items);
    static ReceiptLines LoadListing(db::Connection connection, const QString& number, const QString& patientType);

    // The click's checks.
    // A credit advise waiting for the receipt (the exact query below), or items of it already
    // given back: a processed advise, a credit memo against it, a line a credit memo or refund
    // voucher took back.
    static QString CreditAdviseCommand(const QString& number);
    static QString ReturnsCommand(const QString& number);
    static bool IsCreditMemoReceipt(db::Connection connection, const QString& number);
    // Items of the receipt already taken back by an item adjustment or an item refund.
    static QString TakenBackCommand(const QString& number);
    static bool HasItemsTakenBack(db::Connection connection, const QString& number);
    static QString AllocatedCommand(const QString& number);
    static bool IsAllocatedReceipt(db::Connection connection, const QString& number);
    static QString ExamResultCommand(const QString& reference, const QString& number, const QString& revenue,
                                     const QString& item);
    static bool HasExamResult(db::Connection connection, const QString& reference, const QString& number,
                              const QString& revenue, const QString& item);

    struct Posting {
        Action action = Cancel;
        QString number;        // the receipt loaded
        QString reason;        // as typed
        QString employeeCode;  // the cashier who cancels
        QString supervisorID;  // the supervisor whose access code authorised it
        QString collectorID;   // whose log-in row gets the remark
        QString patientType = QStringLiteral("O");  // of the receipt loaded: its lines are read by it
        bool allowDebitCard = false;
        QDateTime serverDate;  // the line date of a line whose date does not read as one
        QDate collectionDate;  // the session's: the day the cancellation belongs to
    };

    // "billing..spCash_CancelORDetail_Slip ..." with the 23 values of grid row `row`.
    static QString DetailCommand(const QString& number, const ReceiptLines& lines, int row, bool nonDeposit,
                                 const QDateTime& serverDate);
    // "CANCELLED RECEIPT NUMBER <number>" or "ADJUSTED RECEIPT NUMBER <number>".
    static QString LogRemark(Action action, const QString& number);
    // "OR has been CANCELLED." or "OR has been ADJUSTED.".
    static QString DoneMessage(Action action);

    static CorrectionOutcome Post(const Posting& posting, db::Connection own);
};

}  // namespace corrections
