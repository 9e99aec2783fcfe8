/*
 * Turns a typed receipt number into the numbers stored in tbCashORMaster. The text is expanded
 * into its possible spellings, one query fetches whichever of them exist, and the rows are put
 * back in spelling order. ReceiptNumberOnFile builds on that list to settle on a single number.
 */
#include "receipts/ReceiptOnFile.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/runtime/ReceiptNumber.h"

namespace receipts {

QStringList ReceiptsOnFile(db::Connection connection, const QString& typed) {
    const QStringList spellings = rt::ReceiptNumberSpellings(rt::ReadReceiptNumberKey(typed));
    QStringList found;
    // An empty list would give "in ()", which is not valid SQL, so no query is sent.
    if (spellings.isEmpty()) return found;
    QStringList quoted;
    for (const QString& s : spellings) quoted << db::Quote(s);
    db::Recordset rs = connection.Execute(QStringLiteral("select RefNum from BILLING..tbCashORMaster where RefNum in (") +
                                          quoted.join(QStringLiteral(", ")) + QLatin1Char(')'));
    while (!rs.Eof()) {
        found << rs.Text(QStringLiteral("RefNum"));
        rs.MoveNext();
    }
    rs.Close();
    // In the order of the spellings: the series' own widths first.
    QStringList ordered;
    // The query has no "order by", so the spellings drive the outer loop; a number matching twice
    // is kept once.
    for (const QString& s : spellings)
        for (const QString& f : found)
            if (f.compare(s, Qt::CaseInsensitive) == 0 && !ordered.contains(f)) ordered << f;
    return ordered;
}

QString ReceiptNumberOnFile(db::Connection connection, const QString& typed) {
    const QString compact = rt::CompactReceiptText(typed).toUpper();
    const QStringList found = ReceiptsOnFile(connection, typed);
    if (found.isEmpty()) return compact;
    for (const QString& f : found)
        if (f.compare(compact, Qt::CaseInsensitive) == 0) return f;
    return found.front();
}

}  // namespace receipts
