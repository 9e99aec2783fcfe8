#pragma once

// The refund of a patient's over-deposit, as plain functions: the reading of the typed
// amounts, the checks of a save, the command texts and the posting.
//
// A refund is one official receipt of the cashier's main series, under the number the cashier
// typed: a receipt master row
// of transaction code "DO" ("OVER DEPOSIT REFUND") whose amount is the fees paid out less the
// hospital refund, one payment row "DO" carrying the hospital refund negative, and one payment
// row "PO" per doctor's fee line with an amount. The rows write the patient's bill lines, so
// the bill moves by the refund and the fees. The posting is one transaction on the window's own
// connection (RunCorrection): the number and the patient's credit balance are checked again
// inside it, the series' counter on the terminal row moves past the number taken (so the OR
// window offers the next one), and any failure leaves nothing written.

#include "corrections/CorrectionRules.h"

#include "receipts/commands/CommandBuilders.h"
#include "session/ReceiptCounter.h"
#include "session/Site.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace corrections {

// One professional-fee line of the refund, as typed.
struct RefundFeeLine {
    QString doctor;  // txtItemCode
    QString amount;  // txtPFAmount
    QString tax;     // txtWTax
};

struct OverDepositRefundInput {
    QString receiptNumber;   // txtRefNum after its check
    QString paymentCode;     // "I" or "O"; "" when none chosen
    QString idNum;           // txtIDNum
    QString payor;           // txtPatientName
    QString hospitalRefund;  // txtGrossAmount
    std::vector<RefundFeeLine> lines;
};

// What the posting takes of the session: the user, the collection date and the shift's values.
struct RefundContext {
    QString employeeCode;
    QDate collectionDate;
    session::Site site;
    QString shiftNum;
    QString principalOR;
    QString batchNo;
    // The cashier's terminal row as the session holds it: the series the number is taken from
    // (its suffix) and the row written with the counter moved.
    UpdateTerminalArgs terminal;
};

// A refused save: its text, title ("" the application's), icon (ui::vb... value) and the box
// it is about (the line's box for a line's fault).
struct RefundRefusal {
    enum class Box { None, Number, PaymentCode, Patient, Refund, LineAmount, LineDoctor, LineTax };
    QString text;
    QString title;
    int icon = 0;
    Box box = Box::None;
    int line = -1;
    explicit operator bool() const { return !text.isEmpty(); }
};

class OverDepositRefund {
public:
    static constexpr int kLines = 15;

    // The receipt number as the box shows it once left: its blanks taken out, in capitals, "OR"
    // put in front unless the text begins "OR" or "PR"; an empty text stays empty.
    static QString ReceiptNumber(const QString& typed);
    // The whole text read as an amount by the entry windows' strict reader: digits with an
    // optional minus sign, grouping commas only between groups of three ("1,000.50"), at most
    // two decimals, at most the reader's largest amount; nothing otherwise.
    static std::optional<rt::Currency> Amount(const QString& text);
    // The total of the fee lines' amounts (an empty or unreadable amount counts 0).
    static rt::Currency FeeTotal(const std::vector<RefundFeeLine>& lines);
    // The credit balance a hospital-bill text shows: minus the bill when it is below zero,
    // else 0 (an empty or unreadable text, 0).
    static rt::Currency CreditBalance(const QString& billText);
    // The patient type of an ID: "I" for an admission (a number), else "O".
    static QString PatientType(const QString& idNum);

    // The checks of a save, in order: the receipt number, the payment code, the patient, the
    // hospital refund, each fee line (an amount above zero with its doctor and a tax that is a
    // number), the fees within the refund, the refund within the patient's credit balance.
    static RefundRefusal Check(const OverDepositRefundInput& in, rt::Currency creditBalance);

    // "billing..spCash_SaveOR_Master ...": the refund's receipt master row.
    static QString MasterCommand(const OverDepositRefundInput& in, const RefundContext& context);
    // "billing..spCash_SavePayment_Discount ...": the hospital refund ("DO", negative).
    static QString RefundRowCommand(const OverDepositRefundInput& in, const RefundContext& context);
    // "billing..spCash_SavePayment_Discount ...": one doctor's fee line ("PO").
    static QString FeeRowCommand(const OverDepositRefundInput& in, const RefundFeeLine& line,
                                 const RefundContext& context);
    // The bill look-up "billing..spCash_ComputeHospitalBill '<ID>',''".
    static QString BillCommand(const QString& idNum);

    // The refund's number read as a number of the cashier's main series (suffix `suffix`):
    // its one form, or a refusal naming the series.
    struct SeriesNumber {
        bool ok = false;
        session::ReceiptCounter number = 0;
        QString text;
        QString refusal;
    };
    static SeriesNumber ReadSeriesNumber(const QString& receiptNumber, const QString& suffix);

    // Posts the refund in one transaction on `own`: the number refused when it is no number of
    // the cashier's main series or on file, and the refund when it exceeds the patient's credit
    // balance (read inside the transaction); then the master, the "DO" row, the "PO" rows and
    // the terminal row, its counter past the number when the number is at or beyond the counter
    // (the session's or the one on file, the further).
    static CorrectionOutcome Post(const OverDepositRefundInput& in, const RefundContext& context, db::Connection own);
};

}  // namespace corrections
