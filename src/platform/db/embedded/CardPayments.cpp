/*
 * Copies the card rows of one receipt number to another, then marks the source rows 'P'.
 */
#include "platform/db/embedded/CardPayments.h"

#include "platform/db/Variant.h"

namespace db::embedded {

void CarryCardPayment(ProcedureContext& ctx, const QString& pr, const QString& orNumber) {
    // Once orNumber has a card row, a repeated call copies nothing; copies start with a blank
    // Status.
    ctx.Exec(QStringLiteral("insert into billing.tbCashCardMaster (RefNum, Card, CardDate, Amount, UserID, IDNum, Remarks, "
                            "PaymentFrom, Particulars, CollectorID, TransDate, Status) "
                            "select ?, Card, CardDate, Amount, UserID, IDNum, Remarks, PaymentFrom, Particulars, CollectorID, "
                            "TransDate, '' from billing.tbCashCardMaster where RefNum = ? "
                            "and not exists (select 1 from billing.tbCashCardMaster where RefNum = ?)"),
             {Variant(orNumber), Variant(pr), Variant(orNumber)});
    // Without ifnull, a null Status would make the comparison null and leave that row unmarked.
    ctx.Exec(QStringLiteral("update billing.tbCashCardMaster set Status = 'P' where RefNum = ? "
                            "and upper(ifnull(Status, '')) <> 'C'"),
             {Variant(pr)});
}

}  // namespace db::embedded
