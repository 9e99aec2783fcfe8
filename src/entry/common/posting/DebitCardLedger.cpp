#include "entry/common/posting/DebitCardLedger.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"

#include <cmath>

namespace entry {

void CheckDebitCardBalance(db::Connection& save, const QString& cardNumber, rt::Currency payment) {
    db::Recordset rs = save.Execute(QStringLiteral("Select sum(Amount) as Amount from Billing..tbCashDebitDeposit "
                                                   "where CardNum = ") +
                                    db::Quote(cardNumber));
    const double balance = rs.Eof() || rs.IsNull(QStringLiteral("Amount")) ? 0.0 : rs.Number(QStringLiteral("Amount"));
    rs.Close();
    const qint64 after = std::llround(balance * 100.0);
    if (after >= 0) return;
    const qint64 paid = (payment < rt::Currency() ? -payment : payment).ShownCents();
    throw db::DbError(50000, QStringLiteral("Debit Card"),
                      QStringLiteral("Debit card %1 holds %2; a payment of %3 would take it below zero.")
                          .arg(cardNumber, QString::number(double(after + paid) / 100.0, 'f', 2),
                               QString::number(double(paid) / 100.0, 'f', 2)));
}

}  // namespace entry
