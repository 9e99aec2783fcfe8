/*
 * Adds up what receipts paid on a bill in one grouped query, joining the live payment view to the
 * receipt master; the optional account filter is spliced in as SQL text while its value stays
 * bound.
 */
#include "platform/db/embedded/BillPayments.h"

namespace db::embedded {

Rows ReceiptPaymentsOnBill(ProcedureContext& ctx, const QString& id, const QString& account) {
    // For a discounted out-patient line the discount and receivable rows name the patient
    // (together the line's amount); the cash rows name "CASH".
    std::vector<Variant> params = {Variant(id), Variant(id)};
    // Always true, so `%1` is filled even when no account is given.
    QString accountCondition = QStringLiteral("1 = 1");
    if (!account.isEmpty()) {
        accountCondition = QStringLiteral("p.AccountNum = ?");
        // Goes last because its placeholder follows those of IDNum and PayorID.
        params.push_back(Variant(account));
    }
    // A null EntryType or Code counts as '' and stays in; a null PrintType drops out.
    return ctx.Query(
        QStringLiteral(
            "select min(m.TransDate) as TransDate, p.RefNum, upper(ifnull(m.PrintType, '')) as PrintType, "
            "upper(p.DrCr) as DrCr, ifnull(p.ItemID, '') as ItemID, total(p.Amount) as Amount "
            "from billing.vwCashLivePayment p join billing.tbCashORMaster m on m.RefNum = p.RefNum "
            "where p.IDNum = ? and p.PayorID = ? and %1 "
            "and upper(p.DrCr) in ('C', 'P') "
            "and upper(ifnull(m.PrintType, '')) in ('I', 'O', 'L', 'D', 'P') "
            "and upper(ifnull(p.EntryType, '')) in ('', 'AR', 'DS') "
            "and upper(ifnull(p.Code, '')) not in ('DO', 'PO') "
            "group by p.RefNum, upper(p.DrCr), ifnull(p.ItemID, '') "
            "order by min(m.TransDate), p.RefNum, upper(p.DrCr), ifnull(p.ItemID, '')")
            .arg(accountCondition),
        params);
}

}  // namespace db::embedded
