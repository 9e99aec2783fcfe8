#pragma once

// The processing of the returned lines of the credit-memo window, as plain functions: the
// checks of a press, the command texts of each line, and the posting.
//
// The posting is one transaction on the window's own connection (corrections::RunCorrection):
// the document's number taken from its counter and the counter advanced, then per line the
// stock card and the pharmacy stock card of an item whose revenue has a stock location, and
// the credit-memo line (Billing..spCash_ProcessCMAdvise), which writes the reversal record and
// the document's header row and refuses a line returned beyond what it paid. Any failure
// rolls all of it back, the counter included; success is said after the commit.

#include "corrections/CorrectionRules.h"

#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace creditmemo {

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
};

// A refusal: its text, title and icon (ui::vb... value).
struct Refusal {
    QString text;
    QString title;  // "" for the application's title
    int icon = 0;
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
    // cancelled document, the collector and the shift, the collector on file, the right "S"
    // for a receipt number, then the lines (something to post, each quantity a whole number
    // from 1 to 32,767 within what the line received, the amounts numbers). Both buttons run
    // every check.
    static Refusal Check(const CreditMemoInput& in, const std::vector<int>& rows, db::Connection lookups,
                         const QString& rights);

    // "Billing..spCash_SaveTotbPharmaCardStockcard '', '<item>', ..." (11 values).
    static QString PharmaStockCardCommand(const QStringList& row, const QString& document);
    // "Billing..spCash_ProcessCMAdvise '<revenue>', ..." (28 values); `lowerCase` begins it
    // "billing..", as the individual posting sends it.
    struct LineContext {
        QString document;
        QString employeeCode;
        QDate collectionDate;
        QString currentShift;
        QString collectorID;
        QString collectorShift;
        QDateTime serverDate;
    };
    static QString LineCommand(const QStringList& row, const LineContext& context, bool lowerCase);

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
        double total = 0;  // the sum of the posted lines' net amounts
    };
    static Outcome Post(const Posting& posting, db::Connection own);

    // "Credit Memo Advise has been processed."
    static QString DoneMessage();
};

}  // namespace creditmemo
