#pragma once

// The adjustment of single lines of an official receipt, as plain functions: the look-ups of
// the receipt and its lines, the command of one line, and the posting.
//
// The posting is one transaction on the window's own connection: each tagged line is sent,
// negated, to billing..sp_Cash_CancelORDetail_Detailed with its revenue's DRCR and the
// collection date in the program's fixed form ("MM/dd/yyyy"); the procedure takes the line
// back in the reversal record (refusing a line already adjusted), nets it off the receipt,
// returns its carded stock and lowers the receipt's amount. The supervisor who allowed it is
// written on the reversal rows. Nothing is posted when no line is tagged.

#include "corrections/CorrectionRules.h"

#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace corrections {

// One line of the receipt as the list shows it: the 19 cells in the list's order and the VAT
// flag the list keeps beside them.
struct AdjustmentLine {
    enum Column { IDNum = 0, RevenueID, ItemID, Description, Amount, UserID, RoomID, TransType, Hospnum, DiscountType,
                  GroupCode, NetFP, VatFP, DoctorID, Quantity, ChargeSlip, CashIDNum, TaxWithHeld, PFTaken, kColumns };
    QStringList cells;  // kColumns texts
    QString vTax;
    bool tagged = false;

    QString Cell(int column) const { return cells.value(column); }
};

class ItemAdjustment {
public:
    static QStringList Headings();

    // "billing..spcashcheckrefnum'<number>'": no row when the receipt is cancelled.
    static QString CheckCommand(const QString& typed);
    static bool IsCancelled(db::Connection connection, const QString& typed);
    // "billing..sp_Cash_LoadORNumber '<number>'": the payor; false when not on file.
    static QString LookupCommand(const QString& typed);
    static bool Lookup(db::Connection connection, const QString& typed, QString& paymentFrom);
    // "billing..sp_Cash_OR_Detail '<number>'": the lines with something left to adjust.
    static QString LinesCommand(const QString& typed);
    static std::vector<AdjustmentLine> LoadLines(db::Connection connection, const QString& typed);
    // "select * from build_file..tbcorevenuecode where revenueid = '<revenue>'": its DRCR, ""
    // when none.
    static QString RevenueCommand(const QString& revenue);
    static QString DrCr(db::Connection connection, const QString& revenue);

    // "billing..sp_Cash_CancelORDetail_Detailed '...'" with the 23 values of the line: the amount
    // and quantity as plain numbers (the amount negated), the date "MM/dd/yyyy", the VAT flag
    // bare (0 when the line has none).
    static QString DetailCommand(const QString& number, const AdjustmentLine& line, const QString& employeeCode,
                                 const QString& drCr, const QDate& adjustmentDate);

    struct Posting {
        QString number;        // as typed, without the blanks around it
        QString employeeCode;  // the cashier
        QString supervisorID;  // the supervisor whose password opened the window
        QDate collectionDate;
        std::vector<AdjustmentLine> lines;  // the list's rows; the tagged ones with an amount are posted
    };
    // "No item is tagged for adjustment." when nothing would be posted, else empty.
    static QString Refusal(const Posting& posting);
    static CorrectionOutcome Post(const Posting& posting, db::Connection own);
};

}  // namespace corrections
