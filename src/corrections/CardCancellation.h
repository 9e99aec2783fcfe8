#pragma once

// The cancellation or adjustment of a card transaction ("CC" number), as plain functions: the
// header look-up and the posting. The posting asks what a receipt's cancellation asks (the
// window checks the "S" right and takes a supervisor's access code) and records the reason and
// the supervisor in the cancellation row; then, in one transaction on the window's own
// connection, the assessments it paid are reopened, the header is closed ('0' cancel,
// '1' adjust), its lines go into the reversal record and its stock cards are taken back.

#include "corrections/CorrectionRules.h"

#include "platform/db/Connection.h"

#include <QDateTime>
#include <QString>

namespace corrections {

class CardCancellation {
public:
    enum Action { Cancel = 0, Adjust = 1 };

    struct Header {
        bool onFile = false;
        QString status;
        QDateTime transDate;  // invalid when null
        QString paymentFrom;
        QString card;
    };
    // "BILLING..spCash_CardHeader '<number>'".
    static QString HeaderCommand(const QString& number);
    static Header LoadHeader(db::Connection connection, const QString& number);

    struct Posting {
        Action action = Cancel;
        QString number;
        QString reason;
        QString employeeCode;
        QString supervisorID;
        QDate collectionDate;  // the session's: the day the cancellation belongs to
    };
    // The four commands of the posting after the cancellation row, in their order.
    static QStringList Commands(const QString& number, Action action, const QDate& collectionDate);
    static QString DoneMessage(Action action);
    static CorrectionOutcome Post(const Posting& posting, db::Connection own);
};

}  // namespace corrections
