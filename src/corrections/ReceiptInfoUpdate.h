#pragma once

// Moving an official receipt to another collection date, as plain functions: the receipt and
// principal-OR look-ups, the checks of the save, and the save itself: the receipt's new date,
// principal OR and batch together, and the log row (the cashier and, where the site asked for
// one, the supervisor), in one transaction on the window's own connection; with them the
// principal OR of a new date that had none, when the cashier named one.

#include "corrections/CorrectionRules.h"

#include "platform/db/Connection.h"
#include "platform/runtime/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace corrections {

class ReceiptInfoUpdate {
public:
    struct Receipt {
        bool found = false;
        QString refNum, paymentFrom, userID, principalOR, batch, status;
        rt::Currency amount;
        QString cutOffDate;  // "MM/dd/yyyy"
        QString remitDate;
        QString shift;
    };
    // The text with its blanks taken out and in capitals, "OR" put in front when it does not
    // start with it; no zeros added.
    static QString Normalized(const QString& typed);
    static Receipt Lookup(db::Connection connection, const QString& number);

    struct PrincipalOR {
        bool found = false;
        QString userID;
        QString reportDate;  // "MM/dd/yyyy"
        QString remitDate;
    };
    // "select * from BILLING..tbCashPrincipalOR where PrincipalOR = '<principal OR>'".
    static QString PrincipalORCommand(const QString& principalOR);
    static PrincipalOR LookupPrincipalOR(db::Connection connection, const QString& principalOR);

    // The principal ORs of a cashier for a collection date ("MM/dd/yyyy"), in their order.
    static QString PrincipalORsOfDayCommand(const QString& userID, const QDate& day);
    static QStringList PrincipalORsOfDay(db::Connection connection, const QString& userID, const QDate& day);

    // "Select 1 from Billing..tbCashORmaster where Refnum = '<number>' and Status = 'C'".
    static QString CancelledCommand(const QString& number);
    static bool IsReceiptCancelled(db::Connection connection, const QString& number);

    struct Update {
        QString refNum;
        QString origDate;       // the collection date before, as shown
        QString newDate;        // the new collection date, as typed ("MM/dd/yyyy")
        QString principalOR;    // the new principal OR
        QString origPrincipalOR;  // the principal OR before, as shown
        QString batch;          // "1" or "2"
        QString reason;         // as typed; apostrophes become backquotes
        QString employeeCode;
        QString supervisorID;   // "" where no supervisor was asked
        // A principal OR that the cashier named for a date that had none: opened with the
        // update, for the receipt's cashier and shift, remitted the next day.
        bool openPrincipalOR = false;
        QString cashier;
        QString shift;
    };
    // The refusal of an update before anything is written ("" when it may be saved): no
    // receipt, a date that is no date, a batch other than 1 or 2, no principal OR (but the
    // receipt's own, kept with its date: a receipt filed under none may change its batch).
    static QString Refusal(const Update& u);
    // "BILLING..spCash_UpdateORMaster '<number>','<date>','<principal OR>','<batch>'".
    static QString UpdateCommand(const Update& u);
    static QString LogCommand(const Update& u);
    // The row of a principal OR opened for the new date.
    static QString OpenPrincipalORCommand(const Update& u);
    static CorrectionOutcome Save(const Update& u, db::Connection own);
};

}  // namespace corrections
