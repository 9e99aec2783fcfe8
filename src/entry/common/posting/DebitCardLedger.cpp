#include "entry/common/posting/DebitCardLedger.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

namespace entry {

// Sums the card's movements on the save's connection, returns when the rounded total is zero or
// more and otherwise throws; the payment's movement must already be written.
void CheckDebitCardBalance(db::Connection& save, const QString& cardNumber, rt::Currency payment) {
    db::Recordset rs = save.Execute(QStringLiteral("Select sum(Amount) as Amount from Billing..tbCashDebitDeposit "
                                                   "where CardNum = ") +
                                    db::Quote(cardNumber));
    // SUM over no rows gives NULL, so a card without movements counts as zero.
    const rt::Currency balance =
        rs.Eof() || rs.IsNull(QStringLiteral("Amount")) ? rt::Currency() : rt::CCur(rs.Number(QStringLiteral("Amount")));
    rs.Close();
    const rt::Currency after = balance.RoundedAsShown();
    if (after >= rt::Currency()) return;
    // The total already includes the payment, so adding its size back restores the earlier
    // holding: -200 after a payment of 500, passed in either sign, reports 300.
    const rt::Currency paid = (payment < rt::Currency() ? -payment : payment).RoundedAsShown();
    throw db::DbError(50000, QStringLiteral("Debit Card"),
                      QStringLiteral("Debit card %1 holds %2; a payment of %3 would take it below zero.")
                          .arg(cardNumber, (after + paid).ShownText(), paid.ShownText()));
}

}  // namespace entry
