#pragma once

// Posting a temporary receipt (PR) to an official receipt (OR), as plain functions: the PR
// look-up and its refusals, the OR number proposed from the cashier's main series, and the
// posting itself: per line of the PR, the PR's stock card reversed and the OR's written (for a
// loaded slip's line, whose own code carries no stock, each stocked item's), the line taken
// off the PR and booked on the OR; then the posting completed (the PR "P", the
// posting row) and the series counter written, all in one transaction on the window's own
// connection. Only the PR named is posted, by its number: the lines it posts are the PR's own,
// read inside the transaction, whatever the window lists, and the PR is looked up there again
// (one already posted or cancelled meanwhile, or lines adding up to more than is left of it,
// are refused). The OR number is checked inside that transaction: the cashier's series' form,
// not below the counter on file, not used; the counter goes past the number used. What the
// print job needs is read back after the commit.

#include "corrections/CorrectionRules.h"
#include "corrections/ReceiptCancellation.h"
#include "corrections/ReceiptLines.h"

#include "entry/common/save/ReceiptSeries.h"
#include "receipts/commands/CommandBuilders.h"

#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QDateTime>
#include <QString>


class clsReceiptPrinting;

namespace corrections {

class TRPosting {
public:
    // The text with its blanks taken out and in capitals, "PR" put in front unless it starts
    // with "PR".
    static QString Normalized(const QString& typed);

    enum class State { NotOnFile, Cancelled, Posted, Open };
    static State Classify(const ReceiptCancellation::Found& found);
    // "Receipt <n> is not on file.", "<n> is already cancelled.", "<n> is already posted.".
    static QString RefusalText(State state, const QString& number);
    // "This will POST the receipt. Do you want to proceed?"
    static QString ConfirmText();

    // The first number of the cashier's main series, from its counter on, that no receipt on
    // file uses (looked up on `connection`); the counter moves past the numbers in use. Raises
    // entry::SeriesExhausted when the series has no free number left.
    static QString ProposeORNumber(db::Connection connection, const session::Site& site, entry::SeriesCounters& counters);

    struct Posting {
        QString prNumber;
        QString orNumber;                  // as the window holds it when the posting starts
        QString patientType = QStringLiteral("O");  // the PR's: its lines are read by it
        QString employeeCode;              // the cashier who posts
        QDateTime serverDate;              // the stock cards' time and the date of a line without one
        QDate collectionDate;              // the session's: the day the posting is made in
        UpdateTerminalArgs terminal;       // the cashier's terminal row; NextORNumber is set by the posting
    };

    // Whether line `row` (from 1) is posted (its first column is not empty).
    static bool Posted(const ReceiptLines& lines, int row);
    // The line's amount (its fourth column), read as an amount.
    static rt::Currency LineAmount(const ReceiptLines& lines, int row);

    // The refusal of a PR with nothing to post ("" when it has lines): "<PR> has no lines to post.".
    static QString Refusal(const QString& prNumber, const ReceiptLines& lines);
    // What the window lists of the PR: its lines, a loaded slip's line as its items, each under
    // its own department (as the cancellation lists a receipt).
    static ReceiptLines LoadListing(db::Connection connection, const QString& prNumber, const QString& patientType);

    // The 16 values of line `row`, the receipt second and the amount fifth.
    static QString LineCommand(const QString& procedure, const ReceiptLines& lines, int row, const QString& receipt,
                               rt::Currency amount, const QDateTime& serverDate);
    // "billing..spCash_CancelORDetail_Slip '<code>', '<PR>', ..., '-<amount>', ...".
    static QString TakeOffCommand(const Posting& p, const ReceiptLines& lines, int row);
    // "billing..spCash_PostTR_Slip '<code>', '<OR>', ..., '<amount>', ...", the OR number in its
    // series' one form.
    static QString PostLineCommand(const Posting& p, const ReceiptLines& lines, int row, const QString& orNumber);
    // "Billing..spCash_SaveChargeSlipPRtoOR '<PR>', '<OR>', '<cashier>'", then the collection
    // day the posting is made in when there is one.
    static QString CompleteCommand(const QString& prNumber, const QString& orNumber, const QString& employeeCode,
                                   const QDate& collectionDate = QDate());
    // An OR number as typed, read by the main series' rule (blanks, tabs and no-break spaces
    // taken out, either case, leading zeros, the series letter optional): its number and its
    // one form ("OR 9A", "OR0000009A" and "or9" with suffix "A" are 9, OR000009A). Not ok,
    // with the reader's message, when the text is no number of the series ("OR9B", "OR9AA").
    struct ORNumberReading {
        bool ok = false;
        session::ReceiptCounter number = 0;
        QString text;  // the one form when ok, else the text trimmed
        QString message;
    };
    static ORNumberReading ReadORNumber(const QString& typed, const QString& suffix);
    // The number of an OR of the cashier's main series, read as ReadORNumber reads it; -1 when
    // the text is not one.
    static session::ReceiptCounter SeriesNumber(const QString& orNumber, const QString& suffix);

    // What the printed OR shows of its lines: their total and the last posted line's
    // room and hospital number.
    struct Summary {
        rt::Currency total;
        QString roomID;
        QString hospnum;
    };
    static Summary Summarize(const ReceiptLines& lines);

    // The posting; the counter after it (the OR's number + 1) in newNumber.
    static CorrectionOutcome Post(const Posting& p, db::Connection own);

    // "Billing..spCash_GetORInfo '<OR>'" read back after the commit.
    struct ORInfo {
        bool found = false;
        QString paymentFrom, checkNum, approvalNum, idNum, bank;
        double cashAmount = 0, checkAmount = 0, cardAmount = 0;
    };
    static ORInfo LoadOrInfo(db::Connection connection, const QString& orNumber);
    // "Billing..spCash_GetOtherInfo '<ID>'".
    struct OtherInfo {
        QString roomID, hospnum, address, company, dcrDate;
        double creditLimit = 0;
    };
    static OtherInfo LoadPatientOtherInfo(db::Connection connection, const QString& idNum);

    // The print job's header of the posted OR (no lines: the receipt document prints the OR's
    // lines on file).
    struct PrintValues {
        QString orNumber;
        Summary summary;
        ORInfo info;
        OtherInfo other;
        QString cashierName;
        QString employeeCode;
        bool directPrint = false;
        QString printerModel;
    };
    static void SetPrintHeader(clsReceiptPrinting& job, const PrintValues& v);
};

}  // namespace corrections
