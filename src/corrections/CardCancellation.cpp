/*
 * Builds the procedure calls that look up and cancel or adjust a card transaction, and runs them.
 * LoadHeader reads on whatever connection it is given. Post hands RunCorrection a body that writes
 * the cancellation row and then sends the texts of Commands one after another, so an error in one
 * stops the rest and undoes those before it.
 */
#include "corrections/CardCancellation.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

#include <QStringList>

namespace corrections {

QString CardCancellation::HeaderCommand(const QString& number) {
    return QStringLiteral("BILLING..spCash_CardHeader ") + db::Quote(number);
}

CardCancellation::Header CardCancellation::LoadHeader(db::Connection connection, const QString& number) {
    Header h;
    db::Recordset rs = connection.Execute(HeaderCommand(number));
    if (!rs.Eof()) {
        h.onFile = true;
        // Trimmed because CorrectionOnFile compares the whole text with "C", which a padded value
        // would fail.
        h.status = rs.Text(QStringLiteral("Status")).trimmed();
        if (!rs.IsNull(QStringLiteral("TransDate"))) h.transDate = rs.Date(QStringLiteral("TransDate"));
        h.paymentFrom = rs.Text(QStringLiteral("PaymentFrom"));
        h.card = rs.Text(QStringLiteral("Card"));
    }
    rs.Close();
    return h;
}

// Adjusting CC000123 for 5 March 2024 gives 'CC000123','1','03/05/2024' as the arguments of the
// second command; without a valid date the third argument is left out.
QStringList CardCancellation::Commands(const QString& number, Action action, const QDate& collectionDate) {
    const QString q = db::Quote(number);
    return {QStringLiteral("billing..spCash_CancelAssessReceipt ") + q,
            QStringLiteral("billing..spCash_CardCancelHeader ") + q +
                (action == Adjust ? QStringLiteral(",'1'") : QStringLiteral(",'0'")) + CollectionDayArgument(collectionDate),
            QStringLiteral("billing..spCash_CardCancelDetail ") + q,
            QStringLiteral("billing..spCash_CardCancelStockItems ") + q};
}

QString CardCancellation::DoneMessage(Action action) {
    return action == Adjust ? QStringLiteral("Card transaction has been ADJUSTED.")
                            : QStringLiteral("Card transaction has been CANCELLED.");
}

CorrectionOutcome CardCancellation::Post(const Posting& p, db::Connection own) {
    return RunCorrection(own, [&p](db::Connection& save, CorrectionOutcome&) {
        save.Execute(CancelledRowCommand(p.number, p.employeeCode, p.reason, p.supervisorID, p.collectionDate));
        for (const QString& command : Commands(p.number, p.action, p.collectionDate)) save.Execute(command);
    });
}

}  // namespace corrections
